// The forms tab as a taxpayer meets it, on the real main window offscreen:
// the pages that match the settlement's kind, a page drawn again after an
// undone deletion, Qt's own dialogs in Polish, the kind button's whole
// caption.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uRenderThread.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uProgram.h"
#include "shell/tests/MainWindowTesting.h"
#include "testing/TestEnvironment.h"
#include "transfer/DataTransferInterfaces.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPdfDocument>
#include <QBuffer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace uMainFormFormPages_test {

using namespace dokumenty;

namespace {

class MainFormPagesTest : public ::testing::Test {
 protected:
  MainFormPagesTest() { TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); }; }
  ~MainFormPagesTest() override {
    host.reset();
    TMainForm::ScreenOverride = {};
  }
  void Show(std::unique_ptr<TRozliczenie> r) { host->Show(std::move(r)); }
  TWidokStronFormularzy* SelectedView() const {
    TPITTabItem* tab = window->SelectedFormulTab();
    return tab ? tab->FWidokStronFormularzy : nullptr;
  }
  static TStronaFormularza* FirstPage(TWidokStronFormularzy* view) {
    return view->Formularze().front()->StronyFormularza().front();
  }
  // The text printed on the first page of the view's template.
  static QString FirstPageText(TWidokStronFormularzy* view) {
    QByteArray bytes = view->Formularze().front()->FormularzPDF()->FPDFData;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    return pdf.getAllText(0).text();
  }
  // The persons whose boxes the view's pages show.
  static std::set<TKogoDane_transfer> PersonsOnPages(TWidokStronFormularzy* view) {
    std::set<TKogoDane_transfer> persons;
    for (TStronaFormularza* page : view->Formularze().front()->StronyFormularza())
      for (TFormulControl* c : page->ControlList())
        if (IDataTransferItem* item = c->DataTransferItem().get()) persons.insert(item->KogoDane());
    return persons;
  }

  // The share of the area's pixels outside the page's boxes that differ
  // from the area's commonest colour: a page drawn with its print has its
  // lines and texts, a blank one none.
  static double PrintedShare(const QImage& shot, const QRect& area, TStronaFormularza* page, QWidget* window) {
    std::vector<QRect> boxes;
    for (TFormulControl* c : page->ControlList())
      if (c->ControlInterface() && c->ControlInterface()->GetControl()->isVisible()) {
        QWidget* w = c->ControlInterface()->GetControl();
        boxes.emplace_back(w->mapTo(window, QPoint(0, 0)), w->size());
      }
    auto inBox = [&](QPoint p) {
      return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return b.adjusted(-2, -2, 2, 2).contains(p); });
    };
    std::map<QRgb, int> counts;
    std::vector<QRgb> pixels;
    const double dpr = shot.devicePixelRatio();
    for (int y = area.top(); y <= area.bottom(); y += 2)
      for (int x = area.left(); x <= area.right(); x += 2) {
        if (inBox(QPoint(x, y))) continue;
        const QRgb c = shot.pixel(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
        ++counts[c];
        pixels.push_back(c);
      }
    if (pixels.empty()) return 0;
    const QRgb common = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first;
    return 1.0 - static_cast<double>(counts[common]) / pixels.size();
  }

  std::unique_ptr<shell_test::TMainWindowHost> host =
      std::make_unique<shell_test::TMainWindowHost>(QStringLiteral("formpages"));
  TMainForm* window = host->Window;
};

TEST_F(MainFormPagesTest, ANewIndividualSettlementShowsTheIndividualPagesAndAJointOneTheJointPages) {
  window->NoweRozliczeniePodatnika();
  TPIT37* pit37 = window->Rozliczenie()->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  window->UpdateFormulTree();
  TWidokStronFormularzy* view = SelectedView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Formularze().front()->FormularzPDF()->FormulSymbol, QStringLiteral("P37_24_IND"));
  const QString individual = FirstPageText(view);
  EXPECT_TRUE(individual.contains(QStringLiteral("PIT-37"))) << qPrintable(individual.left(200));
  EXPECT_FALSE(individual.contains(QStringLiteral("wspólny")));
  const std::set<TKogoDane_transfer> persons = PersonsOnPages(view);
  EXPECT_TRUE(persons.count(kdtPod));
  EXPECT_FALSE(persons.count(kdtMal));

  window->ClearFormulTabs();
  window->FormulTree()->Clear();
  Show(document_test::NewRozliczenie(rrMalzonkowRazem));
  window->Rozliczenie()->PIT37Collection()->Add(kogo_podatnika);
  window->UpdateFormulTree();
  view = SelectedView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Formularze().front()->FormularzPDF()->FormulSymbol, QStringLiteral("P37_24"));
  EXPECT_TRUE(FirstPageText(view).contains(QStringLiteral("wspólny")));
  EXPECT_TRUE(PersonsOnPages(view).count(kdtMal));
}

// A form deleted in the tree and brought back by undo: the page shown
// afterwards is drawn with its image and its boxes, and stays drawn.
enum class TDeleted { AnnexWhileTheReturnIsShown, TheShownAnnex, TheReturnWithItsAnnex };

