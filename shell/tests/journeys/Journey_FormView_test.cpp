// The employee's year typed in the form view: the payers' forms through the
// questionnaire, the return's own boxes in the pages of the forms by the
// keyboard alone (Tab, typing, the box-number field and the menu shortcuts).

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulMenu.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/tooltip/uFormulControlMenu.h"
#include "formview/uPopupMenuControl.h"
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipNote.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/tooltip/uTreeViewInternal.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uTooltipPopup.h"
#include "formview/uComponents.h"
#include "formview/uControlColor.h"
#include "formview/uFormulEdit.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/Currency.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uIconsModule.h"
#include "shell/uMainFormItems.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "summary/uPodsumowanieRaportForm.h"
#include "summary/uPrintForm.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "transfer/DataTransferInterfaces.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QTest>

#include <map>

namespace Journey_FormView_test {

using koltar::testing::ActiveBoxAnalytic;
using koltar::testing::SaveFormViewScreenshot;
using koltar::testing::TypeKeys;
using koltar::testing::ExpectJourneyEmployeeBoxes;
using koltar::testing::kJourneyEmployee;
using koltar::testing::TJourneyBox;
using koltar::testing::TJourneyEmployee;
using koltar::testing::TJourneyPayer;
using koltar::testing::TJourneyTest;

const QString kNumerID = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst");

const QString kUrzad = QStringLiteral("PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst");
const QString kNazwisko = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
const QString kImie = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst");
const QString kDataUr = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data");
const QString kKRS = QStringLiteral("PIT37.PIT36PIT37.KRSOPP.Tekst");
const QString kDzieckoPesel = QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_PESELDziecka.Tekst");
const QString kDzieckoImie = QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_ImieDziecka.Tekst");
const QString kDzieckoNazwisko = QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_NazwiskoDziecka.Tekst");
const QString kCalyRok = QStringLiteral(
    "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieCalyRok.Logiczny");
const QString kPlatnik = QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
const QString kPrzychod = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
const QString kKoszty = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota");
const QString kZaliczka = QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota");

class JourneyFormViewTest : public TJourneyTest {
 protected:
  bool TabUntil(const std::function<bool()>& done, int presses = 40) {
    return koltar::testing::TabUntil(Window(), done, presses);
  }
  bool JumpToBox(const QString& number) { return koltar::testing::JumpToBox(Window(), number); }
  void Shot(const QString& step) { EXPECT_FALSE(SaveFormViewScreenshot(Window(), step).isEmpty()) << step.toStdString(); }
  bool AddByFormsMenu(const QString& caption, TPITFormul* owner = nullptr) {
    return koltar::testing::AddByFormsMenu(Window(), caption, owner);
  }
};

TEST_F(JourneyFormViewTest, TheEmployeesOwnBoxesTypedByKeyboardGiveTheQuestionnairesReturn) {
  const TJourneyEmployee& e = kJourneyEmployee;
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i)
    Boxes.Then([](const TMessageBoxRequest& q) {
      if (q.Text.contains(QStringLiteral("Czy zapisa\u0107"))) return QStringLiteral("Zapisz");
      return q.Buttons.value(0);
    });
  IOPPModule* opp = TooltipServices().OPPModule();
  ASSERT_TRUE(opp && opp->Count() > 1);
  const QString krs = opp->GetItem(1)->KRS;

  // The payers' forms through the questionnaire, as the program takes them.
  w->NoweRozliczeniePodatnika();
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  auto* z = dynamic_cast<uZeznawik::TZeznawik*>(Session().Core().Zeznawik());
  ASSERT_NE(z, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(uZeznawik::ZeznawikDodajPIT11(z, kogo_podatnika, false));
    TIntf<IDataTransferPIT11> f = z->ZeznawikIntf()->GetZestaw()->GetPIT11(kogo_podatnika, k, false);
    ASSERT_TRUE(f);
    const TJourneyPayer& p = e.Platnicy[k];
    f->FindItemByAnalytic(kPlatnik)->SetAsString(QString::fromUtf8(p.Nazwa));
    f->FindItemByAnalytic(kPrzychod)->SetAsCurr(Currency::FromUnits(p.Przychod));
    f->FindItemByAnalytic(kKoszty)->SetAsCurr(Currency::FromUnits(p.Koszty));
    f->FindItemByAnalytic(kZaliczka)->SetAsCurr(Currency::FromUnits(p.Zaliczka));
    f->FindItemByAnalytic(QString::fromLatin1(e.WieleStosunkowPracy))->SetAsBool(true);
    z->SaveUndoRedo();
  }

  // The forms: the return the questionnaire made, or one added by the menu.
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  if (r->PIT37Collection()->Count() == 0) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  }
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  w->SelectFormulTab(pit37);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() && w->SelectedFormulTab()->FPITFormul == pit37; }, 5000));
  Shot(QStringLiteral("01_pit37"));
  // The keys go to the active window.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  // The identification by the keyboard: box 1 by its number, then Tab
  // from box to box (through the office's multi-line box).
  ASSERT_TRUE(JumpToBox(QStringLiteral("1")));
  ASSERT_EQ(ActiveBoxAnalytic(), kNumerID);
  TypeKeys(QString::fromUtf8(e.Pesel));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kUrzad; }, 3));
  TypeKeys(QString::fromUtf8(e.Urzad));
  // The surname by its number.
  ASSERT_TRUE(JumpToBox(QStringLiteral("11")));
  ASSERT_EQ(ActiveBoxAnalytic(), kNazwisko);
  TypeKeys(QString::fromUtf8(e.Nazwisko));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kImie; }, 3));
  TypeKeys(QString::fromUtf8(e.Imie));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kDataUr; }, 3));
  TypeKeys(e.Urodzona.toString(QStringLiteral("dd-MM-yyyy")));
  // The organisation's number in box 137.
  ASSERT_TRUE(JumpToBox(QStringLiteral("137")));
  ASSERT_EQ(ActiveBoxAnalytic(), kKRS);
  TypeKeys(krs);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Shot(QStringLiteral("02_identification"));

  // The child in a PIT/O added by the menu of the return's entry: number,
  // names and the whole year ticked by Space.
  ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT/O"), pit37));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() && w->SelectedFormulTab()->Text.startsWith(QStringLiteral("PIT/O")); }, 5000));
  ASSERT_TRUE(JumpToBox(QStringLiteral("E.1.1")));
  ASSERT_EQ(ActiveBoxAnalytic(), kDzieckoPesel);
  TypeKeys(QString::fromUtf8(e.DzieckoPesel));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kDzieckoImie; }, 2));
  TypeKeys(QString::fromUtf8(e.DzieckoImie));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kDzieckoNazwisko; }, 2));
  TypeKeys(QString::fromUtf8(e.DzieckoNazwisko));
  ASSERT_TRUE(TabUntil([] { return ActiveBoxAnalytic() == kCalyRok; }, 4));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Shot(QStringLiteral("03_child"));
  // Ctrl+Z takes the tick back, Ctrl+Shift+C brings it again.
  auto calyRok = [&] {
    for (TPITFormul* f : w->Rozliczenie()->ALLPITFormulList())
      if (TIntf<IDataTransferItem> item = f->DataTransferForm()->FindItemByAnalytic(kCalyRok)) return item->GetAsBool();
    return false;
  };
  ASSERT_TRUE(calyRok());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(calyRok());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_C,
                  Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(calyRok());

  // Saved by Ctrl+S under the name the save window answers.
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 klawiatura"));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(DialogAnswer + QStringLiteral(".Koltar2017")));

  // What was typed stands in the boxes, and the return's boxes are the
  // questionnaire journey's.
  TIntf<IDataTransferForm> form = pit37->DataTransferForm();
  EXPECT_EQ(form->FindItemByAnalytic(kNumerID)->GetAsString(), QString::fromUtf8(e.Pesel));
  EXPECT_EQ(form->FindItemByAnalytic(kUrzad)->GetAsString(), QString::fromUtf8(e.Urzad));
  EXPECT_EQ(form->FindItemByAnalytic(kNazwisko)->GetAsString(), QString::fromUtf8(e.Nazwisko));
  EXPECT_EQ(form->FindItemByAnalytic(kImie)->GetAsString(), QString::fromUtf8(e.Imie));
  EXPECT_EQ(form->FindItemByAnalytic(kDataUr)->GetAsDate(), double(QDate(1899, 12, 30).daysTo(e.Urodzona)));
  EXPECT_EQ(form->FindItemByAnalytic(kKRS)->GetAsString(), krs);
  ExpectJourneyEmployeeBoxes(r);
  Shot(QStringLiteral("04_saved"));

  // The program started again over the saved file: the same boxes.
  Restart(DialogAnswer + QStringLiteral(".Koltar2017"));
  ASSERT_NE(Window()->Rozliczenie(), nullptr);
  ExpectJourneyEmployeeBoxes(Window()->Rozliczenie());
}

