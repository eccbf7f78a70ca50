#pragma once

// PIT/BR: one person's research-and-development relief. The first annex of
// the person's list (item 0) carries every amount: the qualified costs by
// kind, the deductions a, b and c with their questions, what is left from
// earlier years, the deduction limited to the business income of the first
// PIT/B and the refund (18% under PIT-36, 19% under PIT-36L). Every later
// annex only continues the list of research units, three per annex; its
// amount boxes are neither computed nor checked, and a filled one is
// reported.
//
// The owner (the tax-scale return acting as PIT-36, or PIT-36L) reads
// PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG,
// PITBR_KwKosztKwalifikPodlegOdlicz,
// PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8 and
// PITBR_KwDoZwrotu of the first annex by member path; the annex reads its
// owner's boxes by member path too, so neither unit depends on the other.

#include "engine/TABSLiczba.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_LacznaLiczbaZalacznikow.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"
#include "taxyear/Tq2017_Rok.h"

class TPITBR;
class TZestawFormularzy;

namespace pitbr {

// The return the annex hangs under.
enum class Wlasciciel { Brak, PIT36, PIT36L, Inny };
Wlasciciel WlascicielZalacznika(const TFormNode* pNode);

// A box of the annex: its value and check rules are the annex's
// (TPITBR::Oblicz, TPITBR::Sprawdz), asked after the kind's own steps.
template <class Base>
class TPole : public Base {
 public:
  using Base::Base;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// A form variable of the annex: computed, never printed.
class TZmienna : public TPole<TKwota2Nieujemna> {
 public:
  using TPole<TKwota2Nieujemna>::TPole;
  bool ZmiennaFormularza() override { return true; }
};

}  // namespace pitbr

using TPITBR_Kwota = pitbr::TPole<TKwota2Nieujemna>;
using TPITBR_TakNie = pitbr::TPole<TPoleLogiczneTakNie>;
using TPITBR_Logiczne = pitbr::TPole<TPFLogiczne>;
using TPITBR_Zmienna = pitbr::TZmienna;

class TPITBR_Rok : public pitbr::TPole<TRok> {
 public:
  using pitbr::TPole<TRok>::TPole;
  std::int32_t Min() override { return 0; }
};

// Box 3: the number of PIT/BR of the owner's list of the person.
class TPITBR_LacznaLiczbaPITBR : public pitbr::TPole<TLacznaLiczbaZalacznikow> {
 public:
  using pitbr::TPole<TLacznaLiczbaZalacznikow>::TPole;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  QString SymbolZalacznika() const override { return QStringLiteral("PIT/BR"); }
};

// An amount box with its question (boxes 7, 17, 30 and 32).
class TPITBR_KwotaZPytaniem : public TPITBR_Kwota {
 public:
  using TPITBR_Kwota::TPITBR_Kwota;
  TPITBR_TakNie* Pytanie = nullptr;

