// Writing pre-filled values into boxes: one table per data type over the
// real forms, the zero rule, the redirects and the date reading.

#include "conversion/tests/PfrTesting.h"
#include "conversion/uGenerateSetFromXML.h"
#include "platform/DayNumber.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <optional>

namespace uGenerateSetFromXMLBoxes_test {

using namespace pfr_test;
using koltar::testing::Zl;

// A joint settlement with a PIT-37, a PIT/O and a PIT-2K, and an
// individual one with a PIT-37 and a PIT-38.
class PfrBoxes : public ::testing::Test {
 protected:
  // The PIT/O and the PIT-2K are asked of the joint PIT-37, so that return has to exist first.
  // Both sets are calculated once all their forms are in place, so the tests start from computed
  // boxes.
  void SetUp() override {
    FJoint = CreateDataTransferSet(rrMalzonkowRazem);
    FJointPit = Trzymaj(FJoint->GetPITSkala(kogo_podatnika, true, rp_PIT37));
    FPito = Trzymaj(FJointPit->GetDataTransferPITO(0, true));
    FPit2k = Trzymaj(FJointPit->GetDataTransferPIT2K(0, true));
    FSingle = CreateDataTransferSet(rrPodatnika);
    FSinglePit = Trzymaj(FSingle->GetPITSkala(kogo_podatnika, true, rp_PIT37));
    FPit38 = Trzymaj(FSingle->GetPIT38(kogo_podatnika, true));
    FJoint->Calculate();
    FSingle->Calculate();
  }
  // The annexes are released before the return they were taken from, and all the forms while both
  // sets are still alive.
  void TearDown() override {
    FPito.Zwolnij();
    FPit2k.Zwolnij();
    FJointPit.Zwolnij();
    FSinglePit.Zwolnij();
    FPit38.Zwolnij();
  }

  // Declared before the form holders, so destroyed after them: members go in reverse order.
  TIntf<IDataTransferSet> FJoint, FSingle;
  TTrzymanyObiekt<IDataTransferPITSkala> FJointPit, FSinglePit;
  TTrzymanyObiekt<IDataTransferPITO> FPito;
  TTrzymanyObiekt<IDataTransferPIT2K> FPit2k;
  TTrzymanyObiekt<IDataTransferPIT38> FPit38;
};

// Keeps an empty box apart from one holding zero: the first gives nullopt, the second Zl(0). A
// missing box also gives nullopt.
std::optional<Currency> Amount(IDataTransferItem* pItem) {
  if (!pItem || pItem->GetIsEmpty()) return std::nullopt;
  return pItem->GetAsCurr();
}

// The tables below pick their boxes by these types, for example box 12 of the PIT-2K for whole
// numbers and box 30 of the PIT-38 for floating ones. If a box changed its type, its cases would
// test another conversion.
TEST_F(PfrBoxes, DataTypesOfTheRealBoxes) {
  EXPECT_EQ(Box(FJointPit.get(), QStringLiteral("NazwiskoPodatnika"))->DataType(), dtt_Text);
  EXPECT_EQ(BoxNr(FJointPit.get(), 37)->DataType(), dtt_Currency);
  EXPECT_EQ(Box(FJointPit.get(), QStringLiteral("DataUrPodatnika"))->DataType(), dtt_DateTime);
  EXPECT_EQ(Box(FJointPit.get(), QStringLiteral("CelZlozenia"))->DataType(), dtt_Bits);
  EXPECT_EQ(BoxNr(FPit2k.get(), 12)->DataType(), dtt_Integer);
  EXPECT_EQ(BoxNr(FPit38.get(), 30)->DataType(), dtt_Float);
}


// The origin is comma text nested twice. The inner row has three cells: the label, the amount and
// 0. The amount is quoted because of its own comma; the outer level then quotes the whole row and
// doubles every quote in it.
TEST(PfrBoxText, OriginComponentIsTheExactCommaText) {
  EXPECT_EQ(PfrOriginComponent(QStringLiteral("1234,56")),
            QStringLiteral("\"\"\"Dane przeniesione z PFR\"\",\"\"1234,56\"\",0\""));
  // A quote inside stays inside its cell.
  const QStringList rows = FromCommaText(PfrOriginComponent(QStringLiteral("1\"2")));
  // The first reading takes off the outer level and leaves one row; reading that row again gives
  // the three cells.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(FromCommaText(rows[0]),
            (QStringList{QStringLiteral("Dane przeniesione z PFR"), QStringLiteral("1\"2"), QStringLiteral("0")}));
}

