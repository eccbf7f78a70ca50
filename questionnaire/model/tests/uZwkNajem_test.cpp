// The rent topics over the real returns: rent on the scale (PIT-36 and its
// PIT/ZG annexes) and as a lump sum (PIT/28A of PIT-28).

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "questionnaire/model/uZwkNajem.h"

namespace uZwkNajem_test {

using namespace zwk_osobne_test;

// Checks rent in its two forms of taxation, each with its own collection and its own forms. Scale
// items fill a person's row on a PIT-36, or a section of a PIT/ZG annex when the rent is foreign;
// lump sum items fill columns of PIT/28A annexes below a PIT-28. Most tests attach a filing, add
// and answer items and read the boxes, while the rebuild tests fill the boxes before attaching and
// then inspect the items. Which annex an item lands on depends on the items added before it, so
// the order of the calls is part of several expectations.
const QString kWiersz = QStringLiteral("DochodyNajem");
const QString kPrzychod = QStringLiteral("PIT36_PrzychNajem.PIT36_ppPrzychNajem");
const QString kKoszty = QStringLiteral("PIT36_KosztyNajem.PIT36_ppKosztyNajem");
const QString kZaliczka = QStringLiteral("PIT36_ZalNajem");
const QString kAPrzychod = QStringLiteral("PIT36.Najem.PITZG_ADochodNajem.PITZG_ppAPrzychNajem");
const QString kBPrzychod = QStringLiteral("PIT36.Najem.PITZG_BDochodNajem.PITZG_ppBPrzychNajem");
const QString kBPodatek = QStringLiteral("PIT36.Najem.PITZG_BPodatekNajem");
// The domestic and foreign columns of a lump sum annex. The first pair takes the ordinary revenue
// and the second the amount answered as PrzychodArt17, so one annex has room for a domestic and a
// foreign item.
const QString k14a = QStringLiteral("PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska");
const QString k14b = QStringLiteral("PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Zagranica");
const QString k19c = QStringLiteral("PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemPolska");
const QString k19d = QStringLiteral("PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemZagranica");

// Reaches both rent collections through the root's interfaces and casts them to their classes, as
// the tests need the votes and the item lists besides adding.
class NajemTest : public OsobneTest {
 protected:
  TNajemSkalaCol* Skala() const { return dynamic_cast<TNajemSkalaCol*>(root->GetNajemSkala().get()); }
  TNajemRyczaltCol* Ryczalt() const { return dynamic_cast<TNajemRyczaltCol*>(root->GetNajemRyczalt().get()); }
  // Makes a foreign item with a country, exactly one method and revenue. Tax is left out, and the
  // item is returned so that a test can add it or change the method later.
  TIntf<INajemSkalaZagranica> Zagraniczny(TKogoDane k, const char* pKraj, bool pProgresja, std::int64_t pPrzychod) {
    TIntf<INajemSkalaZagranica> z = Skala()->AddZagranica(k);
    Wpisz(z->GetKraj(), pKraj);
    Zaznacz(pProgresja ? z->GetProgresja() : z->GetProporcja());
    Wpisz(z->GetPrzychod(), pPrzychod);
    return z;
  }
};

// --- rent on the scale --------------------------------------------------------------------------------

class NajemPlaceTest : public NajemTest, public ::testing::WithParamInterface<TOsoba> {};

// Runs for each person and filing kind that WszystkieOsoby lists. Revenue, costs and advance
// differ, so a mix-up between the three boxes of the row is seen.
TEST_P(NajemPlaceTest, ADomesticItemFillsThePersonsRentRowOfAPIT36) {
  const TOsoba& c = GetParam();
  Attach(c.kind);
  TIntf<INajemSkalaPolska> n = Skala()->AddPolska(c.kogo);
  ASSERT_NE(n, nullptr);
  Wpisz(n->GetPrzychod(), 24000);
  Wpisz(n->GetKoszty(), 4000);
  Wpisz(n->GetZaliczka(), 3600);
  // Only a spouse filing separately has a return of their own. In the remaining cases the row is
  // on the taxpayer's return, also when the person is the spouse in a joint filing.
  const TKogoDanePIT wlasciciel = c.kind == rrMalzonkowOsobno && c.kogo == kdMal ? kogo_malzonka : kogo_podatnika;
  TPITSkala* pit = PIT(wlasciciel);
  ASSERT_NE(pit, nullptr);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kPrzychod)), Kw(24000));
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kKoszty)), Kw(4000));
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kZaliczka)), Kw(3600));
  // The other person's block is checked for joint filing, where one return carries the income of
  // both.
  if (c.kind == rrMalzonkowRazem) {
    EXPECT_EQ(Amount(Box(pit, kWiersz, zwk::Drugi(c.kogo), kPrzychod)), KwotaPola());
  }
  // A second domestic item of the person is the first one.
  EXPECT_EQ(Skala()->AddPolska(c.kogo), n);
  // Asking again gave back the first item, and the count shows that no spare one was left in the
  // collection.
  EXPECT_EQ(Skala()->ItemCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NajemPlaceTest, ::testing::ValuesIn(WszystkieOsoby()), NazwaOsoby);

