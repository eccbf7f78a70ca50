/*
 * Builds collapsible summary sections and stacks them in one column inside a scrollable page. A
 * frame is the current one from its constructor until FinishLoading, which records its full
 * height, collapses it, enters it as a row of the parent grid and gives it an index.
 * AfterConstruction uses that index, so it has to come later. From then on a height change passes
 * through UpdateGridCell into the grid's row value, and from there into the grid's total height.
 * Frame and grid point at each other without ownership, so each one's destructor detaches it from
 * the other.
 */
#include "summary/uPodsumowanieBaseFrame.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/uComponents.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieHost.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Stored without ownership: whoever sets the host must reset it to nullptr before the host goes.
IPodsumowanieHost* gHost = nullptr;
// Holds finished frames only, in the order they completed FinishLoading; the destructor takes a
// frame out again.
QList<TPodsumowanieBaseFrame*> gFrames;
TPodsumowanieBaseFrame* gCurrent = nullptr;

// A widget without the property counts as 0, because an invalid QVariant converts to 0.
int TagOf(const QWidget* w) { return w->property("Tag").toInt(); }

// The caption bar: no fill, only its bottom side as a dashed light-grey line.
class TTopBar : public QFrame {
 public:
  explicit TTopBar(QWidget* Parent) : QFrame(Parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(QColor(0xD3, 0xD3, 0xD3));
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(0, height() - 1, width(), height() - 1);
  }
};

}  // namespace

IPodsumowanieHost* PodsumowanieHost() { return gHost; }
void SetPodsumowanieHost(IPodsumowanieHost* Host) { gHost = Host; }

// --- TPodsumowanieGridPanelLayout --------------------------------------------------------------

TPodsumowanieGridPanelLayout::TPodsumowanieGridPanelLayout(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

TPodsumowanieGridPanelLayout::~TPodsumowanieGridPanelLayout() {
  // The frames die with the grid's children: none may reach the grid then.
  for (TRowItem& r : FRows)
    if (auto* f = qobject_cast<TPodsumowanieBaseFrame*>(r.Control)) f->FGridPanelLayout = nullptr;
}

// Forgets the rows but deletes nothing: the controls stay children of the grid. Clearing the back
// pointers stops a later resize or destruction of a frame from looking for its row here.
void TPodsumowanieGridPanelLayout::ResetGrid() {
  for (TRowItem& r : FRows)
    if (auto* f = qobject_cast<TPodsumowanieBaseFrame*>(r.Control)) f->FGridPanelLayout = nullptr;
  FRows.clear();
}

// The row starts with Absolute false, so it follows the control's own height until a caller
// switches it to Value. The explicit show is needed because setParent hides a widget.
int TPodsumowanieGridPanelLayout::AddControl(QWidget* Control) {
  if (Control->parentWidget() != this) Control->setParent(this);
  FRows.push_back({Control, false, Control->height()});
  Control->show();
  Relayout();
  return RowCount() - 1;
}

// Closes the gap between the rows; the grid's own fixed height changes only with the next
// UpdateHeight.
void TPodsumowanieGridPanelLayout::RemoveControl(QWidget* Control) {
  const int i = RowOf(Control);
  if (i < 0) return;
  FRows.erase(FRows.begin() + i);
  Relayout();
}

int TPodsumowanieGridPanelLayout::RowOf(const QWidget* Control) const {
  for (std::size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].Control == Control) return int(i);
  return -1;
}

void TPodsumowanieGridPanelLayout::SetRowValue(int Index, int Value) {
  if (Index < 0 || Index >= RowCount()) return;
  FRows[std::size_t(Index)].Value = Value;
  Relayout();
}

// Sums the real heights of the controls, not the row values, so a changed value must have gone
// through SetRowValue first. Rows of 30 and 200 make a grid of 230. The Relayout call also covers
// an unchanged total, where no resize event comes.
void TPodsumowanieGridPanelLayout::UpdateHeight() {
  int h = 0;
  for (const TRowItem& r : FRows) h += r.Control->height();
  setFixedHeight(h);
  Relayout();
  if (OnUpdateHeight) OnUpdateHeight();
}

void TPodsumowanieGridPanelLayout::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Relayout();
}

