/*
 * Tests the XML report that GetPodsumowanieRaportXML builds from a set of tax returns: the names
 * and order of its parts, their records, the balance and the messages. The usual path is to create
 * a set, ask it for forms, write amounts with Put, build the report, parse it and compare the tree
 * through the small helpers. The last test leaves the calculation on and sets its items directly
 * instead. Forms passed to Put are shared through one static list, which the fixture empties after
 * each test. Amounts to pay lower the balance and amounts due back raise it.
 */
#include "summary/uPodsumowanieRaport2017.h"

#include "document/TRXmlNode.h"
#include "help/uLegalTextPages.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace uPodsumowanieRaport2017_test {

using TAmounts = std::initializer_list<std::pair<const char*, Currency>>;

// The second argument of FromUnits counts ten-thousandths of a zloty, so a grosz is 100 of them:
// Zl(50, 25) passes 50 and 2500 and is reported as "50,25".
Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// The settlement's documents hold their forms; here the test does.
std::vector<TIntf<IDataTransferForm>>& Held() {
  // Being static, the list outlives a single test, so forms left in it would carry over into the
  // next one unless it is cleared.
  static std::vector<TIntf<IDataTransferForm>> held;
  return held;
}

// Writes the amounts on the form; the form's calculation is switched off and
// the items locked so that the amounts stand as given.
template <class I>
TIntf<I> Put(const TIntf<I>& pForm, TAmounts pAmounts) {
  TIntf<IDataTransferForm> f(pForm);
  if (!f) {
    // ADD_FAILURE marks the test as failed but does not stop it, so the function has to return
    // before the empty handle is used.
    ADD_FAILURE() << "no form";
    return pForm;
  }
  // An empty amount list still gets this far: the form is held and its calculation switched off,
  // with no item touched.
  Held().push_back(f);
  f->SetCalcEnabled(false);
  for (const auto& [analytic, value] : pAmounts) {
    TIntf<IDataTransferItem> item = f->FindItemByAnalytic(QString::fromUtf8(analytic));
    if (!item) {
      ADD_FAILURE() << analytic;
      // An unknown analytic name is reported and skipped, so the remaining amounts are still
      // written and one run shows every wrong name in the list.
      continue;
    }
    item->SetCalcLock(true);
    item->SetAsCurr(value);
  }
  return pForm;
}

class PodsumowanieRaport : public ::testing::Test {
 protected:
  // Runs after the test body has ended, also when an ASSERT cut it short. The body's local set
  // handle is gone by then, so the held forms are released last.
  void TearDown() override { Held().clear(); }
};

// Returns null on malformed XML after recording a non-fatal failure with the parser's message.
// Callers therefore need their own ASSERT_TRUE before they dereference the root.
std::unique_ptr<TRXmlNode> Parse(const QString& pXml) {
  QString error;
  std::unique_ptr<TRXmlNode> root = ParseRXml(pXml, &error);
  EXPECT_TRUE(root) << error.toStdString();
  return root;
}

// The parts' names in order.
QStringList PartNames(const TRXmlNode& pRoot) {
  QStringList out;
  // The root can also have a MESSAGES child beside its parts, so the children are filtered by
  // element name.
  for (const auto& c : pRoot.Children())
    if (c->Name() == QLatin1String("FORMUL")) out << c->Attribute(QStringLiteral("NAME"));
  return out;
}

// "DESCRIPTION=CURRENCY[!]" per amount record and "TEXT" per text record.
QStringList Records(const TRXmlNode& pFormul) {
  QStringList out;
  const TRXmlNode* records = pFormul.Child(QStringLiteral("RECORDS"));
  // The marker keeps a missing RECORDS element apart from one that is present but has no records,
  // which gives an empty list.
  if (!records) return {QStringLiteral("<no RECORDS>")};
  for (const auto& r : records->Children()) {
    if (r->Name() == QLatin1String("RECORDCURRENCY"))
      out << r->Attribute(QStringLiteral("DESCRIPTION")) + u'=' + r->Attribute(QStringLiteral("CURRENCY")) +
                 (r->HasAttribute(QStringLiteral("IMPORTANT")) ? QStringLiteral("!") : QString());
    else
      out << r->Attribute(QStringLiteral("TEXT"));
  }
  return out;
}

// Gives the part at a zero-based position, or null when there are fewer parts. The node belongs to
// the tree, so the pointer is valid only as long as the root is.
const TRXmlNode* Part(const TRXmlNode& pRoot, int pIndex) {
  int i = 0;
  for (const auto& c : pRoot.Children())
    if (c->Name() == QLatin1String("FORMUL") && i++ == pIndex) return c.get();
  return nullptr;
}

