// The per-person deductions from tax over real returns and PIT/O.

#include "questionnaire/model/tests/ZwkDGTesting.h"

#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"

namespace uZwkOdliczeniaOdPodatku_test {

using namespace zwk_dg_test;
using zwk_test::RootTest;

// Sets per-person reliefs through the model's topics and checks which return, column and box each
// value lands in. Most tests attach a filing kind, add an item for a person, set its fields, and
// then look up the form that the edits should have filled. Others fill a return first and attach
// to it, to see the relief item rebuilt or left out. The vote tests ask a topic which filing kind
// its data requires. Edits come before the lookup, since the lookup does not create a missing
// form.
const QString kUlga = QStringLiteral("PITO_UlgaArt27g.PITO_pp1UlgaArt27g");
const QString kSkladki = QStringLiteral("PITO_UlgaArt27g.PITO_ppSkladkSpolecznDotUlgArt27g");
// The two elements that hold the chosen way. They are prefixes only: a full path needs one of the
// two endings below, so kPod + kSam is the taxpayer element's "Samodzielnie" box.
const QString kPod = QStringLiteral("PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod");
const QString kMal = QStringLiteral("PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal");
const QString kProgram = QStringLiteral(".UlgaArt27gObliczanaPrzezProgram");
const QString kSam = QStringLiteral(".UlgaArt27gObliczanaSamodzielnie");
const QString kWyszkol = QStringLiteral("PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow");
const QString kInne = QStringLiteral("PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku");
// Looked up from the whole form, not inside a column, so both spouses share this one box, while
// kInne exists once in each column.
const QString kOpis = QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_InneUlgiOdPodatku_opis");

// The getters cast the model's interfaces to their concrete classes so that tests can reach the
// fields directly. The temporary interface is gone when a getter returns, so the raw pointer
// relies on the model keeping the collection.
class OdlPodatekTest : public DGTest {
 protected:
  TUlgaAbolicyjnaCol* Ulga() const { return dynamic_cast<TUlgaAbolicyjnaCol*>(rootIntf->GetUlgaAbolicyjna().get()); }
  TWyszkolUczniowCol* Wyszkol() const { return dynamic_cast<TWyszkolUczniowCol*>(rootIntf->GetWyszkolUczniow().get()); }
  TSkladkiSpolGospCol* Aktywiz() const { return dynamic_cast<TSkladkiSpolGospCol*>(rootIntf->GetSkladkiSpolGosp().get()); }
  TInneOdliczeniaOdPodatkuCol* Inne() const {
    return dynamic_cast<TInneOdliczeniaOdPodatkuCol*>(rootIntf->GetInneOdliczeniaOdPodatku().get());
  }
  // A null from Add passes through the cast as null, which is why tests check the result before
  // touching its fields.
  TUlgaAbolicyjna* AddUlga(TKogoDane k) { return dynamic_cast<TUlgaAbolicyjna*>(Ulga()->Add(k).get()); }
  // Finds the return first and the PIT/O under it second, creating neither. A missing return or a
  // missing annex both give null, so a null result can serve as proof that nothing was written for
  // that kind of return.
  TFormularz* PITO(bool pRyczalt, TKogoDane k) const {
    // The two branches have different pointer types, so both are cast to the common base to give
    // the conditional one type.
    THolder* r = pRyczalt ? static_cast<THolder*>(root->Holder()->FHolder<THPIT28>(k, false, 0))
                          : static_cast<THolder*>(root->Holder()->FHolder<THPITSkala>(k, false, 0, rp_Default));
    THolder* o = r ? r->FHolder<THPITO>(kdUndef, false, 0) : nullptr;
    return o ? o->Form() : nullptr;
  }
  // Resolves the path inside column c, so the same path reads the first or the second column. A
  // box nobody filled compares equal to KwotaPola().
  static KwotaPola KwPola(TFormularz* pPITO, int c, const QString& pPath) {
    return RootTest::Amount(zwk::Pole(zwk::KolumnaOdliczenOdPodatku(pPITO, c), pPath));
  }
  static TPoleFormularza* Pozycja(TFormularz* pPITO, const QString& pPath) { return zwk::PoleFormy(pPITO, pPath); }
  // A missing box, an empty one and one holding false all read as false. The first test below
  // therefore checks separately that these paths exist.
  static bool Tak(TPoleFormularza* p) { return p && !p->Empty() && p->GetAsVariant().toBool(); }
  // Writes the flag straight into the data tree, not through a topic. It needs an attached model,
  // and its caller sets it before the reliefs whose messages depend on it.
  void SpouseDeceased() {
    auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
    tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  }
};

// Guards the path lists against the form definitions: a path that no longer matches a member
// resolves to null here, with the path and the column in the failure text.
TEST_F(OdlPodatekTest, EveryBoxOfTheTopicsAndTheFourWayItemsAreOnTheRealForms) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  THolder* pit = root->Holder()->FHolder<THPITSkala>(kdPod, true, 0, rp_PIT37);
  TFormularz* pito = pit->FHolder<THPITO>(kdPod, true, 0)->Form();
  for (int c : {1, 2}) {
    for (const QString& p : SciezkiOdliczenOdPodatkuKolumny()) {
      EXPECT_NE(zwk::Pole(zwk::KolumnaOdliczenOdPodatku(pito, c), p), nullptr) << p.toStdString() << c;
    }
  }
  const QStringList naPITO = SciezkiOdliczenOdPodatkuPITO();
  // Four of the five are the element and way pairs checked by name below. The fifth is covered
  // only by the check that its box exists.
  EXPECT_EQ(naPITO.size(), 5);
  for (const QString& p : naPITO) EXPECT_NE(Pozycja(pito, p), nullptr) << p.toStdString();
  for (const QString& p : QStringList{kPod + kProgram, kPod + kSam, kMal + kProgram, kMal + kSam}) {
    EXPECT_TRUE(naPITO.contains(p)) << p.toStdString();
  }
  TFormularz* l = root->Holder()->FHolder<THPIT36L>(kdPod, true, 0)->Form();
  for (const QString& p : SciezkiUlgiAbolicyjnejPIT36L()) EXPECT_NE(zwk::PoleFormy(l, p), nullptr) << p.toStdString();
}

