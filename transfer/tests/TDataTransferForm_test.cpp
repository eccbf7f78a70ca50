/*
 * Exercises a transfer form, which binds fields of a calculation form to numbered items and finds
 * them again by symbol, alias, analytic identifier or node. Binding comes first in each scenario,
 * because it fills the indexes, creates group items for check boxes and lets later value changes
 * be reported as box numbers. Other tests copy values between forms, lock fields and follow child
 * forms as they are attached, detached and freed. The hash, the key indexes and the list of
 * changed symbols are also tested on their own, without a form.
 */
#include "transfer/tests/TransferTestForms.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace TDataTransferForm_test {

using namespace transfer_test;

namespace {

// Builds the identifier under which a node's item is indexed: the class name, "_id" and the node's
// number, so a node of class TBrak with ID 1 gives "TBrak_id1".
QString Key(const TFormNode* node) { return node->ClassName() + QStringLiteral("_id") + QString::number(node->ID()); }

}  // namespace

TEST_F(TransferTest, RegistrationSetsTheItemAndItsKeys) {
  TDataTransferItem* item = form->Add(45, QStringLiteral("45."), pit->Kwota, QStringLiteral("PIT37.Podatnik.Kwota"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Symbol(), QStringLiteral("45"));
  EXPECT_EQ(item->nrPola(), 45);
  EXPECT_EQ(item->UserSymbol(), QStringLiteral("45."));
  EXPECT_EQ(item->Form(), form.get());
  EXPECT_EQ(item->_RefCount(), 1) << "the form holds one reference";
  EXPECT_EQ(form->ItemCount(), 1);
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Kwota)), item);
  EXPECT_EQ(form->FindItemByItemID(QString::number(pit->Kwota->ID())), item);
  EXPECT_EQ(form->FindItemByNodeID(pit->Kwota->ID()), item);
  // The search by node number answers only for the bound field itself, although the item
  // identifier of the same section does find the item below it.
  EXPECT_EQ(form->FindItemByNodeID(pit->Sekcja->ID()), nullptr);
  // Every ancestor of the field names the first item registered below it.
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Sekcja)), item);
  EXPECT_EQ(form->FindItemByItemID(Key(pit)), item);
  TDataTransferItem* second = form->Add(46, pit->Tekst, QStringLiteral("PIT37.Podatnik.Tekst"));
  // A later item does not take over an ancestor's identifier; the section keeps naming the first
  // one.
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Sekcja)), item);
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Tekst)), second);
  EXPECT_EQ(form->GetItem(1).get(), static_cast<IDataTransferItem*>(second));
  EXPECT_FALSE(form->GetItem(2));
}

TEST_F(TransferTest, FindItemByAnalyticFallsBackToTheSymbolAndIgnoresCase) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("PIT37.Podatnik.Kwota"));
  EXPECT_EQ(form->FindItemByAnalyticObj(QStringLiteral("pit37.PODATNIK.kwota")), item);
  // No item has the analytic identifier "45", so this hit comes from the symbol.
  EXPECT_EQ(form->FindItemByAnalyticObj(QStringLiteral("45")), item);
  EXPECT_EQ(form->FindItemByAnalyticObj(QStringLiteral("46")), nullptr);
  EXPECT_EQ(form->FindItem(std::uint16_t(45)).get(), static_cast<IDataTransferItem*>(item));
  form->Add(QStringLiteral("B"), dtt_Text, QStringLiteral("PIT37.Bez"));
  EXPECT_TRUE(form->FindItem(QStringLiteral("b")));
}

// A reader going through the items in order gets what the index answers,
// whether it reads in order, skips, goes back, changes case or names a box
// the index holds for an earlier item of the same analytic.
TEST_F(TransferTest, FindingInOrderAnswersAsTheIndex) {
  form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  // Differs from the first identifier only in case. The form accepts it under another symbol, and
  // a search by that identifier keeps answering the first item, so a reader in order must not
  // simply take the next item.
  form->Add(46, pit->KwotaC, QStringLiteral("a.KWOTA"));
  form->Add(47, pit->Tekst, QStringLiteral("A.Tekst"));
  form->Add(QStringLiteral("B"), dtt_Text, QStringLiteral("A.Bez"));
  const std::vector<QString> reads = {
      QStringLiteral("A.Kwota"), QStringLiteral("a.KWOTA"), QStringLiteral("A.Tekst"), QStringLiteral("A.Bez"),
      QStringLiteral("A.Kwota"), QStringLiteral("A.Bez"),   QStringLiteral("a.tekst"), QStringLiteral("46"),
      QStringLiteral("A.Brak"),  QStringLiteral("A.Tekst"), QStringLiteral("A.Bez"),   QStringLiteral("A.Kwota")};
  // The position where the next search in order begins. The search moves it forward on a hit in
  // order and leaves it alone when the answer comes from the index, so it never goes back.
  std::size_t next = 0;
  for (const QString& cn : reads) {
    const std::size_t before = next;
    EXPECT_EQ(form->FindItemByAnalyticInOrder(cn, next), form->FindItemByAnalyticObj(cn)) << cn.toStdString();
    EXPECT_GE(next, before);
  }
  // The cursor stands one past the last hit: A.Bez is at index 3, which gives 4.
  EXPECT_EQ(next, 4u) << "the last hit in order is the fourth item";
}

