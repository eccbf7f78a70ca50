/*
 * Keeps the transfer forms of one settlement paired with the calculation forms behind them. The
 * constructor makes the calculation set, registers the binding procedures and attaches the two
 * person views. The form getters then serve forms from slots and lists, and CreateNew lets them
 * make a missing one: the calculation set is asked for its form, a transfer form is wrapped round
 * it and the binding runs. After a recalculation, Zbierz and Przejdz walk the changed nodes and
 * pass the matching items to their forms. Forms point into the calculation set without owning it,
 * so whatever drops that set must detach them first.
 */
#include "transfer/TDataTransferSet.h"
#include "transfer/RejestracjaFormularzy.h"

#include "engine/NodeKind.h"
#include "engine/TEnumItem.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPFTekst.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_PITOP.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/UDataTransferExports.h"
#include "transfer/binding/TBinder.h"

#include <algorithm>
#include <mutex>

namespace {

// Gives the index into the two-element slot and list arrays: the spouse is 1, and a value other
// than kogo_malzonka falls to 0.
int Osoba(TKogoDanePIT k) { return k == kogo_malzonka ? 1 : 0; }

// Turns a stored form into a counted interface reference. A null form, or one that does not
// implement I, ends as an empty reference because dynamic_cast yields null for both, so the
// getters need no check of their own.
template <class I>
TIntf<I> Jako(TDataTransferForm* f) {
  return TIntf<I>(dynamic_cast<I*>(f));
}

// Restores a flag of the calculation tree on every way out.
class TPrzywroc {
 public:
  // Takes the undo step to run when the guard leaves scope, early returns and exceptions included.
  // Whatever the step captures must still be alive at that point.
  explicit TPrzywroc(std::function<void()> f) : FF(std::move(f)) {}
  ~TPrzywroc() { FF(); }
  // Copying is off because the undo step would otherwise run once for each copy.
  TPrzywroc(const TPrzywroc&) = delete;
  TPrzywroc& operator=(const TPrzywroc&) = delete;

 private:
  std::function<void()> FF;
};

}  // namespace

// --- bindings and parameters ----------------------------------------------------------------

void TPowiazaniaFormularzy::Powiaz(TFormularz* pFormularz, TDataTransferForm* pForm) const {
  // Looks the procedure up by the transfer form's class name, not by the calculation class. The
  // second test skips an entry registered with an empty std::function, whose call would throw.
  if (!pForm) return;
  auto it = FProcedury.constFind(pForm->FormClassName());
  if (it != FProcedury.constEnd() && *it) (*it)(pFormularz, pForm);
}

// Fills the register in three passes: table-driven forms, forms with their own procedure, and
// forms without a calculation form. Each pass starts from a calculation-side class name and takes
// the register's key from the table's TransferClass. Registering a key again replaces the earlier
// procedure, so a later registration for the same class wins.
void RejestrujPowiazaniaPIT(TPowiazaniaFormularzy& pPowiazania) {
  // The forms bound by the one binder from their tables (the tables of the
  // other forms are there for their own bindings to come).
  static const char* const kWiazane[] = {"TPITSkala"};
  for (const char* klasa : kWiazane) {
    const TBindingFormData* tabela = ZnajdzTabelePowiazan(QString::fromUtf8(klasa));
    if (!tabela) continue;
    // The lambda keeps the table's address, not a copy, so the table has to live at least as long
    // as the registered procedure.
    pPowiazania.Rejestruj(QString::fromUtf8(tabela->TransferClass), [tabela](TFormularz* pCalc, TDataTransferForm* pForm) {
      PowiazZTabeli(*tabela, pCalc, pForm);
    });
  }
  // The forms with a binding procedure of their own, by calculation class.
  const struct {
    const char* Klasa;
    void (*Procedura)(TFormularz*, TDataTransferForm*);
  } kProcedury[] = {
      {"TPITB", BindPITBTransfer},     {"TPITD", BindPITDTransfer},     {"TPIT2K", BindPIT2KTransfer},
      {"TPITO", BindPITOTransfer},     {"TPIT36L", BindPIT36LTransfer}, {"TPIT38", BindPIT38Transfer},
      {"TPIT39", BindPIT39Transfer},   {"TPITZ", BindPITZTransfer},     {"TPITZG", BindPITZGTransfer},
      {"TPITM", BindPITMTransfer},     {"TSPRMT", BindSPRMTTransfer},
      {"TPIT28", BindPIT28Transfer},   {"TPIT28A", BindPIT28ATransfer}, {"TPIT28B", BindPIT28BTransfer},
      {"TPITDS", BindPITDSTransfer},   {"TPITBR", BindPITBRTransfer},   {"TPITTP", BindPITTPTransfer},
      {"TSSER", BindSSERTransfer},     {"TSSERA", BindSSERATransfer},   {"TSSEA", BindSSEATransfer},
      {"TPIT11", BindPIT11Transfer},   {"TPITR", BindPITRTransfer},     {"TPIT40A11A", BindPIT40A11ATransfer},
      {"TPIT8C", BindPIT8CTransfer},   {"TORDZU", BindORDZUTransfer},   {"TUSPW", BindUSPWTransfer},
      {"TPITOP", BindPITOPTransfer},   {"TPIT16A", BindPIT16ATransfer}, {"TPIT19A", BindPIT19ATransfer},
      {"TPITCFC", BindPITCFCTransfer}, {"TZAP3", BindZAP3Transfer},     {"TZAP3Old", BindZAP3OldTransfer},
  };
  for (const auto& p : kProcedury) {
    // The table serves here just to translate the class name into the transfer class. A class
    // without a table gets no procedure, and TPowiazaniaFormularzy::Powiaz then leaves its forms
    // unbound without reporting it.
    if (const TBindingFormData* tabela = ZnajdzTabelePowiazan(QString::fromUtf8(p.Klasa))) {
      pPowiazania.Rejestruj(QString::fromUtf8(tabela->TransferClass), p.Procedura);
    }
  }
  // The forms without a calculation form, bound from their data-transfer form alone.
  const struct {
    const char* Klasa;
    void (*Procedura)(TDataTransferForm*);
  } kBezObliczen[] = {
      {"TUPOA", BindUPOATransfer}, {"TPITOPBIS", BindPITOPBISTransfer}, {"TPITWZ", BindPITWZTransfer}};
  for (const auto& p : kBezObliczen) {
    if (const TBindingFormData* tabela = ZnajdzTabelePowiazan(QString::fromUtf8(p.Klasa))) {
      // The wrapper gives a one-argument procedure the common two-argument signature by dropping
      // the calculation form, which ZListyZestawu passes as nullptr for these forms.
      pPowiazania.Rejestruj(QString::fromUtf8(tabela->TransferClass),
                            [proc = p.Procedura](TFormularz*, TDataTransferForm* pForm) { proc(pForm); });
    }
  }
}

