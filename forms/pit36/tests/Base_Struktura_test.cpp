// The member paths of the deduction and tax sections that the data-transfer
// layer binds, and the working variables of a PIT-36.

#include "forms/pit36/tests/Base_Fixture.h"

#include <gtest/gtest.h>

namespace Base_Struktura_test {

using namespace base_test;

namespace {

// Pairs a section, looked up from the scale form, with paths that are looked up from each of the
// section's two person columns, so an entry in sciezki must not repeat the name of the section.
struct Sciezki {
  const char* sekcja;
  std::vector<const char*> sciezki;
};

// Finds the k-th person column of a section, counting from 1, by walking the children in their
// order and counting those that are TFormulKogoData. With children caption, column, column and k =
// 2, the caption is passed over, n becomes 1 and then 2, and the third child is returned. A k of
// 0, or one above the number of columns, gives nullptr, which the caller has to check.
TFormNode* Kolumna(TFormNode* para, int k) {
  int n = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    // The cast has to stay on the left of &&, because ++n then runs for person columns alone; the
    // other way round, captions and similar children would shift the numbering.
    if (dynamic_cast<TFormulKogoData*>(para->GetChilds(i)) && ++n == k) return para->GetChilds(i);
  }
  return nullptr;
}

// The paths are plain strings, so the compiler does not notice when a member is renamed or moved
// to another parent. Here such a change shows up as a lookup that returns null.
TEST(BaseStruktura, BoundMemberPathsAreAnsweredInBothColumns) {
  BaseFixture f;
  // Neighbouring literals with no comma between them join into one path, as in the Art26eUst8
  // entry, where the first literal ends with a dot. A comma added there would split it into two
  // paths, the first of them ending in a dot.
  const std::vector<Sciezki> pary = {
      {"OdliczeniaOdDochoduStratMalzonkow",
       {"PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a", "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychSP",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychDG",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychDSPR",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychDzialOsob",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychNajem",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychPrawaAutorskie",
        "PIT36_StratyZLatUbieglych.PIT36_ppStratyZLatUbieglychInneZrodla", "PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS",
        "PIT36PIT37_ZagranicznaSkladkaZUS.PIT36PIT37_ppZagranicznaSkladkaZUS", "PIT36PIT37_DochodPoOdliczeniach"}},
      {"OdliczeniaOdDochoduMalzonkow",
       {"PIT36PIT37_OdliczeniaOdDochodu", "PIT36_KwKosztKwalifikWykazNaPITBR",
        "PIT36_OdliczZTytKosztKwalifikWRokuPodatk.PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan.Tak",
        "PIT36_OdliczZTytKosztKwalifikWRokuPodatk.PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan.Nie",
        "PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8."
        "PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan.Tak",
        "PIT36_DodatkowaObnizkaDochod.PIT36_ppDodatkowaObnizkaDochod",
        "PIT36_DochodZwolnionyOdPodatku.PIT36_ppDochodZwolnionyOdPodatku", "PIT36_ppOdsetkiOdKredytu",
        "PIT36_ppWydatkiMieszkDoOdliczOdDochodu"}},
      {"KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow",
       {"PIT36_UtrataPrawDoOdliczen.PIT36_pp1UtrataPrawDoOdliczen", "PIT36_UtrataPrawDoOdliczen.PIT36_pp2UtrataPrawDoOdliczen",
        "PIT36_UtrataPrawDoOdliczen.PIT36_pp3UtrataPrawDoOdliczen",
        "PIT36_UtrataPrawDoOdliczen.PIT36_UtrataPrawDoOdliczen_DodatkDzialan.Tak",
        "PIT36_UtrataPrawDoOdliczen.PIT36_UtrataPrawDoOdliczen_DodatkDzialan.Nie",
        "PIT36_KwotyWplywNaZwiekszeniePodstOpod", "PIT36_KwotyWplywNaZmniejszenieStratyDG",
        "PIT36_KwotyWplywNaZmniejszenieStratyDSPR", "PIT36_StrataDGPoZmniejszeniach",
        "PIT36_StrataDSPRPoZmniejszeniach"}},
      {"ObliczeniePodatkuMalzonkow",
       {"PIT36_DochodyOsiagnieteZaGranica.PIT36_ppDochodyOsiagnieteZaGranica.DochodyOsiagnieteZaGranicaSamodzielnie",
        "PIT36_DochodyOsiagnieteZaGranica.PIT36_ppDochodyOsiagnieteZaGranica.DochodyOsiagnieteZaGranicaPrzezProgram",
        "PIT36_PodatekZaplaconyZaGranica.PIT36_pp1aPodatekZaplaconyZaGranica."
        "DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie",
        "PIT36_PodatekZaplaconyZaGranica.PIT36_pp1aPodatekZaplaconyZaGranica."
        "DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram",
        "PIT36_PodatekZaplaconyZaGranica.PIT36_pp1PodatekZaplaconyZaGranica",
        "PIT36_PodatekZaplaconyZaGranica.PIT36_pp2PodatekZaplaconyZaGranica"}},
      {"PIT36_StratyZLatUbieglychOpis.PIT36_StratyZLatUbieglychOpisMalzonkow", {"PIT36_ppStratyZLatUbieglychOpis"}}};
  for (const Sciezki& p : pary) {
    TFormNode* para = f.skala->FindMember(QLatin1String(p.sekcja));
    // A missing section ends the test here, since Kolumna calls through para without checking it.
    ASSERT_NE(para, nullptr) << p.sekcja;
    // Both columns must answer the same list, so the 11 paths of the first section make 22
    // lookups.
    for (int k = 1; k <= 2; ++k) {
      TFormNode* kolumna = Kolumna(para, k);
      ASSERT_NE(kolumna, nullptr) << p.sekcja;
      // EXPECT rather than ASSERT lets one run report each missing path, and the message gives the
      // section, the column and the path.
      for (const char* s : p.sciezki) EXPECT_NE(kolumna->FindMember(QLatin1String(s)), nullptr) << p.sekcja << " " << k << " " << s;
    }
  }
  // These paths belong to sections that are not split by person here, so they start at the form,
  // carry the section as their first part and are looked up once.
  for (const char* s :
       {"OdliczeniaOdDochodu.PIT36PIT37_OdsetkiOdKredytu", "OdliczeniaOdDochodu.PIT36PIT37_OdliczeniaMieszkanioweOdDochodu",
        "OdliczeniaOdDochodu.PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu",
        "OdliczeniaOdDochodu.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych",
        "OdliczeniaOdDochodu.PIT37_DochodPoOdliczeniach", "ObliczeniePodatku.PIT36_DochodDoOpodatkowania",
        "ObliczeniePodatku.PIT36PIT37_PodstawaObliczeniaPodatku", "ObliczeniePodatku.PIT36PIT37_ObliczonyPodatek",
        "ObliczeniePodatku.PIT36PIT37_DoliczeniaDoPodatku", "ObliczeniePodatku.PIT36PIT37_Podatek"}) {
    EXPECT_NE(f.skala->FindMember(QLatin1String(s)), nullptr) << s;
  }
}

// Captions carry the person of the column.
TEST(BaseStruktura, CaptionsNameThePersonOfTheColumn) {
  BaseFixture f;
  // The same member exists in both columns and differs in the closing word: podatnika in column 1,
  // małżonka in column 2.
  EXPECT_EQ(f.Straty(1)->PIT36PIT37_SkladkaZUS->Caption(), QString::fromUtf8("Składki na ubezpieczenia społeczne podatnika"));
  EXPECT_EQ(f.Straty(2)->PIT36PIT37_SkladkaZUS->Caption(), QString::fromUtf8("Składki na ubezpieczenia społeczne małżonka"));
  // This caption ends with the number of the contributions box of the same column. The expected
  // text asks that box for its number, so a change in the numbering of the form does not break the
  // test.
  EXPECT_EQ(f.Straty(2)->PIT36PIT37_ZagranicznaSkladkaZUS->Caption(),
            QString::fromUtf8("w tym zagraniczne małżonka, o których mowa w art. 26 ust. 1 pkt 2a ustawy - w wysokości "
                              "nieprzekraczającej kwoty z poz. ") +
                f.Straty(2)->PIT36PIT37_SkladkaZUS->NumerPola());
  EXPECT_EQ(f.Zagranica(2)->PIT36_PodatekZaplaconyZaGranica->PIT36_pp2PodatekZaplaconyZaGranica->Caption(),
            QString::fromUtf8("Podatek małżonka zapłacony za granicą przeliczony na złote"));
}

// Working fields are variables of the form on a PIT-36 only; the printed
// boxes never are.
TEST(BaseStruktura, WorkingFieldsAreVariablesOfAPIT36) {
  BaseFixture f;
  // These nodes are fetched once and used in both passes, so the flag has to follow the kind of
  // the form on nodes that already exist.
  TPIT36_DochodyOsiagnieteZaGranica* zg = f.Zagranica(1)->PIT36_DochodyOsiagnieteZaGranica;
  TPIT36_StratyZLatUbieglych* straty = f.Straty(1)->PIT36_StratyZLatUbieglych;
  // PIT-36 comes first and PIT-37 second on one form, so the second pass also shows that a working
  // field gives up its flag after the switch and does not merely start without it.
  for (const bool pit37 : {false, true}) {
    f.UstawRodzaj(pit37);
    SCOPED_TRACE(pit37 ? "PIT-37" : "PIT-36");
    // The expected value is !pit37, that is true in the first pass and false in the second. The
    // fields checked this way are taken from the foreign income, foreign tax, past losses and
    // exempt income groups.
    EXPECT_EQ(zg->PIT36_ZagranicaDochodSPMetProgres->ZmiennaFormularza(), !pit37);
    EXPECT_EQ(f.Zagranica(1)->PIT36_PodatekZaplaconyZaGranica->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon
                  ->ZmiennaFormularza(),
              !pit37);
    EXPECT_EQ(straty->PIT36_StratyZLatUbieglychOgol->ZmiennaFormularza(), !pit37);
    EXPECT_EQ(f.Odliczenia(1)->PIT36_DochodZwolnionyOdPodatku->PIT36_ppDochodZwolnionyOdPodatku->ZmiennaFormularza(),
              !pit37);
    // The group node itself and the boxes below it are expected to stay out of the variables under
    // both kinds, hence a plain false.
    EXPECT_FALSE(zg->ZmiennaFormularza());
    EXPECT_FALSE(zg->PIT36_ppDochodyOsiagnieteZaGranica->ZmiennaFormularza());
    EXPECT_FALSE(straty->PIT36_ppStratyZLatUbieglychSP->ZmiennaFormularza());
    // Unlike the working fields above, this amount is expected to be a variable under both kinds.
    EXPECT_TRUE(f.Podatek()->PIT36PIT37_ObliczonyPodatek->PIT36PIT37_KwZmniejszajacaPodatek->ZmiennaFormularza());
  }
}

}  // namespace

}  // namespace Base_Struktura_test
