/*
 * These tests pin how transfer items stand between the boxes of a tax form and the fields of its
 * calculation. Most register a field with the form through Add, under a box number or symbol and
 * an analytic name, then work through the returned item and check the field, or change the field
 * and check the item. They cover the item kind chosen for a field class, typed access, the change
 * buffer, captions and sub-boxes, choices read as bits, stored sum lines and refused results.
 * Items added with a data type instead of a field are tested for what they cannot answer.
 */
#include "engine/EConversionError.h"
#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "platform/TextFormat.h"
#include "transfer/tests/TransferTestForms.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace TDataTransferItem_test {

using namespace transfer_test;

namespace {

// A symbol's box number is what the general whole-number parse answers,
// within 0..65535, for plain digits, letters first and everything else.
TEST(SymbolNumberTest, AnswersAsTheGeneralParse) {
  // The samples sit around the limits: 65535 is the last number kept and 65536 already gives 0
  // instead of wrapping. "0065535" has seven characters but still fits, so the length of a text
  // cannot decide alone. The digits outside ASCII must give whatever QString::toInt gives for
  // them.
  for (const char16_t* text : {u"", u"0", u"7", u"00012", u"65535", u"65536", u"99999", u"123456", u"0065535",
                               u" 12", u"12 ", u"+5", u"-1", u"-0", u"12a", u"1.5", u"a12", u"P_1", u"Z9",
                               u"_1", u"\u0663", u"\uFF11", u"1\u0663"}) {
    const QString symbol = QString::fromUtf16(text);
    bool ok = false;
    const int n = symbol.toInt(&ok);
    // Zero stands both for a real "0" and for any text that is refused, so callers cannot tell the
    // two apart by the number.
    const std::uint16_t expected = ok && n >= 0 && n <= 65535 ? static_cast<std::uint16_t>(n) : 0;
    EXPECT_EQ(SymbolNumber(symbol), expected) << symbol.toStdString();
  }
}

// One row of the kind table: the path by which the field is found in the calculation form, the
// class name its item must report and the data type it must carry.
struct KindCase {
  const char* member;
  const char* itemClass;
  TDataTransferType type;
};

// Joins the form fixture with a parameter, so each row of the table runs as a test of its own
// against the fixture's form.
class ItemKindTest : public TransferTest, public ::testing::WithParamInterface<KindCase> {};

}  // namespace

TEST_P(ItemKindTest, EachFieldClassGivesItsItemKind) {
  // The lookup by path can come back without a field, so the assertion stops the row before a null
  // pointer reaches CreateItemForField.
  auto* field = dynamic_cast<TPoleFormularza*>(pit->FindMember(QLatin1String(GetParam().member)));
  ASSERT_TRUE(field);
  TIntf<TDataTransferItem> item(CreateItemForField(field));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->ClassName(), QLatin1String(GetParam().itemClass));
  EXPECT_EQ(item->DataType(), GetParam().type);
  EXPECT_EQ(item->PF(), field);
}

// Several field classes share one item kind, as Liczba and Abs both give an integer item. A choice
// gives a bits item while a single option inside it gives a boolean item, so the two rows for
// Wybor differ on purpose.
INSTANTIATE_TEST_SUITE_P(
    FieldClasses, ItemKindTest,
    ::testing::Values(KindCase{"Sekcja.Tekst", "TDataTransferString", dtt_Text},
                      KindCase{"Sekcja.Liczba", "TDataTransferInt", dtt_Integer},
                      KindCase{"Sekcja.Abs", "TDataTransferInt", dtt_Integer},
                      KindCase{"Sekcja.Ulamek", "TDataTransferFloat", dtt_Float},
                      KindCase{"Sekcja.Procent", "TDataTransferFloat", dtt_Float},
                      KindCase{"Sekcja.Kwota", "TDataTransferCurr", dtt_Currency},
                      KindCase{"Sekcja.KwotaC", "TDataTransferCurr", dtt_Currency},
                      KindCase{"Sekcja.Data", "TDataTransferDate", dtt_DateTime},
                      KindCase{"Sekcja.Wybor", "TDataTransferBits", dtt_Bits},
                      KindCase{"Sekcja.Logiczne", "TDataTransferBool", dtt_Bool},
                      KindCase{"Sekcja.Wybor.EnumItem", "TDataTransferBool", dtt_Bool}));

