#include "formview/tooltip/uFormulTooltipWebBrowser.h"

#include "formview/uFormView.h"
#include "help/uLegalTextPages.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

// The browser of the viewer: its links and pictures go through the window.
class TViewerBrowser : public QTextBrowser {
 public:
  explicit TViewerBrowser(TFormulTooltipWebBrowserForm* form) : QTextBrowser(form), FForm(form) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FForm->Navigate(url); });
  }

  // Pictures and style sheets only from the page's own folder.
  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl url = FForm->FCurrentUrl.resolved(name);
    if (!url.isLocalFile() || !FForm->Allowed(url.toLocalFile())) return {};
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.read(qint64(32) * 1024 * 1024);
    if (type == QTextDocument::ImageResource) return data;
    return DecodeText(data, TCodePage::Windows1250);
  }

 private:
  TFormulTooltipWebBrowserForm* FForm;
};

namespace {

bool gWebBrowserOpen = false;
QPointer<TFormulTooltipWebBrowserForm> gWebBrowser;

QString DecodePage(const QByteArray& data) {
  const QByteArray head = data.left(1024).toLower();
  if (head.contains("utf-8") || (!head.contains("1250") && IsValidUtf8(data))) return QString::fromUtf8(data);
  return Cp1250ToUnicode(data);
}

// Runs the clean-up however the block ends.
struct TFinally {
  std::function<void()> Work;
  ~TFinally() {
    try {
      if (Work) Work();
    } catch (...) {
    }
  }
};

enum class TEntry { Text, Broszura, File, HelpFile };

void OpenViewer(TEntry entry, int width, int height, const QString& caption, bool bottomBar, bool broszura,
                const std::function<QString()>& preparePage) {
  TTooltipGuard guard(gWebBrowserOpen);
  if (!guard.Entered()) return;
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
    r.Text = preparePage();
    script->Take(r);
    return;
  }
  QPointer<TFormulTooltipWebBrowserForm> form = new TFormulTooltipWebBrowserForm;
  TFinally freeForm{[form] { delete form.data(); }};
  gWebBrowser = form;
  form->Place(width, height);
  form->setWindowTitle(caption);
  form->SetBottomBarVisible(bottomBar);
  form->SetBroszuraGoBack(broszura);
  form->Navigate(QUrl(QStringLiteral("about:blank")));
  form->ResetHistory();
  const QString page = preparePage();
  if (!page.isEmpty()) form->Navigate(QUrl::fromLocalFile(page));
  form->ShowModal();
}

}  // namespace

TFormulTooltipWebBrowserForm* WebBrowserTooltip() { return gWebBrowser; }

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
  if (gWebBrowser == this) gWebBrowser = nullptr;
}

QTextBrowser* TFormulTooltipWebBrowserForm::Browser() const { return FWebBrowser; }

void TFormulTooltipWebBrowserForm::Place(int width, int height) {
  resize(width, height);
  if (QWidget* main = TooltipServices().MainWindow()) {
    const QRect m = main->geometry();
    move(m.left() + (m.width() - width) / 2, m.top() + (m.height() - height) / 2);
  }
}

void TFormulTooltipWebBrowserForm::SetBottomBarVisible(bool value) { FBottomBar->setVisible(value); }

void TFormulTooltipWebBrowserForm::ResetHistory() {
  FHistory.clear();
  FHistoryIndex = -1;
  FHistoryCount = -1;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
  UpdateButtons();
}

bool TFormulTooltipWebBrowserForm::Allowed(const QString& localPath) const {
  if (FFolder.isEmpty()) return false;
  const QFileInfo info(localPath);
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty()) return false;
  return canonical.startsWith(FFolder + u'/');
}

