// The update check: the answer's lines and dates, the list's sort and
// filter, and the request against a local update server.

#include "vosk2lib/UVosk2LIBVerList.h"

#include "testing/LocalServers.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UVosk2LibVerInfo.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDir>
#include <QRandomGenerator>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace UVosk2LIBVerList_test {

using namespace koltar::testing;

namespace {

// The MS-DOS packed date-and-time of a date with some time bits.
qint64 DosDate(int year, int month, int day, quint16 time = 0x1234) {
  // The date fills the upper 16 bits: 2018-03-15 gives 38 << 9 | 3 << 5 | 15 = 19567, then shifted
  // by 16. The widening to qint64 must come before that shift, because from 2048 on the date's own
  // top bit is set and the result no longer fits a signed 32-bit integer.
  return (qint64((year - 1980) << 9 | month << 5 | day) << 16) | time;
}

// The version also names the download and the description. Extra follows the date with no
// separator, so a fifth item has to bring its own comma.
QString Line(const char* version, const char* date, const char* extra = "") {
  return QStringLiteral("%1,http://127.0.0.1/%1.exe,opis %1,%2%3")
      .arg(QString::fromLatin1(version), QString::fromLatin1(date), QString::fromLatin1(extra));
}

// Keeps the list's order, so one comparison checks both which records are left and how they are
// sorted.
QStringList Versions(const TListVersions& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.GetItems(i).wersja;
  return out;
}

}  // namespace

// ---- Lines and dates ----------------------------------------------------------------

TEST(VersionLine, DosDateHighHalfOnly) {
  for (quint16 time : {quint16(0), quint16(0xFFFF), quint16(0x5A5A)})
    EXPECT_EQ(DosDateText(DosDate(2018, 3, 15, time)), QStringLiteral("2018-03-15"));
  // Zero has month 0 and day 0, and 30 February does not exist; both give an empty text instead of
  // a date rolled over to a neighbouring day.
  EXPECT_EQ(DosDateText(0), QString());
  EXPECT_EQ(DosDateText(DosDate(2018, 2, 30)), QString());
  EXPECT_EQ(DosDateText(DosDate(2050, 12, 31)), QStringLiteral("2050-12-31"));  // beyond 32-bit signed
}

TEST(VersionLine, ItemsQuotesAndMissingItems) {
  // The quoted item keeps its comma and turns each doubled quote into one. The sixth item has no
  // field and is dropped.
  const TRecordVersion r = ParseVersionLine(
      QStringLiteral("1.2.3.4, http://h/p.exe ,\"Opis, z \"\"cudzysłowem\"\"\",%1,Zeznawik,ignored")
          .arg(DosDate(2018, 1, 2)));
  EXPECT_EQ(r.wersja, QStringLiteral("1.2.3.4"));
  EXPECT_EQ(r.url, QStringLiteral(" http://h/p.exe "));  // blanks belong to the item
  EXPECT_EQ(r.opis, QStringLiteral("Opis, z \"cudzysłowem\""));
  EXPECT_EQ(r.data, QStringLiteral("2018-01-02"));
  EXPECT_EQ(r.AppName, QStringLiteral("Zeznawik"));

  // A missing date item leaves the date empty without raising, unlike an item that is present but
  // holds no date.
  const TRecordVersion shortLine = ParseVersionLine(QStringLiteral("1.0,u"));
  EXPECT_EQ(shortLine.url, QStringLiteral("u"));
  EXPECT_EQ(shortLine.opis, QString());
  EXPECT_EQ(shortLine.data, QString());
  EXPECT_EQ(shortLine.AppName, QString());
}

TEST(VersionLine, FirstDescriptionMarkerRemoved) {
  const QString marker = QStringLiteral("05.06.2013 - wersja 1.1.1.0 - ");
  const TRecordVersion r = ParseVersionLine(QStringLiteral("1,u,przed ") + marker + QStringLiteral("po ") + marker);
  EXPECT_EQ(r.opis, QStringLiteral("przed po ") + marker);
}

TEST(VersionLine, DateThatIsNoDateRaises) {
  // "0" is a readable number, yet it packs no valid date, so it raises just as the non-numeric
  // text does.
  EXPECT_THROW(ParseVersionLine(QStringLiteral("1,u,o,0")), EConvertError);
  EXPECT_THROW(ParseVersionLine(QStringLiteral("1,u,o,abc")), EConvertError);
}

// ---- Sort and filter ------------------------------------------------------------------------

