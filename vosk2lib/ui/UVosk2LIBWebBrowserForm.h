#pragma once

// A window that shows one web page (the Ministry's page about the official
// receipt). The page is fetched through the library's HTTPS client (the
// certificate checked) on a thread of its own and shown as HTML; a fixed
// local waiting page can cover it while it loads.

#include "vosk2lib/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ui/UMRVClasses2.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QPlainTextEdit;
class QTextBrowser;

namespace ekspedon {

class TMainElHTTPSClient;

class TVosk2LIBWebProwserForm : public TMRVForm {
  Q_OBJECT
 public:
  explicit TVosk2LIBWebProwserForm(QWidget* AComponent = nullptr);
  ~TVosk2LIBWebProwserForm() override;

  QString URLStart() const { return FURLStart; }
  // Stores the address and starts loading it (an earlier load is dropped).
  void SetURLStart(const QString& url);
  QString WaitingText() const { return FWaitingText; }
  // Non-empty: the fixed waiting page covers the window; empty: it goes.
  void SetWaitingText(const QString& text);
  bool DocumentComplete() const { return FDocumentComplete; }
  void SetDocumentComplete(bool value) { FDocumentComplete = value; }
  // Called when a document has finished loading, with the window and the
  // loaded HTML.
  std::function<void(TVosk2LIBWebProwserForm* Sender, const QString& html)> OnDocumentComplete;
  QString ClipboardText();
  void SetClipboardText(const QString& text);

  // The waiting page's fixed text.
  static QString WaitingPageHtml();

  // The client's settings text and options (proxy, certificate trust); the
  // library's registry settings by default.
  QString InternetSettingsText;
  TInternetSettingsOptions ClientOptions;

  QWidget* TopPanel = nullptr;
  QTextBrowser* WebBrowser = nullptr;
  QTextBrowser* WaitingTextBrowser = nullptr;  // while the waiting page is up
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StopLoading();
  void Loaded(unsigned generation, const QString& html);
  QString FURLStart;
  QString FWaitingText;
  bool FDocumentComplete = false;
  unsigned FGeneration = 0;
  std::thread FLoader;
  std::shared_ptr<std::atomic<TMainElHTTPSClient*>> FClient;
};

}  // namespace ekspedon
