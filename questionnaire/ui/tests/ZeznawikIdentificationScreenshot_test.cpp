// The person menus of a joint settlement at the top of the questionnaire
// tree beside the taxpayer's identification frame, opened through the
// menus' identification button, on a real X server (Xvfb); the picture is
// kept as a test artefact (KOLTAR_SCREENSHOT). Without an X server the test
// is skipped.

#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikTopics.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "testing/ScreenshotTesting.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace ZeznawikIdentificationScreenshot_test {

TEST(ZeznawikIdentificationScreenshot, BothMenusAndTheIdentificationFrameOfAJointSettlement) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString& name) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(name == QStringLiteral("Checked") ? QColor(0x30, 0x90, 0x40) : QColor(0x40, 0x70, 0xB0));
    return image;
  });
  RegisterZeznawikTopics();
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, r->DataTransferSet());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Zeznawik"));
  window.resize(1000, 700);
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(0, 0, 0, 0);
  auto* tree = new TZeznawikTree(&window, z);
  tree->setFixedWidth(320);
  auto* menu = new TZeznawikMenuContainerFrame(tree, z);
  tree->SetMenu(menu);
  row->addWidget(tree);
  auto* scroll = new QScrollArea(&window);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("content"));
  content->setStyleSheet(QStringLiteral("QWidget#content { background: white; }"));
  scroll->setWidget(content);
  row->addWidget(scroll, 1);
  z->SetOwnerComponent(content);
  z->UpdateControls();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  ASSERT_TRUE(menu->SplitRowVisible());

  // The taxpayer's half of the identification button adds and opens the
  // taxpayer's data.
  TSpeedButton* button = menu->btnDaneIdentyfikacyjne;
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
  TZeznawikCollection* pod = z->DaneIdentyfikacyjne.empty() ? nullptr : z->DaneIdentyfikacyjne[0];
  ASSERT_NE(pod, nullptr);
  ASSERT_EQ(pod->Count(), 1);
  auto* item = dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(pod->Item(0));
  ASSERT_NE(item, nullptr);
  item->Imie->SetAsText(QStringLiteral("Jan"));
  item->Nazwisko->SetAsText(QStringLiteral("Kowalski"));
  item->Miejscowosc->SetAsText(QStringLiteral("Kraków"));
  item->Ulica->SetAsText(QStringLiteral("Floriańska"));
  QWidget* frame = item->ZeznawikFrame();
  ASSERT_NE(frame, nullptr);
  frame->move(10, 10);
  frame->resize(640, frame->height());
  frame->show();
  z->UpdateControls();
  tree->UpdateTree();
  QTest::qWait(300);
  EXPECT_EQ(menu->Image(9)->property("IconName").toString(), QStringLiteral("Checked"));
  ASSERT_EQ(item->ZeznawikFrame(), frame);

  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("questionnaire_identification.png")).isEmpty());
  // The menus' words and captions are drawn (dark pixels over the menus).
  const qreal dpr = window.devicePixelRatio();
  int dark = 0;
  const QRect menuRect(menu->mapTo(&window, QPoint(0, 0)), menu->size());
  for (int y = int(menuRect.top() * dpr); y < int(menuRect.bottom() * dpr); ++y)
    for (int x = int(menuRect.left() * dpr); x < int(menuRect.right() * dpr); ++x)
      if (qGray(shot.pixel(x, y)) < 120) ++dark;
  EXPECT_GT(dark, 100);

  item->DestroyFrame();
  delete tree;
  z->FreeZeznawik(r);
  z->Free();
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikIdentificationScreenshot_test
