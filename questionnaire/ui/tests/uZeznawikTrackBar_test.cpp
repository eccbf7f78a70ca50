/*
 * Checks how a slider divides one total between a tax scale amount and a lump sum. The pure
 * functions are tested first: amounts to position, position to split, and text to amount. The
 * fixture then joins two edits, their fields and a fake model, where moving the slider changes
 * only the texts and the timer writes the fields once the mouse button is up. The mouse state and
 * the controls host are set globally, so each fixture installs them and resets them when it ends.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/URozliczenie.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace uZeznawikTrackBar_test {

using namespace zwkui_test;
using namespace uZeznawikControls;

// The fractional part goes in as hundredths of a grosz: Zl(1234, 56) passes 1234 and 5600.
Currency Zl(std::int64_t zloty, std::int64_t grosze = 0) { return Currency::FromUnits(zloty, grosze * 100); }

// The scale's part is not listed, because the test derives it from the total.
struct TSplitCase {
  Currency Total;
  int Position;
  Currency Ryczalt;
};

class TrackBarSplitTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(TrackBarSplitTest, TheTwoPartsAlwaysMakeTheTotal) {
  const TSplitCase& c = GetParam();
  const TTrackBarSplit s = TrackBarSplitOf(c.Total, c.Position);
  EXPECT_EQ(s.Ryczalt, c.Ryczalt) << s.Ryczalt.Raw();
  // Compared as raw values, so not even a fraction of a grosz may get lost between the parts.
  EXPECT_EQ((s.Ryczalt + s.Skala).Raw(), c.Total.Raw());
}

// The position is the lump sum's percentage of the total. 1234 at 30 gives 370.20, rounded to 370;
// 500 at 5 gives 25, which goes to 20, and at 7 gives 35, which goes to 40. 109 at 99 gives
// 107.91, whose ten is 110 and above the total, so it stays; 101 at 99 gives 99.99, and its ten,
// 100, still fits. Position 100 takes the whole total with its grosze.
INSTANTIATE_TEST_SUITE_P(
    Totals, TrackBarSplitTest,
    ::testing::Values(
        // Above 100 zł the lump sum goes to whole tens.
        TSplitCase{Zl(1234), 30, Zl(370)}, TSplitCase{Zl(1234), 0, Zl(0)}, TSplitCase{Zl(1234), 1, Zl(10)},
        TSplitCase{Zl(1234), 50, Zl(620)}, TSplitCase{Zl(1234), 99, Zl(1220)},
        TSplitCase{Zl(1234, 56), 100, Zl(1234, 56)},
        // Ties go to the even ten.
        TSplitCase{Zl(500), 5, Zl(20)}, TSplitCase{Zl(500), 7, Zl(40)},
        // A ten that would reach the total stays unrounded.
        TSplitCase{Zl(109), 99, Zl(107, 91)}, TSplitCase{Zl(101), 99, Zl(100)},
        // Up to 100 zł to the grosz.
        TSplitCase{Zl(80), 1, Zl(0, 80)}, TSplitCase{Zl(80), 33, Zl(26, 40)}, TSplitCase{Zl(99, 99), 99, Zl(98, 99)},
        TSplitCase{Zl(100), 55, Zl(55)}, TSplitCase{Zl(0, 3), 50, Zl(0, 2)}));

TEST(TrackBar, PositionOfTheAmounts) {
  // Current is the position before the call. It survives only when an amount is negative; two
  // zeros give the middle and a disabled slider. Otherwise the result is the lump sum's share: 100
  // of 400 is 25.
  struct TCase {
    Currency Skala, Ryczalt;
    int Current;
    bool Enabled;
    int Position;
  } cases[] = {
      {Zl(0), Zl(0), 70, false, 50},   {Zl(100), Zl(0), 70, true, 0},  {Zl(0), Zl(5), 70, true, 100},
      {Zl(300), Zl(100), 70, true, 25}, {Zl(-5), Zl(10), 70, true, 70}, {Zl(10), Zl(-5), 70, true, 70},
  };
  for (const TCase& c : cases) {
    const TTrackBarPosition p = TrackBarPositionOf(c.Skala, c.Ryczalt, c.Current);
    EXPECT_EQ(p.Enabled, c.Enabled);
    EXPECT_EQ(p.Position, c.Position);
  }
}

TEST(TrackBar, AmountsReadFromTheEdits) {
  // The "Suma=" prefix, the thousands space and the currency are all dropped; text without a
  // number counts as zero.
  EXPECT_EQ(TrackBarAmount(QStringLiteral("Suma=1 234,50 zł")), Zl(1234, 50));
  EXPECT_EQ(TrackBarAmount(QStringLiteral(" 12,00 zł ")), Zl(12));
  EXPECT_EQ(TrackBarAmount(QStringLiteral("abc")), Zl(0));
  EXPECT_EQ(TrackBarAmount(QString()), Zl(0));
  EXPECT_EQ(TrackBarAmountText(Zl(370)), QStringLiteral("370,00 zł"));
  EXPECT_EQ(TrackBarAmountText(Zl(864, 5)), QStringLiteral("864,05 zł"));
}

// Two amount answers of one item, the scale's and the lump sum's.
class TSplitItem : public TFakeNode {
 public:
  // The two answers are already made here, since member initialisers run before the constructor's
  // body.
  TSplitItem() {
    Children = {TIntf<ISysNode>(static_cast<IZezNode*>(Skala.get())),
                TIntf<ISysNode>(static_cast<IZezNode*>(Ryczalt.get()))};
  }
  TIntf<TFakeCurrency> Skala{new TFakeCurrency};
  TIntf<TFakeCurrency> Ryczalt{new TFakeCurrency};
};

class TSplitUiItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  void CreateFields() override {
    auto* m = dynamic_cast<TSplitItem*>(ZezNode().get());
    // With any other model node no field is made and both pointers stay null.
    if (!m) return;
    Skala = Make<TZeznawikField>(this, TIntf<IZezField>(m->Skala.get()));
    Ryczalt = Make<TZeznawikField>(this, TIntf<IZezField>(m->Ryczalt.get()));
  }
  void OnFieldChanged(TZeznawikField* Sender) override {
    ++Changed;
    // The base still has to handle the change; the override only counts it.
    TZeznawikItem::OnFieldChanged(Sender);
  }
  TZeznawikFrameClass GetFrameClass() override {
    return [](QWidget* p) -> TZeznawikBaseFrame* { return new TStandInFrame(p); };
  }
  TZeznawikField* Skala = nullptr;
  TZeznawikField* Ryczalt = nullptr;
  int Changed = 0;
};

class TNoCallouts : public IZeznawikControlsHost {
 public:
  bool ShowCalloutMessagesWithFormulControl() override { return false; }
};

// A controller that can make a model root.
struct TRootController {
  TRootController() : Z(TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); })) {}
  ~TRootController() { Z->Free(); }
  uZeznawik::TZeznawik* Z;
};

// The members' order matters: the controller comes first and so outlives the model and the window.
// The edits and the slider are children of Window and are deleted with it.
struct TSliderFixture {
  TSliderFixture(Currency skala, Currency ryczalt) : Model(new TSplitItem) {
    SetZeznawikControlsHost(std::make_shared<TNoCallouts>());
    Model->Skala->Value = QVariant::fromValue(skala);
    Model->Ryczalt->Value = QVariant::fromValue(ryczalt);
    Item = TZeznawikBaseClass::Make<TSplitUiItem>(H.Z, TIntf<IZezNode>(Model.get()));
    Skala = new TEdit(&Window);
    Ryczalt = new TEdit(&Window);
    Bar = new TTrackBar(&Window);
    Skala->SetZeznawikField(Item->Skala);
    Ryczalt->SetZeznawikField(Item->Ryczalt);
    // Comes after both edits have their fields, because the slider is placed from the edits'
    // amounts.
    Bar->Update(Skala, Ryczalt);
    // The hook is shared by all sliders and captures this fixture, so the destructor has to
    // replace it.
    TTrackBar::LeftButtonDown() = [this] { return Held; };
  }
  ~TSliderFixture() {
    TTrackBar::LeftButtonDown() = [] { return false; };
    // The controller frees only its collections.
    Item->Free();
    SetZeznawikControlsHost(nullptr);
  }
  TRootController H;
  TIntf<TSplitItem> Model;
  TSplitUiItem* Item;
  QWidget Window;
  TEdit* Skala;
  TEdit* Ryczalt;
  TTrackBar* Bar;
  bool Held = false;
};

TEST(TrackBar, UpdatePlacesTheSliderAndIsDisabledAtZero) {
  TSliderFixture zero(Zl(0), Zl(0));
  EXPECT_FALSE(zero.Bar->isEnabled());
  EXPECT_EQ(zero.Bar->value(), 50);
  TSliderFixture both(Zl(900), Zl(100));
  EXPECT_TRUE(both.Bar->isEnabled());
  // 100 of 1000 is 10 percent.
  EXPECT_EQ(both.Bar->value(), 10);
  EXPECT_FALSE(both.Bar->Timer()->isActive());  // placing writes nothing
}

TEST(TrackBar, AMoveShowsTheSplitAndTheReleaseWritesBothFields) {
  TSliderFixture fx(Zl(1234), Zl(0));
  fx.Held = true;
  // 30 percent of 1234 is 370.20, rounded to 370, which leaves 864 for the scale.
  fx.Bar->setValue(30);
  EXPECT_EQ(fx.Ryczalt->text(), QStringLiteral("370,00 zł"));
  EXPECT_EQ(fx.Skala->text(), QStringLiteral("864,00 zł"));
  ASSERT_TRUE(fx.Bar->Timer()->isActive());
  fx.Bar->TimerFired();  // the button is still held: nothing yet
  EXPECT_EQ(fx.Model->Ryczalt->Writes, 0);
  fx.Held = false;
  // Two fields are written but the controls are refreshed once, and the update lock must be open
  // again afterwards.
  const int refreshes = fx.H.Z->UpdateCount;
  fx.Bar->TimerFired();
  EXPECT_FALSE(fx.Bar->Timer()->isActive());
  EXPECT_EQ(fx.Model->Ryczalt->Value.value<Currency>(), Zl(370));
  EXPECT_EQ(fx.Model->Skala->Value.value<Currency>(), Zl(864));
  EXPECT_GE(fx.Item->Changed, 1);
  EXPECT_EQ(fx.H.Z->UpdateCount, refreshes + 1);
  EXPECT_FALSE(fx.H.Z->LockUpdateControls());
}

TEST(TrackBar, AtTheEndsOnlyOneFieldKeepsTheTotal) {
  for (int position : {0, 100}) {
    // The total is 600 + 634.56 = 1234.56. At either end the other field becomes empty, an invalid
    // QVariant, rather than a stored zero.
    TSliderFixture fx(Zl(600), Zl(634, 56));
    fx.Bar->setValue(position);
    fx.Bar->TimerFired();
    const Currency total = Zl(1234, 56);
    if (position == 100) {
      EXPECT_EQ(fx.Model->Ryczalt->Value.value<Currency>(), total);
      EXPECT_FALSE(fx.Model->Skala->Value.isValid());
    } else {
      EXPECT_EQ(fx.Model->Skala->Value.value<Currency>(), total);
      EXPECT_FALSE(fx.Model->Ryczalt->Value.isValid());
    }
  }
}

TEST(TrackBar, ARefusedReturnWritesNothingAndASumStopsTheSplit) {
  {
    // A settlement without a lump-sum return; its question is answered "Nie":
    // the whole amount stays on the scale.
    TRozliczenie r(rrPodatnika);
    TSliderFixture fx(Zl(500), Zl(500));
    fx.H.Z->Refresh(true, r.DataTransferSet());
    ASSERT_FALSE(r.DataTransferSet()->GetPIT28(kogo_podatnika, false));
    fx.Ryczalt->SetFormulRequire(afrRyczaltPodatnik);
    fx.Bar->setValue(20);
    TMessageBoxScript script;
    // The answers are used in order: the first refuses the return, the second closes the message
    // that follows. The scale then gets 500 + 500 = 1000 instead of the 800 that position 20 would
    // leave it.
    script.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Ok"));
    fx.Bar->TimerFired();
    ASSERT_EQ(script.Requests().size(), 2);
    EXPECT_TRUE(script.Requests()[0].Text.startsWith(QStringLiteral("Odliczenie od ryczałtu")));
    EXPECT_EQ(fx.Model->Skala->Value.value<Currency>(), Zl(1000));
    EXPECT_FALSE(fx.Model->Ryczalt->Value.isValid());
    // The root works on the set of r, so it is released while r still exists.
    fx.H.Z->FreeZeznawikRoot();
  }
  {
    TSliderFixture fx(Zl(500), Zl(500));
    fx.Model->Skala->Sum = QStringLiteral("400+100");
    // The sum was put into the model after the edit had been filled, so the edit must read its
    // field again.
    fx.Skala->ZeznawikControl()->RefreshFromField();
    fx.Bar->setValue(20);
    // The slider's move must not overwrite a sum. When the timer fires, one message is shown and
    // neither field is written.
    EXPECT_TRUE(fx.Skala->text().startsWith(QStringLiteral("Suma=")));
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    fx.Bar->TimerFired();
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text, TTrackBar::kSumatorMessage);
    EXPECT_EQ(fx.Model->Ryczalt->Writes, 0);
    EXPECT_EQ(fx.Model->Skala->Writes, 0);
  }
}

}  // namespace uZeznawikTrackBar_test
