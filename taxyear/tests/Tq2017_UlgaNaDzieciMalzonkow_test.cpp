/*
 * Checks how the child relief is divided between spouses, from the maxima typed for each child to
 * each person's part, the person's total in the annex and the joint amount kept by the set. With
 * joint filing one annex holds a column for each spouse. With separate returns each spouse has an
 * annex, and the two are paired by the child's data. The helpers build and read these annexes, two
 * tables cover the amounts, and the last tests cover the pairing of names and the settings the two
 * returns keep in step.
 */
#include "taxyear/Tq2017_UlgaNaDzieciMalzonkow.h"

#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_UlgaNaDzieciMalzonkow_test {

namespace {

using namespace taxyear_test::osoby;
using koltar::testing::CheckedSet;
using koltar::testing::Drain;
using koltar::testing::MessagesOf;
using koltar::testing::Zl;

// An annex computed by the program with (not one) child.
TPITO* Aneks(TPITSkala* pZeznanie, int pLiczbaDzieci = 2) {
  TPITO* p = pZeznanie->PITyO->Add();
  p->PITO_UlgaNaDzieciObliczanaAutomatycznie->SetValue(true);
  // The count is typed apart from the child blocks, so the default of 2 keeps a test off the
  // one-child income test even though it fills only one block.
  p->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci->SetValue(pLiczbaDzieci);
  return p;
}
// One person's column within a single child's block. Kolumna below gives the same person's column
// for the deductions of the whole annex.
TPITO_OdliczeniePITOsoby* Czesc(TPITO* p, TKogoDane k, int pBlok = 0) {
  return p->Dziecko[pBlok]->PITO_OdliczeniePITMalzonkow->KolumnaOsoby(k);
}
// The identifier is the same in every call, so whether two annexes describe the same child depends
// on the names passed in. pWspolna is the joint maximum for that child.
void Dziecko(TPITO* p, const char* pImie, const char* pNazwisko, Currency pWspolna, int pBlok = 0) {
  TPITO_DaneIdentyfikacyjneDziecka* b = p->Dziecko[pBlok];
  b->PITO_ImieDziecka->SetValue(QString::fromUtf8(pImie));
  b->PITO_NazwiskoDziecka->SetValue(QString::fromUtf8(pNazwisko));
  b->PITO_PESELDziecka->SetValue(QStringLiteral("15250112345"));
  b->PITO_WymaganeDaneDziecka->SetValue(true);
  b->PITO_MaxKwUlgiNaDzieckoWspolna->SetValue(pWspolna);
}
KwotaPola Nalezne(TPITO* p, TKogoDane k, int pBlok = 0) {
  return koltar::testing::Wartosc(Czesc(p, k, pBlok)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci);
}
TOdliczeniaOdPodatku* Kolumna(TPITO* p, TKogoDane k) { return p->PITO_OdliczeniaOdPodatkuMalzonkow->KolumnaOsoby(k); }
KwotaPola Razem(TPITO* p, TKogoDane k) {
  return koltar::testing::Wartosc(Kolumna(p, k)->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci);
}
// KwotaPola may hold no amount at all: K(0) expects a field with zero written in it, KwotaPola()
// an empty field. Tables below use both on purpose.
KwotaPola K(std::int64_t zl, std::int64_t gr = 0) { return KwotaPola(Zl(zl, gr)); }

// The placeholder takes the number of the halving field. The text is matched whole, double space
// included.
const QString kNiezgodnePolowy = QString::fromUtf8(
    "Aby program mógł poprawnie obliczyć kwotę przysługującej ulgi na dzieci w sekcji(-ach), dla której(-ych) dane "
    "dziecka na PIT/O podatnika i małżonka są takie same dane w poz. %1  na PIT/O nr 1 podatnika i małżonka muszą być "
    "zgodne. Popraw wprowadzone dane.");

// The annex is filled in as for a couple, with a joint maximum and the program computing, but a
// set for one person has nobody to share with. The expected fields are empty, not zero.
TEST(UlgaNaDzieciMalzonkow, OnePersonSettlementLeavesTheJointAmountEmptyAndWritesNothing) {
  auto set = CheckedSet(rroPodatnika);
  TPITO* p = Aneks(Dodaj<TPITSkala>(set.get(), kdPod));
  Dziecko(p, "Ala", "Nowak", Zl(100));
  Czesc(p, kdPod)->PITO_MaxKwUlgiNaDzieckoZSekcji->SetValue(Zl(100));
  Drain(set.get());
  EXPECT_TRUE(set->PITO_KwWspolnaUlgaNaDzieci->Empty());
  EXPECT_EQ(Nalezne(p, kdPod), KwotaPola());
  EXPECT_EQ(Razem(p, kdPod), KwotaPola());
  EXPECT_TRUE(set->IndywidualnaKwUlgiNaDzieci->GetIndywidualnaKwUlgiNaDzieci(kdPod)->IndywidualnaKwUlgiNaDzieci->Empty());
}

// Joint filing: each child's joint maximum by halves, the spouse absorbing
// the rounding of the half.
struct RazemCase {
  const char* name;
  // Joint maximum for the child. The set is expected to show it even when it is zero, as a written
  // 0.
  Currency w;
  KwotaPola maxPod, maxMal;
  KwotaPola pod, mal;
};
// Without this, googletest would print a failing parameter as raw bytes.
void PrintTo(const RazemCase& c, std::ostream* os) { *os << c.name; }
class RazemTable : public ::testing::TestWithParam<RazemCase> {};

TEST_P(RazemTable, JointPartsByHalves) {
  const RazemCase& c = GetParam();
  auto set = CheckedSet(rroMalzonkowRazem);
  TPITO* p = Aneks(Dodaj<TPITSkala>(set.get(), kdPod));
  Dziecko(p, "Ala", "Nowak", c.w);
  // A missing maximum leaves the field untouched, which is a different input from a typed zero.
  if (c.maxPod) Czesc(p, kdPod)->PITO_MaxKwUlgiNaDzieckoZSekcji->SetValue(*c.maxPod);
  if (c.maxMal) Czesc(p, kdMal)->PITO_MaxKwUlgiNaDzieckoZSekcji->SetValue(*c.maxMal);
  Drain(set.get());
  EXPECT_EQ(koltar::testing::Wartosc(set->PITO_KwWspolnaUlgaNaDzieci), KwotaPola(c.w));
  EXPECT_EQ(Nalezne(p, kdPod), c.pod);
  EXPECT_EQ(Nalezne(p, kdMal), c.mal);
  EXPECT_EQ(Razem(p, kdPod), c.pod);
  EXPECT_EQ(Razem(p, kdMal), c.mal);
}

// A person's part is their own maximum less the joint one, plus their half of the joint one. Half
// of 100.05 is 50.025, so the taxpayer gets 50.03 and the spouse the remaining 50.02. With a
// maximum of 200 the taxpayer gets 99.95 + 50.03 = 149.98. With nothing joint the spouse keeps the
// whole 80, and when neither has a maximum above zero both parts stay empty despite the joint 50.
INSTANTIATE_TEST_SUITE_P(
    Ulga, RazemTable,
    ::testing::Values(RazemCase{"maxima_equal_joint", Zl(100, 5), K(100, 5), K(100, 5), K(50, 3), K(50, 2)},
                      RazemCase{"taxpayer_above_joint", Zl(100, 5), K(200), K(100, 5), K(149, 98), K(50, 2)},
                      RazemCase{"only_spouse_claims", Zl(0), KwotaPola(), K(80), KwotaPola(), K(80)},
                      RazemCase{"nobody_claims", Zl(50), K(0), KwotaPola(), KwotaPola(), KwotaPola()}),
    [](const auto& i) { return std::string(i.param.name); });

// Separate returns: who computes, the split of the joint part and the
// one-child income test on both spouses' data.
struct OsobnoCase {
  const char* name;
  // True when the program computes that spouse's relief, false when the spouse enters it by hand.
  bool autoPod, autoMal;
  Currency w;
  Currency maxPod, maxMal;
  // The halving switch on each return. Different settings block the split when both returns are
  // computed by the program.
  bool polowaPod, polowaMal;
  Currency limitPod, limitMal;  // maxima of the deductions from tax
  bool jednoDziecko;            // one child, the income test of a single person
  bool ponadPod, ponadMal;      // income above its limit
  KwotaPola pod, mal, razemPod, razemMal;
  bool niezgodne;
};
void PrintTo(const OsobnoCase& c, std::ostream* os) { *os << c.name; }
class OsobnoTable : public ::testing::TestWithParam<OsobnoCase> {};

TEST_P(OsobnoTable, WhoComputesAndTheSplit) {
  const OsobnoCase& c = GetParam();
  auto set = CheckedSet(rroMalzonkowOsobno);
  // Indexed directly by the person constant, so the array must stay large enough for both kdPod
  // and kdMal.
  TPITO* p[3] = {};
  for (TKogoDane k : {kdPod, kdMal}) {
    p[k] = Aneks(Dodaj<TPITSkala>(set.get(), k), c.jednoDziecko ? 1 : 2);
    // The halving switch first: the one the user changed last would reach
    // the other return.
    Kolumna(p[k], k)->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci->SetValue(k == kdPod ? c.polowaPod : c.polowaMal);
    const bool automatycznie = k == kdPod ? c.autoPod : c.autoMal;
    p[k]->PITO_UlgaNaDzieciObliczanaAutomatycznie->SetValue(automatycznie);
    if (!automatycznie) p[k]->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->Opcja(1)->Check();
    // The first names differ in letter case on purpose: the two annexes must still be taken as
    // describing one child.
    Dziecko(p[k], k == kdPod ? "ALA" : "ala", "Nowak", c.w);
    Czesc(p[k], k)->PITO_MaxKwUlgiNaDzieckoZSekcji->SetValue(k == kdPod ? c.maxPod : c.maxMal);
    p[k]->PITO_OdliczeniaOdPodatku->PITO_MaxKwOdliczeniaOdPodatku->SetValue(k == kdPod ? c.limitPod : c.limitMal);
    if (c.jednoDziecko) {
      p[k]->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci->Opcja(3)->Check();
      // The limit itself still passes: 56000.00 is within it and 56000.01 is the smallest amount
      // above it.
      Kolumna(p[k], k)->PITO_UlgaNaDzieci->PITO_DochodWarunkujacyOdliczUlgiNaDzieci->SetValue(
          (k == kdPod ? c.ponadPod : c.ponadMal) ? Zl(56000, 1) : Zl(56000));
    }
  }
  // Typed by the spouse who computes by hand.
  if (!c.autoMal) Czesc(p[kdMal], kdMal)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->SetValue(Zl(40));
  Drain(set.get());
  EXPECT_EQ(koltar::testing::Wartosc(set->PITO_KwWspolnaUlgaNaDzieci), KwotaPola(c.w));
  EXPECT_EQ(Nalezne(p[kdPod], kdPod), c.pod);
  EXPECT_EQ(Nalezne(p[kdMal], kdMal), c.mal);
  EXPECT_EQ(Razem(p[kdPod], kdPod), c.razemPod);
  EXPECT_EQ(Razem(p[kdMal], kdMal), c.razemMal);
  const QString m5 = kNiezgodnePolowy.arg(Kolumna(p[kdPod], kdPod)->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci->NumerPola());
  // The mismatch concerns both returns but must be reported once in the whole set, with the field
  // number taken from the taxpayer's column.
  EXPECT_EQ(MessagesOf(set.get()).count(m5), c.niezgodne ? 1 : 0);
  if (c.jednoDziecko && c.ponadPod) {
    EXPECT_THAT(Kolumna(p[kdPod], kdPod)->PITO_UlgaNaDzieci,
                koltar::testing::HasMessageAt(errInfo, QString::fromUtf8("Ponieważ kwota dochodów wykazana na PIT i "
                                                                         "pomniejszona o składki ZUS przekracza limit "
                                                                         "56000,00 zł odliczenie ulgi na dziecko nie "
                                                                         "przysługuje.")));
  }
}

// A zero limit. When both spouses have it there is no proportion to split by, and the joint part
// goes by halves.
const Currency kBrak = Currency();
// With maxima of 300 and 100 and a joint 100, the parts outside the joint one are 200 and 0.
// Halves give 200 + 50 = 250 and 50. Limits of 1200 and 3000 leave 1000 and 3000 after those
// parts, a ratio of one to three, so the joint 100 splits into 25 and 75, giving 225 and 75. A
// spouse who fails the income test gets a written 0 and the other takes the whole joint part: 0
// and 100, or 300 and 0. Differing switches leave the fields empty instead.
INSTANTIATE_TEST_SUITE_P(
    Ulga, OsobnoTable,
    ::testing::Values(
        // Both by program without a joint amount: each by halves of nothing.
        OsobnoCase{"both_auto_no_joint_amount", true, true, Zl(0), Zl(300), Zl(200), false, false, kBrak, kBrak, false,
                   false, false, K(300), K(200), K(300), K(200), false},
        OsobnoCase{"halving_switch_on_both", true, true, Zl(100), Zl(300), Zl(100), true, true, kBrak, kBrak, false,
                   false, false, K(250), K(50), K(250), K(50), false},
        OsobnoCase{"both_capacities_zero_by_halves", true, true, Zl(100), Zl(300), Zl(100), false, false, kBrak, kBrak,
                   false, false, false, K(250), K(50), K(250), K(50), false},
        OsobnoCase{"capacities_one_to_three", true, true, Zl(100), Zl(300), Zl(100), false, false, Zl(1200), Zl(3000),
                   false, false, false, K(225), K(75), K(225), K(75), false},
        OsobnoCase{"halving_switches_differ", true, true, Zl(100), Zl(300), Zl(100), true, false, kBrak, kBrak, false,
                   false, false, KwotaPola(), KwotaPola(), KwotaPola(), KwotaPola(), true},
        OsobnoCase{"spouse_by_hand", true, false, Zl(100), Zl(300), Zl(100), false, false, kBrak, kBrak, false, false,
                   false, K(250), K(40), K(250), K(40), false},
        OsobnoCase{"one_child_both_pass", true, true, Zl(100), Zl(300), Zl(100), true, true, kBrak, kBrak, true, false,
                   false, K(250), K(50), K(250), K(50), false},
        OsobnoCase{"one_child_taxpayer_fails", true, true, Zl(100), Zl(300), Zl(100), true, true, kBrak, kBrak, true,
                   true, false, K(0), K(100), K(0), K(100), false},
        OsobnoCase{"one_child_spouse_fails", true, true, Zl(100), Zl(300), Zl(100), true, true, kBrak, kBrak, true,
                   false, true, K(300), K(0), K(300), K(0), false},
        OsobnoCase{"one_child_both_fail", true, true, Zl(100), Zl(300), Zl(100), true, true, kBrak, kBrak, true, true,
                   true, K(0), K(0), K(0), K(0), false}),
    [](const auto& i) { return std::string(i.param.name); });

// The first names differ only in A to Z letters in both rounds, so the surname decides. NOWAK and
// nowak are one child and each spouse gets half of 100. Łoś and łoś differ in a letter outside
// that range, so they are not paired.
TEST(UlgaNaDzieciMalzonkow, TheSameChildIsMatchedWithOnlyLettersAToZFolded) {
  for (const bool polski : {false, true}) {
    auto set = CheckedSet(rroMalzonkowOsobno);
    TPITO* pod = Aneks(Dodaj<TPITSkala>(set.get(), kdPod));
    TPITO* mal = Aneks(Dodaj<TPITSkala>(set.get(), kdMal));
    Dziecko(pod, "Ala", polski ? "Łoś" : "NOWAK", Zl(100));
    Dziecko(mal, "ALA", polski ? "łoś" : "nowak", Zl(100));
    for (TPITO* p : {pod, mal}) {
      Kolumna(p, p->KogoDane())->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci->SetValue(true);
      Czesc(p, p->KogoDane())->PITO_MaxKwUlgiNaDzieckoZSekcji->SetValue(Zl(100));
    }
    Drain(set.get());
    EXPECT_EQ(Nalezne(pod, kdPod), K(50)) << polski;
    EXPECT_EQ(Nalezne(mal, kdMal), polski ? KwotaPola() : K(50)) << polski;
    // In the unpaired round the spouse's field in the annex is empty, yet the individual amount
    // kept by the set is a written 0.
    EXPECT_EQ(koltar::testing::Wartosc(
                  set->IndywidualnaKwUlgiNaDzieci->GetIndywidualnaKwUlgiNaDzieci(kdMal)->IndywidualnaKwUlgiNaDzieci),
              polski ? K(0) : K(50));
  }
}

TEST(UlgaNaDzieciMalzonkow, SeparateReturnsKeepTheMethodAndTheHalvingSwitchInStep) {
  auto set = CheckedSet(rroMalzonkowOsobno);
  TPITO* pod = Aneks(Dodaj<TPITSkala>(set.get(), kdPod));
  TPITO* mal = Aneks(Dodaj<TPITSkala>(set.get(), kdMal));
  auto sposob = [](TPITO* p) { return p->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->PITO_pp1UlgaNaDzieci_pod; };
  // Gives the zero-based index of the chosen option, so option 3 reads as 2; -1 stands for no
  // choice and cannot be confused with the first option.
  auto wybor = [&](TPITO* p) { return sposob(p)->Empty() ? -1 : int(sposob(p)->GetValue()); };
  Drain(set.get());
  // Option 3 on the taxpayer's return reaches the spouse's; leaving it on
  // one return leaves it on the other (option 2).
  sposob(pod)->GetItems(2)->Check();
  Drain(set.get());
  EXPECT_EQ(wybor(mal), 2);
  sposob(pod)->GetItems(1)->Check();
  Drain(set.get());
  EXPECT_EQ(wybor(mal), 1);
  // The spouse's own option 3 wins the same way.
  sposob(mal)->GetItems(2)->Check();
  Drain(set.get());
  EXPECT_EQ(wybor(pod), 2);

  TPFLogiczne* polowaPod = Kolumna(pod, kdPod)->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci;
  TPFLogiczne* polowaMal = Kolumna(mal, kdMal)->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci;
  polowaPod->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(polowaMal->GetValue());
  // The copied switch must remain an input and not become a computed field, because the spouse
  // changes it in the next step and that change has to travel back.
  EXPECT_FALSE(polowaMal->IsResultField());
  polowaMal->SetValue(false);
  Drain(set.get());
  EXPECT_FALSE(polowaPod->GetValue());
}

}  // namespace

}  // namespace Tq2017_UlgaNaDzieciMalzonkow_test
