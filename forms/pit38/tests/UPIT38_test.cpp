// PIT-38: the PIT-8C component, the PIT/ZG sub-boxes, income, loss and the
// tax at the typed rate, the foreign-tax credits, the lump-sum block with its
// footnote note, the months, the 1% limit and the annex lists of a loaded
// return.

#include "engine/ECalcEngineError.h"
#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/pit38/RejestracjaPIT38.h"
#include "forms/pit38/UPIT38.h"
#include "forms/pit8c/RejestracjaPIT8C.h"
#include "forms/pit8c/TPIT8C.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/uspw/uUSPW.h"
#include "taxyear/TPITGlobalSettings.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <QHash>

#include <gtest/gtest.h>

namespace UPIT38_test {

using namespace koltar::testing;

namespace {

// Decodes UTF-8 explicitly, so that expected texts with Polish letters compare equal to the
// messages and captions of the boxes.
QString U(const char* s) { return QString::fromUtf8(s); }

// A table of box numbers that knows one identifier, the difference box. QHash::value answers any
// other identifier with an empty string, so a wrong identifier would show up as an empty label in
// the note.
class TNumeryPol : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override { return FNumery.value(pAnalytic); }
  QHash<QString, QString> FNumery{{QStringLiteral("PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"),
                                   QStringLiteral("37")}};
};

// Every form class used by the tests has to be registered before AddForm or a load can ask for it
// by name. The load test builds its target set here as well, so the saving and the loading set
// know the same classes.
std::unique_ptr<TZestawFormularzy> Zestaw() {
  auto set = CheckedSet();
  RejestrujPITZG(set.get());
  RejestrujPIT38(set.get());
  RejestrujPIT8C(set.get());
  RejestrujORDZU(set.get());
  RejestrujUSPW(set.get());
  return set;
}

// The set is a member initializer, so it is complete with its registered classes before SetUp adds
// the form. The pointer pit stays valid only as long as the form remains in that set.
class PIT38Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class is looked up by its name, the way a registered form is found, and the static_cast
    // relies on that name belonging to TPIT38; the assertion below checks only for null.
    pit = static_cast<TPIT38*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT38")), kdPod));
    ASSERT_NE(pit, nullptr);
  }
  // Values typed with SetValue reach the dependent boxes through this run, so each test calls it
  // between typing and reading.
  void Przelicz() { Drain(set.get()); }
  // Reports a failed creation with EXPECT_NE, because the ASSERT macros of gtest can't be used in
  // a function that returns a value.
  TPITZG* DodajZG() {
    auto* zg = dynamic_cast<TPITZG*>(pit->InnePrzychody->PITyZG->AddPITZG());
    EXPECT_NE(zg, nullptr);
    return zg;
  }
  // In these shortcuts the letter a marks the domestic sub-box, which the tests type or a PIT-8C
  // fills, and b the foreign one, which is filled from the PIT/ZG annexes.
  TPFKwotowe* P22a() { return pit->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych; }
  TPFKwotowe* P22b() { return pit->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy; }
  TPFKwotowe* P23a() { return pit->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty; }
  TPFKwotowe* P23b() { return pit->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_KosztyZZagranicy; }
  TPFKwotowe* P32a() { return pit->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b; }

  std::unique_ptr<TZestawFormularzy> set = Zestaw();
  TPIT38* pit = nullptr;
};

}  // namespace

