// The work-cost calculator guide driven through its widgets, offscreen:
// the tickets step and its limits, the rows of months, the summary and what a
// calling field reads.

#include "help/ui/uObliczenieKosztowPracySP_Form.h"

#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uTooltipServicesIntf.h"

#include "help/tests/KosztyPracyTesting.h"
#include "help/ui/tests/GuideTesting.h"
#include "help/ui/uPrzewodnikControls.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace uObliczenieKosztowPracySP_Form_test {

using guide_test::ClickNext;
using guide_test::ClickPrev;
using guide_test::WaitForSlide;
using koltar::testing::TEngineCostLimits;

namespace {

// The second argument of FromUnits counts ten-thousandths, so grosze are multiplied by 100: Zl(10,
// 50) passes 10 and 5000, which is 10,50.
Currency Zl(std::int64_t zloty, std::int64_t grosze = 0) { return Currency::FromUnits(zloty, grosze * 100); }

// Each test gets a new dialog standing on its tickets step. The helpers look a step up at every
// call, because going back and on again replaces the steps ahead and a kept pointer would then
// dangle.
class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() {
    guide_test::Pictures();
    form.CreateFirstFrame();
    form.show();
    form.activateWindow();
    // The edit's behaviour on entering and leaving depends on focus events, and Qt delivers those
    // only in an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  TObliczenieKosztowPracySP_Bilety* Bilety() const {
    return qobject_cast<TObliczenieKosztowPracySP_Bilety*>(
        form.FindFrameByClass(&TObliczenieKosztowPracySP_Bilety::staticMetaObject));
  }
  TObliczenieKosztowPracySP_IleNaEtacie* Rows() const {
    return qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(
        form.FindFrameByClass(&TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject));
  }
  // Unlike the two lookups above, this one casts the current step, so it is null until the summary
  // is the step on show.
  TObliczenieKosztowPracySP_podsumowanie* Summary() const {
    return qobject_cast<TObliczenieKosztowPracySP_podsumowanie*>(form.CurrentFrame());
  }
  void Next() {
    ClickNext(form);
    // A failed ASSERT returns from this helper only. The test that called it goes on, so the tests
    // check the step reached before they use it.
    ASSERT_TRUE(WaitForSlide(form));
  }
  void Tickets(const QString& amount) {
    // The switch comes first because the edit is disabled, and the amount reads as zero, while the
    // switch is off.
    Bilety()->c_MaBilety->SetIsChecked(true);
    Bilety()->eKwotaBiletow->setText(amount);
  }
  // Presses the month buttons of a row ("x" a month, "d" its commuting).
  void Press(int row, const char* months) {
    // The string needs twelve characters, one a month. The button arrays are indexed from 1, hence
    // months[m - 1]. A character other than 'x' or 'd' leaves its month alone, so "dddddd......"
    // presses the commuting buttons of January to June.
    TMiesiacePracyButtons* r = Rows()->MiesiacePracy()[row];
    for (int m = 1; m <= 12; ++m) {
      if (months[m - 1] == 'x') QTest::mouseClick(r->mies[m], Qt::LeftButton);
      if (months[m - 1] == 'd') QTest::mouseClick(r->dojazd[m], Qt::LeftButton);
    }
  }

  // Declared before the form, so the limits exist before the dialog is built and outlive it.
  TEngineCostLimits Limits;
  TObliczenieKosztowPracySP_Form form;
};

TEST_F(CalculatorTest, CaptionTitlesAndTheSecondTitleLineOfEachSource) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Przewodnik - koszty pracy"));
  EXPECT_EQ(form.l_TITLE->text(), QStringLiteral("Obliczenie przysługujących kosztów pracy podatnika"));
  EXPECT_TRUE(form.l_TITLE2->isHidden());
  // Taken while the second title line is hidden. Once that line shows, the step must start lower
  // than this.
  const int top = form.CurrentFrame()->y();
  form.SetZrodlo(zrodlo_Zagranica);
  EXPECT_EQ(form.l_TITLE2->text(), QStringLiteral("TYLKO z danego kraju i metody unikania podw. opodatkowania"));
  EXPECT_FALSE(form.l_TITLE2->isHidden());
  EXPECT_GT(form.CurrentFrame()->y(), top);
  form.SetZrodlo(zrodlo_Polska);
  EXPECT_EQ(form.l_TITLE2->text(),
            QStringLiteral("łącznie z Polski i zagranicy (z wyjątkiem dot. metody wyłączenia z progresją)"));
  form.SetZrodlo(zrodlo_PIT11_Polska);
  EXPECT_TRUE(form.l_TITLE2->isHidden());
  // The tickets step is wider than the dialog's design: it grew.
  EXPECT_EQ(form.width(), 560);
  // The person set after the first step rewrites its labels too.
  form.SetKogoPrzewodnik(pr_malzonka);
  EXPECT_EQ(form.l_TITLE->text(), QStringLiteral("Obliczenie przysługujących kosztów pracy małżonka"));
  EXPECT_TRUE(Bilety()->l_Bilety->text().startsWith(QStringLiteral("Czy małżonek posiada")));
}

