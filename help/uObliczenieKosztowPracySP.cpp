/*
 * Turns the month marks of one or more employments into flat-rate costs and the annual cap that
 * applies to them. CountMonths reduces the rows to counts, which Obliczenia prices and caps and
 * Obliczenia2 reshapes into small counters. The limits come from one process-wide source that has
 * to be installed before a calculation, since without it they read as zero. The remaining
 * functions convert ticket amounts and texts with one shared currency format.
 */
#include "help/uObliczenieKosztowPracySP.h"

#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"

#include <algorithm>

// ---- limits -------------------------------------------------------------------------------------------------

namespace {

// A function-local static is created on first use, so the source can be installed from any
// initialisation code. SetKosztyPracyLimitSource assigns through the returned reference.
TKosztyPracyLimitSource& LimitSource() {
  static TKosztyPracyLimitSource source;
  return source;
}

Currency Limit(TLimitPodatkowy limit) {
  long double value = 0;
  const TKosztyPracyLimitSource& source = LimitSource();
  // Calling an empty std::function would throw, so it is tested first; a source that answers false
  // also gives zero.
  if (!source || !source(limit, value)) return Currency();
  return ExtendedToCurrency(value);
}

Currency Times(Currency amount, int count) { return Currency::FromRaw(amount.Raw() * count); }

}  // namespace

// Limits are not cached, so the next one asked for already comes from the new source.
void SetKosztyPracyLimitSource(TKosztyPracyLimitSource source) { LimitSource() = std::move(source); }

Currency MonthlyCostLimit(bool Dojazd) {
  return Limit(Dojazd ? lpLimitMiesiecznyKUPSPJedenStosunekDojazd : lpLimitMiesiecznyKUPSPJedenStosunekBezDojazdu);
}

Currency AnnualCostLimit(bool Dojazd, bool WieleEtatow) {
  if (WieleEtatow)
    return Limit(Dojazd ? lpLimitRocznyKUPSPKilkaStosunkowDojazd : lpLimitRocznyKUPSPKilkaStosunkowBezDojazdu);
  return Limit(Dojazd ? lpLimitRocznyKUPSPJedenStosunekDojazd : lpLimitRocznyKUPSPJedenStosunekBezDojazdu);
}

// The program's settings are copied once, at the first call. A caller that needs a variation
// changes its own copy, as KwotaEditText does.
const TFormatSettings& ZlotyFormatSettings() {
  static const TFormatSettings fs = [] {
    TFormatSettings s = PolishFormatSettings();
    s.CurrencyString = QStringLiteral("zł");
    s.CurrencyDecimals = 2;
    return s;
  }();
  return fs;
}

// ---- one employment's months ----------------------------------------------------------------------------

namespace {
// The mark arrays have 13 elements so that the month number is the index; element 0 stays unused.
bool ValidMonth(int mies) { return mies >= 1 && mies <= 12; }
}  // namespace

TMiesiacePracy::TMiesiac TMiesiacePracy::GetMiesiace(int mies) const {
  if (!ValidMonth(mies)) return {};
  return {FMiesiace[mies], FMiesiace[mies] && FDojazd[mies]};
}

void TMiesiacePracy::SetMiesiac(int mies, bool jest, bool dojazd) {
  if (!ValidMonth(mies)) return;
  FMiesiace[mies] = jest;
  // Masking with jest keeps commuting off unworked months: the arguments (3, false, true) clear
  // both marks.
  FDojazd[mies] = jest && dojazd;
}

void TMiesiacePracy::ClickMiesiac(int mies) {
  if (!ValidMonth(mies)) return;
  SetMiesiac(mies, !FMiesiace[mies]);
}

void TMiesiacePracy::ClickDojazd(int mies) {
  if (!ValidMonth(mies)) return;
  if (!FMiesiace[mies])
    SetMiesiac(mies, true, true);
  else
    FDojazd[mies] = !FDojazd[mies];
}

void TMiesiacePracy::ClickMiesiaceAll() {
  int pressed = 0;
  for (int m = 1; m <= 12; ++m) pressed += FMiesiace[m];
  // With 5 months pressed all twelve become worked, with 6 none. SetMiesiac gets its default
  // dojazd here, so commuting marks are cleared in both cases.
  const bool all = pressed < 6;
  for (int m = 1; m <= 12; ++m) SetMiesiac(m, all);
}

