/*
 * Answers what a tax limit is worth in a given year, as a number, an amount or a text. The public
 * lookups all end in WartoscLimitu, which indexes one constant table by identifier and picks the
 * run of years holding the asked year; lookups by name first turn the name into an identifier.
 * Dates are kept in the same table as day numbers. Apart from the limits, the filing period is
 * computed once and cached, and a process-wide reminder switch is held in an atomic flag.
 */
#include "taxyear/Tq2017_Limity.h"

#include <QDate>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"

namespace {

// One run of tax years with the same value (and, for limit 5, its own format).
struct YearRun {
  // Both ends belong to the run. The defaults 0 and -1 make a range that holds no year, so the
  // unfilled slots of a row never match.
  int Od = 0;
  int Do = -1;
  long double Value = 0;
  const char* Format = nullptr;  // nullptr: the row's format
};

// A row's position is its identity: row i answers for identifier i + 1, so a row moved or inserted
// without the same change in TLimitPodatkowy shifts the limits after it.
struct Row {
  const char16_t* Name;  // the identifier without "lp"
  RodzajLimitu Rodzaj;
  const char* Format;
  // Five is the room for runs in a row; LimitRocznyUlgaOdsetkowa fills all of them.
  std::array<YearRun, 5> Runs;
};

constexpr const char* F0 = "0";
constexpr const char* F2 = "0.00";
constexpr const char* FD = "dd.mm.yyyy";

// Day numbers of the two filing deadlines.
constexpr long double k2018_04_30 = 43220;
// 1 January 2018 is day 43101; 16 April lies 105 days later, at 43206, and 30 April 119 days
// later, at 43220.
constexpr long double k2018_04_16 = 43206;

// The table, in identifier order (row i is limit i + 1).
const std::array<Row, LimitCount> kTable = {{
    {u"DataZlozeniaZeznSkalaMax", rlData, FD, {{{2017, 2017, k2018_04_30}}}},
    {u"DataZlozeniaWnioskPITWZmax", rlData, FD, {{{2017, 2017, k2018_04_16}}}},
    {u"LimitRocznyKUPDzialOsobistaJedenPodmiot", rlKwota, F0, {{{2014, 2017, 1335}}}},
    {u"LimitRocznyKUPDzialOsobistaKilkaPodmiotow", rlKwota, F2, {{{2014, 2017, 2002.05L}}}},
    {u"LimitMAXKwotaWplatNaIKZE",
     rlKwota,
     "",
     {{{2014, 2014, 4495.20L, F2}, {2015, 2015, 4750.80L, F2}, {2016, 2016, 4866, F0}, {2017, 2017, 5115.60L, F2}}}},
    {u"LimitRocznyUlgaOdsetkowa",
     rlKwota,
     F0,
     {{{2002, 2007, 189000}, {2008, 2008, 212870}, {2009, 2009, 243460}, {2010, 2010, 264810}, {2011, 2017, 325990}}}},
    {u"LimitRocznyKUPPrawaAutorskieIPokrewne", rlKwota, F0, {{{2014, 2017, 42764}}}},
    {u"LimitRocznyKUPSPKilkaStosunkowDojazd", rlKwota, F2, {{{2014, 2017, 2502.56L}}}},
    {u"LimitRocznyKUPSPJedenStosunekDojazd", rlKwota, F2, {{{2014, 2017, 1668.72L}}}},
    {u"LimitRocznyKUPSPKilkaStosunkowBezDojazdu", rlKwota, F2, {{{2014, 2017, 2002.05L}}}},
    {u"LimitRocznyKUPSPJedenStosunekBezDojazdu", rlKwota, F0, {{{2014, 2017, 1335}}}},
    {u"LimitMiesiecznyWydatekNaLeki", rlKwota, F0, {{{2014, 2017, 100}}}},
    {u"LimitRocznyUtrzymaniePsaPrzewodnika", rlKwota, F0, {{{2014, 2017, 2280}}}},
    {u"LimitRocznyWydatekNaSamochodOsobowy", rlKwota, F0, {{{2014, 2017, 2280}}}},
    {u"LimitRocznyOplaceniePrzewodnikow", rlKwota, F0, {{{2014, 2017, 2280}}}},
    {u"LimitRocznyWydatekNaInternet", rlKwota, F0, {{{2014, 2017, 760}}}},
    {u"LimitUlgaNaDzieckoDochodZwiazekMal", rlKwota, F2, {{{2014, 2017, 112000}}}},
    {u"LimitUlgaNaDzieckoDochodBezZwiazkuMal", rlKwota, F2, {{{2014, 2017, 56000}}}},
    {u"LimitMiesiecznyNaPierwszeIDrugieDziecko", rlKwota, F2, {{{2014, 2017, 92.67L}}}},
    {u"LimitMiesiecznyNaTrzecieDziecko", rlKwota, F2, {{{2014, 2017, 166.67L}}}},
    {u"LimitMiesiecznyNaCzwarteIKazdeKolejneDziecko", rlKwota, F2, {{{2014, 2017, 225}}}},
    {u"SkalaPodatkowaPierwszyPrzedzial", rlStawka, F0, {{{2014, 2017, 18}}}},
    {u"SkalaPodatkowaDrugiPrzedzial", rlStawka, F0, {{{2014, 2017, 32}}}},
    {u"PierwszyProgPodatkowy", rlKwota, F0, {{{2014, 2017, 85528}}}},
    {u"KwotaZmniejszajacaPodatek", rlKwota, F2, {{{2014, 2016, 556.02L}}}},
    {u"LimitDochodNiePowodujacyZaplatyPodatku", rlKwota, F0, {{{2009, 2016, 3091}}}},
    {u"LimitProcentSkladkiNaUbezpZdrowotne", rlStawka, F0, {{{2015, 2017, 9}}}},
    {u"LimitRocznyDochodOsobyNiepelnosprawnej", rlKwota, F0, {{{2015, 2016, 9120}, {2017, 2017, 10080}}}},
    {u"LimitMiesiecznyKUPSPJedenStosunekBezDojazdu", rlKwota, F2, {{{2015, 2017, 111.25L}}}},
    {u"LimitMiesiecznyKUPSPJedenStosunekDojazd", rlKwota, F2, {{{2015, 2017, 139.06L}}}},
    {u"LimitMiesiecznyKUPDzialOsobistaJedenPodmiot", rlKwota, F2, {{{2015, 2017, 111.25L}}}},
    {u"LimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat", rlKwota, F0, {{{2015, 2017, 2280}}}},
    {u"LimitRocznyStypendDlaUczniowIStudent", rlKwota, F0, {{{2011, 2017, 3800}}}},
    {u"PodstObliczPodatRocznegoPierwszyPrzedz", rlKwota, F0, {{{2017, 2017, 6600}}}},
    {u"PodstObliczPodatRocznegoDrugiPrzedz", rlKwota, F0, {{{2017, 2017, 11000}}}},
    {u"PodstObliczPodatRocznegoTrzeciPrzedz", rlKwota, F0, {{{2017, 2017, 85528}}}},
    {u"PodstObliczPodatRocznegoCzwartyPrzedz", rlKwota, F0, {{{2017, 2017, 127000}}}},
    {u"KwZmniejszPodatRocznOblPodatPierwszyPrzedz", rlKwota, F0, {{{2017, 2017, 1188}}}},
    {u"KwZmniejszPodatRocznOblPodatDrugiPrzedzWspol1", rlKwota, F2, {{{2017, 2017, 631.98L}}}},
    {u"KwZmniejszPodatRocznOblPodatDrugiPrzedzWspol2", rlKwota, F0, {{{2017, 2017, 4400}}}},
    {u"KwZmniejszPodatRocznOblPodatTrzeciPrzedz", rlKwota, F2, {{{2017, 2017, 556.02L}}}},
    {u"KwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol1", rlKwota, F2, {{{2017, 2017, 556.02L}}}},
    {u"KwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol2", rlKwota, F0, {{{2017, 2017, 41472}}}},
    {u"KwZmniejszPodatZaliczkOblPodatPierwszyPrzedzSkalPodatk", rlKwota, F2, {{{2017, 2017, 556.02L}}}},
    {u"LimitDziennyNaPierwszeIDrugieDziecko", rlKwota, F2, {{{2017, 2017, 3.09L}}}},
    {u"LimitDziennyNaTrzecieDziecko", rlKwota, F2, {{{2017, 2017, 5.56L}}}},
    {u"LimitDziennyNaCzwarteIKazdeKolejneDziecko", rlKwota, F2, {{{2017, 2017, 7.50L}}}},
    {u"LimitRocznyNaPierwszeIDrugieDziecko", rlKwota, F2, {{{2017, 2017, 1112.04L}}}},
    {u"LimitRocznyNaTrzecieDziecko", rlKwota, F2, {{{2017, 2017, 2000.04L}}}},
    {u"LimitRocznyNaCzwarteIKazdeKolejneDziecko", rlKwota, F2, {{{2017, 2017, 2700}}}},
    {u"LimitRocznyDochodUlgaNaDzieciPelnoletnieUczaceSie", rlKwota, F0, {{{2017, 2017, 3089}}}},
}};

const QString kNierozpoznanyRodzajLimitu = QStringLiteral("Nierozpoznany rodzaj limitu");

// Upper-cases the letters a to z only, as the name lookup compares.
QString UpperAsciiLetters(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    // Other characters, Polish letters included, stay as they are, so the comparison does not
    // depend on a locale.
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  }
  return r;
}

