/*
 * Declares the boxes of four form sections as separate types and gathers them into section nodes.
 * Most boxes need nothing beyond their amount or choice base; the few with a rule of their own
 * override its calculation or check. Data runs from the boxes ending in Kraj to the section totals
 * and on to the income, which in SP and PrAutor stops at 0. The cost choice of SP and PrAutor
 * steers the row beside it, and both are shared among the person's PIT-11 forms, so an edit on one
 * form can change a value on another.
 */
#pragma once

// The four sections of PIT-11 whose information decides how their costs
// enter the annual settlement: employment (SP with its domestic details
// SPKraj), personally performed activity (DzialOs), social and civic
// activities (CzynSpol, fed by the form's first PIT-R) and author's rights
// (PrAutor). In the domestic scope the section totals are copied from the
// domestic boxes; in the extended scope the user types them.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

class TPIT11;

// --- synchronised choices ------------------------------------------------------------
// The cost choices and the row choices of SP and PrAutor hold the same item on
// every PIT-11 of one person: each kind has its own type key, the person is
// the context key.

class TRodzajStosKosztSP : public TRodzajKosztowFakt50Procent {
 public:
  using TRodzajKosztowFakt50Procent::TRodzajKosztowFakt50Procent;
  QString SynchroTypes() override;
  QString GetContextData() override;

 protected:
  void AfterConstruction() override;
  void InitializeChilds() override;
  // Reports a missing choice once there is revenue it would apply to, for example 10000 in
  // Przychod50ProcKosztySPKraj with no item chosen. The message appears even when the set is not
  // checking all errors.
  void DoCheck() override;
};
class TRodzajStosKosztPrAutor : public TRodzajKosztowFakt50Procent {
 public:
  using TRodzajKosztowFakt50Procent::TRodzajKosztowFakt50Procent;
  QString SynchroTypes() override;
  QString GetContextData() override;

 protected:
  void AfterConstruction() override;
  void InitializeChilds() override;
  void DoCheck() override;
};
// The choices and the rows check themselves, and the rows follow their
// section's cost choice in their own calculation: an edit of a choice
// recalculates and checks only the choices and rows, not the sections.
class TWierszPrzychodKosztyZKosztamiFaktSP : public TWierszNaFormKosztFakt {
 public:
  using TWierszNaFormKosztFakt::TWierszNaFormKosztFakt;
  QString SynchroTypes() override;
  QString GetContextData() override;

 protected:
  void AfterConstruction() override;
  // Choosing actual costs fills in the upper rows, and going back to 50% empties the row. Lower
  // rows picked by the user survive later recalculations while actual costs stay chosen. If the
  // person's forms disagree on the cost choice, the row is left as it is. A row can arrive by
  // synchronisation while the form is still being built, so the cost choice may not exist yet.
  void DoCalculate() override;
  // Covers both clashes with the cost choice: an empty row under actual costs when the section has
  // data, and a filled row under 50% costs.
  void DoCheck() override;
};
class TWierszPrzychodKosztyZKosztamiFaktPrAutor : public TWierszNaFormKosztFakt {
 public:
  using TWierszNaFormKosztFakt::TWierszNaFormKosztFakt;
  QString SynchroTypes() override;
  QString GetContextData() override;