void TMiesiacePracy::ClickDojazdAll() {
  int worked = 0, pressed = 0;
  for (int m = 1; m <= 12; ++m) {
    worked += FMiesiace[m];
    pressed += FMiesiace[m] && FDojazd[m];
  }
  // The division drops the remainder: for 5 worked months the threshold is 2, so 1 commuting mark
  // spreads to all five, while 2 marks are removed.
  const bool all = pressed < worked / 2;
  for (int m = 1; m <= 12; ++m) FDojazd[m] = FMiesiace[m] && all;
}

bool TMiesiacePracy::AnyWorked() const { return std::any_of(FMiesiace.begin() + 1, FMiesiace.end(), [](bool b) { return b; }); }

// ---- rows ----------------------------------------------------------------------------------------------------

TKosztyPracyRows::TKosztyPracyRows() { AddNamed(QStringLiteral("mp1")); }

int TKosztyPracyRows::AddNamed(const QString& name) {
  // Each row is allocated separately, so pointers to its marks survive when the vector grows.
  FRows.push_back(std::make_unique<TRow>(TRow{name, {}}));
  return Count() - 1;
}

int TKosztyPracyRows::Add() {
  int largest = 0;
  // After mp1 and mp3 the new row is mp4, so a gap in the numbering is not filled; with no rows it
  // is mp1.
  for (const auto& r : FRows) largest = std::max(largest, r->Name.mid(2).toInt());
  return AddNamed(QStringLiteral("mp") + QString::number(largest + 1));
}

// Erasing destroys the marks, so pointers to them must not be used afterwards, and later rows move
// down by one index.
void TKosztyPracyRows::Delete(int i) {
  if (i >= 0 && i < Count()) FRows.erase(FRows.begin() + i);
}

// The number follows the position and not the name: a row named mp3 at index 1 is captioned as 2.
QString TKosztyPracyRows::Caption(int i) {
  return QStringLiteral("stosunek pracy ") + QString::number(i + 1) + QStringLiteral(" - miesiące:");
}

bool TKosztyPracyRows::AnyWorked() const {
  return std::any_of(FRows.begin(), FRows.end(), [](const auto& r) { return r->Marks.AnyWorked(); });
}

int TKosztyPracyRows::IndexOf(const TMiesiacePracy* marks) const {
  for (int i = 0; i < Count(); ++i)
    if (&FRows[std::size_t(i)]->Marks == marks) return i;
  return -1;
}

namespace {

struct TMonthCounts {
  std::array<int, 13> Etaty{};
  std::array<int, 13> Dojazdy{};
  int b = 0;  // basic employment-months
  int c = 0;  // employment-months with commuting
};

template <typename Rows>
TMonthCounts CountMonths(const Rows& rows, int count, bool jestDodatekZaRozlake) {
  TMonthCounts n;
  for (int i = 0; i < count; ++i)
    for (int m = 1; m <= 12; ++m) {
      const TMiesiacePracy::TMiesiac mies = rows.Row(i).GetMiesiace(m);
      if (!mies.jest) continue;
      // When jestDodatekZaRozlake is set, commuting months count as basic and Dojazdy stays zero,
      // so the callers see no commuting.
      if (mies.dojazd && !jestDodatekZaRozlake) {
        ++n.c;
        ++n.Dojazdy[m];
      } else {
        ++n.b;
      }
      ++n.Etaty[m];
    }
  return n;
}

}  // namespace

