// What the mailbox window shows: the plain preview's escaping and page, the
// formatted preview's cut, the signed page (signing kinds, certificate
// texts, wrapping), the grid's texts and styles, and saved files' names and
// bytes.

#include "ekspedonlib/mailbox/UPocztaViews.h"

#include <gtest/gtest.h>

namespace UPocztaViews_test {

using namespace ekspedon;

namespace {

// Checks the text-building functions behind the mailbox window directly, without a window, a
// gateway or an event loop. Fixed inputs go in, and the result is compared whole or, for the long
// HTML pages, searched for telling fragments. Escaping and line wrapping run from tables of cases,
// so a new case is one more row. The expected texts are the Polish wording the user sees, so a
// change of wording has to be made here as well.
struct TEscapeCase {
  QString text;
  QString html;
};

class PreviewText : public ::testing::TestWithParam<TEscapeCase> {};

TEST_P(PreviewText, ShowsTheTextAsWritten) { EXPECT_EQ(PreviewHtmlText(GetParam().text), GetParam().html); }

// Angle brackets are escaped while quotes and ampersands stay, so a reference such as &#260;
// passes through unchanged. Both LF and CR LF give one line break. A single blank is kept, but in
// a run of three each becomes a non-breaking one, since HTML would collapse them.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, PreviewText,
    ::testing::Values(TEscapeCase{QStringLiteral("<a b=\"1\">x</a>"), QStringLiteral("&lt;a b=\"1\"&gt;x&lt;/a&gt;")},
                      TEscapeCase{QStringLiteral("R&amp;D &#260;"), QStringLiteral("R&amp;D &#260;")},
                      TEscapeCase{QStringLiteral("a\nb\r\nc"), QStringLiteral("a<br>b<br>c")},
                      TEscapeCase{QStringLiteral("a b   c"), QStringLiteral("a b&nbsp;&nbsp;&nbsp;c")}));

TEST(MailboxViews, HtmlPreviewOfOneAndOfSeveralDocuments) {
  TPreviewEntry a{QStringLiteral("PIT-37"), QStringLiteral("PIT-37"), QStringLiteral("<a><b>1</b></a>"), {}, {}};
  TPreviewEntry b{QStringLiteral("XML 2"), QString(), QStringLiteral("<c/>"), {}, {}};
  // The second argument is the index of the document to show; -1 shows them all.
  const QString one = HtmlPreviewPage({a}, 0);
  EXPECT_TRUE(one.contains(QStringLiteral("<title>XML do wysłania</title>")));
  EXPECT_TRUE(one.contains(QStringLiteral("\"PIT-37\"<br>Dane XML przed podpisaniem:")));
  EXPECT_TRUE(one.contains(QStringLiteral("#FFF7D2")));
  // The preview lays the XML out anew: the nested element gets its own line, indented by two
  // non-breaking blanks, although the input is a single line.
  EXPECT_TRUE(one.contains(QStringLiteral("&lt;a&gt;<br>&nbsp;&nbsp;&lt;b&gt;1&lt;/b&gt;<br>&lt;/a&gt;")));
  EXPECT_FALSE(one.contains(QStringLiteral("<h2>")));

  const QString all = HtmlPreviewPage({a, b}, -1);
  // Link targets count from 0, so the second document is xml1 although its caption says XML 2.
  EXPECT_TRUE(all.contains(QStringLiteral("<a href=\"#xml1\">XML 2</a>")));
  EXPECT_TRUE(all.contains(QStringLiteral("<h2>PIT-37</h2>")));
  EXPECT_TRUE(all.contains(QStringLiteral("&lt;c/&gt;")));
  const QString second = HtmlPreviewPage({a, b}, 1);
  // Picking one of several leaves out the other's content but keeps the heading, which a lone
  // document goes without.
  EXPECT_FALSE(second.contains(QStringLiteral("&lt;b&gt;")));
  EXPECT_TRUE(second.contains(QStringLiteral("<h2>XML 2</h2>")));
}

TEST(MailboxViews, FormPreviewIsCutPastAMillionCharacters) {
  // The limit itself still fits: a text of exactly that length comes back unchanged. Two
  // characters more, and the text is cut at the limit with the notice added after it, so the
  // result is longer than the limit.
  const QString exact(kMaxFormPreviewChars, QLatin1Char('x'));
  EXPECT_EQ(CutFormPreview(exact), exact);
  const QString cut = CutFormPreview(exact + QStringLiteral("yz"));
  EXPECT_EQ(cut, exact + QStringLiteral("... Zbyt dużo danych do wyświetlenia!"));
}

// A line is broken at the given position, or later, up to extendTo, if that finds a better place.
struct TWrapCase {
  const char* name;
  QString text;
  int at, extendTo;
  QStringList lines;
};

class Wrapping : public ::testing::TestWithParam<TWrapCase> {};

TEST_P(Wrapping, BreaksLongLines) {
  const TWrapCase& c = GetParam();
  EXPECT_EQ(WrapLongLines(c.text, c.at, c.extendTo).split(QLatin1Char('\n')), c.lines);
}

const QString k260(260, QLatin1Char('a'));
const QString k245(245, QLatin1Char('b'));

// At 250 the 260 letters have no blank ahead and split into 250 and 10. In the third case position
// 250 falls among the c's, so the break waits for the blank, which ends the first line at 254
// characters. In the fourth it falls inside &#x105;, and the break moves behind the semicolon, to
// 253. With both numbers at 200 there is no leeway, so 450 characters give 200, 200 and 50.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, Wrapping,
    ::testing::Values(
        TWrapCase{"Short", QStringLiteral("abc"), 250, 300, {QStringLiteral("abc")}},
        TWrapCase{"NoBlankCutsAt250", k260, 250, 300, {k260.left(250), k260.mid(250)}},
        TWrapCase{"WaitsForABlank", k245 + QStringLiteral("cccccccc dd"), 250, 300,
                  {k245 + QStringLiteral("cccccccc "), QStringLiteral("dd")}},
        TWrapCase{"KeepsACharacterReference", k245 + QStringLiteral("c&#x105;dddddd"), 250, 300,
                  {k245 + QStringLiteral("c&#x105;"), QStringLiteral("dddddd")}},
        TWrapCase{"Base64At200", QString(450, QLatin1Char('Q')), 200, 200,
                  {QString(200, QLatin1Char('Q')), QString(200, QLatin1Char('Q')), QString(50, QLatin1Char('Q'))}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties each text to the number of its enum value, so reordering the enum shows up here. Values 0
// to 2 and 3 to 5 share their texts; 6 and 7 are the collective documents.
TEST(MailboxViews, SigningKindsByOrdinal) {
  const QStringList kinds = {QStringLiteral("Podpisano ceryfikatem"),
                             QStringLiteral("Podpisano danymi XML"),
                             QStringLiteral("Podpisano danymi MPO"),
                             QStringLiteral("Podpisano ceryfikatem"),
                             QStringLiteral("Podpisano danymi XML"),
                             QStringLiteral("Podpisano danymi MPO"),
                             QStringLiteral("Dokument zbiorczy podpisano ceryfikatem"),
                             QStringLiteral("Dokument zbiorczy podpisano danymi XML")};
  for (int i = 0; i < kSignatureTypeCount; ++i) EXPECT_EQ(SigningKindText(TSignatureType(i)), kinds[i]) << i;
}

TEST(MailboxViews, SignedPageWithCertificateTextsAndBothViews) {
  TPreviewEntry e{QStringLiteral("XML 1"), QString(), QString(), QByteArray("<Podpisany>ą</Podpisany>"),
                  TSignatureType::stCert_EDEK};
  // Each line of a certificate text is split at the equals sign into a label and a bold value, one
  // list item per line.
  const QString page = SignedPreviewPage({e}, 0, QStringLiteral("CN=Jan Testowy\nC=PL"), QStringLiteral("O=Test CA"));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Podpisany XML do wysłania</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("Podpisane dane są gotowe do wysłania.")));
  EXPECT_TRUE(page.contains(QStringLiteral("Do podpisywania użyto certyfikat wystawiony:")));
  EXPECT_TRUE(page.contains(QStringLiteral("<li>CN: <b>Jan Testowy</b></li><li>C: <b>PL</b></li>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<li>O: <b>Test CA</b></li>")));
  EXPECT_TRUE(page.contains(QStringLiteral("XML 1 - Podpisano ceryfikatem")));
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;Podpisany&gt;ą&lt;/Podpisany&gt;")));
  EXPECT_TRUE(page.contains(QStringLiteral("XML - Podpisano i zakodowano xBase64")));
  // The encoded view holds the Base64 of the raw signed bytes, while the readable view above
  // decodes them as UTF-8.
  EXPECT_TRUE(page.contains(QString::fromLatin1(e.SignedData.toBase64())));

  TPreviewEntry titled = e;
  titled.Caption = titled.Title = QStringLiteral("PIT-37");
  // Empty certificate texts drop the whole certificate section. The link b640 is the prefix b64
  // followed by the index 0.
  const QString two = SignedPreviewPage({titled, e}, -1, {}, {});
  EXPECT_FALSE(two.contains(QStringLiteral("Do podpisywania")));
  EXPECT_TRUE(two.contains(QStringLiteral("PIT-37 - <a href=\"#sig0\">podpisane</a> i <a href=\"#b640\">zakodowane</a>")));
  EXPECT_TRUE(two.contains(QStringLiteral("PIT-37 - Podpisano i zakodowano xBase64")));
  EXPECT_TRUE(two.contains(QStringLiteral("XML 1 - Podpisano i zakodowano xBase64")));
}

TEST(MailboxViews, GridTextsAndStyles) {
  // The second text applies once sending has been interrupted. Accepted and refused documents are
  // finished, so an interruption does not change their texts.
  struct {
    TXMLDataState state;
    QString plain, broken;
  } states[] = {
      {TXMLDataState::ds_ToSign, QStringLiteral("oczekiwanie"), QStringLiteral("przerwane")},
      {TXMLDataState::ds_Signed, QStringLiteral("oczekiwanie"), QStringLiteral("przerwane")},
      {TXMLDataState::ds_WhenSending, QStringLiteral("nadawanie"), QStringLiteral("przerwane")},
      {TXMLDataState::ds_DataExpect, QStringLiteral("odbieranie"), QStringLiteral("odbieranie przerwane")},
      {TXMLDataState::ds_SentAccept, QStringLiteral("przyjęte"), QStringLiteral("przyjęte")},
      {TXMLDataState::ds_IsNotAccept, QStringLiteral("odrzucone"), QStringLiteral("odrzucone")},
  };
  for (const auto& s : states) {
    EXPECT_EQ(GridStateText(s.state, false), s.plain);
    EXPECT_EQ(GridStateText(s.state, true), s.broken);
  }
  // These values sit on the borders: 200 alone is green, 201 to 399 is plain, and red begins at
  // 400.
  EXPECT_EQ(GridStatusStyle(200), TGridStatusStyle::BoldGreen);
  EXPECT_EQ(GridStatusStyle(201), TGridStatusStyle::Plain);
  EXPECT_EQ(GridStatusStyle(399), TGridStatusStyle::Plain);
  EXPECT_EQ(GridStatusStyle(400), TGridStatusStyle::BoldRed);

  TXMLData untitled, titled;
  titled.FTitle = QStringLiteral("Zeznanie żony").toUtf8();
  // The last two arguments are the index and the number of documents. An untitled document gets a
  // number when there are several, counted from 1, so index 2 shows as 3; a title replaces the
  // text altogether.
  EXPECT_EQ(GridDataText(untitled, 0, 1), QStringLiteral("Dane XML"));
  EXPECT_EQ(GridDataText(untitled, 2, 3), QStringLiteral("Dane XML 3"));
  EXPECT_EQ(GridDataText(titled, 0, 3), QStringLiteral("Zeznanie żony"));
  EXPECT_EQ(ListCaption(untitled, 1), QStringLiteral("XML 2"));
}

TEST(MailboxViews, SavedFileNamesAndLines) {
  EXPECT_EQ(SaveAllFileName(QStringLiteral("PIT-37"), false), QStringLiteral("PIT-37XML"));
  EXPECT_EQ(SaveAllFileName(QStringLiteral("PIT-37"), true), QStringLiteral("PIT-37XML.Sign"));
  // Each forbidden character becomes one underscore, so the seven in a row after the second a give
  // seven. Blanks stay.
  EXPECT_EQ(SafeFileName(QStringLiteral("PIT/O: \"a\"*?<>|\\b")), QStringLiteral("PIT_O_ _a_______b"));
  // Two dots would name the parent folder, so here they are replaced as well.
  EXPECT_EQ(SafeFileName(QStringLiteral("..")), QStringLiteral("__"));
  // An existing CR LF is not doubled, and a last line without an end gets one; the next check
  // shows that a line end already there does not bring an extra empty line.
  EXPECT_EQ(CrLfLines("a\nb\r\nc"), QByteArray("a\r\nb\r\nc\r\n"));
  EXPECT_EQ(CrLfLines("ą\n"), QByteArray("ą\r\n"));
}

}  // namespace

}  // namespace UPocztaViews_test
