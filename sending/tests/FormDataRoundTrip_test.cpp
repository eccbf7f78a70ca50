// The form-data text from the program's writer read back by the library's
// reader: values, display texts and types survive the trip.

#include "ekspedonlib/engine/UFormulData.h"
#include "sending/UFormDataWriter.h"
#include "sending/tests/FormDataFakes.h"

#include <gtest/gtest.h>

namespace FormDataRoundTrip_test {

using namespace sending_test;
using T = TFormDataItemType;

namespace {

struct TripCase {
  const char* name;
  T type;
  const char* text;
  const char* formatted;
  double date;
  bool hasValue;
  const char* value;
  bool hasDisplay;
  const char* display;
  ekspedon::TDataType readType;
};

class FormDataRoundTripTest : public ::testing::TestWithParam<TripCase> {};

TEST_P(FormDataRoundTripTest, ItemSurvives) {
  const TripCase& c = GetParam();
  FakeForm source;
  source.Add(QStringLiteral("7"), c.type, QString::fromUtf8(c.text), QString::fromUtf8(c.formatted), c.date);
  TFormDataWriter writer;
  writer.WriteFormSection({QStringLiteral("1"), QStringLiteral("X"), QString(), QString(), QString(), &source, {}});
  writer.Finish();

  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(writer.Text().split(QStringLiteral("\r\n")));
  ASSERT_EQ(set.Count(), 1);
  ekspedon::TFormulField* f = set.Items(0)->GetField(QStringLiteral("7"));
  ASSERT_NE(f, nullptr) << writer.Text().toStdString();
  EXPECT_EQ(f->Value().isValid(), c.hasValue);
  EXPECT_EQ(f->AsString(), QString::fromUtf8(c.value));
  EXPECT_EQ(f->existValueVisible, c.hasDisplay);
  if (c.hasDisplay) {
    EXPECT_EQ(f->ValueVisible(), QString::fromUtf8(c.display));
  }
  EXPECT_EQ(f->DataType(), c.readType);
}

using ekspedon::dt_Bits;
using ekspedon::dt_Float;
using ekspedon::dt_Text;

INSTANTIATE_TEST_SUITE_P(
    FormData, FormDataRoundTripTest,
    ::testing::Values(
        TripCase{"TextDisplayStandsAlone", T::Text, "abc", "ABC", 0, true, "ABC", false, "", dt_Text},
        TripCase{"IntegerWithoutDisplay", T::Integer, "12", "", 0, true, "12", false, "", dt_Float},
        TripCase{"Float", T::Float, "12,50", "12,50", 0, true, "12.50", true, "12,50", dt_Float},
        TripCase{"NegativeAmount", T::Currency, "-5,5", "-5,50 zł", 0, true, "-5.5", true, "-5,50 zł", dt_Text},
        TripCase{"Date", T::DateTime, "", "15.03.2017", DayNumber(2017, 3, 15), true, "15-03-2017", true, "15.03.2017",
                 dt_Text},
        TripCase{"NoDate", T::DateTime, "", "", 0, false, "", false, "", dt_Text},
        TripCase{"BitOne", T::Bits, "01", "", 0, true, "01", false, "", dt_Bits},
        TripCase{"NoBits", T::Bits, "0", "0", 0, true, "0", false, "", dt_Bits},
        TripCase{"Comma", T::Text, "Jan, Kowalski", "Jan, Kowalski", 0, true, "Jan, Kowalski", false, "", dt_Text},
        TripCase{"CommaWithDisplay", T::Text, "a,b", "c,d", 0, true, "a,b", true, "c,d", dt_Text},
        TripCase{"Quotes", T::Text, "Firma \"Alfa\", s.c.", "", 0, true, "Firma \"Alfa\", s.c.", false, "", dt_Text},
        TripCase{"TwoLines", T::Text, "ul. Długa 1\r\nlok. 2", "ul. Długa 1\r\nlok. 2", 0, true, "ul. Długa 1\r\nlok. 2",
                 false, "", dt_Text},
        TripCase{"LinuxLineBreak", T::Text, "a\nb", "a\nb", 0, true, "a\r\nb", false, "", dt_Text},
        TripCase{"DisplayKeepsMark", T::Text, "x", "y\r\nz", 0, true, "x", true, "y\u0163z", dt_Text},
        TripCase{"TextDisplayOnly", T::Text, "", "opis", 0, true, "opis", true, "opis", dt_Text},
        TripCase{"OtherDisplayOnly", T::Integer, "", "opis", 0, false, "", true, "opis", dt_Text},
        TripCase{"Empty", T::Text, "", "", 0, false, "", false, "", dt_Text}),
    [](const ::testing::TestParamInfo<TripCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(FormDataRoundTripTest, WholeTextLinksFormsAndSkipsRecords) {
  FakeForm main;
  main.korekta = true;
  main.Add(QStringLiteral("1"), T::Text, QStringLiteral("1234567890"), QStringLiteral("1234567890"));
  main.Add(QStringLiteral("2"), T::Bool, QStringLiteral("1"), QStringLiteral("TAK"));
  FakeForm annex;
  annex.Add(QStringLiteral("30"), T::Currency, QStringLiteral("1234,5"), QStringLiteral("1 234,50"));
  FakeForm spouse;

  TFormDataWriterForm f1{QStringLiteral("1"), QStringLiteral("PIT37_24"), QStringLiteral("PIT37"),
                         QStringLiteral("PIT-37"), QStringLiteral("Type=01\r\nStates=200\r\nIdRefs=ab"), &main, {}};
  f1.Children.push_back({QStringLiteral("1_1"), QStringLiteral("PITO_19"), QStringLiteral("PITO"), QString(), QString(),
                         &annex, {}});
  TFormDataWriterForm f2{QStringLiteral("2"), QStringLiteral("PIT36_25"), QStringLiteral("PIT36_M"),
                         QStringLiteral("PIT-36 małżonka"), QString(), &spouse, {}};
  TFormDataWriter writer([](const QString& symbol) -> std::optional<QString> { return symbol + QStringLiteral("_DIGX"); });
  writer.WriteFormSection(f1);
  writer.WriteFormSection(f2);
  writer.Finish();

  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(writer.Lines());
  ASSERT_EQ(set.Count(), 3);
  ekspedon::TFormulData* r1 = set.GetFormulDataByID(QStringLiteral("1"));
  ekspedon::TFormulData* r11 = set.GetFormulDataByID(QStringLiteral("1_1"));
  ekspedon::TFormulData* r2 = set.GetFormulDataByID(QStringLiteral("2"));
  ASSERT_TRUE(r1 && r11 && r2);
  EXPECT_TRUE(r1->Korekta());
  EXPECT_FALSE(r2->Korekta());
  EXPECT_EQ(r1->DigXName(), QStringLiteral("PIT37_24_DIGX"));
  EXPECT_EQ(r11->DigXName(), QStringLiteral("PITO_19")) << "children name no definition";
  EXPECT_EQ(r1->TypeID(), QStringLiteral("01"));
  EXPECT_EQ(r2->AliasSymbol(), QStringLiteral("PIT36_M"));
  EXPECT_EQ(r2->UserShortCaption(), QStringLiteral("PIT-36 małżonka"));
  EXPECT_EQ(r11->UserShortCaption(), QStringLiteral("PITO_19"));
  EXPECT_EQ(r1->FieldCount(), 1) << "Boolean items are not written";
  EXPECT_EQ(r1->SubDataByAlias(QStringLiteral("PITO")), r11);
  EXPECT_EQ(r11->GetField(QStringLiteral("30"))->AsCurrency().Raw(), 12345000);
}

}  // namespace FormDataRoundTrip_test
