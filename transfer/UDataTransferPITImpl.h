#pragma once

// The data-transfer forms of the tax year: one class per kind of form, each
// wrapping one calculation form (none for the receipt printout, the PIT-OP
// storage form and the PIT-WZ request). A form that carries annexes keeps
// one list per kind of annex (per person on the tax-scale return); an annex
// list finds or creates its n-th annex together with the calculation annex
// and keeps the two in step on removal. The annex entries are not counted:
// an annex lives while someone holds it.
//
// The calculation lists are reached through the calculation form's member
// paths (FindMember), so a return whose own unit is not part of this program
// still gets its annexes.

#include "transfer/TDataTransferForm.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class TDataTransferSet;
class TFormulDataList;
class TPITSkala;

// The set of the tax year the form belongs to (through its parents).
TDataTransferSet* ZestawPIT(const TDataTransferForm* pForm);

// The layer's person in the engine's terms.
inline TKogoDane KogoDaneZPIT(TKogoDanePIT k) {
  switch (k) {
    case kogo_podatnika:
      return kdPod;
    case kogo_malzonka:
      return kdMal;
  }
  return kdUndef;
}

// The common base of the tax year's forms: the kind and the short caption.
class TDataTransferForm_ : public TDataTransferFormV2, public virtual IDataTransferForm_ {
 public:
  using TDataTransferFormV2::TDataTransferFormV2;

  // The first kind of TPITy whose interface the object offers, kept once
  // found; false for the forms that have no kind.
  bool IPIT(TPITy& PIT) override;
  // The kind's caption ("PIT/B"), or the form symbol for forms without one.
  QString GetShortCaption() override;
  TFormularz* Formularz() override { return Form(); }

 protected:
  // Forgets the kept kind (the return switched between PIT-36 and PIT-37).
  void ZapomnijRodzaj() { FIsPIT = false; }

 private:
  TPITy FPIT = PIT16A;
  bool FIsPIT = false;
};

// The short caption of a kind ("PIT-2/K").
QString KrotkaNazwa(TPITy pKind);

// One annex list of a form: its entries (two for a list kept per person),
// whether GetPIT offers it, and the calculation list it mirrors.
struct TListaZalacznikowDT {
  TPITy Rodzaj = PITB;
  bool NaOsobe = false;
  bool WGetPIT = true;
  std::array<std::vector<TDataTransferForm*>, 2> Wpisy;
  // The calculation list for the person (kdPod or kdMal for a list kept per
  // person); nullptr when the form has none.
  std::function<TFormulDataList*(TKogoDane)> Obliczeniowa;
  // UPO-A: no calculation annex.
  bool BezObliczeniowego = false;
};

class TDataTransferPITForm : public TDataTransferForm_, public virtual IDataTransferPITForm {
 public:
  using TDataTransferForm_::TDataTransferForm_;

  TIntf<IDataTransferForm> GetPIT(TPITy PIT, int Index, bool CreateNew, TUSPRodzajPowiazan RodzajPowiazan) override;
  TIntf<IDataTransferForm> GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) override;

  // The annex getter: with CreateNew every missing annex up to Index is made
  // (calculation annex, data-transfer annex with Index as its form index,
  // binding); a refused calculation annex ends the creation. nullptr outside
  // the list. A form without a calculation form makes no annexes.
  TDataTransferForm* Zalacznik(TPITy pKind, TKogoDanePIT pKogo, int pIndex, bool pCreateNew,
                               TUSPRodzajPowiazan pRodzaj = urpUspDefault);
  int Liczba(TPITy pKind, TKogoDanePIT pKogo = kogo_podatnika) const;
  // The annexes of the kind (of the person), in order.
  const std::vector<TDataTransferForm*>* Wpisy(TPITy pKind, TKogoDanePIT pKogo = kogo_podatnika) const;

  // Generic removal, then the annex leaves its list, and its calculation
  // annex leaves the calculation list (unless the set keeps them).
  void RemoveChildForm(TDataTransferForm* AChild) override;

  // Removes every annex of the kind (of the person) from the data-transfer
  // list and the calculation list; the annexes are detached from this form.
  void Oproznij(TPITy pKind, TKogoDanePIT pKogo = kogo_podatnika);

 protected:
  TListaZalacznikowDT& DodajListe(TPITy pKind, const QString& pMemberPath, bool pWGetPIT = true);
  TListaZalacznikowDT& DodajListeUPOA(bool pWGetPIT = true);
  TListaZalacznikowDT* Lista(TPITy pKind);
  const TListaZalacznikowDT* Lista(TPITy pKind) const;
  // Where the annex stands: the list, the person's slot and the position.
  bool Znajdz(const TDataTransferForm* pChild, TListaZalacznikowDT*& pLista, int& pOsoba, int& pPozycja);

  // Runs before each new annex of the kind is made (the linking rules);
  // may hand back a form the new annex is linked to.
  virtual TIntf<IDataTransferForm> PrzedNowym(TPITy pKind, TKogoDanePIT pKogo) {
    (void)pKind;
    (void)pKogo;
    return nullptr;
  }
  // Runs for a new annex before its binding, with the form PrzedNowym gave.
  virtual void PoUtworzeniu(TDataTransferForm* pNew, TPITy pKind, const TIntf<IDataTransferForm>& pPowiazany,
                            TUSPRodzajPowiazan pRodzaj);
  // The removal of one annex of the list (calculation annex, then the entry).
  virtual void UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja);
  // Whether calculation annexes go with removed annexes.
  bool UsuwajObliczeniowe() const;

  std::vector<TListaZalacznikowDT> FListy;
};