TEST(PfrBoxText, BlanksAndDecimalSeparators) {
  // Blanks go from the ends and from between the digits, the no-break space included.
  EXPECT_EQ(StripBlanks(QStringLiteral(" 1 234\u00A0567,8 ")), QStringLiteral("1234567,8"));
  // Only the separator is exchanged, the text is not checked: "1.5,2" comes out as "1,5,2", which
  // is still no number.
  EXPECT_EQ(NormalizeDecimal(QStringLiteral("1.5,2")), QStringLiteral("1,5,2"));
  TFormatSettings dot = PfrFormatSettings();
  // With a dot as the separator the exchange runs the other way, from comma to dot.
  dot.DecimalSeparator = QLatin1Char('.');
  EXPECT_EQ(NormalizeDecimal(QStringLiteral("12,50"), dot), QStringLiteral("12.50"));
}

struct DateCase {
  const char* Text;
  QDate Expected;  // invalid: no date
};

class PfrDate : public ::testing::TestWithParam<DateCase> {};

// The expected date also tells the expected result: an invalid QDate means that the text must be
// refused. The date itself is compared only after a successful reading.
TEST_P(PfrDate, IsRead) {
  QDate d;
  const bool read = ParsePfrDate(QString::fromUtf8(GetParam().Text), d);
  EXPECT_EQ(read, GetParam().Expected.isValid());
  if (read) {
    EXPECT_EQ(d, GetParam().Expected);
  }
}

// Separated dates are read day first or year first, eight bare digits day first: 15011980 is 15
// January 1980. Refused are a date with a time after it, a day the calendar lacks (31-02-1980) and
// 11111111, although the same day-first reading would give a real calendar day.
INSTANTIATE_TEST_SUITE_P(Values, PfrDate,
                         ::testing::Values(DateCase{"15-01-1980", QDate(1980, 1, 15)},
                                           DateCase{"1980-01-15", QDate(1980, 1, 15)},
                                           DateCase{"15011980", QDate(1980, 1, 15)},
                                           DateCase{"15.01.1980", QDate(1980, 1, 15)},
                                           DateCase{"1980-01-15T00:00:00", QDate()},
                                           DateCase{"11111111", QDate()}, DateCase{"31-02-1980", QDate()},
                                           DateCase{"1980", QDate()}, DateCase{"jutro", QDate()},
                                           DateCase{"", QDate()}));

// Amounts: the box holds 5,00 before each write.
struct AmountCase {
  const char* Text;
  // Handed to SetItemFromText; when false, a zero text must leave the 5,00 standing.
  bool ZeroAllowed;
  // The box's amount after the write; nullopt means that it must be empty.
  std::optional<Currency> Expected;
  const char* Origin;  // the origin component's amount; nullptr: none written; "?": not looked at
};

// Takes WithParamInterface, not TestWithParam: PfrBoxes already derives from Test, and
// TestWithParam would bring in a second Test base.
class PfrAmount : public PfrBoxes, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(PfrAmount, IsWrittenIntoABoxWithComponents) {
  IDataTransferItem* box = BoxNr(FJointPit.get(), 38);
  ASSERT_NE(box, nullptr);
  ASSERT_GT(box->SubfieldCount(), 0);
  // Overwrites the list of components, so an origin found after the write can only come from that
  // write.
  box->SetSumatorObliczeniowki(QStringLiteral(" "));
  box->SetAsCurr(Zl(5));
  SetItemFromText(box, QString::fromUtf8(GetParam().Text), GetParam().ZeroAllowed);
  EXPECT_EQ(Amount(box), GetParam().Expected);
  const QString origin = box->GetSumatorObliczeniowki();
  if (GetParam().Origin && QByteArray(GetParam().Origin) == "?") {
    // The box's own reading of a text decides what becomes of its list.
  } else if (GetParam().Origin) {
    const QStringList rows = FromCommaText(origin);
    ASSERT_EQ(rows.size(), 1) << origin.toStdString();
    const QStringList cells = FromCommaText(rows[0]);
    EXPECT_EQ(cells.value(0), QStringLiteral("Dane przeniesione z PFR"));
    EXPECT_EQ(cells.value(1), QString::fromUtf8(GetParam().Origin));
  } else {
    // "PFR" is part of the origin's label, so its absence shows that no origin was written. The
    // list need not be empty: the blank set above may still be there.
    EXPECT_FALSE(origin.contains(QStringLiteral("PFR"))) << origin.toStdString();
  }
}

