#pragma once

// The offers of the forms tree's add menus: which forms may be added to
// the settlement, and which annexes to a form, for which person, and
// whether each is there already. Built afresh on every call from the
// settlement kind and the documents that exist; nothing is kept.

#include "document/UFormul.h"

#include <QString>

#include <initializer_list>
#include <vector>

class TRozliczenie;

struct TFormulStructure;
using TFormulStructureArray = std::vector<TFormulStructure>;

struct TFormulStructure {
  QString MenuCaption;
  // The full caption: MenuCaption unless a qualified caption is given.
  QString FormulCaption;
  TKogoDanePIT Kogo = kogo_podatnika;
  bool Enabled = false;
  bool AlreadyExists = false;
  // Where a new document goes (not owned); nil for the top entries and for
  // groups.
  TFormulCollection* FormulCollection = nullptr;
  TFormulStructureArray SubFormuls;

  static TFormulStructure Create(const QString& MenuCaption, const QString& FormulCaption, TKogoDanePIT Kogo,
                                 bool Enabled, TFormulCollection* FormulCollection,
                                 std::initializer_list<TFormulStructure> SubFormuls, bool AlreadyExists);
};

// Appends the two top entries "Podatnika" and "Małżonka" to Value and
// fills their lists: the form offers of the settlement without a form, the
// annex offers of Formul with one. Nothing in the settlement changes.
void BuildFormulStructure(TRozliczenie* Rozliczenie, TPITFormul* Formul, TFormulStructureArray& Value);

// Any entry of the first level of either person's list is enabled (the
// sub-entries of groups are not visited).
bool AnySubFormulEnabled(const TFormulStructureArray& Value);

// Whether the housing annexes (PIT/D, PIT-2K) may go on Formul in a
// settlement of spouses: only the first document of each of the PIT-37,
// PIT-36 and PIT-28 collections is looked at; those that hold a housing
// annex must be Formul itself. Counts the housing annexes found on them.
bool HousingAnnexesAllowed(TRozliczenie* Rozliczenie, TPITFormul* Formul, int& PITDCount, int& PIT2KCount);
