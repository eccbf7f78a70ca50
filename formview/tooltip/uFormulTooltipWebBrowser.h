#pragma once

// The one viewer of help pages and legal texts: a local page shown in a
// text browser without scripts, with its own back and forward history of
// the pages visited inside it. Links to local pages are followed only
// inside the folder of the page it opened with; web and mail addresses go
// to the desktop and the viewer stays on its page; every other link is
// ignored. The temporary pages of an opening are deleted when it ends.
//
// A text browser shows no framesets: a page holding one (the brochures'
// index pages) is read into one text browser per frame, stacked in a
// vertical splitter in the frameset's order and rows. A link opens in the
// frame its target names (MAIN), in its own frame without a target, and
// replaces the whole view with "_top" (or any target no frame bears).

#include "formview/tooltip/uTooltipCommon.h"

#include <QList>
#include <QTextBrowser>
#include <QUrl>

#include <vector>

class QSplitter;

class TPITFormul;

// The text as a page under `title`. An empty text opens nothing. A blank
// title takes the first line of the text when it holds "TITLE=", else the
// program's name.
void ShowWebBrowserTooltip(const QString& title, const QString& text);
// The information brochure of a form, at the box's section.
void ShowBroszuraTooltip(TPITFormul* formul, const QString& fieldNumber);
void ShowWebBrowserTooltipFile(const QString& path, const QString& caption);
void ShowWebBrowserTooltipHelpFile(const QString& resourceName, const QString& caption);
// Frees the viewer when one exists, ignoring errors.
void FreeWebBrowserTooltip();

// The caption of a page text: the TITLE= rule above; `text` loses the
// TITLE= line when it gave the caption.
QString ResolveWebBrowserTitle(const QString& title, QString& text);

enum class TWebBrowserHistoryAction { Undef, Back, Forward };

class TViewerBrowser;

class TFormulTooltipWebBrowserForm : public TFormulTooltipForm {
 public:
  TFormulTooltipWebBrowserForm();
  ~TFormulTooltipWebBrowserForm() override;

  // Size, then centred over the main window by computation.
  void Place(int width, int height);
  void SetBottomBarVisible(bool value);
  void SetBroszuraGoBack(bool value) { FBroszuraGoBack = value; }
  // Starts the history anew.
  void ResetHistory();
  // Opens a page of the local folder the viewer opened with (the first
  // page sets the folder). Web and mail addresses go to the desktop.
  void Navigate(const QUrl& url);
  void GoBack();
  void GoForward();

  // The browser of a plain page (hidden while a frameset is shown).
  QTextBrowser* Browser() const;
  // The frames of the frameset shown now (none for a plain page).
  bool ShowsFrames() const { return !FFrames.empty(); }
  int FrameCount() const { return int(FFrames.size()); }
  QTextBrowser* Frame(int index) const;
  // The frame of that name, ignoring letter case, or nullptr.
  QTextBrowser* FrameByName(const QString& name) const;
  // The page a frame shows.
  QUrl FrameUrl(int index) const;
  QSplitter* FrameSplitter() const { return FFrameSplitter; }
  TTooltipButton* BackButton() const { return FBackButton; }
  TTooltipButton* ForwardButton() const { return FForwardButton; }
  TTooltipButton* CloseButton() const { return FCloseButton; }
  QWidget* BottomBar() const { return FBottomBar; }
  int HistoryIndex() const { return FHistoryIndex; }
  int HistoryCount() const { return FHistoryCount; }
  const QUrl& CurrentUrl() const { return FCurrentUrl; }
  const QString& Folder() const { return FFolder; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TViewerBrowser;
  // One step of the history: the page of the view and, for a frameset,
  // the page each frame showed.
  struct THistoryEntry {
    QUrl Url;
    QList<QUrl> Frames;
  };
  struct TFrame {
    QString Name;
    TViewerBrowser* Browser = nullptr;
  };
  bool Allowed(const QString& localPath) const;
  bool LoadLocal(const QUrl& url);
  // The frames of a frameset page; false when it names none.
  bool ShowFrames(const QUrl& url, const QString& html);
  void ClearFrames();
  // Opens `url` in frame `index`; false when nothing was loaded.
  bool LoadFrame(int index, const QUrl& url);
  // A link clicked in one of the view's browsers.
  void FollowLink(TViewerBrowser* browser, const QUrl& link);
  bool Restore(const THistoryEntry& entry);
  void PageLoaded();
  void UpdateButtons();

  TViewerBrowser* FWebBrowser = nullptr;
  TTooltipButton* FBackButton = nullptr;
  TTooltipButton* FForwardButton = nullptr;
  TTooltipButton* FCloseButton = nullptr;
  QWidget* FBottomBar = nullptr;
  QSplitter* FFrameSplitter = nullptr;
  std::vector<TFrame> FFrames;
  QList<THistoryEntry> FHistory;
  int FHistoryIndex = -1;
  int FHistoryCount = -1;
  TWebBrowserHistoryAction FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
  bool FBroszuraGoBack = false;
  QString FFolder;
  QUrl FCurrentUrl;
};

// The viewer open now, or nullptr.
TFormulTooltipWebBrowserForm* WebBrowserTooltip();
