#pragma once

// SSE-R: the use of public aid by a taxpayer who runs business in a special
// economic zone under a permit. It records the permit, the aid of three
// periods, the qualifying costs, the intensity and the aid still available,
// computes for a permit issued before 2001 the tax on the zone income that
// the aid covers and the exempt income, and settles the tax that goes to the
// zone fund. It hangs in the scale return's per-person list SSERy (PIT-36
// only) and owns the lists SSEAy and SSERAy, which it numbers, counts and
// rebuilds from a saved element. Nothing of it flows back into the return.
//
// The boxes compute and check themselves through the annex (Oblicz and
// Sprawdz, by the box), so each rule is written once in uSSER.cpp. The annex
// reads its return only by class name and member paths.

#include <memory>
#include <vector>

#include "engine/TABSLiczba.h"
#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFProcent.h"
#include "engine/TPFTekst.h"
#include "forms/ssea/uSSEA.h"
#include "forms/ssera/uSSERA.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

class TSSER;
class TZestawFormularzy;

namespace sser {

// The annex of a node (nullptr outside one).
TSSER* Zalacznik(const TFormNode* pNode);

// A box of SSE-R: its value pass and check pass are the annex's rules for it.
template <class Base>
class TPole : public Base {
 public:
  using Base::Base;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// A hidden variable of the form.
class TZmienna : public TPole<TKwota2> {
 public:
  using TPole<TKwota2>::TPole;
  bool ZmiennaFormularza() override { return true; }
};

// An amount of 0,00 or more in grosze, a real number shown with two
// decimals, a percentage shown with two decimals.
class TDouble2 : public TPole<TPFDouble> {
 public:
  using TPole<TPFDouble>::TPole;
  QString OutputFormat() override { return QStringLiteral("0.00"); }
};
class TProcent2 : public TPole<TPFProcent> {
 public:
  using TPole<TPFProcent>::TPole;
  QString OutputFormat() override { return QStringLiteral("0.00"); }
};
class TTekst2 : public TPole<TPFTekst> {
 public:
  using TPole<TPFTekst>::TPole;
  int GetMaxLen() override { return 2; }
};

// A count of annexes; a typed count that differs gets the annex's wording.
class TIlosc : public TPole<TABSLiczba> {
 public:
  using TPole<TABSLiczba>::TPole;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// The taxation choice of boxes 38 and 58.
class TFormaOpodatPodatekWgSkaliPodatkowej : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TFormaOpodatPodatekLiniowy : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TFormaOpodatPodatekOsPrawnych : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TSposobOpodatkowania : public TPole<TPFEnum> {
 public:
  using TPole<TPFEnum>::TPole;
  TFormaOpodatPodatekWgSkaliPodatkowej* FormaOpodatPodatekWgSkaliPodatkowej = nullptr;
  TFormaOpodatPodatekLiniowy* FormaOpodatPodatekLiniowy = nullptr;
  TFormaOpodatPodatekOsPrawnych* FormaOpodatPodatekOsPrawnych = nullptr;

 protected:
  void InitializeChilds() override;
};

}  // namespace sser

#define TSSER_POLE(Name, Base)            \
  class Name : public sser::TPole<Base> { \
   public:                                \
    using sser::TPole<Base>::TPole;       \
  };

using TSSER_Tekst2 = sser::TTekst2;
using TSSER_Double2 = sser::TDouble2;
using TSSER_Procent2 = sser::TProcent2;
using TSSER_SposobOpodatkowania = sser::TSposobOpodatkowania;
using TSSER_Zmienna = sser::TZmienna;
using TSSER_Ilosc = sser::TIlosc;

// Header.
TQ2017_POLE(TSSER_DaneSkladajacego, TSSE_DaneSkladajacego)
TSSER_POLE(TSSER_ZaRokPodatkowyOd, TPFData)
TSSER_POLE(TSSER_ZaRokPodatkowyDo, TPFData)

class TFizycznych : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPrawnych : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TSSER_InformacjaOSkaladajacym : public sser::TPole<TPFEnum> {
 public:
  using sser::TPole<TPFEnum>::TPole;
  TFizycznych* Fizycznych = nullptr;
  TPrawnych* Prawnych = nullptr;

 protected:
  void InitializeChilds() override;
};

class TMalym : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TSrednim : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TDuzym : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TSSER_InformacjaOPrzedsiebiorcy : public sser::TPole<TPFEnum> {
 public:
  using sser::TPole<TPFEnum>::TPole;
  TMalym* Malym = nullptr;
  TSrednim* Srednim = nullptr;
  TDuzym* Duzym = nullptr;

