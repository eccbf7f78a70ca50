#pragma once

// The section and field classes of the PIT/O annex: the persons'
// identification, the deductions from income with the rehabilitation
// details, the deductions from tax with the child-relief choices, the donee
// blocks and the child blocks. Every field asks the annex's calculation gate
// in both passes (the gate attaches the placement messages); the rules of
// the rows come with the deductions themselves.
//
// The classes live in the namespace UPITO: several of them share their names
// with sections of the tax-scale return (TOdliczeniaOdDochodu and others).
// Class names drop the namespace, so box tokens and saved elements carry the
// plain names.

#include "engine/TABSLiczba.h"
#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"

#include <QString>

#include <array>

namespace UPITO {

// Asks the gate of the node's annex (for its messages) and answers it; true
// outside a PIT/O.
bool Bramka(TFormNode* pPole);

// A field of the annex: both passes ask the gate after the base's own step;
// a field the gate admits runs its own rule (Oblicz).
template <class TBase>
class TPolePITO : public TBase {
 public:
  using TBase::TBase;

 protected:
  void DoCalculate() override {
    TBase::DoCalculate();
    if (BramkaPola()) Oblicz();
  }
  // The field's rule, in both passes, once the gate admits the field.
  virtual void Oblicz() {}
  // Bramka(this) with the annex's gate found once (a field stays in the
  // annex it was built in).
  bool BramkaPola() {
    // Only a gate found is kept: a field asked before it reaches its annex
    // asks again.
    if (!FBramka) FBramka = BramkaObliczenFormularza(this);
    return !FBramka || FBramka->CzyWykonacObliczenia(this);
  }

 private:
  ICzyWykonacObliczenia* FBramka = nullptr;
};

// A working variable of the annex (no printed box).
template <class TBase>
class TZmiennaPITO : public TPolePITO<TBase> {
 public:
  using TPolePITO<TBase>::TPolePITO;
  bool ZmiennaFormularza() override { return true; }
};


#define UPITO_KWOTA(Name) \
  class Name : public TPolePITO<TKwota2Nieujemna> { \
   public:                                          \
    using TPolePITO::TPolePITO;                     \
  };
#define UPITO_ZMIENNA(Name) \
  class Name : public TZmiennaPITO<TKwota2Nieujemna> { \
   public:                                             \
    using TZmiennaPITO::TZmiennaPITO;                  \
  };
#define UPITO_POLE(Name, Base) \
  class Name : public TPolePITO<Base> { \
   public:                              \
    using TPolePITO::TPolePITO;         \
  };
#define UPITO_OPCJA(Name)           \
  class Name : public TEnumItem {   \
   public:                          \
    using TEnumItem::TEnumItem;     \
  };

// An amount row with its entry field as its only child.
#define UPITO_WIERSZ(Name, Wpis, KlasaWpisu)                       \
  UPITO_KWOTA(KlasaWpisu)                                          \
  class Name : public TPolePITO<TKwota2Nieujemna> {                \
   public:                                                         \
    using TPolePITO::TPolePITO;                                    \
    KlasaWpisu* Wpis = nullptr;                                    \
                                                                   \
   protected:                                                      \
    void InitializeChilds() override {                             \
      TPolePITO::InitializeChilds();                               \
      KOLTAR_MEMBER(Wpis, KlasaWpisu, this, QString(), true);      \
    }                                                              \
  };

// --- identification -------------------------------------------------------------------

// One person's identification on PIT/O; its calculation applies the default
// strike-outs and birth date as the gate admits them, and in the second
// column of an annex that leaves the spouse out it empties the spouse's data.
class TPITO_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

class TPITO_DaneIdentyfikacyjneMalzonkow : public TParaDanychIdentyfikacyjnych<TPITO_DaneIdentyfikacyjneOsobyFizycznej> {
 public:
  using TParaDanychIdentyfikacyjnych::TParaDanychIdentyfikacyjnych;
};

// Box 8a: the spouse's data are left out of the annex; kept equal on the
// first annex of every return of the same person (outside joint filing).
class TPITO_NieWypelniamDanychMalzonkaNaPITO : public TPolePITO<TPFLogiczne> {
 public:
  using TPolePITO::TPolePITO;
  QString SynchroTypes() override;
  QString GetContextData() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// The annex's year: the base year rule; its check only when the gate admits it.
class TPITO_Rok : public TRok {
 public:
  using TRok::TRok;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// The annex number: the 1-based position in the return's PIT/O list.
class TPITO_NrZalacznika : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;
  std::int32_t Min() override { return 0; }
  std::int32_t Max() override { return 99; }
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// --- deductions from income ---------------------------------------------------------------

// The rehabilitation details below the entry of the rehabilitation row.
UPITO_KWOTA(TPITO_ppLeki01)
UPITO_KWOTA(TPITO_ppLeki02)
UPITO_KWOTA(TPITO_ppLeki03)
UPITO_KWOTA(TPITO_ppLeki04)
UPITO_KWOTA(TPITO_ppLeki05)
UPITO_KWOTA(TPITO_ppLeki06)
UPITO_KWOTA(TPITO_ppLeki07)
UPITO_KWOTA(TPITO_ppLeki08)
UPITO_KWOTA(TPITO_ppLeki09)
UPITO_KWOTA(TPITO_ppLeki10)
UPITO_KWOTA(TPITO_ppLeki11)
UPITO_KWOTA(TPITO_ppLeki12)
// A month's deductible part of the medicines (pMiesiac 1..12).
void ObliczLekiMiesiaca(TPolePITO<TKwota2Nieujemna>* pPole, int pMiesiac);
template <int Miesiac>
class TPITO_ppLekiDoOdliczenia : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void Oblicz() override { ObliczLekiMiesiaca(this, Miesiac); }
};
class TPITO_ppLeki01DoOdliczenia : public TPITO_ppLekiDoOdliczenia<1> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki02DoOdliczenia : public TPITO_ppLekiDoOdliczenia<2> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki03DoOdliczenia : public TPITO_ppLekiDoOdliczenia<3> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki04DoOdliczenia : public TPITO_ppLekiDoOdliczenia<4> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki05DoOdliczenia : public TPITO_ppLekiDoOdliczenia<5> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki06DoOdliczenia : public TPITO_ppLekiDoOdliczenia<6> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki07DoOdliczenia : public TPITO_ppLekiDoOdliczenia<7> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki08DoOdliczenia : public TPITO_ppLekiDoOdliczenia<8> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki09DoOdliczenia : public TPITO_ppLekiDoOdliczenia<9> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki10DoOdliczenia : public TPITO_ppLekiDoOdliczenia<10> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki11DoOdliczenia : public TPITO_ppLekiDoOdliczenia<11> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
class TPITO_ppLeki12DoOdliczenia : public TPITO_ppLekiDoOdliczenia<12> {
 public:
  using TPITO_ppLekiDoOdliczenia::TPITO_ppLekiDoOdliczenia;
};
UPITO_KWOTA(TPITO_PiesAsystujacy)
UPITO_KWOTA(TPITO_SamochodOsobowy)
UPITO_KWOTA(TPITO_Przewodnik)
UPITO_KWOTA(TPITO_OdliczeniaRehabilitacyjneBezLimitu)
// The yearly deductible part of the dog (0), the car (1) or the guide (2):
// the expense up to its limit, and the person's parts of all PIT/O of the
// set against the same limit.
class TPITO_RehabRocznaDoOdliczenia : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;
  virtual int Rodzaj() const = 0;

