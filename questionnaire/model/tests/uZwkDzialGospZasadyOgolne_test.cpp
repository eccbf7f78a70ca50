// The general-rules business topic over real returns, PIT/B and PIT/ZG.

#include "questionnaire/model/tests/ZwkDGTesting.h"

namespace uZwkDzialGospZasadyOgolne_test {

using namespace zwk_dg_test;

// Names of the PIT/B sections: two for a person's own businesses and three for partnerships. An
// item takes a section of its own kind, so the two groups fill up independently.
const QString kDG1 = QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej1");
const QString kDG2 = QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej2");
const QString kSP1 = QStringLiteral("PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1");
const QString kSP2 = QStringLiteral("PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2");
const QString kSP3 = QStringLiteral("PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3");
// This path and those after it up to kKrajDG are relative to a business section, so they are
// looked up on the node returned by Czesc, not on the form.
const QString kPrzychKraj = QStringLiteral("PITB_PrzychDG.PITB_ppKrajPrzychDG");
const QString kPrzychZagr = QStringLiteral("PITB_PrzychDG.PITB_ppZagrPrzychDG");
const QString kKosztyKraj = QStringLiteral("PITB_KosztyDG.PITB_ppKrajKosztyDG");
const QString kKosztyZagr = QStringLiteral("PITB_KosztyDG.PITB_ppZagrKosztyDG");
const QString kKrajDG = QStringLiteral("PITB_PrzychDG.PITB_ppZagrKraj");
// Unlike the paths above, this one starts at the PIT/ZG form itself. It is the revenue box of
// section A, which progression items fill and proportional ones leave empty.
const QString kAPrzych = QStringLiteral("PIT36.DG.PITZG_ADochodDG.PITZG_ppAPrzychDG");

// Fixture whose helpers build complete items the way a user would: first the form of taxation,
// then the kind of activity, then the details and the revenue. The forms follow the answers, so
// the tests read the returns straight afterwards.
class DzialTest : public DGTest {
 protected:
  // A domestic business of the person on the scale (or the flat rate).
  TDzialGospZasadyOgolne* Firma(TKogoDane k, bool pLiniowka, const char* pRodzaj, std::int64_t pPrzychod) {
    TDzialGospZasadyOgolne* d = AddDG(k, true);
    if (!d) return nullptr;
    // Ticking the flat rate can ask for a conversion of the settlement, as in joint filing. A test
    // that expects this has to queue its dialog answer before calling the helper.
    Tick(pLiniowka ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
    Tick(d->DzialalnoscJednoosobowa);
    d->RodzajDzialalnosci->SetAsVariant(QString::fromUtf8(pRodzaj));
    d->Przychod->SetAsVariant(Zl(pPrzychod));
    return d;
  }
  // Always taxed on the scale; there is no flat-rate variant of this helper.
  TDzialGospZasadyOgolne* Spolka(TKogoDane k, const char* pNazwa, std::int64_t pPrzychod) {
    TDzialGospZasadyOgolne* d = AddDG(k, true);
    Tick(d->FormaOpodatSkala);
    Tick(d->DzialalnoscSpolka);
    d->NazwaSpolki->SetAsVariant(QString::fromUtf8(pNazwa));
    // No percentage share is entered. With this set, the revenue reaches the partnership section
    // whole, for example 5000 in the placement test.
    d->IgnorujUdzialProcentPrzych->SetValue(true);
    d->Przychod->SetAsVariant(Zl(pPrzychod));
    return d;
  }
  // A foreign business of the person with its method.
  TDzialGospZasadyOgolne* Zagraniczna(TKogoDane k, const char* pKraj, bool pProporcja, std::int64_t pPrzychod,
                                      bool pLiniowka = false) {
    // False makes the item foreign, which leaves its country open for an answer; a domestic one
    // has it fixed to Polska.
    TDzialGospZasadyOgolne* d = AddDG(k, false);
    d->Kraj->SetAsVariant(QString::fromUtf8(pKraj));
    Tick(pLiniowka ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
    Tick(d->DzialalnoscJednoosobowa);
    // The country has to be set before this tick: ticking Progresja is what raises the question
    // about a second item of the same country.
    Tick(pProporcja ? d->Proporcja : d->Progresja);
    d->Przychod->SetAsVariant(Zl(pPrzychod));
    return d;
  }
};

// --- where a domestic item lands ------------------------------------------------------------------------

struct PlaceCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // The person who runs the business, and whose PIT/B is looked for. This is not necessarily the
  // person whose return carries it.
  TKogoDane kogo;
  bool liniowka;
  // Not to be combined with liniowka: Spolka ticks the scale, while the test would then search for
  // a flat-rate return.
  bool spolka;
  // Differs from kogo in joint filing on the scale, where the spouse's PIT/B hangs on the
  // taxpayer's return.
  TKogoDane owner;                          // whose return carries the PIT/B
  // Differs from kind where a flat-rate item cannot stay: single-parent filing becomes individual,
  // joint filing becomes separate.
  TDataTransfer_RodzajRozliczenia after;    // the kind once the item is there
};

class DzialPlaceTest : public DzialTest, public ::testing::WithParamInterface<PlaceCase> {};

// Adds one item and follows it all the way: the settlement kind, the return that must appear, the
// one that must not, the section filled, and the income that flows back into the item.
TEST_P(DzialPlaceTest, ADomesticItemFillsTheFirstSectionOfItsKindOfAPITBOnTheReturnOfItsForm) {
  const PlaceCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  // Queued before the item is added, because the question comes up while the helper is ticking.
  // The answer matters where kind and after differ: crdOk accepts individual filing, crdOsobne
  // chooses separate filing.
  Dialogs().Answers.push_back(c.after == rrPodatnika ? crdOk : crdOsobne);
  TDzialGospZasadyOgolne* d = c.spolka ? Spolka(c.kogo, "Spółka A", 5000) : Firma(c.kogo, c.liniowka, "handel", 5000);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Rodzaj(), c.after);
  THolder* ret = c.liniowka ? Liniowy(c.owner) : Skala(c.owner);
  ASSERT_NE(ret, nullptr);
  if (!c.liniowka) {
    // A business on the scale needs PIT-36, so the mere presence of a scale return would not be
    // enough.
    EXPECT_TRUE(zwk::PITSkalaOf(ret)->JestWybranyPIT36());
    EXPECT_EQ(Liniowy(c.kogo), nullptr);
  } else {
    // Both persons are checked, since leaving joint filing could otherwise leave behind a scale
    // return for either of them.
    EXPECT_EQ(Skala(kdPod), nullptr);
    EXPECT_EQ(Skala(kdMal), nullptr);
  }
  // Filtered by the person, because a joint return can carry annexes of both spouses.
  const std::vector<TFormularz*> pitb = Zalaczniki<THPITB>(ret, c.kogo);
  ASSERT_EQ(pitb.size(), 1u);
  if (c.spolka) {
    EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kSP1), "PITB_NazwaSpolki"), QStringLiteral("Spółka A"));
    EXPECT_EQ(KwotaBoxu(Czesc(pitb[0], kSP1), "PITB_PrzychPodatnika.PITB_ppKrajPrzychPodatnika"), Z(5000));
    // The section of the other kind must stay empty, so an item is never written both as a
    // partnership and as a business.
    EXPECT_TRUE(Czesc(pitb[0], kDG1)->DeepEmpty());
  } else {
    EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kDG1), "PITB_RodzajDG"), QStringLiteral("handel"));
    EXPECT_EQ(KwotaBoxu(Czesc(pitb[0], kDG1), kPrzychKraj), Z(5000));
    EXPECT_TRUE(Czesc(pitb[0], kSP1)->DeepEmpty());
  }
  // The computed income comes back into the item.
  EXPECT_EQ(Kw(d->DochodStrata->AsVariant()), Kw(5000));
  // The other person has no PIT/B.
  EXPECT_TRUE(Zalaczniki<THPITB>(ret, zwk::Drugi(c.kogo)).empty() || c.liniowka);
}

