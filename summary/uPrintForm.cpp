#include "summary/uPrintForm.h"

#include "document/URozliczenie.h"
#include "document/UFormul.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "formview/uRenderThread.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPageLayout>
#include <QEventLoop>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QThread>

#include <cmath>
#include <future>
#include <stdexcept>

namespace {

constexpr int kDesignWidth = 865;
constexpr int kDesignHeight = 512;
constexpr int kMinSize = 700;
constexpr int kPreviewViewWidth = 900;
constexpr int kPrepareViewWidth = 1500;
// The form's template is a picture in the print job: rendered at the
// printer's resolution up to this one (at 1200 dpi an A4 page would be a
// 140-megapixel image); the boxes are drawn as text and lines at any
// resolution.
constexpr double kMaxTemplateDpi = 300;

std::unique_ptr<QPrinter> DefaultPrinter() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
    if (!all.isEmpty()) info = all.first();
  }
  std::unique_ptr<QPrinter> printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                                    : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  // Without a system printer the job goes to a PDF file the dialog names.
  if (info.isNull()) printer->setOutputFormat(QPrinter::PdfFormat);
  return printer;
}

bool DefaultDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

// The page with its field controls; a page whose image never arrived
// cannot be captured.
QImage DefaultCapture(TStronaFormularza* page) {
  if (!page || page->Bitmap().isNull()) return {};
  return page->grab().toImage();
}

// The page's visible boxes and other controls drawn into a picture, each
// at its place on the page (the page's own image is not part of it).
bool DefaultRecord(TStronaFormularza* page, QPicture& boxes) {
  if (!page) return false;
  QPainter painter;
  if (!painter.begin(&boxes)) return false;
  for (QObject* o : page->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isHidden() || w->isWindow()) continue;
    w->render(&painter, w->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  return painter.end();
}

QImage DefaultTemplate(const QByteArray& pdf, int page, QSize size) {
  if (pdf.isEmpty()) return {};
  return RenderFormularzPDFPage(pdf, page, size.width(), size.height());
}

TPrintSeams DefaultSeams() {
  TPrintSeams s;
  s.Printer = DefaultPrinter;
  s.Dialog = DefaultDialog;
  s.Capture = DefaultCapture;
  s.Record = DefaultRecord;
  s.Template = DefaultTemplate;
  return s;
}

QImage StandardIcon(QStyle::StandardPixmap which) {
  return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

void ShowPrintError() {
  TMessageBoxForm::Show(nullptr, PrintSeams().ProgramTitle, QStringLiteral("Wystąpił błąd podczas drukowania"),
                        StandardIcon(QStyle::SP_MessageBoxCritical),
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, true, true)});
}

// The nested wait cursor.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QFrame* GreyRule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFixedHeight(2);
  rule->setStyleSheet(QStringLiteral("background-color: #808080;"));
  return rule;
}

QString PrintFormKogoText(TKogoDanePIT kogo) {
  return kogo == kogo_malzonka ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
}

QString TabText(TPITFormul* formul) {
  if (dynamic_cast<dokumenty::TUPO*>(formul))
    if (auto* zal = dynamic_cast<TPITFormulZal*>(formul); zal && zal->OwnerFormul())
      return QStringLiteral("UPO do ") + zal->OwnerFormul()->FormulName().Name + QLatin1Char(' ') +
             PrintFormKogoText(formul->Kogo());
  return formul->FormulName().Name;
}

// The four settings the dialog switches off while it exists.
struct TSavedSettings {
  bool FormulThreadRender, EnableControlBackground, ColorFieldOnlyActiveFormul, ShowPrintField;
  static TSavedSettings Take(const TFormulSettings& s) {
    return {s.FormulThreadRender, s.EnableControlBackground, s.ColorFieldOnlyActiveFormul, s.ShowPrintField};
  }
  void Restore(TFormulSettings& s) const {
    s.FormulThreadRender = FormulThreadRender;
    s.EnableControlBackground = EnableControlBackground;
    s.ColorFieldOnlyActiveFormul = ColorFieldOnlyActiveFormul;
    s.ShowPrintField = ShowPrintField;
  }
};