 protected:
  void Oblicz() override;
};
#define UPITO_ROCZNA(Name, R)                                         \
  class Name : public TPITO_RehabRocznaDoOdliczenia {                 \
   public:                                                            \
    using TPITO_RehabRocznaDoOdliczenia::TPITO_RehabRocznaDoOdliczenia; \
    int Rodzaj() const override { return R; }                         \
  };
UPITO_ROCZNA(TPITO_PiesAsystujacyDoOdliczenia, 0)
UPITO_ROCZNA(TPITO_SamochodOsobowyDoOdliczenia, 1)
UPITO_ROCZNA(TPITO_PrzewodnikDoOdliczenia, 2)
#undef UPITO_ROCZNA
UPITO_POLE(TPITO_ppRehabNieObliczajAutomatem, TPFLogiczne)

class TPITO_pp1Rehabilitacyjne : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  // The month expenses PITO_ppLeki01..12 and their deductible parts
  // PITO_ppLeki01DoOdliczenia..12 (index 0 is January).
  std::array<TPoleFormularza*, 12> PITO_ppLeki{};
  TPITO_PiesAsystujacy* PITO_PiesAsystujacy = nullptr;
  TPITO_SamochodOsobowy* PITO_SamochodOsobowy = nullptr;
  TPITO_Przewodnik* PITO_Przewodnik = nullptr;
  TPITO_OdliczeniaRehabilitacyjneBezLimitu* PITO_OdliczeniaRehabilitacyjneBezLimitu = nullptr;
  std::array<TPoleFormularza*, 12> PITO_ppLekiDoOdliczenia{};
  TPITO_PiesAsystujacyDoOdliczenia* PITO_PiesAsystujacyDoOdliczenia = nullptr;
  TPITO_SamochodOsobowyDoOdliczenia* PITO_SamochodOsobowyDoOdliczenia = nullptr;
  TPITO_PrzewodnikDoOdliczenia* PITO_PrzewodnikDoOdliczenia = nullptr;
  TPITO_ppRehabNieObliczajAutomatem* PITO_ppRehabNieObliczajAutomatem = nullptr;

 protected:
  void InitializeChilds() override;
  // The sum of the sixteen deductible parts; empty when all are.
  void Oblicz() override;
};

// A row of the deductions from income (1 to 6 and 8 to 11): its entry capped
// by the chain of the section (the income cap, the 6% limit for rows 1 to 3,
// the limits of rows 8 and 10).
class TWierszPITO : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  virtual TPFKwotowe* PoleWpisu() const = 0;
  virtual int NrWiersza() const = 0;

 protected:
  void Oblicz() override;
  void DoCheck() override;
};

class TPITO_Rehabilitacyjne : public TWierszPITO {
 public:
  using TWierszPITO::TWierszPITO;
  TPITO_pp1Rehabilitacyjne* PITO_pp1Rehabilitacyjne = nullptr;
  TPFKwotowe* PoleWpisu() const override;
  int NrWiersza() const override { return 5; }

 protected:
  void InitializeChilds() override;
};

// The entry of a donation row (kind 0 public benefit, 1 religious worship,
// 2 blood donation, 3 separate acts): the person's parts of that kind over
// every donee block of every annex of the list.
class TWpisDarowizny : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  virtual int Rodzaj() const = 0;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void Oblicz() override;
};
#define UPITO_WPIS_DAROWIZNY(Name, R)       \
  class Name : public TWpisDarowizny {      \
   public:                                  \
    using TWpisDarowizny::TWpisDarowizny;   \
    int Rodzaj() const override { return R; } \
  };

