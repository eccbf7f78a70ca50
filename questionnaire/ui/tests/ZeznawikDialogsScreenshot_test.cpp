// The delete question and the scale-or-lump-sum question side by side, as
// drawn on a real X server (Xvfb); the picture is kept as a test artefact
// (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "formview/uComponents.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "testing/ScreenshotTesting.h"

namespace ZeznawikDialogsScreenshot_test {

namespace {

QImage Grab(QWidget& w) {
  w.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::qWait(200);
  return w.screen()->grabWindow(w.winId()).toImage();
}

// The program's pictures come with the shell; here a stand-in question mark.
QImage QuestionPicture() {
  QImage image(50, 50, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x2a, 0x6c, 0xc0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(3, 3, 44, 44);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(30);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return colours.size();
}

TEST(ZeznawikDialogsScreenshot, DeleteAndScaleOrLumpSumQuestions) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString& name) { return name == QLatin1String("Question") ? QuestionPicture() : QImage(); });
  TZeznawikItemDeleteDialog deleteDialog;
  deleteDialog.move(20, 20);
  const QImage first = Grab(deleteDialog);
  EXPECT_EQ(deleteDialog.focusWidget(), deleteDialog.BtnCancel);

  TCreateSkalaRyczaltDialog skala;
  skala.move(400, 20);
  skala.SkalaRadioButton->setChecked(true);
  const QImage second = Grab(skala);
  EXPECT_TRUE(skala.BtnCreate->isEnabled());

  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  QImage shot(first.width() + second.width() + 30, std::max(first.height(), second.height()) + 20,
              QImage::Format_RGB32);
  shot.fill(QColor(0x80, 0x80, 0x80));
  {
    QPainter p(&shot);
    p.drawImage(10, 10, first);
    p.drawImage(first.width() + 20, 10, second);
  }
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("questionnaire_dialogs.png")).isEmpty());

  // Both questions are drawn: white upper areas, the picture, captions.
  EXPECT_GT(Colours(first), 8);
  EXPECT_GT(Colours(second), 8);
  const qreal dpr = deleteDialog.devicePixelRatio();
  const QPoint white = deleteDialog.Label()->mapTo(&deleteDialog, QPoint(2, 2));
  EXPECT_EQ(first.pixelColor(int(white.x() * dpr), int(white.y() * dpr)), QColor(Qt::white));
  EXPECT_FALSE(deleteDialog.Image()->pixmap().isNull());
  SetFormViewIconSource(nullptr);
}

}  // namespace

}  // namespace ZeznawikDialogsScreenshot_test
