/*
 * Exercises the settlement object TRozliczenie through its public calls: history, kind changes,
 * the modified state, reading, importing, freeing and work beside a second thread. Most tests fill
 * a settlement through its collections, take its text from GetXML, often edit that text, and hand
 * it to TRozliczenie::Recreate to see what a file of that shape would give. Undo, redo and
 * conversion can put other documents and even another set behind the same settlement, so items are
 * looked up again after them instead of being kept. The object from Services() carries the
 * settings, switches and shown messages that tests set or read.
 */
#include "document/ItemValueText.h"
#include "document/TRXmlNode.h"
#include "document/URozliczenieFile.h"
#include "document/tests/DocumentTesting.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <thread>

namespace URozliczenie_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// The payer's name box of a PIT-11, written with a distinct text.
void Name(TPITFormul* f, const QString& text) {
  // A failed ASSERT leaves only this helper, which it can do because the helper returns nothing;
  // the calling test then goes on with the name unset.
  TIntf<IDataTransferItem> item = f->DataTransferForm()->FindItemByAnalytic(QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst"));
  ASSERT_TRUE(item);
  item->SetAsString(text);
}
QString Name(TPITFormul* f) {
  return f->DataTransferForm()->FindItemByAnalytic(QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst"))->GetAsString();
}

// Looks the item up afresh in the first PIT-37 each time, because undo and redo can replace the
// document an earlier item belonged to. The collection must hold at least one PIT-37.
TIntf<IDataTransferItem> PIT37Item(TRozliczenie& r, const char* analytic) {
  return r.PIT37Collection()->Get(0)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic));
}
const char* const kNazwisko = "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst";

// --- undo and redo -----------------------------------------------------------------------------

TEST(UndoRedoTest, ANewSettlementHasOneSnapshot) {
  // The state at creation is itself the first snapshot, and the index names the current one. With
  // index 0 of 1 there is nothing before or after, so Undo and Redo answer false and do not throw.
  auto r = NewRozliczenie(rrPodatnika);
  EXPECT_EQ(r->UndoRedoStates().size(), 1);
  EXPECT_EQ(r->UndoRedoIndex(), 0);
  EXPECT_FALSE(r->CanUndo());
  EXPECT_FALSE(r->CanRedo());
  EXPECT_FALSE(r->Undo());
  EXPECT_FALSE(r->Redo());
}

TEST(UndoRedoTest, TheHistoryKeepsItsLimitAndUndoGoesBackOneChange) {
  auto r = NewRozliczenie(rrPodatnika);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  TIntf<IDataTransferItem> item = PIT37Item(*r, kNazwisko);
  // 25 saves overrun the limit of 20 in force here, so the oldest go: what stays is N6 to N25 at
  // indices 0 to 19, with the last one current.
  for (int i = 1; i <= 25; ++i) {
    item->SetAsString(QStringLiteral("N%1").arg(i));
    r->SaveUndoRedoState();
  }
  EXPECT_EQ(r->UndoRedoStates().size(), 20);
  EXPECT_EQ(r->UndoRedoIndex(), 19);
  // The newest snapshot equals the present state, so one undo moves to index 18 and N24, not to
  // N25.
  ASSERT_TRUE(r->Undo());
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetAsString(), u"N24");
  ASSERT_TRUE(r->Undo());
  EXPECT_TRUE(r->CanRedo());
  // A change after two undos drops both redo snapshots.
  PIT37Item(*r, kNazwisko)->SetAsString(QStringLiteral("X"));
  // The current index is 17, holding N23. Saving here drops N24 and N25 after it, leaving 18
  // snapshots, and appends X at index 18, which makes 19.
  r->SaveUndoRedoState();
  EXPECT_FALSE(r->CanRedo());
  EXPECT_EQ(r->UndoRedoStates().size(), 19);
  ASSERT_TRUE(r->Undo());
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetAsString(), u"N23");
  ASSERT_TRUE(r->Redo());
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetAsString(), u"X");
}

TEST(UndoRedoTest, AHistoryLimitOfZeroOrLessKeepsTheSnapshotJustTaken) {
  for (int limit : {0, -3}) {
    auto services = Services();
    services->Settings.UndoRedoHistoryCount = limit;
    auto r = NewRozliczenie(rrPodatnika, services);
    int told = 0;
    r->OnUndoRedoSave = [&](TRozliczenie*) { ++told; };
    // No SaveUndoRedoState call is needed: AddExternal records a snapshot itself, which the
    // counter shows. The count is only bounded from below, since how many it takes is not the
    // point here.
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    // Trimming down to 0 or -3 entries would leave index 0 naming nothing, so the snapshot just
    // taken has to survive as the only one.
    EXPECT_EQ(r->UndoRedoStates().size(), 1) << limit;
    EXPECT_EQ(r->UndoRedoIndex(), 0) << limit;
    EXPECT_GE(told, 1);
  }
}