void BindParametryTransfer(TDataTransferParams* pParams, TZestawFormularzy* pZestaw) {
  // Needs a calculation set that already exists, since the limit is read from its global settings;
  // with either argument null the list stays as it was.
  if (!pParams || !pZestaw) return;
  const long double value = pZestaw->GlobalSettings()->LimitPodatkowy(lpLimitDochodNiePowodujacyZaplatyPodatku, 2017);
  pParams->Add(value, QStringLiteral("LimitDochodNiePowodujacyZaplatyPodatku"), 2017);
}

// --- creation -------------------------------------------------------------------------------

TEnumRodzajRozliczenia TDataTransferSet::NaRodzajObliczeniowy(TDataTransfer_RodzajRozliczenia pRodzaj) {
  // Translates the caller's kind into the calculation set's own enumeration. There is no undefined
  // kind on that side, so rrUndefined ends as rroPodatnika, the same as rrPodatnika.
  switch (pRodzaj) {
    case rrOsobySamotnieWychowujacejDziecko:
      return rroOsobySamotnieWychowujacejDziecko;
    case rrMalzonkowRazem:
      return rroMalzonkowRazem;
    case rrMalzonkowOsobno:
      return rroMalzonkowOsobno;
    case rrUndefined:
    case rrPodatnika:
      break;
  }
  return rroPodatnika;
}

namespace {
// A function-local static is constructed on first use, and thread-safely, so the lock also works
// when another static initialiser calls SetDefaultUslugiUPO.
std::mutex& DefaultUslugiUPOLock() {
  static std::mutex lock;
  return lock;
}
// Returns a reference to the shared default itself, so callers hold DefaultUslugiUPOLock while
// they read or assign it.
std::shared_ptr<IUslugiUPO>& DefaultUslugiUPO() {
  static std::shared_ptr<IUslugiUPO> uslugi;
  return uslugi;
}
}  // namespace

// Affects sets constructed later. A set that already exists keeps the shared_ptr it copied, which
// also keeps the replaced services alive while it uses them.
void SetDefaultUslugiUPO(std::shared_ptr<IUslugiUPO> pUslugi) {
  const std::lock_guard<std::mutex> lock(DefaultUslugiUPOLock());
  DefaultUslugiUPO() = std::move(pUslugi);
}

// The order matters: bindings are registered before a form can be requested, and the calculation
// set is made before the parameters and person views, which both read from it.
TDataTransferSet::TDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) {
  {
    // The inner block releases the lock as soon as the pointer is copied, so building the rest of
    // the set does not hold up other threads.
    const std::lock_guard<std::mutex> lock(DefaultUslugiUPOLock());
    FUslugiUPO = DefaultUslugiUPO();
  }
  RejestrujPowiazaniaPIT(FPowiazania);
  NowyZestaw(NaRodzajObliczeniowy(ARodzajRozliczenia));
  // FParams holds the counted reference that keeps the object alive; FParamsObj is a plain pointer
  // to the same object, kept for calls that need the concrete type.
  FParamsObj = new TDataTransferParams();
  FParams = TIntf<IDataTransferParams>(FParamsObj);
  BindParametryTransfer(FParamsObj, FZestaw.get());
  FPodatnik = TIntf<TPodatnik>(new TPodatnik(this, kogo_podatnika, false));
  FMalzonek = TIntf<TPodatnik>(new TPodatnik(this, kogo_malzonka, false));
  FPodatnik->Powiaz(FZestaw->Podatnicy ? FZestaw->Podatnicy->GetPodatnik(kdPod) : nullptr);
  FMalzonek->Powiaz(FZestaw->Podatnicy ? FZestaw->Podatnicy->GetPodatnik(kdMal) : nullptr);
}

// Replaces the calculation set and prepares the new one: the form classes are registered on it
// before NowyFormularz can look one up by name. Assigning FZestaw destroys the previous set, so
// forms must already be detached from it, and the caller then has to attach the person views to
// the new one.
void TDataTransferSet::NowyZestaw(TEnumRodzajRozliczenia pRodzaj) {
  FZestaw = TZestawFormularzy::Create(pRodzaj);
  TZestawFormularzy* z = FZestaw.get();
  RejestrujFormularzePIT(z);
  if (TPITGlobalSettings* settings = PITGlobalSettings(z)) settings->SetAnalyticFieldNumbers(ExportedAnalyticFieldNumbers());
}

TDataTransferSet::~TDataTransferSet() {
  // Clear may keep the calculation set when NoRemoveForms is on, so the steps after it do not rely
  // on it having detached the views or released the set.
  FParams.reset();
  Clear();
  // A view may still be held by someone else. It is cut off from the calculation set before that
  // set goes, and auto-free is switched on before this reference is dropped, since this may be the
  // last one.
  for (TIntf<TPodatnik>* view : {&FPodatnik, &FMalzonek}) {
    if (!*view) continue;
    (*view)->Powiaz(nullptr);
    (*view)->SetAutoFree(true);
    view->reset();
  }
  FZestaw.reset();
}

