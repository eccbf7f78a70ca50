// The e-declaration XML generator on a synthetic schema of the size of a
// PIT-37 return (about 250 elements: a header, a person with an address,
// two hundred detailed items of amounts, whole amounts, flags and texts, and
// a repeated block of five children), with trivial value and condition
// handlers standing in for the binding scripts.
//   BM_ReturnXML_SchemaModel: one document from the model read from the
//     schema (types shared between their users).
//   BM_ReturnXML_DefinitionModel: the same from the model read back from
//     its binding definition (every node its own copy).
//   BM_ReadSchema: reading the schema files into a model.
//   BM_GenerateXML: the whole road of one document through the form-data
//     object: the definition with real binding scripts (an amount, number or
//     text function per detailed item, constants elsewhere) prepared, its
//     scripts run against a form of the form-data text, the model freed.

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UDataXSDXML.h"
#include "ekspedonlib/engine/UFormulData.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "platform/Currency.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The type library that the main schema imports. Its types lean on one another, as
// TKwota2Nieujemna narrows TKwota2, which narrows a decimal. The raw literal keeps the backslashes
// of the pattern as they are, and it must begin directly with the XML declaration, before which
// XML allows no blank.
QByteArray TypesSchema() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd="urn:bench:etd/"
    targetNamespace="urn:bench:etd/" elementFormDefault="qualified">
  <xsd:simpleType name="TKwota2"><xsd:restriction base="xsd:decimal"><xsd:totalDigits value="16"/>
    <xsd:fractionDigits value="2"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TKwota2Nieujemna"><xsd:restriction base="etd:TKwota2"><xsd:minInclusive value="0"/>
    </xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TKwotaC"><xsd:restriction base="xsd:integer"><xsd:totalDigits value="14"/>
    </xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TWybor1"><xsd:restriction base="xsd:byte"><xsd:enumeration value="1"/>
    </xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TZnakowy"><xsd:restriction base="xsd:token"><xsd:minLength value="1"/>
    <xsd:maxLength value="240"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TNrNIP"><xsd:restriction base="xsd:token">
    <xsd:pattern value="[1-9]((\d[1-9])|([1-9]\d))\d{7}"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="TKodUS"><xsd:restriction base="xsd:normalizedString">
    <xsd:enumeration value="0202"/><xsd:enumeration value="0203"/><xsd:enumeration value="0204"/>
  </xsd:restriction></xsd:simpleType>
  <xsd:complexType name="TIdentyfikatorOsobyFizycznej"><xsd:sequence>
    <xsd:element name="NIP" type="etd:TNrNIP"/><xsd:element name="ImiePierwsze" type="etd:TZnakowy"/>
    <xsd:element name="Nazwisko" type="etd:TZnakowy"/><xsd:element name="DataUrodzenia" type="xsd:date"/>
  </xsd:sequence></xsd:complexType>
  <xsd:complexType name="TAdresPolski"><xsd:sequence>
    <xsd:element name="KodKraju" type="etd:TZnakowy"/><xsd:element name="Wojewodztwo" type="etd:TZnakowy"/>
    <xsd:element name="Powiat" type="etd:TZnakowy"/><xsd:element name="Gmina" type="etd:TZnakowy"/>
    <xsd:element name="Ulica" type="etd:TZnakowy" minOccurs="0"/><xsd:element name="NrDomu" type="etd:TZnakowy"/>
    <xsd:element name="NrLokalu" type="etd:TZnakowy" minOccurs="0"/>
    <xsd:element name="Miejscowosc" type="etd:TZnakowy"/><xsd:element name="KodPocztowy" type="etd:TZnakowy"/>
    <xsd:element name="Poczta" type="etd:TZnakowy"/>
  </xsd:sequence></xsd:complexType>
</xsd:schema>)";
}

