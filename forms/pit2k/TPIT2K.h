/*
 * Declares the classes of the annex's boxes and the annex that joins them. A box with a rule of
 * its own is a separate class that overrides DoCheck over a base for amounts, years, texts or
 * choices. What is given per person is written as a class for one person and doubled into columns
 * by a pair template. The member pointers start as null and are set in InitializeChilds, so
 * nothing may follow them earlier.
 */
#pragma once

// The PIT-2K annex: the declaration of a housing investment behind the
// interest relief of PIT/D (kind, expenses, building years, the loan and the
// signatures). It computes nothing; it holds the data and checks them.

#include "engine/TEnumItem.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Rok.h"

#include <QString>

// Identity block of one person. Both overrides leave a blank column alone unless it belongs to the
// form owner.
class TPIT2K_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Binds the pair template to the block above, so that both columns follow this annex's rules for
// defaults and checks.
class TPIT2K_DaneIdentyfikacyjneMalzonkow : public TParaDanychIdentyfikacyjnych<TPIT2K_DaneIdentyfikacyjneOsobyFizycznej> {
 public:
  using TParaDanychIdentyfikacyjnych::TParaDanychIdentyfikacyjnych;
};

// The options have no behaviour of their own. Separate types let AddEnum create each one by type
// and the choice keep it in a typed member.
class TBudowaBudynkuMieszkaln : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TWniesienieWkladuBudowlanegoLubMieszkaniow : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZakupNowoWybudowBudynMieszkLubLokMieszk : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// The kind of investment, on which the year boxes depend. Budowa reads two of the option pointers,
// so it can be asked only after InitializeChilds.
class TPIT2K_RodzajInwestycji : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TBudowaBudynkuMieszkaln* BudowaBudynkuMieszkaln = nullptr;
  TWniesienieWkladuBudowlanegoLubMieszkaniow* WniesienieWkladuBudowlanegoLubMieszkaniow = nullptr;
  TZakupNowoWybudowBudynMieszkLubLokMieszk* ZakupNowoWybudowBudynMieszkLubLokMieszk = nullptr;
  TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud* NadbudLubRozbudBudynNaCeleMieszkLubPrzebud = nullptr;
  // Options 1 or 4: the investment is a building, with its years.
  bool Budowa();

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// The total, which also serves as the upper limit for the invoiced part below.
class TPIT2K_PoniesioneWydatki : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// The part of the expenses covered by invoices. The comparison with the total is made here and not
// in the total, so the message lands on this box alone.
class TPIT2K_PoniesioneWydatkiVAT : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// Checks only that the year is present when the kind needs it; the order of the two years is left
// to the end year.
class TPIT2K_RokRozpoczeciaBudowy : public TABSRok {
 public:
  using TABSRok::TABSRok;

 protected:
  void DoCheck() override;
};
class TPIT2K_RokZakonczeniaBudowy : public TABSRok {
 public:
  using TABSRok::TABSRok;

 protected:
  void DoCheck() override;
};
// The loan year does not look at the other boxes of the annex, so it needs no access to the annex.
class TPIT2K_RokKredytu : public TABSRok {
 public:
  using TABSRok::TABSRok;

 protected:
  void DoCheck() override;
};
class TPIT2K_KwotaKredytu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};

// The signature text of one person; KogoDane() decides whom the reminder addresses.
class TPIT2K_Podpis : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
class TPIT2K_PodpisOsobyFizycznej : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT2K_Podpis* PIT2K_Podpis = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT2K_PodpisyMalzonkow : public TParaDanychOsob<TPIT2K_PodpisOsobyFizycznej> {
 public:
  using TParaDanychOsob::TParaDanychOsob;
  // Columns count from 1: on a return of the taxpayer, 1 is the taxpayer and 2 the spouse.
  TPIT2K_PodpisOsobyFizycznej* GetPodpis(int k) const { return Kolumna(k); }
  // Finds the column by person instead of by position.
  TPIT2K_PodpisOsobyFizycznej* PodpisOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};
// Has no check of its own, so this class reports nothing when no proxy is named.
class TPIT2K_ImieNazwiskoPelnomocnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// The annex is the meeting point of its boxes: a check that needs another box casts its context
// form to this type and reads the member from there.
class TPIT2K : public TZalacznikKogoData {
 public:
  TPIT2K(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true);

  TPIT2K_DaneIdentyfikacyjneMalzonkow* DaneIdentyfikacyjne = nullptr;
  TPIT2K_RodzajInwestycji* PIT2K_RodzajInwestycji = nullptr;
  TPIT2K_PoniesioneWydatki* PIT2K_PoniesioneWydatki = nullptr;
  TPIT2K_PoniesioneWydatkiVAT* PIT2K_PoniesioneWydatkiVAT = nullptr;
  TPIT2K_RokRozpoczeciaBudowy* PIT2K_RokRozpoczeciaBudowy = nullptr;
  TPIT2K_RokZakonczeniaBudowy* PIT2K_RokZakonczeniaBudowy = nullptr;
  TPIT2K_RokKredytu* PIT2K_RokKredytu = nullptr;
  TPIT2K_KwotaKredytu* PIT2K_KwotaKredytu = nullptr;
  TPIT2K_PodpisyMalzonkow* PIT2K_PodpisyMalzonkow = nullptr;
  TPIT2K_ImieNazwiskoPelnomocnika* PIT2K_ImieNazwiskoPelnomocnika = nullptr;

  // Follows the pair without a null test, so it is valid only once InitializeChilds has run;
  // GetPodpis below has the same condition.
  TPIT2K_DaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(int k) const {
    return DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(k);
  }
  TPIT2K_PodpisOsobyFizycznej* GetPodpis(int k) const { return PIT2K_PodpisyMalzonkow->GetPodpis(k); }

 protected:
  void InitializeChilds() override;
};
