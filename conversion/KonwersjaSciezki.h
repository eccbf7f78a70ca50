#pragma once

// What the conversion reads and writes, by member path: the sections and
// boxes of the tax-scale return in the order they are carried over, its
// annex lists, the column data the split of a joint return tests, the
// forms the per-person moves carry with their annex lists, the boxes of a
// PIT/28A and a PIT/O the check reads. Kept as tables in one place, so a
// test can see that every path names a node of the real forms.

#include "engine/TKogoDane.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QLatin1StringView>

#include <span>

namespace Konwersja {

// --- the per-person moves ---------------------------------------------------------------------

// One annex list of a form: its member path and the kind of annex.
struct TAneksFormy {
  QLatin1StringView Lista;
  TPITy Rodzaj;
};

// The data-transfer form of a person at a position (creating it on request).
using TPobierzFormularz = TIntf<IDataTransferForm> (*)(IDataTransferSet&, TKogoDanePIT, int, bool);

// One kind of form a person's forms are moved by.
struct TOpisFormy {
  QLatin1StringView Klasa;
  TPobierzFormularz Pobierz = nullptr;
  // The person's n-th form of the kind (n counts the person's source forms,
  // also those the target did not take); otherwise the one form.
  bool Liczony = false;
  // The source form's own object is taken by n as well (else at 0).
  bool ZrodloPoN = false;
  // A filed form: its receipt data and receipts travel.
  bool Pokwitowania = false;
  std::span<const TAneksFormy> Aneksy = {};
  // PIT-36L: its PIT/B, PIT/Z, PIT/DS and PIT/BR held to the end of the run,
  // its PIT/TP after the receipts.
  bool PIT36L = false;
};

extern const TOpisFormy kPIT8C, kPIT11, kPIT16A, kPIT19A, kPIT28, kPIT36L, kPIT38, kPIT39, kPIT40A11A, kPITCFC,
    kPITOP, kPITR, kZAP3;
// The list of a PIT-36L's PIT/TP annexes.
inline constexpr QLatin1StringView kPIT36L_PITyTP{"PIT36L_PITyTP"};

// The spouse's check boxes (below the person node) copied by value after
// both persons: the spouse died, the spouse lives at the taxpayer's address.
std::span<const QLatin1StringView> PolaMalzonkaPrzezWartosc();

// --- the tax-scale return ---------------------------------------------------------------------

// Where an annex kind of the return lives: kept per person (a pair of
// lists), in one list with each annex marked with its person, or in one
// list for both.
enum class TMiejsceAneksu { NaOsobe, Oznaczone, Wspolne };

struct TAneksPITSkala {
  TPITy Rodzaj;
  QLatin1StringView Lista;
  TMiejsceAneksu Miejsce;
};

// The annex orders of the carried-over return: of individual to single
// parent, of individual to jointly, and of the other six pairs.
std::span<const TAneksPITSkala> AneksyPodatnikNaSamotny();
std::span<const TAneksPITSkala> AneksyPodatnikNaRazem();
std::span<const TAneksPITSkala> AneksyZwykle();
// The lists of an SSE-R's own annexes.
std::span<const TAneksFormy> AneksySSER();

// How one section or box of the return is carried.
enum class TSposob {
  Kopia,           // the whole section
  KopiaKolumny,    // the taxpayer's column of a pair section
  Wartosc,         // the box's value
  WartoscKolumny,  // the value of the box Pole in the taxpayer's column
  Rok,             // the year's value, unless it is computed and not locked
  DoRazem,         // into spouses jointly: the entitled difference emptied
  Zaliczki,        // individual to jointly: the box of the paid advances
};

struct TKrok {
  TSposob Sposob;
  QLatin1StringView Sciezka;
  QLatin1StringView Pole = {};
};

// The sections and boxes of the carried-over return, in order.
std::span<const TKrok> SekcjePITSkala();

// The spouse's identification boxes of a PIT/O (below its column of
// DaneIdentyfikacyjne), emptied when the PIT/O comes from a separate
// settlement.
std::span<const QLatin1StringView> DaneMalzonkaPITO();

// A column of a pair section and the boxes below it that count (none: the
// whole column).
struct TMiejsceDanych {
  QLatin1StringView Para;
  std::span<const QLatin1StringView> Pola = {};
};
// The data of a column that only a PIT-36 takes, and the per-person annex
// lists that only a PIT-36 takes.
std::span<const TMiejsceDanych> DanePIT36();
std::span<const QLatin1StringView> ListyPIT36();
// The column data both returns take, and their per-person annex lists.
std::span<const QLatin1StringView> DaneOsoby();
std::span<const QLatin1StringView> ListyOsoby();

// --- the check ----------------------------------------------------------------------------------

// The revenue boxes of a PIT/28A other than those of rental and lease.
std::span<const QLatin1StringView> PrzychodyPIT28AInneNizNajem();
inline constexpr QLatin1StringView kPIT28_PITy28A{"PIT28_PITy28A"};
inline constexpr QLatin1StringView kPIT28_PITy28B{"PIT28_PITy28B"};
// The spouse's annex lists of a joint return that keep it from becoming one
// person's return.
std::span<const QLatin1StringView> ListyMalzonkaWspolnego();
// The PIT/O's child-relief choice, its two parts and the two options of a
// person without a spouse.
inline constexpr QLatin1StringView kPITO_pp3UlgaNaDzieci{"PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci"};
std::span<const QLatin1StringView> CzesciUlgiNaDzieci();
std::span<const QLatin1StringView> OpcjeUlgiBezMalzonka();

}  // namespace Konwersja