TIntf<IDataTransferParams> TDataTransferSet::Params() { return FParams; }

// Marks the form as being at its initial values before the binding runs, so the binding procedure
// already finds that state. A class without a registered procedure still gets the mark.
void TDataTransferSet::Powiaz(TDataTransferForm* pForm, TFormularz* pFormularz) {
  if (!pForm) return;
  pForm->SetToInitValues(true);
  FPowiazania.Powiaz(pFormularz, pForm);
}

// --- registration and forgetting ------------------------------------------------------------

void TDataTransferSet::RegisterForm(TDataTransferForm* AForm) {
  // While NowyFormularz builds a form whose calculation form was refused, this turns the
  // registration away, and so the form never enters the set's list.
  if (FNieRejestruj) return;
  TCustomDataTransferSet::RegisterForm(AForm);
}

// Clears each place where this class keeps a plain pointer to the form. An emptied slot lets the
// next CreateNew request make a new form. Removal from a list shifts the later entries: with three
// PIT-11 forms, dropping index 1 makes the former index 2 answer to index 1.
void TDataTransferSet::Zapomnij(TDataTransferForm* pForm) {
  for (TSlot* slot : {&FPITSkala, &FPIT36L, &FPIT38, &FPIT39, &FPIT28, &FPIT16A, &FPIT19A, &FZAP3, &FZAP3Old}) {
    for (TDataTransferForm*& f : *slot) {
      if (f == pForm) f = nullptr;
    }
  }
  auto zamknij = [pForm](std::vector<TDataTransferForm*>& l) { l.erase(std::remove(l.begin(), l.end(), pForm), l.end()); };
  for (TListaOsoby* l : {&FPITCFC, &FPIT11, &FPITR, &FPIT40A11A, &FPIT8C, &FPITOP}) {
    zamknij((*l)[0]);
    zamknij((*l)[1]);
  }
  zamknij(FPITOPBIS);
  zamknij(FPITWZ);
  zamknij(FUPOA);
  zamknij(FOdrzucone);
}

void TDataTransferSet::RemoveChildForm(TDataTransferForm* AChild) {
  if (!AChild) return;
  // The pointers go first because the base class may let go of the form for good, and a slot must
  // not be left pointing at it.
  Zapomnij(AChild);
  TCustomDataTransferSet::RemoveChildForm(AChild);
}

// Works from the bottom up: the children let go of their calculation forms before their parent
// does. The transfer forms themselves stay alive and keep their place in the set.
void TDataTransferSet::OdlaczOdObliczen(TDataTransferForm* pForm) {
  if (!pForm) return;
  for (TDataTransferForm* child : pForm->ChildForms()) OdlaczOdObliczen(child);
  pForm->DetachFormularz();
}

// --- flags ----------------------------------------------------------------------------------

bool TDataTransferSet::GetCalcEnabled() { return FZestaw && FZestaw->CalcEnabled(); }
void TDataTransferSet::SetCalcEnabled(bool Value) {
  if (FZestaw) FZestaw->SetCalcEnabled(Value);
}
bool TDataTransferSet::GetCheckAllErrors() { return FZestaw && FZestaw->CheckAllErrors(); }
void TDataTransferSet::SetCheckAllErrors(bool Value) {
  // The flag is passed on only when it changes, so repeating the current value causes no work in
  // the calculation set.
  if (FZestaw && FZestaw->CheckAllErrors() != Value) FZestaw->SetCheckAllErrors(Value);
}
QString TDataTransferSet::GetOPP_DefaultKRS() {
  return FZestaw && FZestaw->OPP_DefaultKRS ? FZestaw->OPP_DefaultKRS->Value() : QString();
}
void TDataTransferSet::SetOPP_DefaultKRS(const QString& Value) {
  if (FZestaw && FZestaw->OPP_DefaultKRS) FZestaw->OPP_DefaultKRS->SetValue(Value);
}
QString TDataTransferSet::GetOPP_DefaultName() {
  return FZestaw && FZestaw->OPP_DefaultName ? FZestaw->OPP_DefaultName->Value() : QString();
}
void TDataTransferSet::SetOPP_DefaultName(const QString& Value) {
  if (FZestaw && FZestaw->OPP_DefaultName) FZestaw->OPP_DefaultName->SetValue(Value);
}
void TDataTransferSet::SetSynchronizationEnabled(bool Value) {
  if (FZestaw) FZestaw->SetSynchronizationEnabled(Value);
}
bool TDataTransferSet::GetSynchronizationEnabled() { return FZestaw && FZestaw->SynchronizationEnabled(); }
void TDataTransferSet::SetAutoClearShortLock(bool Value) {
  if (FZestaw) FZestaw->SetAutoClearShortLock(Value);
}
bool TDataTransferSet::GetAutoClearShortLock() { return FZestaw && FZestaw->AutoClearShortLock(); }
// Loading is read as synchronization being off, not from the flag in the global settings. Turning
// synchronization off through SetSynchronizationEnabled therefore also makes the set report that
// it is loading.
bool TDataTransferSet::GetLoadingData() { return FZestaw && !FZestaw->SynchronizationEnabled(); }
bool TDataTransferSet::GetBuforDanychIdentyfikacyjnychAktywny() {
  return FZestaw && FZestaw->GetBuforDanychIdentyfikacyjnychAktywny();
}
void TDataTransferSet::SetBuforDanychIdentyfikacyjnychAktywny(bool Value) {
  if (FZestaw) FZestaw->SetBuforDanychIdentyfikacyjnychAktywny(Value);
}
bool TDataTransferSet::GetKomunikatyDanychIdentyfikacyjnychAktywne() {
  return FZestaw && FZestaw->GetKomunikatyDanychIdentyfikacyjnychAktywne();
}
void TDataTransferSet::SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) {
  if (FZestaw) FZestaw->SetKomunikatyDanychIdentyfikacyjnychAktywne(Value);
}
bool TDataTransferSet::GetKomunikatyNaZakladcePodsumowaniaAktywne() {
  return FZestaw && FZestaw->GetKomunikatyNaZakladcePodsumowaniaAktywne();
}
void TDataTransferSet::SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) {
  if (FZestaw) FZestaw->SetKomunikatyNaZakladcePodsumowaniaAktywne(Value);
}
bool TDataTransferSet::GetZeznawikAktywny() { return FZestaw && FZestaw->GetZeznawikAktywny(); }
void TDataTransferSet::SetZeznawikAktywny(bool Value) {
  if (FZestaw) FZestaw->SetZeznawikAktywny(Value);
}
TFormulDataList* TDataTransferSet::GetFormulDataList() { return FZestaw.get(); }

