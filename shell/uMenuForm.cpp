/*
 * Builds the section menus and runs them from opening to choice. ShowMenu finds or creates a
 * window for the requested frame classes, loads the present topics and the click handler into its
 * frames, fits the window to the screen and unrolls it. Each frame turns a topic table into
 * buttons, and a click on one travels through a short timer to Raise, which hides the window and
 * calls the handler. Windows are hidden, not destroyed, after a choice, so ShowMenu resets
 * whatever the last showing left behind: wide mode, pressed topics, scroll position and height.
 */
#include "shell/uMenuForm.h"

#include "formview/uColorUtils.h"
#include "shell/uCore.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QScreen>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace zeznawik_menu {

namespace {

// Gives an empty icon when the core, its icon module or the named picture is absent; the "+"
// button then still has its text.
QIcon MenuIcon(const char* name) {
  if (!Core || !Core->IconsModule()) return {};
  const QImage& image = Core->IconsModule()->ImageByName(QLatin1String(name));
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Wide enough for the longest topic caption.
constexpr int kTopicWidth = 370;

const QString kPodatnika = QStringLiteral("podatnika");
const QString kMalzonka = QStringLiteral("ma\u0142\u017conka");

}  // namespace

// ---- the "+" button's hint ----------------------------------------------------------------------

TCornerButton::TCornerButton(QWidget* parent) : QToolButton(parent) {}
// The popup is created without a parent, so Qt does not free it along with the button.
TCornerButton::~TCornerButton() { delete FPopup; }

// The timer's existence marks that popup and label exist too: all three are made at the first hint
// that isn't blank and dropped together at a blank one. Later hints only replace the label's text,
// so the popup is built once.
void TCornerButton::SetHint(const QString& value) {
  FHint = value;
  if (value.trimmed().isEmpty()) {
    FHintTimer.reset();
    delete FPopup;
    FPopup = nullptr;
    FLabel = nullptr;
    return;
  }
  if (!FHintTimer) {
    FPopup = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    FPopup->setObjectName(QStringLiteral("CornerButtonHint"));
    FPopup->setStyleSheet(QStringLiteral("#CornerButtonHint { border: 1px solid #A9A9A9; background: #FFFFFF; }"));
    auto* l = new QVBoxLayout(FPopup);
    l->setContentsMargins(1, 11, 1, 1);
    FLabel = new QLabel(FPopup);
    FLabel->setAlignment(Qt::AlignCenter);
    l->addWidget(FLabel);
    FHintTimer = std::make_unique<QTimer>();
    FHintTimer->setInterval(500);
    FHintTimer->setSingleShot(true);
    connect(FHintTimer.get(), &QTimer::timeout, this, &TCornerButton::HintTimerTimer);
  }
  FLabel->setText(QLatin1Char(' ') + value + QLatin1Char(' '));
}

// The popup is sized from the text plus the layout's margins and centred under the button. A text
// of 40 by 16 gives a popup of 42 by 29; with the button's middle at x 500, it starts at 500 - 21
// = 479.
void TCornerButton::HintTimerTimer() {
  if (!FPopup) return;
  const QSize text = FLabel->fontMetrics().size(0, FLabel->text());
  FPopup->resize(text.width() + 2, text.height() + 13);
  const QPoint under = mapToGlobal(QPoint(width() / 2, height()));
  FPopup->move(under.x() - FPopup->width() / 2, under.y());
  FPopup->show();
}

void TCornerButton::enterEvent(QEnterEvent* e) {
  QToolButton::enterEvent(e);
  if (FHintTimer) FHintTimer->start();
}

// Stopping the timer as well as hiding the popup matters: a mouse that leaves within the 500 ms
// would otherwise get a hint for a button it is no longer on.
void TCornerButton::leaveEvent(QEvent* e) {
  QToolButton::leaveEvent(e);
  if (FHintTimer) FHintTimer->stop();
  if (FPopup) FPopup->hide();
}

// ---- a section frame -------------------------------------------------------------------------

TCustomMenuFrame::TCustomMenuFrame(QWidget* owner, const QString& baseText, const std::vector<TMenuTopicRow>& topics)
    : QFrame(owner), FBaseText(baseText) {
  // The style sheet selects by this object name, which keeps the border and white background from
  // spreading to the child widgets.
  setObjectName(QStringLiteral("rBackground"));
  setStyleSheet(QStringLiteral("#rBackground { background: white; border: 1px solid #A9A9A9; border-radius: 4px; }"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 6, 8, 8);
  TopLayout = new QWidget(this);
  auto* top = new QHBoxLayout(TopLayout);
  top->setContentsMargins(0, 0, 0, 0);
  Image1 = new QLabel(TopLayout);
  Image1->setFixedSize(48, 48);
  top->addWidget(Image1);
  const QString green = QStringLiteral("color: #014F01; font-weight: bold;");
  lCaption = new QLabel(FBaseText, TopLayout);
  lCaption->setObjectName(QStringLiteral("lCaption"));
  lCaption->setStyleSheet(green);
  top->addWidget(lCaption, 1);
  lMultiCaption = new QLabel(QStringLiteral("Kogo"), TopLayout);
  lMultiCaption->setObjectName(QStringLiteral("lMultiCaption"));
  lMultiCaption->setStyleSheet(green);
  lMultiCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lMultiCaption->hide();
  top->addWidget(lMultiCaption);
  v->addWidget(TopLayout);

  MainLayout = new QWidget(this);
  FGroupGrid = new QGridLayout(MainLayout);
  FGroupGrid->setContentsMargins(0, 4, 0, 0);
  v->addWidget(MainLayout);
  QWidget* group = nullptr;
  QVBoxLayout* groupLayout = nullptr;
  for (const TMenuTopicRow& t : topics) {
    // A non-empty group text opens a new group, and an empty one adds the row to the group before.
    // The first row opens a group even without a text, so groupLayout is set before a button needs
    // it.
    if (!group || t.Group[0] != '\0') {
      group = new QWidget(MainLayout);
      auto* row = new QHBoxLayout(group);
      row->setContentsMargins(0, 2, 0, 2);
      auto* heading = new QLabel(QString::fromUtf8(t.Group), group);
      heading->setStyleSheet(QStringLiteral("color: grey;"));
      heading->setFixedWidth(120);
      heading->setWordWrap(true);
      row->addWidget(heading, 0, Qt::AlignTop);
      auto* buttons = new QWidget(group);
      groupLayout = new QVBoxLayout(buttons);
      groupLayout->setContentsMargins(0, 0, 0, 0);
      groupLayout->setSpacing(2);
      row->addWidget(buttons, 1);
      // The group's row is the list's size before the group is appended, so the groups stand in
      // rows 0, 1, 2 and so on. SetWideMode(false) restores the same places from the list's
      // indexes.
      FGroupGrid->addWidget(group, int(FGroups.size()), 0);
      FGroups << group;
    }
    auto* b = new QToolButton(groupLayout->parentWidget());
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFixedSize(kTopicWidth, 24);
    b->setStyleSheet(QStringLiteral("QToolButton { text-align: left; }"));
    if (t.Bold) {
      QFont f = b->font();
      f.setBold(true);
      b->setFont(f);
    }
    if (!t.Visible) b->setVisible(false);
    // A max of -1 marks a repeatable topic. Its "+" is a child of the topic button and is placed
    // by hand: x = 370 - 24 = 346 and 20 wide, so it ends 4 pixels before the right edge. The
    // other methods find the "+", and the way back to its topic, through this parent link.
    if (t.max == -1) {
      auto* add = new TCornerButton(b);
      add->setIcon(MenuIcon("Add"));
      add->setText(QStringLiteral("+"));
      add->setGeometry(kTopicWidth - 24, 2, 20, 20);
    }
    groupLayout->addWidget(b);
  }

  // The table's entries go to the buttons in their vertical order.
  layout()->activate();
  for (QWidget* g : FGroups) g->layout()->activate();
  QList<QToolButton*> buttons;
  // TCornerButton is itself a QToolButton, so the search also finds the "+" buttons. They must be
  // left out, or each would use up a table entry and shift the captions after it.
  for (QToolButton* b : findChildren<QToolButton*>())
    if (!qobject_cast<TCornerButton*>(b)) buttons << b;
  const auto y = [this](QToolButton* b) { return b->mapTo(this, QPoint(0, 0)).y(); };
  // The sort is stable, so buttons with an equal y keep the order in which findChildren returned
  // them.
  std::stable_sort(buttons.begin(), buttons.end(), [&](QToolButton* a, QToolButton* b) { return y(a) < y(b); });
  for (qsizetype i = 0; i < buttons.size() && i < qsizetype(topics.size()); ++i) {
    const TMenuTopicRow& t = topics[std::size_t(i)];
    QToolButton* b = buttons[i];
    FMenuItems.push_back({t.id, QString::fromUtf8(t.Caption), t.max, b, false});
    b->setText(QString::fromUtf8(t.Caption));
    b->setProperty("Tag", int(t.id));
    connect(b, &QToolButton::clicked, this, [this, b] { MenuButtonClick(b); });
    if (t.max == -1)
      if (auto* add = b->findChild<TCornerButton*>()) {
        add->SetHint(QStringLiteral("Dodaj"));
        connect(add, &QToolButton::clicked, this, [this, add] { AddButtonClick(add); });
      }
  }
  // One-shot timers of 1 ms put the real work after the click: the button's clicked signal has
  // returned before the window is hidden and the handler runs.
  for (QTimer* t : {&FMenuButtonClickTimer, &FAddButtonClickTimer}) {
    t->setInterval(1);
    t->setSingleShot(true);
  }
  connect(&FMenuButtonClickTimer, &QTimer::timeout, this, &TCustomMenuFrame::MenuButtonClickTimerTimer);
  connect(&FAddButtonClickTimer, &QTimer::timeout, this, &TCustomMenuFrame::AddButtonClickTimerTimer);
  // No topic is checked yet, so this first call hides all the "+" buttons.
  UpdateButtons();
  adjustSize();
}

TCustomMenuFrame::~TCustomMenuFrame() = default;

TMenuItemIDDynArray TCustomMenuFrame::CheckedItems() const {
  TMenuItemIDDynArray r;
  for (const TMenuItemInternal& m : FMenuItems)
    if (m.checked) r.push_back(m.id);
  return r;
}

// Replaces the whole selection: topics missing from the list are cleared, and ids this frame has
// no row for are ignored. Only the flags change, so UpdateButtons must follow for the buttons to
// show them.
void TCustomMenuFrame::SetCheckedItems(const TMenuItemIDDynArray& value) {
  for (TMenuItemInternal& m : FMenuItems) m.checked = std::find(value.begin(), value.end(), m.id) != value.end();
}

// Any value other than kdMal is captioned as the taxpayer, including the initial kdUndef.
void TCustomMenuFrame::SetKogo(TKogoDane value) {
  FKogo = value;
  lMultiCaption->setText(value == kdMal ? QStringLiteral("Ma\u0142\u017conka") : QStringLiteral("Podatnika"));
  UpdateCaptions();
}

// A lone frame names the person in its caption, as in "Odliczenia i ulgi podatnika". In a pair the
// caption is the bare section title, because lMultiCaption above each frame names the person.
void TCustomMenuFrame::UpdateCaptions() {
  if (FMultiFrame) lCaption->setText(FBaseText);
  else lCaption->setText(FBaseText + QLatin1Char(' ') + (FKogo == kdMal ? kMalzonka : kPodatnika));
}

// Brings the buttons in line with the stored flags. The buttons are checkable, so a click toggles
// them by itself; this call puts back the state the flags hold. A "+" shows only on a checked
// topic.
void TCustomMenuFrame::UpdateButtons() {
  for (TMenuItemInternal& m : FMenuItems) {
    m.btn->setChecked(m.checked);
    if (m.max == -1)
      if (auto* add = m.btn->findChild<TCornerButton*>()) add->setVisible(m.checked);
  }
}

QToolButton* TCustomMenuFrame::TopicButton(TMenuID id) const {
  for (const TMenuItemInternal& m : FMenuItems)
    if (m.id == id) return m.btn;
  return nullptr;
}

TCornerButton* TCustomMenuFrame::AddButton(TMenuID id) const {
  QToolButton* b = TopicButton(id);
  return b ? b->findChild<TCornerButton*>() : nullptr;
}

// Both kinds of click share FClickedSender, so a second click before the timer fires replaces the
// first. Raise clears it once the choice is handled.
void TCustomMenuFrame::MenuButtonClick(QObject* sender) {
  FClickedSender = sender;
  FMenuButtonClickTimer.start();
}

void TCustomMenuFrame::AddButtonClick(QObject* sender) {
  FClickedSender = sender;
  FAddButtonClickTimer.start();
}

void TCustomMenuFrame::MenuButtonClickTimerTimer() {
  FMenuButtonClickTimer.stop();
  Raise(FClickedSender, mi_OpenOrNew);
}

void TCustomMenuFrame::AddButtonClickTimerTimer() {
  FAddButtonClickTimer.stop();
  // Raise looks topics up by their own button, so the "+" is swapped for its parent, the topic
  // button.
  Raise(FClickedSender ? FClickedSender->parent() : nullptr, mi_AddNew);
}

// The topic is marked checked before it is copied, so the handler receives it as present even when
// it was just chosen for the first time. A button that matches no topic leaves the item at
// item_Unknown, and the handler is still called. The window is hidden before the call, so whatever
// the handler opens does not compete with the popup.
void TCustomMenuFrame::Raise(QObject* button, TMenuItemAction action) {
  TMenuItemInternal item;
  for (TMenuItemInternal& m : FMenuItems)
    if (m.btn == button) {
      m.checked = true;
      item = m;
    }
  FClickedSender = nullptr;
  if (QWidget* form = window()) form->hide();
  if (OnClickMenu) OnClickMenu(this, FKogo, item, action);
}

// Switches between one column of groups and two. The base class answers 0 for the wide height, so
// callers ask CanWideMode before turning it on, as ShowMenu does.
void TCustomMenuFrame::SetWideMode(bool value) {
  if (value == FWideMode) return;
  FWideMode = value;
  if (value) {
    // The narrow size is kept here because the fixed wide size overwrites it; going back restores
    // exactly this one.
    FOrgSize = size();
    // The groups between the first and the last flow into a second column.
    for (int i = 0; i < FGroups.size(); ++i) {
      FGroupGrid->removeWidget(FGroups[i]);
      // With four groups, numbers 0 and 3 go to rows 0 and 1 of the left column, and numbers 1 and
      // 2 to rows 0 and 1 of the right.
      const bool left = i == 0 || i == FGroups.size() - 1;
      FGroupGrid->addWidget(FGroups[i], left ? (i == 0 ? 0 : 1) : i - 1, left ? 0 : 1);
    }
    setFixedSize(FOrgSize.width() * 2, WideModeHeight());
  } else {
    for (int i = 0; i < FGroups.size(); ++i) {
      FGroupGrid->removeWidget(FGroups[i]);
      FGroupGrid->addWidget(FGroups[i], i, 0);
    }
    setFixedSize(FOrgSize);
  }
}

// Hides the section caption of every frame in a pair; SetMultiIndex(0) then brings it back on the
// first. The order counts: called after SetMultiIndex, this method would hide the first frame's
// caption again.
void TCustomMenuFrame::SetMultiFrame(bool value) {
  if (value == FMultiFrame) return;
  FMultiFrame = value;
  lCaption->setVisible(!value);
  lMultiCaption->setVisible(value);
  UpdateCaptions();
  Image1->setVisible(!value || FMultiIndex <= 0);
  if (!value) {
    lCaption->setVisible(true);
    Image1->setVisible(false);
  }
}

void TCustomMenuFrame::SetMultiIndex(int value) {
  if (value == FMultiIndex) return;
  FMultiIndex = value;
  lCaption->setVisible(value == 0);
  // isVisibleTo asks whether the caption would show if the frame did. isVisible would answer false
  // here as long as the window itself is still hidden.
  Image1->setVisible(lCaption->isVisibleTo(this));
}

// ---- the four sections ---------------------------------------------------------------------------

TPrzychodyMenuFrame::TPrzychodyMenuFrame(QWidget* owner)
    : TCustomMenuFrame(owner, QStringLiteral("Przychody w Polsce"),
                       {{przych_SP, "Stosunek pracy", "o d   p \u0142 a t n i k a", 1},
                        {przych_Emer, "Emerytura, renta", "", 1},
                        {przych_prawa, "Prawa autorskie", "", 1},
                        {przych_PIT11, "PIT-11 (sam lub z PIT-R)", "", -1},
                        {przych_PITR, "PIT-R (bez PIT-11)", "", -1},
                        {przych_PIT11A40A, "PIT-40A/11A", "", -1},
                        {przych_PIT8C, "PIT-8C", "", -1},
                        {przych_DG, "Dzia\u0142alno\u015b\u0107 gospodarcza", "w\u0142asna dzia\u0142alno\u015b\u0107", -1},
                        {przych_DzialOsob, "Dzia\u0142alno\u015b\u0107 osobista", "", 1},
                        {przych_Najem, "Najem, dzier\u017cawa", "", 1},
                        {przych_dsprBezKS, "Dzia\u0142y specjalne produkcji rolnej - bez ksi\u0105g", "", 1},
                        {przych_DSPRzKS, "Dzia\u0142y specjalne produkcji rolnej - z ksi\u0119gami", "", -1},
                        {ryczalt_DG, "Dzia\u0142alno\u015b\u0107 gospodarcza", "RYCZA\u0141T", -1},
                        {ryczalt_Najem, "Najem, dzier\u017cawa", "", -1},
                        {ryczalt_DSPRbezKS, "Sprzeda\u017c przetworzonych produkt\u00f3w rolnych", "", -1},
                        {przych_rzeczy, "Odp\u0142atne zbycie rzeczy", "i n n e", 1},
                        {przych_nieruchomosciIprawa, "Odp\u0142atne zbycie nieruchomo\u015bci i praw maj\u0105tkowych", "", 1},
                        {przych_kapitaly, "Kapita\u0142y pieni\u0119\u017cne", "", 1},
                        {przych_inne, "Inne \u017ar\u00f3d\u0142a", "", 1},
                        {przych_DochodyDzieci, "Dochody ma\u0142oletnich dzieci", "", 1, false, false}}) {}

int TPrzychodyMenuFrame::GetWideModeHeight() const {
  // The heights the layouts give (a frame not shown yet has not laid its
  // groups out). The first and the last group stand in the left column,
  // the others in the right one: the taller column counts.
  const auto h = [](const QWidget* w) { return std::max(w->height(), w->sizeHint().height()); };
  const int top = h(TopLayout);
  const int margin = FGroupGrid->contentsMargins().top();
  const int spacing = std::max(0, FGroupGrid->verticalSpacing());
  int left = 0, right = 0, rightCount = 0;
  for (int i = 0; i < FGroups.size(); ++i) {
    if (i == 0 || i == FGroups.size() - 1) {
      left += h(FGroups[i]);
    } else {
      right += h(FGroups[i]);
      ++rightCount;
    }
  }
  // The left column holds two groups and so one gap, the right one a gap fewer than its groups.
  // With heights 180, 130, 80, 130 and a spacing of 6, left is 180 + 130 + 6 = 316 and right 130 +
  // 80 + 6 = 216. A top of 48 and a margin of 4 then give 48 + 4 + 316 + 24 = 392.
  if (FGroups.size() > 1) left += spacing;
  if (rightCount > 1) right += spacing * (rightCount - 1);
  return top + margin + std::max(left, right) + 10 + 14;
}

// Every row here has a max of -1, so each topic gets a "+" once it is present.
TPrzychodyZagranicaMenuFrame::TPrzychodyZagranicaMenuFrame(QWidget* owner)
    : TCustomMenuFrame(owner, QStringLiteral("Przychody zagranicze"),
                       {{przych_zagr_SP, "Stosunek pracy", " od p\u0142atnika ", -1},
                        {przych_zagr_Emer, "Emerytura, renta", "", -1},
                        {przych_zagr_prawa, "Prawa autorskie", "", -1},
                        {przych_zagr_DG, "Dzia\u0142alno\u015b\u0107 gospodarcza", "w\u0142asna dzia\u0142alno\u015b\u0107", -1},
                        {przych_zagr_DzialOsob, "Dzia\u0142alno\u015b\u0107 osobista", "", -1},
                        {przych_zagr_Najem, "Najem, dzier\u017cawa", "", -1},
                        {ryczalt_zagr_DG, "Dzia\u0142alno\u015b\u0107 gospodarcza", "RYCZA\u0141T", -1},
                        {ryczalt_zagr_Najem, "Najem, dzier\u017cawa", "", -1},
                        {ryczalt_zagr_DSPRbezKS, "Sprzeda\u017c przetworzonych produkt\u00f3w rolnych", "", -1},
                        {przych_zagr_rzeczy, "Odp\u0142atne zbycie rzeczy", "i n n e", -1},
                        {przych_zagr_nieruchomosciIprawa, "Odp\u0142atne zbycie nieruchomo\u015bci i praw maj\u0105tkowych", "", -1},
                        {przych_zagr_kapitaly, "Kapita\u0142y pieni\u0119\u017cne", "", -1},
                        {przych_zagr_inne, "Inne \u017ar\u00f3d\u0142a", "", -1}}) {}

// Two groups, deductions from income and from tax. Only the donations and the child relief are
// repeatable.
TOdliczeniaMenuFrame::TOdliczeniaMenuFrame(QWidget* owner)
    : TCustomMenuFrame(owner, QStringLiteral("Odliczenia i ulgi"),
                       {{odlicz_darowizny, "Odliczenie darowizn i krwiodawstwa", "o d   d o c h o d u", -1, true},
                        {odlicz_rehabilitacja, "Odliczenie rehabilitacji", "", 1, true},
                        {odlicz_internet, "Odliczenie internetu", "", 1, true},
                        {odlicz_ikze, "Odliczenie wp\u0142at IKZE", "", 1},
                        {odlicz_zwrotSwiadczen, "Zwrot nienale\u017cnie pobranych \u015bwiadcze\u0144", "", 1},
                        {odlicz_noweTechnologie, "Odliczenie wydatk\u00f3w na nowe technologie", "", 1},
                        {odlicz_OdDochodu, "Inne odliczenia", "", 1},
                        {odlicz_ulgaNaDzieci, "Ulga na dzieci", "o d   p o d a t k u", -1, true},
                        {odlicz_ulgaAbolicyjna, "Ulga abolicyjna", "", 1, true},
                        {odlicz_wyszkolenieUczniow, "Ulga za wyszkolenie uczni\u00f3w", "", 1},
                        {odlicz_umowaAktywizacyjna, "Ulga z tytu\u0142u umowy aktywizacyjnej", "", 1},
                        {odlicz_OdPodatku, "Inne ulgi", "", 1}}) {}

// No row is repeatable, so this section has no "+" at all. The last row has an empty group text
// and therefore stands under the contributions heading.
TZaliczkiMenuFrame::TZaliczkiMenuFrame(QWidget* owner)
    : TCustomMenuFrame(owner, QStringLiteral("Zaliczki i sk\u0142adki"),
                       {{zaliczki_skala, "wg skali (PIT-36/PIT-37)", "z a l i c z k i\nn a   p o d a t e k", 1},
                        {zaliczki_pit36L, "liniowy (PIT-36L)", "", 1},
                        {zaliczki_pit38, "od papier\u00f3w, udzia\u0142\u00f3w, akcji (PIT-38)", "", 1},
                        {zaliczki_PIT39, "od zbycia nieruchomo\u015bci i praw maj\u0105tkowych (PIT-39)", "", 1},
                        {zaliczki_PIT28, "od rycza\u0142tu (PIT-28)", "", 1},
                        {skladki_ZUS_KRUS, "ZUS / KRUS", "sk\u0142adki\nn a   u b e z p i e c z e n i a", 1},
                        {ryczalt_Zwolnienie, "Dodatkowe informacje rycza\u0142t", "", 1}}) {}

// ---- the window ----------------------------------------------------------------------------------

std::function<QRect(QWidget*)> TMenuForm::ScreenOverride;

// A static inside the function is made at the first call, so the list exists whenever a window
// registers itself.
QList<TMenuForm*>& TMenuForm::MenuForms() {
  static QList<TMenuForm*> list;
  return list;
}

// takeLast removes the window from the list before it is deleted, so the loop ends even though the
// destructor also edits the list.
void TMenuForm::FreeMenuForms() {
  while (!MenuForms().isEmpty()) delete MenuForms().takeLast();
}

TMenuForm::TMenuForm(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("MenuForm"));
  FScroll = new QScrollArea(this);
  FScroll->setObjectName(QStringLiteral("MenuScroll"));
  FScroll->setFrameShape(QFrame::NoFrame);
  FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content keeps the size ShowMenu gives it; a resizable one would be stretched or squeezed
  // to the viewport as the window is fitted.
  FScroll->setWidgetResizable(false);
  FContent = new QWidget;
  FScroll->setWidget(FContent);
  // The line is a child of the window and not of the scrolled content, so it stays at the bottom
  // edge while the frames scroll.
  rLine = new QWidget(this);
  rLine->setObjectName(QStringLiteral("rLine"));
  rLine->setStyleSheet(QStringLiteral("background: white; border: 1px solid #A9A9A9;"));
  FAnimatedFloat = new QVariantAnimation(this);
  FAnimatedFloat->setDuration(500);
  FAnimatedFloat->setEasingCurve(QEasingCurve::OutQuad);
  connect(FAnimatedFloat, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    setFixedHeight(qRound(v.toDouble()));
    // Rounding can reach the full height before the animation's end: at a target of 400, a value
    // of 399.6 already gives 400, and the remaining steps are skipped.
    if (height() == FOrgHeight) FAnimatedFloat->stop();
  });
  MenuForms() << this;
}

