/*
 * Runs summary section frames against a fake host and checks what they register, how high they
 * stand and what is left when they go. Create puts a section and its controls in shared lists; in
 * a grid the section also takes a row whose height follows its own. Each frame test therefore sets
 * up a TFakeHost before its first widget. The last tests need no widgets: they feed breakdown rows
 * and settlement kinds to two helper functions and compare the results.
 */
#include "summary/uPodsumowanieBaseFrame.h"

#include "document/forms/UPITFormuls.h"
#include "platform/TextFormat.h"
#include "summary/tests/PodsumowanieTesting.h"
#include "transfer/TDataTransferSet.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace uPodsumowanieBaseFrame_test {

using namespace podsumowanie_testing;

// A section whose own building fails after its first control was made.
class TFailingFrame : public TPodsumowanieBaseFrame {
 public:
  // The edit is made before the throw, so there is a control for Create to take back; thrown
  // first, the exception would leave the control list untouched and the test would prove less.
  explicit TFailingFrame(QWidget* AOwner) : TPodsumowanieBaseFrame(AOwner) {
    new uPodsumowanie::TEdit(Content());
    throw std::runtime_error("designer form");
  }
};

TEST(PodsumowanieBaseFrame, SectionsInTheGridNumberTheirControlsAndFollowTheirHeight) {
  TFakeHost host;
  TPodsumowanieGridPanelLayout grid(&host.Owner);
  grid.resize(608, 10);
  int pageUpdates = 0;
  grid.OnUpdateHeight = [&] { ++pageUpdates; };
  // Numbering goes on from the host's counter, so with 0 here the two sections get 1 and 2 and the
  // counter ends at 2.
  host.FrameIndex = 0;
  auto* first = TPodsumowanieBaseFrame::Create<TTestFrame>(&grid);
  auto* second = TPodsumowanieBaseFrame::Create<TTestFrame>(&grid, 150);

  EXPECT_EQ(CurrentPodsumowanieFrame(), nullptr);
  EXPECT_EQ(PodsumowanieFrameList(), (QList<TPodsumowanieBaseFrame*>{first, second}));
  EXPECT_EQ(first->FrameIndex(), 1);
  EXPECT_EQ(second->FrameIndex(), 2);
  EXPECT_EQ(host.FrameIndex, 2);
  // The expected tags are the section number times 100 plus the control's own number: 2 * 100 + 5
  // for the second edit, 206 for the check box after it, 105 for the first section's edit.
  EXPECT_EQ(second->Edit->property("Tag").toInt(), 205);
  EXPECT_EQ(second->CheckBox->property("Tag").toInt(), 206);
  EXPECT_EQ(first->Edit->property("Tag").toInt(), 105);
  EXPECT_EQ(second->ControlList().size(), 2);
  EXPECT_EQ(second->Edit->ParentPodsumowanieFrame(), second);
  EXPECT_TRUE(host.TabList.contains(second->CheckBox));

  // Every section starts collapsed to its caption bar; the grid row follows.
  EXPECT_FALSE(second->Expanded());
  EXPECT_EQ(second->height(), TPodsumowanieBaseFrame::kTopBarHeight);
  EXPECT_EQ(grid.height(), 2 * TPodsumowanieBaseFrame::kTopBarHeight);
  // Creating the sections may already have called OnUpdateHeight, so the count is taken here and
  // only growth beyond it is tested.
  const int before = pageUpdates;
  second->ExpanderButtonClick();
  EXPECT_TRUE(second->Expanded());
  EXPECT_EQ(second->height(), 150);
  EXPECT_EQ(second->HeightChanges, 1);
  EXPECT_EQ(grid.Row(second->GridRow()).Value, 150);
  EXPECT_EQ(grid.height(), 150 + TPodsumowanieBaseFrame::kTopBarHeight);
  EXPECT_GT(pageUpdates, before);
  EXPECT_EQ(second->y(), TPodsumowanieBaseFrame::kTopBarHeight);
  second->SetExpanded(false);
  EXPECT_EQ(second->height(), TPodsumowanieBaseFrame::kTopBarHeight);

  // Freed last first; the controls leave the lists with their frames.
  FreePodsumowanieFrames();
  EXPECT_TRUE(PodsumowanieFrameList().isEmpty());
  EXPECT_TRUE(PodsumowanieControlList().isEmpty());
  EXPECT_TRUE(host.TabList.isEmpty());
  EXPECT_EQ(grid.RowCount(), 0);
  FreePodsumowanieFrames();  // an empty registry: nothing happens
}

