// The lump-sum business frame of a taxpayer with a sole activity and
// revenue at 3% and 17% on a real X server (Xvfb): those two rate sections
// open, the other four collapsed. The picture is kept as a test artefact
// (KOLTAR_SCREENSHOT); without an X server the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawik.h"
#include "testing/ScreenshotTesting.h"

namespace ZeznawikLumpSumScreenshot_test {

// Checks that a frame bound to an item opens just the rate sections that hold amounts. The item is
// taken from the domestic lump-sum collection of kdPod and given revenue in two rates before the
// frame sees it. The test creates the frame itself, binds it with SetZeznawikItem, counts the
// expanded sections and then photographs the window. Clean-up runs backwards: the frame is unbound
// and deleted, the questionnaire freed, the topic classes unregistered and the icon source
// cleared.
TEST(ZeznawikLumpSumScreenshot, TheLumpSumBusinessFrameWithTwoRateSectionsOpen) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString&) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x40, 0x70, 0xB0));
    return image;
  });
  RegisterZeznawikDGRyczalt();
  auto r = std::make_unique<TRozliczenie>(rrPodatnika);
  QWidget owner;
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  TDGRyczaltZeznawikItem* item = nullptr;
  // AddItem is called inside the search, so a matching collection gains its item right here. If
  // nothing matches, item stays null.
  for (TZeznawikCollection* c : z->Collections())
    if (auto* d = dynamic_cast<TDGRyczaltZeznawikCollection*>(c); d && d->Kogo() == kdPod && d->Polska())
      item = dynamic_cast<TDGRyczaltZeznawikItem*>(d->AddItem());
  ASSERT_NE(item, nullptr);
  item->DzialalnoscJednoosobowa->SetAsText(QStringLiteral("-1"));
  item->RodzajDzialalnosci->SetAsText(QStringLiteral("Usługi remontowe"));
  item->MiejsceProwadzeniaDG->SetAsText(QStringLiteral("Kraków, ul. Długa 5"));
  // These two amounts are what the section checks below depend on. They are written before
  // SetZeznawikItem, so the frame meets them when it is bound.
  item->Stawka3.PodatnikPolskaNieobjety->SetAsText(QStringLiteral("48000,00"));
  item->Stawka17.PodatnikPolskaArt17->SetAsText(QStringLiteral("12500,00"));

  QWidget window;
  window.resize(960, 700);
  window.setAutoFillBackground(true);
  auto* frame = new TZeznawikDGRyczaltFrame(&window);
  frame->resize(950, frame->height());
  frame->SetZeznawikItem(item);
  frame->move(5, 5);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);
  // The count complements the two named checks. With stawka3 and stawka17 expanded, a third open
  // section would make it 3 and fail the test.
  int open = 0;
  for (auto* s : frame->Sections()) open += s->Expanded() ? 1 : 0;
  EXPECT_EQ(open, 2);
  EXPECT_TRUE(frame->stawka3->Expanded());
  EXPECT_TRUE(frame->stawka17->Expanded());
  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("topic_lump_sum.png")).isEmpty());
  // Unbound while the item still exists, then deleted by hand. Deleting a child also removes it
  // from its parent, so the window does not delete it again.
  frame->SetZeznawikItem(nullptr);
  delete frame;
  z->FreeZeznawik(r);
  z->Free();
  // The classes are unregistered by name, one at a time. A name dropped from this list would leave
  // that class registered for later tests in the same process.
  for (const char* c : {"TDGRyczaltZeznawikCollection", "TZeznawikZaliczkiPIT28Collection",
                        "TZeznawikDzialySpecjalneProdukcjiRolnejCollection",
                        "TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection"})
    UnregisterZeznawikTopic(QLatin1String(c));
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikLumpSumScreenshot_test
