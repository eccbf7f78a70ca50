/*
 * Collects messages from a tree of mirrors, sorts them and shows them as labels placed by hand in
 * a scroll area. Update fills FMessages, Relayout measures each text and records its position, and
 * Label makes the widget for one index. FMessages, FMessageLabels, FLabelY and FLabelH are
 * parallel arrays and must change together. A click goes from the label to MessageClicked, waits
 * in FPendingClick for a short timer and ends in Navigate, with the host's interface locked in
 * between.
 */
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikFrames.h"
#include "questionnaire/ui/uZeznawikMessages.h"

#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace uZeznawikControls {

// --- messages ----------------------------------------------------------------------------------

TMessageTypeEnum ZeznawikMessageType(const TZeznawikMessage& Message) {
  switch (Message.Weight) {
    case err_Info: return TMessageTypeEnum::mteInfo;
    case err_Low: return TMessageTypeEnum::mteLow;
    case err_Mid: return TMessageTypeEnum::mteMid;
    case err_High: return TMessageTypeEnum::mteHigh;
  }
  // A weight outside the four cases is shown as mteHigh, so an unknown value is not played down.
  return TMessageTypeEnum::mteHigh;
}

namespace {

// Appends in pre-order: a node's own messages come before those of its children. A message without
// an owner gets the mirror it was found on, so a click still has a target.
void Collect(TZeznawikBaseClass* Mirror, bool Deep, std::vector<TZeznawikMessageEntry>& Out) {
  for (const TZeznawikMessage& m : Mirror->UserMessages()) {
    TZeznawikMessageEntry e{m.Owner ? m.Owner : Mirror, m.Text, ZeznawikMessageType(m), {}};
    // A message about another form belongs to no mirror; a click opens
    // that form.
    if (std::shared_ptr<TZeznawikMessagesOtherFormul> record = m.ZeznawikMessagesOtherFormul) {
      e.Owner = nullptr;
      // The lambda holds its own shared_ptr, so the record lives as long as the entry or a copy of
      // it.
      e.ShowError = [record] { record->ShowError(); };
    }
    Out.push_back(std::move(e));
  }
  if (!Deep) return;
  for (TZeznawikBaseClass* c : Mirror->Childs()) Collect(c, true, Out);
}

// Type number and text form one string: type 2 with "Brak" gives "2Brak". The comparison is
// textual, so the order by type holds while the enum values have a single digit.
QString SortKey(const TZeznawikMessageEntry& m) {
  return QString::number(static_cast<int>(m.MessageType)) + m.Text;
}

}  // namespace

std::vector<TZeznawikMessageEntry> CollectZeznawikMessages(TZeznawikBaseClass* Mirror, bool Deep) {
  std::vector<TZeznawikMessageEntry> out;
  if (Mirror) Collect(Mirror, Deep, out);
  return out;
}

