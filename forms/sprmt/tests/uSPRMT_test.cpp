// SPR/MT: the default period, the identification block, the period and
// decision checks by owner, the change of method, the related party and its
// address.

#include "forms/sprmt/uSPRMT.h"

#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "platform/DayNumber.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

namespace uSPRMT_test {

using namespace pit36_test;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;
using koltar::testing::MessagesAt;
using ::testing::ElementsAre;

namespace {

// The date boxes hold day numbers as doubles, so calendar dates are converted before they are set
// or compared.
double Dzien(int r, int m, int d) { return DateToDayNumber(QDate(r, m, d)); }
QString U(const char* s) { return QString::fromUtf8(s); }

// Shared by the report's own period and the decision's period, which must give the same wording.
const char* kDoPrzedOd = "Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane.";
const char* kPozaRokiem = "Podane daty \"Od\" - \"Do\" nie zawierają roku podatkowego, za który składane jest zeznanie.";

// A PIT-36 of the taxpayer with one SPR/MT, every error checked.
class SPRMTTest : public ::testing::Test {
 protected:
  // Each test starts from a calculated state, so a fresh report already carries its messages
  // before the test types anything. If the annex cannot be added, the failed ASSERT makes gtest
  // skip the test body, and no test runs with a null spr.
  void SetUp() override {
    f.set->SetCheckAllErrors(true);
    f.UstawRodzaj(false);
    spr = dynamic_cast<TSPRMT*>(f.skala->SPRMTy->GetSPRMTy(1)->AddSPRMT());
    ASSERT_NE(spr, nullptr);
    f.Przelicz();
  }
  TSPRMT_PodmiotPowiazany* Podmiot() const { return spr->SPRMT_PodmiotPowiazany; }
  void Wpisz(TPFTekst* p, const char* tekst) { p->SetValue(U(tekst)); }

