// The tax-year exports, found by name in the running program (this test
// program exports its symbols and holds the library whole, like the program)
// and called through their pointers.

#include "taxyear/Tq2017_LimityExports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <functional>

#include "taxyear/Tq2017_Limity.h"

namespace Tq2017_LimityExports_test {

namespace {

template <typename Fn>
Fn Find(const char* name) {
  void* p = dlsym(RTLD_DEFAULT, name);
  EXPECT_NE(p, nullptr) << name;
  return reinterpret_cast<Fn>(p);
}

using GetRokFn = std::int32_t (*)();
using SetOppFn = void (*)(std::uint8_t);
using OkresFn = void (*)(double*, double*);
using LimitFn = long double (*)(const char16_t*, std::int32_t);
using LimitExFn = long double (*)(std::uint8_t, std::int32_t);
using TextFn = void (*)(char16_t**, const char16_t*, std::int32_t);
using TextExFn = void (*)(char16_t**, std::uint8_t, std::int32_t);
using LastErrorFn = void (*)(char16_t**);

QString Take(char16_t*& s) {
  const QString r = s ? QString::fromUtf16(s) : QString();
  std::free(s);
  s = nullptr;
  return r;
}

TEST(TaxYearExports, EveryExportIsFoundByName) {
  for (const char* name : {"GetRokPodatkowy", "SetCzyKomunikatPrzekazanieDlaOPP", "GetOkresRozliczen", "LimitPodatkowy",
                           "LimitPodatkowyEx", "LimitPodatkowyAsText", "LimitPodatkowyAsTextEx",
                           "LimitPodatkowyLastError"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
  }
}

TEST(TaxYearExports, YearPeriodAndReminderSwitch) {
  auto getRok = Find<GetRokFn>("GetRokPodatkowy");
  auto setOpp = Find<SetOppFn>("SetCzyKomunikatPrzekazanieDlaOPP");
  auto okres = Find<OkresFn>("GetOkresRozliczen");
  ASSERT_TRUE(getRok && setOpp && okres);

  EXPECT_EQ(getRok(), 2017);

  double od = 0, d = 0;
  okres(&od, &d);
  EXPECT_EQ(od, 43101);  // 2018-01-01
  EXPECT_EQ(d, 43220);   // 2018-04-30
  okres(nullptr, &d);    // a missing pointer is skipped
  okres(nullptr, nullptr);

  setOpp(0);
  EXPECT_FALSE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
  setOpp(1);
  EXPECT_TRUE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
  setOpp(0);
  setOpp(0xFF);  // any value but 0 is true
  EXPECT_TRUE(Tq2017::CzyKomunikatPrzekazanieDlaOPP());
}

TEST(TaxYearExports, ValueLookups) {
  auto byName = Find<LimitFn>("LimitPodatkowy");
  auto byId = Find<LimitExFn>("LimitPodatkowyEx");
  ASSERT_TRUE(byName && byId);

  EXPECT_EQ(byId(lpPierwszyProgPodatkowy, 2017), 85528.0L);
  EXPECT_EQ(byId(lpPierwszyProgPodatkowy, 2014), 85528.0L);
  EXPECT_EQ(byId(lpPierwszyProgPodatkowy, 2013), BrakWartosciLimitu);
  EXPECT_EQ(byId(lpLimitRocznyUlgaOdsetkowa, 2008), 212870.0L);
  EXPECT_EQ(byName(u"limitmaxkwotawplatnaikze", 2017), 5115.60L);
  EXPECT_EQ(byName(u"DataZlozeniaZeznSkalaMax", 2017), 43220.0L);
}

TEST(TaxYearExports, TextLookupsAssignTheCallersString) {
  auto byName = Find<TextFn>("LimitPodatkowyAsText");
  auto byId = Find<TextExFn>("LimitPodatkowyAsTextEx");
  ASSERT_TRUE(byName && byId);

  char16_t* s = nullptr;
  byName(&s, u"LIMITrocznyWYDATEKnaINTERNET", 2017);
  EXPECT_EQ(Take(s), QStringLiteral("760"));
  byName(&s, u"lpDataZlozeniaZeznSkalaMax", 2017);
  EXPECT_EQ(Take(s), QStringLiteral("30.04.2018"));
  byId(&s, lpKwotaZmniejszajacaPodatek, 2017);
  EXPECT_EQ(Take(s), QStringLiteral("<BRAK LIMITU>"));
  byId(&s, lpLimitMAXKwotaWplatNaIKZE, 2017);
  EXPECT_EQ(Take(s), QStringLiteral("5115,60"));

  // The callee releases what the variable held before assigning.
  byId(&s, lpLimitRocznyKUPSPJedenStosunekBezDojazdu, 2017);
  byId(&s, lpLimitRocznyKUPSPKilkaStosunkowDojazd, 2017);
  EXPECT_EQ(Take(s), QStringLiteral("2502,56"));

  // Unrecognised names, identifier 0 and identifiers above 51 empty it.
  byId(&s, lpPierwszyProgPodatkowy, 2017);
  byName(&s, u"lpLimitRocznyWydatekNaInternet", 2017);
  EXPECT_EQ(s, nullptr);
  byId(&s, lpPierwszyProgPodatkowy, 2017);
  byId(&s, 0, 2017);
  EXPECT_EQ(s, nullptr);
  byId(&s, lpPierwszyProgPodatkowy, 2017);
  byId(&s, 52, 2017);
  EXPECT_EQ(s, nullptr);
  byName(&s, nullptr, 2017);
  EXPECT_EQ(s, nullptr);
  byName(nullptr, u"PierwszyProgPodatkowy", 2017);  // nowhere to write: nothing happens
}

QString LastError() {
  auto lastError = Find<LastErrorFn>("LimitPodatkowyLastError");
  if (!lastError) return QStringLiteral("<no export>");
  char16_t* s = nullptr;
  lastError(&s);
  return Take(s);
}

// One call of an export, with its answer as text ("" for an empty text).
struct ExportCall {
  const char* name;
  std::function<QString()> call;
  QString answer;
  bool unrecognised;  // the last error says "Nierozpoznany rodzaj limitu"
};

QString ValueText(long double v) { return QString::number(static_cast<double>(v), 'f', 2); }

class TaxYearExportErrors : public ::testing::TestWithParam<ExportCall> {};

// Every lookup sets the last error of its own call: an unrecognised limit in a
// value lookup, or an identifier above 51 in a text lookup, answers the
// sentinel (or an empty text) and "Nierozpoznany rodzaj limitu"; a lookup that
// succeeds, a text lookup of an unknown name and identifier 0 leave it empty.
TEST_P(TaxYearExportErrors, AnswerAndLastError) {
  const ExportCall& c = GetParam();
  // A failed lookup first, so that a success visibly clears the error.
  Find<LimitExFn>("LimitPodatkowyEx")(0, 2017);
  ASSERT_EQ(LastError(), QStringLiteral("Nierozpoznany rodzaj limitu"));
  EXPECT_EQ(c.call(), c.answer) << c.name;
  EXPECT_EQ(LastError(), c.unrecognised ? QStringLiteral("Nierozpoznany rodzaj limitu") : QString()) << c.name;
}

QString ByName(const char16_t* name) { return ValueText(Find<LimitFn>("LimitPodatkowy")(name, 2017)); }
QString ById(std::uint8_t id) { return ValueText(Find<LimitExFn>("LimitPodatkowyEx")(id, 2017)); }
QString TextByName(const char16_t* name) {
  char16_t* s = nullptr;
  Find<TextFn>("LimitPodatkowyAsText")(&s, name, 2017);
  return Take(s);
}
QString TextById(std::uint8_t id) {
  char16_t* s = nullptr;
  Find<TextExFn>("LimitPodatkowyAsTextEx")(&s, id, 2017);
  return Take(s);
}

const QString kSentinel = ValueText(LimitPodatkowyNierozpoznany);

INSTANTIATE_TEST_SUITE_P(
    Table, TaxYearExportErrors,
    ::testing::Values(
        ExportCall{"value by name", [] { return ByName(u"PierwszyProgPodatkowy"); }, "85528.00", false},
        ExportCall{"value of an unknown name", [] { return ByName(u"Nieznany"); }, kSentinel, true},
        ExportCall{"value of a prefixed name", [] { return ByName(u"lpPierwszyProgPodatkowy"); }, kSentinel, true},
        ExportCall{"value of no name", [] { return ByName(nullptr); }, kSentinel, true},
        ExportCall{"value by identifier", [] { return ById(lpPierwszyProgPodatkowy); }, "85528.00", false},
        ExportCall{"value of identifier 0", [] { return ById(0); }, kSentinel, true},
        ExportCall{"value of identifier 52", [] { return ById(52); }, kSentinel, true},
        ExportCall{"text by name", [] { return TextByName(u"LimitRocznyWydatekNaInternet"); }, "760", false},
        ExportCall{"text of an unknown name", [] { return TextByName(u"Nieznany"); }, "", false},
        ExportCall{"text by identifier", [] { return TextById(lpLimitMAXKwotaWplatNaIKZE); }, "5115,60", false},
        ExportCall{"text of identifier 0", [] { return TextById(0); }, "", false},
        ExportCall{"text of identifier 52", [] { return TextById(52); }, "", true},
        ExportCall{"text of identifier 255", [] { return TextById(255); }, "", true}));

TEST(TaxYearExports, TheSentinelIsBelowEveryLimit) {
  auto byId = Find<LimitExFn>("LimitPodatkowyEx");
  ASSERT_TRUE(byId);
  for (int id = 1; id <= 51; ++id) {
    for (int rok : {2001, 2017, 2018}) EXPECT_GT(byId(static_cast<std::uint8_t>(id), rok), LimitPodatkowyNierozpoznany);
  }
}

}  // namespace

}  // namespace Tq2017_LimityExports_test
