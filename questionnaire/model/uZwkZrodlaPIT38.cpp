#include "questionnaire/model/uZwkZrodlaPIT38.h"

#include "questionnaire/model/THolder.h"

void TZrodloPIT38::CreateChilds() {
  TZwkPozycjaOsobna::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
}

void TZrodloPIT38_WierszPIT8C::CreateChilds() {
  TZrodloPIT38::CreateChilds();
  PrzychodPIT8C = Make<TZezCurrency>(this, QStringLiteral("PrzychodPIT8C"));
  KosztyPIT8C = Make<TZezCurrency>(this, QStringLiteral("KosztyPIT8C"));
}

void TZrodloPIT38Zagranica::CreateChilds() {
  TZrodloPIT38::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

TIntf<IZrodloPIT38_WierszPIT8C> TZrodloPIT38Col::AddPolska(TKogoDane pKogo) {
  return TIntf<IZrodloPIT38_WierszPIT8C>(dynamic_cast<TZrodloPIT38_WierszPIT8C*>(DodajPolska(pKogo)));
}

TIntf<IZrodloPIT38Zagranica> TZrodloPIT38Col::AddZagranica(TKogoDane pKogo) {
  return TIntf<IZrodloPIT38Zagranica>(dynamic_cast<TZrodloPIT38Zagranica*>(DodajZagranica(pKogo)));
}

const THolderClass* TZrodloPIT38Col::KlasaZeznania() const { return THolderClass::Of<THPIT38>(); }

QStringList TZrodloPIT38Col::SciezkiKraj() const {
  return {QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Przych.PIT38_ppInnePrzychody_Przych"),
          QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Koszty.PIT38_ppInnePrzychody_Koszty"),
          QStringLiteral("PrzychodyPIT8C.PIT38_PrzychPIT8C"), QStringLiteral("PrzychodyPIT8C.PIT38_KosztyPIT8C")};
}

QStringList TZrodloPIT38Col::SciezkiZG() const {
  return {QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBPrzychPapiery"),
          QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBKosztyPapiery"),
          QStringLiteral("PIT38.PITZG_PodatekPapiery")};
}

TZwkPozycjaOsobna* TZrodloPIT38Col::NowaPozycja(bool pPolska) {
  if (pPolska) return TSysInterfaced::Make<TZrodloPIT38_WierszPIT8C>(this, QStringLiteral("TZrodloPIT38_WierszPIT8C"));
  return TSysInterfaced::Make<TZrodloPIT38Zagranica>(this, QStringLiteral("TZrodloPIT38Zagranica"));
}
