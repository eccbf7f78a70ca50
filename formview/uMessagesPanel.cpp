/*
 * Stacks word-wrapped message labels in a scrolled content widget. AddMessage only stores a
 * message; UpdatePanel then gives each new one a top and a height, sizes the content and makes the
 * labels, at once in a field panel and on first view in an all-messages panel. Messages, labels,
 * tops and heights are parallel lists read with one index, so a change of order or length in one
 * concerns the others. Scrolling and resizing style what is in view immediately and start a 1 ms
 * timer, whose Relayout measures again if the width has changed.
 */
#include "formview/uMessagesPanel.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <stdexcept>

namespace {

// Both the label and MeasureHeight use this margin and have to agree, or the text would not fit
// the height reserved for it.
constexpr int kLabelMargin = 3;

// The separator under a label: a dashed black line 2 thick.
class TMessageSeparator : public QFrame {
 public:
  explicit TMessageSeparator(QWidget* parent) : QFrame(parent) {
    // The line lies on top of its label, so clicks on it have to fall through to the label.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(QColor::fromRgba(0xFF000000), 2, Qt::DashLine);
    p.setPen(pen);
    p.drawLine(QPointF(0, 1), QPointF(width(), 1));
  }
};

}  // namespace

bool IsFormulMessageNavigable(const TFormulMessage& m) {
  return m.FormulControl || (m.PITFormul && m.PITFormul != GetActivePITFormul()) || m.OthersErrors != 0;
}

// --- TMessageLabel -----------------------------------------------------------------------------------

TMessageLabel::TMessageLabel(TFormulMessage* message, QWidget* parent) : QLabel(parent), FMessage(message) {
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(kLabelMargin, kLabelMargin, kLabelMargin, kLabelMargin);
  // The text and its font from the start, so that heights are right before
  // the label is styled.
  TMessageTypeRec rec;
  // A type without a record keeps the default font here; the exception for it comes only from
  // RepaintLabel.
  if (GetMessageTypeRec(message->MessageType, rec)) setFont(MessageTypeFont(rec));
  setText(message->Text);
  FClickTimer.setSingleShot(true);
  FClickTimer.setInterval(1);
  connect(&FClickTimer, &QTimer::timeout, this, &TMessageLabel::Deliver);
  UpdateCursor();
}

TMessageLabel::~TMessageLabel() = default;

int TMessageLabel::HeightFor(int width) const {
  const QMargins m = contentsMargins();
  // A width smaller than the margins still leaves 1 pixel to wrap in. With a width of 350 the text
  // gets 344, and a text 16 high makes a label of 22, or 24 with the separator.
  const int w = std::max(1, width - m.left() - m.right());
  const QRect r = QFontMetrics(font()).boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap | Qt::AlignLeft, text());
  return r.height() + m.top() + m.bottom() + (FLine ? 2 : 0);
}

void TMessageLabel::RepaintLabel() {
  if (FStyled) return;
  // Throws before anything is changed, so the label stays unstyled and a later call tries again.
  if (!GetMessageTypeRec(FMessage->MessageType, FMessageTypeRec))
    throw std::runtime_error("Nie zdefiniowany typ bledu");
  setUpdatesEnabled(false);
  setText(FMessage->Text);
  QFont f = MessageTypeFont(FMessageTypeRec);
  // The label may be styled while the mouse is over it, so the hover underline is carried into the
  // new font.
  f.setUnderline(font().underline());
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ToQColor(FMessageTypeRec.TextColor));
  setPalette(pal);
  FBackground = FMessageTypeRec.BackGroundColor;
  FStyled = true;
  setUpdatesEnabled(true);
  update();
}

void TMessageLabel::SetUnderLine(bool value) {
  if (value == (FLine != nullptr)) return;
  if (value) {
    FLine = new TMessageSeparator(this);
    FLine->setGeometry(0, height() - 2, width(), 2);
    FLine->show();
  } else {
    delete FLine;
    FLine = nullptr;
  }
}

void TMessageLabel::SetOnClickFormulMessage(TOnClickFormulMessage handler) {
  FOnClickFormulMessage = std::move(handler);
  UpdateCursor();
}

void TMessageLabel::UpdateCursor() {
  setCursor(FOnClickFormulMessage && IsFormulMessageNavigable(*FMessage) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TMessageLabel::paintEvent(QPaintEvent* event) {
  if (FBackground) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(FBackground));
  }
  // MakeLabel creates the line before it sets the label's geometry, so the line is put at the
  // bottom edge again with each paint.
  if (FLine) FLine->setGeometry(0, height() - 2, width(), 2);
  QLabel::paintEvent(event);
}