TEST_F(TransferTest, ADuplicateSymbolOrAliasRaises) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  EXPECT_THROW(form->Add(45, pit->KwotaC, QStringLiteral("A.KwotaC")), EStringListError);
  EXPECT_EQ(form->ItemCount(), 2) << "the refused item stays listed, held by the form";
  TDataTransferItem* other = form->Add(46, pit->Tekst, QStringLiteral("A.Tekst"));
  // Aliases and symbols share one set of keys, so an alias cannot repeat the symbol of another
  // item.
  EXPECT_THROW(form->AA(QStringLiteral("45"), other), EStringListError);
  form->AA(QStringLiteral("45x"), item);
  EXPECT_EQ(form->FindItemObj(QStringLiteral("45X")), item);
  EXPECT_EQ(item->AliasCount(), 1);
  EXPECT_EQ(item->GetAlias(0), QStringLiteral("45x"));
  EXPECT_EQ(item->GetAlias(1), QString());
}

TEST_F(TransferTest, TheFirstSliceRefusesARepeatedIdentifier) {
  // Within one slice a repetition is an error even when only the case differs. Across slices, as
  // the next test shows, it is silently passed over.
  EXPECT_THROW(form->AddTransferArray({{1, QStringLiteral("1"), QString(), QStringLiteral("A.X")},
                                       {2, QStringLiteral("2"), QString(), QStringLiteral("a.x")}}),
               EStringListError);
}

TEST_F(TransferTest, ASecondSliceKeepsTheFirstRecordOfARepeatedIdentifier) {
  form->AddTransferArray({{45, QStringLiteral("45"), QStringLiteral("45 (a)"), QStringLiteral("A.Kwota")},
                          {46, QStringLiteral("K46"), QString(), QStringLiteral("A.Tekst")}});
  // The identifier is already known from the first slice, so number 99 and its texts are dropped
  // and the lookup below still gives 45.
  form->AddTransferArray({{99, QStringLiteral("99"), QStringLiteral("inny"), QStringLiteral("a.kwota")}});
  TNrPola_Analytic_Record rec;
  ASSERT_TRUE(form->FindTransferRec(QStringLiteral("A.KWOTA"), rec));
  EXPECT_EQ(rec.nrPola, 45);
  EXPECT_FALSE(form->FindTransferRec(QStringLiteral("A.Brak"), rec));

  // The record supplies the user symbol only: "45 (a)" comes from its third value, while 145 from
  // the call remains the symbol.
  TDataTransferItem* kwota = form->Add(145, pit->Kwota, QStringLiteral("A.Kwota"));
  EXPECT_EQ(kwota->UserSymbol(), QStringLiteral("45 (a)"));
  EXPECT_EQ(kwota->Symbol(), QStringLiteral("145")) << "a field with a parent keeps the symbol of the call";
  TDataTransferItem* tekst = form->Add(146, pit->Tekst, QStringLiteral("A.Tekst"));
  // This record has an empty third value, so its second one, K46, serves as the user symbol.
  EXPECT_EQ(tekst->UserSymbol(), QStringLiteral("K46"));
  TDataTransferItem* own = form->Add(QStringLiteral("X"), dtt_Text, QStringLiteral("A.Tekst"));
  EXPECT_EQ(own->Symbol(), QStringLiteral("K46")) << "an item without a field takes the record's symbol";
}