// Only lump-sum data is entered, so the PIT-28 gets the PIT/O and no scale return appears.
// Choosing one way has to leave the other false in the model as well as on the form.
TEST_F(OdlPodatekTest, ALumpSumReliefByTheProgramFillsThePIT28sPITOAndBindsTheOtherWay) {
  Attach(rrPodatnika);
  TUlgaAbolicyjna* u = AddUlga(kdPod);
  ASSERT_NE(u, nullptr);
  u->Ryczalt.PrzezProgram->SetValue(true);
  u->Ryczalt.Kwota->SetAsVariant(Zl(1200));
  u->Ryczalt.Skladki->SetAsVariant(Zl(300));
  TFormularz* pito = PITO(true, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 1, kUlga), koltar::testing::Zl(1200));
  EXPECT_EQ(KwPola(pito, 1, kSkladki), koltar::testing::Zl(300));
  EXPECT_TRUE(Tak(Pozycja(pito, kPod + kProgram)));
  EXPECT_FALSE(Tak(Pozycja(pito, kPod + kSam)));
  EXPECT_EQ(u->Ryczalt.Samodzielnie->CalcField(), nullptr);  // the pass is over
  EXPECT_FALSE(u->Ryczalt.Samodzielnie->Value());
  // The lookup creates nothing, so null shows that the lump-sum relief did not bring a scale
  // return into being.
  EXPECT_EQ(PITO(false, kdPod), nullptr);
  // Neither way: the element is emptied.
  u->Ryczalt.PrzezProgram->SetValue(false);
  // Looked up again after the change, so the checks do not depend on the earlier annex object
  // still being the current one.
  pito = PITO(true, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_FALSE(Tak(Pozycja(pito, kPod + kProgram)));
  EXPECT_FALSE(Tak(Pozycja(pito, kPod + kSam)));
  // Only the way is emptied. The amount of 1200 stays although no way is chosen any more.
  EXPECT_EQ(KwPola(pito, 1, kUlga), koltar::testing::Zl(1200));
}

