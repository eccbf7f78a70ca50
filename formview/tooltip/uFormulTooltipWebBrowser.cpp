/*
 * Displays local HTML pages in a modal window with back and forward history and a simple form of
 * framesets. The entry functions at the end supply a way to prepare a page, and OpenViewer creates
 * the window, navigates to that page and cleans up the files afterwards. Plain links go through
 * Navigate and links inside a frame through FollowLink; both load a page and then call PageLoaded,
 * which alone moves the history. The folder of the first local page becomes the limit for later
 * pages, frames and pictures, checked by Allowed. Web and mail addresses are handed to the
 * desktop.
 */
#include "formview/tooltip/uFormulTooltipWebBrowser.h"

#include "formview/uFormView.h"
#include "help/uLegalTextPages.h"
#include "platform/CodePage.h"
#include "platform/Deferred.h"
#include "platform/TextFormat.h"

#include <QCloseEvent>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The value of attribute `name` in the text of one tag, or a null string.
QString TagAttribute(const QString& tag, const QString& name) {
  // The name must stand at the start or after a blank or "<", so "data-href" is not taken for
  // "href". The three groups take a value in double quotes, in single quotes and without quotes.
  const QRegularExpression re(QStringLiteral("(?:^|[\\s<])%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))")
                                  .arg(QRegularExpression::escape(name)),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(tag);
  if (!m.hasMatch()) return QString();
  // Tests whether the group took part in the match, not whether it has text, so an attribute
  // written as "" is found with an empty value.
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0) return m.captured(i);
  return QString();
}

QString DecodeAttribute(QString value) {
  value.replace(QLatin1String("&quot;"), QLatin1String("\""));
  value.replace(QLatin1String("&#39;"), QLatin1String("'"));
  value.replace(QLatin1String("&lt;"), QLatin1String("<"));
  value.replace(QLatin1String("&gt;"), QLatin1String(">"));
  // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;" and not
  // as "<".
  value.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return value;
}

}  // namespace

// The browser of the viewer (the view's own, or one frame of a frameset):
// its links and pictures go through the window.
class TViewerBrowser : public QTextBrowser {
 public:
  // A frame's browser gets the splitter as parent, so the form is passed separately and cannot be
  // derived from the parent.
  explicit TViewerBrowser(TFormulTooltipWebBrowserForm* form, QWidget* parent = nullptr)
      : QTextBrowser(parent ? parent : form), FForm(form) {
    // The base class must not follow links by itself: a click then just emits anchorClicked, and
    // FollowLink decides where the page goes.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FForm->FollowLink(this, url); });
  }

  // Pictures and style sheets only from the page's own folder.
  QVariant loadResource(int type, const QUrl& name) override {
    // Names are resolved against this browser's own page, which in a frame differs from the form's
    // current address. Whatever is refused or cannot be opened yields an empty value, so the page
    // is shown without it.
    const QUrl url = FPageUrl.resolved(name);
    if (!url.isLocalFile() || !FForm->Allowed(url.toLocalFile())) return {};
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reads at most 32 MiB; the rest of a larger file is not loaded. Pages are read with the same
    // limit.
    const QByteArray data = file.read(qint64(32) * 1024 * 1024);
    if (type == QTextDocument::ImageResource) return data;
    return DecodeText(data, TCodePage::Windows1250);
  }

