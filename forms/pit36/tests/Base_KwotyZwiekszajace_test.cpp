// Lost reliefs of a PIT-36: the split between the reduction of the business
// and agricultural losses and the amounts increasing the base, the losses
// after the reductions, the confirmation and the checks.

#include "forms/pit36/tests/Base_Fixture.h"

#include <gtest/gtest.h>

namespace Base_KwotyZwiekszajace_test {

using namespace base_test;
using Tq2017::Suma;

namespace {

using Kw = std::optional<Currency>;
// An empty box, distinct from one holding 0: several rows of the table tell the two apart in their
// expected values.
const Kw brak = std::nullopt;

// Works on a PIT-36 from the start, and its helpers take the column number from 1. None of them
// recalculates, so a test must call Przelicz before it reads a computed box.
class KwotyFixture : public BaseFixture {
 public:
  explicit KwotyFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika) : BaseFixture(rodzaj) {
    UstawRodzaj(false);
  }
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* K(int k) const {
    return skala->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow->GetDochody(k);
  }
  void Straty(int k, Kw ldg, Kw ldspr) {
    Trzymaj(skala->DochodyDG->GetDochody(k)->PIT36_StrataDG, ldg);
    Trzymaj(skala->DochodyDSPR->GetDochody(k)->PIT36_StrataDSPR, ldspr);
  }
  void Utrata(int k, Kw p1, Kw p2, Kw p3) {
    TPIT36_UtrataPrawDoOdliczen* u = K(k)->PIT36_UtrataPrawDoOdliczen;
    Wpisz(u->PIT36_pp1UtrataPrawDoOdliczen, p1);
    Wpisz(u->PIT36_pp2UtrataPrawDoOdliczen, p2);
    Wpisz(u->PIT36_pp3UtrataPrawDoOdliczen, p3);
  }
  void Potwierdz(int k, bool tak) {
    TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* p = K(k)->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan;
    (tak ? static_cast<TEnumItem*>(p->Tak) : static_cast<TEnumItem*>(p->Nie))->SetValue(true);
  }
};

// The first five amounts are entered, the remaining seven expected. The first and third lost
// reliefs are set together against the business loss, the second against the agricultural one. On
// each side the reduction is the smaller of relief and loss and the excess increases the base; the
// last two fields are the losses after the reductions. The rows are filled by position, so the
// order of the fields is part of the table.
struct PodzialCase {
  const char* nazwa;
  Kw p1, p2, p3, ldg, ldspr;
  Kw razem, ibDG, ibDSPR, zmnDG, zmnDSPR, poDG, poDSPR;
};

class Podzial : public ::testing::TestWithParam<PodzialCase> {};

// The confirmation has to be Tak before the recalculation, since without it nothing is computed.
// The box for the total increase is also the parent of its business and agricultural parts, so it
// is read both as an amount and through its members.
TEST_P(Podzial, LostReliefsReduceTheLossFirst) {
  const PodzialCase& c = GetParam();
  KwotyFixture f;
  f.Straty(1, c.ldg, c.ldspr);
  f.Utrata(1, c.p1, c.p2, c.p3);
  f.Potwierdz(1, true);
  f.Przelicz();
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* k = f.K(1);
  TPIT36_KwotyWplywNaZwiekszeniePodstOpod* b = k->PIT36_KwotyWplywNaZwiekszeniePodstOpod;
  EXPECT_EQ(Wartosc(k->PIT36_UtrataPrawDoOdliczen), Suma({c.p1, c.p2, c.p3}));
  EXPECT_EQ(Wartosc(b), c.razem);
  EXPECT_EQ(Wartosc(b->PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG), c.ibDG);
  EXPECT_EQ(Wartosc(b->PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR), c.ibDSPR);
  EXPECT_EQ(Wartosc(k->PIT36_KwotyWplywNaZmniejszenieStratyDG), c.zmnDG);
  EXPECT_EQ(Wartosc(k->PIT36_KwotyWplywNaZmniejszenieStratyDSPR), c.zmnDSPR);
  EXPECT_EQ(Wartosc(k->PIT36_StrataDGPoZmniejszeniach), c.poDG);
  EXPECT_EQ(Wartosc(k->PIT36_StrataDSPRPoZmniejszeniach), c.poDSPR);
}

// In the row Obie the business side has 100.50 + 50 = 150.50 against a loss of 100: 100 reduces
// the loss and 50.50 increases the base. The agricultural 900 fits into 1000 and leaves 100. A
// loss used up exactly leaves its box empty, not 0, and a loss of 0 counts as no loss. With only
// the third relief filled, 300 reduces the loss but the loss afterwards is expected empty. An
// agricultural relief does not touch a business loss, as RolneBezStraty shows.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Podzial,
    ::testing::Values(
        // P1, P2, P3, LDG, LDSPR | 177, IB-DG, IB-DSPR, 179, 181, 183, 185
        PodzialCase{"WiekszeOdStraty", Zl(3000), brak, brak, Zl(1000), brak,
                    Zl(2000), Zl(2000), brak, Zl(1000), brak, brak, brak},
        PodzialCase{"MniejszeOdStraty", Zl(500), brak, brak, Zl(2000), brak,
                    Zl(0), Zl(0), brak, Zl(500), brak, Zl(1500), brak},
        PodzialCase{"BezStraty", Zl(400), brak, Zl(100), brak, brak,
                    Zl(500), Zl(500), brak, brak, brak, brak, brak},
        PodzialCase{"StrataZero", Zl(400), brak, brak, Zl(0), brak,
                    Zl(400), Zl(400), brak, brak, brak, brak, brak},
        PodzialCase{"TylkoP3", brak, brak, Zl(300), Zl(1000), brak,
                    Zl(0), Zl(0), brak, Zl(300), brak, brak, brak},
        PodzialCase{"RownaStracie", Zl(1000), brak, brak, Zl(1000), brak,
                    Zl(0), Zl(0), brak, Zl(1000), brak, brak, brak},
        PodzialCase{"RolneMniejsze", brak, Zl(200), brak, brak, Zl(700),
                    Zl(0), brak, Zl(0), brak, Zl(200), brak, Zl(500)},
        PodzialCase{"RolneWieksze", brak, Zl(900), brak, brak, Zl(700),
                    Zl(200), brak, Zl(200), brak, Zl(700), brak, brak},
        PodzialCase{"RolneBezStraty", brak, Zl(900), brak, Zl(50), brak,
                    Zl(900), brak, Zl(900), brak, brak, brak, brak},
        PodzialCase{"Obie", Zl(100, 50), Zl(900), Zl(50), Zl(100), Zl(1000),
                    Zl(50, 50), Zl(50, 50), Zl(0), Zl(100), Zl(900), brak, Zl(100)},
        PodzialCase{"Puste", brak, brak, brak, Zl(100), Zl(100),
                    brak, brak, brak, brak, brak, brak, brak}),
    [](const ::testing::TestParamInfo<PodzialCase>& i) { return std::string(i.param.nazwa); });

