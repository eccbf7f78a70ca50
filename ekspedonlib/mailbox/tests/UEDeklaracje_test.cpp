// The client of the older mailbox interface: which provider it binds (this
// library's own functions, an outside Listonar by the absolute folder of the
// registry or the host program's folder), the Listonar version check, the
// one- and several-document wizard, the short status read after a wizard,
// and the receipt-lookup page. The current folder never changes.

#include "ekspedonlib/mailbox/UEDeklaracje.h"

#include "MailboxTesting.h"
#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace UEDeklaracje_test {

using namespace ekspedon;
using namespace mailbox_test;

namespace {

const QString kListonarKey = QStringLiteral("\\Software\\Morvik\\Listonar");

// An empty path deletes the value instead of storing an empty one. A failed ASSERT leaves only
// this helper, not the test that called it.
void SetListonarPath(const QString& path) {
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(kListonarKey, true));
  if (path.isEmpty())
    reg.DeleteValue(QStringLiteral("Path"));
  else
    reg.WriteString(QStringLiteral("Path"), path);
}

// Closes off both outside sources of a provider before each test: the registry's "Path" is deleted
// and the host program's folder is an empty temporary one. A test that wants an outside Listonar
// opens one of them again. The fixture also holds its own handle on the fake library to read what
// was called in it.
class Client : public MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    Empty = koltar::testing::MakeTempDir(QStringLiteral("host"));
    // The function reads a member of this fixture, so TearDown has to replace it before the
    // fixture is destroyed.
    TEDeklaracje::HostProgramFolder = [this] { return Empty; };
    SetListonarPath({});
    Folder = QDir::currentPath();
    Owner = std::make_unique<QWidget>();
    // Opening the same file twice gives the same loaded library, so the counters read through this
    // handle are those the client's calls change. The handle also keeps the library loaded after a
    // client lets go of it.
    Fake = dlopen(FAKE_LISTONAR_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(Fake, nullptr);
    // The argument selects what the fake reports: the tests use 2 for the number of wizards shown
    // and 4 for the flags the wizard received.
    Calls = reinterpret_cast<int (*)(int)>(dlsym(Fake, "FakeListonarCalls"));
  }
  void TearDown() override {
    // Checked after each test of this fixture and those derived from it, since binding a provider
    // must not change the process's current folder.
    EXPECT_EQ(QDir::currentPath(), Folder);
    SetListonarPath({});
    TEDeklaracje::HostProgramFolder = [] { return QCoreApplication::applicationDirPath(); };
    if (Fake) dlclose(Fake);
    MailboxTest::TearDown();
  }
  static QString FakeFolder() { return QFileInfo(QStringLiteral(FAKE_LISTONAR_PATH)).absolutePath(); }
  QString Empty, Folder;
  std::unique_ptr<QWidget> Owner;
  void* Fake = nullptr;
  int (*Calls)(int) = nullptr;
};

// Goes through the whole path with the library's own functions: bind, add, sign and send in the
// scripted window, then read the results back. The document ends up in the global list, which
// shows that no outside provider took it.
TEST_F(Client, WithoutOutsideProvidersItUsesTheLibrarysOwnFunctions) {
  TEDeklaracje c;
  ASSERT_TRUE(c.NewWizard(false));
  EXPECT_EQ(c.Provider(), TEDeklaracje::TProvider::Own);
  EXPECT_FALSE(c.AddXMLExBound());
  c.SetWinControl(Owner.get());
  c.test = true;
  // The gateway's answer and the dialog script must both be in place before WizardExecute, which
  // returns only after the modal window has closed.
  Server->ScriptSends({Sent(200, "RCLI")});
  TDialogScript script;
  script.Then(SignAndSend());
  QString ref, txt, answer;
  EXPECT_TRUE(c.WizardExecute(QString::fromUtf8(PitWithAuthorization()), {}, QStringLiteral("Zeznanie"), false, ref,
                              txt, answer));
  EXPECT_EQ(ref, QStringLiteral("RCLI"));
  EXPECT_EQ(txt, QStringLiteral("Opis 200"));
  EXPECT_TRUE(answer.isEmpty());
  ASSERT_EQ(GlobalXMLDataList().Count(), 1);
  EXPECT_EQ(GlobalXMLDataList().Item(0)->TitleText(), QStringLiteral("Zeznanie"));
  // The first short status read after the wizard is the stored one.
  EXPECT_FALSE(c.StatusOnLine);
  int num = 0;
  QString opis, http, upo;
  EXPECT_TRUE(c.GetStatus(QStringLiteral("RCLI"), num, opis, http, upo));
  EXPECT_EQ(num, 200);
  // The stored read turns the flag on by itself. The query count of 0 below proves that the 200
  // came from the document and not from the gateway.
  EXPECT_TRUE(c.StatusOnLine);
  EXPECT_EQ(CountRequests(NewRequests(), true), 0);
}

