/*
 * Computes the PIT-28 return as a tree of boxes, where each box is a small class with its own
 * calculation or check, linked to others by plain pointers. Annex amounts enter the leaf revenue
 * boxes, flow into totals by rate, and give each rate a percentage share. The shares split the
 * deductions of box 78 between the rates, and what is left of each rate's revenue gives its lump
 * sum, from which box 114 and the settlement follow. InitializeChilds has to create and link the
 * boxes first, because until then the member pointers are null.
 */
#pragma once

// PIT-28: the annual lump-sum return of one person. The return creates all
// its boxes in printed order, totals the revenue of its PIT-28/A and
// PIT-28/B annexes by rate, origin and exemption with each rate's share of
// the whole revenue (boxes 20-67), counts its annexes, checks the PIT/D
// attachment boxes and the signature, and rebuilds its annex lists from a
// saved element. The deduction and tax sections (boxes 68-133) are created
// here; their rules come with the tax side of the return.
//
// Rates appear in names in tenths of a per cent (30 is 3.0%). Other code
// reads the return by its class name "TPIT28", its annex lists (AnnexList)
// and member paths.

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/TABSLiczba.h"
#include "engine/TEnumItem.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFProcent.h"
#include "engine/TPFTekst.h"
#include "forms/pit28a/TPIT28A.h"
#include "forms/pit28b/TPIT28B.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

// Declared early because TPIT28_Ilosc::PIT28() returns a pointer to the return long before the
// class is defined. Inline code above the full definition can pass such a pointer on but can't use
// its members.
class TPIT28;

// --- the kinds of the revenue boxes -----------------------------------------------------

// A box that totals its own sub-boxes (empty when all are).
class TPIT28_Suma : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // Works on the box's own children, so a new sub-box joins the total as soon as it is created
  // under this one. Sub-boxes of 100,00, 50,00 and 25,00 with the rest empty give 175,00. If
  // nothing is filled the total stays empty, which is not the same as a total of 0.
  void DoCalculate() override;
};

// A box that totals the boxes it is given when the return is built.
class TPIT28_SumaPol : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // The boxes to add, which live elsewhere in the return and are not children of this one. The
  // pointers don't own them. The list starts empty and is filled while the return is built, so
  // each box has to exist before it is put here. List a box once, or its amount counts twice.
  std::vector<TPFKwotowe*> FSkladniki;

 protected:
  // Reads FSkladniki and not the children. This is how the same amount can count towards a source
  // total and also towards a total by rate without having two parents in the tree.
  void DoCalculate() override;
};

// The PIT-28/A and PIT-28/B box a return box takes from each enabled annex.
using TPolePIT28A = TPFKwotowe* (*)(TPIT28A*);
using TPolePIT28B = TPFKwotowe* (*)(TPIT28B*);

// A box fed from the enabled annexes of one or both lists; a typed value
// that differs is answered by a message worded by the lists that feed it.
class TPIT28_ZZalacznikow : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Picks the box to read from one PIT-28/A; null means that this list does not feed the box. It
  // is a plain function pointer, so a lambda assigned to it can't capture anything and has to work
  // from the annex it is handed.
  TPolePIT28A FPoleA = nullptr;
  // The same for PIT-28/B. A box fed by both lists has both pointers set, and its value is the sum
  // over the two lists.
  TPolePIT28B FPoleB = nullptr;
  // One wording serves each combination of lists, because the text can be chosen by which of
  // FPoleA and FPoleB are set. The returned error belongs to the caller.
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // Goes through the enabled annexes and adds the box that the pointer picks from each. With
  // annexes of 100,00, 200,00 and a disabled one of 50,00 the result is 300,00. Disabling an annex
  // therefore changes the return without removing the annex.
  void DoCalculate() override;
};
// Adds no behaviour and does not set FPoleA itself. The type only tells the reader which list is
// meant to feed the box; the pointer still has to be assigned when the box is created.
class TPIT28_ZPIT28A : public TPIT28_ZZalacznikow {
 public:
  using TPIT28_ZZalacznikow::TPIT28_ZZalacznikow;
};
// The PIT-28/B counterpart, used by the boxes of the SP block. FPoleB has to be assigned for each
// of them.
class TPIT28_ZPIT28B : public TPIT28_ZZalacznikow {
 public:
  using TPIT28_ZZalacznikow::TPIT28_ZZalacznikow;
};
// For revenue that both annexes can report, such as the art. 17 boxes from 3.0% upwards. Both
// pointers have to be assigned, since a null one silently leaves its list out of the sum.
class TPIT28_ZObu : public TPIT28_ZZalacznikow {
 public:
  using TPIT28_ZZalacznikow::TPIT28_ZZalacznikow;
};

// A rate's share of the whole revenue (boxes 54-67): its base box over
// boxes 45 + 53, times 100, stored to 0.01.
class TPIT28_Udzial : public TPFProcent {
 public:
  using TPFProcent::TPFProcent;
  // The numerator of the share: the total of one rate, or of one rate's art. 17 revenue. It is not
  // owned. The denominator is not kept here because it is the same for all fourteen shares.
  TPFKwotowe* FBaza = nullptr;
  // The 2.0% shares show 0,00 when the whole revenue is 0.
  bool FZeroPrzyBrakuPrzychodu = false;
  // Fixes two decimals, so that a share of 12.5 is shown with a trailing zero, matching the
  // precision it is stored with.
  QString OutputFormat() override { return QStringLiteral("0.00"); }

 protected:
  // A base of 2 500,00 in a whole revenue of 20 000,00 gives 12.50. Because the share is stored to
  // 0.01, shares need not add up to 100: three equal bases give 33.33 each, 99.99 together. The
  // deduction parts of boxes 79-86 are built on these stored values and carry that difference on.
  // With no revenue there is nothing to divide by, and FZeroPrzyBrakuPrzychodu decides between 0
  // and an empty box.
  void DoCalculate() override;
};

// --- the revenue boxes -----------------------------------------------------------------------

