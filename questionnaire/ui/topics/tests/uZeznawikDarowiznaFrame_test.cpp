/*
 * Checks the donations topic from its collection down to the model answers behind each edit. A
 * fixture sets up a settlement and hands out one collection, its first item and that item's frame,
 * and the tests drive the frame as a user would. Amounts are addressed by person, return and
 * purpose, and the same triple finds the edit on the frame and the field on the item. Message
 * boxes are answered by a script object that has to exist before the action that raises them.
 */
#include "questionnaire/ui/topics/uZeznawikDarowiznaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace uZeznawikDarowiznaFrame_test {

using namespace uZeznawik;
using uZeznawikControls::TTrackBar;

// A settlement under a controller that makes the donations collection.
struct TFixture : zwktopic_test::TTopicFixture {
  // The joint settlement is the default; tests that depend on another kind pass it in. The two
  // lambdas form a pair: what the first registers, the second has to take back.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(Kind, [] { RegisterZeznawikDarowizny(); }, [] { UnregisterZeznawikDarowizny(); }) {}
  // Looked up with kdUndef because a donation belongs to no single person: one item holds the
  // amounts of both the taxpayer and the spouse.
  TDarowiznaZeznawikCollection* Collection() const {
    return zwktopic_test::PersonsCollection<TDarowiznaZeznawikCollection>(Z->Odliczenia, kdUndef);
  }
  // Tests call this several times within one case and count on getting the same item back, for
  // example to write an amount before Accept() and read it again afterwards.
  TDarowiznaZeznawikItem* Item() const { return zwktopic_test::FirstItem<TDarowiznaZeznawikItem>(Collection()); }
  TZeznawikDarowiznaFrame* Frame() const { return zwktopic_test::FrameOf<TZeznawikDarowiznaFrame>(Item()); }
};

TEST(Darowizny, OneItemPerDoneeCaptionedByNumber) {
  TFixture fx;
  TDarowiznaZeznawikCollection* c = fx.Collection();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Caption(), QStringLiteral("Darowizny"));
  EXPECT_EQ(c->MenuID(), 37);
  EXPECT_EQ(c->MaxCount(), -1);
  ASSERT_NE(c->AddItem(), nullptr);
  ASSERT_NE(c->AddItem(), nullptr);
  ASSERT_EQ(c->Count(), 2);
  EXPECT_EQ(c->Item(0)->Caption(), QStringLiteral("Darowizna nr 1"));
  EXPECT_EQ(c->Item(1)->Caption(), QStringLiteral("Darowizna nr 2"));
  EXPECT_EQ(c->Item(1)->TreeItemCaption(), QStringLiteral("Darowizna nr 2"));
  // Asks the model itself, so adding an item on the collection must also have added a donation to
  // the settlement.
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetDarowizny()->GetItemCount(), 2);
  // The sixteen amounts first, then the donee.
  const auto& fields = c->Item(0)->ZeznawikFields();
  // 2 persons x 2 returns x 4 purposes give the 16 amounts at 0 to 15, and the donee's 8 fields
  // take 16 to 23. Index 4 is the taxpayer's first PIT-28 amount, right after the four purposes of
  // the scale return.
  ASSERT_EQ(fields.size(), 24u);
  auto* item = dynamic_cast<TDarowiznaZeznawikItem*>(c->Item(0));
  EXPECT_EQ(fields[4], item->Kwota(doPodatnik, dzRyczalt, dcOpp));
  EXPECT_EQ(fields[16], item->NazwaObdarowanego);
  EXPECT_EQ(fields[23], item->PocztaObdarowanego);
}

// Every amount edit, in a settlement without a spouse too: bound to its
// model answer, marked with its person's return, the spouse's carrying the
// spouse.
class Amounts : public testing::TestWithParam<TDataTransfer_RodzajRozliczenia> {};