class UndoneDeletionTest : public MainFormPagesTest, public ::testing::WithParamInterface<TDeleted> {};

TEST_P(UndoneDeletionTest, TheShownPageIsDrawnAgain) {
  auto r = document_test::NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  TPITO* pito = pit37->PITOCollection->Add(kogo_podatnika);
  ASSERT_NE(pito, nullptr);
  r->SaveUndoRedoState();
  Show(std::move(r));
  const TDeleted deleted = GetParam();
  window->FormulTreeItemClick(
      window->FormulTree()->ItemOf(deleted == TDeleted::TheShownAnnex ? static_cast<TPITFormul*>(pito) : pit37));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !FirstPage(SelectedView())->Bitmap().isNull(); }, 10000));
  {
    TMessageBoxScript boxes;
    boxes.Answer(QStringLiteral("Tak"));
    TFormulTree* tree = window->FormulTree();
    for (int i = 0; i < 500 && tree->TreeView()->IsTimersEnabled(); ++i) QTest::qWait(2);
    tree->DeleteClick(tree->ItemOf(deleted == TDeleted::TheReturnWithItsAnnex ? static_cast<TPITFormul*>(pit37) : pito));
    tree->RunPendingDelete();
  }
  ASSERT_EQ(window->FormulTabControl()->count(), deleted == TDeleted::TheReturnWithItsAnnex ? 0 : 1);
  QTest::qWait(300);
  window->UndoRozliczenie();
  ASSERT_EQ(window->FormulTabControl()->count(), 2);
  TWidokStronFormularzy* view = SelectedView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Active());
  TStronaFormularza* page = FirstPage(view);
  // What the window shows, with the loop running as in the program: the
  // page's visible part carries the form's print (not one flat colour) and
  // its boxes stand on it.
  auto drawn = [&] {
    if (page->Bitmap().isNull()) return false;
    const QImage shot = window->grab().toImage();
    const QRect shown = QRect(page->mapTo(window, QPoint(0, 0)), page->size())
                            .intersected(QRect(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size()));
    if (shown.isEmpty() || PrintedShare(shot, shown, page, window) < 0.02) return false;
    return std::any_of(page->ControlList().begin(), page->ControlList().end(), [&](TFormulControl* c) {
      if (!c->ControlInterface()) return false;
      QWidget* w = c->ControlInterface()->GetControl();
      return w->isVisible() && shown.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    });
  };
  EXPECT_TRUE(QTest::qWaitFor(drawn, 10000)) << "the page shows no form print or no box";
  QTest::qWait(400);
  EXPECT_TRUE(drawn()) << "the page did not stay drawn";
}

INSTANTIATE_TEST_SUITE_P(Deletions, UndoneDeletionTest,
                         ::testing::Values(TDeleted::AnnexWhileTheReturnIsShown, TDeleted::TheShownAnnex,
                                           TDeleted::TheReturnWithItsAnnex));

// Qt's own dialogs speak Polish: the program installs the translations of
// the system locale, Polish when there are none (the tests run in "C").
TEST_F(MainFormPagesTest, TheSaveDialogsButtonsReadInPolish) {
  ASSERT_EQ(InstallQtTranslations(*qApp), QStringLiteral("pl"));
  Show(document_test::NewRozliczenie(rrPodatnika));
  QStringList buttons;
  QString title;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    title = dialog->windowTitle();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) buttons << b->text().remove(QLatin1Char('&'));
    dialog->reject();
  });
  window->SaveRozliczenieAs();
  EXPECT_EQ(title, QStringLiteral("Zapisz jako"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Zachowaj"))) << qPrintable(buttons.join(u','));  // Qt's Polish "Save"
  EXPECT_TRUE(buttons.contains(QStringLiteral("Anuluj"))) << qPrintable(buttons.join(u','));
  EXPECT_FALSE(buttons.contains(QStringLiteral("Save")));
  EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
}

// The kind button of the menu bar shows its whole caption for every kind.
TEST_F(MainFormPagesTest, TheKindButtonShowsItsWholeCaption) {
  window->NoweRozliczeniePodatnika();
  auto* label = window->findChild<QLabel*>(QStringLiteral("lRodzajRozliczeniaPanelLabel"));
  ASSERT_NE(label, nullptr);
  for (auto kind : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrPodatnika}) {
    window->SetCheckBoxRodzajRozliczenia(kind);
    QApplication::processEvents();
    EXPECT_EQ(label->text(), TMainForm::RodzajRozliczeniaName(kind));
    auto* button = label->parentWidget();
    EXPECT_TRUE(button->isVisible());
    EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
    EXPECT_GE(label->height(), label->fontMetrics().height()) << qPrintable(label->text());
    // The whole button lies within the menu bar.
    EXPECT_TRUE(window->menuBar()->rect().contains(button->geometry())) << qPrintable(label->text());
  }
  EXPECT_EQ(label->text(), QStringLiteral("Rozliczenie indywidualne"));
}

}  // namespace

}  // namespace uMainFormFormPages_test
