#include "tools/bindgen/BindingTables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace BindingTables_test {

namespace {

using bindgen::CzytajTabele;
using bindgen::TBladTabeli;
using bindgen::TOp;

const char* const kTabela = R"(# a small form
form TForma TDataTransferForma
slice 19
variant A PRE when Wybor.A
order rows
section Para, per person through GetPara with kdPod (Box P) and kdMal (Box M); path prefix Pp
columns Box P | Box M | Kind | Path | Type | Field | Notes
10 | 11 | num | Kw | Kwota |  | P: alias "KwP"; self
10a | 11a | sub | ~.Wyb | Wyliczeniowy |  |
#10a_1 | #11a_1 | chk | Kw.Wyb.Tak | Logiczny |  | M: init true if joint
section form level
columns Box | Kind | Path | Type | Field | Notes
228-239 | num | Mies{mm} | Kwota | GetKwoty({m}) |
variant B PRE otherwise
section form level
columns Box | Kind | Path | Type | Field | Notes
5 | num+ | "X.Y" |  | Pole | user "5."
)";

TEST(BindingTablesTest, RowsExpandInTheirOrder) {
  bindgen::TForma f = CzytajTabele("t/forma.txt", kTabela);
  EXPECT_EQ(f.Plik, "forma.txt");
  ASSERT_EQ(f.Warianty.size(), 2u);
  const auto& c = f.Warianty[0].Wywolania;
  // Rows: the taxpayer's box, its sub-box and check box, alias, self; then the spouse's.
  ASSERT_GE(c.size(), 10u);
  EXPECT_EQ(c[0].Op, TOp::Num);
  EXPECT_EQ(c[0].AnalyticID, "PRE.Podatnik.Pp.Kw.Kwota");
  EXPECT_EQ(c[0].Sciezka, "Para.@1.Kw");
  EXPECT_EQ(c[1].Op, TOp::Sub);
  EXPECT_EQ(c[1].Sciezka, "Para.@1.Kw.Wyb");
  EXPECT_EQ(c[1].AnalyticID, "PRE.Podatnik.Pp.Kw.Wyb.Wyliczeniowy");
  EXPECT_EQ(c[2].Op, TOp::Chk);
  EXPECT_EQ(c[2].Symbol, "1010_1");
  EXPECT_EQ(c[2].Rekord.Rekord.Symbol, "10a_1");
  EXPECT_EQ(c[2].Rekord.Rekord.UserSymbol, "");
  EXPECT_EQ(c[3].Op, TOp::Alias);
  EXPECT_EQ(c[4].Op, TOp::Self);
  EXPECT_EQ(c[5].AnalyticID, "PRE.Malzonek.Pp.Kw.Kwota");
  EXPECT_EQ(c[7].Symbol, "1011_1");
  EXPECT_EQ(c[8].Op, TOp::Init);
  EXPECT_EQ(c[8].Warunki, bindgen::wJoint);
  // Twelve month boxes named by the row's path.
  EXPECT_EQ(c[9].NrPola, 228);
  EXPECT_EQ(c[9].Sciezka, "Mies01");
  EXPECT_EQ(c.back().NrPola, 239);
  EXPECT_EQ(c.back().AnalyticID, "PRE.Mies12.Kwota");
  EXPECT_EQ(f.Warianty[1].Warunek, "");
  EXPECT_EQ(f.Warianty[1].Wywolania[0].AnalyticID, "X.Y");
  // Each identifier once: three a person, twelve months, one of the other variant.
  EXPECT_EQ(f.Wycinek.size(), 19u);
}

