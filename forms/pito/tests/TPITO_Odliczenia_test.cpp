// The deductions from income of PIT/O: the income cap and the 6 % limit, the
// chain of rows with its notices, the internet, new-technology, IKZE and
// other-relief rows, the total, the donee blocks and the rehabilitation
// details. Tables run one rule family over one person of a PIT-37, the
// spouse's column of a joint PIT-37 and a PIT-28.

#include "forms/pito/tests/PITOFixture.h"

#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Limity.h"

namespace TPITO_Odliczenia_test {

using namespace pito_test;
using namespace UPITO;

namespace {

// The program's message functions return an optional. A missing one turns into an empty string,
// which a test compares as a list of one empty text, so it cannot pass for a field without
// messages.
QString Tekst(const std::optional<BoxMessage>& m) { return m ? m->Text : QString(); }

// One rule family: the return, the column computed, the income cap M and
// the 6 % base of that column.
struct TRodzina {
  const char* Nazwa;
  Zeznanie Rodzaj;
  // 1 is the taxpayer's column and 2 the spouse's; SetUp copies it to k, which the helpers use to
  // reach the right fields.
  int Kolumna;
};

// Each TEST_P of Rodzina runs once for each row, so its numbers must hold for income on the tax
// scale and for lump-sum revenue alike. The joint row computes column 2 to show that the spouse's
// rules mirror the taxpayer's.
const TRodzina kRodziny[] = {
    {"OnePersonPIT37", Zeznanie::PIT37, 1},
    {"JointPIT37Spouse", Zeznanie::PIT37Wspolnie, 2},
    {"PIT28", Zeznanie::PIT28, 1},
};

class Rodzina : public ::testing::TestWithParam<TRodzina> {
 protected:
  void SetUp() override {
    // Two annexes are added in each case, because several rules say that rows are computed on the
    // first annex only while donations are gathered from both.
    f = std::make_unique<PITOFixture>(GetParam().Rodzaj);
    a1 = f->Dodaj();
    a2 = f->Dodaj();
    k = GetParam().Kolumna;
  }
  // Total income (or revenue) and the income (revenue) left after losses and
  // contributions.
  void Dochody(Currency pRazem, Currency pPoOdliczeniach) {
    // On a PIT-28 the amount left cannot be given directly, so the contributions are set to the
    // difference: 200000 in total with 5000 left gives contributions of 195000.
    if (f->pit28) {
      PITOFixture::Trzymaj(f->pit28->PIT28_RazemOgolemPrzychody, pRazem);
      PITOFixture::Trzymaj(f->pit28->PIT28_SkladkiZUS, pRazem - pPoOdliczeniach);
    } else {
      f->Dochody(k, pRazem, pPoOdliczeniach);
    }
  }
  UPITO::TOdliczeniaOdDochodu* S(TPITO* p) { return Dochod(p, k); }
  // blok is the zero-based index of the donee block within the annex. The result is the block's
  // amount field for column k, which holds the sub-fields for the single kinds of donation.
  TPITO_KwotaDarowizny* Darowizna(TPITO* p, int blok) {
    return p->PITO_InformacjaOObdarowanymIDarowiznie[blok]->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(k)
        ->PITO_KwotaDarowizny;
  }
  // Knows just the two kinds found in kRodziny, the joint PIT-37 counting as PIT37. A row with
  // another return would need its own case here, or the expected notices would name the wrong
  // return.
  MainReturn Rodzaj() const { return f->pit28 ? MainReturn::PIT28 : MainReturn::PIT37; }
  // Takes the wording from the program's own function, so the tests check which notice appears,
  // for which box and person, and not its phrasing. pPowyzej is true when rows above have already
  // used part of the income.
  QString InfoDochod(bool pPowyzej, TPFKwotowe* pWpis) {
    return Tekst(InfoSkorygowanoDoWysokosciDochodu(pPowyzej, Rodzaj(), pWpis->NumerPola(), k == 1));
  }