// Generated once from the box tables of the revenue section; edited by hand since.
TQ2017_POLE(TPIT28_pp1PrzychDG30Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG30Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG30Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG30Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG30, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychDG55Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG55Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG55Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG55Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG55, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychDG85Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG85Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG85Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG85Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG85, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychDG100Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG100Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG100Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG100Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG100, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychDG170Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG170Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG170Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG170Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG170, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychDG200Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychDG200Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG200Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychDG200Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp3PrzychDG200, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_OgolemPrzychodDG, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychSP30Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP30Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP30Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP30Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP30, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychSP55Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP55Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP55Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP55Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP55, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychSP85Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP85Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP85Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP85Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP85, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychSP100Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP100Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP100Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP100Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP100, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychSP170Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP170Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP170Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP170Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP170, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1PrzychSP200Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp1PrzychSP200Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP200Polska, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp2PrzychSP200Zagranica, TPIT28_ZPIT28B)
TQ2017_POLE(TPIT28_pp3PrzychSP200, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_OgolemPrzychodSP, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychNajem85Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychNajem85Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychNajem85, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_OgolemPrzychodNajem, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychSprzedProdRosliZwierz20Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2PrzychSprzedProdRosliZwierz20, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_OgolemPrzychodSprzedProdRosliZwierz, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem20Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem20Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem30Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem30Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem30Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem30Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem55Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem55Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem55Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem55Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem85Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem85Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem85Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem85Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem100Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem100Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem100Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem100Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem170Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem170Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem170Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem170Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem200Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1PrzychRazem200Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem200Polska, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp2PrzychRazem200Zagranica, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_RazemOgolemPrzychody, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_pp1Przych20art17Polska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp1Przych20art17Zagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_pp2Przych20art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1Przych30art17Polska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp1Przych30art17Zagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp2Przych30art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1Przych55art17Polska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp1Przych55art17Zagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp2Przych55art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_ppPrzych85art17DGPolska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_ppPrzych85art17DGZagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_ppPrzych85art17NajemPolska, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_ppPrzych85art17NajemZagranica, TPIT28_ZPIT28A)
TQ2017_POLE(TPIT28_ppPrzych85art17DoliczenDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_ppPrzych85art17DoliczenNajem, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1Przych100art17Polska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp1Przych100art17Zagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp2Przych100art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1Przych170art17Polska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp1Przych170art17Zagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp2Przych170art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1Przych200art17Polska, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp1Przych200art17Zagranica, TPIT28_ZObu)
TQ2017_POLE(TPIT28_pp2Przych200art17, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_Art17PrzychodyOgolem, TPIT28_SumaPol)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem20, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem30, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem55, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem85, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem100, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem170, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzychRazem200, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych20art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych30art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych55art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych85art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych100art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych170art17, TPIT28_Udzial)
TQ2017_POLE(TPIT28_UdzialProcentowyPrzych200art17, TPIT28_Udzial)
class TPIT28_PrzychDG30 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  // The pp1 and pp2 boxes, each split into Polska and Zagranica, are of the kind fed from
  // PIT-28/A, while pp3 is a plain amount that has no annex behind it. The parent adds all five,
  // so an amount in pp3 comes on top of what the annexes give.
  TPIT28_pp1PrzychDG30Polska* PIT28_pp1PrzychDG30Polska = nullptr;
  TPIT28_pp1PrzychDG30Zagranica* PIT28_pp1PrzychDG30Zagranica = nullptr;
  TPIT28_pp2PrzychDG30Polska* PIT28_pp2PrzychDG30Polska = nullptr;
  TPIT28_pp2PrzychDG30Zagranica* PIT28_pp2PrzychDG30Zagranica = nullptr;
  TPIT28_pp3PrzychDG30* PIT28_pp3PrzychDG30 = nullptr;

 protected:
  // Has to do two things for each annex-fed child: create it and give it its FPoleA. A child left
  // without the pointer takes nothing from the annexes. The same holds for the other rate classes
  // of the DG block below.
  void InitializeChilds() override;
};
// Repeats the shape of the 3.0% class with its own child types. The types are kept separate for
// each rate so that every box has its own class name and member path.
class TPIT28_PrzychDG55 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychDG55Polska* PIT28_pp1PrzychDG55Polska = nullptr;
  TPIT28_pp1PrzychDG55Zagranica* PIT28_pp1PrzychDG55Zagranica = nullptr;
  TPIT28_pp2PrzychDG55Polska* PIT28_pp2PrzychDG55Polska = nullptr;
  TPIT28_pp2PrzychDG55Zagranica* PIT28_pp2PrzychDG55Zagranica = nullptr;
  TPIT28_pp3PrzychDG55* PIT28_pp3PrzychDG55 = nullptr;

 protected:
  void InitializeChilds() override;
};
// Revenue at 8.5% also appears in the Najem block further down, so this box is only one of the
// sources for that rate.
class TPIT28_PrzychDG85 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychDG85Polska* PIT28_pp1PrzychDG85Polska = nullptr;
  TPIT28_pp1PrzychDG85Zagranica* PIT28_pp1PrzychDG85Zagranica = nullptr;
  TPIT28_pp2PrzychDG85Polska* PIT28_pp2PrzychDG85Polska = nullptr;
  TPIT28_pp2PrzychDG85Zagranica* PIT28_pp2PrzychDG85Zagranica = nullptr;
  TPIT28_pp3PrzychDG85* PIT28_pp3PrzychDG85 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychDG100 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychDG100Polska* PIT28_pp1PrzychDG100Polska = nullptr;
  TPIT28_pp1PrzychDG100Zagranica* PIT28_pp1PrzychDG100Zagranica = nullptr;
  TPIT28_pp2PrzychDG100Polska* PIT28_pp2PrzychDG100Polska = nullptr;
  TPIT28_pp2PrzychDG100Zagranica* PIT28_pp2PrzychDG100Zagranica = nullptr;
  TPIT28_pp3PrzychDG100* PIT28_pp3PrzychDG100 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychDG170 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychDG170Polska* PIT28_pp1PrzychDG170Polska = nullptr;
  TPIT28_pp1PrzychDG170Zagranica* PIT28_pp1PrzychDG170Zagranica = nullptr;
  TPIT28_pp2PrzychDG170Polska* PIT28_pp2PrzychDG170Polska = nullptr;
  TPIT28_pp2PrzychDG170Zagranica* PIT28_pp2PrzychDG170Zagranica = nullptr;
  TPIT28_pp3PrzychDG170* PIT28_pp3PrzychDG170 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychDG200 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychDG200Polska* PIT28_pp1PrzychDG200Polska = nullptr;
  TPIT28_pp1PrzychDG200Zagranica* PIT28_pp1PrzychDG200Zagranica = nullptr;
  TPIT28_pp2PrzychDG200Polska* PIT28_pp2PrzychDG200Polska = nullptr;
  TPIT28_pp2PrzychDG200Zagranica* PIT28_pp2PrzychDG200Zagranica = nullptr;
  TPIT28_pp3PrzychDG200* PIT28_pp3PrzychDG200 = nullptr;

 protected:
  void InitializeChilds() override;
};
// The first class of the SP block. It mirrors the DG classes, but its pp1 and pp2 children read
// PIT-28/B, so InitializeChilds assigns FPoleB where the DG classes assign FPoleA.
class TPIT28_PrzychSP30 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP30Polska* PIT28_pp1PrzychSP30Polska = nullptr;
  TPIT28_pp1PrzychSP30Zagranica* PIT28_pp1PrzychSP30Zagranica = nullptr;
  TPIT28_pp2PrzychSP30Polska* PIT28_pp2PrzychSP30Polska = nullptr;
  TPIT28_pp2PrzychSP30Zagranica* PIT28_pp2PrzychSP30Zagranica = nullptr;
  // Plain like pp3 in the DG block, and the only sub-box here that does not depend on a PIT-28/B.
  TPIT28_pp3PrzychSP30* PIT28_pp3PrzychSP30 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychSP55 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP55Polska* PIT28_pp1PrzychSP55Polska = nullptr;
  TPIT28_pp1PrzychSP55Zagranica* PIT28_pp1PrzychSP55Zagranica = nullptr;
  TPIT28_pp2PrzychSP55Polska* PIT28_pp2PrzychSP55Polska = nullptr;
  TPIT28_pp2PrzychSP55Zagranica* PIT28_pp2PrzychSP55Zagranica = nullptr;
  TPIT28_pp3PrzychSP55* PIT28_pp3PrzychSP55 = nullptr;

 protected:
  void InitializeChilds() override;
};
// The rate classes of the SP block differ from one another only in their child types. A change to
// the way one of them is wired normally has to be repeated in the other five.
class TPIT28_PrzychSP85 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP85Polska* PIT28_pp1PrzychSP85Polska = nullptr;
  TPIT28_pp1PrzychSP85Zagranica* PIT28_pp1PrzychSP85Zagranica = nullptr;
  TPIT28_pp2PrzychSP85Polska* PIT28_pp2PrzychSP85Polska = nullptr;
  TPIT28_pp2PrzychSP85Zagranica* PIT28_pp2PrzychSP85Zagranica = nullptr;
  TPIT28_pp3PrzychSP85* PIT28_pp3PrzychSP85 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychSP100 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP100Polska* PIT28_pp1PrzychSP100Polska = nullptr;
  TPIT28_pp1PrzychSP100Zagranica* PIT28_pp1PrzychSP100Zagranica = nullptr;
  TPIT28_pp2PrzychSP100Polska* PIT28_pp2PrzychSP100Polska = nullptr;
  TPIT28_pp2PrzychSP100Zagranica* PIT28_pp2PrzychSP100Zagranica = nullptr;
  TPIT28_pp3PrzychSP100* PIT28_pp3PrzychSP100 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychSP170 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP170Polska* PIT28_pp1PrzychSP170Polska = nullptr;
  TPIT28_pp1PrzychSP170Zagranica* PIT28_pp1PrzychSP170Zagranica = nullptr;
  TPIT28_pp2PrzychSP170Polska* PIT28_pp2PrzychSP170Polska = nullptr;
  TPIT28_pp2PrzychSP170Zagranica* PIT28_pp2PrzychSP170Zagranica = nullptr;
  TPIT28_pp3PrzychSP170* PIT28_pp3PrzychSP170 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychSP200 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSP200Polska* PIT28_pp1PrzychSP200Polska = nullptr;
  TPIT28_pp1PrzychSP200Zagranica* PIT28_pp1PrzychSP200Zagranica = nullptr;
  TPIT28_pp2PrzychSP200Polska* PIT28_pp2PrzychSP200Polska = nullptr;
  TPIT28_pp2PrzychSP200Zagranica* PIT28_pp2PrzychSP200Zagranica = nullptr;
  TPIT28_pp3PrzychSP200* PIT28_pp3PrzychSP200 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychNajem85 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  // This block has a single Polska and Zagranica pair, read from PIT-28/A, and no second pair.
  TPIT28_pp1PrzychNajem85Polska* PIT28_pp1PrzychNajem85Polska = nullptr;
  TPIT28_pp1PrzychNajem85Zagranica* PIT28_pp1PrzychNajem85Zagranica = nullptr;
  // Here pp2 is the plain box, the part that pp3 plays in the DG and SP classes. The number after
  // pp counts the sub-boxes of a parent and has no fixed meaning, so look at the type before
  // relying on it.
  TPIT28_pp2PrzychNajem85* PIT28_pp2PrzychNajem85 = nullptr;

 protected:
  void InitializeChilds() override;
};
// The only source block at 2.0%. It has the shape of the Najem class: one pair fed from PIT-28/A
// and one plain box.
class TPIT28_PrzychSprzedProdRosliZwierz20 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychSprzedProdRosliZwierz20Polska* PIT28_pp1PrzychSprzedProdRosliZwierz20Polska = nullptr;
  TPIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica* PIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica = nullptr;
  TPIT28_pp2PrzychSprzedProdRosliZwierz20* PIT28_pp2PrzychSprzedProdRosliZwierz20 = nullptr;

 protected:
  void InitializeChilds() override;
};
// The first of the totals by rate, boxes 38-44. Two levels of adding meet here: each child is a
// TPIT28_SumaPol that gathers boxes from the source blocks, and the parent then adds its children.
class TPIT28_PrzychRazem20 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  // There is no pp2 pair at this rate, because the 2.0% source block has none to gather.
  TPIT28_pp1PrzychRazem20Polska* PIT28_pp1PrzychRazem20Polska = nullptr;
  TPIT28_pp1PrzychRazem20Zagranica* PIT28_pp1PrzychRazem20Zagranica = nullptr;

 protected:
  // Creates the children, whose FSkladniki must also be filled before the first calculation. A
  // child with an empty list contributes nothing to the rate total, and through it nothing to the
  // share of the rate.
  void InitializeChilds() override;
};
// Box 39. From 3.0% upwards the totals keep the pp1 and pp2 revenue apart, with Polska and
// Zagranica split in each, as the DG and SP blocks do.
class TPIT28_PrzychRazem30 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem30Polska* PIT28_pp1PrzychRazem30Polska = nullptr;
  TPIT28_pp1PrzychRazem30Zagranica* PIT28_pp1PrzychRazem30Zagranica = nullptr;
  TPIT28_pp2PrzychRazem30Polska* PIT28_pp2PrzychRazem30Polska = nullptr;
  TPIT28_pp2PrzychRazem30Zagranica* PIT28_pp2PrzychRazem30Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychRazem55 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem55Polska* PIT28_pp1PrzychRazem55Polska = nullptr;
  TPIT28_pp1PrzychRazem55Zagranica* PIT28_pp1PrzychRazem55Zagranica = nullptr;
  TPIT28_pp2PrzychRazem55Polska* PIT28_pp2PrzychRazem55Polska = nullptr;
  TPIT28_pp2PrzychRazem55Zagranica* PIT28_pp2PrzychRazem55Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
