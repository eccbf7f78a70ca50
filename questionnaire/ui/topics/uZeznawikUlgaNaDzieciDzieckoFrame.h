#pragma once

// One child of the child relief: its identification and, for the taxpayer
// and the spouse, the months of care (or the whole year) and the amounts
// due. The children's frames stand below the child-relief frame and share
// its accept and cancel bar: a child frame takes the bar over while the
// topic or a child is modified, and its Accept and Cancel act on the whole
// topic.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

class QLabel;
class TUlgaNaDzieciZeznawikItem;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

inline constexpr int kUlgaNaDzieciMiesiace = 12;

// One person's column of a child.
struct TUlgaNaDzieciDzieckoOsobaFields {
  TZeznawikField* OdliczenieCalyRok = nullptr;
  TZeznawikField* Miesiac[kUlgaNaDzieciMiesiace] = {};
  TZeznawikField* PrzyslugujacaKwota = nullptr;
  TZeznawikField* ppPrzyslugujacaKwota = nullptr;
};

class TUlgaNaDzieciDzieckoZeznawikItem : public TZeznawikTopicItem,
                                         public IZeznawikUlgaNaDzieciDzieckoItem,
                                         public uZeznawik::IZeznawikNewItem {
 public:
  TUlgaNaDzieciDzieckoZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  // The four identification fields, then the taxpayer's column, then the
  // spouse's (whose fifteen fields carry the spouse).
  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  // The trimmed PESEL; else the first name (and the surname); else
  // "Dziecko nr n".
  QString GetCaption() override;
  QString GetTreeItemCaption() override { return GetCaption(); }
  // The base handling, then the topic's; a modified child takes the bar.
  void OnFieldChanged(TZeznawikField* Sender) override;
  // A child that was saved lowers the topic's count of saved children.
  void Delete() override;
  void ClearIsNew() override { FIsNew = false; }

  const TIntf<IUlgaNaDzieciDziecko>& UlgaNaDzieciDziecko() const { return FUlgaNaDzieciDziecko; }
  bool IsNew() const { return FIsNew; }
  void SetIsNew(bool Value) { FIsNew = Value; }
  // The child-relief item the child belongs to (nil outside one).
  TUlgaNaDzieciZeznawikItem* UlgaNaDzieciItem() const;

  TZeznawikField* Pesel = nullptr;
  TZeznawikField* Imie = nullptr;
  TZeznawikField* Nazwisko = nullptr;
  TZeznawikField* DataUrodzenia = nullptr;
  TUlgaNaDzieciDzieckoOsobaFields Podatnik;
  TUlgaNaDzieciDzieckoOsobaFields Malzonek;

 private:
  TIntf<IUlgaNaDzieciDziecko> FUlgaNaDzieciDziecko;
  bool FIsNew = false;
};

class TUlgaNaDzieciDzieckoZeznawikCollection
    : public TZeznawikTopicCollectionOf<IUlgaNaDzieciDzieckoCol, IUlgaNaDzieciDziecko,
                                        TUlgaNaDzieciDzieckoZeznawikItem>,
      public IZeznawikUlgaNaDzieciDzieckoCollection {
 public:
  TUlgaNaDzieciDzieckoZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection);

  // A child made here is new until its frame is accepted.
  TZeznawikItem* CreateNewItem() override;
  // Mirrors a node the model has just added; the collection's last item
  // (nil when it is empty).
  TZeznawikItem* AddItemWidthIntf(const TIntf<IZezNode>& Node);
  TUlgaNaDzieciDzieckoZeznawikItem* Dziecko(int Index) const {
    return dynamic_cast<TUlgaNaDzieciDzieckoZeznawikItem*>(Item(Index));
  }
};

// One person's column of a child frame.
struct TUlgaNaDzieciDzieckoOsobaControls {
  QLabel* Header = nullptr;
  uZeznawikControls::TCheckBox* OdliczenieCalyRok = nullptr;
  uZeznawikControls::TCheckBox* Miesiac[kUlgaNaDzieciMiesiace] = {};
  uZeznawikControls::TEdit* PrzyslugujacaKwota = nullptr;
  uZeznawikControls::TEdit* ppPrzyslugujacaKwota = nullptr;
  uZeznawikControls::TLabel* InfoLabel = nullptr;
};

class TZeznawikUlgaNaDzieciDzieckoFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  explicit TZeznawikUlgaNaDzieciDzieckoFrame(QWidget* Parent = nullptr);

  TUlgaNaDzieciDzieckoZeznawikItem* Item() const;
  // A shown bar goes to this child only while the child is new, the topic
  // or a child is modified or an edit of the child is; taking it hides the
  // topic's bar and the other children's.
  void SetAcceptCancelContentVisible(bool Value) override;
  // Entering an edit or ticking a box: when some frame shows its bar, this
  // child takes it.
  void TakeOverAcceptCancel();
  // Set by the topic when its Accept saved the child.
  void SetAcceptedByTopic() { SetAccepted(true); }

  TEdit* Pesel;
  TEdit* Imie;
  TEdit* Nazwisko;
  TEdit* DataUrodzenia;
  TUlgaNaDzieciDzieckoOsobaControls Podatnik;
  TUlgaNaDzieciDzieckoOsobaControls Malzonek;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label13;

 protected:
  void ZeznawikItemChanged() override;
  // The child is no longer new and the topic frame accepts everything.
  void AcceptButtonClick() override;
  // The topic frame cancels everything.
  void CancelButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateHeight() override;
  TZeznawikBaseFrame* TopicFrame() const;
  QWidget* FBody;
};
