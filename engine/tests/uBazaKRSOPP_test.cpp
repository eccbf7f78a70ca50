// The public-benefit organisation register: loading the list, the KRS index,
// the per-copy current record, the load errors, the shipped sample list and
// the exported FindOPP (found by name, as the program's modules find it).

#include "engine/uBazaKRSOPP.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "testing/TestEnvironment.h"

namespace uBazaKRSOPP_test {

namespace {

QByteArray Fixture() {
  QFile f(koltar::testing::TestDataPath(QStringLiteral("wykaz_opp_test.csv")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  return f.readAll();
}

QByteArray Cp1250(const char* utf8) { return UnicodeToCp1250(QString::fromUtf8(utf8)); }

struct FindCase {
  const char* krs;
  int index;  // -1: not listed
  const char* nazwa;
  const char* miejscowosc;
};

class BazaKRSFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(BazaKRSFind, FindsExactlyTheIndexedNumber) {
  const TBazaKRS baza(Fixture());
  const FindCase& c = GetParam();
  const std::optional<TOrganizacjaOPP> found = baza.Find(QString::fromUtf8(c.krs));
  if (c.index < 0) {
    EXPECT_FALSE(found.has_value());
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Index, c.index);
  EXPECT_EQ(found->Nazwa, QString::fromUtf8(c.nazwa));
  EXPECT_EQ(found->Miejscowosc, QString::fromUtf8(c.miejscowosc));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, BazaKRSFind,
    ::testing::Values(
        // Doubled quotes of the file become single ones.
        FindCase{"0000000042", 3, "FUNDACJA TESTOWA \"PIERWSZA\"", "Warszawka"},
        // A name with a comma stays whole and the columns after it stay in place;
        // of two lines with one number the first is found.
        FindCase{"0000000007", 4, "STOWARZYSZENIE TESTOWE, KOŁO NR 2", "Łódeczka"},
        // A short number in the file is indexed padded to ten digits.
        FindCase{"0000012345", 5, "KRÓTKI NUMER W PLIKU", "Krótkowo"},
        // A line with fewer cells answers empty cells.
        FindCase{"0000000099", 7, "WIERSZ BEZ MIEJSCOWOŚCI", ""},
        // The look-up does not pad.
        FindCase{"42", -1, "", ""}, FindCase{"12345", -1, "", ""}, FindCase{"0000000043", -1, "", ""},
        FindCase{"", -1, "", ""}, FindCase{"0000000000", -1, "", ""}));

TEST(BazaKRS, CountsEveryLineOfTheList) {
  const QByteArray data = Fixture();
  const TBazaKRS baza(data);
  EXPECT_TRUE(baza.LoadError().isEmpty());
  EXPECT_EQ(baza.Count(), 5 + 3);
  ASSERT_TRUE(data.endsWith("\r\n"));
  // The final line break adds no line; LF and CR alone end lines too.
  EXPECT_EQ(TBazaKRS(data.chopped(2)).Count(), 5 + 3);
  EXPECT_EQ(TBazaKRS(QByteArray("\"KRS\"\n\"1\"\r\"2\"\r\n\r\n\"3\"")).Count(), 5);
}

TEST(BazaKRS, CurrentRecordBelongsToTheCopy) {
  TBazaKRS a(Fixture());
  TBazaKRS b = a;
  EXPECT_EQ(a.CurrentIndex(), -1);
  EXPECT_TRUE(a.Nazwa().isEmpty());

  ASSERT_TRUE(a.FindOPP(QStringLiteral("0000000042")));
  ASSERT_TRUE(b.FindOPP(QStringLiteral("0000000007")));
  EXPECT_EQ(a.KRS(), QStringLiteral("0000000042"));
  EXPECT_EQ(a.Nazwa(), QStringLiteral("FUNDACJA TESTOWA \"PIERWSZA\""));
  EXPECT_EQ(b.Miejscowosc(), QStringLiteral("Łódeczka"));

  // A failed look-up leaves the current record unchanged.
  EXPECT_FALSE(a.FindOPP(QStringLiteral("42")));
  EXPECT_EQ(a.CurrentIndex(), 3);

  // Writing the index makes that line current, the header included.
  a.SetCurrentIndex(2);
  EXPECT_EQ(a.KRS(), QStringLiteral("NR KRS"));
  EXPECT_EQ(a.Miejscowosc(), QStringLiteral("MIEJSCOWOSC"));
  a.SetCurrentIndex(6);
  EXPECT_EQ(a.Nazwa(), QStringLiteral("DRUGI WPIS TEGO SAMEGO NUMERU"));
  a.SetCurrentIndex(8);
  EXPECT_EQ(a.CurrentIndex(), -1);
  EXPECT_TRUE(a.KRS().isEmpty());
  EXPECT_FALSE(a.Record(8).has_value());
  EXPECT_FALSE(a.Record(-1).has_value());
  EXPECT_EQ(a.Record(6)->Miejscowosc, QStringLiteral("Drugowo"));
}

TEST(BazaKRS, FindsAlternativeHeaderNamesAndIgnoresCase) {
  const TBazaKRS baza(Cp1250("\"tytuł\"\r\n\"nazwa\",\"krs\",\"Miejscowość\"\r\n\"Abc\",\"00000ab123\",\"Ząb\"\r\n"));
  EXPECT_TRUE(baza.LoadError().isEmpty());
  const auto found = baza.Find(QStringLiteral("00000AB123"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Nazwa, QStringLiteral("Abc"));
  EXPECT_EQ(found->Miejscowosc, QStringLiteral("Ząb"));
}

TEST(BazaKRS, HeaderWithoutNameColumnsAnswersEmptyTexts) {
  TBazaKRS baza(QByteArray("\"NR KRS\"\r\n\"0000000001\"\r\n"));
  ASSERT_TRUE(baza.FindOPP(QStringLiteral("0000000001")));
  EXPECT_TRUE(baza.Nazwa().isEmpty());
  EXPECT_TRUE(baza.Miejscowosc().isEmpty());
}

struct BadListCase {
  const char* what;
  QByteArray data;
};

class BazaKRSLoadError : public ::testing::TestWithParam<BadListCase> {};

TEST_P(BazaKRSLoadError, UnusableListIsEmptyAndSaysWhy) {
  const TBazaKRS baza(GetParam().data);
  EXPECT_FALSE(baza.LoadError().isEmpty()) << GetParam().what;
  EXPECT_TRUE(baza.LoadError().contains(QStringLiteral("organizacji pożytku publicznego")));
  EXPECT_EQ(baza.Count(), 0);
  EXPECT_FALSE(baza.Find(QStringLiteral("0000000001")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Lists, BazaKRSLoadError,
                         ::testing::Values(BadListCase{"empty", QByteArray()},
                                           BadListCase{"one line", QByteArray("\"NR KRS\",\"NAZWA\"\r\n")},
                                           BadListCase{"no KRS column",
                                                       QByteArray("\"Lp\",\"NAZWA\"\r\n1,\"0000000001\"\r\n")}));

TEST(BazaKRS, MissingResourceIsReported) {
  const TBazaKRS baza = TBazaKRS::FromProgramResource(QStringLiteral("BRAK_TAKIEGO_ZASOBU"));
  EXPECT_EQ(baza.LoadError(),
            QStringLiteral("Nie odnaleziono wykazu organizacji pożytku publicznego w zasobach programu "
                           "(zasób \"BRAK_TAKIEGO_ZASOBU\")."));
  EXPECT_EQ(baza.Count(), 0);
  EXPECT_TRUE(TBazaKRS().LoadError().isEmpty());
}

struct SplitCase {
  const char* line;
  std::vector<const char*> cells;
};

class BazaKRSSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BazaKRSSplit, SplitsQuotedCells) {
  QStringList expected;
  for (const char* c : GetParam().cells) expected.append(QString::fromUtf8(c));
  EXPECT_EQ(TBazaKRS::SplitCells(QString::fromUtf8(GetParam().line)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BazaKRSSplit,
    ::testing::Values(SplitCase{"", {""}}, SplitCase{",,", {"", "", ""}}, SplitCase{"1,\"a\",b", {"1", "a", "b"}},
                      SplitCase{"\"a,b\",c", {"a,b", "c"}}, SplitCase{"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                      SplitCase{"\"\"\"\"", {"\""}}, SplitCase{"\"\",\"\"", {"", ""}},
                      // An unterminated quote takes the rest of the line.
                      SplitCase{"\"abc,def", {"abc,def"}}));

TEST(BazaKRSShared, ProgramListLoadsTheShippedSample) {
  QByteArray raw;
  ASSERT_TRUE(FindProgramResource(QStringLiteral("wykaz.opp"), raw));
  EXPECT_TRUE(raw.startsWith("\"PRZYK"));

  const TBazaKRS& baza = GetBazaKRS();
  EXPECT_EQ(&baza, &GetBazaKRS());
  EXPECT_TRUE(baza.LoadError().isEmpty()) << baza.LoadError().toStdString();
  EXPECT_EQ(baza.Count(), 5 + 3);
  const auto comma = baza.Find(QStringLiteral("9999000002"));
  ASSERT_TRUE(comma.has_value());
  EXPECT_EQ(comma->Nazwa, QStringLiteral("PRZYKŁADOWE STOWARZYSZENIE TESTOWE, ODDZIAŁ PRÓBNY"));
  EXPECT_EQ(comma->Miejscowosc, QStringLiteral("TESTOWICE"));
  const auto quote = baza.Find(QStringLiteral("9999000003"));
  ASSERT_TRUE(quote.has_value());
  EXPECT_EQ(quote->Nazwa, QStringLiteral("PRZYKŁADOWA FUNDACJA TESTOWA \"ŹRÓDEŁKO\""));
  EXPECT_EQ(quote->Miejscowosc, QStringLiteral("ŻÓŁWIOWO"));
}

TEST(BazaKRSShared, ConcurrentLookUpsSeeOneList) {
  std::vector<std::thread> threads;
  std::vector<int> hits(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &hits] {
      for (int i = 0; i < 200; ++i)
        if (GetBazaKRS().Find(QStringLiteral("999900000%1").arg(1 + (i + t) % 5))) ++hits[t];
    });
  for (auto& th : threads) th.join();
  for (int h : hits) EXPECT_EQ(h, 200);
}

// Fixed-seed mutations of the fixture (bytes flipped, quotes, commas and line
// breaks inserted, lines cut): loading never fails hard, and a number found
// is the number of the line found.
TEST(BazaKRSFuzz, MutatedListsLoadSafely) {
  const QByteArray seed = Fixture();
  koltar::testing::SeededMutator mutator(20170101u, koltar::testing::CharTokens(QByteArray("\",\r\n\0\x9c", 6)),
                                         {seed});
  for (int run = 0; run < 300; ++run) {
    QByteArray data = mutator.Next();
    // Now and then also cut short.
    if (mutator.Pick(3) == 0) data.truncate(mutator.Pick(int(data.size()) + 1));
    TBazaKRS baza(data);
    for (int i = 0; i < baza.Count(); ++i) {
      const std::optional<TOrganizacjaOPP> line = baza.Record(i);
      ASSERT_TRUE(line.has_value());
      if (line->KRS.isEmpty() || line->KRS.size() > 10) continue;
      const QString padded = QString(10 - line->KRS.size(), QLatin1Char('0')) + line->KRS;
      const std::optional<TOrganizacjaOPP> found = baza.Find(padded);
      // Lines up to the header are not indexed, so a number may be missing;
      // a number found is the number of the line found.
      if (!found) continue;
      ASSERT_GE(found->Index, 0);
      ASSERT_LT(found->Index, baza.Count());
      const QString foundKRS = baza.Record(found->Index)->KRS;
      EXPECT_EQ(QString(10 - foundKRS.size(), QLatin1Char('0')) + foundKRS, padded);
    }
  }
}

using FindOPPFn = std::int16_t (*)(const char16_t*, char16_t**, char16_t**);

QString Take(char16_t*& s) {
  const QString r = s ? QString::fromUtf16(s) : QString();
  std::free(s);
  s = nullptr;
  return r;
}

char16_t* Malloced(const char16_t* text) {
  const std::size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
  auto* p = static_cast<char16_t*>(std::malloc(bytes));
  std::memcpy(p, text, bytes);
  return p;
}

TEST(BazaKRSExport, FindOPPIsExportedByName) {
  auto find = reinterpret_cast<FindOPPFn>(dlsym(RTLD_DEFAULT, "FindOPP"));
  ASSERT_NE(find, nullptr);

  char16_t* nazwa = Malloced(u"stara nazwa");
  char16_t* miejscowosc = nullptr;
  EXPECT_EQ(find(u"9999000003", &nazwa, &miejscowosc), -1);
  EXPECT_EQ(Take(nazwa), QStringLiteral("PRZYKŁADOWA FUNDACJA TESTOWA \"ŹRÓDEŁKO\""));
  EXPECT_EQ(Take(miejscowosc), QStringLiteral("ŻÓŁWIOWO"));

  // An unlisted number: false and two empty texts.
  nazwa = Malloced(u"stara nazwa");
  miejscowosc = Malloced(u"stara miejscowość");
  EXPECT_EQ(find(u"0000000001", &nazwa, &miejscowosc), 0);
  EXPECT_EQ(nazwa, nullptr);
  EXPECT_EQ(miejscowosc, nullptr);
  EXPECT_EQ(find(u"9999000001", nullptr, nullptr), -1);
  EXPECT_EQ(find(nullptr, &nazwa, nullptr), 0);
  EXPECT_EQ(nazwa, nullptr);
}

}  // namespace

}  // namespace uBazaKRSOPP_test