// --- annexes and forms without annexes ------------------------------------------------------------

#define KOLTAR_DT_SIMPLE(Name, Intf)                                 \
  class Name : public TDataTransferForm_, public virtual Intf {      \
   public:                                                          \
    using TDataTransferForm_::TDataTransferForm_;                   \
  };

KOLTAR_DT_SIMPLE(TDataTransferPITD, IDataTransferPITD)
KOLTAR_DT_SIMPLE(TDataTransferPITO, IDataTransferPITO)
KOLTAR_DT_SIMPLE(TDataTransferPITZG, IDataTransferPITZG)
KOLTAR_DT_SIMPLE(TDataTransferPITDS, IDataTransferPITDS)
KOLTAR_DT_SIMPLE(TDataTransferPITBR, IDataTransferPITBR)
KOLTAR_DT_SIMPLE(TDataTransferPITM, IDataTransferPITM)
KOLTAR_DT_SIMPLE(TDataTransferPITTP, IDataTransferPITTP)
KOLTAR_DT_SIMPLE(TDataTransferSPRMT, IDataTransferSPRMT)
KOLTAR_DT_SIMPLE(TDataTransferORDZU, IDataTransferORDZU)
KOLTAR_DT_SIMPLE(TDataTransferSSERA, IDataTransferSSERA)
KOLTAR_DT_SIMPLE(TDataTransferSSEA, IDataTransferSSEA)
KOLTAR_DT_SIMPLE(TDataTransferPIT28A, IDataTransferPIT28A)
KOLTAR_DT_SIMPLE(TDataTransferPIT28B, IDataTransferPIT28B)
KOLTAR_DT_SIMPLE(TDataTransferPITR, IDataTransferPITR)
KOLTAR_DT_SIMPLE(TDataTransferPIT40A11A, IDataTransferPIT40A11A)
KOLTAR_DT_SIMPLE(TDataTransferPIT8C, IDataTransferPIT8C)
KOLTAR_DT_SIMPLE(TDataTransferPITOPBIS, IDataTransferPITOPBIS)
KOLTAR_DT_SIMPLE(TDataTransferPITWZ, IDataTransferPITWZ)

#undef KOLTAR_DT_SIMPLE

// A PIT-2K: the PIT/D it belongs to.
class TDataTransferPIT2K : public TDataTransferForm_, public virtual IDataTransferPIT2K {
 public:
  using TDataTransferForm_::TDataTransferForm_;
  TIntf<IDataTransferPITD> FPITD_DoTegoPIT2K;
};

// A PIT/Z: the PIT/B it belongs to.
class TDataTransferPITZ : public TDataTransferForm_, public virtual IDataTransferPITZ {
 public:
  using TDataTransferForm_::TDataTransferForm_;
  TIntf<IDataTransferPITB> FPITB_DoTegoPITZ;
};

// A PIT/B. Released to its last outside reference while it is the first of
// several PIT/B of its person and one PIT/Z holds it, it lets the PIT/Z go
// and is freed (its removal links the PIT/Z to the next PIT/B).
class TDataTransferPITB : public TDataTransferForm_, public virtual IDataTransferPITB {
 public:
  using TDataTransferForm_::TDataTransferForm_;
  int _Release() override;
  bool FLockMainRelease = false;
};

// A USPW statement, USP-1 or USP-2 (the choice CzymJestemUSPW).
class TDataTransferUSPW : public TDataTransferForm_, public virtual IDataTransferUSPW {
 public:
  using TDataTransferForm_::TDataTransferForm_;
  TDataTransfer_CzyJestem GetCzyJestem() override;
  void SetCzyJestem(TDataTransfer_CzyJestem Value) override;
};

