// XML generation on hand-built models and on a model read from a binding
// definition: presence and repetition rules, choices, attributes, condition
// keys, item indexes, error lines and their once-per-document reporting.

#include "EngineTestSupport.h"
#include "XmlGenTestSupport.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"

#include <gtest/gtest.h>

#include <thread>

namespace XSDGeneration_test {

namespace {

// A model Deklaracja > sequence1 > (the given children).
struct Model {
  // The model, the scripted event handlers and shortcuts to the two fixed nodes. The struct never
  // deletes root or seq.
  TMRVXSDXML m;
  FakeScripts fake;
  TXSDElement* root = nullptr;
  TXSDClass* seq = nullptr;

  // The handlers are attached while the tree holds only the root and its sequence. Tests add their
  // elements afterwards, and Xml() runs FinishModel over the whole tree before generating.
  Model() {
    m.SetVersion(1);
    root = NewDocument(m);
    seq = Add(root, NewPackage(m, QStringLiteral("sequence"), 1));
    fake.Attach(m);
  }
  // Registers a value script under an element's path. The path names titled elements only, so
  // sequence1 does not appear, and just the last element has a prefix: "Deklaracja.tns:P". The
  // scripts are a small language of the fake: "s:" gives text, "b:", "c:" and "i:" give typed
  // values, an empty script gives null, and "l:" picks the part between bars at the current item
  // index.
  void Value(const QString& path, const QString& script) { m.ValueScripts.Add(path, script); }
  // Conditions use "t" and "f" for fixed answers and "i<2" to hold for item indexes 0 and 1.
  // Unlike value paths, their keys may contain untitled nodes such as choice13.
  void Condition(const QString& path, const QString& script) { m.ConditionScripts.Add(path, script); }
  // May be called again after a change to the model or its scripts. The fake keeps collecting
  // calls and errors, so tests clear those lists between two documents.
  QString Xml() {
    FinishModel(m);
    return Body(m.ReturnXML());
  }
};

const QString kRoot = QStringLiteral("tns:Deklaracja");

// An element without content is written in the short form, so a sequence that produced nothing
// leaves no trace in the expected text.
QString Wrapped(const QString& inner) {
  return inner.isEmpty() ? QStringLiteral("<tns:Deklaracja/>") : QStringLiteral("<tns:Deklaracja>") + inner +
                                                                      QStringLiteral("</tns:Deklaracja>");
}

// ---------------------------------------------------------------------------
// Presence of a single element

struct PresenceCase {
  const char* name;
  // 0 makes the element optional; 1 and also -1 make it required.
  int minOccurs;
  const char* condition;  // nullptr: no condition script
  // nullptr and "" are different cases: the first registers no script at all, the second registers
  // one that yields null.
  const char* value;      // nullptr: no value script
  TXSDType type;
  const char* expected;   // inner XML
  const char* message;    // expected error message, "" for none
};

class PresenceTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(PresenceTest, FollowsOccurrenceConditionAndValue) {
  const PresenceCase& c = GetParam();
  Model t;
  Add(t.seq, NewElement(t.m, QStringLiteral("P_1"), c.type, c.minOccurs));
  // The scripts are added only when the row has them, because an absent script and an empty one
  // take different routes.
  if (c.condition) t.Condition(QStringLiteral("Deklaracja.tns:P_1"), QString::fromUtf8(c.condition));
  if (c.value) t.Value(QStringLiteral("Deklaracja.tns:P_1"), QString::fromUtf8(c.value));
  EXPECT_EQ(t.Xml(), Wrapped(QString::fromUtf8(c.expected)));
  const QStringList lines = t.fake.AllErrorLines();
  if (*c.message) {
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    // Only the end of the line is compared, since it starts with the name, value and call number
    // that other tests cover. The final full stop is added to the message by the line itself.
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("Komunikat: ") + QString::fromUtf8(c.message) + u'.'))
        << lines.first().toStdString();
  } else {
    EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
  }
}

// Null, empty and cleared values are three different things. An optional element is left out for
// null or a cleared value, but an empty text is data and gives <tns:P_1/>. A required element is
// written even when cleared, with a message that depends on the type: "Wartość" for a decimal,
// "Data" for a date. A false condition is stronger than both a minimum of 1 and an available
// value, and drops the element without an error. A condition of blanks only counts as none.
INSTANTIATE_TEST_SUITE_P(
    Table, PresenceTest,
    ::testing::Values(
        PresenceCase{"OptionalNullLeftOut", 0, nullptr, "", txsdString, "", ""},
        PresenceCase{"OptionalWithoutScriptLeftOut", 0, nullptr, nullptr, txsdDecimal, "", ""},
        PresenceCase{"OptionalEmptyTextWritten", 0, nullptr, "s:", txsdString, "<tns:P_1/>", ""},
        PresenceCase{"OptionalValueWritten", 0, nullptr, "s:abc", txsdString, "<tns:P_1>abc</tns:P_1>", ""},
        PresenceCase{"OptionalClearedLeftOut", 0, nullptr, "clear", txsdString, "", ""},
        PresenceCase{"RequiredClearedStillWritten", 1, "t", "clear", txsdDecimal, "<tns:P_1/>",
                     "Wartość musi być podana"},
        PresenceCase{"UnboundedMinimumClearedStillWritten", -1, nullptr, "clear", txsdDate, "<tns:P_1/>",
                     "Data musi być podana"},
        PresenceCase{"RequiredFalseConditionLeftOut", 1, "f", "s:x", txsdString, "", ""},
        PresenceCase{"BlankConditionIgnored", 0, " ", "s:x", txsdString, "<tns:P_1>x</tns:P_1>", ""}),
    [](const ::testing::TestParamInfo<PresenceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Repetition

TEST(Generation, UnboundedLeafGetsOnePassMoreThanTheUnboundedValue) {
  Model t;
  // The maximum equals the model's unbounded value, 300, which is how an unlimited element is
  // marked.
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P"), txsdString, 0, t.m.UnboundedValue()));
  // Item 1 is empty between the two bars. It must write nothing and yet not end the repetition, so
  // that "c" at index 2 still arrives.
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("l:s:a||s:c"));
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:P>a</tns:P><tns:P>c</tns:P>")));
  const std::vector<int> indexes = t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("P"));
  // The passes run over indexes 0 to 300, and they all happen even though nothing follows after
  // index 2.
  ASSERT_EQ(indexes.size(), 301u);
  for (int i = 0; i < 301; ++i) EXPECT_EQ(indexes[i], i);

  t.fake.calls.clear();
  // A repetition limit replaces the 301 passes by exactly three, 0 to 2, with no extra pass.
  // FMaxOccurs keeps its 300 because 3 is smaller.
  p->SetMaxCount(3);
  EXPECT_EQ(p->FMaxOccurs, 300);
  t.Xml();
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("P")), (std::vector<int>{0, 1, 2}));
}

