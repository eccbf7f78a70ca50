/*
 * Keeps a tree of holder objects over the forms of a data-transfer set: THZestaw at the root,
 * holders of top-level forms below it, annex holders below those. Interface identifiers choose the
 * holder class of a form, and annex tables supply the getters that list or create annexes. Taking
 * up a set builds the tree; after that FHolder finds a holder, or has a form created and wraps it.
 * Parents own their children through plain pointers, and a dying holder removes itself from its
 * parent's list, which the freeing and releasing loops rely on.
 */
#include "questionnaire/model/THolder.h"

#include "engine/TFormularz.h"
#include "engine/TGlobalSettings.h"
#include "forms/pitr/TPITR.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

#include <algorithm>
#include <array>

namespace {

// --- the kinds of form --------------------------------------------------------------------------------

struct TFormKindText {
  // Text of the interface identifier, parsed when Kinds() is first called.
  const char* Guid;
  // A function rather than the class pointer itself, so that the class objects are asked for when
  // Kinds() first runs and not during static initialization.
  const THolderClass* (*Class)();
  // True when THZestaw::CreateHolders may wrap the form directly; the other kinds get their
  // holders from the annex scan of the form that carries them.
  bool TopLevel;
};

// The holder class of a form is the first of these whose interface the form
// supports.
const TFormKindText kKindTexts[] = {
    {"{ED2BB28C-252F-41E2-9403-215A04B2D74F}", &THolderClass::Of<THPITSkala>, true},
    {"{D42BC106-63AC-4C47-8344-52B6176D3F16}", &THolderClass::Of<THPIT36L>, true},
    {"{2F183345-EDF5-4653-A6E3-8FC96817099A}", &THolderClass::Of<THPIT38>, true},
    {"{96983543-BE95-41F3-8E5D-419C36B0CF49}", &THolderClass::Of<THPIT39>, true},
    {"{87B1FBE5-B9F4-433E-AA2F-C33C80E72272}", &THolderClass::Of<THPIT28>, true},
    {"{9657DBAD-80A4-4142-8626-AE85D210BBE7}", &THolderClass::Of<THPIT16A>, true},
    {"{C67C53C3-399B-4D40-A82B-6BA581113165}", &THolderClass::Of<THPIT19A>, true},
    {"{28DA63AB-328D-4854-855D-53DB16060467}", &THolderClass::Of<THPITCFC>, true},
    {"{8070EFA4-7D7C-4EBD-BA33-3EBA4CBE6812}", &THolderClass::Of<THZAP3>, true},
    {"{D29B928A-7C45-4177-980B-52D6E823638C}", &THolderClass::Of<THSSER>, false},
    {"{437F97C2-4519-4D51-86D2-846364DF9222}", &THolderClass::Of<THUPOA>, false},
    {"{F7F3E55C-661B-4E3B-AD5F-7A6688EF3E70}", &THolderClass::Of<THPITO>, false},
    {"{81AD4E25-3101-4243-9E8F-D0BC7343952D}", &THolderClass::Of<THPITB>, false},
    {"{74882C58-EF06-4E8A-A050-F88A899C7908}", &THolderClass::Of<THPITDS>, false},
    {"{89F4AB58-5267-485D-847D-C6839AE625FE}", &THolderClass::Of<THPITBR>, false},
    {"{6BF9EE88-283F-4462-A161-50F18FADEF62}", &THolderClass::Of<THPITD>, false},
    {"{AC76CC90-3B70-4F3D-8B21-DF88071C0461}", &THolderClass::Of<THPIT2K>, false},
    {"{9E02C5CF-1F2B-4F31-9326-51BC5F6B0B68}", &THolderClass::Of<THPITZ>, false},
    {"{66BEAFD8-E5DE-4143-9391-D755D3FF1BC2}", &THolderClass::Of<THPITZG>, false},
    {"{1A963FCB-8682-4B7B-B982-5193289EEC60}", &THolderClass::Of<THPITM>, false},
    {"{13DC27B4-18C4-4A18-A3A7-CFB191363516}", &THolderClass::Of<THSPRMT>, false},
    {"{C975A0F8-8FC6-4004-AA02-563CA9E631BF}", &THolderClass::Of<THSSERA>, false},
    {"{25E047D7-DFD3-4A50-BDDC-396BE83CE9B8}", &THolderClass::Of<THSSEA>, false},
    {"{276C1814-DAE1-47F6-955E-5ACBCED0C4DF}", &THolderClass::Of<THORDZU>, false},
    {"{AFC40DB6-3917-42F8-9965-A8482F8B6CE1}", &THolderClass::Of<THUSPW>, false},
    {"{4E6E6A56-C9E8-4419-A8FE-AD306462B9CC}", &THolderClass::Of<THPIT28A>, false},
    {"{F7421C3E-3D2C-4C47-BD0C-BA75AECECACB}", &THolderClass::Of<THPIT28B>, false},
    {"{3562875B-0BA5-4F8B-AC06-042410EAB567}", &THolderClass::Of<THPIT11>, true},
    {"{09F4FD12-5F5E-4E43-A304-CF82FE8F1D02}", &THolderClass::Of<THPITR>, true},
    {"{3A8F1770-EC2F-48B2-AB0B-F157701DE31A}", &THolderClass::Of<THPIT40A11A>, true},
    {"{CB0998B1-D7DA-44EB-BB00-25A60B33BD35}", &THolderClass::Of<THPIT8C>, true},
    {"{749B484A-5761-4BDA-AFAB-B10B6A3D7A24}", &THolderClass::Of<THPITTP>, false},
    {"{FDC2DADA-1C42-4A7E-B038-7916D4972CE0}", &THolderClass::Of<THPITOP>, true},
};
constexpr std::size_t kKindCount = std::size(kKindTexts);

// A row of the table with its identifier parsed and its class pointer fetched, ready for
// FindInterface.
struct TFormKind {
  QUuid Iid;
  const THolderClass* Class;
  bool TopLevel;
};

// The identifiers read from their texts once.
const std::array<TFormKind, kKindCount>& Kinds() {
  // Built on the first call; C++ makes other threads wait until it is done. Row i is copied to
  // place i, so the first-match order of the table is kept.
  static const std::array<TFormKind, kKindCount> kinds = [] {
    std::array<TFormKind, kKindCount> k{};
    for (std::size_t i = 0; i < kKindCount; ++i) {
      k[i] = {InterfaceIdFromText(QString::fromLatin1(kKindTexts[i].Guid)), kKindTexts[i].Class(),
              kKindTexts[i].TopLevel};
    }
    return k;
  }();
  return kinds;
}

// A null instance supports nothing, so callers may pass a form pointer without testing it.
bool Supports(IInterface* pInstance, const QUuid& pIid) { return pInstance && pInstance->FindInterface(pIid); }

// Null for a null form and for a form implemented by another class; callers have to test the
// result.
TDataTransferForm* TransferForm(IDataTransferForm* pForm) { return dynamic_cast<TDataTransferForm*>(pForm); }

// Reaches the engine tree behind the set's interface. With no set, or with another implementation
// of it, the result is null and the two helpers below do nothing.
TZestawFormularzy* EngineTree(const TIntf<IDataTransferSet>& pSet) {
  auto* set = dynamic_cast<TDataTransferSet*>(pSet.get());
  return set ? set->Zestaw() : nullptr;
}

// SetZestaw passes false for a set that is being replaced and true for the one taken up.
void SetZeznawikControl(const TIntf<IDataTransferSet>& pSet, bool pValue) {
  if (TZestawFormularzy* tree = EngineTree(pSet)) tree->GlobalSettings()->SetZeznawikControl(pValue);
}

void InvalidateTree(const TIntf<IDataTransferSet>& pSet) {
  if (TZestawFormularzy* tree = EngineTree(pSet)) tree->InvalidateBranch();
}

// The set's batch switch, on for a whole find-or-create and off at its end
// whatever happens.
class TBatchSwitch {
 public:
  explicit TBatchSwitch(const TIntf<IDataTransferSet>& pSet) : FSet(pSet) {
    if (FSet) FSet->SetinitializingValues(true);
  }
  ~TBatchSwitch() {
    if (FSet) FSet->SetinitializingValues(false);
  }
  // A copy would lower the switch when it dies, while the first object still needs it raised.
  TBatchSwitch(const TBatchSwitch&) = delete;
  TBatchSwitch& operator=(const TBatchSwitch&) = delete;

