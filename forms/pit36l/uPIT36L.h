#pragma once

// PIT-36L: the annual return of one person whose business income and
// special-branch income are taxed at the flat 19% rate. The return creates
// its boxes in printed order (box 106 before box 105, as the form's box
// identifiers require), keeps its additional-information boxes 10 to 12
// with the PIT/Z list, counts its annexes in boxes 100 to 106, keeps the
// footnote sentence of box 55 in box 99 and owns the nine annex lists with
// their admission and removal rules. The value rules of boxes 13 to 93 come
// with the return's income and tax sections.
//
// Other code reads the return by its class name "TPIT36L", its annex lists
// (AnnexList) and member paths.

#include <array>
#include <memory>

#include "engine/TABSLiczba.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitbr/uPITBR.h"
#include "forms/pitds/uPITDS.h"
#include "forms/pitz/uPITZ.h"
#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TPIT36L;
class TZestawFormularzy;

// --- the annex lists ------------------------------------------------------------------

// PIT/B: the last PIT/B stays while a PIT/Z or a PIT/BR exists.
class TPIT36L_PITyB : public TPITyB {
 public:
  using TPITyB::TPITyB;
  bool RemoveItem(int index) override;
};

// PIT/Z: after a PIT/B, one only.
class TPIT36L_PITyZ : public TPITyZ {
 public:
  using TPITyZ::TPITyZ;

 protected:
  TFormNode* Dodaj() override;
};

// PIT/BR: after a PIT/B.
class TPIT36L_PITyBR : public TPITyBR {
 public:
  using TPITyBR::TPITyBR;

 protected:
  TFormNode* Dodaj() override;
};

// --- boxes with rules of this part of the return --------------------------------------

class TPIT36L_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// Box 11: ticked while the PIT/Z list holds an annex.
class TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 11a, checked against the first PIT/BR.
class TPIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// Box 12: a typed year (PIT/Z writes it too), always open for typing.
class TPIT36L_RokZwolnieniaArt44Ust7a : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  void AfterCalculate() override;
  void DoCheck() override;
};

// Box 99: the user's text with the footnote sentence of box 55.
class TPIT36L_InneInformacje : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCalculate() override;
};

// Box 107.
class TPIT36L_PodpisPodatnika : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

// Boxes 100 to 106: the number of annexes of a list, empty for none.
class TPIT36L_Ilosc : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  // The list counted and how.
  virtual TFormulDataList* Lista(TPIT36L* pForm) const = 0;
  virtual bool Wszystkie() const { return false; }
  // The messages of a typed number that differs.
  virtual std::unique_ptr<TError> Komunikat(int pIlosc) = 0;
  int Ilosc();
};

#define PIT36L_ILOSC(Name)                                               \
  class Name : public TPIT36L_Ilosc {                                    \
   public:                                                               \
    using TPIT36L_Ilosc::TPIT36L_Ilosc;                                  \
                                                                         \
   protected:                                                            \
    TFormulDataList* Lista(TPIT36L* pForm) const override;               \
    std::unique_ptr<TError> Komunikat(int pIlosc) override;              \
    bool Wszystkie() const override;                                     \
  };
PIT36L_ILOSC(TPIT36L_IloscPITB)
PIT36L_ILOSC(TPIT36L_IloscPITZ)
PIT36L_ILOSC(TPIT36L_IloscPITZG)
PIT36L_ILOSC(TPIT36L_IloscPITBR)
PIT36L_ILOSC(TPIT36L_IloscPITDS)
PIT36L_ILOSC(TPIT36L_IloscPITTP)
PIT36L_ILOSC(TPIT36L_IloscSprOUstalaniuCeny)
#undef PIT36L_ILOSC

// --- boxes whose rules come with the income and tax sections --------------------------