// A row with its entry field as its only child.
#define UPITO_WIERSZ_DOCHODU(Name, Nr, Wpis, KlasaWpisu)            \
  class Name : public TWierszPITO {                                \
   public:                                                         \
    using TWierszPITO::TWierszPITO;                                \
    KlasaWpisu* Wpis = nullptr;                                    \
    TPFKwotowe* PoleWpisu() const override { return Wpis; }        \
    int NrWiersza() const override { return Nr; }                  \
                                                                   \
   protected:                                                      \
    void InitializeChilds() override {                             \
      TWierszPITO::InitializeChilds();                             \
      KOLTAR_MEMBER(Wpis, KlasaWpisu, this, QString(), true);      \
    }                                                              \
  };

// 6 % of the income (PIT-36/PIT-37) or of the revenue (PIT-28).
class TPITO_Limit6ProcDarowizn : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void Oblicz() override;
};
UPITO_WPIS_DAROWIZNY(TPITO_pp1DarowiznaLimitowanaPozytekPubliczny, 0)
UPITO_WPIS_DAROWIZNY(TPITO_pp1DarowiznaLimitowanaKultReligijny, 1)
UPITO_WPIS_DAROWIZNY(TPITO_pp1DarowiznaLimitowanaKrwiodawstwo, 2)
UPITO_WPIS_DAROWIZNY(TPITO_pp1DarowiznaOdrebneUstawy, 3)
UPITO_WIERSZ_DOCHODU(TPITO_DarowiznaLimitowanaPozytekPubliczny, 1, PITO_pp1DarowiznaLimitowanaPozytekPubliczny,
                     TPITO_pp1DarowiznaLimitowanaPozytekPubliczny)
UPITO_WIERSZ_DOCHODU(TPITO_DarowiznaLimitowanaKultReligijny, 2, PITO_pp1DarowiznaLimitowanaKultReligijny,
                     TPITO_pp1DarowiznaLimitowanaKultReligijny)
UPITO_WIERSZ_DOCHODU(TPITO_DarowiznaLimitowanaKrwiodawstwo, 3, PITO_pp1DarowiznaLimitowanaKrwiodawstwo,
                     TPITO_pp1DarowiznaLimitowanaKrwiodawstwo)
UPITO_WIERSZ_DOCHODU(TPITO_DarowiznaOdrebneUstawy, 4, PITO_pp1DarowiznaOdrebneUstawy, TPITO_pp1DarowiznaOdrebneUstawy)
UPITO_KWOTA(TPITO_pp1ZwrotSwiadczen)
UPITO_WIERSZ_DOCHODU(TPITO_ZwrotSwiadczen, 6, PITO_pp1ZwrotSwiadczen, TPITO_pp1ZwrotSwiadczen)
// An option of the earlier internet use: checked only when the gate admits
// the choice.
class TOpcjaOkresuInternetu : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;

 protected:
  void DoCheck() override;
};
class TOkresKorzystZUlgiInternetZaRokUbiegly : public TOpcjaOkresuInternetu {
 public:
  using TOpcjaOkresuInternetu::TOpcjaOkresuInternetu;
};
class TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly : public TOpcjaOkresuInternetu {
 public:
  using TOpcjaOkresuInternetu::TOpcjaOkresuInternetu;
};
class TPITO_OkresKorzystZUlgiInternet : public TPolePITO<TPFEnum> {
 public:
  using TPolePITO::TPolePITO;
  TOkresKorzystZUlgiInternetZaRokUbiegly* OkresKorzystZUlgiInternetZaRokUbiegly = nullptr;
  TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly* OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly = nullptr;

 protected:
  void InitializeChilds() override;
  // The choice's own check only when the gate admits it.
  void DoCheck() override;
};
UPITO_KWOTA(TPITO_pp1UlgaInternetowa)
UPITO_WIERSZ_DOCHODU(TPITO_UlgaInternetowa, 8, PITO_pp1UlgaInternetowa, TPITO_pp1UlgaInternetowa)
UPITO_KWOTA(TPITO_pp1Technologie)
UPITO_WIERSZ_DOCHODU(TPITO_Technologie, 9, PITO_pp1Technologie, TPITO_pp1Technologie)
UPITO_KWOTA(TPITO_ppWplatyNaIKZE)
UPITO_WIERSZ_DOCHODU(TPITO_WplatyNaIKZE, 10, PITO_ppWplatyNaIKZE, TPITO_ppWplatyNaIKZE)
UPITO_KWOTA(TPITO_pp1InneUlgiOdDochodu)
UPITO_WIERSZ_DOCHODU(TPITO_InneUlgiOdDochodu, 11, PITO_pp1InneUlgiOdDochodu, TPITO_pp1InneUlgiOdDochodu)
#undef UPITO_WIERSZ_DOCHODU
#undef UPITO_WPIS_DAROWIZNY
// Rows 1 to 6 and 8 to 11 of the person; empty when all ten are.
class TPITO_RazemOdliczeniaOdDochodu : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void Oblicz() override;
};
// The income after deductions (PIT-36/PIT-37) or the revenue after losses
// and contributions (PIT-28) the rows may take.
class TPITO_MaxKwOdliczeniaOdDochodu : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void Oblicz() override;
};

