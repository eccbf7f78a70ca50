/*
 * Compares the ways of reading an XML text into a TRXmlNode tree: the direct reader of the
 * writer's layout, the general parser, and ParseRXml. The general parser's answer is the reference
 * throughout. The direct reader may decline a text by returning null, but a tree it does return
 * must be the same one, which SameTree checks node by node. The texts are a table of short cases,
 * a settlement written by the document classes, generated deep and wide texts, and damaged copies
 * of the settlement.
 */
#include "document/TRXmlNode.h"
#include "document/tests/DocumentTesting.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <string>

namespace TRXmlNode_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// Both trees absent, or equal in names, attributes (in order) and children.
::testing::AssertionResult SameTree(const TRXmlNode* a, const TRXmlNode* b, const QString& path = QString()) {
  // This check has to come before the first Name() call, since either tree may be null. Two absent
  // trees count as equal, so a text that both readers reject passes the comparison.
  if (!a || !b) {
    if (!a && !b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << ": only one tree " << (a ? "read" : "absent");
  }
  const QString here = path + u'/' + a->Name();
  if (a->Name() != b->Name()) {
    return ::testing::AssertionFailure() << here.toStdString() << " against " << b->Name().toStdString();
  }
  if (a->Attributes() != b->Attributes()) {
    return ::testing::AssertionFailure() << here.toStdString() << ": attributes differ";
  }
  // The loop below takes its bound from a and indexes b with it, so unequal counts must end the
  // comparison here.
  if (a->Children().size() != b->Children().size()) {
    return ::testing::AssertionFailure() << here.toStdString() << ": child counts differ";
  }
  for (size_t i = 0; i < a->Children().size(); ++i) {
    ::testing::AssertionResult r = SameTree(a->Children()[i].get(), b->Children()[i].get(), here);
    // Returning the first difference keeps its path in the message, for example /A/D for a child D
    // of the root A.
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

// The text of a settlement with forms of both persons, a note with every
// character the writer escapes, Polish letters and a character outside the
// basic plane.
QString SettlementText() {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  r->PIT11Collection()->AddExternal(kogo_malzonka);
  TIntf<IDataTransferItem> item = r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(
      QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"));
  item->SetAsString(QStringLiteral("Źdźbło-Łęcka"));
  // U+1F600 takes two UTF-16 code units in a QString, so writer and readers must carry the
  // surrogate pair through unbroken.
  item->SetNote(QStringLiteral("a\r\nb\tc\n\"d\" & <e> 'f' \U0001F600"));
  return r->GetXML();
}

// ReadDirectly set to false does not mean that the text is malformed: SingleQuotes and Comment are
// well-formed XML, which the direct reader still has to decline.
struct TReadCase {
  const char* Name;
  const char* Text;
  bool ReadDirectly;  // the writer-layout reader answers it itself
};

class ReadTest : public ::testing::TestWithParam<TReadCase> {};

// Null from the direct reader is checked against the table but not compared as a tree. ParseRXml
// must match the general parser in either case, both null included, and IsWellFormedXml must be
// true exactly when the general parser gives a tree.
TEST_P(ReadTest, BothWaysGiveTheGeneralParsersTree) {
  const TReadCase& c = GetParam();
  const QString text = QString::fromUtf8(c.Text);
  const std::unique_ptr<TRXmlNode> direct = ParseRXmlWriterLayout(text);
  const std::unique_ptr<TRXmlNode> general = ParseRXmlGeneral(text);
  // The flag is checked in both directions: a direct reader that begins to accept a text marked
  // false fails here even if its tree is right.
  EXPECT_EQ(direct != nullptr, c.ReadDirectly);
  if (direct) {
    EXPECT_TRUE(SameTree(direct.get(), general.get()));
  }
  EXPECT_TRUE(SameTree(ParseRXml(text).get(), general.get()));
  EXPECT_EQ(IsWellFormedXml(text), general != nullptr);
}

// Name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The two SpacesInTags texts differ only in "<D/ >" and "<D />": XML allows a space
// before the slash but not after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTest,
    ::testing::Values(
        TReadCase{"Empty", "<A/>", true},
        TReadCase{"Nested", "<A B=\"1\" C=\"\"><D E=\"x y\"/><F></F></A>", true},
        TReadCase{"SpacesInTags", " \r\n<A  B = \"1\"\tC=\"2\" ><D/ ></A >\r\n", false},
        TReadCase{"SpacesInTagsWellFormed", " \r\n<A  B = \"1\"\tC=\"2\" ><D /></A >\r\n", true},
        TReadCase{"References", "<A B=\"&amp;&lt;&gt;&quot;&apos;&#13;&#10;&#9;&#x1F600;&#322;\"/>", true},
        TReadCase{"LiteralGreaterAndQuote", "<A B=\"a>b'c\"/>", true},
        TReadCase{"LiteralLineBreakInValue", "<A B=\"a\r\nb\tc\"/>", false},
        TReadCase{"SingleQuotes", "<A B='1'/>", false},
        TReadCase{"OtherEntity", "<A B=\"&nbsp;\"/>", false},
        TReadCase{"ForbiddenReference", "<A B=\"&#0;\"/>", false},
        TReadCase{"SurrogateReference", "<A B=\"&#xD800;\"/>", false},
        TReadCase{"BrokenReference", "<A B=\"&amp\"/>", false},
        TReadCase{"LessThanInValue", "<A B=\"a<b\"/>", false},
        TReadCase{"RepeatedAttribute", "<A B=\"1\" B=\"2\"/>", false},
        TReadCase{"NoSpaceBetweenAttributes", "<A B=\"1\"C=\"2\"/>", false},
        TReadCase{"MismatchedEndTag", "<A><B></A></B>", false},
        TReadCase{"Unclosed", "<A><B/>", false},
        TReadCase{"SecondRoot", "<A/><B/>", false},
        TReadCase{"TrailingText", "<A/>x", false},
        TReadCase{"TextContent", "<A>tekst<B/></A>", false},
        TReadCase{"Comment", "<A><!-- k --><B/></A>", false},
        TReadCase{"Cdata", "<A><![CDATA[x]]></A>", false},
        TReadCase{"Declaration", "<?xml version=\"1.0\"?><A B=\"1\"/>", false},
        TReadCase{"DocumentType", "<!DOCTYPE A><A/>", false},
        TReadCase{"NamespacePrefix", "<p:A xmlns:p=\"urn:x\" p:B=\"1\"/>", false},
        TReadCase{"NamespaceDeclaration", "<A xmlns=\"urn:x\"/>", false},
        TReadCase{"NonAsciiName", "<Ą/>", false},
        TReadCase{"NoRoot", "", false},
        TReadCase{"NotXml", "ROZLICZENIE", false}),
    [](const ::testing::TestParamInfo<TReadCase>& i) { return std::string(i.param.Name); });

TEST(ReadTest, TheWritersSettlementTextIsReadDirectlyAsTheGeneralParserReadsIt) {
  const QString text = SettlementText();
  const std::unique_ptr<TRXmlNode> direct = ParseRXmlWriterLayout(text);
  ASSERT_TRUE(direct);
  EXPECT_TRUE(SameTree(direct.get(), ParseRXmlGeneral(text).get()));
  // Read again, it is written as it was.
  EXPECT_EQ(direct->Xml(), text);
}

TEST(ReadTest, DeepNestingAndManyAttributesAreLeftToTheGeneralParser) {
  // At 150 levels the direct reader must still answer and at 300 it must decline, so its depth
  // limit lies somewhere between, and ParseRXml has to give the general parser's tree on both
  // sides of it.
  for (const int depth : {150, 300}) {
    QString text;
    for (int i = 0; i < depth; ++i) text += QStringLiteral("<A>");
    for (int i = 0; i < depth; ++i) text += QStringLiteral("</A>");
    EXPECT_EQ(ParseRXmlWriterLayout(text) != nullptr, depth == 150) << depth;
    EXPECT_TRUE(SameTree(ParseRXml(text).get(), ParseRXmlGeneral(text).get())) << depth;
  }
  // The attributes run from B0 to B1099 without a repeated name, so the direct reader declines for
  // their number and not for a duplicate.
  QString wide = QStringLiteral("<A");
  for (int i = 0; i < 1100; ++i) wide += QStringLiteral(" B%1=\"%1\"").arg(i);
  wide += QStringLiteral("/>");
  EXPECT_FALSE(ParseRXmlWriterLayout(wide));
  EXPECT_TRUE(SameTree(ParseRXml(wide).get(), ParseRXmlGeneral(wide).get()));
}

// Damaged settlement texts: whatever the direct reader answers, the general
// parser answers the same tree.
TEST(FuzzTest, TheDirectReaderAgreesWithTheGeneralParserOnDamagedTexts) {
  const QString text = SettlementText();
  // Some fragments are references XML forbids: &#x110000; lies above the last code point,
  // U+10FFFF, and &#xFFFE; is not an XML character.
  koltar::testing::SeededMutator mutator(
      107,
      {"<", ">", "/>", "</", "\"", "'", "=", " ", "\t", "\r\n", "&", "&amp;", "&#10;", "&#x110000;", "&#xFFFE;",
       "&lt", "<!--", "-->", "<![CDATA[", "<?x?>", "xmlns=\"u\"", "p:", "ą", "\xF0\x9F\x98\x80", "<FIELD/>",
       "</FORMUL>", " EMPTY=\"true\""},
      {text.toUtf8()});
  int direct = 0;
  for (int run = 0; run < 1500; ++run) {
    const QString input = mutator.NextText();
    const std::unique_ptr<TRXmlNode> fast = ParseRXmlWriterLayout(input);
    const std::unique_ptr<TRXmlNode> general = ParseRXmlGeneral(input);
    // A declined text is passed over, as the general parser may still read it. An accepted one
    // must have a general tree too, because SameTree fails when only one side is null.
    if (fast) {
      ++direct;
      ASSERT_TRUE(SameTree(fast.get(), general.get())) << "run " << run;
    }
  }
  // Most damaged texts are still read directly: the comparison is not empty.
  EXPECT_GT(direct, 100);
}

}  // namespace

}  // namespace TRXmlNode_test
