// The author's rights topic over real returns and PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "questionnaire/model/uZwkPrawaAutorskie.h"

namespace uZwkPrawaAutorskie_test {

using namespace zwk_test;

// Enters author's income, domestic and foreign, and checks the boxes it reaches on the scale
// return and its PIT/ZG annexes. A domestic item fills the person's block in one row of the
// return, while a foreign one goes to an annex chosen by its country and to the part chosen by its
// method. The rebuild test goes the other way, from filled forms to items. Further tests cover the
// link to the advances topic and the path lists.
const QString kWiersz = QStringLiteral("DochodyPrawa");
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychPrawa.PIT36PIT37_ppKrajPrzychPrawa");
const QString kKoszty50 = QStringLiteral("PIT36PIT37_KosztyPrawa50Proc.PIT36PIT37_ppKrajKosztyPrawa50Proc");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalPrawa");
// Part A of the annex takes the income of an item with Progresja, and part B that of an item with
// Proporcja.
const QString kAPrzychod = QStringLiteral("PIT36.Prawa.PITZG_ADochodPrawa.PITZG_ppAPrzychPrawa");
const QString kBPrzychod = QStringLiteral("PIT36.Prawa.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa");
const QString kBKoszty = QStringLiteral("PIT36.Prawa.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa");
// Lies below the box of the part B costs. The form can fill it from those costs by itself, so a
// value here does not prove that the topic wrote one.
const QString kUdzialKoszty =
    QStringLiteral("PIT36.Prawa.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa.PITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn");
const QString kPodatek = QStringLiteral("PIT36.Prawa.PITZG_BPodatekPrawa");

// A path that is missing or is not an amount box gives the same KwotaPola() as an empty box. The
// last test is the one that proves the paths exist.
KwotaPola ZgKwota(TFormularz* f, const QString& p) {
  auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(f, p));
  return k ? koltar::testing::Wartosc(k) : KwotaPola();
}

class PrawaTest : public RootTest {
 protected:
  TPrawaAutorskieCol* Col() const { return root->PrawaAutorskieCol(); }
  // Sets only what is asked for: an empty country or a false flag leaves the new item's field
  // untouched. Tests rely on this to see an item without a country or without a method.
  TIntf<IPrawaAutorskieZagranica> Zagr(TKogoDane k, const QString& pKraj, bool pProgresja, bool pProporcja) {
    TIntf<IPrawaAutorskieZagranica> z = rootIntf->GetPrawaAutorskie()->AddZagranica(k);
    if (!pKraj.isEmpty()) z->GetKraj()->SetAsVariant(pKraj);
    if (pProgresja) z->GetProgresja()->SetAsVariant(QVariant(true));
    if (pProporcja) z->GetProporcja()->SetAsVariant(QVariant(true));
    return z;
  }
  // owner is the person whose return is searched, and k the person whose annexes are wanted. They
  // differ for the spouse in a joint filing.
  std::vector<TFormularz*> ZG(TKogoDane owner, TKogoDane k) const { return Annexes(root->Holder()->PITSkala(owner), k); }
};

// kogo has the income and owner files the return that shows it. A spouse in a joint filing is
// found on the taxpayer's return, and one filing separately on their own.
struct PlaceCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  TKogoDanePIT owner;
};

class PrawaPlaceTest : public PrawaTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PrawaPlaceTest, APersonHasOneDomesticItemWhichWritesItsBlock) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IPrawaAutorskiePolska> item = rootIntf->GetPrawaAutorskie()->AddPolska(c.kogo);
  ASSERT_NE(item, nullptr);
  // Adding again hands back the existing item, so a person never gets two domestic blocks
  // competing for the same boxes.
  EXPECT_EQ(rootIntf->GetPrawaAutorskie()->AddPolska(c.kogo), item);
  EXPECT_EQ(Col()->ItemCount(), 1);
  item->GetPrzychod()->SetAsVariant(Zl(8000));
  item->GetKoszty50Proc()->SetAsVariant(Zl(1000));
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  // Domestic income alone leaves the return a PIT-37. The foreign item in the next test is what
  // makes it a PIT-36.
  EXPECT_TRUE(pit->JestPIT37());
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kPrzychod)), Kw(8000));
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kKoszty50)), Kw(1000));
  EXPECT_EQ(Amount(Box(pit, kWiersz, zwk::Drugi(c.kogo), kPrzychod)), KwotaPola());
}