 protected:
  void AfterConstruction() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- SPKraj --------------------------------------------------------------------------

TQ2017_POLE(TPrzychodSPKraj, TKwota2Nieujemna)
TQ2017_POLE(TPrzychod50ProcKosztySPKraj, TKwota2Nieujemna)
TQ2017_POLE(TKoszty50ProcSPKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyFaktSPKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztySPUstawoweKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyImienneBiletyKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztySPIloscStosPracyKraj, TRodzajKosztSP)
TQ2017_POLE(TKosztySPDodatekRozlakaKraj, TKosztyADodatekRozlaka)

class TSPKraj : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // Shares its name with the total in TSP: this one is the domestic box, the other is the sum that
  // feeds the income.
  TPrzychodSPKraj* PrzychodSP = nullptr;
  TPrzychod50ProcKosztySPKraj* Przychod50ProcKosztySPKraj = nullptr;
  TKoszty50ProcSPKraj* Koszty50ProcSPKraj = nullptr;
  TKosztyFaktSPKraj* KosztyFaktSPKraj = nullptr;
  TKosztySPUstawoweKraj* KosztUstawaSP = nullptr;
  TKosztyImienneBiletyKraj* KosztBiletySP = nullptr;
  TKosztySPIloscStosPracyKraj* IloscStosPracaSP = nullptr;
  TKosztySPDodatekRozlakaKraj* KosztDodatekRozlakaSP = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// --- SP --------------------------------------------------------------------------------

TQ2017_POLE(TPrzychodSP, TKwota2Nieujemna)
TQ2017_POLE(TPrzychod50ProcKosztySP, TKwota2Nieujemna)
TQ2017_POLE(TKosztySP, TKwota2Nieujemna)
TQ2017_POLE(TKoszty50ProcSP, TKwota2Nieujemna)
TQ2017_POLE(TDochodSP, TKwota2Nieujemna)
TQ2017_POLE(TDochodZwolnionySP, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaSP, TKwotaCNieujemna)

class TSP : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychodSP* PrzychodSP = nullptr;
  TPrzychod50ProcKosztySP* Przychod50ProcKosztySP = nullptr;
  TKosztySP* KosztySP = nullptr;
  TKoszty50ProcSP* Koszty50ProcSP = nullptr;
  TDochodSP* DochodSP = nullptr;
  TDochodZwolnionySP* DochodZwolnionyOdPodatku = nullptr;
  TZaliczkaSP* ZaliczkaSP = nullptr;
  // Declared ahead of the cost choice it depends on. Both pointers start as nullptr, so code
  // reached during construction has to allow for a child that is not there yet.
  TWierszPrzychodKosztyZKosztamiFaktSP* WierszPrzychodKosztyZKosztamiFaktSP = nullptr;
  // A new form comes with a default choice, which must give way to the one the person already made
  // on another PIT-11.
  TRodzajStosKosztSP* RodzajStosKosztSP = nullptr;

 protected:
  void InitializeChilds() override;
  // Income is both revenues less both costs, not below 0: 50000 + 100 - 60000 - 50 gives 0, while
  // 70000 in place of 50000 gives 10050. An empty domestic box leaves its total empty and not 0,
  // and the checks tell the two apart.
  void DoCalculate() override;
  void DoCheck() override;
};

// --- DzialOs ---------------------------------------------------------------------------

TQ2017_POLE(TPIT11_RodzajDzialWykOs, TRodzajDzialWykOs)
TQ2017_POLE(TPrzychodDzialOs, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodDzialOsKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyDzialOs, TKwota2Nieujemna)
TQ2017_POLE(TKosztyDzialOsKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyFaktyczneDzialOsKraj, TKwota2Nieujemna)
TQ2017_POLE(TIloscStosPrawDzialOsKraj, TIloscStosPrawnych)
TQ2017_POLE(TRodzajStosKosztDzialOsKraj, TRodzajKosztFakt20Procent)
TQ2017_POLE(TDochodDzialOs, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaDzialOs, TKwotaCNieujemna)

class TDzialOs : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // Starts as Art13Pkt8 on a new form. The kind decides which cost boxes are required and which
  // are refused, so changing it can raise messages on boxes the user did not touch.
  TPIT11_RodzajDzialWykOs* RodzajDzialWykOs = nullptr;
  TPrzychodDzialOs* Przychod = nullptr;
  TPrzychodDzialOsKraj* PrzychodDzialOsKraj = nullptr;
  TKosztyDzialOs* KosztyUzyskaniaPrzychodu = nullptr;
  TKosztyDzialOsKraj* KosztyDzialOsKraj = nullptr;
  // Not accepted under Art13Pkt7: an amount here is kept but reported.
  TKosztyFaktyczneDzialOsKraj* KosztyFaktyczneDzialOsKraj = nullptr;
  // Required under Art13Pkt7, whereas Art13Pkt8 asks for RodzajStosKosztDzialOsKraj.
  TIloscStosPrawDzialOsKraj* IloscStosPrawDzialOsKraj = nullptr;
  TRodzajStosKosztDzialOsKraj* RodzajStosKosztDzialOsKraj = nullptr;
  TDochodDzialOs* Dochod = nullptr;
  // A typed 0 and an empty box mean different things: once there is revenue, an empty box is
  // reported, and 0 is how the user states that no advance was taken.
  TZaliczkaDzialOs* ZaliczkaPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- CzynSpol --------------------------------------------------------------------------

