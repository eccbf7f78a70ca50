#pragma once

// The questionnaire model root: the model of one open settlement.
//
// It makes the topic collections in a fixed order, holds the set holder of
// the attached settlement, rebuilds the answers from the forms when a
// settlement is attached, and turns every accepted change of an answer into
// one cycle: decide the settlement kind (asking the user before a
// conversion), drop and recreate the forms the answers need, write the
// boxes, recalculate, read the computed values back.
//
// The program makes a root with CreateZeznawik (below, and exported by name
// in ZeznawikExports.h); the caller holds the only reference.

#include "questionnaire/model/THolder.h"
#include "questionnaire/model/TZezField.h"
#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkObslugatorFormularzyWejsciowych.h"
#include "questionnaire/model/uZwkTopics.h"

class TStosunekPracyCol;
class TEmeryturaCol;
class TZaliczkiSkalaCol;
class TDzialalnoscOsobistaCol;
class TPrawaAutorskieCol;
class TOdplatneZbycieRzeczyArt10Col;
namespace uZwkInneZrodla {
class TInneZrodlaCol;
}
class TZezDaneIdentyfikacyjneCol;
class TDzialGospZasadyOgolneCol;
class TPodatekZaplaconyZaGranicaCol;
class TDzialySpecjalneProdukcjiRolnejCol;
class TDzialySpecjalneProdukcjiRolnej_BezKsiagCol;

namespace uZwkSystem {

// Three queries over the set holder's PIT-36/PIT-37 returns for the
// child-relief topic.
class TFormInfo : public TSubNode {
 public:
  using TSubNode::TSubNode;
  bool IstniejaDaneNaPITSkalaWykazywaneWKontekscieUlgiNaDzieci();
  bool IstniejeConajmniejJedenPITO();
  bool IstniejeInformacjaDotyczacaUlgiNaDzieciNaPITOPodlaczonymDoPITSkala();
};

// The split of the information forms' deductions: four amounts, the
// taxpayer's and the spouse's shares for PIT-36/PIT-37 and for PIT-28. Its
// form pass makes the returns and PIT/O annexes the shares need.
class TPodzialKwot : public TSubNode {
 public:
  using TSubNode::TSubNode;
  void CreateChilds() override;
  void UpdateForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override { return pValue; }

  TZezCurrency* KwPod36 = nullptr;
  TZezCurrency* KwPod28 = nullptr;
  TZezCurrency* KwMal36 = nullptr;
  TZezCurrency* KwMal28 = nullptr;
};

class TZeznawik : public TRootNode, public virtual IZeznawikRoot {
 public:
  TZeznawik();

  // --- the collections ---------------------------------------------------------------------------
  TZwkKogoCollection* DaneIdentyfikacyjne() const { return FDaneIdentyfikacyjne; }
  TZwkKogoCollection* DGZasadyOgolne() const { return FDGZasadyOgolne; }
  TZwkKogoCollection* DGRyczalt() const { return FDGRyczalt; }
  TZwkKogoCollection* ZwolnienieRyczalt() const { return FZwolnienieRyczalt; }
  TStosunekPracyCol* StosunekPracy() const { return FStosunekPracy; }
  TEmeryturaCol* Emerytura() const { return FEmerytura; }
  TZwkKogoCollection* DzialalnoscOsobista() const { return FDzialalnoscOsobista; }
  TZwkKogoCollection* PrawaAutorskie() const { return FPrawaAutorskie; }
  TZwkKogoCollection* DzialySpecjalneProdukcjiRolnej() const { return FDzialySpecjalneProdukcjiRolnej; }
  TZwkKogoCollection* DzialySpecjalneProdukcjiRolnejBezKsiag() const { return FDzialySpecjalneProdukcjiRolnejBezKsiag; }
  TZwkKogoCollection* OdplatneZbycieRzeczyArt10() const { return FOdplatneZbycieRzeczyArt10; }
  TZwkKogoCollection* InneZrodla() const { return FInneZrodla; }
  TZwkKogoCollection* NajemSkala() const { return FNajemSkala; }
  TZwkKogoCollection* NajemRyczalt() const { return FNajemRyczalt; }
  TZwkKogoCollection* SprzPrzetProdRosZwierzRyczal() const { return FSprzPrzetProdRosZwierzRyczal; }
  TZaliczkiSkalaCol* ZaliczkiSkala() const { return FZaliczkiSkala; }
  TZwkKogoCollection* ZaliczkiPIT36L() const { return FZaliczkiPIT36L; }
  TZwkKogoCollection* ZaliczkiPIT28() const { return FZaliczkiPIT28; }
  TZwkKogoCollection* SkladkiZus() const { return FSkladkiZus; }
  TDzialalnoscOsobistaCol* DzialalnoscOsobistaCol() const { return FDzialalnoscOsobistaCol; }
  TPrawaAutorskieCol* PrawaAutorskieCol() const { return FPrawaAutorskieCol; }
  TOdplatneZbycieRzeczyArt10Col* OdplatneZbycieCol() const { return FOdplatneZbycieCol; }
  uZwkInneZrodla::TInneZrodlaCol* InneZrodlaCol() const { return FInneZrodlaCol; }
  TZezDaneIdentyfikacyjneCol* DaneIdentyfikacyjneCol() const { return FDaneIdentyfikacyjneCol; }
  TDzialGospZasadyOgolneCol* DGZasadyOgolneCol() const { return FDGZasadyOgolneCol; }
  TPodatekZaplaconyZaGranicaCol* PodatekZaGranicaCol() const { return FPodatekZaGranicaCol; }
  TDzialySpecjalneProdukcjiRolnejCol* DSPRCol() const { return FDSPRCol; }
  TDzialySpecjalneProdukcjiRolnej_BezKsiagCol* DSPRBezKsiagCol() const { return FDSPRBezKsiagCol; }
  TFormInfo* FI() const { return FFormInfo; }
  TPodzialKwot* PodzialKwot() const { return FPodzialKwot; }
  TZwkObslugatorFormularzyWejsciowych* ObslugatorFormularzyWejsciowych() const {
    return FObslugatorFormularzyWejsciowych;
  }
  // Every collection in the order of rereading after a change.
  const std::vector<TZezNode*>& UpdateOrder() const { return FUpdateOrder; }

