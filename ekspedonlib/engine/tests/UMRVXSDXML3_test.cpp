/*
 * Checks the schema model itself rather than the documents it writes: type names and ordinals, how
 * classes derive names and hold children, the keyed lists, and the state of a whole TMRVXSDXML.
 * Objects come from NewObject on a model, are wired by hand through AddChild, AddAtribute and
 * plain fields, and are then read back through the same fields. Three tests load
 * definicja_test.xml instead and depend on its exact contents. Naming, prefix and limit rules sit
 * in parameter tables, where one row is one rule. Reference counters, object counts and list sizes
 * are compared because parts are shared between classes and freed by the model.
 */
#include "EngineTestSupport.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"

#include <gtest/gtest.h>

#include <thread>

namespace UMRVXSDXML3_test {

// ---------------------------------------------------------------------------
// Types and names

TEST(XSDType, OrdinalsAndNamesMatchOneToOne) {
  // The position in this array is the expected ordinal, so the order matters as much as the
  // spelling: "string" is 0, "positiveInteger" is 43 and "anyType" is 45.
  const char* const names[] = {
      "string", "boolean", "decimal", "float", "double", "duration", "dateTime", "time", "date",
      "gYearMonth", "gYear", "gMonthDay", "gDay", "gMonth", "hexBinary", "base64Binary", "anyURI",
      "QName", "NOTATION", "normalizedString", "token", "language", "IDREFS", "ENTITIES", "NMTOKEN",
      "NMTOKENS", "Name", "NCName", "ID", "IDREF", "ENTITY", "integer", "nonPositiveInteger",
      "negativeInteger", "long", "int", "short", "byte", "nonNegativeInteger", "unsignedLong",
      "unsignedInt", "unsignedShort", "unsignedByte", "positiveInteger", "anySimpleType", "anyType"};
  // Both directions are checked in one pass. A type inserted in the middle of the enumeration
  // would shift the later ordinals and fail here from that index on.
  for (int i = 0; i < 46; ++i) {
    EXPECT_EQ(XSDTypeName(TXSDType(i)), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(int(XSDTypeFromName(QString::fromLatin1(names[i]))), i) << names[i];
  }
  EXPECT_EQ(int(txsdPositiveInteger), 43);
  EXPECT_EQ(int(txsd1type), 46);
  // Two ordinals share the name "anyType": 45 and 46. Going from name to type gives 45, as the
  // loop above shows, so txsd1type does not survive a round trip through its name.
  EXPECT_EQ(XSDTypeName(txsd1type), QStringLiteral("anyType"));
  TXSDType t = txsdString;
  // Valid ordinals run from 0 to 46, including txsd1type, which the name table leaves out. The
  // result goes into t and the return value tells whether the number was in range, so callers must
  // look at it before using t.
  EXPECT_TRUE(XSDTypeFromOrdinal(46, t));
  EXPECT_EQ(t, txsd1type);
  EXPECT_FALSE(XSDTypeFromOrdinal(47, t));
  EXPECT_FALSE(XSDTypeFromOrdinal(-1, t));
}

// One spelling as it may stand in a schema, with or without a prefix, and the type it must resolve
// to.
struct TypeNameCase {
  const char* name;
  TXSDType type;
};

class XSDTypeFromNameTest : public ::testing::TestWithParam<TypeNameCase> {};

TEST_P(XSDTypeFromNameTest, StripsPrefixesAndIgnoresCase) {
  EXPECT_EQ(XSDTypeFromName(QString::fromUtf8(GetParam().name)), GetParam().type);
}

// The fallback is part of the rule: a name that is no built-in type, such as "etd:TKwota2", and an
// empty name both give txsdanyType and not txsd1type. "anySimpleType" is a type of its own and
// must not fall into that default.
INSTANTIATE_TEST_SUITE_P(Table, XSDTypeFromNameTest,
                         ::testing::Values(TypeNameCase{"xsd:decimal", txsdDecimal}, TypeNameCase{"DATE", txsdDate},
                                           TypeNameCase{"xs:NormalizedString", txsdNormalizedString},
                                           TypeNameCase{"etd:TKwota2", txsdanyType}, TypeNameCase{"", txsdanyType},
                                           TypeNameCase{"anySimpleType", txsdanySimpleType}));

struct StripCase {
  const char* path;
  const char* stripped;
};

class StripPrefixesTest : public ::testing::TestWithParam<StripCase> {};

// Works segment by segment between the dots, and in a segment everything up to its last colon
// goes: "a:b:c.d" gives "c.d". A segment that is only a prefix, "tns:", leaves an empty text, and
// untitled names such as "choice13" pass unchanged.
TEST_P(StripPrefixesTest, RemovesEachSegmentsPrefix) {
  EXPECT_EQ(StripPrefixes(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().stripped));
}

INSTANTIATE_TEST_SUITE_P(Table, StripPrefixesTest,
                         ::testing::Values(StripCase{"tns:Deklaracja.etd:NIP", "Deklaracja.NIP"},
                                           StripCase{"Deklaracja.Podmiot1.choice13", "Deklaracja.Podmiot1.choice13"},
                                           StripCase{"a:b:c.d", "c.d"}, StripCase{"tns:", ""},
                                           StripCase{"", ""}));

// ---------------------------------------------------------------------------
// Classes

struct NameCase {
  // The first four fields are set on the class; the last three are what Name(), NodeName() and
  // FullTitle() must then return.
  const char* name1;
  int index;
  const char* title;
  const char* prefix;
  const char* name;
  const char* nodeName;
  const char* fullTitle;
};

class ClassNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ClassNameTest, DerivesNames) {
  const auto& c = GetParam();
  TMRVXSDXML m;
  auto* cls = m.NewObject<TXSDClass>();
  cls->FName1 = QString::fromUtf8(c.name1);
  cls->FObjectIndex = c.index;
  cls->SetTitle(QString::fromUtf8(c.title));
  cls->FPrzestrzenNazw = QString::fromUtf8(c.prefix);
  EXPECT_EQ(cls->Name(), QString::fromUtf8(c.name));
  EXPECT_EQ(cls->NodeName(), QString::fromUtf8(c.nodeName));
  EXPECT_EQ(cls->FullTitle(), QString::fromUtf8(c.fullTitle));
}

// The index is appended to FName1 only when it is above zero: 13 gives "choice13", while 0 and -1
// both give "choice". An empty FName1 gives an empty name even with index 7. A title replaces the
// numbered name in NodeName() but not in Name(), so "element4" and "NIP" describe the same class.
// FullTitle() needs a title: the prefix "tns" alone yields nothing, and without a prefix no colon
// is written.
INSTANTIATE_TEST_SUITE_P(Table, ClassNameTest,
                         ::testing::Values(NameCase{"choice", 13, "", "tns", "choice13", "choice13", ""},
                                           NameCase{"choice", 0, "", "", "choice", "choice", ""},
                                           NameCase{"choice", -1, "", "", "choice", "choice", ""},
                                           NameCase{"element", 4, "NIP", "etd", "element4", "NIP", "etd:NIP"},
                                           NameCase{"element", -1, "NIP", "", "element", "NIP", "NIP"},
                                           NameCase{"", 7, "", "", "", "", ""}));

TEST(XSDClass, InitialValues) {
  TMRVXSDXML m;
  auto* c = m.NewObject<TXSDClass>();
  // Null and empty are different states here: the default and fixed values start as Null, the
  // lower bound starts as Empty. Code that tests for one must not be switched to the other.
  EXPECT_TRUE(VarIsNull(c->FDefault));
  EXPECT_TRUE(VarIsNull(c->FFixed));
  EXPECT_TRUE(VarIsEmpty(c->FMinInclusive));
  // -1 stands for "not given" in the limits, which keeps it apart from a real 0. FMaxCount is the
  // exception and starts at 0.
  EXPECT_EQ(c->FMaxOccurs, -1);
  EXPECT_EQ(c->FFractionDigits, -1);
  EXPECT_EQ(c->FBaseType, txsd1type);
  EXPECT_EQ(c->FReqLevel, 1);
  // A new class already counts one reference, so sharing it once must bring the counter to 2, as
  // the copy test below expects.
  EXPECT_EQ(c->FReferenceCounter, 1);
  EXPECT_EQ(c->FVersion, 0);
  EXPECT_EQ(c->FMaxCount, 0);
  EXPECT_EQ(c->FRestriction, nullptr);
  EXPECT_FALSE(c->FUniqueList);
  EXPECT_EQ(c->GetNodeName(), QStringLiteral("c3"));
  auto* a = m.NewObject<TXSDAttribute>();
  EXPECT_EQ(a->FType, txsdString);
  EXPECT_TRUE(VarIsNull(a->FDefault));
  EXPECT_EQ(m.NewObject<TXSDEnumeration>()->GetNodeName(), QStringLiteral("c5"));
  EXPECT_EQ(m.NewObject<TXSDUnique>()->GetNodeName(), QStringLiteral("c7"));
}

TEST(XSDClass, AddChildKeepsTheFirstOfEqualTitles) {
  TMRVXSDXML m;
  auto* parent = m.NewObject<TXSDClass>();
  auto* first = m.NewObject<TXSDClass>();
  first->SetTitle(QStringLiteral("NIP"));
  auto* second = m.NewObject<TXSDClass>();
  second->SetTitle(QStringLiteral("nip"));
  auto* seq1 = m.NewObject<TXSDClass>();
  seq1->FName1 = QStringLiteral("sequence");
  auto* seq2 = m.NewObject<TXSDClass>();
  seq2->FName1 = QStringLiteral("sequence");
  EXPECT_TRUE(parent->AddChild(first));
  // The return value says only that the argument was not null. This child is dropped because "nip"
  // equals "NIP" without regard to case, yet the call still returns true.
  EXPECT_TRUE(parent->AddChild(second));
  EXPECT_TRUE(parent->AddChild(seq1));
  EXPECT_TRUE(parent->AddChild(seq2));  // untitled children are always appended
  // Three remain of the four added: the first titled child and both sequences. Untitled children
  // are keyed by their name, so equal keys do occur in FChildList and a lookup by key alone cannot
  // tell them apart.
  ASSERT_EQ(parent->ChildCount(), 3);
  EXPECT_EQ(parent->GetChild(0), first);
  EXPECT_EQ(parent->FChildList.Key(1), QStringLiteral("sequence"));
  EXPECT_EQ(parent->GetChild(2), seq2);
  EXPECT_FALSE(parent->AddChild(nullptr));
}

TEST(XSDClass, EnumerationsAndAttributesGetTheirKeys) {
  TMRVXSDXML m;
  auto* c = m.NewObject<TXSDClass>();
  // Enumeration keys are running numbers from 1, so the entry at index 2 has the key "3".
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c->AddEnumerateElement(m.NewObject<TXSDEnumeration>()));
  EXPECT_EQ(c->FEnumerations.Key(2), QStringLiteral("3"));
  // The last name repeats the second in another case. AddAtribute returns true for it too,
  // although the list keeps only the first spelling.
  for (const char* name : {"wersjaSchemy", "kodSystemowy", "KodPodatku", "kodsystemowy"}) {
    auto* a = m.NewObject<TXSDAttribute>();
    a->FName = QString::fromLatin1(name);
    EXPECT_TRUE(c->AddAtribute(a));
  }
  // Sorted without regard to case; a second equal name is ignored.
  ASSERT_EQ(c->FAttributeList.Count(), 3);
  EXPECT_EQ(c->FAttributeList.Key(0), QStringLiteral("KodPodatku"));
  EXPECT_EQ(c->FAttributeList.Key(1), QStringLiteral("kodSystemowy"));
  EXPECT_EQ(c->FAttributeList.Key(2), QStringLiteral("wersjaSchemy"));
}

