// The node copy between trees, form class by form class: a form full of
// random user values and locks copied into a like form of another tree
// arrives box for box, with its locks and calculated marks; and what counts
// as the user's data in a column.

#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/tests/ConversionTesting.h"
#include "engine/TEnumItem.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace KopiujWezel_test {

using namespace konwersja_test;

namespace {

using TUtworz = std::function<TFormNode*(IDataTransferSet&)>;

std::vector<TPoleFormularza*> Pola(TFormNode* pNode) {
  std::vector<TPoleFormularza*> wynik;
  std::function<void(TFormNode*)> zbierz = [&](TFormNode* n) {
    if (auto* p = dynamic_cast<TPoleFormularza*>(n)) wynik.push_back(p);
    for (int i = 0; i < n->ChildCount(); ++i) zbierz(n->GetChilds(i));
  };
  zbierz(pNode);
  return wynik;
}

// Random values in the user's boxes and random locks, some on computed
// boxes; answers how many boxes were given a value.
int Wypelnij(TFormNode* pForm, unsigned pZiarno) {
  std::mt19937 los(pZiarno);
  const auto szansa = [&los](int procent) { return static_cast<int>(los() % 100) < procent; };
  int wpisane = 0;
  for (TPoleFormularza* p : Pola(pForm)) {
    if (!p->Enabled()) continue;
    if (!p->GetIsResultField() && szansa(40)) {
      ++wpisane;
      if (auto* o = dynamic_cast<TEnumItem*>(p)) {
        o->SetValue(true);
      } else if (auto* l = dynamic_cast<TPFLogiczne*>(p)) {
        l->SetValue(true);
      } else if (auto* k = dynamic_cast<TPFKwotowe*>(p)) {
        k->SetValue(Currency::FromUnits(static_cast<std::int64_t>(1 + los() % 9000)));
      } else if (auto* t = dynamic_cast<TPFTekst*>(p)) {
        t->SetValue(QStringLiteral("T%1").arg(los() % 1000));
      } else if (auto* n = dynamic_cast<TPFNumeryczne*>(p)) {
        n->SetValue(static_cast<std::int32_t>(1 + los() % 9));
      } else if (auto* d = dynamic_cast<TPFData*>(p)) {
        d->SetValue(42736.0 + static_cast<double>(los() % 365));  // a day of 2017
      } else if (auto* f = dynamic_cast<TPFDouble*>(p)) {
        f->SetValue(static_cast<long double>(1 + los() % 99));
      } else {
        --wpisane;
      }
    }
    if (szansa(8)) p->SetCalcLockByUser(true);
  }
  return wpisane;
}

// What the copy carries besides the values: the user's locks and whether
// the last update came from the calculation, box for box, as the load left
// them (the target's own calculation may change the marks afterwards). A
// mark is compared on the boxes that hold a value; the options of a choice
// travel in their choice's element and carry its mark.
void PorownajZnaczniki(TFormNode* pZrodlo, TFormNode* pCel) {
  const std::vector<TPoleFormularza*> a = Pola(pZrodlo);
  const std::vector<TPoleFormularza*> b = Pola(pCel);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (dynamic_cast<TEnumItem*>(a[i])) continue;
    EXPECT_EQ(a[i]->CalcLockByUser(), b[i]->CalcLockByUser()) << a[i]->ClassPath().toStdString();
    if (a[i]->Empty()) continue;
    EXPECT_EQ(a[i]->LastUpdateBy() == lubCalculations, b[i]->LastUpdateBy() == lubCalculations)
        << a[i]->ClassPath().toStdString();
  }
}

struct FormCase {
  std::string name;
  TDataTransfer_RodzajRozliczenia kind;
  TUtworz create;
};

template <class Getter>
TUtworz Forma(Getter g) {
  return [g](IDataTransferSet& s) -> TFormNode* { return FormularzZ(Trzymaj(g(s)).get()); };
}

// An annex of a return: the return made first, the annex at position 0.
template <class Return, class Annex>
TUtworz Aneks(Return r, Annex a) {
  return [r, a](IDataTransferSet& s) -> TFormNode* {
    auto forma = Trzymaj(r(s));
    if (!forma) return nullptr;
    return FormularzZ(Trzymaj(a(*forma.get())).get());
  };
}