TEST_P(PrawaPlaceTest, AForeignItemWithTheWholeIncomeQualifyingLeavesTheSharesToTheForm) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IPrawaAutorskieZagranica> z = Zagr(c.kogo, QStringLiteral("Niemcy"), false, true);
  // The helper did not touch this flag, so it is already on for a proportional item. The checks up
  // to the point where it is switched off depend on that.
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(z->GetUlgaAbolObliczanie().get())->Value());
  z->GetPrzychod()->SetAsVariant(Zl(600));
  z->GetKoszty()->SetAsVariant(Zl(120));
  z->GetPodatek()->SetAsVariant(Zl(40));
  // The share equals the costs of 120 although nobody typed it, because the form works it out
  // while the whole income qualifies.
  EXPECT_EQ(ZgKwota(ZG(c.owner == kogo_podatnika ? kdPod : kdMal, c.kogo)[0], kUdzialKoszty), Kw(120)) << "before";
  // A typed share is undone at once while the whole income qualifies.
  z->GetUlgaAbolKoszty()->SetAsVariant(Zl(10));
  // The typed 10 is gone from the model too, not just withheld from the form, so the two cannot
  // disagree.
  EXPECT_FALSE(z->GetUlgaAbolKoszty()->GetAsVariant().isValid());
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  const std::vector<TFormularz*> zg = ZG(c.owner == kogo_podatnika ? kdPod : kdMal, c.kogo);
  ASSERT_EQ(zg.size(), 1u);
  EXPECT_EQ(ZgKwota(zg[0], kBPrzychod), Kw(600));
  EXPECT_EQ(ZgKwota(zg[0], kPodatek), Kw(40));
  EXPECT_EQ(zwk::Pole(zg[0], "Panstwo")->GetAsVariant().toString(), QStringLiteral("Niemcy"));
  // The form computes the share from the costs.
  EXPECT_EQ(ZgKwota(zg[0], kUdzialKoszty), Kw(120));
  // Without the whole income qualifying the typed share is written.
  z->GetUlgaAbolObliczanie()->SetAsVariant(QVariant(false));
  // The flag has to be cleared first. While it is on, a typed share is dropped, and the 30 would
  // be lost.
  z->GetUlgaAbolKoszty()->SetAsVariant(Zl(30));
  EXPECT_EQ(ZgKwota(ZG(c.owner == kogo_podatnika ? kdPod : kdMal, c.kogo)[0], kUdzialKoszty), Kw(30));
}

INSTANTIATE_TEST_SUITE_P(Filings, PrawaPlaceTest,
                         ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, kogo_podatnika},
                                           PlaceCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod,
                                                     kogo_podatnika},
                                           PlaceCase{"JointSpouse", rrMalzonkowRazem, kdMal, kogo_podatnika},
                                           PlaceCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kogo_malzonka}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the items that lack something. A country without a method gives no annex, while an item
// with neither gives one with an empty country.
TEST_F(PrawaTest, AnItemWithoutAMethodIsPlacedOnlyWithoutACountryAndMethodsShareAnAnnex) {
  Attach(rrPodatnika);
  TIntf<IPrawaAutorskieZagranica> kraj = Zagr(kdPod, QStringLiteral("Austria"), false, false);
  kraj->GetPrzychod()->SetAsVariant(Zl(50));
  EXPECT_TRUE(ZG(kdPod, kdPod).empty());
  TIntf<IPrawaAutorskieZagranica> bez = Zagr(kdPod, QString(), false, false);
  bez->GetPrzychod()->SetAsVariant(Zl(60));
  ASSERT_EQ(ZG(kdPod, kdPod).size(), 1u);
  EXPECT_TRUE(zwk::Pole(ZG(kdPod, kdPod)[0], "Panstwo")->Empty());
  // The annex exists, but the income of 60 is in neither part: without a method there is nothing
  // to choose between A and B.
  EXPECT_EQ(ZgKwota(ZG(kdPod, kdPod)[0], kAPrzychod), KwotaPola());
  EXPECT_EQ(ZgKwota(ZG(kdPod, kdPod)[0], kBPrzychod), KwotaPola());
  // Both handles are let go before the collection is cleared, so the test no longer holds items
  // that Clear removes.
  kraj = nullptr;
  bez = nullptr;
  Col()->Clear();
  EXPECT_TRUE(ZG(kdPod, kdPod).empty());
  // Two items with one country and different methods fit on a single annex, since each method has
  // its own part: 70 goes to A and 80 to B.
  Zagr(kdPod, QStringLiteral("Włochy"), true, false)->GetPrzychod()->SetAsVariant(Zl(70));
  Zagr(kdPod, QStringLiteral("Włochy"), false, true)->GetPrzychod()->SetAsVariant(Zl(80));
  const std::vector<TFormularz*> zg = ZG(kdPod, kdPod);
  ASSERT_EQ(zg.size(), 1u);
  EXPECT_EQ(ZgKwota(zg[0], kAPrzychod), Kw(70));
  EXPECT_EQ(ZgKwota(zg[0], kBPrzychod), Kw(80));
}

