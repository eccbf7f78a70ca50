/*
 * Drives the lump-sum business topic and the PIT-28 monthly lump sums through the real model, item
 * and frame, without mocks. A fixture registers the topics and builds the controller; its helpers
 * then go from a person to the collection, the first item and that item's frame. Values written to
 * the model before the frame is made test what binding does with them, while values typed or
 * ticked afterwards test how the frame reacts. Message boxes and modal views block the call that
 * opens them, so the script or the timed look has to be in place before the button or Accept is
 * called.
 */
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT28Frame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QToolButton>

namespace uZeznawikDGRyczaltFrame_test {

using namespace uZeznawik;
using uZeznawikControls::TEdit;

// Names handed one by one to the unregister call when a fixture ends. A topic missing from this
// list would stay registered for the tests that run later in the same process.
const char* const kClasses[] = {"TDGRyczaltZeznawikCollection", "TZeznawikZaliczkiPIT28Collection",
                                "TZeznawikDzialySpecjalneProdukcjiRolnejCollection",
                                "TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection"};

// Separate returns of both spouses, with the lump-sum topics and the
// contributions registered.
struct TFixture : zwktopic_test::TTopicFixture {
  // The default kind gives both the taxpayer and the spouse their collections, which the kdMal
  // tests rely on. A test that needs one person alone passes another kind, such as rrPodatnika.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowOsobno)
      : TTopicFixture(
            Kind,
            [] {
              RegisterZeznawikDGRyczalt();
              RegisterZeznawikSkladkiZUS();
            },
            [] {
              for (const char* c : kClasses) UnregisterZeznawikTopic(QLatin1String(c));
              UnregisterZeznawikSkladkiZUS();
            },
            true, 900) {}
  // The pointer is borrowed from the controller's interface, so use it only while the fixture
  // lives.
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
  // Domestic and foreign collections of one person have the same C++ type and sit in the same
  // list, so the person alone does not identify one; the Polska flag decides between them.
  TDGRyczaltZeznawikCollection* Collection(TKogoDane k, bool Polska = true) const {
    return zwktopic_test::VariantCollection<TDGRyczaltZeznawikCollection>(Z->Collections(), k, Polska);
  }
  // Searches the advances list alone and compares the collection's own Kogo(), not the MenuKogo()
  // that the shared helpers use. There is no variant to choose: domestic and foreign businesses of
  // a person lead to the same PIT-28 collection.
  TZeznawikZaliczkiPIT28Collection* PIT28(TKogoDane k) const {
    for (TZeznawikCollection* c : Z->Zaliczki)
      if (auto* d = dynamic_cast<TZeznawikZaliczkiPIT28Collection*>(c); d && d->Kogo() == k) return d;
    return nullptr;
  }
  // The first call adds an item when the collection is empty and later calls return that same
  // item. A test may therefore call it again halfway to reach the model behind a frame it already
  // holds.
  TDGRyczaltZeznawikItem* Item(TKogoDane k = kdPod, bool Polska = true) const {
    return zwktopic_test::FirstItem<TDGRyczaltZeznawikItem>(Collection(k, Polska));
  }
  // Binding happens here. Whatever should influence how the frame first looks, such as amounts,
  // the form of activity or the font size, has to be set before this call.
  TZeznawikDGRyczaltFrame* Frame(TDGRyczaltZeznawikItem* Item) const {
    return zwktopic_test::FrameOf<TZeznawikDGRyczaltFrame>(Item);
  }
  TIntf<IDaneIdentyfikacyjne> Dane(TKogoDane k) const { return zwktopic_test::PersonDane(Root(), k); }
};

// The model's partnership and taxpayer nodes of each rate, in rate order.
std::array<std::pair<TIntf<IRyczaltStawka>, TIntf<IRyczaltStawka>>, kDGRyczaltStawki> RateNodes(IDzialGospRyczalt* d) {
  // The position is the rate index used throughout: index 0 is GetStawka3, index 4 is GetStawka17
  // and index 5 is GetStawka20. The same index selects the frame's Sections() and the item's
  // Stawki(), so the orders must stay in step.
  return {{{d->GetStawka3Spolka(), d->GetStawka3Podatnik()},
           {d->GetStawka5Spolka(), d->GetStawka5Podatnik()},
           {d->GetStawka8Spolka(), d->GetStawka8Podatnik()},
           {d->GetStawka10Spolka(), d->GetStawka10Podatnik()},
           {d->GetStawka17Spolka(), d->GetStawka17Podatnik()},
           {d->GetStawka20Spolka(), d->GetStawka20Podatnik()}}};
}

// The three amounts come in column order. In a grid row they fill cells 0 to 2 for the partnership
// node and cells 3 to 5 for the taxpayer node.
std::array<TIntf<IZezField>, 3> Amounts(const TIntf<IRyczaltStawka>& s) {
  return {TIntf<IZezField>(s->GetBezZwolnienia()), TIntf<IZezField>(s->GetZeZwolnieniem()),
          TIntf<IZezField>(s->GetArt17())};
}

// One flag per section in Sections() order, so a test compares the whole set at once and also
// notices a section that opened when it should not have.
std::vector<bool> Expanded(TZeznawikDGRyczaltFrame* f) {
  std::vector<bool> v;
  for (auto* s : f->Sections()) v.push_back(s->Expanded());
  return v;
}

// Follows each cell along the whole chain, from the edit to the item's field to the model answer,
// for both variants. The checks go by position, so a field inserted into the item's list shifts
// the expected indices below.
TEST(DGRyczalt, FieldsFollowTheModelInOrderAndEveryControlIsBoundToItsAnswer) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TDGRyczaltZeznawikItem* item = fx.Item(kdPod, polska);
    ASSERT_NE(item, nullptr);
    IDzialGospRyczalt* d = item->DGRyczalt().get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetPolska(), polska);
    const std::vector<TZeznawikField*>& fields = item->ZeznawikFields();
    // Seven general fields and six per rate: 7 + 6 * 6 = 43. It is an assertion because the loops
    // below index the list and must not run past its end.
    ASSERT_EQ(fields.size(), 7u + 6u * kDGRyczaltStawki);
    const TIntf<IZezField> head[7] = {
        TIntf<IZezField>(d->GetDzialalnoscJednoosobowa()), TIntf<IZezField>(d->GetDzialalnoscSpolka()),
        TIntf<IZezField>(d->GetRodzajDzialal()),           TIntf<IZezField>(d->GetMiejsceDzialal()),
        TIntf<IZezField>(d->GetNazwaSpolki()),             TIntf<IZezField>(d->GetNipSpolki()),
        TIntf<IZezField>(d->GetUdzialPodatnika())};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(fields[i]->ZezField(), head[i]) << i;

    TZeznawikDGRyczaltFrame* f = fx.Frame(item);
    ASSERT_NE(f, nullptr);
    const struct {
      TZeznawikField* Bound;
      TZeznawikField* Field;
    } top[] = {{f->DGCheckbox->ZeznawikControl()->ZeznawikField(), item->DzialalnoscJednoosobowa},
               {f->SpolkaCheckbox->ZeznawikControl()->ZeznawikField(), item->DzialalnoscSpolka},
               {f->DGRodzajDzialalnosci->ZeznawikField(), item->RodzajDzialalnosci},
               {f->DGMiejsceProwadzeniaDzialalnosci->ZeznawikField(), item->MiejsceProwadzeniaDG},
               {f->SpolkaNazwa->ZeznawikControl()->ZeznawikField(), item->NazwaSpolki},
               {f->SpolkaIdentyfikatorPodatkowy->ZeznawikField(), item->IdentyfikatorPodatkowy},
               {f->SpolkaUdzial->ZeznawikField(), item->Udzial}};
    for (const auto& b : top) {
      // Two null pointers would compare equal on the next line, so a field the item never made has
      // to be caught separately.
      EXPECT_NE(b.Field, nullptr);
      EXPECT_EQ(b.Bound, b.Field);
    }
    // Every cell of the six grids: its edit, its field in the item's list
    // and the model answer behind it, partnership columns first.
    const auto nodes = RateNodes(d);
    for (int r = 0; r < kDGRyczaltStawki; ++r) {
      const auto spolka = Amounts(nodes[r].first), podatnik = Amounts(nodes[r].second);
      const auto edits = f->Sections()[r]->DGStawkaLayout->Edits();
      const auto recordFields = item->Stawki()[r]->Fields();
      for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(testing::Message() << "rate " << r << " cell " << c);
        // Rates follow the seven general fields in blocks of six. Rate 4, cell 3 is index 7 + 24 +
        // 3 = 34, the first taxpayer amount of GetStawka17.
        TZeznawikField* field = fields[7 + 6 * r + c];
        EXPECT_EQ(recordFields[c], field);
        // Cells 3 to 5 belong to the taxpayer node, so cell 4 is compared with podatnik[1], the
        // GetZeZwolnieniem answer.
        EXPECT_EQ(field->ZezField(), c < 3 ? spolka[c] : podatnik[c - 3]);
        EXPECT_EQ(edits[c]->ZeznawikField(), field);
        // The tag carries the rate in its tens and the cell in its units, both counted from one:
        // rate 0, cell 0 gives 11 and rate 5, cell 5 gives 66.
        EXPECT_EQ(edits[c]->property("Tag").toInt(), 10 * (r + 1) + c + 1);
      }
    }
    // Only the foreign variant offers this help. The fixture does not show its window, so the test
    // asks whether the button would be visible if the frame were shown.
    EXPECT_EQ(f->HelpButton->isVisibleTo(f), !polska);
    EXPECT_EQ(item->TreeItemCaption(), QStringLiteral("Przychód nr 1"));
  }
}

