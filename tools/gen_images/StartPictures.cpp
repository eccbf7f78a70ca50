// The start page's pictures (gen_images --start <output folder>): the three
// logos of the logo strip, the sponsor's logo, the program's picture, the
// hint arrow, the album window's picture and the short frame series of the
// closing page's album ("Album%s_GIF", PNG content). Only shapes, no fonts,
// so every run gives the same bytes; all are the program's own neutral
// drawings.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace gen_start_pictures {

QImage StartCanvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

bool StartSave(const QImage& img, const QDir& out, const QString& name) {
  const QString path = out.filePath(name);
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
  return false;
}

// A logo: a ring of `petals` in `c`, a centre disc and a bar beneath.
QImage Logo(QColor c, int petals, bool square) {
  QImage img = StartCanvas(400, 336);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF centre(200, 140);
  for (int i = 0; i < petals; ++i) {
    const double a = 2 * M_PI * i / petals;
    p.setBrush(QColor::fromHsv((c.hsvHue() + i * 12) % 360, c.hsvSaturation(), c.value()));
    const QPointF at(centre.x() + 80 * std::cos(a), centre.y() + 80 * std::sin(a));
    if (square) p.drawRoundedRect(QRectF(at.x() - 26, at.y() - 26, 52, 52), 10, 10);
    else p.drawEllipse(at, 30, 30);
  }
  p.setBrush(c.darker(130));
  p.drawEllipse(centre, 46, 46);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 18, 18);
  p.setBrush(c.darker(150));
  p.drawRoundedRect(QRectF(80, 270, 240, 22), 11, 11);
  p.setBrush(c.lighter(130));
  p.drawRoundedRect(QRectF(120, 302, 160, 14), 7, 7);
  return img;
}

QImage Sponsor() {
  QImage img = StartCanvas(160, 60);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x2E, 0x5E, 0x9E), 3));
  p.setBrush(QColor(0xE8, 0xF0, 0xFA));
  p.drawRoundedRect(QRectF(2, 2, 156, 56), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2E, 0x5E, 0x9E));
  p.drawPolygon(QPolygonF({QPointF(18, 44), QPointF(34, 14), QPointF(50, 44)}));
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(62, 14 + i * 12, 80 - i * 16, 7), 3, 3);
  return img;
}

// The program's picture: a form sheet with rows and a tick.
QImage Program() {
  QImage img = StartCanvas(256, 256);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 4));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(48, 20, 160, 216), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1E, 0x90, 0xFF));
  p.drawRect(QRectF(48, 20, 160, 36));
  p.setBrush(QColor(0xB0, 0xB0, 0xB0));
  for (int i = 0; i < 6; ++i) p.drawRoundedRect(QRectF(68, 74 + i * 22, 120 - (i % 3) * 20, 9), 4, 4);
  p.setPen(QPen(QColor(0x22, 0x99, 0x22), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(120, 200), QPointF(148, 226), QPointF(216, 150)}));
  return img;
}

// The hint arrow, 161 x 40: a curved stroke rising to a head at its left top.
QImage HintArrow() {
  QImage img = StartCanvas(161, 40);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c(0xE0, 0x40, 0x20);
  QPainterPath path;
  path.moveTo(150, 34);
  path.cubicTo(110, 36, 50, 30, 22, 10);
  p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(34, 8), QPointF(18, 22)}));
  return img;
}

// The album's cover seen at `turn` (0..1 of a quarter turn) with a glint.
QImage AlbumFrame(double turn, int w, int h) {
  QImage img = StartCanvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(w / 100.0, h / 63.0);
  const double squeeze = 1 - 0.35 * std::sin(turn * M_PI);
  p.translate(50, 31.5);
  p.scale(squeeze, 1);
  p.setPen(QPen(QColor(0x5A, 0x3A, 0x1A), 1.5));
  p.setBrush(QColor(0x8B, 0x5A, 0x2B));
  p.drawRoundedRect(QRectF(-44, -28, 88, 56), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF2, 0xD0, 0x60));
  p.drawEllipse(QPointF(0, -4), 14, 14);
  p.drawRoundedRect(QRectF(-24, 16, 48, 5), 2, 2);
  p.setBrush(QColor(255, 255, 255, 120));
  const double x = -44 + 88 * turn;
  p.drawPolygon(QPolygonF({QPointF(x - 6, -28), QPointF(x + 4, -28), QPointF(x - 4, 28), QPointF(x - 14, 28)}));
  return img;
}

// The album window's picture: a dark room with the open album on a stand.
QImage AlbumWindowPicture() {
  QImage img(785, 483, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 483);
  g.setColorAt(0, QColor(0x20, 0x20, 0x28));
  g.setColorAt(1, QColor(0x05, 0x05, 0x08));
  p.fillRect(img.rect(), g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x40, 0x30, 0x20));
  p.drawRect(QRectF(60, 330, 320, 18));
  p.save();
  p.translate(40, 80);
  p.drawImage(QRectF(0, 0, 360, 227), AlbumFrame(0.2, 360, 227));
  p.restore();
  p.setBrush(QColor(255, 255, 255, 18));
  p.drawEllipse(QPointF(220, 190), 220, 170);
  return img;
}

constexpr int kAlbumFrames = 12;

}  // namespace gen_start_pictures

int DrawStartPictures(const QDir& out) {
  using namespace gen_start_pictures;
  const struct {
    QImage Picture;
    const char* Name;
  } pictures[] = {
      {Logo(QColor(0x2E, 0x8B, 0x57), 8, false), "SPLASH_QWZ_PNG"},
      {Logo(QColor(0x1E, 0x60, 0xC0), 6, true), "SPLASH_MRV_PNG"},
      {Logo(QColor(0xC0, 0x60, 0x20), 10, false), "SPLASH_DREVANIA_PNG"},
      {Sponsor(), "SPONSOR_PNG"},
      {Program(), "PROGRAM_PNG"},
      {HintArrow(), "ARROW_PNG"},
      {AlbumWindowPicture(), "ALBUM_FUNDACJI_PNG"},
  };
  for (const auto& pic : pictures)
    if (!StartSave(pic.Picture, out, QLatin1String(pic.Name))) return 1;
  for (int i = 0; i < kAlbumFrames; ++i)
    if (!StartSave(AlbumFrame(double(i) / kAlbumFrames, 100, 63), out, QStringLiteral("Album%1_GIF").arg(i))) return 1;
  return 0;
}