  // gtest builds a new fixture object for each test, so each one has its own set. spr points into
  // that set and lives no longer than f.
  PIT36Fixture f{rroPodatnika, kdPod, {ZalacznikClass<TSPRMT>()}};
  TSPRMT* spr = nullptr;
};

}  // namespace

// Checks the state right after adding: the period is preset to the whole of 2017, and the
// identification block accepts a NIP while PESEL and both strike-out boxes are disabled.
TEST_F(SPRMTTest, AFreshReportCoversTheTaxYearAndTakesANIPOnly) {
  EXPECT_EQ(spr->Caption(), QStringLiteral("SPR/MT"));
  EXPECT_EQ(spr->Version(), QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(spr->SPRMT_DataOd->Value(), Dzien(2017, 1, 1));
  EXPECT_DOUBLE_EQ(spr->SPRMT_DataDo->Value(), Dzien(2017, 12, 31));
  // errUndef works as "any level" in these matchers: messages of level errMid and errLow are found
  // with it further down.
  EXPECT_THAT(spr->SPRMT_DataOd, HasNoMessagesAt(errUndef));
  EXPECT_THAT(spr->SPRMT_DataDo, HasNoMessagesAt(errUndef));
  TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = spr->DaneIdentyfikacyjne->NrIdent;
  EXPECT_TRUE(nr->NIPEnabled());
  EXPECT_FALSE(nr->PESELEnabled());
  EXPECT_FALSE(nr->SkreslenieNIP->Enabled());
  EXPECT_FALSE(nr->SkresleniePESEL->Enabled());
  EXPECT_EQ(nr->NumerIdentyfikacyjnyOsobyFizycznej->Caption(), QStringLiteral("Identyfikator podatkowy NIP podatnika"));
  EXPECT_THAT(nr->NumerIdentyfikacyjnyOsobyFizycznej,
              HasMessageAt(errLow, U("Nie podano identyfikatora podatkowego NIP.")));
  // The box whose name keeps its Polish letter is found and named by it.
  TFormNode* b28 = spr->FindMember(U("SPRMT_WielkSprzedTowIUsługObjetDecyz"));
  // A fatal check, because the node is dereferenced on the next line.
  ASSERT_EQ(b28, spr->SPRMT_WielkSprzedTowIUsługObjetDecyz);
  EXPECT_EQ(b28->ClassName(), U("TSPRMT_WielkSprzedTowIUsługObjetDecyz"));
  // The caption is put together from the number of the neighbouring identifier box, so the
  // expectation takes that number from the box instead of repeating it.
  EXPECT_EQ(Podmiot()->SPRMT_KodKrajuIdentPodatPodmPowiaz->Caption(),
            U("Kod kraju, o którym mowa w poz. ") + Podmiot()->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola());
}

TEST_F(SPRMTTest, AFreshReportAsksForItsDataOnlyWhenAllErrorsAreChecked) {
  // The required boxes with their texts, kept in a table because it is walked twice: each box must
  // have its message in the full mode and none after the mode is switched off.
  const struct {
    TPoleFormularza* Pole;
    const char* Tekst;
  } brak[] = {
      {spr->SPRMT_DataDecyzji, "Nie podano daty decyzji."},
      {spr->SPRMT_NumerDecyzji, "Nie podano numeru decyzji."},
      {spr->SPRMT_OkrObowDecyzOd, "Nie podano okresu obowiązywania decyzji: \"Od\"."},
      {spr->SPRMT_OkrObowDecyzDo, "Nie podano okresu obowiązywania decyzji: \"Do\"."},
      {spr->SPRMT_RodzajPorozumienia, "Nie podano rodzaju porozumienia."},
      {spr->SPRMT_PrzyjWDecMetUstalCenTransak, "Nie podano przyjętej w decyzji metody ustalania ceny transakcyjnej."},
      {spr->SPRMT_WielkSprzedTowIUsługObjetDecyz, "Nie podano wielkości sprzedaży towarów i usług objętych decyzją."},
      {spr->SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz,
       "Nie podano ceny transakcyjnej objętej decyzją stosowanej z podmiotami powiązanymi."},
      {spr->SPRMT_OkresStosowMetUstalCenTransak, "Nie podano okresu stosowania metody ustalania ceny transakcyjnej."},
      {spr->SPRMT_DataWypelnSprawozd, "Nie podano daty wypełnienia sprawozdania (dot. e-Deklaracji) lub daty "
                                      "złożenia sprawozdania (dot. wersji papierowej)."},
      {Podmiot()->SPRMT_NazwaNazwiskoPodmPowiaz,
       "Nie podano nazwy pełnej podmiotu powiązanego, którego dotyczy decyzja lub nazwiska."},
      {Podmiot()->Kraj, "Nie podano kraju."},
      {Podmiot()->NrDomu, "Nie podano numeru domu."},
      {Podmiot()->Miejscowosc, "Nie podano miejscowości."},
      {Podmiot()->KodPocztowy, "Nie podano kodu pocztowego."},
  };
  for (const auto& b : brak) {
    // ElementsAre with one entry demands exactly this message, so a second one on the same box
    // fails as well.
    EXPECT_THAT(b.Pole, MessagesAt(errUndef, ElementsAre(U(b.Tekst)))) << b.Pole->MemberName().toStdString();
  }
  // These boxes may stay empty in a fresh report. For the kind and the effects of a change that
  // holds only while no reason is typed, as a later test shows.
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           spr->SPRMT_RodzajZmiany, spr->SPRMT_PrzyczynaZmiany, spr->SPRMT_SkutkiFinansowe,
           spr->SPRMT_DataZlozeniaSprawozd, Podmiot()->SPRMT_PierwszeImiePodmPowiaz, Podmiot()->Ulica,
           Podmiot()->NrLokalu, Podmiot()->Wojewodztwo, Podmiot()->Poczta}) {
    EXPECT_THAT(p, HasNoMessagesAt(errUndef)) << p->MemberName().toStdString();
  }

