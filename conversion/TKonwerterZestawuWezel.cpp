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
// the target, so that each field kind reads exactly what it wrote. An annex
// matches its children with the offset of its own first saved child, as its
// load does. Nodes that read their elements their own way (the set, a
// PIT/R, an SSE-R) and fields with children are carried by the round trip
// of their subtree.

#include "conversion/TKonwerterZestawu.h"

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "forms/pitr/TPITR.h"
#include "forms/sser/uSSER.h"

#include <atomic>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

std::atomic<int> gPrzezDrzewo{0};

// What the copy needs to know of a node's kind, found once per class.
enum TCecha : unsigned {
  kPole = 1,            // a field
  kKwota = 2,           // an amount field
  kZapisanyPodId = 4,   // saved as "node" + identifier in its parent's element
  kAneks = 8,           // an annex: loads its children with the offset of its saved element
  kPoSwojemu = 16,      // reads its element its own way: carried by the round trip
};

// Kept per thread for the life of the thread (node classes are few and
// fixed), so that no copy asks the type system twice.
class TCechy {
 public:
  unsigned Of(const TFormNode* pNode) {
    const std::type_info* typ = &typeid(*pNode);
    if (typ == FOstatni) return FOstatnie;
    auto it = FZnane.find(typ);
    if (it == FZnane.end()) it = FZnane.emplace(typ, Znajdz(pNode)).first;
    FOstatni = typ;
    FOstatnie = it->second;
    return FOstatnie;
  }

 private:
  static unsigned Znajdz(const TFormNode* pNode) {
    unsigned c = 0;
    if (dynamic_cast<const TPoleFormularza*>(pNode)) c |= kPole;
    if (dynamic_cast<const TPFKwotowe*>(pNode)) c |= kKwota;
    // Forms (annexes among them) are left out of a save without
    // attachments; the set names its element after its class.
    if (!dynamic_cast<const TFormularz*>(pNode) && !dynamic_cast<const TCustomZestawFormularzy*>(pNode) &&
        !dynamic_cast<const TCustomFormularzKogoData*>(pNode) && !dynamic_cast<const TCustomZalacznikKogoData*>(pNode)) {
      c |= kZapisanyPodId;
    }
    if (dynamic_cast<const TCustomZalacznikKogoData*>(pNode)) c |= kAneks;
    // The set, a PIT/R and an SSE-R (which makes its own annexes from its
    // element) read their elements their own way.
    if (dynamic_cast<const TCustomZestawFormularzy*>(pNode) || dynamic_cast<const TPITR*>(pNode) ||
        dynamic_cast<const TSSER*>(pNode)) {
      c |= kPoSwojemu;
    }
    return c;
  }

  std::unordered_map<const std::type_info*, unsigned> FZnane;
  const std::type_info* FOstatni = nullptr;
  unsigned FOstatnie = 0;
};

thread_local TCechy tCechy;

class TKopiaBezposrednia {
 public:
  explicit TKopiaBezposrednia(TXmlDocument& pDokument) : FDokument(pDokument) {
    FDokument = TXmlDocument();
    FKorzen = FDokument.CreateRootElement(QStringLiteral("kopia"));
  }

  void Korzen(TFormNode* pZrodlo, TFormNode* pCel) { Wezel(pZrodlo, pCel, pZrodlo->ID() - pCel->ID()); }

 private:
  void Wezel(TFormNode* pZrodlo, TFormNode* pCel, int pOfset) {
    const unsigned zrodlo = FCechy.Of(pZrodlo);
    const unsigned cel = FCechy.Of(pCel);
    if ((zrodlo | cel) & kPoSwojemu) {
      PrzezElement(pZrodlo, pCel, pOfset);
      return;
    }
    if (cel & kAneks) {
      Aneks(pZrodlo, pCel);
      return;
    }
    if (zrodlo & kPole) {
      Pole(static_cast<TPoleFormularza*>(pZrodlo), zrodlo, pCel, cel, pOfset);
      return;
    }
    if (pZrodlo->CalcLockByUser()) pCel->SetCalcLockByUser(true);
    Dzieci(pZrodlo, pCel, pOfset);
  }

  // The source's element saved on its own and loaded by the target.
  void PrzezElement(TFormNode* pZrodlo, TFormNode* pCel, int pOfset) {
    const TXmlElement element = pZrodlo->SaveToNodeConvert(&FDokument, FKorzen, false);
    pCel->LoadFromNode(element, pOfset);
  }

  // An annex takes neither a lock nor the offset it is given: its children
  // are matched with the offset of its saved element's first child, and
  // nothing happens when that element has no children.
  void Aneks(TFormNode* pZrodlo, TFormNode* pCel) {
    if (pCel->ChildCount() == 0) return;
    TFormNode* pierwszy = nullptr;
    for (int i = 0; i < pZrodlo->ChildCount() && !pierwszy; ++i) {
      if (FCechy.Of(pZrodlo->GetChilds(i)) & kZapisanyPodId) pierwszy = pZrodlo->GetChilds(i);
    }
    if (!pierwszy) return;
    Dzieci(pZrodlo, pCel, pierwszy->ID() - pCel->GetChilds(0)->ID());
  }

  void Pole(TPoleFormularza* pZrodlo, unsigned pCechyZrodla, TFormNode* pCel, unsigned pCechyCelu, int pOfset) {
    if (pZrodlo->ChildCount() > 0 || pCel->ChildCount() > 0) {
      PrzezElement(pZrodlo, pCel, pOfset);
      return;
    }
    // A computed amount the user did not lock saves no value and no field
    // attributes; an amount reads such an element as its "calculated" mark
    // alone.
    if ((pCechyZrodla & pCechyCelu & kKwota) && pZrodlo->IsResultField() && !pZrodlo->CalcLockByUser()) {
      if (pZrodlo->LastUpdateBy() == lubCalculations) {
        static_cast<TPoleFormularza*>(pCel)->SetLastUpdateBy(lubCalculations);
      }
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
      while (kursor < n && !(FCechy.Of(pZrodlo->GetChilds(kursor)) & kZapisanyPodId)) ++kursor;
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
            if (FCechy.Of(z) & kZapisanyPodId) wgId[z->ID()] = z;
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
  TCechy& FCechy = tCechy;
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
  TKopiaBezposrednia(pDokument).Korzen(pZrodlo, pCel);
}

void TKonwerterZestawu::KopiujWezelPrzezDrzewo(TFormNode* pZrodlo, TFormNode* pCel, TXmlDocument& pDokument) {
  if (!pZrodlo || !pCel) return;
  pDokument = TXmlDocument();
  const TXmlElement element = pZrodlo->SaveToNodeConvert(&pDokument, TXmlElement(), false);
  pCel->LoadFromNode(element, pZrodlo->ID() - pCel->ID());
}