TEST_F(TransferTest, CheckBoxesOfAChoiceShareTheChoiceItem) {
  TDataTransferItem* first = form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("A.Wybor"));
  TDataTransferItem* second = form->Add(QStringLiteral("6_2"), pit->Wybor->Opcja2, QStringLiteral("A.Wybor.2"));
  // Nobody added "6" explicitly. Binding 6_1 created the choice item from the part before the
  // underscore, and its identifier is that of the first box with "_parent" appended.
  auto* choice = dynamic_cast<TDataTransferBits*>(form->FindItemObj(QStringLiteral("6")));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->Analytic(), QStringLiteral("A.Wybor_parent"));
  EXPECT_EQ(dynamic_cast<TDataTransferBool*>(first)->Group(), choice);
  EXPECT_EQ(dynamic_cast<TDataTransferBool*>(second)->Group(), choice);
  EXPECT_EQ(form->FindItemObj(QStringLiteral("6_1")), first);
  EXPECT_EQ(first->Analytic(), QStringLiteral("A.Wybor"));
  // Two boxes and one choice: the second box joined the existing item.
  EXPECT_EQ(form->ItemCount(), 3);
  // The choice adder answers the item already made for the choice.
  EXPECT_EQ(form->Add(QStringLiteral("66"), pit->Wybor, QStringLiteral("A.Inny")), choice);
  // A lone check box without "_" is a plain Boolean item.
  auto* lone = dynamic_cast<TDataTransferBool*>(form->Add(QStringLiteral("8"), pit->Logiczne, QStringLiteral("A.L")));
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->Group(), nullptr);
  // An index of -1 marks a box that is no bit of any group.
  EXPECT_EQ(lone->Index(), -1);
}

TEST_F(TransferTest, TheCheckBoxSharingTheChoicesIdentifierIsRegisteredAsItsBit) {
  // The choice item was bound first under the same identifier.
  form->Add(QStringLiteral("6"), pit->Wybor, QStringLiteral("A.Wybor"));
  // The identifier is already taken by the choice, so the box gets "_bit" appended and searches
  // for A.Wybor keep finding the choice.
  TDataTransferItem* box = form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("A.Wybor"));
  EXPECT_EQ(box->Analytic(), QStringLiteral("A.Wybor_bit"));
  EXPECT_EQ(form->FindItemByAnalyticObj(QStringLiteral("A.Wybor")), form->FindItemObj(QStringLiteral("6")));
}

TEST_F(TransferTest, LooseCheckBoxesShareOneNewGroupWithBitsInOrder) {
  const int childrenBefore = pit->Sekcja->ChildCount();
  auto* b1 = dynamic_cast<TDataTransferBool*>(form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("A.K1")));
  auto* b2 = dynamic_cast<TDataTransferBool*>(form->Add(QStringLiteral("7_2"), pit->Kratka2, QStringLiteral("A.K2")));
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(pit->Sekcja->ChildCount(), childrenBefore + 1);
  // The group node is appended after the existing children, so the old child count is its index.
  auto* node = dynamic_cast<TPFEnum*>(pit->Sekcja->GetChilds(childrenBefore));
  ASSERT_TRUE(node);
  // The node has no options of its own; the two boxes stay where they were in the tree and are
  // tied to it only through the group item.
  EXPECT_EQ(node->EnumCount(), 0);
  EXPECT_EQ(node->Caption(), QString());
  auto* group = dynamic_cast<TDataTransferBits*>(form->FindItemObj(QStringLiteral("7")));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->PF(), node);
  EXPECT_EQ(b1->Group(), group);
  EXPECT_EQ(b2->Group(), group);
  EXPECT_EQ(b1->Index(), 0);
  EXPECT_EQ(b2->Index(), 1);
  EXPECT_EQ(group->BitsCount(), 2);
  EXPECT_EQ(group->Analytic(), QStringLiteral("A.K1_parent"));
  // The group's identifier uses the class name of the transfer form instead of the node's,
  // followed by the node number and "_parent".
  EXPECT_EQ(form->FindItemByItemID(QStringLiteral("TTestTransferForm_id") + QString::number(node->ID()) +
                                   QStringLiteral("_parent")),
            group);

  pit->Kratka2->SetValue(true);
  // The bit with index i stands at character i + 1 and the first character belongs to neither box.
  // Kratka2 has index 1, so it sets the third character; "010" below therefore selects Kratka1.
  EXPECT_EQ(group->GetAsString(), QStringLiteral("001"));
  group->SetAsString(QStringLiteral("010"));
  EXPECT_TRUE(pit->Kratka1->Value());
  EXPECT_FALSE(pit->Kratka2->Value());
  EXPECT_FALSE(group->GetIsEmpty());
  group->SetIsEmpty(true);
  EXPECT_TRUE(pit->Kratka1->Empty());
  EXPECT_TRUE(pit->Kratka2->Empty());
}