 protected:
  void InitializeChilds() override;
};

TQ2017_POLE(TSSER_KodStrefyEkonomicznejDG, TSSER_Tekst2)
TSSER_POLE(TSSER_NumerZezwolenia, TPFTekst)
TSSER_POLE(TSSER_DataWydaniaZezwolenia, TPFData)
TSSER_POLE(TSSER_DataRozpoczeciaDzialalnosci, TPFData)
TSSER_POLE(TSSER_DataZmianyZezwolenia, TPFData)
TSSER_POLE(TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5, TPoleLogiczneTakNie)

// Aid and costs.
// Amount boxes, 0,00 or more in grosze.
TSSER_POLE(TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo, TKwota2Nieujemna)
TSSER_POLE(TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy, TKwota2Nieujemna)
TSSER_POLE(TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo, TKwota2Nieujemna)
TSSER_POLE(TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy, TKwota2Nieujemna)
TSSER_POLE(TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji, TKwota2Nieujemna)
TSSER_POLE(TSSER_InnaPomocWOkresieOdDo, TKwota2Nieujemna)
TSSER_POLE(TSSER_InnaPomocRokPodatkowy, TKwota2Nieujemna)
TSSER_POLE(TSSER_InnaPomocRokZlozeniaInformacji, TKwota2Nieujemna)
TSSER_POLE(TSSER_LacznaWartoscPomocyWOkresieOdDo, TKwota2Nieujemna)
TSSER_POLE(TSSER_LacznaWartoscPomocyRokPodatkowy, TKwota2Nieujemna)
TSSER_POLE(TSSER_LacznaWartoscPomocyRokZlozeniaInformacji, TKwota2Nieujemna)
TSSER_POLE(TSSER_KosztZakupSrodkowTrwalych, TKwota2Nieujemna)
TSSER_POLE(TSSER_KosztRozbudowaSrodkowTrwalych, TKwota2Nieujemna)
TSSER_POLE(TSSER_KosztWytworzenieWartNiematerialnych, TKwota2Nieujemna)
TSSER_POLE(TSSER_KosztWniesionyWklad, TKwota2Nieujemna)
TSSER_POLE(TSSER_LacznaWartoscKosztow, TKwota2Nieujemna)
TSSER_POLE(TSSER_MaxWartoscPomocy, TKwota2Nieujemna)
TSSER_POLE(TSSER_WartoscPomocyDoWykorzystania, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppWartoscPomocyDoWykorzystania, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodSSENaPodstZezwolenia, TKwota2Nieujemna)
TSSER_POLE(TSSER_PoniesioneStratyNieodliczoneWSSER, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppPoniesioneStratyNieodliczoneWSSER, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty, TKwota2Nieujemna)
TSSER_POLE(TSSER_PodatekOdDochodu, TKwota2Nieujemna)
TSSER_POLE(TSSER_DopuszczalnaPomoc, TKwota2Nieujemna)
TSSER_POLE(TSSER_PodatekPrzekrIntensywnoscPomocy, TKwota2Nieujemna)
TSSER_POLE(TSSER_PodatekOdDochoduZwolnionego, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodZwolniony, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodNieobjetyRozliczeniem, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds, TKwota2Nieujemna)
TSSER_POLE(TSSER_StrataRokPodatkowy, TKwota2Nieujemna)
TSSER_POLE(TSSER_WielkoscZwolnieniaKwotowo, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodJakiBylbyMozliwyDoZwolnienia, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodJakiNiePodlegalbyZwolnieniu, TKwota2Nieujemna)
TSSER_POLE(TSSER_StrataNiePrzypisanaDoDochodu, TKwota2Nieujemna)
TSSER_POLE(TSSER_DochodInnaDzialalnosc, TKwota2Nieujemna)
TSSER_POLE(TSSER_StrataInnaDzialalnosc, TKwota2Nieujemna)
TSSER_POLE(TSSER_Dochod, TKwota2Nieujemna)
TSSER_POLE(TSSER_StrataPrzedZmniejszeniamiZwiekszeniami, TKwota2Nieujemna)
TSSER_POLE(TSSER_UlgaOdDochodu, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppUlgaOdDochodu, TKwota2Nieujemna)
TSSER_POLE(TSSER_KwotaZwiekszajacaPodstOpodatkowania, TKwota2Nieujemna)
TSSER_POLE(TSSER_Strata, TKwota2Nieujemna)
TSSER_POLE(TSSER_Podatek, TKwota2Nieujemna)
TSSER_POLE(TSSER_OdliczeniaOdPodatku, TKwota2Nieujemna)
TSSER_POLE(TSSER_ppOdliczeniaOdPodatku, TKwota2Nieujemna)
TSSER_POLE(TSSER_NaleznyPodatek, TKwota2Nieujemna)
TSSER_POLE(TSSER_PodatekPrzyUwzglZwolnien, TKwota2Nieujemna)
TSSER_POLE(TSSER_PodatekNaRachFunduszuStrefowego, TKwota2Nieujemna)
TSSER_POLE(TSSER_InnaPomoc, TPFTekst)
TQ2017_POLE(TSSER_IntensywnoscPomocy, TSSER_Double2)
class TSSER_MaxIntensywnoscPomocy : public sser::TPole<TPFDouble> {
 public:
  using sser::TPole<TPFDouble>::TPole;
  QString OutputFormat() override { return QStringLiteral("0.##"); }
};

// Taxation choices and the hidden reducing amounts.
TQ2017_POLE(TSSER_pp1PodatekOdDochodu, TSSER_SposobOpodatkowania)
TQ2017_POLE(TSSER_pp1Podatek, TSSER_SposobOpodatkowania)
TQ2017_POLE(TSSER_KwZmniejszajacaPodatekDlaDochodu, TSSER_Zmienna)
TQ2017_POLE(TSSER_KwZmniejszajacaPodatek, TSSER_Zmienna)

TQ2017_POLE(TSSER_WielkoscZwolnieniaProcentowo, TSSER_Procent2)
TSSER_POLE(TSSER_PodstawaOpodatkowania, TKwotaCNieujemna)

// The companies (boxes 63-67 and 68-72).
TQ2017_POLE(TSSER_NIPSpolki, TSSE_NIPSpolki)
TQ2017_POLE(TSSER_Udzial, TSSE_UdzialSpolki)
TQ2017_POLE(TSSER_NazwaPelnaSpolki, TSSE_NazwaPelnaSpolki)
TQ2017_POLE(TSSER_KodStrefyDGSpolki, TSSE_KodStrefyDGSpolki)
TQ2017_POLE(TSSER_AdresSiedzibySpolki, TSSE_AdresSiedzibySpolki)

class TSSER_DaneSpolkiIAdresSiedziby : public sse::TBlokSpolki {
 public:
  using sse::TBlokSpolki::TBlokSpolki;
  TSSER_NIPSpolki* SSER_NIPSpolki = nullptr;
  TSSER_Udzial* SSER_Udzial = nullptr;
  TSSER_NazwaPelnaSpolki* SSER_NazwaPelnaSpolki = nullptr;
  TSSER_KodStrefyDGSpolki* SSER_KodStrefyDGSpolki = nullptr;
  TSSER_AdresSiedzibySpolki* SSER_AdresSiedzibySpolki = nullptr;

