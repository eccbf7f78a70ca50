// The proportional method's employment and personal-activity working fields
// rebuilt from the foreign parts of the income boxes (filled from part B of
// the person's PIT/ZG annexes), with the choices and counts derived from
// the annexes and the art. 13 caps.

#include "forms/pit36/tests/Base_Fixture.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Limity.h"

#include <gtest/gtest.h>

namespace Base_ProporcjonZrodla_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
const Kw brak = std::nullopt;

#define SP_B "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc."
#define SP_B_INF SP_B "PITZG_ppBKosztySPBezAutorskDodatkInf."
#define DO_B "DzialOsob.PITZG_BDochodDzialOsob."

class ZrodlaFixture : public BaseFixture {
 public:
  ZrodlaFixture() { UstawRodzaj(false); }
  TPIT36_PodatekZaplaconyZaGranica* B193() const { return Zagranica(1)->PIT36_PodatekZaplaconyZaGranica; }
};

struct SPCase {
  const char* nazwa;
  bool wieleNaJednym;
  Kw poLimicie, dochod;
};

class ProporcjonSP : public ::testing::TestWithParam<SPCase> {};

// Employment abroad: the copies of 43b and 44b, the limit of the choices the
// annexes' part B says, the income within 193b.
TEST_P(ProporcjonSP, EmploymentWithinTheLimitOfPartBChoices) {
  const SPCase& c = GetParam();
  ZrodlaFixture f;
  TPITZG* a = f.DodajPITZG();
  TPITZG* b = f.DodajPITZG();
  ZrodlaFixture::Ustaw(a, SP_B "PrzychSP", Zl(20000));
  ZrodlaFixture::Ustaw(b, SP_B "KosztySPKw", Zl(2800));
  for (TPITZG* zg : {a, b}) {
    ZrodlaFixture::Zaznacz(zg, SP_B_INF "KosztySPInfoDojazd", "ZDojazdem");
    ZrodlaFixture::Zaznacz(zg, SP_B_INF "KosztySPIloscSP", "ZJednegoSP");
  }
  if (c.wieleNaJednym) ZrodlaFixture::Zaznacz(a, SP_B_INF "KosztySPIloscSP", "ZWieluSP");
  f.Przelicz();
  TPIT36_ZagranicaDochodSPMetProporcjon* sp = f.B193()->PIT36_ZagranicaDochodSPMetProporcjon;
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* s = sp->PIT36_ZagranicaSPBezAutors50ProcProporcjon;
  EXPECT_EQ(Wartosc(s->PIT36_ZagranicaPrzychodSPMetProporcjon), Zl(20000));
  EXPECT_EQ(Wartosc(s->PIT36_ZagranicaKosztySPKwMetProporcjon), Zl(2800));
  EXPECT_EQ(s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon->PIT36_ZagranicaKosztySPIloscSPMetProporcjon
                ->ZWieluSP->GetValue(),
            c.wieleNaJednym);
  EXPECT_EQ(Wartosc(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon), c.poLimicie);
  EXPECT_EQ(Wartosc(sp), c.dochod);
  EXPECT_EQ(Wartosc(f.B193()->PIT36_pp1PodatekZaplaconyZaGranica), c.dochod);
  EXPECT_EQ(Komunikaty(f.B193()->PIT36_pp1PodatekZaplaconyZaGranica, errInfo).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ProporcjonSP,
                         ::testing::Values(SPCase{"JedenZDojazdem", false, Zl(1668, 72), Zl(18331, 28)},
                                           SPCase{"WieleZDojazdem", true, Zl(2502, 56), Zl(17497, 44)}),
                         [](const ::testing::TestParamInfo<SPCase>& i) { return std::string(i.param.nazwa); });

// Personal activity abroad: the pkt 7 costs capped at the one-relation limit
// with the information on 193b, the income the revenue less the capped costs.
TEST(ProporcjonDzialOsob, CappedPointAndIncome) {
  ZrodlaFixture f;
  TPITZG* zg = f.DodajPITZG();
  ZrodlaFixture::Ustaw(zg, DO_B "PITZG_ppBPrzychDzialOsob", Zl(10000));
  ZrodlaFixture::Ustaw(zg, DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw", Zl(1500));
  ZrodlaFixture::Ustaw(zg, DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw", Zl(500));
  f.Przelicz();
  TPIT36_PodatekZaplaconyZaGranica* b = f.B193();
  EXPECT_TRUE(b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon->ZJednegoSP->GetValue());
  EXPECT_EQ(Wartosc(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon), Zl(1335));
  EXPECT_EQ(Wartosc(b->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon), Zl(500));
  EXPECT_EQ(Wartosc(b->PIT36_ZagranicaDochodDzialOsobMetProporcjon), Zl(8165));
  EXPECT_EQ(Komunikaty(b->PIT36_pp1PodatekZaplaconyZaGranica, errInfo),
            QStringList{QString::fromUtf8("Kwotę kosztów uzyskania przychodu z tytułu jednego stosunku prawnego art. 13 "
                                          "pkt 7 ustawy (tj. kwotę %1) ograniczono do przysługującego limitu kosztów w "
                                          "wysokości %2 zł.")
                            .arg(Format(QStringLiteral("%m"), {Zl(1500)}),
                                 f.set->GlobalSettings()->LimitPodatkowyAsText(
                                     lpLimitRocznyKUPDzialOsobistaJedenPodmiot, RokPodatkowy))});
}

#undef SP_B
#undef SP_B_INF
#undef DO_B

}  // namespace

}  // namespace Base_ProporcjonZrodla_test
