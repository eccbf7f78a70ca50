// Advances on the tax-scale return over real returns.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

namespace uZwkZaliczki_test {

namespace {

using namespace zwk_test;

// Also the prefix of the "Tak"/"Nie" supplement under this box.
const QString kSuma = QStringLiteral("KwDoZaplaty.PIT36_SumaWplaconychZaliczek");

// Reaches members that the tests use on the class, such as TextId, SumaWpisana and the tick
// fields. The pointer is borrowed, so the interface must outlive its use.
TZaliczkiSkala* Obj(const TIntf<IZaliczkiSkala>& i) { return dynamic_cast<TZaliczkiSkala*>(i.get()); }

// Reads the sum of advances paid. A box that is missing or is not an amount field gives a default
// KwotaPola, the same value the tests expect for an emptied box.
KwotaPola Suma(TPITSkala* pit) {
  auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(pit, kSuma));
  return k ? koltar::testing::Wartosc(k) : KwotaPola();
}

TEST_F(RootTest, AMonthAnswerVotesPIT36AndIsWrittenIntoItsTable) {
  Attach(rrPodatnika);
  TIntf<IZaliczkiSkala> z = Zaliczki()->Add(kdPod);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(Obj(z)->TextId(), QStringLiteral("Zaliczki - skala"));
  // Nothing answered: no return.
  EXPECT_EQ(PIT(kogo_podatnika), nullptr);
  // The first amount brings the return into being, and as a PIT-36 and not a PIT-37, because the
  // advances table is filled.
  z->GetZaliczkiArt44ust1(3)->SetAsVariant(Zl(120));
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  // The table has a row for each spouse; kdPod selects the taxpayer's.
  auto* tabela = dynamic_cast<TPIT36_KwotyWMiesiacachOsoby*>(
      zwk::Wiersz(pit, QStringLiteral("NalezneZalArt44Ust1Malzonkow"), kdPod));
  ASSERT_NE(tabela, nullptr);
  EXPECT_EQ(Amount(tabela->GetKwotyWMiesiacach(3)), koltar::testing::Zl(120));
  // There is no month 13, so the getter gives null.
  EXPECT_EQ(z->GetZaliczkiArt44ust1(13), nullptr);
}

TEST_F(RootTest, NoClearsTheSumAndUnticksYes) {
  Attach(rrPodatnika);
  TIntf<IZaliczkiSkala> z = Zaliczki()->Add(kdPod);
  z->GetPodatekArt44ust1b(1)->SetAsVariant(Zl(1));
  z->GetZaliczkiWplacone()->SetAsVariant(Zl(500));
  EXPECT_EQ(Suma(PIT(kogo_podatnika)), koltar::testing::Zl(500));
  // "Tak" is ticked first so that "Nie" has something to undo: it must untick "Tak" and empty the
  // 500 in both the item and the return.
  z->GetZaliczkiWplacone_DodatkDzialan_Tak()->SetAsVariant(QVariant(true));
  z->GetZaliczkiWplacone_DodatkDzialan_Nie()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(Obj(z)->ZaliczkiWplacone_DodatkDzialan_Tak->Value());
  EXPECT_TRUE(z->GetZaliczkiWplacone()->GetEmpty());
  EXPECT_EQ(Suma(PIT(kogo_podatnika)), KwotaPola());
  TPoleFormularza* nie = zwk::Pole(PIT(kogo_podatnika), kSuma + ".PIT36_SumaWplaconychZaliczek_DodatkDzialan.Nie");
  ASSERT_NE(nie, nullptr);
  EXPECT_TRUE(nie->GetAsVariant().toBool());
}

// The changes come from another item, the employment income, so the sum has to outlast
// recalculations that its own item did not start.
TEST_F(RootTest, ASumTypedInTheItemSurvivesTheNextChanges) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> praca = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  TIntf<IZaliczkiSkala> z = Zaliczki()->Add(kdPod);
  z->GetPodatekArt44ust1b(2)->SetAsVariant(Zl(1));
  z->GetZaliczkiWplacone()->SetAsVariant(Zl(500));
  // Revenue goes 1000, 2000, 3000, and 500 is expected in the return and in the item after each
  // step.
  for (int i = 1; i <= 3; ++i) {
    praca->GetPrzychod()->SetAsVariant(Zl(1000 * i));
    EXPECT_EQ(Suma(PIT(kogo_podatnika)), koltar::testing::Zl(500)) << i;
    EXPECT_EQ(Kw(z->GetZaliczkiWplacone()->GetAsVariant()), Kw(500)) << i;
  }
  // Emptied by the user, the box is the calculation's again.
  z->GetZaliczkiWplacone()->SetAsVariant(QVariant());
  praca->GetPrzychod()->SetAsVariant(Zl(10));
  // SumaWpisana tells a typed sum from a computed one. It must be false after the next change too,
  // or the calculation would not get the box back.
  EXPECT_FALSE(Obj(z)->SumaWpisana());
}

