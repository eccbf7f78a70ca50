// The pair operations: the taxpayer's return carried over in the eight
// pairs that keep it, what each pair adds or leaves out, what survives every
// pair, the return a joint one gives the taxpayer, and conversions running
// at once on two threads.

#include "conversion/TKonwerterZestawu.h"
#include "conversion/tests/ConversionTesting.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace Pary_test {

using namespace konwersja_test;

namespace {

// Builds settlements in memory, converts them to another kind and compares the result with what
// the pair should keep. ZwrotPodatnika fills a source set, Konwertuj returns a new set or nothing,
// and the checks look forms up with creation switched off, so a form that did not travel shows as
// absent. Two parameterised suites drive this: one over the pairs that keep the taxpayer's return,
// one over all ordered pairs of kinds. A smaller table checks the static rule that picks the
// taxpayer's return out of a joint one, and the last test runs conversions from two threads on
// sets they do not share.
const QString kPlaca = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
// This path and kRoznica are looked up from the return's own form, while kPlaca is relative to the
// node Kol gives for "DochodyStosunekPracy", so the two sorts of path are not interchangeable.
const QString kZaliczki = QStringLiteral("KwDoZaplaty.PIT36_SumaWplaconychZaliczek");
const QString kRoznica =
    QStringLiteral("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy");
// Relative to the PIT/B form, not to the return it is attached to.
const QString kPrzychodPITB = QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppKrajPrzychDG");

// Goes through the object behind the interface to reach the person's node, which the tests address
// by dotted path. The result is a raw pointer into the set, so use it only while the set is held;
// the callers here consume it within one statement.
TFormNode* Osoba(const TIntf<IDataTransferSet>& pSet, TKogoDane pKogo) {
  return Obiekt(pSet).Zestaw()->Podatnicy->GetPodatnik(pKogo);
}

// The taxpayer's PIT-36 (or PIT-37) of a settlement of the kind, with
// wages, the paid advances locked, an entitled difference, a filed return's
// receipt data and two receipts, a PIT/O with the spouse's identification,
// and (on a PIT-36) a PIT/B with a PIT/BR; a separate settlement also gets
// the spouse's own return and PIT-11.
TIntf<IDataTransferSet> ZwrotPodatnika(TDataTransfer_RodzajRozliczenia pRodzaj, bool pPIT36 = true) {
  auto set = Zestaw(pRodzaj);
  auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, pPIT36 ? rp_PIT36 : rp_PIT37));
  EXPECT_TRUE(skala);
  // GoogleTest's ASSERT macros need a void function, so this helper records the failure with
  // EXPECT and leaves by hand before skala is used. The caller then gets a set without the forms
  // below.
  if (!skala) return set;
  TFormNode* pit = FormularzZ(skala.get());
  Kwota(Kol(pit, "DochodyStosunekPracy", 1), kPlaca, Currency::FromUnits(60000));
  Kwota(pit, kZaliczki, Currency::FromUnits(700));
  // The lock is tested in its own right: PairTest expects it on the target where the advances are
  // carried and expects it cleared elsewhere.
  W(pit, kZaliczki)->SetCalcLockByUser(true);
  Kwota(pit, kRoznica, Currency::FromUnits(55));
  skala->SetUPOData(QStringLiteral("Status=200"));
  // Index 1 is requested with creation on and no earlier request for index 0; the pairs that keep
  // receipts then expect a count of 2.
  EXPECT_TRUE(Trzymaj(skala->GetDataTransferUPOA(1, true)));
  TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, true));
  Tekst(Kol(pito, "DaneIdentyfikacyjne", 2), "Nazwisko", QStringLiteral("Kowalska"));
  Tekst(Kol(pito, "DaneIdentyfikacyjne", 2), "PierwszeImie", QStringLiteral("Anna"));
  if (pPIT36) {
    TFormNode* pitb = Formularz(skala->GetDataTransferPITB(kogo_podatnika, 0, true));
    Kwota(pitb, kPrzychodPITB, Currency::FromUnits(8000));
    EXPECT_NE(Formularz(skala->GetDataTransferPITBR(kogo_podatnika, 0, true)), nullptr);
  }
  // Gives the checks that the spouse's forms stay behind something to catch: without these two
  // forms they would pass trivially for the pairs that start from a separate settlement.
  if (pRodzaj == rrMalzonkowOsobno) {
    TFormNode* malzonka = Formularz(set->GetPITSkala(kogo_malzonka, true, rp_PIT37));
    Kwota(Kol(malzonka, "DochodyStosunekPracy", 1), kPlaca, Currency::FromUnits(30000));
    EXPECT_NE(Formularz(set->GetPIT11(kogo_malzonka, 0, true)), nullptr);
  }
  // Comes last so that the calculation sees every amount entered above, and the conversion starts
  // from a calculated set.
  Przelicz(set);
  return set;
}