TEST(BindingTablesTest, AnUnreadableRowStopsWithItsFileAndLine) {
  struct {
    const char* Zmiana;
    const char* Zamiast;
    const char* Linia;
  } const przypadki[] = {
      {"10 | 11 | nim |", "10 | 11 | num |", "t/forma.txt:8: "},
      {"P: alias KwP", "P: alias \"KwP\"", "t/forma.txt:8: "},
      {"| Kwota | GetKwoty({m}) |\n", "| Kwota | GetKwoty({m}) |\n", "t/forma.txt:13: "},
      {"10a | 11a | sub | ~.Wyb | Wyliczeniowy |", "10a | 11a | sub | ~.Wyb | Wyliczeniowy |  |", "t/forma.txt:9: "},
      {"slice 18", "slice 19", "t/forma.txt:17: "},
  };
  for (const auto& p : przypadki) {
    std::string t = kTabela;
    const size_t pos = t.find(p.Zamiast);
    ASSERT_NE(pos, std::string::npos) << p.Zamiast;
    t.replace(pos, std::string(p.Zamiast).size(), p.Zmiana);
    if (std::string(p.Zmiana) == p.Zamiast) t.replace(t.find("228-239"), 7, "228-238");
    try {
      CzytajTabele("t/forma.txt", t);
      ADD_FAILURE() << "read: " << p.Zmiana;
    } catch (const TBladTabeli& e) {
      EXPECT_EQ(std::string(e.what()).rfind(p.Linia, 0), 0u) << e.what();
    }
  }
}

TEST(BindingTablesTest, TheOutputIsTheSameOnEveryRun) {
  const std::vector<bindgen::TForma> a{CzytajTabele("t/forma.txt", kTabela)};
  const std::vector<bindgen::TForma> b{CzytajTabele("t/forma.txt", kTabela)};
  EXPECT_EQ(bindgen::PiszZrodlo(a), bindgen::PiszZrodlo(b));
  EXPECT_EQ(bindgen::PiszManifest(a), bindgen::PiszManifest(b));
  EXPECT_NE(bindgen::PiszManifest(a).find("TForma\tPara.@1.Kw\tKwota\n"), std::string::npos);
}

// Repeated sections with a box step and notes per index, a section count
// at its place, sections of one shape and a twin under another prefix.
TEST(BindingTablesTest, RepeatedSectionsShapesAndTwins) {
  const char* const t = R"(form TF TDataTransferF
slice 6
twin TG TDataTransferG prefix G slice 6
variant main F otherwise
count 2 cF.%N
order sections
section R1 to R2, one member per index (i = 1..2) (path prefix R[i])
step 5
columns Box [1] | Kind | Path | Type | Notes
10 | num | A | Kwota | [2]: alias "Drugi"
section form level
columns Box | Kind | Path | Type
shape
columns Box | Kind | Path | Type
b_1 | chk | W.Tak | Logiczny
(b+1) | num | K | Tekst
columns Section S | b
S1.X | 20
S2.X | 30
)";
  const bindgen::TForma f = CzytajTabele("t/f.txt", t);
  const auto& c = f.Warianty[0].Wywolania;
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].Op, TOp::Count);
  EXPECT_EQ(c[0].NrPola, 2);
  EXPECT_EQ(c[1].NrPola, 10);
  EXPECT_EQ(c[1].Sciezka, "R1.A");
  EXPECT_EQ(c[1].AnalyticID, "F.R[1].A.Kwota");
  EXPECT_EQ(c[2].NrPola, 15);
  EXPECT_EQ(c[2].AnalyticID, "F.R[2].A.Kwota");
  EXPECT_EQ(c[3].Op, TOp::Alias);
  EXPECT_EQ(c[3].Cel, 2);
  EXPECT_EQ(c[4].Symbol, "20_1");
  EXPECT_EQ(c[4].AnalyticID, "F.S1.X.W.Tak.Logiczny");
  EXPECT_EQ(c[5].NrPola, 21);
  EXPECT_EQ(c[7].NrPola, 31);
  ASSERT_EQ(f.Blizniaki.size(), 1u);
  EXPECT_EQ(f.Blizniaki[0].KlasaObliczeniowa, "TG");
  EXPECT_EQ(f.Blizniaki[0].Warianty[0].Wywolania[1].AnalyticID, "G.R[1].A.Kwota");
  EXPECT_EQ(f.Blizniaki[0].Wycinek.size(), 6u);
}