struct MaxCountCase {
  int maxOccurs;
  int n;
  int expectedMaxOccurs;
};

class SetMaxCountTest : public ::testing::TestWithParam<MaxCountCase> {};

// FMaxCount takes the requested number in every row, whatever happens to FMaxOccurs. Only a class
// whose limit equals the model's default unbounded value of 300 can have that limit raised.
TEST_P(SetMaxCountTest, RaisesOnlyAnUnboundedLimit) {
  const auto& c = GetParam();
  TMRVXSDXML m;
  auto* cls = m.NewObject<TXSDClass>();
  cls->FMaxOccurs = c.maxOccurs;
  cls->SetMaxCount(c.n);
  EXPECT_EQ(cls->FMaxCount, c.n);
  EXPECT_EQ(cls->FMaxOccurs, c.expectedMaxOccurs);
}

// With 300 and 500 the limit grows to 500; with 300 and 5 it stays 300, since it is never lowered.
// A real bound of 3 and an unset -1 are left alone even for 500.
INSTANTIATE_TEST_SUITE_P(Table, SetMaxCountTest,
                         ::testing::Values(MaxCountCase{300, 500, 500}, MaxCountCase{300, 5, 300},
                                           MaxCountCase{3, 500, 3}, MaxCountCase{-1, 500, -1},
                                           MaxCountCase{300, 0, 300}));

