// PIT/CFC: the shares kept to 1e-9, boxes 34 to 44 with the cap of box 43
// and a divisor typed as 0,00, the checks of the company and the shares, and
// the rebuild of the ORD-ZU and USPW annexes from a saved set.

#include "forms/pitcfc/uPITCFC.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/uspw/uUSPW.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

namespace uPITCFC_test {

using namespace koltar::testing;

namespace {

// Decodes the expected Polish messages from UTF-8 at run time, so the letters outside ASCII
// compare equal to the form's own text.
QString U(const char* s) { return QString::fromUtf8(s); }

// Gives each test a fresh set holding one PIT/CFC form, already calculated once. A test then types
// values into boxes, calls Przelicz and reads the results or messages, since amounts and checks
// follow the recalculation and not SetValue alone.
class PITCFCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The classes are registered first, because the form is created from a class looked up by
    // name. The cast checks no type; the assertion below it catches a null form only, and a
    // failure there keeps the test body from running.
    RejestrujPITCFC(set.get());
    RejestrujORDZU(set.get());
    RejestrujUSPW(set.get());
    cfc = static_cast<TPITCFC*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPITCFC")), kdPod));
    ASSERT_NE(cfc, nullptr);
    Przelicz();
  }
  void Przelicz() { Drain(set.get()); }
  TPITCFC_ZagrSpolkaKontrolowana* Spolka() const { return cfc->PITCFC_ZagrSpolkaKontrolowana; }
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* B43() const {
    return cfc->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow;
  }

  // The set creates the form and cfc only points into it, so no test deletes cfc or uses it
  // without the set.
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPITCFC* cfc = nullptr;
};

}  // namespace

// Both identifiers, NIP and PESEL, must be open on this form, while the company's country stays
// out of the synchronisation. The correction flag is read straight after SetValue, with no
// recalculation in between.
TEST_F(PITCFCTest, TheFormAndItsCompany) {
  EXPECT_EQ(cfc->Caption(), QStringLiteral("PIT-CFC"));
  EXPECT_EQ(cfc->GetVersion(), QStringLiteral("2"));
  EXPECT_EQ(Spolka()->ClassName(), QStringLiteral("TPITCFC_ZagrSpolkaKontrolowana"));
  EXPECT_FALSE(Spolka()->Kraj->Synchronization());
  EXPECT_TRUE(cfc->DaneIdentyfikacyjne->NrIdent->NIPEnabled());
  EXPECT_TRUE(cfc->DaneIdentyfikacyjne->NrIdent->PESELEnabled());
  EXPECT_EQ(cfc->AnnexList(QStringLiteral("TORDZU")), cfc->ORDZUy);
  EXPECT_EQ(cfc->AnnexList(QStringLiteral("TUSPW")), cfc->USPWy);
  EXPECT_FALSE(cfc->IsKorekta());
  cfc->CelZlozenia->KorektaZeznania->SetValue(true);
  EXPECT_TRUE(cfc->IsKorekta());
}

// 250 000 / 1 000 000 is held as 25.0, not 0.25. The format "0.00" concerns the display alone; the
// stored value keeps its further digits, as the last test shows.
TEST_F(PITCFCTest, TheRevenueShareIsAPercentageShownWithTwoDecimals) {
  cfc->PITCFC_LacznePrzychZagrSpKontrolow->SetValue(Zl(1000000));
  cfc->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->SetValue(Zl(250000));
  Przelicz();
  EXPECT_DOUBLE_EQ(static_cast<double>(cfc->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->GetValue()), 25.0);
  EXPECT_EQ(cfc->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->OutputFormat(), QStringLiteral("0.00"));
}

// 100 000,00 x 33.333333% = 33 333,333, so 33 333,33 is expected. A share cut to 33.33 before the
// multiplication would give 33 330,00, which is what this test rules out.
TEST_F(PITCFCTest, TheTaxpayersIncomeUsesTheShareAsTyped) {
  cfc->PITCFC_DochodZagrSpKontrolowArt30fUst7->SetValue(Zl(100000));
  Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(50);
  Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->SetValue(33.333333L);
  Przelicz();
  // Both sides are narrowed to double, so the comparison ignores differences that only a long
  // double can hold.
  EXPECT_EQ(static_cast<double>(Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->GetValue()),
            static_cast<double>(33.333333L));
  EXPECT_EQ(Wartosc(cfc->PITCFC_DochodPrzypadajNaPodatnika), Zl(33333, 33));
  EXPECT_EQ(MessagesOf(Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow, errInfo).size(), 1);
}

// --- boxes 40 to 44 -------------------------------------------------------------------------

