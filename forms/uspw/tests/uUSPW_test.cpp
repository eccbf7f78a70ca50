// USPW: the amount in words, the office's account from the office table,
// the period, box 06 and the messages, on payment orders of a tax-scale
// return.

#include "forms/uspw/uUSPW.h"

#include "engine/uDictionaryModuleCalc.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "testing/NodeTesting.h"
#include "testing/UrzedySkarboweTestowe.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

namespace uUSPW_test {

using namespace pit36_test;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;
using koltar::testing::MessagesAt;
using ::testing::IsEmpty;

namespace {

// The PIT accounts the three made-up offices give: built from the base
// account (offices 1 and 2), the stored one (office 3, no base account).
const QString kRachunek1 = QStringLiteral("39101010100000000003000000");
const QString kRachunek2 = QStringLiteral("30202020200000000003000000");
const QString kRachunek3 = QStringLiteral("22303030300000000000000000");
// The digits as box values hold them. Tests type this number with blanks and dashes in various
// places and expect exactly this form back.
const QString kTypowany = QStringLiteral("61109010140000071219812874");

// A tax-scale return of the taxpayer with one payment order; the office
// table is released after each test.
class USPWTest : public ::testing::Test {
 protected:
  // The check of all errors is on from the start, so tests see missing-data messages unless they
  // switch it off. The return is calculated before the order is added and again after it, so tests
  // begin with an order already filled from the return.
  void SetUp() override {
    f.set->SetCheckAllErrors(true);
    f.Przelicz();
    uspw = dynamic_cast<TUSPW*>(f.skala->USPWy->AddUSPW());
    ASSERT_NE(uspw, nullptr);
    f.Przelicz();
  }
  // The table is set by a free function and is not part of the fixture, so without this it would
  // still be there for the next test, also for one that expects no table.
  void TearDown() override { UstawUrzedySkarboweKalkulacji(nullptr); }

  // Setting the table computes nothing by itself. Call it before Urzad, whose change of the office
  // name starts the lookup.
  static void Tabela() { UstawUrzedySkarboweKalkulacji(koltar::testing::UrzedySkarboweTestowe()); }
  void Urzad(const QString& nazwa) {
    uspw->USPW_US1->SetValue(nazwa);
    f.Przelicz();
  }
  void Zaznacz(TEnumItem* opcja) {
    opcja->SetValue(true);
    f.Przelicz();
  }
  QString Poz(TPoleFormularza* p) const { return p->NumerPola(); }

