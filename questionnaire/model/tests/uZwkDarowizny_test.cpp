// The donations topic over the real PIT/O annexes of PIT-36/PIT-37 and
// PIT-28: one donee block per donee on the return that claims it, five to
// an annex, rebuilt from every annex of every return.

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "forms/pito/TPITO.h"
#include "questionnaire/model/uZwkDarowizny.h"

namespace uZwkDarowizny_test {

using namespace zwk_osobne_test;
using UPITO::TPITO_InformacjaOObdarowanymIDarowiznie;

// Fixture for tests that type answers into donation items and then read the resulting boxes of the
// PIT/O annexes, or rebuild the items from those boxes. Block numbers and columns are counted from
// 1 in its helpers, while annexes and categories are counted from 0.
class DarowiznyTest : public OsobneTest {
 protected:
  // Looked up through root on each call, so a test that calls Reattach has to fetch its items
  // again instead of using pointers taken earlier.
  TDarowiznaCol* Col() const { return dynamic_cast<TDarowiznaCol*>(root->GetDarowizny().get()); }
  // Adds an item and gives it a donee name but no amount; the amounts are typed by the caller. The
  // interface returned by AddDarowizna is a temporary, so the raw pointer stays usable only while
  // the collection holds the item. A failed cast is reported here, and null is returned.
  TDarowizna* Dodaj(const QString& pNazwa) {
    auto* d = dynamic_cast<TDarowizna*>(Col()->AddDarowizna().get());
    EXPECT_NE(d, nullptr);
    if (d) d->NazwaObdarowanego->SetAsVariant(pNazwa);
    return d;
  }
  // The PIT/O annexes of the person's return of holder class T.
  template <class T>
  std::vector<TPITO*> PITO(TKogoDane k) const {
    // The order of Zalaczniki is kept, so p[0] is the first annex and p[1] the one opened after
    // it. The result is empty when there is no PIT/O to list.
    std::vector<TPITO*> out;
    for (TFormularz* f : Zalaczniki<THPITO>(Zeznanie<T>(k))) out.push_back(dynamic_cast<TPITO*>(f));
    return out;
  }
  // pNr runs from 1 to 5; the array starts at 0, so block 1 is element 0. Passing 0 would wrap
  // round to a huge index in the cast.
  static TPITO_InformacjaOObdarowanymIDarowiznie* Blok(TPITO* p, int pNr) {
    return p->PITO_InformacjaOObdarowanymIDarowiznie[static_cast<std::size_t>(pNr - 1)];
  }
  static QString Nazwa(TPITO* p, int pNr) { return zwk::Tekst(Blok(p, pNr)->PITO_NazwaObdarowanego->GetAsVariant()); }
  // Category r (0..3) of column k (1, 2) of a block.
  static KwotaPola Kategoria(TPITO* p, int pNr, int k, int r) {
    // As the tests below show, r is 0 for PozytekPubliczny, 1 for KultReligijny, 2 for
    // Krwiodawstwo and 3 for OdrebneUstawy. Column 1 holds the amounts of the person whose return
    // it is, column 2 those of the spouse in joint filing.
    return Amount(Blok(p, pNr)->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(k)->PITO_KwotaDarowizny->Rodzaj(r));
  }
  // A new root over the same settlement: the topic is rebuilt from it. The
  // old root goes only after the new one holds the forms, since the forms
  // the questionnaire made go with the last root that holds them.
  void Reattach() {
    TIntf<IZeznawikRoot> old = rootIntf;
    Attach(rootIntf->GetZestaw());
    old.reset();
  }
};

// --- blocks and annexes ---------------------------------------------------------------------------------

struct TGrupaCase {
  // Becomes the suffix of the generated test name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  // Also the expected kind at the end: donations of the taxpayer must not change the settlement.
  TDataTransfer_RodzajRozliczenia kind;
  // True types the amounts into PodatnikRyczalt and looks for them on PIT-28; false uses
  // PodatnikSkala and the PIT-36/PIT-37 return.
  bool ryczalt;
};

class DarowiznySzescTest : public DarowiznyTest, public ::testing::WithParamInterface<TGrupaCase> {};

TEST_P(DarowiznySzescTest, SixDoneesFillFiveBlocksAndOpenASecondAnnex) {
  const TGrupaCase& c = GetParam();
  Attach(c.kind);
  // Names and amounts both depend on i, so a block written in the wrong place or with another
  // donee's amount shows up. Donee 6 is the first beyond the five blocks and must land in block 1
  // of the second annex with 600.
  for (int i = 1; i <= 6; ++i) {
    TDarowizna* d = Dodaj(QStringLiteral("Fundacja %1").arg(i));
    ASSERT_NE(d, nullptr);
    Wpisz(TIntf<IZezCurrency>((c.ryczalt ? d->PodatnikRyczalt : d->PodatnikSkala)->DarowiznaLimitowanaKultReligijnyKw),
          100 * i);
  }
  const std::vector<TPITO*> p = c.ryczalt ? PITO<THPIT28>(kdPod) : PITO<THPITSkala>(kdPod);
  // Must stop the test on failure, since p[0] and p[1] are indexed below.
  ASSERT_EQ(p.size(), 2u);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Nazwa(p[0], i), QStringLiteral("Fundacja %1").arg(i));
    EXPECT_EQ(Kategoria(p[0], i, 1, 1), Kw(100 * i));
  }
  EXPECT_EQ(Nazwa(p[1], 1), QStringLiteral("Fundacja 6"));
  EXPECT_EQ(Kategoria(p[1], 1, 1, 1), Kw(600));
  // The second annex holds a single donee, so the block after it has to stay untouched.
  EXPECT_TRUE(Blok(p[1], 2)->DeepNull());
  // The other kind of return gets nothing.
  if (c.ryczalt) {
    // The two branches differ: here it is enough that no PIT/O hangs on a scale return, whereas
    // below the PIT-28 itself must not exist.
    EXPECT_TRUE(PITO<THPITSkala>(kdPod).empty());
  } else {
    EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
  }
  EXPECT_EQ(Rodzaj(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Groups, DarowiznySzescTest,
                         ::testing::Values(TGrupaCase{"IndividualScale", rrPodatnika, false},
                                           TGrupaCase{"IndividualLumpSum", rrPodatnika, true},
                                           TGrupaCase{"SingleParentScale", rrOsobySamotnieWychowujacejDziecko, false},
                                           TGrupaCase{"JointScale", rrMalzonkowRazem, false},
                                           TGrupaCase{"SeparateLumpSum", rrMalzonkowOsobno, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// In joint filing one return serves both spouses, so an amount of the spouse alone still creates
// the annex on the taxpayer's return: 300 goes to column 2, category 0.
TEST_F(DarowiznyTest, SpouseOnlyAmountsInJointFilingGoToColumnTwoOfTheJointReturn) {
  Attach(rrMalzonkowRazem);
  TDarowizna* d = Dodaj(QStringLiteral("Parafia"));
  Wpisz(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaLimitowanaPozytekPublicznyKw), 300);
  const std::vector<TPITO*> p = PITO<THPITSkala>(kdPod);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(Nazwa(p[0], 1), QStringLiteral("Parafia"));
  EXPECT_EQ(Kategoria(p[0], 1, 2, 0), Kw(300));
  // Column 1 must hold the default KwotaPola() in all four categories, because the taxpayer gave
  // no answer.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Kategoria(p[0], 1, 1, r), KwotaPola()) << r;
  EXPECT_EQ(Zeznanie<THPITSkala>(kdMal), nullptr);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
}

// The same kind of answer as in the joint test now goes to column 1, since on a separate return
// the spouse is the person filing. The taxpayer's return gets no PIT/O.
TEST_F(DarowiznyTest, SpouseOnlyAmountsInSeparateFilingGoToTheSpousesOwnReturn) {
  Attach(rrMalzonkowOsobno);
  TDarowizna* d = Dodaj(QStringLiteral("Parafia"));
  Wpisz(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaOdrebneUstawyKw), 250);
  const std::vector<TPITO*> mal = PITO<THPITSkala>(kdMal);
  ASSERT_EQ(mal.size(), 1u);
  EXPECT_EQ(Nazwa(mal[0], 1), QStringLiteral("Parafia"));
  EXPECT_EQ(Kategoria(mal[0], 1, 1, 3), Kw(250));
  EXPECT_TRUE(PITO<THPITSkala>(kdPod).empty());
  EXPECT_EQ(Rodzaj(), rrMalzonkowOsobno);
  // With a spouse's amount present, separate filing is accepted as it is, while individual filing
  // is raised to joint, as it has no place for a spouse.
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
}

TEST_F(DarowiznyTest, DeletingTheSecondOfThreeLeavesNoGap) {
  Attach(rrPodatnika);
  for (const char* n : {"A", "B", "C"}) {
    TDarowizna* d = Dodaj(QString::fromLatin1(n));
    Wpisz(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaLimitowanaKrwiodawstwoKw), 10);
  }
  // The index starts at 0, so this removes B. All three amounts are 10, so it is the name in block
  // 2 that proves C moved up; block 3 must be emptied as well, or C would be claimed twice.
  Col()->DeleteAt(1);
  const std::vector<TPITO*> p = PITO<THPITSkala>(kdPod);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(Nazwa(p[0], 1), QStringLiteral("A"));
  EXPECT_EQ(Nazwa(p[0], 2), QStringLiteral("C"));
  EXPECT_EQ(Kategoria(p[0], 2, 1, 2), Kw(10));
  EXPECT_TRUE(Blok(p[0], 3)->DeepNull());
}

TEST_F(DarowiznyTest, ZeroAnswersInJointFiling) {
  Attach(rrMalzonkowRazem);
  // The taxpayer's answers typed as 0 still take a block.
  TDarowizna* zero = Dodaj(QStringLiteral("Zero podatnika"));
  Wpisz(TIntf<IZezCurrency>(zero->PodatnikSkala->DarowiznaLimitowanaPozytekPublicznyKw), 0);
  // The taxpayer never answered, the spouse's answers are zeros only: no block.
  TDarowizna* brak = Dodaj(QStringLiteral("Zero małżonka"));
  Wpisz(TIntf<IZezCurrency>(brak->MalzonekSkala->DarowiznaLimitowanaPozytekPublicznyKw), 0);
  TDarowizna* kwota = Dodaj(QStringLiteral("Kwota"));
  Wpisz(TIntf<IZezCurrency>(kwota->MalzonekSkala->DarowiznaLimitowanaPozytekPublicznyKw), 5);
  const std::vector<TPITO*> p = PITO<THPITSkala>(kdPod);
  ASSERT_EQ(p.size(), 1u);
  // Three items give two blocks: the skipped one leaves no hole, so the third item sits in block
  // 2, with its 5 in the spouse's column.
  EXPECT_EQ(Nazwa(p[0], 1), QStringLiteral("Zero podatnika"));
  EXPECT_EQ(Nazwa(p[0], 2), QStringLiteral("Kwota"));
  EXPECT_EQ(Kategoria(p[0], 2, 2, 0), Kw(5));
  EXPECT_TRUE(Blok(p[0], 3)->DeepNull());
}

TEST_F(DarowiznyTest, DoneeAnswersDisabledWithoutAReturnOrAmounts) {
  Attach(rrPodatnika);
  // Added without Dodaj, which would write a name: the item must have no answer at all here.
  auto* d = dynamic_cast<TDarowizna*>(Col()->AddDarowizna().get());
  ASSERT_NE(d, nullptr);
  // Nothing has been typed yet, so the update is run by hand before the enabled state is read.
  rootIntf->Update();
  for (TZezText* t : d->Obdarowany()) EXPECT_FALSE(t->Enabled());
  // One amount is enough to open the donee answers, even though the name is still blank.
  Wpisz(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaOdrebneUstawyKw), 20);
  for (TZezText* t : d->Obdarowany()) EXPECT_TRUE(t->Enabled());
}

