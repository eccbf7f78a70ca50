/*
 * Shows HTML pages from loose files, HTA archives, memory files or a callback in a text browser,
 * and wraps that viewer in a help window. SetURL starts a load; the browser then asks for the page
 * and its resources through loadResource, which ServePage answers. Clicked links go to HandleLink
 * first and are loaded in the viewer only if nothing there takes them. Help windows register
 * themselves in a shared list, which ShowHTMLForm searches to reuse an open window before it
 * creates one. The link table is also shared, and is built on first use.
 */
#include "ekspedonlib/ui/UFrame_HTML.h"

#include "ekspedonlib/engine/UApliParams.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UResourceMan.h"
#include "ekspedonlib/ui/model/UHTMLPages.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace ekspedon {

THtmlFrameBrowser::THtmlFrameBrowser(TFrame_HTML* frame) : QTextBrowser(frame), FFrame(frame) {}

QVariant THtmlFrameBrowser::loadResource(int type, const QUrl& name) {
  // The fragment and query are dropped so the lookup sees only the page name: "a.htm#x" is
  // requested as "a.htm".
  QString page = name.toString(QUrl::RemoveFragment | QUrl::RemoveQuery);
  const QByteArray content = FFrame->ServePage(page);
  // The browser expects text for pages and style sheets and an image object for pictures; other
  // types are passed on as raw bytes.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return DecodeHtmlBytes(content);
  if (type == QTextDocument::ImageResource) return QImage::fromData(content);
  return content;
}

namespace {
QToolButton* Tool(QWidget* parent, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}
}  // namespace

TFrame_HTML::TFrame_HTML(QWidget* parent) : QWidget(parent) {
  FToolbar = new QWidget(this);
  buttonPrev = Tool(FToolbar, QStringLiteral("<"), QStringLiteral("Poprzednia"));
  buttonNext = Tool(FToolbar, QStringLiteral(">"), QStringLiteral("Następna"));
  buttonFind = Tool(FToolbar, QStringLiteral("?"), QStringLiteral("Szukanie tekstu na widocznej stronie"));
  buttonPowieksz = Tool(FToolbar, QStringLiteral("A+"), QStringLiteral("Powiększenie czcionek"));
  buttonPomniejsz = Tool(FToolbar, QStringLiteral("A-"), QStringLiteral("Pomniejszenie czcionek"));
  buttonPrint = Tool(FToolbar, QStringLiteral("Drukuj"), QStringLiteral("Drukowanie tekstu"));
  // The frame does not react to this button itself; TForm_HTML connects it to close().
  buttonClose = Tool(FToolbar, QStringLiteral("X"), QStringLiteral("Zamknięcie okienka"));
  auto* bar = new QHBoxLayout(FToolbar);
  bar->setContentsMargins(2, 2, 2, 2);
  for (QToolButton* b : {buttonPrev, buttonNext, buttonFind, buttonPowieksz, buttonPomniejsz, buttonPrint})
    bar->addWidget(b);
  bar->addStretch(1);
  bar->addWidget(buttonClose);

  Viewer1 = new THtmlFrameBrowser(this);
  // Clicks then only raise anchorClicked, so HandleLink can decide before anything is loaded.
  Viewer1->setOpenLinks(false);
  Viewer1->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  Viewer1->setStyleSheet(QStringLiteral("QTextBrowser { background: white; }"));
  Viewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter see key presses before the browser's own shortcuts do.
  Viewer1->installEventFilter(this);
  ShellOpenLink = [](const QString& url) { return ShellOpen(url); };

  PopupMenu = new QMenu(this);
  PopupMenu->addAction(QStringLiteral("< Poprzednia strona"), Viewer1, &QTextBrowser::backward);
  PopupMenu->addAction(QStringLiteral("Następna strona >"), Viewer1, &QTextBrowser::forward);
  PopupMenu->addSeparator();
  FCopyAction = PopupMenu->addAction(QStringLiteral("Kopiuj tekst"), this, &TFrame_HTML::CopyToClip);
  PopupMenu->addAction(QStringLiteral("Szukaj tekst"), this, &TFrame_HTML::Find);
  PopupMenu->addSeparator();
  PopupMenu->addAction(QStringLiteral("Powiększ"), this, [this] { Zoom(3); });
  PopupMenu->addAction(QStringLiteral("Pomniejsz"), this, [this] { Zoom(-3); });
  FPrintSeparator = PopupMenu->addSeparator();
  FPrintAction = PopupMenu->addAction(QStringLiteral("Drukuj"), this, &TFrame_HTML::Print);
  // The position arrives in viewport coordinates, so the viewport, not the browser widget, maps it
  // to the screen.
  connect(Viewer1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(Viewer1->viewport()->mapToGlobal(p)); });
  connect(Viewer1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const QString link = url.toString();
    if (!HandleLink(link, QString())) SetURL(link);
  });
  connect(buttonPrev, &QToolButton::clicked, Viewer1, &QTextBrowser::backward);
  connect(buttonNext, &QToolButton::clicked, Viewer1, &QTextBrowser::forward);
  connect(buttonFind, &QToolButton::clicked, this, &TFrame_HTML::Find);
  connect(buttonPowieksz, &QToolButton::clicked, this, [this] { Zoom(3); });
  connect(buttonPomniejsz, &QToolButton::clicked, this, [this] { Zoom(-3); });
  connect(buttonPrint, &QToolButton::clicked, this, &TFrame_HTML::Print);
  connect(Viewer1, &QTextBrowser::historyChanged, this, &TFrame_HTML::UpdateButtons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolbar);
  layout->addWidget(Viewer1, 1);
  UpdateButtons();
}

