/*
 * Compiles a pattern into a small instruction program and runs it over a text. The parser reads
 * the pattern by recursive descent into a tree, adding character classes and group numbers to the
 * owner's members on the way; the emitter then flattens the tree into instructions whose jumps are
 * indices into the program. Uruchom moves a list of threads, ordered by priority, along the text
 * one position at a time, and serves both the whole match and the search. Its result goes into a
 * TDopasowanie, whose end position ZamienNaGrupe1 uses to resume after each match.
 */
#include "tools/bindgen/Wzorzec.h"

#include <cctype>
#include <memory>
#include <stdexcept>

namespace bindgen {

namespace {

using TInstr = TWzorzec::TInstrukcja;

// The pattern as a tree, then emitted as the automaton's program.
struct TWezel {
  enum TRodzaj { Znak, Dowolny, Klasa, Ciag, Alternatywa, Powtorzenie, Grupa, Poczatek, KoniecT } Rodzaj = Ciag;
  unsigned char Litera = 0;
  int KlasaNr = 0;
  int Min = 0;       // Powtorzenie: 0 or 1
  bool Max1 = false; // Powtorzenie: at most once ("?")
  bool Leniwe = false;
  int GrupaNr = -1;  // Grupa: -1 for (?:...)
  std::vector<std::unique_ptr<TWezel>> Dzieci;
};

// One method per precedence level: Alternatywa splits at "|", Ciag joins, Powtorzenie attaches the
// postfix operators, and Atom reads one unit, entering Alternatywa again for a group. FP is the
// shared read position and only moves forward, so each method must leave it just behind what it
// has read.
class TParser {
 public:
  TParser(const char* p, std::vector<std::vector<bool>>& klasy, int& grupy) : FP(p), FKlasy(klasy), FGrupy(grupy) {}

  std::unique_ptr<TWezel> Alternatywa() {
    auto pierwszy = Ciag();
    // Without a "|" the sequence is returned bare, so a plain pattern gets no fork.
    if (*FP != '|') return pierwszy;
    auto alt = std::make_unique<TWezel>();
    alt->Rodzaj = TWezel::Alternatywa;
    alt->Dzieci.push_back(std::move(pierwszy));
    while (*FP == '|') {
      ++FP;
      alt->Dzieci.push_back(Ciag());
    }
    return alt;
  }

  bool Koniec() const { return *FP == 0; }

 private:
  [[noreturn]] void Blad(const char* pPowod) const { throw std::invalid_argument(std::string("pattern: ") + pPowod); }

  std::unique_ptr<TWezel> Ciag() {
    // A sequence may stay without children, as the right side of "a|" does; it emits nothing and
    // so matches the empty text.
    auto ciag = std::make_unique<TWezel>();
    ciag->Rodzaj = TWezel::Ciag;
    while (*FP && *FP != '|' && *FP != ')') ciag->Dzieci.push_back(Powtorzenie());
    return ciag;
  }

  std::unique_ptr<TWezel> Powtorzenie() {
    auto atom = Atom();
    // The loop lets operators stack: "a*+" wraps the star in a plus. A "?" directly behind an
    // operator is its lazy mark, so "a+?" is one lazy repetition and not an optional one.
    while (*FP == '*' || *FP == '+' || *FP == '?') {
      auto p = std::make_unique<TWezel>();
      p->Rodzaj = TWezel::Powtorzenie;
      p->Min = *FP == '+' ? 1 : 0;
      p->Max1 = *FP == '?';
      ++FP;
      if (*FP == '?') {
        p->Leniwe = true;
        ++FP;
      }
      p->Dzieci.push_back(std::move(atom));
      atom = std::move(p);
    }
    return atom;
  }

  int NowaKlasa() {
    // Classes are referred to by index, because a reference would not survive the growth of the
    // vector.
    FKlasy.emplace_back(256, false);
    return static_cast<int>(FKlasy.size()) - 1;
  }