  // --- the settlement ----------------------------------------------------------------------------
  // Reconstruction on when no set was attached before; then the holder
  // attaches it.
  void SetZestaw(const TIntf<IDataTransferSet>& Value) override;
  TIntf<IDataTransferSet> GetZestaw() override;
  void ReleseZestaw() override;
  // The attached settlement's kind (rroUndefined without one).
  TEnumRodzajRozliczenia RodzajRozliczenia() const;
  // The kind the forms must have after the current change.
  TEnumRodzajRozliczenia TargetRR() const { return FTargetRR; }

  // --- the cycle ---------------------------------------------------------------------------------
  // Rebuilds the answers from the forms, then runs one change cycle.
  void Update() override;
  // The change cycle (see the .cpp).
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // The kind the settlement needs: the children's votes folded twice over
  // the current kind; a joint vote becomes separate with a PIT-16A/PIT-19A.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia();
  using TZezNode::RequiredRodzajRozliczenia;
  // A PIT-36 with data stays a PIT-36; otherwise the children decide.
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;
  // The topics' checks, then the PIT-40A message of each person.
  void CheckErrors() override;
  // Before a spouse's information form is added: converts an individual or
  // single-parent settlement after asking; true when the spouse may be
  // added.
  bool CheckRequiredConversionForMalzonek();

