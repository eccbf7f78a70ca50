#pragma once

// The child relief: one item for the settlement with, side by side for the
// taxpayer and the spouse, how the relief is computed and the income
// condition of the relief on one child, whether the joint relief is split
// half and half, and the children (a nested collection whose frames stand
// below the topic frame and share its accept and cancel bar). Without a
// child the frame offers only the buttons that add one to ten children at
// once (or eleven). A button opens the additional refund in a modal window.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDzieckoFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

class QLabel;
class TUlgaNaDzieciZeznawikDodatkowyZwrotItem;
namespace uZeznawikControls {
class TCheckBox;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

// The three calculation-method boxes and the three income-condition boxes
// of one person.
struct TUlgaNaDzieciOsobaFields {
  TZeznawikField* SposobObliczaniaSamodzielnie = nullptr;
  TZeznawikField* SposobObliczaniaPrzezProgramMiesiace = nullptr;
  TZeznawikField* SposobObliczaniaPrzezProgram = nullptr;
  TZeznawikField* DochodMalzonkowWZwiazkuPrzezCalyRok = nullptr;
  TZeznawikField* DochodOsSamotnieWychowujacejDziecko = nullptr;
  TZeznawikField* DochodOsNiePozostajacejWZwiazku = nullptr;
};

class TUlgaNaDzieciZeznawikItem : public TZeznawikTopicItem,
                                  public IZeznawikUlgaNaDzieciItem,
                                  public uZeznawik::IZeznawikNewItem {
 public:
  TUlgaNaDzieciZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TUlgaNaDzieciZeznawikItem() override;

  // The split box, the methods of both persons, their income conditions
  // (the spouse's six carry the spouse); the additional-refund item once.
  void CreateFields() override;
  void CreateCollections() override;
  // The node and the fields go (the fields are freed by the base).
  void RemoveIntf() override;
  // The new node goes to the additional refund and its children to the
  // children's collection too.
  void AssignIntf(const TIntf<IZezNode>& Node) override;
  TZeznawikFrameClass GetFrameClass() override;
  void AfterCreateFrame() override;
  // The topic's bar shows while the topic or its children are modified;
  // the children's bars are hidden.
  void OnFieldChanged(TZeznawikField* Sender) override;
  // The snapshot, then the count of the saved children.
  void SaveAsText() override;
  // The children added since the last snapshot go first.
  void LoadAsText() override;
  void Test() override;
  void ClearIsNew() override { FIsNew = false; }

  // The number of children differs from the one the frame was made with,
  // or a child is modified.
  bool IsChildsModified() const;
  void SaveChildsCount();
  void DecSavedChildsCount() {
    if (FSavedChildsCount > 0) --FSavedChildsCount;
  }
  // Deletes (from the model too) the children from the saved count on.
  void DeleteNotSavedChilds();

  const TIntf<IUlgaNaDzieci>& UlgaNaDzieci() const { return FUlgaNaDzieci; }
  TUlgaNaDzieciZeznawikDodatkowyZwrotItem* UlgaNaDzieciZeznawikDodatkowyZwrotItem() const {
    return FUlgaNaDzieciZeznawikDodatkowyZwrotItem;
  }
  // The children's collection (the first sub-collection), nil before it.
  TUlgaNaDzieciDzieckoZeznawikCollection* Dzieci() const;
  bool IsNew() const { return FIsNew; }
  void SetIsNew(bool Value) { FIsNew = Value; }
  int ChildsCount() const { return FChildsCount; }
  int SavedChildsCount() const { return FSavedChildsCount; }

  TZeznawikField* FKwotaDzielonaMiedzyMalzonkow = nullptr;
  TUlgaNaDzieciOsobaFields FPodatnik;
  TUlgaNaDzieciOsobaFields FMalzonek;

 private:
  TIntf<IUlgaNaDzieci> FUlgaNaDzieci;
  TUlgaNaDzieciZeznawikDodatkowyZwrotItem* FUlgaNaDzieciZeznawikDodatkowyZwrotItem = nullptr;
  int FChildsCount = 0;
  bool FIsNew = false;
  int FSavedChildsCount = 0;
};

class TUlgaNaDzieciZeznawikCollection
    : public TZeznawikTopicCollectionOf<IUlgaNaDzieciCol, IUlgaNaDzieci, TUlgaNaDzieciZeznawikItem> {
 public:
  TUlgaNaDzieciZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                  const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
  // The item made here is new until its frame is accepted.
  TZeznawikItem* CreateNewItem() override;
};

// The check boxes of one person's column.
struct TUlgaNaDzieciOsobaControls {
  QLabel* Header = nullptr;
  uZeznawikControls::TCheckBox* SposobObliczaniaSamodzielnie = nullptr;
  uZeznawikControls::TCheckBox* SposobObliczaniaPrzezProgramMiesiace = nullptr;
  uZeznawikControls::TCheckBox* SposobObliczaniaPrzezProgram = nullptr;
  uZeznawikControls::TCheckBox* DochodMalzonkowWZwiazkuPrzezCalyRok = nullptr;
  uZeznawikControls::TCheckBox* DochodOsSamotnieWychowujacejDziecko = nullptr;
  uZeznawikControls::TCheckBox* DochodOsNiePozostajacejWZwiazku = nullptr;
};

class TZeznawikUlgaNaDzieciFrame : public TZeznawikBaseFrame {
 public:
  static constexpr int kWiecejDzieci = 11;
  explicit TZeznawikUlgaNaDzieciFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody, TBodyHeight::ForWidth); }
  // The frames of the item's sub-collections go with the frame.
  ~TZeznawikUlgaNaDzieciFrame() override;
  void SetZeznawikItem(TZeznawikItem* Item) override;

  TUlgaNaDzieciZeznawikItem* Item() const;
  // Adds Count children in one model step, each with its frame; the busy
  // cursor and the controller's locks are given back also on a failure.
  void AddChilds(int Count);
  // Entering a box of the topic: its bar shows while the children are
  // modified; the children's bars are hidden.
  void UpdateChildsAcceptCancel();
  void UpdateFrameHeight();
  // Saves (or restores) every child and closes the children's frames.
  void AcceptCancel(bool Save);
  // The additional refund in its modal window.
  void DodatkowyZwrotButtonClick();
  // The button of a count (1 to 10, 11 for "więcej dzieci >").
  uZeznawikControls::TSpeedButton* SpeedButton(int Count) const { return FSpeedButtons[Count - 1]; }

  QWidget* UlgaTopLayout;
  QWidget* UlgaMiddleLayout;
  QWidget* UlgaButtonLayout;
  QWidget* UlgaIloscDzieciLayout;
  uZeznawikControls::TLabel* Label1;
  uZeznawikControls::TLabel* Label2;
  QLabel* Label10;
  uZeznawikControls::TCheckBox* KwotaDzielonaMiedzyMalzonkow;
  uZeznawikControls::TSpeedButton* HelpButton1;
  uZeznawikControls::TSpeedButton* DodatkowyZwrotButton;
  TUlgaNaDzieciOsobaControls Podatnik;
  TUlgaNaDzieciOsobaControls Malzonek;

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void CancelButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  std::vector<uZeznawikControls::TCheckBox*> CheckBoxes() const;
  static void DestroyCollectionFrames(TZeznawikItem* Item);
  QWidget* FBody;
  int FLaidOutWidth = -1;
  uZeznawikControls::TSpeedButton* FSpeedButtons[kWiecejDzieci] = {};
};

// Gives the controller the child-relief collection.
void RegisterZeznawikUlgaNaDzieci();
void UnregisterZeznawikUlgaNaDzieci();