TEST_F(PrawaTest, AttachingRebuildsOneDomesticItemAndAnItemPerPartWithData) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  dynamic_cast<TPFKwotowe*>(Box(pit, kWiersz, kdPod, kPrzychod))->SetValue(koltar::testing::Zl(500));
  dynamic_cast<TPFKwotowe*>(Box(pit, kWiersz, kdPod, kZaliczka))->SetValue(koltar::testing::Zl(45));
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Hiszpania"));
  // Only the costs in part B are filled. One amount is enough for that part to count as having
  // data, and the empty part A must not produce an item.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kBKoszty))->SetValue(koltar::testing::Zl(25));
  Attach(set);
  // One domestic item and one for part B. The casts below also fix their order, with the domestic
  // item first.
  ASSERT_EQ(Col()->ItemCount(), 2);
  auto* kraj = dynamic_cast<TPrawaAutorskiePolska*>(Col()->Item(0));
  auto* b = dynamic_cast<TPrawaAutorskieZagranica*>(Col()->Item(1));
  ASSERT_TRUE(kraj && b);
  EXPECT_EQ(Kw(kraj->Przychod->AsVariant()), Kw(500));
  EXPECT_EQ(Kw(kraj->Zaliczka->AsVariant()), Kw(45));
  EXPECT_TRUE(b->Proporcja->Value());
  EXPECT_FALSE(b->Progresja->Value());
  EXPECT_EQ(Kw(b->Koszty->AsVariant()), Kw(25));
  EXPECT_EQ(b->Kraj->AsVariant().toString(), QStringLiteral("Hiszpania"));
}

// Each person's advance is stored in another topic, so deleting an author's rights item has to
// reach over and clear it there. The three advances of 15, 25 and 35 show how far that may go.
TEST_F(PrawaTest, DeletingAnItemClearsTheAuthorsRightsAdvanceOfThatPersonOnly) {
  Attach(rrMalzonkowRazem);
  rootIntf->GetPrawaAutorskie()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(100));
  rootIntf->GetPrawaAutorskie()->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(100));
  TIntf<IZaliczkiSkala> zp = Zaliczki()->Add(kdPod);
  TIntf<IZaliczkiSkala> zm = Zaliczki()->Add(kdMal);
  zp->GetPrawaAutor()->GetZaliczka()->SetAsVariant(Zl(15));
  zm->GetPrawaAutor()->GetZaliczka()->SetAsVariant(Zl(25));
  zp->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(35));
  // Index 0 is the taxpayer's item, because it was added first.
  Col()->DeleteAt(0);
  EXPECT_FALSE(zp->GetPrawaAutor()->GetZaliczka()->GetAsVariant().isValid());
  // The same person's advance from another source stays, and so does the spouse's author's rights
  // advance checked next.
  EXPECT_EQ(Kw(zp->GetStosunekPracy()->GetZaliczka()->GetAsVariant()), Kw(35));
  EXPECT_EQ(Kw(zm->GetPrawaAutor()->GetZaliczka()->GetAsVariant()), Kw(25));
}

TEST_F(PrawaTest, EveryMemberPathOfTheTopicNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // A joint return has a block for each person, so every path is tried in both.
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const QString& p : TPrawaAutorskieCol::SciezkiPITSkala()) EXPECT_NE(Box(pit, kWiersz, k, p), nullptr) << p.toStdString();
  }
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  for (const QString& p : TPrawaAutorskieCol::SciezkiPITZG()) EXPECT_NE(zg->FindMember(p), nullptr) << p.toStdString();
}

}  // namespace uZwkPrawaAutorskie_test
