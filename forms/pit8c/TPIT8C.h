#pragma once

// PIT-8C: the payer's information on revenue that the person settles alone
// (other revenue of art. 20 ust. 1, the scholarship of art. 21 ust. 1 pkt
// 40b, capital revenue of art. 30b ust. 2 and the art. 19 disposal of
// securities). The form adds the costs the taxpayer documents and computes
// its totals, income and loss; the returns sum the person's PIT-8C forms.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentOsFiz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

#include <array>

// --- art. 20 ust. 1 ----------------------------------------------------------------

TQ2017_POLE(TPIT8C_RodzajPrzychod, TPFTekst)
TQ2017_POLE(TPIT8C_KwPrzychodArt20Ust1, TKwota2Nieujemna)

// One row (boxes 24-25, 26-27, 28-29).
class TPIT8C_InforPrzychodArt20Ust1 : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT8C_RodzajPrzychod* PIT8C_RodzajPrzychod = nullptr;
  TPIT8C_KwPrzychodArt20Ust1* PIT8C_KwPrzychodArt20Ust1 = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Box 30.
class TPIT8C_RazemPrzychodArt20Ust1 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// --- scholarship -----------------------------------------------------------------

TQ2017_POLE(TPIT8C_WyplaconaKwStypendium, TKwota2Nieujemna)
TQ2017_POLE(TPIT8C_KwWolnaStypendium, TKwota2Nieujemna)
TQ2017_POLE(TPIT8C_KwStypendiumPoOdliczKwWolnej, TKwota2Nieujemna)
TQ2017_POLE(TPIT8C_StypendiumZalPobranaPrzezPlatnika, TKwotaCNieujemna)

// Boxes 31-34; the section computes box 33.
class TPIT8C_Stypendium : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT8C_WyplaconaKwStypendium* PIT8C_WyplaconaKwStypendium = nullptr;
  TPIT8C_KwWolnaStypendium* PIT8C_KwWolnaStypendium = nullptr;
  TPIT8C_KwStypendiumPoOdliczKwWolnej* PIT8C_KwStypendiumPoOdliczKwWolnej = nullptr;
  TPIT8C_StypendiumZalPobranaPrzezPlatnika* PIT8C_StypendiumZalPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- capital revenue of art. 30b ust. 2 ------------------------------------------------

// One of the five capital sections: revenue, the payer's costs and the
// taxpayer's own costs (a sub-item of the costs box).
class TPIT8C_SekcjaKapitalowa : public TFormNode {
 public:
  using TFormNode::TFormNode;
  virtual TKwota2Nieujemna* Przychod() const = 0;
  virtual TKwota2Nieujemna* KosztPlatnika() const = 0;
  virtual TKwota2Nieujemna* KosztWlasny() const = 0;

 protected:
  void DoCheck() override;
};

