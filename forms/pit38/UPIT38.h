#pragma once

// PIT-38: one person's return of capital income taxed under art. 30b (the
// disposal of securities, derivatives and shares, other capital revenue)
// with the lump-sum tax on foreign income that no payer collected. The
// boxes of the PIT-8C forms are one calculated component "Dane z PIT-8C"
// beside the user's components; the foreign boxes come from the enabled
// PIT/ZG annexes of the return; the rate is typed by the user.

#include "engine/TPFProcent.h"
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

class TPIT38;

class TPIT38_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// A box of the PIT-8C forms: the user's components and, in the value pass,
// one calculated component "Dane z PIT-8C" with the sum over the person's
// PIT-8C forms.
class TPolePIT8C : public TPrzychody {
 public:
  using TPrzychody::TPrzychody;
  // The component's amount; nothing when the person has no PIT-8C.
  virtual KwotaPola ZPIT8C() = 0;

 protected:
  void DoCalculate() override;
};
class TPIT38_PrzychPIT8C : public TPolePIT8C {
 public:
  using TPolePIT8C::TPolePIT8C;
  KwotaPola ZPIT8C() override;
};
class TPIT38_KosztyPIT8C : public TPolePIT8C {
 public:
  using TPolePIT8C::TPolePIT8C;
  KwotaPola ZPIT8C() override;
};
class TPIT38_ppInnePrzychody_Przych : public TPolePIT8C {
 public:
  using TPolePIT8C::TPolePIT8C;
  KwotaPola ZPIT8C() override;
};
class TPIT38_ppInnePrzychody_Koszty : public TPolePIT8C {
 public:
  using TPolePIT8C::TPolePIT8C;
  KwotaPola ZPIT8C() override;
};

class TPrzychodyPIT8C : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT38_PrzychPIT8C* PIT38_PrzychPIT8C = nullptr;
  TPIT38_KosztyPIT8C* PIT38_KosztyPIT8C = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Boxes 22 and 23: the domestic and the foreign sub-box added.
class TPIT38_InnePrzychody_Przych : public kapitalowe::TSumaPodpol {
 public:
  using kapitalowe::TSumaPodpol::TSumaPodpol;
  TPIT38_ppInnePrzychody_Przych* PIT38_ppInnePrzychody_Przych = nullptr;
  kapitalowe::TPoleZPITZG* PIT38_ppInnePrzychody_PrzychZZagranicy = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT38_InnePrzychody_Koszty : public kapitalowe::TSumaPodpol {
 public:
  using kapitalowe::TSumaPodpol::TSumaPodpol;
  TPIT38_ppInnePrzychody_Koszty* PIT38_ppInnePrzychody_Koszty = nullptr;
  kapitalowe::TPoleZPITZG* PIT38_ppInnePrzychody_KosztyZZagranicy = nullptr;

 protected:
  void InitializeChilds() override;
};

class TInnePrzychody : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT38_InnePrzychody_Przych* PIT38_InnePrzychody_Przych = nullptr;
  TPIT38_InnePrzychody_Koszty* PIT38_InnePrzychody_Koszty = nullptr;
  TPITyZG* PITyZG = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

#define PIT38_POLE(Name, Base)          \
  class Name : public Base {            \
   public:                              \
    using Base::Base;                   \
                                        \
   protected:                           \
    void DoCalculate() override;        \
  };

PIT38_POLE(TPIT38_RazemPrzych, TPrzychody)
PIT38_POLE(TPIT38_RazemKoszty, TKoszty)
PIT38_POLE(TPIT38_RazemDochod, TDochod)
PIT38_POLE(TPIT38_RazemStrata, TStrata)
PIT38_POLE(TPIT38_PodstawaObliczeniaPodatku, TPodstawaObliczeniaPodatku)
PIT38_POLE(TPIT38_PodatekOdDochArt30b, TPodatekWGr)
PIT38_POLE(TPIT38_PodatekNalezny, TKwotaCNieujemna)
PIT38_POLE(TPIT38_KwotaDoZaplaty, TKwota2Nieujemna)

#undef PIT38_POLE

// Box 28: past losses; above the income of box 26 they are reported.
class TPIT38_StratyZLatUbieglych : public TStrata {
 public:
  using TStrata::TStrata;

 protected:
  void DoCheck() override;
};

// Box 30: the rate typed by the user, required while box 29 is above 0.
class TPIT38_StawkaPodatku : public TPFProcent {
 public:
  using TPFProcent::TPFProcent;
  QString OutputFormat() override { return QStringLiteral("0.00"); }
  std::unique_ptr<TError> GetRequiredError() override;