// A null field gives a null item and raises nothing, so callers have to test the answer.
TEST_F(TransferTest, AFieldOfAnotherClassGetsNoItem) {
  EXPECT_EQ(CreateItemForField(nullptr), nullptr);
  // A typed item over a field of another class refuses its accessors.
  TIntf<TDataTransferCurr> wrong(new TDataTransferCurr(pit->Tekst));
  // Building the item over the text field succeeds; the mismatch only shows when an accessor needs
  // the currency field.
  EXPECT_THROW(wrong->GetAsCurr(), EInvalidCast);
}

// A kind that lacks an accessor raises EAbstractError, which is a different case from
// EInvalidCast, where the accessor exists but the field behind it has the wrong class.
TEST_F(TransferTest, AccessorsAKindDoesNotHaveRaiseTheAbstractError) {
  TDataTransferItem* date = form->Add(10, pit->Data, QStringLiteral("F.Data"));
  TDataTransferItem* box = form->Add(QStringLiteral("11"), pit->Logiczne, QStringLiteral("F.Logiczne"));
  TDataTransferItem* text = form->Add(12, pit->Tekst, QStringLiteral("F.Tekst"));
  EXPECT_THROW(date->GetAsString(), EAbstractError);
  EXPECT_THROW(box->GetAsString(), EAbstractError);
  EXPECT_THROW(text->GetAsCurr(), EAbstractError);
  EXPECT_THROW(text->SetAsInt(1), EAbstractError);
  // This item is added with a data type and no field, so there is no field caption for it to show.
  TDataTransferItem* own = form->Add(QStringLiteral("X"), dtt_Text, QStringLiteral("F.Bez"));
  EXPECT_THROW(own->Caption(), EAbstractError);
  // SetResult depends on the type of the value: a text item without a field refuses a currency
  // result.
  EXPECT_THROW(dynamic_cast<TDataTransferItemWithoutPF*>(own)->SetResult(Currency::FromUnits(1)), EAbstractError);
}

// Writes through the base item must arrive in the field with the field's own type, and a refused
// text must leave the earlier value standing.
TEST_F(TransferTest, TypedAccessorsGoToTheField) {
  TDataTransferItem* kwota = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  kwota->SetAsString(QStringLiteral("1234,5"));
  // The second argument of FromUnits counts ten-thousandths, so 1234,5 is 1234 units and 5000
  // parts.
  EXPECT_EQ(pit->Kwota->Value(), Currency::FromUnits(1234, 5000));
  EXPECT_EQ(kwota->GetAsString(), QStringLiteral("1234,5"));
  EXPECT_THROW(kwota->SetAsString(QStringLiteral("12 zł")), EConversionError);
  EXPECT_EQ(pit->Kwota->Value(), Currency::FromUnits(1234, 5000)) << "a text that does not convert changes nothing";
  auto* curr = dynamic_cast<TDataTransferCurr*>(kwota);
  // The rounding step and the output format belong together: a step of 0.01 goes with two
  // decimals, while the whole-unit field below has a step of 1 and no decimals.
  EXPECT_DOUBLE_EQ(curr->GetDigit(), 0.01);
  EXPECT_EQ(curr->GetOutputFormat(), QStringLiteral("0.00"));
  EXPECT_EQ(curr->GetRoundType(), rtNearest);
  auto* zlote = dynamic_cast<TDataTransferCurr*>(form->Add(46, pit->KwotaC, QStringLiteral("F.KwotaC")));
  EXPECT_DOUBLE_EQ(zlote->GetDigit(), 1);
  EXPECT_EQ(zlote->GetOutputFormat(), QStringLiteral("0"));

  TDataTransferItem* liczba = form->Add(47, pit->Liczba, QStringLiteral("F.Liczba"));
  EXPECT_EQ(liczba->GetAsString(), QString()) << "no value, no text";
  liczba->SetAsString(QStringLiteral("17"));
  EXPECT_EQ(liczba->GetAsInt(), 17);
  // A fraction is not rounded into an integer field; it raises, and the 17 written before stays.
  EXPECT_THROW(liczba->SetAsString(QStringLiteral("1,5")), EConversionError);
  EXPECT_EQ(pit->Liczba->Value(), 17);

  TDataTransferItem* ulamek = form->Add(48, pit->Ulamek, QStringLiteral("F.Ulamek"));
  // The number goes in as 2.5 and its text comes back with a decimal comma, the form the currency
  // item also reads above.
  ulamek->SetAsFloat(2.5L);
  EXPECT_EQ(ulamek->GetAsString(), QStringLiteral("2,5"));

  TDataTransferItem* tekst = form->Add(49, pit->Tekst, QStringLiteral("F.Tekst"));
  tekst->SetAsString(QStringLiteral("Kowalski"));
  EXPECT_EQ(pit->Tekst->Value(), QStringLiteral("Kowalski"));
  EXPECT_FALSE(tekst->GetIsEmpty());
  // Emptiness is kept by the field, not by the item, so emptying the item empties the field too.
  tekst->SetIsEmpty(true);
  EXPECT_TRUE(pit->Tekst->Empty());
}