TEST(XSDClass, HandlersReachDescendantsWithoutReplacingTheirOwn) {
  TMRVXSDXML m;
  auto* root = m.NewObject<TXSDElement>();
  auto* a = m.NewObject<TXSDClass>();
  a->SetTitle(QStringLiteral("A"));
  auto* b = m.NewObject<TXSDClass>();
  b->SetTitle(QStringLiteral("B"));
  auto* a1 = m.NewObject<TXSDClass>();
  a1->SetTitle(QStringLiteral("A1"));
  root->AddChild(a);
  root->AddChild(b);
  a->AddChild(a1);
  QStringList calls;
  // B gets its handler before the root does, so the later walk from the root finds it occupied and
  // must leave it in place.
  b->SetOnGetValue([&](TXSDClass*, const QString&, int, int, bool&, QVariant&) { calls.append("own"); });
  root->SetOnGetValue([&](TXSDClass*, const QString&, int, int, bool&, QVariant&) { calls.append("root"); });
  bool use = true;
  QVariant v;
  // The handlers are called directly in the order root, A, A1, B, which fixes the expected list:
  // three times "root", then "own". A1 is two levels down, so this also proves that the walk goes
  // deeper than the direct children.
  for (TXSDClass* c : {static_cast<TXSDClass*>(root), a, a1, b}) {
    ASSERT_TRUE(bool(c->FOnGetValue));
    c->FOnGetValue(c, QString(), 0, 0, use, v);
  }
  EXPECT_EQ(calls, (QStringList{"root", "root", "root", "own"}));
  // A later handler replaces nothing.
  root->SetOnGetValue([&](TXSDClass*, const QString&, int, int, bool&, QVariant&) { calls.append("late"); });
  // A1 received the root's first handler, and that copy counts as its own from then on. Setting a
  // handler again on the root therefore does not update a tree that already has one.
  a1->FOnGetValue(a1, QString(), 0, 0, use, v);
  EXPECT_EQ(calls.last(), QStringLiteral("root"));

  int conditions = 0;
  // Condition handlers are kept apart from value handlers, so this first one still reaches A1
  // although its value handler is already set.
  root->SetOnGetCondition([&](TXSDClass*, const QString&, int, bool&) { ++conditions; });
  a1->FOnGetCondition(a1, QString(), 0, use);
  EXPECT_EQ(conditions, 1);
}

