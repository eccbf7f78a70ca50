// The summary's "working" animation (gen_images --converting <output
// folder>): twelve frames "Converting0_GIF" .. "Converting11_GIF" (PNG
// content under the _GIF names, as the animated image reads them) of a ring
// of dots whose bright dot moves one step per frame. Only shapes, so every
// run gives the same bytes.

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace gen_converting_pictures {

constexpr int kFrames = 12;
constexpr int kSize = 24;

QImage Frame(int step) {
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF centre(kSize / 2.0, kSize / 2.0);
  for (int i = 0; i < kFrames; ++i) {
    const double a = 2 * M_PI * i / kFrames - M_PI / 2;
    // The dot of this step is the brightest; the ones behind it fade.
    const int behind = (step - i + kFrames) % kFrames;
    const int alpha = 255 - behind * 18;
    p.setBrush(QColor(0x00, 0xAE, 0xDB, alpha));
    p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * 8.5, 2.2, 2.2);
  }
  return img;
}

}  // namespace gen_converting_pictures

int DrawConvertingPictures(const QDir& out) {
  using namespace gen_converting_pictures;
  for (int i = 0; i < kFrames; ++i) {
    const QString path = out.filePath(QStringLiteral("Converting%1_GIF").arg(i));
    if (!Frame(i).save(path, "PNG")) {
      std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
