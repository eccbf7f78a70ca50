/*
 * Drives the offer of a new program version from two module callbacks: one announces the version,
 * the other reports download progress. The constructor builds one callout whose stacked rows are
 * shown and hidden to move it from the offer, through connecting and downloading, to the button
 * that starts the new version. With automatic download on, the announcement is dropped and button
 * and callout first appear when the progress callback sees the full amount. Two animations run
 * beside this, a fade of the callout and a pulsing glow of the toolbar button, and their pointers
 * double as the sign that they exist. Changes of the callout's size or of the button's place end
 * in PlaceUpdateCallout, which keeps it below the button.
 */
#include "shell/uUpdateOffer.h"

#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "shell/uCore.h"
#include "shell/uSettingsModule.h"
#include "shell/uUpdateModule.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

// Also measured by lVersionLabelResize, so label and width calculation must go on using this one
// string. The trailing spaces are the gap before the version number.
const QString kVersionCaption = QStringLiteral("Program jest dostępny w nowszej wersji:  ");

// Appends a named, margin-free row to the parent's layout. The parent must already have a layout,
// and the order of the calls is the order of the rows from top to bottom.
QWidget* Row(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  parent->layout()->addWidget(w);
  return w;
}

QPushButton* OfferButton(QWidget* row, const char* name, const QString& caption, const QImage& picture) {
  auto* b = new QPushButton(caption, row);
  b->setObjectName(QLatin1String(name));
  if (!picture.isNull()) b->setIcon(QIcon(QPixmap::fromImage(picture)));
  b->setStyleSheet(QStringLiteral(
      "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E3E8EE);"
      " border: 1px solid #9AA5B1; border-radius: 4px; padding: 3px 8px; }"
      "QPushButton:hover { background: #FAFAD2; }"));
  row->layout()->addWidget(b);
  return b;
}

// Takes a pointer to the icon getter so that the check for a missing core or icon module sits in
// one place. Without them the image is null, and OfferButton then leaves the icon out.
QImage Picture(const QImage& (TIconsModule::*picture)() const) {
  return Core && Core->IconsModule() ? (Core->IconsModule()->*picture)() : QImage();
}

QAction* WindowAction(QMainWindow* window, const char* name) {
  return window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

}  // namespace

// A total of zero or less gives 0% instead of a division by zero. The rounding mode is set for the
// lrint call and put back afterwards, because it applies to the whole thread. For example 1 of 8
// is 12.5 and gives "12%", while 3 of 8 is 37.5 and gives "38%".
QString UpdateProgressText(qint64 received, qint64 announced) {
  const float r = announced > 0 ? float(received) / float(announced) : 0.0f;
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long percent = std::lrint(r * 100.0f);
  std::fesetround(saved);
  return QStringLiteral("Pobieranie ") + QString::number(percent) + QStringLiteral("%");
}

QString UpdateDetailsPage(const TListVersions& list) {
  QString entries;
  for (int i = 0; i < list.Count(); ++i) {
    const TRecordVersion r = list.GetItems(i);
    // Separates the entries, so the break comes before each entry except the first.
    if (i > 0) entries += QStringLiteral("<br>");
    entries += QStringLiteral("<P><B>") + r.wersja.toHtmlEscaped() + QStringLiteral("</B> <I>") +
               r.data.toHtmlEscaped() + QStringLiteral("</I><br>") + r.opis.toHtmlEscaped() +
               QStringLiteral("<br></P>");
  }
  return QStringLiteral(
             "<!DOCTYPE html><html><head><META http-equiv=Content-Type content=\"text/html; "
             "charset=windows-1250\"></head>") +
         entries + QStringLiteral("</html>");
}