  std::unique_ptr<PITOFixture> f;
  TPITO* a1 = nullptr;
  TPITO* a2 = nullptr;
  int k = 1;
};

TEST_P(Rodzina, DonationsAreCappedByTheIncomeWhenItIsBelowSixPercent) {
  // 6 % of 200000 is 12000, more than the 5000 of income left, so the income is the limit that
  // binds.
  Dochody(Zl(200000), Zl(5000));
  // The first donation of 3000 leaves 2000 of income, the second is cut from 2500 to 2000, and the
  // third finds nothing left and becomes 0.
  Darowizna(a1, 0)->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(3000));
  Darowizna(a1, 1)->PITO_ppDarowiznaLimitowanaKultReligijnyKw->SetValue(Zl(2500));
  Darowizna(a1, 2)->PITO_ppDarowiznaLimitowanaKrwiodawstwoKw->SetValue(Zl(100));
  f->CheckPass();
  f->Przelicz();
  UPITO::TOdliczeniaOdDochodu* s = S(a1);
  EXPECT_EQ(s->PITO_MaxKwOdliczeniaOdDochodu->GetValue(), Zl(5000));
  EXPECT_EQ(s->PITO_Limit6ProcDarowizn->GetValue(), Zl(12000));
  EXPECT_EQ(s->PITO_DarowiznaLimitowanaPozytekPubliczny->GetValue(), Zl(3000));
  EXPECT_EQ(s->PITO_DarowiznaLimitowanaKultReligijny->GetValue(), Zl(2000));
  // The row has an entry, so a full cut gives 0.00 and not an empty row.
  EXPECT_EQ(s->PITO_DarowiznaLimitowanaKrwiodawstwo->GetValue(), Zl(0));
  EXPECT_EQ(s->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(5000));
  TPFKwotowe* wpis2 = s->PITO_DarowiznaLimitowanaKultReligijny->PITO_pp1DarowiznaLimitowanaKultReligijny;
  // Comparing whole lists also proves that the entry carries no second notice, such as the one
  // about the 6 % limit.
  EXPECT_EQ(MessagesOf(wpis2, errInfo), QStringList{InfoDochod(true, wpis2)});
  TPFKwotowe* wpis3 = s->PITO_DarowiznaLimitowanaKrwiodawstwo->PITO_pp1DarowiznaLimitowanaKrwiodawstwo;
  EXPECT_EQ(MessagesOf(wpis3, errInfo), QStringList{InfoDochod(true, wpis3)});
  // The first row was taken whole and must stay without a notice.
  EXPECT_TRUE(MessagesOf(s->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny,
                         errInfo)
                  .isEmpty());
  // Annex 2 never fills the rows.
  EXPECT_TRUE(S(a2)->PITO_DarowiznaLimitowanaPozytekPubliczny->Empty());
  EXPECT_TRUE(S(a2)->PITO_RazemOdliczeniaOdDochodu->Empty());
}

TEST_P(Rodzina, InternetTakesTheIncomeLeftAndZeroIsNotEmpty) {
  Dochody(Zl(200000), Zl(5000));
  UPITO::TOdliczeniaOdDochodu* s = S(a1);
  // The returned benefits come first and take 4700 of the 5000, which leaves 300 for an internet
  // entry of 500. That is below the relief's own yearly limit, so the notice speaks of the income.
  s->PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen->SetValue(Zl(4700));
  TPFKwotowe* internet = s->PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa;
  internet->SetValue(Zl(500));
  f->CheckPass();
  f->Przelicz();
  EXPECT_EQ(s->PITO_UlgaInternetowa->GetValue(), Zl(300));
  EXPECT_EQ(MessagesOf(internet, errInfo), QStringList{InfoDochod(true, internet)});
  EXPECT_EQ(s->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(5000));

  // With the other row cleared, an internet entry of exactly 0 is the only one left. Both the row
  // and the total must show 0.00, because empty would mean that nothing was entered.
  s->PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen->SetEmpty(true);
  internet->SetValue(Zl(0));
  f->Przelicz();
  EXPECT_FALSE(s->PITO_UlgaInternetowa->Empty());
  EXPECT_EQ(s->PITO_UlgaInternetowa->GetValue(), Zl(0));
  EXPECT_FALSE(s->PITO_RazemOdliczeniaOdDochodu->Empty());
  EXPECT_EQ(s->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(0));

  // An entry typed in annex 2 stays out.
  S(a2)->PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa->SetValue(Zl(100));
  f->Przelicz();
  EXPECT_TRUE(S(a2)->PITO_UlgaInternetowa->Empty());
  EXPECT_EQ(s->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(0));

  // Removing the last entry of annex 1 empties the total, although annex 2 still holds the 100
  // typed there.
  internet->SetEmpty(true);
  f->Przelicz();
  EXPECT_TRUE(s->PITO_UlgaInternetowa->Empty());
  EXPECT_TRUE(s->PITO_RazemOdliczeniaOdDochodu->Empty()) << "empty only when all ten rows are";
}

TEST_P(Rodzina, InternetAndIKZELimitsWithAmpleIncome) {
  // 100000 of income is far more than both entries, so only the yearly limits of the rows can cut
  // them: 900 becomes 760 and 6000 becomes 5115.60.
  Dochody(Zl(200000), Zl(100000));
  UPITO::TOdliczeniaOdDochodu* s = S(a1);
  TPFKwotowe* internet = s->PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa;
  TPFKwotowe* ikze = s->PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE;
  internet->SetValue(Zl(900));
  ikze->SetValue(Zl(6000));
  f->CheckPass();
  f->Przelicz();
  // The notices use the genitive of the person, chosen by the column under test.
  const QString p = k == 1 ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
  EXPECT_EQ(s->PITO_UlgaInternetowa->GetValue(), Zl(760));
  // The limit in the text is read from the limits table, while the amounts above are written out,
  // so a changed table shows up in the amounts.
  EXPECT_EQ(MessagesOf(internet, errInfo),
            QStringList{QStringLiteral("Skorygowano kwot\u0119 wydatk\u00f3w poniesionych z tytu\u0142u u\u017cytkowania "
                                       "sieci Internet %1 do %2 z\u0142.")
                            .arg(p, LimitPodatkowyJakoTekst(lpLimitRocznyWydatekNaInternet, 2017))});
  EXPECT_EQ(s->PITO_WplatyNaIKZE->GetValue(), Zl(5115, 60));
  // The notice sits on the entry but names the box of the computed row.
  EXPECT_EQ(MessagesOf(ikze, errInfo),
            QStringList{QStringLiteral("W poz. %1 kwot\u0119 wp\u0142at %2 na indywidualne konto zabezpieczenia "
                                       "emerytalnego (IKZE) skorygowano do g\u00f3rnego limitu %3 z\u0142.")
                            .arg(s->PITO_WplatyNaIKZE->NumerPola(), p,
                                 LimitPodatkowyJakoTekst(lpLimitMAXKwotaWplatNaIKZE, 2017))});
  // Ticking the square for relief used in earlier years takes the relief away altogether. The
  // entry of 900 stays, the row falls from 760 to 0, and the message now appears on the row
  // instead of on the entry.
  s->PITO_OkresKorzystZUlgiInternet->OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly->SetValue(true);
  f->Przelicz();
  EXPECT_EQ(s->PITO_UlgaInternetowa->GetValue(), Zl(0));
  EXPECT_EQ(MessagesOf(s->PITO_UlgaInternetowa, errInfo),
            QStringList{QStringLiteral("Odliczenie wydatk\u00f3w poniesionych z tytu\u0142u u\u017cytkowania sieci "
                                       "Internet %1 nie przys\u0142uguje, poniewa\u017c w poz. %2 zaznaczono kwadrat nr 2.")
                            .arg(p, s->PITO_OkresKorzystZUlgiInternet->NumerPola())});
}

TEST_P(Rodzina, DonationsOfAllAnnexesMeetInAnnexOne) {
  Dochody(Zl(200000), Zl(100000));
  // 300 in the first block of annex 1 and 200 in the third block of annex 2 meet as 500 in annex
  // 1's entry. The limits play no part, 6 % of 200000 being 12000.
  Darowizna(a1, 0)->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(300));
  Darowizna(a2, 2)->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(200));
  // A block whose only amounts are 0.00 is empty: no donee messages.
  Darowizna(a2, 4)->PITO_ppDarowiznaOdrebneUstawyKw->SetValue(Zl(0));
  f->CheckPass();
  f->Przelicz();
  TPFKwotowe* wpis = S(a1)->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny;
  EXPECT_EQ(wpis->GetValue(), Zl(500));
  // The block's own amount stays on the annex where it was typed; just the sum moves to annex 1,
  // and the same entry on annex 2 remains empty.
  EXPECT_EQ(Darowizna(a2, 2)->GetValue(), Zl(200));
  EXPECT_TRUE(S(a2)->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny->Empty());
  // The typed 0.00 still reaches the first annex as a zero. It counts as an amount for the sum,
  // though it does not make its block a filled one.
  EXPECT_EQ(S(a1)->PITO_DarowiznaOdrebneUstawy->PITO_pp1DarowiznaOdrebneUstawy->GetValue(), Zl(0));
  TPITO_InformacjaOObdarowanymIDarowiznie* zero = a2->PITO_InformacjaOObdarowanymIDarowiznie[4];
  EXPECT_TRUE(zero->SekcjaJestPusta());
  // An empty block must not ask for the donee's name or postal code.
  EXPECT_TRUE(MessagesOf(zero->PITO_NazwaObdarowanego).isEmpty());
  EXPECT_TRUE(MessagesOf(zero->PITO_KodPocztObdarowanego).isEmpty());
}

