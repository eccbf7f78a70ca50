#pragma once

// Form holders: the questionnaire's mirror of the forms of the attached
// settlement. One THZestaw for the settlement; below it one holder per
// return or information form, below those one holder per annex. Each
// holder keeps a counted reference to its data-transfer form; releasing
// the last reference to a form removes it from the settlement, which is
// how the questionnaire deletes forms.
//
// Topics find a form's holder with FHolder (holder class, person, whether
// to create it, which match, PIT-36 or PIT-37), never by walking the
// settlement's form list. A holder's class follows from the interfaces its
// form supports, so one holder class serves PIT-36 and PIT-37.

#include "engine/TEnumRodzajRozliczenia.h"
#include "engine/TKogoDane.h"
#include "platform/ClassName.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <cstdint>
#include <vector>

class TFormularz;
class THolder;

// The form supports the interface whose identifier is GuidString (in
// braces). A text that is no identifier raises EConversionError; a nil
// instance answers false.
bool SupportsGUIDString(IInterface* Instance, const QString& GuidString);
// The same, with the interface (nil when it is not supported).
bool SupportsGUIDString(IInterface* Instance, const QString& GuidString, TIntf<IInterface>& Intf);

// A holder class: its name, the test whether a holder is of it (subclasses
// match) and how a holder of it is made for a form below another.
struct THolderClass {
  QString Name;
  bool (*IsOf)(const THolder* pHolder) = nullptr;
  THolder* (*Create)(THolder* pParent, const TIntf<IDataTransferForm>& pForm) = nullptr;

  template <class T>
  static const THolderClass* Of();
};

// A set of settlement kinds.
class TEnumRodzajRozliczeniaSet {
 public:
  bool Contains(TEnumRodzajRozliczenia pKind) const { return (FBits >> pKind) & 1u; }
  void Include(TEnumRodzajRozliczenia pKind) { FBits = static_cast<std::uint8_t>(FBits | (1u << pKind)); }
  void Clear() { FBits = 0; }
  bool IsEmpty() const { return FBits == 0; }
  bool operator==(const TEnumRodzajRozliczeniaSet&) const = default;

 private:
  std::uint8_t FBits = 0;
};

class THolder {
 public:
  // A holder of class T for the form, appended to pParent's list, with the
  // holders of its annexes.
  template <class T>
  static T* Make(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz);

  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;
  // Leaves the parent's list, frees its child holders (the first first) and
  // releases its form.
  virtual ~THolder();

  int Count() const { return static_cast<int>(FItems.size()); }
  // nullptr outside the list.
  THolder* GetItem(int pIndex) const;
  THolder* Parent() const { return FParent; }
  const TIntf<IDataTransferForm>& Formularz() const { return FFormularz; }
  // The engine form behind the held form (nullptr without one).
  TFormularz* Form() const;
  // The person of the held form (kdUndef without one).
  TKogoDane Kogo() const;
  // The attached settlement's kind (rroUndefined without one).
  TEnumRodzajRozliczenia RodzajRozliczenia() const;
  TIntf<IDataTransferSet> Zestaw() const { return GetZestaw(); }