 private:
  // Held by value, so the switch is lowered on the same set it was raised on, even if the caller's
  // variable changes in between.
  TIntf<IDataTransferSet> FSet;
};

// A PIT-R attached to a PIT-11: its engine form sits in the PIT-11's list.
bool IsPITROfPIT11(IDataTransferForm* pForm) {
  TDataTransferForm* form = TransferForm(pForm);
  TFormularz* calc = form ? form->Form() : nullptr;
  return calc && dynamic_cast<TPITyR*>(calc->Parent()) != nullptr;
}

}  // namespace

// For callers that need just the yes or no; the interface found is dropped on return.
bool SupportsGUIDString(IInterface* Instance, const QString& GuidString) {
  TIntf<IInterface> intf;
  return SupportsGUIDString(Instance, GuidString, intf);
}

// Intf is overwritten on every call: a null instance or an unsupported identifier leaves it empty
// and gives false.
bool SupportsGUIDString(IInterface* Instance, const QString& GuidString, TIntf<IInterface>& Intf) {
  const QUuid iid = InterfaceIdFromText(GuidString);
  Intf = TIntf<IInterface>(Instance ? Instance->FindInterface(iid) : nullptr);
  return static_cast<bool>(Intf);
}

// --- THolder ---------------------------------------------------------------------------------------------

THolder::THolder(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz)
    : FParent(pParent), FFormularz(pFormularz) {
  // Joining at the end keeps the children in order of creation, which is the order the index of
  // Search counts in. From here on the parent deletes this object, so a holder with a parent has
  // to be made with new.
  if (FParent) FParent->FItems.push_back(this);
}

THolder::~THolder() {
  // Leaving the parent's list is what lets the parent's FreeHolders move on: it deletes the front
  // item until the list is empty, and without this erase it would meet the same pointer again.
  if (FParent) {
    auto it = std::find(FParent->FItems.begin(), FParent->FItems.end(), this);
    if (it != FParent->FItems.end()) FParent->FItems.erase(it);
    FParent = nullptr;
  }
  // The annexes go before the form that carries them, so that no annex
  // wrapper outlives the engine form it is bound to.
  FreeHolders();
  FFormularz.reset();
}