TEST(ListVersions, HeaderOnlyGivesAnEmptyList) {
  TListVersions list;
  // The header's fourth item is the word "data", which would raise if the line were parsed as a
  // record, so it has to be dropped before parsing.
  list.SetAsString(QStringLiteral("wersja,plik,opis,data,aplikacja\r\n"));
  list.Filtruj();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ListVersions, OnlyVersionsNewerThanFromVersionNewestFirst) {
  TListVersions list;
  // The lines are built with date 0, which would raise. The replace swaps in a real date and
  // touches nothing else, because only the date item has a zero straight after a comma.
  list.SetAsString(QStringList{QStringLiteral("wersja,plik,opis,data"), Line("1.0.0.6", "0"), Line("1.0.0.5", "0"),
                               Line("1.1.0.0", "0")}
                       .join(QStringLiteral("\r\n"))
                       .replace(QStringLiteral(",0"), QStringLiteral(",%1").arg(DosDate(2018, 1, 1))));
  list.Filtr().FromVersion = QStringLiteral("1.0.0.5");
  list.Filtruj();
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("1.1.0.0"), QStringLiteral("1.0.0.6")}));
  EXPECT_EQ(list.GetItems(0).url, QStringLiteral("http://127.0.0.1/1.1.0.0.exe"));
}

TEST(ListVersions, FewerPartsCountAsZeroAndPrefixedTextsAreNoVersions) {
  TListVersions list;
  list.SetAsString(QStringLiteral("1.1,u\n1.1.0.1,u\nV_2.0,u\n2.0,u"));
  list.Filtr().FromVersion = QStringLiteral("1.1.0.0");
  list.Filtruj();
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("2.0"), QStringLiteral("1.1.0.1")}));

  // Filtruj builds the records again from the stored text, so 1.1 and V_2.0, dropped by the first
  // pass, can return. The upper bound is inclusive: 1.1 stays under ToVersion 1.1.
  list.Filtr().Clear();
  list.Filtr().ToVersion = QStringLiteral("1.1");
  list.Filtruj();
  // 1.1.0.1 and 2.0 are newer than 1.1; a text that is no version is never
  // newer and sorts after the versions.
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("1.1"), QStringLiteral("V_2.0")}));
}

TEST(ListVersions, BlankLinesAreSkipped) {
  const QString d = QString::number(DosDate(2018, 4, 1));
  TListVersions list;
  list.SetAsString(QStringLiteral("wersja,plik,opis,data\r\n1.0.0.7,u,o,") + d + QStringLiteral("\r\n\r\n  \n1.0.0.8,u,o,") + d +
                   QStringLiteral("\r\r\n"));
  // This bound would also hide a record made from a blank line, as an empty version is never
  // newer. That is why the count is checked again below with the filter cleared.
  list.Filtr().FromVersion = QStringLiteral("1.0.0.5");
  EXPECT_NO_THROW(list.Filtruj());
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("1.0.0.8"), QStringLiteral("1.0.0.7")}));
  // No filter at all: still no empty record.
  list.Filtr().Clear();
  EXPECT_NO_THROW(list.Filtruj());
  EXPECT_EQ(list.Count(), 2);
}

TEST(ListVersions, BadDateStopsWithTheRecordsReadBefore) {
  TListVersions list;
  // The third line's date raises, so 4.0 is never reached. 1.0 lies below the bound of 1.5 and
  // still stays, which shows that filtering runs only after all lines are read.
  list.SetAsString(QStringLiteral("1.0,u,o,%1\n2.0,u,o,%1\n3.0,u,o,0\n4.0,u,o,%1").arg(DosDate(2018, 1, 1)));
  list.Filtr().FromVersion = QStringLiteral("1.5");
  EXPECT_THROW(list.Filtruj(), EConvertError);
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("1.0"), QStringLiteral("2.0")}));  // unsorted, unfiltered
}

TEST(ListVersions, NoAnswerTextKeepsTheRecords) {
  TListVersions list;
  list.SetAsString(QStringLiteral("1.0,u"));
  list.Filtruj();
  // A null text gives Filtruj nothing to read, and it then leaves the earlier record in place
  // instead of emptying the list.
  list.SetAsString(QString());
  list.Filtruj();
  EXPECT_EQ(list.Count(), 1);
}