// A window deleted by its owner also leaves the list this way, so ShowMenu and FreeMenuForms don't
// meet a dead pointer.
TMenuForm::~TMenuForm() { MenuForms().removeAll(this); }

TMenuForm* TMenuForm::ShowMenu(QWidget* Sender, const std::vector<TFrameDataRecord>& FrameDataRecord,
                               const TMenuItemClickEvent& MenuItemClickEvent) {
  if (FrameDataRecord.empty()) return nullptr;
  TMenuForm* form = nullptr;
  for (TMenuForm* f : MenuForms()) {
    // A window is reused only for the same classes in the same order. The type_info objects are
    // compared by value, since their addresses need not be unique for a type.
    if (f->FClasses.size() != FrameDataRecord.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < FrameDataRecord.size(); ++i)
      if (*f->FClasses[i] != *FrameDataRecord[i].CustomMenuFrameClass) same = false;
    if (same) {
      form = f;
      break;
    }
  }
  if (!form) {
    QWidget* owner = Core && Core->MainWindow ? dynamic_cast<QWidget*>(Core->MainWindow) : nullptr;
    form = new TMenuForm(owner);
    for (std::size_t i = 0; i < FrameDataRecord.size(); ++i) {
      TCustomMenuFrame* frame = FrameDataRecord[i].Create(form);
      // Changing the parent hides a widget in Qt, which is why show() has to follow.
      frame->setParent(form->FContent);
      frame->show();
      if (FrameDataRecord.size() > 1) {
        frame->SetMultiFrame(true);
        frame->SetMultiIndex(int(i));
      }
      form->FMenuFrameList << frame;
      form->FClasses.push_back(FrameDataRecord[i].CustomMenuFrameClass);
    }
  }
  // A window already open is returned untouched: it keeps its earlier handler, pressed topics and
  // place.
  if (form->isVisible()) return form;
  form->rLine->raise();
  for (int i = 0; i < form->FMenuFrameList.size(); ++i) {
    TCustomMenuFrame* frame = form->FMenuFrameList[i];
    // Back to one column first, because the test for wide mode below measures the narrow height.
    frame->SetWideMode(false);
    frame->OnClickMenu = MenuItemClickEvent;
    frame->SetCheckedItems(FrameDataRecord[std::size_t(i)].CheckedItems);
    frame->UpdateButtons();
  }
  const QPoint at = Sender ? Sender->mapToGlobal(QPoint(0, Sender->height())) : QPoint(0, 0);
  QRect screen;
  if (ScreenOverride) screen = ScreenOverride(Sender);
  else if (QScreen* s = Sender && Sender->screen() ? Sender->screen() : QGuiApplication::primaryScreen())
    screen = s->geometry();
  // QRect::bottom() is the last row inside the rectangle, so a screen of 1080 rows from 0 gives
  // 1079 + 1 = 1080. This is a coordinate, not a height, when the screen starts elsewhere than 0.
  const int screenHeight = screen.isValid() ? screen.bottom() + 1 : 768;
  int top = at.y();
  if (form->FMenuFrameList.size() == 1) {
    TCustomMenuFrame* only = form->FMenuFrameList.first();
    // Only a lone frame may go wide, as a pair already fills two columns. On a screen 768 high, a
    // menu 620 high at y 120 would end at 740, past 728, and so turns wide.
    if (only->CanWideMode() && top + only->height() > screenHeight - 40) only->SetWideMode(true);
  }
  int x = 0, height = 0;
  for (TCustomMenuFrame* frame : form->FMenuFrameList) {
    frame->move(x, 0);
    x += frame->width();
    height = frame->height();
  }
  form->FContent->setFixedSize(x, height);
  // Higher than the screen leaves room for (even wide): the frames scroll,
  // so every entry can be reached.
  const int screenTop = screen.isValid() ? screen.top() : 0;
  // For a screen of 768 rows from 0 this leaves 688. The floor of 100 keeps a usable window on a
  // very low screen.
  const int room = std::max(100, screenHeight - screenTop - 80);
  int width = x;
  int shown = height;
  if (height > room) {
    shown = room;
    // The scroll bar's width is added to the window so that it does not cover the frames' right
    // edge; the horizontal bar below adds its height for the same reason.
    width += form->FScroll->verticalScrollBar()->sizeHint().width();
    form->FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  } else {
    form->FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Wider than the screen (the spouses' two columns on a 1024 px screen):
  // the frames scroll sideways too, and the window stays on the screen.
  const int screenLeft = screen.isValid() ? screen.left() : 0;
  const int screenWidth = screen.isValid() ? screen.width() : 1024;
  if (width > screenWidth) {
    width = screenWidth;
    shown += form->FScroll->horizontalScrollBar()->sizeHint().height();
    form->FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  } else {
    form->FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Keeps the right edge on the screen, then the left. With a width of 400 on a screen from 0 to
  // 1280, a button at x 900 gives min(900, 880) = 880. The width was capped above, so the two
  // limits cannot conflict.
  const int left = std::max(screenLeft, std::min(at.x(), screenLeft + screenWidth - width));
  form->FScroll->verticalScrollBar()->setValue(0);
  form->FScroll->horizontalScrollBar()->setValue(0);
  // The scroll area has its full size from the start while only the window's height grows, so the
  // animation uncovers the menu instead of laying it out again at each step.
  form->FScroll->setGeometry(0, 0, width, shown);
  form->setFixedWidth(width);
  // Must be set before the animation starts, since its step handler compares the height with this
  // value to know when to stop.
  form->FOrgHeight = shown;
  form->rLine->setGeometry(0, shown - 1, width, 1);
  // A menu that would end too low moves up: 500 high at y 400 on a 768 screen starts at 768 - 500
  // - 40 = 228. The check of the top edge comes last and so wins.
  if (top + shown > screenHeight - 40) top = screenHeight - shown - 40;
  if (top < screenTop) top = screenTop;
  form->move(left, top);
  // Zero height before show() prevents a flash of the full-size window before the unrolling
  // begins.
  form->setFixedHeight(0);
  form->show();
  // A reused window may have been hidden in mid-animation, so an earlier run is ended before the
  // new range is set.
  form->FAnimatedFloat->stop();
  form->FAnimatedFloat->setStartValue(0.0);
  form->FAnimatedFloat->setEndValue(double(shown));
  form->FAnimatedFloat->start();
  return form;
}

}  // namespace zeznawik_menu