// Withdrawing the confirmation drops every computed value and hands the boxes
// to the user; on a PIT-37 nothing is computed and a box left from a PIT-36
// is emptied.
TEST(KwotyZwiekszajace, ComputedValuesGoWithTheConfirmationAndOnPIT37) {
  for (bool pit37 : {false, true}) {
    SCOPED_TRACE(pit37 ? "PIT-37" : "Nie");
    KwotyFixture f;
    f.Straty(1, Zl(2000), brak);
    f.Utrata(1, Zl(500), brak, brak);
    f.Potwierdz(1, true);
    f.Przelicz();
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* k = f.K(1);
    // These assertions prove that the first pass computed something, 2000 - 500 = 1500; without
    // them the emptiness checked later could come from boxes that were never filled.
    ASSERT_EQ(Wartosc(k->PIT36_StrataDGPoZmniejszeniach), Zl(1500));
    ASSERT_TRUE(k->PIT36_KwotyWplywNaZmniejszenieStratyDG->IsResultField());
    if (pit37) {
      f.UstawRodzaj(true);
    } else {
      f.Potwierdz(1, false);
    }
    f.Przelicz();
    TPFKwotowe* const pola[] = {k->PIT36_KwotyWplywNaZwiekszeniePodstOpod, k->PIT36_KwotyWplywNaZmniejszenieStratyDG,
                                k->PIT36_StrataDGPoZmniejszeniach};
    for (TPFKwotowe* p : pola) {
      EXPECT_TRUE(p->Empty()) << p->ClassName().toStdString();
      EXPECT_FALSE(p->IsResultField()) << p->ClassName().toStdString();
    }
  }
  // Unconfirmed, the user's amounts stand.
  KwotyFixture f;
  f.Straty(1, Zl(2000), brak);
  f.Utrata(1, Zl(500), brak, brak);
  f.Potwierdz(1, false);
  f.Przelicz();
  // The amount is typed after a pass with Nie already made and must outlast the next one.
  BaseFixture::Wpisz(f.K(1)->PIT36_KwotyWplywNaZwiekszeniePodstOpod, Zl(123));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.K(1)->PIT36_KwotyWplywNaZwiekszeniePodstOpod), Zl(123));
}