auto Skala(TPITSkalaRodzajPowiazan r) {
  return [r](IDataTransferSet& s) { return s.GetPITSkala(kogo_podatnika, true, r); };
}
auto Skala36 = Skala(rp_PIT36);
auto PIT28 = [](IDataTransferSet& s) { return s.GetPIT28(kogo_podatnika, true); };

std::vector<FormCase> Formy() {
  using S = IDataTransferSet;
  using K = IDataTransferPITSkala;
  const TDataTransfer_RodzajRozliczenia ind = rrPodatnika;
  return {
      {"PIT36", ind, Forma(Skala36)},
      {"PIT37", ind, Forma(Skala(rp_PIT37))},
      {"PIT28", ind, Forma(PIT28)},
      {"PIT36L", ind, Forma([](S& s) { return s.GetPIT36L(kogo_podatnika, true); })},
      {"PIT38", ind, Forma([](S& s) { return s.GetPIT38(kogo_podatnika, true); })},
      {"PIT39", ind, Forma([](S& s) { return s.GetPIT39(kogo_podatnika, true); })},
      {"PIT16A", ind, Forma([](S& s) { return s.GetPIT16A(kogo_podatnika, true); })},
      {"PIT19A", ind, Forma([](S& s) { return s.GetPIT19A(kogo_podatnika, true); })},
      {"PITCFC", ind, Forma([](S& s) { return s.GetPITCFC(kogo_podatnika, 0, true); })},
      {"ZAP3", ind, Forma([](S& s) { return s.GetZAP3(kogo_podatnika, true); })},
      {"PIT11", ind, Forma([](S& s) { return s.GetPIT11(kogo_podatnika, 0, true); })},
      {"PIT40A11A", ind, Forma([](S& s) { return s.GetPIT40A11A(kogo_podatnika, 0, true); })},
      {"PIT8C", ind, Forma([](S& s) { return s.GetPIT8C(kogo_podatnika, 0, true); })},
      {"PITR", ind, Forma([](S& s) { return s.GetPITR(kogo_podatnika, 0, true); })},
      {"PITOP", ind, Forma([](S& s) { return s.GetPITOP(kogo_podatnika, 0, true); })},
      {"PITB", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITB(kogo_podatnika, 0, true); })},
      {"PITZ", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITZ(kogo_podatnika, 0, true); })},
      // A PIT/BR follows a PIT/B.
      {"PITBR", ind, Aneks(Skala36, [](K& k) {
         Trzymaj(k.GetDataTransferPITB(kogo_podatnika, 0, true));
         return k.GetDataTransferPITBR(kogo_podatnika, 0, true);
       })},
      {"PITDS", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITDS(kogo_podatnika, 0, true); })},
      {"PITM", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITM(kogo_podatnika, 0, true); })},
      {"PITZG", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITZG(kogo_podatnika, 0, true); })},
      {"SPRMT", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferSPRMT(kogo_podatnika, 0, true); })},
      {"PITTP", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITTP(kogo_podatnika, 0, true); })},
      {"SSER", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferSSER(kogo_podatnika, 0, true); })},
      {"PITD", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITD(0, true); })},
      {"PIT2K", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferPIT2K(0, true); })},
      {"PITO", rrMalzonkowRazem, Aneks(Skala36, [](K& k) { return k.GetDataTransferPITO(0, true); })},
      {"ORDZU", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferORDZU(0, true); })},
      {"USPW", ind, Aneks(Skala36, [](K& k) { return k.GetDataTransferUSPW(0, true, urpUspDefault); })},
      {"SSEA", ind, Aneks([](S& s) { return Trzymaj(s.GetPITSkala(kogo_podatnika, true, rp_PIT36)).get()
                                              ->GetDataTransferSSER(kogo_podatnika, 0, true); },
                          [](IDataTransferSSER& r) { return r.GetDataTransferSSEA(0, true); })},
      {"SSERA", ind, Aneks([](S& s) { return Trzymaj(s.GetPITSkala(kogo_podatnika, true, rp_PIT36)).get()
                                               ->GetDataTransferSSER(kogo_podatnika, 0, true); },
                           [](IDataTransferSSER& r) { return r.GetDataTransferSSERA(0, true); })},
      {"PIT28A", ind, Aneks(PIT28, [](IDataTransferPIT28& p) { return p.GetDataTransferPIT28A(0, true); })},
      {"PIT28B", ind, Aneks(PIT28, [](IDataTransferPIT28& p) { return p.GetDataTransferPIT28B(0, true); })},
  };
}