TEST(PodsumowanieBaseFrame, AFrameOutsideAGridHasNoCellAndAFailedOneLeavesNothing) {
  TFakeHost host;
  QWidget plain(&host.Owner);
  auto* f = TPodsumowanieBaseFrame::Create<TTestFrame>(&plain);
  EXPECT_EQ(f->GridPanelLayout(), nullptr);
  EXPECT_EQ(f->GridRow(), -1);
  f->SetExpanded(true);
  // No height was given to Create here, and the frame opens to 120. The change is not counted in
  // HeightChanges, which went to 1 for the section in the grid.
  EXPECT_EQ(f->height(), 120);
  EXPECT_EQ(f->HeightChanges, 0);
  f->AddKogoToCaption(kogo_malzonka);
  EXPECT_EQ(f->ItemCaption()->text(), QStringLiteral(" małżonka"));

  // The first frame's controls are already in the list, so the failed frame must bring the count
  // back to this number, not to zero.
  const qsizetype controls = PodsumowanieControlList().size();
  EXPECT_THROW(TPodsumowanieBaseFrame::Create<TFailingFrame>(&plain), std::runtime_error);
  EXPECT_EQ(CurrentPodsumowanieFrame(), nullptr);
  EXPECT_EQ(PodsumowanieFrameList().size(), 1);
  EXPECT_EQ(PodsumowanieControlList().size(), controls);
}