  // The characters of an escape as a class (\s, \S, \d) or one literal.
  bool KlasaUcieczki(char c, std::vector<bool>& k) {
    // Flags are only set here, not cleared, so escapes, ranges and single characters of one class
    // add up to a union. FP stays where it is; the caller steps over the letter when the answer is
    // true.
    if (c == 's' || c == 'S' || c == 'd') {
      for (int i = 0; i < 256; ++i) {
        const bool w = c == 'd' ? std::isdigit(i) != 0 : std::isspace(i) != 0;
        if (c == 'S' ? !w : w) k[static_cast<size_t>(i)] = true;
      }
      return true;
    }
    return false;
  }

  std::unique_ptr<TWezel> Atom() {
    auto w = std::make_unique<TWezel>();
    const char c = *FP++;
    switch (c) {
      case '(': {
        w->Rodzaj = TWezel::Grupa;
        if (FP[0] == '?' && FP[1] == ':') {
          FP += 2;
        } else {
          // The number is taken before the inside is read, so groups count by their opening
          // parenthesis: in "(a(b))" the outer one is 1 and the inner one 2. Number 0 is kept for
          // the whole match.
          w->GrupaNr = FGrupy++;
        }
        w->Dzieci.push_back(Alternatywa());
        if (*FP++ != ')') Blad("unclosed group");
        return w;
      }
      case '[': {
        w->Rodzaj = TWezel::Klasa;
        w->KlasaNr = NowaKlasa();
        std::vector<bool> k(256, false);
        const bool negacja = *FP == '^';
        if (negacja) ++FP;
        bool pierwszy = true;
        // A "]" right after "[" or "[^" is a literal: "[]a]" holds "]" and "a".
        while (*FP && (*FP != ']' || pierwszy)) {
          pierwszy = false;
          unsigned char od = static_cast<unsigned char>(*FP++);
          if (od == '\\') {
            if (!*FP) Blad("escape at the end");
            if (KlasaUcieczki(*FP, k)) {
              ++FP;
              continue;
            }
            od = static_cast<unsigned char>(*FP++);
          }
          unsigned char doo = od;
          // A "-" makes a range only when something other than "]" follows it, so "[a-]" holds "a"
          // and "-".
          if (FP[0] == '-' && FP[1] && FP[1] != ']') {
            ++FP;
            doo = static_cast<unsigned char>(*FP++);
            if (doo == '\\') doo = static_cast<unsigned char>(*FP++);
          }
          for (int i = od; i <= doo; ++i) k[static_cast<size_t>(i)] = true;
        }
        if (*FP++ != ']') Blad("unclosed class");
        // The flip comes after the whole list is read, so it negates the union. A negated class
        // therefore takes a newline unless the list names it, which "." does not.
        if (negacja) k.flip();
        FKlasy[static_cast<size_t>(w->KlasaNr)] = k;
        return w;
      }
      case '.':
        w->Rodzaj = TWezel::Dowolny;
        return w;
      case '^':
        w->Rodzaj = TWezel::Poczatek;
        return w;
      case '$':
        w->Rodzaj = TWezel::KoniecT;
        return w;
      case '\\': {
        if (!*FP) Blad("escape at the end");
        std::vector<bool> k(256, false);
        if (KlasaUcieczki(*FP, k)) {
          ++FP;
          w->Rodzaj = TWezel::Klasa;
          w->KlasaNr = NowaKlasa();
          FKlasy[static_cast<size_t>(w->KlasaNr)] = k;
          return w;
        }
        // A letter or digit that names no class is refused while the pattern is built, so "\w"
        // raises an error instead of matching a plain "w".
        if (std::isalnum(static_cast<unsigned char>(*FP))) Blad("unknown escape");
        w->Rodzaj = TWezel::Znak;
        w->Litera = static_cast<unsigned char>(*FP++);
        return w;
      }
      case '*':
      case '+':
      case '?':
      case ')':
      case 0:
        Blad("misplaced operator");
      case '{':
      case '}':
        Blad("counted repetition is not read (escape the brace)");
      default:
        w->Rodzaj = TWezel::Znak;
        w->Litera = static_cast<unsigned char>(c);
        return w;
    }
  }