TEST(UndoRedoTest, UndoAfterDeletingTheTaxpayersPit11KeepsEachPersonsValues) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT11* a = r->PIT11Collection()->Add(kogo_podatnika);
  TPIT11* b = r->PIT11Collection()->Add(kogo_podatnika);
  TPIT11* m = r->PIT11Collection()->Add(kogo_malzonka);
  Name(a, QStringLiteral("A"));
  Name(b, QStringLiteral("B"));
  Name(m, QStringLiteral("M"));
  r->SaveUndoRedoState();
  // The form view deletes the document and then takes its form out of the set.
  const TIntf<IDataTransferForm> form = a->DataTransferForm();
  r->PIT11Collection()->Delete(a);
  // The document is gone; its form, still held, stays in the set until taken out.
  EXPECT_EQ(r->DataTransferSet()->GetPIT11(kogo_podatnika, 0, false).get(), dynamic_cast<IDataTransferPIT11*>(form.get()));
  // RemoveForm takes out the held form, after which slot 0 of the taxpayer no longer leads to it.
  // Because form still holds a reference, its address cannot be reused and the comparison by
  // pointer stays meaningful.
  r->DataTransferSet()->RemoveForm(form, false);
  EXPECT_NE(r->DataTransferSet()->GetPIT11(kogo_podatnika, 0, false).get(), dynamic_cast<IDataTransferPIT11*>(form.get()));
  ASSERT_EQ(r->PIT11Collection()->Count(), 2);
  ASSERT_TRUE(r->Undo());
  TPIT11Collection* c = r->PIT11Collection();
  ASSERT_EQ(c->Count(), 3);
  QStringList pod, mal;
  // Names are gathered by person, so the check covers the order within each person and not how the
  // two persons' forms are interleaved.
  for (int i = 0; i < c->Count(); ++i) (c->Get(i)->Kogo() == kogo_malzonka ? mal : pod).append(Name(c->Get(i)));
  EXPECT_EQ(pod, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(mal, QStringList({QStringLiteral("M")}));
}

// A settlement with values, a note and a lock on an empty box (which a
// snapshot of its own leaves out with the box), as a file's text.
QString TextWithValues() {
  auto fresh = NewRozliczenie(rrPodatnika);
  fresh->PIT37Collection()->AddExternal(kogo_podatnika);
  fresh->PIT11Collection()->AddExternal(kogo_podatnika);
  PIT37Item(*fresh, kNazwisko)->SetAsString(QStringLiteral("Kowalska"));
  PIT37Item(*fresh, kNazwisko)->SetNote(QStringLiteral("nazwisko panieńskie"));
  Name(fresh->PIT11Collection()->Get(0), QStringLiteral("Huta Sp. z o.o."));
  IDataTransferForm* pit11 = fresh->PIT11Collection()->Get(0)->DataTransferForm().get();
  // Only the first empty box that is not a duplicate is locked. The later counts of EMPTY and LOCK
  // rely on there being exactly one such lock.
  for (int i = 0; i < pit11->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = pit11->GetItem(i);
    if (item->GetIsEmpty() && !item->GetIsDuplikat()) {
      item->SetCalcLockByUser(true);
      break;
    }
  }
  fresh->ToCalculate();
  return fresh->GetXML();
}

// One way to open the text from TextWithValues: the version written into it, whether it is read as
// an import, and whether the text itself is expected to become snapshot 0.
struct TFirstSnapshotCase {
  const char* Version;
  bool Import;
  bool TextKept;  // the text read is the first snapshot
};

class FirstSnapshotTest : public ::testing::TestWithParam<TFirstSnapshotCase> {};

