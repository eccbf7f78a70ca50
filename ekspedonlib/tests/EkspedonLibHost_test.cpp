// A host of libekspedonlib.so as the program is one: the library is loaded by
// its absolute path, its exports are bound by name and everything else goes
// through the main interface. The test program does not link the library.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "platform/ProgramResources.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

// The host's own function of the same name as one inside the library. The
// test program exports it (-rdynamic), as the program exports its own
// functions; the library must keep calling its own.
namespace ekspedon {
class TEkspedonLibMainExIntf;
namespace lib {
std::shared_ptr<TEkspedonLibMainExIntf> MainInterface() { return nullptr; }
}  // namespace lib
}  // namespace ekspedon

namespace {

class EkspedonLibHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(EKSPEDONLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  // The library stays loaded until the process ends: the Qt it links keeps
  // references to its code (type registrations), as in the program.

  void SetUp() override {
    ASSERT_NE(handle_, nullptr);
    getMain_ = reinterpret_cast<TGetEkspedonLibMainIntf>(dlsym(handle_, kGetEkspedonLibMainIntfName));
    getMainEx_ = reinterpret_cast<TGetEkspedonLibMainExIntf>(dlsym(handle_, kGetEkspedonLibMainExIntfName));
    ASSERT_NE(getMain_, nullptr);
    ASSERT_NE(getMainEx_, nullptr);
  }

  std::shared_ptr<IEkspedonLibMainExIntf> MainEx() const {
    std::shared_ptr<IEkspedonLibMainExIntf> intf;
    getMainEx_(&intf);
    return intf;
  }

  static void* handle_;
  TGetEkspedonLibMainIntf getMain_ = nullptr;
  TGetEkspedonLibMainExIntf getMainEx_ = nullptr;
};

void* EkspedonLibHost::handle_ = nullptr;

// Two forms; the second is a child of the first (its MDID names it) and the
// section named after its ID holds a record that must not be taken.
const QString kFormData = QStringLiteral(
    "[Form_1]\r\nsymbol=PITOP_1\r\nID=F1\r\nType=01\r\n"
    "[Form_2]\r\nsymbol=ZAL_1\r\nID=F2\r\nMDID=F1\r\n"
    "[F1]\r\nType=01\r\nStates=200\r\nIdRefs=ABC\r\nData=idRef=ABC\r\n"
    "[F2]\r\nType=01\r\nStates=200\r\nIdRefs=XYZ\r\nData=idRef=XYZ\r\n");

TEST_F(EkspedonLibHost, BothGettersGiveTheSameObjectImplementingTheExtendedInterface) {
  std::shared_ptr<IEkspedonLibMainIntf> main;
  getMain_(&main);
  ASSERT_NE(main, nullptr);
  const std::shared_ptr<IEkspedonLibMainExIntf> ex = MainEx();
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(static_cast<IEkspedonLibMainIntf*>(ex.get()), main.get());
  // Asking the base interface for the extension answers across the boundary.
  EXPECT_EQ(std::dynamic_pointer_cast<IEkspedonLibMainExIntf>(main), ex);
}

TEST_F(EkspedonLibHost, RecordsComeBackThroughTheInterfaceUntilTheLastReferenceGoes) {
  {
    const std::shared_ptr<IEkspedonLibMainExIntf> intf = MainEx();
    QString data = QStringLiteral("old");
    EXPECT_FALSE(intf->GetData(QStringLiteral("F1"), data, false));
    EXPECT_TRUE(data.isEmpty());

    ASSERT_TRUE(intf->AddData(kFormData));
    ASSERT_TRUE(intf->GetData(QStringLiteral("F1"), data, false));
    const QStringList lines = data.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("IdRefs=ABC"))) << data.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("zip=0"))) << data.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Data=idRef=ABC"))) << data.toStdString();
    // Only forms without a parent keep their records.
    EXPECT_FALSE(intf->GetData(QStringLiteral("F2"), data, false));

    // Asked packed, the record is written again packed.
    ASSERT_TRUE(intf->GetData(QStringLiteral("F1"), data, true));
    EXPECT_TRUE(data.split(QStringLiteral("\r\n")).contains(QStringLiteral("zip=1"))) << data.toStdString();
    EXPECT_FALSE(data.contains(QStringLiteral("Data=idRef"))) << data.toStdString();

    // GetData let the data form fill the wizard: the store is attached.
    EXPECT_TRUE(intf->SetOnSaveData(nullptr));
    // No binding definition: no document.
    QString xml, raport;
    EXPECT_FALSE(intf->CreateXML(QStringLiteral("F1"), xml, raport, false));
    EXPECT_TRUE(xml.isEmpty());
  }
  // The last reference went: the forms were cleared, a fresh object starts empty.
  const std::shared_ptr<IEkspedonLibMainExIntf> fresh = MainEx();
  QString data;
  EXPECT_FALSE(fresh->GetData(QStringLiteral("F1"), data, false));
}

TEST_F(EkspedonLibHost, ClearDropsTheRun) {
  const std::shared_ptr<IEkspedonLibMainExIntf> intf = MainEx();
  ASSERT_TRUE(intf->AddData(kFormData));
  intf->Clear();
  QString data;
  EXPECT_FALSE(intf->GetData(QStringLiteral("F1"), data, false));
}

// The dynamic symbol table holds the library's exports and nothing else of
// its own: no platform, utility, engine or Qt-generated symbol.
TEST(EkspedonLibSymbols, OnlyTheLibrarysExportsAreVisible) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(EKSPEDONLIB_PATH)});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QSet<QString> names;
  for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A lower-case type letter other than u, v and w is a local symbol (the
    // sanitizer build keeps some type information so): no module can bind it.
    if (parts.size() >= 2) {
      const QChar kind = parts.at(parts.size() - 2).at(0);
      if (kind.isLower() && !QStringLiteral("uvw").contains(kind)) continue;
    }
    if (!parts.isEmpty()) names.insert(parts.last());
  }
  QSet<QString> expected{QString::fromLatin1(kGetEkspedonLibMainIntfName),
                         QString::fromLatin1(kGetEkspedonLibMainExIntfName)};
  // The exports of a sending run.
  for (const char* name : {kClearName, kAddDataName, kAddDigXName, kSetUPOPrintName, kSetGetKwotaPopName, kGetDataName,
                           kCreateXMLName, kCreateXMLAndSendName, kSetStatusTestName, kIsAutenticationDataName,
                           kShowWizardName, kShowWizardExName, kRaportShowModalName, kReadStatusName})
    expected.insert(QString::fromLatin1(name));
  // The older mailbox interface.
  for (const char* name : {"_AddXML", "_AddXML2", "_ShowWizard", "_ShowWizardNew", "_GetStatus", "_RemoveXML",
                           "_SetEngineMode", "_TestEngineMode", "_ExtractDaneAutoryzujace"})
    expected.insert(QString::fromLatin1(name));
  EXPECT_EQ(names, expected);
}

}  // namespace

// The program carries the built library as its resource, found under the
// library's file name.
TEST(EkspedonLibResource, TheProgramResourceIsTheBuiltLibrary) {
  QFile built(QStringLiteral(EKSPEDONLIB_PATH));
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  QByteArray data;
  ASSERT_TRUE(FindProgramResource(QStringLiteral("EkspedonLib.DLL"), data));
  EXPECT_TRUE(data.startsWith("\x7f" "ELF"));
  EXPECT_TRUE(data == built.readAll()) << "resource of " << data.size() << " bytes";
}
