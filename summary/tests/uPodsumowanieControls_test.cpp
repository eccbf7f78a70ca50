/*
 * Exercises the edits, check boxes and split slider of the summary, mostly bound to items of the
 * fake host's settlement. An edit takes its text from the item on SetDataTransferItem and writes
 * it back on Post, which recalculates and reloads the controls when asked to; the slider works on
 * two edits and commits them later from a timer. Hovering leads to callouts, whose buttons open
 * tooltips that a script answers here. Timer handlers are called directly, so that the tests
 * needn't wait for them. Locking, refreshing and the focus search reach the controls without being
 * handed them.
 */
#include "summary/uPodsumowanieControls.h"

#include "document/ItemValueText.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "formview/uFormView.h"
#include "formview/uPopupMenuControl.h"
#include "platform/TextFormat.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "summary/tests/PodsumowanieTesting.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace uPodsumowanieControls_test {

using namespace podsumowanie_testing;
using uPodsumowanie::TCheckBox;
using uPodsumowanie::TEdit;
using uPodsumowanie::TTrackBar;

// Two amounts the calculation leaves as entered, and one it checks.
const char kPrzychod[] = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota";
const char kZaliczka[] = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalEmer.Kwota";
const char kZus[] = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota";

// The second argument of FromUnits counts ten-thousandths, so grosze are multiplied by 100:
// Zl(120, 50) passes 120 and 5000, which is 120,50.
Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// The host's settlement with a PIT-37 of the taxpayer, and its items.
class ControlsTest : public ::testing::Test {
 protected:
  // The form is fetched on the first call and kept in Pit, so items taken by one test come from
  // the same form.
  TIntf<IDataTransferItem> Item(const char* analytic) {
    if (!Pit) Pit = TIntf<IDataTransferForm>(Set()->GetPITSkala(kogo_podatnika, true, rp_PIT37));
    return Pit->FindItemByAnalytic(QString::fromUtf8(analytic));
  }
  TIntf<IDataTransferSet> Set() { return Host.Rozliczenie->DataTransferSet(); }
  TIntf<IDataTransferItem> NrIdent() { return TIntf<IDataTransferItem>(Set()->GetPodatnik(kogo_podatnika)->GetNrIdent()); }
  void Enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
  }
  void Leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  }

  // Declared before Pit, so it is destroyed after it: the form is released while the host's
  // settlement still exists.
  TFakeHost Host;
  // The settlement's documents hold their forms in the program.
  TIntf<IDataTransferForm> Pit;
};

// Gives the item messages: a negative amount, recalculated.
void MakeNegative(const TIntf<IDataTransferItem>& item, const TIntf<IDataTransferSet>& set) {
  item->SetAsCurr(-Currency::FromUnits(5));
  set->Calculate();
}

// Fields are split at the bar, so an amount may keep its decimal comma, as in b|20,5|0; each row
// becomes comma text and the rows are packed into comma text again. Callers here pass at least one
// row.
QString Rows(const QStringList& rows) {
  QStringList entries;
  for (const QString& r : rows) entries << ToCommaText(r.split(u'|'));
  return ToCommaText(entries);
}

// --- posting -----------------------------------------------------------------------------------

struct TPostCase {
  const char* Name;
  bool Identifier;     // the tax identifier (a text item) instead of an amount
  const char* Typed;
  const char* Stored;  // the item's plain text after the post; "" empty, nullptr: its own message
  const char* Shown;   // the edit's text after the refresh
};

// WithParamInterface is used instead of TestWithParam because ControlsTest already derives from
// ::testing::Test, and a second Test base would make the fixture ambiguous.
class EditPostTest : public ControlsTest, public ::testing::WithParamInterface<TPostCase> {};

