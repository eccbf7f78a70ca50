#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/URozliczenie.h"
#include "engine/FieldVariant.h"
#include "formview/uFormulSettings.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace uZeznawikUndo_test {

using namespace zwkui_test;
using uZeznawik::TZeznawik;

class TFakeHost : public uZeznawik::IZeznawikHost {
 public:
  void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) override { Kind = Value; }
  void UpdateTabItems(TDataTransfer_RodzajRozliczenia) override {}
  void SetLockInterface(bool) override {}
  void UpdateUndoRedoActions() override { ++MenuUpdates; }
  QWidget* NextControlByTag(bool, const QList<QWidget*>&, QWidget*, const QList<std::function<bool(QWidget*)>>&,
                            QWidget*) override {
    return nullptr;
  }
  QWidget* FocusedControl() override { return nullptr; }
  bool SavingRozliczenie() override { return Saving; }

  TDataTransfer_RodzajRozliczenia Kind = rrUndefined;
  int MenuUpdates = 0;
  bool Saving = false;
};

// A frame whose item refuses acceptance (incomplete data).
class TRefusingFrame : public TStandInFrame {
 public:
  using TStandInFrame::TStandInFrame;

 protected:
  void AcceptButtonClick() override {}
};

Currency Zl(std::int64_t z) { return Currency::FromUnits(z); }

// The questionnaire open over a real single settlement whose taxpayer's
// employment items are mirrored.
class ZeznawikUndo : public ::testing::Test {
 public:
  void SetUp() override {
    z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    z->Host = &host;
    z->FormulSettings = &settings;
    z->SetOwnerComponent(&window);
    window.resize(400, 600);
    z->Refresh(true, doc->DataTransferSet());
  }
  void TearDown() override { z->Free(); }

  TIntf<IStosunekPracyCol> Prace() { return z->ZeznawikIntf()->GetStosunekPracy(); }

  // The model changed outside the frames (the taxpayer's one domestic
  // employment, made when there is none, gets that income), the mirrors
  // rebuilt.
  void SetIncome(std::int64_t zl) {
    SetIncomeInModel(zl);
    z->DestroyCollections2();
    z->CreateCollections2();
  }
  // The same in the model only (the mirrors are not told).
  void SetIncomeInModel(std::int64_t zl) {
    TIntf<IStosunekPracy> p = Prace()->GetItemCount() > 0 ? Supports<IStosunekPracy>(Prace()->GetItem(0))
                                                           : Prace()->AddPolska(kdPod);
    p->GetPrzychod()->SetAsVariant(CurrencyVariant(Zl(zl)));
  }
  // One accepted change, then its snapshot.
  void Change(std::int64_t zl) {
    SetIncome(zl);
    z->SaveUndoRedo();
  }
  // The incomes of the model's employment items, in order.
  std::vector<Currency> Incomes() {
    std::vector<Currency> out;
    TIntf<IStosunekPracyCol> col = Prace();
    for (int i = 0; i < col->GetItemCount(); ++i) {
      Currency c;
      TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(col->GetItem(i));
      out.push_back(p && VariantToCurrency(p->GetPrzychod()->GetAsVariant(), c) ? c : Currency());
    }
    return out;
  }
  std::vector<Currency> Z(std::initializer_list<std::int64_t> zl) {
    std::vector<Currency> out;
    for (auto v : zl) out.push_back(Zl(v));
    return out;
  }
  TZeznawikCollection* PracaUI() { return z->Collections()[0]; }
  TZeznawikField* IncomeField(TZeznawikItem* item) {
    TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(item->ZezNode());
    for (TZeznawikField* f : item->ZeznawikFields())
      if (p && f->ZezField().get() == static_cast<IZezField*>(p->GetPrzychod().get())) return f;
    return nullptr;
  }
  // Opens the frame of item i (frames of the given class).
  TZeznawikBaseFrame* OpenFrame(int i, bool refusing = false) {
    auto* item = static_cast<TPracaItem*>(PracaUI()->Item(i));
    item->FrameClass = [refusing](QWidget* parent) -> TZeznawikBaseFrame* {
      TZeznawikBaseFrame* f = refusing ? new TRefusingFrame(parent) : new TStandInFrame(parent);
      f->resize(200, 40);
      return f;
    };
    z->CreateAllFrames = false;
    item->CreateFrame(nullptr);
    return item->ZeznawikFrame();
  }
  // The same, and an income typed into it without accepting.
  TZeznawikBaseFrame* EditInFrame(int i, const QString& income, bool refusing = false) {
    TZeznawikBaseFrame* frame = OpenFrame(i, refusing);
    IncomeField(PracaUI()->Item(i))->SetAsText(income);
    return frame;
  }
  void Undo() { z->Undo(true); }