// Box 41. Its rate occurs in the DG, SP and Najem blocks, so it can draw on more source blocks
// than the other rates.
class TPIT28_PrzychRazem85 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem85Polska* PIT28_pp1PrzychRazem85Polska = nullptr;
  TPIT28_pp1PrzychRazem85Zagranica* PIT28_pp1PrzychRazem85Zagranica = nullptr;
  TPIT28_pp2PrzychRazem85Polska* PIT28_pp2PrzychRazem85Polska = nullptr;
  TPIT28_pp2PrzychRazem85Zagranica* PIT28_pp2PrzychRazem85Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychRazem100 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem100Polska* PIT28_pp1PrzychRazem100Polska = nullptr;
  TPIT28_pp1PrzychRazem100Zagranica* PIT28_pp1PrzychRazem100Zagranica = nullptr;
  TPIT28_pp2PrzychRazem100Polska* PIT28_pp2PrzychRazem100Polska = nullptr;
  TPIT28_pp2PrzychRazem100Zagranica* PIT28_pp2PrzychRazem100Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychRazem170 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem170Polska* PIT28_pp1PrzychRazem170Polska = nullptr;
  TPIT28_pp1PrzychRazem170Zagranica* PIT28_pp1PrzychRazem170Zagranica = nullptr;
  TPIT28_pp2PrzychRazem170Polska* PIT28_pp2PrzychRazem170Polska = nullptr;
  TPIT28_pp2PrzychRazem170Zagranica* PIT28_pp2PrzychRazem170Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_PrzychRazem200 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1PrzychRazem200Polska* PIT28_pp1PrzychRazem200Polska = nullptr;
  TPIT28_pp1PrzychRazem200Zagranica* PIT28_pp1PrzychRazem200Zagranica = nullptr;
  TPIT28_pp2PrzychRazem200Polska* PIT28_pp2PrzychRazem200Polska = nullptr;
  TPIT28_pp2PrzychRazem200Zagranica* PIT28_pp2PrzychRazem200Zagranica = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych20art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  // At 2.0% the art. 17 revenue is read from PIT-28/A alone, so these two boxes need only FPoleA.
  TPIT28_pp1Przych20art17Polska* PIT28_pp1Przych20art17Polska = nullptr;
  TPIT28_pp1Przych20art17Zagranica* PIT28_pp1Przych20art17Zagranica = nullptr;
  TPIT28_pp2Przych20art17* PIT28_pp2Przych20art17 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych30art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  // From this rate on the pair is fed from both annex lists. Annex amounts of 100,00 in a PIT-28/A
  // and 40,00 in a PIT-28/B give 140,00 here.
  TPIT28_pp1Przych30art17Polska* PIT28_pp1Przych30art17Polska = nullptr;
  TPIT28_pp1Przych30art17Zagranica* PIT28_pp1Przych30art17Zagranica = nullptr;
  TPIT28_pp2Przych30art17* PIT28_pp2Przych30art17 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych55art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1Przych55art17Polska* PIT28_pp1Przych55art17Polska = nullptr;
  TPIT28_pp1Przych55art17Zagranica* PIT28_pp1Przych55art17Zagranica = nullptr;
  TPIT28_pp2Przych55art17* PIT28_pp2Przych55art17 = nullptr;

 protected:
  void InitializeChilds() override;
};
// Box 49. It has six sub-boxes where the other art. 17 classes have three, because DG and Najem
// are kept apart at 8.5%, each with its own pair and its own plain box.
class TPIT28_Przych85art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_ppPrzych85art17DGPolska* PIT28_ppPrzych85art17DGPolska = nullptr;
  TPIT28_ppPrzych85art17DGZagranica* PIT28_ppPrzych85art17DGZagranica = nullptr;
  // Unlike the DG pair above, which takes both lists, the Najem pair is fed from PIT-28/A only.
  // This agrees with the Najem source block, which has no PIT-28/B box either.
  TPIT28_ppPrzych85art17NajemPolska* PIT28_ppPrzych85art17NajemPolska = nullptr;
  TPIT28_ppPrzych85art17NajemZagranica* PIT28_ppPrzych85art17NajemZagranica = nullptr;
  // Plain amounts without an annex behind them. They are children like the rest, so TPIT28_Suma
  // adds them to box 49.
  TPIT28_ppPrzych85art17DoliczenDG* PIT28_ppPrzych85art17DoliczenDG = nullptr;
  TPIT28_ppPrzych85art17DoliczenNajem* PIT28_ppPrzych85art17DoliczenNajem = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych100art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1Przych100art17Polska* PIT28_pp1Przych100art17Polska = nullptr;
  TPIT28_pp1Przych100art17Zagranica* PIT28_pp1Przych100art17Zagranica = nullptr;
  TPIT28_pp2Przych100art17* PIT28_pp2Przych100art17 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych170art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1Przych170art17Polska* PIT28_pp1Przych170art17Polska = nullptr;
  TPIT28_pp1Przych170art17Zagranica* PIT28_pp1Przych170art17Zagranica = nullptr;
  TPIT28_pp2Przych170art17* PIT28_pp2Przych170art17 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPIT28_Przych200art17 : public TPIT28_Suma {
 public:
  using TPIT28_Suma::TPIT28_Suma;
  TPIT28_pp1Przych200art17Polska* PIT28_pp1Przych200art17Polska = nullptr;
  TPIT28_pp1Przych200art17Zagranica* PIT28_pp1Przych200art17Zagranica = nullptr;
  TPIT28_pp2Przych200art17* PIT28_pp2Przych200art17 = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- identification and the other sections ---------------------------------------------------

class TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
 public:
  using TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;
};

// The tax year; its lowest accepted value is 0.
class TPIT28_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// A box of the return that only the program fills for its own use; it is
// not printed.
#define PIT28_POMOCNICZE(Name, Base)                  \
  class Name : public Base {                          \
   public:                                            \
    using Base::Base;                                 \
    bool ZmiennaFormularza() override { return true; } \
  };

// The housing boxes that the set's generator fills from PIT/D; a typed value
// that differs is answered only when a PIT/D feeds the return.
class TPIT28_GeneratorCalcs : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Answers a typed value that differs from the calculated one. Without a PIT/D there is nothing
  // to compare the entry with, so a difference alone draws no message.
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // Covers the other case, an amount with no PIT/D behind it, and uses Nazwa() to say which box is
  // meant. A descendant that overrides this replaces the check unless it calls this version
  // itself.
  void DoCheck() override;
  // The word the missing-PIT/D message names the box by.
  virtual const char* Nazwa() const = 0;
};

// --- deductions from revenue (boxes 68-78) ---------------------------------------------------

// A loss of previous years from one source capped at that source's revenue;
// the cap is reported on the entered box.
class TPIT28_StrataOgraniczona : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Marks the box as a helper that is not printed. The class overrides this directly, because
  // PIT28_POMOCNICZE has no room for its extra members.
  bool ZmiennaFormularza() override { return true; }
  // The box where the loss was entered. It is not owned, and it keeps the user's figure: the
  // capped amount goes into this helper, so the entry can still be shown and commented on.
  TPFKwotowe* FWpis = nullptr;
  // The boxes that make up the revenue of the source. It is a list because the revenue of one
  // source can be spread over several boxes of the return.
  std::vector<TPFKwotowe*> FLimit;
  // The text reported on the entered box when the cap applies. Only the pointer is kept, so it has
  // to refer to something that outlives the box, such as a string literal.
  const char* FKomunikat = nullptr;

 protected:
  // A loss of 5 000,00 against a revenue of 3 000,00 gives 3 000,00 and a message on FWpis; a loss
  // of 2 000,00 passes unchanged. The cap works per source, so revenue of one source can't absorb
  // the loss of another.
  void DoCalculate() override;
};
TQ2017_POLE(TPIT28_pp1StratyZLatUbieglychSPPRiZ, TPIT28_StrataOgraniczona)
TQ2017_POLE(TPIT28_pp2StratyZLatUbieglychSPPRiZ, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1StratyZLatUbieglychDG, TPIT28_StrataOgraniczona)
TQ2017_POLE(TPIT28_pp2StratyZLatUbieglychDG, TKwota2Nieujemna)
TQ2017_POLE(TPIT28_pp1StratyZLatUbieglychNajem, TPIT28_StrataOgraniczona)
TQ2017_POLE(TPIT28_pp2StratyZLatUbieglychNajem, TKwota2Nieujemna)
class TPIT28_StratyZLatUbieglych : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Each of the three sources has a pp1 box of the capped kind and a plain pp2 box. The pp1 boxes
  // need FWpis, FLimit and FKomunikat set before they are calculated.
  TPIT28_pp1StratyZLatUbieglychSPPRiZ* PIT28_pp1StratyZLatUbieglychSPPRiZ = nullptr;
  TPIT28_pp2StratyZLatUbieglychSPPRiZ* PIT28_pp2StratyZLatUbieglychSPPRiZ = nullptr;
  TPIT28_pp1StratyZLatUbieglychDG* PIT28_pp1StratyZLatUbieglychDG = nullptr;
  TPIT28_pp2StratyZLatUbieglychDG* PIT28_pp2StratyZLatUbieglychDG = nullptr;
  TPIT28_pp1StratyZLatUbieglychNajem* PIT28_pp1StratyZLatUbieglychNajem = nullptr;
  TPIT28_pp2StratyZLatUbieglychNajem* PIT28_pp2StratyZLatUbieglychNajem = nullptr;

 protected:
  void InitializeChilds() override;
  // Box 68 has its own calculation and does not use TPIT28_Suma, because its sub-boxes are of two
  // kinds: amounts already capped and plain ones. Adding all six could count the same loss twice.
  void DoCalculate() override;
};
TQ2017_POLE(TPIT28_ppSkladkiZUS, TKwota2Nieujemna)
class TPIT28_SkladkiZUS : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // A plain amount with no rule of its own in this class; the calculation belongs to the parent,
  // box 69.
  TPIT28_ppSkladkiZUS* PIT28_ppSkladkiZUS = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