// Binding the same loose check boxes again (the PIT-36/PIT-37 switch
// releases the items and binds once more) finds the group node made the
// first time instead of adding another one.
TEST_F(TransferTest, RebindingReusesTheGroupNodeOfLooseCheckBoxes) {
  auto bind = [this] {
    form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
    form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("A.K1"));
    form->Add(QStringLiteral("7_2"), pit->Kratka2, QStringLiteral("A.K2"));
  };
  bind();
  const int children = pit->Sekcja->ChildCount();
  TFormNode* group = form->FindItemObj(QStringLiteral("7"))->PF();
  // Releasing empties the items and their index but leaves the calculation tree alone, so the
  // group node made by the first binding is still there to be found.
  form->ReleaseItems();
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_EQ(form->FindItemObj(QStringLiteral("45")), nullptr);
  bind();
  EXPECT_EQ(pit->Sekcja->ChildCount(), children);
  EXPECT_EQ(form->FindItemObj(QStringLiteral("7"))->PF(), group);
  EXPECT_EQ(dynamic_cast<TDataTransferBits*>(form->FindItemObj(QStringLiteral("7")))->BitsCount(), 2);
  // Another group under the same parent still gets its own node.
  form->ReleaseItems();
  // The symbol before the underscore is now 9, so the node made for group 7 does not match and a
  // second one is added.
  form->Add(QStringLiteral("9_1"), pit->Kratka1, QStringLiteral("A.K1"));
  EXPECT_EQ(pit->Sekcja->ChildCount(), children + 1);
}

TEST_F(TransferTest, ChangedBoxListAnswersEachNumberOnceAndEmpties) {
  form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  form->Add(1045, pit->Podwojona, QStringLiteral("A.Podwojona"));
  // Binding a field does not count as a change; only the new value below fills the list.
  EXPECT_TRUE(form->GetCalcNrPolList().empty());
  pit->Kwota->SetValue(Currency::FromUnits(10));
  // One assignment reports two boxes, the one written and the amount computed from it. Reading the
  // list also empties it, so the next call returns nothing.
  EXPECT_EQ(form->GetCalcNrPolList(), (std::vector<std::uint16_t>{45, 1045}));
  EXPECT_TRUE(form->GetCalcNrPolList().empty());
  // The list has been read three times by now. The bound is a minimum, so additional calculations
  // do not break the test.
  EXPECT_GE(set->calculations, 3);
}

TEST_F(TransferTest, ChangedCheckBoxCountsAsItsGroupsBox) {
  form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("A.K1"));
  auto* group = form->FindItemObj(QStringLiteral("7"));
  // The box and its group are both marked as changed, yet they answer to one number: 7_1 counts as
  // 7, and 7 is listed once.
  form->AddCalcItem(form->FindItemObj(QStringLiteral("7_1")));
  form->AddCalcItem(group);
  EXPECT_EQ(form->GetCalcNrPolList(), std::vector<std::uint16_t>{7});
}

// Keys that are equal without regard to case hash alike, whatever the
// length and wherever a letter of another case (or a non-ASCII letter that
// folds to an ASCII one) stands; distinct keys do not collide here.
TEST(TCaseInsensitiveHashTest, KeysEqualIgnoringCaseHashAlikeAndOthersApart) {
  // Equal positions in the two texts are equal without regard to case. The Kelvin sign stands
  // opposite k, and the sharp s is the same in both. The signs around the letters matter because
  // '@' and '`' differ by the bit 0x20, just as 'A' and 'a' do, without being a pair of cases.
  const QString lower = QString::fromUtf16(u"abcdefghijklmnopqrstuvwxyz0123456789._@[`{\u00e4\u00df");
  const QString upper = QString::fromUtf16(u"ABCDEFGHIJ\u212aLMNOPQRSTUVWXYZ0123456789._@[`{\u00c4\u00df");
  TCaseInsensitiveHash hash;
  TCaseInsensitiveEqual equal;
  std::set<std::size_t> seen;
  // A fixed seed makes each run build the same keys, so a failure can be repeated. The generator
  // wraps around in 32 bits and hands out 15 of them.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int length = 0; length <= 48; ++length) {
    for (int round = 0; round < 20; ++round) {
      QString a, b;
      for (int i = 0; i < length; ++i) {
        const int c = static_cast<int>(next() % lower.size());
        a += lower[c];
        b += next() % 2 ? upper[c] : lower[c];
      }
      ASSERT_TRUE(equal(a, b)) << a.toStdString() << " " << b.toStdString();
      EXPECT_EQ(hash(a), hash(b)) << a.toStdString() << " " << b.toStdString();
      // The suffix keeps these keys distinct: length 3 in round 7 appends "307". Within one length
      // the suffixes differ, and a greater length always gives a longer key.
      if (round < 10) seen.insert(hash(a + QString::number(length * 100 + round)));
    }
  }
  // Lengths 0 to 48 make 49, with ten keys recorded for each, so 490 different hashes are
  // expected.
  EXPECT_EQ(seen.size(), 49u * 10u);
}