TEST_F(TransferTest, BooleanTextIsOneOrZero) {
  TDataTransferItem* box = form->Add(QStringLiteral("11"), pit->Logiczne, QStringLiteral("F.Logiczne"));
  // Only "1" and the word true, in either case shown, switch the box on, and the text read back is
  // normalised to "1".
  for (const char* on : {"true", "TRUE", "1"}) {
    // The opposite value is written first, so a text that was ignored would leave the box off and
    // fail the check.
    box->SetAsText(QStringLiteral("0"));
    box->SetAsText(QLatin1String(on));
    EXPECT_TRUE(box->GetAsBool()) << on;
    EXPECT_EQ(box->GetAsText(), QStringLiteral("1"));
  }
  // A text that is not recognised, such as "T", switches the box off; it neither raises nor keeps
  // the earlier value.
  for (const char* off : {"0", "T", ""}) {
    box->SetAsText(QStringLiteral("1"));
    box->SetAsText(QLatin1String(off));
    EXPECT_FALSE(box->GetAsBool()) << off;
    EXPECT_EQ(box->GetAsText(), QStringLiteral("0"));
  }
}

// The buffer cycle: a write through the item leaves it unmodified, the
// engine's recalculation makes it modified, ClearModified clears that.
TEST_F(TransferTest, BufferTellsWhatTheEngineChanged) {
  TDataTransferItem* zrodlo = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  TDataTransferItem* wynik = form->Add(46, pit->Podwojona, QStringLiteral("F.Podwojona"));
  // Takes the present amount as the baseline, so that a later difference can only come from the
  // recalculation.
  wynik->ClearModified();
  zrodlo->SetAsCurr(Currency::FromUnits(100));
  EXPECT_FALSE(zrodlo->GetModified());
  // Drain lets the pending recalculation run. Before it the computed field has not been brought up
  // to date; after it 100 in the source gives 200 here, and the item differs from its baseline.
  Drain();
  EXPECT_TRUE(wynik->GetModified());
  EXPECT_EQ(wynik->GetAsCurr(), Currency::FromUnits(200));
  // The state tells who wrote last: the computed amount is a default, while the amount written
  // through the item counts as entered by the user.
  EXPECT_EQ(wynik->GetValueState(), vs_default);
  EXPECT_EQ(zrodlo->GetValueState(), vs_user);
  wynik->ClearModified();
  EXPECT_FALSE(wynik->GetModified());

  // Restoring puts the buffered value and emptiness back.
  zrodlo->SetAsCurr(Currency::FromUnits(7));
  zrodlo->ClearModified();
  // The field is emptied directly and not through the item, so the buffer still holds 7 and the
  // item reports a change.
  pit->Kwota->SetEmpty(true);
  EXPECT_TRUE(zrodlo->GetModified());
  zrodlo->RestoreValueFromBuffer();
  EXPECT_FALSE(zrodlo->GetIsEmpty());
  EXPECT_EQ(zrodlo->GetAsCurr(), Currency::FromUnits(7));
  EXPECT_FALSE(zrodlo->GetModified());
  form->ClearModified();
  // The same cycle for the whole form: the baseline is 7, the field is moved to 8 past its item,
  // and one restored item brings it back to 7.
  pit->Kwota->SetValue(Currency::FromUnits(8));
  // Restoring the source brings the amount computed from it back as well.
  EXPECT_EQ(form->RestoreValuesFromBuffer(), 1);
  // The form counts as unmodified only when no item differs from its buffer, so the computed
  // amount has to match again as well.
  EXPECT_FALSE(form->Modified());
  EXPECT_EQ(pit->Kwota->Value(), Currency::FromUnits(7));
}

