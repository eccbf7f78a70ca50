// Losses from past years on a PIT-36: each source's entry cut to the
// person's income of the source with its correction flag and message, the
// total cut to the income less the exempt income, the description of the
// sources and the checks; and the loss of the year from equal amounts.

#include "forms/pit36/TPIT36_StratyZLatUbieglychOpis.h"
#include "forms/pit36/tests/Base_Fixture.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace Base_StratyZLatUbieglych_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
const Kw kBrak;

// Formats an amount for the expected messages, so the tests do not spell out separators
// themselves.
QString M(Currency c) { return Format(QStringLiteral("%m"), {c}); }

// A PIT-36 settled individually. S(k) is both a container and a box: its children hold the entries
// and the cut parts of each source, while its own value is the total deducted after the last cut.
class StratyFixture : public BaseFixture {
 public:
  StratyFixture() {
    UstawRodzaj(false);
    UstawMetode("OpodatkowIndywidualne");
  }
  TPIT36_StratyZLatUbieglych* S(int k = 1) const { return Straty(k)->PIT36_StratyZLatUbieglych; }
};

// --- each source's part ------------------------------------------------------------------------

struct CzescCase {
  const char* name;
  // One bit per source in Korekty(): the table uses 1, 4, 8, 16, 32 and 64, and the business test
  // below uses 2. Each test cuts a single source, so the whole value must equal that one bit.
  std::uint8_t flaga;
  std::function<TPFKwotowe*(StratyFixture&)> dochod;  // the income box that caps the source
  // wpis is the box the user fills, czesc the part left after the cut. They are functions because
  // the table is built before any test creates its fixture, when there are no fields to point at
  // yet.
  std::function<TPFKwotowe*(TPIT36_StratyZLatUbieglych*)> wpis, czesc;
  const char* komunikat;  // the message's beginning
};

class CzescStratTest : public ::testing::TestWithParam<CzescCase> {};

TEST_P(CzescStratTest, AnEntryAboveTheSourcesIncomeIsCutWithTheFlagAndTheMessage) {
  const CzescCase& c = GetParam();
  StratyFixture f;
  BaseFixture::Trzymaj(c.dochod(f), Zl(400));
  // A total income far above the entry keeps the cut of the total out of play, so the drop from
  // 1000 to 400 can come only from the source's own income.
  BaseFixture::Trzymaj(f.Razem(1)->PIT36PIT37_RazemDochod, Zl(100000));
  c.wpis(f.S())->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(c.czesc(f.S())), Zl(400));
  EXPECT_EQ(f.S()->Korekty(), c.flaga);
  const QStringList m = Komunikaty(c.wpis(f.S()), errInfo);
  ASSERT_EQ(m.size(), 1);
  // Only the beginning and the end of the message are compared: the beginning names the source and
  // the end gives the amount the entry was cut to.
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(c.komunikat))) << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith(QString::fromUtf8("(tj. do kwoty ") + M(Zl(400)) + QStringLiteral(").")));

  // Within the income: taken whole, the flag cleared.
  c.wpis(f.S())->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(Wartosc(c.czesc(f.S())), Zl(300));
  // The same fixture is recalculated, so the flags must be built anew on each pass; a bit left
  // over from the first pass would fail here.
  EXPECT_EQ(f.S()->Korekty(), 0);
  EXPECT_TRUE(Komunikaty(c.wpis(f.S()), errInfo).isEmpty());
  EXPECT_EQ(Wartosc(f.S()), Zl(300));
}

