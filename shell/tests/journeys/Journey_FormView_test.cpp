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

}  // namespace Journey_FormView_test