TEST_F(DarowiznyTest, DeceasedSpouseLumpSumAmountsGetAMessageEach) {
  Attach(rrMalzonkowOsobno);
  MalzonekZmarl();
  TDarowizna* d = Dodaj(QStringLiteral("Hospicjum"));
  Wpisz(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaLimitowanaKultReligijnyKw), 70);
  Wpisz(TIntf<IZezCurrency>(d->MalzonekRyczalt->DarowiznaLimitowanaPozytekPublicznyKw), 50);
  Wpisz(TIntf<IZezCurrency>(d->MalzonekRyczalt->DarowiznaOdrebneUstawyKw), 40);
  // Compared with the placeholder still in it: the stored message keeps ##NazwaFormatkiZeznawik##
  // unreplaced.
  const QString text = QString::fromUtf8(
      "Określono, że małżonek zmarł w trakcie 2017 r. lub po upływie 2017 r. przed złożeniem zeznania podatkowego i "
      "podano kwotę na module \"##NazwaFormatkiZeznawik##\" trafiającą na odrębne zeznanie małżonka zmarłego - za "
      "osobę zmarłą nie składa się do urzędu skarbowego jej odrębnych zeznań. Usuń dane trafiające na odrębne "
      "zeznania.");
  EXPECT_TRUE(Komunikat(d->MalzonekRyczalt->DarowiznaLimitowanaPozytekPublicznyKw, text));
  EXPECT_TRUE(Komunikat(d->MalzonekRyczalt->DarowiznaOdrebneUstawyKw, text));
  // This lump-sum answer was left blank, and the 70 was typed into the scale answer of the same
  // category. Neither gets the message, which belongs to lump-sum amounts that were really given.
  EXPECT_FALSE(Komunikat(d->MalzonekRyczalt->DarowiznaLimitowanaKultReligijnyKw, text));
  EXPECT_FALSE(Komunikat(d->MalzonekSkala->DarowiznaLimitowanaKultReligijnyKw, text));
}

