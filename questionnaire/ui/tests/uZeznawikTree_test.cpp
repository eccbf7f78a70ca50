/*
 * Tests the questionnaire's tree and the widgets around it, the expander and the scroll box. The
 * tree's rows are built by UpdateTree from the controller's collections and the settlement's payer
 * forms; buttons on the rows add, delete or open what stands behind them. TTreeFixture uses a real
 * joint settlement, while TMirrorFixture uses fake collections without a model root. Both replace
 * the tree's dialogs and snapshot service with recorders whose answers a test can set. Deletes and
 * some rebuilds are queued, so tests call Pump before they look at the outcome.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace uZeznawikTree_test {

using namespace zwkui_test;
using uZeznawik::TZeznawik;
using uZeznawik::fwtNull;
using uZeznawik::fwtPIT11;
using uZeznawik::fwtPIT40;
using uZeznawik::fwtPIT8C;
using uZeznawik::fwtPITR;

// Several short turns rather than one, because queued work can queue more, such as a rebuild after
// a delete.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    QTest::qWait(2);
    QCoreApplication::processEvents();
  }
}

// Records only the interface lock; the other calls do nothing or answer with null.
struct THost : uZeznawik::IZeznawikHost {
  void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia) override {}
  void UpdateTabItems(TDataTransfer_RodzajRozliczenia) override {}
  void SetLockInterface(bool Value) override {
    Locked = Value;
    ++LockCalls;
  }
  void UpdateUndoRedoActions() override {}
  QWidget* NextControlByTag(bool, const QList<QWidget*>&, QWidget*, const QList<std::function<bool(QWidget*)>>&,
                            QWidget*) override {
    return nullptr;
  }
  QWidget* FocusedControl() override { return nullptr; }
  bool Locked = false;
  int LockCalls = 0;
};

// A joint settlement under a controller with the tree over it.
struct TTreeFixture {
  TTreeFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowRazem)) {
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    Z->Refresh(true, Rozliczenie->DataTransferSet());
    // Attached after Refresh, so the host records nothing from the loading of the set.
    Z->Host = &Host;
    Owner.resize(600, 700);
    Z->SetOwnerComponent(&Owner);
    Tree = new TZeznawikTree(nullptr, Z);
    Tree->resize(300, 700);
    // The callbacks read the flags at the time of the call, so a test can change an answer midway.
    // They capture the fixture, which therefore must outlive the tree.
    Tree->Services.CheckDialog = [this] {
      ++Checks;
      return CheckOk;
    };
    Tree->Services.ItemDeleteDialog = [this](const QString& caption) {
      DeleteAsked.append(caption);
      return DeleteOk;
    };
    Tree->Services.SaveUndoRedo = [this] { ++Snapshots; };
    Tree->Services.SetCoreRozliczenie = [this](TRozliczenie* r) { Core = r; };
  }
  ~TTreeFixture() {
    // The tree goes first, since it was built over the controller and its callbacks write into
    // this fixture. FreeZeznawik then closes the model before the controller is freed.
    delete Tree;
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
  }
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
  IDataTransferSet* Set() const { return Rozliczenie->DataTransferSet().get(); }
  void SetPayer(TIntf<IDataTransferForm> form, const char* analytic, const QString& name) {
    TIntf<IDataTransferItem> item = FindItemByAnalyticText(form.get(), QString::fromLatin1(analytic));
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(item);
    SetItemValueText(item.get(), name);
  }
  // Gives the first row with exactly this text, or null. Look the row up again after a rebuild
  // instead of keeping the pointer.
  TZeznawikListViewItemInternal* Row(const QString& text) const {
    for (TZeznawikListViewItemInternal* r : Tree->Rows())
      if (r->Text() == text) return r;
    return nullptr;
  }
  // Puts one '>' per level before the text, so a single list comparison checks both the order and
  // the nesting. A row at level 3 reads ">>>PIT-R".
  QStringList Texts() const {
    QStringList t;
    for (TZeznawikListViewItemInternal* r : Tree->Rows()) t.append(QString(r->Level(), u'>') + r->Text());
    return t;
  }

  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
  THost Host;
  QWidget Owner;
  TZeznawikTree* Tree;
  TRozliczenie* Core = nullptr;
  bool CheckOk = true;
  bool DeleteOk = true;
  int Checks = 0;
  int Snapshots = 0;
  QStringList DeleteAsked;
};

const QString kNl = QStringLiteral("\r\n");

TEST(ZeznawikTree, PayersFormsRowsAndCaptions) {
  TTreeFixture fx;
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Root()->DodajPIT8C(kogo_malzonka));
  ASSERT_TRUE(fx.Root()->DodajPITRdoPIT11(kogo_podatnika, 0));
  // A payer name that looks like markup is shown as it is.
  fx.SetPayer(TIntf<IDataTransferForm>(fx.Set()->GetPIT11(kogo_podatnika, 0, false)),
              "PIT11.NazwaOpisPlatnika.Tekst", QStringLiteral("<b>Huta</b> Katowice SA"));
  fx.Tree->UpdateTree();

  // The payer's name is cut to 15 characters plus dots: "<b>Huta</b> Kat" is exactly 15, tags
  // included. The second PIT-11 has no name and shows its number instead.
  EXPECT_EQ(fx.Texts(), (QStringList{
                            QStringLiteral("Przychody w Polsce"),
                            QStringLiteral(">PITy-11"),
                            QStringLiteral(">>PIT-11 podatnika ") + kNl + QStringLiteral("<b>Huta</b> Kat..."),
                            QStringLiteral(">>>PIT-R"),
                            QStringLiteral(">>PIT-11 podatnika ") + kNl + QStringLiteral("(nr 2)"),
                            QStringLiteral(">PITy-8C"),
                            QStringLiteral(">>PIT-8C małżonka (nr 1)"),
                        }));
  EXPECT_EQ(fx.Tree->PIT11PodatnikCount, 2);
  EXPECT_EQ(fx.Tree->PIT8CMalzonekCount, 1);
  EXPECT_EQ(fx.Tree->PIT11MalzonekCount, 0);

  QList<TZeznawikListViewItemInternal*> rows = fx.Tree->Rows();
  TZeznawikListViewItemInternal* first = rows[2];
  TZeznawikListViewItemInternal* pitr = rows[3];
  TZeznawikListViewItemInternal* second = rows[4];
  // By default a QLabel guesses the format and would render the tags of the name as bold.
  EXPECT_EQ(first->Label()->textFormat(), Qt::PlainText);
  EXPECT_EQ(pitr->FormularzWejsciowyType(), fwtPITR);
  // The index counts from 0 while the caption counts from 1, so "(nr 2)" has index 1.
  EXPECT_EQ(second->Index(), 1);
  // A PIT-11 with a PIT-R takes no other; the other PIT-11 may get one.
  EXPECT_FALSE(first->WantsAdd());
  EXPECT_TRUE(second->WantsAdd());
  EXPECT_TRUE(first->WantsDelete());
  // The split button on the person's first PIT-11 only.
  EXPECT_TRUE(first->WantsInputFormul());
  EXPECT_FALSE(second->WantsInputFormul());
  EXPECT_FALSE(rows[0]->WantsAdd() || rows[0]->WantsDelete());
}

TEST(ZeznawikTree, RowTexts) {
  // Index 2 gives "(nr 3)". A name of blanks counts as no name, and a PIT-R ignores its name
  // altogether. PIT-11 and PIT-40 keep the line break even before a number, while PIT-8C breaks
  // the line only before a name.
  struct TCase {
    uZeznawik::TFormularzWejsciowyType Type;
    TKogoDanePIT Kogo;
    int Index;
    QString Name;
    QString Text;
  } cases[] = {
      {fwtPIT11, kogo_podatnika, 0, QStringLiteral("Zakład"), QStringLiteral("PIT-11 podatnika \r\nZakład")},
      {fwtPIT40, kogo_malzonka, 2, QString(), QStringLiteral("PIT-40A/11A małżonka \r\n(nr 3)")},
      {fwtPIT8C, kogo_podatnika, 0, QStringLiteral("Dom Maklerski Polska"),
       QStringLiteral("PIT-8C podatnika \r\nDom Maklerski P...")},
      {fwtPIT8C, kogo_malzonka, 0, QStringLiteral("  "), QStringLiteral("PIT-8C małżonka (nr 1)")},
      {fwtPITR, kogo_podatnika, 1, QStringLiteral("ignored"), QStringLiteral("PIT-R podatnika (nr 2)")},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ZeznawikFormulRowText(c.Type, c.Kogo, c.Index, c.Name), c.Text) << c.Text.toStdString();
}

// A stand-in collection of a section of its own.
class TSectionCollection : public TStandInCollection {
 public:
  // The type decides under which section heading the collection stands, and the caption is the
  // text of its own row if it gets one.
  TSectionCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, int MaxCount,
                     TZeznawikCollectionType Type, QString Caption)
      : TStandInCollection(Owner, Col, kdPod, MaxCount), FType(Type), FCaption(std::move(Caption)) {}
  TZeznawikCollectionType GetCollectionType() override { return FType; }
  QString GetCaption() override { return FCaption; }

 private:
  TZeznawikCollectionType FType;
  QString FCaption;
};

// A controller without a model root, with stand-in collections.
struct TMirrorFixture {
  TMirrorFixture() {
    Tree = new TZeznawikTree(nullptr, H.Z);
    Tree->Services.CheckDialog = [this] {
      ++Checks;
      return true;
    };
    Tree->Services.ItemDeleteDialog = [this](const QString& c) {
      Asked.append(c);
      return DeleteOk;
    };
    Tree->Services.SaveUndoRedo = [this] { ++Snapshots; };
  }
  // The tree is deleted by hand because members are destroyed only after this body, and the
  // controller in H has to outlive it.
  ~TMirrorFixture() { delete Tree; }
  // The model items are added before the collection is made over them. The tree isn't told, so the
  // caller runs UpdateTree afterwards. The fake stays referenced in Cols, in the order of the
  // calls, for checks on the model's side.
  TSectionCollection* Add(int items, int maxCount, TZeznawikCollectionType type, const QString& caption) {
    Cols.emplace_back(new TFakeCollection);
    for (int i = 0; i < items; ++i) Cols.back()->Add();
    return TZeznawikBaseClass::Make<TSectionCollection>(H.Z, TIntf<IZezCollection>(Cols.back().get()), maxCount,
                                                        type, caption);
  }
  QStringList Texts() const {
    QStringList t;
    for (TZeznawikListViewItemInternal* r : Tree->Rows()) t.append(QString(r->Level(), u'>') + r->Text());
    return t;
  }
  TControllerHolder H;
  std::vector<TIntf<TFakeCollection>> Cols;
  TZeznawikTree* Tree;
  int Checks = 0;
  int Snapshots = 0;
  bool DeleteOk = true;
  QStringList Asked;
};

TEST(ZeznawikTree, SectionsCollectionsAndSingleItems) {
  TMirrorFixture fx;
  fx.Add(2, -1, actOdliczenia, QStringLiteral("Darowizny"));
  fx.Add(1, 1, actDaneIdentyfikacyjne, QStringLiteral("Dane"));
  fx.Add(0, -1, actZaliczki, QStringLiteral("Pusta"));
  fx.Tree->UpdateTree();
  // A collection limited to one item gets no row of its own: its item stands directly under the
  // section. An empty collection gives no row here, and its section heading is left out as well.
  EXPECT_EQ(fx.Texts(), (QStringList{
                            QStringLiteral("Odliczenia i ulgi"),
                            QStringLiteral(">Darowizny"),
                            QStringLiteral(">>Przychód nr 1"),
                            QStringLiteral(">>Przychód nr 2"),
                            QStringLiteral("Dane identyfikacyjne i adres"),
                            QStringLiteral(">Przychód"),
                        }));
  QList<TZeznawikListViewItemInternal*> rows = fx.Tree->Rows();
  EXPECT_TRUE(rows[0]->Label()->font().bold());
  EXPECT_TRUE(rows[1]->Label()->font().underline());
  // Collections take items, items can be deleted.
  EXPECT_TRUE(rows[1]->WantsAdd());
  EXPECT_FALSE(rows[1]->WantsDelete());
  EXPECT_TRUE(rows[2]->WantsDelete());
  EXPECT_FALSE(rows[2]->WantsAdd());
  // The rebuild honours the controller's tree lock.
  fx.H.Z->TreeLockUpdate = true;
  fx.Add(1, 1, actZaliczki, QStringLiteral("Zaliczki"));
  fx.Tree->UpdateTree();
  // Still the old six rows. Once the lock is off, the new collection adds two, its section heading
  // and its single item, which makes eight.
  EXPECT_EQ(fx.Tree->Rows().size(), 6);
  fx.H.Z->TreeLockUpdate = false;
  fx.Tree->UpdateTree();
  EXPECT_EQ(fx.Tree->Rows().size(), 8);
}

// The child relief: its item holds the children's collection, whose items
// are listed under the relief's row without a collection row.
class TChildCollection : public TStandInCollection, public IZeznawikUlgaNaDzieciDzieckoCollection {
 public:
  using TStandInCollection::TStandInCollection;
  QString GetCaption() override { return QStringLiteral("Dzieci"); }
  TZeznawikCollectionType GetCollectionType() override { return actOdliczenia; }
};

// The interface marks the item as the child relief for the tree.
class TReliefItem : public TStandInItem, public IZeznawikUlgaNaDzieciItem {
 public:
  using TStandInItem::TStandInItem;
  void CreateCollections() override {
    Children = new TFakeCollection;
    Children->Add();
    Children->Add();
    // The relief item owns the children's collection, which the test later reaches as the first of
    // ZeznawikCollections.
    Make<TChildCollection>(this, TIntf<IZezCollection>(Children.get()));
  }
  QString GetTreeItemCaption() override { return QStringLiteral("Ulga na dzieci"); }
  TIntf<TFakeCollection> Children;
};

class TReliefCollection : public TSectionCollection {
 public:
  using TSectionCollection::TSectionCollection;
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override { return Make<TReliefItem>(this, Item); }
};

TEST(ZeznawikTree, ChildrenOfTheChildReliefStandUnderItsRow) {
  TMirrorFixture fx;
  // Built by hand, because Add of the fixture can only make a plain TSectionCollection.
  fx.Cols.emplace_back(new TFakeCollection);
  fx.Cols.back()->Add();
  auto* relief = TZeznawikBaseClass::Make<TReliefCollection>(fx.H.Z, TIntf<IZezCollection>(fx.Cols.back().get()), 1,
                                                             actOdliczenia, QStringLiteral("Ulga"));
  ASSERT_EQ(relief->Count(), 1);
  fx.Tree->UpdateTree();
  EXPECT_EQ(fx.Texts(), (QStringList{QStringLiteral("Odliczenia i ulgi"), QStringLiteral(">Ulga na dzieci"),
                                     QStringLiteral(">>Przychód nr 1"), QStringLiteral(">>Przychód nr 2")}));
  // The relief's row adds a child, whose frame opens with its bar shown.
  TZeznawikListViewItemInternal* row = fx.Tree->FindTreeItem(relief->Item(0));
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->WantsAdd());
  QWidget owner;
  // The owner is set before the click, since adding a child also opens its frame.
  fx.H.Z->SetOwnerComponent(&owner);
  row->AddButton()->OnClick();
  TZeznawikCollection* children = relief->Item(0)->ZeznawikCollections().front();
  // Two children come from CreateCollections and one from the click; the new one is the last, at
  // index 2.
  ASSERT_EQ(children->Count(), 3);
  ASSERT_TRUE(children->Item(2)->ZeznawikFrame());
  EXPECT_TRUE(children->Item(2)->ZeznawikFrame()->AcceptCancelContentVisible());
}

TEST(ZeznawikTree, ButtonsShowOnTheHoveredAndTheSelectedRowOnly) {
  TMirrorFixture fx;
  TSectionCollection* c = fx.Add(2, -1, actOdliczenia, QStringLiteral("Darowizny"));
  fx.Tree->UpdateTree();
  fx.Tree->show();
  TZeznawikListViewItemInternal* a = fx.Tree->FindTreeItem(c->Item(0));
  TZeznawikListViewItemInternal* b = fx.Tree->FindTreeItem(c->Item(1));
  TZeznawikListViewItemInternal* col = fx.Tree->FindTreeItem(c);
  // Sends the event straight to the row, so the real cursor plays no part. No leave event is sent:
  // entering another row alone has to hide the buttons of the former one.
  auto enter = [](QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
  };
  EXPECT_FALSE(a->DeleteButtonVisible() || b->DeleteButtonVisible() || col->AddButtonVisible());
  enter(a);
  EXPECT_TRUE(a->DeleteButtonVisible());
  EXPECT_FALSE(a->AddButtonVisible());
  enter(col);
  EXPECT_FALSE(a->DeleteButtonVisible());
  EXPECT_TRUE(col->AddButtonVisible());
  // The selected row keeps its buttons, and so does its parent.
  b->Select();
  EXPECT_TRUE(b->DeleteButtonVisible());
  enter(a);
  EXPECT_TRUE(b->DeleteButtonVisible());
  EXPECT_TRUE(col->AddButtonVisible());
}

TEST(ZeznawikTree, ClickOpensTheItemsFrameAndTheOnlyOpenFrameIsLeftAlone) {
  TMirrorFixture fx;
  QWidget owner;
  fx.H.Z->SetOwnerComponent(&owner);
  TSectionCollection* c = fx.Add(2, -1, actOdliczenia, QStringLiteral("Darowizny"));
  fx.Tree->UpdateTree();
  TZeznawikItem* a = c->Item(0);
  TZeznawikItem* b = c->Item(1);
  fx.Tree->Select(a, true);
  EXPECT_TRUE(a->ZeznawikFrame());
  // Counts how often the tree asked whether the present frame may be left. The count grows with
  // each real change of frame, and not when the sole open frame is selected again.
  EXPECT_EQ(fx.Checks, 1);
  EXPECT_TRUE(fx.Tree->IsSelected(a));
  // The only open frame: nothing, not even the question.
  fx.Tree->Select(a, true);
  EXPECT_EQ(fx.Checks, 1);
  EXPECT_TRUE(a->ZeznawikFrame());
  // Another item of the collection: its frame replaces the other.
  fx.Tree->Select(b, true);
  EXPECT_EQ(fx.Checks, 2);
  EXPECT_TRUE(b->ZeznawikFrame());
  EXPECT_FALSE(a->ZeznawikFrame());
  // The lock taken while frames are exchanged must not stay behind, or later updates of the
  // controls would be held back.
  EXPECT_FALSE(fx.H.Z->LockUpdateControls());
}

TEST(ZeznawikTree, DeleteIsDeferredAskedOnceAndFreesTheItem) {
  // Runs the same clicks with a refusal and with consent: both ask once, but only consent deletes
  // and saves a snapshot.
  for (bool accept : {false, true}) {
    TMirrorFixture fx;
    fx.DeleteOk = accept;
    TSectionCollection* c = fx.Add(2, -1, actOdliczenia, QStringLiteral("Darowizny"));
    fx.Tree->UpdateTree();
    TZeznawikListViewItemInternal* row = fx.Tree->FindTreeItem(c->Item(0));
    ASSERT_TRUE(row);
    // Within the click the delete is only noted. The question comes when Pump runs the event loop.
    row->DeleteButton()->OnClick();
    row->DeleteButton()->OnClick();  // a second delete while one is pending
    // The pending mark is static and so common to all trees; it has to be cleared even after a
    // refusal, or the next delete would be blocked.
    EXPECT_TRUE(TZeznawikTree::DeletePending());
    EXPECT_TRUE(fx.Asked.isEmpty());
    Pump();
    EXPECT_FALSE(TZeznawikTree::DeletePending());
    EXPECT_EQ(fx.Asked.size(), 1);
    EXPECT_EQ(c->Count(), accept ? 1 : 2);
    // The fake model item remains in Items and counts the request, so the model's side can be
    // checked after the collection has dropped its item.
    EXPECT_EQ(fx.Cols[0]->Items[0]->Deleted, accept ? 1 : 0);
    EXPECT_EQ(fx.Snapshots, accept ? 1 : 0);
  }
}

TEST(ZeznawikTree, DeletingAPayersFormAsksAndRemovesIt) {
  TTreeFixture fx;
  ASSERT_TRUE(fx.Root()->DodajPIT8C(kogo_malzonka));
  ASSERT_TRUE(fx.Root()->DodajPIT8C(kogo_malzonka));
  fx.Tree->UpdateTree();
  TZeznawikListViewItemInternal* row = fx.Row(QStringLiteral("PIT-8C małżonka (nr 1)"));
  ASSERT_TRUE(row);
  fx.DeleteOk = false;
  row->DeleteButton()->OnClick();
  // The interface is locked from the click until the queued delete has finished, also when the
  // user refuses.
  EXPECT_TRUE(fx.Host.Locked);
  Pump();
  EXPECT_FALSE(fx.Host.Locked);
  ASSERT_TRUE(fx.Set()->GetPIT8C(kogo_malzonka, 1, false));
  fx.DeleteOk = true;
  // Found again by its text, because the earlier pointer may not survive a rebuild.
  row = fx.Row(QStringLiteral("PIT-8C małżonka (nr 1)"));
  ASSERT_TRUE(row);
  row->DeleteButton()->OnClick();
  Pump();
  EXPECT_EQ(fx.DeleteAsked.size(), 2);
  // Numbers close up after a delete: the second form moves to index 0 and is listed as "(nr 1)",
  // so index 1 and "(nr 2)" are gone.
  EXPECT_TRUE(fx.Set()->GetPIT8C(kogo_malzonka, 0, false));
  EXPECT_FALSE(fx.Set()->GetPIT8C(kogo_malzonka, 1, false));
  EXPECT_EQ(fx.Snapshots, 1);
  // The rebuild runs after the delete.
  EXPECT_TRUE(fx.Row(QStringLiteral("PIT-8C małżonka (nr 1)")));
  EXPECT_FALSE(fx.Row(QStringLiteral("PIT-8C małżonka (nr 2)")));
}

TEST(ZeznawikTree, AddOnAPIT11RowAddsAPITRAndShowsIt) {
  // Showing a form needs the form view's services, which stay in place until the scope ends after
  // the tree fixture.
  formview_test::TServicesScope services;
  TTreeFixture fx;
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  fx.Tree->UpdateTree();
  // The section is row 0 and the PIT-11 group row 1, so the form itself is row 2.
  TZeznawikListViewItemInternal* row = fx.Tree->Rows().at(2);
  ASSERT_TRUE(row->WantsAdd());
  row->AddButton()->OnClick();
  auto pit11 = fx.Set()->GetPIT11(kogo_podatnika, 0, false);
  ASSERT_TRUE(pit11);
  EXPECT_EQ(pit11->PITRCount(), 1);
  EXPECT_TRUE(fx.Tree->ShowsFormul(fwtPITR, kogo_podatnika));
  // The new form is in the set and on show at once, but its row appears only after the queued
  // rebuild. FindFormulItem is therefore checked after Pump.
  EXPECT_TRUE(fx.Tree->UpdatePending());
  Pump();
  EXPECT_TRUE(fx.Row(QStringLiteral("PIT-R")));
  ASSERT_TRUE(fx.Tree->FindFormulItem());
  EXPECT_EQ(fx.Tree->FindFormulItem()->Text(), QStringLiteral("PIT-R"));
  EXPECT_TRUE(fx.Tree->FindFormulItem()->IsSelected());
  // Closes the shown form while the settlement and the services still exist.
  fx.Tree->HideFormularz(true);
}

TEST(ZeznawikTree, AShownFormIsRefusedWhileItHasErrorsAndRevertedOnCancel) {
  formview_test::TServicesScope services;
  TTreeFixture fx;
  ASSERT_TRUE(fx.Root()->DodajPIT11(kogo_podatnika));
  fx.Tree->UpdateTree();
  // These variables stand behind the callbacks by reference, so changing errors later changes what
  // the tree is told about the same form.
  bool errors = true;
  bool allErrors = false;
  int visibleByUser = 0;
  QList<bool> allErrorsSet;
  fx.Tree->Services.FormulMessagesWithoutInfo = [&](TPITFormul*) { return errors; };
  fx.Tree->Services.AllErrors = [&] { return allErrors; };
  fx.Tree->Services.SetAllErrors = [&](bool v) {
    allErrors = v;
    allErrorsSet.append(v);
  };
  fx.Tree->Services.ShowMessagesVisibleByUser = [&] { ++visibleByUser; };

  // Nothing shown: nothing to accept.
  {
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    EXPECT_FALSE(fx.Tree->CanHideFormularz());
  }
  // The row is chosen by its full text, including the line break and the number used when the
  // payer has no name.
  fx.Tree->Select(QStringLiteral("PIT-11 podatnika ") + kNl + QStringLiteral("(nr 1)"), true);
  ASSERT_TRUE(fx.Tree->ActualWidokStronFormularzy());
  EXPECT_EQ(fx.Core, fx.Tree->ActualRozliczenie());
  EXPECT_TRUE(fx.Z->FormulVisible);
  // The form's content is kept as XML when it is shown; RevertFormulXML goes back to it.
  EXPECT_FALSE(fx.Tree->ActualFormulXML().isEmpty());
  TPITFormul* shown = fx.Tree->ActualPITFormul();
  ASSERT_TRUE(shown);
  EXPECT_EQ(GetActivePITFormul(), shown);

  // Change a box of the shown form, then Cancel.
  TIntf<IDataTransferItem> name =
      FindItemByAnalyticText(shown->DataTransferForm().get(), QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst"));
  ASSERT_TRUE(name);
  SetItemValueText(name.get(), QStringLiteral("Zmieniony"));
  fx.Tree->RevertFormulXML();
  // Revert can replace the form's contents, so the item is fetched anew through the current
  // document instead of reusing the old pointer. The box was empty when the form was opened and
  // must be empty again.
  name = FindItemByAnalyticText(fx.Tree->ActualRozliczenie()->PIT11Collection()->GetFormul(0)->DataTransferForm().get(),
                                QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst"));
  ASSERT_TRUE(name);
  EXPECT_TRUE(GetItemValueText(name.get()).isEmpty());

  {
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    // A refusal shows exactly one message and switches the check of all errors on.
    EXPECT_FALSE(fx.Tree->CanHideFormularz());
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Aby akceptować zmiany, należy usunąć widoczne błędy."));
    EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Zeznawik"));
    EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
  }
  EXPECT_GE(visibleByUser, 1);
  EXPECT_TRUE(allErrors);  // the errors stay visible
  errors = false;
  // Reset by hand, since the refusal above left it on. The next check can then tell whether
  // acceptance restores the former value.
  allErrors = false;
  {
    // No answer is prepared, because a form without errors must be accepted without a question.
    TMessageBoxScript script;
    EXPECT_TRUE(fx.Tree->CanHideFormularz());
    EXPECT_TRUE(script.Requests().isEmpty());
  }
  EXPECT_FALSE(allErrors);  // back as it was
  fx.Tree->HideFormularz(true);
  EXPECT_FALSE(fx.Tree->ActualWidokStronFormularzy());
  // Hiding undoes everything that showing had set: the view, the core document, the controller's
  // flag and the active form.
  EXPECT_EQ(fx.Core, nullptr);
  EXPECT_FALSE(fx.Z->FormulVisible);
  EXPECT_EQ(GetActivePITFormul(), nullptr);
}

// Services with a user font factor.
class TFontServices : public IFormViewServices {
 public:
  double UserFontSize() override { return Factor; }
  double Factor = 1.25;
};

// The set height is scaled by the font factor but kept unscaled: 200 * 1.25 = 250 is set, and
// ExpandedHeight stays 200. Repeated rounds would reveal a height that is scaled once too often
// and grows or shrinks each time. The bar's own height doesn't depend on the factor.
TEST(ZeznawikExpander, CollapsingAndExpandingKeepsTheHeight) {
  auto services = std::make_shared<TFontServices>();
  SetFormViewServices(services);
  for (double factor : {1.0, 1.25}) {
    services->Factor = factor;
    TZeznawikExpander e;
    EXPECT_FALSE(e.IsExpanded());
    EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight);
    e.SetIsExpanded(true);
    e.SetHeight(int(200 * factor));
    for (int i = 0; i < 5; ++i) {
      e.SetIsExpanded(false);
      EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight);
      e.SetIsExpanded(true);
      EXPECT_EQ(e.Height(), int(200 * factor)) << "factor " << factor << " round " << i;
    }
    EXPECT_EQ(e.ExpandedHeight(), 200);
  }
  // The services are global, so they are taken back before the next test.
  SetFormViewServices(nullptr);
}

TEST(ZeznawikExpander, UpdateSizeFollowsTheItemFrames) {
  TZeznawikExpander e;
  int expands = 0;
  e.OnExpand = [&](TZeznawikExpander*) { ++expands; };
  e.SetText(QStringLiteral("Darowizny"));
  EXPECT_EQ(e.TextLabel()->text(), QStringLiteral("  Darowizny  "));
  // Without any frame inside, a request to expand leaves the expander closed.
  e.UpdateSize(true);
  EXPECT_FALSE(e.IsExpanded());
  EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight);
  auto* a = new QWidget(e.Container());
  a->setFixedHeight(40);
  auto* b = new QWidget(e.Container());
  b->setFixedHeight(60);
  e.UpdateSize(true);
  EXPECT_TRUE(e.IsExpanded());
  EXPECT_TRUE(e.Container()->isEnabled());
  // The content's height is the sum of the frames, 40 + 60 = 100, added to the bar.
  EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight + 100);
  e.SetIsExpanded(false);
  // Counts the opening by UpdateSize; closing adds nothing.
  EXPECT_EQ(expands, 1);
  // A disabled container keeps the controls of a closed expander out of the focus order.
  EXPECT_FALSE(e.Container()->isEnabled());
  // Without the request to expand, a closed expander stays closed, yet the content's height is
  // still known when it opens next.
  e.UpdateSize(false);
  EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight);
  e.SetIsExpanded(true);
  EXPECT_EQ(e.Height(), TZeznawikExpander::kTopBarHeight + 100);
  // The bar toggles it.
  e.TriggerButton()->OnClick();
  EXPECT_FALSE(e.IsExpanded());
}

TEST(ZeznawikExpander, DodajAddsAnItemAndOpensItsFrame) {
  TMirrorFixture fx;
  QWidget owner;
  fx.H.Z->SetOwnerComponent(&owner);
  TSectionCollection* c = fx.Add(1, -1, actOdliczenia, QStringLiteral("Darowizny"));
  TZeznawikExpander e;
  // The button adds to this collection, so it has to be set before the click. The new item comes
  // last, at index 1.
  e.SetZeznawikCollection(c);
  e.AddButton()->OnClick();
  ASSERT_EQ(c->Count(), 2);
  EXPECT_TRUE(c->Item(1)->ZeznawikFrame());
  // A control focused inside opens it.
  e.ExpandForControl();
  EXPECT_TRUE(e.IsExpanded());
}

TEST(ZeznawikScrollBox, SetScreenToControlKeepsFiftyPixelMargins) {
  TZeznawikScrollBox box;
  box.resize(300, 300);
  auto* content = new QWidget;
  content->setFixedSize(280, 2000);
  auto* target = new QWidget(content);
  // Lies far below the 300 pixels in view, so the box can't pass without scrolling.
  target->setGeometry(0, 1200, 100, 30);
  box.setWidget(content);
  box.show();
  // Lets the layout settle first, since the scroll bar needs its range before it can move.
  QCoreApplication::processEvents();
  box.SetScreenToControl(target);
  // Position within the view: the place in the content less the scrolled distance. With margins of
  // fifty and a view 300 high, the bar must stand between 1230 - 250 = 980 and 1200 - 50 = 1150.
  const int top = target->y() - box.VScrollBar()->value();
  EXPECT_GE(top, TZeznawikScrollBox::kMargin);
  EXPECT_LE(top + target->height(), box.viewport()->height() - TZeznawikScrollBox::kMargin);
  EXPECT_GT(box.VScrollBar()->value(), 0);
}

}  // namespace uZeznawikTree_test