// The receipt printout: its boxes are refilled from the form's receipt
// whenever the receipt data change.
class TDataTransferUPOA : public TDataTransferForm_, public virtual IDataTransferUPOA {
 public:
  using TDataTransferForm_::TDataTransferForm_;
  void RequestCalculation() override;
  const QString& UPOData() const { return FUPOData; }

 private:
  QString FUPOData;
};

// --- forms with annexes --------------------------------------------------------------------------

#define KOLTAR_DT_GETTER(Kind)                                                                      \
  TIntf<IDataTransfer##Kind> GetDataTransfer##Kind(int Index, bool CreateNew) override {            \
    return TIntf<IDataTransfer##Kind>(                                                              \
        dynamic_cast<IDataTransfer##Kind*>(Zalacznik(Kind, kogo_podatnika, Index, CreateNew)));     \
  }
#define KOLTAR_DT_GETTER_K(Kind)                                                                    \
  TIntf<IDataTransfer##Kind> GetDataTransfer##Kind(TKogoDanePIT kogo, int Index, bool CreateNew) override { \
    return TIntf<IDataTransfer##Kind>(dynamic_cast<IDataTransfer##Kind*>(Zalacznik(Kind, kogo, Index, CreateNew))); \
  }
#define KOLTAR_DT_USPW_GETTER                                                                           \
  TIntf<IDataTransferUSPW> GetDataTransferUSPW(int Index, bool CreateNew, TUSPRodzajPowiazan RodzajPowiazan) \
      override {                                                                                        \
    return TIntf<IDataTransferUSPW>(                                                                    \
        dynamic_cast<IDataTransferUSPW*>(Zalacznik(USPW, kogo_podatnika, Index, CreateNew, RodzajPowiazan))); \
  }
#define KOLTAR_DT_COUNTER(Kind) \
  int Kind##Count() override { return Liczba(Kind); }
#define KOLTAR_DT_COUNTER_K(Kind) \
  int Kind##Count(TKogoDanePIT kogo) override { return Liczba(Kind, kogo); }