  // The order's class is handed to the fixture so that the return's list USPWy can create orders.
  PIT36Fixture f{rroPodatnika, kdPod, {ZalacznikClass<TUSPW>()}};
  TUSPW* uspw = nullptr;
};

}  // namespace

// --- the order and its list ---------------------------------------------------------------------

TEST_F(USPWTest, TheListTakesAnyNumberOfOrdersEachStartingAsTheFirstVariant) {
  EXPECT_EQ(uspw->Caption(), QString::fromUtf8("Wpłata gotówkowa / Polecenie przelewu na rachunek organu podatkowego"));
  EXPECT_TRUE(uspw->Version().isEmpty());
  // AddItem, the general add of the list, must give the same kind of node as AddUSPW.
  auto* drugie = dynamic_cast<TUSPW*>(f.skala->USPWy->AddItem());
  ASSERT_NE(drugie, nullptr);
  EXPECT_EQ(f.skala->USPWy->GetCountWithoutCalcInvok(), 2);
  EXPECT_EQ(f.skala->USPWy->LastError(), 0);
  // No calculation is asked for after the add, so the first variant has to be selected already
  // when the order is created.
  EXPECT_TRUE(drugie->CzymJestemUSPW->USP1Item->Value());
  EXPECT_FALSE(drugie->CzymJestemUSPW->USP2Item->Value());
  // The data-transfer layer reaches the boxes by their member paths.
  EXPECT_EQ(uspw->FindMember(QStringLiteral("USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk")),
            uspw->FormaPlatnosci()->PrzelewKwotyDoOrganuPodatk);
  EXPECT_EQ(uspw->FindMember(QStringLiteral("USPW_NrRachunkuLubKwotaSlownie.USPW_ppKwotaSlownie")),
            uspw->USPW_NrRachunkuLubKwotaSlownie->USPW_ppKwotaSlownie);
  EXPECT_EQ(uspw->FindMember(QStringLiteral("USPW_PieczecDataPodpisZobowiazanego.USPW_ppPodpis")),
            uspw->USPW_PieczecDataPodpisZobowiazanego->USPW_ppPodpis);
}

TEST_F(USPWTest, ThePeriodIsTheYearsCodeAndEmptyingTheOfficeEmptiesItsSecondLine) {
  EXPECT_EQ(uspw->USPW_Okres->Value(), QStringLiteral("17R"));
  // Both lines are filled and calculated first, so that emptying the first one is a real change
  // with a second line to clear.
  uspw->USPW_US1->SetValue(QStringLiteral("Urząd"));
  uspw->USPW_US2->SetValue(QStringLiteral("cd."));
  f.Przelicz();
  uspw->USPW_US1->SetEmpty(true);
  f.Przelicz();
  EXPECT_TRUE(uspw->USPW_US2->Empty());
}

// --- amounts in words ------------------------------------------------------------------------------

struct TSlownie {
  Currency Kwota;
  const char* Pelna;
  const char* Trzyliterowa;  // nullptr: not in the table
};

class AmountInWords : public ::testing::TestWithParam<TSlownie> {};

// The full form spells the whole złoty and writes the grosze as two digits over 100. The
// three-letter form goes digit by digit, taking three letters of each digit's name, then zł, the
// two grosze digits and gr. 1234.50 gives jed*dwa*trz*czt*zł*pie*zer*gr, and 115 gives jed*jed*pie
// although its full form is "sto piętnaście".
TEST_P(AmountInWords, FullAndThreeLetterForms) {
  const TSlownie& c = GetParam();
  EXPECT_EQ(KwotaSlownie(c.Kwota), QString::fromUtf8(c.Pelna));
  // Rows without a three-letter text check the full form only.
  if (c.Trzyliterowa) {
    EXPECT_EQ(KwotaTrzyliterowo(c.Kwota), QString::fromUtf8(c.Trzyliterowa));
  }
}

// The rows cover the Polish plural forms: 2 and 22 thousand take "tysiące", while 12 and 212
// thousand take "tysięcy", because numbers ending in 12 to 14 are an exception. A group of zeros
// is left out, so 2000000001 reads "dwa miliardy jeden". The second argument of Zl is the grosze:
// Zl(0, 5) ends in 05/100, not 50/100.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    ::testing::Values(TSlownie{Zl(0), "zero 00/100", "zer*zł*zer*zer*gr"},
                      TSlownie{Zl(0, 5), "zero 05/100", "zer*zł*zer*pie*gr"},
                      TSlownie{Zl(1234, 50), "jeden tysiąc dwieście trzydzieści cztery 50/100",
                               "jed*dwa*trz*czt*zł*pie*zer*gr"},
                      TSlownie{Zl(2002), "dwa tysiące dwa 00/100", nullptr},
                      TSlownie{Zl(115), "sto piętnaście 00/100", "jed*jed*pie*zł*zer*zer*gr"},
                      TSlownie{Zl(120), "sto dwadzieścia 00/100", nullptr},
                      TSlownie{Zl(12000), "dwanaście tysięcy 00/100", nullptr},
                      TSlownie{Zl(22000), "dwadzieścia dwa tysiące 00/100", nullptr},
                      TSlownie{Zl(212000, 7), "dwieście dwanaście tysięcy 07/100", nullptr},
                      TSlownie{Zl(1000000), "jeden milion 00/100", nullptr},
                      TSlownie{Zl(5013004), "pięć milionów trzynaście tysięcy cztery 00/100", nullptr},
                      TSlownie{Zl(2000000001), "dwa miliardy jeden 00/100", nullptr},
                      TSlownie{Zl(1000000000000), "jeden bilion 00/100", nullptr}));

