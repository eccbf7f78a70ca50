/*
 * Checks how TMRVXSDXML reads and writes binding definitions, and the byte-to-text conversion
 * around them. Most read tests load the fixture, or a copy with known fragments swapped by
 * Changed, and look into the result with Path, Child and Script; the fault tables go through
 * LoadError, which turns an EXSDError into its text. The write tests save a model, load it again
 * and compare the two. The tests share no models, but they do share the exact wording, counts and
 * order of the fixture file, so an edit there can break many of the replacements and expected
 * values here.
 */
#include "EngineTestSupport.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"

#include <gtest/gtest.h>

namespace BindingDefinition_test {

namespace {

QByteArray Fixture() { return ReadTestData(QStringLiteral("definicja_test.xml")); }

// The fixture with one change; the text to replace must be there.
// With occurrence -1 every occurrence is replaced.
QByteArray Changed(const QByteArray& from, const QByteArray& to, int occurrence = 0) {
  // Occurrences count from 0: the search starts at -1 + 1 = 0 and moves one past each hit, so
  // occurrence 1 searches twice and changes the second hit.
  QByteArray data = Fixture();
  if (occurrence < 0) {
    EXPECT_TRUE(data.contains(from)) << "fixture lacks " << from.toStdString();
    return data.replace(from, to);
  }
  qsizetype at = -1;
  for (int i = 0; i <= occurrence; ++i) {
    at = data.indexOf(from, at + 1);
    EXPECT_GE(at, 0) << "fixture lacks " << from.toStdString();
    // EXPECT_GE only records the failure and carries on, so this return is what keeps replace from
    // getting a position of -1.
    if (at < 0) return data;
  }
  data.replace(at, from.size(), to);
  return data;
}

// An empty result means the definition was accepted. Exceptions other than EXSDError are not
// caught and fail the calling test.
QString LoadError(const QByteArray& bytes) {
  TMRVXSDXML model;
  try {
    model.LoadDigXFromStream(bytes);
  } catch (const EXSDError& e) {
    return e.Message();
  }
  return QString();
}

// A null parent or an unknown key gives null, so Path can run through a broken chain to its end
// and the test reports one failed ASSERT_NE instead of crashing halfway.
TXSDClass* Child(TXSDClass* parent, const QString& key) {
  if (!parent) return nullptr;
  const int i = parent->FChildList.IndexOf(key);
  return i < 0 ? nullptr : parent->GetChild(i);
}

// Follows child keys from the document element.
TXSDClass* Path(const TMRVXSDXML& model, std::initializer_list<const char*> keys) {
  TXSDClass* c = model.DocumentElement();
  for (const char* k : keys) c = Child(c, QString::fromUtf8(k));
  return c;
}

// The marker keeps a path that is absent apart from a path whose script is empty, which several
// checks below rely on.
QString Script(const TScriptList& list, const QString& path) {
  QString s;
  return list.Find(path, s) ? s : QStringLiteral("<missing>");
}

}  // namespace

TEST(BindingDefinitionRead, ReadsInfoScriptsAndModelOfTheFixture) {
  auto m = LoadDefinition(Fixture());
  EXPECT_EQ(m->Version(), 1);
  EXPECT_EQ(m->VersionDigx(), 1);
  EXPECT_EQ(m->ObjectNameVersion(), 1);
  EXPECT_TRUE(m->Active());
  EXPECT_EQ(m->HTTPXSDFileName(), QStringLiteral("PIT-T(1)_v1-0E.xsd"));
  EXPECT_EQ(m->XSDFileName(), QStringLiteral("PIT-T(1)_v1-0E.xsd"));
  EXPECT_EQ(m->TargetSpaceName(), QStringLiteral("tns"));
  EXPECT_EQ(m->XsdName(), QStringLiteral("xsd"));
  EXPECT_EQ(m->InitialScript(), QStringLiteral("Zmienna Rok := 2017;\r\nZmienna Opis := \"Zeznanie próbne\";"));

  // Class list, sorted by key.
  ASSERT_EQ(m->FListOfXSDClass.Count(), 4);
  EXPECT_EQ(m->FListOfXSDClass.Key(0), QStringLiteral("etd:TKodKraju"));
  EXPECT_EQ(m->FListOfXSDClass.Key(3), QStringLiteral("etd:TNrNIP"));
  const TXSDClass* kraj = m->FListOfXSDClass.Object(m->FListOfXSDClass.IndexOf(QStringLiteral("etd:TKodKraju")));
  EXPECT_EQ(kraj->FBaseType, txsdNormalizedString);
  EXPECT_TRUE(kraj->FIsSimpleType);
  EXPECT_EQ(VarToStr(kraj->FFixed), QStringLiteral("PL"));
  ASSERT_EQ(kraj->FEnumerations.Count(), 3);
  EXPECT_EQ(kraj->FEnumerations.Key(2), QStringLiteral("3"));
  EXPECT_EQ(kraj->FEnumerations.Object(1)->Documentation, QStringLiteral("Niemcy"));
  EXPECT_EQ(VarType(kraj->FEnumerations.Object(1)->Value), varUString);

  // Namespace entries with their objects.
  ASSERT_EQ(m->FAtrybutySchemy.Count(), 3);
  EXPECT_EQ(m->FAtrybutySchemy.Key(1), QStringLiteral("xmlns:etd=urn:koltar:test:etd"));
  EXPECT_EQ(m->FAtrybutySchemy.Object(1), 1);
  EXPECT_EQ(m->FAtrybutySchemy.Object(2), 0);

  // The document element and its tree.
  TXSDElement* doc = m->DocumentElement();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->FullTitle(), QStringLiteral("tns:Deklaracja"));
  EXPECT_EQ(doc->GetNodeName(), QStringLiteral("c4"));
  ASSERT_EQ(doc->FAttributeList.Count(), 2);
  EXPECT_EQ(VarToStr(doc->FAttributeList.Object(0)->FFixed), QStringLiteral("urn:koltar:test:etd"));
  // Groups such as sequence1 are classes in the tree like elements are, so a path has to name them
  // between an element and its fields.
  TXSDClass* kod = Path(*m, {"sequence1", "Naglowek", "sequence2", "KodFormularza"});
  ASSERT_NE(kod, nullptr);
  EXPECT_EQ(kod->FBaseType, txsdString);
  EXPECT_TRUE(kod->FIsSimpleContent);
  EXPECT_TRUE(kod->FIsExtension);
  ASSERT_EQ(kod->FAttributeList.Count(), 2);
  EXPECT_TRUE(kod->FAttributeList.Object(0)->FUse);
  EXPECT_EQ(VarToStr(kod->FAttributeList.Object(0)->FFixed), QStringLiteral("PIT-T (1)"));
  // An unset default is Null, while the unset upper limit checked further down is Empty. These are
  // two different variant states, and each needs its own test function.
  EXPECT_TRUE(VarIsNull(kod->FAttributeList.Object(0)->FDefault));
  TXSDClass* rok = Path(*m, {"sequence1", "Naglowek", "sequence2", "Rok"});
  ASSERT_NE(rok, nullptr);
  EXPECT_EQ(rok->FDocumentation, QStringLiteral("Rok, za który składane jest zeznanie"));
  EXPECT_EQ(VarType(rok->FMinInclusive), varUString);
  EXPECT_EQ(VarToStr(rok->FMinInclusive), QStringLiteral("2017"));
  EXPECT_TRUE(VarIsEmpty(rok->FMaxInclusive));
  EXPECT_EQ(rok->FMaxOccurs, -1);
  TXSDClass* choice = Path(*m, {"sequence1", "Podmiot1", "choice13"});
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Name(), QStringLiteral("choice13"));
  EXPECT_TRUE(choice->FIsChoicePackage);
  EXPECT_EQ(choice->ChildCount(), 2);
  TXSDClass* dziecko = Path(*m, {"sequence1", "PozycjeSzczegolowe", "sequence3", "Dziecko"});
  ASSERT_NE(dziecko, nullptr);
  EXPECT_EQ(dziecko->FMaxOccurs, 300);
  EXPECT_EQ(dziecko->FMinOccurs, 0);
  EXPECT_EQ(dziecko->FVersion, 1);

  // Constraints: the model's list and the element's own list.
  ASSERT_EQ(m->GlobalUniqueList.Count(), 1);
  EXPECT_EQ(m->GlobalUniqueList.Object(0)->Selector, QStringLiteral("tns:Dziecko"));
  TXSDClass* pozycje = Path(*m, {"sequence1", "PozycjeSzczegolowe"});
  ASSERT_TRUE(pozycje->FUniqueList);
  ASSERT_EQ(pozycje->FUniqueList->Count(), 1);
  EXPECT_EQ(pozycje->FUniqueList->Object(0)->Fields, QStringList{QStringLiteral("tns:PESEL")});
  // The element holds an object of its own rather than a pointer to the model's constraint, so
  // changing one does not change the other.
  EXPECT_NE(pozycje->FUniqueList->Object(0), m->GlobalUniqueList.Object(0));

  // A model read from a definition has no parent links, and the model's
  // handlers reach the whole tree.
  TXSDClass* pesel = Child(Child(dziecko, QStringLiteral("sequence4")), QStringLiteral("PESEL"));
  ASSERT_NE(pesel, nullptr);
  EXPECT_EQ(pesel->Parent(), nullptr);
  EXPECT_TRUE(bool(pesel->FOnGetValue));
  EXPECT_TRUE(bool(pesel->FOnGetCondition));
  int calls = 0;
  // The handler is set on the model after loading, yet the call goes through the field of a deep
  // class. One counted call shows that the class's own handler passes on to whatever the model
  // holds at that moment.
  m->SetOnGetValue([&](TXSDClass*, const QString&, int, int, bool&, QVariant&) { ++calls; });
  bool use = true;
  QVariant value = VarNull();
  pesel->FOnGetValue(pesel, QString(), 256, 0, use, value);
  EXPECT_EQ(calls, 1);
}

