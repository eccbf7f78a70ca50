// gen_images <output folder>: draws the program's shared icons (32 x 32 PNG,
// one file per resource name of shell/IconNames.h) with an offscreen
// QPainter. gen_images --guide <output folder>: the guides' image list
// (PRZEWODNIK0_PNG … PRZEWODNIK7_PNG), their watermark (PRZEWODNIK_ZNAK_PNG)
// and the three pictures of the PIT-36 computed-tax picture help
// (ObliczonyPodatekHELP1_PNG … 3). Only shapes, no fonts, so every run gives
// the same bytes. The pictures are the program's own flat pictograms.

#include "shell/IconNames.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct TIcon {
  const char* property;
  const char* resource;
};

#define KOLTAR_ICON_ROW(name, res) {#name, res},
constexpr TIcon kIcons[] = {KOLTAR_ICONS(KOLTAR_ICON_ROW)};
#undef KOLTAR_ICON_ROW

void Circle(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QRectF(2, 2, 28, 28));
}

void Arrow(QPainter& p, QColor c, bool right) {
  QPainterPath a;
  if (right) {
    a.moveTo(6, 12); a.lineTo(17, 12); a.lineTo(17, 5); a.lineTo(28, 16);
    a.lineTo(17, 27); a.lineTo(17, 20); a.lineTo(6, 20);
  } else {
    a.moveTo(26, 12); a.lineTo(15, 12); a.lineTo(15, 5); a.lineTo(4, 16);
    a.lineTo(15, 27); a.lineTo(15, 20); a.lineTo(26, 20);
  }
  a.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(a);
}

// A flat tile coloured by its place in the list, with a 4 x 4 mark pattern
// of its number: every icon differs from every other.
void Generic(QPainter& p, int index) {
  const QColor base = QColor::fromHsv((index * 47) % 360, 150, 200);
  p.setPen(QPen(base.darker(140), 1.5));
  p.setBrush(base);
  p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  const int code = index + 1;
  for (int bit = 0; bit < 8; ++bit)
    if (code & (1 << bit)) p.drawRect(QRectF(7 + (bit % 4) * 5, 9 + (bit / 4) * 8, 3.5, 5));
}

void Draw(QPainter& p, const QString& property, int index) {
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blue(0x1E, 0x6F, 0xC8), red(0xD8, 0x2C, 0x2C), green(0x2E, 0x9E, 0x4A);
  if (property == QLatin1String("Question")) {
    Circle(p, blue);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(11, 12);
    q.cubicTo(11, 6, 21, 6, 21, 12);
    q.cubicTo(21, 16, 16, 16, 16, 20);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 25), 2, 2);
  } else if (property == QLatin1String("Info")) {
    Circle(p, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14, 13, 4, 12), 1.5, 1.5);
  } else if (property == QLatin1String("Warning")) {
    QPainterPath t;
    t.moveTo(16, 3); t.lineTo(30, 28); t.lineTo(2, 28); t.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xB7, 0x05));
    p.drawPath(t);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14.5, 10, 3, 10), 1, 1);
    p.drawEllipse(QPointF(16, 24), 1.8, 1.8);
  } else if (property == QLatin1String("Delete")) {
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  } else if (property == QLatin1String("Error") ||
             property == QLatin1String("No")) {
    Circle(p, property == QLatin1String("No") ? QColor(0x90, 0x90, 0x90) : red);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  } else if (property == QLatin1String("Add")) {
    Circle(p, green);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 9), QPointF(16, 23));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
  } else if (property == QLatin1String("Back") || property == QLatin1String("Forward")) {
    Arrow(p, blue, property == QLatin1String("Forward"));
  } else if (property == QLatin1String("GreeArrowRight") || property == QLatin1String("LongGreenDrawArrow")) {
    Arrow(p, green, true);
    if (property == QLatin1String("LongGreenDrawArrow")) {
      p.setBrush(green.darker(130));
      p.drawRect(QRectF(2, 14, 6, 4));
    }
  } else if (property == QLatin1String("Checked")) {
    p.setPen(QPen(green, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
  } else {
    Generic(p, index);
  }
}

// ---- the guides' pictures ---------------------------------------------------------------------------------

const QColor kGuideGreen(0x2E, 0x9E, 0x4A);
const QColor kGuideBlue(0x1E, 0x6F, 0xC8);

bool Save(const QImage& img, const QDir& out, const QString& name) {
  const QString path = out.filePath(name);
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
  return false;
}

QImage Canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// Index 0 … 7 of the guide image list.
QImage GuideImage(int index) {
  if (index == 4) {
    // The banner: a green band with a road of steps towards a flag.
    QImage img = Canvas(410, 100);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 410, 0);
    g.setColorAt(0, kGuideGreen.lighter(150));
    g.setColorAt(1, kGuideGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 406, 96), 10, 10);
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i) p.drawRoundedRect(QRectF(24 + i * 52, 70 - i * 9, 40, 8 + i * 9), 3, 3);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(360, 18), QPointF(360, 82));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xB7, 0x05));
    p.drawPolygon(QPolygonF({QPointF(362, 18), QPointF(392, 28), QPointF(362, 38)}));
    return img;
  }
  const int size = index == 0 ? 24 : 32;
  QImage img = Canvas(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  switch (index) {
    case 0: Arrow(p, kGuideGreen, true); break;
    case 1: Arrow(p, kGuideGreen, false); break;
    case 2:
      p.setPen(QPen(kGuideGreen, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
      break;
    case 3:
      p.setPen(QPen(QColor(0xD8, 0x2C, 0x2C), 4.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9, 9), QPointF(23, 23));
      p.drawLine(QPointF(23, 9), QPointF(9, 23));
      break;
    case 5:
      Circle(p, kGuideGreen);
      p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 9), QPointF(16, 23));
      p.drawLine(QPointF(9, 16), QPointF(23, 16));
      break;
    case 6: Arrow(p, kGuideBlue, true); break;
    default:
      Circle(p, kGuideBlue);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(16, 9), 2.3, 2.3);
      p.drawRoundedRect(QRectF(14, 13, 4, 12), 1.5, 1.5);
      break;
  }
  return img;
}