TEST_F(USPWTest, TheWordsBoxFollowsThePaymentFormAndBox06MirrorsOneOfItsChildren) {
  // A return of no kind yet: the set fills no payment order from it, the
  // amount typed here stays.
  f.skala->PITSkala_CzymJestem->SetEmpty(true);
  f.Przelicz();
  TUSPW_NrRachunkuLubKwotaSlownie* b06 = uspw->USPW_NrRachunkuLubKwotaSlownie;
  TUSPW_ppKwotaSlownie* slownie = b06->USPW_ppKwotaSlownie;
  // This one amount serves the whole test. The steps below change only the payment form and the
  // words form, so each change in the words or in box 06 comes from those choices.
  uspw->USPW_Kwota->SetValue(Zl(1234, 50));
  Zaznacz(uspw->FormaPlatnosci()->WplataKwotyDoOrganuPodatk);
  // Cash without a words form: nothing in words yet.
  EXPECT_TRUE(slownie->Empty());
  Zaznacz(uspw->ZapisKwotySlownie()->TrzyliterowaKwotaSlownie);
  EXPECT_EQ(slownie->Value(), QString::fromUtf8("jed*dwa*trz*czt*zł*pie*zer*gr"));
  // Box 06 holds no entry of its own here; its value repeats the child that the payment form calls
  // for, the words for cash.
  EXPECT_EQ(b06->Value(), slownie->Value());
  // Changing the words form must replace words that were already computed, not only fill an empty
  // box.
  Zaznacz(uspw->ZapisKwotySlownie()->PelnaKwotaSlownie);
  EXPECT_EQ(b06->Value(), QString::fromUtf8("jeden tysiąc dwieście trzydzieści cztery 50/100"));

  // A transfer: the computed words go, box 06 shows the payer's account,
  // stored without its dashes and blanks.
  b06->USPW_ppNrRachunkuZobowiazanego->SetValue(QStringLiteral("61 1090-1014 0000 0712-1981 2874"));
  Zaznacz(uspw->FormaPlatnosci()->PrzelewKwotyDoOrganuPodatk);
  // The words were computed, so the calculation may remove them. The emptied box must also lose
  // its mark as a result field, or it would still pass for a computed one.
  EXPECT_TRUE(slownie->Empty());
  EXPECT_FALSE(slownie->IsResultField());
  EXPECT_EQ(b06->USPW_ppNrRachunkuZobowiazanego->Value(), kTypowany);
  EXPECT_EQ(b06->Value(), kTypowany);

  // Words the user typed stay; with no payment form box 06 shows them.
  slownie->SetValue(QStringLiteral("własne"));
  f.Przelicz();
  // An account was typed earlier in the test, yet without a payment form box 06 turns to the words
  // and not to the account.
  uspw->FormaPlatnosci()->SetEmpty(true);
  f.Przelicz();
  EXPECT_EQ(slownie->Value(), QStringLiteral("własne"));
  EXPECT_EQ(b06->Value(), QStringLiteral("własne"));
}

// --- the office's account ----------------------------------------------------------------------------

struct TUrzad {
  const char* Nazwa;
  QString Rachunek;  // empty: no office matches
};

class USPWOfficeLookup : public USPWTest, public ::testing::WithParamInterface<TUrzad> {};

// Each row types one office name and expects the account of the office it belongs to, or an empty
// box when no office has that name.
TEST_P(USPWOfficeLookup, TheFirstOfficeEitherOfWhoseNamesMatches) {
  Tabela();
  Urzad(QString::fromUtf8(GetParam().Nazwa));
  if (GetParam().Rachunek.isEmpty()) {
    EXPECT_TRUE(uspw->USPW_NrRachunku->Empty());
  } else {
    EXPECT_EQ(uspw->USPW_NrRachunku->Value(), GetParam().Rachunek);
    // The account found is marked as computed. That mark tells it from a typed one when a later
    // office name matches nothing.
    EXPECT_TRUE(uspw->USPW_NrRachunku->IsResultField());
  }
}