// Each child's destructor erases it from FItems, so front() is another child every round. No
// iterator is kept across a delete, as the erase would invalidate it.
void THolder::FreeHolders() {
  while (!FItems.empty()) delete FItems.front();
}

// An index out of range, negative ones included, gives null instead of failing.
THolder* THolder::GetItem(int pIndex) const {
  if (pIndex < 0 || pIndex >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(pIndex)];
}

// Null at the root, which holds no form, and for a form without an engine form behind it.
TFormularz* THolder::Form() const {
  TDataTransferForm* form = TransferForm(FFormularz.get());
  return form ? form->Form() : nullptr;
}

// kdUndef here means that no form is held; passed to Search as the person it means anybody.
TKogoDane THolder::Kogo() const { return FFormularz ? Convert(FFormularz->KogoForm()) : kdUndef; }

// Asked of the set on every call and not stored, so a holder cannot answer with an outdated kind.
TEnumRodzajRozliczenia THolder::RodzajRozliczenia() const {
  TIntf<IDataTransferSet> set = Zestaw();
  return set ? Convert(set->GetRodzajRozliczenia()) : rroUndefined;
}

// Passes the question up from parent to parent; a holder without a parent answers null here.
TIntf<IDataTransferSet> THolder::GetZestaw() const { return FParent ? FParent->Zestaw() : nullptr; }

// Looks at the direct children only and counts those of the right class and person; kdUndef
// accepts either person. An index of -1 means the first match, like 0, and anything lower gives
// null. Example: the children are PIT/B of the taxpayer, PIT/B of the spouse and PIT/B of the
// spouse. For kdMal and index 1 the first child is skipped, the second raises match from 0 to 1,
// and the third is returned.
THolder* THolder::Search(const THolderClass* pHolderClass, TKogoDane pKogo, int pIndex) const {
  if (!pHolderClass || pIndex < -1) return nullptr;
  const int wanted = pIndex < 0 ? 0 : pIndex;
  int match = 0;
  for (THolder* child : FItems) {
    if (!pHolderClass->IsOf(child)) continue;
    if (pKogo != kdUndef && child->Kogo() != pKogo) continue;
    if (match == wanted) return child;
    ++match;
  }
  return nullptr;
}

// The base version finds but does not create, as it knows no getters. THFormWithAnnexes and
// THZestaw override it and obey the create flag.
THolder* THolder::FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool /*pCreateNew*/, int pIndex,
                          TPITSkalaRodzajPowiazan /*pSkalaTyp*/) {
  return Search(pHolderClass, pKogo, pIndex);
}

// Compares form pointers for identity among the direct children; a form held deeper in the tree is
// not found.
THolder* THolder::FindHolderOfForm(IDataTransferForm* pForm) const {
  if (!pForm) return nullptr;
  for (THolder* child : FItems) {
    if (child->FFormularz.get() == pForm) return child;
  }
  return nullptr;
}

// Common last step of both creating FHolder versions. A null form gives null, but the class must
// not be null: the callers have tested it before they get here.
THolder* THolder::HolderFor(const THolderClass* pHolderClass, const TIntf<IDataTransferForm>& pForm) {
  if (!pForm) return nullptr;
  // A getter that answers a form already held (the taxpayer's return asked
  // for the spouse of a joint settlement) gets no second holder.
  if (THolder* held = FindHolderOfForm(pForm.get()); held && pHolderClass->IsOf(held)) return held;
  return pHolderClass->Create(this, pForm);
}

bool THolder::IsTopLevelForm(IDataTransferForm* pForm) {
  for (const TFormKind& k : Kinds()) {
    if (k.TopLevel && Supports(pForm, k.Iid)) return true;
  }
  return false;
}

// The first matching row wins, so the table order decides for a form that supports several of the
// interfaces. Null means a kind without a holder, and the scans then pass the form over.
const THolderClass* THolder::HolderClassOfForm(IDataTransferForm* pForm) {
  for (const TFormKind& k : Kinds()) {
    if (Supports(pForm, k.Iid)) return k.Class;
  }
  return nullptr;
}

// Clears the mark on everything below this holder, not on its own form. A form without the mark
// survives ReleaseFormsCreatedByZeznawik.
void THolder::ClearCreatedFlags() {
  for (THolder* child : FItems) {
    if (TFormularz* form = child->Form()) form->SetCreatedByZeznawik(false);
    child->ClearCreatedFlags();
  }
}

// Holders of these four kinds are never dropped by the two release passes below, even when empty.
// Their children are still visited, because the passes descend before they ask this.
bool THolder::IsInformationHolder() const {
  return dynamic_cast<const THPIT11*>(this) || dynamic_cast<const THPITR*>(this) ||
         dynamic_cast<const THPIT40A11A*>(this) || dynamic_cast<const THPIT8C*>(this);
}

namespace {

// Each child from the last to the first (a child may free itself).
template <class Step>
void EachChildBackwards(THolder* pHolder, Step&& pStep) {
  // Counting down keeps the remaining indexes valid when a child frees itself: of three children,
  // losing number 2 leaves 0 and 1 where they were. Counting up would skip the neighbour that
  // moves into the gap.
  for (int i = pHolder->Count(); i-- > 0;) {
    if (THolder* child = pHolder->GetItem(i)) pStep(child);
  }
}

}  // namespace