// The payers' forms the forms menu adds are shown in the questionnaire: its
// tab comes up on the new form. A PIT-R added by a PIT-11's row of the
// questionnaire's tree is shown under it; each form goes again by "Usuń" of
// its row.
struct TPayersForm {
  const char* Caption;  // the forms menu's entry
  uZeznawik::TFormularzWejsciowyType Kind;
  const char* Symbol;  // the form the questionnaire shows
};
const TPayersForm kPayersForms[] = {
    {"PIT-11 (przychody z Polski)", uZeznawik::fwtPIT11, "P11_23"},
    {"PIT-8C", uZeznawik::fwtPIT8C, "P8C_8"},
    {"PIT-40A/11A", uZeznawik::fwtPIT40, "p40a_11a"},
    {"PIT-R", uZeznawik::fwtPITR, "PR_18"},
};

TEST_F(JourneyFormViewTest, ThePayersFormsTheMenuAddsAreShownInTheQuestionnaireAndGoByTheirRows) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  TZeznawikTree* zTree = w->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree();
  ASSERT_NE(zTree, nullptr);
  koltar::testing::TJourneyModalDriver driver;
  // The PIT-40A/11A's question answered "PIT-40A", the delete questions "Usuń".
  driver.Other = [](QWidget* modal) {
    for (const char* name : {"btn40A", "BtnAccept"})
      if (auto* b = modal->findChild<QPushButton*>(QLatin1String(name))) {
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
        return true;
      }
    return false;
  };
  // The tree's row of a form (under a PIT-11 row or at the top).
  const auto row = [&](uZeznawik::TFormularzWejsciowyType kind, bool underPit11) -> TZeznawikListViewItemInternal* {
    for (TZeznawikListViewItemInternal* r : zTree->Rows()) {
      auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(r->ParentItem());
      if (r->FormulItem() && r->FormularzWejsciowyType() == kind && (parent && parent->FormulItem()) == underPit11)
        return r;
    }
    return nullptr;
  };
  const auto settled = [&] { return w->LockInterfaceCount() == 0 && !zTree->UpdatePending(); };
  for (const TPayersForm& p : kPayersForms) {
    SCOPED_TRACE(p.Caption);
    w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
    ASSERT_TRUE(AddByFormsMenu(QString::fromLatin1(p.Caption)));
    EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
    EXPECT_TRUE(zTree->ShowsFormul(p.Kind, kogo_podatnika));
    ASSERT_NE(zTree->ActualPITFormul(), nullptr);
    EXPECT_EQ(zTree->ActualPITFormul()->FormulName().Symbol, QString::fromLatin1(p.Symbol));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled() && row(p.Kind, false); }, 3000));
    Shot(QStringLiteral("menu_") + QString::fromLatin1(p.Caption).section(u' ', 0, 0));
  }
  EXPECT_TRUE(driver.Log.filter(QStringLiteral("unexpected")).isEmpty()) << driver.Log.join(u'\n').toStdString();

  // The PIT-11's own PIT-R by the add button of its row.
  TZeznawikListViewItemInternal* pit11 = row(uZeznawik::fwtPIT11, false);
  ASSERT_TRUE(pit11 && pit11->WantsAdd());
  pit11->AddButton()->OnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled() && row(uZeznawik::fwtPITR, true); }, 3000));
  EXPECT_TRUE(zTree->ShowsFormul(uZeznawik::fwtPITR, kogo_podatnika));
  Shot(QStringLiteral("pit11_pitr"));

  // Each goes by "Usuń" of its row, the PIT-11's PIT-R first.
  std::vector<std::pair<uZeznawik::TFormularzWejsciowyType, bool>> rows = {{uZeznawik::fwtPITR, true}};
  for (const TPayersForm& p : kPayersForms) rows.emplace_back(p.Kind, false);
  for (const auto& [kind, underPit11] : rows) {
    SCOPED_TRACE(int(kind) * 2 + underPit11);
    TZeznawikListViewItemInternal* r = row(kind, underPit11);
    ASSERT_TRUE(r && r->WantsDelete());
    r->DeleteButton()->OnClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled() && !row(kind, underPit11); }, 3000));
  }
  // The settlement holds none of them.
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->PIT11Collection()->Count() + r->PITRCollection()->Count() + r->PIT8CACollection()->Count() +
                r->PIT40A11ACollection()->Count(),
            0);
}

// The forms tree's "Jaki formularz wybrać" opens the page of Pomoc's entry
// of the same name.
TEST_F(JourneyFormViewTest, TheFormsTreesLinkOpensTheHelpMenusPageOfWhichFormToChoose) {
  TMainForm* w = Window();
  w->NoweRozliczeniePodatnika();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  // The pages as the viewer would show them.
  QStringList pages;
  for (int i = 0; i < 2; ++i)
    Pickers.Then([&pages](TTooltipRequest& q) {
      QFile page(q.Text);
      pages << (page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString());
      return true;
    });
  QLabel* link = w->FormulTree()->LabelJakiFormularz();
  ASSERT_TRUE(link && link->isVisible());
  QTest::mouseClick(link, Qt::LeftButton);
  QAction* entry = w->MenuAction(QStringLiteral("Jaki formularz wybra\u0107?"));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  ASSERT_EQ(Pickers.Requests().size(), 2);
  const TTooltipRequest& shown = Pickers.Requests()[0];
  EXPECT_EQ(shown.Kind, TTooltipKind::WebBrowser);
  EXPECT_EQ(shown.Caption, QStringLiteral("Jaki formularz wybra\u0107?"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("<b>PIT-37</b>"))) << pages[0].left(300).toStdString();
  EXPECT_EQ(pages[0], pages[1]);
}

// Ctrl+Z in a box of the forms tab keeps what was typed as one step of the
// settlement's history and takes it back; Ctrl+Shift+Z and Ctrl+Shift+C
// bring it again. The same in a text box, an amount box and the office's
// multi-line box.
struct TUndoBox {
  const char* Number;
  const char* Analytic;
  const char* Typed;
};
const TUndoBox kUndoBoxes[] = {
    {"11", "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", "Nowak"},
    {"41", "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota", "123"},
    {"9", "PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst", "Urząd Skarbowy"},
};

TEST_F(JourneyFormViewTest, TheUndoKeysInABoxKeepWhatWasTypedAndStepTheSettlementsHistory) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  if (r->PIT37Collection()->Count() == 0) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  }
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, pit37));
  TIntf<IDataTransferForm> form = pit37->DataTransferForm();
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : nullptr, k, m);
  };
  for (const TUndoBox& b : kUndoBoxes) {
    SCOPED_TRACE(b.Number);
    const QString analytic = QString::fromLatin1(b.Analytic);
    TIntf<IDataTransferItem> item = form->FindItemByAnalytic(analytic);
    ASSERT_TRUE(item);
    const QString before = item->GetAsString();
    ASSERT_TRUE(JumpToBox(QString::fromLatin1(b.Number)));
    ASSERT_EQ(ActiveBoxAnalytic(), analytic);
    TypeKeys(QString::fromUtf8(b.Typed));
    // The box keeps the keyboard; its text is not the settlement's yet.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item->GetAsString(), before);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const QString typed = item->GetAsString();
    EXPECT_NE(typed, before);
    EXPECT_TRUE(typed.startsWith(QString::fromUtf8(b.Typed))) << typed.toStdString();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item->GetAsString(), before);
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(item->GetAsString(), typed);
  }
  Shot(QStringLiteral("undo_keys"));
}

