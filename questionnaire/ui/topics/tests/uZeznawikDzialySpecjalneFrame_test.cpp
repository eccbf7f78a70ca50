/*
 * Checks the topic of special agricultural production, with books and without. Ticks for the form
 * of taxation and the form of activity are written to the model, and the tests then follow them to
 * the frame's blocks, the glow on refusal and the messages of the amount fields. A change in the
 * model reaches an open frame through the item's UpdateControls(), so tests either tick before the
 * frame is made or update afterwards. A shared helper opens the advances and contributions views
 * and records what they show while they are modal.
 */
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikDzialySpecjalneFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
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

namespace uZeznawikDzialySpecjalneFrame_test {

using namespace uZeznawik;
using uZeznawikControls::TEdit;
using TFrame = TZeznawikDzialySpecjalneProdukcjiRolnejFrame;
using TItem = TZeznawikDzialySpecjalneProdukcjiRolnejItem;

// Class names the fixture unregisters one by one when it is done. The contributions topic is not
// listed because it has an unregister call of its own; a topic newly registered by the fixture
// needs an entry here or such a call.
const char* const kClasses[] = {"TDGRyczaltZeznawikCollection", "TZeznawikZaliczkiPIT28Collection",
                                "TZeznawikDzialySpecjalneProdukcjiRolnejCollection",
                                "TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection",
                                "TZeznawikZaliczkiSkalaCollection", "TZeznawikZaliczkiPIT36LCollection"};

// A joint settlement with the agricultural topics, both advances topics and
// the contributions registered.
struct TFixture : zwktopic_test::TTopicFixture {
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind,
            [] {
              RegisterZeznawikDGRyczalt();
              RegisterZeznawikZaliczkiSkala();
              RegisterZeznawikZaliczkiPIT36L();
              RegisterZeznawikSkladkiZUS();
            },
            [] {
              for (const char* c : kClasses) UnregisterZeznawikTopic(QLatin1String(c));
              UnregisterZeznawikSkladkiZUS();
            },
            true, 900) {}
  // Finds a person's collection by its C++ type, so the same lookup serves the topics with and
  // without books.
  template <class T>
  T* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<T>(Z->Collections(), k);
  }
  // The first item of the collection with books, the taxpayer's unless the spouse is asked for.
  TItem* Item(TKogoDane k = kdPod) const {
    return zwktopic_test::FirstItem<TItem>(Collection<TZeznawikDzialySpecjalneProdukcjiRolnejCollection>(k));
  }
  // Takes the item instead of finding it, so a test can tick the model first and have the frame
  // made from that state.
  TFrame* Frame(TItem* Item) const { return zwktopic_test::FrameOf<TFrame>(Item); }
};

// Sets all four ticks at once, so nothing is left over from an earlier call. It writes to the
// model and goes past the check boxes: a frame that is already open shows the change after
// item->UpdateControls(). The model may adjust the ticks, so read them back where the exact state
// matters.
void Tick(TItem* Item, bool Skala, bool Liniowka, bool Dg, bool Spolka) {
  IDzialySpecjalneProdukcjiRolnej* d = Item->DzialySpecjalneProdukcjiRolnej().get();
  d->GetFormaOpodatSkala()->SetAsVariant(Skala);
  d->GetFormaOpodatLiniowka()->SetAsVariant(Liniowka);
  d->GetDzialalnoscJednoosobowa()->SetAsVariant(Dg);
  d->GetDzialalnoscSpolka()->SetAsVariant(Spolka);
}