TEST_P(FirstSnapshotTest, TheTextReadIsTheFirstSnapshotOnlyForACurrentFileAndUndoComesBackToIt) {
  const TFirstSnapshotCase& c = GetParam();
  QString text = TextWithValues();
  // Without an empty box in the text, keeping it and taking a new snapshot could give the same
  // result and the cases would not differ.
  ASSERT_TRUE(text.contains(QStringLiteral("EMPTY=\"true\"")));
  // For version 0.4 this changes nothing; 0.2 makes the same content count as an older file.
  text.replace(QStringLiteral("VERSION=\"0.4\""), QStringLiteral("VERSION=\"%1\"").arg(QLatin1String(c.Version)));
  auto r = TRozliczenie::Recreate(text, c.Import, nullptr, Services());
  ASSERT_EQ(r->UndoRedoStates().size(), 1);
  const QString first = r->UndoRedoStates().first();
  if (c.TextKept) {
    EXPECT_EQ(first, text);
    // Equal content is not enough here: the history must share the buffer of the text it was
    // given, so a large file is not held twice.
    EXPECT_TRUE(first.isSharedWith(text));
  } else {
    // A snapshot of its own: without the empty boxes, except the one the
    // user locked (on the payer's form, which an import does not take).
    EXPECT_NE(first, text);
    EXPECT_EQ(first.count(QStringLiteral("EMPTY=\"true\"")), c.Import ? 0 : 1);
  }
  const QString opened = r->GetXML();
  // (An import takes no payers' forms.)
  const int pit11 = r->PIT11Collection()->Count();
  // Changes of values, notes, locks and documents, each a snapshot.
  PIT37Item(*r, kNazwisko)->SetAsString(QStringLiteral("Nowak"));
  r->SaveUndoRedoState();
  PIT37Item(*r, kNazwisko)->SetNote(QString());
  PIT37Item(*r, kNazwisko)->SetCalcLockByUser(true);
  r->SaveUndoRedoState();
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  Name(r->PIT11Collection()->Get(pit11), QStringLiteral("Druga"));
  // AddExternal already took a snapshot, but before the name was set; this one holds the name. The
  // loops below therefore go by CanUndo and CanRedo and not by a number of steps.
  r->SaveUndoRedoState();
  while (r->CanUndo()) ASSERT_TRUE(r->Undo());
  EXPECT_EQ(r->UndoRedoIndex(), 0);
  EXPECT_EQ(r->PIT11Collection()->Count(), pit11);
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetAsString(), QStringLiteral("Kowalska"));
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetNote(), QStringLiteral("nazwisko panieńskie"));
  // Everything, the empty boxes' locks and value states included.
  if (c.TextKept) {
    // Demanded only when snapshot 0 is the full text. A snapshot of its own leaves out plain empty
    // boxes, so the full text after undo need not match there.
    EXPECT_EQ(r->GetXML(), opened);
  }
  // The locked empty box (on the payer's form) keeps its lock whichever
  // snapshot undo came back to.
  if (!c.Import) {
    EXPECT_EQ(opened.count(QStringLiteral("LOCK=\"true\"")), 1);
    EXPECT_EQ(r->GetXML().count(QStringLiteral("LOCK=\"true\"")), 1);
  }
  // And forward again to the last change.
  while (r->CanRedo()) ASSERT_TRUE(r->Redo());
  ASSERT_EQ(r->PIT11Collection()->Count(), pit11 + 1);
  EXPECT_EQ(Name(r->PIT11Collection()->Get(pit11)), QStringLiteral("Druga"));
  if (!c.TextKept && !c.Import) {
    // Back at a snapshot of its own, the state is everything that snapshot
    // holds (it leaves out the empty boxes that carry nothing else).
    while (r->CanUndo()) ASSERT_TRUE(r->Undo());
    // Saving at index 0 takes a snapshot of the restored state; its being equal to the first one
    // shows that a snapshot loads and writes back without loss.
    r->SaveUndoRedoState();
    EXPECT_EQ(r->UndoRedoStates().last(), first);
  }
}

// The text is kept only when it is both of version 0.4 and not an import; each of the other two
// cases breaks one of these conditions.
INSTANTIATE_TEST_SUITE_P(Texts, FirstSnapshotTest,
                         ::testing::Values(TFirstSnapshotCase{"0.4", false, true},
                                           TFirstSnapshotCase{"0.4", true, false},
                                           TFirstSnapshotCase{"0.2", false, false}));

