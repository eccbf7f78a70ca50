/*
 * Pins down the results of the general helpers, from the sorted variant list and the counted
 * in-memory files to command-line switches, version texts, URLs and window placement. Rules with
 * many inputs run as parameterised cases, the others as single tests. The MemFile functions and
 * the free list keep state beyond one call, so the order of the calls matters in their tests,
 * while TMemFileBuffer is tried on a local object.
 */
#include "vosk2lib/ekspedon/UMRVClasses2.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace UMRVClasses2_test {

namespace {

using namespace ekspedon;

// ---- TVariantList -------------------------------------------------------------------

TEST(VariantList, NamesAreSortedUniqueAndCaseInsensitive) {
  TVariantList list;
  // "alfa" goes in front of "Zeta", and "Beta" between them, so "Zeta" ends at index 2. Adding
  // "ZETA" then finds that entry, returns its index 2 and leaves the count at 3.
  EXPECT_EQ(list.Add(QStringLiteral("Zeta"), 1), 0);
  EXPECT_EQ(list.Add(QStringLiteral("alfa"), 2), 0);
  EXPECT_EQ(list.Add(QStringLiteral("Beta"), 3), 1);
  EXPECT_EQ(list.Add(QStringLiteral("ZETA"), 4), 2);  // replaces
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Names(0), QLatin1String("alfa"));
  // The replacement changes the value, but the name keeps its first spelling.
  EXPECT_EQ(list.Names(2), QLatin1String("Zeta"));
  EXPECT_EQ(list.GetVariantByName(QStringLiteral("zeta")).toInt(), 4);
  EXPECT_EQ(list.GetVariants(1).toInt(), 3);
  list.SetVariants(1, QStringLiteral("x"));
  EXPECT_EQ(list.GetVariantByName(QStringLiteral("BETA")).toString(), QLatin1String("x"));
  EXPECT_THROW(list.GetVariants(3), std::out_of_range);
}

TEST(VariantList, MissingNameGivesAnEmptyVariantAndNoKey) {
  TVariantList list;
  list.Add(QStringLiteral("a"), 1);
  const QVariant v = list.GetVariantByName(QStringLiteral("b"));
  EXPECT_TRUE(TVariantList::IsNull(v));
  // The status tells how the last call went: a failed lookup sets svl_NoKey, and the next
  // successful Add puts it back to svl_OK.
  EXPECT_EQ(list.Status(), TVLStatus::svl_NoKey);
  list.Add(QStringLiteral("c"), 2);
  EXPECT_EQ(list.Status(), TVLStatus::svl_OK);
  EXPECT_FALSE(list.IsKey(QStringLiteral("d")));
  EXPECT_EQ(list.Status(), TVLStatus::svl_NoKey);
  EXPECT_TRUE(list.IsKey(QStringLiteral("A")));
  list.SetVariantByName(QStringLiteral("d"), 5);
  EXPECT_EQ(list.GetVariantByName(QStringLiteral("d")).toInt(), 5);
  // A variant holding a null pointer counts as null; one holding the number 0 is a value.
  EXPECT_TRUE(TVariantList::IsNull(QVariant::fromValue(nullptr)));
  EXPECT_FALSE(TVariantList::IsNull(QVariant(0)));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Status(), TVLStatus::svl_OK);
}

// ---- In-memory files ---------------------------------------------------------------------

