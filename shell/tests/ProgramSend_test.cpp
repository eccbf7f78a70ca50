// The program as its start-up puts it together: the calculation module and
// the sending bridge installed, a PIT-OP statement filled in its window and
// sent. The sending library extracted from the program's resources reads the
// gateway's address from the user's settings, talks to the stand-in gateway,
// and the statement's file keeps the reference number and the receipt.
//
// The windows of the sending library are driven as a user would: each modal
// window is answered by its buttons once it shows.

#include "document/USendToEdek.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "platform/RegistryStore.h"
#include "shell/core/uCalcModule.h"
#include "shell/core/uDLLBaseModule.h"
#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uProgram.h"
#include "shell/uSettingsModule.h"
#include "shell/uTooltipServices.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "testing/UrzedySkarboweTestowe.h"
#include "shell/tests/ProgramSendTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <stdexcept>

namespace ProgramSend_test {

namespace {

using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;
using koltar::testing::TTestPki;
using namespace ProgramSendTesting;

// A click queued for the next turn of the loop: what it runs (a nested
// modal loop, often) must not run inside the driver's timer, which Qt does
// not fire again until its slot returns.
void Click(QAbstractButton* b) { QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection); }

// Answers the modal windows as they come: the statement window by `fill`
// and its send button once, the sending library's boxes by their positive
// button, its authorization window with an amount, without a signature, its
// mailbox by signing and sending. Every window answered is logged.
class TModalDriver : public QObject {
 public:
  explicit TModalDriver(std::function<void(TOP_FormWindow&)> fill) : FFill(std::move(fill)) {
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, [this] { Step(); });
    FTimer.start();
  }
  QStringList Log;
  bool SendClicked = false;
  bool SendReturned = false;
  TOP_FormWindow* Statement = nullptr;

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    // An answer may run a nested loop (the statement's send runs inside its
    // button): a window being answered is not answered again meanwhile.
    if (!modal || !modal->isVisible() || FAnswering.contains(modal)) return;
    FAnswering.insert(modal);
    struct TDone {
      QSet<QWidget*>& answering;
      QWidget* modal;
      ~TDone() { answering.remove(modal); }
    } done{FAnswering, modal};
    if (auto* op = qobject_cast<TOP_FormWindow*>(modal)) {
      Statement = op;
      if (SendClicked) return;
      SendClicked = true;
      FFill(*op);
      Log << QStringLiteral("send");
      // The whole send runs inside the button's click.
      QMetaObject::invokeMethod(op->bSend, [this, b = op->bSend] {
        b->click();
        SendReturned = true;
      }, Qt::QueuedConnection);
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Log << QStringLiteral("box: ") + box->text();
      for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(b)) {
          Click(button);
          return;
        }
      box->reject();
      return;
    }
    const QString kind = QString::fromLatin1(modal->metaObject()->className());
    // Each window's action once: a queued click may not have run yet.
    const auto once = [this, modal](const char* action) {
      const QString key = QString::number(quintptr(modal)) + QLatin1String(action);
      if (FDone.contains(key)) return false;
      FDone.insert(key);
      return true;
    };
    if (kind.contains(QLatin1String("TEditPodpis_Form"))) {
      if (!once("authorization")) return;
      Log << QStringLiteral("authorization");
      if (auto* amount = modal->findChild<QLineEdit*>()) amount->setText(QStringLiteral("0"));
      if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Wyślij bez podpisu >>"))) Click(b);
      return;
    }
    if (kind.contains(QLatin1String("TPocztaEDeklaracje_Form"))) {
      QPushButton* b = nullptr;
      if ((b = VisibleButtonOf(modal, QStringLiteral("Podpisz"))) && once("sign")) {
        Log << QStringLiteral("mailbox: sign");
        Click(b);
        return;
      }
      if ((b = VisibleButtonOf(modal, QStringLiteral("Wyślij"))) && once("send")) {
        Log << QStringLiteral("mailbox: send");
        Click(b);
        return;
      }
      return;  // sending: it closes by itself
    }
    Log << QStringLiteral("unexpected: ") + kind + QStringLiteral(" ") + modal->windowTitle();
  }

  std::function<void(TOP_FormWindow&)> FFill;
  QTimer FTimer;
  QSet<QWidget*> FAnswering;
  QSet<QString> FDone;
};

class ProgramSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TMainForm::TodayOverride = [] { return QDate(2018, 3, 1); };
    TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest&) { return statementFile; };
    // Every pick list answers its first office line.
    pickers.Always([](TTooltipRequest& r) {
      r.Index = 0;
      r.OfficeLine = true;
      return true;
    });
    TrustSendingRoot(pki);
    PointSendingLibraryAt(gateway);
    InstallProgramServices();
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
  void TearDown() override {
    core.reset();
    FinishProgram();
    TMainForm::FileDialogOverride = {};
    TMainForm::TodayOverride = {};
    TMainForm::ScreenOverride = {};
  }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("program-send"));
  QString statementFile = QDir(folder).filePath(QStringLiteral("PIT-OP Anna Kowalska"));
  TTestPki pki{koltar::testing::MakeTempDir(QStringLiteral("program-send-pki"))};
  TStandInGateway gateway{pki};
  std::shared_ptr<void> boxes = ScriptMessageBoxes();
  TTooltipScript pickers;
  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
};

TEST_F(ProgramSendTest, APitOpStatementIsSentAndItsFileKeepsTheReceipt) {
  // The program's calculation module hands out the sending bridge; its
  // sending-side modules are made then, bound to the program itself.
  TCalcModule* calc = core->CalcModule();
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(calc->GetSendToEDeklaracje(calc->CreateDataTransferSet(rrPodatnika)));
  ASSERT_NE(calc->eFormLIBModule(), nullptr);
  ASSERT_NE(calc->WENDOKModule(), nullptr);
  EXPECT_EQ(calc->eFormLIBModule()->DLLHandle(), TDLLBaseModule::ProgramHandle());
  EXPECT_EQ(calc->WENDOKModule()->DLLHandle(), TDLLBaseModule::ProgramHandle());

  TGatewayStep sent = TGatewayStep::Status(300);
  sent.RefId = QStringLiteral("REF-PITOP-1");
  gateway.ScriptSends({sent});
  gateway.ScriptStatus(QStringLiteral("REF-PITOP-1"), {TGatewayStep::Accepted()});

  TModalDriver driver([](TOP_FormWindow& d) {
    TOP_Form& f = d.Form();
    f.eNumerIdent.SetText(QStringLiteral("44051401359"));
    f.IdentLeave();
    f.eNazwisko.SetText(QStringLiteral("Kowalska"));
    f.eImie.SetText(QStringLiteral("Anna"));
    f.eKRS.SetText(QStringLiteral("0000012345"));
    f.KRSLeave();
    f.ChooseOffice();
    d.RefreshAll();
  });
  // Close the statement window once its send has returned.
  QTimer closer;
  closer.setInterval(50);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (driver.SendReturned && driver.Statement && QApplication::activeModalWidget() == driver.Statement)
      driver.Statement->done(QDialog::Accepted);
  });
  closer.start();

  // The statement goes to an office of the Ministry's list.
  pickers.Then(ProgramSendTesting::PickSendingOffice);
  // "Nowy wniosek" and the PIT-OP statement, as on the start page.
  w->SpeedButton16Click();

  ASSERT_TRUE(driver.SendClicked) << driver.Log.join(u'\n').toStdString();
  EXPECT_TRUE(driver.SendReturned);
  // The statement went to the gateway once.
  int sends = 0;
  for (const koltar::testing::TGatewayRequest& r : gateway.Requests())
    if (!r.Document.isEmpty()) {
      ++sends;
      EXPECT_TRUE(r.Document.contains("Kowalska") || r.Document.contains("KOWALSKA")) << r.Document.left(400).data();
    }
  EXPECT_EQ(sends, 1) << driver.Log.join(u'\n').toStdString();

  // The statement's file holds the reference number and the receipt.
  QFile file(statementFile + QStringLiteral(".Koltar2017"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << driver.Log.join(u'\n').toStdString();
  const QByteArray saved = file.readAll();
  EXPECT_TRUE(saved.contains("NrRef=REF-PITOP-1")) << driver.Log.join(u'\n').toStdString();
  EXPECT_TRUE(saved.contains("Status=200"));
  // The send record with the receipt, as the last line of the statement.
  const QByteArray upo = "&#13;&#10;UPO=";
  const qsizetype at = saved.indexOf(upo);
  ASSERT_GE(at, 0);
  EXPECT_GT(saved.indexOf('"', at) - at - upo.size(), 100);

  // The copies of the libraries were removed once the send let them go.
  EXPECT_FALSE(QFile::exists(TDLLBaseModule::GetTempDllDir() + QStringLiteral("libekspedonlib.so")));
}

TEST_F(ProgramSendTest, AnExceptionLeftOutOfAHandlerIsShownAndTheProgramGoesOn) {
  EXPECT_TRUE(DeliverReportingErrors([]() -> bool { throw std::runtime_error("Błąd okna."); }));
  EXPECT_TRUE(DeliverReportingErrors([]() -> bool { throw 7; }));
  EXPECT_FALSE(DeliverReportingErrors([] { return false; }));
  EXPECT_EQ(ScriptedTexts(boxes),
            (QStringList{QStringLiteral("Błąd okna."), QStringLiteral("Wystąpił nieoczekiwany błąd programu.")}));
}

// Settings saved and not yet written (they wait for the program's next idle
// moment) reach the file before the sending library, which reads the same
// file, is asked for.
TEST_F(ProgramSendTest, SavedSettingsAreWrittenBeforeTheSendingLibraryIsLoaded) {
  QCoreApplication::processEvents();
  TSettingsModule* settings = core->SettingsModule();
  ASSERT_NE(settings, nullptr);
  const qint32 length = settings->Saved().AutoCompleteLength + 3;
  settings->Pending().AutoCompleteLength = length;
  settings->Save();
  ASSERT_TRUE(settings->FlushPending());
  // The file as another reader finds it.
  const auto inFile = [] {
    TRegistryStore store(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
    quint32 value = 0;
    store.ReadDword(QString::fromLatin1(TSettingsModule::kRegistryKey), QStringLiteral("AutoCompleteLength"), value);
    return qint32(value);
  };
  EXPECT_NE(inFile(), length);
  std::shared_ptr<void> sending = ProgramSendToEdekLibraries().LoadSendToEdekLib();
  ASSERT_TRUE(sending);
  EXPECT_FALSE(settings->FlushPending());
  EXPECT_EQ(inFile(), length);
}

// A settlement's sending run: both libraries come out of the program's
// resources into the private folder, and go when the run lets them go.
TEST_F(ProgramSendTest, ASendingRunHoldsBothLibrariesOfTheProgramAndRemovesTheirCopies) {
  const QString folder = TDLLBaseModule::GetTempDllDir();
  ISendToEdekLibraries& libraries = ProgramSendToEdekLibraries();
  std::shared_ptr<void> wendok = libraries.LoadWENDOKLib();
  std::shared_ptr<void> sending = libraries.LoadSendToEdekLib();
  ASSERT_TRUE(wendok);
  ASSERT_TRUE(sending);
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("WENDOK.D32")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("libekspedonlib.so")));
  EXPECT_TRUE(ScriptedTexts(boxes).isEmpty()) << ScriptedTexts(boxes).join(u'|').toStdString();
  sending.reset();
  wendok.reset();
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("WENDOK.D32")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("libekspedonlib.so")));
}

}  // namespace

}  // namespace ProgramSend_test