// Sorts pairs of key and old index, then moves the entries out in that order. An index occurs only
// once in the keys, so no entry is moved from twice.
void SortZeznawikMessages(std::vector<TZeznawikMessageEntry>& List) {
  // Keys once; exchanges keep equal keys in list order.
  std::vector<std::pair<QString, std::size_t>> keys;
  keys.reserve(List.size());
  for (std::size_t i = 0; i < List.size(); ++i) keys.emplace_back(SortKey(List[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TZeznawikMessageEntry> sorted;
  sorted.reserve(List.size());
  for (const auto& k : keys) sorted.push_back(std::move(List[k.second]));
  List = std::move(sorted);
}

// With no messages, or with a type that has no display record, only Text is set and the other
// fields keep their defaults.
TZeznawikMessagesSummary MakeMessagesSummary(int Errors, int Infos, TMessageTypeEnum Highest) {
  TZeznawikMessagesSummary s;
  s.Text = QStringLiteral("Błędy: %1, informacje: %2").arg(Errors).arg(Infos);
  TMessageTypeRec rec;
  if (Errors + Infos == 0 || !GetMessageTypeRec(Highest, rec)) return s;
  s.Filled = true;
  s.Background = rec.BackGroundColor;
  s.Border = 0xFFD3D3D3;
  s.TextColor = rec.TextColor;
  s.FontSize = rec.FontSize;
  s.Bold = rec.Bold;
  s.Italic = rec.Italic;
  return s;
}

// Created on first use. The pointers are not owned: a panel adds itself in its constructor and
// takes itself out in its destructor.
std::vector<TMessagesPanel*>& MessagesPanelList() {
  static std::vector<TMessagesPanel*> list;
  return list;
}

// --- a line ---------------------------------------------------------------------------------------

namespace {
constexpr int kLineHeight = 2;
constexpr int kMargin = 4;
}  // namespace

TMessageLabel::TMessageLabel(TMessagesPanel* Panel, const TZeznawikMessageEntry& Message)
    : QLabel(Panel), FMessagesPanel(Panel), FMessage(Message) {
  // Texts carry names from the settlement file: never read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setText(Message.Text);
  // The bottom margin is larger by kLineHeight to keep the text clear of the separator line.
  // MeasureHeight adds the same margins, so the two must be changed together.
  setContentsMargins(kMargin, kMargin, kMargin, kMargin + kLineHeight);
  TMessageTypeRec rec;
  if (GetMessageTypeRec(Message.MessageType, rec)) setFont(MessageTypeFont(rec));
  FLine = new QFrame(this);
  // Lets clicks on the bottom strip reach the label instead of ending in the line.
  FLine->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLine->setStyleSheet(QStringLiteral("border: none; border-bottom: 2px dashed black;"));
  FClickTimer.setSingleShot(true);
  FClickTimer.setInterval(kClickMs);
  setCursor(Panel->AllErrors() && Navigable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Without AllErrors the label ignores the mouse, so the hover and click handlers below do not
  // come into play.
  setAttribute(Qt::WA_TransparentForMouseEvents, !Panel->AllErrors());
}

bool TMessageLabel::Navigable() const { return FMessage.Owner != nullptr || bool(FMessage.ShowError); }

void TMessageLabel::SetUnderLineVisible(bool Value) { FLine->setVisible(Value); }

void TMessageLabel::RepaintLabel() {
  // Set before the type lookup, so it is true even when the type has no record and no style is
  // applied.
  FStyled = true;
  TMessageTypeRec rec;
  if (!GetMessageTypeRec(FMessage.MessageType, rec)) return;
  // The label's own sheet: a style sheet of the window around it would
  // otherwise win over its palette.
  setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                    .arg(QColor::fromRgba(rec.BackGroundColor).name(QColor::HexArgb),
                         QColor::fromRgba(rec.TextColor).name(QColor::HexArgb)));
  if (LineZeznawikFormul) FLine->setStyleSheet(QStringLiteral("border: none; border-bottom: 3px solid black;"));
}

void TMessageLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // The line is in no layout and has to be moved to the bottom edge by hand.
  FLine->setGeometry(0, height() - kLineHeight, width(), kLineHeight);
}

// Only reports the click. Navigation starts later from the panel's timer, because it can rebuild
// the list, and that would delete this label inside its own event handler.
void TMessageLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && FMessagesPanel->AllErrors()) FMessagesPanel->MessageClicked(this);
}

void TMessageLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (!FMessagesPanel->AllErrors() || !Navigable()) return;
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
}

void TMessageLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  QFont f = font();
  // Tests the font rather than Navigable, so it undoes just what enterEvent did.
  if (!f.underline()) return;
  f.setUnderline(false);
  setFont(f);
}

// --- the panel -------------------------------------------------------------------------------------