// The value state is not stored in the item but expressed through the field's last writer: default
// corresponds to calculations and user to an external write.
TEST_F(TransferTest, ValueStateFollowsTheLastWriter) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  item->SetValueState(vs_default);
  EXPECT_EQ(pit->Kwota->LastUpdateBy(), lubCalculations);
  item->SetValueState(vs_user);
  EXPECT_EQ(pit->Kwota->LastUpdateBy(), lubExternal);
  item->SetValueState(vs_undefined);
  EXPECT_EQ(item->GetValueState(), vs_undefined);
  TDataTransferItem* own = form->Add(QStringLiteral("X"), dtt_Text, QStringLiteral("F.Bez"));
  // Without a field there is no last writer to change, so the call has no effect and the state
  // stays undefined.
  own->SetValueState(vs_user);
  EXPECT_EQ(own->GetValueState(), vs_undefined);
}

// The marker in a field's caption is replaced by the box symbol. The form with a dot inside the
// percent signs keeps the dot, so "%sym.%" gives "45." and "%Sym%" gives "45".
TEST_F(TransferTest, CaptionReplacesTheSymbolMarkerIgnoringCase) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  EXPECT_EQ(item->Caption(), QStringLiteral("Przychód (poz. 45)"));
  // The caption is changed after the item was added and after it was read once, so the text has to
  // be composed on each call and not kept from the first.
  pit->Kwota->SetCaption(QStringLiteral("%sym.% Przychód, zob. %Sym%"));
  EXPECT_EQ(item->Caption(), QStringLiteral("45. Przychód, zob. 45"));
}

TEST_F(TransferTest, UserSymbolFallsBackToTheBoxNumber) {
  // No user symbol is passed here, so the item answers with its box number as text.
  TDataTransferItem* item = form->Add(45, QString(), pit->Kwota, QStringLiteral("F.Kwota"));
  EXPECT_EQ(item->GetUserSymbol(), QStringLiteral("45"));
  TDataTransferItem* text = form->Add(QStringLiteral("A"), dtt_Text, QStringLiteral("F.Bez"));
  // A symbol that is not a number gives box number 0, and 0 is not offered as a symbol: the answer
  // is empty and not "0".
  EXPECT_EQ(text->GetnrPola(), 0);
  EXPECT_EQ(text->GetUserSymbol(), QString());
}

// One row for the numbering of sub-boxes: the owner's symbol, the symbol asked for and the symbol
// it is turned into.
struct LetterCase {
  const char* owner;
  const char* symbol;
  const char* expected;
};

class LetterNumberingTest : public ::testing::TestWithParam<LetterCase> {};

// The letter's place in the alphabet counts thousands and is added to the owner's number: "105a"
// gives 1 * 1000 + 105 = 1105, and "38B" gives 2 * 1000 + 38 = 2038, so case does not matter.
TEST_P(LetterNumberingTest, SubBoxLettersCountInThousands) {
  EXPECT_EQ(TDataTransferItem::LetterNumberedSymbol(QLatin1String(GetParam().owner), QLatin1String(GetParam().symbol)),
            QLatin1String(GetParam().expected));
}

// The number is taken from the owner and not from the digits before the letter, so "9z" under 105
// gives 26 * 1000 + 105 = 26105. Two letters, a letter alone, an ending that is no letter or an
// owner that is not a plain number leave the symbol as it was.
INSTANTIATE_TEST_SUITE_P(Symbols, LetterNumberingTest,
                         ::testing::Values(LetterCase{"105", "105a", "1105"}, LetterCase{"38", "38B", "2038"},
                                           LetterCase{"10", "10ab", "10ab"}, LetterCase{"6_1", "6_1a", "6_1a"},
                                           LetterCase{"105", "a", "a"}, LetterCase{"105", "9z", "26105"},
                                           LetterCase{"105", "105_", "105_"}));