// The rows' names become test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Odliczenia, Rodzina, ::testing::ValuesIn(kRodziny),
                         [](const ::testing::TestParamInfo<TRodzina>& i) { return std::string(i.param.Nazwa); });

// --- rows of one kind of return ------------------------------------------------------------------

TEST(Odliczenia, SixPercentCapsTheDonationsWithItsNotice) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  // 6 % of 12000 is 720, well under the 10000 of income, so here the percentage binds and not the
  // income.
  f.Dochody(1, Zl(12000), Zl(10000));
  TPITO_KwotaDarowizny* d = a1->PITO_InformacjaOObdarowanymIDarowiznie[0]->PITO_KwotaDarowiznyMalzonkow
                                ->GetKwotaDarowizny(1)->PITO_KwotaDarowizny;
  // The first donation of 1000 is cut to 720, which uses up the limit, and the second of 100 falls
  // to 0.
  d->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(1000));
  d->PITO_ppDarowiznaLimitowanaKultReligijnyKw->SetValue(Zl(100));
  f.CheckPass();
  f.Przelicz();
  UPITO::TOdliczeniaOdDochodu* s = Dochod(a1, 1);
  // The block keeps the full 1000 + 100; the limit is applied in the deduction rows and not where
  // the donation is described.
  EXPECT_EQ(d->GetValue(), Zl(1100));
  EXPECT_EQ(s->PITO_DarowiznaLimitowanaPozytekPubliczny->GetValue(), Zl(720));
  EXPECT_EQ(s->PITO_DarowiznaLimitowanaKultReligijny->GetValue(), Zl(0));
  // The notice points to the total income box, as the 6 % is taken from that income and not from
  // what is left after contributions.
  const QString razem = f.skala->RazemDochodyMalzonkow->GetDochody(1)->PIT36PIT37_RazemDochod->NumerPola();
  TPFKwotowe* w1 = s->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny;
  TPFKwotowe* w2 = s->PITO_DarowiznaLimitowanaKultReligijny->PITO_pp1DarowiznaLimitowanaKultReligijny;
  // The first argument is false for the first row, cut by the limit alone, and true for the next,
  // whose limit was already used by the row above it.
  EXPECT_EQ(MessagesOf(w1, errInfo),
            QStringList{Tekst(InfoSkorygowanoDo6ProcentDochodu(false, MainReturn::PIT37, w1->NumerPola(), true, razem,
                                                               QString()))});
  EXPECT_EQ(MessagesOf(w2, errInfo),
            QStringList{Tekst(InfoSkorygowanoDo6ProcentDochodu(true, MainReturn::PIT37, w2->NumerPola(), true, razem,
                                                               QString()))});
}