  // Only the signature reminder and a wrong NIP hold in any mode.
  f.set->SetCheckAllErrors(false);
  Wpisz(spr->SPRMT_PodpisOsobySkladajacejSprawozd, "x");
  // The number has ten digits but fails the NIP checksum: the weighted sum of the first nine is
  // 230, and 230 mod 11 is 10, which no single check digit can equal.
  Wpisz(Podmiot()->SPRMT_IdPodatkNIPPodmPowiaz, "1234567890");
  // Switching the mode changes no box value, so the set is invalidated explicitly to have the
  // untouched boxes checked again. Without fresh checks their old messages could remain.
  f.set->InvalidateBranch();
  f.Przelicz();
  for (const auto& b : brak) EXPECT_THAT(b.Pole, HasNoMessagesAt(errUndef)) << b.Pole->MemberName().toStdString();
  EXPECT_THAT(spr->SPRMT_PodpisOsobySkladajacejSprawozd,
              MessagesAt(errMid, ElementsAre(U("Na formularzu papierowym osoba składająca sprawozdanie powinna "
                                               "złożyć własnoręczny podpis."))));
  EXPECT_THAT(Podmiot()->SPRMT_IdPodatkNIPPodmPowiaz, MessagesAt(errUndef, ElementsAre(U("Wpisano błędny NIP."))));
}

// --- the period by owner --------------------------------------------------------------------------

struct TOkres {
  // One period of the report and the return it is attached to. Od and Do are day numbers, and
  // Komunikat is the only message allowed on the end date.
  const char* Nazwa;
  bool PIT28;  // else the scale return as PIT-36
  double Od, Do;
  const char* Komunikat;  // the errMid on box 5, nullptr: none
};

class SPRMTPeriod : public ::testing::TestWithParam<TOkres> {};

TEST_P(SPRMTPeriod, Box5) {
  const TOkres& c = GetParam();
  PIT36Fixture f(rroPodatnika, kdPod, {ZalacznikClass<TSPRMT>()});
  // Registered in every case, though only the PIT-28 cases add such a form.
  RejestrujPIT28(f.set.get());
  f.set->SetCheckAllErrors(true);
  TSPRMT* spr = nullptr;
  // The two owners keep their lists in different places: a PIT-28 has its own list, while the
  // scale return hands one out by number. The rest of the test is the same for both.
  if (c.PIT28) {
    auto* pit28 = dynamic_cast<TPIT28*>(f.set->AddForm(FormularzClass<TPIT28>(), kdPod));
    ASSERT_NE(pit28, nullptr);
    spr = dynamic_cast<TSPRMT*>(pit28->PIT28_SPRMTy->AddSPRMT());
  } else {
    f.UstawRodzaj(false);
    spr = dynamic_cast<TSPRMT*>(f.skala->SPRMTy->GetSPRMTy(1)->AddSPRMT());
  }
  ASSERT_NE(spr, nullptr);
  spr->SPRMT_DataOd->SetValue(c.Od);
  spr->SPRMT_DataDo->SetValue(c.Do);
  f.Przelicz();
  if (c.Komunikat) {
    EXPECT_THAT(spr->SPRMT_DataDo, MessagesAt(errUndef, ElementsAre(U(c.Komunikat))));
  } else {
    EXPECT_THAT(spr->SPRMT_DataDo, HasNoMessagesAt(errUndef));
  }
  // Whatever is wrong with the period is reported on its end date alone.
  EXPECT_THAT(spr->SPRMT_DataOd, HasNoMessagesAt(errUndef));
}

// The period only has to share a day with 2017: July 2016 to June 2017 passes, and so does the
// single day of 5 May 2017. The whole of 2016 or of 2018 fails, and the cases on both returns
// expect the same text.
INSTANTIATE_TEST_SUITE_P(
    Owners, SPRMTPeriod,
    ::testing::Values(TOkres{"MidYearToMidYear", false, Dzien(2016, 7, 1), Dzien(2017, 6, 30), nullptr},
                      TOkres{"SameDay", false, Dzien(2017, 5, 5), Dzien(2017, 5, 5), nullptr},
                      TOkres{"Year2018UnderPIT28", true, Dzien(2018, 1, 1), Dzien(2018, 12, 31), kPozaRokiem},
                      TOkres{"Year2016UnderPIT36", false, Dzien(2016, 1, 1), Dzien(2016, 12, 31), kPozaRokiem},
                      TOkres{"Year2017UnderPIT28", true, Dzien(2017, 1, 1), Dzien(2017, 12, 31), nullptr},
                      // Only the order message, even outside the tax year.
                      TOkres{"OdAfterDo", false, Dzien(2018, 12, 1), Dzien(2018, 6, 1), kDoPrzedOd}),
    [](const ::testing::TestParamInfo<TOkres>& i) { return std::string(i.param.Nazwa); });