// The memory page is registered outside the frame and would otherwise outlive it.
TFrame_HTML::~TFrame_HTML() { DeleteMemPage(); }

void TFrame_HTML::DeleteMemPage() {
  // The name is cleared after deletion, so a repeated call does nothing.
  if (FMemPage.isEmpty()) return;
  MemFileDelete(FMemPage);
  FMemPage.clear();
}

void TFrame_HTML::UpdateButtons() {
  buttonPrev->setEnabled(Viewer1->isBackwardAvailable());
  buttonNext->setEnabled(Viewer1->isForwardAvailable());
  const bool loaded = !Viewer1->document()->isEmpty();
  buttonPrint->setEnabled(loaded);
  buttonFind->setEnabled(loaded);
}

QByteArray TFrame_HTML::ServePage(const QString& name) {
  // The callback is asked first, and its true ends the search even if it supplied no bytes.
  if (QByteArray own; OnPageRequest && OnPageRequest(name, own)) return own;
  THtmlPageSources sources;
  sources.StringList = FStringList;
  // Only lent for this call; the frame keeps ownership of the archive.
  sources.Archive = FArchive.get();
  sources.Path = Path;
  try {
    return ServeHtmlPage(sources, name);
  } catch (const EHTAError& e) {
    // Read errors become a small HTML page, so these exceptions do not travel up through Qt's
    // loading code. Escaping keeps characters such as "<" in the message from acting as markup.
    return StringToAnsi(QStringLiteral("<p>") + e.Message().toHtmlEscaped() + QStringLiteral("</p>"));
  } catch (const std::exception&) {
    return StringToAnsi(QStringLiteral("<p>Błąd odczytu: ") + name.toHtmlEscaped() + QStringLiteral("</p>"));
  }
}

