#pragma once

// PIT-19A: the yearly declaration of the health contribution paid and
// deducted from the lump sum of persons who perform a pastoral function,
// quarter by quarter, with the address where the function is performed and
// the part of the deducted contribution of art. 27b ust. 1 pkt 2 (box 30).
// The address synchroniser leaves the pastoral address out by the class name
// of its section (TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim).

#include <array>

#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFTekst240.h"
#include "engine/TPFTekst3500.h"
#include "forms/pit16a/uPIT16A.h"
#include "taxyear/Tq2017_Adres.h"

class TZestawFormularzy;

namespace pit19a {

// A box whose check pass is the form's rule for it.
template <class Base>
class TPole : public Base {
 public:
  using Base::Base;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

}  // namespace pit19a

#define TPIT19A_POLE(Name, Base)            \
  class Name : public pit19a::TPole<Base> { \
   public:                                  \
    using pit19a::TPole<Base>::TPole;       \
  };

class TPIT19A_Rok : public TRok {
 public:
  using TRok::TRok;
};
TPIT19A_POLE(TPIT19A_US, TPFTekst3500)
class TPIT19A_CelZlozeniaFormularza : public deklaracja::TCelZlozenia {
 public:
  using deklaracja::TCelZlozenia::TCelZlozenia;
};

TPIT19A_POLE(TPIT19A_Kraj, TKraj)
TPIT19A_POLE(TPIT19A_Wojewodztwo, TWojewodztwo)
TPIT19A_POLE(TPIT19A_Powiat, TPowiat)
TPIT19A_POLE(TPIT19A_Gmina, TGmina)
TPIT19A_POLE(TPIT19A_Ulica, TUlica)
TPIT19A_POLE(TPIT19A_NrDomu, TNrDomu)
TPIT19A_POLE(TPIT19A_NrLokalu, TNrLokalu)
TPIT19A_POLE(TPIT19A_Miejscowosc, TMiejscowosc)
TPIT19A_POLE(TPIT19A_KodPocztowy, TKodPocztowy)
TPIT19A_POLE(TPIT19A_Poczta, TPoczta)

// The address where the pastoral function is performed (boxes 10-19).
class TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT19A_Kraj* Kraj = nullptr;
  TPIT19A_Wojewodztwo* Wojewodztwo = nullptr;
  TPIT19A_Powiat* Powiat = nullptr;
  TPIT19A_Gmina* Gmina = nullptr;
  TPIT19A_Ulica* Ulica = nullptr;
  TPIT19A_NrDomu* NrDomu = nullptr;
  TPIT19A_NrLokalu* NrLokalu = nullptr;
  TPIT19A_Miejscowosc* Miejscowosc = nullptr;
  TPIT19A_KodPocztowy* KodPocztowy = nullptr;
  TPIT19A_Poczta* Poczta = nullptr;
  // The country is Poland, in any letter case.
  bool Polska();

 protected:
  void InitializeChilds() override;
};

TPIT19A_POLE(TPIT19A_Kwota, TKwota2Nieujemna)
TPIT19A_POLE(TPIT19A_PodpisPodatnika, deklaracja::TPodpis<TPFTekst240>)
class TPIT19A_ImieNazwiskoPelnomocnika : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
};

#undef TPIT19A_POLE

class TPIT19A : public TFormularzKogoData {
 public:
  TPIT19A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
          TXmlElement pNode = TXmlElement());

  TNrDokumentu* NrDokumentu = nullptr;
  TPIT19A_Rok* Rok = nullptr;
  TPIT19A_US* UrzadSkarbowy = nullptr;
  TPIT19A_CelZlozeniaFormularza* CelZlozenia = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim* PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim = nullptr;
  // Quarters I to IV (index 0 to 3): boxes 20-23 and 25-28; totals 24 and 29.
  std::array<TPIT19A_Kwota*, 4> PIT19A_ZaplaconaKwotaSkladki{};
  TPIT19A_Kwota* PIT19A_ZaplaconaKwotaSkladkiRazem = nullptr;
  std::array<TPIT19A_Kwota*, 4> PIT19A_OdliczonaKwotaSkladki{};
  TPIT19A_Kwota* PIT19A_OdliczonaKwotaSkladkiRazem = nullptr;
  TPIT19A_Kwota* PIT19A_SkladkaArt27bUst1Pkt2 = nullptr;  // 30
  TPIT19A_PodpisPodatnika* PodpisPodatnika = nullptr;
  TPIT19A_ImieNazwiskoPelnomocnika* ImieNazwiskoPelnomocnika = nullptr;
  TORDZUy* ORDZUy = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-19A"); }
  bool IsKorekta() override;
  // The ORD-ZU list; the base rebuild re-creates its annex.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;

  // The rules of the boxes (called by the boxes themselves).
  void Oblicz(TFormNode* pPole);
  void Sprawdz(TFormNode* pPole);

 protected:
  void InitializeChilds() override;
};

// Registers TPIT19A with the set, so the set creates it by its class name.
void RejestrujPIT19A(TZestawFormularzy* pZestaw);