// F1 in a box of the forms tab opens the box's first help source.
TEST_F(JourneyFormViewTest, FOneInABoxOpensItsFirstHelpSource) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  if (r->PIT37Collection()->Count() == 0) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  }
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, r->PIT37Collection()->GetFormul(0)));
  // A single-line box and the office's multi-line box.
  for (const char* number : {"11", "9"}) {
    SCOPED_TRACE(number);
    const qsizetype before = Pickers.Requests().size();
    ASSERT_TRUE(JumpToBox(QString::fromLatin1(number)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(Pickers.Requests().size(), before + 1);
    EXPECT_EQ(Pickers.Requests().back().Kind, TTooltipKind::WebBrowserFile);
    EXPECT_EQ(Pickers.Requests().back().Caption, QStringLiteral("Broszura informacyjna"));
  }
}

// The keys of a box's context menu pressed in the focused box: where the
// item is enabled the key opens the item's window, where it is disabled it
// does nothing and leaves the box's text alone. Escape closes the window
// and the box has the keyboard again.
using TWindowCheck = bool (*)(QWidget*);
template <class T>
bool IsWindow(QWidget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}
struct TBoxKey {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  const char* Offered;  // a box (by its number) whose item is enabled
  TWindowCheck Window;  // the window the item opens
  const char* Refused;  // a box whose item is disabled ("": every box offers it)
};
void PrintTo(const TBoxKey& k, std::ostream* os) { *os << k.Name; }

const TBoxKey kBoxKeys[] = {
    {"list", Qt::Key_F2, {}, "14", IsWindow<TFormulTooltipListForm>, "11"},
    {"sumator", Qt::Key_F3, {}, "41", IsWindow<TFormulTooltipSumatorForm>, "11"},
    {"note", Qt::Key_F4, {}, "11", IsWindow<TFormulTooltipNoteForm>, ""},
    {"note_of_a_check_box", Qt::Key_F4, {}, "6", IsWindow<TFormulTooltipNoteForm>, ""},
    {"calendar", Qt::Key_D, Qt::ControlModifier, "13", IsWindow<TFormulTooltipCalendarForm>, "11"},
    {"help", Qt::Key_F1, {}, "11", IsWindow<TFormulTooltipWebBrowserForm>, ""},
};

// Presses the key in the focused box `box`, the real windows shown (not the
// journey's scripted pickers); the window it opens is closed by Escape where
// its keyboard is. Answers whether a window opened; `right`: the one asked.
bool PressInBox(TMainForm* w, TFormulControl* box, Qt::Key key, Qt::KeyboardModifiers modifiers, TWindowCheck window,
                bool& right) {
  { TTooltipScript none; }
  bool opened = false;
  right = false;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || opened) return;
    opened = true;
    right = window(modal);
    QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
  });
  watch.start();
  QWidget* control = box->ControlInterface()->GetControl();
  QTest::keyClick(control, key, modifiers);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000));
  QTest::qWait(50);
  watch.stop();
  // Without a window manager a closed window keeps the activation.
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(GetActiveFormulControl(), box);
  EXPECT_EQ(QApplication::focusWidget(), control);
  return opened;
}

class JourneyFormViewBoxKeyTest : public JourneyFormViewTest, public ::testing::WithParamInterface<TBoxKey> {};

TEST_P(JourneyFormViewBoxKeyTest, TheMenusShortcutInAFocusedBoxOpensItsWindowWhereTheItemIsEnabled) {
  const TBoxKey& k = GetParam();
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  TRozliczenie* r = koltar::testing::NewJourneyPit37(w, QString::fromUtf8(kJourneyEmployee.Urzad), QStringLiteral("Kowalska"));
  ASSERT_NE(r, nullptr);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, pit37));
  for (const auto& [number, offered] : {std::pair{k.Offered, true}, std::pair{k.Refused, false}}) {
    if (!*number) continue;
    SCOPED_TRACE(number);
    ASSERT_TRUE(JumpToBox(QString::fromLatin1(number)));
    TFormulControl* box = GetActiveFormulControl();
    ASSERT_NE(box, nullptr);
    // The menu shows the key, enabled as the key behaves.
    QAction* item = nullptr;
    for (QAction* a : UpdatePopupMenuControl(box)->actions())
      if (a->shortcut() == QKeySequence(k.Modifiers | k.Key)) item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isEnabled(), offered);
    const QString text = box->ControlInterface()->GetText();
    bool right = false;
    EXPECT_EQ(PressInBox(w, box, k.Key, k.Modifiers, k.Window, right), offered);
    EXPECT_EQ(right, offered);
    EXPECT_EQ(box->ControlInterface()->GetText(), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, JourneyFormViewBoxKeyTest, ::testing::ValuesIn(kBoxKeys),
                         [](const ::testing::TestParamInfo<TBoxKey>& i) { return std::string(i.param.Name); });

// Ctrl+V and Shift+Insert in a box paste as its menu's "Wklej" does: the
// amount box turns a "." before the last two digits into the decimal comma
// and drops the other points, the text box takes the text as it is, the
// office's multi-line box wraps what it takes into its lines.
struct TPasteCase {
  const char* Name;
  const char* Clipboard;
  const char* Amount;  // what the amount box then holds
};
void PrintTo(const TPasteCase& c, std::ostream* os) { *os << c.Name; }

constexpr const char* kLongOffice =
    "Pierwszy Urząd Skarbowy w Mieście Stołecznym Warszawie, Dzielnica Śródmieście, ulica Długa i Krótka, "
    "przy Placu Bankowym, dla podatników o nazwiskach od A do Ż";
const TPasteCase kPasteCases[] = {
    {"point", "1234.56", "1234,56"},
    {"spaced_comma", "1 234,56", "1 234,56"},
    {"points_and_comma", "1.234,56", "1234,56"},
    {"points_and_point", "1.234.567.89", "1234567,89"},
    {"letters", "abc", "abc"},
    {"empty", "", ""},
    {"long", kLongOffice, kLongOffice},
};

enum class TPasteBy { Menu, CtrlV, ShiftInsert };

// Puts `clipboard` on the clipboard and pastes it over the whole text of
// the focused box `box`; answers the box's text then.
QString PasteOver(TFormulControl* box, const QString& clipboard, TPasteBy by) {
  QApplication::clipboard()->setText(clipboard);
  IControlInterface* control = box->ControlInterface();
  control->SelectAll();
  switch (by) {
    case TPasteBy::Menu: {
      TPopupMenuControl* menu = UpdatePopupMenuControl(box);
      QAction* item = nullptr;
      for (QAction* a : menu->actions())
        if (a->shortcut() == QKeySequence(Qt::ControlModifier | Qt::Key_V)) item = a;
      EXPECT_NE(item, nullptr);
      if (!item) return {};
      EXPECT_TRUE(item->isEnabled());
      item->trigger();
      // The menu runs its item's action right after the click.
      EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->EventTimer().isActive(); }, 5000));
      break;
    }
    case TPasteBy::CtrlV: QTest::keyClick(control->GetControl(), Qt::Key_V, Qt::ControlModifier); break;
    case TPasteBy::ShiftInsert: QTest::keyClick(control->GetControl(), Qt::Key_Insert, Qt::ShiftModifier); break;
  }
  return control->GetText();
}

class JourneyFormViewPasteTest : public JourneyFormViewTest, public ::testing::WithParamInterface<TPasteCase> {};

