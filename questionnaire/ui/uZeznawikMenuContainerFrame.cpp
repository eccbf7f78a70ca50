/*
 * Switches between two layouts for two persons' menus: two foldable menus stacked one above the
 * other, or one column of split buttons serving both. The menus are built first and stay alive in
 * both layouts, since a split button opens its section through the menu of the half that was
 * pressed. A press on a split button passes through the event filter, which records the half in
 * FKogo, and the click handler then reads it. Changes of width, of settlement kind or of a menu's
 * folding end in ApplyHeight, which sets the container's height, places the children and updates
 * the grid row. Visibility has to be switched before the height is taken, because GridRowHeight
 * depends on the layout shown.
 */
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"

#include "questionnaire/ui/uZeznawik.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

using uZeznawikMenu::TZeznawikMenuSection;

namespace {

const QString kBlack = QStringLiteral("color: #000000;");
const QString kGrey = QStringLiteral("color: #808080;");
// Index of the identification button among the split buttons. Its images are therefore numbers 9
// and 10, from 2 * 4 + 1 and 2 * 4 + 2.
constexpr int kIdentification = 4;

// For these two kinds the split buttons stay even in a narrow panel: FrameResize does not go back
// to the stacked menus.
bool IsSpouses(TDataTransfer_RodzajRozliczenia Kind) { return Kind == rrMalzonkowRazem || Kind == rrMalzonkowOsobno; }

}  // namespace