// A finite maximum n keeps its n + 1 passes, so an item left empty on the
// way does not hide a later one, and still writes no more than n elements.
TEST(Generation, FiniteBoundKeepsItsExtraPassButWritesAtMostItsMaximum) {
  Model t;
  Add(t.seq, NewElement(t.m, QStringLiteral("Dwa"), txsdString, 0, 2));
  Add(t.seq, NewElement(t.m, QStringLiteral("Jeden"), txsdString, 0, 1));
  // "Dwa" may occur twice and has three passes: "a" at 0, nothing at 1, "c" at 2. The "d" at index
  // 3 is never asked for. "Jeden" has two passes and finds its only value in the second.
  t.Value(QStringLiteral("Deklaracja.tns:Dwa"), QStringLiteral("l:s:a||s:c|s:d"));
  t.Value(QStringLiteral("Deklaracja.tns:Jeden"), QStringLiteral("l:|s:b|s:c"));
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:Dwa>a</tns:Dwa><tns:Dwa>c</tns:Dwa><tns:Jeden>b</tns:Jeden>")));
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("Dwa")), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("Jeden")), (std::vector<int>{0, 1}));
}

TEST(Generation, FiniteBoundsWriteAtMostTheirCount) {
  Model t;
  // Four combinations of minimum and maximum get the same four values. An unset maximum of -1
  // gives one element, as does 1; 0 to 2 gives two. When the minimum is larger than the maximum,
  // as with 3 and 2, the minimum decides and three are written.
  Add(t.seq, NewElement(t.m, QStringLiteral("Wymagany"), txsdString, 1, -1));
  Add(t.seq, NewElement(t.m, QStringLiteral("Jeden"), txsdString, 1, 1));
  Add(t.seq, NewElement(t.m, QStringLiteral("Dwa"), txsdString, 0, 2));
  Add(t.seq, NewElement(t.m, QStringLiteral("Trzy"), txsdString, 3, 2));
  for (const char* name : {"Wymagany", "Jeden", "Dwa", "Trzy"})
    t.Value(QStringLiteral("Deklaracja.tns:") + QLatin1String(name), QStringLiteral("l:s:a|s:b|s:c|s:d"));
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:Wymagany>a</tns:Wymagany><tns:Jeden>a</tns:Jeden><tns:Dwa>a</tns:Dwa>"
                                            "<tns:Dwa>b</tns:Dwa><tns:Trzy>a</tns:Trzy><tns:Trzy>b</tns:Trzy>"
                                            "<tns:Trzy>c</tns:Trzy>")));
  // The extra pass is not made once the maximum has been written: two elements came from indexes 0
  // and 1, so index 2 is not asked.
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("Dwa")), (std::vector<int>{0, 1}));
}

// A repetition limit above a finite maximum adds passes; the maximum still
// caps the elements written.
TEST(Generation, MaxCountAboveTheBoundAddsPasses) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P"), txsdString, 0, 2));
  // The first four items are empty, so values appear only at indexes 4 and 5, beyond the three
  // passes that a maximum of 2 allows.
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("l:||||s:e|s:f"));
  EXPECT_EQ(t.Xml(), Wrapped(QString()));
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("P")), (std::vector<int>{0, 1, 2}));
  t.fake.calls.clear();
  // Six passes, 0 to 5, now reach both values. The limit changes only how far the search goes: the
  // bound of 2 stays in force, and it is met exactly.
  p->SetMaxCount(6);
  EXPECT_EQ(p->FMaxOccurs, 2);
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:P>e</tns:P><tns:P>f</tns:P>")));
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("P")), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Generation, FalseConditionEndsThePassesUnlessAMaxCountIsSet) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P"), txsdString, 0, 300));
  t.Condition(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("f"));
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("s:x"));
  EXPECT_EQ(t.Xml(), Wrapped(QString()));
  // One question is enough: the first false answer ends the repetition, which otherwise could run
  // to 301 passes.
  EXPECT_EQ(t.fake.CountCalls(QStringLiteral("condition"), QStringLiteral("P")), 1);

  t.fake.calls.clear();
  p->SetMaxCount(4);
  EXPECT_EQ(t.Xml(), Wrapped(QString()));
  // With a limit set, a false answer skips only its own item, so all four indexes are asked. A
  // condition that is false for item 0 and true for item 2 can work only this way. The value event
  // is still never called.
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("condition"), QStringLiteral("P")), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(t.fake.CountCalls(QStringLiteral("value"), QStringLiteral("P")), 0);
}

TEST(Generation, ChildrenOfARepeatedElementGetItsItemIndexUntilARepeatableChild) {
  Model t;
  TXSDClass* item = Add(t.seq, NewElement(t.m, QStringLiteral("Dziecko"), txsdString, 0, 300));
  // An untitled sequence lies between the repeated element and its children, and the item index
  // has to pass through it unchanged.
  TXSDClass* inner = Add(item, NewPackage(t.m, QStringLiteral("sequence"), 2));
  Add(inner, NewElement(t.m, QStringLiteral("PESEL")));
  // The place in the middle is deliberate: PESEL comes before the repeatable child and Uwagi after
  // it, so the two show the index before and after it was reset.
  Add(inner, NewElement(t.m, QStringLiteral("Kwota"), txsdString, 0, 2));
  Add(inner, NewElement(t.m, QStringLiteral("Uwagi")));
  // Two items are written, 0 and 1. In each of them Kwota takes "a" and "b" for its own indexes 0
  // and 1 and stops at its maximum.
  t.Condition(QStringLiteral("Deklaracja.tns:Dziecko"), QStringLiteral("i<2"));
  for (const char* name : {"PESEL", "Kwota", "Uwagi"})
    t.Value(QStringLiteral("Deklaracja.Dziecko.tns:") + QLatin1String(name), QStringLiteral("l:s:a|s:b"));
  t.Xml();
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("PESEL")), (std::vector<int>{0, 1}));
  // The repeatable child counts from 0 in every item, its siblings after it
  // get index 0 as well.
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("Kwota")),
            (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(t.fake.ItemIndexes(QStringLiteral("value"), QStringLiteral("Uwagi")), (std::vector<int>{0, 0}));
}

