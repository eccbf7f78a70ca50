/*
 * Checks the state object behind a frame with two strike-out boxes, using a PIT-40A/11A of a real
 * settlement and fake form controls. The state picks the two strike-out controls out of a page's
 * list and reports through two callbacks, one taking the pair of box values and the other the
 * frame's visibility. Changes run both ways: a control changed on the form reaches the view, and
 * PIT40AChange or PIT11AChange reaches the document's items. The fixture holds the settlement, the
 * controls and the recorded callback values that the tests compare.
 */
#include "document/UPIT11A40A_W1State.h"

#include "document/tests/DocumentTesting.h"
#include "document/tests/FakeFormulFieldControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace UPIT11A40A_W1State_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// A PIT-40A/11A with controls over its two strike-out boxes and one other
// box, and a frame state whose view is recorded.
class StrikeOutFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = NewRozliczenie(rrPodatnika);
    doc = r->PIT40A11ACollection()->Add(kogo_podatnika);
    ASSERT_NE(doc, nullptr);
    pit40a = Item(kSkresleniePIT40A);
    pit11a = Item(kSkresleniePIT11A);
    // A fatal failure in SetUp keeps the test body from running, so no control is built over a
    // null item.
    ASSERT_TRUE(pit40a && pit11a);
    c40a = std::make_unique<TFakeFormulFieldControl>(pit40a);
    c11a = std::make_unique<TFakeFormulFieldControl>(pit11a);
    other = std::make_unique<TFakeFormulFieldControl>(QStringLiteral("PIT40A11A.NazwaOpisPlatnika.Tekst"));
  }
  TIntf<IDataTransferItem> Item(const char16_t* analytic) {
    return doc->DataTransferForm()->FindItemByAnalytic(QString::fromUtf16(analytic));
  }
  std::unique_ptr<TPIT11A40A_W1State> Make(std::vector<IFormulFieldControl*> controls) {
    // The callbacks write into the fixture through this, so a state must go before the fixture
    // does; the tests keep it in a local.
    return std::make_unique<TPIT11A40A_W1State>(
        controls, TPIT11A40A_W1State::TView{[this](bool a, bool b) { shown = {a, b}; },
                                            [this](bool v) { visible.push_back(v); }});
  }
  // The unrelated control stands first, so the strike-out controls can't be taken from the front
  // of the list.
  std::unique_ptr<TPIT11A40A_W1State> Make() { return Make({other.get(), c40a.get(), c11a.get()}); }

  // Declared first and so destroyed last: doc points into it, and the items and controls below
  // were made from its form.
  std::unique_ptr<TRozliczenie> r;
  TPIT40A11A* doc = nullptr;
  TIntf<IDataTransferItem> pit40a, pit11a;
  std::unique_ptr<TFakeFormulFieldControl> c40a, c11a, other;
  std::pair<bool, bool> shown{false, false};
  // Keeps every call, unlike shown, so a test can also count how often the state reported.
  std::vector<bool> visible;
};

TEST_F(StrikeOutFrameTest, TheFrameShowsOnlyWhileNeitherStrikeOutIsSet) {
  struct {
    bool set40a, set11a, visible;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    pit40a->SetAsBool(c.set40a);
    pit11a->SetAsBool(c.set11a);
    // Emptied after the items are set, so the one entry expected below comes from the constructor.
    visible.clear();
    auto state = Make();
    EXPECT_TRUE(state->Assigned());
    EXPECT_EQ(shown, std::make_pair(c.set40a, c.set11a));
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0], c.visible);
    EXPECT_EQ(state->Visible(), c.visible);
  }
}

TEST_F(StrikeOutFrameTest, TickingABoxOfTheFrameStrikesOutTheOtherTitleAndHidesTheFrame) {
  for (bool tick40a : {true, false}) {
    SCOPED_TRACE(tick40a ? "PIT-11A ticked" : "PIT-40A ticked");
    // The first round leaves a strike-out set; without this reset the second would start with a
    // hidden frame.
    pit40a->SetAsBool(false);
    pit11a->SetAsBool(false);
    auto state = Make();
    ASSERT_TRUE(state->Visible());
    if (tick40a) {
      // Sets the item that strikes out PIT-40A, which is what ticking the frame's PIT-11A box
      // means; shown then becomes {true, false}.
      state->PIT40AChange(true);
    } else {
      state->PIT11AChange(true);
    }
    EXPECT_EQ(pit40a->GetAsBool(), tick40a);
    EXPECT_EQ(pit11a->GetAsBool(), !tick40a);
    EXPECT_FALSE(state->Visible());
    EXPECT_FALSE(visible.back());
    EXPECT_EQ(shown, std::make_pair(tick40a, !tick40a));
  }
}