TEST(BindingDefinitionRead, ScriptEntriesTurnColonCodesBackAndFirstEntryWins) {
  auto m = LoadDefinition(Fixture());
  EXPECT_EQ(m->ValueScripts.Count(), 8);
  EXPECT_EQ(Script(m->ValueScripts, QStringLiteral("tns:Deklaracja.xmlns:etd")), QStringLiteral("\"urn:koltar:test:etd\""));
  EXPECT_EQ(Script(m->ValueScripts, QStringLiteral("Deklaracja.Podmiot1.OsobaFizyczna.choice13.etd:NIP")),
            QStringLiteral("Pole('NIP')"));
  // A script over several lines stays one entry.
  EXPECT_EQ(Script(m->ValueScripts, QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_1")),
            QStringLiteral("Jeżeli Pole('P_1') > 0\n  Wynik := Pole('P_1')\nKoniec"));
  // Paths compare without regard to case; the first entry of a path wins,
  // an empty script included.
  EXPECT_EQ(Script(m->ValueScripts, QStringLiteral("DEKLARACJA.POZYCJESZCZEGOLOWE.TNS:P_2")), QString());
  EXPECT_EQ(m->ValueScripts.Line(0), QStringLiteral("tns:Deklaracja.xmlns:etd=\"urn:koltar:test:etd\""));
  EXPECT_EQ(m->ConditionScripts.Count(), 2);
  EXPECT_EQ(Script(m->ConditionScripts, QStringLiteral("Deklaracja.Podmiot1.choice13.tns:OsobaNiefizyczna")),
            QStringLiteral("Pole('Rodzaj') <> \"F\""));
  // The literal name is no longer a path.
  EXPECT_FALSE(m->ValueScripts.Contains(QStringLiteral("tns_cln_Deklaracja.xmlns_cln_etd")));
}

TEST(BindingDefinitionRead, ReadingAgainReplacesTheScriptsOfTheModel) {
  TMRVXSDXML m;
  m.ValueScripts.Add(QStringLiteral("stary"), QStringLiteral("1"));
  // The entry added before the load has to be gone afterwards: reading starts from empty script
  // lists instead of merging into them.
  m.LoadDigXFromStream(Fixture());
  EXPECT_FALSE(m.ValueScripts.Contains(QStringLiteral("stary")));
  // Another model keeps its own lists.
  TMRVXSDXML other;
  EXPECT_EQ(other.ValueScripts.Count(), 0);
}

TEST(DigXEncoding, EveryByteHasOneCharacterAndBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = DigXBytesToText(all);
  ASSERT_EQ(text.size(), 256);
  // These five bytes have no character in Windows-1250 and are mapped to the code point of the
  // same number. Without that the way back could not tell them apart.
  for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) EXPECT_EQ(text.at(b).unicode(), b) << b;
  EXPECT_EQ(text.at(0x85).unicode(), 0x2026);
  EXPECT_EQ(text.at(0xB9).unicode(), 0x0105);
  // Holds only while all 256 characters differ; two bytes sharing one character would come back as
  // the same byte.
  EXPECT_EQ(DigXTextToBytes(text), all);
  // "ą" is the two UTF-8 bytes C4 85, written as "Ä…".
  EXPECT_EQ(DigXBytesToText(QStringLiteral("ą").toUtf8()), QStringLiteral("Ä…"));
  // A character without a byte becomes "?".
  EXPECT_EQ(DigXTextToBytes(QStringLiteral("a\u4E00b")), QByteArray("a?b"));
}

