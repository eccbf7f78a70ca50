#pragma once

// The main window's side of a new version: the update button in the
// toolbar, the "Aktualizacja programu" menu entry and the callout below the
// button that offers the download and the list of changes, shows the
// download's progress with its abort button and, once the download is
// complete, offers to start the new version. Main thread only.

#include "vosk2lib/UVosk2LIBVerList.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QFrame;
class QGraphicsDropShadowEffect;
class QGraphicsOpacityEffect;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPropertyAnimation;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;
class TUpdateModule;

// "Pobieranie " + the share rounded to a whole percent (halves to even) + "%".
QString UpdateProgressText(qint64 received, qint64 announced);
// The list of changes as the page the viewer shows; the server's texts are
// escaped.
QString UpdateDetailsPage(const TListVersions& list);

class TUpdateOffer : public QObject {
  Q_OBJECT
  Q_PROPERTY(qreal GlowOpacity READ GlowOpacity WRITE SetGlowOpacity)
 public:
  // `updatePanel` is the toolbar's update group (its first tool button
  // becomes the update button).
  TUpdateOffer(QMainWindow* window, QToolBar* toolBar, QWidget* updatePanel, TUpdateModule* module);
  ~TUpdateOffer() override;

  // Registers with the module as its new-version and progress handler.
  void Attach(TUpdateModule* module);
  // Whether the setting "AutoDownloadNewVersion" is on; default the core's settings.
  std::function<bool()> AutoDownload;
  // Shows the list of changes; default the help viewer.
  std::function<void(const QString& title, const QString& html)> ShowDetails;

  void NewVersionAvailable(TUpdateModule* Sender, const TListVersions& ListVersions);
  void UpdateDownloadProgress(TUpdateModule* Sender, qint64 received, qint64 announced);
  void UpdateButtonClick();
  void StartUpdateDownload();
  void ShowUpdateDetails();
  void InstallUpdateClick();
  void UpdateProgressBarAbortButtonClick();
  void rButtonCloseUpdateCalloutPanelClick() { HideUpdateCallout(); }

  void ShowUpdateButton();
  void ShowUpdateCallout();
  void HideUpdateCallout();
  void PlaceUpdateCallout();
  void StartUpdateGlow();
  void StopUpdateGlow();
  bool Glowing() const { return FUpdateGlowAnimation != nullptr; }
  qreal GlowOpacity() const { return FGlowOpacity; }
  void SetGlowOpacity(qreal value);

  QWidget* rUpdatePanel() const { return FUpdatePanel; }
  QToolButton* rButtonUpdate() const { return FButton; }
  QFrame* UpdateCalloutRectangle() const { return FCallout; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetPanelVisible(bool visible);
  void lVersionLabelResize();
  void UpdateProgressBarLabelResize();
  void UpdateCalloutFadeStep();
  void UpdateGlowFinish();
  bool AutoDownloadOn() const;

  QMainWindow* FWindow;
  QToolBar* FToolBar;
  QWidget* FUpdatePanel;
  QPointer<TUpdateModule> FModule;
  QToolButton* FButton = nullptr;
  QGraphicsDropShadowEffect* UpdateButtonGlowEffect = nullptr;
  QFrame* FCallout = nullptr;
  QGraphicsOpacityEffect* FCalloutOpacity = nullptr;
  QWidget* Layout2 = nullptr;
  QLabel* FVersionCaption = nullptr;
  QLabel* lVersionLabel = nullptr;
  QWidget* UpdateCalloutPanelButtonsLayout = nullptr;
  QWidget* Layout5 = nullptr;
  QProgressBar* UpdateProgressBar = nullptr;
  QLabel* UpdateProgressBarLabel = nullptr;
  QToolButton* UpdateProgressBarAbortButton = nullptr;
  QWidget* Layout4 = nullptr;
  QLabel* Label13 = nullptr;
  QWidget* Layout3 = nullptr;
  QPropertyAnimation* FUpdateShowCalloutAnimation = nullptr;
  QPropertyAnimation* FUpdateGlowAnimation = nullptr;
  qreal FGlowOpacity = 0;
  qreal FGlowLastTarget = 1;
};