// While it lives, sizing a pages view renders none of its pages (a view
// widened to the print width would render every page at once); the print
// job renders the pages it prints itself, one at a time.
class TNoViewRendering {
 public:
  TNoViewRendering() : FSettings(FormViewServices().Settings()), FSaved(FSettings.RenderCoreEnabled) {
    FSettings.RenderCoreEnabled = false;
  }
  ~TNoViewRendering() { FSettings.RenderCoreEnabled = FSaved; }
  TNoViewRendering(const TNoViewRendering&) = delete;
  TNoViewRendering& operator=(const TNoViewRendering&) = delete;

 private:
  TFormulSettings& FSettings;
  bool FSaved;
};

// The capture without its alpha channel, over white paper: the PDF output
// then writes no transparency mask beside the picture (about half the
// time of drawing a page).
QImage OnWhite(const QImage& image) {
  if (!image.hasAlphaChannel()) return image;
  QImage paper(image.size(), QImage::Format_RGB32);
  paper.setDevicePixelRatio(image.devicePixelRatio());
  paper.fill(Qt::white);
  QPainter p(&paper);
  p.drawImage(QPoint(0, 0), image);
  return paper;
}

// The template over white paper in its own buffer (a page image is tens of
// megabytes: no copy is made), without an alpha channel for the PDF
// output to write beside it.
QImage OpaqueOnWhite(QImage image) {
  if (image.isNull() || !image.hasAlphaChannel()) return image;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) return OnWhite(image);
  {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    p.fillRect(image.rect(), Qt::white);
  }
  // Every pixel is opaque now: the same bits are an RGB32 image.
  image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
}

// One printer page of a job: what the main thread took from the pages view.
struct TPrintJobPage {
  QByteArray PDF;  // the form's template; empty: a white page
  int NrStrony = 0;
  QPicture Boxes;  // the page's boxes, in the page's coordinates
  QSizeF PageSize;  // the page's size in the view when they were recorded
};

// The print job: begins the printer's document, draws every page (the
// template rendered at the printer's resolution, the next page's rendered
// while this one is written, then the boxes over it) and ends the
// document, on a thread of its own. The printer is the job's until it
// ends. `Done` runs on the main thread after each page.
class TPrintJobThread : public QThread {
 public:
  TPrintJobThread(QPrinter* printer, std::vector<TPrintJobPage> pages, std::atomic<bool>& cancel,
                  std::function<QImage(const QByteArray&, int, QSize)> render, QObject* receiver,
                  std::function<void(int)> done)
      : FPrinter(printer),
        FPages(std::move(pages)),
        FCancel(cancel),
        FRender(std::move(render)),
        FReceiver(receiver),
        FDone(std::move(done)) {}
  ~TPrintJobThread() override { wait(); }

  bool Ok() const { return FOk; }
  bool Failed() const { return FFailed; }

 protected:
  void run() override {
    QPainter painter;
    // The boxes' picture holds text in the points of the screen it was
    // recorded on; drawn at another resolution its fonts would be sized
    // for that one and then scaled again. The job therefore draws at the
    // picture's resolution (the printer's output is vector drawing and the
    // template image keeps its own pixels) and gives the printer its own
    // back afterwards.
    const int dpi = FPrinter->resolution();
    struct TRestore {
      QPrinter* printer;
      int dpi;
      ~TRestore() { printer->setResolution(dpi); }
    } restore{FPrinter, dpi};
    try {
      const double templateDpi = std::min(double(dpi > 0 ? dpi : kMaxTemplateDpi), kMaxTemplateDpi);
      const QSizeF inches = FPrinter->pageLayout().fullRect(QPageLayout::Inch).size();
      const QSize size(std::max(1, int(std::lround(inches.width() * templateDpi))),
                       std::max(1, int(std::lround(inches.height() * templateDpi))));
      FPrinter->setResolution(QPicture().logicalDpiX());
      if (!painter.begin(FPrinter)) throw std::runtime_error("print job not begun");
      const QRect target(QPoint(0, 0), FPrinter->pageLayout().fullRectPixels(FPrinter->resolution()).size());
      auto render = [this, size](std::size_t i) {
        return std::async(std::launch::async, [this, size, i] {
          QImage image;
          {
            QMutexLocker lock(&RenderLock());
            if (FRender) image = FRender(FPages[i].PDF, FPages[i].NrStrony, size);
          }
          return OpaqueOnWhite(std::move(image));
        });
      };
      std::future<QImage> next;
      if (!FPages.empty()) next = render(0);
      FOk = true;
      for (std::size_t i = 0; i < FPages.size(); ++i) {
        QImage image = next.get();
        if (i + 1 < FPages.size()) next = render(i + 1);
        if (FCancel.load()) {
          if (next.valid()) next.wait();
          FPrinter->abort();
          FOk = false;
          break;
        }
        if (i > 0 && !FPrinter->newPage()) throw std::runtime_error("no new page");
        if (!image.isNull()) painter.drawImage(QRectF(target), image);
        const TPrintJobPage& page = FPages[i];
        if (page.PageSize.width() > 0 && page.PageSize.height() > 0) {
          painter.save();
          painter.scale(target.width() / page.PageSize.width(), target.height() / page.PageSize.height());
          painter.drawPicture(0, 0, page.Boxes);
          painter.restore();
        }
        QMetaObject::invokeMethod(
            FReceiver, [done = FDone, n = int(i) + 1] { if (done) done(n); }, Qt::QueuedConnection);
      }
      if (next.valid()) next.wait();
      if (painter.isActive()) painter.end();
    } catch (...) {
      if (painter.isActive()) painter.end();
      FOk = false;
      FFailed = true;
    }
  }

