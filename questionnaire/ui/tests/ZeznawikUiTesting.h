/*
 * Supplies both sides of a mirror: model nodes held in memory and UI objects that follow them. A
 * TFakeCollection makes TFakeItem nodes with two answers; TStandInCollection takes the nodes of
 * its own person and wraps them in TStandInItem, whose fields are bound to those answers. Tests
 * change the public members of the fakes directly or go through the interfaces, and SetAsVariant
 * counts the writes that take the second way. The TPraca classes do the same over the real
 * employment model and are reached by registering their collection class before the controller
 * needs it. TIntf references keep the model nodes alive, whereas UI objects are created with Make
 * under an owner.
 */
#pragma once

// Stand-in model nodes for the mirror tests: answers of every kind that
// count their writes, topic items holding answers, collections of them,
// and a stand-in UI item and collection that mirror them.

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikFrames.h"
#include "questionnaire/ui/uZeznawikHost.h"

#include "questionnaire/model/uZwkInterfaces.h"
#include "transfer/TMainInterfacedObject.h"

#include <QApplication>
#include <QStringList>

#include <utility>
#include <vector>

namespace zwkui_test {

// Children is filled by the derived class or the test. The Deep methods do nothing or answer false
// whatever the children hold.
class TFakeNode : public DataTransfer::TMainInterfacedObject, public virtual IZezNode {
 public:
  int GetChildCount() override { return static_cast<int>(Children.size()); }
  // An index outside the list, negative ones included, gives an empty reference instead of reading
  // past the vector.
  TIntf<ISysNode> GetChild(int i) override {
    return i >= 0 && i < GetChildCount() ? Children[static_cast<std::size_t>(i)] : TIntf<ISysNode>();
  }
  bool DeepEmpty() override { return false; }
  bool DeepNull() override { return false; }
  void DeepClear() override {}
  TIntf<IUserMessagesCol> GetUserMessages() override { return {}; }
  // Just the request is counted: the node stays in its parent and keeps its children.
  void Delete() override { ++Deleted; }

  std::vector<TIntf<ISysNode>> Children;
  int Deleted = 0;
};

// Value is the single store of the answer, and Input is kept apart from it: setting one does not
// change the other. Setting Value directly leaves Writes alone, so a test can prepare an answer
// and then count the writes of the code under test.
class TFakeField : public TFakeNode, public virtual IZezField {
 public:
  TEnumFieldType GetFieldType() override { return TEnumFieldType::ftUndefined; }
  void SetLocked(bool) override {}
  bool GetLocked() override { return false; }
  QVariant GetAsVariant() override { return Value; }
  void SetAsVariant(const QVariant& v) override {
    Value = v;
    ++Writes;
  }
  QString GetInputValue() override { return Input; }
  void SetInputValue(const QString& v) override { Input = v; }
  // Empty means that no variant is set. An empty string or a zero in Value is a valid variant, so
  // such an answer counts as filled.
  bool GetEmpty() override { return !Value.isValid(); }
  bool GetIsNull() override { return !Value.isValid(); }
  bool GetEnabled() override { return Enabled; }
  bool GetReadOnly() override { return ReadOnly; }
  bool GetIsResult() override { return IsResult; }
  bool GetSumatorEnabled() override { return true; }
  QString GetSumator() override { return Sum; }
  void SetSumator(const QString& v) override { Sum = v; }
  QString GetNote() override { return NoteText; }
  void SetNote(const QString& v) override { NoteText = v; }
  // Clearing does not go through SetAsVariant and so is not counted in Writes.
  void Clear() override { Value = QVariant(); }

