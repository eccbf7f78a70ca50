#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMenuFrame.h"

#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikTopics.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace uZeznawikMenuFrame_test {

using namespace uZeznawikMenu;

// Records what the menu window was asked to show and keeps its click
// handler.
struct TFakeMenuHost : IZeznawikMenuHost {
  void ShowMenu(QWidget* Anchor, const std::vector<TZeznawikMenuRecord>& R,
                const TZeznawikMenuItemClickEvent& OnClick) override {
    Anchors.push_back(Anchor);
    Records = R;
    Click = OnClick;
    ++Shown;
  }
  QStringList Classes() const {
    QStringList c;
    for (const TZeznawikMenuRecord& r : Records) c << r.CustomMenuFrameClass;
    return c;
  }
  std::vector<QWidget*> Anchors;
  std::vector<TZeznawikMenuRecord> Records;
  TZeznawikMenuItemClickEvent Click;
  int Shown = 0;
};

// The main frame's pending bar: while shown, the pending-edits question is
// asked (answered by Answer).
struct TPendingMainFrame : uZeznawik::IZeznawikMainFrame {
  bool AcceptCancelContentVisible() override { return Pending; }
  bool IsFormulVisible() override { return false; }
  bool Pending = false;
};

// A settlement of one kind with every topic unit, the tree and its menus.
struct TMenuFixture : zwktopic_test::TTopicFixture {
  explicit TMenuFixture(TDataTransfer_RodzajRozliczenia Kind)
      : TTopicFixture(Kind, [] { RegisterZeznawikTopics(); }, [] {}, true), Host(std::make_shared<TFakeMenuHost>()) {
    SetZeznawikMenuHost(Host);
    Tree = new TZeznawikTree(nullptr, Z);
    Menu = new TZeznawikMenuContainerFrame(Tree, Z);
    Tree->SetMenu(Menu);
    Tree->resize(300, 700);
    Tree->show();
    Z->MainFrame = &MainFrame;
    Z->ItemAcceptCancelDialog = [this] {
      ++Questions;
      return Answer;
    };
    Z->AdderQuestions.CheckDialog = [] { return true; };
    Z->AdderQuestions.ShowDialogMantis0005674 = [] { return true; };
    Z->AdderQuestions.SaveUndoRedo = [] {};
    Z->UpdateControls();
  }
  ~TMenuFixture() {
    Z->MainFrame = nullptr;
    delete Tree;
    SetZeznawikMenuHost(nullptr);
  }
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
  TZeznawikCollection* Collection(TMenuID Id, TKogoDane Kogo) const {
    for (TZeznawikCollection* c : Z->Collections())
      if (c->MenuID() == Id && c->MenuKogo() == Kogo) return c;
    return nullptr;
  }
  TZeznawikCollection* DaneIdentyfikacyjne(TKogoDane Kogo) const {
    return zwktopic_test::PersonsCollection<TZeznawikDaneIdentyfikacyjneCollection>(Z->DaneIdentyfikacyjne, Kogo);
  }

  std::shared_ptr<TFakeMenuHost> Host;
  TZeznawikTree* Tree = nullptr;
  TZeznawikMenuContainerFrame* Menu = nullptr;
  TPendingMainFrame MainFrame;
  uZeznawik::TZeznawikItemAcceptCancelDialogResult Answer = uZeznawik::aiacdAccept;
  int Questions = 0;
};

bool IsSpouses(TDataTransfer_RodzajRozliczenia k) { return k == rrMalzonkowRazem || k == rrMalzonkowOsobno; }

std::string KindName(const testing::TestParamInfo<TDataTransfer_RodzajRozliczenia>& info) {
  return "Kind" + std::to_string(static_cast<int>(info.param));
}

class PerKind : public testing::TestWithParam<TDataTransfer_RodzajRozliczenia> {};