// Visits the children before judging this holder, since the delete at the end takes whatever
// children are left with it. The root holds no form and therefore returns before the delete.
void THolder::ReleaseFormsCreatedByZeznawik() {
  EachChildBackwards(this, [](THolder* h) { h->ReleaseFormsCreatedByZeznawik(); });
  if (!FFormularz || IsInformationHolder()) return;
  TFormularz* form = Form();
  // Has to stay the last action, as no member may be touched afterwards. The destructor takes the
  // holder off its parent's list, and pointers to it kept elsewhere are no longer valid.
  if (form && form->CreatedByZeznawik()) delete this;
}

// Works from the leaves upwards, so a form is asked about its data after its own empty annexes
// have been let go.
void THolder::ReleaseAllEmptyForms() {
  EachChildBackwards(this, [](THolder* h) { h->ReleaseAllEmptyForms(); });
  if (!FFormularz || IsInformationHolder()) return;
  if (dynamic_cast<THPITB*>(this)) {
    // A PIT/B stays only for a PIT/BR of its person with data.
    THolder* br = FParent ? FParent->Search(THolderClass::Of<THPITBR>(), Kogo(), 0) : nullptr;
    // The PIT/BR may already have been dropped in this same pass or may still await its turn.
    // Testing both for its absence and for its emptiness gives the same answer in either order.
    TFormularz* brForm = br ? br->Form() : nullptr;
    if (!brForm || brForm->BrakDanychUzytkownika()) delete this;
    // Skips the general test below: a PIT/B with no data of its own still stays when its PIT/BR
    // has some.
    return;
  }
  TFormularz* form = Form();
  if (form && form->BrakDanychUzytkownika()) delete this;
}

// --- conversions -----------------------------------------------------------------------------------------

TEnumRodzajRozliczenia THolder::RodzajRozliczHigher(TEnumRodzajRozliczenia pRodzaj) {
  // Steps up a ladder of kinds: from rroPodatnika to rroMalzonkowRazem, from there to
  // rroMalzonkowOsobno, which is the top and maps to itself. Any other kind, rroUndefined
  // included, goes to rroMalzonkowRazem.
  return pRodzaj == rroMalzonkowRazem || pRodzaj == rroMalzonkowOsobno ? rroMalzonkowOsobno : rroMalzonkowRazem;
}

TEnumRodzajRozliczenia THolder::RodzajRozliczLower(TEnumRodzajRozliczenia pRodzaj) {
  // One step down; rroPodatnika is the bottom. It does not undo every step up:
  // rroOsobySamotnieWychowujacejDziecko goes up to rroMalzonkowRazem and comes down as
  // rroPodatnika.
  return pRodzaj == rroMalzonkowOsobno ? rroMalzonkowRazem : rroPodatnika;
}

TKogoDane THolder::Convert(TKogoDanePIT pKogo) { return pKogo == kogo_malzonka ? kdMal : kdPod; }

// There is no undefined result here: kdUndef becomes the taxpayer, so FHolder called without a
// person creates the taxpayer's form.
TKogoDanePIT THolder::Convert(TKogoDane pKogo) { return pKogo == kdMal ? kogo_malzonka : kogo_podatnika; }

// Unlike the conversion from TKogoDanePIT, this one keeps an undefined person undefined.
TKogoDane THolder::Convert(TKogoDane_transfer pKogo) {
  switch (pKogo) {
    case kdtPod:
      return kdPod;
    case kdtMal:
      return kdMal;
    default:
      return kdUndef;
  }
}

// Has a name of its own because Convert already takes a TKogoDane, and C++ cannot overload on the
// result type alone.
TKogoDane_transfer THolder::ConvertToTrans(TKogoDane pKogo) {
  switch (pKogo) {
    case kdPod:
      return kdtPod;
    case kdMal:
      return kdtMal;
    default:
      return kdtUndef;
  }
}

// Matches the kinds name by name, so the two enumerations need not share their numeric values. A
// kind added to them has to be added to both switches, or it turns into undefined.
TDataTransfer_RodzajRozliczenia THolder::Convert(TEnumRodzajRozliczenia pRodzaj) {
  switch (pRodzaj) {
    case rroPodatnika:
      return rrPodatnika;
    case rroOsobySamotnieWychowujacejDziecko:
      return rrOsobySamotnieWychowujacejDziecko;
    case rroMalzonkowRazem:
      return rrMalzonkowRazem;
    case rroMalzonkowOsobno:
      return rrMalzonkowOsobno;
    default:
      return rrUndefined;
  }
}

TEnumRodzajRozliczenia THolder::Convert(TDataTransfer_RodzajRozliczenia pRodzaj) {
  switch (pRodzaj) {
    case rrPodatnika:
      return rroPodatnika;
    case rrOsobySamotnieWychowujacejDziecko:
      return rroOsobySamotnieWychowujacejDziecko;
    case rrMalzonkowRazem:
      return rroMalzonkowRazem;
    case rrMalzonkowOsobno:
      return rroMalzonkowOsobno;
    default:
      return rroUndefined;
  }
}

// --- holders of forms with annexes -----------------------------------------------------------------------