TEST(DzialySpecjalne, EighteenFieldsInOrderTheTaxpayersAmountsMirroredAndEveryControlBound) {
  TFixture fx;
  TItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  IDzialySpecjalneProdukcjiRolnej* d = item->DzialySpecjalneProdukcjiRolnej().get();
  TFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  // Each row names a field, the model answer it must hold and the field its control is bound to.
  // The order of the rows is itself checked, as row i is compared with field i. Przychod, Koszty
  // and DochodStrata of the model occur in two rows each, so 18 fields share 15 answers.
  const struct {
    TZeznawikField* Field;
    TIntf<IZezField> Model;
    TZeznawikField* Bound;
  } rows[] = {
      {item->FormaOpodatSkala, TIntf<IZezField>(d->GetFormaOpodatSkala()), f->SkalaCheckBox->ZeznawikControl()->ZeznawikField()},
      {item->FormaOpodatLiniowka, TIntf<IZezField>(d->GetFormaOpodatLiniowka()), f->LiniowkaCheckBox->ZeznawikControl()->ZeznawikField()},
      {item->DzialalnoscJednoosobowa, TIntf<IZezField>(d->GetDzialalnoscJednoosobowa()), f->DGCheckbox->ZeznawikControl()->ZeznawikField()},
      {item->DzialalnoscSpolka, TIntf<IZezField>(d->GetDzialalnoscSpolka()), f->SpolkaCheckbox->ZeznawikControl()->ZeznawikField()},
      {item->MiejsceProwadzenia, TIntf<IZezField>(d->GetMiejsceProwadzenia()), f->MiejsceProwadzenia->ZeznawikField()},
      {item->RodzajDzialalnosci, TIntf<IZezField>(d->GetRodzaj()), f->RodzajDzialalnosci->ZeznawikField()},
      {item->Numer, TIntf<IZezField>(d->GetNumer()), f->Numer->ZeznawikField()},
      {item->Rozmiar, TIntf<IZezField>(d->GetRozmiar()), f->Rozmiar->ZeznawikField()},
      {item->Udzial, TIntf<IZezField>(d->GetUdzial()), f->Udzial->ZeznawikField()},
      {item->Przychod, TIntf<IZezField>(d->GetPrzychod()), f->DGPrzychod->ZeznawikField()},
      {item->Koszty, TIntf<IZezField>(d->GetKoszty()), f->DGKoszty->ZeznawikField()},
      {item->DochodStrata, TIntf<IZezField>(d->GetDochodStrata()), f->DGDochodStrata->ZeznawikField()},
      {item->PrzychodSpolki, TIntf<IZezField>(d->GetPrzychodSpolki()), f->SpolkaPrzychod->ZeznawikField()},
      {item->PrzychodSpolkiPodatnik, TIntf<IZezField>(d->GetPrzychod()), f->SpolkaPrzychodPodanik->ZeznawikField()},
      {item->KosztySpolki, TIntf<IZezField>(d->GetKosztySpolki()), f->SpolkaKoszty->ZeznawikField()},
      {item->KosztySpolkiPodatnik, TIntf<IZezField>(d->GetKoszty()), f->SpolkaKosztyPodatnik->ZeznawikField()},
      {item->DochodStrataSpolki, TIntf<IZezField>(d->GetDochodStrataSpolki()), f->SpolkaDochodStrata->ZeznawikField()},
      {item->DochodStrataSpolkiPodatnik, TIntf<IZezField>(d->GetDochodStrata()), f->SpolkaDochodStrataPodatnik->ZeznawikField()},
  };
  // Comes before the loop because the loop indexes the item's fields by the number of rows.
  ASSERT_EQ(item->ZeznawikFields().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(item->ZeznawikFields()[i], rows[i].Field);
    EXPECT_EQ(rows[i].Field->ZezField(), rows[i].Model);
    // Asks the control which field it carries, which proves the binding from the frame's side.
    EXPECT_EQ(rows[i].Bound, rows[i].Field);
  }
  EXPECT_TRUE(item->FormaOpodatLiniowka->Przelacznik0005927b());
  EXPECT_FALSE(item->FormaOpodatSkala->Przelacznik0005927b());
  EXPECT_TRUE(f->Numer->ZeznawikControl()->NrDzialuListEnabled);
  // The number in the caption counts from 1.
  EXPECT_EQ(item->TreeItemCaption(), QStringLiteral("Przychód nr 1"));
}

