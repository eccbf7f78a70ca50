// The employment topic over real returns and PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "engine/TPFTekst.h"

namespace uZwkStosunekPracy_test {

namespace {

using namespace zwk_test;

// Path of the domestic revenue box inside one person's block. The block itself is chosen
// separately by Box, from the group name and the person, so the same path serves both spouses.
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
// Both prefixes end with a dot because a box name such as PrzychSP is appended to them. Part A of
// the annex belongs to the progression method and part B to the proportion method.
const QString kSekcjaA = QStringLiteral("PIT36.StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.");
const QString kSekcjaB = QStringLiteral("PIT36.StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.");

// Meant for PIT/ZG annexes: the box found is used at once, so a form without a country box must
// not be passed in.
QString Panstwo(TFormularz* f) { return zwk::Pole(f, QStringLiteral("Panstwo"))->GetAsVariant().toString(); }

// --- where a domestic item goes ------------------------------------------------------------------------

struct PlaceCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // The person the employment item belongs to, who need not be the owner of the return.
  TKogoDane kogo;
  TKogoDanePIT owner;  // whose return carries the block
};

class PlaceTest : public RootTest, public ::testing::WithParamInterface<PlaceCase> {};

// Three amounts are typed into the item and looked for in the person's block. For JointSpouse the
// block is the kdMal one on the taxpayer's return. For SeparateSpouse it is the kdMal one on her
// own return.
TEST_P(PlaceTest, ADomesticItemWritesThePersonsBlockOfTheReturnItsFilingGivesIt) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IStosunekPracy> item = rootIntf->GetStosunekPracy()->AddPolska(c.kogo);
  ASSERT_NE(item, nullptr);
  item->GetPrzychod()->SetAsVariant(Zl(1000));
  item->GetKoszty()->SetAsVariant(Zl(100));
  item->GetZaliczka()->SetAsVariant(Zl(80));
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  // Domestic employment alone does not call for a PIT-36, so the return must be a PIT-37.
  EXPECT_TRUE(pit->JestPIT37());
  EXPECT_EQ(Amount(Box(pit, "DochodyStosunekPracy", c.kogo, kPrzychod)), koltar::testing::Zl(1000));
  EXPECT_EQ(Amount(Box(pit, "DochodyStosunekPracy", c.kogo, "PIT36PIT37_ZalSP")), koltar::testing::Zl(80));
  // The other person's block must hold an empty amount, not a zero or a copy of the 1000.
  EXPECT_EQ(Amount(Box(pit, "DochodyStosunekPracy", zwk::Drugi(c.kogo), kPrzychod)), KwotaPola());
  // The computed income comes back into the item.
  EXPECT_EQ(Kw(item->GetDochod()->GetAsVariant()), Kw(900));
  // Only the owner's return exists.
  const TKogoDanePIT other = c.owner == kogo_podatnika ? kogo_malzonka : kogo_podatnika;
  EXPECT_EQ(PIT(other), nullptr);
}

// In joint filing both persons map to the taxpayer's return. JointSpouse is the row that tells
// choosing the return apart from choosing the block.
INSTANTIATE_TEST_SUITE_P(Filings, PlaceTest,
                         ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, kogo_podatnika},
                                           PlaceCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, kogo_podatnika},
                                           PlaceCase{"JointSpouse", rrMalzonkowRazem, kdMal, kogo_podatnika},
                                           PlaceCase{"SeparateTaxpayer", rrMalzonkowOsobno, kdPod, kogo_podatnika},
                                           PlaceCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kogo_malzonka}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootTest, APersonHasOneDomesticItemAndTheChoicesStayExclusive) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> a = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  // The second call hands back the first item instead of adding another, and the count of 1
  // confirms it.
  EXPECT_EQ(rootIntf->GetStosunekPracy()->AddPolska(kdPod).get(), a.get());
  EXPECT_EQ(Praca()->ItemCount(), 1);
  // Both choices are ticked one after the other, and the later one wins by clearing the earlier.
  // The pair for the separation allowance behaves in the same way.
  a->GetIloscSPJeden()->SetAsVariant(QVariant(true));
  a->GetIloscSPWiele()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(a->GetIloscSPJeden().get())->Value());
  a->GetDodatekZaRozlakeNieByl()->SetAsVariant(QVariant(true));
  a->GetDodatekZaRozlakeByl()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(a->GetDodatekZaRozlakeNieByl().get())->Value());
  // The choices reach the block of the return.
  TPoleFormularza* wiele =
      Box(PIT(kogo_podatnika), "DochodyStosunekPracy", kdPod,
          "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZWieluSP");
  ASSERT_NE(wiele, nullptr);
  EXPECT_TRUE(wiele->GetAsVariant().toBool());
  // A foreign item starts with one employment, no commuting, no allowance.
  TIntf<IStosunekPracyZagranica> z = rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
  // These three are true before anything is set, so they are defaults of a new foreign item. The
  // two methods are then ticked in turn to show that they exclude each other.
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(z->GetIloscSPJeden().get())->Value());
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(z->GetInfoDojazdBezDojazdu().get())->Value());
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(z->GetDodatekZaRozlakeNieByl().get())->Value());
  z->GetProporcja()->SetAsVariant(QVariant(true));
  z->GetProgresja()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(z->GetProporcja().get())->Value());
}