TZeznawikMenuContainerFrame::TZeznawikMenuContainerFrame(QWidget* AOwner, uZeznawik::TZeznawik* Zeznawik,
                                                         TZeznawikMenuFrame::TClock Clock)
    : QFrame(AOwner), FZeznawik(Zeznawik) {
  setObjectName(QStringLiteral("ZeznawikMenuContainerFrame"));
  ZeznawikMenuFrame1 = new TZeznawikMenuFrame(this, Zeznawik, Clock);
  ZeznawikMenuFrame1->setObjectName(QStringLiteral("ZeznawikMenuFrame1"));
  ZeznawikMenuFrame2 = new TZeznawikMenuFrame(this, Zeznawik, Clock);
  ZeznawikMenuFrame2->setObjectName(QStringLiteral("ZeznawikMenuFrame2"));
  ZeznawikMenuFrame1->SetKogo(kdPod);
  ZeznawikMenuFrame2->SetKogo(kdMal);
  ZeznawikMenuFrame1->Label1->setText(QStringLiteral("Podatnik"));
  ZeznawikMenuFrame2->Label1->setText(QStringLiteral("Małżonek"));
  // OnAnimation can run LayoutChildren, which uses LayoutPodatnikMalzonek without a check, so
  // nothing may start a menu's animation before the widgets below exist.
  for (TZeznawikMenuFrame* m : {ZeznawikMenuFrame1, ZeznawikMenuFrame2}) {
    m->OnExpand = [this](TZeznawikMenuFrame* s, int h) { MenuExpand(s, h); };
    m->OnCollapse = [this](TZeznawikMenuFrame* s) { MenuCollapse(s); };
    m->OnAnimation = [this](TZeznawikMenuFrame*) { LayoutChildren(); };
    m->OnEndAnimation = [this](TZeznawikMenuFrame* s) { MenuEndAnimation(s); };
  }

  LayoutPodatnikMalzonek = new QWidget(this);
  LayoutPodatnikMalzonek->setObjectName(QStringLiteral("LayoutPodatnikMalzonek"));
  auto* header = new TZeznawikMenuRectangle(LayoutPodatnikMalzonek);
  header->setObjectName(QStringLiteral("rPodatnikMalzonek"));
  header->SetFill(QColor(0xF0, 0xF0, 0xF0));
  Label1 = new QLabel(QStringLiteral("Podatnik"), header);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Małżonek"), header);
  Label2->setObjectName(QStringLiteral("Label2"));
  for (QLabel* l : {Label1, Label2}) {
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(kGrey);
  }
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The order of these two arrays must match kZeznawikMenuSectionRows and TZeznawikMenuSection,
  // because SplitClick casts the same index to a section.
  TZeznawikMenuRectangle** rects[] = {&rPrzychodyWPolsce, &rPrzychodyZagraniczne, &rUlgiOdliczenia, &rZaliczki,
                                      &rDaneIdentyfikacyjne};
  TSpeedButton** buttons[] = {&btnPrzychodyWPolsce, &btnPrzychodyZagraniczne, &btnUlgiOdliczenia, &btnZaliczki,
                              &btnDaneIdentyfikacyjne};
  // Runs on across the rows, two images a row: row 0 gets Image1 and Image2, row 4 gets Image9 and
  // Image10.
  int number = 1;
  for (int i = 0; i < 5; ++i) {
    const uZeznawikMenu::TZeznawikMenuSectionRow& row = uZeznawikMenu::kZeznawikMenuSectionRows[i];
    auto* r = new TZeznawikMenuRectangle(LayoutPodatnikMalzonek);
    r->setObjectName(QString::fromLatin1(row.Rect));
    r->SetFill(SetSkyRadialGradient());
    *rects[i] = r;
    auto* b = new TSpeedButton(r);
    b->setObjectName(QString::fromLatin1(row.Button));
    b->setText(QString::fromUtf8(row.Caption));
    b->setAutoRepeat(false);
    b->ShowFocusBorder = false;
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive only while a mouse button is held, and
    // IdentificationHover needs them during plain hovering.
    b->setMouseTracking(true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: #000080; }"));
    b->installEventFilter(this);
    b->OnClick = [this, i] { SplitClick(i); };
    *buttons[i] = b;
    FSplitButtons.push_back(b);
    FSplitRects.push_back(r);
    for (int half = 0; half < 2; ++half) {
      auto* image = new QLabel(r);
      image->setObjectName(QStringLiteral("Image%1").arg(number++));
      image->setAlignment(Qt::AlignCenter);
      // The images lie on top of the button, so they must let the mouse through or they would
      // swallow presses near its edges.
      image->setAttribute(Qt::WA_TransparentForMouseEvents);
      SetImage(image, QStringLiteral("Add"));
      FImages.push_back(image);
    }
  }

  SetSplitRowVisible(false);
  // Animation is off only for this initial fold and comes back on for later ones.
  ZeznawikMenuFrame2->SetAnimationEnabled(false);
  ZeznawikMenuFrame2->SetExpanded(false);
  ZeznawikMenuFrame2->SetAnimationEnabled(true);
  ApplyHeight(ZeznawikMenuFrame1->height() + ZeznawikMenuFrame2->height());
  // Folding above may have raised the flag through MenuCollapse; the height is already applied, so
  // no end of animation needs to set it.
  FSetHightAnimation = false;
}

TZeznawikMenuContainerFrame::~TZeznawikMenuContainerFrame() {
  // The buttons are child widgets, deleted by the base destructor after this body, so the filter
  // comes off while the vector still exists.
  for (TSpeedButton* b : FSplitButtons) b->removeEventFilter(this);
}

QGridLayout* TZeznawikMenuContainerFrame::GridCellItem() const {
  if (FGridCellItem) return FGridCellItem;
  return parentWidget() ? qobject_cast<QGridLayout*>(parentWidget()->layout()) : nullptr;
}

// Returns the flag and not the widget's isVisible(), which is also false while a parent is hidden.
bool TZeznawikMenuContainerFrame::SplitRowVisible() const { return FSplitRowVisible; }

int TZeznawikMenuContainerFrame::SplitRowHeight() const {
  // 25 + 5 * (2 + 32) + 2 = 197, the same sum LayoutChildren runs through: the fifth button ends
  // at 195 and the last margin closes the row.
  return kSplitHeaderHeight + 5 * (kSplitMargin + kSplitButtonHeight) + kSplitMargin;
}

int TZeznawikMenuContainerFrame::GridRowHeight() const {
  if (FSplitRowVisible) return SplitRowHeight();
  return ZeznawikMenuFrame1->height() + ZeznawikMenuFrame2->height();
}

QSize TZeznawikMenuContainerFrame::sizeHint() const { return {kWideWidth, height()}; }

void TZeznawikMenuContainerFrame::SetImage(QLabel* Image, const QString& Icon) {
  Image->setPixmap(QPixmap::fromImage(FormViewIcon(Icon)));
  // The pixmap does not carry its icon's name, so the name is kept beside it as a property.
  Image->setProperty("IconName", Icon);
}

void TZeznawikMenuContainerFrame::SetSplitRowVisible(bool Value) {
  FSplitRowVisible = Value;
  LayoutPodatnikMalzonek->setVisible(Value);
  ZeznawikMenuFrame1->setVisible(!Value);
  ZeznawikMenuFrame2->setVisible(!Value);
}

// The children are placed explicitly because setFixedHeight sends no immediate resize event when
// the height is unchanged or the widget is hidden.
void TZeznawikMenuContainerFrame::ApplyHeight(int Height) {
  setFixedHeight(Height);
  LayoutChildren();
  UpdateGridCellItem();
}

void TZeznawikMenuContainerFrame::UpdateGridCellItem() {
  QGridLayout* grid = GridCellItem();
  if (!grid) return;
  const int index = grid->indexOf(this);
  // The container may not have been added to the grid yet; there is then no row to adjust.
  if (index < 0) return;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  // Overwrites the earlier minimum, so the row can shrink as well as grow. It is one more than the
  // content: 198 for the split buttons' 197.
  grid->setRowMinimumHeight(row, GridRowHeight() + 1);
  grid->invalidate();
}

void TZeznawikMenuContainerFrame::LayoutChildren() {
  const int w = contentsRect().width();
  ZeznawikMenuFrame1->setGeometry(0, 0, w, ZeznawikMenuFrame1->height());
  ZeznawikMenuFrame2->setGeometry(0, ZeznawikMenuFrame1->height(), w, ZeznawikMenuFrame2->height());
  LayoutPodatnikMalzonek->setGeometry(0, 0, w, SplitRowHeight());
  if (QWidget* header = LayoutPodatnikMalzonek->findChild<QWidget*>(QStringLiteral("rPodatnikMalzonek"))) {
    header->setGeometry(0, 0, w, kSplitHeaderHeight);
    Label1->setGeometry(8, 0, w / 2 - 8, kSplitHeaderHeight);
    // Subtracting w / 2 instead of halving again keeps odd widths exact: at 401 the label starts
    // at 200, is 193 wide and ends 8 before the edge.
    Label2->setGeometry(w / 2, 0, w - w / 2 - 8, kSplitHeaderHeight);
  }
  int y = kSplitHeaderHeight;
  for (std::size_t i = 0; i < FSplitRects.size(); ++i) {
    y += kSplitMargin;
    FSplitRects[i]->setGeometry(0, y, w, kSplitButtonHeight);
    FSplitButtons[i]->setGeometry(0, 0, w, kSplitButtonHeight);
    FImages[2 * i]->setGeometry(4, 0, 24, kSplitButtonHeight);
    FImages[2 * i + 1]->setGeometry(w - 28, 0, 24, kSplitButtonHeight);
    FImages[2 * i]->raise();
    FImages[2 * i + 1]->raise();
    y += kSplitButtonHeight;
  }
}

void TZeznawikMenuContainerFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  const bool widthChanged = Event->oldSize().width() != Event->size().width();
  LayoutChildren();
  // ApplyHeight itself causes resize events; reacting to width alone keeps a mere change of height
  // from choosing the layout again.
  if (widthChanged) FrameResize();
}