// Two rows expect the kind to change: SingleParentFlatRate ends as individual and
// JointSpouseFlatRate as separate. SeparateTaxpayerFlatRate shows that separate filing already
// suits a flat-rate item and is kept.
INSTANTIATE_TEST_SUITE_P(
    Filings, DzialPlaceTest,
    ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, false, false, kdPod, rrPodatnika},
                      PlaceCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod, false, true, kdPod,
                                rrOsobySamotnieWychowujacejDziecko},
                      PlaceCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, false, false, kdPod, rrMalzonkowRazem},
                      PlaceCase{"JointSpouse", rrMalzonkowRazem, kdMal, false, true, kdPod, rrMalzonkowRazem},
                      PlaceCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, false, false, kdMal, rrMalzonkowOsobno},
                      PlaceCase{"IndividualFlatRate", rrPodatnika, kdPod, true, false, kdPod, rrPodatnika},
                      PlaceCase{"SingleParentFlatRate", rrOsobySamotnieWychowujacejDziecko, kdPod, true, false, kdPod,
                                rrPodatnika},
                      PlaceCase{"JointSpouseFlatRate", rrMalzonkowRazem, kdMal, true, false, kdMal, rrMalzonkowOsobno},
                      PlaceCase{"SeparateTaxpayerFlatRate", rrMalzonkowOsobno, kdPod, true, false, kdPod,
                                rrMalzonkowOsobno}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DzialTest, AFourthPartnershipAndAThirdBusinessOpenASecondPITB) {
  Attach(rrPodatnika);
  // Four partnerships against three sections and three businesses against two: both kinds overflow
  // by one item.
  for (const char* n : {"S1", "S2", "S3", "S4"}) ASSERT_NE(Spolka(kdPod, n, 100), nullptr);
  for (const char* r : {"R1", "R2", "R3"}) ASSERT_NE(Firma(kdPod, false, r, 100), nullptr);
  const std::vector<TFormularz*> pitb = Zalaczniki<THPITB>(Skala(kdPod), kdPod);
  // Two annexes and not three: the overflow of both kinds shares the second PIT/B, with S4 in its
  // first partnership section and R3 in its first business section.
  ASSERT_EQ(pitb.size(), 2u);
  EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kSP1), "PITB_NazwaSpolki"), QStringLiteral("S1"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kSP2), "PITB_NazwaSpolki"), QStringLiteral("S2"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kSP3), "PITB_NazwaSpolki"), QStringLiteral("S3"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[1], kSP1), "PITB_NazwaSpolki"), QStringLiteral("S4"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kDG1), "PITB_RodzajDG"), QStringLiteral("R1"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[0], kDG2), "PITB_RodzajDG"), QStringLiteral("R2"));
  EXPECT_EQ(TekstBoxu(Czesc(pitb[1], kDG1), "PITB_RodzajDG"), QStringLiteral("R3"));
  EXPECT_TRUE(Czesc(pitb[1], kSP2)->DeepEmpty());
}

