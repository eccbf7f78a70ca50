// A whole joint PIT-36 with its PIT/O annexes recalculated from scratch: the
// marking of the whole tree in one sweep and the check pass that leaves out
// what the value pass has just computed give the same queues, the same order
// of the changed nodes handed back, the same values and the same messages as
// the marking through the links and the check pass that computes again.

#include "forms/pit36/tests/Road_Fixture.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Road_PelnePrzeliczenie_test {

using namespace road_test;

// The identifiers of the nodes of a queue (the trees are built alike, so
// equal nodes have equal identifiers).
std::vector<int> Id(const std::vector<TFormNode*>& nodes) {
  std::vector<int> ids;
  for (const TFormNode* n : nodes) ids.push_back(n ? n->ID() : 0);
  return ids;
}

// What a full recalculation leaves: the queues right after the marking, the
// order of the changed nodes handed back (a form's own nodes after it, -1
// closing each form), then every node's pass states and messages and every
// field's value.
struct Przebieg {
  std::vector<int> kolejkaDrzewa;
  std::vector<std::vector<int>> kolejkiFormularzy;
  std::vector<int> oddane;
  std::vector<int> stany;
  std::vector<QStringList> komunikaty;
  std::vector<QString> wartosci;
};

Przebieg Zapisz(RoadFixture& f, bool calosc) {
  Przebieg p;
  TFormNode* root = f.set.get();
  if (calosc) {
    root->SetBranchToCalculate();
    p.kolejkaDrzewa = Id(root->GlobalSettings()->UpdatedObjectSet().Items());
    std::function<void(TFormNode*)> kolejki = [&](TFormNode* n) {
      if (n->HasRegisterChanges()) p.kolejkiFormularzy.push_back(Id(n->UpdatedObjects()));
      for (int i = 0; i < n->ChildCount(); ++i) kolejki(n->GetChilds(i));
    };
    kolejki(root);
  }
  while (TFormNode* n = root->GetNextModifedObject()) {
    p.oddane.push_back(n->ID());
    if (n == root) continue;
    while (TFormNode* m = n->GetNextModifedObject()) p.oddane.push_back(m->ID());
    p.oddane.push_back(-1);
  }
  std::function<void(TFormNode*)> stan = [&](TFormNode* n) {
    p.stany.push_back(static_cast<int>(n->States()) * 2 + (n->ToRecalculate() ? 1 : 0));
    p.komunikaty.push_back(koltar::testing::MessagesOf(n));
    for (int i = 0; i < n->ChildCount(); ++i) stan(n->GetChilds(i));
  };
  stan(root);
  std::function<void(TFormNode*)> wartosc = [&](TFormNode* n) {
    if (auto* pole = dynamic_cast<TPoleFormularza*>(n)) p.wartosci.push_back(pole->AsVariant().toString());
    for (int i = 0; i < n->ChildCount(); ++i) wartosc(n->GetChilds(i));
  };
  wartosc(root);
  return p;
}

void Porownaj(const Przebieg& stary, const Przebieg& nowy, const char* krok) {
  SCOPED_TRACE(krok);
  EXPECT_EQ(stary.kolejkaDrzewa, nowy.kolejkaDrzewa);
  EXPECT_EQ(stary.kolejkiFormularzy, nowy.kolejkiFormularzy);
  EXPECT_EQ(stary.oddane, nowy.oddane);
  EXPECT_EQ(stary.stany, nowy.stany);
  EXPECT_EQ(stary.komunikaty, nowy.komunikaty);
  EXPECT_EQ(stary.wartosci, nowy.wartosci);
}

// The joint PIT-36 of the road: both columns filled, with one PIT/O.
struct Zeznanie {
  explicit Zeznanie(bool jednymPrzebiegiem) : f(rroMalzonkowRazem) {
    f.set->GlobalSettings()->SetFullSweepEnabled(jednymPrzebiegiem);
    f.Rodzaj(false);
    f.Wypelnij(1, Osoba{Zl(71335), Zl(3000), true, true, Zl(9000), Zl(9500, 12), Zl(5400, 30)});
    f.Wypelnij(2, Osoba{Zl(41335, 50), Zl(1335), false, false, Zl(4000), Zl(6500), Zl(3100, 10)});
    f.DodajPITO(1, Zl(1200), Zl(300), Zl(800), Zl(150));
    f.Przelicz();
  }
  RoadFixture f;
};

TEST(RoadPelnePrzeliczenie, OneSweepMatchesTheWalkThroughTheLinks) {
  Zeznanie stary(false);
  Zeznanie nowy(true);
  ASSERT_EQ(koltar::testing::PorownajPola(stary.f.set.get(), nowy.f.set.get()) > 0, true);
  // (Both were built with the defaults: only what follows is counted.)
  const std::uint64_t sparedBefore = stary.f.set->GlobalSettings()->CheckStepsSpared();

  // The first full recalculation walks the links in both (and keeps the
  // order in the second); the next ones sweep.
  for (const char* krok : {"first", "second", "third"}) Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), krok);
  TGlobalSettings* gs = nowy.f.set->GlobalSettings();
  EXPECT_GE(gs->FullSweeps(), 2u);
  EXPECT_GT(gs->CheckStepsSpared(), 0u);
  EXPECT_EQ(stary.f.set->GlobalSettings()->FullSweeps(), 0u);
  EXPECT_EQ(stary.f.set->GlobalSettings()->CheckStepsSpared(), sparedBefore);

  // An edit between two full recalculations.
  for (Zeznanie* z : {&stary, &nowy}) z->f.SP(2)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(52000));
  Porownaj(Zapisz(stary.f, false), Zapisz(nowy.f, false), "edit");
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "after the edit");
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "after the edit, again");

  // A second annex changes the shape: the kept order is not used until a
  // walk has kept a new one.
  const std::uint64_t sweeps = gs->FullSweeps();
  for (Zeznanie* z : {&stary, &nowy}) z->f.DodajPITO(2, Zl(400), std::nullopt, std::nullopt, Zl(90));
  Porownaj(Zapisz(stary.f, false), Zapisz(nowy.f, false), "annex added");
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "annex added, full");
  EXPECT_EQ(gs->FullSweeps(), sweeps);
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "annex added, full again");
  EXPECT_EQ(gs->FullSweeps(), sweeps + 1);

  for (Zeznanie* z : {&stary, &nowy}) {
    TFormulDataList* lista = z->f.skala->AnnexList(QStringLiteral("TPITO"));
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->RemoveItem(0));
  }
  Porownaj(Zapisz(stary.f, false), Zapisz(nowy.f, false), "annex removed");
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "annex removed, full");
  Porownaj(Zapisz(stary.f, true), Zapisz(nowy.f, true), "annex removed, full again");
  EXPECT_EQ(koltar::testing::PorownajPola(stary.f.set.get(), nowy.f.set.get()) > 0, true);
}

// Switching every required-data message on marks the whole tree as well.
TEST(RoadPelnePrzeliczenie, AllMessagesSwitchedOnMatchTheWalk) {
  Zeznanie stary(false);
  Zeznanie nowy(true);
  for (bool wlaczone : {true, false, true}) {
    for (Zeznanie* z : {&stary, &nowy}) z->f.set->SetCheckAllErrors(wlaczone);
    Porownaj(Zapisz(stary.f, false), Zapisz(nowy.f, false), wlaczone ? "on" : "off");
  }
}

}  // namespace Road_PelnePrzeliczenie_test