// --- reconstruction -------------------------------------------------------------------------------------

TEST_F(DarowiznyTest, RebuildMergesTheSameDoneeOfBothSeparateReturns) {
  // One item with amounts of both spouses is written as two blocks, one on each return. The
  // rebuild has to recognise them as one donee and bring 100 and 200 back into the same item.
  Attach(rrMalzonkowOsobno);
  TDarowizna* d = Dodaj(QStringLiteral("Caritas"));
  d->MiejscObdarowanego->SetAsVariant(QStringLiteral("Lublin"));
  Wpisz(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaLimitowanaPozytekPublicznyKw), 100);
  Wpisz(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaLimitowanaPozytekPublicznyKw), 200);
  // A block with amounts but no donee data always makes an item of its own.
  TDarowizna* bez = dynamic_cast<TDarowizna*>(Col()->AddDarowizna().get());
  Wpisz(TIntf<IZezCurrency>(bez->PodatnikSkala->DarowiznaOdrebneUstawyKw), 30);
  ASSERT_EQ(PITO<THPITSkala>(kdMal).size(), 1u);
  ASSERT_EQ(PITO<THPITSkala>(kdPod).size(), 1u);

  Reattach();
  // Three blocks were read: Caritas on both returns and the one without donee data on the
  // taxpayer's. Merging the first two leaves 2 items.
  ASSERT_EQ(Col()->ItemCount(), 2);
  TDarowizna* r = Col()->Item(0);
  EXPECT_EQ(zwk::Tekst(r->NazwaObdarowanego->AsVariant()), QStringLiteral("Caritas"));
  EXPECT_EQ(zwk::Tekst(r->MiejscObdarowanego->AsVariant()), QStringLiteral("Lublin"));
  EXPECT_EQ(Kw(TIntf<IZezCurrency>(r->PodatnikSkala->DarowiznaLimitowanaPozytekPublicznyKw)), Kw(100));
  EXPECT_EQ(Kw(TIntf<IZezCurrency>(r->MalzonekSkala->DarowiznaLimitowanaPozytekPublicznyKw)), Kw(200));
  EXPECT_TRUE(r->PodatnikRyczalt->DeepNull());
  EXPECT_EQ(Kw(TIntf<IZezCurrency>(Col()->Item(1)->PodatnikSkala->DarowiznaOdrebneUstawyKw)), Kw(30));
}

