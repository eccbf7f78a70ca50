// The first page of a PIT-37 with filled boxes on a real X server (Xvfb):
// the page is rendered in the background, its boxes show their items'
// values, and the picture is kept as a test artefact (KOLTAR_SCREENSHOT).
// Without an X server the test is skipped.

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "testing/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace formview_test;

namespace {

bool gHaveX = false;

TEST(FormPageScreenshot, ShowsThePageWithFilledBoxes) {
  if (!gHaveX) GTEST_SKIP() << "no X server";
  TServicesScope services;
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  IDataTransferForm* form = pit37->DataTransferForm().get();
  auto shown = [pit37](IDataTransferItem* i) {
    return i->GetEnabled() && pit37->FieldIsVisible(i->GetAnalytic());
  };
  TIntf<IDataTransferItem> amount = FirstItemOfType(form, dtt_Currency, [&](IDataTransferItem* i) {
    auto* c = dynamic_cast<IDataTransferCurr*>(i);
    return c && c->GetOutputFormat().endsWith(QLatin1String("0.00")) && shown(i);
  });
  TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text, shown);
  ASSERT_TRUE(amount && text);
  services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
  services->Layouts[pit37->FormulName().Symbol] =
      Layout({TBox(0, text->GetSymbol(), 150, 300, 900, 60), TBox(0, amount->GetSymbol(), 150, 420, 500, 60)});
  text->SetAsString(QStringLiteral("Kowalski Jan"));
  amount->SetAsCurr(Currency::FromUnits(12345, 6700));

  TWidokStronFormularzy view(nullptr);
  view.resize(800, 700);
  view.AddFormul(pit37);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.RefreshAllComponents(false);
  TStronaFormularza* page = view.Formularze()[0]->StronyFormularza()[0];
  QTRY_VERIFY_WITH_TIMEOUT(!page->Bitmap().isNull(), 5000);
  RefreshFormulControls();
  QTest::qWait(200);
  auto* amountEdit = dynamic_cast<TFormulEdit*>(page->ControlList()[1]->ControlInterface());
  ASSERT_NE(amountEdit, nullptr);
  EXPECT_TRUE(amountEdit->isVisible());
  EXPECT_EQ(amountEdit->text(), QStringLiteral("12\u00A0345,67"));

  const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  const QString out = qEnvironmentVariable("KOLTAR_SCREENSHOT", QDir::temp().filePath(QStringLiteral("form_page.png")));
  QDir().mkpath(QFileInfo(out).absolutePath());
  ASSERT_TRUE(shot.save(out, "PNG")) << qPrintable(out);
  std::printf("screenshot: %s\n", qPrintable(out));

  // Each box shows dark text over the light page.
  for (int i = 0; i < 2; ++i) {
    QWidget* edit = page->ControlList()[i]->ControlInterface()->GetControl();
    const QRect area(edit->mapTo(&view, QPoint(0, 0)) * view.devicePixelRatio(), edit->size() * view.devicePixelRatio());
    int dark = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
      for (int x = area.left(); x < area.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 20) << "box " << i;
  }
  const QPoint paper = page->mapTo(&view, QPoint(page->width() / 2, 600)) * view.devicePixelRatio();
  EXPECT_GT(qGray(shot.pixel(paper)), 200);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gHaveX = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (gHaveX) qputenv("QT_QPA_PLATFORM", "xcb");
  koltar::testing::PrepareTestEnvironment();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