TEST_P(Amounts, EveryEditIsBoundToItsAnswerWithTheMarkerOfItsReturn) {
  TFixture fx(GetParam());
  TZeznawikDarowiznaFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  TIntf<IDarowizna> d = fx.Item()->Darowizna();
  using uZeznawikControls::TZeznawikFormulRequire;
  // One row per person and return. The taxpayer's rows expect kdUndef, not kdPod; the spouse's
  // rows alone name a person.
  const struct {
    TDarowiznaOsoba Osoba;
    TDarowiznaZeznanie Zeznanie;
    TIntf<IKwotyDarowizny> Kwoty;
    TZeznawikFormulRequire Marker;
    TKogoDane Kogo;
    const char* Prefix;
  } grids[] = {{doPodatnik, dzSkala, d->GetPodatnikSkala(), uZeznawikControls::afrSkalaPodatnik, kdUndef, "PodatnikSkala"},
               {doPodatnik, dzRyczalt, d->GetPodatnikRyczalt(), uZeznawikControls::afrRyczaltPodatnik, kdUndef, "PodatnikRyczalt"},
               {doMalzonek, dzSkala, d->GetMalzonekSkala(), uZeznawikControls::afrSkalaMalzonek, kdMal, "MalzonekSkala"},
               {doMalzonek, dzRyczalt, d->GetMalzonekRyczalt(), uZeznawikControls::afrRyczaltMalzonek, kdMal, "MalzonekRyczalt"}};
  for (const auto& g : grids) {
    // Pairs each purpose with its own model getter, so the two loops together visit 4 x 4 = 16
    // edits and a swapped binding shows up under the row's prefix and purpose.
    const std::pair<TDarowiznaCel, TIntf<IZezField>> cele[] = {
        {dcOpp, TIntf<IZezField>(g.Kwoty->GetDarowiznaLimitowanaPozytekPublicznyKw())},
        {dcKult, TIntf<IZezField>(g.Kwoty->GetDarowiznaLimitowanaKultReligijnyKw())},
        {dcKrew, TIntf<IZezField>(g.Kwoty->GetDarowiznaLimitowanaKrwiodawstwoKw())},
        {dcInneUstawy, TIntf<IZezField>(g.Kwoty->GetDarowiznaOdrebneUstawyKw())}};
    for (const auto& [cel, model] : cele) {
      TZeznawikDarowiznaFrame::TEdit* e = f->Kwota(g.Osoba, g.Zeznanie, cel);
      // Stops the test here when an edit is unbound, since the next lines dereference the field.
      ASSERT_NE(e->ZeznawikField(), nullptr) << g.Prefix << cel;
      EXPECT_EQ(e->ZeznawikField()->ZezField(), model) << g.Prefix << cel;
      EXPECT_EQ(e->FormulRequire(), g.Marker) << g.Prefix << cel;
      EXPECT_EQ(e->ZeznawikField()->Kogo(), g.Kogo) << g.Prefix << cel;
    }
    // Object names are built from the row's prefix and the purpose, as in PodatnikSkalaOPP.
    EXPECT_EQ(f->Kwota(g.Osoba, g.Zeznanie, dcOpp)->objectName(), QLatin1String(g.Prefix) + QStringLiteral("OPP"));
    // A slider belongs to a person and a purpose, not to a return: it joins the two edits between
    // which the amount is split. Both rows of a person therefore expect the same slider.
    EXPECT_EQ(f->TrackBar(g.Osoba, dcKrew)->EditSkala(), f->Kwota(g.Osoba, dzSkala, dcKrew));
    EXPECT_EQ(f->TrackBar(g.Osoba, dcKrew)->EditRyczalt(), f->Kwota(g.Osoba, dzRyczalt, dcKrew));
  }
  EXPECT_EQ(f->Nazwa->ZeznawikField()->ZezField(), TIntf<IZezField>(d->GetNazwaObdarowanego()));
  EXPECT_EQ(f->NrMieszkania->ZeznawikField()->ZezField(), TIntf<IZezField>(d->GetNrLokObdarowanego()));
  EXPECT_EQ(f->KodPocztowy->GetDictionarySymbol(), QStringLiteral("kod_pocztowy"));
  EXPECT_TRUE(f->Kraj->ZeznawikControl()->CountryListEnabled);
  EXPECT_EQ(f->Label9->text(), QStringLiteral("Kwoty darowizn podatnika na cele:"));
  EXPECT_EQ(f->Label18->text(), QStringLiteral("Kwoty darowizn małżonka na cele:"));
}

INSTANTIATE_TEST_SUITE_P(Darowizny, Amounts, testing::Values(rrPodatnika, rrMalzonkowRazem, rrMalzonkowOsobno));

// Accept with the donee edits as typed: refused (glowing, with or without
// the message) while they are all blank; a typed amount stays.
struct TAcceptCase {
  const char* Name;
  const char* Edit;  // the edit typed into (empty: none)
  // Used only when Edit names a control; otherwise the donee edits are filled with spaces.
  const char* Text;
  bool AcceptAll;
  bool Accepted;
  // Boxes expected during Accept(). A refusal can come with 0, so this is not the inverse of
  // Accepted.
  int Messages;
};

// Lets GoogleTest print a case by its name instead of its raw bytes. It is found by
// argument-dependent lookup and so must stay in the namespace of TAcceptCase.
void PrintTo(const TAcceptCase& c, std::ostream* os) { *os << c.Name; }

class Accept : public testing::TestWithParam<TAcceptCase> {};

