/*
 * Loads one page at a time on a worker thread and shows it in a text browser. SetURLStart ends the
 * previous load, copies the settings and starts the thread. The thread queues its HTML to the
 * user-interface thread, where Loaded shows it only if its generation number is still current. The
 * clipboard methods work through the hidden Memo1.
 */
#include "vosk2lib/ui/UVosk2LIBWebBrowserForm.h"

#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ekspedon {

namespace {
QString LibrarySettingsText() {
  TRegIniFile ini(QStringLiteral("Software\\Morvik"));
  return ini.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QString());
}
}  // namespace

// The settings text and options are read once, here. Changing the two public members later affects
// the next SetURLStart, not a load already running.
TVosk2LIBWebProwserForm::TVosk2LIBWebProwserForm(QWidget* AComponent)
    : TMRVForm(AComponent),
      InternetSettingsText(LibrarySettingsText()),
      ClientOptions(LibraryInternetSettingsOptions()),
      FClient(std::make_shared<std::atomic<TMainElHTTPSClient*>>(nullptr)) {
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  resize(635, 681);
  TopPanel = new QWidget(this);
  TopPanel->setFixedHeight(41);
  TopPanel->hide();
  auto* splitter = new QFrame(this);
  splitter->setFrameShape(QFrame::HLine);
  splitter->setFixedHeight(3);
  splitter->hide();
  WebBrowser = new QTextBrowser(this);
  WebBrowser->setOpenExternalLinks(false);
  // With both link options off, a click on a link neither navigates nor starts another program.
  WebBrowser->setOpenLinks(false);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(-1000, -1000, 10, 10);
  Memo1->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopPanel);
  layout->addWidget(splitter);
  layout->addWidget(WebBrowser, 1);
}

// The thread must be joined before FLoader is destroyed, because destroying a joinable std::thread
// ends the program.
TVosk2LIBWebProwserForm::~TVosk2LIBWebProwserForm() { StopLoading(); }

void TVosk2LIBWebProwserForm::StopLoading() {
  // Raised before the join, so a result that is already queued becomes stale. The first load runs
  // as generation 1; starting a second raises it to 2, and Loaded then drops the late result
  // carrying 1.
  ++FGeneration;
  if (TMainElHTTPSClient* client = FClient->load()) client->Abort();
  if (FLoader.joinable()) FLoader.join();
}

void TVosk2LIBWebProwserForm::SetURLStart(const QString& url) {
  StopLoading();
  FURLStart = url;
  FDocumentComplete = false;
  // The thread works on these copies, not on the form's fields, which the user-interface thread
  // may change meanwhile. The shared slot stays valid for as long as the thread holds it.
  const unsigned generation = FGeneration;
  const QString settings = InternetSettingsText;
  const TInternetSettingsOptions options = ClientOptions;
  const std::shared_ptr<std::atomic<TMainElHTTPSClient*>> slot = FClient;
  const QPointer<TVosk2LIBWebProwserForm> self(this);
  FLoader = std::thread([=] {
    QString html;
    try {
      const bool tls = url.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive);
      std::unique_ptr<TMainElHTTPSClient> client = CreateHTTPClientFromSettings(settings, tls, options);
      slot->store(client.get());
      QBuffer body;
      body.open(QIODevice::WriteOnly);
      const int status = client->Get(url, &body);
      slot->store(nullptr);
      html = status == 200 ? DecodeText(body.data(), kAnsiTCodePage)
                           : QStringLiteral("<p>Nie można wczytać strony %1 (kod %2).</p>")
                                 .arg(url.toHtmlEscaped())
                                 .arg(status);
      // The body is decoded as kAnsiTCodePage first; a page whose bytes contain exactly this
      // charset text is decoded again as UTF-8.
      if (status == 200 && body.data().contains("charset=utf-8")) html = QString::fromUtf8(body.data());
    } catch (const std::exception& e) {
      slot->store(nullptr);
      html = QStringLiteral("<p>Nie można wczytać strony %1:<br>%2</p>")
                 .arg(url.toHtmlEscaped(), QString::fromUtf8(e.what()).toHtmlEscaped());
    }
    // Posted to qApp rather than to the form, which may be gone by then. The QPointer is tested on
    // the user-interface thread, where the form is also destroyed.
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, html] {
          if (!self.isNull()) self->Loaded(generation, html);
        },
        Qt::QueuedConnection);
  });
}

void TVosk2LIBWebProwserForm::Loaded(unsigned generation, const QString& html) {
  if (generation != FGeneration) return;
  // The worker has already posted its result, so this wait is short.
  if (FLoader.joinable()) FLoader.join();
  WebBrowser->setHtml(html);
  // Set before the callback, so a handler that asks DocumentComplete() gets true.
  FDocumentComplete = true;
  if (OnDocumentComplete) OnDocumentComplete(this, html);
}

QString TVosk2LIBWebProwserForm::WaitingPageHtml() {
  return QStringLiteral(
      "<center><h2>Trwa wczytywanie strony e-Deklaracji<br>z formularzem</h2><h1>Urzędowego Poświadczenia "
      "Odbioru.</h1>\n<br><h3>UWAGA!<br>Formularz UPO wymaga zainstalowanego programu<br>\"Acrobat Reader\".</h3>");
}

// The text acts only as a switch: it is stored, but the page shown is that of WaitingPageHtml
// whatever the text says.
void TVosk2LIBWebProwserForm::SetWaitingText(const QString& text) {
  FWaitingText = text;
  if (text.isEmpty()) {
    delete WaitingTextBrowser;
    WaitingTextBrowser = nullptr;
    return;
  }
  // The page is held in memory: no file in a shared folder.
  if (WaitingTextBrowser == nullptr) {
    WaitingTextBrowser = new QTextBrowser(this);
    WaitingTextBrowser->setOpenLinks(false);
    WaitingTextBrowser->setGeometry(rect());
  }
  WaitingTextBrowser->setHtml(WaitingPageHtml());
  WaitingTextBrowser->show();
  WaitingTextBrowser->raise();
}

void TVosk2LIBWebProwserForm::resizeEvent(QResizeEvent* event) {
  TMRVForm::resizeEvent(event);
  // The waiting page is not in the layout, so it has to follow the window's size by hand.
  if (WaitingTextBrowser != nullptr) WaitingTextBrowser->setGeometry(rect());
}

QString TVosk2LIBWebProwserForm::ClipboardText() {
  // Cleared first, so a clipboard without text gives an empty string and not the previous content.
  Memo1->clear();
  Memo1->paste();
  QCoreApplication::processEvents();
  return Memo1->toPlainText();
}

void TVosk2LIBWebProwserForm::SetClipboardText(const QString& text) {
  Memo1->setPlainText(text);
  // copy() takes only the selection, so without this nothing would reach the clipboard.
  Memo1->selectAll();
  Memo1->copy();
  QCoreApplication::processEvents();
}

}  // namespace ekspedon