struct TLayoutCase {
  const char* Name;
  // The four ticks, in the order Tick() takes them.
  bool Skala, Liniowka, Dg, Spolka;
  // What should be visible. The advances flags are measured within Layout2, so they can be true
  // while Details is false and the whole layout is hidden.
  bool Details, DgBlock, SpolkaBlock, ZaliczkiSkala, ZaliczkiLiniowka;
};

class DzialySpecjalneLayout : public testing::TestWithParam<TLayoutCase> {};

TEST_P(DzialySpecjalneLayout, TheBlocksAndAdvancesButtonsFollowTheTickedBoxes) {
  const TLayoutCase& c = GetParam();
  // The flat rate needs a settlement of one person.
  TFixture fx(rrPodatnika);
  TItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  TFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  // Ticked in the model after the frame was made: the item's update binds
  // the frame again.
  Tick(item, c.Skala, c.Liniowka, c.Dg, c.Spolka);
  item->UpdateControls();
  // The details need a form of taxation and a form of activity together. The layout is also
  // disabled while it is hidden, so both properties have to follow the ticks.
  EXPECT_EQ(f->Layout2->isVisibleTo(f), c.Details);
  EXPECT_EQ(f->Layout2->isEnabled(), c.Details);
  EXPECT_EQ(f->DGLayout->isVisibleTo(f), c.DgBlock);
  EXPECT_EQ(f->SpolkaLayout->isVisibleTo(f), c.SpolkaBlock);
  // The share and these two labels matter to a partnership alone. They lie among the common
  // details, so they are switched separately from the partnership block.
  for (QWidget* w : {static_cast<QWidget*>(f->Udzial), static_cast<QWidget*>(f->Label24),
                     static_cast<QWidget*>(f->Label35)})
    EXPECT_EQ(w->isVisibleTo(f->Layout2), c.SpolkaBlock);
  // Visibility is asked relative to Layout2, not to the frame. In the ScaleOnly case the layout is
  // hidden, yet the scale button block is already set to show inside it.
  EXPECT_EQ(f->RectangleZaliczkiSkala->isVisibleTo(f->Layout2), c.ZaliczkiSkala);
  EXPECT_EQ(f->RectangleZaliczkiLiniowka->isVisibleTo(f->Layout2), c.ZaliczkiLiniowka);
  EXPECT_TRUE(f->RectangleSkladki->isVisibleTo(f->Layout2));
  // The other rate instead: the advances buttons swap once the item is
  // updated.
  if (c.Skala != c.Liniowka) {
    // The first two arguments are exchanged on purpose, and the two expected columns are exchanged
    // below to match. For FlatSole the second pass has the scale ticked, so the scale block must
    // show and the flat rate block must go.
    Tick(item, c.Liniowka, c.Skala, c.Dg, c.Spolka);
    item->UpdateControls();
    EXPECT_EQ(f->RectangleZaliczkiSkala->isVisibleTo(f->Layout2), c.ZaliczkiLiniowka);
    EXPECT_EQ(f->RectangleZaliczkiLiniowka->isVisibleTo(f->Layout2), c.ZaliczkiSkala);
  }
}

// ScaleOnly shows that a rate without a form of activity opens no details. The remaining cases
// with details show one block each, for the sole activity or the partnership, along with the
// advances of the ticked rate.
INSTANTIATE_TEST_SUITE_P(
    DzialySpecjalne, DzialySpecjalneLayout,
    testing::Values(TLayoutCase{"Nothing", false, false, false, false, false, false, false, false, false},
                    TLayoutCase{"ScaleOnly", true, false, false, false, false, false, false, true, false},
                    TLayoutCase{"ScaleSole", true, false, true, false, true, true, false, true, false},
                    TLayoutCase{"FlatPartnership", false, true, false, true, true, false, true, false, true},
                    TLayoutCase{"FlatSole", false, true, true, false, true, true, false, false, true}),
    [](const testing::TestParamInfo<TLayoutCase>& i) { return std::string(i.param.Name); });

