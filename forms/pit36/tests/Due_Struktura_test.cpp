// The boxes of the deductions from tax, the tax liability, the monthly
// tables and the child-relief refund: member paths the data-transfer layer
// binds, accessors and captions that quote box numbers.

#include "forms/pit36/TPIT36_NalezneZalArt44Ust1Malzonkow.h"
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow.h"
#include "forms/pit36/TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.h"
#include "forms/pit36/TPIT36_ZryczPodDochArt44Ust1bMalzonkow.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "forms/pit36/tests/Due_Fixture.h"

#include "engine/ECalcEngineError.h"

#include <stdexcept>

namespace Due_Struktura_test {

using namespace due_test;

namespace {

// Member paths of these sections, from the form, as the binding names them;
// a per-person path starts with the pair and takes the first column.
const char* const kSciezki[] = {
    "OdliczeniaOdPodatku.PIT37_PodatekPoOdliczeniach",
    "OdliczeniaOdPodatku.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku",
    "OdliczeniaOdPodatku.PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat",
    "OdliczeniaOdPodatku.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych",
    "ObliczenieZobowiazaniaPodatkowego.PIT36_PodatekPoOdliczeniach",
    "ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny",
    "ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_SumaNaleznychZaliczek",
    "ObliczenieZobowiazaniaPodatkowego.PIT36_RoznicaPomPodatkiemASumaZalNal",
    "ObliczenieZobowiazaniaPodatkowego.PIT36_RoznicaPomSumaZalNalAPodatkiem",
    "ObliczenieZobowiazaniaPodatkowego.PIT37_KwotaDoZaplaty",
    "ObliczenieZobowiazaniaPodatkowego.PIT37_Nadplata",
    "KwDoZaplaty.PIT36_SumaWplaconychZaliczek.PIT36_SumaWplaconychZaliczek_DodatkDzialan.Tak",
    "KwDoZaplaty.PIT36_SumaWplaconychZaliczek.PIT36_SumaWplaconychZaliczek_DodatkDzialan.Nie",
    "KwDoZaplaty.PIT36_KwotaDoZaplaty",
    "KwDoZaplaty.PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy",
    "KwDoZaplaty.PIT36_Nadplata",
    "KwDoZaplaty.PIT36_LacznaKwZwrotu",
    "DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy",
    "DodatkowyZwrotZTytuluUlgiNaDzieci.PIT37_LacznaKwZwrotu",
};

// Paths within a person's column.
const char* const kSciezkiKolumn[][2] = {
    {"OdliczeniaOdPodatkuMalzonkow", "PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna"},
    {"OdliczeniaOdPodatkuMalzonkow", "PIT36PIT37_ZagraniczneSkladkaZdrowotna.PIT36PIT37_ppZagraniczneSkladkaZdrowotna"},
    {"OdliczeniaOdPodatkuMalzonkow", "PIT36PIT37_OdliczeniaOdPodatku"},
    {"KwotaDoZaplatyMalzonkow", "PIT36_ZryczPodDochArt29_30_30a.PIT36_pp1ZryczPodDochArt29_30_30a"},
    {"KwotaDoZaplatyMalzonkow", "PIT36_ZryczPodDochArt29_30_30a.PIT36_pp2ZryczPodDochArt29_30_30a"},
    {"KwotaDoZaplatyMalzonkow", "PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5.PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5"},
    {"KwotaDoZaplatyMalzonkow", "PIT36_PodZaplaconyZaGranicaArt30aUst9.PIT36_pp2PodZaplaconyZaGranicaArt30aUst9"},
    {"KwotaDoZaplatyMalzonkow", "PIT36_RoznicaPomZryczPodAPodZaplZaGranica"},
    {"DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow",
     "PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow.Tak"},
    {"DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow",
     "PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_ppSkladNaUbezpZdrowPIT19A"},
    {"DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow",
     "PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci."
     "KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie"},
    {"ZryczPodDochArt44Ust1bMalzonkow", "PIT36_Ryczalt01"},
    {"OdsetkiArt22eUst1Pkt4IUst2Malzonkow", "PIT36_Odsetki12"},
    {"NalezneZalArt44Ust1Malzonkow", "PIT36_ZaliczkaDG06"},
    {"NalezneZalArt44Ust1a1cI7UstawyMalzonkow", "PIT36_ZaliczkaInna09"},
};

}  // namespace

// Every path in the two tables must resolve to a node. The first table is looked up from the
// return itself. The second is looked up in two steps, first the pair and then the column, because
// both columns hold members of the same names and only the pair tells them apart. A member renamed
// in a form class makes its path come back null here, and the failed path is printed.
TEST(DueStruktura, MemberPathsOfTheBinding) {
  DueFixture f;
  // The lookup walks the dotted path down through nested members, so a path also fails when one of
  // its middle parts is renamed or moved, not just its last one.
  for (const char* s : kSciezki) EXPECT_NE(f.skala->FindMember(QLatin1String(s)), nullptr) << s;
  for (const auto& s : kSciezkiKolumn) {
    TFormNode* para = f.skala->FindMember(QLatin1String(s[0]));
    // A missing pair has to stop the test, because the loop below calls through the pointer. A
    // missing box is merely reported, and the loop goes on to the next path.
    ASSERT_NE(para, nullptr) << s[0];
    // Children of the pair are counted from 0, unlike the accessors such as GetOdsetki, which
    // count columns from 1. The same relative path has to exist in both columns, so a member added
    // to one person's column alone would fail here.
    for (int k = 0; k < 2; ++k) EXPECT_NE(para->GetChilds(k)->FindMember(QLatin1String(s[1])), nullptr) << s[1];
  }
}

// The return belongs to the spouse (kdMal), so position and person do not run in the usual order:
// position 1 is the spouse and position 2 the taxpayer. That makes a lookup by person that simply
// assumed the taxpayer in column 1 fail.
TEST(DueStruktura, ColumnsByPositionAndByPerson) {
  DueFixture f(rroMalzonkowRazem, kdMal);
  auto* para = f.skala->ZryczPodDochArt44Ust1bMalzonkow;
  EXPECT_EQ(para->GetZryczPodDoch(1)->KogoDane(), kdMal);
  // Pointers are compared, so both accessors must hand out the same column object and not two
  // columns with equal contents.
  EXPECT_EQ(para->ZryczPodDochOsoby(kdPod), para->GetZryczPodDoch(2));
  EXPECT_EQ(f.skala->NalezneZalArt44Ust1a1cI7UstawyMalzonkow->NalezneZaliczkiOsoby(kdMal),
            f.skala->NalezneZalArt44Ust1a1cI7UstawyMalzonkow->GetNalezneZaliczki(1));
  // An undefined person is answered with a column too, and on this return it is the second one.
  // The lookup neither throws nor gives null for it.
  EXPECT_EQ(f.skala->KwotaDoZaplatyMalzonkow->KwotaDoZaplatyOsoby(kdUndef), f.KwOs(2));
  EXPECT_EQ(f.skala->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(kdMal), f.Odl(1));
  // Positions start at 1, so 0 is out of range. A wrong column gives std::out_of_range, while a
  // wrong month below gives ECalcEngineError. Code that catches one of them will not necessarily
  // catch the other.
  EXPECT_THROW(f.Odl(0), std::out_of_range);
  auto* odsetki = f.skala->OdsetkiArt22eUst1Pkt4IUst2Malzonkow->GetOdsetki(1);
  // 0 and 13 are the nearest values outside the months 1 to 12. Together with the lookup of month
  // 12 below they fix the upper limit from both sides.
  EXPECT_THROW(odsetki->GetKwotyWMiesiacach(0), ECalcEngineError);
  EXPECT_THROW(odsetki->GetKwotyWMiesiacach(13), ECalcEngineError);
  // The month in the member name has two digits, as in the paths PIT36_Odsetki12 and
  // PIT36_ZaliczkaDG06 above, and the number matches the argument with no shift by one.
  EXPECT_EQ(odsetki->GetKwotyWMiesiacach(12)->MemberName(), QStringLiteral("PIT36_Odsetki12"));
}

// A month's caption has three parts joined by CR LF: the title of the table, the month in Roman
// numerals and the name of the amount column. The comparison is exact, so a change of the line
// break or of one part shows up here.
TEST(DueStruktura, MonthCaptions) {
  DueFixture f;
  EXPECT_EQ(f.skala->ZryczPodDochArt44Ust1bMalzonkow->GetZryczPodDoch(1)->GetKwotyWMiesiacach(4)->Caption(),
            QString::fromUtf8("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy\r\nIV\r\nKwota "
                              "podatku"));
  // This month is taken from the second column, and its caption names no person.
  EXPECT_EQ(f.skala->OdsetkiArt22eUst1Pkt4IUst2Malzonkow->GetOdsetki(2)->GetKwotyWMiesiacach(9)->Caption(),
            QStringLiteral("Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy\r\nIX\r\nKwota odsetek"));
  // Month 9 closes the third quarter, and in this table the caption adds the quarter after the
  // month. The interest table above shows plain IX for the same month, so the quarter belongs to
  // the table and not to the month numeral.
  EXPECT_EQ(f.skala->NalezneZalArt44Ust1Malzonkow->GetNalezneZaliczki(1)->GetKwotyWMiesiacach(9)->Caption(),
            QString::fromUtf8("Należne zaliczki, o których mowa w art. 44 ust. 1 ustawy\r\nIX / III kwartał\r\nNależna "
                              "zaliczka"));
  // Month 11 closes no quarter, and the caption holds the bare numeral.
  EXPECT_EQ(f.skala->NalezneZalArt44Ust1a1cI7UstawyMalzonkow->GetNalezneZaliczki(1)->GetKwotyWMiesiacach(11)->Caption(),
            QString::fromUtf8("Należne zaliczki, o których mowa w art. 44 ust. 1a, 1c i 7 ustawy\r\nXI\r\nNależna "
                              "zaliczka"));
}

// The expected texts are put together from NumerPola() of the boxes they quote. The test therefore
// checks which box a caption refers to, and renumbering the form does not break it.
TEST(DueStruktura, CaptionsThatQuoteBoxes) {
  DueFixture f;
  // Foreign health contributions, by column.
  EXPECT_EQ(f.Odl(2)->PIT36PIT37_ZagraniczneSkladkaZdrowotna->Caption(),
            QString::fromUtf8("w tym zagraniczne małżonka, o których mowa w art. 27b ust. 1 pkt 2 ustawy - w wysokości "
                              "nieprzekraczającej kwoty z poz. ") +
                f.H(2)->NumerPola());
  // In the first column of this return the text speaks of the taxpayer in both of its parts, the
  // short title before the line break and the explanation after it.
  EXPECT_EQ(f.Ha(1)->Caption(),
            QString::fromUtf8("Składki na ubezpieczenie zdrowotne podatnika\r\nKwota składek na ubezpieczenie zdrowotne "
                              "podatnika, o które zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru tych "
                              "składek."));
  // The flat-rate tax quotes boxes 218 and 220 of its own column.
  TPIT36_KwotaDoZaplatyOsoby* k2 = f.KwOs(2);
  // Both quoted numbers are read from k2, the column that owns the caption. The order matters as
  // well: first the box of the tax under art. 30a ust. 1 pkt 1-5, then the tax paid abroad.
  EXPECT_EQ(k2->PIT36_ZryczPodDochArt29_30_30a->PIT36_pp1ZryczPodDochArt29_30_30a->Caption(),
            QString::fromUtf8("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli "
                              "podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
                k2->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(", ") +
                k2->PIT36_PodZaplaconyZaGranicaArt30aUst9->NumerPola() +
                QString::fromUtf8(" i w części L (w zł i gr - zgodnie z przypisem \"8)\")"));
  // In the second column the caption names the spouse, so the person is part of the text and is
  // not left to the layout.
  EXPECT_EQ(k2->PIT36_PodZaplaconyZaGranicaArt30aUst9->Caption(),
            QString::fromUtf8("Podatek zapłacony za granicą przez małżonka, o którym mowa w art. 30a ust. 9 ustawy - "
                              "możliwy do odliczenia przeliczony na złote"));
  // The question of the advances paid.
  TPIT36_SumaWplaconychZaliczek* w = f.Kw()->PIT36_SumaWplaconychZaliczek;
  // The question quotes two boxes from different sections. The target, the sum of advances paid,
  // comes first, and the source, the sum of advances due, comes second. Swapping them would still
  // read well but tell the user to copy the wrong way.
  EXPECT_EQ(w->PIT36_SumaWplaconychZaliczek_DodatkDzialan->Caption(),
            QString::fromUtf8("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH i pobranych przez płatników jest równa kwocie "
                              "zaliczek NALEŻNYCH?\r\nJeśli tak, to do poz. ") +
                w->NumerPola() + QString::fromUtf8(" można przenieść kwotę z poz. ") +
                f.Zob()->PIT36PIT37_SumaNaleznychZaliczek->NumerPola() +
                QString::fromUtf8(".\r\n\r\nCzy przenieść tę kwotę?"));
}

// The captions here refer to boxes in other columns and sections, so both columns and the shared
// entitled-difference box are needed at once.
TEST(DueStruktura, ChildReliefRefundBoxes) {
  DueFixture f;
  TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = f.skala->DodatkowyZwrotZTytuluUlgiNaDzieci;
  auto* k1 = s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(1);
  auto* k2 = s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(2);
  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* skladki = k1->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
  // The caption belongs to the sub-box but quotes the number of the box around it, whose sub-boxes
  // the program offers to fill.
  EXPECT_EQ(skladki->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Caption(),
            QString::fromUtf8("Czy program ma obliczyć wartości w podpolach poz. ") + skladki->NumerPola() +
                QStringLiteral(" (na podstawie utworzonych formularzy w tym rozliczeniu)?"));
  // Only the owner's column chooses the mode; both carry the same captions.
  auto* tryb1 = k1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
  auto* tryb2 = k2->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
  EXPECT_TRUE(tryb1->Enabled());
  EXPECT_FALSE(tryb2->Enabled());
  // The quoted range starts at the first column's difference box and ends at the entitled
  // difference, which both persons share.
  const QString d1 = k1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NumerPola();
  const QString p = s->PIT36PIT37_PrzyslugKwRoznicy->NumerPola();
  // The caption is read from the second column, yet it must quote the first column's number. A
  // caption built from its own column's box would not follow this rule.
  EXPECT_EQ(tryb2->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->Caption(),
            QStringLiteral("Kwoty w poz. ") + d1 + QStringLiteral(" - ") + p +
                QString::fromUtf8(" będą obliczone samodzielnie - dotyczy pozostałych sytuacji"));
  // Just the end of this long caption is compared, so its beginning may change without failing
  // here.
  EXPECT_TRUE(tryb1->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->Caption().endsWith(
      QString::fromUtf8("małżonek zmarł w trakcie roku podatkowego)")));
  // This caption repeats the wording of the automatic mode in quotation marks, including the same
  // box range. When that mode is reworded, the text here has to follow, or the user is sent to an
  // option he cannot find.
  EXPECT_EQ(s->PIT36PIT37_PrzyslugKwRoznicy->PIT36PIT37_ppPrzyslugKwRoznicy->Caption(),
            QString::fromUtf8("Przysługująca kwota różnicy z odrębnego PIT-36 / PIT-37 małżonka (dotyczy przypadku gdy "
                              "w poz. ") +
                tryb1->NumerPola() + QStringLiteral(" wybrano \"Kwoty w poz. ") + d1 + QStringLiteral(" - ") + p +
                QString::fromUtf8(" będą obliczone automatycznie na podstawie danych ...\")"));
  // The return answers the entitled difference and its sub-box.
  EXPECT_EQ(f.skala->PIT36PIT37_PrzyslugKwRoznicy(), s->PIT36PIT37_PrzyslugKwRoznicy);
  // The accessors on the return must give the very objects reached through the section, since the
  // comparison is between pointers. A value set through one route is then seen through the other.
  EXPECT_EQ(f.skala->PIT36PIT37_ppPrzyslugKwRoznicy(), s->PIT36PIT37_PrzyslugKwRoznicy->PIT36PIT37_ppPrzyslugKwRoznicy);
}

}  // namespace Due_Struktura_test
