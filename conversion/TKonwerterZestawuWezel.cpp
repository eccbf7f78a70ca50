// KopiujWezel: one subtree's user data carried into a like subtree of
// another tree, node by node, without writing the subtree out first.
//
// The result is what saving the source for conversion and loading the saved
// elements into the target gives (the round trip is kept as
// KopiujWezelPrzezDrzewo): the target's nodes are taken in order, each with
// the source's child whose identifier is its own plus the offset; forms
// below the source are not carried (a save without attachments leaves them
// out). A node takes its lock; a field whose saved element would carry
// nothing but the "calculated" mark takes that mark directly; every other
// field goes through its own element, saved from the source and loaded by
// the target, so that each field kind reads exactly what it wrote. Nodes
// that read their elements their own way (the set, annexes, a PIT/R) and
// fields with children are carried by the round trip of their subtree.

#include "conversion/TKonwerterZestawu.h"

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "forms/pitr/TPITR.h"

#include <atomic>
#include <limits>
#include <unordered_map>

namespace {

std::atomic<int> gPrzezDrzewo{0};

// The node reads its element itself (another offset, annexes of its own).
bool WczytujeSiePoSwojemu(const TFormNode* pNode) {
  return dynamic_cast<const TCustomZalacznikKogoData*>(pNode) || dynamic_cast<const TCustomZestawFormularzy*>(pNode) ||
         dynamic_cast<const TPITR*>(pNode);
}

// A child the saved source element holds as "node" + its identifier: forms
// are left out of a save without attachments, and the kinds that name their
// elements after their class are never found by identifier.
bool ZapisanyPodIdentyfikatorem(const TFormNode* pNode) {
  return !dynamic_cast<const TFormularz*>(pNode) && !dynamic_cast<const TCustomZalacznikKogoData*>(pNode) &&
         !dynamic_cast<const TCustomZestawFormularzy*>(pNode) &&
         !dynamic_cast<const TCustomFormularzKogoData*>(pNode);
}

class TKopiaBezposrednia {
 public:
  explicit TKopiaBezposrednia(TXmlDocument& pDokument) : FDokument(pDokument) {
    FDokument = TXmlDocument();
    FKorzen = FDokument.CreateRootElement(QStringLiteral("kopia"));
  }

  void Wezel(TFormNode* pZrodlo, TFormNode* pCel, int pOfset) {
    if (WczytujeSiePoSwojemu(pCel) || WczytujeSiePoSwojemu(pZrodlo)) {
      PrzezElement(pZrodlo, pCel, pOfset);
      return;
    }
    if (auto* pole = dynamic_cast<TPoleFormularza*>(pZrodlo)) {
      Pole(pole, pCel, pOfset);
      return;
    }
    if (pZrodlo->CalcLockByUser()) pCel->SetCalcLockByUser(true);
    Dzieci(pZrodlo, pCel, pOfset);
  }

 private:
  // The source's element saved on its own and loaded by the target.
  void PrzezElement(TFormNode* pZrodlo, TFormNode* pCel, int pOfset) {
    const TXmlElement element = pZrodlo->SaveToNodeConvert(&FDokument, FKorzen, false);
    pCel->LoadFromNode(element, pOfset);
  }

  void Pole(TPoleFormularza* pZrodlo, TFormNode* pCel, int pOfset) {
    if (pZrodlo->ChildCount() > 0 || pCel->ChildCount() > 0) {
      PrzezElement(pZrodlo, pCel, pOfset);
      return;
    }
    // A computed amount the user did not lock saves no value and no field
    // attributes; an amount reads such an element as its "calculated" mark
    // alone.
    auto* kwota = dynamic_cast<TPFKwotowe*>(pCel);
    if (kwota && dynamic_cast<TPFKwotowe*>(pZrodlo) && pZrodlo->IsResultField() && !pZrodlo->CalcLockByUser()) {
      if (pZrodlo->LastUpdateBy() == lubCalculations) kwota->SetLastUpdateBy(lubCalculations);
      return;
    }
    PrzezElement(pZrodlo, pCel, pOfset);
  }

  // Each child of the target with the source's child at the same place: in
  // turn while the two lists agree, then by identifier (the first of an
  // identifier counts).
  void Dzieci(TFormNode* pZrodlo, TFormNode* pCel, int pOfset) {
    const int n = pZrodlo->ChildCount();
    const int m = pCel->ChildCount();
    if (n == 0 || m == 0) return;
    int kursor = 0;
    auto nastepny = [&] {
      while (kursor < n && !ZapisanyPodIdentyfikatorem(pZrodlo->GetChilds(kursor))) ++kursor;
    };
    nastepny();
    std::unordered_map<int, TFormNode*> wgId;
    bool poId = false;
    for (int i = 0; i < m; ++i) {
      TFormNode* cel = pCel->GetChilds(i);
      const long long szukany = static_cast<long long>(pOfset) + cel->ID();
      TFormNode* zrodlo = nullptr;
      if (!poId) {
        if (kursor < n && pZrodlo->GetChilds(kursor)->ID() == szukany) {
          zrodlo = pZrodlo->GetChilds(kursor);
          ++kursor;
          nastepny();
        } else {
          poId = true;
          for (int j = n - 1; j >= 0; --j) {
            TFormNode* z = pZrodlo->GetChilds(j);
            if (ZapisanyPodIdentyfikatorem(z)) wgId[z->ID()] = z;
          }
        }
      }
      if (poId && szukany >= std::numeric_limits<int>::min() && szukany <= std::numeric_limits<int>::max()) {
        const auto it = wgId.find(static_cast<int>(szukany));
        zrodlo = it != wgId.end() ? it->second : nullptr;
      }
      if (zrodlo) Wezel(zrodlo, cel, pOfset);
    }
  }

  TXmlDocument& FDokument;
  TXmlElement FKorzen;
};

}  // namespace

TKonwerterZestawu::TPrzezDrzewo::TPrzezDrzewo() { ++gPrzezDrzewo; }
TKonwerterZestawu::TPrzezDrzewo::~TPrzezDrzewo() { --gPrzezDrzewo; }

void TKonwerterZestawu::KopiujWezel(TFormNode* pZrodlo, TFormNode* pCel, TXmlDocument& pDokument) {
  if (!pZrodlo || !pCel) return;
  if (gPrzezDrzewo.load(std::memory_order_relaxed) > 0) {
    KopiujWezelPrzezDrzewo(pZrodlo, pCel, pDokument);
    return;
  }
  TKopiaBezposrednia(pDokument).Wezel(pZrodlo, pCel, pZrodlo->ID() - pCel->ID());
}

void TKonwerterZestawu::KopiujWezelPrzezDrzewo(TFormNode* pZrodlo, TFormNode* pCel, TXmlDocument& pDokument) {
  if (!pZrodlo || !pCel) return;
  pDokument = TXmlDocument();
  const TXmlElement element = pZrodlo->SaveToNodeConvert(&pDokument, TXmlElement(), false);
  pCel->LoadFromNode(element, pZrodlo->ID() - pCel->ID());
}
