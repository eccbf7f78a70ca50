// Date fields: typed dates in ISO form and in the tree's date settings (the
// form view's "dd-MM-yyyy" or the Polish default), refused texts that stay as
// the typed text, the text form, the value attribute as a day number, the
// variant form, and the date settings of each tree.

#include "engine/TPFData.h"

#include "platform/DayNumber.h"
#include "engine/EConversionError.h"
#include "engine/EngineDateSettings.h"
#include "engine/tests/FieldKindProbe.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace TPFData_test {

namespace {

using Dates = FieldTest;
using TDate = TProbe<TPFData>;

// The form view's date settings, as the calculation module hands them in.
TFormatSettings FormViewDates() {
  // Only the date separator and the short format are replaced. The rest, such as the decimal
  // comma, stays Polish.
  TFormatSettings fs = PolishFormatSettings();
  fs.DateSeparator = QLatin1Char('-');
  fs.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
  return fs;
}

// A date is stored as a day number whose fraction is the time of day: 42856.25 is 06:00 on 1 May
// 2017.
constexpr double kFirstOfMay2017 = 42856;

// In a row with badFormat set, day has to be 0, because a refused text stores 0 and does not keep
// the earlier value.
struct DateTextCase {
  const char* name;
  bool formView;  // the form view's settings, else the Polish default
  const char* text;
  double day;     // stored day number
  bool badFormat;
};

class DateText : public FieldTest, public ::testing::WithParamInterface<DateTextCase> {};

TEST_P(DateText, AcceptsIsoAndTheTreesFormat) {
  const DateTextCase& c = GetParam();
  // The settings have to be in place before the text is set, since the text is parsed with the
  // settings in force at that moment.
  if (c.formView) gs()->SetDateFormatSettings(FormViewDates());
  auto* f = Field<TDate>();
  // Starting from 1000 makes the 0 of a refused text visible as a real overwrite.
  f->SetValue(1000);
  Settle();
  const QString text = QString::fromUtf8(c.text);
  f->SetAsText(text);
  // A refused text does not make the field empty: it holds day 0 together with the bad-format
  // flag.
  EXPECT_FALSE(f->Empty());
  EXPECT_EQ(f->Value(), c.day);
  EXPECT_EQ(f->BadFormat(), c.badFormat);
  // The typed text stays with the field, accepted or not.
  EXPECT_EQ(f->ImputValue(), text);
  Settle();
  EXPECT_EQ(Messages(f), c.badFormat ? QStringList{BadFormatText()} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DateText,
    ::testing::Values(DateTextCase{"IsoUnderTheFormView", true, "2017-05-01", kFirstOfMay2017, false},
                      DateTextCase{"IsoUnderPolish", false, "2017-05-01", kFirstOfMay2017, false},
                      DateTextCase{"FormViewFormat", true, "01-05-2017", kFirstOfMay2017, false},
                      DateTextCase{"FormViewShortDayAndMonth", true, "1-5-2017", kFirstOfMay2017, false},
                      DateTextCase{"PolishFormat", false, "01.05.2017", kFirstOfMay2017, false},
                      DateTextCase{"PolishTextUnderTheFormView", true, "01.05.2017", 0, true},
                      DateTextCase{"SlashesAreRefused", true, "2017/05/01", 0, true},
                      DateTextCase{"NoSuchDay", false, "31.02.2017", 0, true},
                      DateTextCase{"NotADate", false, "jutro", 0, true}),
    [](const ::testing::TestParamInfo<DateTextCase>& info) { return std::string(info.param.name); });

TEST_F(Dates, TheEmptyTextEmptiesAndClearsTheFlag) {
  auto* f = Field<TDate>();
  f->SetAsText(QStringLiteral("zle"));
  EXPECT_TRUE(f->BadFormat());
  // The empty text is not a refused one. It empties the field and takes back the flag and the
  // message left by the earlier bad text.
  f->SetAsText(QString());
  EXPECT_TRUE(f->Empty());
  EXPECT_FALSE(f->BadFormat());
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
}

TEST_F(Dates, AValueWrittenAfterARefusedTextClearsTheFlagAndTheTypedText) {
  auto* f = Field<TDate>();
  f->SetAsText(QStringLiteral("2017/05/01"));
  f->SetValue(kFirstOfMay2017);
  EXPECT_FALSE(f->BadFormat());
  EXPECT_TRUE(f->ImputValue().isEmpty());
}

TEST_F(Dates, TheTextFormUsesTheTreesShortDateFormat) {
  auto* f = Field<TDate>();
  f->SetValue(kFirstOfMay2017 + 0.75);  // the time of day is not shown
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + QStringLiteral("=01.05.2017"));
  // The format is looked up on each call, so the same stored day gives a different text without
  // being written again.
  gs()->SetDateFormatSettings(FormViewDates());
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + QStringLiteral("=01-05-2017"));
}

