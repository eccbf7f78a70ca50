#pragma once

// Free routines of the 2017 tax-year model that several forms share: the
// degressive tax-reducing amount, the monthly medicines relief of PIT/O,
// employee income and the employee cost limits, the shape tests of NIP and
// PESEL texts, the list of countries with harmful tax competition, and the
// small checks of revenue, cost and advance boxes.
//
// The routines hold no state and work on plain values: an amount box is read
// as a KwotaPola (empty or an amount), a choice box as its chosen item value
// (empty when nothing is chosen). A routine that writes a box returns the
// value to write; a routine that attaches a message returns the message (and,
// where it can go to more than one box, which box gets it). The form classes
// read their fields, call these and apply the result in their value and check
// passes. The limits are those of the tax year 2017 (Tq2017_Limity.h).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "engine/TErrorWeight.h"
#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "taxyear/Tq2017_Kwoty.h"


// A message for a box: its weight and text (the questionnaire wording of
// these messages is empty).
struct BoxMessage {
  TErrorWeight Weight = errUndef;
  QString Text;
  bool operator==(const BoxMessage&) const = default;
};

// The main return an annex or a field belongs to, as the messages tell them
// apart (PIT-36 and PIT-37 by the return's JestemPIT36 / JestemPIT37 choices).
enum class MainReturn { PIT28, PIT36, PIT37, Other };

// ---------------------------------------------------------------- tax-reducing amount

// The 2017 tax-reducing amount for an annual tax base (limits 34 to 43):
// 1188 up to 6600; 1188 - r(631.98 x (B - 6600) / 4400) up to 11000; 556.02
// up to 85528; 556.02 - r(556.02 x (B - 85528) / 41472) up to 127000; 0 above.
// r() rounds the subtracted part to 0.01 (RoundByTypeCurr, rtNearest).
Currency KwotaZmniejszajacaPodatekRoczny(Currency podstawa);

// ---------------------------------------------------------------- medicines (PIT/O)

// What the value part does with a month's deductible box.
struct MedicinesDeductibleWrite {
  bool Write = false;     // the box is written (else it keeps what it holds)
  KwotaPola Value;        // the value written; empty empties the box
  bool Editable = false;  // the box becomes editable (IsResultField false)
  bool operator==(const MedicinesDeductibleWrite&) const = default;
};

// The value part of a month's medicines: with "do not calculate
// automatically" ticked the box becomes editable and, when the calculation
// set it last (`odliczenieZObliczen`), is emptied; otherwise an empty expense
// empties it, an expense up to the monthly limit gives 0 and a larger one the
// excess over the limit.
MedicinesDeductibleWrite ObliczLekiMiesiacaDoOdliczenia(KwotaPola wydatek, bool nieObliczajAutomatem,
                                                        bool odliczenieZObliczen, Currency limit);

// A month's two medicines boxes of one PIT/O annex.
struct MedicinesMonthBoxes {
  KwotaPola Expense;     // expense
  KwotaPola Deductible;  // deductible
};

// The number of filled deductible boxes among the person's PIT/O annexes.
int LiczbaWypelnionychLekowMiesiaca(const std::vector<MedicinesMonthBoxes>& zalaczniki);

enum class MedicinesBox { Expense, Deductible };
struct MedicinesMessage {
  MedicinesBox Box;  // the box that gets the message
  BoxMessage Message;
};

// The check part of a month's medicines (only with the check flag on):
// `zalaczniki` are the month's boxes of every PIT/O annex of the person in the
// PIT-36/PIT-37 and PIT-28 returns of the set (this annex among them), `ten`
// this annex's boxes; `doPIT3637` whether this annex's main return is a
// PIT-36/PIT-37. Messages with the limit use the number format `fs`.
std::vector<MedicinesMessage> CheckMedicinesMonth(bool checkAllErrors, const MedicinesMonthBoxes& ten,
                                                  const std::vector<MedicinesMonthBoxes>& zalaczniki, Currency limit,
                                                  bool doPIT3637, const TFormatSettings& fs = PolishFormatSettings());

// ---------------------------------------------------------------- employee income and cost limits