// Both spouses share one return and so one sum. The amount goes in through the spouse's item and
// the tick through the taxpayer's, which tests the sharing in both directions.
TEST_F(RootTest, InJointFilingTheSumGroupOfOneSpouseIsTheOthersToo) {
  Attach(rrMalzonkowRazem);
  TIntf<IZaliczkiSkala> pod = Zaliczki()->Add(kdPod);
  TIntf<IZaliczkiSkala> mal = Zaliczki()->Add(kdMal);
  pod->GetOdsetkiArt22eUst1(5)->SetAsVariant(Zl(2));
  mal->GetZaliczkiWplacone()->SetAsVariant(Zl(640));
  EXPECT_EQ(Kw(pod->GetZaliczkiWplacone()->GetAsVariant()), Kw(640));
  EXPECT_EQ(Suma(PIT(kogo_podatnika)), koltar::testing::Zl(640));
  pod->GetZaliczkiWplacone_DodatkDzialan_Tak()->SetAsVariant(QVariant(true));
  EXPECT_TRUE(Obj(mal)->ZaliczkiWplacone_DodatkDzialan_Tak->Value());
}

TEST_F(RootTest, OnAPIT37WithNothingInTheSumGroupTheGroupIsDisabled) {
  Attach(rrPodatnika);
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(100));
  TIntf<IZaliczkiSkala> z = Zaliczki()->Add(kdPod);
  z->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(9));
  // The checks below hold for a PIT-37 only, so the test stops here if the return became a PIT-36.
  ASSERT_TRUE(PIT(kogo_podatnika)->JestPIT37());
  EXPECT_FALSE(z->GetZaliczkiWplacone()->GetEnabled());
  EXPECT_FALSE(z->GetZaliczkiWplacone_DodatkDzialan_Tak()->GetEnabled());
  // The read-only figures come from the return.
  EXPECT_EQ(Kw(z->GetStosunekPracy()->GetPrzychod()->GetAsVariant()), Kw(100));
  // The advance of 9 still reaches its box, as only the sum group is disabled.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), "DochodyStosunekPracy", kdPod, "PIT36PIT37_ZalSP")),
            koltar::testing::Zl(9));
}

// One row names a possible reason to keep the item and the outcome expected.
struct DeleteCase {
  const char* name;
  bool employment;  // the person has an employment item with data
  bool pit11;       // the person has a PIT-11
  bool deleted;
};

class DeleteTest : public RootTest, public ::testing::WithParamInterface<DeleteCase> {};

// Either employment income or a PIT-11 keeps the item, and the user is told why. The sources are
// set up before Delete, which decides by what exists then.
TEST_P(DeleteTest, TheItemGoesOnlyWhenNoOtherSourceNeedsIt) {
  const DeleteCase& c = GetParam();
  Attach(rrPodatnika);
  if (c.employment) rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(100));
  if (c.pit11) {
    ASSERT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  }
  TIntf<IZaliczkiSkala> z = Zaliczki()->Add(kdPod);
  z->Delete();
  // Releases the test's handle before the collection is counted.
  z.reset();
  EXPECT_EQ(Zaliczki()->ItemCount(), c.deleted ? 0 : 1);
  if (c.deleted) {
    EXPECT_TRUE(Dialogs().Infos.isEmpty());
  } else {
    ASSERT_EQ(Dialogs().Infos.size(), 1);
    EXPECT_EQ(Dialogs().Infos[0],
              QString::fromUtf8("Nie można usunąć modułu \"Zaliczki - skala podatnika\" - podanie tych danych jest "
                                "wymagane jak istnieją inne moduły dot. opodatkowania wg skali podatkowej."));
  }
}

// Each source is tried alone, so a failing row shows which one was not taken into account.
INSTANTIATE_TEST_SUITE_P(Needs, DeleteTest,
                         ::testing::Values(DeleteCase{"Nothing", false, false, true},
                                           DeleteCase{"Employment", true, false, false},
                                           DeleteCase{"PIT11", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootTest, AttachingRebuildsTheAdvancesItemOfAPersonWithScaleIncome) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  // Asks for the PIT-36 variant of the scale return.
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  dynamic_cast<TPFKwotowe*>(Box(pit, "DochodyStosunekPracy", kdPod, "PIT36PIT37_ZalSP"))
      ->SetValue(koltar::testing::Zl(40));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(pit, kSuma))->SetValue(koltar::testing::Zl(77));
  // Attached only after both boxes are filled: the item is rebuilt from them, with 40 as the
  // employment advance and 77 as the sum paid.
  Attach(set);
  ASSERT_EQ(Zaliczki()->ItemCount(), 1);
  TZaliczkiSkala* z = Zaliczki()->ItemOfKogo(kdPod);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(Kw(z->StosunekPracy->Zaliczka->AsVariant()), Kw(40));
  EXPECT_EQ(Kw(z->ZaliczkiWplacone->AsVariant()), Kw(77));
}

}  // namespace

}  // namespace uZwkZaliczki_test