  // Shows a page text read from `url`, remembering its links' targets.
  void ShowPage(const QUrl& url, const QString& html) {
    // Must be set before setHtml, because loading the page's style sheets and pictures calls
    // loadResource, which resolves against it.
    FPageUrl = url;
    FTargets.clear();
    FBaseTarget.clear();
    // The word boundary keeps tags such as "<abbr>" from being taken for "<a>".
    static const QRegularExpression tags(QStringLiteral("<(a|base)\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = tags.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString tag = m.captured(0);
      const QString target = DecodeAttribute(TagAttribute(tag, QStringLiteral("target")));
      if (m.captured(1).compare(QLatin1String("base"), Qt::CaseInsensitive) == 0) {
        if (!target.isEmpty()) FBaseTarget = target;
        continue;
      }
      const QString href = TagAttribute(tag, QStringLiteral("href"));
      // A link without a target of its own is not stored, so TargetOf falls back to the base
      // target.
      if (href.isNull() || target.isEmpty()) continue;
      // The key is passed through QUrl so that it has the same spelling as link.toString() in
      // TargetOf. The address is stored unresolved, as it stands in the page.
      const QString key = QUrl(DecodeAttribute(href).trimmed()).toString();
      // When several links share an address, the first target stored is kept.
      if (!FTargets.contains(key)) FTargets.insert(key, target);
    }
    document()->setBaseUrl(url);
    setHtml(html);
    ScrollTo(url.fragment());
  }

  // The target of a clicked link: its own, else the page's base target.
  QString TargetOf(const QUrl& link) const { return FTargets.value(link.toString(), FBaseTarget); }

  // The anchor is scrolled to now and again once the browser is shown
  // (its text is laid out anew at the shown width).
  void ScrollTo(const QString& anchor) {
    FPendingAnchor = anchor;
    if (!anchor.isEmpty()) scrollToAnchor(anchor);
  }

  // Forgets the page address along with the text. LoadFrame compares against that address, so a
  // stale one would make it scroll an empty browser instead of loading the page.
  void Clear() {
    clear();
    FPageUrl = QUrl();
    FTargets.clear();
    FBaseTarget.clear();
    FPendingAnchor.clear();
  }

  const QUrl& PageUrl() const { return FPageUrl; }

 protected:
  void showEvent(QShowEvent* event) override {
    QTextBrowser::showEvent(event);
    if (FPendingAnchor.isEmpty()) return;
    // Waits until the event loop runs again. The anchor is tested a second time because Clear may
    // have emptied it meanwhile, and it is then dropped so that a later show does not scroll back
    // to it.
    CallLater(this, [this] {
      if (!FPendingAnchor.isEmpty()) scrollToAnchor(FPendingAnchor);
      FPendingAnchor.clear();
    }, 0);
  }

 private:
  TFormulTooltipWebBrowserForm* FForm;
  QUrl FPageUrl;
  QHash<QString, QString> FTargets;
  QString FBaseTarget;
  QString FPendingAnchor;
};

namespace {

bool gWebBrowserOpen = false;
// A QPointer becomes null by itself when the window is deleted, so WebBrowserTooltip does not
// return a dangling pointer.
QPointer<TFormulTooltipWebBrowserForm> gWebBrowser;

// Looks for a charset name in the first 1024 bytes, in lower case. "utf-8" decides at once; "1250"
// leads to that code page even if the bytes would be valid UTF-8; with neither, valid UTF-8 is
// read as such and the rest as 1250. Plain ASCII gives the same text either way.
QString DecodePage(const QByteArray& data) {
  const QByteArray head = data.left(1024).toLower();
  if (head.contains("utf-8") || (!head.contains("1250") && IsValidUtf8(data))) return QString::fromUtf8(data);
  return Cp1250ToUnicode(data);
}

// Runs the clean-up however the block ends.
struct TFinally {
  std::function<void()> Work;
  ~TFinally() {
    // An exception leaving a destructor would end the program, so a failing clean-up is swallowed.
    try {
      if (Work) Work();
    } catch (...) {
    }
  }
};

// The way the viewer was opened; it selects the request kind for a script and which temporary
// files are deleted at the end.
enum class TEntry { Text, Broszura, File, HelpFile };

// Runs one viewer from opening to clean-up. preparePage returns the path of the page to show and
// is called after the guard and the clean-up are in place, so files it wrote are removed even when
// it or a later step throws.
void OpenViewer(TEntry entry, int width, int height, const QString& caption, bool bottomBar, bool broszura,
                const std::function<QString()>& preparePage) {
  TTooltipGuard guard(gWebBrowserOpen);
  if (!guard.Entered()) return;
  // Declared before freeForm on purpose: locals are destroyed in reverse order, so the window goes
  // first, then the page files, and the guard is released last.
  TFinally cleanUp{[entry] {
    if (entry == TEntry::Text)
      DeleteTempHtmlFiles();
    else
      TooltipServices().DeleteHelpFiles();
  }};
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r;
    r.Kind = entry == TEntry::Text       ? TTooltipKind::WebBrowser
             : entry == TEntry::Broszura ? TTooltipKind::Broszura
             : entry == TEntry::File     ? TTooltipKind::WebBrowserFile
                                         : TTooltipKind::WebBrowserHelpFile;
    r.Caption = caption;
    // The page is prepared for a script as well, and the request carries its path.
    r.Text = preparePage();
    script->Take(r);
    return;
  }
  QPointer<TFormulTooltipWebBrowserForm> form = new TFormulTooltipWebBrowserForm;
  // The captured QPointer is null if FreeWebBrowserTooltip has already deleted the window, and
  // deleting null does nothing.
  TFinally freeForm{[form] { delete form.data(); }};
  gWebBrowser = form;
  form->Place(width, height);
  form->setWindowTitle(caption);
  form->SetBottomBarVisible(bottomBar);
  form->SetBroszuraGoBack(broszura);
  form->Navigate(QUrl(QStringLiteral("about:blank")));
  // Starts with an empty history, so the first real page becomes entry 0 and there is nothing to
  // go back to.
  form->ResetHistory();
  const QString page = preparePage();
  // An empty path leaves the window open on the blank page.
  if (!page.isEmpty()) form->Navigate(QUrl::fromLocalFile(page));
  form->ShowModal();
}

}  // namespace

