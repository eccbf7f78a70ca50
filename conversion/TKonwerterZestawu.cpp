/*
 * Builds a new set of the requested kind and fills it from the source set. KonwertujDo first
 * copies the set's switches, then KonwertujFormularze copies the persons and runs the pair
 * operation that fits the source and target kinds, and last the whole Podatnicy node is copied.
 * The steps share the two sets through FSourceZestaw and FTargetZestaw, the second being set only
 * while KonwertujDo runs. The static tests tell which data a person's column holds, and so which
 * return the person needs.
 */
#include "conversion/TKonwerterZestawu.h"

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "engine/TFormNode.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"


using namespace Konwersja;

namespace {

// The set's flag that its values are being filled from outside, set for
// the whole conversion and cleared also when the conversion fails.
class TInicjalizacja {
 public:
  explicit TInicjalizacja(IDataTransferSet& pSet) : FSet(pSet) { FSet.SetinitializingValues(true); }
  ~TInicjalizacja() { FSet.SetinitializingValues(false); }
  // Copying is barred because the destructor of a copy would clear the flag while the conversion
  // is still running.
  TInicjalizacja(const TInicjalizacja&) = delete;
  TInicjalizacja& operator=(const TInicjalizacja&) = delete;

 private:
  IDataTransferSet& FSet;
};

bool RodzajMalzonkow(TEnumRodzajRozliczenia pRodzaj) {
  return pRodzaj == rroMalzonkowRazem || pRodzaj == rroMalzonkowOsobno;
}

// The check box of a person's identification by value.
void KopiujPoleLogiczne(TFormNode* pZrodlo, TFormNode* pCel, QLatin1StringView pSciezka) {
  auto* z = dynamic_cast<TPFLogiczne*>(Wezel(pZrodlo, pSciezka));
  auto* c = dynamic_cast<TPFLogiczne*>(Wezel(pCel, pSciezka));
  if (z && c) c->SetValue(z->GetValue());
}

bool ListaOsobyNiepusta(TPITSkala* pSkala, QLatin1StringView pPara, TKogoDane pKogo) {
  auto* lista = dynamic_cast<TFormulDataList*>(KolumnaOsoby(Wezel(pSkala, pPara), pKogo));
  return lista && lista->GetCountWithoutCalcInvok() > 0;
}

}  // namespace

// Keeps only a pointer, so the caller must keep the source set alive for as long as the converter
// is used.
TKonwerterZestawu::TKonwerterZestawu(TDataTransferSet& pSource) : FSourceZestaw(&pSource) {}

// --- the conversion ------------------------------------------------------------------------------

TIntf<IDataTransferSet> TKonwerterZestawu::KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) {
  TIntf<IDataTransferSet> wynik = CreateDataTransferSet(pRodzajRozliczenia);
  // FTargetZestaw points into the object wynik holds and owns nothing itself. A result of another
  // class ends the conversion with null, before the initializing flag is raised.
  FTargetZestaw = dynamic_cast<TDataTransferSet*>(wynik.get());
  if (!FTargetZestaw) return nullptr;
  // Clears FTargetZestaw on return and on an exception alike, so that the converter keeps no
  // pointer to a set that now belongs to the caller or is gone.
  struct TKoniec {
    TDataTransferSet*& cel;
    ~TKoniec() { cel = nullptr; }
  } koniec{FTargetZestaw};
  TInicjalizacja inicjalizacja(*FTargetZestaw);

  FTargetZestaw->SetCheckAllErrors(FSourceZestaw->GetCheckAllErrors());
  FTargetZestaw->SetOPP_DefaultKRS(FSourceZestaw->GetOPP_DefaultKRS());
  FTargetZestaw->SetOPP_DefaultName(FSourceZestaw->GetOPP_DefaultName());
  FTargetZestaw->SetBuforDanychIdentyfikacyjnychAktywny(FSourceZestaw->GetBuforDanychIdentyfikacyjnychAktywny());
  // The message switches before anything is carried over: set afterwards,
  // a changed switch would have the whole new set computed a second time.
  FTargetZestaw->SetKomunikatyDanychIdentyfikacyjnychAktywne(FSourceZestaw->GetKomunikatyDanychIdentyfikacyjnychAktywne());
  FTargetZestaw->SetKomunikatyNaZakladcePodsumowaniaAktywne(FSourceZestaw->GetKomunikatyNaZakladcePodsumowaniaAktywne());
  FTargetZestaw->SetZeznawikAktywny(FSourceZestaw->GetZeznawikAktywny());

  KonwertujFormularze();

  TZestawFormularzy* zrodlo = FSourceZestaw->Zestaw();
  TZestawFormularzy* cel = FTargetZestaw->Zestaw();
  TXmlDocument dokument;
  // Unlike KopiujDanePodatnikow, this copies the whole Podatnicy node without testing the kinds.
  // It runs after the forms, and the spouse's check boxes below come after it, so the values set
  // one by one are the last to be written.
  KopiujWezel(zrodlo->Podatnicy, cel->Podatnicy, dokument);
  TFormNode* malzonekZrodla = zrodlo->Podatnicy ? zrodlo->Podatnicy->GetPodatnik(kdMal) : nullptr;
  TFormNode* malzonekCelu = cel->Podatnicy ? cel->Podatnicy->GetPodatnik(kdMal) : nullptr;
  for (QLatin1StringView pole : PolaMalzonkaPrzezWartosc()) KopiujPoleLogiczne(malzonekZrodla, malzonekCelu, pole);
  cel->FDodananoFormularz = true;
  return wynik;
}

