// A new user's PIT-37 sent from the program as its start-up puts it
// together (the calculation module and the sending bridge installed, the
// sending library extracted from the program's resources) to the stand-in
// gateway: once by the menu's "Wyślij", once by the closing page's row
// action. The program's own questions are answered by a message-box script,
// the sending library's windows by their buttons as they show. Then the
// program starts again over the same settings folder, opens the saved file
// and its closing page shows the receipt's status.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "platform/RegistryStore.h"
#include "shell/core/uCalcModule.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uProgram.h"
#include "shell/uTooltipServices.h"
#include "shell/uZakonczenieTable.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "testing/UrzedySkarboweTestowe.h"
#include "shell/tests/ProgramSendTesting.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

namespace ProgramSendPit37_test {

using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;
using koltar::testing::TTestPki;
using namespace ProgramSendTesting;

// Keys by which NewPit37 finds the taxpayer's items in the form.
const QString kPit37Imie = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst");
const QString kPit37Nazwisko =
    QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
const QString kPit37NumerID =
    QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst");
const QString kPit37DataUr = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data");
const QString kPit37Urzad = QStringLiteral("PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst");

// Answers the sending library's modal windows as a user would: the choice
// of returns by its send button (then closed once the send returned), its
// boxes by their positive button, the authorization without a signature,
// the mailbox by signing and sending. Every window answered is logged.
class TPit37ModalDriver : public QObject {
 public:
  // The test itself is blocked inside trigger() or click() while a modal window is open, but that
  // window's own event loop still delivers timer events. Polling every 20 ms from there is what
  // lets the driver answer windows at all.
  TPit37ModalDriver() {
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, [this] { Step(); });
    FTimer.start();
  }
  QStringList Log;
  // Turns true once the send button's click has come back. Step reads it to tell a wizard still to
  // be sent from one to be closed, and the tests check it.
  bool SendReturned = false;

 private:
  void Note(const QString& line) { Log << line; }
  // Queued, so that Step returns before the click runs. A click may open a further modal window
  // with its own event loop, and Qt does not fire a timer again while its timeout is still being
  // handled, so a direct click would leave that window unanswered.
  static void Click(QAbstractButton* b) {
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
  }
  // True only the first time an action is asked for on a window. Step meets the same window on
  // each tick until it closes and would otherwise click again every 20 ms. The key joins address
  // and action, so one mailbox window can be signed and later sent.
  bool Once(QWidget* modal, const char* action) {
    const QString key = QString::number(quintptr(modal)) + QLatin1String(action);
    if (FDone.contains(key)) return false;
    FDone.insert(key);
    return true;
  }
  // Handles the active modal window only, with at most one click per tick; whatever that click
  // opens is met by a later tick.
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (!Once(modal, "box")) return;
      Note(QStringLiteral("box: ") + box->text());
      // Yes is tried before Ok, so a Yes/No box is accepted. A box with neither button is rejected
      // below, which keeps it from blocking the test.
      for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(b)) {
          Click(button);
          return;
        }
      QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
      return;
    }
    const QString kind = QString::fromLatin1(modal->metaObject()->className());
    // Windows are told apart by a part of their Qt class name, so a namespace in front of it makes
    // no difference.
    if (kind.contains(QLatin1String("TSelectFormulToSend_Form"))) {
      // The same wizard window is active before and after the send. Without this branch the
      // used-up "send" action would leave it open and the test would never get control back.
      if (SendReturned) {
        if (!Once(modal, "close")) return;
        Note(QStringLiteral("wizard: close"));
        if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Zamknij"))) Click(b);
        else QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
        return;
      }
      // The button is looked up before the action is marked as done, so a tick that comes before
      // the button shows does not use up the one send. The missing button is logged once and the
      // polling goes on.
      QPushButton* send = VisibleButtonOf(modal, QStringLiteral("Wyślij >>"));
      if (!send) {
        if (Once(modal, "nosend")) Note(QStringLiteral("wizard: no send button"));
        return;
      }
      if (!Once(modal, "send")) return;
      Note(QStringLiteral("wizard: send"));
      // The whole send runs inside the button's click.
      QMetaObject::invokeMethod(send, [this, send] {
        send->click();
        // Reached only after click() has returned; the ticks during it answer the windows the send
        // opens.
        SendReturned = true;
      }, Qt::QueuedConnection);
      return;
    }
    if (kind.contains(QLatin1String("TEditPodpis_Form"))) {
      if (!Once(modal, "authorization")) return;
      Note(QStringLiteral("authorization"));
      // Filled in at once, while the click below is only queued, so the text is in place when the
      // click is handled.
      if (auto* amount = modal->findChild<QLineEdit*>()) amount->setText(QStringLiteral("0"));
      if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Wyślij bez podpisu >>"))) Click(b);
      return;
    }
    if (kind.contains(QLatin1String("TPocztaEDeklaracje_Form"))) {
      QPushButton* b = nullptr;
      // Visibility is tested before Once, so a hidden button does not spend its action. When
      // signing is already done, the check falls through to the send button, even if the sign
      // button is still visible.
      if ((b = VisibleButtonOf(modal, QStringLiteral("Podpisz"))) && Once(modal, "sign")) {
        Note(QStringLiteral("mailbox: sign"));
        Click(b);
        return;
      }
      if ((b = VisibleButtonOf(modal, QStringLiteral("Wyślij"))) && Once(modal, "mailsend")) {
        Note(QStringLiteral("mailbox: send"));
        Click(b);
      }
      return;
    }
    // A window of another kind is logged with its class and title but not closed; the log reaches
    // the failure messages through Trace.
    if (Once(modal, "unexpected"))
      Note(QStringLiteral("unexpected: ") + kind + QStringLiteral(" ") + modal->windowTitle());
  }

  QTimer FTimer;
  QSet<QString> FDone;
};