// A key hashed once (TIndexKey) and the plain text reach the same entry in
// any case, through growth; duplicates, Replace, Remove and ForEach keep the
// spelling and value first added.
TEST(TKeyIndexTest, KeyMadeOnceAndTextFindTheSameEntry) {
  TKeyIndex<int> index;
  std::vector<QString> keys;
  for (int i = 0; i < 600; ++i) keys.push_back(QStringLiteral("PIT36.Sekcja%1.Pole_%2").arg(i % 7).arg(i));
  for (int i = 0; i < 600; ++i) {
    const TIndexKey k(keys[i]);
    // Odd keys go in already hashed and even ones as plain text, so both ways of adding fill the
    // same table.
    EXPECT_TRUE(i % 2 ? index.AddIfAbsent(k, i) : index.Add(keys[i], i));
  }
  for (int i = 0; i < 600; ++i) {
    const QString upper = keys[i].toUpper();
    EXPECT_EQ(index.Find(TIndexKey(upper)), i);
    EXPECT_EQ(index.Find(keys[i].toLower()), i);
    // The refused value is -1, so a wrongly replaced entry would show up in the later searches and
    // in ForEach.
    EXPECT_FALSE(index.AddIfAbsent(TIndexKey(upper), -1));
    EXPECT_THROW(index.Add(TIndexKey(upper), -1), EStringListError);
  }
  // This text is the beginning of several keys, such as that of entry 0, but no key itself, so
  // only whole keys may match.
  EXPECT_FALSE(index.Contains(TIndexKey(QStringLiteral("PIT36.Sekcja0.Pole_"))));
  index.Replace(keys[3].toLower(), 33);
  index.Remove(keys[4].toUpper());
  EXPECT_EQ(index.Find(keys[3]), 33);
  EXPECT_FALSE(index.Contains(keys[4]));
  EXPECT_EQ(index.Count(), 599);
  int seen = 0;
  index.ForEach([&](const QString& key, int value) {
    ++seen;
    // After the replacement the value 33 belongs to both key 3 and key 33 and no longer leads back
    // to one spelling. For the other entries the key must appear as first added, not in the upper
    // or lower case used to search for it.
    if (value != 33) {
      EXPECT_EQ(key, keys[static_cast<size_t>(value)]);
    }
  });
  EXPECT_EQ(seen, 599);
}

