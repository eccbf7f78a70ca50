#pragma once

// The questionnaire's messages: the list of all of them under the
// questionnaire (clickable: a click opens the item, collection or form the
// message belongs to and focuses its field), with the main window's line
// of counts, and the list of one field's messages inside its callout.
// Labels show message texts as plain text, never as markup: the texts
// carry captions with names from the settlement file.

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include "formview/uColorUtils.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <vector>

class QFrame;

namespace uZeznawikControls {

// One message as the panel shows it: a copy of its text and type, and the
// mirror it belongs to (checked against the controller's live mirrors
// before it is used).
struct TZeznawikMessageEntry {
  TZeznawikBaseClass* Owner = nullptr;
  QString Text;
  TMessageTypeEnum MessageType = TMessageTypeEnum::mteNull;
  // Opens the other form the message is about (none: a message of a
  // questionnaire node).
  std::function<void()> ShowError;
};

// The display kind of a message.
TMessageTypeEnum ZeznawikMessageType(const TZeznawikMessage& Message);
// The messages of one mirror (Deep: and of every mirror under it, depth
// first), with their owners.
std::vector<TZeznawikMessageEntry> CollectZeznawikMessages(TZeznawikBaseClass* Mirror, bool Deep);
// By type (most severe first), then by text (ordinal).
void SortZeznawikMessages(std::vector<TZeznawikMessageEntry>& List);
// Forgets the measured heights of message texts (benchmarks).
void ClearZeznawikMessageHeightCache();
// The main window's line for these counts and the most severe type.
TZeznawikMessagesSummary MakeMessagesSummary(int Errors, int Infos, TMessageTypeEnum Highest);

class TMessagesPanel;

class TMessageLabel : public QLabel {
 public:
  static constexpr int kClickMs = 10;
  TMessageLabel(TMessagesPanel* Panel, const TZeznawikMessageEntry& Message);

  const TZeznawikMessageEntry& Message() const { return FMessage; }
  TMessageTypeEnum MessageType() const { return FMessage.MessageType; }
  void RepaintLabel();
  bool Styled() const { return FStyled; }
  QFrame* UnderLine() const { return FLine; }
  void SetUnderLineVisible(bool Value);
  QTimer* ClickTimer() { return &FClickTimer; }
  bool LineZeznawikFormul = false;
  // The message leads somewhere when clicked.
  bool Navigable() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TMessagesPanel* FMessagesPanel;
  TZeznawikMessageEntry FMessage;
  QFrame* FLine;
  QTimer FClickTimer;
  bool FStyled = false;
};

class TMessagesPanel : public QScrollArea, public uZeznawik::IZeznawikMessagesPanel {
 public:
  TMessagesPanel(QWidget* Owner, bool AllErrors, uZeznawik::TZeznawik* Zeznawik = nullptr);
  ~TMessagesPanel() override;

  bool AllErrors() const { return FAllErrors; }
  uZeznawik::TZeznawik* Zeznawik() const { return FZeznawik; }
  void SetZeznawik(uZeznawik::TZeznawik* Value);
  void ForgetZeznawik() override { FZeznawik = nullptr; }

  // All messages of the questionnaire (none: no node), or one node's.
  void Update(TZeznawikBaseClass* ZeznawikBaseClass = nullptr);
  void UpdateMessagePanelOnMainForm();
  void ResetResizeTimer(bool UserRefresh);
  void StopAllTimers();
  bool UpdateLock() const { return FUpdateLock > 0; }
  void SetUpdateLock(bool Value) { FUpdateLock = Value ? 1 : 0; }

  // --- the controller's view of the panel --------------------------------------------------
  void BeginUpdate() override { ++FUpdateLock; }
  void EndUpdate() override {
    if (FUpdateLock > 0) --FUpdateLock;
  }
  void UpdateMessages() override { Update(FZeznawikBaseClass); }

  int Count() const { return static_cast<int>(FMessages.size()); }
  // The messages shown, in display order.
  const std::vector<TZeznawikMessageEntry>& Messages() const { return FMessages; }
  // One entry per message; in the all-messages list a label is made when it
  // first comes into view (nullptr until then).
  const std::vector<TMessageLabel*>& MessageLabels() const { return FMessageLabels; }
  // The label of a message, made now when it is not there yet.
  TMessageLabel* Label(int Index);
  int LabelY(int Index) const { return FLabelY.at(static_cast<std::size_t>(Index)); }
  int LabelHeight(int Index) const { return FLabelH.at(static_cast<std::size_t>(Index)); }
  TMessageTypeEnum HighestMessageType() const;
  // The sum of the labels' heights.
  int LabelsHeight() const;
  // Makes and styles the labels that lie at least partly in view.
  void RepaintVisibleLabels();
  // What the last summary line was (tests).
  const TZeznawikMessagesSummary& LastSummary() const { return FLastSummary; }

  // A click on a label (the label's timer has fired).
  void MessageClicked(TMessageLabel* Label);
  // Opens what the message belongs to (the click's work).
  void Navigate(const TZeznawikMessageEntry& Message);
  // Stops the click timers of all labels (a new click).
  void StopClickTimers();
  QTimer* ClickTimer() { return &FClickTimer; }

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  void FreeLabels();
  int MeasureHeight(const TZeznawikMessageEntry& Message, int Width) const;
  void ResizeTick();
  bool IsLive(TZeznawikBaseClass* Mirror) const;
  void ClickTimerFired();
  // A click holds the main window's interface lock until its work is done
  // (once, however often the user clicks meanwhile).
  void ReleaseClickLock();

  bool FAllErrors;
  QPointer<QWidget> FContent;
  uZeznawik::TZeznawik* FZeznawik;
  TZeznawikBaseClass* FZeznawikBaseClass = nullptr;
  std::vector<TZeznawikMessageEntry> FMessages;
  std::vector<TMessageLabel*> FMessageLabels;
  std::vector<int> FLabelY, FLabelH;
  QTimer FResizeTimer;
  QTimer FClickTimer;
  TZeznawikMessageEntry FPendingClick;
  bool FClickLocked = false;
  bool FUserRefresh = false;
  int FUpdateLock = 0;
  TZeznawikMessagesSummary FLastSummary;
};

// Every messages panel that exists.
std::vector<TMessagesPanel*>& MessagesPanelList();

}  // namespace uZeznawikControls