TEST(XSDClass, SharedSubtreesAndCyclesDoNotLoopHandlersOrVersions) {
  TMRVXSDXML m;
  auto* root = m.NewObject<TXSDElement>();
  auto* loop = m.NewObject<TXSDClass>();
  loop->FName1 = QStringLiteral("sequence");
  root->AddChild(loop);
  // The node becomes its own child. A walk that did not notice nodes it had already dealt with
  // would recurse here until the stack ran out.
  loop->AddChild(loop);
  loop->FParentElement = root;
  root->SetOnGetCondition([](TXSDClass*, const QString&, int, bool&) {});
  EXPECT_TRUE(bool(loop->FOnGetCondition));
  // The version travels up as well as down: it is set on the inner node and must arrive at the
  // root through FParentElement.
  loop->SetVersion(4);
  EXPECT_EQ(root->FVersion, 4);
  EXPECT_EQ(loop->FVersion, 4);
}

TEST(XSDElement, CopyOfAClassSharesItsParts) {
  TMRVXSDXML m;
  auto* type = m.NewObject<TXSDClass>();
  type->FName1 = QStringLiteral("element");
  type->SetTitle(QStringLiteral("Deklaracja"));
  type->FPrzestrzenNazw = QStringLiteral("tns");
  type->FIsExtension = true;
  type->FMaxOccurs = 2;
  type->FFixed = QVariant(QStringLiteral("X"));
  type->FBaseType = txsdString;
  auto* child = m.NewObject<TXSDClass>();
  child->SetTitle(QStringLiteral("Naglowek"));
  type->AddChild(child);
  auto* attr = m.NewObject<TXSDAttribute>();
  attr->FName = QStringLiteral("xmlns:etd");
  type->AddAtribute(attr);
  type->FRestriction = m.NewObject<TXSDRestriction>();
  type->FUniqueList = std::make_unique<TXSDUniqueListInternal>(&m);
  auto* u = m.NewObject<TXSDUnique>();
  type->FUniqueList->Add(QStringLiteral("U"), u);

  // Building an element from a class does not clone the parts below it. Child, attribute and
  // restriction stay the same objects with their counters raised from 1 to 2, so changing one of
  // them through the copy changes it for the original too.
  auto* doc = m.NewObject<TXSDElement>(*type);
  EXPECT_EQ(doc->GetChild(0), child);
  EXPECT_EQ(child->FReferenceCounter, 2);
  EXPECT_EQ(attr->FReferenceCounter, 2);
  EXPECT_EQ(doc->FRestriction, type->FRestriction);
  EXPECT_EQ(type->FRestriction->FReferenceCounter, 2);
  ASSERT_TRUE(doc->FUniqueList);
  // The list of constraints is a new container for the copy, but it holds the same TXSDUnique.
  // Entries may be added to one list without showing in the other.
  EXPECT_NE(doc->FUniqueList.get(), type->FUniqueList.get());
  EXPECT_EQ(doc->FUniqueList->Object(0), u);
  EXPECT_EQ(doc->FTitle, QStringLiteral("Deklaracja"));
  EXPECT_EQ(doc->FMaxOccurs, 2);
  EXPECT_EQ(VarToStr(doc->FFixed), QStringLiteral("X"));
  EXPECT_EQ(doc->FBaseType, txsdString);
  // Not copied: the prefix (the builder sets it) and the extension flag.
  EXPECT_TRUE(doc->FPrzestrzenNazw.isEmpty());
  EXPECT_FALSE(doc->FIsExtension);
}