// One placement of a relief: kogo owns it, zeznanie is the person whose return carries it, and
// kolumna is the PIT/O column expected there. The two persons differ only for the spouse in a
// joint filing, whose relief sits in column 2 of the taxpayer's return.
struct TCelCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  TKogoDane zeznanie;
  int kolumna;
};

// The same cases run in both directions, from model to form and from form to model, so a change of
// the column mapping has to be made on both sides.
class OdlPodatekCelTest : public OdlPodatekTest, public ::testing::WithParamInterface<TCelCase> {};

TEST_P(OdlPodatekCelTest, AScaleReliefByTheUserGoesToItsColumnAndElement) {
  const TCelCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  TUlgaAbolicyjna* u = AddUlga(c.kogo);
  ASSERT_NE(u, nullptr);
  u->Skala.Samodzielnie->SetValue(true);
  u->Skala.Kwota->SetAsVariant(Zl(800));
  u->Skala.Skladki->SetAsVariant(Zl(90));
  // The expected column depends on the filing kind, so the test stops here if entering the relief
  // has switched the settlement to another kind.
  ASSERT_EQ(Rodzaj(), c.kind);
  TFormularz* pito = PITO(false, c.zeznanie);
  ASSERT_NE(pito, nullptr);
  // The element follows the column, not the person. A spouse filing separately uses column 1 of
  // their own return and therefore the kPod element.
  const QString element = c.kolumna == 1 ? kPod : kMal;
  const QString inny = c.kolumna == 1 ? kMal : kPod;
  EXPECT_EQ(KwPola(pito, c.kolumna, kUlga), koltar::testing::Zl(800));
  EXPECT_EQ(KwPola(pito, c.kolumna, kSkladki), koltar::testing::Zl(90));
  // 3 - kolumna is the other column: 3 - 1 = 2 and 3 - 2 = 1. It must stay empty, or the relief
  // would be claimed for both persons.
  EXPECT_EQ(KwPola(pito, 3 - c.kolumna, kUlga), KwotaPola());
  if (c.kind == rrMalzonkowRazem) {
    // The joint return keeps one way for both columns (the form's rule).
    EXPECT_EQ(Tak(Pozycja(pito, kPod + kSam)), Tak(Pozycja(pito, kMal + kSam)));
    EXPECT_FALSE(Tak(Pozycja(pito, element + kProgram)));
    // Leaves before the last checks, because they expect the other element to be empty, which does
    // not hold when both columns share one way.
    return;
  }
  EXPECT_TRUE(Tak(Pozycja(pito, element + kSam)));
  EXPECT_FALSE(Tak(Pozycja(pito, element + kProgram)));
  EXPECT_FALSE(Tak(Pozycja(pito, inny + kSam)));
}

TEST_P(OdlPodatekCelTest, AttachingReadsTheReliefBackFromThatColumnAndElement) {
  const TCelCase& c = GetParam();
  // The set is filled before the model exists, so whatever the item holds later can only come from
  // reading the form.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  TIntf<IDataTransferPITSkala> ref =
      set->GetPITSkala(c.zeznanie == kdPod ? kogo_podatnika : kogo_malzonka, true, rp_PIT37);
  TIntf<IDataTransferPITO> o = ref->GetDataTransferPITO(0, true);
  TFormularz* pito = dynamic_cast<TDataTransferForm*>(o.get())->Formularz();
  zwk::Pole(zwk::KolumnaOdliczenOdPodatku(pito, c.kolumna), kUlga)->SetAsText(QStringLiteral("800"));
  Pozycja(pito, (c.kolumna == 1 ? kPod : kMal) + kSam)->SetAsVariant(QVariant(true));
  TFakeConversion conversion;
  Attach(set);
  TUlgaAbolicyjna* u = Ulga()->Item(c.kogo);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(Kw(u->Skala.Kwota->AsVariant()), Kw(800));
  EXPECT_FALSE(u->Skala.PrzezProgram->Value());
  // The joint return's way follows the taxpayer's column (the form's rule).
  if (c.kind != rrMalzonkowRazem || c.kolumna == 1) {
    EXPECT_TRUE(u->Skala.Samodzielnie->Value());
  }
  // The column left empty must not produce an item for the other person.
  EXPECT_EQ(Ulga()->ItemCount(), 1);
}