// The watermark: a large compass rose.
QImage GuideWatermark() {
  QImage img = Canvas(320, 320);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(160, 160);
  p.setPen(QPen(kGuideGreen.darker(150), 6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), 140, 140);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    p.setBrush(i % 2 ? kGuideGreen : kGuideGreen.darker(160));
    const qreal len = i % 2 ? 80 : 130;
    p.drawPolygon(QPolygonF({QPointF(0, -len), QPointF(14, 0), QPointF(0, 0), QPointF(-14, 0)}));
    p.rotate(45);
  }
  return img;
}

// One page of the computed-tax picture help: boxes of the computation joined
// by arrows, the n-th page highlighting its own step.
QImage ObliczonyPodatekHelp(int n) {
  QImage img(600, 380, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 4; ++i) {
    const QRectF box(40 + i * 140, 60 + (i % 2) * 160, 110, 100);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    p.setBrush(i == n ? QColor(0xFF, 0xF2, 0xC0) : QColor(0xE8, 0xF0, 0xFA));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    for (int line = 0; line < 4; ++line) p.drawRect(QRectF(box.left() + 12, box.top() + 18 + line * 18, 86 - line * 12, 6));
    if (i < 3) {
      p.setPen(QPen(kGuideBlue, 3));
      const QPointF from(box.right(), box.center().y());
      const QPointF to(box.right() + 30, 60 + ((i + 1) % 2) * 160 + 50);
      p.drawLine(from, to);
    }
  }
  return img;
}

int DrawGuide(const QDir& out) {
  for (int i = 0; i < 8; ++i)
    if (!Save(GuideImage(i), out, QStringLiteral("PRZEWODNIK%1_PNG").arg(i))) return 1;
  if (!Save(GuideWatermark(), out, QStringLiteral("PRZEWODNIK_ZNAK_PNG"))) return 1;
  for (int n = 1; n <= 3; ++n)
    if (!Save(ObliczonyPodatekHelp(n - 1), out, QStringLiteral("ObliczonyPodatekHELP%1_PNG").arg(n))) return 1;
  return 0;
}

}  // namespace

// The start page's pictures (StartPictures.cpp).
int DrawStartPictures(const QDir& out);
// The summary's working animation (ConvertingPictures.cpp).
int DrawConvertingPictures(const QDir& out);

int main(int argc, char** argv) {
  const bool guide = argc == 3 && std::strcmp(argv[1], "--guide") == 0;
  const bool start = argc == 3 && std::strcmp(argv[1], "--start") == 0;
  const bool converting = argc == 3 && std::strcmp(argv[1], "--converting") == 0;
  if (argc != 2 && !guide && !start && !converting) {
    std::fprintf(stderr, "usage: gen_images [--guide | --start | --converting] <output folder>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  if (guide) return DrawGuide(out);
  if (start) return DrawStartPictures(out);
  if (converting) return DrawConvertingPictures(out);
  int index = 0;
  for (const TIcon& icon : kIcons) {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter p(&img);
      Draw(p, QString::fromLatin1(icon.property), index);
    }
    const QString path = out.filePath(QString::fromLatin1(icon.resource));
    if (!img.save(path, "PNG")) {
      std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
      return 1;
    }
    ++index;
  }
  return 0;
}
