#pragma once

// The binding tables' reader and expander (build time only). A table file
// holds one form: its classes, the size of its slice of the analytic
// table, its variants and, per variant, the section lines, column heads and
// rows as the printed tables give them. Expand turns them into the calls
// of the binding in their order (the Order lines, the sub-boxes after their
// box, the Notes in their order) and derives the form's slice of the
// analytic table; Write* render the generated C++ source and the member
// manifest. A row that cannot be read stops everything with the file and
// the line.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bindgen {

// What cannot be read, as "file:line: reason".
class TBladTabeli : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calls a binding makes (the binder's vocabulary).
enum class TOp : std::uint8_t {
  Num,          // Add(nrPola, field, id)
  NumUser,      // Add(nrPola, user, field, id)
  Chk,          // Add(symbol, check box, id)
  ChkUser,      // Add(symbol, user, check box, id)
  Enum,         // Add(symbol, choice, id)
  EnumUser,     // Add(symbol, user, choice, id)
  Nopf,         // Add(symbol or nrPola, data type, id)
  Sub,          // owner.AddSubfield(symbol, field, id)
  SubNr,        // owner.AddSubfield(nrPola, field, id)
  SubNrUser,    // owner.AddSubfield(nrPola, user, field, id)
  Dup,          // owner.AddSubfield(symbol, earlier item, id)
  Self,         // item.AddSubfield(its nrPola, its field, its id)
  SelfUser,     // the same with a user symbol
  Alias,        // form.AA(symbol, item)
  AliasChoice,  // form.AA(symbol, the choice item of box nrPola)
  Init,         // item starts true when InitValue answers true and the conditions hold
  Exclude,      // item.SetExcludeValue(true)
  Count,        // form.AddSectionCountInfo(nrPola, pattern in AnalyticID)
  PartBegin,    // form.FormPartBegin(short caption in Symbol, long in UserSymbol)
  PartEnd,      // form.FormPartEnd()
};

// Conditions of an initial value, tested after InitValue, in this order.
enum TWarunek : std::uint8_t {
  wJoint = 1,            // the set's settlement is spouses jointly
  wMainNotPIT28 = 2,     // the annex's main form is not a PIT-28
  wPIT36Main = 4,        // the annex's main form is a PIT-36
};

struct TRekordAnalityczny {
  std::uint16_t NrPola = 0;
  std::string Symbol;
  std::string UserSymbol;
  std::string AnalyticID;
};

// The record a call adds to its form's slice (none for calls without an
// identifier of their own).
struct TRekordWywolania {
  bool Jest = false;
  TRekordAnalityczny Rekord;
};

struct TWywolanie {
  TOp Op = TOp::Num;
  std::uint8_t Warunki = 0;
  std::uint16_t NrPola = 0;
  int Cel = -1;            // the call whose item is the owner / target
  int Zrodlo = -1;         // Dup: the call whose item is listed again
  std::string Symbol;      // box symbol, alias or label
  std::string UserSymbol;
  std::string Sciezka;     // member path from the form ("@1"/"@2": a pair's column)
  std::string TypeWord;    // Kwota, Logiczny, ... or empty
  std::string AnalyticID;
  int Linia = 0;           // line of the row in its table file
  TRekordWywolania Rekord;
};



struct TWariant {
  std::string Nazwa;
  std::string Prefiks;
  std::string Warunek;  // member path of the check box that selects it; empty: otherwise
  std::vector<TWywolanie> Wywolania;
};

struct TForma {
  std::string Plik;          // the table file's name (without folders)
  std::string KlasaObliczeniowa;
  std::string KlasaTransferu;
  int RozmiarWycinka = -1;   // records of its slice; -1: no slice
  std::vector<TWariant> Warianty;
  std::vector<TRekordAnalityczny> Wycinek;
  // Forms with the same rows under other classes and another identifier
  // prefix (a "twin" line), expanded and checked like this one.
  std::vector<TForma> Blizniaki;
};

// Reads and expands one table file's text (pNazwa names it in messages).
TForma CzytajTabele(const std::string& pNazwa, const std::string& pTekst);

// The forms and their twins, in order.
std::vector<TForma> ZBlizniakami(const std::vector<TForma>& pFormy);

// What the whole analytic table of the tax year must come to (its size, the
// type words of its identifiers, the bracketed ones, the choice symbols, no
// identifier twice): one line per count that differs, empty when all hold.
std::vector<std::string> SprawdzTabeleAnalityczna(const std::vector<TForma>& pFormy);

// The generated C++ source of every form, in the order given.
std::string PiszZrodlo(const std::vector<TForma>& pFormy);
// The member manifest: one line per class and member path walked, with the
// field kind its type word asks ("-" when the row gives none).
std::string PiszManifest(const std::vector<TForma>& pFormy);

}  // namespace bindgen