TFormulTooltipWebBrowserForm* WebBrowserTooltip() { return gWebBrowser; }

// Takes the title from a first line containing "TITLE=" when none was given, and removes that line
// from text. "TITLE=Pomoc\r\nABC" has its line end at 11; rest becomes 12, then 13 for the
// two-character line end, leaving the title "Pomoc" and the text "ABC". If there is no line end,
// text becomes empty.
QString ResolveWebBrowserTitle(const QString& title, QString& text) {
  QString result = title;
  if (result.trimmed().isEmpty() && !text.isEmpty()) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const QString first = end < 0 ? text : text.left(end);
    if (first.contains(QLatin1String("TITLE="), Qt::CaseInsensitive)) {
      result = QString(first).remove(QLatin1String("TITLE="), Qt::CaseInsensitive);
      qsizetype rest = end < 0 ? text.size() : end + 1;
      if (end >= 0 && text.mid(end, 2) == u"\r\n") ++rest;
      text = text.mid(rest);
    }
  }
  // Covers a missing title as well as a "TITLE=" with nothing after it. A given title of blanks
  // alone is not empty and stays unless the text supplies one.
  if (result.isEmpty()) result = TooltipServices().ApplicationName();
  return result;
}

// --- the window ---------------------------------------------------------------------------------

TFormulTooltipWebBrowserForm::TFormulTooltipWebBrowserForm() : TFormulTooltipForm(nullptr) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QWidget(this);
  top->setFixedHeight(30);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(4, 3, 4, 3);
  FBackButton = new TTooltipButton(QStringLiteral("Poprzednia strona"), QStringLiteral("Undo"), top);
  FForwardButton = new TTooltipButton(QStringLiteral("Następna strona"), QStringLiteral("Redo"), top);
  for (TTooltipButton* b : {FBackButton, FForwardButton}) {
    b->setFixedSize(150, 24);
    b->setEnabled(false);
    topLayout->addWidget(b);
  }
  topLayout->addStretch(1);
  layout->addWidget(top);
  FWebBrowser = new TViewerBrowser(this);
  FWebBrowser->setObjectName(QStringLiteral("WebBrowser"));
  layout->addWidget(FWebBrowser, 1);
  // Shares the place of the plain browser in the layout; ShowFrames and ClearFrames keep one of
  // the two hidden.
  FFrameSplitter = new QSplitter(Qt::Vertical, this);
  FFrameSplitter->setObjectName(QStringLiteral("Frames"));
  FFrameSplitter->setChildrenCollapsible(false);
  FFrameSplitter->hide();
  layout->addWidget(FFrameSplitter, 1);
  FBottomBar = new QWidget(this);
  FBottomBar->setObjectName(QStringLiteral("BottomBar"));
  FBottomBar->setFixedHeight(30);
  FBottomBar->setStyleSheet(QStringLiteral("#BottomBar { background: white; border-top: 1px solid #D3D3D3; }"));
  auto* bottomLayout = new QHBoxLayout(FBottomBar);
  bottomLayout->setContentsMargins(4, 3, 4, 3);
  bottomLayout->addStretch(1);
  FCloseButton = new TTooltipButton(QStringLiteral("Zamknij"), QStringLiteral("Exit"), FBottomBar);
  FCloseButton->setFixedSize(108, 24);
  bottomLayout->addWidget(FCloseButton);
  layout->addWidget(FBottomBar);
  connect(FBackButton, &QPushButton::clicked, this, [this] { GoBack(); });
  connect(FForwardButton, &QPushButton::clicked, this, [this] { GoForward(); });
  connect(FCloseButton, &QPushButton::clicked, this, [this] { close(); });
}

