#include "platform/SafeXml.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <QStringConverter>

namespace SafeXml_test {

namespace {

// "<r" + `count` attributes "a<k>="v"" + "/>".
QByteArray ElementWithAttributes(int count, const QByteArray& value = "v") {
  QByteArray x = "<?xml version=\"1.0\"?>\n<!-- a=1 b=2 -->\n<r";
  for (int k = 0; k < count; ++k) x += " a" + QByteArray::number(k) + "=\"" + value + "\"";
  return x + "/>";
}

struct Parsed {
  bool ok;
  QString error;
};

Parsed Parse(const QByteArray& bytes) {
  QString error;
  xmlDocPtr doc = ParseXmlSafely(bytes, &error);
  const bool ok = doc != nullptr;
  if (doc) xmlFreeDoc(doc);
  return {ok, error};
}

}  // namespace

TEST(SafeXmlTest, AttributeCapCountsOnlyTheAttributesOfOneStartTag) {
  EXPECT_TRUE(Parse(ElementWithAttributes(kSafeXmlMaxAttributes)).ok);
  // Equals signs in values, text, comments, CDATA, instructions and a
  // declaration's subset are no attributes; nor are those of sibling elements.
  QByteArray many(3 * kSafeXmlMaxAttributes, '=');
  QByteArray sibling;
  for (int k = 0; k < 2 * kSafeXmlMaxAttributes; ++k) sibling += "<e a=\"1\" b='2'/>";
  const QByteArray mixed = "<!DOCTYPE r [<!ENTITY x \"" + many + "\">]><r v=\"" + many + "\" w='" + many + "'>" +
                           many + "<!--" + many + "--><![CDATA[<q " + many + "]]><?pi " + many + "?>" + sibling +
                           "</r>";
  const Parsed p = Parse(mixed);
  EXPECT_TRUE(p.ok) << p.error.toStdString();
}

TEST(SafeXmlTest, TextsPastACapAreRefusedWithAClearMessage) {
  const Parsed over = Parse(ElementWithAttributes(kSafeXmlMaxAttributes + 1));
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.error, QStringLiteral("Element w wierszu 3 dokumentu XML ma zbyt wiele atrybutów (dopuszczalne 1024)."));
  // Forty thousand attributes: refused by the scan, not parsed for seconds.
  EXPECT_EQ(Parse(ElementWithAttributes(40000)).error, over.error);
  // The same text in UTF-16 is scanned by its 16-bit units.
  const QString wide = QString::fromUtf8(ElementWithAttributes(kSafeXmlMaxAttributes + 1));
  auto toUtf16 = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray utf16 = toUtf16(wide);
  EXPECT_EQ(Parse(utf16).error, over.error);
  auto toUtf16Within = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  EXPECT_TRUE(Parse(toUtf16Within(QString::fromUtf8(ElementWithAttributes(8)))).ok);

  QByteArray huge = "<r>";
  huge.resize(kSafeXmlMaxBytes + 1, ' ');
  const Parsed big = Parse(huge);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.error, QStringLiteral("Dokument XML jest zbyt duży (67108865 bajtów, dopuszczalne 67108864)."));
}

// The cap holds wherever the start tag, its names and its quoted values fall
// among the blocks the scan reads at once; quoted '=', '>' and the other
// quote are no attributes.
class AttributeCapAtEveryOffset : public ::testing::TestWithParam<int> {};

TEST_P(AttributeCapAtEveryOffset, CountsOnlyTheAttributesOfTheTag) {
  const int pad = GetParam();
  const QByteArray name = "e" + QByteArray(pad, 'x');
  const QByteArray value = QByteArray(pad % 5, 'v') + "=>'";
  auto tag = [&](int count) -> QByteArray {
    QByteArray x = "<r>" + QByteArray(pad, ' ') + "<" + name;
    for (int k = 0; k < count; ++k) x += " " + name + QByteArray::number(k) + "=\"" + value + "\"";
    return x + "/></r>";
  };
  EXPECT_EQ(SafeXmlLimitError(tag(kSafeXmlMaxAttributes)), QString());
  EXPECT_EQ(SafeXmlLimitError(tag(kSafeXmlMaxAttributes + 1)),
            QStringLiteral("Element w wierszu 1 dokumentu XML ma zbyt wiele atrybutów (dopuszczalne 1024)."));
  // A tag cut off inside a value or before its end is scanned to the end.
  EXPECT_EQ(SafeXmlLimitError("<" + name + " a=\"" + value), QString());
  EXPECT_EQ(SafeXmlLimitError("<" + name + " a=" + QByteArray(pad, '=')), QString());
}

INSTANTIATE_TEST_SUITE_P(SafeXmlTest, AttributeCapAtEveryOffset, ::testing::Range(0, 34));

}  // namespace SafeXml_test
