// ZAP-3: the account number as stored and checked, the representative's
// automatic crossing and its release, the three signature texts and the
// correspondence address equal to the residence address.

#include "forms/zap3/uZAP3.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace uZAP3_test {

namespace {

using koltar::testing::MessagesOf;

QString U(const char* s) { return QString::fromUtf8(s); }

// Each test gets its own form set, so values and crossings never leak from one test to the next.
// The set is owned here, while zap is only a borrowed pointer to the form added to it.
struct ZAP3Fixture {
  explicit ZAP3Fixture(const char* pKlasa = "TZAP3") {
    set = koltar::testing::CheckedSet(rroPodatnika);
    // Messages about missing boxes are added only while CheckAllErrors() is true. Without this
    // switch the tests that expect texts such as the missing bank name would find nothing.
    set->SetCheckAllErrors(true);
    // Registration has to come before AddForm, because the class is looked up by name in the set.
    RejestrujZAP3(set.get());
    zap = dynamic_cast<TZAP3*>(set->AddForm(set->FormularzClassByName(QLatin1String(pKlasa)), kdPod));
    EXPECT_NE(zap, nullptr);
  }
  void Przelicz() { koltar::testing::Drain(set.get()); }
  std::unique_ptr<TZestawFormularzy> set;
  TZAP3* zap = nullptr;
};

TEST(ZAP3, BothVariantsAreTheSameFormOfVersionFour) {
  for (const char* klasa : {"TZAP3", "TZAP3Old"}) {
    ZAP3Fixture f(klasa);
    // An assertion that ends the test is needed here, since the lines below dereference zap.
    ASSERT_NE(f.zap, nullptr) << klasa;
    EXPECT_EQ(f.zap->ClassName(), QLatin1String(klasa));
    EXPECT_EQ(f.zap->Caption(), QStringLiteral("ZAP-3"));
    EXPECT_EQ(f.zap->Version(), QStringLiteral("4"));
    // The dotted path reaches a part nested two levels down, which shows that the residence block
    // was built together with its own children.
    EXPECT_NE(f.zap->FindMember(QStringLiteral("DaneIdentyfikacyjneIAdres.AdresZamieszkania.KodPocztowy")), nullptr);
    EXPECT_NE(f.zap->FindMember(QStringLiteral("ZAP3_AdresDoKorespondencji.Kraj")), nullptr);
  }
}

struct IBANCase {
  // Becomes part of the generated test name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* nazwa;
  // An empty string means that the country box is left untouched.
  const char* kraj;
  const char* wpisany;
  const char* zapisany;
  const char* komunikat;  // on box 35, nullptr for none
};

class ZAP3IBAN : public ::testing::TestWithParam<IBANCase> {};

TEST_P(ZAP3IBAN, StoredAndChecked) {
  const IBANCase& c = GetParam();
  ZAP3Fixture f;
  // Tests the first character, so "" skips the call and the box stays unset instead of being set
  // to an empty text.
  if (*c.kraj) f.zap->ZAP3_KrajSiedzibyBanku->SetValue(U(c.kraj));
  f.zap->ZAP3_NazwaBanku->SetValue(QStringLiteral("Bank"));
  f.zap->ZAP3_PosiadaczRachunku->SetValue(QStringLiteral("Jan Nowak"));
  f.zap->ZAP3_KodSWIFT->SetValue(QStringLiteral("DEUTDEFF"));
  // The dashes and blanks are handled inside SetValue, before any recalculation; the checks then
  // see the stored text.
  f.zap->ZAP3_NumerIBAN->SetValue(U(c.wpisany));
  f.Przelicz();
  EXPECT_EQ(f.zap->ZAP3_NumerIBAN->GetValue(), U(c.zapisany));
  const QStringList m = MessagesOf(f.zap->ZAP3_NumerIBAN);
  if (!c.komunikat) {
    EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
  } else {
    // Comparing the whole list also proves that no second message was added. A text without %1
    // passes through arg() unchanged, so both kinds of text share this line.
    EXPECT_EQ(m, QStringList{U(c.komunikat).arg(f.zap->ZAP3_NumerIBAN->NumerPola())});
  }
}

// The first two rows differ in the last digit alone: 2874 passes and is stored without separators,
// 2875 fails and keeps its blanks. The last two rows enter the same 12345678: under Niemcy only
// the missing country letters are reported, under polska the number is judged as a Polish account.
INSTANTIATE_TEST_SUITE_P(
    Table, ZAP3IBAN,
    ::testing::Values(
        IBANCase{"PolishWithBlanksAndDashes", "", "PL61 1090-1014 0000 0712 1981 2874", "PL61109010140000071219812874",
                 nullptr},
        IBANCase{"InvalidKeptAsTyped", "", "PL61 1090 1014 0000 0712 1981 2875", "PL61 1090 1014 0000 0712 1981 2875",
                 "Pełny numer rachunku wydaje się niepoprawny."},
        IBANCase{"ForeignStartingWithDigits", "Niemcy", "12345678", "12345678",
                 "Numer rachunku w poz. %1 powinien zaczynać się od dwuliterowego kodu kraju."},
        IBANCase{"SameNumberUnderPolandIsAPolishAccount", "polska", "12345678", "12345678",
                 "Pełny numer rachunku wydaje się niepoprawny."}),
    [](const auto& i) { return std::string(i.param.nazwa); });

// The country alone counts as a started bank account, so the empty name and number boxes are
// reported along with the country itself.
TEST(ZAP3, PolandAsTheBanksCountryIsReported) {
  ZAP3Fixture f;
  f.zap->ZAP3_KrajSiedzibyBanku->SetValue(QStringLiteral("POLSKA"));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_KrajSiedzibyBanku),
            QStringList{U("Kraj siedziby banku (oddziału) podać, gdy rachunek jest prowadzony za granicą - popraw "
                          "wprowadzone dane.")});
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_NazwaBanku), QStringList{U("Nie podano pełnej nazwy banku (oddziału) / SKOK.")});
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_NumerIBAN), QStringList{U("Nie podano numeru IBAN.")});
}