TEST(DigXEncoding, TheDefinitionTextGivesPolishLettersBack) {
  const QString text = DigXBytesToText(Fixture());
  ASSERT_TRUE(text.contains(QStringLiteral("Przych\u0102\u0142d")));  // "ó" as the characters of C3 B3
  // The letter "ż" is C5 BC in UTF-8, and those two bytes read one by one give U+0139 and U+013D.
  ASSERT_TRUE(text.contains(QStringLiteral("Je\u0139\u013Deli")));
  auto m = LoadDefinition(DigXTextToBytes(text));
  EXPECT_EQ(Path(*m, {"sequence1", "PozycjeSzczegolowe", "sequence3", "P_1"})->FDocumentation,
            QStringLiteral("Przychód"));
  // "Ä…" in a script gives "ą".
  const QByteArray withA = DigXTextToBytes(QString(text).replace(QStringLiteral("Zeznanie"), QStringLiteral("Zezn\u00C4\u2026")));
  auto m2 = LoadDefinition(withA);
  EXPECT_TRUE(m2->InitialScript().contains(QStringLiteral("Zezną próbne"))) << m2->InitialScript().toStdString();
}

TEST(BindingDefinitionRead, VersionDigxZeroKeepsNamesAndReadsAnsiTexts) {
  auto m = LoadDefinition(ReadTestData(QStringLiteral("definicja_ansi.xml")));
  EXPECT_EQ(m->VersionDigx(), 0);
  EXPECT_EQ(m->InitialScript(), QStringLiteral("Zmienna Opis := \"Zeznanie próbne z łąki\";"));
  EXPECT_EQ(m->HTTPXSDFileName(), QStringLiteral("PIT-T_zażółć.xsd"));
  // With VersionDigx 0 the "_cln_" codes stay in the path as written. Both forms are asked for, so
  // turning them back by mistake fails twice.
  EXPECT_TRUE(m->ValueScripts.Contains(QStringLiteral("tns_cln_Deklaracja.xmlns_cln_etd")));
  EXPECT_FALSE(m->ValueScripts.Contains(QStringLiteral("tns:Deklaracja.xmlns:etd")));
  EXPECT_EQ(m->DocumentElement(), nullptr);
  EXPECT_FALSE(m->Active());
  // UTF-8 bytes in a VersionDigx 0 definition are taken as ANSI text.
  const QByteArray utf8 = QByteArray("<P><Info><VersionDigx>0</VersionDigx></Info><SkryptPoczatkowy>") +
                          QStringLiteral("ą").toUtf8() + "</SkryptPoczatkowy><Wartosci/><Warunki/></P>";
  EXPECT_EQ(LoadDefinition(utf8)->InitialScript(), QStringLiteral("Ä…"));
}