 private:
  QPrinter* FPrinter;
  std::vector<TPrintJobPage> FPages;
  std::atomic<bool>& FCancel;
  std::function<QImage(const QByteArray&, int, QSize)> FRender;
  QObject* FReceiver;
  std::function<void(int)> FDone;
  bool FOk = false;
  bool FFailed = false;
};


}  // namespace

TPrintSeams& PrintSeams() {
  static TPrintSeams seams = DefaultSeams();
  return seams;
}

void ResetPrintSeams() { PrintSeams() = DefaultSeams(); }

void ShowNoPrinterMessage() {
  TMessageBoxForm::Show(nullptr, PrintSeams().ProgramTitle, QStringLiteral("Brak zainstalowanej drukarki."),
                        StandardIcon(QStyle::SP_MessageBoxWarning),
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, true, true)});
}

bool ShowPrintForm(TRozliczenie* settlement) {
  TFormulSettings& settings = FormViewServices().Settings();
  const TSavedSettings saved = TSavedSettings::Take(settings);
  bool result = false;
  if (settlement) {
    QCoreApplication::processEvents();
    std::unique_ptr<QPrinter> printer;
    try {
      if (PrintSeams().Printer) printer = PrintSeams().Printer();
    } catch (...) {
      printer.reset();
    }
    if (!printer) {
      // Also when no printer object came back at all: the user is told
      // why nothing happens.
      ShowNoPrinterMessage();
    } else {
      settings.FormulThreadRender = false;
      settings.EnableControlBackground = false;
      settings.ColorFieldOnlyActiveFormul = false;
      settings.ShowPrintField = false;
      try {
        TPrintForm form(settlement, std::move(printer), MessageBoxMainWindow());
        form.exec();
        result = form.Printed();
      } catch (...) {
        ShowNoPrinterMessage();
        result = false;
      }
    }
  }
  saved.Restore(settings);
  QCoreApplication::processEvents();
  return result;
}

bool PrintFormulFromItemsText(TPITFormul* formul, const QString& text) {
  if (!formul) return false;
  formul->SetItemsAsText(text);
  TRozliczenie* r = formul->Rozliczenie();
  for (TPITFormul* other : r->ALLPITFormulList())
    if (other != formul) other->PrintFormul = false;
  formul->PrintFormul = true;
  return ShowPrintForm(r);
}

namespace {
template <class Collection>
bool PrintOneFormFromItemsText(Collection* (TRozliczenie::*collection)() const, const QString& text) {
  TRozliczenie r(rrPodatnika);
  Collection* c = (r.*collection)();
  if (!c) return false;
  c->AddExternal(kogo_podatnika);
  if (c->Count() == 0) return false;
  return PrintFormulFromItemsText(c->GetFormul(c->Count() - 1), text);
}
}  // namespace

bool PrintPITOPBISFromItemsText(const QString& text) {
  return PrintOneFormFromItemsText(&TRozliczenie::PITOPBISCollection, text);
}

