// The table of tax limits: values, kinds, formats and texts by year, name
// lookup, unrecognised limits, the amount conversion of "no limit", the
// tax year, filing period and reminder switch, and the tree's settings object.

#include "taxyear/Tq2017_Limity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "taxyear/TPITGlobalSettings.h"

namespace Tq2017_Limity_test {

namespace {

// One row: a limit and year to ask for, then the kind, format, value and text expected back. The
// identifier is a plain int, so rows can name limits by number; the test casts it to
// TLimitPodatkowy.
struct LimitCase {
  int limit;
  int rok;
  RodzajLimitu rodzaj;
  const char* format;
  long double wartosc;  // ignored for rlBrakWartosci unless the limit is 6
  const char* tekst;    // in the Polish number format
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LimitCase. A failing row then reports as "limit 5 year 2016" instead of a byte dump of the
// struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << "limit " << c.limit << " year " << c.rok; }

class LimitTable : public ::testing::TestWithParam<LimitCase> {};

// DaneLimituPodatkowego is the reference call here: kind, format and value are compared with the
// row, then the text function and Tq2017::LimitPodatkowyEx are asked for the same limit and year
// and have to agree with it.
TEST_P(LimitTable, ValueKindFormatAndText) {
  const LimitCase& c = GetParam();
  const auto limit = static_cast<TLimitPodatkowy>(c.limit);
  // Both outputs start with content that a row without a value must see replaced. Limit 5 in 2013
  // expects rlBrakWartosci and an empty format, so a leftover rlKwota or "junk" would fail.
  RodzajLimitu rodzaj = rlKwota;
  QString format = QStringLiteral("junk");
  const long double v = DaneLimituPodatkowego(limit, rodzaj, format, c.rok);
  EXPECT_EQ(rodzaj, c.rodzaj);
  EXPECT_EQ(format, QString::fromLatin1(c.format));
  // A missing value has two forms. Limit 6 answers 0, so its row {6, 2018} is compared with its
  // own wartosc of 0, while {5, 2018} has to give BrakWartosciLimitu and its kNone goes unused.
  if (c.rodzaj != rlBrakWartosci || c.limit == lpLimitRocznyUlgaOdsetkowa) {
    // The comparison is exact. Fractional amounts in the rows therefore carry the L suffix: where
    // long double is wider than double, a double literal such as 4495.20 would be a different
    // number and fail.
    EXPECT_EQ(v, c.wartosc);
  } else {
    EXPECT_EQ(v, BrakWartosciLimitu);
  }
  EXPECT_EQ(LimitPodatkowyJakoTekst(limit, c.rok), QString::fromUtf8(c.tekst));
  EXPECT_EQ(Tq2017::LimitPodatkowyEx(limit, c.rok), v);
}

constexpr long double kNone = 0;  // placeholder for no-value rows

// Rows sit on both sides of the years in which a limit starts, changes or ends: limit 6 is 189000
// in 2007 and 212870 in 2008, and limit 25 has 556.02 in 2016 and nothing in 2017. The format
// decides the decimals of the text: limit 50 with "0.00" reads "2700,00", limit 51 with "0" reads
// "3089".
INSTANTIATE_TEST_SUITE_P(
    Rows, LimitTable,
    ::testing::Values(
        // dates: day numbers of 2018-04-30 and 2018-04-16; nothing for 2016
        LimitCase{1, 2017, rlData, "dd.mm.yyyy", 43220, "30.04.2018"},
        LimitCase{2, 2017, rlData, "dd.mm.yyyy", 43206, "16.04.2018"},
        LimitCase{1, 2016, rlBrakWartosci, "dd.mm.yyyy", kNone, "<BRAK LIMITU>"},
        LimitCase{2, 2016, rlBrakWartosci, "dd.mm.yyyy", kNone, "<BRAK LIMITU>"},
        LimitCase{1, 2018, rlBrakWartosci, "dd.mm.yyyy", kNone, "<BRAK LIMITU>"},
        // IKZE: its own format per year, none outside 2014-2017
        LimitCase{5, 2014, rlKwota, "0.00", 4495.20L, "4495,20"},
        LimitCase{5, 2015, rlKwota, "0.00", 4750.80L, "4750,80"}, LimitCase{5, 2016, rlKwota, "0", 4866, "4866"},
        LimitCase{5, 2017, rlKwota, "0.00", 5115.60L, "5115,60"},
        LimitCase{5, 2013, rlBrakWartosci, "", kNone, "<BRAK LIMITU>"},
        LimitCase{5, 2018, rlBrakWartosci, "", kNone, "<BRAK LIMITU>"},
        // interest relief: 0 outside its years
        LimitCase{6, 2001, rlBrakWartosci, "0", 0, "<BRAK LIMITU>"}, LimitCase{6, 2002, rlKwota, "0", 189000, "189000"},
        LimitCase{6, 2007, rlKwota, "0", 189000, "189000"}, LimitCase{6, 2008, rlKwota, "0", 212870, "212870"},
        LimitCase{6, 2009, rlKwota, "0", 243460, "243460"}, LimitCase{6, 2010, rlKwota, "0", 264810, "264810"},
        LimitCase{6, 2011, rlKwota, "0", 325990, "325990"}, LimitCase{6, 2017, rlKwota, "0", 325990, "325990"},
        LimitCase{6, 2018, rlBrakWartosci, "0", 0, "<BRAK LIMITU>"},
        // employee cost limits
        LimitCase{8, 2017, rlKwota, "0.00", 2502.56L, "2502,56"},
        LimitCase{9, 2017, rlKwota, "0.00", 1668.72L, "1668,72"},
        LimitCase{10, 2014, rlKwota, "0.00", 2002.05L, "2002,05"}, LimitCase{11, 2017, rlKwota, "0", 1335, "1335"},
        LimitCase{11, 2013, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        // rates
        LimitCase{22, 2017, rlStawka, "0", 18, "18"}, LimitCase{23, 2014, rlStawka, "0", 32, "32"},
        LimitCase{27, 2015, rlStawka, "0", 9, "9"}, LimitCase{27, 2014, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        // first threshold
        LimitCase{24, 2017, rlKwota, "0", 85528, "85528"}, LimitCase{24, 2014, rlKwota, "0", 85528, "85528"},
        LimitCase{24, 2013, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        // limits that end before 2017
        LimitCase{25, 2016, rlKwota, "0.00", 556.02L, "556,02"},
        LimitCase{25, 2017, rlBrakWartosci, "0.00", kNone, "<BRAK LIMITU>"},
        LimitCase{26, 2009, rlKwota, "0", 3091, "3091"}, LimitCase{26, 2016, rlKwota, "0", 3091, "3091"},
        LimitCase{26, 2017, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        LimitCase{28, 2015, rlKwota, "0", 9120, "9120"}, LimitCase{28, 2016, rlKwota, "0", 9120, "9120"},
        LimitCase{28, 2017, rlKwota, "0", 10080, "10080"}, LimitCase{32, 2015, rlKwota, "0", 2280, "2280"},
        LimitCase{33, 2011, rlKwota, "0", 3800, "3800"},
        LimitCase{33, 2010, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        // bands and coefficients of the tax-reducing amount, 2017 only
        LimitCase{34, 2017, rlKwota, "0", 6600, "6600"}, LimitCase{37, 2017, rlKwota, "0", 127000, "127000"},
        LimitCase{37, 2016, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"},
        LimitCase{39, 2017, rlKwota, "0.00", 631.98L, "631,98"}, LimitCase{43, 2017, rlKwota, "0", 41472, "41472"},
        LimitCase{44, 2017, rlKwota, "0.00", 556.02L, "556,02"}, LimitCase{47, 2017, rlKwota, "0.00", 7.50L, "7,50"},
        LimitCase{50, 2017, rlKwota, "0.00", 2700, "2700,00"}, LimitCase{51, 2017, rlKwota, "0", 3089, "3089"},
        LimitCase{51, 2016, rlBrakWartosci, "0", kNone, "<BRAK LIMITU>"}));

// Walks identifiers 1 to LimitCount, asking for 2017 and then for a year long before the table
// starts. A limit added to the table changes the count of 51 and has to answer 2017 or join the
// exceptions below.
TEST(LimitTableShape, FiftyOneLimitsAndEveryOneAnswers2017ExceptTheTwoEnded) {
  EXPECT_EQ(LimitCount, 51);
  for (int i = 1; i <= LimitCount; ++i) {
    const auto limit = static_cast<TLimitPodatkowy>(i);
    SCOPED_TRACE(i);
    EXPECT_FALSE(TaxLimitName(limit).isEmpty());
    RodzajLimitu rodzaj;
    QString format;
    const long double v = DaneLimituPodatkowego(limit, rodzaj, format, 2017);
    // These two have no value in 2017, the year of this tax form set, but are still recognised:
    // the call answers rlBrakWartosci and does not throw.
    if (limit == lpKwotaZmniejszajacaPodatek || limit == lpLimitDochodNiePowodujacyZaplatyPodatku) {
      EXPECT_EQ(rodzaj, rlBrakWartosci);
    } else {
      EXPECT_NE(rodzaj, rlBrakWartosci);
      // Ten million lies above amounts, rates and day numbers such as 43220, and far below
      // BrakWartosciLimitu, so a "no limit" value returned with a real kind is caught.
      EXPECT_LT(v, 1e7L);
    }
    // Every limit but the interest relief answers "no limit" for a year far away.
    const long double far = DaneLimituPodatkowego(limit, rodzaj, format, 1990);
    // rodzaj still holds the answer for 2017 when the second call starts. For a limit with a 2017
    // value this check therefore also proves that the call overwrites the kind.
    EXPECT_EQ(rodzaj, rlBrakWartosci);
    EXPECT_EQ(far, limit == lpLimitRocznyUlgaOdsetkowa ? 0.0L : BrakWartosciLimitu);
  }
  // The name lookup answers an empty string just outside both ends of the range, 0 and 52, where
  // the value lookup throws.
  EXPECT_TRUE(TaxLimitName(lpUnknown).isEmpty());
  EXPECT_TRUE(TaxLimitName(static_cast<TLimitPodatkowy>(52)).isEmpty());
}

TEST(LimitTableShape, UnrecognisedLimitFailsWithItsMessage) {
  // The two neighbours of the valid range, and 255, the largest identifier that fits in eight
  // bits.
  for (int id : {0, 52, 255}) {
    SCOPED_TRACE(id);
    RodzajLimitu rodzaj = rlKwota;
    QString format = QStringLiteral("x");
    // Written out instead of EXPECT_THROW because the message is compared too, and because the
    // outputs are inspected after the exception has left the call.
    try {
      DaneLimituPodatkowego(static_cast<TLimitPodatkowy>(id), rodzaj, format, 2017);
      ADD_FAILURE() << "no error";
    } catch (const ELimitPodatkowyError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Nierozpoznany rodzaj limitu"));
    }
    // The outputs are reset even when the call throws: the starting rlKwota and "x" must be gone,
    // so a caller that catches the error does not go on with an old kind or format.
    EXPECT_EQ(rodzaj, rlBrakWartosci);
    EXPECT_TRUE(format.isEmpty());
  }
  EXPECT_THROW(LimitPodatkowyJakoTekst(static_cast<TLimitPodatkowy>(52), 2017), ELimitPodatkowyError);
  EXPECT_THROW(Tq2017::LimitPodatkowy(QStringLiteral("Nieznany"), 2017), ELimitPodatkowyError);
  EXPECT_THROW(Tq2017::LimitPodatkowyEx(lpUnknown, 2017), ELimitPodatkowyError);
  // Text by identifier treats the two ends differently: 52 throws here, while 0 answers empty text
  // below.
  EXPECT_THROW(Tq2017::LimitPodatkowyAsTextEx(static_cast<TLimitPodatkowy>(52), 2017), ELimitPodatkowyError);
  // Text lookups of an unrecognised name or identifier 0 answer empty text.
  EXPECT_EQ(Tq2017::LimitPodatkowyAsText(QStringLiteral("Nieznany"), 2017), QString());
  // QString's == treats a null and an empty string as equal, so this fixes that there is no text,
  // not which of the two comes back.
  EXPECT_EQ(Tq2017::LimitPodatkowyAsTextEx(lpUnknown, 2017), QString());
}

// A text to look up and the limit it has to find, or lpUnknown where it must match nothing.
struct NameCase {
  const char* name;
  TLimitPodatkowy limit;
};

class LimitNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LimitNames, LookupIgnoresCaseButNotThePrefix) {
  EXPECT_EQ(StrToLimitPodatkowy(QString::fromUtf8(GetParam().name)), GetParam().limit);
}

// A leading "lp" is part of the text compared, so it normally spoils the match:
// "lpDataZlozeniaWnioskPITWZmax" is unknown. lpDataZlozeniaZeznSkalaMax is the exception and is
// found with and without it. Spaces are not trimmed at either end.
INSTANTIATE_TEST_SUITE_P(
    Names, LimitNames,
    ::testing::Values(NameCase{"LimitRocznyWydatekNaInternet", lpLimitRocznyWydatekNaInternet},
                      NameCase{"limitrocznywydateknainternet", lpLimitRocznyWydatekNaInternet},
                      NameCase{"LIMITROCZNYWYDATEKNAINTERNET", lpLimitRocznyWydatekNaInternet},
                      NameCase{"lImItRoCzNyWyDaTeKnAiNtErNeT", lpLimitRocznyWydatekNaInternet},
                      NameCase{"lpLimitRocznyWydatekNaInternet", lpUnknown},
                      NameCase{"DataZlozeniaZeznSkalaMax", lpDataZlozeniaZeznSkalaMax},
                      NameCase{"lpDataZlozeniaZeznSkalaMax", lpDataZlozeniaZeznSkalaMax},
                      NameCase{"LPDATAZLOZENIAZEZNSKALAMAX", lpDataZlozeniaZeznSkalaMax},
                      NameCase{"DataZlozeniaWnioskPITWZmax", lpDataZlozeniaWnioskPITWZmax},
                      NameCase{"lpDataZlozeniaWnioskPITWZmax", lpUnknown},
                      NameCase{"PierwszyProgPodatkowy", lpPierwszyProgPodatkowy},
                      NameCase{"LimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat",
                               lpLimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat},
                      NameCase{"LimitRocznyDochodUlgaNaDzieciPelnoletnieUczaceSie",
                               lpLimitRocznyDochodUlgaNaDzieciPelnoletnieUczaceSie},
                      NameCase{" PierwszyProgPodatkowy", lpUnknown}, NameCase{"PierwszyProgPodatkowy ", lpUnknown},
                      NameCase{"", lpUnknown}, NameCase{"Unknown", lpUnknown}));

// TaxLimitName and StrToLimitPodatkowy have to be inverses over the whole range. If two limits had
// names that differ just in case, one of them would find the other's identifier and fail here.
// QString changes case independently of the locale, so the letter i gives the same result
// everywhere.
TEST(LimitNamesAll, EveryNameFindsItsLimitInAnyCase) {
  for (int i = 1; i <= LimitCount; ++i) {
    const auto limit = static_cast<TLimitPodatkowy>(i);
    const QString name = TaxLimitName(limit);
    EXPECT_EQ(StrToLimitPodatkowy(name), limit) << i;
    EXPECT_EQ(StrToLimitPodatkowy(name.toLower()), limit) << i;
    EXPECT_EQ(StrToLimitPodatkowy(name.toUpper()), limit) << i;
  }
}

TEST(LimitTexts, ByNameUseTheGivenDecimalSeparator) {
  EXPECT_EQ(Tq2017::LimitPodatkowyAsText(QStringLiteral("limitROCZNYwydatekNAinternet"), 2017), QStringLiteral("760"));
  EXPECT_EQ(Tq2017::LimitPodatkowyAsText(QStringLiteral("lpLimitRocznyWydatekNaInternet"), 2017), QString());
  EXPECT_EQ(Tq2017::LimitPodatkowyAsText(QStringLiteral("lpDataZlozeniaZeznSkalaMax"), 2017),
            QStringLiteral("30.04.2018"));
  // A copy of the Polish settings, so the separator and date format changed below stay within this
  // test.
  TFormatSettings dot = PolishFormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  // The separator comes from the record and the number of decimals from the limit's own format:
  // "0.00" in 2017 gives "5115.60", while "0" in 2016 gives "4866" with no separator at all.
  EXPECT_EQ(Tq2017::LimitPodatkowyAsTextEx(lpLimitMAXKwotaWplatNaIKZE, 2017, dot), QStringLiteral("5115.60"));
  EXPECT_EQ(Tq2017::LimitPodatkowyAsTextEx(lpLimitMAXKwotaWplatNaIKZE, 2016, dot), QStringLiteral("4866"));
  // Large amounts have no digit groups.
  EXPECT_EQ(LimitPodatkowyJakoTekst(lpLimitUlgaNaDzieckoDochodZwiazekMal, 2017), QStringLiteral("112000,00"));
  // The date text ignores the record's short date format.
  dot.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  // The pattern comes from the limit's format, "dd.mm.yyyy", so day 43206 reads 16.04.2018
  // although the record now asks for yyyy-mm-dd.
  EXPECT_EQ(LimitPodatkowyJakoTekst(lpDataZlozeniaWnioskPITWZmax, 2017, dot), QStringLiteral("16.04.2018"));
  EXPECT_EQ(Tq2017::LimitPodatkowy(QStringLiteral("pierwszyprogpodatkowy"), 2017), 85528.0L);
}

// A limit without a value is the largest extended number; scaling it by 10000
// for an amount leaves the range, so the amount form saturates at the largest
// amount, which still compares as "no limit".
TEST(LimitAmounts, NoValueSaturatesToTheLargestAmount) {
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpPierwszyProgPodatkowy, 2013), Currency::Max());
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpKwotaZmniejszajacaPodatek, 2017), Currency::Max());
  // The interest relief has 0 as its missing value, so its amount is zero and does not saturate.
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpLimitRocznyUlgaOdsetkowa, 2018), Currency());
  EXPECT_GT(LimitPodatkowyAsCurrency(lpPierwszyProgPodatkowy, 2013), Currency::FromUnits(999999999999));
  // Saturation covers a missing value of a known limit; an identifier that is not a limit still
  // throws.
  EXPECT_THROW(LimitPodatkowyAsCurrency(lpUnknown, 2017), ELimitPodatkowyError);
}

// Raw amounts count 1/10000, so 2502.56 becomes 25025600 and 3.09 becomes 30900. Most such
// fractions have no exact binary form, so the scaled product must be rounded: cutting it off could
// give 25025599.
TEST(LimitAmounts, ValuesBecomeExactAmounts) {
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpLimitRocznyKUPSPKilkaStosunkowDojazd, 2017).Raw(), 25025600);
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpLimitRocznyKUPSPJedenStosunekDojazd, 2017).Raw(), 16687200);
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpLimitMAXKwotaWplatNaIKZE, 2017).Raw(), 51156000);
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpKwZmniejszPodatRocznOblPodatDrugiPrzedzWspol1, 2017).Raw(), 6319800);
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpLimitDziennyNaPierwszeIDrugieDziecko, 2017).Raw(), 30900);
  EXPECT_EQ(LimitPodatkowyAsCurrency(lpSkalaPodatkowaPierwszyPrzedzial, 2017), Currency::FromUnits(18));
  // Every limit of every year converts without leaving the amount range.
  for (int rok = 1999; rok <= 2020; ++rok) {
    for (int i = 1; i <= LimitCount; ++i) {
      RodzajLimitu rodzaj;
      QString format;
      const auto limit = static_cast<TLimitPodatkowy>(i);
      // Called for the kind alone, which decides below whether this year has a value. The range of
      // years reaches past the table at both ends, so both outcomes occur.
      DaneLimituPodatkowego(limit, rodzaj, format, rok);
      const Currency c = LimitPodatkowyAsCurrency(limit, rok);
      // The interest relief is left out because its missing value is 0: it takes the other branch,
      // where zero passes the lower bound.
      if (rodzaj == rlBrakWartosci && limit != lpLimitRocznyUlgaOdsetkowa) {
        EXPECT_EQ(c, Currency::Max()) << i << " " << rok;
      } else {
        EXPECT_GE(c, Currency()) << i << " " << rok;
        EXPECT_LT(c, Currency::FromUnits(1000000)) << i << " " << rok;
      }
    }
  }
}

