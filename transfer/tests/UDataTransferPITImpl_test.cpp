/*
 * Exercises the transfer-layer tax forms: which kinds and captions they report, how annexes are
 * created, found and removed, and how the receipt printout is refilled. Each test builds its own
 * set with NowyZestaw and asks it for returns, then asks those for annexes by index and a create
 * flag. Many checks compare two sides of one form: the counted interface, and the calculation
 * object reached through Forma(x)->Form(). Interface references must be held for as long as an
 * annex is needed, because dropping the last one removes it. The receipt test replaces the receipt
 * service with a fake and drives refills through Calculate().
 */
#include "forms/ordzu/uORDZU.h"
#include "forms/pit16a/uPIT16A.h"
#include "forms/pit28/TPIT28.h"
#include "forms/pit38/UPIT38.h"
#include "forms/uspw/uUSPW.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/tests/PITTransferTesting.h"

#include <gtest/gtest.h>

namespace UDataTransferPITImpl_test {

using namespace pit_transfer_test;

namespace {

// The form must derive from TDataTransferForm_, since the cast result is used directly.
// EXPECT_TRUE records a failure without stopping, so a form that has no kind still returns the
// starting value PITOP; for an expected PITOP only the check inside this helper tells the two
// apart.
TPITy Rodzaj(IDataTransferForm* f) {
  TPITy kind = PITOP;
  EXPECT_TRUE(dynamic_cast<TDataTransferForm_*>(f)->IPIT(kind));
  return kind;
}

// --- kinds and captions ----------------------------------------------------------------------------

TEST(PITFormsTest, KindsAndShortCaptions) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_podatnika, true);
  TIntf<IDataTransferPITSkala> pit36 = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPIT16A> pit16 = set->GetPIT16A(kogo_podatnika, true);
  // The table holds counted references, so the annexes created in its initialiser stay alive until
  // the loop has checked them.
  struct Case {
    TIntf<IDataTransferForm> form;
    TPITy kind;
    const char* caption;
  };
  const Case cases[] = {
      {TIntf<IDataTransferForm>(pit28), PIT28, "PIT-28"},
      {TIntf<IDataTransferForm>(pit36), PIT36, "PIT-36"},
      {pit28->GetDataTransferPIT28A(0, true), PIT28A, "PIT-28/A"},
      {pit28->GetDataTransferPIT2K(0, true), PIT2K, "PIT-2/K"},
      {pit28->GetDataTransferUPOA(0, true), UPOA, "UPOA"},
      {pit28->GetDataTransferUSPW(0, true, urpUspDefault), USPW, "USPW"},
      {pit16->GetDataTransferORDZU(0, true), ORDZU, "ORD/ZU"},
      {pit36->GetDataTransferSSER(kogo_podatnika, 0, true), SSER, "SSE-R"},
      {pit36->GetDataTransferPITZG(kogo_podatnika, 0, true), PITZG, "PIT/ZG"},
      {set->GetPIT40A11A(kogo_podatnika, 0, true), PIT40A11A, "PIT-40A/11A"},
      {set->GetPITOP(kogo_podatnika, 0, true), PITOP, "PIT-OP"},
      {set->GetUPOA(0, true), UPOA, "UPOA"},
  };
  for (const Case& c : cases) {
    // Must stop the test on null, because the next two checks dereference the form.
    ASSERT_TRUE(c.form) << c.caption;
    EXPECT_EQ(Rodzaj(c.form.get()), c.kind) << c.caption;
    EXPECT_EQ(c.form->GetShortCaption(), QString::fromUtf8(c.caption));
  }
  // No kind: ZAP-3, the old ZAP-3, PIT-OP BIS and PIT-WZ; the caption is the symbol.
  for (TIntf<IDataTransferForm> f : {TIntf<IDataTransferForm>(set->GetZAP3(kogo_podatnika, true)),
                                     TIntf<IDataTransferForm>(set->GetZAP3Old(kogo_podatnika, true)),
                                     TIntf<IDataTransferForm>(set->GetPITOPBIS(0, true)),
                                     TIntf<IDataTransferForm>(set->GetPITWZ(0, true))}) {
    TPITy kind = PITOP;
    EXPECT_FALSE(dynamic_cast<TDataTransferForm_*>(f.get())->IPIT(kind));
    // The symbol is set just before the caption is read, so the check proves the caption follows
    // it and is not a fixed text as for the forms in the table.
    f->SetFormSymbol(QStringLiteral("SYMBOL"));
    EXPECT_EQ(f->GetShortCaption(), QStringLiteral("SYMBOL"));
  }
  // Found by identifier, as every interface of the layer.
  TIntf<IInterface> found;
  EXPECT_EQ(dynamic_cast<TDataTransferForm*>(pit28.get())->QueryInterface(DataTransferIID::IDataTransferPIT28, found),
            DataTransfer::S_OK);
  EXPECT_EQ(dynamic_cast<TDataTransferForm*>(pit28.get())->QueryInterface(DataTransferIID::IDataTransferPIT38, found),
            DataTransfer::E_NOINTERFACE);
}