// Letter case does not matter, but the rest of the name has to agree. Both names of office 2 lead
// to the same account, while one trailing blank is enough to miss office 3, and "Drugi" in place
// of "Pierwszy" finds nothing although the rest of the name is the same.
INSTANTIATE_TEST_SUITE_P(
    Fixture, USPWOfficeLookup,
    ::testing::Values(TUrzad{"Urząd Skarbowy w Przykładowie", kRachunek1},
                      // Another letter case, Polish letters too; the base
                      // account wins over the stored one.
                      TUrzad{"PIERWSZY URZĄD SKARBOWY W ŁĘKOWIE", kRachunek2},
                      TUrzad{"pierwszy urząd skarbowy 00-902 łękowo ul. żółta 2", kRachunek2},
                      // No base account: the stored PIT account.
                      TUrzad{"Urząd Skarbowy w Testowie", kRachunek3},
                      TUrzad{"Urząd Skarbowy w Testowie ", QString()},
                      TUrzad{"Drugi Urząd Skarbowy w Łękowie", QString()}));

// What happens to the account when no office matches depends on where it came from: a computed one
// belongs to the previous office and has to go, a typed one is the user's and stays.
TEST_F(USPWTest, AnUnknownOfficeEmptiesAComputedAccountAndKeepsATypedOne) {
  Tabela();
  Urzad(QString::fromUtf8("Urząd Skarbowy w Przykładowie"));
  ASSERT_EQ(uspw->USPW_NrRachunku->Value(), kRachunek1);
  Urzad(QString::fromUtf8("Urząd nieznany"));
  EXPECT_TRUE(uspw->USPW_NrRachunku->Empty());
  // With the mark gone the box is open for a typed value, which the next step enters.
  EXPECT_FALSE(uspw->USPW_NrRachunku->IsResultField());

  uspw->USPW_NrRachunku->SetValue(QStringLiteral("61-1090 1014-0000 0712 1981 2874"));
  f.Przelicz();
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kTypowany);
  // The typed account has to outlast both kinds of change, to another unknown name and to no name
  // at all.
  Urzad(QString::fromUtf8("Inny urząd nieznany"));
  uspw->USPW_US1->SetEmpty(true);
  f.Przelicz();
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kTypowany);
}

// The program's office table holds codes and names only (the offices'
// accounts are not available): a found office fills no account, and a
// typed one stays, checked as any account is.
TEST_F(USPWTest, AnOfficeWithoutAccountsLeavesTheAccountToBeTyped) {
  // This table is built here and not taken from Tabela, because the made-up offices there all have
  // an account. The empty strings at the end leave this office without one.
  auto tabela = std::make_shared<koltar::testing::TUrzedySkarboweTestowe>();
  tabela->Urzedy.push_back(std::make_shared<koltar::testing::TUrzadSkarbowyTestowy>(
      QStringLiteral("0202"), QString::fromUtf8("URZĄD SKARBOWY   "), QString::fromUtf8("URZĄD SKARBOWY W BOLESŁAWCU"),
      QString(), QString()));
  UstawUrzedySkarboweKalkulacji(tabela);
  // The typed name differs from the stored one in letter case only, so the office is found and the
  // empty account below is not due to a failed lookup.
  Urzad(QString::fromUtf8("Urząd Skarbowy w Bolesławcu"));
  EXPECT_TRUE(uspw->USPW_NrRachunku->Empty());
  EXPECT_FALSE(uspw->USPW_NrRachunku->IsResultField());
  EXPECT_THAT(uspw->USPW_NrRachunku,
              HasMessageAt(errLow, QString::fromUtf8("Nie podano numeru rachunku bankowego organu podatkowego.")));
  uspw->USPW_NrRachunku->SetValue(QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
  f.Przelicz();
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kTypowany);
  EXPECT_THAT(uspw->USPW_NrRachunku, HasNoMessagesAt(errUndef));
  // Only the letter case changes, but that is a change of the box, so the office is looked up
  // again. Finding it without an account must not empty the typed one.
  Urzad(QString::fromUtf8("URZĄD SKARBOWY W BOLESŁAWCU"));
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kTypowany);
  // The digits are those of kTypowany with 62 in place of 61 at the front. The first two digits of
  // a Polish account number are its check digits, so the number no longer adds up.
  uspw->USPW_NrRachunku->SetValue(QStringLiteral("62109010140000071219812874"));
  f.Przelicz();
  EXPECT_THAT(uspw->USPW_NrRachunku,
              MessagesAt(errUndef, ::testing::ElementsAre(QString::fromUtf8("Błędny numer rachunku."))));
}