// --- foreign items -------------------------------------------------------------------------------------

struct ForeignCase {
  const char* name;
  bool firstProgresja;
  bool secondProgresja;
  // How many PIT/ZG annexes the two items must end up with.
  int annexes;
};

class ForeignTest : public RootTest, public ::testing::WithParamInterface<ForeignCase> {};

// An annex has one part for each method, so two items can share it when their methods differ. With
// the same method they would need the same boxes, and the second item gets an annex of its own
// although the country is the same.
TEST_P(ForeignTest, TwoItemsOfOneCountryShareAnAnnexOnlyWithDifferentMethods) {
  const ForeignCase& c = GetParam();
  Attach(rrPodatnika);
  for (bool progresja : {c.firstProgresja, c.secondProgresja}) {
    TIntf<IStosunekPracyZagranica> z = rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
    z->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
    (progresja ? z->GetProgresja() : z->GetProporcja())->SetAsVariant(QVariant(true));
    // Each method has its own amount, 1000 for progression and 2000 for proportion, so the amount
    // found on an annex shows which item was written there.
    z->GetPrzychod()->SetAsVariant(Zl(progresja ? 1000 : 2000));
    z->GetPodatek()->SetAsVariant(Zl(30));
  }
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  // Foreign employment needs the annex, and with it the PIT-36.
  EXPECT_TRUE(pit->JestWybranyPIT36());
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
  // Fatal on purpose: the checks below loop over the annexes and would pass without testing
  // anything if the list were empty.
  ASSERT_EQ(static_cast<int>(zg.size()), c.annexes);
  for (TFormularz* f : zg) EXPECT_EQ(Panstwo(f), QStringLiteral("Niemcy"));
  // Part A carries no tax; part B carries the tax paid abroad.
  for (TFormularz* f : zg) {
    const KwotaPola a = Amount(zwk::Pole(f, kSekcjaA + "PrzychSP"));
    const KwotaPola b = Amount(zwk::Pole(f, kSekcjaB + "PrzychSP"));
    // A shared annex satisfies both sides of the condition, an unshared one exactly one of them.
    EXPECT_TRUE(a == koltar::testing::Zl(1000) || b == koltar::testing::Zl(2000));
    // The tax box follows part B. With BothProgression both annexes leave it empty although each
    // item was given a tax of 30. With one shared annex it holds 30, not 60, since the progression
    // item adds nothing.
    EXPECT_EQ(Amount(zwk::Pole(f, "PIT36.StosunekPracy.PITZG_PodatekSP")),
              b ? KwotaPola(koltar::testing::Zl(30)) : KwotaPola());
  }
}

// Expected counts: progression twice gives 2 annexes, one of each method gives 1, proportion twice
// gives 2.
INSTANTIATE_TEST_SUITE_P(Methods, ForeignTest,
                         ::testing::Values(ForeignCase{"BothProgression", true, true, 2},
                                           ForeignCase{"ProgressionAndProportion", true, false, 1},
                                           ForeignCase{"BothProportion", false, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootTest, InJointFilingAForeignItemOfTheSpouseMakesTheJointReturnAPIT36) {
  Attach(rrMalzonkowRazem);
  // The joint return starts as a PIT-37 from the taxpayer's domestic work, so the later PIT-36 can
  // be traced to the spouse's foreign item.
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(10));
  EXPECT_TRUE(PIT(kogo_podatnika)->JestPIT37());
  TIntf<IStosunekPracyZagranica> z = rootIntf->GetStosunekPracy()->AddZagranica(kdMal);
  z->GetKraj()->SetAsVariant(QStringLiteral("Czechy"));
  z->GetProgresja()->SetAsVariant(QVariant(true));
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  EXPECT_EQ(PIT(kogo_malzonka), nullptr);
  // The annex hangs on the taxpayer's return but is listed under kdMal. Looking for a return of
  // her own would find none.
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdMal);
  ASSERT_EQ(zg.size(), 1u);
  EXPECT_EQ(Panstwo(zg[0]), QStringLiteral("Czechy"));
}