TEST(UndoRedoTest, UndoAcrossAKindChangeRebuildsTheSetForTheOldKind) {
  auto services = Services();
  auto r = NewRozliczenie(rrPodatnika, services);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  PIT37Item(*r, kNazwisko)->SetAsString(QStringLiteral("Kowalski"));
  r->SaveUndoRedoState();
  // Holding the old set keeps its address in use, so the later inequality proves a newly built set
  // and not a chance reuse of memory.
  const TIntf<IDataTransferSet> before = r->DataTransferSet();
  r->ConvertRodzajRozliczenia(rrMalzonkowRazem);
  EXPECT_EQ(services->Conversions, 1);
  EXPECT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(r->DataTransferSet()->GetRodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(r->PIT37Collection()->Count(), 0);
  // Nothing was saved by hand after the conversion, yet undo and redo both cross it, so the
  // conversion leaves its own snapshot in the history.
  ASSERT_TRUE(r->Undo());
  EXPECT_EQ(r->RodzajRozliczenia(), rrPodatnika);
  EXPECT_EQ(r->DataTransferSet()->GetRodzajRozliczenia(), rrPodatnika);
  EXPECT_NE(r->DataTransferSet(), before);
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  EXPECT_EQ(PIT37Item(*r, kNazwisko)->GetAsString(), u"Kowalski");
  ASSERT_TRUE(r->Redo());
  EXPECT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(r->PIT37Collection()->Count(), 0);
}

// --- kind conversion -------------------------------------------------------------------------------

TEST(ConvertTest, TheSwitchesComeBackAlsoWhenTheConversionRaises) {
  // Both outcomes have to end with the same switches: on success they must reach a new set, on
  // failure they must be given back on the old one.
  for (bool fails : {false, true}) {
    auto services = Services();
    services->ConversionFails = fails;
    auto r = NewRozliczenie(rrPodatnika, services);
    const TIntf<IDataTransferSet> old = r->DataTransferSet();
    old->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
    old->SetKomunikatyNaZakladcePodsumowaniaAktywne(true);
    old->SetBuforDanychIdentyfikacyjnychAktywny(false);
    r->SetCheckAllErrors(true);
    if (fails) {
      EXPECT_THROW(r->ConvertRodzajRozliczenia(rrMalzonkowOsobno), std::runtime_error);
      EXPECT_EQ(r->DataTransferSet(), old);
    } else {
      r->ConvertRodzajRozliczenia(rrMalzonkowOsobno);
      EXPECT_NE(r->DataTransferSet(), old);
    }
    const TIntf<IDataTransferSet>& set = r->DataTransferSet();
    EXPECT_TRUE(set->GetKomunikatyDanychIdentyfikacyjnychAktywne()) << fails;
    EXPECT_TRUE(set->GetKomunikatyNaZakladcePodsumowaniaAktywne()) << fails;
    EXPECT_FALSE(set->GetBuforDanychIdentyfikacyjnychAktywny()) << fails;
    EXPECT_TRUE(r->GetCheckAllErrors()) << fails;
  }
  auto r = NewRozliczenie(rrPodatnika);
  QString message = QStringLiteral("x");
  // Asking for the kind the settlement already has is allowed, and the message passed in is
  // cleared even though there is nothing to report.
  EXPECT_TRUE(r->CheckConvertRodzajRozliczenia(rrPodatnika, message));
  EXPECT_TRUE(message.isEmpty());
}

// --- modified ------------------------------------------------------------------------------------------

TEST(ModifiedTest, ValuesNotesAndDocumentsCountUntilUndoneOrReset) {
  auto fresh = NewRozliczenie(rrPodatnika);
  EXPECT_FALSE(fresh->Modified());
  fresh->PIT37Collection()->AddExternal(kogo_podatnika);
  EXPECT_TRUE(fresh->Modified());
  // As after opening a file.
  auto r = TRozliczenie::Recreate(fresh->GetXML(), false, nullptr, Services());
  EXPECT_FALSE(r->Modified());
  TIntf<IDataTransferItem> item = PIT37Item(*r, kNazwisko);
  item->SetNote(QStringLiteral("notatka"));
  EXPECT_TRUE(r->Modified());
  // Taking the note away again clears the state: Modified judges by comparison with a baseline,
  // not by whether a setter ran.
  item->SetNote(QString());
  EXPECT_FALSE(r->Modified());
  item->SetAsString(QStringLiteral("Nowak"));
  r->SaveUndoRedoState();
  EXPECT_TRUE(r->Modified());
  ASSERT_TRUE(r->Undo());
  EXPECT_FALSE(r->Modified());
  r->ResetModified();
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  EXPECT_TRUE(r->Modified());
  // The baseline and the history go over to a new object on the same data.
  const TRozliczenie::TCarriedState carried = r->SaveModifiedAndRedoUndo();
  auto next = TRozliczenie::Recreate(r->DataTransferSet(), Services());
  next->LoadModifiedAndRedoUndo(carried);
  EXPECT_EQ(next->UndoRedoStates(), r->UndoRedoStates());
  EXPECT_EQ(next->ModifiedXML(), r->ModifiedXML());
}

// --- reading -------------------------------------------------------------------------------------------

TEST(ReadTest, ElementsOfOneCollectionGiveDocumentsInTheirOrderOfPersons) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  // The taxpayer's two forms are added around the spouse's, so an order sorted by person would
  // give taxpayer, taxpayer, spouse and fail below.
  TPIT11* a = r->PIT11Collection()->Add(kogo_podatnika);
  TPIT11* m = r->PIT11Collection()->Add(kogo_malzonka);
  TPIT11* b = r->PIT11Collection()->Add(kogo_podatnika);
  ASSERT_TRUE(a && m && b);
  const QString text = r->GetXML();
  EXPECT_TRUE(text.contains(u"KOGO=\"0\" UPO=\"\""));
  auto read = TRozliczenie::Recreate(text, false, nullptr, Services());
  TPIT11Collection* c = read->PIT11Collection();
  ASSERT_EQ(c->Count(), 3);
  EXPECT_EQ(c->Get(0)->Kogo(), kogo_podatnika);
  EXPECT_EQ(c->Get(1)->Kogo(), kogo_malzonka);
  EXPECT_EQ(c->Get(2)->Kogo(), kogo_podatnika);
}