void TPodsumowanieGridPanelLayout::Relayout() {
  // setGeometry can lead back here through a frame's resizeEvent and UpdateGridCell; the flag
  // makes such a nested call do nothing.
  if (FRelayout) return;
  FRelayout = true;
  int y = 0;
  for (const TRowItem& r : FRows) {
    // An absolute row forces its value on the control, any other keeps the height the control has.
    // With heights 30 and 200 the tops come out at 0 and 30.
    const int h = r.Absolute ? r.Value : r.Control->height();
    r.Control->setGeometry(0, y, width(), h);
    y += h;
  }
  FRelayout = false;
}

// --- TPodsumowanieScrollBox --------------------------------------------------------------------

TPodsumowanieScrollBox::TPodsumowanieScrollBox(QWidget* Parent) : QScrollArea(Parent) {
  setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, while a height fixed by the content itself still
  // holds and is scrolled.
  setWidgetResizable(true);
}

QScrollBar* TPodsumowanieScrollBox::HScrollBar() const { return horizontalScrollBar(); }
QScrollBar* TPodsumowanieScrollBox::VScrollBar() const { return verticalScrollBar(); }

// --- TPodsumowanieBaseFrame --------------------------------------------------------------------

TPodsumowanieBaseFrame::TPodsumowanieBaseFrame(QWidget* AOwner) : QFrame(AOwner) {
  gCurrent = this;
  resize(kDesignedWidth, kDesignedHeight);
  FTopBar = new TTopBar(this);
  FTopBar->setObjectName(QStringLiteral("TopBar"));
  FTopBar->setGeometry(0, 0, kDesignedWidth, kTopBarHeight);
  FExpanderImage = new TImage(FTopBar);
  FExpanderImage->setObjectName(QStringLiteral("ExpanderImage"));
  FExpanderImage->setGeometry(0, 0, 18, kTopBarHeight);
  FExpanderImage->setScaledContents(false);
  FExpanderImage->setAlignment(Qt::AlignCenter);
  FItemCaption = new QLabel(FTopBar);
  FItemCaption->setObjectName(QStringLiteral("ItemCaption"));
  FItemCaption->setTextFormat(Qt::PlainText);
  FItemCaption->setWordWrap(false);
  QFont f = FItemCaption->font();
  f.setBold(true);
  f.setPointSizeF(13);
  FItemCaption->setFont(f);
  // Created after the image and the caption, so it lies above both and a click anywhere on the bar
  // toggles the frame.
  FExpanderButton = new TSpeedButton(FTopBar);
  FExpanderButton->setObjectName(QStringLiteral("ExpanderButton"));
  FExpanderButton->setAutoRaise(true);
  FExpanderButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  FExpanderButton->setFocusPolicy(Qt::NoFocus);
  FExpanderButton->OnClick = [this] { ExpanderButtonClick(); };
  FContent = new QWidget(this);
  FContent->setObjectName(QStringLiteral("Content"));
  FContent->setGeometry(0, kTopBarHeight, kDesignedWidth, kDesignedHeight - kTopBarHeight);
}

// Each place that holds a raw pointer to the frame is cleared here. FGridPanelLayout is already
// null when the grid is being destroyed first, which keeps RemoveControl off its rows.
TPodsumowanieBaseFrame::~TPodsumowanieBaseFrame() {
  if (gCurrent == this) gCurrent = nullptr;
  gFrames.removeAll(this);
  // The controls die with the children after this: they forget the frame.
  for (uPodsumowanie::IPodsumowanieControl* c : FControlList) c->SetParentPodsumowanieFrame(nullptr);
  FControlList.clear();
  if (FGridPanelLayout) FGridPanelLayout->RemoveControl(this);
}