// Without a form of taxation there is no telling which return the item belongs to, so even a typed
// revenue of 700 creates no form.
TEST_F(DzialTest, AnItemWithoutATaxationFormWritesAndVotesNothing) {
  Attach(rrMalzonkowRazem);
  TDzialGospZasadyOgolne* d = AddDG(kdMal, true);
  ASSERT_NE(d, nullptr);
  d->RodzajDzialalnosci->SetAsVariant(QStringLiteral("usługi"));
  d->Przychod->SetAsVariant(Zl(700));
  EXPECT_EQ(Skala(kdPod), nullptr);
  EXPECT_EQ(Liniowy(kdMal), nullptr);
  // A topic with nothing to demand hands back the type it was given, whichever that is; the
  // default is passed back in the same way.
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT37);
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdUndef, rp_Default), rp_Default);
  // The item exists but counts as no data, whichever value the second argument has.
  EXPECT_FALSE(Dzial()->HasData(kdMal, false));
  EXPECT_FALSE(Dzial()->HasData(kdMal, true));
}

// --- votes -------------------------------------------------------------------------------------------------

struct VoteCase {
  const char* name;
  // Which items to add before voting: the taxpayer's on the scale, the taxpayer's on the flat
  // rate, and the spouse's on the scale.
  bool podSkala, podLiniowka, malSkala;
  // The kind proposed to the topic and the kind it must answer with. This is the argument of the
  // vote, not the kind the root is attached with.
  TEnumRodzajRozliczenia in, out;
};

class DzialVoteTest : public DzialTest, public ::testing::WithParamInterface<VoteCase> {};

TEST_P(DzialVoteTest, TheSettlementKindFollowsTheFlatRateAndTheSpousesItems) {
  const VoteCase& c = GetParam();
  // Separate filing accepts flat-rate and spouse's items alike, so they can be added without a
  // conversion. The kind under test is passed to the vote directly.
  Attach(rrMalzonkowOsobno);
  // Ticks the form of taxation and nothing else, which shows that an item votes before any revenue
  // is typed.
  auto add = [this](TKogoDane k, bool liniowka) {
    TDzialGospZasadyOgolne* d = AddDG(k, true);
    Tick(liniowka ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
  };
  if (c.podSkala) add(kdPod, false);
  if (c.podLiniowka) add(kdPod, true);
  if (c.malSkala) add(kdMal, false);
  EXPECT_EQ(Dzial()->RequiredRodzajRozliczenia(c.in), c.out);
}

// A flat-rate item turns joint into separate and single-parent into individual; a spouse's item
// turns individual into joint. With both present a joint proposal must come out as separate, so
// the spouse's vote may not pull it back to joint.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DzialVoteTest,
    ::testing::Values(VoteCase{"NothingKeepsIt", false, false, false, rroMalzonkowRazem, rroMalzonkowRazem},
                      VoteCase{"ScaleKeepsJoint", true, false, false, rroMalzonkowRazem, rroMalzonkowRazem},
                      VoteCase{"FlatRateLeavesJoint", false, true, false, rroMalzonkowRazem, rroMalzonkowOsobno},
                      VoteCase{"FlatRateLeavesSingleParent", false, true, false, rroOsobySamotnieWychowujacejDziecko,
                               rroPodatnika},
                      VoteCase{"FlatRateKeepsIndividual", false, true, false, rroPodatnika, rroPodatnika},
                      VoteCase{"SpouseMakesJoint", false, false, true, rroPodatnika, rroMalzonkowRazem},
                      VoteCase{"SpouseKeepsSeparate", false, false, true, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      VoteCase{"SpouseAndFlatRateSeparate", false, true, true, rroMalzonkowRazem, rroMalzonkowOsobno}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DzialTest, AScaleItemVotesPIT36ForItsPersonOnly) {
  Attach(rrMalzonkowOsobno);
  Firma(kdMal, false, "handel", 100);
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT36);
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
  // With kdUndef the question covers both persons, so the spouse's item alone is enough for
  // PIT-36.
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdUndef, rp_PIT37), rp_PIT36);
  // A flat-rate item goes on a different return, so it must not push the taxpayer's scale return
  // from PIT-37 to PIT-36.
  Firma(kdPod, true, "usługi", 100);
  EXPECT_EQ(Dzial()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
}

