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
#include "forms/pit36l/uPIT36L_Pola.h"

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
TQ2017_POLE(TPIT36L_PrzychDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_KosztyDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DochodDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_StrataDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZaliczkaDG, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_PrzychDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_KosztyDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DochodDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_StrataDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZaliczkaDSPR, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_StratyZLatUbieglych_zrodla, TPIT36L_Tekst)
TQ2017_POLE(TPIT36L_StratyZLatUbieglych, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_SkladkiZUS, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZagraniczneSkladkiZUS, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_WplatyNaKontoIKZE, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DochodPoOdliczeniach, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_KwKosztKwalifikWykazNaPITBR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_OdliczeniaDoKtorychUtraconoPrawo, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZwiekszeniePodstOpodatkowania, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZmniejszenieStratyDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZmniejszenieStratyDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_StrataDGPoZmniejszeniach, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_StrataDSPRPoZmniejszeniach, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DochodDoOpodatkowania, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_PodstawaObliczeniaPodatku, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_ObliczonyPodatek, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DoliczeniaDoPodatku, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_Podatek, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_SkladkaZdrowotna, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZagranicznaSkladkaZdrowotna, TPIT36L_Kwota2)
// Box 45: while it computes (a whole-settlement copy among its steps), the
// notices of the boxes it reads and writes do not mark it again.
class TPIT36L_UlgaArt27g : public TPIT36L_Kwota2 {
 public:
  using TPIT36L_Kwota2::TPIT36L_Kwota2;
  bool FLiczy = false;
  void SetToCalculate(bool Value) override {
    if (FLiczy && Value) return;
    TPIT36L_Kwota2::SetToCalculate(Value);
  }
};
TQ2017_POLE(TPIT36L_PodatekPoOdliczeniu, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_PodatekNalezny, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_SumaNaleznychZaliczekZaRok, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_SumaZaliczekWplaconych, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_ZryczPodDochArt29_30_30a, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZryczPodObliczOdPrzychPozaRP, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_PodatekZaplZaGranicaArt30aUst9, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_KwotaDoZaplaty, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_Nadplata, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_DochPrzychWykazNaPodstArt45Ust3c, TKwota2Nieujemna)

// Parts of the boxes and the form's variables.
TQ2017_POLE(TPIT36L_ppPrzychDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppPrzychDGUtrataPrawIDoliczen, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppPrzychDGZZagr, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_LacznyDochodPITZArt44Ust7F, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppKosztyDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppKosztyDGZZagr, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_LacznaStrataPITZArt44Ust7F, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_pp1ZaliczkaDG, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_pp2ZaliczkaDG, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_ppPrzychDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppPrzychDSPRUtrataPrawIDoliczen, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppStratyZLatUbieglychDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppStratyZLatUbieglychDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_pp1SkladkiZUS, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppZagraniczneSkladkiZUS, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppWplatyNaKontoIKZE, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_WplatyNaKontoIKZEPrzedLimitem, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, TPIT36L_TakNie)
TQ2017_POLE(TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, TPIT36L_TakNie)
TQ2017_POLE(TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZwiekszeniePodstOpodatkowaniaDG, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppSkladkaZdrowotna, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppZagranicznaSkladkaZdrowotna, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppUlgaArt27g, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_pp1UlgaArt27g, TPIT36L_SposobUlgi)
TQ2017_POLE(TPIT36L_LimitUlgaArt27g, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_ppSkladkSpolecznDotUlgArt27g, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_SumaZaliczekWplaconych_DodatkDzialan, TPIT36L_TakNie)
TQ2017_POLE(TPIT36L_pp1ZryczPodDochArt29_30_30a, TPIT36L_Kwota2WGore)
TQ2017_POLE(TPIT36L_pp2ZryczPodDochArt29_30_30a, TPIT36L_KwotaC)
TQ2017_POLE(TPIT36L_pp1ZryczPodObliczOdPrzychPozaRP, TPIT36L_Kwota2WGore)
TQ2017_POLE(TPIT36L_pp2ZryczPodObliczOdPrzychPozaRP, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_pp1PodatekZaplZaGranicaArt30aUst9, TPIT36L_Kwota2)
TQ2017_POLE(TPIT36L_pp2PodatekZaplZaGranicaArt30aUst9, TPIT36L_Kwota2)

TQ2017_POLE(TPIT36L_ImieINazwiskoPelnomocnika, TPFTekst)
TQ2017_POLE(TPIT36L_Progresja, TPFLogiczne)

// A monthly section: twelve whole-złoty boxes, one per month.
class TPIT36L_Miesiace : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // The box of the month (1 = January ... 12 = December).
  // Raises for a month outside 1 to 12.
  TKwotaCNieujemna* GetKwotyWMiesiacach(int miesiac) const;

 protected:
  void InitializeChilds() override;
  virtual QString Przedrostek() const = 0;
  // The month boxes' member names: this prefix and the month in two digits.
  virtual QString PrzedrostekNazwy() const = 0;
  // The box of month m (1 to 12).
  virtual TKwotaCNieujemna* UtworzMiesiac(int m, const QString& pNazwa, const QString& pCaption);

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
#undef PIT36L_MIESIACE

// Boxes 82 to 93: the monthly advances, checked against 17a by the January
// box's own check.
class TPIT36L_ZalArt44Ust1Pkt1 : public TPIT36L_Miesiace {
 public:
  using TPIT36L_Miesiace::TPIT36L_Miesiace;
  // The messages of the months against 17a, put on the January box.
  void SprawdzMiesiace(TFormNode* pStyczen);