TEST(PodsumowanieBaseFrame, HasErrorsLooksAtTheItemsOfItsControls) {
  TFakeHost host;
  QWidget plain(&host.Owner);
  auto* f = TPodsumowanieBaseFrame::Create<TTestFrame>(&plain);
  TIntf<IDataTransferSet> set = host.Rozliczenie->DataTransferSet();
  TIntf<IDataTransferForm> pit(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  TIntf<IDataTransferItem> zus = pit->FindItemByAnalytic(QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota"));
  ASSERT_TRUE(zus);
  f->Edit->SetDataTransferItem(zus);
  EXPECT_FALSE(f->HasErrors());
  zus->SetAsCurr(-Currency::FromUnits(5));
  set->Calculate();
  ASSERT_GT(zus->ErrorCount(), 0);
  EXPECT_TRUE(f->HasErrors());
}

TEST(PodsumowanieBaseFrame, AFocusedControlIsScrolledFiftyPixelsClear) {
  TFakeHost host;
  TPodsumowanieScrollBox box(&host.Owner);
  box.setGeometry(0, 0, 640, 300);
  auto* grid = new TPodsumowanieGridPanelLayout;
  box.setWidget(grid);
  // Six open sections of 200 pixels make 1200, four times the 300 of the box, so there is room to
  // scroll.
  for (int i = 0; i < 6; ++i) TPodsumowanieBaseFrame::Create<TTestFrame>(grid, 200)->SetExpanded(true);
  host.Owner.show();
  QApplication::processEvents();
  ASSERT_GT(grid->height(), 1000);
  auto* last = static_cast<TTestFrame*>(PodsumowanieFrameList().last());
  const int y = last->Edit->mapTo(grid, QPoint(0, 0)).y();
  ScrollPodsumowanieControlIntoView(last->Edit);
  // The target is 50 pixels above the edit, but near the end of the grid the bar stops at its
  // maximum, hence the smaller of the two.
  EXPECT_EQ(box.VScrollBar()->value(), std::min(y - 50, box.VScrollBar()->maximum()));
  // A control already in view stays where it is.
  const int now = box.VScrollBar()->value();
  ScrollPodsumowanieControlIntoView(last->CheckBox);
  EXPECT_EQ(box.VScrollBar()->value(), now);
  // Upwards: the first section's edit comes 50 pixels below the top.
  auto* first = static_cast<TTestFrame*>(PodsumowanieFrameList().first());
  ScrollPodsumowanieControlIntoView(first->Edit);
  EXPECT_EQ(box.VScrollBar()->value(), 0);  // y - 50 is below 0
  // Outside a summary scroll box nothing moves.
  QWidget other(&host.Owner);
  auto* edit = new uPodsumowanie::TEdit(&other);
  ScrollPodsumowanieControlIntoView(edit);
  EXPECT_EQ(box.VScrollBar()->value(), 0);
}

struct TSumatorCase {
  const char* Name;
  QStringList Rows;  // entries "opis|kwota|flag"
  bool Expected;
};

// Builds a breakdown as comma text inside comma text: a|100|0 becomes one entry of three fields,
// and the entries are joined the same way. No rows give an empty string, which stands for an item
// without a breakdown.
QString RowsText(const QStringList& rows) {
  QStringList entries;
  for (const QString& r : rows) entries << ToCommaText(r.split(u'|'));
  return entries.isEmpty() ? QString() : ToCommaText(entries);
}

class HasNonzeroDisabledSumatorTest : public ::testing::TestWithParam<TSumatorCase> {};

TEST_P(HasNonzeroDisabledSumatorTest, Table) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferForm> pit(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  TIntf<IDataTransferItem> zus = pit->FindItemByAnalytic(QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota"));
  ASSERT_TRUE(zus);
  zus->SetSumatorObliczeniowki(RowsText(GetParam().Rows));
  EXPECT_EQ(HasNonzeroDisabledSumator(zus.get()), GetParam().Expected);
}

// Without a breakdown the answer is true. With one the sum of the lines decides: 100 + 20 is 120,
// so true; 20 - 20 is 0, so false.
INSTANTIATE_TEST_SUITE_P(
    Rows, HasNonzeroDisabledSumatorTest,
    ::testing::Values(TSumatorCase{"NoBreakdown", {}, true},
                      TSumatorCase{"LinesWithAnAmount", {"a|100|0", "b|20|0"}, true},
                      TSumatorCase{"LinesCancelOut", {"a|20|0", "b|-20|0"}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PodsumowanieBaseFrame, ChooseKogoAnalyticPicksTheSpouseOnlyInAJointScaleAnnex) {
  const QString pod = QStringLiteral("A.Podatnik"), mal = QStringLiteral("A.Malzonek");
  for (TDataTransfer_RodzajRozliczenia kind : {rrMalzonkowRazem, rrMalzonkowOsobno}) {
    TRozliczenie r(kind);
    TPITFormul* pit = r.PIT37Collection()->Add(kogo_podatnika);
    ASSERT_TRUE(pit);
    auto* pit37 = dynamic_cast<dokumenty::TPIT37*>(pit);
    ASSERT_TRUE(pit37);
    TPITFormul* pito = pit37->PITOCollection->Add(kogo_podatnika);
    ASSERT_TRUE(pito);
    const bool joint = kind == rrMalzonkowRazem;
    // The annex gives the spouse's analytic only when the couple settles jointly; the PIT-37
    // itself, tested last, gives the taxpayer's in both kinds.
    EXPECT_EQ(ChooseKogoAnalytic(pito, kogo_malzonka, pod, mal), joint ? mal : pod);
    EXPECT_EQ(ChooseKogoAnalytic(pito, kogo_podatnika, pod, mal), pod);
    EXPECT_EQ(ChooseKogoAnalytic(pit, kogo_malzonka, pod, mal), pod);
  }
}

}  // namespace uPodsumowanieBaseFrame_test