TEST_P(EditPostTest, Table) {
  const TPostCase& c = GetParam();
  TEdit edit(&Host.Owner);
  edit.Pesel = c.Identifier;
  TIntf<IDataTransferItem> item = c.Identifier ? NrIdent() : Item(kPrzychod);
  ASSERT_TRUE(item);
  // A value is there beforehand, so the Cleared case shows that Post empties the item and not just
  // that it was empty.
  SetItemValueText(item.get(), QStringLiteral("1"));
  edit.SetDataTransferItem(item);
  edit.SetText(QString::fromUtf8(c.Typed));
  const int refreshes = int(FormulRefreshSerial());
  // The first argument asks for the recalculation and refresh that the checks below count; the
  // second, left false, would force the writing of an unchanged text.
  edit.Post(true, false);
  if (c.Stored) {
    EXPECT_EQ(GetItemValueText(item.get()), QString::fromUtf8(c.Stored));
    EXPECT_EQ(item->GetIsEmpty(), QString::fromUtf8(c.Stored).isEmpty());
  } else {
    EXPECT_GT(item->ErrorCount(), 0);
  }
  EXPECT_EQ(edit.GetText(), QString::fromUtf8(c.Shown));
  EXPECT_EQ(edit.LastValue(), edit.GetText());
  // Recalculated and shown elsewhere; the comparison is asked to refresh.
  EXPECT_GT(int(FormulRefreshSerial()), refreshes);
  EXPECT_EQ(Host.TablesRefreshes, 1);
  EXPECT_EQ(Host.PageTablesRefreshes, 1);
  EXPECT_EQ(Host.WaitDepth, 0);
}

