// Reading official schema files into the model: namespaces and prefixes,
// includes and imports, named types and references, base-type patterns,
// the recursion limit, local files only; and the round trip of a model read
// from the schema through a binding definition.

#include "EngineTestSupport.h"
#include "XmlGenTestSupport.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "testing/TestEnvironment.h"

#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace XSDSchemaFiles_test {

namespace {

const QByteArray kXsdNs = "http://www.w3.org/2001/XMLSchema";

QByteArray Schema(const QByteArray& body, const QByteArray& namespaces = QByteArray(),
                  const QByteArray& target = "urn:t") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xsd:schema xmlns:xsd=\"" + kXsdNs +
         "\" xmlns:tns=\"" + target + "\" " + namespaces + " targetNamespace=\"" + target + "\">" + body +
         "</xsd:schema>";
}

const QByteArray kMainElement =
    "<xsd:element name=\"Deklaracja\"><xsd:complexType><xsd:sequence>"
    "<xsd:element name=\"A\" type=\"xsd:string\"/></xsd:sequence></xsd:complexType></xsd:element>";

// A model read from files given by name through the stream event, or from
// disk when no files are given.
struct Reader {
  TMRVXSDXML m;
  SchemaFiles files;
  QStringList messages;
  QString error;

  bool Read(const QString& mainFile) {
    m.SetOnMessageBox([this](void*, const QString& text, const QString& caption, TMessageBoxType, TMessageBoxButtons) {
      EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
      messages.append(text);
      return TMessageBoxResult::mbr_OK;
    });
    if (!files.files.isEmpty()) files.Attach(m);
    m.LoadXSD(mainFile);
    m.SetActive(true);
    try {
      m.ValidateXSD(false, cuoOwns);
      return true;
    } catch (const EXSDError& e) {
      error = e.Message();
      return false;
    }
  }
  bool ReadFiles(std::initializer_list<std::pair<const char*, QByteArray>> named) {
    for (const auto& [name, bytes] : named) files.files.insert(QString::fromUtf8(name), bytes);
    return Read(QString::fromUtf8(named.begin()->first));
  }
  bool Listed(const QString& key) const { return m.FListOfXSDClass.IndexOf(key) >= 0; }
  TXSDClass* Class(const QString& key) const {
    const int i = m.FListOfXSDClass.IndexOf(key);
    return i < 0 ? nullptr : m.FListOfXSDClass.Object(i);
  }
};

// The first class titled `title` below `from`, depth first.
TXSDClass* Find(TXSDClass* from, const QString& title, int depth = 0) {
  if (!from || depth > 100) return nullptr;
  for (int i = 0; i < from->ChildCount(); ++i) {
    TXSDClass* c = from->GetChild(i);
    if (!c) continue;
    if (c->FTitle == title) return c;
    if (TXSDClass* found = Find(c, title, depth + 1)) return found;
  }
  return nullptr;
}

QStringList AttributeNames(const TXSDClass* c) {
  QStringList names;
  for (const auto& e : c->FAttributeList.Items()) names.append(e.Key);
  return names;
}

QString WriteFolder(const QHash<QString, QByteArray>& files) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("xsd"));
  for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
    const QString path = dir + u'/' + it.key();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(it.value());
  }
  return dir;
}

// ---------------------------------------------------------------------------
// The test schema