// ---------------------------------------------------------------------------
// Lists

TEST(ListOfXSDClass, IndexOfFindsTheEntryOfTheGivenType) {
  TMRVXSDXML m;
  auto* a = m.NewObject<TXSDClass>();
  a->FXSDType = QStringLiteral("etd:TAdresPolski");
  auto* b = m.NewObject<TXSDClass>();
  b->FXSDType = QStringLiteral("etd:TAdresZagraniczny");
  auto* other = m.NewObject<TXSDClass>();
  // Two entries get keys that differ only in case. Both are kept, because the list tells them
  // apart by FXSDType, and the keys are sorted, so "etd:AAA" comes first although it was added
  // second.
  m.FListOfXSDClass.Add(QStringLiteral("etd:Adres"), a);
  m.FListOfXSDClass.Add(QStringLiteral("etd:AAA"), other);
  m.FListOfXSDClass.Add(QStringLiteral("ETD:ADRES"), b);
  ASSERT_EQ(m.FListOfXSDClass.Count(), 3);
  EXPECT_EQ(m.FListOfXSDClass.Key(0), QStringLiteral("etd:AAA"));
  // Key and type are both compared without regard to case.
  const int ia = m.FListOfXSDClass.IndexOf(QStringLiteral("etd:adres"), QStringLiteral("ETD:TADRESPOLSKI"));
  const int ib = m.FListOfXSDClass.IndexOf(QStringLiteral("etd:Adres"), QStringLiteral("etd:TAdresZagraniczny"));
  ASSERT_GE(ia, 0);
  ASSERT_GE(ib, 0);
  EXPECT_EQ(m.FListOfXSDClass.Object(ia), a);
  EXPECT_EQ(m.FListOfXSDClass.Object(ib), b);
  // A key that exists under another type is not a match. An empty type drops that second
  // condition, and then any entry with the key will do.
  EXPECT_EQ(m.FListOfXSDClass.IndexOf(QStringLiteral("etd:Adres"), QStringLiteral("etd:TInny")), -1);
  EXPECT_GE(m.FListOfXSDClass.IndexOf(QStringLiteral("etd:Adres"), QString()), 0);
  EXPECT_EQ(m.FListOfXSDClass.IndexOf(QStringLiteral("etd:Brak"), QString()), -1);
}