// Counts the messages of the whole report, not those inside a part. A missing MESSAGES element
// counts as 0.
int RootMessageCount(const TRXmlNode& pRoot) {
  const TRXmlNode* m = pRoot.Child(QStringLiteral("MESSAGES"));
  return m ? int(m->Children().size()) : 0;
}

// A set that answers the joint scale return for the spouse too.
class TJointForBothSet : public TDataTransferSet {
 public:
  using TDataTransferSet::TDataTransferSet;
  // The person asked for is ignored, so taxpayer and spouse get the same form, and a report that
  // asks for each of them meets one return twice.
  TIntf<IDataTransferPITSkala> GetPITSkala(TKogoDanePIT, bool CreateNew, TPITSkalaRodzajPowiazan R) override {
    return TDataTransferSet::GetPITSkala(kogo_podatnika, CreateNew, R);
  }
};

}  // namespace uPodsumowanieRaport2017_test
using namespace uPodsumowanieRaport2017_test;

// The attributes are checked by position, so NAME has to come before SUMA. A null set gives an
// empty string, while a set without returns still gives a root with a balance of 0.
TEST_F(PodsumowanieRaport, AnEmptySettlementHasOnlyTheRoot) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  const QString xml = GetPodsumowanieRaportXML(set);
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\"?><RAPORT ")));
  auto root = Parse(xml);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), QStringLiteral("RAPORT"));
  ASSERT_EQ(root->Attributes().size(), 2u);
  EXPECT_EQ(root->Attributes()[0].first, QStringLiteral("NAME"));
  EXPECT_EQ(root->Attributes()[0].second, QStringLiteral("Rozliczenie indywidualne"));
  EXPECT_EQ(root->Attributes()[1].first, QStringLiteral("SUMA"));
  EXPECT_EQ(root->Attributes()[1].second, QStringLiteral("0"));
  EXPECT_TRUE(root->Children().empty());
  EXPECT_TRUE(GetPodsumowanieRaportXML(nullptr).isEmpty());
}

// The deducted contribution of 300 is listed but stays out of the balance, which is -1234 from the
// amount to pay alone. The overpayment and total refund were never written, yet they appear as 0.
TEST_F(PodsumowanieRaport, OneReturnToPayGivesItsRecordsAndANegativeBalance) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  auto pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  Put(pit, {{"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota", Zl(300)},
            {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", Zl(1234)}});
  const QString xml = GetPodsumowanieRaportXML(set);
  auto root = Parse(xml);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("-1234"));
  EXPECT_EQ(GetSumaFromXML(xml), -Zl(1234));
  EXPECT_EQ(PartNames(*root), QStringList{QStringLiteral("PIT-37 podatnika")});
  const TRXmlNode* p = Part(*root, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(Records(*p), (QStringList{QStringLiteral("Odliczone składki na ubezp. społeczne podatnika:=300"),
                                      QStringLiteral("Kwota do zapłaty:=1234!"), QStringLiteral("Nadpłata:=0!"),
                                      QStringLiteral("Łączna kwota zwrotu:=0!")}));
  EXPECT_EQ(p->Child(QStringLiteral("MESSAGES")), nullptr);
  EXPECT_EQ(RootMessageCount(*root), 0);
}

// The balance is 100 - 40 = 60; counting the shared return for both persons would give 160. Having
// both an overpayment and an amount to pay brings the one root message.
TEST_F(PodsumowanieRaport, AJointSettlementNamesTheScaleReturnJointAndCountsItOnce) {
  TIntf<IDataTransferSet> set(new TJointForBothSet(rrMalzonkowRazem));
  auto pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  Put(pit, {{"PIT36.PIT36PIT37.PIT36_Nadplata.Kwota", Zl(100)}});
  Put(set->GetPIT38(kogo_malzonka, true), {{"PIT38.PIT38_KwotaDoZaplaty.Kwota", Zl(40)}});
  auto root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Attribute(QStringLiteral("NAME")), QStringLiteral("Rozliczenie małżonków razem"));
  EXPECT_EQ(PartNames(*root), (QStringList{QStringLiteral("PIT-36 wspólny"), QStringLiteral("PIT-38 małżonka")}));
  // The overpayment counted once, not once per person.
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("60"));
  EXPECT_EQ(RootMessageCount(*root), 1);
}