TEST_F(PIT38Test, TheFormAndNothingTyped) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-38"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("12"));
  EXPECT_EQ(pit->SymbolFormularza(), QStringLiteral("PIT-38"));
  EXPECT_EQ(pit->PIT38_Rok->Min(), 0);
  // The caption quotes the numbers of two other boxes, so it is compared with their NumerPola and
  // not with fixed numbers.
  EXPECT_TRUE(pit->PIT38_ZryczPodDochArt29_30_30a->Caption().endsWith(
      pit->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(" i ") +
      pit->PIT38_PodatekZaplZaGranicaArt30aUst9->NumerPola() + U(" oraz w części F")));
  EXPECT_EQ(pit->FindMember(QStringLiteral("PIT38_PodatekNalezny")), pit->PIT38_PodatekNalezny);
  Przelicz();
  // An untouched return must leave these boxes without a value, which is not the same as zero: a
  // calculation that wrote 0.00 here would fail the test.
  for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{
           pit->PrzychodyPIT8C->PIT38_PrzychPIT8C, pit->PrzychodyPIT8C->PIT38_KosztyPIT8C,
           pit->InnePrzychody->PIT38_InnePrzychody_Przych, pit->PIT38_RazemPrzych, pit->PIT38_RazemKoszty,
           pit->PIT38_RazemDochod, pit->PIT38_RazemStrata, pit->PIT38_PodstawaObliczeniaPodatku,
           pit->PIT38_PodatekOdDochArt30b, pit->PIT38_PodatekZaplZaGranicaArt30bUst5a5b, pit->PIT38_PodatekNalezny,
           pit->PIT38_ZryczPodDochArt29_30_30a, pit->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5,
           pit->PIT38_PodatekZaplZaGranicaArt30aUst9}) {
    EXPECT_FALSE(Wartosc(p).has_value()) << p->MemberName().toStdString();
  }
  // These two hold zero even on an untouched return: the difference box writes a value in every
  // calculation, and the amount to pay includes it.
  EXPECT_EQ(Wartosc(pit->PIT38_RoznicaPomZryczPodAPodZaplZaGranica), Zl(0));
  EXPECT_EQ(Wartosc(pit->PIT38_KwotaDoZaplaty), Zl(0));
  EXPECT_TRUE(pit->PIT38_IloscPITZG->Empty());
  EXPECT_TRUE(pit->PIT38_InneInformacje->Empty());
}

// One row of inputs and expected results. An empty optional means "not typed" for straty and
// stawka, and "the box must have no value" for the four results. The flag wymagana expects the
// rate to be required, and nadDochod expects the message about past losses above the income.
struct DochodCase {
  const char* name;
  Currency przychod, koszty;
  std::optional<Currency> straty;
  std::optional<double> stawka;
  std::optional<Currency> dochod, strata, podstawa, podatek;
  bool wymagana, nadDochod;
};

class PIT38Dochod : public PIT38Test, public ::testing::WithParamInterface<DochodCase> {};

TEST_P(PIT38Dochod, IncomeLossBaseAndTax) {
  const DochodCase& p = GetParam();
  P22a()->SetValue(p.przychod);
  P23a()->SetValue(p.koszty);
  // An absent input is not typed at all, since typing zero would be a different case from leaving
  // the box empty.
  if (p.straty) pit->PIT38_StratyZLatUbieglych->SetValue(*p.straty);
  if (p.stawka) pit->PIT38_StawkaPodatku->SetValue(*p.stawka);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_RazemDochod), p.dochod);
  EXPECT_EQ(Wartosc(pit->PIT38_RazemStrata), p.strata);
  EXPECT_EQ(Wartosc(pit->PIT38_PodstawaObliczeniaPodatku), p.podstawa);
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekOdDochArt30b), p.podatek);
  EXPECT_EQ(pit->PIT38_StawkaPodatku->Required(), p.wymagana);
  // The message is expected only when the rate is required and missing; with a zero base or a loss
  // an empty rate must stay silent.
  EXPECT_EQ(MessagesOf(pit->PIT38_StawkaPodatku, errLow).contains(U("Nie podano stawki podatku.")),
            p.wymagana && !p.stawka);
  // The complete list of errors is compared, so another error of this level on the losses box
  // would fail the row too.
  EXPECT_EQ(MessagesOf(pit->PIT38_StratyZLatUbieglych, errHigh),
            p.nadDochod ? QStringList{TError::FormatDefensively(U("Kwota straty z lat ubiegłych przekracza dochód z "
                                                                 "poz. %s."),
                                                               {pit->PIT38_RazemDochod->NumerPola()})}
                        : QStringList{});
}