struct CountryCase {
  // Given as UTF-8 bytes and converted before it is set on the item.
  const char* kraj;
  bool message;
};

class CountryTest : public RootTest, public ::testing::WithParamInterface<CountryCase> {};

// The item has a method chosen first, so that the country is the one thing left to complain about.
TEST_P(CountryTest, PolandAsTheWholeTrimmedTextInAnyCaseIsReportedOnAForeignItem) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracyZagranica> z = rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
  z->GetProgresja()->SetAsVariant(QVariant(true));
  z->GetKraj()->SetAsVariant(QString::fromUtf8(GetParam().kraj));
  auto* kraj = dynamic_cast<TZezText*>(z->GetKraj().get());
  EXPECT_EQ(kraj->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()), GetParam().message);
}

// The padded and mixed-case spellings match after trimming and ignoring case. "Polska Wschodnia"
// begins with the word but is not equal to it, so a search for a part of the text would be wrong.
// No name function is given, so these cases are numbered.
INSTANTIATE_TEST_SUITE_P(Texts, CountryTest,
                         ::testing::Values(CountryCase{"Polska", true}, CountryCase{"  POLSKA ", true},
                                           CountryCase{"pOlSkA", true}, CountryCase{"Polska Wschodnia", false},
                                           CountryCase{"Niemcy", false}));

