#pragma once

// The tax liability of a tax-scale return: the tax after deductions of a
// PIT-36, the tax due in whole złoty, the sum of the advances due and the
// result against them (the differences of a PIT-36, the amount payable or
// overpaid of a PIT-37).

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"

#include <QString>

// Box 205 of a PIT-36: the tax less both persons' health contributions,
// deductions from PIT/O and the housing relief used in the year.
class TPIT36_PodatekPoOdliczeniach : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 206 / 126: the tax due, whole złoty.
class TPIT36PIT37_PodatekNalezny : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// Box 207 / 127: the advances due (PIT-36, with the minors' advances) or
// collected by payers (PIT-37); a PIT-37 shows it without decimals.
class TPIT36PIT37_SumaNaleznychZaliczek : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  QString OutputFormat() override;

 protected:
  void DoCalculate() override;
};

// Box 208: tax due less advances due, when positive.
class TPIT36_RoznicaPomPodatkiemASumaZalNal : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 209: advances due less tax due, when positive.
class TPIT36_RoznicaPomSumaZalNalAPodatkiem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 128 of a PIT-37: the amount payable, whole złoty.
class TPIT37_KwotaDoZaplaty : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// Box 129 of a PIT-37: the overpayment, whole złoty.
class TPIT37_Nadplata : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// The section ObliczenieZobowiazaniaPodatkowego of the return.
class TPIT36_ObliczenieZobowiazaniaPodatkowego : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPIT36_PodatekPoOdliczeniach* PIT36_PodatekPoOdliczeniach = nullptr;
  TPIT36PIT37_PodatekNalezny* PIT36PIT37_PodatekNalezny = nullptr;
  TPIT36PIT37_SumaNaleznychZaliczek* PIT36PIT37_SumaNaleznychZaliczek = nullptr;
  TPIT36_RoznicaPomPodatkiemASumaZalNal* PIT36_RoznicaPomPodatkiemASumaZalNal = nullptr;
  TPIT36_RoznicaPomSumaZalNalAPodatkiem* PIT36_RoznicaPomSumaZalNalAPodatkiem = nullptr;
  TPIT37_KwotaDoZaplaty* PIT37_KwotaDoZaplaty = nullptr;
  TPIT37_Nadplata* PIT37_Nadplata = nullptr;

 protected:
  void InitializeChilds() override;
};
