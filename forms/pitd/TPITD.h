/*
 * Models the annex as a tree of nodes in which a computed box keeps its inputs as child nodes and
 * reaches boxes elsewhere through TPITD. Amounts run from the sub-boxes of boxes 10, 18 and 27 to
 * the totals, from there to a typed PIT-28 part and a PIT-36/PIT-37 part that takes the rest, and
 * from those six parts to pairs of shares. DoCalculate sets values and DoCheck gives messages, so
 * a typed amount above its total is reported and stays as typed.
 */
#pragma once

// The PIT/D annex: the housing reliefs kept under acquired rights (interest
// on a housing loan of 2002-2006, housing expenses within the limit since
// 1992, the housing-savings relief from tax), each split between the part
// deducted on PIT-28 and the part deducted on PIT-36/PIT-37, and, in the
// spouses' request, between the two spouses.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Rok.h"

#include <QString>

// Needed ahead of the boxes because TPITD_Kwota::PITD() returns a pointer to the annex, whose
// class comes last.
class TPITD;

// An amount box of PIT/D.
class TPITD_Kwota : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // Only the declaration can stand here: TPITD is still incomplete, so a body that casts to it or
  // reads its members has to follow the full class.
  TPITD* PITD() const;
};

// Gives a box a type of its own with nothing but inherited constructors, so pointers to two
// different boxes cannot be mixed up. A box with its own calculation or check is written out as a
// class instead. The expansion already ends in a semicolon, so its uses take none.
#define PITD_KWOTA(Name)          \
  class Name : public TPITD_Kwota { \
   public:                        \
    using TPITD_Kwota::TPITD_Kwota; \
  };

// --- persons -------------------------------------------------------------------------

// One person's identification on PIT/D: the second column is emptied while
// the separation ruling is set.
class TPITD_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

 protected:
  // The emptying passes over a field whose calculation the user has locked: with the first name
  // locked at "Anna", the surname is emptied and "Anna" stays.
  void DoCalculate() override;
  void DoCheck() override;
};

class TPITD_DaneIdentyfikacyjneMalzonkow : public TParaDanychIdentyfikacyjnych<TPITD_DaneIdentyfikacyjneOsobyFizycznej> {
 public:
  using TParaDanychIdentyfikacyjnych::TParaDanychIdentyfikacyjnych;
};

// Spouse data that outlive the emptying, such as a locked first name, are reported on this node as
// errHigh.
class TPITD_OrzeczenieSeparacji : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// --- interest on the housing loan (box 10) --------------------------------------------

class TPITD_ppRokZakonczeniaInwestycji : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;
  // The floor of 0 lets a year such as 2001 stand in the box, where it is answered by a message
  // instead of being refused as input.
  std::int32_t Min() override { return 0; }

 protected:
  // Covers a year outside 2002-2017, a year that differs from the one in an attached PIT-2K, and a
  // missing year beside a loan and its interest. The last is not raised when the relief is given
  // in 10f, which needs no year.
  void DoCheck() override;
};
// 10b to 10f in this order. They have no overrides of their own: their amounts are combined in box
// 10, their parent.
PITD_KWOTA(TPITD_ppKwotaKredytu)
PITD_KWOTA(TPITD_ppKwotaZaplaconychOdsetek)
PITD_KWOTA(TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz)
PITD_KWOTA(TPITD_ppLacznaKwotaPoniesionychWydatkow)
PITD_KWOTA(TPITD_ppKwotaUlgiObliczonaSamodzielnie)

