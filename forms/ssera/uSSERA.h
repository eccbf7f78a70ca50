#pragma once

// SSE-R/A: for the filer of an SSE-R, the public aid received (six blocks)
// and the discounted qualifying costs incurred since the permit (twenty-six
// blocks); meant for large enterprises only. It hangs in the SSE-R's list
// SSERAy, which numbers and counts the annexes; the annex computes only the
// filer line and reads the enterprise size of its SSE-R by member path.

#include <array>

#include "engine/TABSLiczba.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFData.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "forms/ssea/uSSEA.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"

class TZestawFormularzy;

namespace ssera {

// A block of five boxes: used when any of them is filled. A box of a block
// gives its missing-data message (all errors only) in a used block.
class TBlok : public TFormNode {
 public:
  using TFormNode::TFormNode;
  virtual std::array<TPoleFormularza*, 5> Pola() const = 0;
  bool Uzywany() const;
};

// The missing-data message of a box in a used block of its parent.
void SprawdzBrakWBloku(TPoleFormularza* pPole, const char* pBrak);

// A box kind with the message it gives when it is empty in a used block.
template <class Base>
class TPoleBloku : public Base {
 public:
  using Base::Base;

 protected:
  virtual const char* Brak() const = 0;
  void DoCheck() override {
    Base::DoCheck();
    SprawdzBrakWBloku(this, Brak());
  }
};

}  // namespace ssera

#define TSSERA_POLE(Name, Base, Text)                  \
  class Name : public ssera::TPoleBloku<Base> {        \
   public:                                             \
    using ssera::TPoleBloku<Base>::TPoleBloku;         \
                                                       \
   protected:                                          \
    const char* Brak() const override { return Text; } \
  };

TQ2017_POLE(TSSERA_DaneSkladajacego, TSSE_DaneSkladajacego)

class TSSERA_NrZalacznika : public sse::TNrZalacznika {
 public:
  using sse::TNrZalacznika::TNrZalacznika;

 protected:
  QString Symbol() const override { return QStringLiteral("SSE-R/A"); }
};

// The aid block.
TSSERA_POLE(TSSERA_PodstawaPrawnaUdzieleniaPomocy, TPFTekst, "Nie podano podstawy prawnej udzielenia pomocy.")
TSSERA_POLE(TSSERA_DzienUdzieleniaPomocy, TPFData, "Nie podano dnia udzielenia pomocy.")
TSSERA_POLE(TSSERA_WartoscUdzielonejPomocy, TKwota2Nieujemna, "Nie podano wartości udzielonej pomocy.")
TSSERA_POLE(TSSERA_ZdyskontowanaWartoscPomocy, TKwota2Nieujemna,
            "Nie podano zdyskontowanej wartości pomocy na dzień uzyskania zezwolenia.")
TSSERA_POLE(TSSERA_RodzajPodatku, TPFTekst, "Nie podano rodzaju podatku lub innego wsparcia objętego pomocą.")

// The cost block; the month is checked for 1 to 12 in every check pass.
class TSSERA_OkresObjeciaPomocaMiesiac : public ssera::TPoleBloku<TPFNumeryczne> {
 public:
  using ssera::TPoleBloku<TPFNumeryczne>::TPoleBloku;

 protected:
  const char* Brak() const override {
    return "Nie podano miesiąca poniesienia kosztu kwalifikującego się do objęcia pomocą.";
  }
  void DoCheck() override;
};
TSSERA_POLE(TSSERA_OkresObjeciaPomocaRok, TABSRok,
            "Nie podano roku poniesienia kosztu kwalifikującego się do objęcia pomocą.")
TSSERA_POLE(TSSERA_WartoscKosztu, TKwota2Nieujemna, "Nie podano wartości kosztu.")
TSSERA_POLE(TSSERA_ZdyskontowanaWartoscKosztu, TKwota2Nieujemna,
            "Nie podano zdyskontowanej wartości kosztu na dzień uzyskania zezwolenia.")
TSSERA_POLE(TSSERA_RodzajKosztu, TABSLiczba, "Nie podano rodzaju kosztu.")

#undef TSSERA_POLE

// One aid block (block n holds boxes 5n - 1 to 5n + 3).
class TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej : public ssera::TBlok {
 public:
  using ssera::TBlok::TBlok;
  TSSERA_PodstawaPrawnaUdzieleniaPomocy* SSERA_PodstawaPrawnaUdzieleniaPomocy = nullptr;
  TSSERA_DzienUdzieleniaPomocy* SSERA_DzienUdzieleniaPomocy = nullptr;
  TSSERA_WartoscUdzielonejPomocy* SSERA_WartoscUdzielonejPomocy = nullptr;
  TSSERA_ZdyskontowanaWartoscPomocy* SSERA_ZdyskontowanaWartoscPomocy = nullptr;
  TSSERA_RodzajPodatku* SSERA_RodzajPodatku = nullptr;
  std::array<TPoleFormularza*, 5> Pola() const override;

 protected:
  void InitializeChilds() override;
};

// One cost block (block n holds boxes 5n + 29 to 5n + 33).
class TSSERA_RozliczenieZdyskontowanejWartosciKosztow : public ssera::TBlok {
 public:
  using ssera::TBlok::TBlok;
  TSSERA_OkresObjeciaPomocaMiesiac* SSERA_OkresObjeciaPomocaMiesiac = nullptr;
  TSSERA_OkresObjeciaPomocaRok* SSERA_OkresObjeciaPomocaRok = nullptr;
  TSSERA_WartoscKosztu* SSERA_WartoscKosztu = nullptr;
  TSSERA_ZdyskontowanaWartoscKosztu* SSERA_ZdyskontowanaWartoscKosztu = nullptr;
  TSSERA_RodzajKosztu* SSERA_RodzajKosztu = nullptr;
  std::array<TPoleFormularza*, 5> Pola() const override;

 protected:
  void InitializeChilds() override;
};

class TSSERA : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  static constexpr int kBlokowPomocy = 6;
  static constexpr int kBlokowKosztow = 26;

  TSSERA_DaneSkladajacego* SSERA_DaneSkladajacego = nullptr;
  TPFTekst* NrDokumentu = nullptr;
  TSSERA_NrZalacznika* SSERA_NrZalacznika = nullptr;
  // The blocks are members SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej1..6
  // and SSERA_RozliczenieZdyskontowanejWartosciKosztow1..26.
  std::array<TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej*, kBlokowPomocy> Pomoc{};
  std::array<TSSERA_RozliczenieZdyskontowanejWartosciKosztow*, kBlokowKosztow> Koszty{};

  // The SSE-R above has a small or a medium enterprise selected.
  bool MalyLubSredniPrzedsiebiorca() const;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// The SSE-R/A of one SSE-R: at most 99; the hundredth add is refused
// (nothing added, LastError 2).
class TSSERAy : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::SSERA; }
  TFormNode* AddSSERA() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// Registers TSSERA with the set, so the SSE-R's list creates it.
void RejestrujSSERA(TZestawFormularzy* pZestaw);
