/*
 * Follows the documents of a settlement from creation to deletion: the names they carry, the
 * records used to send them, the rules for adding and removing them, and the queries on their
 * fields. Each test makes a settlement with NewRozliczenie and adds forms through its collections,
 * then annexes through the collections of a form, so an owner must exist before its annexes. Add
 * answers null when it refuses a document. The kind of settlement, the owning form and the person
 * passed to Add together decide the caption, the alias and the person the document ends up with.
 */
#include "document/TRXmlNode.h"
#include "document/tests/DocumentTesting.h"
#include "vosk2lib/MessageDigest_5.h"

#include <gtest/gtest.h>

namespace UFormul_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// --- captions ------------------------------------------------------------------------------

struct CaptionCase {
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  std::function<TPITFormul*(TRozliczenie&)> make;
  // The complete expected name in UTF-8, so a person or joint marker that appears twice fails as
  // surely as a missing one.
  const char* name;
};

// Both helpers return the base type; cases that need an annex collection cast the result back to
// the concrete form.
TPITFormul* Pit37(TRozliczenie& r, TKogoDanePIT k) { return r.PIT37Collection()->Add(k); }
TPITFormul* Pit36(TRozliczenie& r, TKogoDanePIT k) { return r.PIT36Collection()->Add(k); }

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, TheNameCarriesThePersonOrTheJointMarkerOnce) {
  auto r = NewRozliczenie(GetParam().kind);
  TPITFormul* f = GetParam().make(*r);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FormulName().Name, QString::fromUtf8(GetParam().name));
  // The caption of the send record is that same name.
  const TFormulSendNameRecord rec = f->FormulSendNameRecord();
  // Forms that are not sent, such as PIT-11, have an empty record and therefore no caption to
  // compare.
  if (!rec.Symbol.isEmpty()) {
    EXPECT_EQ(rec.Caption, f->FormulName().Name);
  }
}

// The marker depends on the owner as well as on the kind: in a joint settlement a PIT/O is
// "wspólny" on a PIT-37 but "podatnika" on a PIT-28. An ORD-ZU on an individual PIT-38 names the
// person, while the individual PIT-37 has no marker. No name generator is given, so a failing case
// is reported by its index, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, CaptionTest,
    ::testing::Values(
        CaptionCase{"B joint", rrMalzonkowRazem, [](TRozliczenie& r) { return Pit37(r, kogo_podatnika); },
                    "PIT-37 wspólny"},
        CaptionCase{"B separate spouse", rrMalzonkowOsobno, [](TRozliczenie& r) { return Pit37(r, kogo_malzonka); },
                    "PIT-37 małżonka"},
        CaptionCase{"B single", rrPodatnika, [](TRozliczenie& r) { return Pit37(r, kogo_podatnika); }, "PIT-37"},
        CaptionCase{"C joint ORD-ZU",
                    rrMalzonkowRazem,
                    [](TRozliczenie& r) { return static_cast<TPIT37*>(Pit37(r, kogo_podatnika))->ORDZUCollection->Add(kogo_podatnika); },
                    "ORD-ZU wspólny"},
        CaptionCase{"C single PIT-38 ORD-ZU",
                    rrPodatnika,
                    [](TRozliczenie& r) {
                      return r.PIT38Collection()->Add(kogo_podatnika)->ORDZUCollection->Add(kogo_podatnika);
                    },
                    "ORD-ZU podatnika"},
        CaptionCase{"A PIT/O of PIT-28 joint",
                    rrMalzonkowRazem,
                    [](TRozliczenie& r) { return r.PIT28Collection()->Add(kogo_podatnika)->PITOCollection->Add(kogo_podatnika); },
                    "PIT/O podatnika"},
        CaptionCase{"B PIT/O of PIT-37 joint",
                    rrMalzonkowRazem,
                    [](TRozliczenie& r) { return static_cast<TPIT37*>(Pit37(r, kogo_podatnika))->PITOCollection->Add(kogo_podatnika); },
                    "PIT/O wspólny"},
        CaptionCase{"A PIT-11 single", rrPodatnika, [](TRozliczenie& r) { return r.PIT11Collection()->Add(kogo_podatnika); },
                    "PIT-11 (przychody z Polski)"},
        CaptionCase{"D PIT-R of a PIT-11",
                    rrPodatnika,
                    [](TRozliczenie& r) { return r.PIT11Collection()->Add(kogo_podatnika)->PITRCollection->Add(kogo_podatnika); },
                    "PIT-R podatnika"}));