TFormulTooltipWebBrowserForm::~TFormulTooltipWebBrowserForm() {
  // Compared first, so that destroying this window does not clear a pointer to another one.
  if (gWebBrowser == this) gWebBrowser = nullptr;
}

QTextBrowser* TFormulTooltipWebBrowserForm::Browser() const { return FWebBrowser; }

void TFormulTooltipWebBrowserForm::Place(int width, int height) {
  resize(width, height);
  // Centres on the main window: with its left edge at 100 and a width of 1200, a viewer 640 wide
  // goes to 100 + 280 = 380. Without a main window just the size is set.
  if (QWidget* main = TooltipServices().MainWindow()) {
    const QRect m = main->geometry();
    move(m.left() + (m.width() - width) / 2, m.top() + (m.height() - height) / 2);
  }
}

void TFormulTooltipWebBrowserForm::SetBottomBarVisible(bool value) { FBottomBar->setVisible(value); }

// Both numbers are indexes, so -1 means no entry; UpdateButtons then turns both buttons off.
// FFolder is not reset here.
void TFormulTooltipWebBrowserForm::ResetHistory() {
  FHistory.clear();
  FHistoryIndex = -1;
  FHistoryCount = -1;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
  UpdateButtons();
}

// Compares the canonical path, in which ".." and symbolic links are resolved; it is empty for a
// file that does not exist, which is refused. The slash after the folder keeps a neighbour out:
// "/tmp/help2/a.htm" does not start with "/tmp/help/".
bool TFormulTooltipWebBrowserForm::Allowed(const QString& localPath) const {
  if (FFolder.isEmpty()) return false;
  const QFileInfo info(localPath);
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty()) return false;
  return canonical.startsWith(FFolder + u'/');
}

QTextBrowser* TFormulTooltipWebBrowserForm::Frame(int index) const {
  return index >= 0 && index < FrameCount() ? FFrames[std::size_t(index)].Browser : nullptr;
}

QTextBrowser* TFormulTooltipWebBrowserForm::FrameByName(const QString& name) const {
  for (const TFrame& f : FFrames)
    if (!name.isEmpty() && f.Name.compare(name, Qt::CaseInsensitive) == 0) return f.Browser;
  return nullptr;
}

QUrl TFormulTooltipWebBrowserForm::FrameUrl(int index) const {
  return index >= 0 && index < FrameCount() ? FFrames[std::size_t(index)].Browser->PageUrl() : QUrl();
}

// Decides by the scheme what happens to an address for the whole view. Just a newly loaded local
// page reaches PageLoaded; desktop addresses, refused paths and jumps within the page leave the
// history alone.
void TFormulTooltipWebBrowserForm::Navigate(const QUrl& requested) {
  const QUrl url = FCurrentUrl.isValid() && requested.isRelative() ? FCurrentUrl.resolved(requested) : requested;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
    // Shown by the desktop; the viewer stays on its page.
    TooltipServices().ShellOpen(url.toString());
    return;
  }
  if (scheme == u"about") {
    ClearFrames();
    FWebBrowser->Clear();
    // With no current address, the next relative one is not resolved, and the next page is loaded
    // even if it is the one shown before.
    FCurrentUrl = QUrl();
    return;
  }
  if (!url.isLocalFile()) return;  // file: only; javascript:, data: and the rest are ignored
  // Fixed by the first local page and kept for the life of the window. A page that does not exist
  // gives an empty folder, which Allowed then refuses.
  if (FFolder.isEmpty()) FFolder = QFileInfo(QFileInfo(url.toLocalFile()).canonicalPath()).canonicalFilePath();
  if (!Allowed(url.toLocalFile())) return;
  QUrl page = url;
  page.setFragment(QString());
  QUrl current = FCurrentUrl;
  current.setFragment(QString());
  // Going from a.htm to a.htm#b just scrolls. With a frameset showing, the page is loaded again,
  // since the plain browser is hidden.
  if (page == current && url.hasFragment() && !ShowsFrames()) {
    FWebBrowser->scrollToAnchor(url.fragment());
    return;
  }
  if (LoadLocal(url)) PageLoaded();
}