// Employee income: empty when revenue, declared costs, ticket costs,
// author's costs, revenue with 50% costs and 50% costs are all empty;
// otherwise (revenue + revenue with 50% costs) - (K + author's costs + 50%
// costs), K the costs within the limit or the ticket costs when larger; 0
// when negative.
KwotaPola ObliczDochodSP(KwotaPola przychod, KwotaPola koszty, KwotaPola kosztyBiletow, KwotaPola kosztyAutorskie,
                         KwotaPola przychod50, KwotaPola koszty50, KwotaPola kosztyWLimicie);

// The two choices that pick the employee cost limit: their chosen item
// values (empty when not chosen) and the item values they are compared with.
struct EmployeeCostChoices {
  std::optional<int> Commuting;    // commuting choice
  std::optional<int> Employments;  // number-of-employments choice
  int WithCommuting = 0;
  int WithoutCommuting = 1;
  int SeveralEmployments = 0;
  int OneEmployment = 1;
};

// The case of the employee cost limit, in the order it is chosen.
enum class EmployeeCostCase {
  None,                     // no case fits (without commuting, number not chosen; or other items)
  SeveralWithCommuting,     // limit 8
  OneWithCommuting,         // limit 9: one employment or the number not chosen
  SeveralWithoutCommuting,  // limit 10: without commuting or commuting not chosen
  OneWithoutCommuting,      // limit 11: likewise, or neither choice made
};
EmployeeCostCase FindEmployeeCostCase(const EmployeeCostChoices& wybory);

// The declared costs capped at the limit of the case; empty when the costs
// are empty or no case fits.
KwotaPola ObliczKosztySPWLimicie(const EmployeeCostChoices& wybory, KwotaPola koszty);

// False when the declared costs are empty or the ticket costs exceed the
// costs within the limit; otherwise whether the declared costs exceed the
// limit of the one-employment cases (9 with commuting, 11 without); false in
// the several-employment cases.
bool KosztySPPrzekraczajaLimit(const EmployeeCostChoices& wybory, KwotaPola koszty, KwotaPola kosztyBiletow,
                               KwotaPola kosztyWLimicie);

// The informational message that the costs were capped at the limit of the
// case (with the limit's text in the number format `fs` and " zł."); none
// when the costs are empty, the ticket costs exceed the costs within the
// limit, no case fits or the costs do not exceed the limit.
std::optional<BoxMessage> InfoKosztySPOgraniczoneDoLimitu(const EmployeeCostChoices& wybory, KwotaPola koszty,
                                                          KwotaPola kosztyBiletow, KwotaPola kosztyWLimicie,
                                                          const TFormatSettings& fs = PolishFormatSettings());

// The informational message that a deduction was reduced to the income of
// the return: `pozycja` the deduction box's number, `podatnik` whether the
// person is the taxpayer; `ponizejWierszy` the flag "reduced by the rows
// above". None for a return other than PIT-28, PIT-36 and PIT-37.
std::optional<BoxMessage> InfoSkorygowanoDoWysokosciDochodu(bool ponizejWierszy, MainReturn zeznanie,
                                                            const QString& pozycja, bool podatnik);

// The same for 6% of the income: for PIT-28 `pozycjaA` and `pozycjaB` are
// the boxes of total revenue and of revenue under article 17; for PIT-36 the
// boxes of the person's total income and of the minor children's income; for
// PIT-37 `pozycjaA` is the total-income box (`pozycjaB` unused).
std::optional<BoxMessage> InfoSkorygowanoDo6ProcentDochodu(bool ponizejWierszy, MainReturn zeznanie,
                                                           const QString& pozycja, bool podatnik,
                                                           const QString& pozycjaA, const QString& pozycjaB);

// ---------------------------------------------------------------- identifier shapes

// NIP shape: ten ASCII digits, or thirteen characters with "-" at the
// (0-based) indexes 3, 7 and 10 or 3, 6 and 9 and ASCII digits elsewhere.
bool JestFormatemNIP(const QString& tekst);
// PESEL shape: eleven ASCII digits.
bool JestFormatemPESEL(const QString& tekst);

// ---------------------------------------------------------------- countries with harmful tax competition

