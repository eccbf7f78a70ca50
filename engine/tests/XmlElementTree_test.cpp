// The engine's XML element tree: building, writing, safe parsing (no
// network, no DTD loading, no entity expansion) and the person and Boolean
// texts of the saved tree.

#include "engine/XmlElementTree.h"

#include "testing/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace XmlElementTree_test {

namespace {

// The value mixes markup characters, both kinds of quote, Polish letters and a no-break space, so
// it comes back equal only if writing escapes it and parsing undoes exactly that.
TEST(XmlElementTree, BuildsWritesAndParsesBack) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("TTestSet"));
  TXmlElement a = root.AddChild(QStringLiteral("node2"));
  a.SetAttribute(QStringLiteral("value"), QStringLiteral("\"<&>' \u017c\u00f3\u0142w, 1\u00a0234"));
  root.AddChild(QStringLiteral("node3"));
  EXPECT_EQ(root.ChildElementCount(), 2);
  EXPECT_TRUE(root.HasChildElements());
  EXPECT_FALSE(a.HasChildElements());
  EXPECT_EQ(root.FirstChildElement(), a);
  EXPECT_EQ(a.NextSiblingElement().NodeName(), QStringLiteral("node3"));
  // The step past the last child gives a null handle, which is what ends a loop over siblings.
  EXPECT_TRUE(a.NextSiblingElement().NextSiblingElement().IsNull());
  EXPECT_EQ(root.ChildElement(QStringLiteral("node3")).NodeName(), QStringLiteral("node3"));
  EXPECT_TRUE(root.ChildElement(QStringLiteral("node4")).IsNull());

  const QByteArray bytes = doc.ToBytes();
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  QString error;
  TXmlDocument back = TXmlDocument::Parse(bytes, &error);
  ASSERT_TRUE(back.IsValid()) << error.toStdString();
  TXmlElement b = back.DocumentElement().FirstChildElement();
  EXPECT_TRUE(b.NameIs("node2"));
  EXPECT_EQ(b.Attribute(QStringLiteral("value")), QStringLiteral("\"<&>' \u017c\u00f3\u0142w, 1\u00a0234"));
  EXPECT_TRUE(b.HasAttribute(QStringLiteral("value")));
  EXPECT_FALSE(b.HasAttribute(QStringLiteral("locked")));
  // A missing attribute reads as an empty text, and QString() also equals an attribute set to "",
  // so only HasAttribute tells the two apart.
  EXPECT_EQ(b.Attribute(QStringLiteral("locked")), QString());
}

TEST(XmlElementTree, NullHandlesAnswerNothing) {
  TXmlElement none;
  EXPECT_TRUE(none.IsNull());
  // Adding to a null handle gives another null handle, so a chain of calls on a missing element
  // runs through without creating anything.
  EXPECT_TRUE(none.AddChild(QStringLiteral("x")).IsNull());
  EXPECT_FALSE(none.HasAttribute(QStringLiteral("x")));
  EXPECT_EQ(none.NodeName(), QString());
  EXPECT_EQ(none.ChildElementCount(), 0);
  none.SetAttribute(QStringLiteral("x"), QStringLiteral("y"));  // no effect, no fault
}