 protected:
  void InitializeChilds() override;
};

#define PITBR_POLE(Name, Base) \
  class Name : public Base {   \
   public:                     \
    using Base::Base;          \
  };
PITBR_POLE(TPITBR_PodatnikMikroprzedsiebiorMalySredni, TPITBR_TakNie)
PITBR_POLE(TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1, TPITBR_Kwota)
PITBR_POLE(TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc, TPITBR_Zmienna)
PITBR_POLE(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita, TPITBR_KwotaZPytaniem)
PITBR_POLE(TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2, TPITBR_Kwota)
PITBR_POLE(TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3, TPITBR_Kwota)
PITBR_POLE(TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4, TPITBR_Kwota)
PITBR_POLE(TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5, TPITBR_Kwota)
PITBR_POLE(TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc, TPITBR_Zmienna)
PITBR_POLE(TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3, TPITBR_Kwota)
PITBR_POLE(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3, TPITBR_Kwota)
PITBR_POLE(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc, TPITBR_Zmienna)
PITBR_POLE(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc, TPITBR_Zmienna)
PITBR_POLE(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb, TPITBR_KwotaZPytaniem)
PITBR_POLE(TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, TPITBR_Kwota)
PITBR_POLE(TPITBR_KwKosztKwalifikPodlegOdlicz, TPITBR_Kwota)
PITBR_POLE(TPITBR_KwDochZZalaczPITB, TPITBR_Zmienna)
PITBR_POLE(TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, TPITBR_Kwota)
PITBR_POLE(TPITBR_BadaniaNaukowe, TPITBR_TakNie)
PITBR_POLE(TPITBR_PraceRozwojowe, TPITBR_TakNie)
PITBR_POLE(TPITBR_RodzBadaniaPodstawowe, TPITBR_Logiczne)
PITBR_POLE(TPITBR_RodzBadaniaStosowane, TPITBR_Logiczne)
PITBR_POLE(TPITBR_RodzBadaniaPrzemyslowe, TPITBR_Logiczne)
PITBR_POLE(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1, TPITBR_KwotaZPytaniem)
PITBR_POLE(TPITBR_LacznaKwOdliczZaRokPodatk, TPITBR_Kwota)
PITBR_POLE(TPITBR_KwDoZwrotu, TPITBR_KwotaZPytaniem)
PITBR_POLE(TPITBR_PIT36ProcNieodlNaPodstArt26eUst1, TPITBR_Zmienna)
PITBR_POLE(TPITBR_PIT36LProcNieodlNaPodstArt26eUst1, TPITBR_Zmienna)

// --- research units --------------------------------------------------------------------

// A text box of a research unit: its checks are the unit's.
class TPITBR_TekstJednostki : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
PITBR_POLE(TPITBR_NazwaPelnaJednostkiNaukowej, TPITBR_TekstJednostki)
PITBR_POLE(TKraj_JN, TPITBR_TekstJednostki)
PITBR_POLE(TWojewodztwo_JN, TPITBR_TekstJednostki)
PITBR_POLE(TPowiat_JN, TPITBR_TekstJednostki)
PITBR_POLE(TGmina_JN, TPITBR_TekstJednostki)
PITBR_POLE(TUlica_JN, TPITBR_TekstJednostki)
PITBR_POLE(TNrDomu_JN, TPITBR_TekstJednostki)
PITBR_POLE(TNrLokalu_JN, TPITBR_TekstJednostki)
PITBR_POLE(TMiejscowosc_JN, TPITBR_TekstJednostki)
PITBR_POLE(TKodPocztowy_JN, TPITBR_TekstJednostki)
PITBR_POLE(TPoczta_JN, TPITBR_TekstJednostki)
#undef PITBR_POLE

class TPITBR_AdresSiedzibyJednostkiNaukowej : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKraj_JN* PITBR_Kraj = nullptr;
  TWojewodztwo_JN* PITBR_Wojewodztwo = nullptr;
  TPowiat_JN* PITBR_Powiat = nullptr;
  TGmina_JN* PITBR_Gmina = nullptr;
  TUlica_JN* PITBR_Ulica = nullptr;
  TNrDomu_JN* PITBR_NrDomu = nullptr;
  TNrLokalu_JN* PITBR_NrLokalu = nullptr;
  TMiejscowosc_JN* PITBR_Miejscowosc = nullptr;
  TKodPocztowy_JN* PITBR_KodPocztowy = nullptr;
  TPoczta_JN* PITBR_Poczta = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITBR_DaneJednostkiNaukowej : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITBR_NazwaPelnaJednostkiNaukowej* PITBR_NazwaPelnaJednostkiNaukowej = nullptr;
  TPITBR_AdresSiedzibyJednostkiNaukowej* PITBR_AdresSiedzibyJednostkiNaukowej = nullptr;

  // The unit's checks of one of its boxes.
  void Sprawdz(TPFTekst* pPole);

 protected:
  void InitializeChilds() override;
};

// --- the annex and its list ----------------------------------------------------------------

// Box 1 with the surname, first name and birth date: the first annex of the
// person's list keeps them equal to the person's other forms and checks
// them; a later annex holds them outside the synchronisation and checks only
// the identifier.
class TPITBR_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

 protected:
  void DoCalculate() override;
  void DoCheck() override;

 private:
  bool WPierwszymZalaczniku() const;
};