struct TaxHavenEntry {
  const char16_t* Name;
  const char16_t* Name2;
  double ValidFrom;  // day numbers
  double ValidTo;
  int FromYear;  // 0: no bound
  int ToYear;
};

// The 27 entries, in table order; constant.
const std::array<TaxHavenEntry, 27>& RajePodatkowe();

// Clears `lista` and adds the names of the entries valid in `rok`.
void ListaRajowPodatkowych(int rok, QStringList& lista);
// Whether `nazwa` equals (Polish letters folded, case ignored) the name of an
// entry valid in `rok`.
bool JestRajemPodatkowym(const QString& nazwa, int rok);

// ---------------------------------------------------------------- the art. 27g relief warning

// Whether a PIT/ZG country draws the warning that the relief of art. 27g
// cannot be applied to its income of 01.01.2017 to 22.05.2017: the trimmed,
// lower-cased country occurs in the fixed list "bahamy, barbados,
// liechtenstein, saint kitts i nevis, saint vincent i grenadyny". An empty
// or blank country names no country and never warns.
bool PanstwoObjeteOstrzezeniem(const QString& pPanstwo);
// The warning; %s takes the country as typed.
const QString& OstrzezenieUlgiArt27g();

// ---------------------------------------------------------------- income and loss

// Income when revenue >= costs (an empty operand counts as 0; both empty give
// an empty income); otherwise empty.
KwotaPola ObliczDochod(KwotaPola przychod, KwotaPola koszty);
// Loss when costs >= revenue, in the same way; otherwise empty.
KwotaPola ObliczStrate(KwotaPola koszty, KwotaPola przychod);

// ---------------------------------------------------------------- checks of revenue, cost and advance boxes
// Each attaches nothing while the check flag is off (except
// SprawdzPodpolaKosztowAutorskich). `doPIT37` whether the main return is a
// PIT-37 (the advance is then "zaliczki pobranej przez płatnika", else
// "należnej zaliczki").

// To the number-of-employments choice: declared costs given, choice empty.
std::optional<BoxMessage> SprawdzIloscStosunkowPracy(bool checkAllErrors, KwotaPola koszty,
                                                     std::optional<int> iloscStosunkow);
// To the commuting choice: declared costs given, choice empty.
std::optional<BoxMessage> SprawdzInfoDojazd(bool checkAllErrors, KwotaPola koszty, std::optional<int> dojazd);
// To the separation-allowance choice: costs given, commuting chosen, allowance empty.
std::optional<BoxMessage> SprawdzDodatekZaRozlake(bool checkAllErrors, KwotaPola koszty, std::optional<int> dojazd,
                                                  int zDojazdem, std::optional<int> dodatekZaRozlake);
// To the 50% costs: both author's costs and 50% costs given; `pozycja` the
// income section's box number. Runs whatever the check flag.
std::optional<BoxMessage> SprawdzPodpolaKosztowAutorskich(KwotaPola kosztyAutorskie, KwotaPola koszty50,
                                                          const QString& pozycja);
// To the revenue: revenue empty and costs given; or revenue and costs empty
// and the advance box (`zaliczka`, nullptr when there is none) given and
// filled.
std::optional<BoxMessage> SprawdzPrzychodPrzyKosztachLubZaliczce(bool checkAllErrors, KwotaPola przychod,
                                                                 KwotaPola koszty, const KwotaPola* zaliczka,
                                                                 bool doPIT37);
// To the costs: costs empty, revenue given.
std::optional<BoxMessage> SprawdzKosztyPrzyPrzychodzie(bool checkAllErrors, KwotaPola koszty, KwotaPola przychod);
// To the pension revenue: revenue empty, its advance given.
std::optional<BoxMessage> SprawdzPrzychodRentyPrzyZaliczce(bool checkAllErrors, KwotaPola przychodRenty,
                                                           KwotaPola zaliczka, bool doPIT37);
// To the advance: advance empty, revenue given.
std::optional<BoxMessage> SprawdzZaliczkePrzyPrzychodzie(bool checkAllErrors, KwotaPola zaliczka, KwotaPola przychod,
                                                         bool doPIT37);
