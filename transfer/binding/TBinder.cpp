/*
 * Ties the items of a transfer form to the fields of its calculation form by carrying out a table
 * of calls. PowiazFormeZTabeli finds the table by class name; PowiazZTabeli picks the first
 * variant that applies, then either replays a recorded plan or runs the calls in order, recording
 * a plan when it can. Order matters, because later calls refer to the items of earlier ones by
 * call number. The prepared tables are built once and shared between threads; beside them each
 * variant keeps remembered member positions, filled once, and an atomically published plan.
 */
#include "transfer/binding/TBinder.h"

#include "engine/NodeKind.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "engine/TZalacznik.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/binding/TBindingPlan.h"

#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcBinding, "koltar.binding")
Q_LOGGING_CATEGORY(lcBindingPlan, "koltar.binding.plan")

namespace {

// A call with its texts made once per run.
struct TWywolanieQ {
  const TBindingCall* Dane;
  QString Symbol;
  QString UserSymbol;
  QString Sciezka;
  QString AnalyticID;
  QString Numer;  // the box number as text (what the numbered adders make of it)
  TDataTransferType Typ;
};

// The member of each call as child positions from the form, found once per
// run on the first form bound with the variant, and the node's class there
// (a form whose node at those positions is of another class is looked up
// by its member path again).
struct TPozycje {
  // The two vectors run parallel to the variant's calls. A null type means nothing was recorded
  // for the call, because it has no path or its member was not found below the form; the path is
  // then looked up instead.
  std::once_flag Raz;
  std::vector<std::vector<int>> Pozycje;
  std::vector<const std::type_info*> Typy;
};

// The plan of a variant: published once by the first form that records
// one (the first of two threads recording at once wins), then only read.
struct TPlanWariantu {
  // Held as a shared_ptr so that a thread can finish replaying a plan although ForgetBindingPlans
  // has cleared the slot meanwhile.
  std::atomic<std::shared_ptr<const TBindingPlan>> Plan;
  // The variant's binding is not one a plan repeats: it is not recorded again.
  std::atomic<bool> BezPlanu{false};
};

struct TWariantQ {
  const TBindingVariant* Dane;
  QString Kiedy;
  std::vector<TWywolanieQ> Wywolania;
  // A once_flag and an atomic can be neither copied nor moved, while a variant is moved into its
  // vector, so both live behind a pointer. The pointer also lets the binder change them through
  // the const tables that Tabele returns.
  std::unique_ptr<TPozycje> Pamiec = std::make_unique<TPozycje>();
  std::unique_ptr<TPlanWariantu> Plan = std::make_unique<TPlanWariantu>();
};

std::atomic<long> gOdtworzone{0};
std::atomic<long> gNagrane{0};
std::atomic<long> gPoKolei{0};

struct TTabelaQ {
  std::shared_ptr<const TTransferArray> Wycinek;  // indexed once, shared by every form bound
  std::vector<TWariantQ> Warianty;
};

QString Q(const char* s) { return QString::fromUtf8(s); }

// A word not listed here falls back to dtt_Text. The result matters to bo_Nopf only; the other
// operations do not read it.
TDataTransferType TypDanych(const char* pTypeWord) {
  const QString t = Q(pTypeWord);
  if (t == u"Kwota") return dtt_Currency;
  if (t == u"Logiczny") return dtt_Bool;
  if (t == u"Liczba" || t == u"Rok") return dtt_Integer;
  if (t == u"Data") return dtt_DateTime;
  if (t == u"Wyliczeniowy") return dtt_Bits;
  if (t == u"Procent") return dtt_Float;
  return dtt_Text;
}

// The tables as the binder reads them, built once per run and read-only
// afterwards (the summary's thread binds too).
const std::vector<TTabelaQ>& Tabele() {
  // The entries must keep the order of kBindingForms, since PowiazZTabeli finds its entry by
  // position. The language runs this initialiser once even when two threads arrive together; the
  // second waits.
  static const std::vector<TTabelaQ> tabele = [] {
    std::vector<TTabelaQ> out;
    for (int f = 0; f < kBindingFormCount; ++f) {
      const TBindingFormData& d = kBindingForms[f];
      TTabelaQ t;
      std::vector<TNrPola_Analytic_Record> wycinek;
      // A negative SliceStart means the form has no slice and leaves the list empty. With a start
      // of 100 and a size of 3, records 100, 101 and 102 are copied.
      for (int i = 0; d.SliceStart >= 0 && i < d.SliceSize; ++i) {
        const TAnalyticRecordData& r = kAnalyticTable[d.SliceStart + i];
        wycinek.push_back({r.nrPola, Q(r.Symbol), Q(r.UserSymbol), Q(r.AnalyticID)});
      }
      t.Wycinek = std::make_shared<const TTransferArray>(std::move(wycinek));
      for (int v = 0; v < d.VariantCount; ++v) {
        const TBindingVariant& dv = d.Variants[v];
        TWariantQ w{&dv, Q(dv.When), {}};
        w.Wywolania.reserve(static_cast<size_t>(dv.CallCount));
        for (int c = 0; c < dv.CallCount; ++c) {
          const TBindingCall& dc = dv.Calls[c];
          w.Wywolania.push_back({&dc, Q(dc.Symbol), Q(dc.UserSymbol), Q(dc.Path), Q(dc.AnalyticID),
                                 QString::number(dc.nrPola), TypDanych(dc.TypeWord)});
        }
        t.Warianty.push_back(std::move(w));
      }
      out.push_back(std::move(t));
    }
    return out;
  }();
  return tabele;
}

// Every condition bit that is set must hold, and no bits at all means true. Without a main form
// the two form conditions differ: bic_MainNotPIT28 passes, while bic_PIT36Main fails.
bool Warunki(std::uint8_t pWarunki, TFormularz* pCalc, TDataTransferForm* pForm) {
  if (pWarunki & bic_Joint) {
    TDataTransferSet* set = ZestawPIT(pForm);
    if (!set || set->GetRodzajRozliczenia() != rrMalzonkowRazem) return false;
  }
  auto* zal = dynamic_cast<TZalacznik*>(pCalc);
  TFormularz* glowny = zal ? zal->FormularzGlowny() : nullptr;
  if ((pWarunki & bic_MainNotPIT28) && glowny && glowny->ClassName() == u"TPIT28") return false;
  if ((pWarunki & bic_PIT36Main) && !MainFormIsPIT36(pCalc)) return false;
  return true;
}

// The positions of pNode below pRoot (empty when it is not below it).
std::vector<int> Pozycje(const TFormNode* pRoot, const TFormNode* pNode) {
  // Climbs from the node to the root, noting each node's place among its parent's children, then
  // reverses the list. For child 2 of the root's child 0 it notes 2, then 0, and returns 0, 2. The
  // root itself also gives an empty list.
  std::vector<int> out;
  for (const TFormNode* n = pNode; n && n != pRoot; n = n->Parent()) {
    const TFormNode* p = n->Parent();
    if (!p) return {};
    int i = 0;
    while (i < p->ChildCount() && p->GetChilds(i) != n) ++i;
    if (i == p->ChildCount()) return {};
    out.push_back(i);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

bool MainFormIsPIT36(TFormularz* pCalc) {
  auto* zal = dynamic_cast<TZalacznik*>(pCalc);
  TFormularz* glowny = zal ? zal->FormularzGlowny() : nullptr;
  return glowny && glowny->ClassName() == u"TPITSkala" && !PITSkala::JestPIT37(glowny);
}

void PowiazFormeZTabeli(const char* pKlasa, TFormularz* pCalc, TDataTransferForm* pForm) {
  if (const TBindingFormData* t = ZnajdzTabelePowiazan(QString::fromUtf8(pKlasa))) PowiazZTabeli(*t, pCalc, pForm);
}

TFormNode* ZnajdzCzlon(const TFormNode* pRoot, const QString& pSciezka) {
  if (!pRoot) return nullptr;
  const TFormNode* node = pRoot;
  QString run;
  auto idz = [&]() {
    if (!run.isEmpty() && node) node = node->FindMember(run);
    run.clear();
  };
  for (QStringView seg : QStringView(pSciezka).split(u'.')) {
    if (seg == u"@1" || seg == u"@2") {
      idz();
      if (!node) return nullptr;
      node = PITSkala::KolumnaPary(node, seg == u"@1" ? 1 : 2);
      if (!node) return nullptr;
      continue;
    }
    if (!run.isEmpty()) run += u'.';
    run += seg;
  }
  idz();
  return const_cast<TFormNode*>(node);
}

const TBindingFormData* ZnajdzTabelePowiazan(const QString& pKlasa) {
  // The tables by calculation class, made once (every form bound asks).
  static const QHash<QString, const TBindingFormData*> tabele = [] {
    QHash<QString, const TBindingFormData*> out;
    for (int f = 0; f < kBindingFormCount; ++f) {
      const QString klasa = Q(kBindingForms[f].CalcClass);
      if (!out.contains(klasa)) out.insert(klasa, &kBindingForms[f]);  // the first table of a class
    }
    return out;
  }();
  return tabele.value(pKlasa, nullptr);
}

namespace {

// The binder's part of a replayed binding: the rows that depend on the
// form's set and calculation form.
class THakiPlanu : public TBindingPlan::THooks {
 public:
  THakiPlanu(const TWariantQ& pWariant, TFormularz* pCalc, TDataTransferForm* pForm,
             const std::function<void(const TWywolanieQ&)>& pBrak)
      : FWariant(pWariant), FCalc(pCalc), FForm(pForm), FBrak(pBrak) {}
  void Init(int pCall, TDataTransferItem* pCel) override {
    const TBindingCall& d = *Wywolanie(pCall).Dane;
    // The same test as bo_Init in the call-by-call loop, so a change to one must be made in both.
    // It is evaluated at replay, because the set and the main form may differ from those the plan
    // was recorded with.
    if (pCel && pCel->InitValue() && Warunki(d.Conditions, FCalc, FForm)) pCel->SetInitValue(QVariant(true));
  }
  void Count(int pCall) override {
    const TWywolanieQ& c = Wywolanie(pCall);
    FForm->AddSectionCountInfo(c.Dane->nrPola, c.AnalyticID);
  }
  void Missing(int pCall) override { FBrak(Wywolanie(pCall)); }

 private:
  const TWywolanieQ& Wywolanie(int pCall) const { return FWariant.Wywolania[static_cast<size_t>(pCall)]; }
  const TWariantQ& FWariant;
  TFormularz* FCalc;
  TDataTransferForm* FForm;
  const std::function<void(const TWywolanieQ&)>& FBrak;
};

}  // namespace

TBindingPlanCounts BindingPlanCounts() {
  return {gOdtworzone.load(std::memory_order_relaxed), gNagrane.load(std::memory_order_relaxed),
          gPoKolei.load(std::memory_order_relaxed)};
}

void ForgetBindingPlans() {
  for (const TTabelaQ& t : Tabele()) {
    for (const TWariantQ& w : t.Warianty) {
      // Only the plans are dropped; the remembered positions and the counters stay. Clearing
      // BezPlanu lets a variant that yielded no plan be tried again.
      w.Plan->Plan.store(nullptr, std::memory_order_release);
      w.Plan->BezPlanu.store(false, std::memory_order_relaxed);
    }
  }
}

void PowiazZTabeli(const TBindingFormData& pTabela, TFormularz* pCalc, TDataTransferForm* pForm,
                   std::vector<TBrakCzlonu>* pBraki) {
  if (!pCalc || !pForm) return;
  // The index is the distance of pTabela from the start of kBindingForms, so the reference must be
  // to an element of that array, not to a copy of one.
  const TTabelaQ& t = Tabele()[static_cast<size_t>(&pTabela - kBindingForms)];
  const TTransferArray* wycinek = pTabela.SliceStart >= 0 ? t.Wycinek.get() : nullptr;
  const TWariantQ* wariant = nullptr;
  for (const TWariantQ& w : t.Warianty) {
    // An empty condition applies at once, so variants placed after it are never reached. Otherwise
    // the first variant in table order whose check box is ticked wins; a condition that finds no
    // check box counts as not ticked.
    if (w.Kiedy.isEmpty()) {
      wariant = &w;
      break;
    }
    auto* kratka = dynamic_cast<TPFLogiczne*>(ZnajdzCzlon(pCalc, w.Kiedy));
    if (kratka && kratka->GetValue()) {
      wariant = &w;
      break;
    }
  }
  if (!wariant) {
    // With no variant chosen, the form still gets its slice records but no items.
    if (wycinek) pForm->AddTransferArray(t.Wycinek);
    return;
  }
  TPozycje& pamiec = *wariant->Pamiec;
  std::call_once(pamiec.Raz, [&] {
    pamiec.Pozycje.resize(wariant->Wywolania.size());
    pamiec.Typy.resize(wariant->Wywolania.size(), nullptr);
    for (size_t i = 0; i < wariant->Wywolania.size(); ++i) {
      const QString& sciezka = wariant->Wywolania[i].Sciezka;
      if (sciezka.isEmpty()) continue;
      if (TFormNode* n = ZnajdzCzlon(pCalc, sciezka)) {
        pamiec.Pozycje[i] = Pozycje(pCalc, n);
        if (!pamiec.Pozycje[i].empty()) pamiec.Typy[i] = &typeid(*n);
      }
    }
  });
  // The member of call i: at the recorded positions when the node there is
  // of the recorded class, else by its member path (pZeSciezki tells).
  auto czlon = [&](size_t i, bool* pZeSciezki = nullptr) -> TFormNode* {
    // The positions come from the first form bound, and another form's tree may differ. The bounds
    // check and the comparison of exact classes turn away a node that does not match, and the path
    // lookup takes over.
    if (const std::type_info* typ = pamiec.Typy[i]) {
      const TFormNode* n = pCalc;
      for (int pos : pamiec.Pozycje[i]) {
        if (pos >= n->ChildCount()) {
          n = nullptr;
          break;
        }
        n = n->GetChilds(pos);
      }
      if (n && typeid(*n) == *typ) return const_cast<TFormNode*>(n);
    }
    if (pZeSciezki) *pZeSciezki = true;
    return ZnajdzCzlon(pCalc, wariant->Wywolania[i].Sciezka);
  };
  const std::function<void(const TWywolanieQ&)> brak = [&](const TWywolanieQ& c) {
    TBrakCzlonu b{Q(pTabela.CalcClass), Q(pTabela.File), c.Dane->Line, c.Sciezka};
    qCDebug(lcBinding) << b.Forma << b.Plik << b.Linia << b.Sciezka << "is not a member";
    if (pBraki) pBraki->push_back(b);
  };

  // A form of a variant whose plan is known is bound by the plan when its
  // members are those the plan was recorded over.
  const bool plany = TDataTransferForm::BindByPlan();
  const bool odPoczatku = plany && TBindingPlan::CanStart(pForm, wycinek);
  std::shared_ptr<const TBindingPlan> plan;
  if (odPoczatku) plan = wariant->Plan->Plan.load(std::memory_order_acquire);
  if (plan) {
    std::vector<TFormNode*> wezly(wariant->Wywolania.size(), nullptr);
    bool zeSciezki = false;
    for (size_t i = 0; i < wezly.size(); ++i) {
      // Only the members the plan asks for are found. zeSciezki becomes true as soon as one of
      // them had to be looked up by path, and Fits is told so along with the nodes.
      if (plan->LooksUp(static_cast<int>(i))) wezly[i] = czlon(i, &zeSciezki);
    }
    if (plan->Fits(wezly, zeSciezki)) {
      THakiPlanu haki(*wariant, pCalc, pForm, brak);
      plan->Replay(pForm, wezly, wycinek ? t.Wycinek : nullptr, haki);
      gOdtworzone.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    // The published plan stays for other forms. As plan is set here, this form is bound by the
    // loop below and records nothing.
    qCDebug(lcBindingPlan) << pForm->FormClassName() << wariant->Dane->Name
                           << "bound call by call: its members are not those of the plan";
  } else if (plany && !odPoczatku) {
    qCDebug(lcBindingPlan) << pForm->FormClassName() << wariant->Dane->Name
                           << "bound call by call: the form holds items or slice records already";
  }

  // Call by call; the first form of a variant that can records its plan.
  const bool nagrywaj = odPoczatku && !plan && !wariant->Plan->BezPlanu.load(std::memory_order_relaxed);
  const int czesciPrzed = pForm->PartCount();
  std::vector<TBindingCallTrace> slad;
  if (nagrywaj) slad.resize(wariant->Wywolania.size());
  if (wycinek) pForm->AddTransferArray(t.Wycinek);
  // One slot per call, at the call's own number, which is what Target and Source refer to. A call
  // with Target 4 works on the item call 4 made; if call 4 made none, the slot is null and the
  // call does nothing.
  std::vector<TDataTransferItem*> items(wariant->Wywolania.size(), nullptr);
  for (size_t i = 0; i < wariant->Wywolania.size(); ++i) {
    const TWywolanieQ& c = wariant->Wywolania[i];
    const TBindingCall& d = *c.Dane;
    TBindingCallTrace* s = nagrywaj ? &slad[i] : nullptr;
    if (s) s->ItemsBefore = pForm->ItemCount();
    TDataTransferItem* cel = d.Target >= 0 ? items[static_cast<size_t>(d.Target)] : nullptr;
    auto zglos = [&]() {
      if (s) s->Missing = true;
      brak(c);
    };
    auto pole = [&]() -> TPoleFormularza* {
      // Whether a node is a field (and of which kind) is asked once per
      // class: the thousands of calls meet the same few hundred classes.
      TFormNode* n = czlon(i);
      if (s) {
        // Noted before the field test, so the trace also holds lookups that found nothing or found
        // something other than a field.
        s->LooksUp = true;
        s->Node = n;
      }
      auto* p = NodeAsKind<TPoleFormularza>(n);
      if (!p) zglos();
      return p;
    };
    TDataTransferItem* item = nullptr;
    switch (d.Op) {
      case bo_Num:
      case bo_NumUser:
        if (TPoleFormularza* p = pole()) {
          item = pForm->AddNumbered(d.nrPola, c.Numer, d.Op == bo_Num ? c.Numer : c.UserSymbol, p, c.AnalyticID);
        }
        break;
      case bo_Chk:
      case bo_ChkUser: {
        TPoleFormularza* p = pole();
        auto* k = NodeAsKind<TPFLogiczne>(p);
        // Reports only a field of the wrong kind. A missing field was already reported inside
        // pole, and without the test on p it would be listed twice.
        if (p && !k) zglos();
        if (k) {
          item = d.Op == bo_Chk ? pForm->Add(c.Symbol, k, c.AnalyticID)
                                : pForm->Add(c.Symbol, c.UserSymbol, k, c.AnalyticID);
        }
        break;
      }
      case bo_Enum:
      case bo_EnumUser: {
        TPoleFormularza* p = pole();
        auto* e = NodeAsKind<TPFEnum>(p);
        if (p && !e) zglos();
        if (e) {
          item = d.Op == bo_Enum ? pForm->Add(c.Symbol, e, c.AnalyticID)
                                 : pForm->Add(c.Symbol, c.UserSymbol, e, c.AnalyticID);
        }
        break;
      }
      case bo_Nopf:
        item = pForm->Add(d.nrPola ? c.Numer : c.Symbol, c.Typ, c.AnalyticID);
        break;
      case bo_Sub:
      case bo_SubNr:
      case bo_SubNrUser:
        // Leaves before the member lookup, so a sub-box without its parent item is not reported as
        // a missing member.
        if (!cel) break;
        if (TPoleFormularza* p = pole()) {
          if (d.Op == bo_Sub) {
            item = cel->AddSubfield(c.Symbol, p, c.AnalyticID);
          } else {
            item = cel->AddSubfield(c.Numer, d.Op == bo_SubNr ? c.Numer : c.UserSymbol, p, c.AnalyticID);
          }
        }
        break;
      case bo_Dup:
        if (cel && d.Source >= 0 && items[static_cast<size_t>(d.Source)]) {
          item = cel->AddSubfield(c.Symbol, items[static_cast<size_t>(d.Source)], c.AnalyticID);
        }
        break;
      case bo_Self:
      case bo_SelfUser:
        // Lists the item's own field among its sub-boxes; an item that has no field is passed
        // over.
        if (cel && cel->PF()) {
          item = cel->AddSubfield(c.Numer, d.Op == bo_Self ? c.Numer : c.UserSymbol, cel->PF(), c.AnalyticID);
        }
        break;
      case bo_Alias:
        if (cel) pForm->AA(c.Symbol, cel);
        break;
      case bo_AliasChoice:
        // Finds its item by box number, not by call number: with nrPola 6 it looks for the item
        // under the text 6.
        if (TDataTransferItem* wybor = pForm->FindItemObj(QString::number(d.nrPola))) pForm->AA(c.Symbol, wybor);
        break;
      case bo_Init:
        if (cel && cel->InitValue() && Warunki(d.Conditions, pCalc, pForm)) cel->SetInitValue(QVariant(true));
        break;
      case bo_Exclude:
        if (cel) cel->SetExcludeValue(true);
        break;
      case bo_Count:
        pForm->AddSectionCountInfo(d.nrPola, c.AnalyticID);
        break;
      case bo_PartBegin:
        pForm->FormPartBegin(c.Symbol, c.UserSymbol);
        break;
      case bo_PartEnd:
        pForm->FormPartEnd();
        break;
    }
    // Calls that make no item, such as bo_Alias or bo_PartBegin, store null here, so a later call
    // that targets them has nothing to work on.
    items[i] = item;
    if (s) {
      s->Result = item;
      s->ItemsAfter = pForm->ItemCount();
    }
  }
  if (!nagrywaj) {
    gPoKolei.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // The form is fully bound by now, so a binding that yields no plan is still complete. BezPlanu
  // then keeps later forms of the variant from tracing their calls in vain.
  std::shared_ptr<const TBindingPlan> nowy = TBindingPlan::Record(*wariant->Dane, pForm, slad, czesciPrzed);
  if (!nowy) {
    wariant->Plan->BezPlanu.store(true, std::memory_order_relaxed);
    gPoKolei.fetch_add(1, std::memory_order_relaxed);
    qCDebug(lcBindingPlan) << pForm->FormClassName() << wariant->Dane->Name << "has no plan: its binding is not one a plan repeats";
    return;
  }
  std::shared_ptr<const TBindingPlan> brakPlanu;
  // Of two threads recording at once, the first to publish wins.
  wariant->Plan->Plan.compare_exchange_strong(brakPlanu, nowy, std::memory_order_acq_rel);
  gNagrane.fetch_add(1, std::memory_order_relaxed);
}

// Does what PowiazFormeZTabeli does, with the class name fixed.
void BindPITSkalaTransfer(TFormularz* pCalc, TDataTransferForm* pForm) {
  if (const TBindingFormData* t = ZnajdzTabelePowiazan(QStringLiteral("TPITSkala"))) PowiazZTabeli(*t, pCalc, pForm);
}