bool PrintUPOFromItemsText(const QString& text) {
  return PrintOneFormFromItemsText(&TRozliczenie::UPOCollection, text);
}

// --- the tab ----------------------------------------------------------------------------

summary::TPITTabItem::TPITTabItem(TPrintForm* printForm, TPITFormul* formul)
    : QWidget(nullptr), FPrintForm(printForm), FPITFormul(formul) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(5, 5, 5, 5);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("rImageFrame"));
  frame->setStyleSheet(QStringLiteral("#rImageFrame { background-color: #A9A9A9; border: 1px solid black; }"));
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  FImage = new QLabel(frame);
  FImage->setAlignment(Qt::AlignCenter);
  FImage->setMinimumSize(1, 1);
  FImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  frameLayout->addWidget(FImage);
  row->addWidget(frame, 1);

  auto* panel = new QWidget(this);
  panel->setFixedWidth(150);
  FControlsLayout = new QVBoxLayout(panel);
  FControlsLayout->setContentsMargins(5, 0, 5, 0);
  FVisibleFormul = new QCheckBox(QStringLiteral("Drukuj formularz"), panel);
  FVisibleControls = new QCheckBox(QStringLiteral("Drukuj dane"), panel);
  for (QCheckBox* b : {FVisibleFormul, FVisibleControls}) {
    b->setChecked(true);
    b->setVisible(false);
    FControlsLayout->addWidget(b);
  }
  QFrame* rule1 = GreyRule(panel);
  rule1->setVisible(false);
  FControlsLayout->addSpacing(11);
  FControlsLayout->addWidget(rule1);
  FControlsLayout->addWidget(new QLabel(QStringLiteral("Widoczna strona:"), panel));
  FPageNrsComboBox = new QComboBox(panel);
  FControlsLayout->addWidget(FPageNrsComboBox);
  FRule2 = GreyRule(panel);
  FControlsLayout->addWidget(FRule2);
  FControlsLayout->addStretch(1);
  row->addWidget(panel);

  QObject::connect(FPageNrsComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    try {
      FPrintForm->ShowPreview(this, i);
    } catch (...) {
      ShowNoPrinterMessage();
    }
  });
}

summary::TPITTabItem::~TPITTabItem() { delete FWidokStronFormularzy; }

int summary::TPITTabItem::PageCount() const {
  if (!FWidokStronFormularzy || FWidokStronFormularzy->Formularze().empty()) return 0;
  return int(FWidokStronFormularzy->Formularze().front()->StronyFormularza().size());
}

bool summary::TPITTabItem::IsPageToPrint(int pageIndex) const {
  if (pageIndex < 0 || pageIndex >= int(FPagesCheckBoxList.size())) return false;
  return FPagesCheckBoxList[pageIndex]->isChecked();
}

namespace {
bool AnyTicked(const std::vector<QCheckBox*>& boxes) {
  for (QCheckBox* b : boxes)
    if (b->isChecked()) return true;
  return false;
}
}  // namespace

bool summary::TPITTabItem::IsFormulToPrint() const {
  return (!FPagesCheckBoxCreated || AnyTicked(FPagesCheckBoxList)) &&
         (FVisibleFormul->isChecked() || FVisibleControls->isChecked());
}

bool summary::TPITTabItem::HasPagesToPrint() const {
  return (FVisibleFormul->isChecked() || FVisibleControls->isChecked()) && AnyTicked(FPagesCheckBoxList);
}