  const char* FP;
  std::vector<std::vector<bool>>& FKlasy;
  int& FGrupy;
};

// Instructions point at each other by index, as push_back may move the vector; a reference from
// Dodaj holds only until the next instruction is added. A forward target is not known when its
// fork or jump is written, so it is filled in once the body has been emitted.
class TEmiter {
 public:
  explicit TEmiter(std::vector<TInstr>& p) : FP(p) {}

  void Emituj(const TWezel& w) {
    switch (w.Rodzaj) {
      case TWezel::Znak:
        Dodaj(TInstr::Znak).Litera = w.Litera;
        break;
      case TWezel::Dowolny:
        Dodaj(TInstr::Dowolny);
        break;
      case TWezel::Klasa:
        Dodaj(TInstr::Klasa).X = w.KlasaNr;
        break;
      case TWezel::Poczatek:
        Dodaj(TInstr::PoczatekTekstu);
        break;
      case TWezel::KoniecT:
        Dodaj(TInstr::KoniecTekstu);
        break;
      case TWezel::Ciag:
        for (const auto& d : w.Dzieci) Emituj(*d);
        break;
      case TWezel::Grupa:
        // Group g owns slots 2g (start) and 2g+1 (end); a (?:...) group has number -1 and saves
        // nothing.
        if (w.GrupaNr >= 0) Dodaj(TInstr::Zapis).X = 2 * w.GrupaNr;
        Emituj(*w.Dzieci[0]);
        if (w.GrupaNr >= 0) Dodaj(TInstr::Zapis).X = 2 * w.GrupaNr + 1;
        break;
      case TWezel::Alternatywa: {
        // "a|b" placed at index 1 becomes: fork at 1 (X=2, Y=4), "a" at 2, jump at 3 to 5, "b" at
        // 4. X is the preferred branch, so earlier alternatives win. The jumps wait in skoki until
        // the end of the last alternative is known.
        std::vector<size_t> skoki;
        for (size_t i = 0; i < w.Dzieci.size(); ++i) {
          if (i + 1 < w.Dzieci.size()) {
            const size_t r = Indeks(TInstr::Rozwidlenie);
            FP[r].X = Teraz();
            Emituj(*w.Dzieci[i]);
            skoki.push_back(Indeks(TInstr::Skok));
            FP[r].Y = Teraz();
          } else {
            Emituj(*w.Dzieci[i]);
          }
        }
        for (size_t s : skoki) FP[s].X = Teraz();
        break;
      }
      case TWezel::Powtorzenie: {
        const TWezel& e = *w.Dzieci[0];
        if (w.Max1) {  // e?
          const size_t r = Indeks(TInstr::Rozwidlenie);
          const int cialo = Teraz();
          Emituj(e);
          Kierunek(r, cialo, Teraz(), w.Leniwe);
        } else if (w.Min == 1) {  // e+
          // The body stands before the fork, so it runs once before the thread can leave.
          const int start = Teraz();
          Emituj(e);
          const size_t r = Indeks(TInstr::Rozwidlenie);
          Kierunek(r, start, Teraz(), w.Leniwe);
        } else {  // e*
          // The fork stands before the body, so zero rounds are possible, and the jump leads back
          // to the fork and not to the body.
          const int start = Teraz();
          const size_t r = Indeks(TInstr::Rozwidlenie);
          const int cialo = Teraz();
          Emituj(e);
          FP[Indeks(TInstr::Skok)].X = start;
          Kierunek(r, cialo, Teraz(), w.Leniwe);
        }
        break;
      }
    }
  }