// At 401 the split buttons appear, at 400 the stacked menus return, unless the settlement is a
// spouses' one. The lock covers ApplyHeight, whose grid update can resize the container again;
// such a nested event still places the children but does not switch the layout.
void TZeznawikMenuContainerFrame::FrameResize() {
  if (FResizeLock) return;
  FResizeLock = true;
  if (width() > kWideWidth && !FSplitRowVisible) {
    SetSplitRowVisible(true);
    ApplyHeight(SplitRowHeight());
  } else if (width() <= kWideWidth && !IsSpouses(FRodzajRozliczenia)) {
    SetSplitRowVisible(false);
    ApplyHeight(ZeznawikMenuFrame1->height() + ZeznawikMenuFrame2->height());
  }
  FResizeLock = false;
}

// The identification images are refreshed before the comparison, so they follow the data even when
// the kind is unchanged. An image is checked when that person's list, index 0 or 1, has entries; a
// missing list counts as empty.
void TZeznawikMenuContainerFrame::UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) {
  if (FZeznawik) {
    const auto& section = FZeznawik->DaneIdentyfikacyjne;
    const bool pod = !section.empty() && section[0]->Count() > 0;
    const bool mal = section.size() > 1 && section[1]->Count() > 0;
    SetImage(Image(9), pod ? QStringLiteral("Checked") : QStringLiteral("Add"));
    SetImage(Image(10), mal ? QStringLiteral("Checked") : QStringLiteral("Add"));
  }
  if (Value == FRodzajRozliczenia) return;
  FRodzajRozliczenia = Value;
  SetSplitRowVisible(IsSpouses(Value));
  ApplyHeight(GridRowHeight());
}

void TZeznawikMenuContainerFrame::OpenPodatnik(bool Animation) {
  if (FSplitRowVisible) return;
  ZeznawikMenuFrame1->SetAnimationEnabled(Animation);
  ZeznawikMenuFrame1->SetExpanded(true);
  // Switched back on whatever Animation was, so that later folding is animated.
  ZeznawikMenuFrame1->SetAnimationEnabled(true);
}

void TZeznawikMenuContainerFrame::MenuExpand(TZeznawikMenuFrame* Sender, int Height) {
  TZeznawikMenuFrame* other = Sender == ZeznawikMenuFrame1 ? ZeznawikMenuFrame2 : ZeznawikMenuFrame1;
  const bool otherUnfolded = other->Expanded();
  other->SetExpanded(false);
  // With the other menu folded, the container grows at once to give the opening one room. If the
  // other was unfolded, the height waits for MenuEndAnimation, as one menu shrinks while the other
  // grows.
  if (!otherUnfolded) ApplyHeight(Height + other->height());
  FSetHightAnimation = true;
}

