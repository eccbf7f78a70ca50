/*
 * Reads text tables that describe a form's boxes, turns them into an ordered list of binding calls
 * per variant, and writes those lists as C++ source and a manifest. Czytaj walks the lines once
 * and gathers rows into tables; Zamknij hands pending tables to Emituj, which expands months and
 * columns, and EmitujGrupe appends the calls. Calls refer to one another by index, so their order
 * is part of the result. After the last line the records of the calls form the slice, and twin
 * forms are derived. Unreadable input ends the reading with TBladTabeli, naming file and line.
 */
#include "tools/bindgen/BindingTables.h"

#include "tools/bindgen/Wzorzec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace bindgen {

namespace {

// In a blank string b runs up to e and the result is empty. The cast to unsigned char matters for
// UTF-8 text, as isspace does not accept negative values.
std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Gives the key under which identifiers are compared, so A.Kwota and a.kwota count as one.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A separator between double quotes belongs to the cell: user "a;b"; self gives two notes, not
// three. The quotes stay in the text for the patterns that read them. The last cell is pushed even
// when empty, so "a |" gives two cells and an empty string one; Czytaj relies on this when it
// compares the number of cells with the number of columns.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (char c : s) {
    if (c == '"') quoted = !quoted;
    if (c == sep && !quoted) {
      out.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(Trim(cur));
  return out;
}

// The search resumes behind the inserted text, so a replacement that contains the sought text is
// not replaced again.
void ReplaceAll(std::string& s, const std::string& a, const std::string& b) {
  for (size_t pos = s.find(a); pos != std::string::npos; pos = s.find(a, pos + b.size())) s.replace(pos, a.size(), b);
}

// An empty string is refused explicitly, since all_of alone would accept it.
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The section line: the member path from the form, whether it is a pair
// answered per person, and the path prefix its identifiers carry.
struct TSekcja {
  std::string Czlon;  // empty: the form itself
  // Makes the member path go through @1 or @2, chosen by the column being emitted.
  bool NaOsobe = false;
  // In a repeated section it still holds the literal [i], which Identyfikator replaces by the
  // index of the column.
  std::string Prefiks;
  std::vector<std::string> Czlony;  // a repeated section: its member per index
  std::string PrefiksFormy;         // the form prefix of its identifiers, when not the variant's
  std::string CzlonOsoby;           // rows with Who: the pair in each repeated section
};

// Sizes the Box array of a row and bounds the number of repeated sections. CzytajSekcje refuses a
// larger number before a row could index past the array.
constexpr int kMaxKolumn = 32;

// A row with its cells as text. Boxes are indexed from 0 here, while the column number k of the
// emitting methods starts at 1. A box "-" says that the row has no box in that column.
struct TWiersz {
  int Linia = 0;
  std::string Box[kMaxKolumn];  // one column, Box P and Box M, or Box [1] ... Box [n]
  std::string Kind, Path, Type, Field, Notes;
  int Kto = 0;  // Who: 1 the taxpayer, 2 the spouse
};

// Keeps its own copy of the section, so a later section line does not alter tables that still wait
// in FGrupa.
struct TTabela {
  TSekcja Sekcja;
  bool DwieKolumny = false;  // Box P and Box M
  int Kolumny = 1;           // box columns
  int Krok = 0;              // the other columns' boxes follow from Box [1] by this step
  bool PoleOdFormy = false;  // the Field column starts from the form
  std::vector<TWiersz> Wiersze;
};

// One note of a row, with the column it is limited to (0: both).
struct TUwaga {
  int Kolumna = 0;
  std::string Rodzaj;  // user, alias, self, selffirst, init, exclude, choicealias, nr, reuses
  std::string Arg;
  std::uint8_t Warunki = 0;
  std::uint16_t Nr = 0;
};

// Holds the state of one input while Czytaj runs: the variant, section, columns and order in
// force, the labels bound so far and the tables not yet emitted. Nothing resets all of it, so a
// reader serves one input; CzytajTabele makes a new one per call.
class TCzytnik {
 public:
  TCzytnik(const std::string& pNazwa) : FNazwa(pNazwa) {}

  // Being noreturn, it lets the code behind a failed check use the match, iterator or number as
  // valid without an else branch.
  [[noreturn]] void Blad(int pLinia, const std::string& pPowod) const {
    throw TBladTabeli(FNazwa + ":" + std::to_string(pLinia) + ": " + pPowod);
  }

  TForma Czytaj(const std::string& pTekst);

 private:
  TSekcja CzytajSekcje(int pLinia, const std::string& s) const;
  std::vector<TUwaga> CzytajUwagi(const TWiersz& w) const;
  void Zamknij();           // emits the pending order group
  void Emituj(const std::vector<TTabela>& pTabele, const std::string& pTryb);
  void EmitujGrupe(const TTabela& t, const std::vector<const TWiersz*>& g, int k);
  std::string Identyfikator(const TTabela& t, const TWiersz& w, int k, const std::string& pSciezka) const;
  std::string Czlon(const TTabela& t, const TWiersz& w, int k, const std::string& pWlascicielCzlon) const;
  int Dodaj(TWywolanie w);
  std::uint16_t Numer(int pLinia, const std::string& s) const;

