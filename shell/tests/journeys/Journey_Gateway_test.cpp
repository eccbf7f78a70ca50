// The gateway as the Ministry publishes it: a PIT-37 sent from the main
// window to the strict stand-in, which checks every request against the
// gateway's message schema and answers its documented answers (the send
// 301, the status 200 with the receipt in CDATA); the receipt's annex
// ticked on the closing page and printed with the office's name and the
// reference number. The sending window's test box and its menu's "Tryb
// testowy" send to the gateway's test address.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "sending/UWypelnijUPO.h"
#include "sending/UWypelnijUPO_Impl.h"
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/uMainForm.h"
#include "shell/uZakonczenieTable.h"
#include "formview/uWidokStronFormularzy.h"
#include "summary/uPrintForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QFile>
#include <QLineEdit>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>

namespace Journey_Gateway_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TGatewayRequest;
using koltar::testing::TGatewayStep;
using koltar::testing::TJourneyModalDriver;
using koltar::testing::TJourneyTest;

// An office of the Ministry's code list.
const QString kUrzadNazwa = QStringLiteral("Urząd Skarbowy w Bolesławcu");
const QString kKodUrzedu = QStringLiteral("0202");

// Letter case and line breaks aside (a box may wrap its text).
QString Plain(const QString& text) { return text.simplified().toLower(); }

class JourneyGatewayTest : public TJourneyTest {
 protected:
  void SetUp() override {
    AnswerSendingQuestions();
    PickFirstOffice();
    TJourneyTest::SetUp();
  }
  void TearDown() override {
    ResetPrintSeams();
    TJourneyTest::TearDown();
  }

  // A new settlement with a PIT-37 addressed to the office, saved where
  // the save dialog answers.
  TRozliczenie* NewPit37(const QString& file) {
    DialogAnswer = QDir(Folder).filePath(file);
    return koltar::testing::NewJourneyPit37(Window(), kUrzadNazwa);
  }
  // "Wyślij" of the file menu, the sending library's windows answered by
  // `driver`, authorized without a signature.
  void Send(TJourneyModalDriver& driver) {
    QAction* send = Window()->MenuAction(QStringLiteral("Wyślij"));
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(send->isEnabled());
    send->trigger();
    ASSERT_TRUE(driver.SendReturned) << Trace(driver);
  }
  TZakonczenieTableRow* Pit37Row() {
    Window()->SetShownTab(TMainForm::TShownTab::CoDalej);
    for (TZakonczenieTableRow* row : Window()->ZakonczenieTable()->Rows())
      if (row->Formul() && row->Formul()->FormulName().Symbol == u"P37_24") return row;
    return nullptr;
  }
  TPITFormul* ReceiptAnnex() const {
    for (TPITFormul* f : Window()->Rozliczenie()->ALLPITFormulList())
      if (koltar::testing::FormOf(f) == u"UPOA") return f;
    return nullptr;
  }
  static QString Box(TPITFormul* f, const char* analytic) {
    TIntf<IDataTransferItem> item = f ? f->DataTransferForm()->FindItemByAnalytic(QString::fromLatin1(analytic)) : nullptr;
    return item ? item->GetAsString() : QStringLiteral("<no box>");
  }
  std::string Trace(const TJourneyModalDriver& driver) const {
    QStringList lines = driver.Log;
    for (const TGatewayRequest& q : Gateway.Requests())
      lines << QStringLiteral("request %1 %2 %3 %4").arg(q.Generation, q.Operation, q.Test ? u"test" : u"prod", q.Refusal);
    return lines.join(u'\n').toStdString();
  }
};

