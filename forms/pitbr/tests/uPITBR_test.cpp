// PIT/BR: the deductions a, b and c with their questions under every answer
// of box 4, the totals and the limit to the business income of the first
// PIT/B, the refund under PIT-36L (19%) and PIT-36 (18%), a second annex and
// the research units checked against the first annex.

#include <gmock/gmock.h>

#include <array>
#include <optional>

#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36l/tests/PIT36LFixture.h"

namespace uPITBR_test {

using namespace pit36l_test;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;
using ::testing::IsEmpty;

namespace {

// Brak stands for box 4 left untouched, which is a different case from Nie: both give the lower
// limit, but an unanswered box also changes the wording of the info message.
enum class Odp { Tak, Nie, Brak };

// Ticks at most one of the two squares. Brak matches neither condition, so the field stays as the
// form created it.
void Odpowiedz(TPoleLogiczneTakNie* p, Odp o) {
  if (o == Odp::Tak) p->Tak->SetValue(true);
  if (o == Odp::Nie) p->Nie->SetValue(true);
}

// Each test starts from a PIT-36L with one PIT/B and one PIT/BR, already recalculated once. The
// PIT/B comes with the fixture because the PIT/BR takes its income limit from the first PIT/B. A
// test that changes a box must call f.Przelicz() again before it reads results or messages.
class PITBRTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b = f.DodajB();
    br = Dodaj();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use br without
    // checking it again.
    ASSERT_NE(br, nullptr);
    f.Przelicz();
  }
  // Reports a failed addition with EXPECT, since the ASSERT macros need a function returning void.
  // It can therefore return nullptr; SetUp turns that into a fatal failure for the first annex.
  TPITBR* Dodaj() {
    auto* p = dynamic_cast<TPITBR*>(f.pit->PIT36L_PITyBR->AddPITBR());
    EXPECT_NE(p, nullptr) << f.pit->PIT36L_PITyBR->LastErrorMessage().toStdString();
    return p;
  }
  // Business income of the first PIT/B.
  void Dochod(Currency v) { b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(v); }

  PIT36LFixture f;
  TPITB* b = nullptr;
  TPITBR* br = nullptr;
};

}  // namespace

// --- deductions a, b and c ------------------------------------------------------------------

struct OdliczenieCase {
  // Becomes the last part of the test's name through the generator below, so it has to be unique
  // within the list and limited to letters, digits and underscores.
  const char* name;
  int rodzaj;  // 0: a (box 5 -> 7), 1: b (boxes 8 + 13 -> 17), 2: c (box 11 -> 30)
  Odp mikro;   // box 4
  // The amount expected after the question is answered yes. Zl(0) means a zero the program wrote
  // itself, as the IsResultField check confirms, and not a box left empty.
  std::optional<Currency> oczekiwane;
  const char* info;  // %1 box of the costs, %2 box 4; nullptr: none
};

// WithParamInterface adds GetParam() to the existing fixture, so these cases share the SetUp with
// its PIT/B and PIT/BR.
class PITBRDeductions : public PITBRTest, public ::testing::WithParamInterface<OdliczenieCase> {};

// Takes one amount box through three states in order: question unanswered, answered yes, then
// answered no. The last step relies on the second, because it shows that a computed amount
// disappears when the answer changes.
TEST_P(PITBRDeductions, TheProgramComputesTheMaximumOnTak) {
  const OdliczenieCase& c = GetParam();
  Odpowiedz(br->PITBR_PodatnikMikroprzedsiebiorMalySredni, c.mikro);
  TPITBR_KwotaZPytaniem* kwota = nullptr;
  TPFKwotowe* koszty = nullptr;
  switch (c.rodzaj) {
    case 0:
      br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(10000));
      kwota = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita;
      koszty = br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
      break;
    // Two cost boxes are filled so that the limit has to come from their total: 1000 + 1000 =
    // 2000, which gives 1000 at 50% and 600 at 30%. The message is likewise expected to name the
    // total box and not either component.
    case 1:
      br->PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2->SetValue(Zl(1000));
      br->PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3->SetValue(Zl(1000));
      kwota = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Litb;
      koszty = br->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
      break;
    default:
      br->PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5->SetValue(Zl(4000));
      kwota = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1;
      koszty = br->PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5;
  }
  f.Przelicz();
  // Unanswered: the box is the user's and is asked for.
  EXPECT_TRUE(kwota->Empty());
  EXPECT_EQ(MessagesOf(kwota, errLow).size(), 1);
  EXPECT_THAT(kwota->Pytanie,
              HasMessageAt(errLow, U8("Nie dokonano wyboru w poz. %1.").arg(kwota->Pytanie->NumerPola())));
  kwota->Pytanie->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(W(kwota), c.oczekiwane);
  EXPECT_TRUE(kwota->IsResultField());
  // Rows without a text skip this check. For the others the whole list is compared, so a second
  // info message on the box would fail the test too.
  if (c.info) {
    // The markers are filled with replace() and not arg(), because some texts hold only %2.
    // QString::arg() fills the lowest-numbered marker present, so a first arg() with the cost box
    // would land in %2 there.
    EXPECT_EQ(MessagesOf(kwota, errInfo),
              QStringList{U8(c.info)
                              .replace(QStringLiteral("%1"), koszty->NumerPola())
                              .replace(QStringLiteral("%2"), br->PITBR_PodatnikMikroprzedsiebiorMalySredni->NumerPola())});
  }
  // Answering no drops what the program wrote.
  kwota->Pytanie->Nie->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(kwota->Empty());
  EXPECT_FALSE(kwota->IsResultField());
}

