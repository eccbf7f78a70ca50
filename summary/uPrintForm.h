#pragma once

// Printing the form pages as the form view draws them: the print dialog
// (one tab per printable document, a preview of one page, a check box per
// page), the print job that draws each chosen page onto one printer page
// (the form's template rendered at the printer's resolution and its boxes
// as drawn by the pages view, on a thread of the job's own while the main
// loop keeps turning), and the entry points that print one form filled
// from box=value lines.

#include "formview/uFormInternal.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPicture;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TPITFormul;
class TPrintForm;
class TRozliczenie;
class TStronaFormularza;
class TWidokStronFormularzy;

// What printing asks of the platform; tests replace the parts they drive.
struct TPrintSeams {
  // The printer to print on; nullptr when none can be had. The default
  // takes the system's default printer, else its first one, else a PDF
  // file (always available).
  std::function<std::unique_ptr<QPrinter>()> Printer;
  // The print dialog over the printer: true when the user confirmed.
  std::function<bool(QPrinter& printer, QWidget* parent)> Dialog;
  // The page as an image (fields included), for the preview; a null image
  // is a failure.
  std::function<QImage(TStronaFormularza* page)> Capture;
  // The page's boxes as the pages view draws them over the form, recorded
  // as drawing commands in the page's own coordinates (main thread); false
  // is a failure.
  std::function<bool(TStronaFormularza* page, QPicture& boxes)> Record;
  // A page of the form's template at a size in pixels (the print job's
  // thread, under the render lock); a null image leaves the page white.
  std::function<QImage(const QByteArray& pdf, int page, QSize size)> Template;
  // The title of the message boxes.
  QString ProgramTitle = QStringLiteral("Zeznawik PIT 2017");
};

// The seams in force (the defaults until replaced).
TPrintSeams& PrintSeams();
// Restores the defaults.
void ResetPrintSeams();

// "Brak zainstalowanej drukarki." with one "Zamknij".
void ShowNoPrinterMessage();

// Opens the print dialog for the settlement; true when something was
// printed through "Drukuj wszystko wybrane".
bool ShowPrintForm(TRozliczenie* settlement);

// Fills the document from box=value lines, leaves every other document of
// its settlement out of printing and prints it through the dialog.
bool PrintFormulFromItemsText(TPITFormul* formul, const QString& text);
// A one-form settlement of the taxpayer with a PIT-OP bis, or an official
// receipt, filled from box=value lines and printed.
bool PrintPITOPBISFromItemsText(const QString& text);
bool PrintUPOFromItemsText(const QString& text);

// The tab of one document (in a namespace of its own: the main window has
// a tab class of this name).
namespace summary {
class TPITTabItem : public QWidget {
 public:
  TPITTabItem(TPrintForm* printForm, TPITFormul* formul);
  ~TPITTabItem() override;

  TPITFormul* PITFormul() const { return FPITFormul; }
  TWidokStronFormularzy* WidokStronFormularzy() const { return FWidokStronFormularzy; }
  QLabel* Image() const { return FImage; }
  QComboBox* PageNrsComboBox() const { return FPageNrsComboBox; }
  // The "Strony do druku:" box (nullptr for a one-page form).
  QCheckBox* SelectFormul() const { return FSelectFormul; }
  QLabel* SelectFormulLabel() const { return FSelectFormulLabel; }
  const std::vector<QCheckBox*>& PagesCheckBoxList() const { return FPagesCheckBoxList; }
  QPushButton* PrintCurrentFormulButton() const { return FPrintCurrentFormulButton; }
  QCheckBox* VisibleFormul() const { return FVisibleFormul; }
  QCheckBox* VisibleControls() const { return FVisibleControls; }

  bool IsFormulToPrint() const;
  bool IsPageToPrint(int pageIndex) const;
  bool HasPagesToPrint() const;
  // The page boxes and the print button, once per tab.
  void CreatePagesCheckBox(int pagesCount);
  // Creates the pages view on first need and sizes it for printing or for
  // the preview.
  void PreparePagesView(bool forPrinting);
  int PageCount() const;

 private:
  void PageBoxChanged();
  void SelectFormulChanged();
  void UpdateOwnButton();

  TPrintForm* FPrintForm;
  TPITFormul* FPITFormul;
  TWidokStronFormularzy* FWidokStronFormularzy = nullptr;
  QLabel* FImage = nullptr;
  QCheckBox* FVisibleFormul = nullptr;
  QCheckBox* FVisibleControls = nullptr;
  QComboBox* FPageNrsComboBox = nullptr;
  QCheckBox* FSelectFormul = nullptr;
  QLabel* FSelectFormulLabel = nullptr;
  std::vector<QCheckBox*> FPagesCheckBoxList;
  bool FPagesCheckBoxCreated = false;
  QPushButton* FPrintCurrentFormulButton = nullptr;
  QVBoxLayout* FControlsLayout = nullptr;
  QFrame* FRule2 = nullptr;
};
}  // namespace summary
using TPrintTabItem = summary::TPITTabItem;

class TPrintForm : public TFormInternalOf<QDialog> {
 public:
  TPrintForm(TRozliczenie* settlement, std::unique_ptr<QPrinter> printer, QWidget* parent = nullptr);
  ~TPrintForm() override;

  bool Printed() const { return !FCancel; }
  TRozliczenie* Rozliczenie() const { return FRozliczenie; }
  QTabWidget* TabControl() const { return FTabControl; }
  QPushButton* PrintButton() const { return FPrintButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  QProgressBar* ProgressBar() const { return FProgressBar; }
  std::vector<summary::TPITTabItem*> Tabs() const;
  summary::TPITTabItem* CurrentTab() const;
  // The hidden holder of the pages views.
  QWidget* ViewsHolder() const { return FViewsHolder; }
  bool Printing() const { return FPrinting; }

  // Prints the chosen pages of `formul`, or of every tab when nullptr.
  bool PrintPages(TPITFormul* formul);
  void ShowPreview(summary::TPITTabItem* tab, int pageIndex);
  void UpdatePrintButton();
  // "Drukuj wszystko wybrane".
  void PrintAllSelected();
  // Closing while a job runs ends the job instead.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateTabs();
  summary::TPITTabItem* TabOf(TPITFormul* formul) const;

  TRozliczenie* FRozliczenie;
  std::unique_ptr<QPrinter> FPrinter;
  bool FFirstRun = true;
  bool FCancel = true;
  bool FPrinting = false;
  std::atomic<bool> FCancelJob{false};
  QWidget* FViewsHolder = nullptr;
  QWidget* FBackground = nullptr;
  QTabWidget* FTabControl = nullptr;
  QPushButton* FPrintButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  QProgressBar* FProgressBar = nullptr;
};