void TPodsumowanieBaseFrame::FinishLoading() {
  if (gCurrent == this) gCurrent = nullptr;
  // The height at this moment becomes the expanded height, so the frame must have its final size
  // before the call.
  FHeightInternal = height();
  // Set to true so that SetExpanded(false) below does not return early as unchanged.
  FExpanded = true;
  ShowExpanderIcon();
  SetExpanded(false);
  setObjectName(QString());
  if (auto* grid = qobject_cast<TPodsumowanieGridPanelLayout*>(parentWidget())) {
    FGridPanelLayout = grid;
    const int row = grid->AddControl(this);
    // From here the row's height comes from its value, which UpdateGridCell keeps equal to the
    // frame's height.
    grid->Row(row).Absolute = true;
    grid->SetRowValue(row, height());
  }
  if (IPodsumowanieHost* host = PodsumowanieHost()) {
    host->SetPodsumowanieTabFrameIndex(host->PodsumowanieTabFrameIndex() + 1);
    FFrameIndex = host->PodsumowanieTabFrameIndex();
  } else {
    // Without a host the numbering follows the list: with two finished frames the next gets 3.
    FFrameIndex = int(gFrames.size()) + 1;
  }
  gFrames.append(this);
  // Opens UpdateGridCell; until now the resizes made while building did not reach the grid.
  FLoaded = true;
  if (FGridPanelLayout) FGridPanelLayout->UpdateHeight();
}

// Makes tags distinct between frames: tag 7 in frame 3 becomes 307. Needs the index from
// FinishLoading and must run once per frame, since a second run would add the offset again. Base
// tags have to stay below 100 to keep the ranges apart.
void TPodsumowanieBaseFrame::AfterConstruction() {
  for (uPodsumowanie::IPodsumowanieControl* c : FControlList) {
    QWidget* w = c->Widget();
    w->setProperty("Tag", TagOf(w) + 100 * FFrameIndex);
  }
}

void TPodsumowanieBaseFrame::ShowExpanderIcon() {
  FExpanderImage->SetBitmap(FormViewIcon(FExpanded ? QStringLiteral("ListUp") : QStringLiteral("ListDown")));
}

void TPodsumowanieBaseFrame::SetExpanded(bool Value) {
  if (Value == FExpanded) return;
  FExpanded = Value;
  FContent->setVisible(Value);
  // The content keeps its expanded height even while hidden; only the frame itself shrinks to the
  // bar.
  FContent->resize(FContent->width(), std::max(0, FHeightInternal - kTopBarHeight));
  ShowExpanderIcon();
  resize(width(), Value ? FHeightInternal : kTopBarHeight);
  UpdateGridCell();
}

// On a collapsed frame the value is only remembered and takes effect at the next expansion.
void TPodsumowanieBaseFrame::SetHeightInternal(int Value) {
  FHeightInternal = Value;
  if (FExpanded) {
    resize(width(), Value);
    UpdateGridCell();
  }
}

void TPodsumowanieBaseFrame::SetKogo(TKogoDanePIT Value) { FKogo = Value; }

bool TPodsumowanieBaseFrame::HasErrors() const {
  for (uPodsumowanie::IPodsumowanieControl* c : FControlList) {
    TIntf<IDataTransferItem> item = c->DataTransferItem();
    if (item && item->ErrorCount() > 0) return true;
  }
  return false;
}

void TPodsumowanieBaseFrame::AddKogoToCaption(TPITFormul* Document) {
  if (Document) AddKogoToCaption(Document->Kogo());
}

// Appends to the present caption, so a second call adds a second suffix. Any value other than
// kogo_malzonka gets the taxpayer's.
void TPodsumowanieBaseFrame::AddKogoToCaption(TKogoDanePIT Kogo) {
  FItemCaption->setText(FItemCaption->text() +
                        (Kogo == kogo_malzonka ? QStringLiteral(" małżonka") : QStringLiteral(" podatnika")));
}

void TPodsumowanieBaseFrame::ExpanderButtonClick() { SetExpanded(!FExpanded); }

int TPodsumowanieBaseFrame::GridRow() const { return FGridPanelLayout ? FGridPanelLayout->RowOf(this) : -1; }

void TPodsumowanieBaseFrame::AddControl(uPodsumowanie::IPodsumowanieControl* Control) {
  // A control is listed once however often it registers, so its tag is shifted once too.
  if (!FControlList.contains(Control)) FControlList.append(Control);
}

void TPodsumowanieBaseFrame::RemoveControl(uPodsumowanie::IPodsumowanieControl* Control) {
  FControlList.removeAll(Control);
}

void TPodsumowanieBaseFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  FTopBar->setGeometry(0, 0, width(), kTopBarHeight);
  FExpanderImage->setGeometry(0, 0, 18, kTopBarHeight);
  FItemCaption->setGeometry(18, 0, std::max(0, width() - 18), kTopBarHeight);
  FExpanderButton->setGeometry(0, 0, width(), kTopBarHeight);
  FContent->setGeometry(0, kTopBarHeight, width(), FContent->height());
  UpdateGridCell();
}