 protected:
  QString Przedrostek() const override;
  TKwotaCNieujemna* UtworzMiesiac(int m, const QString& pNazwa, const QString& pCaption) override;
  QString PrzedrostekNazwy() const override { return QStringLiteral("PIT36L_ZaliczkaDG"); }
};
// The January box of boxes 82 to 93.
class TPIT36L_ZaliczkaStyczen : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCheck() override;
};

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

  TPIT36L_ppPrzychDG* PIT36L_ppPrzychDG = nullptr;
  TPIT36L_ppPrzychDGUtrataPrawIDoliczen* PIT36L_ppPrzychDGUtrataPrawIDoliczen = nullptr;
  TPIT36L_ppPrzychDGZZagr* PIT36L_ppPrzychDGZZagr = nullptr;
  TPIT36L_LacznyDochodPITZArt44Ust7F* PIT36L_LacznyDochodPITZArt44Ust7F = nullptr;
  TPIT36L_ppKosztyDG* PIT36L_ppKosztyDG = nullptr;
  TPIT36L_ppKosztyDGZZagr* PIT36L_ppKosztyDGZZagr = nullptr;
  TPIT36L_LacznaStrataPITZArt44Ust7F* PIT36L_LacznaStrataPITZArt44Ust7F = nullptr;
  TPIT36L_pp1ZaliczkaDG* PIT36L_pp1ZaliczkaDG = nullptr;
  TPIT36L_pp2ZaliczkaDG* PIT36L_pp2ZaliczkaDG = nullptr;
  TPIT36L_ppPrzychDSPR* PIT36L_ppPrzychDSPR = nullptr;
  TPIT36L_ppPrzychDSPRUtrataPrawIDoliczen* PIT36L_ppPrzychDSPRUtrataPrawIDoliczen = nullptr;
  TPIT36L_ppStratyZLatUbieglychDG* PIT36L_ppStratyZLatUbieglychDG = nullptr;
  TPIT36L_ppStratyZLatUbieglychDSPR* PIT36L_ppStratyZLatUbieglychDSPR = nullptr;
  TPIT36L_pp1SkladkiZUS* PIT36L_pp1SkladkiZUS = nullptr;
  TPIT36L_ppZagraniczneSkladkiZUS* PIT36L_ppZagraniczneSkladkiZUS = nullptr;
  TPIT36L_ppWplatyNaKontoIKZE* PIT36L_ppWplatyNaKontoIKZE = nullptr;
  TPIT36L_WplatyNaKontoIKZEPrzedLimitem* PIT36L_WplatyNaKontoIKZEPrzedLimitem = nullptr;
  TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan* PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan =
      nullptr;
  TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan*
      PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan = nullptr;
  TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG* PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG = nullptr;
  TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR* PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR = nullptr;
  TPIT36L_ZwiekszeniePodstOpodatkowaniaDG* PIT36L_ZwiekszeniePodstOpodatkowaniaDG = nullptr;
  TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR* PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR = nullptr;
  TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5* PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5 = nullptr;
  TPIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5* PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5 = nullptr;
  TPIT36L_ppSkladkaZdrowotna* PIT36L_ppSkladkaZdrowotna = nullptr;
  TPIT36L_ppZagranicznaSkladkaZdrowotna* PIT36L_ppZagranicznaSkladkaZdrowotna = nullptr;
  TPIT36L_ppUlgaArt27g* PIT36L_ppUlgaArt27g = nullptr;
  TPIT36L_pp1UlgaArt27g* PIT36L_pp1UlgaArt27g = nullptr;
  TPIT36L_LimitUlgaArt27g* PIT36L_LimitUlgaArt27g = nullptr;
  TPIT36L_ppSkladkSpolecznDotUlgArt27g* PIT36L_ppSkladkSpolecznDotUlgArt27g = nullptr;
  TPIT36L_SumaZaliczekWplaconych_DodatkDzialan* PIT36L_SumaZaliczekWplaconych_DodatkDzialan = nullptr;
  TPIT36L_pp1ZryczPodDochArt29_30_30a* PIT36L_pp1ZryczPodDochArt29_30_30a = nullptr;
  TPIT36L_pp2ZryczPodDochArt29_30_30a* PIT36L_pp2ZryczPodDochArt29_30_30a = nullptr;
  TPIT36L_pp1ZryczPodObliczOdPrzychPozaRP* PIT36L_pp1ZryczPodObliczOdPrzychPozaRP = nullptr;
  TPIT36L_pp2ZryczPodObliczOdPrzychPozaRP* PIT36L_pp2ZryczPodObliczOdPrzychPozaRP = nullptr;
  TPIT36L_pp1PodatekZaplZaGranicaArt30aUst9* PIT36L_pp1PodatekZaplZaGranicaArt30aUst9 = nullptr;
  TPIT36L_pp2PodatekZaplZaGranicaArt30aUst9* PIT36L_pp2PodatekZaplZaGranicaArt30aUst9 = nullptr;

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

  // Box 45 with 45a, 45b and 45c: the relief computed by the user or, on a
  // copy of the whole settlement without the foreign income it relieves, by
  // the program; the checks of the program's way.
  void ObliczUlge();
  void SprawdzUlge();
  // Box 42 of this person's PIT-36L in a copy of the settlement without the
  // PIT/ZG annexes of countries off the year's list of havens and without the
  // contributions of 45b; box 42 itself when the copy would change nothing.
  Currency PodatekBezUlgi();

 protected:
  void InitializeChilds() override;

 private:
  // 45c of the last value pass, which the check pass shows again.
  Currency FUlgaW45c;
  // Gives every box of boxes 13 to 57 its rule and sets the captions that
  // name other boxes.
  void UstawReguly();
};

// Registers PIT-36L (TPIT36L) and its annexes PIT/B, PIT/Z, PIT/DS and
// PIT/BR with the set.
void RejestrujPIT36L(TZestawFormularzy* pZestaw);