// One edit of the fixture and the three versions the model must report after it. In the table p50
// feeds Version, p49 VersionDigx and p59 ObjectNameVersion.
struct ModelVersionCase {
  const char* name;
  QByteArray from;
  QByteArray to;
  int version;
  int versionDigx;
  int objectNameVersion;
};

class ModelVersionTest : public ::testing::TestWithParam<ModelVersionCase> {};

TEST_P(ModelVersionTest, ModelAttributesSetTheVersions) {
  const auto& c = GetParam();
  auto m = LoadDefinition(Changed(c.from, c.to));
  EXPECT_EQ(m->Version(), c.version);
  EXPECT_EQ(m->VersionDigx(), c.versionDigx);
  EXPECT_EQ(m->ObjectNameVersion(), c.objectNameVersion);
}

// A missing or non-numeric p59 gives -1, but missing p50 and p49 give 0. A p49 of 300 is held at
// 255 and does not wrap round to 44.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelVersionTest,
    ::testing::Values(ModelVersionCase{"NoP59", "<c1 p50=\"1\" p49=\"1\" p59=\"1\">", "<c1 p50=\"1\" p49=\"1\">", 1, 1, -1},
                      ModelVersionCase{"P59NotANumber", "p59=\"1\"", "p59=\"x\"", 1, 1, -1},
                      ModelVersionCase{"P59Two", "p59=\"1\"", "p59=\"2\"", 1, 1, 2},
                      ModelVersionCase{"ModelOverridesInfo", "<c1 p50=\"1\" p49=\"1\"", "<c1 p50=\"3\" p49=\"2\"", 3, 2, 1},
                      ModelVersionCase{"AbsentMeansZero", "<c1 p50=\"1\" p49=\"1\"", "<c1", 0, 0, 1},
                      ModelVersionCase{"OutOfRangeByte", "<c1 p50=\"1\" p49=\"1\"", "<c1 p50=\"1\" p49=\"300\"", 1, 255, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The occurrence is handed to Changed, with -1 for all of them, and the message is the complete
// expected text, not a part of it.
struct RejectCase {
  const char* name;
  QByteArray from;
  QByteArray to;
  int occurrence;
  const char* message;
};

class RejectedDefinitionTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedDefinitionTest, ReportsTheFault) {
  const auto& c = GetParam();
  // The comparison is exact, and an accepted definition yields an empty string, so a fault that
  // goes unnoticed also fails here.
  EXPECT_EQ(LoadError(Changed(c.from, c.to, c.occurrence)), QString::fromUtf8(c.message));
}

// The list name is joined in by literal concatenation, so the argument must itself be a string
// literal.
#define COUNT_MESSAGE(list) "Bląd przy odczycie modelu obiektów: Niewłaściwa ilość elementów na liście: \"" list "\""

// The stated count is off by one upwards or downwards, absent, or not a number, while the entries
// stay as they are; each of these is refused. Attributes changes the second matching L3, since its
// occurrence is 1.
INSTANTIATE_TEST_SUITE_P(
    Counts, RejectedDefinitionTest,
    ::testing::Values(RejectCase{"ClassList", "<L9 cnt=\"4\">", "<L9 cnt=\"5\">", 0, COUNT_MESSAGE("ListOfXSDClass")},
                      RejectCase{"ClassListWithoutCount", "<L9 cnt=\"4\">", "<L9>", 0, COUNT_MESSAGE("ListOfXSDClass")},
                      RejectCase{"Namespaces", "<L2 cnt=\"3\">", "<L2 cnt=\"2\">", 0, COUNT_MESSAGE("AtrybutySchemy")},
                      RejectCase{"Attributes", "<L3 cnt=\"2\">", "<L3 cnt=\"3\">", 1, COUNT_MESSAGE("AttributeList")},
                      RejectCase{"Enumerations", "<L5 cnt=\"3\">", "<L5 cnt=\"2\">", 0, COUNT_MESSAGE("Enumerations")},
                      RejectCase{"Constraints", "<L10 cnt=\"1\">", "<L10 cnt=\"0\">", 0, COUNT_MESSAGE("ListaUnique")},
                      RejectCase{"CountNotANumber", "<L5 cnt=\"3\">", "<L5 cnt=\"three\">", 0,
                                 COUNT_MESSAGE("Enumerations")}),
    [](const auto& info) { return std::string(info.param.name); });

// The names are replaced without the opening "<", so "Wartosci>" matches both the start and the
// end tag. The text stays well-formed and the reader's own check answers, not the parser. The c1
// start tag carries attributes, so there the bare name is replaced.
INSTANTIATE_TEST_SUITE_P(
    Faults, RejectedDefinitionTest,
    ::testing::Values(
        RejectCase{"NoWartosci", "Wartosci>", "WartosciX>", -1, "Bląd w strumieniu danych: Brak elementu \"Wartosci\""},
        RejectCase{"NoWarunki", "Warunki>", "WarunkiX>", -1, "Bląd w strumieniu danych: Brak elementu \"Warunki\""},
        RejectCase{"NoInfo", "Info>", "InfoX>", -1, "Bląd w strumieniu danych: Brak elementu \"Info\""},
        RejectCase{"NoModelElement", "c1", "cX", -1,
                   "Bląd przy odczycie modelu obiektów: Brak elementu \"c1\""},
        RejectCase{"BaseTypeOutOfRange", "<p2>42</p2>", "<p2>47</p2>", 0,
                   "Bląd przy odczycie modelu obiektów: Niewłaściwy typ bazowy: \"47\""},
        RejectCase{"AttributeTypeOutOfRange", "<p41>0</p41>", "<p41>-1</p41>", 0,
                   "Bląd przy odczycie modelu obiektów: Niewłaściwy typ atrybutu: \"-1\""},
        RejectCase{"WhiteSpaceOutOfRange", "<p51>2</p51>", "<p51>3</p51>", 0,
                   "Bląd przy odczycie modelu obiektów: Niewłaściwa wartość \"whiteSpace\": \"3\""},
        RejectCase{"IntegerNotANumber", "<p23>300</p23>", "<p23>dużo</p23>", 0,
                   "Bląd przy odczycie modelu obiektów: 'dużo' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BindingDefinitionRead, NotXmlNamesTheParserProblem) {
  for (const QByteArray& bad : {QByteArray(""), QByteArray("<PlikPowiazan><Info>"), QByteArray("zwykły tekst"),
                                QByteArray("<a>\xC4</a>")}) {
    const QString message = LoadError(bad);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Bląd w strumieniu danych: "))) << message.toStdString();
    // The prefix is 26 characters long, so anything longer carries a reason after it. The wording
    // of that reason is left open.
    EXPECT_GT(message.size(), 26) << message.toStdString();
  }
}

TEST(BindingDefinitionRead, AcceptsTheAlternativeAttributeNames) {
  QByteArray data = Changed("<L9 cnt=\"4\">", "<L9 count=\"4\">");
  // This replace changes all matches, unlike the Changed call above, which touches only the first.
  data.replace("<c3 cpt=\"etd:TKodKraju\">", "<c3 opis=\"etd:TKodKraju\">");
  data.replace("clt=\"1\"", "ClassType=\"1\"");
  auto m = LoadDefinition(data);
  EXPECT_GE(m->FListOfXSDClass.IndexOf(QStringLiteral("etd:TKodKraju")), 0);
  EXPECT_EQ(m->FAtrybutySchemy.Object(0), 1);
}

// Unlike the lists in the count table, a child list with a wrong cnt is accepted: 99 is stated,
// and the 5 children present are read.
TEST(BindingDefinitionRead, ListCountsOfChildListsAreNotChecked) {
  auto m = LoadDefinition(Changed("<L4 cnt=\"5\">", "<L4 cnt=\"99\">"));
  EXPECT_EQ(Path(*m, {"sequence1", "PozycjeSzczegolowe", "sequence3"})->ChildCount(), 5);
}

struct PatternCase {
  const char* name;
  QByteArray l11;
  QStringList patterns;
};

class PatternListTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternListTest, SplitsAtCommasAndBlanksOutsideQuotes) {
  const auto& c = GetParam();
  // Swaps the content of the first L11 holding \d{11}, which the lookup below expects to belong to
  // PESEL.
  auto m = LoadDefinition(Changed("<L11>\\d{11}</L11>", "<L11>" + c.l11 + "</L11>"));
  const TXSDClass* pesel =
      Path(*m, {"sequence1", "PozycjeSzczegolowe", "sequence3", "Dziecko", "sequence4", "PESEL"});
  ASSERT_NE(pesel, nullptr);
  ASSERT_NE(pesel->FRestriction, nullptr);
  EXPECT_EQ(pesel->FRestriction->Pattern, c.patterns);
}

// Quotes protect commas and blanks, and a doubled quote inside them stands for one: "a""b c" is
// the single pattern a"b c. An empty L11 gives no patterns, yet the test still requires a
// restriction object, since the element itself is there.
INSTANTIATE_TEST_SUITE_P(
    Table, PatternListTest,
    ::testing::Values(PatternCase{"TwoPatterns", "\\d{11},[A-Z]{3}", {"\\d{11}", "[A-Z]{3}"}},
                      PatternCase{"QuotedComma", "\"\\d{2},\\d{2}\"", {"\\d{2},\\d{2}"}},
                      PatternCase{"DoubledQuote", "\"a\"\"b c\"", {"a\"b c"}},
                      PatternCase{"BlankSplits", "[^\\s].*,\"A B\" C", {"[^\\s].*", "A B", "C"}},
                      PatternCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BindingDefinitionRead, RestrictionOnlyWhenThePropertyHasContent) {
  auto m = LoadDefinition(Fixture());
  // An empty p35 gives no restriction.
  const TXSDClass* kwota = m->FListOfXSDClass.Object(m->FListOfXSDClass.IndexOf(QStringLiteral("etd:TKwota2")));
  EXPECT_EQ(kwota->FRestriction, nullptr);
  const TXSDClass* nip = m->FListOfXSDClass.Object(m->FListOfXSDClass.IndexOf(QStringLiteral("etd:TNrNIP")));
  ASSERT_NE(nip->FRestriction, nullptr);
  EXPECT_EQ(nip->FRestriction->FWhiteSpaces, ws_collapse);
  EXPECT_EQ(nip->FRestriction->Pattern.size(), 1);
  // The older tag c6 is read as well.
  auto m2 = LoadDefinition(Changed("<p35><L11>\\d{11}</L11></p35>", "<c6><L11>\\d{11}</L11></c6>"));
  EXPECT_NE(Path(*m2, {"sequence1", "PozycjeSzczegolowe", "sequence3", "Dziecko", "sequence4", "PESEL"})->FRestriction,
            nullptr);
}

TEST(BindingDefinitionRead, StoredInitialScriptReplacesTheScriptElement) {
  // The new p11 goes in just before p37, inside the stored model, while the separate script
  // element keeps its old text. The model's value has to win.
  auto m = LoadDefinition(Changed("<p37>tns</p37>", "<p11>Zmienna X := 1;</p11><p37>tns</p37>"));
  EXPECT_EQ(m->InitialScript(), QStringLiteral("Zmienna X := 1;"));
}

TEST(BindingDefinitionRead, EmptyTextsOfAttributesAreValuesOfClassesNot) {
  // The two edits do not overlap: the second looks for "PIT-T" directly followed by the end tag,
  // which "PIT-T (1)" never matches.
  QByteArray data = Changed("<p8>PIT-T (1)</p8>", "<p8/><p4></p4>");
  data.replace("<p8>PIT-T</p8>", "<p8/><p4/>");
  auto m = LoadDefinition(data);
  TXSDClass* kod = Path(*m, {"sequence1", "Naglowek", "sequence2", "KodFormularza"});
  EXPECT_EQ(VarType(kod->FAttributeList.Object(0)->FFixed), varUString);
  EXPECT_EQ(VarToStr(kod->FAttributeList.Object(0)->FFixed), QString());
  EXPECT_EQ(VarType(kod->FAttributeList.Object(0)->FDefault), varUString);
  // The class leaves an empty p8 or p4 as Null, whereas for the attribute above the same empty
  // tags give a string of length zero.
  EXPECT_TRUE(VarIsNull(kod->FFixed));
  EXPECT_TRUE(VarIsNull(kod->FDefault));
}

TEST(BindingDefinitionRead, ElementConstraintsNeedTheModelsConstraint) {
  // Only the first such list, the model's, is renamed. The element's UnikalnyPESEL then has no
  // constraint of that name to refer to, and the element gets no list at all rather than an empty
  // one.
  auto m = LoadDefinition(Changed("<L10 cnt=\"1\"><c7 cpt=\"UnikalnyPESEL\">", "<L10 cnt=\"1\"><c7 cpt=\"Inny\">"));
  EXPECT_FALSE(Path(*m, {"sequence1", "PozycjeSzczegolowe"})->FUniqueList);
}

TEST(BindingDefinitionRead, ReadsADefinitionGivenAsByteText) {
  // A definition whose bytes are not UTF-8 is still read; VersionDigx 1
  // decodes its texts as UTF-8 (the stray byte becomes a replacement).
  QByteArray data = Changed("<p6>Polska</p6>", "<p6>Polska\xB9</p6>");
  auto m = LoadDefinition(data);
  const TXSDClass* kraj = m->FListOfXSDClass.Object(m->FListOfXSDClass.IndexOf(QStringLiteral("etd:TKodKraju")));
  EXPECT_EQ(kraj->FEnumerations.Object(0)->Documentation, QStringLiteral("Polska\uFFFD"));
  // The damage stays within one text: the next enumeration and the Polish letters elsewhere are
  // decoded as usual.
  EXPECT_EQ(kraj->FEnumerations.Object(1)->Documentation, QStringLiteral("Niemcy"));
  EXPECT_EQ(Path(*m, {"sequence1", "PozycjeSzczegolowe", "sequence3", "P_1"})->FDocumentation,
            QStringLiteral("Przychód"));
}

// ---------------------------------------------------------------------------
// Writing

TEST(BindingDefinitionWrite, SaveThenLoadGivesTheSameModelAndScripts) {
  auto first = LoadDefinition(Fixture());
  QByteArray saved;
  QString error;
  ASSERT_TRUE(first->SaveDigXToStream(saved, QStringLiteral("2017-12-01 10:30"), &error)) << error.toStdString();
  auto second = LoadDefinition(saved);
  EXPECT_EQ(DumpModel(*second).toStdString(), DumpModel(*first).toStdString());
  EXPECT_EQ(second->HTTPXSDFileName(), first->HTTPXSDFileName());
  // The counts are asserted first, because the loop below uses the first model's count to index
  // into the second.
  ASSERT_EQ(second->ValueScripts.Count(), first->ValueScripts.Count());
  for (int i = 0; i < first->ValueScripts.Count(); ++i)
    EXPECT_EQ(second->ValueScripts.Line(i), first->ValueScripts.Line(i));
  ASSERT_EQ(second->ConditionScripts.Count(), first->ConditionScripts.Count());
  for (int i = 0; i < first->ConditionScripts.Count(); ++i)
    EXPECT_EQ(second->ConditionScripts.Line(i), first->ConditionScripts.Line(i));
  // The writer is deterministic.
  QByteArray again;
  // Both saves get the same date text; a different one could make the bytes differ although the
  // models are equal.
  ASSERT_TRUE(second->SaveDigXToStream(again, QStringLiteral("2017-12-01 10:30")));
  EXPECT_EQ(again, saved);
  // Through the outer text as well.
  auto third = LoadDefinition(DigXTextToBytes(DigXBytesToText(saved)));
  EXPECT_EQ(DumpModel(*third), DumpModel(*first));
}

TEST(BindingDefinitionWrite, ModelBuiltInCodeSurvivesTheRoundTrip) {
  TMRVXSDXML m;
  m.SetVersion(1);
  m.SetVersionDigx(1);
  m.fObjectNameVersion = 1;
  m.FXsdName = QStringLiteral("xs");
  m.SetXSDFileName(QStringLiteral("C:\\Schematy\\PIT-T.xsd"));
  m.SetInitialScript(QStringLiteral("linia 1\r\nlinia \"2\" & <3>"));
  // The line break and the tab are deliberate: an XML parser turns a literal CR LF into a lone LF,
  // so the writer has to encode the CR for it to survive.
  m.ValueScripts.Add(QStringLiteral("tns:Deklaracja.tns:P_1"), QStringLiteral("a\r\nb\tc"));
  auto* root = m.NewObject<TXSDElement>();
  root->FName1 = QStringLiteral("element");
  root->FTitle = QStringLiteral("Deklaracja");
  root->FPrzestrzenNazw = QStringLiteral("tns");
  root->FMinInclusive = QVariant(QStringLiteral("0.01"));
  root->FDefault = QVariant(12);  // a number is written as its text
  root->FMixed = true;
  root->FLength = 0;
  root->FComment = QStringLiteral("komentarz");  // never written
  auto* r = m.NewObject<TXSDRestriction>();
  // Each pattern holds something the reader treats as special, in turn a blank, a comma and
  // quotes. The writer must quote them, or the first would come back as "[A-Z" and "]+".
  r->Pattern = {QStringLiteral("[A-Z ]+"), QStringLiteral("\\d{2},\\d{2}"), QStringLiteral("\"x\"")};
  r->FWhiteSpaces = ws_replace;
  root->FRestriction = r;
  auto* en = m.NewObject<TXSDEnumeration>();
  en->Value = QVariant(QString());  // an empty enumeration value is a value
  root->AddEnumerateElement(en);
  auto* a = m.NewObject<TXSDAttribute>();
  a->FName = QStringLiteral("b");
  a->FType = txsd1type;
  a->FDefault = QVariant(QStringLiteral("x"));
  root->AddAtribute(a);
  root->FUniqueList = std::make_unique<TXSDUniqueListInternal>(&m);
  auto* u = m.NewObject<TXSDUnique>();
  u->Name = QStringLiteral("U1");
  u->Fields = {QStringLiteral("tns:A"), QStringLiteral("@b c")};
  root->FUniqueList->Add(u->Name, u);
  // This constraint has to carry the same name as the element's own one. Without a U1 in the model
  // the reader would drop the element's list, and the check of FUniqueList below would fail.
  auto* global = m.NewObject<TXSDUnique>();
  global->Name = QStringLiteral("U1");
  m.GlobalUniqueList.Add(global->Name, global);
  m.FDocumentElement = root;

  QByteArray saved;
  ASSERT_TRUE(m.SaveDigXToStream(saved, QString()));
  EXPECT_FALSE(saved.contains("<p56>"));
  EXPECT_FALSE(saved.contains("<?xml"));
  // Only the file name is stored; the folder given to SetXSDFileName above is cut off.
  EXPECT_TRUE(saved.contains("<p7>PIT-T.xsd</p7>"));
  EXPECT_TRUE(saved.contains("<p54>xs</p54>"));
  // A colon in an element name would be taken for a namespace prefix, so the writer codes each one
  // as "_cln_" and the reader turns it back.
  EXPECT_TRUE(saved.contains("<tns_cln_Deklaracja.tns_cln_P_1>"));
  auto back = LoadDefinition(saved);
  const TXSDElement* d = back->DocumentElement();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(back->InitialScript(), m.InitialScript());
  EXPECT_EQ(Script(back->ValueScripts, QStringLiteral("tns:Deklaracja.tns:P_1")), QStringLiteral("a\r\nb\tc"));
  EXPECT_EQ(back->XSDFileName(), QStringLiteral("PIT-T.xsd"));
  EXPECT_EQ(back->XsdName(), QStringLiteral("xs"));
  EXPECT_EQ(d->FComment, QString());
  EXPECT_TRUE(d->FMixed);
  EXPECT_EQ(d->FLength, 0);
  EXPECT_EQ(VarToStr(d->FDefault), QStringLiteral("12"));
  // The number 12 comes back as the text "12", so the type of a value is not kept across a save.
  EXPECT_EQ(VarType(d->FDefault), varUString);
  EXPECT_EQ(VarToStr(d->FMinInclusive), QStringLiteral("0.01"));
  ASSERT_NE(d->FRestriction, nullptr);
  EXPECT_EQ(d->FRestriction->Pattern, r->Pattern);
  EXPECT_EQ(d->FRestriction->FWhiteSpaces, ws_replace);
  ASSERT_EQ(d->FEnumerations.Count(), 1);
  // The type is checked because the value is empty: it must come back as a string, not as a
  // missing value.
  EXPECT_EQ(VarType(d->FEnumerations.Object(0)->Value), varUString);
  ASSERT_EQ(d->FAttributeList.Count(), 1);
  EXPECT_EQ(d->FAttributeList.Object(0)->FType, txsdString);  // not determined is not written
  ASSERT_TRUE(d->FUniqueList);
  EXPECT_EQ(d->FUniqueList->Object(0)->Fields, u->Fields);
}

TEST(BindingDefinitionWrite, RefusesWhatItCannotWrite) {
  TMRVXSDXML m;
  QStringList shown;
  // The handler stands in for the message box and collects the texts, so the tests below can tell
  // a silent refusal from a reported one by the size of shown.
  m.SetOnMessageBox([&](void*, const QString& text, const QString& caption, TMessageBoxType type,
                        TMessageBoxButtons buttons) {
    EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
    EXPECT_EQ(type, TMessageBoxType::mbb_Error);
    EXPECT_EQ(buttons, TMessageBoxButtons::mbb_OK);
    shown.append(text);
    return TMessageBoxResult::mbr_OK;
  });
  XmlDoc doc = XmlDoc::Create();
  xmlNodePtr parent = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "ObjectModel", nullptr);
  // From here on the document owns the node and releases it with the rest of the tree, so parent
  // must not be used after doc is gone.
  xmlDocSetRootElement(doc.get(), parent);
  // No node or no document element.
  EXPECT_FALSE(m.SaveModelToXml(nullptr));
  EXPECT_FALSE(m.SaveModelToXml(parent));
  // A null parent and a model without a document element are refused by the return value alone,
  // with no message.
  EXPECT_TRUE(shown.isEmpty());

  // A text XML cannot hold.
  auto* root = m.NewObject<TXSDElement>();
  root->FTitle = QStringLiteral("Deklaracja");
  // The hex escape ends at "z", which is no hex digit, so the text holds the single character
  // U+0001. A following letter from a to f would be taken into the escape.
  root->FDocumentation = QStringLiteral("zły\x01znak");
  m.FDocumentElement = root;
  EXPECT_FALSE(m.SaveModelToXml(parent));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], QStringLiteral("Błąd serjalizacji modelu dla: xsd. Niedozwolony znak w tekście: U+0001"));

  // A class that contains itself is refused instead of recursing forever.
  root->FDocumentation.clear();
  auto* loop = m.NewObject<TXSDClass>();
  loop->FName1 = QStringLiteral("sequence");
  // The class becomes its own child. A writer that simply followed children would never reach an
  // end, so it has to notice the repeat.
  loop->AddChild(loop);
  root->AddChild(loop);
  EXPECT_FALSE(m.SaveModelToXml(parent));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("nie pozwala na prawidłowe oprogramowanie w wersji MRV :(")));

  // A script path that is no element name.
  loop->FChildList.Clear();
  m.ValueScripts.Add(QStringLiteral("zła ścieżka"), QStringLiteral("1"));
  QByteArray out;
  QString error;
  EXPECT_FALSE(m.SaveDigXToStream(out, QString(), &error));
  // Polish letters are allowed in XML names; it is the blank that makes this path unusable. The
  // reason is returned through the error argument.
  EXPECT_EQ(error, QStringLiteral("Niewłaściwa nazwa ścieżki: \"zła ścieżka\""));
}

}  // namespace BindingDefinition_test
