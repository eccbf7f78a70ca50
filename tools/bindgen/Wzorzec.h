#pragma once

// The patterns the binding tables' reader matches its cells against, run
// without backtracking: a pattern becomes a small program of an automaton
// whose threads advance together one character at a time (priority order
// keeps the submatches a backtracking matcher would give). Neither the
// stack nor the time grows faster than the cell, so a cell of any length is
// read (std::regex recursed once per character and overflowed the stack on
// a cell of some ten thousand characters).
//
// The syntax is the subset the reader uses: literals, ".", "\s", "\S",
// "\d", escaped punctuation, classes "[...]" and "[^...]" with ranges,
// groups "(...)" and "(?:...)", "|", "*", "+", "?" (greedy, or lazy with a
// following "?"), "^" and "$".

#include <cstdint>
#include <string>
#include <vector>

namespace bindgen {

// A group of a match: whether it took part, and its text.
struct TGrupa {
  bool matched = false;
  std::string Tekst;
  std::string str() const { return Tekst; }
};

// The groups of the last match (0: the whole match) and the text around it.
class TDopasowanie {
 public:
  const TGrupa& operator[](size_t i) const;
  size_t size() const { return FGrupy.size(); }
  const TGrupa& prefix() const { return FPrzed; }
  const TGrupa& suffix() const { return FPo; }
  // Where the whole match starts and ends in the text searched.
  size_t Poczatek() const { return FPoczatek; }
  size_t Koniec() const { return FKoniec; }

 private:
  friend class TWzorzec;
  std::vector<TGrupa> FGrupy;
  TGrupa FPrzed, FPo;
  size_t FPoczatek = 0, FKoniec = 0;
};

class TWzorzec {
 public:
  // Raises std::invalid_argument for a pattern outside the subset.
  explicit TWzorzec(const char* pWzorzec);

  // The whole text matches.
  bool Pasuje(const std::string& s, TDopasowanie* m = nullptr) const { return Uruchom(s, 0, true, m); }
  // The first (leftmost) match at or after pOd.
  bool Szukaj(const std::string& s, TDopasowanie& m, size_t pOd = 0) const { return Uruchom(s, pOd, false, &m); }

  struct TInstrukcja {
    enum TRodzaj : std::uint8_t { Znak, Dowolny, Klasa, Rozwidlenie, Skok, Zapis, Koniec, PoczatekTekstu, KoniecTekstu };
    TRodzaj Rodzaj = Koniec;
    unsigned char Litera = 0;
    int X = 0, Y = 0;  // targets; Klasa: the class; Zapis: the slot
  };

 private:
  bool Uruchom(const std::string& s, size_t pOd, bool pCaly, TDopasowanie* m) const;

  std::vector<TInstrukcja> FProgram;
  std::vector<std::vector<bool>> FKlasy;  // 256 flags each
  int FGrupy = 1;
};

// The std::regex vocabulary the reader was written in, over TWzorzec.
inline bool Pasuje(const std::string& s, TDopasowanie& m, const TWzorzec& w) { return w.Pasuje(s, &m); }
inline bool Pasuje(const std::string& s, const TWzorzec& w) { return w.Pasuje(s); }
inline bool Szukaj(const std::string& s, TDopasowanie& m, const TWzorzec& w) { return w.Szukaj(s, m); }
// Every match replaced by its group 1.
std::string ZamienNaGrupe1(const std::string& s, const TWzorzec& w);

}  // namespace bindgen
