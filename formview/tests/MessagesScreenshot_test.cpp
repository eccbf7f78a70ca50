// A PIT-37 box with an error on a real X server (Xvfb): the box coloured by
// its message, its messages callout under it and its button strip beside
// it; the picture is kept as a test artefact (KOLTAR_SCREENSHOT). Without
// an X server the test is skipped.

#include "formview/tests/FormViewTesting.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uControlColor.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uMessagesCallout.h"
#include "formview/uMessagesPanel.h"
#include "formview/uTooltipPopup.h"
#include "formview/uWidokStronFormularzy.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace MessagesScreenshot_test {

using namespace formview_test;

TEST(MessagesScreenshot, ABoxWithAnErrorShowsItsColourCalloutAndStrip) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TServicesScope services;  // the pages and layout come from the resources
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  IDataTransferForm* form = pit37->DataTransferForm().get();
  // An identification number that fails its check digit.
  TIntf<IDataTransferItem> id = ItemBySymbol(form, QStringLiteral("1"));
  ASSERT_TRUE(id);
  id->SetAsString(QStringLiteral("44051401459"));
  r->ToCalculate();
  ASSERT_GT(id->ErrorCount(), 0) << "the engine finds no fault in the number";

  TWidokStronFormularzy view(nullptr);
  view.resize(820, 700);
  view.AddFormul(pit37);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  SetActivePITFormul(pit37, false);
  view.RefreshAllComponents(false);
  TStronaFormularza* page = view.Formularze()[0]->StronyFormularza()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Bitmap().isNull(); }, 10000));
  RefreshFormulControls();

  TFormulControl* box = nullptr;
  for (TFormulControl* c : page->ControlList())
    if (c->CIFSymbol() == QLatin1String("1")) box = c;
  ASSERT_NE(box, nullptr);
  // The page shows its boxes once its picture is drawn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->ControlInterface()->GetControl()->isVisible(); }, 5000));
  EXPECT_NE(box->ControlColor()->Error(), TMessageTypeEnum::mteNull);
  // The mouse comes to rest on the box: its callout and its strip.
  box->ControlMouseEnter();
  box->UpdateMessages();
  ASSERT_NE(box->MessagesCallout(), nullptr);
  box->MessagesCallout()->SetAnimation(false);
  box->MessagesCallout()->SetOpacity(1);
  box->TooltipPopup()->OnClickInfoButtonVisible = [](QObject*) {};
  box->TooltipPopup()->OnClickNoteButtonVisible = [](QObject*) {};
  box->TooltipPopup()->Show();
  ASSERT_NE(box->TooltipPopup()->CalloutPanel(), nullptr);
  QTest::qWait(300);

  const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("box_messages.png")).isEmpty());

  const qreal dpr = view.devicePixelRatio();
  auto countColour = [&](const QWidget* w, QRgb colour) {
    const QRect area(w->mapTo(&view, QPoint(0, 0)) * dpr, w->size() * dpr);
    int n = 0;
    for (int y = std::max(0, area.top()); y < std::min(shot.height(), area.bottom()); ++y)
      for (int x = std::max(0, area.left()); x < std::min(shot.width(), area.right()); ++x)
        if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  };
  TMessageTypeRec rec;
  ASSERT_TRUE(GetMessageTypeRec(box->MessagesCallout()->MessagesPanel()->HighestMessageType(), rec));
  EXPECT_GT(countColour(box->MessagesCallout(), rec.BackGroundColor), 100) << "the callout in its message's colour";
  EXPECT_GT(countColour(box->ControlInterface()->GetControl(), box->ControlColor()->ActiveColor()), 20)
      << "the box in its colour";
  EXPECT_TRUE(box->TooltipPopup()->CalloutPanel()->isVisible());
  // The callout hangs under the box, the strip stands beside it.
  const QRect boxRect = box->ControlInterface()->GetControl()->geometry();
  EXPECT_EQ(box->MessagesCallout()->y(), boxRect.bottom() + 1);
  EXPECT_NEAR(box->TooltipPopup()->CalloutPanel()->geometry().center().y(), boxRect.center().y(), 2);
  SetActivePITFormul(nullptr, false);
}

}  // namespace MessagesScreenshot_test
