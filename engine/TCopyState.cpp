#include "engine/TCopyState.h"

#include "engine/TFormNode.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "engine/TErrors.h"
#include "engine/TSumator.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The members the copy reads and writes are the nodes' own (private or kept
// for the node kinds). The copy reaches them through member pointers taken in
// explicit instantiations, where access is not checked, so the widely
// included node headers stay as they are. Each tag names one member; P(o, T)
// is that member of o.
template <class Tag, typename Tag::type M>
struct TDostep {
  friend constexpr typename Tag::type Wskaznik(Tag) { return M; }
};

#define KOLTAR_COPY_MEMBER(Tag, Klasa, Typ, Pole)       \
  struct Tag {                                           \
    using type = Typ Klasa::*;                           \
    friend constexpr type Wskaznik(Tag);                 \
  };                                                     \
  template struct TDostep<Tag, &Klasa::Pole>

template <class Tag, class O>
auto& P(O* o, Tag t) {
  return o->*Wskaznik(t);
}

KOLTAR_COPY_MEMBER(NStates, TFormNode, TFormulDataStates, FStates);
KOLTAR_COPY_MEMBER(NChilds, TFormNode, std::unique_ptr<std::vector<std::unique_ptr<TFormNode>>>, FChilds);
KOLTAR_COPY_MEMBER(NQueuedBy, TFormNode, TFormNode*, FQueuedBy);
KOLTAR_COPY_MEMBER(NQueuedInMany, TFormNode, bool, FQueuedInMany);
KOLTAR_COPY_MEMBER(NInUpdatedSet, TFormNode, bool, FInUpdatedSet);
KOLTAR_COPY_MEMBER(NErrors, TFormNode, std::unique_ptr<TErrors>, FErrors);
KOLTAR_COPY_MEMBER(NUpdatedObjectSet, TFormNode, std::unique_ptr<TCalcLinks>, FUpdatedObjectSet);
KOLTAR_COPY_MEMBER(NLastError, TFormNode, int, FLastError);
KOLTAR_COPY_MEMBER(NLastErrorMessage, TFormNode, QString, FLastErrorMessage);
KOLTAR_COPY_MEMBER(NValueNotEqual, TFormNode, bool, FAddErrorValueNotEqual);
KOLTAR_COPY_MEMBER(NBadFormat, TFormNode, bool, FAddErrorBadFormat);
KOLTAR_COPY_MEMBER(NOutOfRange, TFormNode, bool, FAddErrorOutOfRange);
KOLTAR_COPY_MEMBER(NSumatorBadFormat, TFormNode, bool, FAddErrorSumatorBadFormat);
KOLTAR_COPY_MEMBER(NSumatorItemOutOfRange, TFormNode, bool, FAddErrorSumatorItemOutOfRange);
KOLTAR_COPY_MEMBER(NSumatorSumOutOfRange, TFormNode, bool, FAddErrorSumatorSumOutOfRange);
KOLTAR_COPY_MEMBER(NImputValue, TFormNode, QString, FImputValue);
KOLTAR_COPY_MEMBER(NCaption, TFormNode, QString, FCaption);
KOLTAR_COPY_MEMBER(NParamForCalcClients, TFormNode, TCalcLinks, FParamForCalcClients);
KOLTAR_COPY_MEMBER(NParamForCheckClients, TFormNode, TCalcLinks, FParamForCheckClients);
KOLTAR_COPY_MEMBER(NValueProviders, TFormNode, TCalcLinks, FValueProviders);
KOLTAR_COPY_MEMBER(NValueClients, TFormNode, TCalcLinks, FValueClients);
KOLTAR_COPY_MEMBER(NCheckProviders, TFormNode, TCalcLinks, FCheckProviders);
KOLTAR_COPY_MEMBER(NCheckClients, TFormNode, TCalcLinks, FCheckClients);
KOLTAR_COPY_MEMBER(NParamForCalcProviders, TFormNode, TCalcLinks, FParamForCalcProviders);
KOLTAR_COPY_MEMBER(NParamForCheckProviders, TFormNode, TCalcLinks, FParamForCheckProviders);
KOLTAR_COPY_MEMBER(NLastReader, TFormNode, std::int32_t, FLastReader);
KOLTAR_COPY_MEMBER(NSynchronized, TFormNode, bool, FSynchronized);
KOLTAR_COPY_MEMBER(NSynchronization, TFormNode, bool, FSynchronization);
KOLTAR_COPY_MEMBER(NTreeQueue, TGlobalSettings, TCalcLinks, FUpdatedObjectSet);
KOLTAR_COPY_MEMBER(NSynchroRegistry, TGlobalSettings, TCalcLinks, FSychroRegistry);
KOLTAR_COPY_MEMBER(NLastId, TGlobalSettings, int, FObjID);
KOLTAR_COPY_MEMBER(NLastUpdateBy, TPoleFormularza, TEnumLastUpdateBy, FLastUpdateBy);
KOLTAR_COPY_MEMBER(NIsInitialValue, TPoleFormularza, bool, FIsInitialValue);
KOLTAR_COPY_MEMBER(NIsExcludeValue, TPoleFormularza, bool, FIsExcludeValue);
KOLTAR_COPY_MEMBER(NIsResultField, TPoleFormularza, bool, FIsResultField);
KOLTAR_COPY_MEMBER(NVisibleValue, TPoleFormularza, QString, FVisibleValue);
KOLTAR_COPY_MEMBER(NUpdatedByZeznawik, TPoleFormularza, bool, FUpdatedByZeznawik);
KOLTAR_COPY_MEMBER(NNote, TPoleFormularza, QString, FNote);
KOLTAR_COPY_MEMBER(NItems, TSumator, std::vector<std::unique_ptr<TSumatorItem>>, FItems);
KOLTAR_COPY_MEMBER(NKwota, TPFKwotowe, Currency, FValue);
KOLTAR_COPY_MEMBER(NTekst, TPFTekst, QString, FValue);
KOLTAR_COPY_MEMBER(NLogiczne, TPFLogiczne, bool, FValue);
KOLTAR_COPY_MEMBER(NWybor, TPFEnum, std::uint8_t, FValue);
KOLTAR_COPY_MEMBER(NWyborUstawiony, TPFEnum, bool, FIsSet);
KOLTAR_COPY_MEMBER(NData, TPFData, double, FValue);
KOLTAR_COPY_MEMBER(NDouble, TPFDouble, long double, FValue);
KOLTAR_COPY_MEMBER(NNumer, TPFNumeryczne, std::int32_t, FValue);