  QVariant Value;
  QString Input;
  QString Sum;
  QString NoteText;
  int Writes = 0;
  bool Enabled = true;
  bool ReadOnly = false;
  bool IsResult = false;
};

// The virtual bases let the methods of TFakeField answer the IZezField calls made through
// IZezText; the typed answers below work the same way.
class TFakeText : public TFakeField, public virtual IZezText {};
class TFakeFloat : public TFakeField, public virtual IZezFloat {
 public:
  QString OutputFormat() override { return Format; }
  QString Format = QStringLiteral("0.00");
};
class TFakeCurrency : public TFakeField, public virtual IZezCurrency {
 public:
  QString OutputFormat() override { return Format; }
  QString Format = QStringLiteral("#,##0.00");
};
class TFakeInteger : public TFakeField, public virtual IZezInteger {};
class TFakeDate : public TFakeField, public virtual IZezDate {};
class TFakeBoolean : public TFakeField, public virtual IZezBoolean {
 public:
  // An answer that is not set reads as false, so GetEmpty is needed to tell it from a real false.
  bool GetValue() override { return Value.toBool(); }
  // Goes through SetAsVariant so that a typed write raises Writes as well.
  void SetValue(bool v) override { SetAsVariant(v); }
};

// A model topic item: a text answer and an amount.
class TFakeItem : public TFakeNode {
 public:
  // Opis is child 0 and Kwota child 1. Children refers to the same objects as the two named
  // members, so a change through either is seen by both. The cast to IZezNode picks one path to
  // ISysNode.
  explicit TFakeItem(TKogoDane pKogo = kdPod) : Kogo(pKogo) {
    Opis = new TFakeText;
    Kwota = new TFakeCurrency;
    Children = {TIntf<ISysNode>(static_cast<IZezNode*>(Opis.get())),
                TIntf<ISysNode>(static_cast<IZezNode*>(Kwota.get()))};
  }
  TKogoDane Kogo;
  TIntf<TFakeText> Opis;
  TIntf<TFakeCurrency> Kwota;
};

// Items can be reached directly by a test, with their concrete type, or through the interface as
// plain nodes.
class TFakeCollection : public TFakeNode, public virtual IZezCollection {
 public:
  int GetItemCount() override { return static_cast<int>(Items.size()); }
  // Answers an index out of range with an empty reference, as GetChild does.
  TIntf<IZezNode> GetItem(int i) override {
    return i >= 0 && i < GetItemCount() ? TIntf<IZezNode>(Items[static_cast<std::size_t>(i)].get()) : TIntf<IZezNode>();
  }
  // Deletion leaves Items as it is, so the count stays the same after it; Clear is what empties
  // the collection.
  void DeleteItem(const TIntf<IZezNode>&) override {}
  void DeleteAt(int) override {}
  // The new item takes its person from NewKogo at the time of the call. Changing NewKogo later
  // does not touch the items already added, so a test can mix persons in one collection.
  TIntf<IZezNode> Add() override {
    Items.emplace_back(new TFakeItem(NewKogo));
    return TIntf<IZezNode>(Items.back().get());
  }
  void Clear() override { Items.clear(); }

  std::vector<TIntf<TFakeItem>> Items;
  TKogoDane NewKogo = kdPod;
};

class TStandInFrame : public TZeznawikBaseFrame {
 public:
  using TZeznawikBaseFrame::TZeznawikBaseFrame;
};

// A UI topic item over TFakeItem: it accepts items of its collection's person.
class TStandInItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  // The node is recognised by its concrete class. For another kind of node no fields are made and
  // the pointers keep their former values, null on a new item.
  void CreateFields() override {
    if (auto* m = dynamic_cast<TFakeItem*>(ZezNode().get())) {
      Opis = Make<TZeznawikField>(this, TIntf<IZezField>(m->Opis.get()));
      Kwota = Make<TZeznawikField>(this, TIntf<IZezField>(m->Kwota.get()));
    }
  }
  // The node is checked before anything changes, so a refused one leaves the old binding and its
  // fields in place. The person is compared just when the owner is a collection.
  void AssignIntf(const TIntf<IZezNode>& Node) override {
    auto* m = dynamic_cast<TFakeItem*>(Node.get());
    auto* c = dynamic_cast<TZeznawikCollection*>(Owner());
    if (!m || (c && c->MenuKogo() != m->Kogo)) return;
    // The base takes the new node first, because CreateFields reads it from ZezNode(). The old
    // fields are destroyed before new ones are made, or mirrors of the former node would remain
    // beside them.
    TZeznawikItem::AssignIntf(Node);
    DestroyFields();
    CreateFields();
  }
  // Gives a factory, not a frame: a new frame of 200 by 40 is made for the given parent at each
  // call.
  TZeznawikFrameClass GetFrameClass() override {
    return [](QWidget* parent) -> TZeznawikBaseFrame* {
      auto* f = new TStandInFrame(parent);
      f->resize(200, 40);
      return f;
    };
  }
  TZeznawikField* Opis = nullptr;
  TZeznawikField* Kwota = nullptr;
};

// The person, the limit and the identifier come from the constructor, so one class serves tests of
// different persons and limits.
class TStandInCollection : public TZeznawikCollection {
 public:
  TStandInCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo = kdPod,
                     int MaxCount = -1, QString Guid = {})
      : TZeznawikCollection(Owner, Col), FKogo(Kogo), FMax(MaxCount), FGuid(std::move(Guid)) {}

  // The node's person is decided by NewKogo of the model, not by FKogo, so a test for another
  // person sets both alike.
  TZeznawikItem* CreateNewItem() override {
    if (!ZezCollection()) return nullptr;
    return Make<TStandInItem>(this, ZezCollection()->Add());
  }
  // Null means that the node is not for this collection. Two collections with different persons
  // can thus share one model and each mirror its own items.
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override {
    auto* m = dynamic_cast<TFakeItem*>(Item.get());
    if (!m || m->Kogo != FKogo) return nullptr;
    return Make<TStandInItem>(this, Item);
  }
  QString GetCaption() override { return QStringLiteral("Przychody"); }
  QString GetItemCaption() override { return QStringLiteral("Przychód"); }
  QString GetTreeItemCaption() override { return QStringLiteral("Przychód"); }
  int GetMaxCount() override { return FMax; }
  TZeznawikCollectionType GetCollectionType() override { return actPrzychodyPolska; }
  TKogoDane GetMenuKogo() override { return FKogo; }
  QString GetGUID() override { return FGuid; }

 private:
  TKogoDane FKogo;
  int FMax;
  QString FGuid;
};