class TPITD_OdliczOdDoch_Odsetki : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;
  TPITD_ppRokZakonczeniaInwestycji* PITD_ppRokZakonczeniaInwestycji = nullptr;
  TPITD_ppKwotaKredytu* PITD_ppKwotaKredytu = nullptr;
  TPITD_ppKwotaZaplaconychOdsetek* PITD_ppKwotaZaplaconychOdsetek = nullptr;
  TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz* PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz = nullptr;
  TPITD_ppLacznaKwotaPoniesionychWydatkow* PITD_ppLacznaKwotaPoniesionychWydatkow = nullptr;
  // 10f takes precedence over the computed relief, so 777.00 here makes box 10 777.00 even with no
  // year given.
  TPITD_ppKwotaUlgiObliczonaSamodzielnie* PITD_ppKwotaUlgiObliczonaSamodzielnie = nullptr;

 protected:
  void InitializeChilds() override;
  // Interest is first cut by the share of expenses that cannot be deducted, then by the ratio of
  // the year's loan limit to the loan when the loan is higher. For 2005 the limit is 189 000.00,
  // so 3 000.00 of interest on a loan of 378 000.00 gives 1 500.00.
  void DoCalculate() override;
  void DoCheck() override;
};

// A PIT-28 part entered by the user: its check compares it with its total.
class TPITD_CzescPIT28 : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  void DoCalculate() override;
  // A part equal to its total passes; 1 000.00 typed against a total of 800.00 gives an errMid
  // message naming both boxes.
  void DoCheck() override;
  // The total this part is taken from.
  virtual TPFKwotowe* Ogolem() const = 0;
};

// A PIT-36/PIT-37 part: the total less the PIT-28 part.
class TPITD_CzescPIT36PIT37 : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  // The difference never goes below zero: a total of 800.00 less 300.00 is 500.00, less 1 000.00
  // it is 0.00. An empty PIT-28 part leaves the whole total here, and an empty total leaves this
  // box empty.
  void DoCalculate() override;
  // These two hooks let one subtraction serve boxes 12, 22 and 31; a subclass only names its own
  // operands.
  virtual TPFKwotowe* Ogolem() const = 0;
  virtual TPFKwotowe* CzescPIT28() const = 0;
};

class TPITD_OdliczOdDoch_Odsetki_PIT28 : public TPITD_CzescPIT28 {
 public:
  using TPITD_CzescPIT28::TPITD_CzescPIT28;

 protected:
  // Box 10, so box 11 is checked against the interest relief.
  TPFKwotowe* Ogolem() const override;
};
// Box 12, which is box 10 less box 11.
class TPITD_OdliczOdDoch_Odsetki_PIT36PIT37 : public TPITD_CzescPIT36PIT37 {
 public:
  using TPITD_CzescPIT36PIT37::TPITD_CzescPIT36PIT37;

 protected:
  TPFKwotowe* Ogolem() const override;
  TPFKwotowe* CzescPIT28() const override;
};

// --- housing expenses within the limit (boxes 17-22) ------------------------------------

class TPITD_WydatkiMieszkaniowe_opis : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  // Asks for the kind of expenses when box 18 has an amount; the opposite case, a kind without an
  // amount, is reported on box 18.
  void DoCheck() override;
};
PITD_KWOTA(TPITD_ppPrzyslugujacyLimitOdliczen)
class TPITD_ppWykorzystanyLimitOdliczen : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  // Compares with the limit granted: 15 000.00 used out of 10 000.00 is an errMid message, whether
  // or not expenses were typed.
  void DoCheck() override;
};
PITD_KWOTA(TPITD_ppPoniesioneWydatkiMieszkaniowe)