// Two separate refusals: first no owner window is set, then the lists differ in length. In both
// the call must fail before a document is added or a request sent.
TEST_F(Client, NothingHappensWithoutAnOwnerOrWithUnequalLists) {
  TEDeklaracje c;
  QString ref, txt, answer;
  EXPECT_FALSE(c.WizardExecute(QStringLiteral("<a/>"), {}, {}, false, ref, txt, answer));
  c.SetWinControl(Owner.get());
  QList<bool> ok{false, false};
  // Two documents but a shorter list of errors; the other lists all match, so this one alone
  // causes the refusal.
  QStringList refs{{}, {}}, txts{{}, {}}, errors{{}};
  EXPECT_FALSE(c.WizardExecute({QStringLiteral("<a/>"), QStringLiteral("<b/>")}, {{}, {}}, {{}, {}}, ok, refs, txts,
                               errors));
  EXPECT_EQ(ok, (QList<bool>{false, false}));
  EXPECT_EQ(GlobalXMLDataList().Count(), 0);
  EXPECT_TRUE(NewRequests().isEmpty());
}

// The middle document is empty and is skipped, yet it keeps its place: ok, refs and txts stay
// aligned with the input, so the results of the third document are found at index 2 and not at 1.
TEST_F(Client, SeveralDocumentsAreAddedInOrderAndReadBack) {
  TEDeklaracje c;
  c.SetWinControl(Owner.get());
  Server->ScriptSends({Sent(200, "RA"), Sent(200, "RB")});
  TDialogScript script;
  script.Then(SignAndSend());
  const QStringList xmls = {QString::fromUtf8(PitWithAuthorization(QStringLiteral("A"))), QString(),
                            QString::fromUtf8(PitWithAuthorization(QStringLiteral("B")))};
  QList<bool> ok{false, false, false};
  QStringList refs{{}, {}, {}}, txts{{}, {}, {}}, errors{{}, {}, {}};
  EXPECT_TRUE(c.WizardExecute(xmls, {{}, {}, {}}, {QStringLiteral("A"), QString(), QStringLiteral("B")}, ok, refs,
                              txts, errors));
  EXPECT_EQ(ok, (QList<bool>{true, false, true}));
  EXPECT_EQ(GlobalXMLDataList().Count(), 2);
  // Sending threads may reach the gateway in either order, so which document gets RA is not fixed.
  // Sorting compares the pair without depending on that.
  QStringList got = {refs[0], refs[2]};
  got.sort();
  EXPECT_EQ(got, (QStringList{QStringLiteral("RA"), QStringLiteral("RB")}));
  EXPECT_TRUE(refs[1].isEmpty());
}

// One arrangement of the places where Listonar may be found, with the provider that must result
// from it.
struct TProviderCase {
  const char* name;
  bool registry;     // the folder in the registry's "Path"
  bool relative;     // ... written as a relative folder
  bool hostFolder;   // the fake beside the host program
  TEDeklaracje::TProvider provider;
};

class Providers : public Client, public ::testing::WithParamInterface<TProviderCase> {};

// Each case opens at most one outside source, because the fixture has closed both, so the provider
// shows which source was accepted.
TEST_P(Providers, OutsideListonarOnlyByAnAbsoluteFolder) {
  const TProviderCase& p = GetParam();
  // The relative folder is computed from the current one and does lead to the fake. The case
  // therefore falls back to the own functions because the path is relative, not because the file
  // is missing.
  if (p.registry) SetListonarPath(p.relative ? QDir::current().relativeFilePath(FakeFolder()) : FakeFolder());
  if (p.hostFolder) TEDeklaracje::HostProgramFolder = [] { return FakeFolder(); };
  TEDeklaracje c;
  ASSERT_TRUE(c.NewWizard(false));
  EXPECT_EQ(c.Provider(), p.provider);
  if (p.provider == TEDeklaracje::TProvider::Outside) {
    EXPECT_TRUE(QDir::isAbsolutePath(c.ModuleFileName()));
    EXPECT_TRUE(c.AddXMLExBound());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mailbox, Providers,
    ::testing::Values(TProviderCase{"RegistryFolder", true, false, false, TEDeklaracje::TProvider::Outside},
                      TProviderCase{"RelativeRegistryFolder", true, true, false, TEDeklaracje::TProvider::Own},
                      TProviderCase{"HostFolder", false, false, true, TEDeklaracje::TProvider::Outside},
                      TProviderCase{"None", false, false, false, TEDeklaracje::TProvider::Own}),
    [](const auto& info) { return std::string(info.param.name); });

struct TVersionCase {
  QString version;
  bool accepted;
};

class ListonarVersion : public Client, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(ListonarVersion, OlderThan1200IsRefused) {
  SetListonarPath(FakeFolder());
  // The version reader is static and outlives the test, so it is saved here and put back right
  // after the call. Only EXPECT checks follow before the later branches; an ASSERT placed between
  // the swap and the restore could leave the replacement in force for later tests.
  const auto before = TEDeklaracje::ProductVersionOf;
  if (!GetParam().version.isEmpty())
    TEDeklaracje::ProductVersionOf = [v = GetParam().version](const QString&) { return v; };
  TDialogScript script;
  TEDeklaracje c;
  c.SetWinControl(Owner.get());
  c.NoWaitForStatus = true;
  // The fake's counter may already hold earlier calls, so only the difference is compared.
  const int shown = Calls(2);
  QString ref, txt, answer;
  const bool ok = c.WizardExecute(QStringLiteral("<a/>"), {}, QStringLiteral("T"), false, ref, txt, answer);
  TEDeklaracje::ProductVersionOf = before;
  EXPECT_EQ(ok, GetParam().accepted);
  EXPECT_EQ(Calls(2) - shown, GetParam().accepted ? 1 : 0);
  if (GetParam().accepted) {
    // An accepted version asks nothing through the dialog seam; a refused one shows exactly one
    // message and never reaches the fake's wizard.
    EXPECT_TRUE(script.Requests().isEmpty());
    EXPECT_EQ(Calls(4), kSwnAutoClose | kSwnNoWaitForStatus);
    EXPECT_EQ(ref, QStringLiteral("FAKE1"));
    EXPECT_EQ(txt, QStringLiteral("Przyjęto"));
  } else {
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text,
              QStringLiteral("Wymagana wersja Listonar to 1.2.0.0, a zainstalowana to ") + GetParam().version);
    EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("UWAGA!"));
  }
}

