#pragma once

// PIT/DS: one person's special branches of agricultural production, up to
// three run alone and three run jointly or in a partnership (the person's
// part by the share as typed), with the totals of every PIT/DS of the list
// on the first annex, which the owning return reads.

#include "taxyear/Tq2017_LacznaLiczbaZalacznikow.h"
#include <memory>

#include "engine/TABSLiczba.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFDouble.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_StanCywilny.h"

class TZestawFormularzy;

// A box of a branch whose checks the branch makes.
class TPITDS_TekstDzialu : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
class TPITDS_RozmiarDzialu : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  void DoCheck() override;
};
class TPITDS_KwotaDzialu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// The person's part of a joint amount: joint amount x share / 100.
class TPITDS_CzescPodatnika : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FZrodlo = nullptr;

 protected:
  void DoCalculate() override;
};
// Revenue minus costs (FOd - FMinus), empty when both are.
class TPITDS_Wynik : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TPFKwotowe* FOd = nullptr;
  TPFKwotowe* FMinus = nullptr;

 protected:
  void DoCalculate() override;
};
// The person's share in per cent, stored exactly as typed.
class TPITDS_UdzialDSPRWspolLubSp : public TPFDouble {
 public:
  using TPFDouble::TPFDouble;
  double Digit() override { return 0.000000001; }

 protected:
  void DoCheck() override;
};

TQ2017_POLE(TPITDS_MiejsceProwadzeniaDSPRIndywid, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_RodzajDSPRIndywid, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_NrDSPRIndywid, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_RozmiarDSPRIndywid, TPITDS_RozmiarDzialu)
TQ2017_POLE(TPITDS_PrzychDSPRIndywid, TPITDS_KwotaDzialu)
TQ2017_POLE(TPITDS_KosztyDSPRIndywid, TPITDS_KwotaDzialu)
TQ2017_POLE(TPITDS_DochodStrataDSPRIndywid, TPITDS_Wynik)

TQ2017_POLE(TPITDS_MiejsceProwadzeniaDSPRWspolLubSp, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_RodzajDSPRWspolLubSp, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_NrDSPRWspolLubSp, TPITDS_TekstDzialu)
TQ2017_POLE(TPITDS_RozmiarDSPRWspolLubSp, TPITDS_RozmiarDzialu)
TQ2017_POLE(TPITDS_PrzychDSPRWspolLubSp, TPITDS_KwotaDzialu)
TQ2017_POLE(TPITDS_PrzychDSPRPodatnika, TPITDS_CzescPodatnika)
TQ2017_POLE(TPITDS_KosztyDSPRWspolLubSp, TPITDS_KwotaDzialu)
TQ2017_POLE(TPITDS_KosztyDSPRPodatnika, TPITDS_CzescPodatnika)
TQ2017_POLE(TPITDS_DochodStrataDSPRWspolLubSp, TPITDS_Wynik)
TQ2017_POLE(TPITDS_DochodStrataDSPRPodatnika, TPITDS_Wynik)

// A branch: run alone, or (FWspolny) jointly or in a partnership.
class TPITDS_Dzial : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // The branch's checks of one of its boxes.
  virtual void Sprawdz(TFormNode* pPole) = 0;
};

class TPITDS_DaneDotyczaceDSPRIndywid : public TPITDS_Dzial {
 public:
  using TPITDS_Dzial::TPITDS_Dzial;
  TPITDS_MiejsceProwadzeniaDSPRIndywid* PITDS_MiejsceProwadzeniaDSPRIndywid = nullptr;
  TPITDS_RodzajDSPRIndywid* PITDS_RodzajDSPRIndywid = nullptr;
  TPITDS_NrDSPRIndywid* PITDS_NrDSPRIndywid = nullptr;
  TPITDS_RozmiarDSPRIndywid* PITDS_RozmiarDSPRIndywid = nullptr;
  TPITDS_PrzychDSPRIndywid* PITDS_PrzychDSPRIndywid = nullptr;
  TPITDS_KosztyDSPRIndywid* PITDS_KosztyDSPRIndywid = nullptr;
  TPITDS_DochodStrataDSPRIndywid* PITDS_DochodStrataDSPRIndywid = nullptr;
  void Sprawdz(TFormNode* pPole) override;

 protected:
  void InitializeChilds() override;
};