void THFormWithAnnexes::CreateHolders() {
  IDataTransferForm* form = Formularz().get();
  if (!form) return;
  const TAnnexTable& table = Annexes();
  for (const TAnnexTable::TScan& scan : table.Scan) {
    // The scan names a list by its index, so one list can be walked twice, once for each person.
    const TAnnexList& list = table.Lists[static_cast<std::size_t>(scan.List)];
    for (int i = 0;; ++i) {
      // With false the getter looks without creating. The first empty answer ends the list, so
      // annexes have to be numbered from 0 without gaps to be found.
      TIntf<IDataTransferForm> annex = list.Get(form, scan.Kogo, i, false);
      if (!annex) break;
      // Allows a repeated scan: THZestaw::CreateHolders calls this again on holders it already
      // has, and only annexes without a holder get one.
      if (FindHolderOfForm(annex.get())) continue;
      if (const THolderClass* cls = HolderClassOfForm(annex.get())) cls->Create(this, annex);
    }
  }
}

// Searches first and creates only when asked to. Null comes back when nothing is found and
// creation is not wanted, when there is no class or no form, or when this form cannot carry that
// kind of annex.
THolder* THFormWithAnnexes::FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool pCreateNew, int pIndex,
                                    TPITSkalaRodzajPowiazan /*pSkalaTyp*/) {
  TBatchSwitch batch(Zestaw());
  if (THolder* found = Search(pHolderClass, pKogo, pIndex)) return found;
  if (!pCreateNew || !pHolderClass || !Formularz()) return nullptr;
  for (const TAnnexList& list : Annexes().Lists) {
    // Classes are compared by address, which relies on Of<T>() returning the same pointer on every
    // call.
    if (list.Class() != pHolderClass) continue;
    // Whole-form getters ignore the person, so kogo_podatnika is just a filler for them. With true
    // the getter may create the annex; an empty answer passes through HolderFor as null.
    TIntf<IDataTransferForm> annex =
        list.Get(Formularz().get(), list.PerPerson ? Convert(pKogo) : kogo_podatnika, pIndex, true);
    return HolderFor(pHolderClass, annex);
  }
  return nullptr;
}

namespace {

// Getters of the annex lists, one per data-transfer interface and kind.
#define KOLTAR_GET(Intf, Kind)                                                                              \
  [](IDataTransferForm* f, TKogoDanePIT, int i, bool c) -> TIntf<IDataTransferForm> {                       \
    auto* r = dynamic_cast<Intf*>(f);                                                                       \
    return r ? TIntf<IDataTransferForm>(r->GetDataTransfer##Kind(i, c)) : TIntf<IDataTransferForm>();       \
  }
// As above, with the person handed on. The ## operator joins the kind to the method name:
// KOLTAR_GET_K(IDataTransferPITSkala, PITB) calls GetDataTransferPITB(k, i, c). The lambda
// captures nothing, so it converts to the plain function pointer that the list stores.
#define KOLTAR_GET_K(Intf, Kind)                                                                            \
  [](IDataTransferForm* f, TKogoDanePIT k, int i, bool c) -> TIntf<IDataTransferForm> {                     \
    auto* r = dynamic_cast<Intf*>(f);                                                                       \
    return r ? TIntf<IDataTransferForm>(r->GetDataTransfer##Kind(k, i, c)) : TIntf<IDataTransferForm>();    \
  }
// Needed because this getter takes a third argument, fixed here to urpUspDefault. As with the
// others, a form lacking the interface gives an empty pointer, which ends a scan at once.
#define KOLTAR_GET_USPW(Intf)                                                                               \
  [](IDataTransferForm* f, TKogoDanePIT, int i, bool c) -> TIntf<IDataTransferForm> {                       \
    auto* r = dynamic_cast<Intf*>(f);                                                                       \
    return r ? TIntf<IDataTransferForm>(r->GetDataTransferUSPW(i, c, urpUspDefault))                        \
             : TIntf<IDataTransferForm>();                                                                  \
  }

// Goes with KOLTAR_GET and KOLTAR_GET_USPW, whose lambdas drop the person.
template <class T>
TAnnexList Whole(TIntf<IDataTransferForm> (*pGet)(IDataTransferForm*, TKogoDanePIT, int, bool)) {
  return {&THolderClass::Of<T>, false, pGet};
}
// Goes with KOLTAR_GET_K. The true makes FHolder convert the person asked for instead of passing
// the filler.
template <class T>
TAnnexList PerPerson(TIntf<IDataTransferForm> (*pGet)(IDataTransferForm*, TKogoDanePIT, int, bool)) {
  return {&THolderClass::Of<T>, true, pGet};
}

// The whole-form lists scanned once each, in the order of the table.
std::vector<TAnnexTable::TScan> ScanInOrder(std::size_t pCount) {
  std::vector<TAnnexTable::TScan> scan;
  for (std::size_t i = 0; i < pCount; ++i) scan.push_back({static_cast<int>(i), kogo_podatnika});
  return scan;
}

TAnnexTable Table(std::vector<TAnnexList> pLists) {
  TAnnexTable t;
  // The size has to be read before the next line moves the vector away.
  t.Scan = ScanInOrder(pLists.size());
  t.Lists = std::move(pLists);
  return t;
}

}  // namespace

// The numbers beside the lists are the indexes used by the scan below, so inserting a list in the
// middle means renumbering the scan as well. Nine lists are kept per person and scanned twice, six
// belong to the whole form and are scanned once, which makes 24 scan entries.
const TAnnexTable& THPITSkala::Annexes() const {
  static const TAnnexTable table = [] {
    TAnnexTable t;
    t.Lists = {
        PerPerson<THPITB>(KOLTAR_GET_K(IDataTransferPITSkala, PITB)),     // 0
        PerPerson<THPITZ>(KOLTAR_GET_K(IDataTransferPITSkala, PITZ)),     // 1
        PerPerson<THPITDS>(KOLTAR_GET_K(IDataTransferPITSkala, PITDS)),   // 2
        PerPerson<THPITBR>(KOLTAR_GET_K(IDataTransferPITSkala, PITBR)),   // 3
        PerPerson<THPITTP>(KOLTAR_GET_K(IDataTransferPITSkala, PITTP)),   // 4
        Whole<THPITD>(KOLTAR_GET(IDataTransferPITSkala, PITD)),           // 5
        Whole<THPIT2K>(KOLTAR_GET(IDataTransferPITSkala, PIT2K)),         // 6
        Whole<THPITO>(KOLTAR_GET(IDataTransferPITSkala, PITO)),           // 7
        PerPerson<THPITZG>(KOLTAR_GET_K(IDataTransferPITSkala, PITZG)),   // 8
        PerPerson<THPITM>(KOLTAR_GET_K(IDataTransferPITSkala, PITM)),     // 9
        PerPerson<THSPRMT>(KOLTAR_GET_K(IDataTransferPITSkala, SPRMT)),   // 10
        Whole<THORDZU>(KOLTAR_GET(IDataTransferPITSkala, ORDZU)),         // 11
        Whole<THUPOA>(KOLTAR_GET(IDataTransferPITSkala, UPOA)),           // 12
        PerPerson<THSSER>(KOLTAR_GET_K(IDataTransferPITSkala, SSER)),     // 13
        Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPITSkala)),            // 14
    };
    // The taxpayer's annexes get their holders before the spouse's: list 0 yields {0,
    // kogo_podatnika} and then {0, kogo_malzonka}.
    auto both = [&t](int pList) {
      t.Scan.push_back({pList, kogo_podatnika});
      t.Scan.push_back({pList, kogo_malzonka});
    };
    auto once = [&t](int pList) { t.Scan.push_back({pList, kogo_podatnika}); };
    // PIT/B, PIT/BR, PIT/TP, PIT/Z, PIT/DS for each person; PIT/D, PIT-2K,
    // PIT/O; PIT/ZG, PIT/M, SPR/MT for each person; ORD-ZU, UPO-A; SSE-R
    // for each person; USPW.
    for (int l : {0, 3, 4, 1, 2}) both(l);
    for (int l : {5, 6, 7}) once(l);
    for (int l : {8, 9, 10}) both(l);
    for (int l : {11, 12}) once(l);
    both(13);
    once(14);
    return t;
  }();
  return table;
}

