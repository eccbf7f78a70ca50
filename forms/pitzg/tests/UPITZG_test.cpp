// PIT/ZG: the form and the member paths its owners read, the country check,
// the owner rule of the parts, parts C.3 and C.4 and part C.1 for PIT-36.

#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pit38/RejestracjaPIT38.h"
#include "forms/pit38/UPIT38.h"
#include "forms/pit39/RejestracjaPIT39.h"
#include "forms/pit39/UPIT39.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_Limity.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace UPITZG_test {

using koltar::testing::MessagesOf;
using koltar::testing::Wartosc;
using koltar::testing::Zl;
using namespace pitzg;

namespace {

// Expected texts hold Polish letters as UTF-8 bytes, so each literal is decoded explicitly before
// it is compared with a message.
QString U(const char* s) { return QString::fromUtf8(s); }
// Builds an expected message with TError's own formatter, so an amount passed for %m is written
// the way TError writes it. A literal percent sign in a template has to be doubled, as in the 50%%
// texts of the limit tests.
QString F(const char* fmt, std::initializer_list<TFormatArg> args) {
  return TError::FormatDefensively(QString::fromUtf8(fmt), args);
}

// PIT36 and PIT37 are two kinds of the one scale return that the base fixture already holds. The
// other three stand for separate forms, which the Fixture constructor adds to the same set.
enum class Owner { PIT36, PIT37, PIT36L, PIT38, PIT39 };

// A set with one return of the kind and its PIT/ZG list of the taxpayer.
struct Fixture {
  // Whatever the owner, the set starts from the PIT-36 fixture and so always holds a scale return.
  // The owner decides only which form's annex list ends up in lista. pCheckAll switches the "every
  // check" mode, which decides whether missing data is asked for. Tests pass false to show that a
  // message does not depend on that mode.
  explicit Fixture(Owner pOwner, bool pCheckAll = true) {
    f = std::make_unique<pit36_test::PIT36Fixture>(
        rroPodatnika, kdPod,
        std::initializer_list<TFormularzClass>{ZalacznikClass<TPITZG>(), ZalacznikClass<TPITB>(), FormularzClass<TPIT38>(),
                                               FormularzClass<TPIT39>()});
    // PIT36L is registered by its own function and not through the class list above. It has to
    // happen before the switch, whose PIT36L branch adds a form of that class.
    RejestrujPIT36L(f->set.get());
    f->set->SetCheckAllErrors(pCheckAll);
    switch (pOwner) {
      case Owner::PIT36:
      case Owner::PIT37:
        // The flag picks the kind of the scale return: true makes it a PIT-37, false a PIT-36.
        f->UstawRodzaj(pOwner == Owner::PIT37);
        lista = f->skala->PITyZG->PITyZGOsoby(kdPod);
        // With this owner lista ends up null, so Dodaj, which calls through lista, must not be
        // used with it.
        if (pOwner == Owner::PIT37) lista = nullptr;  // a PIT-37 takes no PIT/ZG: the tests use the list's base
        break;
      case Owner::PIT36L:
        lista = dynamic_cast<TPIT36L*>(f->set->AddForm(FormularzClass<TPIT36L>(), kdPod))->PIT36L_PITyZG;
        break;
      case Owner::PIT38:
        lista = static_cast<TPIT38*>(f->set->AddForm(FormularzClass<TPIT38>(), kdPod))->InnePrzychody->PITyZG;
        break;
      case Owner::PIT39:
        lista = static_cast<TPIT39*>(f->set->AddForm(FormularzClass<TPIT39>(), kdPod))->PIT39_PITyZG;
        break;
    }
  }
  // Adds through the base list type, so the same helper serves the list of each owner, then
  // narrows the result to the annex type. A gtest ASSERT cannot stand here because it returns
  // without a value, so a wrong type is recorded as a failure and the null pointer still goes back
  // to the caller.
  TPITZG* Dodaj() {
    auto* zg = dynamic_cast<TPITZG*>(lista->AddItem());
    EXPECT_NE(zg, nullptr);
    return zg;
  }
  // Runs the calculation of the whole base fixture. Tests type their values first, call this, and
  // only then read computed boxes and messages; after any further change they have to call it
  // again.
  void Przelicz() { f->Przelicz(); }

  std::unique_ptr<pit36_test::PIT36Fixture> f;
  // Points at a list inside a form of the set that f holds, so it must not be used once f is gone.
  TFormulDataList* lista = nullptr;
};

// Picks the employment income node by column: true gives column B, false column A. Tests of both
// columns loop over the flag.
TDochodSP* SP(TPITZG* zg, bool b) {
  return b ? zg->PIT36->StosunekPracy->PITZG_BDochodSP : zg->PIT36->StosunekPracy->PITZG_ADochodSP;
}

}  // namespace

// --- the form -------------------------------------------------------------------------------------

