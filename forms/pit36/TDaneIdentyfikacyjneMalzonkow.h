#pragma once

// The identification and the address of residence of both persons of a
// tax-scale return (boxes 1-2 and 11-36).

#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"

class TPITSkala;

// One person's identification with the address. The spouse's column is
// checked only while spouse data is allowed; otherwise its filled boxes get
// the spouse-data message. A deceased spouse's address is not checked except
// for a malformed Polish postal code.
class TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::
      TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;

 protected:
  void DoCalculate() override;
  void DoCheck() override;

 private:
  void KomunikatyDanychMalzonka(TPITSkala& pForm);
};

// "Dane identyfikacyjne małżonków": the two columns, both taking a NIP or a
// PESEL.
class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania
    : public TParaMalzonkow<TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* GetDaneIdentyfikacyjne(int k) const {
    return Kolumna(k);
  }
  TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneOsoby(TKogoDane k) const {
    return KolumnaOsoby(k);
  }

 protected:
  QString KolumnaCaption(int k) const override;
  void InitializeChilds() override;
  // Value pass: the spouse's boxes are required exactly while spouse data is
  // allowed.
  void DoCalculate() override;
  // No check of its own: the spouse column's check gives the spouse-data
  // messages of its boxes, the return's check that of the birth date, so
  // that each box has one writer of them.
};