TEST(ListVersions, DateSortAndDateBoundsAreExclusive) {
  TListVersions list;
  // The dates run against the version numbers: 2.0 is dated after 3.0, so sorting by version by
  // mistake would give a different order.
  list.SetAsString(QStringLiteral("1.0,u,o,%1\n2.0,u,o,%2\n3.0,u,o,%3\n0.9,u,o,%4")
                       .arg(DosDate(2018, 1, 10))
                       .arg(DosDate(2018, 3, 1))
                       .arg(DosDate(2018, 2, 1))
                       .arg(DosDate(2017, 12, 31)));
  list.SetSortType(TSortType::stDate);
  list.Filtruj();
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("2.0"), QStringLiteral("3.0"), QStringLiteral("1.0"),
                                         QStringLiteral("0.9")}));
  // Both bounds equal the date of a record, 1.0 and 2.0, and both records drop out. An empty
  // bound, as set further down, does not limit that side.
  list.Filtr().FromDate = QStringLiteral("2018-01-10");
  list.Filtr().ToDate = QStringLiteral("2018-03-01");
  list.Filtruj();
  EXPECT_EQ(Versions(list), QStringList{QStringLiteral("3.0")});
  list.Filtr().ToDate.clear();
  list.Filtruj();
  EXPECT_EQ(Versions(list), (QStringList{QStringLiteral("2.0"), QStringLiteral("3.0")}));
  list.Filtr().FromDate.clear();
  list.Filtr().ToDate = QStringLiteral("2018-01-10");
  list.Filtruj();
  EXPECT_EQ(Versions(list), QStringList{QStringLiteral("0.9")});
}

// ---- The request ------------------------------------------------------------------------------

class VersionRequest : public ::testing::Test {
 protected:
  // The empty proxy values and the in-memory store keep the machine's own proxy and stored secrets
  // out of the test. OwnFileVersion later turns up as the list's FromVersion.
  TUpdateRequestSettings Request(const TLocalHttpServer& server) {
    TUpdateRequestSettings r;
    r.BaseAddress = server.BaseUrl();
    r.OwnFileVersion = QStringLiteral("1.0.0.5");
    r.InternetOptions.Secrets = std::make_shared<TMemorySecretStore>();
    r.InternetOptions.SystemProxy = [] { return TSystemProxyValues{}; };
    return r;
  }
  QString Direct() const { return PackText(QStringLiteral("IgnoreProxy=1\r\n")); }
};

TEST_F(VersionRequest, AnswerFillsTheListAndLeavesTheCurrentFolder) {
  const QString answer = QStringLiteral("wersja,plik,opis,data,aplikacja\r\n1.0.0.6,http://127.0.0.1/a.exe,Poprawki "
                                        "źdźbła,%1,Zeznawik\r\n1.0.0.4,http://127.0.0.1/b.exe,stara,%1,Zeznawik\r\n")
                             .arg(DosDate(2018, 3, 15));
  const QByteArray body = ZLibCompress(answer.toUtf8());
  // Declared before the server, as are the answer and body, so they outlive the handler that
  // refers to them.
  QString folderDuringRequest;
  TLocalHttpServer server([&](const TLocalRequest&) {
    folderDuringRequest = QDir::currentPath();
    return HttpAnswer(200, "OK", body);
  });
  const QString before = QDir::currentPath();
  const QString work = MakeTempDir(QStringLiteral("cwd"));
  ASSERT_TRUE(QDir::setCurrent(work));

  // Another thread watches the process's current folder the whole time.
  std::atomic<bool> stop{false};
  // Only the watcher touches this until join, so it needs no lock. It stores changes only: a
  // single entry means no other folder was seen.
  QStringList seen;
  // It looks at least once, even when the request ends before the thread is first scheduled.
  std::thread watcher([&] {
    do {
      const QString now = QDir::currentPath();
      if (seen.isEmpty() || seen.last() != now) seen << now;
    } while (!stop);
  });
  TListVersions list;
  // Set to the other order on purpose, so the check below proves that a successful download resets
  // the sort to stVersion.
  list.SetSortType(TSortType::stDate);
  const bool ok = DownloadListVersions(QStringLiteral("KOLTAR"), QStringLiteral("{8F2C-11}"), list, Direct(),
                                       Request(server));
  // The thread is joined and the folder restored before any further ASSERT. A failing ASSERT
  // returns at once, and destroying a thread that is still joinable ends the whole process.
  stop = true;
  watcher.join();
  const QString after = QDir::currentPath();
  QDir::setCurrent(before);
  // The canonical path resolves symbolic links, so a temporary folder reached through a link still
  // compares equal.
  EXPECT_EQ(seen, QStringList{QDir(work).canonicalPath()});

  ASSERT_TRUE(ok);
  EXPECT_EQ(after, QDir(work).canonicalPath());
  EXPECT_EQ(folderDuringRequest, QDir(work).canonicalPath());
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests().first().Target, "/external/ask.php?ask=4&p1=KOLTAR&p2=0&arch=zip&ID=\"{8F2C-11}\"");
  EXPECT_EQ(list.AsString(), answer);
  EXPECT_EQ(list.SortType(), TSortType::stVersion);
  EXPECT_EQ(list.Filtr().FromVersion, QStringLiteral("1.0.0.5"));
  EXPECT_EQ(list.Count(), 0);  // records come with Filtruj
  list.Filtruj();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItems(0).opis, QStringLiteral("Poprawki źdźbła"));
  EXPECT_EQ(list.GetItems(0).data, QStringLiteral("2018-03-15"));
  EXPECT_EQ(list.GetItems(0).AppName, QStringLiteral("Zeznawik"));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct TFailureCase {
  const char* name;
  int status;
  QByteArray body;
};

