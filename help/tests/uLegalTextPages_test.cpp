/*
 * Pins down how legal texts become HTML pages: bare addresses and stored links are turned into
 * anchors, pages are written to a temp folder, tags and entities are replaced, and an amount is
 * read from a report's XML. The string helpers are checked with tables of exact inputs and
 * outputs. The page tests share module-wide state, namely the installed services, the link-target
 * flag and the list of written pages, so their fixture sets the services up and resets all three
 * afterwards. Page numbers come from that same list, which is why the tests can predict file
 * names.
 */
#include "help/uLegalTextPages.h"

#include "platform/CodePage.h"
#include "testing/FuzzMutator.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>

namespace uLegalTextPages_test {

namespace {

// --- links ------------------------------------------------------------------------------------------

struct TextCase {
  // Printed when a link case fails; the line-break table leaves it empty because its test does not
  // print it.
  const char* what;
  // Input and expected output are decoded as UTF-8, so Polish letters can stand directly in the
  // tables.
  const char* in;
  const char* out;
};

class LinkifyTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LinkifyTest, BareAddressesOnly) {
  EXPECT_EQ(LinkifyUrls(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkifyTest,
    ::testing::Values(
        TextCase{"www gets the scheme in its href", "zob. www.podatki.gov.pl dalej",
                 "zob. <a href=HTTP://www.podatki.gov.pl>www.podatki.gov.pl</a> dalej"},
        TextCase{"https", "https://e-deklaracje.pl", "<a href=https://e-deklaracje.pl>https://e-deklaracje.pl</a>"},
        TextCase{"a parenthesis ends the address", "(http://x.pl/a)", "(<a href=http://x.pl/a>http://x.pl/a</a>)"},
        TextCase{"a break tag ends it", "http://x.pl<BR>", "<a href=http://x.pl>http://x.pl</a><BR>"},
        TextCase{"www inside a longer address is part of it", "(http://www.x.pl)",
                 "(<a href=http://www.x.pl>http://www.x.pl</a>)"},
        TextCase{"an address already linked is left alone", "<a href=http://x.pl>http://x.pl</a>",
                 "<a href=http://x.pl>http://x.pl</a>"},
        TextCase{"also when it stands bare elsewhere", "<a href=\"http://x.pl\">strona</a> i http://x.pl",
                 "<a href=\"http://x.pl\">strona</a> i <a href=http://x.pl>http://x.pl</a>"},
        TextCase{"an address inside another tag", "<img src=http://x.pl/a.png>", "<img src=http://x.pl/a.png>"},
        TextCase{"the same address twice", "www.a.pl i www.a.pl",
                 "<a href=HTTP://www.a.pl>www.a.pl</a> i <a href=HTTP://www.a.pl>www.a.pl</a>"},
        TextCase{"an address after an equals sign", "strona=www.a.pl", "strona=<a href=HTTP://www.a.pl>www.a.pl</a>"},
        TextCase{"no address", "bez adresu", "bez adresu"}));

class LineBreakTest : public ::testing::TestWithParam<TextCase> {};

// A CR LF pair turns into a lower-case break tag unless a capital <BR> touches it, in which case
// the pair just disappears.
TEST_P(LineBreakTest, LineBreaksBecomeBreakTags) {
  EXPECT_EQ(NormalizeLineBreaksToBR(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// In "a\r\n<BR>\r\nb" both pairs are absorbed and one <BR> remains. The absorption depends on
// letter case: "a<br>\r\nb" keeps its tag and gains a second one. A lone \n is not a line break
// here and passes through.
INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakTest,
                         ::testing::Values(TextCase{"", "a\r\nb", "a<br>b"}, TextCase{"", "a\r\n<BR>b", "a<BR>b"},
                                           TextCase{"", "a<BR>\r\nb", "a<BR>b"},
                                           TextCase{"", "a\r\n<BR>\r\nb", "a<BR>b"},
                                           TextCase{"", "a<br>\r\nb", "a<br><br>b"}, TextCase{"", "a\nb", "a\nb"}));

// Pages into a fresh folder; linked passages answered from a table.
class TPageServices : public ILegalTextPageServices {
 public:
  // File names are appended to this directly, so it has to end with a slash.
  QString Folder;
  // Keyed by the id with its braces, exactly as it stands in a stored link.
  std::map<QString, QString> Pages;
  // Collects the ids in the order of the calls, unknown ones too, so a test can tell what was
  // looked up.
  QStringList Asked;
  QString TempDirectory() override { return Folder; }
  // An id missing from the table yields a null string, which stands for a passage that cannot be
  // found; the link is then expected to stay in place.
  QString PodstawaPrawna(const QString& elemId) override {
    Asked << elemId;
    auto it = Pages.find(elemId);
    return it == Pages.end() ? QString() : it->second;
  }
  int TaxYear() override { return 2017; }
};

// The fixture keeps its own reference to the services it installs, so tests can change the folder
// or read the recorded ids after the module has been given the object.
class PagesTest : public koltar::testing::TempFolderTest {
 protected:
  void SetUp() override {
    services = std::make_shared<TPageServices>();
    services->Folder = temp.Path() + QLatin1Char('/');
    services->Pages[QStringLiteral("{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}")] = QStringLiteral("<b>Art. 45</b> żółć");
    SetLegalTextPageServices(services);
  }
  // The page list and the target flag outlive a single test. Without the deletion the next test's
  // first page would not get number 0, and without the reset its links would carry a target
  // attribute.
  void TearDown() override {
    DeleteTempHtmlFiles();
    SetLinkTargetTop(false);
    SetLegalTextPageServices(nullptr);
  }
  // Numbering starts at 0 and rises by one for each page written since the last deletion.
  QString Page(int n) const { return services->Folder + QStringLiteral("ZeznawikHtmlFile%1.html").arg(n); }
  // A file that cannot be opened reads as empty, so a page that was never written shows up as a
  // content mismatch.
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::shared_ptr<TPageServices> services;
};

// The stored form has escaped angle brackets but plain quotes. Its parts swap roles on resolving:
// the href holds the caption to display, while the element's text holds the id of the passage.
const QString kStoredLink = QStringLiteral(
    "zob. &lt;ConvertGUID href=\"art. 45 ust. 1 ustawy\"&gt;{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}&lt;/ConvertGUID&gt;.");

TEST_F(PagesTest, AStoredLinkBecomesALinkToAPageOfItsLegalBasis) {
  const QString text = ResolveLegalTextLinks(kStoredLink);
  EXPECT_EQ(text, QStringLiteral("zob. <a href=\"%1\">art. 45 ust. 1 ustawy</a>.").arg(Page(0)));
  // The id goes to the services with its braces, and just once for one link.
  EXPECT_EQ(services->Asked, QStringList({"{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}"}));
  // A linked passage is stored as it came plus a closing CR LF; unlike a page saved through
  // SaveLegalTextHtmlToTemp, it gets no header.
  EXPECT_EQ(Cp1250ToUnicode(Read(Page(0))), QStringLiteral("<b>Art. 45</b> żółć\r\n"));
  EXPECT_EQ(TempHtmlFiles(), QStringList({Page(0)}));
  // Resolving the same link again writes page 1 instead of reusing page 0, and the flag affects
  // only links built after it is set.
  SetLinkTargetTop(true);
  EXPECT_EQ(ResolveLegalTextLinks(kStoredLink),
            QStringLiteral("zob. <a target=\"_top\" href=\"%1\">art. 45 ust. 1 ustawy</a>.").arg(Page(1)));
}

// Unescaping happens even when the lookup fails, so the first case still turns into an ordinary
// anchor. The web link and the capital anchor deliberately carry a GUID the services do know: what
// keeps them unchanged is the href in one case and the letter case of the tag in the other.
TEST_F(PagesTest, LinksThatResolveToNothingStayAsTheyAre) {
  const struct {
    const char* what;
    const char* in;
    const char* out;
  } cases[] = {
      {"an unknown GUID, unescaped", "&lt;ConvertGUID href=\"art. 1\"&gt;{00000000-0000-0000-0000-000000000000}&lt;/ConvertGUID&gt;",
       "<a href=\"art. 1\">{00000000-0000-0000-0000-000000000000}</a>"},
      {"a web link", "<a href=\"http://www.podatki.gov.pl\">{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}</a>",
       "<a href=\"http://www.podatki.gov.pl\">{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}</a>"},
      {"a questionnaire link", "<a href=\"OpenZeznawik8D529EEE87524D759D1B7F5EC8C442BB\">Składki</a>",
       "<a href=\"OpenZeznawik8D529EEE87524D759D1B7F5EC8C442BB\">Składki</a>"},
      {"an anchor in capitals", "<A HREF=\"x\">{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}</A>",
       "<A HREF=\"x\">{0A370EC2-6D23-4A8D-A70F-6A0DB07FA591}</A>"},
      {"a closing tag first", "</a> i <a>", "</a> i <a>"},
      {"no caption", "<a href=\"x\"></a>", "<a href=\"x\"></a>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveLegalTextLinks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.what;
  // A link that stays unresolved must not leave a page behind.
  EXPECT_TRUE(TempHtmlFiles().isEmpty());
}

TEST_F(PagesTest, APageIsWrittenInWindows1250WithCrLfAndItsLinkedPages) {
  // One input covers the whole chain: a line break, a www address and a stored link, with letters
  // that need the Windows-1250 conversion.
  const QString path = SaveLegalTextHtmlToTemp(QStringLiteral("Wiersz ąę\r\nwww.podatki.gov.pl ") + kStoredLink);
  EXPECT_EQ(path, Page(1));  // the linked page was written first
  const QByteArray bytes = Read(path);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  const QString text = Cp1250ToUnicode(bytes);
  EXPECT_TRUE(text.startsWith(kShortPageHeader + QStringLiteral("Wiersz ąę<br>"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("<a href=HTTP://www.podatki.gov.pl>www.podatki.gov.pl</a>")));
  // The saved page refers to the linked one by its full path, so that file's name has to be known
  // before this text is finished.
  EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"%1\">art. 45 ust. 1 ustawy</a>").arg(Page(0))));
  EXPECT_EQ(TempHtmlFiles(), QStringList({Page(0), Page(1)}));
}

// Input that already begins with the short header is written unchanged apart from the closing CR
// LF.
TEST_F(PagesTest, AHeaderIsNotAddedTwice) {
  const QString path = SaveLegalTextHtmlToTemp(kShortPageHeader + QStringLiteral("<body>x</body></html>"));
  EXPECT_EQ(Cp1250ToUnicode(Read(path)), kShortPageHeader + QStringLiteral("<body>x</body></html>\r\n"));
}

TEST_F(PagesTest, EveryPageStaysListedUntilTheyAreDeleted) {
  const QString first = SaveLegalTextHtmlToTemp(QStringLiteral("pierwsza"));
  const QString second = SaveLegalTextHtmlToTemp(QStringLiteral("druga"));
  EXPECT_EQ(first, Page(0));
  EXPECT_EQ(second, Page(1));  // the first page, still shown, is not overwritten
  EXPECT_TRUE(Cp1250ToUnicode(Read(first)).contains(QStringLiteral("pierwsza")));
  EXPECT_EQ(TempHtmlFiles(), QStringList({first, second}));
  QFile::remove(first);  // a missing file is skipped
  DeleteTempHtmlFiles();
  EXPECT_FALSE(QFile::exists(second));
  EXPECT_TRUE(TempHtmlFiles().isEmpty());
  // Deleting empties the list and so restarts the numbering at 0.
  EXPECT_EQ(SaveLegalTextHtmlToTemp(QStringLiteral("trzecia")), Page(0));
}

TEST_F(PagesTest, AFolderThatCannotBeWrittenRaises) {
  // Names a subfolder the test does not create, so opening the page for writing fails.
  services->Folder = temp.FilePath(QStringLiteral("brak/"));
  EXPECT_THROW(SaveLegalTextHtmlToTemp(QStringLiteral("x")), ELegalTextPageError);
  // A page whose writing failed must not be listed, or the later deletion would look for it.
  EXPECT_TRUE(TempHtmlFiles().isEmpty());
}

// --- tags -------------------------------------------------------------------------------------------

TEST(TaggedSpansTest, SpansAreReplacedInOrderAndTheSearchGoesOn) {
  // Upper-casing makes it visible which stretches went through the callback.
  const auto upper = [](const QString& inner) { return inner.toUpper(); };
  const auto tags = [](const QString& text, const std::function<QString(const QString&)>& f) {
    return ReplaceTaggedSpans(text, QStringLiteral("<t>"), QStringLiteral("</t>"), f);
  };
  EXPECT_EQ(tags(QStringLiteral("a <t>b</t> c <t>d</t>"), upper), QStringLiteral("a B c D"));
  // A closing marker before the first opening one is left; nested opening
  // markers are removed from the inner text.
  EXPECT_EQ(tags(QStringLiteral("</t> <t>x <t>y</t> <t>z"), upper), QStringLiteral("</t> X Y <t>z"));
  // A result holding both markers is not searched again.
  EXPECT_EQ(tags(QStringLiteral("<t>a</t><t>b</t>"), [](const QString& i) -> QString { return QStringLiteral("<t>") + i + QStringLiteral("</t>"); }),
            QStringLiteral("<t>a</t><t>b</t>"));
  // An empty span still reaches the callback, which can therefore supply the whole text.
  EXPECT_EQ(tags(QStringLiteral("<t></t>"), [](const QString&) { return QStringLiteral("2017"); }), QStringLiteral("2017"));
}

// Runs without the page fixture, so the year here does not come from TPageServices.
TEST(TaxYearTagTest, AnyLetterCase) {
  EXPECT_EQ(ReplaceTaxYearTag(QStringLiteral("rok <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> i "
                                             "<ROK>rokpodatkowyzaktorydokonywanejestrozliczenie</ROK>")),
            QStringLiteral("rok 2017 i 2017"));
  // The tag alone is not enough: with any content other than the expected word, as here, tag and
  // text stay.
  EXPECT_EQ(ReplaceTaxYearTag(QStringLiteral("<rok>+1</rok>")), QStringLiteral("<rok>+1</rok>"));
}

TEST(EntitiesTest, BracketsAndQuotes) {
  // Only one level is decoded. In "&amp;lt;" no ampersand stands directly before "lt;", so it is
  // not taken for a bracket.
  EXPECT_EQ(UnescapeHtmlBrackets(QStringLiteral("&lt;b&gt;x&amp;lt;")), QStringLiteral("<b>x&amp;lt;"));
  // Quote entities are dropped, not converted to quote characters, and other entities remain.
  EXPECT_EQ(RemoveQuotEntities(QStringLiteral("&quot;OPP&quot; &amp;")), QStringLiteral("OPP &amp;"));
}

struct MaskCase {
  const char* text;
  bool guid;
};

class GuidTextTest : public ::testing::TestWithParam<MaskCase> {};

// Checks the shape only: dashes in their places and letters or digits between them.
TEST_P(GuidTextTest, PatternOfAGuidWithoutBraces) {
  EXPECT_EQ(IsGUIDText(QString::fromUtf8(GetParam().text)), GetParam().guid) << GetParam().text;
}

// The row of Z and Q letters passes although those are not hexadecimal digits. Braces, a missing
// last character, an underscore in place of a dash and a non-ASCII letter each make the text fail.
INSTANTIATE_TEST_SUITE_P(Texts, GuidTextTest,
                         ::testing::Values(MaskCase{"5C9D92AB-BCD9-419f-B411-E7FC3C598C6A", true},
                                           MaskCase{"ZZZZZZZZ-zzzz-0000-QQQQ-AAAAAAAAAAAA", true},
                                           MaskCase{"{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}", false},
                                           MaskCase{"5C9D92AB-BCD9-419f-B411-E7FC3C598C6", false},
                                           MaskCase{"5C9D92AB_BCD9-419f-B411-E7FC3C598C6A", false},
                                           MaskCase{"5C9D92AB-BCD9-419f-B411-E7FC3C598C6Ą", false},
                                           MaskCase{"", false}));

TEST(CharMaskTest, HashesTakeTheSetAndOtherCharactersThemselves) {
  // Indexed by character code, which limits the set to codes 0 to 255.
  std::bitset<256> digits;
  for (int c = '0'; c <= '9'; ++c) digits.set(c);
  digits.set(0xF3);  // ó
  EXPECT_TRUE(MatchesCharMask(QStringLiteral("12-345"), QStringLiteral("##-###"), digits));
  EXPECT_FALSE(MatchesCharMask(QStringLiteral("12 345"), QStringLiteral("##-###"), digits));
  EXPECT_FALSE(MatchesCharMask(QStringLiteral("1a-345"), QStringLiteral("##-###"), digits));
  EXPECT_TRUE(MatchesCharMask(QStringLiteral("ó"), QStringLiteral("#"), digits));
  // The low byte of 0x1F3 is 0xF3, which is in the set, so a lookup that cut the code down to
  // eight bits would wrongly match.
  EXPECT_FALSE(MatchesCharMask(QString(QChar(0x1F3)), QStringLiteral("#"), digits));  // above code 255
  // Text and mask must have the same length; a matching beginning is not enough.
  EXPECT_FALSE(MatchesCharMask(QStringLiteral("1"), QStringLiteral("##"), digits));
}

// --- the summary's amount ---------------------------------------------------------------------------

struct SumaCase {
  const char* what;
  const char* xml;
  // Counted in ten-thousandths: "1234,56" is 12345600 and "-0,0001" is -1.
  std::int64_t raw;
};

class SumaTest : public ::testing::TestWithParam<SumaCase> {};

TEST_P(SumaTest, TheRootsSumaAttribute) {
  EXPECT_EQ(GetSumaFromXML(QString::fromUtf8(GetParam().xml)).Raw(), GetParam().raw) << GetParam().what;
}

// An attribute that is missing or cannot be read as an amount gives zero instead of an error, and
// so does blank text. Spaces around the number are accepted, as " 17 " shows. The attribute counts
// only on the root element, whatever that element is called.
INSTANTIATE_TEST_SUITE_P(
    Texts, SumaTest,
    ::testing::Values(SumaCase{"comma decimals", "<RAPORT SUMA=\"1234,56\"/>", 12345600},
                      SumaCase{"four decimals", "<RAPORT SUMA=\"-0,0001\"/>", -1},
                      SumaCase{"a whole amount", "<RAPORT SUMA=\" 17 \"><X/></RAPORT>", 170000},
                      SumaCase{"no attribute", "<RAPORT WARTOSC=\"5\"/>", 0},
                      SumaCase{"on a child only", "<RAPORT><X SUMA=\"5\"/></RAPORT>", 0},
                      SumaCase{"a point is not the decimal separator", "<RAPORT SUMA=\"12.5\"/>", 0},
                      SumaCase{"not a number", "<RAPORT SUMA=\"dużo\"/>", 0},
                      SumaCase{"beyond the amount's range", "<RAPORT SUMA=\"1E300\"/>", 0},
                      SumaCase{"an encoding declared", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><R SUMA=\"2,5\" N=\"żółw\"/>", 25000},
                      SumaCase{"blank", "  \r\n", 0}));

TEST(SumaFromXmlTest, ATextThatIsNotXmlRaises) {
  // Text that is neither blank nor XML is the case that raises, so callers can tell it from a
  // report without an amount.
  EXPECT_THROW(GetSumaFromXML(QStringLiteral("SUMA=1")), ELegalTextPageError);
  // With a point as separator the same "12.5" that reads as zero under the default settings gives
  // 125000.
  TFormatSettings point = PolishFormatSettings();
  point.DecimalSeparator = QLatin1Char('.');
  EXPECT_EQ(GetSumaFromXML(QStringLiteral("<R SUMA=\"12.5\"/>"), point).Raw(), 125000);
}

// No value is asserted: a run passes if it returns or raises ELegalTextPageError, while another
// exception would escape the loop and fail the test. The fragments aim at the attribute's quotes,
// the separator, character references and an oversized exponent.
TEST(SumaFromXmlFuzz, MutatedReportsGiveAnAmountOrTheXmlError) {
  koltar::testing::SeededMutator mutator(1250, {"SUMA=\"", "\"", ",", "<", "/>", "&#x", "E9999"},
                                         {"<RAPORT SUMA=\"1234,56\"><W/></RAPORT>"});
  for (int run = 0; run < 3000; ++run) {
    // Mutation can break UTF-8 sequences; fromUtf8 substitutes replacement characters, so the
    // parser still receives a valid string.
    const QString text = QString::fromUtf8(mutator.Next());
    try {
      (void)GetSumaFromXML(text);
    } catch (const ELegalTextPageError&) {
    }
  }
}

}  // namespace

}  // namespace uLegalTextPages_test