void TFrame_HTML::SetHTAFileName(const QString& name) {
  // Skips the work only when the name matches and the state fits it: an archive for a non-empty
  // name, none for an empty one. If an earlier load failed, the name is set but FArchive is null,
  // so the same name is tried again.
  if (name.compare(FHTAFileName, Qt::CaseInsensitive) == 0 && (FArchive != nullptr) == !name.isEmpty()) return;
  // The history holds page names that belonged to the previous archive or folder.
  Viewer1->clearHistory();
  FHTAFileName = name;
  FArchive.reset();
  if (name.isEmpty()) return;
  auto archive = std::make_unique<tHTAFile>();
  try {
    const QString bare = QFileInfo(name).fileName();
    // Sources are tried in order: the path as given, the HTML folder relative to the current one,
    // a memory file under the bare name, then a resource. For the resource, dots become
    // underscores: "TEKSTY.HTA" is looked up as "TEKSTY_HTA".
    if (QFileInfo(name).isFile()) {
      archive->LoadFromFile(name);
    } else if (QFileInfo(QStringLiteral("HTML/") + name).isFile()) {
      archive->LoadFromFile(QStringLiteral("HTML/") + name);
    } else if (const std::shared_ptr<QBuffer> memory = MemFileOpen(bare)) {
      const QByteArray data = memory->data();
      archive->LoadFromStream(&data);
    } else {
      QByteArray data;
      if (!CopyRCDataToStream(QString(bare).replace(QLatin1Char('.'), QLatin1Char('_')), &data)) return;
      archive->LoadFromStream(&data);
    }
  } catch (const std::exception&) {
    // Leaves the frame without an archive but with the name set, so a later call can retry.
    return;
  }
  archive->SetFileName(name);
  // Installed only after loading succeeded, so ServePage does not meet a half-read archive.
  FArchive = std::move(archive);
}

bool TFrame_HTML::OpenHTML(const QString& FileName, const QString& ATarget, const QString& ABookmark,
                           const QString& IndexFileName) {
  // A name that is not an archive must drop the current one, or ServePage would go on offering it
  // as a source.
  if (FileName.endsWith(QStringLiteral(".HTA"), Qt::CaseInsensitive))
    SetHTAFileName(FileName);
  else
    SetHTAFileName(QString());
  QString index = IndexFileName;
  if (index.isEmpty()) {
    const QFileInfo info(FileName);
    // For "C:/docs/a.htm" Path becomes "C:/docs" and the page "a.htm", and ServePage passes Path
    // on for later requests. An explicit IndexFileName leaves Path unchanged.
    if (!FileName.endsWith(QStringLiteral(".HTA"), Qt::CaseInsensitive)) Path = info.path();
    index = info.fileName();
  }
  Target = ATarget;
  Bookmark = ABookmark;
  SetURL(ABookmark.isEmpty() ? index : index + QLatin1Char('#') + ABookmark);
  return true;
}

bool TFrame_HTML::OpenHTMLString(const QString& html, const QString& ABookmark) {
  // One frame keeps at most one memory page, so the previous one goes before its name is
  // overwritten.
  DeleteMemPage();
  FMemPage = NewUniqueID() + QStringLiteral(".htm");
  // Kept as UTF-8 behind its byte-order mark: the page is read back as
  // UTF-8 whatever it declares (a page that declares UTF-8, as the XSLT
  // previews do, lost every Polish letter when kept in the ANSI code page).
  QBuffer buffer;
  buffer.setData(QByteArray("\xEF\xBB\xBF") + html.toUtf8());
  buffer.open(QIODevice::ReadOnly);
  // Must come before SetURL, which requests the page by this name during the call.
  MemFileAdd(FMemPage, &buffer);
  // Drops any open archive, since this page does not come from one.
  SetHTAFileName(QString());
  Bookmark = ABookmark;
  // The same name never comes twice, so the viewer cannot show an old copy.
  SetURL(ABookmark.isEmpty() ? FMemPage : FMemPage + QLatin1Char('#') + ABookmark);
  return true;
}