KOLTAR_COPY_MEMBER(NStructureVersion, TGlobalSettings, std::uint64_t, FStructureVersion);
KOLTAR_COPY_MEMBER(NLinkVersion, TGlobalSettings, std::uint64_t, FLinkVersion);

#undef KOLTAR_COPY_MEMBER

// A member whose type is the settings' own (not to be named here): the
// member pointer's type is deduced.
template <class Tag, auto M>
struct TDostepBezTypu {
  friend constexpr auto Wskaznik(Tag) { return M; }
};
struct NSweep {
  friend constexpr auto Wskaznik(NSweep);
};
template struct TDostepBezTypu<NSweep, &TGlobalSettings::FSweep>;


// The value storage of a node, by the engine's field kinds.
enum class Rodzaj : unsigned char { Wezel, Pole, Kwota, Tekst, Logiczne, Wybor, Data, Double, Numer };

Rodzaj RodzajWezla(TFormNode* n) {
  if (!dynamic_cast<TPoleFormularza*>(n)) return Rodzaj::Wezel;
  if (dynamic_cast<TPFKwotowe*>(n)) return Rodzaj::Kwota;
  if (dynamic_cast<TPFTekst*>(n)) return Rodzaj::Tekst;
  if (dynamic_cast<TPFLogiczne*>(n)) return Rodzaj::Logiczne;
  if (dynamic_cast<TPFEnum*>(n)) return Rodzaj::Wybor;
  if (dynamic_cast<TPFData*>(n)) return Rodzaj::Data;
  if (dynamic_cast<TPFDouble*>(n)) return Rodzaj::Double;
  if (dynamic_cast<TPFNumeryczne*>(n)) return Rodzaj::Numer;
  return Rodzaj::Pole;  // a field kind of its own: its value is recomputed
}