  TPracaRegistration registration;
  TFormulSettings settings;
  TFakeHost host;
  QWidget window;
  std::unique_ptr<TRozliczenie> doc = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  TZeznawik* z = nullptr;
};

// Snapshots S0, S1, S2: Undo stores the current state once more (S3) and
// restores S1; Redo restores S2 and ends one past it, redo disabled.
TEST_F(ZeznawikUndo, UndoStoresTheCurrentStateAndRedoComesBackToIt) {
  Change(1000);
  Change(2000);
  Change(3000);
  ASSERT_EQ(z->RedoUndoXMLList().size(), 3);
  EXPECT_EQ(z->RedoUndoIndex(), 2);
  EXPECT_TRUE(z->CanUndo());
  EXPECT_FALSE(z->CanRedo());
  const IZeznawikRoot* before = z->ZeznawikIntf().get();

  host.MenuUpdates = 0;
  z->Undo(true);
  EXPECT_EQ(z->RedoUndoXMLList().size(), 4);
  EXPECT_EQ(z->RedoUndoXMLList()[3], z->RedoUndoXMLList()[2]);
  EXPECT_EQ(z->RedoUndoIndex(), 1);
  EXPECT_EQ(Incomes(), Z({2000}));
  EXPECT_NE(z->ZeznawikIntf().get(), before);  // a new model root and new mirrors
  EXPECT_EQ(PracaUI()->Count(), 1);
  EXPECT_TRUE(z->CanRedo());
  EXPECT_GT(host.MenuUpdates, 0);
  EXPECT_EQ(host.Kind, rrMalzonkowRazem);

  z->Redo();
  EXPECT_EQ(Incomes(), Z({3000}));
  EXPECT_EQ(z->RedoUndoIndex(), 3);
  EXPECT_FALSE(z->CanRedo());
  EXPECT_EQ(z->RedoUndoXMLList().size(), 4);

  // A restore takes no snapshot of its own, and the set is still the
  // questionnaire's.
  EXPECT_TRUE(z->ZeznawikIntf()->GetZestaw()->GetZeznawikAktywny());
}

// After Undo a new change is appended at the end, after the entries Redo
// could have restored, and the index points to it.
TEST_F(ZeznawikUndo, ChangeAfterUndoAppendsAtTheEnd) {
  Change(1000);
  Change(2000);
  Change(3000);
  z->Undo(true);
  const QStringList kept = z->RedoUndoXMLList();
  Change(4000);
  ASSERT_EQ(z->RedoUndoXMLList().size(), 5);
  EXPECT_EQ(z->RedoUndoXMLList().mid(0, 4), kept);
  EXPECT_EQ(z->RedoUndoIndex(), 4);
  EXPECT_EQ(Incomes(), Z({4000}));
  EXPECT_FALSE(z->CanRedo());
}

