#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/URozliczenie.h"
#include "engine/FieldVariant.h"

#include <gtest/gtest.h>

namespace uZeznawikRozliczenie_test {

using uZeznawik::TZeznawik;

// Mirrors the domestic employment items of its person, one field per answer.
class TPracaItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  void CreateFields() override {
    for (int i = 0; i < ZezNode()->GetChildCount(); ++i)
      if (TIntf<IZezField> f = Supports<IZezField>(ZezNode()->GetChild(i))) Make<TZeznawikField>(this, f);
  }
  TZeznawikFrameClass GetFrameClass() override { return {}; }
};

class TPracaCollection : public TZeznawikCollection {
 public:
  TPracaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo)
      : TZeznawikCollection(Owner, Col), FKogo(Kogo) {}
  TZeznawikItem* CreateNewItem() override { return nullptr; }
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override {
    TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(Item);
    if (!p || p->GetKogo() != FKogo || !p->GetPolska()) return nullptr;
    return Make<TPracaItem>(this, Item);
  }
  QString GetCaption() override { return QStringLiteral("Stosunek pracy"); }
  QString GetItemCaption() override { return QStringLiteral("Stosunek pracy"); }
  int GetMaxCount() override { return -1; }
  TZeznawikCollectionType GetCollectionType() override { return actPrzychodyPolska; }
  TKogoDane GetMenuKogo() override { return FKogo; }

 private:
  TKogoDane FKogo;
};

const QString kPracaClass = QStringLiteral("TZeznawikStosunekPracyCollection");

TEST(ZeznawikRozliczenie, OpenEditCloseHandsTheChangedSetToANewDocument) {
  uZeznawik::RegisterZeznawikCollectionClass(
      kPracaClass, [](TZeznawik* owner, const TIntf<IZezCollection>& col, TKogoDane kogo, bool domestic) {
        return domestic ? TZeznawikBaseClass::Make<TPracaCollection>(owner, col, kogo) : nullptr;
      });
  auto rozliczenie = std::make_unique<TRozliczenie>(rrPodatnika);
  rozliczenie->SaveUndoRedoState();
  const int statesBefore = static_cast<int>(rozliczenie->UndoRedoStates().size());
  const TIntf<IDataTransferSet> set = rozliczenie->DataTransferSet();

  auto* z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, set);
  const int formsBefore = set->FormCount();
  TIntf<IStosunekPracy> praca = z->ZeznawikIntf()->GetStosunekPracy()->AddPolska(kdPod);
  z->DestroyCollections2();
  z->CreateCollections2();
  ASSERT_EQ(z->Collections()[0]->Count(), 1);
  EXPECT_EQ(z->Collections()[1]->Count(), 0);
  TZeznawikItem* item = z->Collections()[0]->Item(0);
  TZeznawikField* przychod = nullptr;
  for (TZeznawikField* f : item->ZeznawikFields())
    if (f->ZezField().get() == static_cast<IZezField*>(praca->GetPrzychod().get())) przychod = f;
  ASSERT_NE(przychod, nullptr);
  przychod->SetAsText(QStringLiteral("12 345,67 zł"));
  EXPECT_EQ(przychod->AsText(), QStringLiteral("12345,67"));
  EXPECT_TRUE(item->IsModified());
  praca.reset();

  int undoSaves = 0;
  z->OnUndoRedoSave = [&](TRozliczenie*) { ++undoSaves; };
  z->FreeZeznawik(rozliczenie);
  ASSERT_TRUE(rozliczenie);
  EXPECT_TRUE(z->Collections().empty());
  EXPECT_FALSE(z->ZeznawikIntf());
  EXPECT_TRUE(rozliczenie->Modified());
  EXPECT_GT(static_cast<int>(rozliczenie->UndoRedoStates().size()), statesBefore);
  EXPECT_TRUE(rozliczenie->CanUndo());
  // The answers went into forms of the handed-back set.
  EXPECT_EQ(rozliczenie->DataTransferSet(), set);
  EXPECT_GT(set->FormCount(), formsBefore);
  EXPECT_EQ(undoSaves, 0);
  z->Free();
  uZeznawik::UnregisterZeznawikCollectionClass(kPracaClass);
}

}  // namespace uZeznawikRozliczenie_test