// A PIT-36 box that keeps its value when the return turns into a PIT-37 no
// longer raises the donation limit there.
TEST(Odliczenia, MinorsIncomeCountsOnlyOnAPIT36) {
  PITOFixture f(Zeznanie::PIT36);
  TPITO* a1 = f.Dodaj();
  f.Dochody(1, Zl(10000), Zl(10000));
  // On the PIT-36 the base is 10000 + 5000, and 6 % of it gives 900. Once the return is a PIT-37
  // the base is 10000 again and the limit 600, although the 5000 was not cleared.
  f.Maloletnie(1, Zl(5000));
  f.Przelicz();
  UPITO::TOdliczeniaOdDochodu* s = Dochod(a1, 1);
  EXPECT_EQ(s->PITO_Limit6ProcDarowizn->GetValue(), Zl(900));
  f.Zaznacz("PITSkala_CzymJestem.JestemPIT37");
  f.Przelicz();
  EXPECT_EQ(s->PITO_Limit6ProcDarowizn->GetValue(), Zl(600));
}

TEST(Odliczenia, SixPercentIsRoundedFromItsFourDecimals) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  f.Dochody(1, Zl(1234, 56), Zl(1000));  // 6 % = 74,0736
  f.Przelicz();
  // The second argument of Zl counts grosze, so this is 74.07 and not 74.70.
  EXPECT_EQ(Dochod(a1, 1)->PITO_Limit6ProcDarowizn->GetValue(), Zl(74, 7));
}

struct TTechnologie {
  const char* Nazwa;
  Zeznanie Rodzaj;
  // Decides which field's messages are compared and also whose box number goes into the text.
  bool NaWierszu;  // the message is on the row (else on the entry)
  const char* Tekst;
};

// The same entry of 400 is reported for a different reason on each return: a PIT-37 holds no
// business income, a PIT-36 compares the amount with that income, and with a PIT-28 the box is not
// to be filled in.
const TTechnologie kTechnologie[] = {
    {"PIT37", Zeznanie::PIT37, false,
     "Kwot\u0119 wydatk\u00f3w podatnika na nabycie nowych technologii mo\u017cna odliczy\u0107 tylko od dochod\u00f3w "
     "osi\u0105gni\u0119tych z pozarolniczej dzia\u0142alno\u015bci gospodarczej."},
    {"PIT36", Zeznanie::PIT36, true,
     "Kwota w poz. %1 przekracza kwot\u0119 dochodu uzyskanego przez podatnika z pozarolniczej dzia\u0142alno\u015bci "
     "gospodarczej (wykazan\u0105 w cz\u0119\u015bci D.1 na PIT-36)."},
    {"PIT28", Zeznanie::PIT28, false,
     "Poz. %1 nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy za\u0142\u0105cznik PIT/O wraz z zeznaniem PIT-28."},
};