  // --- IZeznawikRoot -----------------------------------------------------------------------------
  TIntf<IDaneIdentyfikacyjneCol> GetDaneIdentyfikacyjne() override;
  TIntf<IDzialGospZasadyOgolneCol> GetDGZasadyOgolne() override;
  TIntf<IDzialGospRyczaltCol> GetDGRyczalt() override;
  TIntf<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol> GetZwolnienieRyczalt() override;
  TIntf<IStosunekPracyCol> GetStosunekPracy() override;
  TIntf<IEmeryturaCol> GetEmerytura() override;
  TIntf<IDzialalnoscOsobistaCol> GetDzialalnoscOsobista() override;
  TIntf<IPrawaAutorskieCol> GetPrawaAutorskie() override;
  TIntf<IDzialySpecjalneProdukcjiRolnejCol> GetDzialySpecjalneProdukcjiRolnej() override;
  TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol> GetDzialySpecjalneProdukcjiRolnejBezKsiag() override;
  TIntf<INajemSkalaCol> GetNajemSkala() override;
  TIntf<INajemRyczaltCol> GetNajemRyczalt() override;
  TIntf<ISprzPrzetProdRosZwierzRyczaltCol> GetSprzPrzetProdRosZwierzRyczal() override;
  TIntf<IOdplatneZbycieRzeczyArt10Col> GetOdplatneZbycieRzeczyArt10() override;
  TIntf<IInneZrodlaCol> GetInneZrodla() override;
  TIntf<IZrodloPIT38Col> GetZrodlaPIT38() override;
  TIntf<IZrodloPIT39Col> GetZrodlaPIT39() override;
  TIntf<IZaliczkiSkalaCol> GetZaliczkiSkala() override;
  TIntf<IZaliczkiPIT36LCol> GetZaliczkiPIT36L() override;
  TIntf<IZaliczkiPIT38Col> GetZaliczkiPIT38() override;
  TIntf<IZaliczkiPIT39Col> GetZaliczkiPIT39() override;
  TIntf<IZaliczkiPIT28Col> GetZaliczkiPIT28() override;
  TIntf<IPodatekZaplaconyZaGranicaCol> GetPodatekZaplaconyZaGranica() override;
  TIntf<IZezCollection> GetSkladkiZus() override;
  TIntf<IZezCollection> GetUlgaNaDzieci() override;
  TIntf<IZezCollection> GetDarowizny() override;
  TIntf<IZezCollection> GetRehabilitacja() override;
  TIntf<IZezCollection> GetZwrotNienalezniePobranychSwiadczen() override;
  TIntf<IZezCollection> GetInternet() override;
  TIntf<IZezCollection> GetNoweTechnologie() override;
  TIntf<IZezCollection> GetIKZE() override;
  TIntf<IZezCollection> GetWyszkolUczniow() override;
  TIntf<IZezCollection> GetSkladkiSpolGosp() override;
  TIntf<IZezCollection> GetUlgaAbolicyjna() override;
  TIntf<IZezCollection> GetInneOdliczeniaOdDochodu() override;
  TIntf<IZezCollection> GetInneOdliczeniaOdPodatku() override;
  TIntf<IZezCollection> GetPodatnicy() override { return nullptr; }
  // The information forms the user enters through the questionnaire. A
  // Dodaj answers true only when the form's holder came back (its
  // created-by-questionnaire mark then cleared); for the spouse the
  // settlement may first have to be converted.
  bool DodajPIT11(TKogoDanePIT pKogo) override;
  void UsunPIT11(TKogoDanePIT pKogo, int pIndex) override;
  bool DodajPITR(TKogoDanePIT pKogo) override;
  void UsunPITR(TKogoDanePIT pKogo, int pIndex) override;
  bool DodajPITRdoPIT11(TKogoDanePIT pKogo, int pIndex) override;
  void UsunPITRzPIT11(TKogoDanePIT pKogo, int pIndex) override;
  bool DodajPIT40A11A(TKogoDanePIT pKogo) override;
  void UsunPIT40A11A(TKogoDanePIT pKogo, int pIndex) override;
  bool DodajPIT8C(TKogoDanePIT pKogo) override;
  void UsunPIT8C(TKogoDanePIT pKogo, int pIndex) override;
  void SetZeznawikDialogs(const TIntf<IZeznawikDialogs>& Value) override { FZeznawikDialogsIntf = Value; }
  TIntf<IZeznawikDialogs> GetZeznawikDialogs() override { return FZeznawikDialogsIntf; }
  const TIntf<IZeznawikDialogs>& ZeznawikDialogs() const { return FZeznawikDialogsIntf; }
  // Advance items for every person whose income topics need them.
  void WygenerujZaliczki() override;
  void WygenerujSkladkiZUS() override;
  void ShowDebugWindow() override {}
  void DoOnChangeBookmark() override {}

 protected:
  ~TZeznawik() override;
  void CreateChilds() override;

 private:
  // CheckRodzajRozliczenia: the settlement-kind decision of a change; false
  // refuses it.
  bool CheckRodzajRozliczenia();
  // Rewrites the forms from the answers; false when a needed conversion
  // gave no settlement (the attached one stays, the target kind is reset).
  bool ApplyChanges();
  bool RebuildForms();
  void EnsureZwolnienieRyczalt();
  void EnsureZwolnienieRyczalt(TKogoDane pKogo);
  // The Update pass of every collection in the update order.
  void UpdateCollections();
  // The form tree recalculated.
  void Recalculate();
  // The ModifiedField written again with its short lock.
  void RewriteModifiedField();
  // The first free index of an information form and its holder made there.
  bool DodajFormularz(const THolderClass* pClass, TKogoDanePIT pKogo,
                      TIntf<IDataTransferForm> (*pGet)(IDataTransferSet*, TKogoDanePIT, int));
  void UsunFormularz(const THolderClass* pClass, TKogoDanePIT pKogo, int pIndex);
  bool PIT40AQualifies(TKogoDane pKogo);
  // A later turn of the loop runs one cycle again (after a refused change
  // whose forms were rewritten already).
  void ScheduleCycle();