TQ2017_POLE(TPIT11_RodzajCzynnSpol, TRodzajCzynnSpol)
// The total: the domestic revenue in the domestic scope.
class TPrzychodCzynnSpol : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 53: box 60 of the form's first PIT-R in the domestic scope, emptied
// without a PIT-R whatever it held.
class TPrzychodCzynnSpolKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Supplies the message shown when the amount typed by the user differs from the one taken from
  // the PIT-R. The caller owns the returned error.
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // Further PIT-R forms do not add to the amount: 3000 on the first and 999 on the second give
  // 3000. In the extended scope a typed amount stays, with or without a PIT-R.
  void DoCalculate() override;
};
class TCzynSpolPITRIstnieje : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }

 protected:
  // True while the form's PIT-R list has an item, and false again after the last one is removed.
  void DoCalculate() override;
};
TQ2017_POLE(TKosztyCzynnSpol, TKwota2Nieujemna)
TQ2017_POLE(TKosztyCzynnSpolKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyFaktyczneCzynnSpolKraj, TKwota2Nieujemna)
TQ2017_POLE(TIloscStosPrawCzynnSpolKraj, TIloscStosPrawnych)
TQ2017_POLE(TRodzajStosKosztCzynnSpolKraj, TRodzajKosztFakt20Procent)
TQ2017_POLE(TDochodCzynnSpol, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaCzynnSpol, TKwotaCNieujemna)

class TCzynSpol : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT11_RodzajCzynnSpol* RodzajCzynnSpol = nullptr;
  TPrzychodCzynnSpol* Przychod = nullptr;
  TPrzychodCzynnSpolKraj* PrzychodCzynnSpolKraj = nullptr;
  TCzynSpolPITRIstnieje* CzynSpolPITRIstnieje = nullptr;
  TKosztyCzynnSpol* KosztyUzyskaniaPrzychodu = nullptr;
  TKosztyCzynnSpolKraj* KosztyCzynnSpolKraj = nullptr;
  TKosztyFaktyczneCzynnSpolKraj* KosztyFaktyczneCzynnSpolKraj = nullptr;
  // Has to stay empty under Art13Pkt6, which asks for RodzajStosKosztCzynnSpolKraj; under
  // Art13Pkt5 it is required.
  TIloscStosPrawCzynnSpolKraj* IloscStosPrawCzynnSpolKraj = nullptr;
  TRodzajStosKosztCzynnSpolKraj* RodzajStosKosztCzynnSpolKraj = nullptr;
  TDochodCzynnSpol* Dochod = nullptr;
  TZaliczkaCzynnSpol* ZaliczkaPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- PrAutor ---------------------------------------------------------------------------

TQ2017_POLE(TPrzychodPrAutor, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodPrAutorKraj, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodZKoszt50ProcPrAutor, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodZKoszt50ProcPrAutorKraj, TKwota2Nieujemna)
TQ2017_POLE(TKoszty50ProcPrAutor, TKwota2Nieujemna)
TQ2017_POLE(TKoszty50ProcPrAutorKraj, TKwota2Nieujemna)
TQ2017_POLE(TKosztyFaktPrAutorKraj, TKwota2Nieujemna)
TQ2017_POLE(TDochodPrAutor, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaPrAutor, TKwotaCNieujemna)

class TPrAutor : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychodPrAutor* PrzychodPrAutor = nullptr;
  TPrzychodPrAutorKraj* PrzychodPrAutorKraj = nullptr;
  TPrzychodZKoszt50ProcPrAutor* PrzychodZKoszt50ProcPrAutor = nullptr;
  TPrzychodZKoszt50ProcPrAutorKraj* PrzychodZKoszt50ProcPrAutorKraj = nullptr;
  TKoszty50ProcPrAutor* Koszty50ProcPrAutor = nullptr;
  TKoszty50ProcPrAutorKraj* Koszty50ProcPrAutorKraj = nullptr;
  TKosztyFaktPrAutorKraj* KosztyFaktPrAutorKraj = nullptr;
  // Set to 50% costs on a new form unless the person's other PIT-11 forms already say otherwise.
  TRodzajStosKosztPrAutor* RodzajStosKosztPrAutor = nullptr;
  TWierszPrzychodKosztyZKosztamiFaktPrAutor* WierszPrzychodKosztyZKosztamiFaktPrAutor = nullptr;
  TDochodPrAutor* DochodPrAutor = nullptr;
  TZaliczkaPrAutor* ZaliczkaPrAutor = nullptr;

 protected:
  void InitializeChilds() override;
  // Uses the same income rule as SP: 20000 of revenue with 50% costs less 10000 gives 10000, and
  // 500 + 20000 - 30000 gives 0.
  void DoCalculate() override;
  void DoCheck() override;
};
