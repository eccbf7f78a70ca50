#pragma once

// TZestawFormularzy: the set of forms of one settlement of the tax year.
//
// The set's own children are created in a fixed order (it fixes their
// identifiers); forms are its items and join only through AddForm, which
// applies the tax year's rules (one form of a kind per person, no spouse
// forms in an individual settlement). A form class is handed over as a
// TFormularzClass (FormularzClass<TPIT11>()); the kinds of form that the
// set's rules name are recognised by their class names.

#include "engine/TCustomZestawFormularzy.h"
#include "engine/TEnumRodzajRozliczenia.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_AdresSynchro.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_RodzajRozliczenia.h"
#include "taxyear/Tq2017_SumyOsob.h"
#include "taxyear/Tq2017_UlgaNaDzieciMalzonkow.h"
#include "taxyear/Tq2017_USynchronizacja.h"

#include <QHash>
#include <QString>

#include <memory>

// Nodes of the set whose rules are given by other units; they compute
// nothing yet.
class TZestawFormularzyPart : public TFormNode {
 public:
  using TFormNode::TFormNode;
};
// The set's first generator: the PIT/D and PIT-2K counts of the returns with
// their checks and the housing deductions carried from the PIT/D into each
// return (Tq2017_MiniGenerator.cpp). It reads and writes the returns by class
// name, annex list and member path.
class TMiniGenerator : public TZestawFormularzyPart {
 public:
  TMiniGenerator(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  ~TMiniGenerator() override;
  // The boxes it found by member path, per form (kept while the form lives).
  struct TPamiec;

 protected:
  void DoCalculate() override;

 private:
  std::unique_ptr<TPamiec> FPamiec;
};
class TMiniGenerator2 : public TZestawFormularzyPart { using TZestawFormularzyPart::TZestawFormularzyPart; };
// The set keeps the address list of its address fields (IListaDanychAdresowych):
// the blocks of its forms and the persons' buffers add their fields while
// they are built and take them out while they are destroyed; the set frees
// all its children before the list goes.
class TZestawFormularzy : public TCustomZestawFormularzy, public IListaDanychAdresowych {
 public:
  TZestawFormularzy(TEnumRodzajRozliczenia ARodzajRozliczenia, TFormNode* AParent, const QString& ACaption,
                    bool AEnabled);
  ~TZestawFormularzy() override;

  // A new set of the kind with no parent (the way the data-transfer layer
  // creates it).
  static std::unique_ptr<TZestawFormularzy> Create(TEnumRodzajRozliczenia ARodzajRozliczenia);
  // As Create, with automatic calculation off; the file name is kept and,
  // when the file exists, the set loads from it with the form classes given.
  static std::unique_ptr<TZestawFormularzy> Recreate(TEnumRodzajRozliczenia ARodzajRozliczenia,
                                                     const QString& pFileName,
                                                     const std::vector<TFormularzClass>& pClasses = {});

  // --- children, in their creation order ------------------------------------------
  TMiniGenerator* FMiniGenerator = nullptr;
  TMiniGenerator2* FMiniGenerator2 = nullptr;
  TWplatyNaIKZEOgolemMalzonkow* WplatyNaIKZEOgolem = nullptr;
  TUlgaInternetowaDoOdliczeniaOgolemMalzonkow* UlgaInternetowaDoOdliczeniaOgolemMalzonkow = nullptr;
  TPITO_KwWspolnaUlgaNaDzieci* PITO_KwWspolnaUlgaNaDzieci = nullptr;
  TIndywidualnaKwUlgiNaDzieciMalzonkow* IndywidualnaKwUlgiNaDzieci = nullptr;
  TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym*
      SynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym = nullptr;
  TSynchronizacjaPITO_pp2UlgaNaDzieci* SynchronizacjaPITO_pp2UlgaNaDzieci = nullptr;
  TSynchroContainer* SynchroContainer = nullptr;
  TPFTekst* OPP_DefaultKRS = nullptr;
  TPFTekst* OPP_DefaultName = nullptr;
  TPodatnicy* Podatnicy = nullptr;
  TPodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow* PodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow = nullptr;
  TAdresCzescSynchro* FKrajSynchro = nullptr;
  TAdresCzescSynchro* FWojewodztwoSynchro = nullptr;
  TAdresCzescSynchro* FPowiatSynchro = nullptr;
  TAdresCzescSynchro* FGminaSynchro = nullptr;
  TAdresCzescSynchro* FUlicaSynchro = nullptr;
  TAdresCzescSynchro* FNrDomuSynchro = nullptr;
  TAdresCzescSynchro* FNrLokaluSynchro = nullptr;
  TAdresCzescSynchro* FMiejscowoscSynchro = nullptr;
  TAdresCzescSynchro* FKodPocztowySynchro = nullptr;
  TAdresCzescSynchro* FPocztaSynchro = nullptr;
  TAdresSynchro* FAdresSynchro = nullptr;

  // The settlement-kind field as the tax-year class.
  TRodzajRozliczenia* RodzajRozliczeniaField() const { return static_cast<TRodzajRozliczenia*>(RodzajRozliczenia); }
  TMiniGenerator* MiniGenerator() const { return FMiniGenerator; }