// The spouse's PIT-28 is created first but listed second, so the order of the parts does not
// follow creation. The balance is 80 + 10 - 200 = -110. Part names keep the person, while the
// health contribution's label has none.
TEST_F(PodsumowanieRaport, ASeparateSettlementDropsThePersonsWordsAndWarnsOnce) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrMalzonkowOsobno));
  Put(set->GetPITSkala(kogo_podatnika, true, rp_PIT37),
      {{"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZdrowotna.Kwota", Zl(50, 25)},
       {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", Zl(200)}});
  Put(set->GetPIT28(kogo_malzonka, true), {{"PIT28.PIT28_Nadplata.Kwota", Zl(80)}});
  Put(set->GetPIT28(kogo_podatnika, true), {{"PIT28.PIT28_Nadplata.Kwota", Zl(10)}});
  auto root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(PartNames(*root), (QStringList{QStringLiteral("PIT-37 podatnika"), QStringLiteral("PIT-28 podatnika"),
                                           QStringLiteral("PIT-28 małżonka")}));
  EXPECT_EQ(Records(*Part(*root, 0)), (QStringList{QStringLiteral("Odliczona składka na ubezp. zdrowotne:=50,25"),
                                                   QStringLiteral("Kwota do zapłaty:=200!"), QStringLiteral("Nadpłata:=0!"),
                                                   QStringLiteral("Łączna kwota zwrotu:=0!")}));
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("-110"));
  // This has to be an ASSERT, since the lines below take the last child and the first message
  // without checking that they exist.
  ASSERT_EQ(RootMessageCount(*root), 1);
  EXPECT_EQ(root->Children().back()->Name(), QStringLiteral("MESSAGES"));
  EXPECT_TRUE(root->Child(QStringLiteral("MESSAGES"))->Children()[0]->Attribute(QStringLiteral("TEXT")).startsWith(
      QStringLiteral("Zestawienie zawiera kwotę(-y) do zapłaty i nadpłatę(-y)")));
}

// The warning about mixed amounts depends on the value and not on the item being filled in: 0 to
// pay beside an overpayment of 5 gives no message.
TEST_F(PodsumowanieRaport, ARecordedZeroIsShownButIsNoAmountToPay) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  Put(set->GetPITSkala(kogo_podatnika, true, rp_PIT37), {{"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", Zl(0)}});
  Put(set->GetPIT28(kogo_podatnika, true), {{"PIT28.PIT28_Nadplata.Kwota", Zl(5)}});
  auto root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(Records(*Part(*root, 0)), (QStringList{QStringLiteral("Kwota do zapłaty:=0!"), QStringLiteral("Nadpłata:=0!"),
                                                   QStringLiteral("Łączna kwota zwrotu:=0!")}));
  EXPECT_EQ(RootMessageCount(*root), 0);
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("5"));
}

// The amount to pay is listed as 100 and again less the difference, 100 - 30 = 70. The 7 to deduct
// next year follows a heading record that has text only, and it does not enter the balance.
TEST_F(PodsumowanieRaport, APIT36WithAResearchRefundAndADifference) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  auto pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // No amounts are needed on this form; the call only holds it and switches its calculation off.
  auto b = Put(pit->GetDataTransferPITB(kogo_podatnika, 0, true), {});
  auto br = pit->GetDataTransferPITBR(kogo_podatnika, 0, true);
  Put(pit, {{"PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota", Zl(30)},
            {"PIT36.PIT36PIT37.PIT36_KwotaDoZaplaty.Kwota", Zl(100)},
            {"PIT36.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota", Zl(7)}});
  Put(br, {{"PITBR.PITBR_KwDoZwrotu.Kwota", Zl(500, 50)}});
  const QString xml = GetPodsumowanieRaportXML(set);
  auto root = Parse(xml);
  ASSERT_TRUE(root);
  EXPECT_EQ(Records(*Part(*root, 0)),
            (QStringList{QStringLiteral("Przysługująca kwota różnicy:=30"), QStringLiteral("Kwota do zapłaty:=100!"),
                         QStringLiteral("Kwota do zapłaty pomniejszona o przysługującą kwotę różnicy:=70!"),
                         QStringLiteral("Nadpłata:=0!"), QStringLiteral("Łączna kwota zwrotu:=0!"),
                         QStringLiteral("Kwota do zwrotu na podstawie art. 26ea ustawy z PIT/BR podatnika:=500,5!"),
                         QStringLiteral("Pamiętaj o odliczeniu w przyszłym roku:"),
                         QStringLiteral("Wydatki mieszkaniowe do odliczenia od dochodu w latach następnych:=7")}));
  // 30 difference + 500,50 refund - 100 to pay.
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("430,5"));
  EXPECT_EQ(GetSumaFromXML(xml), Zl(430, 50));
}