// One person's deductions from income.
class TOdliczeniaOdDochodu : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPITO_Limit6ProcDarowizn* PITO_Limit6ProcDarowizn = nullptr;
  TPITO_DarowiznaLimitowanaPozytekPubliczny* PITO_DarowiznaLimitowanaPozytekPubliczny = nullptr;
  TPITO_DarowiznaLimitowanaKultReligijny* PITO_DarowiznaLimitowanaKultReligijny = nullptr;
  TPITO_DarowiznaLimitowanaKrwiodawstwo* PITO_DarowiznaLimitowanaKrwiodawstwo = nullptr;
  TPITO_DarowiznaOdrebneUstawy* PITO_DarowiznaOdrebneUstawy = nullptr;
  TPITO_Rehabilitacyjne* PITO_Rehabilitacyjne = nullptr;
  TPITO_ZwrotSwiadczen* PITO_ZwrotSwiadczen = nullptr;
  TPITO_OkresKorzystZUlgiInternet* PITO_OkresKorzystZUlgiInternet = nullptr;
  TPITO_UlgaInternetowa* PITO_UlgaInternetowa = nullptr;
  TPITO_Technologie* PITO_Technologie = nullptr;
  TPITO_WplatyNaIKZE* PITO_WplatyNaIKZE = nullptr;
  TPITO_InneUlgiOdDochodu* PITO_InneUlgiOdDochodu = nullptr;
  TPITO_RazemOdliczeniaOdDochodu* PITO_RazemOdliczeniaOdDochodu = nullptr;
  TPITO_MaxKwOdliczeniaOdDochodu* PITO_MaxKwOdliczeniaOdDochodu = nullptr;

 protected:
  void InitializeChilds() override;
};

class TOdliczeniaOdDochoduMalzonkow : public TParaDanychOsob<TOdliczeniaOdDochodu> {
 public:
  using TParaDanychOsob::TParaDanychOsob;
  TOdliczeniaOdDochodu* GetOdliczeniaOdDochodu(int k) const { return Kolumna(k); }
  TOdliczeniaOdDochodu* OdliczeniaOdDochoduOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};

// The kind of the other deductions; checked only when the gate admits it.
class TPITO_InneUlgiOdDochodu_opis : public TPolePITO<TPFTekst> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCheck() override;
};

// --- deductions from tax --------------------------------------------------------------------

// A capped row of the deductions from tax (rows 1, 2, 4 and 5): its entry
// settled against the common maximum after the cells before it.
class TWierszOdPodatku : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  virtual TPFKwotowe* PoleWpisu() const = 0;
  // 0 row 1, 1 row 2, 2 row 4, 3 row 5.
  virtual int NrWiersza() const = 0;

 protected:
  void Oblicz() override;
};
#define UPITO_WIERSZ_PODATKU(Name, Nr, Wpis, KlasaWpisu)          \
  UPITO_KWOTA(KlasaWpisu)                                          \
  class Name : public TWierszOdPodatku {                           \
   public:                                                         \
    using TWierszOdPodatku::TWierszOdPodatku;                      \
    KlasaWpisu* Wpis = nullptr;                                    \
    TPFKwotowe* PoleWpisu() const override { return Wpis; }        \
    int NrWiersza() const override { return Nr; }                  \
                                                                   \
   protected:                                                      \
    void InitializeChilds() override {                             \
      TWierszOdPodatku::InitializeChilds();                        \
      KOLTAR_MEMBER(Wpis, KlasaWpisu, this, QString(), true);      \
    }                                                              \
  };
UPITO_WIERSZ_PODATKU(TPITO_UlgaZaWyszkolenieUczniow, 0, PITO_pp1UlgaZaWyszkolenieUczniow,
                     TPITO_pp1UlgaZaWyszkolenieUczniow)
UPITO_WIERSZ_PODATKU(TPITO_SkladkiZUSAktywiz, 1, PITO_pp1SkladkiZUSAktywiz, TPITO_pp1SkladkiZUSAktywiz)
// The person's maximum child relief from part E (41d / 42d).
class TPITO_ppUlgaNaDzieci : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
// The person's income for the one-child condition.
class TPITO_DochodWarunkujacyOdliczUlgiNaDzieci : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void DoCalculate() override;
  void Oblicz() override;
};
// 41b / 42b: the joint part divided between the spouses by halves; open on
// separate returns with a joint amount where both first annexes compute.
class TPITO_pp2UlgaNaDzieci : public TPolePITO<TPFLogiczne> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCalculate() override;
};
// The child relief deducted (41 / 42).
class TPITO_UlgaNaDzieci : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  TPITO_ppUlgaNaDzieci* PITO_ppUlgaNaDzieci = nullptr;
  TPITO_DochodWarunkujacyOdliczUlgiNaDzieci* PITO_DochodWarunkujacyOdliczUlgiNaDzieci = nullptr;
  TPITO_pp2UlgaNaDzieci* PITO_pp2UlgaNaDzieci = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void Oblicz() override;
};
UPITO_KWOTA(TPITO_pp1UlgaArt27g)
// Foreign social contributions of the art. 27g relief (43b / 44b).
class TPITO_ppSkladkSpolecznDotUlgArt27g : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCheck() override;
};
class TPITO_UlgaArt27g : public TWierszOdPodatku {
 public:
  using TWierszOdPodatku::TWierszOdPodatku;
  TPITO_pp1UlgaArt27g* PITO_pp1UlgaArt27g = nullptr;
  TPITO_ppSkladkSpolecznDotUlgArt27g* PITO_ppSkladkSpolecznDotUlgArt27g = nullptr;
  TPFKwotowe* PoleWpisu() const override { return PITO_pp1UlgaArt27g; }
  int NrWiersza() const override { return 2; }

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
UPITO_WIERSZ_PODATKU(TPITO_InneUlgiOdPodatku, 3, PITO_pp1InneUlgiOdPodatku, TPITO_pp1InneUlgiOdPodatku)
#undef UPITO_WIERSZ_PODATKU
// Rows 1 to 5 of the column; empty when all five are.
class TPITO_RazemOdliczeniaOdPodatku : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void Oblicz() override;
};