// --- the annex getter --------------------------------------------------------------------------------

TEST(PITFormsTest, TheAnnexGetterFillsTheListUpToTheIndex) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_podatnika, true);
  auto* calc = dynamic_cast<TPIT28*>(Forma(pit28)->Form());
  ASSERT_NE(calc, nullptr);
  // With the create flag off an empty list gives null for every index: negative, first or far
  // beyond the end.
  for (int index : {-1, 0, 4}) EXPECT_FALSE(pit28->GetDataTransferPITO(index, false));
  // Index 3 on an empty list creates everything up to it, positions 0 to 3, so both the transfer
  // list and the calculation list count 4.
  TIntf<IDataTransferPITO> czwarty = pit28->GetDataTransferPITO(3, true);
  ASSERT_TRUE(czwarty);
  EXPECT_EQ(pit28->PITOCount(), 4);
  EXPECT_EQ(calc->PIT28_PITyO->GetCountWithoutCalcInvok(), 4);
  // An annex lives while it is held: the test holds each one it asks for.
  std::vector<TIntf<IDataTransferPITO>> held;
  for (int i = 0; i < 4; ++i) {
    TIntf<IDataTransferPITO> o = pit28->GetDataTransferPITO(i, false);
    ASSERT_TRUE(o);
    held.push_back(o);
    // All four annexes report 3, the index of the call that created them, and not their own
    // positions 0 to 3.
    EXPECT_EQ(o->GetFormIndex(), 3);
    EXPECT_TRUE(o->GetToInitValues());
    // Position i in the transfer list must be backed by position i in the calculation list; a
    // difference in order would tie an annex to the wrong data.
    EXPECT_EQ(Forma(o)->Form(), calc->PIT28_PITyO->GetItem(i));
  }
  // With four annexes the last valid index is 3, so 4 without creation is null. A negative index
  // is refused even with creation, and neither call changes the count.
  EXPECT_FALSE(pit28->GetDataTransferPITO(4, false));
  EXPECT_FALSE(pit28->GetDataTransferPITO(-1, true));
  EXPECT_EQ(pit28->PITOCount(), 4);
  // GetPIT answers the kinds of the form only.
  EXPECT_FALSE(pit28->GetPIT(PITM, 0, true, urpUspDefault));
  EXPECT_FALSE(pit28->GetPIT(PITB, kogo_podatnika, 0, true));
  TIntf<IDataTransferForm> a = pit28->GetPIT(PIT28A, 0, true, urpUspDefault);
  ASSERT_TRUE(a);
  EXPECT_EQ(Rodzaj(a.get()), PIT28A);
  // A second request without creation returns the very same object, which shows that the general
  // getter looks up the existing annex before anything else.
  EXPECT_EQ(pit28->GetPIT(PIT28A, 0, false, urpUspDefault), a);
}

TEST(PITFormsTest, ARefusedAnnexEndsTheCreation) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_podatnika, true);
  // Index 1 would need two annexes. The refusal gives null and leaves the list empty, so a caller
  // must test the result even when it asked for creation.
  EXPECT_FALSE(pit28->GetDataTransferPIT28B(1, true));
  EXPECT_EQ(pit28->PIT28BCount(), 0);
  // A second ORD-ZU is refused by its list: the first one stays alone.
  TIntf<IDataTransferORDZU> ordzu = pit28->GetDataTransferORDZU(0, true);
  EXPECT_TRUE(ordzu);
  EXPECT_FALSE(pit28->GetDataTransferORDZU(1, true));
  EXPECT_EQ(pit28->ORDZUCount(), 1);
}