  // The parent's settlement.
  virtual TIntf<IDataTransferSet> GetZestaw() const;
  // Holders for this holder's annexes (nothing in the base).
  virtual void CreateHolders() {}
  // The child holder of pHolderClass (or a subclass) that is match number
  // pIndex (0 the first, -1 the first too) among those of person pKogo
  // (kdUndef: any person); nil when there are fewer. The base only
  // searches; the holders of forms with annexes and the set holder create
  // the form when asked (pCreateNew), with the index given (so ask with an
  // index from 0 to create). pSkalaTyp matters for the set holder's
  // PIT-36/PIT-37 only.
  virtual THolder* FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool pCreateNew, int pIndex,
                           TPITSkalaRodzajPowiazan pSkalaTyp);
  template <class T>
  T* FHolder(TKogoDane pKogo, bool pCreateNew = false, int pIndex = -1,
             TPITSkalaRodzajPowiazan pSkalaTyp = rp_Default) {
    return dynamic_cast<T*>(FHolder(THolderClass::Of<T>(), pKogo, pCreateNew, pIndex, pSkalaTyp));
  }

  // Frees, from the bottom up, the holders whose forms the questionnaire
  // created (information forms the user adds through it stay).
  void ReleaseFormsCreatedByZeznawik();
  // Frees, from the bottom up, the holders whose forms hold no user data; a
  // PIT/B goes unless its person's first PIT/BR holds user data;
  // information forms stay.
  void ReleaseAllEmptyForms();

  static TEnumRodzajRozliczenia RodzajRozliczHigher(TEnumRodzajRozliczenia pRodzaj);
  static TEnumRodzajRozliczenia RodzajRozliczLower(TEnumRodzajRozliczenia pRodzaj);
  static TKogoDane Convert(TKogoDanePIT pKogo);
  static TKogoDanePIT Convert(TKogoDane pKogo);
  static TKogoDane Convert(TKogoDane_transfer pKogo);
  static TKogoDane_transfer ConvertToTrans(TKogoDane pKogo);
  static TDataTransfer_RodzajRozliczenia Convert(TEnumRodzajRozliczenia pRodzaj);
  static TEnumRodzajRozliczenia Convert(TDataTransfer_RodzajRozliczenia pRodzaj);

 protected:
  THolder(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz);

  // Clears the created-by-questionnaire mark of every held form below.
  void ClearCreatedFlags();
  static bool IsTopLevelForm(IDataTransferForm* pForm);
  // The child holder of the form (the same data-transfer object).
  THolder* FindHolderOfForm(IDataTransferForm* pForm) const;
  // By the interfaces the form supports, in a fixed order; nullptr for none.
  static const THolderClass* HolderClassOfForm(IDataTransferForm* pForm);
  // The search of FHolder.
  THolder* Search(const THolderClass* pHolderClass, TKogoDane pKogo, int pIndex) const;
  // A holder of the class for a form found or made below this one; the one
  // that holds it already when there is one.
  THolder* HolderFor(const THolderClass* pHolderClass, const TIntf<IDataTransferForm>& pForm);
  // Frees the child holders, the first first.
  void FreeHolders();
  // An information form the user enters through the questionnaire.
  bool IsInformationHolder() const;

 private:
  std::vector<THolder*> FItems;
  THolder* FParent;
  TIntf<IDataTransferForm> FFormularz;
};

template <class T>
T* THolder::Make(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz) {
  T* holder = new T(pParent, pFormularz);
  try {
    holder->CreateHolders();
  } catch (...) {
    delete holder;
    throw;
  }
  return holder;
}

template <class T>
const THolderClass* THolderClass::Of() {
  static const THolderClass kClass{
      ClassNameOf(typeid(T)), [](const THolder* h) { return dynamic_cast<const T*>(h) != nullptr; },
      [](THolder* pParent, const TIntf<IDataTransferForm>& pForm) -> THolder* { return THolder::Make<T>(pParent, pForm); }};
  return &kClass;
}

// --- holders of forms with annexes -------------------------------------------------------------------

// One annex list of a form: the holder class of its annexes, whether the
// form keeps it per person, and its getter (the annex at an index, nil past
// the last; created with every missing one before it when asked).
struct TAnnexList {
  const THolderClass* (*Class)();
  bool PerPerson;
  TIntf<IDataTransferForm> (*Get)(IDataTransferForm* pForm, TKogoDanePIT pKogo, int pIndex, bool pCreateNew);
};

// The lists a holder finds and creates annexes in, and the order in which
// it scans them (a per-person list once per person).
struct TAnnexTable {
  std::vector<TAnnexList> Lists;
  struct TScan {
    int List;
    TKogoDanePIT Kogo;
  };
  std::vector<TScan> Scan;
};

class THFormWithAnnexes : public THolder {
 public:
  // The scanned lists in order, each from index 0 until the getter answers
  // nil; an annex without a holder below this one gets one of its class.
  void CreateHolders() override;
  // Search; else, when asked to create, the getter of the class's list.
  THolder* FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool pCreateNew, int pIndex,
                   TPITSkalaRodzajPowiazan pSkalaTyp) override;
  using THolder::FHolder;

 protected:
  using THolder::THolder;
  virtual const TAnnexTable& Annexes() const = 0;
};

#define KOLTAR_ANNEX_HOLDER(Name)                                                       \
  class Name : public THFormWithAnnexes {                                               \
   public:                                                                              \
    Name(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz)                  \
        : THFormWithAnnexes(pParent, pFormularz) {}                                     \
                                                                                        \
   protected:                                                                           \
    const TAnnexTable& Annexes() const override;                                        \
  };

#define KOLTAR_PLAIN_HOLDER(Name)                                                     \
  class Name : public THolder {                                                       \
   public:                                                                            \
    Name(THolder* pParent, const TIntf<IDataTransferForm>& pFormularz)                \
        : THolder(pParent, pFormularz) {}                                             \
  };