 protected:
  void InitializeChilds() override;
};

TQ2017_POLE(TSSER_IloscSSEA, TSSER_Ilosc)
TQ2017_POLE(TSSER_IloscSSERA, TSSER_Ilosc)

#undef TSSER_POLE

class TSSER : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TSSER_DaneSkladajacego* SSER_DaneSkladajacego = nullptr;
  TPFTekst* NrDokumentu = nullptr;
  TSSER_ZaRokPodatkowyOd* SSER_ZaRokPodatkowyOd = nullptr;                                              // 4
  TSSER_ZaRokPodatkowyDo* SSER_ZaRokPodatkowyDo = nullptr;                                              // 5
  TSSER_InformacjaOSkaladajacym* SSER_InformacjaOSkaladajacym = nullptr;                                // 7
  TSSER_InformacjaOPrzedsiebiorcy* SSER_InformacjaOPrzedsiebiorcy = nullptr;                            // 8
  TSSER_KodStrefyEkonomicznejDG* SSER_KodStrefyEkonomicznejDG = nullptr;                                // 9
  TSSER_NumerZezwolenia* SSER_NumerZezwolenia = nullptr;                                                // 10
  TSSER_DataWydaniaZezwolenia* SSER_DataWydaniaZezwolenia = nullptr;                                    // 11
  TSSER_DataRozpoczeciaDzialalnosci* SSER_DataRozpoczeciaDzialalnosci = nullptr;                        // 12
  TSSER_DataZmianyZezwolenia* SSER_DataZmianyZezwolenia = nullptr;                                      // 13
  TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5* SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5 = nullptr;  // 14

  TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo* SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo = nullptr;  // 15
  TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy* SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy = nullptr;  // 16
  TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo* SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo = nullptr;      // 17
  TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy* SSER_UlgaPodatekOdNieruchomosciRokPodatkowy = nullptr;      // 18
  TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji* SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji =
      nullptr;                                                                          // 19
  TSSER_InnaPomocWOkresieOdDo* SSER_InnaPomocWOkresieOdDo = nullptr;                    // 20
  TSSER_InnaPomocRokPodatkowy* SSER_InnaPomocRokPodatkowy = nullptr;                    // 21
  TSSER_InnaPomocRokZlozeniaInformacji* SSER_InnaPomocRokZlozeniaInformacji = nullptr;  // 22
  TSSER_InnaPomoc* SSER_InnaPomoc = nullptr;
  TSSER_LacznaWartoscPomocyWOkresieOdDo* SSER_LacznaWartoscPomocyWOkresieOdDo = nullptr;                    // 23
  TSSER_LacznaWartoscPomocyRokPodatkowy* SSER_LacznaWartoscPomocyRokPodatkowy = nullptr;                    // 24
  TSSER_LacznaWartoscPomocyRokZlozeniaInformacji* SSER_LacznaWartoscPomocyRokZlozeniaInformacji = nullptr;  // 25

  TSSER_KosztZakupSrodkowTrwalych* SSER_KosztZakupSrodkowTrwalych = nullptr;                      // 26
  TSSER_KosztRozbudowaSrodkowTrwalych* SSER_KosztRozbudowaSrodkowTrwalych = nullptr;              // 27
  TSSER_KosztWytworzenieWartNiematerialnych* SSER_KosztWytworzenieWartNiematerialnych = nullptr;  // 28
  TSSER_KosztWniesionyWklad* SSER_KosztWniesionyWklad = nullptr;                                  // 29
  TSSER_LacznaWartoscKosztow* SSER_LacznaWartoscKosztow = nullptr;                                // 30

  TSSER_IntensywnoscPomocy* SSER_IntensywnoscPomocy = nullptr;                      // 31
  TSSER_MaxIntensywnoscPomocy* SSER_MaxIntensywnoscPomocy = nullptr;                // 32
  TSSER_MaxWartoscPomocy* SSER_MaxWartoscPomocy = nullptr;                          // 33
  TSSER_WartoscPomocyDoWykorzystania* SSER_WartoscPomocyDoWykorzystania = nullptr;  // 34
  TSSER_ppWartoscPomocyDoWykorzystania* SSER_ppWartoscPomocyDoWykorzystania = nullptr;

  TSSER_DochodSSENaPodstZezwolenia* SSER_DochodSSENaPodstZezwolenia = nullptr;                // 35
  TSSER_PoniesioneStratyNieodliczoneWSSER* SSER_PoniesioneStratyNieodliczoneWSSER = nullptr;  // 36
  TSSER_ppPoniesioneStratyNieodliczoneWSSER* SSER_ppPoniesioneStratyNieodliczoneWSSER = nullptr;
  TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty* SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty =
      nullptr;                                              // 37
  TSSER_PodatekOdDochodu* SSER_PodatekOdDochodu = nullptr;  // 38
  TSSER_pp1PodatekOdDochodu* SSER_pp1PodatekOdDochodu = nullptr;
  TSSER_KwZmniejszajacaPodatekDlaDochodu* SSER_KwZmniejszajacaPodatekDlaDochodu = nullptr;
  TSSER_DopuszczalnaPomoc* SSER_DopuszczalnaPomoc = nullptr;                              // 39
  TSSER_PodatekPrzekrIntensywnoscPomocy* SSER_PodatekPrzekrIntensywnoscPomocy = nullptr;  // 40
  TSSER_PodatekOdDochoduZwolnionego* SSER_PodatekOdDochoduZwolnionego = nullptr;          // 41
  TSSER_DochodZwolniony* SSER_DochodZwolniony = nullptr;                                  // 42