class Technologie : public ::testing::TestWithParam<TTechnologie> {};

TEST_P(Technologie, TheRowIsComputedAndFlaggedByReturnKind) {
  const TTechnologie& t = GetParam();
  PITOFixture f(t.Rodzaj);
  TPITO* a1 = f.Dodaj();
  if (f.pit28) {
    // Revenue alone is enough here. No contributions are set, so the 400 fits and no cut mixes
    // with the message.
    PITOFixture::Trzymaj(f.pit28->PIT28_RazemOgolemPrzychody, Zl(10000));
  } else {
    f.Dochody(1, Zl(10000), Zl(10000));
  }
  UPITO::TOdliczeniaOdDochodu* s = Dochod(a1, 1);
  TPFKwotowe* wpis = s->PITO_Technologie->PITO_pp1Technologie;
  wpis->SetValue(Zl(400));
  f.CheckPass();
  f.Przelicz();
  // The message does not change the amount: the row still takes the 400 and leaves the correction
  // to the user.
  EXPECT_EQ(s->PITO_Technologie->GetValue(), Zl(400));
  TPFKwotowe* cel = t.NaWierszu ? static_cast<TPFKwotowe*>(s->PITO_Technologie) : wpis;
  QString tekst = QString::fromUtf8(t.Tekst);
  // The PIT-37 text has no box number, and QString::arg prints a warning when there is no mark to
  // replace.
  if (tekst.contains(QStringLiteral("%1"))) tekst = tekst.arg(cel->NumerPola());
  EXPECT_EQ(MessagesOf(cel, errMid), QStringList{tekst});
}

INSTANTIATE_TEST_SUITE_P(Odliczenia, Technologie, ::testing::ValuesIn(kTechnologie),
                         [](const ::testing::TestParamInfo<TTechnologie>& i) { return std::string(i.param.Nazwa); });

TEST(Odliczenia, OtherReliefNeedsBothAKindAndAnAmount) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  TPITO* a1 = f.Dodaj();
  f.Dochody(1, Zl(10000), Zl(10000));
  f.Dochody(2, Zl(10000), Zl(10000));
  // One description serves both columns. With neither amount given, the message goes to the
  // taxpayer's entry and names the boxes of both spouses.
  a1->PITO_InneUlgiOdDochodu_opis->SetValue(QStringLiteral("ulga"));
  f.CheckPass();
  f.Przelicz();
  TPFKwotowe* w1 = Dochod(a1, 1)->PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu;
  TPFKwotowe* w2 = Dochod(a1, 2)->PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu;
  EXPECT_EQ(MessagesOf(w1, errMid),
            QStringList{QStringLiteral("Nie podano kwoty ulgi w poz. %1 lub/i %2.").arg(w1->NumerPola(), w2->NumerPola())});
  a1->PITO_InneUlgiOdDochodu_opis->SetEmpty(true);
  // An amount in the spouse's column alone is enough to require the kind, and it also keeps the
  // taxpayer's entry free of the message about a missing amount.
  w2->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(w1, errMid).isEmpty());
  EXPECT_EQ(MessagesOf(a1->PITO_InneUlgiOdDochodu_opis, errMid), QStringList{QStringLiteral("Nie podano rodzaju ulgi.")});
}

// --- donee blocks --------------------------------------------------------------------------------