TEST(TaxYear, YearPeriodAndReminderSwitch) {
  EXPECT_EQ(Tq2017::GetRokPodatkowy(), 2017);
  EXPECT_EQ(RokPodatkowy, 2017);
  double od = 0, d = 0;
  Tq2017::GetOkresRozliczen(od, d);
  // The period is checked as calendar dates and again as plain numbers, which also fixes where the
  // day count starts. From 43101 to 43220 are 119 days: 90 for January to March of 2018 and 29 in
  // April.
  EXPECT_EQ(od, DateToDayNumber(2018, 1, 1));
  EXPECT_EQ(d, DateToDayNumber(2018, 4, 30));  // a Monday, so no shift to 2 May
  EXPECT_EQ(od, 43101);
  EXPECT_EQ(d, 43220);
  EXPECT_EQ(Tq2017::OkresRozliczenOd(), od);
  EXPECT_EQ(Tq2017::OkresRozliczenDo(), d);

  // The switch belongs to the process, not to an object. It has to be on when the test starts, so
  // the test turns it on again at the end and can be repeated in the same process.
  EXPECT_TRUE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
  Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(false);
  EXPECT_FALSE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
  Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(true);
  EXPECT_TRUE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
}

TEST(TaxYear, TreeSettingsAnswerFromTheTable) {
  TPITGlobalSettings pit(nullptr);
  // The calls go through the base type, as code that knows just TGlobalSettings would make them,
  // and still have to give the answers of the limit table, including its exception for identifier
  // 0.
  TGlobalSettings& gs = pit;
  EXPECT_EQ(gs.LimitPodatkowy(lpPierwszyProgPodatkowy, 2017), 85528.0L);
  EXPECT_EQ(gs.LimitPodatkowy(lpKwotaZmniejszajacaPodatek, 2017), BrakWartosciLimitu);
  EXPECT_EQ(gs.LimitPodatkowyAsText(lpLimitRocznyKUPSPKilkaStosunkowDojazd, 2017), QStringLiteral("2502,56"));
  EXPECT_EQ(gs.LimitPodatkowyAsText(lpKwotaZmniejszajacaPodatek, 2017), QStringLiteral("<BRAK LIMITU>"));
  EXPECT_THROW(gs.LimitPodatkowy(0, 2017), ELimitPodatkowyError);
}

}  // namespace

}  // namespace Tq2017_Limity_test