TEST(PITFormsTest, ReleasingAnAnnexRemovesItFromBothLists) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT16A> pit16 = set->GetPIT16A(kogo_podatnika, true);
  auto* calc = dynamic_cast<TPIT16A*>(Forma(pit16)->Form());
  ASSERT_NE(calc, nullptr);
  TIntf<IDataTransferORDZU> ordzu = pit16->GetDataTransferORDZU(0, true);
  ASSERT_EQ(calc->ORDZUy->GetCountWithoutCalcInvok(), 1);
  // This drops the only reference the test holds. Both counts fall from 1 to 0, so releasing the
  // interface also deletes the calculation annex.
  ordzu.reset();
  EXPECT_EQ(pit16->ORDZUCount(), 0);
  EXPECT_EQ(calc->ORDZUy->GetCountWithoutCalcInvok(), 0);
}

TEST(PITFormsTest, WithNoRemoveFormsTheCalculationAnnexStays) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  auto* calc = dynamic_cast<TPIT38*>(Forma(pit38)->Form());
  ASSERT_NE(calc, nullptr);
  TIntf<IDataTransferPITZG> zg = pit38->GetDataTransferPITZG(0, true);
  // The flag must be set before the removal. The annex then leaves the transfer list, giving count
  // 0, while its calculation counterpart stays, giving count 1.
  set->SetNoRemoveForms(true);
  Forma(pit38)->RemoveChildForm(Forma(zg));
  EXPECT_EQ(pit38->PITZGCount(), 0);
  EXPECT_EQ(calc->InnePrzychody->PITyZG->GetCountWithoutCalcInvok(), 1);
}

// --- USPW -------------------------------------------------------------------------------------------------

TEST(PITFormsTest, USPWStatementsOfBothKinds) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferUSPW> usp2 = pit38->GetDataTransferUSPW(0, true, urpUsp2);
  ASSERT_TRUE(usp2);
  EXPECT_EQ(usp2->GetCzyJestem(), jestem_USPW2);
  // The variant acts as a filter: index 0 exists but is a USP-2, so asking for a USP-1 without
  // creation gives null. The default variant accepts either, and fails on the next line only
  // because index 1 does not exist.
  EXPECT_FALSE(pit38->GetDataTransferUSPW(0, false, urpUsp1));
  EXPECT_FALSE(pit38->GetDataTransferUSPW(1, false, urpUspDefault));
  EXPECT_EQ(pit38->GetDataTransferUSPW(0, false, urpUsp2), usp2);
  EXPECT_EQ(pit38->GetDataTransferUSPW(0, false, urpUspDefault), usp2);
  // Asked for with the default and creation, it becomes a USP-1.
  EXPECT_EQ(pit38->GetDataTransferUSPW(0, true, urpUspDefault), usp2);
  // The variant changed on the same object, so references taken earlier see the new value, and a
  // lookup for a USP-2 no longer finds it.
  EXPECT_EQ(usp2->GetCzyJestem(), jestem_USPW1);
  EXPECT_FALSE(pit38->GetDataTransferUSPW(0, false, urpUsp2));
  // The undecided value is ignored: the statement keeps the variant it had.
  usp2->SetCzyJestem(jestem_niewim);
  EXPECT_EQ(usp2->GetCzyJestem(), jestem_USPW1);
}