// The kind of a node by its dynamic type. The kinds of the types met are
// remembered on the thread (a tree has a few hundred node kinds and
// thousands of nodes, and a type's kind never changes; trees are copied on
// more than one thread): in a small table by the type's address, backed by a
// map for the types the table has no room for.
class TRodzaje {
 public:
  TRodzaje() : FTablica(Tablica()) {}
  Rodzaj Of(TFormNode* n) {
    const std::type_info* t = &typeid(*n);
    TWpis& w = FTablica[(reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15ULL) >> (64 - kBity)];
    if (w.Typ == t) return w.Kind;
    return Nowy(w, t, n);
  }

 private:
  struct TWpis {
    const std::type_info* Typ = nullptr;
    Rodzaj Kind = Rodzaj::Wezel;
  };
  static constexpr int kBity = 10;
  static constexpr std::size_t kRozmiar = std::size_t{1} << kBity;
  static TWpis* Tablica() {
    thread_local TWpis tablica[kRozmiar];
    return tablica;
  }
  static Rodzaj Nowy(TWpis& w, const std::type_info* t, TFormNode* n) {
    thread_local std::unordered_map<const std::type_info*, Rodzaj> znane;
    auto it = znane.find(t);
    if (it == znane.end()) it = znane.emplace(t, RodzajWezla(n)).first;
    w.Typ = t;
    w.Kind = it->second;
    return w.Kind;
  }
  TWpis* FTablica;
};

// Source nodes to target nodes, by the source's identifiers (unique within
// a tree but for its root, see Find): a table where the identifiers are
// dense (the usual case), else a hash. The table is sized by the last
// identifier the source's settings gave out and filled while the pairs are
// added (FindId reads nullptr past the largest identifier of the pairs, as
// beyond the table).
class TMapa {
 public:
  explicit TMapa(const TGlobalSettings* pZrodlo) : FZrodlo(pZrodlo) {
    // Room for as many pairs as the last copy on the thread had.
    FPary.reserve(OstatniRozmiar());
    const int ostatni = P(const_cast<TGlobalSettings*>(pZrodlo), NLastId{});
    if (ostatni >= 0 && ostatni < (1 << 22)) {
      FWypelniana = ostatni;
      FPoId.assign(static_cast<std::size_t>(ostatni) + 1, nullptr);
    }
  }
  ~TMapa() { OstatniRozmiar() = FPary.size(); }
  void Add(TFormNode* s, TFormNode* t) {
    if (FPary.empty()) {
      FKorzenZrodla = s;
      FKorzenCelu = t;
    }
    FPary.emplace_back(s, t);
    const int id = s->ID();
    FMax = std::max(FMax, id);
    if (id >= 0 && id <= FWypelniana) {
      FPoId[static_cast<std::size_t>(id)] = t;
    } else {
      FWypelniana = -1;  // an identifier beyond the settings' count
    }
  }
  void Build() {
    const std::size_t n = FPary.size();
    FTabela = FMax >= 0 && static_cast<std::size_t>(FMax) <= 8 * n + 4096;
    if (FTabela) {
      if (FWypelniana >= FMax) return;  // filled while the pairs were added
      FPoId.assign(static_cast<std::size_t>(FMax) + 1, nullptr);
      for (auto& [s, t] : FPary) FPoId[static_cast<std::size_t>(s->ID())] = t;
    } else {
      FPoId.clear();
      FHash.reserve(n);
      for (auto& [s, t] : FPary) FHash.emplace(s->ID(), t);
    }
  }
  // The target node of a source node; nullptr for a node of another tree.
  // A root that installed settings of its own shares its identifier with
  // the first node numbered by them, so the roots are paired by address.
  TFormNode* Find(const TFormNode* s) const {
    if (s == FKorzenZrodla) return FKorzenCelu;
    return s->GlobalSettings() == FZrodlo ? FindId(s->ID()) : nullptr;
  }
  TFormNode* FindId(int id) const {
    if (FTabela) return id >= 0 && id <= FMax ? FPoId[static_cast<std::size_t>(id)] : nullptr;
    auto it = FHash.find(id);
    return it == FHash.end() ? nullptr : it->second;
  }
  const std::vector<std::pair<TFormNode*, TFormNode*>>& Pary() const { return FPary; }

