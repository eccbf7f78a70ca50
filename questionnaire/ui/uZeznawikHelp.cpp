/*
 * Offers help on questionnaire labels and buttons and fills the context menu of the edits. A label
 * or button owns a list of help controllers; a click either runs the single controller or opens a
 * popup whose entries run theirs. Button and label share the code that builds this popup and
 * brings it up to date from the list just before it is needed. Its entries keep raw pointers into
 * the list, so a controller must outlive the menu that names it.
 */
#include "questionnaire/ui/uZeznawikHelp.h"

#include "questionnaire/ui/uZeznawikControl.h"

#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/uPopupMenuControl.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <algorithm>

namespace uZeznawikControls {

// --- one piece of help -----------------------------------------------------------------------------

void THelpController::Run() const {
  IZeznawikControlsHost& host = ZeznawikControlsHost();
  switch (FHelpType) {
    case htPlikiPomocy: {
      QString html = host.GetPlikiPomocy(Analytic, QString());
      // An identifier without help of its own may name a legal-basis node.
      if (html.trimmed().isEmpty()) html = host.GetPlikiPomocy(QString(), Analytic);
      // When both lookups come back blank, the tooltip is still requested, with that blank text.
      ShowWebBrowserTooltip(Caption, html);
      break;
    }
    case htPodstawaPrawna:
      ShowWebBrowserTooltip(Caption, host.GetPodstawaPrawna(Analytic, QString()));
      break;
    case htResourceHTML:
      // Here Analytic is the name of the help file and goes first, the reverse of the argument
      // order in the other tooltip calls.
      ShowWebBrowserTooltipHelpFile(Analytic, Caption);
      break;
    case htResourceHTML2:
      host.ShowHelpMenuHtml(Caption, Analytic, HTMLIndex);
      break;
    case htText:
      ShowWebBrowserTooltip(Caption, Text);
      break;
  }
}

namespace {

// One controller runs; several open the menu under the control.
// The entries not yet in the menu are added to it, the menu made first.
TZeznawikMenu* MenuOf(const std::vector<std::unique_ptr<THelpController>>& List, TZeznawikMenu*& Menu,
                      std::size_t& Entries, QWidget* Owner) {
  // Entries counts the controllers that already have a menu item. With 2 in the menu and 3 in the
  // list, only index 2 is added. An empty list creates no menu, so the result can be null.
  if (Entries < List.size()) {
    if (!Menu) Menu = new TZeznawikMenu(Owner);
    for (; Entries < List.size(); ++Entries) {
      const THelpController* c = List[Entries].get();
      // The entry captures the controller's address, not its list position. The unique_ptr keeps
      // that address stable when the vector reallocates.
      Menu->Add(c->Caption)->OnItemClick = [c] { c->Run(); };
    }
  }
  return Menu;
}

// Callers pass ZeznawikMenu() as the argument, so the menu already holds every controller when it
// is opened here.
void RunHelpOf(const std::vector<std::unique_ptr<THelpController>>& List, TZeznawikMenu* Menu, QWidget* Control) {
  if (List.size() == 1) List.front()->Run();
  else if (List.size() > 1 && Menu) Menu->PopupAt(Control);
}

}  // namespace

// --- button ------------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* Parent) : ::TSpeedButton(Parent) {
  QObject::connect(this, &QToolButton::clicked, this, [this] { Clicked(); });
}

// The timer is stopped so that no delayed help runs during teardown. The menu goes here, while the
// controllers its entries point to still exist; the list is destroyed only after this body.
// Deleting the child widget also takes it off the button's child list, so Qt does not delete it
// again.
TSpeedButton::~TSpeedButton() {
  if (FEventTimer) FEventTimer->stop();
  delete FZeznawikMenu;
}

// Takes ownership and ignores null. An existing menu is not touched; the next ZeznawikMenu() call
// appends the entry.
void TSpeedButton::AddHelpMenu(std::unique_ptr<THelpController> HelpController) {
  if (!HelpController) return;
  FHelpControllerList.push_back(std::move(HelpController));
}

// Const for callers although it may build the menu: the menu pointer and entry count are mutable,
// and the cast is needed because the button becomes the menu's parent.
TZeznawikMenu* TSpeedButton::ZeznawikMenu() const {
  return MenuOf(FHelpControllerList, FZeznawikMenu, FMenuEntries, const_cast<TSpeedButton*>(this));
}

// Text and HTMLIndex stay empty here, so a controller that needs them has to go through the
// unique_ptr overload.
void TSpeedButton::AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& Analytic) {
  auto c = std::make_unique<THelpController>(HelpType);
  c->Caption = Caption;
  c->Analytic = Analytic;
  AddHelpMenu(std::move(c));
}