TEST_F(NajemTest, ForeignItemsTakeTheNextFreeAnnexOfTheirCountryForTheirMethod) {
  Attach(rrPodatnika);
  // The order matters: 100 takes part A of the first German annex, 200 takes the free part B
  // beside it, and 300 finds part A taken and opens a second annex.
  Zagraniczny(kdPod, "Niemcy", true, 100);
  TIntf<INajemSkalaZagranica> b = Zagraniczny(kdPod, "Niemcy", false, 200);
  Wpisz(b->GetPodatek(), 20);
  Zagraniczny(kdPod, "Niemcy", true, 300);
  const std::vector<TFormularz*> zg = Zalaczniki<THPITZG>(root->Holder()->PITSkala(kdPod));
  ASSERT_EQ(zg.size(), 2u);
  EXPECT_EQ(Kwota(zg[0], kAPrzychod), Kw(100));
  EXPECT_EQ(Kwota(zg[0], kBPrzychod), Kw(200));
  EXPECT_EQ(Kwota(zg[0], kBPodatek), Kw(20));
  EXPECT_EQ(Kwota(zg[1], kAPrzychod), Kw(300));
  // Part B of the second annex stays empty, because the only proportional item already has its
  // place on the first.
  EXPECT_EQ(Kwota(zg[1], kBPrzychod), KwotaPola());
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  // The method pair stays exclusive.
  Zaznacz(b->GetProgresja());
  // The switch is tried in both directions on the same item, since each answer has to clear the
  // other.
  EXPECT_FALSE(Zaznaczone(b->GetProporcja()));
  Zaznacz(b->GetProporcja());
  EXPECT_FALSE(Zaznaczone(b->GetProgresja()));
}

struct TZagrCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // The return below which the annex is expected: the taxpayer's in joint filing, the spouse's in
  // separate filing.
  TKogoDanePIT zwrot;
};

class NajemZagrTest : public NajemTest, public ::testing::WithParamInterface<TZagrCase> {};

