#include "summary/uPFRWebBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

// Qt Gui's shared context of the process, which the web engine draws with
// (declared by Qt Gui for its own modules).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The web engine reaches the process's shared OpenGL context, which Qt
// makes at the application's start only when asked before it. The program
// loads the engine with this window, long after its start and without any
// OpenGL context of its own before, so the context is made here, before the
// engine's first profile; it stays until the application goes. A context
// that cannot be made (no OpenGL at all) is set all the same: the engine
// then draws without it (it runs with "--disable-gpu").
void EnsureWebEngineShareContext() {
  if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
}

// The engine's helper process: where Qt looks for it.
QString WebEngineProcessPath() {
  const QString set = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!set.isEmpty()) return set;
  return QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(QStringLiteral("QtWebEngineProcess"));
}

class TPFRWebBrowser : public IPFRBrowser {
 public:
  explicit TPFRWebBrowser(QWidget* parent) : FParent(parent) {}
  ~TPFRWebBrowser() override {
    // The page before its profile.
    delete FView.data();
    delete FProfile.data();
  }

  QWidget* Widget() override {
    if (!FHolder) FHolder = new QWidget(FParent);
    return FHolder;
  }

  bool Start(QString& error) override {
    if (!QFileInfo(WebEngineProcessPath()).isExecutable()) {
      error = QStringLiteral("Brak składnika przeglądarki: ") + WebEngineProcessPath();
      return false;
    }
    PreparePFRWebEngineEnvironment();
    EnsureWebEngineShareContext();
    // No storage name: off the record.
    FProfile = new QWebEngineProfile();
    FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    FProfile->setSpellCheckEnabled(false);
    FView = new QWebEngineView(Widget());
    auto* page = new QWebEnginePage(FProfile, FView);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    FView->setPage(page);
    QObject::connect(FView, &QWebEngineView::loadFinished, FView, [this](bool ok) {
      if (OnLoadFinished) OnLoadFinished(ok);
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, FView,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                       if (status == QWebEnginePage::NormalTerminationStatus) return;
                       if (OnFailed) OnFailed(QStringLiteral("Proces przeglądarki zakończył działanie."));
                     });
    // A certificate error is left unanswered: the engine refuses the page.
    FView->setGeometry(FHolder->rect());
    new TResizer(FHolder, FView);
    return true;
  }

  void Navigate(const QUrl& url) override {
    if (FView) FView->setUrl(url);
  }
  QUrl Url() const override { return FView ? FView->url() : QUrl(); }
  QWebEngineProfile* Profile() const { return FProfile; }

  void RootHtml(std::function<void(const QString&)> done) override {
    if (!FView) return;
    QPointer<QWebEngineView> view = FView;
    // In the program's own script world: the page's scripts neither see
    // nor change it.
    FView->page()->runJavaScript(QStringLiteral("document.documentElement ? document.documentElement.innerHTML : ''"),
                                 QWebEngineScript::ApplicationWorld, [view, done](const QVariant& v) {
                                   if (view) done(v.toString());
                                 });
  }

 private:
  // Keeps the view over the whole holder.
  class TResizer : public QObject {
   public:
    TResizer(QWidget* holder, QWidget* view) : QObject(holder), FView(view) { holder->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize && FView) FView->setGeometry(static_cast<QWidget*>(watched)->rect());
      return false;
    }

   private:
    QPointer<QWidget> FView;
  };

  QWidget* FParent;
  QWidget* FHolder = nullptr;
  QPointer<QWebEngineView> FView;
  QPointer<QWebEngineProfile> FProfile;
};

}  // namespace

void PreparePFRWebEngineEnvironment() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--disable-gpu")) {
    if (!flags.isEmpty()) flags += ' ';
    flags += "--disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  }
}

QWebEngineProfile* PFRWebBrowserProfile(IPFRBrowser* browser) {
  auto* web = dynamic_cast<TPFRWebBrowser*>(browser);
  return web ? web->Profile() : nullptr;
}

std::unique_ptr<IPFRBrowser> MakePFRWebBrowser(QWidget* parent) { return std::make_unique<TPFRWebBrowser>(parent); }
