// The child relief topic over the real PIT-36/PIT-37 and PIT/O: the
// children in the child blocks six to an annex, their automatic names, the
// claims by month, the entitlement and the votes over the settlement kinds,
// the rebuilding from the child blocks.

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "engine/TPFLogiczne.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "forms/pito/TPITO.h"
#include "questionnaire/model/uZwkUlgaNaDzieci.h"

#include <stdexcept>

namespace uZwkUlgaNaDzieci_test {

using namespace zwk_osobne_test;
using UPITO::TPITO_DaneIdentyfikacyjneDziecka;

// The helpers read the same child from two sides: Col, Ulga and Dziecko reach the answers in the
// questionnaire, while PITO and Blok reach the boxes on the annexes. The tests change one side and
// check the other.
class UlgaNaDzieciTest : public OsobneTest {
 protected:
  TUlgaNaDzieciCol* Col() const { return dynamic_cast<TUlgaNaDzieciCol*>(root->GetUlgaNaDzieci().get()); }
  // Creates the relief item on first use and afterwards returns the existing one, because a second
  // AddUlga() adds nothing and gives null.
  TUlgaNaDzieci* Ulga() {
    if (!Col()->Item()) Col()->AddUlga();
    return Col()->Item();
  }
  // Each call adds another child, and the relief item too if there is none yet. The overload with
  // an index only reads.
  TUlgaNaDzieciDziecko* Dziecko() { return dynamic_cast<TUlgaNaDzieciDziecko*>(Ulga()->Dzieci->AddDziecko().get()); }
  // Needs an existing relief item and a child at this index, counted from 0. Unlike Ulga() it
  // creates nothing.
  TUlgaNaDzieciDziecko* Dziecko(int i) const { return Col()->Item()->Dzieci->Item(i); }
  // Collects the PIT/O annexes of the given person's return in their order, so element 1 is the
  // annex opened by the seventh child. For kdMal in separate filing that is the spouse's own
  // return.
  std::vector<TPITO*> PITO(TKogoDane k) const {
    std::vector<TPITO*> out;
    for (TFormularz* f : Zalaczniki<THPITO>(Zeznanie<THPITSkala>(k))) out.push_back(dynamic_cast<TPITO*>(f));
    return out;
  }
  // Blocks are numbered from 1 as on the form, while the array starts at 0: block 6 is element 5.
  // Valid numbers are 1 to 6.
  static TPITO_DaneIdentyfikacyjneDziecka* Blok(TPITO* p, int n) {
    return p->PITO_DaneIdentyfikacyjneDziecka[static_cast<std::size_t>(n - 1)];
  }
  static QString Imie(TPITO* p, int n) { return zwk::Tekst(Blok(p, n)->PITO_ImieDziecka->GetAsVariant()); }
  static QString Imie(TUlgaNaDzieciDziecko* d) { return zwk::Tekst(d->Imie->AsVariant()); }
  // A null box counts as not ticked. EXPECT_TRUE on the result therefore also proves that the box
  // exists, which EXPECT_FALSE does not.
  static bool Box(TPoleFormularza* b) { return b && b->GetAsVariant().toBool(); }
  static void Tick(TZezBoolean* b) { b->SetValue(true); }
  // A new root over the same settlement, the old one released after it.
  void Reattach() {
    // Keeps the old root alive while the new one is attached to the same settlement. Pointers to
    // items taken before this call belong to the old root, so the tests fetch them again through
    // Col() and Dziecko(i).
    TIntf<IZeznawikRoot> old = rootIntf;
    Attach(rootIntf->GetZestaw());
    old.reset();
  }
};

// --- over the settlement kinds ---------------------------------------------------------------------

struct TKindCase {
  // Used as the suffix of the test name, so it must be unique and hold no blanks.
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
};

class UlgaRodzajTest : public UlgaNaDzieciTest, public ::testing::WithParamInterface<TKindCase> {};

// A child for whom nobody has claimed anything counts as the taxpayer's, whatever the settlement
// kind. Adding one must neither change that kind nor turn the return into a PIT-36.
TEST_P(UlgaRodzajTest, OneChildWithoutClaimsMakesTheTaxpayerEntitled) {
  Attach(GetParam().kind);
  TUlgaNaDzieciDziecko* d = Dziecko();
  ASSERT_NE(d, nullptr);
  TUlgaNaDzieci* u = Col()->Item();
  EXPECT_TRUE(u->Podatnik->PrzyslugujeOdliczenieNaDzieci());
  EXPECT_FALSE(u->Malzonek->PrzyslugujeOdliczenieNaDzieci());
  // Asked with no type preferred, the relief votes for PIT-37, which matches the return checked at
  // the end.
  EXPECT_EQ(u->RequiredSkalaType(kdPod, rp_Default), rp_PIT37);
  EXPECT_TRUE(d->IstniejaDanePodatnika_(kdPod));
  EXPECT_FALSE(d->IstniejaDanePodatnika_(kdMal));
  // No name was entered, so the program supplies one from the child's position.
  EXPECT_EQ(Imie(d), QStringLiteral("dziecko 1"));
  // The child goes into block 1 of the taxpayer's PIT/O, a PIT-37.
  const std::vector<TPITO*> p = PITO(kdPod);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(Imie(p[0], 1), QStringLiteral("dziecko 1"));
  EXPECT_FALSE(zwk::JestPIT36(PIT(kogo_podatnika)));
  EXPECT_EQ(Rodzaj(), GetParam().kind);
}

// The income questions are open only with a single child and only while the program computes the
// relief. The test closes them first with a second child and then, after that child is deleted, by
// switching to the user's own computation.
TEST_P(UlgaRodzajTest, IncomeAnswersOnlyForOneChildAndWithoutComputingAlone) {
  Attach(GetParam().kind);
  TUlgaNaDzieciDziecko* a = Dziecko();
  Tick(a->Podatnik->OdliczenieCalyRok);
  TUlgaNaDzieci* u = Col()->Item();
  for (TZezBoolean* d : u->Podatnik->Dochody()) EXPECT_TRUE(d->Enabled());
  TUlgaNaDzieciDziecko* b = Dziecko();
  Tick(b->Podatnik->OdliczenieCalyRok);
  rootIntf->Update();
  for (TZezBoolean* d : u->Podatnik->Dochody()) {
    EXPECT_FALSE(d->Enabled());
    // Closed answers also count as results, so what they show is the program's value and not
    // something the user entered.
    EXPECT_TRUE(d->IsResult());
  }
  Ulga()->Dzieci->DeleteAt(1);
  for (TZezBoolean* d : u->Podatnik->Dochody()) EXPECT_TRUE(d->Enabled());
  // With one child left, this switch alone closes the questions again. It also turns off the
  // default mode, since only one way of computing can be chosen.
  Tick(u->Podatnik->SposobObliczaniaSamodzielnie);
  EXPECT_FALSE(u->Podatnik->SposobObliczaniaPrzezProgramMiesiace->Value());
  for (TZezBoolean* d : u->Podatnik->Dochody()) EXPECT_FALSE(d->Enabled());
}

TEST_P(UlgaRodzajTest, MonthsAndTheWholeYearExcludeEachOther) {
  Attach(GetParam().kind);
  TUlgaNaDzieciDziecko* d = Dziecko();
  // The answers index months from 0 and the form numbers them from 1, so OdliczenieMiesiac[2] is
  // read back as GetMiesiac(3).
  Tick(d->Podatnik->OdliczenieMiesiac[2]);
  Tick(d->Podatnik->OdliczenieMiesiac[3]);
  // Column 1 of the block belongs to the person whose return it is, here the taxpayer.
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(PITO(kdPod).at(0), 1);
  EXPECT_TRUE(Box(b->GetOdliczeniePIT(1)->PITO_OdliczenieMiesiacami->GetMiesiac(3)));
  Tick(d->Podatnik->OdliczenieCalyRok);
  for (TZezBoolean* m : d->Podatnik->OdliczenieMiesiac) EXPECT_FALSE(m->Value());
  // Fetched anew after the change: the cycle rewrites the questionnaire's forms, so a block
  // pointer taken before it may no longer be valid.
  b = Blok(PITO(kdPod).at(0), 1);
  EXPECT_TRUE(Box(b->GetOdliczeniePIT(1)->PITO_OdliczenieCalyRok));
  EXPECT_FALSE(Box(b->GetOdliczeniePIT(1)->PITO_OdliczenieMiesiacami->GetMiesiac(3)));
  // The exclusion works the other way round as well: one month, here the last, takes back the
  // claim for the whole year.
  Tick(d->Podatnik->OdliczenieMiesiac[11]);
  EXPECT_FALSE(d->Podatnik->OdliczenieCalyRok->Value());
  EXPECT_TRUE(d->Podatnik->OdliczenieMiesiac[11]->Value());
}

// A PIT/O holds six children, so child 7 goes to block 1 of a second annex, and block 2 there
// stays empty.
TEST_P(UlgaRodzajTest, TheSeventhChildOpensASecondPITO) {
  Attach(GetParam().kind);
  Ulga()->Dzieci->AddDzieci(7);
  ASSERT_EQ(Ulga()->Dzieci->ItemCount(), 7);
  const std::vector<TPITO*> p = PITO(kdPod);
  ASSERT_EQ(p.size(), 2u);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Imie(p[0], n), QStringLiteral("dziecko %1").arg(n));
  EXPECT_EQ(Imie(p[1], 1), QStringLiteral("dziecko 7"));
  EXPECT_EQ(Imie(p[1], 2), QString());
}