  // The set is a temporary copy for a what-if computation.
  bool Mirror = false;
  // A form or annex was added since the questionnaire was last switched.
  bool FDodananoFormularz = false;
  // The address fields of the forms' address blocks and of the persons'
  // buffers, in registration order; the set does not own them.
  std::vector<TPoleFormularza*> FListaDanychAdresowych;
  std::vector<TPoleFormularza*>& ListaDanychAdresowych() override { return FListaDanychAdresowych; }
  const QString& FileName() const { return FFileName; }

  // --- form classes ---------------------------------------------------------------
  // The classes the set re-creates from a saved file by name.
  void RegisterFormularzClass(const TFormularzClass& pClass);
  TFormularzClass FormularzClassByName(const QString& pName) const;
  // Every class registered with the set, forms and annexes.
  std::vector<TFormularzClass> FormularzClasses() const;
  static bool IsPITSkala(const TFormNode* pNode);

  // --- forms ----------------------------------------------------------------------
  // A new form of the class for the person, or nullptr with LastError and
  // LastErrorMessage telling why.
  // With a saved element pNode the form loads from it.
  TFormularzKogoData* AddForm(const TFormularzClass& pForm, TKogoDane pKogoDane, TXmlElement pNode = TXmlElement());
  TFormularzKogoData* GetForm(const TFormularzClass& pForm, TKogoDane pKogoDane) const;
  TFormularzKogoData* FormularzZDanymiOsoby(TKogoDane pKD) const;
  TFormularzKogoData* PITSkalaWKtorymPodatnikJestPodatnikiem(TKogoDane pKogoDane) const;
  TFormularzKogoData* PITSkalaWKtorymPodatnikWykazujeSwojeDane(TKogoDane pKogoDane);
  TFormularzKogoData* FormularzKlasyOsoby(const TFormularzClass& pClass, TKogoDane pKogoDane) const;
  TFormNode* PierwszyPITD() const;

  // --- predicates -----------------------------------------------------------------
  static TKogoDane Malzonek(TKogoDane pKogoDane) { return pKogoDane == kdPod ? kdMal : kdPod; }
  bool IstniejaDwaFormularzePITSkala() const;
  bool PITDExist() const;
  bool PIT2KExist() const;
  bool ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow() const;
  bool ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow() const;
  TEnumRodzajRozliczenia _RodzajRozliczenia() override;
  bool PITSkalaObejmujeOsobe(TKogoDane pKogoDane);
  // By exact class name (subclasses do not match).
  bool IstniejeFormularzOsoby(const QString& pClassName, TKogoDane pKogoDane) const;
  bool IstniejaDaneMalzonka() const { return false; }
  // The spouse's data are needed in the set: the questionnaire is active, the
  // spouse has a form, a tax-scale return exists in a settlement of spouses,
  // or a tax-scale return or PIT-28 has a PIT/O or PIT/D annex.
  bool DaneMalzonkaWymagane();
  // Spouses jointly, the taxpayer has a tax-scale return, and on it the
  // spouse's box for the same address of residence is ticked.
  bool AdresZamieszMalzonkTakiSamJakPodatn();
  // Spouses jointly, the taxpayer has a tax-scale return, and on it the
  // spouse's address is not blank and differs from the taxpayer's in a part.
  bool AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika();

  // --- switches -------------------------------------------------------------------
  bool GetZeznawikAktywny() override { return FZeznawikAktywny; }
  bool GetBuforDanychIdentyfikacyjnychAktywny() override { return FBuforDanychIdentyfikacyjnychAktywny; }
  bool GetKomunikatyDanychIdentyfikacyjnychAktywne() override { return FKomunikatyDanychIdentyfikacyjnychAktywne; }
  bool GetKomunikatyNaZakladcePodsumowaniaAktywne() override { return FKomunikatyNaZakladcePodsumowaniaAktywne; }
  void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) override;
  void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) override;
  void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) override;
  void SetZeznawikAktywny(bool Value) override;

  // Reads a saved set: its own children, then its forms in the order of the
  // file (by class name, through AddForm; refused or unknown forms are
  // skipped).
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  // The class names of the forms a saved set may hold.
  static const QStringList& SavedFormClassNames();

  // The list's add operation: the set's forms come only through AddForm.
  TFormNode* AddItem() override { return nullptr; }
  using TFormulDataList::AddItem;

 protected:
  void AfterConstruction() override;
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  // The forms (items) in order.
  template <class F>
  void ForEachForm(F f) const {
    for (int i = 0; i < GetCountWithoutCalcInvok(); ++i) {
      if (auto* form = dynamic_cast<TFormularzKogoData*>(GetItem(i))) {
        if (!f(form)) return;
      }
    }
  }
  bool HasAnnexes(TFormularzKogoData* pForm, const QString& pAnnexClass) const;
  bool OptionChosen(TFormNode* pOption) const;

  TEnumRodzajRozliczenia FRodzajRozliczenia;
  QString FFileName;
  bool FBuforDanychIdentyfikacyjnychAktywny = false;
  bool FKomunikatyDanychIdentyfikacyjnychAktywne = true;
  bool FKomunikatyNaZakladcePodsumowaniaAktywne = false;
  bool FZeznawikAktywny = false;
  QHash<QString, TFormularzClass> FFormClasses;
};