TEST_F(USPWTest, WithoutTheTableTheAccountKeepsWhatItHolds) {
  // No table yet: nothing is computed; the table is used from the next
  // change of the office name on.
  Urzad(QString::fromUtf8("Urząd Skarbowy w Przykładowie"));
  EXPECT_TRUE(uspw->USPW_NrRachunku->Empty());
  Tabela();
  // The lower-case "przykładowie" is deliberate: the box must get a different value for the lookup
  // to run again, while the name still matches the same office.
  Urzad(QString::fromUtf8("Urząd Skarbowy w przykładowie"));
  ASSERT_EQ(uspw->USPW_NrRachunku->Value(), kRachunek1);
  // Released: a change of office no longer touches the computed account.
  UstawUrzedySkarboweKalkulacji(nullptr);
  Urzad(QString::fromUtf8("Urząd nieznany"));
  // With a table in place the same unknown name would empty the computed account. Without one
  // there is nothing to look the name up in, so the box is left alone.
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kRachunek1);
}

TEST_F(USPWTest, ATypedValueThatDiffersNamesTheBoxAndTheReturn) {
  Tabela();
  uspw->USPW_NrRachunku->SetValue(kTypowany);
  // The lock makes the calculation leave the typed value in place, so that it can differ from what
  // would be computed: kTypowany against kRachunek1 here, and 16R against 17R for the period.
  uspw->USPW_NrRachunku->SetCalcLockByUser(true);
  uspw->USPW_Okres->SetValue(QStringLiteral("16R"));
  uspw->USPW_Okres->SetCalcLockByUser(true);
  Urzad(QString::fromUtf8("Urząd Skarbowy w Przykładowie"));
  EXPECT_EQ(uspw->USPW_NrRachunku->Value(), kTypowany);
  // %1 takes the number of the box and %2 the caption of the return the data come from.
  const QString tekst = QString::fromUtf8("Wpis w poz. %1 jest niezgodny z danymi pochodzącymi z zeznania %2.");
  // The two boxes are of different classes, so both are cast to their common base to form one
  // list.
  for (TPoleFormularza* p : {static_cast<TPoleFormularza*>(uspw->USPW_NrRachunku),
                             static_cast<TPoleFormularza*>(uspw->USPW_Okres)}) {
    EXPECT_THAT(p, HasMessageAt(errHigh, tekst.arg(Poz(p), f.skala->Caption()))) << p->MemberName().toStdString();
  }
}

// --- messages ---------------------------------------------------------------------------------------