class ProgramSendPit37Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed screen and a fixed day make the run independent of the machine and the date it runs
    // on. These overrides are static, so TearDown has to clear them.
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TMainForm::TodayOverride = [] { return QDate(2018, 3, 1); };
    TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest&) { return fileName; };
    pickers.Always([](TTooltipRequest& r) {
      r.Index = 0;
      r.OfficeLine = true;
      return true;
    });
    TrustSendingRoot(pki);
    PointSendingLibraryAt(gateway);
    InstallProgramServices();
    // The program's answers: despite the check's warnings go on, save when
    // asked, never stop a sending.
    for (int i = 0; i < 40; ++i)
      boxes.Then([this](const TMessageBoxRequest& q) {
        asked << q.Text;
        // The first matching text decides the answer, and other boxes get their first button. For
        // the warning about the return "Nie" is the answer that goes on with sending.
        if (q.Text.startsWith(QStringLiteral("Uwaga: na rozliczeniu"))) return QStringLiteral("Nie");
        if (q.Text.contains(QStringLiteral("Czy zapisa\u0107"))) return QStringLiteral("Zapisz");
        if (q.Text.contains(QStringLiteral("Czy przerwa\u0107?"))) return QStringLiteral("Nie");
        // value(0) gives an empty answer for a box without buttons, where indexing would be out of
        // range.
        return q.Buttons.value(0);
      });
    Start();
  }
  // The window and the core go first, while the overrides still stand. The file dialog's override
  // holds this fixture's pointer, so it must not outlive the test.
  void TearDown() override {
    Stop();
    FinishProgram();
    TMainForm::FileDialogOverride = {};
    TMainForm::TodayOverride = {};
    TMainForm::ScreenOverride = {};
  }
  // The program started: its core over the test's settings, the main window.
  void Start() {
    // The program's own modules, except that the calculation module is replaced by the sending
    // tests' one.
    TCoreModuleFactory f = ProgramModuleFactory();
    f.Mapuk = [](TCore&) { return std::make_unique<TSendTestMapuk>(); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    InstallStandaloneWindows(*w);
    InstallTooltipServices(*w);
    w->show();
  }
  // Takes down in reverse order of Start: tabs, settlement, window, core. The tabs go first
  // because a focused box may still commit its text to the settlement. Clearing w makes a second
  // call harmless, which matters as both Restart and TearDown call it.
  void Stop() {
    if (w && w->Rozliczenie()) {
      w->ClearFormulTabs();
      w->SetRozliczenie(nullptr);
    }
    delete w;
    w = nullptr;
    core.reset();
  }
  // "Nowe rozliczenie" of one taxpayer with a PIT-37 and the person's name.
  TRozliczenie* NewPit37() {
    // Gives null when the command leaves no settlement in the window; the tests stop on that.
    w->NoweRozliczeniePodatnika();
    TRozliczenie* r = w->Rozliczenie();
    if (!r) return nullptr;
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    TIntf<IDataTransferForm> form = r->PIT37Collection()->GetFormul(0)->DataTransferForm();
    form->FindItemByAnalytic(kPit37Imie)->SetAsString(QStringLiteral("Anna"));
    form->FindItemByAnalytic(kPit37Nazwisko)->SetAsString(QStringLiteral("Kowalska"));
    // The first six digits, 440514, agree with the birth date set on the next line.
    form->FindItemByAnalytic(kPit37NumerID)->SetAsString(QStringLiteral("44051401359"));
    // The date is passed as a count of days from 30 December 1899, so 14 May 1944 becomes 16206.
    form->FindItemByAnalytic(kPit37DataUr)->SetAsDate(double(QDate(1899, 12, 30).daysTo(QDate(1944, 5, 14))));
    form->FindItemByAnalytic(kPit37Urzad)->SetAsString(ProgramSendTesting::kSendingOffice);
    ProgramSendTesting::SetSendingAddress(r);
    r->SaveUndoRedoState();
    w->UpdateFormulTree();
    // The return's own tab, where the print and send commands work.
    w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    w->SelectFormulTab(r->PIT37Collection()->GetFormul(0));
    return r;
  }
  // Has to run before the send. The send is answered with status 300 and the given reference, and
  // a status query for that reference with acceptance, which is why the tests expect 200 on the
  // row and not 300.
  void ScriptGateway(const QString& ref) {
    TGatewayStep sent = TGatewayStep::Status(300);
    sent.RefId = ref;
    gateway.ScriptSends({sent});
    gateway.ScriptStatus(ref, {TGatewayStep::Accepted()});
  }
  // Requests without a document are not counted, so 1 means a single return was sent however often
  // the gateway was asked.
  int DocumentsSent() const {
    int sends = 0;
    for (const koltar::testing::TGatewayRequest& r : gateway.Requests())
      if (!r.Document.isEmpty()) ++sends;
    return sends;
  }
  // Switches to the closing page and gives the row of the first return, or null when there is only
  // the header. The row belongs to the current window, so fetch it again after Restart.
  TZakonczenieTableRow* Pit37Row() {
    w->SetShownTab(TMainForm::TShownTab::CoDalej);
    const QList<TZakonczenieTableRow*>& rows = w->ZakonczenieTable()->Rows();
    return rows.size() >= 2 ? rows[1] : nullptr;  // the header first
  }
  // A new start over the same settings; the saved file opened.
  void Restart(const QString& saved) {
    // Deletes the window and the core, so pointers to rows, actions or the settlement taken
    // earlier are no longer valid. The gateway and the scripts live on in the fixture.
    Stop();
    Start();
    w->OpenFile(saved);
  }
  std::string Trace(const TPit37ModalDriver& driver) const {
    return (driver.Log + QStringList{QStringLiteral("-- asked:")} + asked).join(u'\n').toStdString();
  }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("program-send-pit37"));
  // The members are initialised in the order they are declared: this name needs the folder,
  // savedFile needs this name, and the gateway needs the keys. The dialog's answer has no
  // extension; savedFile is the name expected after saving.
  QString fileName = QDir(folder).filePath(QStringLiteral("PIT-37 Anna Kowalska"));
  QString savedFile = fileName + QStringLiteral(".Koltar2017");
  TTestPki pki{koltar::testing::MakeTempDir(QStringLiteral("program-send-pit37-pki"))};
  TStandInGateway gateway{pki};
  TMessageBoxScript boxes;
  QStringList asked;
  TTooltipScript pickers;
  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
};