TEST_F(ZeznawikUndo, TheTwentyFirstSnapshotDropsTheOldest) {
  ASSERT_EQ(settings.UndoRedoHistoryCount(), 20);
  QString second;
  for (int i = 1; i <= 21; ++i) {
    Change(i);
    if (i == 2) second = z->RedoUndoXMLList().last();
  }
  EXPECT_EQ(z->RedoUndoXMLList().size(), 20);
  EXPECT_EQ(z->RedoUndoXMLList().first(), second);
  EXPECT_EQ(z->RedoUndoIndex(), 19);
}

// No snapshot with snapshots switched off, under the save lock, or without
// a model root; Undo at the start restores nothing and keeps undo off.
TEST_F(ZeznawikUndo, NoSnapshotWhileSwitchedOffOrLockedAndUndoAtTheStartRestoresNothing) {
  settings.ZeznawikSaveUndoRedo = false;
  Change(1000);
  EXPECT_TRUE(z->RedoUndoXMLList().isEmpty());
  settings.ZeznawikSaveUndoRedo = true;
  ++z->SaveRedoUndoLockCounter;
  Change(2000);
  --z->SaveRedoUndoLockCounter;
  EXPECT_TRUE(z->RedoUndoXMLList().isEmpty());

  const IZeznawikRoot* root = z->ZeznawikIntf().get();
  z->Undo(true);
  EXPECT_EQ(z->ZeznawikIntf().get(), root);
  EXPECT_EQ(Incomes(), Z({2000}));
  EXPECT_LT(z->RedoUndoIndex(), 0);
  EXPECT_FALSE(z->CanUndo());
  Change(3000);
  EXPECT_EQ(z->RedoUndoIndex(), 0);

  {
    TControllerHolder bare;
    bare.Z->SaveUndoRedo();
    EXPECT_TRUE(bare.Z->RedoUndoXMLList().isEmpty());
  }
}

// UndoInternal goes one snapshot back under the same mirrors (the item and
// its frame stay, bound to the new model's item).
TEST_F(ZeznawikUndo, UndoInternalKeepsTheMirrorsAndRebindsThem) {
  Change(1000);
  TZeznawikItem* item = PracaUI()->Item(0);
  IncomeField(item)->SetAsText(QStringLiteral("2000"));
  z->SaveUndoRedo();
  EXPECT_EQ(Incomes(), Z({2000}));
  const IZeznawikRoot* before = z->ZeznawikIntf().get();

  z->UndoInternal();
  EXPECT_EQ(z->RedoUndoIndex(), 0);
  EXPECT_NE(z->ZeznawikIntf().get(), before);
  EXPECT_EQ(Incomes(), Z({1000}));
  ASSERT_EQ(PracaUI()->Count(), 1);
  EXPECT_EQ(PracaUI()->Item(0), item);
  ASSERT_NE(IncomeField(item), nullptr);
  EXPECT_EQ(IncomeField(item)->AsText(), QStringLiteral("1000"));
  EXPECT_TRUE(z->ZeznawikIntf()->GetZestaw()->GetZeznawikAktywny());

  z->LockUndo = true;
  z->UndoInternal();
  EXPECT_EQ(z->RedoUndoIndex(), 0);
}

struct TCheckCase {
  const char* Name;
  bool Saving;
  uZeznawik::TZeznawikItemAcceptCancelDialogResult Answer;
  bool Result;
  bool Asked;
  QString IncomeAfter;  // the edited answer after the check
  int NewSnapshots;
};