// The statements' variants are the order's own choice (its items USP1Item
// and USP2Item), on every return that carries payment orders.
TEST(PITFormsTest, USPWVariantsAreTheOrdersOwnChoice) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  const std::vector<TIntf<IDataTransferPITForm>> returns = {
      TIntf<IDataTransferPITForm>(set->GetPITSkala(kogo_podatnika, true, rp_PIT36)),
      TIntf<IDataTransferPITForm>(set->GetPIT36L(kogo_podatnika, true)),
      TIntf<IDataTransferPITForm>(set->GetPIT38(kogo_podatnika, true)),
      TIntf<IDataTransferPITForm>(set->GetPIT39(kogo_podatnika, true)),
      TIntf<IDataTransferPITForm>(set->GetPIT28(kogo_podatnika, true)),
      TIntf<IDataTransferPITForm>(set->GetPITCFC(kogo_podatnika, 0, true)),
  };
  for (const TIntf<IDataTransferPITForm>& r : returns) {
    ASSERT_TRUE(r);
    const QString symbol = r->GetShortCaption();
    // Each return gets one statement of each variant, USP-1 at index 0 and USP-2 at index 1, so
    // that lookups by index and variant can be told apart.
    TIntf<IDataTransferForm> first = r->GetPIT(USPW, 0, true, urpUsp1);
    TIntf<IDataTransferForm> second = r->GetPIT(USPW, 1, true, urpUsp2);
    ASSERT_TRUE(first && second) << symbol.toStdString();
    auto* calc1 = dynamic_cast<TUSPW*>(Forma(first)->Form());
    auto* calc2 = dynamic_cast<TUSPW*>(Forma(second)->Form());
    ASSERT_TRUE(calc1 && calc2) << symbol.toStdString();
    EXPECT_TRUE(calc1->CzymJestemUSPW->USP1Item->Value()) << symbol.toStdString();
    EXPECT_TRUE(calc2->CzymJestemUSPW->USP2Item->Value()) << symbol.toStdString();
    EXPECT_FALSE(calc2->CzymJestemUSPW->USP1Item->Value()) << symbol.toStdString();
    // Plain pointers borrowed from first and second, which keep the objects alive to the end of
    // the loop body.
    auto* u1 = dynamic_cast<IDataTransferUSPW*>(first.get());
    auto* u2 = dynamic_cast<IDataTransferUSPW*>(second.get());
    EXPECT_EQ(u1->GetCzyJestem(), jestem_USPW1) << symbol.toStdString();
    EXPECT_EQ(u2->GetCzyJestem(), jestem_USPW2) << symbol.toStdString();
    // Found by their variant.
    EXPECT_EQ(r->GetPIT(USPW, 0, false, urpUsp1), first);
    // The index counts all statements, not those of the wanted variant. A USP-2 exists, but at
    // index 1, so index 0 with that variant gives null.
    EXPECT_FALSE(r->GetPIT(USPW, 0, false, urpUsp2));
    EXPECT_EQ(r->GetPIT(USPW, 1, false, urpUsp2), second);
    // Set through the layer: the order's choice follows.
    u2->SetCzyJestem(jestem_USPW1);
    EXPECT_TRUE(calc2->CzymJestemUSPW->USP1Item->Value()) << symbol.toStdString();
    EXPECT_EQ(u2->GetCzyJestem(), jestem_USPW1);
  }
}

// --- the receipt printout ---------------------------------------------------------------------------------

class TUslugiUPOTestowe : public IUslugiUPO {
 public:
  // Counts the call before it may throw, so failed attempts are counted too. For R1 the last entry
  // is UPO=R1,podpis, whose comma makes the quoting necessary.
  QString ExtractCurrentUPO(const QString& pDane) override {
    ++wyciagi;
    if (rzuc) throw std::runtime_error("odczyt");
    // As a send record keeps its entry: the values with commas or quotes quoted.
    return pDane.isEmpty() ? QString()
                           : ToDelimitedText({QStringLiteral("idRef=X"), QStringLiteral("XML=<upo a=\"1\"/>"),
                                              QStringLiteral("UPO=") + pDane + QStringLiteral(",podpis")},
                                             QLatin1Char(','), QLatin1Char('"'), true);
  }
  QString KodyUrzedow() override { return QStringLiteral("v4v3"); }
  // Answers in number=value lines, where the number names the box to fill: box 1 gets the receipt
  // text, box 2 the XML followed by the office codes.
  int WypelnijUPO(QStringList& pWynik, const QString& pXML, const QString& pUPO, int, const QString&,
                  const QString& pKody) override {
    pWynik << QStringLiteral("1=") + pUPO << QStringLiteral("2=") + pXML + pKody;
    return 0;
  }
  int wyciagi = 0;
  bool rzuc = false;
};