// One person's deductions from tax.
class TOdliczeniaOdPodatku : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPITO_UlgaZaWyszkolenieUczniow* PITO_UlgaZaWyszkolenieUczniow = nullptr;
  TPITO_SkladkiZUSAktywiz* PITO_SkladkiZUSAktywiz = nullptr;
  TPITO_UlgaNaDzieci* PITO_UlgaNaDzieci = nullptr;
  TPITO_UlgaArt27g* PITO_UlgaArt27g = nullptr;
  TPITO_InneUlgiOdPodatku* PITO_InneUlgiOdPodatku = nullptr;
  TPITO_RazemOdliczeniaOdPodatku* PITO_RazemOdliczeniaOdPodatku = nullptr;

 protected:
  void InitializeChilds() override;
};

class TOdliczeniaOdPodatkuMalzonkow : public TParaDanychOsob<TOdliczeniaOdPodatku> {
 public:
  using TParaDanychOsob::TParaDanychOsob;
  TOdliczeniaOdPodatku* GetOdliczeniaOdPodatku(int k) const { return Kolumna(k); }
  TOdliczeniaOdPodatku* OdliczeniaOdPodatkuOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};

// The computation choice of the child relief, its copies and options.
UPITO_OPCJA(TUlgaNaDzieciObliczanaSamodzielnie)
UPITO_OPCJA(TUlgaNaDzieciObliczanaPrzezProgram)
UPITO_OPCJA(TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane)
class TPITO_pp1UlgaNaDzieci_pod : public TPolePITO<TPFEnum> {
 public:
  using TPolePITO::TPolePITO;
  TUlgaNaDzieciObliczanaSamodzielnie* UlgaNaDzieciObliczanaSamodzielnie = nullptr;
  TUlgaNaDzieciObliczanaPrzezProgram* UlgaNaDzieciObliczanaPrzezProgram = nullptr;
  TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane* UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane = nullptr;

 protected:
  void InitializeChilds() override;
  // The first column's copy: the missing choice despite child data.
  void DoCheck() override;
};
class TPITO_pp1UlgaNaDzieci_mal : public TPITO_pp1UlgaNaDzieci_pod {
 public:
  using TPITO_pp1UlgaNaDzieci_pod::TPITO_pp1UlgaNaDzieci_pod;
};
class TPITO_pp1UlgaNaDzieci : public TPITO_pp1UlgaNaDzieci_pod {
 public:
  using TPITO_pp1UlgaNaDzieci_pod::TPITO_pp1UlgaNaDzieci_pod;
  TPITO_pp1UlgaNaDzieci_pod* PITO_pp1UlgaNaDzieci_pod = nullptr;
  TPITO_pp1UlgaNaDzieci_mal* PITO_pp1UlgaNaDzieci_mal = nullptr;

 protected:
  void InitializeChilds() override;
  // Annex 1: the common field and the persons' copies kept equal.
  void DoCalculate() override;
  // The copies disagree in joint filing.
  void DoCheck() override;
};

// The income condition of the one-child relief, its copies and options.
UPITO_OPCJA(TDochodMalzonkowWZwiazkuPrzezCalyRok)
UPITO_OPCJA(TDochodOsSamotnieWychowujacejDziecko)
UPITO_OPCJA(TDochodOsNiePozostajacejWZwiazku)
class TPITO_pp3UlgaNaDzieci_pod : public TPolePITO<TPFEnum> {
 public:
  using TPolePITO::TPolePITO;
  TDochodMalzonkowWZwiazkuPrzezCalyRok* DochodMalzonkowWZwiazkuPrzezCalyRok = nullptr;
  TDochodOsSamotnieWychowujacejDziecko* DochodOsSamotnieWychowujacejDziecko = nullptr;
  TDochodOsNiePozostajacejWZwiazku* DochodOsNiePozostajacejWZwiazku = nullptr;

 protected:
  void InitializeChilds() override;
  // Availability (the common field) and presetting (a copy).
  void DoCalculate() override;
  // The missing choice for one child.
  void DoCheck() override;
};
class TPITO_pp3UlgaNaDzieci : public TPITO_pp3UlgaNaDzieci_pod {
 public:
  using TPITO_pp3UlgaNaDzieci_pod::TPITO_pp3UlgaNaDzieci_pod;
  TPITO_pp3UlgaNaDzieci_pod* PITO_pp3UlgaNaDzieci_pod = nullptr;
  TPITO_pp3UlgaNaDzieci_pod* PITO_pp3UlgaNaDzieci_mal = nullptr;

 protected:
  void InitializeChilds() override;
  // After the availability: the common field and the copies kept equal.
  void DoCalculate() override;
  void DoCheck() override;
};