int TDataTransferSet::ErrorCount() { return FZestaw ? FZestaw->ErrorCount() : 0; }

TIntf<IDataTransferError> TDataTransferSet::GetError(int i) {
  // The index runs from 0 to ErrorCount() - 1; outside that range, or without a calculation set,
  // the answer is an empty reference.
  if (!FZestaw || i < 0 || i >= FZestaw->ErrorCount()) return nullptr;
  return MakeDataTransferError(this, FZestaw->Errors()->GetError(i), false, false);
}

void TDataTransferSet::DeepEmpty() {
  if (FZestaw) FZestaw->SetDeepEmpty(true);
}

TIntf<IVarFieldTree> TDataTransferSet::GetVarFieldTree() { return CreateVarFieldsTree(TIntf<IDataTransferSet>(this)); }

TIntf<IPodatnik> TDataTransferSet::GetPodatnik(TKogoDanePIT Kogo) {
  return TIntf<IPodatnik>(Kogo == kogo_podatnika ? FPodatnik.get() : FMalzonek.get());
}

// --- settlement kind ----------------------------------------------------------------------------

TDataTransfer_RodzajRozliczenia TDataTransferSet::GetRodzajRozliczenia() {
  // Reads the kind from the option fields of the calculation set and returns the first one that is
  // switched on. With no calculation set, or with no option chosen, the kind is rrUndefined.
  if (!FZestaw || !FZestaw->RodzajRozliczenia) return rrUndefined;
  TCustomRodzajRozliczenia* r = FZestaw->RodzajRozliczenia;
  auto wybrana = [](TEnumItem* e) { return e && e->GetValue(); };
  if (wybrana(r->RozliczeniePodatnika)) return rrPodatnika;
  if (wybrana(r->RozliczenieOsobySamotnieWychowujacejDziecko)) return rrOsobySamotnieWychowujacejDziecko;
  if (wybrana(r->RozliczenieMalzonkowRazem)) return rrMalzonkowRazem;
  if (wybrana(r->RozliczenieMalzonkowOsobno)) return rrMalzonkowOsobno;
  return rrUndefined;
}

void TDataTransferSet::SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) {
  // Asking for the current kind changes nothing and keeps the forms; any other value clears the
  // set and starts a new calculation set. After a Clear that dropped the calculation set the
  // current kind reads as rrUndefined, so passing rrUndefined then makes no new one.
  if (Value == GetRodzajRozliczenia()) return;
  // Forms held elsewhere let go of the calculation set that goes now (also
  // one a Clear with NoRemoveForms kept).
  for (int i = 0; i < FormCount(); ++i) OdlaczOdObliczen(Form(i));
  for (TDataTransferForm* f : FOdrzucone) OdlaczOdObliczen(f);
  Clear();
  // A calculation set Clear kept (NoRemoveForms) goes now: nothing refers
  // to it any more.
  NowyZestaw(NaRodzajObliczeniowy(Value));
  // The person views follow the new calculation set.
  FPodatnik->Powiaz(FZestaw->Podatnicy ? FZestaw->Podatnicy->GetPodatnik(kdPod) : nullptr);
  FMalzonek->Powiaz(FZestaw->Podatnicy ? FZestaw->Podatnicy->GetPodatnik(kdMal) : nullptr);
}

void TDataTransferSet::Clear() {
  // Read once, so that detaching at the start and dropping the calculation set at the end follow
  // the same decision. With NoRemoveForms on, both are skipped and the calculation set survives
  // with the person views still attached.
  const bool zwolnij = !NoRemoveForms();
  if (zwolnij) {
    // Forms held elsewhere outlive the calculation set: they let go of it
    // first.
    for (int i = 0; i < FormCount(); ++i) OdlaczOdObliczen(Form(i));
    for (TDataTransferForm* f : FOdrzucone) OdlaczOdObliczen(f);
  }
  TCustomDataTransferSet::Clear();
  // Forms over a refused calculation form were never listed.
  const std::vector<TDataTransferForm*> odrzucone = FOdrzucone;
  // Walks a copy because RemoveChildForm calls Zapomnij, which erases the form from FOdrzucone and
  // would invalidate the iteration. A form that still has references is left for its holders to
  // release; one with none is freed here.
  for (TDataTransferForm* f : odrzucone) {
    RemoveChildForm(f);
    if (f->_RefCount() == 0) f->Free();
  }
  // Slots hold plain pointers, so they are emptied even when the calculation set stays; a later
  // request then makes a new form instead of returning an old address.
  for (TSlot* slot : {&FPITSkala, &FPIT36L, &FPIT38, &FPIT39, &FPIT28, &FPIT16A, &FPIT19A, &FZAP3, &FZAP3Old}) {
    slot->fill(nullptr);
  }
  if (zwolnij) {
    // The views let go before FZestaw is destroyed, because they point at person data inside it.
    // They stay usable as objects and are attached again by SetRodzajRozliczenia.
    if (FPodatnik) FPodatnik->Powiaz(nullptr);
    if (FMalzonek) FMalzonek->Powiaz(nullptr);
    FZestaw.reset();
  }
}