class ZeznawikCheckDialog : public ZeznawikUndo, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(ZeznawikCheckDialog, ResolvesThePendingEditAsAnswered) {
  const TCheckCase& c = GetParam();
  Change(1000);
  const auto snapshots = z->RedoUndoXMLList().size();
  TZeznawikBaseFrame* frame = EditInFrame(0, QStringLiteral("5000"));
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(PracaUI()->Item(0)->IsModified());
  host.Saving = c.Saving;
  int asked = 0;
  z->ItemAcceptCancelDialog = [&] {
    ++asked;
    return c.Answer;
  };
  EXPECT_EQ(z->CheckDialog(), c.Result);
  EXPECT_EQ(asked > 0, c.Asked);
  EXPECT_EQ(z->LastCheckErrorDialogResult, c.Saving ? uZeznawik::aiacdAccept : c.Answer);
  EXPECT_EQ(IncomeField(PracaUI()->Item(0))->AsText(), c.IncomeAfter);
  EXPECT_EQ(z->RedoUndoXMLList().size() - snapshots, c.NewSnapshots);
  EXPECT_EQ(PracaUI()->Item(0)->IsModified(), c.Answer == uZeznawik::aiacdBack && !c.Saving);
  EXPECT_TRUE(settings.ZeznawikSaveUndoRedo);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ZeznawikCheckDialog,
    ::testing::Values(TCheckCase{"Accept", false, uZeznawik::aiacdAccept, true, true, "5000", 1},
                      TCheckCase{"Cancel", false, uZeznawik::aiacdCancel, true, true, "1000", 0},
                      TCheckCase{"Back", false, uZeznawik::aiacdBack, false, true, "5000", 0},
                      TCheckCase{"SavingAcceptsWithoutAsking", true, uZeznawik::aiacdBack, true, false, "5000", 1}),
    [](const ::testing::TestParamInfo<TCheckCase>& i) { return std::string(i.param.Name); });

TEST_F(ZeznawikUndo, CheckDialogWithoutPendingEditsAsksNothing) {
  Change(1000);
  int asked = 0;
  z->ItemAcceptCancelDialog = [&] {
    ++asked;
    return uZeznawik::aiacdBack;
  };
  EXPECT_TRUE(z->CheckDialog());
  EXPECT_EQ(asked, 0);
}