// Spaces go and a dot counts as the decimal comma: " 1 234.5 " is stored as 1234,5 and shown with
// two decimals as 1234,50. The identifier loses its hyphens and stays text.
INSTANTIATE_TEST_SUITE_P(
    Typed, EditPostTest,
    ::testing::Values(TPostCase{"Amount", false, "1234,56", "1234,56", "1234,56"},
                      TPostCase{"DotAndGroups", false, " 1 234.5 ", "1234,5", "1234,50"},
                      TPostCase{"Cleared", false, "", "", ""},
                      TPostCase{"NotAnAmountStaysShown", false, "dwa", nullptr, "dwa"},
                      TPostCase{"IdentifierWithoutHyphens", true, "850-101-12-34", "8501011234", "8501011234"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ControlsTest, TheFirstPostWritesAndAnUnchangedOneOnlyWhenForced) {
  TEdit edit(&Host.Owner);
  TIntf<IDataTransferItem> item = Item(kPrzychod);
  item->SetAsCurr(Zl(10));
  edit.SetDataTransferItem(item);
  EXPECT_EQ(edit.GetText(), QStringLiteral("10,00"));
  EXPECT_TRUE(edit.FirstPost());
  item->SetAsCurr(Zl(99));  // changed behind the edit's back
  edit.Post(false, false);  // first post: written although unchanged
  EXPECT_EQ(item->GetAsCurr(), Zl(10));
  item->SetAsCurr(Zl(99));
  // This is no longer the first post and the text hasn't changed since, so 99 stays; the forced
  // post after it writes the edit's 10,00 over it.
  edit.Post(false, false);
  EXPECT_EQ(item->GetAsCurr(), Zl(99));
  edit.Post(false, true);
  EXPECT_EQ(item->GetAsCurr(), Zl(10));
  // Without UpdateControls nothing is recalculated.
  EXPECT_EQ(Host.TablesRefreshes, 0);
}

TEST_F(ControlsTest, ABreakdownMarksTheEditAndAnEmptiedEditDropsIt) {
  TEdit edit(&Host.Owner);
  TIntf<IDataTransferItem> item = Item(kPrzychod);
  item->SetSumatorObliczeniowki(Rows({"a|100|0", "b|20,5|0"}));
  ASSERT_EQ(item->GetAsCurr(), Zl(120, 50));
  edit.SetDataTransferItem(item);
  // The widget's text carries the SUMA= mark, while GetText gives the bare amount: 100 + 20,50
  // makes 120,50. The edit is read-only while the item has a breakdown.
  EXPECT_EQ(edit.text(), QStringLiteral("SUMA=120,50"));
  EXPECT_EQ(edit.GetText(), QStringLiteral("120,50"));
  EXPECT_TRUE(edit.isReadOnly());
  // Emptied with no calculated lines to fall back on: the breakdown and
  // the value go.
  edit.SetText(QString());
  edit.Post(true, false);
  EXPECT_TRUE(item->GetIsEmpty());
  EXPECT_TRUE(item->GetSumatorObliczeniowki().isEmpty());
  EXPECT_EQ(edit.text(), QString());
  EXPECT_FALSE(edit.isReadOnly());
}

TEST_F(ControlsTest, WithTheQuestionnaireShownThePostGoesThroughTheQuestionnaire) {
  Host.ZeznawikShown = true;
  TEdit edit(&Host.Owner);
  edit.SetDataTransferItem(Item(kPrzychod));
  edit.SetText(QStringLiteral("7"));
  edit.Post(true, false);
  EXPECT_EQ(Host.ZeznawikRecalculations, 1);
  EXPECT_EQ(Host.TablesRefreshes, 0);
}

TEST_F(ControlsTest, ACheckBoxWritesItsStateThenCallsItsHandler) {
  TCheckBox box(&Host.Owner);
  TIntf<IDataTransferItem> item(Set()->GetPodatnik(kogo_podatnika)->GetMalzonekZmarl());
  ASSERT_TRUE(item);
  int changes = 0;
  bool stateAtChange = false;
  // The handler reads the item itself, so stateAtChange shows whether the item had been written by
  // the time the handler ran.
  box.OnChange = [&] {
    ++changes;
    stateAtChange = item->GetAsBool();
  };
  box.SetDataTransferItem(item);  // the same state: no change
  EXPECT_EQ(changes, 0);
  box.setChecked(true);
  EXPECT_TRUE(item->GetAsBool());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(stateAtChange);
  EXPECT_EQ(Host.TablesRefreshes, 1);
  // A change by loading reaches the handler but writes nothing.
  item->SetAsBool(false);
  RefreshPodsumowanieControls();
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(stateAtChange);
  EXPECT_EQ(Host.TablesRefreshes, 1);
}

// --- colours -----------------------------------------------------------------------------------

TEST_F(ControlsTest, ColoursFollowTheStateThenTheMessagesThenTheKind) {
  TEdit edit(&Host.Owner);
  TIntf<IDataTransferItem> item = Item(kZus);
  edit.SetDataTransferItem(item);
  EXPECT_EQ(edit.Color(), item->IsResultField() ? uPodsumowanie::TPodsumowanieColors::ResultField
                                                 : uPodsumowanie::TPodsumowanieColors::Default);
  EXPECT_TRUE(edit.BackgroundVisible());
  Enter(&edit);
  EXPECT_EQ(edit.Color(), uPodsumowanie::TPodsumowanieColors::MouseOver);
  EXPECT_FALSE(edit.BackgroundVisible());
  // The pointer has to leave first, or the hover colour could still be in force when the message
  // colour is checked.
  Leave(&edit);
  MakeNegative(item, Set());
  ASSERT_GT(item->ErrorCount(), 0);
  edit.UpdateColors();
  EXPECT_EQ(edit.Color(), GetMessageTypeBackgroundFieldColor(GetItemHighestMessageType(item.get())));
}

// --- the split slider --------------------------------------------------------------------------

struct TSliderCase {
  const char* Name;
  const char* Skala;
  const char* Ryczalt;
  // The lump-sum side's percentage of both amounts together, 50 when both are zero; Position is
  // the percentage it is moved to.
  int StartPosition;
  int Position;
  const char* NewSkala;
  const char* NewRyczalt;
};

class SliderTest : public ControlsTest, public ::testing::WithParamInterface<TSliderCase> {};

TEST_P(SliderTest, Table) {
  const TSliderCase& c = GetParam();
  TEdit skala(&Host.Owner), ryczalt(&Host.Owner);
  skala.SetText(QString::fromUtf8(c.Skala));
  ryczalt.SetText(QString::fromUtf8(c.Ryczalt));
  TTrackBar bar(&Host.Owner);
  bar.Update(&skala, &ryczalt);
  EXPECT_EQ(bar.value(), c.StartPosition);
  EXPECT_TRUE(bar.isEnabled());
  EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
  bar.setValue(c.Position);
  EXPECT_EQ(skala.GetText(), QString::fromUtf8(c.NewSkala));
  EXPECT_EQ(ryczalt.GetText(), QString::fromUtf8(c.NewRyczalt));
  EXPECT_TRUE(bar.Timer()->isActive());
}

// The moved share is rounded to tens when the total is above 100: 33% of 1234,56 is 407,40, so
// 410,00 moves and 824,56 stays. At 100 or less it is rounded to grosze, 55,55 giving 18,33. For
// 108 at 98% the tens would give 110, more than there is, so the exact 105,84 is used. At position
// 100 the whole 1234,56 goes across, not the 1230 of the rounding.
INSTANTIATE_TEST_SUITE_P(
    Split, SliderTest,
    ::testing::Values(TSliderCase{"BothZero", "", "", 50, 70, "", ""},
                      TSliderCase{"TensAboveHundred", "1234,56", "", 0, 33, "824,56", "410,00"},
                      TSliderCase{"NoTensAtOrBelowHundred", "55,55", "", 0, 33, "37,22", "18,33"},
                      TSliderCase{"ExactlyHundred", "100", "", 0, 33, "67,00", "33,00"},
                      TSliderCase{"JustAboveHundred", "100,01", "", 0, 33, "70,01", "30,00"},
                      TSliderCase{"TensWouldReachTheTotal", "108", "", 0, 98, "2,16", "105,84"},
                      TSliderCase{"AllToTheLumpSum", "1000", "234,56", 19, 100, "", "1234,56"},
                      TSliderCase{"StartsFromTheShares", "300", "100", 25, 0, "400,00", ""},
                      TSliderCase{"LumpSumOnly", "", "5", 100, 50, "2,50", "2,50"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ControlsTest, TheSliderCommitsBothSidesOnceTheButtonIsUp) {
  TEdit skala(&Host.Owner), ryczalt(&Host.Owner);
  TIntf<IDataTransferItem> a = Item(kPrzychod), b = Item(kZaliczka);
  a->SetAsCurr(Zl(200));
  skala.SetDataTransferItem(a);
  ryczalt.SetDataTransferItem(b);
  TTrackBar bar(&Host.Owner);
  bool held = true;
  // Takes the place of the mouse button, so the test decides when the slider is let go.
  bar.LeftButtonDown = [&] { return held; };
  skala.SetTrackBar(&bar);
  bar.Update(&skala, &ryczalt);
  bar.setValue(25);
  bar.CommitTimer();  // still held: nothing yet
  EXPECT_EQ(a->GetAsCurr(), Zl(200));
  held = false;
  // Now both items are written: 25% of 200 is 50 for the second side, and 150 stays with the
  // first.
  bar.CommitTimer();
  EXPECT_FALSE(bar.Timer()->isActive());
  EXPECT_EQ(a->GetAsCurr(), Zl(150));
  EXPECT_EQ(b->GetAsCurr(), Zl(50));
  // A side with a breakdown keeps the slider still.
  a->SetSumatorObliczeniowki(Rows({"x|150|0"}));
  bar.UpdatePosition();
  EXPECT_FALSE(bar.isEnabled());
}

// --- locking -----------------------------------------------------------------------------------

TEST_F(ControlsTest, LockingTwiceAndUnlockingOnceLeavesEveryControlAsItWas) {
  // The controls start in different states: plain can be edited, summed becomes read-only through
  // its breakdown, box is enabled and off is disabled by the test.
  TEdit plain(&Host.Owner), summed(&Host.Owner);
  TCheckBox box(&Host.Owner), off(&Host.Owner);
  plain.SetDataTransferItem(Item(kPrzychod));
  TIntf<IDataTransferItem> s = Item(kZaliczka);
  s->SetSumatorObliczeniowki(Rows({"x|1|0"}));
  summed.SetDataTransferItem(s);
  off.setEnabled(false);
  LockPodsumowanieControls();
  // A second lock must not take the locked state for the original one, or the single unlock below
  // would leave plain read-only and box disabled.
  LockPodsumowanieControls();
  EXPECT_TRUE(PodsumowanieControlsLocked());
  EXPECT_TRUE(plain.isReadOnly());
  EXPECT_FALSE(box.isEnabled());
  RefreshPodsumowanieControls();  // a reload keeps them locked
  EXPECT_TRUE(plain.isReadOnly());
  UnlockPodsumowanieControls();
  EXPECT_FALSE(PodsumowanieControlsLocked());
  EXPECT_FALSE(plain.isReadOnly());
  // Unlocking puts back what was there, so a breakdown still keeps its edit read-only and a
  // control disabled beforehand stays disabled.
  EXPECT_TRUE(summed.isReadOnly());
  EXPECT_TRUE(box.isEnabled());
  EXPECT_FALSE(off.isEnabled());
  UnlockPodsumowanieControls();  // not locked: nothing
  EXPECT_FALSE(plain.isReadOnly());
}

// --- callouts ----------------------------------------------------------------------------------

struct TCalloutCase {
  const char* Name;
  QPoint At;
  bool Below;      // the message callout under the edit, pointer on top
  bool RightSide;  // the tool callout right of the edit, pointer on the left
};

class CalloutTest : public ControlsTest, public ::testing::WithParamInterface<TCalloutCase> {};

TEST_P(CalloutTest, PlacedByTheEdges) {
  const TCalloutCase& c = GetParam();
  TEdit edit(&Host.Owner);
  edit.setGeometry(QRect(c.At, QSize(200, 28)));
  TIntf<IDataTransferItem> item = Item(kZus);
  edit.SetDataTransferItem(item);
  MakeNegative(item, Set());
  ASSERT_GT(item->ErrorCount(), 0);
  Host.Owner.show();
  Enter(&edit);
  EXPECT_TRUE(edit.ShowTimer()->isActive());
  EXPECT_EQ(edit.ShowTimer()->interval(), TEdit::kHoverMs);
  // Called directly instead of waiting kHoverMs for the timer checked above.
  edit.ShowCallouts();
  auto* m = edit.MessageCalloutPanel();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->parentWidget(), &Host.Owner);
  EXPECT_TRUE(m->Animation());  // hovered, not focused
  EXPECT_EQ(MessageCalloutList(), QList<uPodsumowanie::TMessageCalloutPanel*>{m});
  EXPECT_EQ(m->width(), uPodsumowanie::TMessageCalloutPanel::kWidth);
  if (c.Below) {
    EXPECT_EQ(m->CalloutPosition(), TCalloutPosition::Top);
    // QRect::bottom() is the last row inside, so one is added: an edit at y 5 and 28 high has its
    // bottom at 32, and the callout starts at 33.
    EXPECT_EQ(m->y(), edit.geometry().bottom() + 1);
  } else {
    EXPECT_EQ(m->CalloutPosition(), TCalloutPosition::Bottom);
    EXPECT_EQ(m->geometry().bottom() + 1, edit.y());
  }
  EXPECT_GE(m->x(), 0);
  auto* t = edit.TooltipCalloutPanel();
  ASSERT_TRUE(t);  // an amount: the breakdown button
  EXPECT_TRUE(t->SumatorButton());
  EXPECT_FALSE(t->CalendarButton());
  EXPECT_FALSE(t->ListButton());
  if (c.RightSide) {
    EXPECT_EQ(t->CalloutPosition(), TCalloutPosition::Left);
    EXPECT_GT(t->x(), edit.geometry().right());
  } else {
    EXPECT_EQ(t->CalloutPosition(), TCalloutPosition::Right);
    EXPECT_LT(t->geometry().center().x(), edit.x());
  }
  // Neither hovered nor focused: the rebuild closes both.
  Leave(&edit);
  edit.ShowCallouts();
  EXPECT_FALSE(edit.MessageCalloutPanel());
  EXPECT_FALSE(edit.TooltipCalloutPanel());
  EXPECT_TRUE(MessageCalloutList().isEmpty());
  EXPECT_TRUE(TooltipCalloutList().isEmpty());
}

// In the middle the message goes above the edit and the tools to its left. At y 5 there is no room
// above, at x 2 none to the left, so one of the two callouts changes sides in each of those cases.
INSTANTIATE_TEST_SUITE_P(Edges, CalloutTest,
                         ::testing::Values(TCalloutCase{"Middle", QPoint(300, 300), false, false},
                                           TCalloutCase{"NearTheTop", QPoint(300, 5), true, false},
                                           TCalloutCase{"NearTheLeft", QPoint(2, 300), false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ControlsTest, AnEditInAWindowOfItsOwnParentsItsCalloutsThere) {
  // Made without a parent, so it is a window of its own. The callout belongs to it although
  // OwnerForm still names the host's window, and its position is in the dialog's coordinates,
  // ending right above y 150.
  QWidget dialog;
  dialog.resize(400, 300);
  TEdit edit(&dialog);
  edit.setGeometry(100, 150, 200, 28);
  TIntf<IDataTransferItem> item = Item(kZus);
  edit.SetDataTransferItem(item);
  MakeNegative(item, Set());
  dialog.show();
  EXPECT_EQ(edit.OwnerForm(), &Host.Owner);  // the main window by default
  Enter(&edit);
  edit.ShowCallouts();
  ASSERT_TRUE(edit.MessageCalloutPanel());
  EXPECT_EQ(edit.MessageCalloutPanel()->parentWidget(), &dialog);
  EXPECT_EQ(edit.MessageCalloutPanel()->geometry().bottom() + 1, edit.y());
}

TEST_F(ControlsTest, AToolButtonRunsItsHandlerAfterTheClick) {
  TEdit edit(&Host.Owner);
  edit.setGeometry(300, 300, 200, 28);
  edit.SetDataTransferItem(Item(kPrzychod));
  Host.Owner.show();
  Enter(&edit);
  edit.ShowCallouts();
  ASSERT_TRUE(edit.TooltipCalloutPanel());
  EXPECT_FALSE(edit.MessageCalloutPanel());  // no messages
  // The breakdown editor, answered by a script: a new breakdown.
  TTooltipScript script;
  // Answers the editor's request by putting one line of 30 in r.Text; after the true result the
  // text becomes the item's breakdown.
  script.Then([](TTooltipRequest& r) {
    r.Text = Rows({"a|30|0"});
    return true;
  });
  // The click only schedules the handler, so the script must not have seen a request yet when the
  // call returns.
  edit.TooltipCalloutPanel()->ButtonClick(edit.TooltipCalloutPanel()->SumatorButton());
  EXPECT_EQ(script.Requests().size(), 0);
  // A turn of the loop later (under load, later than a fixed wait).
  ASSERT_TRUE(QTest::qWaitFor([&] { return !script.Requests().empty(); }, 10000));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Sumator);
  EXPECT_FALSE(edit.DataTransferItem()->GetSumatorObliczeniowki().isEmpty());
  EXPECT_EQ(edit.DataTransferItem()->GetAsCurr(), Zl(30));
  EXPECT_EQ(edit.text(), QStringLiteral("SUMA=30,00"));
}

// --- the dictionary list ----------------------------------------------------------------------

// Dictionaries of one office, one country and one commune.
class TFakeDictionaries : public IDictionaryModule {
 public:
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override { return FUS; }
  const std::vector<TKrajRecord>& Kraje() const override { return FKraje; }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return FKraje; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return FWoj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return FPow; }
  const std::vector<TGminaRecord>& Gminy() const override { return FGm; }
  const std::vector<TSSERecord>& SSEY() const override { return FSSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return FSSEK; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return FTyp; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FDSPR; }

 private:
  // The office without its bank accounts.
  std::vector<TUrzadSkarbowyRecord> FUS{
      {"0202", "Urząd Skarbowy w Bystrzycy", "Naczelnik", "ul. Rynek 1, Bystrzyca", {}, {}, {}, {}, {}, {}, {}, {}, {}}};
  std::vector<TKrajRecord> FKraje{{"DE", "Niemcy"}};
  std::vector<TWojewodztwoRecord> FWoj{{"02", "DOLNOŚLĄSKIE"}};
  std::vector<TPowiatRecord> FPow{{"0208", "KŁODZKI", "DOLNOŚLĄSKIE"}};
  // The commune also names its district and voivodeship, the same texts the Commune case expects
  // in the linked edits.
  std::vector<TGminaRecord> FGm{{"020801", "BYSTRZYCA KŁODZKA", "KŁODZKI", "DOLNOŚLĄSKIE"}};
  std::vector<TSSERecord> FSSE;
  std::vector<TSSERodzajKosztuRecord> FSSEK;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTyp;
  std::vector<TNumerWyboruDSPR> FDSPR;
};

class TFakeTooltipServices : public ITooltipServices {
 public:
  // Hands out a pointer to its own member, so the dictionaries live as long as the services
  // object.
  IDictionaryModule* Dictionaries() override { return &Slowniki; }
  TFakeDictionaries Slowniki;
};

struct TListCase {
  const char* Name;
  TListType Type;
  bool OfficeLine;
  // Expected texts after the click: Value in the item of the edit, the other three in the country,
  // voivodeship and district items.
  const char* Value;
  const char* Kraj;
  const char* Wojewodztwo;
  const char* Powiat;
};

class ListButtonTest : public ControlsTest, public ::testing::WithParamInterface<TListCase> {};

TEST_P(ListButtonTest, FillsTheEditAndItsLinkedEdits) {
  const TListCase& c = GetParam();
  // The services are set for the whole program and taken back right after the click, before the
  // first assertion that could end the test and leave them in place for later ones.
  SetTooltipServices(std::make_shared<TFakeTooltipServices>());
  IPodatnik* p = Set()->GetPodatnik(kogo_podatnika).get();
  TEdit edit(&Host.Owner), kraj(&Host.Owner), woj(&Host.Owner), pow(&Host.Owner);
  kraj.SetDataTransferItem(TIntf<IDataTransferItem>(p->GetKraj()));
  woj.SetDataTransferItem(TIntf<IDataTransferItem>(p->GetWojewodztwo()));
  pow.SetDataTransferItem(TIntf<IDataTransferItem>(p->GetPowiat()));
  edit.Kraj = &kraj;
  edit.Wojewodztwo = &woj;
  edit.Powiat = &pow;
  // The four kinds besides the office share the commune's item. So in the Country case Niemcy
  // lands there, and the linked country item stays empty.
  TIntf<IDataTransferItem> item(c.Type == ltUS ? TIntf<IDataTransferItem>(p->GetUrzadSkarbowy())
                                               : TIntf<IDataTransferItem>(p->GetGmina()));
  edit.SetDataTransferItem(item);
  edit.UrzadSkarbowyTooltip = c.Type == ltUS;
  edit.KrajTooltip = c.Type == ltKraj;
  edit.WojewodztwoTooltip = c.Type == ltWojewodztwo;
  edit.PowiatTooltip = c.Type == ltPowiat;
  edit.GminaTooltip = c.Type == ltGmina;
  TTooltipScript script;
  script.Then([&](TTooltipRequest& r) {
    // Picks the first record of the list; OfficeLine chooses between the office's name (true) and
    // its address (false).
    r.Index = 0;
    r.OfficeLine = c.OfficeLine;
    return true;
  });
  // Unlike ButtonClick on the callout, this runs the handler at once, so the request is in the
  // script when it returns.
  edit.ListButtonClick();
  SetTooltipServices(nullptr);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].ListType, c.Type);
  EXPECT_EQ(item->GetAsString(), QString::fromUtf8(c.Value));
  EXPECT_EQ(TIntf<IDataTransferItem>(p->GetKraj())->GetAsString(), QString::fromUtf8(c.Kraj));
  EXPECT_EQ(TIntf<IDataTransferItem>(p->GetWojewodztwo())->GetAsString(), QString::fromUtf8(c.Wojewodztwo));
  EXPECT_EQ(TIntf<IDataTransferItem>(p->GetPowiat())->GetAsString(), QString::fromUtf8(c.Powiat));
}

// A choice fills the levels above it: a district sets its voivodeship and the country, a commune
// the district as well. Polska can't come from the fake country table, which holds just Niemcy.
// Country and office leave the linked items empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ListButtonTest,
    ::testing::Values(
        TListCase{"Office", ltUS, true, "Urząd Skarbowy w Bystrzycy", "", "", ""},
        TListCase{"OfficeAddress", ltUS, false, "ul. Rynek 1, Bystrzyca", "", "", ""},
        TListCase{"Country", ltKraj, false, "Niemcy", "", "", ""},
        TListCase{"Voivodeship", ltWojewodztwo, false, "DOLNOŚLĄSKIE", "Polska", "", ""},
        TListCase{"District", ltPowiat, false, "KŁODZKI", "Polska", "DOLNOŚLĄSKIE", ""},
        TListCase{"Commune", ltGmina, false, "BYSTRZYCA KŁODZKA", "Polska", "DOLNOŚLĄSKIE", "KŁODZKI"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- the comb display and the placeholder -------------------------------------------------------

TEST_F(ControlsTest, ACombEditShowsItsTextOnlyWhileUnfocusedAndAPlaceholderWhenEmpty) {
  TEdit edit(&Host.Owner);
  // Turns on the comb display. While the edit is unfocused its value is in DrawText and text() is
  // empty; on focus the two swap, as the checks before and after setFocus show.
  edit.SetDrawMaxLength(11);
  edit.SetDefaultText(QStringLiteral("PESEL"));
  TIntf<IDataTransferItem> item = NrIdent();
  item->SetAsString(QStringLiteral("85010112345"));
  edit.SetDataTransferItem(item);
  EXPECT_EQ(edit.DrawText(), QStringLiteral("85010112345"));
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_EQ(edit.DefaultText(), QStringLiteral("PESEL"));
  // isVisibleTo answers for the label's own state, so it works before the window is shown. The
  // placeholder is hidden here because a value is drawn, although text() is empty.
  EXPECT_FALSE(edit.DefaultTextLabel()->isVisibleTo(&edit));
  Host.Owner.show();
  // setFocus takes effect only in an active window; without this the focus events that switch the
  // display wouldn't come.
  QApplication::setActiveWindow(&Host.Owner);
  edit.setFocus();
  EXPECT_EQ(edit.text(), QStringLiteral("85010112345"));
  EXPECT_TRUE(edit.DrawText().isEmpty());
  edit.setText(QString());
  EXPECT_TRUE(edit.DefaultTextLabel()->isVisibleTo(&edit));
  edit.clearFocus();  // posts the emptied text
  EXPECT_TRUE(item->GetIsEmpty());
  EXPECT_TRUE(edit.DrawText().isEmpty());
  EXPECT_TRUE(edit.DefaultTextLabel()->isVisibleTo(&edit));
}

TEST_F(ControlsTest, TheCalendarButtonWritesTheChosenDate) {
  TEdit edit(&Host.Owner);
  edit.CalendarTooltip = true;
  TIntf<IDataTransferItem> item(Set()->GetPodatnik(kogo_podatnika)->GetDataUrodzenia());
  edit.SetDataTransferItem(item);
  TTooltipScript script;
  script.Then([](TTooltipRequest& r) {
    r.Date = QDate(1985, 1, 1);
    return true;
  });
  edit.CalendarButtonClick();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Calendar);
  EXPECT_EQ(GetItemValueText(item.get()), QStringLiteral("01-01-1985"));
  EXPECT_EQ(edit.GetText(), QStringLiteral("01-01-1985"));
}

// --- the context menu --------------------------------------------------------------------------

TEST_F(ControlsTest, TheContextMenuFollowsTheSelection) {
  TEdit edit(&Host.Owner);
  // Rebuilds the menu for each call, since the enabled entries depend on the text and selection at
  // that moment; + marks an enabled entry and - a disabled one.
  auto entries = [&] {
    QStringList out;
    for (QAction* a : edit.BuildPopupMenu()->actions()) out << a->text() + (a->isEnabled() ? "+" : "-");
    return out;
  };
  EXPECT_EQ(entries(), (QStringList{"Wytnij-", "Kopiuj-", "Wklej+", "Usuń-", "Zaznacz wszystko-"}));
  edit.SetText(QStringLiteral("12"));
  edit.selectAll();
  EXPECT_EQ(entries(), (QStringList{"Wytnij+", "Kopiuj+", "Wklej+", "Usuń+", "Zaznacz wszystko+"}));
}

// --- the focus search --------------------------------------------------------------------------

TEST_F(ControlsTest, AMessageFindsTheControlOfItsItemOrOfAnExtraIdentifier) {
  QWidget plain(&Host.Owner);
  auto* frame = TPodsumowanieBaseFrame::Create<TTestFrame>(&plain);
  ASSERT_FALSE(frame->Expanded());
  TIntf<IDataTransferItem> przychod = Item(kPrzychod);
  frame->Edit->SetDataTransferItem(przychod);
  Host.Owner.show();
  QApplication::setActiveWindow(&Host.Owner);
  EXPECT_TRUE(FocusPodsumowanieControl(przychod.get()));
  EXPECT_TRUE(frame->Expanded());  // the section opened on the way
  EXPECT_EQ(QApplication::focusWidget(), frame->Edit);

  // An edit of another item standing also for this one, found when both
  // items carry the same message.
  TIntf<IDataTransferItem> zaliczka = Item(kZaliczka);
  frame->Edit->SetDataTransferItem(zaliczka);
  // The identifier is the part of kPrzychod just before .Kwota, so the edit, now bound to
  // zaliczka, also answers for przychod.
  frame->Edit->AddAnalyticInternal(QStringLiteral("PIT36PIT37_PrzychEmer"));
  // Done before the amounts are set below, so that this post doesn't wipe out the -5 given to
  // zaliczka.
  frame->Edit->clearFocus();  // leaving posts the edit's (empty) text
  frame->SetExpanded(false);
  EXPECT_FALSE(FocusPodsumowanieControl(przychod.get()));  // neither has messages
  MakeNegative(przychod, Set());
  MakeNegative(zaliczka, Set());
  // An extra identifier counts only when both items carry the same message, so equal and nonzero
  // counts are required before the search.
  ASSERT_EQ(przychod->ErrorCount(), zaliczka->ErrorCount());
  ASSERT_GT(przychod->ErrorCount(), 0);
  EXPECT_TRUE(FocusPodsumowanieControl(przychod.get()));
  EXPECT_TRUE(frame->Expanded());
  // The identifier and the messages still match; the different person alone rules the edit out.
  frame->Edit->SetKogo(kogo_malzonka);  // the other person: never
  EXPECT_FALSE(FocusPodsumowanieControl(przychod.get()));
}

}  // namespace uPodsumowanieControls_test
