#pragma once

// The work-cost calculator's model: the statutory flat-rate costs of
// employment income worked out from the months worked in each employment
// and the months with commuting, capped by the annual limit of the year's
// situation; the ticket amount and its over-limit question; and what a
// calling field reads of the guide when it closes with OK. The guide's
// windows (help/ui) are thin views over these.

#include "help/uPrzewodnik.h"
#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "taxyear/Tq2017_Limity.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---- limits -------------------------------------------------------------------------------------------------

// The engine's limit for the tax year, as the core's calculation module
// gives it; false when there is no core.
using TKosztyPracyLimitSource = std::function<bool(TLimitPodatkowy limit, long double& value)>;
// Installed by the program at start (none: no core, every limit 0).
void SetKosztyPracyLimitSource(TKosztyPracyLimitSource source);

// The monthly flat-rate cost of one employment, with or without commuting;
// the annual cap of the situation. Both are the engine's limit × 10000,
// rounded, and 0 without a core.
Currency MonthlyCostLimit(bool Dojazd);
Currency AnnualCostLimit(bool Dojazd, bool WieleEtatow);

// The format of the amounts the calculator shows: the program's, with "zł"
// and two decimals.
const TFormatSettings& ZlotyFormatSettings();

// ---- one employment's months ----------------------------------------------------------------------------

// The marks of one row: months 1 … 12 worked, and commuting in months
// worked. A commuting mark never stands on a month not worked.
class TMiesiacePracy {
 public:
  // One month of the row (a nested name: the program has other TMiesiac
  // types, month numbers).
  struct TMiesiac {
    bool jest = false;    // the month was worked
    bool dojazd = false;  // worked, with commuting
  };

  TMiesiac GetMiesiace(int mies) const;
  // A month's press (the button stays pressed or is released); releasing a
  // month releases its commuting.
  void ClickMiesiac(int mies);
  // A commuting press: on a month not worked it marks the month worked with
  // commuting; on a month worked it turns commuting on or off.
  void ClickDojazd(int mies);
  // "√" of the months: fewer than 6 pressed presses all twelve, otherwise
  // all are released (and their commuting).
  void ClickMiesiaceAll();
  // "√" of the commuting: among the a months worked, p with commuting: all
  // get commuting when p < a div 2, otherwise none.
  void ClickDojazdAll();
  void SetMiesiac(int mies, bool jest, bool dojazd = false);
  bool AnyWorked() const;

 private:
  std::array<bool, 13> FMiesiace{};
  std::array<bool, 13> FDojazd{};
};

// What one computation gives.
struct TKosztyPracyWynik {
  QString obliczeniaTx;
  Currency ObliczonaKwota;
  Currency limitRoczny;
  bool byloWieleEtatow = false;
  bool bylDojazd = false;
  // The computed amount capped at the annual limit.
  Currency Przyslugujaca() const { return ObliczonaKwota > limitRoczny ? limitRoczny : ObliczonaKwota; }
};

// The month counts a PIT-WZ request writes back.
struct TObliczeniaKosztow2 {
  bool PodstawoweWieleEtatow = false;
  std::uint8_t PodstawoweIleMie = 0;
  bool PodwzszoneWieleEtatow = false;
  std::uint8_t PodwyzszoneIleMies = 0;
};

// The rows of the rows step, in order, each with its name ("mp1", …).
class TKosztyPracyRows {
 public:
  TKosztyPracyRows();  // the first row, "mp1"
  int Count() const { return int(FRows.size()); }
  // A row's marks stay at their address while the row exists.
  TMiesiacePracy& Row(int i) { return FRows[std::size_t(i)]->Marks; }
  const TMiesiacePracy& Row(int i) const { return FRows[std::size_t(i)]->Marks; }
  const QString& Name(int i) const { return FRows[std::size_t(i)]->Name; }
  // The index of a row's marks, or -1.
  int IndexOf(const TMiesiacePracy* marks) const;
  // A new row after the others, named "mp" + (the largest number after the
  // first two characters of the rows' names, non-numbers as 0) + 1; its index.
  int Add();
  // Adds a row under a given name (the rows a window already has).
  int AddNamed(const QString& name);
  void Delete(int i);
  // "stosunek pracy n - miesiące:" of the row at i.
  static QString Caption(int i);
  bool AnyWorked() const;

  // The flat-rate costs of the rows: every worked employment-month priced at
  // the monthly limit (with commuting unless jestDodatekZaRozlake), the
  // annual cap the largest that the months' situations allow.
  TKosztyPracyWynik Obliczenia(bool jestDodatekZaRozlake) const;
  TObliczeniaKosztow2 Obliczenia2(bool jestDodatekZaRozlake) const;

 private:
  struct TRow {
    QString Name;
    TMiesiacePracy Marks;
  };
  std::vector<std::unique_ptr<TRow>> FRows;
};

// The "max. " line of the rows step: empty when the amount is within the
// cap, else "max. " + the cap as a plain number ("1335", "2002,05").
QString MaxLineText(const TKosztyPracyWynik& w);

// ---- tickets -------------------------------------------------------------------------------------------------

// The edit's text as an amount in the program's format, 0 when unreadable.
Currency ReadKwotaBiletow(const QString& text);
// True when the text reads as an amount.
bool IsReadableKwota(const QString& text);
// The edit's filter: only digits and the decimal separator are kept.
QString FilterKwotaText(const QString& text);
// An amount as the edit shows it: two decimals, no digit groups.
QString KwotaEditText(Currency value);
// The highest flat-rate cap (several employments with commuting).
inline Currency NajwyzszyLimit() { return AnnualCostLimit(true, true); }
// The ticket amount is above the highest cap: the over-limit question shows.
inline bool BiletyPonadLimit(Currency kwota) { return NajwyzszyLimit() < kwota; }

// ---- the calling fields' view of the guide ---------------------------------------------------------------

// What the guide reports after the result OK.
struct TObliczeniaKosztow {
  Currency KwotaKosztowBiletow;
  bool obliczonokoszty = false;
  Currency PrzyslugujacaKwotaKosztow;
  bool jestDojazd = false;
  bool jestWieleEtatow = false;
};

// Where the employment income the costs are for comes from (the second
// title line).
enum TObliczenieKosztowPracySP_Zrodlo : std::uint8_t { zrodlo_Polska, zrodlo_Zagranica, zrodlo_PIT11_Polska };

// The second title line of a source ("" and hidden for the PIT-11 view).
QString ZrodloTitle2(TObliczenieKosztowPracySP_Zrodlo zrodlo);

// The work-cost calculator as a calling field uses it: created, given its
// first step, the person, the source and the current ticket amount, shown
// modally, and read after OK. The window (help/ui) implements it.
class IObliczenieKosztowPracySP_Form {
 public:
  virtual ~IObliczenieKosztowPracySP_Form() = default;
  virtual void SetKogoPrzewodnik(TKogoPrzewodnik kogo) = 0;
  virtual void SetZrodlo(TObliczenieKosztowPracySP_Zrodlo zrodlo) = 0;
  virtual void CreateFirstFrame() = 0;
  virtual void SetKwotaBiletow_Def(Currency value) = 0;
  // The modal result: 1 for OK, 2 for Cancel.
  virtual int ShowModal() = 0;
  virtual TObliczeniaKosztow GetObliczenia() = 0;
  // The month counts; `counts` is left untouched unless the summary is on show.
  virtual void GetObliczenia2(TObliczeniaKosztow2& counts) = 0;
  TObliczeniaKosztow2 GetObliczenia2() {
    TObliczeniaKosztow2 counts;
    GetObliczenia2(counts);
    return counts;
  }
};
