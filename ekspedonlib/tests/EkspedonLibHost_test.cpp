// A host of libekspedonlib.so as the program is one: the library is loaded by
// its absolute path, its exports are bound by name and everything else goes
// through the main interface. The test program does not link the library.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/tests/XmlGenTestSupport.h"
#include "platform/ProgramResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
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

namespace EkspedonLibHost_test {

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

// ---- The exports of a sending run, bound by name ------------------------------------------

namespace {

// The host's side of an out text: freed with std::free.
struct TOutText {
  char16_t* p = nullptr;
  ~TOutText() { std::free(p); }
  QString Text() const { return p ? QString::fromUtf16(p) : QString(); }
};

class EkspedonLibExports : public EkspedonLibHost {
 protected:
  template <typename T>
  T Bind(const char* name) {
    auto* f = reinterpret_cast<T>(dlsym(handle_, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  void SetUp() override {
    EkspedonLibHost::SetUp();
    clear = Bind<TEkspedonClear>(kClearName);
    addData = Bind<TEkspedonAddData>(kAddDataName);
    addDigX = Bind<TEkspedonAddDigX>(kAddDigXName);
    getData = Bind<TEkspedonGetData>(kGetDataName);
    createXML = Bind<TEkspedonCreateXML>(kCreateXMLName);
    setStatusTest = Bind<TEkspedonSetStatusTest>(kSetStatusTestName);
    isAuth = Bind<TEkspedonIsAutenticationData>(kIsAutenticationDataName);
    showWizard = Bind<TEkspedonShowWizard>(kShowWizardName);
    setUPOPrint = Bind<TEkspedonSetUPOPrint>(kSetUPOPrintName);
    clear();
  }
  void TearDown() override { clear(); }

  static const char16_t* U(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }
  bool AddFixture(bool bezPodpisu = false) {
    const QString start = bezPodpisu ? QStringLiteral("procedure Start;\nbegin\n  Eksport('JESTBEZPODPISU') := 1;\n"
                                                      "  Eksport('OPISBEZPODPISU') := 'Bez podpisu';\nend;")
                                     : QString();
    return addDigX(U(QStringLiteral("pitx")), U(DigXBytesToText(FixtureDefinition(start)))) != 0;
  }
  static QString Forms(int count) {
    QString text;
    for (int i = 1; i <= count; ++i) {
      QStringList lines = FixtureFormText();
      lines.replaceInStrings(QStringLiteral("[Form_1]"), QStringLiteral("[Form_%1]").arg(i));
      lines.replaceInStrings(QRegularExpression(QStringLiteral("^ID=1$")), QStringLiteral("ID=%1").arg(i));
      text += lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    return text;
  }

  TEkspedonClear clear = nullptr;
  TEkspedonAddData addData = nullptr;
  TEkspedonAddDigX addDigX = nullptr;
  TEkspedonGetData getData = nullptr;
  TEkspedonCreateXML createXML = nullptr;
  TEkspedonSetStatusTest setStatusTest = nullptr;
  TEkspedonIsAutenticationData isAuth = nullptr;
  TEkspedonShowWizard showWizard = nullptr;
  TEkspedonSetUPOPrint setUPOPrint = nullptr;
};

TEST_F(EkspedonLibExports, GetDataBeforeAddDataAndTheOutTextIsReplaced) {
  TOutText data;
  data.p = static_cast<char16_t*>(std::malloc(4 * sizeof(char16_t)));
  std::memcpy(data.p, u"old", 4 * sizeof(char16_t));
  EXPECT_EQ(getData(U(QStringLiteral("F1")), &data.p, 0), 0);
  EXPECT_EQ(data.p, nullptr) << "emptied";
  ASSERT_EQ(addData(U(kFormData)), kWordBoolTrue);
  EXPECT_EQ(getData(U(QStringLiteral("F1")), &data.p, 0), kWordBoolTrue);
  EXPECT_TRUE(data.Text().contains(QStringLiteral("IdRefs=ABC")));
  EXPECT_EQ(getData(U(QStringLiteral("F2")), &data.p, 0), 0) << "a child's record is not copied";
  EXPECT_EQ(getData(nullptr, &data.p, 0), 0);
}

TEST_F(EkspedonLibExports, SetStatusTestReturnsThePreviousValue) {
  setStatusTest(0);
  EXPECT_EQ(setStatusTest(kWordBoolTrue), 0);
  EXPECT_EQ(setStatusTest(0), kWordBoolTrue);
  // A nil callback before any other call changes nothing.
  EXPECT_EQ(setUPOPrint(nullptr), 0);
}

TEST_F(EkspedonLibExports, AddDigXTwiceKeepsTheFirstAndAMissingFileIsFalse) {
  EXPECT_TRUE(AddFixture());
  EXPECT_EQ(addDigX(U(QStringLiteral("/nowhere/PITX.digx")), U(QStringLiteral("broken"))), kWordBoolTrue);
  EXPECT_EQ(addDigX(U(QStringLiteral("/nowhere/missing.digx")), nullptr), 0);
  ASSERT_EQ(addData(U(Forms(1))), kWordBoolTrue);
  TOutText xml, raport;
  EXPECT_EQ(createXML(U(QStringLiteral("1")), &xml.p, &raport.p, 0), kWordBoolTrue) << raport.Text().toStdString();
  EXPECT_TRUE(xml.Text().contains(QStringLiteral("<tns:P_1>12345.50</tns:P_1>")));
}

TEST_F(EkspedonLibExports, IsAutenticationDataThenCreateXMLBuildsTheDocument) {
  ASSERT_TRUE(AddFixture(true));
  ASSERT_EQ(addData(U(Forms(1))), kWordBoolTrue);
  TOutText caption, xml, raport;
  EXPECT_EQ(isAuth(U(QStringLiteral("1")), &caption.p), 1);
  EXPECT_EQ(caption.Text(), QStringLiteral("Bez podpisu"));
  EXPECT_EQ(isAuth(U(QStringLiteral("9")), &caption.p), 0);
  EXPECT_TRUE(caption.Text().isEmpty());
  ASSERT_EQ(createXML(U(QStringLiteral("1")), &xml.p, &raport.p, 0), kWordBoolTrue);
  EXPECT_TRUE(xml.Text().startsWith(QStringLiteral("<tns:Deklaracja"))) << xml.Text().toStdString();
  EXPECT_TRUE(raport.Text().contains(QStringLiteral("<b>Dane XML:</b>")));
}

TEST_F(EkspedonLibExports, CreateXMLOverOneAndTwoMainForms) {
  ASSERT_TRUE(AddFixture());
  ASSERT_EQ(addData(U(Forms(1))), kWordBoolTrue);
  TOutText xml, raport;
  ASSERT_EQ(createXML(nullptr, &xml.p, &raport.p, 0), kWordBoolTrue);
  const QString one = xml.Text();
  EXPECT_TRUE(one.startsWith(QStringLiteral("1=<tns:Deklaracja"))) << one.toStdString();
  EXPECT_TRUE(one.endsWith(QStringLiteral("\r\n"))) << "the document as built";

  clear();
  ASSERT_TRUE(AddFixture());
  ASSERT_EQ(addData(U(Forms(2))), kWordBoolTrue);
  ASSERT_EQ(createXML(nullptr, &xml.p, &raport.p, 0), kWordBoolTrue);
  const QStringList lines = xml.Text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3) << xml.Text().toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1=<tns:Deklaracja")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2=<tns:Deklaracja")));
  EXPECT_TRUE(lines[2].isEmpty());
  EXPECT_EQ(lines[0].mid(2), one.mid(2).chopped(2)) << "outer line breaks removed";
}

TEST_F(EkspedonLibExports, ShowWizardLocksTheTestModeAndTheNextRunStartsEmpty) {
  ASSERT_TRUE(AddFixture());
  ASSERT_EQ(addData(U(kFormData)), kWordBoolTrue);
  QWidget host;
  host.resize(800, 600);
  host.show();
  bool ticked = false, locked = true, closed = false;
  QString title;
  std::function<void()> closeIt = [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      QTimer::singleShot(10, closeIt);
      return;
    }
    title = w->windowTitle();
    for (QCheckBox* box : w->findChildren<QCheckBox*>())
      if (box->text().startsWith(QStringLiteral("Tryb testowy"))) {
        ticked = box->isChecked();
        locked = !box->isEnabled();
      }
    closed = w->close();
  };
  QTimer::singleShot(10, closeIt);
  EXPECT_EQ(showWizard(TEkspedonWindowHandle(host.winId()), kWordBoolTrue, nullptr, kWordBoolTrue), 0)
      << "nothing was sent";
  EXPECT_TRUE(closed);
  EXPECT_EQ(title, QStringLiteral("Wysyłanie zeznania do systemu e-Deklaracje"));
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(locked);
  // The host still reads the run's records after the wizard returns...
  TOutText data, xml, raport;
  EXPECT_EQ(getData(U(QStringLiteral("F1")), &data.p, 1), kWordBoolTrue);
  // ...and the next call starts with empty forms.
  ASSERT_TRUE(AddFixture());
  EXPECT_EQ(getData(U(QStringLiteral("F1")), &data.p, 1), 0);
  EXPECT_EQ(createXML(U(QStringLiteral("F1")), &xml.p, &raport.p, 0), 0);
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

}  // namespace EkspedonLibHost_test