TEST_F(USPWTest, AFreshOrderAsksForItsBoxesOnlyWhenAllErrorsAreChecked) {
  // A return of no kind yet: the set fills no payment order from it; what it
  // wrote while the return was a PIT-37 is cleared.
  f.skala->PITSkala_CzymJestem->SetEmpty(true);
  f.Przelicz();
  // The amount and the form symbol are the boxes the return had filled; emptied, they ask for data
  // like the rest.
  uspw->USPW_Kwota->SetEmpty(true);
  uspw->USPW_SymbolFormularza->SetEmpty(true);
  f.Przelicz();
  const struct {
    TPoleFormularza* Pole;
    const char* Tekst;
  } brak[] = {
      {uspw->USPW_US1, "Nie podano nazwy organu podatkowego."},
      {uspw->USPW_NrRachunku, "Nie podano numeru rachunku bankowego organu podatkowego."},
      {uspw->USPW_Kwota, "Nie podano kwoty."},
      {uspw->USPW_Nazwa1, "Nie podano nazwy i adresu zobowiązanego."},
      {uspw->USPW_Identyfikator, "Nie podano NIP lub identyfikatora uzupełniającego zobowiązanego."},
      {uspw->USPW_TypIdentyfikatora, "Nie podano typu identyfikatora."},
      {uspw->USPW_SymbolFormularza, "Nie podano symbolu formularza lub płatności."},
  };
  for (const auto& b : brak) {
    // ElementsAre with one text means that the box has this message and no other. The account's
    // message is matched as errLow in another test and with errUndef here, so errUndef does not
    // narrow the match to one level.
    EXPECT_THAT(b.Pole, MessagesAt(errUndef, ::testing::ElementsAre(QString::fromUtf8(b.Tekst))))
        << b.Pole->MemberName().toStdString();
  }
  // The period is computed from the year, so a fresh order never lacks it.
  EXPECT_THAT(uspw->USPW_Okres, HasNoMessagesAt(errUndef));
  // Without an amount the payment form is not asked for yet; the next test enters one and gets the
  // message.
  EXPECT_THAT(uspw->FormaPlatnosci(), HasNoMessagesAt(errUndef));

  f.set->SetCheckAllErrors(false);
  // No box is edited after the mode is switched, so the set is invalidated to have the checks run
  // again under the new mode.
  f.set->InvalidateBranch();
  f.Przelicz();
  for (const auto& b : brak) EXPECT_THAT(b.Pole, HasNoMessagesAt(errUndef)) << b.Pole->MemberName().toStdString();
}

TEST_F(USPWTest, PaymentFormAndWordsFormMessages) {
  TUSPW_ppFormaPlatnosci* forma = uspw->FormaPlatnosci();
  TUSPW_ppZapisKwotySlownie* zapis = uspw->ZapisKwotySlownie();
  TUSPW_NrRachunkuLubKwotaSlownie* b06 = uspw->USPW_NrRachunkuLubKwotaSlownie;
  // The amount comes first, because the payment form is asked for only once there is something to
  // pay.
  uspw->USPW_Kwota->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_THAT(forma, HasMessageAt(errLow, QString::fromUtf8("Nie określono formy płatności.")));

  Zaznacz(forma->WplataKwotyDoOrganuPodatk);
  EXPECT_THAT(forma, HasNoMessagesAt(errUndef));
  // Cash needs the amount in words, so both the choice of the words form and the words themselves
  // are now missing.
  EXPECT_THAT(zapis, HasMessageAt(errLow, QString::fromUtf8("Nie określono formy zapisu kwoty słownie.")));
  EXPECT_THAT(b06->USPW_ppKwotaSlownie, HasMessageAt(errLow, QString::fromUtf8("Nie podano kwoty słownie.")));

  // The order matters: the words form is chosen while cash is selected and is left standing when
  // the form changes to a transfer. That leftover choice is what the next message reports.
  Zaznacz(zapis->PelnaKwotaSlownie);
  Zaznacz(forma->PrzelewKwotyDoOrganuPodatk);
  EXPECT_THAT(zapis, HasMessageAt(errLow, QString::fromUtf8("Określono formę zapisu kwoty słownie a jednocześnie "
                                                            "określono, że będzie przelew kwoty do organu "
                                                            "podatkowego.")));
  EXPECT_THAT(b06->USPW_ppNrRachunkuZobowiazanego,
              HasMessageAt(errLow, QString::fromUtf8("Nie podano numeru rachunku bankowego zobowiązanego.")));
  // A transfer has no use for the words, so their missing-data message goes, and the payer's
  // account is asked for instead.
  EXPECT_THAT(b06->USPW_ppKwotaSlownie, HasNoMessagesAt(errUndef));

  // A wrong account number is reported in any mode, in both account boxes.
  f.set->SetCheckAllErrors(false);
  // kTypowany with its check digits changed from 61 to 62, entered in both account boxes.
  const QString zly = QStringLiteral("62109010140000071219812874");
  b06->USPW_ppNrRachunkuZobowiazanego->SetValue(zly);
  uspw->USPW_NrRachunku->SetValue(zly);
  f.Przelicz();
  EXPECT_THAT(b06->USPW_ppNrRachunkuZobowiazanego,
              MessagesAt(errUndef, ::testing::ElementsAre(QString::fromUtf8("Błędny numer rachunku."))));
  EXPECT_THAT(uspw->USPW_NrRachunku,
              MessagesAt(errUndef, ::testing::ElementsAre(QString::fromUtf8("Błędny numer rachunku."))));
  // The payment form and the words form still contradict each other, but that message belongs to
  // the check of all errors and disappears with it.
  EXPECT_THAT(zapis, HasNoMessagesAt(errUndef));
}