TEST_F(CalculatorTest, TheFieldsTicketAmountSwitchesTheTicketsOn) {
  EXPECT_FALSE(Bilety()->c_MaBilety->IsChecked());
  EXPECT_FALSE(Bilety()->eKwotaBiletow->isEnabled());
  form.SetKwotaBiletow_Def(Zl(10, 50));
  EXPECT_TRUE(Bilety()->c_MaBilety->IsChecked());
  EXPECT_TRUE(Bilety()->eKwotaBiletow->isEnabled());
  EXPECT_EQ(Bilety()->eKwotaBiletow->text(), QStringLiteral("10,50"));
  EXPECT_EQ(Bilety()->KwotaBiletow(), Zl(10, 50));
  Bilety()->c_MaBilety->SetIsChecked(false);
  EXPECT_EQ(Bilety()->KwotaBiletow(), Currency());
}

TEST_F(CalculatorTest, TheEditTakesDigitsAndTheSeparatorAndIsRewrittenOnLeaving) {
  Bilety()->c_MaBilety->SetIsChecked(true);
  QLineEdit* e = Bilety()->eKwotaBiletow;
  e->setFocus();
  // The letter, the dot and the space are dropped as they are typed, while the digits and the
  // comma stay: "12a.5 ,7" leaves 12, 5 and ,7, which reads "125,7".
  QTest::keyClicks(e, QStringLiteral("12a.5 ,7"));
  EXPECT_EQ(e->text(), QStringLiteral("125,7"));
  EXPECT_FALSE(Bilety()->FSumatorCalloutRectangle->isHidden());
  EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // Moving the focus away is what rewrites the amount with two decimals, hides the sum button and
  // aligns the text to the right again.
  Bilety()->c_MaBilety->setFocus();
  EXPECT_EQ(e->text(), QStringLiteral("125,70"));
  EXPECT_TRUE(Bilety()->FSumatorCalloutRectangle->isHidden());
  EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  e->setText(QStringLiteral("x9y"));  // set by the program
  EXPECT_EQ(e->text(), QStringLiteral("9"));
}

TEST_F(CalculatorTest, TheSumListWritesItsTotalAndTypingForgetsIt) {
  int shown = 0;
  // The first hook stands for the list's window: it fills in the list and returns true for
  // accepted. The second gives the list's total, here a fixed 120,25, which matches 100,25 + 20.
  SetSumatorHooks({[&](QWidget* owner, QString& list) {
                     ++shown;
                     EXPECT_EQ(owner, Bilety());
                     list = QStringLiteral("a=100,25;b=20");
                     return true;
                   },
                   [](const QString&) { return Zl(120, 25); }});
  Bilety()->c_MaBilety->SetIsChecked(true);
  // The sum button is shown only while the edit has the focus, so the focus has to come before the
  // click.
  Bilety()->eKwotaBiletow->setFocus();
  ASSERT_FALSE(Bilety()->FSumatorCalloutRectangle->isHidden());
  QTest::mouseClick(Bilety()->FSumatorCalloutRectangle, Qt::LeftButton);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Bilety()->eKwotaBiletow->text(), QStringLiteral("120,25"));
  EXPECT_EQ(Bilety()->Sumator(), QStringLiteral("a=100,25;b=20"));
  // A key press changes the amount by hand, so the stored list no longer adds up to it and has to
  // be dropped.
  QTest::keyClick(Bilety()->eKwotaBiletow, Qt::Key_Backspace);
  EXPECT_TRUE(Bilety()->Sumator().isEmpty());
  // The hooks are shared by the whole program and the first one captures a local of this test, so
  // the defaults go back before it ends.
  SetSumatorHooks(DefaultSumatorHooks());
}