TEST(SchemaReader, ReadsNamespacesFilesAndTheDocumentElement) {
  TMRVXSDXML m;
  ReadFixtureSchema(m);
  EXPECT_EQ(m.Version(), 1);
  EXPECT_EQ(m.TargetSpaceName(), QStringLiteral("tns"));
  EXPECT_EQ(m.XsdName(), QStringLiteral("xsd"));
  EXPECT_EQ(m.FXsd0Name, QStringLiteral("xsd"));
  EXPECT_EQ(m.FListOfFiles, (QStringList{QStringLiteral("etd_typy.xsd"), QStringLiteral("tns_typy.xsd")}));
  EXPECT_EQ(m.FSciezkiPlikow,
            (QStringList{QStringLiteral("etd_typy.xsd=etd_typy.xsd"), QStringLiteral("tns_typy.xsd=tns_typy.xsd")}));
  EXPECT_EQ(m.FAdditionalNameSpace, QStringList{QStringLiteral("urn:koltar:test:xmlgen:etd/=etd_typy.xsd")});
  EXPECT_EQ(m.RealInternalFileCount(), 3);
  EXPECT_EQ(m.RealInternalFileName(1), QStringLiteral("etd_typy.xsd"));

  // The declarations of every root, duplicates dropped; the two that became
  // attributes are marked, xmlns:xsd never is.
  QStringList entries;
  for (const auto& e : m.FAtrybutySchemy.Items()) entries.append(e.Key + u'/' + QString::number(e.Object));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("xmlns:xsd=http://www.w3.org/2001/XMLSchema/0"),
                                  QStringLiteral("xmlns:etd=urn:koltar:test:xmlgen:etd//1"),
                                  QStringLiteral("xmlns:tns=urn:koltar:test:xmlgen//1")}));
  EXPECT_EQ(m.FAtrybutySchemy.GetnsList(),
            QStringLiteral("xsd=http://www.w3.org/2001/XMLSchema etd=urn:koltar:test:xmlgen:etd/ tns=urn:koltar:test:xmlgen/"));

  TXSDElement* root = m.DocumentElement();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FullTitle(), QStringLiteral("tns:Deklaracja"));
  EXPECT_EQ(root->FDocumentation, QStringLiteral("Zeznanie próbne"));
  EXPECT_EQ(AttributeNames(root), (QStringList{QStringLiteral("xmlns:etd"), QStringLiteral("xmlns:tns")}));
  EXPECT_EQ(VarToStr(root->FAttributeList.Object(0)->FFixed), QStringLiteral("urn:koltar:test:xmlgen:etd/"));

  // Types of the imported file take its prefix, those of the included one
  // the target prefix; local elements are listed too.
  for (const char* key : {"etd:TKwota2", "etd:TIdentyfikatorOsobyFizycznej", "etd:NIP", "tns:TKodFormularza",
                          "tns:TNaglowek", "tns:Deklaracja", "tns:PozycjeSzczegolowe", "tns:P_1"}) {
    TMRVXSDXML* model = &m;
    EXPECT_GE(model->FListOfXSDClass.IndexOf(QString::fromUtf8(key)), 0) << key;
  }
  // The top-level PozycjeSzczegolowe of the main file takes no declarations.
  const int pozycje = m.FListOfXSDClass.IndexOf(QStringLiteral("tns:PozycjeSzczegolowe"));
  ASSERT_GE(pozycje, 0);
  EXPECT_EQ(AttributeNames(m.FListOfXSDClass.Object(pozycje)),
            (QStringList{QStringLiteral("wariant"), QStringLiteral("zalacznik")}));
  EXPECT_EQ(m.GetList1(QStringLiteral("TKodUS")),
            QStringLiteral("Drugi Urząd Skarbowy w Testowie=0203\r\nUrząd Skarbowy w Testowie=0202"));
  EXPECT_TRUE(m.Active());
  EXPECT_EQ(m.VersionDigx(), 0);
}

