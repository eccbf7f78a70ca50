// Module binding: the program's own exports first (silently, without a file
// look-up), then the file beside the program, then the copy extracted from
// the resources into the private folder; every failure with its message,
// and the program-wide lists of modules and copies freed at exit.

#include "shell/core/uDLLBaseModule.h"
#include "shell/core/uPrivateFolder.h"

#include "testing/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// An export of the test program, which binds its own exports as the program
// does.
extern "C" __attribute__((visibility("default"), used)) int KoltarBindingTestExport() { return 7; }

namespace {

using Answer = int();

struct TReports {
  QStringList Titles, Texts;
  TReports() {
    SetDLLBaseModuleReport([this](const QString& title, const QString& text) {
      Titles << title;
      Texts << text;
    });
  }
  ~TReports() { SetDLLBaseModuleReport({}); }
};

// A module that needs one function, under the given name and file.
class TOneFunctionModule : public TDLLBaseModule {
 public:
  TOneFunctionModule(QString file, const char* function) : FFile(std::move(file)), FFunction(function) {}
  QString GetDLLFileName() override { return FFile; }
  void BindFunctions() override { BindFunction(DLLHandle(), FFunction, Function); }
  bool IsLoaded() override { return Function != nullptr; }
  void BeforeUnload() override { Function = nullptr; }
  Answer* Function = nullptr;

 private:
  QString FFile;
  const char* FFunction;
};

QString FakeLibraryName() { return QStringLiteral("libfakebinding.so"); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file a function's code was loaded from.
QString LoadedFrom(void* function) {
  Dl_info info{};
  return ::dladdr(function, &info) && info.dli_fname ? QFile::decodeName(info.dli_fname) : QString();
}

class DLLBaseModule : public koltar::testing::TempFolderTest {
 protected:
  void TearDown() override {
    QFile::remove(TDLLBaseModule::GetTempDllDir() + FakeLibraryName());
    if (!FOldFolder.isEmpty()) QDir::setCurrent(FOldFolder);
  }
  void WorkIn(const QString& folder) {
    FOldFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
  }
  TReports reports;

 private:
  QString FOldFolder;
};

TEST_F(DLLBaseModule, AModuleThatTheProgramServesIsBoundToItWithoutAnyMessage) {
  // The library named does not exist anywhere: the program's export is all
  // the module needs.
  auto module = TDLLBaseModule::Create<TOneFunctionModule>(QStringLiteral("libnosuchlibrary.so"),
                                                           "KoltarBindingTestExport");
  EXPECT_EQ(module->DLLHandle(), TDLLBaseModule::ProgramHandle());
  EXPECT_FALSE(module->HoldsLibrary());
  ASSERT_NE(module->Function, nullptr);
  EXPECT_EQ(module->Function(), 7);
  EXPECT_TRUE(module->TempDLLFilePath().isEmpty());
  EXPECT_TRUE(reports.Titles.isEmpty());
  // Destroying it unloads nothing: the program's own code stays bound.
  module.reset();
  EXPECT_TRUE(reports.Titles.isEmpty());

  // Named after a library the program carries, with a copy planted in the
  // working folder: neither is looked at, nothing is extracted.
  temp.Write(FakeLibraryName(), ReadAll(QStringLiteral(FAKE_PLANTED_LIBRARY)));
  WorkIn(temp.Path());
  auto carried = TDLLBaseModule::Create<TOneFunctionModule>(FakeLibraryName(), "KoltarBindingTestExport");
  EXPECT_EQ(carried->DLLHandle(), TDLLBaseModule::ProgramHandle());
  EXPECT_EQ(carried->Function(), 7);
  EXPECT_FALSE(carried->IsDLLCopy());
  EXPECT_FALSE(QFileInfo::exists(TDLLBaseModule::GetTempDllDir() + FakeLibraryName()));
  EXPECT_TRUE(reports.Titles.isEmpty());
}

TEST_F(DLLBaseModule, AMissingFunctionIsReportedWithItsModuleAndLeavesNoAddress) {
  auto module = TDLLBaseModule::Create<TOneFunctionModule>(QString(), "KoltarBindingTestExport");
  void* address = reinterpret_cast<void*>(1);
  EXPECT_FALSE(module->BindFunction(module->DLLHandle(), "KoltarNoSuchFunction", address));
  EXPECT_EQ(address, nullptr);
  ASSERT_EQ(reports.Titles, QStringList{QStringLiteral("Brak funkcji eksportowej")});
  EXPECT_EQ(reports.Texts.first(), QStringLiteral("Brak funkcji eksportowej: KoltarNoSuchFunction\r\nModuł: "));
  // While silent, nothing is shown.
  module->SetSilentLoadDLL(true);
  EXPECT_FALSE(module->BindFunction(module->DLLHandle(), "KoltarNoSuchFunction", address));
  EXPECT_EQ(reports.Titles.size(), 1);
}

TEST_F(DLLBaseModule, TheCarriedLibraryIsExtractedIntoThePrivateFolderNotTakenFromTheWorkingFolder) {
  // A library of the same name planted in the working folder.
  temp.Write(FakeLibraryName(), ReadAll(QStringLiteral(FAKE_PLANTED_LIBRARY)));
  WorkIn(temp.Path());

  auto module = TDLLBaseModule::Create<TOneFunctionModule>(FakeLibraryName(), "KoltarFakeBindingAnswer");
  ASSERT_TRUE(module->HoldsLibrary()) << reports.Texts.join(u'\n').toStdString();
  ASSERT_NE(module->Function, nullptr);
  EXPECT_EQ(module->Function(), 42);
  const QString copy = TDLLBaseModule::GetTempDllDir() + FakeLibraryName();
  EXPECT_EQ(module->TempDLLFilePath(), copy);
  EXPECT_EQ(module->DLLFileName(), copy);
  EXPECT_EQ(LoadedFrom(reinterpret_cast<void*>(module->Function)), copy);
  EXPECT_TRUE(module->IsDLLCopy());
  EXPECT_TRUE(reports.Titles.isEmpty()) << reports.Texts.join(u'\n').toStdString();

  // The private folder is the user's alone.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(TDLLBaseModule::GetTempDllDir()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A second module finds the identical copy and loads it without writing.
  auto second = TDLLBaseModule::Create<TOneFunctionModule>(FakeLibraryName(), "KoltarFakeBindingAnswer");
  EXPECT_TRUE(second->HoldsLibrary());
  EXPECT_FALSE(second->IsDLLCopy());

  // Unloading deletes the copy.
  module.reset();
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_EQ(second->Function(), 42);
}

TEST_F(DLLBaseModule, AChangedCopyInThePrivateFolderIsReplacedBeforeItIsLoaded) {
  const QString copy = TDLLBaseModule::GetTempDllDir() + FakeLibraryName();
  ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_PLANTED_LIBRARY), copy));
  auto module = TDLLBaseModule::Create<TOneFunctionModule>(FakeLibraryName(), "KoltarFakeBindingAnswer");
  ASSERT_NE(module->Function, nullptr);
  EXPECT_EQ(module->Function(), 42);
  EXPECT_TRUE(module->IsDLLCopy());
}

