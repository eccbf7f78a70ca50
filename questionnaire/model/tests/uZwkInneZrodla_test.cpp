// The other sources and the paid disposal of things topics over real
// returns and PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "questionnaire/model/uZwkInneZrodla.h"
#include "questionnaire/model/uZwkOdplatneZbycieRzeczyArt10.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace uZwkInneZrodla_test {

using namespace zwk_test;
using uZwkInneZrodla::TInneZrodlaCol;

// Runs the other sources topic and the paid disposal topic through the same checks, since both are
// described by a shape that names their row and boxes. A test picks the topic with TTemat, and the
// fixture turns that into the matching collection, items and paths. Items are then filled and the
// boxes read back, or boxes are filled and the set attached to get the items. The two topics write
// to separate boxes of the same returns and annexes, so several tests use both at once to show
// that they do not disturb each other. Reading a path that leads to no amount box gives an empty
// KwotaPola.
KwotaPola ZgKwota(TFormularz* f, const QString& p) {
  auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(f, p));
  return k ? koltar::testing::Wartosc(k) : KwotaPola();
}

// One of the two topics, reached the same way.
enum TTemat { tInne, tZbycie };

// The paths come from the topics' own shapes and are not repeated here, so these tests follow a
// changed path; whether it names a real box is left to the member path test at the end.
const zwk::TInneZrodlaPola& Pola(TTemat t) {
  return t == tInne ? TInneZrodlaCol::Ksztalt().Pola() : TOdplatneZbycieRzeczyArt10Col::Ksztalt().Pola();
}

// Hides the difference between the two topics behind helpers that take a TTemat, so one test body
// can run for either of them.
class InneTest : public RootTest {
 protected:
  // The cast gives the conditional a common type, as the two collections are different classes
  // that share TZwkKogoCollection as a base.
  TZwkKogoCollection* Col(TTemat t) const {
    return t == tInne ? static_cast<TZwkKogoCollection*>(root->InneZrodlaCol()) : root->OdplatneZbycieCol();
  }
  // A domestic item: revenue and costs of its answers.
  TIntf<IZezNode> Kraj(TTemat t, TKogoDane k, std::int64_t pPrzychod, std::int64_t pKoszty) {
    if (t == tInne) {
      TIntf<IInneZrodla> i = rootIntf->GetInneZrodla()->AddPolska(k);
      // AddPolska can give no item; the null is passed on before any answer is touched, and the
      // callers that use the result assert on it.
      if (!i) return nullptr;
      i->GetPrzychod()->SetAsVariant(Zl(pPrzychod));
      i->GetKoszty()->SetAsVariant(Zl(pKoszty));
      // The two topics have different item interfaces, so the result is handed back as the
      // IZezNode they share. This is what lets a test compare items without knowing the topic.
      return TIntf<IZezNode>(i.get());
    }
    TIntf<IOdplatneZbycieRzeczyArt10> i = rootIntf->GetOdplatneZbycieRzeczyArt10()->AddPolska(k);
    if (!i) return nullptr;
    i->GetPrzychod()->SetAsVariant(Zl(pPrzychod));
    i->GetKoszty()->SetAsVariant(Zl(pKoszty));
    return TIntf<IZezNode>(i.get());
  }
  // A foreign item of a country and method with revenue and tax.
  void Zagr(TTemat t, TKogoDane k, const char* pKraj, bool pProgresja, std::int64_t pPrzychod, std::int64_t pPodatek) {
    // The lambda is generic because the foreign items of the two topics have unrelated interface
    // types with the same getters. Exactly one method of the pair is chosen, so an item made here
    // is never without one.
    auto fill = [&](auto z) {
      z->GetKraj()->SetAsVariant(QString::fromUtf8(pKraj));
      (pProgresja ? z->GetProgresja() : z->GetProporcja())->SetAsVariant(QVariant(true));
      z->GetPrzychod()->SetAsVariant(Zl(pPrzychod));
      z->GetPodatek()->SetAsVariant(Zl(pPodatek));
    };
    if (t == tInne) {
      fill(rootIntf->GetInneZrodla()->AddZagranica(k));
    } else {
      fill(rootIntf->GetOdplatneZbycieRzeczyArt10()->AddZagranica(k));
    }
  }
};