// Deduction a is 50% of 10000 = 5000 whatever box 4 says. Deduction b is 50% or 30% of 2000, and c
// is 50% of 4000 = 2000 or nothing. An unanswered box 4 counts as no for the amount in b and c,
// and the message then says that the lower limit was assumed.
INSTANTIATE_TEST_SUITE_P(
    PITBR, PITBRDeductions,
    ::testing::Values(
        OdliczenieCase{"A_Tak", 0, Odp::Tak, Zl(5000), "Program obliczył maksymalną kwotę (50% kwoty z poz. %1)."},
        OdliczenieCase{"A_Nie", 0, Odp::Nie, Zl(5000), "Program obliczył maksymalną kwotę (50% kwoty z poz. %1)."},
        OdliczenieCase{"B_Tak", 1, Odp::Tak, Zl(1000), "Program obliczył maksymalną kwotę (50% kwoty z poz. %1)."},
        OdliczenieCase{"B_Nie", 1, Odp::Nie, Zl(600), "Program obliczył maksymalną kwotę (30% kwoty z poz. %1)."},
        OdliczenieCase{"B_Unanswered", 1, Odp::Brak, Zl(600),
                       "Program obliczył maksymalną kwotę (30% kwoty z poz. %1 - nie zaznaczono kwadratu w poz. %2, "
                       "więc program przyjął niższy limit)."},
        OdliczenieCase{"C_Tak", 2, Odp::Tak, Zl(2000), "Program obliczył maksymalną kwotę (50% kwoty z poz. %1)."},
        OdliczenieCase{"C_Nie", 2, Odp::Nie, Zl(0), nullptr},
        OdliczenieCase{"C_Unanswered", 2, Odp::Brak, Zl(0),
                       "Program obliczył 0,00 zł - nie zaznaczono kwadratu w poz. %2, więc program przyjął niższy "
                       "limit."}),
    [](const ::testing::TestParamInfo<OdliczenieCase>& i) { return std::string(i.param.name); });

// With the question answered no, the typed amount is the user's: it survives the recalculation
// even above the limit and is only reported. For a the limit is 50% of 10000 = 5000, below the
// typed 6000. For c, box 4 answered no brings the limit to zero, so even 100 is too much.
TEST_F(PITBRTest, TypedDeductionsAboveTheirLimitsAreReported) {
  br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(10000));
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Nie->SetValue(true);
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->SetValue(Zl(6000));
  br->PITBR_PodatnikMikroprzedsiebiorMalySredni->Nie->SetValue(true);
  br->PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5->SetValue(Zl(4000));
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1->Pytanie->Nie->SetValue(true);
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(W(br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita), Zl(6000));
  // The expected amount has non-breaking spaces between the thousands and before the currency;
  // ordinary spaces there would not match.
  EXPECT_THAT(br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita,
              HasMessageAt(errHigh, U8("Kwota odliczenia nie może przekroczyć 50% kwoty z poz. %1 (tj. kwoty "
                                       "5\u00a0000,00\u00a0zł).")
                                        .arg(br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->NumerPola())));
  EXPECT_THAT(br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1,
              HasMessageAt(errHigh, U8("Kwota odliczenia nie może przekroczyć 0,00 zł.")));
}

// --- totals, the income limit and the refund ------------------------------------------------------