// An empty version: the fake's own version record (1.2.0.0) is read.
INSTANTIATE_TEST_SUITE_P(Mailbox, ListonarVersion,
                         ::testing::Values(TVersionCase{QStringLiteral("1.1.9.9"), false},
                                           TVersionCase{QStringLiteral("1.2.0.0"), true},
                                           TVersionCase{QString(), true}));

TEST_F(Client, ReceiptLookupPageComesFromTheSetting) {
  TRegIniFile reg(QStringLiteral("Software\\Morvik"));
  const int port = koltar::testing::FreeLocalPort();
  reg.WriteString(QStringLiteral("Listonar"), QStringLiteral("UPOLinkHost"), QStringLiteral("127.0.0.1:%1/").arg(port));
  EXPECT_EQ(TEDeklaracje::UPOLinkUrl(), QStringLiteral("https://127.0.0.1:%1/link/UPOlink.php").arg(port));
  TDialogScript script;
  // The one question OpenUPO asks is answered with 0, and the call then reports false.
  script.Answer(0);
  TEDeklaracje c;
  EXPECT_FALSE(c.OpenUPO());
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("strona e-Deklaracji z Urzędowym Poświadczeniem Odbioru"));
  reg.DeleteKey(QStringLiteral("Listonar"), QStringLiteral("UPOLinkHost"));
}

}  // namespace

}  // namespace UEDeklaracje_test

// ---- About box ---------------------------------------------------------------------

#include "ekspedonlib/mailbox/Uform_info.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace UEDeklaracje_test {

namespace {

TEST(AboutBox, ShowsTheVersionAndOpensItsLinksAndTheTextWindow) {
  ekspedon::Tform_info box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("O programie"));
  EXPECT_TRUE(box.BuildLabel->text().startsWith(QStringLiteral("kompilacja: ")));
  QStringList opened;
  box.OpenLink = [&](const QString& url) { opened << url; };
  // The signals are emitted directly, so the test covers the handlers without a mouse or a shown
  // window; the replaced OpenLink only records what would be opened.
  Q_EMIT box.WebLabel->linkActivated(ekspedon::Tform_info::WebAddress());
  Q_EMIT box.MailLabel->linkActivated(QStringLiteral("mailto:") + ekspedon::Tform_info::MailAddress());
  EXPECT_EQ(opened, (QStringList{ekspedon::Tform_info::WebAddress(),
                                 QStringLiteral("mailto:") + ekspedon::Tform_info::MailAddress()}));
  ekspedon::TDialogScript script;
  QString shown;
  // The text window lives only while ShowPsalm runs, so its text is copied out inside the step and
  // compared afterwards.
  script.Then([&](const ekspedon::TDialogRequest& r) -> ekspedon::TDialogAnswer {
    if (auto* psalm = qobject_cast<ekspedon::TPsalm*>(r.Dialog)) {
      shown = psalm->Memo->toPlainText();
      EXPECT_TRUE(psalm->Memo->isReadOnly());
      psalm->ZamknijButton->click();
    }
    return {QDialog::Accepted, {}};
  });
  Q_EMIT box.AuthorLabel->linkActivated(QStringLiteral("#psalm"));
  // An empty text here would mean that the step never met a TPsalm.
  EXPECT_FALSE(shown.isEmpty());
  // The text edit returns its lines separated by "\n", while Text() uses "\r\n"; the expected text
  // is converted to match.
  EXPECT_EQ(shown, ekspedon::TPsalm::Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace

}  // namespace UEDeklaracje_test
