/*
 * Checks how health premiums reported on PIT-11 are divided between the tax-scale return, PIT-28
 * and PIT-36L. The helpers add forms whose premium, tax or lump sum is set directly; after Drain
 * the calculated parts are read from the person's division node as a Czesci and compared in one
 * go. The table covers one person with different sets of returns. The separate tests cover a
 * removed return, a part typed by hand with its messages, and a joint settlement in which the two
 * persons share one tax.
 */
#include "taxyear/Tq2017_CalcPodatnik.h"

#include "engine/TSumator.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_PodzialSkladekZdrowotnych_test {

namespace {

using namespace taxyear_test::osoby;
using koltar::testing::CheckedSet;
using koltar::testing::Drain;
using koltar::testing::MessagesOf;
using koltar::testing::Zl;
using koltar::testing::Wartosc;

// K(0) is a field that holds zero, while an empty KwotaPola {} is a field without a value. The
// expected results depend on this difference: a return that exists but gets nothing shows zero, a
// missing return shows empty.
KwotaPola K(std::int64_t zl) { return KwotaPola(Zl(zl)); }

TCalcPodatnik* Osoba(TZestawFormularzy* s, TKogoDane k) { return s->Podatnicy->GetPodatnik(k); }
TPodzialSkladekZdrowotnychRazemPITWejsc* Podzial(TZestawFormularzy* s, TKogoDane k) {
  return Osoba(s, k)->PodzialSkladekZdrowotnychRazemPITWejsc;
}
// The premium set here is the amount to be divided; several PIT-11 forms can be added for
// different persons.
TPIT11* PIT11(TZestawFormularzy* s, TKogoDane k, Currency pSkladka) {
  auto* f = Dodaj<TPIT11>(s, k);
  f->SkladkaZdrowotna->SetValue(pSkladka);
  return f;
}
// Marking the form as PIT-37 settles which of the two tax-scale returns it is, and the tax is the
// room into which the premium can go.
TPITSkala* PIT37(TZestawFormularzy* s, TKogoDane k, Currency pPodatek) {
  auto* f = Dodaj<TPITSkala>(s, k);
  f->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  f->ObliczeniePodatku->PIT36PIT37_Podatek->SetValue(pPodatek);
  return f;
}
// The lump sum plays the same part for PIT-28 as the tax does for PIT-37: it limits what can be
// deducted there.
TPIT28* PIT28(TZestawFormularzy* s, TKogoDane k, Currency pRyczalt) {
  auto* f = Dodaj<TPIT28>(s, k);
  f->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetValue(pRyczalt);
  return f;
}
TPIT36L* PIT36L(TZestawFormularzy* s, TKogoDane k, Currency pPodatek) {
  auto* f = Dodaj<TPIT36L>(s, k);
  f->PIT36L_Podatek->SetValue(pPodatek);
  return f;
}
// The defaulted comparison covers all three parts and keeps empty apart from zero, so {K(300),
// K(0), {}} differs from {K(300), {}, {}}.
struct Czesci {
  KwotaPola p36, p28, p36l;
  bool operator==(const Czesci&) const = default;
};
// GoogleTest finds this printer through the namespace of Czesci, so the two must stay together.
// Amounts are shown in whole zlotys, a raw value of 7000000 as 700, and an empty part as a dash; a
// fraction would be cut off in the failure text.
void PrintTo(const Czesci& c, std::ostream* os) {
  auto t = [](const KwotaPola& k) { return k ? std::to_string(k->Raw() / 10000) : std::string("-"); };
  *os << "P36 " << t(c.p36) << ", P28 " << t(c.p28) << ", P36L " << t(c.p36l);
}
Czesci CzesciOsoby(TZestawFormularzy* s, TKogoDane k) {
  TPodzialSkladekZdrowotnychRazemPITWejsc* p = Podzial(s, k);
  return {Wartosc(p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37),
          Wartosc(p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28),
          Wartosc(p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L)};
}

// The individual division: the tax-scale return first, then PIT-28, then
// PIT-36L; the excess stays with the tax-scale return.
struct PodzialCase {
  // Used as the suffix of the test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // The premium total placed on the taxpayer's PIT-11.
  std::int64_t t;
  std::int64_t podatek, ryczalt, liniowy;  // -1: no such return
  Czesci oczekiwane;
};
void PrintTo(const PodzialCase& c, std::ostream* os) { *os << c.name; }
class PodzialTable : public ::testing::TestWithParam<PodzialCase> {};

TEST_P(PodzialTable, RoomsFilledInOrder) {
  const PodzialCase& c = GetParam();
  auto set = CheckedSet();
  PIT11(set.get(), kdPod, Zl(c.t));
  // Only a negative amount leaves the return out. Zero would still add it, as a return with no
  // room.
  TPITSkala* skala = c.podatek >= 0 ? PIT37(set.get(), kdPod, Zl(c.podatek)) : nullptr;
  TPIT28* pit28 = c.ryczalt >= 0 ? PIT28(set.get(), kdPod, Zl(c.ryczalt)) : nullptr;
  if (c.liniowy >= 0) PIT36L(set.get(), kdPod, Zl(c.liniowy));
  Drain(set.get());
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), c.oczekiwane);
  // The parts reach the returns as calculated components.
  if (skala) {
    // Follows the part to its destination, the calculated entry in the first column of the
    // return's deductions, so a correct division that never reaches the form fails too.
    TKwota2* wpis = skala->OdliczeniaOdPodatkuMalzonkow->Kolumna(1)->PIT36PIT37_SkladkaZdrowotna->Wpis;
    EXPECT_EQ(Wartosc(wpis), c.oczekiwane.p36);
    if (c.oczekiwane.p36) {
      EXPECT_EQ(wpis->FirstSumatorItemDescription(), QStringLiteral("Dane z PIT-11 lub/i PIT-40A/11A"));
    }
  }
  // The test for an empty part must come before the dereference. A part of zero is skipped as
  // well, so this comparison covers only amounts that were really passed on.
  if (pit28 && c.oczekiwane.p28 && *c.oczekiwane.p28 > Currency()) {
    EXPECT_EQ(Wartosc(pit28->PIT28_SkladkaZdrowotna->Wpis), c.oczekiwane.p28);
  }
}

