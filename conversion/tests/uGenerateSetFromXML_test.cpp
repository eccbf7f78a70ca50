// The pre-filled return read into a new settlement: the fixtures (the
// program's own renditions in the Ministry's element names) against the
// real forms and bindings.

#include "conversion/tests/PfrTesting.h"
#include "conversion/uGenerateSetFromXML.h"
#include "platform/DayNumber.h"
#include "testing/FuzzMutator.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "transfer/UDataTransferExports.h"

#include <QFile>

#include <gtest/gtest.h>

namespace uGenerateSetFromXML_test {

using namespace pfr_test;
using koltar::testing::Zl;

// A box that is not found reads as a default Currency instead of a null dereference, so a missing
// box shows up as a failed comparison against the expected amount and the test run goes on.
Currency AmountNr(IDataTransferForm* pForm, int pNumber) {
  IDataTransferItem* item = BoxNr(pForm, pNumber);
  return item ? item->GetAsCurr() : Currency();
}

// Same reading as AmountNr, but the box is found by its analytic name, which reaches the component
// boxes that a box number does not name directly.
Currency AmountOf(IDataTransferForm* pForm, const QString& pAnalytic) {
  IDataTransferItem* item = Box(pForm, pAnalytic);
  return item ? item->GetAsCurr() : Currency();
}

// A missing box, an empty box and a box holding false all read as not ticked. EXPECT_FALSE on this
// therefore does not prove that the box exists. GetAsBool is asked only after the emptiness check.
bool Ticked(IDataTransferForm* pForm, const QString& pAnalytic) {
  IDataTransferItem* item = Box(pForm, pAnalytic);
  return item && !item->GetIsEmpty() && item->GetAsBool();
}

// Builds the analytic name of a box in a donation block. Blocks count from 1 within one PIT/O, so
// Donation(2, "PITO_MiejscObdarowanego.Tekst") gives
// "PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_MiejscObdarowanego.Tekst". The spelling has
// to agree with the patterns the importer writes to.
QString Donation(int pBlock, const char* pBox) {
  return QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie[%1].%2").arg(pBlock).arg(QLatin1String(pBox));
}

// The identity boxes of a child sit outside the person branches. Those that belong to one parent
// are built by ChildOf.
QString Child(int pBlock, const char* pBox) {
  return QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[%1].%2").arg(pBlock).arg(QLatin1String(pBox));
}

// Names a relief box of one child under one parent, "Podatnik" or "Malzonek". The box text is
// substituted last, so the earlier substitutions cannot touch it. ChildOf("Malzonek", 2,
// "PITO_OdliczenieMiesiac.3.Logiczny") is the third month of the spouse for child 2.
QString ChildOf(const char* pPerson, int pBlock, const QString& pBox) {
  return QStringLiteral("PITO.%1.PITO_DaneIdentyfikacyjneDziecka[%2].PITO_OdliczeniePITOsobaFizyczna.%3")
      .arg(QLatin1String(pPerson))
      .arg(pBlock)
      .arg(pBox);
}

// Imports the joint fixture once and shares the resulting set between the tests of the suite. The
// tests must only read it, because a box changed in one of them would be seen by those that run
// later.
class JointFixture : public ::testing::Test {
 protected:
  // The set is held through a heap pointer so that it is released when the suite ends and not
  // during the destruction of static objects.
  static void SetUpTestSuite() { FSet = new TIntf<IDataTransferSet>(Import(Fixture(QStringLiteral("pit37_joint.xml")))); }
  static void TearDownTestSuite() {
    delete FSet;
    FSet = nullptr;
  }
  // Valid only between SetUpTestSuite and TearDownTestSuite, since FSet is null outside that span
  // and is dereferenced here unchecked. The set inside may still be null, which is why the first
  // test asserts it.
  static const TIntf<IDataTransferSet>& Set() { return *FSet; }
  static TIntf<IDataTransferSet>* FSet;
};
TIntf<IDataTransferSet>* JointFixture::FSet = nullptr;

// Covers the path from Podmiot1 and Podmiot2 through the person rows. Both subjects land in one
// return, the first in the "Podatnik" boxes and the second in the "Malzonka" boxes.
TEST_F(JointFixture, IsAJointSettlementWithBothPersonsAndTheirAddresses) {
  ASSERT_TRUE(Set());
  EXPECT_EQ(Set()->GetRodzajRozliczenia(), rrMalzonkowRazem);
  IDataTransferForm* pit = PITSkala(Set());
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(BoxText(pit, QStringLiteral("UrzadSkarbowy")), QStringLiteral("Urząd Skarbowy w Przykładowie"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("NumerIdentPodatnika")), QStringLiteral("80011512345"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("NazwiskoPodatnika")), QStringLiteral("KOWALSKI"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("ImiePodatnika")), QStringLiteral("JAN"));
  // The box holds a day number, so it is converted back to a calendar date. Comparing dates also
  // shows that day and month were not swapped.
  EXPECT_EQ(DayNumberToDate(Box(pit, QStringLiteral("DataUrPodatnika"))->GetAsDate()), QDate(1980, 1, 15));
  EXPECT_EQ(BoxText(pit, QStringLiteral("KrajPodatnika")), QStringLiteral("POLSKA"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("WojPodatnika")), QStringLiteral("MAZOWIECKIE"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("NrLPodatnika")), QStringLiteral("2"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("KodPPodatnika")), QStringLiteral("00-001"));
  // The spouse: the NIP without a PESEL, an address abroad.
  EXPECT_EQ(BoxText(pit, QStringLiteral("NumerIdentMalzonka")), QStringLiteral("1234563218"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("NazwiskoMalzonka")), QStringLiteral("KOWALSKA"));
  EXPECT_EQ(DayNumberToDate(Box(pit, QStringLiteral("DataUrMalzonka"))->GetAsDate()), QDate(1982, 3, 15));
  EXPECT_EQ(BoxText(pit, QStringLiteral("KrajMalzonka")), QStringLiteral("NIEMCY"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("MieMalzonka")), QStringLiteral("BERLIN"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("UliMalzonka")), QStringLiteral("TESTSTRASSE"));
}

// Covers the values that come from the P_ elements of the return itself, including those whose
// number leads to a component and not to the box of that number.
TEST_F(JointFixture, NumberedBoxesReachTheReturnRedirectedAndMarkedWithTheirOrigin) {
  IDataTransferForm* pit = PITSkala(Set());
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(AmountNr(pit, 37), Zl(45000));
  EXPECT_EQ(AmountNr(pit, 41), Zl(3600));
  EXPECT_EQ(AmountNr(pit, 68), Zl(30000, 50));
  // An amount with components gets the one component naming its origin.
  EXPECT_EQ(AmountNr(pit, 38), Zl(1335));
  // The origin is checked as text: the note must carry both the source and the amount as written
  // in Polish notation, so 1335 appears as "1335,00".
  const QString origin = BoxNr(pit, 38)->GetSumatorObliczeniowki();
  EXPECT_TRUE(origin.contains(QStringLiteral("Dane przeniesione z PFR")) && origin.contains(QStringLiteral("1335,00")))
      << origin.toStdString();
  // The contribution boxes are written into their first component.
  IDataTransferItem* zus = Box(pit, QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS.Kwota"));
  ASSERT_NE(zus, nullptr);
  EXPECT_EQ(zus->GetAsCurr(), Zl(7000));
  // The same 7000 must be readable from the component above and from the numbered box, so the test
  // covers the place of entry as well as the amount the return shows.
  EXPECT_EQ(AmountNr(pit, 99), Zl(7000));
  EXPECT_EQ(AmountNr(pit, 100), Zl(4500));
  EXPECT_EQ(AmountNr(pit, 116), Zl(3000));
  // A zero where the return leaves zeros out is not written.
  EXPECT_TRUE(BoxNr(pit, 123)->GetIsEmpty());
  // Compared as text because the leading zeros matter: read as a number, "0000123456" would shrink
  // to 123456.
  EXPECT_EQ(BoxNrText(pit, 137), QStringLiteral("0000123456"));
  EXPECT_EQ(AmountNr(pit, 138), Zl(120, 40));
}

// The fixture has seven donations and eight children. A PIT/O takes five donations and six
// children, so both lists need two forms: 7 / 5 and 8 / 6, each rounded up.
TEST_F(JointFixture, DonationsAndChildrenFillTwoPitOInDocumentOrder) {
  // Passing false asks for an existing return without creating one, so the assertion below shows
  // that the import made it.
  TTrzymanyObiekt<IDataTransferPITSkala> skala(Set()->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_TRUE(skala);
  ASSERT_EQ(skala->PITOCount(), 2);
  IDataTransferForm* first = PITOForm(Set(), 0);
  IDataTransferForm* second = PITOForm(Set(), 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Numbered boxes go to the first PIT/O, a redirected one into its component.
  EXPECT_EQ(AmountOf(first, QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota")), Zl(760));
  // Donations 1 to 5 in the first, 6 and 7 in blocks 1 and 2 of the second.
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(BoxText(first, Donation(k, "PITO_NazwaObdarowanego.Tekst")), QStringLiteral("Fundacja Testowa %1").arg(k));
  // Donation 6 has the zero-based index 5, which gives form 5 / 5 = 1 and block 5 % 5 + 1 = 1.
  // Donation 7 follows in block 2 of the same form.
  EXPECT_EQ(BoxText(second, Donation(1, "PITO_NazwaObdarowanego.Tekst")), QStringLiteral("Fundacja Testowa 6"));
  EXPECT_EQ(BoxText(second, Donation(2, "PITO_NazwaObdarowanego.Tekst")), QStringLiteral("Fundacja Testowa 7"));
  // There is no eighth donation, so block 3 of the second form must stay untouched.
  EXPECT_EQ(BoxText(second, Donation(3, "PITO_NazwaObdarowanego.Tekst")), QStringLiteral("<empty>"));
  EXPECT_EQ(BoxText(second, Donation(2, "PITO_MiejscObdarowanego.Tekst")), QStringLiteral("Miasto 7"));
  // The amount sits in the branch of the person who gave the donation, unlike the name and address
  // of the recipient, so its analytic name cannot be built with Donation().
  EXPECT_EQ(AmountOf(second, QStringLiteral("PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny.Kwota")),
            Zl(700));
  // The country: the code's name, else the name written (donation 3).
  EXPECT_EQ(BoxText(first, Donation(1, "PITO_KrajObdarowanego.Tekst")), QStringLiteral("POLSKA"));
  EXPECT_EQ(BoxText(first, Donation(3, "PITO_KrajObdarowanego.Tekst")), QStringLiteral("Niemcy"));
  // A missing child of a block empties its box.
  EXPECT_EQ(BoxText(first, Donation(1, "PITO_NrLokObdarowanego.Tekst")), QStringLiteral("<empty>"));

  // Children 1 to 6 in the first, 7 and 8 in the second.
  EXPECT_EQ(BoxText(first, Child(1, "PITO_ImieDziecka.Tekst")), QStringLiteral("Dziecko1"));
  EXPECT_EQ(BoxText(first, Child(6, "PITO_ImieDziecka.Tekst")), QStringLiteral("Dziecko6"));
  // Child 7 has the zero-based index 6, which gives form 6 / 6 = 1 and block 6 % 6 + 1 = 1.
  // Counting children by fives, as donations are counted, would put child 6 here.
  EXPECT_EQ(BoxText(second, Child(1, "PITO_ImieDziecka.Tekst")), QStringLiteral("Dziecko7"));
  EXPECT_EQ(BoxText(second, Child(2, "PITO_ImieDziecka.Tekst")), QStringLiteral("Dziecko8"));
  EXPECT_EQ(BoxText(second, Child(2, "PITO_PESELDziecka.Tekst")), QStringLiteral("10810100008"));
  EXPECT_EQ(DayNumberToDate(Box(second, Child(2, "PITO_DataUrDziecka.Data"))->GetAsDate()), QDate(2010, 1, 8));
  EXPECT_TRUE(Ticked(first, ChildOf("Podatnik", 1, QStringLiteral("PITO_OdliczenieCalyRok.Logiczny"))));
  // The second child: months of the spouse, no whole year.
  EXPECT_FALSE(Ticked(first, ChildOf("Podatnik", 2, QStringLiteral("PITO_OdliczenieCalyRok.Logiczny"))));
  // Month 3 of the spouse comes from the element P_E6_3 of the second child block. Month 9 below
  // shows that the months are told apart and not ticked together.
  EXPECT_TRUE(Ticked(first, ChildOf("Malzonek", 2, QStringLiteral("PITO_OdliczenieMiesiac.3.Logiczny"))));
  EXPECT_FALSE(Ticked(first, ChildOf("Malzonek", 2, QStringLiteral("PITO_OdliczenieMiesiac.9.Logiczny"))));
  // The child-relief amount (the program computes it afterwards) gets no
  // origin component.
  IDataTransferItem* ulga = Box(second, ChildOf("Podatnik", 2, QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota")));
  ASSERT_NE(ulga, nullptr);
  EXPECT_FALSE(ulga->GetSumatorObliczeniowki().contains(QStringLiteral("PFR")));
}

// Box numbers are counted separately in each form. Number 10 exists in both attachments here and
// holds 2500 in one and 18000 in the other, so a value written to the wrong form would be noticed.
TEST_F(JointFixture, PitDAndPit2KAreFilledByNumber) {
  TTrzymanyObiekt<IDataTransferPITSkala> skala(Set()->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_TRUE(skala);
  TTrzymanyObiekt<IDataTransferPITD> pitd(skala->GetDataTransferPITD(0, false));
  TTrzymanyObiekt<IDataTransferPIT2K> pit2k(skala->GetDataTransferPIT2K(0, false));
  ASSERT_TRUE(pitd);
  ASSERT_TRUE(pit2k);
  EXPECT_EQ(AmountNr(pitd.get(), 10), Zl(2500));
  EXPECT_EQ(AmountNr(pit2k.get(), 10), Zl(18000));
  // Read as an integer because this box holds a whole number and not an amount of money.
  EXPECT_EQ(BoxNr(pit2k.get(), 12)->GetAsInt(), 2015);
}

// Covers the second form code the importer knows. This path reads one subject and no attachments.
TEST(PfrImport, Pit38FillsThePersonsCapitalGainsReturn) {
  TIntf<IDataTransferSet> set = Import(Fixture(QStringLiteral("pit38.xml")));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
  TTrzymanyObiekt<IDataTransferPIT38> pit38(set->GetPIT38(kogo_podatnika, false));
  ASSERT_TRUE(pit38);
  EXPECT_EQ(BoxText(pit38.get(), QStringLiteral("UrzadSkarbowy")), QStringLiteral("Urząd Skarbowy Wrocław-Fabryczna"));
  EXPECT_EQ(BoxText(pit38.get(), QStringLiteral("NazwiskoPodatnika")), QStringLiteral("NOWAK"));
  EXPECT_EQ(BoxText(pit38.get(), QStringLiteral("WojPodatnika")), QStringLiteral("DOLNOŚLĄSKIE"));
  EXPECT_EQ(AmountNr(pit38.get(), 20), Zl(10000));
  EXPECT_EQ(AmountNr(pit38.get(), 21), Zl(8000));
  // The PIT-38 import must not create a return on the tax scale as a side effect. The lookup with
  // false gives nothing when there is none.
  EXPECT_FALSE(set->GetPITSkala(kogo_podatnika, false, rp_Default));
}

// The Ministry's own PIT-37 (25) of the following year, with the
// authorisation data: its "etd" is the 2018 namespace, and the import reads
// local names, so the persons, the address, the office and the boxes reach
// the 2017 return.
TEST(PfrImport, TheMinistrysPit37SampleIsRead) {
  // The directory macro is joined to the file name by string literal concatenation, so the build
  // has to define it as a quoted literal.
  QFile file(QStringLiteral(KOLTAR_OFFICIAL_SAMPLES "/PIT-37_25_2018_DaneAutoryzujace_sample.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(file.readAll());
  // Guards the premise of the test: if the sample were replaced by one with another namespace, the
  // rest would pass without showing that the namespace is ignored.
  ASSERT_TRUE(xml.contains(QStringLiteral("/mf/2018/08/24/eD/DefinicjeTypy/")));
  TIntf<IDataTransferSet> set = Import(xml);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowRazem);  // P_6 = 2
  IDataTransferForm* pit = PITSkala(set);
  ASSERT_NE(pit, nullptr);
  // Box names are plain ASCII, while the values contain Polish letters. That is why the loop
  // decodes the first as Latin-1 and the second as UTF-8.
  const struct {
    const char* box;
    const char* value;
  } expected[] = {{"UrzadSkarbowy", "Urząd Skarbowy w Sierpcu"},
                  {"NumerIdentPodatnika", "80010111110"},
                  {"NazwiskoPodatnika", "AAAA"},
                  {"ImiePodatnika", "BBBB"},
                  {"KrajPodatnika", "POLSKA"},
                  {"WojPodatnika", "MAZOWIECKIE"},
                  {"PowPodatnika", "M.ST.WARSZAWA"},
                  {"GmiPodatnika", "M.ST.WARSZAWA"},
                  {"UliPodatnika", "UUUU"},
                  {"NrDPodatnika", "1"},
                  {"NrLPodatnika", "2"},
                  {"MiePodatnika", "MMMMM"},
                  {"KodPPodatnika", "00-001"},
                  {"NumerIdentMalzonka", "80020111111"},
                  {"NazwiskoMalzonka", "AAAA"},
                  {"ImieMalzonka", "BBBB"}};
  // The box name is streamed into the message, because a failure inside the loop would otherwise
  // not tell which row it came from.
  for (const auto& e : expected)
    EXPECT_EQ(BoxText(pit, QString::fromLatin1(e.box)), QString::fromUtf8(e.value)) << e.box;
  EXPECT_EQ(DayNumberToDate(Box(pit, QStringLiteral("DataUrPodatnika"))->GetAsDate()), QDate(1980, 1, 1));
  EXPECT_EQ(DayNumberToDate(Box(pit, QStringLiteral("DataUrMalzonka"))->GetAsDate()), QDate(1980, 2, 1));
  // The spouse has no address in the document: her boxes stay empty.
  EXPECT_EQ(BoxText(pit, QStringLiteral("MieMalzonka")), QStringLiteral("<empty>"));
  // The zero-filled account number is a zero the return leaves out.
  EXPECT_EQ(BoxNrText(pit, 123), QStringLiteral("<empty>"));
}

// In this fixture the elements carry a namespace prefix. If the import compared qualified names,
// it would find no header and build no set, and the first assertion would fail.
TEST(PfrImport, PrefixedNamesAreMatchedByTheirLocalNames) {
  TIntf<IDataTransferSet> set = Import(Fixture(QStringLiteral("pit37_prefixed.xml")));
  ASSERT_TRUE(set);
  // P_60 is no P_6: the taxpayer alone, not a single parent.
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
  IDataTransferForm* pit = PITSkala(set);
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(BoxText(pit, QStringLiteral("NazwiskoPodatnika")), QStringLiteral("KOWALSKA"));
  EXPECT_EQ(AmountNr(pit, 37), Zl(1200));
  EXPECT_EQ(AmountNr(pit, 41), Zl(300));
}

// Three kinds of text are refused with EPfrXmlError: broken XML, a document that declares
// entities, and one that is too long. A well-formed text without a header is a different case: it
// throws nothing and gives no set.
TEST(PfrImport, RefusedTextsBuildNothing) {
  for (const char* name : {"malformed.xml", "entity_bomb.xml"}) {
    SCOPED_TRACE(name);
    const QString xml = Fixture(QString::fromLatin1(name));
    // An empty text would say nothing about these two documents, so a fixture that could not be
    // read must not pass for a refused one.
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_THROW(TXMLRozliczenie r(xml, TestServices()), EPfrXmlError);
  }
  // A text past the cap is refused before it is parsed.
  const QString huge = QStringLiteral("<Deklaracja>") + QString(kPfrMaxXmlBytes, QLatin1Char(' ')) +
                       QStringLiteral("</Deklaracja>");
  EXPECT_THROW(TXMLRozliczenie r(huge, TestServices()), EPfrXmlError);
  // Without a header there is no set.
  TXMLRozliczenie r(QStringLiteral("<Deklaracja><PozycjeSzczegolowe><P_37>1</P_37></PozycjeSzczegolowe></Deklaracja>"),
                    TestServices());
  EXPECT_FALSE(r.DataTramsferSet());
}

// One row holds the XML placed among the detailed positions of a declaration and the settlement
// kind that must follow from it.
struct KindCase {
  const char* Pozycje;
  TDataTransfer_RodzajRozliczenia Kind;
};

class PfrSettlementKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(PfrSettlementKind, ComesFromP6) {
  TIntf<IDataTransferSet> set = Import(Declaration(QStringLiteral("PIT-37"), QString::fromUtf8(GetParam().Pozycje)));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetRodzajRozliczenia(), GetParam().Kind);
}

// The rows cover the known values 1 to 4, a value outside them, blanks around the number, a word,
// a number too large for an int and a missing element. The unreadable ones fall back to the
// taxpayer alone. The last two rows show that P_60 and P_61 are not taken for P_6, even when P_60
// stands before it.
INSTANTIATE_TEST_SUITE_P(
    Values, PfrSettlementKind,
    ::testing::Values(KindCase{"<P_6>1</P_6>", rrPodatnika}, KindCase{"<P_6>2</P_6>", rrMalzonkowRazem},
                      KindCase{"<P_6>3</P_6>", rrMalzonkowRazem},
                      KindCase{"<P_6>4</P_6>", rrOsobySamotnieWychowujacejDziecko},
                      KindCase{"<P_6>5</P_6>", rrPodatnika}, KindCase{"<P_6> 2 </P_6>", rrMalzonkowRazem},
                      KindCase{"<P_6>dwa</P_6>", rrPodatnika}, KindCase{"<P_6>99999999999</P_6>", rrPodatnika},
                      KindCase{"", rrPodatnika}, KindCase{"<P_60>2</P_60><P_61>4</P_61>", rrPodatnika},
                      KindCase{"<P_60>4</P_60><P_6>2</P_6>", rrMalzonkowRazem}));

// Pairs the text of the "rola" attribute with the person whose return must receive the values.
struct RolaCase {
  const char* Rola;
  TKogoDanePIT Target;
};

class PfrRola : public ::testing::TestWithParam<RolaCase> {};

// The role chooses the return and not the column. Even when the first subject is the spouse, the
// surname is expected in "NazwiskoPodatnika" of that person's return.
TEST_P(PfrRola, ChoosesTheReturnOfPodmiot1) {
  TIntf<IDataTransferSet> set =
      Import(Declaration(QStringLiteral("PIT-37"), QStringLiteral("<P_6>2</P_6><P_37>100.00</P_37>"),
                         QString::fromUtf8(GetParam().Rola)));
  ASSERT_TRUE(set);
  TTrzymanyObiekt<IDataTransferPITSkala> pit(set->GetPITSkala(GetParam().Target, false, rp_Default));
  ASSERT_TRUE(pit);
  EXPECT_EQ(AmountNr(pit.get(), 37), Zl(100));
  EXPECT_EQ(BoxText(pit.get(), QStringLiteral("NazwiskoPodatnika")), QStringLiteral("NOWAK"));
}

// Letter case is ignored but Polish letters are not replaced: "małżonek" means the spouse, while
// "MALZONEK" without them counts as an unknown role and falls back to the taxpayer.
INSTANTIATE_TEST_SUITE_P(Values, PfrRola,
                         ::testing::Values(RolaCase{"Podatnik", kogo_podatnika}, RolaCase{"", kogo_podatnika},
                                           RolaCase{"MALZONEK", kogo_podatnika},
                                           RolaCase{"MAŁŻONEK", kogo_malzonka}, RolaCase{"Małżonek", kogo_malzonka},
                                           RolaCase{"małżonek", kogo_malzonka}));

TEST(PfrImport, ASpouseAsFirstSubjectOfAnIndividualSettlementIsImported) {
  // An individual settlement whose first subject calls itself the spouse:
  // the spouse's return is the target, and the import does not fail.
  TIntf<IDataTransferSet> set = Import(Declaration(QStringLiteral("PIT-37"), QStringLiteral("<P_6>1</P_6><P_37>100.00</P_37>"),
                                                   QStringLiteral("MAŁŻONEK")));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
  TTrzymanyObiekt<IDataTransferPITSkala> spouse(set->GetPITSkala(kogo_malzonka, false, rp_Default));
  EXPECT_TRUE(spouse);
  // The taxpayer's return must not have been created beside the spouse's.
  EXPECT_FALSE(set->GetPITSkala(kogo_podatnika, false, rp_Default));
}

// The form code is compared exactly, so a lower-case code and one with a trailing blank are as
// unknown as PIT-36. The set is created before the code is looked at, which is why it exists and
// has the kind read from P_6, but no form.
TEST(PfrImport, AnotherFormCodeGivesAnEmptySetOfTheDeclaredKind) {
  for (const char* kod : {"PIT-36", "pit-37", "PIT-37 "}) {
    SCOPED_TRACE(kod);
    TIntf<IDataTransferSet> set = Import(Declaration(QString::fromLatin1(kod), QStringLiteral("<P_6>2</P_6><P_37>5</P_37>")));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowRazem);
    EXPECT_EQ(set->FormCount(), 0);
  }
}

// Code 9999 and country XX are not in the dictionary, so their names come back empty. The import
// goes on, and the town in the same address still reaches its box.
TEST(PfrImport, UnknownCountryOrOfficeCodesEmptyTheirBoxes) {
  const QString xml = QStringLiteral(
      "<Deklaracja><Naglowek><KodFormularza>PIT-37</KodFormularza><KodUrzedu>9999</KodUrzedu></Naglowek>"
      "<Podmiot1><OsobaFizyczna><Nazwisko>NOWAK</Nazwisko></OsobaFizyczna><AdresZamieszkania><AdresZagr>"
      "<KodKraju>XX</KodKraju><Miejscowosc>GDZIEŚ</Miejscowosc></AdresZagr></AdresZamieszkania></Podmiot1>"
      "<PozycjeSzczegolowe/></Deklaracja>");
  TIntf<IDataTransferSet> set = Import(xml);
  IDataTransferForm* pit = PITSkala(set);
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(BoxText(pit, QStringLiteral("UrzadSkarbowy")), QStringLiteral("<empty>"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("KrajPodatnika")), QStringLiteral("<empty>"));
  EXPECT_EQ(BoxText(pit, QStringLiteral("MiePodatnika")), QStringLiteral("GDZIEŚ"));
}

TEST(PfrImport, AReturnNeedingTooManyPitOIsRefused) {
  QString blocks;
  // One donation more than the allowed forms can hold: with kPfrMaxPITO * 5 + 1 blocks, the
  // division by five rounds up to kPfrMaxPITO + 1.
  for (int k = 0; k < kPfrMaxPITO * 5 + 1; ++k) blocks += QStringLiteral("<P_D><P_D1>x</P_D1></P_D>");
  // The helper's declaration has no attachments here, so they are spliced in just before its
  // closing tag.
  const QString xml = Declaration(QStringLiteral("PIT-37"), QString(),
                                  QStringLiteral("Podatnik"),
                                  QString())
                          .replace(QStringLiteral("</Deklaracja>"),
                                   QStringLiteral("<Zalaczniki><Zalacznik_PIT_O><PozycjeSzczegolowe>") + blocks +
                                       QStringLiteral("</PozycjeSzczegolowe></Zalacznik_PIT_O></Zalaczniki></Deklaracja>"));
  EXPECT_THROW(TXMLRozliczenie r(xml, TestServices()), EPfrXmlError);
}

// Forces a failure late in the import, when the main return is already filled, and looks at the
// set left behind. The child blocks exceed the limit by one: kPfrMaxPITO * 6 + 1 of them need one
// PIT/O too many.
TEST(PfrImport, AFailedImportStillLeavesTheSetInitialisedAndCalculated) {
  QString blocks;
  for (int k = 0; k < kPfrMaxPITO * 6 + 1; ++k) blocks += QStringLiteral("<P_E><P_E2>x</P_E2></P_E>");
  const QString xml =
      Declaration(QStringLiteral("PIT-37"), QStringLiteral("<P_37>100.00</P_37>"))
          .replace(QStringLiteral("</Deklaracja>"), QStringLiteral("<Zalaczniki><Zalacznik_PIT_O><PozycjeSzczegolowe>") +
                                                        blocks +
                                                        QStringLiteral("</PozycjeSzczegolowe></Zalacznik_PIT_O>"
                                                                       "</Zalaczniki></Deklaracja>"));
  TIntf<IDataTransferSet> made;
  TXMLRozliczenie::TServices services = TestServices();
  // The constructor throws, so there is no object to ask for its set. The replaced factory keeps a
  // second reference in `made`, which lets the set outlive the failed import.
  services.CreateDataTransferSet = [&made](TDataTransfer_RodzajRozliczenia kind) {
    made = CreateDataTransferSet(kind);
    return made;
  };
  EXPECT_THROW(TXMLRozliczenie r(xml, services), EPfrXmlError);
  ASSERT_TRUE(made);
  // The mark must be gone after a failure too, because otherwise the set would go on being treated
  // as still being filled.
  EXPECT_FALSE(made->GetinitializingValues());
  // The return written before the failure is there, computed.
  IDataTransferForm* pit = PITSkala(made);
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(AmountNr(pit, 37), Zl(100));
  // Box 39 does not occur in the document, so a value in it can only come from the calculation
  // that runs after the failure.
  ASSERT_NE(BoxNr(pit, 39), nullptr);
  EXPECT_FALSE(BoxNr(pit, 39)->GetIsEmpty());
}

// Pins the limits of BoxNumberOf: 65535 is the last accepted number, 65536 and longer digit runs
// are refused, and so are zero, a sign, letters and an empty number. Names of blocks and months
// such as "P_D1" and "P_E5_3" give -1, which keeps them away from the numbered boxes.
TEST(PfrImport, BoxNumbersAreRangeChecked) {
  const auto number = [](const char* name) {
    // Only LocalName is set, since it is the one field the function reads.
    TPfrXmlNode n;
    n.LocalName = QString::fromLatin1(name);
    return BoxNumberOf(n);
  };
  EXPECT_EQ(number("P_12"), 12);
  EXPECT_EQ(number("P_65535"), 65535);
  EXPECT_EQ(number("P_65536"), -1);
  EXPECT_EQ(number("P_99999999999"), -1);
  EXPECT_EQ(number("P_0"), -1);
  EXPECT_EQ(number("P_-3"), -1);
  EXPECT_EQ(number("P_D1"), -1);
  EXPECT_EQ(number("P_E5_3"), -1);
  EXPECT_EQ(number("P_"), -1);
  EXPECT_EQ(number("Naglowek"), -1);
}

// A bounded run of mutated fixtures: the import either builds a set or
// refuses the text; it never crashes or hangs.
TEST(PfrImportFuzz, MutatedFixturesAreReadOrRefused) {
  // The malformed fixture is among the seeds so that mutation also starts from a text that is
  // already refused.
  std::vector<QString> seeds;
  for (const char* name : {"pit37_joint.xml", "pit38.xml", "pit37_prefixed.xml", "malformed.xml"})
    seeds.push_back(Fixture(QString::fromLatin1(name)));
  // The fixed seed is there to make a failing run repeatable. The tokens aim at the branches of
  // the importer: the settlement kind, the repeated blocks, a box number just out of range, a
  // document type, a character reference to zero and the spouse's role.
  koltar::testing::SeededMutator mutator(
      20171, koltar::testing::Utf8(std::vector<QString>{QStringLiteral("<P_6>"), QStringLiteral("</P_6>"),
                                                        QStringLiteral("<P_D>"), QStringLiteral("<P_E>"),
                                                        QStringLiteral("P_65536"), QStringLiteral("<!DOCTYPE a>"),
                                                        QStringLiteral("&#0;"), QStringLiteral("4"),
                                                        QStringLiteral("rola=\"MAŁŻONEK\"")}),
      koltar::testing::Utf8(seeds));
  int built = 0;
  for (int run = 0; run < 60; ++run) {
    const QString xml = mutator.NextText();
    // EPfrXmlError is caught before std::exception because it derives from it; in the other order
    // the expected refusals would be reported like conversion errors.
    try {
      TIntf<IDataTransferSet> set = GenerateSetFromXML(xml, TestServices());
      if (set) ++built;
    } catch (const EPfrXmlError&) {
    } catch (const std::exception& e) {
      // A box's own conversion may refuse a value; the import then fails as a whole.
      SUCCEED() << "run " << run << ": " << e.what();
    }
  }
  // If each mutated text were refused, the loop would exercise nothing beyond the parser. At least
  // one must get through to a set.
  EXPECT_GT(built, 0);
}

}  // namespace uGenerateSetFromXML_test