TQ2017_POLE(TPIT36L_InfDodatDokumentacjaArt25aUst1, TPFLogiczne)
TQ2017_POLE(TPIT36L_PrzychDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_KosztyDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DochodDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_StrataDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZaliczkaDG, TKwotaCNieujemna)
TQ2017_POLE(TPIT36L_PrzychDSPR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_KosztyDSPR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DochodDSPR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_StrataDSPR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZaliczkaDSPR, TKwotaCNieujemna)
TQ2017_POLE(TPIT36L_StratyZLatUbieglych_zrodla, TPFTekst)
TQ2017_POLE(TPIT36L_StratyZLatUbieglych, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_SkladkiZUS, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZagraniczneSkladkiZUS, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_WplatyNaKontoIKZE, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DochodPoOdliczeniach, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_KwKosztKwalifikWykazNaPITBR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_OdliczeniaDoKtorychUtraconoPrawo, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZwiekszeniePodstOpodatkowania, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZmniejszenieStratyDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZmniejszenieStratyDSPR, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_StrataDGPoZmniejszeniach, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_StrataDSPRPoZmniejszeniach, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DochodDoOpodatkowania, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_PodstawaObliczeniaPodatku, TKwotaCNieujemna)
TQ2017_POLE(TPIT36L_ObliczonyPodatek, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DoliczeniaDoPodatku, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_Podatek, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_SkladkaZdrowotna, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZagranicznaSkladkaZdrowotna, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_UlgaArt27g, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_PodatekPoOdliczeniu, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_PodatekNalezny, TKwotaCNieujemna)
TQ2017_POLE(TPIT36L_SumaNaleznychZaliczekZaRok, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_SumaZaliczekWplaconych, TKwotaCNieujemna)
TQ2017_POLE(TPIT36L_ZryczPodDochArt29_30_30a, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ZryczPodObliczOdPrzychPozaRP, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_KwotaDoZaplaty, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_Nadplata, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_DochPrzychWykazNaPodstArt45Ust3c, TKwota2Nieujemna)
TQ2017_POLE(TPIT36L_ImieINazwiskoPelnomocnika, TPFTekst)
TQ2017_POLE(TPIT36L_Progresja, TPFLogiczne)

// A monthly section: twelve whole-złoty boxes, one per month.
class TPIT36L_Miesiace : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // The box of the month (1 = January ... 12 = December).
  TKwotaCNieujemna* GetKwotyWMiesiacach(int miesiac) const { return FKwotyWMiesiacach.at(miesiac - 1); }

 protected:
  void InitializeChilds() override;
  virtual QString Przedrostek() const = 0;
  // The month boxes' member names: this prefix and the month in two digits.
  virtual QString PrzedrostekNazwy() const = 0;

 private:
  std::array<TKwotaCNieujemna*, 12> FKwotyWMiesiacach{};
};
#define PIT36L_MIESIACE(Name, Nazwa)                                                 \
  class Name : public TPIT36L_Miesiace {                                             \
   public:                                                                           \
    using TPIT36L_Miesiace::TPIT36L_Miesiace;                                        \
                                                                                     \
   protected:                                                                        \
    QString Przedrostek() const override;                                            \
    QString PrzedrostekNazwy() const override { return QStringLiteral(Nazwa); }      \
  };
PIT36L_MIESIACE(TPIT36L_ZryczPodDochArt44Ust1b, "PIT36L_Podatek")
PIT36L_MIESIACE(TPIT36L_OdsetkiArt22eUst1Pkt4IUst2, "PIT36L_Odsetki")
PIT36L_MIESIACE(TPIT36L_ZalArt44Ust1Pkt1, "PIT36L_ZaliczkaDG")
#undef PIT36L_MIESIACE

// --- the return ----------------------------------------------------------------------

