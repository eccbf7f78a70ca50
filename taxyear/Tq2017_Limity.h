#pragma once

// The table of tax limits of the tax year 2017 (rates, thresholds, cost and
// relief limits, the bands of the tax-reducing amount, filing deadlines), the
// program's tax year, the filing period of that year and the switch of the
// reminder to designate a public-benefit organisation.
//
// The program's exported functions of the same roles are declared in
// taxyear/Tq2017_LimityExports.h; the functions in namespace Tq2017 below are
// what the program itself calls (the calculation module).

#include <QString>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

// The identifier of a tax limit (one byte): lpUnknown and the 51 limits,
// numbered in the order of the table.
enum TLimitPodatkowy : std::uint8_t {
  lpUnknown = 0,
  lpDataZlozeniaZeznSkalaMax = 1,
  lpDataZlozeniaWnioskPITWZmax = 2,
  lpLimitRocznyKUPDzialOsobistaJedenPodmiot = 3,
  lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow = 4,
  lpLimitMAXKwotaWplatNaIKZE = 5,
  lpLimitRocznyUlgaOdsetkowa = 6,
  lpLimitRocznyKUPPrawaAutorskieIPokrewne = 7,
  lpLimitRocznyKUPSPKilkaStosunkowDojazd = 8,
  lpLimitRocznyKUPSPJedenStosunekDojazd = 9,
  lpLimitRocznyKUPSPKilkaStosunkowBezDojazdu = 10,
  lpLimitRocznyKUPSPJedenStosunekBezDojazdu = 11,
  lpLimitMiesiecznyWydatekNaLeki = 12,
  lpLimitRocznyUtrzymaniePsaPrzewodnika = 13,
  lpLimitRocznyWydatekNaSamochodOsobowy = 14,
  lpLimitRocznyOplaceniePrzewodnikow = 15,
  lpLimitRocznyWydatekNaInternet = 16,
  lpLimitUlgaNaDzieckoDochodZwiazekMal = 17,
  lpLimitUlgaNaDzieckoDochodBezZwiazkuMal = 18,
  lpLimitMiesiecznyNaPierwszeIDrugieDziecko = 19,
  lpLimitMiesiecznyNaTrzecieDziecko = 20,
  lpLimitMiesiecznyNaCzwarteIKazdeKolejneDziecko = 21,
  lpSkalaPodatkowaPierwszyPrzedzial = 22,
  lpSkalaPodatkowaDrugiPrzedzial = 23,
  lpPierwszyProgPodatkowy = 24,
  lpKwotaZmniejszajacaPodatek = 25,
  lpLimitDochodNiePowodujacyZaplatyPodatku = 26,
  lpLimitProcentSkladkiNaUbezpZdrowotne = 27,
  lpLimitRocznyDochodOsobyNiepelnosprawnej = 28,
  lpLimitMiesiecznyKUPSPJedenStosunekBezDojazdu = 29,
  lpLimitMiesiecznyKUPSPJedenStosunekDojazd = 30,
  lpLimitMiesiecznyKUPDzialOsobistaJedenPodmiot = 31,
  lpLimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat = 32,
  lpLimitRocznyStypendDlaUczniowIStudent = 33,
  lpPodstObliczPodatRocznegoPierwszyPrzedz = 34,
  lpPodstObliczPodatRocznegoDrugiPrzedz = 35,
  lpPodstObliczPodatRocznegoTrzeciPrzedz = 36,
  lpPodstObliczPodatRocznegoCzwartyPrzedz = 37,
  lpKwZmniejszPodatRocznOblPodatPierwszyPrzedz = 38,
  lpKwZmniejszPodatRocznOblPodatDrugiPrzedzWspol1 = 39,
  lpKwZmniejszPodatRocznOblPodatDrugiPrzedzWspol2 = 40,
  lpKwZmniejszPodatRocznOblPodatTrzeciPrzedz = 41,
  lpKwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol1 = 42,
  lpKwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol2 = 43,
  lpKwZmniejszPodatZaliczkOblPodatPierwszyPrzedzSkalPodatk = 44,
  lpLimitDziennyNaPierwszeIDrugieDziecko = 45,
  lpLimitDziennyNaTrzecieDziecko = 46,
  lpLimitDziennyNaCzwarteIKazdeKolejneDziecko = 47,
  lpLimitRocznyNaPierwszeIDrugieDziecko = 48,
  lpLimitRocznyNaTrzecieDziecko = 49,
  lpLimitRocznyNaCzwarteIKazdeKolejneDziecko = 50,
  lpLimitRocznyDochodUlgaNaDzieciPelnoletnieUczaceSie = 51,
};

