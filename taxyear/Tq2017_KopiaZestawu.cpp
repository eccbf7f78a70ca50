#include "taxyear/Tq2017_KopiaZestawu.h"

#include "engine/TCopyState.h"
#include "engine/XmlElementTree.h"
#include "taxyear/Tq2017_AdresSynchro.h"
#include "taxyear/TPITGlobalSettings.h"

#include <atomic>

namespace Tq2017 {

namespace {

std::atomic<std::uint64_t> gLiczbaKopii{0};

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

std::unique_ptr<TZestawFormularzy> KopiaZestawu(TZestawFormularzy* pZestaw, TSposobKopii pSposob) {
  if (!pZestaw) return nullptr;
  std::unique_ptr<TZestawFormularzy> kopia = TZestawFormularzy::Create(pZestaw->_RodzajRozliczenia());
  kopia->Mirror = true;
  for (const TFormularzClass& c : pZestaw->FormularzClasses()) kopia->RegisterFormularzClass(c);
  // Its own settings: the same box numbers and the same today, nothing else.
  TPITGlobalSettings* zrodlo = PITGlobalSettings(pZestaw);
  TPITGlobalSettings* ustawienia = PITGlobalSettings(kopia.get());
  if (zrodlo && ustawienia) {
    ustawienia->SetAnalyticFieldNumbers(zrodlo->SharedAnalyticFieldNumbers());
    ustawienia->SetClock(zrodlo->Clock());
  }
  TGlobalSettings* gs = kopia->GlobalSettings();
  // The user's tree as the engine saves it, kept in memory only; the copy
  // reads it the way a settlement is read from its file: with the like
  // fields' synchronisation off while the elements are read.
  {
    TXmlDocument dokument;
    const TXmlElement korzen = pZestaw->SaveToNode(&dokument, TXmlElement(), true);
    kopia->SetSynchronizationEnabled(false);
    gs->SetLoadingData(true);
    kopia->ClearLoadedValueBranch();
    try {
      kopia->LoadFromNode(korzen, 0);
    } catch (...) {
      gs->SetLoadingData(false);
      throw;
    }
    gs->SetLoadingData(false);
  }
  gs->SetLockUpdateLastMofifiedBy(true);
  kopia->SetSynchronizationEnabled(true);
  gs->SetAutoClearShortLock(true);
  if (pSposob == TSposobKopii::Stan && TCopyState::Copy(pZestaw, kopia.get())) {
    PrzeniesSynchronizacje(pZestaw, kopia.get());
    // The user's computed state; what it had still pending is computed here.
    KoniecObliczenKopii(kopia.get());
  } else {
    // Computed anew, the values read put back where a computation took them
    // over, and computed again. A value the user's set still had to compute
    // was saved stale: it is not put back.
    if (TCopyState::SameShape(pZestaw, kopia.get())) ZapomnijNieobliczone(pZestaw, kopia.get());
    kopia->InvalidateBranch();
    KoniecObliczenKopii(kopia.get());
    gs->SetAutoClearShortLock(false);
    kopia->SetLoadedValueBranch();
    KoniecObliczenKopii(kopia.get());
    gs->SetAutoClearShortLock(true);
  }
  gs->SetLockUpdateLastMofifiedBy(false);
  gLiczbaKopii.fetch_add(1, std::memory_order_relaxed);
  return kopia;
}

std::uint64_t LiczbaKopiiZestawu() { return gLiczbaKopii.load(std::memory_order_relaxed); }

}  // namespace Tq2017