// The amount is stored before the frame exists, because the choice of open sections is made at
// binding. Typing into a closed section afterwards must leave it closed, otherwise the layout
// would move under the user's cursor.
TEST(DGRyczalt, OnlySectionsHoldingAmountsOpenOnBindingAndTypingOpensNoOther) {
  TFixture fx;
  TDGRyczaltZeznawikItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  // A form of activity is needed first; without one the sections stay shut and disabled, whatever
  // they hold.
  item->DGRyczalt()->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
  item->DGRyczalt()->GetStawka17Podatnik()->GetZeZwolnieniem()->SetAsVariant(1250.0);
  TZeznawikDGRyczaltFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  // The 1250.0 was put under GetStawka17, which is index 4, so the fifth flag is the one set.
  EXPECT_EQ(Expanded(f), (std::vector<bool>{false, false, false, false, true, false}));
  TEdit* typed = f->stawka3->DGStawkaLayout->SpolkaPolskaArt17;
  typed->setText(QStringLiteral("100,00"));
  EXPECT_FALSE(f->stawka3->Expanded());
  // The bar still opens and closes it.
  f->stawka3->ExpandButton->click();
  EXPECT_TRUE(f->stawka3->Expanded());
  EXPECT_TRUE(f->stawka3->DGStawkaLayout->isVisibleTo(f->stawka3));
  f->stawka3->ExpandButton->click();
  EXPECT_FALSE(f->stawka3->Expanded());
}