// ---------------------------------------------------------------------------
// Attributes

TEST(Generation, AttributesFollowTheirUseAndType) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P")));
  // The boolean argument marks the attribute as required; the type is text unless another one is
  // given.
  NewAttribute(t.m, p, QStringLiteral("wymagany"), true);
  NewAttribute(t.m, p, QStringLiteral("pusty"), false);
  NewAttribute(t.m, p, QStringLiteral("flaga"), false, txsdBoolean);
  NewAttribute(t.m, p, QStringLiteral("nie"), true, txsdBoolean);
  TXSDAttribute* withDefault = NewAttribute(t.m, p, QStringLiteral("domyslny"), false);
  // Without a script the default value is written, although the attribute is optional.
  withDefault->FDefault = QVariant(QStringLiteral("D"));
  TXSDAttribute* ns = NewAttribute(t.m, p, QStringLiteral("xmlns:etd"), false);
  ns->FDefault = QVariant(QString());
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("s:v"));
  // The key of an attribute is the full key of its element, prefix included, followed by a dot and
  // the attribute's name.
  t.Value(QStringLiteral("Deklaracja.tns:P.pusty"), QStringLiteral("s:"));
  t.Value(QStringLiteral("Deklaracja.tns:P.flaga"), QStringLiteral("b:1"));
  t.Value(QStringLiteral("Deklaracja.tns:P.nie"), QStringLiteral("b:0"));
  // A null script together with an empty default leaves nothing to write, so the optional
  // namespace declaration disappears and causes no error.
  t.Value(QStringLiteral("Deklaracja.tns:P.xmlns:etd"), QString());
  // Sorted by name without regard to case; the required one without a value
  // is written empty, the empty optional one is not written.
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:P domyslny=\"D\" flaga=\"true\" nie=\"false\" wymagany=\"\">v</tns:P>")));
  EXPECT_EQ(t.fake.AllErrorLines(),
            QStringList{QStringLiteral("Nazwa: wymagany, Wartość: , Nr Wywołania: 0 Komunikat: Brak Wartości.")});
  // Of the two attributes with an empty text only the required one is an error, and the error is
  // filed under the attribute's name, not the element's.
  ASSERT_EQ(t.fake.errors.size(), 1u);
  EXPECT_EQ(t.fake.errors[0].name, QStringLiteral("wymagany"));
  // Attribute value events get the element as sender and the attribute type.
  for (const FakeCall& c : t.fake.calls) EXPECT_EQ(c.sender, QStringLiteral("P"));
  EXPECT_EQ(t.fake.calls[2].typeVar, varBoolean);
}

TEST(Generation, TextsAndAttributeValuesAreEscapedOnce) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P")));
  NewAttribute(t.m, p, QStringLiteral("a"), true);
  // The value is plain text, never markup. An "&amp;" that is already in it must become
  // "&amp;amp;", or a reader of the document would get back a different text.
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("s:a&b<c>\"d'e&amp;"));
  t.Value(QStringLiteral("Deklaracja.tns:P.a"), QStringLiteral("s:x&y\"z<"));
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:P a=\"x&amp;y&quot;z&lt;\">a&amp;b&lt;c&gt;&quot;d&apos;e&amp;amp;</tns:P>")));
}

// A character that XML 1.0 forbids never reaches the document: it is left
// out and an error line names the field; the document still parses.
TEST(Generation, ForbiddenCharactersAreReportedNamingTheFieldAndLeftOut) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P_7")));
  NewAttribute(t.m, p, QStringLiteral("kod"), true);
  // The forbidden character is appended as a QChar in the middle of the text. It is the third
  // character, and the message counts positions from 1.
  t.Value(QStringLiteral("Deklaracja.tns:P_7"), QStringLiteral("s:ab") + QChar(0x01) + QStringLiteral("c"));
  t.Value(QStringLiteral("Deklaracja.tns:P_7.kod"), QStringLiteral("s:x") + QChar(0x0B));
  const QString xml = t.Xml();
  EXPECT_EQ(xml, Wrapped(QStringLiteral("<tns:P_7 kod=\"x\">abc</tns:P_7>")));
  QString parseError;
  // Comparing text alone would not show whether a parser accepts the result, so the document is
  // parsed as well.
  EXPECT_TRUE(XmlDoc::Parse(xml.toUtf8(), &parseError)) << parseError.toStdString();
  const QStringList lines = t.fake.AllErrorLines();
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  // The element's line comes before the line of its attribute, and the quoted value is already the
  // shortened one, "abc".
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Nazwa: tns:element, Deklaracja.tns:P_7, Wartość: abc,")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("niedozwolony w dokumencie XML (kod U+0001 na pozycji 3)")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Nazwa: kod, Wartość: x,"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("U+000B"))) << lines[1].toStdString();
}

// Line breaks and tabs survive a parse: in attribute values they are written
// as character references.
TEST(Generation, LineBreaksAndTabsSurviveParsing) {
  Model t;
  TXSDClass* p = Add(t.seq, NewElement(t.m, QStringLiteral("P")));
  NewAttribute(t.m, p, QStringLiteral("a"), true);
  // Covers CR LF, a tab, a lone LF and a trailing CR in one text, used for both the element and
  // its attribute.
  const QString text = QStringLiteral("w1\r\nw2\tk\nw3\r");
  t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("s:") + text);
  t.Value(QStringLiteral("Deklaracja.tns:P.a"), QStringLiteral("s:") + text);
  const QString xml = t.Xml();
  // An XML parser turns a literal tab or line break in an attribute value into a space. Written as
  // &#9;, &#10; and &#13; the characters come back unchanged, which the comparison after parsing
  // confirms.
  EXPECT_TRUE(xml.contains(QStringLiteral("a=\"w1&#13;&#10;w2&#9;k&#10;w3&#13;\""))) << xml.toStdString();
  const XmlDoc doc = XmlDoc::Parse(xml.toUtf8());
  ASSERT_TRUE(doc);
  xmlNodePtr element = XmlFirstElement(doc.Root());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(QString::fromUtf8(XmlAttribute(element, "a")), text);
  // The value check has made the element's line ends LF and trimmed it.
  EXPECT_EQ(QString::fromUtf8(XmlDirectText(element)), QStringLiteral("w1\nw2\tk\nw3"));
  EXPECT_TRUE(t.fake.AllErrorLines().isEmpty());
}