 private:
  static std::size_t& OstatniRozmiar() {
    thread_local std::size_t rozmiar = 0;
    return rozmiar;
  }
  const TGlobalSettings* FZrodlo;
  const TFormNode* FKorzenZrodla = nullptr;
  TFormNode* FKorzenCelu = nullptr;
  std::vector<std::pair<TFormNode*, TFormNode*>> FPary;
  int FMax = -1;
  // The table holds every pair added so far for the identifiers up to this
  // one (-1: it is not filled while the pairs are added).
  int FWypelniana = -1;
  bool FTabela = true;
  std::vector<TFormNode*> FPoId;
  std::unordered_map<int, TFormNode*> FHash;
};

bool Ksztalt(const TFormNode* s, const TFormNode* t) {
  if (typeid(*s) != typeid(*t)) return false;
  const int n = s->ChildCount();
  if (n != t->ChildCount()) return false;
  for (int i = 0; i < n; ++i) {
    if (!Ksztalt(s->GetChilds(i), t->GetChilds(i))) return false;
  }
  return true;
}

// Pairs the nodes of the two trees by position while it checks their shape
// (as Ksztalt); false at the first node where they differ.
bool Paruj(TFormNode* s, TFormNode* t, TMapa& mapa) {
  if (typeid(*s) != typeid(*t)) return false;
  const auto& zs = P(s, NChilds{});
  const auto& zt = P(t, NChilds{});
  const std::size_t n = zs ? zs->size() : 0;
  if (n != (zt ? zt->size() : 0)) return false;
  mapa.Add(s, t);
  // The children's first lines are asked for before the first is paired.
  for (std::size_t i = 0; i < n; ++i) {
    __builtin_prefetch((*zs)[i].get());
    __builtin_prefetch((*zt)[i].get());
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!Paruj((*zs)[i].get(), (*zt)[i].get(), mapa)) return false;
  }
  return true;
}

// Assigns a text unless the two already share their characters.
void Przypisz(QString& pCel, const QString& pZrodlo) {
  if (pCel.constData() != pZrodlo.constData() || pCel.size() != pZrodlo.size()) pCel = pZrodlo;
}

// The states of a pass and of the node's own life, kept from the target;
// of them the marks are cleared (set again where needed).
constexpr TFormulDataStates kPrzejsciowe =
    static_cast<TFormulDataStates>(StateBit(s_ToCalculate) | StateBit(s_Calculating) | StateBit(s_ToCheckErrors) |
                                   StateBit(s_Checking) | StateBit(s_LockFreeChilds) | StateBit(s_Initialization));
constexpr TFormulDataStates kZnaczniki = static_cast<TFormulDataStates>(StateBit(s_ToCalculate) | StateBit(s_ToCheckErrors));

// How many pairs ahead the copy asks for the nodes it will read and write.
constexpr std::size_t kNaprzod = 8;

// The lines of a node the copy reads or writes: the node's members and the
// first ones of a field's.
void ZamowWezel(const TFormNode* n) {
  const char* p = reinterpret_cast<const char*>(n);
  for (std::size_t o = 0; o < sizeof(TPoleFormularza) + 16; o += 64) __builtin_prefetch(p + o);
}

// The heap blocks of a node's link sets.
void ZamowLinki(TFormNode* n) {
  P(n, NParamForCalcClients{}).PrefetchEntries();
  P(n, NParamForCheckClients{}).PrefetchEntries();
  P(n, NValueProviders{}).PrefetchEntries();
  P(n, NValueClients{}).PrefetchEntries();
  P(n, NCheckProviders{}).PrefetchEntries();
  P(n, NCheckClients{}).PrefetchEntries();
  P(n, NParamForCalcProviders{}).PrefetchEntries();
  P(n, NParamForCheckProviders{}).PrefetchEntries();
}