// The name becomes the suffix of the test's name, so it has to be unique in the list and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OdlPodatekCelTest,
    ::testing::Values(TCelCase{"Individual", rrPodatnika, kdPod, kdPod, 1},
                      TCelCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, kdPod, 1},
                      TCelCase{"JointSpouse", rrMalzonkowRazem, kdMal, kdPod, 2},
                      TCelCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kdMal, 1}),
    [](const ::testing::TestParamInfo<TCelCase>& i) { return std::string(i.param.name); });

TEST_F(OdlPodatekTest, TheFlatRateReliefGoesToThePersonsPIT36L) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  TUlgaAbolicyjna* u = AddUlga(kdMal);
  u->Liniowka.PrzezProgram->SetValue(true);
  u->Liniowka.Kwota->SetAsVariant(Zl(500));
  THolder* l = root->Holder()->FHolder<THPIT36L>(kdMal, false, 0);
  ASSERT_NE(l, nullptr);
  // The checks rely on the order of this list: 0 is the program's way, 1 the user's own way and 3
  // the amount. Reordering the paths breaks them without a compile error.
  const QStringList p = SciezkiUlgiAbolicyjnejPIT36L();
  EXPECT_TRUE(Tak(zwk::PoleFormy(l->Form(), p[0])));
  EXPECT_FALSE(Tak(zwk::PoleFormy(l->Form(), p[1])));
  EXPECT_EQ(RootTest::Amount(zwk::PoleFormy(l->Form(), p[3])), koltar::testing::Zl(500));
}

// The mere presence of a PIT-36L is not relief data. Without this rule, opening such a return
// would add an empty relief item.
TEST_F(OdlPodatekTest, APIT36LWithoutReliefDataOfTheUserIsNotReconstructed) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT36L> l = set->GetPIT36L(kogo_podatnika, true);
  ASSERT_NE(l, nullptr);
  TFakeConversion conversion;
  Attach(set);
  EXPECT_EQ(Ulga()->ItemCount(), 0);
}

// v is the filing kind put to the topic and wynik the kind it must answer with.
struct TGlosCase {
  const char* name;
  TEnumRodzajRozliczenia v;
  TEnumRodzajRozliczenia wynik;
};

class AbolicjaGlosTest : public OdlPodatekTest, public ::testing::WithParamInterface<TGlosCase> {};

TEST_P(AbolicjaGlosTest, ASpousesFlatRateReliefVotesSeparate) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  // The relief belongs to the spouse. An amount with no way chosen is already enough to make it
  // count.
  TUlgaAbolicyjna* u = AddUlga(kdMal);
  {
    // The inner block ends the guard before the vote is asked for.
    zwk::TProcessingGuard guard(u);
    u->Liniowka.Kwota->SetDefaultValue(Zl(10));
  }
  EXPECT_EQ(Ulga()->RequiredRodzajRozliczenia(GetParam().v), GetParam().wynik);
}

// All four inputs give the same answer, the separate one included, so the spouse's flat-rate
// relief overrides whatever kind was proposed.
INSTANTIATE_TEST_SUITE_P(Votes, AbolicjaGlosTest,
                         ::testing::Values(TGlosCase{"Individual", rroPodatnika, rroMalzonkowOsobno},
                                           TGlosCase{"SingleParent", rroOsobySamotnieWychowujacejDziecko,
                                                     rroMalzonkowOsobno},
                                           TGlosCase{"Joint", rroMalzonkowRazem, rroMalzonkowOsobno},
                                           TGlosCase{"Separate", rroMalzonkowOsobno, rroMalzonkowOsobno}),
                         [](const ::testing::TestParamInfo<TGlosCase>& i) { return std::string(i.param.name); });