// Keys in runs, scattered, negative and at the extremes, through several
// growths of the table: each answers its first value, absent keys nothing.
TEST(TIntKeyIndexTest, EveryKeyKeepsItsFirstValueThroughGrowth) {
  // The index stores pointers, so two addresses are enough to tell a first value from a second;
  // what the integers hold is never read.
  static int values[2];
  std::vector<int> keys;
  for (int i = 0; i < 3000; ++i) keys.push_back(100000 + i);
  // Gives keys from -3000000 to -954599, all of them clear of the run that starts at 100000.
  for (int i = 0; i < 500; ++i) keys.push_back(i * 4099 - 3000000);
  // With 0, -1 and both limits as ordinary keys, the table cannot reserve any of these numbers to
  // mark a free place.
  keys.insert(keys.end(), {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
  TIntKeyIndex<int> index;
  for (int k : keys) EXPECT_TRUE(index.TryAdd(k, &values[0])) << k;
  for (int k : keys) EXPECT_FALSE(index.TryAdd(k, &values[1])) << k;
  EXPECT_EQ(index.Count(), static_cast<int>(keys.size()));
  for (int k : keys) EXPECT_EQ(index.Find(k), &values[0]) << k;
  // 99999 and 103000 lie directly beside the run of 100000 to 102999, and 1 and -2 beside the keys
  // 0 and -1.
  for (int k : {99999, 103000, 1, -2, 7}) EXPECT_EQ(index.Find(k), nullptr) << k;
  index.Clear();
  EXPECT_EQ(index.Find(100000), nullptr);
  // After Clear the key counts as new, so this time the second pointer is accepted.
  EXPECT_TRUE(index.TryAdd(100000, &values[1]));
  EXPECT_EQ(index.Find(100000), &values[1]);
}

TEST(TCalcSymbolListTest, RemovingBlanksAndTheLastRemovalClears) {
  TCalcSymbolList list;
  list.Add(QStringLiteral("45"));
  list.Add(QStringLiteral("46"));
  list.Add(QStringLiteral("45"));
  EXPECT_EQ(list.Strings(), (QStringList{QStringLiteral("45"), QStringLiteral("46")}));
  // Removal blanks the entry and keeps its place, so the entries behind it do not move.
  list.Remove(QStringLiteral("45"));
  EXPECT_EQ(list.Strings(), (QStringList{QString(), QStringLiteral("46")}));
  // No symbol is left after this, so the blank from the first removal goes as well and the count
  // is 0, not 2.
  list.Remove(QStringLiteral("46"));
  EXPECT_EQ(list.Count(), 0);
  // Box numbers and their texts are one entry; a removed number comes back.
  list.Add(std::uint16_t{45});
  list.Add(QStringLiteral("45"));
  list.Add(QStringLiteral("045"));
  list.Remove(QStringLiteral("45"));
  list.Add(std::uint16_t{45});
  // "045" is an entry of its own, because symbols are compared as texts. The removed 45 is
  // appended at the end and does not return to its blank place.
  EXPECT_EQ(list.Strings(), (QStringList{QString(), QStringLiteral("045"), QStringLiteral("45")}));
  // The highest number is one entry too, and removing it leaves the others.
  list.Add(std::uint16_t{65535});
  list.Add(QStringLiteral("65535"));
  list.Remove(QStringLiteral("65535"));
  list.Add(std::uint16_t{45});
  // Blanks are counted: the first blank, "045", "45" and the blank left by 65535.
  EXPECT_EQ(list.Count(), 4);
}

TEST(TCalcSymbolListTest, NumbersFollowTheEntriesAndTheirTexts) {
  TCalcSymbolList list;
  list.Add(std::uint16_t{7});
  list.Add(QStringLiteral("P_12"));
  list.Add(QStringLiteral("045"));
  list.Add(std::uint16_t{300});
  list.Add(QStringLiteral("7"));
  list.Remove(QStringLiteral("300"));
  list.Add(std::uint16_t{9});
  EXPECT_EQ(list.Strings(), (QStringList{QStringLiteral("7"), QStringLiteral("P_12"), QStringLiteral("045"), QString(),
                                         QStringLiteral("9")}));
  std::vector<std::uint16_t> expected;
  // The expected numbers are derived from the texts, entry by entry and without the blanks, so the
  // list of numbers must follow every addition and removal.
  for (const QString& s : list.Strings()) {
    if (!s.isEmpty()) expected.push_back(SymbolNumber(s));
  }
  EXPECT_EQ(list.Numbers(), expected);
  list.Clear();
  EXPECT_TRUE(list.Strings().isEmpty());
  EXPECT_TRUE(list.Numbers().empty());
}

TEST_F(TransferTest, CalcEnabledSwitchesTheSet) {
  form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  form->AddCalcItem(form->FindItemObj(QStringLiteral("45")));
  form->SetCalcEnabled(false);
  // The box marked above is not reported while calculation is switched off for the form.
  EXPECT_TRUE(form->GetCalcNrPolList().empty());
  EXPECT_EQ(set->calcEnabledWrites, 0);
  form->SetCalcEnabled(true);
  // Switching off wrote nothing to the set; switching on again writes twice and leaves the set
  // enabled.
  EXPECT_EQ(set->calcEnabledWrites, 2);
  EXPECT_TRUE(set->calcEnabled);
  EXPECT_TRUE(form->GetCalcEnabled());
}

TEST_F(TransferTest, FormValuesCopyAFormAndLockWhatDiffered) {
  TDataTransferItem* kwota = form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  TDataTransferItem* sub = kwota->AddSubfield(QStringLiteral("45a"), pit->KwotaC, QStringLiteral("A.KwotaC"));
  form->Add(46, pit->Tekst, QStringLiteral("A.Tekst"));
  form->Add(QStringLiteral("6_2"), pit->Wybor->Opcja2, QStringLiteral("A.W2"));
  kwota->SetAsCurr(Currency::FromUnits(12));
  sub->SetAsCurr(Currency::FromUnits(3));
  form->FindItemObj(QStringLiteral("46"))->SetAsString(QStringLiteral("Nowak"));
  form->FindItemObj(QStringLiteral("6_2"))->SetAsBool(true);
  const TFormValues values = form->GetFormValues();
  // Three boxes, one sub-box and the choice item that binding 6_2 created make five values.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0].analitics, QStringLiteral("A.KwotaC")) << "a sub-box before its owner";
  EXPECT_EQ(values[0].nrPola, 1045);
  EXPECT_EQ(values[1].AsCurr, Currency::FromUnits(12));
  EXPECT_EQ(values[2].AsString, QStringLiteral("Nowak"));
  // The choice comes directly before the check box that belongs to it.
  EXPECT_EQ(values[3].DataType, dtt_Bits);
  EXPECT_EQ(values[4].AsBool, true);

  auto calc2 = TFormNode::CreateRoot<TZestawTestowy>();
  TFormularzTestowy* pit2 = calc2->Dodaj(kdPod);
  {
    TIntf<TTestTransferSet> set2(new TTestTransferSet(calc2.get()));
    // Calculation forms are to stay in calc2 when the copy goes, since the transfer objects are
    // dropped first, at the end of this block. The set has only a plain pointer to calc2, which
    // therefore has to outlive it.
    set2->SetNoRemoveForms(true);
    TIntf<TTestTransferForm> copy(new TTestTransferForm(set2.get(), pit2, 0));
    TDataTransferItem* k2 = copy->Add(45, pit2->Kwota, QStringLiteral("A.Kwota"));
    k2->AddSubfield(QStringLiteral("45a"), pit2->KwotaC, QStringLiteral("A.KwotaC"));
    copy->Add(46, pit2->Tekst, QStringLiteral("A.Tekst"));
    copy->Add(QStringLiteral("6_2"), pit2->Wybor->Opcja2, QStringLiteral("A.W2"));
    // Gives the copy the same amount as the source beforehand. Values that differ are written and
    // locked, so this box must stay unlocked while the text, empty until now, gets its lock.
    k2->SetAsCurr(Currency::FromUnits(12));
    copy->SetFormValues(values, true, true);
    EXPECT_EQ(pit2->KwotaC->Value(), Currency::FromUnits(3));
    EXPECT_EQ(pit2->Tekst->Value(), QStringLiteral("Nowak"));
    EXPECT_TRUE(pit2->Wybor->Opcja2->Value());
    EXPECT_FALSE(pit2->Kwota->CalcLock()) << "the same value is no difference";
    EXPECT_TRUE(pit2->Tekst->CalcLock());
    copy.reset();
    set2->Clear();
  }
}

TEST_F(TransferTest, CalcLockAllFieldsSkipsCheckBoxesOfAGroup) {
  form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  form->Add(1045, pit->Podwojona, QStringLiteral("A.Podwojona"));
  form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("A.K1"));
  EXPECT_EQ(form->SetCalcLockAllFields(true, false, false), 3) << "45, 1045 and the group 7";
  // The group's lock stands for its boxes, so the single box is neither counted nor locked.
  EXPECT_FALSE(pit->Kratka1->CalcLock());
  EXPECT_TRUE(pit->Podwojona->CalcLock());
  // Unlocks everything again, so that the next call starts from unlocked fields. Its third flag
  // limits locking to computed fields, which leaves only box 1045.
  form->SetCalcLockAllFields(false, false, false);
  EXPECT_EQ(form->SetCalcLockAllFields(true, false, true), 1) << "only the computed amount";
}

TEST_F(TransferTest, FormPartsRecordTheirCheckBoxes) {
  EXPECT_EQ(form->FormPartCount(), 0);
  EXPECT_FALSE(form->GetFormParts(0));
  // Check boxes added between FormPartBegin and FormPartEnd are recorded in the part.
  form->FormPartBegin(QStringLiteral("B"), QStringLiteral("B. Dochody"));
  form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("A.K1"));
  form->FormPartEnd();
  form->Add(QStringLiteral("7_2"), pit->Kratka2, QStringLiteral("A.K2"));
  ASSERT_EQ(form->FormPartCount(), 1);
  TIntf<IFormPart> part = form->GetFormParts(0);
  EXPECT_EQ(part->GetCaptionLong(), QStringLiteral("B. Dochody"));
  // 7_2 was added after the part had ended, and the group item created along with 7_1 is not
  // recorded either.
  ASSERT_EQ(part->AnalyticsIDCount(), 1);
  EXPECT_EQ(part->GetAnalyticsID(0), QStringLiteral("A.K1"));
  EXPECT_EQ(part->GetAnalyticsID(1), QString());
}