TEST(Obdarowani, ABlockWithOnlyAnAmountNamesWhatIsMissing) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO_InformacjaOObdarowanymIDarowiznie* b = a1->PITO_InformacjaOObdarowanymIDarowiznie[1];
  // A single amount of 10 makes the block count as filled, and the donee's data become required.
  b->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(1)->PITO_KwotaDarowizny->PITO_ppDarowiznaOdrebneUstawyKw->SetValue(
      Zl(10));
  f.CheckPass();
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b->PITO_NazwaObdarowanego), QStringList{QStringLiteral("Nie podano nazwy pe\u0142nej.")});
  EXPECT_EQ(MessagesOf(b->PITO_KrajObdarowanego), QStringList{QStringLiteral("Nie podano kraju.")});
  EXPECT_EQ(MessagesOf(b->PITO_MiejscObdarowanego), QStringList{QStringLiteral("Nie podano miejscowo\u015bci.")});
  EXPECT_EQ(MessagesOf(b->PITO_NrDomuObdarowanego), QStringList{QStringLiteral("Nie podano numeru domu.")});
  EXPECT_EQ(MessagesOf(b->PITO_KodPocztObdarowanego), QStringList{QStringLiteral("Nie podano kodu pocztowego.")});
  // While the country is empty, neither the post office nor the street is asked for. Entering
  // Poland below makes the post office required, and the country is recognised in capitals too.
  EXPECT_TRUE(MessagesOf(b->PITO_PocztaObdarowanego).isEmpty());
  EXPECT_TRUE(MessagesOf(b->PITO_UlicaObdarowanego).isEmpty());
  b->PITO_KrajObdarowanego->SetValue(QStringLiteral("POLSKA"));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b->PITO_PocztaObdarowanego), QStringList{QStringLiteral("Nie podano poczty.")});
}

struct TKod {
  const char* Kraj;
  const char* Kod;
  // Tells whether the message about a wrong code is expected; a missing or foreign code is not
  // this table's concern.
  bool Blad;
};

class KodPocztowy : public ::testing::TestWithParam<TKod> {};

TEST_P(KodPocztowy, IsCheckedOnlyForPoland) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO_InformacjaOObdarowanymIDarowiznie* b = a1->PITO_InformacjaOObdarowanymIDarowiznie[0];
  b->PITO_KrajObdarowanego->SetValue(QString::fromUtf8(GetParam().Kraj));
  b->PITO_KodPocztObdarowanego->SetValue(QString::fromUtf8(GetParam().Kod));
  f.CheckPass();
  f.Przelicz();
  // The list is searched for the one message, so others on the same field do not disturb the
  // result.
  EXPECT_EQ(MessagesOf(b->PITO_KodPocztObdarowanego).contains(QStringLiteral("Wpisano niepoprawny kod pocztowy.")),
            GetParam().Blad);
}

// For Poland five digits pass when written together, with a space or with a hyphen, and the
// country may be in small letters. 00-95 has four digits and is wrong there, but the same code
// passes for Niemcy.
INSTANTIATE_TEST_SUITE_P(Obdarowani, KodPocztowy,
                         ::testing::Values(TKod{"polska", "00950", false}, TKod{"Polska", "00 950", false},
                                           TKod{"Polska", "00-950", false}, TKod{"Polska", "00-95", true},
                                           TKod{"Niemcy", "00-95", false}));

TEST(Obdarowani, ADoneeWithoutAmountsAndATypedEntryAreReported) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  TPITO* a1 = f.Dodaj();
  f.Dochody(1, Zl(10000), Zl(10000));
  TPITO_InformacjaOObdarowanymIDarowiznie* b = a1->PITO_InformacjaOObdarowanymIDarowiznie[0];
  // A name alone fills the block, so the missing amount has to be reported.
  b->PITO_NazwaObdarowanego->SetValue(QStringLiteral("Fundacja"));
  TPITO_KwotaDarowiznyMalzonkow* para = b->PITO_KwotaDarowiznyMalzonkow;
  f.CheckPass();
  f.Przelicz();
  // Without any sub-field filled the block's amount is empty, not zero.
  EXPECT_TRUE(para->GetKwotaDarowizny(1)->PITO_KwotaDarowizny->Empty());
  // The message is placed on the first sub-field of the taxpayer's column, where an amount can be
  // typed, but it names the totals of both columns because the return is joint.
  EXPECT_EQ(MessagesOf(para->GetKwotaDarowizny(1)->PITO_KwotaDarowizny->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw,
                       errLow),
            QStringList{QStringLiteral("Nie podano kwoty darowizny w odpowiednim podpolu do poz. %1 i/lub poz. %2.")
                            .arg(para->GetKwotaDarowizny(1)->PITO_KwotaDarowizny->NumerPola(),
                                 para->GetKwotaDarowizny(2)->PITO_KwotaDarowizny->NumerPola())});
  // A typed entry against the blocks stays and is reported.
  TPFKwotowe* wpis =
      Dochod(a1, 1)->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny;
  // The block would give 100. The 70 typed over it and locked as the user's own survives the
  // recalculation, and the message says that the amount should come from part D.
  para->GetKwotaDarowizny(1)->PITO_KwotaDarowizny->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(100));
  wpis->SetValue(Zl(70));
  wpis->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_EQ(wpis->GetValue(), Zl(70));
  EXPECT_EQ(MessagesOf(wpis, errMid),
            QStringList{QStringLiteral("Kwota w poz. %1 zostanie obliczona na podstawie kwot wpisanych w "
                                       "cz\u0119\u015bci(-ach) D. Prosz\u0119 wype\u0142ni\u0107 cz\u0119\u015b\u0107(-ci) "
                                       "D na PIT/O.")
                            .arg(wpis->NumerPola())});
}