// Indexes passed to GetPITCFC start at 0 but the part names count from 1, and the numbering starts
// again for the spouse. Unlike on the PIT-36, the refund's label here names no person.
TEST_F(PodsumowanieRaport, PIT36LRefundAndTheNumberedControlledCompanyReturns) {
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrMalzonkowOsobno));
  auto l = set->GetPIT36L(kogo_podatnika, true);
  auto b = Put(l->GetDataTransferPITB(0, true), {});
  auto br = l->GetDataTransferPITBR(0, true);
  Put(l, {{"PIT36L.PIT36L_KwotaDoZaplaty.Kwota", Zl(20)}});
  Put(br, {{"PITBR.PITBR_KwDoZwrotu.Kwota", Zl(15)}});
  Put(set->GetPITCFC(kogo_podatnika, 0, true), {{"PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota", Zl(3)}});
  Put(set->GetPITCFC(kogo_podatnika, 1, true), {{"PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota", Zl(4)}});
  Put(set->GetPITCFC(kogo_malzonka, 0, true), {{"PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota", Zl(1)}});
  Put(set->GetPIT16A(kogo_malzonka, true), {});
  auto root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(PartNames(*root),
            (QStringList{QStringLiteral("PIT-36L podatnika"), QStringLiteral("PIT-CFC nr 1 podatnika"),
                         QStringLiteral("PIT-CFC nr 2 podatnika"), QStringLiteral("PIT-CFC nr 1 małżonka"),
                         QStringLiteral("PIT-16A małżonka")}));
  EXPECT_EQ(Records(*Part(*root, 0)), (QStringList{QStringLiteral("Kwota do zapłaty:=20!"), QStringLiteral("Nadpłata:=0!"),
                                                   QStringLiteral("Kwota do zwrotu na podstawie art. 26ea ustawy z PIT/BR:=15!")}));
  // A return with nothing to list still gets its part, with a RECORDS element that is empty; a
  // missing one would give the marker text and fail here.
  EXPECT_TRUE(Records(*Part(*root, 4)).isEmpty());
  // 15 refund - 20 - 3 - 4 - 1.
  EXPECT_EQ(root->Attribute(QStringLiteral("SUMA")), QStringLiteral("-13"));
}
// The calculation's own note on a requested amount below the limit becomes
// the part's message, led by the amount requested.
TEST_F(PodsumowanieRaport, TheRequestedOrganisationAmountNoteOfTheCalculation) {
  // Put is not used in this test, because it would switch off the form's calculation, and the note
  // comes from that calculation.
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  set->SetCheckAllErrors(true);
  TIntf<IDataTransferForm> form(set->GetPIT38(kogo_podatnika, true));
  ASSERT_TRUE(form);
  TIntf<IDataTransferItem> tax = form->FindItemByAnalytic(QStringLiteral("PIT38.PIT38_PodatekNalezny.Kwota"));
  TIntf<IDataTransferItem> krs = form->FindItemByAnalytic(QStringLiteral("PIT38.KRSOPP.Tekst"));
  TIntf<IDataTransferItem> requested =
      form->FindItemByAnalytic(QStringLiteral("PIT38.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"));
  ASSERT_TRUE(tax && krs && requested);
  // The lock keeps the tax at 1234 through Calculate. The note's 12,30 agrees with one percent of
  // it, 12,34, cut to full ten groszy, and the requested 5 is below that.
  tax->SetCalcLock(true);
  tax->SetAsCurr(Zl(1234));
  krs->SetAsString(QStringLiteral("0000012345"));
  requested->SetAsCurr(Zl(5));
  set->Calculate();
  auto root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  const TRXmlNode* messages = Part(*root, 0)->Child(QStringLiteral("MESSAGES"));
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->Children().size(), 1u);
  // Amounts in the message have two decimals and a no-break space before the currency, unlike the
  // records, where trailing zeros are dropped.
  EXPECT_EQ(messages->Children()[0]->Attribute(QStringLiteral("TEXT")),
            QStringLiteral("Wnioskowana kwota to: 5,00") + QChar(0xA0) +
                QStringLiteral("zł.\r\nMożesz przekazać dla organizacji pożytku publicznego kwotę 12,30") + QChar(0xA0) +
                QStringLiteral("zł, czyli większą niż wnioskowana!"));
  // Without a requested amount there is no note and so no message.
  requested->SetIsEmpty(true);
  set->Calculate();
  // The report is a snapshot, so it is built again after recalculating. Assigning the new root
  // frees the old tree, and the messages pointer taken from it must not be used any more.
  root = Parse(GetPodsumowanieRaportXML(set));
  ASSERT_TRUE(root);
  EXPECT_EQ(Part(*root, 0)->Child(QStringLiteral("MESSAGES")), nullptr);
}