struct TIdentyfikator {
  const char* Typ;  // box 10
  const char* Tekst;  // the message on box 09 for a wrong identifier, nullptr: none
};

class USPWIdentifierCheck : public USPWTest, public ::testing::WithParamInterface<TIdentyfikator> {};

TEST_P(USPWIdentifierCheck, Box09IsCheckedByTheTypeInBox10InAnyMode) {
  // The check of all errors is off, so the message expected below cannot be one about missing
  // data.
  f.set->SetCheckAllErrors(false);
  // Wrong as a NIP, a REGON and a PESEL alike; right for none.
  uspw->USPW_Identyfikator->SetValue(QStringLiteral("12345678901"));
  // A row with an empty type leaves box 10 untouched, which tests an identifier whose type has not
  // been given.
  if (*GetParam().Typ) uspw->USPW_TypIdentyfikatora->SetValue(QString::fromLatin1(GetParam().Typ));
  f.Przelicz();
  if (GetParam().Tekst) {
    EXPECT_THAT(uspw->USPW_Identyfikator,
                MessagesAt(errMid, ::testing::ElementsAre(QString::fromUtf8(GetParam().Tekst))));
  } else {
    EXPECT_THAT(uspw->USPW_Identyfikator, HasNoMessagesAt(errUndef));
  }
}

// The eleven digits fail each rule in its own way. A NIP has 10 digits and a REGON 9 or 14, so the
// length is wrong for both. For a PESEL the length fits, but the weighted sum of the first ten
// digits is 217, which calls for a last digit of 3, and here it is 1. With no type, or with the
// unknown X, there is no rule to apply and the box stays silent.
INSTANTIATE_TEST_SUITE_P(Types, USPWIdentifierCheck,
                         ::testing::Values(TIdentyfikator{"N", "Wpisano błędny NIP."},
                                           TIdentyfikator{"R", "Wpisano błędny REGON."},
                                           TIdentyfikator{"P", "Wpisano błędny numer PESEL."},
                                           TIdentyfikator{"", nullptr}, TIdentyfikator{"X", nullptr}));

TEST_F(USPWTest, ARightIdentifierOfItsTypePasses) {
  // A correct NIP: the first nine digits times the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 add up to
  // 169, and the remainder of 169 divided by 11 is 4, the last digit.
  uspw->USPW_Identyfikator->SetValue(QStringLiteral("5260250274"));
  uspw->USPW_TypIdentyfikatora->SetValue(QStringLiteral("N"));
  f.Przelicz();
  EXPECT_THAT(uspw->USPW_Identyfikator, HasNoMessagesAt(errUndef));
  // The identifier was typed, and passing the check must not turn it into a computed value.
  EXPECT_FALSE(uspw->USPW_Identyfikator->IsResultField());
}

}  // namespace uUSPW_test