// One row of expectations: the flags say how the target differs from the source. For
// IndividualToJointly the receipts go, the 55 of kRoznica is emptied and the 700 of advances stays
// with its lock.
struct PairCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only characters
  // GoogleTest accepts, with no spaces or dashes.
  std::string name;
  TDataTransfer_RodzajRozliczenia zrodlo;
  TDataTransfer_RodzajRozliczenia cel;
  bool pokwitowania;    // the receipt data and receipts
  bool bezDanychPITO;   // the PIT/O loses the spouse's identification
  bool doRazem;         // the entitled difference emptied
  bool zaliczki;        // the paid advances carried
};

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, TheTaxpayersReturnIsCarriedOver) {
  const PairCase& c = GetParam();
  // Each pair runs twice on freshly built sets, 8 pairs by 2 returns making 16 conversions. A
  // failed ASSERT in the PIT-36 pass leaves the test, so the PIT-37 pass is then not reached.
  for (bool pit36 : {true, false}) {
    SCOPED_TRACE(pit36 ? "PIT-36" : "PIT-37");
    auto set = ZwrotPodatnika(c.zrodlo, pit36);
    auto nowy = Konwertuj(set, c.cel);
    ASSERT_TRUE(nowy);
    ASSERT_EQ(nowy->GetRodzajRozliczenia(), c.cel);
    // The kind of the return stays.
    EXPECT_FALSE(Trzymaj(nowy->GetPITSkala(kogo_podatnika, false, pit36 ? rp_PIT37 : rp_PIT36)));
    auto skala = Trzymaj(nowy->GetPITSkala(kogo_podatnika, false, pit36 ? rp_PIT36 : rp_PIT37));
    ASSERT_TRUE(skala);
    TFormNode* pit = FormularzZ(skala.get());
    EXPECT_EQ(KwotaW(Kol(pit, "DochodyStosunekPracy", 1), kPlaca), Currency::FromUnits(60000));

    EXPECT_EQ(skala->GetUPOData(), c.pokwitowania ? QStringLiteral("Status=200") : QString());
    EXPECT_EQ(skala->UPOACount(), c.pokwitowania ? 2 : 0);

    ASSERT_EQ(skala->PITOCount(), 1);
    // (In a joint settlement the spouse's identification on the PIT/O
    // follows the spouse's person.)
    TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, false));
    if (!c.doRazem) {
      EXPECT_EQ(TekstPola(Kol(pito, "DaneIdentyfikacyjne", 2), "Nazwisko"),
                c.bezDanychPITO ? QString() : QStringLiteral("Kowalska"));
      EXPECT_EQ(TekstPola(Kol(pito, "DaneIdentyfikacyjne", 2), "PierwszeImie"),
                c.bezDanychPITO ? QString() : QStringLiteral("Anna"));
    }

    if (pit36) {
      ASSERT_EQ(skala->PITBCount(kogo_podatnika), 1);
      EXPECT_EQ(KwotaW(Formularz(skala->GetDataTransferPITB(kogo_podatnika, 0, false)), kPrzychodPITB),
                Currency::FromUnits(8000));
      EXPECT_EQ(skala->PITBRCount(kogo_podatnika), 1);
    }

    // The paid advances are a PIT-36 box.
    if (c.zaliczki) {
      // The lock is expected on both kinds of return, the amount on the PIT-36 alone.
      EXPECT_TRUE(W(pit, kZaliczki)->CalcLockByUser());
      if (pit36) {
        EXPECT_EQ(KwotaW(pit, kZaliczki), Currency::FromUnits(700));
      }
    } else {
      EXPECT_FALSE(W(pit, kZaliczki)->CalcLockByUser());
      // Only the entered 700 is ruled out. An empty box or a different calculated amount both
      // pass, since the comparison is with an optional.
      EXPECT_NE(KwotaW(pit, kZaliczki), std::optional<Currency>(Currency::FromUnits(700)));
    }
    if (c.doRazem) {
      // Empty means no value at all; a zero amount would fail here.
      EXPECT_EQ(KwotaW(pit, kRoznica), std::nullopt);
    }

    // The spouse's forms and own return stay behind.
    EXPECT_FALSE(Trzymaj(nowy->GetPITSkala(kogo_malzonka, false, rp_Default)));
    // Entries name the form and its owner, as in "TPIT11:kdPod", so filtering on the owner finds
    // any spouse's form whatever its type.
    EXPECT_EQ(FormyZestawu(nowy).filter(QStringLiteral("kdMal")), QStringList());
  }
}

