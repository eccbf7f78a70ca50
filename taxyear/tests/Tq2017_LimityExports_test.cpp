// The tax-year exports, found by name in the running program (this test
// program exports its symbols and holds the library whole, like the program)
// and called through their pointers.

#include "taxyear/Tq2017_LimityExports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdlib>

#include "taxyear/Tq2017_Limity.h"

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

QString Take(char16_t*& s) {
  const QString r = s ? QString::fromUtf16(s) : QString();
  std::free(s);
  s = nullptr;
  return r;
}

TEST(TaxYearExports, EveryExportIsFoundByName) {
  for (const char* name : {"GetRokPodatkowy", "SetCzyKomunikatPrzekazanieDlaOPP", "GetOkresRozliczen", "LimitPodatkowy",
                           "LimitPodatkowyEx", "LimitPodatkowyAsText", "LimitPodatkowyAsTextEx"}) {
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

  // An unrecognised limit returns no value: NaN, never an exception.
  EXPECT_TRUE(std::isnan(byName(u"Nieznany", 2017)));
  EXPECT_TRUE(std::isnan(byName(u"lpPierwszyProgPodatkowy", 2017)));
  EXPECT_TRUE(std::isnan(byName(nullptr, 2017)));
  EXPECT_TRUE(std::isnan(byId(0, 2017)));
  EXPECT_TRUE(std::isnan(byId(52, 2017)));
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

}  // namespace