// --- getters ----------------------------------------------------------------------------------

TDataTransferForm* TDataTransferSet::NowyFormularz(const QString& pKlasa, TKogoDanePIT pKogo, int pIndex,
                                                   const TTworca& pTworca) {
  // The calculation form comes first because the transfer form is constructed over it. A null
  // result means the calculation set refused the form, and the branches below deal with that.
  // FZestaw must not be null here; Pojedynczy, ZListy and GetPITSkala check it before they call.
  TFormularzKogoData* calc = FZestaw->AddForm(FZestaw->FormularzClassByName(pKlasa), KogoDaneZPIT(pKogo));
  TDataTransferForm* form = nullptr;
  if (calc) {
    form = pTworca(calc, pIndex);
  } else {
    // The refusal stays in the calculation set's LastError; the empty form
    // answers the caller but is never one of the set's forms.
    FNieRejestruj = true;
    form = pTworca(nullptr, pIndex);
    FNieRejestruj = false;
    FOdrzucone.push_back(form);
  }
  // A form without its calculation form gets no boxes.
  if (calc) {
    // Binding needs the fields of a calculation form, so a refused form is only marked as being at
    // its initial values.
    Powiaz(form, calc);
  } else {
    form->SetToInitValues(true);
  }
  return form;
}

// Serves the forms a person can have one of. A refused form is kept in the slot too, so later
// requests return that same empty form and do not ask the calculation set again until the form is
// removed or the set cleared.
TDataTransferForm* TDataTransferSet::Pojedynczy(TSlot& pSlot, TKogoDanePIT pKogo, bool pCreateNew,
                                                const QString& pKlasa, const TTworca& pTworca) {
  TDataTransferForm*& slot = pSlot[static_cast<size_t>(Osoba(pKogo))];
  if (!FZestaw) {
    slot = nullptr;
    return nullptr;
  }
  if (pCreateNew && !slot) slot = NowyFormularz(pKlasa, pKogo, 0, pTworca);
  return slot;
}

// Serves the forms a person can have several of. With CreateNew the list is filled up to the
// wanted index: on an empty list, index 2 makes three forms and returns the third. Without it, an
// index past the end gives nullptr. A negative index creates nothing, because the loop's bound is
// then zero or less, and gives nullptr as well.
TDataTransferForm* TDataTransferSet::ZListy(TListaOsoby& pLista, TKogoDanePIT pKogo, int pIndex, bool pCreateNew,
                                            const QString& pKlasa, const TTworca& pTworca) {
  if (!FZestaw) return nullptr;
  auto& lista = pLista[static_cast<size_t>(Osoba(pKogo))];
  while (pCreateNew && static_cast<int>(lista.size()) < pIndex + 1) {
    TDataTransferForm* form = NowyFormularz(pKlasa, pKogo, pIndex, pTworca);
    lista.push_back(form);
  }
  if (pIndex < 0 || pIndex >= static_cast<int>(lista.size())) return nullptr;
  return lista[static_cast<size_t>(pIndex)];
}

// Works like ZListy but with one list for the whole settlement instead of one per person. No
// calculation form is requested; the calculation set must still exist, though, so these forms also
// stop being served after a Clear that dropped it. The form is already in its list when its
// binding runs.
TDataTransferForm* TDataTransferSet::ZListyZestawu(std::vector<TDataTransferForm*>& pLista, int pIndex,
                                                   bool pCreateNew, const TTworca& pTworca) {
  if (!FZestaw) return nullptr;
  while (pCreateNew && static_cast<int>(pLista.size()) < pIndex + 1) {
    TDataTransferForm* form = pTworca(nullptr, pIndex);
    pLista.push_back(form);
    form->SetToInitValues(true);
    FPowiazania.Powiaz(nullptr, form);
  }
  if (pIndex < 0 || pIndex >= static_cast<int>(pLista.size())) return nullptr;
  return pLista[static_cast<size_t>(pIndex)];
}

// Builds the factory that NowyFormularz calls with the calculation form, or with nullptr after a
// refusal. It captures this, which is fine because the factory is used within the getter call and
// not stored.
#define KOLTAR_DT_TWORCA(Klasa) [this](TFormularz* f, int i) -> TDataTransferForm* { return new Klasa(this, f, i); }