class VersionRequestFailure : public VersionRequest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(VersionRequestFailure, FalseAndTheListUntouched) {
  const TFailureCase& c = GetParam();
  TLocalHttpServer server([&](const TLocalRequest&) { return HttpAnswer(c.status, "X", c.body); });
  TListVersions list;
  list.SetAsString(QStringLiteral("poprzednia"));
  list.Filtr().FromVersion = QStringLiteral("9");
  EXPECT_FALSE(DownloadListVersions(QStringLiteral("KOLTAR"), QStringLiteral("id"), list, Direct(), Request(server)));
  EXPECT_EQ(list.AsString(), QStringLiteral("poprzednia"));
  EXPECT_EQ(list.Filtr().FromVersion, QStringLiteral("9"));
}

// The 404 carries a valid body, so the status alone must cause the failure. The other cases answer
// 200 and fail on their content: not compressed, cut after six bytes, compressed but empty, or no
// bytes at all.
INSTANTIATE_TEST_SUITE_P(Cases, VersionRequestFailure,
                         ::testing::Values(TFailureCase{"HttpError", 404, ZLibCompress("1.0,u")},
                                           TFailureCase{"NotZlib", 200, "1.0,u,o"},
                                           TFailureCase{"TruncatedZlib", 200, ZLibCompress("1.0,u,o,123").left(6)},
                                           TFailureCase{"EmptyText", 200, ZLibCompress("")},
                                           TFailureCase{"EmptyBody", 200, ""}),
                         [](const ::testing::TestParamInfo<TFailureCase>& i) { return std::string(i.param.name); });

TEST_F(VersionRequest, NoServerGivesFalse) {
  TUpdateRequestSettings r;
  // The port was free when asked for, so nothing is expected to answer there and the connection
  // itself fails.
  r.BaseAddress = QStringLiteral("http://127.0.0.1:%1").arg(FreeLocalPort());
  r.OwnFileVersion = QStringLiteral("1");
  r.InternetOptions.Secrets = std::make_shared<TMemorySecretStore>();
  TListVersions list;
  EXPECT_FALSE(DownloadListVersions(QStringLiteral("K"), QStringLiteral("id"), list, Direct(), r));
}

// Fixed-seed mutations of a valid answer: a conversion error is the only
// failure, and every record kept lies within the filter.
TEST(VersionListFuzz, MutatedAnswersAreHandled) {
  // The fixed seed repeats the same 2000 texts on every run, so a failure can be reproduced.
  QRandomGenerator gen(20180315);
  const QString seed = QStringLiteral("wersja,plik,opis,data\r\n1.0.0.6,\"http://h/a.exe\",\"o, \"\"q\"\"\",%1,Z\r\n"
                                      "2.1,u,o,%1\n\n3.0.0.0.1,u,,%1,A,B\r")
                           .arg(DosDate(2018, 3, 15));
  const QString alphabet = QStringLiteral("0123456789.,\"\r\n abV_-");
  for (int round = 0; round < 2000; ++round) {
    QString text = seed;
    // One to five edits, each replacing, removing or inserting a character. The emptiness check
    // matters because a position cannot be drawn from an empty text.
    for (int e = int(gen.bounded(1, 6)); e > 0 && !text.isEmpty(); --e) {
      const qsizetype at = gen.bounded(qsizetype(0), text.size());
      const QChar ch = alphabet.at(gen.bounded(alphabet.size()));
      switch (gen.bounded(3)) {
        case 0: text[at] = ch; break;
        case 1: text.remove(at, 1); break;
        default: text.insert(at, ch); break;
      }
    }
    TListVersions list;
    list.SetAsString(text);
    list.Filtr().FromVersion = QStringLiteral("1.0.0.5");
    try {
      list.Filtruj();
    } catch (const EConvertError&) {
      // After a conversion error the list holds the records read so far, still unfiltered, so the
      // bound below need not hold for them.
      continue;
    }
    for (int i = 0; i < list.Count(); ++i)
      EXPECT_EQ(CompareVersion(list.GetItems(i).wersja, QStringLiteral("1.0.0.5"), TVersionPrefix::None), 1);
  }
}

}  // namespace UVosk2LIBVerList_test