// A sub-box is renumbered before it is registered, so the form finds it under "1105" and not under
// the "105a" that was passed in.
TEST_F(TransferTest, SubBoxesRegisterWithTheOwnersForm) {
  TDataTransferItem* owner = form->Add(105, pit->Wlasciciel, QStringLiteral("F.Wlasciciel"));
  TDataTransferItem* sub = owner->AddSubfield(QStringLiteral("105a"), pit->Wlasciciel->Podpole,
                                              QStringLiteral("F.Wlasciciel.Podpole"));
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->Symbol(), QStringLiteral("1105"));
  EXPECT_EQ(sub->nrPola(), 1105);
  EXPECT_EQ(sub->ParentItem(), owner);
  EXPECT_EQ(sub->Form(), form.get());
  EXPECT_EQ(form->FindItemObj(QStringLiteral("1105")), sub);
  // Within the form a sub-box is keyed by its owner's analytic and its own, joined with a slash.
  EXPECT_EQ(form->FindItemByAnalyticObj(QStringLiteral("F.Wlasciciel/F.Wlasciciel.Podpole")), sub);
  EXPECT_TRUE(owner->IsSubfield(sub, false));
  EXPECT_EQ(sub->Caption(), QStringLiteral("Podpole 1105"));
  QString symbol;
  QString formClass;
  // The global list is keyed by the sub-box's own analytic, without the owner in front, and
  // answers the renumbered symbol with the class of the form.
  EXPECT_TRUE(GlobalAnalyticAndSymbolList().FindByAnalytic(QStringLiteral("F.Wlasciciel.Podpole"), symbol, formClass));
  EXPECT_EQ(symbol, QStringLiteral("1105"));
  EXPECT_EQ(formClass, QStringLiteral("TTestTransferForm"));
}

// When the field passed in is the owner's own, AddSubfield answers the owner itself and lists it
// as its own sub-box. Code that walks sub-boxes must therefore not descend into an item equal to
// its owner, or it would never end.
TEST_F(TransferTest, SelfSubBoxGrowsTheListWithoutASecondRegistration) {
  TDataTransferItem* owner = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  const int items = form->ItemCount();
  TDataTransferItem* self = owner->AddSubfield(QStringLiteral("45"), pit->Kwota, QStringLiteral("F.Kwota.Self"));
  EXPECT_EQ(self, owner);
  EXPECT_EQ(owner->SubfieldCount(), 1);
  EXPECT_EQ(owner->SubField(0), owner);
  EXPECT_EQ(form->ItemCount(), items);
  // The owner does not become its own parent, as a walk up the parents would then run in a circle.
  EXPECT_EQ(owner->ParentItem(), nullptr);
  // Whole-form walks visit it once and return.
  form->ClearModified();
  EXPECT_EQ(form->GetFormValues().size(), static_cast<size_t>(items));
}

// Given an item instead of a field, AddSubfield makes a second item over the same field and
// remembers the item it came from. Both read the messages kept by that field.
TEST_F(TransferTest, DuplicateSubBoxAnswersItsSourcesMessages) {
  TDataTransferItem* source = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  TDataTransferItem* owner = form->Add(50, pit->KwotaC, QStringLiteral("F.KwotaC"));
  TDataTransferItem* dup = owner->AddSubfield(QStringLiteral("50a"), source, QStringLiteral("F.KwotaC.Kopia"));
  ASSERT_TRUE(dup);
  EXPECT_NE(dup, source);
  EXPECT_TRUE(dup->IsDuplikat());
  EXPECT_EQ(dup->PF(), pit->Kwota);
  EXPECT_EQ(dup->GetSourceItem().get(), static_cast<IDataTransferItem*>(source));
  // The messages are added to the field, and the duplicate answers them in the order they were
  // added, whatever their weight.
  pit->Kwota->Errors()->Add(std::make_unique<TError>(errMid, TUserMsg{QStringLiteral("Pierwsza"), QString()}));
  pit->Kwota->Errors()->Add(std::make_unique<TError>(errLow, TUserMsg{QStringLiteral("Druga"), QString()}));
  ASSERT_EQ(dup->ErrorCount(), 2);
  EXPECT_EQ(dup->GetError(0)->GetText(), QStringLiteral("Pierwsza"));
  EXPECT_EQ(dup->GetError(1)->GetWeight(), DataTransfer::err_Low);
  // An index past the last message answers null, unlike the sum lines further down, where such an
  // index raises.
  EXPECT_FALSE(dup->GetError(2));
  // The source keeps its item-identifier keys.
  EXPECT_EQ(form->FindItemByItemID(QString::number(pit->Kwota->ID())), source);
}

