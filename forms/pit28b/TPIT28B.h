#pragma once

// PIT-28/B: the taxpayer's shares of the revenue of up to two partnerships
// of natural persons. Each partnership section takes the partnership's
// revenue by lump-sum rate, origin and exemption and the taxpayer's share,
// and computes the taxpayer's part of every box; the totals section adds
// the two sections up. PIT-28 sums the totals section of every enabled
// annex of its list (boxes 65-76).
//
// Rates appear in names in tenths of a per cent (30 is 3.0%).

#include <array>

#include "engine/TABSLiczba.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFDouble.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"

class TPIT28B;
class TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki;

// A box that totals its own sub-boxes (empty when all are).
class TPIT28B_Suma : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// The taxpayer's part of a partnership box: S x (U / 100) with S the source
// box and U the share of the same section, rounded to 0.0001 zł ties to
// even, then stored with the box's own rounding. Empty when S or U is.
class TPIT28B_CzescPodatnika : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FZrodlo = nullptr;

  // The product in 1/10000 zł.
  static Currency Czesc(Currency pKwota, long double pUdzial);

 protected:
  void DoCalculate() override;
};

// A box of the totals section: the same box of section 1 plus that of
// section 2.
class TPIT28B_Razem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FZrodlo1 = nullptr;
  TPFKwotowe* FZrodlo2 = nullptr;

 protected:
  void DoCalculate() override;
};

// --- the partnership section ---------------------------------------------------------

// Boxes 7 and 8 and 9 with their section checks.
class TPIT28B_NazwaSpolki : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
class TPIT28B_NIPSP : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};
// The share is used exactly as typed (a step of 1e-9 is no rounding).
class TPIT28B_Udzial : public TPFDouble {
 public:
  using TPFDouble::TPFDouble;
  double Digit() override { return 0.000000001; }

 protected:
  void DoCheck() override;
};
// Box 11a: the message that the section has no revenue by rate.
class TPIT28B_PierwszePodpole : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// Box 10: the twelve rate totals.
class TPIT28B_PrzychSP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
TQ2017_POLE(TPIT28B_PrzychPodatnika, TPIT28B_CzescPodatnika)

