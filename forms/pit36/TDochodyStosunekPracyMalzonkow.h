#pragma once

// Employment income of the tax-scale return ("Należności ze stosunku:
// pracy, ..."), one column per person: revenue, revenue with 50% costs, the
// employment costs capped at the annual limits, the author's 50% costs,
// income, loss and the advance. On PIT-36 each amount has a domestic and a
// foreign part (the foreign parts come from the PIT/ZG annexes); on PIT-37
// the totals are copies of the domestic parts.

#include "engine/TEnumItem.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFEnum.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/PodpolaZagraniczne.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <QString>

#include <vector>

class TFormNode;

// The source caption that begins the captions of the section's boxes.
QString DochodyStosunekPracyCaption();

// --- revenue -------------------------------------------------------------------------
PIT36_KOLEKTOR(TPIT36PIT37_ppPrzychSPKraj, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36_ppPrzychSPZagr, false)
// Box 43 / 94 (PIT-37: the unprinted copy of the domestic part).
class TPIT36PIT37_PrzychSP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppPrzychSPKraj* PIT36PIT37_ppPrzychSPKraj = nullptr;
  TPIT36_ppPrzychSPZagr* PIT36_ppPrzychSPZagr = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

PIT36_KOLEKTOR(TPIT36PIT37_ppPrzychSP50ProcKosztyKraj, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36_ppPrzychSP50ProcKosztyZagr, false)
// Box 48 / 99: revenue with 50% costs of art. 22 ust. 9 pkt 3.
class TPIT36PIT37_PrzychSP50ProcKoszty : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppPrzychSP50ProcKosztyKraj* PIT36PIT37_ppPrzychSP50ProcKosztyKraj = nullptr;
  TPIT36_ppPrzychSP50ProcKosztyZagr* PIT36_ppPrzychSP50ProcKosztyZagr = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// --- costs ---------------------------------------------------------------------------
// The options of the three cost choices (each its own class).
namespace dochody_sp {
class TZJednegoSP : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZWieluSP : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TBezDojazdu : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZDojazdem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TNieBylWyplDodatekZaRozlake : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TBylWyplDodatekZaRozlake : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
}  // namespace dochody_sp

// The predicates over the person's PIT-11 forms take the forms as a list;
// only forms with employment data (revenue, statutory costs or tickets of
// the domestic block SPKraj) count.
using TListaPIT11 = std::vector<TFormNode*>;

// Box 44c / 95c (PIT-37 38b / 69b): one or several employment relationships.
class TPIT36PIT37_ppKosztySPIloscSP : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  dochody_sp::TZJednegoSP* ZJednegoSP = nullptr;    // index 0
  dochody_sp::TZWieluSP* ZWieluSP = nullptr;        // index 1

  // Some PIT-11 with employment data has its count of relationships filled.
  bool PIT11ZIlosciaSP(const TListaPIT11& pPIT11) const;
  // ... says several relationships (with or without commuting).
  bool PIT11ZWielomaSP(const TListaPIT11& pPIT11) const;
  // ... says one relationship (with or without commuting).
  bool PIT11ZJednymSP(const TListaPIT11& pPIT11) const;
  // Full check on, the person's stated costs filled and the choice empty.
  bool BrakWyboruIlosciSP();

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};
// Box 44d / 95d (38c / 69c): commuting from another town.
class TPIT36PIT37_ppKosztySPInfoDojazd : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  dochody_sp::TBezDojazdu* BezDojazdu = nullptr;  // index 0
  dochody_sp::TZDojazdem* ZDojazdem = nullptr;    // index 1

  bool PIT11ZDodatkiemZaRozlake(const TListaPIT11& pPIT11) const;
  bool PIT11BezDojazdu(const TListaPIT11& pPIT11) const;
  bool PIT11ZDojazdem(const TListaPIT11& pPIT11) const;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};
// Box 44e / 95e (38d / 69d): a separation allowance was paid.
class TPIT36PIT37_ppKosztySPDodatekZaRozlake : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  dochody_sp::TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;  // index 0
  dochody_sp::TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;        // index 1

  bool PIT11ZDodatkiemZaRozlake(const TListaPIT11& pPIT11) const;
  bool PIT11ZWyboremDodatku(const TListaPIT11& pPIT11) const;
  bool PIT11BezDodatku(const TListaPIT11& pPIT11) const;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// The group of the three choices (no value); its caption follows the kind.
class TPIT36PIT37_ppKosztySPBezAutorskDodatkInf : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36PIT37_ppKosztySPIloscSP* PIT36PIT37_ppKosztySPIloscSP = nullptr;
  TPIT36PIT37_ppKosztySPInfoDojazd* PIT36PIT37_ppKosztySPInfoDojazd = nullptr;
  TPIT36PIT37_ppKosztySPDodatekZaRozlake* PIT36PIT37_ppKosztySPDodatekZaRozlake = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