TMessagesPanel::TMessagesPanel(QWidget* Owner, bool AllErrors, uZeznawik::TZeznawik* Zeznawik)
    : QScrollArea(Owner), FAllErrors(AllErrors), FZeznawik(Zeznawik) {
  setObjectName(AllErrors ? QStringLiteral("ZeznawikMessagesPanel") : QStringLiteral("FormulVertscrollboxmessage"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!AllErrors) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Relayout sets the size of FContent itself; a resizable widget would be stretched by the scroll
  // area instead.
  setWidgetResizable(false);
  FContent = new QWidget;
  setWidget(FContent);
  // Single shot and restarted on each request, so a burst of resizes ends in one tick.
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(1);
  QObject::connect(&FResizeTimer, &QTimer::timeout, this, [this] { ResizeTick(); });
  FClickTimer.setSingleShot(true);
  FClickTimer.setInterval(TMessageLabel::kClickMs);
  QObject::connect(&FClickTimer, &QTimer::timeout, this, [this] { ClickTimerFired(); });
  MessagesPanelList().push_back(this);
}

TMessagesPanel::~TMessagesPanel() {
  StopAllTimers();
  // Destroying the panel between a click and its timer would otherwise leave the interface locked.
  // This has to run while FZeznawik is still set.
  ReleaseClickLock();
  auto& list = MessagesPanelList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The controller may already point to another panel, and that pointer must stay.
  if (FAllErrors && FZeznawik && FZeznawik->MessagesPanel == this) FZeznawik->MessagesPanel = nullptr;
}

void TMessagesPanel::SetZeznawik(uZeznawik::TZeznawik* Value) { FZeznawik = Value; }

// Takes the minimum, since lower enum values are more severe. An empty list gives mteNull.
TMessageTypeEnum TMessagesPanel::HighestMessageType() const {
  TMessageTypeEnum t = TMessageTypeEnum::mteNull;
  for (const TZeznawikMessageEntry& m : FMessages) t = std::min(t, m.MessageType);
  return t;
}

int TMessagesPanel::LabelsHeight() const {
  int h = 0;
  for (int x : FLabelH) h += x;
  return h;
}

// Compares addresses and does not dereference Mirror, so it can be asked about a pointer whose
// object may be gone. The controller itself also counts as live.
bool TMessagesPanel::IsLive(TZeznawikBaseClass* Mirror) const {
  if (!Mirror || !FZeznawik) return false;
  if (Mirror == FZeznawik) return true;
  const auto& list = FZeznawik->ObjectList();
  return std::find(list.begin(), list.end(), Mirror) != list.end();
}

void TMessagesPanel::FreeLabels() {
  for (TMessageLabel* l : FMessageLabels) delete l;
  FMessageLabels.clear();
}

void TMessagesPanel::Update(TZeznawikBaseClass* ZeznawikBaseClass) {
  // A call under the lock is dropped, and its argument is not remembered.
  if (FUpdateLock > 0) return;
  // Kept so that UpdateMessages can repeat the same request later.
  FZeznawikBaseClass = ZeznawikBaseClass;
  // A pending tick must not be lost: it is stopped for the rebuild and started again at the end.
  const bool timerWasActive = FResizeTimer.isActive();
  FResizeTimer.stop();
  setUpdatesEnabled(false);
  FreeLabels();
  FMessages.clear();
  if (FZeznawik || ZeznawikBaseClass) {
    std::vector<TZeznawikMessageEntry> list =
        ZeznawikBaseClass ? CollectZeznawikMessages(ZeznawikBaseClass, false) : CollectZeznawikMessages(FZeznawik, true);
    SortZeznawikMessages(list);
    FMessages.reserve(list.size());
    for (TZeznawikMessageEntry& m : list) {
      // The filter concerns fields in the full list only. Entries about other forms have a null
      // Owner, fail the cast and stay.
      if (!ZeznawikBaseClass)
        if (auto* f = dynamic_cast<TZeznawikField*>(m.Owner); f && !f->IsMessageVisibleInMainList()) continue;
      FMessages.push_back(std::move(m));
    }
  }
  // Relayout reads one slot per message, so the slots must exist first. Null means that the label
  // is not made yet.
  FMessageLabels.assign(FMessages.size(), nullptr);
  Relayout();
  // Scrolling makes labels only in the AllErrors list, so here all of them are made at once.
  if (!FAllErrors) {
    for (int i = 0; i < Count(); ++i) Label(i);
    if (FMessages.empty()) resize(width(), 0);
  }
  setUpdatesEnabled(true);
  if (timerWasActive) FResizeTimer.start();
  UpdateMessagePanelOnMainForm();
}

void ClearZeznawikMessageHeightCache() { ClearMessageTextHeights(); }

// At width 300 the text is wrapped at 292; a text 30 high then gives 30 + 8 + 2 = 40. The width is
// kept at 1 or more for a panel that has no size yet.
int TMessagesPanel::MeasureHeight(const TZeznawikMessageEntry& Message, int Width) const {
  // As a plain-text label with word wrap measures itself.
  return MessageTextHeight(Message.MessageType, font(), std::max(1, Width - 2 * kMargin), Message.Text) +
         2 * kMargin + kLineHeight;
}

TMessageLabel* TMessagesPanel::Label(int Index) {
  if (Index < 0 || Index >= Count()) return nullptr;
  // A reference to the slot, so the assignment below also stores the label for the next call.
  TMessageLabel*& l = FMessageLabels[static_cast<std::size_t>(Index)];
  if (l) return l;
  l = new TMessageLabel(this, FMessages[static_cast<std::size_t>(Index)]);
  // The label must be a child of FContent to scroll with it. Changing the parent leaves it hidden
  // until show().
  l->setParent(FContent);
  // The line separates neighbours, so the last message has none.
  l->SetUnderLineVisible(Index + 1 < Count());
  l->setGeometry(0, FLabelY[static_cast<std::size_t>(Index)], std::max(1, viewport()->width()),
                 FLabelH[static_cast<std::size_t>(Index)]);
  l->RepaintLabel();
  l->show();
  return l;
}

// Stacks the messages from the top: heights 40 and 60 give positions 0 and 40 and a content height
// of 100. Labels that already exist are moved, the others get their geometry in Label.
void TMessagesPanel::Relayout() {
  if (!FContent) return;
  const int w = std::max(1, viewport()->width());
  FLabelY.resize(FMessages.size());
  FLabelH.resize(FMessages.size());
  int y = 0;
  for (std::size_t i = 0; i < FMessages.size(); ++i) {
    const int h = MeasureHeight(FMessages[i], w);
    FLabelY[i] = y;
    FLabelH[i] = h;
    if (TMessageLabel* l = FMessageLabels[i]) l->setGeometry(0, y, w, h);
    y += h;
  }
  FContent->resize(w, y);
  if (FAllErrors) RepaintVisibleLabels();
}

// Positions only grow with the index, so the loop can stop at the first label below the view.
// Scrolled to 100 with a viewport 200 high, it makes the labels that touch 100 to 300.
void TMessagesPanel::RepaintVisibleLabels() {
  const int top = verticalScrollBar() ? verticalScrollBar()->value() : 0;
  const int bottom = top + viewport()->height();
  for (int i = 0; i < Count(); ++i) {
    const int y = FLabelY[static_cast<std::size_t>(i)];
    if (y > bottom) break;
    if (y + FLabelH[static_cast<std::size_t>(i)] >= top) Label(i);
  }
}

void TMessagesPanel::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  if (FAllErrors) RepaintVisibleLabels();
}

