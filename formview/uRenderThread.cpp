/*
 * Renders form pages from PDF templates on a thread of its own and passes the images to the view
 * on the main thread. Render stores a snapshot and wakes the loop in run, which waits until
 * requests pause and then makes one pass through RenderAll. RunPass queues HandOver to the main
 * thread, since the pages may be touched only there. FMutex guards the pending request and
 * RenderLock the PDF work; the counters and flags that both threads use are atomic. The templates
 * are kept in a list that exists only while it has entries.
 */
#include "formview/uRenderThread.h"

#include "formview/uWidokStronFormularzy.h"

#include <QBuffer>
#include <QDebug>
#include <QMutexLocker>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <algorithm>
#include <cmath>
#include <exception>

// --- templates ------------------------------------------------------------------------------------

namespace {
// Returns a reference to the pointer itself, so that the constructor can create the list and the
// destructor can free it and set it back to null.
std::vector<TFormularzPDF*>*& TemplateList() {
  static std::vector<TFormularzPDF*>* list = nullptr;
  return list;
}
}  // namespace

std::vector<TFormularzPDF*>* FormularzPDFList() { return TemplateList(); }

TFormularzPDF::TFormularzPDF(const QString& formulSymbol) : FormulSymbol(formulSymbol) {
  if (!TemplateList()) TemplateList() = new std::vector<TFormularzPDF*>;
  TemplateList()->push_back(this);
}

TFormularzPDF::~TFormularzPDF() {
  auto*& list = TemplateList();
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  if (list->empty()) {
    delete list;
    list = nullptr;
  }
}

// The count starts at 0, so whoever keeps a template calls AddRef first; a release without one
// would already destroy it.
void TFormularzPDF::ReleaseRef() {
  if (--RefCount <= 0) delete this;
}

QMutex& RenderLock() {
  static QMutex lock;
  return lock;
}

// --- the thread ----------------------------------------------------------------------------------

QImage RenderFormularzPDFPage(const QByteArray& pdf, int page, int width, int height) {
  QByteArray bytes = pdf;  // the buffer reads its own reference
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  if (doc.status() != QPdfDocument::Status::Ready)
    throw std::runtime_error("Nie można wczytać wzoru formularza");
  if (page < 0 || page >= doc.pageCount()) throw std::runtime_error("Brak strony wzoru formularza");
  QImage image = doc.render(page, QSize(width, height));
  if (image.isNull()) throw std::runtime_error("Nie można narysować strony formularza");
  return image;
}

TRenderThread::TRenderThread(TWidokStronFormularzy* view, IRenderSleeper* sleeper)
    : FWidokStronFormularzy(view), FSleeper(sleeper) {
  PageRenderer = RenderFormularzPDFPage;
  // Started last, because the loop may use the renderer as soon as it runs.
  start();
}

TRenderThread::~TRenderThread() {
  {
    QMutexLocker lock(&FMutex);
    // Set under the mutex, so the loop cannot miss the wake between testing the flag and starting
    // to wait. The wait below lets a running pass end before the members go.
    FStop = true;
    FWake.wakeAll();
  }
  wait();
}

void TRenderThread::Render(int delay) {
  Render(delay, FWidokStronFormularzy->TakeRenderSnapshot());
}

void TRenderThread::Render(int delay, TRenderSnapshot snapshot) {
  QMutexLocker lock(&FMutex);
  FDelayRender = delay;
  // A newer request replaces the snapshot not yet taken, so only the latest state is rendered.
  FPending = std::move(snapshot);
  FRender = true;
  FWake.wakeAll();
}

void TRenderThread::SetFirstRender() { FFirstRender = true; }

void TRenderThread::SleepFor(int ms) {
  if (FSleeper) {
    FSleeper->Sleep(ms);
    return;
  }
  QMutexLocker lock(&FMutex);
  // A new request wakes this wait early as well as a stop does; the loop in run then sees FRender
  // set and begins a full delay again.
  if (!FStop && ms > 0) FWake.wait(&FMutex, ms);
}

void TRenderThread::run() {
  for (;;) {
    {
      QMutexLocker lock(&FMutex);
      while (!FRender && !FStop) FWake.wait(&FMutex);
      if (FStop) return;
    }
    // Debounce: the pass starts after a full delay without new requests.
    TRenderSnapshot snapshot;
    for (;;) {
      int delay;
      {
        QMutexLocker lock(&FMutex);
        // Cleared before the wait, so that finding it set afterwards means a new request. With a
        // delay of 200, requests at 0 and 150 ms start one pass at about 350 ms.
        FRender = false;
        delay = FDelayRender;
      }
      if (delay > 0) SleepFor(delay);
      QMutexLocker lock(&FMutex);
      if (FStop) return;
      if (!FRender) {
        snapshot = std::move(FPending);
        FPending = {};
        break;
      }
    }
    // Runs without FMutex, so new requests can be stored during a long pass.
    RunPass(std::move(snapshot));
  }
}