PIT36_KOLEKTOR(TPIT36PIT37_ppKosztySPAutorskieKraj, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36_ppKosztySPAutorskieZagr, false)
// The unprinted sum of the author's-cost parts.
class TPIT36PIT37_ppKosztySPAutorskie : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKosztySPAutorskieKraj* PIT36PIT37_ppKosztySPAutorskieKraj = nullptr;
  TPIT36_ppKosztySPAutorskieZagr* PIT36_ppKosztySPAutorskieZagr = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

PIT36_KOLEKTOR(TPIT36PIT37_ppKosztySPKrajBilety, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36PIT37_ppKosztySPZagrBilety, true)
// The unprinted sum of the ticket parts.
class TPIT36PIT37_ppKosztySPBilety : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKosztySPKrajBilety* PIT36PIT37_ppKosztySPKrajBilety = nullptr;
  TPIT36PIT37_ppKosztySPZagrBilety* PIT36PIT37_ppKosztySPZagrBilety = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

PIT36_KOLEKTOR(TPIT36PIT37_ppKosztySPKwKraj, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36_ppKosztySPKwZagr, false)
// The unprinted sum of the stated cost parts.
class TPIT36PIT37_ppKosztySPKw : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKosztySPKwKraj* PIT36PIT37_ppKosztySPKwKraj = nullptr;
  TPIT36_ppKosztySPKwZagr* PIT36_ppKosztySPKwZagr = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The unprinted stated costs capped at the limit the choices select.
class TPIT36PIT37_ppKosztySPKwPoLimicie : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
};

// Box 44 / 95 (38 / 69): the costs taken, the capped costs or the tickets
// when higher, plus the author's costs.
class TPIT36PIT37_KosztySP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* PIT36PIT37_ppKosztySPBezAutorskDodatkInf = nullptr;
  TPIT36PIT37_ppKosztySPAutorskie* PIT36PIT37_ppKosztySPAutorskie = nullptr;
  TPIT36PIT37_ppKosztySPBilety* PIT36PIT37_ppKosztySPBilety = nullptr;
  TPIT36PIT37_ppKosztySPKw* PIT36PIT37_ppKosztySPKw = nullptr;
  TPIT36PIT37_ppKosztySPKwPoLimicie* PIT36PIT37_ppKosztySPKwPoLimicie = nullptr;
  bool ZmiennaFormularza() override { return true; }

  // The choices read as the limit routines take them.
  EmployeeCostChoices Wybory();

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

PIT36_KOLEKTOR(TPIT36PIT37_ppKosztySP50ProcKraj, TKwota2Nieujemna)
DOCHODY_POLE_ZAGR(TPIT36_ppKosztySP50ProcZagr, false)
// Box 49 / 100: the author's 50% costs of art. 22 ust. 9 pkt 3.
class TPIT36PIT37_KosztySP50Proc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKosztySP50ProcKraj* PIT36PIT37_ppKosztySP50ProcKraj = nullptr;
  TPIT36_ppKosztySP50ProcZagr* PIT36_ppKosztySP50ProcZagr = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- income, loss, advance -----------------------------------------------------------
// Box 45 / 96 (39 / 70).
class TPIT36PIT37_DochodSP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 46 / 97 (40 / 71): costs at least the revenue.
class TPIT36PIT37_StrataSP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 47 / 98 (41 / 72), whole złoty.
class TPIT36PIT37_ZalSP : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// The three employment-cost choices of one column, as the collectors of the
// payers' forms preselect and check them.
struct TWyboryKosztowSP {
  TPIT36PIT37_ppKosztySPIloscSP* Ilosc = nullptr;
  TPIT36PIT37_ppKosztySPInfoDojazd* Dojazd = nullptr;
  TPIT36PIT37_ppKosztySPDodatekZaRozlake* Dodatek = nullptr;
};

// The employment section of one person.
class TDochodyStosunekPracy : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_PrzychSP* PIT36PIT37_PrzychSP = nullptr;
  TPIT36PIT37_PrzychSP50ProcKoszty* PIT36PIT37_PrzychSP50ProcKoszty = nullptr;
  TPIT36PIT37_KosztySP* PIT36PIT37_KosztySP = nullptr;
  TPIT36PIT37_KosztySP50Proc* PIT36PIT37_KosztySP50Proc = nullptr;
  TPIT36PIT37_DochodSP* PIT36PIT37_DochodSP = nullptr;
  TPIT36PIT37_StrataSP* PIT36PIT37_StrataSP = nullptr;
  TPIT36PIT37_ZalSP* PIT36PIT37_ZalSP = nullptr;

  // The employment-cost choices of the column.
  TWyboryKosztowSP WyboryKosztowSP() const;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// DochodyStosunekPracy of TPITSkala.
class TDochodyStosunekPracyMalzonkow : public TDochodyPara<TDochodyStosunekPracy> {
 public:
  using TDochodyPara::TDochodyPara;
};
