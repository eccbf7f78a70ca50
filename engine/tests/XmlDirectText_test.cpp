// The element tree written out directly and read back through the streaming
// parser: the bytes are those of libxml2's own serialiser, and a parsed text
// gives the elements and attribute values the tree parser gave.

#include "engine/XmlElementTree.h"
#include "engine/XmlElementUtf8.h"

#include <gtest/gtest.h>

namespace XmlDirectText_test {

namespace {

// Values of every kind of character the writer treats apart.
const QString kValues[] = {
    QString(),
    QStringLiteral("1234.56"),
    QStringLiteral("\"<&>' quoted, 'single'"),
    QStringLiteral("tab\there\nline\r\nend"),
    QStringLiteral("\u017c\u00f3\u0142w 1\u00a0234 \u20ac \U0001F600"),
    QStringLiteral("DEL \x7f"),
    QStringLiteral("&amp; stays as typed; &#38; too"),
    QStringLiteral("  leading and trailing  "),
};

// pWithForbidden: also a value with characters XML forbids (written as
// they are, so the text does not parse again).
TXmlDocument RichDocument(bool pWithForbidden = false) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("TZestawFormularzy"));
  TXmlElement form = root.AddChild(QStringLiteral("TPITSkala"));
  form.SetAttribute(QStringLiteral("kogodata"), QStringLiteral("kdPod"));
  int id = 3;
  for (const QString& v : kValues) {
    TXmlElement box = AddChildElementUtf8(form, QByteArray("node" + QByteArray::number(id++)).constData());
    box.SetAttribute(QStringLiteral("value"), v);
    SetAttributeUtf8(box, "lastupdateby", "lubUser");
    box.SetAttribute(QStringLiteral("value"), v + QStringLiteral("!"));  // set again: same place
  }
  TXmlElement deep = form.AddChild(QStringLiteral("node40"));
  for (int i = 0; i < 5; ++i) deep = deep.AddChild(QStringLiteral("node%1").arg(41 + i));
  SetAttributeUtf8(deep, "locked", "true");
  form.AddChild(QStringLiteral("node50"));
  if (pWithForbidden) form.AddChild(QStringLiteral("node51")).SetAttribute(QStringLiteral("value"), QStringLiteral("\x01\x1f"));
  return doc;
}

TEST(XmlDirectText, WritesTheBytesOfLibxmlsSerialiser) {
  const TXmlDocument doc = RichDocument(true);
  EXPECT_EQ(doc.ToBytes(false), XmlDocumentBytesThroughLibxml(doc, false));
  EXPECT_EQ(doc.ToBytes(true), XmlDocumentBytesThroughLibxml(doc, true));
  const TXmlDocument empty;
  EXPECT_EQ(empty.ToBytes(false), XmlDocumentBytesThroughLibxml(empty, false));
}

TEST(XmlDirectText, ParsedTextGivesBackEveryElementAndValue) {
  const TXmlDocument doc = RichDocument();
  const QByteArray bytes = doc.ToBytes();
  QString error;
  const TXmlDocument back = TXmlDocument::Parse(bytes, &error);
  ASSERT_TRUE(back.IsValid()) << error.toStdString();
  EXPECT_EQ(back.ToBytes(), bytes);
  TXmlElement box = back.DocumentElement().FirstChildElement().FirstChildElement();
  for (const QString& v : kValues) {
    ASSERT_FALSE(box.IsNull());
    EXPECT_EQ(box.Attribute(QStringLiteral("value")), v + QStringLiteral("!"));
    box = box.NextSiblingElement();
  }
}

TEST(XmlDirectText, ReferencesNamespacesAndEntityContent) {
  QString error;
  const TXmlDocument doc = TXmlDocument::Parse(
      "<!DOCTYPE p:r [<!ENTITY e \"<x/>\"><!ENTITY f \"ff\">]>"
      "<p:r xmlns:p=\"urn:x\" p:a=\"&#38;&#x17C;&#380;&lt;&gt;&quot;&apos;&amp;&f;\"><!-- c --><?pi x?>"
      "text&e;<node2 b=\"plain\"/></p:r>",
      &error);
  ASSERT_TRUE(doc.IsValid()) << error.toStdString();
  const TXmlElement root = doc.DocumentElement();
  EXPECT_EQ(root.NodeName(), QStringLiteral("r"));
  EXPECT_EQ(root.Attribute(QStringLiteral("a")), QStringLiteral("&\u017c\u017c<>\"'&&f;"));
  EXPECT_FALSE(root.HasAttribute(QStringLiteral("xmlns:p")));
  // Only the element of the document itself, not the entity's content.
  EXPECT_EQ(root.ChildElementCount(), 1);
  EXPECT_EQ(root.FirstChildElement().Attribute(QStringLiteral("b")), QStringLiteral("plain"));
}

}  // namespace

}  // namespace XmlDirectText_test