TEST(AtrybutySchemy, NamespaceListAndDuplicates) {
  TAtrybutySchemyList list;
  list.Add(QStringLiteral("xmlns:tns=\"urn:koltar:test:deklaracja\""), 0);
  list.Add(QStringLiteral("xmlns:etd=urn:koltar:test:etd"), 1);
  list.Add(QStringLiteral("targetNamespace=urn:x"), 0);
  list.Add(QStringLiteral("XMLNS:ETD=URN:KOLTAR:TEST:ETD"), 0);
  // Only the xmlns lines count: the quotes around the first address are removed, targetNamespace
  // is skipped, and the pairs are joined by a space in the order they were added.
  EXPECT_EQ(list.GetnsList(), QStringLiteral("tns=urn:koltar:test:deklaracja etd=urn:koltar:test:etd"));
  list.ClearDuplicates();
  // The fourth line repeats the second in capitals and is the one removed. The object 1 at index 1
  // shows that the earlier entry survives with its own data.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Object(1), 1);
  EXPECT_EQ(TAtrybutySchemyList().GetnsList(), QString());
}

// ---------------------------------------------------------------------------
// The model

TEST(MRVXSDXML, CreatedEmptyAndInactive) {
  TMRVXSDXML m;
  EXPECT_FALSE(m.Active());
  EXPECT_EQ(m.Version(), 0);
  EXPECT_EQ(m.VersionDigx(), 0);
  EXPECT_EQ(m.UnboundedValue(), 300);
  EXPECT_TRUE(m.UseTrim());
  EXPECT_EQ(m.XsdName(), QStringLiteral("xsd"));
  EXPECT_EQ(m.ObjectNameVersion(), -1);
  EXPECT_FALSE(m.IsProject());
  EXPECT_EQ(m.DocumentElement(), nullptr);
  EXPECT_TRUE(m.LoadXSD(QStringLiteral("PIT-T.xsd")));
  EXPECT_EQ(m.XSDFileName(), QStringLiteral("PIT-T.xsd"));
  // Numbers and dates are expected with a point and as year-month-day, the forms XML Schema
  // prescribes, so they must not follow the user's regional settings.
  EXPECT_EQ(XSDFormatSettings().DecimalSeparator, QLatin1Char('.'));
  EXPECT_EQ(XSDFormatSettings().ShortDateFormat, QStringLiteral("yyyy-MM-dd"));
}

TEST(MRVXSDXML, ValidateXSDAsksToActivateAndKeepsConstraintsAsAsked) {
  auto m = LoadDefinition(ReadTestData(QStringLiteral("definicja_test.xml")));
  ASSERT_EQ(m->GlobalUniqueList.Count(), 1);
  m->SetActive(false);
  // The request to activate comes back in the same string that otherwise carries the result, so a
  // caller has to check Active() or know this text. Nothing is cleared on this path.
  EXPECT_EQ(m->ValidateXSD(true, cuoNoClear), QStringLiteral("Proszę aktywować komponent"));
  EXPECT_EQ(m->GlobalUniqueList.Count(), 1);
  m->SetActive(true);
  EXPECT_EQ(m->ValidateXSD(false, cuoNoClear), QString());
  EXPECT_EQ(m->GlobalUniqueList.Count(), 1);
  // The count is taken before clearing, to prove that cuoOwns also frees the constraint and does
  // not just drop it from the list.
  const int objects = m->ObjectCount();
  EXPECT_EQ(m->ValidateXSD(false, cuoOwns), QString());
  EXPECT_EQ(m->GlobalUniqueList.Count(), 0);
  EXPECT_EQ(m->ObjectCount(), objects - 1);  // the constraint was freed
  // The element's own constraints stay.
  EXPECT_TRUE(m->DocumentElement()->GetChild(0)->GetChild(2)->FUniqueList);
}

TEST(MRVXSDXML, ClearObjectsFreesOnlyTheModelsConstraints) {
  TMRVXSDXML m;
  // This constraint lives on the stack and has no model as owner. Taking it out of the list must
  // therefore never delete it, even in the last call with nullptr.
  TXSDUnique foreign(nullptr);
  auto* own = m.NewObject<TXSDUnique>();
  m.GlobalUniqueList.Add(QStringLiteral("own"), own);
  m.GlobalUniqueList.Add(QStringLiteral("foreign"), &foreign);
  const int objects = m.ObjectCount();
  m.GlobalUniqueList.ClearObjects(&m);
  ASSERT_EQ(m.GlobalUniqueList.Count(), 1);
  EXPECT_EQ(m.GlobalUniqueList.Object(0), &foreign);
  EXPECT_EQ(m.ObjectCount(), objects - 1);
  m.GlobalUniqueList.ClearObjects(nullptr);
  EXPECT_TRUE(m.GlobalUniqueList.IsEmpty());
}

