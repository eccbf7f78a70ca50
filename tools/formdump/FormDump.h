#pragma once

// Binds a settlement with every document its collections give (every
// return, annex and information form, for the taxpayer and the spouse, each
// repeated) and gathers the manifest of each document symbol from it.

#include "tools/formdump/Manifest.h"

#include <functional>
#include <map>

class TRozliczenie;
class TPITFormul;

// Adds to the settlement every document its collections (and those of its
// documents, annexes within annexes) give, up to `repeat` documents a
// person in each collection.
void AddEveryDocument(TRozliczenie& rozliczenie, int repeat = 2);

// Every document of the settlement, annexes after their owner.
void ForEachDocument(TRozliczenie& rozliczenie, const std::function<void(TPITFormul*)>& visit);

// The layout symbol of a document symbol ("POPBIS_1" shares "POP_1").
QString LayoutSymbol(const QString& documentSymbol);

// The manifests of a settlement by layout symbol.
std::map<QString, TManifest> BuildManifests(TRozliczenie& rozliczenie);
// A box of a form's spouse column (its member path names the spouse): in a
// separate return the column of the other spouse, whoever files it.
bool IsSpouseBox(const TManifestItem& item);

// The same merged into `manifests` (boxes not there yet after the box
// before them). `withSpouse` false leaves out the boxes of the spouse
// column, as an individual rendition has none.
void AddManifests(TRozliczenie& rozliczenie, std::map<QString, TManifest>& manifests, bool withSpouse = true);
// Merges the boxes of `from` into `into` as AddManifests does (names too
// when `into` is new).
void MergeManifest(TManifest& into, TManifest from);
// A PIT-36 of the taxpayer (and of the spouse in a separate settlement):
// the settlement's only scale return of the person, bound to its own form.
void AddPit36Returns(TRozliczenie& rozliczenie);

