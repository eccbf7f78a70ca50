/*
 * Checks the identifier, account, postal code and e-mail routines of engine/CheckCRC.h against
 * fixed inputs and answers worked out by hand. Many routines get a table: a plain struct pairs a
 * literal with the expected result, INSTANTIATE_TEST_SUITE_P turns each row into its own test, and
 * the short TEST_P body converts the text with Q and compares. Routines with several small
 * behaviours are called directly from TEST bodies. The tests share no state, so rows can be added
 * or moved freely; a new row with a check digit needs its sum worked out as in the block below.
 */
#include "engine/CheckCRC.h"

#include <gtest/gtest.h>

#include <ostream>

namespace CheckCRC_test {

// Every identifier below is made up; the check digits are computed in the
// comments, so no number belongs to a real person or firm.
//
// PESEL, weights 1 3 7 9 1 3 7 9 1 3, check = (10 - S mod 10) mod 10:
//   0227150123: S = 0+6+14+63+1+15+0+9+2+9 = 119 -> 02271501231 (15 July 2002)
//   8512310456: S = 8+15+7+18+3+3+0+36+5+18 = 113 -> 85123104567 (31 December 1985)
//   0081010789: S = 0+0+56+9+0+3+0+63+8+27 = 166 -> 00810107894 (1 January 1800)
//   (the date routine reads only the first six digits: 99422812345 need not be valid)
// NIP, weights 6 5 7 2 3 4 5 6 7, check = S mod 11:
//   246813579: S = 12+20+42+16+3+12+25+42+63 = 235, 235 mod 11 = 4 -> 2468135794
//   123456789: S = 230, 230 mod 11 = 10 -> no valid check digit
// REGON, weights 8 9 2 3 4 5 6 7, check = S mod 11 mod 10:
//   12345678: S = 8+18+6+12+20+30+42+56 = 192, 192 mod 11 = 5 -> 123456785
// Account: check = 98 - (number + "PL00" as digits, P = 25, L = 21) mod 97:
//   101010100000123456789012 -> 91, so PL91 1010 1010 0000 1234 5678 9012
//   109000040000000012345678 -> 80
//   101010100000000000000014 -> 5, written "05"
// Micro-accounts: 12345678 3000000 -> 03; 98765432 7000000 -> 47.

namespace {

// Row for the yes/no checks, shared by the PESEL, NIP, REGON, account, postal code and e-mail
// suites. The pointer refers to a string literal, so the copies GoogleTest keeps stay valid for
// the whole run.
struct TextBool {
  const char* text;
  bool expected;
};

// GoogleTest finds this overload through the struct's namespace and prints a failing row with it;
// without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& os, const TextBool& c) {
  return os << '"' << c.text << "\" -> " << (c.expected ? "true" : "false");
}

// Decoding as UTF-8 matters for the e-mail row whose first letter takes two bytes; the other
// literals are ASCII.
QString Q(const char* s) { return QString::fromUtf8(s); }

// ---------------------------------------------------------------------------

TEST(CheckCRC, TrimSpacesAndHasNonDigit) {
  // Only spaces are cut: two in front and one behind. The tab stops the trimming at the end, so
  // seven characters become four.
  QString s = Q("  a b\t ");
  TrimSpaces(s);
  EXPECT_EQ(s, Q("a b\t"));
  QString blank = Q("   ");
  TrimSpaces(blank);
  EXPECT_TRUE(blank.isEmpty());
  // An empty text holds no non-digit and answers false, so a caller that needs digits must test
  // the length as well.
  EXPECT_FALSE(HasNonDigit(QString()));
  EXPECT_FALSE(HasNonDigit(Q("0123456789")));
  EXPECT_TRUE(HasNonDigit(Q("12a")));
  EXPECT_TRUE(HasNonDigit(Q("12 ")));
  // QChar::isDigit accepts this character, so it cannot stand in for a comparison with '0' to '9'.
  EXPECT_TRUE(HasNonDigit(QString::fromUtf16(u"12\u0663")));  // an Arabic-Indic three is no digit
}

// ---------------------------------------------------------------------------
// PESEL

class PeselTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(PeselTest, Check) { EXPECT_EQ(CheckPESEL(Q(GetParam().text)), GetParam().expected); }

// Surrounding spaces pass but a leading tab does not, in line with TrimSpaces. The wrong digit
// fails because the sum 119 gives 10 - 9 = 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeselTest,
    ::testing::Values(TextBool{"02271501231", true}, TextBool{" 02271501231 ", true},
                      TextBool{"85123104567", true}, TextBool{"00810107894", true},
                      TextBool{"02271501232", false},  // wrong check digit
                      TextBool{"0227150123", false}, TextBool{"022715012310", false},
                      TextBool{"0227150123A", false}, TextBool{"A2271501231", false},
                      TextBool{"02271 01231", false}, TextBool{"\t02271501231", false},
                      TextBool{"", false}));