TEST(ZAP3, ARepresentativesNIPCrossesOutPESELAndAnEmptiedBoxReleasesIt) {
  ZAP3Fixture f;
  // Crossing out the filer's label means that the representative signs, which is what makes box 39
  // required and checked.
  f.zap->ZAP3_SkresleniePodpisSkladajacego->SetValue(true);
  f.zap->ZAP3_NumerIDOsReprezentujacej->SetValue(QStringLiteral("1234563218"));
  f.Przelicz();
  // 1234563218 is a valid NIP: its weighted digit sum is 118, and 118 modulo 11 gives 8, the last
  // digit. The PESEL label is therefore crossed, and the NIP label is left empty rather than
  // false.
  EXPECT_TRUE(f.zap->ZAP3_SkresleniePESELOsReprezentujacej->GetValue());
  EXPECT_TRUE(f.zap->ZAP3_SkreslenieNIPOsReprezentujacej->Empty());
  EXPECT_TRUE(MessagesOf(f.zap->ZAP3_NumerIDOsReprezentujacej, errMid).isEmpty());
  f.zap->ZAP3_NumerIDOsReprezentujacej->SetEmpty(true);
  f.Przelicz();
  // Releasing stores false, so the box is not crossed but not empty either. DoCheck tells these
  // two states apart for an identifier of neither format.
  EXPECT_FALSE(f.zap->ZAP3_SkresleniePESELOsReprezentujacej->GetValue());
  EXPECT_FALSE(f.zap->ZAP3_SkresleniePESELOsReprezentujacej->Empty());
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_NumerIDOsReprezentujacej),
            QStringList{U("Nie podano identyfikatora podatkowego NIP / numer PESEL osoby reprezentującej "
                          "składającego.")});
}

TEST(ZAP3, AnIdentifierOfNeitherKindWithNoCrossingIsNotRecognised) {
  ZAP3Fixture f;
  f.zap->ZAP3_SkresleniePodpisSkladajacego->SetValue(true);
  // Four characters with letters match neither kind, so the calculation touches no crossing and
  // both stay empty, the state this message depends on.
  f.zap->ZAP3_NumerIDOsReprezentujacej->SetValue(QStringLiteral("12AB"));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_NumerIDOsReprezentujacej, errMid),
            QStringList{U("Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL.")});
}