// --- send records ------------------------------------------------------------------------------

TEST(SendRecordTest, AnnexAliasesCountThePersonsDocumentsOfTheirSymbol) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT36* pit36 = static_cast<TPIT36*>(Pit36(*r, kogo_podatnika));
  ASSERT_NE(pit36, nullptr);
  TPITB* bPod = pit36->PITBCollection->Add(kogo_podatnika);
  TPITB* bMal1 = pit36->PITBCollection->Add(kogo_malzonka);
  TPITB* bMal2 = pit36->PITBCollection->Add(kogo_malzonka);
  ASSERT_TRUE(bPod && bMal1 && bMal2);
  // The number counts per person and not per collection. The spouse's first PIT/B is the second
  // document in the collection and still gets Z1, with _M marking the spouse.
  EXPECT_EQ(bPod->FormulSendNameRecord().Alias, u"PITB_Z1");
  EXPECT_EQ(bMal1->FormulSendNameRecord().Alias, u"PITB_M_Z1");
  EXPECT_EQ(bMal2->FormulSendNameRecord().Alias, u"PITB_M_Z2");
  EXPECT_EQ(bMal2->FormulSendNameRecord().Symbol, u"PITB_15");
  EXPECT_EQ(bMal2->FormulSendNameRecord().Caption, u"PIT/B małżonka");

  // Two levels: the spouse's first SSE-R and its second SSE/A.
  TSSER* sser = pit36->SSERCollection->Add(kogo_malzonka);
  ASSERT_NE(sser, nullptr);
  // Added only so that the next SSE/A becomes the second one and its alias ends in Z2.
  sser->SSEACollection->Add(kogo_malzonka);
  TSSEA* second = sser->SSEACollection->Add(kogo_malzonka);
  ASSERT_NE(second, nullptr);
  // The alias joins the owner's part, _SSER_M_Z1, with the annex's own part, _SSEA_Z2. The spouse
  // marker appears once, in the owner's part.
  EXPECT_EQ(second->FormulSendNameRecord().Alias, u"_SSER_M_Z1_SSEA_Z2");
  EXPECT_EQ(second->FormulSendNameRecord().Symbol, u"SSEA_2");

  // An owner-dependent record: PIT/ZG on PIT-36; ORD-ZU keeps an upper-case %N.
  TPITZG* zg = pit36->PITZGCollection->Add(kogo_malzonka);
  ASSERT_NE(zg, nullptr);
  EXPECT_EQ(zg->FormulSendNameRecord().Alias, u"PITZG_M_Z1");
  TPITCFC* cfc = r->PITCFCCollection()->Add(kogo_podatnika);
  ASSERT_NE(cfc, nullptr);
  TORDZU* ordzu = cfc->ORDZUCollection->Add(kogo_podatnika);
  ASSERT_NE(ordzu, nullptr);
  // The placeholder is still in the returned alias; %N here and %n in the record of the PIT-CFC
  // must keep their different case.
  EXPECT_EQ(ordzu->FormulSendNameRecord().Alias, u"ORDZUPITCFC_M%N");
  EXPECT_EQ(cfc->FormulSendNameRecord().Alias, u"PCFC_2_Z%n");
}

