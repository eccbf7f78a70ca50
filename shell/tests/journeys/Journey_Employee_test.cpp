// An employee's year: two payers' forms and a child entered in the
// questionnaire from its first question, a 1 % organisation picked from the
// list, the summary comparing the settlement kinds, the PIT-37 printed to a
// PDF file and sent signed with a PKCS#12 key, the receipt kept on the
// closing page after the program starts again.

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/UFormul.h"
#include "document/forms/UPITFormuls.h"
#include "document/URozliczenie.h"
#include "platform/Currency.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDzieckoFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMenuFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uMenuForm.h"
#include "shell/uSettingsModule.h"
#include "shell/uZakonczenieTable.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "summary/uPrintForm.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "dictionaries/DictionaryRecords.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace Journey_Employee_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;

const QString kPlatnik = QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
const QString kPrzychod = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
const QString kKoszty = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota");
const QString kZaliczka = QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota");
const QString kPit37Imie = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst");
const QString kPit37Nazwisko =
    QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
const QString kPit37NumerID =
    QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst");
const QString kPit37DataUr = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data");
const QString kPit37Urzad = QStringLiteral("PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst");
const QString kPit37KRS = QStringLiteral("PIT37.PIT36PIT37.KRSOPP.Tekst");
const QString kPit37NazwaOPP = QStringLiteral("PIT37.PIT36PIT37.KRSOPP.NazwaOPP.Tekst");
const QString kKeyPassword = QStringLiteral("haslo-klucza");
// The child relief's topic, as the questionnaire's links name it.
const QString kUlgaNaDzieciGUID = QStringLiteral("9506dd7eee2f4d66841bdac797bbddcf");