struct PodpisCase {
  const char* nazwa;
  // True means that this label is crossed out, so the other person signs.
  bool skladajacego;
  bool reprezentujacej;
  const char* komunikat;
};

class ZAP3Podpis : public ::testing::TestWithParam<PodpisCase> {};

TEST_P(ZAP3Podpis, AnythingTypedBringsOneHandSignatureText) {
  const PodpisCase& c = GetParam();
  ZAP3Fixture f;
  f.zap->ZAP3_SkresleniePodpisSkladajacego->SetValue(c.skladajacego);
  f.zap->ZAP3_SkresleniePodpisOsReprezentujSklad->SetValue(c.reprezentujacej);
  f.zap->ZAP3_Podpis->SetValue(QStringLiteral("Jan Nowak"));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(f.zap->ZAP3_Podpis), QStringList{U(c.komunikat)});
}

// Equal flags, both false or both true, do not say who signs and share the neutral text. Only
// differing flags name one signer.
INSTANTIATE_TEST_SUITE_P(
    Table, ZAP3Podpis,
    ::testing::Values(
        PodpisCase{"Neither", false, false,
                   "Na formularzu papierowym składający / osoba reprezentująca składającego powinna złożyć "
                   "własnoręczny podpis."},
        PodpisCase{"Both", true, true,
                   "Na formularzu papierowym składający / osoba reprezentująca składającego powinna złożyć "
                   "własnoręczny podpis."},
        PodpisCase{"RepresentativeSigns", true, false,
                   "Na formularzu papierowym osoba reprezentująca składającego powinna złożyć własnoręczny podpis."},
        PodpisCase{"FilerSigns", false, true, "Na formularzu papierowym składający powinien złożyć własnoręczny podpis."}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST(ZAP3, ACorrespondenceAddressEqualToTheResidenceInOtherLetterCaseIsReported) {
  ZAP3Fixture f;
  TAdresZKrajem* zam = f.zap->DaneIdentyfikacyjneIAdres->AdresZamieszkania;
  TAdresZKrajem* kor = f.zap->ZAP3_AdresDoKorespondencji;
  // The values follow the order of the two pointer arrays below, from country to post office; the
  // three lists must be changed together.
  const char* wartosci[] = {"Polska", "mazowieckie", "Warszawa", "Warszawa", "Prosta",
                            "1",      "2",           "Warszawa", "00-001",   "Warszawa"};
  TAdresPole* z[] = {zam->Kraj, zam->Wojewodztwo, zam->Powiat, zam->Gmina, zam->Ulica,
                     zam->NrDomu, zam->NrLokalu, zam->Miejscowosc, zam->KodPocztowy, zam->Poczta};
  TAdresPole* k[] = {kor->Kraj, kor->Wojewodztwo, kor->Powiat, kor->Gmina, kor->Ulica,
                     kor->NrDomu, kor->NrLokalu, kor->Miejscowosc, kor->KodPocztowy, kor->Poczta};
  // Typed field by field, each edit recalculated as the window does.
  for (int i = 0; i < 10; ++i) {
    z[i]->SetValue(U(wartosci[i]));
    f.Przelicz();
  }
  for (int i = 0; i < 10; ++i) {
    // Upper case makes each text with letters differ from the residence address, so the match
    // depends on the case-insensitive comparison.
    k[i]->SetValue(U(wartosci[i]).toUpper());
    f.Przelicz();
  }
  f.Przelicz();
  const QString taki = U("Adres do korespondencji jest taki sam jak adres miejsca zamieszkania - w takim przypadku nie "
                         "wypełnia się części na adres do korespondencji.");
  // Looks for the text among the others, because the address checks may add their own messages to
  // the same box.
  EXPECT_TRUE(MessagesOf(kor->Poczta, errMid).contains(taki)) << MessagesOf(kor->Poczta).join('|').toStdString();
  // The residence address keeps its own value: the correspondence block is
  // not synchronised with it.
  EXPECT_EQ(zam->Ulica->GetValue(), QStringLiteral("Prosta"));
  // One differing part out of ten is enough to withdraw the message.
  kor->Ulica->SetValue(QStringLiteral("Krzywa"));
  f.Przelicz();
  EXPECT_FALSE(MessagesOf(kor->Poczta, errMid).contains(taki));
}

}  // namespace

}  // namespace uZAP3_test