TEST(SendRecordTest, InformationFormsHaveNoRecordAndAnswerTheirPersonsHelpIdentifier) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT11* pod = r->PIT11Collection()->Add(kogo_podatnika);
  TPIT11* mal = r->PIT11Collection()->Add(kogo_malzonka);
  ASSERT_TRUE(pod && mal);
  EXPECT_TRUE(pod->FormulSendNameRecord().IsEmpty());
  // The identifier depends on the person, so the same form class answers differently for the
  // taxpayer and the spouse.
  EXPECT_EQ(pod->UserHelpGUID(), u"16e053dacd194f64a7b41e1f232d12b9");
  EXPECT_EQ(mal->UserHelpGUID(), u"01c56e9dcad940d1a6c0a892a7bcb170");
  // This lookup needs only the person; no PIT-8C has been added to the settlement.
  EXPECT_EQ(UserHelpGUID_PIT8C(kogo_malzonka), u"e1c1e8bf4fd140a287c9bd41bf2ebaad");
  EXPECT_FALSE(pod->PrintFormul);
  // Visibility does not follow the content: the PIT-11 collection holds two documents and is
  // hidden, while the PIT-37 collection is empty and visible.
  EXPECT_FALSE(r->PIT11Collection()->VisibleOnTreeView());
  EXPECT_TRUE(r->PIT37Collection()->VisibleOnTreeView());
}

// --- adding -------------------------------------------------------------------------------------------

TEST(AddTest, OnAJointPit36TheSpousesPitBIsTheSpousesButPitDIsTheOwners) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT36* pit36 = static_cast<TPIT36*>(Pit36(*r, kogo_podatnika));
  ASSERT_NE(pit36, nullptr);
  TPITB* b = pit36->PITBCollection->Add(kogo_malzonka);
  // Asked for the spouse, but a PIT/D on a joint PIT-36 is shared and takes the person of its
  // owner. The result of Add can thus differ from the person passed in.
  TPITD* d = pit36->PITDCollection->Add(kogo_malzonka);
  ASSERT_TRUE(b && d);
  EXPECT_EQ(b->Kogo(), kogo_malzonka);
  EXPECT_EQ(d->Kogo(), kogo_podatnika);
  // The count goes by the person each document ended up with.
  EXPECT_EQ(pit36->PITBCollection->GetCountKogoDanePIT(kogo_malzonka), 1);
  EXPECT_EQ(pit36->PITBCollection->GetCountKogoDanePIT(kogo_podatnika), 0);
  // A second document for the one PIT-36 of the person adds nothing.
  EXPECT_EQ(r->PIT36Collection()->Add(kogo_podatnika), nullptr);
  EXPECT_EQ(r->PIT36Collection()->Count(), 1);
  // Every document is listed once in the settlement.
  EXPECT_EQ(r->ALLPITFormulList().size(), 3u);
}

TEST(AddTest, LoadFromCalcTakesTheTaxpayersFormsFirstAndCreatesNone) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  const TIntf<IDataTransferSet>& set = r->DataTransferSet();
  // The forms live while someone holds them (here the test, then the
  // documents).
  TIntf<IDataTransferForm> mal0 = set->GetPIT11(kogo_malzonka, 0, true);
  TIntf<IDataTransferForm> pod1 = set->GetPIT11(kogo_podatnika, 1, true);
  TIntf<IDataTransferForm> pod0 = set->GetPIT11(kogo_podatnika, 0, false);
  ASSERT_TRUE(mal0 && pod1 && pod0);
  // Taken before loading, to show that LoadFromCalc wraps the existing forms and adds none.
  const int forms = set->FormCount();
  r->LoadFromCalc();
  ASSERT_EQ(r->PIT11Collection()->Count(), 3);
  // The taxpayer's forms come first by their index, then the spouse's: pod0, pod1, mal0, although
  // they were requested as mal0, pod1, pod0.
  EXPECT_EQ(r->PIT11Collection()->Get(0)->DataTransferForm(), pod0);
  EXPECT_EQ(r->PIT11Collection()->Get(1)->DataTransferForm(), pod1);
  EXPECT_EQ(r->PIT11Collection()->Get(2)->DataTransferForm(), mal0);
  EXPECT_EQ(r->PIT11Collection()->Get(2)->Kogo(), kogo_malzonka);
  EXPECT_EQ(set->FormCount(), forms);
  // No PIT-37 form was in the set, so loading must not make a document for it.
  EXPECT_EQ(r->PIT37Collection()->Count(), 0);
}

