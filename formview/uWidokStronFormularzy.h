#pragma once

// A form document shown as its printed pages: the pages view (a vertically
// scrolling box holding the pages of its documents), the group of pages of
// one document and the page, an image with the field controls of its part
// of the layout lying over it. Positions on a page are layout units of a
// page 1500 wide, multiplied by the page's width / 1500.

#include <QImage>
#include <QPoint>
#include <QScrollArea>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TFormulControl;
class TFormularzPDF;
class TPITFormul;
class TRenderThread;
class IRenderSleeper;
class TStronaFormularza;
class TWidokStronFormularzy;
struct TRenderSnapshot;

enum TWidokStronyMode { wsm1Page, wsm2Page, wsm3Page, wsm4Page, wsm5Page, wsm6Page, wsmLine };
enum TWidokStronyRenderMode { wsrmPDF, wsrmSVG, wsrmSVG2 };

// The zoom stays within these percentages of the fitted width.
inline constexpr float kMinZoom = -80.0f;
inline constexpr float kMaxZoom = 400.0f;

// The pages of one form document, its shared template and field order (in
// a namespace of its own: the calculation engine has a class of this name).
namespace formview {
class TFormularz {
 public:
  TFormularz() = default;
  ~TFormularz();
  TFormularz(const TFormularz&) = delete;
  TFormularz& operator=(const TFormularz&) = delete;

  std::vector<TStronaFormularza*>& StronyFormularza() { return FStronyFormularza; }
  TPITFormul* PITFormul() const { return FPITFormul; }
  void SetPITFormul(TPITFormul* formul) { FPITFormul = formul; }
  TFormularzPDF* FormularzPDF() const { return FFormularzPDF; }
  // Releases the old template and takes a reference on the new one.
  void SetFormularzPDF(TFormularzPDF* value);
  void SelectOnTree();

  // The document's field order brought up to date with its current parts
  // ("FO" resources): analytic identifiers without braces, upper case,
  // trimmed; nothing happens while the list of parts is unchanged. A part
  // without its resource raises the resource error once for that list; the
  // parts loaded so far stay and the next call tries again.
  void LoadFieldOrder();
  const QStringList& FieldsOrderArray() const { return FFieldsOrderArray; }
  // Counts the reloads of the order (a box compares it with its copy).
  quint64 GuidArrayLastModifiedTime() const { return FGuidArrayLastModifiedTime; }
  // The refresh pass in which the boxes' colouring last brought the order
  // up to date (FormulRefreshSerial).
  quint64 ColorOrderSerial = 0;
  // The upper-cased, trimmed analytic is one of the entries (without any,
  // one of the document's boxes).
  bool InFieldsOrder(const QString& analytic) const { return FFieldsOrderSet.contains(analytic); }

 private:
  QString FGuidListMD5;
  QStringList FFieldsOrderArray;
  quint64 FGuidArrayLastModifiedTime = 0;
  QString FReportedMD5;  // the list whose missing part was reported
  QString FMissingPart;  // its resource
  QSet<QString> FFieldsOrderSet;
  std::vector<TStronaFormularza*> FStronyFormularza;
  TPITFormul* FPITFormul = nullptr;
  TFormularzPDF* FFormularzPDF = nullptr;
};
}  // namespace formview

// One page: its image stretched to its size, its field controls and extra
// controls.
class TStronaFormularza : public QWidget {
 public:
  TStronaFormularza(TWidokStronFormularzy* view, QWidget* parent);
  ~TStronaFormularza() override;

  // The page `nrStrony` (from 0) of `formularz`, sized as the first page of
  // its template.
  void InitPage(formview::TFormularz* formularz, TPITFormul* formul, int nrStrony, double pdfWidth, double pdfHeight);
  // The page lies on a sub-field panel (its controls are sub-fields).
  bool OnSubFieldPanel = false;
  // The width the page's layout positions are given in (1500; a sub-field
  // panel's page: the panel's design width).
  void SetStronaWidth(float width) { FStronaWidth = width; }

  TWidokStronFormularzy* WidokStronFormularzy() const { return FWidokStronFormularzy; }
  formview::TFormularz* Formularz() const { return FFormularz; }
  std::vector<TFormulControl*>& ControlList() { return FControlList; }
  int NrStrony() const { return FNRStrony; }
  TPITFormul* PITFormul() const { return FPITFormul; }
  double PDFWidth() const { return FPDFWidth; }
  double PDFHeight() const { return FPDFHeight; }
  float InternalScale() const { return FScale; }
  const QString& CIFFirstLine() const { return FCIFFirstLine; }
  const QImage& Bitmap() const { return FBitmap; }
  bool ControlRefreshedByThread() const { return FControlRefreshedByThread; }
  bool EnabledRefreshControls() const { return FEnabledRefreshControls; }
  QTimer& RefreshControlTimer() { return FRefreshControlTimer; }