// --- the answers -------------------------------------------------------------------------------------------

TEST_F(DzialTest, ADomesticItemShowsPolskaInADisabledCountryAndTheChoicesStayExclusive) {
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* d = AddDG(kdPod, true);
  TDzialGospZasadyOgolne* z = AddDG(kdPod, false);
  // The country is filled in by the item itself; the foreign item beside it starts with no value
  // and an open field.
  EXPECT_EQ(d->Kraj->AsVariant().toString(), QStringLiteral("Polska"));
  EXPECT_FALSE(d->Kraj->Enabled());
  EXPECT_TRUE(z->Kraj->Enabled());
  EXPECT_FALSE(z->Kraj->AsVariant().isValid());
  // Three pairs of answers are tested in turn: the kind of activity, the method for foreign income
  // and the form of taxation. In each, ticking the second answer must clear the first.
  Tick(d->DzialalnoscJednoosobowa);
  Tick(d->DzialalnoscSpolka);
  EXPECT_FALSE(d->DzialalnoscJednoosobowa->Value());
  Tick(z->Progresja);
  Tick(z->Proporcja);
  EXPECT_FALSE(z->Progresja->Value());
  Tick(d->FormaOpodatSkala);
  Tick(d->FormaOpodatLiniowka);
  EXPECT_FALSE(d->FormaOpodatSkala->Value());
  // After a change cycle the country is still Poland's and disabled.
  d->Przychod->SetAsVariant(Zl(10));
  EXPECT_FALSE(d->Kraj->Enabled());
}

TEST_F(DzialTest, AFlatRateTickTheRootRefusesGivesTheScaleItsTickBack) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TDzialGospZasadyOgolne* d = Firma(kdPod, false, "handel", 100);
  ASSERT_TRUE(d->Skala());
  // Joint filing cannot carry a flat-rate item: the conversion is asked and
  // cancelled.
  Dialogs().Answers.push_back(crdAnuluj);
  Tick(d->FormaOpodatLiniowka);
  // Exactly one question: giving the scale its tick back must not start another conversion.
  EXPECT_EQ(Dialogs().Convert.size(), 1u);
  EXPECT_FALSE(d->Liniowka());
  // The tick on the flat rate had already displaced the scale, so refusing it is not enough.
  // Without the restored tick the item would have no form of taxation and would drop off the
  // return.
  EXPECT_TRUE(d->Skala());
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  EXPECT_NE(Skala(kdPod), nullptr);
}

TEST_F(DzialTest, TheChecksOfAnItem) {
  Attach(rrPodatnika, true);
  TDzialGospZasadyOgolne* z = AddDG(kdPod, false);
  auto has = [](TZezField* f, const char* text) { return f->UserMessageCls()->HasText(QString::fromUtf8(text)); };
  // The surrounding spaces are deliberate: the name must still be recognised as Poland, which a
  // foreign item may not have.
  z->Kraj->SetAsVariant(QStringLiteral(" Polska "));
  // While a choice is open, its message hangs on one answer of the group: the scale, the
  // one-person business and the proportional method respectively.
  EXPECT_TRUE(has(z->FormaOpodatSkala, "Nie wybrano formy opodatkowania."));
  EXPECT_TRUE(has(z->DzialalnoscJednoosobowa, "Nie wybrano formy działalności gospodarczej."));
  EXPECT_TRUE(has(z->Proporcja, "Nie wybrano metody unikania podwójnego opodatkowania."));
  EXPECT_TRUE(z->Kraj->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()));
  z->Kraj->SetAsVariant(QStringLiteral("Niemcy"));
  Tick(z->FormaOpodatLiniowka);
  Tick(z->Progresja);
  // The revenue is still blank at this point, and that is reported although the item would not
  // appear on a form anyway.
  EXPECT_TRUE(has(z->Przychod, "Nie podano kwoty przychodu."));
  EXPECT_TRUE(z->Progresja->UserMessageCls()->HasText(QStringLiteral(
      "Wybrano jednocześnie \"podatek liniowy\" i \"wyłączenia z progresją\" - w takim przypadku tych danych nie "
      "wykazuje się w zeznaniu rocznym. Dane zostaną utracone po przełączeniu się na \"Rozliczenie\".")));
  // The first message has to go once either form is ticked, here the flat rate, even though it was
  // shown on the scale answer.
  EXPECT_FALSE(z->FormaOpodatSkala->UserMessageCls()->HasText(QStringLiteral("Nie wybrano formy opodatkowania.")));
  // A flat-rate item with progression is shown on no form.
  z->Przychod->SetAsVariant(Zl(900));
  EXPECT_EQ(Liniowy(kdPod), nullptr);
  EXPECT_EQ(Skala(kdPod), nullptr);
  // The revenue counts as given even though no return shows it.
  EXPECT_FALSE(has(z->Przychod, "Nie podano kwoty przychodu."));
}