void TMessagesPanel::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Text heights depend on the width alone, so a change of height needs no new measuring.
  if (FContent && FContent->width() != viewport()->width()) Relayout();
  if (FAllErrors) ResetResizeTimer(false);
}

// The last call before the tick decides FUserRefresh: a resize that follows a user refresh sets it
// back to false.
void TMessagesPanel::ResetResizeTimer(bool UserRefresh) {
  FResizeTimer.stop();
  FUserRefresh = UserRefresh;
  FResizeTimer.start();
}

void TMessagesPanel::ResizeTick() {
  // With no scroll bar in view, only a refresh asked for by the user is carried out.
  if (!verticalScrollBar()->isVisible() && !FUserRefresh) return;
  Relayout();
  RepaintVisibleLabels();
}

void TMessagesPanel::StopAllTimers() {
  FResizeTimer.stop();
  StopClickTimers();
}

void TMessagesPanel::StopClickTimers() {
  FClickTimer.stop();
  for (TMessageLabel* l : FMessageLabels)
    if (l) l->ClickTimer()->stop();
}

void TMessagesPanel::UpdateMessagePanelOnMainForm() {
  // The summary belongs to the full list, and is left alone while FormulVisible is set.
  if (!FAllErrors || !FZeznawik || FZeznawik->FormulVisible) return;
  int infos = 0;
  for (const TZeznawikMessageEntry& m : FMessages)
    if (m.MessageType == TMessageTypeEnum::mteInfo) ++infos;
  // Whatever is not mteInfo counts as an error: 5 messages with 2 infos give 3 errors.
  const int errors = Count() - infos;
  FLastSummary = MakeMessagesSummary(errors, infos, HighestMessageType());
  IZeznawikControlsHost& host = ZeznawikControlsHost();
  host.SetMessagesSummary(FLastSummary);
  host.SetMessagesVisible(host.MessagesVisibleByUser() && Count() > 0);
}