// Builds the declaration schema around 200 generated items. The first 20 are required and the
// other 180 optional, which gives the model both kinds of element to handle.
QByteArray MainSchema() {
  QByteArray items;
  for (int i = 1; i <= 200; ++i) {
    // The three tests cannot overlap, as their numbers leave 1, 2 and 3 when divided by 5. They
    // give 40 whole amounts, 20 flags and 8 texts, and the remaining 132 items keep the amount
    // type. ScriptFor repeats the same tests and must change together with these.
    const char* type = "etd:TKwota2Nieujemna";
    if (i % 5 == 1) type = "etd:TKwotaC";
    if (i % 10 == 7) type = "etd:TWybor1";
    if (i % 25 == 13) type = "etd:TZnakowy";
    items += "<xsd:element name=\"P_" + QByteArray::number(i) + "\" type=\"" + type + "\"" +
             (i > 20 ? " minOccurs=\"0\"" : "") + "/>";
  }
  // The schemaLocation etd.xsd is the name that ReadSchema's stream handler compares with, so the
  // two must stay equal.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd="urn:bench:etd/" xmlns:tns="urn:bench:pit/"
    targetNamespace="urn:bench:pit/" elementFormDefault="qualified">
  <xsd:import namespace="urn:bench:etd/" schemaLocation="etd.xsd"/>
  <xsd:element name="Deklaracja"><xsd:complexType><xsd:sequence>
    <xsd:element name="Naglowek"><xsd:complexType><xsd:sequence>
      <xsd:element name="KodFormularza"><xsd:complexType><xsd:simpleContent><xsd:extension base="xsd:token">
        <xsd:attribute name="kodSystemowy" type="xsd:string" use="required"/>
        <xsd:attribute name="wersjaSchemy" type="xsd:string" use="required"/>
      </xsd:extension></xsd:simpleContent></xsd:complexType></xsd:element>
      <xsd:element name="WariantFormularza" type="xsd:byte"/>
      <xsd:element name="CelZlozenia" type="xsd:byte"/>
      <xsd:element name="Rok" type="xsd:gYear"/>
      <xsd:element name="KodUrzedu" type="etd:TKodUS"/>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="Podmiot1"><xsd:complexType><xsd:sequence>
      <xsd:element name="OsobaFizyczna" type="etd:TIdentyfikatorOsobyFizycznej"/>
      <xsd:element name="AdresZamieszkania" type="etd:TAdresPolski"/>
    </xsd:sequence><xsd:attribute name="rola" type="xsd:string" use="required"/></xsd:complexType></xsd:element>
    <xsd:element name="PozycjeSzczegolowe"><xsd:complexType><xsd:sequence>)" +
         items + R"(
      <xsd:element name="Dziecko" minOccurs="0" maxOccurs="unbounded"><xsd:complexType><xsd:sequence>
        <xsd:element name="PESEL" type="etd:TZnakowy"/><xsd:element name="Imie" type="etd:TZnakowy"/>
        <xsd:element name="Kwota" type="etd:TKwota2Nieujemna"/>
      </xsd:sequence></xsd:complexType></xsd:element>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="Pouczenia" type="etd:TWybor1"/>
  </xsd:sequence></xsd:complexType></xsd:element>
</xsd:schema>)";
}

// Answers by value type and position alone and ignores the script text, so the ReturnXML runs
// measure the generator rather than an interpreter.
void AttachHandlers(TMRVXSDXML& m) {
  m.SetOnGetValue([](TXSDClass*, const QString&, int typeVar, int itemIndex, bool&, QVariant& value) {
    switch (typeVar) {
      case varString: value = QVariant(QStringLiteral("TEKST")); break;
      // The position is added to the raw amount, so repeated items differ: index 3 gives the raw
      // value 1234503.
      case varCurrency: value = VarFromCurrency(Currency::FromRaw(1234500 + itemIndex)); break;
      case varDouble: value = QVariant(12.5); break;
      case varDate: value = VarFromDate(QDate(2017, 12, 31)); break;
      case varBoolean: value = QVariant(true); break;
      default: value = QVariant(qlonglong(1));
    }
  });
  // Indexes 0 to 4 are used and 5 is refused. This is what limits the Dziecko block, for which the
  // schema sets no upper bound.
  m.SetOnGetCondition([](TXSDClass*, const QString&, int itemIndex, bool& use) { use = itemIndex < 5; });
  m.SetOnErrors([](TXSDClass*, const QString&, TXSDClass*, int, const QStringList&) {});
}