void TRenderThread::RunPass(TRenderSnapshot snapshot) {
  std::vector<TRenderDocumentResult> results;
  try {
    QMutexLocker lock(&RenderLock());
    results = RenderAll(snapshot);
  } catch (const std::exception& e) {
    // A failed pass leaves the view as it was; the next request renders again.
    qWarning("Błąd rysowania stron formularza: %s", e.what());
    results.clear();
  } catch (...) {
    qWarning("Błąd rysowania stron formularza");
    results.clear();
  }
  // Copied for the queued call, because a later pass may change the flag before that call runs.
  const bool again = FRenderAgainSeen;
  QPointer<TWidokStronFormularzy> view(FWidokStronFormularzy);
  // Hand-over and the second request run on the main thread in this order,
  // so the second snapshot sees the images just handed over.
  QMetaObject::invokeMethod(
      FWidokStronFormularzy,
      [this, view, results = std::move(results), again]() mutable {
        if (!view) return;
        HandOver(std::move(results), true);
        if (again && view->Active()) Render(FDelayRender);
      },
      Qt::QueuedConnection);
}

std::vector<TRenderDocumentResult> TRenderThread::RenderAll(const TRenderSnapshot& snapshot) {
  std::vector<TRenderDocumentResult> results;
  FRenderAgainSeen = false;
  int pages = 0;
  if (!snapshot.Active) {
    FLastPassPages = 0;
    return results;
  }
  ++FPassCount;
  const bool first = FFirstRender;
  double k = 1;
  for (const TRenderDocumentSnapshot& doc : snapshot.Documents) {
    TRenderDocumentResult result;
    bool rendered = false;
    for (std::size_t i = 0; i < doc.Pages.size(); ++i) {
      const TRenderPageSnapshot& page = doc.Pages[i];
      // A page shown 900 wide from a template 600 wide gives 1.5, so a template height of 800 is
      // drawn 1200 high. A page with a zero width keeps the factor of the page before it.
      if (page.PageWidth != 0 && page.PDFWidth != 0) k = page.PageWidth / page.PDFWidth;
      const bool needs = !page.HasThreadImage || (i == 0 && FMaxScale < k);
      if (needs || !snapshot.ThreadRender) rendered = true;
      // Once one page of a document needs an image, the pages after it are rendered too: if only
      // the third of five lacks one, the third to fifth are drawn.
      if (snapshot.ThreadRender && !rendered) continue;
      FMaxScale = k;
      // The first pass takes just the visible pages, so that they appear sooner; the shortfall is
      // noted below and leads to a second pass.
      if (first && snapshot.ThreadRender && !page.IsVisible) continue;
      TRenderRecord record;
      record.Page = page.Page;
      // Without a template the record goes out with a null image, and its page still gets its
      // controls refreshed in HandOver.
      if (snapshot.PDFMode && !doc.PDFData.isEmpty()) {
        const int w = static_cast<int>(std::nearbyint(page.PDFWidth * k));
        const int h = static_cast<int>(std::nearbyint(page.PDFHeight * k));
        record.Image = PageRenderer(doc.PDFData, page.NrStrony, std::max(w, 1), std::max(h, 1));
      }
      result.Records.push_back(std::move(record));
      ++pages;
    }
    if (first && result.Records.size() < doc.Pages.size()) FRenderAgainSeen = true;
    if (rendered) results.push_back(std::move(result));
  }
  FLastPassPages = pages;
  return results;
}

void TRenderThread::HandOver(std::vector<TRenderDocumentResult> results, bool threadRender) {
  const bool first = FFirstRender;
  try {
    for (TRenderDocumentResult& doc : results)
      for (TRenderRecord& record : doc.Records) {
        TStronaFormularza* page = record.Page.data();
        // A page freed or taken out of the view since the snapshot is skipped.
        if (!page || !FWidokStronFormularzy->HoldsPage(page)) continue;
        QImage image = std::move(record.Image);
        // With the background switched off the image keeps its size but turns white.
        if (!FWidokStronFormularzy->VisibleFormulBackgroundInNoThreadMode && !image.isNull())
          image.fill(Qt::white);
        page->SetBitmap(image);
        if (!page->FControlRefreshedByThread || first || !threadRender) {
          page->FControlRefreshedByThread = true;
          page->FEnabledRefreshControls = true;
          // After a threaded pass the refresh is left to the view's timer; on the main thread it
          // is done at once.
          if (threadRender) {
            FWidokStronFormularzy->RefreshControlTimer().start();
          } else {
            page->RefreshControls(false);
          }
        }
      }
  } catch (...) {
  }
  // Cleared before RunPass's queued call makes its second request, so that pass no longer skips
  // the hidden pages.
  FFirstRender = false;
  ++FHandOverCount;
}