// The order a whole-tree marking of the source keeps (see
// TFormNode::SweepMarkTree), carried onto the target with every node
// replaced by its twin: the target's links are the source's, in the same
// order, so its walk would queue the twins in the same order. Carried only
// from a source root whose kept order is current for its shape and links,
// and only when every node it names has a twin; otherwise the target keeps
// the order it had (the caller drops it where the target's links changed).
// pLinks: the links version of the source the order must have been kept for.
bool PrzeniesPorzadek(TFormNode* pSource, TFormNode* pTarget, const TMapa& mapa, std::uint64_t pLinks) {
  TGlobalSettings* zs = pSource->GlobalSettings();
  TGlobalSettings* cs = pTarget->GlobalSettings();
  if (zs == cs || pSource->Parent() || pTarget->Parent()) return false;
  const auto& zrodlowy = P(zs, NSweep{});
  if (!zrodlowy || zrodlowy->Structure != P(zs, NStructureVersion{}) || zrodlowy->Links != pLinks) return false;
  const auto& z = *zrodlowy;
  auto c = std::make_unique<std::remove_cvref_t<decltype(z)>>();
  bool wszystkie = true;
  auto twin = [&](TFormNode* n) -> TFormNode* {
    TFormNode* m = mapa.Find(n);
    if (!m) wszystkie = false;
    return m;
  };
  // A node's place in a queue: nullptr (in none) stays nullptr.
  auto miejsce = [&](TFormNode* n) -> TFormNode* { return n ? twin(n) : nullptr; };
  auto mapuj = [&](const std::vector<TFormNode*>& pZ, std::vector<TFormNode*>& pC, auto pJak) {
    pC.reserve(pZ.size());
    for (TFormNode* n : pZ) pC.push_back(pJak(n));
  };
  mapuj(z.Order, c->Order, twin);
  mapuj(z.QueuedByBefore, c->QueuedByBefore, miejsce);
  mapuj(z.QueuedByAfter, c->QueuedByAfter, miejsce);
  mapuj(z.Owners, c->Owners, twin);
  mapuj(z.Entries, c->Entries, twin);
  if (!wszystkie) return false;
  c->ManyBefore = z.ManyBefore;
  c->ManyAfter = z.ManyAfter;
  c->OwnerBefore = z.OwnerBefore;
  c->OwnerEnd = z.OwnerEnd;
  c->Structure = P(cs, NStructureVersion{});
  c->Links = P(cs, NLinkVersion{});
  P(cs, NSweep{}) = std::move(c);
  return true;
}

}  // namespace

bool TCopyState::SameShape(const TFormNode* pSource, const TFormNode* pTarget) {
  return pSource && pTarget && Ksztalt(pSource, pTarget);
}