// Widths 400 and 401: stacked menus up to 400 for a kind of one person, the
// split row from 401 for every kind and at 400 only for the spouses' kinds.
TEST_P(PerKind, WidthsFourHundredAndOneAbove) {
  const TDataTransfer_RodzajRozliczenia kind = GetParam();
  TZeznawikMenuContainerFrame c(nullptr);
  c.show();
  const int stacked = c.ZeznawikMenuFrame1->ExpandedHeight() + TZeznawikMenuFrame::kHeaderHeight;
  EXPECT_FALSE(c.SplitRowVisible());
  EXPECT_EQ(c.height(), stacked);
  c.UpdateMenuToRodzajRozliczenia(kind);
  c.resize(400, c.height());
  EXPECT_EQ(c.SplitRowVisible(), IsSpouses(kind));
  EXPECT_EQ(c.height(), IsSpouses(kind) ? c.SplitRowHeight() : stacked);
  c.resize(401, c.height());
  EXPECT_TRUE(c.SplitRowVisible());
  EXPECT_TRUE(c.ZeznawikMenuFrame1->isHidden());
  EXPECT_TRUE(c.ZeznawikMenuFrame2->isHidden());
  EXPECT_EQ(c.height(), c.SplitRowHeight());
  c.resize(400, c.height());
  EXPECT_EQ(c.SplitRowVisible(), IsSpouses(kind));
  EXPECT_EQ(c.ZeznawikMenuFrame1->isHidden(), IsSpouses(kind));
  EXPECT_EQ(c.height(), IsSpouses(kind) ? c.SplitRowHeight() : stacked);
}