class JourneyEmployeeTest : public TJourneyTest {
 protected:
  void SetUp() override {
    TJourneyTest::SetUp();
    zeznawik_menu::TMenuForm::ScreenOverride = [](QWidget*) { return QRect(0, 0, 1280, 1024); };
    // The organisation list answers its second organisation, the office
    // lists their first office.
    Pickers.Always([this](TTooltipRequest& r) {
      if (r.Kind == TTooltipKind::OPPList) {
        r.OPP = Chosen;
        return !Chosen.Empty;
      }
      r.Index = 0;
      r.OfficeLine = true;
      return true;
    });
    // Despite the check's warnings go on, save when asked, never stop a send.
    AnswerSendingQuestions();
  }
  void TearDown() override {
    zeznawik_menu::TMenuForm::FreeMenuForms();
    zeznawik_menu::TMenuForm::ScreenOverride = {};
    ResetPrintSeams();
    TJourneyTest::TearDown();
  }
  uZeznawik::TZeznawik* Controller() const {
    return dynamic_cast<uZeznawik::TZeznawik*>(Session().Core().Zeznawik());
  }
  TZeznawikMainFrame* Frame() const { return Window()->ZeznawikControls()->ZeznawikMainFrame(); }
  bool Settled() const { return Window()->LockInterfaceCount() == 0; }
  int Pit11Count() const {
    int n = 0;
    while (Controller()->ZeznawikIntf()->GetZestaw()->GetPIT11(kogo_podatnika, n, false)) ++n;
    return n;
  }
  // The taxpayer's menu: income in Poland, the employer's PIT-11.
  void AddPit11ByTheMenu() {
    auto* menu = qobject_cast<TZeznawikMenuContainerFrame*>(Frame()->ZeznawikTree()->Menu());
    ASSERT_NE(menu, nullptr);
    menu->ZeznawikMenuFrame1->btnPrzychodyWPolsce->click();
    ASSERT_FALSE(zeznawik_menu::TMenuForm::MenuForms().isEmpty());
    zeznawik_menu::TMenuForm* form = zeznawik_menu::TMenuForm::MenuForms().last();
    ASSERT_FALSE(form->MenuFrameList().isEmpty());
    const int before = Pit11Count();
    // The first by the topic's button, a further one by its corner's add.
    zeznawik_menu::TCustomMenuFrame* section = form->MenuFrameList()[0];
    if (before == 0) section->TopicButton(zeznawik_menu::przych_PIT11)->click();
    else section->AddButton(zeznawik_menu::przych_PIT11)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pit11Count() == before + 1; }, 3000));
    zeznawik_menu::TMenuForm::FreeMenuForms();
  }
  // The payer's form of the questionnaire typed in.
  void TypePit11(int index, const koltar::testing::TJourneyPayer& p) {
    TIntf<IDataTransferPIT11> f = Controller()->ZeznawikIntf()->GetZestaw()->GetPIT11(kogo_podatnika, index, false);
    ASSERT_TRUE(f);
    f->FindItemByAnalytic(kPlatnik)->SetAsString(QString::fromUtf8(p.Nazwa));
    f->FindItemByAnalytic(kPrzychod)->SetAsCurr(Currency::FromUnits(p.Przychod));
    f->FindItemByAnalytic(kKoszty)->SetAsCurr(Currency::FromUnits(p.Koszty));
    f->FindItemByAnalytic(kZaliczka)->SetAsCurr(Currency::FromUnits(p.Zaliczka));
    TIntf<IDataTransferItem> wiele =
        f->FindItemByAnalytic(QString::fromLatin1(koltar::testing::kJourneyEmployee.WieleStosunkowPracy));
    ASSERT_TRUE(wiele);
    wiele->SetAsBool(true);
    Controller()->SaveUndoRedo();
  }
  // The child relief's topic: one child for the whole year, accepted.
  void EnterChild() {
    uZeznawik::TZeznawik* z = Controller();
    ASSERT_TRUE(z->CreateFrameByGUID(kUlgaNaDzieciGUID));
    TUlgaNaDzieciZeznawikItem* item = nullptr;
    for (TZeznawikCollection* c : z->Odliczenia)
      if (auto* u = dynamic_cast<TUlgaNaDzieciZeznawikCollection*>(c); u && u->Count() > 0)
        item = dynamic_cast<TUlgaNaDzieciZeznawikItem*>(u->Item(0));
    ASSERT_NE(item, nullptr);
    auto* frame = dynamic_cast<TZeznawikUlgaNaDzieciFrame*>(item->ZeznawikFrame());
    ASSERT_NE(frame, nullptr);
    frame->SpeedButton(1)->OnClick();
    ASSERT_EQ(item->Dzieci()->Count(), 1);
    TUlgaNaDzieciDzieckoZeznawikItem* child = item->Dzieci()->Dziecko(0);
    child->Pesel->SetAsText(QStringLiteral("10251401237"));
    auto* childFrame = dynamic_cast<TZeznawikUlgaNaDzieciDzieckoFrame*>(child->ZeznawikFrame());
    ASSERT_NE(childFrame, nullptr);
    childFrame->Podatnik.OdliczenieCalyRok->click();
    SaveJourneyScreenshot(Window(), QStringLiteral("03_child_relief"));
    frame->Accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(item->UlgaNaDzieci()->GetDzieci()->GetItemCount(), 1);
  }
  // The return's identification and tax office, typed in the form view.
  void TypeIdentification(TRozliczenie* r) {
    TIntf<IDataTransferForm> form = r->PIT37Collection()->GetFormul(0)->DataTransferForm();
    form->FindItemByAnalytic(kPit37Imie)->SetAsString(QStringLiteral("Anna"));
    form->FindItemByAnalytic(kPit37Nazwisko)->SetAsString(QStringLiteral("Kowalska"));
    form->FindItemByAnalytic(kPit37NumerID)->SetAsString(QStringLiteral("44051401359"));
    form->FindItemByAnalytic(kPit37DataUr)->SetAsDate(double(QDate(1899, 12, 30).daysTo(QDate(1944, 5, 14))));
    form->FindItemByAnalytic(kPit37Urzad)->SetAsString(QString::fromUtf8(koltar::testing::kJourneyEmployee.Urzad));
    koltar::testing::SetJourneyAddress(r);
    r->SaveUndoRedoState();
    Window()->UpdateFormulTree();
  }
  QString Pit37Box(const QString& analytic) const {
    TIntf<IDataTransferForm> form = Window()->Rozliczenie()->PIT37Collection()->GetFormul(0)->DataTransferForm();
    TIntf<IDataTransferItem> item = form->FindItemByAnalytic(analytic);
    return item ? item->GetAsString() : QStringLiteral("<no box>");
  }
  TZakonczenieTableRow* Pit37Row() {
    Window()->SetShownTab(TMainForm::TShownTab::CoDalej);
    for (TZakonczenieTableRow* row : Window()->ZakonczenieTable()->Rows())
      if (row->Formul() && row->Formul()->FormulName().Symbol == u"P37_24") return row;
    return nullptr;
  }
  TPodsumowanieRowContainer* SummaryTable() const {
    auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(Window()->PodsumowanieFrame());
    return page ? page->RowContainer() : nullptr;
  }
  std::string Trace(const koltar::testing::TJourneyModalDriver& driver) const {
    QStringList asked;
    for (const TMessageBoxRequest& q : Boxes.Requests()) asked << q.Text;
    return (driver.Log + QStringList{QStringLiteral("-- asked:")} + asked).join(u'\n').toStdString();
  }
  TOPPResultRecord Chosen;
};