  TEnumRodzajRozliczenia FTargetRR = rroUndefined;
  TIntf<IZeznawikDialogs> FZeznawikDialogsIntf;
  std::vector<TZezNode*> FUpdateOrder;

  TFormInfo* FFormInfo = nullptr;
  TZwkKogoCollection* FDaneIdentyfikacyjne = nullptr;
  TZwkKogoCollection* FDGZasadyOgolne = nullptr;
  TZwkKogoCollection* FDGRyczalt = nullptr;
  TZwkKogoCollection* FZwolnienieRyczalt = nullptr;
  TStosunekPracyCol* FStosunekPracy = nullptr;
  TEmeryturaCol* FEmerytura = nullptr;
  TZwkKogoCollection* FDzialalnoscOsobista = nullptr;
  TZwkKogoCollection* FPrawaAutorskie = nullptr;
  TZwkKogoCollection* FDzialySpecjalneProdukcjiRolnej = nullptr;
  TZwkKogoCollection* FDzialySpecjalneProdukcjiRolnejBezKsiag = nullptr;
  TZwkKogoCollection* FOdplatneZbycieRzeczyArt10 = nullptr;
  TZwkKogoCollection* FInneZrodla = nullptr;
  TZwkKogoCollection* FNajemSkala = nullptr;
  TZwkKogoCollection* FNajemRyczalt = nullptr;
  TZwkKogoCollection* FSprzPrzetProdRosZwierzRyczal = nullptr;
  TZwkKogoCollection* FZrodlaPIT38 = nullptr;
  TZwkKogoCollection* FZrodlaPIT39 = nullptr;
  TZaliczkiSkalaCol* FZaliczkiSkala = nullptr;
  TZwkKogoCollection* FZaliczkiPIT36L = nullptr;
  TZwkKogoCollection* FZaliczkiPIT38 = nullptr;
  TZwkKogoCollection* FZaliczkiPIT39 = nullptr;
  TZwkKogoCollection* FZaliczkiPIT28 = nullptr;
  TZwkKogoCollection* FPodatekZaplaconyZaGranica = nullptr;
  TZwkKogoCollection* FSkladkiZus = nullptr;
  TZwkKogoCollection* FUlgaNaDzieci = nullptr;
  TZwkKogoCollection* FDarowizny = nullptr;
  TZwkKogoCollection* FRehabilitacja = nullptr;
  TZwkKogoCollection* FInternet = nullptr;
  TZwkKogoCollection* FNoweTechnologie = nullptr;
  TZwkKogoCollection* FIKZE = nullptr;
  TZwkKogoCollection* FWyszkolUczniow = nullptr;
  TZwkKogoCollection* FSkladkiSpolGosp = nullptr;
  TZwkKogoCollection* FUlgaAbolicyjna = nullptr;
  TZwkKogoCollection* FInneOdliczeniaOdDochodu = nullptr;
  TZwkKogoCollection* FInneOdliczeniaOdPodatku = nullptr;
  TZwkObslugatorFormularzyWejsciowych* FObslugatorFormularzyWejsciowych = nullptr;
  TZwkKogoCollection* FZwrotNienalezniePobranychSwiadczen = nullptr;
  TPodzialKwot* FPodzialKwot = nullptr;
  TDzialalnoscOsobistaCol* FDzialalnoscOsobistaCol = nullptr;
  TPrawaAutorskieCol* FPrawaAutorskieCol = nullptr;
  TOdplatneZbycieRzeczyArt10Col* FOdplatneZbycieCol = nullptr;
  uZwkInneZrodla::TInneZrodlaCol* FInneZrodlaCol = nullptr;
  TZezDaneIdentyfikacyjneCol* FDaneIdentyfikacyjneCol = nullptr;
  TDzialGospZasadyOgolneCol* FDGZasadyOgolneCol = nullptr;
  TPodatekZaplaconyZaGranicaCol* FPodatekZaGranicaCol = nullptr;
  TDzialySpecjalneProdukcjiRolnejCol* FDSPRCol = nullptr;
  TDzialySpecjalneProdukcjiRolnej_BezKsiagCol* FDSPRBezKsiagCol = nullptr;
};

}  // namespace uZwkSystem

// A new model root, held by the answer (which holds its only reference).
TIntf<IZeznawikRoot> CreateZeznawik();
// The model root of a node's tree (nullptr outside one, and while the root
// is being destroyed).
uZwkSystem::TZeznawik* ZeznawikOf(const TSysNode* pNode);