// Qt numbers the days from Monday as 1 to Sunday as 7, so 6 and 7 are the weekend.
bool JestWeekendem(const QDate& d) { return d.dayOfWeek() >= 6; }

// Relaxed loads and stores are enough for this flag, as no other data is published through it.
std::atomic<bool> gCzyKomunikatPrzekazanieDlaOPP{true};

}  // namespace

double DateToDayNumber(int rok, int miesiac, int dzien) {
  // 30 December 1899 is day 0, so 1 January 1900 is day 2. Qt's daysTo answers 0 for an invalid
  // date, so an impossible date also comes out as day 0.
  return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(rok, miesiac, dzien)));
}

namespace {

// DaneLimituPodatkowego with the format left as the table's text (the
// calculations ask only for the value, many times in every pass).
long double WartoscLimitu(TLimitPodatkowy limit, RodzajLimitu& rodzaj, const char*& format, int rok) {
  // Both outputs are reset before the range check, so a caller that catches the exception finds no
  // leftovers of an earlier lookup in them.
  format = nullptr;
  rodzaj = rlBrakWartosci;
  // The identifier is one byte and can hold values up to 255; this check has to come before the
  // table is indexed.
  if (limit == lpUnknown || limit > LimitCount) throw ELimitPodatkowyError(kNierozpoznanyRodzajLimitu);
  const Row& w = kTable[limit - 1];
  rodzaj = w.Rodzaj;
  format = w.Format;
  for (const YearRun& o : w.Runs) {
    // The first run holding the year wins. Limit 5 in 2016 matches its third run and gives 4866
    // with that run's own format "0", while 2017 gives 5115.60 with "0.00".
    if (rok >= o.Od && rok <= o.Do) {
      if (o.Format) format = o.Format;
      return o.Value;
    }
  }
  // The kind set from the row is taken back, since callers tell a missing value by the kind; the
  // format is left as the row has it.
  rodzaj = rlBrakWartosci;
  // KwotaZmniejszajacaPodatek ends in 2016, so asking for 2017 gives the "no limit" number. The
  // interest relief is the exception: outside 2002 to 2017 it gives 0, which a comparison treats
  // as nothing allowed.
  return limit == lpLimitRocznyUlgaOdsetkowa ? 0.0L : BrakWartosciLimitu;
}

}  // namespace