TEST_F(PITBRTest, TheDeductibleAmountIsCappedAtTheBusinessIncomeOfTheFirstPITB) {
  br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(20000));
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Tak->SetValue(true);
  br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->SetValue(Zl(2000));
  Dochod(Zl(8000));
  f.Przelicz();
  EXPECT_EQ(W(br->PITBR_LacznaKwOdliczZaRokPodatk), Zl(10000));
  EXPECT_EQ(W(br->PITBR_KwKosztKwalifikPodlegOdlicz), Zl(12000));
  EXPECT_EQ(W(br->PITBR_KwDochZZalaczPITB), Zl(8000));
  EXPECT_EQ(W(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG), Zl(8000));
  Dochod(Zl(50000));
  f.Przelicz();
  EXPECT_EQ(W(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG), Zl(12000));
  EXPECT_EQ(br->PITBR_LacznaLiczbaPITBR->GetValue(), 1);
}

struct ZwrotCase {
  const char* name;
  bool pit36;
  // nullopt leaves the carry box empty instead of typing a zero.
  std::optional<Currency> p;  // box 18
  Currency o;                 // the return's deduction of the year
  Currency oczekiwane;
};

// Derives from the plain parameter fixture and not from PITBRTest, because the owner differs by
// case and each test builds its own return.
class PITBRRefund : public ::testing::TestWithParam<ZwrotCase> {};

TEST_P(PITBRRefund, TheRefundAtTheOwnersRate) {
  const ZwrotCase& c = GetParam();
  // L = box 31 = 10 000,00 through deduction a.
  auto wypelnij = [&](TPITBR* br) {
    br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(20000));
    br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Tak->SetValue(true);
    if (c.p) br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->SetValue(*c.p);
    br->PITBR_KwDoZwrotu->Pytanie->Tak->SetValue(true);
  };
  // Both GetPITyBR and GetDochody take index 1 here, so the annex and the deduction read for its
  // refund belong together. Mixing the indexes would leave the refund without the intended
  // deduction.
  if (c.pit36) {
    PIT36Owner o;
    o.DodajB();
    auto* br = dynamic_cast<TPITBR*>(o.skala->PITyBR->GetPITyBR(1)->AddPITBR());
    ASSERT_NE(br, nullptr);
    wypelnij(br);
    Trzymaj(o.skala->OdliczeniaOdDochoduMalzonkow->GetDochody(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, c.o);
    o.Przelicz();
    EXPECT_EQ(W(br->PITBR_KwDoZwrotu), c.oczekiwane);
    // Each kind of return has its own rate box on the annex, and the box of the other kind has to
    // stay empty. The PIT-36L branch makes the mirrored check.
    EXPECT_TRUE(br->PITBR_PIT36LProcNieodlNaPodstArt26eUst1->Empty());
    return;
  }
  PIT36LFixture f;
  f.DodajB();
  auto* br = dynamic_cast<TPITBR*>(f.pit->PIT36L_PITyBR->AddPITBR());
  ASSERT_NE(br, nullptr);
  wypelnij(br);
  Trzymaj(f.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk, c.o);
  f.Przelicz();
  EXPECT_EQ(W(br->PITBR_KwDoZwrotu), c.oczekiwane);
  EXPECT_THAT(br->PITBR_KwDoZwrotu,
              HasMessageAt(errInfo, U8("Program obliczył kwotę w poz. %1 zgodnie z interpretacją opisaną w pliku "
                                       "pomocy.")
                                        .arg(br->PITBR_KwDoZwrotu->NumerPola())));
  EXPECT_TRUE(br->PITBR_PIT36ProcNieodlNaPodstArt26eUst1->Empty());
}

// The expected refund is the rate times 10000 less the part of the deduction that exceeds the
// carry, since the carry is used up first. With a carry of 3000 and a deduction of 4000, 1000
// comes off: 9000 at 18% is 1620 and at 19% is 1710. A deduction of 2000 stays within the carry,
// so all 10000 counts. A deduction of 12000 without a carry gives zero, not a negative amount.
INSTANTIATE_TEST_SUITE_P(
    PITBR, PITBRRefund,
    ::testing::Values(ZwrotCase{"PIT36_NoCarry", true, std::nullopt, Zl(4000), Zl(1080)},
                      ZwrotCase{"PIT36_CarryBelowDeduction", true, Zl(3000), Zl(4000), Zl(1620)},
                      ZwrotCase{"PIT36_CarryAboveDeduction", true, Zl(3000), Zl(2000), Zl(1800)},
                      ZwrotCase{"PIT36L_NoCarry", false, std::nullopt, Zl(4000), Zl(1140)},
                      ZwrotCase{"PIT36L_CarryBelowDeduction", false, Zl(3000), Zl(4000), Zl(1710)},
                      ZwrotCase{"PIT36L_CarryAboveDeduction", false, Zl(3000), Zl(2000), Zl(1900)},
                      ZwrotCase{"PIT36L_DeductionAboveTheTotal", false, std::nullopt, Zl(12000), Zl(0)}),
    [](const ::testing::TestParamInfo<ZwrotCase>& i) { return std::string(i.param.name); });

