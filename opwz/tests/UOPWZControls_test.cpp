/*
 * Checks the edit model and its data loader without a user interface. Texts go in through key
 * handling or SetText, and Enter and Leave play the focus changes after which the text is
 * normalised and errors are set. TFakeServices stands in for the surroundings: it holds the field
 * histories, the office list, and the answers of the calendar and the sum editor. The loader test
 * writes edits to section text, reads that text into fresh edits and compares what they show.
 */
#include "opwz/UDataLoader.h"
#include "opwz/UOPWZControls.h"
#include "opwz/tests/FakeOPWZServices.h"

#include "platform/DayNumber.h"

#include <QDate>

#include <gtest/gtest.h>

namespace UOPWZControls_test {

using opwz_test::TFakeServices;

namespace {

// Types a text key by key, as the edit's key handling lets it through.
void Type(TEditModel& e, const QString& keys) {
  // TypedChar may refuse a key or hand back a different character, and it sees the text typed so
  // far. With "12.3" in an amount the point comes back as a comma, giving "12,3"; in "a1b" both
  // letters are dropped.
  for (const QChar c : keys)
    if (auto typed = e.TypedChar(c)) e.SetText(e.Text() + *typed);
}

// An empty error means that leaving must set none. The name in what becomes part of the gtest
// name, so it must be unique and hold only letters, digits and underscores.
struct LeaveCase {
  const char* what;
  TEditStyle style;
  QString typed;
  QString shown;
  QString error;
};

class EditLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(EditLeaveTest, TypingAndLeavingNormaliseTheText) {
  const LeaveCase& c = GetParam();
  TEditModel e;
  // Setting the short date format is enough to make the edit a date edit, so es_date is not passed
  // to SetEditStyle here.
  if (c.style == es_date)
    e.SetShortDateFormat("dd-MM-yyyy");
  else
    e.SetEditStyle(c.style);
  e.Enter();
  Type(e, c.typed);
  // The normalising happens here and needs no services; errors are shown once the focus is gone.
  e.Leave(nullptr);
  EXPECT_EQ(e.Text(), c.shown);
  EXPECT_EQ(e.ErrorText(), c.error);
  EXPECT_EQ(e.ShowsError(), !c.error.isEmpty());
}

// The typed column is raw keys. "31.2.2017" becomes "31-2-2017" while typing, but February has no
// 31st, so leaving keeps it unpadded and sets the error. Unreadable numbers are instead replaced
// by zero: "1,2,3" ends as "0,00", and the eleven nines, too large for 32 bits, as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditLeaveTest,
    ::testing::Values(
        LeaveCase{"amount_gets_its_decimals", es_curr, "1234,5", "1234,50", ""},
        LeaveCase{"amount_point_becomes_comma", es_curr, "12.3", "12,30", ""},
        LeaveCase{"three_numbers_read_as_nothing", es_curr, "1,2,3", "0,00", kErrNieRozpoznajeKwoty},
        LeaveCase{"letters_never_reach_an_amount", es_curr, "a1b", "1,00", ""},
        LeaveCase{"date_separators_are_the_edits_own", es_date, "1.2.2017", "01-02-2017", ""},
        LeaveCase{"unreadable_date_keeps_its_text", es_date, "31.2.2017", "31-2-2017", kErrNieRozpoznajeDaty},
        LeaveCase{"empty_date_stays_empty", es_date, "", "", ""},
        LeaveCase{"leading_blank_dropped_from_an_empty_edit", es_text, "  ab c", "ab c", ""},
        LeaveCase{"integer", es_int, "0042", "42", ""},
        LeaveCase{"integer_out_of_range", es_int, "99999999999", "0", kErrNieRozpoznajeLiczby}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EditModelTest, DateFormatReadsAsTheFocusedHintAndTheTemporaryErrorGoesOnRetyping) {
  TEditModel e;
  e.SetShortDateFormat("dd-MM-yyyy");
  EXPECT_EQ(e.IntFocusedText(), u"dzień-miesiąc-rok");
  e.SetIntLabelText("data urodzenia");
  EXPECT_TRUE(e.ShowsIntLabel());
  e.Enter();
  EXPECT_FALSE(e.ShowsIntLabel());
  EXPECT_TRUE(e.ShowsIntFocusedLabel());
  // The temporary error is stored at once, but its display waits until the edit loses the focus.
  e.SetErrorTextTemp("Brak daty");
  EXPECT_EQ(e.EffectiveError(), u"Brak daty");
  EXPECT_FALSE(e.ShowsError());  // not while focused
  // Any new text drops the temporary error, since that error described the old one.
  e.SetText("1");
  EXPECT_TRUE(e.ErrorTextTemp().isEmpty());
  EXPECT_TRUE(e.IsModified());
}

TEST(EditModelTest, ABirthDateDisagreeingWithAValidPESELIsMarkedAndCorrectingEitherClearsOnlyThatError) {
  TEditModel pesel;
  TEditModel date;
  date.SetShortDateFormat("dd-MM-yyyy");
  // The link is made from the date's side, yet the PESEL edit learns of it too. That is how
  // leaving or confirming the PESEL can update the date's error.
  date.SetPESELField(&pesel);
  EXPECT_EQ(pesel.DataUrField(), &date);

  // The digits 440514 give the date. The weighted sum of the first ten digits is 102, so the check
  // digit is 10 - 2 = 8 and the number is valid.
  pesel.SetText("44051401458");  // born 14-05-1944
  date.SetText("15-05-1944");
  date.Leave(nullptr);
  EXPECT_EQ(date.ErrorText(), kErrPESELDataNiezgodne);

  date.SetText("14-05-1944");
  date.Leave(nullptr);
  EXPECT_TRUE(date.ErrorText().isEmpty());

  // The weighted sum is 147, which calls for check digit 3, not 5.
  pesel.SetText("02270812345");  // a wrong check digit
  pesel.Leave(nullptr);
  // An invalid PESEL leaves nothing to compare.
  EXPECT_TRUE(date.ErrorText().isEmpty());

  pesel.SetText("44051401458");
  date.SetText("15-05-1944");
  date.ComparePESELToDate();
  ASSERT_EQ(date.ErrorText(), kErrPESELDataNiezgodne);
  // Weighted sum 105, check digit 5. The date edit is not touched; EnterKey on the PESEL edit
  // alone has to clear its error.
  pesel.SetText("44051501455");  // corrected to the 15th
  pesel.EnterKey();
  EXPECT_TRUE(date.ErrorText().isEmpty());

  // PESEL and date agree at this point, so the comparison has reason to clear an error, but it may
  // remove only its own message.
  date.SetErrorText("Inny błąd");
  date.ComparePESELToDate();
  EXPECT_EQ(date.ErrorText(), u"Inny błąd");
}

TEST(EditModelTest, TheFieldHistoryRecordsOnlyLongEnoughTextsWhenAsked) {
  TFakeServices services;
  // With this setting on, four letters are too short to be recorded and five are enough.
  services.autoCompleteMoreThan = true;
  TEditModel e;
  e.SetSlownikSymbol("nazwisko", &services);
  e.SetText("Abcd");
  e.Leave(&services);
  e.SetText("Abcde");
  e.Leave(&services);
  EXPECT_EQ(services.history["nazwisko"]->Items, QStringList({"Abcde"}));
  // "Abcdef" is long enough, so only the read-only flag keeps it out of the list.
  services.history["nazwisko"]->ReadOnly = true;
  e.SetText("Abcdef");
  e.Leave(&services);
  EXPECT_EQ(services.history["nazwisko"]->Items.size(), 1);
}

TEST(OPWZUtilitiesTest, DigitsAndOfficeRecognition) {
  TFakeServices services;
  EXPECT_EQ(OnlyDigits("123-45 6a"), u"123456");
  // A known code is enough without a name, and a known name or address text is enough without a
  // code. Letter case is ignored, Polish letters included, and a blank code does not spoil a
  // matching name.
  EXPECT_TRUE(UrzadSkarbowyRozpoznany("9902", "", services.offices));
  EXPECT_TRUE(UrzadSkarbowyRozpoznany("", "us przykładowo", services.offices));
  EXPECT_TRUE(UrzadSkarbowyRozpoznany(" ", "PIERWSZY URZĄD SKARBOWY W ŁĘKOWIE", services.offices));
  EXPECT_FALSE(UrzadSkarbowyRozpoznany("1234", "Gdzieś", services.offices));
  EXPECT_FALSE(UrzadSkarbowyRozpoznany("", "", services.offices));
}

TEST(DataLoaderTest, ValuesAndTheirTextsComeBack) {
  TDataLoader out;
  out.SetCurrentSectionName("Dane");
  TEditModel amount;
  amount.SetEditStyle(es_curr);
  amount.SetText("12,50 zł");  // shown text differs from the value
  amount.SetInputText("SUMATOR=10+2,5");
  TEditModel empty;
  empty.SetEditStyle(es_curr);
  TEditModel date;
  date.SetShortDateFormat("dd-MM-yyyy");
  date.SetText("01-02-2017");
  TEditModel count;
  count.SetEditStyle(es_int);
  count.SetText("7");
  out.Add("kwota", amount);
  out.Add("pusta", empty);
  out.Add("data", date);
  out.Add("ile", count);
  out.Add("tekst", "ą, b");
  out.Add("znak", true);
  // The amount's own text is unreadable, so the value stored is 0 with its texts.
  EXPECT_EQ(out.ReadString("pusta"), u"");
  // The suffix _v marks the companion key for the shown text. An edit without text writes no
  // companion keys.
  EXPECT_EQ(out.ReadString("pusta_v"), u"");
  EXPECT_FALSE(out.Text().contains("pusta_"));

  TDataLoader in;
  in.SetText(out.Text());
  // The section was written as "Dane", so this also checks that section names match regardless of
  // case.
  in.SetCurrentSectionName("DANE");
  TEditModel a2, e2, d2, c2, t2;
  a2.SetEditStyle(es_curr);
  e2.SetEditStyle(es_curr);
  d2.SetShortDateFormat("dd-MM-yyyy");
  c2.SetEditStyle(es_int);
  // Reading into an edit restores the stored shown text and input text, not a fresh rendering of
  // the value.
  in.ReadCurr("kwota", a2);
  in.ReadCurr("pusta", e2);
  in.ReadDate("data", d2);
  in.ReadInt("ile", c2);
  in.ReadString("tekst", t2);
  EXPECT_EQ(a2.Text(), u"12,50 zł");
  EXPECT_EQ(a2.InputText(), u"SUMATOR=10+2,5");
  EXPECT_EQ(e2.Text(), u"");
  EXPECT_EQ(d2.Text(), u"01-02-2017");
  EXPECT_EQ(DateTimeToDayNumber(in.ReadDate("data")), DateToDayNumber(QDate(2017, 2, 1)));
  EXPECT_EQ(c2.Text(), u"7");
  EXPECT_EQ(t2.Text(), u"ą, b");
  EXPECT_TRUE(in.ReadBool("znak"));
  EXPECT_FALSE(in.ReadBool("brak"));

  TDataLoader typed;
  // The fraction counts ten-thousandths, so 12 and 5000 make 12.5, raw 125000. It is stored with a
  // point, whatever the edit shows.
  typed.WriteCurr("S", "k", Currency::FromUnits(12, 5000));
  EXPECT_EQ(typed.ReadString("S", "k"), u"12.5");
  TEditModel shown;
  shown.SetEditStyle(es_curr);
  // Written by hand, the companion text decides what the edit shows, while the numeric read below
  // still takes the value from "k".
  typed.WriteString("S", "k_v", "12,50 zł");
  typed.SetCurrentSectionName("S");
  typed.ReadCurr("k", shown);
  EXPECT_EQ(shown.Text(), u"12,50 zł");
  EXPECT_EQ(typed.ReadCurr("k").Raw(), 125000);
}

}  // namespace

namespace {

TEST(EditButtonsTest, TheCalendarWritesTheChosenDateAsTextAndInputText) {
  TFakeServices services;
  TEditModel e;
  e.SetShortDateFormat("dd-MM-yyyy");
  e.SetIsCalendarEnabled(true);
  // The button needs both the enabled calendar and the focus.
  EXPECT_FALSE(e.ShowsCalendarButton());
  e.Enter();
  EXPECT_TRUE(e.ShowsCalendarButton());
  EXPECT_FALSE(e.CalendarClick(&services));  // cancelled
  EXPECT_EQ(e.Text(), QString());
  services.dateChoice = QDate(2017, 12, 24);
  EXPECT_TRUE(e.CalendarClick(&services));
  EXPECT_EQ(e.Text(), QStringLiteral("24-12-2017"));
  EXPECT_EQ(e.InputText(), QStringLiteral("24-12-2017"));
  e.Leave(&services);
  EXPECT_FALSE(e.ShowsCalendarButton());
}

TEST(EditButtonsTest, TheSumEditorWritesItsTotalAndKeepsTheFormula) {
  TFakeServices services;
  TEditModel e;
  e.SetEditStyle(es_curr);
  e.SetIsSumatorEnabled(true);
  // Without the SUMATOR= prefix in the input text the click returns false before the services are
  // asked.
  EXPECT_FALSE(e.SumatorClick(&services));  // no sum in the input text
  EXPECT_TRUE(services.sumQueries.isEmpty());
  EXPECT_TRUE(e.ButtonHalfTransparent());

  e.SetInputText(QStringLiteral("SUMATOR=1+2"));
  EXPECT_FALSE(e.ButtonHalfTransparent());
  services.sumChoice = QStringLiteral("100+23,5");
  // The total comes from the services; the edit only formats it, here 123.5 as "123,50".
  services.sumTotals[services.sumChoice] = Currency::FromUnits(123, 5000);
  EXPECT_TRUE(e.SumatorClick(&services));
  // The prefix is cut off before the formula is handed over and put back when the new one is
  // stored.
  EXPECT_EQ(services.sumQueries, QStringList{QStringLiteral("1+2")});
  EXPECT_EQ(e.Text(), QStringLiteral("123,50"));
  EXPECT_EQ(e.InputText(), QStringLiteral("SUMATOR=100+23,5"));

  // An empty formula still counts as a finished edit: the click returns true and clears both
  // texts.
  services.sumChoice = QStringLiteral("");
  EXPECT_TRUE(e.SumatorClick(&services));
  EXPECT_EQ(e.Text(), QString());
  EXPECT_EQ(e.InputText(), QString());
}

}  // namespace

}  // namespace UOPWZControls_test