TEST_P(Accept, RefusedWhileEveryDoneeEditIsBlank) {
  const TAcceptCase& c = GetParam();
  TFixture fx;
  TZeznawikDarowiznaFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  fx.Item()->Kwota(doPodatnik, dzSkala, dcKult)->SetAsText(QStringLiteral("250"));
  // Keeps the text the field gives back rather than the literal 250, so the later comparison does
  // not depend on how the field formats amounts.
  const QString amount = fx.Item()->Kwota(doPodatnik, dzSkala, dcKult)->AsText();
  // The edit is found by its object name, so the names in the case table must match those on the
  // frame. Without a name each donee edit gets three spaces, which must count as blank just like
  // an empty text.
  if (*c.Edit) f->findChild<QLineEdit*>(QLatin1String(c.Edit))->setText(QString::fromUtf8(c.Text));
  else
    for (auto* e : f->DaneObdarowanego()) e->setText(QStringLiteral("   "));
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  // Switches the frame to the accept-all run. The same blanks are still refused there, but without
  // the message box.
  f->SetLoopAcceptedAnimation(c.AcceptAll);
  f->Accept();
  EXPECT_EQ(f->Accepted(), c.Accepted);
  // An ASSERT, because the block below takes the first request and would read an empty list if
  // none had come.
  ASSERT_EQ(script.Requests().size(), c.Messages);
  if (c.Messages) {
    const TMessageBoxRequest& r = script.Requests().front();
    EXPECT_EQ(r.Title, QStringLiteral("Zeznawik"));
    EXPECT_EQ(r.Text, QStringLiteral("Dane identyfikacyjne nie mogą pozostać puste."));
    EXPECT_EQ(r.Buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_TRUE(r.HadImage);
  }
  for (auto* e : f->DaneObdarowanego()) {
    // On refusal all the donee edits glow together, as filling in any one of them might be the
    // cure; on acceptance none does. The glow does not loop, not even in the accept-all run.
    EXPECT_EQ(e->Glow() != nullptr, !c.Accepted) << e->objectName().toStdString();
    EXPECT_FALSE(e->LoopGlowAnimation());
  }
  EXPECT_EQ(fx.Item()->Kwota(doPodatnik, dzSkala, dcKult)->AsText(), amount);
  if (!c.Accepted) {
    EXPECT_EQ(fx.Item()->ZeznawikFrame(), f);  // the frame stays open
  }
}

// A postcode or a name alone is enough to be accepted, so the rule is at least one filled donee
// edit, not a complete address.
INSTANTIATE_TEST_SUITE_P(
    Darowizny, Accept,
    testing::Values(TAcceptCase{"OnlyThePostcode", "KodPocztowy", "00-950", false, true, 0},
                    TAcceptCase{"OnlyTheName", "Nazwa", "Caritas", false, true, 0},
                    TAcceptCase{"BlanksOnly", "", "", false, false, 1},
                    TAcceptCase{"BlanksOnlyInTheAcceptAllRun", "", "", true, false, 0}),
    [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

// A slider moves a donation between the scale return and PIT-28: both
// answers are written.
class Slider : public testing::TestWithParam<TDarowiznaOsoba> {};

TEST_P(Slider, MovingItWritesTheSplitToBothReturnsAnswers) {
  const TDarowiznaOsoba o = GetParam();
  TFixture fx(rrMalzonkowOsobno);
  TMessageBoxScript script;
  // Answers lined up for confirmations that may appear along the way. The test does not check how
  // many of them are used.
  for (int i = 0; i < 6; ++i) script.Answer(QStringLiteral("Tak"));
  TDarowiznaZeznawikItem* item = fx.Item();
  // The whole amount starts on the scale return, which is why the slider is expected at 0 when the
  // frame opens.
  item->Kwota(o, dzSkala, dcOpp)->SetAsText(QStringLiteral("1000"));
  TZeznawikDarowiznaFrame* f = fx.Frame();
  TTrackBar* t = f->TrackBar(o, dcOpp);
  EXPECT_EQ(t->value(), 0);
  // Makes the slider see the mouse button as released. The timer handler is then called directly,
  // so the test need not wait for a real timer.
  TTrackBar::LeftButtonDown() = [] { return false; };
  t->setValue(40);
  t->TimerFired();
  // The position is the percentage that goes to PIT-28: at 40, 1000 x 40% = 400 moves there and
  // 600 stays on the scale return.
  EXPECT_EQ(item->Kwota(o, dzSkala, dcOpp)->AsVariant().toDouble(), 600.0);
  EXPECT_EQ(item->Kwota(o, dzRyczalt, dcOpp)->AsVariant().toDouble(), 400.0);
  TIntf<IDarowizna> d = item->Darowizna();
  TIntf<IKwotyDarowizny> ryczalt = o == doPodatnik ? d->GetPodatnikRyczalt() : d->GetMalzonekRyczalt();
  // Reads the same 400 straight from the person's model answers, past the item's field.
  EXPECT_EQ(ryczalt->GetDarowiznaLimitowanaPozytekPublicznyKw()->GetAsVariant().toDouble(), 400.0);
  // The other purposes are untouched.
  EXPECT_TRUE(item->Kwota(o, dzRyczalt, dcKult)->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Darowizny, Slider, testing::Values(doPodatnik, doMalzonek));

}  // namespace uZeznawikDarowiznaFrame_test