TEST_P(JourneyFormViewPasteTest, PasteByKeyGivesTheBoxTheTextTheMenusPasteGives) {
  const TPasteCase& c = GetParam();
  const QString clipboard = QString::fromUtf8(c.Clipboard);
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  TRozliczenie* r = koltar::testing::NewJourneyPit37(w, QString::fromUtf8(kJourneyEmployee.Urzad), QStringLiteral("Kowalska"));
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, r->PIT37Collection()->GetFormul(0)));
  // The amount box, the surname's text box, the office's multi-line box.
  for (const auto& [number, expected] : {std::pair{"41", QString::fromUtf8(c.Amount)}, std::pair{"11", clipboard},
                                         std::pair{"9", QString()}}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(JumpToBox(QString::fromLatin1(number)));
    QTest::qWait(50);  // the box is entered
    TFormulControl* box = GetActiveFormulControl();
    ASSERT_NE(box, nullptr);
    const QString byMenu = PasteOver(box, clipboard, TPasteBy::Menu);
    EXPECT_EQ(PasteOver(box, clipboard, TPasteBy::CtrlV), byMenu);
    EXPECT_EQ(PasteOver(box, clipboard, TPasteBy::ShiftInsert), byMenu);
    EXPECT_EQ(GetActiveFormulControl(), box);
    if (box->ControlInterface()->GetControlType() != TControlType::ctFormulMemo) {
      EXPECT_EQ(byMenu, expected);
      continue;
    }
    // The multi-line box holds the pasted words (nothing pasted: its text
    // stays), broken into lines after a space where wider than the box.
    if (clipboard.isEmpty()) continue;
    EXPECT_EQ(QString(byMenu).remove(QStringLiteral("\r\n")), clipboard);
    EXPECT_EQ(byMenu.contains(QStringLiteral(" \r\n")), clipboard.size() > 100) << byMenu.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Clipboards, JourneyFormViewPasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const ::testing::TestParamInfo<TPasteCase>& i) { return std::string(i.param.Name); });

// The payer's form shown in the questionnaire has the same boxes: the
// sumator of an amount by F3, nothing by F3 in the payer's name, the
// name's note by F4.
TEST_F(JourneyFormViewTest, TheMenusShortcutsWorkInThePayersFormOfTheQuestionnaire) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-11 (przychody z Polski)")));
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  const struct {
    const QString& Analytic;
    Qt::Key Key;
    TWindowCheck Window;
    bool Offered;
  } keys[] = {
      {kPrzychod, Qt::Key_F3, IsWindow<TFormulTooltipSumatorForm>, true},
      {kPlatnik, Qt::Key_F3, IsWindow<TFormulTooltipSumatorForm>, false},
      {kPlatnik, Qt::Key_F4, IsWindow<TFormulTooltipNoteForm>, true},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.Analytic.toStdString() + " " + std::to_string(k.Key));
    TFormulControl* box = FindFormulControlByAnalytic(k.Analytic);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->PITFormul() && box->PITFormul()->FormulName().Symbol == u"P11_23");
    QWidget* control = box->ControlInterface()->GetControl();
    ASSERT_TRUE(control->isVisible());
    // A multi-line box takes the click in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* clicked = area ? area->viewport() : control;
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == box; }, 2000));
    bool right = false;
    EXPECT_EQ(PressInBox(w, box, k.Key, {}, k.Window, right), k.Offered);
    EXPECT_EQ(right, k.Offered);
  }
  Shot(QStringLiteral("payers_form_keys"));
}

// Print and send are offered exactly while a form's tab is selected: a form
// added in the forms tab brings them, its removal takes them away.
TEST_F(JourneyFormViewTest, PrintAndSendFollowTheFormTabs) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  const auto offered = [&] {
    QAction* print = w->MenuAction(QStringLiteral("Drukuj"));
    QAction* send = w->MenuAction(QStringLiteral("Wy\u015blij"));
    EXPECT_TRUE(print && send);
    return print && send && print->isEnabled() && send->isEnabled();
  };
  ASSERT_EQ(r->PIT37Collection()->Count(), 0);
  EXPECT_FALSE(offered());
  QTest::qWait(300);
  EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(w, QStringLiteral("forms_tab_empty")).isEmpty());
  ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() != nullptr; }, 3000));
  EXPECT_TRUE(offered());
  // Taken away by its entry's delete button.
  TFormulTree* tree = w->FormulTree();
  TFormulTreeViewItem* item = tree->ItemOf(r->PIT37Collection()->GetFormul(0));
  ASSERT_NE(item, nullptr);
  // The tree takes no clicks while its list's timers run.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tree->TreeView()->IsTimersEnabled(); }, 3000));
  tree->DeleteClick(item);
  tree->RunPendingDelete();
  ASSERT_TRUE(QTest::qWaitFor([&] { return r->PIT37Collection()->Count() == 0 && !w->SelectedFormulTab(); }, 3000));
  EXPECT_FALSE(offered());
}

// Closing the main window ends the program, after its question, also while
// the summary's report is open over it: no window stays.
TEST_F(JourneyFormViewTest, ClosingTheMainWindowOverTheSummarysReportEndsTheProgram) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i)
    Boxes.Then([](const TMessageBoxRequest& q) {
      if (q.Text.contains(QStringLiteral("Czy zapisa\u0107"))) return QStringLiteral("Nie zapisuj");
      return q.Buttons.value(0);
    });
  w->NoweRozliczeniePodatnika();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_NE(w->Rozliczenie(), nullptr);
  if (w->Rozliczenie()->PIT37Collection()->Count() == 0) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  }
  w->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  TPodsumowanieRow* row = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(w->PodsumowanieFrame());
    if (page && page->RowContainer())
      for (TPodsumowanieRow* r : page->RowContainer()->Rows())
        if (r->Computed() && !r->RaportXML().isEmpty()) row = r;
    return row != nullptr;
  }, 30000));
  // The report's window open, the main window closed as the window
  // system closes it; a report still open after 3 s is closed here.
  koltar::testing::TJourneyModalDriver driver;
  bool closed = false, forced = false;
  driver.Other = [&](QWidget* modal) {
    if (!dynamic_cast<TPodsumowanieRaportForm*>(modal)) return false;
    if (!closed) {
      closed = true;
      EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(modal, QStringLiteral("report_open")).isEmpty());
      QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
      QPointer<QWidget> report(modal);
      QTimer::singleShot(3000, modal, [report, &forced] {
        forced = true;
        if (report) report->close();
      });
    }
    return true;
  };
  row->DetailsButton()->click();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(forced) << "the report outlived the main window";
  EXPECT_FALSE(w->isVisible());
  QStringList open;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) open << QString::fromLatin1(top->metaObject()->className()) + u' ' + top->windowTitle();
  EXPECT_TRUE(open.isEmpty()) << open.join(u',').toStdString();
  QStringList asked;
  for (const TMessageBoxRequest& q : Boxes.Requests()) asked << q.Text;
  EXPECT_TRUE(asked.contains(QStringLiteral("Czy zapisa\u0107 aktualne rozliczenie?"))) << asked.join(u'|').toStdString();
}

// The empty forms tab of a new settlement points at the tabs with arrows;
// their texts show every wrapped line whole.
TEST_F(JourneyFormViewTest, TheHintArrowsTextsShowEveryLineWhole) {
  TMainForm* w = Window();
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  for (const char* name : {"ArrowText1", "ArrowText2"}) {
    SCOPED_TRACE(name);
    auto* text = w->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->isVisible(); }, 3000));
    const QList<QLabel*> lines = text->findChildren<QLabel*>();
    ASSERT_FALSE(lines.isEmpty());
    for (QLabel* l : lines) {
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
      EXPECT_TRUE(text->rect().contains(l->geometry())) << l->text().toStdString();
    }
  }
  Shot(QStringLiteral("hint_arrows"));
}