class TPIT28_ppWtymSkladki : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // The check sits on the sub-box, so that a message appears where the amount is held and not on
  // box 70, which is computed.
  void DoCheck() override;
};
class TPIT28_WtymSkladki : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT28_ppWtymSkladki* PIT28_ppWtymSkladki = nullptr;

 protected:
  void InitializeChilds() override;
  // Gives the parent its value, as in the ZUS pair above. The two boxes stay separate so that a
  // calculated box and its sub-box can differ in their rules.
  void DoCalculate() override;
};
// A box taken from the taxpayer's column of the first enabled PIT/O
// numbered 1 (deductions from revenue or from the lump sum).
class TPIT28_ZPITO : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Shared by the two boxes fed from PIT/O, 71 and 110. The class leaves DoCalculate to its
  // descendants, since they take different amounts from the same annex.
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};
class TPIT28_OdliczeniaPITOprzychodu : public TPIT28_ZPITO {
 public:
  using TPIT28_ZPITO::TPIT28_ZPITO;

 protected:
  // Takes the deduction from revenue out of that PIT/O. Only an enabled annex numbered 1 counts,
  // so further PIT/O annexes do not add to this box.
  void DoCalculate() override;
};
PIT28_POMOCNICZE(TPIT28_PrzychodPoOdliczeniachPrzedLimitem, TKwota2Nieujemna)
class TPIT28_PrzychodPoOdliczeniach : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Holds the revenue after deductions before it is limited. It defines no calculation of its own
  // here, so its value has to come from elsewhere, and it is never printed.
  TPIT28_PrzychodPoOdliczeniachPrzedLimitem* PIT28_PrzychodPoOdliczeniachPrzedLimitem = nullptr;

 protected:
  void InitializeChilds() override;
  // Box 72. The box is of a non-negative kind, so deductions larger than the revenue can't show as
  // a negative amount. The helper exists to keep the figure from before the limit within reach.
  void DoCalculate() override;
};
class TPIT28_UlgaOdsetkowa : public TPIT28_GeneratorCalcs {
 public:
  using TPIT28_GeneratorCalcs::TPIT28_GeneratorCalcs;

 protected:
  // Replaces the check of TPIT28_GeneratorCalcs for box 73. C++ does not run the inherited check
  // by itself, so the missing-PIT/D rule applies here only as far as this override calls it.
  void DoCheck() override;
  // The word goes into a Polish sentence and is in the genitive. Other descendants have to return
  // the same case, or the message will not read as a sentence.
  const char* Nazwa() const override { return "ulgi"; }
};
// Declares a box whose only rule is a calculation. It declares DoCalculate but doesn't define it,
// so each name used with it needs one definition in a source file or the program will not link.
#define PIT28_OBLICZANE(Name)                         \
  class Name : public TKwota2Nieujemna {              \
   public:                                            \
    using TKwota2Nieujemna::TKwota2Nieujemna;         \
                                                      \
   protected:                                         \
    void DoCalculate() override;                      \
  };
// The same for boxes of the TKwotaCNieujemna kind, which hold whole złoty. Choosing between the
// two macros therefore decides the precision of the box as well as its base class.
#define PIT28_OBLICZANE_C(Name)                       \
  class Name : public TKwotaCNieujemna {              \
   public:                                            \
    using TKwotaCNieujemna::TKwotaCNieujemna;         \
                                                      \
   protected:                                         \
    void DoCalculate() override;                      \
  };
// Box 74, the revenue of box 72 after the interest relief of box 73. It comes before the housing
// deductions of box 75, so the relief is used up first.
PIT28_OBLICZANE(TPIT28_PrzychodPoOdliczeniuOdsetekMiesz)
class TPIT28_OdliczeniaMieszkanioweOdPrzychodu : public TPIT28_GeneratorCalcs {
 public:
  using TPIT28_GeneratorCalcs::TPIT28_GeneratorCalcs;

 protected:
  const char* Nazwa() const override { return "odliczeń mieszkaniowych od przychodu"; }
};
// Boxes 76 and 77 form a pair: what can be deducted now and what is left for later years. Box 78,
// the total that follows, is the amount the shares are applied to.
PIT28_OBLICZANE(TPIT28_WydatkiMieszkDoOdliczeniaOdDochodu)
PIT28_OBLICZANE(TPIT28_WydatkiMieszkDoOdliczOdDochWLatachNast)
PIT28_OBLICZANE(TPIT28_OdliczeniaOgolem)
// --- deductions by rate and the lump sum (boxes 79-105) --------------------------------------------
//
// Rates are numbered in printed order: 0 is 2.0%, then 3.0%, 5.5%, 8.5%,
// 10%, 17% and 20%.
inline constexpr int kPIT28Stawek = 7;

// A box of one rate.
class TPIT28_PoleStawki {
 public:
  // The class is a pure interface next to the amount classes and is not derived from them. Getting
  // from a general box pointer to the rate takes a dynamic_cast, which gives null for a box that
  // belongs to no rate.
  virtual ~TPIT28_PoleStawki() = default;
  virtual int Stawka() const = 0;
};

// A rate's part of all deductions (share / 100 × box 78) before its cap;
// for art. 17 revenue the part is empty only when no art. 17 share is
// given, and a missing share counts 0.
class TPIT28_CzescOdliczen : public TKwota2Nieujemna, public TPIT28_PoleStawki {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Marks the part as a helper. What gets printed is the capped amount in boxes 79-86.
  bool ZmiennaFormularza() override { return true; }

 protected:
  // Selects which seven shares are read: boxes 54-60 when false, boxes 61-67 when true. The rate
  // number alone does not say which, because both groups count from 0 to 6.
  virtual bool Art17() const { return false; }
  // With a share of 12.50 and deductions of 4 000,00 in box 78 the part is 500,00. The rate comes
  // from Stawka(), so one body serves all rates. Keeping the part before its cap lets the capping
  // box compare the two amounts.
  void DoCalculate() override;
};
class TPIT28_OdliczenieOdArt17BezLimitu : public TPIT28_CzescOdliczen {
 public:
  using TPIT28_CzescOdliczen::TPIT28_CzescOdliczen;

 protected:
  // The only difference from the base class. The descendants serve twice, for the parts under box
  // 86 and again for the parts under box 103.
  bool Art17() const override { return true; }
};
// Boxes 79-85: the part capped at the rate's revenue.
class TPIT28_OdliczenieOdStawki : public TKwota2Nieujemna, public TPIT28_PoleStawki {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // The same child that each rate class holds under its own typed name, seen through the common
  // base so that one DoCalculate can serve all seven. InitializeChilds has to set it together with
  // the typed pointer.
  TPIT28_CzescOdliczen* FCzesc = nullptr;

 protected:
  // Limits FCzesc to the revenue of the rate: a part of 500,00 against a revenue of 300,00 gives
  // 300,00. This keeps boxes 87-93 from needing a negative amount. The 200,00 above the cap is not
  // passed to another rate here.
  void DoCalculate() override;
};
// Boxes 87-93: the rate's revenue after its deduction, whole złoty.
class TPIT28_PodstawaStawki : public TKwotaCNieujemna, public TPIT28_PoleStawki {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  // Has no pointer to the boxes it reads; the revenue and the deduction of the rate are found
  // through Stawka(). That makes it depend on boxes 79-85 being numbered in the same order as the
  // rates.
  void DoCalculate() override;
};
// Boxes 96-102: the rate's lump sum.
class TPIT28_RyczaltStawki : public TKwota2Nieujemna, public TPIT28_PoleStawki {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // Applies the rate chosen by Stawka() to the base in boxes 87-93. At index 3, which is 8.5%, a
  // base of 10 000 gives 850,00. Changing an index therefore changes the tax and not just a label.
  void DoCalculate() override;
};
// The art. 17 revenue of a rate after its deduction (box 94's children).
class TPIT28_PodstawaOpodatkowanianArt17 : public TKwotaCNieujemna, public TPIT28_PoleStawki {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  bool ZmiennaFormularza() override { return true; }

 protected:
  // One amount for each rate; box 94 gathers the seven. Each is rounded to whole złoty by its
  // type, so the rounding happens per rate and not once on the sum.
  void DoCalculate() override;
};
// Box 103's children: the art. 17 deduction, the revenue after it and the
// lump sum of a rate.
class TPIT28_PrzychodPoOdliczeniachArt17 : public TKwotaCNieujemna, public TPIT28_PoleStawki {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  // Not printed. The three amounts kept for each rate under box 103 are working steps.
  bool ZmiennaFormularza() override { return true; }
  // The art. 17 deduction of the same rate. It must be the part with an equal Stawka(), since
  // nothing in the pointer type prevents linking another rate.
  TPIT28_CzescOdliczen* FCzesc = nullptr;

 protected:
  void DoCalculate() override;
};
class TPIT28_RyczaltArt17Stawki : public TKwota2Nieujemna, public TPIT28_PoleStawki {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }
  // Here the lump sum needs both the deduction and the revenue after it, so both are linked
  // directly. The order is fixed: deduction, then revenue, then lump sum.
  TPIT28_CzescOdliczen* FCzesc = nullptr;
  TPIT28_PrzychodPoOdliczeniachArt17* FPrzychod = nullptr;

 protected:
  // Five times 3.0% is 15%, so a revenue of 1 000 gives 150,00. Five times 17% would be 85%, which
  // is over the limit, so 1 000 gives 750,00. The limit takes effect only at 17% and 20%, as five
  // times 10% is still 50%.
  void DoCalculate() override;
};

// Adds nothing to the base except the rate number. The number is fixed by the type, so a box can't
// change its rate after it is created.
#define PIT28_KLASA_STAWKI(Name, Base, N) \
  class Name : public Base {              \
   public:                                \
    using Base::Base;                     \
    int Stawka() const override { return N; } \
  };