TEST_F(CalculatorTest, TheSumButtonOpensTheFormViewsSumList) {
  TTooltipScript script;
  script.Then([](TTooltipRequest& r) {
    EXPECT_EQ(r.Kind, TTooltipKind::Sumator);
    // The real hooks are in use here: the script answers in place of the tooltip's window, and the
    // total 100,25 + 20 = 120,25 is computed from these rows.
    r.Text = WriteSumatorRows({{QStringLiteral("styczeń"), QStringLiteral("100,25"), false},
                               {QStringLiteral("luty"), QStringLiteral("20"), false}});
    return true;
  });
  Bilety()->c_MaBilety->SetIsChecked(true);
  Bilety()->eKwotaBiletow->setFocus();
  QTest::mouseClick(Bilety()->FSumatorCalloutRectangle, Qt::LeftButton);
  EXPECT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(Bilety()->eKwotaBiletow->text(), QStringLiteral("120,25"));
  EXPECT_EQ(Bilety()->KwotaBiletow(), Zl(120, 25));
}

struct TicketMessageCase {
  const char* name;
  const char* amount;
  const char16_t* message;
};

class TicketMessageTest : public CalculatorTest, public ::testing::WithParamInterface<TicketMessageCase> {};

TEST_P(TicketMessageTest, AnAmountThatDoesNotReadKeepsTheStep) {
  // The script answers the message box, which would otherwise wait for a user and hold the test
  // up.
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  Tickets(QString::fromUtf8(GetParam().amount));
  ClickNext(form);
  EXPECT_FALSE(form.Sliding());
  EXPECT_EQ(form.CurrentFrame(), Bilety());
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Przewodnik"));
  EXPECT_EQ(script.Requests()[0].Text, QString::fromUtf16(GetParam().message));
}