TUpdateOffer::TUpdateOffer(QMainWindow* window, QToolBar* toolBar, QWidget* updatePanel, TUpdateModule* module)
    : QObject(window), FWindow(window), FToolBar(toolBar), FUpdatePanel(updatePanel) {
  setObjectName(QStringLiteral("UpdateOffer"));
  // Takes the first tool button found in the panel and creates one only if there is none. Without
  // a panel FButton stays null, which is why later uses of it are guarded.
  FButton = FUpdatePanel ? FUpdatePanel->findChild<QToolButton*>() : nullptr;
  if (!FButton && FUpdatePanel) {
    FButton = new QToolButton(FUpdatePanel);
    if (FUpdatePanel->layout()) FUpdatePanel->layout()->addWidget(FButton);
  }
  if (FButton) {
    FButton->setObjectName(QStringLiteral("rButtonUpdate"));
    FButton->setToolTip(QStringLiteral("Aktualizuj program"));
    FButton->setFixedSize(25, 25);
    UpdateButtonGlowEffect = new QGraphicsDropShadowEffect(FButton);
    UpdateButtonGlowEffect->setObjectName(QStringLiteral("UpdateButtonGlowEffect"));
    UpdateButtonGlowEffect->setOffset(0, 0);
    UpdateButtonGlowEffect->setBlurRadius(14);
    // Needs the effect pointer set just above, since SetGlowOpacity writes the colour's alpha into
    // it. Starting at 0 keeps the glow invisible until a download runs.
    SetGlowOpacity(0);
    FButton->setGraphicsEffect(UpdateButtonGlowEffect);
    connect(FButton, &QToolButton::clicked, this, &TUpdateOffer::UpdateButtonClick);
    FButton->installEventFilter(this);
  }
  // The update group stays out of the toolbar until ShowUpdateButton brings it back.
  SetPanelVisible(false);

  // A child of the window and not of the toolbar, so it can lie over the content below the button.
  // It is in no layout and has to be placed by hand.
  FCallout = new QFrame(FWindow);
  FCallout->setObjectName(QStringLiteral("UpdateCalloutRectangle"));
  FCallout->setFrameShape(QFrame::StyledPanel);
  FCallout->setAutoFillBackground(true);
  FCallout->setStyleSheet(QStringLiteral(
      "#UpdateCalloutRectangle { background: #FFFFF0; border: 1px solid #8A96A3; border-radius: 6px; }"));
  auto* v = new QVBoxLayout(FCallout);
  v->setContentsMargins(10, 8, 10, 8);
  v->setSpacing(6);

  auto* close = new QToolButton(FCallout);
  close->setObjectName(QStringLiteral("rButtonCloseUpdateCalloutPanel"));
  close->setIcon(QIcon(QPixmap::fromImage(Picture(&TIconsModule::Delete))));
  close->setAutoRaise(true);
  close->setFixedSize(18, 18);
  connect(close, &QToolButton::clicked, this, &TUpdateOffer::rButtonCloseUpdateCalloutPanelClick);

  Layout2 = Row(FCallout, "Layout2");
  FVersionCaption = new QLabel(kVersionCaption, Layout2);
  lVersionLabel = new QLabel(Layout2);
  lVersionLabel->setObjectName(QStringLiteral("lVersionLabel"));
  QFont bold = lVersionLabel->font();
  bold.setBold(true);
  lVersionLabel->setFont(bold);
  Layout2->layout()->addWidget(FVersionCaption);
  Layout2->layout()->addWidget(lVersionLabel);
  static_cast<QHBoxLayout*>(Layout2->layout())->addStretch(1);
  // Adding the button to this row's layout makes it a child of Layout2, so it disappears together
  // with the version text while a download is shown.
  Layout2->layout()->addWidget(close);

  UpdateCalloutPanelButtonsLayout = Row(FCallout, "UpdateCalloutPanelButtonsLayout");
  connect(OfferButton(UpdateCalloutPanelButtonsLayout, "rRectangleUpdateCalloutPanelButton",
                      QStringLiteral("Pobierz nowszą wersję"), Picture(&TIconsModule::Download)),
          &QPushButton::clicked, this, &TUpdateOffer::StartUpdateDownload);
  connect(OfferButton(UpdateCalloutPanelButtonsLayout, "rRectangleDescriptionUpdateCalloutPanelButton",
                      QStringLiteral("Szczegóły"), Picture(&TIconsModule::Zoom)),
          &QPushButton::clicked, this, &TUpdateOffer::ShowUpdateDetails);

  Layout5 = Row(FCallout, "Layout5");
  Layout5->layout()->addWidget(new QLabel(QStringLiteral("Trwa łączenie..."), Layout5));
  Layout5->hide();

  UpdateProgressBar = new QProgressBar(FCallout);
  UpdateProgressBar->setObjectName(QStringLiteral("UpdateProgressBar"));
  UpdateProgressBar->setTextVisible(false);
  UpdateProgressBar->setFixedHeight(22);
  v->addWidget(UpdateProgressBar);
  // The label and the abort button are children of the bar itself and lie on top of it. The bar
  // has no layout, so both are positioned by hand, and its own text is switched off above.
  UpdateProgressBarLabel = new QLabel(UpdateProgressBar);
  UpdateProgressBarLabel->setObjectName(QStringLiteral("UpdateProgressBarLabel"));
  UpdateProgressBarLabel->move(6, 3);
  UpdateProgressBarAbortButton = new QToolButton(UpdateProgressBar);
  UpdateProgressBarAbortButton->setObjectName(QStringLiteral("UpdateProgressBarAbortButton"));
  UpdateProgressBarAbortButton->setToolTip(QStringLiteral("Przerwij"));
  UpdateProgressBarAbortButton->setIcon(QIcon(QPixmap::fromImage(Picture(&TIconsModule::Delete))));
  UpdateProgressBarAbortButton->setAutoRaise(true);
  UpdateProgressBarAbortButton->setFixedSize(16, 16);
  UpdateProgressBarAbortButton->hide();
  connect(UpdateProgressBarAbortButton, &QToolButton::clicked, this, &TUpdateOffer::UpdateProgressBarAbortButtonClick);
  UpdateProgressBar->hide();

  Layout4 = Row(FCallout, "Layout4");
  Label13 = new QLabel(Layout4);
  Label13->setObjectName(QStringLiteral("Label13"));
  Layout4->layout()->addWidget(Label13);
  Layout4->hide();

  Layout3 = Row(FCallout, "Layout3");
  connect(OfferButton(Layout3, "rUpdateInstallButton", QStringLiteral("Uruchom"), Picture(&TIconsModule::Save)),
          &QPushButton::clicked, this, &TUpdateOffer::InstallUpdateClick);
  Layout3->hide();

  FCalloutOpacity = new QGraphicsOpacityEffect(FCallout);
  FCalloutOpacity->setOpacity(1);
  FCallout->setGraphicsEffect(FCalloutOpacity);
  FCallout->hide();
  // Resizing the window can move the update button or leave the callout past the right edge, so
  // eventFilter places it again.
  if (FWindow) FWindow->installEventFilter(this);

  // The menu actions are looked up by object name. A window without them simply gets no
  // connection.
  if (QAction* a = WindowAction(FWindow, "miAktualizuj"))
    connect(a, &QAction::triggered, this, &TUpdateOffer::StartUpdateDownload);
  if (QAction* a = WindowAction(FWindow, "miSzegolyAktualizacji"))
    connect(a, &QAction::triggered, this, &TUpdateOffer::ShowUpdateDetails);

  // Comes last because the callbacks use the labels, rows and effects built above.
  Attach(module);
}