// The four parameterised tests above each run once for every kind, 16 runs in all, so a rule
// placed in them has to hold for individual and joint returns alike.
INSTANTIATE_TEST_SUITE_P(Kinds, UlgaRodzajTest,
                         ::testing::Values(TKindCase{"Individual", rrPodatnika},
                                           TKindCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko},
                                           TKindCase{"Joint", rrMalzonkowRazem}, TKindCase{"Separate", rrMalzonkowOsobno}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- names ------------------------------------------------------------------------------------------

TEST_F(UlgaNaDzieciTest, AutomaticNamesRenumberedOnDeletionAndClearedByAPesel) {
  // The second argument has every message checked. The test needs that because it looks for the
  // message on an automatic name.
  Attach(rrPodatnika, true);
  const auto nowe = Ulga()->Dzieci->AddDzieci(4);
  ASSERT_EQ(nowe.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Imie(Dziecko(i)), QStringLiteral("dziecko %1").arg(i + 1));
  // Removes "dziecko 2". The two children behind it move up and are renamed by their new
  // positions, so the old third becomes "dziecko 2" and the old fourth "dziecko 3".
  Ulga()->Dzieci->DeleteAt(1);
  ASSERT_EQ(Ulga()->Dzieci->ItemCount(), 3);
  EXPECT_EQ(Imie(Dziecko(1)), QStringLiteral("dziecko 2"));
  EXPECT_EQ(Imie(Dziecko(2)), QStringLiteral("dziecko 3"));
  const QString message = QString::fromUtf8(
      "Wartość pola została określona przez program, wprowadź poprawne imię dziecka lub podaj tylko jego numer PESEL.");
  EXPECT_TRUE(Komunikat(Dziecko(2)->Imie, message));
  // A PESEL identifies the child by itself, so the automatic name and its message must both
  // disappear. The other children keep their names.
  Dziecko(2)->Pesel->SetAsVariant(QStringLiteral("10220112344"));
  EXPECT_EQ(Imie(Dziecko(2)), QString());
  EXPECT_FALSE(Komunikat(Dziecko(2)->Imie, message));
  EXPECT_EQ(Imie(Dziecko(0)), QStringLiteral("dziecko 1"));
  // The block carries the PESEL and no name.
  TPITO_DaneIdentyfikacyjneDziecka* b = Blok(PITO(kdPod).at(0), 3);
  EXPECT_EQ(zwk::Tekst(b->PITO_PESELDziecka->GetAsVariant()), QStringLiteral("10220112344"));
  EXPECT_EQ(zwk::Tekst(b->PITO_ImieDziecka->GetAsVariant()), QString());
}

// --- separate and joint filing ----------------------------------------------------------------------

TEST_F(UlgaNaDzieciTest, ASpouseOnlyClaimInSeparateFilingReachesOnlyTheSpousesPITO) {
  // In separate filing each spouse has a return of their own. A child claimed only by the spouse
  // may appear on the spouse's annex alone, although an unclaimed child would count as the
  // taxpayer's.
  Attach(rrMalzonkowOsobno);
  TUlgaNaDzieciDziecko* d = Dziecko();
  d->Imie->SetAsVariant(QStringLiteral("Ola"));
  Tick(d->Malzonek->OdliczenieCalyRok);
  EXPECT_FALSE(d->IstniejaDanePodatnika_(kdPod));
  EXPECT_TRUE(d->IstniejaDanePodatnika_(kdMal));
  const std::vector<TPITO*> mal = PITO(kdMal);
  ASSERT_EQ(mal.size(), 1u);
  EXPECT_EQ(Imie(mal[0], 1), QStringLiteral("Ola"));
  // Column 1 again, although the claim is the spouse's: on this separate return the spouse is the
  // first person.
  EXPECT_TRUE(Box(Blok(mal[0], 1)->GetOdliczeniePIT(1)->PITO_OdliczenieCalyRok));
  // Written as a loop because the taxpayer may have no PIT/O at all here; any that exists must not
  // name the child.
  for (TPITO* p : PITO(kdPod)) {
    for (int n = 1; n <= 6; ++n) EXPECT_NE(Imie(p, n), QStringLiteral("Ola"));
  }
  EXPECT_TRUE(Col()->Item()->Malzonek->PrzyslugujeOdliczenieNaDzieci());
  EXPECT_EQ(Rodzaj(), rrMalzonkowOsobno);
}

// In joint filing both spouses share one way of computing. Choosing it on the spouse's side must
// switch the taxpayer as well and turn off the taxpayer's default mode by months.
TEST_F(UlgaNaDzieciTest, JointFilingTheTaxpayerFollowsTheSpousesMode) {
  Attach(rrMalzonkowRazem);
  TUlgaNaDzieciDziecko* d = Dziecko();
  Tick(d->Podatnik->OdliczenieCalyRok);
  TUlgaNaDzieci* u = Col()->Item();
  Tick(u->Malzonek->SposobObliczaniaPrzezProgram);
  EXPECT_TRUE(u->Podatnik->SposobObliczaniaPrzezProgram->Value());
  EXPECT_FALSE(u->Podatnik->SposobObliczaniaPrzezProgramMiesiace->Value());
  TPITO* p = PITO(kdPod).at(0);
  auto* t = p->Podatnik(kdPod)->PITO_pp1UlgaNaDzieci();
  ASSERT_NE(t, nullptr);
  // SposobObliczaniaPrzezProgram is written to the box ending in WszystkiePITZnane. The box
  // without that ending belongs to the mode by months, as the next joint test shows.
  EXPECT_TRUE(t->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane->GetValue());
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
}

// The first answer of a new item in joint filing: a child's claim, or the
// taxpayer's income answer (a switch that copies no way of computing).
struct TFirstAnswerCase {
  const char* name;
  // True ticks the taxpayer's income answer first, false the child's claim for the whole year.
  bool dochod;
};

class JointFirstAnswer : public UlgaNaDzieciTest, public ::testing::WithParamInterface<TFirstAnswerCase> {};

// Whichever answer comes first, both spouses must keep the default mode by months and the shared
// PIT/O must show it. Otherwise the return would carry children without a way of computing, and
// that message would turn up.
TEST_P(JointFirstAnswer, ANewItemKeepsTheTaxpayersDefaultWayOnTheOnePITO) {
  // With every message checked, an empty way on the PIT/O is reported.
  Attach(rrMalzonkowRazem, true);
  TUlgaNaDzieciDziecko* d = Dziecko();
  ASSERT_NE(d, nullptr);
  TUlgaNaDzieci* u = Col()->Item();
  if (GetParam().dochod) {
    Tick(u->Podatnik->DochodMalzonkowWZwiazkuPrzezCalyRok);
  } else {
    Tick(d->Podatnik->OdliczenieCalyRok);
  }
  EXPECT_TRUE(u->Podatnik->SposobObliczaniaPrzezProgramMiesiace->Value());
  EXPECT_TRUE(u->Malzonek->SposobObliczaniaPrzezProgramMiesiace->Value());
  TPITO* p = PITO(kdPod).at(0);
  auto* t = p->Podatnik(kdPod)->PITO_pp1UlgaNaDzieci();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->UlgaNaDzieciObliczanaPrzezProgram->GetValue());
  const QString brak = QStringLiteral("Nie określono sposobu obliczenia ulgi na dzieci pomimo podania danych dzieci.");
  const TErrors* e = t->ExistingErrors();
  // ExistingErrors() may give null when nothing was reported; the loop condition covers that and
  // the check then holds.
  for (int i = 0; e && i < e->Count(); ++i) EXPECT_NE(e->GetError(i)->TextZeznawik(), brak);
  // The same message must be absent on the questionnaire's side, on each mode switch of both
  // spouses.
  for (TUlgaNaDzieciPodatnik* c : {u->Podatnik, u->Malzonek}) {
    for (TZezBoolean* m : c->Tryby()) EXPECT_FALSE(Komunikat(m, brak));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, JointFirstAnswer,
                         ::testing::Values(TFirstAnswerCase{"ChildsClaim", false}, TFirstAnswerCase{"IncomeAnswer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The relief gets a proposed settlement kind and returns the one it needs. Without answers of the
// spouse it returns the proposal unchanged.
TEST_F(UlgaNaDzieciTest, VotesOfTheSpousesAnswers) {
  Attach(rrMalzonkowRazem);
  TUlgaNaDzieci* u = Ulga();
  EXPECT_EQ(u->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  {
    // The answer is set under a guard on the spouse's node, and the braces end the guard before
    // the vote is asked.
    zwk::TProcessingGuard guard(u->Malzonek);
    u->Malzonek->DochodMalzonkowWZwiazkuPrzezCalyRok->SetValue(true);
  }
  // A marriage lasting the whole year turns individual into joint filing but accepts separate
  // filing as it is, since both cover two spouses.
  EXPECT_EQ(u->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
  EXPECT_EQ(u->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  {
    zwk::TProcessingGuard guard(u->Malzonek);
    u->Malzonek->DochodMalzonkowWZwiazkuPrzezCalyRok->SetValue(false);
    u->Malzonek->DochodOsNiePozostajacejWZwiazku->SetValue(true);
  }
  // Once the spouse is said not to be in a marriage, joint filing is ruled out and the vote moves
  // to separate.
  EXPECT_EQ(u->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowOsobno);
}

// This part of the update has no implementation for a person's answers, and asking for it must
// raise instead of passing silently.
TEST_F(UlgaNaDzieciTest, AskingForTheSwitchesPartRaises) {
  Attach(rrPodatnika);
  TUlgaNaDzieci* u = Ulga();
  try {
    u->Podatnik->Update(uppPrzelaczniki);
    // FAIL() leaves the test without throwing, so the handler below sees only what Update raised.
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    // The whole text is compared, including the class and method it names, so rewording the
    // exception breaks this test.
    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Brak implementacji TUlgaNaDzieciPodatnik.UpdateGlowneInformacje"));
  }
}

// --- the additional-refund section -----------------------------------------------------------------

TEST_F(UlgaNaDzieciTest, TheRefundModeAndTheContributionsReachTheReturn) {
  // Follows the additional refund from the answers to the return: who computes it, whether the
  // difference may be entered, and the contributions with their Tak/Nie pair.
  Attach(rrPodatnika);
  TUlgaNaDzieciDziecko* d = Dziecko();
  Tick(d->Podatnik->OdliczenieCalyRok);
  TUlgaNaDzieci* u = Col()->Item();
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  // Part 1 of the section is the taxpayer's; the spouse's would be part 2.
  auto* blok = pit->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
                   ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(1);
  auto* wybor = blok->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
  EXPECT_TRUE(u->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->Value());
  EXPECT_TRUE(wybor->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->GetValue());
  // The difference is the user's only while he computes the refund.
  EXPECT_FALSE(u->Podatnik->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Enabled());
  Tick(u->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie);
  EXPECT_FALSE(u->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->Value());
  // The tick has run a cycle, so the return and the pointers into it are taken again before they
  // are read.
  pit = PIT(kogo_podatnika);
  blok = pit->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
             ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(1);
  wybor = blok->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
  EXPECT_TRUE(wybor->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->GetValue());
  EXPECT_TRUE(u->Podatnik->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Enabled());
  // The user's own computation opens the difference for the taxpayer only, as an individual
  // settlement has no spouse to enter it for.
  EXPECT_FALSE(u->Malzonek->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Enabled());
  // The contributions total and the Tak/Nie pair.
  EXPECT_TRUE(u->Podatnik->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak->Value());
  Tick(u->Podatnik->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie);
  EXPECT_FALSE(u->Podatnik->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak->Value());
  u->Podatnik->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37->SetAsVariant(Zl(1500));
  blok = PIT(kogo_podatnika)->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
             ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(1);
  auto* skladki = blok->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
  EXPECT_TRUE(skladki->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Nie->GetValue());
  EXPECT_EQ(Amount(skladki->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37), Kw(1500));
}

// Ulga() creates the relief item even though no child follows, so the collection holds one item
// with no children. The topic allows no second item, hence the null from AddUlga().
TEST_F(UlgaNaDzieciTest, AddingNoChildrenAddsNothing) {
  Attach(rrPodatnika);
  EXPECT_TRUE(Ulga()->Dzieci->AddDzieci(0).empty());
  EXPECT_EQ(Ulga()->Dzieci->ItemCount(), 0);
  EXPECT_EQ(Col()->AddUlga().get(), nullptr);
  EXPECT_EQ(Col()->ItemCount(), 1);
}

// --- reconstruction ---------------------------------------------------------------------------------

TEST_F(UlgaNaDzieciTest, RebuildMergesAnIdentifiedBlockAndSplitsClaimsOnlyBlocks) {
  // Blocks 1 and 3 name the same child, while blocks 2 and 4 carry nothing but claims. After the
  // rebuild the first two must form one child and the others must stay separate, since without
  // identification nothing shows that they belong together.
  Attach(rrPodatnika);
  TUlgaNaDzieci* u = Ulga();
  u->Dzieci->AddDzieci(4);
  for (int i : {0, 2}) {
    Dziecko(i)->Nazwisko->SetAsVariant(QStringLiteral("Kot"));
    Dziecko(i)->Imie->SetAsVariant(QStringLiteral("Ala"));
  }
  Tick(Dziecko(0)->Podatnik->OdliczenieCalyRok);
  Tick(Dziecko(1)->Podatnik->OdliczenieMiesiac[4]);
  Tick(Dziecko(2)->Podatnik->OdliczenieMiesiac[6]);
  Tick(Dziecko(3)->Podatnik->OdliczenieMiesiac[5]);
  // Blocks 2 and 4 keep their claims without any identification.
  TPITO* p = PITO(kdPod).at(0);
  ASSERT_TRUE(Box(Blok(p, 2)->GetOdliczeniePIT(1)->PITO_OdliczenieMiesiacami->GetMiesiac(5)));
  ASSERT_TRUE(Box(Blok(p, 4)->GetOdliczeniePIT(1)->PITO_OdliczenieMiesiacami->GetMiesiac(6)));
  // The automatic names are wiped on the form itself. Left in place, they would identify these
  // blocks and the case would be lost.
  Blok(p, 2)->PITO_ImieDziecka->SetEmpty(true);
  Blok(p, 4)->PITO_ImieDziecka->SetEmpty(true);
  Reattach();
  ASSERT_NE(Col()->Item(), nullptr);
  // Four blocks give three children: 1 and 3 merged, then 2, then 4.
  ASSERT_EQ(Col()->Item()->Dzieci->ItemCount(), 3);
  EXPECT_EQ(Imie(Dziecko(0)), QStringLiteral("Ala"));
  EXPECT_EQ(zwk::Tekst(Dziecko(0)->Nazwisko->AsVariant()), QStringLiteral("Kot"));
  // The merged child holds the claims of the later block.
  EXPECT_TRUE(Dziecko(0)->Podatnik->OdliczenieMiesiac[6]->Value());
  // Child 1 comes from block 2 with its fifth month and child 2 from block 4 with its sixth, so
  // the order of the blocks is kept.
  EXPECT_TRUE(Dziecko(1)->Podatnik->OdliczenieMiesiac[4]->Value());
  EXPECT_TRUE(Dziecko(2)->Podatnik->OdliczenieMiesiac[5]->Value());
  EXPECT_TRUE(Dziecko(1)->BezIdentyfikacji());
}

// A joint return has one PIT/O with a column for each spouse. The rebuild must bring each column
// back to the right person, for the same child, together with the chosen way of computing.
TEST_F(UlgaNaDzieciTest, RebuildReadsBothColumnsOfAJointReturnAndTheModes) {
  Attach(rrMalzonkowRazem);
  TUlgaNaDzieciDziecko* d = Dziecko();
  d->Imie->SetAsVariant(QStringLiteral("Jan"));
  Tick(d->Podatnik->OdliczenieMiesiac[0]);
  Tick(d->Malzonek->OdliczenieMiesiac[1]);
  Tick(Col()->Item()->Podatnik->SposobObliczaniaPrzezProgram);
  Reattach();
  ASSERT_NE(Col()->Item(), nullptr);
  ASSERT_EQ(Col()->Item()->Dzieci->ItemCount(), 1);
  EXPECT_EQ(Imie(Dziecko(0)), QStringLiteral("Jan"));
  EXPECT_TRUE(Dziecko(0)->Podatnik->OdliczenieMiesiac[0]->Value());
  EXPECT_TRUE(Dziecko(0)->Malzonek->OdliczenieMiesiac[1]->Value());
  EXPECT_TRUE(Col()->Item()->Podatnik->SposobObliczaniaPrzezProgram->Value());
  EXPECT_TRUE(Col()->Item()->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->Value());
}

// In separate filing the claims lie on two returns. The rebuild has to read the spouse's as well
// and join both into one list, with the taxpayer's child first.
TEST_F(UlgaNaDzieciTest, RebuildReadsTheSpousesOwnReturnIntoHerClaims) {
  Attach(rrMalzonkowOsobno);
  TUlgaNaDzieciDziecko* a = Dziecko();
  a->Imie->SetAsVariant(QStringLiteral("Piotr"));
  Tick(a->Podatnik->OdliczenieMiesiac[0]);
  TUlgaNaDzieciDziecko* b = Dziecko();
  b->Imie->SetAsVariant(QStringLiteral("Ola"));
  Tick(b->Malzonek->OdliczenieCalyRok);
  ASSERT_EQ(PITO(kdMal).size(), 1u);
  Reattach();
  ASSERT_NE(Col()->Item(), nullptr);
  ASSERT_EQ(Col()->Item()->Dzieci->ItemCount(), 2);
  EXPECT_EQ(Imie(Dziecko(0)), QStringLiteral("Piotr"));
  EXPECT_TRUE(Dziecko(0)->Podatnik->OdliczenieMiesiac[0]->Value());
  // Piotr was claimed by the taxpayer only, so nothing may appear on the spouse's side. The check
  // on Ola below is the mirror of this one.
  EXPECT_TRUE(Dziecko(0)->Malzonek->DeepNull());
  EXPECT_EQ(Imie(Dziecko(1)), QStringLiteral("Ola"));
  EXPECT_TRUE(Dziecko(1)->Malzonek->OdliczenieCalyRok->Value());
  EXPECT_TRUE(Dziecko(1)->Podatnik->DeepNull());
  EXPECT_EQ(Rodzaj(), rrMalzonkowOsobno);
}

// A settlement without child blocks must not produce an empty relief item when it is read back.
TEST_F(UlgaNaDzieciTest, NoChildBlocksNoItem) {
  Attach(rrPodatnika);
  Reattach();
  EXPECT_EQ(Col()->ItemCount(), 0);
}

// --- the boxes --------------------------------------------------------------------------------------

TEST_F(UlgaNaDzieciTest, EveryPathIsABoxOfTheRealForms) {
  // Checks the path lists the model uses against the real forms. A misspelt path or a renamed form
  // member shows up here by name.
  Attach(rrMalzonkowRazem);
  // The child is needed for its effect alone: it brings the return and its PIT/O into being, so
  // there are forms to search.
  Dziecko();
  TPITO* p = PITO(kdPod).at(0);
  for (const QString& path : TUlgaNaDzieciCol::SciezkiPITO()) EXPECT_NE(p->FindMember(path), nullptr) << path.toStdString();
  for (int k = 1; k <= 2; ++k) {
    // These paths start at a person's column within a child's block and not at the annex, so they
    // are tried in both columns.
    TFormNode* col = Blok(p, 1)->GetOdliczeniePIT(k);
    for (const QString& path : TUlgaNaDzieciCol::SciezkiKolumnyDziecka()) {
      EXPECT_NE(col->FindMember(path), nullptr) << path.toStdString();
    }
  }
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  // These start at the return itself, whereas the paths in the loop below start at one person's
  // part of the refund section.
  for (const QString& path : TUlgaNaDzieciCol::SciezkiZwrotu()) EXPECT_NE(pit->FindMember(path), nullptr) << path.toStdString();
  for (int k = 1; k <= 2; ++k) {
    TFormNode* blok = pit->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
                          ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k);
    for (const QString& path : TUlgaNaDzieciCol::SciezkiZwrotuOsoby()) {
      EXPECT_NE(blok->FindMember(path), nullptr) << path.toStdString();
    }
  }
}

}  // namespace uZwkUlgaNaDzieci_test
