/*
 * Checks that the income sections of the tax-scale return can be reached by the textual paths that
 * other code binds to, and that their columns behave as a pair. A table of paths drives one
 * parameterised test: the section is found on the return, then the rest of the path is followed in
 * the taxpayer's and in the spouse's column. The plain tests then check captions, column lookup
 * and the flags of some boxes, and how the totals of personal activity follow their parts. Each
 * test builds its own fixture, so amounts typed in one do not reach another.
 */
#include "forms/pit36/tests/Income_Fixture.h"

#include <gtest/gtest.h>

namespace Income_Pola_test {

using namespace income_test;

namespace {

// A path is kept in two pieces because a person's column lies between them. The section is looked
// up on the return by name, the column is taken by position, and pole continues from there. One
// entry therefore covers the same box for both persons, and a new box needs a single line in the
// table.
struct Sciezka {
  const char* sekcja;  // the member of the return
  const char* pole;    // the path within a person's column
};

// The paths the data transfer binds in the income sections, the choice
// options among them, with a few unprinted boxes the other sections read.
const Sciezka kSciezki[] = {
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP.PIT36_ppPrzychSPZagr"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36PIT37_ppKosztySPKwKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36_ppKosztySPKwZagr"},
    {"DochodyStosunekPracy",
     "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZJednegoSP"},
    {"DochodyStosunekPracy",
     "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZWieluSP"},
    {"DochodyStosunekPracy",
     "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.BezDojazdu"},
    {"DochodyStosunekPracy",
     "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.ZDojazdem"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
                             "PIT36PIT37_ppKosztySPDodatekZaRozlake.NieBylWyplDodatekZaRozlake"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
                             "PIT36PIT37_ppKosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety.PIT36PIT37_ppKosztySPKrajBilety"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety.PIT36PIT37_ppKosztySPZagrBilety"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie.PIT36PIT37_ppKosztySPAutorskieKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie.PIT36_ppKosztySPAutorskieZagr"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKwPoLimicie"},
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP50ProcKoszty.PIT36PIT37_ppPrzychSP50ProcKosztyKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP50ProcKoszty.PIT36_ppPrzychSP50ProcKosztyZagr"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP50Proc.PIT36PIT37_ppKosztySP50ProcKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_KosztySP50Proc.PIT36_ppKosztySP50ProcZagr"},
    {"DochodyStosunekPracy", "PIT36PIT37_DochodSP"},
    {"DochodyStosunekPracy", "PIT36PIT37_StrataSP"},
    {"DochodyStosunekPracy", "PIT36PIT37_ZalSP"},
    {"DochodyEmerytura", "PIT36PIT37_PrzychEmer"},
    {"DochodyEmerytura", "PIT36PIT37_DochodEmer"},
    {"DochodyEmerytura", "PIT36PIT37_ZalEmer"},
    {"DochodyDG", "PIT36_PrzychDG.PIT36_pp1PrzychDG"},
    {"DochodyDG", "PIT36_PrzychDG.PIT36_pp2PrzychDG"},
    {"DochodyDG", "PIT36_PrzychDG.PIT36_pp3PrzychDG"},
    {"DochodyDG", "PIT36_PrzychDG.PIT36_DochodPITZArt44Ust7A"},
    {"DochodyDG", "PIT36_KosztyDG.PIT36_pp1KosztyDG"},
    {"DochodyDG", "PIT36_KosztyDG.PIT36_pp2KosztyDG"},
    {"DochodyDG", "PIT36_KosztyDG.PIT36_StrataPITZArt44Ust7A"},
    {"DochodyDG", "PIT36_DochodDG"},
    {"DochodyDG", "PIT36_DochodDGZwol"},
    {"DochodyDG", "PIT36_StrataDG"},
    {"DochodyDG", "PIT36_ZalDG.PIT36_pp1ZalDG"},
    {"DochodyDG", "PIT36_ZalDG.PIT36_pp2ZalDG"},
    {"DochodyDSPR", "PIT36_PrzychDSPR.PIT36_pp1PrzychDSPR"},
    {"DochodyDSPR", "PIT36_PrzychDSPR.PIT36_pp2PrzychDSPR"},
    {"DochodyDSPR", "PIT36_PrzychDSPR.PIT36_pp3PrzychDSPR"},
    {"DochodyDSPR", "PIT36_KosztyDSPR"},
    {"DochodyDSPR", "PIT36_DochodDSPR"},
    {"DochodyDSPR", "PIT36_StrataDSPR"},
    {"DochodyDSPR", "PIT36_ZalDSPR"},
    {"DochodyDzialOsob", "PIT36PIT37_PrzychDzialOsob.PIT36PIT37_ppKrajPrzychDzialOsob"},
    {"DochodyDzialOsob", "PIT36PIT37_PrzychDzialOsob.PIT36_ppZagrPrzychDzialOsob"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8."
                         "PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8."
                         "PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZJednegoStosunkuPrawnego"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZKilkuStosunkowPrawnych"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
                         "PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.ZKilkuStosunkowPrawnych"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
                         "PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
                         "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.ZJednegoStosunkuPrawnego"},
    {"DochodyDzialOsob", "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
                         "PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr"},
    {"DochodyDzialOsob", "PIT36PIT37_DochodDzialOsob"},
    {"DochodyDzialOsob", "PIT36PIT37_StrataDzialOsob"},
    {"DochodyDzialOsob", "PIT36PIT37_ZalDzialOsob"},
    {"DochodyNajem", "PIT36_PrzychNajem.PIT36_ppPrzychNajem"},
    {"DochodyNajem", "PIT36_PrzychNajem.PIT36_pp1PrzychNajem"},
    {"DochodyNajem", "PIT36_KosztyNajem.PIT36_ppKosztyNajem"},
    {"DochodyNajem", "PIT36_KosztyNajem.PIT36_pp1KosztyNajem"},
    {"DochodyNajem", "PIT36_DochodNajem"},
    {"DochodyNajem", "PIT36_StrataNajem"},
    {"DochodyNajem", "PIT36_ZalNajem"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa.PIT36PIT37_ppKrajPrzychPrawa"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa.PIT36_ppZagrPrzychPrawa"},
    {"DochodyPrawa", "PIT36PIT37_KosztyPrawa.PIT36PIT37_ppKrajKosztyPrawa"},
    {"DochodyPrawa", "PIT36PIT37_KosztyPrawa.PIT36_ppZagrKosztyPrawa"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36_ppZagrPrzychPrawa50ProcKoszty"},
    {"DochodyPrawa", "PIT36PIT37_KosztyPrawa50Proc.PIT36PIT37_ppKrajKosztyPrawa50Proc"},
    {"DochodyPrawa", "PIT36PIT37_KosztyPrawa50Proc.PIT36_ppZagrKosztyPrawa50Proc"},
    {"DochodyPrawa", "PIT36PIT37_DochodPrawa"},
    {"DochodyPrawa", "PIT36PIT37_StrataPrawa"},
    {"DochodyPrawa", "PIT36PIT37_ZalPrawa"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_PrzychOdplatZbycInnychRzeczy.PIT36_ppKrajPrzychOdplatZbycInnychRzeczy"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_PrzychOdplatZbycInnychRzeczy.PIT36_ppZagrPrzychOdplatZbycInnychRzeczy"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_KosztyOdplatZbycInnychRzeczy.PIT36_ppKrajKosztyOdplatZbycInnychRzeczy"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_KosztyOdplatZbycInnychRzeczy.PIT36_ppZagrKosztyOdplatZbycInnychRzeczy"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_DochodOdplatZbycInnychRzeczy"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_StrataOdplatZbycInnychRzeczy"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36_ppE1PrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36_ppE2PrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36PIT37_ppKrajPrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36_ppZagrPrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36_ppE3PrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36_ppE4PrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_KosztyInneZrodla.PIT36PIT37_ppKrajKosztyInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_KosztyInneZrodla.PIT36_ppZagrKosztyInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_DochodInneZrodla.PIT36_DochodPozostaleInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_StrataInneZrodla"},
    {"DochodyInneZrodla", "PIT36PIT37_ZalInneZrodla"},
    {"RazemDochodyMalzonkow", "PIT36PIT37_RazemPrzych"},
    {"RazemDochodyMalzonkow", "PIT36PIT37_RazemKoszty"},
    {"RazemDochodyMalzonkow", "PIT36PIT37_RazemDochod"},
    {"RazemDochodyMalzonkow", "PIT36PIT37_RazemZal"},
    {"DochodMaloletnichDzieciMalzonkow", "PIT36_DochodMaloletnichDzieci"},
    {"DochodMaloletnichDzieciMalzonkow", "PIT36_ZalMaloletnichDzieci"},
};

// Has no state of its own; it ties the table of paths to the test below. The return is built
// afresh for each path, so a lookup cannot depend on an earlier one.
class IncomePolaTest : public ::testing::TestWithParam<Sciezka> {};

// Both columns of the section answer the path, and the last member is the
// class of that name (options are found by their class).
TEST_P(IncomePolaTest, BothColumnsAnswerTheBoundPath) {
  IncomeFixture f;
  const Sciezka& s = GetParam();
  // FindMember is given text and not a C++ member, so a renamed member would still compile
  // elsewhere and fail only here. The assertion stops the case before the null pointer is used.
  TFormNode* para = f.skala->FindMember(QLatin1String(s.sekcja));
  ASSERT_NE(para, nullptr) << s.sekcja;
  // The two children are the columns, the taxpayer's first. A further child directly under the
  // section would shift or widen the positions that the loop below relies on, so the count is
  // checked before it.
  ASSERT_EQ(para->ChildCount(), 2);
  const QString sciezka = QLatin1String(s.pole);
  // Takes the text after the last dot: "PIT36PIT37_PrzychSP.PIT36_ppPrzychSPZagr" gives
  // "PIT36_ppPrzychSPZagr". A path without a dot, such as "PIT36PIT37_DochodSP", is its own last
  // part.
  const QString ostatni = sciezka.section(QLatin1Char('.'), -1);
  for (int k = 0; k < 2; ++k) {
    TFormNode* pole = para->GetChilds(k)->FindMember(sciezka);
    // The columns are counted from 0 here but from 1 in GetDochody, so the failure text adds one
    // to name the column as the rest of the code does.
    ASSERT_NE(pole, nullptr) << s.sekcja << "." << s.pole << " column " << k + 1;
    // The class name is the member name with a T in front, so the option "ZWieluSP" has to be a
    // TZWieluSP. A box bound to a wrong class of a similar kind is caught here, where a check for
    // a non-null node would let it pass.
    EXPECT_EQ(pole->ClassName(), QLatin1Char('T') + ostatni);
  }
}

// No name generator is given, so the cases are numbered by their position in the table, and
// inserting a path renumbers those after it. The path of a failing case is in the message of the
// lookup that failed.
INSTANTIATE_TEST_SUITE_P(Sciezki, IncomePolaTest, ::testing::ValuesIn(kSciezki));

// Looks at one section in detail and at two others for their captions only. No calculation is run,
// so what is read here is what a new return holds right after it is built.
TEST(IncomePola, ColumnsAreCaptionedAndOwnedByTheirPersons) {
  IncomeFixture f;
  TDochodyStosunekPracyMalzonkow* para = f.skala->DochodyStosunekPracy;
  // The column can be asked for by the kind of person as well as by number. The captions tell the
  // two apart, so swapped columns would show at once.
  EXPECT_EQ(para->GetDochody(kdPod)->Caption(), QStringLiteral("podatnik"));
  EXPECT_EQ(para->GetDochody(kdMal)->Caption(), QString::fromUtf8("małżonek"));
  // Within this pair the flag is true for the first column and false for the second, so code that
  // works on a single column can tell whose it is.
  EXPECT_TRUE(para->GetDochody(1)->PodatnikOnForm());
  EXPECT_FALSE(para->GetDochody(2)->PodatnikOnForm());
  // The lookup by person has to give the very node that the lookup by number gives, so pointers
  // are compared, not contents.
  EXPECT_EQ(para->DochodyOsoby(kdMal), para->GetDochody(2));
  // An undefined person falls to the second column, as with the words of the person node: whatever
  // is not the taxpayer is treated as the spouse.
  EXPECT_EQ(para->DochodyOsoby(kdUndef), para->GetDochody(2));
  // The numbers run from 1 to 2. A number past the end raises an exception and does not return
  // null, so callers need not test the result but must keep to the range.
  EXPECT_THROW(para->GetDochody(3), std::out_of_range);
  TDochodyStosunekPracy* s = para->GetDochody(1);
  // The caption of a box is built from two lines, the caption of its section and then its own
  // word, divided by a carriage return and a line feed. The section's part is taken from the
  // shared function, so a change there does not break this check.
  EXPECT_EQ(s->PIT36PIT37_PrzychSP->Caption(), DochodyStosunekPracyCaption() + QString::fromUtf8("\r\nPrzychód"));
  // The flag differs between boxes of one column: it is set for the costs and clear for the
  // income. A box moved from one group to the other fails one of these two checks.
  EXPECT_TRUE(s->PIT36PIT37_KosztySP->ZmiennaFormularza());
  EXPECT_FALSE(s->PIT36PIT37_DochodSP->ZmiennaFormularza());
  EXPECT_TRUE(s->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr->ZmiennaFormularza());  // a new return is a PIT-36
  // The person word of the captions follows the column.
  EXPECT_EQ(f.skala->DochodyDSPR->GetDochody(2)->PIT36_PrzychDSPR->PIT36_pp1PrzychDSPR->Caption(),
            QString::fromUtf8("Przychód małżonka nieprowadzącego ksiąg"));
  // The same word rule in the other column: the text for column 1 has to speak of "podatnik". The
  // caption also holds a line break before the hint in brackets, and it is compared whole.
  EXPECT_EQ(f.skala->DochodyDG->GetDochody(1)->PIT36_ZalDG->PIT36_pp2ZalDG->Caption(),
            QString::fromUtf8("Kwota zaliczek, jeśli podatnik obliczał zaliczkę metodą uproszczoną lub korzystał w "
                              "roku podatkowym ze zwolnienia (art. 44 ust. 7a ustawy)\r\n(wybierz właściwe podpole)"));
}

// The personal-activity revenue is the sum of its parts; a box with no
// parts filled reads empty, not 0.
TEST(IncomePola, DzialOsobTotalsFollowTheirParts) {
  IncomeFixture f;
  // Only the taxpayer's column is used. The amounts are typed into one part and read back from the
  // totals above it.
  TPIT36PIT37_DzialOsob* d = f.skala->DochodyDzialOsob->GetDochody(1);
  // Before anything is typed the totals have to be empty. This is the starting point for the
  // checks after the calculation: a total that began at 0 would hide the difference between no
  // data and a zero result.
  EXPECT_TRUE(d->PIT36PIT37_PrzychDzialOsob->Empty());
  EXPECT_TRUE(d->PIT36PIT37_KosztyDzialOsob->Empty());
  EXPECT_TRUE(d->PIT36PIT37_DochodDzialOsob->Empty());
  // The amount goes into the domestic part and not into the total, because the total is computed
  // from its parts. The foreign part stays empty and must not keep the sum from being made.
  d->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(Wartosc(d->PIT36PIT37_PrzychDzialOsob), Zl(10));
  // The part keeps its own amount after the calculation; the total is added above it and does not
  // replace it.
  EXPECT_EQ(Wartosc(d->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob), Zl(10));
  // The costs have no part filled, so their total is still empty after a calculation that did run
  // for the revenue beside it.
  EXPECT_TRUE(d->PIT36PIT37_KosztyDzialOsob->Empty());
  // Empty costs count as nothing when the income is worked out: 10 zł of revenue less no costs
  // gives 10 zł, and the income is not left empty for want of a cost amount.
  EXPECT_EQ(Wartosc(d->PIT36PIT37_DochodDzialOsob), Zl(10));
}

}  // namespace

}  // namespace Income_Pola_test
