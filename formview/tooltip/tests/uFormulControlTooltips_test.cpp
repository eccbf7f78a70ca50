/*
 * Checks how the sumator and note windows write back to an amount field. The fixture shows one
 * amount box on a PIT-37 page, and a script plays the user by editing the request and returning
 * true to save or false to cancel. Each test then reads the field itself, and the sumator test
 * also reads the recorded service events to see whether a recalculation was asked for.
 */
#include "formview/tooltip/uFormulControlTooltips.h"

#include "formview/tests/FormViewTesting.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <gtest/gtest.h>

#include <QTest>

namespace uFormulControlTooltips_test {

using namespace formview_test;

namespace {

// An amount box of a PIT-37 page, with the sumator and note windows
// answered by the script.
class FieldControlTooltips : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    amount = FirstEditableAmount(pit37);
    ASSERT_TRUE(amount);
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The page has one box, so the first control in the list is the amount's.
    services->Layouts[pit37->FormulName().Symbol] = Layout({TBox{0, amount->GetSymbol(), 100, 100, 400, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    view->RefreshAllComponents(false);
    control = view->Formularze()[0]->StronyFormularza()[0]->ControlList()[0];
  }
  // The view shows a form owned by r, so it must go first.
  void TearDown() override { view.reset(); }

  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TIntf<IDataTransferItem> amount;
  std::unique_ptr<TWidokStronFormularzy> view;
  TFormulControl* control = nullptr;
};

TEST_F(FieldControlTooltips, TheSumatorIsStoredAndRecalculatedAndItsRemovalIsASpace) {
  TTooltipScript script;
  script.Then([](TTooltipRequest& req) {
    EXPECT_TRUE(req.OutputFormat.endsWith(u"0.00"_qs));
    req.Text = WriteSumatorRows({{u"umowa"_qs, u"100,50"_qs, false}, {u"zlecenie"_qs, u"20"_qs, false}});
    return true;
  });
  // The lock is read beforehand because saving a sumator must leave it as it was.
  const bool lock = amount->GetCalcLockByUser();
  ASSERT_TRUE(ShowSumatorForm(control));
  // 100,50 + 20 = 120,50. The second argument counts ten-thousandths, so 5000 is half a unit.
  EXPECT_EQ(GetSumatorTotal(amount->GetSumatorObliczeniowki()), Currency::FromUnits(120, 5000));
  EXPECT_EQ(amount->GetCalcLockByUser(), lock);
  EXPECT_NE(std::find(services->Events.begin(), services->Events.end(), u"ToCalculate"_qs), services->Events.end());
  EXPECT_EQ(script.Requests()[0].UserSymbol, control->UserSymbol());

  script.Then([](TTooltipRequest& req) {
    // An empty text means removal. The field may keep a space for it, which is why the check below
    // trims first.
    req.Text.clear();
    return true;
  });
  ASSERT_TRUE(ShowSumatorForm(control));
  EXPECT_TRUE(amount->GetSumatorObliczeniowki().trimmed().isEmpty());
  script.Cancel();
  // Counted after both saves, so that any event added by the cancelled call shows up.
  const std::size_t events = services->Events.size();
  EXPECT_FALSE(ShowSumatorForm(control));
  EXPECT_EQ(services->Events.size(), events) << "nothing recalculated when cancelled";
}

TEST_F(FieldControlTooltips, TheNoteIsStoredWhenSaved) {
  amount->SetNote(u"stara"_qs);
  TTooltipScript script;
  script.Then([](TTooltipRequest& req) {
    EXPECT_EQ(req.Text, u"stara"_qs);
    req.Text = u"nowa notatka"_qs;
    return true;
  });
  // Answers are used in order: the first window saves, the second is cancelled and must leave the
  // new note in place.
  script.Cancel();
  ASSERT_TRUE(ShowNoteForm(control));
  EXPECT_EQ(amount->GetNote(), u"nowa notatka"_qs);
  EXPECT_FALSE(ShowNoteForm(control));
  EXPECT_EQ(amount->GetNote(), u"nowa notatka"_qs);
}

}  // namespace

}  // namespace uFormulControlTooltips_test