// Equal revenue and costs give an income and a loss of zero at once, not two empty boxes. With
// 6000.40 of revenue and 1000 of costs the income is 5000.40, so past losses of 6000 push the base
// down to 0 and raise the message. With 12000 and 2000 the base is 10000 and the tax at 19% is
// 1900. The rate is required only in the rows with a base above zero.
INSTANTIATE_TEST_SUITE_P(
    Dochody, PIT38Dochod,
    ::testing::Values(DochodCase{"EqualRevenueAndCosts", Zl(1000), Zl(1000), {}, {}, Zl(0), Zl(0), Zl(0), {}, false,
                                 false},
                      DochodCase{"EqualWithRate", Zl(1000), Zl(1000), {}, 19.0, Zl(0), Zl(0), Zl(0), Zl(0), false,
                                 false},
                      DochodCase{"PastLossesAboveTheIncome", Zl(6000, 40), Zl(1000), Zl(6000), 19.0, Zl(5000, 40), {},
                                 Zl(0), Zl(0), false, true},
                      DochodCase{"BaseAndRate", Zl(12000), Zl(2000), {}, 19.0, Zl(10000), {}, Zl(10000), Zl(1900),
                                 true, false},
                      DochodCase{"RateMissing", Zl(12000), Zl(2000), {}, {}, Zl(10000), {}, Zl(10000), {}, true, false},
                      DochodCase{"Loss", Zl(100), Zl(300), {}, {}, {}, Zl(200), {}, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The foreign income is 2000 - 500 = 1500 and the domestic one 1500, together 3000, so the tax is
// 19% of it, 570. The foreign share of that tax is 570 * 1500 / 3000 = 285. The 400 paid abroad is
// above this cap, so 285 is credited and 570 - 285 = 285 remains due.
TEST_F(PIT38Test, TheForeignCreditOfArt30bIsCappedByTheShareOfTheTax) {
  TPITZG* zg = DodajZG();
  zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(2000));
  zg->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery->SetValue(Zl(500));
  zg->PIT38->PITZG_PodatekPapiery->SetValue(Zl(400));
  P22a()->SetValue(Zl(1500));
  pit->PIT38_StawkaPodatku->SetValue(19.0);
  Przelicz();
  EXPECT_EQ(Wartosc(P22b()), Zl(2000));
  EXPECT_EQ(Wartosc(P23b()), Zl(500));
  EXPECT_EQ(Wartosc(pit->PIT38_RazemDochod), Zl(3000));
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekOdDochArt30b), Zl(570));
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekZaplZaGranicaArt30bUst5a5b), Zl(285));
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekNalezny), Zl(285));
  EXPECT_EQ(pit->PIT38_IloscPITZG->GetValue(), 1);
}

// Foreign tax with neither foreign revenue nor foreign costs gives a credit of zero, not an empty
// box. The message lands on the foreign revenue sub-box, where the missing amount belongs, and not
// on the tax.
TEST_F(PIT38Test, ForeignTaxWithoutForeignAmountsGivesZeroAndTheMessage) {
  TPITZG* zg = DodajZG();
  zg->PIT38->PITZG_PodatekPapiery->SetValue(Zl(100));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekZaplZaGranicaArt30bUst5a5b), Zl(0));
  EXPECT_EQ(MessagesOf(P22b(), errHigh),
            QStringList{U("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku.")});
}

// Both annexes carry revenue, 100 and 900, so a disabled annex that still counted would show as
// 1000 in the sum and as 2 in the count.
TEST_F(PIT38Test, ADisabledPITZGAddsNothingAndIsNotCounted) {
  TPITZG* a = DodajZG();
  TPITZG* b = DodajZG();
  a->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(100));
  b->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(900));
  b->SetEnabled(false);
  Przelicz();
  EXPECT_EQ(Wartosc(P22b()), Zl(100));
  EXPECT_EQ(pit->PIT38_IloscPITZG->GetValue(), 1);
  // A typed count that differs names the return.
  pit->PIT38_IloscPITZG->SetValue(2);
  // The lock keeps the typed 2 through the recalculation, so that it can be compared with the one
  // enabled annex.
  pit->PIT38_IloscPITZG->SetCalcLockByUser(true);
  Przelicz();
  EXPECT_THAT(pit->PIT38_IloscPITZG,
              HasMessageAt(errHigh, U("Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/ZG do "
                                      "tego PIT-38.")));
}