// Of the twelve ordered pairs four are absent: the three that start from a joint settlement and
// the one from separate to joint. EveryPairTest still covers those for switches and persons.
INSTANTIATE_TEST_SUITE_P(
    EightPairs, PairTest,
    ::testing::Values(
        PairCase{"IndividualToSingleParent", rrPodatnika, rrOsobySamotnieWychowujacejDziecko, false, false, false, false},
        PairCase{"IndividualToJointly", rrPodatnika, rrMalzonkowRazem, false, false, true, true},
        PairCase{"IndividualToSeparately", rrPodatnika, rrMalzonkowOsobno, true, false, false, false},
        PairCase{"SingleParentToIndividual", rrOsobySamotnieWychowujacejDziecko, rrPodatnika, false, false, false, false},
        PairCase{"SingleParentToJointly", rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, false, false, true, false},
        PairCase{"SingleParentToSeparately", rrOsobySamotnieWychowujacejDziecko, rrMalzonkowOsobno, true, false, false,
                 false},
        PairCase{"SeparatelyToIndividual", rrMalzonkowOsobno, rrPodatnika, true, true, false, false},
        PairCase{"SeparatelyToSingleParent", rrMalzonkowOsobno, rrOsobySamotnieWychowujacejDziecko, true, true, false,
                 false}),
    [](const auto& info) { return info.param.name; });

// --- every pair ------------------------------------------------------------------------------------

struct KindPair {
  TDataTransfer_RodzajRozliczenia zrodlo;
  TDataTransfer_RodzajRozliczenia cel;
};

// Four kinds give 4 x 4 = 16 combinations; dropping the 4 where source equals target leaves 12.
std::vector<KindPair> DwanasciePar() {
  std::vector<KindPair> w;
  for (auto z : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno}) {
    for (auto c : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno}) {
      if (z != c) w.push_back({z, c});
    }
  }
  return w;
}

class EveryPairTest : public ::testing::TestWithParam<KindPair> {};