void TFrame_HTML::SetURL(const QString& url) {
  BeginWaitCursor();
  // FURL keeps the address without its anchor, while the viewer gets the full one so that it can
  // scroll there.
  FURL = UrlWithoutAnchor(url);
  Viewer1->setSource(QUrl(url));
  if (FArchive != nullptr && !NoHelpDoc) {
    // Looks for a page named after the archive. For "POMOC.HTA" the base is "POMOC", and a list
    // line starting "pomoc.htm=" matches because case is ignored.
    const QString base = QFileInfo(FHTAFileName).completeBaseName();
    for (const QString& ext : {QStringLiteral(".HTM"), QStringLiteral(".HTML")}) {
      const bool present = std::any_of(FArchive->HTAList().cbegin(), FArchive->HTAList().cend(),
                                       [&](const QString& line) {
                                         return line.section(QLatin1Char('='), 0, 0).compare(base + ext,
                                                                                             Qt::CaseInsensitive) == 0;
                                       });
      if (!present) continue;
      // ".HTM" is tried first and the loop ends at the first match. Only that extension leads to
      // the extra scroll to the anchor.
      if (ext == u".HTM") {
        const QString anchor = UrlAnchor(url);
        if (!anchor.isEmpty()) Viewer1->scrollToAnchor(anchor);
      }
      break;
    }
  }
  // Has to follow the load, because printing and finding are enabled only for a non-empty
  // document.
  UpdateButtons();
  EndWaitCursor();
}

void TFrame_HTML::SetNoToolbar(bool value) { FToolbar->setVisible(!value); }

void TFrame_HTML::SetNoCopy(bool value) {
  FCopyAction->setVisible(!value);
  // With only mouse links left, the text cannot be selected, so neither the menu nor a shortcut
  // has anything to copy. Keyboard access to links goes too.
  Viewer1->setTextInteractionFlags(value ? Qt::LinksAccessibleByMouse
                                         : Qt::TextBrowserInteraction);
}

void TFrame_HTML::SetNoPrint(bool value) {
  FPrintAction->setVisible(!value);
  // Hidden with the action so the menu does not end in a stray line.
  FPrintSeparator->setVisible(!value);
  buttonPrint->setVisible(!value);
}

void TFrame_HTML::CopyToClip() {
  const QString selected = Viewer1->textCursor().selectedText();
  // With nothing selected the user gets a hint and the clipboard keeps its content.
  if (selected.isEmpty()) {
    ActiveMessageBox(QStringLiteral("Zaznacz tekst do zapamiętania w schowku Windows."),
                     QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Qt marks paragraph breaks in selectedText with U+2029, which other programs may not treat as a
  // line end.
  QGuiApplication::clipboard()->setText(QString(selected).replace(QChar(0x2029), QLatin1Char('\n')));
}

QString TFrame_HTML::DocumentTitle() const { return Viewer1->documentTitle(); }

void TFrame_HTML::Find() {
  QString text;
  if (!DialogInputBox(this, QStringLiteral("Szukaj"), QStringLiteral("Szukany tekst:"), text) || text.isEmpty())
    return;
  // Searches forward from the cursor and selects the match, so entering the same text again moves
  // to the next one.
  if (!Viewer1->find(text))
    ActiveMessageBox(QStringLiteral("Nie znaleziono tekstu %1!").arg(text), QStringLiteral("Informacja"),
                     MB_OK | MB_ICONINFORMATION);
}

void TFrame_HTML::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, 9999);
  if (DialogExec(&dialog) != QDialog::Accepted) return;
  Viewer1->document()->print(&printer);
}

void TFrame_HTML::Zoom(int points) {
  // zoomOut takes a positive step, so Zoom(-3) becomes zoomOut(3).
  if (points > 0)
    Viewer1->zoomIn(points);
  else
    Viewer1->zoomOut(-points);
  // Brings the keyboard back to the page after a toolbar click.
  Viewer1->setFocus();
}

