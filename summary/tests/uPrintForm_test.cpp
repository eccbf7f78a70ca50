// The print dialog over real forms (the program's generated pages): its
// tabs and selection rules, print jobs into PDF files read back with
// QPdfDocument, the settings it switches off and restores, and its failures.

#include "summary/uPrintForm.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPageSize>
#include <QMutex>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPicture>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace uPrintForm_test {

using namespace formview_test;

namespace {

// A joint PIT-37, printed into a PDF file of a temporary
// folder through the dialog seam; each printed page's boxes are recorded
// (with the page as the view shows it, in `captures`), and the sizes the
// job's thread renders the template at.
class PrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    r = Pit37Settlement(rrMalzonkowRazem);
    services->Settlement = r.get();
    pit37 = r->PIT37Collection()->GetFormul(0);
    ResetPrintSeams();
    PrintSeams().Printer = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    PrintSeams().Dialog = [this](QPrinter& printer, QWidget*) {
      ++dialogs;
      if (!answer) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setResolution(150);
      return true;
    };
    const auto real = PrintSeams().Record;
    PrintSeams().Record = [this, real](TStronaFormularza* page, QPicture& boxes) {
      const bool ok = real(page, boxes);
      captures.push_back(page->grab().toImage());
      onThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
      if (onCapture) onCapture(int(captures.size()));
      return ok;
    };
    const auto render = PrintSeams().Template;
    PrintSeams().Template = [this, render](const QByteArray& pdf, int page, QSize size) {
      {
        QMutexLocker lock(&templateMutex);
        templateSizes.push_back(size);
        templateOnMainThread += QThread::currentThread() == QCoreApplication::instance()->thread();
      }
      return render(pdf, page, size);
    };
  }
  void TearDown() override { ResetPrintSeams(); }

  // Runs `body` with the dialog of ShowPrintForm once it is shown.
  bool WithDialog(std::function<void(TPrintForm&)> body) {
    OnShownDialog([body](TPrintForm& form) {
      body(form);
      if (form.isVisible()) form.reject();
    });
    return ShowPrintForm(r.get());
  }

  // Calls `body` once a print dialog is shown and has its first preview
  // (or after two seconds without one).
  static void OnShownDialog(std::function<void(TPrintForm&)> body, int tries = 400) {
    QTimer::singleShot(5, [body, tries] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TPrintForm*>(w); f && f->isVisible()) {
          const bool previewed = f->Tabs().empty() || !f->Tabs().front()->Image()->pixmap().isNull();
          if (previewed || tries <= 0) return body(*f);
        }
      OnShownDialog(body, tries - 1);
    });
  }

  static QImage RenderPdfPage(QPdfDocument& doc, int page) {
    const QSizeF pt = doc.pagePointSize(page);
    return doc.render(page, (pt * 0.5).toSize());
  }

  TServicesScope services;
  QTemporaryDir dir;
  QString pdf;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  bool answer = true;
  int dialogs = 0;
  std::vector<QImage> captures;
  std::vector<bool> onThread;  // each record on the main thread
  std::function<void(int)> onCapture;
  QMutex templateMutex;
  std::vector<QSize> templateSizes;
  int templateOnMainThread = 0;
};

// The share of inked (not near-white) pixels of an image.
double InkShare(const QImage& image) {
  const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
  qint64 dark = 0;
  for (int y = 0; y < g.height(); ++y) {
    const uchar* line = g.constScanLine(y);
    for (int x = 0; x < g.width(); ++x) dark += line[x] < 200;
  }
  return g.isNull() ? 0 : double(dark) / (double(g.width()) * g.height());
}

// Mean absolute grey difference of two images at one size.
double Difference(const QImage& a, const QImage& b) {
  const QSize size(200, 283);
  const QImage x = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
  const QImage y = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
  qint64 sum = 0;
  for (int j = 0; j < size.height(); ++j)
    for (int i = 0; i < size.width(); ++i) sum += std::abs(int(x.constScanLine(j)[i]) - int(y.constScanLine(j)[i]));
  return double(sum) / (size.width() * size.height());
}