TEST_F(RootTest, AMissingMethodIsReportedOnlyWhileEveryErrorIsCheckedAndTheCountryIsStillWritten) {
  // Each pass attaches anew, with checking of every error off and then on. The message must appear
  // in the second pass alone, while the annex with its country is written in both.
  for (bool all : {false, true}) {
    Attach(rrPodatnika, all);
    TIntf<IStosunekPracyZagranica> z = rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
    z->GetKraj()->SetAsVariant(QStringLiteral("Austria"));
    auto* proporcja = dynamic_cast<TZezBoolean*>(z->GetProporcja().get());
    EXPECT_EQ(proporcja->UserMessageCls()->HasText(
                  QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")),
              all);
    const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
    // One annex in the second pass also shows that nothing of the first pass is carried over.
    ASSERT_EQ(zg.size(), 1u);
    EXPECT_EQ(Panstwo(zg[0]), QStringLiteral("Austria"));
  }
}

// --- reading the forms ---------------------------------------------------------------------------------

TEST_F(RootTest, AttachingRebuildsDomesticAndForeignItemsFromTheBoxes) {
  // The forms are filled before they are attached, so the items counted later can come only from
  // reading the boxes.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  // A PIT-36 is requested because the PIT/ZG annex added below is part of this scenario.
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  dynamic_cast<TPFKwotowe*>(Box(pit, "DochodyStosunekPracy", kdPod, kPrzychod))->SetValue(koltar::testing::Zl(5000));
  dynamic_cast<TPFKwotowe*>(Box(pit, "DochodyStosunekPracy", kdPod, "PIT36PIT37_ZalSP"))
      ->SetValue(koltar::testing::Zl(400));
  // The spouse's block holds only a choice: no item for it.
  Box(pit, "DochodyStosunekPracy", kdMal,
      "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZWieluSP")
      ->SetAsVariant(QVariant(true));
  // One annex with both parts: two foreign items.
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Francja"));
  // Part A gets a revenue of 700, while part B is represented by the tax of 20 alone. The tax is
  // enough for a second foreign item even though the revenue box of part B stays empty.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kSekcjaA + "PrzychSP"))->SetValue(koltar::testing::Zl(700));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, "PIT36.StosunekPracy.PITZG_PodatekSP"))->SetValue(koltar::testing::Zl(20));
  Attach(set);
  // One domestic item and two foreign ones. The spouse's lone tick would make it 4 if choices
  // counted as content.
  ASSERT_EQ(Praca()->ItemCount(), 3);
  // The order is fixed too: the domestic item first, then part A, then part B of the annex. The
  // lookups by position below depend on it.
  TStosunekPracy* d = Praca()->Item(0);
  EXPECT_TRUE(d->Polska());
  EXPECT_EQ(d->Kogo(), kdPod);
  EXPECT_EQ(Kw(d->Przychod->AsVariant()), Kw(5000));
  EXPECT_EQ(Kw(d->Zaliczka->AsVariant()), Kw(400));
  auto* a = dynamic_cast<TStosunekPracyZagranica*>(Praca()->Item(1));
  auto* b = dynamic_cast<TStosunekPracyZagranica*>(Praca()->Item(2));
  ASSERT_TRUE(a && b);
  // The method is not stored as such on the annex. It follows from the part: A gives progression,
  // B gives proportion, and both items take the same country from the shared box.
  EXPECT_TRUE(a->Progresja->Value());
  EXPECT_EQ(Kw(a->Przychod->AsVariant()), Kw(700));
  EXPECT_TRUE(b->Proporcja->Value());
  EXPECT_EQ(Kw(b->Podatek->AsVariant()), Kw(20));
  EXPECT_EQ(b->Kraj->AsVariant().toString(), QStringLiteral("Francja"));
  // The cycle after the rebuild wrote them back unchanged.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), "DochodyStosunekPracy", kdPod, kPrzychod)), koltar::testing::Zl(5000));
}

// --- the member paths ----------------------------------------------------------------------------------

TEST_F(RootTest, EveryMemberPathOfTheTopicsNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  // The paths are plain strings that the compiler cannot check. A misspelt one would show up as a
  // missing box, so they are resolved against real forms for both persons.
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const QString& p : TStosunekPracyCol::SciezkiPITSkala()) {
      EXPECT_NE(Box(pit, "DochodyStosunekPracy", k, p), nullptr) << p.toStdString();
    }
    for (const QString& p : TZaliczkiSkalaCol::Sciezki()) {
      // A path has one of three shapes. Without a bar it is a box of the whole form. With nothing
      // after the bar it names a person's row. With text after the bar it is a box inside that
      // person's block. The split keeps the empty second part, so the row shape still yields two
      // parts.
      const QStringList parts = p.split(u'|');
      if (parts.size() == 1) {
        EXPECT_NE(zwk::Pole(pit, p), nullptr) << p.toStdString();
      } else if (parts[1].isEmpty()) {
        EXPECT_NE(zwk::Wiersz(pit, parts[0], k), nullptr) << p.toStdString();
      } else {
        EXPECT_NE(Box(pit, parts[0], k, parts[1]), nullptr) << p.toStdString();
      }
    }
  }
  // The annex paths are outside the loop over persons because they are resolved from the root of
  // the annex, with no person given.
  for (const QString& p : TStosunekPracyCol::SciezkiPITZG()) {
    EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
  }
}

// --- deletion ------------------------------------------------------------------------------------------

TEST_F(RootTest, DeletingAnEmploymentItemClearsTheEmploymentAdvanceOfThatPerson) {
  Attach(rrMalzonkowRazem);
  TIntf<IStosunekPracy> pod = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  pod->GetPrzychod()->SetAsVariant(Zl(100));
  // Added between the two domestic items so that it sits at position 1, with the taxpayer's
  // domestic item at 0 and the spouse's at 2. The deletion below relies on this order.
  rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
  rootIntf->GetStosunekPracy()->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(100));
  TIntf<IZaliczkiSkala> zp = Zaliczki()->Add(kdPod);
  TIntf<IZaliczkiSkala> zm = Zaliczki()->Add(kdMal);
  zp->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(15));
  zm->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(25));
  // The advance typed in the advances item is the employment item's too.
  EXPECT_EQ(Kw(pod->GetZaliczka()->GetAsVariant()), Kw(15));
  // The taxpayer's foreign item goes: his advance goes, the spouse's stays.
  Praca()->DeleteAt(1);
  // The advance is cleared even though the taxpayer's domestic item is still there. An invalid
  // variant means empty, not zero. The spouse's 25 shows that the clearing stops at the person
  // whose item was deleted.
  EXPECT_FALSE(zp->GetStosunekPracy()->GetZaliczka()->GetAsVariant().isValid());
  EXPECT_EQ(Kw(zm->GetStosunekPracy()->GetZaliczka()->GetAsVariant()), Kw(25));
}

}  // namespace

}  // namespace uZwkStosunekPracy_test