class TPITBR : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TPITBR_DaneIdentyfikacyjneOsobyFizycznej* PITBR_DaneIdentyfikacyjne = nullptr;
  TPITBR_Rok* PITBR_Rok = nullptr;
  TPITBR_LacznaLiczbaPITBR* PITBR_LacznaLiczbaPITBR = nullptr;
  TPITBR_PodatnikMikroprzedsiebiorMalySredni* PITBR_PodatnikMikroprzedsiebiorMalySredni = nullptr;
  TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1* PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1 = nullptr;
  TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc*
      PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit50Proc = nullptr;
  TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita* PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita = nullptr;
  TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2* PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2 =
      nullptr;
  TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3*
      PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3 = nullptr;
  TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4*
      PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4 = nullptr;
  TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5*
      PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5 = nullptr;
  TPITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc*
      PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5Limit50Proc = nullptr;
  TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3* PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3 = nullptr;
  TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3* PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3 = nullptr;
  TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc*
      PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit50Proc = nullptr;
  TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc*
      PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit30Proc = nullptr;
  TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb* PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb = nullptr;
  TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8* PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8 =
      nullptr;
  TPITBR_KwKosztKwalifikPodlegOdlicz* PITBR_KwKosztKwalifikPodlegOdlicz = nullptr;
  TPITBR_KwDochZZalaczPITB* PITBR_KwDochZZalaczPITB = nullptr;
  TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG* PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG = nullptr;
  TPITBR_BadaniaNaukowe* PITBR_BadaniaNaukowe = nullptr;
  TPITBR_PraceRozwojowe* PITBR_PraceRozwojowe = nullptr;
  TPITBR_RodzBadaniaPodstawowe* PITBR_RodzBadaniaPodstawowe = nullptr;
  TPITBR_RodzBadaniaStosowane* PITBR_RodzBadaniaStosowane = nullptr;
  TPITBR_RodzBadaniaPrzemyslowe* PITBR_RodzBadaniaPrzemyslowe = nullptr;
  TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_1 = nullptr;
  TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_2 = nullptr;
  TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_3 = nullptr;
  TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1* PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1 = nullptr;
  TPITBR_LacznaKwOdliczZaRokPodatk* PITBR_LacznaKwOdliczZaRokPodatk = nullptr;
  TPITBR_KwDoZwrotu* PITBR_KwDoZwrotu = nullptr;
  TPITBR_PIT36ProcNieodlNaPodstArt26eUst1* PITBR_PIT36ProcNieodlNaPodstArt26eUst1 = nullptr;
  TPITBR_PIT36LProcNieodlNaPodstArt26eUst1* PITBR_PIT36LProcNieodlNaPodstArt26eUst1 = nullptr;

  // The annex is item 0 of the list that holds it.
  bool CzyJestToPierwszyZalacznik() const;
  // Whether box pPole of this annex is computed and checked: the amounts,
  // questions and choices only on the first annex, the identifier and the
  // research units on every annex.
  bool CzyWykonywacObliczeniaIKomunikaty(const TFormNode* pPole) const;
  // The first annex of the list that holds this one (this one without a list).
  TPITBR* PierwszyZalacznik() const;

  // The value and check rules of the annex's boxes.
  void Oblicz(TFormNode* pPole);
  void Sprawdz(TFormNode* pPole);

 protected:
  void InitializeChilds() override;

 private:
  bool NaLiscieDlaPierwszego(const TFormNode* pPole) const;
  void UstawPodpisyPytan();
  void ObliczA();
  void ObliczB();
  void ObliczC();
  void ObliczZwrot();
};

// The PIT/BR annexes of one person; the owners' lists derive from it.
class TPITyBR : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITBR; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/BR"); }
  TFormNode* AddPITBR() { return Dodaj(); }
};

// Registers PIT/BR (TPITBR) with the set.
void RejestrujPITBR(TZestawFormularzy* pZestaw);