TEST_F(PIT38Test, Box36IsCappedPartByPartAndBox37IsBuiltFromTwoParts) {
  pit->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5->SetValue(Zl(100));
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(120));
  pit->PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5->SetValue(Zl(100, 50));
  pit->PIT38_pp2PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekZaplZaGranicaArt30aUst9), Zl(150));
  // The cap applies only inside the sum: the sub-box still shows the 120 that was typed, and the
  // info message below explains the correction.
  EXPECT_EQ(Wartosc(pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9), Zl(120));
  EXPECT_EQ(MessagesOf(pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9, errInfo),
            QStringList{TError::FormatDefensively(
                U("Przy obliczaniu wartości w poz. %s skorygowano kwotę z poz. %s (tj. kwotę %m) do wysokości kwoty z "
                  "poz. %s (tj. kwoty %m)."),
                {pit->PIT38_PodatekZaplZaGranicaArt30aUst9->NumerPola(),
                 pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->NumerPola(), Zl(120),
                 pit->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola(), Zl(100)})});
  // The first part, 100 - 120, stops at zero and does not reduce the second. The second, 100.50 -
  // 50 = 50.50, is rounded to whole złoty and gives 51. Both are plain amounts kept by the form,
  // not boxes, so they are compared without Wartosc.
  EXPECT_EQ(pit->PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica, Zl(0));
  EXPECT_EQ(pit->PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica, Zl(51));
  EXPECT_EQ(Wartosc(pit->PIT38_RoznicaPomZryczPodAPodZaplZaGranica), Zl(51));
  EXPECT_EQ(Wartosc(pit->PIT38_KwotaDoZaplaty), Wartosc(pit->PIT38_ZryczPodDochArt29_30_30a).value_or(Currency()) + Zl(51));
}

// The footnote note of box 56 follows box 37 and keeps the user's text; a
// note written while the box number was unknown goes as well.
TEST_F(PIT38Test, TheFootnoteNoteOfBox56IsAddedAndRemovedKeepingTheUsersText) {
  pit->PIT38_InneInformacje->SetValue(QStringLiteral("tel. 123"));
  // The difference is 100.55 - 50 = 50.55, positive and not whole złoty, so the footnote applies.
  pit->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5->SetValue(Zl(100, 55));
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_RoznicaPomZryczPodAPodZaplZaGranica), Zl(50, 55));
  EXPECT_THAT(pit->PIT38_RoznicaPomZryczPodAPodZaplZaGranica,
              HasMessageAt(errInfo, U("Kwota została obliczona z uwzględnieniem przypisu 5) - szczegóły w tekście "
                                      "pomocy dołączonym do pola.")));
  // No table of box numbers yet: the label is empty.
  EXPECT_EQ(pit->PIT38_InneInformacje->GetValue(),
            U("tel. 123 Kwotę w poz.  obliczono z zastosowaniem przypisu 5)."));
  // With the table in place the next calculation can resolve the label to 37. The amount typed
  // below changes the difference to 50.54, so the note still applies and is written again; the
  // older note with the empty label must not remain next to it.
  PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumeryPol>());
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50, 1));
  Przelicz();
  EXPECT_EQ(pit->PIT38_InneInformacje->GetValue(), U("tel. 123 Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5)."));
  // Adding the note must not turn the user's text into a calculated result.
  EXPECT_FALSE(pit->PIT38_InneInformacje->IsResultField());
  // The difference becomes exactly 100.55 - 50.55 = 50.00, whole złoty, so the note has to go. The
  // comparison below also proves that no space is left behind after the user's text.
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50, 55));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_RoznicaPomZryczPodAPodZaplZaGranica), Zl(50));
  EXPECT_EQ(pit->PIT38_InneInformacje->GetValue(), QStringLiteral("tel. 123"));
  // Only the note in the box: it is emptied.
  pit->PIT38_InneInformacje->SetEmpty(true);
  // Starts from an empty box, so the note comes without a leading space, and its removal must
  // leave the box empty.
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50, 1));
  Przelicz();
  EXPECT_EQ(pit->PIT38_InneInformacje->GetValue(), U("Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5)."));
  pit->PIT38_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(50, 55));
  Przelicz();
  EXPECT_TRUE(pit->PIT38_InneInformacje->Empty());
}

