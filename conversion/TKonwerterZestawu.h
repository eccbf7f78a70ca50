#pragma once

// TKonwerterZestawu: turns a settlement into a new one of another settlement
// kind. The kind of a set is fixed when the set is made, so the converter
// builds a new set of the target kind and carries over what that kind can
// hold: both persons, the set's switches and default organisation, every
// form of the persons who stay, and the taxpayer's PIT-36 or PIT-37 with its
// annexes. CheckConversionTo tells beforehand which data the target kind
// cannot take; KonwertujDo itself refuses nothing and leaves such data out.
//
// Nodes travel between the trees in one way only (KopiujWezel): the source
// subtree is saved into an in-memory XML document and loaded into a node of
// the same class, each node of the target taking the element of the node at
// the same place in the source (identifier offset). User locks and the
// calculated marks travel with the values; a computed value the user did not
// lock is left for the target to compute.
//
// A converter works on its own two sets on the caller's thread and shares
// nothing with any other converter.

#include "conversion/TTrzymanyObiekt.h"
#include "engine/TKogoDane.h"
#include "engine/XmlElementTree.h"
#include "forms/pit36/TPITSkala.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <vector>

class TDataTransferForm;
class TDataTransferPITForm;
class TDataTransferPITSkala;
class TDataTransferSet;
class TFormNode;
class TPoleFormularza;
class TSumatorItem;
namespace Konwersja {
struct TOpisFormy;
}

class TKonwerterZestawu : public ISettlementConverter {
 public:
  explicit TKonwerterZestawu(TDataTransferSet& pSource);

