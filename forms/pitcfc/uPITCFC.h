#pragma once

// PIT/CFC: one person's return of the income of a controlled foreign company
// (art. 30f): the company, the taxpayer's shares in it, the company's income
// and the taxpayer's part, the deductions, the 19% tax and the deduction of
// the tax the company paid abroad, capped at the computed tax; the 1%
// transfer and the return's own ORD-ZU and USPW lists.
//
// The company's address boxes are the tax year's address fields; the
// address synchroniser leaves them out by the class name of the company
// block (TPITCFC_ZagrSpolkaKontrolowana), so they never follow the person's
// own address.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFData.h"
#include "engine/TPFProcent.h"
#include "engine/TPFTekst240.h"
#include "engine/TPFTekst3500.h"
#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TPITCFC;
class TZestawFormularzy;

namespace pitcfc {

// A box whose value pass and check pass are the return's rules for it.
template <class Base>
class TPole : public Base {
 public:
  using Base::Base;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// A percentage kept unrounded; it saves every digit of its value (the
// shortest text that reads back to the same number), so a settlement read
// from its file holds the share it was saved with. Texts of fewer digits,
// as older files hold them, read as before.
class TProcentNiezaokraglony : public TPole<TPFProcent> {
 public:
  using TPole<TPFProcent>::TPole;
  double Digit() override { return 1e-9; }
  void SaveValue(TXmlElement pNode) override;
};

// The shares 30 and 31: percentages that keep every typed decimal.
class TUdzial : public TProcentNiezaokraglony {
 public:
  using TProcentNiezaokraglony::TProcentNiezaokraglony;
};

// Box 34: a real percentage shown with two decimals.
class TUdzialPrzychodow : public TProcentNiezaokraglony {
 public:
  using TProcentNiezaokraglony::TProcentNiezaokraglony;
  QString OutputFormat() override { return QStringLiteral("0.00"); }
};

// The hidden deduction before its cap.
class TZmienna : public TPole<TKwota2Nieujemna> {
 public:
  using TPole<TKwota2Nieujemna>::TPole;
  bool ZmiennaFormularza() override { return true; }
};

}  // namespace pitcfc

#define TPITCFC_POLE(Name, Base)            \
  class Name : public pitcfc::TPole<Base> { \
   public:                                  \
    using pitcfc::TPole<Base>::TPole;       \
  };

using TPITCFC_Udzial = pitcfc::TUdzial;
using TPITCFC_UdzialPrzychodow = pitcfc::TUdzialPrzychodow;
using TPITCFC_Zmienna = pitcfc::TZmienna;

TPITCFC_POLE(TPITCFC_DataOd, TPFData)
TPITCFC_POLE(TPITCFC_DataDo, TPFData)
TPITCFC_POLE(TPITCFC_US, TUrzadSkarbowy)
TPITCFC_POLE(TPITCFC_CelZlozeniaFormularza, TCelZlozeniaFormularza)

// The company.
TPITCFC_POLE(TPITCFC_NazwaZagrSpKontrolow, TPFTekst3500)
TPITCFC_POLE(TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow, TPFTekst3500)
TPITCFC_POLE(TPITCFC_NrIdentZagrSpKontrolow, TPFTekst3500)
TPITCFC_POLE(TPITCFC_Kraj, TKraj)
TPITCFC_POLE(TPITCFC_Miejscowosc, TMiejscowosc)
TPITCFC_POLE(TPITCFC_KodPocztowy, TKodPocztowy)
TPITCFC_POLE(TPITCFC_Ulica, TUlica)
TPITCFC_POLE(TPITCFC_NrDomu, TNrDomu)
TPITCFC_POLE(TPITCFC_NrLokalu, TNrLokalu)
TQ2017_POLE(TPITCFC_UdzialPodatnikWZagrSpKontrolow, TPITCFC_Udzial)
TQ2017_POLE(TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow, TPITCFC_Udzial)

class TPITCFC_ZagrSpolkaKontrolowana : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITCFC_NazwaZagrSpKontrolow* PITCFC_NazwaZagrSpKontrolow = nullptr;                                            // 21
  TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow* PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow = nullptr;          // 22
  TPITCFC_NrIdentZagrSpKontrolow* PITCFC_NrIdentZagrSpKontrolow = nullptr;                                        // 23
  TPITCFC_Kraj* Kraj = nullptr;                                                                                   // 24
  TPITCFC_Miejscowosc* Miejscowosc = nullptr;                                                                     // 25
  TPITCFC_KodPocztowy* KodPocztowy = nullptr;                                                                     // 26
  TPITCFC_Ulica* Ulica = nullptr;                                                                                 // 27
  TPITCFC_NrDomu* NrDomu = nullptr;                                                                               // 28
  TPITCFC_NrLokalu* NrLokalu = nullptr;                                                                           // 29
  TPITCFC_UdzialPodatnikWZagrSpKontrolow* PITCFC_UdzialPodatnikWZagrSpKontrolow = nullptr;                        // 30
  TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow* PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow = nullptr;  // 31