struct PeselDate {
  const char* text;
  // Days count from 30 December 1899, so earlier dates are negative; test for "none" with exactly
  // 0, not with "less than or equal to 0".
  double expected;  // day number; 0 = none
};

std::ostream& operator<<(std::ostream& os, const PeselDate& c) {
  return os << '"' << c.text << "\" -> " << c.expected;
}

class PeselDateTest : public ::testing::TestWithParam<PeselDate> {};

TEST_P(PeselDateTest, BirthDate) {
  EXPECT_EQ(DataUrodzeniaZPESEL(Q(GetParam().text)), GetParam().expected);
}

// The month carries the century: 20 is added for 20xx, 40 for 21xx, 80 for 18xx and nothing for
// 19xx. In 022715 the month 27 - 20 = 7 gives July 2002; in 008101 the month 81 - 80 = 1 gives
// January 1800. Five characters are too few and twelve too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeselDateTest,
    ::testing::Values(PeselDate{"02271501231", 37452},    // 15 July 2002
                      PeselDate{"851231", 31412},         // 31 December 1985; six digits suffice
                      PeselDate{" 85123104567 ", 31412},  // surrounding spaces
                      PeselDate{"00810107894", -36522},   // 1 January 1800
                      PeselDate{"99422812345", 109268},   // 28 February 2199
                      PeselDate{"991301", 0},             // month 13
                      PeselDate{"020230", 0},             // 30 February
                      PeselDate{"993301", 0},             // month 33: no century offset
                      PeselDate{"85123", 0}, PeselDate{"851231045678", 0},
                      PeselDate{"8512x1", 0}, PeselDate{"", 0}));

TEST(CheckCRC, PeselAgreesWithBirthDate) {
  EXPECT_TRUE(CheckPESELZDataUrodzenia(Q("02271501231"), 37452));
  // 37452.75 is six in the evening of the same day.
  EXPECT_TRUE(CheckPESELZDataUrodzenia(Q("02271501231"), 37452.75));  // time of day ignored
  EXPECT_FALSE(CheckPESELZDataUrodzenia(Q("02271501231"), 37453));
  // A zero date counts as one that differs, not as a missing one, so a valid PESEL answers false.
  EXPECT_FALSE(CheckPESELZDataUrodzenia(Q("02271501231"), 0));
  // An invalid PESEL has nothing to compare.
  EXPECT_TRUE(CheckPESELZDataUrodzenia(Q("02271501232"), 1));
  // An empty PESEL goes the way of an invalid one: true, though nothing was compared. A caller
  // that needs a valid number must ask CheckPESEL too.
  EXPECT_TRUE(CheckPESELZDataUrodzenia(QString(), 37452));
}

// ---------------------------------------------------------------------------
// NIP and REGON

class NipTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(NipTest, Check) { EXPECT_EQ(CheckNIP(Q(GetParam().text)), GetParam().expected); }

