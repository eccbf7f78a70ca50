#pragma once

// The whole-settlement copy for what-if computations.
//
// KopiaZestawu makes a new, independent set of forms that holds everything
// the user's set holds: the settlement kind, every form and annex of both
// persons (the information forms' own annexes such as the PIT-R of a
// PIT-11 included) with their values, locks and last writers. The copy is
// marked Mirror, knows every form and annex class the user's set knows and
// has its own tax-year settings: it takes the same box-number lookup and the
// same clock, and nothing else (no nodes, no settings object, no pass state,
// no undo state) is shared with the user's set. The copy is made in memory
// through the tree's own element tree (or an outline of it), never through a
// file, and takes over
// the user's computed state (or, on request, is computed anew), so an
// unchanged copy holds the user's values box by box. The caller then changes
// what it needs, drains the copy's passes (KoniecObliczenKopii) and reads the
// results; the copy is freed with the returned pointer.
//
// The user's set is only read (its stored values, without registering
// reads), so the copy may be made from inside a value pass of that set, and
// a copy may be recomputed on another thread while nothing else uses it.

#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <cstdint>
#include <memory>

namespace Tq2017 {

// How a copy comes to its computed values.
enum class TSposobKopii {
  // The copy is computed anew from the user's entries, box by box: its
  // forms and annexes made and the user's state carried over as with Stan
  // (no element tree of the values), then every node computed again. Where
  // the outline does not give the user's tree, the copy is read from the
  // whole element tree and computed anew.
  Przeliczenie,
  // The computed state of the user's set (values, states, the recorded
  // links and the like fields' synchronisation, see TCopyState, and the set's
  // address snapshots) is carried over node by node; only what the user's set
  // still had to compute, fields of a kind whose value is not carried and
  // nodes with messages are computed or checked in the copy. It gives the
  // boxes the recalculated copy gives, also after the same entries change in
  // both, at about half the instructions. The copy's forms and annexes are
  // made without reading the user's values (they are carried over anyway);
  // where that does not give the user's tree (a node made by a value being
  // read), the copy is made as with StanZPelnegoZapisu.
  Stan,
  // As Stan, the forms and annexes made by reading the whole element tree
  // of the user's set. It ends as Stan ends.
  StanZPelnegoZapisu,
};

// A complete, computed copy of pZestaw, marked Mirror; nullptr for a null
// set.
std::unique_ptr<TZestawFormularzy> KopiaZestawu(TZestawFormularzy* pZestaw,
                                                TSposobKopii pSposob = TSposobKopii::Stan);

// Runs the passes of a copy until nothing is pending (the way the user
// interface takes the modified nodes).
void KoniecObliczenKopii(TZestawFormularzy* pKopia);

// How many copies KopiaZestawu has made in this process (a counter that
// tests read before and after a computation).
std::uint64_t LiczbaKopiiZestawu();

// How many of them were to be made with Stan or Przeliczenie and were made
// from the whole element tree because the outline did not give the user's
// tree.
std::uint64_t LiczbaKopiiZZarysuOdrzuconego();

}  // namespace Tq2017