class TPITD_WydatkiMieszkaniowe : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;
  TPITD_ppPrzyslugujacyLimitOdliczen* PITD_ppPrzyslugujacyLimitOdliczen = nullptr;
  TPITD_ppWykorzystanyLimitOdliczen* PITD_ppWykorzystanyLimitOdliczen = nullptr;
  TPITD_ppPoniesioneWydatkiMieszkaniowe* PITD_ppPoniesioneWydatkiMieszkaniowe = nullptr;

 protected:
  void InitializeChilds() override;
  // Takes the smaller of the expenses and the limit still left, which is not allowed below zero.
  // With 20 000.00 granted and 15 000.00 used, expenses of 8 000.00 give 5 000.00. Without
  // expenses the box stays empty; expenses with neither limit given yield 0.00.
  void DoCalculate() override;
  void DoCheck() override;
};
// Typed by the user and added to box 18 in the total that follows.
PITD_KWOTA(TPITD_OdliczBezPokryciaWDochodzie)
class TPITD_OgolemDoOdliczeniaOdDochodu : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  void DoCalculate() override;
};
class TPITD_OdliczOdDoch_PrawaNabyte_PIT28 : public TPITD_CzescPIT28 {
 public:
  using TPITD_CzescPIT28::TPITD_CzescPIT28;

 protected:
  TPFKwotowe* Ogolem() const override;
};
class TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 : public TPITD_CzescPIT36PIT37 {
 public:
  using TPITD_CzescPIT36PIT37::TPITD_CzescPIT36PIT37;

 protected:
  TPFKwotowe* Ogolem() const override;
  TPFKwotowe* CzescPIT28() const override;
};

// --- the housing-savings relief from tax (boxes 27-31) -----------------------------------

PITD_KWOTA(TPITD_ppWykorzystanyLimit_KasaMieszk)
PITD_KWOTA(TPITD_ppKwotaDalszychWydatkow_KasaMieszk)
class TPITD_ppKwotaSplaconychOdsetek_KasaMieszk : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  // Repaid interest may not exceed the full housing expenses typed under box 18, so this check
  // reaches into another branch of the tree. The message ends with the difference.
  void DoCheck() override;
};
class TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;
  TPITD_ppWykorzystanyLimit_KasaMieszk* PITD_ppWykorzystanyLimit_KasaMieszk = nullptr;
  TPITD_ppKwotaDalszychWydatkow_KasaMieszk* PITD_ppKwotaDalszychWydatkow_KasaMieszk = nullptr;
  TPITD_ppKwotaSplaconychOdsetek_KasaMieszk* PITD_ppKwotaSplaconychOdsetek_KasaMieszk = nullptr;

 protected:
  void InitializeChilds() override;
  // Takes 30% of the further expenses, at most 11 340.00, and nothing once the limit is used up.
  // No further expenses means an empty box, not 0.00.
  void DoCalculate() override;
  void DoCheck() override;
};
PITD_KWOTA(TPITD_KwotaOdliczBezPokryciaWLatachUbieglych)
class TPITD_OgolemDoOdliczeniaOdPodatku : public TPITD_Kwota {
 public:
  using TPITD_Kwota::TPITD_Kwota;

 protected:
  // With no amount carried over from earlier years, the total is box 27 itself.
  void DoCalculate() override;
};
class TPITD_OdliczOdPod_PIT28 : public TPITD_CzescPIT28 {
 public:
  using TPITD_CzescPIT28::TPITD_CzescPIT28;

 protected:
  TPFKwotowe* Ogolem() const override;
};
class TPITD_OdliczOdPod_PIT36PIT37 : public TPITD_CzescPIT36PIT37 {
 public:
  using TPITD_CzescPIT36PIT37::TPITD_CzescPIT36PIT37;

 protected:
  TPFKwotowe* Ogolem() const override;
  TPFKwotowe* CzescPIT28() const override;
};

// --- the spouses' shares ------------------------------------------------------------------

PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT28)
PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37)
PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28)
PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37)
PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT28)
PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT36PIT37)

