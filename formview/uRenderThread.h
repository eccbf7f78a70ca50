#pragma once

// Page images of the form view: the shared, reference-counted PDF template
// of a form symbol, and the render thread every pages view owns. A render
// request carries a snapshot of what to render (documents, page numbers and
// sizes, which pages want an image, the template bytes) taken on the main
// thread, so the thread never reads the view; the finished images are
// handed to the pages on the main thread, which skips pages that no longer
// exist. All passes of all views drive the PDF renderer under one lock.

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <vector>

class TStronaFormularza;
class TWidokStronFormularzy;

// The PDF file of one form symbol, shared by every document of that symbol
// in every view and freed with the last reference.
class TFormularzPDF {
 public:
  explicit TFormularzPDF(const QString& formulSymbol);
  ~TFormularzPDF();
  TFormularzPDF(const TFormularzPDF&) = delete;
  TFormularzPDF& operator=(const TFormularzPDF&) = delete;

  void AddRef() { ++RefCount; }
  // Destroys the template when this was the last reference.
  void ReleaseRef();

  int RefCount = 0;
  QString FormulSymbol;
  QByteArray FPDFData;
};

// Every live template, in creation order; nullptr while there is none.
std::vector<TFormularzPDF*>* FormularzPDFList();

// The lock every render pass holds.
QMutex& RenderLock();

// Page `page` (from 0) of a form's PDF template drawn at `width` x `height`
// pixels (any thread; the caller holds RenderLock). Throws when the
// template cannot be read or has no such page.
QImage RenderFormularzPDFPage(const QByteArray& pdf, int page, int width, int height);

// What one pass renders, taken on the main thread.
struct TRenderPageSnapshot {
  QPointer<TStronaFormularza> Page;
  int NrStrony = 0;
  double PageWidth = 0;  // shown width
  double PDFWidth = 0;
  double PDFHeight = 0;
  bool HasThreadImage = false;  // an image came from a pass since images were last discarded
  bool IsVisible = true;
};
struct TRenderDocumentSnapshot {
  QByteArray PDFData;  // empty: no template
  std::vector<TRenderPageSnapshot> Pages;
};
struct TRenderSnapshot {
  bool Active = true;
  bool ThreadRender = true;  // the pass hands over through the main thread
  bool PDFMode = true;       // images come from the template
  std::vector<TRenderDocumentSnapshot> Documents;
};

// One rendered page on its way to the page.
struct TRenderRecord {
  QPointer<TStronaFormularza> Page;
  QImage Image;
};
struct TRenderDocumentResult {
  std::vector<TRenderRecord> Records;
};

// How the thread waits; tests give a fake that returns at once and may
// make new requests meanwhile.
class IRenderSleeper {
 public:
  virtual ~IRenderSleeper() = default;
  // Waits `ms` milliseconds, or less when `stop` is set meanwhile.
  virtual void Sleep(int ms) = 0;
};

class TRenderThread : public QThread {
 public:
  explicit TRenderThread(TWidokStronFormularzy* view, IRenderSleeper* sleeper = nullptr);
  // Stops the loop and waits for it.
  ~TRenderThread() override;

  // A request with a fresh snapshot of the view (main thread).
  void Render(int delay);
  // A request with the given snapshot (any thread).
  void Render(int delay, TRenderSnapshot snapshot);
  void SetFirstRender();
  bool FirstRender() const { return FFirstRender; }
  double MaxScale() const { return FMaxScale; }
  void ResetMaxScale() { FMaxScale = 0; }

  // One pass over a snapshot; the results per document that hand over
  // anything. Used by the loop and, with background rendering off, by the
  // view on the main thread.
  std::vector<TRenderDocumentResult> RenderAll(const TRenderSnapshot& snapshot);
  // Hands the images to their pages (main thread).
  void HandOver(std::vector<TRenderDocumentResult> results, bool threadRender);

  // Passes made so far and pages rendered by the last one (tests, benches).
  int PassCount() const { return FPassCount; }
  int LastPassPages() const { return FLastPassPages; }
  int HandOverCount() const { return FHandOverCount; }
  // The last pass asked for a second one.
  bool RenderAgainRequested() const { return FRenderAgainSeen; }

  // Replaces the page renderer (tests make a pass fail with it).
  std::function<QImage(const QByteArray& pdf, int page, int width, int height)> PageRenderer;

 protected:
  void run() override;

 private:
  void SleepFor(int ms);
  void RunPass(TRenderSnapshot snapshot);

  TWidokStronFormularzy* FWidokStronFormularzy;
  IRenderSleeper* FSleeper;
  mutable QMutex FMutex;
  QWaitCondition FWake;
  bool FRender = false;
  int FDelayRender = 200;
  TRenderSnapshot FPending;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FFirstRender{true};
  std::atomic<double> FMaxScale{0};
  std::atomic<int> FPassCount{0};
  std::atomic<int> FLastPassPages{0};
  std::atomic<int> FHandOverCount{0};
  std::atomic<bool> FRenderAgainSeen{false};
};