// With neither box ticked the sections cannot be used, and a click on one points the user to the
// two boxes by making them glow. Ticking either box then enables all sections, but opens none of
// them as they hold no amounts.
TEST(DGRyczalt, WithoutAFormOfActivityTheSectionsAreShutAndAClickMakesTheBoxesGlow) {
  TFixture fx;
  TZeznawikDGRyczaltFrame* f = fx.Frame(fx.Item());
  ASSERT_NE(f, nullptr);
  for (auto* s : f->Sections()) {
    EXPECT_FALSE(s->Expanded());
    EXPECT_FALSE(s->EnabledInternal());
    EXPECT_FALSE(s->ExpandButton->isEnabled());
  }
  EXPECT_FALSE(f->DGLayout->isVisibleTo(f));
  EXPECT_FALSE(f->SpolkaLayout->isVisibleTo(f));
  f->stawka10->Click();
  EXPECT_TRUE(f->DJCheckBoxGlowAnimation->Running());
  EXPECT_TRUE(f->SpolkaCheckBoxGlowAnimation->Running());

  f->SpolkaCheckbox->setChecked(true);
  EXPECT_TRUE(fx.Item()->DGRyczalt()->GetDzialalnoscSpolka()->GetAsVariant().toBool());
  EXPECT_TRUE(f->SpolkaLayout->isVisibleTo(f));
  EXPECT_FALSE(f->DGLayout->isVisibleTo(f));
  for (auto* s : f->Sections()) {
    EXPECT_TRUE(s->EnabledInternal());
    EXPECT_TRUE(s->ExpandButton->isEnabled());
    EXPECT_FALSE(s->Expanded());
    // The click handler exists to ask for a form of activity. Once one is chosen it has to be
    // gone, or clicks on a usable section would start the glow again.
    EXPECT_FALSE(s->OnClick);
  }
}

