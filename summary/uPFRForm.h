#pragma once

// The pre-filled return window: the Ministry's service opened in an
// embedded browser; once a page of the service shows the declaration as
// text, the Deklaracja XML is cut out of it, its HTML escapes decoded, and
// handed back. The browser is reached through a small interface, so the
// window runs the same over the real web engine and over a test's fake.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

// What the window asks of a browser.
class IPFRBrowser {
 public:
  virtual ~IPFRBrowser() = default;
  // The view, parented by the window.
  virtual QWidget* Widget() = 0;
  // Starts the engine; false with the reason for the user when it cannot.
  virtual bool Start(QString& error) = 0;
  virtual void Navigate(const QUrl& url) = 0;
  // The address of the page shown now.
  virtual QUrl Url() const = 0;
  // The inner HTML of the shown page's root element, handed to `done`
  // (possibly later, never after the browser is gone).
  virtual void RootHtml(std::function<void(const QString& html)> done) = 0;

  // Every finished load of a page (the window sets these).
  std::function<void(bool ok)> OnLoadFinished;
  // The engine stopped working (its process ended): the reason.
  std::function<void(const QString& reason)> OnFailed;
};

using TPFRBrowserFactory = std::function<std::unique_ptr<IPFRBrowser>(QWidget* parent)>;
// The browser of the windows made from now on; none: the window tells the
// user that the browser cannot start.
void SetPFRBrowserFactory(TPFRBrowserFactory factory);
const TPFRBrowserFactory& PFRBrowserFactory();

// Decodes the escapes a page puts into a text shown as text: "&nbsp;",
// "&amp;", "&quot;", "&lt;", "&gt;", then the references "&#xHH;" of two
// hexadecimal digits, then "&nbsp;", "&lt;" and "&gt;" once more.
QString UnescapeHTMLEntities(const QString& text);

class TPFRForm : public QDialog {
 public:
  static constexpr int kClosingMarkerLength = 19;  // "&lt;/Deklaracja&gt;"
  // The longest declaration text taken from a page (characters, escaped).
  static constexpr qsizetype kMaxDeclarationLength = qsizetype(8) * 1024 * 1024;

  TPFRForm();
  ~TPFRForm() override;

  // Shows the window over the window `ParentHandle` (0: none) at `URL`;
  // true when it was closed with OK, `HTMLXML` then the declaration found
  // last (possibly empty).
  static bool OpenFormAndReadXML(quintptr ParentHandle, const QString& URL, QString& HTMLXML);

  // Navigates the browser; the page's scheme, host and port are the only
  // ones a declaration is taken from.
  void SetURL(const QString& URL);

  const QString& HTMLXML() const { return FHTMLXML; }
  bool Complete() const { return FComplete; }
  QWidget* InfoPanel() const { return FInfo; }
  QWidget* WaitPanel() const { return FWait; }
  QLabel* WaitLabel() const { return FWaitLabel; }
  QPushButton* DalejButton() const { return FDalej; }
  QPushButton* ZakonczButton() const { return FZakoncz; }
  IPFRBrowser* Browser() const { return FBrowser.get(); }
  // The engine could not start (the wait panel says why).
  bool BrowserFailed() const { return FBrowserFailed; }
  // The browser's view leaves room for "Zakończ".
  bool MarginsOn() const { return FMarginsOn; }

  // Today's date for the year in the instructions (tests set it).
  static std::function<QDate()> TodayOverride;
  // Runs once the window is shown by OpenFormAndReadXML (tests drive it).
  static std::function<void(TPFRForm*)> OnShown;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void DocumentComplete();
  void FindDeclaration(const QString& html);
  void BrowserFailure(const QString& reason);
  bool SameService(const QUrl& url) const;
  void LayoutPanels();

  std::unique_ptr<IPFRBrowser> FBrowser;
  QWidget* FInfo = nullptr;
  QWidget* FWait = nullptr;
  QLabel* FWaitLabel = nullptr;
  QPushButton* FDalej = nullptr;
  QPushButton* FZakoncz = nullptr;
  QUrl FServiceUrl;
  QString FHTMLXML;
  bool FComplete = false;
  bool FMarginsOn = false;
  bool FAsking = false;
  bool FBrowserFailed = false;
  bool FShownOnce = false;
};