// The handler that supplies the schema texts is set before LoadXSD, since no files exist on disk
// to read instead. Any name other than etd.xsd is answered with the main schema.
void ReadSchema(TMRVXSDXML& m) {
  const QByteArray main = MainSchema();
  const QByteArray types = TypesSchema();
  // The texts are captured by value because the handler is kept in the model and may be called
  // after this function has returned.
  m.SetOnGetXSDStream([main, types](TMRVXSDXML*, const QString& url, QByteArray& stream) {
    stream = url == QLatin1String("etd.xsd") ? types : main;
    return true;
  });
  m.LoadXSD(QStringLiteral("pit.xsd"));
  m.SetActive(true);
  m.ValidateXSD(false, cuoOwns);
}

std::unique_ptr<TMRVXSDXML> SchemaModel() {
  auto m = std::make_unique<TMRVXSDXML>();
  AttachHandlers(*m);
  ReadSchema(*m);
  // The keys are gathered from the model itself, so this can only follow ReadSchema. The value
  // scripts are left empty and the conditions get a mere placeholder, as the handlers do not look
  // at either.
  const TXSDScriptKeys keys = CollectScriptKeys(*m);
  for (const QString& k : keys.Values) m->ValueScripts.Add(k, QString());
  for (const QString& k : keys.Conditions) m->ConditionScripts.Add(k, QStringLiteral("c"));
  return m;
}

// Times ReturnXML on a model that is ready for use, then reports the size of the last document as
// counters. Counting happens after the loop and so costs no measured time.
void Run(benchmark::State& state, TMRVXSDXML& m) {
  qsizetype bytes = 0;
  int elements = 0;
  for (auto _ : state) {
    const QString xml = m.ReturnXML();
    bytes = xml.size();
    benchmark::DoNotOptimize(bytes);
  }
  // Each closing tag also holds a '<', so it is taken off, and one more goes for the XML
  // declaration. For <?xml?><a><b/></a> that is 4 - 1 - 1 = 2 elements.
  elements = int(m.LogicalXMLBody().count(u'<')) - int(m.LogicalXMLBody().count(QLatin1String("</"))) - 1;
  state.counters["elements"] = elements;
  state.counters["chars"] = double(bytes);
}

void BM_ReturnXML_SchemaModel(benchmark::State& state) {
  auto m = SchemaModel();
  Run(state, *m);
}
BENCHMARK(BM_ReturnXML_SchemaModel)->Unit(benchmark::kMicrosecond);

void BM_ReturnXML_DefinitionModel(benchmark::State& state) {
  auto source = SchemaModel();
  source->SetVersionDigx(1);
  QByteArray definition;
  // The time stamp is a fixed text, so the definition does not vary with the moment of the run.
  if (!source->SaveDigXToStream(definition, QStringLiteral("2017-12-01 10:30"))) {
    state.SkipWithError("definition not written");
    return;
  }
  TMRVXSDXML m;
  // The handlers sit on a model object, not in the saved definition, so the second model needs
  // them attached again.
  AttachHandlers(m);
  m.LoadDigXFromStream(definition);
  Run(state, m);
}
BENCHMARK(BM_ReturnXML_DefinitionModel)->Unit(benchmark::kMicrosecond);

void BM_ReadSchema(benchmark::State& state) {
  for (auto _ : state) {
    // A new model is made in each round, so its creation and release are timed, as is the building
    // of the two schema texts inside ReadSchema.
    TMRVXSDXML m;
    ReadSchema(m);
    benchmark::DoNotOptimize(m.DocumentElement());
  }
}
BENCHMARK(BM_ReadSchema)->Unit(benchmark::kMicrosecond);