// The hints the user reads: the field toolbar's buttons, the settlement
// kinds' pop-up under the arrow of "Nowe rozliczenie" with its heading and
// info button, and the organisation's info button of the start page.
TEST_F(JourneyFormViewTest, TheToolbarTheKindsPopupAndTheStartPageCarryTheirHints) {
  TMainForm* w = Window();
  const std::pair<const char*, QString> toolbar[] = {
      {"rSumatorButton", QStringLiteral("Otw\u00f3rz sumator")},
      {"rNoteButton", QStringLiteral("Otw\u00f3rz notatk\u0119")},
      {"rLockButton", QStringLiteral("Odblokuj/zablokuj obliczenia w polu")},
  };
  for (const auto& [name, hint] : toolbar) {
    auto* b = w->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip(), hint) << name;
  }
  // A hint shown by a click on its button and left open.
  const auto clickedHint = [](TSpeedButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    (void)QTest::qWaitFor([b] { return b->HintPopup() && b->HintPopup()->isVisible(); }, 2000);
    return b->HintPopup() && b->HintPopup()->isVisible() && b->HintLabel() ? b->HintLabel()->text() : QString();
  };
  auto* opp = w->findChild<TSpeedButton*>(QStringLiteral("HelpButtonOPP"));
  ASSERT_TRUE(opp && opp->isVisible());
  EXPECT_TRUE(clickedHint(opp).startsWith(QStringLiteral("Organizacj\u0119 Po\u017cytku Publicznego mo\u017cna zmieni\u0107")));
  EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(w, QStringLiteral("start_page")).isEmpty());
  opp->CloseHint();

  auto* arrow = w->findChild<QPushButton*>(QStringLiteral("CornerButton2"));
  ASSERT_TRUE(arrow && arrow->isVisible());
  arrow->click();
  auto* popup = w->findChild<QFrame*>(QStringLiteral("NewRozliczenieCornerButtonPopup"));
  ASSERT_TRUE(popup && popup->isVisible());
  auto* heading = popup->findChild<QLabel*>();
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), QStringLiteral("Rodzaj rozliczenia"));
  EXPECT_TRUE(heading->font().bold());
  auto* info = popup->findChild<TSpeedButton*>(QStringLiteral("SpeedButton22"));
  ASSERT_TRUE(info && info->isVisible());
  const QString hint = clickedHint(info);
  EXPECT_TRUE(hint.startsWith(QStringLiteral("Zmian\u0119 sposobu rozliczenia mo\u017cna wykona\u0107 w dowolnym momencie")))
      << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("Ma\u0142\u017conkom zalecamy wykorzystanie mo\u017cliwo\u015bci rozliczenia razem lub osobno.")));
  EXPECT_EQ(info->HintTextAlgin(), Qt::AlignLeft);
  EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(popup, QStringLiteral("kinds_popup")).isEmpty());
  EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(info->HintPopup(), QStringLiteral("kinds_hint")).isEmpty());
  info->CloseHint();
  // Its entries start a settlement of their kind.
  QPushButton* alone = nullptr;
  for (QPushButton* b : popup->findChildren<QPushButton*>())
    if (b->text() == u"podatnika") alone = b;
  ASSERT_NE(alone, nullptr);
  alone->click();
  ASSERT_NE(w->Rozliczenie(), nullptr);
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
}

// What a new user does with two employers at once: the PIT-37 and both
// payers' forms added from the forms menu, each PIT-11 typed in its own
// form view, the return's identification typed in its boxes and, in box
// 38's sub-boxes, "Z wielu stosunków pracy" ticked, which caps the costs
// at the several employments' 2 002,05 zł; printed to a PDF file, sent to
// the gateway signed, saved and opened again after a restart. Pictures of
// every step, of the window at two screen sizes and of the icons.
const QString kZWieluSP = QStringLiteral(
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
    "PIT36PIT37_ppKosztySPIloscSP.ZWieluSP.Logiczny");
// The return's boxes for 60 000 zł of wages with 5 000 zł of advances and
// no relief: the costs capped, the base rounded, 18 % less 556,02 zł.
const TJourneyBox kTwoEmployments[] = {
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 60000, 0},
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota", 2002, 500},
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodSP.Kwota", 57997, 9500},
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota", 5000, 0},
    {"PIT37.PIT36PIT37.PIT36PIT37_PodstawaObliczeniaPodatku.Kwota", 57998, 0},
    {"PIT37.PIT36PIT37.PIT36PIT37_Podatek.Kwota", 9883, 6200},
    {"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", 9884, 0},
    {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", 4884, 0},
};

void ExpectTwoEmployments(TRozliczenie* r) {
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  TIntf<IDataTransferForm> form = r->PIT37Collection()->GetFormul(0)->DataTransferForm();
  for (const TJourneyBox& b : kTwoEmployments) {
    TIntf<IDataTransferItem> item = form->FindItemByAnalytic(QString::fromLatin1(b.Analytic));
    ASSERT_TRUE(item) << b.Analytic;
    EXPECT_EQ(item->GetAsCurr(), Currency::FromUnits(b.Zloty) + Currency::FromRaw(b.Fraction)) << b.Analytic;
  }
}