TEST_P(EveryPairTest, TheSwitchesTheOrganisationAndThePersonsSurvive) {
  const KindPair& p = GetParam();
  auto set = Zestaw(p.zrodlo);
  // Both values are run so that a switch which merely keeps a new set's default fails in one of
  // the passes. The same source set serves both, so the second pass also relies on the first
  // conversion having left it intact.
  for (bool wartosc : {true, false}) {
    SCOPED_TRACE(wartosc);
    set->SetCheckAllErrors(wartosc);
    set->SetBuforDanychIdentyfikacyjnychAktywny(wartosc);
    set->SetZeznawikAktywny(wartosc);
    // The message switches both ways from a new set's (on and off).
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(!wartosc);
    set->SetKomunikatyNaZakladcePodsumowaniaAktywne(wartosc);
    set->SetOPP_DefaultKRS(wartosc ? QStringLiteral("0000123456") : QString());
    set->SetOPP_DefaultName(wartosc ? QStringLiteral("Fundacja Przykładowa") : QString());
    Tekst(Osoba(set, kdPod), "DaneIdentyfikacyjne.Nazwisko", QStringLiteral("Nowak"));
    Tekst(Osoba(set, kdMal), "DaneIdentyfikacyjne.Nazwisko", QStringLiteral("Nowakowa"));
    Zaznacz(Osoba(set, kdMal), "DaneIdentyfikacyjne.MalzonekZmarl", wartosc);
    Zaznacz(Osoba(set, kdMal), "DaneIdentyfikacyjne.AdresZamieszMalzonkTakiSamJakPodatn", !wartosc);
    // On the second pass the form already exists, and the request must give that one back: the
    // source is expected to list a single PIT-11 at the end of each pass.
    ASSERT_NE(Formularz(set->GetPIT11(kogo_podatnika, 0, true)), nullptr);

    auto nowy = Konwertuj(set, p.cel);
    ASSERT_TRUE(nowy);
    // The forms count as added until the target's next calculation.
    EXPECT_TRUE(Obiekt(nowy).Zestaw()->FDodananoFormularz);
    EXPECT_EQ(nowy->GetRodzajRozliczenia(), p.cel);
    EXPECT_EQ(nowy->GetCheckAllErrors(), wartosc);
    EXPECT_EQ(nowy->GetBuforDanychIdentyfikacyjnychAktywny(), wartosc);
    EXPECT_EQ(nowy->GetZeznawikAktywny(), wartosc);
    EXPECT_EQ(nowy->GetKomunikatyDanychIdentyfikacyjnychAktywne(), !wartosc);
    EXPECT_EQ(nowy->GetKomunikatyNaZakladcePodsumowaniaAktywne(), wartosc);
    // Compared with what the source reports rather than with the literal, so the check is about
    // the carrying over and not about how the setter stores the text.
    EXPECT_EQ(nowy->GetOPP_DefaultKRS(), set->GetOPP_DefaultKRS());
    EXPECT_EQ(nowy->GetOPP_DefaultName(), set->GetOPP_DefaultName());
    EXPECT_EQ(TekstPola(Osoba(nowy, kdPod), "DaneIdentyfikacyjne.Nazwisko"), QStringLiteral("Nowak"));
    EXPECT_EQ(TekstPola(Osoba(nowy, kdMal), "DaneIdentyfikacyjne.Nazwisko"), QStringLiteral("Nowakowa"));
    EXPECT_EQ(Zaznaczone(Osoba(nowy, kdMal), "DaneIdentyfikacyjne.MalzonekZmarl"), wartosc);
    EXPECT_EQ(Zaznaczone(Osoba(nowy, kdMal), "DaneIdentyfikacyjne.AdresZamieszMalzonkTakiSamJakPodatn"), !wartosc);
    EXPECT_FALSE(nowy->GetinitializingValues());
    // The taxpayer's information forms travel in every pair.
    EXPECT_TRUE(FormyZestawu(nowy).contains(QStringLiteral("TPIT11:kdPod")));
    // The source is untouched.
    EXPECT_EQ(set->GetRodzajRozliczenia(), p.zrodlo);
    // The whole list is compared, so a form added to the source or taken from it by the conversion
    // fails here.
    EXPECT_EQ(FormyZestawu(set), QStringList{QStringLiteral("TPIT11:kdPod")});
  }
}

// The enum value is used directly as the index, so the array must follow the order of the enum,
// rrUndefined first. A new kind needs an entry here before it is added to DwanasciePar, or the
// read runs past the end.
std::string NazwaPary(const ::testing::TestParamInfo<KindPair>& info) {
  static const char* n[] = {"Undefined", "Individual", "SingleParent", "Jointly", "Separately"};
  return std::string(n[info.param.zrodlo]) + "To" + n[info.param.cel];
}

INSTANTIATE_TEST_SUITE_P(TwelvePairs, EveryPairTest, ::testing::ValuesIn(DwanasciePar()), NazwaPary);

// A plain TEST may share the fixture's name because the parameterised suite is registered under
// the "TwelvePairs/" prefix.
TEST(EveryPairTest, TheExportGivesNoSetForTheSameOrAnUndefinedKind) {
  auto set = Zestaw(rrPodatnika);
  EXPECT_FALSE(Konwertuj(set, rrPodatnika));
  EXPECT_FALSE(Konwertuj(set, rrUndefined));
  // Clearing the one box that marks the individual settlement leaves no kind chosen, which makes
  // the source undefined. The ASSERT confirms that before the conversion is tried, otherwise the
  // last check could pass for another reason.
  Obiekt(set).Zestaw()->RodzajRozliczenia->RozliczeniePodatnika->SetValue(false);
  ASSERT_EQ(set->GetRodzajRozliczenia(), rrUndefined);
  EXPECT_FALSE(Konwertuj(set, rrMalzonkowRazem));
}

// --- the return a joint one gives the taxpayer -------------------------------------------------