// The taxpayer's menu opens at once for a kind of one person; the split row
// ignores it.
TEST_P(PerKind, OpenPodatnikWithoutAnimation) {
  const TDataTransfer_RodzajRozliczenia kind = GetParam();
  TZeznawikMenuContainerFrame c(nullptr);
  c.show();
  c.resize(300, c.height());
  c.UpdateMenuToRodzajRozliczenia(kind);
  c.ZeznawikMenuFrame1->SetAnimationEnabled(false);
  c.ZeznawikMenuFrame1->SetExpanded(false);
  c.ZeznawikMenuFrame1->SetAnimationEnabled(true);
  c.OpenPodatnik(false);
  EXPECT_EQ(c.ZeznawikMenuFrame1->Expanded(), !IsSpouses(kind));
  EXPECT_FALSE(c.ZeznawikMenuFrame1->AnimationRunning());
  EXPECT_TRUE(c.ZeznawikMenuFrame1->AnimationEnabled());
  if (!IsSpouses(kind)) {
    EXPECT_EQ(c.ZeznawikMenuFrame1->height(), c.ZeznawikMenuFrame1->ExpandedHeight());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PerKind,
                         testing::Values(rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem,
                                         rrMalzonkowOsobno),
                         KindName);

// The person menus in the tree: words, captions, the grid row following
// the container, the identification images following the data.
TEST(ZeznawikMenu, InTheTreeWithWordsCaptionsAndGridRow) {
  TMenuFixture fx(rrMalzonkowRazem);
  EXPECT_EQ(fx.Tree->Menu(), fx.Menu);
  EXPECT_EQ(fx.Menu->ZeznawikMenuFrame1->Label1->text(), QStringLiteral("Podatnik"));
  EXPECT_EQ(fx.Menu->ZeznawikMenuFrame2->Label1->text(), QStringLiteral("Małżonek"));
  EXPECT_EQ(fx.Menu->ZeznawikMenuFrame1->Kogo(), kdPod);
  EXPECT_EQ(fx.Menu->ZeznawikMenuFrame2->Kogo(), kdMal);
  EXPECT_EQ(fx.Menu->ZeznawikMenuFrame1->btnZaliczki->text(), QStringLiteral("Zaliczki i składki"));
  EXPECT_EQ(fx.Menu->btnDaneIdentyfikacyjne->text(), QStringLiteral("Dane identyfikacyjne i adres"));
  ASSERT_TRUE(fx.Menu->SplitRowVisible());
  auto* grid = qobject_cast<QGridLayout*>(fx.Tree->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(fx.Menu->GridCellItem(), grid);
  EXPECT_EQ(grid->rowMinimumHeight(1), fx.Menu->SplitRowHeight() + 1);
  EXPECT_EQ(fx.Menu->Image(9)->property("IconName").toString(), QStringLiteral("Add"));
  zwktopic_test::FirstItem<TZeznawikItem>(fx.DaneIdentyfikacyjne(kdMal));
  fx.Z->UpdateControls();
  EXPECT_EQ(fx.Menu->Image(9)->property("IconName").toString(), QStringLiteral("Add"));
  EXPECT_EQ(fx.Menu->Image(10)->property("IconName").toString(), QStringLiteral("Checked"));
  // A conversion to one person's kind stacks the menus and the row follows.
  fx.Menu->UpdateMenuToRodzajRozliczenia(rrPodatnika);
  EXPECT_FALSE(fx.Menu->SplitRowVisible());
  EXPECT_EQ(grid->rowMinimumHeight(1),
            fx.Menu->ZeznawikMenuFrame1->height() + fx.Menu->ZeznawikMenuFrame2->height() + 1);
}

// Ticks per person: two PIT-11 of the taxpayer tick PIT-11 (listed twice),
// a PIT-R under one of them ticks nothing, a PIT-R of its own does; the
// topics with items tick their entries for their person.
TEST(ZeznawikMenu, TicksPerPersonFromCollectionsAndPayersForms) {
  TMenuFixture fx(rrMalzonkowRazem);
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Root()->DodajPITRdoPIT11(kogo_podatnika, 0));
  ASSERT_TRUE(fx.Root()->DodajPITR(kogo_malzonka));
  ASSERT_TRUE(fx.Root()->DodajPIT8C(kogo_malzonka));
  TZeznawikCollection* zaliczki = fx.Collection(49, kdPod);
  ASSERT_NE(zaliczki, nullptr);
  zwktopic_test::FirstItem<TZeznawikItem>(zaliczki);
  fx.Tree->UpdateTree();
  auto count = [](const std::vector<TMenuID>& v, TMenuID id) { return std::count(v.begin(), v.end(), id); };
  const std::vector<TMenuID> pod = ZeznawikMenuCheckedItems(fx.Z, fx.Tree, kdPod);
  const std::vector<TMenuID> mal = ZeznawikMenuCheckedItems(fx.Z, fx.Tree, kdMal);
  EXPECT_EQ(count(pod, 5), 2);
  EXPECT_EQ(count(pod, 6), 0);
  EXPECT_EQ(count(pod, 8), 0);
  EXPECT_EQ(count(pod, 49), 1);
  EXPECT_EQ(count(mal, 5), 0);
  EXPECT_EQ(count(mal, 6), 1);
  EXPECT_EQ(count(mal, 8), 1);
  EXPECT_EQ(count(mal, 49), 0);

  // A section button of a joint settlement shows both persons' frames
  // with their own ticks, whichever menu was pressed.
  fx.Menu->ZeznawikMenuFrame2->btnPrzychodyWPolsce->click();
  ASSERT_EQ(fx.Host->Shown, 1);
  EXPECT_EQ(fx.Host->Classes(),
            (QStringList{QStringLiteral("TPrzychodyMenuFrame_Pod"), QStringLiteral("TPrzychodyMenuFrame_Mal")}));
  EXPECT_EQ(fx.Host->Records[0].CheckedItems, pod);
  EXPECT_EQ(fx.Host->Records[1].CheckedItems, mal);
  EXPECT_EQ(fx.Host->Anchors.back(), fx.Menu->ZeznawikMenuFrame2->btnPrzychodyWPolsce);
}

// For one person's kind each menu shows its own person's frame only, the
// spouse's too.
TEST(ZeznawikMenu, OnePersonsKindShowsTheMenusOwnPerson) {
  TMenuFixture fx(rrPodatnika);
  const struct {
    TZeznawikMenuFrame* Menu;
    TSpeedButton* Button;
    const char* Class;
  } cases[] = {
      {fx.Menu->ZeznawikMenuFrame1, fx.Menu->ZeznawikMenuFrame1->btnUlgiOdliczenia, "TOdliczeniaMenuFrame_Pod"},
      {fx.Menu->ZeznawikMenuFrame2, fx.Menu->ZeznawikMenuFrame2->btnPrzychodyZagraniczne,
       "TPrzychodyZagranicaMenuFrame_Mal"},
      {fx.Menu->ZeznawikMenuFrame2, fx.Menu->ZeznawikMenuFrame2->btnZaliczki, "TZaliczkiMenuFrame_Mal"},
  };
  for (const auto& c : cases) {
    c.Button->click();
    EXPECT_EQ(fx.Host->Classes(), QStringList{QString::fromLatin1(c.Class)});
    EXPECT_EQ(fx.Host->Records[0].Kogo, c.Menu->Kogo());
  }
}

struct TBandCase {
  int Offset;  // from the button's centre
  TKogoDane Half;
};

class SplitBand : public testing::TestWithParam<TBandCase> {};

// A press left of the 40-wide middle band is the taxpayer's, right of it
// the spouse's; inside it the sections open the taxpayer's and the
// identification button nothing.
TEST_P(SplitBand, HalvesAndTheMiddleBand) {
  const TBandCase bc = GetParam();
  TMenuFixture fx(rrMalzonkowRazem);
  ASSERT_TRUE(fx.Menu->SplitRowVisible());
  TSpeedButton* section = fx.Menu->btnUlgiOdliczenia;
  const int centre = section->width() / 2;
  QTest::mouseClick(section, Qt::LeftButton, {}, QPoint(centre + bc.Offset, 10));
  EXPECT_EQ(fx.Menu->Kogo(), bc.Half);
  ASSERT_EQ(fx.Host->Shown, 1);
  EXPECT_EQ(fx.Host->Anchors.back(), section);

  QTest::mouseClick(fx.Menu->btnDaneIdentyfikacyjne, Qt::LeftButton, {}, QPoint(centre + bc.Offset, 10));
  EXPECT_EQ(fx.DaneIdentyfikacyjne(kdPod)->Count(), bc.Half == kdPod ? 1 : 0);
  EXPECT_EQ(fx.DaneIdentyfikacyjne(kdMal)->Count(), bc.Half == kdMal ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SplitBand,
                         testing::Values(TBandCase{-21, kdPod}, TBandCase{-19, kdUndef}, TBandCase{0, kdUndef},
                                         TBandCase{20, kdUndef}, TBandCase{21, kdMal}, TBandCase{-100, kdPod},
                                         TBandCase{100, kdMal}));

// The menus of a single person's kind on a panel wider than 400: the split
// row's halves open each person's own frame.
TEST(ZeznawikMenu, SplitRowOfOnePersonsKindOpensTheHalfsPerson) {
  TMenuFixture fx(rrPodatnika);
  fx.Tree->show();
  fx.Tree->resize(430, 700);
  fx.Tree->layout()->activate();
  ASSERT_GT(fx.Menu->width(), TZeznawikMenuContainerFrame::kWideWidth);
  ASSERT_TRUE(fx.Menu->SplitRowVisible());
  TSpeedButton* b = fx.Menu->btnPrzychodyWPolsce;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, 10));
  EXPECT_EQ(fx.Host->Classes(), QStringList{QStringLiteral("TPrzychodyMenuFrame_Pod")});
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 5, 10));
  EXPECT_EQ(fx.Host->Classes(), QStringList{QStringLiteral("TPrzychodyMenuFrame_Mal")});
}

