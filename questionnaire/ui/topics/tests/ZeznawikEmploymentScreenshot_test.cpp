// A foreign employment frame on a real X server (Xvfb): the country block
// with proportional deduction ticked (so the tax paid abroad shows), the
// revenue and costs, and the "Zaliczki" and contributions buttons. The
// picture is kept as a test artefact (KOLTAR_SCREENSHOT); without an X
// server the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "testing/ScreenshotTesting.h"

namespace ZeznawikEmploymentScreenshot_test {

TEST(ZeznawikEmploymentScreenshot, AForeignEmploymentFrame) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString&) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x40, 0x70, 0xB0));
    return image;
  });
  RegisterZeznawikStosunekPracy();
  auto r = std::make_unique<TRozliczenie>(rrPodatnika);
  QWidget window;
  window.setStyleSheet(QStringLiteral("background: white;"));
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&window);
  z->Refresh(true, r->DataTransferSet());
  TZeznawikStosunekPracyCollection* col = nullptr;
  for (TZeznawikCollection* c : z->PrzychodyZagranica)
    if (auto* s = dynamic_cast<TZeznawikStosunekPracyCollection*>(c); s && s->Kogo() == kdPod) col = s;
  ASSERT_NE(col, nullptr);
  auto* item = dynamic_cast<TZeznawikStosunekPracyItem*>(col->AddItem());
  ASSERT_NE(item, nullptr);
  item->Kraj->SetAsText(QStringLiteral("Niemcy"));
  item->Proporcja->SetAsVariant(true);
  item->Podatek->SetAsText(QStringLiteral("2400,00"));
  item->Przychod->SetAsText(QStringLiteral("52000,00"));
  item->Koszty->SetAsText(QStringLiteral("1335,00"));
  z->UpdateControls();

  auto* frame = new TZeznawikStosunekPracyFrame(&window);
  frame->resize(640, frame->height());
  frame->SetZeznawikItem(item);
  window.resize(640, frame->height());
  window.show();
  QTest::qWait(300);
  window.resize(640, frame->height());
  QTest::qWait(100);
  EXPECT_TRUE(frame->PodatekRow->isVisible());
  EXPECT_TRUE(frame->RectangleZaliczki->isVisible());
  EXPECT_FALSE(frame->LPolska2->isVisible());
  const QImage shot = window.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("topic_employment_foreign.png")).isEmpty());
  frame->SetZeznawikItem(nullptr);
  delete frame;
  z->FreeZeznawik(r);
  z->Free();
  UnregisterZeznawikStosunekPracy();
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikEmploymentScreenshot_test
