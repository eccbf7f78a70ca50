// A domestic business frame on a real X server (Xvfb) with both forms of
// activity ticked: the sole-proprietorship block over the partnership
// block, the scale's "Zaliczki" and the contributions button. The picture
// is kept as a test artefact (KOLTAR_SCREENSHOT); without an X server the
// test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "testing/ScreenshotTesting.h"

namespace ZeznawikBusinessScreenshot_test {

// Fills one business item through its editors, shows the item's own frame in a plain window and
// photographs it from the screen. The item comes from the domestic revenue collection of kdPod,
// and the test reaches below it to the document node in order to set both activity switches. After
// UpdateControls the item creates its frame, which the test borrows for its window and gives back
// before DestroyFrame. The questionnaire is released after that, and the topic registration and
// icon source last.
TEST(ZeznawikBusinessScreenshot, ABusinessFrameWithBothFormsOfActivity) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString&) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x40, 0x70, 0xB0));
    return image;
  });
  RegisterZeznawikDGZasadyOgolne();
  auto r = std::make_unique<TRozliczenie>(rrPodatnika);
  QWidget owner;
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  TDGZasadyOgolneZeznawikCollection* col = nullptr;
  for (TZeznawikCollection* c : z->PrzychodyPolska)
    if (auto* d = dynamic_cast<TDGZasadyOgolneZeznawikCollection*>(c); d && d->Kogo() == kdPod) col = d;
  ASSERT_NE(col, nullptr);
  ASSERT_NE(col->AddItem(), nullptr);
  auto* item = dynamic_cast<TDGZasadyOgolneZeznawikItem*>(col->Item(0));
  ASSERT_NE(item, nullptr);
  item->FormaOpodatSkala->SetAsVariant(true);
  // Both forms of activity, as a settlement read from a file may hold them.
  auto* node = dynamic_cast<TDzialGospZasadyOgolne*>(item->DGZasadyOgolne().get());
  ASSERT_NE(node, nullptr);
  // The flag is raised just around the two activity switches. It is back to false before the
  // descriptive fields and amounts are written.
  node->SetChangeNotificationProcessing(true);
  item->DzialalnoscJednoosobowa->SetAsVariant(true);
  item->DzialalnoscSpolka->SetAsVariant(true);
  node->SetChangeNotificationProcessing(false);
  item->RodzajDzialalnosci->SetAsText(QStringLiteral("Usługi informatyczne"));
  item->Przychod->SetAsText(QStringLiteral("84000,00"));
  item->Koszty->SetAsText(QStringLiteral("21000,00"));
  item->NazwaSpolki->SetAsText(QStringLiteral("Kowalski i Wspólnicy sp.j."));
  item->Udzial->SetAsText(QStringLiteral("50"));
  item->PrzychodSpolki->SetAsText(QStringLiteral("168000,00"));
  z->UpdateControls();

  // The item creates the frame without a parent and is also what destroys it later. The test
  // places it in a window only for the picture.
  item->CreateFrame(nullptr);
  auto* frame = dynamic_cast<TZeznawikDGZasadyOgolneFrame*>(item->ZeznawikFrame());
  ASSERT_NE(frame, nullptr);
  QWidget window;
  window.resize(680, 900);
  frame->setParent(&window);
  frame->move(0, 0);
  frame->resize(680, frame->height());
  // The height is read again after the frame has taken its final width, so the window fits the
  // frame instead of keeping the provisional 900.
  window.resize(680, frame->height());
  window.show();
  // grabWindow copies what is on the screen, so the window has to be exposed first, and the extra
  // 200 ms leaves time for painting.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);
  EXPECT_FALSE(frame->DGLayout->isHidden());
  EXPECT_FALSE(frame->SpolkaLayout->isHidden());
  EXPECT_FALSE(frame->RectangleZaliczkiSkala->isHidden());
  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("topic_business.png")).isEmpty());
  window.hide();
  // Detached from the window first, since a QWidget deletes its children and this window lives on
  // the stack. The frame is then left for DestroyFrame alone.
  frame->setParent(nullptr);
  item->DestroyFrame();
  z->FreeZeznawik(r);
  z->Free();
  UnregisterZeznawikDGZasadyOgolne();
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikBusinessScreenshot_test
