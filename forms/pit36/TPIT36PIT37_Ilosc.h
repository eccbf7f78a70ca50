#pragma once

// The attachment counts of section Q of a tax-scale return. The counts
// follow the annex lists in every value pass; a number the user holds that
// differs from the computed one is answered by the count's own message.

#include "engine/TABSLiczba.h"

#include <memory>

class TPITSkala;

// A count box of the return; its caption is the annex symbol, a line break
// and "... należy podać liczbę załączników".
class TPITSkala_Ilosc : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;

  static QString CaptionIlosci(const QString& pSymbol);

 protected:
  TPITSkala* PIT() const;
  // Value pass: the computed number, empty when 0 (respecting the user).
  void UstawIlosc(int pIlosc);
};

// PIT/B of both columns on a PIT-36; empty on a PIT-37.
class TPIT36_IloscPITB : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// Set by the PIT/D generator of the set.
class TPIT36PIT37_IloscPITD : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// Set by the PIT/D generator of the set; checked against the PIT/D count and
// the mortgage-interest relief.
class TPIT36PIT37_IloscPIT2K : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCheck() override;
};

// Enabled PIT/M of both columns on a PIT-36; empty on a PIT-37.
class TPIT36_IloscPITM : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// Enabled PIT/O of the return, on both returns.
class TPIT36PIT37_IloscPITO : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// Enabled PIT/ZG of both columns on a PIT-36; empty on a PIT-37.
class TPIT36_IloscPITZG : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// PIT/Z of both columns on a PIT-36 (a PIT-37 leaves it as it is), with the
// allowed number by the taxation method.
class TPIT36_IloscPITZ : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// The PIT/BR, PIT/DS and PIT/TP counts of both columns, in the value pass
// of a PIT-36 (a PIT-37 leaves them as they are).
class TPIT36_IloscPITBR : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};
class TPIT36_IloscPITDS : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};
class TPIT36_IloscPITTP : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// SSE-R of both columns on a PIT-36 (a PIT-37 leaves it as it is).
class TPIT36_IloscSSER : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// SPR/MT of both columns, on either return, in both passes.
class TPIT36_IloscSprOUstalaniuCeny : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// The number of residence certificates; its check belongs to the foreign
// parts of the return.
class TPIT36PIT37_CertyfikatRezydencji : public TPITSkala_Ilosc {
 public:
  using TPITSkala_Ilosc::TPITSkala_Ilosc;

 protected:
  void DoCheck() override;
};
