// The employee's year typed in the form view: the payers' forms through the
// questionnaire, the return's own boxes in the pages of the forms by the
// keyboard alone (Tab, typing, the box-number field and the menu shortcuts).

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulMenu.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/Currency.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "transfer/DataTransferInterfaces.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <map>

namespace Journey_FormView_test {

using koltar::testing::SaveJourneyScreenshot;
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

// Typed into the focused widget key by key (letters outside ASCII as the
// text of their key).
void Type(const QString& text) {
  for (QChar c : text) {
    QWidget* f = QApplication::focusWidget();
    if (!f) return;
    if (c.unicode() < 0x80) QTest::keyClick(f, char(c.unicode()));
    else QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The page shows its boxes again (they stand hidden while it is drawn and
// for a moment after the view scrolls): most of them are visible.
bool BoxesShown(TStronaFormularza* page) {
  int all = 0, shown = 0;
  for (TFormulControl* c : page->ControlList())
    if (c->ControlInterface()) {
      ++all;
      if (c->ControlInterface()->GetControl()->isVisible()) ++shown;
    }
  return 2 * shown > all;
}

// The analytic of the box that has the keyboard.
QString ActiveAnalytic() {
  TFormulControl* c = GetActiveFormulControl();
  return c && c->DataTransferItem() ? c->DataTransferItem()->GetAnalytic() : QString();
}

class JourneyFormViewTest : public TJourneyTest {
 protected:
  // Presses Tab on the focused widget (the window when none) until `done`.
  bool TabUntil(const std::function<bool()>& done, int presses = 40) {
    for (int i = 0; i < presses && !done(); ++i) {
      QWidget* f = QApplication::focusWidget();
      QTest::keyClick(f ? f : Window(), Qt::Key_Tab);
    }
    return done();
  }
  // Escape leaves the box, Tab goes on to the box-number field of the
  // toolbar; the number typed there and Enter put the keyboard in the box.
  bool JumpToBox(const QString& number) {
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Escape);
    if (!TabUntil([] {
          QWidget* f = QApplication::focusWidget();
          return f && f->objectName() == QStringLiteral("ComboFieldNumber");
        }))
      return false;
    QTest::keyClicks(QApplication::focusWidget(), number);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return GetActiveFormulControl() != nullptr;
  }
  // A picture of the window once the pages in sight of the shown form
  // are drawn.
  void Shot(const QString& step) {
    TPITTabItem* tab = Window()->SelectedFormulTab();
    TWidokStronFormularzy* view = tab ? tab->FWidokStronFormularzy : nullptr;
    if (view)
      QTest::qWaitFor([&] {
        const QRect shown(view->viewport()->mapTo(Window(), QPoint(0, 0)), view->viewport()->size());
        for (const auto& formularz : view->Formularze())
          for (TStronaFormularza* page : formularz->StronyFormularza())
            if (page->isVisible() && shown.intersects(QRect(page->mapTo(Window(), QPoint(0, 0)), page->size())) &&
                (page->Bitmap().isNull() || !BoxesShown(page)))
              return false;
        return true;
      }, 10000);
    SaveJourneyScreenshot(Window(), step);
  }
  // A return added by the forms tree's menu, as a click on its entry adds it;
  // an annex by the menu of its return's entry in the tree.
  bool AddByFormsMenu(const QString& caption, TPITFormul* owner = nullptr) {
    TFormulTree* tree = Window()->FormulTree();
    TFormulMenuItem* entry = nullptr;
    // The tree fills its menu once the settlement is shown in it.
    QTest::qWaitFor([&] {
      if (owner) tree->AddFormulClick(tree, tree->ItemOf(owner));
      else tree->OpenAddMenu();
      for (TFormulMenuItem* i : tree->FormulMenu()->Items())
        if (i->Text() == caption) entry = i;
      if (!entry) tree->ClosePopupMenu();
      return entry != nullptr;
    }, 5000);
    if (entry) entry->ItemClick();
    return entry != nullptr;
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
  if (r->PIT37Collection()->Count() == 0) ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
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
  ASSERT_EQ(ActiveAnalytic(), kNumerID);
  Type(QString::fromUtf8(e.Pesel));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kUrzad; }, 3));
  Type(QString::fromUtf8(e.Urzad));
  // Tab passes the check boxes of boxes 6 to 11a but not box 11: the
  // surname by its number again.
  ASSERT_TRUE(JumpToBox(QStringLiteral("11")));
  ASSERT_EQ(ActiveAnalytic(), kNazwisko);
  Type(QString::fromUtf8(e.Nazwisko));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kImie; }, 3));
  Type(QString::fromUtf8(e.Imie));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kDataUr; }, 3));
  Type(e.Urodzona.toString(QStringLiteral("dd-MM-yyyy")));
  // The organisation's number in box 137.
  ASSERT_TRUE(JumpToBox(QStringLiteral("137")));
  ASSERT_EQ(ActiveAnalytic(), kKRS);
  Type(krs);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Shot(QStringLiteral("02_identification"));

  // The child in a PIT/O added by the menu of the return's entry: number,
  // names and the whole year ticked by Space.
  ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT/O"), pit37));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() && w->SelectedFormulTab()->Text.startsWith(QStringLiteral("PIT/O")); }, 5000));
  ASSERT_TRUE(JumpToBox(QStringLiteral("E.1.1")));
  ASSERT_EQ(ActiveAnalytic(), kDzieckoPesel);
  Type(QString::fromUtf8(e.DzieckoPesel));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kDzieckoImie; }, 2));
  Type(QString::fromUtf8(e.DzieckoImie));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kDzieckoNazwisko; }, 2));
  Type(QString::fromUtf8(e.DzieckoNazwisko));
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kCalyRok; }, 4));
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

}  // namespace Journey_FormView_test