long double DaneLimituPodatkowego(TLimitPodatkowy limit, RodzajLimitu& rodzaj, QString& format, int rok) {
  // Cleared ahead of the lookup, so the format is empty if the lookup throws.
  format.clear();
  const char* tekst = nullptr;
  const long double wartosc = WartoscLimitu(limit, rodzaj, tekst, rok);
  if (tekst) format = QString::fromLatin1(tekst);
  return wartosc;
}

QString LimitPodatkowyJakoTekst(TLimitPodatkowy limit, int rok, const TFormatSettings& fs) {
  RodzajLimitu rodzaj;
  QString format;
  const long double wartosc = DaneLimituPodatkowego(limit, rodzaj, format, rok);
  // The kind decides how the number is read: a rate prints as its bare number, 18 without a
  // percent sign, and a date must be turned back from its day number.
  switch (rodzaj) {
    case rlStawka:
    case rlKwota:
      return FormatFloat(format, wartosc, fs);
    case rlData: {
      TFormatSettings dates = fs;
      // The format goes into a copy, so the caller's settings stay unchanged.
      dates.ShortDateFormat = format;
      // The reverse of DateToDayNumber: 43220 days after 30 December 1899 is 30.04.2018. A
      // fraction of a day would be cut off.
      return DateToStr(QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(wartosc))), dates);
    }
    case rlBrakWartosci:
    default:
      return QStringLiteral("<BRAK LIMITU>");
  }
}

