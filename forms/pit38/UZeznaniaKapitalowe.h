#pragma once

// What PIT-38 and PIT-39 share: the boxes taken from the return's PIT/ZG
// annexes, the count of those annexes, the lump-sum block on foreign income
// (the capped foreign tax and the difference built from two parts), the
// footnote note of the additional information, the monthly boxes of the
// lump-sum tax of art. 44 ust. 1b and the signature.

#include "engine/TFormNode.h"
#include "engine/TABSLiczba.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFTekst240.h"
#include "forms/pitzg/UPITZG.h"
#include "platform/Currency.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"

#include <QString>

#include <array>
#include <functional>

namespace kapitalowe {

// What a box taken from PIT/ZG carries over (the wording of its messages).
enum class RodzajZG { Przychod, Koszty, Amortyzacja, Podatek };

// A box taken from the PIT/ZG list of the return: the variant sum of the
// annexes' box Sciezka (member path from the annex); empty when no annex is
// enabled. A typed value that differs is reported by what it carries.
class TPoleZPITZG : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPITyZG* Lista = nullptr;
  QString Sciezka;
  RodzajZG Rodzaj = RodzajZG::Przychod;

 protected:
  void DoCalculate() override;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// The number of enabled PIT/ZG annexes of the list; empty when there is none.
class TIloscPITZG : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;
  TPITyZG* Lista = nullptr;
  QString Symbol;  // "PIT-38"

 protected:
  void DoCalculate() override;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// A user's box rounding up to the grosz.
class TKwota2WGore : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TRoundType RoundType() override { return rtUp; }
};

// A box that is the variant sum of its sub-boxes (34, 35 of PIT-38).
class TSumaPodpol : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TPFKwotowe*, 2> Podpola{};

 protected:
  void DoCalculate() override;
};

// The foreign tax of art. 30a ust. 9 that may be credited (box 36 of PIT-38,
// 32 of PIT-39): each part counts at most the lump-sum tax of its part; the
// sub-boxes keep what the user typed.
class TPodatekZaplZaGranicaArt30aUst9 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TKwota2Nieujemna*, 2> Podpola{};
  std::array<TPFKwotowe*, 2> Zryczaltowany{};  // the sub-boxes of the lump-sum tax

 protected:
  void DoCalculate() override;
};

// The difference between the lump-sum tax and the foreign tax (box 37 of
// PIT-38, 33 of PIT-39), built from two parts: the first to the grosz, the
// second to the whole złoty; always written.
class TRoznicaPomZryczPodAPodZaplZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TPFKwotowe*, 2> Zryczaltowany{};
  std::array<TPFKwotowe*, 2> Zaplacony{};
  // Receives the two parts of every calculation (PIT-38 keeps them).
  std::function<void(Currency, Currency)> Czesci;
  QString Przypis;  // "5)"

  // A positive amount that is not whole złoty (the footnote applies).
  static bool ZPrzypisem(const KwotaPola& pKwota);

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// The additional information with the footnote note of the difference box:
// the note stands in the text exactly while the difference is positive and
// not a whole złoty; every older note of the footnote (whatever box label
// it named) is removed, the user's text stays.
class TInneInformacje : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
  TPFKwotowe* Roznica = nullptr;
  QString Analityka;  // the analytic identifier of the difference box
  QString Przypis;    // "5)"

 protected:
  void DoCalculate() override;
  std::unique_ptr<TError> ValueNotEqualMessage() override { return nullptr; }
};

// The signature of the taxpayer: a reminder to sign the paper form by hand.
class TPodpisPodatnika : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

// The section of the twelve monthly boxes of the lump-sum tax of art. 44
// ust. 1b; no value of its own.
template <class TPoleMiesiaca>
class TKwotyWMiesiacach : public TFormNode {
 public:
  using TFormNode::TFormNode;

  // The box of the month (1 January ... 12 December); any other month raises
  // ECalcEngineError.
  TPoleMiesiaca* GetKwotyWMiesiacach(int miesiac) const {
    Tq2017::SprawdzMiesiac(miesiac);
    return FKwotyWMiesiacach[static_cast<std::size_t>(miesiac)];
  }
  TPoleMiesiaca* KwotyWMiesiacach(int miesiac) const { return GetKwotyWMiesiacach(miesiac); }

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    for (int m = 1; m <= 12; ++m) {
      FKwotyWMiesiacach[static_cast<std::size_t>(m)] = TFormNode::CreateNamedObj<TPoleMiesiaca>(
          PrzedrostekNazwy() + Tq2017::NumerMiesiacaDwucyfrowy(m), this, PodpisMiesiaca(m), true);
    }
  }
  virtual QString PodpisMiesiaca(int pMiesiac) const = 0;
  // The month boxes' member names: this prefix and the month in two digits.
  virtual QString PrzedrostekNazwy() const = 0;

 private:
  std::array<TPoleMiesiaca*, 13> FKwotyWMiesiacach{};
};

}  // namespace kapitalowe