void TMessageLabel::mouseReleaseEvent(QMouseEvent* event) {
  FClickTimer.stop();
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label and released outside is no click. The handler waits for the
  // timer, so it does not run inside this mouse event.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FClickTimer.start();
}

void TMessageLabel::Deliver() {
  FClickTimer.stop();
  // The handler may clear the panel and free this label: a copy is called.
  const TOnClickFormulMessage handler = FOnClickFormulMessage;
  if (handler) handler(this, FMessage);
}

void TMessageLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (FOnClickFormulMessage && IsFormulMessageNavigable(*FMessage)) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
  }
}

void TMessageLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  // Tests the font and not the handler, so the underline also goes if the handler was replaced
  // while the mouse was over the label.
  if (font().underline()) {
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
  }
}

// --- TMessagesPanel ----------------------------------------------------------------------------------

TMessagesPanel::TMessagesPanel(QWidget* owner, bool allErrors)
    : QScrollArea(owner), FAllErrors(allErrors), FContent(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content is sized by hand from the label heights; the scroll range follows from that size.
  setWidgetResizable(false);
  setWidget(FContent);
  FContent->resize(viewport()->width(), 0);
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(1);
  connect(&FResizeTimer, &QTimer::timeout, this, &TMessagesPanel::Relayout);
  if (FAllErrors) RegisterOnList();
}

TMessagesPanel::~TMessagesPanel() {
  FResizeTimer.stop();
  UnregisterFromList();
  Clear(true);
}

