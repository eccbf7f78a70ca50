// The forms' item-identifier index is made at its first use. It must hold
// exactly the keys and items that filling it at every registration gives,
// for every form the settlement's documents bind.

#include "document/tests/DocumentTesting.h"
#include "transfer/TDataTransferForm.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace ItemIDIndex_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// Adds a document of each person to every collection of pCollections and,
// once, to the collections below the new documents.
void Fill(const std::vector<TFormulCollection*>& pCollections, int pDepth) {
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pCollections)) {
    for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
      const int before = c->Count();
      try {
        c->AddExternal(kogo);
      } catch (...) {
        continue;  // a collection the kind or the person does not take
      }
      if (pDepth > 0) {
        for (int i = before; i < c->Count(); ++i) Fill(c->GetFormul(i)->SubFormulCollectionList(), pDepth - 1);
      }
    }
  }
}

struct TIndex {
  QString Klasa;
  std::vector<std::pair<QString, int>> Entries;
};

std::vector<TIndex> Build(TDataTransfer_RodzajRozliczenia pRodzaj, bool pAtRegistration) {
  TDataTransferForm::SetItemIDIndexAtRegistration(pAtRegistration);
  auto r = NewRozliczenie(pRodzaj);
  Fill(r->SubFormulCollectionList(), 1);
  for (int i = 0; i < 3; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  // Reopened from its text, every document is bound once more.
  auto reopened = TRozliczenie::Recreate(r->GetXML(), false, nullptr, Services());
  TDataTransferForm::SetItemIDIndexAtRegistration(false);
  std::vector<TIndex> out;
  for (TRozliczenie* s : {r.get(), reopened.get()}) {
    for (TPITFormul* d : s->ALLPITFormulList()) {
      auto* form = dynamic_cast<TDataTransferForm*>(d->DataTransferForm().get());
      if (form) out.push_back({form->FormClassName(), form->ItemIDIndexEntries()});
    }
  }
  return out;
}

class ItemIDIndexTest : public ::testing::TestWithParam<TDataTransfer_RodzajRozliczenia> {};

TEST_P(ItemIDIndexTest, MadeAtFirstUseItEqualsTheIndexMadeAtEachRegistration) {
  const std::vector<TIndex> eager = Build(GetParam(), true);
  const std::vector<TIndex> lazy = Build(GetParam(), false);
  ASSERT_EQ(eager.size(), lazy.size());
  std::set<QString> classes;
  size_t keys = 0;
  for (size_t i = 0; i < eager.size(); ++i) {
    ASSERT_EQ(eager[i].Klasa, lazy[i].Klasa);
    EXPECT_TRUE(eager[i].Entries == lazy[i].Entries) << eager[i].Klasa.toStdString();
    classes.insert(eager[i].Klasa);
    keys += eager[i].Entries.size();
  }
  EXPECT_GE(classes.size(), 20u);
  EXPECT_GT(keys, 5000u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemIDIndexTest,
                         ::testing::Values(rrPodatnika, rrMalzonkowRazem));

TEST(ItemIDIndexRegistrationTest, ARepeatedNodeOrOwnIdentifierRaisesAtRegistrationAndTheFirstKeepsItsKeys) {
  for (bool atRegistration : {true, false}) {
    TDataTransferForm::SetItemIDIndexAtRegistration(atRegistration);
    auto r = NewRozliczenie(rrPodatnika);
    r->PIT11Collection()->AddExternal(kogo_podatnika);
    TPITFormul* d = r->PIT11Collection()->GetFormul(0);
    auto* form = dynamic_cast<TDataTransferForm*>(d->DataTransferForm().get());
    ASSERT_TRUE(form);
    TDataTransferItem* first = form->Item(0);
    ASSERT_TRUE(first && first->PF());
    const int count = form->ItemCount();
    EXPECT_THROW(form->Add(first->PF(), QStringLiteral("powtorzony")), EStringListError);
    TDataTransferForm::SetItemIDIndexAtRegistration(false);
    EXPECT_EQ(form->ItemCount(), count + 1);
    EXPECT_EQ(form->FindItemByItemID(QString::number(first->PF()->ID())), first);
    EXPECT_EQ(form->FindItemByNodeID(first->PF()->ID()), first);
    // An own identifier given twice (in another case) raises the same way.
    TDataTransferForm::SetItemIDIndexAtRegistration(atRegistration);
    TDataTransferItem* own = form->AddItemForField(QStringLiteral("W1"), QString(), QStringLiteral("wlasny1"),
                                                   QStringLiteral("7_parent"), first->PF());
    EXPECT_THROW(form->AddItemForField(QStringLiteral("W2"), QString(), QStringLiteral("wlasny2"),
                                       QStringLiteral("7_PARENT"), first->PF()),
                 EStringListError);
    TDataTransferForm::SetItemIDIndexAtRegistration(false);
    EXPECT_EQ(form->FindItemByItemID(QStringLiteral("7_parent")), own);
    EXPECT_EQ(form->FindItemByItemID(form->FormClassName() + QStringLiteral("_id7_parent")), own);
  }
}

}  // namespace

}  // namespace ItemIDIndex_test