// ---------------------------------------------------------------------------
// Choices

struct ChoiceCase {
  // Condition scripts of the two alternatives, "" for none, then the FChoiceUse flags they have
  // before generation, and the XML expected inside Podmiot1.
  const char* first;
  const char* second;
  bool storedFirst;
  bool storedSecond;
  const char* expected;
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, WritesOneAlternative) {
  const ChoiceCase& c = GetParam();
  Model t;
  TXSDClass* podmiot = Add(t.seq, NewElement(t.m, QStringLiteral("Podmiot1")));
  TXSDClass* choice = Add(podmiot, NewPackage(t.m, QStringLiteral("choice"), 13));
  TXSDClass* a = Add(choice, NewElement(t.m, QStringLiteral("OsobaFizyczna")));
  TXSDClass* b = Add(choice, NewElement(t.m, QStringLiteral("OsobaNiefizyczna")));
  // The flags are set beforehand to imitate a choice made earlier, so that the table can show when
  // a script overrides it and when it stays.
  a->FChoiceUse = c.storedFirst;
  b->FChoiceUse = c.storedSecond;
  // The condition key contains choice13, while the value keys below leave it out. A script under
  // the wrong form is simply not found.
  if (*c.first) t.Condition(QStringLiteral("Deklaracja.Podmiot1.choice13.tns:OsobaFizyczna"), QString::fromUtf8(c.first));
  if (*c.second)
    t.Condition(QStringLiteral("Deklaracja.Podmiot1.choice13.tns:OsobaNiefizyczna"), QString::fromUtf8(c.second));
  t.Value(QStringLiteral("Deklaracja.Podmiot1.tns:OsobaFizyczna"), QStringLiteral("s:F"));
  t.Value(QStringLiteral("Deklaracja.Podmiot1.tns:OsobaNiefizyczna"), QStringLiteral("s:N"));
  const QString inner = QString::fromUtf8(c.expected);
  EXPECT_EQ(t.Xml(), Wrapped(inner.isEmpty() ? QStringLiteral("<tns:Podmiot1/>")
                                             : QStringLiteral("<tns:Podmiot1>") + inner + QStringLiteral("</tns:Podmiot1>")));
}

// The first alternative whose condition is true wins, so two true answers still write only
// OsobaFizyczna. That answer also beats a flag stored on the other alternative, as the third row
// shows. When the only script says false and no flag is set, nothing is chosen and Podmiot1 stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceTest,
    ::testing::Values(ChoiceCase{"f", "t", false, false, "<tns:OsobaNiefizyczna>N</tns:OsobaNiefizyczna>"},
                      ChoiceCase{"t", "t", false, false, "<tns:OsobaFizyczna>F</tns:OsobaFizyczna>"},
                      ChoiceCase{"t", "", false, true, "<tns:OsobaFizyczna>F</tns:OsobaFizyczna>"},
                      // Alternatives without a script keep what they had.
                      ChoiceCase{"", "", false, true, "<tns:OsobaNiefizyczna>N</tns:OsobaNiefizyczna>"},
                      ChoiceCase{"f", "", false, false, ""}));

// ---------------------------------------------------------------------------
// Condition keys of untitled nodes and alternatives