 protected:
  void InitializeChilds() override;
};

// Income, deductions and tax.
TPITCFC_POLE(TPITCFC_LacznePrzychZagrSpKontrolow, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, TKwota2Nieujemna)
TQ2017_POLE(TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow, TPITCFC_UdzialPrzychodow)
TPITCFC_POLE(TPITCFC_DochodZagrSpKontrolowArt30fUst7, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_DochodPrzypadajNaPodatnika, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_DywidOtrzymOdZagrSpKontrolow, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_RazemOdliczenia, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_PodstawaOpodatkowania, TKwotaCNieujemna)
TPITCFC_POLE(TPITCFC_ObliczonyPodatekArt30fUst1St19Proc, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, TKwota2Nieujemna)
TPITCFC_POLE(TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, TKwota2Nieujemna)
TQ2017_POLE(TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit, TPITCFC_Zmienna)

class TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow : public pitcfc::TPole<TKwota2Nieujemna> {
 public:
  using pitcfc::TPole<TKwota2Nieujemna>::TPole;
  TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow* PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow = nullptr;  // 43a
  TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy* PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy = nullptr;    // 43b
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit*
      PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit = nullptr;

 protected:
  void InitializeChilds() override;
};

TPITCFC_POLE(TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk, TKwotaCNieujemna)
TPITCFC_POLE(TPITCFC_InneInformacje, TPFTekst3500)
TPITCFC_POLE(TPITCFC_PodpisPodatnika, TPFTekst240)
TPITCFC_POLE(TPITCFC_ImieINazwiskoPelnomocnika, TPFTekst3500)

#undef TPITCFC_POLE

class TPITCFC : public TFormularzKogoData {
 public:
  TPITCFC(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
          TXmlElement pNode = TXmlElement());

  TNrDokumentu* NrDokumentu = nullptr;
  TPITCFC_DataOd* PITCFC_DataOd = nullptr;               // 4
  TPITCFC_DataDo* PITCFC_DataDo = nullptr;               // 5
  TPITCFC_US* UrzadSkarbowy = nullptr;                   // 6
  TPITCFC_CelZlozeniaFormularza* CelZlozenia = nullptr;  // 7
  TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjne = nullptr;
  TPITCFC_ZagrSpolkaKontrolowana* PITCFC_ZagrSpolkaKontrolowana = nullptr;
  TPITCFC_LacznePrzychZagrSpKontrolow* PITCFC_LacznePrzychZagrSpKontrolow = nullptr;                            // 32
  TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb* PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb = nullptr;    // 33
  TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow* PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow = nullptr;  // 34
  TPITCFC_DochodZagrSpKontrolowArt30fUst7* PITCFC_DochodZagrSpKontrolowArt30fUst7 = nullptr;                    // 35
  TPITCFC_DochodPrzypadajNaPodatnika* PITCFC_DochodPrzypadajNaPodatnika = nullptr;                              // 36
  TPITCFC_DywidOtrzymOdZagrSpKontrolow* PITCFC_DywidOtrzymOdZagrSpKontrolow = nullptr;                          // 37
  TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow* PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow = nullptr;            // 38
  TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6* PITCFC_KwNieodliczWLatachPoprzedArt30fUst6 = nullptr;            // 39
  TPITCFC_RazemOdliczenia* PITCFC_RazemOdliczenia = nullptr;                                                    // 40
  TPITCFC_PodstawaOpodatkowania* PITCFC_PodstawaOpodatkowania = nullptr;                                        // 41
  TPITCFC_ObliczonyPodatekArt30fUst1St19Proc* PITCFC_ObliczonyPodatekArt30fUst1St19Proc = nullptr;              // 42
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow = nullptr;    // 43
  TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk* PITCFC_PodatekNaleznyPoOdliczZaRokPodatk = nullptr;                // 44
  TOPP* PITCFC_OPP = nullptr;                                                                                   // 45-48
  TPITCFC_InneInformacje* PITCFC_InneInformacje = nullptr;                                                      // 49
  TPITCFC_PodpisPodatnika* PITCFC_PodpisPodatnika = nullptr;                                                    // 50
  TPITCFC_ImieINazwiskoPelnomocnika* PITCFC_ImieINazwiskoPelnomocnika = nullptr;                                // 51
  TORDZUy* ORDZUy = nullptr;
  TUSPWy* USPWy = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-CFC"); }
  bool IsKorekta() override;
  // The lists of "TORDZU" and "TUSPW"; the base rebuild skips any other
  // saved annex and a second ORD-ZU.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;

  // The rules of the boxes (called by the boxes themselves).
  void Oblicz(TFormNode* pPole);
  void Sprawdz(TFormNode* pPole);
  // The deduction of the company's tax before its cap; empty when 43a, 43b
  // or 35 is empty or 35 is 0,00.
  KwotaPola OdliczeniePrzedLimitem();

 protected:
  void InitializeChilds() override;
};

// Registers TPITCFC with the set, so the set creates it by its class name.
void RejestrujPITCFC(TZestawFormularzy* pZestaw);