TIntf<IDataTransferPIT36L> TDataTransferSet::GetPIT36L(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT36L>(
      Pojedynczy(FPIT36L, Kogo, CreateNew, Tq2017::Klasa::PIT36L, KOLTAR_DT_TWORCA(TDataTransferPIT36L)));
}
TIntf<IDataTransferPIT38> TDataTransferSet::GetPIT38(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT38>(
      Pojedynczy(FPIT38, Kogo, CreateNew, Tq2017::Klasa::PIT38, KOLTAR_DT_TWORCA(TDataTransferPIT38)));
}
TIntf<IDataTransferPIT39> TDataTransferSet::GetPIT39(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT39>(
      Pojedynczy(FPIT39, Kogo, CreateNew, Tq2017::Klasa::PIT39, KOLTAR_DT_TWORCA(TDataTransferPIT39)));
}
TIntf<IDataTransferPIT28> TDataTransferSet::GetPIT28(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT28>(
      Pojedynczy(FPIT28, Kogo, CreateNew, Tq2017::Klasa::PIT28, KOLTAR_DT_TWORCA(TDataTransferPIT28)));
}
TIntf<IDataTransferPIT16A> TDataTransferSet::GetPIT16A(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT16A>(
      Pojedynczy(FPIT16A, Kogo, CreateNew, Tq2017::Klasa::PIT16A, KOLTAR_DT_TWORCA(TDataTransferPIT16A)));
}
TIntf<IDataTransferPIT19A> TDataTransferSet::GetPIT19A(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferPIT19A>(
      Pojedynczy(FPIT19A, Kogo, CreateNew, Tq2017::Klasa::PIT19A, KOLTAR_DT_TWORCA(TDataTransferPIT19A)));
}
TIntf<IDataTransferZAP3> TDataTransferSet::GetZAP3(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferZAP3>(
      Pojedynczy(FZAP3, Kogo, CreateNew, Tq2017::Klasa::ZAP3, KOLTAR_DT_TWORCA(TDataTransferZAP3)));
}
TIntf<IDataTransferZAP3Old> TDataTransferSet::GetZAP3Old(TKogoDanePIT Kogo, bool CreateNew) {
  return Jako<IDataTransferZAP3Old>(
      Pojedynczy(FZAP3Old, Kogo, CreateNew, QStringLiteral("TZAP3Old"), KOLTAR_DT_TWORCA(TDataTransferZAP3Old)));
}
TIntf<IDataTransferPITCFC> TDataTransferSet::GetPITCFC(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPITCFC>(
      ZListy(FPITCFC, Kogo, Index, CreateNew, Tq2017::Klasa::PITCFC, KOLTAR_DT_TWORCA(TDataTransferPITCFC)));
}
TIntf<IDataTransferPITOP> TDataTransferSet::GetPITOP(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPITOP>(
      ZListy(FPITOP, Kogo, Index, CreateNew, Tq2017::Klasa::PITOP, KOLTAR_DT_TWORCA(TDataTransferPITOP)));
}
TIntf<IDataTransferPIT11> TDataTransferSet::GetPIT11(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPIT11>(
      ZListy(FPIT11, Kogo, Index, CreateNew, Tq2017::Klasa::PIT11, KOLTAR_DT_TWORCA(TDataTransferPIT11)));
}
TIntf<IDataTransferPITR> TDataTransferSet::GetPITR(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPITR>(
      ZListy(FPITR, Kogo, Index, CreateNew, Tq2017::Klasa::PITR, KOLTAR_DT_TWORCA(TDataTransferPITR)));
}
TIntf<IDataTransferPIT40A11A> TDataTransferSet::GetPIT40A11A(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPIT40A11A>(ZListy(FPIT40A11A, Kogo, Index, CreateNew, Tq2017::Klasa::PIT40A11A,
                                             KOLTAR_DT_TWORCA(TDataTransferPIT40A11A)));
}
TIntf<IDataTransferPIT8C> TDataTransferSet::GetPIT8C(TKogoDanePIT Kogo, int Index, bool CreateNew) {
  return Jako<IDataTransferPIT8C>(
      ZListy(FPIT8C, Kogo, Index, CreateNew, Tq2017::Klasa::PIT8C, KOLTAR_DT_TWORCA(TDataTransferPIT8C)));
}
// The factory ignores its arguments: the receipt form has no calculation form, and ZListyZestawu
// passes nullptr for it. The two getters after this one work the same way.
TIntf<IDataTransferUPOA> TDataTransferSet::GetUPOA(int Index, bool CreateNew) {
  return Jako<IDataTransferUPOA>(
      ZListyZestawu(FUPOA, Index, CreateNew, [this](TFormularz*, int) -> TDataTransferForm* {
        return new TDataTransferUPOA(static_cast<TCustomDataTransferSet*>(this), nullptr, 0);
      }));
}
TIntf<IDataTransferPITOPBIS> TDataTransferSet::GetPITOPBIS(int Index, bool CreateNew) {
  return Jako<IDataTransferPITOPBIS>(ZListyZestawu(FPITOPBIS, Index, CreateNew, [this](TFormularz*, int) -> TDataTransferForm* {
    return new TDataTransferPITOPBIS(static_cast<TCustomDataTransferSet*>(this), nullptr, 0);
  }));
}
TIntf<IDataTransferPITWZ> TDataTransferSet::GetPITWZ(int Index, bool CreateNew) {
  return Jako<IDataTransferPITWZ>(ZListyZestawu(FPITWZ, Index, CreateNew, [this](TFormularz*, int) -> TDataTransferForm* {
    return new TDataTransferPITWZ(static_cast<TCustomDataTransferSet*>(this), nullptr, 0);
  }));
}

#undef KOLTAR_DT_TWORCA

// One slot per person serves both PIT-36 and PIT-37, so the form carries its current role. With
// CreateNew, a form in the other role is switched in place; without it, such a form is not
// returned. For example, after a PIT-36 was made, asking for rp_PIT37 without CreateNew gives
// nullptr, while with CreateNew the same object comes back as PIT-37.
TIntf<IDataTransferPITSkala> TDataTransferSet::GetPITSkala(TKogoDanePIT Kogo, bool CreateNew,
                                                           TPITSkalaRodzajPowiazan RodzajPowiazan) {
  TDataTransferForm*& slot = FPITSkala[static_cast<size_t>(Osoba(Kogo))];
  if (!FZestaw) {
    slot = nullptr;
    return nullptr;
  }
  auto* form = dynamic_cast<TDataTransferPITSkala*>(slot);
  // A binding kind other than the two named ones becomes jestem_niewiem, which means no
  // preference: an existing form is then returned in whatever role it has.
  const TDataTransfer_CzymJestem chciany =
      RodzajPowiazan == rp_PIT36 ? jestem_PIT36 : RodzajPowiazan == rp_PIT37 ? jestem_PIT37 : jestem_niewiem;
  if (CreateNew) {
    // The order counts: the role is set first because the binding runs again afterwards, and the
    // old items are released before it so that the items of both roles do not mix. Item pointers
    // taken before the switch are no longer valid. A form without a calculation form changes its
    // role but is not bound.
    if (form && chciany != jestem_niewiem && form->GetCzyJestem() != chciany) {
      form->SetCzyJestem(chciany);
      form->ReleaseItems();
      form->SetToInitValues(true);
      if (form->Form()) FPowiazania.Powiaz(form->Form(), form);
    } else if (!form) {
      form = dynamic_cast<TDataTransferPITSkala*>(
          NowyFormularz(Tq2017::Klasa::PITSkala, Kogo, 0, [this, chciany](TFormularz* f, int i) -> TDataTransferForm* {
            // The role is set inside the factory because NowyFormularz runs the binding as soon as
            // the factory returns; setting it later would bind the form without its role.
            auto* nowy = new TDataTransferPITSkala(this, f, i);
            if (chciany != jestem_niewiem) nowy->SetCzyJestem(chciany);
            return nowy;
          }));
      slot = form;
    }
    return TIntf<IDataTransferPITSkala>(form);
  }
  if (!form) return nullptr;
  if (chciany != jestem_niewiem && form->GetCzyJestem() != chciany) return nullptr;
  return TIntf<IDataTransferPITSkala>(form);
}