// Choices: an empty topic gets an item with its frame; a full one is not
// added to; one with items is selected in the tree; pending edits kept
// open add nothing; a payer's form is added for the frame's person.
TEST(ZeznawikMenu, ChoicesAddOpenSelectOrNothing) {
  TMenuFixture fx(rrMalzonkowRazem);
  TZeznawikCollection* c = fx.Collection(49, kdMal);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Count(), 0);
  ASSERT_EQ(c->MaxCount(), 1);

  // Pending edits the user goes back to: nothing is added.
  fx.MainFrame.Pending = true;
  fx.Answer = uZeznawik::aiacdBack;
  ZeznawikMenuItemClick(fx.Z, kdMal, 49, mi_OpenOrNew);
  EXPECT_EQ(fx.Questions, 1);
  EXPECT_EQ(c->Count(), 0);
  fx.MainFrame.Pending = false;

  ZeznawikMenuItemClick(fx.Z, kdMal, 49, mi_OpenOrNew);
  ASSERT_EQ(c->Count(), 1);
  EXPECT_NE(c->Item(0)->ZeznawikFrame(), nullptr);

  // Full: not added to, the open frame stays.
  ZeznawikMenuItemClick(fx.Z, kdMal, 49, mi_AddNew);
  EXPECT_EQ(c->Count(), 1);
  EXPECT_NE(c->Item(0)->ZeznawikFrame(), nullptr);

  // With items: selected in the tree.
  fx.Tree->UpdateTree();
  ZeznawikMenuItemClick(fx.Z, kdMal, 49, mi_OpenOrNew);
  EXPECT_TRUE(fx.Tree->IsSelected(c) || fx.Tree->IsSelected(c->Item(0)));
  EXPECT_EQ(c->Count(), 1);

  // No collection of that entry for the person: nothing.
  const std::size_t before = fx.Z->ObjectList().size();
  ZeznawikMenuItemClick(fx.Z, kdMal, 200, mi_AddNew);
  EXPECT_EQ(fx.Z->ObjectList().size(), before);

  // A payer's form of the spouse through the host's handler (a failure
  // would show a box).
  TMessageBoxScript script;
  fx.Menu->ZeznawikMenuFrame1->btnPrzychodyWPolsce->click();
  ASSERT_TRUE(fx.Host->Click);
  fx.Host->Click(kdMal, 5, mi_AddNew);
  EXPECT_TRUE(fx.Z->ZeznawikIntf()->GetZestaw()->GetPIT11(kogo_malzonka, 0, false));
  EXPECT_FALSE(fx.Z->ZeznawikIntf()->GetZestaw()->GetPIT11(kogo_podatnika, 0, false));
  EXPECT_TRUE(script.Requests().isEmpty());
}

