/*
 * Declares the node tree of one PIT-39 return, from the header boxes to the annex lists. Typed
 * domestic amounts and amounts gathered from the PIT/ZG annexes meet in the sum boxes for revenue,
 * costs and depreciation. From there the main path runs through income or loss, the housing
 * exemption, the base, the tax and the foreign credit to the tax due and the amount to pay. A box
 * keeps its arithmetic in DoCalculate and its warnings in DoCheck. Child pointers start null, so a
 * box can be reached through its parent only after the children have been set up.
 */
#pragma once

// PIT-39: one person's return of income from the paid disposal of real
// estate and property rights, taxed at 19% under art. 30e, with the housing
// exemption of art. 21 ust. 1 pkt 131, the credit for tax paid abroad (from
// the return's PIT/ZG annexes) and the lump-sum block shared with PIT-38.

#include "engine/TPFTekst.h"
#include "forms/pit38/UZeznaniaKapitalowe.h"
#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_RoleKwot.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TPIT39_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// The domestic sub-boxes with their checks.
class TPIT39_ppPrzychod : public TPrzychody {
 public:
  using TPrzychody::TPrzychody;

 protected:
  // Warns when depreciation is given while revenue is still empty; a revenue that really was nil
  // has to be typed as 0,00, because empty and zero are different states.
  void DoCheck() override;
};
class TPIT39_ppKoszty : public TKoszty {
 public:
  using TKoszty::TKoszty;

 protected:
  // The matching question about costs: revenue of 100 with the costs box left empty draws one
  // low-level message.
  void DoCheck() override;
};

// Boxes 20, 21, 22: the variant sums of their sub-boxes.
class TPIT39_Przychod : public kapitalowe::TSumaPodpol {
 public:
  using kapitalowe::TSumaPodpol::TSumaPodpol;
  TPIT39_ppPrzychod* PIT39_ppPrzychod = nullptr;
  // Filled from the return's PIT/ZG annexes. With the only annex disabled it is empty, not zero.
  kapitalowe::TPoleZPITZG* PIT39_ppPrzychodZZagranicy = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT39_Koszty : public kapitalowe::TSumaPodpol {
 public:
  using kapitalowe::TSumaPodpol::TSumaPodpol;
  TPIT39_ppKoszty* PIT39_ppKoszty = nullptr;
  kapitalowe::TPoleZPITZG* PIT39_ppKosztyZZagranicy = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT39_SumaOdpisowAmortyzacyjnych : public kapitalowe::TSumaPodpol {
 public:
  using kapitalowe::TSumaPodpol::TSumaPodpol;
  // Depreciation raises the income instead of lowering it: revenue 100, costs 110 and depreciation
  // 20 give 100 + 20 - 110 = 10.
  TKwota2Nieujemna* PIT39_ppSumaOdpisowAmortyzacyjnych = nullptr;
  kapitalowe::TPoleZPITZG* PIT39_ppSumaOdpisowAmortyzacyjnychZagranica = nullptr;

 protected:
  void InitializeChilds() override;
};

// Stamps out boxes that differ only in their base and their DoCalculate, whose body must still be
// defined separately for each name. Base has to be a plain unqualified class name, since it is
// pasted into Base::Base to inherit the constructors; a name with a namespace or template
// arguments would not expand correctly there.
#define PIT39_POLE(Name, Base)   \
  class Name : public Base {     \
   public:                       \
    using Base::Base;            \
                                 \
   protected:                    \
    void DoCalculate() override; \
  };

// Income and loss share one balance, revenue + depreciation - costs. A positive balance fills only
// the income, a negative one only the loss (100 + 20 - 130 gives a loss of 10), and a balance of
// exactly zero puts 0 in both.
PIT39_POLE(TPIT39_Dochod, TKwota2Nieujemna)
PIT39_POLE(TPIT39_Strata, TKwota2Nieujemna)
PIT39_POLE(TPIT39_PodstawaObliczeniaPodatku, TKwotaCNieujemna)
PIT39_POLE(TPIT39_PodatekOdDochArt30e, TKwota2Nieujemna)
PIT39_POLE(TPIT39_PodatekNalezny, TPodatek)
PIT39_POLE(TPIT39_KwotaDoZaplaty, TKwota2Nieujemna)

#undef PIT39_POLE

// Box 25: the income exempt for housing purposes.
class TPIT39_DochodZwolnionyArt21Ust1Pkt131 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Typed by the user and counted only up to the revenue, so 400000 against a revenue of 300000
  // works as 300000.
  TKwota2Nieujemna* PIT39_ppWlasneCeleMieszkaniowe = nullptr;

 protected:
  void InitializeChilds() override;
  // The exempt part is the income times housing spending over revenue: 110000 * 150000 / 300000 =
  // 55000. With a loss and housing spending typed, the result is 0.
  void DoCalculate() override;
};

// Box 28: the credit for tax paid abroad of art. 30e ust. 8 and 9.
class TPIT39_PodatekZaplZaGranicaArt30eUst8i9 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // The foreign tax as the annexes give it, before any limit; it also carries the error raised
  // when tax is reported without foreign revenue.
  kapitalowe::TPoleZPITZG* PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9 = nullptr;