// The choice itself is never added here: registering its options under "6_1" to "6_3" makes the
// form answer an item for "6", the part before the underscore. That item covers the whole choice,
// while each option keeps a boolean item of its own.
TEST_F(TransferTest, ChoiceWithOptionsReadsAndWritesBits) {
  TPFEnum* wybor = pit->Wybor;
  form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("F.Wybor.1"));
  form->Add(QStringLiteral("6_2"), pit->Wybor->Opcja2, QStringLiteral("F.Wybor.2"));
  form->Add(QStringLiteral("6_3"), pit->Wybor->Opcja3, QStringLiteral("F.Wybor.3"));
  auto* bits = dynamic_cast<TDataTransferBits*>(form->FindItemObj(QStringLiteral("6")));
  ASSERT_TRUE(bits);
  EXPECT_EQ(bits->PF(), wybor);
  EXPECT_EQ(bits->BitsCount(), 3);
  EXPECT_EQ(bits->GetBitsCaption(1), QStringLiteral("druga"));
  EXPECT_EQ(bits->GetBitsAnalytic(2), QStringLiteral("F.Wybor.3"));
  EXPECT_EQ(bits->GetBitsUserSymbol(0), QStringLiteral("6_1"));
  // An index past the last option answers an empty text and does not raise.
  EXPECT_EQ(bits->GetBitsUserSymbol(3), QString());
  // The text has one position more than there are options: position 0 belongs to no option, and
  // option n stands at position n.
  EXPECT_EQ(bits->GetAsString(), QStringLiteral("0000"));
  EXPECT_TRUE(bits->GetIsEmpty());

  pit->Wybor->Opcja2->Check();
  EXPECT_EQ(bits->GetAsString(), QStringLiteral("0010"));
  // The set of bits counts from 0, unlike the text: the second option is element 1 here and
  // position 2 in "0010".
  TSetOfByte second;
  second[1] = true;
  EXPECT_EQ(bits->GetAsBits(), second);
  EXPECT_FALSE(bits->GetIsEmpty());

  // Writing replaces the whole choice, so the second option goes off as the third goes on. As the
  // write went through the item, it does not count as a change.
  bits->SetAsString(QStringLiteral("0001"));
  EXPECT_TRUE(pit->Wybor->Opcja3->Value());
  EXPECT_FALSE(pit->Wybor->Opcja2->Value());
  EXPECT_FALSE(bits->GetModified());
  // The single character falls on position 0, which stands for no option, so the write leaves
  // nothing checked.
  bits->SetAsString(QStringLiteral("1"));
  EXPECT_EQ(bits->GetAsString(), QStringLiteral("0000"));

  TSetOfByte first;
  first[0] = true;
  bits->SetAsBits(first);
  EXPECT_TRUE(pit->Wybor->Opcja1->Value());
  EXPECT_EQ(bits->GetAsText(), QStringLiteral("0100"));

  // An option's item knows its group and its place in it; the place counts from 0, so "6_2" has
  // index 1.
  auto* box = dynamic_cast<TDataTransferBool*>(form->FindItemObj(QStringLiteral("6_2")));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Bits().get(), static_cast<IDataTransferBits*>(bits));
  EXPECT_EQ(box->Index(), 1);
}

// With IsSet on, one write can check two options. Only options 1 and 3 are registered, yet the
// third keeps position 3 in "0101", because positions follow the options of the choice and not the
// registered boxes.
TEST_F(TransferTest, ChoiceOfSeveralOptionsTakesEveryBit) {
  pit->Wybor->SetIsSet(true);
  form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("F.Wybor.1"));
  form->Add(QStringLiteral("6_3"), pit->Wybor->Opcja3, QStringLiteral("F.Wybor.3"));
  auto* bits = dynamic_cast<TDataTransferBits*>(form->FindItemObj(QStringLiteral("6")));
  ASSERT_TRUE(bits);
  bits->SetAsString(QStringLiteral("0101"));
  EXPECT_TRUE(pit->Wybor->Opcja1->Value());
  EXPECT_FALSE(pit->Wybor->Opcja2->Value());
  EXPECT_TRUE(pit->Wybor->Opcja3->Value());
  EXPECT_EQ(bits->GetBitsAnalytic(1), QString()) << "no check box registered for option 2";
}