// The persons are copied before the forms, and one pair operation at most follows. From
// rrPodatnika to rrMalzonkowRazem only KonwertujPodatnikNaRazem runs; with equal kinds or
// rrUndefined no branch matches and no form is moved here.
void TKonwerterZestawu::KonwertujFormularze() {
  try {
    KopiujDanePodatnikow();
    const TDataTransfer_RodzajRozliczenia zrodlo = FSourceZestaw->GetRodzajRozliczenia();
    const TDataTransfer_RodzajRozliczenia cel = FTargetZestaw->GetRodzajRozliczenia();
    switch (zrodlo) {
      case rrPodatnika:
        if (cel == rrOsobySamotnieWychowujacejDziecko) KonwertujPodatnikNaSamotny();
        if (cel == rrMalzonkowRazem) KonwertujPodatnikNaRazem();
        if (cel == rrMalzonkowOsobno) KonwertujPodatnikNaOsobno();
        break;
      case rrOsobySamotnieWychowujacejDziecko:
        if (cel == rrPodatnika) KonwertujSamotnyNaPodatnik();
        if (cel == rrMalzonkowRazem) KonwertujSamotnyNaRazem();
        if (cel == rrMalzonkowOsobno) KonwertujSamotnyNaOsobno();
        break;
      case rrMalzonkowRazem:
        if (cel == rrPodatnika) KonwertujRazemNaPodatnik();
        if (cel == rrOsobySamotnieWychowujacejDziecko) KonwertujRazemNaSamotny();
        if (cel == rrMalzonkowOsobno) KonwertujRazemNaOsobno();
        break;
      case rrMalzonkowOsobno:
        if (cel == rrPodatnika) KonwertujOsobnoNaPodatnik();
        if (cel == rrOsobySamotnieWychowujacejDziecko) KonwertujOsobnoNaSamotny();
        if (cel == rrMalzonkowRazem) KonwertujOsobnoNaRazem();
        break;
      case rrUndefined:
        break;
    }
  } catch (...) {
    // What was carried over is computed before the failure goes on.
    FTargetZestaw->Zestaw()->GetNextModifedObject();
    throw;
  }
  FTargetZestaw->Zestaw()->GetNextModifedObject();
}

void TKonwerterZestawu::KopiujDanePodatnikow() {
  TZestawFormularzy* zrodlo = FSourceZestaw->Zestaw();
  TZestawFormularzy* cel = FTargetZestaw->Zestaw();
  if (!zrodlo->Podatnicy || !cel->Podatnicy) return;
  TXmlDocument dokument;
  KopiujWezel(zrodlo->Podatnicy->GetPodatnik(kdPod), cel->Podatnicy->GetPodatnik(kdPod), dokument);
  // From joint to separate returns both persons are copied here; from joint to an individual
  // return only kdPod is.
  if (RodzajMalzonkow(zrodlo->_RodzajRozliczenia()) && RodzajMalzonkow(cel->_RodzajRozliczenia())) {
    KopiujWezel(zrodlo->Podatnicy->GetPodatnik(kdMal), cel->Podatnicy->GetPodatnik(kdMal), dokument);
  }
}

// --- node copies -----------------------------------------------------------------------------------

