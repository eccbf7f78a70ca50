// The whole-settlement copy: a settlement holding every form and annex class
// comes back box by box, and the copy shares nothing with the user's set.

#include "taxyear/tests/Zestaw_Fixture.h"

#include "engine/TCopyState.h"
#include "engine/TPFNumeryczne.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace Tq2017_KopiaZestawu_test {

using namespace zestaw_test;
namespace Klasa = Tq2017::Klasa;

namespace {

class StaleNumery : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString&) const override { return QStringLiteral("7"); }
};

// A settlement of the kind with every form the kind allows for both persons,
// one item in every list (every annex class), every box the user may type
// filled, computed. The forms come in the order the set lists its classes
// (which differs from run to run), or with pPoNazwie by class name.
std::unique_ptr<TZestawFormularzy> PelneRozliczenie(TEnumRodzajRozliczenia pKind, bool pPoNazwie = false) {
  auto set = NowyZestaw(pKind);
  std::vector<TFormularzClass> klasy = set->FormularzClasses();
  if (pPoNazwie) {
    std::sort(klasy.begin(), klasy.end(),
              [](const TFormularzClass& a, const TFormularzClass& b) { return a.Name < b.Name; });
  }
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const TFormularzClass& c : klasy) {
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

// Every pKrok-th amount the user typed in the first tree that no
// computation writes raised by
// 1 234,56 zł, in every given tree alike (trees of the same shape).
void ZmienWpisane(const std::vector<TFormNode*>& pDrzewa, int pKrok, int& pLicznik) {
  if (dynamic_cast<TPodatnicy*>(pDrzewa.front())) return;
  auto* k = dynamic_cast<TPFKwotowe*>(pDrzewa.front());
  if (k && k->LastUpdateBy() == lubExternal && k->ValueProviders().IsEmpty() && !k->GetIsEmptyWithoutCalculation() &&
      k->Enabled() && ++pLicznik % pKrok == 0) {
    for (TFormNode* d : pDrzewa) {
      if (auto* kd = dynamic_cast<TPFKwotowe*>(d)) {
        // Read first, in every tree as in the first one: a box that an
        // earlier change marked (a component list fed by another form) is
        // brought up to date before it is changed, as the user sees it.
        kd->Enabled();
        kd->SetValue(kd->InputValue() + Currency::FromUnits(1234, 5600));
      }
    }
  }
  for (int i = 0; i < pDrzewa.front()->ChildCount(); ++i) {
    std::vector<TFormNode*> dzieci;
    for (TFormNode* d : pDrzewa) dzieci.push_back(d->GetChilds(i));
    ZmienWpisane(dzieci, pKrok, pLicznik);
  }
}

void Porownaj(TFormNode* a, TFormNode* b, const char* pGdzie) {
  QStringList roznice;
  Roznice(a, b, QString(), roznice);
  EXPECT_TRUE(roznice.isEmpty()) << pGdzie << ":\n" << roznice.join(QLatin1Char('\n')).toStdString();
}

// The copy that takes over the user's computed state holds the boxes the
// copy computed anew holds.
TEST_P(KopiaZestawu, TakingTheComputedStateGivesWhatARecalculationGives) {
  auto set = PelneRozliczenie(GetParam());
  auto przeliczona = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  auto zeStanu = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Stan);
  Porownaj(przeliczona.get(), zeStanu.get(), "copied");
}

// ... also after the same entries are changed in both (the changes spread
// through the links the copy took over).
TEST_P(KopiaZestawu, EditsAfterTakingTheComputedStateSpreadAsAfterARecalculation) {
  auto set = PelneRozliczenie(GetParam());
  auto przeliczona = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  auto zeStanu = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Stan);
  int licznik = 0;
  ZmienWpisane({przeliczona.get(), zeStanu.get()}, 7, licznik);
  EXPECT_GT(licznik, 20);
  Tq2017::KoniecObliczenKopii(przeliczona.get());
  Tq2017::KoniecObliczenKopii(zeStanu.get());
  Porownaj(przeliczona.get(), zeStanu.get(), "edited");
}

// The first recalculated copy walks its links and gives the user's set the
// order it kept; the next copy's full recalculation sweeps by it. That copy
// ends as a copy whose recalculation walked (the set's one-sweep marking
// off), also after the same edits in both. The set's own next full
// recalculation (which sweeps only when the set stands queued as the copy
// did) leaves the set as the copies.
TEST_P(KopiaZestawu, ACopySweptByTheCarriedOrderEndsAsOneMarkedThroughItsLinks) {
  auto set = PelneRozliczenie(GetParam());
  TGlobalSettings* gs = set->GlobalSettings();
  gs->SetFullSweepEnabled(false);
  auto przezLinki = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  gs->SetFullSweepEnabled(true);
  auto pierwsza = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  auto druga = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  EXPECT_EQ(przezLinki->GlobalSettings()->FullSweeps(), 0u);
  EXPECT_EQ(pierwsza->GlobalSettings()->FullSweeps(), 0u);
  EXPECT_EQ(druga->GlobalSettings()->FullSweeps(), 1u);
  Porownaj(przezLinki.get(), druga.get(), "swept");

  set->InvalidateBranch();
  koltar::testing::Drain(set.get());
  Porownaj(set.get(), pierwsza.get(), "the set swept");

  int licznik = 0;
  ZmienWpisane({przezLinki.get(), druga.get()}, 7, licznik);
  EXPECT_GT(licznik, 20);
  Tq2017::KoniecObliczenKopii(przezLinki.get());
  Tq2017::KoniecObliczenKopii(druga.get());
  Porownaj(przezLinki.get(), druga.get(), "edited");
}