// --- deleting -------------------------------------------------------------------------------------------

TEST(CanDeleteTest, TheLastPitBOfAPersonWithAPitZStays) {
  // The rule is the same in both kinds, but the message names the person only in a joint
  // settlement.
  for (auto kind : {rrMalzonkowRazem, rrPodatnika}) {
    auto r = NewRozliczenie(kind);
    TPIT36* pit36 = static_cast<TPIT36*>(Pit36(*r, kogo_podatnika));
    const TKogoDanePIT k = kind == rrMalzonkowRazem ? kogo_malzonka : kogo_podatnika;
    TPITB* b = pit36->PITBCollection->Add(k);
    ASSERT_NE(b, nullptr);
    QString m;
    // Permission leaves the message empty, so a text in m goes with a refusal.
    EXPECT_TRUE(CanDeleteFormul(pit36->PITBCollection, b, m));
    EXPECT_TRUE(m.isEmpty());
    ASSERT_NE(pit36->PITZCollection->Add(k), nullptr);
    // Here b is the person's only PIT/B, and the PIT/Z depends on it. The PIT/Z has to be deleted
    // first.
    EXPECT_FALSE(CanDeleteFormul(pit36->PITBCollection, b, m));
    if (kind == rrMalzonkowRazem) {
      EXPECT_EQ(m, u"Aby móc usunąć załącznik PIT/B małżonka dołączony do PIT-36 należy najpierw usunąć załącznik "
                   u"PIT/Z małżonka dołączony do tego formularza.");
    } else {
      EXPECT_EQ(m, u"Aby móc usunąć załącznik PIT/B dołączony do PIT-36 należy najpierw usunąć załącznik PIT/Z "
                   u"dołączony do tego formularza.");
    }
  }
}

TEST(CanDeleteTest, PitDWaitsForThePit2KAndNilArgumentsAreRefused) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = static_cast<TPIT37*>(Pit37(*r, kogo_podatnika));
  TPITD* d = pit37->PITDCollection->Add(kogo_podatnika);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(pit37->PIT2KCollection->Add(kogo_podatnika), nullptr);
  QString m;
  EXPECT_FALSE(CanDeleteFormul(pit37->PITDCollection, d, m));
  // The line break before "PIT-37" is part of this message; the PIT/B messages above have none.
  EXPECT_EQ(m, u"Aby móc usunąć załącznik PIT/D dołączony do \r\nPIT-37 należy najpierw usunąć załącznik PIT-2K "
               u"dołączony do tego formularza.");
  // The refusal for a null collection gives no reason. Since m still held the previous text, this
  // also shows that the call clears it.
  EXPECT_FALSE(CanDeleteFormul(nullptr, d, m));
  EXPECT_TRUE(m.isEmpty());
}

TEST(DeleteTest, DeletingGoesFromCollectionAndSettlementAndTellsTheWindow) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = static_cast<TPIT37*>(Pit37(*r, kogo_podatnika));
  TPITO* o = pit37->PITOCollection->Add(kogo_podatnika);
  ASSERT_NE(o, nullptr);
  std::vector<TPITFormul*> told;
  // The pointers are collected only to be counted; they must not be followed after the deletion.
  r->OnAfterDeleteFormul = [&](TPITFormul* f) { told.push_back(f); };
  auto other = NewRozliczenie(rrPodatnika);
  TPITFormul* foreign = other->PIT37Collection()->Add(kogo_podatnika);
  // A document of another settlement is not in this collection, so Delete ignores it and the count
  // stays at 1.
  pit37->PITOCollection->Delete(foreign);
  EXPECT_EQ(pit37->PITOCollection->Count(), 1);
  r->PIT37Collection()->Delete(pit37);
  EXPECT_EQ(r->PIT37Collection()->Count(), 0);
  EXPECT_TRUE(r->ALLPITFormulList().empty());
  // The annex went with its owner, each told once.
  EXPECT_EQ(told.size(), 2u);
  // Reading past the end throws instead of answering null, so callers must check Count first.
  EXPECT_THROW(r->PIT37Collection()->GetFormul(0), std::out_of_range);
}