struct ZwrotCase {
  bool jestemPIT36;
  TPopForm pop;
  TKonwerterZestawu::TZwrotPodatnika zwrot;
};

class ZwrotZeWspolnegoTest : public ::testing::TestWithParam<ZwrotCase> {};

TEST_P(ZwrotZeWspolnegoTest, FollowsTheKindAndTheTaxpayersEarlierReturn) {
  EXPECT_EQ(TKonwerterZestawu::ZwrotZeWspolnego(GetParam().jestemPIT36, GetParam().pop), GetParam().zwrot);
}

using Z = TKonwerterZestawu::TZwrotPodatnika;
// All six combinations of the joint form with the three earlier-return values. With no earlier
// return the joint form decides; an earlier PIT-37 gives PIT-37 even from a joint PIT-36; an
// earlier PIT-36 is kept only when the joint return is a PIT-36 too.
INSTANTIATE_TEST_SUITE_P(Table, ZwrotZeWspolnegoTest,
                         ::testing::Values(ZwrotCase{true, pfUndef, Z::PIT36}, ZwrotCase{false, pfUndef, Z::PIT37},
                                           ZwrotCase{true, pfPIT36, Z::PIT36}, ZwrotCase{true, pfPIT37, Z::PIT37},
                                           ZwrotCase{false, pfPIT37, Z::PIT37},
                                           // A joint PIT-37 over the taxpayer's earlier PIT-36: no scale return.
                                           ZwrotCase{false, pfPIT36, Z::Brak}));

TEST(ZwrotZeWspolnegoTest, JointlyToIndividualMovesTheTaxpayersFormsOnly) {
  auto set = Zestaw(rrMalzonkowRazem);
  TFormNode* pit = Formularz(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  ASSERT_NE(pit, nullptr);
  // Sets up the table's last row in a real set: a joint PIT-37 with pfPIT36 gives Brak. So the
  // target should hold no scale return, and the exact list below leaves only the taxpayer's
  // PIT-11.
  static_cast<TPITSkala*>(pit)->PopFormPod = pfPIT36;
  ASSERT_NE(Formularz(set->GetPIT11(kogo_podatnika, 0, true)), nullptr);
  ASSERT_NE(Formularz(set->GetPIT11(kogo_malzonka, 0, true)), nullptr);
  auto nowy = Konwertuj(set, rrPodatnika);
  ASSERT_TRUE(nowy);
  EXPECT_EQ(FormyZestawu(nowy), QStringList{QStringLiteral("TPIT11:kdPod")});
}

// --- two conversions at once ---------------------------------------------------------------------

TEST(ConcurrencyTest, TwoConversionsOfTwoPrivateSetsRunAtOnce) {
  // The one object both threads write to, hence atomic. It counts failed rounds, at most 3 per
  // thread, and is asserted on the main thread.
  std::atomic<int> bledy{0};
  const auto konwertuj = [&bledy](TDataTransfer_RodzajRozliczenia z, TDataTransfer_RodzajRozliczenia c) {
    for (int i = 0; i < 3; ++i) {
      auto set = ZwrotPodatnika(z);
      auto nowy = Konwertuj(set, c);
      TTrzymanyObiekt<IDataTransferPITSkala> skala;
      if (nowy) skala = Trzymaj(nowy->GetPITSkala(kogo_podatnika, false, rp_PIT36));
      TFormNode* pit = FormularzZ(skala.get());
      // The order of the conditions matters: a null pit ends the test before skala is
      // dereferenced, so a missing set or return counts as one error instead of crashing the
      // thread.
      if (!pit || KwotaW(Kol(pit, "DochodyStosunekPracy", 1), kPlaca) != Currency::FromUnits(60000) ||
          skala->PITBCount(kogo_podatnika) != 1) {
        ++bledy;
      }
    }
  };
  // The two threads run opposite directions, so each kind is a source in one thread while it is
  // the target in the other. Both lambda copies refer to bledy, so the joins must come before it
  // is read or goes out of scope.
  std::thread a(konwertuj, rrPodatnika, rrMalzonkowOsobno);
  std::thread b(konwertuj, rrMalzonkowOsobno, rrPodatnika);
  a.join();
  b.join();
  EXPECT_EQ(bledy.load(), 0);
}

}  // namespace

}  // namespace Pary_test