TEST_F(DLLBaseModule, AFileBesideTheProgramThatDoesNotLoadIsALibraryError) {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libbrokenbinding.so"));
  {
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
  }
  auto module = TDLLBaseModule::Create<TOneFunctionModule>(QStringLiteral("libbrokenbinding.so"), "Anything");
  QFile::remove(beside);
  EXPECT_EQ(module->DLLHandle(), 0u);
  ASSERT_EQ(reports.Titles, QStringList{QStringLiteral("Błąd biblioteki")});
  EXPECT_EQ(reports.Texts.first(), QStringLiteral("Bład podczas ładowania biblioteki ") + beside);
}

TEST_F(DLLBaseModule, NoFileAndNoResourceIsAMissingLibrary) {
  auto module = TDLLBaseModule::Create<TOneFunctionModule>(QStringLiteral("libnosuchlibrary.so"), "Anything");
  EXPECT_EQ(module->DLLHandle(), 0u);
  EXPECT_EQ(module->Function, nullptr);
  ASSERT_EQ(reports.Titles, QStringList{QStringLiteral("Brak biblioteki")});
  EXPECT_EQ(reports.Texts.first(), QStringLiteral("Brak biblioteki libnosuchlibrary.so"));
}

TEST(DLLBaseModuleNames, TheResourceOfAFileIsItsNameWithTheExtensionsDotMadeAnUnderscore) {
  EXPECT_EQ(TDLLBaseModule::ResourceNameOf(QStringLiteral("WENDOK.D32")), QStringLiteral("WENDOK_D32"));
  EXPECT_EQ(TDLLBaseModule::ResourceNameOf(QStringLiteral("/opt/x/pdfium.dll")), QStringLiteral("PDFIUM_DLL"));
  EXPECT_EQ(TDLLBaseModule::ResourceNameOf(QStringLiteral("libekspedonlib.so")), QStringLiteral("EKSPEDONLIB_DLL"));
}

// A module that logs its destruction.
class TLoggingModule : public TDLLBaseModule {
 public:
  TLoggingModule(QStringList* log, QString name) : FLog(log), FName(std::move(name)) {}
  ~TLoggingModule() override { *FLog << FName; }
  QString GetDLLFileName() override { return QString(); }

 private:
  QStringList* FLog;
  QString FName;
};

TEST(DLLBaseModuleLists, ModulesAreFreedOnceLastRegisteredFirstAndCopiesDeletedOnce) {
  QStringList log;
  TDLLBaseModule* a = TDLLBaseModule::Create<TLoggingModule>(&log, QStringLiteral("a")).release();
  TDLLBaseModule* b = TDLLBaseModule::Create<TLoggingModule>(&log, QStringLiteral("b")).release();
  TDLLBaseModule::RegisterForAutoFree(a);
  TDLLBaseModule::RegisterForAutoFree(b);
  TDLLBaseModule::RegisterForAutoFree(a);
  TDLLBaseModule::FreeRegisteredModules();
  EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  TDLLBaseModule::FreeRegisteredModules();
  EXPECT_EQ(log.size(), 2);

  koltar::testing::TempFolder temp;
  const QString file = temp.Write(QStringLiteral("left.so"), "x");
  TDLLBaseModule::RegisterTempDllFile(file);
  TDLLBaseModule::RegisterTempDllFile(file);
  TDLLBaseModule::DeleteTempDllFiles();
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(PrivateFolder, ASymbolicLinkIsNeverTakenAsThePrivateFolder) {
  koltar::testing::TempFolder temp;
  const QString real = temp.FilePath(QStringLiteral("real"));
  ASSERT_TRUE(QDir().mkpath(real));
  const QString link = temp.FilePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(real, link));
  QString error;
  EXPECT_FALSE(EnsurePrivateFolder(link, error));
  EXPECT_TRUE(WriteVerifiedCopy("bytes", link, QStringLiteral("x.so"), error).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(real + QStringLiteral("/x.so")));
}

}  // namespace