// One rate of a section: the partnership's box with four entry boxes, its
// art. 17 box with two, and the taxpayer's mirrors of both.
#define PIT28B_STAWKA(K, PierwszaBaza)                                                                             \
  TQ2017_POLE(TPIT28B_pp1Przych##K##Polska, PierwszaBaza)                                                          \
  TQ2017_POLE(TPIT28B_pp1Przych##K##Zagranica, TKwota2Nieujemna)                                                   \
  TQ2017_POLE(TPIT28B_pp2Przych##K##Polska, TKwota2Nieujemna)                                                      \
  TQ2017_POLE(TPIT28B_pp2Przych##K##Zagranica, TKwota2Nieujemna)                                                   \
  class TPIT28B_Przych##K : public TPIT28B_Suma {                                                                  \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_pp1Przych##K##Polska* PIT28B_pp1Przych##K##Polska = nullptr;                                           \
    TPIT28B_pp1Przych##K##Zagranica* PIT28B_pp1Przych##K##Zagranica = nullptr;                                     \
    TPIT28B_pp2Przych##K##Polska* PIT28B_pp2Przych##K##Polska = nullptr;                                           \
    TPIT28B_pp2Przych##K##Zagranica* PIT28B_pp2Przych##K##Zagranica = nullptr;                                     \
    std::array<TPFKwotowe*, 4> Podpola() const {                                                                   \
      return {PIT28B_pp1Przych##K##Polska, PIT28B_pp1Przych##K##Zagranica, PIT28B_pp2Przych##K##Polska,            \
              PIT28B_pp2Przych##K##Zagranica};                                                                     \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };                                                                                                               \
  TQ2017_POLE(TPIT28B_ppPrzych##K##art17Polska, TKwota2Nieujemna)                                                  \
  TQ2017_POLE(TPIT28B_ppPrzych##K##art17Zagranica, TKwota2Nieujemna)                                               \
  class TPIT28B_Przych##K##art17 : public TPIT28B_Suma {                                                           \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_ppPrzych##K##art17Polska* PIT28B_ppPrzych##K##art17Polska = nullptr;                                   \
    TPIT28B_ppPrzych##K##art17Zagranica* PIT28B_ppPrzych##K##art17Zagranica = nullptr;                             \
    std::array<TPFKwotowe*, 2> Podpola() const {                                                                   \
      return {PIT28B_ppPrzych##K##art17Polska, PIT28B_ppPrzych##K##art17Zagranica};                                \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };                                                                                                               \
  TQ2017_POLE(TPIT28B_pp1PrzychPodatnika##K##Polska, TPIT28B_CzescPodatnika)                                       \
  TQ2017_POLE(TPIT28B_pp1PrzychPodatnika##K##Zagranica, TPIT28B_CzescPodatnika)                                    \
  TQ2017_POLE(TPIT28B_pp2PrzychPodatnika##K##Polska, TPIT28B_CzescPodatnika)                                       \
  TQ2017_POLE(TPIT28B_pp2PrzychPodatnika##K##Zagranica, TPIT28B_CzescPodatnika)                                    \
  class TPIT28B_PrzychPodatnika##K : public TPIT28B_Suma {                                                         \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_pp1PrzychPodatnika##K##Polska* PIT28B_pp1PrzychPodatnika##K##Polska = nullptr;                         \
    TPIT28B_pp1PrzychPodatnika##K##Zagranica* PIT28B_pp1PrzychPodatnika##K##Zagranica = nullptr;                   \
    TPIT28B_pp2PrzychPodatnika##K##Polska* PIT28B_pp2PrzychPodatnika##K##Polska = nullptr;                         \
    TPIT28B_pp2PrzychPodatnika##K##Zagranica* PIT28B_pp2PrzychPodatnika##K##Zagranica = nullptr;                   \
    std::array<TPFKwotowe*, 4> Podpola() const {                                                                   \
      return {PIT28B_pp1PrzychPodatnika##K##Polska, PIT28B_pp1PrzychPodatnika##K##Zagranica,                       \
              PIT28B_pp2PrzychPodatnika##K##Polska, PIT28B_pp2PrzychPodatnika##K##Zagranica};                      \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };                                                                                                               \
  TQ2017_POLE(TPIT28B_ppPrzychPodatnika##K##art17Polska, TPIT28B_CzescPodatnika)                                   \
  TQ2017_POLE(TPIT28B_ppPrzychPodatnika##K##art17Zagranica, TPIT28B_CzescPodatnika)                                \
  class TPIT28B_PrzychPodatnika##K##art17 : public TPIT28B_Suma {                                                  \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_ppPrzychPodatnika##K##art17Polska* PIT28B_ppPrzychPodatnika##K##art17Polska = nullptr;                 \
    TPIT28B_ppPrzychPodatnika##K##art17Zagranica* PIT28B_ppPrzychPodatnika##K##art17Zagranica = nullptr;           \
    std::array<TPFKwotowe*, 2> Podpola() const {                                                                   \
      return {PIT28B_ppPrzychPodatnika##K##art17Polska, PIT28B_ppPrzychPodatnika##K##art17Zagranica};              \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };                                                                                                               \
  TQ2017_POLE(TPIT28B_pp1RazemPrzychPodatnika##K##Polska, TPIT28B_Razem)                                           \
  TQ2017_POLE(TPIT28B_pp1RazemPrzychPodatnika##K##Zagranica, TPIT28B_Razem)                                        \
  TQ2017_POLE(TPIT28B_pp2RazemPrzychPodatnika##K##Polska, TPIT28B_Razem)                                           \
  TQ2017_POLE(TPIT28B_pp2RazemPrzychPodatnika##K##Zagranica, TPIT28B_Razem)                                        \
  class TPIT28B_RazemPrzychPodatnika##K : public TPIT28B_Suma {                                                    \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_pp1RazemPrzychPodatnika##K##Polska* PIT28B_pp1RazemPrzychPodatnika##K##Polska = nullptr;               \
    TPIT28B_pp1RazemPrzychPodatnika##K##Zagranica* PIT28B_pp1RazemPrzychPodatnika##K##Zagranica = nullptr;         \
    TPIT28B_pp2RazemPrzychPodatnika##K##Polska* PIT28B_pp2RazemPrzychPodatnika##K##Polska = nullptr;               \
    TPIT28B_pp2RazemPrzychPodatnika##K##Zagranica* PIT28B_pp2RazemPrzychPodatnika##K##Zagranica = nullptr;         \
    std::array<TPFKwotowe*, 4> Podpola() const {                                                                   \
      return {PIT28B_pp1RazemPrzychPodatnika##K##Polska, PIT28B_pp1RazemPrzychPodatnika##K##Zagranica,             \
              PIT28B_pp2RazemPrzychPodatnika##K##Polska, PIT28B_pp2RazemPrzychPodatnika##K##Zagranica};            \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };                                                                                                               \
  TQ2017_POLE(TPIT28B_ppRazemPrzychPodatnika##K##art17Polska, TPIT28B_Razem)                                       \
  TQ2017_POLE(TPIT28B_ppRazemPrzychPodatnika##K##art17Zagranica, TPIT28B_Razem)                                    \
  class TPIT28B_RazemPrzychPodatnika##K##art17 : public TPIT28B_Suma {                                             \
   public:                                                                                                         \
    using TPIT28B_Suma::TPIT28B_Suma;                                                                              \
    TPIT28B_ppRazemPrzychPodatnika##K##art17Polska* PIT28B_ppRazemPrzychPodatnika##K##art17Polska = nullptr;       \
    TPIT28B_ppRazemPrzychPodatnika##K##art17Zagranica* PIT28B_ppRazemPrzychPodatnika##K##art17Zagranica = nullptr; \
    std::array<TPFKwotowe*, 2> Podpola() const {                                                                   \
      return {PIT28B_ppRazemPrzychPodatnika##K##art17Polska, PIT28B_ppRazemPrzychPodatnika##K##art17Zagranica};    \
    }                                                                                                              \
                                                                                                                   \
   protected:                                                                                                      \
    void InitializeChilds() override;                                                                              \
  };

PIT28B_STAWKA(30, TPIT28B_PierwszePodpole)
PIT28B_STAWKA(55, TKwota2Nieujemna)
PIT28B_STAWKA(85, TKwota2Nieujemna)
PIT28B_STAWKA(100, TKwota2Nieujemna)
PIT28B_STAWKA(170, TKwota2Nieujemna)
PIT28B_STAWKA(200, TKwota2Nieujemna)
#undef PIT28B_STAWKA

// The six rates in order: 3.0, 5.5, 8.5, 10, 17, 20.
constexpr int kPIT28BStawek = 6;

// The boxes of one rate of a section or of the totals section, as plain
// pointers: the four sub-boxes a-d and the two art. 17 sub-boxes a-b.
struct TPIT28B_PodpolaStawki {
  std::array<TPFKwotowe*, 4> Podpola{};
  std::array<TPFKwotowe*, 2> Art17{};
};

// A partnership section (boxes 7-35; section 2 is the same at +29).
class TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPIT28B_NazwaSpolki* PIT28B_NazwaSpolki = nullptr;
  TPIT28B_NIPSP* PIT28B_NIPSP = nullptr;
  TPIT28B_Udzial* PIT28B_Udzial = nullptr;
  TPIT28B_PrzychSP* PIT28B_PrzychSP = nullptr;
#define PIT28B_POLA(K)                                             \
  TPIT28B_Przych##K* PIT28B_Przych##K = nullptr;                   \
  TPIT28B_Przych##K##art17* PIT28B_Przych##K##art17 = nullptr;     \
  TPIT28B_PrzychPodatnika##K* PIT28B_PrzychPodatnika##K = nullptr; \
  TPIT28B_PrzychPodatnika##K##art17* PIT28B_PrzychPodatnika##K##art17 = nullptr;
  PIT28B_POLA(30)
  PIT28B_POLA(55)
  PIT28B_POLA(85)
  PIT28B_POLA(100)
  PIT28B_POLA(170)
  PIT28B_POLA(200)
#undef PIT28B_POLA
  TPIT28B_PrzychPodatnika* PIT28B_PrzychPodatnika = nullptr;

  // The twelve partnership totals of boxes 11-22 in order.
  std::array<TPFKwotowe*, 12> PrzychodyStawek() const;
  // The partnership's entry boxes and the taxpayer's boxes of a rate (0-5).
  TPIT28B_PodpolaStawki Spolki(int pStawka) const;
  TPIT28B_PodpolaStawki Podatnika(int pStawka) const;
  // The name, the NIP or the share filled, and any of boxes 11-22 filled.
  bool DaneSpolki(bool pNazwa, bool pNIP, bool pUdzial);
  bool DaneStawek();

 protected:
  void InitializeChilds() override;
};

// The totals section (boxes 65-76).
class TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki : public TFormNode {
 public:
  using TFormNode::TFormNode;
#define PIT28B_POLA(K)                                                       \
  TPIT28B_RazemPrzychPodatnika##K* PIT28B_RazemPrzychPodatnika##K = nullptr; \
  TPIT28B_RazemPrzychPodatnika##K##art17* PIT28B_RazemPrzychPodatnika##K##art17 = nullptr;
  PIT28B_POLA(30)
  PIT28B_POLA(55)
  PIT28B_POLA(85)
  PIT28B_POLA(100)
  PIT28B_POLA(170)
  PIT28B_POLA(200)
#undef PIT28B_POLA

  // The sub-boxes of a rate (0-5): 65a-70d and 71a-76b.
  TPIT28B_PodpolaStawki Stawka(int pStawka) const;

 protected:
  void InitializeChilds() override;
};

// The tax year; its lowest accepted value is 0.
class TPIT28B_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// Box 6: the enabled annexes of the annex's list.
class TPIT28B_LiczbaSklZalacznikowPIT28B : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;
  std::int32_t Max() override { return 99; }
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

class TPIT28B : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  // Enabling or disabling the annex changes what its return sums: the list
  // is marked for calculation, as an add or a removal marks it.
  void SetEnabled(bool Value) override;

  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPIT28B_Rok* Rok = nullptr;
  TPIT28B_LiczbaSklZalacznikowPIT28B* PIT28B_LiczbaSklZalacznikowPIT28B = nullptr;
  TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki* PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1 =
      nullptr;
  TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki* PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2 =
      nullptr;
  TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki*
      PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki = nullptr;

  TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki* Spolka(int k) const {
    return k == 1 ? PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1
                  : PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2;
  }
  TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki* Razem() const {
    return PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki;
  }

 protected:
  void InitializeChilds() override;
};

// The PIT-28/B annexes of one person. A new annex is refused under the
// single parent's and the spouses' joint settlement; re-creating a saved
// annex (while its return rebuilds its annexes or the settlement loads) is
// admitted under any kind, so a saved annex is never lost.
class TPITy28B : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PIT28B; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT-28/B"); }
  TPIT28B* AddPIT28B() { return dynamic_cast<TPIT28B*>(Dodaj()); }

  // While set, the add re-creates a saved annex.
  void SetOdtwarzanie(bool pValue) { FOdtwarzanie = pValue; }
  bool Odtwarzanie() const { return FOdtwarzanie; }
  static QString Niedozwolone();

 protected:
  TFormNode* Dodaj() override;

 private:
  bool FOdtwarzanie = false;
};