TEST_F(OdlPodatekTest, TheTaxpayersFlatRateReliefAloneVotesIndividual) {
  Attach(rrOsobySamotnieWychowujacejDziecko);
  TUlgaAbolicyjna* u = AddUlga(kdPod);
  {
    zwk::TProcessingGuard guard(u);
    // Only the way is set and no amount, the reverse of the spouse's test, so either field alone
    // makes the flat-rate part count.
    u->Liniowka.PrzezProgram->SetDefaultValue(QVariant(true));
  }
  // The answer depends on the proposal: a single parent falls back to individual filing, while a
  // joint filing is split into separate ones.
  EXPECT_EQ(Ulga()->RequiredRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko), rroPodatnika);
  EXPECT_EQ(Ulga()->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowOsobno);
}

TEST_F(OdlPodatekTest, TrainingAndActivationAmountsOfTheSpouseVoteJointAndLandInColumnTwo) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TIntf<IWyszkolUczniow> w = Wyszkol()->Add(kdMal);
  ASSERT_NE(w, nullptr);
  // A person can have one item at most, so a second Add returns null and does not hand back the
  // first item.
  EXPECT_EQ(Wyszkol()->Add(kdMal), nullptr);
  w->GetSkala()->SetAsVariant(Zl(612));
  Aktywiz()->Add(kdPod)->GetSkala()->SetAsVariant(Zl(70));
  TFormularz* pito = PITO(false, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 2, kWyszkol), koltar::testing::Zl(612));
  EXPECT_EQ(KwPola(pito, 1, QStringLiteral("PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz")), koltar::testing::Zl(70));
  // The spouse's item turns a proposed separate filing into a joint one, whereas the taxpayer's
  // item leaves an individual proposal alone.
  EXPECT_EQ(Wyszkol()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowRazem);
  EXPECT_EQ(Aktywiz()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
}

// Each amount has its own column but the description has a single box, so only one of the two
// texts can be shown on the joint return.
TEST_F(OdlPodatekTest, InJointFilingTheTaxDescriptionBoxHoldsTheSpousesText) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TIntf<IInneOdliczeniaOdPodatku> pod = Inne()->Add(kdPod);
  TIntf<IInneOdliczeniaOdPodatku> mal = Inne()->Add(kdMal);
  pod->GetKwotaSkala()->SetAsVariant(Zl(10));
  pod->GetOpisSkala()->SetAsVariant(QStringLiteral("podatnika"));
  mal->GetKwotaSkala()->SetAsVariant(Zl(20));
  mal->GetOpisSkala()->SetAsVariant(QStringLiteral("małżonka"));
  TFormularz* pito = PITO(false, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 1, kInne), koltar::testing::Zl(10));
  EXPECT_EQ(KwPola(pito, 2, kInne), koltar::testing::Zl(20));
  EXPECT_EQ(zwk::Tekst(Pozycja(pito, kOpis)->GetAsVariant()), QStringLiteral("małżonka"));
}

TEST_F(OdlPodatekTest, ADeceasedSpousesLumpSumReliefGetsM2OnTheWayAndM1OnTheAmount) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  SpouseDeceased();
  TUlgaAbolicyjna* u = AddUlga(kdMal);
  u->Ryczalt.PrzezProgram->SetValue(true);
  u->Ryczalt.Kwota->SetAsVariant(Zl(100));
  // The same amount on the scale side is the counterexample: the message must depend on the
  // lump-sum part and not on the spouse's death alone.
  u->Skala.Kwota->SetAsVariant(Zl(100));
  EXPECT_TRUE(u->Ryczalt.PrzezProgram->UserMessageCls()->HasText(zwk::KomunikatDaneMalzonkaZmarlego()));
  EXPECT_TRUE(u->Ryczalt.Kwota->UserMessageCls()->HasText(zwk::KomunikatKwotaMalzonkaZmarlego()));
  // Only the way that was chosen carries the message, not its unchosen partner.
  EXPECT_FALSE(u->Ryczalt.Samodzielnie->UserMessageCls()->HasText(zwk::KomunikatDaneMalzonkaZmarlego()));
  EXPECT_FALSE(u->Skala.Kwota->UserMessageCls()->HasText(zwk::KomunikatKwotaMalzonkaZmarlego()));
}

}  // namespace uZwkOdliczeniaOdPodatku_test