// --- domestic items over the kinds ---------------------------------------------------------------

struct PlaceCase {
  const char* name;
  TTemat temat;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  TKogoDanePIT owner;
  // Whether a domestic item alone makes the return a PIT-36. In the cases below this holds for
  // each disposal and for none of the other sources.
  bool pit36;
};

class InnePlaceTest : public InneTest, public ::testing::WithParamInterface<PlaceCase> {};

// Adding a second item for a person must not create a competitor for the same boxes. The test
// fills 700 and 100, asks again and fills 900 and 200; with two items the row could hold only one
// of the answers.
TEST_P(InnePlaceTest, APersonsSecondDomesticItemIsTheFirstSoTheRowKeepsEveryAnswer) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IZezNode> first = Kraj(c.temat, c.kogo, 700, 100);
  ASSERT_NE(first, nullptr);
  // Asked again for the person, the topic hands back the same item.
  TIntf<IZezNode> second = Kraj(c.temat, c.kogo, 900, 200);
  EXPECT_EQ(first, second);
  // Comparing the handles is not enough, since the collection could still hold a spare item; the
  // count rules that out.
  EXPECT_EQ(Col(c.temat)->ItemCount(), 1);
  // Items are named by their class, without the unit's namespace.
  EXPECT_EQ(dynamic_cast<TZezNode*>(first.get())->TextId(),
            c.temat == tInne ? QStringLiteral("TInneZrodlaPolska") : QStringLiteral("TOdplatneZbycieRzeczyArt10Polska"));
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->JestWybranyPIT36(), c.pit36);
  const zwk::TInneZrodlaPola& p = Pola(c.temat);
  // The later answers replace the earlier ones: 900 and 200 are expected, not 700 and 100 and not
  // the sums 1600 and 300.
  EXPECT_EQ(Amount(Box(pit, p.Wiersz, c.kogo, p.Przychod)), Kw(900));
  EXPECT_EQ(Amount(Box(pit, p.Wiersz, c.kogo, p.Koszty)), Kw(200));
  EXPECT_EQ(Amount(Box(pit, p.Wiersz, zwk::Drugi(c.kogo), p.Przychod)), KwotaPola());
  const TKogoDanePIT other = c.owner == kogo_podatnika ? kogo_malzonka : kogo_podatnika;
  // The person's answers belong to one return, so none may have been opened for the other.
  EXPECT_EQ(PIT(other), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Filings, InnePlaceTest,
    ::testing::Values(PlaceCase{"OtherIndividual", tInne, rrPodatnika, kdPod, kogo_podatnika, false},
                      PlaceCase{"OtherSingleParent", tInne, rrOsobySamotnieWychowujacejDziecko, kdPod, kogo_podatnika,
                                false},
                      PlaceCase{"DisposalSingleParent", tZbycie, rrOsobySamotnieWychowujacejDziecko, kdPod,
                                kogo_podatnika, true},
                      PlaceCase{"OtherJointSpouse", tInne, rrMalzonkowRazem, kdMal, kogo_podatnika, false},
                      PlaceCase{"OtherSeparateSpouse", tInne, rrMalzonkowOsobno, kdMal, kogo_malzonka, false},
                      PlaceCase{"DisposalIndividual", tZbycie, rrPodatnika, kdPod, kogo_podatnika, true},
                      PlaceCase{"DisposalJointSpouse", tZbycie, rrMalzonkowRazem, kdMal, kogo_podatnika, true},
                      PlaceCase{"DisposalSeparateSpouse", tZbycie, rrMalzonkowOsobno, kdMal, kogo_malzonka, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- reconstruction over the kinds ---------------------------------------------------------------

struct RebuildCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDanePIT owner;  // whose return holds the row
  TKogoDane kolumna;   // whose block of it
  TKogoDane kogo;      // the person of the rebuilt item; kdUndef: none
};

class InneRebuildTest : public InneTest, public ::testing::WithParamInterface<RebuildCase> {};

// One revenue amount in a row is enough to bring the item back. The return holding the row and the
// column inside it vary, which shows that the person is taken from the column where the filing has
// one.
TEST_P(InneRebuildTest, ARowWithRevenueGivesTheItemOfItsPerson) {
  const RebuildCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(c.owner, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // Both rows are filled on one return, with 300 for other sources and 400 for disposal, so a
  // topic reading the other's row would show the wrong amount.
  for (TTemat t : {tInne, tZbycie}) {
    const zwk::TInneZrodlaPola& p = Pola(t);
    auto* box = dynamic_cast<TPFKwotowe*>(Box(pit, p.Wiersz, c.kolumna, p.Przychod));
    ASSERT_NE(box, nullptr);
    box->SetValue(koltar::testing::Zl(t == tInne ? 300 : 400));
  }
  Attach(set);
  for (TTemat t : {tInne, tZbycie}) {
    // No item is expected in either topic for this case, and going on would ask for an item at
    // index 0 that does not exist.
    if (c.kogo == kdUndef) {
      EXPECT_EQ(Col(t)->ItemCount(), 0);
      continue;
    }
    ASSERT_EQ(Col(t)->ItemCount(), 1);
    EXPECT_EQ(Col(t)->KogoOfItem(Col(t)->GetItemObject(0)), c.kogo);
  }
  // The checks below read the first item of each collection, which is there only when a person was
  // expected.
  if (c.kogo == kdUndef) return;
  EXPECT_EQ(Kw(root->InneZrodlaCol()->Item(0)->Przychod->AsVariant()), Kw(300));
  EXPECT_EQ(Kw(root->OdplatneZbycieCol()->Item(0)->Przychod->AsVariant()), Kw(400));
}

INSTANTIATE_TEST_SUITE_P(
    Filings, InneRebuildTest,
    ::testing::Values(RebuildCase{"Individual", rrPodatnika, kogo_podatnika, kdPod, kdPod},
                      RebuildCase{"JointSpouseColumn", rrMalzonkowRazem, kogo_podatnika, kdMal, kdMal},
                      RebuildCase{"SeparateSpousesOwn", rrMalzonkowOsobno, kogo_malzonka, kdMal, kdMal},
                      // An individual return's second column is not read.
                      RebuildCase{"IndividualSecondColumn", rrPodatnika, kogo_podatnika, kdMal, kdUndef}),
    [](const auto& info) { return std::string(info.param.name); });

// --- votes ---------------------------------------------------------------------------------------------

TEST_F(InneTest, OtherSourcesVotePIT37ForDomesticItemsAndPIT36ForAForeignOneOfEitherSpouse) {
  TFakeConversion conversion;
  Attach(rrPodatnika);
  Kraj(tInne, kdPod, 100, 0);
  // A domestic item lets the topic settle an open type as PIT-37 by its own vote, so rp_Default
  // does not come back.
  EXPECT_EQ(root->InneZrodlaCol()->RequiredSkalaType(kdPod, rp_Default), rp_PIT37);
  // Queued before the spouse's item is added, because that item needs the individual filing
  // converted to a joint one.
  Dialogs().Answers.push_back(crdWspolne);
  Zagr(tInne, kdMal, "Niemcy", false, 100, 10);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  // The vote is asked for the taxpayer although the foreign item is the spouse's. In joint filing
  // both share one return, so the item of either has to turn it into a PIT-36.
  EXPECT_EQ(root->InneZrodlaCol()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
  // The disposal topic is still empty at this point and hands back the type it is given. One
  // foreign item then changes its answer to PIT-36.
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  // Paid disposal: any item of the person.
  EXPECT_EQ(root->OdplatneZbycieCol()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
  Zagr(tZbycie, kdPod, "Niemcy", true, 10, 0);
  EXPECT_EQ(root->OdplatneZbycieCol()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
}

// The disposal demands PIT-36 for a return on which the taxpayer's employment comes later. The
// later item must neither change the form nor cost the spouse's 800, which has to remain in the
// row.
TEST_F(InneTest, ASpousesDisposalKeepsTheJointReturnAPIT36BesideTheTaxpayersEmployment) {
  Attach(rrMalzonkowRazem);
  Kraj(tZbycie, kdMal, 800, 100);
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(40000));
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  const zwk::TInneZrodlaPola& p = Pola(tZbycie);
  EXPECT_EQ(Amount(Box(pit, p.Wiersz, kdMal, p.Przychod)), Kw(800));
}

// --- foreign items and annexes --------------------------------------------------------------------------

TEST_F(InneTest, TwoProportionalDisposalsOfOneCountryUseTwoAnnexesAndAProgressionOneSharesTheFirst) {
  Attach(rrPodatnika);
  // Each item has its own revenue and tax, so every amount found on an annex can be traced to the
  // item that wrote it.
  Zagr(tZbycie, kdPod, "Francja", false, 100, 11);
  Zagr(tZbycie, kdPod, "Francja", false, 200, 22);
  Zagr(tZbycie, kdPod, "Francja", true, 300, 33);
  // The other sources' boxes of the same section are free for their topic.
  Zagr(tInne, kdPod, "Francja", false, 400, 44);
  const zwk::TInneZrodlaPola& z = Pola(tZbycie);
  const zwk::TInneZrodlaPola& i = Pola(tInne);
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
  // Four items fit on two annexes. The disposals of 100 and 200 compete for the same part B boxes
  // and need one each, while the 300 goes to part A and the 400 to the other topic's boxes on the
  // first annex.
  ASSERT_EQ(zg.size(), 2u);
  EXPECT_EQ(ZgKwota(zg[0], z.BPrzychod), Kw(100));
  // The tax here is the 11 of the proportional item. The progression item shares this annex with a
  // tax of 33, which must not overwrite it.
  EXPECT_EQ(ZgKwota(zg[0], z.Podatek), Kw(11));
  EXPECT_EQ(ZgKwota(zg[0], z.APrzychod), Kw(300));
  EXPECT_EQ(ZgKwota(zg[1], z.BPrzychod), Kw(200));
  EXPECT_EQ(ZgKwota(zg[0], i.BPrzychod), Kw(400));
  EXPECT_EQ(ZgKwota(zg[0], i.Podatek), Kw(44));
  // A progression item does not write the tax.
  EXPECT_EQ(ZgKwota(zg[1], z.APrzychod), KwotaPola());
}

TEST_F(InneTest, ForeignItemsCheckTheirMethodAndCountry) {
  Attach(rrPodatnika, true);
  TIntf<IInneZrodlaZagranica> z = rootIntf->GetInneZrodla()->AddZagranica(kdPod);
  // Lower case and a trailing space show that the country is compared without regard to case and
  // surrounding blanks.
  z->GetKraj()->SetAsVariant(QStringLiteral("polska "));
  auto* proporcja = dynamic_cast<TZezBoolean*>(z->GetProporcja().get());
  EXPECT_TRUE(proporcja->UserMessageCls()->HasText(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
  EXPECT_TRUE(dynamic_cast<TZezText*>(z->GetKraj().get())->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()));
  // Setting one method and then the other checks two things: the second clears the first, and the
  // message about a missing method goes away.
  z->GetProgresja()->SetAsVariant(QVariant(true));
  z->GetProporcja()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(z->GetProgresja().get())->Value());
  EXPECT_FALSE(proporcja->UserMessageCls()->HasText(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
}

TEST_F(InneTest, ASpousesDisposalIsFlaggedWhileTheSpouseIsMarkedAsDeceased) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
  // The mark sits in the spouse's own record of the form set, not in the questionnaire, so the
  // test reaches through to the set to place it.
  tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  TIntf<IZezNode> item = Kraj(tZbycie, kdMal, 100, 0);
  ASSERT_NE(item, nullptr);
  auto* node = dynamic_cast<TZezNode*>(item.get());
  // The count makes sure that the message about the deceased spouse is the only one on the item
  // itself.
  EXPECT_EQ(node->UserMessageCls()->GetItemCount(), 1);
  EXPECT_TRUE(node->UserMessageCls()->HasText(zwk::KomunikatMalzonekZmarl()));
}

// --- reconstruction and clearing ----------------------------------------------------------------------

TEST_F(InneTest, ADisposalAnnexWithOnlyItsTaxGivesOneProportionalItem) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  const zwk::TInneZrodlaPola& i = Pola(tInne);
  // The row of other sources gets an advance of 12 and costs of 30 but no revenue, so the item
  // rebuilt from it cannot come from the revenue box.
  dynamic_cast<TPFKwotowe*>(Box(pit, i.Wiersz, kdPod, i.Zaliczka))->SetValue(koltar::testing::Zl(12));
  dynamic_cast<TPFKwotowe*>(Box(pit, i.Wiersz, kdPod, i.Koszty))->SetValue(koltar::testing::Zl(30));
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Czechy"));
  // Only the disposal tax is filled on the annex. As a progression item writes no tax, the amount
  // can belong only to a proportional item.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, Pola(tZbycie).Podatek))->SetValue(koltar::testing::Zl(9));
  Attach(set);
  // The annex must not yield a second, progression item, because part A of it holds nothing.
  ASSERT_EQ(root->OdplatneZbycieCol()->ItemCount(), 1);
  auto* z = dynamic_cast<TOdplatneZbycieRzeczyArt10Zagranica*>(root->OdplatneZbycieCol()->Item(0));
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->Proporcja->Value());
  EXPECT_FALSE(z->Progresja->Value());
  EXPECT_EQ(Kw(z->Podatek->AsVariant()), Kw(9));
  EXPECT_EQ(z->Kraj->AsVariant().toString(), QStringLiteral("Czechy"));
  // The other sources: the costs make a domestic item with its advance.
  ASSERT_EQ(root->InneZrodlaCol()->ItemCount(), 1);
  auto* d = root->InneZrodlaCol()->Item(0);
  EXPECT_TRUE(d->Polska());
  EXPECT_EQ(Kw(d->Zaliczka->AsVariant()), Kw(12));
  // Clearing empties revenue and costs and leaves the advance until the
  // item writes it again.
  root->InneZrodlaCol()->ClearForms();
  // The return is looked up again after clearing, so the check reads the one that the root holds
  // now.
  TPITSkala* now = PIT(kogo_podatnika);
  EXPECT_EQ(Amount(Box(now, i.Wiersz, kdPod, i.Koszty)), KwotaPola());
  EXPECT_EQ(Amount(Box(now, i.Wiersz, kdPod, i.Zaliczka)), Kw(12));
}

// Both persons have an item and an advance, 15 and 25, so the test can tell clearing by person
// from clearing the whole topic.
TEST_F(InneTest, DeletingTheSpousesOtherSourcesItemEmptiesOnlyTheSpousesAdvance) {
  Attach(rrMalzonkowRazem);
  Kraj(tInne, kdPod, 100, 0);
  Kraj(tInne, kdMal, 100, 0);
  TIntf<IZaliczkiSkala> zp = Zaliczki()->Add(kdPod);
  TIntf<IZaliczkiSkala> zm = Zaliczki()->Add(kdMal);
  zp->GetInneZrodla()->GetZaliczka()->SetAsVariant(Zl(15));
  zm->GetInneZrodla()->GetZaliczka()->SetAsVariant(Zl(25));
  // Index 1 is the spouse's item, added after the taxpayer's. The 25 must go and the 15 must stay.
  root->InneZrodlaCol()->DeleteAt(1);
  EXPECT_FALSE(zm->GetInneZrodla()->GetZaliczka()->GetAsVariant().isValid());
  EXPECT_EQ(Kw(zp->GetInneZrodla()->GetZaliczka()->GetAsVariant()), Kw(15));
}

TEST_F(InneTest, EveryMemberPathOfBothTopicsNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  // The loop takes both shapes by pointer, so the two topics pass through the same checks for each
  // person's block and for the annex.
  for (const zwk::TInneZrodlaKsztalt* k : {&TInneZrodlaCol::Ksztalt(), &TOdplatneZbycieRzeczyArt10Col::Ksztalt()}) {
    for (TKogoDane osoba : {kdPod, kdMal}) {
      for (const QString& p : k->SciezkiPITSkala()) {
        EXPECT_NE(Box(pit, k->Pola().Wiersz, osoba, p), nullptr) << p.toStdString();
      }
    }
    for (const QString& p : k->SciezkiPITZG()) EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
  }
}

}  // namespace uZwkInneZrodla_test