// Reaches the forms through one entry by kind. For kinds with a single form per person just index
// 0 exists, and any other index gives an empty reference before anything can be created. PITCFC
// passes the index on to its list.
TIntf<IDataTransferForm> TDataTransferSet::GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) {
  switch (PIT) {
    case PIT16A:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT16A(kogo, CreateNew)) : nullptr;
    case PIT19A:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT19A(kogo, CreateNew)) : nullptr;
    case PIT28:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT28(kogo, CreateNew)) : nullptr;
    case PIT36L:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT36L(kogo, CreateNew)) : nullptr;
    case PIT38:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT38(kogo, CreateNew)) : nullptr;
    case PIT39:
      return Index == 0 ? TIntf<IDataTransferForm>(GetPIT39(kogo, CreateNew)) : nullptr;
    case PIT36:
    case PIT37: {
      if (Index != 0) return nullptr;
      // Spouses settling together share one tax-scale return, held in the taxpayer's slot, so a
      // request for the spouse is led there. Settling separately, each keeps their own.
      const TKogoDanePIT k = GetRodzajRozliczenia() == rrMalzonkowRazem ? kogo_podatnika : kogo;
      return TIntf<IDataTransferForm>(GetPITSkala(k, CreateNew, PIT == PIT36 ? rp_PIT36 : rp_PIT37));
    }
    case PITCFC:
      return TIntf<IDataTransferForm>(GetPITCFC(kogo, Index, CreateNew));
    default:
      return nullptr;
  }
}

TDataTransferPITForm* TDataTransferSet::PITSkalaOsoby(TKogoDanePIT k) const {
  // An empty slot gives nullptr through the cast. A form that exists without a calculation form is
  // returned as well, so callers should check Form() before they use it.
  return dynamic_cast<TDataTransferPITForm*>(FPITSkala[static_cast<size_t>(Osoba(k))]);
}

TDataTransferPITForm* TDataTransferSet::PIT28Osoby(TKogoDanePIT k) const {
  return dynamic_cast<TDataTransferPITForm*>(FPIT28[static_cast<size_t>(Osoba(k))]);
}

// --- removal -----------------------------------------------------------------------------------

void TDataTransferSet::RemoveForm(const TIntf<IDataTransferForm>& AForm, bool OnlyTransfer) {
  // A reference that is empty or does not come from a TDataTransferForm casts to null, and the
  // overload below then does nothing.
  RemoveForm(dynamic_cast<TDataTransferForm*>(AForm.get()), OnlyTransfer);
}

void TDataTransferSet::RemoveForm(TDataTransferForm* AForm, bool OnlyTransfer) {
  if (!AForm) return;
  // This reference keeps the form alive to the end of the method; RemoveChildForm may release the
  // last other one, and the form is used again after it.
  TIntf<IDataTransferForm> trzymaj(AForm);
  const bool tylkoTransfer = FTylkoTransfer;
  FTylkoTransfer = OnlyTransfer;
  // Puts back the earlier value rather than false, so a removal started within another one does
  // not end the outer one's mode. UsuwajObliczeniowe reads the flag while the children are being
  // removed.
  TPrzywroc przywroc([this, tylkoTransfer] { FTylkoTransfer = tylkoTransfer; });
  // Children go first, from the front, since the list shrinks with each removal. If a removal
  // leaves the count unchanged the loop stops, as it would otherwise never end.
  while (AForm->ChildFormCount() > 0) {
    TDataTransferForm* child = AForm->ChildForm(0);
    const int before = AForm->ChildFormCount();
    AForm->RemoveChildForm(child);
    if (AForm->ChildFormCount() == before) break;
  }
  // The calculation form and its index are read while the form is still attached to the set. An
  // index of -1 means there is nothing to remove from the calculation set.
  TFormularz* calc = AForm->Form();
  const int index = FZestaw && calc ? FZestaw->ItemIndex(calc) : -1;
  RemoveChildForm(AForm);
  if (!OnlyTransfer && index >= 0 && !NoRemoveForms()) {
    // The form may be held elsewhere and live on, so it lets go of the calculation form before
    // RemoveItem takes that away.
    AForm->DetachFormularz();
    FZestaw->RemoveItem(index);
  }
}