// The callbacks capture this object, so they are cleared before it goes. FModule is a QPointer and
// reads null if the module was destroyed first.
TUpdateOffer::~TUpdateOffer() {
  if (FModule) {
    FModule->OnNewVersion = nullptr;
    FModule->OnDownloadProgress = nullptr;
  }
}

void TUpdateOffer::Attach(TUpdateModule* module) {
  FModule = module;
  if (!module) return;
  module->OnNewVersion = [this](TUpdateModule* s, const TListVersions& l) { NewVersionAvailable(s, l); };
  module->OnDownloadProgress = [this](TUpdateModule* s, qint64 r, qint64 a) { UpdateDownloadProgress(s, r, a); };
}

// The AutoDownload function decides when one is set, otherwise the saved setting does. A missing
// core or settings module counts as off.
bool TUpdateOffer::AutoDownloadOn() const {
  if (AutoDownload) return AutoDownload();
  return Core && Core->SettingsModule() && Core->SettingsModule()->Saved().AutoDownloadNewVersion;
}

// A widget inside a QToolBar is shown and hidden through the action the toolbar made for it, and
// calling setVisible on the widget itself would not last. The direct call serves a panel that lies
// outside the toolbar.
void TUpdateOffer::SetPanelVisible(bool visible) {
  if (!FUpdatePanel) return;
  QAction* own = nullptr;
  if (FToolBar)
    for (QAction* a : FToolBar->actions())
      if (FToolBar->widgetForAction(a) == FUpdatePanel) own = a;
  if (own) own->setVisible(visible);
  else FUpdatePanel->setVisible(visible);
}