TLimitPodatkowy StrToLimitPodatkowy(const QString& name) {
  const QString szukana = UpperAsciiLetters(name);
  // This is the one name accepted with its prefix; "lpPierwszyProgPodatkowy", for instance,
  // matches no row and gives lpUnknown.
  if (szukana == UpperAsciiLetters(QStringLiteral("lpDataZlozeniaZeznSkalaMax"))) return lpDataZlozeniaZeznSkalaMax;
  for (int i = 0; i < LimitCount; ++i) {
    // Row 0 is identifier 1, because 0 is taken by lpUnknown.
    if (szukana == UpperAsciiLetters(QString::fromUtf16(kTable[i].Name))) return static_cast<TLimitPodatkowy>(i + 1);
  }
  return lpUnknown;
}

QString TaxLimitName(TLimitPodatkowy limit) {
  // Unlike the value lookup, a bad identifier gives an empty name here and does not throw.
  if (limit == lpUnknown || limit > LimitCount) return QString();
  return QString::fromUtf16(kTable[limit - 1].Name);
}

Currency LimitPodatkowyAsCurrency(TLimitPodatkowy limit, int rok) {
  RodzajLimitu rodzaj;
  const char* format = nullptr;
  // 5115.60 becomes 51156000 units of 0.0001 zł. The interest relief outside its years becomes a
  // plain 0, not the saturated maximum.
  return ExtendedToCurrency(WartoscLimitu(limit, rodzaj, format, rok));
}

namespace Tq2017 {

int GetRokPodatkowy() { return RokPodatkowy; }

void GetOkresRozliczen(double& Od, double& Do) {
  Od = DateToDayNumber(2018, 1, 1);
  QDate koniec(2018, 4, 30);
  // 30 April 2018 is a Monday, so the period runs from day 43101 to day 43220.
  if (JestWeekendem(koniec)) koniec = QDate(2018, 5, 2);
  Do = DateToDayNumber(koniec.year(), koniec.month(), koniec.day());
}

namespace {
struct OkresRozliczen {
  double Od = 0;
  double Do = 0;
  OkresRozliczen() { GetOkresRozliczen(Od, Do); }
};
const OkresRozliczen& OkresRozliczenRoku() {
  // A function-local static is initialised on the first call, once even when several threads
  // arrive together; later calls only read it.
  static const OkresRozliczen okres;
  return okres;
}
}  // namespace

double OkresRozliczenOd() { return OkresRozliczenRoku().Od; }
double OkresRozliczenDo() { return OkresRozliczenRoku().Do; }

bool CzyKomunikatPrzekazanieDlaOPP() { return gCzyKomunikatPrzekazanieDlaOPP.load(std::memory_order_relaxed); }

void SetCzyKomunikatPrzekazanieDlaOPP(bool Value) {
  gCzyKomunikatPrzekazanieDlaOPP.store(Value, std::memory_order_relaxed);
}

long double LimitPodatkowy(const QString& pLimit, int pRok) {
  // An unrecognised name arrives as lpUnknown, and the lookup then throws.
  return LimitPodatkowyEx(StrToLimitPodatkowy(pLimit), pRok);
}

long double LimitPodatkowyEx(TLimitPodatkowy pLimit, int pRok) {
  RodzajLimitu rodzaj;
  const char* format = nullptr;
  return WartoscLimitu(pLimit, rodzaj, format, pRok);
}

QString LimitPodatkowyAsText(const QString& pLimit, int pRok, const TFormatSettings& fs) {
  const TLimitPodatkowy limit = StrToLimitPodatkowy(pLimit);
  // This test keeps an unrecognised name from reaching the lookup, which would throw for it; here
  // it gives an empty text.
  if (limit == lpUnknown) return QString();
  return LimitPodatkowyJakoTekst(limit, pRok, fs);
}

QString LimitPodatkowyAsTextEx(TLimitPodatkowy pLimit, int pRok, const TFormatSettings& fs) {
  // Only lpUnknown is caught here; identifier 52 goes on and raises the exception.
  if (pLimit == lpUnknown) return QString();
  return LimitPodatkowyJakoTekst(pLimit, pRok, fs);
}

}  // namespace Tq2017