TEST_F(DzialTest, ASpousesFlatRateItemOfADeceasedSpouseIsReported) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  auto* tree = dynamic_cast<TDataTransferSet*>(set.get())->Zestaw();
  ASSERT_NE(tree, nullptr);
  // Set in the settlement's own data before the item is added, so the check already finds the
  // spouse deceased when the flat rate is ticked.
  tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  TDzialGospZasadyOgolne* d = Firma(kdMal, true, "handel", 100);
  EXPECT_TRUE(d->FormaOpodatLiniowka->UserMessageCls()->HasText(zwk::KomunikatLiniowkaMalzonekZmarl()));
  // The year of the settlement must already be filled into the text.
  EXPECT_TRUE(zwk::KomunikatLiniowkaMalzonekZmarl().contains(QStringLiteral("w trakcie 2017 r. lub po upływie 2017 r.")));
  // Moving the item to the scale takes the reason away, so the message must disappear from the
  // flat-rate answer.
  Tick(d->FormaOpodatSkala);
  EXPECT_FALSE(d->FormaOpodatLiniowka->UserMessageCls()->HasText(zwk::KomunikatLiniowkaMalzonekZmarl()));
}

// --- foreign items -----------------------------------------------------------------------------------------

TEST_F(DzialTest, AProportionalItemJoinsTheSectionOfTheSameBusinessAndGetsAPITZGOfItsCountry) {
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* d = Firma(kdPod, false, "handel", 1000);
  d->Regon->SetAsVariant(QStringLiteral("123456785"));
  // Starts without a description or number. It becomes the same business as the domestic item once
  // the next two lines give it the same kind and Regon.
  TDzialGospZasadyOgolne* z = Zagraniczna(kdPod, "Niemcy", true, 400);
  z->RodzajDzialalnosci->SetAsVariant(QStringLiteral("handel"));
  z->Regon->SetAsVariant(QStringLiteral("123456785"));
  z->Koszty->SetAsVariant(Zl(100));
  // Another business abroad takes the second section.
  TDzialGospZasadyOgolne* y = Zagraniczna(kdPod, "Austria", true, 300);
  y->RodzajDzialalnosci->SetAsVariant(QStringLiteral("usługi"));
  const std::vector<TFormularz*> pitb = Zalaczniki<THPITB>(Skala(kdPod), kdPod);
  // Three items fit one PIT/B, because the German item shares the first section with the domestic
  // one.
  ASSERT_EQ(pitb.size(), 1u);
  TFormNode* s1 = Czesc(pitb[0], kDG1);
  // The shared section keeps the parts apart: 1000 in the domestic column, 400 of revenue and 100
  // of costs in the foreign column, with the country next to them.
  EXPECT_EQ(KwotaBoxu(s1, kPrzychKraj), Z(1000));
  EXPECT_EQ(KwotaBoxu(s1, kPrzychZagr), Z(400));
  EXPECT_EQ(KwotaBoxu(s1, kKosztyZagr), Z(100));
  EXPECT_EQ(TekstBoxu(s1, kKrajDG), QStringLiteral("Niemcy"));
  TFormNode* s2 = Czesc(pitb[0], kDG2);
  EXPECT_EQ(TekstBoxu(s2, "PITB_RodzajDG"), QStringLiteral("usługi"));
  EXPECT_EQ(KwotaBoxu(s2, kPrzychZagr), Z(300));
  // The Austrian business has no domestic counterpart, so its domestic box stays empty.
  EXPECT_EQ(KwotaBoxu(s2, kPrzychKraj), KwotaPola());
  // A PIT/ZG of each country, section A left empty.
  const std::vector<TFormularz*> zg = Zalaczniki<THPITZG>(Skala(kdPod), kdPod);
  // The annexes come in the order of the items. The domestic business has no country to report and
  // adds none.
  ASSERT_EQ(zg.size(), 2u);
  EXPECT_EQ(TekstBoxu(zg[0], "Panstwo"), QStringLiteral("Niemcy"));
  EXPECT_EQ(TekstBoxu(zg[1], "Panstwo"), QStringLiteral("Austria"));
  EXPECT_EQ(KwotaBoxu(zg[0], kAPrzych), KwotaPola());
  EXPECT_TRUE(zwk::PITSkalaOf(Skala(kdPod))->JestWybranyPIT36());
}

