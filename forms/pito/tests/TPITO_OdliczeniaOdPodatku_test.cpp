// The deductions from tax of PIT/O: the common maximum by the return, the
// eight cells settled in their fixed order with their notices, the column
// totals, the art. 27g method kept in step with its copies and the warning
// for the countries whose income of the first months of 2017 the relief
// does not cover.

#include "forms/pito/tests/PITOFixture.h"

#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace TPITO_OdliczeniaOdPodatku_test {

using namespace pito_test;
using namespace UPITO;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;

namespace {

// Fills the %s and %m marks of a notice pattern in the order of pArgs, so a list must follow the
// pattern: the person, the entered amount, the phrase for the tax and, in the longer patterns, the
// boxes settled earlier.
QString Tekst(const char16_t* pFormat, std::initializer_list<TFormatArg> pArgs) {
  return TError::FormatDefensively(QString::fromUtf16(pFormat), pArgs);
}

// Expected when the maximum itself is zero, so no earlier box is named. The longer patterns below
// end with the boxes that had already used up the maximum.
const char16_t* const kPierwszeWiersza1 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi za wyszkolenie uczni\u00f3w (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s.";
const char16_t* const kDrugieWiersza1 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi za wyszkolenie uczni\u00f3w (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s pomniejszonego o inne odliczenia z poz. %s.";
const char16_t* const kDrugieWiersza5 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u innych ulg odliczanych od podatku (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s pomniejszonego o inne odliczenia z poz. %s.";
const char16_t* const kPierwszeWiersza4 =
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi, o kt\u00f3rej mowa w art. 27g ustawy (tj. kwot\u0119 %m) "
    u"do wysoko\u015bci %s.";
// Fills the third mark of the patterns. It names the PIT-37, so it fits only tests whose return is
// a PIT-37, alone or joint.
const QString kPodatek37 = QStringLiteral(
    "podatku po odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu PIT-37");

// The cells in their settling order and their entries.
std::array<TWierszOdPodatku*, 8> Komorki(TPITO* p) {
  // Row by row, with the taxpayer before the spouse: an even index is column 1, an odd one column
  // 2, and index / 2 is the row. k[5], for example, is the spouse's cell of the art. 27g relief.
  // The tests below rely on this order both for the amounts and for the boxes listed in the
  // notices.
  return {pito_test::Podatek(p, 1)->PITO_UlgaZaWyszkolenieUczniow, pito_test::Podatek(p, 2)->PITO_UlgaZaWyszkolenieUczniow,
          pito_test::Podatek(p, 1)->PITO_SkladkiZUSAktywiz,        pito_test::Podatek(p, 2)->PITO_SkladkiZUSAktywiz,
          pito_test::Podatek(p, 1)->PITO_UlgaArt27g,               pito_test::Podatek(p, 2)->PITO_UlgaArt27g,
          pito_test::Podatek(p, 1)->PITO_InneUlgiOdPodatku,        pito_test::Podatek(p, 2)->PITO_InneUlgiOdPodatku};
}

// Each test picks its own return, so the fixture is built by Utworz and not in SetUp. Until Utworz
// has run, f, a1 and a2 are null and no helper may be called.
class OdPodatku : public ::testing::Test {
 protected:
  void Utworz(Zeznanie pZeznanie) {
    f = std::make_unique<PITOFixture>(pZeznanie);
    a1 = f->Dodaj();
    a2 = f->Dodaj();
  }
  // The tax and the health contributions of both columns, held.
  void UstawPodatek(std::optional<Currency> podatek, std::optional<Currency> zdrowotna1,
               std::optional<Currency> zdrowotna2 = std::nullopt) {
    // Setting the tax and the contributions directly lets a test choose the maximum by plain
    // subtraction, with no income to work back from. A missing amount is passed on as nullopt, not
    // as zero.
    PITOFixture::Trzymaj(f->skala->ObliczeniePodatku->PIT36PIT37_Podatek, podatek);
    PITOFixture::Trzymaj(f->skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->PIT36PIT37_SkladkaZdrowotna,
                         zdrowotna1);
    PITOFixture::Trzymaj(f->skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2)->PIT36PIT37_SkladkaZdrowotna,
                         zdrowotna2);
  }
  // An empty box comes back as nullopt, so a maximum of zero and a maximum that was not computed
  // stay different results. The second annex must give the latter.
  std::optional<Currency> Max(TPITO* p) {
    TPFKwotowe* m = p->PITO_OdliczeniaOdPodatku->PITO_MaxKwOdliczeniaOdPodatku;
    return m->Empty() ? std::nullopt : std::optional<Currency>(m->GetValue());
  }
  // Keeps empty apart from 0.00 as Max does; a relief cut to nothing is zero, while a row without
  // an entry is empty.
  static std::optional<Currency> V(TPFKwotowe* p) { return p->Empty() ? std::nullopt : std::optional(p->GetValue()); }

  std::unique_ptr<PITOFixture> f;
  TPITO* a1 = nullptr;
  TPITO* a2 = nullptr;
};

struct TMaksimum {
  // Becomes the suffix of the test's name, so googletest needs it unique and made of letters,
  // digits and underscores.
  const char* Nazwa;
  Zeznanie Rodzaj;
  // Whole zlotys. The lump-sum return has one contribution, so Zdrowotna2 is not used there.
  std::int64_t Podatek, Zdrowotna1, Zdrowotna2;
  std::int64_t Oczekiwane;
};

// OdPodatku already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Maksimum : public OdPodatku, public ::testing::WithParamInterface<TMaksimum> {};

TEST_P(Maksimum, IsTheTaxLessTheHealthContributionsOfTheTaxedColumnsOnAnnexOneOnly) {
  const TMaksimum& t = GetParam();
  Utworz(t.Rodzaj);
  // On a PIT-28 the lump-sum tax and its contribution take the place of the scale's tax and its
  // two columns.
  if (f->pit28) {
    PITOFixture::Trzymaj(f->pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych, Zl(t.Podatek));
    PITOFixture::Trzymaj(f->pit28->PIT28_SkladkaZdrowotna, Zl(t.Zdrowotna1));
  } else {
    UstawPodatek(Zl(t.Podatek), Zl(t.Zdrowotna1), Zl(t.Zdrowotna2));
  }
  f->Przelicz();
  EXPECT_EQ(Max(a1), Zl(t.Oczekiwane));
  // The maximum is common to the whole return, so it is shown once, on the first annex, and the
  // second stays empty, not zero.
  EXPECT_EQ(Max(a2), std::nullopt);
}

// Individual: 5000 - 1000 = 4000, the spouse's 300 being left out. Joint: 5000 - 1000 - 300 =
// 3700. NegativeIsZero: 500 - 1000 would be -500 and is raised to 0. LumpSum: 2000 - 500 = 1500.
INSTANTIATE_TEST_SUITE_P(
    Zeznania, Maksimum,
    ::testing::Values(TMaksimum{"Individual", Zeznanie::PIT37, 5000, 1000, 300, 4000},
                      TMaksimum{"Joint", Zeznanie::PIT37Wspolnie, 5000, 1000, 300, 3700},
                      TMaksimum{"NegativeIsZero", Zeznanie::PIT36, 500, 1000, 0, 0},
                      TMaksimum{"LumpSum", Zeznanie::PIT28, 2000, 500, 0, 1500}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(OdPodatku, CellsAreSettledInTheirOrderAgainstWhatTheCellsBeforeThemLeft) {
  Utworz(Zeznanie::PIT37Wspolnie);
  UstawPodatek(Zl(1500), Zl(300), Zl(200));  // maximum 1000
  const auto k = Komorki(a1);
  // The taxpayer's 600 fits into 1000 and leaves 400. The spouse's 600 is cut to those 400, and
  // the six entries of 50 that follow find nothing left.
  k[0]->PoleWpisu()->SetValue(Zl(600));
  k[1]->PoleWpisu()->SetValue(Zl(600));
  for (int i = 2; i < 8; ++i) k[i]->PoleWpisu()->SetValue(Zl(50));
  // The tests that read notices run this before the recalculation whose messages they check; those
  // that compare only amounts do without it.
  f->CheckPass();
  f->Przelicz();
  EXPECT_EQ(V(k[0]), Zl(600));
  EXPECT_EQ(V(k[1]), Zl(400));
  for (int i = 2; i < 8; ++i) EXPECT_EQ(V(k[i]), Zl(0)) << i;
  EXPECT_THAT(k[0]->PoleWpisu(), HasNoMessagesAt(errInfo));
  EXPECT_THAT(k[1]->PoleWpisu(),
              HasMessageAt(errInfo, Tekst(kDrugieWiersza1, {QStringLiteral("ma\u0142\u017conka"), Zl(600), kPodatek37,
                                                            k[0]->NumerPola()})));
  // The last cell's notice lists all seven boxes before it, of both columns, even those settled at
  // zero. Commas separate them, with " i " before the last.
  const QString przed = k[0]->NumerPola() + QStringLiteral(", ") + k[1]->NumerPola() + QStringLiteral(", ") +
                        k[2]->NumerPola() + QStringLiteral(", ") + k[3]->NumerPola() + QStringLiteral(", ") +
                        k[4]->NumerPola() + QStringLiteral(", ") + k[5]->NumerPola() + QStringLiteral(" i ") +
                        k[6]->NumerPola();
  EXPECT_THAT(k[7]->PoleWpisu(), HasMessageAt(errInfo, Tekst(kDrugieWiersza5, {QStringLiteral("ma\u0142\u017conka"),
                                                                               Zl(50), kPodatek37, przed})));
  // The totals add the settled amounts, not the entries: 600 + 0 + 0 + 0 and 400 + 0 + 0 + 0,
  // together exactly the maximum of 1000.
  EXPECT_EQ(V(pito_test::Podatek(a1, 1)->PITO_RazemOdliczeniaOdPodatku), Zl(600));
  EXPECT_EQ(V(pito_test::Podatek(a1, 2)->PITO_RazemOdliczeniaOdPodatku), Zl(400));
}

TEST_F(OdPodatku, ATaxBelowTheHealthContributionsCutsEveryReliefToZeroWithItsFirstNotice) {
  Utworz(Zeznanie::PIT37);
  UstawPodatek(Zl(500), Zl(800));
  const auto k = Komorki(a1);
  // Even indexes only: the return is not joint, so just the taxpayer's column is filled.
  for (int i : {0, 2, 4, 6}) k[i]->PoleWpisu()->SetValue(Zl(100));
  f->CheckPass();
  f->Przelicz();
  EXPECT_EQ(Max(a1), Zl(0));
  for (int i : {0, 2, 4, 6}) EXPECT_EQ(V(k[i]), Zl(0)) << i;
  EXPECT_THAT(k[0]->PoleWpisu(),
              HasMessageAt(errInfo, Tekst(kPierwszeWiersza1, {QStringLiteral("podatnika"), Zl(100), kPodatek37})));
  // Two filled cells come before this one, yet the short notice is expected: they took nothing,
  // and it is the zero maximum that cuts the relief.
  EXPECT_THAT(k[4]->PoleWpisu(),
              HasMessageAt(errInfo, Tekst(kPierwszeWiersza4, {QStringLiteral("podatnika"), Zl(100), kPodatek37})));
  EXPECT_EQ(V(pito_test::Podatek(a1, 1)->PITO_RazemOdliczeniaOdPodatku), Zl(0));
}

TEST_F(OdPodatku, AnEmptyEntryLeavesItsRowEmptyAndAnExactFitStaysWhole) {
  Utworz(Zeznanie::PIT37);
  UstawPodatek(Zl(1000), Zl(0));
  const auto k = Komorki(a1);
  f->Przelicz();
  // With no entry in the column the total is empty. It must not turn into 0.00.
  EXPECT_EQ(V(pito_test::Podatek(a1, 1)->PITO_RazemOdliczeniaOdPodatku), std::nullopt);
  // 400 + 600 uses up the maximum of 1000 to the last grosz. An entry equal to what is left is not
  // cut and gets no notice.
  k[2]->PoleWpisu()->SetValue(Zl(400));
  k[6]->PoleWpisu()->SetValue(Zl(600));
  f->CheckPass();
  f->Przelicz();
  EXPECT_EQ(V(k[0]), std::nullopt);
  EXPECT_EQ(V(k[4]), std::nullopt);
  EXPECT_EQ(V(k[2]), Zl(400));
  EXPECT_EQ(V(k[6]), Zl(600));
  EXPECT_THAT(k[6]->PoleWpisu(), HasNoMessagesAt(errInfo));
  EXPECT_EQ(V(pito_test::Podatek(a1, 1)->PITO_RazemOdliczeniaOdPodatku), Zl(1000));
}

// The user edits one of the method's three fields; the others follow.
TEST_F(OdPodatku, TheEditedMethodFieldLeadsTheCommonFieldAndItsCopies) {
  Utworz(Zeznanie::PIT36Wspolnie);
  TPITO_ppSposobObliczeniaUlgaArt27g* m = a1->PITO_ppSposobObliczeniaUlgaArt27g;
  // Starts from the spouse's copy, so the value has to travel up to the common field and from
  // there to the taxpayer's copy within one recalculation.
  m->PITO_ppSposobObliczeniaUlgaArt27g_mal->SetValue(1);
  f->Przelicz();
  EXPECT_EQ(m->Value(), 1);
  EXPECT_EQ(m->PITO_ppSposobObliczeniaUlgaArt27g_pod->Value(), 1);
  m->SetValue(0);
  f->Przelicz();
  // Zero is a real choice of method, so the copy must hold it as a value; comparing with 0 alone
  // would not rule out an empty field.
  EXPECT_FALSE(m->PITO_ppSposobObliczeniaUlgaArt27g_pod->Empty());
  EXPECT_EQ(m->PITO_ppSposobObliczeniaUlgaArt27g_pod->Value(), 0);
  EXPECT_EQ(m->PITO_ppSposobObliczeniaUlgaArt27g_mal->Value(), 0);
  // The common field is filled from a copy in the first half, but it must not count as a result
  // field, because the user may edit it as well.
  EXPECT_FALSE(m->IsResultField());
}

TEST_F(OdPodatku, WithoutJointTaxationTheSpousesCopyIsLeftAlone) {
  Utworz(Zeznanie::PIT36);
  TPITO_ppSposobObliczeniaUlgaArt27g* m = a1->PITO_ppSposobObliczeniaUlgaArt27g;
  m->PITO_ppSposobObliczeniaUlgaArt27g_mal->SetValue(1);
  // The common field is set last and differs from the spouse's copy on purpose. On a return that
  // is not joint that copy neither leads nor follows, so it keeps its 1 while the taxpayer's copy
  // takes the 0.
  m->SetValue(0);
  f->Przelicz();
  EXPECT_EQ(m->PITO_ppSposobObliczeniaUlgaArt27g_pod->Value(), 0);
  EXPECT_EQ(m->PITO_ppSposobObliczeniaUlgaArt27g_mal->Value(), 1);
}

// The warning names the country as entered; an empty or blank country names
// none and gives no warning (it used to warn with ""), a part of a listed
// name still matches.
struct TKraj {
  const char* Nazwa;
  // Both the text typed into the annex and the name expected in the warning, since the warning
  // quotes the entry and not the listed name it matched.
  const char16_t* Panstwo;
  bool Ostrzezenie;
};

class Kraj : public OdPodatku, public ::testing::WithParamInterface<TKraj> {};

TEST_P(Kraj, TheProgramMethodWarnsForTheListedCountries) {
  Utworz(Zeznanie::PIT36);
  // The PIT/ZG class is registered before its list is asked for; the country is read from that
  // annex, not from PIT/O.
  RejestrujPITZG(f->set.get());
  TFormulDataList* zg = f->skala->AnnexListOfPerson(Tq2017::Klasa::PITZG, kdPod);
  ASSERT_NE(zg, nullptr);
  TFormNode* annex = zg->AddItem();
  ASSERT_NE(annex, nullptr);
  // The field is found by its name at run time, so a renamed member shows up here as a failed
  // assertion and not as a compile error.
  auto* panstwo = dynamic_cast<TPFTekst*>(annex->FindMember(QStringLiteral("Panstwo")));
  ASSERT_NE(panstwo, nullptr);
  panstwo->SetValue(QString::fromUtf16(GetParam().Panstwo));
  TPITO_ppSposobObliczeniaUlgaArt27g* m = a1->PITO_ppSposobObliczeniaUlgaArt27g;
  // Method 0 is the one in which the program computes the relief, as the assertion after the
  // recalculation confirms. The warning is about that computation's assumption.
  m->SetValue(0);
  f->CheckPass();
  f->Przelicz();
  TPITO_ppSposobObliczeniaUlgaArt27g_pod* pod = m->PITO_ppSposobObliczeniaUlgaArt27g_pod;
  ASSERT_TRUE(pod->UlgaArt27gObliczanaPrzezProgram->Value());
  const QStringList low = koltar::testing::MessagesOf(pod, errLow);
  const QString oczekiwane = TError::FormatDefensively(
      QStringLiteral("UWAGA: dla dochod\u00f3w uzyskanych w \"%s\" w okresie od 01.01.2017 r. do 22.05.2017 r. nie "
                     "mo\u017cna zastosowa\u0107 odliczenia ulgi, o kt\u00f3rej mowa w art. 27g ustawy. Program "
                     "obliczy\u0142 ulg\u0119 z za\u0142o\u017ceniem, \u017ce dochody na tym terytorium zosta\u0142y "
                     "uzyskane w ca\u0142o\u015bci poza tym okresem. Je\u015bli za\u0142o\u017cenie to nie jest "
                     "prawdziwe, to oblicz ulg\u0119 samodzielnie."),
      {QString::fromUtf16(GetParam().Panstwo)});
  if (GetParam().Ostrzezenie) {
    // The field may carry other low-level messages, so the list is searched and not compared as a
    // whole.
    EXPECT_TRUE(low.contains(oczekiwane)) << low.join(QStringLiteral("\n")).toStdString();
  } else {
    // Searching for the word the warning begins with catches a warning for any country name, not
    // just one quoting this entry.
    EXPECT_TRUE(low.filter(QStringLiteral("UWAGA")).isEmpty()) << low.join(QStringLiteral("\n")).toStdString();
  }
}

// Capitals and the fragment "Bar" must both match, so the comparison may be neither case-sensitive
// nor limited to whole names.
INSTANTIATE_TEST_SUITE_P(Panstwa, Kraj,
                         ::testing::Values(TKraj{"Capitals", u"BARBADOS", true}, TKraj{"Part", u"Bar", true},
                                           TKraj{"Empty", u"", false}, TKraj{"Blank", u"   ", false},
                                           TKraj{"Other", u"Niemcy", false}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

// The kind of the other reliefs and their amounts go together.
TEST_F(OdPodatku, TheOtherReliefsNeedTheirKindAndTheKindItsAmount) {
  Utworz(Zeznanie::PIT37);
  // A tax of 5000 leaves ample room for the 100 entered, so no reduction mixes with the messages
  // checked here.
  UstawPodatek(Zl(5000), Zl(0));
  TPFKwotowe* wpis = pito_test::Podatek(a1, 1)->PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku;
  TPITO_InneUlgiOdPodatku_opis* opis = a1->PITO_OdliczeniaOdPodatku->PITO_InneUlgiOdPodatku_opis;
  wpis->SetValue(Zl(100));
  f->CheckPass();
  f->Przelicz();
  EXPECT_THAT(opis, HasMessageAt(errMid, QStringLiteral("Nie podano rodzaju ulgi.")));
  // The amount is emptied, not set to zero, and the kind is filled in. The message must leave the
  // description and a different one must appear on the entry, naming its box.
  wpis->SetEmpty(true);
  opis->SetValue(QStringLiteral("ulga"));
  f->Przelicz();
  EXPECT_THAT(opis, HasNoMessagesAt(errMid));
  EXPECT_THAT(wpis, HasMessageAt(errMid, TError::FormatDefensively(QStringLiteral("Nie podano kwoty ulgi w poz. %s."),
                                                                   {wpis->NumerPola()})));
}

}  // namespace

}  // namespace TPITO_OdliczeniaOdPodatku_test