// The tax (lump sum) less the health contributions: the common maximum of
// the deductions from tax.
class TPITO_MaxKwOdliczeniaOdPodatku : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void DoCalculate() override;
  void Oblicz() override;
};
// Box 40: the children in use over every annex of the list.
class TPITO_LiczbaDzieci : public TPolePITO<TABSLiczba> {
 public:
  using TPolePITO::TPolePITO;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
// Box 45: the kind of the other reliefs from tax.
class TPITO_InneUlgiOdPodatku_opis : public TPolePITO<TPFTekst> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCheck() override;
};

// The annex-wide part of the deductions from tax.
class TPITO_OdliczeniaOdPodatku : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITO_MaxKwOdliczeniaOdPodatku* PITO_MaxKwOdliczeniaOdPodatku = nullptr;
  TPITO_pp1UlgaNaDzieci* PITO_pp1UlgaNaDzieci = nullptr;
  TPITO_pp3UlgaNaDzieci* PITO_pp3UlgaNaDzieci = nullptr;
  TPITO_LiczbaDzieci* PITO_LiczbaDzieci = nullptr;
  TPITO_InneUlgiOdPodatku_opis* PITO_InneUlgiOdPodatku_opis = nullptr;

 protected:
  void InitializeChilds() override;
};

// The method of the art. 27g relief, with a copy per column.
UPITO_OPCJA(TUlgaArt27gObliczanaPrzezProgram)
UPITO_OPCJA(TUlgaArt27gObliczanaSamodzielnie)
class TPITO_ppSposobObliczeniaUlgaArt27g_pod : public TPolePITO<TPFEnum> {
 public:
  using TPolePITO::TPolePITO;
  TUlgaArt27gObliczanaPrzezProgram* UlgaArt27gObliczanaPrzezProgram = nullptr;
  TUlgaArt27gObliczanaSamodzielnie* UlgaArt27gObliczanaSamodzielnie = nullptr;
  // A copy passes its calculation lock on to its options.
  void SetCalcLock(bool Value) override;

 protected:
  void InitializeChilds() override;
  // A copy: the foreign choices of PIT-36 and the countries of the PIT/ZG.
  void DoCheck() override;
};
class TPITO_ppSposobObliczeniaUlgaArt27g : public TPITO_ppSposobObliczeniaUlgaArt27g_pod {
 public:
  using TPITO_ppSposobObliczeniaUlgaArt27g_pod::TPITO_ppSposobObliczeniaUlgaArt27g_pod;
  TPITO_ppSposobObliczeniaUlgaArt27g_pod* PITO_ppSposobObliczeniaUlgaArt27g_pod = nullptr;
  TPITO_ppSposobObliczeniaUlgaArt27g_pod* PITO_ppSposobObliczeniaUlgaArt27g_mal = nullptr;
  // The copy of the column that holds person k.
  TPITO_ppSposobObliczeniaUlgaArt27g_pod* KopiaOsoby(TKogoDane k) const;

 protected:
  void InitializeChilds() override;
  // Keeps the common field and its copies in step (annex 1, value pass).
  void DoCalculate() override;
  // The copies differ in a joint settlement.
  void DoCheck() override;
};

// --- donee blocks -------------------------------------------------------------------------

UPITO_KWOTA(TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw)
UPITO_KWOTA(TPITO_ppDarowiznaLimitowanaKultReligijnyKw)
UPITO_KWOTA(TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw)
UPITO_KWOTA(TPITO_ppDarowiznaOdrebneUstawyKw)
class TPITO_KwotaDarowizny : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw* PITO_ppDarowiznaLimitowanaPozytekPublicznyKw = nullptr;
  TPITO_ppDarowiznaLimitowanaKultReligijnyKw* PITO_ppDarowiznaLimitowanaKultReligijnyKw = nullptr;
  TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw* PITO_ppDarowiznaLimitowanaKrwiodawstwoKw = nullptr;
  TPITO_ppDarowiznaOdrebneUstawyKw* PITO_ppDarowiznaOdrebneUstawyKw = nullptr;
  // The kind part 0..3 (public benefit, religious worship, blood donation,
  // separate acts).
  TPFKwotowe* Rodzaj(int r) const;

 protected:
  void InitializeChilds() override;
  // The sum of the four kind parts; empty when all are.
  void Oblicz() override;
  // The missing amount of a block with a donee.
  void DoCheck() override;
};
class TPITO_KwotaDarowiznyOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPITO_KwotaDarowizny* PITO_KwotaDarowizny = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITO_KwotaDarowiznyMalzonkow : public TParaDanychOsob<TPITO_KwotaDarowiznyOsoby> {
 public:
  using TParaDanychOsob::TParaDanychOsob;
  TPITO_KwotaDarowiznyOsoby* GetKwotaDarowizny(int k) const { return Kolumna(k); }
  TPITO_KwotaDarowiznyOsoby* KwotaDarowiznyOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};

// A donee field; its check (with the full check, in a block that is not
// empty) reports what is missing (pRodzaj: 0 name, 1 country, 2 locality,
// 3 street, 4 house, 5 flat, 6 postal code, 7 post office).
void SprawdzPoleObdarowanego(TPoleFormularza* pPole, int pRodzaj);
template <int Rodzaj>
class TPoleObdarowanego : public TPolePITO<TPFTekst> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void DoCheck() override {
    TPolePITO::DoCheck();
    SprawdzPoleObdarowanego(this, Rodzaj);
  }
};
#define UPITO_OBDAROWANY(Name, R)              \
  class Name : public TPoleObdarowanego<R> {   \
   public:                                     \
    using TPoleObdarowanego::TPoleObdarowanego; \
  };