TEST_F(SPRMTTest, TheDecisionsPeriodMayEndOnItsFirstDayButNotBefore) {
  spr->SPRMT_OkrObowDecyzOd->SetValue(Dzien(2017, 3, 1));
  spr->SPRMT_OkrObowDecyzDo->SetValue(Dzien(2017, 3, 1));
  f.Przelicz();
  EXPECT_THAT(spr->SPRMT_OkrObowDecyzDo, HasNoMessagesAt(errUndef));
  // 1 March to 1 March was accepted above, so a one-day period is valid. Moving the end back one
  // day to 28 February is the smallest step that breaks the order, and it is reported on the end
  // date only.
  spr->SPRMT_OkrObowDecyzDo->SetValue(Dzien(2017, 2, 28));
  f.Przelicz();
  EXPECT_THAT(spr->SPRMT_OkrObowDecyzDo, MessagesAt(errUndef, ElementsAre(U(kDoPrzedOd))));
  EXPECT_THAT(spr->SPRMT_OkrObowDecyzOd, HasNoMessagesAt(errUndef));
}

TEST_F(SPRMTTest, OnlyTheReasonOfAChangeAsksForItsKindAndEffects) {
  // The reason alone is typed. It turns the otherwise optional kind and effects into boxes that
  // are asked for, each with its own text, while the reason stays quiet.
  Wpisz(spr->SPRMT_PrzyczynaZmiany, "powód");
  f.Przelicz();
  EXPECT_THAT(spr->SPRMT_RodzajZmiany,
              MessagesAt(errLow, ElementsAre(U("Nie podano rodzaju zmiany pomimo podania innych informacji o zmianie."))));
  EXPECT_THAT(spr->SPRMT_SkutkiFinansowe,
              MessagesAt(errLow,
                         ElementsAre(U("Nie podano skutków finansowych pomimo podania innych informacji o zmianie."))));
  EXPECT_THAT(spr->SPRMT_PrzyczynaZmiany, HasNoMessagesAt(errUndef));
}

// --- the related party ------------------------------------------------------------------------------

TEST_F(SPRMTTest, TheRelatedPartysIdentifiers) {
  TSPRMT_PodmiotPowiazany* p = Podmiot();
  // A fresh party has neither a NIP nor a foreign identifier. One of them is enough, so a single
  // message on the NIP box names both box numbers. The two-argument arg() fills %1 and %2 in one
  // pass.
  EXPECT_THAT(p->SPRMT_IdPodatkNIPPodmPowiaz,
              MessagesAt(errLow, ElementsAre(U("Nie podano danych w poz. %1 i/lub %2.")
                                                 .arg(p->SPRMT_IdPodatkNIPPodmPowiaz->NumerPola(),
                                                      p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()))));
  // A foreign identifier without its country code.
  Wpisz(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz, "DE123");
  f.Przelicz();
  // The foreign identifier satisfies the either-or rule, so the NIP is no longer asked for. What
  // remains is its own dependency on the country code.
  EXPECT_THAT(p->SPRMT_IdPodatkNIPPodmPowiaz, HasNoMessagesAt(errUndef));
  EXPECT_THAT(p->SPRMT_KodKrajuIdentPodatPodmPowiaz,
              MessagesAt(errLow, ElementsAre(U("Nie podano kodu kraju pomimo podania numeru identyfikacji podatkowej "
                                               "podmiotu zagranicznego w poz. %1.")
                                                 .arg(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()))));
  EXPECT_THAT(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz, HasNoMessagesAt(errUndef));
  // A country code without the identifier.
  p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->SetEmpty(true);
  Wpisz(p->SPRMT_KodKrajuIdentPodatPodmPowiaz, "DE");
  f.Przelicz();
  // The dependency works both ways: whichever of identifier and country code is filled, the
  // message sits on the empty one and points to the filled one by number.
  EXPECT_THAT(p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz,
              MessagesAt(errLow, ElementsAre(U("Nie podano numeru identyfikacji podatkowej podmiotu zagranicznego "
                                               "pomimo podania kodu kraju w poz. %1.")
                                                 .arg(p->SPRMT_KodKrajuIdentPodatPodmPowiaz->NumerPola()))));
  EXPECT_THAT(p->SPRMT_KodKrajuIdentPodatPodmPowiaz, HasNoMessagesAt(errUndef));
}