struct TOdliczenieCase {
  // Also becomes the test's name, so it may hold only letters and digits. Among the optionals, an
  // empty 43a or 43b leaves that box untouched, an empty Dochod35 stands for the usual 100 000,00,
  // and an empty B43 expects box 43 to be empty, not zero.
  const char* Nazwa;
  std::optional<Currency> Podatek43a, Dochod43b, Dochod35;
  std::optional<Currency> B43;
  Currency B44;
  bool Informacja;  // the cap's note on 43a
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PITCFCDeduction : public PITCFCTest, public ::testing::WithParamInterface<TOdliczenieCase> {};

// 36 = 40 000,00 (35 x 40%), 37 = 10 000,00: 40 = 10 000,00, 41 = 30 000,
// 42 = 5 700,00.
TEST_P(PITCFCDeduction, TheCompanysTaxIsDeductedUpToTheComputedTax) {
  // Both shares are 40, so the reduced share does not exceed the full one and the usual income
  // gives 40 000,00. After the 10 000,00 dividend, 30 000 x 19% = 5 700,00 is the cap the cases
  // work against.
  const TOdliczenieCase& c = GetParam();
  Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(40);
  Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->SetValue(40);
  if (c.Dochod35)
    cfc->PITCFC_DochodZagrSpKontrolowArt30fUst7->SetValue(*c.Dochod35);
  else
    cfc->PITCFC_DochodZagrSpKontrolowArt30fUst7->SetValue(Zl(100000));
  cfc->PITCFC_DywidOtrzymOdZagrSpKontrolow->SetValue(Zl(10000));
  // An absent amount is skipped, not typed as 0,00, because the form treats an empty box and a
  // zero differently.
  if (c.Podatek43a) B43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow->SetValue(*c.Podatek43a);
  if (c.Dochod43b) B43()->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy->SetValue(*c.Dochod43b);
  Przelicz();
  // These three figures rest on the income of 100 000,00, so a case with its own income skips
  // them.
  if (!c.Dochod35) {
    EXPECT_EQ(Wartosc(cfc->PITCFC_RazemOdliczenia), Zl(10000));
    EXPECT_EQ(Wartosc(cfc->PITCFC_PodstawaOpodatkowania), Zl(30000));
    EXPECT_EQ(Wartosc(cfc->PITCFC_ObliczonyPodatekArt30fUst1St19Proc), Zl(5700));
  }
  EXPECT_EQ(Wartosc(B43()), c.B43);
  EXPECT_EQ(Wartosc(cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk), c.B44);
  // The note is looked for on 43a, where the tax paid was typed, though its text names boxes 43
  // and 42.
  const QStringList info = MessagesOf(B43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, errInfo);
  if (c.Informacja) {
    EXPECT_EQ(info,
              QStringList{QStringLiteral("Skorygowano kwot\u0119 w poz. %1 do wysoko\u015bci kwoty z poz. %2.")
                              .arg(B43()->NumerPola(), cfc->PITCFC_ObliczonyPodatekArt30fUst1St19Proc->NumerPola())});
  } else {
    EXPECT_TRUE(info.isEmpty());
  }
}

// BelowTheTax: 50 000 / 100 000 x 2 000 = 1 000,00, which leaves 5 700 - 1 000 = 4 700,00 in box
// 44. Without 43b nothing is deducted and box 44 keeps the whole 5 700,00. With zero income box 44
// is 0,00 and not negative, although the 10 000,00 dividend exceeds the income.
INSTANTIATE_TEST_SUITE_P(
    Cases, PITCFCDeduction,
    ::testing::Values(
        // 50 000 / 100 000 x 20 000 = 10 000 above 5 700: capped.
        TOdliczenieCase{"Capped", Zl(20000), Zl(50000), std::nullopt, Zl(5700), Zl(0), true},
        TOdliczenieCase{"BelowTheTax", Zl(2000), Zl(50000), std::nullopt, Zl(1000), Zl(4700), false},
        TOdliczenieCase{"Without43b", Zl(2000), std::nullopt, std::nullopt, std::nullopt, Zl(5700), false},
        // The company's income typed as 0,00: nothing to divide by, 43 stays empty.
        TOdliczenieCase{"ZeroIncome", Zl(2000), Zl(50000), Zl(0), std::nullopt, Zl(0), false}),
    [](const auto& info) { return std::string(info.param.Nazwa); });

// 100 / 0 has no result, so the share must be empty; a 0 here would read as a real share of
// nothing.
TEST_F(PITCFCTest, AZeroTotalRevenueLeavesTheShareEmpty) {
  cfc->PITCFC_LacznePrzychZagrSpKontrolow->SetValue(Zl(0));
  cfc->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->SetValue(Zl(100));
  Przelicz();
  EXPECT_TRUE(cfc->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->Empty());
}

// The deduction needs 43b and box 35 as well as 43a, so 43a alone raises one low-level message on
// each of the two missing amounts and leaves box 43 empty.
TEST_F(PITCFCTest, The43aWithout43bChecks) {
  B43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow->SetValue(Zl(100));
  Przelicz();
  EXPECT_EQ(MessagesOf(B43()->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, errLow).size(), 1);
  EXPECT_EQ(MessagesOf(cfc->PITCFC_DochodZagrSpKontrolowArt30fUst7, errLow).size(), 1);
  EXPECT_TRUE(B43()->Empty());
}

// --- the shares and the company ---------------------------------------------------------

TEST_F(PITCFCTest, TheSharesChecks) {
  // 60 against 50: the error belongs to the reduced share, the box that breaks the limit.
  Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(50);
  Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->SetValue(60);
  Przelicz();
  EXPECT_EQ(MessagesOf(Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow, errMid),
            QStringList{U("Udział podatnika w poz. %1 nie może być większy od udziału z poz. %2.")
                            .arg(Spolka()->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->NumerPola(),
                                 Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->NumerPola())});
  // Four decimals draw one note. Changing the value to 150 must remove it, as messages are rebuilt
  // at each recalculation, and bring the range error instead: a share has to be above 0 and at
  // most 100.
  Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(12.3456L);
  Przelicz();
  EXPECT_EQ(MessagesOf(Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow, errInfo).size(), 1);
  Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(150);
  Przelicz();
  EXPECT_TRUE(MessagesOf(Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow, errInfo).isEmpty());
  EXPECT_EQ(MessagesOf(Spolka()->PITCFC_UdzialPodatnikWZagrSpKontrolow, errMid),
            QStringList{U("Wpisano nieprawidłowy udział w procentach - powinien być nie większy niż 100,00 i "
                          "dodatni.")});
}

struct TKodCase {
  const char* Nazwa;
  const char* Kraj;
  const char* Kod;
  bool Blad;
};

class PITCFCPostalCode : public PITCFCTest, public ::testing::WithParamInterface<TKodCase> {};

// The rows for POLSKA and Niemcy share the code 1234, so the country alone decides whether it is
// an error. The country is typed in both lower and upper case.
TEST_P(PITCFCPostalCode, OnlyAPolishCompanyAddressNeedsAPolishCode) {
  Spolka()->Kraj->SetValue(QString::fromUtf8(GetParam().Kraj));
  Spolka()->KodPocztowy->SetValue(QString::fromUtf8(GetParam().Kod));
  Przelicz();
  EXPECT_EQ(MessagesOf(Spolka()->KodPocztowy, errMid),
            GetParam().Blad ? QStringList{U("Wpisano niepoprawny kod pocztowy.")} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cases, PITCFCPostalCode,
                         ::testing::Values(TKodCase{"PolishFiveDigits", "polska", "00-950", false},
                                           TKodCase{"PolishFourDigits", "POLSKA", "1234", true},
                                           TKodCase{"ForeignFourDigits", "Niemcy", "1234", false}),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(PITCFCTest, DatesCompanyAndSignature) {
  // Nothing has been typed yet; these two messages come from the recalculation in SetUp, so they
  // must be read before the test fills anything in.
  EXPECT_EQ(MessagesOf(Spolka()->PITCFC_NazwaZagrSpKontrolow, errLow), QStringList{U("Nie podano nazwy pełnej.")});
  EXPECT_EQ(MessagesOf(Spolka()->NrDomu, errLow), QStringList{U("Nie podano numeru domu.")});
  cfc->PITCFC_DataOd->SetAsText(QStringLiteral("2017-12-31"));
  cfc->PITCFC_DataDo->SetAsText(QStringLiteral("2017-01-01"));
  Przelicz();
  EXPECT_EQ(MessagesOf(cfc->PITCFC_DataDo, errMid),
            QStringList{U("Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane.")});
  // The switch is changed before Przelicz, so that the signature is checked with it off.
  set->SetCheckAllErrors(false);
  cfc->PITCFC_PodpisPodatnika->SetValue(QStringLiteral("Jan Kowalski"));
  Przelicz();
  EXPECT_EQ(MessagesOf(cfc->PITCFC_PodpisPodatnika, errMid),
            QStringList{U("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.")});
}

// The box is found by its name as a string, so renaming the member without this text would still
// compile and fail only at run time.
TEST_F(PITCFCTest, TheOnePercentBlockReadsBox44) {
  EXPECT_EQ(cfc->PITCFC_OPP->Parent(), cfc);
  EXPECT_EQ(cfc->FindMember(QStringLiteral("PITCFC_PodatekNaleznyPoOdliczZaRokPodatk")),
            cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk);
}

// Saves a form with one annex of each kind, doubles the ORD-ZU element in the XML and loads it
// into a second set. The dividend of 7,00 shows that the form's own boxes came through too.
TEST_F(PITCFCTest, ASavedFormRebuildsItsOrdZuAndPaymentOrders) {
  ASSERT_NE(cfc->ORDZUy->AddORDZU(), nullptr);
  ASSERT_NE(cfc->USPWy->AddUSPW(), nullptr);
  cfc->PITCFC_DywidOtrzymOdZagrSpKontrolow->SetValue(Zl(7));
  Przelicz();
  TXmlDocument doc;
  TXmlElement root = set->SaveToNode(&doc, TXmlElement(), true);
  ASSERT_TRUE(root);
  QByteArray xml = doc.ToBytes();
  // A second ORD-ZU element is refused by the list and skipped.
  const qsizetype od = xml.indexOf("<TORDZU ");
  // 9 is the length of "</TORDZU>", so koniec lies just past the closing tag. If no tag is found,
  // the sum is 8 and the assertion below stops the test before the XML is cut.
  const qsizetype koniec = xml.indexOf("</TORDZU>", od) + 9;
  ASSERT_TRUE(od > 0 && koniec > od);
  xml.insert(koniec, xml.mid(od, koniec - od));
  TXmlDocument zmieniony = TXmlDocument::Parse(xml);
  ASSERT_TRUE(zmieniony.IsValid());

  auto target = CheckedSet();
  RejestrujPITCFC(target.get());
  RejestrujORDZU(target.get());
  RejestrujUSPW(target.get());
  target->LoadFromNode(zmieniony.DocumentElement(), 0);
  Drain(target.get());
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 1);
  auto* wczytany = dynamic_cast<TPITCFC*>(target->GetItem(0));
  ASSERT_NE(wczytany, nullptr);
  EXPECT_EQ(wczytany->ORDZUy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(wczytany->USPWy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(Wartosc(wczytany->PITCFC_DywidOtrzymOdZagrSpKontrolow), Zl(7));
  // The refused duplicate must be recorded on the form, not dropped silently.
  EXPECT_EQ(wczytany->NieOdtworzoneZalaczniki().size(), 1u);
}

// 1 / 3 as a percentage has no finite decimal form, so it shows whether saving loses digits.
TEST_F(PITCFCTest, ASavedRevenueShareKeepsEveryDigitAndAShorterSavedOneStillReads) {
  cfc->PITCFC_LacznePrzychZagrSpKontrolow->SetValue(Zl(3));
  cfc->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->SetValue(Zl(1));
  Przelicz();
  const long double udzial = cfc->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->InputValue();
  // If the computed value equalled the fifteen-digit one, the two rounds below could not be told
  // apart.
  ASSERT_NE(udzial, 33.3333333333333L);
  TXmlDocument doc;
  ASSERT_TRUE(set->SaveToNode(&doc, TXmlElement(), true));
  const QByteArray xml = doc.ToBytes();
  // Saved with more digits than fifteen; a settlement saved with fifteen
  // significant digits still reads.
  QByteArray krotszy = xml;
  // The pattern has sixteen digits, so it matches only a share saved with more than fifteen. The
  // replacement runs from the opening quote up to the closing one, which stays in place.
  const qsizetype at = krotszy.indexOf("\"33,33333333333333");
  ASSERT_GT(at, 0) << xml.toStdString();
  const qsizetype koniec = krotszy.indexOf('"', at + 1);
  krotszy.replace(at, koniec - at, "\"33,3333333333333");

  // Each text must read back to exactly its own value. For the shortened one this holds even after
  // Drain: the loaded share stays as saved and is not replaced by a fresh 1 / 3.
  for (const auto& [tekst, wartosc] : {std::pair{xml, udzial}, std::pair{krotszy, 33.3333333333333L}}) {
    TXmlDocument wczytany = TXmlDocument::Parse(tekst);
    ASSERT_TRUE(wczytany.IsValid());
    auto target = CheckedSet();
    RejestrujPITCFC(target.get());
    RejestrujORDZU(target.get());
    RejestrujUSPW(target.get());
    target->LoadFromNode(wczytany.DocumentElement(), 0);
    Drain(target.get());
    auto* f = dynamic_cast<TPITCFC*>(target->GetItem(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->InputValue(), wartosc);
  }
}

}  // namespace uPITCFC_test