class DGRyczaltColumns : public testing::TestWithParam<bool> {};

// The parameter is true for a partnership and false for a sole proprietorship. GroupParts(true)
// gives the partnership columns, and exactly one of the two groups is enabled in each run.
TEST_P(DGRyczaltColumns, APartnershipEnablesItsColumnsAndGreysTheTaxpayersAndTheReverse) {
  const bool spolka = GetParam();
  TFixture fx;
  TDGRyczaltZeznawikItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  (spolka ? item->DGRyczalt()->GetDzialalnoscSpolka() : item->DGRyczalt()->GetDzialalnoscJednoosobowa())
      ->SetAsVariant(true);
  TZeznawikDGRyczaltFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  for (auto* s : f->Sections()) {
    for (QWidget* w : s->DGStawkaLayout->GroupParts(true)) EXPECT_EQ(w->isEnabled(), spolka);
    for (QWidget* w : s->DGStawkaLayout->GroupParts(false)) EXPECT_EQ(w->isEnabled(), !spolka);
    // The edits are left to their answers.
    for (TEdit* e : s->DGStawkaLayout->Edits()) EXPECT_EQ(e->isEnabled(), e->ZeznawikField()->Enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(DGRyczalt, DGRyczaltColumns, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Partnership" : "Sole"; });

TEST(DGRyczalt, AnOpenSectionGrowsWithTheUsersFontSize) {
  for (float factor : {1.0f, 1.5f}) {
    SCOPED_TRACE(factor);
    TFixture fx;
    // Set before the frame is made, since the height of a section that opens on binding is
    // reckoned with this factor.
    fx.Z->UserFontSize = factor;
    TDGRyczaltZeznawikItem* item = fx.Item();
    ASSERT_NE(item, nullptr);
    item->DGRyczalt()->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
    item->DGRyczalt()->GetStawka3Podatnik()->GetBezZwolnienia()->SetAsVariant(10.0);
    TZeznawikDGRyczaltFrame* f = fx.Frame(item);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->stawka3->Expanded());
    // The scaled height is rounded to the nearest pixel, halves upwards: an inner height of 201 at
    // 1.5 is 301.5 and gives 302. The closed section below keeps the plain bar height at both
    // factors.
    EXPECT_EQ(f->stawka3->height(), int(std::lround(f->stawka3->DGStawkaLayout->HeightInternal() * factor)));
    EXPECT_EQ(f->stawka55->height(), TZeznawikDGRyczaltFrame::TRectangle::kBarHeight);
  }
}

// Rate is an index into Sections(), so 0 is the first section and 5 the last. Messages is the
// exact number of boxes expected, which lets a silent refusal be told from one that is explained.
struct TAcceptCase {
  const char* Name;
  const char* Rodzaj;
  int Rate;  // -1: no amount typed
  const char* Amount;
  bool Loop;
  bool Accepted;
  int Messages;
};

class DGRyczaltAccept : public testing::TestWithParam<TAcceptCase> {};

// A kind of activity without a revenue amount is refused. A typed 0,00 counts as an amount and is
// accepted, while a kind made of blanks counts as nothing entered and is accepted without one.
TEST_P(DGRyczaltAccept, DataWithoutAnyRevenueAmountIsRefusedAndKeepsWhatWasTyped) {
  const TAcceptCase& c = GetParam();
  TFixture fx;
  TDGRyczaltZeznawikItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  item->DGRyczalt()->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
  TZeznawikDGRyczaltFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  f->DGRodzajDzialalnosci->setText(QString::fromUtf8(c.Rodzaj));
  if (c.Rate >= 0) f->Sections()[c.Rate]->DGStawkaLayout->PodatnikPolskaObjety->setText(QString::fromUtf8(c.Amount));
  // While all open frames are being accepted in a loop the refusal still stands but shows no box,
  // so one missing amount does not interrupt the whole run.
  f->SetLoopAcceptedAnimation(c.Loop);
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  f->Accept();
  EXPECT_EQ(f->Accepted(), c.Accepted);
  // Asserted, not just expected, because the text check below reads the first request and needs it
  // to exist.
  ASSERT_EQ(script.Requests().size(), c.Messages);
  if (c.Messages) {
    EXPECT_EQ(script.Requests()[0].Text,
              QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."));
  }
  // Only a refusal promises that the typed text stays as it was, so the edit is not looked at
  // after an acceptance.
  if (!c.Accepted) {
    EXPECT_EQ(f->DGRodzajDzialalnosci->text(), QString::fromUtf8(c.Rodzaj));
  }
}

INSTANTIATE_TEST_SUITE_P(
    DGRyczalt, DGRyczaltAccept,
    testing::Values(TAcceptCase{"KindWithoutAmount", "Handel", -1, "", false, false, 1},
                    TAcceptCase{"KindWithoutAmountWhileAllAccepted", "Handel", -1, "", true, false, 0},
                    TAcceptCase{"KindWithZeroIn20", "Handel", 5, "0,00", false, true, 0},
                    TAcceptCase{"KindWithAmountIn3", "Handel", 0, "1200,00", false, true, 0},
                    TAcceptCase{"BlanksOnlyIsNothing", "   ", -1, "", false, true, 0},
                    TAcceptCase{"NothingAtAll", "", -1, "", false, true, 0}),
    [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

// Opens a modal view by Open and reads it while its form is open.
struct TSeen {
  // Tells whether a dialog came up at all. Check it first: the other flags keep their false
  // defaults when nothing opened and would satisfy some expectations by accident.
  bool Shown = false;
  QString Title, Focused;
  std::vector<bool> Expanded;
  // Collapsible and InMainList become true as soon as one section or one field qualifies, so
  // expecting false covers all of them.
  bool Collapsible = false, TopBarHidden = false, InMainList = false;
};

// Open does not return while its dialog runs, so the look is set up beforehand and fires from the
// dialog's own event loop. It copies plain values out, because the dialog is closed by the time
// the caller reads them.
TSeen WhileModal(const std::function<void()>& Open) {
  TSeen seen;
  zwktopic_test::TModalLook look([&](QDialog* dialog) {
    seen.Title = dialog->windowTitle();
    if (dialog->focusWidget()) seen.Focused = dialog->focusWidget()->objectName();
    if (auto* f = zwktopic_test::FindIn<TZeznawikZaliczkiPIT28Frame>(dialog)) {
      for (TZeznawikExpander* e : f->Expanders()) {
        // A hidden section counts as not expanded, so {true, true} also proves that both sections
        // are on show.
        seen.Expanded.push_back(!e->isHidden() && e->IsExpanded());
        seen.Collapsible = seen.Collapsible || !e->TriggerButton()->testAttribute(Qt::WA_TransparentForMouseEvents);
      }
      seen.TopBarHidden = f->TopBar()->isHidden();
      for (TZeznawikField* fld : f->ZeznawikItem()->ZeznawikFields())
        seen.InMainList = seen.InMainList || fld->IsMessageVisibleInMainList();
    }
  });
  Open();
  seen.Shown = look.Seen > 0;
  return seen;
}

// The modal view hides the top bar, fixes both sections open and keeps its messages out of the
// main list. Those settings belong to the view alone: after it closes the tree lock is released
// and the same item's messages are listed again.
TEST(DGRyczalt, KwotyRyczaltuOpensThePersonsLumpSumsWithBothSectionsFixedOpen) {
  TFixture fx;
  TDGRyczaltZeznawikItem* item = fx.Item();
  TZeznawikDGRyczaltFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  const TSeen seen = WhileModal([&] { f->SpeedButton4Click(); });
  ASSERT_TRUE(seen.Shown);
  EXPECT_EQ(seen.Title, QStringLiteral("Zeznawik - Zaliczki"));
  EXPECT_EQ(seen.Expanded, (std::vector<bool>{true, true}));
  EXPECT_FALSE(seen.Collapsible);
  EXPECT_TRUE(seen.TopBarHidden);
  EXPECT_FALSE(seen.InMainList);
  EXPECT_FALSE(fx.Z->TreeLockUpdate);
  // The person's item was made once and keeps its messages in the list.
  ASSERT_EQ(fx.PIT28(kdPod)->Count(), 1);
  EXPECT_EQ(fx.PIT28(kdMal)->Count(), 0);
  EXPECT_TRUE(fx.PIT28(kdPod)->Item(0)->ZeznawikFields()[0]->IsMessageVisibleInMainList());
}

TEST(DGRyczalt, SkladkiOpensTheContributionsAtTheLumpSum) {
  TFixture fx(rrPodatnika);
  TDGRyczaltZeznawikItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  item->DGRyczalt()->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
  TZeznawikDGRyczaltFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  const TSeen seen = WhileModal([&] { f->SpeedButton1Click(); });
  ASSERT_TRUE(seen.Shown);
  EXPECT_EQ(seen.Title, QStringLiteral("Zeznawik - Składki ZUS / KRUS"));
  // The button passes on which contributions the business needs, so the focus lands on the
  // lump-sum field instead of the first one in the view.
  EXPECT_EQ(seen.Focused, QStringLiteral("RyczaltSpolecznePolskaPodatnik"));
}

// The spouse's PIT-28 lump sums from the spouse's business: the
// deceased-spouse notice comes first and ends it; then the spouse
// confirmation, whose refusal opens nothing.
struct TSpouseCase {
  const char* Name;
  // Zmarl is written to the spouse's own identification data, BezMalzonka to the taxpayer's.
  bool Zmarl, BezMalzonka;
  const char* Answer;
  int Questions;
  bool Shown;
};

class DGRyczaltSpouse : public testing::TestWithParam<TSpouseCase> {};

TEST_P(DGRyczaltSpouse, KwotyRyczaltuForASpouseWithoutThemAsksBothConfirmationsFirst) {
  const TSpouseCase& c = GetParam();
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TFixture fx;
    TDGRyczaltZeznawikItem* item = fx.Item(kdMal, polska);
    ASSERT_NE(item, nullptr);
    TZeznawikDGRyczaltFrame* f = fx.Frame(item);
    ASSERT_NE(f, nullptr);
    // Set after the item and frame are made: for a deceased spouse AddItem is refused, so setting
    // it earlier would leave no business to click from.
    if (c.Zmarl) fx.Dane(kdMal)->GetMalzonekZmarl()->SetAsVariant(true);
    if (c.BezMalzonka) fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(true);
    TMessageBoxScript script;
    script.Answer(QString::fromUtf8(c.Answer));
    const TSeen seen = WhileModal([&] { f->SpeedButton4Click(); });
    EXPECT_EQ(seen.Shown, c.Shown);
    ASSERT_EQ(script.Requests().size(), c.Questions);
    if (c.Zmarl) {
      EXPECT_TRUE(script.Requests()[0].Text.contains(QStringLiteral("Zaliczki - PIT-28 małżonka")));
    }
    // A notice or a refusal must leave no empty PIT-28 item behind; the item comes into being only
    // when the view opens.
    EXPECT_EQ(fx.PIT28(kdMal)->Count(), c.Shown ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(DGRyczalt, DGRyczaltSpouse,
                         testing::Values(TSpouseCase{"Deceased", true, false, "Ok", 1, false},
                                         TSpouseCase{"NoSpouseRefused", false, true, "Nie", 1, false},
                                         TSpouseCase{"NoSpouseConfirmed", false, true, "Tak", 1, true},
                                         TSpouseCase{"Spouse", false, false, "Ok", 0, true}),
                         [](const testing::TestParamInfo<TSpouseCase>& i) { return std::string(i.param.Name); });

TEST(DGRyczalt, ADeceasedSpouseGetsNoLumpSumBusinessAtHomeOrAbroad) {
  for (bool polska : {true, false}) {
    TFixture fx;
    fx.Dane(kdMal)->GetMalzonekZmarl()->SetAsVariant(true);
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    // The notice is shown and null is returned, so callers of AddItem have to allow for null. The
    // script is new in each round, which is why one request is expected each time.
    EXPECT_EQ(fx.Collection(kdMal, polska)->AddItem(), nullptr) << polska;
    EXPECT_EQ(script.Requests().size(), 1);
  }
}

// --- the PIT-28 lump sums ---------------------------------------------------------------------------

TZeznawikZaliczkiPIT28Frame* PIT28Frame(TFixture& fx, TKogoDane k) {
  // Adds the item when there is none. A missing collection or item passes through both helpers as
  // null, so callers assert on the result.
  return zwktopic_test::FrameOf<TZeznawikZaliczkiPIT28Frame>(
      zwktopic_test::FirstItem<TZeznawikZaliczkiPIT28Item>(fx.PIT28(k)));
}

TEST(ZaliczkiPIT28, MonthsTheTotalAndTheQuestionAreBoundAndThePersonIsNamed) {
  for (TKogoDane k : {kdPod, kdMal}) {
    TFixture fx;
    TZeznawikZaliczkiPIT28Frame* f = PIT28Frame(fx, k);
    ASSERT_NE(f, nullptr);
    auto* item = f->Item();
    IZaliczkiPIT28* node = Supports<IZaliczkiPIT28>(item->ZezNode()).get();
    // Twelve months, the two answers to the question and the total make 15 fields. The month
    // arrays count from 1 while the list counts from 0, so December is Ryczalt[12] at index 11.
    ASSERT_EQ(item->ZeznawikFields().size(), 15u);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(item->ZeznawikFields()[m - 1], item->Ryczalt[m]);
      EXPECT_EQ(item->Ryczalt[m]->ZezField(), TIntf<IZezField>(node->GetRyczalt(m)));
      EXPECT_EQ(f->Ryczalt[m]->ZeznawikField(), item->Ryczalt[m]);
    }
    EXPECT_EQ(f->Ryczalt[12]->objectName(), QStringLiteral("RyczaltXII"));
    EXPECT_EQ(item->ZeznawikFields()[12], item->ZaliczkiWplacone_DodatkDzialan_Tak);
    EXPECT_EQ(item->ZeznawikFields()[14], item->ZaliczkiWplacone);
    EXPECT_EQ(f->SumaWplaconychZaliczek->ZeznawikField(), item->ZaliczkiWplacone);
    EXPECT_EQ(f->ZaliczkiWplacone_DodatkDzialan_Nie->ZeznawikControl()->ZeznawikField(),
              item->ZaliczkiWplacone_DodatkDzialan_Nie);
    const QString who = k == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    EXPECT_EQ(f->Label5->text(), QStringLiteral("Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i "
                                                "wykazane przez %1 w ewidencji ")
                                     .arg(who));
    EXPECT_TRUE(f->Label6->text().contains(QStringLiteral("obliczone przez ") + who + QStringLiteral(", o którym")));
    EXPECT_FALSE(f->TopBar()->isHidden());
    EXPECT_EQ(item->Caption(), QStringLiteral("Zaliczki - PIT-28 ") + who);
  }
}

// The first four flags describe what is in the settlement before the frame is made; the last two
// say which section, the months or the paid total, is then open.
struct TOpenCase {
  const char* Name;
  bool Najem, Biznes, Miesiac, Suma;
  bool Ryczalt, Wplacone;
};

class PIT28Opening : public testing::TestWithParam<TOpenCase> {};

// Lump-sum income or a filled month opens both sections, a filled total opens the second alone,
// and the spouse's business opens nothing for the taxpayer.
TEST_P(PIT28Opening, TheMonthlySectionOpensForLumpSumIncomeOrAFilledMonth) {
  const TOpenCase& c = GetParam();
  TFixture fx;
  IZeznawikRoot* r = fx.Root();
  if (c.Najem) {
    ASSERT_TRUE(r->GetNajemRyczalt()->AddPolska(kdPod));
  }
  if (c.Biznes) {
    ASSERT_TRUE(r->GetDGRyczalt()->Add(kdMal, true));  // another person's
  }
  TZeznawikZaliczkiPIT28Collection* col = fx.PIT28(kdPod);
  // The item is added by hand because the month and the total must be in the model before the
  // frame decides what to open. The count shows that adding the income did not already make one.
  ASSERT_TRUE(col->Count() == 0 && col->AddItem());
  auto* node = Supports<IZaliczkiPIT28>(col->Item(0)->ZezNode()).get();
  if (c.Miesiac) node->GetRyczalt(7)->SetAsVariant(50.0);
  if (c.Suma) node->GetZaliczkiWplacone()->SetAsVariant(400.0);
  TZeznawikZaliczkiPIT28Frame* f = zwktopic_test::FrameOf<TZeznawikZaliczkiPIT28Frame>(col->Item(0));
  ASSERT_NE(f, nullptr);
  // This follows the person's lump-sum income and not the filled amounts: with a month of 50.0 and
  // no income it stays false, although the section opens.
  EXPECT_EQ(f->RyczaltExists(), c.Najem);
  EXPECT_EQ(f->FRyczaltExpander->IsExpanded(), c.Ryczalt);
  EXPECT_EQ(f->FSumaWplaconychZaliczek->IsExpanded(), c.Wplacone);
}

INSTANTIATE_TEST_SUITE_P(PIT28, PIT28Opening,
                         testing::Values(TOpenCase{"Nothing", false, false, false, false, false, false},
                                         TOpenCase{"RentalOnly", true, false, false, false, true, true},
                                         TOpenCase{"SpousesBusiness", false, true, false, false, false, false},
                                         TOpenCase{"MonthFilled", false, false, true, false, true, true},
                                         TOpenCase{"TotalFilled", false, false, false, true, false, true}),
                         [](const testing::TestParamInfo<TOpenCase>& i) { return std::string(i.param.Name); });

}  // namespace uZeznawikDGRyczaltFrame_test