// "Nie" with all five boxes empty asks for the user's amounts, in the
// spouse's column too when the spouses are taxed jointly.
TEST(KwotyZwiekszajace, NieWithNoAmountsIsReported) {
  KwotyFixture f(rroMalzonkowRazem);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.set->SetCheckAllErrors(true);
  f.Utrata(1, Zl(500), brak, brak);
  f.Potwierdz(1, false);
  f.Potwierdz(2, false);
  f.Przelicz();
  auto* para = f.skala->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow;
  // Column 2 has no lost reliefs, yet Nie alone is enough for the message. The person is read from
  // the column, while the range of boxes runs from the first column's lost reliefs to the second
  // column's agricultural loss, whichever column reports.
  for (int k = 1; k <= 2; ++k) {
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* kol = f.K(k);
    const QString osoba = kol->GetKogoDane() == kdPod ? QStringLiteral("podatnika") : QString::fromUtf8("małżonka");
    EXPECT_EQ(Komunikaty(kol->PIT36_KwotyWplywNaZwiekszeniePodstOpod, errLow),
              QStringList{QString::fromUtf8("W poz. %1 wybrano \"Nie\" - w takim przypadku należy samodzielnie "
                                            "obliczyć kwoty w polach %2 w części zawierającej poz. %3-%4.")
                              .arg(kol->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->NumerPola(),
                                   osoba, para->GetDochody(1)->PIT36_UtrataPrawDoOdliczen->NumerPola(),
                                   para->GetDochody(2)->PIT36_StrataDSPRPoZmniejszeniach->NumerPola())});
  }
  // A typed 0 counts as an amount, so one filled box of the five withdraws the message.
  BaseFixture::Wpisz(f.K(1)->PIT36_StrataDSPRPoZmniejszeniach, Zl(0));
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(f.K(1)->PIT36_KwotyWplywNaZwiekszeniePodstOpod, errLow).isEmpty());
}

// Lost reliefs beside the revenue increase of the business or agricultural
// section, or beside income exempt in a special economic zone.
TEST(KwotyZwiekszajace, LostReliefsConflictWithOtherBoxes) {
  KwotyFixture f;
  f.Utrata(1, Zl(500), brak, brak);
  TPIT36_UtrataPrawDoOdliczen* u = f.K(1)->PIT36_UtrataPrawDoOdliczen;
  // The pass with the reliefs alone shows there is no conflict yet, so the later messages come
  // from the two boxes filled next.
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(u->PIT36_pp1UtrataPrawDoOdliczen, errMid).isEmpty());
  TPFKwotowe* przychDG = f.skala->DochodyDG->GetDochody(1)->PIT36_PrzychDG->PIT36_pp2PrzychDG;
  TPFKwotowe* przychDSPR = f.skala->DochodyDSPR->GetDochody(1)->PIT36_PrzychDSPR->PIT36_pp2PrzychDSPR;
  TPFKwotowe* zwolniony = f.Odliczenia(1)->PIT36_DochodZwolnionyOdPodatku;
  BaseFixture::Wpisz(przychDSPR, Zl(10));
  BaseFixture::Trzymaj(zwolniony, Zl(20));
  f.Przelicz();
  // Filling the agricultural box alone is enough, yet the message names the business one too. Both
  // messages sit on the first lost relief but cite the number of the sum box. The parentheses keep
  // the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Komunikaty(u->PIT36_pp1UtrataPrawDoOdliczen, errMid),
            (QStringList{QString::fromUtf8("Nie można jednocześnie wpisać kwot w poz. %1 lub/i %2 oraz %3.")
                             .arg(przychDG->NumerPola(), przychDSPR->NumerPola(), u->NumerPola()),
                         QString::fromUtf8("Nie można jednocześnie wpisać kwot w poz. %1 oraz %2.")
                             .arg(u->NumerPola(), zwolniony->NumerPola())}));
}

}  // namespace

}  // namespace Base_KwotyZwiekszajace_test
