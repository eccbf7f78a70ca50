/*
 * Runs the questionnaire controller over a real settlement. A test gives the settlement's data set
 * to Refresh, works through the controller's collections or its model root, and ends with
 * FreeZeznawik, which leaves a document over that same set in the caller's unique_ptr. Refresh has
 * to come before anything that uses ZeznawikIntf, and the root is released before the controller
 * itself is freed.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "engine/FieldVariant.h"

#include <gtest/gtest.h>

namespace uZeznawikRozliczenie_test {

using uZeznawik::TZeznawik;

using namespace zwkui_test;

TEST(ZeznawikRozliczenie, OpenEditCloseHandsTheChangedSetToANewDocument) {
  TPracaRegistration registration;
  auto rozliczenie = std::make_unique<TRozliczenie>(rrPodatnika);
  rozliczenie->SaveUndoRedoState();
  // Baseline for the undo check at the end: the document handed back must hold more states than
  // this.
  const int statesBefore = static_cast<int>(rozliczenie->UndoRedoStates().size());
  const TIntf<IDataTransferSet> set = rozliczenie->DataTransferSet();

  auto* z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, set);
  const int formsBefore = set->FormCount();
  TIntf<IStosunekPracy> praca = z->ZeznawikIntf()->GetStosunekPracy()->AddPolska(kdPod);
  // The job was added through the model, not through the controller, so the collections are built
  // anew to pick it up. Item pointers are taken only after this step.
  z->DestroyCollections2();
  z->CreateCollections2();
  ASSERT_EQ(z->Collections()[0]->Count(), 1);
  EXPECT_EQ(z->Collections()[1]->Count(), 0);
  TZeznawikItem* item = z->Collections()[0]->Item(0);
  TZeznawikField* przychod = nullptr;
  // The field is found by the identity of its model object. Both sides are compared as IZezField
  // pointers, because one object can have different addresses under different interfaces.
  for (TZeznawikField* f : item->ZeznawikFields())
    if (f->ZezField().get() == static_cast<IZezField*>(praca->GetPrzychod().get())) przychod = f;
  ASSERT_NE(przychod, nullptr);
  przychod->SetAsText(QStringLiteral("12 345,67 zł"));
  EXPECT_EQ(przychod->AsText(), QStringLiteral("12345,67"));
  EXPECT_TRUE(item->IsModified());
  // Drops the test's own reference to the answer before the model is torn down.
  praca.reset();

  // Stays at 0: closing adds undo states to the document without calling this handler.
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
}

// The check of all errors switched on the questionnaire's set: the model
// is rebuilt over it and the tree refreshed.
TEST(ZeznawikRozliczenie, SetAllErrorsSwitchesTheSetsCheckAndRefreshes) {
  TRozliczenie rozliczenie(rrPodatnika);
  auto* z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, rozliczenie.DataTransferSet());
  for (bool on : {true, false}) {
    // Read inside the loop, so each switch is measured alone and must cause exactly one refresh.
    const int refreshes = z->UpdateCount;
    z->SetAllErrors(on);
    EXPECT_EQ(rozliczenie.DataTransferSet()->GetCheckAllErrors(), on);
    EXPECT_EQ(z->ZeznawikIntf()->GetZestaw(), rozliczenie.DataTransferSet());
    EXPECT_EQ(z->UpdateCount, refreshes + 1);
  }
  // The settlement lives on the stack, so there is no unique_ptr to hand over and only the root is
  // released.
  z->FreeZeznawikRoot();
  z->Free();
}

// The program's services, with its preselected organisation.
class TProgramServices : public TDefaultDocumentServices {
 public:
  // Differs from the organisation the test puts in the set, so a snapshot that applied this one
  // would show up in the checks.
  TOPPResultRecord OPPRecord() override {
    TOPPResultRecord r;
    r.KRS = QStringLiteral("0000012345");
    r.Nazwa = QStringLiteral("Fundacja");
    return r;
  }
};

// The documents the controller makes serve the program: a snapshot leaves
// the set's organisation as it was, and the document handed back has the
// program's services (not the defaults that answer no message box).
TEST(ZeznawikRozliczenie, DocumentsMadeByTheControllerKeepTheProgramsServices) {
  auto services = std::make_shared<TProgramServices>();
  auto rozliczenie = std::make_unique<TRozliczenie>(rrPodatnika, services);
  const TIntf<IDataTransferSet> set = rozliczenie->DataTransferSet();
  set->SetOPP_DefaultKRS(QStringLiteral("0000099999"));
  set->SetOPP_DefaultName(QStringLiteral("Wybrana"));
  auto* z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
  z->DocumentServices = services;
  z->Refresh(true, set);
  z->SaveUndoRedo();
  ASSERT_EQ(z->RedoUndoXMLList().size(), 1);
  EXPECT_EQ(set->GetOPP_DefaultKRS(), QStringLiteral("0000099999"));
  EXPECT_EQ(set->GetOPP_DefaultName(), QStringLiteral("Wybrana"));

  z->FreeZeznawik(rozliczenie);
  ASSERT_TRUE(rozliczenie);
  // Compares addresses: it must be the same services object, not merely an equal one.
  EXPECT_EQ(&rozliczenie->Services(), services.get());
  z->Free();
}

}  // namespace uZeznawikRozliczenie_test