// One person's shares of the six amounts.
class TPITD_DaneOsobyFizycznej : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  // Declared in the order of the index taken by Udzial and KwotaPary, so one i stands for a share
  // and for the amount it is part of.
  TPITD_KwotaOdliczOdDoch_Odsetki_PIT28* PITD_KwotaOdliczOdDoch_Odsetki_PIT28 = nullptr;
  TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37* PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
  TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
  TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37 = nullptr;
  TPITD_KwotaOdliczOdPod_PIT28* PITD_KwotaOdliczOdPod_PIT28 = nullptr;
  TPITD_KwotaOdliczOdPod_PIT36PIT37* PITD_KwotaOdliczOdPod_PIT36PIT37 = nullptr;

  // The share of amount i (0: box 11, 1: 12, 2: 21, 3: 22, 4: 30, 5: 31).
  TPFKwotowe* Udzial(int i) const;

 protected:
  void InitializeChilds() override;
  // The pair of box 31 (34/35) follows its total here.
  void DoCalculate() override;
};

class TPITD_DaneMalzonkow : public TParaDanychOsob<TPITD_DaneOsobyFizycznej> {
 public:
  using TParaDanychOsob::TParaDanychOsob;
  // Columns count from 1: k is 1 for the taxpayer and 2 for the spouse, while the pair index i
  // starts at 0.
  TPITD_DaneOsobyFizycznej* GetDaneOsobyFizycznej(int k) const { return Kolumna(k); }

 protected:
  // The share checks.
  void DoCheck() override;
};

// --- the annex ----------------------------------------------------------------------------

class TPITD : public TZalacznikKogoData {
 public:
  TPITD(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true);

  // The eighteen pointers from here to PITD_DaneMalzonkow are the direct children of the annex,
  // with the shares last at index 17. Adding or moving a child changes positions that callers of
  // GetChilds rely on.
  TPITD_DaneIdentyfikacyjneMalzonkow* PITD_DaneIdentyfikacyjne = nullptr;
  TRok* PITD_Rok = nullptr;
  TPITD_OrzeczenieSeparacji* PITD_OrzeczenieSeparacji = nullptr;
  TPITD_OdliczOdDoch_Odsetki* PITD_OdliczOdDoch_Odsetki = nullptr;
  TPITD_OdliczOdDoch_Odsetki_PIT28* PITD_OdliczOdDoch_Odsetki_PIT28 = nullptr;
  TPITD_OdliczOdDoch_Odsetki_PIT36PIT37* PITD_OdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
  TPITD_WydatkiMieszkaniowe_opis* PITD_WydatkiMieszkaniowe_opis = nullptr;
  TPITD_WydatkiMieszkaniowe* PITD_WydatkiMieszkaniowe = nullptr;
  TPITD_OdliczBezPokryciaWDochodzie* PITD_OdliczBezPokryciaWDochodzie = nullptr;
  TPITD_OgolemDoOdliczeniaOdDochodu* PITD_OgolemDoOdliczeniaOdDochodu = nullptr;
  TPITD_OdliczOdDoch_PrawaNabyte_PIT28* PITD_OdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
  TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 = nullptr;
  TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa* PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa = nullptr;
  TPITD_KwotaOdliczBezPokryciaWLatachUbieglych* PITD_KwotaOdliczBezPokryciaWLatachUbieglych = nullptr;
  TPITD_OgolemDoOdliczeniaOdPodatku* PITD_OgolemDoOdliczeniaOdPodatku = nullptr;
  TPITD_OdliczOdPod_PIT28* PITD_OdliczOdPod_PIT28 = nullptr;
  TPITD_OdliczOdPod_PIT36PIT37* PITD_OdliczOdPod_PIT36PIT37 = nullptr;
  TPITD_DaneMalzonkow* PITD_DaneMalzonkow = nullptr;

  // The amount of PIT/D whose shares pair i holds (0: box 11, 1: 12, 2: 21,
  // 3: 22, 4: 30, 5: 31).
  TPFKwotowe* KwotaPary(int i) const;
  // Keeps the two shares of pair i complementary (value pass).
  void UzupelnijUdzialy(int i);
  // The settlement is of spouses jointly.
  bool RozliczenieRazem() const;
  // The spouse's identification (second column) holds something.
  bool PodanoDaneMalzonka() const;
  // Some share of either column is given.
  bool PodanoUdzial() const;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

#undef PITD_KWOTA
