// A questionnaire amount on a real X server (Xvfb): the focused edit with
// its message callout under it and its button callout (picker, sumator,
// note) beside it, a help label above. The picture is kept as a test
// artefact (KOLTAR_SCREENSHOT); without an X server the test is skipped.

#include "questionnaire/ui/tests/ZeznawikControlsTesting.h"

#include "questionnaire/ui/uZeznawikCallouts.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "testing/ScreenshotTesting.h"

#include "formview/uComponents.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace ZeznawikCalloutScreenshot_test {

using namespace zwkui_test;
using namespace zwkcontrols_test;

// The locals are destroyed in reverse order of declaration: edit and label go before window, so
// each leaves its parent before the parent deletes its remaining children, and host goes last.
TEST(ZeznawikCalloutScreenshot, AFieldWithItsMessageCalloutAndButtons) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  THostScope host;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Zeznawik"));
  window.resize(640, 300);
  QPalette back = window.palette();
  back.setColor(QPalette::Window, QColor(0xF4, 0xF8, 0xFC));
  window.setPalette(back);
  // The buttons' pictures: a letter each.
  SetFormViewIconSource([](const QString& name) {
    QImage i(20, 20, QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    QPainter p(&i);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.drawText(i.rect(), Qt::AlignCenter, name == u"ListDown" ? QStringLiteral("▼")
                                          : name == u"Sum"    ? QStringLiteral("Σ")
                                          : name == u"Notes"  ? QStringLiteral("N")
                                                              : QStringLiteral("×"));
    return i;
  });
  // MainWindow() of the fake host returns null until this is set, so it is set before any control
  // is bound.
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeCurrency> node(new TFakeCurrency);
  node->Value = QStringLiteral("-1250");
  node->NoteText = QStringLiteral("Kwota z informacji PIT-11");
  auto* field = TZeznawikBaseClass::Make<TMessagesField>(holder.Z, TIntf<IZezField>(node.get()));
  // LoadUserMessages copies Preset over the field's messages, so Preset is filled before
  // UpdateControls. The heavier message stands first, which the colour check on Label(0) below
  // relies on.
  field->Preset = {ZMsg(QStringLiteral("Kwota przychodu nie może być ujemna."), err_High),
                   ZMsg(QStringLiteral("Przychód <b>Kowalski</b> zostanie wpisany do PIT-37."), err_Info)};
  field->UpdateControls();

  TLabel label(&window);
  label.setText(QStringLiteral("Przychód z umowy zlecenia"));
  label.setGeometry(200, 40, 300, 22);
  label.AddHelpMenu(htText, QStringLiteral("Przychód"), QString());
  TStubEdit edit(&window);
  edit.setGeometry(200, 70, 200, 26);
  // The picker switches are set before the field is bound; the country list is the one expected
  // among the buttons.
  edit.Binder->UrzadSkarbowyListEnabled = false;
  edit.Binder->CountryListEnabled = true;
  edit.Binder->SetZeznawikField(field);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // This sets the stub's csFocused state and tells the binder; it does not move the real keyboard
  // focus.
  edit.Focus();
  // The callouts are made at once and once more 1 ms later.
  QTest::qWait(300);
  // The panels are fetched after the wait, because a pointer taken earlier could belong to a
  // callout that has since been made anew.
  TMessagesCalloutPanel* callout = edit.Binder->MessagesCalloutPanel();
  TTooltipCalloutPanel* buttons = edit.Binder->TooltipCalloutPanel();
  ASSERT_TRUE(callout);
  ASSERT_TRUE(buttons);

  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("questionnaire_callout.png")).isEmpty());
  EXPECT_TRUE(callout->isVisible());
  EXPECT_EQ(callout->MessagesPanel()->Count(), 2);
  // QRect::bottom() is top + height - 1: the edit at y 70 with height 26 ends at 95, so the
  // callout starts at 96.
  EXPECT_EQ(callout->y(), edit.geometry().bottom() + 1) << "the callout hangs under the edit";
  EXPECT_TRUE(buttons->isVisible());
  EXPECT_TRUE(buttons->CountryListButton() && buttons->SumatorButton() && buttons->NoteButton());
  // The same inclusive edge sideways: the buttons' last column is 199 and the edit starts at 200.
  EXPECT_EQ(buttons->geometry().right() + 1, edit.x()) << "the buttons stand left of the edit";
  // The most serious message's colour fills its line.
  TMessageTypeRec rec;
  ASSERT_TRUE(GetMessageTypeRec(TMessageTypeEnum::mteHigh, rec));
  const QWidget* line = callout->MessagesPanel()->Label(0);
  // Widget geometry is in logical units and the grabbed image in device pixels, so both position
  // and size are multiplied by the pixel ratio.
  const QRect area(line->mapTo(&window, QPoint(0, 0)) * window.devicePixelRatio(), line->size() * window.devicePixelRatio());
  int coloured = 0;
  // The bounds are clipped to the image, since pixel() needs valid coordinates. The mask drops
  // alpha, so just the red, green and blue parts are compared.
  for (int y = std::max(0, area.top()); y < std::min(shot.height(), area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x < std::min(shot.width(), area.right()); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) == (rec.BackGroundColor & 0xFFFFFF)) ++coloured;
  EXPECT_GT(coloured, 100);
  // The binder hears of the lost focus while the field still exists; the field is freed after
  // that.
  edit.Unfocus();
  field->Free();
  // The icon source is shared by the whole process and would otherwise stay in place for later
  // tests.
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikCalloutScreenshot_test