TEST_F(DzialTest, ProgressionItemsFillSectionAOfOneAnnexEachAndTheSecondOfACountryIsAsked) {
  Attach(rrMalzonkowRazem);
  Zagraniczna(kdMal, "Czechy", false, 200);
  // The first item of a country raises no question.
  EXPECT_TRUE(DG().Kraj.isEmpty());
  // A second one of the same country: answered no, the tick is refused.
  DG().AcceptKraj = {false};
  TDzialGospZasadyOgolne* b = AddDG(kdMal, false);
  // Written in lower case on purpose: the country must be matched with Czechy regardless of case.
  b->Kraj->SetAsVariant(QStringLiteral("czechy"));
  Tick(b->FormaOpodatSkala);
  Tick(b->Progresja);
  // Asked once, at the tick of the method; setting the country and the form of taxation asked
  // nothing.
  ASSERT_EQ(DG().Kraj.size(), 1);
  EXPECT_TRUE(DG().Kraj[0].startsWith(QStringLiteral("Istnieje już DG z danego kraju dla danej osoby")));
  EXPECT_FALSE(b->Progresja->Value());
  // Answered yes: a second annex of the country.
  DG().AcceptKraj = {true};
  Tick(b->Progresja);
  EXPECT_TRUE(b->Progresja->Value());
  b->Przychod->SetAsVariant(Zl(50));
  Zagraniczna(kdMal, "Słowacja", false, 70);
  const std::vector<TFormularz*> zg = Zalaczniki<THPITZG>(Skala(kdPod), kdMal);
  // One annex for each item, in item order: 200 and 50 for the two Czech items, then 70 for
  // Slovakia. The two Czech amounts are not added up, and the second annex keeps its own spelling
  // of the country.
  ASSERT_EQ(zg.size(), 3u);
  EXPECT_EQ(KwotaBoxu(zg[0], kAPrzych), Z(200));
  EXPECT_EQ(KwotaBoxu(zg[1], kAPrzych), Z(50));
  EXPECT_EQ(TekstBoxu(zg[1], "Panstwo"), QStringLiteral("czechy"));
  EXPECT_EQ(KwotaBoxu(zg[2], kAPrzych), Z(70));
  // The spouse's annexes hang on the taxpayer's PIT-36; the taxpayer has none.
  EXPECT_TRUE(Zalaczniki<THPITZG>(Skala(kdPod), kdPod).empty());
  EXPECT_EQ(Skala(kdMal), nullptr);
}