TEST_F(TransferTest, ReceiptDataNeedsACalculationForm) {
  form->SetUPOData(QStringLiteral("<UPO/>"));
  EXPECT_EQ(pit->UPOData(), QStringLiteral("<UPO/>"));
  EXPECT_EQ(form->GetUPOData(), QStringLiteral("<UPO/>"));
  TIntf<TTestAnnexTransferForm> bare(new TTestAnnexTransferForm(set.get(), nullptr, 1));
  // An empty text is accepted even without a calculation form; only real data has nowhere to go
  // and throws.
  bare->SetUPOData(QString());
  try {
    bare->SetUPOData(QStringLiteral("<UPO/>"));
    FAIL() << "no error";
  } catch (const EDataTransferException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Brak formularza do zapisu UPO."));
  }
  // Without a calculation form the queries answer neutral values and do not fail.
  EXPECT_EQ(bare->KogoForm(), kdtUndef);
  EXPECT_FALSE(bare->GetCalcEnabled());
  EXPECT_EQ(bare->ErrorCount(), 0);
}

TEST_F(TransferTest, AFormWithSeveralChildrenDetachesAllOfThem) {
  auto* a = new TTestAnnexTransferForm(form.get(), pit, 1);
  auto* b = new TTestAnnexTransferForm(form.get(), pit, 2);
  auto* c = new TTestAnnexTransferForm(form.get(), pit, 3);
  // These references keep the annexes alive when their parent is destroyed, so the plain pointers
  // can still be examined at the end.
  TIntf<TTestAnnexTransferForm> ra(a), rb(b), rc(c);
  ASSERT_EQ(form->ChildFormCount(), 3);
  EXPECT_EQ(set->FormCount(), 4) << "the set lists the return and its direct annexes";
  EXPECT_EQ(a->Zestaw(), set.get());
  EXPECT_EQ(form->GetChildForm(2).get(), static_cast<IDataTransferForm*>(c));
  // A child index past the end throws, whereas GetItem and GetForms answer an empty interface.
  EXPECT_THROW(form->GetChildForm(3), EListError);
  form.reset();
  // The annexes leave the set together with their parent although they still exist.
  EXPECT_EQ(set->FormCount(), 0);
  for (TTestAnnexTransferForm* child : {a, b, c}) {
    EXPECT_EQ(child->ParentForm(), nullptr);
    EXPECT_EQ(child->Zestaw(), nullptr);
  }
}

