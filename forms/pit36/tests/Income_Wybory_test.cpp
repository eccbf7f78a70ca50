/*
 * Checks the employment cost choices (number of relationships, commuting, separation allowance)
 * against other forms of the same person. The first test compares the return's own choice with its
 * PIT/ZG annexes and expects a message when they disagree. The second calls the predicates that
 * the choice fields offer over a list of PIT-11 forms. Those predicates take the list as an
 * argument, so that test needs no recomputation.
 */
#include "forms/pit36/tests/Income_Fixture.h"

#include "engine/TFormulDataList.h"
#include "forms/pit11/TPIT11.h"
#include "engine/TKwota2.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

#include <gtest/gtest.h>

namespace Income_Wybory_test {

using namespace income_test;

namespace income_test {

// The PIT/ZG stand-in with its employment choices (PIT36TestForms.h).
using pit36_test::TPITZG;

}  // namespace income_test

namespace {

// The annex class is registered before the annex list is used, and both annexes are added before
// the first recomputation. The message has to appear if just one annex says several.
TEST(WyboryKosztowSP, OneRelationshipWhileAPITZGSaysSeveral) {
  IncomeFixture f;
  f.set->RegisterFormularzClass(ZalacznikClass<TPITZG>());
  TFormulDataList* lista = f.skala->AnnexListOfPerson(QStringLiteral("TPITZG"), kdPod);
  if (!lista) GTEST_SKIP() << "the return has no PIT/ZG list yet";
  auto* zg1 = dynamic_cast<TPITZG*>(lista->AddItem());
  auto* zg2 = dynamic_cast<TPITZG*>(lista->AddItem());
  ASSERT_TRUE(zg1 && zg2);
  // Here 0 stands for one relationship and 1 for several, so zg2 is the annex that can clash and
  // the one whose field number the message must quote.
  pit36_test::IloscSPB(zg1)->SetValue(0);
  pit36_test::IloscSPB(zg2)->SetValue(1);
  // Part A's twin says "several" on both annexes and must not count.
  pit36_test::IloscSPA(zg1)->SetValue(1);
  TPIT36PIT37_ppKosztySPIloscSP* ilosc =
      f.SP(1)->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPIloscSP;
  // Several on the return agrees with zg2, and the differing zg1 is no reason for a message.
  ilosc->ZWieluSP->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(ilosc, errMid).isEmpty());

  ilosc->ZJednegoSP->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(ilosc, errMid),
            QStringList{QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"wiele\" "
                                          "stosunków pracy a w poz. %2 zaznaczono \"jeden\" stosunek pracy - popraw "
                                          "zaznaczenia.")
                            .arg(pit36_test::IloscSPB(zg2)->NumerPola(), ilosc->NumerPola())});
  // Not on a PIT-37.
  f.UstawRodzaj(true);
  EXPECT_TRUE(Komunikaty(ilosc, errMid).isEmpty());
}

TEST(WyboryKosztowSP, PredicatesOverThePersonsPIT11Forms) {
  IncomeFixture f;
  // Adds a PIT-11 of the person to the set. The predicates see only what is put into lista, so
  // each new form must also be pushed there.
  auto nowy = [&] { return static_cast<TPIT11*>(f.set->AddForm(FormularzClass<TPIT11>(), kdPod)); };
  TPIT11* bezDanych = nowy();
  bezDanych->SPKraj->IloscStosPracaSP->WiecejNizJeden->SetValue(true);  // no employment data: does not count
  bezDanych->SPKraj->KosztDodatekRozlakaSP->ZDodatkiem->SetValue(true);
  TListaPIT11 lista{bezDanych};
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = f.SP(1)->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  TPIT36PIT37_ppKosztySPIloscSP* ilosc = inf->PIT36PIT37_ppKosztySPIloscSP;
  TPIT36PIT37_ppKosztySPInfoDojazd* dojazd = inf->PIT36PIT37_ppKosztySPInfoDojazd;
  TPIT36PIT37_ppKosztySPDodatekZaRozlake* dodatek = inf->PIT36PIT37_ppKosztySPDodatekZaRozlake;
  EXPECT_FALSE(ilosc->PIT11ZIlosciaSP(lista));
  EXPECT_FALSE(dodatek->PIT11ZWyboremDodatku(lista));

  // A ticket cost of 10 is enough for this form to count. Its single box answers two questions at
  // once: several relationships, and with commuting.
  TPIT11* z = nowy();
  z->SPKraj->KosztBiletySP->SetValue(Zl(10));
  z->SPKraj->IloscStosPracaSP->WiecejNizJedenZDojazdem->SetValue(true);
  z->SPKraj->KosztDodatekRozlakaSP->BezDodatku->SetValue(true);
  lista.push_back(z);
  EXPECT_TRUE(ilosc->PIT11ZIlosciaSP(lista));
  EXPECT_TRUE(ilosc->PIT11ZWielomaSP(lista));
  EXPECT_FALSE(ilosc->PIT11ZJednymSP(lista));
  EXPECT_TRUE(dojazd->PIT11ZDojazdem(lista));
  EXPECT_FALSE(dojazd->PIT11BezDojazdu(lista));
  // The form without employment data has the allowance ticked, so a true result here would mean
  // that it was counted after all.
  EXPECT_FALSE(dojazd->PIT11ZDodatkiemZaRozlake(lista));
  EXPECT_TRUE(dodatek->PIT11ZWyboremDodatku(lista));
  EXPECT_TRUE(dodatek->PIT11BezDodatku(lista));
  EXPECT_FALSE(dodatek->PIT11ZDodatkiemZaRozlake(lista));

  // This form counts through its revenue and contradicts the previous one on all three choices.
  // The predicates ask whether at least one form matches, so those that were false for the list
  // now turn true.
  TPIT11* j = nowy();
  j->SPKraj->PrzychodSP->SetValue(Zl(100));
  j->SPKraj->IloscStosPracaSP->Jeden->SetValue(true);
  j->SPKraj->KosztDodatekRozlakaSP->ZDodatkiem->SetValue(true);
  lista.push_back(j);
  EXPECT_TRUE(ilosc->PIT11ZJednymSP(lista));
  EXPECT_TRUE(dojazd->PIT11BezDojazdu(lista));
  EXPECT_TRUE(dojazd->PIT11ZDodatkiemZaRozlake(lista));
  EXPECT_TRUE(dodatek->PIT11ZDodatkiemZaRozlake(lista));
}

}  // namespace

}  // namespace Income_Wybory_test