bool TFrame_HTML::HandleLink(const QString& url, const QString& target) {
  // The callback goes first and can override the rules below. A false result from this method
  // tells the caller to load the link itself.
  if (OnLinkClick && OnLinkClick(url, target)) return true;
  switch (FrameLinkAction(url)) {
    case TFrameLinkAction::Shell:
      // The link counts as handled even with no opener set, so it is not loaded in the viewer
      // instead.
      if (ShellOpenLink) ShellOpenLink(url);
      return true;
    case TFrameLinkAction::Command:
      RunHtmlCommand(url);
      return true;
    case TFrameLinkAction::Viewer: break;
  }
  return false;
}

bool TFrame_HTML::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Viewer1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tests the Ctrl bit alone, so combinations such as Ctrl+Shift+C match as well.
    if (key->modifiers() & Qt::ControlModifier) {
      if (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert) {
        CopyToClip();
        // Returning true keeps the browser from running its own copy after this one.
        return true;
      }
      if (key->key() == Qt::Key_F) {
        Find();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- the help window ------------------------------------------------------

namespace {
// Holds QPointers, which turn null when a window is destroyed, so the list does not own the
// windows or keep them alive.
QList<QPointer<TForm_HTML>>& HelpWindows() {
  static QList<QPointer<TForm_HTML>> windows;
  return windows;
}

// A null holder means the table was not built yet, which differs from a table that was built and
// is empty.
std::unique_ptr<QHash<QString, QString>>& LinkTableHolder() {
  static std::unique_ptr<QHash<QString, QString>> table;
  return table;
}
}  // namespace

const QHash<QString, QString>& HelpLinkTable() {
  auto& holder = LinkTableHolder();
  if (holder) return *holder;
  // Stored before anything is read, so a missing or broken archive leaves an empty table that is
  // kept. Files are not tried again until ResetHelpLinkTable is called.
  holder = std::make_unique<QHash<QString, QString>>();
  // Only the install folder and the library's resources: never the current folder.
  tHTAFile archive;
  try {
    const QString file = AddBackslash(GetProgramDir()).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                         QStringLiteral("TEKSTY.HTA");
    QByteArray data;
    if (QFileInfo(file).isFile())
      archive.LoadFromFile(file);
    else if (CopyRCDataToStream(QStringLiteral("TEKSTY_HTA"), &data))
      archive.LoadFromStream(&data);
    if (archive.IsLoaded()) {
      QByteArray table;
      archive.CopyToStream(&table, QStringLiteral("LinkTable.htm"));
      *holder = ParseLinkTable(table);
    }
  } catch (const std::exception&) {
  }
  return *holder;
}

// Destroys the table, so references obtained from HelpLinkTable must not be used after this.
void ResetHelpLinkTable() { LinkTableHolder().reset(); }

// Returns a separate list of the live windows, so opening or closing one does not disturb a
// caller's loop.
QList<TForm_HTML*> OpenHelpWindows() {
  QList<TForm_HTML*> out;
  for (const QPointer<TForm_HTML>& w : HelpWindows())
    if (!w.isNull()) out.append(w.data());
  return out;
}

TForm_HTML::TForm_HTML(QWidget* owner) : TMRVForm(owner) {
  setWindowTitle(QStringLiteral("Pomoc"));
  setWindowFlag(Qt::Window, true);
  setModal(false);
  resize(680, 442);
  // The window deletes itself when closed, so pointers kept elsewhere should be QPointers.
  setAttribute(Qt::WA_DeleteOnClose);
  Frame = new TFrame_HTML(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Frame);
  connect(Frame->buttonClose, &QToolButton::clicked, this, &QWidget::close);
  connect(Frame->Viewer1, &QTextBrowser::sourceChanged, this, [this] {
    // A page without a title leaves the previous caption in place.
    if (!Frame->DocumentTitle().isEmpty()) setWindowTitle(Frame->DocumentTitle());
  });
  // ShowHTMLForm replaces this callback with one that falls back to HelpLink.
  Frame->OnLinkClick = [this](const QString& url, const QString& target) {
    return OnLinkClickHandler && OnLinkClickHandler(url, target);
  };
  // The handler is looked up at each request, so assigning a new OnPageRequestHandler takes effect
  // without rewiring the frame.
  Frame->OnPageRequest = [this](const QString& name, QByteArray& content) {
    return OnPageRequestHandler && OnPageRequestHandler(name, content);
  };
  HelpWindows().append(this);
  // Comes after resize so that a stored placement wins over 680 x 442.
  RestorePlacement();
}

namespace {
// Bounds for accepting a stored placement. A missing width reads as 0, which is below 100, so the
// default size stays.
constexpr int kMinPlacedSize = 100;
constexpr int kMaxPlacedSize = 20000;
constexpr int kMaxPlacedOffset = 100000;
const QString kPlacementSection = QStringLiteral("HTMLForm");
}  // namespace

QString TForm_HTML::PlacementKey() { return GetApliParams()->RootName(); }

void TForm_HTML::RestorePlacement() {
  try {
    TRegIniFile reg(PlacementKey());
    const int width = reg.ReadInteger(kPlacementSection, QStringLiteral("Width"), 0);
    const int height = reg.ReadInteger(kPlacementSection, QStringLiteral("Height"), 0);
    // A missing or damaged placement leaves the window's own size.
    if (width < kMinPlacedSize || height < kMinPlacedSize || width > kMaxPlacedSize || height > kMaxPlacedSize)
      return;
    const int left = reg.ReadInteger(kPlacementSection, QStringLiteral("Left"), 0);
    const int top = reg.ReadInteger(kPlacementSection, QStringLiteral("Top"), 0);
    // Compares absolute values because negative positions are normal on a monitor left of or above
    // the main one.
    if (qAbs(left) > kMaxPlacedOffset || qAbs(top) > kMaxPlacedOffset) return;
    // Set before maximizing, so leaving the maximized state returns to this rectangle.
    setGeometry(left, top, width, height);
    if (reg.ReadBool(kPlacementSection, QStringLiteral("Maximized"), false))
      setWindowState(windowState() | Qt::WindowMaximized);
  } catch (const ERegistryException&) {
    // An unreadable store only loses the remembered placement.
  }
}

void TForm_HTML::SavePlacement() {
  try {
    TRegIniFile reg(PlacementKey());
    // While maximized, geometry() would give the full-screen rectangle, so the normal one is
    // stored and the state is kept in its own flag.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    reg.WriteInteger(kPlacementSection, QStringLiteral("Left"), normal.x());
    reg.WriteInteger(kPlacementSection, QStringLiteral("Top"), normal.y());
    reg.WriteInteger(kPlacementSection, QStringLiteral("Width"), normal.width());
    reg.WriteInteger(kPlacementSection, QStringLiteral("Height"), normal.height());
    reg.WriteBool(kPlacementSection, QStringLiteral("Maximized"), isMaximized());
  } catch (const ERegistryException&) {
    // A store that cannot be written only loses the placement; closing goes on.
  }
}

TForm_HTML::~TForm_HTML() {
  // The first call removes this window's entry, the second any entries whose windows are already
  // gone.
  HelpWindows().removeAll(QPointer<TForm_HTML>(this));
  HelpWindows().removeAll(QPointer<TForm_HTML>());
}

void TForm_HTML::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape returns to the window that was active when the help opened and leaves the help open.
    // Returning before the base class keeps QDialog from treating the key as a reject.
    if (!ParentControl.isNull()) ParentControl->activateWindow();
    return;
  }
  TMRVForm::keyPressEvent(event);
}

