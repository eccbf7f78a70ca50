// gen_images <output folder>: draws the program's shared icons (32 x 32 PNG,
// one file per resource name of shell/IconNames.h) with an offscreen
// QPainter. Only shapes, no fonts, so every run gives the same bytes. The
// pictures are the program's own flat pictograms.

#include "shell/IconNames.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_images <output folder>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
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