TEST(MemFiles, SecondAddOnlyCountsAndKeepsTheFirstContent) {
  QByteArray first("first page"), second("second page");
  QBuffer a(&first), b(&second);
  a.open(QIODevice::ReadOnly);
  b.open(QIODevice::ReadOnly);
  a.seek(6);  // copied from the current position
  MemFileAdd(QStringLiteral("Strona.htm"), &a);
  MemFileAdd(QStringLiteral("STRONA.HTM"), &b);
  auto s = MemFileOpen(QStringLiteral("strona.htm"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->readAll(), QByteArray("page"));
  // Two adds made the use count 2, so the first deletion brings it to 1 and the content stays; the
  // second one below removes it.
  MemFileDelete(QStringLiteral("Strona.htm"));
  s = MemFileOpen(QStringLiteral("Strona.htm"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->pos(), 0);  // opened again at the start
  EXPECT_EQ(s->readAll(), QByteArray("page"));
  MemFileDelete(QStringLiteral("Strona.htm"));
  EXPECT_EQ(MemFileOpen(QStringLiteral("Strona.htm")), nullptr);
  MemFileDelete(QStringLiteral("Strona.htm"));  // not stored: nothing
  EXPECT_EQ(MemFileOpen(QStringLiteral("never")), nullptr);
}

TEST(MemFiles, StoreRulesForNamesAndMissingStreams) {
  TMemFileBuffer store;
  // An empty name is refused with -1 and nothing is stored, whereas a missing stream still takes
  // an entry and a use count.
  EXPECT_EQ(store.Add(QString(), nullptr), -1);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.Add(QStringLiteral("b"), nullptr), 0);
  EXPECT_EQ(store.FileByName(QStringLiteral("b")), nullptr);  // stored without a stream
  EXPECT_EQ(store.UseCount(QStringLiteral("B")), 1);
  // "a" sorts before "b" and moves it to index 1, which is what the repeated add of "B" then
  // returns.
  EXPECT_EQ(store.Add(QStringLiteral("a"), nullptr), 0);
  EXPECT_EQ(store.Add(QStringLiteral("B"), nullptr), 1);
  EXPECT_EQ(store.UseCount(QStringLiteral("b")), 2);
  store.Clear();
  EXPECT_EQ(store.Count(), 0);
}

TEST(FreeList, KeepsObjectsAlive) {
  auto item = std::make_shared<int>(7);
  std::weak_ptr<int> weak = item;
  AddToFreeList(item);
  // Once the test gives up its own pointer, the free list holds the remaining reference.
  item.reset();
  EXPECT_FALSE(weak.expired());
}

// ---- Folders --------------------------------------------------------------------------

TEST(Folders, ShellFoldersComeFromTheXdgDataFolder) {
  const QString user = GetUserAppDataDir();
  EXPECT_TRUE(user.endsWith(QLatin1Char('/')));
  EXPECT_EQ(user, GetShellFolder(QStringLiteral("AppData"), TShellFolderRoot::CurrentUser, QString()));
  EXPECT_EQ(GetCommonAppDataDir(), GetShellFolder(QStringLiteral("Common AppData"), TShellFolderRoot::LocalMachine, {}));
  // A folder name that is not known gives the default, with the trailing "/" added.
  EXPECT_EQ(GetShellFolder(QStringLiteral("Unknown"), TShellFolderRoot::CurrentUser, QStringLiteral("/def")),
            QLatin1String("/def/"));
}

TEST(Folders, EnvFolderUsesTheDefaultWhenUnset) {
  EXPECT_EQ(GetEnvFolder(QStringLiteral("koltar_no_such_variable"), QStringLiteral("/default")),
            QLatin1String("/default/"));
  // The variable is set in capitals and asked for in small letters, so the lookup must bridge the
  // case. It is unset afterwards because the environment belongs to the whole process.
  qputenv("KOLTAR_TEST_FOLDER", "/some/where");
  EXPECT_EQ(GetEnvFolder(QStringLiteral("koltar_test_folder"), QStringLiteral("/default")),
            QLatin1String("/some/where/"));
  qunsetenv("KOLTAR_TEST_FOLDER");
}

// ---- Texts and command line ------------------------------------------------------------------

TEST(Texts, NameAndValueParts) {
  // The first "=" divides the text, so the value may contain more of them; without one the whole
  // text is the name.
  EXPECT_EQ(ExtractNamePart(QStringLiteral("a=b=c")), QLatin1String("a"));
  EXPECT_EQ(ExtractValuePart(QStringLiteral("a=b=c")), QLatin1String("b=c"));
  EXPECT_EQ(ExtractNamePart(QStringLiteral("abc")), QLatin1String("abc"));
  EXPECT_TRUE(ExtractValuePart(QStringLiteral("abc")).isEmpty());
  // The bytes B9 and EA are "ą" and "ę" in Windows-1250.
  EXPECT_EQ(PAnsiCharToString("\xB9\xEA"), QStringLiteral("ąę"));
  EXPECT_TRUE(PAnsiCharToString(nullptr).isEmpty());
  EXPECT_EQ(UpperCaseW(QStringLiteral("zażółć")), QStringLiteral("ZAŻÓŁĆ"));
}

struct ParamCase {
  const char* name;
  int index;
  const char* value;
};

class FindParamTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(FindParamTest, FindsSwitches) {
  // "x" stands twice, as the switch at index 4 and as name=value at index 5; the expected answer
  // is 5 with the value "1". A bare entry is found too but has an empty value, and an absent name
  // gives -1.
  const QStringList params{QStringLiteral("plik.Koltar2017"), QStringLiteral("/O=plik.xml"), QStringLiteral("-q"),
                           QStringLiteral("Tryb=test"), QStringLiteral("-x"), QStringLiteral("x=1")};
  EXPECT_EQ(FindParam(params, QString::fromLatin1(GetParam().name)), GetParam().index) << GetParam().name;
  EXPECT_EQ(GetParamValue(params, QString::fromLatin1(GetParam().name)), QString::fromLatin1(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindParamTest,
                         ::testing::Values(ParamCase{"O", 1, "plik.xml"}, ParamCase{"o", 1, "plik.xml"},
                                           ParamCase{"Q", 2, ""}, ParamCase{"tryb", 3, "test"},
                                           ParamCase{"x", 5, "1"},  // name=value entries first
                                           ParamCase{"plik.koltar2017", 0, ""}, ParamCase{"none", -1, ""}));

TEST(CommandLine, ParamListLeavesOutTheProgram) {
  const QStringList& params = GetParamList();
  EXPECT_FALSE(params.contains(QCoreApplication::applicationFilePath()));
  EXPECT_FALSE(ParamExists(QStringLiteral("koltar-never-given")));
}

// ---- Version texts -------------------------------------------------------------------------

struct VersionsCase {
  const char* a;
  const char* b;
  int expected;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionsCase> {};

// Parts are compared as numbers, so 1.2 is below 1.10, and missing parts count as 0, so V_2 equals
// V_2.0.0.0. The answer -2 means that a text could not be compared: no "V_", nothing after it, or
// a part that is not a number.
TEST_P(CompareVersionsTest, NeedsThePrefix) {
  EXPECT_EQ(CompareVersions(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionsTest,
                         ::testing::Values(VersionsCase{"V_1.2.0.0", "V_1.10", -1},
                                           VersionsCase{"1.2.0.0", "V_1.2.0.0", -2},
                                           VersionsCase{"V_2", "V_2.0.0.0", 0}, VersionsCase{"V_1.3", "V_1.2.9", 1},
                                           VersionsCase{"V_", "V_1", -2}, VersionsCase{"V_1.b", "V_1", -2}));

// ---- E-mail and URLs ----------------------------------------------------------------------

TEST(Mailto, EncodesBreaksAndBlanks) {
  // CR LF becomes a single %0A and "ń" stays as it is. The "%" of the input gives %25 once, so the
  // escapes added for other characters are not escaped again.
  EXPECT_EQ(MailtoEncode(QStringLiteral("Dzień dobry\r\nlinia")), QStringLiteral("Dzień%20dobry%0Alinia"));
  EXPECT_EQ(MailtoEncode(QStringLiteral("100% a&b #1?")), QLatin1String("100%25%20a%26b%20%231%3F"));
  EXPECT_EQ(MailtoAddress(QStringLiteral("a@b.pl"), QString(), QString()), QLatin1String("mailto:a@b.pl"));
  EXPECT_EQ(MailtoAddress(QStringLiteral("a@b.pl"), QStringLiteral("UPO"), QString()),
            QLatin1String("mailto:a@b.pl?subject=UPO"));
  // A body without a subject still carries an empty subject field in front.
  EXPECT_EQ(MailtoAddress(QStringLiteral("a@b.pl"), QString(), QStringLiteral("x y")),
            QLatin1String("mailto:a@b.pl?subject=&body=x%20y"));
}

struct UrlCase {
  const char* url;
  const char* without;
  const char* anchor;
};

class UrlPartsTest : public ::testing::TestWithParam<UrlCase> {};

// Without "#" the query stays in the address. With one, the address ends at the first "?" or "#",
// and a "?" ahead of the "#" leaves the anchor empty.
TEST_P(UrlPartsTest, SplitsTheAnchor) {
  EXPECT_EQ(UrlWithoutAnchor(QString::fromLatin1(GetParam().url)), QString::fromLatin1(GetParam().without));
  EXPECT_EQ(UrlAnchor(QString::fromLatin1(GetParam().url)), QString::fromLatin1(GetParam().anchor));
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlPartsTest,
                         ::testing::Values(UrlCase{"page.htm?x=1", "page.htm?x=1", ""},
                                           UrlCase{"page.htm?x=1#a", "page.htm", ""},
                                           UrlCase{"page.htm#a", "page.htm", "a"},
                                           UrlCase{"page.htm#a?x=1", "page.htm", "a"},
                                           UrlCase{"page.htm", "page.htm", ""}, UrlCase{"#top", "", "top"}));

// ---- Window placement and unique names -------------------------------------------------------

struct FitCase {
  QRect form;
  QPoint expected;
};

class FitFormTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFormTest, KeepsAtLeastHalfInsideTheWorkArea) {
  // For a form of 400 by 300 the largest left edge is 1000 - 200 = 800 and the largest top is 800
  // - 150 = 650. Edges below 0 are moved to 0, and this wins for a form larger than the area.
  const QRect workArea(0, 0, 1000, 800);
  EXPECT_EQ(FitFormToWorkAreaPos(GetParam().form, workArea), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitFormTest,
                         ::testing::Values(FitCase{QRect(100, 100, 400, 300), QPoint(100, 100)},  // inside: unchanged
                                           FitCase{QRect(900, 100, 400, 300), QPoint(800, 100)},  // too far right
                                           FitCase{QRect(700, 100, 400, 300), QPoint(700, 100)},  // half inside
                                           FitCase{QRect(100, 700, 400, 300), QPoint(100, 650)},  // too low
                                           FitCase{QRect(-50, -20, 400, 300), QPoint(0, 0)},      // left/above
                                           FitCase{QRect(0, 0, 3000, 2000), QPoint(0, 0)}));      // larger

TEST(NewUniqueID, HasThreePartsAndCounts) {
  const QString a = NewUniqueID();
  const QString b = NewUniqueID();
  // The last group captures the counter, which two calls in a row must raise by exactly one.
  const QRegularExpression form(QStringLiteral("^\\d+-\\d+\\.\\d{10}-(\\d+)$"));
  const auto ma = form.match(a), mb = form.match(b);
  ASSERT_TRUE(ma.hasMatch()) << a.toStdString();
  ASSERT_TRUE(mb.hasMatch()) << b.toStdString();
  EXPECT_EQ(mb.captured(1).toInt(), ma.captured(1).toInt() + 1);
  EXPECT_NE(a, b);
}

}  // namespace

}  // namespace UMRVClasses2_test