TEST(SchemaReader, CopiesNamedTypesReferencesAndPatternsIntoTheirUsers) {
  TMRVXSDXML m;
  ReadFixtureSchema(m);
  TXSDElement* root = m.DocumentElement();
  ASSERT_NE(root, nullptr);

  // An amount of a restricted type of a restricted type in another file.
  TXSDClass* p1 = Find(root, QStringLiteral("P_1"));
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->FBaseType, txsdDecimal);
  EXPECT_EQ(p1->FXSDType, QStringLiteral("etd:TKwota2Nieujemna"));
  EXPECT_TRUE(p1->OldFType.startsWith(QStringLiteral("etd:TKwota2"))) << p1->OldFType.toStdString();
  EXPECT_EQ(p1->FType, QStringLiteral("xsd:decimal"));
  EXPECT_EQ(p1->FTotalDigits, 16);
  EXPECT_EQ(p1->FFractionDigits, 2);
  EXPECT_EQ(VarToStr(p1->FMinInclusive), QStringLiteral("0"));
  EXPECT_EQ(p1->FDocumentation, QStringLiteral("Przychód"));
  EXPECT_EQ(p1->Parent()->FName1, QStringLiteral("sequence"));

  // The patterns of a restricted base type come before the element's own.
  TXSDClass* p5 = Find(root, QStringLiteral("P_5"));
  ASSERT_NE(p5, nullptr);
  ASSERT_NE(p5->FRestriction, nullptr);
  EXPECT_EQ(p5->FRestriction->Pattern,
            (QStringList{QStringLiteral("[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}"), QStringLiteral("5\\d{9}")}));
  EXPECT_EQ(p5->FBaseType, txsdToken);

  // A built-in type given directly determines the base type.
  EXPECT_EQ(Find(root, QStringLiteral("P_3"))->FBaseType, txsdDate);
  EXPECT_EQ(Find(root, QStringLiteral("P_8A"))->FBaseType, txsdInt);
  EXPECT_EQ(Find(root, QStringLiteral("WariantFormularza"))->FBaseType, txsdByte);
  EXPECT_EQ(Find(root, QStringLiteral("Dziecko"))->FMaxOccurs, 300);

  // An extension of a simple type keeps its attributes and takes the type's
  // enumeration.
  TXSDClass* kod = Find(root, QStringLiteral("KodFormularza"));
  ASSERT_NE(kod, nullptr);
  EXPECT_TRUE(kod->FIsExtension);
  EXPECT_EQ(kod->FBaseType, txsdToken);
  ASSERT_EQ(kod->FEnumerations.Count(), 1);
  EXPECT_EQ(VarToStr(kod->FEnumerations.Object(0)->Value), QStringLiteral("PIT-X"));
  EXPECT_EQ(AttributeNames(kod), (QStringList{QStringLiteral("kodSystemowy"), QStringLiteral("wersjaSchemy")}));
  const TXSDAttribute* system = kod->FAttributeList.Object(0);
  EXPECT_TRUE(system->FUse);
  EXPECT_EQ(VarToStr(system->FFixed), QStringLiteral("PIT-X (1)"));
  EXPECT_FALSE(VarIsNull(system->FDefault));

  // A choice of person types from the imported file.
  TXSDClass* osoba = Find(root, QStringLiteral("OsobaFizyczna"));
  ASSERT_NE(osoba, nullptr);
  TXSDClass* choice = osoba->Parent();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->FIsChoicePackage);
  EXPECT_EQ(choice->FName1, QStringLiteral("choice"));
  EXPECT_EQ(choice->Name(), QStringLiteral("choice"));
  EXPECT_EQ(choice->ChildCount(), 2);
  TXSDClass* nip = Find(osoba, QStringLiteral("NIP"));
  ASSERT_NE(nip, nullptr);
  EXPECT_EQ(nip->FullTitle(), QStringLiteral("etd:NIP"));
  EXPECT_EQ(Find(osoba, QStringLiteral("ImiePierwsze"))->FMaxLength, 30);

  // A referenced element takes the title, content, attributes and the
  // uniqueness constraints of the element it names.
  TXSDClass* pozycje = Find(root, QStringLiteral("PozycjeSzczegolowe"));
  ASSERT_NE(pozycje, nullptr);
  EXPECT_EQ(pozycje->FRef2, QStringLiteral("tns:PozycjeSzczegolowe"));
  EXPECT_TRUE(pozycje->FRef.isEmpty());
  EXPECT_EQ(AttributeNames(pozycje), (QStringList{QStringLiteral("wariant"), QStringLiteral("zalacznik")}));
  const TXSDAttribute* wariant = pozycje->FAttributeList.Object(0);
  EXPECT_EQ(VarToStr(wariant->FFixed), QStringLiteral("A"));
  EXPECT_EQ(VarToStr(wariant->FDefault), QStringLiteral("A"));
  EXPECT_EQ(pozycje->FAttributeList.Object(1)->FType, txsdBoolean);
  ASSERT_NE(pozycje->FUniqueList, nullptr);
  ASSERT_EQ(pozycje->FUniqueList->Count(), 1);
  const TXSDUnique* u = pozycje->FUniqueList->Object(0);
  EXPECT_EQ(u->Name, QStringLiteral("UnikalnyPESEL"));
  EXPECT_EQ(u->ParentFulTitle, QStringLiteral("tns:PozycjeSzczegolowe"));
  EXPECT_EQ(u->Selector, QStringLiteral("tns:Dziecko"));
  EXPECT_EQ(u->Fields, QStringList{QStringLiteral("tns:PESEL")});
  EXPECT_EQ(m.GlobalUniqueList.Count(), 1);
}