// A capital section class with its three boxes named after it.
#define PIT8C_SEKCJA(Sekcja, Nazwa)                                                                   \
  TQ2017_POLE(TPIT8C_Przychod##Nazwa, TKwota2Nieujemna)                                               \
  TQ2017_POLE(TPIT8C_KosztUzyskPrzych##Nazwa, TKwota2Nieujemna)                                       \
  TQ2017_POLE(TPIT8C_InnyKosztUzyskPrzych##Nazwa, TKwota2Nieujemna)                                   \
  class Sekcja : public TPIT8C_SekcjaKapitalowa {                                                     \
   public:                                                                                            \
    using TPIT8C_SekcjaKapitalowa::TPIT8C_SekcjaKapitalowa;                                           \
    TPIT8C_Przychod##Nazwa* PIT8C_Przychod##Nazwa = nullptr;                                          \
    TPIT8C_KosztUzyskPrzych##Nazwa* PIT8C_KosztUzyskPrzych##Nazwa = nullptr;                          \
    TPIT8C_InnyKosztUzyskPrzych##Nazwa* PIT8C_InnyKosztUzyskPrzych##Nazwa = nullptr;                  \
    TKwota2Nieujemna* Przychod() const override { return PIT8C_Przychod##Nazwa; }                    \
    TKwota2Nieujemna* KosztPlatnika() const override { return PIT8C_KosztUzyskPrzych##Nazwa; }       \
    TKwota2Nieujemna* KosztWlasny() const override { return PIT8C_InnyKosztUzyskPrzych##Nazwa; }     \
                                                                                                      \
   protected:                                                                                         \
    void InitializeChilds() override;                                                                 \
  };

PIT8C_SEKCJA(TPIT8C_ZbyciePapierWartosc, ZbyciePapierWartosc)
PIT8C_SEKCJA(TPIT8C_PrawaPapierWartosc, PrawaPapierWartosc)
PIT8C_SEKCJA(TPIT8C_ZbycieInstrFin, ZbycieInstrFin)
PIT8C_SEKCJA(TPIT8C_ZbycieUdzialowSpolka, ZbycieUdzialowSpolka)
PIT8C_SEKCJA(TPIT8C_ObjecieUdzialowSpolka, ObjecieUdzialowSpolka)

#undef PIT8C_SEKCJA

// Boxes 45, 46 and the own-costs total: the sums over the five sections.
class TPIT8C_PrzychodRazemArt30bUst2 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TPIT8C_KosztUzyskPrzychRazemArt30bUst2 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Boxes 47 and 48 from boxes 45 and 46 (the own costs are not deducted).
class TPIT8C_DochodRazemArt30bUst2 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TPIT8C_StrataRazemArt30bUst2 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// --- art. 19 disposal of securities ------------------------------------------------------

class TPodlegaOpodatkCalosc : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPodlegaOpodatkCzesc : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TNIEPodlegaOpodatk : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Box 49.
class TPIT8C_PrzychodZbyciePapierWartoscArt19 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// Box 49a.
class TPIT8C_InformPrzychodPapierWartoscAOpodatk : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TPodlegaOpodatkCalosc* PodlegaOpodatkCalosc = nullptr;
  TPodlegaOpodatkCzesc* PodlegaOpodatkCzesc = nullptr;
  TNIEPodlegaOpodatk* NIEPodlegaOpodatk = nullptr;

 protected:
  void InitializeChilds() override;
};
// Box 49b: box 49 when taxable in full, empty when not taxable, else the
// user's amount.
class TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
TQ2017_POLE(TPIT8C_KosztZbyciePapierWartoscArt19, TKwota2Nieujemna)

// --- the form ----------------------------------------------------------------------

class TPIT8C : public TFormularzKogoData {
 public:
  TPIT8C(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
         TXmlElement pNode = TXmlElement());

  TRokPodatkowy* Rok = nullptr;
  TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
  // Rows 1 to 3 at indices 0 to 2 (members PIT8C_InforPrzychodArt20Ust11 to 13).
  std::array<TPIT8C_InforPrzychodArt20Ust1*, 3> PIT8C_InforPrzychodArt20Ust1{};
  TPIT8C_RazemPrzychodArt20Ust1* PIT8C_RazemPrzychodArt20Ust1 = nullptr;
  TPIT8C_Stypendium* PIT8C_Stypendium = nullptr;
  TPIT8C_ZbyciePapierWartosc* PIT8C_ZbyciePapierWartosc = nullptr;
  TPIT8C_PrawaPapierWartosc* PIT8C_PrawaPapierWartosc = nullptr;
  TPIT8C_ZbycieInstrFin* PIT8C_ZbycieInstrFin = nullptr;
  TPIT8C_ZbycieUdzialowSpolka* PIT8C_ZbycieUdzialowSpolka = nullptr;
  TPIT8C_ObjecieUdzialowSpolka* PIT8C_ObjecieUdzialowSpolka = nullptr;
  TPIT8C_PrzychodRazemArt30bUst2* PIT8C_PrzychodRazemArt30bUst2 = nullptr;
  TPIT8C_KosztUzyskPrzychRazemArt30bUst2* PIT8C_KosztUzyskPrzychRazemArt30bUst2 = nullptr;
  TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2* PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2 = nullptr;
  TPIT8C_DochodRazemArt30bUst2* PIT8C_DochodRazemArt30bUst2 = nullptr;
  TPIT8C_StrataRazemArt30bUst2* PIT8C_StrataRazemArt30bUst2 = nullptr;
  TPIT8C_PrzychodZbyciePapierWartoscArt19* PIT8C_PrzychodZbyciePapierWartoscArt19 = nullptr;
  TPIT8C_InformPrzychodPapierWartoscAOpodatk* PIT8C_InformPrzychodPapierWartoscAOpodatk = nullptr;
  TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19* PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19 = nullptr;
  TPIT8C_KosztZbyciePapierWartoscArt19* PIT8C_KosztZbyciePapierWartoscArt19 = nullptr;

  // The five capital sections in order.
  std::array<TPIT8C_SekcjaKapitalowa*, 5> SekcjeKapitalowe() const;

 protected:
  void InitializeChilds() override;
};
