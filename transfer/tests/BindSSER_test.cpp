#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/tests/BindingTestHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace BindSSER_test {

using namespace binding_test;

namespace {

TDataTransferForm* Jako(const TIntf<IDataTransferForm>& p) { return dynamic_cast<TDataTransferForm*>(p.get()); }

// A PIT-36 of a set with the program's own classes, with one SSE-R and one
// annex of each kind under it.
struct TZestawSSER {
  TIntf<TDataTransferSet> Set{new TDataTransferSet(rrPodatnika)};
  TIntf<IDataTransferPITSkala> PIT = Set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferSSER> SSER = PIT ? PIT->GetDataTransferSSER(kogo_podatnika, 0, true) : nullptr;
  TIntf<IDataTransferForm> SSERA = SSER ? TIntf<IDataTransferForm>(SSER->GetDataTransferSSERA(0, true)) : nullptr;
  TIntf<IDataTransferForm> SSEA = SSER ? TIntf<IDataTransferForm>(SSER->GetDataTransferSSEA(0, true)) : nullptr;
  TDataTransferForm* Forma(const QString& k) const {
    if (k == u"TSSER") return dynamic_cast<TDataTransferForm*>(SSER.get());
    return Jako(k == u"TSSERA" ? SSERA : SSEA);
  }
};

class BindSSEFormTest : public ::testing::TestWithParam<const char*> {};

// Bound through its getter: every member the table walks is there with its
// kind; SSE-R/A and SSE/A carry every record of their slice, SSE-R puts none
// of its identifiers in the analytic table.
TEST_P(BindSSEFormTest, TheGetterBindsEveryMember) {
  const QString klasa = QString::fromUtf8(GetParam());
  TZestawSSER z;
  TDataTransferForm* f = z.Forma(klasa);
  ASSERT_TRUE(f && f->Form());
  EXPECT_EQ(f->Form()->ClassName(), klasa);
  SprawdzCzlony(f->Form(), klasa);
  if (klasa != u"TSSER") SprawdzWycinek(f, GetParam());
  if (klasa == u"TSSER") {
    QSet<QString> tabela;
    for (int i = 0; i < kAnalyticTableSize; ++i) tabela.insert(QString::fromUtf8(kAnalyticTable[i].AnalyticID).toLower());
    for (int i = 0; i < f->ItemCount(); ++i) EXPECT_FALSE(tabela.contains(f->Item(i)->Analytic().toLower())) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, BindSSEFormTest, ::testing::Values("TSSER", "TSSERA", "TSSEA"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

struct SpotCase {
  const char* Klasa;
  const char* Symbol;
  int Numer;
  const char* Etykieta;
  const char* Identyfikator;
  const char* Wlasciciel;  // the box it is a sub-box of, or nullptr
};

class BindSSESpotTest : public ::testing::TestWithParam<SpotCase> {};

// The submitter's sub-boxes with their own numbers (the labels of the calls
// on SSE-R, the slice's letters on the annexes), the three-way choices 38a
// and 58a without a type word, box 120 as "C.1.r3", the repeated blocks.
TEST_P(BindSSESpotTest, SymbolNumberLabelAndIdentifier) {
  const SpotCase& p = GetParam();
  TZestawSSER z;
  TDataTransferForm* f = z.Forma(QString::fromUtf8(p.Klasa));
  ASSERT_TRUE(f);
  TDataTransferItem* i = f->FindItemObj(QString::fromUtf8(p.Symbol));
  ASSERT_TRUE(i) << p.Symbol;
  EXPECT_EQ(i->nrPola(), p.Numer);
  EXPECT_EQ(i->UserSymbol(), QString::fromUtf8(p.Etykieta));
  EXPECT_EQ(i->Analytic(), QString::fromUtf8(p.Identyfikator));
  if (p.Wlasciciel) {
    ASSERT_TRUE(i->ParentItem());
    EXPECT_EQ(i->ParentItem(), f->FindItemObj(QString::fromUtf8(p.Wlasciciel)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BindSSESpotTest,
    ::testing::Values(
        SpotCase{"TSSER", "106", 106, "6a", "SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", "6"},
        SpotCase{"TSSER", "108", 108, "6c", "SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data", "6"},
        SpotCase{"TSSER", "120", 120, "C.1.r3", "SSER.SSER_InnaPomoc.Tekst", nullptr},
        SpotCase{"TSSER", "1038", 1038, "38a", "SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu", "38"},
        SpotCase{"TSSER", "1058_3", 0, "1058_3",
                 "SSER.SSER_Podatek.SSER_pp1Podatek.FormaOpodatPodatekOsPrawnych.Logiczny", nullptr},
        SpotCase{"TSSER", "72", 72, "72", "SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_AdresSiedzibySpolki.Tekst", nullptr},
        SpotCase{"TSSERA", "173", 173, "3a",
                 "SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", "3"},
        SpotCase{"TSSERA", "175", 175, "3c",
                 "SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data", "3"},
        SpotCase{"TSSERA", "33", 33, "",
                 "SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_RodzajPodatku.Tekst", nullptr},
        SpotCase{"TSSERA", "163", 163, "",
                 "SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_RodzajKosztu.Liczba", nullptr},
        SpotCase{"TSSEA", "106", 106, "5b",
                 "SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst", "5"},
        SpotCase{"TSSEA", "40", 40, "", "SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_AdresSiedzibySpolki.Tekst", nullptr}),
    [](const ::testing::TestParamInfo<SpotCase>& i) {
      return std::string(i.param.Klasa) + "_" + QString::fromUtf8(i.param.Symbol).replace(u'_', u'x').toStdString();
    });

// The repeated blocks by formula: SSE-R's two partnerships at 63-72, SSE/A's
// seven at 6-40, SSE-R/A's six aid rows at 4-33 and 26 cost rows at 34-163;
// nothing past them but the submitter's sub-boxes (and SSE-R's box 120).
TEST(BindSSETest, TheBlocksFillTheirBoxes) {
  TZestawSSER z;
  struct {
    const char* Klasa;
    int Od, Do;
  } const przypadki[] = {{"TSSER", 63, 74}, {"TSSERA", 4, 163}, {"TSSEA", 6, 40}};
  for (const auto& p : przypadki) {
    TDataTransferForm* f = z.Forma(QString::fromUtf8(p.Klasa));
    ASSERT_TRUE(f);
    std::set<int> numery;
    int ponad = 0;
    for (int n : NumeryPol(f)) {
      if (n >= p.Od && n <= p.Do) numery.insert(n);
      if (n > p.Do && n < 600) ++ponad;
    }
    EXPECT_EQ(static_cast<int>(numery.size()), p.Do - p.Od + 1) << p.Klasa;
    // SSE-R: 106-108 and 120; the annexes: their three sub-boxes.
    EXPECT_EQ(ponad, QString::fromUtf8(p.Klasa) == u"TSSER" ? 4 : 3) << p.Klasa;
  }
}

}  // namespace

}  // namespace BindSSER_test