class TPITDS_DaneDotyczaceDSPRWspolLubSp : public TPITDS_Dzial {
 public:
  using TPITDS_Dzial::TPITDS_Dzial;
  TPITDS_MiejsceProwadzeniaDSPRWspolLubSp* PITDS_MiejsceProwadzeniaDSPRWspolLubSp = nullptr;
  TPITDS_RodzajDSPRWspolLubSp* PITDS_RodzajDSPRWspolLubSp = nullptr;
  TPITDS_NrDSPRWspolLubSp* PITDS_NrDSPRWspolLubSp = nullptr;
  TPITDS_RozmiarDSPRWspolLubSp* PITDS_RozmiarDSPRWspolLubSp = nullptr;
  TPITDS_UdzialDSPRWspolLubSp* PITDS_UdzialDSPRWspolLubSp = nullptr;
  TPITDS_PrzychDSPRWspolLubSp* PITDS_PrzychDSPRWspolLubSp = nullptr;
  TPITDS_PrzychDSPRPodatnika* PITDS_PrzychDSPRPodatnika = nullptr;
  TPITDS_KosztyDSPRWspolLubSp* PITDS_KosztyDSPRWspolLubSp = nullptr;
  TPITDS_KosztyDSPRPodatnika* PITDS_KosztyDSPRPodatnika = nullptr;
  TPITDS_DochodStrataDSPRWspolLubSp* PITDS_DochodStrataDSPRWspolLubSp = nullptr;
  TPITDS_DochodStrataDSPRPodatnika* PITDS_DochodStrataDSPRPodatnika = nullptr;
  void Sprawdz(TFormNode* pPole) override;

 protected:
  void InitializeChilds() override;
};

// The totals over every PIT/DS of the list, on the first annex only.
class TPITDS_Laczne : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool FPrzychod = false;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
// Income or loss of the totals: FOd - FMinus when FOd is not less.
class TPITDS_Nadwyzka : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FOd = nullptr;
  TPFKwotowe* FMinus = nullptr;

 protected:
  void DoCalculate() override;
};

TQ2017_POLE(TPITDS_LacznyPrzych, TPITDS_Laczne)
TQ2017_POLE(TPITDS_LaczneKoszty, TPITDS_Laczne)
TQ2017_POLE(TPITDS_LacznyDochod, TPITDS_Nadwyzka)
TQ2017_POLE(TPITDS_LacznaStrata, TPITDS_Nadwyzka)

class TPITDS_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// The number of PIT/DS of the owner's list of the person.
class TPITDS_LacznaLiczbaPITDS : public TLacznaLiczbaZalacznikow {
 public:
  using TLacznaLiczbaZalacznikow::TLacznaLiczbaZalacznikow;

 protected:
  QString SymbolZalacznika() const override { return QStringLiteral("PIT/DS"); }
};

class TPITDS : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TDaneIdentyfikacyjneOsobyFizycznej* PITDS_DaneIdentyfikacyjne = nullptr;
  TPITDS_Rok* PITDS_Rok = nullptr;
  TPITDS_LacznaLiczbaPITDS* PITDS_LacznaLiczbaPITDS = nullptr;
  TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_1 = nullptr;
  TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_2 = nullptr;
  TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_3 = nullptr;
  TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_1 = nullptr;
  TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_2 = nullptr;
  TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_3 = nullptr;
  TPITDS_LacznyPrzych* PITDS_LacznyPrzych = nullptr;
  TPITDS_LaczneKoszty* PITDS_LaczneKoszty = nullptr;
  TPITDS_LacznyDochod* PITDS_LacznyDochod = nullptr;
  TPITDS_LacznaStrata* PITDS_LacznaStrata = nullptr;
  TOswiadDokumPodatkArt25aUst7* OswiadDokumPodatkArt25aUst7 = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2d* ObowSporzElemDokumPodatkArt25aUst2d = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2bPkt2* ObowSporzElemDokumPodatkArt25aUst2bPkt2 = nullptr;

  // Branch k (1 to 3) run alone, run jointly.
  TPITDS_DaneDotyczaceDSPRIndywid* Indywid(int k) const;
  TPITDS_DaneDotyczaceDSPRWspolLubSp* Wspol(int k) const;
  // The annex is item 0 of its list.
  bool Pierwszy() const;

  void SetEnabled(bool Value) override;

 protected:
  void InitializeChilds() override;
};

// The PIT/DS annexes of one person.
class TPITyDS : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITDS; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/DS"); }
  TFormNode* AddPITDS() { return Dodaj(); }
};

// Registers PIT/DS (TPITDS) with the set.
void RejestrujPITDS(TZestawFormularzy* pZestaw);