TEST(XmlElementTree, ParsingRefusesBrokenTextAndNeverExpandsEntities) {
  QString error;
  EXPECT_FALSE(TXmlDocument::Parse("<a><b></a>", &error).IsValid());
  EXPECT_FALSE(error.isEmpty());
  // Empty input is refused like broken markup; it does not give a valid document without a root.
  EXPECT_FALSE(TXmlDocument::Parse(QByteArray(), &error).IsValid());

  // An internal entity is left as a reference.
  TXmlDocument internal =
      TXmlDocument::Parse("<!DOCTYPE r [<!ENTITY e \"expanded\">]><r a=\"x&e;y\"><node1/></r>", &error);
  ASSERT_TRUE(internal.IsValid()) << error.toStdString();
  // The reference stays in the value as it was typed: neither "xexpandedy" nor "xy" would pass.
  EXPECT_EQ(internal.DocumentElement().Attribute(QStringLiteral("a")), QStringLiteral("x&e;y"));

  // Nested entities ("billion laughs") cost nothing: nothing is expanded.
  QByteArray laughs = "<!DOCTYPE r [<!ENTITY l0 \"ha\">";
  // Each level names the one below ten times: l1 stands for 10 copies of "ha", l2 for 100, and l12
  // for 10^12, while the text parsed here stays under a kilobyte or so.
  for (int i = 1; i <= 12; ++i) {
    laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&l" + QByteArray::number(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><r a=\"&l12;\"/>";
  TXmlDocument bomb = TXmlDocument::Parse(laughs, &error);
  // Refusing the document is accepted as well; if it is taken, the value must still be the bare
  // reference.
  if (bomb.IsValid()) {
    EXPECT_EQ(bomb.DocumentElement().Attribute(QStringLiteral("a")), QStringLiteral("&l12;"));
  }

  // An external entity is neither fetched nor read.
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("xml"));
  // The file really exists and holds a known word, so a parser that did resolve the entity would
  // show it in the tree.
  QFile secret(dir + QStringLiteral("/secret.txt"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("tajne");
  // Closing flushes the buffered word to disk; otherwise the checks below could pass just because
  // the file was still empty.
  secret.close();
  const QByteArray external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.fileName().toUtf8() +
                              "\">]><r a=\"&x;\">&x;</r>";
  TXmlDocument ext = TXmlDocument::Parse(external, &error);
  // XML forbids references to external entities in attribute values, so a parser may rightly
  // reject this text; the checks apply only when it does not.
  if (ext.IsValid()) {
    EXPECT_FALSE(ext.DocumentElement().Attribute(QStringLiteral("a")).contains(QStringLiteral("tajne")));
    EXPECT_FALSE(ext.ToBytes().contains("tajne"));
  }
}

TEST(XmlElementTree, SaveToFileWritesAnIndentedDocumentAndReplacesTheFile) {
  const QString path = koltar::testing::MakeTempDir(QStringLiteral("xml")) + QStringLiteral("/set.xml");
  {
    // The inner block destroys the QFile, which closes and flushes it before SaveToFile writes to
    // the same path.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new document, to show it is replaced whole");
  }
  TXmlDocument doc;
  doc.CreateRootElement(QStringLiteral("TTestSet")).AddChild(QStringLiteral("node2"));
  ASSERT_TRUE(doc.SaveToFile(path, true));
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // The whole content is compared, so a leftover tail of the old text would fail, as would a
  // change of the two-space indent or the final line break.
  EXPECT_EQ(in.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TTestSet>\n  <node2/>\n</TTestSet>\n"));
  // A folder that does not exist makes the save return false, so a caller learns of the failure
  // only from the result.
  EXPECT_FALSE(doc.SaveToFile(QStringLiteral("/nonexistent-folder/x.xml"), true));
}

TEST(XmlElementTree, CreatingARootReplacesTheOldOne) {
  TXmlDocument doc;
  doc.CreateRootElement(QStringLiteral("a")).AddChild(QStringLiteral("x"));
  doc.CreateRootElement(QStringLiteral("b"));
  EXPECT_EQ(doc.DocumentElement().NodeName(), QStringLiteral("b"));
  // The child "x" went with the first root; the new one starts empty.
  EXPECT_FALSE(doc.DocumentElement().HasChildElements());
}

// An element's name reads back as it was given, made and parsed, whether
// it is ASCII or not and wherever a non-ASCII character stands.
class ElementName : public ::testing::TestWithParam<QString> {};

// The name is checked on the handle just made and again after parsing, which separates a fault in
// building the tree from one in writing or reading it.
TEST_P(ElementName, ReadsBackAsGiven) {
  const QString name = GetParam();
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("r"));
  EXPECT_EQ(root.AddChild(name).NodeName(), name);
  QString error;
  TXmlDocument back = TXmlDocument::Parse(doc.ToBytes(), &error);
  ASSERT_TRUE(back.IsValid()) << error.toStdString();
  EXPECT_EQ(back.DocumentElement().FirstChildElement().NodeName(), name);
}

// Non-ASCII letters stand at the start, the end and the middle; the last name holds a character
// that takes two UTF-16 units in a QString and four bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(XmlElementTree, ElementName,
                         ::testing::Values(QStringLiteral("n"), QStringLiteral("node12345"),
                                           QStringLiteral("TPIT36_ZalacznikPITZG_DaneIdentyfikacyjne"),
                                           QStringLiteral("\u017c\u00f3\u0142w"), QStringLiteral("node\u0105"),
                                           QStringLiteral("a\u00e9b"), QStringLiteral("x\U0001F600y")));

struct PersonCase {
  const char16_t* text;
  TKogoDane kogo;
};

class PersonText : public ::testing::TestWithParam<PersonCase> {};

// The match is case-sensitive and trims nothing. Any other text gives kdUndef, the same answer as
// the text "kdUndef" itself, so a caller cannot tell a bad spelling from an undefined person.
TEST_P(PersonText, ReadsOnlyTheExactSpelling) {
  EXPECT_EQ(StrToKogoDane(QString::fromUtf16(GetParam().text)), GetParam().kogo);
}

INSTANTIATE_TEST_SUITE_P(XmlElementTree, PersonText,
                         ::testing::Values(PersonCase{u"kdPod", kdPod}, PersonCase{u"kdMal", kdMal},
                                           PersonCase{u"kdUndef", kdUndef}, PersonCase{u"", kdUndef},
                                           PersonCase{u"KDMAL", kdUndef}, PersonCase{u"kdpod", kdUndef},
                                           PersonCase{u" kdPod", kdUndef}, PersonCase{u"2", kdUndef}));

// The person texts are the very spellings StrToKogoDane accepts, so a saved value reads back.
// Booleans are looser on reading: "True" and "-1" count as true although only "true" and "false"
// are written here.
TEST(XmlElementTree, PersonAndBooleanTexts) {
  EXPECT_EQ(KogoDaneToStr(kdUndef), QStringLiteral("kdUndef"));
  EXPECT_EQ(KogoDaneToStr(kdPod), QStringLiteral("kdPod"));
  EXPECT_EQ(KogoDaneToStr(kdMal), QStringLiteral("kdMal"));
  EXPECT_EQ(BoolToText(true), QStringLiteral("true"));
  EXPECT_EQ(BoolToText(false), QStringLiteral("false"));
  EXPECT_TRUE(TextToBool(QStringLiteral("true")));
  EXPECT_TRUE(TextToBool(QStringLiteral("True")));
  EXPECT_TRUE(TextToBool(QStringLiteral("-1")));
  EXPECT_FALSE(TextToBool(QStringLiteral("false")));
  EXPECT_FALSE(TextToBool(QStringLiteral("0")));
  EXPECT_FALSE(TextToBool(QString()));
  // An unknown word, even the Polish for "yes", is simply false.
  EXPECT_FALSE(TextToBool(QStringLiteral("tak")));
}

}  // namespace

}  // namespace XmlElementTree_test
