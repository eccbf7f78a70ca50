// The whole-settlement copy: a settlement holding every form and annex class
// comes back box by box, and the copy shares nothing with the user's set.

#include "taxyear/tests/Zestaw_Fixture.h"

#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <gtest/gtest.h>

using namespace zestaw_test;
namespace Klasa = Tq2017::Klasa;

namespace {

class StaleNumery : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString&) const override { return QStringLiteral("7"); }
};

// A settlement of the kind with every form the kind allows for both persons,
// one item in every list (every annex class), every box the user may type
// filled, computed.
std::unique_ptr<TZestawFormularzy> PelneRozliczenie(TEnumRodzajRozliczenia pKind) {
  auto set = NowyZestaw(pKind);
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const TFormularzClass& c : set->FormularzClasses()) {
      if (c.Create) set->AddForm(c, k);
    }
  }
  koltar::testing::Drain(set.get());
  for (int round = 0; round < 3; ++round) {
    DodajDoPustychList(set.get());
    koltar::testing::Drain(set.get());
  }
  int licznik = 0;
  // Texts only in one kind: their checks make the passes slow.
  WypelnijPuste(set.get(), licznik, pKind == rroMalzonkowRazem);
  koltar::testing::Drain(set.get());
  return set;
}

// The classes of the forms and annexes a tree holds.
void Klasy(TFormNode* pNode, QSet<QString>& pKlasy) {
  if (dynamic_cast<TFormularzKogoData*>(pNode) || dynamic_cast<TZalacznikKogoData*>(pNode)) {
    pKlasy.insert(pNode->ClassName());
  }
  for (int i = 0; i < pNode->ChildCount(); ++i) Klasy(pNode->GetChilds(i), pKlasy);
}

class KopiaZestawu : public ::testing::TestWithParam<TEnumRodzajRozliczenia> {};

TEST_P(KopiaZestawu, HoldsEveryFormAndAnnexAndRecalculatesToTheSameValues) {
  auto set = PelneRozliczenie(GetParam());
  QSet<QString> klasy;
  Klasy(set.get(), klasy);
  // Every registered class is in the settlement (the spouses' kinds only
  // where the kind allows the spouse's and the one-person forms).
  for (const TFormularzClass& c : set->FormularzClasses()) {
    if (GetParam() == rroMalzonkowOsobno) {
      EXPECT_TRUE(klasy.contains(c.Name)) << c.Name.toStdString();
    }
  }
  EXPECT_TRUE(klasy.contains(QLatin1String(Klasa::PITR)));
  EXPECT_TRUE(klasy.contains(QLatin1String(Klasa::PITBR)));
  EXPECT_TRUE(klasy.contains(QLatin1String(Klasa::PITDS)));
  EXPECT_TRUE(klasy.contains(QLatin1String(Klasa::PITTP)));

  const std::uint64_t przed = Tq2017::LiczbaKopiiZestawu();
  auto kopia = Tq2017::KopiaZestawu(set.get());
  ASSERT_NE(kopia, nullptr);
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), przed + 1);
  EXPECT_TRUE(kopia->Mirror);
  EXPECT_FALSE(set->Mirror);
  EXPECT_EQ(kopia->Parent(), nullptr);
  EXPECT_EQ(kopia->_RodzajRozliczenia(), GetParam());
  EXPECT_EQ(kopia->FormularzClasses().size(), set->FormularzClasses().size());

  QStringList roznice;
  Roznice(set.get(), kopia.get(), QString(), roznice);
  EXPECT_TRUE(roznice.isEmpty()) << roznice.join(QLatin1Char('\n')).toStdString();

  // Recalculated from scratch, the copy still holds the same values.
  kopia->InvalidateBranch();
  Tq2017::KoniecObliczenKopii(kopia.get());
  roznice.clear();
  Roznice(set.get(), kopia.get(), QString(), roznice);
  EXPECT_TRUE(roznice.isEmpty()) << roznice.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, KopiaZestawu, ::testing::Values(rroMalzonkowOsobno, rroMalzonkowRazem, rroPodatnika));

TEST(KopiaZestawuNiezaleznosc, SharesOnlyTheBoxNumbersAndTheClock) {
  auto set = NowyZestaw(rroPodatnika);
  auto numery = std::make_shared<StaleNumery>();
  PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(numery);
  PITGlobalSettings(set.get())->SetClock([] { return QDate(2018, 3, 1); });
  set->GlobalSettings()->SetCheckAllErrors(true);
  auto* pit = Dodaj(set.get(), Klasa::PITSkala, kdPod);
  ASSERT_NE(pit, nullptr);
  koltar::testing::Drain(set.get());

  auto kopia = Tq2017::KopiaZestawu(set.get());
  TPITGlobalSettings* own = PITGlobalSettings(kopia.get());
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, PITGlobalSettings(set.get()));
  EXPECT_EQ(own->AnalyticFieldNumbers(), numery.get());
  EXPECT_EQ(own->Today(), QDate(2018, 3, 1));
  EXPECT_FALSE(own->CheckAllErrors());

  // An edit of the copy leaves the user's set as it was.
  auto* kopiaPit = dynamic_cast<TFormularzKogoData*>(kopia->GetItem(0));
  ASSERT_NE(kopiaPit, nullptr);
  EXPECT_NE(kopiaPit, pit);
  EXPECT_EQ(kopiaPit->GlobalSettings(), kopia->GlobalSettings());
  EXPECT_TRUE(set->UpdatedObjects().empty());
  kopiaPit->SetEnabled(false);
  EXPECT_TRUE(pit->Enabled());
  EXPECT_EQ(Tq2017::KopiaZestawu(nullptr), nullptr);
}

}  // namespace