TEST_F(ProgramSendPit37Test, SentByTheMenuTheReceiptShowsOnTheClosingPageAfterARestart) {
  ASSERT_NE(NewPit37(), nullptr);
  ScriptGateway(QStringLiteral("REF-PIT37-MENU"));
  // Must exist before the send is triggered, since trigger() returns only when the handling of the
  // command is over.
  TPit37ModalDriver driver;
  QAction* send = w->MenuAction(QStringLiteral("Wy\u015blij"));
  ASSERT_NE(send, nullptr);
  ASSERT_TRUE(send->isEnabled());
  send->trigger();

  EXPECT_TRUE(driver.SendReturned) << Trace(driver);
  EXPECT_EQ(DocumentsSent(), 1) << Trace(driver);
  EXPECT_EQ(w->CurrentFileName(), savedFile) << Trace(driver);
  ASSERT_TRUE(QFile::exists(savedFile));
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  // Both values are checked before the restart, so a failure here points to the sending and one
  // further down to saving or opening the file.
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-PIT37-MENU")) << Trace(driver);
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200")) << Trace(driver);

  Restart(savedFile);
  ASSERT_NE(w->Rozliczenie(), nullptr);
  row = Pit37Row();
  ASSERT_NE(row, nullptr);
  // The window is new and the settlement was read from the file, so the reference can only show if
  // the receipt was saved with it.
  EXPECT_EQ(row->LabelNrRef()->text(), QStringLiteral("REF-PIT37-MENU"));
  EXPECT_TRUE(row->LabelStatus()->text().startsWith(QStringLiteral("200"))) << row->LabelStatus()->text().toStdString();
  EXPECT_EQ(row->ButtonAction(), TZakonczenieButtonAction::Done);
}