TEST(ReadTest, SetWideFormsOfBothPersonsKeepTheirDocuments) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  ASSERT_NE(r->PITOPBISCollection()->Add(kogo_podatnika), nullptr);
  ASSERT_NE(r->PITOPBISCollection()->Add(kogo_malzonka), nullptr);
  ASSERT_NE(r->UPOCollection()->Add(kogo_malzonka), nullptr);
  ASSERT_NE(r->UPOCollection()->Add(kogo_podatnika), nullptr);
  r->PITOPBISCollection()->Get(1)->SetUPOData(QStringLiteral("druga"));
  auto read = TRozliczenie::Recreate(r->GetXML(), false, nullptr, Services());
  ASSERT_EQ(read->PITOPBISCollection()->Count(), 2);
  EXPECT_EQ(read->PITOPBISCollection()->Get(1)->Kogo(), kogo_malzonka);
  EXPECT_EQ(read->PITOPBISCollection()->Get(1)->GetUPOData(), u"druga");
  ASSERT_EQ(read->UPOCollection()->Count(), 2);
  EXPECT_EQ(read->UPOCollection()->Get(0)->Kogo(), kogo_malzonka);
}

TEST(ReadTest, OutOfRangeNumbersAreNotNumbers) {
  auto r = NewRozliczenie(rrPodatnika);
  r->PIT11Collection()->Add(kogo_podatnika);
  QString text = r->GetXML();
  // KOGO 2 names no person slot; VALUESTATE 7 is no state.
  text.replace(QStringLiteral("<FORMUL NAME=\"P11_23\" KOGO=\"0\""), QStringLiteral("<FORMUL NAME=\"P11_23\" KOGO=\"2\""));
  text.replace(QStringLiteral("VALUESTATE=\"2\""), QStringLiteral("VALUESTATE=\"7\""));
  auto read = TRozliczenie::Recreate(text, false, nullptr, Services());
  // A document for an unknown person is left out, and the rest still opens.
  EXPECT_EQ(read->PIT11Collection()->Count(), 0);
  QString bad = text;
  bad.replace(QStringLiteral("RODZAJROZLICZENIA=\"1\""), QStringLiteral("RODZAJROZLICZENIA=\"9\""));
  // Kind 9 is different: the whole settlement depends on it, so reading throws instead of
  // skipping.
  EXPECT_THROW(TRozliczenie::Recreate(bad, false, nullptr, Services()), std::invalid_argument);
}

TEST(ReadTest, AVersion03FileReadsItsSecondStatementIntoTheSecondCollection) {
  auto r = NewRozliczenie(rrPodatnika);
  ASSERT_NE(r->PITOPBISCollection()->Add(kogo_podatnika), nullptr);
  QString text = r->GetXML();
  // Every occurrence is renamed, for the collection and for its form. Together with version 0.3
  // set next, POP_1 has to land in PITOPBISCollection and not in PITOPCollection.
  text.replace(QStringLiteral("POPBIS_1"), QStringLiteral("POP_1"));
  text.replace(QStringLiteral("VERSION=\"0.4\""), QStringLiteral("VERSION=\"0.3\""));
  EXPECT_EQ(GetRozliczenieVersion(text), u"0.3");
  auto read = TRozliczenie::Recreate(text, false, nullptr, Services());
  EXPECT_EQ(read->PITOPCollection()->Count(), 0);
  EXPECT_EQ(read->PITOPBISCollection()->Count(), 1);
}