TEST_F(StrikeOutFrameTest, CopyingTheFormsStateWritesNothingBackAndClearingBothShowsTheFrameAgain) {
  pit40a->SetAsBool(true);
  int writesFromView = 0;
  std::unique_ptr<TPIT11A40A_W1State> state;
  // A view whose check boxes report their change as a real one does.
  state = std::make_unique<TPIT11A40A_W1State>(
      std::vector<IFormulFieldControl*>{c40a.get(), c11a.get()},
      TPIT11A40A_W1State::TView{[&](bool a, bool b) {
                                  // The constructor already calls the view, before the new object
                                  // has reached the pointer, so that first call is dropped and not
                                  // counted.
                                  if (!state) return;
                                  state->PIT40AChange(a);
                                  state->PIT11AChange(b);
                                  ++writesFromView;
                                },
                                [&](bool v) { visible.push_back(v); }});
  EXPECT_FALSE(state->Visible());
  c40a->ChangeOnForm(false);
  EXPECT_EQ(writesFromView, 1);
  // The view's echo, PIT40AChange(false) and PIT11AChange(false), only repeats what the form holds
  // and must not be written to the controls again.
  EXPECT_EQ(c40a->Writes + c11a->Writes, 0);
  EXPECT_TRUE(state->Visible());
  EXPECT_TRUE(visible.back());
}

TEST_F(StrikeOutFrameTest, WithoutBothStrikeOutControlsTheFrameNeverShowsNorWrites) {
  // Each page lacks at least one of the two controls; having just one of them counts as having
  // neither.
  const std::vector<std::vector<IFormulFieldControl*>> pages{
      {}, {other.get()}, {c40a.get(), other.get()}, {c11a.get()}};
  for (const auto& page : pages) {
    visible.clear();
    auto state = Make(page);
    EXPECT_FALSE(state->Assigned());
    EXPECT_FALSE(state->Visible());
    // The visibility callback isn't called at all, not even with false.
    EXPECT_TRUE(visible.empty());
    state->PIT40AChange(true);
    state->PIT11AChange(true);
    EXPECT_EQ(c40a->Writes + c11a->Writes, 0);
    EXPECT_EQ(c40a->HandlerCount() + c11a->HandlerCount(), 0u);
  }
  EXPECT_FALSE(pit40a->GetAsBool());
}

TEST_F(StrikeOutFrameTest, TheFrameLeavesTheControlsHandlersWhenItGoes) {
  auto state = Make();
  EXPECT_EQ(c40a->HandlerCount(), 1u);
  EXPECT_EQ(c11a->HandlerCount(), 1u);
  // The destructor takes both handlers away; one left behind would call into a destroyed state.
  state.reset();
  EXPECT_EQ(c40a->HandlerCount() + c11a->HandlerCount(), 0u);
  c40a->ChangeOnForm(true);  // nothing is left to call into the frame
}

TEST_F(StrikeOutFrameTest, TheFormViewMakesTheFrameOnlyOnTheFirstRenderedPageOfAPIT40A11A) {
  TPITFormul* pit11 = r->PIT11Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit11, nullptr);
  // The accepted call; each line below changes one argument of it, and a null form is answered
  // with false.
  EXPECT_TRUE(PIT11A40AFrameWanted(doc, 0, true));
  EXPECT_FALSE(PIT11A40AFrameWanted(doc, 1, true));
  EXPECT_FALSE(PIT11A40AFrameWanted(doc, 0, false));
  EXPECT_FALSE(PIT11A40AFrameWanted(pit11, 0, true));
  EXPECT_FALSE(PIT11A40AFrameWanted(nullptr, 0, true));
}

}  // namespace

}  // namespace UPIT11A40A_W1State_test