TEST(MRVXSDXML, GetList1GivesSortedDocumentationValueLines) {
  auto m = LoadDefinition(ReadTestData(QStringLiteral("definicja_test.xml")));
  // Lines have the form documentation=value, are joined by CR LF and are sorted by their text:
  // code 0203 comes before 0202 because "Drugi" sorts before "Urząd".
  EXPECT_EQ(m->GetList1(QStringLiteral("TKodUS")),
            QStringLiteral("Drugi Urząd Skarbowy w Testowie=0203\r\nUrząd Skarbowy w Testowie=0202"));
  EXPECT_EQ(m->GetList1(QStringLiteral("tkodus")), QString());  // the title compares exactly
  EXPECT_EQ(m->GetList1(QStringLiteral("TKodKraju")), QStringLiteral("Czechy=CZ\r\nNiemcy=DE\r\nPolska=PL"));
  // Two listed classes of the same title give their lines once.
  TMRVXSDXML twice;
  for (int k = 0; k < 2; ++k) {
    auto* c = twice.NewObject<TXSDClass>();
    c->SetTitle(QStringLiteral("TKod"));
    auto* e = twice.NewObject<TXSDEnumeration>();
    e->Documentation = QStringLiteral("Jeden");
    e->Value = QVariant(QStringLiteral("1"));
    c->AddEnumerateElement(e);
    twice.FListOfXSDClass.Add(QStringLiteral("etd:TKod"), c);
  }
  EXPECT_EQ(twice.GetList1(QStringLiteral("TKod")), QStringLiteral("Jeden=1"));
  // Only the produced lines are merged. The class list still names both classes, although key and
  // title are equal.
  EXPECT_EQ(twice.CreateClassList().size(), 2);
}

// Stands in for the message box: it notes each request as caption|text|type|buttons, with the last
// two as enum numbers, and returns the prepared answer.
class RecordingHook : public IModelMessageHook {
 public:
  TMessageBoxResult ShowMessageBox(const QString& text, const QString& caption, TMessageBoxType type,
                                   TMessageBoxButtons buttons) override {
    calls.append(caption + u'|' + text + u'|' + QString::number(int(type)) + u'|' + QString::number(int(buttons)));
    return answer;
  }
  QStringList calls;
  TMessageBoxResult answer = TMessageBoxResult::mbr_Yes;
};

TEST(MRVXSDXML, MessagesGoToTheEventThenTheHook) {
  TMRVXSDXML m;
  // Nothing to show the box: the result of closing it.
  EXPECT_EQ(m.ShowModelMessage(QStringLiteral("a"), TMessageBoxType::mbb_Information, TMessageBoxButtons::mbb_YesNo),
            TMessageBoxResult::mbr_No);
  EXPECT_EQ(m.ShowModelMessage(QStringLiteral("a"), TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OK),
            TMessageBoxResult::mbr_OK);
  RecordingHook hook;
  m.SetMessageHook(&hook);
  EXPECT_EQ(m.ShowModelMessage(QStringLiteral("Pytanie"), TMessageBoxType::mbb_Information,
                               TMessageBoxButtons::mbb_YesNoCancel),
            TMessageBoxResult::mbr_Yes);
  m.ShowModelError(QStringLiteral("Błąd"));
  // ShowModelError is the error box with a single OK button, hence the 0 and 0; the question
  // before it was an information box, 1, with Yes, No and Cancel, 2.
  EXPECT_EQ(hook.calls, (QStringList{"UWAGA!|Pytanie|1|2", "UWAGA!|Błąd|0|0"}));
  // The event, when set, is asked instead; a failing event raises nothing.
  int events = 0;
  m.SetOnMessageBox([&](void* sender, const QString&, const QString& caption, TMessageBoxType, TMessageBoxButtons) {
    EXPECT_EQ(sender, &m);
    EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
    // The second call throws. With OK and Cancel on offer the result must be Cancel, the same as
    // closing the box, and the exception must not leave ShowModelMessage.
    if (++events == 2) throw std::runtime_error("okno");
    return TMessageBoxResult::mbr_Cancel;
  });
  EXPECT_EQ(m.ShowModelMessage(QStringLiteral("x"), TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OKCancel),
            TMessageBoxResult::mbr_Cancel);
  EXPECT_EQ(m.ShowModelMessage(QStringLiteral("x"), TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OKCancel),
            TMessageBoxResult::mbr_Cancel);
  // Still two calls: the hook does not step in even when the event fails.
  EXPECT_EQ(hook.calls.size(), 2);
}

