// The PIT/O annexes in the set's rules across the spouses' returns: the
// joint maximum of a child both spouses claim and its division on a joint
// return, the copies of the computation choice and their disagreement, the
// same child on separate returns, box 8a, and the persons' IKZE total.

#include "forms/pito/tests/PITOFixture.h"

#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"

namespace TPITO_UlgaMalzonkow_test {

using namespace pito_test;
using namespace UPITO;
using koltar::testing::HasMessageAt;

namespace {

// An empty field becomes nullopt, so a test tells a field left blank from one calculated as zero.
std::optional<Currency> V(TPFKwotowe* p) { return p->Empty() ? std::nullopt : std::optional(p->GetValue()); }
// Here k counts child blocks from 1 as the form does, while the accessor counts from 0 and gives
// null outside 0 to 5.
TPITO_DaneIdentyfikacyjneDziecka* B(TPITO* p, int k) { return p->GetPITO_DaneIdentyfikacyjneDziecka(k - 1); }
// Both ends are included: 7, 12 ticks six months. Months outside the range keep their state.
void Miesiace(TPITO_OdliczeniePITOsoby* c, int od, int doM) {
  for (int m = od; m <= doM; ++m) c->PITO_OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
}
// The tax must leave room for the whole relief, or the expected amounts would be cut. In the joint
// test the two spouses together deduct 834.03 + 278.01 = 1112.04 zł, well below the 20000 zł held
// here. Health contributions are held at zero for both persons so that they take none of that
// room.
void Podatek(PITOFixture& f, Currency pPodatek) {
  PITOFixture::Trzymaj(f.skala->ObliczeniePodatku->PIT36PIT37_Podatek, pPodatek);
  for (int k = 1; k <= 2; ++k)
    PITOFixture::Trzymaj(f.skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k)->PIT36PIT37_SkladkaZdrowotna,
                         Zl(0));
}

TEST(UlgaMalzonkow, AJointReturnDividesTheMonthsBothSpousesClaimByHalves) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  Podatek(f, Zl(20000));
  TPITO* a1 = f.Dodaj();
  // The taxpayer claims twelve months through the whole-year box and the spouse July to December
  // by single months, so the overlap of six months has to be found across two ways of entry.
  B(a1, 1)->GetOdliczeniePIT(1)->PITO_OdliczenieCalyRok->SetValue(true);
  Miesiace(B(a1, 1)->GetOdliczeniePIT(2), 7, 12);
  f.Przelicz();
  // The first child: 92.67 zł a month, July to December claimed by both.
  EXPECT_EQ(V(B(a1, 1)->PITO_MaxKwUlgiNaDzieckoWspolna), Zl(556, 2));
  // With one child in the set, the set's joint total equals that child's joint maximum, 6 * 92.67
  // = 556.02.
  EXPECT_EQ(V(f.set->PITO_KwWspolnaUlgaNaDzieci), Zl(556, 2));
  // The taxpayer's own months in full plus the rounded half, the spouse the
  // rest of the joint part.
  EXPECT_EQ(V(B(a1, 1)->GetOdliczeniePIT(1)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci), Zl(834, 3));
  // The taxpayer gets 6 * 92.67 + 278.01 = 834.03 and the spouse 556.02 - 278.01 = 278.01.
  // Together they make 1112.04, twelve months of relief, so no month counts twice.
  EXPECT_EQ(V(B(a1, 1)->GetOdliczeniePIT(2)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci), Zl(278, 1));
  // The qualifier is needed because the helper Podatek above hides the fixture's accessor of the
  // same name. These two lines follow the shares from the child block into the deduction column of
  // each spouse.
  EXPECT_EQ(V(pito_test::Podatek(a1, 1)->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci), Zl(834, 3));
  EXPECT_EQ(V(pito_test::Podatek(a1, 2)->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci), Zl(278, 1));
}

TEST(UlgaMalzonkow, TheTaxpayersLockedChoiceAgainstTheSpousesIsKeptAndReported) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  TPITO* a1 = f.Dodaj();
  f.Przelicz();
  TPITO_pp1UlgaNaDzieci* wspolne = a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci;
  TPITO_pp1UlgaNaDzieci_pod* pod = wspolne->PITO_pp1UlgaNaDzieci_pod;
  TPITO_pp1UlgaNaDzieci_mal* mal = wspolne->PITO_pp1UlgaNaDzieci_mal;
  // Picking option 2 in the spouse's copy reaches 41a and the common field.
  mal->UlgaNaDzieciObliczanaPrzezProgram->SetValue(true);
  // Value() counts options from 0, so option 2 reads as 1. The choice was made in the spouse's
  // copy and spreads during this recalculation.
  f.Przelicz();
  EXPECT_EQ(pod->Value(), 1);
  EXPECT_EQ(wspolne->Value(), 1);
  // 41a locked at option 1 stays against option 3 in 42a.
  pod->UlgaNaDzieciObliczanaSamodzielnie->SetValue(true);
  f.Przelicz();
  // The lock is set after option 1 has gone through a recalculation and before the spouse's copy
  // changes. Without the lock the next pass could carry the spouse's new choice into pod, as it
  // did above, and there would be no disagreement to report.
  pod->SetCalcLockByUser(true);
  mal->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane->SetValue(true);
  f.CheckPass();
  f.Przelicz();
  // The common field sides with the taxpayer's locked copy, while the spouse's copy keeps its own
  // option 3, read as 2.
  EXPECT_EQ(pod->Value(), 0);
  EXPECT_EQ(wspolne->Value(), 0);
  EXPECT_EQ(mal->Value(), 2);
  // The field numbers are taken from the form, with the spouse's first and the taxpayer's twice,
  // because the message also names the field whose choice is used.
  const QString s1 = TError::FormatDefensively(
      QStringLiteral("Wyb\u00f3r w poz. %s nie jest zgodny z wyborem w poz. %s - popraw wprowadzone dane. Program do "
                     "oblicze\u0144 przyjmuje, \u017ce w tych dw\u00f3ch pozycjach wybrano to samo (uwzgl\u0119dnia "
                     "wyb\u00f3r z poz. %s)."),
      {mal->NumerPola(), pod->NumerPola(), pod->NumerPola()});
  EXPECT_THAT(pod, HasMessageAt(errHigh, s1));
}