TEST_F(DarowiznyTest, RebuildReadsEveryAnnexAndBothColumnsOfAJointReturn) {
  Attach(rrMalzonkowRazem);
  // Six donees spread over two annexes, with a different amount in each column. D6, for instance,
  // is block 1 of the second annex with 6 and 60, so a rebuild that stops at the first annex or at
  // column 1 fails.
  for (int i = 1; i <= 6; ++i) {
    TDarowizna* d = Dodaj(QStringLiteral("D%1").arg(i));
    Wpisz(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaLimitowanaKrwiodawstwoKw), i);
    Wpisz(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaLimitowanaKrwiodawstwoKw), 10 * i);
  }
  // A lump-sum amount of the taxpayer on the PIT-28's own PIT/O.
  Wpisz(TIntf<IZezCurrency>(Col()->Item(0)->PodatnikRyczalt->DarowiznaOdrebneUstawyKw), 7);
  Reattach();
  // Still 6 and not 7: the PIT-28 block of D1 must join the item already made from the joint
  // return.
  ASSERT_EQ(Col()->ItemCount(), 6);
  for (int i = 1; i <= 6; ++i) {
    TDarowizna* d = Col()->Item(i - 1);
    EXPECT_EQ(zwk::Tekst(d->NazwaObdarowanego->AsVariant()), QStringLiteral("D%1").arg(i));
    EXPECT_EQ(Kw(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaLimitowanaKrwiodawstwoKw)), Kw(i));
    EXPECT_EQ(Kw(TIntf<IZezCurrency>(d->MalzonekSkala->DarowiznaLimitowanaKrwiodawstwoKw)), Kw(10 * i));
  }
  EXPECT_EQ(Kw(TIntf<IZezCurrency>(Col()->Item(0)->PodatnikRyczalt->DarowiznaOdrebneUstawyKw)), Kw(7));
}