TEST(PITZGForm, CaptionVersionFourPartsAndTheMemberPathsTheReturnsRead) {
  Fixture x(Owner::PIT36);
  TPITZG* zg = x.Dodaj();
  EXPECT_EQ(zg->Caption(), QStringLiteral("PIT/ZG"));
  EXPECT_EQ(zg->GetVersion(), QStringLiteral("5b"));
  EXPECT_EQ(zg->PIT36->ClassName(), QStringLiteral("TDochodyZG_PIT36"));
  EXPECT_NE(zg->PIT36L, nullptr);
  EXPECT_EQ(zg->FindMember(QStringLiteral("PIT36.PITZG_RazemPrzychArt27Ust8")), zg->PIT36->PITZG_RazemPrzychArt27Ust8);
  // The prefix ends with a dot, so the member names below are appended to it directly.
  const QString b = QStringLiteral(
      "PIT36.StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.");
  // Compares node addresses, not values: the path spelled with the long member names must lead to
  // the very node that the short C++ fields BezAutors and DodatkInf reach. The paths checked after
  // it only have to resolve to some node.
  EXPECT_EQ(zg->FindMember(b + QStringLiteral("KosztySPIloscSP.ZWieluSP")), SP(zg, true)->BezAutors->DodatkInf->KosztySPIloscSP->ZWieluSP);
  EXPECT_NE(zg->FindMember(b + QStringLiteral("KosztySPInfoDojazd.ZDojazdem")), nullptr);
  EXPECT_NE(zg->FindMember(b + QStringLiteral("KosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake")), nullptr);
  EXPECT_NE(zg->FindMember(QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBKosztyPapiery")), nullptr);
  EXPECT_NE(zg->FindMember(QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBSumaOdpisowAmort")), nullptr);
  EXPECT_NE(zg->FindMember(QStringLiteral(
                "PIT36.Prawa.PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn."
                "PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek")),
            nullptr);
  // Every part computes whatever the owner: a PIT-36 part under PIT-36 and a C.3 part too.
  zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(10));
  x.Przelicz();
  // Only the revenue of 10 is typed and the costs stay empty, so the income is 10 - 0 = 10 even
  // though the annex hangs under a PIT-36.
  EXPECT_EQ(Wartosc(zg->PIT38->PITZG_DochodPapiery), Zl(10));
}

// --- the country ---------------------------------------------------------------------------------

struct KrajCase {
  // Becomes the suffix of the generated test name, so gtest accepts only letters, digits and
  // underscores here, and it must be unique within the suite.
  const char* name;
  Owner owner;
  const char* pierwszy;
  const char* drugi;
  // Says whether the two countries count as the same. When it is false, osoba and symbol play no
  // part in the expectation.
  bool duplikat;
  // Starts with a blank when it is not empty, because the message template has no space between
  // "PIT/ZG" and the %s that takes this text. Only the PIT-36 case names a person.
  const char* osoba;
  const char* symbol;
};

class PITZGKraj : public ::testing::TestWithParam<KrajCase> {};

TEST_P(PITZGKraj, ADuplicateCountryIsReportedOnBothAnnexes) {
  const KrajCase& p = GetParam();
  // Every check is off, so the duplicate message is shown not to depend on that mode.
  Fixture x(p.owner, false);
  TPITZG* a = x.Dodaj();
  TPITZG* b = x.Dodaj();
  a->Panstwo->SetValue(U(p.pierwszy));
  b->Panstwo->SetValue(U(p.drugi));
  x.Przelicz();
  const QString tekst = F("Istnieje już PIT/ZG%s załączony do %s z taką samą nazwą państwa uzyskania dochodu - kwoty z "
                          "jednego kraju należy podawać łącznie.",
                          {U(p.osoba), U(p.symbol)});
  // The comparison is with the full list of errMid messages, so each annex of a duplicate pair
  // must carry the text exactly once, and a pair of different countries must carry none.
  for (TPITZG* zg : {a, b}) {
    EXPECT_EQ(MessagesOf(zg->Panstwo, errMid), p.duplikat ? QStringList{tekst} : QStringList{});
  }
}

// Together the cases fix how countries are compared. Letters A to Z match in either case ("Niemcy"
// and "NIEMCY"), but "Łotwa" and "łotwa" differ because the case of a Polish letter is not folded,
// and "Niemcy " differs from "Niemcy" because a trailing blank is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Kraje, PITZGKraj,
    ::testing::Values(KrajCase{"AsciiCaseUnderPIT36", Owner::PIT36, "Niemcy", "NIEMCY", true, " podatnika", "PIT-36"},
                      KrajCase{"SameUnderPIT38", Owner::PIT38, "Niemcy", "Niemcy", true, "", "PIT-38"},
                      KrajCase{"SameUnderPIT39", Owner::PIT39, "Czechy", "czechy", true, "", "PIT-39"},
                      KrajCase{"SameUnderPIT36L", Owner::PIT36L, "Czechy", "Czechy", true, "", "PIT-36L"},
                      KrajCase{"TrailingBlank", Owner::PIT36, "Niemcy", "Niemcy ", false, "", ""},
                      KrajCase{"PolishLetterCase", Owner::PIT36, "Łotwa", "łotwa", false, "", ""},
                      KrajCase{"Different", Owner::PIT38, "Niemcy", "Austria", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A lone annex with no country gives one errLow message in the full mode and none otherwise,
// unlike the duplicate message, which shows in either mode.
TEST(PITZGKrajPusty, AnEmptyCountryIsAskedForOnlyWithEveryCheckOn) {
  for (bool checkAll : {false, true}) {
    Fixture x(Owner::PIT38, checkAll);
    TPITZG* zg = x.Dodaj();
    x.Przelicz();
    EXPECT_EQ(MessagesOf(zg->Panstwo, errLow).size(), checkAll ? 1 : 0);
  }
}

TEST(PITZGKrajPusty, TheSpousesAnnexUnderAJointPIT36SaysMalzonka) {
  // Uses the base fixture directly, because Fixture above always builds a return of the taxpayer
  // alone and takes the taxpayer's list.
  pit36_test::PIT36Fixture f(rroMalzonkowRazem, kdPod, {ZalacznikClass<TPITZG>()});
  f.UstawRodzaj(false);
  // The joint method is chosen before the annexes are added to the spouse's list.
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  TPIT36_PITyZG* lista = f.skala->PITyZG->PITyZGOsoby(kdMal);
  auto* a = dynamic_cast<TPITZG*>(lista->AddPITZG());
  auto* b = dynamic_cast<TPITZG*>(lista->AddPITZG());
  ASSERT_TRUE(a && b);
  a->Panstwo->SetValue(QStringLiteral("Francja"));
  b->Panstwo->SetValue(QStringLiteral("Francja"));
  f.Przelicz();
  // value(0) gives an empty string when there is no message, so a missing message fails the
  // comparison instead of reading past the end of the list.
  EXPECT_EQ(MessagesOf(a->Panstwo, errMid).value(0),
            F("Istnieje już PIT/ZG%s załączony do %s z taką samą nazwą państwa uzyskania dochodu - kwoty z jednego "
              "kraju należy podawać łącznie.",
              {U(" małżonka"), QStringLiteral("PIT-36")}));
}

// --- parts C.3 and C.4 -----------------------------------------------------------------------

struct CzescCase {
  // Shared by the C.3 and C.4 suites: a is the revenue, b the costs and c the sum of depreciation,
  // which only the C.4 test reads. An absent input leaves its box untouched, and an absent dochod
  // means the result box must stay empty rather than show zero.
  const char* name;
  std::optional<Currency> a, b, c;
  std::optional<Currency> dochod;
};

class PITZGC3 : public ::testing::TestWithParam<CzescCase> {};
// The income is revenue minus costs, never below zero, and it is empty only when both inputs are
// empty.
TEST_P(PITZGC3, Box31) {
  Fixture x(Owner::PIT38);
  TPITZG* zg = x.Dodaj();
  TPITZG_DochodPapiery* d = zg->PIT38->PITZG_DochodPapiery;
  if (GetParam().a) d->PITZG_ppBPrzychPapiery->SetValue(*GetParam().a);
  if (GetParam().b) d->PITZG_ppBKosztyPapiery->SetValue(*GetParam().b);
  x.Przelicz();
  EXPECT_EQ(Wartosc(d), GetParam().dochod);
}
// 1000 - 400 gives 600, while 1000 - 1200 would be -200 and gives 0. Costs of 500 with no revenue
// also give 0, not an empty box, which sets that case apart from the one with nothing typed.
INSTANTIATE_TEST_SUITE_P(C3, PITZGC3,
                         ::testing::Values(CzescCase{"Nothing", {}, {}, {}, {}},
                                           CzescCase{"CostsAboveRevenue", Zl(1000), Zl(1200), {}, Zl(0)},
                                           CzescCase{"OnlyCosts", {}, Zl(500), {}, Zl(0)},
                                           CzescCase{"Income", Zl(1000), Zl(400), {}, Zl(600)}),
                         [](const auto& info) { return std::string(info.param.name); });

class PITZGC4 : public ::testing::TestWithParam<CzescCase> {};
// The income is revenue minus costs plus the depreciation written off, and the floor at zero is
// applied to the whole sum.
TEST_P(PITZGC4, Box33) {
  Fixture x(Owner::PIT39);
  TPITZG* zg = x.Dodaj();
  TPITZG_DochodNieruchomosci* d = zg->PIT39->PITZG_DochodNieruchomosci;
  if (GetParam().a) d->PITZG_ppBPrzychNieruchomosci->SetValue(*GetParam().a);
  if (GetParam().b) d->PITZG_ppBKosztyNieruchomosci->SetValue(*GetParam().b);
  if (GetParam().c) d->PITZG_ppBSumaOdpisowAmort->SetValue(*GetParam().c);
  x.Przelicz();
  EXPECT_EQ(Wartosc(d), GetParam().dochod);
}
// 1000 - 1500 + 200 is -300 and gives 0. The case 1000 - 1100 + 200 = 100 fixes the order of the
// steps: cutting the difference to zero before adding the depreciation would give 200.
// Depreciation alone, 50, is income in full.
INSTANTIATE_TEST_SUITE_P(C4, PITZGC4,
                         ::testing::Values(CzescCase{"Nothing", {}, {}, {}, {}},
                                           CzescCase{"BelowZero", Zl(1000), Zl(1500), Zl(200), Zl(0)},
                                           CzescCase{"AboveZero", Zl(1000), Zl(1100), Zl(200), Zl(100)},
                                           CzescCase{"OnlyDepreciation", {}, {}, Zl(50), Zl(50)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A C.3 part that sits under the wrong return is reported once for the whole part and not once per
// filled box. The loop shows that this errHigh message does not depend on the mode.
TEST(PITZGOwnerRule, AC3PartUnderPIT39GivesOneMessageOnItsFirstFilledBox) {
  const QString c3 = U("Jeśli wypełniono część C.3 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-38.");
  for (bool checkAll : {true, false}) {
    Fixture x(Owner::PIT39, checkAll);
    TPITZG* zg = x.Dodaj();
    TDochodyZG_PIT38* c = zg->PIT38;
    c->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(100));
    c->PITZG_PodatekPapiery->SetValue(Zl(10));
    x.Przelicz();
    EXPECT_EQ(MessagesOf(c->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery, errHigh), QStringList{c3});
    EXPECT_TRUE(MessagesOf(c->PITZG_PodatekPapiery, errHigh).isEmpty());
    // Emptying the revenue leaves the tax as the only filled box, so after the next calculation
    // the same message must move there.
    c->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetEmpty(true);
    x.Przelicz();
    EXPECT_EQ(MessagesOf(c->PITZG_PodatekPapiery, errHigh), QStringList{c3});
    // Under a foreign owner the part does not ask for its missing boxes: the costs are empty and
    // carry no message, even in the pass with every check on.
    EXPECT_TRUE(MessagesOf(c->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery).isEmpty());
  }
}

TEST(PITZGOwnerRule, UnderItsOwnReturnAPartAsksForEveryBoxWithEveryCheckOn) {
  Fixture x(Owner::PIT38);
  TPITZG* zg = x.Dodaj();
  // Only the tax is typed. Since the owner is the right one, the part asks for the empty revenue
  // and costs instead of naming another return, and the filled tax box stays quiet.
  zg->PIT38->PITZG_PodatekPapiery->SetValue(Zl(10));
  x.Przelicz();
  TPITZG_DochodPapiery* d = zg->PIT38->PITZG_DochodPapiery;
  EXPECT_EQ(MessagesOf(d->PITZG_ppBPrzychPapiery, errLow),
            QStringList{U("Nie podano kwoty przychodu z zagranicy. Jeśli przychodu nie było, wpisz 0,00.")});
  EXPECT_EQ(MessagesOf(d->PITZG_ppBKosztyPapiery, errLow).size(), 1);
  EXPECT_TRUE(MessagesOf(zg->PIT38->PITZG_PodatekPapiery).isEmpty());
  // A C.4 part filled under PIT-38 names its own return, on 33c when 33a and 33b are empty.
  zg->PIT39->PITZG_DochodNieruchomosci->PITZG_ppBSumaOdpisowAmort->SetValue(Zl(5));
  x.Przelicz();
  EXPECT_EQ(MessagesOf(zg->PIT39->PITZG_DochodNieruchomosci->PITZG_ppBSumaOdpisowAmort, errHigh),
            QStringList{U("Jeśli wypełniono część C.4 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-39.")});
}

// Part C.1 places its owner message differently from C.3: on a computed total, not on the box the
// user typed in, and on the last filled total, not the first.
TEST(PITZGOwnerRule, AC1PartUnderPIT38GivesItsMessageOnTheLastFilledTotal) {
  Fixture x(Owner::PIT38);
  TPITZG* zg = x.Dodaj();
  SP(zg, true)->BezAutors->PrzychSP->SetValue(Zl(100));
  x.Przelicz();
  TDochodyZG_PIT36* c = zg->PIT36;
  EXPECT_EQ(Wartosc(SP(zg, true)), Zl(100));
  // The 100 typed in column B flows through the employment income into this total. That makes it
  // the only filled one of the totals checked here, so it carries the message.
  EXPECT_EQ(Wartosc(c->PITZG_RazemPrzychArt27Ust9i9a), Zl(100));
  const QString c1 = U("Jeśli wypełniono część C.1 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-36.");
  EXPECT_EQ(MessagesOf(c->PITZG_RazemPrzychArt27Ust9i9a, errHigh), QStringList{c1});
  EXPECT_TRUE(MessagesOf(c->PITZG_RazemPrzychArt27Ust8, errHigh).isEmpty());
  // A tax of 5 fills the total of tax paid abroad, which comes later in the order, so the message
  // leaves the revenue total and appears there.
  c->StosunekPracy->PITZG_PodatekSP->SetValue(Zl(5));
  x.Przelicz();
  EXPECT_EQ(MessagesOf(c->PITZG_RazemPodatekZaplaconyZaGranica, errHigh), QStringList{c1});
  EXPECT_TRUE(MessagesOf(c->PITZG_RazemPrzychArt27Ust9i9a, errHigh).isEmpty());
}

// Exercises the owner lookup directly. Starting from a box deep inside the annex, it must find the
// PIT-38 that holds the annex; starting from the set itself, which lies above all returns, it must
// answer Brak.
TEST(PITZGOwnerRule, WithoutAnOwnerNoPartChecks) {
  auto set = koltar::testing::CheckedSet();
  // This test does without the PIT-36 fixture, so both kinds of form are registered by hand before
  // the first one is added.
  RejestrujPITZG(set.get());
  RejestrujPIT38(set.get());
  auto* pit = static_cast<TPIT38*>(set->AddForm(FormularzClass<TPIT38>(), kdPod));
  auto* zg = dynamic_cast<TPITZG*>(pit->InnePrzychody->PITyZG->AddPITZG());
  ASSERT_NE(zg, nullptr);
  EXPECT_EQ(WlascicielZalacznika(zg->PIT38->PITZG_PodatekPapiery), Wlasciciel::PIT38);
  EXPECT_EQ(WlascicielZalacznika(set.get()), Wlasciciel::Brak);
}

// --- C.1: employment ------------------------------------------------------------------------------

struct SPCase {
  // One employment scenario, typed identically into both columns: a is the revenue, b the costs
  // and f the commuting tickets. wLimicie is the expected cost after the limit and dochod the
  // expected income; an absent value means an empty box. The last two flags say whether the count
  // and commuting questions are reported as unanswered.
  const char* name;
  std::optional<Currency> a, b, f;
  int ilosc;    // -1 unanswered, 0 one, 1 several
  int dojazd;   // -1 unanswered, 0 without, 1 with
  std::optional<Currency> wLimicie, dochod;
  const char* info;  // the limit text on 8b, "" for none
  bool brakIlosci, brakDojazdu;
};

class PITZGStosunekPracy : public ::testing::TestWithParam<SPCase> {};

TEST_P(PITZGStosunekPracy, CostsWithinTheLimitIncomeAndMessages) {
  const SPCase& p = GetParam();
  Fixture x(Owner::PIT36);
  TPITZG* zg = x.Dodaj();
  // Both columns are filled before the single calculation, so the checks below also show that one
  // column's amounts do not disturb the other's.
  for (bool b : {false, true}) {
    TDochodSP* d = SP(zg, b);
    TSPBezAutors50Proc* s = d->BezAutors;
    if (p.a) s->PrzychSP->SetValue(*p.a);
    if (p.b) s->KosztySPKw->SetValue(*p.b);
    if (p.f) s->KosztySPBilety->SetValue(*p.f);
    // The guard matters: without it the -1 of an unanswered question would wrap to 255 in the cast
    // and be set as an answer.
    if (p.ilosc >= 0) s->DodatkInf->KosztySPIloscSP->SetValue(static_cast<std::uint8_t>(p.ilosc));
    if (p.dojazd >= 0) s->DodatkInf->KosztySPInfoDojazd->SetValue(static_cast<std::uint8_t>(p.dojazd));
    // Commuting brings in the question about the separation allowance, so it is answered too. The
    // separate allowance test below shows that commuting together with a paid allowance is an
    // error.
    if (p.dojazd == 1) s->DodatkInf->KosztySPDodatekZaRozlake->SetValue(0);
  }
  x.Przelicz();
  for (bool b : {false, true}) {
    SCOPED_TRACE(b ? "column B" : "column A");
    TDochodSP* d = SP(zg, b);
    TSPBezAutors50Proc* s = d->BezAutors;
    EXPECT_EQ(Wartosc(s->KosztySPKwPoLimicie), p.wLimicie);
    EXPECT_EQ(Wartosc(d), p.dochod);
    // value(0) turns "no message" into an empty string, so cases with and without a limit text go
    // through the same comparison.
    EXPECT_EQ(MessagesOf(s->KosztySPKw, errInfo).value(0), U(p.info));
    EXPECT_EQ(MessagesOf(s->DodatkInf->KosztySPIloscSP, errMid).size(), p.brakIlosci ? 1 : 0);
    EXPECT_EQ(MessagesOf(s->DodatkInf->KosztySPInfoDojazd, errMid).size(), p.brakDojazdu ? 1 : 0);
    EXPECT_TRUE(s->KosztySPKwPoLimicie->ZmiennaFormularza());
  }
}

// Several employers with commuting cap 3000 at 2502.56, but the tickets of 2600 are higher and are
// deducted instead: 10000 - 2600 = 7400, with no limit text. An unanswered count is treated as one
// employer, so without commuting the cap is 1335 and the income 10000 - 1335 = 8665. Costs of 1000
// lie under the limit and stay whole. Costs with no revenue give income 0. The two questions are
// asked only where there is something typed.
INSTANTIATE_TEST_SUITE_P(
    Limity, PITZGStosunekPracy,
    ::testing::Values(
        SPCase{"SeveralWithCommutingTicketsLarger", Zl(10000), Zl(3000), Zl(2600), 1, 1, Zl(2502, 56), Zl(7400), "",
               false, false},
        SPCase{"WithoutCommutingCountUnanswered", Zl(10000), Zl(3000), {}, -1, 0, Zl(1335), Zl(8665),
               "Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z jednego stosunku pracy "
               "w wysokości 1335 zł.",
               true, false},
        SPCase{"NothingAnswered", Zl(5000), Zl(1000), {}, -1, -1, Zl(1000), Zl(4000), "", true, true},
        SPCase{"RevenueEmptyCostsFilled", {}, Zl(500), {}, 0, 0, Zl(500), Zl(0), "", false, false},
        SPCase{"NothingTyped", {}, {}, {}, -1, -1, {}, {}, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PITZGStosunekPracyRozlaka, CommutingWithASeparationAllowanceIsRefusedWhateverTheChecks) {
  Fixture x(Owner::PIT36, false);
  TPITZG* zg = x.Dodaj();
  TKosztySPBezAutorskDodatkInf* inf = SP(zg, true)->BezAutors->DodatkInf;
  // The answers are given here through the option nodes themselves, while the test above sets the
  // same kind of question by its index.
  inf->KosztySPInfoDojazd->ZDojazdem->SetValue(true);
  inf->KosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->SetValue(true);
  x.Przelicz();
  EXPECT_EQ(MessagesOf(inf->KosztySPInfoDojazd, errHigh).size(), 1);
}

// Each section is filled on one side only: tax without income for employment, income without tax
// for rent. The missing half of each pair is asked for once in the full mode and not at all
// otherwise.
TEST(PITZGStosunekPracyPIT36, TheTaxAndIncomePairsAreAskedForOnlyUnderPIT36WithEveryCheck) {
  for (bool checkAll : {true, false}) {
    Fixture x(Owner::PIT36, checkAll);
    TPITZG* zg = x.Dodaj();
    zg->PIT36->StosunekPracy->PITZG_PodatekSP->SetValue(Zl(10));
    zg->PIT36->Najem->PITZG_BDochodNajem->Przychod->SetValue(Zl(100));
    x.Przelicz();
    EXPECT_EQ(MessagesOf(SP(zg, true)->BezAutors->PrzychSP, errLow).size(), checkAll ? 1 : 0);
    EXPECT_EQ(MessagesOf(zg->PIT36->Najem->PITZG_BPodatekNajem, errLow).size(), checkAll ? 1 : 0);
  }
}

// --- C.1: personal activity ------------------------------------------------------------------------

TEST(PITZGDzialOsob, EachPointIsCappedByItsOwnCount) {
  Fixture x(Owner::PIT36);
  TPITZG* zg = x.Dodaj();
  TDochodDzialOsob* d = zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob;
  d->Przychod->SetValue(Zl(10000));
  // This amount has no count of relations beside it and enters the costs uncapped.
  d->Kwota2i4i6i8->SetValue(Zl(100));
  // Kwoty and Ilosci run in parallel: the count at an index decides the cap of the amount at the
  // same index.
  d->Kwoty[0]->SetValue(Zl(3000));
  d->Ilosci[0]->ZKilkuStosunkowPrawnych->SetValue(true);
  d->Kwoty[1]->SetValue(Zl(3000));  // count unanswered: one relation
  x.Przelicz();
  // The capped sum is 100 + 2002.05 + 1335 = 3437.05: the first 3000 is cut to the limit for
  // several relations, the second to the limit for one. The income is then 10000 - 3437.05 =
  // 6562.95.
  EXPECT_EQ(Wartosc(d->Koszty), Zl(100) + Zl(2002, 5) + Zl(1335));
  EXPECT_EQ(Wartosc(d), Zl(10000) - Zl(100) - Zl(2002, 5) - Zl(1335));
  // The amount in the text is the 3000 that was typed, not the capped one. The limit is read from
  // the 2017 table, whereas the sums above spell the numbers out, so a change of the table has to
  // be followed there by hand.
  EXPECT_EQ(MessagesOf(d->Kwoty[0], errInfo),
            QStringList{F("Kwotę kosztów uzyskania przychodu z kilku stosunków prawnych art. 13 pkt 5 ustawy (tj. kwotę "
                          "%m) ograniczono do przysługującego limitu kosztów w wysokości %s zł.",
                          {Zl(3000), LimitPodatkowyJakoTekst(lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow, 2017)})});
  EXPECT_EQ(MessagesOf(d->Kwoty[1], errInfo),
            QStringList{F("Kwotę kosztów uzyskania przychodu z tytułu jednego stosunku prawnego art. 13 pkt 7 ustawy "
                          "(tj. kwotę %m) ograniczono do przysługującego limitu kosztów w wysokości %s zł.",
                          {Zl(3000), LimitPodatkowyJakoTekst(lpLimitRocznyKUPDzialOsobistaJedenPodmiot, 2017)})});
  EXPECT_TRUE(MessagesOf(d->Ilosci[0], errLow).isEmpty());
  // Only the second point is asked for its count: the first is answered, and the third has no
  // amount that would need one.
  EXPECT_EQ(MessagesOf(d->Ilosci[1], errLow).size(), 1);
  EXPECT_TRUE(MessagesOf(d->Ilosci[2], errLow).isEmpty());
  // Costs above the revenue leave no income.
  d->Przychod->SetValue(Zl(1000));
  x.Przelicz();
  EXPECT_EQ(Wartosc(d), Zl(0));
}

// --- C.1: the 50% limit -------------------------------------------------------------------------

struct Limit50Case {
  // The three amounts go to the first three boxes of Koszty50Proc, in that order. naPolu is the
  // index in that array of the box expected to carry the message, and rodzaj picks which of the
  // three wordings is built.
  const char* name;
  std::optional<Currency> a8i, a9i, a20d;
  int naPolu;  // 0 8i, 1 9i, 2 20d, -1 none
  int rodzaj;  // 0 single pkt 3, 1 pair pkt 3, 2 list pkt 1-3
};

class PITZG50Proc : public ::testing::TestWithParam<Limit50Case> {};

TEST_P(PITZG50Proc, OneMessageOnTheRightBox) {
  const Limit50Case& p = GetParam();
  Fixture x(Owner::PIT36, false);
  TPITZG* zg = x.Dodaj();
  // The index into this array is what naPolu refers to, so a change of its order would move the
  // expectations. The fourth box is never filled but is still checked for stray messages.
  const std::array<TKwota2Nieujemna*, 4> pola = zg->PIT36->Koszty50Proc();
  if (p.a8i) pola[0]->SetValue(*p.a8i);
  if (p.a9i) pola[1]->SetValue(*p.a9i);
  if (p.a20d) pola[2]->SetValue(*p.a20d);
  x.Przelicz();
  QString tekst;
  const QString limit = QStringLiteral("42764");
  switch (p.rodzaj) {
    case 0:
      tekst = F("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% koszty "
                "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisana kwota może pozostać w poz. %s, "
                "jeśli są to koszty uzyskania przychodów faktycznie poniesione.",
                {limit, pola[0]->NumerPola()});
      break;
    case 1:
      tekst = F("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% koszty "
                "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisane kwoty mogą pozostać w poz. %s "
                "i %s, jeśli są to koszty uzyskania przychodów faktycznie poniesione.",
                {limit, pola[0]->NumerPola(), pola[1]->NumerPola()});
      break;
    default:
      // Here the box numbers go in as one ready-made list for a single %s, while the pair wording
      // above has a separate %s for each number. The cited points also widen from 3 to 1-3 once
      // box 20d takes part.
      tekst = F("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% koszty "
                "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisane kwoty mogą pozostać w poz. "
                "%s, jeśli są to koszty uzyskania przychodów faktycznie poniesione.",
                {limit, QString(pola[0]->NumerPola() + QStringLiteral(" i ") + pola[2]->NumerPola())});
      break;
  }
  // Checking all four boxes proves that the excess is reported in one place only, not on each box
  // that contributed to it.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MessagesOf(pola[static_cast<std::size_t>(i)], errLow), i == p.naPolu ? QStringList{tekst} : QStringList{})
        << i;
  }
}

// The limit of 42764 applies to the sum. 30000 + 15000 = 45000 exceeds it though neither amount
// does alone, and 20000 + 30000 = 50000 likewise; the message goes to the last filled box. 20000 +
// 20000 = 40000 fits, so the text built for that case is not compared with anything.
INSTANTIATE_TEST_SUITE_P(Limit, PITZG50Proc,
                         ::testing::Values(Limit50Case{"EightIAndNineI", Zl(30000), Zl(15000), {}, 1, 1},
                                           Limit50Case{"EightIAndTwentyD", Zl(20000), {}, Zl(30000), 2, 2},
                                           Limit50Case{"EightIAlone", Zl(50000), {}, {}, 0, 0},
                                           Limit50Case{"WithinTheLimit", Zl(20000), Zl(20000), {}, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- C.1: the relief of art. 27g ----------------------------------------------------------------

TEST(PITZGUlga, TheTwinBoxesMoveTogetherAndTheSharesFollowTheTick) {
  Fixture x(Owner::PIT36);
  TPITZG* zg = x.Dodaj();
  TPITZG_Prawa* s = zg->PIT36->Prawa;
  TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn* ulga = s->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn;
  auto* dochod = ulga->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod;
  auto* podatek = ulga->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek;
  // Rodzice holds the full amounts and Udzialy the shares taken from them, matched by index.
  s->Rodzice[0]->SetValue(Zl(5000));
  s->Udzialy[2]->SetValue(Zl(7));  // typed while not ticked
  dochod->SetValue(true);
  // The twin and the group node follow at once, before any calculation, so the link lies in
  // setting the value and not in the calculation.
  EXPECT_TRUE(podatek->GetValue());
  EXPECT_TRUE(ulga->GetValue());
  x.Przelicz();
  // With the tick on, a share takes over its parent's amount, here 5000. The next share stays
  // empty because nothing was typed in its parent.
  EXPECT_EQ(Wartosc(s->Udzialy[0]), Zl(5000));
  EXPECT_FALSE(Wartosc(s->Udzialy[1]).has_value());
  podatek->SetValue(false);
  EXPECT_FALSE(dochod->GetValue());
  x.Przelicz();
  EXPECT_FALSE(Wartosc(s->Udzialy[0]).has_value());  // set by the calculation: emptied
  EXPECT_FALSE(s->Udzialy[0]->IsResultField());
  // The twins know three states: ticked, unticked and empty. Emptying one of them must empty the
  // other and the group, not merely untick them.
  podatek->SetEmpty(true);
  EXPECT_TRUE(dochod->Empty());
  EXPECT_TRUE(ulga->Empty());
}

TEST(PITZGUlga, AShareAboveItsParentIsReported) {
  Fixture x(Owner::PIT36, false);
  TPITZG* zg = x.Dodaj();
  TPITZG_Prawa* s = zg->PIT36->Prawa;
  s->Rodzice[0]->SetValue(Zl(5000));
  x.Przelicz();
  // The share is typed after a first calculation and without the tick, so the 6000 stands as the
  // user's own amount and is compared with the parent's 5000. Every check is off, so the message
  // does not depend on the mode.
  s->Udzialy[0]->SetValue(Zl(6000));
  x.Przelicz();
  EXPECT_EQ(MessagesOf(s->Udzialy[0], errMid),
            QStringList{F("Kwota z poz. %s nie może być wyższa od kwoty z poz. %s.",
                          {s->Udzialy[0]->NumerPola(), s->Rodzice[0]->NumerPola()})});
}

// --- C.1: business income of column B from PIT/B -------------------------------------------------------

namespace {

// A foreign business section of the person's PIT/B.
void ZagrDG(TPITB* b, int k, const char* kraj, Currency przych, Currency koszty) {
  // Fills business section k of a PIT/B with one country, its revenue and its costs. Callers
  // number the sections from 1.
  TPITB_DaneDotyczaceDzialalnosciGospodarczej* dg = b->DG(k);
  dg->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(QString::fromUtf8(kraj));
  dg->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(przych);
  dg->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(koszty);
}

struct KolumnaBCase {
  const char* name;
  bool mirror;  // the set is a mirror copy with 12a and 12b typed as 777 and 333
  std::optional<Currency> przych, koszty;
  bool wynikowe;  // 12a marked a result field
};

class PITZGKolumnaB : public ::testing::TestWithParam<KolumnaBCase> {};

}  // namespace

// The column B boxes for business revenue and costs are drawn from the sections of the person's
// PIT/B whose country matches the annex. In a mirror copy the calculation must leave them as they
// are.
TEST_P(PITZGKolumnaB, TwelveAAndTwelveBFromThePersonsPITB) {
  const KolumnaBCase& c = GetParam();
  Fixture x(Owner::PIT36);
  TPITB* b = dynamic_cast<TPITB*>(x.f->skala->PITyB->PITyBOsoby(kdPod)->AddPITB());
  ASSERT_NE(b, nullptr);
  // The odd spelling is deliberate input: "nIEMCY" must match the annex's "Niemcy". The French
  // section must be left out, otherwise the revenue would be 4700 and the costs 1100.
  ZagrDG(b, 1, "nIEMCY", Zl(4000), Zl(1000));
  ZagrDG(b, 2, "Francja", Zl(700), Zl(100));
  TPITZG* zg = x.Dodaj();
  zg->Panstwo->SetValue(QStringLiteral("Niemcy"));
  TPITZG_DG* dg = zg->PIT36->DG;
  if (c.mirror) {
    // The set becomes a mirror before the two amounts are typed and calculated. The PIT/B above
    // still offers 4000 and 1000, so keeping 777 and 333 shows that the transfer is really
    // skipped.
    x.f->set->Mirror = true;
    dg->PITZG_ppBPrzychDG->SetValue(Zl(777));
    dg->PITZG_ppBKosztyDG->SetValue(Zl(333));
  }
  x.Przelicz();
  EXPECT_EQ(Wartosc(dg->PITZG_ppBPrzychDG), c.przych);
  EXPECT_EQ(Wartosc(dg->PITZG_ppBKosztyDG), c.koszty);
  EXPECT_EQ(dg->PITZG_ppBPrzychDG->IsResultField(), c.wynikowe);
  EXPECT_THAT(dg->PITZG_ppBPrzychDG, koltar::testing::HasNoMessagesAt(errHigh));
  if (!c.mirror) {
    EXPECT_EQ(Wartosc(dg->PITZG_ppBPrzychDGObliczenie), Zl(4000));
    // The transferred amounts feed the income of the column: 4000 - 1000 = 3000.
    EXPECT_EQ(Wartosc(dg->PITZG_BDochodDG), Zl(3000));
  }
}

INSTANTIATE_TEST_SUITE_P(
    C1, PITZGKolumnaB,
    ::testing::Values(KolumnaBCase{"UnderPIT36", false, Zl(4000), Zl(1000), true},
                      KolumnaBCase{"AMirrorCopyKeepsWhatItHolds", true, Zl(777), Zl(333), false}),
    [](const ::testing::TestParamInfo<KolumnaBCase>& i) { return std::string(i.param.name); });

// The spouse's annex under a joint PIT-36 reads the spouse's PIT/B list,
// names the spouse and follows a PIT/B added later.
TEST(PITZGKolumnaBOsoba, TheSpousesAnnexReadsTheSpousesPITB) {
  pit36_test::PIT36Fixture f(rroMalzonkowRazem, kdPod, {ZalacznikClass<TPITZG>(), ZalacznikClass<TPITB>()});
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  auto* pod = dynamic_cast<TPITB*>(f.skala->PITyB->PITyBOsoby(kdPod)->AddPITB());
  ASSERT_NE(pod, nullptr);
  // The taxpayer's own section names the same country, so a lookup in the wrong person's list
  // would show up as 4000 and 1000 on the spouse's annex.
  ZagrDG(pod, 1, "Niemcy", Zl(4000), Zl(1000));
  auto* zg = dynamic_cast<TPITZG*>(f.skala->PITyZG->PITyZGOsoby(kdMal)->AddItem());
  ASSERT_NE(zg, nullptr);
  zg->Panstwo->SetValue(QStringLiteral("Niemcy"));
  TPITZG_ppBKosztyDG* koszty = zg->PIT36->DG->PITZG_ppBKosztyDG;
  koszty->SetValue(Zl(50));
  // The lock keeps the typed 50 through the calculation. It leaves a filled costs box with no
  // PIT/B of the spouse behind it, which is the state the message below is about.
  koszty->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_TRUE(zg->PIT36->DG->PITZG_ppBPrzychDG->Empty());
  EXPECT_EQ(Wartosc(koszty), Zl(50));
  EXPECT_EQ(MessagesOf(koszty, errHigh),
            QStringList{F("Nie załączono załącznika(-ów) PIT/B%s. Do poz. %s zostanie przeniesiona kwota z załącznika "
                          "PIT/B%s - proszę załączyć PIT/B%s i wypełnić na nim odpowiednie pozycje.",
                          {U(" małżonka"), koszty->NumerPola(), U(" małżonka"), U(" małżonka")})});
  // The spouse's own PIT/B section of the country takes over once the lock goes.
  auto* mal = dynamic_cast<TPITB*>(f.skala->PITyB->PITyBOsoby(kdMal)->AddPITB());
  ASSERT_NE(mal, nullptr);
  ZagrDG(mal, 1, "Niemcy", Zl(900), Zl(200));
  // The PIT/B alone would not change a locked box. Once the lock is off, the next calculation
  // replaces the 50 with the 200 from the spouse's section, and the message about the lacking
  // annex goes away.
  koszty->SetCalcLockByUser(false);
  f.Przelicz();
  EXPECT_EQ(Wartosc(zg->PIT36->DG->PITZG_ppBPrzychDG), Zl(900));
  EXPECT_EQ(Wartosc(koszty), Zl(200));
  EXPECT_TRUE(MessagesOf(koszty, errHigh).isEmpty());
}

}  // namespace UPITZG_test