// PIT-36L: a PIT/Z belongs to the first PIT/B, as on the tax-scale return.
class TDataTransferPIT36L : public TDataTransferPITForm, public virtual IDataTransferPIT36L {
 public:
  TDataTransferPIT36L(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(PITB) KOLTAR_DT_GETTER(PITZ) KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(PITDS)
  KOLTAR_DT_GETTER(PITBR) KOLTAR_DT_GETTER(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_USPW_GETTER KOLTAR_DT_GETTER(PITTP)
  KOLTAR_DT_COUNTER(PITB) KOLTAR_DT_COUNTER(PITBR) KOLTAR_DT_COUNTER(PITZ) KOLTAR_DT_COUNTER(PITZG)
  KOLTAR_DT_COUNTER(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
  KOLTAR_DT_COUNTER(PITTP)
  // Not offered by the interface.
  int PITDSCount() { return Liczba(PITDS); }

 protected:
  TIntf<IDataTransferForm> PrzedNowym(TPITy pKind, TKogoDanePIT pKogo) override;
  void UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja) override;
};

class TDataTransferPIT28 : public TDataTransferPITForm, public virtual IDataTransferPIT28 {
 public:
  TDataTransferPIT28(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(PIT28A) KOLTAR_DT_GETTER(PIT28B) KOLTAR_DT_GETTER(PITD) KOLTAR_DT_GETTER(PIT2K)
  KOLTAR_DT_GETTER(PITO) KOLTAR_DT_GETTER(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PIT28A) KOLTAR_DT_COUNTER(PIT28B) KOLTAR_DT_COUNTER(PITD) KOLTAR_DT_COUNTER(PIT2K)
  KOLTAR_DT_COUNTER(PITO) KOLTAR_DT_COUNTER(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
  KOLTAR_DT_COUNTER(USPW)

 protected:
  TIntf<IDataTransferForm> PrzedNowym(TPITy pKind, TKogoDanePIT pKogo) override;
};

class TDataTransferPIT38 : public TDataTransferPITForm, public virtual IDataTransferPIT38 {
 public:
  TDataTransferPIT38(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PITZG) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
};

class TDataTransferPIT39 : public TDataTransferPITForm, public virtual IDataTransferPIT39 {
 public:
  TDataTransferPIT39(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PITZG) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
};

class TDataTransferPIT16A : public TDataTransferPITForm, public virtual IDataTransferPIT16A {
 public:
  TDataTransferPIT16A(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

class TDataTransferPIT19A : public TDataTransferPITForm, public virtual IDataTransferPIT19A {
 public:
  TDataTransferPIT19A(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

class TDataTransferPITCFC : public TDataTransferPITForm, public virtual IDataTransferPITCFC {
 public:
  TDataTransferPITCFC(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex);
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

class TDataTransferZAP3 : public TDataTransferPITForm, public virtual IDataTransferZAP3 {
 public:
  TDataTransferZAP3(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

class TDataTransferZAP3Old : public TDataTransferPITForm, public virtual IDataTransferZAP3Old {
 public:
  TDataTransferZAP3Old(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

// SSE-R: an annex with annexes of its own.
class TDataTransferSSER : public TDataTransferPITForm, public virtual IDataTransferSSER {
 public:
  TDataTransferSSER(TDataTransferForm* AParent, TFormularz* AFormularz, int AIndex = 0);
  KOLTAR_DT_GETTER(SSERA) KOLTAR_DT_GETTER(SSEA)
};

// PIT-11: its PIT-R annexes; its receipt list is never filled.
class TDataTransferPIT11 : public TDataTransferPITForm, public virtual IDataTransferPIT11 {
 public:
  TDataTransferPIT11(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex);
  int UPOACount() override { return Liczba(UPOA); }
  KOLTAR_DT_COUNTER(PITR) KOLTAR_DT_GETTER(PITR)
};

class TDataTransferPITOP : public TDataTransferPITForm, public virtual IDataTransferPITOP {
 public:
  TDataTransferPITOP(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex);
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

// PIT-36 or PIT-37: the per-person lists and the rules that link annexes,
// also across returns (the housing annexes live on one return only).
class TDataTransferPITSkala : public TDataTransferPITForm, public virtual IDataTransferPITSkala {
 public:
  TDataTransferPITSkala(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex = 0);

  TPITSkala* PITSkala() const;
  TDataTransfer_CzymJestem GetCzyJestem() override;
  // Selects JestemPIT36 for jestem_niewiem and jestem_PIT36, JestemPIT37 for
  // jestem_PIT37; the kind IPIT answers follows.
  void SetCzyJestem(TDataTransfer_CzymJestem Value) override;
  // An SSE-R leaves with its own annexes, a PIT/B moves its PIT/Z, a PIT/D
  // takes the last PIT-2K when it would leave one without a PIT/D.
  void RemoveChildForm(TDataTransferForm* AChild) override;

  KOLTAR_DT_GETTER_K(PITB) KOLTAR_DT_GETTER(PITD) KOLTAR_DT_GETTER(PIT2K) KOLTAR_DT_GETTER(PITO)
  KOLTAR_DT_GETTER_K(PITZ) KOLTAR_DT_GETTER_K(PITZG) KOLTAR_DT_GETTER_K(PITDS) KOLTAR_DT_GETTER_K(PITBR)
  KOLTAR_DT_GETTER_K(PITM) KOLTAR_DT_GETTER_K(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_GETTER_K(SSER) KOLTAR_DT_USPW_GETTER KOLTAR_DT_GETTER_K(PITTP)
  KOLTAR_DT_COUNTER_K(PITB) KOLTAR_DT_COUNTER_K(PITBR) KOLTAR_DT_COUNTER(PITD) KOLTAR_DT_COUNTER(PIT2K)
  KOLTAR_DT_COUNTER(PITO) KOLTAR_DT_COUNTER_K(PITZ) KOLTAR_DT_COUNTER_K(PITZG) KOLTAR_DT_COUNTER_K(PITDS)
  KOLTAR_DT_COUNTER_K(PITM) KOLTAR_DT_COUNTER_K(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
  KOLTAR_DT_COUNTER_K(SSER) KOLTAR_DT_COUNTER(USPW) KOLTAR_DT_COUNTER_K(PITTP)

 protected:
  TIntf<IDataTransferForm> PrzedNowym(TPITy pKind, TKogoDanePIT pKogo) override;
  void UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja) override;
};

#undef KOLTAR_DT_GETTER
#undef KOLTAR_DT_GETTER_K
#undef KOLTAR_DT_USPW_GETTER
#undef KOLTAR_DT_COUNTER
#undef KOLTAR_DT_COUNTER_K

// The links of a PIT/B or PIT/D: every PIT/Z (PIT-2K) of the list that holds
// none is linked to the first PIT/B (PIT/D) of the list; links to pForm are
// cleared first when pForm is given.
void PrzepnijPITZ(const std::vector<TDataTransferForm*>& pPITZ, const std::vector<TDataTransferForm*>& pPITB,
                  const TDataTransferForm* pUsuwany);