TEST_F(JourneyEmployeeTest, TwoPayersAndAChildFromTheFirstQuestionToTheReceiptAfterARestart) {
  ASSERT_NE(Window(), nullptr);
  SaveJourneyScreenshot(Window(), QStringLiteral("01_start"));

  // The start page's list of organisations: the second one picked, the
  // organisation of new settlements from now on.
  IOPPModule* opp = TooltipServices().OPPModule();
  ASSERT_TRUE(opp && opp->Count() > 1);
  Chosen.KRS = opp->GetItem(1)->KRS;
  Chosen.Nazwa = opp->GetItem(1)->Nazwa;
  Chosen.Empty = false;
  Window()->Label83Click();
  EXPECT_EQ(Window()->OPPLabel()->text(), Chosen.Nazwa + QStringLiteral(" >>"));

  // The questionnaire from its first question.
  Window()->NoweRozliczeniePodatnika();
  ASSERT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Zeznawik);
  ASSERT_NE(Controller(), nullptr);
  ASSERT_TRUE(Controller()->ZeznawikIntf());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(); }, 3000));
  SaveJourneyScreenshot(Window(), QStringLiteral("02_questionnaire"));

  // Two employers' forms, typed in.
  for (int i = 0; i < 2; ++i) {
    AddPit11ByTheMenu();
    TypePit11(i, koltar::testing::kJourneyEmployee.Platnicy[i]);
  }
  ASSERT_EQ(Pit11Count(), 2);
  EnterChild();

  // To the forms: the PIT-37 of both payers and the child's annex.
  Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = Window()->Rozliczenie();
  ASSERT_NE(r, nullptr);
  QStringList forms;
  for (TPITFormul* f : r->ALLPITFormulList()) forms << f->FormulName().Symbol;
  EXPECT_TRUE(forms.contains(QStringLiteral("P37_24"))) << forms.join(u',').toStdString();
  EXPECT_TRUE(forms.contains(QStringLiteral("PO_22A"))) << forms.join(u',').toStdString();
  EXPECT_EQ(forms.count(QStringLiteral("P11_23")), 2) << forms.join(u',').toStdString();
  // The organisation picked on the start page is the settlement's own.
  EXPECT_EQ(r->DataTransferSet()->GetOPP_DefaultKRS(), Chosen.KRS);
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  TypeIdentification(r);
  // Past the filing period the program proposes no organisation by itself
  // (the forms' clock is the real one): its number typed into the return's
  // box brings the organisation's name from the register.
  TIntf<IDataTransferForm> pit37 = r->PIT37Collection()->GetFormul(0)->DataTransferForm();
  pit37->FindItemByAnalytic(kPit37KRS)->SetAsString(Chosen.KRS);
  r->SaveUndoRedoState();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Pit37Box(kPit37NazwaOPP).startsWith(Chosen.Nazwa.section(u' ', 0, 0), Qt::CaseInsensitive); }, 3000))
      << Pit37Box(kPit37NazwaOPP).toStdString();
  // The boxes the form view's journey reaches by keyboard.
  koltar::testing::ExpectJourneyEmployeeBoxes(r);
  SaveJourneyScreenshot(Window(), QStringLiteral("04_forms"));

  // The summary compares the kinds this taxpayer may settle in.
  Window()->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  auto computedRows = [&] {
    int n = 0;
    if (SummaryTable())
      for (TPodsumowanieRow* row : SummaryTable()->Rows()) n += row->Computed() ? 1 : 0;
    return n;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return computedRows() >= 2 && !SummaryTable()->Computing() && Settled(); }, 30000));
  int computed = 0;
  QStringList kinds;
  for (TPodsumowanieRow* row : SummaryTable()->Rows()) {
    computed += row->Computed() ? 1 : 0;
    kinds << row->Caption();
  }
  EXPECT_TRUE(kinds.contains(QStringLiteral("Rozliczenie osoby samotnie wychowuj\u0105cej dziecko"))) << kinds.join(u',').toStdString();
  EXPECT_GE(computed, 2);
  EXPECT_FALSE(SummaryTable()->GetBestRows().isEmpty());
  SaveJourneyScreenshot(Window(), QStringLiteral("05_summary"));
  Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);

  // Printed to a PDF file through the print window.
  const QString pdf = QDir(Folder).filePath(QStringLiteral("PIT-37.pdf"));
  PrintSeams().Printer = [pdf] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(pdf);
    return p;
  };
  PrintSeams().Dialog = [](QPrinter&, QWidget*) { return true; };
  {
    koltar::testing::TJourneyModalDriver driver;
    Window()->PrintRozliczenie();
    EXPECT_TRUE(driver.Printed) << Trace(driver);
  }
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << pdf.toStdString();
  EXPECT_TRUE(printed.read(5) == "%PDF-");
  EXPECT_GT(printed.size(), 1000);
  printed.close();

  // Sent signed with the key of a PKCS#12 file; the receipt kept.
  ASSERT_FALSE(InstallSigningKey(QStringLiteral("Anna Kowalska"), kKeyPassword).isEmpty());
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 Anna Kowalska"));
  const QString saved = DialogAnswer + QStringLiteral(".Koltar2017");
  ScriptAcceptedSend(QStringLiteral("REF-PRACOWNIK"));
  {
    koltar::testing::TJourneyModalDriver driver;
    driver.WithSignature = true;
    driver.Passwords = {kKeyPassword};
    QAction* send = Window()->MenuAction(QStringLiteral("Wy\u015blij"));
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(send->isEnabled());
    send->trigger();
    EXPECT_TRUE(driver.SendReturned) << Trace(driver);
    EXPECT_TRUE(driver.Log.contains(QStringLiteral("password"))) << Trace(driver);
    EXPECT_EQ(DocumentsSent(), 1) << Trace(driver);
  }
  // The return went with the organisation and the child's relief.
  for (const koltar::testing::TGatewayRequest& q : Gateway.Requests())
    if (!q.Document.isEmpty()) {
      EXPECT_TRUE(q.Document.contains(Chosen.KRS.toUtf8()));
      EXPECT_TRUE(q.Document.contains("<tns:P_120>1112.04</tns:P_120>"));
      EXPECT_TRUE(q.Document.contains("<tns:P_37>60000.00</tns:P_37>"));
    }
  ASSERT_TRUE(QFile::exists(saved));
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-PRACOWNIK"));
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200"));
  SaveJourneyScreenshot(Window(), QStringLiteral("06_sent"));

  // Closed, the program started again and the file reopened: the receipt
  // still on the closing page.
  Restart(saved);
  ASSERT_NE(Window()->Rozliczenie(), nullptr);
  row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->LabelNrRef()->text(), QStringLiteral("REF-PRACOWNIK"));
  EXPECT_TRUE(row->LabelStatus()->text().startsWith(QStringLiteral("200"))) << row->LabelStatus()->text().toStdString();
  EXPECT_EQ(row->ButtonAction(), TZakonczenieButtonAction::Done);
  SaveJourneyScreenshot(Window(), QStringLiteral("07_reopened"));
}

// The start-up's other ends: the uninstall switch builds the core, makes
// no window and leaves the settings unwritten; a plain start shows the
// window with the program's services around it.
TEST_F(JourneyEmployeeTest, TheUninstallSwitchMakesNoWindowAndKeepsTheSettingsFromBeingWritten) {
  EXPECT_TRUE(Window()->isVisible());
  Stop();
  TProgramStartOptions options;
  options.Arguments = QStringList{QStringLiteral("/REMOVE=")};
  options.Core.LockFile = QDir(Folder).filePath(QStringLiteral("remove.lock"));
  TProgramSession session(std::move(options));
  EXPECT_EQ(session.Window(), nullptr);
  ASSERT_NE(session.Core().SettingsModule(), nullptr);
  EXPECT_TRUE(session.Core().SettingsModule()->NoSave());
}

}  // namespace Journey_Employee_test
