/*
 * Creates one item per row of a table of member paths and points the items at the fields of a
 * person node. The constructor makes the items and takes a reference to each, Powiaz attaches them
 * to fields or detaches them, and the getters hand out these same objects under the interface of
 * their value kind. The row number ties it together: the table order, the index in FPola and the
 * numbers used by the getters in the header have to agree. Before the first Powiaz the items have
 * a set but no field.
 */
#include "transfer/TPodatnik.h"

#include "taxyear/Tq2017_CalcPodatnik.h"
#include "transfer/TCustomDataTransferSet.h"

namespace {

// The kind of a value picks the item class in NowePole, and with it the interface a getter can ask
// for: row 15 is Logiczne, so its getter goes through Bool.
enum class TRodzajPola { Tekst, Data, Logiczne, Kwota };

// Row i describes FPola[i]. A row inserted or moved shifts the numbers in the getters, and
// kLiczbaPol has to follow the row count.
struct TPoleOsoby {
  const char16_t* Sciezka;  // member path below the person node
  TRodzajPola Rodzaj;
};

// The 31 values in the interface's order.
const TPoleOsoby kPola[TPodatnik::kLiczbaPol] = {
    {u"DaneIdentyfikacyjne.NrIdent", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Nazwisko", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.PierwszeImie", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.DataUrodzenia", TRodzajPola::Data},
    {u"DaneIdentyfikacyjne.Kraj", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Wojewodztwo", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Powiat", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Gmina", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Ulica", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.NrDomu", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.NrLokalu", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Miejscowosc", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.KodPocztowy", TRodzajPola::Tekst},
    {u"DaneIdentyfikacyjne.Poczta", TRodzajPola::Tekst},
    {u"UrzadSkarbowy", TRodzajPola::Tekst},
    {u"Ten_urz\u0105d_wyka\u017c_na_wsp\u00f3lnym_rozliczeniu_ma\u0142\u017conk\u00f3w", TRodzajPola::Logiczne},
    {u"DaneIdentyfikacyjne.MalzonekZmarl", TRodzajPola::Logiczne},
    {u"DaneIdentyfikacyjne.BrakWspolnMajatkow", TRodzajPola::Logiczne},
    {u"PodzialOdliczOdDochPrzychRazemPITWejsc.RazemKwOdliczenOdDochPrzychPITWejsc", TRodzajPola::Kwota},
    {u"PodzialOdliczOdDochPrzychRazemPITWejsc.KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37",
     TRodzajPola::Kwota},
    {u"PodzialOdliczOdDochPrzychRazemPITWejsc.KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28", TRodzajPola::Kwota},
    {u"PodzialOdliczOdDochPrzychRazemPITWejsc.PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto",
     TRodzajPola::Logiczne},
    {u"PodzialSkladekZUSRazemPITWejsc.RazemKwSkladekZUSPITWejsc", TRodzajPola::Kwota},
    {u"PodzialSkladekZUSRazemPITWejsc.KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37", TRodzajPola::Kwota},
    {u"PodzialSkladekZUSRazemPITWejsc.KwSkladekZUSPITWejscZTegoOdliczNaPIT28", TRodzajPola::Kwota},
    {u"PodzialSkladekZUSRazemPITWejsc.PodzialKwSkladekZUSPITWejscObliczAuto", TRodzajPola::Logiczne},
    {u"PodzialSkladekZdrowotnychRazemPITWejsc.RazemKwSkladekZdrowotnychPITWejsc", TRodzajPola::Kwota},
    {u"PodzialSkladekZdrowotnychRazemPITWejsc.KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37",
     TRodzajPola::Kwota},
    {u"PodzialSkladekZdrowotnychRazemPITWejsc.KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L", TRodzajPola::Kwota},
    {u"PodzialSkladekZdrowotnychRazemPITWejsc.KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28", TRodzajPola::Kwota},
    {u"PodzialSkladekZdrowotnychRazemPITWejsc.PodzialKwSkladekZdrowotnychPITWejscObliczAuto",
     TRodzajPola::Logiczne},
};

TDataTransferItemWithPF* NowePole(TRodzajPola pRodzaj) {
  switch (pRodzaj) {
    case TRodzajPola::Tekst:
      return new TDataTransferString(nullptr);
    case TRodzajPola::Data:
      return new TDataTransferDate(nullptr);
    case TRodzajPola::Logiczne:
      return new TDataTransferBool(nullptr);
    case TRodzajPola::Kwota:
      return new TDataTransferCurr(nullptr);
  }
  // Reached only for a value outside the four kinds. kPola holds none, so the constructor uses the
  // result unchecked.
  return nullptr;
}

}  // namespace

TPodatnik::TPodatnik(TCustomDataTransferSet* pZestaw, TKogoDanePIT Kogo, bool pAutoFree)
    : FZestaw(pZestaw), FKogo(Kogo == kogo_malzonka ? kdMal : kdPod) {
  SetAutoFree(pAutoFree);
  for (int i = 0; i < kLiczbaPol; ++i) {
    TDataTransferItemWithPF* item = NowePole(kPola[i].Rodzaj);
    // FPola holds raw pointers, so this counted reference is what keeps the item alive for the
    // view; the destructor gives it back.
    item->_AddRef();
    item->SetZestawInternal(FZestaw);
    FPola[static_cast<size_t>(i)] = item;
  }
}

TPodatnik::~TPodatnik() {
  for (TDataTransferItemWithPF*& item : FPola) {
    if (!item) continue;
    // A caller may still hold an item through its interface, so the item is cut off from the field
    // and the set before the view drops its reference.
    item->Przepnij(nullptr);
    item->SetZestawInternal(nullptr);
    item->_Release();
    item = nullptr;
  }
}

// Looks every path up again on each call, so the view can move to another person while callers
// keep the items they already have.
void TPodatnik::Powiaz(TCalcPodatnik* pOsoba) {
  for (int i = 0; i < kLiczbaPol; ++i) {
    // A path that finds no member, or a member that is not a TPoleFormularza, gives nullptr and
    // leaves that one item without a field.
    TPoleFormularza* field =
        pOsoba ? dynamic_cast<TPoleFormularza*>(pOsoba->FindMember(QString::fromUtf16(kPola[i].Sciezka))) : nullptr;
    FPola[static_cast<size_t>(i)]->Przepnij(field);
    // Without a calculation set the items reach no set either.
    FPola[static_cast<size_t>(i)]->SetZestawInternal(pOsoba ? FZestaw : nullptr);
  }
}

// The cast picks the interface out of the stored item; an item that does not implement it would
// give an empty interface, not an error.
TIntf<IDataTransferString> TPodatnik::Str(int i) const {
  return TIntf<IDataTransferString>(dynamic_cast<IDataTransferString*>(FPola[static_cast<size_t>(i)]));
}
TIntf<IDataTransferBool> TPodatnik::Bool(int i) const {
  return TIntf<IDataTransferBool>(dynamic_cast<IDataTransferBool*>(FPola[static_cast<size_t>(i)]));
}
TIntf<IDataTransferCurr> TPodatnik::Curr(int i) const {
  return TIntf<IDataTransferCurr>(dynamic_cast<IDataTransferCurr*>(FPola[static_cast<size_t>(i)]));
}
// Position 3 is the table's one Data row, hence no indexed helper for dates.
TIntf<IDataTransferDate> TPodatnik::GetDataUrodzenia() {
  return TIntf<IDataTransferDate>(dynamic_cast<IDataTransferDate*>(FPola[3]));
}