// For a single taxpayer without a spouse the spouse's identification asks
// the spouse confirmation before anything is added.
TEST(ZeznawikMenu, SpousesIdentificationOfAOnePersonsKindAsksFirst) {
  TMenuFixture fx(rrPodatnika);
  auto* pod = dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(
      zwktopic_test::FirstItem<TZeznawikItem>(fx.DaneIdentyfikacyjne(kdPod)));
  ASSERT_NE(pod, nullptr);
  pod->PodatnikBezMalzonka->SetAsText(QStringLiteral("True"));
  for (const char* answer : {"Nie", "Tak"}) {
    TMessageBoxScript script;
    script.Answer(QString::fromLatin1(answer));
    fx.Menu->ZeznawikMenuFrame2->btnDaneIdentyfikacyjne->click();
    EXPECT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(fx.DaneIdentyfikacyjne(kdMal)->Count(), QString::fromLatin1(answer) == QStringLiteral("Tak") ? 1 : 0);
  }
}

// Folding takes 500 ms on the clock with the sections hidden as the height
// falls; without animation at once; unfolding one menu folds the other and
// the container ends at the sum of both heights.
TEST(ZeznawikMenu, FoldAnimationOnTheClock) {
  std::uint64_t now = 1000;
  TZeznawikMenuContainerFrame c(nullptr, nullptr, [&now] { return now; });
  c.show();
  c.resize(300, c.height());
  TZeznawikMenuFrame* m1 = c.ZeznawikMenuFrame1;
  TZeznawikMenuFrame* m2 = c.ZeznawikMenuFrame2;
  const int full = m1->ExpandedHeight();
  const int header = TZeznawikMenuFrame::kHeaderHeight;
  ASSERT_TRUE(m1->Expanded());
  ASSERT_FALSE(m2->Expanded());
  EXPECT_EQ(m2->height(), header);
  EXPECT_EQ(m2->Image1->property("IconName").toString(), QStringLiteral("ListDown"));

  int expands = 0, ends = 0, expandHeight = 0;
  m2->OnExpand = [&, inner = m2->OnExpand](TZeznawikMenuFrame* s, int h) {
    ++expands;
    expandHeight = h;
    inner(s, h);
  };
  m2->OnEndAnimation = [&, inner = m2->OnEndAnimation](TZeznawikMenuFrame* s) {
    ++ends;
    inner(s);
  };
  m2->SpeedButton1->click();
  EXPECT_EQ(expands, 1);
  EXPECT_EQ(expandHeight, full);
  EXPECT_TRUE(m2->AnimationRunning());
  EXPECT_TRUE(m1->AnimationRunning());  // the other folds meanwhile
  EXPECT_FALSE(m1->Expanded());
  now += 250;
  m1->ExpandAnimation()->Tick();
  m2->ExpandAnimation()->Tick();
  EXPECT_GT(m2->height(), header);
  EXPECT_LE(m2->height(), full);
  now += 250;
  m1->ExpandAnimation()->Tick();
  m2->ExpandAnimation()->Tick();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(m2->AnimationRunning());
  EXPECT_EQ(m2->height(), full);
  EXPECT_EQ(m1->height(), header);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(m1->Section(k)->isHidden()) << k;
    EXPECT_FALSE(m2->Section(k)->isHidden()) << k;
  }
  EXPECT_EQ(m2->Image1->property("IconName").toString(), QStringLiteral("ListUp"));
  EXPECT_EQ(c.height(), full + header);

  // Without animation the fold is done at once.
  m2->SetAnimationEnabled(false);
  m2->SetExpanded(false);
  EXPECT_FALSE(m2->AnimationRunning());
  EXPECT_EQ(m2->height(), header);
  EXPECT_EQ(c.height(), 2 * header);
}

}  // namespace uZeznawikMenuFrame_test