  std::string FNazwa;
  TForma FForma;
  // Points into FForma.Warianty and is taken again after each push there, because growth can move
  // the variants. It is null until the first variant line, which is what wymagajWariantu checks.
  TWariant* FWariant = nullptr;
  std::string FTryb;              // the order line in force; empty: none
  std::vector<TTabela> FGrupa;    // tables under the order line
  TSekcja FSekcja;
  bool FMaSekcje = false;
  int FKrok = 0;  // Box [i] = Box [1] + step x (i - 1)
  struct TBlizniak {
    std::string Klasa, Transfer, Prefiks;
    int Wycinek;
    int Linia;
  };
  // Collected while reading and worked off at the end, since a twin is a copy of the finished
  // form.
  std::vector<TBlizniak> FBlizniaki;
  std::vector<TRekordAnalityczny> FNiezwiazane;  // slice records no call binds
  std::vector<TRekordAnalityczny> FRekordy;      // records given in full
  std::vector<int> FLinieRekordow;
  std::vector<std::pair<std::string, int>> FBezRekordu;  // bound identifiers the slice holds no record for
  // Sections of one shape: the rows with boxes counted from a base box b,
  // then the sections with their b.
  bool FKsztalt = false;
  // Set once the rows of the shape are complete; the lines after that are read as section and base
  // box.
  bool FInstancje = false;
  // The shape's rows with their boxes still written in terms of b; each section row of the shape
  // gets a copy.
  TTabela FWzor;
  std::vector<std::string> FKolumny;
  int FLiniaKolumn = 0;
  // Per column: the label of each box bound so far and its call.
  std::map<std::string, int> FEtykiety[kMaxKolumn + 1];
};

// The length is tested before the conversion, so a long run of digits cannot overflow stoul. Five
// digits can still mean 99999, hence the comparison with 65535, the largest value of a
// std::uint16_t: "65535" passes and "65536" is refused.
std::uint16_t TCzytnik::Numer(int pLinia, const std::string& s) const {
  if (!AllDigits(s) || s.size() > 5 || std::stoul(s) > 65535) Blad(pLinia, "not a box number: \"" + s + "\"");
  return static_cast<std::uint16_t>(std::stoul(s));
}

// Tries the known wordings of a section line one after another. A wording whose repeated name or
// count disagrees falls through to the last, general pattern, which raises the error if it does
// not match either. The result has either one member path in Czlon or, for repeated sections, one
// member per index in Czlony with Czlon left empty.
TSekcja TCzytnik::CzytajSekcje(int pLinia, const std::string& s) const {
  TSekcja sek;
  if (s == "form level") return sek;
  static const TWzorzec levelPrefix(R"re(^form level \(prefix ([A-Za-z_][A-Za-z0-9_.]*)\)$)re");
  TDopasowanie lp;
  if (Pasuje(s, lp, levelPrefix)) {
    sek.PrefiksFormy = lp[1].str();
    return sek;
  }
  // Repeated sections: their members per index and the path prefix with [i].
  static const TWzorzec members(
      R"re(^members ([A-Za-z_][A-Za-z0-9_]*?)1 to ([A-Za-z_][A-Za-z0-9_]*?)([0-9]+) \(column Box \[i\] for the member with suffix i\); path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)$)re");
  static const TWzorzec range(
      R"re(^([A-Za-z_][A-Za-z0-9_]*?)1 to ([A-Za-z_][A-Za-z0-9_]*?)([0-9]+), one member per index \(i = 1\.\.([0-9]+)\) \(path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)\)$)re");
  static const TWzorzec indexed(
      R"re(^([A-Za-z_][A-Za-z0-9_]*)\[i\] \(i = 1\.\.([0-9]+)\) \(path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)\)$)re");
  static const TWzorzec list(R"re(^([A-Za-z0-9_., ]+) \(i = 1\.\.([0-9]+)\) \(path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)\)$)re");
  TDopasowanie r;
  // The two persons of a pair reached by index.
  static const TWzorzec podmioty(
      R"re(^([A-Za-z_][A-Za-z0-9_.]*)\.PodmiotByIndex\[kdPod\] \(Box P\), ([A-Za-z_][A-Za-z0-9_.]*)\.PodmiotByIndex\[kdMal\] \(Box M\)$)re");
  // Both halves must name the same member, because one Czlon serves both persons and the @1 or @2
  // is added per column later.
  if (Pasuje(s, r, podmioty) && r[1].str() == r[2].str()) {
    sek.Czlon = r[1].str();
    sek.NaOsobe = true;
    return sek;
  }
  // Limits the count to 1..32, the number of boxes a row can hold.
  auto liczba = [&](const std::string& n) {
    const int v = std::stoi(n);
    if (v < 1 || v > kMaxKolumn) Blad(pLinia, "too many repeated sections");
    return v;
  };
  static const TWzorzec membersWho(
      R"re(^members ([A-Za-z_][A-Za-z0-9_]*?)1 to ([A-Za-z_][A-Za-z0-9_]*?)([0-9]+) \(column Box \[i\] for the member with suffix i\), member ([A-Za-z_][A-Za-z0-9_]*), per person through [A-Za-z_][A-Za-z0-9_]* with kdPod \(Who P\) and kdMal \(Who M\); path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)$)re");
  if (Pasuje(s, r, membersWho) && r[1].str() == r[2].str()) {
    for (int i = 1; i <= liczba(r[3].str()); ++i) sek.Czlony.push_back(r[1].str() + std::to_string(i));
    sek.CzlonOsoby = r[4].str();
    sek.Prefiks = r[5].str();
    return sek;
  }
  // The pattern fixes the first number at 1 and splits the last name into stem and number: "Row1
  // to Row12" gives the members Row1, Row2 and so on up to Row12. Column k later takes element k -
  // 1.
  if (Pasuje(s, r, members) && r[1].str() == r[2].str()) {
    for (int i = 1; i <= liczba(r[3].str()); ++i) sek.Czlony.push_back(r[1].str() + std::to_string(i));
    sek.Prefiks = r[4].str();
    return sek;
  }
  // This wording states the count twice, as in "X1 to X4, one member per index (i = 1..4)", and
  // both numbers must agree.
  if (Pasuje(s, r, range) && r[1].str() == r[2].str() && r[3].str() == r[4].str()) {
    for (int i = 1; i <= liczba(r[3].str()); ++i) sek.Czlony.push_back(r[1].str() + std::to_string(i));
    sek.Prefiks = r[5].str();
    return sek;
  }
  if (Pasuje(s, r, indexed)) {
    for (int i = 1; i <= liczba(r[2].str()); ++i) sek.Czlony.push_back(r[1].str() + std::to_string(i));
    sek.Prefiks = r[3].str();
    return sek;
  }
  if (Pasuje(s, r, list)) {
    for (const std::string& c : Split(r[1].str(), ',')) sek.Czlony.push_back(c);
    // Members listed by name follow no numbering, so their number is compared with n: "A, B, C (i
    // = 1..3)" is accepted, the same list with 1..4 is not.
    if (static_cast<int>(sek.Czlony.size()) != liczba(r[2].str())) Blad(pLinia, "the members do not match i = 1..n");
    sek.Prefiks = r[3].str();
    return sek;
  }
  static const TWzorzec re(
      R"re(^([A-Za-z_][A-Za-z0-9_.]*)(, member ([A-Za-z_][A-Za-z0-9_]*))?)re"
      R"re((, per person through [A-Za-z_][A-Za-z0-9_]* with kdPod \(Box P\) and kdMal \(Box M\))?)re"
      R"re((; path prefix ([A-Za-z_][A-Za-z0-9_.]*)| \(path prefix ([A-Za-z_][A-Za-z0-9_.]*)\))?$)re");
  TDopasowanie m;
  if (!Pasuje(s, m, re)) Blad(pLinia, "unreadable section line: \"" + s + "\"");
  sek.Czlon = m[1].str();
  // "A.B, member C" becomes the path A.B.C.
  if (m[3].matched) sek.Czlon += "." + m[3].str();
  sek.NaOsobe = m[4].matched;
  // Groups 6 and 7 are the two spellings of the prefix, behind a semicolon or in parentheses; a
  // line can match one of them at most.
  if (m[6].matched) sek.Prefiks = m[6].str();
  if (m[7].matched) sek.Prefiks = m[7].str();
  return sek;
}

// Turns the Notes cell into typed notes in the order written. A column mark ("P: ", "M: " or "[3]:
// ") stays in force until the next mark, so P: user "x"; self limits both notes to column 1. The
// cell is read anew for each column emitted, and EmitujGrupe filters the result by column.
std::vector<TUwaga> TCzytnik::CzytajUwagi(const TWiersz& w) const {
  std::vector<TUwaga> out;
  int kolumna = 0;
  if (w.Notes.empty()) return out;
  static const TWzorzec quoted(R"re(^(user|alias) "([^"]*)"$)re");
  static const TWzorzec userRange(R"re(^(user|self user) "([^"]*)" to "([^"]*)"$)re");
  static const TWzorzec perIndex(R"re(^user ("[^"]*"(?: / "[^"]*")+)$)re");
  static const TWzorzec selfUser(R"re(^self user "([^"]*)"$)re");
  static const TWzorzec choice(R"re(^then alias "([^"]*)" on choice item ([0-9]+) \(found by number\)$)re");
  static const TWzorzec init(
      R"re(^init true((?: if joint| if main form not PIT-28| if PIT-36 main| and main form not PIT-28)*)$)re");
  static const TWzorzec nr(R"re(^nr ([0-9]+)$)re");
  static const TWzorzec reuses(R"re(^reuses (\S+)$)re");
  static const TWzorzec months(R"re(^m = 1\.\.[0-9]+, mm = m in two digits$)re");
  static const TWzorzec subOf(R"re(^sub of [0-9]+$)re");
  static const TWzorzec dtt(R"re(^id as is, (dtt_[A-Za-z]+)$)re");
  std::vector<std::string> parts = Split(w.Notes, ';');
  for (size_t pi = 0; pi < parts.size(); ++pi) {
    std::string part = parts[pi];
    if (StartsWith(part, "P: ")) {
      kolumna = 1;
      part = Trim(part.substr(3));
    } else if (StartsWith(part, "M: ")) {
      kolumna = 2;
      part = Trim(part.substr(3));
    } else {
      static const TWzorzec idx(R"re(^\[([0-9]+)\]: (.*)$)re");
      TDopasowanie mi;
      if (Pasuje(part, mi, idx)) {
        kolumna = std::stoi(mi[1].str());
        part = Trim(mi[2].str());
      }
    }
    // "self first, alias ..." names two notes in one part.
    if (StartsWith(part, "self first, ")) {
      out.push_back({kolumna, "selffirst", "", 0, 0});
      part = Trim(part.substr(12));
    }
    // Order matters in the chain below: notes that contain a comma themselves, such as "field of
    // one person, id as is", have to be recognised before the branch that cuts a part at ", ".
    TDopasowanie m;
    TUwaga u;
    u.Kolumna = kolumna;
    if (part == "self") {
      u.Rodzaj = "self";
    } else if (part == "self first") {
      u.Rodzaj = "selffirst";
    } else if (Pasuje(part, m, selfUser)) {
      u.Rodzaj = "self";
      u.Arg = m[1].str();
    } else if (Pasuje(part, m, userRange)) {
      // One user symbol per repeated section: the number that differs runs with the index.
      const std::string a = m[2].str(), b = m[3].str();
      // Finds where the symbols differ and steps back over digits, so that whole numbers are
      // compared. For "a118b" to "a120b" the common start "a1" shrinks to "a", the numbers are 118
      // and 120, and columns 1 to 3 get a118b, a119b and a120b. Both symbols need a number at that
      // place and the same text behind it.
      size_t p = 0;
      while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
      while (p > 0 && std::isdigit(static_cast<unsigned char>(a[p - 1]))) --p;
      size_t ea = p, eb = p;
      while (ea < a.size() && std::isdigit(static_cast<unsigned char>(a[ea]))) ++ea;
      while (eb < b.size() && std::isdigit(static_cast<unsigned char>(b[eb]))) ++eb;
      if (ea == p || eb == p || a.substr(ea) != b.substr(eb)) Blad(w.Linia, "unreadable user range: \"" + part + "\"");
      const int od = std::stoi(a.substr(p, ea - p)), doo = std::stoi(b.substr(p, eb - p));
      // Each of these notes is limited to its own index, whatever column mark stood before the
      // range.
      for (int k = 1; od + k - 1 <= doo; ++k) {
        out.push_back({k, m[1].str() == "user" ? "user" : "self", a.substr(0, p) + std::to_string(od + k - 1) + a.substr(ea), 0, 0});
      }
      continue;
    } else if (Pasuje(part, m, perIndex)) {
      // One user symbol per repeated section, in index order.
      static const TWzorzec q(R"re("([^"]*)")re");
      const std::string all = m[1].str();
      int k = 1;
      TDopasowanie mq;
      for (size_t od = 0; q.Szukaj(all, mq, od); od = mq.Koniec(), ++k) {
        out.push_back({k, "user", mq[1].str(), 0, 0});
      }
      continue;
    } else if (Pasuje(part, m, quoted)) {
      u.Rodzaj = m[1].str();
      u.Arg = m[2].str();
    } else if (Pasuje(part, m, choice)) {
      u.Rodzaj = "choicealias";
      u.Arg = m[1].str();
      u.Nr = Numer(w.Linia, m[2].str());
    } else if (Pasuje(part, m, init)) {
      u.Rodzaj = "init";
      const std::string c = m[1].str();
      if (c.find("if joint") != std::string::npos) u.Warunki |= wJoint;
      if (c.find("if main form not PIT-28") != std::string::npos) u.Warunki |= wMainNotPIT28;
      if (c.find("if PIT-36 main") != std::string::npos) u.Warunki |= wPIT36Main;
    } else if (part == "exclude") {
      u.Rodzaj = "exclude";
    } else if (Pasuje(part, m, nr)) {
      u.Rodzaj = "nr";
      u.Nr = Numer(w.Linia, m[1].str());
    } else if (Pasuje(part, m, dtt)) {
      u.Rodzaj = "dtt";
      u.Arg = m[1].str();
    } else if (Pasuje(part, m, reuses)) {
      u.Rodzaj = "reuses";
      u.Arg = m[1].str();
    } else if (part == "field of one person, id as is" || part == "field of the form, id as is" ||
               part == "id as is" || Pasuje(part, m, months) || Pasuje(part, m, subOf)) {
      // Said by the row itself (a whole identifier, its month range, its owner).
      continue;
    } else if (part.find(", ") != std::string::npos) {
      // Two notes in one ("sub of 35, id as is"): read each.
      const size_t at = part.find(", ");
      // The two pieces are put right behind the current part and read by the next turns of the
      // loop. A piece has fewer separators than the note it came from, so the cutting ends. Since
      // part is a copy, growth of the vector does not disturb it.
      parts.insert(parts.begin() + static_cast<long>(pi) + 1, {(kolumna == 1 ? "P: " : kolumna == 2 ? "M: " : "") + part.substr(0, at), part.substr(at + 2)});
      continue;
    } else {
      Blad(w.Linia, "unreadable note: \"" + part + "\"");
    }
    out.push_back(u);
  }
  return out;
}

// Returns the position of the call in the variant, which is what Cel and Zrodlo store; inserting
// or removing calls afterwards would shift those references. Appending can also move the earlier
// calls in memory, so a reference into Wywolania must not be used after the next Dodaj.
int TCzytnik::Dodaj(TWywolanie w) {
  FWariant->Wywolania.push_back(std::move(w));
  return static_cast<int>(FWariant->Wywolania.size()) - 1;
}

std::string TCzytnik::Czlon(const TTabela& t, const TWiersz& w, int k, const std::string& pWlascicielCzlon) const {
  std::string sekcja = t.Sekcja.Czlony.empty() ? t.Sekcja.Czlon : t.Sekcja.Czlony[static_cast<size_t>(k - 1)];
  // In a row with Who the person comes from the row and k stays the section index: member X2, pair
  // Para and Who M give X2.Para.@2.
  if (w.Kto) sekcja += "." + t.Sekcja.CzlonOsoby + (w.Kto == 2 ? ".@2" : ".@1");
  if (t.Sekcja.NaOsobe) sekcja += (sekcja.empty() ? "" : ".") + std::string(k == 2 ? "@2" : "@1");
  auto zSekcji = [&](const std::string& p) { return sekcja.empty() ? p : sekcja + "." + p; };
  // A monthly getter, GetKwotyWMiesiacach({m}) or KwotyWMiesiacach[{m}]: the month box named as the Path.
  static const TWzorzec monthly(R"re(^(Get[A-Za-z0-9_]*\((\{m\}|[0-9]+)\)|KwotyWMiesiacach\[(\{m\}|[0-9]+)\])$)re");
  static const TWzorzec monthlyIn(R"re(^([A-Za-z_][A-Za-z0-9_.]*)\.Get[A-Za-z0-9_]*\((\{m\}|[0-9]+)\)$)re");
  TDopasowanie mm;
  if (!w.Field.empty()) {
    // A field from the form itself, whatever the section ("/SPKraj.KosztUstawaSP").
    if (w.Field.front() == '/') return w.Field.substr(1);
    // Rows reach this point with the month already filled in by rozwin, so both {m} and a number
    // are accepted. The getter only marks the value as monthly; Path names the member.
    if (Pasuje(w.Field, monthly)) return zSekcji(w.Path);
    // The field supplies the owner and Path the last step: Sum.GetX(3) with the path Part.M3 gives
    // Sum.M3 inside the section.
    if (Pasuje(w.Field, mm, monthlyIn)) {
      // A month of a monthly row: the month box under the row's last path part.
      return zSekcji(mm[1].str() + w.Path.substr(w.Path.find_last_of('.')));
    }
    // A field of the whole form inside a section's table (its row says so).
    const bool zFormy = w.Notes.find("field of the form") != std::string::npos;
    // A field with a person getter is left to the next branch, which has to replace the getter by
    // @1 or @2 before the path can be used.
    if ((t.PoleOdFormy || zFormy) && w.Field.find("(kd") == std::string::npos) return w.Field;
    if (w.Field.find("(kd") != std::string::npos) {
      // A getter of one person inside the path: the pair's column.
      static const TWzorzec getter(R"re(Get[A-Za-z0-9_]*\((kdPod|kdMal)\))re");
      std::string f = w.Field;
      TDopasowanie m;
      while (Szukaj(f, m, getter)) {
        f = m.prefix().str() + (m[1].str() == "kdPod" ? "@1" : "@2") + m.suffix().str();
      }
      return f;
    }
    // Parentheses or quotes that none of the wordings above has taken up would end in the member
    // path, so they are refused.
    if (w.Field.find_first_of("()\"") != std::string::npos) Blad(w.Linia, "unreadable field: \"" + w.Field + "\"");
    // An element of an array member, "X[3]": the member X3, as the repeated sections name theirs.
    static const TWzorzec element(R"re(\[([0-9]+)\])re");
    return zSekcji(ZamienNaGrupe1(w.Field, element));
  }
  if (StartsWith(w.Path, "~.")) {
    if (pWlascicielCzlon.empty()) Blad(w.Linia, "a sub-box path without its box");
    return pWlascicielCzlon + w.Path.substr(1);
  }
  if (!w.Path.empty() && w.Path.front() == '"') Blad(w.Linia, "a whole identifier needs its field");
  return zSekcji(w.Path);
}

// Joins form prefix, person, section prefix, path and type word with dots. Prefix F with two
// person columns, k = 2, section prefix S, path P and type Kwota gives F.Malzonek.S.P.Kwota; a
// repeated section S[i] with k = 3 gives F.S[3].P.Kwota. A quoted path is the whole identifier and
// gets neither prefix nor type.
std::string TCzytnik::Identyfikator(const TTabela& t, const TWiersz& w, int k, const std::string& pSciezka) const {
  if (!pSciezka.empty() && pSciezka.front() == '"') {
    if (pSciezka.size() < 2 || pSciezka.back() != '"') Blad(w.Linia, "unclosed identifier");
    return pSciezka.substr(1, pSciezka.size() - 2);
  }
  std::string id = t.Sekcja.PrefiksFormy.empty() ? FWariant->Prefiks : t.Sekcja.PrefiksFormy;
  if (t.DwieKolumny) id += k == 2 ? ".Malzonek" : ".Podatnik";
  if (w.Kto) id += w.Kto == 2 ? ".Malzonek" : ".Podatnik";
  if (!t.Sekcja.Prefiks.empty()) {
    std::string p = t.Sekcja.Prefiks;
    ReplaceAll(p, "[i]", "[" + std::to_string(k) + "]");
    id += "." + p;
  }
  id += "." + pSciezka;
  if (!w.Type.empty()) id += "." + w.Type;
  return id;
}

// Emits one box with its sub-boxes for column k. The main call comes first, as its followers need
// its index, then its exclusion. "self first" puts the self entry and the aliases here; otherwise
// they come after the sub-boxes, the aliases before the init marks and the self entry last. Each
// sub-box is followed directly by its own exclusion, aliases and init. Count and part rows return
// early with a single call.
void TCzytnik::EmitujGrupe(const TTabela& t, const std::vector<const TWiersz*>& g, int k) {
  const int kol = t.Kolumny > 1 ? k - 1 : 0;
  const TWiersz& glowny = *g.front();
  const std::string& box = glowny.Box[kol];
  // Slot 0 serves one-column tables and slot k column k of the others, hence the one extra map
  // beyond kMaxKolumn. The same printed label can therefore stand for a different call in each
  // column.
  auto& etykiety = FEtykiety[t.Kolumny > 1 ? k : 0];
  auto uwagi = [&](const TWiersz& w) {
    std::vector<TUwaga> out;
    for (const TUwaga& u : CzytajUwagi(w)) {
      // In a one-column table the column marks filter nothing out.
      if (u.Kolumna == 0 || t.Kolumny == 1 || u.Kolumna == k) out.push_back(u);
    }
    return out;
  };
  auto user = [](const std::vector<TUwaga>& u) {
    for (const TUwaga& x : u) {
      if (x.Rodzaj == "user") return x.Arg;
    }
    return std::string();
  };
  // The symbol of a box: literal, or #<label>_<n>: the number of the
  // sub-box bound under <label>, then _<n>.
  auto symbol = [&](const TWiersz& w, const std::string& b, std::string& pEtykieta) {
    // A plain symbol passes through and leaves pEtykieta empty; callers use that to tell it from a
    // computed one.
    if (b.empty() || b.front() != '#') return b;
    static const TWzorzec comp(R"re(^#([0-9]+)([a-z])_([0-9]+)$)re");
    TDopasowanie m;
    if (!Pasuje(b, m, comp)) Blad(w.Linia, "unreadable computed symbol: \"" + b + "\"");
    const std::string label = m[1].str() + m[2].str();
    auto it = etykiety.find(label);
    if (it == etykiety.end()) Blad(w.Linia, "no box " + label + " bound before " + b);
    const TWywolanie& sub = FWariant->Wywolania[static_cast<size_t>(it->second)];
    // The number is taken from the box that owns the labelled sub-box, not from the digits of the
    // label, so the label has to be bound to a call with Cel set and that owner must have a
    // number.
    const int owner = sub.Cel >= 0 ? FWariant->Wywolania[static_cast<size_t>(sub.Cel)].NrPola : 0;
    if (owner == 0) Blad(w.Linia, "box " + label + " has no numbered owner");
    // The letter supplies the thousands. For "#38b_1", with 38b owned by box 38, nr is 38 + 1000 x
    // 2 = 2038 and the symbol becomes "2038_1", while pEtykieta keeps the printed "38b_1".
    const int nr = owner + 1000 * (m[2].str()[0] - 'a' + 1);
    pEtykieta = label + "_" + m[3].str();
    return std::to_string(nr) + "_" + m[3].str();
  };

  // The analytic table labels a strike-out mark without the parentheses
  // its call gives it ("(skr.11/1)" is shown as "skr.11/1").
  auto rekord = [](TWywolanie& c, std::uint16_t nr, const std::string& sym, const std::string& usr) {
    // The record copies the identifier from the call, so AnalyticID has to be set before this
    // runs.
    c.Rekord.Jest = true;
    const bool skreslenie = usr.size() > 6 && usr.front() == '(' && usr.back() == ')' && StartsWith(usr, "(skr.");
    c.Rekord.Rekord = {nr, sym, skreslenie ? usr.substr(1, usr.size() - 2) : usr, c.AnalyticID};
  };
  // Resolves ~. for identifiers as Czlon does for member paths. The two are kept apart because a
  // filled Field makes the member path differ from the path written in the row.
  auto pelnaSciezka = [&](const TWiersz& w, const std::string& pWlascicielSciezka) {
    if (StartsWith(w.Path, "~.")) {
      if (pWlascicielSciezka.empty()) Blad(w.Linia, "a sub-box path without its box");
      return pWlascicielSciezka + w.Path.substr(1);
    }
    return w.Path;
  };

  // A section count registered at its place.
  if (glowny.Kind == "count") {
    static const TWzorzec re(R"re(^count ([0-9]+) "([^"]+)"$)re");
    TDopasowanie m;
    if (!Pasuje(glowny.Notes, m, re)) Blad(glowny.Linia, "a count row needs count N \"pattern\"");
    TWywolanie c;
    c.Op = TOp::Count;
    c.NrPola = Numer(glowny.Linia, m[1].str());
    c.AnalyticID = m[2].str();
    c.Linia = glowny.Linia;
    Dodaj(c);
    return;
  }
  // A part of the form: its captions, or its end.
  if (glowny.Kind == "part") {
    static const TWzorzec begin(R"re(^part "([^"]*)"(?: / "([^"]*)")?$)re");
    TDopasowanie m;
    TWywolanie c;
    c.Linia = glowny.Linia;
    // The end of a part has no caption, so its note is compared as a whole before the caption
    // pattern is tried.
    if (glowny.Notes == "part end") {
      c.Op = TOp::PartEnd;
    } else if (Pasuje(glowny.Notes, m, begin)) {
      c.Op = TOp::PartBegin;
      c.Symbol = m[1].str();
      c.UserSymbol = m[2].matched ? m[2].str() : std::string();  // one caption: no long one
    } else {
      Blad(glowny.Linia, "a part row needs part \"caption\" or part end");
    }
    if (g.size() > 1) Blad(g[1]->Linia, "a sub-box under a part row");
    Dodaj(c);
    return;
  }
  // The box itself.
  if (box == "-") {
    // Without the main box nothing is emitted in this column, and a sub-box that did have a box
    // here would have no call to point to.
    for (size_t i = 1; i < g.size(); ++i) {
      if (g[i]->Box[kol] != "-") Blad(g[i]->Linia, "a sub-box without its box in this column");
    }
    return;
  }
  const std::vector<TUwaga> u = uwagi(glowny);
  TWywolanie c;
  c.Linia = glowny.Linia;
  c.TypeWord = glowny.Type;
  // An item without a calculation field walks no member.
  if (glowny.Kind != "nopf") c.Sciezka = Czlon(t, glowny, k, std::string());
  // Kept without prefix and type word, since sub-box paths starting with ~. are appended to it and
  // then get their own type.
  const std::string sciezkaId = pelnaSciezka(glowny, std::string());
  c.AnalyticID = Identyfikator(t, glowny, k, sciezkaId);
  const std::string usr = user(u);
  const std::string& kind = glowny.Kind;
  if (kind == "num" || kind == "num+") {
    c.Op = kind == "num" ? TOp::Num : TOp::NumUser;
    c.NrPola = Numer(glowny.Linia, box);
    c.Symbol = box;
    c.UserSymbol = usr;
    if (kind == "num+" && usr.empty()) Blad(glowny.Linia, "num+ without its user symbol");
    // A box listing itself gives its own number as the label of that entry;
    // the analytic table then holds no label of its own for it.
    const bool sam = std::any_of(u.begin(), u.end(), [](const TUwaga& x) { return x.Rodzaj == "self"; });
    // Box 12 with the notes user "12"; self gives the record (12, "", ""); with user "x" instead,
    // the label x stays.
    rekord(c, c.NrPola, "", sam && usr == box ? std::string() : usr);
  } else if (kind == "chk" || kind == "chk+" || kind == "enum" || kind == "enum+") {
    const bool plus = kind.back() == '+';
    c.Op = kind[0] == 'c' ? (plus ? TOp::ChkUser : TOp::Chk) : (plus ? TOp::EnumUser : TOp::Enum);
    std::string etykieta;
    c.Symbol = symbol(glowny, box, etykieta);
    c.UserSymbol = usr;
    if (plus && usr.empty()) Blad(glowny.Linia, kind + " without its user symbol");
    // A computed symbol's record names the box as printed ("38b_1").
    if (etykieta.empty()) {
      rekord(c, 0, c.Symbol, plus ? usr : std::string());
    } else {
      rekord(c, 0, etykieta, plus ? usr : std::string());
    }
  } else if (kind == "nopf") {
    c.Op = TOp::Nopf;
    c.Sciezka.clear();
    c.Symbol = box;
    // An item with a number is recorded by it, as (12, "", ""); any other text is recorded as a
    // symbol, as (0, "A", "").
    if (AllDigits(box)) {
      c.NrPola = Numer(glowny.Linia, box);
      rekord(c, c.NrPola, "", "");
    } else {
      c.Symbol = box;
      rekord(c, 0, box, "");
    }
  } else {
    Blad(glowny.Linia, "unknown kind \"" + kind + "\" for a box");
  }
  const int m = Dodaj(c);
  // Registered under the box text as written, before the sub-boxes, so that computed symbols and
  // reuses notes can find it. A later call with the same text in this column takes over the entry.
  etykiety[box] = m;

  // Repeats number, path, type and identifier of the main call and points back to it through Cel.
  // No record is filled in, as the main call already gives the one for this identifier.
  auto self = [&](const std::string& pUser) {
    TWywolanie s;
    s.Op = pUser.empty() ? TOp::Self : TOp::SelfUser;
    s.Cel = m;
    s.NrPola = c.NrPola;
    s.UserSymbol = pUser;
    s.Sciezka = c.Sciezka;
    s.TypeWord = c.TypeWord;
    s.AnalyticID = c.AnalyticID;
    s.Linia = c.Linia;
    Dodaj(s);
  };
  auto aliasy = [&](const std::vector<TUwaga>& uw, int cel, int linia) {
    for (const TUwaga& x : uw) {
      if (x.Rodzaj == "alias") {
        TWywolanie a;
        a.Op = TOp::Alias;
        a.Cel = cel;
        a.Symbol = x.Arg;
        a.Linia = linia;
        Dodaj(a);
      } else if (x.Rodzaj == "choicealias") {
        TWywolanie a;
        // The target is a choice item given by its number, so NrPola carries the reference and Cel
        // is not set.
        a.Op = TOp::AliasChoice;
        a.NrPola = x.Nr;
        a.Symbol = x.Arg;
        a.Linia = linia;
        Dodaj(a);
      }
    }
  };
  auto inicjuj = [&](const std::vector<TUwaga>& uw, int cel, int linia) {
    for (const TUwaga& x : uw) {
      if (x.Rodzaj != "init") continue;
      TWywolanie a;
      a.Op = TOp::Init;
      a.Cel = cel;
      a.Warunki = x.Warunki;
      a.Linia = linia;
      Dodaj(a);
    }
  };
  auto wyklucz = [&](const std::vector<TUwaga>& uw, int cel, int linia) {
    for (const TUwaga& x : uw) {
      if (x.Rodzaj != "exclude") continue;
      TWywolanie a;
      a.Op = TOp::Exclude;
      a.Cel = cel;
      a.Linia = linia;
      Dodaj(a);
    }
  };
  auto jest = [](const std::vector<TUwaga>& uw, const char* r) {
    return std::any_of(uw.begin(), uw.end(), [&](const TUwaga& x) { return x.Rodzaj == r; });
  };
  // Reads from left to right: self user "Y" brings its own symbol, user "X"; self takes X, and
  // self written before user "X" takes none, which leads to a plain Self.
  auto selfUserOf = [](const std::vector<TUwaga>& uw) {
    // "user X; self": the self call carries the row's user symbol.
    std::string last;
    for (const TUwaga& x : uw) {
      if (x.Rodzaj == "self") return x.Arg.empty() ? last : x.Arg;
      if (x.Rodzaj == "user") last = x.Arg;
    }
    return std::string();
  };

  wyklucz(u, m, c.Linia);
  const bool selfFirst = jest(u, "selffirst");
  if (selfFirst) {
    self(std::string());
    aliasy(u, m, c.Linia);
  }
  // The sub-boxes, and the check boxes of a choice sub-box, in order.
  for (size_t i = 1; i < g.size(); ++i) {
    const TWiersz& w = *g[i];
    const std::string& b = w.Box[kol];
    // A sub-box may be missing in a column that has its main box; the opposite case is refused
    // above.
    if (b == "-") continue;
    const std::vector<TUwaga> su = uwagi(w);
    TWywolanie s;
    s.Linia = w.Linia;
    s.TypeWord = w.Type;
    // This reference into Wywolania is read before the Dodaj below can move the calls.
    const TWywolanie& owner = FWariant->Wywolania[static_cast<size_t>(m)];
    // Relative paths count from the main box of the group, not from the sub-box before this one.
    s.Sciezka = Czlon(t, w, k, owner.Sciezka);
    s.AnalyticID = Identyfikator(t, w, k, pelnaSciezka(w, sciezkaId));
    const std::string susr = user(su);
    if (w.Kind == "sub") {
      s.Op = TOp::Sub;
      s.Cel = m;
      s.Symbol = b;
      rekord(s, 0, b, "");
    } else if (w.Kind == "sub#" || w.Kind == "sub#+") {
      s.Op = w.Kind == "sub#" ? TOp::SubNr : TOp::SubNrUser;
      s.Cel = m;
      // Three outcomes, shown for box 35. Without an nr note the number is 35 and the record (35,
      // "", user symbol). With nr 1035 and no user symbol the call has the number 1035 but the
      // record is (0, "35", ""). With nr 1035 and a user symbol the record is (1035, "", user
      // symbol).
      std::uint16_t nr = 0;
      for (const TUwaga& x : su) {
        if (x.Rodzaj == "nr") nr = x.Nr;
      }
      s.Symbol = b;
      s.UserSymbol = susr;
      if (nr == 0) {
        nr = Numer(w.Linia, b);
        rekord(s, nr, "", susr);
      } else if (susr.empty()) {
        // Numbered apart from its printed label: the box column is the
        // label, which the analytic table holds as the symbol.
        if (w.Kind == "sub#+") s.UserSymbol = b;
        rekord(s, 0, b, "");
      } else {
        rekord(s, nr, "", susr);
      }
      s.NrPola = nr;
    } else if (w.Kind == "dup") {
      s.Op = TOp::Dup;
      s.Cel = m;
      s.Symbol = b;
      std::string src;
      for (const TUwaga& x : su) {
        if (x.Rodzaj == "reuses") src = x.Arg;
      }
      // The map holds the calls emitted so far, so the reused box must come earlier and in the
      // same column. The duplicate stores its index and drops its own path, which also keeps it
      // out of the manifest.
      auto it = etykiety.find(src);
      if (src.empty() || it == etykiety.end()) Blad(w.Linia, "dup without an earlier box to reuse");
      s.Zrodlo = it->second;
      s.Sciezka.clear();
      rekord(s, 0, b, "");
    } else if (w.Kind == "chk" || w.Kind == "chk+") {
      s.Op = w.Kind == "chk" ? TOp::Chk : TOp::ChkUser;
      std::string etykieta;
      s.Symbol = symbol(w, b, etykieta);
      s.UserSymbol = susr;
      // A check box in the group stands for itself: its path and identifier are built without
      // those of the main box, and it is not tied to that box through Cel.
      s.Sciezka = Czlon(t, w, k, std::string());
      s.AnalyticID = Identyfikator(t, w, k, w.Path);
      if (etykieta.empty()) {
        rekord(s, 0, s.Symbol, w.Kind == "chk+" ? susr : std::string());
      } else {
        rekord(s, 0, etykieta, w.Kind == "chk+" ? susr : std::string());
      }
    } else {
      Blad(w.Linia, "unknown kind \"" + w.Kind + "\" for a sub-box");
    }
    const int si = Dodaj(s);
    // Makes the printed label known to later rows; "#38b_1" needs the entry 38b, for instance.
    etykiety[b] = si;
    wyklucz(su, si, w.Linia);
    aliasy(su, si, w.Linia);
    inicjuj(su, si, w.Linia);
  }
  if (!selfFirst) aliasy(u, m, c.Linia);
  inicjuj(u, m, c.Linia);
  if (!selfFirst && jest(u, "self")) self(selfUserOf(u));
}

// Expands the month rows, groups each table and sets the order of the calls. For two boxes A and B
// in two columns, "rows" gives A1 A2 B1 B2, while the other orders give A1 B1 A2 B2, with one
// column going through all tables before the next begins.
void TCzytnik::Emituj(const std::vector<TTabela>& pTabele, const std::string& pTryb) {
  // Month rows: a range of boxes stands for twelve rows.
  auto rozwin = [&](const TTabela& t) {
    TTabela out = t;
    out.Wiersze.clear();
    static const TWzorzec range(R"re(^([0-9]+)-([0-9]+)$)re");
    for (const TWiersz& w : t.Wiersze) {
      // The open form "{m" finds both {m} and {mm} in Path and Field.
      const bool miesiace = w.Path.find("{m") != std::string::npos || w.Field.find("{m") != std::string::npos ||
                            w.Box[0].find("{m}") != std::string::npos;
      if (!miesiace) {
        out.Wiersze.push_back(w);
        continue;
      }
      // Twelve months unless the row's note says how many.
      int liczba = 12;
      static const TWzorzec ile(R"re(m = 1\.\.([0-9]+), mm)re");
      TDopasowanie mi;
      // A shorter run is stated in the notes, as "m = 1..5, mm = m in two digits".
      if (Szukaj(w.Notes, mi, ile)) liczba = std::stoi(mi[1].str());
      if (liczba < 1 || liczba > 12) Blad(w.Linia, "a month row has 1 to 12 months");
      for (int mies = 1; mies <= liczba; ++mies) {
        TWiersz x = w;
        const std::string m = std::to_string(mies);
        const std::string mm = (mies < 10 ? "0" : "") + m;
        for (int kol = 0; kol < t.Kolumny; ++kol) {
          std::string& b = x.Box[kol];
          TDopasowanie r;
          if (Pasuje(w.Box[kol], r, range)) {
            const int od = std::stoi(r[1].str());
            // Range 71-82 fits twelve months, as 82 - 71 = 11 = 12 - 1, and month 3 gets 71 + 3 -
            // 1 = 73. With five months the range has to be 71-75.
            if (std::stoi(r[2].str()) - od != liczba - 1) Blad(w.Linia, "the box range does not span its months");
            b = std::to_string(od + mies - 1);
          } else if (w.Box[kol] != "-") {
            ReplaceAll(b, "{mm}", mm);
            ReplaceAll(b, "{m}", m);
            // Unchanged text had no placeholder in it, and each month would then bind the same
            // box.
            if (b == w.Box[kol]) Blad(w.Linia, "a month row needs a box range or {m}");
          }
        }
        // Path and Field are the cells expanded besides the boxes; Type and Notes are copied to
        // each month as they stand.
        for (std::string* s : {&x.Path, &x.Field}) {
          ReplaceAll(*s, "{mm}", mm);
          ReplaceAll(*s, "{m}", m);
        }
        out.Wiersze.push_back(x);
      }
    }
    return out;
  };
  auto grupy = [&](const TTabela& t) {
    std::vector<std::vector<const TWiersz*>> out;
    for (const TWiersz& w : t.Wiersze) {
      // A row joins the group before it when its kind is one of the sub kinds or when a box in one
      // of its columns is computed. Any other row opens a new group.
      const bool podrzedny = w.Kind == "sub" || w.Kind == "sub#" || w.Kind == "sub#+" || w.Kind == "dup" ||
                             std::any_of(w.Box, w.Box + t.Kolumny, [](const std::string& b) { return !b.empty() && b[0] == '#'; });
      const bool wyliczony = !w.Box[0].empty() && w.Box[0][0] == '#';
      if (podrzedny && out.empty() && wyliczony) {
        // The check boxes of a choice bound in the table before.
        out.push_back({&w});
      } else if (podrzedny) {
        if (out.empty()) Blad(w.Linia, "a sub-box before any box");
        out.back().push_back(&w);
      } else {
        out.push_back({&w});
      }
    }
    return out;
  };
  std::vector<TTabela> tabele;
  // The expansion of all tables is finished before the first one is grouped, because the groups
  // hold pointers to the rows stored in tabele.
  for (const TTabela& t : pTabele) tabele.push_back(rozwin(t));
  std::vector<std::vector<std::vector<const TWiersz*>>> g;
  for (const TTabela& t : tabele) g.push_back(grupy(t));
  if (pTryb == "rows") {
    for (size_t i = 0; i < tabele.size(); ++i) {
      // Czytaj admits "rows" only for tables with the two person columns, hence the fixed columns
      // 1 and 2.
      for (const auto& gr : g[i]) {
        EmitujGrupe(tabele[i], gr, 1);
        if (tabele[i].DwieKolumny) EmitujGrupe(tabele[i], gr, 2);
      }
    }
    return;
  }
  // block and sections (and a table outside any order line: its one column)
  const int kolumny = tabele.empty() ? 1 : tabele.front().Kolumny;
  // The count of the first table holds for the whole group, since Czytaj closes the group when a
  // table with another number of columns begins.
  for (int k = 1; k <= kolumny; ++k) {
    for (size_t i = 0; i < tabele.size(); ++i) {
      for (const auto& gr : g[i]) EmitujGrupe(tabele[i], gr, k);
    }
  }
}

// Works with FVariant-dependent state as it stands at the call, so lines that change the variant
// or the order have to call it before they do so. With no table pending it does nothing.
void TCzytnik::Zamknij() {
  if (!FGrupa.empty()) Emituj(FGrupa, FTryb);
  FGrupa.clear();
}

// Branches are tried from top to bottom, and a line that none of them knows is taken as a table
// row; a misspelt keyword therefore tends to show up as a row with the wrong number of cells. The
// slice is built after the last Zamknij because it needs the calls of all variants.
TForma TCzytnik::Czytaj(const std::string& pTekst) {
  FForma.Plik = FNazwa.substr(FNazwa.find_last_of('/') == std::string::npos ? 0 : FNazwa.find_last_of('/') + 1);
  std::istringstream in(pTekst);
  std::string linia;
  int nr = 0;
  auto wymagajWariantu = [&]() {
    if (!FWariant) Blad(nr, "a table before its variant line");
  };
  while (std::getline(in, linia)) {
    ++nr;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    const std::string s = Trim(linia);
    // A comment is "#" alone or followed by a space (a computed symbol starts a row with "#").
    if (s.empty() || (s[0] == '#' && (s.size() == 1 || s[1] == ' '))) continue;
    if (StartsWith(s, "form ")) {
      std::istringstream f(s.substr(5));
      f >> FForma.KlasaObliczeniowa >> FForma.KlasaTransferu;
      if (FForma.KlasaTransferu.empty()) Blad(nr, "form needs its two classes");
    } else if (StartsWith(s, "slice ")) {
      const std::string n = Trim(s.substr(6));
      FForma.RozmiarWycinka = Numer(nr, n);
    } else if (StartsWith(s, "variant ")) {
      // Pending tables belong to the variant before and have to be emitted while FWariant still
      // points to it.
      Zamknij();
      FTryb.clear();
      static const TWzorzec re(R"re(^variant (\S+) (\S+)( when (\S+)| otherwise)?$)re");
      TDopasowanie m;
      if (!Pasuje(s, m, re)) Blad(nr, "unreadable variant line");
      FForma.Warianty.push_back({m[1].str(), m[2].str(), m[4].matched ? m[4].str() : std::string(), {}});
      FWariant = &FForma.Warianty.back();
      // The labels store call indexes of the previous variant, which would point to other calls in
      // the new one.
      for (auto& e : FEtykiety) e.clear();
      FMaSekcje = false;
    } else if (s == "shape") {
      wymagajWariantu();
      Zamknij();
      FTryb.clear();
      // The section line must stand before the shape line, since a section or order line ends the
      // shape. The table that follows gives its boxes in terms of b.
      FKsztalt = true;
      FInstancje = false;
    } else if (FKsztalt && s == "columns Section S | b") {
      if (FGrupa.empty() || FGrupa.back().Wiersze.empty()) Blad(nr, "a shape needs its rows first");
      // The rows just read become the pattern and leave the group, so that they are not emitted
      // with boxes still written as b.
      FWzor = FGrupa.back();
      FGrupa.pop_back();
      FInstancje = true;
    } else if (FKsztalt && FInstancje && !StartsWith(s, "section ") && !StartsWith(s, "order ") &&
               !StartsWith(s, "variant ") && !StartsWith(s, "count ") && s != "shape") {
      // Once the section rows have begun, lines such as record, unbound, twin or step would also
      // be read here, so they have to stand elsewhere in the file.
      const std::vector<std::string> c = Split(s, '|');
      if (c.size() != 2 || c[0].empty() || !AllDigits(c[1])) Blad(nr, "a shape's section row is: section | base box");
      const int b = Numer(nr, c[1]);
      TTabela t = FWzor;
      t.Sekcja = TSekcja();
      // The name given in the section row serves both as member path and as identifier prefix.
      t.Sekcja.Czlon = c[0];
      t.Sekcja.Prefiks = c[0];
      static const TWzorzec expr(R"re(^(?:\(b\+([0-9]+)\)|b\+([0-9]+)|b)(_[0-9]+)?$)re");
      for (TWiersz& w : t.Wiersze) {
        TDopasowanie m;
        if (!Pasuje(w.Box[0], m, expr)) Blad(w.Linia, "a shape's box counts from b: \"" + w.Box[0] + "\"");
        // With base box 40, b gives 40, b+3 gives 43 and (b+3)_1 gives 43_1.
        const int k = m[1].matched ? std::stoi(m[1].str()) : m[2].matched ? std::stoi(m[2].str()) : 0;
        w.Box[0] = std::to_string(b + k) + (m[3].matched ? m[3].str() : std::string());
      }
      // The copies collect in the group and go out at the next Zamknij, one section after another.
      FGrupa.push_back(std::move(t));
    } else if (StartsWith(s, "record ")) {
      // The analytic table's own record for an identifier a call binds
      // (its number, symbol and label differ from the call's).
      const std::vector<std::string> c = Split(s.substr(7), '|');
      if (c.size() != 4 || c[0].empty() || (!c[1].empty() && !AllDigits(c[1]))) {
        Blad(nr, "a record line is: record <identifier> | <number> | <symbol> | <label>");
      }
      // The line begins with the identifier while the record ends with it. It is applied when the
      // slice is built, so it may stand before the row it concerns.
      FRekordy.push_back({c[1].empty() ? std::uint16_t{0} : Numer(nr, c[1]), c[2], c[3], c[0]});
      FLinieRekordow.push_back(nr);
    } else if (StartsWith(s, "unrecorded ")) {
      // An identifier a call binds that the analytic table has no record for.
      const std::string id = Trim(s.substr(11));
      if (id.empty() || id.find(' ') != std::string::npos) Blad(nr, "an unrecorded line is: unrecorded <identifier>");
      FBezRekordu.emplace_back(id, nr);
    } else if (StartsWith(s, "unbound ")) {
      static const TWzorzec re(R"re(^unbound (\S+) (\S+)$)re");
      TDopasowanie m;
      if (!Pasuje(s, m, re)) Blad(nr, "unreadable unbound line");
      // The line gives the symbol first and the identifier second; the record has no number and no
      // label.
      FNiezwiazane.push_back({0, m[1].str(), "", m[2].str()});
    } else if (StartsWith(s, "twin ")) {
      static const TWzorzec re(R"re(^twin (\S+) (\S+) prefix (\S+) slice ([0-9]+)$)re");
      TDopasowanie m;
      if (!Pasuje(s, m, re)) Blad(nr, "unreadable twin line");
      FBlizniaki.push_back({m[1].str(), m[2].str(), m[3].str(), Numer(nr, m[4].str()), nr});
    } else if (StartsWith(s, "step ")) {
      wymagajWariantu();
      if (!FMaSekcje || FSekcja.Czlony.empty()) Blad(nr, "a box step needs its repeated sections");
      // Read by the next columns line and reset by the next section line, so a step stands between
      // the two.
      FKrok = Numer(nr, Trim(s.substr(5)));
    } else if (StartsWith(s, "count ")) {
      wymagajWariantu();
      // The boxes above go out first, which puts the count behind them in the variant.
      Zamknij();
      FTryb.clear();
      static const TWzorzec re(R"re(^count ([0-9]+) (\S+)$)re");
      TDopasowanie m;
      if (!Pasuje(s, m, re)) Blad(nr, "unreadable count line");
      TWywolanie c;
      c.Op = TOp::Count;
      c.NrPola = Numer(nr, m[1].str());
      c.AnalyticID = m[2].str();
      c.Linia = nr;
      Dodaj(c);
    } else if (StartsWith(s, "order ")) {
      wymagajWariantu();
      FKsztalt = false;
      Zamknij();
      FTryb = Trim(s.substr(6));
      if (FTryb != "block" && FTryb != "rows" && FTryb != "sections") Blad(nr, "unknown order \"" + FTryb + "\"");
    } else if (StartsWith(s, "section ")) {
      wymagajWariantu();
      FKsztalt = false;
      FSekcja = CzytajSekcje(nr, Trim(s.substr(8)));
      FKrok = 0;
      FMaSekcje = true;
      // Without columns in force, a row that directly follows the section line is refused instead
      // of being read with the heads of the table before.
      FKolumny.clear();
    } else if (StartsWith(s, "columns ")) {
      wymagajWariantu();
      if (!FMaSekcje) Blad(nr, "columns before their section line");
      FKolumny = Split(s.substr(8), '|');
      FLiniaKolumn = nr;
      TTabela t;
      t.Sekcja = FSekcja;
      // The heads: the box column or the two person columns, then Kind,
      // Path and Type, and Field and Notes where the table has them.
      for (std::string& h : FKolumny) {
        if (h == "Identifier") h = "Path";
        if (h == "Field (from the form)") {
          h = "Field";
          t.PoleOdFormy = true;
        }
      }
      static const std::vector<std::string> znane{"Kind", "Who", "Path", "Type", "Field", "Notes"};
      size_t i = 0;
      if (!FKolumny.empty() && FKolumny[0] == "Box") {
        i = 1;
      } else if (FKolumny.size() > 1 && FKolumny[0] == "Box P" && FKolumny[1] == "Box M") {
        t.DwieKolumny = true;
        t.Kolumny = 2;
        i = 2;
      } else if (!FKolumny.empty() && FKolumny[0] == "Box [1]") {
        while (i < FKolumny.size() && FKolumny[i] == "Box [" + std::to_string(i + 1) + "]") ++i;
        t.Kolumny = static_cast<int>(i);
        // A lone Box [1] column with a step stands for as many columns as the section has members;
        // the boxes of the others are calculated row by row.
        if (FKrok > 0 && t.Kolumny == 1) {
          t.Kolumny = static_cast<int>(FSekcja.Czlony.size());
          t.Krok = FKrok;
        }
        if (static_cast<int>(FSekcja.Czlony.size()) != t.Kolumny) Blad(nr, "Box [i] columns need as many repeated sections");
      } else {
        Blad(nr, "unknown columns");
      }
      size_t z = 0;
      bool kind = false, path = false;
      // The position z only moves forward, so the heads must keep the order of znane and none can
      // occur twice: Kind after Path is refused.
      for (; i < FKolumny.size(); ++i) {
        while (z < znane.size() && znane[z] != FKolumny[i]) ++z;
        if (z == znane.size()) Blad(nr, "unknown columns");
        kind |= znane[z] == "Kind";
        path |= znane[z] == "Path";
        ++z;
      }
      if (!kind || !path) Blad(nr, "unknown columns");
      const bool maKto = std::find(FKolumny.begin(), FKolumny.end(), "Who") != FKolumny.end();
      if (maKto != !FSekcja.CzlonOsoby.empty()) Blad(nr, "the Who column goes with a pair in each repeated section");
      if (t.DwieKolumny && !FSekcja.NaOsobe) Blad(nr, "Box P and Box M need a section answered per person");
      if (!t.DwieKolumny && FSekcja.NaOsobe && !t.PoleOdFormy) {
        Blad(nr, "a section answered per person needs Box P and Box M");
      }
      if (t.Kolumny == 1 && !FSekcja.Czlony.empty()) Blad(nr, "repeated sections need their Box [i] columns");
      // A table without person or index columns ends the order group.
      if (t.Kolumny == 1) {
        Zamknij();
        FTryb.clear();
      } else {
        if (FTryb.empty()) Blad(nr, "these columns need an order line");
        if ((FTryb == "sections") != !t.DwieKolumny) Blad(nr, "Box [i] columns go with order sections");
        if (!FGrupa.empty() && FGrupa.back().Kolumny != t.Kolumny) {
          // A change in the number of columns arises between tables of repeated sections, as
          // person tables have two. Emituj treats an empty order like "sections", so the pending
          // tables keep their order of calls, and the saved order stays in force for the new
          // table.
          const std::string tryb = FTryb;
          FTryb.clear();
          Zamknij();
          FTryb = tryb;
        }
      }
      FGrupa.push_back(t);
    } else {
      wymagajWariantu();
      if (FKolumny.empty() || FGrupa.empty()) Blad(nr, "a row before its columns line");
      std::vector<std::string> c = Split(s, '|');
      if (c.size() != FKolumny.size()) {
        Blad(nr, "the row has " + std::to_string(c.size()) + " cells, its columns " +
                     std::to_string(FKolumny.size()));
      }
      TWiersz w;
      w.Linia = nr;
      for (size_t i = 0; i < FKolumny.size(); ++i) {
        const std::string& h = FKolumny[i];
        if (h == "Box" || h == "Box P") {
          w.Box[0] = c[i];
        } else if (h == "Box M") {
          w.Box[1] = c[i];
        } else if (StartsWith(h, "Box [")) {
          // The text from position 5 begins with the number and stoi stops at the bracket, so "Box
          // [3]" fills index 2.
          w.Box[std::stoi(h.substr(5)) - 1] = c[i];
          if (FGrupa.back().Krok > 0) {
            // Box [i] = Box [1] + step x (i - 1): the number part moves.
            static const TWzorzec num(R"re(^(#?)([0-9]+)(.*)$)re");
            TDopasowanie m;
            if (!Pasuje(c[i], m, num)) Blad(nr, "a box step needs numbered boxes");
            for (int k = 2; k <= FGrupa.back().Kolumny; ++k) {
              // With step 10 and three sections, Box [1] = 100 gives 110 and 120; "#38b_1" gives
              // "#48b_1" in column 2. A box "-" has no number to move and is refused above.
              w.Box[k - 1] = m[1].str() + std::to_string(std::stoi(m[2].str()) + FGrupa.back().Krok * (k - 1)) + m[3].str();
            }
          }
        } else if (h == "Kind") {
          w.Kind = c[i];
        } else if (h == "Who") {
          if (c[i] != "P" && c[i] != "M") Blad(nr, "Who is P or M");
          w.Kto = c[i] == "P" ? 1 : 2;
        } else if (h == "Path") {
          w.Path = c[i];
        } else if (h == "Type") {
          w.Type = c[i];
        } else if (h == "Field") {
          w.Field = c[i];
        } else if (h == "Notes") {
          w.Notes = c[i];
        }
      }
      // Part and count rows carry their content in Notes and so may leave Path empty.
      if (w.Box[0].empty() || w.Kind.empty() || (w.Path.empty() && w.Kind != "part" && w.Kind != "count")) {
        Blad(nr, "a row needs its box, kind and path");
      }
      static const std::set<std::string> typy{"",      "Kwota", "Logiczny",     "Tekst",  "Liczba",
                                              "Data",  "Rok",   "Wyliczeniowy", "Procent"};
      // The type word becomes the last part of the identifier, and SprawdzTabeleAnalityczna counts
      // the records by it.
      if (!typy.count(w.Type)) Blad(nr, "unknown type word \"" + w.Type + "\"");
      FGrupa.back().Wiersze.push_back(w);
      // A table outside an order line is emitted as it comes.
    }
    // One-column tables outside an order group go out at once when the
    // next table starts; nothing else to do here.
  }
  Zamknij();
  if (FForma.KlasaObliczeniowa.empty()) Blad(nr, "the file names no form");
  // The slice: every identifier bound, once, in binding order.
  auto wycinek = [&](TForma& f, int linia) {
    // Identifiers are compared without regard to case. The first call that binds one supplies its
    // record, and later calls for the same identifier add nothing.
    std::set<std::string> widziane;
    std::set<std::string> bezRekordu;
    for (const auto& b : FBezRekordu) bezRekordu.insert(Lower(b.first));
    std::set<std::string> pominiete;
    for (const TWariant& v : f.Warianty) {
      for (const TWywolanie& c : v.Wywolania) {
        if (!c.Rekord.Jest) continue;
        if (bezRekordu.count(Lower(c.AnalyticID))) {
          pominiete.insert(Lower(c.AnalyticID));
          continue;
        }
        if (widziane.insert(Lower(c.AnalyticID)).second) f.Wycinek.push_back(c.Rekord.Rekord);
      }
    }
    // Refuses an unrecorded line whose identifier no call with a record carries, and names that
    // line, so exceptions cannot outlive the row they were written for.
    for (const auto& b : FBezRekordu) {
      if (!pominiete.count(Lower(b.first))) Blad(b.second, "no call binds " + b.first);
    }
    for (size_t i = 0; i < FRekordy.size(); ++i) {
      const TRekordAnalityczny& r = FRekordy[i];
      auto it = std::find_if(f.Wycinek.begin(), f.Wycinek.end(),
                             [&](const TRekordAnalityczny& x) { return Lower(x.AnalyticID) == Lower(r.AnalyticID); });
      if (it == f.Wycinek.end()) Blad(FLinieRekordow[i], "no call binds " + r.AnalyticID);
      // The record keeps its place and identifier; number, symbol and label are replaced, even by
      // empty values.
      it->NrPola = r.NrPola;
      it->Symbol = r.Symbol;
      it->UserSymbol = r.UserSymbol;
    }
    for (const TRekordAnalityczny& r : FNiezwiazane) {
      // The insertion fails when a call or an earlier unbound line has already given the
      // identifier.
      if (!widziane.insert(Lower(r.AnalyticID)).second) Blad(linia, "an unbound record that a call binds: " + r.AnalyticID);
      f.Wycinek.push_back(r);
    }
    // Compares the records built with the declared number, which reveals a row that was added or
    // lost. A negative size skips the comparison.
    if (f.RozmiarWycinka >= 0 && static_cast<int>(f.Wycinek.size()) != f.RozmiarWycinka) {
      Blad(linia, "the slice holds " + std::to_string(f.Wycinek.size()) + " records, the form line says " +
                      std::to_string(f.RozmiarWycinka));
    }
    // A form without a slice puts none of its identifiers in the table.
    if (f.RozmiarWycinka < 0) f.Wycinek.clear();
  };
  wycinek(FForma, nr);
  for (const TBlizniak& b : FBlizniaki) {
    // Starts from the finished form with its calls; classes, prefixes, identifiers and the slice
    // are then replaced, while boxes and member paths stay shared.
    TForma t = FForma;
    t.KlasaObliczeniowa = b.Klasa;
    t.KlasaTransferu = b.Transfer;
    t.RozmiarWycinka = b.Wycinek;
    t.Wycinek.clear();
    for (TWariant& v : t.Warianty) {
      const std::string stary = v.Prefiks;
      v.Prefiks = b.Prefiks;
      for (TWywolanie& c : v.Wywolania) {
        // With the prefix changed from A to B, A.X.Kwota becomes B.X.Kwota. The dot in the test
        // keeps AB.X from matching, and identifiers that begin otherwise stay unchanged.
        if (StartsWith(c.AnalyticID, stary + ".")) c.AnalyticID = b.Prefiks + c.AnalyticID.substr(stary.size());
        c.Rekord.Rekord.AnalyticID = c.AnalyticID;
      }
    }
    // Builds the twin's slice from the renamed records and checks it against the twin's own size.
    wycinek(t, b.Linia);
    FForma.Blizniaki.push_back(std::move(t));
  }
  return FForma;
}

// Bytes outside printable ASCII are written as exactly three octal digits, so "ó" in UTF-8 becomes
// \303\263. An octal escape ends after three digits, which keeps a digit that follows in the text
// from being read as part of it.
std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The names are written into the generated source and must match those its included header
// declares. A new TOp needs a case here, as a value without one would be written as bo_Num.
const char* NazwaOp(TOp op) {
  switch (op) {
    case TOp::Num: return "bo_Num";
    case TOp::NumUser: return "bo_NumUser";
    case TOp::Chk: return "bo_Chk";
    case TOp::ChkUser: return "bo_ChkUser";
    case TOp::Enum: return "bo_Enum";
    case TOp::EnumUser: return "bo_EnumUser";
    case TOp::Nopf: return "bo_Nopf";
    case TOp::Sub: return "bo_Sub";
    case TOp::SubNr: return "bo_SubNr";
    case TOp::SubNrUser: return "bo_SubNrUser";
    case TOp::Dup: return "bo_Dup";
    case TOp::Self: return "bo_Self";
    case TOp::SelfUser: return "bo_SelfUser";
    case TOp::Alias: return "bo_Alias";
    case TOp::AliasChoice: return "bo_AliasChoice";
    case TOp::Init: return "bo_Init";
    case TOp::Exclude: return "bo_Exclude";
    case TOp::Count: return "bo_Count";
    case TOp::PartBegin: return "bo_PartBegin";
    case TOp::PartEnd: return "bo_PartEnd";
  }
  return "bo_Num";
}

// Makes a class or variant name usable inside a C++ identifier: "A-1.B" becomes A_1_B. Names that
// differ only in punctuation become equal, so the names of forms, and of variants within a form,
// must differ in more than that.
std::string Ident(const std::string& s) {
  std::string out;
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

}  // namespace

// Flattens the forms into one list in which each form is followed by its twins. The copied form
// loses its nested list, so its twins are not held twice.
std::vector<TForma> ZBlizniakami(const std::vector<TForma>& pFormy) {
  std::vector<TForma> out;
  for (const TForma& f : pFormy) {
    out.push_back(f);
    out.back().Blizniaki.clear();
    for (const TForma& b : f.Blizniaki) out.push_back(b);
  }
  return out;
}

// A new reader per call keeps labels, sections and pending records of one input out of the next.
TForma CzytajTabele(const std::string& pNazwa, const std::string& pTekst) {
  TCzytnik c(pNazwa);
  return c.Czytaj(pTekst);
}

// Counts the records of the slices by type word, bracket, choice symbol and shape, and returns one
// message per deviation instead of stopping at the first; an empty result means that the totals
// agree and no identifier repeats.
std::vector<std::string> SprawdzTabeleAnalityczna(const std::vector<TForma>& pFormy) {
  std::map<std::string, int> liczby;
  std::set<std::string> ids;
  int razem = 0;
  static const std::set<std::string> slowa{"Kwota", "Logiczny", "Tekst", "Liczba", "Data", "Rok", "Wyliczeniowy", "Procent"};
  static const TWzorzec wybor(R"re(^[0-9]+_[0-9]+$)re");
  std::vector<std::string> out;
  for (const TForma& f : pFormy) {
    for (const TRekordAnalityczny& r : f.Wycinek) {
      ++razem;
      const std::string& id = r.AnalyticID;
      const size_t kropka = id.find_last_of('.');
      const std::string ostatni = kropka == std::string::npos ? id : id.substr(kropka + 1);
      // A last part that is no type word counts as "(none)", which covers identifiers written in
      // full without one.
      ++liczby[slowa.count(ostatni) ? ostatni : std::string("(none)")];
      if (id.find('[') != std::string::npos) ++liczby["bracketed"];
      if (Pasuje(r.Symbol, wybor)) ++liczby["choice symbols"];
      // The shape of the three symbol columns: number, symbol, label.
      const bool nr = r.NrPola != 0, sym = !r.Symbol.empty(), etyk = !r.UserSymbol.empty();
      if (nr && !sym && !etyk) ++liczby["plain numbers"];
      else if (!nr && sym && !etyk) ++liczby["symbols only"];
      else if (!nr && sym && etyk) ++liczby["symbols with labels"];
      else if (nr && !sym && etyk) ++liczby["numbers with labels"];
      else if (nr && sym && etyk) ++liczby["numbers with symbols and labels"];
      else ++liczby["records of another shape"];
      if (!ids.insert(Lower(id)).second) out.push_back("the identifier " + id + " stands twice");
    }
  }
  // The totals are fixed by hand and have to be adjusted together with the tables. Two groups each
  // add up to the 3668 records: the type words with "(none)", and the six shapes, 1769 + 1444 +
  // 229 + 224 + 2 + 0. Bracketed identifiers and choice symbols are counted across both.
  const std::pair<const char*, int> wymagane[] = {
      {"records", 3668}, {"Kwota", 2029},   {"Logiczny", 696},     {"Tekst", 602},         {"Liczba", 96},
      {"Data", 58},      {"Rok", 57},       {"Wyliczeniowy", 56},  {"Procent", 47},        {"(none)", 27},
      {"bracketed", 832}, {"choice symbols", 508},
      {"plain numbers", 1769}, {"symbols only", 1444}, {"symbols with labels", 229},
      {"numbers with labels", 224}, {"numbers with symbols and labels", 2}, {"records of another shape", 0}};
  liczby["records"] = razem;
  for (const auto& [nazwa, ile] : wymagane) {
    // A name that was not met while counting reads as 0 here, so a missing category is reported
    // too.
    if (liczby[nazwa] != ile) {
      out.push_back(std::string("the analytic table has ") + std::to_string(liczby[nazwa]) + " " + nazwa + ", not " +
                    std::to_string(ile));
    }
  }
  return out;
}

// Writes the calls and variants of each form, then the common analytic table, then the list of
// forms that refers to both. Nested twins are not visited, so the list has to come from
// ZBlizniakami if they are to be written.
std::string PiszZrodlo(const std::vector<TForma>& pFormy) {
  std::ostringstream o;
  o << "// Generated at build time from the binding tables; not to be edited.\n";
  o << "#include \"transfer/binding/TBindingData.h\"\n\n";
  o << "namespace {\n\n";
  for (const TForma& f : pFormy) {
    const std::string n = Ident(f.KlasaObliczeniowa);
    for (const TWariant& v : f.Warianty) {
      o << "const TBindingCall kCalls_" << n << "_" << Ident(v.Nazwa) << "[] = {\n";
      for (const TWywolanie& c : v.Wywolania) {
        // The values must follow the member order of TBindingCall, since they are written as a
        // plain initialiser. The cast makes Warunki print as a number; a std::uint8_t, as TUwaga
        // holds it, would be streamed as a character.
        o << "    {" << NazwaOp(c.Op) << ", " << int(c.Warunki) << ", " << c.NrPola << ", " << c.Cel << ", "
          << c.Zrodlo << ", " << c.Linia << ", " << Literal(c.Symbol) << ", " << Literal(c.UserSymbol) << ", "
          << Literal(c.Sciezka) << ", " << Literal(c.TypeWord) << ", " << Literal(c.AnalyticID) << "},\n";
      }
      o << "};\n\n";
    }
    o << "const TBindingVariant kVariants_" << n << "[] = {\n";
    for (const TWariant& v : f.Warianty) {
      o << "    {" << Literal(v.Nazwa) << ", " << Literal(v.Prefiks) << ", " << Literal(v.Warunek) << ", kCalls_" << n
        << "_" << Ident(v.Nazwa) << ", " << v.Wywolania.size() << "},\n";
    }
    o << "};\n\n";
  }
  o << "}  // namespace\n\n";
  o << "// Every form's slice, one after another.\n";
  o << "const TAnalyticRecordData kAnalyticTable[] = {\n";
  size_t razem = 0;
  for (const TForma& f : pFormy) {
    for (const TRekordAnalityczny& r : f.Wycinek) {
      o << "    {" << r.NrPola << ", " << Literal(r.Symbol) << ", " << Literal(r.UserSymbol) << ", "
        << Literal(r.AnalyticID) << "},\n";
    }
    razem += f.Wycinek.size();
  }
  // C++ has no arrays of length zero, so an empty table gets one blank row while its size is still
  // written as 0.
  if (razem == 0) o << "    {0, \"\", \"\", \"\"},\n";
  o << "};\n";
  o << "const int kAnalyticTableSize = " << razem << ";\n\n";
  o << "const TBindingFormData kBindingForms[] = {\n";
  // Start of the current form's slice in kAnalyticTable. It is correct because both loops go
  // through the forms in the same order: slices of 10 and 5 records start at 0 and 10. A form with
  // a negative slice size gets -1 instead.
  size_t od = 0;
  for (const TForma& f : pFormy) {
    const std::string n = Ident(f.KlasaObliczeniowa);
    o << "    {" << Literal(f.KlasaObliczeniowa) << ", " << Literal(f.KlasaTransferu) << ", " << Literal(f.Plik) << ", "
      << (f.RozmiarWycinka >= 0 ? static_cast<long>(od) : -1L) << ", " << f.Wycinek.size() << ", kVariants_" << n
      << ", " << f.Warianty.size() << "},\n";
    od += f.Wycinek.size();
  }
  o << "};\n";
  o << "const int kBindingFormCount = " << pFormy.size() << ";\n";
  return o.str();
}

// Lists each member path once per form and field kind, in binding order and separated by tabs.
// Calls without a path, such as parts, counts and duplicates, name no member and are passed over.
std::string PiszManifest(const std::vector<TForma>& pFormy) {
  std::ostringstream o;
  o << "# Member manifest, generated from the binding tables: class, member path, field kind.\n";
  for (const TForma& f : pFormy) {
    std::set<std::string> widziane;
    for (const TWariant& v : f.Warianty) {
      for (const TWywolanie& c : v.Wywolania) {
        if (c.Sciezka.empty()) continue;
        std::string rodzaj = c.TypeWord.empty() ? "-" : c.TypeWord;
        // A check box is listed as Logiczny whatever its row gives as type, while a missing type
        // word of other calls becomes "-".
        if (c.Op == TOp::Chk || c.Op == TOp::ChkUser) rodzaj = "Logiczny";
        const std::string wiersz = f.KlasaObliczeniowa + "\t" + c.Sciezka + "\t" + rodzaj;
        if (widziane.insert(wiersz).second) o << wiersz << "\n";
      }
    }
  }
  return o.str();
}

}  // namespace bindgen