 protected:
  void InitializeChilds() override;
  // Takes the smaller of the foreign tax and the part of the 19% tax that falls on foreign income,
  // so the credit cannot exceed that part.
  void DoCalculate() override;
};

// Boxes 35-46.
class TPIT39_ZryczPodDochArt44Ust1b : public kapitalowe::TKwotyWMiesiacach<TPodatek> {
 public:
  using kapitalowe::TKwotyWMiesiacach<TPodatek>::TKwotyWMiesiacach;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override { return QStringLiteral("PIT39_Ryczalt"); }
};

class TPIT39 : public TFormularzKogoData {
 public:
  TPIT39(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
         TXmlElement pNode = TXmlElement());

  TNrDokumentu* NrDokumentu = nullptr;
  TPIT39_Rok* PIT39_Rok = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;
  TCelZlozeniaFormularza* CelZlozenia = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
  TPIT39_Przychod* PIT39_Przychod = nullptr;
  TPIT39_Koszty* PIT39_Koszty = nullptr;
  TPIT39_SumaOdpisowAmortyzacyjnych* PIT39_SumaOdpisowAmortyzacyjnych = nullptr;
  TPIT39_Dochod* PIT39_Dochod = nullptr;
  TPIT39_Strata* PIT39_Strata = nullptr;
  TPITyZG* PIT39_PITyZG = nullptr;
  TPIT39_DochodZwolnionyArt21Ust1Pkt131* PIT39_DochodZwolnionyArt21Ust1Pkt131 = nullptr;
  TPIT39_PodstawaObliczeniaPodatku* PIT39_PodstawaObliczeniaPodatku = nullptr;
  TPIT39_PodatekOdDochArt30e* PIT39_PodatekOdDochArt30e = nullptr;
  TPIT39_PodatekZaplZaGranicaArt30eUst8i9* PIT39_PodatekZaplZaGranicaArt30eUst8i9 = nullptr;
  TPIT39_PodatekNalezny* PIT39_PodatekNalezny = nullptr;
  kapitalowe::TSumaPodpol* PIT39_ZryczPodDochArt29_30_30a = nullptr;
  kapitalowe::TKwota2WGore* PIT39_pp1ZryczPodDochArt29_30_30a = nullptr;
  TKwotaCNieujemna* PIT39_pp2ZryczPodDochArt29_30_30a = nullptr;
  kapitalowe::TSumaPodpol* PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  kapitalowe::TKwota2WGore* PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  TKwota2Nieujemna* PIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  kapitalowe::TPodatekZaplZaGranicaArt30aUst9* PIT39_PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TKwota2Nieujemna* PIT39_pp1PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TKwota2Nieujemna* PIT39_pp2PodatekZaplZaGranicaArt30aUst9 = nullptr;
  kapitalowe::TRoznicaPomZryczPodAPodZaplZaGranica* PIT39_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;
  TPIT39_KwotaDoZaplaty* PIT39_KwotaDoZaplaty = nullptr;
  TPIT39_ZryczPodDochArt44Ust1b* PIT39_ZryczPodDochArt44Ust1b = nullptr;
  TKwota2Nieujemna* PIT39_DochPrzychWykazNaPodstArt45Ust3c = nullptr;
  TOPP* PIT39_OPP = nullptr;
  // Mixes the user's own text with a note the program maintains about the footnote used for the
  // lump-sum difference; recalculation refreshes or removes the note and keeps the rest.
  kapitalowe::TInneInformacje* PIT39_InneInformacje = nullptr;
  // Computed from the enabled annexes, but the user may type over it, and then it is checked
  // against them.
  kapitalowe::TIloscPITZG* PIT39_IloscPITZG = nullptr;
  TORDZUy* ORDZUy = nullptr;
  TUSPWy* USPWy = nullptr;
  kapitalowe::TPodpisPodatnika* PIT39_PodpisPodatnika = nullptr;
  TPFTekst240* PIT39_ImieINazwiskoPelnomocnika = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-39"); }
  bool IsKorekta() override;
  // The lists of "TPITZG", "TORDZU" and "TUSPW".
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;

 protected:
  void InitializeChilds() override;
};