// The origin keeps the digits as they were written and changes only the separator: "-12.5" gives
// "-12,5" beside an amount of -12,50. Zl takes both parts with their sign, hence Zl(-12, -50). An
// empty text empties the box even where zero is not allowed, while a refused "0.00" leaves 5,00
// and writes no origin.
INSTANTIATE_TEST_SUITE_P(
    Values, PfrAmount,
    ::testing::Values(AmountCase{"1 234,56", true, Zl(1234, 56), "1234,56"},
                      AmountCase{"1234.56", true, Zl(1234, 56), "1234,56"},
                      AmountCase{"1\u00A0234.56", true, Zl(1234, 56), "1234,56"},
                      AmountCase{"-12.5", true, Zl(-12, -50), "-12,5"},
                      AmountCase{"0.00", false, Zl(5), nullptr}, AmountCase{"0.00", true, Zl(0), "0,00"},
                      AmountCase{"", false, std::nullopt, nullptr},
                      // Not a number: the origin first, then the box's own reading.
                      AmountCase{"dużo", true, Zl(0), "?"}));

TEST_F(PfrBoxes, AmountsWithoutComponentsAndTheChildReliefGetNoOrigin) {
  // Box 37 is the counterpart of box 38 above: it takes the amount, but its list of components
  // stays empty.
  IDataTransferItem* plain = BoxNr(FJointPit.get(), 37);
  ASSERT_NE(plain, nullptr);
  SetItemFromText(plain, QStringLiteral("1 000.10"), true);
  EXPECT_EQ(Amount(plain), Zl(1000, 10));
  EXPECT_TRUE(plain->GetSumatorObliczeniowki().isEmpty());
  // Child 10 in lower case counts and child 11 in the form's own spelling does not, so letter case
  // is ignored and the index decides.
  EXPECT_TRUE(IsChildReliefAmount(QStringLiteral(
      "pito.malzonek.pito_daneidentyfikacyjnedziecka[10].pito_odliczeniepitosobafizyczna.pito_przyslugodliczeniezt"
      "ytulginadzieci.kwota")));
  EXPECT_FALSE(IsChildReliefAmount(QStringLiteral(
      "PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[11].PITO_OdliczeniePITOsobaFizyczna."
      "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota")));
}

struct ZeroCase {
  // Picks the set and the return together, so the box is always judged within the settlement it
  // belongs to.
  bool Joint;
  int Box;
  bool Accepts;
};

class PfrZero : public PfrBoxes, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(PfrZero, AcceptsZero) {
  const TIntf<IDataTransferSet>& set = GetParam().Joint ? FJoint : FSingle;
  IDataTransferForm* pit = GetParam().Joint ? FJointPit.get() : FSinglePit.get();
  IDataTransferItem* box = BoxNr(pit, GetParam().Box);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AcceptsZero(set, box), GetParam().Accepts);
  // Written by number: a refused zero leaves the box as it was.
  if (!box->IsResultField()) {
    // Seven tells the two outcomes apart: an accepted zero gives 0, a refused one keeps 7. Result
    // fields are not written here; for them only the answer of AcceptsZero is checked.
    box->SetAsCurr(Zl(7));
    WriteBoxByNumber(set, pit, GetParam().Box, QStringLiteral("0.00"));
    EXPECT_EQ(Amount(box), GetParam().Accepts ? Zl(0) : Zl(7));
  }
}

// Box 68 stands in the table twice with opposite answers: the kind of settlement decides there,
// not the box alone.
INSTANTIATE_TEST_SUITE_P(Values, PfrZero,
                         ::testing::Values(ZeroCase{true, 37, true},    // the taxpayer's income
                                           ZeroCase{true, 68, true},    // the spouse's, jointly
                                           ZeroCase{false, 68, false},  // the spouse's, alone
                                           ZeroCase{true, 39, false},   // a computed income
                                           ZeroCase{true, 123, false}, ZeroCase{true, 124, false},
                                           ZeroCase{true, 125, false}));

