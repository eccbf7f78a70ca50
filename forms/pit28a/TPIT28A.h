#pragma once

// PIT-28/A: the revenue of one business run in the taxpayer's own name, by
// lump-sum rate, origin and exemption, its rental and processed-products
// revenue and the revenue the tax authority assessed under art. 17. Each box
// totals its own sub-boxes; PIT-28 sums the sub-boxes of every enabled annex
// of its list and never reads the annex's totals.
//
// Rates appear in names in tenths of a per cent (30 is 3.0%).

#include <vector>

#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"

class TPIT28A;
class TZestawFormularzy;

// A box of the annex that totals its own sub-boxes (empty when all are).
class TPIT28A_Suma : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 8a: it carries the message that no revenue was given at all.
class TPIT28A_PierwszePodpole : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};

// The tax year; its lowest accepted value is 0.
class TPIT28A_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// Box 6 and box 7, each with its missing-data message.
class TPIT28A_Rodzaj : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
class TPIT28A_MiejsceProwadzenia : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};

// Boxes 8-13: a business rate with its four sub-boxes, created a, c, b, d.
#define PIT28A_DG(K, PierwszaBaza)                                                 \
  TQ2017_POLE(TPIT28A_pp1PrzychDG##K##Polska, PierwszaBaza)                        \
  TQ2017_POLE(TPIT28A_pp2PrzychDG##K##Polska, TKwota2Nieujemna)                    \
  TQ2017_POLE(TPIT28A_pp1PrzychDG##K##Zagranica, TKwota2Nieujemna)                 \
  TQ2017_POLE(TPIT28A_pp2PrzychDG##K##Zagranica, TKwota2Nieujemna)                 \
  class TPIT28A_PrzychDG##K : public TPIT28A_Suma {                                \
   public:                                                                         \
    using TPIT28A_Suma::TPIT28A_Suma;                                              \
    TPIT28A_pp1PrzychDG##K##Polska* PIT28A_pp1PrzychDG##K##Polska = nullptr;       \
    TPIT28A_pp2PrzychDG##K##Polska* PIT28A_pp2PrzychDG##K##Polska = nullptr;       \
    TPIT28A_pp1PrzychDG##K##Zagranica* PIT28A_pp1PrzychDG##K##Zagranica = nullptr; \
    TPIT28A_pp2PrzychDG##K##Zagranica* PIT28A_pp2PrzychDG##K##Zagranica = nullptr; \
                                                                                   \
   protected:                                                                      \
    void InitializeChilds() override;                                              \
  };

PIT28A_DG(30, TPIT28A_PierwszePodpole)
PIT28A_DG(55, TKwota2Nieujemna)
PIT28A_DG(85, TKwota2Nieujemna)
PIT28A_DG(100, TKwota2Nieujemna)
PIT28A_DG(170, TKwota2Nieujemna)
PIT28A_DG(200, TKwota2Nieujemna)
#undef PIT28A_DG

// A box with a Polish and a foreign sub-box (14, 15, 16-18, 20-22).
#define PIT28A_DWA(Box, Pl, Zg)        \
  TQ2017_POLE(T##Pl, TKwota2Nieujemna) \
  TQ2017_POLE(T##Zg, TKwota2Nieujemna) \
  class T##Box : public TPIT28A_Suma { \
   public:                             \
    using TPIT28A_Suma::TPIT28A_Suma;  \
    T##Pl* Pl = nullptr;               \
    T##Zg* Zg = nullptr;               \
                                       \
   protected:                          \
    void InitializeChilds() override;  \
  };

PIT28A_DWA(PIT28A_PrzychNajem85, PIT28A_ppPrzychNajem85Polska, PIT28A_ppPrzychNajem85Zagranica)
PIT28A_DWA(PIT28A_PrzychSprzedProdRosliZwierz20, PIT28A_ppPrzychSprzedProdRosliZwierz20Polska,
           PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica)
PIT28A_DWA(PIT28A_Przych20art17, PIT28A_ppPrzych20art17Polska, PIT28A_ppPrzych20art17Zagranica)
PIT28A_DWA(PIT28A_Przych30art17, PIT28A_ppPrzych30art17Polska, PIT28A_ppPrzych30art17Zagranica)
PIT28A_DWA(PIT28A_Przych55art17, PIT28A_ppPrzych55art17Polska, PIT28A_ppPrzych55art17Zagranica)
PIT28A_DWA(PIT28A_Przych100art17, PIT28A_ppPrzych100art17Polska, PIT28A_ppPrzych100art17Zagranica)
PIT28A_DWA(PIT28A_Przych170art17, PIT28A_ppPrzych170art17Polska, PIT28A_ppPrzych170art17Zagranica)
PIT28A_DWA(PIT28A_Przych200art17, PIT28A_ppPrzych200art17Polska, PIT28A_ppPrzych200art17Zagranica)
#undef PIT28A_DWA

// Box 19: the 8.5% art. 17 revenue of the business and of rental.
TQ2017_POLE(TPIT28A_ppPrzych85art17DGPolska, TKwota2Nieujemna)
TQ2017_POLE(TPIT28A_ppPrzych85art17DGZagranica, TKwota2Nieujemna)
TQ2017_POLE(TPIT28A_ppPrzych85art17NajemPolska, TKwota2Nieujemna)
TQ2017_POLE(TPIT28A_ppPrzych85art17NajemZagranica, TKwota2Nieujemna)
class TPIT28A_Przych85art17 : public TPIT28A_Suma {
 public:
  using TPIT28A_Suma::TPIT28A_Suma;
  TPIT28A_ppPrzych85art17DGPolska* PIT28A_ppPrzych85art17DGPolska = nullptr;
  TPIT28A_ppPrzych85art17DGZagranica* PIT28A_ppPrzych85art17DGZagranica = nullptr;
  TPIT28A_ppPrzych85art17NajemPolska* PIT28A_ppPrzych85art17NajemPolska = nullptr;
  TPIT28A_ppPrzych85art17NajemZagranica* PIT28A_ppPrzych85art17NajemZagranica = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPIT28A : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  // Enabling or disabling the annex changes what its return sums: the list
  // is marked for calculation, as an add or a removal marks it.
  void SetEnabled(bool Value) override;

  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPIT28A_Rok* Rok = nullptr;
  TPIT28A_Rodzaj* PIT28A_Rodzaj = nullptr;
  TPIT28A_MiejsceProwadzenia* PIT28A_MiejsceProwadzenia = nullptr;
  TPIT28A_PrzychDG30* PIT28A_PrzychDG30 = nullptr;
  TPIT28A_PrzychDG55* PIT28A_PrzychDG55 = nullptr;
  TPIT28A_PrzychDG85* PIT28A_PrzychDG85 = nullptr;
  TPIT28A_PrzychDG100* PIT28A_PrzychDG100 = nullptr;
  TPIT28A_PrzychDG170* PIT28A_PrzychDG170 = nullptr;
  TPIT28A_PrzychDG200* PIT28A_PrzychDG200 = nullptr;
  TPIT28A_PrzychNajem85* PIT28A_PrzychNajem85 = nullptr;
  TPIT28A_PrzychSprzedProdRosliZwierz20* PIT28A_PrzychSprzedProdRosliZwierz20 = nullptr;
  TPIT28A_Przych20art17* PIT28A_Przych20art17 = nullptr;
  TPIT28A_Przych30art17* PIT28A_Przych30art17 = nullptr;
  TPIT28A_Przych55art17* PIT28A_Przych55art17 = nullptr;
  TPIT28A_Przych85art17* PIT28A_Przych85art17 = nullptr;
  TPIT28A_Przych100art17* PIT28A_Przych100art17 = nullptr;
  TPIT28A_Przych170art17* PIT28A_Przych170art17 = nullptr;
  TPIT28A_Przych200art17* PIT28A_Przych200art17 = nullptr;

  // Boxes 8-13, 14, 15 and 16-22 in printed order.
  std::vector<TPIT28A_Suma*> Pola() const;
  // Boxes 8-13 (the business rates).
  std::vector<TPIT28A_Suma*> PolaDG() const;

 protected:
  void InitializeChilds() override;
};

// The PIT-28/A annexes of one person; any number, whatever the settlement
// kind.
class TPITy28A : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PIT28A; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT-28/A"); }
  TPIT28A* AddPIT28A() { return dynamic_cast<TPIT28A*>(Dodaj()); }
};