class TPIT36L : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;

  TPFTekst* NrDokumentu = nullptr;
  TPIT36L_Rok* PIT36L_Rok = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;
  TCelZlozeniaFormularza* CelZlozenia = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPIT36L_InfDodatDokumentacjaArt25aUst1* PIT36L_InfDodatDokumentacjaArt25aUst1 = nullptr;
  TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f* PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f = nullptr;
  TPIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea* PIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea = nullptr;
  TPIT36L_RokZwolnieniaArt44Ust7a* PIT36L_RokZwolnieniaArt44Ust7a = nullptr;
  TPIT36L_PrzychDG* PIT36L_PrzychDG = nullptr;
  TPIT36L_KosztyDG* PIT36L_KosztyDG = nullptr;
  TPIT36L_DochodDG* PIT36L_DochodDG = nullptr;
  TPIT36L_StrataDG* PIT36L_StrataDG = nullptr;
  TPIT36L_ZaliczkaDG* PIT36L_ZaliczkaDG = nullptr;
  TPIT36L_PrzychDSPR* PIT36L_PrzychDSPR = nullptr;
  TPIT36L_KosztyDSPR* PIT36L_KosztyDSPR = nullptr;
  TPIT36L_DochodDSPR* PIT36L_DochodDSPR = nullptr;
  TPIT36L_StrataDSPR* PIT36L_StrataDSPR = nullptr;
  TPIT36L_ZaliczkaDSPR* PIT36L_ZaliczkaDSPR = nullptr;
  TPIT36L_StratyZLatUbieglych_zrodla* PIT36L_StratyZLatUbieglych_zrodla = nullptr;
  TPIT36L_StratyZLatUbieglych* PIT36L_StratyZLatUbieglych = nullptr;
  TPIT36L_SkladkiZUS* PIT36L_SkladkiZUS = nullptr;
  TPIT36L_ZagraniczneSkladkiZUS* PIT36L_ZagraniczneSkladkiZUS = nullptr;
  TPIT36L_WplatyNaKontoIKZE* PIT36L_WplatyNaKontoIKZE = nullptr;
  TPIT36L_DochodPoOdliczeniach* PIT36L_DochodPoOdliczeniach = nullptr;
  TPIT36L_KwKosztKwalifikWykazNaPITBR* PIT36L_KwKosztKwalifikWykazNaPITBR = nullptr;
  TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk* PIT36L_OdliczZTytKosztKwalifikWRokuPodatk = nullptr;
  TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8* PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 =
      nullptr;
  TPIT36L_OdliczeniaDoKtorychUtraconoPrawo* PIT36L_OdliczeniaDoKtorychUtraconoPrawo = nullptr;
  TPIT36L_ZwiekszeniePodstOpodatkowania* PIT36L_ZwiekszeniePodstOpodatkowania = nullptr;
  TPIT36L_ZmniejszenieStratyDG* PIT36L_ZmniejszenieStratyDG = nullptr;
  TPIT36L_ZmniejszenieStratyDSPR* PIT36L_ZmniejszenieStratyDSPR = nullptr;
  TPIT36L_StrataDGPoZmniejszeniach* PIT36L_StrataDGPoZmniejszeniach = nullptr;
  TPIT36L_StrataDSPRPoZmniejszeniach* PIT36L_StrataDSPRPoZmniejszeniach = nullptr;
  TPIT36L_DochodDoOpodatkowania* PIT36L_DochodDoOpodatkowania = nullptr;
  TPIT36L_PodstawaObliczeniaPodatku* PIT36L_PodstawaObliczeniaPodatku = nullptr;
  TPIT36L_ObliczonyPodatek* PIT36L_ObliczonyPodatek = nullptr;
  TPIT36L_DoliczeniaDoPodatku* PIT36L_DoliczeniaDoPodatku = nullptr;
  TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5* PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5 = nullptr;
  TPIT36L_Podatek* PIT36L_Podatek = nullptr;
  TPIT36L_SkladkaZdrowotna* PIT36L_SkladkaZdrowotna = nullptr;
  TPIT36L_ZagranicznaSkladkaZdrowotna* PIT36L_ZagranicznaSkladkaZdrowotna = nullptr;
  TPIT36L_UlgaArt27g* PIT36L_UlgaArt27g = nullptr;
  TPIT36L_PodatekPoOdliczeniu* PIT36L_PodatekPoOdliczeniu = nullptr;
  TPIT36L_PodatekNalezny* PIT36L_PodatekNalezny = nullptr;
  TPIT36L_SumaNaleznychZaliczekZaRok* PIT36L_SumaNaleznychZaliczekZaRok = nullptr;
  TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek* PIT36L_RoznicaPomPodatkiemNalASumaZaliczek = nullptr;
  TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal* PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal = nullptr;
  TPIT36L_SumaZaliczekWplaconych* PIT36L_SumaZaliczekWplaconych = nullptr;
  TPIT36L_ZryczPodDochArt29_30_30a* PIT36L_ZryczPodDochArt29_30_30a = nullptr;
  TPIT36L_ZryczPodObliczOdPrzychPozaRP* PIT36L_ZryczPodObliczOdPrzychPozaRP = nullptr;
  TPIT36L_PodatekZaplZaGranicaArt30aUst9* PIT36L_PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica* PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica = nullptr;
  TPIT36L_KwotaDoZaplaty* PIT36L_KwotaDoZaplaty = nullptr;
  TPIT36L_Nadplata* PIT36L_Nadplata = nullptr;
  TPIT36L_ZryczPodDochArt44Ust1b* PIT36L_ZryczPodDochArt44Ust1b = nullptr;
  TPIT36L_OdsetkiArt22eUst1Pkt4IUst2* PIT36L_OdsetkiArt22eUst1Pkt4IUst2 = nullptr;
  TPIT36L_ZalArt44Ust1Pkt1* PIT36L_ZalArt44Ust1Pkt1 = nullptr;
  TPIT36L_DochPrzychWykazNaPodstArt45Ust3c* PIT36L_DochPrzychWykazNaPodstArt45Ust3c = nullptr;
  TOPP* OPP = nullptr;
  TPIT36L_InneInformacje* PIT36L_InneInformacje = nullptr;
  TPIT36L_IloscPITB* PIT36L_IloscPITB = nullptr;
  TPIT36L_IloscPITZ* PIT36L_IloscPITZ = nullptr;
  TPIT36L_IloscPITZG* PIT36L_IloscPITZG = nullptr;
  TPIT36L_IloscPITBR* PIT36L_IloscPITBR = nullptr;
  TPIT36L_IloscPITDS* PIT36L_IloscPITDS = nullptr;
  TPIT36L_IloscPITTP* PIT36L_IloscPITTP = nullptr;
  TPIT36L_IloscSprOUstalaniuCeny* PIT36L_IloscSprOUstalaniuCeny = nullptr;
  TPIT36L_PodpisPodatnika* PIT36L_PodpisPodatnika = nullptr;
  TPIT36L_ImieINazwiskoPelnomocnika* PIT36L_ImieINazwiskoPelnomocnika = nullptr;
  TPIT36L_PITyB* PIT36L_PITyB = nullptr;
  TPIT36L_PITyZ* PIT36L_PITyZ = nullptr;
  TPITyZG* PIT36L_PITyZG = nullptr;
  TSPRMTy* PIT36L_SPRMTy = nullptr;
  TORDZUy* ORDZUy = nullptr;
  TUSPWy* USPWy = nullptr;
  TPITyDS* PIT36L_PITyDS = nullptr;
  TPIT36L_PITyBR* PIT36L_PITyBR = nullptr;
  TPITyTP* PIT36L_PITyTP = nullptr;
  TPIT36L_Progresja* PIT36L_Progresja = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-36L"); }
  bool IsKorekta() override;
  // The return's list of the annex class (the nine kinds); nullptr for any
  // other class.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;
  // The saved annex elements, PIT/DS, PIT/BR and PIT/TP included.
  void GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) override;
  // Rebuilds every list in saved order, PIT/Z and PIT/BR after the PIT/B
  // they need; elements a list refuses are kept on NieOdtworzoneZalaczniki.
  void RecreateZalaczniki() override;

  // The sentence box 99 keeps while box 55 holds grosze.
  QString ZdaniePrzypisu4();

 protected:
  void InitializeChilds() override;
};

// Registers PIT-36L (TPIT36L) and its annexes PIT/B, PIT/Z, PIT/DS and
// PIT/BR with the set.
void RejestrujPIT36L(TZestawFormularzy* pZestaw);