// A value script for a key of the schema above.
QString ScriptFor(const QString& key) {
  // Takes the part after the last dot and then drops a namespace prefix, so a key ending in
  // .tns:P_13 gives P_13. When the dot or colon is absent the search returns -1 and mid(0) keeps
  // the whole text.
  const QString last = key.mid(key.lastIndexOf(u'.') + 1);
  const QString name = last.mid(last.indexOf(u':') + 1);
  if (name.startsWith(QLatin1String("P_"))) {
    const int i = name.mid(2).toInt();
    // Follows the tests in MainSchema so that the script fits the item's type: P_13 gets
    // Tekst(13), P_7 the constant 1, P_6 Numer(6) and P_8 Kwota(8).
    if (i % 25 == 13) return QStringLiteral("Tekst(%1)").arg(i);
    if (i % 10 == 7) return QStringLiteral("1");
    if (i % 5 == 1) return QStringLiteral("Numer(%1)").arg(i);
    return QStringLiteral("Kwota(%1)").arg(i);
  }
  if (name == u"Rok") return QStringLiteral("Rok(900)");
  if (name == u"DataUrodzenia") return QStringLiteral("Data(901)");
  // 0202 is one of the codes that TKodUS lists.
  if (name == u"KodUrzedu") return QStringLiteral("\"0202");
  // The form holds 123-456-32-18 in field 902, while the TNrNIP pattern wants ten digits in a row,
  // so the dashes have to go.
  if (name == u"NIP") return QStringLiteral("UsunZnaki(Tekst(902), '-')");
  if (name == u"Kwota") return QStringLiteral("Kwota(903)");
  if (name == u"WariantFormularza" || name == u"CelZlozenia" || name == u"Pouczenia") return QStringLiteral("1");
  // Rebuilds the namespace address from the prefix: xmlns:etd gives urn:bench:etd/, the target
  // namespace of TypesSchema.
  if (name.startsWith(QLatin1String("xmlns:"))) return QStringLiteral("\"urn:bench:") + name.mid(6) + u'/';
  // Serves every name not handled above, such as the address parts and the attributes, with one
  // shared text field.
  return QStringLiteral("UpperCase(Tekst(904))");
}

// The definition is made once from the schema with real scripts attached, then handed over as
// text; the loop covers only the work of GenerateXML on it.
void BM_GenerateXML(benchmark::State& state) {
  TMRVXSDXML source;
  source.SetOnErrors([](TXSDClass*, const QString&, TXSDClass*, int, const QStringList&) {});
  ReadSchema(source);
  const TXSDScriptKeys keys = CollectScriptKeys(source);
  for (const QString& k : keys.Values) source.ValueScripts.Add(k, ScriptFor(k));
  // Dziecko may repeat without limit by the schema, so its condition has to end the series by
  // Index. Every other condition is the constant 1 and keeps its element in the document.
  for (const QString& k : keys.Conditions)
    source.ConditionScripts.Add(k, k.endsWith(QLatin1String("Dziecko")) ? QStringLiteral("Index < 5") : QStringLiteral("1"));
  source.SetVersionDigx(1);
  QByteArray definition;
  if (!source.SaveDigXToStream(definition, QStringLiteral("2017-12-01 10:30"))) {
    state.SkipWithError("definition not written");
    return;
  }
  // DIGXName must equal the name given to AddDigX below, since it is what ties the form to its
  // definition.
  QStringList text{QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37"),
                   QStringLiteral("Alias=PIT37"), QStringLiteral("DIGXName=pit37")};
  // Whole amounts are written without decimals for the items read by Numer, so p1 is 1001 while p2
  // is 1002,45 with a decimal comma.
  for (int i = 1; i <= 200; ++i)
    text << (i % 5 == 1 ? QStringLiteral("p%1=%2").arg(i).arg(1000 + i) : QStringLiteral("p%1=%2,45").arg(i).arg(1000 + i));
  // Fields from 900 up lie beyond the numbered items and feed the named elements in ScriptFor.
  text << QStringLiteral("p900=2017") << QStringLiteral("p901=17-05-1980") << QStringLiteral("p902=123-456-32-18")
       << QStringLiteral("p903=500") << QStringLiteral("p904=Tekst");
  // Declared before data, so the forms are destroyed after the object that was given one of them.
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(text);
  ekspedon::TDataXSDXML data;
  data.SetProgramFolder(QString());
  data.AddDigX(QStringLiteral("pit37"), DigXBytesToText(definition));
  data.SetMainFormulDataToXML(set.Items(0));
  qsizetype chars = 0;
  for (auto _ : state) {
    // Cleared in each round, so the errors counter shows what the last document reported and not a
    // sum over all rounds.
    data.ListaBledowXML().clear();
    QString xml, forUser;
    bool userBreak = false;
    data.GenerateXML(false, true, xml, forUser, userBreak);
    chars = xml.size();
    benchmark::DoNotOptimize(chars);
  }
  state.counters["chars"] = double(chars);
  state.counters["errors"] = double(data.ListaBledowXML().size());
}
BENCHMARK(BM_GenerateXML)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