UPITO_OBDAROWANY(TPITO_NazwaObdarowanego, 0)
UPITO_OBDAROWANY(TPITO_KrajObdarowanego, 1)
UPITO_OBDAROWANY(TPITO_MiejscObdarowanego, 2)
UPITO_OBDAROWANY(TPITO_UlicaObdarowanego, 3)
UPITO_OBDAROWANY(TPITO_NrDomuObdarowanego, 4)
UPITO_OBDAROWANY(TPITO_NrLokObdarowanego, 5)
UPITO_OBDAROWANY(TPITO_KodPocztObdarowanego, 6)
UPITO_OBDAROWANY(TPITO_PocztaObdarowanego, 7)
#undef UPITO_OBDAROWANY
class TPITO_InformacjaOObdarowanymIDarowiznie : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // Set by the conversion of settlements only.
  bool IstnialPrzedKonwersjaDlaPodatnika = false;
  bool IstnialPrzedKonwersjaDlaMalzonka = false;
  TPITO_NazwaObdarowanego* PITO_NazwaObdarowanego = nullptr;
  TPITO_KrajObdarowanego* PITO_KrajObdarowanego = nullptr;
  TPITO_MiejscObdarowanego* PITO_MiejscObdarowanego = nullptr;
  TPITO_UlicaObdarowanego* PITO_UlicaObdarowanego = nullptr;
  TPITO_NrDomuObdarowanego* PITO_NrDomuObdarowanego = nullptr;
  TPITO_NrLokObdarowanego* PITO_NrLokObdarowanego = nullptr;
  TPITO_KodPocztObdarowanego* PITO_KodPocztObdarowanego = nullptr;
  TPITO_PocztaObdarowanego* PITO_PocztaObdarowanego = nullptr;
  TPITO_KwotaDarowiznyMalzonkow* PITO_KwotaDarowiznyMalzonkow = nullptr;
  // Every donee field and, for both persons, the total and its kind parts
  // are null.
  bool SekcjaJestPusta();

 protected:
  void InitializeChilds() override;
};

// --- child blocks ---------------------------------------------------------------------------

UPITO_POLE(TPITO_Miesiac, TPFLogiczne)
// Twelve month boxes reached by GetMiesiac (1..12).
class TPITO_OdliczenieMiesiacami : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITO_Miesiac* GetMiesiac(int m) const { return m >= 1 && m <= 12 ? FMiesiace[m - 1] : nullptr; }
  bool AtLestOneChecked();
  // The first ticked month box, else nullptr.
  TPITO_Miesiac* FirstCheckedMounth();

 protected:
  void InitializeChilds() override;

 private:
  std::array<TPITO_Miesiac*, 12> FMiesiace{};
};

// The child's maximum in one month by its number.
class TPITO_MaxKwUlgiNaDziecko : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;
  int Miesiac = 0;

 protected:
  void Oblicz() override;
};
// The child's number among the person's children in one month.
class TPITO_NrDziecka : public TZmiennaPITO<TABSLiczba> {
 public:
  using TZmiennaPITO::TZmiennaPITO;
  int Miesiac = 0;
  std::int32_t Min() override { return 0; }
  std::int32_t Max() override { return 9999; }

 protected:
  void Oblicz() override;
};
template <class TPoleMiesiaca>
class TPITO_Miesiace : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPoleMiesiaca* GetMiesiac(int m) const { return m >= 1 && m <= 12 ? FMiesiace[m - 1] : nullptr; }

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    for (int m = 1; m <= 12; ++m) {
      FMiesiace[m - 1] = TFormNode::CreateObj<TPoleMiesiaca>(this, Tq2017::PodpisMiesiacaPITO(m), true);
      FMiesiace[m - 1]->Miesiac = m;
    }
  }

 private:
  std::array<TPoleMiesiaca*, 12> FMiesiace{};
};
class TPITO_MaxKwUlgiNaDzieckoMiesiacami : public TPITO_Miesiace<TPITO_MaxKwUlgiNaDziecko> {
 public:
  using TPITO_Miesiace::TPITO_Miesiace;
};
class TPITO_NrDzieckaMiesiacami : public TPITO_Miesiace<TPITO_NrDziecka> {
 public:
  using TPITO_Miesiace::TPITO_Miesiace;
};

UPITO_POLE(TPITO_OdliczenieCalyRok, TPFLogiczne)
// The child's maximum over the year: the twelve months summed.
class TPITO_MaxKwUlgiNaDzieckoZSekcji : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void Oblicz() override;
};
// The other guardian's share of the child's relief.
class TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;

 protected:
  void Oblicz() override;
  void DoCheck() override;
};
// The entitled amount for the child (159 / 160 + 10(k-1)).
class TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci : public TPolePITO<TKwota2Nieujemna> {
 public:
  using TPolePITO::TPolePITO;
  TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci* PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// One person's part of a child block.
class TPITO_OdliczeniePITOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPITO_OdliczenieCalyRok* PITO_OdliczenieCalyRok = nullptr;
  TPITO_OdliczenieMiesiacami* PITO_OdliczenieMiesiacami = nullptr;
  TPITO_MaxKwUlgiNaDzieckoZSekcji* PITO_MaxKwUlgiNaDzieckoZSekcji = nullptr;
  TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* PITO_PrzyslugOdliczenieZTytUlgiNaDzieci = nullptr;
  TPITO_MaxKwUlgiNaDzieckoMiesiacami* PITO_MaxKwUlgiNaDzieckoMiesiacami = nullptr;
  TPITO_NrDzieckaMiesiacami* PITO_NrDzieckaMiesiacami = nullptr;

