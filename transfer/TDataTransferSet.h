#pragma once

// The data-transfer set of one settlement of the tax year: it owns the
// calculation set, creates each form with its calculation form on the first
// request that allows it, removes forms, tells the forms after a
// recalculation which of their boxes changed, brackets loading, and gives
// the two person views.
//
// Every new form is bound by the binding procedure registered with the set
// for its class (TPowiazaniaFormularzy); the set starts with the program's
// bindings and a test may register its own.

#include "engine/TEnumRodzajRozliczenia.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TPodatnik.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TFormularz;
class TZestawFormularzy;

// One binding procedure: ties the calculation form's fields (nullptr for the
// forms without one) to items of the data-transfer form.
using TProceduraPowiazania = std::function<void(TFormularz* pFormularz, TDataTransferForm* pForm)>;

// The binding procedures by data-transfer class name ("TDataTransferPIT11").
class TPowiazaniaFormularzy {
 public:
  void Rejestruj(const QString& pKlasa, TProceduraPowiazania pProcedura) { FProcedury.insert(pKlasa, std::move(pProcedura)); }
  // Runs the procedure of the form's class; nothing when none is registered.
  void Powiaz(TFormularz* pFormularz, TDataTransferForm* pForm) const;

 private:
  QHash<QString, TProceduraPowiazania> FProcedury;
};

// The program's binding procedures (each form's binding unit adds its line).
void RejestrujPowiazaniaPIT(TPowiazaniaFormularzy& pPowiazania);

// The receipt services the receipt printout needs (the sending bridge and
// the receipt export); without them a receipt reads as empty.
class IUslugiUPO {
 public:
  virtual ~IUslugiUPO() = default;
  // The accepted receipt of a send record as comma text of name=value pairs
  // ("XML", "UPO"); empty when there is none.
  virtual QString ExtractCurrentUPO(const QString& pDane) = 0;
  // The tax-office code lists, version 4 followed by version 3.
  virtual QString KodyUrzedow() = 0;
  // Fills pWynik with name=value lines of the printable receipt.
  virtual int WypelnijUPO(QStringList& pWynik, const QString& pXML, const QString& pUPO, int pParam,
                          const QString& pTekst, const QString& pKody) = 0;
};

// The receipt services every set made from now on starts with: the
// program installs its own when it makes its calculation module.
void SetDefaultUslugiUPO(std::shared_ptr<IUslugiUPO> pUslugi);

// The parameters of the set (named tax constants).
class TDataTransferParams : public TCustomDataTransferParams {};

// Fills the parameter list from the calculation set's tax limits.
void BindParametryTransfer(TDataTransferParams* pParams, TZestawFormularzy* pZestaw);