// The option's own message comes first and the group's after it, although the group's is the
// heavier one: the order goes by source, not by weight.
TEST_F(TransferTest, BooleanItemInAGroupAnswersTheGroupsMessagesAfterItsOwn) {
  form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("F.Wybor.1"));
  TDataTransferItem* box = form->FindItemObj(QStringLiteral("6_1"));
  pit->Wybor->Opcja1->Errors()->Add(std::make_unique<TError>(errInfo, TUserMsg{QStringLiteral("Własna"), QString()}));
  pit->Wybor->Errors()->Add(std::make_unique<TError>(errHigh, TUserMsg{QStringLiteral("Wyboru"), QString()}));
  ASSERT_EQ(box->ErrorCount(), 2);
  EXPECT_EQ(box->GetError(0)->GetText(), QStringLiteral("Własna"));
  EXPECT_EQ(box->GetError(1)->GetText(), QStringLiteral("Wyboru"));
  EXPECT_EQ(box->GetError(1)->GetWeight(), DataTransfer::err_High);
}

// Follows a breakdown from its lines to the stored text and back, with a description that holds a
// comma and quotes, the characters that would split a line if they were not quoted.
TEST_F(TransferTest, SumLinesSurviveSaveAndLoad) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  TIntf<IDataTransferSumator> sum = item->GetDataTransferSumator();
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->Count(), 0);
  sum->Add(QStringLiteral("Umowa zlecenie, \"Alfa\" sp. z o.o."), QStringLiteral("100,5"), false);
  sum->Add(QStringLiteral("druga"), QStringLiteral("20"), false);
  // Quoting happens twice: first for each part that holds a comma or a quote, then for the line as
  // a whole. A quote in the description thus becomes four, and 100,5 is quoted for its decimal
  // comma while 20 is not.
  EXPECT_EQ(dynamic_cast<TDataTransferSumator*>(sum.get())->SaveText(),
            QStringLiteral("\"\"\"Umowa zlecenie, \"\"\"\"Alfa\"\"\"\" sp. z o.o.\"\",\"\"100,5\"\",0\",\"druga,20,0\""));
  // Save does two things: it writes the total to the field, 100,5 + 20 = 120,5, and stores the
  // text of the lines for the next request.
  sum->Save();
  EXPECT_EQ(pit->Kwota->Value(), Currency::FromUnits(120, 5000));

  // Read back through the item: the lines come from the stored text.
  TIntf<IDataTransferSumator> again = item->GetDataTransferSumator();
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(again->GetItem(0)->GetDescription(), QStringLiteral("Umowa zlecenie, \"Alfa\" sp. z o.o."));
  EXPECT_EQ(again->GetItem(0)->GetValue(), QStringLiteral("100,5"));
  EXPECT_FALSE(again->GetItem(0)->GetCalculated());
  EXPECT_EQ(again->GetItem(1)->GetDescription(), QStringLiteral("druga"));
  EXPECT_THROW(again->GetItem(2), EListError);

  // Clear saves the empty text, which the field ignores; the next request
  // fills the lines from the stored breakdown again.
  again->Clear();
  EXPECT_EQ(again->Count(), 0);
  EXPECT_FALSE(item->GetSumatorObliczeniowki().isEmpty());
  EXPECT_EQ(item->GetDataTransferSumator()->Count(), 2) << "refilled from the stored breakdown";
  item->SetSumatorObliczeniowki(QStringLiteral("\"nowa,3,0\""));  // something else is stored
  // The lines follow the text stored at the time of the request, so the two earlier ones are
  // replaced by the single new one.
  TIntf<IDataTransferSumator> refilled = item->GetDataTransferSumator();
  ASSERT_EQ(refilled->Count(), 1);
  EXPECT_EQ(refilled->GetItem(0)->GetDescription(), QStringLiteral("nowa"));
  // A space is what removes the stored breakdown, since an empty text is ignored by the field.
  item->SetSumatorObliczeniowki(QStringLiteral(" "));
  EXPECT_TRUE(item->GetSumatorObliczeniowki().isEmpty());
}

// A computed line is written with flag -1 and an entered one with 0, and the difference has to
// survive a save made while data is loading.
TEST_F(TransferTest, ComputedSumLinesKeepTheirFlagWhileLoading) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  TIntf<IDataTransferSumator> sum = item->GetDataTransferSumator();
  sum->Add(QStringLiteral("obliczona"), QStringLiteral("10"), true);
  sum->Add(QStringLiteral("wpisana"), QStringLiteral("5"), false);
  EXPECT_EQ(dynamic_cast<TDataTransferSumator*>(sum.get())->SaveText(),
            QStringLiteral("\"obliczona,10,-1\",\"wpisana,5,0\""));
  // Loading is switched on for the save alone and off again before the lines are read back.
  calc->GlobalSettings()->SetLoadingData(true);
  sum->Save();
  calc->GlobalSettings()->SetLoadingData(false);
  TIntf<IDataTransferSumator> back = item->GetDataTransferSumator();
  ASSERT_EQ(back->Count(), 2);
  EXPECT_TRUE(back->GetItem(0)->GetCalculated());
  EXPECT_FALSE(back->GetItem(1)->GetCalculated());
}