void summary::TPITTabItem::CreatePagesCheckBox(int pagesCount) {
  if (FPagesCheckBoxCreated) return;
  FPagesCheckBoxCreated = true;
  QWidget* panel = FPageNrsComboBox->parentWidget();
  int at = FControlsLayout->indexOf(FRule2) + 1;
  if (pagesCount >= 2) {
    FControlsLayout->insertSpacing(at++, 10);
    FSelectFormul = new QCheckBox(QStringLiteral("Strony do druku:"), panel);
    FSelectFormul->setChecked(true);
    FControlsLayout->insertWidget(at++, FSelectFormul);
    FControlsLayout->insertSpacing(at++, 5);
    QObject::connect(FSelectFormul, &QCheckBox::toggled, this, [this] { SelectFormulChanged(); });
  } else {
    FSelectFormulLabel = new QLabel(QStringLiteral("Strony do druku:"), panel);
    FControlsLayout->insertWidget(at++, FSelectFormulLabel);
  }
  for (int i = 0; i < pagesCount; ++i) {
    auto* box = new QCheckBox(QStringLiteral("Strona nr ") + QString::number(i + 1), panel);
    box->setChecked(true);
    FControlsLayout->insertWidget(at++, box);
    FPagesCheckBoxList.push_back(box);
    QObject::connect(box, &QCheckBox::toggled, this, [this] { PageBoxChanged(); });
  }
  FPrintCurrentFormulButton = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileIcon),
                                              QStringLiteral("Drukuj formularz"), panel);
  FPrintCurrentFormulButton->setFixedHeight(30);
  FControlsLayout->insertWidget(at++, FPrintCurrentFormulButton);
  QObject::connect(FPrintCurrentFormulButton, &QPushButton::clicked, this,
                   [this] { FPrintForm->PrintPages(FPITFormul); });
  UpdateOwnButton();
}

void summary::TPITTabItem::UpdateOwnButton() {
  if (FPrintCurrentFormulButton) FPrintCurrentFormulButton->setEnabled(HasPagesToPrint());
}

void summary::TPITTabItem::PageBoxChanged() {
  if (FSelectFormul) {
    QSignalBlocker block(FSelectFormul);
    FSelectFormul->setChecked(AnyTicked(FPagesCheckBoxList));
  }
  UpdateOwnButton();
  FPrintForm->UpdatePrintButton();
}

void summary::TPITTabItem::SelectFormulChanged() {
  const bool on = FSelectFormul->isChecked();
  for (QCheckBox* b : FPagesCheckBoxList) {
    QSignalBlocker block(b);
    b->setChecked(on);
  }
  UpdateOwnButton();
  FPrintForm->UpdatePrintButton();
}

void summary::TPITTabItem::PreparePagesView(bool forPrinting) {
  if (!FWidokStronFormularzy) {
    auto* view = new TWidokStronFormularzy(nullptr, wsrmPDF);
    try {
      view->setParent(FPrintForm->ViewsHolder());
      view->move(0, 0);
      view->resize(std::min(FPrintForm->width(), kPreviewViewWidth), std::min(FPrintForm->height(), kPreviewViewWidth));
      view->VisibleControlsInNoThreadMode = FVisibleControls->isChecked();
      view->AddFormul(FPITFormul);
      view->SetWidokStronyMode(wsm6Page);
      view->show();
    } catch (...) {
      delete view;
      throw;
    }
    FWidokStronFormularzy = view;
    CreatePagesCheckBox(PageCount());
    FPrintForm->UpdatePrintButton();
    QCoreApplication::processEvents();
  }
  FWidokStronFormularzy->resize(forPrinting ? kPrepareViewWidth : kPreviewViewWidth, FWidokStronFormularzy->height());
  FWidokStronFormularzy->SetWidokStronyMode(wsm1Page);
}

// --- the dialog -------------------------------------------------------------------------