// The accepted dashed rows have thirteen characters with the first dash after the third digit; the
// other two may stand in different places, as in 3-3-2-2, 3-2-2-3, 3-2-3-2 and 3-3-1-3. Spaces do
// not replace the dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NipTest,
    ::testing::Values(TextBool{"2468135794", true}, TextBool{" 2468135794 ", true},
                      TextBool{"246-813-57-94", true}, TextBool{"246-81-35-794", true},
                      TextBool{"246-81-357-94", true}, TextBool{"246-813-5-794", true},
                      TextBool{"2468135795", false},  // wrong check digit
                      TextBool{"1234567890", false},  // remainder 10 is never valid
                      TextBool{"246813579", false}, TextBool{"24681357940", false},
                      TextBool{"PL2468135794", false},   // 12 characters
                      TextBool{"2468-135794", false},    // dash at position 5
                      TextBool{"2468-13-57-94", false},  // 13 characters, no dash at 4
                      TextBool{"246 813 57 94", false}, TextBool{"246-813-57-9A", false}));

class RegonTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(RegonTest, Check) { EXPECT_EQ(CheckREGON(Q(GetParam().text)), GetParam().expected); }

// Only the first nine digits enter the sum: 192 mod 11 = 5 matches the ninth digit in all five
// accepted rows, whatever follows. The tail must still be digits, as the row ending in X shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegonTest,
    ::testing::Values(TextBool{"123456785", true}, TextBool{" 123456785 ", true},
                      TextBool{"12345678500000", true},   // digits after the ninth not examined
                      TextBool{"12345678598765", true},
                      TextBool{"123456785-12345", true},  // dash at position 10
                      TextBool{"123456784", false}, TextBool{"12345678", false},
                      TextBool{"123456785123456", false},  // 15 digits
                      TextBool{"12345678A", false}, TextBool{"1234567850000X", false}));

struct KindCase {
  const char* text;
  // In the table 0 stands for an empty text, 3 for a PESEL, 2 for a NIP and 1 for the remaining
  // texts.
  int expected;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) {
  return os << '"' << c.text << "\" -> " << c.expected;
}

class IdentifierKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(IdentifierKindTest, Classifies) {
  EXPECT_EQ(RozpoznajRodzajIdentyfikatora(Q(GetParam().text)), GetParam().expected);
}

// The classifier is wider than CheckNIP: it takes a PL prefix, with or without dashes, where
// CheckNIP refuses PL2468135794. Eleven characters alone do not make a PESEL: 246-8135794 and
// 0227150123X both fall back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifierKindTest,
    ::testing::Values(KindCase{"", 0}, KindCase{"02271501231", 3}, KindCase{"2468135794", 2},
                      KindCase{"246-813-57-94", 2}, KindCase{"PL2468135794", 2},
                      KindCase{"PL246-813-57-94", 2}, KindCase{"246-8135794", 1},
                      KindCase{"24681-3579", 1},  // 10 characters with a dash
                      KindCase{"246-81357-94", 1},  // 12 characters, a dash after the third
                      KindCase{"abc", 1}, KindCase{"0227150123X", 1}));

// ---------------------------------------------------------------------------
// Account numbers

struct IbanCase {
  const char* text;
  // 0 means a correct number, -1 a recognised form with wrong check digits, -2 a text not
  // recognised as an account number. Success is zero, so the result must not be read as a bool.
  int expected;
};

std::ostream& operator<<(std::ostream& os, const IbanCase& c) {
  return os << '"' << c.text << "\" -> " << c.expected;
}

class IbanTest : public ::testing::TestWithParam<IbanCase> {};

TEST_P(IbanTest, Check) { EXPECT_EQ(CheckIBAN(Q(GetParam().text)), GetParam().expected); }

// Spacing decides between a number and no number: the groups-of-four row has the same digits as
// the first row, yet gives -2 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IbanTest,
    ::testing::Values(IbanCase{"91101010100000123456789012", 0},
                      IbanCase{"91 101010100000123456789012", 0},
                      IbanCase{"PL91 1010 1010 0000 1234 5678 9012", 0},
                      IbanCase{"pl91101010100000123456789012", 0},
                      IbanCase{"  \tPL91101010100000123456789012", 0},
                      IbanCase{"9110101010 0000123456789012", 0},  // a run of ten digits
                      IbanCase{"80109000040000000012345678", 0},
                      IbanCase{"91101010100000123456789013", -1},  // one digit changed
                      IbanCase{"PL92 1010 1010 0000 1234 5678 9012", -1},
                      IbanCase{"ABC", -2}, IbanCase{"", -2},
                      IbanCase{"9110 1010 1000 0012 3456 7890 12", -2},  // groups of four
                      IbanCase{"P91101010100000123456789012", -2}));

class AccountNumberTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(AccountNumberTest, Check) {
  EXPECT_EQ(CheckNrRachunku(Q(GetParam().text)), GetParam().expected);
}

// Only a recognised number with wrong check digits is refused. The empty text and the groups of
// four, both -2 in the table above, are true here, even with the check digits 92; the rows that
// give -1 there are false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountNumberTest,
    ::testing::Values(TextBool{"", true}, TextBool{"PL91 1010 1010 0000 1234 5678 9012", true},
                      // Groups of four from the start are not taken as an account number.
                      TextBool{"9210 1010 1000 0012 3456 7890 12", true},
                      TextBool{"no account yet", true},
                      TextBool{" 91101010100000123456789013 ", false},
                      TextBool{"PL92 1010 1010 0000 1234 5678 9012", false}));

TEST(CheckCRC, AccountCheckDigits) {
  // These are the 24 digits without check digits. Followed by 252100 (PL00) they leave 7 modulo
  // 97, and 98 - 7 = 91.
  const QString number = Q("101010100000123456789012");
  // An empty country is taken as PL.
  EXPECT_EQ(CyfryKontrolneRachunku(QString(), number), 91);
  EXPECT_EQ(CyfryKontrolneRachunku(Q("PL"), number), 91);
  EXPECT_EQ(CyfryKontrolneRachunku(Q("pl"), number), 91);
  // One or three characters are no country code. The -1 cannot be mistaken for check digits, since
  // 98 minus a remainder of 0 to 96 lies between 2 and 98.
  EXPECT_EQ(CyfryKontrolneRachunku(Q("POL"), number), -1);
  EXPECT_EQ(CyfryKontrolneRachunku(Q("P"), number), -1);
  EXPECT_EQ(CyfryKontrolneRachunkuTekst(number), Q("91"));
  // The text form keeps the leading zero; joining the plain number 5 to the account would make it
  // one digit short.
  EXPECT_EQ(CyfryKontrolneRachunkuTekst(Q("101010100000000000000014")), Q("05"));
  // The computed digits make a valid account.
  EXPECT_EQ(CheckIBAN(Q("05101010100000000000000014")), 0);
}

TEST(CheckCRC, AccountDigitHelpers) {
  // Lower-case letters are dropped, not raised: "ab" vanishes. Text that may hold lower case must
  // be raised before this call.
  EXPECT_EQ(TylkoAlfanumeryczne(Q("PL 91-10ab_Z")), Q("PL9110Z"));
  EXPECT_EQ(IBANLiteryNaCyfry(Q("PL00AZ")), Q("2521001035"));
  // The argument is text because 24 digits plus six for country and check digits exceed a 64-bit
  // integer.
  EXPECT_EQ(Modulo97(Q("97")), 0);
  EXPECT_EQ(Modulo97(Q("100")), 3);
  // PL91 goes behind the number as 252191. The remainder 7 found with 00 grows by 91 to 98, and 98
  // mod 97 = 1, the mark of a correct number.
  EXPECT_EQ(IBANModulo97(Q("PL91101010100000123456789012")), 1);
  // The text is changed in place: the leading space goes, PL is put in front and the inner space
  // stays.
  QString s = Q(" 91 1010");
  EXPECT_TRUE(NormalizujIBAN(s));
  EXPECT_EQ(s, Q("PL91 1010"));
  QString t = Q("DE12ABC");
  EXPECT_TRUE(NormalizujIBAN(t));
  EXPECT_EQ(t, Q("DE12ABC"));
  // Four digits before the first space is the layout CheckIBAN refuses too. Only the answer is
  // checked, not what u holds afterwards.
  QString u = Q("1234 5678");
  EXPECT_FALSE(NormalizujIBAN(u));
}

// ---------------------------------------------------------------------------
// Tax micro-account

