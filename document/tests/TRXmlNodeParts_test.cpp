#include "document/TRXmlNode.h"
#include "document/tests/DocumentTesting.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace document_test;

namespace {

// A text of many elements in the shapes outside input may take: attributes
// in either quotes, references, characters of several UTF-8 lengths, ">" in
// values, text and line breaks between elements, empty and nested elements.
QString Sample(int forms, int fields) {
  QString t = QStringLiteral("<ROOT A=\"1\" B='dwa \"x\"'>\r\n");
  for (int f = 0; f < forms; ++f) {
    t += QStringLiteral("<FORM NAME=\"F%1\" N='%2'>\n <DATA>").arg(f).arg(f * 7);
    for (int i = 0; i < fields; ++i) {
      t += QStringLiteral("<FIELD V=\"%1 &amp; &lt;&#10;&#x17C; żółć 𝄞 a>b\" E='%2'/>").arg(f * fields + i).arg(i % 3);
      if (i % 5 == 0) t += QStringLiteral(" tekst &gt; ");
    }
    t += QStringLiteral("</DATA><SUB>");
    for (int k = 0; k < f % 3; ++k) t += QStringLiteral("<FORM NAME=\"S%1\"><DATA><FIELD V=\"%1\"/></DATA></FORM>").arg(k);
    t += QStringLiteral("</SUB></FORM>\r\n");
  }
  t += QStringLiteral("<EMPTY/></ROOT>\r\n");
  return t;
}

TEST(ParseInParts, GivesTheTreeOfTheWholeParseAtEveryPartLength) {
  const QString text = Sample(12, 30);
  std::unique_ptr<TRXmlNode> whole = ParseRXml(text);
  ASSERT_TRUE(whole);
  for (qsizetype part : {40, 200, 1000, 5000, 20000}) {
    std::unique_ptr<TRXmlNode> parts = ParseRXmlInParts(text, part);
    ASSERT_TRUE(parts) << part;
    EXPECT_EQ(parts->Xml(), whole->Xml()) << part;
  }
  // Too short for parts of that length: nothing to spread.
  EXPECT_FALSE(ParseRXmlInParts(text, text.size() * 4));
}

TEST(ParseInParts, ALongSettlementTextIsReadInPartsAndWrittenBackTheSame) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  for (int i = 0; i < 12; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  const QString text = r->GetXML();
  ASSERT_GT(text.size(), 64 * 1024);
  std::unique_ptr<TRXmlNode> parts = ParseRXmlInParts(text);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->Xml(), text);
  EXPECT_EQ(ParseRXml(text)->Xml(), text);
}

struct TWholeCase {
  const char* what;
  const char* change;  // put before the root's end tag
};

class ParsedWhole : public ::testing::TestWithParam<TWholeCase> {};

// Texts whose pieces could read otherwise than the whole, or that do not
// nest as their tags say, are parsed whole, with the whole parse's answer.
TEST_P(ParsedWhole, TheseTextsAreNotParsedInParts) {
  QString text = Sample(6, 10);
  const qsizetype end = text.lastIndexOf(QStringLiteral("</ROOT>"));
  text.insert(end, QString::fromUtf8(GetParam().change));
  EXPECT_FALSE(ParseRXmlInParts(text, 100));
  QString error;
  std::unique_ptr<TRXmlNode> whole = ParseRXml(text, &error);
  if (whole) EXPECT_TRUE(error.isEmpty());
  else EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParsedWhole,
    ::testing::Values(TWholeCase{"comment", "<!-- x -->"}, TWholeCase{"section", "<![CDATA[<a>]]>"},
                      TWholeCase{"instruction", "<?pi x?>"}, TWholeCase{"namespace", "<a xmlns:p=\"u\"><p:b/></a>"},
                      TWholeCase{"the part's own name", "<KoltarCzesc_/>"}, TWholeCase{"an end tag too many", "</FORM>"},
                      TWholeCase{"a start tag left open", "<FORM>"}, TWholeCase{"crossed tags", "<a><b></a></b>"},
                      TWholeCase{"an unknown entity", "<a v=\"&nic;\"/>"}, TWholeCase{"a second root", "</ROOT><ROOT>"},
                      TWholeCase{"a quote left open", "<a v=\"x/>"}, TWholeCase{"a lone <", "<FORM> a < b </FORM>"}),
    [](const ::testing::TestParamInfo<TWholeCase>& info) {
      std::string n;
      for (const char* c = info.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n;
    });

TEST(ParseInParts, TooDeepATextIsParsedWhole) {
  QString text = Sample(4, 10);
  QString deep;
  for (int i = 0; i < 140; ++i) deep += QStringLiteral("<D>");
  for (int i = 0; i < 140; ++i) deep += QStringLiteral("</D>");
  text.insert(text.lastIndexOf(QStringLiteral("</ROOT>")), deep);
  EXPECT_FALSE(ParseRXmlInParts(text, 100));
  EXPECT_TRUE(ParseRXml(text));
}

// Damaged texts: the parse in parts either declines or gives exactly the
// tree of the whole parse, which then parses too.
TEST(ParseInParts, NeverAcceptsOrReadsADamagedTextOtherwiseThanTheWholeParse) {
  const QString text = Sample(5, 8);
  koltar::testing::SeededMutator mutator(
      17, {"<", ">", "/>", "</FORM>", "<FORM>", "\"", "'", "&", "&#10;", "&lt;", "]]>", "<!--", "-->", " x=\"1\"", "\xC5\xBC"},
      {text.toUtf8()});
  int inParts = 0;
  for (int run = 0; run < 1500; ++run) {
    const QString damaged = mutator.NextText();
    std::unique_ptr<TRXmlNode> parts = ParseRXmlInParts(damaged, 64 + run % 300);
    if (!parts) continue;
    ++inParts;
    std::unique_ptr<TRXmlNode> whole = ParseRXml(damaged);
    ASSERT_TRUE(whole) << run << ": " << damaged.toStdString();
    ASSERT_EQ(parts->Xml(), whole->Xml()) << run;
  }
  EXPECT_GT(inParts, 100);
}

}  // namespace