struct TAdresCase {
  const char* Kraj;
  // The switch for messages about identification data. The cases vary it apart from the country to
  // show which boxes obey it.
  bool KomunikatyId;
  bool PolskieWymagane;  // voivodeship, district, commune and post office asked for
};

// Takes SetUp, f and spr from SPRMTTest and adds only the parameter, so each case starts from a
// freshly calculated report with every check on.
class SPRMTAddress : public SPRMTTest, public ::testing::WithParamInterface<TAdresCase> {};

TEST_P(SPRMTAddress, PolandMakesTheRegionalFieldsRequired) {
  const TAdresCase& c = GetParam();
  f.set->SetKomunikatyDanychIdentyfikacyjnychAktywne(c.KomunikatyId);
  TSPRMT_PodmiotPowiazany* p = Podmiot();
  // Tests the first character, so for an empty country the box is left untouched rather than set
  // to an empty text.
  if (*c.Kraj) Wpisz(p->Kraj, c.Kraj);
  // Four digits without a hyphen do not fit the Polish 00-000 pattern, so this code is wrong for
  // Poland, yet it must pass for another country and when no country is given.
  p->KodPocztowy->SetValue(QStringLiteral("1234"));
  f.set->InvalidateBranch();
  f.Przelicz();
  // The expectation ignores case, in line with the cases "POLSKA" and "Polska", which must both
  // count as Poland.
  const bool polska = QString::fromUtf8(c.Kraj).compare(QStringLiteral("polska"), Qt::CaseInsensitive) == 0;
  // The voivodeship, district and commune do not depend on the switch.
  for (TPoleFormularza* r : std::initializer_list<TPoleFormularza*>{p->Wojewodztwo, p->Powiat, p->Gmina}) {
    EXPECT_EQ(koltar::testing::MessagesOf(r, errLow).size(), c.PolskieWymagane ? 1 : 0)
        << r->MemberName().toStdString();
  }
  // The post office needs both conditions: Poland as the country and the switch on. For "Polska"
  // with the switch off it is quiet, while the voivodeship, district and commune are still asked
  // for.
  EXPECT_EQ(koltar::testing::MessagesOf(p->Poczta, errLow).size(), c.PolskieWymagane && c.KomunikatyId ? 1 : 0);
  // The postal code's form is checked for Poland only.
  EXPECT_EQ(koltar::testing::MessagesOf(p->KodPocztowy, errMid),
            polska ? QStringList{U("Wpisano niepoprawny kod pocztowy.")} : QStringList{});
  const bool kraj = !*c.Kraj && c.KomunikatyId;
  EXPECT_EQ(koltar::testing::MessagesOf(p->Kraj, errLow), kraj ? QStringList{U("Nie podano kraju.")} : QStringList{});
  // These two are required in any country, so only the switch decides about them.
  for (TPoleFormularza* r : std::initializer_list<TPoleFormularza*>{p->NrDomu, p->Miejscowosc}) {
    EXPECT_EQ(koltar::testing::MessagesOf(r, errLow).size(), c.KomunikatyId ? 1 : 0) << r->MemberName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Countries, SPRMTAddress,
                         ::testing::Values(TAdresCase{"POLSKA", true, true}, TAdresCase{"Polska", false, true},
                                           TAdresCase{"Niemcy", true, false}, TAdresCase{"", true, false},
                                           TAdresCase{"", false, false}));

}  // namespace uSPRMT_test