// The send and the status query conform to the gateway's schema, the
// closing page shows the receipt's status, the ticked annex carries the
// receipt's office and number into the printout.
TEST_F(JourneyGatewayTest, APit37SentToTheStrictGatewayPrintsItsReceiptWithTheOfficeAndTheNumber) {
  ASSERT_NE(NewPit37(QStringLiteral("PIT-37 bramka")), nullptr);
  TGatewayStep sent = TGatewayStep::Status(301);
  sent.RefId = QStringLiteral("a4f2b7c19e0d4c3b8e5f60718293a4b5");
  Gateway.ScriptSends({sent});
  Gateway.ScriptStatus(sent.RefId, {TGatewayStep::Accepted()});
  {
    TJourneyModalDriver driver;
    Send(driver);
    EXPECT_EQ(DocumentsSent(), 1) << Trace(driver);
    // Every request was a conforming one, to the production address; the
    // unsigned send names no signature type of its own.
    QStringList operations;
    for (const TGatewayRequest& q : Gateway.Requests()) {
      operations << q.Operation;
      EXPECT_EQ(q.Generation, QStringLiteral("EDEK")) << Trace(driver);
      EXPECT_TRUE(q.Refusal.isEmpty()) << q.Refusal.toStdString() << '\n' << q.Body.left(600).toStdString();
      EXPECT_FALSE(q.Test);
      if (q.Operation == u"requestUPO") {
        EXPECT_EQ(q.NrRef, sent.RefId);
      }
    }
    EXPECT_TRUE(operations.contains(QStringLiteral("sendUnsignDocument"))) << Trace(driver);
    EXPECT_TRUE(operations.contains(QStringLiteral("requestUPO"))) << Trace(driver);
  }
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), sent.RefId);
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200"));
  EXPECT_EQ(row->ButtonAction(), TZakonczenieButtonAction::Done);

  // The annex of the receipt, ticked on the closing page.
  if (!row->UpoCheckBox()->isChecked()) row->UpoCheckBox()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ReceiptAnnex() != nullptr; }, 5000));
  TPITFormul* annex = ReceiptAnnex();
  const QString office = upo_impl::OfficeName(KodyUrzedowSkarbowychText(), kKodUrzedu);
  ASSERT_NE(office, kKodUrzedu) << "the office is missing from the code list";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Box(annex, "UPOA.IDDokumentu") == sent.RefId; }, 5000))
      << Box(annex, "UPOA.IDDokumentu").toStdString();
  EXPECT_EQ(Box(annex, "UPOA.UrzadSkarbowy"), office);
  EXPECT_EQ(Box(annex, "UPOA.SymbolZeznania"), QStringLiteral("PIT-37"));
  // The taxpayer and the year, read from the document as it went out.
  EXPECT_EQ(Box(annex, "UPOA.ImieNazwiskoPodatnika"), QStringLiteral("Anna Kowalska"));
  EXPECT_EQ(Box(annex, "UPOA.OkresZeznania"), QStringLiteral("2017"));
  EXPECT_FALSE(Box(annex, "UPOA.StempelCzasu").isEmpty());
  SaveJourneyScreenshot(Window(), QStringLiteral("receipt_row"));

  // Printed to a PDF file through the print window: the pages go with the
  // boxes the program records of them, the receipt's page with its texts.
  const QString pdf = QDir(Folder).filePath(QStringLiteral("UPO.pdf"));
  PrintSeams().Printer = [pdf] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(pdf);
    return p;
  };
  PrintSeams().Dialog = [](QPrinter&, QWidget*) { return true; };
  const auto record = PrintSeams().Record;
  QStringList printed;  // the texts in the receipt's printed boxes
  PrintSeams().Record = [&](TStronaFormularza* page, QPicture& boxes) {
    const bool ok = record(page, boxes);
    if (page->PITFormul() == annex && ok) {
      for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->isVisible()) printed << e->text();
      for (QPlainTextEdit* e : page->findChildren<QPlainTextEdit*>())
        if (e->isVisible()) printed << e->toPlainText();
      SaveJourneyScreenshot(page, QStringLiteral("receipt_printed"));
    }
    return ok;
  };
  {
    TJourneyModalDriver driver;
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    Window()->PrintRozliczenie();
    ASSERT_TRUE(driver.Printed) << Trace(driver);
  }
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
  EXPECT_TRUE(file.read(5) == "%PDF-");
  const QString all = printed.join(u'\n');
  EXPECT_TRUE(printed.contains(sent.RefId)) << all.toStdString();
  EXPECT_TRUE(Plain(all).contains(Plain(office))) << all.toStdString();
}

// The test box of the sending window and its menu's "Tryb testowy" are
// there for the user; the menu ticks the box and the return goes to the
// gateway's test address.
TEST_F(JourneyGatewayTest, TheMenusTestModeSendsToTheGatewaysTestAddress) {
  ASSERT_NE(NewPit37(QStringLiteral("PIT-37 test")), nullptr);
  TGatewayStep sent = TGatewayStep::Status(301);
  sent.RefId = QStringLiteral("0123456789abcdef0123456789abcdef");
  Gateway.ScriptSends({sent});
  Gateway.ScriptStatus(sent.RefId, {TGatewayStep::Accepted()});
  TJourneyModalDriver driver;
  bool looked = false;
  driver.BeforeSend = [&](QWidget* wizard) {
    looked = true;
    QCheckBox* box = nullptr;
    for (QCheckBox* c : wizard->findChildren<QCheckBox*>())
      if (c->text().startsWith(QStringLiteral("Tryb testowy"))) box = c;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());  // production unless the user chooses
    QAction* item = nullptr;
    for (QMenuBar* bar : wizard->findChildren<QMenuBar*>())
      for (QAction* a : bar->findChildren<QAction*>())
        if (a->text() == u"Tryb testowy") item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(box->isChecked());
    SaveJourneyScreenshot(wizard, QStringLiteral("test_mode"));
  };
  Send(driver);
  EXPECT_TRUE(looked) << Trace(driver);
  EXPECT_EQ(DocumentsSent(), 1) << Trace(driver);
  for (const TGatewayRequest& q : Gateway.Requests()) {
    EXPECT_TRUE(q.Test) << Trace(driver);
    EXPECT_TRUE(q.Refusal.isEmpty()) << q.Refusal.toStdString();
  }
}

}  // namespace Journey_Gateway_test