  // The whole-year box when ticked, else the first ticked month, else nullptr.
  TPFLogiczne* FirstCheckedYearOrMonth();
  // The whole-year box or the box of month m (1..12) is ticked.
  bool WMiesiacu(int m);

 protected:
  void InitializeChilds() override;
  // The whole year against the months: the box the user touched last wins.
  void DoCalculate() override;
  // Months ticked before the birth.
  void DoCheck() override;
};

class TPITO_OdliczeniePITMalzonkow : public TParaMalzonkow<TPITO_OdliczeniePITOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;
  TPITO_OdliczeniePITOsoby* GetOdliczeniePIT(int k) const { return Kolumna(k); }
  TPITO_OdliczeniePITOsoby* OdliczeniePITOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};

// The joint maximum of a child both spouses claim for the same months.
class TPITO_MaxKwUlgiNaDzieckoWspolna : public TZmiennaPITO<TKwota2Nieujemna> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void Oblicz() override;
};
// The block is in use: identified, or a period ticked.
class TPITO_WymaganeDaneDziecka : public TZmiennaPITO<TPFLogiczne> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void DoCalculate() override;
  void Oblicz() override;
};
// A child's identification field: its check reports a repeated child.
void SprawdzPowtorzenieDziecka(TFormNode* pPole);
template <class TBase>
class TPoleDziecka : public TPolePITO<TBase> {
 public:
  using TPolePITO<TBase>::TPolePITO;

 protected:
  void DoCheck() override {
    TPolePITO<TBase>::DoCheck();
    SprawdzPowtorzenieDziecka(this);
  }
};
#define UPITO_POLE_DZIECKA(Name, Base) \
  class Name : public TPoleDziecka<Base> { \
   public:                                 \
    using TPoleDziecka::TPoleDziecka;      \
  };
UPITO_POLE_DZIECKA(TPITO_NazwiskoDziecka, TPFTekst)
UPITO_POLE_DZIECKA(TPITO_ImieDziecka, TPFTekst)
#undef UPITO_POLE_DZIECKA
class TPITO_PESELDziecka : public TPoleDziecka<TPesel> {
 public:
  using TPoleDziecka::TPoleDziecka;

 protected:
  void DoCheck() override;
};
class TPITO_DataUrDziecka : public TPoleDziecka<TPFData> {
 public:
  using TPoleDziecka::TPoleDziecka;

 protected:
  void DoCheck() override;
};
// The birth date the block counts with: the PESEL's, or the one entered.
class TPITO_DefDataUrodzeniaDziecka : public TZmiennaPITO<TPFData> {
 public:
  using TZmiennaPITO::TZmiennaPITO;

 protected:
  void DoCalculate() override;
  void Oblicz() override;
  void DoCheck() override;
};

// A child block: itself a field whose variant tells whether it is null.
class TPITO_DaneIdentyfikacyjneDziecka : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;
  // Set by the conversion of settlements only.
  bool IstnialPrzedKonwersjaDlaPodatnika = false;
  bool IstnialPrzedKonwersjaDlaMalzonka = false;
  TPITO_MaxKwUlgiNaDzieckoWspolna* PITO_MaxKwUlgiNaDzieckoWspolna = nullptr;
  TPITO_WymaganeDaneDziecka* PITO_WymaganeDaneDziecka = nullptr;
  TPITO_NazwiskoDziecka* PITO_NazwiskoDziecka = nullptr;
  TPITO_PESELDziecka* PITO_PESELDziecka = nullptr;
  TPITO_DataUrDziecka* PITO_DataUrDziecka = nullptr;
  TPITO_ImieDziecka* PITO_ImieDziecka = nullptr;
  TPITO_DefDataUrodzeniaDziecka* PITO_DefDataUrodzeniaDziecka = nullptr;
  TPITO_OdliczeniePITMalzonkow* PITO_OdliczeniePITMalzonkow = nullptr;

  QVariant GetAsVariant() override;
  void SetAsVariant(const QVariant&) override {}
  // Any of PESEL, surname, first name or birth date is filled.
  bool PodanoDaneDziecka();
  // The first filled of PESEL, first name, surname and birth date, else nullptr.
  TPoleFormularza* FirstNotEmptyIdentyficationField();
  TPITO_OdliczeniePITOsoby* GetOdliczeniePIT(int k) const { return PITO_OdliczeniePITMalzonkow->GetOdliczeniePIT(k); }
  // The first ticked box of column pKogo (1 or 2, by position; 0: column 1,
  // else column 2), else nullptr.
  TPFLogiczne* FirstCheckedYearOrMountIdx(TKogoDane pKogo);
  // The same for the column that holds person pKogo (kdUndef as above).
  TPFLogiczne* FirstCheckedYearOrMountOso(TKogoDane pKogo);

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  // The identification against the periods ticked.
  void DoCheck() override;
};

// The program computes the amounts of part E (the annex's own choice).
class TPITO_UlgaNaDzieciObliczanaAutomatycznie : public TPolePITO<TPFLogiczne> {
 public:
  using TPolePITO::TPolePITO;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
};

#undef UPITO_KWOTA
#undef UPITO_ZMIENNA
#undef UPITO_POLE
#undef UPITO_OPCJA
#undef UPITO_WIERSZ

}  // namespace UPITO