 protected:
  void DoCalculate() override;
};

// Box 32: the credit for tax paid abroad of art. 30b ust. 5a and 5b.
class TPIT38_PodatekZaplZaGranicaArt30bUst5a5b : public TPodatekWGr {
 public:
  using TPodatekWGr::TPodatekWGr;
  kapitalowe::TPoleZPITZG* PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Boxes 39-50.
class TPIT38_ZryczPodDochodArt44ust1b : public kapitalowe::TKwotyWMiesiacach<TKwotaCNieujemna> {
 public:
  using kapitalowe::TKwotyWMiesiacach<TKwotaCNieujemna>::TKwotyWMiesiacach;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override { return QStringLiteral("PIT38_Podatek"); }
};

class TPIT38 : public TFormularzKogoData {
 public:
  TPIT38(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
         TXmlElement pNode = TXmlElement());

  TNrDokumentu* NrDokumentu = nullptr;
  TPIT38_Rok* PIT38_Rok = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;
  TCelZlozeniaFormularza* CelZlozenia = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
  TPrzychodyPIT8C* PrzychodyPIT8C = nullptr;
  TInnePrzychody* InnePrzychody = nullptr;
  TPIT38_RazemPrzych* PIT38_RazemPrzych = nullptr;
  TPIT38_RazemKoszty* PIT38_RazemKoszty = nullptr;
  TPIT38_RazemDochod* PIT38_RazemDochod = nullptr;
  TPIT38_RazemStrata* PIT38_RazemStrata = nullptr;
  TPIT38_StratyZLatUbieglych* PIT38_StratyZLatUbieglych = nullptr;
  TPIT38_PodstawaObliczeniaPodatku* PIT38_PodstawaObliczeniaPodatku = nullptr;
  TPIT38_StawkaPodatku* PIT38_StawkaPodatku = nullptr;
  TPIT38_PodatekOdDochArt30b* PIT38_PodatekOdDochArt30b = nullptr;
  TPIT38_PodatekZaplZaGranicaArt30bUst5a5b* PIT38_PodatekZaplZaGranicaArt30bUst5a5b = nullptr;
  TPIT38_PodatekNalezny* PIT38_PodatekNalezny = nullptr;
  kapitalowe::TSumaPodpol* PIT38_ZryczPodDochArt29_30_30a = nullptr;
  kapitalowe::TKwota2WGore* PIT38_pp1ZryczPodDochArt29_30_30a = nullptr;
  TKwotaCNieujemna* PIT38_pp2ZryczPodDochArt29_30_30a = nullptr;
  kapitalowe::TSumaPodpol* PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  kapitalowe::TKwota2WGore* PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  TKwota2Nieujemna* PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
  kapitalowe::TPodatekZaplZaGranicaArt30aUst9* PIT38_PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TKwota2Nieujemna* PIT38_pp1PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TKwota2Nieujemna* PIT38_pp2PodatekZaplZaGranicaArt30aUst9 = nullptr;
  kapitalowe::TRoznicaPomZryczPodAPodZaplZaGranica* PIT38_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;
  TPIT38_KwotaDoZaplaty* PIT38_KwotaDoZaplaty = nullptr;
  TPIT38_ZryczPodDochodArt44ust1b* PIT38_ZryczPodDochodArt44ust1b = nullptr;
  TKwota2Nieujemna* PIT38_DochodyArt45Ust3c = nullptr;
  TOPP* PIT38_OPP = nullptr;
  kapitalowe::TInneInformacje* PIT38_InneInformacje = nullptr;
  kapitalowe::TIloscPITZG* PIT38_IloscPITZG = nullptr;
  kapitalowe::TPodpisPodatnika* PIT38_PodpisPodatnika = nullptr;
  TPFTekst240* PIT38_ImieINazwiskoPelnomocnika = nullptr;
  TORDZUy* ORDZUy = nullptr;
  TUSPWy* USPWy = nullptr;

  // The two parts of box 37 from its last calculation (0 until then).
  Currency PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica;
  Currency PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica;

  QString SymbolFormularza() override { return QStringLiteral("PIT-38"); }
  bool IsKorekta() override;
  // The lists of "TPITZG", "TORDZU" and "TUSPW".
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;

 protected:
  void InitializeChilds() override;
};