// Builds the seven names by joining prefix, rate and suffix. PIT28_OdliczenieOd with BezLimitu
// gives TPIT28_OdliczenieOd20BezLimitu with index 0 up to TPIT28_OdliczenieOd200BezLimitu with
// index 6. The numbers in the names are tenths of a per cent, while the last argument is a
// position, and the two must stay paired.
#define PIT28_STAWKI_KLAS(Prefiks, Sufiks, Base) \
  PIT28_KLASA_STAWKI(T##Prefiks##20##Sufiks, Base, 0)  \
  PIT28_KLASA_STAWKI(T##Prefiks##30##Sufiks, Base, 1)  \
  PIT28_KLASA_STAWKI(T##Prefiks##55##Sufiks, Base, 2)  \
  PIT28_KLASA_STAWKI(T##Prefiks##85##Sufiks, Base, 3)  \
  PIT28_KLASA_STAWKI(T##Prefiks##100##Sufiks, Base, 4) \
  PIT28_KLASA_STAWKI(T##Prefiks##170##Sufiks, Base, 5) \
  PIT28_KLASA_STAWKI(T##Prefiks##200##Sufiks, Base, 6)
// These calls have to stand before the classes that hold pointers to the generated types, such as
// the capped boxes 79-85 just below. An empty suffix is a valid argument and gives names that end
// in the rate, like TPIT28_Ryczalt20.
PIT28_STAWKI_KLAS(PIT28_OdliczenieOd, BezLimitu, TPIT28_CzescOdliczen)
PIT28_STAWKI_KLAS(PIT28_OdliczenieOd, Art17BezLimitu, TPIT28_OdliczenieOdArt17BezLimitu)
PIT28_STAWKI_KLAS(PIT28_PodstawaOpodatkowania, Art17, TPIT28_PodstawaOpodatkowanianArt17)
PIT28_STAWKI_KLAS(PIT28_WydatkiPodlOdliczeniuArt17Ryczalt, , TPIT28_OdliczenieOdArt17BezLimitu)
PIT28_STAWKI_KLAS(PIT28_PrzychodPoOdliczeniachArt17Ryczalt, , TPIT28_PrzychodPoOdliczeniachArt17)
PIT28_STAWKI_KLAS(PIT28_Ryczalt, Art17, TPIT28_RyczaltArt17Stawki)
PIT28_STAWKI_KLAS(PIT28_PodstawaOpodatkowania, , TPIT28_PodstawaStawki)
PIT28_STAWKI_KLAS(PIT28_Ryczalt, , TPIT28_RyczaltStawki)

#define PIT28_ODLICZENIE_STAWKI(K, N)                                           \
  class TPIT28_OdliczenieOd##K : public TPIT28_OdliczenieOdStawki {             \
   public:                                                                      \
    using TPIT28_OdliczenieOdStawki::TPIT28_OdliczenieOdStawki;                 \
    int Stawka() const override { return N; }                                   \
    TPIT28_OdliczenieOd##K##BezLimitu* PIT28_OdliczenieOd##K##BezLimitu = nullptr; \
                                                                                \
   protected:                                                                   \
    void InitializeChilds() override;                                           \
  };
PIT28_ODLICZENIE_STAWKI(20, 0)
PIT28_ODLICZENIE_STAWKI(30, 1)
PIT28_ODLICZENIE_STAWKI(55, 2)
PIT28_ODLICZENIE_STAWKI(85, 3)
PIT28_ODLICZENIE_STAWKI(100, 4)
PIT28_ODLICZENIE_STAWKI(170, 5)
PIT28_ODLICZENIE_STAWKI(200, 6)
#undef PIT28_ODLICZENIE_STAWKI

#define PIT28_CZLONKI_STAWEK(Prefiks, Sufiks)                      \
  T##Prefiks##20##Sufiks* Prefiks##20##Sufiks = nullptr;           \
  T##Prefiks##30##Sufiks* Prefiks##30##Sufiks = nullptr;           \
  T##Prefiks##55##Sufiks* Prefiks##55##Sufiks = nullptr;           \
  T##Prefiks##85##Sufiks* Prefiks##85##Sufiks = nullptr;           \
  T##Prefiks##100##Sufiks* Prefiks##100##Sufiks = nullptr;         \
  T##Prefiks##170##Sufiks* Prefiks##170##Sufiks = nullptr;         \
  T##Prefiks##200##Sufiks* Prefiks##200##Sufiks = nullptr;

// Box 86: the art. 17 parts, each capped at its rate's art. 17 revenue.
class TPIT28_OdliczenieOdArt17 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Declares seven typed pointers for access by name. FCzesci holds the same children in rate
  // order for use in a loop; both sets have to be filled together, and the array starts with
  // nulls.
  PIT28_CZLONKI_STAWEK(PIT28_OdliczenieOd, Art17BezLimitu)
  std::array<TPIT28_CzescOdliczen*, 7> FCzesci{};

 protected:
  void InitializeChilds() override;
  // Caps each rate before adding. Parts of 100,00 and 400,00 against revenues of 300,00 and 250,00
  // give 100,00 + 250,00 = 350,00. Capping the sum would let through 500,00, since the revenues
  // together are 550,00.
  void DoCalculate() override;
};
// Box 94: the art. 17 revenue after deductions.
class TPIT28_PodstawaOpodatkowaniaArt17 : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  // The children derive from TPIT28_PodstawaOpodatkowanianArt17, whose name differs from this
  // parent's by a single letter. FStawki holds them as plain whole-złoty amounts, which is enough
  // for adding them.
  PIT28_CZLONKI_STAWEK(PIT28_PodstawaOpodatkowania, Art17)
  std::array<TKwotaCNieujemna*, 7> FStawki{};

 protected:
  void InitializeChilds() override;
  // Adds amounts that are already rounded, so box 94 always agrees with its seven children.
  void DoCalculate() override;
};
// Box 95, the revenue after deductions taken together. It stands between the bases of boxes 87-94
// and the lump sums of boxes 96-103.
PIT28_OBLICZANE_C(TPIT28_PrzychodPoOdliczeniachLacznie)
// Box 103: the art. 17 lump sum, five times the rate but at most 75% of
// the revenue.
class TPIT28_RyczaltArt17 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Three groups of seven children, one for each step: deduction, revenue after it, lump sum. Only
  // the last group has an array, because only the lump sums are added; the other two are reached
  // through the links inside the lump-sum boxes.
  PIT28_CZLONKI_STAWEK(PIT28_WydatkiPodlOdliczeniuArt17Ryczalt, )
  PIT28_CZLONKI_STAWEK(PIT28_PrzychodPoOdliczeniachArt17Ryczalt, )
  PIT28_CZLONKI_STAWEK(PIT28_Ryczalt, Art17)
  std::array<TPIT28_RyczaltArt17Stawki*, 7> FRyczalty{};

 protected:
  // Creates 21 children and has to link those of the same rate: the revenue to its deduction, and
  // the lump sum to both. The deduction and revenue boxes must exist before their addresses can be
  // stored.
  void InitializeChilds() override;
  // Adds the lump sums in FRyczalty. The limit of 75% has already been applied to each rate, so
  // the total is not limited again.
  void DoCalculate() override;
};
#undef PIT28_CZLONKI_STAWEK
// Box 104, the lump sums of boxes 96-103 together. The additions of box 105, declared next, are a
// plain amount with no calculation of their own.
PIT28_OBLICZANE(TPIT28_Ryczalt)
TQ2017_POLE(TPIT28_DoliczeniaDoRyczaltu, TKwota2Nieujemna)
// --- foreign tax, health contribution and deductions from the lump sum (boxes 106-113) ------------

#define PIT28_WPISY_ZAGRANICA(Sufiks)                                         \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych20##Sufiks, TKwota2Nieujemna)  \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych30##Sufiks, TKwota2Nieujemna)  \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych55##Sufiks, TKwota2Nieujemna)  \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych85##Sufiks, TKwota2Nieujemna)  \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych100##Sufiks, TKwota2Nieujemna) \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych170##Sufiks, TKwota2Nieujemna) \
  TQ2017_POLE(TPIT28_ppPodatekZaplaconyZaGranicaPrzych200##Sufiks, TKwota2Nieujemna)
PIT28_WPISY_ZAGRANICA()
PIT28_WPISY_ZAGRANICA(art17)
#undef PIT28_WPISY_ZAGRANICA
// The tax paid abroad after each bucket's cap, summed.
class TPIT28_ppPodatekZaplaconyZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // A helper beside the fourteen entries. It holds the capped sum, so the entries keep what the
  // user typed.
  bool ZmiennaFormularza() override { return true; }

 protected:
  // Each entry is limited within its own bucket before the sum is made. Tax paid abroad above the
  // cap of one rate can't use room left at another, so the result may be below the plain sum of
  // the entries.
  void DoCalculate() override;
};
// Box 106.
class TPIT28_PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
// Defined inside the class because it is needed here only, and it is undefined again right after
// its two uses.
#define PIT28_CZLONKI_ZAGRANICA(Sufiks)                                                                             \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych20##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych20##Sufiks = nullptr;    \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych30##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych30##Sufiks = nullptr;    \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych55##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych55##Sufiks = nullptr;    \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych85##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych85##Sufiks = nullptr;    \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych100##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych100##Sufiks = nullptr;  \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych170##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych170##Sufiks = nullptr;  \
  TPIT28_ppPodatekZaplaconyZaGranicaPrzych200##Sufiks* PIT28_ppPodatekZaplaconyZaGranicaPrzych200##Sufiks = nullptr;
  // The first call has an empty suffix and gives the seven boxes of the ordinary revenue; the
  // second gives the art. 17 ones. FWpisy follows the same order, so a rate's art. 17 box stands
  // seven places after its ordinary one: 3.0% is at 1 and its art. 17 box at 8.
  PIT28_CZLONKI_ZAGRANICA()
  PIT28_CZLONKI_ZAGRANICA(art17)
#undef PIT28_CZLONKI_ZAGRANICA
  TPIT28_ppPodatekZaplaconyZaGranica* PIT28_ppPodatekZaplaconyZaGranica = nullptr;
  // The fourteen sub-boxes in order: the seven rates, then their art. 17 buckets.
  std::array<TPFKwotowe*, 14> FWpisy{};

 protected:
  // Has to fill FWpisy in that same order. The bucket a cap belongs to can be told from the
  // position alone, so two swapped entries would each be limited by the wrong revenue.
  void InitializeChilds() override;
  // Gives box 106 its value. The sub-box with the capped sum exists for this purpose, since adding
  // the fourteen entries directly would skip the caps.
  void DoCalculate() override;
};
// Box 107, the lump sum once the additions of box 105 and the foreign tax of box 106 are taken
// into account. The later deductions start from here.
PIT28_OBLICZANE(TPIT28_RyczaltOdPrzychodowEwidencjonowanych)
TQ2017_POLE(TPIT28_ppSkladkaZdrowotna, TKwota2Nieujemna)
class TPIT28_SkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Plain, like the sub-box for ZUS: the amount is held here, and the parent, box 108, has the
  // calculation.
  TPIT28_ppSkladkaZdrowotna* PIT28_ppSkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
class TPIT28_ppWtymSkladkaZdrowotnaZagraniczna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // Placed on the sub-box for the foreign part of the contribution, so the message shows at the
  // entry and not at the computed box 109.
  void DoCheck() override;
};
class TPIT28_WtymSkladkaZdrowotnaZagraniczna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT28_ppWtymSkladkaZdrowotnaZagraniczna* PIT28_ppWtymSkladkaZdrowotnaZagraniczna = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
class TPIT28_OdliczeniaRyczaltuPITO : public TPIT28_ZPITO {
 public:
  using TPIT28_ZPITO::TPIT28_ZPITO;

 protected:
  // The second amount taken from PIT/O, this time the deduction from the lump sum, box 110. The
  // choice of annex is the same as for box 71.
  void DoCalculate() override;
};
class TPIT28_OdliczeniaMieszkanioweOdRyczaltu : public TPIT28_GeneratorCalcs {
 public:
  using TPIT28_GeneratorCalcs::TPIT28_GeneratorCalcs;

 protected:
  // Names box 111 in the missing-PIT/D message. It uses the inherited check as it stands, so this
  // phrase is its only difference from the other housing box, 75.
  const char* Nazwa() const override { return "odliczeń mieszkaniowych od ryczałtu"; }
};
// Boxes 112 and 113 repeat the pattern of 76 and 77 on the tax side: what is deducted now and what
// is left for later years.
PIT28_OBLICZANE(TPIT28_UlgiMieszkDoOdliczeniaOdPodatku)
PIT28_OBLICZANE(TPIT28_UlgiMieszkDoOdliczOdPodWLatachNast)
// --- the lump sum due, the exemption, the advances and the settlement (boxes 114-133) --------------

class TPIT28_ppKwotaNaleznegoRyczaltu : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  // A step before box 114 that may be empty, in contrast to its parent.
  void DoCalculate() override;
};
// Box 114, never empty; also the tax due that the 1% section reads.
class TPIT28_KwotaNaleznegoRyczaltu : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  // Kept as a separate child because box 114 always shows an amount. The difference between
  // nothing calculated and a calculated 0 can be seen only in this sub-box.
  TPIT28_ppKwotaNaleznegoRyczaltu* PIT28_ppKwotaNaleznegoRyczaltu = nullptr;

 protected:
  void InitializeChilds() override;
  // Gives 0 where the sub-box has no value, so readers of the tax due need no special case for an
  // empty box.
  void DoCalculate() override;
};
class TPIT28_RokZaciagnieciaKredytuPodatkowego : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  // Box 115 holds a year, so it is a plain number and not an amount. It has a check but no
  // calculation here.
  void DoCheck() override;
};
class TPIT28_KwotaSplatyKredytuPodatkowego : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  // Box 116 belongs with the year in box 115. Each of the two has its own check, so a message can
  // be placed on the box it concerns.
  void DoCheck() override;
};
// Box 117: whether the exemption covers all, part or none of the revenue.
class TPIT28_CzyZwolnienie : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // The three options in printed order, which is also the order of the numbers from Wybor(): 1 for
  // all of the revenue, 2 for part of it, 3 for none. Option 3 is a given answer and differs from
  // 0, where nothing was chosen.
  TEnumItem* TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal = nullptr;
  TEnumItem* TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal = nullptr;
  TEnumItem* NieKorzystZwolnieniePrzychPrzyRyczal = nullptr;
  // The option chosen: 1, 2 or 3, 0 for none.
  int Wybor();

 protected:
  void InitializeChilds() override;
  // Checks the answer as a whole, since a single option can't tell whether one of the others was
  // chosen.
  void DoCheck() override;
};
class TPIT28_SumaZaliczekWplaconych_DodatkDzialan : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  // The question has its own check, separate from the one on box 118, so a missing answer can be
  // reported on the question itself.
  void DoCheck() override;
};
// Box 118 with its question 118a, whose caption the return builds.
class TPIT28_SumaZaliczekWplaconych : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  // A yes/no box placed under an amount. It must not be treated as a component of box 118, which
  // is why the parent has its own calculation and is not a TPIT28_Suma.
  TPIT28_SumaZaliczekWplaconych_DodatkDzialan* PIT28_SumaZaliczekWplaconych_DodatkDzialan = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};
