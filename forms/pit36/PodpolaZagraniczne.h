#pragma once

// The foreign parts of the domestic income boxes of PIT-36 (the "b" sub-boxes
// of revenue and costs earned where the proportional method applies): each
// is the sum of one box of part B of the person's PIT/ZG annexes, in list
// order, empty when no annex holds a value. How a sub-box behaves off a
// PIT-36 and in a column that is not open, and which text answers a value
// typed over it, is given by its description (TOpisPodpolaZagr).

#include <memory>

#include "engine/TError.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

class TPFKwotowe;

namespace podpola_zagr {

// When the sum is written: in both passes, or in the value pass only.
enum class Przebieg { Oba, Wartosci };
// What a PIT-37 does with the sub-box: leaves it as it is, or empties it.
enum class NaPIT37 { Zostaw, Oproznij };
// A column that is not open (the spouse's without joint taxation): the sum
// is computed as in an open column (Licz), computed and the spouse-data
// message is given (LiczIKomunikat), not computed and the message is given
// (Komunikat), or the sub-box is emptied (Oproznij).
enum class Zamknieta { Licz, LiczIKomunikat, Komunikat, Oproznij };

struct TOpisPodpolaZagr {
  const char* Sciezka;  // member path below the annex's PIT-36 part
  Przebieg KiedyLiczone;
  NaPIT37 PIT37;
  Zamknieta Kolumna;
  bool Przychod;         // revenue (else costs) for the value-differs text
  bool TylkoKolumna;     // the value-differs text depends on the column only, not on the return
  bool OgolnyKomunikat;  // where no text applies, the field kind's own value-differs message
  bool NazwaOsoby;       // the person named by the column's own caption
};

void Licz(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis);
void Sprawdz(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis);
// The message of a value typed over the sub-box; nullptr for none. pOgolny
// tells the caller to answer the field kind's own message instead.
std::unique_ptr<TError> Komunikat(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis, bool& pOgolny);

}  // namespace podpola_zagr

// A foreign sub-box of an income box. pZawsze: a variable of the form on
// every return (else only while the return is not a PIT-37).
#define DOCHODY_POLE_ZAGR(Name, pZawsze)                                                  \
  class Name : public TKwota2Nieujemna {                                                  \
   public:                                                                                \
    using TKwota2Nieujemna::TKwota2Nieujemna;                                             \
    bool ZmiennaFormularza() override { return (pZawsze) || !PITSkala::JestPIT37(this); } \
    std::unique_ptr<TError> ValueNotEqualMessage() override;                              \
                                                                                          \
   protected:                                                                             \
    void DoCalculate() override;                                                          \
    void DoCheck() override;                                                              \
  };