bool TCopyState::Copy(TFormNode* pSource, TFormNode* pTarget, bool pMarkPending) {
  if (!pSource || !pTarget) return false;
  TMapa mapa(pSource->GlobalSettings());
  if (!Paruj(pSource, pTarget, mapa)) return false;
  mapa.Build();
  TRodzaje rodzaje;
  TGlobalSettings* gs = pTarget->GlobalSettings();

  // The target's queues are emptied: what the target must compute is marked
  // again below.
  P(gs, NTreeQueue{}).Clear();
  // The like fields that follow each other, in the source's order (a field
  // that takes a like field's value takes the first one found).
  TCalcLinks& rejestr = P(gs, NSynchroRegistry{});
  rejestr.Clear();
  // The target's nodes of a link set, gathered before they are appended at
  // once.
  std::vector<TFormNode*> bufor;
  bufor.reserve(64);
  P(pSource->GlobalSettings(), NSynchroRegistry{}).FindFirst([&](TFormNode* n) {
    if (TFormNode* m = mapa.Find(n)) bufor.push_back(m);
    return false;
  });
  rejestr.AddAbsent(bufor.data(), static_cast<std::uint32_t>(bufor.size()));

  std::vector<TFormNode*> doObliczenia;
  std::vector<TFormNode*> doSprawdzenia;
  const auto& pary = mapa.Pary();
  const std::size_t liczbaPar = pary.size();
  for (std::size_t i = 0; i < liczbaPar; ++i) {
    // The nodes a few pairs on are asked for from memory (the source's nodes
    // lie spread over the heap), and the link blocks of the source's node
    // nearer on, whose node has been asked for by then.
    if (i + kNaprzod < liczbaPar) {
      ZamowWezel(pary[i + kNaprzod].first);
      ZamowWezel(pary[i + kNaprzod].second);
    }
    if (i + kNaprzod / 2 < liczbaPar) ZamowLinki(pary[i + kNaprzod / 2].first);
    TFormNode* const s = pary[i].first;
    TFormNode* const t = pary[i].second;
    // --- the node -------------------------------------------------------------
    const TFormulDataStates zs = P(s, NStates{});
    P(t, NStates{}) = static_cast<TFormulDataStates>((zs & ~kPrzejsciowe) |
                                                      (P(t, NStates{}) & kPrzejsciowe & ~kZnaczniki));
    P(t, NValueNotEqual{}) = P(s, NValueNotEqual{});
    P(t, NBadFormat{}) = P(s, NBadFormat{});
    P(t, NOutOfRange{}) = P(s, NOutOfRange{});
    P(t, NSumatorBadFormat{}) = P(s, NSumatorBadFormat{});
    P(t, NSumatorItemOutOfRange{}) = P(s, NSumatorItemOutOfRange{});
    P(t, NSumatorSumOutOfRange{}) = P(s, NSumatorSumOutOfRange{});
    Przypisz(P(t, NImputValue{}), P(s, NImputValue{}));
    Przypisz(P(t, NCaption{}), P(s, NCaption{}));
    P(t, NLastError{}) = P(s, NLastError{});
    Przypisz(P(t, NLastErrorMessage{}), P(s, NLastErrorMessage{}));
    P(t, NSynchronized{}) = P(s, NSynchronized{});
    P(t, NSynchronization{}) = P(s, NSynchronization{});
    if (const auto& kolejka = P(t, NUpdatedObjectSet{})) kolejka->Clear();
    P(t, NQueuedBy{}) = nullptr;
    P(t, NQueuedInMany{}) = false;
    P(t, NInUpdatedSet{}) = false;
    if (zs & (StateBit(s_ToCalculate) | StateBit(s_Calculating))) doObliczenia.push_back(t);

    // --- messages ---------------------------------------------------------------
    // Not carried as texts (they name boxes by the source's identifiers): a
    // node that has messages in the source is checked again in the target.
    if (const auto& e = P(t, NErrors{})) e->Clear();
    if (s->ErrorCount() > 0 || (zs & (StateBit(s_ToCheckErrors) | StateBit(s_Checking)))) doSprawdzenia.push_back(t);

    // --- links ------------------------------------------------------------------
    bool brak = false;
    auto kopiuj = [&](const TCalcLinks& z, TCalcLinks& c) __attribute__((always_inline)) {
      if (!c.IsEmpty()) c.Clear();
      const std::uint32_t n = static_cast<std::uint32_t>(z.Count());
      if (n == 0) return;
      TFormNode* naStosie[16];
      TFormNode** cele = naStosie;
      if (n > std::size(naStosie)) {
        bufor.resize(n);
        cele = bufor.data();
      }
      std::uint32_t k = 0;
      z.FindFirst([&](TFormNode* w) {
        if (TFormNode* m = mapa.Find(w)) {
          cele[k++] = m;
        } else {
          brak = true;
        }
        return false;
      });
      c.AddAbsent(cele, k);
    };
    kopiuj(P(s, NParamForCalcClients{}), P(t, NParamForCalcClients{}));
    kopiuj(P(s, NParamForCheckClients{}), P(t, NParamForCheckClients{}));
    kopiuj(P(s, NValueProviders{}), P(t, NValueProviders{}));
    kopiuj(P(s, NValueClients{}), P(t, NValueClients{}));
    kopiuj(P(s, NCheckProviders{}), P(t, NCheckProviders{}));
    kopiuj(P(s, NCheckClients{}), P(t, NCheckClients{}));
    kopiuj(P(s, NParamForCalcProviders{}), P(t, NParamForCalcProviders{}));
    kopiuj(P(s, NParamForCheckProviders{}), P(t, NParamForCheckProviders{}));
    P(t, NLastReader{}) = 0;  // its links were replaced

    // --- the value ----------------------------------------------------------------
    const Rodzaj r = rodzaje.Of(s);
    if (r == Rodzaj::Wezel) {
      if (brak) doObliczenia.push_back(t);
      continue;
    }
    auto* sp = static_cast<TPoleFormularza*>(s);
    auto* tp = static_cast<TPoleFormularza*>(t);
    P(tp, NLastUpdateBy{}) = P(sp, NLastUpdateBy{});
    P(tp, NIsInitialValue{}) = P(sp, NIsInitialValue{});
    P(tp, NIsExcludeValue{}) = P(sp, NIsExcludeValue{});
    P(tp, NIsResultField{}) = P(sp, NIsResultField{});
    Przypisz(P(tp, NVisibleValue{}), P(sp, NVisibleValue{}));
    P(tp, NUpdatedByZeznawik{}) = P(sp, NUpdatedByZeznawik{});
    Przypisz(P(tp, NNote{}), P(sp, NNote{}));
    if (sp->Sumator() && tp->Sumator()) {
      auto& cel = P(tp->Sumator(), NItems{});
      cel.clear();
      for (const auto& item : P(sp->Sumator(), NItems{})) {
        int id = item->ObjectId();
        if (id != 0) {
          if (TFormNode* pisarz = mapa.FindId(id)) {
            id = pisarz->ID();
          } else {
            brak = true;
          }
        }
        cel.push_back(std::make_unique<TSumatorItem>(item->Value(), item->Description(), item->Calculated(), id));
      }
    }
    switch (r) {
      case Rodzaj::Kwota:
        P(static_cast<TPFKwotowe*>(t), NKwota{}) = P(static_cast<TPFKwotowe*>(s), NKwota{});
        break;
      case Rodzaj::Tekst:
        Przypisz(P(static_cast<TPFTekst*>(t), NTekst{}), P(static_cast<TPFTekst*>(s), NTekst{}));
        break;
      case Rodzaj::Logiczne:
        P(static_cast<TPFLogiczne*>(t), NLogiczne{}) = P(static_cast<TPFLogiczne*>(s), NLogiczne{});
        break;
      case Rodzaj::Wybor:
        P(static_cast<TPFEnum*>(t), NWybor{}) = P(static_cast<TPFEnum*>(s), NWybor{});
        P(static_cast<TPFEnum*>(t), NWyborUstawiony{}) = P(static_cast<TPFEnum*>(s), NWyborUstawiony{});
        break;
      case Rodzaj::Data:
        P(static_cast<TPFData*>(t), NData{}) = P(static_cast<TPFData*>(s), NData{});
        break;
      case Rodzaj::Double:
        P(static_cast<TPFDouble*>(t), NDouble{}) = P(static_cast<TPFDouble*>(s), NDouble{});
        break;
      case Rodzaj::Numer:
        P(static_cast<TPFNumeryczne*>(t), NNumer{}) = P(static_cast<TPFNumeryczne*>(s), NNumer{});
        break;
      case Rodzaj::Pole:
        brak = true;
        break;
      case Rodzaj::Wezel:
        break;
    }
    if (brak) doObliczenia.push_back(t);
  }

  // What the source had still to compute, and what could not be carried
  // over, is computed by the target's next passes: marking a node marks
  // everything the copied links make depend on it. Left unmarked for a
  // caller that marks the whole target next.
  if (pMarkPending) {
    for (TFormNode* t : doObliczenia) {
      P(t, NStates{}) = static_cast<TFormulDataStates>(P(t, NStates{}) & ~StateBit(s_ToCalculate));
      t->SetToCalculate(true);
    }
    for (TFormNode* t : doSprawdzenia) t->SetToCheckErrors(true);
  }
  // The target's own kept order is dropped: its links have just been
  // replaced.
  TGlobalSettings* zs = pSource->GlobalSettings();
  if (zs != gs) {
    P(gs, NSweep{}).reset();
    ++P(gs, NLinkVersion{});
    if (zs->FullSweepEnabled()) PrzeniesPorzadek(pSource, pTarget, mapa, P(zs, NLinkVersion{}));
  }
  return true;
}

bool TCopyState::CarryOrderBack(TFormNode* pCopy, std::uint64_t pCopyLinks, TFormNode* pSource,
                                std::uint64_t pSourceLinks) {
  if (!pCopy || !pSource) return false;
  TGlobalSettings* zs = pSource->GlobalSettings();
  // A source with the one-sweep marking off keeps no order.
  if (!zs->FullSweepEnabled() || P(zs, NLinkVersion{}) != pSourceLinks) return false;
  // A current order of the source's own (the copy was marked by it) stays.
  const auto& kept = P(zs, NSweep{});
  if (kept && kept->Structure == P(zs, NStructureVersion{}) && kept->Links == pSourceLinks) return false;
  TMapa mapa(pCopy->GlobalSettings());
  if (!Paruj(pCopy, pSource, mapa)) return false;
  mapa.Build();
  return PrzeniesPorzadek(pCopy, pSource, mapa, pCopyLinks);
}