void TMessagesPanel::RegisterOnList() {
  if (!FAllErrors) return;
  auto& list = MessagesPanels();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TMessagesPanel::UnregisterFromList() {
  auto& list = MessagesPanels();
  // The list holds interface pointers, so this object is converted to that base before it is
  // compared.
  list.erase(std::remove(list.begin(), list.end(), static_cast<IFormulMessagesPanel*>(this)), list.end());
}

void TMessagesPanel::AddMessage(TFormulMessagePtr message) {
  if (message) FMessages.push_back(std::move(message));
}

void TMessagesPanel::Clear(bool withoutEvent) {
  for (TMessageLabel* l : FMessageLabels) {
    // In an all-messages panel the entry is null for a message that has not yet come into view.
    if (!l) continue;
    try {
      // A label's click may be what clears the panel: freed after it.
      l->ClickTimer()->stop();
      l->hide();
      l->deleteLater();
    } catch (...) {
    }
  }
  FMessageLabels.clear();
  FLabelY.clear();
  FLabelH.clear();
  // The labels still point to these messages while they wait for deleteLater; the click timers
  // stopped above keep a pending click from delivering a freed one.
  FMessages.clear();
  FContent->resize(FContent->width(), 0);
  if (!withoutEvent && OnUpdatePanel) OnUpdatePanel();
}

void TMessagesPanel::StopTimers() {
  FResizeTimer.stop();
  for (TMessageLabel* l : FMessageLabels)
    if (l) l->ClickTimer()->stop();
}

int TMessagesPanel::LabelsHeight() const {
  int s = 0;
  for (int h : FLabelH) s += h;
  return s;
}

void ClearMessageHeightCache() { ClearMessageTextHeights(); }

// Works from the message and not from a label, because an all-messages panel needs the height
// before the label exists. The 2 pixels of a separator are not included; the callers add them.
int TMessagesPanel::MeasureHeight(const TFormulMessage& message, int width) {
  return MessageTextHeight(message.MessageType, this->font(), std::max(1, width - 2 * kLabelMargin), message.Text) +
         2 * kLabelMargin;
}

// Needs the top and height at this index to be set already. The label gets a copy of the click
// handler, so a handler assigned to the panel later does not reach labels already made.
TMessageLabel* TMessagesPanel::MakeLabel(std::size_t i, int width) {
  auto* label = new TMessageLabel(FMessages[i].get(), FContent);
  label->SetOnClickFormulMessage(OnClickFormulMessage);
  label->SetUnderLine(i + 1 < FMessages.size());
  // Labels of a field panel let the mouse through and so never receive a click themselves.
  label->setAttribute(Qt::WA_TransparentForMouseEvents, !FAllErrors);
  label->setGeometry(0, FLabelY[i], width, FLabelH[i]);
  label->show();
  FMessageLabels[i] = label;
  return label;
}

void TMessagesPanel::UpdatePanel() {
  if (FMessages.empty()) return;
  if (!FAllErrors) {
    // Most serious first, alphabetically within a type.
    std::vector<QString> keys;
    keys.reserve(FMessages.size());
    // A lower type number is more serious and leads the key: "1Zwrot" sorts before "2Adres", and
    // the text decides only between equal types.
    for (auto& m : FMessages) keys.push_back(QString::number(static_cast<int>(m->MessageType)) + m->Text);
    for (std::size_t i = 0; i < FMessages.size(); ++i)
      for (std::size_t j = i + 1; j < FMessages.size(); ++j)
        if (QString::compare(keys[j], keys[i], Qt::CaseSensitive) < 0) {
          std::swap(keys[i], keys[j]);
          std::swap(FMessages[i], FMessages[j]);
        }
  }
  // A panel not shown yet has not laid out its viewport: its own width.
  const int width = isVisible() ? viewport()->width() : contentsRect().width();
  const std::size_t first = FMessageLabels.size();
  FMessageLabels.resize(FMessages.size(), nullptr);
  FLabelY.resize(FMessages.size(), 0);
  FLabelH.resize(FMessages.size(), 0);
  // Continues below the last entry already laid out, or from 0 after Clear.
  int y = first > 0 ? FLabelY[first - 1] + FLabelH[first - 1] : 0;
  for (std::size_t i = first; i < FMessages.size(); ++i) {
    FLabelY[i] = y;
    // Each message but the last reserves 2 more for its separator. Three texts measured at 22 get
    // heights 24, 24 and 22, tops 0, 24 and 48, and a content 70 high.
    FLabelH[i] = MeasureHeight(*FMessages[i], width) + (i + 1 < FMessages.size() ? 2 : 0);
    y += FLabelH[i];
  }
  FContent->resize(width, y);
  if (!FAllErrors) {
    for (std::size_t i = first; i < FMessages.size(); ++i) {
      TMessageLabel* l = MakeLabel(i, width);
      try {
        l->RepaintLabel();
      } catch (const std::exception&) {
        // A message of a type without colours stays unstyled.
      }
    }
  } else {
    RepaintVisibleLabels();
  }
  if (OnUpdatePanel) OnUpdatePanel();
}

void TMessagesPanel::RepaintVisibleLabels() {
  if (!FAllErrors) return;
  const int top = verticalScrollBar()->value();
  const int bottom = top + height();
  const int width = viewport()->width();
  for (std::size_t i = 0; i < FMessageLabels.size(); ++i) {
    // Partly visible labels count. With the scroll bar at 100 and a height of 200, a label from 60
    // to 90 is skipped and one from 280 to 310 is styled.
    if (FLabelY[i] + FLabelH[i] < top || FLabelY[i] > bottom) continue;
    TMessageLabel* l = FMessageLabels[i] ? FMessageLabels[i] : MakeLabel(i, width);
    try {
      l->RepaintLabel();
    } catch (const std::exception&) {
    }
  }
}

void TMessagesPanel::Relayout() {
  // The labels follow the panel's width; the content ends at the last one.
  const int width = viewport()->width();
  // The wrapped heights depend on the width, so at an unchanged width only labels new to the view
  // need work.
  if (!FMessages.empty() && FContent->width() == width) {
    RepaintVisibleLabels();
    return;
  }
  int y = 0;
  for (std::size_t i = 0; i < FMessages.size(); ++i) {
    FLabelY[i] = y;
    FLabelH[i] = MeasureHeight(*FMessages[i], width) + (i + 1 < FMessages.size() ? 2 : 0);
    // A label not built yet needs nothing here; MakeLabel will read the new top and height.
    if (FMessageLabels[i]) FMessageLabels[i]->setGeometry(0, y, width, FLabelH[i]);
    y += FLabelH[i];
  }
  FContent->resize(width, y);
  RepaintVisibleLabels();
}

void TMessagesPanel::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  RepaintVisibleLabels();
  // Each scroll step restarts the timer, so a quick series of steps ends in one Relayout.
  FResizeTimer.start();
}

void TMessagesPanel::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  RepaintVisibleLabels();
  FResizeTimer.start();
}

bool TMessagesPanel::IsMessagesWidthoutInfoExists(TPITFormul* formul) const {
  for (const auto& m : FMessages)
    if (m->MessageType != TMessageTypeEnum::mteInfo && (!formul || m->PITFormul == formul)) return true;
  return false;
}

TFormulMessage* TMessagesPanel::GetMessage(int index) const {
  // An empty panel gives null for whatever index is asked; the exception is for a panel that has
  // messages.
  if (FMessages.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(FMessages.size()))
    throw std::out_of_range("Indeks listy poza zakresem (" + std::to_string(index) + ")");
  return FMessages[static_cast<std::size_t>(index)].get();
}

TMessageTypeEnum TMessagesPanel::HighestMessageType() const {
  // The lowest number wins, and mteNull is what an empty panel returns.
  TMessageTypeEnum best = TMessageTypeEnum::mteNull;
  for (const auto& m : FMessages)
    if (static_cast<int>(m->MessageType) < static_cast<int>(best)) best = m->MessageType;
  return best;
}