TEST_F(JourneyFormViewTest, TwoEmploymentsAtOnceFilledInTheFormViewArePrintedSentAndOpenedAgain) {
  const TJourneyEmployee& e = kJourneyEmployee;
  TMainForm* w = Window();
  AnswerSendingQuestions();
  Shot(QStringLiteral("10_start"));

  // A new settlement of one person by the arrow of "Nowe rozliczenie".
  auto* arrow = w->findChild<QPushButton*>(QStringLiteral("CornerButton2"));
  ASSERT_NE(arrow, nullptr);
  arrow->click();
  QPushButton* alone = nullptr;
  for (QPushButton* b : w->findChild<QFrame*>(QStringLiteral("NewRozliczenieCornerButtonPopup"))->findChildren<QPushButton*>())
    if (b->text() == u"podatnika") alone = b;
  ASSERT_NE(alone, nullptr);
  alone->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  // Without a window manager the closed pop-up keeps the activation.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 3000));
  TZeznawikMainFrame* frame = w->ZeznawikControls()->ZeznawikMainFrame();
  ASSERT_NE(frame, nullptr);

  // The return, then each employer's form from the forms menu, typed in
  // the form view the questionnaire shows it in and accepted.
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_NE(w->Rozliczenie(), nullptr);
  if (w->Rozliczenie()->PIT37Collection()->Count() == 0) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  }
  for (const TJourneyPayer& p : e.Platnicy) {
    SCOPED_TRACE(p.Nazwa);
    w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-11 (przychody z Polski)")));
    ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
    ASSERT_TRUE(frame->ZeznawikTree()->ShowsFormul(uZeznawik::fwtPIT11, kogo_podatnika));
    const std::pair<QString, QString> boxes[] = {{kPlatnik, QString::fromUtf8(p.Nazwa)},
                                                 {kPrzychod, QString::number(p.Przychod)},
                                                 {kKoszty, QString::number(p.Koszty)},
                                                 {kZaliczka, QString::number(p.Zaliczka)}};
    for (const auto& [analytic, text] : boxes) {
      TFormulControl* box = FindFormulControlByAnalytic(analytic);
      ASSERT_NE(box, nullptr) << analytic.toStdString();
      box->SetFocus();
      ASSERT_EQ(ActiveBoxAnalytic(), analytic);
      TypeKeys(text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::qWait(1000);  // the page's image at the view's scale
    Shot(QStringLiteral("11_pit11_") + QString::number(p.Przychod));
    ASSERT_TRUE(frame->FormAcceptButton() && frame->FormAcceptButton()->isVisible());
    frame->FormAcceptButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  }

  // The return's own boxes by the keyboard.
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->PIT11Collection()->Count(), 2);
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, pit37));
  const std::pair<const char*, QString> typed[] = {{"1", QString::fromUtf8(e.Pesel)},
                                                   {"11", QString::fromUtf8(e.Nazwisko)},
                                                   {"12", QString::fromUtf8(e.Imie)},
                                                   {"13", e.Urodzona.toString(QStringLiteral("dd-MM-yyyy"))}};
  for (const auto& [number, text] : typed) ASSERT_TRUE(koltar::testing::TypeInBox(w, QString::fromLatin1(number), text)) << number;
  ASSERT_TRUE(JumpToBox(QStringLiteral("9")));
  ASSERT_EQ(ActiveBoxAnalytic(), kUrzad);
  TypeKeys(QString::fromUtf8(e.Urzad));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Box 38's choice of several employments, ticked by Space in its sub-boxes.
  TFormulControl* several = FindFormulControlByAnalytic(kZWieluSP);
  ASSERT_NE(several, nullptr);
  several->SetFocus();
  ASSERT_EQ(ActiveBoxAnalytic(), kZWieluSP);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  Shot(QStringLiteral("12_box38_choice"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(pit37->DataTransferForm()->FindItemByAnalytic(kZWieluSP)->GetAsBool());
  ExpectTwoEmployments(r);
  Shot(QStringLiteral("13_pit37"));
  // The window at a laptop's and at a large screen's size: the page's
  // boxes follow its width, and box 38's open sub-box panel stays at its
  // box, at the box's scale.
  TFormulControl* costs = several->GetParentFormulControl();
  ASSERT_TRUE(costs && costs->SubFieldPanel() && costs->SubFieldPanel()->isVisible());
  QWidget* costsBox = costs->ControlInterface()->GetControl();
  const TSubFieldPanel* panel = costs->SubFieldPanel();
  const auto panelAtBox = [&] {
    const QRect b = costsBox->geometry(), p = panel->geometry();
    const bool below = p.top() > b.bottom() && p.top() - b.bottom() < 2 * b.height();
    const bool above = p.bottom() < b.top() && b.top() - p.bottom() < 2 * b.height();
    return (below || above) && p.left() < b.right() && p.right() > b.left();
  };
  EXPECT_TRUE(panelAtBox());
  const double ratio = double(panel->width()) / costsBox->width();
  const QSize shown = w->size();
  for (const QSize& size : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    const int before = costsBox->width();
    w->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return costsBox->width() != before; }, 5000));
    EXPECT_TRUE(panelAtBox());
    EXPECT_NEAR(double(panel->width()) / costsBox->width(), ratio, ratio / 20);
    Shot(QStringLiteral("14_window_%1x%2").arg(size.width()).arg(size.height()));
  }
  w->resize(shown);
  // The icons module's pictures, each with its name.
  {
    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    TIconsModule* icons = Session().Core().IconsModule();
    ASSERT_NE(icons, nullptr);
    for (int i = 0; i < TIconsModule::kCount; ++i) {
      auto* picture = new QLabel(&sheet);
      picture->setPixmap(QPixmap::fromImage(icons->Image(i)));
      auto* name = new QLabel(TIconsModule::ResourceName(i).chopped(4), &sheet);
      grid->addWidget(picture, i / 6, (i % 6) * 2);
      grid->addWidget(name, i / 6, (i % 6) * 2 + 1);
    }
    sheet.adjustSize();
    EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(&sheet, QStringLiteral("15_icons")).isEmpty());
  }

  // Printed to a PDF file through the print window.
  const QString pdf = QDir(Folder).filePath(QStringLiteral("PIT-37 dwie prace.pdf"));
  PrintSeams().Printer = [pdf] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(pdf);
    return p;
  };
  PrintSeams().Dialog = [](QPrinter&, QWidget*) { return true; };
  {
    koltar::testing::TJourneyModalDriver driver;
    w->PrintRozliczenie();
    EXPECT_TRUE(driver.Printed) << driver.Log.join(u'\n').toStdString();
  }
  ResetPrintSeams();
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << pdf.toStdString();
  EXPECT_EQ(printed.read(5), QByteArray("%PDF-"));
  EXPECT_GT(printed.size(), 1000);
  printed.close();

  // Sent signed (with the address the document's subject requires); the
  // file saved on the way.
  koltar::testing::SetJourneyAddress(r);
  const QString password = QStringLiteral("dwie-prace");
  ASSERT_FALSE(InstallSigningKey(QStringLiteral("Anna Kowalska"), password).isEmpty());
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 dwie prace"));
  const QString saved = DialogAnswer + QStringLiteral(".Koltar2017");
  ScriptAcceptedSend(QStringLiteral("REF-DWIE-PRACE"));
  {
    koltar::testing::TJourneyModalDriver driver;
    driver.WithSignature = true;
    driver.Passwords = {password};
    QAction* send = w->MenuAction(QStringLiteral("Wy\u015blij"));
    ASSERT_TRUE(send && send->isEnabled());
    send->trigger();
    EXPECT_TRUE(driver.SendReturned) << driver.Log.join(u'\n').toStdString();
    EXPECT_EQ(DocumentsSent(), 1) << driver.Log.join(u'\n').toStdString();
  }
  int documents = 0;
  for (const koltar::testing::TGatewayRequest& q : Gateway.Requests())
    if (!q.Document.isEmpty()) {
      ++documents;
      EXPECT_TRUE(q.Document.contains("<tns:P_37>60000.00</tns:P_37>"));
      EXPECT_TRUE(q.Document.contains("<tns:P_38>2002.05</tns:P_38>"));
    }
  EXPECT_EQ(documents, 1);
  ASSERT_TRUE(QFile::exists(saved));
  w->SetShownTab(TMainForm::TShownTab::CoDalej);
  Shot(QStringLiteral("16_sent"));

  // The program started again over the file: the same boxes and the choice.
  Restart(saved);
  ASSERT_NE(Window()->Rozliczenie(), nullptr);
  ExpectTwoEmployments(Window()->Rozliczenie());
  EXPECT_TRUE(Window()->Rozliczenie()->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kZWieluSP)->GetAsBool());
  EXPECT_EQ(Window()->Rozliczenie()->PIT11Collection()->Count(), 2);
  Window()->SetShownTab(TMainForm::TShownTab::CoDalej);
  Shot(QStringLiteral("17_reopened"));
}

// A taxpayer living abroad: the country of the address picked in the forms
// tab from the list its box opens by F2 (the program's country table, the
// Ministry's names), the rest of the address typed, the Polish boxes
// emptied by the keys. The document the gateway receives passed the sending
// window's validation and holds the country's code in etd:AdresZagr.
struct TAbroad {
  const char* Name;
  const char* Search;  // typed into the list's search box
  const char* Line;    // the list's line picked
  const char* Code;
};
void PrintTo(const TAbroad& a, std::ostream* os) { *os << a.Name; }

class JourneyFormViewAbroadTest : public JourneyFormViewTest, public ::testing::WithParamInterface<TAbroad> {};