// A month of an indexed monthly section is the month box named as the Path;
// a row marked as a field of the form walks its Field from the form, not
// from its section.
TEST(BindingTablesTest, IndexedMonthsAndFieldsOfTheForm) {
  const char* const t = R"(form TF TDataTransferF
variant A F otherwise
order block
section Osoby, per person through GetOsoby with kdPod (Box P) and kdMal (Box M)
columns Box P | Box M | Kind | Path | Type | Field | Notes
4 | 7 | num | Nazwisko | Tekst |  |
- | 7a | sub | "F.Sep.Logiczny" |  | Sep | field of the form, id as is
section Mies
columns Box | Kind | Path | Type | Field | Notes
39-50 | num | F_Podatek{mm} | Kwota | KwotyWMiesiacach[{m}] | m = 1..12, mm = m in two digits
)";
  const bindgen::TForma f = CzytajTabele("t/f.txt", t);
  const auto& c = f.Warianty[0].Wywolania;
  ASSERT_EQ(c.size(), 15u);
  EXPECT_EQ(c[0].Sciezka, "Osoby.@1.Nazwisko");
  EXPECT_EQ(c[2].Op, TOp::Sub);
  EXPECT_EQ(c[2].Sciezka, "Sep");
  EXPECT_EQ(c[2].AnalyticID, "F.Sep.Logiczny");
  EXPECT_EQ(c[3].NrPola, 39);
  EXPECT_EQ(c[3].Sciezka, "Mies.F_Podatek01");
  EXPECT_EQ(c[14].Sciezka, "Mies.F_Podatek12");
  EXPECT_EQ(c[14].AnalyticID, "F.F_Podatek12.Kwota");
}

// The labels the analytic table gives: a strike-out mark without its
// parentheses, no label where a box listing itself is labelled by its
// number, the printed label
// of a sub-box numbered apart (as its symbol, and as the call's label); and
// the whole table's counts are checked.
TEST(BindingTablesTest, LabelsOfTheRecordsAndTheTableCounts) {
  const char* const t = R"t(form TF TDataTransferF
slice 5
variant main F otherwise
section form level
columns Box | Kind | Path | Type | Field | Notes
101_1 | chk+ | Skreslenie | Logiczny |  | user "(skr.1/1)"
5 | num+ | Dane | Tekst |  | user "5"; self
5a | sub#+ | ~.Nazwisko | Tekst |  | nr 501
6 | num+ | Inne | Tekst |  | user "6."
7 | num+ | Trzecie | Tekst |  | user "7"
)t";
  const bindgen::TForma f = CzytajTabele("t/f.txt", t);
  ASSERT_EQ(f.Wycinek.size(), 5u);
  EXPECT_EQ(f.Wycinek[0].UserSymbol, "skr.1/1");
  EXPECT_EQ(f.Warianty[0].Wywolania[0].UserSymbol, "(skr.1/1)");
  EXPECT_EQ(f.Wycinek[1].NrPola, 5);
  EXPECT_EQ(f.Wycinek[1].UserSymbol, "");
  EXPECT_EQ(f.Wycinek[2].NrPola, 0);
  EXPECT_EQ(f.Wycinek[2].Symbol, "5a");
  EXPECT_EQ(f.Warianty[0].Wywolania[2].NrPola, 501);
  EXPECT_EQ(f.Warianty[0].Wywolania[2].UserSymbol, "5a");
  EXPECT_EQ(f.Wycinek[3].UserSymbol, "6.");
  EXPECT_EQ(f.Wycinek[4].UserSymbol, "7");
  const std::vector<std::string> bledy = bindgen::SprawdzTabeleAnalityczna({f});
  ASSERT_FALSE(bledy.empty());
  EXPECT_EQ(bledy.front(), "the analytic table has 5 records, not 3668");
  // The shapes of the symbol columns are counted too.
  const auto zglasza = [&](const std::string& b) { return std::find(bledy.begin(), bledy.end(), b) != bledy.end(); };
  EXPECT_TRUE(zglasza("the analytic table has 1 symbols with labels, not 229"));
  EXPECT_TRUE(zglasza("the analytic table has 2 numbers with labels, not 224"));
  EXPECT_TRUE(zglasza("the analytic table has 1 plain numbers, not 1769"));
}