// --- clicks ------------------------------------------------------------------------------------------

void TMessagesPanel::MessageClicked(TMessageLabel* Label) {
  if (!FAllErrors || !Label) return;
  // FClickLocked makes sure that several quick clicks take the lock once, to match the single
  // release.
  if (!FClickLocked && FZeznawik && FZeznawik->Host) {
    FZeznawik->Host->SetLockInterface(true);
    FClickLocked = true;
  }
  StopClickTimers();
  // A copy, because the label may be deleted before the timer fires. A further click replaces it
  // and restarts the wait, so only the last one is followed.
  FPendingClick = Label->Message();
  FClickTimer.start();
}

void TMessagesPanel::ReleaseClickLock() {
  if (!FClickLocked) return;
  // Cleared before the host is called, so a nested call finds nothing to release.
  FClickLocked = false;
  if (FZeznawik && FZeznawik->Host) FZeznawik->Host->SetLockInterface(false);
}

void TMessagesPanel::ClickTimerFired() {
  const TZeznawikMessageEntry message = FPendingClick;
  // Emptied before navigating, so a click that arrives during Navigate is not wiped afterwards.
  FPendingClick = {};
  // Navigation can destroy this panel; the guarded pointer tells whether its members may still be
  // touched.
  QPointer<TMessagesPanel> self(this);
  try {
    Navigate(message);
  } catch (...) {
    // Navigation errors are ignored.
  }
  if (self) ReleaseClickLock();
}

namespace {

// Walks up through the owners, starting with the node itself, and stops at the first item.
TZeznawikItem* NearestItem(TZeznawikBaseClass* Node) {
  for (TZeznawikBaseClass* m = Node; m; m = m->Owner())
    if (auto* i = dynamic_cast<TZeznawikItem*>(m)) return i;
  return nullptr;
}

// The same walk, but it goes on to the root and so keeps the outermost item.
TZeznawikItem* TopItem(TZeznawikBaseClass* Node) {
  TZeznawikItem* top = nullptr;
  for (TZeznawikBaseClass* m = Node; m; m = m->Owner())
    if (auto* i = dynamic_cast<TZeznawikItem*>(m)) top = i;
  return top;
}

// The binder of a field's control.
TZeznawikControl* ControlOf(TZeznawikField* Field) {
  QWidget* w = Field ? Field->ZeznawikControl() : nullptr;
  return w ? BinderOfControl(w) : nullptr;
}

}  // namespace