class KopiujWezelTest : public ::testing::TestWithParam<FormCase> {};

// The form in a set of its own whose identifiers are moved on by pPrzesun
// forms made and taken out before it.
struct TFormaWZestawie {
  TIntf<IDataTransferSet> set;
  TFormNode* forma = nullptr;
};
TFormaWZestawie Utworz(const FormCase& c, int pPrzesun) {
  TFormaWZestawie w{Zestaw(c.kind)};
  for (int i = 0; i < pPrzesun; ++i) {
    w.set->RemoveForm(TIntf<IDataTransferForm>(w.set->GetPIT8C(kogo_podatnika, 0, true)), false);
  }
  w.forma = c.create(*w.set);
  return w;
}

// A copy as the conversion makes it: the form, then the persons (the
// identification boxes follow them).
void Kopiuj(const TFormaWZestawie& z, const TFormaWZestawie& c) {
  TXmlDocument dokument;
  TKonwerterZestawu::KopiujWezel(z.forma, c.forma, dokument);
  TKonwerterZestawu::KopiujWezel(Obiekt(z.set).Zestaw()->Podatnicy, Obiekt(c.set).Zestaw()->Podatnicy, dokument);
}

TEST_P(KopiujWezelTest, AFormOfRandomUserValuesAndLocksArrivesBoxForBox) {
  const FormCase& c = GetParam();
  for (unsigned ziarno : {1u, 2u, 3u}) {
    SCOPED_TRACE(ziarno);
    // The user's random values settle in a first form; its copy is the
    // source, so that source and target both hold what a load leaves (a box
    // the program computes over the user's value, a choice its rules
    // resolve, come out the same way in both).
    TFormaWZestawie wpisany = Utworz(c, 0);
    TFormaWZestawie zrodlo = Utworz(c, 1);
    TFormaWZestawie cel = Utworz(c, 2);
    ASSERT_NE(wpisany.forma, nullptr);
    ASSERT_NE(zrodlo.forma, nullptr);
    ASSERT_NE(cel.forma, nullptr);
    ASSERT_NE(zrodlo.forma->ID(), cel.forma->ID());
    ASSERT_GT(Wypelnij(wpisany.forma, ziarno), 0);
    Przelicz(wpisany.set);
    Kopiuj(wpisany, zrodlo);
    // The locks travel: every lock of the typed form is on the source.
    const std::vector<TPoleFormularza*> a = Pola(wpisany.forma);
    const std::vector<TPoleFormularza*> b = Pola(zrodlo.forma);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i]->CalcLockByUser(), b[i]->CalcLockByUser()) << a[i]->ClassPath().toStdString();
    }
    Przelicz(zrodlo.set);
    Kopiuj(zrodlo, cel);
    PorownajZnaczniki(zrodlo.forma, cel.forma);
    Przelicz(cel.set);
    EXPECT_GT(koltar::testing::PorownajPola(zrodlo.forma, cel.forma), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormClass, KopiujWezelTest, ::testing::ValuesIn(Formy()),
                         [](const auto& info) { return info.param.name; });

// --- the user's data ----------------------------------------------------------------------------------

class KolumnaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = Zestaw(rrMalzonkowRazem);
    skala = dynamic_cast<TPITSkala*>(Formularz(set->GetPITSkala(kogo_podatnika, true, rp_PIT36)));
    ASSERT_NE(skala, nullptr);
  }
  TIntf<IDataTransferSet> set;
  TPITSkala* skala = nullptr;
};