// Any number other than 0 counts as set, as does the word true in either case; "-1" is the form
// SaveText writes. A text that is neither reads as not set and does not raise.
TEST(SumatorFlagTest, ReadsTheBooleanTextsOfALine) {
  for (const char* t : {"-1", "1", "7", "True", "true"}) EXPECT_TRUE(SumatorFlagToBool(QLatin1String(t))) << t;
  for (const char* t : {"0", "False", "", "x"}) EXPECT_FALSE(SumatorFlagToBool(QLatin1String(t))) << t;
}

TEST_F(TransferTest, SetResultRefusesALockedItem) {
  auto* item = dynamic_cast<TDataTransferStringWithoutPF*>(form->Add(77, dtt_Text, QStringLiteral("F.Wynik")));
  ASSERT_TRUE(item);
  // Writing the value the item already has succeeds and still marks it as a result field, but the
  // box is not listed as changed.
  EXPECT_TRUE(item->SetResult(QString()));
  EXPECT_TRUE(form->GetCalcNrPolList().empty()) << "the same value records no change";
  EXPECT_TRUE(item->IsResultField());

  item->SetCalcLock(true);
  // A locked item keeps its value, answers false and gains a message of middle weight saying that
  // the value differs from the computed one.
  EXPECT_FALSE(item->SetResult(QStringLiteral("abc")));
  ASSERT_EQ(item->ErrorCount(), 1);
  EXPECT_EQ(item->GetError(0)->GetText(), QStringLiteral("Wartość jest niezgodna z obliczoną."));
  EXPECT_EQ(item->GetError(0)->GetWeight(), DataTransfer::err_Mid);
  EXPECT_EQ(item->GetAsString(), QString());

  item->SetCalcLock(false);
  // Once unlocked, the accepted result also takes away the message left by the refusal.
  EXPECT_TRUE(item->SetResult(QStringLiteral("abc")));
  EXPECT_EQ(item->ErrorCount(), 0);
  EXPECT_EQ(item->GetAsString(), QStringLiteral("abc"));
  EXPECT_FALSE(item->GetIsEmpty());
  // Box 77 is listed once: neither the unchanged first result nor the refused one was recorded.
  EXPECT_EQ(form->GetCalcNrPolList(), std::vector<std::uint16_t>{77});
  EXPECT_TRUE(item->SetResult(QString()));
  EXPECT_TRUE(item->GetIsEmpty());
}

// InitValue answers true only while three things hold together: initial values are being set, no
// data is loading and the field is empty. The steps below break one condition at a time.
TEST_F(TransferTest, InitialValuesMarkTheField) {
  TDataTransferItem* item = form->Add(45, pit->Kwota, QStringLiteral("F.Kwota"));
  EXPECT_FALSE(item->InitValue());
  set->SetinitializingValues(true);
  EXPECT_TRUE(item->InitValue());
  set->loading = true;
  EXPECT_FALSE(item->InitValue());
  set->loading = false;
  // An initial value marks the field as such and leaves its last writer undefined, so it counts
  // neither as entered nor as computed.
  item->SetInitValue(CurrencyVariant(Currency::FromUnits(3)));
  EXPECT_EQ(pit->Kwota->Value(), Currency::FromUnits(3));
  EXPECT_TRUE(pit->Kwota->IsInitialValue());
  EXPECT_EQ(pit->Kwota->LastUpdateBy(), lubUndefined);
  EXPECT_FALSE(item->InitValue()) << "no longer empty";

  form->Add(QStringLiteral("6_2"), pit->Wybor->Opcja2, QStringLiteral("F.Wybor.2"));
  // An option takes its initial value as a boolean variant and is marked in the same way as the
  // amount.
  form->FindItemObj(QStringLiteral("6_2"))->SetInitValue(QVariant(true));
  EXPECT_TRUE(pit->Wybor->Opcja2->Value());
  EXPECT_TRUE(pit->Wybor->Opcja2->IsInitialValue());
}

}  // namespace TDataTransferItem_test