// Mirrors an item of a real model with one field per answer; its frame is
// the one the test sets (none unless set).
class TAllAnswersItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  // Children that are not answers are skipped, so field positions can differ from child positions:
  // children answer, collection, answer give two fields. The fields belong to this item, which is
  // why the pointers are not kept. ZezNode() must be set.
  void CreateFields() override {
    for (int i = 0; i < ZezNode()->GetChildCount(); ++i)
      if (TIntf<IZezField> f = Supports<IZezField>(ZezNode()->GetChild(i))) Make<TZeznawikField>(this, f);
  }
  // An unset FrameClass is an empty function, so it has to be tested before it is called.
  TZeznawikFrameClass GetFrameClass() override { return FrameClass; }
  TZeznawikFrameClass FrameClass;
};

// Mirrors the domestic employment items of its person of a real model, one
// field per answer; rebinding takes only an item of that person.
class TPracaItem : public TAllAnswersItem {
 public:
  using TAllAnswersItem::TAllAnswersItem;
  // Takes the same kind of item as LoadItem of the collection: employment, domestic, of the same
  // person. A refused node changes nothing.
  void AssignIntf(const TIntf<IZezNode>& Node) override {
    TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(Node);
    auto* c = dynamic_cast<TZeznawikCollection*>(Owner());
    if (!p || !p->GetPolska() || (c && c->MenuKogo() != p->GetKogo())) return;
    TZeznawikItem::AssignIntf(Node);
    DestroyFields();
    CreateFields();
  }
};

class TPracaCollection : public TZeznawikCollection {
 public:
  TPracaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo)
      : TZeznawikCollection(Owner, Col), FKogo(Kogo) {}
  // AddPolska is used instead of the plain Add so that the person is given at creation. A
  // collection that is not of employments, or an add that gives nothing, ends in null.
  TZeznawikItem* CreateNewItem() override {
    TIntf<IStosunekPracyCol> col = Supports<IStosunekPracyCol>(ZezCollection());
    TIntf<IStosunekPracy> p = col ? col->AddPolska(FKogo) : nullptr;
    return p ? Make<TPracaItem>(this, TIntf<IZezNode>(p)) : nullptr;
  }
  // The interface is tested first, since the person and domestic checks call through it. Foreign
  // rows and rows of the other person give null.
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

// Registration and removal share this key; both must use the same text or the class would stay
// registered.
inline const QString kPracaClass = QStringLiteral("TZeznawikStosunekPracyCollection");

// Registers the employment collection (domestic rows) for its lifetime.
struct TPracaRegistration {
  // The factory gives null for the foreign variant, so just domestic rows get a collection. Create
  // this before the controller builds its collections.
  TPracaRegistration() {
    uZeznawik::RegisterZeznawikCollectionClass(
        kPracaClass,
        [](uZeznawik::TZeznawik* owner, const TIntf<IZezCollection>& col, TKogoDane kogo, bool domestic)
            -> TZeznawikCollection* {
          return domestic ? TZeznawikBaseClass::Make<TPracaCollection>(owner, col, kogo) : nullptr;
        });
  }
  // Removes the class by name, so two registrations must not overlap: the end of the first would
  // take the name from the second.
  ~TPracaRegistration() { uZeznawik::UnregisterZeznawikCollectionClass(kPracaClass); }
  // A copy would unregister the class a second time, and earlier than the original ends.
  TPracaRegistration(const TPracaRegistration&) = delete;
  TPracaRegistration& operator=(const TPracaRegistration&) = delete;
};

// A controller that frees itself at the end of a test.
struct TControllerHolder {
  // Declare the holder before the objects that use Z, so that they are destroyed first and the
  // controller is freed after them.
  TControllerHolder() : Z(TZeznawikBaseClass::Make<uZeznawik::TZeznawik>()) {}
  ~TControllerHolder() { Z->Free(); }
  uZeznawik::TZeznawik* Z;
};

// The main window as far as the frames use it: the counted interface lock
// and the settings dialogs asked for.
class TCountingHost : public uZeznawik::IZeznawikHost {
 public:
  void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia) override {}
  void UpdateTabItems(TDataTransfer_RodzajRozliczenia) override {}
  // Locks is the net depth: it is 0 when each lock was released, above 0 when one is still held.
  void SetLockInterface(bool Value) override { Locks += Value ? 1 : -1; }
  void UpdateUndoRedoActions() override {}
  QWidget* NextControlByTag(bool, const QList<QWidget*>&, QWidget*, const QList<std::function<bool(QWidget*)>>&,
                            QWidget*) override {
    return nullptr;
  }
  // Reports the widget that really has the focus in the application, null when none has it, so
  // tests can steer it with setFocus.
  QWidget* FocusedControl() override { return QApplication::focusWidget(); }
  // No dialog opens; the call is recorded and returns at once.
  void ShowFormulSettingForm(TKogoDanePIT Kogo, int OthersErrors) override { Settings.push_back({Kogo, OthersErrors}); }
  int Locks = 0;
  // By person and field, in the order asked.
  std::vector<std::pair<TKogoDanePIT, int>> Settings;
};

}  // namespace zwkui_test