struct MicroCase {
  const char* base;
  const char* kind;
  // For a known kind, true asks for the long number and false for the base, a dash and one digit.
  bool full;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const MicroCase& c) {
  return os << c.base << '/' << c.kind << (c.full ? "/full" : "/short") << " -> " << c.expected;
}

class MicroAccountTest : public ::testing::TestWithParam<MicroCase> {};

TEST_P(MicroAccountTest, Builds) {
  const MicroCase& c = GetParam();
  EXPECT_EQ(MikrorachunekPodatkowy(Q(c.base), Q(c.kind), c.full), Q(c.expected));
}

// The long form is two check digits, the base and a seven-digit tail: 123456783000000 followed by
// 252100 leaves 95 modulo 97, and 98 - 95 = 3 is written 03. The short digit is not always the
// head of the tail: IND gives 4 in the short form but 7000000 in the long one. An unknown or empty
// kind returns the base unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicroAccountTest,
    ::testing::Values(MicroCase{"12345678", "PIT", true, "03123456783000000"},
                      MicroCase{"12345678", "pit", true, "03123456783000000"},
                      MicroCase{"12345678", "PIT-37", false, "12345678-3"},
                      MicroCase{"98765432", "IND", true, "47987654327000000"},
                      MicroCase{"12345678", "ind", false, "12345678-4"},
                      MicroCase{"12345678", "CIT-8", false, "12345678-1"},
                      MicroCase{"12345678", "VAT-7", false, "12345678-2"},
                      MicroCase{"12345678", "GL", false, "12345678-2"},
                      MicroCase{"12345678", "PPW", true, "03123456783000000"},
                      MicroCase{"12345678", "ABC", true, "12345678"},
                      MicroCase{"12345678", "", false, "12345678"}));

// ---------------------------------------------------------------------------
// Postal codes and e-mail

class PostalCodeTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(PostalCodeTest, Format) {
  EXPECT_EQ(CheckKodPocztowyFormat(Q(GetParam().text)), GetParam().expected);
}

// A blank text passes, so this check does not tell that a code is missing. Length alone is not
// enough: 00--50 and 000-95 have six characters and fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostalCodeTest,
    ::testing::Values(TextBool{"00-950", true}, TextBool{"00 950", true}, TextBool{"00950", true},
                      TextBool{"", true}, TextBool{"   ", true}, TextBool{" 00-950 ", true},
                      TextBool{"00_950", false}, TextBool{"0950", false}, TextBool{"00-95a", false},
                      TextBool{"000-95", false}, TextBool{"00--50", false},
                      TextBool{"00-9500", false}));

class EmailTest : public ::testing::TestWithParam<TextBool> {};

TEST_P(EmailTest, Syntax) { EXPECT_EQ(CheckEmail(Q(GetParam().text)), GetParam().expected); }

// Tabs and line ends around the address are dropped, unlike in the PESEL rows. The last literal is
// split because the "a" after the second escape would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmailTest,
    ::testing::Values(TextBool{"jan.kowalski@example.pl", true}, TextBool{"a@b.pl", true},
                      TextBool{"jan_k-1@ex-ample.com.pl", true}, TextBool{" a@b.pl\t\n", true},
                      TextBool{"a@b.p", false},            // one character after the dot
                      TextBool{"jan.k@examplepl", true},   // the only dot before the "@"
                      TextBool{"jan.k@e", false},          // ... and one character after it
                      TextBool{"@example.pl", false}, TextBool{"jan.k@", false},
                      TextBool{"jankowalski@examplepl", false},  // no dot
                      TextBool{"jan.kowalski.example.pl", false},  // no "@"
                      TextBool{"jan kowalski@example.pl", false}, TextBool{"a@b@c.pl", false},
                      TextBool{"\xc5\xbc" "aneta@example.pl", false}));  // "ż" is no letter here

TEST(CheckCRC, IfThenWideStr) {
  // The two texts differ, so swapped branches would fail both lines.
  EXPECT_EQ(IfThenWideStr(true, Q("a"), Q("b")), Q("a"));
  EXPECT_EQ(IfThenWideStr(false, Q("a"), Q("b")), Q("b"));
}

}  // namespace

}  // namespace CheckCRC_test
