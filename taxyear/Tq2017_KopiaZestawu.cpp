#include "taxyear/Tq2017_KopiaZestawu.h"

#include "engine/NodeKind.h"
#include "engine/TCopyState.h"
#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/XmlElementTree.h"
#include "taxyear/Tq2017_AdresSynchro.h"
#include "taxyear/TPITGlobalSettings.h"

#include <atomic>

namespace Tq2017 {

namespace {

std::atomic<std::uint64_t> gLiczbaKopii{0};
std::atomic<std::uint64_t> gLiczbaOdrzuconychZarysow{0};

// What the set's synchronisers keep beside their nodes: the persons' address
// snapshots and whether a form was added since they last ran (the loading of
// the copy added every form).
void PrzeniesSynchronizacje(TZestawFormularzy* pZrodlo, TZestawFormularzy* pKopia) {
  pKopia->FDodananoFormularz = pZrodlo->FDodananoFormularz;
  if (pZrodlo->FAdresSynchro && pKopia->FAdresSynchro) {
    pKopia->FAdresSynchro->FPodAdr = pZrodlo->FAdresSynchro->FPodAdr;
    pKopia->FAdresSynchro->FMalAdr = pZrodlo->FAdresSynchro->FMalAdr;
  }
}

// Forgets the values read into the copy's nodes whose twins in the user's
// set are marked or being computed (the trees have the same shape).
void ZapomnijNieobliczone(TFormNode* pZrodlo, TFormNode* pKopia) {
  if (!pZrodlo->Calculated()) pKopia->ClearLoadedValue();
  const int n = pZrodlo->ChildCount();
  for (int i = 0; i < n; ++i) ZapomnijNieobliczone(pZrodlo->GetChilds(i), pKopia->GetChilds(i));
}

}  // namespace

void KoniecObliczenKopii(TZestawFormularzy* pKopia) {
  if (!pKopia) return;
  while (TFormNode* n = pKopia->GetNextModifedObject()) {
    if (n == pKopia) continue;
    while (n->GetNextModifedObject()) {
    }
  }
}

namespace {

// --- the outline of the user's set ------------------------------------------------
// What the copy's forms and annexes are made from when the computed state is
// carried over: the element tree of the set with every node the state copy
// does not need left out. It holds the settlement kind in full (the set's
// rules read it while the forms are added), and for each form its element
// with the first child in full (the form's element identifier offset is
// taken from it) followed by the elements of its annexes in the tree's
// order. An annex's element is empty unless the annex
// holds annexes of its own; then it has the same shape as a form's. Reading
// the outline makes the same forms and annexes, in the same order and with
// the same identifiers, as reading the whole tree: the forms and annexes
// find their annexes' elements by class name wherever they are below them.

// Forms and annexes: their elements are named after their classes (a form
// may stand in another form's list, as the PIT-R of a PIT-11).
bool JestFormularzem(const TFormNode* pWezel) {
  // Every form keeps the update queue of its subtree: the other nodes are
  // told apart without asking their class.
  if (!pWezel->HasRegisterChanges()) return false;
  return IsNodeOfKind<TCustomZalacznikKogoData>(pWezel) || IsNodeOfKind<TCustomFormularzKogoData>(pWezel);
}

bool MaZalaczniki(TFormNode* pWezel) {
  const int n = pWezel->ChildCount();
  for (int i = 0; i < n; ++i) {
    TFormNode* c = pWezel->GetChilds(i);
    if (JestFormularzem(c) || MaZalaczniki(c)) return true;
  }
  return false;
}

void ZarysZalacznikow(TFormNode* pWezel, TXmlDocument* pDokument, TXmlElement pElement);

// A form's (or an annex's) element: its first child in full, then the
// annexes found below the other children.
void ZarysWnetrza(TFormNode* pWezel, TXmlDocument* pDokument, TXmlElement pElement) {
  const int n = pWezel->ChildCount();
  if (n == 0) return;
  pWezel->GetChilds(0)->SaveToNode(pDokument, pElement, true);
  for (int i = 1; i < n; ++i) ZarysZalacznikow(pWezel->GetChilds(i), pDokument, pElement);
}

void ZarysZalacznikow(TFormNode* pWezel, TXmlDocument* pDokument, TXmlElement pElement) {
  if (JestFormularzem(pWezel)) {
    const TXmlElement e = pWezel->CreateNode(pDokument, pElement);
    if (MaZalaczniki(pWezel)) ZarysWnetrza(pWezel, pDokument, e);
    return;
  }
  const int n = pWezel->ChildCount();
  for (int i = 0; i < n; ++i) ZarysZalacznikow(pWezel->GetChilds(i), pDokument, pElement);
}

TXmlElement ZarysZestawu(TZestawFormularzy* pZestaw, TXmlDocument* pDokument) {
  const TXmlElement korzen = pZestaw->CreateNode(pDokument, TXmlElement());
  if (pZestaw->CalcLockByUser()) korzen.SetAttribute(QStringLiteral("locked"), QStringLiteral("true"));
  const int n = pZestaw->ChildCount();
  for (int i = 0; i < n; ++i) {
    TFormNode* c = pZestaw->GetChilds(i);
    if (IsNodeOfKind<TCustomFormularzKogoData>(c)) {
      ZarysWnetrza(c, pDokument, c->CreateNode(pDokument, korzen));
    } else if (c == pZestaw->RodzajRozliczenia) {
      c->SaveToNode(pDokument, korzen, true);
    }
  }
  return korzen;
}

// A new, empty mirror set of the user's set: its kind, its form classes, its
// own settings with the same box numbers and the same today.
std::unique_ptr<TZestawFormularzy> NowyZestaw(TZestawFormularzy* pZestaw) {
  std::unique_ptr<TZestawFormularzy> kopia = TZestawFormularzy::Create(pZestaw->_RodzajRozliczenia());
  kopia->Mirror = true;
  for (const TFormularzClass& c : pZestaw->FormularzClasses()) kopia->RegisterFormularzClass(c);
  TPITGlobalSettings* zrodlo = PITGlobalSettings(pZestaw);
  TPITGlobalSettings* ustawienia = PITGlobalSettings(kopia.get());
  if (zrodlo && ustawienia) {
    ustawienia->SetAnalyticFieldNumbers(zrodlo->SharedAnalyticFieldNumbers());
    ustawienia->SetClock(zrodlo->Clock());
  }
  return kopia;
}

// Reads the elements into the new set the way a settlement is read from its
// file: with the like fields' synchronisation off while they are read.
void Wczytaj(TZestawFormularzy* pKopia, TXmlElement pKorzen) {
  TGlobalSettings* gs = pKopia->GlobalSettings();
  pKopia->SetSynchronizationEnabled(false);
  gs->SetLoadingData(true);
  pKopia->ClearLoadedValueBranch();
  try {
    pKopia->LoadFromNode(pKorzen, 0);
  } catch (...) {
    gs->SetLoadingData(false);
    throw;
  }
  gs->SetLoadingData(false);
  gs->SetLockUpdateLastMofifiedBy(true);
  pKopia->SetSynchronizationEnabled(true);
  gs->SetAutoClearShortLock(true);
}

}  // namespace

namespace {

// The links versions of the user's set and of the copy right after the
// state was carried over (the copy's links are then the set's).
struct TWersjeLinkow {
  std::uint64_t Zestaw = 0;
  std::uint64_t Kopia = 0;
};

// The copy's forms and annexes made from the outline and the user's computed
// state carried over; nullptr (counted) when the outline did not give the
// user's tree. pPrzeliczenie: the whole copy is marked and computed next, so nothing is
// marked while the state is carried over (the copy stays idle, and its
// whole-tree marking may sweep by the order carried with the state).
std::unique_ptr<TZestawFormularzy> KopiaZZarysu(TZestawFormularzy* pZestaw, TWersjeLinkow& pWersje,
                                                bool pPrzeliczenie) {
  std::unique_ptr<TZestawFormularzy> kopia = NowyZestaw(pZestaw);
  {
    TXmlDocument dokument;
    Wczytaj(kopia.get(), ZarysZestawu(pZestaw, &dokument));
  }
  pWersje.Zestaw = pZestaw->GlobalSettings()->LinkVersion();
  if (!TCopyState::Copy(pZestaw, kopia.get(), !pPrzeliczenie)) {
    gLiczbaOdrzuconychZarysow.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  pWersje.Kopia = kopia->GlobalSettings()->LinkVersion();
  PrzeniesSynchronizacje(pZestaw, kopia.get());
  return kopia;
}

// Computes the copy anew: every node marked and computed, the values read
// put back where a computation took them over, and computed again. A value
// the user's set still had to compute was read stale: it is not put back.
void PrzeliczOdNowa(TZestawFormularzy* pZestaw, TZestawFormularzy* pKopia) {
  TGlobalSettings* gs = pKopia->GlobalSettings();
  if (TCopyState::SameShape(pZestaw, pKopia)) ZapomnijNieobliczone(pZestaw, pKopia);
  pKopia->InvalidateBranch();
  KoniecObliczenKopii(pKopia);
  gs->SetAutoClearShortLock(false);
  pKopia->SetLoadedValueBranch();
  KoniecObliczenKopii(pKopia);
  gs->SetAutoClearShortLock(true);
}

}  // namespace

std::unique_ptr<TZestawFormularzy> KopiaZestawu(TZestawFormularzy* pZestaw, TSposobKopii pSposob) {
  if (!pZestaw) return nullptr;
  if (pSposob != TSposobKopii::StanZPelnegoZapisu) {
    // No element tree of the values is written or read: the forms come from
    // the outline, the values with the state.
    TWersjeLinkow wersje;
    if (std::unique_ptr<TZestawFormularzy> kopia = KopiaZZarysu(pZestaw, wersje, pSposob == TSposobKopii::Przeliczenie)) {
      if (pSposob == TSposobKopii::Przeliczenie) {
        PrzeliczOdNowa(pZestaw, kopia.get());
        // The order the copy's full recalculation kept (when it walked the
        // links) holds for the user's set too: the next copy of the set, and
        // the set's own next full recalculation, sweep by it.
        TCopyState::CarryOrderBack(kopia.get(), wersje.Kopia, pZestaw, wersje.Zestaw);
      } else {
        // What the user's set had still pending is computed here.
        KoniecObliczenKopii(kopia.get());
      }
      kopia->GlobalSettings()->SetLockUpdateLastMofifiedBy(false);
      gLiczbaKopii.fetch_add(1, std::memory_order_relaxed);
      return kopia;
    }
  }
  std::unique_ptr<TZestawFormularzy> kopia = NowyZestaw(pZestaw);
  TGlobalSettings* gs = kopia->GlobalSettings();
  // The user's tree as the engine saves it, kept in memory only.
  {
    TXmlDocument dokument;
    Wczytaj(kopia.get(), pZestaw->SaveToNode(&dokument, TXmlElement(), true));
  }
  if (pSposob != TSposobKopii::Przeliczenie && TCopyState::Copy(pZestaw, kopia.get())) {
    PrzeniesSynchronizacje(pZestaw, kopia.get());
    KoniecObliczenKopii(kopia.get());
  } else {
    PrzeliczOdNowa(pZestaw, kopia.get());
  }
  gs->SetLockUpdateLastMofifiedBy(false);
  gLiczbaKopii.fetch_add(1, std::memory_order_relaxed);
  return kopia;
}

std::uint64_t LiczbaKopiiZestawu() { return gLiczbaKopii.load(std::memory_order_relaxed); }

std::uint64_t LiczbaKopiiZZarysuOdrzuconego() { return gLiczbaOdrzuconychZarysow.load(std::memory_order_relaxed); }

}  // namespace Tq2017