TPrintForm::TPrintForm(TRozliczenie* settlement, std::unique_ptr<QPrinter> printer, QWidget* parent)
    : TFormInternalOf<QDialog>(parent), FRozliczenie(settlement), FPrinter(std::move(printer)) {
  setWindowTitle(QStringLiteral("Wydruk"));
  setModal(true);
  // The pages views lie behind the background, never seen.
  FViewsHolder = new QWidget(this);
  FViewsHolder->setObjectName(QStringLiteral("rViewsHolder"));
  FViewsHolder->setGeometry(0, 0, 1, 1);
  FBackground = new QWidget(this);
  FBackground->setObjectName(QStringLiteral("rBackground"));
  FBackground->setAutoFillBackground(true);
  QPalette pal = FBackground->palette();
  pal.setColor(QPalette::Window, Qt::white);
  FBackground->setPalette(pal);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(FBackground);
  auto* column = new QVBoxLayout(FBackground);
  FTabControl = new QTabWidget(FBackground);
  FTabControl->setObjectName(QStringLiteral("TabControl"));
  column->addWidget(FTabControl, 1);
  FProgressBar = new QProgressBar(FBackground);
  FProgressBar->setVisible(false);
  column->addWidget(FProgressBar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  FPrintButton = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileIcon),
                                 QStringLiteral("Drukuj wszystko wybrane"), FBackground);
  FPrintButton->setObjectName(QStringLiteral("rPrintButton"));
  FCancelButton = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton),
                                  QStringLiteral("Anuluj"), FBackground);
  FCancelButton->setObjectName(QStringLiteral("rCancelButton"));
  buttons->addWidget(FPrintButton);
  buttons->addWidget(FCancelButton);
  column->addLayout(buttons);
  FViewsHolder->lower();

  QObject::connect(FPrintButton, &QPushButton::clicked, this, [this] { PrintAllSelected(); });
  QObject::connect(FCancelButton, &QPushButton::clicked, this, [this] {
    if (FPrinting)
      FCancelJob = true;
    else
      reject();
  });
  setMinimumSize(kMinSize, kMinSize);
  resize(kDesignWidth, kDesignHeight);
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());

  try {
    CreateTabs();
  } catch (...) {
    // The dialog opens with the tabs built so far.
    ShowNoPrinterMessage();
  }
  QObject::connect(FTabControl, &QTabWidget::currentChanged, this, [this](int) {
    try {
      if (summary::TPITTabItem* tab = CurrentTab()) ShowPreview(tab, 0);
    } catch (...) {
      ShowNoPrinterMessage();
    }
  });
  // Tabs keep their natural widths and share the bar when they do not fit.
  FTabControl->tabBar()->setUsesScrollButtons(false);
  FTabControl->tabBar()->setElideMode(Qt::ElideRight);
  UpdatePrintButton();
}

TPrintForm::~TPrintForm() {
  // The tabs free their pages views before the settlement's documents can go.
  while (FTabControl->count() > 0) {
    QWidget* w = FTabControl->widget(0);
    FTabControl->removeTab(0);
    delete w;
  }
}

void TPrintForm::CreateTabs() {
  for (TPITFormul* formul : FRozliczenie->ALLPITFormulList()) {
    if (!formul->PrintFormul) continue;
    auto* tab = new summary::TPITTabItem(this, formul);
    FTabControl->addTab(tab, TabText(formul));
  }
  if (FTabControl->count() > 0) FTabControl->setCurrentIndex(0);
}

std::vector<summary::TPITTabItem*> TPrintForm::Tabs() const {
  std::vector<summary::TPITTabItem*> tabs;
  for (int i = 0; i < FTabControl->count(); ++i) tabs.push_back(static_cast<summary::TPITTabItem*>(FTabControl->widget(i)));
  return tabs;
}

summary::TPITTabItem* TPrintForm::CurrentTab() const { return static_cast<summary::TPITTabItem*>(FTabControl->currentWidget()); }

summary::TPITTabItem* TPrintForm::TabOf(TPITFormul* formul) const {
  for (summary::TPITTabItem* tab : Tabs())
    if (tab->PITFormul() == formul) return tab;
  return nullptr;
}

void TPrintForm::UpdatePrintButton() {
  bool any = false;
  for (summary::TPITTabItem* tab : Tabs()) any = any || tab->IsFormulToPrint();
  FPrintButton->setEnabled(any && !FPrinting);
}