// Boxes 119 and 120.
class TPIT28_Rozliczenie : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  // One calculation serves both results, the amount to pay and the overpayment. Both compare the
  // same two sides, and keeping them in one body stops the two boxes from contradicting each
  // other.
  void DoCalculate() override;
  // Tells the shared calculation which result is wanted. It is pure virtual, so a new box of this
  // kind can't be created without choosing a side.
  virtual bool Nadplata() const = 0;
};
class TPIT28_KwotaDoZaplaty : public TPIT28_Rozliczenie {
 public:
  using TPIT28_Rozliczenie::TPIT28_Rozliczenie;

 protected:
  bool Nadplata() const override { return false; }
};
class TPIT28_Nadplata : public TPIT28_Rozliczenie {
 public:
  using TPIT28_Rozliczenie::TPIT28_Rozliczenie;

 protected:
  bool Nadplata() const override { return true; }
};
// Boxes 121-131 and 133: the lump sums paid during the year.
class TPIT28_ZaliczkaOkresu : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  // The common check for the amounts of single periods. They are entered by the user, so there is
  // a check here but no calculation.
  void DoCheck() override;
};
TQ2017_POLE(TPIT28_Zaliczka01, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka02, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka03, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka04, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka05, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka06, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka07, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka08, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka09, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka10, TPIT28_ZaliczkaOkresu)
TQ2017_POLE(TPIT28_Zaliczka11, TPIT28_ZaliczkaOkresu)
PIT28_OBLICZANE_C(TPIT28_SumaZaliczek)
class TPIT28_Zaliczka12 : public TPIT28_ZaliczkaOkresu {
 public:
  using TPIT28_ZaliczkaOkresu::TPIT28_ZaliczkaOkresu;

 protected:
  // Box 133 has its own check, so it is written out as a class. The inherited check runs only if
  // this one calls it. Box 132, the sum, is printed before this box, between the eleventh and the
  // twelfth amount.
  void DoCheck() override;
};
TQ2017_POLE(TPIT28_TelFaxEmail, TPFTekst)

// --- the counts of annexes ---------------------------------------------------------------------

// A count box of the return: computed from a list, empty when 0.
class TPIT28_Ilosc : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;

 protected:
  // Finds the return that the box belongs to, so that the count can reach its annex lists. It
  // saves each count box from keeping a pointer of its own.
  TPIT28* PIT28() const;
  // Value pass: the number, empty when 0 (a number the user holds stays).
  void UstawIlosc(int pIlosc);
};

// The second argument is pasted under protected as it stands, so a count box can declare a
// calculation, a check or nothing. Each name gets its own message and needs a definition for it.
#define PIT28_ILOSC(Name, Liczona)                           \
  class Name : public TPIT28_Ilosc {                         \
   public:                                                   \
    using TPIT28_Ilosc::TPIT28_Ilosc;                        \
    std::unique_ptr<TError> ValueNotEqualMessage() override; \
                                                             \
   protected:                                                \
    Liczona                                                  \
  };
// Four of the six boxes calculate from a list. The PIT/D count declares neither a calculation nor
// a check, which is why its argument is empty, and the PIT-2K count declares only a check.
PIT28_ILOSC(TPIT28_IloscPITO, void DoCalculate() override;)
PIT28_ILOSC(TPIT28_IloscPITD, )
PIT28_ILOSC(TPIT28_IloscPIT2K, void DoCheck() override;)
PIT28_ILOSC(TPIT28_IloscPIT28A, void DoCalculate() override;)
PIT28_ILOSC(TPIT28_IloscPIT28B, void DoCalculate() override;)
PIT28_ILOSC(TPIT28_IloscSprOUstalaniuCeny, void DoCalculate() override;)
#undef PIT28_ILOSC

// --- the PIT/D attachment boxes ------------------------------------------------------------------

class TPodatnikEnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
// Adds no behaviour. Each option has a type of its own, so the typed members of box 144 and box
// 145 can't be assigned to one another by mistake.
class TMalzonekEnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPIT28EnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPIT36EnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPIT37EnumItem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Box 144: who attaches the PIT/D.
class TPIT28_ZalacznikPITDDolacza : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TPodatnikEnumItem* Podatnik = nullptr;
  TMalzonekEnumItem* Malzonek = nullptr;
  // Tells whether box 144 has been answered at all. It reads both options directly, so it may be
  // called only after InitializeChilds has created them.
  bool Wybrano() { return Podatnik->GetValue() || Malzonek->GetValue(); }

 protected:
  void InitializeChilds() override;
  // Works with Wybrano() to treat an unanswered box differently from an answered one. The answer
  // matters to others too, since boxes 146a-146c depend on it.
  void DoCheck() override;
};
// Box 145: the form the PIT/D is attached to.
class TPIT28_KodFormularzaDlaPITD : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // This member is an option of box 145, not the return. Inside this class the name does not mean
  // what PIT28() means in the count boxes.
  TPIT28EnumItem* PIT28 = nullptr;
  TPIT36EnumItem* PIT36 = nullptr;
  TPIT37EnumItem* PIT37 = nullptr;
  // Has to list every option. If a form is added to the box and not to this line, choosing it
  // would look like giving no answer.
  bool Wybrano() { return PIT28->GetValue() || PIT36->GetValue() || PIT37->GetValue(); }

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Boxes 146a-146c: needed exactly when "małżonek" is chosen in box 144.
class TPIT28_DaneMalzonka : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  // Looks at box 144 and at its own text. If "małżonek" is chosen and the text is empty, Brak() is
  // reported; if it is not chosen and the text is filled, Niepotrzebnie() is. The two remaining
  // cases draw no message from this rule.
  void DoCheck() override;
  // The two texts are pure virtual because the rule is the same for all three boxes while each
  // message has to name its own box.
  virtual const char* Brak() const = 0;
  virtual const char* Niepotrzebnie() const = 0;
};
class TPIT28_ppNumerIDMalzonka : public TPIT28_DaneMalzonka {
 public:
  using TPIT28_DaneMalzonka::TPIT28_DaneMalzonka;