void TKonwerterZestawu::KopiujWezel(TFormNode* pZrodlo, TFormNode* pCel, TXmlDocument& pDokument) {
  // Callers pass the results of look-ups unchecked: a node absent from either tree makes the copy
  // do nothing.
  if (!pZrodlo || !pCel) return;
  pDokument = TXmlDocument();
  const TXmlElement element = pZrodlo->SaveToNodeConvert(&pDokument, TXmlElement(), false);
  // The second argument shifts identifiers between the trees. If the source node has 500 and the
  // target 120, the offset is 380, and the target's child 125 takes the element saved for 505.
  pCel->LoadFromNode(element, pZrodlo->ID() - pCel->ID());
}

void TKonwerterZestawu::KopiujDoFormularza(TFormNode* pZrodlo, TDataTransferForm* pForm, TXmlDocument& pDokument) {
  if (!pForm) return;
  KopiujWezel(pZrodlo, pForm->Formularz(), pDokument);
}

// --- what a node holds -------------------------------------------------------------------------------

bool TKonwerterZestawu::ZawieraDaneUzytkownika(TFormNode* pNode) {
  if (!pNode) return false;
  if (auto* pole = dynamic_cast<TPoleFormularza*>(pNode)) {
    auto* logiczne = dynamic_cast<TPFLogiczne*>(pole);
    const bool wartosc = logiczne ? logiczne->GetValue() : !pole->GetEmpty();
    // A computed result counts only under CalcLock, since otherwise the target computes it anew. A
    // field that fails this test still has its child fields searched below.
    if (wartosc && (!pole->GetIsResultField() || pole->CalcLock())) return true;
  }
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* dziecko = pNode->GetChilds(i);
    if (dynamic_cast<TPoleFormularza*>(dziecko) && ZawieraDaneUzytkownika(dziecko)) return true;
  }
  return false;
}

bool TKonwerterZestawu::DanePIT36WKolumnie(TPITSkala* pSkala, TKogoDane pKogoDane) {
  if (!pSkala) return false;
  for (const TMiejsceDanych& m : DanePIT36()) {
    TFormNode* kolumna = KolumnaOsoby(Wezel(pSkala, m.Para), pKogoDane);
    // A row that names no fields stands for the whole column; otherwise only the named fields are
    // tested, so other data in the column do not call for a PIT-36 by this row.
    if (m.Pola.empty()) {
      if (ZawieraDaneUzytkownika(kolumna)) return true;
      continue;
    }
    for (QLatin1StringView pole : m.Pola) {
      if (ZawieraDaneUzytkownika(Wezel(kolumna, pole))) return true;
    }
  }
  return false;
}

bool TKonwerterZestawu::DaneOsobyWKolumnie(TPITSkala* pSkala, TKogoDane pKogoDane) {
  if (!pSkala) return false;
  for (QLatin1StringView para : DaneOsoby()) {
    if (ZawieraDaneUzytkownika(KolumnaOsoby(Wezel(pSkala, para), pKogoDane))) return true;
  }
  return false;
}

bool TKonwerterZestawu::DaneWymagajaPIT36(TPITSkala* pSkala, TKogoDane pKogoDane) {
  if (!pSkala) return false;
  // The column is tested first and the annex lists after it; a single non-empty list is enough,
  // even when the column has no user data.
  if (DanePIT36WKolumnie(pSkala, pKogoDane)) return true;
  for (QLatin1StringView lista : ListyPIT36()) {
    if (ListaOsobyNiepusta(pSkala, lista, pKogoDane)) return true;
  }
  return false;
}

bool TKonwerterZestawu::ZawieraDaneOsoby(TPITSkala* pSkala, TKogoDane pKogoDane) {
  if (!pSkala) return false;
  if (DaneOsobyWKolumnie(pSkala, pKogoDane)) return true;
  for (QLatin1StringView lista : ListyOsoby()) {
    if (ListaOsobyNiepusta(pSkala, lista, pKogoDane)) return true;
  }
  return false;
}

// --- the factory -------------------------------------------------------------------------------------

void RejestrujKonwerterZestawu() {
  RegisterSettlementConverterFactory(
      [](TDataTransferSet& pSource) -> std::unique_ptr<ISettlementConverter> {
        // Each call makes a separate converter, owned by the caller through the unique_ptr; the
        // lambda captures nothing, so it depends on no object that could go away.
        return std::make_unique<TKonwerterZestawu>(pSource);
      });
}