void TSpeedButton::Clicked() {
  // Menu items inherit this handler too. They normally have no controllers and leave here, and
  // their own ItemClick does the work.
  if (FHelpControllerList.empty()) return;
  if (!FEventTimer) {
    FEventTimer = new QTimer(this);
    FEventTimer->setSingleShot(true);
    FEventTimer->setInterval(1);
    QObject::connect(FEventTimer, &QTimer::timeout, this, [this] { RunHelp(); });
  }
  // Starting a running timer restarts it, so two clicks before it fires give one run. The help
  // opens from the event loop, after the click's own handling has returned.
  FEventTimer->start();
}

void TSpeedButton::RunHelp() { RunHelpOf(FHelpControllerList, ZeznawikMenu(), this); }

// --- menu --------------------------------------------------------------------------------------------

namespace {
constexpr int kCheckWidth = 20;
constexpr int kCheckMargin = 4;
}  // namespace

TZeznawikMenuItem::TZeznawikMenuItem(TZeznawikMenu* Menu, const QString& Caption)
    : TSpeedButton(Menu->Container()), FOwnerFormulMenu(Menu) {
  setAutoRaise(true);
  FCheckedImage = new QLabel(this);
  // The picture and the text lie on top of the button, so they must let the mouse through for the
  // button to be clicked.
  FCheckedImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel = new QLabel(this);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setWordWrap(false);
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont f = FLabel->font();
  f.setPixelSize(12);
  FLabel->setFont(f);
  QString shown = Caption;
  // The pair has to be replaced first; otherwise "\r\n" would turn into two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  FLabel->setText(QStringLiteral(" ") + shown + QStringLiteral(" "));
  FLabel->adjustSize();
  // Tests the original caption, because the shown text no longer has a carriage return. "A\r\nB"
  // gets 43 pixels, a caption without one gets 25.
  const int h = Caption.contains(QLatin1Char('\r')) ? kHeightTwoLines : kHeight;
  resize(Menu->width(), h);
  FCheckedImage->setGeometry(kCheckMargin, kCheckMargin, kCheckWidth, h - 2 * kCheckMargin);
  FLabel->move(kCheckMargin + kCheckWidth, (h - FLabel->height()) / 2);
  QObject::connect(this, &QToolButton::clicked, this, [this] { ItemClick(); });
}

// Returns the text as displayed, with the padding spaces and normalised line breaks, not the
// caption as passed in.
QString TZeznawikMenuItem::Text() const { return FLabel->text(); }

void TZeznawikMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  FCheckedImage->setPixmap(Value ? QPixmap::fromImage(FormViewIcon(QStringLiteral("Checked"))) : QPixmap());
}

void TZeznawikMenuItem::ItemClick() {
  // Climbs from this item's menu through each OwnerItem up to the menu that has none. The popups
  // are hidden first so that they no longer hold the input when the action opens something.
  for (TZeznawikMenu* m = FOwnerFormulMenu; m; m = m->OwnerItem ? m->OwnerItem->FOwnerFormulMenu : nullptr)
    m->hide();
  if (OnItemClick) OnItemClick();
}

TZeznawikMenu::TZeznawikMenu(QWidget* Owner) : QFrame(Owner, Qt::Popup | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("ZeznawikMenu"));
  FContainer = new QFrame(this);
  FContainer->setObjectName(QStringLiteral("ZeznawikMenuContainer"));
  FContainer->setStyleSheet(QStringLiteral("QFrame#ZeznawikMenuContainer { background: white; border: 1px solid "
                                           "#D3D3D3; }"));
  // The starting width is also the smallest one, as Add only widens. The height is built up entry
  // by entry.
  resize(50, 0);
}

TZeznawikMenu::~TZeznawikMenu() = default;

TZeznawikMenuItem* TZeznawikMenu::Add(const QString& Caption) {
  auto* item = new TZeznawikMenuItem(this, Caption);
  // The item's height serves as free space on the right. A label 100 wide in a 25 high item asks
  // for 100 + 20 + 4 + 25 = 149.
  const int wanted = item->Label()->width() + kCheckWidth + kCheckMargin + item->height();
  if (wanted > width()) resize(wanted, height());
  // The new item goes below the earlier ones: after heights 25 and 43 it is placed at 68.
  int y = 0;
  for (TZeznawikMenuItem* i : FFormulMenuItemList) y += i->height();
  item->move(0, y);
  FFormulMenuItemList.push_back(item);
  resize(width(), y + item->height());
  // This entry may have widened the menu, so the earlier items are stretched to the same width.
  for (TZeznawikMenuItem* i : FFormulMenuItemList) i->resize(width(), i->height());
  FContainer->setGeometry(rect());
  return item;
}