TEST(PITFormsTest, TheReceiptPrintoutRefillsFromItsParentsReceipt) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  auto uslugi = std::make_shared<TUslugiUPOTestowe>();
  set->SetUslugiUPO(uslugi);
  // The handler is called with a null calculation form because the receipt has none. It adds two
  // numbered boxes and one entry without a number, which the test later finds as UPOA.UPOData, so
  // the lookup has to disregard letter case.
  set->Powiazania().Rejestruj(QStringLiteral("TDataTransferUPOA"), [](TFormularz* f, TDataTransferForm* form) {
    EXPECT_EQ(f, nullptr);
    form->Add(1, dtt_Text, QStringLiteral("UPOA.Numer"));
    form->Add(2, dtt_Text, QStringLiteral("UPOA.Tresc"));
    form->Add(dtt_Text, QStringLiteral("UPOA.UpoData"));
  });
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferUPOA> upo = pit38->GetDataTransferUPOA(0, true);
  ASSERT_TRUE(upo);
  EXPECT_EQ(Forma(upo)->Form(), nullptr);
  pit38->SetUPOData(QStringLiteral("R1"));
  set->Calculate();
  // R1 set on the parent passes through the extraction as UPO=R1,podpis and comes back as
  // 1=R1,podpis, so box 1 holds R1,podpis with both prefixes gone.
  EXPECT_EQ(upo->FindItem(1)->GetAsString(), QStringLiteral("R1,podpis"));
  EXPECT_EQ(upo->FindItem(2)->GetAsString(), QStringLiteral("<upo a=\"1\"/>v4v3"));
  // Unchanged data: one comparison, no refill.
  const int wyciagi = uslugi->wyciagi;
  set->Calculate();
  EXPECT_EQ(uslugi->wyciagi, wyciagi);
  // The printout's own entry comes first.
  upo->FindItemByAnalytic(QStringLiteral("UPOA.UPOData"))->SetAsString(QStringLiteral("R2"));
  set->Calculate();
  // The parent still holds R1, so R2 here proves that the printout's own entry wins.
  EXPECT_EQ(upo->FindItem(1)->GetAsString(), QStringLiteral("R2,podpis"));
  // An error is dropped and the refill tried again on the next calculation.
  upo->FindItemByAnalytic(QStringLiteral("UPOA.UPOData"))->SetAsString(QString());
  pit38->SetUPOData(QStringLiteral("R3"));
  uslugi->rzuc = true;
  set->Calculate();
  // The own entry is empty, so the parent's R3 is due, but the service throws. Calculate() lets no
  // exception out and the box keeps its former text.
  EXPECT_EQ(upo->FindItem(1)->GetAsString(), QStringLiteral("R2,podpis"));
  uslugi->rzuc = false;
  set->Calculate();
  // No entry changed since the failed attempt, so this passes only if a failure does not mark R3
  // as already handled.
  EXPECT_EQ(upo->FindItem(1)->GetAsString(), QStringLiteral("R3,podpis"));
  // Both entries empty: every numbered box empty.
  pit38->SetUPOData(QString());
  set->Calculate();
  EXPECT_TRUE(upo->FindItem(1)->GetIsEmpty());
  EXPECT_TRUE(upo->FindItem(2)->GetIsEmpty());
  EXPECT_TRUE(dynamic_cast<TDataTransferUPOA*>(Forma(upo))->UPOData().isEmpty());
}

TEST(PITFormsTest, PIT11OffersItsPITRAnnexesButNoReceipts) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT11> pit11 = set->GetPIT11(kogo_podatnika, 0, true);
  auto* form = dynamic_cast<TDataTransferPITForm*>(Forma(pit11));
  ASSERT_NE(form, nullptr);
  // The receipt kind is refused even with creation asked for, and nothing is added to the count.
  EXPECT_FALSE(form->GetPIT(UPOA, 0, true, urpUspDefault));
  EXPECT_EQ(pit11->UPOACount(), 0);
  // Index 1 on an empty list creates two annexes, and the general getter must then return this
  // same one for index 1.
  TIntf<IDataTransferPITR> r = pit11->GetDataTransferPITR(1, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(pit11->PITRCount(), 2);
  EXPECT_EQ(form->GetPIT(PITR, 1, false, urpUspDefault), TIntf<IDataTransferForm>(r));
  EXPECT_EQ(Rodzaj(r.get()), PITR);
}

}  // namespace

}  // namespace UDataTransferPITImpl_test
