#pragma once

// ORD-ZU: the justification of a correcting return. It repeats the
// identification of the filer (and, for a joint PIT-36/PIT-37, of the
// spouse) and holds the text of the justification. The identification
// fields take part in the synchronisation of like fields while their block
// is active, so they follow the returns' identification data; the annex
// itself computes only the crossing-out of the "NIP" / "numer PESEL" labels
// and the birth date taken from a PESEL.
//
// The annex reads its return only through the tax year's interface of a
// return (class name, SposOpodatkowania), never through the return's units.

#include "engine/TFormulKogoData.h"
#include "engine/TPFData.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst3500.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <QString>

#include <array>

class TZestawFormularzy;
class TORDZU_Podmiot;

// The block of the field: active when it is the first block, or when the
// annex hangs under a PIT-36/PIT-37 filed jointly with a living or deceased
// spouse.
bool PodmiotORDZUAktywny(const TFormNode* pField);

// The identifier "NIP / numer PESEL" of a block (boxes 1 / 2).
class TORDZU_NumerID : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  // In an active block: releases one crossing while the identifier is empty,
  // crosses out the label that does not apply to a NIP or a PESEL.
  void DoCalculate() override;
  void DoCheck() override;
};

// The crossing-out of the label "NIP".
class TORDZU_SkreslenieNIP : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// The crossing-out of the label "numer PESEL".
class TORDZU_SkresleniePESEL : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// Full name / surname (boxes 5 / 9).
class TORDZU_NazwaPelnaNazwisko : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Short name / first name (boxes 6 / 10).
class TORDZU_NazwaSkrocPierwszeImie : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Birth date (boxes 7 / 11): filled from a valid PESEL when empty.
class TORDZU_DataUrodzenia : public TPFData {
 public:
  using TPFData::TPFData;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// REGON (boxes 8 / 12).
class TORDZU_REGON : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};

// One subject block.
class TORDZU_Podmiot : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TORDZU_NumerID* ORDZU_NumerID = nullptr;
  TORDZU_SkreslenieNIP* ORDZU_SkreslenieNIP = nullptr;
  TORDZU_SkresleniePESEL* ORDZU_SkresleniePESEL = nullptr;
  TORDZU_NazwaPelnaNazwisko* ORDZU_NazwaPelnaNazwisko = nullptr;
  TORDZU_NazwaSkrocPierwszeImie* ORDZU_NazwaSkrocPierwszeImie = nullptr;
  TORDZU_DataUrodzenia* ORDZU_DataUrodzenia = nullptr;
  TORDZU_REGON* ORDZU_REGON = nullptr;

  // The first block, or a joint PIT-36/PIT-37 above (evaluated afresh).
  bool Aktywny() const;

 protected:
  void InitializeChilds() override;
};

// The two subject blocks: the annex's person first ("Dane podatnika"), the
// other person second ("Dane małżonka").
class TORDZU_Podmioty : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  // The block by position: kdPod the first, kdMal the second (nullptr for
  // kdUndef), whatever persons the blocks carry.
  TORDZU_Podmiot* GetPodmiotByIndex(TKogoDane pKogoDane) const;
  // The first block when its person is pKogoDane, else the second.
  TORDZU_Podmiot* PodmiotByKogoData(TKogoDane pKogoDane) const;

 protected:
  void InitializeChilds() override;

 private:
  std::array<TORDZU_Podmiot*, 3> FPodmiot{};
};

// The text of the justification (box 13).
class TORDZU_UzasadnPrzyczynZlozeniaKorekty : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};

class TORDZU : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TPFTekst* NrDokumentu = nullptr;
  TORDZU_Podmioty* ORDZU_Podmioty = nullptr;
  TORDZU_UzasadnPrzyczynZlozeniaKorekty* ORDZU_UzasadnPrzyczynZlozeniaKorekty = nullptr;

 protected:
  void InitializeChilds() override;
};

// Registers TORDZU with the set, so the returns' ORD-ZU lists create it.
void RejestrujORDZU(TZestawFormularzy* pZestaw);