void TMessagesPanel::Navigate(const TZeznawikMessageEntry& Message) {
  uZeznawik::TZeznawik* z = FZeznawik;
  if (!z || !FAllErrors) return;
  // A dead owner becomes null; the entry can then still be followed through ShowError.
  TZeznawikBaseClass* owner = IsLive(Message.Owner) ? Message.Owner : nullptr;
  if (!owner && !Message.ShowError) return;
  IZeznawikControlsHost& host = ZeznawikControlsHost();
  TZeznawikField* focusedField = z->FocusedField();
  TZeznawikItem* item = owner ? NearestItem(owner) : nullptr;
  TZeznawikItem* top = owner ? TopItem(owner) : nullptr;
  if (top) {
    const bool wasOpen = top->ZeznawikFrame() != nullptr;
    bool back = false;
    // The host is asked only when the top item has no frame yet, and its refusal ends the
    // navigation.
    if (!wasOpen && !host.CheckDialog(z, back)) return;
    if (back || wasOpen)
      if (TZeznawikControl* c = ControlOf(focusedField)) c->SetFocus();
    // The question may have rebuilt the tree.
    if (!IsLive(owner)) return;
  }
  host.SetWaitCursor(true);
  // Puts both locks and the cursor back on every way out, early returns and exceptions included.
  // The old values are read before the locks are set below.
  struct TRestore {
    IZeznawikControlsHost& Host;
    uZeznawik::TZeznawik* Z;
    bool OldLock;
    bool OldFocusLock;
    ~TRestore() {
      Z->SetLockUpdateControls(OldLock);
      Z->LockSetFocusFirstControl = OldFocusLock;
      Host.SetWaitCursor(false);
    }
  } restore{host, z, z->LockUpdateControls(), z->LockSetFocusFirstControl};
  bool update = false;
  z->SetLockUpdateControls(true);
  z->LockSetFocusFirstControl = true;
  if (Message.ShowError) {
    // The update lock is given back before the other form opens, while the focus lock stays on
    // during the call.
    z->SetLockUpdateControls(restore.OldLock);
    Message.ShowError();
  } else if (auto* field = dynamic_cast<TZeznawikField*>(owner)) {
    if (item && item->ShowModalForm()) {
      // A modal item gets both locks back first, and its outer item's frame is made before its
      // own. This branch returns without UpdateControls.
      z->SetLockUpdateControls(restore.OldLock);
      z->LockSetFocusFirstControl = restore.OldFocusLock;
      if (top && item != top && !top->ZeznawikFrame()) top->CreateFrame(nullptr);
      if (IsLive(item)) item->CreateFrame(field);
      return;
    }
    if (!item) return;
    QWidget* control = field->ZeznawikControl();
    // The field already has the focus, so rebuilding its frame would gain nothing.
    if (item->ZeznawikFrame() && control && control->hasFocus()) return;
    item->CreateFrame(field);
    // Creating a frame can rebuild the tree, so each branch checks its node again before using it.
    if (!IsLive(field)) return;
    host.SetFocusedFieldClicked(field);
    if (TZeznawikControl* c = ControlOf(field)) c->SetFocus();
    update = true;
  } else if (auto* it = dynamic_cast<TZeznawikItem*>(owner)) {
    it->CreateFrame(nullptr);
    if (IsLive(it) && it->ZeznawikFrame()) ScrollControlIntoView(it->ZeznawikFrame());
    update = true;
  } else if (auto* col = dynamic_cast<TZeznawikCollection*>(owner)) {
    col->CreateCollectionFrame();
    if (IsLive(col) && col->ZeznawikBaseCollectionFrame())
      ScrollControlIntoView(col->ZeznawikBaseCollectionFrame());
    update = true;
  }
  // Released here and not left to the destructor, so that UpdateControls runs with the former lock
  // state.
  z->SetLockUpdateControls(restore.OldLock);
  z->LockSetFocusFirstControl = restore.OldFocusLock;
  if (update) z->UpdateControls();
}

}  // namespace uZeznawikControls
