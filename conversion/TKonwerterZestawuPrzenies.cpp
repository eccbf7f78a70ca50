// The moves of one person's forms other than the tax-scale return: each
// form of the person goes whole into the target's form of the same kind and
// person, its annexes position for position, the filed ones with their
// receipt data and as many new receipts as they had.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TFormulDataList.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <vector>

using namespace Konwersja;

namespace {

// One pass, steered by a TOpisFormy, serves the kinds of form moved here: the description tells
// which class to look for, how to fetch its transfer object, whether positions count and which
// annex lists to copy. Przenies takes the data from the source's form nodes to the nodes behind
// the target's transfer objects, the form itself before its annexes. The transfer objects are
// reached through holds, and the casts turn a held reference into the class a step needs, or into
// null when the object is of another class.
TDataTransferPITForm* FormaPIT(const TTrzymanyObiekt<IDataTransferForm>& pForm) {
  return dynamic_cast<TDataTransferPITForm*>(pForm.get());
}
TDataTransferForm* Forma(const TTrzymanyObiekt<IDataTransferForm>& pForm) {
  return dynamic_cast<TDataTransferForm*>(pForm.get());
}

// The target's annex at the position, created with any missing before it;
// held for the copy.
TTrzymanyObiekt<IDataTransferForm> AneksCelu(TDataTransferPITForm* pForm, TPITy pRodzaj, int pIndex) {
  // A target that is no TDataTransferPITForm takes no annexes; Forma turns the empty hold returned
  // here into null.
  if (!pForm) return {};
  return Trzymaj(pForm->GetPIT(pRodzaj, pIndex, true, urpUspDefault));
}

// Kinds of annex whose hold, for a PIT-36L, lasts until Przenies returns instead of ending after
// their own copy.
bool TrzymanyDoKonca(TPITy pRodzaj) { return pRodzaj == PITB || pRodzaj == PITZ || pRodzaj == PITDS || pRodzaj == PITBR; }

}  // namespace

void TKonwerterZestawu::Przenies(const TOpisFormy& pOpis, TKogoDane pKogoDane) {
  const TKogoDanePIT kogo = KogoPIT(pKogoDane);
  TXmlDocument dokument;
  // Declared outside the loop, so the annexes kept here stay held after cel and formaZrodla have
  // ended with their turn.
  std::vector<TTrzymanyObiekt<IDataTransferForm>> doKonca;
  int n = 0;
  for (TFormularzKogoData* zrodlo : Formularze(FSourceZestaw->Zestaw())) {
    if (!zrodlo->ClassNameIs(pOpis.Klasa) || zrodlo->GetKogoDane() != pKogoDane) continue;
    const int pozycja = pOpis.Liczony ? n : 0;
    // Counted before the target is checked, so a form skipped below still uses up its number: of
    // three matching counted forms the third goes to position 2 even when the second was skipped.
    ++n;
    // The source's own object only tells how many receipts the form has.
    TTrzymanyObiekt<IDataTransferForm> formaZrodla;
    if (pOpis.Pokwitowania) {
      formaZrodla = Trzymaj(pOpis.Pobierz(*FSourceZestaw, kogo, pOpis.ZrodloPoN ? pozycja : 0, false));
    }
    TTrzymanyObiekt<IDataTransferForm> cel = Trzymaj(pOpis.Pobierz(*FTargetZestaw, kogo, pozycja, true));
    TDataTransferForm* formaCelu = Forma(cel);
    if (!formaCelu || !formaCelu->Formularz()) continue;
    if (pOpis.Pokwitowania) formaCelu->SetUPOData(zrodlo->UPOData());
    KopiujWezel(zrodlo, formaCelu->Formularz(), dokument);
    for (const TAneksFormy& a : pOpis.Aneksy) {
      const std::vector<TFormNode*> aneksy = Elementy(Lista(zrodlo, a.Lista));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        TTrzymanyObiekt<IDataTransferForm> aneks = AneksCelu(FormaPIT(cel), a.Rodzaj, i);
        KopiujDoFormularza(aneksy[static_cast<std::size_t>(i)], Forma(aneks), dokument);
        if (pOpis.PIT36L && TrzymanyDoKonca(a.Rodzaj)) doKonca.push_back(std::move(aneks));
      }
    }
    if (pOpis.Pokwitowania) {
      // Null when no source object was fetched, and the count is then 0. For a source with two
      // receipts, positions 0 and 1 are asked for in the target and nothing is copied into them.
      TDataTransferPITForm* z = FormaPIT(formaZrodla);
      for (int i = 0, ile = z ? z->Liczba(UPOA) : 0; i < ile; ++i) AneksCelu(FormaPIT(cel), UPOA, i);
    }
    if (pOpis.PIT36L) {
      TDataTransferPITForm* z = FormaPIT(formaZrodla);
      const std::vector<TFormNode*> aneksy = Elementy(Lista(zrodlo, kPIT36L_PITyTP));
      // The count comes from the source's transfer object and the data from its list, so the two
      // may differ. With a count of 3 and a list of 2, positions 0 and 1 are copied, while
      // position 2 is created and gets no data.
      for (int i = 0, ile = z ? z->Liczba(PITTP) : 0; i < ile; ++i) {
        TTrzymanyObiekt<IDataTransferForm> aneks = AneksCelu(FormaPIT(cel), PITTP, i);
        if (i < static_cast<int>(aneksy.size())) {
          KopiujDoFormularza(aneksy[static_cast<std::size_t>(i)], Forma(aneks), dokument);
        }
      }
    }
  }
}

// Each of these methods fixes the description and leaves the rest to Przenies, so a difference
// between kinds belongs in the description or in a flag that Przenies reads.
void TKonwerterZestawu::PrzeniesPIT8C(TKogoDane pKogoDane) { Przenies(kPIT8C, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT11(TKogoDane pKogoDane) { Przenies(kPIT11, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT16A(TKogoDane pKogoDane) { Przenies(kPIT16A, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT19A(TKogoDane pKogoDane) { Przenies(kPIT19A, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT28(TKogoDane pKogoDane) { Przenies(kPIT28, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT36L(TKogoDane pKogoDane) { Przenies(kPIT36L, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT38(TKogoDane pKogoDane) { Przenies(kPIT38, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT39(TKogoDane pKogoDane) { Przenies(kPIT39, pKogoDane); }
void TKonwerterZestawu::PrzeniesPIT40A11A(TKogoDane pKogoDane) { Przenies(kPIT40A11A, pKogoDane); }
void TKonwerterZestawu::PrzeniesPITCFC(TKogoDane pKogoDane) { Przenies(kPITCFC, pKogoDane); }
void TKonwerterZestawu::PrzeniesPITOP(TKogoDane pKogoDane) { Przenies(kPITOP, pKogoDane); }
void TKonwerterZestawu::PrzeniesPITR(TKogoDane pKogoDane) { Przenies(kPITR, pKogoDane); }
void TKonwerterZestawu::PrzeniesZAP3(TKogoDane pKogoDane) { Przenies(kZAP3, pKogoDane); }