// The annex must follow the return that carries the income and still belong to the spouse, so both
// the parent and the person are checked.
TEST_P(NajemZagrTest, ASpousesForeignItemGoesBelowTheReturnThatCarriesTheSpousesIncome) {
  const TZagrCase& c = GetParam();
  Attach(c.kind);
  Zagraniczny(kdMal, "Francja", true, 500);
  THolder* ret = root->Holder()->PITSkala(THolder::Convert(c.zwrot));
  ASSERT_NE(ret, nullptr);
  // The annex is looked up under kdMal even when the return above it is the taxpayer's. One made
  // for the taxpayer by mistake would not satisfy this lookup.
  THolder* zg = ret->FHolder<THPITZG>(kdMal, false, 0);
  ASSERT_NE(zg, nullptr);
  EXPECT_EQ(Kwota(zg->Form(), kAPrzychod), Kw(500));
  EXPECT_EQ(Tekst(zg->Form(), "Panstwo"), QStringLiteral("Francja"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NajemZagrTest,
                         ::testing::Values(TZagrCase{"Joint", rrMalzonkowRazem, kogo_podatnika},
                                           TZagrCase{"Separate", rrMalzonkowOsobno, kogo_malzonka}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NajemTest, TheMethodAndCountryMessagesOfAForeignItem) {
  Attach(rrPodatnika, true);
  TIntf<INajemSkalaZagranica> z = Skala()->AddZagranica(kdPod);
  // Mixed case with blanks on both sides must still be recognised as the home country.
  Wpisz(z->GetKraj(), " PolSKA  ");
  auto* proporcja = dynamic_cast<TZezNode*>(z->GetProporcja().get());
  EXPECT_TRUE(Komunikat(proporcja, QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(z->GetKraj().get()), zwk::KomunikatKrajPolska()));
  // Choosing a method is enough to remove the first message, with no amount given yet.
  Zaznacz(z->GetProgresja());
  EXPECT_FALSE(Komunikat(proporcja, QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
}

TEST_F(NajemTest, ScaleVotesAnyItemAskingPIT36AndASpousesItemJointFiling) {
  zwk_test::TFakeConversion conversion;
  Attach(rrPodatnika);
  // An empty topic passes on the type it is handed, so PIT-37 comes back.
  EXPECT_EQ(Skala()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
  // The item has no amounts. Its mere presence must turn the vote to PIT-36.
  Skala()->AddPolska(kdPod);
  EXPECT_EQ(Skala()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
  // The taxpayer's item does not speak for the spouse while the filing is an individual one.
  EXPECT_EQ(Skala()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT37);
  ASSERT_NE(PIT(kogo_podatnika), nullptr);
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  // The answer has to be waiting before the spouse's item is added, as that call triggers the
  // question about the filing kind.
  Dialogs().Answers.push_back(crdWspolne);
  ASSERT_NE(Skala()->AddPolska(kdMal), nullptr);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  // Separate filing can hold a spouse's item too, so the topic does not push it towards joint
  // filing.
  EXPECT_EQ(Skala()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  // The lump sum topic has no items and must not be influenced by those of the scale topic, so it
  // returns what it was given.
  EXPECT_EQ(Ryczalt()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
}

TEST_F(NajemTest, AnAnnexWithBothRentSectionsFilledRebuildsTwoForeignItems) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // Costs without revenue must be enough for a domestic item, so this is the only box filled in
  // the row.
  dynamic_cast<TPFKwotowe*>(Box(pit, kWiersz, kdPod, kKoszty))->SetValue(koltar::testing::Zl(900));
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Włochy"));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kAPrzychod))->SetValue(koltar::testing::Zl(300));
  // A tax amount alone stands for the proportional section. With the 300 in part A, one annex
  // therefore yields two items, and both take its country.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kBPodatek))->SetValue(koltar::testing::Zl(15));
  Attach(set);
  ASSERT_EQ(Skala()->ItemCount(), 3);
  // The domestic item comes first here, followed by the annex items with part A before part B. The
  // casts would give null if the order changed.
  auto* d = dynamic_cast<TNajemSkalaPolska*>(Skala()->Item(0));
  auto* a = dynamic_cast<TNajemSkalaZagranica*>(Skala()->Item(1));
  auto* b = dynamic_cast<TNajemSkalaZagranica*>(Skala()->Item(2));
  ASSERT_TRUE(d && a && b);
  EXPECT_EQ(Kw(d->Koszty->AsVariant()), Kw(900));
  EXPECT_TRUE(a->Progresja->Value());
  EXPECT_EQ(Kw(a->Przychod->AsVariant()), Kw(300));
  EXPECT_TRUE(b->Proporcja->Value());
  EXPECT_EQ(Kw(b->Podatek->AsVariant()), Kw(15));
  EXPECT_EQ(b->Kraj->AsVariant().toString(), QStringLiteral("Włochy"));
}

// --- rent as a lump sum -------------------------------------------------------------------------------

TEST_F(NajemTest, AnEmptyDomesticLumpSumItemMakesNothingAnEmptyForeignOneItsAnnex) {
  Attach(rrPodatnika);
  ASSERT_NE(Ryczalt()->AddPolska(kdPod), nullptr);
  // The domestic item has no answers yet, so not even the PIT-28 itself may be created for it.
  EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
  ASSERT_NE(Ryczalt()->AddZagranica(kdPod), nullptr);
  ASSERT_NE(Zeznanie<THPIT28>(kdPod), nullptr);
  // One annex is expected for the two items, which shows that the domestic one still asks for
  // nothing.
  EXPECT_EQ(Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(kdPod)).size(), 1u);
}

TEST_F(NajemTest, LumpSumItemsOfOneKindShareAnAnnexByColumnAndAnotherKindGetsItsOwn) {
  Attach(rrMalzonkowOsobno);
  // Each call makes a new item for the spouse and sets the kind of rental first, as that text
  // decides which annex the amounts may share.
  auto dodaj = [this](bool pPolska, const char* pRodzaj, std::int64_t pPrzychod, std::int64_t pArt17) {
    TIntf<INajemRyczalt> n = pPolska ? Ryczalt()->AddPolska(kdMal) : Ryczalt()->AddZagranica(kdMal);
    Wpisz(n->GetRodzajDzialalnosci(), pRodzaj);
    Wpisz(n->GetPrzychod(), pPrzychod);
    Wpisz(n->GetPrzychodArt17(), pArt17);
  };
  // The first two items have the same kind and use different columns, so they share an annex with
  // 1000 and 10 on the domestic side and 2000 and 20 on the foreign side. The third repeats the
  // domestic column under another kind and gets a second annex.
  dodaj(true, "Wynajem mieszkań", 1000, 10);
  dodaj(false, "Wynajem mieszkań", 2000, 20);
  dodaj(true, "Wynajem garaży", 3000, 30);
  // All items are the spouse's in a separate filing, so the taxpayer must have no PIT-28.
  EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
  const std::vector<TFormularz*> a = Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(kdMal));
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(Tekst(a[0], "PIT28A_Rodzaj"), QString::fromUtf8("Wynajem mieszkań"));
  EXPECT_EQ(Kwota(a[0], k14a), Kw(1000));
  EXPECT_EQ(Kwota(a[0], k19c), Kw(10));
  EXPECT_EQ(Kwota(a[0], k14b), Kw(2000));
  EXPECT_EQ(Kwota(a[0], k19d), Kw(20));
  EXPECT_EQ(Tekst(a[1], "PIT28A_Rodzaj"), QString::fromUtf8("Wynajem garaży"));
  EXPECT_EQ(Kwota(a[1], k14a), Kw(3000));
}

TEST_F(NajemTest, LumpSumRentMessagesAndRebuild) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowOsobno));
  // Set on the form set before it is attached, so the checks already apply to the items that the
  // rebuild makes.
  set->SetCheckAllErrors(true);
  TIntf<IDataTransferPIT28> ref = set->GetPIT28(kogo_malzonka, true);
  TIntf<IDataTransferPIT28A> aRef = ref->GetDataTransferPIT28A(0, true);
  TFormularz* a = dynamic_cast<TDataTransferForm*>(aRef.get())->Form();
  zwk::Pole(a, "PIT28A_Rodzaj")->SetAsText(QStringLiteral("Najem"));
  // One amount goes to the foreign column and one to the domestic column, so a single annex has to
  // give two items.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(a, k19d))->SetValue(koltar::testing::Zl(40));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(a, k14a))->SetValue(koltar::testing::Zl(50));
  Attach(set);
  ASSERT_EQ(Ryczalt()->ItemCount(), 2);
  // The domestic item comes first although the foreign box was filled first; the order follows the
  // columns, not the filling.
  auto* pl = dynamic_cast<TNajemRyczalt*>(Ryczalt()->Item(0));
  auto* zg = dynamic_cast<TNajemRyczalt*>(Ryczalt()->Item(1));
  ASSERT_TRUE(pl && zg);
  EXPECT_TRUE(pl->Polska());
  EXPECT_EQ(Kw(pl->Przychod->AsVariant()), Kw(50));
  EXPECT_FALSE(zg->Polska());
  EXPECT_EQ(Kw(zg->PrzychodArt17->AsVariant()), Kw(40));
  // The kind of rental is stored once per annex, and the foreign item must get it as well.
  EXPECT_EQ(zg->RodzajDzialalnosci->AsVariant().toString(), QStringLiteral("Najem"));
  MalzonekZmarl();
  // An empty variant takes the rebuilt 50 away again. The message must then ask for an amount,
  // since a missing revenue is not the same as 0,00.
  pl->Przychod->SetAsVariant(QVariant());
  const QString brak =
      QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu.");
  EXPECT_TRUE(Komunikat(pl->Przychod, brak));
  EXPECT_TRUE(Komunikat(pl, KomunikatZmarly()));
  // The note about the deceased spouse belongs on each of the spouse's items, not only on the one
  // just changed.
  EXPECT_TRUE(Komunikat(zg, KomunikatZmarly()));
}

// --- the member paths ---------------------------------------------------------------------------------

TEST_F(NajemTest, EveryMemberPathNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  // The lump sum paths need a form of their own, so a PIT-28 with one annex is created next to the
  // PIT-36.
  TIntf<IDataTransferPIT28> r28 = set->GetPIT28(kogo_podatnika, true);
  TIntf<IDataTransferPIT28A> aRef = r28->GetDataTransferPIT28A(0, true);
  // The row paths are resolved once per person. The annex paths further down have no person's
  // block and are checked once.
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const QString& p : TNajemSkalaCol::SciezkiWiersza()) EXPECT_NE(Box(pit, kWiersz, k, p), nullptr) << p.toStdString();
  }
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  for (const QString& p : TNajemSkalaCol::SciezkiPITZG()) EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
  TFormularz* a = dynamic_cast<TDataTransferForm*>(aRef.get())->Form();
  for (const QString& p : TNajemRyczaltCol::SciezkiPIT28A()) EXPECT_NE(zwk::Pole(a, p), nullptr) << p.toStdString();
}

}  // namespace uZwkNajem_test