 private:
  int Teraz() const { return static_cast<int>(FP.size()); }
  size_t Indeks(TInstr::TRodzaj r) {
    Dodaj(r);
    return FP.size() - 1;
  }
  TInstr& Dodaj(TInstr::TRodzaj r) {
    FP.push_back({});
    FP.back().Rodzaj = r;
    return FP.back();
  }
  // A greedy fork prefers the body, a lazy one what follows.
  void Kierunek(size_t r, int cialo, int dalej, bool leniwe) {
    FP[r].X = leniwe ? dalej : cialo;
    FP[r].Y = leniwe ? cialo : dalej;
  }
  std::vector<TInstr>& FP;
};

// A thread: the instruction it waits at and its own copy of the slots, as positions in the text,
// with -1 for a slot not saved yet.
struct TWatek {
  int Pc;
  std::vector<long> Grupy;
};

}  // namespace

TWzorzec::TWzorzec(const char* pWzorzec) {
  TParser p(pWzorzec, FKlasy, FGrupy);
  auto drzewo = p.Alternatywa();
  // At the top level Alternatywa stops only at the end or at a ")" that no group opened.
  if (!p.Koniec()) throw std::invalid_argument("pattern: unbalanced parenthesis");
  FProgram.push_back({});
  FProgram.back().Rodzaj = TInstr::Zapis;
  FProgram.back().X = 0;
  TEmiter(FProgram).Emituj(*drzewo);
  FProgram.push_back({});
  FProgram.back().Rodzaj = TInstr::Zapis;
  FProgram.back().X = 1;
  FProgram.push_back({});
  FProgram.back().Rodzaj = TInstr::Koniec;
}

// teraz holds the threads waiting at position sp, potem those for sp + 1, both in order of
// priority. Forks, jumps, saves and anchors are resolved inside dodaj, so the lists hold only
// instructions that take a character, and Koniec.
bool TWzorzec::Uruchom(const std::string& s, size_t pOd, bool pCaly, TDopasowanie* m) const {
  const size_t n = FProgram.size();
  const size_t sloty = static_cast<size_t>(2 * FGrupy);
  std::vector<TWatek> teraz, potem;
  // The position each instruction was last added at: a thread reaches an
  // instruction once per position (the first, of the highest priority).
  std::vector<size_t> dodany(n, static_cast<size_t>(-1));
  bool znaleziony = false;
  std::vector<long> wynik;

  // Follows forks, jumps, saves and anchors without consuming a character;
  // an explicit stack instead of recursion, children pushed in reverse so
  // the preferred branch is added first.
  auto dodaj = [&](std::vector<TWatek>& lista, int pc0, std::vector<long> grupy0, size_t sp) {
    struct TKrok {
      int Pc;
      std::vector<long> Grupy;
    };
    std::vector<TKrok> stos;
    stos.push_back({pc0, std::move(grupy0)});
    while (!stos.empty()) {
      TKrok k = std::move(stos.back());
      stos.pop_back();
      const size_t pc = static_cast<size_t>(k.Pc);
      if (dodany[pc] == sp) continue;
      dodany[pc] = sp;
      const TInstr& in = FProgram[pc];
      switch (in.Rodzaj) {
        case TInstr::Skok:
          stos.push_back({in.X, std::move(k.Grupy)});
          break;
        case TInstr::Rozwidlenie:
          stos.push_back({in.Y, k.Grupy});
          stos.push_back({in.X, std::move(k.Grupy)});
          break;
        case TInstr::Zapis:
          k.Grupy[static_cast<size_t>(in.X)] = static_cast<long>(sp);
          stos.push_back({k.Pc + 1, std::move(k.Grupy)});
          break;
        // The anchor compares with the start of the text and not with pOd, so a search resumed
        // further on does not match "^" again.
        case TInstr::PoczatekTekstu:
          if (sp == 0) stos.push_back({k.Pc + 1, std::move(k.Grupy)});
          break;
        case TInstr::KoniecTekstu:
          if (sp == s.size()) stos.push_back({k.Pc + 1, std::move(k.Grupy)});
          break;
        default:
          lista.push_back({k.Pc, std::move(k.Grupy)});
          break;
      }
    }
  };

  for (size_t sp = pOd;; ++sp) {
    // A new start at each position while nothing is found (a search), or
    // at the first only (a whole match); of the lowest priority.
    if (!znaleziony && (sp == pOd || !pCaly)) dodaj(teraz, 0, std::vector<long>(sloty, -1), sp);
    if (teraz.empty()) break;
    potem.clear();
    // Past the last character c is -1, which no literal, dot or class accepts.
    const int c = sp < s.size() ? static_cast<unsigned char>(s[sp]) : -1;
    for (size_t t = 0; t < teraz.size(); ++t) {
      TWatek& w = teraz[t];
      const TInstr& in = FProgram[static_cast<size_t>(w.Pc)];
      bool przechodzi = false;
      switch (in.Rodzaj) {
        case TInstr::Znak:
          przechodzi = c == in.Litera;
          break;
        case TInstr::Dowolny:
          przechodzi = c >= 0 && c != '\n';
          break;
        case TInstr::Klasa:
          przechodzi = c >= 0 && FKlasy[static_cast<size_t>(in.X)][static_cast<size_t>(c)];
          break;
        case TInstr::Koniec:
          // A whole match turns away a thread that ends early, and those behind it go on: "a|ab"
          // on "ab" is refused after "a" and then accepted through its second alternative.
          if (pCaly && sp != s.size()) break;
          znaleziony = true;
          wynik = std::move(w.Grupy);
          // Threads of lower priority are dropped.
          t = teraz.size();
          continue;
        default:
          break;
      }
      if (przechodzi) dodaj(potem, w.Pc + 1, std::move(w.Grupy), sp + 1);
    }
    std::swap(teraz, potem);
    if (sp >= s.size()) {
      // Past the end only the matches of the threads still running count.
      for (TWatek& w : teraz) {
        if (FProgram[static_cast<size_t>(w.Pc)].Rodzaj == TInstr::Koniec) {
          znaleziony = true;
          wynik = std::move(w.Grupy);
          break;
        }
      }
      break;
    }
  }
  if (!znaleziony) return false;
  if (m) {
    m->FGrupy.assign(static_cast<size_t>(FGrupy), TGrupa{});
    for (size_t g = 0; g < static_cast<size_t>(FGrupy); ++g) {
      const long b = wynik[2 * g], e = wynik[2 * g + 1];
      // A group that took no part still has -1 as its start and stays unmatched: "(a)|b" on "b"
      // leaves group 1 so.
      if (b < 0 || e < b) continue;
      m->FGrupy[g].matched = true;
      m->FGrupy[g].Tekst = s.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
    }
    m->FPoczatek = static_cast<size_t>(wynik[0]);
    m->FKoniec = static_cast<size_t>(wynik[1]);
    m->FPrzed = {true, s.substr(0, m->FPoczatek)};
    m->FPo = {true, s.substr(m->FKoniec)};
  }
  return true;
}

// An index beyond the groups gives a shared empty group, so asking for one the pattern lacks is no
// error.
const TGrupa& TDopasowanie::operator[](size_t i) const {
  static const TGrupa kPusta;
  return i < FGrupy.size() ? FGrupy[i] : kPusta;
}

std::string ZamienNaGrupe1(const std::string& s, const TWzorzec& w) {
  std::string out;
  size_t od = 0;
  TDopasowanie m;
  while (od <= s.size() && w.Szukaj(s, m, od)) {
    out += s.substr(od, m.Poczatek() - od);
    out += m[1].str();
    // After an empty match one character is copied and the search moves on by one, or it would
    // find the same place for ever. At the end of the text this takes od past the size, which ends
    // the loop and skips the final substr.
    if (m.Koniec() == m.Poczatek()) {
      if (m.Koniec() < s.size()) out += s[m.Koniec()];
      od = m.Koniec() + 1;
    } else {
      od = m.Koniec();
    }
  }
  if (od < s.size()) out += s.substr(od);
  return out;
}

}  // namespace bindgen
