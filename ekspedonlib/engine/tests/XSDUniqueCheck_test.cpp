#include "ekspedonlib/engine/XSDUniqueCheck.h"

#include <gtest/gtest.h>

namespace XSDUniqueCheck_test {

namespace {

const QString kNamespaces = QStringLiteral("tns=urn:koltar:test:deklaracja etd=urn:koltar:test:etd");

struct Constraint {
  const char* name;
  const char* selector;
  QStringList fields;
};

QByteArray Document(const QByteArray& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:Deklaracja xmlns:tns=\"urn:koltar:test:deklaracja\" "
         "xmlns:etd=\"urn:koltar:test:etd\"><tns:PozycjeSzczegolowe>" +
         items + "</tns:PozycjeSzczegolowe></tns:Deklaracja>";
}

QByteArray Child(const char* pesel, const char* name, const char* tag = "Dziecko", const char* nr = "") {
  return QByteArray("<tns:") + tag + " nr=\"" + nr + "\"><tns:PESEL>" + pesel + "</tns:PESEL><tns:Imie>" + name +
         "</tns:Imie></tns:" + tag + ">";
}

struct UniqueCase {
  const char* name;
  std::vector<Constraint> constraints;
  QByteArray document;
  QString namespaces;
  bool unique;
  const char* message;
};

class UniqueCheckTest : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(UniqueCheckTest, FindsRepeatedKeys) {
  const auto& c = GetParam();
  TMRVXSDXML m;
  TXSDUniqueListInternal list(&m);
  for (const auto& k : c.constraints) {
    auto* u = m.NewObject<TXSDUnique>();
    u->Name = QString::fromUtf8(k.name);
    u->Selector = QString::fromUtf8(k.selector);
    u->Fields = k.fields;
    list.Add(u->Name, u);
  }
  QString message = QStringLiteral("stale");
  EXPECT_EQ(CheckUniqueValues(&list, c.namespaces, c.document, message), c.unique);
  EXPECT_EQ(message, QString::fromUtf8(c.message));
}

const Constraint kPesel{"UnikalnyPESEL", "tns:Dziecko", {"tns:PESEL"}};

INSTANTIATE_TEST_SUITE_P(
    Table, UniqueCheckTest,
    ::testing::Values(
        UniqueCase{"Distinct", {kPesel}, Document(Child("12345678901", "Anna") + Child("12345678902", "Jan")),
                   kNamespaces, true, ""},
        UniqueCase{"Repeated",
                   {kPesel},
                   Document(Child("12345678901", "Anna") + Child(" 12345678901 ", "Jan")),
                   kNamespaces,
                   false,
                   "UniqueName: UnikalnyPESEL Elemet: tns:Dziecko Wartość: [12345678901]"},
        UniqueCase{"LetterCaseStillRepeats",
                   {{"UnikalneImie", "tns:Dziecko", {"tns:Imie"}}},
                   Document(Child("1", "Żaneta") + Child("2", "żANETA")),
                   kNamespaces,
                   false,
                   "UniqueName: UnikalneImie Elemet: tns:Dziecko Wartość: [ŻANETA]"},
        UniqueCase{"TwoFieldsMakeOneKey",
                   {{"Para", "tns:Dziecko", {"tns:PESEL", "tns:Imie"}}},
                   Document(Child("1", "Anna") + Child("1", "Jan") + Child("1", "anna")),
                   kNamespaces,
                   false,
                   "UniqueName: Para Elemet: tns:Dziecko Wartość: [1; ANNA]"},
        UniqueCase{"EmptyFieldsTakeNoPart", {kPesel}, Document(Child("", "Anna") + Child(" ", "Jan")), kNamespaces,
                   true, ""},
        UniqueCase{"AttributeField",
                   {{"Numer", "tns:Dziecko", {"@nr"}}},
                   Document(Child("1", "A", "Dziecko", "7") + Child("2", "B", "Dziecko", "7")),
                   kNamespaces,
                   false,
                   "UniqueName: Numer Elemet: tns:Dziecko Wartość: [7]"},
        UniqueCase{"UnionSelector",
                   {{"Osoby", "tns:Dziecko|tns:Malzonek", {"tns:PESEL"}}},
                   Document(Child("1", "A", "Malzonek") + Child("2", "B") + Child("1", "C")),
                   kNamespaces,
                   false,
                   "UniqueName: Osoby Elemet: tns:Dziecko Wartość: [1]"},
        UniqueCase{"SelectorFoundAtAnyDepth",
                   {kPesel},
                   Document("<tns:Grupa>" + Child("5", "A") + "</tns:Grupa><tns:Grupa>" + Child("5", "B") +
                            "</tns:Grupa>"),
                   kNamespaces,
                   false,
                   "UniqueName: UnikalnyPESEL Elemet: tns:Dziecko Wartość: [5]"},
        UniqueCase{"FirstRepeatEndsTheConstraintOthersGoOn",
                   {kPesel, {"UnikalneImie", ".//tns:Dziecko", {"tns:Imie"}}},
                   Document(Child("1", "Anna") + Child("1", "Anna") + Child("1", "Ewa")),
                   kNamespaces,
                   false,
                   "UniqueName: UnikalnyPESEL Elemet: tns:Dziecko Wartość: [1]\r\n"
                   "UniqueName: UnikalneImie Elemet: tns:Dziecko Wartość: [ANNA]"},
        UniqueCase{"BadSelectorYieldsNothing", {{"Zly", "tns:[", {"tns:PESEL"}}},
                   Document(Child("1", "A") + Child("1", "B")), kNamespaces, true, ""},
        UniqueCase{"BadFieldYieldsNothing", {{"Zly", "tns:Dziecko", {"tns:("}}},
                   Document(Child("1", "A") + Child("1", "B")), kNamespaces, true, ""},
        UniqueCase{"NamespaceItemWithoutEquals", {kPesel}, Document(Child("1", "A") + Child("1", "B")),
                   QStringLiteral("tns"), true, ""},
        UniqueCase{"UnknownPrefixYieldsNothing", {kPesel}, Document(Child("1", "A") + Child("1", "B")),
                   QStringLiteral("etd=urn:koltar:test:etd"), true, ""},
        UniqueCase{"TextThatDoesNotParse", {kPesel}, QByteArray("<tns:Deklaracja>"), kNamespaces, true, ""},
        UniqueCase{"EmptyText", {kPesel}, QByteArray(), kNamespaces, true, ""},
        UniqueCase{"NoConstraints", {}, Document(Child("1", "A") + Child("1", "B")), kNamespaces, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelectorCase {
  const char* selector;
  const char* searched;
};

class SelectorTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorTest, Normalises) {
  EXPECT_EQ(NormaliseUniqueSelector(QString::fromUtf8(GetParam().selector)), QString::fromUtf8(GetParam().searched));
}

INSTANTIATE_TEST_SUITE_P(Table, SelectorTest,
                         ::testing::Values(SelectorCase{"tns:Dziecko", "//tns:Dziecko"},
                                           SelectorCase{" .//tns:Dziecko ", ".//tns:Dziecko"},
                                           SelectorCase{"//tns:Dziecko", "//tns:Dziecko"},
                                           SelectorCase{"a|b", "//a|//b"},
                                           SelectorCase{"./tns:A/tns:B", "//./tns:A/tns:B"}));

}  // namespace

TEST(UniqueCheck, NoListIsUnique) {
  QString message;
  EXPECT_TRUE(CheckUniqueValues(nullptr, kNamespaces, Document(Child("1", "A")), message));
  EXPECT_TRUE(message.isEmpty());
}

}  // namespace XSDUniqueCheck_test