// The spouses' returns must settle on their types independently: PIT-37 for the taxpayer's wages,
// PIT-36 for the spouse's foreign business.
TEST_F(DzialTest, SeparateFilingKeepsTheSpousesPIT36WhenTheTaxpayerNeedsAPIT37) {
  Attach(rrMalzonkowOsobno);
  // The taxpayer's employment alone makes a PIT-37.
  TIntf<IStosunekPracy> praca = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  praca->GetPrzychod()->SetAsVariant(Zl(3000));
  TDzialGospZasadyOgolne* z = Zagraniczna(kdMal, "Niemcy", true, 400);
  ASSERT_NE(z, nullptr);
  // The tax on the foreign income belongs to another topic, which finds the entry by person and
  // country, again in lower case. Its 40 must land on the annex the business item needs, not on a
  // second one.
  TIntf<IZezCurrency> podatek = Podatek()->Wpis(kdMal, QStringLiteral("niemcy"))->GetPodatekSkala();
  podatek->SetAsVariant(Zl(40));
  ASSERT_NE(Skala(kdPod), nullptr);
  ASSERT_NE(Skala(kdMal), nullptr);
  EXPECT_TRUE(zwk::PITSkalaOf(Skala(kdPod))->JestPIT37());
  EXPECT_TRUE(zwk::PITSkalaOf(Skala(kdMal))->JestWybranyPIT36());
  ASSERT_EQ(Zalaczniki<THPITB>(Skala(kdMal), kdMal).size(), 1u);
  const std::vector<TFormularz*> zg = Zalaczniki<THPITZG>(Skala(kdMal), kdMal);
  ASSERT_EQ(zg.size(), 1u);
  EXPECT_EQ(KwotaBoxu(zg[0], "PIT36.DG.PITZG_BPodatekDG"), Z(40));
  // Another change leaves it so.
  praca->GetPrzychod()->SetAsVariant(Zl(3100));
  EXPECT_TRUE(zwk::PITSkalaOf(Skala(kdMal))->JestWybranyPIT36());
  EXPECT_EQ(Zalaczniki<THPITZG>(Skala(kdMal), kdMal).size(), 1u);
  // The business topic's own pass with no return yet, as in a cycle before
  // the employment topic writes: the spouse's return is made a PIT-36 and
  // the tax topic keeps it so; the taxpayer's return is not made.
  {
    uZwkSystem::TZeznawik* zez = root;
    // The flag is held on while the forms are taken down and two topics are called by hand, and is
    // switched off again after the last call.
    zez->SetInNodeUpdating(true);
    zez->Holder()->ReleaseFormsCreatedByZeznawik();
    zez->ClearForms();
    zez->Holder()->ReleaseAllEmptyForms();
    // Proves that the pass below starts from nothing; a leftover return would hide which topic
    // made it.
    ASSERT_EQ(Skala(kdPod), nullptr);
    ASSERT_EQ(Skala(kdMal), nullptr);
    // The order is the point of this step: the business topic makes the return, and the tax topic,
    // coming second, must find it as PIT-36 and not change it.
    Dzial()->UpdateForms();
    Podatek()->UpdateForms();
    zez->SetInNodeUpdating(false);
  }
  ASSERT_NE(Skala(kdMal), nullptr);
  EXPECT_EQ(Skala(kdPod), nullptr);
  // Asks the return itself which form it is, in addition to the annexes counted next.
  EXPECT_EQ(dynamic_cast<IDataTransferPITSkala*>(Skala(kdMal)->Formularz().get())->GetCzyJestem(), jestem_PIT36);
  EXPECT_EQ(Zalaczniki<THPITB>(Skala(kdMal), kdMal).size(), 1u);
  EXPECT_EQ(Zalaczniki<THPITZG>(Skala(kdMal), kdMal).size(), 1u);
}

// --- reading the forms -------------------------------------------------------------------------------------

TEST_F(DzialTest, AttachingRebuildsItemsFromThePITBSectionsAndSectionAOfPITZG) {
  // The forms are filled by hand before any questionnaire exists, so the items can only come from
  // reading them.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> bRef(ref->GetDataTransferPITB(kogo_podatnika, 0, true));
  TFormularz* b = dynamic_cast<TDataTransferForm*>(bRef.get())->Form();
  TFormNode* s1 = Czesc(b, kDG1);
  // A domestic and a foreign amount in one section have to come back as two items, 800 and 300,
  // since an item is either domestic or foreign.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(s1, kPrzychKraj))->SetValue(koltar::testing::Zl(800));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(s1, kPrzychZagr))->SetValue(koltar::testing::Zl(300));
  zwk::Pole(s1, kKrajDG)->SetAsText(QStringLiteral("Francja"));
  // A description or a name without amounts is enough for an item, as here and in the partnership
  // section below.
  zwk::Pole(Czesc(b, kDG2), "PITB_RodzajDG")->SetAsText(QStringLiteral("usługi"));
  zwk::Pole(Czesc(b, kSP1), "PITB_NazwaSpolki")->SetAsText(QStringLiteral("Spółka"));
  TIntf<IDataTransferForm> zgRef(ref->GetDataTransferPITZG(kogo_podatnika, 0, true));
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Włochy"));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kAPrzych))->SetValue(koltar::testing::Zl(250));
  TIntf<IDataTransferForm> zg2Ref(ref->GetDataTransferPITZG(kogo_podatnika, 1, true));
  TFormularz* zg2 = dynamic_cast<TDataTransferForm*>(zg2Ref.get())->Form();
  // A country without an amount in section A: this annex gives no item.
  zwk::Pole(zg2, "Panstwo")->SetAsText(QStringLiteral("Hiszpania"));
  Attach(set);
  // Two from the first business section, one from the second, one from the partnership section and
  // one from the Italian PIT/ZG; the Spanish one adds nothing.
  ASSERT_EQ(Dzial()->ItemCount(), 5);
  TDzialGospZasadyOgolne* kraj = Dzial()->Item(0);
  TDzialGospZasadyOgolne* zagr = Dzial()->Item(1);
  TDzialGospZasadyOgolne* rodzaj = Dzial()->Item(2);
  TDzialGospZasadyOgolne* spolka = Dzial()->Item(3);
  TDzialGospZasadyOgolne* progresja = Dzial()->Item(4);
  EXPECT_TRUE(kraj->Polska());
  EXPECT_EQ(Kw(kraj->Przychod->AsVariant()), Kw(800));
  EXPECT_TRUE(kraj->Skala() && kraj->DzialalnoscJednoosobowa->Value());
  EXPECT_FALSE(zagr->Polska());
  // The method is derived from the place of the amount: the foreign column of PIT/B means
  // proportional, section A of PIT/ZG means progression.
  EXPECT_TRUE(zagr->Proporcja->Value());
  EXPECT_EQ(Kw(zagr->Przychod->AsVariant()), Kw(300));
  EXPECT_EQ(zagr->Kraj->AsVariant().toString(), QStringLiteral("Francja"));
  EXPECT_EQ(rodzaj->RodzajDzialalnosci->AsVariant().toString(), QStringLiteral("usługi"));
  EXPECT_TRUE(spolka->Spolka());
  EXPECT_TRUE(progresja->Progresja->Value() && progresja->Skala());
  EXPECT_EQ(progresja->Kraj->AsVariant().toString(), QStringLiteral("Włochy"));
  EXPECT_EQ(Kw(progresja->Przychod->AsVariant()), Kw(250));
  // The cycle after the rebuild writes the same back.
  const std::vector<TFormularz*> pitb = Zalaczniki<THPITB>(Skala(kdPod), kdPod);
  ASSERT_EQ(pitb.size(), 1u);
  EXPECT_EQ(KwotaBoxu(Czesc(pitb[0], kDG1), kPrzychKraj), Z(800));
  EXPECT_EQ(KwotaBoxu(Czesc(pitb[0], kDG1), kPrzychZagr), Z(300));
  // Searched for instead of indexed, because the French item calls for a PIT/ZG too and the
  // position of the Italian one is not what is being tested.
  bool wlochy = false;
  for (TFormularz* f : Zalaczniki<THPITZG>(Skala(kdPod), kdPod)) {
    wlochy = wlochy || (TekstBoxu(f, "Panstwo") == QStringLiteral("Włochy") && KwotaBoxu(f, kAPrzych) == Z(250));
  }
  EXPECT_TRUE(wlochy);
}

