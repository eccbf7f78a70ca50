// The yearly cost limits the set's generator checks on a PIT-36 over its
// domestic and foreign sections: the message on the form node, its weight,
// the limit itself passing, the employee costs only above the ticket costs,
// never on a PIT-37 and only with the full check.

#include "forms/pit36/tests/Base_Fixture.h"

#include "engine/TEnumItem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Base_GeneratorLimity_test {

using namespace base_test;

namespace {

constexpr const char* kArt13Pkt5Kraj =
    "DochodyDzialOsob|PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
    "PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw";
constexpr const char* kArt13Pkt5Zagr =
    "ObliczeniePodatkuMalzonkow|PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodDzialOsobMetProgres."
    "PIT36_ZagranicaKosztyDzialOsobMetProgres.PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres";
constexpr const char* kSPKw = "DochodyStosunekPracy|PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw";
constexpr const char* kSPBilety = "DochodyStosunekPracy|PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety";
constexpr const char* kSPPoLimicie = "DochodyStosunekPracy|PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKwPoLimicie";

// "pair|path": the box at path in column k of the pair section.
TFormNode* WKolumnie(TPITSkala* f, const char* gdzie, int k) {
  const QStringList czesci = QString::fromLatin1(gdzie).split(QLatin1Char('|'));
  TFormNode* para = f->FindMember(czesci[0]);
  if (!para) return nullptr;
  int n = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* c = para->GetChilds(i);
    if (dynamic_cast<IKogoDane*>(c) && ++n == k) return c->FindMember(czesci[1]);
  }
  return nullptr;
}

struct LimitCase {
  const char* nazwa;
  bool pit37;
  bool wszystkie;
  std::vector<std::pair<const char*, Currency>> kwoty;
  TErrorWeight waga;  // errUndef: no message
  const char* fragment;
  int kolumna = 1;       // the column the amounts go into
  bool wspolnie = false;  // joint taxation: the spouse column is tested too
};

class LimityKosztow : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimityKosztow, OnTheFormNode) {
  const LimitCase& c = GetParam();
  BaseFixture f(c.wspolnie ? rroMalzonkowRazem : rroPodatnika);
  f.set->SetCheckAllErrors(c.wszystkie);
  f.UstawRodzaj(c.pit37);
  f.UstawMetode(c.wspolnie ? "OpodatkowWspolnieZMalzonkiemZyjacym" : "OpodatkowIndywidualne");
  for (const auto& [gdzie, kwota] : c.kwoty) {
    auto* p = dynamic_cast<TPFKwotowe*>(WKolumnie(f.skala, gdzie, c.kolumna));
    ASSERT_NE(p, nullptr) << gdzie;
    BaseFixture::Trzymaj(p, kwota);
  }
  f.Przelicz();
  QStringList limity;
  std::vector<TErrorWeight> wagi;
  if (const TErrors* e = f.skala->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) {
      if (!e->GetError(i)->Text().startsWith(QString::fromUtf8("Łączna"))) continue;
      limity << e->GetError(i)->Text();
      wagi.push_back(e->GetError(i)->Weight());
    }
  }
  if (c.waga == errUndef) {
    EXPECT_TRUE(limity.isEmpty()) << limity.join('|').toStdString();
    return;
  }
  ASSERT_EQ(limity.size(), 1) << limity.join('|').toStdString();
  EXPECT_EQ(wagi[0], c.waga);
  EXPECT_TRUE(limity[0].contains(QString::fromUtf8(c.fragment))) << limity[0].toStdString();
  const QString osoba = c.kolumna == 1 ? QStringLiteral("dla podatnika") : QString::fromUtf8("dla małżonka");
  EXPECT_TRUE(limity[0].contains(osoba)) << limity[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PIT36, LimityKosztow,
    ::testing::Values(
        // 1500 at home and 600 abroad exceed 2002.05 together.
        LimitCase{"Art13Pkt5DomesticAndForeign", false, true, {{kArt13Pkt5Kraj, Zl(1500)}, {kArt13Pkt5Zagr, Zl(600)}},
                  errHigh2, "art. 13 pkt 5 ustawy"},
        LimitCase{"Art13Pkt5SpouseColumnOfAJointReturn", false, true,
                  {{kArt13Pkt5Kraj, Zl(1500)}, {kArt13Pkt5Zagr, Zl(600)}}, errHigh2, "art. 13 pkt 5 ustawy", 2, true},
        LimitCase{"Art13Pkt5SpouseColumnOfAnIndividualReturn", false, true,
                  {{kArt13Pkt5Kraj, Zl(1500)}, {kArt13Pkt5Zagr, Zl(600)}}, errUndef, "", 2, false},
        LimitCase{"Art13Pkt5OnPIT37", true, true, {{kArt13Pkt5Kraj, Zl(1500)}, {kArt13Pkt5Zagr, Zl(600)}}, errUndef,
                  ""},
        LimitCase{"Art13Pkt5WithoutFullCheck", false, false,
                  {{kArt13Pkt5Kraj, Zl(1500)}, {kArt13Pkt5Zagr, Zl(600)}}, errUndef, ""},
        // One employment without commuting: 1335 passes, a grosz more does not.
        LimitCase{"EmployeeAtTheLimit", false, true, {{kSPKw, Zl(2000)}, {kSPPoLimicie, Zl(1335)}}, errUndef, ""},
        LimitCase{"EmployeeAboveTheLimit", false, true,
                  {{kSPKw, Zl(2000)}, {kSPPoLimicie, Currency::FromUnits(1335, 100)}}, errLow,
                  "z jednego stosunku pracy przekracza"},
        // Claimed costs not above the ticket costs: no limit applies.
        LimitCase{"EmployeeWithinTickets", false, true,
                  {{kSPKw, Zl(2000)}, {kSPBilety, Zl(2000)}, {kSPPoLimicie, Zl(5000)}}, errUndef, ""}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.nazwa); });

}  // namespace

}  // namespace Base_GeneratorLimity_test