TEST_F(KolumnaTest, UserDataAreTheFilledInputsOrLockedResultsReachedThroughFieldsOnly) {
  TFormNode* praca = Kol(skala, "DochodyStosunekPracy", 2);
  EXPECT_FALSE(TKonwerterZestawu::ZawieraDaneUzytkownika(praca));
  // A box below a box is reached; its computed sum is no user data of its own.
  Kwota(praca, "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Currency::FromUnits(100));
  Przelicz(set);
  EXPECT_TRUE(TKonwerterZestawu::ZawieraDaneUzytkownika(praca));
  EXPECT_TRUE(TKonwerterZestawu::ZawieraDaneUzytkownika(W(praca, "PIT36PIT37_PrzychSP")));

  // A computed result counts only once the user locks it.
  auto* wynik = [&]() -> TPoleFormularza* {
    for (TPoleFormularza* p : Pola(praca)) {
      if (p->GetIsResultField() && !p->Empty() && p->ChildCount() == 0) return p;
    }
    return nullptr;
  }();
  ASSERT_NE(wynik, nullptr);
  EXPECT_FALSE(TKonwerterZestawu::ZawieraDaneUzytkownika(wynik));
  wynik->SetCalcLockByUser(true);
  EXPECT_TRUE(TKonwerterZestawu::ZawieraDaneUzytkownika(wynik));

  // Data that lie only in a sub-section are not seen from the section.
  TFormNode* dane = Kol(skala, "DaneIdentyfikacyjneOsobyFizycznej", 2);
  Tekst(dane, "NrIdent.NumerIdentyfikacyjnyOsobyFizycznej", QStringLiteral("44051401359"));
  EXPECT_FALSE(TKonwerterZestawu::ZawieraDaneUzytkownika(dane));
  EXPECT_TRUE(TKonwerterZestawu::ZawieraDaneUzytkownika(W(dane, "NrIdent")));
  Tekst(dane, "Nazwisko", QStringLiteral("Nowak"));
  EXPECT_TRUE(TKonwerterZestawu::ZawieraDaneUzytkownika(dane));
}

struct ColumnCase {
  std::string name;
  std::function<void(TPITSkala*, IDataTransferPITSkala&)> fill;  // the spouse's data
  bool pit36;
  bool osoby;
};

class KolumnaDanychTest : public KolumnaTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(KolumnaDanychTest, TellsThePit36OnlyDataOfAPersonFromTheDataBothTake) {
  auto forma = Trzymaj(set->GetPITSkala(kogo_podatnika, false, rp_PIT36));
  GetParam().fill(skala, *forma.get());
  Przelicz(set);
  EXPECT_EQ(TKonwerterZestawu::DaneWymagajaPIT36(skala, kdMal), GetParam().pit36);
  EXPECT_EQ(TKonwerterZestawu::ZawieraDaneOsoby(skala, kdMal), GetParam().osoby);
  EXPECT_FALSE(TKonwerterZestawu::DaneWymagajaPIT36(skala, kdPod));
  EXPECT_FALSE(TKonwerterZestawu::ZawieraDaneOsoby(skala, kdPod));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, KolumnaDanychTest,
    ::testing::Values(
        ColumnCase{"DomesticWages",
                   [](TPITSkala* s, IDataTransferPITSkala&) {
                     Kwota(Kol(s, "DochodyStosunekPracy", 2), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj",
                           Currency::FromUnits(100));
                   },
                   false, true},
        ColumnCase{"ForeignWages",
                   [](TPITSkala* s, IDataTransferPITSkala&) {
                     Kwota(Kol(s, "DochodyStosunekPracy", 2), "PIT36PIT37_PrzychSP.PIT36_ppPrzychSPZagr",
                           Currency::FromUnits(100));
                   },
                   true, true},
        ColumnCase{"InterestOnALoan",
                   [](TPITSkala* s, IDataTransferPITSkala&) {
                     Kwota(Kol(s, "OdliczeniaOdDochoduMalzonkow", 2), "PIT36_ppOdsetkiOdKredytu",
                           Currency::FromUnits(100));
                   },
                   true, true},
        ColumnCase{"SpousesPitB",
                   [](TPITSkala*, IDataTransferPITSkala& f) {
                     ASSERT_NE(Formularz(f.GetDataTransferPITB(kogo_malzonka, 0, true)), nullptr);
                   },
                   true, true},
        ColumnCase{"SpousesPitDS",
                   [](TPITSkala*, IDataTransferPITSkala& f) {
                     ASSERT_NE(Formularz(f.GetDataTransferPITDS(kogo_malzonka, 0, true)), nullptr);
                   },
                   true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace KopiujWezel_test
