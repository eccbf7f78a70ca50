// Fixed-seed mutation runs of the schema reader: whatever the bytes of the
// schema files, reading either builds a model or raises EXSDError, never
// crashes or hangs; a model it builds can be generated into XML and written
// as a binding definition that reads back.

#include "EngineTestSupport.h"
#include "XmlGenTestSupport.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "platform/Currency.h"
#include "testing/FuzzMutator.h"

#include <QDate>

#include <gtest/gtest.h>

namespace XSDSchemaFilesFuzz_test {

namespace {

// Indexes pair this array with kNames: the test-data path here, and there the name under which the
// same bytes are served to the reader. Index 0 must stay the root schema, since the test passes
// kNames[0] to LoadXSD and picks indexes 1 and 2 as the other files.
const char* const kFiles[] = {"xmlgen/deklaracja.xsd", "xmlgen/etd_typy.xsd", "xmlgen/tns_typy.xsd"};
const char* const kNames[] = {"deklaracja.xsd", "etd_typy.xsd", "tns_typy.xsd"};

// Opening and closing tags are separate entries, so a splice can unbalance the document. Others
// make a schema include itself, give an occurrence count too large for 32 bits, or insert the byte
// FF, which is never valid in UTF-8.
const char* const kTokens[] = {
    "<xsd:element name=\"X\">", "</xsd:element>", "<xsd:element ref=\"tns:PozycjeSzczegolowe\"/>",
    "<xsd:element name=\"Y\" type=\"tns:TNaglowek\"/>", " type=\"tns:TNaglowek\"", " type=\"etd:TKwota2\"",
    " ref=\"tns:Deklaracja\"", " maxOccurs=\"unbounded\"", " minOccurs=\"0\"", " maxOccurs=\"3\"", " minOccurs=\"x\"",
    " maxOccurs=\"99999999999\"", "<xsd:choice>", "</xsd:choice>", "<xsd:sequence>", "</xsd:sequence>",
    "<xsd:complexType>", "</xsd:complexType>", "<xsd:complexType name=\"TNaglowek\">",
    "<xsd:include schemaLocation=\"deklaracja.xsd\"/>", "<xsd:include schemaLocation=\"etd_typy.xsd\"/>",
    "<xsd:import namespace=\"urn:q\" schemaLocation=\"http://example.invalid/q.xsd\"/>",
    "<xsd:include schemaLocation=\"../../../../etc/passwd\"/>", "<xsd:include schemaLocation=\"/etc/passwd\"/>",
    "<xsd:extension base=\"tns:TNaglowek\">", "</xsd:extension>", "<xsd:restriction base=\"tns:TKodFormularza\">",
    "</xsd:restriction>", "<xsd:restriction base=\"etd:TNIP\"><xsd:pattern value=\"[\"/></xsd:restriction>",
    "<xsd:group name=\"G\"><xsd:sequence><xsd:element name=\"GE\"/></xsd:sequence></xsd:group>",
    "<xsd:group ref=\"tns:G\"/>", "<xsd:attribute name=\"a\" type=\"xsd:boolean\" use=\"required\"/>",
    "<xsd:attribute name=\"b\"><xsd:simpleType><xsd:restriction base=\"xsd:string\"><xsd:enumeration value=\"1\"/>"
    "</xsd:restriction></xsd:simpleType></xsd:attribute>",
    "<xsd:unique name=\"U\"><xsd:selector xpath=\"//*[\"/><xsd:field xpath=\"@a\"/></xsd:unique>",
    "<xsd:simpleContent>", "<xsd:complexContent>", "<xsd:union memberTypes=\"xsd:int etd:TKwota2\"/>",
    "<xsd:annotation><xsd:documentation>D</xsd:documentation></xsd:annotation>", " xmlns:q=\"urn:q\"",
    " targetNamespace=\"urn:koltar:test:xmlgen:etd/\"", "xs:", "xsd:", "tns:", "etd:", "PozycjeSzczegolowe",
    "&#0;", "&#x10FFFF;", "&amp;", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>", "&e;",
    "<![CDATA[", "]]>", "<!--", "-->", "\xC4\x85", "\xFF", "\"", "=", "<", ">", "/>",
};

// Nodes the generation of `n` would visit, counted up to `limit`.
qint64 Estimate(const TXSDClass* n, qint64 limit, int depth = 0) {
  // A null node or a depth over 300 counts as the full limit, so the caller sees "too big". This
  // also ends the recursion when types refer back to themselves.
  if (!n || depth > 300) return limit;
  qint64 total = 1;
  for (int i = 0; i < n->ChildCount() && total < limit; ++i) {
    const TXSDClass* c = n->GetChild(i);
    if (!c) continue;
    // Widening to qint64 before adding 1 keeps the largest int from overflowing. With a maximum of
    // 3 and a minimum of 0 this gives 4 passes; negative counts still give at least 1.
    const qint64 passes = std::max<qint64>({1, qint64(c->FMaxOccurs) + 1, qint64(c->FMinOccurs) + 1});
    if (passes >= limit) return limit;
    // The child's limit is rounded up so that a capped child also caps its parent: with limit
    // 20000 and 4 passes the child stops at 5001, and 4 * 5001 = 20004 reaches the limit. The
    // product stays below twice the limit, so it can't overflow.
    total += passes * Estimate(c, limit / passes + 1, depth + 1);
  }
  return std::min(total, limit);
}

void AttachHandlers(TMRVXSDXML& m) {
  // The string holds characters that XML must escape. For varEmpty the value is left as it came
  // in.
  m.SetOnGetValue([](TXSDClass*, const QString&, int typeVar, int, bool&, QVariant& value) {
    switch (typeVar) {
      case varString: value = QVariant(QStringLiteral("a<b&c")); break;
      case varCurrency: value = VarFromCurrency(Currency::FromRaw(123450)); break;
      case varDouble: value = QVariant(1.5); break;
      case varDate: value = VarFromDate(QDate(2017, 12, 31)); break;
      case varBoolean: value = QVariant(true); break;
      case varEmpty: break;
      default: value = QVariant(7);
    }
  });
  // Refusing every index from 2 up bounds any repetition that goes on until the condition fails.
  m.SetOnGetCondition([](TXSDClass*, const QString&, int itemIndex, bool& use) { use = itemIndex < 2; });
  m.SetOnErrors([](TXSDClass*, const QString&, TXSDClass*, int, const QStringList&) {});
  m.SetOnMessageBox([](void*, const QString&, const QString&, TMessageBoxType, TMessageBoxButtons) {
    return TMessageBoxResult::mbr_OK;
  });
}

TEST(SchemaReaderFuzz, MutatedSchemasNeverCrash) {
  QByteArray seeds[3];
  for (int i = 0; i < 3; ++i) seeds[i] = ReadTestData(QString::fromLatin1(kFiles[i]));
  // The mutator keeps its state across iterations, so a failing iteration is reproduced by running
  // from 0, and an added or removed Pick or Mutate call changes all later cases.
  koltar::testing::SeededMutator mutator(20171231, {std::begin(kTokens), std::end(kTokens)},
                                         {std::begin(seeds), std::end(seeds)});
  int read = 0;
  int generated = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    SchemaFiles files;
    for (int i = 0; i < 3; ++i) files.files.insert(QString::fromLatin1(kNames[i]), seeds[i]);
    // About three quarters of the runs mutate the root schema; the rest split between the two
    // other files.
    const int target = mutator.Pick(4) == 0 ? 1 + mutator.Pick(2) : 0;
    const QString name = QString::fromLatin1(kNames[target]);
    files.files[name] = mutator.Mutate(seeds[target]);

    TMRVXSDXML m;
    AttachHandlers(m);
    files.Attach(m);
    m.LoadXSD(QString::fromLatin1(kNames[0]));
    m.SetActive(true);
    try {
      // Only EXSDError from this call is an accepted refusal. Another exception type, or anything
      // thrown by the loading steps above, fails the test.
      m.ValidateXSD(false, cuoOwns);
    } catch (const EXSDError&) {
      continue;
    }
    ++read;
    // Schema files come from the event only: nothing was read from disk.
    ASSERT_EQ(m.RealInternalFileCount(), 0) << iteration;
    // Estimate never returns more than its limit, so reaching 20000 means "at least that many".
    // Such models count as read but not as generated, which keeps the run time bounded.
    if (!m.DocumentElement() || Estimate(m.DocumentElement(), 20000) >= 20000) continue;

    const TXSDScriptKeys keys = CollectScriptKeys(m);
    for (const QString& k : keys.Values) m.ValueScripts.Add(k, QString());
    for (const QString& k : keys.Conditions) m.ConditionScripts.Add(k, QStringLiteral("c"));
    m.SetVersionDigx(1);
    QByteArray definition;
    const bool saved = m.SaveDigXToStream(definition, QStringLiteral("2017-12-01 10:30"));
    const QString xml = m.ReturnXML();
    ++generated;
    if (saved) {
      // No schema files are attached to this second reader, so the definition alone has to
      // reproduce the XML. It needs the same handlers, or the two outputs would differ by their
      // values.
      TMRVXSDXML back;
      AttachHandlers(back);
      EXPECT_NO_THROW(back.LoadDigXFromStream(definition)) << iteration;
      back.SetActive(true);
      EXPECT_EQ(back.ReturnXML(), xml) << iteration;
    }
  }
  // The runs reach the generator often enough to mean something.
  EXPECT_GT(read, 300);
  EXPECT_GT(generated, 300);
}

}  // namespace

}  // namespace XSDSchemaFilesFuzz_test
