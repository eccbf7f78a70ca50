// The first page of a PIT-37 with filled boxes on a real X server (Xvfb):
// the program's own generated page and layout, the page rendered in the
// background, its boxes showing their items' values; the picture is kept as
// a test artefact (KOLTAR_SCREENSHOT). Without an X server the test is
// skipped.

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace FormPageScreenshot_test {

using namespace formview_test;

namespace {

TEST(FormPageScreenshot, ShowsTheGeneratedFirstPageWithFilledBoxes) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TServicesScope services;  // no fixtures: the pages and layout come from the resources
  auto r = Pit37Settlement(rrMalzonkowRazem);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  IDataTransferForm* form = pit37->DataTransferForm().get();
  // Boxes of the first page: identifier, the taxpayer's and the spouse's
  // names, an amount of the spouse.
  struct TFill {
    const char* Symbol;
    QString Value;
    QString Shown;
  };
  const std::vector<TFill> fills = {
      {"1", QStringLiteral("44051401458"), QStringLiteral("44051401458")},
      {"11", QStringLiteral("KOWALSKI"), QStringLiteral("KOWALSKI")},
      {"12", QStringLiteral("JAN"), QStringLiteral("JAN")},
      {"24", QStringLiteral("KOWALSKA"), QStringLiteral("KOWALSKA")},
      {"68", QString(), QStringLiteral("45\u00A0678,90")},
  };
  for (const TFill& f : fills) {
    TIntf<IDataTransferItem> item = ItemBySymbol(form, QString::fromLatin1(f.Symbol));
    ASSERT_TRUE(item) << f.Symbol;
    if (f.Value.isEmpty())
      item->SetAsCurr(Currency::FromUnits(45678, 9000));
    else
      item->SetAsString(f.Value);
  }

  TWidokStronFormularzy view(nullptr);
  view.resize(820, 1000);
  view.AddFormul(pit37);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.RefreshAllComponents(false);
  TStronaFormularza* page = view.Formularze()[0]->StronyFormularza()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Bitmap().isNull(); }, 10000));
  RefreshFormulControls();
  QTest::qWait(200);

  std::vector<TFormulControl*> filled;
  for (const TFill& f : fills) {
    TFormulControl* control = nullptr;
    for (TFormulControl* c : page->ControlList())
      if (c->CIFSymbol() == QLatin1String(f.Symbol)) control = c;
    ASSERT_NE(control, nullptr) << "no box " << f.Symbol << " on page 1";
    auto* edit = dynamic_cast<TFormulEdit*>(control->ControlInterface());
    ASSERT_NE(edit, nullptr) << f.Symbol;
    EXPECT_TRUE(edit->isVisible()) << f.Symbol;
    EXPECT_EQ(edit->GetText(), f.Shown) << f.Symbol;  // a cell box paints its text in the cells
    filled.push_back(control);
  }

  const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("form_page.png")).isEmpty());

  // The page itself is drawn: its printed frames and labels give dark
  // pixels, its margin stays white.
  const qreal dpr = view.devicePixelRatio();
  auto darkIn = [&](const QWidget* w, const QRect& r) {
    const QRect area(w->mapTo(&view, r.topLeft()) * dpr, r.size() * dpr);
    int dark = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
      for (int x = area.left(); x < area.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  EXPECT_GT(darkIn(page, QRect(0, 0, page->width(), page->height() / 3)), 2000);
  const QPoint margin = page->mapTo(&view, QPoint(page->width() * 25 / 1500, page->height() / 2)) * dpr;
  EXPECT_GT(qGray(shot.pixel(margin)), 230);
  // Each filled box shows dark text over its light field.
  for (TFormulControl* c : filled) {
    QWidget* edit = c->ControlInterface()->GetControl();
    EXPECT_GT(darkIn(edit, edit->rect()), 20) << "box " << c->CIFSymbol().toStdString();
  }
}

}  // namespace

}  // namespace FormPageScreenshot_test