bool TUpdateOffer::eventFilter(QObject* watched, QEvent* event) {
  // Both cases change where the callout belongs. The events are only observed and passed on, and a
  // hidden callout is left alone because ShowUpdateCallout places it anyway.
  if ((watched == FWindow && event->type() == QEvent::Resize) ||
      (watched == FButton && (event->type() == QEvent::Move || event->type() == QEvent::Show)))
    if (FCallout && FCallout->isVisible()) PlaceUpdateCallout();
  return QObject::eventFilter(watched, event);
}

void TUpdateOffer::NewVersionAvailable(TUpdateModule*, const TListVersions& ListVersions) {
  // With automatic download the offer waits for the complete download.
  if (AutoDownloadOn()) return;
  ShowUpdateButton();
  // Item 0 supplies the version shown. With an empty list the callout still opens, with the
  // label's earlier text.
  if (ListVersions.Count() > 0) {
    lVersionLabel->setText(ListVersions.GetItems(0).wersja + QStringLiteral("  "));
    lVersionLabelResize();
  }
  ShowUpdateCallout();
}

void TUpdateOffer::ShowUpdateButton() {
  SetPanelVisible(true);
  if (FButton) FButton->setVisible(true);
  PlaceUpdateCallout();
  if (QAction* a = WindowAction(FWindow, "miAktualizacjaProgramu")) a->setVisible(true);
  if (QAction* a = WindowAction(FWindow, "miLine7")) a->setVisible(true);
}

// Deleting the animation ends a running fade. The pointer must be cleared with it, because
// UpdateCalloutFadeStep tests it.
void TUpdateOffer::HideUpdateCallout() {
  delete FUpdateShowCalloutAnimation;
  FUpdateShowCalloutAnimation = nullptr;
  FCallout->hide();
}

// Starts by hiding, so a fade still under way is dropped and a second one never runs beside it.
// Opacity goes to 0 and the size and place are settled before show(), otherwise the callout would
// flash at its old position.
void TUpdateOffer::ShowUpdateCallout() {
  HideUpdateCallout();
  FCalloutOpacity->setOpacity(0);
  FCallout->adjustSize();
  PlaceUpdateCallout();
  FCallout->show();
  FUpdateShowCalloutAnimation = new QPropertyAnimation(FCalloutOpacity, "opacity", FCallout);
  FUpdateShowCalloutAnimation->setStartValue(0.0);
  FUpdateShowCalloutAnimation->setEndValue(1.0);
  FUpdateShowCalloutAnimation->setDuration(200);
  connect(FUpdateShowCalloutAnimation, &QPropertyAnimation::valueChanged, this, &TUpdateOffer::UpdateCalloutFadeStep);
  connect(FUpdateShowCalloutAnimation, &QPropertyAnimation::finished, this, &TUpdateOffer::UpdateCalloutFadeStep);
  FUpdateShowCalloutAnimation->start();
  FCallout->raise();
}