 protected:
  // The identification number has a check beyond being present. As an override it replaces the
  // shared rule, so it has to call the inherited version for that rule to stay in force.
  void DoCheck() override;
  const char* Brak() const override;
  const char* Niepotrzebnie() const override;
};
class TPIT28_ppImieNazwiskoMalzonka : public TPIT28_DaneMalzonka {
 public:
  using TPIT28_DaneMalzonka::TPIT28_DaneMalzonka;

 protected:
  const char* Brak() const override;
  const char* Niepotrzebnie() const override;
};
class TPIT28_ppUSMalzonka : public TPIT28_DaneMalzonka {
 public:
  using TPIT28_DaneMalzonka::TPIT28_DaneMalzonka;

 protected:
  const char* Brak() const override;
  const char* Niepotrzebnie() const override;
};
class TPIT28_InforOZalacznikachDaneMalzonka : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  // The three boxes form a group under a text box that has neither a calculation nor a check of
  // its own. The rules sit on the children, so the parent only gives them a common place in the
  // tree.
  TPIT28_ppNumerIDMalzonka* PIT28_ppNumerIDMalzonka = nullptr;
  TPIT28_ppImieNazwiskoMalzonka* PIT28_ppImieNazwiskoMalzonka = nullptr;
  TPIT28_ppUSMalzonka* PIT28_ppUSMalzonka = nullptr;

 protected:
  void InitializeChilds() override;
};

// Box 148: a filled signature draws the reminder to sign the paper form.
class TPIT28_PodpisPodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  // The message appears when the box is filled, the reverse of a check for a missing value. It is
  // a reminder and does not mean that the entry is wrong.
  void DoCheck() override;
};
TQ2017_POLE(TPIT28_ImieNazwiskoPelnomocnika, TPFTekst)

// --- the annex lists -------------------------------------------------------------------------------

// PIT/D: one in the whole settlement; the last one stays while the return
// holds a PIT-2K. The return's own list counts too while the return is
// still being rebuilt and the set does not list it yet.
class TPIT28_PITyD : public TPIT36_PITyD {
 public:
  using TPIT36_PITyD::TPIT36_PITyD;
  // Can refuse, so the result has to be looked at before the annex is treated as gone. The last
  // PIT/D stays while a PIT-2K exists, because the PIT-2K belongs on the return that holds the
  // PIT/D. Remove the PIT-2K first.
  bool RemoveItem(int index) override;

 protected:
  // The limit covers the settlement and not only this return, so the lists of other returns matter
  // as well. Counting the own list separately matters during a rebuild, when a search through the
  // set alone would miss an annex just added here.
  TFormNode* Dodaj() override;
};

// PIT-2K: one in the whole settlement, on the return that holds the PIT/D.
class TPIT28_PITy2K : public TPIT36_PITy2K {
 public:
  using TPIT36_PITy2K::TPIT36_PITy2K;

 protected:
  // Depends on the PIT/D being there already. When both are added or rebuilt, the PIT/D therefore
  // has to come first.
  TFormNode* Dodaj() override;
};

// --- the return ------------------------------------------------------------------------------------

class TPIT28 : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;

  // The heading of the return: the person, the document number, the year, the tax office and the
  // purpose of filing. Like all the members below, these pointers are null until InitializeChilds
  // has run.
  TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
  TPFTekst* NrDokumentu = nullptr;
  TPIT28_Rok* PIT28_Rok = nullptr;
  TUrzadSkarbowy* UrzadSkarbowy = nullptr;
  TCelZlozeniaFormularza* CelZlozenia = nullptr;

  // Boxes 20-26: the six rates of the DG block and their total. The totals and shares further on
  // point at boxes declared here, so they can be linked only after these are created.
  TPIT28_PrzychDG30* PIT28_PrzychDG30 = nullptr;
  TPIT28_PrzychDG55* PIT28_PrzychDG55 = nullptr;
  TPIT28_PrzychDG85* PIT28_PrzychDG85 = nullptr;
  TPIT28_PrzychDG100* PIT28_PrzychDG100 = nullptr;
  TPIT28_PrzychDG170* PIT28_PrzychDG170 = nullptr;
  TPIT28_PrzychDG200* PIT28_PrzychDG200 = nullptr;
  TPIT28_OgolemPrzychodDG* PIT28_OgolemPrzychodDG = nullptr;
  TPIT28_PrzychSP30* PIT28_PrzychSP30 = nullptr;
  TPIT28_PrzychSP55* PIT28_PrzychSP55 = nullptr;
  TPIT28_PrzychSP85* PIT28_PrzychSP85 = nullptr;
  TPIT28_PrzychSP100* PIT28_PrzychSP100 = nullptr;
  TPIT28_PrzychSP170* PIT28_PrzychSP170 = nullptr;
  TPIT28_PrzychSP200* PIT28_PrzychSP200 = nullptr;
  TPIT28_OgolemPrzychodSP* PIT28_OgolemPrzychodSP = nullptr;
  TPIT28_PrzychNajem85* PIT28_PrzychNajem85 = nullptr;
  TPIT28_OgolemPrzychodNajem* PIT28_OgolemPrzychodNajem = nullptr;
  TPIT28_PrzychSprzedProdRosliZwierz20* PIT28_PrzychSprzedProdRosliZwierz20 = nullptr;
  TPIT28_OgolemPrzychodSprzedProdRosliZwierz* PIT28_OgolemPrzychodSprzedProdRosliZwierz = nullptr;
  // Boxes 38-45. The 3.0% total, box 39, is not in this row: it is kept in a private member and
  // read through the accessor below.
  TPIT28_PrzychRazem20* PIT28_PrzychRazem20 = nullptr;
  TPIT28_PrzychRazem55* PIT28_PrzychRazem55 = nullptr;
  TPIT28_PrzychRazem85* PIT28_PrzychRazem85 = nullptr;
  TPIT28_PrzychRazem100* PIT28_PrzychRazem100 = nullptr;
  TPIT28_PrzychRazem170* PIT28_PrzychRazem170 = nullptr;
  TPIT28_PrzychRazem200* PIT28_PrzychRazem200 = nullptr;
  TPIT28_RazemOgolemPrzychody* PIT28_RazemOgolemPrzychody = nullptr;
  TPIT28_Przych20art17* PIT28_Przych20art17 = nullptr;
  TPIT28_Przych30art17* PIT28_Przych30art17 = nullptr;
  TPIT28_Przych55art17* PIT28_Przych55art17 = nullptr;
  TPIT28_Przych85art17* PIT28_Przych85art17 = nullptr;
  TPIT28_Przych100art17* PIT28_Przych100art17 = nullptr;
  TPIT28_Przych170art17* PIT28_Przych170art17 = nullptr;
  TPIT28_Przych200art17* PIT28_Przych200art17 = nullptr;
  TPIT28_Art17PrzychodyOgolem* PIT28_Art17PrzychodyOgolem = nullptr;
  // Boxes 54-67, seven shares for the ordinary revenue and seven for art. 17. Each needs its FBaza
  // set to the total of the same rate and the same group.
  TPIT28_UdzialProcentowyPrzychRazem20* PIT28_UdzialProcentowyPrzychRazem20 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem30* PIT28_UdzialProcentowyPrzychRazem30 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem55* PIT28_UdzialProcentowyPrzychRazem55 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem85* PIT28_UdzialProcentowyPrzychRazem85 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem100* PIT28_UdzialProcentowyPrzychRazem100 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem170* PIT28_UdzialProcentowyPrzychRazem170 = nullptr;
  TPIT28_UdzialProcentowyPrzychRazem200* PIT28_UdzialProcentowyPrzychRazem200 = nullptr;
  TPIT28_UdzialProcentowyPrzych20art17* PIT28_UdzialProcentowyPrzych20art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych30art17* PIT28_UdzialProcentowyPrzych30art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych55art17* PIT28_UdzialProcentowyPrzych55art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych85art17* PIT28_UdzialProcentowyPrzych85art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych100art17* PIT28_UdzialProcentowyPrzych100art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych170art17* PIT28_UdzialProcentowyPrzych170art17 = nullptr;
  TPIT28_UdzialProcentowyPrzych200art17* PIT28_UdzialProcentowyPrzych200art17 = nullptr;

  // Box 39, the 3.0% total, published as a property.
  TPIT28_PrzychRazem30* PIT28_PrzychRazem30() const { return FPIT28_PrzychRazem30; }
  // Stores the pointer that PIT28_PrzychRazem30() returns and does nothing else: it doesn't create
  // the box, add it to the tree or delete an earlier one. The accessor is called with parentheses,
  // unlike the neighbouring members, which are read directly.
  void SetHej(TPIT28_PrzychRazem30* pValue) { FPIT28_PrzychRazem30 = pValue; }

  // Boxes 68-78, the deductions from revenue in the order in which they are used up. The total at
  // the end is what the shares divide between the rates.
  TPIT28_StratyZLatUbieglych* PIT28_StratyZLatUbieglych = nullptr;
  TPIT28_SkladkiZUS* PIT28_SkladkiZUS = nullptr;
  TPIT28_WtymSkladki* PIT28_WtymSkladki = nullptr;
  TPIT28_OdliczeniaPITOprzychodu* PIT28_OdliczeniaPITOprzychodu = nullptr;
  TPIT28_PrzychodPoOdliczeniach* PIT28_PrzychodPoOdliczeniach = nullptr;
  TPIT28_UlgaOdsetkowa* PIT28_UlgaOdsetkowa = nullptr;
  TPIT28_PrzychodPoOdliczeniuOdsetekMiesz* PIT28_PrzychodPoOdliczeniuOdsetekMiesz = nullptr;
  TPIT28_OdliczeniaMieszkanioweOdPrzychodu* PIT28_OdliczeniaMieszkanioweOdPrzychodu = nullptr;
  TPIT28_WydatkiMieszkDoOdliczeniaOdDochodu* PIT28_WydatkiMieszkDoOdliczeniaOdDochodu = nullptr;
  TPIT28_WydatkiMieszkDoOdliczOdDochWLatachNast* PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast = nullptr;
  TPIT28_OdliczeniaOgolem* PIT28_OdliczeniaOgolem = nullptr;