void TZeznawikMenuContainerFrame::MenuCollapse(TZeznawikMenuFrame*) { FSetHightAnimation = true; }

void TZeznawikMenuContainerFrame::MenuEndAnimation(TZeznawikMenuFrame*) {
  update();
  // The flag is raised by an expand or a collapse; without it the end of an animation only
  // repaints.
  if (!FSetHightAnimation) return;
  ApplyHeight(ZeznawikMenuFrame1->height() + ZeznawikMenuFrame2->height());
  // A height is final once neither menu moves any more.
  if (!ZeznawikMenuFrame1->AnimationRunning() && !ZeznawikMenuFrame2->AnimationRunning()) FSetHightAnimation = false;
}

// On a button 400 wide, X below 180 is the taxpayer's, above 220 the spouse's, and 180 to 220
// nobody's.
TKogoDane TZeznawikMenuContainerFrame::HalfAt(const QWidget* Button, int X) const {
  const int w = Button->width();
  if (X < w / 2 - kBandWidth / 2) return kdPod;
  if (X > w / 2 + kBandWidth / 2) return kdMal;
  return kdUndef;
}

void TZeznawikMenuContainerFrame::SplitClick(int Section) {
  QWidget* anchor = FSplitButtons[static_cast<std::size_t>(Section)];
  // A press in the middle band leaves FKogo undefined: identification then opens nothing, while
  // the other sections below fall back to the taxpayer's menu.
  if (Section == kIdentification) {
    if (FKogo == kdMal)
      ZeznawikMenuFrame2->OpenDaneIdentyfikacyjne();
    else if (FKogo == kdPod)
      ZeznawikMenuFrame1->OpenDaneIdentyfikacyjne();
    return;
  }
  TZeznawikMenuFrame* menu = FKogo == kdMal ? ZeznawikMenuFrame2 : ZeznawikMenuFrame1;
  menu->ShowSectionMenu(static_cast<TZeznawikMenuSection>(Section), anchor);
}

void TZeznawikMenuContainerFrame::HighlightWords(bool Podatnik, bool Malzonek) {
  Label1->setStyleSheet(Podatnik ? kBlack : kGrey);
  Label2->setStyleSheet(Malzonek ? kBlack : kGrey);
}

// Only identification hides its images here, since they follow the hovered half; the other
// sections keep theirs.
void TZeznawikMenuContainerFrame::SectionLeave(int Section) {
  HighlightWords(false, false);
  FSplitRects[static_cast<std::size_t>(Section)]->SetFill(SetSkyRadialGradient());
  if (Section == kIdentification) {
    Image(9)->hide();
    Image(10)->hide();
  }
}

void TZeznawikMenuContainerFrame::IdentificationHover(int X) {
  TSpeedButton* b = FSplitButtons[kIdentification];
  TZeznawikMenuRectangle* r = FSplitRects[kIdentification];
  switch (HalfAt(b, X)) {
    case kdPod:
      Image(9)->show();
      Image(10)->hide();
      HighlightWords(true, false);
      r->SetFills({SetSkyRadialGradient(), SetWhiteToSkyGradient()});
      break;
    case kdMal:
      Image(9)->hide();
      Image(10)->show();
      HighlightWords(false, true);
      r->SetFills({SetSkyRadialGradient(), SetSkyToWhiteGradient()});
      break;
    default:
      // The middle band looks as if the mouse had left the button, matching a click there, which
      // does nothing.
      SectionLeave(kIdentification);
      break;
  }
}

bool TZeznawikMenuContainerFrame::eventFilter(QObject* Watched, QEvent* Event) {
  const auto it = std::find(FSplitButtons.begin(), FSplitButtons.end(), Watched);
  if (it == FSplitButtons.end()) return QFrame::eventFilter(Watched, Event);
  const int section = static_cast<int>(it - FSplitButtons.begin());
  auto* button = static_cast<QWidget*>(Watched);
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
      // The filter sees the press before the button does, so FKogo is set by the time the click
      // handler reads it.
      FKogo = HalfAt(button, static_cast<QMouseEvent*>(Event)->position().toPoint().x());
      break;
    case QEvent::MouseMove:
      if (section == kIdentification) IdentificationHover(static_cast<QMouseEvent*>(Event)->position().toPoint().x());
      break;
    case QEvent::Enter:
      // These buttons serve both persons, so both words darken at once; identification waits for a
      // move to learn the half.
      if (section != kIdentification) HighlightWords(true, true);
      break;
    case QEvent::Leave:
      SectionLeave(section);
      break;
    default:
      break;
  }
  // The base filter returns false, so the button still handles the event itself.
  return QFrame::eventFilter(Watched, Event);
}