TEST_F(PfrBoxes, AZeroNeedsASetAndABox) {
  EXPECT_FALSE(AcceptsZero(nullptr, BoxNr(FJointPit.get(), 37)));
  EXPECT_FALSE(AcceptsZero(FJoint, nullptr));
}

TEST_F(PfrBoxes, AnEmptyElementEmptiesEvenAComputedBox) {
  // Gives box 39 something to be computed from; without it the box could be empty from the start
  // and the test would prove nothing.
  WriteBoxByNumber(FJoint, FJointPit.get(), 37, QStringLiteral("1000.00"));
  FJoint->Calculate();
  IDataTransferItem* dochod = BoxNr(FJointPit.get(), 39);
  ASSERT_NE(dochod, nullptr);
  ASSERT_FALSE(dochod->GetIsEmpty());
  // Read back before another Calculate, which could fill the box again as the one above did.
  SetItemFromText(dochod, QString(), false);
  EXPECT_TRUE(dochod->GetIsEmpty());
}

TEST_F(PfrBoxes, RedirectedBoxesLandInTheirFirstComponent) {
  // The path is matched without regard to letter case, and the answer comes in the form's own
  // spelling. A path that already names the component gives an empty text, so a redirect is not
  // followed by a second one.
  EXPECT_EQ(RedirectAnalytic(QStringLiteral("pito.podatnik.pito_ulgainternetowa.kwota")),
            QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"));
  EXPECT_TRUE(RedirectAnalytic(QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota")).isEmpty());
  const QString component = QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota");
  // Goes in by number here and by name below, with the taxpayer's 300 and the spouse's 40 kept
  // different so that a value landing with the wrong person shows.
  WriteBoxByNumber(FJoint, FPito.get(), 25, QStringLiteral("300.00"));
  EXPECT_EQ(Amount(Box(FPito.get(), component)), Zl(300));
  WriteBoxByName(FJoint, FPito.get(), QStringLiteral("PITO.Malzonek.PITO_UlgaInternetowa.Kwota"), QStringLiteral("40"));
  EXPECT_EQ(Amount(Box(FPito.get(), QStringLiteral("PITO.Malzonek.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"))),
            Zl(40));
  // Boxes the form lacks are skipped.
  WriteBoxByNumber(FJoint, FPito.get(), 64000, QStringLiteral("1"));
  // Neither this call nor the one before it is followed by a check: the test only needs them to
  // return normally.
  WriteBoxByName(FJoint, FPito.get(), QStringLiteral("PITO.Nic.Kwota"), QStringLiteral("1"));
}

// Other data types: the box and what it reads back afterwards.
enum class PfrForm { JointPit, Pit2k, Pit38, Pito };

struct TypeCase {
  PfrForm Form;
  const char* Box;  // "#n": the box of printed number n
  const char* Text;
  const char* Expected;  // GetAsString afterwards; "<empty>" for an empty box
};

class PfrType : public PfrBoxes, public ::testing::WithParamInterface<TypeCase> {
 protected:
  // The table names the form by an enum because its values are set up before SetUp makes the
  // forms. A null result would be reported by Box or BoxNr.
  IDataTransferForm* Form() {
    switch (GetParam().Form) {
      case PfrForm::JointPit: return FJointPit.get();
      case PfrForm::Pit2k: return FPit2k.get();
      case PfrForm::Pit38: return FPit38.get();
      case PfrForm::Pito: return FPito.get();
    }
    return nullptr;
  }
};

TEST_P(PfrType, IsConverted) {
  const QString box = QString::fromUtf8(GetParam().Box);
  // "#12" is cut to 12 and looked up by printed number; a text without the mark is an analytic
  // identifier.
  IDataTransferItem* item = box.startsWith(QLatin1Char('#')) ? BoxNr(Form(), box.mid(1).toInt()) : Box(Form(), box);
  ASSERT_NE(item, nullptr);
  // True is expected for every row, including the choices "0" and "x" that end as an empty box, so
  // the result does not tell that a value was stored.
  EXPECT_TRUE(SetItemFromText(item, QString::fromUtf8(GetParam().Text), true));
  QString read;
  // Emptiness is asked first, since the typed readings below could not show it. Dates come back as
  // day numbers and are written out day first, so the three spellings of one date compare equal.
  if (item->GetIsEmpty()) {
    read = QStringLiteral("<empty>");
  } else if (item->DataType() == dtt_DateTime) {
    read = DateToStr(DayNumberToDate(item->GetAsDate()), PfrFormatSettings());
  } else if (item->DataType() == dtt_Bool) {
    read = item->GetAsBool() ? QStringLiteral("1") : QStringLiteral("0");
  } else {
    read = item->GetAsString();
  }
  EXPECT_EQ(read, QString::fromUtf8(GetParam().Expected));
}

// The text of a choice has one place more than it has options, and place 0 stays unused: option 1
// reads "010" and option 2 "001". A number outside the options, however large, and a text that is
// no number read back as empty. For a check box "2" counts as set just as "1" and "TRUE" do, and
// "false" is stored as 0, not as an empty box.
INSTANTIATE_TEST_SUITE_P(
    Values, PfrType,
    ::testing::Values(
        // Texts unchanged.
        TypeCase{PfrForm::JointPit, "NazwiskoPodatnika", " Kowalski-Nowak ", " Kowalski-Nowak "},
        // Whole numbers, blanks dropped.
        TypeCase{PfrForm::Pit2k, "#12", "2 015", "2015"}, TypeCase{PfrForm::Pit2k, "#12", "2016", "2016"},
        // Floating numbers with either separator.
        TypeCase{PfrForm::Pit38, "#30", "19.5", "19,5"}, TypeCase{PfrForm::Pit38, "#30", "1 9,25", "19,25"},
        // Dates.
        TypeCase{PfrForm::JointPit, "DataUrPodatnika", "15-01-1980", "15-01-1980"},
        TypeCase{PfrForm::JointPit, "DataUrPodatnika", "1980-01-15", "15-01-1980"},
        TypeCase{PfrForm::JointPit, "DataUrPodatnika", "15011980", "15-01-1980"},
        // A choice: the value is the option's number, counted from 1.
        TypeCase{PfrForm::JointPit, "CelZlozenia", "1", "010"}, TypeCase{PfrForm::JointPit, "CelZlozenia", "2", "001"},
        TypeCase{PfrForm::JointPit, "CelZlozenia", "0", "<empty>"},
        TypeCase{PfrForm::JointPit, "CelZlozenia", "x", "<empty>"},
        TypeCase{PfrForm::JointPit, "CelZlozenia", "2000000000", "<empty>"},
        // Check boxes.
        TypeCase{PfrForm::Pito,
                 "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
                 "PITO_OdliczenieCalyRok.Logiczny",
                 "1", "1"},
        TypeCase{PfrForm::Pito,
                 "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
                 "PITO_OdliczenieCalyRok.Logiczny",
                 "TRUE", "1"},
        TypeCase{PfrForm::Pito,
                 "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
                 "PITO_OdliczenieCalyRok.Logiczny",
                 "2", "1"},
        TypeCase{PfrForm::Pito,
                 "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
                 "PITO_OdliczenieCalyRok.Logiczny",
                 "false", "0"}));

// A country code is matched in either letter case. An unknown code, an empty one or a missing
// dictionary gives an empty name. The office name is taken from the record's Adres, not from its
// Nazwa, which holds "US WROCŁAW-FABRYCZNA" for 0202.
TEST_F(PfrBoxes, CountryAndOfficeNamesComeFromTheLists) {
  EXPECT_EQ(CountryNameOf(QStringLiteral("de"), &TestDictionary()), QStringLiteral("NIEMCY"));
  EXPECT_EQ(CountryNameOf(QStringLiteral("XX"), &TestDictionary()), QString());
  EXPECT_EQ(CountryNameOf(QStringLiteral("PL"), nullptr), QString());
  EXPECT_EQ(TaxOfficeNameOf(QStringLiteral("0202"), &TestDictionary()), QStringLiteral("Urząd Skarbowy Wrocław-Fabryczna"));
  EXPECT_EQ(TaxOfficeNameOf(QString(), &TestDictionary()), QString());
}

}  // namespace uGenerateSetFromXMLBoxes_test