void TPrintForm::ShowPreview(summary::TPITTabItem* tab, int pageIndex) {
  // A job in progress keeps its views at the print width.
  if (!tab || FPrinting) return;
  TWaitCursor wait;
  tab->Image()->clear();
  tab->PreparePagesView(false);
  const int n = tab->PageCount();
  {
    QSignalBlocker block(tab->PageNrsComboBox());
    tab->PageNrsComboBox()->clear();
    for (int i = 1; i <= n; ++i) tab->PageNrsComboBox()->addItem(QString::number(i));
  }
  if (pageIndex < 0 || pageIndex >= n) return;
  TStronaFormularza* page = tab->WidokStronFormularzy()->Formularze().front()->StronyFormularza()[pageIndex];
  const QImage image = PrintSeams().Capture ? PrintSeams().Capture(page) : QImage();
  {
    QSignalBlocker block(tab->PageNrsComboBox());
    tab->PageNrsComboBox()->setCurrentIndex(pageIndex);
  }
  if (image.isNull()) return;
  const QSize room = tab->Image()->size().expandedTo(QSize(1, 1));
  tab->Image()->setPixmap(QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TPrintForm::PrintAllSelected() {
  FTabControl->setEnabled(false);
  const bool printed = PrintPages(nullptr);
  FTabControl->setEnabled(true);
  if (printed) {
    FCancel = false;
    accept();
  }
}

bool TPrintForm::PrintPages(TPITFormul* formul) {
  if (FPrinting) return false;
  if (!FPrinter) {
    ShowNoPrinterMessage();
    return false;
  }
  if (!PrintSeams().Dialog || !PrintSeams().Dialog(*FPrinter, this)) return false;

  FPrinting = true;
  FCancelJob = false;
  UpdatePrintButton();
  bool ok = false;
  bool failed = false;
  {
    TWaitCursor wait;
    try {
      std::vector<TPrintJobPage> pages;
      {
        TNoViewRendering onlyPrintedPages;
        for (summary::TPITTabItem* tab : Tabs())
          if (!formul || tab->PITFormul() == formul) tab->PreparePagesView(true);
        // The pages of the job in order.
        std::vector<std::pair<summary::TPITTabItem*, int>> job;
        for (summary::TPITTabItem* tab : Tabs()) {
          if (formul && (tab->PITFormul() != formul || !tab->IsFormulToPrint())) continue;
          if (!tab->HasPagesToPrint()) continue;
          for (int k = 0; k < tab->PageCount(); ++k)
            if (tab->IsPageToPrint(k)) job.emplace_back(tab, k);
        }
        FProgressBar->setRange(0, int(job.size()));
        FProgressBar->setValue(0);
        FProgressBar->setVisible(!job.empty());
        ok = true;
        // Each page's boxes are taken in a turn of the loop of their own,
        // so the dialog stays answerable and "Anuluj" can end the job.
        for (auto [tab, k] : job) {
          QCoreApplication::processEvents();
          if (FCancelJob) {
            ok = false;
            break;
          }
          TWidokStronFormularzy* view = tab->WidokStronFormularzy();
          formview::TFormularz* formularz = view->Formularze().front().get();
          TStronaFormularza* page = formularz->StronyFormularza()[k];
          page->RefreshControls(false);
          TPrintJobPage p;
          if (formularz->FormularzPDF() && view->VisibleFormulBackgroundInNoThreadMode)
            p.PDF = formularz->FormularzPDF()->FPDFData;
          p.NrStrony = page->NrStrony();
          p.PageSize = QSizeF(page->size());
          // A page whose boxes cannot be drawn would print without its data.
          if (!PrintSeams().Record || !PrintSeams().Record(page, p.Boxes)) throw std::runtime_error("page not recorded");
          pages.push_back(std::move(p));
        }
      }
      if (ok && !pages.empty()) {
        FPrinter->setFullPage(true);
        QPointer<QProgressBar> bar(FProgressBar);
        TPrintJobThread job(FPrinter.get(), std::move(pages), FCancelJob, PrintSeams().Template, this,
                            [bar](int n) {
                              if (bar) bar->setValue(n);
                            });
        QEventLoop loop;
        QObject::connect(&job, &QThread::finished, &loop, &QEventLoop::quit);
        job.start();
        // The main loop keeps turning (the wait cursor stays) until the
        // job's thread has ended.
        loop.exec();
        job.wait();
        ok = job.Ok() && !FCancelJob;
        failed = job.Failed();
        // The last pages' progress, posted before the end.
        QCoreApplication::processEvents();
      }
    } catch (...) {
      ok = false;
      failed = true;
    }
  }
  FProgressBar->setVisible(false);
  FPrinting = false;
  FCancelJob = false;
  UpdatePrintButton();
  if (failed) ShowPrintError();
  return ok;
}

void TPrintForm::showEvent(QShowEvent* event) {
  TFormInternalOf<QDialog>::showEvent(event);
  if (FFirstRun) {
    FFirstRun = false;
    QTimer::singleShot(1, this, [this] {
      try {
        if (summary::TPITTabItem* tab = CurrentTab()) ShowPreview(tab, 0);
      } catch (...) {
        ShowNoPrinterMessage();
      }
    });
  }
}

void TPrintForm::reject() {
  if (FPrinting) {
    FCancelJob = true;
    return;
  }
  QDialog::reject();
}