TEST(Generation, OptionalUntitledNodesAskUnderTheirKeys) {
  Model t;
  TXSDClass* pozycje = Add(t.seq, NewElement(t.m, QStringLiteral("PozycjeSzczegolowe")));
  TXSDClass* body = Add(pozycje, NewPackage(t.m, QStringLiteral("sequence"), 2));
  // The last argument 0 makes a package optional. Only such packages ask for themselves:
  // sequence2, which holds them all, is required and has no key in the list.
  TXSDClass* s3 = Add(body, NewPackage(t.m, QStringLiteral("sequence"), 3, 0));
  TXSDClass* c4 = Add(s3, NewPackage(t.m, QStringLiteral("choice"), 4));
  TXSDClass* s5 = Add(c4, NewPackage(t.m, QStringLiteral("sequence"), 5));
  TXSDClass* s6 = Add(s5, NewPackage(t.m, QStringLiteral("sequence"), 6, 0));
  Add(s6, NewElement(t.m, QStringLiteral("P_19")));
  TXSDClass* s7 = Add(body, NewPackage(t.m, QStringLiteral("sequence"), 7, 0));
  Add(s7, NewElement(t.m, QStringLiteral("P_20")));
  TXSDClass* c28 = Add(body, NewPackage(t.m, QStringLiteral("choice"), 28, 0));
  // The alternative has no script of its own in this test, so the stored flag is what selects it.
  Add(c28, NewElement(t.m, QStringLiteral("P_30")))->FChoiceUse = true;
  TXSDClass* other = Add(body, NewPackage(t.m, QStringLiteral("group"), 9, 0));
  Add(other, NewElement(t.m, QStringLiteral("P_40")));

  // The keys follow the order of the walk. An optional sequence is named with the path down its
  // first children to the first titled element; an alternative of a choice goes by choice and own
  // name; an optional choice uses the word MinOccchoice instead of its number; and a group uses
  // only the element inside it. A key built differently would find no script and be absent from
  // the recorded calls.
  const QStringList keys = {
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.sequence3.choice4.sequence5.sequence6.tns:P_19"),
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.choice4.sequence5"),
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.sequence6.tns:P_19"),
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.sequence7.tns:P_20"),
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.MinOccchoice.tns:P_30"),
      QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_40")};
  // Each script is its own key, so the asked scripts name the keys.
  for (const QString& k : keys) t.Condition(k, k);
  t.Xml();
  QStringList asked;
  for (const FakeCall& c : t.fake.calls)
    if (c.kind == QLatin1String("condition")) asked.append(c.script);
  // The element under the group asks under the same key for itself.
  EXPECT_EQ(asked, keys + QStringList{keys.last()});

  // With names of objects of version 1, an optional choice asks by its name.
  t.m.fObjectNameVersion = 1;
  // The old keys have to go, so that the one new condition alone decides what is left out.
  t.m.ConditionScripts.Clear();
  t.Condition(QStringLiteral("Deklaracja.PozycjeSzczegolowe.MinOccchoice.choice28"), QStringLiteral("f"));
  t.Value(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_30"), QStringLiteral("s:x"));
  t.Value(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_40"), QStringLiteral("s:y"));
  t.fake.calls.clear();
  const QString xml = t.Xml();
  // P_30 has a value and a stored choice flag, yet it is missing, which proves that the false
  // answer was found under the new key. P_40 no longer has a condition and is written.
  EXPECT_FALSE(xml.contains(QLatin1String("P_30"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<tns:P_40>y</tns:P_40>"))) << xml.toStdString();
}

TEST(Generation, UntitledAlternativesAskUnderTheirKeys) {
  // The key of an untitled sequence whose first child is untitled depends on
  // the naming version of the choice: by its name below 4, else by the path
  // down the choice's first children.
  for (int version : {1, 4}) {
    Model t;
    TXSDClass* podmiot = Add(t.seq, NewElement(t.m, QStringLiteral("Podmiot1")));
    TXSDClass* choice = Add(podmiot, NewPackage(t.m, QStringLiteral("choice"), 13));
    // The version that matters is the one on the choice node; the model stays at version 1 in both
    // rounds.
    choice->FVersion = std::uint8_t(version);
    TXSDClass* titledFirst = Add(choice, NewPackage(t.m, QStringLiteral("sequence"), 14));
    Add(titledFirst, NewElement(t.m, QStringLiteral("NIP")));
    TXSDClass* untitledFirst = Add(choice, NewPackage(t.m, QStringLiteral("sequence"), 15));
    TXSDClass* deeper = Add(untitledFirst, NewPackage(t.m, QStringLiteral("sequence"), 16));
    Add(deeper, NewElement(t.m, QStringLiteral("PESEL")));
    // A package without any children has no element to be named after, so its key ends in its own
    // name with the prefix, "tns:group17".
    Add(choice, NewPackage(t.m, QStringLiteral("group"), 17));

    // From version 4 the second key goes down from the choice, not from the alternative that asks.
    // It therefore contains sequence14 and NIP although sequence15 is the one being asked. Scripts
    // stored under such keys rely on this, so the form has to stay.
    const QStringList keys = {
        QStringLiteral("Deklaracja.Podmiot1.choice13.tns:NIP"),
        version < 4 ? QStringLiteral("Deklaracja.Podmiot1.choice13.sequence15")
                    : QStringLiteral("Deklaracja.Podmiot1.choice13.sequence14.tns:NIP"),
        QStringLiteral("Deklaracja.Podmiot1.choice13.tns:group17")};
    // "f:" marks the script as the key and answers false, so every
    // alternative is asked.
    for (const QString& k : keys) t.Condition(k, QStringLiteral("f") + k);
    t.Xml();
    QStringList asked;
    for (const FakeCall& c : t.fake.calls)
      if (c.kind == QLatin1String("condition")) asked.append(c.script.mid(1));
    EXPECT_EQ(asked, keys) << version;
  }
}

TEST(Generation, PrefixesOfVersionZeroComeFromTypesAndReferences) {
  TMRVXSDXML m;
  FakeScripts fake;
  fake.Attach(m);
  TXSDElement* root = NewDocument(m);
  m.SetVersion(0);
  root->FVersion = 0;
  // With version 0 and no target prefix, the prefix that NewElement gave the nodes is not used. It
  // has to come from somewhere else.
  m.FTargetSpaceName.clear();
  TXSDClass* a = Add(root, NewElement(m, QStringLiteral("A")));
  // A's type prefix goes to its children, not to A: the result has a plain <A> with <etd:B>
  // inside. C takes its prefix from the reference "zzz:C".
  a->FXSDType = QStringLiteral("etd:TA");
  Add(a, NewElement(m, QStringLiteral("B")));
  TXSDClass* c = Add(root, NewElement(m, QStringLiteral("C")));
  c->FRef2 = QStringLiteral("zzz:C");
  // Nodes carry a version of their own, so changing the model's number is not enough.
  for (TXSDClass* n : {static_cast<TXSDClass*>(a), a->GetChild(0), c}) n->FVersion = 0;
  m.ValueScripts.Add(QStringLiteral("Deklaracja.A.etd:B"), QStringLiteral("s:b"));
  m.ValueScripts.Add(QStringLiteral("Deklaracja.zzz:C"), QStringLiteral("s:c"));
  FinishModel(m);
  EXPECT_EQ(Body(m.ReturnXML()), QStringLiteral("<tns:Deklaracja><A><etd:B>b</etd:B></A><zzz:C>c</zzz:C></tns:Deklaracja>"));
  // In version 0 the root's key has no prefix; in version 1 it is "tns:Deklaracja", as the next
  // test shows.
  EXPECT_EQ(root->FGetValueName, QStringLiteral("Deklaracja"));

  // Version 4 without a target prefix: every node keeps its own prefix.
  m.SetVersion(4);
  for (TXSDClass* n : {static_cast<TXSDClass*>(root), static_cast<TXSDClass*>(a), a->GetChild(0)}) n->FVersion = 4;
  c->FVersion = 4;
  c->FRef2.clear();
  // The prefix is part of the key, so the scripts of version 0 would no longer be found: B changes
  // from "etd:B" to "tns:B".
  m.ValueScripts.Clear();
  m.ValueScripts.Add(QStringLiteral("Deklaracja.A.tns:B"), QStringLiteral("s:b"));
  m.ValueScripts.Add(QStringLiteral("Deklaracja.tns:C"), QStringLiteral("s:c"));
  EXPECT_EQ(Body(m.ReturnXML()),
            QStringLiteral("<tns:Deklaracja><tns:A><tns:B>b</tns:B></tns:A><tns:C>c</tns:C></tns:Deklaracja>"));
}

// ---------------------------------------------------------------------------
// Paths, value events and the document element

TEST(Generation, PathsTypesAndTheDocumentElement) {
  Model t;
  // Namespace declarations are ordinary attributes of the document element, and their texts come
  // through value scripts like the others.
  NewAttribute(t.m, t.root, QStringLiteral("xmlns:etd"), false)->FFixed = QVariant(QStringLiteral("urn:etd"));
  NewAttribute(t.m, t.root, QStringLiteral("xmlns:tns"), false)->FFixed = QVariant(QStringLiteral("urn:tns"));
  TXSDClass* naglowek = Add(t.seq, NewElement(t.m, QStringLiteral("Naglowek")));
  TXSDClass* inner = Add(naglowek, NewPackage(t.m, QStringLiteral("sequence"), 2));
  TXSDClass* kod = Add(inner, NewElement(t.m, QStringLiteral("KodFormularza")));
  // The extra argument gives this element the prefix etd, which then appears in its tag and in its
  // key.
  TXSDClass* kwota = Add(inner, NewElement(t.m, QStringLiteral("Kwota"), txsdDecimal, -1, -1, QStringLiteral("etd")));
  kwota->FFractionDigits = 2;
  // Attributes of the root are looked up under the root's prefixed key, whereas the elements below
  // start from the bare "Deklaracja".
  t.Value(QStringLiteral("tns:Deklaracja.xmlns:etd"), QStringLiteral("s:urn:etd"));
  t.Value(QStringLiteral("tns:Deklaracja.xmlns:tns"), QStringLiteral("s:urn:tns"));
  t.Value(QStringLiteral("Deklaracja.Naglowek.tns:KodFormularza"), QStringLiteral("s:PIT-X"));
  // Two fraction digits pad the amount, so 12.5 is written as 12.50.
  t.Value(QStringLiteral("Deklaracja.Naglowek.etd:Kwota"), QStringLiteral("c:12.5"));
  EXPECT_EQ(t.Xml(),
            QStringLiteral("<tns:Deklaracja xmlns:etd=\"urn:etd\" xmlns:tns=\"urn:tns\"><tns:Naglowek><tns:KodFormularza>"
                           "PIT-X</tns:KodFormularza><etd:Kwota>12.50</etd:Kwota></tns:Naglowek></tns:Deklaracja>"));
  EXPECT_EQ(t.root->FGetValueName, kRoot);
  EXPECT_EQ(t.root->FxmlAtr, QStringLiteral("xmlns:etd=\"urn:etd\" xmlns:tns=\"urn:tns\""));
  // The path is extended while the tree is walked and has to be empty at the end; a leftover
  // segment would end up in the keys of the next document.
  EXPECT_TRUE(t.m.ElementPath.isEmpty());
  EXPECT_TRUE(t.m.ElementPathStack.isEmpty());
  // One call for each of the two declarations. The root has child elements and no value script, so
  // it is not asked for a value of its own.
  EXPECT_EQ(t.fake.CountCalls(QStringLiteral("value"), QStringLiteral("Deklaracja")), 2);
  for (const FakeCall& c : t.fake.calls) {
    if (c.sender == QLatin1String("Kwota")) {
      // The event is told which type is expected. A decimal with at most two fraction digits asks
      // for a currency value, so the script can answer without rounding through floating point.
      EXPECT_EQ(c.typeVar, varCurrency);
    } else if (c.sender == QLatin1String("KodFormularza")) {
      EXPECT_EQ(c.typeVar, varString);
    }
  }
  Q_UNUSED(kod);
  // The declaration has 38 characters and its CR LF makes 40, which is why exactly that many are
  // compared.
  EXPECT_EQ(t.m.LogicalXMLBody().left(40), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
}

TEST(Generation, AModelWithoutDocumentElementGivesNoText) {
  TMRVXSDXML m;
  // The result is an empty string, not a bare XML declaration, so a caller can recognise the
  // missing document by it.
  EXPECT_EQ(m.ReturnXML(), QString());
  EXPECT_EQ(m.LogicalXMLBody(), QString());
}

struct VarTypeCase {
  TXSDType type;
  int fractionDigits;
  // nullptr leaves the lower bound as it was created; otherwise the bound is set as text, because
  // its spelling matters.
  const char* minInclusive;
  int element;
  int attribute;
};

class ExpectedTypeTest : public ::testing::TestWithParam<VarTypeCase> {};

TEST_P(ExpectedTypeTest, FollowsTheBaseType) {
  const VarTypeCase& c = GetParam();
  TMRVXSDXML m;
  // Built on the stack and not with NewObject, since only a few fields are read and nothing has to
  // stay in the model.
  TXSDClass e(&m);
  e.FBaseType = c.type;
  e.FFractionDigits = c.fractionDigits;
  if (c.minInclusive) e.FMinInclusive = QVariant(QString::fromUtf8(c.minInclusive));
  EXPECT_EQ(XSDExpectedVarType(&e), c.element) << int(c.type);
  TXSDAttribute a(&m);
  a.FType = c.type;
  EXPECT_EQ(XSDAttributeExpectedVarType(&a), c.attribute) << int(c.type);
}

// Elements and attributes mostly agree, and the rows show where they do not. A decimal element
// gives 6 with no digits set or with 2 and gives 5 with 3, while an attribute gives 5 throughout.
// A byte whose lower bound is written "01" gives 258 and not 16, so that a leading zero can be
// kept, but the bound "1" changes nothing. With txsd1type an element expects text and an attribute
// expects 0, the same answer as for types without a mapping.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpectedTypeTest,
    ::testing::Values(VarTypeCase{txsdString, -1, nullptr, 256, 256}, VarTypeCase{txsdToken, -1, nullptr, 256, 256},
                      VarTypeCase{txsd1type, -1, nullptr, 256, 0}, VarTypeCase{txsdanyType, -1, nullptr, 256, 256},
                      VarTypeCase{txsdBoolean, -1, nullptr, 11, 11}, VarTypeCase{txsdDecimal, -1, nullptr, 6, 5},
                      VarTypeCase{txsdDecimal, 2, nullptr, 6, 5}, VarTypeCase{txsdDecimal, 3, nullptr, 5, 5},
                      VarTypeCase{txsdDouble, -1, nullptr, 5, 5}, VarTypeCase{txsdDate, -1, nullptr, 7, 7},
                      VarTypeCase{txsdDateTime, -1, nullptr, 7, 7}, VarTypeCase{txsdGYear, -1, nullptr, 3, 3},
                      VarTypeCase{txsdInt, -1, nullptr, 3, 3}, VarTypeCase{txsdInteger, -1, nullptr, 20, 20},
                      VarTypeCase{txsdPositiveInteger, -1, nullptr, 20, 20}, VarTypeCase{txsdShort, -1, nullptr, 2, 2},
                      VarTypeCase{txsdByte, -1, nullptr, 16, 16}, VarTypeCase{txsdByte, -1, "01", 258, 16},
                      VarTypeCase{txsdByte, -1, "1", 16, 16}, VarTypeCase{txsdUnsignedInt, -1, nullptr, 19, 19},
                      VarTypeCase{txsdUnsignedShort, -1, nullptr, 18, 18},
                      VarTypeCase{txsdUnsignedByte, -1, nullptr, 17, 17}, VarTypeCase{txsdGMonth, -1, nullptr, 0, 0},
                      VarTypeCase{txsdAnyUri, -1, nullptr, 0, 0}));

// ---------------------------------------------------------------------------
// Error lines and their reporting

TEST(Generation, TheSameProblemIsReportedOncePerDocument) {
  Model t;
  TXSDClass* item = Add(t.seq, NewElement(t.m, QStringLiteral("Dziecko"), txsdString, 0, 300));
  TXSDClass* kwota = Add(item, NewElement(t.m, QStringLiteral("Kwota"), txsdDecimal));
  kwota->FDocumentation = QStringLiteral("Kwota dochodu");
  // Three items are generated, and the same wrong text is returned in all of them. Without the
  // check for repeated problems there would be six lines.
  t.Condition(QStringLiteral("Deklaracja.tns:Dziecko"), QStringLiteral("i<3"));
  t.Value(QStringLiteral("Deklaracja.Dziecko.tns:Kwota"), QStringLiteral("s:x"));
  t.Xml();
  // One bad value produces two lines, one for its type and one for the value itself. Both have
  // call number 0, so it is the first occurrence that gets reported.
  const QStringList expected = {
      QStringLiteral("Nazwa: tns:element, Deklaracja.Dziecko.tns:Kwota, Opis: Kwota dochodu, Wartość: x, Nr Wywołania: "
                     "0 Komunikat: Nieprawidłowy typ \"UnicodeString\". Oczekiwana wartość liczbowa."),
      QStringLiteral("Nazwa: tns:element, Deklaracja.Dziecko.tns:Kwota, Opis: Kwota dochodu, Wartość: x, Nr Wywołania: "
                     "0 Komunikat: Nieprawidłowa wartość.")};
  EXPECT_EQ(t.fake.AllErrorLines(), expected);
  // The two lines arrive together in a single error event.
  ASSERT_EQ(t.fake.errors.size(), 1u);
  EXPECT_EQ(t.fake.errors[0].name, QStringLiteral("tns:element, tns:Kwota"));
  // Both collections have to be empty after generation. Problems remembered from this document
  // would otherwise be suppressed in the next one.
  EXPECT_TRUE(t.m.ReportedErrors.isEmpty());
  EXPECT_TRUE(t.m.CurrentErrors.isEmpty());
  // A new document reports it again.
  t.fake.errors.clear();
  t.Xml();
  EXPECT_EQ(t.fake.AllErrorLines(), expected);
}

TEST(Generation, AFailingValueEventBecomesAReadErrorEveryTime) {
  Model t;
  TXSDClass* item = Add(t.seq, NewElement(t.m, QStringLiteral("Dziecko"), txsdString, 0, 300));
  Add(item, NewElement(t.m, QStringLiteral("Imie")));
  t.Condition(QStringLiteral("Deklaracja.tns:Dziecko"), QStringLiteral("i<2"));
  t.Value(QStringLiteral("Deklaracja.Dziecko.tns:Imie"), QStringLiteral("throw:Nieznane pole X"));
  // A failed read does not stop the document: the required element is written empty and the second
  // item follows.
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:Dziecko><tns:Imie/></tns:Dziecko><tns:Dziecko><tns:Imie/></tns:Dziecko>")));
  const QString line = QStringLiteral("Komunikat: błąd odczytu wartości pola: \r\nNieznane pole X");
  // One line per item, so read errors are not subject to the once-per-document rule.
  EXPECT_EQ(t.fake.AllErrorLines(), (QStringList{line, line}));
  EXPECT_EQ(t.fake.errors[0].name, QStringLiteral("tns:Imie"));
}

TEST(Generation, AFailingChildIsSkippedAndTheNextOneFollows) {
  Model t;
  Add(t.seq, NewElement(t.m, QStringLiteral("A")));
  TXSDClass* b = Add(t.seq, NewElement(t.m, QStringLiteral("B")));
  Add(b, NewElement(t.m, QStringLiteral("B1")));
  Add(t.seq, NewElement(t.m, QStringLiteral("C")));
  t.Value(QStringLiteral("Deklaracja.tns:A"), QStringLiteral("s:a"));
  // The exception comes from a condition one level below B, so B itself has already been started
  // when it happens.
  t.Condition(QStringLiteral("Deklaracja.B.tns:B1"), QStringLiteral("throw:zły warunek"));
  t.Value(QStringLiteral("Deklaracja.tns:C"), QStringLiteral("s:c"));
  // B is closed as an empty element and the text stays well formed. Only the failing child is
  // missing, and its parent's next sibling is generated as usual.
  EXPECT_EQ(t.Xml(), Wrapped(QStringLiteral("<tns:A>a</tns:A><tns:B/><tns:C>c</tns:C>")));
  // Exactly one call shows that recovery continues with the next child and does not run the
  // sequence again.
  EXPECT_EQ(t.fake.CountCalls(QStringLiteral("value"), QStringLiteral("C")), 1);
}

TEST(Generation, RepeatedDataUnderAUniquenessConstraintIsReported) {
  Model t;
  // Selector and field use the prefix tns, so it is declared on the root of the document and also
  // listed among the schema's attributes.
  NewAttribute(t.m, t.root, QStringLiteral("xmlns:tns"), false);
  t.m.FAtrybutySchemy.Add(QStringLiteral("xmlns:tns=urn:tns"), 1);
  TXSDClass* pozycje = Add(t.seq, NewElement(t.m, QStringLiteral("PozycjeSzczegolowe")));
  TXSDClass* item = Add(pozycje, NewElement(t.m, QStringLiteral("Dziecko"), txsdString, 0, 300));
  Add(item, NewElement(t.m, QStringLiteral("PESEL")));
  auto* u = t.m.NewObject<TXSDUnique>();
  u->Name = QStringLiteral("UnikalnyPESEL");
  // The selector is relative to the element that holds the constraint, here PozycjeSzczegolowe,
  // and the field is relative to each selected item.
  u->Selector = QStringLiteral("tns:Dziecko");
  u->Fields = {QStringLiteral("tns:PESEL")};
  pozycje->FUniqueList = std::make_unique<TXSDUniqueListInternal>(&t.m);
  pozycje->FUniqueList->Add(u->Name, u);
  t.Value(QStringLiteral("tns:Deklaracja.xmlns:tns"), QStringLiteral("s:urn:tns"));
  t.Condition(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:Dziecko"), QStringLiteral("i<3"));
  // Items 0 and 2 have the same number and item 1 differs, so the repetition is found even though
  // the two are not neighbours.
  t.Value(QStringLiteral("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL"),
          QStringLiteral("l:s:11111111111|s:22222222222|s:11111111111"));
  t.Xml();
  const QStringList lines = t.fake.AllErrorLines();
  // One line for the pair, naming the constraint, the selector and the repeated value in brackets.
  // It is filed under the element that holds the constraint.
  ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.first(), QStringLiteral("Komunikat: Wystąpiło niedozwolone powtórzenie danych: \r\nUniqueName: "
                                          "UnikalnyPESEL Elemet: tns:Dziecko Wartość: [11111111111]"));
  EXPECT_EQ(t.fake.errors[0].name, QStringLiteral("tns:PozycjeSzczegolowe"));

  t.fake.errors.clear();
  // In a script list the first entry of a path wins, so the new values would be ignored without
  // clearing. The namespace script is lost as well and has to be added again.
  t.m.ValueScripts.Clear();
  t.Value(QStringLiteral("tns:Deklaracja.xmlns:tns"), QStringLiteral("s:urn:tns"));
  t.Value(QStringLiteral("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL"),
          QStringLiteral("l:s:11111111111|s:22222222222|s:33333333333"));
  t.Xml();
  EXPECT_TRUE(t.fake.errors.empty());
}

// ---------------------------------------------------------------------------
// A model read from a binding definition

TEST(Generation, ModelFromADefinitionUsesTheDefinitionsPaths) {
  auto m = LoadDefinition(ReadTestData(QStringLiteral("definicja_test.xml")));
  FakeScripts fake;
  fake.Attach(*m);
  // The definition brings scripts of its own. They are replaced, because the fake understands only
  // its own short forms.
  m->ValueScripts.Clear();
  m->ConditionScripts.Clear();
  m->ValueScripts.Add(QStringLiteral("tns:Deklaracja.xmlns:etd"), QStringLiteral("s:urn:koltar:test:etd"));
  m->ValueScripts.Add(QStringLiteral("tns:Deklaracja.xmlns:tns"), QStringLiteral("s:urn:koltar:test:deklaracja"));
  m->ValueScripts.Add(QStringLiteral("Deklaracja.Naglowek.tns:KodFormularza"), QStringLiteral("s:PIT-T"));
  m->ValueScripts.Add(QStringLiteral("Deklaracja.Naglowek.tns:KodFormularza.kodSystemowy"), QStringLiteral("s:PIT-T (1)"));
  m->ValueScripts.Add(QStringLiteral("Deklaracja.Naglowek.tns:Rok"), QStringLiteral("i:2017"));
  // The first alternative is refused and the second accepted, so the subject has to appear as
  // OsobaNiefizyczna.
  m->ConditionScripts.Add(QStringLiteral("Deklaracja.Podmiot1.choice13.tns:OsobaFizyczna"), QStringLiteral("f"));
  m->ConditionScripts.Add(QStringLiteral("Deklaracja.Podmiot1.choice13.tns:OsobaNiefizyczna"), QStringLiteral("t"));
  // Leaves out the repeated children altogether, so that P_1 and P_4 can be checked next to each
  // other at the end of their parent.
  m->ConditionScripts.Add(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:Dziecko"), QStringLiteral("f"));
  // The value key skips choice13, and the prefix is etd because the element belongs to that
  // namespace in the definition.
  m->ValueScripts.Add(QStringLiteral("Deklaracja.Podmiot1.OsobaNiefizyczna.etd:NIP"), QStringLiteral("s:1234563218"));
  m->ValueScripts.Add(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_1"), QStringLiteral("c:100"));
  m->ValueScripts.Add(QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_4"), QStringLiteral("b:1"));
  // Must come before ValidateXSD, which on an inactive model returns a request to activate it and
  // no XML.
  m->SetActive(true);
  const QString xml = Body(m->ValidateXSD(true, cuoAll));
  // Required attributes and elements without a script, such as wersjaSchemy and WariantFormularza,
  // are still present but empty.
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<tns:Deklaracja xmlns:etd=\"urn:koltar:test:etd\" "
                                            "xmlns:tns=\"urn:koltar:test:deklaracja\"><tns:Naglowek>"
                                            "<tns:KodFormularza kodSystemowy=\"PIT-T (1)\" wersjaSchemy=\"\">PIT-T"
                                            "</tns:KodFormularza><tns:WariantFormularza/><tns:Rok>2017</tns:Rok>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<tns:Podmiot1 rola=\"\"><tns:OsobaNiefizyczna><etd:NIP>1234563218</etd:NIP>"
                                          "<etd:PelnaNazwa/></tns:OsobaNiefizyczna></tns:Podmiot1>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<tns:P_1>100.00</tns:P_1><tns:P_4>1</tns:P_4></tns:PozycjeSzczegolowe>")))
      << xml.toStdString();
  // Bounds of 1 (the subject, the first item) give one element each.
  EXPECT_EQ(xml.count(QStringLiteral("<tns:Podmiot1")), 1);
  EXPECT_EQ(xml.count(QStringLiteral("<tns:P_1>")), 1);
}

// ---------------------------------------------------------------------------
// Separate models on separate threads

TEST(Generation, ModelsGenerateIndependentlyOnTwoThreads) {
  // Builds the same content in any model, so one expected text serves both. The condition ends the
  // repetition at 200 elements, enough work for the two threads to overlap.
  const auto build = [](Model& t) {
    TXSDClass* item = Add(t.seq, NewElement(t.m, QStringLiteral("P"), txsdDecimal, 0, 300));
    item->FFractionDigits = 2;
    t.Value(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("c:1.5"));
    t.Condition(QStringLiteral("Deklaracja.tns:P"), QStringLiteral("i<200"));
    // Finishing is done here once, on the main thread; the threads only generate.
    FinishModel(t.m);
  };
  Model a, b;
  build(a);
  build(b);
  // Generated before the threads start, as a reference that cannot be affected by them.
  const QString expected = a.m.ReturnXML();
  ASSERT_EQ(expected.count(QStringLiteral("<tns:P>1.50</tns:P>")), 200);
  QString ra, rb;
  // The threads share nothing: each has its own model, fake and result string. Only the last of
  // the 20 texts is kept, and it may be read only after the join.
  std::thread ta([&] {
    for (int i = 0; i < 20; ++i) ra = a.m.ReturnXML();
  });
  std::thread tb([&] {
    for (int i = 0; i < 20; ++i) rb = b.m.ReturnXML();
  });
  ta.join();
  tb.join();
  EXPECT_EQ(ra, expected);
  EXPECT_EQ(rb, expected);
}

}  // namespace

}  // namespace XSDGeneration_test