// The number of limits in the table (identifiers 1 to LimitCount).
inline constexpr int LimitCount = 51;
static_assert(lpLimitRocznyDochodUlgaNaDzieciPelnoletnieUczaceSie == LimitCount,
              "the table holds 51 limits, numbered 1 to 51");

// The kind of a limit's value for a year (one byte).
enum RodzajLimitu : std::uint8_t {
  rlBrakWartosci = 0,  // no value for that year
  rlStawka = 1,        // a rate: the percentage as a number (18 means 18%)
  rlKwota = 2,         // an amount in złoty
  rlData = 3,          // a date: the day number (days since 1899-12-30)
};

// The value of a limit for a year without a value: the largest finite
// extended number, meaning "no limit". Callers compare against it.
inline constexpr long double BrakWartosciLimitu = std::numeric_limits<long double>::max();

// The program's tax year.
inline constexpr int RokPodatkowy = 2017;

// An unrecognised limit in a value lookup: "Nierozpoznany rodzaj limitu".
class ELimitPodatkowyError : public std::runtime_error {
 public:
  explicit ELimitPodatkowyError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// The value of `limit` for the tax year `rok`, with its kind and display
// format ("0", "0.00" or "dd.mm.yyyy"). A year without a value gives kind
// rlBrakWartosci and BrakWartosciLimitu (lpLimitRocznyUlgaOdsetkowa: 0); the
// format of the row stays (lpLimitMAXKwotaWplatNaIKZE has none outside
// 2014-2017). lpUnknown or an identifier above 51 raises ELimitPodatkowyError.
long double DaneLimituPodatkowego(TLimitPodatkowy limit, RodzajLimitu& rodzaj, QString& format, int rok);

// The text of a limit: "<BRAK LIMITU>" for a year without a value; a rate or
// an amount formatted with the row's format and the number format `fs`; a
// date as dd.mm.yyyy. Raises ELimitPodatkowyError as DaneLimituPodatkowego.
QString LimitPodatkowyJakoTekst(TLimitPodatkowy limit, int rok, const TFormatSettings& fs = PolishFormatSettings());

// The limit of a name: the identifier without its "lp" prefix, or
// "lpDataZlozeniaZeznSkalaMax"; the letters a to z compared without regard to
// case. lpUnknown for any other name.
TLimitPodatkowy StrToLimitPodatkowy(const QString& name);

// The name of a limit without its "lp" prefix ("DataZlozeniaZeznSkalaMax");
// an empty text for lpUnknown or an identifier above 51.
QString TaxLimitName(TLimitPodatkowy limit);

// The limit as an amount, as money code uses it (the value times 10000,
// rounded to the nearest integer). A year without a value (the largest
// extended number) saturates to Currency::Max(), which still means "no
// limit" to a comparison. Raises ELimitPodatkowyError as DaneLimituPodatkowego.
Currency LimitPodatkowyAsCurrency(TLimitPodatkowy limit, int rok);

// The day number (days since 1899-12-30) of a calendar date.
double DateToDayNumber(int rok, int miesiac, int dzien);

namespace Tq2017 {

// The functions behind the program's exports, for the program itself.
int GetRokPodatkowy();
// The filing period of the tax year as day numbers: 1 January 2018 to
// 30 April 2018 (2 May 2018 when 30 April falls on a weekend).
void GetOkresRozliczen(double& Od, double& Do);
// The same period, computed once.
double OkresRozliczenOd();
double OkresRozliczenDo();
// Whether the organisation-number field reminds the user to designate a
// public-benefit organisation; true until switched off. Safe from any thread.
bool CzyKomunikatPrzekazanieDlaOPP();
void SetCzyKomunikatPrzekazanieDlaOPP(bool Value);

// The value of a limit by name or by identifier; an unrecognised name,
// lpUnknown or an identifier above 51 raises ELimitPodatkowyError.
long double LimitPodatkowy(const QString& pLimit, int pRok);
long double LimitPodatkowyEx(TLimitPodatkowy pLimit, int pRok);
// The text of a limit by name or by identifier; an unrecognised name or
// lpUnknown gives an empty text; an identifier above 51 raises.
QString LimitPodatkowyAsText(const QString& pLimit, int pRok, const TFormatSettings& fs = PolishFormatSettings());
QString LimitPodatkowyAsTextEx(TLimitPodatkowy pLimit, int pRok, const TFormatSettings& fs = PolishFormatSettings());

}  // namespace Tq2017