// With 1000 to divide and rooms of 500, 200 and 100, the first pass places 800 and the remaining
// 200 goes back to the tax-scale return: 700, 200, 100. With 600 the scale takes 500, PIT-28 the
// last 100 and PIT-36L gets zero. Without a tax-scale return a lone PIT-28 keeps the excess, 300
// against a room of 100.
INSTANTIATE_TEST_SUITE_P(
    Zdrowotne, PodzialTable,
    ::testing::Values(PodzialCase{"pit37_only_whatever_the_tax", 1000, 100, -1, -1, {K(1000), {}, {}}},
                      PodzialCase{"pit37_pit28_room_of_pit28_used", 1000, 600, 300, -1, {K(700), K(300), {}}},
                      PodzialCase{"pit37_pit28_rest_to_pit28", 800, 600, 300, -1, {K(600), K(200), {}}},
                      PodzialCase{"within_the_tax_zero_elsewhere", 500, 600, 300, 400, {K(500), K(0), K(0)}},
                      PodzialCase{"three_returns_excess_to_the_scale", 1000, 500, 200, 100, {K(700), K(200), K(100)}},
                      PodzialCase{"three_returns_linear_zero", 600, 500, 200, 100, {K(500), K(100), K(0)}},
                      PodzialCase{"pit28_only", 300, -1, 100, -1, {{}, K(300), {}}},
                      PodzialCase{"pit28_and_pit36l_without_scale", 300, -1, 100, 1000, {{}, K(100), K(200)}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SkladkiZdrowotne, WithoutTheTaxScaleReturnNothingIsLeftForIt) {
  // The room of a removed PIT-37 is not used again: the person's PIT-28 and
  // PIT-36L are divided as if it had never been there.
  auto set = CheckedSet();
  PIT11(set.get(), kdPod, Zl(300));
  TPITSkala* skala = PIT37(set.get(), kdPod, Zl(1000));
  PIT28(set.get(), kdPod, Zl(100));
  PIT36L(set.get(), kdPod, Zl(1000));
  Drain(set.get());
  // The whole 300 fits into the tax of 1000, so the other two returns hold zero and not an empty
  // field.
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), (Czesci{K(300), K(0), K(0)}));
  EXPECT_EQ(Wartosc(Osoba(set.get(), kdPod)->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc), K(1000));
  // The pointer serves only to find the index; it must not be used once the form has been removed.
  set->RemoveItem(set->ItemIndex(skala));
  Drain(set.get());
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), (Czesci{{}, K(100), K(200)}));
  // The limit has to become empty again, because a leftover 1000 would still draw the premium away
  // from PIT-28 and PIT-36L.
  EXPECT_TRUE(Osoba(set.get(), kdPod)->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc->Empty());
}