TEST(MRVXSDXML, ModelsOnSeparateThreadsKeepTheirOwnState) {
  // Read once before the threads start and only read afterwards; everything that changes is
  // created inside the threads.
  const QByteArray definition = ReadTestData(QStringLiteral("definicja_test.xml"));
  QString dumps[4];
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        TMRVXSDXML m;
        m.LoadDigXFromStream(definition);
        // A different path per thread is stored in the model and read back for the dump, so state
        // shared between models would show up as a wrong ending.
        m.ElementPath = QStringLiteral("watek%1").arg(t);
        QString script;
        m.ValueScripts.Find(QStringLiteral("Deklaracja.Naglowek.tns:KodFormularza"), script);
        // Each thread writes only its own slot, which needs no lock. The slots may be read only
        // after the joins below.
        dumps[t] = DumpModel(m) + script + m.ElementPath;
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 1; t < 4; ++t) {
    EXPECT_EQ(dumps[t].chopped(7), dumps[0].chopped(7));
    EXPECT_TRUE(dumps[t].endsWith(QStringLiteral("watek%1").arg(t)));
  }
}

TEST(ScriptList, FirstEntryOfAPathWinsWithoutRegardToCase) {
  TScriptList list;
  // Of two entries that differ only in case, the one added first answers. Adding a path again does
  // not replace its script; the list has to be cleared first.
  list.Add(QStringLiteral("Deklaracja.tns:P_1"), QStringLiteral("1"));
  list.Add(QStringLiteral("DEKLARACJA.TNS:P_1"), QStringLiteral("2"));
  list.Add(QStringLiteral("Deklaracja.Zażółć"), QStringLiteral("a=b"));
  QString s;
  ASSERT_TRUE(list.Find(QStringLiteral("deklaracja.tns:p_1"), s));
  EXPECT_EQ(s, QStringLiteral("1"));
  // Folding the case must work for Polish letters too, not only for ASCII.
  ASSERT_TRUE(list.Find(QStringLiteral("DEKLARACJA.ZAŻÓŁĆ"), s));
  EXPECT_EQ(s, QStringLiteral("a=b"));
  // A script may itself contain an equals sign. Find returns it whole, and in the line only the
  // first sign separates path from script.
  EXPECT_EQ(list.Line(2), QStringLiteral("Deklaracja.Zażółć=a=b"));
  // A path has to match completely; the beginning of a stored path is not enough.
  EXPECT_FALSE(list.Find(QStringLiteral("Deklaracja"), s));
  list.Clear();
  EXPECT_FALSE(list.Contains(QStringLiteral("Deklaracja.tns:P_1")));
}

TEST(XSDStringList, SavesItsKeysAsCommaText) {
  XmlDoc doc = XmlDoc::Create();
  xmlNodePtr node = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "L11", nullptr);
  // Once set as the root, the node belongs to the document and is freed with it, so there is no
  // separate release here.
  xmlDocSetRootElement(doc.get(), node);
  TXSDStringList<int> list;
  EXPECT_TRUE(list.SaveTekstToXml(node));
  EXPECT_EQ(XmlDirectText(node), QByteArray());
  list.Add(QStringLiteral("\\d{2}"), 0);
  list.Add(QStringLiteral("a b,\"c\""), 0);
  EXPECT_TRUE(list.SaveTekstToXml(node));
  // A key is quoted only when it needs it. The pattern stays bare, while the second key has a
  // space, a comma and quotes, so it is wrapped in quotes and its inner quotes are doubled.
  EXPECT_EQ(QString::fromUtf8(XmlDirectText(node)), QStringLiteral("\\d{2},\"a b,\"\"c\"\"\""));
  // An empty list is a success that writes no text, whereas a missing node is a failure.
  EXPECT_FALSE(list.SaveTekstToXml(nullptr));
}

}  // namespace UMRVXSDXML3_test