TEST_F(DzialTest, AFlatRateReturnsPITBRebuildsFlatRateItems) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT36L> ref = set->GetPIT36L(kogo_podatnika, true);
  TIntf<IDataTransferForm> bRef(ref->GetDataTransferPITB(0, true));
  TFormularz* b = dynamic_cast<TDataTransferForm*>(bRef.get())->Form();
  // The place of business alone, with no amount, must be enough to bring the item back.
  zwk::Pole(Czesc(b, kDG1), "PITB_MiejsceProwadzeniaDG")->SetAsText(QStringLiteral("Kraków"));
  Attach(set);
  ASSERT_EQ(Dzial()->ItemCount(), 1);
  // The form of taxation is taken from the return the PIT/B hangs on; the section itself looks the
  // same on both.
  EXPECT_TRUE(Dzial()->Item(0)->Liniowka());
  EXPECT_FALSE(Dzial()->Item(0)->Skala());
  EXPECT_EQ(Dzial()->Item(0)->MiejsceProwadzenia->AsVariant().toString(), QStringLiteral("Kraków"));
  ASSERT_NE(Liniowy(kdPod), nullptr);
  // The rebuilt item must go back to the flat-rate return and not create one on the scale.
  EXPECT_EQ(Skala(kdPod), nullptr);
}

// --- member paths ------------------------------------------------------------------------------------------

TEST_F(DzialTest, EveryMemberPathOfTheTopicNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // The spouse's annexes of a joint return are used, so the lookup also covers forms that belong
  // to the second person.
  TIntf<IDataTransferForm> bRef(ref->GetDataTransferPITB(kogo_malzonka, 0, true));
  TIntf<IDataTransferForm> zgRef(ref->GetDataTransferPITZG(kogo_malzonka, 0, true));
  TFormularz* b = dynamic_cast<TDataTransferForm*>(bRef.get())->Form();
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  // The topic keeps one list of relative paths for both business sections, so the list has to fit
  // each of them; the same goes for the three partnership sections below.
  for (const QString& s : {kDG1, kDG2}) {
    for (const QString& p : TDzialGospZasadyOgolneCol::SciezkiDG()) {
      EXPECT_NE(zwk::Pole(Czesc(b, s), p), nullptr) << p.toStdString();
    }
  }
  for (const QString& s : {kSP1, kSP2, kSP3}) {
    for (const QString& p : TDzialGospZasadyOgolneCol::SciezkiSpolka()) {
      EXPECT_NE(zwk::Pole(Czesc(b, s), p), nullptr) << p.toStdString();
    }
  }
  // These paths start at the form, as PIT/ZG is not divided into repeated sections here.
  for (const QString& p : TDzialGospZasadyOgolneCol::SciezkiPITZG()) EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
}

}  // namespace uZwkDzialGospZasadyOgolne_test