TEST(UlgaMalzonkow, OnSeparateReturnsTheSameChildIsMatchedWithLettersAToZFoldedOnly) {
  // The first round differs just in the case of A to Z letters and must match. The second has
  // surnames differing in the case of Ł, which is not folded, so the children count as different
  // although their first names still match.
  for (const bool polski : {false, true}) {
    PITOFixture f(Zeznanie::PIT37, kdMal);
    Podatek(f, Zl(20000));
    auto* pod = static_cast<TPITSkala*>(f.set->AddForm(FormularzClass<TPITSkala>(), kdPod));
    ASSERT_NE(pod, nullptr);
    dynamic_cast<TEnumItem*>(pod->FindMember(QStringLiteral("PITSkala_CzymJestem.JestemPIT37")))->SetValue(true);
    dynamic_cast<TEnumItem*>(pod->FindMember(QStringLiteral("PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne")))
        ->SetValue(true);
    TPITO* aMal = f.Dodaj();
    TPITO* aPod = dynamic_cast<TPITO*>(pod->AnnexList(QStringLiteral("TPITO"))->AddItem());
    ASSERT_NE(aPod, nullptr);
    const QString imie[2] = {QStringLiteral("ALA"), QStringLiteral("ala")};
    const QString nazwisko[2] = {polski ? QStringLiteral("\u0141o\u015b") : QStringLiteral("Nowak"),
                                 polski ? QStringLiteral("\u0142o\u015b") : QStringLiteral("NOWAK")};
    // Index 0 is the taxpayer's annex and index 1 the spouse's; the names and the month ranges
    // below depend on this order.
    TPITO* a[2] = {aPod, aMal};
    for (int i = 0; i < 2; ++i) {
      B(a[i], 1)->PITO_ImieDziecka->SetValue(imie[i]);
      B(a[i], 1)->PITO_NazwiskoDziecka->SetValue(nazwisko[i]);
      // Twelve months against January to June leave six in common: 6 * 92.67 = 556.02.
      Miesiace(B(a[i], 1)->GetOdliczeniePIT(1), 1, i == 0 ? 12 : 6);
    }
    f.Przelicz();
    for (TPITO* p : a) {
      // A match must show the same joint maximum on both annexes, and no match must leave the
      // field empty, not zero.
      EXPECT_EQ(V(B(p, 1)->PITO_MaxKwUlgiNaDzieckoWspolna), polski ? std::nullopt : std::optional(Zl(556, 2)))
          << polski;
    }
  }
}

TEST(UlgaMalzonkow, Box8aOnAJointReturnWithPITOIsReported) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  TPITO* a1 = f.Dodaj();
  // Nothing else is entered on the annex, so the ticked box on a joint return is enough for the
  // message.
  a1->PITO_NieWypelniamDanychMalzonkaNaPITO->SetValue(true);
  f.CheckPass();
  f.Przelicz();
  EXPECT_THAT(a1->PITO_NieWypelniamDanychMalzonkaNaPITO,
              HasMessageAt(errMid, QStringLiteral(
                                       "Wybrano rodzaj rozliczenia \"Rozliczenie ma\u0142\u017conk\u00f3w RAZEM\" gdzie "
                                       "PIT/O do\u0142\u0105czono do PIT-36/PIT-37 lub/i odr\u0119bne PIT/O "
                                       "do\u0142\u0105czono do dw\u00f3ch PIT-28 - w takim przypadku nie zaznacza "
                                       "si\u0119 prze\u0142\u0105cznika \"Nie wype\u0142niam danych "
                                       "ma\u0142\u017conka\".")));
}

TEST(UlgaMalzonkow, EachSpousesIKZETotalReadsItsColumnOfTheJointReturn) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  f.Dochody(1, Zl(100000), Zl(100000));
  f.Dochody(2, Zl(100000), Zl(100000));
  TPITO* a1 = f.Dodaj();
  // The spouses' amounts differ so that totals read from the wrong column would not pass.
  Dochod(a1, 1)->PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE->SetValue(Zl(1000));
  Dochod(a1, 2)->PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE->SetValue(Zl(2000));
  f.Przelicz();
  for (TKogoDane k : {kdPod, kdMal}) {
    EXPECT_EQ(V(f.set->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(k)->WplatyNaIKZEOgolem),
              V(Dochod(a1, k == kdPod ? 1 : 2)->PITO_WplatyNaIKZE));
  }
  // The loop would also accept two empty fields as equal; a fixed amount for the spouse rules that
  // out.
  EXPECT_EQ(V(f.set->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(kdMal)->WplatyNaIKZEOgolem), Zl(2000));
}

}  // namespace

}  // namespace TPITO_UlgaMalzonkow_test