// "1,2,3" consists of characters the edit accepts, so it gets past the typing filter and fails
// only when the amount is read. The blank amount has a message of its own.
INSTANTIATE_TEST_SUITE_P(Amounts, TicketMessageTest,
                         ::testing::Values(TicketMessageCase{"Blank", "", u"Proszę wpisać kwotę za bilety!"},
                                           TicketMessageCase{"TwoSeparators", "1,2,3",
                                                             u"Nie mogę rozpoznać kwoty za bilety!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, TicketsAboveTheHighestCapEndTheGuideUnlessTheUserGoesOn) {
  // The boundary is checked to the grosz: 2502,56 equals the highest cap and goes on as usual, and
  // 2502,57 brings up the question and turns the Next button into the last one.
  Tickets(QStringLiteral("2502,56"));
  EXPECT_TRUE(Bilety()->l_CzyLiczyc->isHidden());
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Dalej"));
  Bilety()->eKwotaBiletow->setText(QStringLiteral("2502,57"));
  EXPECT_FALSE(Bilety()->l_CzyLiczyc->isHidden());
  EXPECT_FALSE(Bilety()->cDalej->isHidden());
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Zastosuj"));
  EXPECT_FALSE(form.bCancel->isHidden());
  Bilety()->cDalej->SetIsChecked(true);
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Dalej"));
  Bilety()->cDalej->SetIsChecked(false);
  ClickNext(form);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const TObliczeniaKosztow o = form.GetObliczenia();
  EXPECT_EQ(o.KwotaKosztowBiletow, Zl(2502, 57));
  EXPECT_FALSE(o.obliczonokoszty);
  EXPECT_EQ(o.PrzyslugujacaKwotaKosztow, Currency());
  TObliczeniaKosztow2 untouched;
  // A marker value: costs were not computed, so GetObliczenia2 must leave the caller's record as
  // it was, 7 included.
  untouched.PodstawoweIleMie = 7;
  form.GetObliczenia2(untouched);
  EXPECT_EQ(untouched.PodstawoweIleMie, 7);
}

TEST_F(CalculatorTest, RowsAreAddedNamedCaptionedDeletedAndComputed) {
  Next();
  TObliczenieKosztowPracySP_IleNaEtacie* rows = Rows();
  ASSERT_EQ(form.CurrentFrame(), rows);
  EXPECT_EQ(form.width(), 601);  // the rows step is wider still
  Press(0, "xxxxxxxxxxxx");
  // Twelve months without commuting give 12 * 111,25 = 1335,00. The spaces before the currency and
  // between the thousands are no-break ones, so an ordinary space would not compare equal.
  EXPECT_EQ(rows->l_Obliczonakwota->text(), QStringLiteral("12 * 111,25\u00a0zł + 0 * 139,06\u00a0zł = 1\u00a0335,00\u00a0zł"));
  EXPECT_TRUE(rows->l_max->isHidden());
  EXPECT_EQ(rows->MiesiacePracy()[0]->mies[3]->text(), QString());
  EXPECT_FALSE(rows->MiesiacePracy()[0]->mies[3]->icon().isNull());

  QTest::mouseClick(rows->bAddPraca, Qt::LeftButton);
  QTest::mouseClick(rows->bAddPraca, Qt::LeftButton);
  ASSERT_EQ(rows->MiesiacePracy().size(), 3);
  EXPECT_EQ(rows->MiesiacePracy()[2]->objectName(), QStringLiteral("mp3"));
  // Deleting the middle row leaves mp1 and mp3, and the next row added becomes mp4. Object names
  // are not used again, while the captions are renumbered by position, so the row named mp3 now
  // reads as job 2.
  QTest::mouseClick(rows->MiesiacePracy()[1]->bDelete, Qt::LeftButton);
  QTest::mouseClick(rows->bAddPraca, Qt::LeftButton);
  ASSERT_EQ(rows->MiesiacePracy().size(), 3);
  EXPECT_EQ(rows->MiesiacePracy()[2]->objectName(), QStringLiteral("mp4"));
  EXPECT_EQ(rows->MiesiacePracy()[1]->l_praca->text(), QStringLiteral("stosunek pracy 2 - miesiące:"));
  EXPECT_EQ(rows->MiesiacePracy()[2]->l_praca->text(), QStringLiteral("stosunek pracy 3 - miesiące:"));
  const TMiesiacePracyButtons* last = rows->MiesiacePracy()[2];
  // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to get below it
  // and 5 more for the gap.
  EXPECT_EQ(rows->bAddPraca->y(), last->geometry().bottom() + 1 + 5);

  // Two full rows come to 24 * 111,25 = 2670,00, above the cap of 2002,05 for several jobs without
  // commuting, so the cap's label appears.
  Press(1, "xxxxxxxxxxxx");
  EXPECT_FALSE(rows->l_max->isHidden());
  EXPECT_EQ(rows->l_max->text(), QStringLiteral("max. 2002,05"));
  // A commuting press on a month not worked marks it; releasing the month
  // blanks its commuting again.
  TMiesiacePracyButtons* third = rows->MiesiacePracy()[2];
  QTest::mouseClick(third->dojazd[5], Qt::LeftButton);
  EXPECT_TRUE(third->mies[5]->isChecked());
  EXPECT_TRUE(third->dojazd[5]->isChecked());
  QTest::mouseClick(third->mies[5], Qt::LeftButton);
  EXPECT_FALSE(third->dojazd[5]->isChecked());
  EXPECT_EQ(third->dojazd[5]->text(), QString());
  EXPECT_FALSE(third->GetMiesiace(5).jest);
  QTest::mouseClick(third->miesAll, Qt::LeftButton);
  EXPECT_TRUE(third->GetMiesiace(12).jest);
  EXPECT_EQ(third->dojazd[12]->text(), QStringLiteral("12."));
}

TEST_F(CalculatorTest, NoMonthWorkedStopsTheRowsStepUnlessThereAreTickets) {
  Next();
  TObliczenieKosztowPracySP_IleNaEtacie* rows = Rows();
  // The step starts with one row. Deleting it is allowed and leaves none, so the check for worked
  // months has to cope with an empty list.
  QTest::mouseClick(rows->MiesiacePracy()[0]->bDelete, Qt::LeftButton);
  EXPECT_TRUE(rows->MiesiacePracy().isEmpty());
  {
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    ClickNext(form);
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Nie zaznaczono żadnego miesiąca!"));
    EXPECT_EQ(form.CurrentFrame(), rows);
  }
  // Going on after this discards the rows step and makes a new one, so the pointer rows must not
  // be used from here on and Rows() is called again.
  ClickPrev(form);
  ASSERT_TRUE(WaitForSlide(form));
  Tickets(QStringLiteral("300"));
  Next();  // a new, empty rows step
  EXPECT_EQ(Rows()->MiesiacePracy().size(), 1);
  QTest::mouseClick(Rows()->MiesiacePracy()[0]->bDelete, Qt::LeftButton);
  Next();
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->l_kwotaKosztow_value->text(), QStringLiteral("0,00\u00a0zł"));
  EXPECT_EQ(Summary()->l_kwotaBiletow_value->text(), QStringLiteral("300,00\u00a0zł"));
  // The larger of the two amounts is drawn bigger: 300,00 for tickets beats 0,00 of costs. In the
  // test of the capped costs below, 2169,36 beats 150 and the sizes are the other way round.
  EXPECT_EQ(Summary()->l_kwotaBiletow_value->font().pixelSize(), 23);
  EXPECT_EQ(Summary()->l_kwotaKosztow_value->font().pixelSize(), 18);
}

TEST(CalculatorSummaryTest, WithoutTheEarlierStepsItShowsQuestionMarks) {
  TEngineCostLimits limits;
  TObliczenieKosztowPracySP_Form form;
  // The summary is shown as the dialog's only step, so there is no tickets step or rows step for
  // it to read from.
  form.ShowFrame(form.CreateNextFrame(&TObliczenieKosztowPracySP_podsumowanie::staticMetaObject));
  auto* summary = qobject_cast<TObliczenieKosztowPracySP_podsumowanie*>(form.CurrentFrame());
  ASSERT_NE(summary, nullptr);
  for (QLabel* l : {summary->l_kwotaKosztow_value, summary->l_Dojazdy_value, summary->l_WieleEtatow_value,
                    summary->l_kwotaBiletow_value})
    EXPECT_EQ(l->text(), QStringLiteral("?"));
  const TObliczeniaKosztow o = form.GetObliczenia();
  EXPECT_TRUE(o.obliczonokoszty);
  EXPECT_EQ(o.PrzyslugujacaKwotaKosztow, Currency());
}

TEST_F(CalculatorTest, TheSummaryShowsTheCappedCostsAndTheCallerReadsThem) {
  Tickets(QStringLiteral("150"));
  Next();
  // Twelve plain months in the first job give 1335,00 and six commuting months in the second give
  // 6 * 139,06 = 834,36. Together they make 2169,36, which is under the cap and above the 150 of
  // tickets.
  Press(0, "xxxxxxxxxxxx");
  QTest::mouseClick(Rows()->bAddPraca, Qt::LeftButton);
  Press(1, "dddddd......");
  Next();
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->l_kwotaKosztow_value->text(), QStringLiteral("2\u00a0169,36\u00a0zł"));
  EXPECT_EQ(Summary()->l_Dojazdy_value->text(), QStringLiteral("tak"));
  EXPECT_EQ(Summary()->l_WieleEtatow_value->text(), QStringLiteral("tak"));
  EXPECT_EQ(Summary()->l_kwotaKosztow_value->font().pixelSize(), 23);
  EXPECT_EQ(Summary()->l_kwotaBiletow_value->font().pixelSize(), 18);
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Zastosuj"));
  ClickNext(form);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const TObliczeniaKosztow o = form.GetObliczenia();
  EXPECT_TRUE(o.obliczonokoszty);
  EXPECT_EQ(o.KwotaKosztowBiletow, Zl(150));
  EXPECT_EQ(o.PrzyslugujacaKwotaKosztow, Zl(2169, 36));  // 12 × 111,25 + 6 × 139,06, within 2502,56
  EXPECT_TRUE(o.jestDojazd);
  EXPECT_TRUE(o.jestWieleEtatow);
  const TObliczeniaKosztow2 n = form.GetObliczenia2();
  EXPECT_EQ(n.PodwyzszoneIleMies, 12);
  EXPECT_TRUE(n.PodwzszoneWieleEtatow);
  EXPECT_EQ(n.PodstawoweIleMie, 6);
  EXPECT_FALSE(n.PodstawoweWieleEtatow);
}

}  // namespace

}  // namespace uObliczenieKosztowPracySP_Form_test