TEST(SchemaReader, GeneratesAValidDocumentThatSurvivesTheDefinitionRoundTrip) {
  TMRVXSDXML fromSchema;
  ReadFixtureSchema(fromSchema);
  ApplyFixtureScripts(fromSchema);
  fromSchema.SetVersionDigx(1);
  QByteArray definition;
  QString error;
  ASSERT_TRUE(fromSchema.SaveDigXToStream(definition, QStringLiteral("2017-12-01 10:30"), &error))
      << error.toStdString();

  FakeScripts fake;
  fake.Attach(fromSchema);
  const QString xml = fromSchema.ValidateXSD(true, cuoNoClear);
  EXPECT_EQ(Body(xml), FixtureXmlBody());
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")));
  EXPECT_TRUE(fake.AllErrorLines().isEmpty()) << fake.AllErrorLines().join(u'\n').toStdString();
  EXPECT_EQ(SchemaProblems(xml), QStringList());

  auto fromDefinition = LoadDefinition(definition);
  FakeScripts fake2;
  fake2.Attach(*fromDefinition);
  fromDefinition->SetActive(true);
  EXPECT_EQ(fromDefinition->ValidateXSD(true, cuoAll), xml);
  EXPECT_TRUE(fake2.AllErrorLines().isEmpty()) << fake2.AllErrorLines().join(u'\n').toStdString();
}

TEST(SchemaReader, ReadingAgainGivesTheSameModel) {
  TMRVXSDXML m;
  ReadFixtureSchema(m);
  const QString first = DumpModel(m);
  const int objects = m.ObjectCount();
  m.ValidateXSD(false, cuoNoClear);
  EXPECT_EQ(DumpModel(m), first);
  EXPECT_GT(m.ObjectCount(), objects);
  EXPECT_EQ(m.GlobalUniqueList.Count(), 1);
}

// ---------------------------------------------------------------------------
// Namespaces

TEST(SchemaReader, EachNamespaceDeclarationBecomesAnAttributeOfOneElement) {
  Reader r;
  const QByteArray main = Schema(
      "<xsd:include schemaLocation=\"z_elementem.xsd\"/><xsd:include schemaLocation=\"bez_elementow.xsd\"/>" +
          kMainElement + "<xsd:element name=\"Drugi\" type=\"xsd:string\"/>",
      "xmlns:etd=\"urn:etd\"");
  const QByteArray withElement = Schema("<xsd:element name=\"Obcy\" type=\"xsd:string\"/>", "xmlns:a=\"urn:a\"");
  const QByteArray withoutElements =
      Schema("<xsd:simpleType name=\"T\"><xsd:restriction base=\"xsd:string\"/></xsd:simpleType>", "xmlns:b=\"urn:b\"");
  ASSERT_TRUE(r.ReadFiles({{"main.xsd", main}, {"z_elementem.xsd", withElement}, {"bez_elementow.xsd", withoutElements}}))
      << r.error.toStdString();
  EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'\n').toStdString();
  // The first top-level element of the main file, then the first of the file
  // that declares more, and the rest at the end on the document element.
  EXPECT_EQ(AttributeNames(r.Class(QStringLiteral("tns:Deklaracja"))),
            (QStringList{QStringLiteral("xmlns:etd"), QStringLiteral("xmlns:tns")}));
  EXPECT_TRUE(AttributeNames(r.Class(QStringLiteral("tns:Drugi"))).isEmpty());
  // The included file declares tns again: until the duplicates are dropped
  // at the end that declaration is unused too.
  EXPECT_EQ(AttributeNames(r.Class(QStringLiteral("tns:Obcy"))),
            (QStringList{QStringLiteral("xmlns:a"), QStringLiteral("xmlns:tns")}));
  EXPECT_EQ(AttributeNames(r.m.DocumentElement()),
            (QStringList{QStringLiteral("xmlns:b"), QStringLiteral("xmlns:etd"), QStringLiteral("xmlns:tns")}));
  EXPECT_EQ(r.files.asked, (QStringList{QStringLiteral("main.xsd"), QStringLiteral("z_elementem.xsd"),
                                        QStringLiteral("bez_elementow.xsd")}));
}