// --- the boxes ------------------------------------------------------------------------------------------

TEST_F(DarowiznyTest, EveryPathIsABoxOfTheRealPITO) {
  Attach(rrMalzonkowRazem);
  TDarowizna* d = Dodaj(QStringLiteral("X"));
  // An amount is needed for the annex to be created, as the paths are looked up on a form the
  // topic itself made.
  Wpisz(TIntf<IZezCurrency>(d->PodatnikSkala->DarowiznaLimitowanaKrwiodawstwoKw), 1);
  const std::vector<TPITO*> p = PITO<THPITSkala>(kdPod);
  ASSERT_EQ(p.size(), 1u);
  // These paths start at the annex, whereas those of SciezkiKolumny start at a column node. A path
  // that names no box gives null, and EXPECT lets the loop report all wrong paths in one run.
  for (const QString& path : TDarowiznaCol::SciezkiBloku()) EXPECT_NE(p[0]->FindMember(path), nullptr) << path.toStdString();
  for (int k = 1; k <= 2; ++k) {
    TFormNode* col = Blok(p[0], 1)->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(k);
    for (const QString& path : TDarowiznaCol::SciezkiKolumny()) {
      EXPECT_NE(zwk::Pole(col, path), nullptr) << path.toStdString();
    }
  }
}

}  // namespace uZwkDarowizny_test