TEST_F(TransferTest, FindItemByItemIDSearchesTheChildForms) {
  TIntf<TTestAnnexTransferForm> annex(new TTestAnnexTransferForm(form.get(), pit, 1));
  TDataTransferItem* item = annex->Add(45, pit->Kwota, QStringLiteral("O.Kwota"));
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Kwota)), item);
  // The search starts at the annex but covers the whole set, and the parent's search above reaches
  // the same item through its child forms.
  EXPECT_EQ(annex->FindItemByItemIDInSet(Key(pit->Kwota)), item);
  EXPECT_EQ(form->FindItemByItemIDInSet(QStringLiteral("brak")), nullptr);
  form->Clear();
  EXPECT_EQ(form->ChildFormCount(), 0);
  // The annex and its item are still alive, held by the test, but the cleared parent no longer has
  // a way to them.
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Kwota)), nullptr);
}

TEST_F(TransferTest, RemoveFromFormArrayFreesAnAnnexNothingElseHolds) {
  int destroyed = 0;
  struct Annex : TTestAnnexTransferForm {
    Annex(TDataTransferForm* p, TFormularz* f, int* d) : TTestAnnexTransferForm(p, f, 1), d_(d) {}
    ~Annex() override { ++*d_; }
    int* d_;
  };
  // The array holds the only reference to each annex, so taking one out of it destroys that annex
  // at once.
  form->Zalaczniki.emplace_back(new Annex(form.get(), pit, &destroyed));
  form->Zalaczniki.emplace_back(new Annex(form.get(), pit, &destroyed));
  form->RemoveFromFormArray(form->Zalaczniki, 0);
  EXPECT_EQ(destroyed, 1);
  ASSERT_EQ(form->Zalaczniki.size(), 1u);
  EXPECT_EQ(form->ChildFormCount(), 1);
  form.reset();
  // The remaining annex goes with its parent, whose array was its last holder.
  EXPECT_EQ(destroyed, 2);
}

TEST_F(TransferTest, MessagesOfTheCalculationForm) {
  form->Add(45, pit->Kwota, QStringLiteral("A.Kwota"));
  // The message hangs on the calculation form itself, not on the field, and refers to the field by
  // its reference. The transfer form shows the first wording with the reference replaced by 45.
  pit->Errors()->Add(std::make_unique<TError>(
      errHighForNullChild, TUserMsg{QStringLiteral("Uzupełnij ") + pit->Kwota->NumerPola() + QStringLiteral("."),
                                    QStringLiteral("zez")}));
  ASSERT_EQ(form->ErrorCount(), 1);
  TIntf<IDataTransferError> e = form->GetError(0);
  EXPECT_EQ(e->GetText(), QStringLiteral("Uzupełnij 45."));
  EXPECT_EQ(e->GetWeight(), DataTransfer::err_High);
  EXPECT_FALSE(form->GetError(1));
}

TEST_F(TransferTest, AnOwnerBoundAfterItsSubBoxTakesItsOwnItemIdentifier) {
  TDataTransferItem* sub = form->Add(2, pit->Wlasciciel->Podpole, QStringLiteral("A.Podpole"));
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Wlasciciel)), sub) << "as an ancestor of the sub-box's field";
  // The entry under the owner's identifier was only there on behalf of its sub-box, so the owner's
  // own item replaces it without the error a real duplicate raises.
  TDataTransferItem* owner = form->Add(1, pit->Wlasciciel, QStringLiteral("A.Wlasciciel"));
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Wlasciciel)), owner);
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Wlasciciel->Podpole)), sub);
  // The section has no item of its own, so it keeps naming the item bound first below it, the
  // sub-box, even after the owner is bound.
  EXPECT_EQ(form->FindItemByItemID(Key(pit->Sekcja)), sub);
}

}  // namespace TDataTransferForm_test