// A copy made while the user's set still has changes to compute (as the
// relief makes it, from inside a pass) computes them: the recalculated copy
// does not put back the stale saved values of what was still to compute, and
// holds what the copy that takes over the state holds. (The forms in a fixed
// order: in some orders the recalculated copy splits the health
// contributions otherwise than the user's set, the state copy does not.)
TEST_P(KopiaZestawu, ACopyMadeBeforeTheUsersChangesAreComputedComputesThem) {
  auto set = PelneRozliczenie(GetParam(), true);
  int licznik = 0;
  ZmienWpisane({set.get()}, 5, licznik);
  EXPECT_GT(licznik, 20);
  auto przeliczona = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Przeliczenie);
  auto zeStanu = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Stan);
  Porownaj(przeliczona.get(), zeStanu.get(), "pending");
}

// The copy whose forms are made from an outline of the user's tree ends as
// the copy made by reading the whole tree, node by node: identifiers,
// states, locks, links, writers and the settings; also when the user's set
// still has changes to compute. (The loaded-value records are those of the
// nodes that were read.)
TEST_P(KopiaZestawu, TheOutlineEndsAsTheWholeElementTree) {
  auto set = PelneRozliczenie(GetParam());
  for (int krok : {0, 5}) {
    if (krok > 0) {
      int licznik = 0;
      ZmienWpisane({set.get()}, krok, licznik);
    }
    auto calosc = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::StanZPelnegoZapisu);
    const std::uint64_t odrzucone = Tq2017::LiczbaKopiiZZarysuOdrzuconego();
    auto zarys = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Stan);
    EXPECT_EQ(Tq2017::LiczbaKopiiZZarysuOdrzuconego(), odrzucone);
    const QStringList roznice = RozniceStanuZestawow(calosc.get(), zarys.get(), false);
    EXPECT_TRUE(roznice.isEmpty()) << krok << ":\n" << roznice.join(QLatin1Char('\n')).toStdString();
  }
}

class TWiersze : public TFormulDataList {
 public:
  using TFormulDataList::TFormulDataList;
  TFormNode* AddItem() override {
    auto* wiersz = TFormNode::CreateObj<TPFTekst>(this, QStringLiteral("Wiersz"), true);
    TFormulDataList::AddItem(wiersz);
    return wiersz;
  }
  using TFormulDataList::AddItem;
};

// A form whose rows follow a number box: reading the saved number makes the
// rows, as typing it does.
class TFormaZWierszami : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TPFNumeryczne* Liczba = nullptr;
  TWiersze* Wiersze = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    TFormNode::CreateObj<TPFTekst>(this, QStringLiteral("Nr dokumentu"), true);
    Liczba = TFormNode::CreateObj<TPFNumeryczne>(this, QStringLiteral("Liczba"), true);
    Wiersze = TFormNode::CreateObj<TWiersze>(this, QStringLiteral("Wiersze"), true);
    Liczba->SetOnSetValue([this](TFormNode*) {
      while (Wiersze->GetCountWithoutCalcInvok() < Liczba->GetValue()) Wiersze->AddItem();
    });
  }
};

// Where the outline does not make the user's tree (here rows made by a value
// being read), the copy is made from the whole tree, and is complete.
TEST(KopiaZestawuZarys, ATreeTheOutlineDoesNotMakeIsCopiedFromTheWholeTree) {
  auto set = NowyZestaw(rroPodatnika);
  set->RegisterFormularzClass(FormularzClass<TFormaZWierszami>());
  auto* forma = static_cast<TFormaZWierszami*>(set->AddForm(FormularzClass<TFormaZWierszami>(), kdPod));
  ASSERT_NE(forma, nullptr);
  forma->Liczba->SetValue(3);
  koltar::testing::Drain(set.get());
  ASSERT_EQ(forma->Wiersze->GetCountWithoutCalcInvok(), 3);

  const std::uint64_t odrzucone = Tq2017::LiczbaKopiiZZarysuOdrzuconego();
  auto zarys = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::Stan);
  EXPECT_EQ(Tq2017::LiczbaKopiiZZarysuOdrzuconego(), odrzucone + 1);
  auto calosc = Tq2017::KopiaZestawu(set.get(), Tq2017::TSposobKopii::StanZPelnegoZapisu);
  ASSERT_NE(zarys, nullptr);
  EXPECT_TRUE(TCopyState::SameShape(set.get(), zarys.get()));
  const QStringList roznice = RozniceStanuZestawow(calosc.get(), zarys.get());
  EXPECT_TRUE(roznice.isEmpty()) << roznice.join(QLatin1Char('\n')).toStdString();
}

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

}  // namespace Tq2017_KopiaZestawu_test