void TDataTransferSet::RemoveFormWithoutDataTransfer() {
  // Collects the whole order before touching a form, because releasing forms changes the set's
  // list. Children come before their parent and later ones before earlier ones: for roots A, with
  // children a1 and a2, and B the order is B, a2, a1, A.
  std::vector<TDataTransferForm*> kolejnosc;
  std::function<void(TDataTransferForm*)> dodaj = [&](TDataTransferForm* f) {
    const std::vector<TDataTransferForm*> dzieci = f->ChildForms();
    for (auto it = dzieci.rbegin(); it != dzieci.rend(); ++it) dodaj(*it);
    kolejnosc.push_back(f);
  };
  for (int i = FormCount() - 1; i >= 0; --i) {
    if (TDataTransferForm* f = Form(i); f && !f->ParentForm()) dodaj(f);
  }
  for (TDataTransferForm* f : kolejnosc) {
    // Only forms still alive: a parent's destruction may have taken a child.
    bool zywy = false;
    // Compares addresses only, so a form already destroyed is never dereferenced. The short-lived
    // reference is taken and dropped at once, which lets a form that nobody else holds go, while
    // one held elsewhere stays.
    for (int i = 0; i < FormCount() && !zywy; ++i) zywy = Form(i) == f;
    if (zywy) TIntf<IDataTransferForm> ref(f);
  }
}

// --- recalculation hand-off ---------------------------------------------------------------------

TDataTransferForm* TDataTransferSet::FormaObliczeniowego(const TFormNode* pFormularz) const {
  for (int i = 0; i < TCustomDataTransferSet::FormCount(); ++i) {
    TDataTransferForm* f = Form(i);
    if (f && f->Form() == pFormularz) return f;
  }
  return nullptr;
}

// Takes changed nodes from the calculation form until none is left. A changed form among them is
// handled by a recursive call with its own transfer form; any other node is matched by its ID to
// an item of pForm, which is queued with AddCalcItem. Nodes without a matching form or item are
// passed over.
void TDataTransferSet::Przejdz(TFormNode* pFormularz, TDataTransferForm* pForm, const TWgFormy& pWgFormy) {
  while (TFormNode* o = pFormularz->GetNextModifedObject()) {
    if (IsNodeOfKind<TFormularz>(o)) {  // asked of every changed node: once per class
      TDataTransferForm* dt = pWgFormy.value(o);
      // The table covers the set's listed forms; a child form missing from it is looked for among
      // the children of the current form.
      if (!dt && pForm) {
        for (TDataTransferForm* child : pForm->ChildForms()) {
          if (child->Form() == o) {
            dt = child;
            break;
          }
        }
      }
      if (dt) Przejdz(o, dt, pWgFormy);
    } else if (pForm) {
      if (TDataTransferItem* item = pForm->FindItemByNodeID(o->ID())) pForm->AddCalcItem(item);
    }
  }
}

void TDataTransferSet::Zbierz() {
  if (!FZestaw) return;
  // A changed form is found without a walk of every form (a walk per form
  // made reading many forms quadratic); the hand-off adds and removes none.
  TWgFormy wgFormy;
  wgFormy.reserve(TCustomDataTransferSet::FormCount());
  for (int i = 0; i < TCustomDataTransferSet::FormCount(); ++i) {
    TDataTransferForm* f = Form(i);
    // The contains test keeps the first listed form when several share a calculation form, which
    // agrees with FormaObliczeniowego.
    if (f && f->Form() && !wgFormy.contains(f->Form())) wgFormy.insert(f->Form(), f);
  }
  // At the top level only changed forms matter: other nodes of the calculation set belong to no
  // transfer form and are skipped.
  while (TFormNode* o = FZestaw->GetNextModifedObject()) {
    if (!IsNodeOfKind<TFormularz>(o)) continue;
    if (TDataTransferForm* dt = wgFormy.value(o)) Przejdz(o, dt, wgFormy);
  }
}

void TDataTransferSet::Calculate() {
  // RequestCalculation may lead back here; the lock turns such a nested call into a no-op, and the
  // guard opens it again however the method ends.
  if (FCalculateLock) return;
  FCalculateLock = true;
  TPrzywroc przywroc([this] { FCalculateLock = false; });
  // Works on a copy of the list because a form's calculation may add or remove forms. Before each
  // call the live list is checked again, so a form removed in the meantime is not touched, and
  // forms added during the loop wait for the next Calculate.
  const std::vector<TDataTransferForm*> formy = [this] {
    std::vector<TDataTransferForm*> v;
    for (int i = 0; i < FormCount(); ++i) v.push_back(Form(i));
    return v;
  }();
  for (TDataTransferForm* f : formy) {
    bool zywy = false;
    for (int i = 0; i < FormCount() && !zywy; ++i) zywy = Form(i) == f;
    if (zywy) f->RequestCalculation();
  }
  if (!FZestaw) return;
  // During loading synchronization is off, so the whole tree is marked for recalculation before
  // the changes are collected.
  if (GetLoadingData()) FZestaw->InvalidateBranch();
  Zbierz();
}

// Brackets loading: true before the values are written, false after. The opening call turns
// synchronization off and clears the loaded-value marks, so the marks set at the end belong to
// this load.
void TDataTransferSet::SetLoadingData(bool Value) {
  if (!FZestaw) return;
  TGlobalSettings* settings = FZestaw->GlobalSettings();
  if (Value) {
    FZestaw->SetSynchronizationEnabled(false);
    settings->SetLoadingData(true);
    FZestaw->ClearLoadedValueBranch();
    return;
  }
  settings->SetLockUpdateLastMofifiedBy(true);
  // The guard ends the locked phase even if a step below throws, and leaves the automatic clearing
  // of short locks on whatever it was before.
  TPrzywroc zwolnij([this, settings] {
    if (FZestaw) FZestaw->SetAutoClearShortLock(true);
    settings->SetLockUpdateLastMofifiedBy(false);
  });
  // Synchronization and the loading flag go back to normal before the tree is invalidated, so the
  // first hand-off already sees ordinary calculation. The loaded-value marks are set only after
  // it, with the clearing of short locks off, and the second hand-off passes on what that marking
  // changed.
  FZestaw->SetSynchronizationEnabled(true);
  settings->SetLoadingData(false);
  FZestaw->SetAutoClearShortLock(true);
  FZestaw->InvalidateBranch();
  Zbierz();
  FZestaw->SetAutoClearShortLock(false);
  FZestaw->SetLoadedValueBranch();
  Zbierz();
}