// A part row opens a part with its short and long caption (a row with one
// caption has no long one) or ends the current part.
TEST(BindingTablesTest, PartRowsCarryTheirCaptions) {
  const char* const kCzesci = R"(form TForma TDataTransferForma
variant main PRE otherwise
section form level
columns Box | Kind | Path | Type | Notes
- | part |  |  | part "NIP"
1 | num | Nr | Tekst |
- | part |  |  | part end
- | part |  |  | part "A. CEL" / "A. CEL SKLADANIA"
)";
  bindgen::TForma f = CzytajTabele("t/czesci.txt", kCzesci);
  ASSERT_EQ(f.Warianty.size(), 1u);
  const auto& c = f.Warianty[0].Wywolania;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].Op, TOp::PartBegin);
  EXPECT_EQ(c[0].Symbol, "NIP");
  EXPECT_EQ(c[0].UserSymbol, "");
  EXPECT_EQ(c[2].Op, TOp::PartEnd);
  EXPECT_EQ(c[3].Symbol, "A. CEL");
  EXPECT_EQ(c[3].UserSymbol, "A. CEL SKLADANIA");
}

// A Field beginning with "/" is a member path from the form, not from the
// row's section; an element of an array member "X[2]" is the member X2.
TEST(BindingTablesTest, FieldsFromTheFormAndArrayElements) {
  const char* const kPola = R"(form TForma TDataTransferForma
variant main PRE otherwise
section Sek (path prefix PSek)
columns Box | Kind | Path | Type | Field
1 | num | A | Kwota | /Inna.PoleA
2 | num | B | Kwota | Tab[2]
3 | num | C | Kwota | Pole
)";
  bindgen::TForma f = CzytajTabele("t/pola.txt", kPola);
  ASSERT_EQ(f.Warianty.size(), 1u);
  const auto& c = f.Warianty[0].Wywolania;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].Sciezka, "Inna.PoleA");
  EXPECT_EQ(c[0].AnalyticID, "PRE.PSek.A.Kwota");
  EXPECT_EQ(c[1].Sciezka, "Sek.Tab2");
  EXPECT_EQ(c[2].Sciezka, "Sek.Pole");
}

// A bound identifier listed as unrecorded leaves the slice; an unbound
// record stands in it without a call.
TEST(BindingTablesTest, UnrecordedIdentifiersLeaveTheSlice) {
  const char* const kBez = R"(form TForma TDataTransferForma
slice 2
unrecorded PRE.S.A.Logiczny
unbound 1_1 PRE.A.Logiczny
variant main PRE otherwise
section S (path prefix S)
columns Box | Kind | Path | Type
1_1 | chk | A | Logiczny
2 | num | B | Kwota
)";
  bindgen::TForma f = CzytajTabele("t/bez.txt", kBez);
  ASSERT_EQ(f.Wycinek.size(), 2u);
  EXPECT_EQ(f.Wycinek[0].AnalyticID, "PRE.S.B.Kwota");
  EXPECT_EQ(f.Wycinek[1].AnalyticID, "PRE.A.Logiczny");
  EXPECT_EQ(f.Warianty[0].Wywolania[0].AnalyticID, "PRE.S.A.Logiczny");
  EXPECT_THROW(CzytajTabele("t/bez.txt", std::string(kBez) + "unrecorded PRE.X.Kwota\n"), TBladTabeli);
}

}  // namespace

}  // namespace BindingTables_test