TEST(SkladkiZdrowotne, ATypedPartSurvivesWithTheSplitOffAndTheChecksSeeTheParts) {
  auto set = CheckedSet();
  TPIT11* pit11 = PIT11(set.get(), kdPod, Zl(500));
  PIT37(set.get(), kdPod, Zl(1000));
  PIT28(set.get(), kdPod, Zl(1000));
  Drain(set.get());
  TPodzialSkladekZdrowotnychRazemPITWejsc* p = Podzial(set.get(), kdPod);
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), (Czesci{K(500), K(0), {}}));
  // Automatic division is turned off before the part is typed; with it on, the next calculation
  // would set the part itself. The 600 is chosen above the total of 500 to bring up the message
  // about exceeding it.
  p->PodzialKwSkladekZdrowotnychPITWejscObliczAuto->SetValue(false);
  p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28->SetValue(Zl(600));
  // The second drain shows that the typed amount also outlives a further recalculation.
  for (int i = 0; i < 2; ++i) Drain(set.get());
  // The computed part goes, the typed one stays (and is too much).
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), (Czesci{{}, K(600), {}}));
  const QString ponad = QString::fromUtf8(
      "Suma kwot \"z tego\" składek na ubezpieczenie zdrowotne odliczanych od podatku na PIT-36/PIT-37 lub/i od "
      "ryczałtu na PIT-28 lub/i od podatku na PIT-36L przekracza łączną kwotę składek zdrowotnych.");
  EXPECT_THAT(p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, koltar::testing::HasMessageAt(errHigh, ponad));
  // Without the payers' total the typed part is reported.
  pit11->SkladkaZdrowotna->SetEmpty(true);
  // With the PIT-11 amount cleared, the total becomes empty instead of zero, and the message
  // changes from a sum that is too high to a missing total.
  Drain(set.get());
  EXPECT_TRUE(p->RazemKwSkladekZdrowotnychPITWejsc->Empty());
  EXPECT_THAT(p->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28,
              koltar::testing::HasMessageAt(
                  errHigh, QString::fromUtf8("Podano kwotę składek na ubezpieczenie zdrowotne odliczaną od podatku na "
                                             "PIT-36/PIT-37 lub/i od ryczałtu na PIT-28 lub/i od podatku na PIT-36L a "
                                             "nie wykazano kwoty składek na formularzu(-ach) PIT-11 lub/i "
                                             "PIT-40A/11A.")));
}

TEST(SkladkiZdrowotne, AJointSettlementDividesForBothPersonsTaxpayerFirst) {
  auto set = CheckedSet(rroMalzonkowRazem);
  PIT11(set.get(), kdPod, Zl(1000));
  PIT11(set.get(), kdMal, Zl(500));
  PIT37(set.get(), kdPod, Zl(1200));
  PIT28(set.get(), kdPod, Zl(1000));
  Drain(set.get());
  // Together the premiums are 1500 against a shared tax of 1200, so 300 must go elsewhere. The
  // taxpayer's PIT-28 takes it, which leaves 700 of the taxpayer's 1000 on the joint return beside
  // the spouse's 500: 700 + 500 = 1200.
  EXPECT_EQ(CzesciOsoby(set.get(), kdPod), (Czesci{K(700), K(300), {}}));
  EXPECT_EQ(CzesciOsoby(set.get(), kdMal), (Czesci{K(500), {}, {}}));
  TCalcPodatnik* pod = Osoba(set.get(), kdPod);
  EXPECT_EQ(Wartosc(pod->WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc), K(1200));
  EXPECT_EQ(Wartosc(pod->RoznicaMaxKwPozostalaDoOdliczeniaSkala), K(300));
  EXPECT_EQ(Wartosc(pod->WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik), K(300));
}

}  // namespace

}  // namespace Tq2017_PodzialSkladekZdrowotnych_test