  TSSER_DochodNieobjetyRozliczeniem* SSER_DochodNieobjetyRozliczeniem = nullptr;  // 43
  TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds* SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds = nullptr;
  TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds* SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds =
      nullptr;
  TSSER_StrataRokPodatkowy* SSER_StrataRokPodatkowy = nullptr;                                          // 44
  TSSER_WielkoscZwolnieniaProcentowo* SSER_WielkoscZwolnieniaProcentowo = nullptr;                      // 45
  TSSER_WielkoscZwolnieniaKwotowo* SSER_WielkoscZwolnieniaKwotowo = nullptr;                            // 46
  TSSER_DochodJakiBylbyMozliwyDoZwolnienia* SSER_DochodJakiBylbyMozliwyDoZwolnienia = nullptr;          // 47
  TSSER_DochodJakiNiePodlegalbyZwolnieniu* SSER_DochodJakiNiePodlegalbyZwolnieniu = nullptr;            // 48
  TSSER_StrataNiePrzypisanaDoDochodu* SSER_StrataNiePrzypisanaDoDochodu = nullptr;                      // 49
  TSSER_DochodInnaDzialalnosc* SSER_DochodInnaDzialalnosc = nullptr;                                    // 50
  TSSER_StrataInnaDzialalnosc* SSER_StrataInnaDzialalnosc = nullptr;                                    // 51
  TSSER_Dochod* SSER_Dochod = nullptr;                                                                  // 52
  TSSER_StrataPrzedZmniejszeniamiZwiekszeniami* SSER_StrataPrzedZmniejszeniamiZwiekszeniami = nullptr;  // 53
  TSSER_UlgaOdDochodu* SSER_UlgaOdDochodu = nullptr;                                                    // 54
  TSSER_ppUlgaOdDochodu* SSER_ppUlgaOdDochodu = nullptr;
  TSSER_KwotaZwiekszajacaPodstOpodatkowania* SSER_KwotaZwiekszajacaPodstOpodatkowania = nullptr;  // 55
  TSSER_PodstawaOpodatkowania* SSER_PodstawaOpodatkowania = nullptr;                              // 56
  TSSER_Strata* SSER_Strata = nullptr;                                                            // 57
  TSSER_Podatek* SSER_Podatek = nullptr;                                                          // 58
  TSSER_pp1Podatek* SSER_pp1Podatek = nullptr;
  TSSER_KwZmniejszajacaPodatek* SSER_KwZmniejszajacaPodatek = nullptr;
  TSSER_OdliczeniaOdPodatku* SSER_OdliczeniaOdPodatku = nullptr;  // 59
  TSSER_ppOdliczeniaOdPodatku* SSER_ppOdliczeniaOdPodatku = nullptr;
  TSSER_NaleznyPodatek* SSER_NaleznyPodatek = nullptr;                                    // 60
  TSSER_PodatekPrzyUwzglZwolnien* SSER_PodatekPrzyUwzglZwolnien = nullptr;                // 61
  TSSER_PodatekNaRachFunduszuStrefowego* SSER_PodatekNaRachFunduszuStrefowego = nullptr;  // 62

  TSSER_DaneSpolkiIAdresSiedziby* SSER_DaneSpolkiIAdresSiedziby1 = nullptr;  // 63-67
  TSSER_DaneSpolkiIAdresSiedziby* SSER_DaneSpolkiIAdresSiedziby2 = nullptr;  // 68-72
  TSSER_IloscSSEA* SSER_IloscSSEA = nullptr;                                 // 73
  TSSER_IloscSSERA* SSER_IloscSSERA = nullptr;                               // 74
  TSSEAy* SSEAy = nullptr;
  TSSERAy* SSERAy = nullptr;

  // The rules of the boxes (called by the boxes themselves).
  void Oblicz(TFormNode* pPole);
  void Sprawdz(TFormNode* pPole);
  std::unique_ptr<TError> KomunikatIlosci(TFormNode* pPole);

  // The scale tax of an annual base with the reducing amount (which goes to
  // pZmniejszajaca), rounded to the step (0.01 or 1); 0 when not above 0.
  static Currency PodatekWgSkali(Currency pPodstawa, Currency& pZmniejszajaca, double pKrok);

  // Rebuilds the annexes from the saved element: each child element named
  // exactly "TSSEA" or "TSSERA", in order, through the list's add; a refused
  // add is skipped.
  void RecreateZalaczniki(TXmlElement pNode) override;

 protected:
  void InitializeChilds() override;

 private:
  // The boxes the annex computes, in the order of their rules (each reads
  // only boxes before it or entries).
  std::vector<TFormNode*> FObliczane;
  // The return above acts as PIT-36.
  bool WlascicielPIT36() const;
  // A box of tax (38 or 58) by its choice.
  void ObliczPodatek(TPFKwotowe* pPodatek, TPFEnum* pWybor, TPFKwotowe* pZmniejszajaca, TPFKwotowe* pPodstawa,
                     double pKrok);
};

// Registers TSSER, TSSEA and TSSERA with the set, so the scale return's SSE-R
// lists and the SSE-R's own lists create them.
void RejestrujSSER(TZestawFormularzy* pZestaw);
