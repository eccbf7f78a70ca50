#pragma once

// The households' years, once for every journey that settles them (through
// the questionnaire or in the form view): what is typed and the boxes
// either road must reach.

#include "shell/tests/journeys/JourneyTesting.h"
#include "transfer/UDataTransferPITIntf.h"

#include <cstddef>
#include <cstdint>

namespace koltar::testing {

// A box by its printed number: whole złoty and ten-thousandths.
struct THouseholdsBox {
  std::uint16_t Box;
  long long Zloty, Fraction = 0;
};

// The spouses filing jointly: each one's employer's form and internet
// relief.
struct THouseholdsSpouse {
  TKogoDanePIT Kogo;
  const char16_t* Imie;
  const char16_t* Nazwisko;
  const char16_t* Pesel;
  TJourneyPayer Platnik;
  int Internet;  // whole złoty
};
inline const THouseholdsSpouse kHouseholdsSpouses[2] = {
    {kogo_podatnika, u"Jan", u"Nowak", u"75010112346", {"Huta Przykładowo S.A.", 60000, 1335, 4000}, 760},
    {kogo_malzonka, u"Ewa", u"Nowak", u"78020254325", {"Sklep Mały sp. z o.o.", 36000, 1335, 2200}, 500},
};
// The joint PIT-37: each spouse's wages, costs, advances and relief (the
// relief in boxes 105 and 106).
inline const TJourneyBox kHouseholdsJointPit37[] = {
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 60000, 0},
    {"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 36000, 0},
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota", 1335, 0},
    {"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.Kwota", 1335, 0},
    {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota", 4000, 0},
    {"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalSP.Kwota", 2200, 0},
};
inline const THouseholdsBox kHouseholdsJointPit37Reliefs[] = {{105, 760}, {106, 500}};

// The entrepreneur on the flat rate: the business's revenue and costs, the
// advances due each month, their total by the simplified method and what
// was paid.
struct THouseholdsEntrepreneur {
  int Przychod = 200000, Koszty = 80000;
  int Miesiecznie = 1500;
  int Nalezne = 18000, Wplacone = 18000;
  // A December advance typed differently from the total.
  int InnyGrudzien = 2000;
};
inline const THouseholdsEntrepreneur kHouseholdsEntrepreneur{};
inline const THouseholdsBox kHouseholdsPitB[] = {{12, 120000}};
// Revenue and costs from the annex, income, the advances, the base, the
// 19 % tax and what is left to pay.
inline const THouseholdsBox kHouseholdsPit36L[] = {{13, 200000}, {14, 80000}, {15, 120000}, {17, 18000},
                                                   {38, 120000}, {39, 22800}, {47, 22800}, {48, 18000},
                                                   {49, 4800},   {56, 4800}};

// The investor: two brokers' PIT-8C (shares sold at a gain, derivatives at
// a loss) and a loss of past years deducted at the 19 % rate.
struct THouseholdsInvestor {
  int AkcjePrzychod = 50000, AkcjeKoszty = 30000;         // first PIT-8C, boxes 35 and 36
  int PochodnePrzychod = 20000, PochodneKoszty = 25000;   // second PIT-8C, boxes 39 and 40
  int StrataLatUbieglych = 4000;                          // PIT-38 box 28
};
inline const THouseholdsInvestor kHouseholdsInvestor{};
inline const THouseholdsBox kHouseholdsFirstPit8C[] = {{47, 20000}};
inline const THouseholdsBox kHouseholdsSecondPit8C[] = {{48, 5000}};
// Both brokers' revenue and costs, the income, the loss, the base, the tax
// and the amount to pay.
inline const THouseholdsBox kHouseholdsPit38[] = {{20, 70000}, {21, 55000}, {26, 15000}, {28, 4000},
                                                  {29, 11000}, {31, 2090},  {33, 2090},  {38, 2090}};

// Each box of the table holds its amount on the document (`form` names it
// in the failures; a missing document fails).
void ExpectBoxes(TPITFormul* f, const THouseholdsBox* table, std::size_t count, const char* form);
template <std::size_t N>
void ExpectBoxes(TPITFormul* f, const THouseholdsBox (&table)[N], const char* form) {
  ExpectBoxes(f, table, N, form);
}

}  // namespace koltar::testing