class TDataTransferSet : public TCustomDataTransferSet, public virtual IDataTransferSet {
 public:
  explicit TDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia);

  // --- the calculation set and its services --------------------------------------------
  TZestawFormularzy* Zestaw() const { return FZestaw.get(); }
  TIntf<IDataTransferParams> Params();
  TPowiazaniaFormularzy& Powiazania() { return FPowiazania; }
  // A set starts with the default services (SetDefaultUslugiUPO).
  void SetUslugiUPO(std::shared_ptr<IUslugiUPO> pUslugi) { FUslugiUPO = std::move(pUslugi); }
  IUslugiUPO* UslugiUPO() const { return FUslugiUPO.get(); }
  // Sets ToInitValues and runs the form's binding (pFormularz nullptr for
  // the forms that have no calculation form).
  void Powiaz(TDataTransferForm* pForm, TFormularz* pFormularz);
  // Whether removed forms take their calculation forms with them.
  bool UsuwajObliczeniowe() const { return !NoRemoveForms() && !FTylkoTransfer; }
  // The settlement kind in the calculation set's terms.
  static TEnumRodzajRozliczenia NaRodzajObliczeniowy(TDataTransfer_RodzajRozliczenia pRodzaj);

  // --- TCustomDataTransferSet / ICustomDataTransferSet -------------------------------------
  bool GetCalcEnabled() override;
  void SetCalcEnabled(bool Value) override;
  void RegisterForm(TDataTransferForm* AForm) override;
  void RemoveChildForm(TDataTransferForm* AChild) override;
  void Calculate() override;
  int ErrorCount() override;
  TIntf<IDataTransferError> GetError(int i) override;
  bool GetLoadingData() override;
  TFormulDataList* GetFormulDataList() override;
  void RemoveForm(TDataTransferForm* AForm, bool OnlyTransfer) override;
  void RemoveForm(const TIntf<IDataTransferForm>& AForm, bool OnlyTransfer) override;
  void RemoveFormWithoutDataTransfer() override;
  void Clear() override;
  bool GetCheckAllErrors() override;
  void SetCheckAllErrors(bool Value) override;
  int FormCount() override { return TCustomDataTransferSet::FormCount(); }
  TIntf<IDataTransferForm> GetForms(int i) override { return TCustomDataTransferSet::GetForms(i); }
  void SetinitializingValues(bool Value) override { TCustomDataTransferSet::SetinitializingValues(Value); }
  bool GetinitializingValues() override { return initializingValues(); }
  void SetNoRemoveForms(bool Value) override { TCustomDataTransferSet::SetNoRemoveForms(Value); }
  bool GetNoRemoveForms() override { return NoRemoveForms(); }
  TIntf<IDataTransferItem> FindItemByItemID(const QString& AID) override {
    return TCustomDataTransferSet::FindItemByItemID(AID);
  }
  TIntf<IDataTransferItem> FindItemByAnalytic(const QString& cn) override {
    return TCustomDataTransferSet::FindItemByAnalytic(cn);
  }
  bool FindAllItemsByAnalytic(const QString& cn, std::vector<TIntf<IDataTransferItem>>& FoundItems) override {
    return TCustomDataTransferSet::FindAllItemsByAnalytic(cn, FoundItems);
  }
  bool FindByAnalytic(const QString& cn, QString& FieldSymbol, QString& FormClassName) override {
    return TCustomDataTransferSet::FindByAnalytic(cn, FieldSymbol, FormClassName);
  }

  // --- IDataTransferSet ---------------------------------------------------------------------
  QString GetOPP_DefaultKRS() override;
  void SetOPP_DefaultKRS(const QString& Value) override;
  QString GetOPP_DefaultName() override;
  void SetOPP_DefaultName(const QString& Value) override;
  void SetSynchronizationEnabled(bool Value) override;
  bool GetSynchronizationEnabled() override;
  void SetAutoClearShortLock(bool Value) override;
  bool GetAutoClearShortLock() override;
  void SetLoadingData(bool Value) override;
  TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() override;
  void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) override;
  TIntf<IDataTransferPITSkala> GetPITSkala(TKogoDanePIT Kogo, bool CreateNew,
                                           TPITSkalaRodzajPowiazan RodzajPowiazan) override;
  TIntf<IDataTransferPIT36L> GetPIT36L(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPIT38> GetPIT38(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPIT39> GetPIT39(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPIT28> GetPIT28(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPIT16A> GetPIT16A(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPIT19A> GetPIT19A(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferPITCFC> GetPITCFC(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferZAP3> GetZAP3(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferZAP3Old> GetZAP3Old(TKogoDanePIT Kogo, bool CreateNew) override;
  TIntf<IDataTransferUPOA> GetUPOA(int Index, bool CreateNew) override;
  TIntf<IDataTransferPITOP> GetPITOP(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferPIT11> GetPIT11(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferPITR> GetPITR(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferPIT40A11A> GetPIT40A11A(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferPIT8C> GetPIT8C(TKogoDanePIT Kogo, int Index, bool CreateNew) override;
  TIntf<IDataTransferPITOPBIS> GetPITOPBIS(int Index, bool CreateNew) override;
  TIntf<IDataTransferPITWZ> GetPITWZ(int Index, bool CreateNew) override;
  bool GetBuforDanychIdentyfikacyjnychAktywny() override;
  void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) override;
  bool GetKomunikatyDanychIdentyfikacyjnychAktywne() override;
  void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) override;
  bool GetKomunikatyNaZakladcePodsumowaniaAktywne() override;
  void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) override;
  bool GetZeznawikAktywny() override;
  void SetZeznawikAktywny(bool Value) override;
  TIntf<IPodatnik> GetPodatnik(TKogoDanePIT Kogo) override;
  // A new variable-fields tree of this set.
  TIntf<IVarFieldTree> GetVarFieldTree() override;
  void DeepEmpty() override;
  TIntf<IDataTransferForm> GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) override;

  // The data-transfer form of the set's forms over the calculation form.
  TDataTransferForm* FormaObliczeniowego(const TFormNode* pFormularz) const;
  // The person's tax-scale return and PIT-28 when they exist (no creation).
  TDataTransferPITForm* PITSkalaOsoby(TKogoDanePIT k) const;
  TDataTransferPITForm* PIT28Osoby(TKogoDanePIT k) const;

 protected:
  ~TDataTransferSet() override;

 private:
  using TSlot = std::array<TDataTransferForm*, 2>;
  using TListaOsoby = std::array<std::vector<TDataTransferForm*>, 2>;
  using TTworca = std::function<TDataTransferForm*(TFormularz* pFormularz, int pIndex)>;

  // A new calculation form of the class for the person (nullptr when the
  // calculation set refuses it), its data-transfer form made by pTworca
  // (listed among the set's forms only when the calculation form exists),
  // and the binding.
  TDataTransferForm* NowyFormularz(const QString& pKlasa, TKogoDanePIT pKogo, int pIndex, const TTworca& pTworca);
  TDataTransferForm* Pojedynczy(TSlot& pSlot, TKogoDanePIT pKogo, bool pCreateNew, const QString& pKlasa,
                                const TTworca& pTworca);
  TDataTransferForm* ZListy(TListaOsoby& pLista, TKogoDanePIT pKogo, int pIndex, bool pCreateNew,
                            const QString& pKlasa, const TTworca& pTworca);
  // Set-wide lists: forms without a calculation form.
  TDataTransferForm* ZListyZestawu(std::vector<TDataTransferForm*>& pLista, int pIndex, bool pCreateNew,
                                   const TTworca& pTworca);
  void Zbierz();
  // The data-transfer forms by their calculation forms (the first listed
  // for each), made once a hand-off.
  using TWgFormy = QHash<const TFormNode*, TDataTransferForm*>;
  void Przejdz(TFormNode* pFormularz, TDataTransferForm* pForm, const TWgFormy& pWgFormy);
  // Forgets the form in every holder.
  void Zapomnij(TDataTransferForm* pForm);
  // The form and its children leave their calculation forms (their items go).
  static void OdlaczOdObliczen(TDataTransferForm* pForm);
  void NowyZestaw(TEnumRodzajRozliczenia pRodzaj);

  std::unique_ptr<TZestawFormularzy> FZestaw;
  TSlot FPITSkala{};
  TSlot FPIT36L{}, FPIT38{}, FPIT39{}, FPIT28{}, FPIT16A{}, FPIT19A{};
  TListaOsoby FPITCFC;
  TSlot FZAP3{}, FZAP3Old{};
  TListaOsoby FPIT11, FPITR, FPIT40A11A, FPIT8C;
  std::vector<TDataTransferForm*> FPITOPBIS;
  TListaOsoby FPITOP;
  std::vector<TDataTransferForm*> FPITWZ;
  std::vector<TDataTransferForm*> FUPOA;
  // The person views: counted, so a view held elsewhere outlives the set
  // (detached from the calculation set) and frees itself when released.
  TIntf<TPodatnik> FPodatnik;
  TIntf<TPodatnik> FMalzonek;
  TIntf<IDataTransferParams> FParams;
  TDataTransferParams* FParamsObj = nullptr;
  bool FCalculateLock = false;

  TPowiazaniaFormularzy FPowiazania;
  std::shared_ptr<IUslugiUPO> FUslugiUPO;
  // While set, new forms are not listed (a refused calculation form).
  bool FNieRejestruj = false;
  // Forms over a refused calculation form: held by their slot, not listed.
  std::vector<TDataTransferForm*> FOdrzucone;
  // RemoveForm with OnlyTransfer is running.
  bool FTylkoTransfer = false;
};