// --- later annexes and research units -----------------------------------------------------------

TEST_F(PITBRTest, ALaterAnnexComputesNothingAndReportsFilledBoxes) {
  TPITBR* drugi = Dodaj();
  drugi->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(1000));
  drugi->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Tak->SetValue(true);
  drugi->PITBR_BadaniaNaukowe->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(drugi->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Empty());
  EXPECT_TRUE(drugi->PITBR_LacznaLiczbaPITBR->Empty());
  EXPECT_EQ(br->PITBR_LacznaLiczbaPITBR->GetValue(), 2);
  const QString tekst = U8("W kolejnych załącznikach PIT/BR nie należy wypełniać poz. %1.");
  // The list type is spelled out because the elements are pointers to different classes, from
  // which a common type could not be deduced. For the deduction, the question is what was filled,
  // so it carries the message and not the empty amount box.
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           drugi->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1,
           drugi->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie, drugi->PITBR_BadaniaNaukowe}) {
    EXPECT_THAT(p, HasMessageAt(errLow, tekst.arg(p->NumerPola()))) << p->MemberName().toStdString();
  }
  // The first annex's own checks do not run on the second.
  EXPECT_THAT(drugi->PITBR_PodatnikMikroprzedsiebiorMalySredni, HasNoMessagesAt(errMid));
  EXPECT_THAT(br->PITBR_PodatnikMikroprzedsiebiorMalySredni, HasNoMessagesAt(errLow));
  // Box 4 is unanswered on both annexes, so the single message here shows that the check does run
  // on the first one.
  EXPECT_EQ(MessagesOf(br->PITBR_PodatnikMikroprzedsiebiorMalySredni, errMid).size(), 1);
}

// The unit is entered on the second annex while the deciding square is on the first, so the check
// has to look across the list. Before the square is ticked, a filled unit is reported once, at its
// first filled box; afterwards the boxes still missing are asked for one by one.
TEST_F(PITBRTest, ResearchUnitsOfEveryAnnexAreCheckedAgainstTheFirstAnnexsBasicResearch) {
  TPITBR* drugi = Dodaj();
  TPITBR_DaneJednostkiNaukowej* j = drugi->PITBR_DaneJednostkiNaukowej_1;
  TPITBR_AdresSiedzibyJednostkiNaukowej* a = j->PITBR_AdresSiedzibyJednostkiNaukowej;
  a->PITBR_Kraj->SetValue(QStringLiteral("POLSKA"));
  a->PITBR_KodPocztowy->SetValue(QStringLiteral("00-950"));
  f.Przelicz();
  // Box 24 of the first annex not ticked: the first filled box says so.
  EXPECT_EQ(MessagesOf(a->PITBR_Kraj, errLow).size(), 1);
  EXPECT_THAT(a->PITBR_KodPocztowy, HasNoMessagesAt(errLow));

  br->PITBR_RodzBadaniaPodstawowe->SetValue(true);
  f.Przelicz();
  for (TPFTekst* p : std::initializer_list<TPFTekst*>{j->PITBR_NazwaPelnaJednostkiNaukowej, a->PITBR_Wojewodztwo,
                                                      a->PITBR_Powiat, a->PITBR_Gmina, a->PITBR_NrDomu,
                                                      a->PITBR_Miejscowosc, a->PITBR_Poczta}) {
    EXPECT_EQ(MessagesOf(p, errLow).size(), 1) << p->MemberName().toStdString();
  }
  // The street may stay empty even though the house number is required.
  EXPECT_THAT(a->PITBR_Ulica, HasNoMessagesAt(errLow));
  EXPECT_THAT(a->PITBR_KodPocztowy, HasNoMessagesAt(errMid));
  // The earlier 00-950 passed the format check; this value lacks the dash and a digit, so it is
  // reported.
  a->PITBR_KodPocztowy->SetValue(QStringLiteral("0095"));
  f.Przelicz();
  EXPECT_THAT(a->PITBR_KodPocztowy, HasMessageAt(errMid, U8("Wpisano niepoprawny kod pocztowy.")));
}