struct TSelectionCase {
  const char* Name;
  bool OneForm;                       // "Drukuj formularz" of the first tab
  std::vector<int> UntickedPages;     // of the first tab
  int ExpectedPages;                  // -1: the first tab's ticked pages
  bool ExpectPrinted;
};

class PrintSelections : public PrintFormTest, public ::testing::WithParamInterface<TSelectionCase> {};

TEST_P(PrintSelections, PrintsTheChosenPagesOntoA4) {
  const TSelectionCase& c = GetParam();
  int firstTabPages = 0;
  std::vector<int> printedIndexes;
  const bool printed = WithDialog([&](TPrintForm& form) {
    TPrintTabItem* tab = form.Tabs().front();
    tab->PreparePagesView(false);
    firstTabPages = tab->PageCount();
    ASSERT_GE(firstTabPages, 3) << "the joint PIT-37 has at least three pages";
    for (int p : c.UntickedPages) tab->PagesCheckBoxList()[p]->setChecked(false);
    captures.clear();  // the previews
    if (c.OneForm) {
      QTest::mouseClick(tab->PrintCurrentFormulButton(), Qt::LeftButton);
      EXPECT_TRUE(form.isVisible()) << "the dialog stays open after one form";
      EXPECT_FALSE(form.Printed());
    } else {
      QTest::mouseClick(form.PrintButton(), Qt::LeftButton);
    }
  });
  EXPECT_EQ(printed, c.ExpectPrinted);
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  const int expected = c.ExpectedPages >= 0 ? c.ExpectedPages : firstTabPages - int(c.UntickedPages.size());
  ASSERT_EQ(doc.pageCount(), expected);
  ASSERT_EQ(int(captures.size()), expected);
  for (int i = 0; i < doc.pageCount(); ++i) {
    const QSizeF pt = doc.pagePointSize(i);
    EXPECT_NEAR(pt.width(), 595, 2) << i;
    EXPECT_NEAR(pt.height(), 842, 2) << i;
    const QImage shown = RenderPdfPage(doc, i);
    EXPECT_GT(InkShare(shown), 0.003) << "page " << i << " is not blank";
    EXPECT_LT(Difference(shown, captures[i]), 20) << "page " << i << " is its capture";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, PrintSelections,
    ::testing::Values(TSelectionCase{"AllSelected", false, {}, -1, true},
                      TSelectionCase{"OneFormFromItsTab", true, {}, -1, false},
                      TSelectionCase{"PagesOneAndThree", false, {1}, -1, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PrintFormTest, PagesOneAndThreeLeaveTheSecondOut) {
  std::vector<QImage> pages;
  WithDialog([&](TPrintForm& form) {
    TPrintTabItem* tab = form.Tabs().front();
    tab->PreparePagesView(false);
    const int n = tab->PageCount();
    for (int i = 3; i < n; ++i) tab->PagesCheckBoxList()[i]->setChecked(false);
    tab->PagesCheckBoxList()[1]->setChecked(false);
    QTest::mouseClick(form.PrintButton(), Qt::LeftButton);
  });
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  ASSERT_EQ(doc.pageCount(), 2);
  // The second printed page is the form's third: it differs from its first.
  EXPECT_GT(Difference(RenderPdfPage(doc, 0), RenderPdfPage(doc, 1)), 1);
}

// The job renders each printed page's template on its own thread at the
// printer's resolution (150 dpi here: 1240 x 1754 for A4), records the
// boxes on the main thread, and leaves the views' pages as they were: an
// unprinted page keeps its preview image.
TEST_F(PrintFormTest, TheJobRendersOnlyThePagesItPrintsAtThePrintersResolutionOffTheMainThread) {
  int skippedWidthBefore = 0, skippedWidthAfter = 0;
  bool renderingBack = false;
  WithDialog([&](TPrintForm& form) {
    TPrintTabItem* tab = form.Tabs().front();
    tab->PreparePagesView(false);
    ASSERT_GE(tab->PageCount(), 3);
    tab->PagesCheckBoxList()[1]->setChecked(false);
    auto& pages = tab->WidokStronFormularzy()->Formularze().front()->StronyFormularza();
    skippedWidthBefore = pages[1]->Bitmap().width();
    captures.clear();
    onThread.clear();
    QTest::mouseClick(form.PrintButton(), Qt::LeftButton);
    skippedWidthAfter = pages[1]->Bitmap().width();
    renderingBack = FormViewServices().Settings().RenderCoreEnabled;
  });
  ASSERT_GT(skippedWidthBefore, 0);
  EXPECT_EQ(skippedWidthAfter, skippedWidthBefore) << "the unprinted page is not drawn anew";
  QMutexLocker lock(&templateMutex);
  EXPECT_EQ(int(templateSizes.size()), int(captures.size()));
  ASSERT_FALSE(templateSizes.empty());
  for (const QSize& size : templateSizes) {
    EXPECT_NEAR(size.width(), 1240, 2);
    EXPECT_NEAR(size.height(), 1754, 2);
  }
  EXPECT_EQ(templateOnMainThread, 0) << "templates are rendered off the main thread";
  for (bool main : onThread) EXPECT_TRUE(main) << "the boxes are taken on the main thread";
  EXPECT_TRUE(renderingBack) << "the views render again after the job";
}

// The boxes are drawn as text, not as a picture of it: a typed surname is
// found in the printed page's text, and the template stays within the
// resolution cap on a 1200 dpi printer.
TEST_F(PrintFormTest, BoxesArePrintedAsTextAndTheTemplateAtMost300Dpi) {
  TIntf<IDataTransferItem> name = pit37->DataTransferForm()->FindItemByAnalytic(
      QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"));
  ASSERT_TRUE(name);
  name->SetAsString(QStringLiteral("Wydrukowski"));
  r->ToCalculate();
  PrintSeams().Printer = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
  PrintSeams().Dialog = [this](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(1200);
    return true;
  };
  WithDialog([&](TPrintForm& form) { QTest::mouseClick(form.PrintButton(), Qt::LeftButton); });
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  ASSERT_GT(doc.pageCount(), 0);
  const QString text = doc.getAllText(0).text();
  const int at = text.indexOf(QStringLiteral("Wydrukowski"));
  ASSERT_GE(at, 0) << text.left(300).toStdString();
  // At its box, in the box's type size (not scaled once more for the
  // printer's resolution).
  const QRectF box = doc.getSelectionAtIndex(0, at, 11).boundingRectangle();
  EXPECT_GT(box.top(), 0);
  EXPECT_LT(box.bottom(), doc.pagePointSize(0).height() * 2 / 3);
  EXPECT_LT(box.height(), 20);
  EXPECT_GT(box.height(), 4);
  QMutexLocker lock(&templateMutex);
  ASSERT_FALSE(templateSizes.empty());
  for (const QSize& size : templateSizes) EXPECT_NEAR(size.width(), 2480, 2);
}

TEST_F(PrintFormTest, TheFooterIsPrinted) {
  // The program's pages carry their footer in the page image itself; the
  // captured bottom strip of every printed page holds dark text.
  WithDialog([&](TPrintForm& form) { QTest::mouseClick(form.PrintButton(), Qt::LeftButton); });
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  ASSERT_GT(doc.pageCount(), 0);
  for (int i = 0; i < doc.pageCount(); ++i) {
    const QImage page = doc.render(i, (doc.pagePointSize(i) * 2).toSize()).convertToFormat(QImage::Format_Grayscale8);
    const int top = page.height() * 96 / 100, bottom = page.height() * 99 / 100;
    int inked = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.width(); ++x) inked += page.constScanLine(y)[x] < 200;
    EXPECT_GT(inked, 200) << "page " << i;
  }
}

TEST_F(PrintFormTest, TabsAndSelectionRules) {
  r->ALLPITFormulList();  // the PIT-37 only
  WithDialog([&](TPrintForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wydruk"));
    EXPECT_GE(form.width(), 700);
    EXPECT_GE(form.height(), 700);
    ASSERT_EQ(form.TabControl()->count(), 1);
    EXPECT_EQ(form.TabControl()->tabText(0), pit37->FormulName().Name);
    TPrintTabItem* tab = form.Tabs().front();
    form.ShowPreview(tab, 0);
    const int n = tab->PageCount();
    ASSERT_GE(n, 2);
    ASSERT_NE(tab->SelectFormul(), nullptr);
    EXPECT_EQ(tab->SelectFormul()->text(), QStringLiteral("Strony do druku:"));
    EXPECT_EQ(tab->PagesCheckBoxList()[1]->text(), QStringLiteral("Strona nr 2"));
    EXPECT_FALSE(tab->IsPageToPrint(n));
    // Unticking the whole form leaves nothing to print.
    tab->SelectFormul()->setChecked(false);
    for (QCheckBox* b : tab->PagesCheckBoxList()) EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(tab->IsFormulToPrint());
    EXPECT_FALSE(tab->PrintCurrentFormulButton()->isEnabled());
    EXPECT_FALSE(form.PrintButton()->isEnabled());
    // One page ticked again ticks the form's box.
    tab->PagesCheckBoxList()[0]->setChecked(true);
    EXPECT_TRUE(tab->SelectFormul()->isChecked());
    EXPECT_TRUE(tab->PrintCurrentFormulButton()->isEnabled());
    EXPECT_TRUE(form.PrintButton()->isEnabled());
    // The preview of the chosen page.
    tab->PageNrsComboBox()->setCurrentIndex(1);
    EXPECT_FALSE(tab->Image()->pixmap().isNull());
    EXPECT_EQ(tab->PageNrsComboBox()->count(), n);
  });
}

TEST_F(PrintFormTest, AOnePageFormHasALabelAndItsOnlyBoxDisablesPrinting) {
  TPrintForm form(r.get(), std::make_unique<QPrinter>());
  TPrintTabItem* tab = form.Tabs().front();
  EXPECT_TRUE(tab->IsFormulToPrint()) << "boxes not made yet";
  EXPECT_FALSE(tab->IsPageToPrint(0));
  tab->CreatePagesCheckBox(1);
  EXPECT_EQ(tab->SelectFormul(), nullptr);
  ASSERT_NE(tab->SelectFormulLabel(), nullptr);
  EXPECT_EQ(tab->SelectFormulLabel()->text(), QStringLiteral("Strony do druku:"));
  tab->PagesCheckBoxList()[0]->setChecked(false);
  EXPECT_FALSE(tab->PrintCurrentFormulButton()->isEnabled());
  EXPECT_FALSE(form.PrintButton()->isEnabled());
}

TEST_F(PrintFormTest, AReceiptTabNamesItsReturnAndPerson) {
  dokumenty::TUPOCollection* upo = nullptr;
  for (TFormulCollection* c : pit37->SubFormulCollectionList())
    if (auto* u = dynamic_cast<dokumenty::TUPOCollection*>(c)) upo = u;
  ASSERT_NE(upo, nullptr);
  upo->AddExternal(kogo_podatnika);
  TPrintForm form(r.get(), std::make_unique<QPrinter>());
  QStringList texts;
  for (int i = 0; i < form.TabControl()->count(); ++i) texts << form.TabControl()->tabText(i);
  EXPECT_TRUE(texts.contains(QStringLiteral("UPO do ") + pit37->FormulName().Name + QStringLiteral(" podatnika")))
      << texts.join(QLatin1Char('|')).toStdString();
}

// The four switches are off exactly while the dialog exists.
TEST_F(PrintFormTest, SettingsRestoredAfterSuccessCancelAndError) {
  TFormulSettings& s = services->FormulSettings;
  enum { kSuccess, kCancel, kError };
  for (int how : {kSuccess, kCancel, kError}) {
    s.FormulThreadRender = true;
    s.EnableControlBackground = true;
    s.ColorFieldOnlyActiveFormul = false;
    s.ShowPrintField = true;
    TMessageBoxScript script;
    if (how == kError) PrintSeams().Record = [](TStronaFormularza*, QPicture&) { return false; };
    WithDialog([&](TPrintForm& form) {
      EXPECT_FALSE(s.FormulThreadRender);
      EXPECT_FALSE(s.EnableControlBackground);
      EXPECT_FALSE(s.ColorFieldOnlyActiveFormul);
      EXPECT_FALSE(s.ShowPrintField);
      if (how != kCancel) QTest::mouseClick(form.PrintButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(s.FormulThreadRender) << how;
    EXPECT_TRUE(s.EnableControlBackground) << how;
    EXPECT_FALSE(s.ColorFieldOnlyActiveFormul) << how;
    EXPECT_TRUE(s.ShowPrintField) << how;
  }
}

TEST_F(PrintFormTest, NoPrinterIsToldAndNothingOpens) {
  PrintSeams().Printer = [] { return std::unique_ptr<QPrinter>(); };
  TMessageBoxScript script;
  EXPECT_FALSE(ShowPrintForm(r.get()));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Brak zainstalowanej drukarki."));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Zamknij")});
  EXPECT_EQ(dialogs, 0);
  PrintSeams().Printer = []() -> std::unique_ptr<QPrinter> { throw std::runtime_error("no printer system"); };
  EXPECT_FALSE(ShowPrintForm(r.get()));
  EXPECT_EQ(script.Requests().size(), 2);
  EXPECT_FALSE(ShowPrintForm(nullptr));
}

// A page whose boxes cannot be recorded ends the job with the error notice
// and the dialog stays open with its choices.
TEST_F(PrintFormTest, AFailingCaptureEndsTheJobWithTheNotice) {
  TMessageBoxScript script;
  bool answered = true;
  const bool printed = WithDialog([&](TPrintForm& form) {
    TPrintTabItem* tab = form.Tabs().front();
    tab->PreparePagesView(false);
    tab->PagesCheckBoxList()[0]->setChecked(false);
    const auto record = PrintSeams().Record;
    PrintSeams().Record = [n = 0, record](TStronaFormularza* page, QPicture& boxes) mutable {
      return ++n == 1 ? false : record(page, boxes);
    };
    answered = form.PrintPages(nullptr);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(tab->PagesCheckBoxList()[0]->isChecked());
    EXPECT_TRUE(form.PrintButton()->isEnabled());
  });
  EXPECT_FALSE(answered);
  EXPECT_FALSE(printed);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Wystąpił błąd podczas drukowania"));
}

// "Anuluj" while printing ends the job after the current page, quietly.
TEST_F(PrintFormTest, ACancelledJobAnswersFalseWithoutNotice) {
  TMessageBoxScript script;
  bool answered = true;
  int progressSeen = -1;
  const bool printed = WithDialog([&](TPrintForm& form) {
    captures.clear();  // the preview
    onCapture = [&](int n) {
      if (n == 1) {
        progressSeen = form.ProgressBar()->maximum();
        QMetaObject::invokeMethod(form.CancelButton(), [&form] { form.CancelButton()->click(); }, Qt::QueuedConnection);
      }
    };
    answered = form.PrintPages(nullptr);
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_FALSE(answered);
  EXPECT_FALSE(printed);
  EXPECT_EQ(captures.size(), 1u);
  EXPECT_GE(progressSeen, 2);
  EXPECT_TRUE(script.Requests().isEmpty());
}

TEST_F(PrintFormTest, ACancelledPrintDialogPrintsNothing) {
  answer = false;
  EXPECT_FALSE(WithDialog([&](TPrintForm& form) { EXPECT_FALSE(form.PrintPages(nullptr)); }));
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintFormTest, FromItemsTextOnlyThatFormIsPrinted) {
  std::vector<QString> tabs;
  int tabCount = 0;
  OnShownDialog([&](TPrintForm& f) {
    tabCount = f.TabControl()->count();
    for (int i = 0; i < tabCount; ++i) tabs.push_back(f.TabControl()->tabText(i));
    f.reject();
  });
  EXPECT_FALSE(PrintPITOPBISFromItemsText(QStringLiteral("1=44051401458")));
  ASSERT_EQ(tabCount, 1);
  EXPECT_TRUE(tabs[0].contains(QStringLiteral("PIT-OP")));
}

}  // namespace

}  // namespace uPrintForm_test