// The business source is not in this table, since its limit is the sum of two boxes and not a
// single one; it has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Zrodla, CzescStratTest,
    ::testing::Values(
        CzescCase{"SP", 1, [](StratyFixture& f) -> TPFKwotowe* { return f.SP(1)->PIT36PIT37_DochodSP; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_ppStratyZLatUbieglychSP; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_StratyZLatUbieglychSP; },
                  "Kwotę strat z lat ubiegłych ze stosunku: pracy"},
        CzescCase{"DSPR", 4,
                  [](StratyFixture& f) -> TPFKwotowe* {
                    return f.skala->DochodyDSPR->GetDochody(1)->PIT36_DochodDSPR;
                  },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_ppStratyZLatUbieglychDSPR; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_StratyZLatUbieglychDSPR; },
                  "Kwotę straty z lat ubiegłych z działów specjalnych"},
        CzescCase{"DzialOsob", 8,
                  [](StratyFixture& f) -> TPFKwotowe* {
                    return f.skala->DochodyDzialOsob->GetDochody(1)->PIT36PIT37_DochodDzialOsob;
                  },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_ppStratyZLatUbieglychDzialOsob; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_StratyZLatUbieglychDzialOsob; },
                  "Kwotę strat z lat ubiegłych z działalności wykonywanej osobiście"},
        CzescCase{"Najem", 16,
                  [](StratyFixture& f) -> TPFKwotowe* { return f.skala->DochodyNajem->GetDochody(1)->PIT36_DochodNajem; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_ppStratyZLatUbieglychNajem; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_StratyZLatUbieglychNajem; },
                  "Kwotę strat z lat ubiegłych z najmu i dzierżawy"},
        CzescCase{"Prawa", 32,
                  [](StratyFixture& f) -> TPFKwotowe* {
                    return f.skala->DochodyPrawa->GetDochody(1)->PIT36PIT37_DochodPrawa;
                  },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* {
                    return s->PIT36_ppStratyZLatUbieglychPrawaAutorskie;
                  },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* {
                    return s->PIT36_StratyZLatUbieglychPrawaAutorskie;
                  },
                  "Kwotę strat z lat ubiegłych z praw autorskich"},
        CzescCase{"InneZrodlaBezEmerytur", 64,
                  [](StratyFixture& f) -> TPFKwotowe* {
                    // The limit is the part of the other sources' income without pensions, a field
                    // nested inside the income box, and not the value of that whole box.
                    return f.skala->DochodyInneZrodla->GetDochody(1)->PIT36PIT37_DochodInneZrodla
                        ->PIT36_DochodPozostaleInneZrodla;
                  },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_ppStratyZLatUbieglychInneZrodla; },
                  [](TPIT36_StratyZLatUbieglych* s) -> TPFKwotowe* { return s->PIT36_StratyZLatUbieglychInneZrodla; },
                  "Kwotę straty z lat ubiegłych z innych źrodeł"}),
    [](const ::testing::TestParamInfo<CzescCase>& i) { return std::string(i.param.name); });

// The limit is 3000 + 500 = 3500, so an entry of 5000 is cut to 3500. That is more than the total
// income of 3000: a source's part is not held down by the limit on the total, which is applied
// separately.
TEST(StratyZLatUbieglych, BusinessLossCappedAtTheIncomeWithTheExemptIncome) {
  StratyFixture f;
  TPIT36_DG* dg = f.skala->DochodyDG->GetDochody(1);
  BaseFixture::Trzymaj(dg->PIT36_DochodDG, Zl(3000));
  BaseFixture::Trzymaj(dg->PIT36_DochodDGZwol, Zl(500));
  BaseFixture::Trzymaj(f.Razem(1)->PIT36PIT37_RazemDochod, Zl(3000));
  f.S()->PIT36_ppStratyZLatUbieglychDG->SetValue(Zl(5000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.S()->PIT36_StratyZLatUbieglychDG), Zl(3500));
  EXPECT_EQ(f.S()->Korekty(), 2);
  EXPECT_EQ(Komunikaty(f.S()->PIT36_ppStratyZLatUbieglychDG, errInfo),
            QStringList{QString::fromUtf8("Kwotę strat z lat ubiegłych z pozarolniczej działalności gospodarczej "
                                          "skorygowano do wysokości dochodu z tego źródła (tj. do kwoty ") +
                        M(Zl(3500)) + QStringLiteral(").")});
}

// --- the total deducted ------------------------------------------------------------------------

struct OgolCase {
  const char* name;
  Currency dochodSP;  // the employment income that caps the employment part
  // A template for the parts listed in the message, where %1 is filled with 4000.
  const char* czesci;  // nullptr: no part was cut
};

class OgolStratTest : public ::testing::TestWithParam<OgolCase> {};