TKosztyPracyWynik TKosztyPracyRows::Obliczenia(bool jestDodatekZaRozlake) const {
  TKosztyPracyWynik w;
  const Currency m0 = MonthlyCostLimit(false), m1 = MonthlyCostLimit(true);
  const TMonthCounts n = CountMonths(*this, Count(), jestDodatekZaRozlake);
  w.ObliczonaKwota = Times(m1, n.c) + Times(m0, n.b);
  w.obliczeniaTx = Format(QStringLiteral("%d * %m + %d * %m = %m"), {n.b, m0, n.c, m1, w.ObliczonaKwota},
                          ZlotyFormatSettings());
  bool severalWith = false, severalWithout = false, oneWith = false;
  // Each month is classified as a whole: two employments, one of them with commuting, make it
  // severalWith. A single employment without commuting sets no flag, because its cap is the
  // starting value below.
  for (int m = 1; m <= 12; ++m) {
    if (n.Dojazdy[m] > 0 && n.Etaty[m] > 1) severalWith = true;
    else if (n.Etaty[m] > 1 && n.Dojazdy[m] == 0) severalWithout = true;
    else if (n.Etaty[m] == 1 && n.Dojazdy[m] > 0) oneWith = true;
  }
  w.limitRoczny = AnnualCostLimit(false, false);
  if (oneWith) w.limitRoczny = std::max(w.limitRoczny, AnnualCostLimit(true, false));
  if (severalWithout) w.limitRoczny = std::max(w.limitRoczny, AnnualCostLimit(false, true));
  if (severalWith) w.limitRoczny = std::max(w.limitRoczny, AnnualCostLimit(true, true));
  w.bylDojazd = oneWith || severalWith;
  w.byloWieleEtatow = severalWithout || severalWith;
  return w;
}

TObliczeniaKosztow2 TKosztyPracyRows::Obliczenia2(bool jestDodatekZaRozlake) const {
  TObliczeniaKosztow2 o;
  const TMonthCounts n = CountMonths(*this, Count(), jestDodatekZaRozlake);
  // The counters hold one byte, so the sum stops at 255 instead of wrapping: 22 rows of 12 months
  // would be 264.
  const auto add = [](std::uint8_t& count, int by) { count = std::uint8_t(std::min(255, count + by)); };
  for (int m = 1; m <= 12; ++m) {
    if (n.Etaty[m] == 0) continue;
    if (n.Dojazdy[m] > 0) {
      // A month with any commuting goes here with all its employments: two, one of them commuting,
      // add 2, where Obliczenia prices one of each kind.
      add(o.PodwyzszoneIleMies, n.Etaty[m]);
      if (n.Etaty[m] > 1) o.PodwzszoneWieleEtatow = true;
    } else {
      add(o.PodstawoweIleMie, n.Etaty[m]);
      if (n.Etaty[m] > 1) o.PodstawoweWieleEtatow = true;
    }
  }
  return o;
}

QString MaxLineText(const TKosztyPracyWynik& w) {
  if (w.ObliczonaKwota <= w.limitRoczny) return {};
  return QStringLiteral("max. ") + CurrToStr(w.limitRoczny, ZlotyFormatSettings());
}

// ---- tickets -------------------------------------------------------------------------------------------------

bool IsReadableKwota(const QString& text) {
  long double value = 0;
  return !text.trimmed().isEmpty() && TryStrToFloat(text, value, ZlotyFormatSettings());
}

// Zero stands both for a typed zero and for unreadable text; IsReadableKwota makes the same checks
// and tells them apart.
Currency ReadKwotaBiletow(const QString& text) {
  long double value = 0;
  if (text.trimmed().isEmpty() || !TryStrToFloat(text, value, ZlotyFormatSettings())) return Currency();
  return ExtendedToCurrency(value);
}

QString FilterKwotaText(const QString& text) {
  const QChar sep = ZlotyFormatSettings().DecimalSeparator;
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == sep) out += c;
  return out;
}

QString KwotaEditText(Currency value) {
  TFormatSettings fs = ZlotyFormatSettings();
  // Digit groups are switched off because FilterKwotaText would not keep their separator unless it
  // equals the decimal one.
  fs.ThousandSeparator = QChar();
  return FormatFloat(QStringLiteral("0.00"), value.ToExtended(), fs);
}

QString ZrodloTitle2(TObliczenieKosztowPracySP_Zrodlo zrodlo) {
  switch (zrodlo) {
    case zrodlo_Polska:
      return QStringLiteral("łącznie z Polski i zagranicy (z wyjątkiem dot. metody wyłączenia z progresją)");
    case zrodlo_Zagranica:
      return QStringLiteral("TYLKO z danego kraju i metody unikania podw. opodatkowania");
    case zrodlo_PIT11_Polska:
      break;
  }
  return {};
}