struct TAcceptCase {
  const char* Name;
  bool Skala, Liniowka, Dg, Spolka;
  // FormGlows covers the two tax form boxes, ActivityGlows the two activity boxes. Accepted is
  // true in the table just where neither pair glows.
  bool FormGlows, ActivityGlows, Accepted;
};

class DzialySpecjalneAccept : public testing::TestWithParam<TAcceptCase> {};

TEST_P(DzialySpecjalneAccept, AnIncompletePairGlowsAndKeepsTheFrameOpen) {
  const TAcceptCase& c = GetParam();
  TFixture fx(rrPodatnika);
  TItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  // Ticked before the frame is made, so the frame starts from this state and no UpdateControls()
  // is needed.
  Tick(item, c.Skala, c.Liniowka, c.Dg, c.Spolka);
  TFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  // Typed into the control alone, to see that a refusal does not bind the frame again and wipe out
  // unsaved text.
  f->RodzajDzialalnosci->setText(QStringLiteral("Pieczarkarnia"));
  TMessageBoxScript script;
  f->Accept();
  EXPECT_EQ(f->Accepted(), c.Accepted);
  // Glows 0 and 1 belong to the form of taxation, 2 and 3 to the form of activity. Both glows of a
  // pair run together, since ticking either box would complete it.
  EXPECT_EQ(f->Glows[0]->Running(), c.FormGlows);
  EXPECT_EQ(f->Glows[1]->Running(), c.FormGlows);
  EXPECT_EQ(f->Glows[2]->Running(), c.ActivityGlows);
  EXPECT_EQ(f->Glows[3]->Running(), c.ActivityGlows);
  // No box may appear, whether the frame is accepted or refused: the glow is the whole notice.
  EXPECT_TRUE(script.Requests().isEmpty());
  if (!c.Accepted) {
    EXPECT_EQ(f->RodzajDzialalnosci->text(), QStringLiteral("Pieczarkarnia"));
  }
}