// The box number in the caption is compared with NumerPola() and not a literal, so the test holds
// if the printed numbering changes. The member name, in contrast, is pinned as exact text.
TEST_F(PITBRTest, QuestionCaptionsCarryPrintedNumbers) {
  const QString c = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1->Pytanie->Caption();
  EXPECT_TRUE(c.startsWith(U8("Czy program ma obliczyć maksymalną kwotę (50% kwoty z poz. %1 lub 0,00 zł")
                               .arg(br->PITBR_KosztKwalifikDotyczUzyskIUtrzymPatentuPrawaArt26eUst2Pkt5->NumerPola())))
      << c.toStdString();
  EXPECT_EQ(br->PITBR_KwDoZwrotu->Pytanie->MemberName(), QStringLiteral("PITBR_KwDoZwrotu_DodatkDzialan"));
  const QString z = br->PITBR_KwDoZwrotu->Pytanie->Caption();
  EXPECT_TRUE(z.contains(U8("3) w przypadku PIT/BR załączonego do PIT-36L:"))) << z.toStdString();
  EXPECT_TRUE(z.endsWith(U8("zaznacz \"nie\" i oblicz kwotę samodzielnie.")));
}

// --- identification ------------------------------------------------------------------------------

// Only the first annex of the person's list keeps the surname, first name and
// birth date equal to the person's other forms and asks for them; removing it
// hands both to the next annex.
TEST_F(PITBRTest, OnlyTheFirstAnnexSynchronisesAndChecksTheNamesAndBirthDate) {
  TPITBR* drugi = Dodaj();
  // The surname is typed on the return, not on an annex, so finding it on the first annex after
  // the recalculation shows that it was carried over. The first name is left out to provoke the
  // request checked below.
  f.pit->DaneIdentyfikacyjne->Nazwisko->SetValue(QStringLiteral("Kowalski"));
  f.Przelicz();
  auto nazwiska = [](TPITBR* p) {
    TCustomDaneIdentyfikacyjneOsobyFizycznej* d = p->PITBR_DaneIdentyfikacyjne;
    return std::array<TPoleFormularza*, 3>{d->Nazwisko, d->PierwszeImie, d->DataUrodzenia};
  };
  for (TPoleFormularza* p : nazwiska(br)) EXPECT_TRUE(p->Synchronization()) << p->MemberName().toStdString();
  for (TPoleFormularza* p : nazwiska(drugi)) EXPECT_FALSE(p->Synchronization()) << p->MemberName().toStdString();
  EXPECT_EQ(br->PITBR_DaneIdentyfikacyjne->Nazwisko->GetValue(), QStringLiteral("Kowalski"));
  EXPECT_TRUE(drugi->PITBR_DaneIdentyfikacyjne->Nazwisko->Empty());
  // The first annex asks for the missing first name, the later one only for
  // its identifier.
  const QString imie = U8("Nie podano pierwszego imienia.");
  const QString nip = U8("Nie podano identyfikatora podatkowego NIP.");
  EXPECT_THAT(br->PITBR_DaneIdentyfikacyjne->PierwszeImie, HasMessageAt(errLow, imie));
  for (TPoleFormularza* p : nazwiska(drugi)) EXPECT_THAT(p, HasNoMessagesAt(errLow)) << p->MemberName().toStdString();
  EXPECT_THAT(drugi->PITBR_DaneIdentyfikacyjne->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej, HasMessageAt(errLow, nip));

  // Removing item 0 makes the second annex the first. Nothing was typed into its names, so the
  // surname found there after the next recalculation must come from the person's other forms.
  ASSERT_TRUE(f.pit->PIT36L_PITyBR->RemoveItem(0));
  // The removed annex must not be reached through the fixture's pointer any more.
  br = nullptr;
  f.Przelicz();
  for (TPoleFormularza* p : nazwiska(drugi)) EXPECT_TRUE(p->Synchronization()) << p->MemberName().toStdString();
  EXPECT_EQ(drugi->PITBR_DaneIdentyfikacyjne->Nazwisko->GetValue(), QStringLiteral("Kowalski"));
  EXPECT_THAT(drugi->PITBR_DaneIdentyfikacyjne->PierwszeImie, HasMessageAt(errLow, imie));
}

}  // namespace uPITBR_test