// A hidden frame gets its resize event only when shown: every change of
// height made here reaches the grid at once.
void TPodsumowanieBaseFrame::UpdateGridCell() {
  if (!FLoaded || !FGridPanelLayout) return;
  const int row = FGridPanelLayout->RowOf(this);
  if (row < 0) return;
  // Ends the recursion: SetRowValue resizes the frame, whose resizeEvent comes back here and finds
  // the value already equal.
  if (FGridPanelLayout->Row(row).Value == height()) return;
  FGridPanelLayout->SetRowValue(row, height());
  HeightChanged();
  FGridPanelLayout->UpdateHeight();
}

// --- module operations -------------------------------------------------------------------------

const QList<TPodsumowanieBaseFrame*>& PodsumowanieFrameList() { return gFrames; }
TPodsumowanieBaseFrame* CurrentPodsumowanieFrame() { return gCurrent; }

// Returns the former frame so that a caller can put it back afterwards.
TPodsumowanieBaseFrame* SetCurrentPodsumowanieFrame(TPodsumowanieBaseFrame* Frame) {
  TPodsumowanieBaseFrame* former = gCurrent;
  gCurrent = Frame;
  return former;
}

// Newest first. Each frame leaves the list before it is deleted, and the list is checked anew
// every round, so frames that vanish during a deletion do no harm.
void FreePodsumowanieFrames() {
  while (!gFrames.isEmpty()) delete gFrames.takeLast();
}

void ScrollPodsumowanieControlIntoView(QWidget* Control) {
  if (!Control) return;
  TPodsumowanieScrollBox* box = nullptr;
  QWidget* w = Control->parentWidget();
  // Climbs at most 50 parents and does not go past the window.
  for (int i = 0; w && i < 50; ++i, w = w->parentWidget()) {
    if ((box = qobject_cast<TPodsumowanieScrollBox*>(w))) break;
    if (w->isWindow()) break;
  }
  if (!box || !box->widget() || !box->HScrollBar() || !box->VScrollBar()) return;
  QWidget* content = box->widget();
  // mapTo needs an ancestor of the control.
  if (!content->isAncestorOf(Control)) return;
  const int y = Control->mapTo(content, QPoint(0, 0)).y();
  QScrollBar* v = box->VScrollBar();
  const int visibleTop = v->value();
  const int visibleBottom = v->value() + box->viewport()->height();
  // Keeps a margin of 50 pixels. With 0 to 400 visible, a control at 380 of height 20 reaches 450
  // and scrolls to 330; one at 20 asks for -30, which the scroll bar limits to its minimum.
  if (y + Control->height() + 50 > visibleBottom || y < visibleTop + 50) v->setValue(y - 50);
}

QString ChooseKogoAnalytic(TPITFormul* Document, TKogoDanePIT Kogo, const QString& AnalyticPodatnik,
                           const QString& AnalyticMalzonek) {
  // The spouse's analytic needs all of these together: a TPITO attached to a TPIT36 or TPIT37,
  // joint settlement, and the spouse as the person. A null document or owner fails the cast and
  // yields the taxpayer's.
  if (auto* o = dynamic_cast<dokumenty::TPITO*>(Document)) {
    TPITFormul* owner = o->OwnerFormul();
    const bool scale = dynamic_cast<dokumenty::TPIT36*>(owner) || dynamic_cast<dokumenty::TPIT37*>(owner);
    if (scale && o->Rozliczenie() && o->Rozliczenie()->RodzajRozliczenia() == rrMalzonkowRazem &&
        Kogo == kogo_malzonka)
      return AnalyticMalzonek;
  }
  return AnalyticPodatnik;
}

// A missing item or an empty row list counts as true; only a sum that was computed as zero, or one
// that threw, gives false.
bool HasNonzeroDisabledSumator(IDataTransferItem* Item) {
  if (!Item) return true;
  const QString rows = Item->GetSumatorObliczeniowki();
  if (rows.isEmpty()) return true;
  try {
    return !GetSumatorTotalEx(rows, 1).IsZero();
  } catch (...) {
    return false;
  }
}