void TFormulTooltipWebBrowserForm::Navigate(const QUrl& requested) {
  const QUrl url = FCurrentUrl.isValid() && requested.isRelative() ? FCurrentUrl.resolved(requested) : requested;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
    // Shown by the desktop; the viewer stays on its page.
    TooltipServices().ShellOpen(url.toString());
    return;
  }
  if (scheme == u"about") {
    FWebBrowser->clear();
    FCurrentUrl = QUrl();
    return;
  }
  if (!url.isLocalFile()) return;  // file: only; javascript:, data: and the rest are ignored
  if (FFolder.isEmpty()) FFolder = QFileInfo(QFileInfo(url.toLocalFile()).canonicalPath()).canonicalFilePath();
  if (!Allowed(url.toLocalFile())) return;
  QUrl page = url;
  page.setFragment(QString());
  QUrl current = FCurrentUrl;
  current.setFragment(QString());
  if (page == current && url.hasFragment()) {
    FWebBrowser->scrollToAnchor(url.fragment());
    return;
  }
  if (LoadLocal(url)) PageLoaded(url);
}

bool TFormulTooltipWebBrowserForm::LoadLocal(const QUrl& url) {
  QFile file(url.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.read(qint64(32) * 1024 * 1024);
  FCurrentUrl = url;
  FWebBrowser->document()->setBaseUrl(url);
  FWebBrowser->setHtml(DecodePage(data));
  if (url.hasFragment()) FWebBrowser->scrollToAnchor(url.fragment());
  return true;
}

void TFormulTooltipWebBrowserForm::PageLoaded(const QUrl& url) {
  switch (FWebBrowserHistoryAction) {
    case TWebBrowserHistoryAction::Undef:
      ++FHistoryIndex;
      FHistory = FHistory.mid(0, FHistoryIndex);
      FHistory << url;
      FHistoryCount = FHistoryIndex;
      break;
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

void TFormulTooltipWebBrowserForm::GoBack() {
  if (FHistoryIndex <= 0 || FHistoryIndex > int(FHistory.size()) - 1) return;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Back;
  if (LoadLocal(FHistory.at(FHistoryIndex - 1)))
    PageLoaded(FHistory.at(FHistoryIndex - 1));
  else
    FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
}

void TFormulTooltipWebBrowserForm::GoForward() {
  if (FHistoryIndex < 0 || FHistoryIndex >= FHistoryCount || FHistoryIndex + 1 >= int(FHistory.size())) return;
  FWebBrowserHistoryAction = TWebBrowserHistoryAction::Forward;
  if (LoadLocal(FHistory.at(FHistoryIndex + 1)))
    PageLoaded(FHistory.at(FHistoryIndex + 1));
  else
    FWebBrowserHistoryAction = TWebBrowserHistoryAction::Undef;
}

void TFormulTooltipWebBrowserForm::changeEvent(QEvent* event) {
  TFormulTooltipForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FWebBrowser->setFocus();
}

void TFormulTooltipWebBrowserForm::closeEvent(QCloseEvent* event) {
  FWebBrowser->clear();
  TFormulTooltipForm::closeEvent(event);
}

// --- entries ------------------------------------------------------------------------------------

void ShowWebBrowserTooltip(const QString& title, const QString& text) {
  if (text.isEmpty()) return;
  QString page = text;
  const QString caption = ResolveWebBrowserTitle(title, page);
  OpenViewer(TEntry::Text, 640, 480, caption, true, false,
             [page] { return SaveLegalTextHtmlToTemp(ExpandHelpTextTags(page)); });
}

void ShowBroszuraTooltip(TPITFormul* formul, const QString& fieldNumber) {
  const QString caption = QStringLiteral("Broszura informacyjna do ") + (formul ? formul->FormulName().Name : QString());
  OpenViewer(TEntry::Broszura, 943, 684, caption, false, true,
             [formul, fieldNumber] { return TooltipServices().CreateHelpFiles(formul, fieldNumber); });
}

void ShowWebBrowserTooltipFile(const QString& path, const QString& caption) {
  OpenViewer(TEntry::File, 943, 684, caption, false, false, [path] { return path; });
}

void ShowWebBrowserTooltipHelpFile(const QString& resourceName, const QString& caption) {
  OpenViewer(TEntry::HelpFile, 943, 684, caption, false, false,
             [resourceName] { return TooltipServices().CreateHelpFilesByName(resourceName); });
}

void FreeWebBrowserTooltip() {
  try {
    delete gWebBrowser.data();
  } catch (...) {
  }
  gWebBrowser = nullptr;
}