// The variant of each payment order of a return, in the order of the
// return's list of orders.
QList<TDataTransfer_CzyJestem> Warianty(TPITFormul* pOwner) {
  QList<TDataTransfer_CzyJestem> out;
  auto* pit = dynamic_cast<IDataTransferPITForm*>(pOwner->DataTransferForm().get());
  // Runs until GetPIT gives null for an index, which it must do past the last order when called
  // with false. If the form is no return, the cast gives null and the list stays empty.
  for (int i = 0; pit; ++i) {
    TIntf<IDataTransferForm> f = pit->GetPIT(USPW, i, false, urpUspDefault);
    if (!f) break;
    out << dynamic_cast<IDataTransferUSPW*>(f.get())->GetCzyJestem();
  }
  return out;
}

// Each payment-order document keeps its own order of its own variant: a new
// one is added after the orders already there, a saved settlement reopens
// with both (the orders of each variant then follow one another), and so
// does a settlement made again over the same set.
TEST(ReadTest, PaymentOrdersOfBothVariantsKeepTheirDocuments) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT38* pit38 = r->PIT38Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit38, nullptr);
  ASSERT_NE(pit38->USPW1Collection->Add(kogo_podatnika), nullptr);
  ASSERT_NE(pit38->USPW2Collection->Add(kogo_podatnika), nullptr);
  ASSERT_NE(pit38->USPW1Collection->Add(kogo_podatnika), nullptr);
  // ASSERTs inside the lambda leave only the lambda, so a failure in one stage does not stop the
  // next; kiedy tells in the output which stage it was.
  auto sprawdz = [](TPIT38* p, const char* kiedy) {
    ASSERT_NE(p, nullptr) << kiedy;
    // Reopened, the orders of each variant follow one another.
    QList<TDataTransfer_CzyJestem> warianty = Warianty(p);
    // Added, the variants stand as 1, 2, 1; reopened they stand as 1, 1, 2. Sorting lets one
    // expected list serve the stages.
    std::sort(warianty.begin(), warianty.end());
    EXPECT_EQ(warianty, (QList<TDataTransfer_CzyJestem>{jestem_USPW1, jestem_USPW1, jestem_USPW2})) << kiedy;
    ASSERT_EQ(p->USPW1Collection->Count(), 2) << kiedy;
    ASSERT_EQ(p->USPW2Collection->Count(), 1) << kiedy;
    // Three distinct forms for three documents show that no two documents ended up on the same
    // form.
    QSet<IDataTransferForm*> formy;
    for (TFormulCollection* c : {static_cast<TFormulCollection*>(p->USPW1Collection),
                                 static_cast<TFormulCollection*>(p->USPW2Collection)}) {
      const TDataTransfer_CzyJestem wariant = c == p->USPW1Collection ? jestem_USPW1 : jestem_USPW2;
      for (int i = 0; i < c->Count(); ++i) {
        IDataTransferForm* f = c->GetFormul(i)->DataTransferForm().get();
        formy.insert(f);
        EXPECT_EQ(dynamic_cast<IDataTransferUSPW*>(f)->GetCzyJestem(), wariant) << kiedy;
      }
    }
    EXPECT_EQ(formy.size(), 3) << kiedy;
  };
  sprawdz(pit38, "added");
  auto read = TRozliczenie::Recreate(r->GetXML(), false, nullptr, Services());
  sprawdz(read->PIT38Collection()->Get(0), "reopened");
  auto again = TRozliczenie::Recreate(read->DataTransferSet(), Services());
  sprawdz(again->PIT38Collection()->Get(0), "made again over the set");
}

