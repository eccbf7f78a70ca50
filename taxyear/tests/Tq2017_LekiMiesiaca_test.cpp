// The monthly medicines relief on a PIT/O's boxes: the value part on the
// annex's own boxes and the check over every PIT/O of the person in the
// tax-scale returns and PIT-28 of the set.

#include "taxyear/Tq2017_LekiMiesiaca.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/tests/Tq2017_LekiTestForms.h"
#include "testing/NodeTesting.h"
#include "testing/QtPrinters.h"

namespace leki_test {

using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;

const QString kMniejNiz = QString::fromUtf8(
    "Na leki wydano w danym miesiącu mniej niż 100,00 zł - odliczenie za dany miesiąc nie przysługuje.");
const QString kPrzekracza =
    QString::fromUtf8("Kwota do odliczenia za dany miesiąc przekracza kwotę wydaną na leki w danym miesiącu.");
QString Nadwyzka(const char* inny) {
  return QString::fromUtf8(
             "W danym miesiącu można odliczyć tylko nadwyżkę ponad 100,00 zł - jeśli nie odliczyłeś 100,00 zł "
             "przy innym PIT/O załączonym do %1 to popraw kwotę.")
      .arg(QLatin1String(inny));
}
const QString kSuma = QString::fromUtf8(
    "Suma kwot do odliczenia za dany miesiąc przekracza sumę kwot wydaną na leki w danym miesiącu pomniejszoną o "
    "100,00 zł.");

class LekiMiesiaca : public ::testing::Test {
 protected:
  void SetUp() override {
    set = taxyear_test::CheckedSet(rroMalzonkowOsobno);
    skala = Add<TPITSkala>(kdPod);
    pit28 = Add<TPIT28>(kdPod);
  }
  template <class T>
  T* Add(TKogoDane k) {
    return static_cast<T*>(set->AddForm(FormularzClass<T>(), k));
  }
  // March of the person's column of an annex: the expense, and the
  // deductible typed (the switch ticked) when given.
  static TPITO_pp1Rehabilitacyjne* Marzec(TPITO* pito, TKogoDane k, std::optional<int> wydatek,
                                          std::optional<int> doOdliczenia = std::nullopt) {
    TPITO_pp1Rehabilitacyjne* r = pito->Rehab(k);
    if (wydatek) r->Leki[2]->SetValue(Currency::FromUnits(*wydatek));
    if (doOdliczenia) {
      r->PITO_ppRehabNieObliczajAutomatem->SetValue(true);
      r->LekiDoOdliczenia[2]->SetValue(Currency::FromUnits(*doOdliczenia));
    }
    return r;
  }
  void Run() {
    set->InvalidateBranch();
    koltar::testing::Drain(set.get());
  }
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
  TPIT28* pit28 = nullptr;
};

// The value part on the boxes: the excess over 100 zł, 0 up to it, empty
// without an expense; with the switch ticked a computed part is emptied and
// the box becomes the user's, a typed one stays.
TEST_F(LekiMiesiaca, TheValuePartWritesTheMonthsBox) {
  TPITO* pito = skala->Lista->Add();
  TPITO_pp1Rehabilitacyjne* r = pito->Rehab(kdPod);
  r->Leki[0]->SetValue(Currency::FromUnits(250));
  r->Leki[1]->SetValue(Currency::FromUnits(80));
  Run();
  EXPECT_EQ(r->LekiDoOdliczenia[0]->GetValue(), Currency::FromUnits(150));
  EXPECT_FALSE(r->LekiDoOdliczenia[1]->Empty());
  EXPECT_EQ(r->LekiDoOdliczenia[1]->GetValue(), Currency());
  EXPECT_TRUE(r->LekiDoOdliczenia[2]->Empty());
  EXPECT_TRUE(r->LekiDoOdliczenia[0]->IsResultField());

  r->PITO_ppRehabNieObliczajAutomatem->SetValue(true);
  r->LekiDoOdliczenia[1]->SetValue(Currency::FromUnits(5));
  Run();
  EXPECT_TRUE(r->LekiDoOdliczenia[0]->Empty());
  EXPECT_FALSE(r->LekiDoOdliczenia[0]->IsResultField());
  EXPECT_EQ(r->LekiDoOdliczenia[1]->GetValue(), Currency::FromUnits(5));
}

// One annex of the person in the set.
struct JedenCase {
  const char* name;
  bool naPIT28;  // the annex belongs to the PIT-28
  int wydatek;
  std::optional<int> doOdliczenia;  // typed; computed when not given
  QString komunikat;                // on the deductible box; empty: none
};
void PrintTo(const JedenCase& c, std::ostream* os) { *os << c.name; }

class LekiJednegoZalacznika : public LekiMiesiaca, public ::testing::WithParamInterface<JedenCase> {};

TEST_P(LekiJednegoZalacznika, MessageOnTheDeductibleBox) {
  const JedenCase& c = GetParam();
  TPITO* pito = c.naPIT28 ? pit28->Lista->Add() : skala->Lista->Add();
  // The spouse's column of the same annex is another person's month.
  Marzec(pito, kdMal, 1000, 5);
  TPITO_pp1Rehabilitacyjne* r = Marzec(pito, kdPod, c.wydatek, c.doOdliczenia);
  Run();
  if (c.komunikat.isEmpty()) {
    EXPECT_THAT(r->LekiDoOdliczenia[2], HasNoMessagesAt(errMid));
  } else {
    EXPECT_THAT(r->LekiDoOdliczenia[2], HasMessageAt(errMid, c.komunikat));
  }
  EXPECT_EQ(LiczbaWypelnionychLekowMiesiaca(set.get(), kdPod, 3), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LekiJednegoZalacznika,
                         ::testing::Values(JedenCase{"computed", false, 300, std::nullopt, QString()},
                                           JedenCase{"below the limit", false, 80, 10, kMniejNiz},
                                           JedenCase{"above the expense", false, 300, 350, kPrzekracza},
                                           JedenCase{"above the excess, PIT-36", false, 300, 250, Nadwyzka("PIT-28")},
                                           JedenCase{"above the excess, PIT-28", true, 300, 250,
                                                     Nadwyzka("PIT-36/PIT-37")}));

// The month is summed over the person's annexes of both returns: 150 with
// 50 computed on the PIT-36's annex and 50 with 60 typed on the PIT-28's
// exceed the sum of expenses less 100 zł, which each annex alone does not.
// A return the walk does not read, and the person's column on the spouse's
// own return, are told apart.
TEST_F(LekiMiesiaca, TheMonthIsComparedOverTheAnnexesOfTheSet) {
  TPITO* naSkali = skala->Lista->Add();
  TPITO* naPIT28 = pit28->Lista->Add();
  TPITO_pp1Rehabilitacyjne* a = Marzec(naSkali, kdPod, 150);
  TPITO_pp1Rehabilitacyjne* b = Marzec(naPIT28, kdPod, 50, 60);
  auto* pit36l = Add<TPIT36L>(kdPod);
  Marzec(pit36l->Lista->Add(), kdPod, 1000, 1000);
  auto* skalaMalzonka = Add<TPITSkala>(kdMal);
  TPITO* naSkaliMalzonka = skalaMalzonka->Lista->Add();
  Run();
  EXPECT_EQ(a->LekiDoOdliczenia[2]->GetValue(), Currency::FromUnits(50));
  EXPECT_EQ(LiczbaWypelnionychLekowMiesiaca(set.get(), kdPod, 3), 2);
  EXPECT_THAT(a->LekiDoOdliczenia[2], HasMessageAt(errMid, kSuma));
  EXPECT_THAT(b->LekiDoOdliczenia[2], HasMessageAt(errMid, kSuma));

  // The taxpayer's column of the spouse's PIT/O counts for the taxpayer:
  // with 100 more spent there the sum is covered.
  Marzec(naSkaliMalzonka, kdPod, 100, 0);
  Run();
  EXPECT_EQ(LiczbaWypelnionychLekowMiesiaca(set.get(), kdPod, 3), 3);
  EXPECT_THAT(a->LekiDoOdliczenia[2], HasNoMessagesAt(errMid));
  EXPECT_THAT(b->LekiDoOdliczenia[2], HasNoMessagesAt(errMid));
  EXPECT_EQ(LiczbaWypelnionychLekowMiesiaca(set.get(), kdMal, 3), 0);
}

// Without the check of all errors only the value part runs; the low-weight
// pairs point at the missing box.
TEST_F(LekiMiesiaca, TheCheckFlagAndTheMissingBox) {
  TPITO* pito = skala->Lista->Add();
  TPITO_pp1Rehabilitacyjne* r = Marzec(pito, kdPod, std::nullopt, 10);
  r->Leki[3]->SetValue(Currency::FromUnits(300));
  r->LekiDoOdliczenia[3]->SetEmpty(true);
  Run();
  EXPECT_THAT(r->Leki[2],
              HasMessageAt(errLow, QString::fromUtf8("Podano kwotę do odliczenia a nie podano kwoty wydanej na "
                                                     "leki za ten sam miesiąc.")));
  EXPECT_THAT(r->LekiDoOdliczenia[3],
              HasMessageAt(errLow, QString::fromUtf8("Podano kwotę wydaną na leki a nie podano kwoty do odliczenia za "
                                                     "ten sam miesiąc - jeśli kwoty nie chcesz odliczać, wpisz 0.")));
  EXPECT_THAT(r->LekiDoOdliczenia[2], HasMessageAt(errMid, kMniejNiz));

  set->SetCheckAllErrors(false);
  Run();
  EXPECT_THAT(r->Leki[2], HasNoMessagesAt(errUndef));
  EXPECT_THAT(r->LekiDoOdliczenia[2], HasNoMessagesAt(errUndef));
  EXPECT_EQ(r->LekiDoOdliczenia[2]->GetValue(), Currency::FromUnits(10));
}

}  // namespace leki_test