TEST_P(JourneyFormViewAbroadTest, TheCountryPickedFromTheListGivesItsCodeInTheSentDocument) {
  const TAbroad& c = GetParam();
  TMainForm* w = Window();
  AnswerSendingQuestions();
  TRozliczenie* r = koltar::testing::NewJourneyPit37(w, QString::fromUtf8(kJourneyEmployee.Urzad), QStringLiteral("Kowalska"));
  ASSERT_NE(r, nullptr);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  ASSERT_TRUE(koltar::testing::ShowFormTab(w, pit37));
  ASSERT_TRUE(koltar::testing::TypeInBox(w, QStringLiteral("37"), QStringLiteral("48000")));

  // The list window itself, not the journey's scripted pickers.
  { TTooltipScript none; }
  QStringList seen;
  bool searched = false, picked = false;
  QTimer step;
  step.setInterval(20);
  QObject::connect(&step, &QTimer::timeout, [&] {
    auto* list = dynamic_cast<TFormulTooltipListForm*>(QApplication::activeModalWidget());
    if (!list || !list->isVisible() || list->Waiting() || picked) return;
    // The box's country ("POLSKA") stands in the search box, selected: the
    // letters typed replace it.
    if (!searched) {
      searched = true;
      QTest::keyClicks(list->ListSearchEdit(), QString::fromLatin1(c.Search));
      return;
    }
    if (list->ListSearchTimer()->isActive()) return;
    TTreeView* tree = list->ListTreeView();
    seen.clear();
    QTreeWidgetItem* line = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if (!(*it)->isHidden()) {
        seen << (*it)->text(0);
        if ((*it)->text(0) == QString::fromUtf8(c.Line)) line = *it;
      }
    if (!line) return;
    // Only the countries holding the letters typed are left.
    EXPECT_LT(seen.size(), 10) << seen.join(u'|').toStdString();
    picked = true;
    tree->scrollToItem(line);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(line).center());
    EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(list, QStringLiteral("abroad_list_%1").arg(QLatin1String(c.Name))).isEmpty());
    QTest::mouseClick(list->AcceptButton(), Qt::LeftButton);
  });
  step.start();
  // The box by its number; its list button beside it clicked.
  const QString kraj = QStringLiteral("PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Kraj.Tekst");
  ASSERT_TRUE(JumpToBox(QStringLiteral("14")));
  ASSERT_EQ(ActiveBoxAnalytic(), kraj);
  TFormulControl* box = FindFormulControlByAnalytic(kraj);
  ASSERT_NE(box, nullptr);
  QWidget* button = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    TRectangle* list = box->TooltipPopup() ? box->TooltipPopup()->ListButton() : nullptr;
    button = list ? list->Button() : nullptr;
    return button && button->isVisible();
  }, 5000));
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return picked && !QApplication::activeModalWidget(); }, 15000))
      << seen.join(u'|').toStdString();
  step.stop();
  // Without a window manager the closed list keeps the activation.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const QString name = QString::fromUtf8(c.Line).section(QStringLiteral(" - "), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pit37->DataTransferForm()->FindItemByAnalytic(kraj)->GetAsString() == name; }, 3000))
      << pit37->DataTransferForm()->FindItemByAnalytic(kraj)->GetAsString().toStdString();

  // The Polish boxes emptied, the address abroad typed.
  for (const char* box : {"15", "16", "17", "20", "23"}) {
    ASSERT_TRUE(JumpToBox(QString::fromLatin1(box))) << box;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::pair<const char*, const char*> typed[] = {{"18", "MAIN STREET"}, {"19", "12"}, {"21", "BRNO"}, {"22", "60200"}};
  for (const auto& [box, text] : typed) ASSERT_TRUE(koltar::testing::TypeInBox(w, QString::fromLatin1(box), QString::fromLatin1(text))) << box;
  Shot(QStringLiteral("abroad_%1").arg(QLatin1String(c.Name)));

  DialogAnswer = QDir(Folder).filePath(QStringLiteral("zagranica ") + QLatin1String(c.Name));
  ScriptAcceptedSend(QStringLiteral("REF-ZAGRANICA-") + QString::fromLatin1(c.Code));
  {
    koltar::testing::TJourneyModalDriver driver;
    QAction* send = w->MenuAction(QStringLiteral("Wy\u015blij"));
    ASSERT_TRUE(send && send->isEnabled());
    send->trigger();
    QStringList asked;
    for (const TMessageBoxRequest& q : Boxes.Requests()) asked << q.Text;
    EXPECT_TRUE(driver.SendReturned) << driver.Log.join(u'\n').toStdString() << asked.join(u'\n').toStdString();
    ASSERT_EQ(DocumentsSent(), 1) << driver.Log.join(u'\n').toStdString();
  }
  QByteArray document;
  for (const koltar::testing::TGatewayRequest& q : Gateway.Requests())
    if (!q.Document.isEmpty()) document = q.Document;
  EXPECT_TRUE(document.contains(QByteArray("<etd:AdresZagr><etd:KodKraju>").append(c.Code).append("</etd:KodKraju>")))
      << document.toStdString();
  EXPECT_TRUE(document.contains("<etd:Miejscowosc>BRNO</etd:Miejscowosc>")) << document.toStdString();
  EXPECT_FALSE(document.contains("AdresPol")) << document.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Countries, JourneyFormViewAbroadTest,
    ::testing::Values(TAbroad{"czech_republic", "czes", "CZ - REPUBLIKA CZESKA", "CZ"},
                      TAbroad{"united_states", "ameryki", "US - STANY ZJEDNOCZONE AMERYKI", "US"}),
    [](const ::testing::TestParamInfo<TAbroad>& i) { return std::string(i.param.Name); });

// Boxes worked by the mouse where the user meets them: the return's own in
// its tab of the forms, a payer's form in the questionnaire's pane (where
// the forms menu shows it), each in a laptop's window and a large screen's.
// Each box is clicked where it is seen: the widget the window has under the
// pointer, which for a multi-line box is the inside of its text area.
struct TBoxesPlace {
  const char* Name;
  bool InQuestionnaire;
  QSize Window;
  const char* Memo;  // a multi-line box
  const char* Typed;  // what is typed into it
  const char* Sum;   // an amount box whose panel holds the amounts it sums
};
const char* const kPit37Urzad = "PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst";
const char* const kPit37Koszty = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota";
const char* const kPit11Platnik = "PIT11.NazwaOpisPlatnika.Tekst";
const char* const kPit11Koszty = "PIT11.PIT11_SP.PIT11_KosztySP.Kwota";

class JourneyBoxesByMouseTest : public JourneyFormViewTest, public ::testing::WithParamInterface<TBoxesPlace> {
 protected:
  TWidokStronFormularzy* View() const {
    if (GetParam().InQuestionnaire)
      return Window()->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree()->ActualWidokStronFormularzy();
    TPITTabItem* tab = Window()->SelectedFormulTab();
    return tab ? tab->FWidokStronFormularzy : nullptr;
  }
  // The box's control in the shown pages (on a shown sub-box panel too),
  // brought in sight.
  TFormulControl* Box(const QString& analytic) const {
    TFormulControl* box = koltar::testing::FindBoxControl(View(), analytic);
    if (!box) return nullptr;
    QWidget* control = box->ControlInterface()->GetControl();
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(control, 20, 20);
    QCoreApplication::processEvents();
    return box;
  }
  // A left click at the middle of the box as the window delivers it: to
  // the widget under that point, once the box is seen there.
  void Click(TFormulControl* box) const {
    QWidget* control = box->ControlInterface()->GetControl();
    QPoint at;
    QWidget* under = nullptr;
    const bool seen = QTest::qWaitFor([&] {
      at = control->mapTo(Window(), control->rect().center());
      under = Window()->childAt(at);
      return under == control || (under && control->isAncestorOf(under));
    }, 3000);
    ASSERT_TRUE(seen) << "under the box's middle: " << (under ? under->metaObject()->className() : "nothing") << " "
                      << (under ? under->objectName().toStdString() : std::string());
    const QPoint local = under->mapFrom(Window(), at);
    // The pointer brought over the box first, as a hand brings it. A
    // platform without a pointer of its own (offscreen), or one whose
    // screen ends before the window does, tells no widget it was entered:
    // the box then gets the enter event such a move gives.
    QTest::mouseMove(under, local);
    if (!QTest::qWaitFor([&] { return box->MouseInControl(); }, 500)) {
      QEnterEvent enter(control->mapFrom(under, local), control->mapFrom(under, local), under->mapToGlobal(local));
      QApplication::sendEvent(control, &enter);
    }
    ASSERT_TRUE(box->MouseInControl());
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
  }
  void Picture(const QString& step) {
    const QString name = QStringLiteral("20_boxes_%1_%2x%3_%4")
                             .arg(QLatin1String(GetParam().Name))
                             .arg(GetParam().Window.width())
                             .arg(GetParam().Window.height())
                             .arg(step);
    QTest::qWait(1000);  // the page's image at the view's scale
    if (GetParam().InQuestionnaire) {
      EXPECT_FALSE(koltar::testing::SaveJourneyScreenshot(Window(), name).isEmpty()) << name.toStdString();
    } else {
      Shot(name);
    }
  }
  // The settlement's item of the shown form.
  static Currency Amount(TFormulControl* box) { return box->DataTransferItem()->GetAsCurr(); }
  // The box as it is drawn: an outline round it (at least a third of its
  // edge darker than a light fill, a dashed line) and the fill its
  // colouring chose inside.
  static void ExpectDrawn(TFormulControl* box) {
    const QImage image = box->ControlInterface()->GetControl()->grab().toImage();
    ASSERT_GT(image.width(), 8);
    ASSERT_GT(image.height(), 8);
    int edge = 0, dark = 0;
    const auto look = [&](int x, int y) {
      ++edge;
      if (qGray(image.pixel(x, y)) < 200) ++dark;
    };
    for (int x = 0; x < image.width(); ++x) {
      look(x, 0);
      look(x, image.height() - 1);
    }
    for (int y = 1; y < image.height() - 1; ++y) {
      look(0, y);
      look(image.width() - 1, y);
    }
    const QString name = box->DataTransferItem()->GetAnalytic();
    EXPECT_GE(3 * dark, edge) << name.toStdString() << ": " << dark << " of " << edge;
    EXPECT_EQ(image.pixel(3, 3), box->ControlColor()->ActiveColor()) << name.toStdString();
  }
};