// The getters of this return take no person, so Table() is enough: the order of the rows is also
// the order in which holders are created. The returns below are built the same way.
const TAnnexTable& THPIT36L::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THPITB>(KOLTAR_GET(IDataTransferPIT36L, PITB)),
      Whole<THPITBR>(KOLTAR_GET(IDataTransferPIT36L, PITBR)),
      Whole<THPITZ>(KOLTAR_GET(IDataTransferPIT36L, PITZ)),
      Whole<THPITDS>(KOLTAR_GET(IDataTransferPIT36L, PITDS)),
      Whole<THPITZG>(KOLTAR_GET(IDataTransferPIT36L, PITZG)),
      Whole<THSPRMT>(KOLTAR_GET(IDataTransferPIT36L, SPRMT)),
      Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT36L, ORDZU)),
      Whole<THUPOA>(KOLTAR_GET(IDataTransferPIT36L, UPOA)),
      Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPIT36L)),
  });
  return table;
}

const TAnnexTable& THPIT38::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THPITZG>(KOLTAR_GET(IDataTransferPIT38, PITZG)),
      Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT38, ORDZU)),
      Whole<THUPOA>(KOLTAR_GET(IDataTransferPIT38, UPOA)),
      Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPIT38)),
  });
  return table;
}

const TAnnexTable& THPIT39::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THPITZG>(KOLTAR_GET(IDataTransferPIT39, PITZG)),
      Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT39, ORDZU)),
      Whole<THUPOA>(KOLTAR_GET(IDataTransferPIT39, UPOA)),
      Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPIT39)),
  });
  return table;
}

const TAnnexTable& THPIT28::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THPIT28A>(KOLTAR_GET(IDataTransferPIT28, PIT28A)),
      Whole<THPIT28B>(KOLTAR_GET(IDataTransferPIT28, PIT28B)),
      Whole<THPITD>(KOLTAR_GET(IDataTransferPIT28, PITD)),
      Whole<THPIT2K>(KOLTAR_GET(IDataTransferPIT28, PIT2K)),
      Whole<THPITO>(KOLTAR_GET(IDataTransferPIT28, PITO)),
      Whole<THSPRMT>(KOLTAR_GET(IDataTransferPIT28, SPRMT)),
      Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT28, ORDZU)),
      Whole<THUPOA>(KOLTAR_GET(IDataTransferPIT28, UPOA)),
      Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPIT28)),
  });
  return table;
}

const TAnnexTable& THPIT16A::Annexes() const {
  static const TAnnexTable table = Table({Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT16A, ORDZU))});
  return table;
}

