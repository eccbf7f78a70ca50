#pragma once

// The amount payable of a PIT-36: the advances paid, the amount payable and
// the overpayment (in złoty and grosze), and the two boxes of the additional
// child-relief refund that stand in this section.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include <QString>

// Box 215a: whether the advances due may be carried over as the advances
// paid.
class TPIT36_SumaWplaconychZaliczek_DodatkDzialan : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  void DoCheck() override;
};

// Box 215: the advances paid and collected by payers, whole złoty.
class TPIT36_SumaWplaconychZaliczek : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  TPIT36_SumaWplaconychZaliczek_DodatkDzialan* PIT36_SumaWplaconychZaliczek_DodatkDzialan = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 224: the amount payable.
class TPIT36_KwotaDoZaplaty : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 225: the amount payable less the refund (computed with the refund).
class TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 226: the overpayment.
class TPIT36_Nadplata : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 227: the total refund (computed with the refund).
class TPIT36_LacznaKwZwrotu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// The section KwDoZaplaty of the return (PIT-36).
class TPIT36_KwDoZaplaty : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPIT36_SumaWplaconychZaliczek* PIT36_SumaWplaconychZaliczek = nullptr;
  TPIT36_KwotaDoZaplaty* PIT36_KwotaDoZaplaty = nullptr;
  TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy* PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy = nullptr;
  TPIT36_Nadplata* PIT36_Nadplata = nullptr;
  TPIT36_LacznaKwZwrotu* PIT36_LacznaKwZwrotu = nullptr;

  // The caption of the question 215a, which quotes box 215 and the advances
  // due of the same return. The section sets it itself when the return's
  // section of the tax liability already exists.
  void UstawPodpisPytania();

 protected:
  void InitializeChilds() override;
};
