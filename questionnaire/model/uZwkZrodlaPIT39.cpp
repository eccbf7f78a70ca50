/*
 * Creates the answers of property-sale items and names the form fields they are bound to. The Add
 * methods go through the inherited collection, which gets new items from NowaPozycja and pairs
 * Pola with the path lists by position.
 */
#include "questionnaire/model/uZwkZrodlaPIT39.h"

#include "questionnaire/model/THolder.h"

void TZrodloPIT39::CreateChilds() {
  TZwkPozycjaOsobna::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
  SumaOdpisowAmortyzacyjnych = Make<TZezCurrency>(this, QStringLiteral("SumaOdpisowAmortyzacyjnych"));
}

void TZrodloPIT39Zagranica::CreateChilds() {
  TZrodloPIT39::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

TIntf<IZrodloPIT39> TZrodloPIT39Col::AddPolska(TKogoDane pKogo) {
  // DodajPolska hands back the person's existing domestic item if there is one, so a second call
  // yields the same item.
  return TIntf<IZrodloPIT39>(dynamic_cast<TZrodloPIT39*>(DodajPolska(pKogo)));
}

TIntf<IZrodloPIT39Zagranica> TZrodloPIT39Col::AddZagranica(TKogoDane pKogo) {
  return TIntf<IZrodloPIT39Zagranica>(dynamic_cast<TZrodloPIT39Zagranica*>(DodajZagranica(pKogo)));
}

const THolderClass* TZrodloPIT39Col::KlasaZeznania() const { return THolderClass::Of<THPIT39>(); }

QStringList TZrodloPIT39Col::SciezkiKraj() const {
  return {QStringLiteral("PIT39_Przychod.PIT39_ppPrzychod"), QStringLiteral("PIT39_Koszty.PIT39_ppKoszty"),
          QStringLiteral("PIT39_SumaOdpisowAmortyzacyjnych.PIT39_ppSumaOdpisowAmortyzacyjnych")};
}

// One path more than the domestic list: the fourth belongs to Podatek, which TZrodloPIT39Zagranica
// puts last in Pola. The country has no path here, as it is handed over by KrajPole.
QStringList TZrodloPIT39Col::SciezkiZG() const {
  return {QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBPrzychNieruchomosci"),
          QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBKosztyNieruchomosci"),
          QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBSumaOdpisowAmort"),
          QStringLiteral("PIT39.PITZG_PodatekNieruchomosci")};
}

TZwkPozycjaOsobna* TZrodloPIT39Col::NowaPozycja(bool pPolska) {
  if (pPolska) return TSysInterfaced::Make<TZrodloPIT39>(this, QStringLiteral("TZrodloPIT39"));
  return TSysInterfaced::Make<TZrodloPIT39Zagranica>(this, QStringLiteral("TZrodloPIT39Zagranica"));
}