// Returns, statements and information forms with annexes.
KOLTAR_ANNEX_HOLDER(THPITSkala)  // PIT-36 or PIT-37 of one person
KOLTAR_ANNEX_HOLDER(THPIT36L)
KOLTAR_ANNEX_HOLDER(THPIT38)
KOLTAR_ANNEX_HOLDER(THPIT39)
KOLTAR_ANNEX_HOLDER(THPIT28)
KOLTAR_ANNEX_HOLDER(THPIT16A)
KOLTAR_ANNEX_HOLDER(THPIT19A)
KOLTAR_ANNEX_HOLDER(THPITCFC)
KOLTAR_ANNEX_HOLDER(THPIT11)  // with its PIT-R forms
KOLTAR_ANNEX_HOLDER(THSSER)
// Forms without annexes of their own.
KOLTAR_PLAIN_HOLDER(THZAP3)
KOLTAR_PLAIN_HOLDER(THPITR)
KOLTAR_PLAIN_HOLDER(THPIT40A11A)
KOLTAR_PLAIN_HOLDER(THPIT8C)
KOLTAR_PLAIN_HOLDER(THPITOP)
KOLTAR_PLAIN_HOLDER(THPITB)
KOLTAR_PLAIN_HOLDER(THPITZ)
KOLTAR_PLAIN_HOLDER(THPITDS)
KOLTAR_PLAIN_HOLDER(THPITBR)
KOLTAR_PLAIN_HOLDER(THPITTP)
KOLTAR_PLAIN_HOLDER(THPITZG)
KOLTAR_PLAIN_HOLDER(THPITM)
KOLTAR_PLAIN_HOLDER(THPITD)
KOLTAR_PLAIN_HOLDER(THPIT2K)
KOLTAR_PLAIN_HOLDER(THPITO)
KOLTAR_PLAIN_HOLDER(THSPRMT)
KOLTAR_PLAIN_HOLDER(THORDZU)
KOLTAR_PLAIN_HOLDER(THUPOA)
KOLTAR_PLAIN_HOLDER(THUSPW)
KOLTAR_PLAIN_HOLDER(THPIT28A)
KOLTAR_PLAIN_HOLDER(THPIT28B)
KOLTAR_PLAIN_HOLDER(THSSERA)
KOLTAR_PLAIN_HOLDER(THSSEA)

#undef KOLTAR_ANNEX_HOLDER
#undef KOLTAR_PLAIN_HOLDER

// --- the set holder ----------------------------------------------------------------------------------

class THZestaw : public THolder {
 public:
  explicit THZestaw(const TIntf<IDataTransferSet>& pZestaw = nullptr);
  // The attached set's tree is invalidated, the holders freed, the set
  // released; the created-by-questionnaire switch is left as it is.
  ~THZestaw() override;

  // Attaches a settlement (nil detaches). Another set than the attached
  // one: the old tree stops marking new forms, the held forms lose their
  // marks and the holders go. The attached tree (old, or the same one
  // again) is invalidated. The new set's tree marks every form created from
  // now on and the mirror is built; the same set again keeps its holders
  // and only rescans.
  void SetZestaw(const TIntf<IDataTransferSet>& Value);
  TIntf<IDataTransferSet> GetZestaw() const override { return FZestaw; }

  const TEnumRodzajRozliczeniaSet& AvaibleRodzajRozliczenia() const { return FAvaibleRodzajRozliczenia; }
  // Without a set all four kinds; with one the current kind and every
  // other the settlement can be converted to.
  void UpdateAvaibleRodzajRozliczenia();
  // The first PIT-36/PIT-37 holder whose engine form belongs to pKogo.
  THPITSkala* PITSkala(TKogoDane pKogo) const;
  // The caption of the first node of the engine tree (depth first) with
  // that identifier; empty when none. pClass is not used.
  QString Translate(const QString& pClass, int pId) const;

  // For each top-level form of the set in order: a holder of its class,
  // or a rescan of the holder it has already; a PIT-R in a PIT-11's list is
  // left to that PIT-11's holder.
  void CreateHolders() override;
  // Search; else, when asked to create, the set's getter of the class. A
  // PIT-36 asked as PIT-37 or the other way round (whatever pCreateNew
  // says) is switched by the set and held by a new holder, made before the
  // old one goes so that no annex loses its last reference.
  THolder* FHolder(const THolderClass* pHolderClass, TKogoDane pKogo, bool pCreateNew, int pIndex,
                   TPITSkalaRodzajPowiazan pSkalaTyp) override;
  using THolder::FHolder;

 private:
  TIntf<IDataTransferSet> FZestaw;
  TEnumRodzajRozliczeniaSet FAvaibleRodzajRozliczenia;
};
