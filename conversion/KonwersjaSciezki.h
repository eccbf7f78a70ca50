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

// --- the spouses' returns joined and split ------------------------------------------------------

// One column of a pair section moved between returns: the whole column, or
// (with Pole) the value of one box of it.
struct TKolumnaPary {
  QLatin1StringView Para;
  QLatin1StringView Pole = {};
};
// The spouse's column of a separate return into the joint return's second
// column, in order.
std::span<const TKolumnaPary> KolumnyMalzonka();

// A box a joint return holds once for both spouses, and which of the two
// returns of one person takes it when a joint return is split.
struct TPoleWspolne {
  QLatin1StringView Sciezka;
  bool PIT36 = true;
  bool PIT37 = true;
};
std::span<const TPoleWspolne> PolaWspolne();
inline constexpr QLatin1StringView kDoliczeniaDoPodatku{"ObliczeniePodatku.PIT36PIT37_DoliczeniaDoPodatku"};
inline constexpr QLatin1StringView kPrzyslugKwRoznicy{
    "DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy"};

// The annex lists a person's return takes from the person's column of the
// other return (PIT/B, PIT/Z, ...), by the order of the operation.
std::span<const TAneksPITSkala> AneksyOsobyDoWspolnego();     // the taxpayer's into the joint return
std::span<const TAneksPITSkala> AneksyMalzonkaDoWspolnego();  // the spouse's into the joint return
std::span<const TAneksPITSkala> AneksyOsobyPIT36Poczatek();   // PIT-36 of one person: B, Z, DS, BR
std::span<const TAneksPITSkala> AneksyOsobyPIT37Poczatek();   // PIT-37 of one person: B, Z
std::span<const TAneksPITSkala> AneksyOsobyKoniec();          // then ZG, SPR/MT, SSE-R

// The boxes of the person's identification of a scale return copied by
// value into one person's return: the identifiers, then name, birth date and
// address of residence.
std::span<const QLatin1StringView> IdentyfikatoryOsoby();
std::span<const QLatin1StringView> DaneOsobyIAdres();
// The boxes of the additional information of a person copied by value (the
// last one only into a PIT-36).
std::span<const QLatin1StringView> DodatkoweInformacjeOsoby();
// The columns copied whole into one person's return, in order, and the
// columns copied after the contributions.
std::span<const QLatin1StringView> KolumnyOsoby();
std::span<const QLatin1StringView> KolumnyOsobyPoSkladkach();
inline constexpr QLatin1StringView kDodatkowyZwrotMalzonkow{
    "DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow"};
inline constexpr QLatin1StringView kSkladki{"PIT36PIT37_SkladNaUbezpSpoleczIZdrow"};
inline constexpr QLatin1StringView kDodatkDzialan{
    "KwDoZaplaty.PIT36_SumaWplaconychZaliczek.PIT36_SumaWplaconychZaliczek_DodatkDzialan"};

// A PIT/O: its gift entries (five) and child entries (six), the recipient's
// eight identity texts, the child's four identity boxes.
std::span<const QLatin1StringView> DarowiznyPITO();
std::span<const QLatin1StringView> DzieciPITO();
std::span<const QLatin1StringView> DaneObdarowanego();
std::span<const QLatin1StringView> DaneDziecka();
inline constexpr QLatin1StringView kKwotaDarowizny{"PITO_KwotaDarowiznyMalzonkow"};
inline constexpr QLatin1StringView kOdliczenieDziecka{"PITO_OdliczeniePITMalzonkow"};
inline constexpr QLatin1StringView kUlgaArt27g{"PITO_ppSposobObliczeniaUlgaArt27g"};
std::span<const QLatin1StringView> OpcjeUlgiArt27g();  // by the program, by the user
// The PIT/D amounts of a person's column swapped with the other column.
std::span<const QLatin1StringView> KwotyPITD();

}  // namespace Konwersja