TEST_F(Dates, EachTreeKeepsItsOwnDateSettings) {
  gs()->SetDateFormatSettings(FormViewDates());
  auto other = TFormNode::CreateRoot<TTestSet>();
  // A tree made later still gets the default, so changing the settings of one tree does not leak
  // into another.
  EXPECT_EQ(other->GlobalSettings()->DateFormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(gs()->DateFormatSettings().ShortDateFormat, QStringLiteral("dd-MM-yyyy"));
}

TEST_F(Dates, TheEngineSettingsReachTreesMadeAfterwards) {
  struct Restore {
    // The engine-wide settings outlive this test. The destructor restores them however the test
    // ends, so that trees made by later tests start from the Polish default.
    ~Restore() { SetEngineDateFormatSettings(QLatin1Char('.'), QStringLiteral("dd.MM.yyyy")); }
  } restore;
  SetEngineDateFormatSettings(QLatin1Char('-'), QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(gs()->DateFormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));  // made before
  auto later = TFormNode::CreateRoot<TTestSet>();
  const TFormatSettings& fs = later->GlobalSettings()->DateFormatSettings();
  EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(fs.DateSeparator, QLatin1Char('-'));
  EXPECT_EQ(fs.DecimalSeparator, QLatin1Char(','));  // the rest stays Polish
}

TEST_F(Dates, TheValueAttributeIsTheDayNumber) {
  auto* f = Field<TDate>();
  f->SetValue(kFirstOfMay2017 + 0.5);
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  // Half a day is noon, and the fraction is written with a decimal comma whatever the date format
  // is.
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("42856,5"));
  auto* g = Field<TDate>(QStringLiteral("g"));
  g->LoadFromNode(e, 0);
  EXPECT_EQ(g->Value(), kFirstOfMay2017 + 0.5);

  f->SetEmpty(true);
  TXmlElement empty = e.AddChild(QStringLiteral("empty"));
  f->SaveValue(empty);
  EXPECT_EQ(empty.Attribute(QStringLiteral("value")), QString());
  // An empty value attribute loads as an empty field, not as day 0.
  g->LoadFromNode(empty, 0);
  EXPECT_TRUE(g->Empty());

  TXmlElement bad = e.AddChild(QStringLiteral("bad"));
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("2017-05-01"));
  // ISO text is accepted from the user but not in the attribute, which must hold a number. Loading
  // it raises and does not set the bad-format flag.
  EXPECT_THROW(g->LoadFromNode(bad, 0), EConversionError);
}

TEST_F(Dates, VariantFormIsAUtcDateTime) {
  auto* f = Field<TDate>();
  // An empty field gives an invalid variant, and setting an invalid variant empties the field
  // again.
  EXPECT_FALSE(f->AsVariant().isValid());
  f->SetValue(kFirstOfMay2017 + 0.25);
  const QVariant v = f->AsVariant();
  ASSERT_EQ(v.metaType().id(), QMetaType::QDateTime);
  EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2017, 5, 1), QTime(6, 0), QTimeZone::utc()));

  auto* g = Field<TDate>(QStringLiteral("g"));
  g->SetAsVariant(v);
  EXPECT_EQ(g->Value(), kFirstOfMay2017 + 0.25);
  g->SetAsVariant(QVariant(QDate(2017, 5, 1)));
  EXPECT_EQ(g->Value(), kFirstOfMay2017);
  // A string goes through the same reading as typed text, so this gives 42857, while the
  // unreadable one below leaves 0 and the flag.
  g->SetAsVariant(QVariant(QStringLiteral("2017-05-02")));
  EXPECT_EQ(g->Value(), kFirstOfMay2017 + 1);
  g->SetAsVariant(QVariant(QStringLiteral("kiedy")));
  EXPECT_EQ(g->Value(), 0);
  EXPECT_TRUE(g->BadFormat());
  g->SetAsVariant(QVariant());
  EXPECT_TRUE(g->Empty());
}

TEST_F(Dates, NullIsDayZero) {
  auto* f = Field<TDate>();
  f->SetValue(0);
  // Day 0 is null but not empty. SetNull therefore writes 0, while emptying is a separate state.
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->Null());
  f->SetValue(kFirstOfMay2017);
  EXPECT_FALSE(f->Null());
  f->SetNull(true);
  EXPECT_EQ(f->Value(), 0);
}

}  // namespace

}  // namespace TPFData_test