// Unlike the earlier member macro it takes no suffix, so it fits only the types whose names end in
// the rate. It is undefined after its last use.
#define PIT28_STAWKI_CZLONKI(Prefiks)       \
  T##Prefiks##20 * Prefiks##20 = nullptr;   \
  T##Prefiks##30 * Prefiks##30 = nullptr;   \
  T##Prefiks##55 * Prefiks##55 = nullptr;   \
  T##Prefiks##85 * Prefiks##85 = nullptr;   \
  T##Prefiks##100 * Prefiks##100 = nullptr; \
  T##Prefiks##170 * Prefiks##170 = nullptr; \
  T##Prefiks##200 * Prefiks##200 = nullptr;
  // Boxes 79-85, followed by box 86 for art. 17. The three uses of the macro declare the
  // deduction, the base and the lump sum of each rate, and the boxes of one rate share one index.
  PIT28_STAWKI_CZLONKI(PIT28_OdliczenieOd)
  TPIT28_OdliczenieOdArt17* PIT28_OdliczenieOdArt17 = nullptr;
  PIT28_STAWKI_CZLONKI(PIT28_PodstawaOpodatkowania)
  TPIT28_PodstawaOpodatkowaniaArt17* PIT28_PodstawaOpodatkowaniaArt17 = nullptr;
  TPIT28_PrzychodPoOdliczeniachLacznie* PIT28_PrzychodPoOdliczeniachLacznie = nullptr;
  PIT28_STAWKI_CZLONKI(PIT28_Ryczalt)
#undef PIT28_STAWKI_CZLONKI
  TPIT28_RyczaltArt17* PIT28_RyczaltArt17 = nullptr;
  // Box 104, the total. Its name is the prefix of the seven boxes for single rates, so
  // PIT28_Ryczalt and PIT28_Ryczalt20 are easy to confuse.
  TPIT28_Ryczalt* PIT28_Ryczalt = nullptr;
  TPIT28_DoliczeniaDoRyczaltu* PIT28_DoliczeniaDoRyczaltu = nullptr;
  TPIT28_PodatekZaplaconyZaGranica* PIT28_PodatekZaplaconyZaGranica = nullptr;
  TPIT28_RyczaltOdPrzychodowEwidencjonowanych* PIT28_RyczaltOdPrzychodowEwidencjonowanych = nullptr;
  TPIT28_SkladkaZdrowotna* PIT28_SkladkaZdrowotna = nullptr;
  TPIT28_WtymSkladkaZdrowotnaZagraniczna* PIT28_WtymSkladkaZdrowotnaZagraniczna = nullptr;
  TPIT28_OdliczeniaRyczaltuPITO* PIT28_OdliczeniaRyczaltuPITO = nullptr;
  TPIT28_OdliczeniaMieszkanioweOdRyczaltu* PIT28_OdliczeniaMieszkanioweOdRyczaltu = nullptr;
  TPIT28_UlgiMieszkDoOdliczeniaOdPodatku* PIT28_UlgiMieszkDoOdliczeniaOdPodatku = nullptr;
  TPIT28_UlgiMieszkDoOdliczOdPodWLatachNast* PIT28_UlgiMieszkDoOdliczOdPodWLatachNast = nullptr;
  // From here on come the amount due, the exemption, the advances and the result. Boxes 119 and
  // 120 depend on this box and on the advances of box 118.
  TPIT28_KwotaNaleznegoRyczaltu* PIT28_KwotaNaleznegoRyczaltu = nullptr;
  TPIT28_RokZaciagnieciaKredytuPodatkowego* PIT28_RokZaciagnieciaKredytuPodatkowego = nullptr;
  TPIT28_KwotaSplatyKredytuPodatkowego* PIT28_KwotaSplatyKredytuPodatkowego = nullptr;
  TPIT28_CzyZwolnienie* PIT28_CzyZwolnienie = nullptr;
  TPIT28_SumaZaliczekWplaconych* PIT28_SumaZaliczekWplaconych = nullptr;
  TPIT28_KwotaDoZaplaty* PIT28_KwotaDoZaplaty = nullptr;
  TPIT28_Nadplata* PIT28_Nadplata = nullptr;
  TPIT28_Zaliczka01* PIT28_Zaliczka01 = nullptr;
  TPIT28_Zaliczka02* PIT28_Zaliczka02 = nullptr;
  TPIT28_Zaliczka03* PIT28_Zaliczka03 = nullptr;
  TPIT28_Zaliczka04* PIT28_Zaliczka04 = nullptr;
  TPIT28_Zaliczka05* PIT28_Zaliczka05 = nullptr;
  TPIT28_Zaliczka06* PIT28_Zaliczka06 = nullptr;
  TPIT28_Zaliczka07* PIT28_Zaliczka07 = nullptr;
  TPIT28_Zaliczka08* PIT28_Zaliczka08 = nullptr;
  TPIT28_Zaliczka09* PIT28_Zaliczka09 = nullptr;
  TPIT28_Zaliczka10* PIT28_Zaliczka10 = nullptr;
  TPIT28_Zaliczka11* PIT28_Zaliczka11 = nullptr;
  TPIT28_SumaZaliczek* PIT28_SumaZaliczek = nullptr;
  TPIT28_Zaliczka12* PIT28_Zaliczka12 = nullptr;
  TOPP* OPP = nullptr;
  TPIT28_TelFaxEmail* PIT28_TelFaxEmail = nullptr;
  // The counts describe the annex lists declared at the end of this group. They are separate
  // boxes, so a number the user holds can differ from the real length of a list, and then the
  // box's own message answers it.
  TPIT28_IloscPITO* PIT28_IloscPITO = nullptr;
  TPIT28_IloscPITD* PIT28_IloscPITD = nullptr;
  TPIT28_IloscPIT2K* PIT28_IloscPIT2K = nullptr;
  TPIT28_IloscPIT28A* PIT28_IloscPIT28A = nullptr;
  TPIT28_IloscPIT28B* PIT28_IloscPIT28B = nullptr;
  TPIT28_ZalacznikPITDDolacza* PIT28_ZalacznikPITDDolacza = nullptr;
  TPIT28_KodFormularzaDlaPITD* PIT28_KodFormularzaDlaPITD = nullptr;
  TPIT28_InforOZalacznikachDaneMalzonka* PIT28_InforOZalacznikachDaneMalzonka = nullptr;
  TPIT28_IloscSprOUstalaniuCeny* PIT28_IloscSprOUstalaniuCeny = nullptr;
  TPIT28_PodpisPodatnika* PIT28_PodpisPodatnika = nullptr;
  TPIT28_ImieNazwiskoPelnomocnika* PIT28_ImieNazwiskoPelnomocnika = nullptr;
  // The annex lists. The first two feed the revenue boxes, PIT/O feeds boxes 71 and 110, and PIT/D
  // lies behind the housing boxes. Adding or disabling an annex therefore changes amounts well
  // beyond the counts.
  TPITy28A* PIT28_PITy28A = nullptr;
  TPITy28B* PIT28_PITy28B = nullptr;
  TPIT36_TPITyO* PIT28_PITyO = nullptr;
  TPIT28_PITyD* PIT28_PITyD = nullptr;
  TPIT28_PITy2K* PIT28_PITy2K = nullptr;
  TSPRMTy* PIT28_SPRMTy = nullptr;
  TORDZUy* ORDZUy = nullptr;
  TUSPWy* USPWy = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-28"); }
  // Overrides the general answer to whether the return is a correction, since this form has its
  // own box for the purpose of filing, CelZlozenia.
  bool IsKorekta() override;
  // The return's annex list of the class: PIT-28/A, PIT-28/B, PIT/O, PIT/D,
  // PIT-2K, SPR/MT, ORD-ZU or USPW; nullptr for any other class.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;
  // Rebuilds the annexes of the saved element in saved order; a saved
  // PIT-28/B comes back under any settlement kind. Elements that no list
  // takes, or that a list refuses, are kept on NieOdtworzoneZalaczniki.
  void RecreateZalaczniki() override;

  // The return has a PIT/D (a PIT-2K).
  bool MaPITD();
  // Used with MaPITD() to keep the two annexes together. A PIT-2K without a PIT/D is the state
  // that the list rules above are there to prevent.
  bool MaPIT2K();

 protected:
  // Has to create the boxes before linking them, because FSkladniki, FBaza, FWpis and FLimit hold
  // addresses of boxes that may sit in other branches of the tree. A link that is left out stays
  // null or empty.
  void InitializeChilds() override;

 private:
  // Set only through SetHej(), and null until then. Code that goes through the public members one
  // by one will not meet this box and has to ask for it through the accessor.
  TPIT28_PrzychRazem30* FPIT28_PrzychRazem30 = nullptr;
};