// Both rows reach the same total in different ways. The parts add up to 4000 + 4000 = 8000, and
// the limit is 6000 - 1000 = 5000, so the total is cut to 5000 while the sum before the cut stays
// readable in its own field.
TEST_P(OgolStratTest, TotalCutToTheIncomeLessTheExemptIncome) {
  const OgolCase& c = GetParam();
  StratyFixture f;
  BaseFixture::Trzymaj(f.SP(1)->PIT36PIT37_DochodSP, c.dochodSP);
  BaseFixture::Trzymaj(f.skala->DochodyNajem->GetDochody(1)->PIT36_DochodNajem, Zl(4000));
  BaseFixture::Trzymaj(f.Razem(1)->PIT36PIT37_RazemDochod, Zl(6000));
  f.Maloletnie(1, Zl(0));
  f.Straty(1)->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->SetValue(Zl(1000));
  // With an income of 10000 the entry of 4000 fits and is taken whole. With an income of 4000 the
  // entry is 5000 and is cut to 4000. The employment part is therefore 4000 either way, and only
  // the fact of the cut differs.
  f.S()->PIT36_ppStratyZLatUbieglychSP->SetValue(c.dochodSP > Zl(5000) ? Zl(4000) : Zl(5000));
  f.S()->PIT36_ppStratyZLatUbieglychNajem->SetValue(Zl(4000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.S()->PIT36_StratyZLatUbieglychOgol), Zl(8000));
  EXPECT_EQ(Wartosc(f.S()), Zl(5000));
  // If a part was cut, the message lists the parts one by one; otherwise it gives the single sum
  // of 8000. QString::arg replaces every occurrence of the same marker, so "%1 + %1" takes one
  // argument and yields the amount twice.
  const QString czesci = c.czesci ? QString::fromUtf8(c.czesci).arg(M(Zl(4000)))
                                  : QString::fromUtf8("kwotę ") + M(Zl(8000));
  EXPECT_EQ(Komunikaty(f.S(), errInfo),
            QStringList{QString::fromUtf8("Łączną kwotę strat z lat ubiegłych podatnika (tj. %1) skorygowano do "
                                          "wysokości dochodu pomniejszonego o odliczenia.")
                            .arg(czesci)});
}

INSTANTIATE_TEST_SUITE_P(Ogol, OgolStratTest,
                         ::testing::Values(OgolCase{"ZadnaCzescNieUcieta", Zl(10000), nullptr},
                                           OgolCase{"CzescUcieta", Zl(4000), "%1 + %1"}),
                         [](const ::testing::TestParamInfo<OgolCase>& i) { return std::string(i.param.name); });

TEST(StratyZLatUbieglych, DeductionsWithoutIncomeAndAMissingDescription) {
  StratyFixture f;
  f.set->SetCheckAllErrors(true);
  TPFKwotowe* zwolniony = f.Straty(1)->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a;
  zwolniony->SetValue(Zl(100));
  // The deducted total is held at 200 although no income or loss entry was set. This gives the
  // description check a deduction to react to, while the exempt income of 100 stands without any
  // income behind it.
  BaseFixture::Trzymaj(f.S(), Zl(200));
  f.Przelicz();
  const QStringList m = Komunikaty(zwolniony, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("W poz. "))) << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith(QString::fromUtf8("nie wystąpił dochód.")));
  TPFTekst* opis = f.skala->PIT36_StratyZLatUbieglychOpis->PIT36_StratyZLatUbieglychOpisMalzonkow->GetStratyOpis(1)
                       ->PIT36_ppStratyZLatUbieglychOpis;
  // The description column was left empty beside a deducted loss, which is what calls for this
  // low-level message.
  EXPECT_EQ(Komunikaty(opis, errLow), QStringList{QString::fromUtf8("Brak wymienionych źródeł strat podatnika.")});
}

// It builds on BaseFixture directly, because StratyFixture fixes the individual method and this
// test needs the columns of both spouses.
TEST(StratyZLatUbieglych, DescriptionJoinsTheFilledColumns) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  TPIT36_StratyZLatUbieglychOpis* opis = f.skala->PIT36_StratyZLatUbieglychOpis;
  auto kolumna = [&](int k) { return opis->PIT36_StratyZLatUbieglychOpisMalzonkow->GetStratyOpis(k)->PIT36_ppStratyZLatUbieglychOpis; };
  // Column 2 is filled first and padded with spaces. The result must be trimmed, and the empty
  // column 1 must not leave a separator in front.
  kolumna(2)->SetValue(QStringLiteral("  najem 2015 "));
  f.Przelicz();
  EXPECT_EQ(opis->GetValue(), QStringLiteral("najem 2015"));
  // Column 1 is filled later yet comes first in the text: the order follows the columns, not the
  // order of entry.
  kolumna(1)->SetValue(QString::fromUtf8("działalność 2016"));
  f.Przelicz();
  EXPECT_EQ(opis->GetValue(), QString::fromUtf8("działalność 2016, najem 2015"));
}

// Revenue and costs are typed into their domestic boxes, so the result is really calculated: 1000
// - 1000 = 0. Both the loss and the income must then hold 0; an empty box would not compare equal
// to Zl(0).
TEST(StrataRoku, EqualEmploymentRevenueAndCostsGiveALossOf0) {
  StratyFixture f;
  TDochodyStosunekPracy* sp = f.SP(1);
  sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(1000));
  sp->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie->PIT36PIT37_ppKosztySPAutorskieKraj->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_StrataSP), Zl(0));
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_DochodSP), Zl(0));
}

}  // namespace

}  // namespace Base_StratyZLatUbieglych_test