  // A new, recalculated set of the kind holding the source converted; the
  // source is not changed.
  TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) override;
  // Empty when nothing in the source blocks the kind; otherwise the message
  // naming every blocking form or choice. pAbsolute false lets spouses
  // jointly go to individual or single parent without a word.
  QString CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, bool pAbsolute) override;

  // --- node copies and the column tests (also read by the tests) ---------------------
  // Copies pZrodlo into pCel, a node of the same class in another tree,
  // through pDokument (emptied first).
  static void KopiujWezel(TFormNode* pZrodlo, TFormNode* pCel, TXmlDocument& pDokument);
  // KopiujWezel into the form node behind a data-transfer form; nothing
  // when the form has none.
  static void KopiujDoFormularza(TFormNode* pZrodlo, TDataTransferForm* pForm, TXmlDocument& pDokument);
  // The node, or one of its fields reached through fields only, holds a
  // value the user entered (a ticked check box, a filled box that is not a
  // result or is locked). A section's sub-sections are not entered.
  static bool ZawieraDaneUzytkownika(TFormNode* pNode);
  // The person's column of a joint return holds data only a PIT-36 takes.
  static bool DaneWymagajaPIT36(TPITSkala* pSkala, TKogoDane pKogoDane);
  // The person's column holds data of the kind both returns take.
  static bool ZawieraDaneOsoby(TPITSkala* pSkala, TKogoDane pKogoDane);
  // The two tests on the person's column alone, the annex lists aside.
  static bool DanePIT36WKolumnie(TPITSkala* pSkala, TKogoDane pKogoDane);
  static bool DaneOsobyWKolumnie(TPITSkala* pSkala, TKogoDane pKogoDane);

  // The return the taxpayer's column of a joint return becomes in an
  // individual or single-parent settlement.
  enum class TZwrotPodatnika { PIT36, PIT37, Brak };
  static TZwrotPodatnika ZwrotZeWspolnego(bool pJestemPIT36, TPopForm pPopFormPod);

  // --- the additions to tax of one return merged into another's -------------------------
  using TSkladnikiDoliczen = std::vector<TSumatorItem>;
  // The user's components (the target's first) or the plain amounts summed;
  // computed components are left to the target's calculation.
  static void PolaczDoliczeniaDoPodatku(TPoleFormularza* pZrodlo, TPoleFormularza* pCel);
  // The field's plain amount as one user component, else its user components.
  static void DodajSkladnikiDoliczen(TSkladnikiDoliczen& pLista, TPoleFormularza* pPole);
  // The component-list text the field's list takes (flags "0" / "-1").
  static QString SkladnikiJakoTekst(const TSkladnikiDoliczen& pLista);
  // The plain amount of a field without components, else unassigned.
  static QVariant WartoscBezSkladnikow(TPoleFormularza* pPole);

  // --- the gift and child entries of a PIT/O --------------------------------------------
  static bool DaneObdarowanegoPuste(TFormNode* pDarowizna);
  static bool TeSameDaneObdarowanego(TFormNode* pA, TFormNode* pB);
  static bool DaneDzieckaPuste(TFormNode* pDziecko);
  static bool TeSameDaneDziecka(TFormNode* pA, TFormNode* pB);
  // One person's part of a child's deduction claims the relief.
  static bool OdliczenieNaDziecko(TFormNode* pOdliczenie);
  // Of a joint PIT/O: the entry goes with person pKogoDane's own return.
  static bool DzieckoNalezyDoOsoby(TFormNode* pDziecko, TKogoDane pKogoDane);
  static bool DarowiznaNalezyDoOsoby(TFormNode* pDarowizna, TKogoDane pKogoDane);
  // The gifts and the children go the same ways; what tells them apart.
  struct TRodzajWpisu;

 private:
  void KonwertujFormularze();
  void KopiujDanePodatnikow();

  // The per-form moves, one person's forms at a time.
  void PrzeniesPIT8C(TKogoDane pKogoDane);
  void PrzeniesPIT11(TKogoDane pKogoDane);
  void PrzeniesPIT16A(TKogoDane pKogoDane);
  void PrzeniesPIT19A(TKogoDane pKogoDane);
  void PrzeniesPIT28(TKogoDane pKogoDane);
  void PrzeniesPIT36L(TKogoDane pKogoDane);
  void PrzeniesPIT38(TKogoDane pKogoDane);
  void PrzeniesPIT39(TKogoDane pKogoDane);
  void PrzeniesPIT40A11A(TKogoDane pKogoDane);
  void PrzeniesPITCFC(TKogoDane pKogoDane);
  void PrzeniesPITOP(TKogoDane pKogoDane);
  void PrzeniesPITR(TKogoDane pKogoDane);
  void PrzeniesZAP3(TKogoDane pKogoDane);
  void Przenies(const Konwersja::TOpisFormy& pOpis, TKogoDane pKogoDane);
  using TPrzenies = void (TKonwerterZestawu::*)(TKogoDane);
  // The person's forms in the full order, without the kinds left out.
  void PrzeniesFormy(TKogoDane pKogoDane, std::initializer_list<TPrzenies> pPominiete);

  // The pair operations.
  void KonwertujPodatnikNaSamotny();
  void KonwertujPodatnikNaRazem();
  void KonwertujPodatnikNaOsobno();
  void KonwertujSamotnyNaPodatnik();
  void KonwertujSamotnyNaRazem();
  void KonwertujSamotnyNaOsobno();
  void KonwertujRazemNaPodatnik();
  void KonwertujRazemNaSamotny();
  void KonwertujRazemNaOsobno();
  void KonwertujOsobnoNaPodatnik();
  void KonwertujOsobnoNaSamotny();
  void KonwertujOsobnoNaRazem();
  // What sets the eight pairs that keep the taxpayer's return apart.
  struct TOpisPary;
  // The taxpayer's return carried over section by section.
  void PrzeniesPITSkalaPodatnika(const TOpisPary& pPara);
  // The taxpayer's own return out of the joint one.
  void PITSkalaPodatnikaZeWspolnego();
  // One annex copied into the target form's annex of the kind at the same
  // position (created), an SSE-R with its own annexes; the hold of the
  // target annex is handed back.
  static TTrzymanyObiekt<IDataTransferForm> KopiujAneks(TFormNode* pAneks, TDataTransferPITForm* pCel, TPITy pRodzaj,
                                                        TKogoDanePIT pKogo, int pIndex, TXmlDocument& pDokument);

  // The joint return from two separate ones, the split of a joint return and
  // one person's return out of a joint one.
  void PolaczPITSkala();
  void RozdzielPITSkala();
  void UtworzPIT36Osoby(TPITSkala* pSkala, TKogoDane pKogoDane);
  void UtworzPIT37Osoby(TPITSkala* pSkala, TKogoDane pKogoDane);
  void UtworzPITOsoby(TPITSkala* pSkala, TKogoDane pKogoDane, bool pPIT36);
  // The joint return's parts that only the taxpayer's own return takes (the
  // boxes held once, his PIT/D and PIT-2K, his PIT/O entries).
  static bool ZawieraDaneWspolnePodatnika(TPITSkala* pSkala);

  // The spouse's gift and child entries of a separate return placed into
  // the joint return's PIT/O annexes.
  static void PrzeniesDarowizneMalzonka(TFormNode* pDarowizna, TDataTransferPITSkala* pCel, TXmlDocument& pDokument);
  static void PrzeniesDzieckoMalzonka(TFormNode* pDziecko, TDataTransferPITSkala* pCel, TXmlDocument& pDokument);
  static void KopiujDarowizneMalzonka(TFormNode* pZrodlo, TFormNode* pCel, bool pZDanymi, TXmlDocument& pDokument);
  static void KopiujDzieckoMalzonka(TFormNode* pZrodlo, TFormNode* pCel, bool pZDanymi, TXmlDocument& pDokument);
  // A joint PIT/O's entries of one person placed into the person's return.
  static void UmiescDarowizneOsoby(TDataTransferPITSkala* pCel, TFormNode* pDarowizna, TFormNode* pPITO,
                                   TKogoDane pKogoDane, TXmlDocument& pDokument);
  static void UmiescDzieckoOsoby(TDataTransferPITSkala* pCel, TFormNode* pDziecko, TFormNode* pPITO,
                                 TKogoDane pKogoDane, TXmlDocument& pDokument);
  static void KopiujDarowizneOsoby(TFormNode* pZrodlo, TFormNode* pCel, TKogoDane pKogoDane, TXmlDocument& pDokument);
  static void KopiujDzieckoOsoby(TFormNode* pZrodlo, TFormNode* pCel, TKogoDane pKogoDane, TXmlDocument& pDokument);
  static void PrzeniesWpisMalzonka(const TRodzajWpisu& pRodzaj, TFormNode* pWpis, TDataTransferPITSkala* pCel,
                                   TXmlDocument& pDokument);
  static void KopiujWpisMalzonka(const TRodzajWpisu& pRodzaj, TFormNode* pZrodlo, TFormNode* pCel, bool pZDanymi,
                                 TXmlDocument& pDokument);
  static void UmiescWpisOsoby(const TRodzajWpisu& pRodzaj, TDataTransferPITSkala* pCel, TFormNode* pWpis,
                              TFormNode* pPITO, TKogoDane pKogoDane, TXmlDocument& pDokument);
  static void KopiujWpisOsoby(const TRodzajWpisu& pRodzaj, TFormNode* pZrodlo, TFormNode* pCel, TKogoDane pKogoDane,
                              TXmlDocument& pDokument);
  static void WypelnijNaglowekPITO(TFormNode* pNowy, TFormNode* pPITO, TKogoDane pKogoDane, TXmlDocument& pDokument);
  // The person's deductions of a joint PIT/O (its deduction columns, the
  // child relief's parts, the internet periods, the remarks that go with
  // them) into column 1 of one person's PIT/O.
  static void KopiujOdliczeniaPITO(TFormNode* pNowy, TFormNode* pPITO, TKogoDane pKogoDane, TXmlDocument& pDokument);
  // A PIT/O's deduction column of the person (or the column at a position)
  // holds something.
  static bool MaOdliczeniaOsobyPITO(TFormNode* pPITO, TKogoDane pKogoDane);
  static bool MaOdliczeniaWKolumniePITO(TFormNode* pPITO, int pKolumna);

  static TKogoDanePIT KogoPIT(TKogoDane pKogoDane) { return pKogoDane == kdMal ? kogo_malzonka : kogo_podatnika; }
  static TKogoDane DrugaOsoba(TKogoDane pKogoDane) { return pKogoDane == kdPod ? kdMal : kdPod; }

  TDataTransferSet* FSourceZestaw = nullptr;
  TDataTransferSet* FTargetZestaw = nullptr;
};

// Installs the converter's factory for the data-transfer exports.
void RejestrujKonwerterZestawu();