TEST_P(JourneyBoxesByMouseTest, TextTypedAfterAClickStaysAndASumOfSubBoxesKeepsTheirSum) {
  TMainForm* w = Window();
  for (int i = 0; i < 40; ++i) Boxes.Then([](const TMessageBoxRequest& q) { return q.Buttons.value(0); });
  w->NoweRozliczeniePodatnika();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 3000));
  w->setGeometry(QRect(QPoint(0, 0), GetParam().Window));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  if (GetParam().InQuestionnaire) {
    ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-11 (przychody z Polski)")));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return w->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree()->ShowsFormul(uZeznawik::fwtPIT11, kogo_podatnika);
    }, 5000));
  } else {
    TRozliczenie* r = w->Rozliczenie();
    ASSERT_NE(r, nullptr);
    if (r->PIT37Collection()->Count() == 0) {
      ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
    }
    ASSERT_TRUE(koltar::testing::ShowFormTab(w, r->PIT37Collection()->GetFormul(0)));
  }
  ASSERT_NE(View(), nullptr);

  // A multi-line box: a click in it puts the keys there, and what was
  // typed is the form's.
  const QString text = QString::fromUtf8(GetParam().Typed);
  TFormulControl* memo = Box(QLatin1String(GetParam().Memo));
  ASSERT_NE(memo, nullptr);
  ASSERT_EQ(memo->ControlInterface()->GetControlType(), TControlType::ctFormulMemo);
  ASSERT_NO_FATAL_FAILURE(Click(memo));
  EXPECT_EQ(QApplication::focusWidget(), memo->ControlInterface()->GetControl())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  EXPECT_EQ(ActiveBoxAnalytic(), QLatin1String(GetParam().Memo));
  TypeKeys(text);
  EXPECT_EQ(memo->ControlInterface()->GetText().simplified(), text);
  Picture(QStringLiteral("1_memo"));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
  EXPECT_EQ(memo->DataTransferItem()->GetAsString().simplified(), text);

  // The amount box that sums its sub-boxes: a click opens its panel and
  // puts the keys in the first sub-box; the amount typed there is the sum.
  TFormulControl* sum = Box(QLatin1String(GetParam().Sum));
  ASSERT_NE(sum, nullptr);
  ASSERT_NO_FATAL_FAILURE(Click(sum));
  TSubFieldPanel* panel = sum->SubFieldPanel();
  ASSERT_TRUE(panel && QTest::qWaitFor([&] { return panel->isVisible(); }, 3000));
  // Every caption of the panel shows its whole text.
  for (TFMXEditorLabel* l : panel->findChildren<TFMXEditorLabel*>()) {
    if (l->isVisible() && !l->text().isEmpty()) {
      EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
    }
  }
  std::vector<TFormulControl*> amounts;
  for (TFormulControl* c : panel->StronaFormularza()->ControlList())
    if (c->ControlInterface() && c->ControlInterface()->GetControlType() == TControlType::ctFormulEdit &&
        c->DataTransferItem() && c->DataTransferItem()->DataType() == dtt_Currency)
      amounts.push_back(c);
  ASSERT_FALSE(amounts.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() && GetActiveFormulControl()->SubField(); }, 3000))
      << ActiveBoxAnalytic().toStdString();
  TFormulControl* part = GetActiveFormulControl();
  TypeKeys(QStringLiteral("1335"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Amount(part), Currency::FromUnits(1335));
  EXPECT_EQ(Amount(sum), Currency::FromUnits(1335));
  // Every amount sub-box the keys are not in is drawn as a box.
  for (TFormulControl* c : amounts)
    if (c != GetActiveFormulControl()) {
      ASSERT_NO_FATAL_FAILURE(ExpectDrawn(c));
    }
  Picture(QStringLiteral("2_sub_box"));

  // Typed or pasted into the sum itself, nothing is taken: the box only
  // shows the sum of its sub-boxes.
  ASSERT_NO_FATAL_FAILURE(Click(sum));
  ASSERT_EQ(GetActiveFormulControl(), sum);
  EXPECT_TRUE(sum->ControlInterface()->GetReadOnly());
  TypeKeys(QStringLiteral("999"));
  QApplication::clipboard()->setText(QStringLiteral("999.50"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Amount(sum), Currency::FromUnits(1335));
  EXPECT_EQ(Amount(part), Currency::FromUnits(1335));
  EXPECT_EQ(sum->ControlInterface()->GetText().remove(QChar(0xA0)).remove(u' '), QStringLiteral("1335,00"));
  Picture(QStringLiteral("3_sum"));

  // Nor does its menu paste into it or delete from it.
  QApplication::clipboard()->setText(QStringLiteral("999"));
  for (const char* entry : {"Wklej", "Usu\u0144", "Wytnij"}) {
    SCOPED_TRACE(entry);
    ASSERT_NO_FATAL_FAILURE(Click(sum));
    ASSERT_EQ(GetActiveFormulControl(), sum);
    QWidget* control = sum->ControlInterface()->GetControl();
    sum->ControlInterface()->SelectAll();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, control->rect().center(),
                                control->mapToGlobal(control->rect().center()));
    QApplication::sendEvent(control, &menuEvent);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000));
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(entry)) action = a;
    ASSERT_NE(action, nullptr);
    if (action->isEnabled()) action->trigger();
    menu->close();
    QTest::qWait(50);  // the menu runs its items' actions after it closed
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
    EXPECT_EQ(Amount(sum), Currency::FromUnits(1335));
    EXPECT_EQ(Amount(part), Currency::FromUnits(1335));
  }
}

const TBoxesPlace kBoxesPlaces[] = {
    {"FormsTab", false, {1366, 768}, kPit37Urzad, "Urz\u0105d Skarbowy w Boles\u0142awcu", kPit37Koszty},
    {"FormsTab", false, {1920, 1080}, kPit37Urzad, "Urz\u0105d Skarbowy w Boles\u0142awcu", kPit37Koszty},
    {"Questionnaire", true, {1366, 768}, kPit11Platnik, "Huta Przyk\u0142adowo S.A.", kPit11Koszty},
    {"Questionnaire", true, {1920, 1080}, kPit11Platnik, "Huta Przyk\u0142adowo S.A.", kPit11Koszty},
};
INSTANTIATE_TEST_SUITE_P(Places, JourneyBoxesByMouseTest, ::testing::ValuesIn(kBoxesPlaces),
                         [](const ::testing::TestParamInfo<TBoxesPlace>& info) {
                           return std::string(info.param.Name) + "_" + std::to_string(info.param.Window.width());
                         });

}  // namespace Journey_FormView_test