void TUpdateOffer::UpdateCalloutFadeStep() {
  // The callout is drawn fully once its fade has ended.
  if (FUpdateShowCalloutAnimation && FUpdateShowCalloutAnimation->state() == QAbstractAnimation::Stopped)
    FCalloutOpacity->setOpacity(1);
}

// Centres the callout under the button, then keeps it inside the window. With a button 25 wide at
// x 600, a callout 325 wide and a window 700 wide, centring gives 450 and the limit 375 wins. A
// callout wider than the window starts at 0.
void TUpdateOffer::PlaceUpdateCallout() {
  if (!FButton || !FWindow || !FCallout) return;
  // A group just shown has its place in the toolbar only after a layout pass.
  if (FToolBar && FToolBar->layout()) FToolBar->layout()->activate();
  const QPoint b = FButton->mapTo(FWindow, QPoint(0, 0));
  int left = b.x() - (FCallout->width() - FButton->width()) / 2;
  left = std::max(0, std::min(left, FWindow->width() - FCallout->width()));
  FCallout->move(left, b.y() + FButton->height());
}

// Sets a least width that holds the caption, the version text and the close button on one line. It
// has to run after the version text changes, since it measures the label's current text.
void TUpdateOffer::lVersionLabelResize() {
  const QMargins m = FCallout->layout()->contentsMargins();
  const int w = FVersionCaption->fontMetrics().horizontalAdvance(kVersionCaption) +
                lVersionLabel->fontMetrics().horizontalAdvance(lVersionLabel->text()) + m.left() + m.right() + 7 +
                24;  // and the close button beside them
  FCallout->setMinimumWidth(w);
  FCallout->adjustSize();
  PlaceUpdateCallout();
}

void TUpdateOffer::UpdateButtonClick() {
  if (FCallout->isVisible()) HideUpdateCallout();
  else ShowUpdateCallout();
}

void TUpdateOffer::StartUpdateDownload() {
  StopUpdateGlow();
  // A version already downloaded is not fetched again, and the connecting row is not shown for it.
  const bool downloaded = FModule && FModule->IsNewVersionDownloaded();
  if (!downloaded) Layout5->show();
  UpdateCalloutPanelButtonsLayout->hide();
  if (!FCallout->isVisible()) ShowUpdateCallout();
  else FCallout->adjustSize();
  if (!downloaded && FModule) FModule->DownloadNewVerson();
}

void TUpdateOffer::UpdateDownloadProgress(TUpdateModule*, qint64 received, qint64 announced) {
  // Reports with a small, zero or negative total change nothing, so the division further down has
  // a positive divisor.
  if (announced <= 1000) return;
  UpdateCalloutPanelButtonsLayout->hide();
  Layout2->hide();
  Label13->setText(QStringLiteral("Pobieranie najnowszej wersji programu"));
  Label13->show();
  Layout4->show();
  // Called for each report, but StartUpdateGlow returns at once while the animation exists, so the
  // pulse is not restarted.
  StartUpdateGlow();
  Layout5->hide();
  UpdateProgressBar->show();
  // One step per pixel of the bar, so a bar 300 wide with a quarter received stands at 75. At
  // least 1, because Qt shows a bar with a range of 0 to 0 as a busy indicator.
  UpdateProgressBar->setMaximum(std::max(1, UpdateProgressBar->width()));
  if (received == announced) {
    UpdateProgressBar->setValue(UpdateProgressBar->maximum());
    UpdateProgressBarLabel->setText(QStringLiteral("Pobieranie zakończone"));
    UpdateProgressBar->hide();
    Layout3->show();
    Label13->setText(QStringLiteral("Nowsza wersja programu jest gotowa do uruchomienia"));
    // NewVersionAvailable skipped the offer in this mode, so the toolbar button and the menu
    // entries appear here, once there is something to start.
    if (AutoDownloadOn()) ShowUpdateButton();
    if (!FCallout->isVisible()) ShowUpdateCallout();
  } else {
    const float r = float(received) / float(announced);
    UpdateProgressBar->setValue(int(float(UpdateProgressBar->maximum()) * r));
    UpdateProgressBarLabel->setText(UpdateProgressText(received, announced));
    // The label has to take its new size first, because the abort button is placed from the
    // label's right edge.
    UpdateProgressBarLabel->adjustSize();
    UpdateProgressBarLabelResize();
  }
  FCallout->adjustSize();
  PlaceUpdateCallout();
}

