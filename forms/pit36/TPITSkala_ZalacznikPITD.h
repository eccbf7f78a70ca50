#pragma once

// Where a PIT/D was attached (boxes 343-345 / 146-148) and the common base of
// the housing boxes that the PIT/D generator of the set fills.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst.h"

class TPodatnikEnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TMalzonekEnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// "Załącznik PIT/D dołącza do swojego zeznania": "podatnik" or "małżonek".
class TPIT36PIT37_ZalacznikPITDDolacza : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TPodatnikEnumItem* Podatnik = nullptr;
  TMalzonekEnumItem* Malzonek = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

class TKodFormularzaPIT28 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TKodFormularzaPIT36 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TKodFormularzaPIT37 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// "Kod formularza, do którego został dołączony załącznik PIT/D".
class TPIT36PIT37_KodFormularzaDlaPITD : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TKodFormularzaPIT28* PIT28 = nullptr;
  TKodFormularzaPIT36* PIT36 = nullptr;
  TKodFormularzaPIT37* PIT37 = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// The spouse's data for a PIT/D attached elsewhere (filled by the set's
// generator when the spouse attaches it), required exactly when the PIT/D is
// the spouse's.
class TPITSkala_DaneMalzonkaPITD : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  // With the full check on: the "Nie podano ..." text when the spouse's
  // option is chosen and the box is not filled, the "Niepotrzebnie ..." text
  // when it is not chosen and the box is filled.
  void SprawdzWymagalnosc(const QString& pBrak, const QString& pNiepotrzebnie);
};

class TPIT36PIT37_NumerIDMalzonka : public TPITSkala_DaneMalzonkaPITD {
 public:
  using TPITSkala_DaneMalzonkaPITD::TPITSkala_DaneMalzonkaPITD;

 protected:
  void DoCheck() override;
};

class TPIT36PIT37_ppImieNazwiskoMalzonka : public TPITSkala_DaneMalzonkaPITD {
 public:
  using TPITSkala_DaneMalzonkaPITD::TPITSkala_DaneMalzonkaPITD;

 protected:
  void DoCheck() override;
};

class TPIT36PIT37_ppUSMalzonka : public TPITSkala_DaneMalzonkaPITD {
 public:
  using TPITSkala_DaneMalzonkaPITD::TPITSkala_DaneMalzonkaPITD;

 protected:
  void DoCheck() override;
};

class TPIT36PIT37_InforOZalacznikachDaneMalzonka : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36PIT37_NumerIDMalzonka* PIT36PIT37_NumerIDMalzonka = nullptr;
  TPIT36PIT37_ppImieNazwiskoMalzonka* PIT36PIT37_ppImieNazwiskoMalzonka = nullptr;
  TPIT36PIT37_ppUSMalzonka* PIT36PIT37_ppUSMalzonka = nullptr;

 protected:
  void InitializeChilds() override;
};

// The base of the housing boxes filled from PIT/D
// (PIT36PIT37_OdsetkiOdKredytu, PIT36PIT37_OdliczeniaMieszkanioweOdDochodu,
// PIT36PIT37_OdliczeniaMieszkanioweOdPodatku). When a PIT/D source exists
// (on this return, or where boxes 343/344 say it was attached) a value the
// user holds gets errHigh saying the PIT/D amount will be carried over; no
// other value-differs message.
class TPITSkala_GeneratorCalcs : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

  // A PIT/D source exists for the return of pNode.
  static bool IstniejeZrodloPITD(const TFormNode* pNode);
};