void TZeznawikMenu::PopupAt(QWidget* Control) {
  // Places the menu's top left corner at the control's bottom left. Without a control it keeps its
  // position.
  if (Control) move(Control->mapToGlobal(QPoint(0, Control->height())));
  show();
  raise();
}

// --- label -------------------------------------------------------------------------------------------

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {
  setTextFormat(Qt::PlainText);
  ApplyStyle();
}

// As with the button, the menu must go before the controllers its entries point to.
TLabel::~TLabel() { delete FZeznawikMenu; }

void TLabel::SetAdditionalInfoLink(const QString& Value) {
  FAdditionalInfoLink = Value;
  ApplyStyle();
}

void TLabel::AddHelpMenu(std::unique_ptr<THelpController> HelpController) {
  if (!HelpController) return;
  FHelpControllerList.push_back(std::move(HelpController));
  ApplyStyle();
}

TZeznawikMenu* TLabel::ZeznawikMenu() const {
  return MenuOf(FHelpControllerList, FZeznawikMenu, FMenuEntries, const_cast<TLabel*>(this));
}

void TLabel::AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& Analytic) {
  auto c = std::make_unique<THelpController>(HelpType);
  c->Caption = Caption;
  c->Analytic = Analytic;
  AddHelpMenu(std::move(c));
}

void TLabel::AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& ResourceName,
                         const QString& HTMLIndexFileName) {
  auto c = std::make_unique<THelpController>(HelpType);
  c->Caption = Caption;
  // The resource name travels in Analytic, which is where Run() reads it.
  c->Analytic = ResourceName;
  c->HTMLIndex = HTMLIndexFileName;
  AddHelpMenu(std::move(c));
}

void TLabel::ApplyStyle() {
  // Either source makes the label a link; an info text of spaces alone does not count.
  FIsLink = !FAdditionalInfoLink.trimmed().isEmpty() || !FHelpControllerList.empty();
  // A label that is no link lets the mouse through to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents, !FIsLink);
  if (FIsLink) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
  QPalette p = palette();
  p.setColor(QPalette::WindowText, FIsLink ? QColor::fromRgba(0xFF0000FF) : QColor(Qt::black));
  setPalette(p);
  QFont f = font();
  f.setItalic(FIsLink);
  f.setUnderline(false);
  setFont(f);
}

void TLabel::Click() {
  // Controllers take precedence: the info text is shown only when there are none.
  if (FHelpControllerList.empty()) {
    if (!FAdditionalInfoLink.trimmed().isEmpty()) ShowWebBrowserTooltip(QString(), FAdditionalInfoLink);
    return;
  }
  RunHelpOf(FHelpControllerList, ZeznawikMenu(), this);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Releasing outside the label cancels the click.
  if (event->button() == Qt::LeftButton && FIsLink && rect().contains(event->position().toPoint())) Click();
}

void TLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (FAdditionalInfoLink.trimmed().isEmpty() || FHelpControllerList.empty()) return;
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
}

void TLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  QFont f = font();
  // Avoids setting the font again when there is no underline to remove.
  if (!f.underline()) return;
  f.setUnderline(false);
  setFont(f);
}

// --- context menu of the edits -------------------------------------------------------------------------

void FillZeznawikEditMenu(TPopupMenuControl& Menu, const TZeznawikEditMenuTarget& Target) {
  Menu.Clear();
  // Each action keeps its own copy of the callback, so Target need not outlive this call. An empty
  // callback makes the entry do nothing.
  auto run = [](const std::function<void()>& f) {
    return [f](QAction*) {
      if (f) f();
    };
  };
  Menu.SetMenu(QStringLiteral("Wytnij"), Target.HasSelection, false, run(Target.Cut), nullptr, QIcon(),
               QKeySequence(QStringLiteral("Ctrl+X")));
  Menu.SetMenu(QStringLiteral("Kopiuj"), Target.HasSelection, false, run(Target.Copy), nullptr, QIcon(),
               QKeySequence(QStringLiteral("Ctrl+C")));
  Menu.SetMenu(QStringLiteral("Wklej"), Target.CanPaste, false, run(Target.Paste), nullptr, QIcon(),
               QKeySequence(QStringLiteral("Ctrl+V")));
  Menu.SetMenu(QStringLiteral("Usuń"), Target.HasSelection, false, run(Target.Delete));
  // Selecting all depends on there being text, not on a selection.
  Menu.SetMenu(QStringLiteral("Zaznacz wszystko"), Target.HasText, false, run(Target.SelectAll), nullptr, QIcon(),
               QKeySequence(QStringLiteral("Ctrl+A")));
}

}  // namespace uZeznawikControls