TEST_F(PIT38Test, ThePIT8CComponentFollowsTheFormsWhileTheUsersComponentsStay) {
  TPIT38_PrzychPIT8C* p20 = pit->PrzychodyPIT8C->PIT38_PrzychPIT8C;
  // The user's own component. It has to survive the arrival, the change and the removal of the
  // PIT-8C.
  p20->SumatorAdd(CurrencyVariant(Zl(200)), QStringLiteral("makler"), false);
  Przelicz();
  EXPECT_EQ(Wartosc(p20), Zl(200));
  auto* c = static_cast<TPIT8C*>(set->AddForm(FormularzClass<TPIT8C>(), kdPod));
  ASSERT_NE(c, nullptr);
  c->PIT8C_ZbyciePapierWartosc->PIT8C_PrzychodZbyciePapierWartosc->SetValue(Zl(1000));
  c->PIT8C_ZbyciePapierWartosc->PIT8C_KosztUzyskPrzychZbyciePapierWartosc->SetValue(Zl(300));
  c->PIT8C_ZbyciePapierWartosc->PIT8C_InnyKosztUzyskPrzychZbyciePapierWartosc->SetValue(Zl(50));
  // The revenue of this box and its costs go to the sub-boxes of other revenue and other costs,
  // not to the PIT-8C boxes, and the revenue does so only while the form marks it as taxable.
  c->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(Zl(70));
  c->PIT8C_InformPrzychodPapierWartoscAOpodatk->PodlegaOpodatkCalosc->SetValue(true);
  c->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(Zl(7));
  Przelicz();
  EXPECT_EQ(Wartosc(p20), Zl(1200));
  // The form's component stands after the user's one, so the sum is 200 + 1000 = 1200 and index 1
  // is the calculated component.
  ASSERT_EQ(p20->Sumator()->Count(), 2);
  EXPECT_EQ(p20->Sumator()->GetItem(1)->Description(), QStringLiteral("Dane z PIT-8C"));
  // Both cost boxes of the form are added: 300 + 50.
  EXPECT_EQ(Wartosc(pit->PrzychodyPIT8C->PIT38_KosztyPIT8C), Zl(350));
  EXPECT_EQ(Wartosc(P22a()), Zl(70));
  EXPECT_EQ(Wartosc(P23a()), Zl(7));
  // A changed form must update its component in place: the sum becomes 200 + 1500 = 1700 and the
  // count stays 2. A component added anew at each calculation would give a count of 3.
  c->PIT8C_ZbyciePapierWartosc->PIT8C_PrzychodZbyciePapierWartosc->SetValue(Zl(1500));
  c->PIT8C_InformPrzychodPapierWartoscAOpodatk->NIEPodlegaOpodatk->SetValue(true);
  Przelicz();
  EXPECT_EQ(Wartosc(p20), Zl(1700));
  EXPECT_EQ(p20->Sumator()->Count(), 2);
  // With the revenue marked as not taxable the sub-box loses its value; it does not become zero.
  EXPECT_FALSE(Wartosc(P22a()).has_value());
  // Once the form leaves the set its component must vanish as well, leaving only the user's 200.
  ASSERT_TRUE(set->RemoveItem(set->ItemIndex(c)));
  Przelicz();
  EXPECT_EQ(Wartosc(p20), Zl(200));
  EXPECT_EQ(p20->Sumator()->Count(), 1);
}

// The accessor KwotyWMiesiacach only forwards to the getter, so both must return the same box,
// while different months must have different boxes.
TEST_F(PIT38Test, TheMonthsThroughTheGetterAndNoMonthOutsideTheYear) {
  TPIT38_ZryczPodDochodArt44ust1b* m = pit->PIT38_ZryczPodDochodArt44ust1b;
  EXPECT_EQ(m->GetKwotyWMiesiacach(3)->Caption(),
            U("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - Kwota podatku III"));
  EXPECT_EQ(m->GetKwotyWMiesiacach(12), m->KwotyWMiesiacach(12));
  EXPECT_NE(m->GetKwotyWMiesiacach(1), m->GetKwotyWMiesiacach(2));
  // The array of months has thirteen slots with slot 0 unused, so month 0 would give a null
  // pointer without the range check, and 13, -1 and 255 would read outside the array.
  for (int zly : {0, 13, -1, 255}) EXPECT_THROW(m->GetKwotyWMiesiacach(zly), ECalcEngineError) << zly;
}