// --- the base queries -----------------------------------------------------------------------------------

TEST(BaseQueryTest, NewStateFieldOrderAnalyticsAndBox600) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = static_cast<TPIT37*>(Pit37(*r, kogo_podatnika));
  // A form counts as new until something is entered; one text value is enough to end that state.
  EXPECT_TRUE(pit37->GetIsNew());
  TIntf<IDataTransferItem> t = TextItem(pit37->DataTransferForm().get());
  ASSERT_TRUE(t);
  t->SetAsString(QStringLiteral("Nowak"));
  EXPECT_FALSE(pit37->GetIsNew());

  // The digest of the field-order lines.
  QStringList order;
  // Fills the list and returns the digest of the same lines. The lines are joined with CR LF and
  // have no break after the last one; another separator would give another digest.
  const QString digest = pit37->FieldsOrder(order);
  ASSERT_FALSE(order.isEmpty());
  EXPECT_EQ(digest, MD5String(order.join(QStringLiteral("\r\n"))));

  const QStringList all = pit37->GetAllFieldAnalytics();
  EXPECT_FALSE(all.isEmpty());
  // Field names containing "_parent", in upper or lower case, must be left out of the list.
  for (const QString& a : all) EXPECT_FALSE(a.contains(u"_parent", Qt::CaseInsensitive)) << a.toStdString();
  // For this field name the text comes back unchanged, with its dash and space.
  EXPECT_EQ(pit37->FilterFieldText(QStringLiteral("x"), QStringLiteral("12-34 5")), u"12-34 5");

  // A form without box 600 reads an empty reference number and ignores writes.
  TPIT11* pit11 = r->PIT11Collection()->Add(kogo_podatnika);
  // States the condition for the next two checks: this form has no item 600, so the write has
  // nowhere to go and the read answers an empty text.
  ASSERT_FALSE(pit11->DataTransferForm()->FindItem(std::uint16_t(600)));
  pit11->SeteDekNrRef(QStringLiteral("123"));
  EXPECT_TRUE(pit11->GeteDekNrRef().isEmpty());

  EXPECT_EQ(pit37->IsErrorMessageFormul({}, true), nullptr);
  // For the taxpayer's form the first alias is returned and the second is ignored.
  EXPECT_EQ(pit37->GetSendAlias(QStringLiteral("P"), QStringLiteral("M")), u"P");
  EXPECT_EQ(KogoText(kogo_malzonka), u"małżonka");
}

TEST(BaseQueryTest, SummaryFiguresAndNamesReadTheirBoxes) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPIT37* pit37 = static_cast<TPIT37*>(Pit37(*r, kogo_podatnika));
  IDataTransferForm* f = pit37->DataTransferForm().get();
  // The field is found by its full analytic path, which ties the check to the box ImieMalzonka has
  // to read.
  TIntf<IDataTransferItem> imie = f->FindItemByAnalytic(
      QStringLiteral("PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"));
  ASSERT_TRUE(imie);
  imie->SetAsString(QStringLiteral("Anna"));
  EXPECT_EQ(pit37->ImieMalzonka(), u"Anna");
  // No amount has been entered, yet the record is not Empty: the flag tells whether the form has
  // the figure, not whether someone filled it in.
  const TCurrencyRecord doZaplaty = pit37->KwotaDoZaplaty();
  EXPECT_FALSE(doZaplaty.Empty);
  // A form without the figures answers the empty record.
  EXPECT_TRUE(r->PIT11Collection()->Add(kogo_podatnika)->KwotaDoZaplaty().Empty);
}

}  // namespace

}  // namespace UFormul_test
