#pragma once

// The HTML viewer frame (a viewer with a small toolbar, used inside windows)
// and the help window holding one frame. Pages come from the frame's
// sources (ekspedonlib/ui/model/UHTMLPages.h) through the viewer's resource
// requests; links follow the frame's rules, and in the help window first the
// link table and the archive rules.

#include "vosk2lib/ui/UMRVClasses2.h"

#include <QPointer>
#include <QTextBrowser>

#include <functional>
#include <memory>

class QMenu;
class QToolButton;

namespace ekspedon {

class tHTAFile;
class TFrame_HTML;

class THtmlFrameBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit THtmlFrameBrowser(TFrame_HTML* frame);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  TFrame_HTML* FFrame;
};

class TFrame_HTML : public QWidget {
  Q_OBJECT
 public:
  explicit TFrame_HTML(QWidget* parent = nullptr);
  ~TFrame_HTML() override;

  // Opens a file (an ".HTA" name opens that archive, any other drops an
  // open one); the index file name (the file's bare name when none is
  // given) is loaded, with "#" and the bookmark when one is given.
  bool OpenHTML(const QString& FileName, const QString& Target = QString(), const QString& Bookmark = QString(),
                const QString& IndexFileName = QString());
  // Shows an HTML text through a new in-memory page; the previous one goes.
  bool OpenHTMLString(const QString& html, const QString& Bookmark = QString());
  // Loads a page (then, with an archive holding "<archive>.HTM" and
  // NoHelpDoc off, jumps to the requested anchor).
  void SetURL(const QString& url);
  QString URL() const { return FURL; }
  void SetHTAFileName(const QString& name);
  QString HTAFileName() const { return FHTAFileName; }
  void SetStringList(const QString& text) { FStringList = text; }
  QString Path;
  QString Bookmark;
  QString Target;  // the target of the last opened page
  bool NoHelpDoc = false;
  void SetNoToolbar(bool value);
  void SetNoCopy(bool value);
  void SetNoPrint(bool value);

  void CopyToClip();
  QString DocumentTitle() const;
  QString ActualLink() const { return FURL; }
  // The name of the current in-memory page ("" when none).
  QString MemPageName() const { return FMemPage; }
  const tHTAFile* Archive() const { return FArchive.get(); }

  // Serves one request of the viewer (a page or a picture).
  QByteArray ServePage(const QString& name);
  // A click on a link: true when handled (the viewer does not follow it).
  bool HandleLink(const QString& url, const QString& target);
  // Replaceable: tried first by the help window.
  std::function<bool(const QString& url, const QString& target)> OnLinkClick;
  // Replaceable: asked first for every page request.
  std::function<bool(const QString& name, QByteArray& content)> OnPageRequest;
  // The shell hand-off (ShellOpen); tests replace it.
  std::function<bool(const QString& url)> ShellOpenLink;

  THtmlFrameBrowser* Viewer1 = nullptr;
  QToolButton* buttonPrev = nullptr;
  QToolButton* buttonNext = nullptr;
  QToolButton* buttonFind = nullptr;
  QToolButton* buttonPowieksz = nullptr;
  QToolButton* buttonPomniejsz = nullptr;
  QToolButton* buttonPrint = nullptr;
  QToolButton* buttonClose = nullptr;
  QMenu* PopupMenu = nullptr;

  void Find();
  void Print();
  void Zoom(int points);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DeleteMemPage();
  void UpdateButtons();
  QWidget* FToolbar = nullptr;
  QAction* FCopyAction = nullptr;
  QAction* FPrintAction = nullptr;
  QAction* FPrintSeparator = nullptr;
  std::unique_ptr<tHTAFile> FArchive;
  QString FHTAFileName;
  QString FStringList;
  QString FURL;
  QString FMemPage;
};

class TForm_HTML : public TMRVForm {
  Q_OBJECT
 public:
  explicit TForm_HTML(QWidget* owner = nullptr);
  ~TForm_HTML() override;

  TFrame_HTML* Frame = nullptr;
  QPointer<QWidget> ParentControl;
  // Tried before the window's own handling.
  std::function<bool(const QString& url, const QString& target)> OnLinkClickHandler;
  std::function<bool(const QString& name, QByteArray& content)> OnPageRequestHandler;

  // The window's own link handling: the link table, the frame's rules,
  // archive links and targets; true when handled.
  bool HelpLink(const QString& url, const QString& target);

  // The window's placement, kept below the library parameters' root key in
  // "HTMLForm": restored when the window is made, saved when it closes.
  static QString PlacementKey();
  void RestorePlacement();
  void SavePlacement();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The link table of "TEKSTY.HTA" ("LinkTable.htm"), read once: the archive
// in the install folder, else the library's resource.
const QHash<QString, QString>& HelpLinkTable();
void ResetHelpLinkTable();

// Reuses the open window of the same archive (for a plain file, an open
// window without archive) unless a different target is asked; otherwise
// creates one. Opens the file and shows the window; none when opening failed.
TForm_HTML* ShowHTMLForm(const QString& FileName, const QString& Page = QString(),
                         std::function<bool(const QString&, QByteArray&)> PageHandler = {},
                         std::function<bool(const QString&, const QString&)> LinkHandler = {},
                         const QString& Target = QString(), bool NoPrint = false, bool NoCopy = false,
                         bool NoHelpDoc = false, const QString& Bookmark = QString());
// The open help windows.
QList<TForm_HTML*> OpenHelpWindows();

}  // namespace ekspedon