// The limit is 1% of the tax due: 19 from 1900, then 19.50 from 1950. The second step shows that
// the limit follows a later change and keeps the grosz.
TEST_F(PIT38Test, TheOnePercentLimitComesFromBox33) {
  P22a()->SetValue(Zl(10000));
  pit->PIT38_StawkaPodatku->SetValue(19.0);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekNalezny), Zl(1900));
  EXPECT_EQ(pit->PIT38_OPP->MaxKwotaOPP(), Zl(19));
  pit->PIT38_StawkaPodatku->SetValue(19.5);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT38_PodatekNalezny), Zl(1950));
  EXPECT_EQ(pit->PIT38_OPP->MaxKwotaOPP(), Zl(19, 50));
}

// Saves a return with one annex of each of three kinds, doubles the ORD-ZU element in the XML and
// loads the result into a fresh set. The list takes the first element, and the refused one must be
// reported instead of being lost silently.
TEST_F(PIT38Test, ALoadedReturnRebuildsItsAnnexListsAndListsARefusedOne) {
  TPITZG* zg = DodajZG();
  zg->Panstwo->SetValue(QStringLiteral("Niemcy"));
  ASSERT_NE(pit->ORDZUy->AddORDZU(), nullptr);
  ASSERT_NE(pit->USPWy->AddUSPW(), nullptr);
  Przelicz();
  TXmlDocument doc;
  ASSERT_TRUE(set->SaveToNode(&doc, TXmlElement(), true));
  // A second ORD-ZU element, which its list refuses.
  QByteArray xml = doc.ToBytes();
  // The space after the name matters: without it the search could stop at an element whose name
  // merely begins with TORDZU.
  const qsizetype start = xml.indexOf("<TORDZU ");
  const qsizetype end = xml.indexOf("</TORDZU>", start);
  ASSERT_TRUE(start > 0 && end > start);
  // Copies the whole element, including its closing tag of 9 characters, and inserts the copy
  // directly before the original, so both become siblings under the same parent.
  xml.insert(start, xml.mid(start, end + 9 - start));
  TXmlDocument dwa = TXmlDocument::Parse(xml);
  ASSERT_TRUE(dwa.IsValid());

  auto target = Zestaw();
  target->LoadFromNode(dwa.DocumentElement(), 0);
  // This way of counting does not start a calculation, so the checks see the tree as the load left
  // it.
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 1);
  auto* loaded = dynamic_cast<TPIT38*>(target->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->InnePrzychody->PITyZG->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(static_cast<TPITZG*>(loaded->InnePrzychody->PITyZG->GetItem(0))->Panstwo->GetValue(),
            QStringLiteral("Niemcy"));
  EXPECT_EQ(loaded->ORDZUy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->USPWy->GetCountWithoutCalcInvok(), 1);
  // Exactly one element was refused, and the record names its class, which tells the user what was
  // not restored.
  ASSERT_EQ(loaded->NieOdtworzoneZalaczniki().size(), 1u);
  EXPECT_EQ(loaded->NieOdtworzoneZalaczniki().front().Klasa, QStringLiteral("TORDZU"));
  // A class for which the form has no annex list gives null.
  EXPECT_EQ(loaded->AnnexList(QStringLiteral("TPITO")), nullptr);
}

// A foreign sub-box that was typed over reports a different text depending on the annexes: with
// none attached it asks for a PIT/ZG.
TEST_F(PIT38Test, AForeignSubBoxTypedOverTellsWhereItsAmountComesFrom) {
  P22b()->SetValue(Zl(10));
  P22b()->SetCalcLockByUser(true);
  Przelicz();
  EXPECT_THAT(P22b(), HasMessageAt(errHigh, TError::FormatDefensively(
                                                U("Nie załączono załącznika(-ów) PIT/ZG. Do poz. %s zostanie "
                                                  "przeniesiona kwota z załącznika(-ów) PIT/ZG - proszę załączyć PIT/ZG "
                                                  "i wypełnić na nim odpowiednie pozycje."),
                                                {P22b()->NumerPola()})));
  // With an annex present that gives 20 against the typed 10, the message now asks to enter the
  // revenue in the annex. The lock set above still holds the 10.
  DodajZG()->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(20));
  Przelicz();
  EXPECT_THAT(P22b(), HasMessageAt(errHigh, TError::FormatDefensively(
                                                U("Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) "
                                                  "PIT/ZG. Proszę wpisać kwotę przychodu w załączniku(-ach) PIT/ZG."),
                                                {P22b()->NumerPola()})));
}

}  // namespace UPIT38_test
