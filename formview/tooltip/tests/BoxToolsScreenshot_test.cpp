// The tools of the boxes on a real X server (Xvfb): a generated PIT-37
// page with the sub-field panel of an amount box open, the list of earlier
// values under a text box while it is typed into, and a box's context
// menu; the picture of the whole screen is kept as a test artefact
// (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/tooltip/uFormulControlMenu.h"
#include "formview/uAutoCompletePanel.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uPopupMenuControl.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/FieldSymbol.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace BoxToolsScreenshot_test {

using namespace formview_test;

class TToolsServices : public TFixtureServices {
 public:
  std::shared_ptr<TFieldSymbol> History = std::make_shared<TFieldSymbol>();
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString&) override { return History; }
};

}  // namespace BoxToolsScreenshot_test
using namespace BoxToolsScreenshot_test;

TEST(BoxToolsScreenshot, ShowsASubFieldPanelTheEarlierValuesAndAContextMenu) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  auto services = std::make_shared<TToolsServices>();
  SetFormViewServices(services);
  struct TRestore {
    ~TRestore() {
      SetFormViewServices(nullptr);
      ClearUserSymbolCache();
    }
  } restore;
  auto r = Pit37Settlement(rrMalzonkowRazem);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  services->History->Items = {QStringLiteral("KOWALSKI"), QStringLiteral("KOWALCZYK"), QStringLiteral("KOWAL")};

  TWidokStronFormularzy view(nullptr);
  view.resize(720, 1010);  // the whole first page in sight
  view.AddFormul(pit37);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.RefreshAllComponents(false);
  SetActivePITFormul(pit37, false);
  TStronaFormularza* page = nullptr;
  TFormulControl* box = nullptr;
  TFormulControl* text = nullptr;
  // The first page that holds an amount box with a panel.
  for (TStronaFormularza* p : view.Formularze()[0]->StronyFormularza()) {
    for (TFormulControl* c : p->ControlList()) {
      IDataTransferItem* item = c->DataTransferItem().get();
      if (!item || !c->ControlInterface()) continue;
      if (!box && item->SubfieldCount() > 0 && item->DataType() == dtt_Currency &&
          pit37->SubFieldsIsVisible(item->GetAnalytic())) {
        c->CreateSubFieldPanel();
        if (c->SubFieldPanel()) box = c;
      }
    }
    if (box) {
      page = p;
      break;
    }
  }
  ASSERT_TRUE(box && page) << "a PIT-37 page with a sub-field panel";
  page->SetScrollToPage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Bitmap().isNull(); }, 10000));
  // The page's boxes take its scale once its controls are refreshed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->ControlInterface()->GetControlScale() < 0.99f; }, 10000));
  RefreshFormulControls();
  box->ScrollIntoView();
  box->ShowSubFieldPanel();
  ASSERT_TRUE(box->SubFieldPanel()->isVisible());
  QApplication::processEvents();

  // The first text box in sight with a history.
  for (TFormulControl* c : page->ControlList()) {
    IDataTransferItem* item = c->DataTransferItem().get();
    QWidget* w = c->ControlInterface() ? c->ControlInterface()->GetControl() : nullptr;
    if (!text && item && w && dynamic_cast<TFormulEdit*>(w) && item->DataType() == dtt_Text &&
        !c->CIFSymbol1().isEmpty() && w->isEnabled() && !w->visibleRegion().isEmpty())
      text = c;
  }
  EXPECT_TRUE(text) << "a text box with a history in sight";
  if (text) {
    text->ControlInterface()->SetText(QStringLiteral("KOW"));
    text->UpdateAutoComplete();
    ASSERT_TRUE(text->AutoCompletePanel());
    EXPECT_EQ(text->AutoCompletePanel()->Count(), 3);
  }
  QMenu* menu = UpdatePopupMenuControl(box);
  QWidget* boxWidget = box->ControlInterface()->GetControl();
  // Beside the page, so that it covers neither the panel nor the list.
  ASSERT_TRUE(boxWidget);
  menu->popup(view.mapToGlobal(QPoint(view.width() + 10, 300)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::qWait(300);

  const QImage shot = view.screen()->grabWindow(0).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("box_tools.png")).isEmpty());
  // The panel is drawn: white with dark captions.
  TSubFieldPanel* panel = box->SubFieldPanel();
  const QRect area(panel->mapToGlobal(QPoint(0, 0)), panel->size());
  int dark = 0, light = 0;
  for (int y = area.top(); y < area.bottom(); y += 2)
    for (int x = area.left(); x < area.right(); x += 2) {
      if (!shot.rect().contains(x, y)) continue;
      const int g = qGray(shot.pixel(x, y));
      dark += g < 100;
      light += g > 230;
    }
  EXPECT_GT(dark, 20);
  EXPECT_GT(light, dark);
  menu->hide();
}