TEST(SchemaReader, FilePrefixesComeFromLocationsNamespacesOrTheTarget) {
  TMRVXSDXML m;
  m.FSciezkiPlikow = {QStringLiteral("typy.xsd=http://crd.example/typy/v1/typy.xsd")};
  m.FAtrybutySchemy.Add(QStringLiteral("xmlns:etd=http://crd.example/typy/v1/"), 0);
  m.FAtrybutySchemy.Add(QStringLiteral("xmlns:x2=urn:x"), 0);
  m.FAdditionalNameSpace = {QStringLiteral("urn:x=sub/typy2.xsd")};
  m.FTargetSpaceName = QStringLiteral("tns");
  EXPECT_EQ(m.DajPrzestrzenNazw(QStringLiteral("typy.xsd")), QStringLiteral("etd"));
  EXPECT_EQ(m.DajPrzestrzenNazw(QStringLiteral("TYPY2.XSD")), QStringLiteral("x2"));
  EXPECT_EQ(m.DajPrzestrzenNazw(QStringLiteral("sub/typy2.xsd")), QStringLiteral("x2"));
  EXPECT_EQ(m.DajPrzestrzenNazw(QStringLiteral("inne.xsd")), QString());
  m.SetVersion(1);
  EXPECT_EQ(m.DajPrzestrzenNazw(QStringLiteral("inne.xsd")), QStringLiteral("tns"));
}

TEST(SchemaReader, AnIncludeFoundLocallyIsReadByItsFileName) {
  // The official style: the location names the namespace's folder on the
  // network, the file itself lies beside the main schema.
  const QByteArray types = Schema(
      "<xsd:simpleType name=\"TKwota\"><xsd:restriction base=\"xsd:decimal\"><xsd:fractionDigits value=\"2\"/>"
      "</xsd:restriction></xsd:simpleType>",
      QByteArray(), "http://crd.example/typy/v1/");
  const QByteArray main = Schema(
      "<xsd:import namespace=\"http://crd.example/typy/v1/\" schemaLocation=\"http://crd.example/typy/v1/typy.xsd\"/>"
      "<xsd:element name=\"Deklaracja\"><xsd:complexType><xsd:sequence><xsd:element name=\"K\" type=\"etd:TKwota\"/>"
      "</xsd:sequence></xsd:complexType></xsd:element>",
      "xmlns:etd=\"http://crd.example/typy/v1/\"");
  const QString dir = WriteFolder({{QStringLiteral("main.xsd"), main}, {QStringLiteral("typy.xsd"), types}});
  Reader r;
  ASSERT_TRUE(r.Read(dir + QStringLiteral("/main.xsd"))) << r.error.toStdString();
  EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'\n').toStdString();
  EXPECT_EQ(r.m.FListOfFiles, QStringList{QStringLiteral("typy.xsd")});
  EXPECT_TRUE(r.Listed(QStringLiteral("etd:TKwota")));
  EXPECT_EQ(Find(r.m.DocumentElement(), QStringLiteral("K"))->FBaseType, txsdDecimal);
}

// ---------------------------------------------------------------------------
// Files that are not read

struct LocationCase {
  const char* name;
  const char* location;
};

class RefusedLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(RefusedLocationTest, IsReportedAndNeverRead) {
  // dir/poza.xsd lies outside the schema folder dir/schemat.
  const QByteArray outside = Schema(
      "<xsd:simpleType name=\"TPoza\"><xsd:restriction base=\"xsd:string\"/></xsd:simpleType>");
  const QString location = QString::fromUtf8(GetParam().location);
  const QByteArray main =
      Schema("<xsd:include schemaLocation=\"" + location.toUtf8() + "\"/>" + kMainElement);
  const QString dir = WriteFolder({{QStringLiteral("schemat/main.xsd"), main}, {QStringLiteral("poza.xsd"), outside}});
  QFile::link(dir + QStringLiteral("/poza.xsd"), dir + QStringLiteral("/schemat/lacze.xsd"));
  Reader r;
  ASSERT_TRUE(r.Read(dir + QStringLiteral("/schemat/main.xsd"))) << r.error.toStdString();
  ASSERT_EQ(r.messages.size(), 1) << r.messages.join(u'\n').toStdString();
  EXPECT_EQ(r.messages.first(), QStringLiteral("Nie wczytano pliku schematu \"") + location +
                                    QStringLiteral("\": wczytywane są tylko pliki lokalne z folderu schematu"));
  EXPECT_FALSE(r.Listed(QStringLiteral("tns:TPoza")));
  EXPECT_EQ(r.m.RealInternalFileCount(), 1);
  // The rest of the schema is still read.
  ASSERT_NE(r.m.DocumentElement(), nullptr);
  EXPECT_EQ(r.m.DocumentElement()->FullTitle(), QStringLiteral("tns:Deklaracja"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLocationTest,
    ::testing::Values(LocationCase{"Http", "http://example.invalid/schemat/zdalny.xsd"},
                      LocationCase{"Https", "https://example.invalid/zdalny.xsd"},
                      LocationCase{"Ftp", "ftp://example.invalid/zdalny.xsd"},
                      LocationCase{"FileUrl", "file:///etc/hosts"}, LocationCase{"Absolute", "/etc/hosts"},
                      LocationCase{"Parent", "../poza.xsd"}, LocationCase{"ParentInside", "a/../../poza.xsd"},
                      LocationCase{"Backslashes", "..\\poza.xsd"}, LocationCase{"LinkOut", "lacze.xsd"}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

TEST(SchemaReader, ARemoteLocationComesFromTheStreamEventWhenItHasIt) {
  Reader r;
  const QByteArray types = Schema(
      "<xsd:simpleType name=\"TZdalny\"><xsd:restriction base=\"xsd:string\"/></xsd:simpleType>");
  const QByteArray main =
      Schema("<xsd:include schemaLocation=\"https://example.invalid/zdalny.xsd\"/>" + kMainElement);
  ASSERT_TRUE(r.ReadFiles({{"main.xsd", main}, {"https://example.invalid/zdalny.xsd", types}})) << r.error.toStdString();
  EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'\n').toStdString();
  EXPECT_TRUE(r.Listed(QStringLiteral("tns:TZdalny")));
  EXPECT_EQ(r.m.RealInternalFileCount(), 0);
}

TEST(SchemaReader, AMissingOrBrokenIncludeIsReportedAndTheRestIsRead) {
  Reader r;
  const QByteArray main = Schema("<xsd:include schemaLocation=\"brak.xsd\"/><xsd:include schemaLocation=\"zly.xsd\"/>" +
                                 kMainElement);
  ASSERT_TRUE(r.ReadFiles({{"main.xsd", main}, {"zly.xsd", "<xsd:schema"}})) << r.error.toStdString();
  ASSERT_EQ(r.messages.size(), 2) << r.messages.join(u'\n').toStdString();
  EXPECT_EQ(r.messages[0], QStringLiteral("Nie można odczytać pliku schematu \"brak.xsd\""));
  EXPECT_TRUE(r.messages[1].startsWith(QStringLiteral("Nie można odczytać pliku schematu \"zly.xsd\": ")));
  EXPECT_NE(r.m.DocumentElement(), nullptr);
}

TEST(SchemaReader, DtdsAndEntitiesAreNeverLoaded) {
  const QByteArray main =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE xsd:schema [<!ENTITY sekret SYSTEM \"sekret.txt\">"
      "<!ENTITY wew \"WEWNETRZNY\">]>\n" +
      Schema("<xsd:element name=\"Deklaracja\" type=\"xsd:string\"><xsd:annotation><xsd:documentation>"
             "A&sekret;B&wew;C</xsd:documentation></xsd:annotation></xsd:element>")
          .mid(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
  const QString dir = WriteFolder({{QStringLiteral("main.xsd"), main}, {QStringLiteral("sekret.txt"), "TAJNE"}});
  Reader r;
  ASSERT_TRUE(r.Read(dir + QStringLiteral("/main.xsd"))) << r.error.toStdString();
  ASSERT_NE(r.m.DocumentElement(), nullptr);
  const QString doc = r.m.DocumentElement()->FDocumentation;
  EXPECT_FALSE(doc.contains(QLatin1String("TAJNE"))) << doc.toStdString();
  EXPECT_FALSE(doc.contains(QLatin1String("WEWNETRZNY"))) << doc.toStdString();
  EXPECT_EQ(r.m.RealInternalFileCount(), 1);
}

// ---------------------------------------------------------------------------
// Other shapes

TEST(SchemaReader, ReadsSchemasWrittenWithTheXsPrefix) {
  Reader r;
  const QByteArray main =
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:t\" targetNamespace=\"urn:t\">"
      "<xs:element name=\"Deklaracja\"><xs:complexType><xs:sequence><xs:element name=\"A\" type=\"xs:int\" "
      "maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element></xs:schema>";
  ASSERT_TRUE(r.ReadFiles({{"main.xsd", main}})) << r.error.toStdString();
  EXPECT_EQ(r.m.XsdName(), QStringLiteral("xs"));
  TXSDClass* a = Find(r.m.DocumentElement(), QStringLiteral("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FBaseType, txsdInt);
  EXPECT_EQ(a->FMaxOccurs, 300);
  // The xs declaration is not the xsd one, so it becomes an attribute.
  EXPECT_EQ(AttributeNames(r.m.DocumentElement()), (QStringList{QStringLiteral("xmlns:tns"), QStringLiteral("xmlns:xs")}));
}

// A top-level type takes the schema's first documentation; the texts of a
// short list's values are added to it, those of a long code list (the
// Ministry's 400 offices) are not, and every value keeps its own.
TEST(SchemaReader, TopLevelSimpleTypesTakeTheSchemasFirstDocumentation) {
  for (int count : {1, 2, 20, 21, 400}) {
    SCOPED_TRACE(count);
    Reader r;
    QByteArray values;
    for (int i = 1; i <= count; ++i)
      values += "<xsd:enumeration value=\"" + QByteArray::number(i) + "\"><xsd:annotation><xsd:documentation>" +
                (i == 1 ? QByteArray("Pierwszy") : "Nr" + QByteArray::number(i)) +
                "</xsd:documentation></xsd:annotation></xsd:enumeration>";
    const QByteArray main = Schema(
        "<xsd:annotation><xsd:documentation>\tTypy\n wspólne\r\n</xsd:documentation></xsd:annotation>"
        "<xsd:simpleType name=\"TKod\"><xsd:restriction base=\"xsd:string\">" + values +
        "</xsd:restriction></xsd:simpleType>" + kMainElement);
    ASSERT_TRUE(r.ReadFiles({{"main.xsd", main}})) << r.error.toStdString();
    const TXSDClass* kod = r.Class(QStringLiteral("tns:TKod"));
    ASSERT_NE(kod, nullptr);
    EXPECT_TRUE(kod->FDocumentation.startsWith(QStringLiteral("Typy wspólne"))) << kod->FDocumentation.toStdString();
    EXPECT_EQ(kod->FDocumentation.contains(QStringLiteral("Pierwszy")), count <= 20) << kod->FDocumentation.toStdString();
    EXPECT_EQ(kod->FDocumentation.contains(QStringLiteral("Nr2")), count >= 2 && count <= 20);
    ASSERT_EQ(kod->FEnumerations.Count(), count);
    EXPECT_EQ(kod->FEnumerations.Object(0)->Documentation, QStringLiteral("Pierwszy"));
    EXPECT_EQ(kod->FEnumerations.Object(count - 1)->Documentation,
              count == 1 ? QStringLiteral("Pierwszy") : QStringLiteral("Nr%1").arg(count));
  }
}

TEST(SchemaReader, MissingMainElementOrRootClassIsReported) {
  {
    Reader r;
    ASSERT_TRUE(r.ReadFiles({{"main.xsd", Schema("<xsd:element name=\"PozycjeSzczegolowe\" type=\"xsd:string\"/>")}}));
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("Nastąpił błąd odczytu pliku - nie znaleziono głównego elementu!")});
    EXPECT_EQ(r.m.DocumentElement(), nullptr);
    EXPECT_EQ(r.m.ReturnXML(), QString());
  }
  {
    // A faulty type before the main element ends the walk of the root's
    // children, so the main element is never listed.
    Reader r;
    EXPECT_FALSE(r.ReadFiles({{"main.xsd", Schema("<xsd:complexType name=\"T\" minOccurs=\"x\"/>" + kMainElement)}}));
    const QString message = QStringLiteral("Nie znaleziono obiektu \"Deklaracja\" na liscie klas");
    EXPECT_EQ(r.messages, QStringList{message});
    EXPECT_EQ(r.error, message);
  }
}

struct BadMainCase {
  const char* name;
  const char* file;  // "" for no file name
  const char* bytes;
};

class BadMainFileTest : public ::testing::TestWithParam<BadMainCase> {};

TEST_P(BadMainFileTest, IsReportedAsAnInvalidFile) {
  Reader r;
  if (*GetParam().bytes) r.files.files.insert(QString::fromUtf8(GetParam().file), GetParam().bytes);
  EXPECT_FALSE(r.Read(QString::fromUtf8(GetParam().file)));
  EXPECT_EQ(r.error, QStringLiteral("Wybrany plik jest nieprawidlowy"));
  EXPECT_EQ(r.messages, QStringList{QStringLiteral("Wybrany plik jest nieprawidlowy")});
}

INSTANTIATE_TEST_SUITE_P(Table, BadMainFileTest,
                         ::testing::Values(BadMainCase{"NoName", "", ""}, BadMainCase{"Missing", "/nonexistent/x.xsd", ""},
                                           BadMainCase{"Remote", "https://example.invalid/x.xsd", ""},
                                           BadMainCase{"NotXml", "main.xsd", "<xsd:schema"}),
                         [](const ::testing::TestParamInfo<BadMainCase>& info) { return std::string(info.param.name); });

TEST(SchemaReader, ReferenceChainsDeeperThanTheLimitStop) {
  const QString message = QStringLiteral(
      "Rekurencyjna struktura obiektów domkumentu nie pozwala na prawidłowe oprogramowanie w wersji MRV :(");
  {
    QByteArray body = kMainElement;
    for (int i = 0; i < 120; ++i)
      body += "<xsd:element name=\"E" + QByteArray::number(i) + "\"><xsd:complexType><xsd:sequence>"
              "<xsd:element ref=\"tns:E" + QByteArray::number(i + 1) + "\"/></xsd:sequence></xsd:complexType>"
              "</xsd:element>";
    body += "<xsd:element name=\"E120\" type=\"xsd:string\"/>";
    Reader r;
    EXPECT_FALSE(r.ReadFiles({{"main.xsd", Schema(body)}}));
    EXPECT_EQ(r.error, message);
  }
  {
    // A type that contains itself.
    Reader r;
    EXPECT_FALSE(r.ReadFiles({{"main.xsd", Schema(kMainElement +
                                                  "<xsd:complexType name=\"TDrzewo\"><xsd:sequence>"
                                                  "<xsd:element name=\"Galaz\" type=\"tns:TDrzewo\" minOccurs=\"0\"/>"
                                                  "</xsd:sequence></xsd:complexType>")}}));
    EXPECT_EQ(r.error, message);
  }
  {
    // A shallow chain is read.
    QByteArray body = kMainElement;
    for (int i = 0; i < 20; ++i)
      body += "<xsd:simpleType name=\"T" + QByteArray::number(i) + "\"><xsd:restriction base=\"tns:T" +
              QByteArray::number(i + 1) + "\"/></xsd:simpleType>";
    body += "<xsd:simpleType name=\"T20\"><xsd:restriction base=\"xsd:date\"/></xsd:simpleType>";
    body += "<xsd:element name=\"Data\" type=\"tns:T0\"/>";
    Reader r;
    ASSERT_TRUE(r.ReadFiles({{"main.xsd", Schema(body)}})) << r.error.toStdString();
    EXPECT_EQ(r.Class(QStringLiteral("tns:Data"))->FBaseType, txsdDate);
  }
}

TEST(SchemaReader, CyclesOfNamedTypesEndTheBaseTypeSearch) {
  Reader r;
  const QByteArray body = kMainElement +
                          "<xsd:simpleType name=\"TA\"><xsd:restriction base=\"tns:TB\"/></xsd:simpleType>"
                          "<xsd:simpleType name=\"TB\"><xsd:restriction base=\"tns:TA\"/></xsd:simpleType>"
                          "<xsd:element name=\"X\" type=\"tns:TA\"/>";
  r.ReadFiles({{"main.xsd", Schema(body)}});
  EXPECT_NE(r.Class(QStringLiteral("tns:X")), nullptr);
}

}  // namespace

}  // namespace XSDSchemaFiles_test