void TForm_HTML::closeEvent(QCloseEvent* event) {
  // Saved while the window still has its geometry, before the close can lead to its deletion.
  SavePlacement();
  event->accept();
  TMRVForm::closeEvent(event);
}

bool TForm_HTML::HelpLink(const QString& link, const QString& target) {
  QString url = link;
  const QHash<QString, QString>& table = HelpLinkTable();
  // The table is applied once; a replacement that is itself a key is not looked up again.
  if (const auto it = table.constFind(url); it != table.constEnd()) url = *it;
  // The frame's own rules, without the replaceable handler (already asked).
  const auto handler = std::exchange(Frame->OnLinkClick, {});
  // The frame's callback has to be out of the way here: the one ShowHTMLForm installs calls
  // HelpLink, so leaving it in place would recurse without end. It is put back right after.
  const bool handled = Frame->HandleLink(url, target);
  Frame->OnLinkClick = handler;
  if (handled) return true;
  QString archive, page, anchor;
  // A link that names an archive opens through ShowHTMLForm, which picks or creates a window and
  // gets this window's handlers.
  if (SplitArchiveLink(url, archive, page, anchor)) {
    ShowHTMLForm(archive, page, OnPageRequestHandler, OnLinkClickHandler, target, false, false, Frame->NoHelpDoc,
                 anchor);
    return true;
  }
  // A target without an archive keeps the current archive and lets the target choose the window.
  if (!target.isEmpty()) {
    ShowHTMLForm(Frame->HTAFileName(), url, OnPageRequestHandler, OnLinkClickHandler, target);
    return true;
  }
  // Every path returns true, so the frame does not load the link a second time.
  Frame->SetURL(url);
  return true;
}