// More documents than the cap: refused before any form is built, with the
// reason; at the cap the settlement opens.
TEST(ReadTest, ASettlementOverTheFormCountCapIsRefused) {
  auto r = NewRozliczenie(rrPodatnika);
  r->PIT11Collection()->Add(kogo_podatnika);
  const QString text = r->GetXML();
  const qsizetype from = text.indexOf(QStringLiteral("<FORMUL NAME=\"P11_"));
  // 9 is the length of the closing tag, so end lies just past it and formul is one whole element.
  const qsizetype end = text.indexOf(QStringLiteral("</FORMUL>"), from) + 9;
  ASSERT_GT(from, 0);
  const QString formul = text.mid(from, end - from);
  auto zFormularzami = [&](int n, const QString& pElement) -> QString {
    QString many;
    for (int i = 0; i < n; ++i) many += pElement;
    return text.left(from) + many + text.mid(end);
  };
  // Counted, not built: the elements need no content.
  const QString over = zFormularzami(kMaxRozliczenieFormuls + 1, QStringLiteral("<FORMUL NAME=\"P11_23\" KOGO=\"0\"/>"));
  std::unique_ptr<TRXmlNode> root = ParseRXml(over);
  ASSERT_TRUE(root);
  EXPECT_EQ(LiczbaFormularzyRozliczenia(*root), kMaxRozliczenieFormuls + 1);
  EXPECT_FALSE(RozliczenieWGranicachFormularzy(*root));
  try {
    TRozliczenie::Recreate(over, false, nullptr, Services());
    ADD_FAILURE() << "opened";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), KomunikatZbytWieluFormularzy());
  }
  EXPECT_TRUE(KomunikatZbytWieluFormularzy().contains(QString::number(kMaxRozliczenieFormuls)));
  // Through the file: the message box, and nothing opened.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("duzo.Koltar2017"));
  // Saving does not refuse the count; the limit is applied on opening, where it becomes a message
  // box and a null result, not an exception.
  ASSERT_TRUE(SaveRozliczenieFile(path, over));
  auto services = Services();
  EXPECT_EQ(OpenRozliczenie(path, false, services), nullptr);
  ASSERT_EQ(services->Shown.size(), 1u);
  EXPECT_EQ(services->Shown[0].Text, KomunikatZbytWieluFormularzy());
  // A few forms open as before.
  auto few = TRozliczenie::Recreate(zFormularzami(3, formul), false, nullptr, Services());
  EXPECT_EQ(few->PIT11Collection()->Count(), 3);
}

// --- import --------------------------------------------------------------------------------------------

TEST(ImportTest, FormsWithoutAnImportListAreNotImported) {
  auto r = NewRozliczenie(rrPodatnika);
  EXPECT_TRUE(r->CanImportAnalytic(QStringLiteral("NIEMA_1"), QStringLiteral("*")));
  TPIT11* f = r->PIT11Collection()->Add(kogo_podatnika);
  Name(f, QStringLiteral("Płatnik"));
  auto imported = TRozliczenie::Recreate(r->GetXML(), true, nullptr, Services());
  // PIT-11 has no import list: nothing of it comes over; an import counts
  // as modified.
  EXPECT_EQ(imported->PIT11Collection()->Count(), 0);
  EXPECT_TRUE(imported->Modified());
}

TEST(ImportTest, AListedFormBringsItsIdentificationButNoAmounts) {
  auto r = NewRozliczenie(rrPodatnika);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  PIT37Item(*r, kNazwisko)->SetAsString(QStringLiteral("Kowalski"));
  const char* const amount = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota";
  PIT37Item(*r, amount)->SetAsCurr(Currency::FromUnits(5000));
  auto imported = TRozliczenie::Recreate(r->GetXML(), true, nullptr, Services());
  ASSERT_EQ(imported->PIT37Collection()->Count(), 1);
  EXPECT_EQ(PIT37Item(*imported, kNazwisko)->GetAsString(), u"Kowalski");
  EXPECT_TRUE(PIT37Item(*imported, amount)->GetIsEmpty());
  EXPECT_FALSE(imported->Importing());
}

TEST(ImportTest, CarryOverAmountsAddUpAndTheReportNamesThem) {
  // Two returns each carry the same kind of amount, 100,5 with a decimal comma in the PIT-37 and
  // 20 in the PIT-36. The value x is no number and must be ignored.
  const QString text = QStringLiteral(
      "<ROZLICZENIE VERSION=\"0.4\" ROKROZLICZENIA=\"2016\" RODZAJROZLICZENIA=\"1\"><ROZLICZENIEDATA>"
      "<FORMULCOLLECTION NAME=\"P37_23\"><FORMUL NAME=\"P37_23\" KOGO=\"0\"><FORMULDATA>"
      "<FIELD ANALYTIC=\"PIT37.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota\" VALUE=\"100,5\"/>"
      "<FIELD ANALYTIC=\"pit37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota\" VALUE=\"x\"/>"
      "</FORMULDATA></FORMUL></FORMULCOLLECTION>"
      "<FORMULCOLLECTION NAME=\"P36_24\"><FORMUL NAME=\"P36_24\" KOGO=\"0\"><FORMULDATA>"
      "<FIELD ANALYTIC=\"PIT36.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota\" VALUE=\"20\"/>"
      "</FORMULDATA></FORMUL></FORMULCOLLECTION></ROZLICZENIEDATA></ROZLICZENIE>");
  auto services = Services();
  auto r = TRozliczenie::Recreate(text, true, nullptr, services);
  EXPECT_FALSE(r->PITD_OdliczBezPokryciaWDochodzie().Empty);
  // 100.5 + 20 = 120.5; the second argument of FromUnits counts ten-thousandths, so 5000 is the
  // half.
  EXPECT_EQ(r->PITD_OdliczBezPokryciaWDochodzie().Value, Currency::FromUnits(120, 5000));
  // Nothing was added to this sum because its only field holds x, and the report below prints it
  // as 0 zł.
  EXPECT_TRUE(r->PITD_KwotaOdliczBezPokryciaWLatachUbieglych().Empty);
  r->AfterImport(0);
  EXPECT_TRUE(services->Shown.empty());
  r->AfterImport(2016);
  ASSERT_EQ(services->Shown.size(), 1u);
  const QString shown = services->Shown[0].Text;
  EXPECT_EQ(services->Shown[0].Title, u"Raport z importu");
  EXPECT_TRUE(shown.startsWith(u"Pamiętaj o załączeniu PIT/D do jednego z zeznań za 2017 r.")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(u"(120,5 zł) i/lub")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(u"(0 zł).")) << shown.toStdString();
  EXPECT_FALSE(shown.contains(u"{PITD")) << shown.toStdString();
}