// Loads without touching the history, so Navigate and Restore can share it. A file that does not
// open leaves the current address and the view as they were.
bool TFormulTooltipWebBrowserForm::LoadLocal(const QUrl& url) {
  QFile file(url.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString html = DecodePage(file.read(qint64(32) * 1024 * 1024));
  FCurrentUrl = url;
  static const QRegularExpression frameset(QStringLiteral("<frameset\\b"), QRegularExpression::CaseInsensitiveOption);
  // ShowFrames returns false before changing anything when the page has no frame tags; the page is
  // then shown as a plain one.
  if (html.contains(frameset) && ShowFrames(url, html)) return true;
  ClearFrames();
  FWebBrowser->ShowPage(url, html);
  return true;
}

bool TFormulTooltipWebBrowserForm::ShowFrames(const QUrl& url, const QString& html) {
  // The frames in document order (nested framesets flattened), their
  // heights from the first frameset's rows.
  struct TFrameTag {
    QString Name;
    QUrl Source;
  };
  std::vector<TFrameTag> tags;
  static const QRegularExpression frameTag(QStringLiteral("<frame\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  for (auto it = frameTag.globalMatch(html); it.hasNext();) {
    const QString tag = it.next().captured(0);
    tags.push_back({DecodeAttribute(TagAttribute(tag, QStringLiteral("name"))),
                    url.resolved(QUrl(DecodeAttribute(TagAttribute(tag, QStringLiteral("src"))).trimmed()))});
  }
  if (tags.empty()) return false;
  static const QRegularExpression framesetTag(QStringLiteral("<frameset\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  // Takes the first frameset tag of the page. If it has no rows attribute the list is empty and
  // each frame gets an equal share.
  const QStringList rows = TagAttribute(framesetTag.match(html).captured(0), QStringLiteral("rows"))
                               .split(QLatin1Char(','), Qt::SkipEmptyParts);

  ClearFrames();
  FWebBrowser->Clear();
  // Must follow ClearFrames, which shows the plain browser again.
  FWebBrowser->hide();
  FFrameSplitter->show();
  for (const TFrameTag& t : tags) {
    auto* browser = new TViewerBrowser(this, FFrameSplitter);
    browser->setObjectName(t.Name.isEmpty() ? QStringLiteral("Frame") : t.Name);
    FFrameSplitter->addWidget(browser);
    // FFrames keeps the order of tags, so one index serves for the frame, its size and its source.
    FFrames.push_back({t.Name, browser});
  }
  // Sizes: "n%" of the whole, "n" pixels of the designed height, "*" and
  // "n*" share what is left.
  const int whole = 1000;
  // One number holds three cases: zero or more is a settled size, -1 is a frame without a usable
  // size, and anything lower is a share coded as -1 minus its weight. "*" is thus -2 and "2*" is
  // -3.
  std::vector<double> sizes(FFrames.size(), -1);
  double fixed = 0, stars = 0;
  for (std::size_t i = 0; i < sizes.size() && i < std::size_t(rows.size()); ++i) {
    const QString r = rows[qsizetype(i)].trimmed();
    bool ok = false;
    if (r.endsWith(QLatin1Char('%'))) {
      const double v = r.chopped(1).toDouble(&ok);
      if (ok && v >= 0) sizes[i] = whole * v / 100;
    } else if (r.endsWith(QLatin1Char('*'))) {
      const double v = r.size() == 1 ? 1 : r.chopped(1).toDouble(&ok);
      if (r.size() == 1 || (ok && v > 0)) {
        sizes[i] = -1 - v;  // a share, settled below
        stars += v;
      }
      continue;
    } else {
      const double v = r.toDouble(&ok);
      // 684 units fill the whole, so "342" becomes 500. It is also the height OpenViewer is given
      // for help pages.
      if (ok && v >= 0) sizes[i] = whole * v / 684;
    }
    if (sizes[i] >= 0) fixed += sizes[i];
  }
  double unsized = 0;
  for (double v : sizes)
    if (v == -1) unsized += 1;
  // For "20%,*,2*" the fixed part is 200 and 800 is left for 3 shares, giving 200, 266 and 533.
  // When the fixed sizes use up the whole, nothing is left and not less than nothing.
  const double left = std::max(0.0, whole - fixed);
  QList<int> splitterSizes;
  // A frame without a size counts as one share, like "*". The divisor cannot be zero, since it is
  // used just for an entry that was itself counted in stars or unsized. The minimum of 1 keeps a
  // frame from getting no height.
  for (double v : sizes) {
    if (v >= 0)
      splitterSizes << std::max(1, int(v));
    else if (v == -1)
      splitterSizes << std::max(1, int(left / (stars + unsized)));
    else
      splitterSizes << std::max(1, int(left * (-1 - v) / (stars + unsized)));
  }
  FFrameSplitter->setSizes(splitterSizes);
  // Loaded after all the frames exist. A source that is refused or does not open leaves its frame
  // empty, and the frameset still counts as shown.
  for (std::size_t i = 0; i < tags.size(); ++i) LoadFrame(int(i), tags[i].Source);
  return true;
}

void TFormulTooltipWebBrowserForm::ClearFrames() {
  // Later: the frame whose link replaces the view is still in its click.
  for (TFrame& f : FFrames) {
    // Hidden at once because the deletion waits for the event loop; the old frame would otherwise
    // stay visible beside the new view.
    f.Browser->hide();
    f.Browser->deleteLater();
  }
  FFrames.clear();
  FFrameSplitter->hide();
  FWebBrowser->show();
}

// Returns true only when a new page was put into the frame, which is what FollowLink needs to
// decide on a history entry. A scroll within the page and a refused file both return false.
bool TFormulTooltipWebBrowserForm::LoadFrame(int index, const QUrl& url) {
  TViewerBrowser* browser = static_cast<TViewerBrowser*>(Frame(index));
  if (!browser || !url.isLocalFile() || !Allowed(url.toLocalFile())) return false;
  QUrl page = url, current = browser->PageUrl();
  page.setFragment(QString());
  current.setFragment(QString());
  if (page == current) {
    browser->ScrollTo(url.fragment());
    return false;
  }
  QFile file(url.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  browser->ShowPage(url, DecodePage(file.read(qint64(32) * 1024 * 1024)));
  return true;
}

// Decides which browser a link's page goes to. A click in the plain browser is not found among the
// frames and goes to Navigate unresolved, which resolves it against the current page.
void TFormulTooltipWebBrowserForm::FollowLink(TViewerBrowser* browser, const QUrl& link) {
  const auto frame = std::find_if(FFrames.begin(), FFrames.end(), [browser](const TFrame& f) { return f.Browser == browser; });
  if (frame == FFrames.end()) {
    Navigate(link);
    return;
  }
  // Resolved against the frame's own page, since Navigate would use the frameset's address.
  // TargetOf gets the unresolved link, because the targets were stored that way.
  const QUrl url = browser->PageUrl().resolved(link);
  const QString target = browser->TargetOf(link);
  if (!url.isLocalFile() || target.compare(QLatin1String("_top"), Qt::CaseInsensitive) == 0) {
    // Web and mail addresses to the desktop, other schemes ignored, and
    // "_top" the whole view: as a link of a plain page.
    Navigate(url);
    return;
  }
  // Without a target, or with "_self", the page stays in the frame that was clicked.
  int index = int(frame - FFrames.begin());
  if (!target.isEmpty() && target.compare(QLatin1String("_self"), Qt::CaseInsensitive) != 0) {
    QTextBrowser* named = FrameByName(target);
    if (!named) {
      // "_blank", "_parent" and names no frame bears: the whole view.
      Navigate(url);
      return;
    }
    for (std::size_t i = 0; i < FFrames.size(); ++i)
      if (FFrames[i].Browser == named) index = int(i);
  }
  if (LoadFrame(index, url)) PageLoaded();
}

// A frameset is first built anew with its original sources, then each frame is moved to the page
// it had when the entry was made. The result of LoadFrame is ignored, because false also means
// that the frame already shows that page.
bool TFormulTooltipWebBrowserForm::Restore(const THistoryEntry& entry) {
  if (!LoadLocal(entry.Url)) return false;
  for (int i = 0; i < FrameCount() && i < int(entry.Frames.size()); ++i) LoadFrame(i, entry.Frames.at(i));
  return true;
}

// Brings the history in line with a page that has been loaded. The action set by GoBack or
// GoForward tells whether to move the index or to add an entry, and is reset so that the next page
// counts as new.
void TFormulTooltipWebBrowserForm::PageLoaded() {
  switch (FWebBrowserHistoryAction) {
    case TWebBrowserHistoryAction::Undef: {
      THistoryEntry entry{FCurrentUrl, {}};
      for (int i = 0; i < FrameCount(); ++i) entry.Frames << FrameUrl(i);
      ++FHistoryIndex;
      // A new page drops the entries ahead. With A, B, C and the index on B, opening D raises the
      // index to 2, keeps A and B and appends D.
      FHistory = FHistory.mid(0, FHistoryIndex);
      FHistory << entry;
      // Holds the index of the last entry, not the number of entries: 2 for A, B, D.
      FHistoryCount = FHistoryIndex;
      break;
    }
    case TWebBrowserHistoryAction::Back:
      --FHistoryIndex;
      break;
    case TWebBrowserHistoryAction::Forward:
      ++FHistoryIndex;
      break;
  }
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
  UpdateButtons();
}

void TFormulTooltipWebBrowserForm::UpdateButtons() {
  FBackButton->setEnabled(FHistoryIndex > 0);
  FForwardButton->setEnabled(FHistoryIndex >= 0 && FHistoryIndex < FHistoryCount);
}

// Sets the action first and leaves the index to PageLoaded, so the index moves only if the page
// could be restored. After a failure the action is reset; otherwise the next link followed would
// be taken for a step back.
void TFormulTooltipWebBrowserForm::GoBack() {
  if (FHistoryIndex <= 0 || FHistoryIndex > int(FHistory.size()) - 1) return;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Back;
  if (Restore(FHistory.at(FHistoryIndex - 1)))
    PageLoaded();
  else
    FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
}

// The mirror of GoBack. An entry ahead exists only after a step back, because a new page cuts off
// what follows it.
void TFormulTooltipWebBrowserForm::GoForward() {
  if (FHistoryIndex < 0 || FHistoryIndex >= FHistoryCount || FHistoryIndex + 1 >= int(FHistory.size())) return;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Forward;
  if (Restore(FHistory.at(FHistoryIndex + 1)))
    PageLoaded();
  else
    FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
}

// Gives the keyboard to the page when the window becomes active, so that keys scroll it. The event
// also comes on losing activation, hence the second test. In a frameset the frame named MAIN is
// preferred, then the last one.
void TFormulTooltipWebBrowserForm::changeEvent(QEvent* event) {
  TFormulTooltipForm::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (QTextBrowser* main = ShowsFrames() ? FrameByName(QStringLiteral("MAIN")) : nullptr)
    main->setFocus();
  else if (ShowsFrames())
    FFrames.back().Browser->setFocus();
  else
    FWebBrowser->setFocus();
}

// Lets go of the pages while the window is closing; OpenViewer deletes the files after that.
void TFormulTooltipWebBrowserForm::closeEvent(QCloseEvent* event) {
  ClearFrames();
  FWebBrowser->Clear();
  TFormulTooltipForm::closeEvent(event);
}

// --- entries ------------------------------------------------------------------------------------

void ShowWebBrowserTooltip(const QString& title, const QString& text) {
  if (text.isEmpty()) return;
  // A copy, because ResolveWebBrowserTitle may cut off the title line. It must run before the
  // lambda captures page, so that the saved text no longer contains that line.
  QString page = text;
  const QString caption = ResolveWebBrowserTitle(title, page);
  OpenViewer(TEntry::Text, 640, 480, caption, true, false,
             [page] { return SaveLegalTextHtmlToTemp(ExpandHelpTextTags(page)); });
}

void ShowBroszuraTooltip(TPITFormul* formul, const QString& fieldNumber) {
  // Without a form the caption is just the fixed text.
  const QString caption = QStringLiteral("Broszura informacyjna do ") + (formul ? formul->FormulName().Name : QString());
  OpenViewer(TEntry::Broszura, 943, 684, caption, false, true,
             [formul, fieldNumber] { return TooltipServices().CreateHelpFiles(formul, fieldNumber); });
}

void ShowWebBrowserTooltipFile(const QString& path, const QString& caption) {
  // The file is shown where it lies, with no copy made, so its own folder becomes the limit for
  // links and pictures.
  OpenViewer(TEntry::File, 943, 684, caption, false, false, [path] { return path; });
}

void ShowWebBrowserTooltipHelpFile(const QString& resourceName, const QString& caption) {
  OpenViewer(TEntry::HelpFile, 943, 684, caption, false, false,
             [resourceName] { return TooltipServices().CreateHelpFilesByName(resourceName); });
}

// Deletes the open window from outside the call that runs it. OpenViewer holds the window through
// a QPointer and so does not delete it a second time.
void FreeWebBrowserTooltip() {
  try {
    delete gWebBrowser.data();
  } catch (...) {
  }
  gWebBrowser = nullptr;
}