// The parameter is the return itself, since the expected text differs only by the box number.
class BrakKwoty : public ::testing::TestWithParam<Zeznanie> {};

// A donee without amounts: one box named on a PIT-37 alone and on a PIT-28.
TEST_P(BrakKwoty, ADoneeWithoutAmountsNamesTheTaxpayersTotal) {
  PITOFixture f(GetParam());
  TPITO* a1 = f.Dodaj();
  TPITO_InformacjaOObdarowanymIDarowiznie* b = a1->PITO_InformacjaOObdarowanymIDarowiznie[3];
  b->PITO_NazwaObdarowanego->SetValue(QStringLiteral("Parafia"));
  f.CheckPass();
  f.Przelicz();
  TPITO_KwotaDarowizny* k1 = b->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(1)->PITO_KwotaDarowizny;
  EXPECT_EQ(MessagesOf(k1->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw, errLow),
            QStringList{QStringLiteral("Nie podano kwoty darowizny w odpowiednim podpolu do poz. %1.").arg(k1->NumerPola())});
  // A zero in a different sub-field is enough to silence the message: an amount has been given,
  // and the block's total becomes 0.00 instead of empty.
  k1->PITO_ppDarowiznaLimitowanaKultReligijnyKw->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_EQ(k1->GetValue(), Zl(0));
  EXPECT_TRUE(MessagesOf(k1->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw, errLow).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Obdarowani, BrakKwoty, ::testing::Values(Zeznanie::PIT37, Zeznanie::PIT28));

// --- rehabilitation -------------------------------------------------------------------------------

TEST(Rehabilitacja, MonthsAboveTheLimitAndCappedYearlyParts) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  // Income of 100000 keeps the cap away from the row, so the final amount equals the sum of the
  // parts.
  f.Dochody(1, Zl(100000), Zl(100000));
  TPITO_pp1Rehabilitacyjne* r = Dochod(a1, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
  // Medicines are settled month by month, and what exceeds 100 zlotys counts: 250 gives 150, while
  // 80 stays below and gives 0. A month without an entry stays empty.
  dynamic_cast<TPFKwotowe*>(r->PITO_ppLeki[0])->SetValue(Zl(250));
  dynamic_cast<TPFKwotowe*>(r->PITO_ppLeki[1])->SetValue(Zl(80));
  // The assistance dog is cut from 3000 to the yearly 2280 with a notice. The car stands exactly
  // at its limit of 2280, so it is kept whole and without one.
  r->PITO_PiesAsystujacy->SetValue(Zl(3000));
  r->PITO_SamochodOsobowy->SetValue(Zl(2280));
  r->PITO_OdliczeniaRehabilitacyjneBezLimitu->SetValue(Zl(10000));
  f.CheckPass();
  f.Przelicz();
  auto doOdl = [&](int m) { return dynamic_cast<TPFKwotowe*>(r->PITO_ppLekiDoOdliczenia[m]); };
  EXPECT_EQ(doOdl(0)->GetValue(), Zl(150));
  EXPECT_FALSE(doOdl(1)->Empty());
  EXPECT_EQ(doOdl(1)->GetValue(), Zl(0));
  EXPECT_TRUE(doOdl(2)->Empty());
  EXPECT_EQ(r->PITO_PiesAsystujacyDoOdliczenia->GetValue(), Zl(2280));
  EXPECT_EQ(MessagesOf(r->PITO_PiesAsystujacy, errInfo),
            QStringList{QStringLiteral("Skorygowano odliczenia rehabilitacyjne podatnika dotycz\u0105ce psa "
                                       "asystuj\u0105cego do limitu %1 z\u0142.")
                            .arg(LimitPodatkowyJakoTekst(lpLimitRocznyUtrzymaniePsaPrzewodnika, 2017))});
  EXPECT_EQ(r->PITO_SamochodOsobowyDoOdliczenia->GetValue(), Zl(2280));
  EXPECT_TRUE(MessagesOf(r->PITO_SamochodOsobowy, errInfo).isEmpty());
  // 150 for the medicines, 2280 for the dog, 2280 for the car and the unlimited 10000 make 14710,
  // which the deduction row takes over.
  EXPECT_EQ(r->GetValue(), Zl(150 + 2280 + 2280 + 10000));
  EXPECT_EQ(Dochod(a1, 1)->PITO_Rehabilitacyjne->GetValue(), Zl(14710));

  // Switched off: the calculated parts go, the user's own part stays.
  r->PITO_ppRehabNieObliczajAutomatem->SetValue(true);
  f.Przelicz();
  // The calculated 150 has to disappear, otherwise it could be taken for an amount the user
  // entered.
  EXPECT_TRUE(doOdl(0)->Empty());
  // Entered after switching off, the 200 survives the next recalculation and replaces the 150 in
  // the sum. The dog and the car keep their yearly cut, so the total becomes 14760.
  doOdl(0)->SetValue(Zl(200));
  f.Przelicz();
  EXPECT_EQ(doOdl(0)->GetValue(), Zl(200));
  EXPECT_EQ(r->GetValue(), Zl(200 + 2280 + 2280 + 10000));
}

// The same person's guide on a PIT-28's PIT/O and on a PIT-36's PIT/O: each
// keeps its own part, both exceed the yearly limit together.
TEST(Rehabilitacja, AGuideOverTwoReturnsFlagsBothAnnexes) {
  PITOFixture f(Zeznanie::PIT36);
  TPITO* naSkali = f.Dodaj();
  // The second return is added for the same person, kdPod, because the yearly limit belongs to the
  // person and not to the return.
  auto* pit28 = static_cast<TPIT28*>(f.set->AddForm(FormularzClass<TPIT28>(), kdPod));
  auto* na28 = dynamic_cast<TPITO*>(pit28->PIT28_PITyO->AddItem());
  ASSERT_NE(na28, nullptr);
  TPITO_pp1Rehabilitacyjne* r36 = Dochod(naSkali, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
  TPITO_pp1Rehabilitacyjne* r28 = Dochod(na28, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
  // Neither amount exceeds the limit alone, so both parts are kept whole. Together they make 2500,
  // which is too much, and the program reports it without deciding which annex should give way.
  r36->PITO_Przewodnik->SetValue(Zl(1000));
  r28->PITO_Przewodnik->SetValue(Zl(1500));
  f.CheckPass();
  f.Przelicz();
  EXPECT_EQ(r36->PITO_PrzewodnikDoOdliczenia->GetValue(), Zl(1000));
  EXPECT_EQ(r28->PITO_PrzewodnikDoOdliczenia->GetValue(), Zl(1500));
  const QString przekroczono = QStringLiteral(
      "Odliczenia rehabilitacyjne dotycz\u0105ce przewodnika przekraczaj\u0105 %1 z\u0142 - z wprowadzonych "
      "danych wynika, \u017ce \u0142\u0105cznie na wszystkich PIT/O podatnik chce odliczy\u0107 wi\u0119cej ni\u017c "
      "limit.").arg(LimitPodatkowyJakoTekst(lpLimitRocznyOplaceniePrzewodnikow, 2017));
  // Both annexes carry the same message, so the user sees it whichever one is open.
  EXPECT_EQ(MessagesOf(r36->PITO_Przewodnik, errMid), QStringList{przekroczono});
  EXPECT_EQ(MessagesOf(r28->PITO_Przewodnik, errMid), QStringList{przekroczono});
  // 1000 + 1280 makes 2280. Changing just the PIT-28 side must also clear the message on the other
  // return's annex, and a sum equal to the limit is still allowed.
  r28->PITO_Przewodnik->SetValue(Zl(1280));
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(r36->PITO_Przewodnik, errMid).isEmpty());
}

TEST(Rehabilitacja, TheUnlimitedExpensesCaptionListsTheKindsOneALine) {
  PITOFixture f(Zeznanie::PIT37Wspolnie);
  TPITO* a1 = f.Dodaj();
  // Column 2 is read so that the heading has to name the spouse. A caption is not a message, so
  // nothing is recalculated here.
  const QString c2 = Dochod(a1, 2)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->PITO_OdliczeniaRehabilitacyjneBezLimitu
                         ->Caption();
  const QStringList linie = c2.split(QStringLiteral("\r\n"));
  // Stops the test before linie[1] is read if the caption was not split into lines.
  ASSERT_GE(linie.size(), 3);
  EXPECT_EQ(linie.first(), QStringLiteral("Kwota (ma\u0142\u017conka) wydana na:"));
  EXPECT_EQ(linie[1], QStringLiteral("- adaptacj\u0119 i wyposa\u017cenie mieszka\u0144 oraz budynk\u00f3w mieszkalnych "
                                     "stosownie do potrzeb wynikaj\u0105cych z niepe\u0142nosprawno\u015bci;"));
  // Only the end of the last line is compared, which is enough to show that the list was not cut
  // short.
  EXPECT_TRUE(linie.last().endsWith(QStringLiteral("roku \u017cycia.")));
}

}  // namespace

}  // namespace TPITO_Odliczenia_test