const TAnnexTable& THPIT19A::Annexes() const {
  static const TAnnexTable table = Table({Whole<THORDZU>(KOLTAR_GET(IDataTransferPIT19A, ORDZU))});
  return table;
}

const TAnnexTable& THPITCFC::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THORDZU>(KOLTAR_GET(IDataTransferPITCFC, ORDZU)),
      Whole<THUPOA>(KOLTAR_GET(IDataTransferPITCFC, UPOA)),
      Whole<THUSPW>(KOLTAR_GET_USPW(IDataTransferPITCFC)),
  });
  return table;
}

// A PIT-R is an annex here although its kind is also marked top-level. THZestaw::CreateHolders
// leaves out those attached to a PIT-11, so this scan is what gives them their holders.
const TAnnexTable& THPIT11::Annexes() const {
  static const TAnnexTable table = Table({Whole<THPITR>(KOLTAR_GET(IDataTransferPIT11, PITR))});
  return table;
}

// This holder is itself an annex of THPITSkala, so its own annexes sit one level deeper in the
// tree.
const TAnnexTable& THSSER::Annexes() const {
  static const TAnnexTable table = Table({
      Whole<THSSERA>(KOLTAR_GET(IDataTransferSSER, SSERA)),
      Whole<THSSEA>(KOLTAR_GET(IDataTransferSSER, SSEA)),
  });
  return table;
}

#undef KOLTAR_GET
#undef KOLTAR_GET_K
#undef KOLTAR_GET_USPW

// --- THZestaw ----------------------------------------------------------------------------------------------

THZestaw::THZestaw(const TIntf<IDataTransferSet>& pZestaw) : THolder(nullptr, nullptr) { SetZestaw(pZestaw); }

THZestaw::~THZestaw() {
  // The holders go before the set, whose forms they hold.
  if (FZestaw) InvalidateTree(FZestaw);
  // Cannot be left to the base destructor: C++ destroys FZestaw, a member of this class, before
  // ~THolder runs, and the holders would then outlive this reference to the set.
  FreeHolders();
  FZestaw.reset();
}

// Taking up another set first strips the old one of its flags and holders. Passing the same set
// again keeps the holders, and CreateHolders adds those that are missing. A null value leaves the
// tree empty.
void THZestaw::SetZestaw(const TIntf<IDataTransferSet>& Value) {
  if (Value != FZestaw && FZestaw) {
    SetZeznawikControl(FZestaw, false);
    // Has to come before FreeHolders, because the forms are reached through the holders.
    ClearCreatedFlags();
    FreeHolders();
  }
  if (FZestaw) InvalidateTree(FZestaw);
  FZestaw = Value;
  if (FZestaw) {
    SetZeznawikControl(FZestaw, true);
    CreateHolders();
  }
}

void THZestaw::CreateHolders() {
  if (!FZestaw) return;
  for (int i = 0; i < FZestaw->FormCount(); ++i) {
    TIntf<IDataTransferForm> form = FZestaw->GetForms(i);
    // Forms of the other kinds are left to the annex scan of the form that carries them.
    if (!form || !IsTopLevelForm(form.get())) continue;
    if (THolder* held = FindHolderOfForm(form.get())) {
      // The holder stays as it is, and only annexes that have none yet are added below it.
      held->CreateHolders();
      continue;
    }
    // This form gets its holder under the PIT-11; one here as well would put the same form into
    // the tree twice.
    if (IsPITROfPIT11(form.get())) continue;
    if (const THolderClass* cls = HolderClassOfForm(form.get())) cls->Create(this, form);
  }
  // A PIT-16A or PIT-19A asked for in a joint settlement is refused by the
  // calculation set and so is no form of the set's list, yet its getter
  // keeps it, as FHolder made it: its holder comes from there, so that the
  // kind rule (such a form makes a joint settlement separate) still sees it.
  using TGetter = TIntf<IDataTransferForm> (*)(IDataTransferSet*, TKogoDanePIT);
  static constexpr TGetter kSingle[] = {
      [](IDataTransferSet* s, TKogoDanePIT k) { return TIntf<IDataTransferForm>(s->GetPIT16A(k, false)); },
      [](IDataTransferSet* s, TKogoDanePIT k) { return TIntf<IDataTransferForm>(s->GetPIT19A(k, false)); },
  };
  for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
    for (TGetter get : kSingle) {
      TIntf<IDataTransferForm> form = get(FZestaw.get(), kogo);
      // The getters were called with false, so they only look. A form that the loop above has
      // already wrapped is left out.
      if (!form || FindHolderOfForm(form.get())) continue;
      if (const THolderClass* cls = HolderClassOfForm(form.get())) cls->Create(this, form);
    }
  }
}