// Nothing leaves both pairs open, so all four glows run. ScaleOnly lacks the activity and
// PartnershipOnly the tax form, so a single pair glows in each. FlatSole completes both pairs and
// is accepted.
INSTANTIATE_TEST_SUITE_P(
    DzialySpecjalne, DzialySpecjalneAccept,
    testing::Values(TAcceptCase{"Nothing", false, false, false, false, true, true, false},
                    TAcceptCase{"ScaleOnly", true, false, false, false, false, true, false},
                    TAcceptCase{"PartnershipOnly", false, false, false, true, true, false, false},
                    TAcceptCase{"FlatSole", false, true, true, false, false, false, true}),
    [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

TEST(DzialySpecjalne, TheTaxpayersAmountIsOneAnswerWhoseMessagesFollowTheFormOfActivity) {
  TFixture fx;
  TItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  // Written through the partnership field and read back through the sole activity field. The 900
  // arrives there because both fields hold one model answer, not because a value is copied between
  // them.
  item->PrzychodSpolkiPodatnik->ZezField()->SetAsVariant(900.0);
  EXPECT_DOUBLE_EQ(item->Przychod->ZezField()->GetAsVariant().toDouble(), 900.0);
  for (bool dg : {false, true})
    for (bool spolka : {false, true}) {
      // Runs through the four combinations of sole activity and partnership, with the scale ticked
      // throughout.
      Tick(item, true, false, dg, spolka);
      item->UpdateControls();
      // As the model answers (it may let only one form stand).
      IDzialySpecjalneProdukcjiRolnej* d = item->DzialySpecjalneProdukcjiRolnej().get();
      const bool sole = d->GetDzialalnoscJednoosobowa()->GetAsVariant().toBool();
      const bool partnership = d->GetDzialalnoscSpolka()->GetAsVariant().toBool();
      SCOPED_TRACE(testing::Message() << sole << partnership);
      // Two fields share each of these answers, so their messages are switched by the form of
      // activity: with the sole activity ticked these three report, with the partnership the three
      // below do. With neither ticked, all six stay silent.
      for (TZeznawikField* f : {item->Przychod, item->Koszty, item->DochodStrata})
        EXPECT_EQ(f->EnabledMessages(), sole);
      for (TZeznawikField* f : {item->PrzychodSpolkiPodatnik, item->KosztySpolkiPodatnik,
                                item->DochodStrataSpolkiPodatnik})
        EXPECT_EQ(f->EnabledMessages(), partnership);
      // These have no twin field, so their messages stay on whatever form is ticked, even for a
      // sole activity.
      for (TZeznawikField* f : {item->PrzychodSpolki, item->Udzial}) EXPECT_TRUE(f->EnabledMessages());
    }
}

// Opens a modal view by Open and tells which frame it showed, with the
// focused control's name.
struct TSeen {
  // Which of the three views came up. All start false, so a button that opens nothing fails the
  // expectations.
  bool Skala = false, PIT36L = false, Skladki = false;
  // The scale advances show only the agricultural section and the total.
  bool SkalaDSPROnly = false;
  // Starts at a value other than the Skala the tests expect, so an unset focus cannot pass for the
  // right one.
  TSkladkiZUSFocusType SkladkiFocus = TSkladkiZUSFocusType::Ryczalt;
  // One entry per section of the flat rate advances, in the frame's own order, true where the
  // section is shown. It stays empty when that view did not open.
  std::vector<bool> PIT36LSections;
};

// Runs Open with an observer in place and returns what the observer saw. The observer has to be
// created before Open() is called, because the modal dialog comes and goes inside that call. Each
// dialog is tried against the three known frames, and one that holds none of them leaves the
// result unchanged.
TSeen WhileModal(const std::function<void()>& Open) {
  TSeen seen;
  zwktopic_test::TModalLook look([&](QDialog* dialog) {
    if (auto* l = zwktopic_test::FindIn<TZeznawikZaliczkiPIT36LFrame>(dialog)) {
      seen.PIT36L = true;
      // isHidden() reports the section's own setting, regardless of whether its parents are on
      // screen, so it gives the choice of sections and not the state of the window.
      for (TZeznawikExpander* e : l->Expanders()) seen.PIT36LSections.push_back(!e->isHidden());
    } else if (auto* k = zwktopic_test::FindIn<TZeznawikZaliczkiSkalaFrame>(dialog)) {
      seen.Skala = true;
      int shown = 0;
      for (TZeznawikExpander* e : k->Expanders()) shown += e->isHidden() ? 0 : 1;
      // Two sections shown, and both named ones among them, means that no other section is shown.
      seen.SkalaDSPROnly = shown == 2 && !k->FDSPRExpander->isHidden() && !k->FSumaWplaconychZaliczek->isHidden();
    } else if (auto* z = zwktopic_test::FindIn<TZeznawikSkladkiZUSFrame>(dialog)) {
      seen.Skladki = true;
      seen.SkladkiFocus = z->Item()->SkladkiZUSFocusType;
    }
  });
  Open();
  return seen;
}

TEST(DzialySpecjalne, TheButtonsOpenTheScaleOrFlatRateAdvancesAndTheScaleContributions) {
  TFixture fx(rrPodatnika);
  TItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  // The flat rate is ticked, yet the first handler is expected to open the scale advances. The
  // handlers are called directly, and which view comes up depends on the handler and not on the
  // ticked rate.
  Tick(item, false, true, true, false);
  TFrame* f = fx.Frame(item);
  ASSERT_NE(f, nullptr);
  const TSeen skala = WhileModal([&] { f->SpeedButton1Click(); });
  EXPECT_TRUE(skala.Skala);
  EXPECT_TRUE(skala.SkalaDSPROnly);
  const TSeen liniowka = WhileModal([&] { f->SpeedButton2Click(); });
  // Stops here if another view came up, as the section list would then be empty.
  ASSERT_TRUE(liniowka.PIT36L);
  // The agricultural section and the total (the last section and the
  // second one).
  ASSERT_EQ(liniowka.PIT36LSections.size(), 6u);
  EXPECT_EQ(liniowka.PIT36LSections, (std::vector<bool>{false, true, false, false, false, true}));
  const TSeen skladki = WhileModal([&] { f->SpeedButton5Click(); });
  EXPECT_TRUE(skladki.Skladki);
  EXPECT_EQ(skladki.SkladkiFocus, TSkladkiZUSFocusType::Skala);
}

// --- without books --------------------------------------------------------------------------------

TEST(DzialySpecjalneBezKsiag, OneItemPerPersonTheRevenueBoundAndThePersonNamed) {
  for (TKogoDane k : {kdPod, kdMal}) {
    // A new settlement for each person, so the taxpayer's item cannot influence the spouse's
    // round.
    TFixture fx;
    auto* c = fx.Collection<TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection>(k);
    ASSERT_NE(c, nullptr);
    auto* item = zwktopic_test::FirstItem<TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem>(c);
    ASSERT_NE(item, nullptr);
    // Without books a person has one item at most, unlike the collection with books, where the
    // limit is -1.
    EXPECT_EQ(c->MaxCount(), 1);
    ASSERT_EQ(item->ZeznawikFields().size(), 1u);
    EXPECT_EQ(item->Przychod->ZezField(), TIntf<IZezField>(item->DzialySpecjalneProdukcjiRolnej_BezKsiag()->GetPrzychod()));
    auto* f = zwktopic_test::FrameOf<TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame>(item);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Przychod->ZeznawikField(), item->Przychod);
    EXPECT_EQ(f->Label2->text(), k == kdMal ? QStringLiteral("Przychód małżonka nieprowadzącego ksiąg")
                                            : QStringLiteral("Przychód podatnika nieprowadzącego ksiąg"));
    const QString caption = k == kdMal ? QStringLiteral("Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka")
                                       : QStringLiteral("Działy specjalne produkcji rolnej bez ksiąg skala podatkowa podatnika");
    EXPECT_EQ(item->TreeItemCaption(), caption);
    // The collection's caption is the item's text plus a trailing space. The difference is part of
    // what is expected, so the two strings are not interchangeable.
    EXPECT_EQ(c->Caption(), caption + QStringLiteral(" "));
    // The buttons are numbered the other way round than one might expect from the frame with
    // books: here the second opens the scale advances and the first the contributions.
    const TSeen skala = WhileModal([&] { f->SpeedButton2Click(); });
    EXPECT_TRUE(skala.Skala);
    EXPECT_TRUE(skala.SkalaDSPROnly);
    const TSeen skladki = WhileModal([&] { f->SpeedButton1Click(); });
    EXPECT_TRUE(skladki.Skladki);
    EXPECT_EQ(skladki.SkladkiFocus, TSkladkiZUSFocusType::Skala);
  }
}

TEST(DzialySpecjalne, TheCollectionWithBooksTakesAnyNumberOfItems) {
  TFixture fx;
  auto* c = fx.Collection<TZeznawikDzialySpecjalneProdukcjiRolnejCollection>(kdMal);
  ASSERT_NE(c, nullptr);
  // -1 stands for no limit, which adding three items in a row bears out.
  EXPECT_EQ(c->MaxCount(), -1);
  for (int i = 0; i < 3; ++i) ASSERT_NE(c->AddItem(), nullptr);
  // Index 2 is captioned nr 3, as the numbering starts at 1 while the index starts at 0.
  EXPECT_EQ(c->Item(2)->TreeItemCaption(), QStringLiteral("Przychód nr 3"));
}

}  // namespace uZeznawikDzialySpecjalneFrame_test