// Puts the abort button 5 pixels right of the text and centres it vertically: a bar 22 high and a
// button 16 high give y 3. It moves along as the text grows from "9%" to "10%".
void TUpdateOffer::UpdateProgressBarLabelResize() {
  const QRect l = UpdateProgressBarLabel->geometry();
  UpdateProgressBarAbortButton->move(l.left() + l.width() + 5,
                                     (UpdateProgressBar->height() - UpdateProgressBarAbortButton->height()) / 2);
  UpdateProgressBarAbortButton->show();
}

// Goes back to the offer by undoing what StartUpdateDownload and UpdateDownloadProgress hid and
// showed, so the download can be started again from the same buttons.
void TUpdateOffer::UpdateProgressBarAbortButtonClick() {
  if (FModule) FModule->AbortDownloadNewVersion();
  UpdateProgressBar->hide();
  Label13->hide();
  Layout4->hide();
  Layout5->hide();
  UpdateCalloutPanelButtonsLayout->show();
  Layout2->show();
  FCallout->adjustSize();
}

// Shows the page only if the module reports a new version with at least one entry. The glow ends
// in either case, since the user has reacted to it.
void TUpdateOffer::ShowUpdateDetails() {
  if (FModule && FModule->IsNewVersion() && FModule->ListVersions().Count() > 0) {
    const QString page = UpdateDetailsPage(FModule->ListVersions());
    if (ShowDetails) ShowDetails(QStringLiteral("Lista zmian"), page);
    else ShowWebBrowserTooltip(QStringLiteral("Lista zmian"), page);
  }
  StopUpdateGlow();
}

void TUpdateOffer::InstallUpdateClick() {
  if (FModule) FModule->InstallNewVersion();
}

// The write side of the GlowOpacity property, called by the glow animation for its steps. The raw
// value is stored for the next leg, and only the alpha is limited to 0 to 1.
void TUpdateOffer::SetGlowOpacity(qreal value) {
  FGlowOpacity = value;
  if (UpdateButtonGlowEffect) {
    QColor c(255, 200, 0);
    c.setAlphaF(float(std::clamp(value, 0.0, 1.0)));
    UpdateButtonGlowEffect->setColor(c);
  }
}

void TUpdateOffer::StartUpdateGlow() {
  if (FUpdateGlowAnimation) return;
  // The name must match the Q_PROPERTY in the class, since the animation finds the setter through
  // it.
  FUpdateGlowAnimation = new QPropertyAnimation(this, "GlowOpacity", this);
  FUpdateGlowAnimation->setStartValue(0.0);
  FUpdateGlowAnimation->setEndValue(1.0);
  FGlowLastTarget = 1;
  FUpdateGlowAnimation->setDuration(1000);
  connect(FUpdateGlowAnimation, &QPropertyAnimation::finished, this, &TUpdateOffer::UpdateGlowFinish);
  FUpdateGlowAnimation->start();
}

// Makes the glow pulse by restarting the same animation towards the other end. The first leg ends
// with last target 1, so the next runs from the current opacity to 0, and the one after that back
// to 1, until StopUpdateGlow deletes the animation.
void TUpdateOffer::UpdateGlowFinish() {
  if (!FUpdateGlowAnimation) return;
  const qreal target = FGlowLastTarget != 0 ? 0.0 : 1.0;
  FGlowLastTarget = target;
  FUpdateGlowAnimation->setStartValue(FGlowOpacity);
  FUpdateGlowAnimation->setEndValue(target);
  FUpdateGlowAnimation->start();
}

void TUpdateOffer::StopUpdateGlow() {
  delete FUpdateGlowAnimation;
  FUpdateGlowAnimation = nullptr;
  SetGlowOpacity(0);
}
