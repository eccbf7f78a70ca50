#pragma once

// The vertical list of coloured, word-wrapped message labels. An
// all-messages panel shows every message of the open settlement (it stands
// in MessagesPanels(), which the form view fills after each
// recalculation); its labels are clickable and styled as they scroll into
// view. A field panel is the list inside one box's messages callout; its
// messages are sorted and all its labels styled at once.

#include "formview/uFormView.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QFrame;

// Forgets the measured heights of message texts (tests and benchmarks).
void ClearMessageHeightCache();

// Sender: the label clicked.
using TOnClickFormulMessage = std::function<void(QObject* Sender, TFormulMessage* FormulMessage)>;

// The message has a box, another document than the shown one, or is a
// check of the information forms' division.
bool IsFormulMessageNavigable(const TFormulMessage& message);

class TMessageLabel : public QLabel {
  Q_OBJECT

 public:
  TMessageLabel(TFormulMessage* message, QWidget* parent);
  ~TMessageLabel() override;

  TFormulMessage* Message() const { return FMessage; }
  // Styles the label from its message type once; raises "Nie zdefiniowany
  // typ bledu" for a type without colours.
  void RepaintLabel();
  bool Styled() const { return FStyled; }
  bool UnderLine() const { return FLine != nullptr; }
  void SetUnderLine(bool value);
  QFrame* Line() const { return FLine; }
  void SetOnClickFormulMessage(TOnClickFormulMessage handler);
  QTimer* ClickTimer() { return &FClickTimer; }
  // The background colour the styling gave (0 before).
  TAlphaColor BackgroundColor() const { return FBackground; }
  // The label's height for `width` (word-wrapped text plus its margins).
  int HeightFor(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Deliver();
  void UpdateCursor();

  TFormulMessage* FMessage;
  QFrame* FLine = nullptr;
  TOnClickFormulMessage FOnClickFormulMessage;
  QTimer FClickTimer;
  TMessageTypeRec FMessageTypeRec;
  TAlphaColor FBackground = 0;
  bool FStyled = false;
};

class TMessagesPanel : public QScrollArea, public IFormulMessagesPanel {
  Q_OBJECT

 public:
  TMessagesPanel(QWidget* owner, bool allErrors);
  ~TMessagesPanel() override;

  bool AllErrors() const { return FAllErrors; }

  // --- IFormulMessagesPanel ------------------------------------------------------------------
  void ClearMessages(bool withUpdateEvent) override { Clear(!withUpdateEvent); }
  void AddMessage(TFormulMessagePtr message) override;
  void LayoutMessages() override { UpdatePanel(); }
  int MessageCount() const override { return static_cast<int>(FMessages.size()); }
  void StopTimers() override;

  int Count() const { return MessageCount(); }
  void Clear(bool withoutEvent);
  // Builds the labels of the messages added (nothing without messages).
  void UpdatePanel();
  // A message of another type than mteInfo, of `formul` when one is given.
  bool IsMessagesWidthoutInfoExists(TPITFormul* formul) const;
  // Raises std::out_of_range for an index outside the list.
  TFormulMessage* GetMessage(int index) const;
  TMessageTypeEnum HighestMessageType() const;
  void RegisterOnList();
  void UnregisterFromList();

  // One entry per message, in list order; in an all-messages panel a label
  // is built when it first comes into view (nullptr until then).
  const std::vector<TMessageLabel*>& MessageLabels() const { return FMessageLabels; }
  // The place of message `index`'s label in the content.
  int LabelY(int index) const { return FLabelY[static_cast<std::size_t>(index)]; }
  int LabelHeight(int index) const { return FLabelH[static_cast<std::size_t>(index)]; }
  TOnClickFormulMessage OnClickFormulMessage;
  std::function<void()> OnUpdatePanel;
  QTimer* ResizeTimer() { return &FResizeTimer; }
  // The sum of the labels' heights.
  int LabelsHeight() const;
  // Styles the labels that lie at least partly in the viewport.
  void RepaintVisibleLabels();

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  TMessageLabel* MakeLabel(std::size_t index, int width);
  // Heights of word-wrapped texts by font and width, measured once.
  int MeasureHeight(const TFormulMessage& message, int width);

  bool FAllErrors;
  std::vector<std::unique_ptr<TFormulMessage>> FMessages;
  std::vector<TMessageLabel*> FMessageLabels;
  std::vector<int> FLabelY, FLabelH;
  QWidget* FContent;
  QTimer FResizeTimer;
};