// Finds or creates the holder of a form of the set. For a THPITSkala already present it may also
// change the return between PIT-36 and PIT-37, and then the holder returned is a new one.
THolder* THZestaw::FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool pCreateNew, int pIndex,
                           TPITSkalaRodzajPowiazan pSkalaTyp) {
  TBatchSwitch batch(FZestaw);
  THolder* found = Search(pHolderClass, pKogo, pIndex);
  const THolderClass* skala = THolderClass::Of<THPITSkala>();
  if (found) {
    if (pHolderClass != skala || !FZestaw) return found;
    auto* pit = dynamic_cast<IDataTransferPITSkala*>(found->Formularz().get());
    const TDataTransfer_CzymJestem jest = pit ? pit->GetCzyJestem() : jestem_niewiem;
    // True only when the return is one of the two types and the other is asked for. A PIT-37 with
    // rp_PIT36 is switched, a PIT-37 with rp_PIT37 is returned as found, and so is a return whose
    // type is unknown.
    const bool switchIt = (jest == jestem_PIT36 && pSkalaTyp == rp_PIT37) || (jest == jestem_PIT37 && pSkalaTyp == rp_PIT36);
    if (!switchIt) return found;
    // The set switches the return; a new holder with its own annex holders
    // exists before the old one lets go of them.
    TIntf<IDataTransferForm> form(FZestaw->GetPITSkala(Convert(found->Kogo()), true, pSkalaTyp));
    // Create is used and not HolderFor: if the set answers with the form that the old holder has,
    // HolderFor would return that very holder, which is deleted next.
    THolder* fresh = form ? skala->Create(this, form) : nullptr;
    // Pointers to the old holder end here, so callers have to go on with the one returned, which
    // is null when the set gave no form.
    delete found;
    return fresh;
  }
  if (!pCreateNew || !FZestaw || !pHolderClass) return nullptr;
  const TKogoDanePIT kogo = Convert(pKogo);
  TIntf<IDataTransferForm> form;
  // The kinds from here to THZAP3 are asked for by person alone; those from THPITCFC on can occur
  // several times, so pIndex goes along.
  if (pHolderClass == skala) {
    form = FZestaw->GetPITSkala(kogo, true, pSkalaTyp);
  } else if (pHolderClass == THolderClass::Of<THPIT16A>()) {
    form = FZestaw->GetPIT16A(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPIT19A>()) {
    form = FZestaw->GetPIT19A(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPIT28>()) {
    form = FZestaw->GetPIT28(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPIT36L>()) {
    form = FZestaw->GetPIT36L(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPIT38>()) {
    form = FZestaw->GetPIT38(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPIT39>()) {
    form = FZestaw->GetPIT39(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THZAP3>()) {
    form = FZestaw->GetZAP3(kogo, true);
  } else if (pHolderClass == THolderClass::Of<THPITCFC>()) {
    form = FZestaw->GetPITCFC(kogo, pIndex, true);
  } else if (pHolderClass == THolderClass::Of<THPIT11>()) {
    form = FZestaw->GetPIT11(kogo, pIndex, true);
  } else if (pHolderClass == THolderClass::Of<THPITR>()) {
    form = FZestaw->GetPITR(kogo, pIndex, true);
  } else if (pHolderClass == THolderClass::Of<THPIT40A11A>()) {
    form = FZestaw->GetPIT40A11A(kogo, pIndex, true);
  } else if (pHolderClass == THolderClass::Of<THPIT8C>()) {
    form = FZestaw->GetPIT8C(kogo, pIndex, true);
  } else if (pHolderClass == THolderClass::Of<THPITOP>()) {
    form = FZestaw->GetPITOP(kogo, pIndex, true);
  }
  // A class outside the chain, such as that of an annex, leaves the form empty, and the result is
  // null.
  return HolderFor(pHolderClass, form);
}

void THZestaw::UpdateAvaibleRodzajRozliczenia() {
  static constexpr TEnumRodzajRozliczenia kKinds[] = {rroPodatnika, rroOsobySamotnieWychowujacejDziecko,
                                                      rroMalzonkowRazem, rroMalzonkowOsobno};
  FAvaibleRodzajRozliczenia.Clear();
  // Without a set there is nothing to check against, so all four kinds are offered.
  if (!FZestaw) {
    for (TEnumRodzajRozliczenia k : kKinds) FAvaibleRodzajRozliczenia.Include(k);
    return;
  }
  const TEnumRodzajRozliczenia current = RodzajRozliczenia();
  // The kind in force goes in without a check, as staying with it needs no conversion.
  FAvaibleRodzajRozliczenia.Include(current);
  for (TEnumRodzajRozliczenia k : kKinds) {
    if (k == current) continue;
    QString message;
    // The try is inside the loop, so an exception leaves out just the kind being checked and the
    // others are still asked about.
    try {
      if (CheckConvertRodzajRozliczenia(FZestaw, Convert(k), message)) FAvaibleRodzajRozliczenia.Include(k);
    } catch (const EDataTransferException&) {
      // Without the conversion no other kind can be reached.
    }
  }
}

// Compares the person of the engine form, skipping holders without one. Unlike in Search, kdUndef
// is no wildcard here and matches only a form whose person is kdUndef.
THPITSkala* THZestaw::PITSkala(TKogoDane pKogo) const {
  for (int i = 0; i < Count(); ++i) {
    auto* holder = dynamic_cast<THPITSkala*>(GetItem(i));
    TFormularz* form = holder ? holder->Form() : nullptr;
    if (form && form->GetKogoForm() == pKogo) return holder;
  }
  return nullptr;
}

// The number alone selects the text; without a set or an engine tree the result is an empty
// string.
QString THZestaw::Translate(const QString& /*pClass*/, int pId) const {
  TZestawFormularzy* tree = EngineTree(FZestaw);
  return tree ? tree->GetDescription(pId) : QString();
}