  // The page's place and size in the view (floats; X may be below 0).
  double PageX() const { return FX; }
  double PageY() const { return FY; }
  double PageWidth() const { return FWidth; }
  double PageHeight() const { return FHeight; }
  void SetPageWidth(double w);
  void SetPageHeight(double h);
  void SetPagePos(double x, double y);
  // The page's vertical extent meets the viewport's (edges included).
  bool IsVisible() const;

  void LoadControls();
  void AddOtherControl(QWidget* control, float x, float y);
  void SetScaleControl();
  void RefreshControls(bool delayed);
  void PrepareDelayedRefresh();
  void SetScrollToPage();
  void DoFieldChange(TFormulControl* control);

  // The image handed over by a render pass (or a white one), and the
  // images discarded on deactivation.
  void SetBitmap(const QImage& image);
  void DiscardImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TWidokStronFormularzy;
  friend class TRenderThread;
  struct TOtherControlRecord {
    float X;
    float Y;
    QWidget* Control;
  };
  void DelayedRefreshTick();

  TWidokStronFormularzy* FWidokStronFormularzy;
  formview::TFormularz* FFormularz = nullptr;
  std::vector<TFormulControl*> FControlList;
  std::vector<TOtherControlRecord> FOtherControlArray;
  int FNRStrony = 0;
  float FStronaWidth = 1500;
  TPITFormul* FPITFormul = nullptr;
  double FPDFWidth = 0;
  double FPDFHeight = 0;
  bool FEnabledRefreshControls = true;
  bool FIsVisibleTemp = false;
  QString FCIFFirstLine;
  float FScale = 0;
  QTimer FRefreshControlTimer;
  QImage FBitmap;
  QImage FTempScaleBitmap;
  bool FTempScaleBitmapAssigned = false;
  bool FControlRefreshedByThread = false;
  double FX = 0, FY = 0, FWidth = 0, FHeight = 0;
};

class TWidokStronFormularzy : public QScrollArea {
 public:
  // `sleeper`: how the render thread waits (tests); nullptr the real wait.
  explicit TWidokStronFormularzy(QWidget* owner, TWidokStronyRenderMode renderMode = wsrmPDF,
                                 IRenderSleeper* sleeper = nullptr);
  ~TWidokStronFormularzy() override;

  const std::vector<std::unique_ptr<formview::TFormularz>>& Formularze() const { return FFormularze; }
  TRenderThread* RenderThread() const { return FRenderThread.get(); }
  bool Active() const { return FActive; }
  void SetActive(bool value);
  TWidokStronyMode WidokStronyMode() const { return FWidokStronyMode; }
  void SetWidokStronyMode(TWidokStronyMode value);
  TWidokStronyRenderMode WidokStronyRenderMode() const { return FWidokStronyRenderMode; }
  void SetWidokStronyRenderMode(TWidokStronyRenderMode value) { FWidokStronyRenderMode = value; }
  float Zoom() const { return FZoom; }
  double ClientWidthInternal() const { return width() - 16; }

  bool VisibleControlsInNoThreadMode = true;
  bool VisibleFormulBackgroundInNoThreadMode = true;
  std::function<void(TFormulControl*)> OnFieldChange;

  // Adds a document and creates its pages; raises the resource error when
  // its template or layout is missing.
  void AddFormul(TPITFormul* formul);
  void SetLayout();
  void BeginUpdateInternal() { FRefreshEnable = false; }
  void EndUpdateInternal();
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  void ScrollPageUp();
  void ScrollPageDown();
  void ScrollHome();
  void ScrollEnd();
  void SetScrollToPage(TStronaFormularza* page);
  void RefreshAllComponents(bool delayRender);
  void DoFieldChange(TFormulControl* control);

  // The snapshot of a render request (main thread).
  TRenderSnapshot TakeRenderSnapshot() const;
  // The page is one of the view's pages still.
  bool HoldsPage(const TStronaFormularza* page) const;
  // The viewport's vertical range.
  double ViewportY() const;
  QTimer& RefreshControlTimer() { return FRefreshControlTimer; }
  QTimer& MoveScrollBarTimer() { return FMoveScrollBarTimer; }
  // Starts drag-scrolling from the pointer's position (a press on a page).
  void StartDragScroll();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void SetZoom(float zoom);
  void RefreshControlTick();
  void MoveScrollBarTick();
  void UpdateContentSize();
  void AfterScroll();

  QWidget* FContent;
  std::vector<std::unique_ptr<formview::TFormularz>> FFormularze;
  std::unique_ptr<TRenderThread> FRenderThread;
  bool FActive = true;
  QTimer FRefreshControlTimer;
  TWidokStronyMode FWidokStronyMode = wsm1Page;
  TWidokStronyRenderMode FWidokStronyRenderMode;
  float FZoom = 0;
  bool FRefreshEnable = true;
  QPoint FLastClick;
  QTimer FMoveScrollBarTimer;
  float FLastWidth = 0;
  double FOriginX = 0;  // page X of the content widget's left edge
};

// Every pages view of the process.
std::vector<TWidokStronFormularzy*>& WidokiStronFormularzy();