// --- freeing -------------------------------------------------------------------------------------------

// A settlement with a return, all its annexes for both persons and payers'
// forms.
std::unique_ptr<TRozliczenie> WithDocuments() {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  // The loop runs over a copy of the list, so it does not depend on the list staying as it is
  // while documents are added.
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pit36->SubFormulCollectionList())) {
    c->AddExternal(kogo_podatnika);
    c->AddExternal(kogo_malzonka);
  }
  for (int i = 0; i < 3; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  return r;
}

int CalculationForms(const TIntf<IDataTransferSet>& set) {
  return dynamic_cast<TDataTransferSet*>(set.get())->Zestaw()->GetCountWithoutCalcInvok();
}

// A set that outlives its settlement loses the documents' calculation forms
// one by one, as they go, and keeps its setting.
TEST(FreeTest, ASetHeldElsewhereLosesTheCalculationFormsOfTheDocuments) {
  // A settlement without documents may already have a count of its own; it serves as the baseline,
  // so the test needs no fixed number.
  const int none = CalculationForms(NewRozliczenie(rrMalzonkowRazem)->DataTransferSet());
  auto r = WithDocuments();
  TIntf<IDataTransferSet> held = r->DataTransferSet();
  ASSERT_GT(CalculationForms(held), none);
  r.reset();
  EXPECT_EQ(held->FormCount(), 0);
  EXPECT_EQ(CalculationForms(held), none);
  EXPECT_FALSE(held->GetNoRemoveForms());
}

// A set that goes with its settlement is freed whole; a form still held
// elsewhere is let go of by the calculation tree first.
TEST(FreeTest, AFormHeldElsewhereIsDetachedFromTheCalculationTreeThatGoes) {
  auto r = WithDocuments();
  TIntf<IDataTransferForm> held = r->PIT36Collection()->GetFormul(0)->DataTransferForm();
  TIntf<IDataTransferForm> annex = r->ALLPITFormulList().back()->DataTransferForm();
  ASSERT_NE(dynamic_cast<TDataTransferForm*>(held.get())->Form(), nullptr);
  r.reset();
  // The held reference keeps the form object alive, but its calculation form is gone with the
  // tree; Form() must be null so as not to point at freed memory.
  EXPECT_EQ(dynamic_cast<TDataTransferForm*>(held.get())->Form(), nullptr);
  EXPECT_EQ(dynamic_cast<TDataTransferForm*>(annex.get())->Form(), nullptr);
}

// --- threads -------------------------------------------------------------------------------------------

TEST(ThreadTest, ASettlementFromTextOnAnotherThreadSharesNothingWithTheOpenOne) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  for (int i = 0; i < 3; ++i) r->PIT11Collection()->AddExternal(kogo_podatnika);
  // Taken before the thread starts, so the worker touches only this string, its result and objects
  // it makes itself, with services of its own.
  const QString text = r->GetXML();
  QString other;
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i) {
      auto copy = TRozliczenie::Recreate(text, false, nullptr, Services());
      copy->SetCheckAllErrors(true);
      other = copy->GetXML();
    }
  });
  for (int i = 0; i < 50; ++i) {
    PIT37Item(*r, kNazwisko)->SetAsString(QStringLiteral("N%1").arg(i));
    r->ToCalculate();
    r->SaveUndoRedoState();
  }
  // other is written by the worker, so it may be read only after the join.
  worker.join();
  auto again = TRozliczenie::Recreate(text, false, nullptr, Services());
  // The expected text comes from reading the same text here, not from text itself, since reading
  // and writing back need not give the identical string.
  EXPECT_EQ(other, again->GetXML());
}

}  // namespace

}  // namespace URozliczenie_test