// Two edited items accepted together take one snapshot; a setting switched
// off before stays off and takes none.
TEST_F(ZeznawikUndo, AcceptAllTakesOneSnapshotAndRestoresTheFormerSetting) {
  Change(1000);
  TIntf<TFakeCollection> model(new TFakeCollection);
  model->Add();
  model->Add();
  auto* topic = TZeznawikBaseClass::Make<TStandInCollection>(z, TIntf<IZezCollection>(model.get()), kdPod);
  for (bool before : {true, false}) {
    SCOPED_TRACE(before);
    settings.ZeznawikSaveUndoRedo = before;
    const auto snapshots = z->RedoUndoXMLList().size();
    for (int i = 0; i < 2; ++i) {
      auto* item = static_cast<TStandInItem*>(topic->Item(i));
      item->CreateFrame(nullptr);
      ASSERT_NE(item->ZeznawikFrame(), nullptr);
      item->Opis->SetAsText(QStringLiteral("zmiana %1 %2").arg(i).arg(before));
      ASSERT_TRUE(item->IsModified());
    }
    EXPECT_TRUE(z->AcceptAllModifiedItems(true));
    EXPECT_EQ(settings.ZeznawikSaveUndoRedo, before);
    EXPECT_EQ(z->RedoUndoXMLList().size() - snapshots, before ? 1 : 0);
    EXPECT_FALSE(topic->Item(0)->IsModified());
    EXPECT_FALSE(topic->Item(1)->IsModified());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// An item that refuses acceptance keeps its frame; the user is told and the
// check answers false.
TEST_F(ZeznawikUndo, RefusedAcceptanceIsToldAndStopsTheCaller) {
  Change(1000);
  TZeznawikBaseFrame* frame = EditInFrame(0, QStringLiteral("5000"), true);
  const auto snapshots = z->RedoUndoXMLList().size();
  z->ItemAcceptCancelDialog = [] { return uZeznawik::aiacdAccept; };
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  EXPECT_FALSE(z->CheckDialog());
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Nie jest możliwe zaakceptowanie modułu - uzupełnij brakujące dane."));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
  EXPECT_EQ(PracaUI()->Item(0)->ZeznawikFrame(), frame);
  EXPECT_FALSE(frame->LoopAcceptedAnimation());
  EXPECT_TRUE(PracaUI()->Item(0)->IsModified());
  EXPECT_EQ(z->RedoUndoXMLList().size(), snapshots);
}

// Cancelling the edits of a kind conversion goes back to the state shown
// before them: the snapshot last taken or restored before the conversion
// question's (not simply the one before it in the list, which after an undo
// is the state the undo left), or the conversion's own snapshot when it is
// the only one (it used to fall below the list and restore nothing).
struct TConversionCase {
  const char* Name;
  std::function<void(ZeznawikUndo&)> Before;  // the history before the edit
  std::int64_t Income;                         // the income after the cancel
  int Index;                                   // the index after the cancel
};

class ZeznawikConversionCancel : public ZeznawikUndo, public ::testing::WithParamInterface<TConversionCase> {
 public:
  void Run() {
    const TConversionCase& c = GetParam();
    c.Before(*this);
    OpenFrame(0);
    z->RodzajRozliczeniaChanged = true;  // the conversion question answered
    z->SaveUndoRedo();                   // and its snapshot
    SetIncomeInModel(3000);              // what the conversion changed
    IncomeField(PracaUI()->Item(0))->SetAsText(QStringLiteral("9000"));
  }
};

TEST_P(ZeznawikConversionCancel, CheckDialogCancelGoesBackBeforeTheConversion) {
  Run();
  z->ItemAcceptCancelDialog = [] { return uZeznawik::aiacdCancel; };
  EXPECT_TRUE(z->CheckDialog());
  EXPECT_FALSE(z->RodzajRozliczeniaChanged);
  EXPECT_EQ(Incomes(), Z({GetParam().Income}));
  EXPECT_EQ(z->RedoUndoIndex(), GetParam().Index);
  // The frame stays open over the rebound item.
  EXPECT_NE(PracaUI()->Item(0)->ZeznawikFrame(), nullptr);
}

TEST_P(ZeznawikConversionCancel, FrameCancelGoesBackBeforeTheConversion) {
  Run();
  TZeznawikBaseFrame* frame = PracaUI()->Item(0)->ZeznawikFrame();
  frame->Cancel();
  EXPECT_FALSE(z->RodzajRozliczeniaChanged);
  EXPECT_EQ(Incomes(), Z({GetParam().Income}));
  EXPECT_FALSE(z->ZeznawikFrameList().contains(frame));
}

INSTANTIATE_TEST_SUITE_P(
    Histories, ZeznawikConversionCancel,
    ::testing::Values(TConversionCase{"OnlySnapshot", [](ZeznawikUndo& t) { t.SetIncome(2000); }, 2000, 0},
                      TConversionCase{"AfterAnEarlierOne",
                                      [](ZeznawikUndo& t) {
                                        t.Change(1000);
                                        t.Change(2000);
                                      },
                                      2000, 1},
                      TConversionCase{"AfterAnUndo",
                                      [](ZeznawikUndo& t) {
                                        t.Change(1000);
                                        t.Change(2000);
                                        t.Undo();
                                      },
                                      1000, 0}),
    [](const ::testing::TestParamInfo<TConversionCase>& i) { return std::string(i.param.Name); });

// Closing the questionnaire drops the history and tells the main window.
TEST_F(ZeznawikUndo, ClosingEmptiesTheHistory) {
  Change(1000);
  Change(2000);
  host.MenuUpdates = 0;
  z->FreeZeznawik(doc);
  EXPECT_TRUE(z->RedoUndoXMLList().isEmpty());
  EXPECT_EQ(z->RedoUndoIndex(), 0);
  EXPECT_FALSE(z->CanUndo());
  EXPECT_GT(host.MenuUpdates, 0);
  ASSERT_TRUE(doc);
}

}  // namespace uZeznawikUndo_test