// The handlers are taken by value because HelpLink passes a window's own handlers, and that same
// window may be the one found and reassigned below.
TForm_HTML* ShowHTMLForm(const QString& FileName, const QString& Page,
                         std::function<bool(const QString&, QByteArray&)> PageHandler,
                         std::function<bool(const QString&, const QString&)> LinkHandler, const QString& Target,
                         bool NoPrint, bool NoCopy, bool NoHelpDoc, const QString& Bookmark) {
  const bool isArchive = FileName.endsWith(QStringLiteral(".HTA"), Qt::CaseInsensitive);
  TForm_HTML* form = nullptr;
  for (TForm_HTML* w : OpenHelpWindows()) {
    // Archives match by name. Anything else matches any window without an archive, so opening
    // "b.htm" reuses the window showing "a.htm" unless a different target is given.
    const bool same = isArchive ? w->Frame->HTAFileName().compare(FileName, Qt::CaseInsensitive) == 0
                                : w->Frame->HTAFileName().isEmpty();
    if (same && (Target.isEmpty() || Target == w->Frame->Target)) {
      form = w;
      break;
    }
  }
  if (form == nullptr) {
    form = new TForm_HTML();
    // These options apply only to a new window; a reused one keeps those it was created with.
    form->Frame->SetNoPrint(NoPrint);
    form->Frame->SetNoCopy(NoCopy);
    form->Frame->NoHelpDoc = NoHelpDoc;
    // Read before the form is shown, while the caller's window is still the active one.
    form->ParentControl = QApplication::activeWindow();
  }
  form->OnPageRequestHandler = std::move(PageHandler);
  form->OnLinkClickHandler = std::move(LinkHandler);
  // The caller's handler is asked first, then HelpLink. Capturing the raw pointer works because
  // the frame is a child of the form and does not outlive it.
  form->Frame->OnLinkClick = [form](const QString& url, const QString& target) {
    if (form->OnLinkClickHandler && form->OnLinkClickHandler(url, target)) return true;
    return form->HelpLink(url, target);
  };
  // The handlers must be in place by now, since loading asks for the page at once.
  if (!form->Frame->OpenHTML(FileName, Target, Bookmark, Page)) {
    form->close();
    return nullptr;
  }
  // Clears only the minimized bit, so a maximized window stays maximized.
  form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
  form->show();
  return form;
}

}  // namespace ekspedon