TEST_F(ProgramSendPit37Test, SentByTheClosingPagesRowTheReceiptShowsAfterARestart) {
  ASSERT_NE(NewPit37(), nullptr);
  ScriptGateway(QStringLiteral("REF-PIT37-ROW"));
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  // Checked first because the button does whatever the row's current action is.
  ASSERT_EQ(row->ButtonAction(), TZakonczenieButtonAction::Send);
  TPit37ModalDriver driver;
  // click() runs the whole send before returning, with the driver answering the windows meanwhile.
  row->AkcjaButton()->click();

  EXPECT_TRUE(driver.SendReturned) << Trace(driver);
  EXPECT_EQ(DocumentsSent(), 1) << Trace(driver);
  ASSERT_TRUE(QFile::exists(savedFile)) << Trace(driver);
  // Fetched anew instead of using the pointer taken before the send.
  row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-PIT37-ROW")) << Trace(driver);
  // Every return may be sent again by the menu afterwards.
  for (TPITFormul* f : w->Rozliczenie()->ALLPITFormulList()) EXPECT_TRUE(f->SendFormul);

  Restart(savedFile);
  row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->LabelNrRef()->text(), QStringLiteral("REF-PIT37-ROW"));
  EXPECT_TRUE(row->LabelStatus()->text().startsWith(QStringLiteral("200"))) << row->LabelStatus()->text().toStdString();
  EXPECT_EQ(row->ButtonAction(), TZakonczenieButtonAction::Done);
}

}  // namespace ProgramSendPit37_test
