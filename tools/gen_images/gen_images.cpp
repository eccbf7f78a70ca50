// gen_images <output folder>: draws the program's shared icons (32 x 32 PNG,
// one file per resource name of shell/IconNames.h, each a pictogram of its
// meaning) with an offscreen QPainter. gen_images --guide <output folder>: the guides' image list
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Paints small pictures from vector shapes and saves them as PNG files under resource names. main
// picks the set by its option; without one it walks kIcons and hands each property name to Draw,
// which finds the branch for that name and builds the picture from the shape helpers on a 32 x 32
// grid. Helpers such as Circle and Page leave their own pen and brush in the painter, so a branch
// sets its own again before drawing on. The guide pictures reuse some of these helpers and
// colours, while the other two sets come from functions defined elsewhere.
struct TIcon {
  // The name that Draw compares with its branches; it also appears in the message when no picture
  // exists.
  const char* property;
  // The output file's name, used as it stands, with no extension added.
  const char* resource;
};

#define KOLTAR_ICON_ROW(name, res) {#name, res},
constexpr TIcon kIcons[] = {KOLTAR_ICONS(KOLTAR_ICON_ROW)};
#undef KOLTAR_ICON_ROW

// The palette is shared: kGuideGreen and kGuideBlue are copies of kGreen and kBlue, so a change
// here also recolours the guide pictures.
const QColor kBlue(0x1E, 0x6F, 0xC8), kRed(0xD8, 0x2C, 0x2C), kGreen(0x2E, 0x9E, 0x4A);
const QColor kYellow(0xF2, 0xB7, 0x05), kOrange(0xE8, 0x7A, 0x10), kGrey(0x70, 0x70, 0x70);
const QColor kInk(0x33, 0x33, 0x33), kPaperEdge(0x8A, 0x8A, 0x8A), kLightBlue(0xCF, 0xE3, 0xF7);

// The default rectangle leaves a margin of 2 units on a 32 x 32 icon. The brush stays set to c
// afterwards, so a caller drawing a sign on the disc must change it.
void Circle(QPainter& p, QColor c, QRectF r = QRectF(2, 2, 28, 28)) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(r);
}

// The round cap reaches half the width past an end point: a line of width 4 ending at x = 26
// paints up to 28. Keep that room when placing strokes near the icon's edge.
QPen Stroke(QColor c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The left arrow is the right one mirrored about the middle, x becoming 32 - x: 6, 17 and 28 turn
// into 26, 15 and 4. Change both outlines together.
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

// A chevron pointing by the angle (0 right, 90 down, 180 left, 270 up).
void Chevron(QPainter& p, QColor c, qreal angle, qreal cx = 16, qreal cy = 16, qreal size = 7, qreal width = 4) {
  // The shift and the turn must not leak into what the caller draws next, so the painter's state,
  // pen and brush included, is restored at the end.
  p.save();
  p.translate(cx, cy);
  p.rotate(angle);
  p.setPen(Stroke(c, width));
  p.setBrush(Qt::NoBrush);
  // Centred on the origin and pointing right before the turn. With size 7 the arms start at x =
  // -3.5, 7 above and 7 below, and meet at x = 3.5. Positive angles turn clockwise because y grows
  // downwards.
  p.drawPolyline(QPolygonF({QPointF(-size / 2, -size), QPointF(size / 2, 0), QPointF(-size / 2, size)}));
  p.restore();
}

// A sheet of paper with a folded corner.
void Page(QPainter& p, QRectF r, QColor fill = Qt::white) {
  // The fold takes 30% of the shorter side, so it scales with the sheet: a 24 x 28 page gets a
  // corner of 7.2.
  const qreal f = std::min(r.width(), r.height()) * 0.3;
  QPainterPath sheet;
  sheet.moveTo(r.left(), r.top());
  sheet.lineTo(r.right() - f, r.top());
  sheet.lineTo(r.right(), r.top() + f);
  sheet.lineTo(r.right(), r.bottom());
  sheet.lineTo(r.left(), r.bottom());
  sheet.closeSubpath();
  p.setPen(QPen(kPaperEdge, 1.2));
  p.setBrush(fill);
  p.drawPath(sheet);
  // The path is left open on purpose of its shape: filling closes it, but the pen draws just the
  // two inner edges, and the slanting edge is already there from the sheet's outline.
  QPainterPath fold;
  fold.moveTo(r.right() - f, r.top());
  fold.lineTo(r.right() - f, r.top() + f);
  fold.lineTo(r.right(), r.top() + f);
  p.setBrush(QColor(0xE4, 0xE4, 0xE4));
  p.drawPath(fold);
}

void TextLines(QPainter& p, QRectF r, int lines, QColor c = QColor(0xA0, 0xA0, 0xA0)) {
  p.setPen(Stroke(c, 1.6));
  for (int i = 0; i < lines; ++i) {
    // The lines spread evenly from the top edge to the bottom one: 3 lines in a height of 8 lie 4
    // apart. std::max keeps the divisor at 1 when there is a single line, which then lies on the
    // top edge.
    const qreal y = r.top() + i * (r.height() / std::max(1, lines - 1));
    // Odd lines stop a quarter of the width short, which gives the ragged right edge of a
    // paragraph.
    p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * r.width() * 0.25, y));
  }
}

// A magnifying glass; `inside` draws into its glass.
void Magnifier(QPainter& p, QColor rim, QColor glass, const std::function<void()>& inside = {}) {
  // The handle comes first because the glass must cover its inner end: it starts about 9.2 units
  // from the glass's centre, inside the radius of 9.5.
  p.setPen(Stroke(kInk, 5));
  p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
  p.setPen(QPen(rim, 3));
  p.setBrush(glass);
  p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
  // An empty function counts as false, so the default argument draws a plain glass. The call comes
  // last, since the glass's fill would hide a sign drawn earlier.
  if (inside) inside();
}

// Digits and letters of a 3 x 5 block font, for the payers' forms' numbers.
void BlockText(QPainter& p, const char* text, qreal x, qreal y, qreal cell, QColor c) {
  // Five rows of three cells per character, where # marks a filled cell. A new form number needs
  // its characters in this table first.
  static const struct {
    char ch;
    const char* rows[5];
  } glyphs[] = {
      {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'8', {"###", "#.#", "###", "#.#", "###"}},
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'C', {"###", "#..", "#..", "#..", "###"}},
      {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
  };
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Each character moves x on by 4 cells, 3 for the glyph and 1 for the gap. One that has no glyph
  // draws nothing but still takes its place.
  for (const char* t = text; *t; ++t, x += 4 * cell) {
    for (const auto& g : glyphs) {
      if (g.ch != *t) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[row][col] == '#') p.drawRect(QRectF(x + col * cell, y + row * cell, cell, cell));
    }
  }
}

// A payer's form: a page with its number on a coloured band.
void PayersForm(QPainter& p, const char* number, QColor band) {
  Page(p, QRectF(4, 2, 24, 28));
  TextLines(p, QRectF(8, 22, 14, 4), 2);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  // The band is 28 wide against the page's 24, so it sticks out by 2 on both sides. It is drawn
  // after the page and hides the part of the outline beneath it.
  p.drawRoundedRect(QRectF(2, 8, 28, 11), 2, 2);
  const int n = static_cast<int>(std::strlen(number));
  // Three characters get smaller cells so that the number keeps more of the band free at its
  // sides: 11 cells of 1.6 make 17.6, where 1.8 would make 19.8.
  const qreal cell = n >= 3 ? 1.6 : 1.8;
  // A character takes 4 cells with its gap, and the last has no gap, hence the minus 1. For "11"
  // that is 7 cells of 1.8, or 12.6, so the text starts at x = 9.7.
  const qreal width = (4 * n - 1) * cell;
  // The band's middle is y = 13.5, and 2.5 cells is half of the five rows, which centres the
  // number in height as well.
  BlockText(p, number, 16 - width / 2, 13.5 - 2.5 * cell, cell, Qt::white);
}

// Small pages laid out as `columns` x `rows`, for the page layouts.
void PageGrid(QPainter& p, int count, int columns) {
  // Division rounded up, so a part-filled last row counts: 5 pages in 3 columns give (5 + 2) / 3 =
  // 2 rows. columns must be above zero.
  const int rows = (count + columns - 1) / columns;
  const qreal gap = 2;
  const qreal w = (28 - gap * (columns - 1)) / columns;
  // A page takes its share of the 28 units of height, but at most 1.35 times its width, so a
  // single row does not stretch. Two pages in two columns are 13 wide and 17.55 high instead of
  // 28.
  const qreal h = std::min((28 - gap * (rows - 1)) / rows, w * 1.35);
  const qreal top = 16 - (rows * h + (rows - 1) * gap) / 2;
  for (int i = 0; i < count; ++i) {
    const int r = i / columns, c = i % columns;
    // The last row may hold fewer pages and is centred by its own count. With 5 pages in 3 columns
    // a page is 8 wide, so the first row starts at x = 2 and the second, with 2 pages, at x = 7.
    const int inRow = std::min(columns, count - r * columns);
    const qreal left = 16 - (inRow * w + (inRow - 1) * gap) / 2;
    const QRectF page(left + c * (w + gap), top + r * (h + gap), w, h);
    p.setPen(QPen(kBlue.darker(130), 1));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(QPen(kLightBlue.darker(120), 1));
    // Text lines every 3 units, kept 2 units off the page's sides; the number of lines follows
    // from the page's height.
    for (qreal y = page.top() + 3; y < page.bottom() - 2; y += 3) p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
  }
}

// A straight double-headed arrow from a to b.
void DoubleArrow(QPainter& p, QPointF a, QPointF b, QColor c, qreal head = 6) {
  p.setPen(Stroke(c, 3));
  p.drawLine(a, b);
  // The direction from a to b with length 1. The division needs two different points.
  const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF n(-d.y(), d.x());
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // At a the head points along -d and at b along d, so both point outwards. The tip lies 2 units
  // beyond the given point and the base head units inside it: from x = 4 to 28 the tips reach 2
  // and 30.
  for (const auto& [tip, dir] : {std::pair{a, -d}, std::pair{b, d}})
    p.drawPolygon(QPolygonF({tip + dir * 2, tip - dir * head + n * head * 0.8, tip - dir * head - n * head * 0.8}));
}

// Four arrows from the centre to the corners (out) or from them in.
void CornerArrows(QPainter& p, bool out) {
  for (int i = 0; i < 4; ++i) {
    p.save();
    p.translate(16, 16);
    // Just the arrow towards the lower right is described; quarter turns about the centre give the
    // other three.
    p.rotate(90 * i);
    const QPointF inner(3.5, 3.5), outer(12, 12);
    const QPointF tip = out ? outer : inner;
    const QPointF tail = out ? inner : outer;
    p.setPen(Stroke(kBlue, 2.6));
    p.drawLine(tail, tip);
    // The head's two legs run from the tip back towards the tail, so their sign depends on the
    // direction. Outwards, from (12, 12) they reach (7, 12) and (12, 7); inwards, from (3.5, 3.5)
    // they reach (8.5, 3.5) and (3.5, 8.5).
    const qreal s = out ? -5 : 5;
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({tip, tip + QPointF(s, 0), tip + QPointF(0, s)}));
    p.restore();
  }
}

// A curved arrow turning left (undo) or right (redo).
void CurvedArrow(QPainter& p, bool right) {
  p.save();
  if (right) {
    // Together with the scale this mirrors the drawing, x becoming 32 - x, so the head at x = 3
    // lands at 29. Without the shift the mirrored arrow would fall left of the image.
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  QPainterPath arc;
  arc.moveTo(9, 13);
  arc.cubicTo(15, 6, 27, 8, 26, 19);
  arc.cubicTo(25.5, 24, 21, 27, 16, 27);
  p.setPen(Stroke(kBlue, 3.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(14, 6.5), QPointF(8.5, 17.5)}));
  p.restore();
}

void Floppy(QPainter& p, QRectF r) {
  p.setPen(QPen(kBlue.darker(150), 1.2));
  p.setBrush(kBlue);
  QPainterPath body;
  body.moveTo(r.left() + 2, r.top());
  body.lineTo(r.right() - 4, r.top());
  // The upper right corner is cut straight while the other three are rounded by curves of 2 units.
  // These corner sizes are fixed, whereas the parts below scale with r, so the disk can be drawn
  // at other sizes.
  body.lineTo(r.right(), r.top() + 4);
  body.lineTo(r.right(), r.bottom() - 2);
  body.quadTo(r.right(), r.bottom(), r.right() - 2, r.bottom());
  body.lineTo(r.left() + 2, r.bottom());
  body.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 2);
  body.lineTo(r.left(), r.top() + 2);
  body.quadTo(r.left(), r.top(), r.left() + 2, r.top());
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE8, 0xE8, 0xE8));
  p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.5, r.height() * 0.32));
  p.setBrush(kBlue.darker(130));
  p.drawRect(QRectF(r.left() + r.width() * 0.52, r.top() + 1.5, r.width() * 0.12, r.height() * 0.22));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.5, r.width() * 0.7, r.height() * 0.42));
  p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
  for (int i = 1; i <= 2; ++i) {
    // The lines lie at 64% and 78% of the height, inside the white label, which runs from 50% to
    // 92%.
    const qreal y = r.top() + r.height() * (0.5 + 0.14 * i);
    p.drawLine(QPointF(r.left() + r.width() * 0.22, y), QPointF(r.right() - r.width() * 0.22, y));
  }
}

void Pencil(QPainter& p) {
  p.save();
  p.translate(22, 22);
  // The pencil is described upright with its point downwards. After the turn the point at (0, 10)
  // lands near (29, 29) and the red end near (12, 12), so it lies across the lower right of the
  // icon.
  p.rotate(-45);
  p.setPen(QPen(kInk, 1));
  p.setBrush(kYellow);
  p.drawRect(QRectF(-3, -11, 6, 15));
  p.setBrush(QColor(0xF4, 0xC8, 0x9A));
  p.drawPolygon(QPolygonF({QPointF(-3, 4), QPointF(3, 4), QPointF(0, 10)}));
  p.setBrush(kRed);
  p.drawRect(QRectF(-3, -14, 6, 3));
  p.restore();
}

void Gear(QPainter& p, QColor c) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen sectors of 22.5 degrees alternate between radius 14 for a tooth and 10.5 for a gap.
  // One sector ends at the angle where the next begins, so the line between the two radii forms
  // the tooth's straight side.
  for (int i = 0; i < teeth * 2; ++i) {
    const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
    const qreal r = i % 2 ? 10.5 : 14;
    const QPointF p0(16 + r * std::cos(a0), 16 + r * std::sin(a0));
    const QPointF p1(16 + r * std::cos(a1), 16 + r * std::sin(a1));
    if (i == 0) gear.moveTo(p0);
    else gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
  p.setPen(QPen(c.darker(140), 1));
  p.setBrush(c);
  // The hole is cut from the path and not painted over, so the icon stays transparent there and
  // shows what lies behind it.
  p.drawPath(gear.subtracted(hole));
}

void Eye(QPainter& p) {
  QPainterPath eye;
  eye.moveTo(2, 16);
  // A quadratic curve goes halfway to its control point: the lid peaks at y = 9, not 2, and the
  // lower one reaches 23. That leaves a unit around the iris, which spans 10 to 22.
  eye.quadTo(16, 2, 30, 16);
  eye.quadTo(16, 30, 2, 16);
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(Qt::white);
  p.drawPath(eye);
  // Iris, pupil and glint lie on top of one another, so their order matters.
  Circle(p, kBlue, QRectF(10, 10, 12, 12));
  Circle(p, kInk, QRectF(13.5, 13.5, 5, 5));
  Circle(p, Qt::white, QRectF(17, 12, 2.5, 2.5));
}

// False for a name without a picture of its own.
bool Draw(QPainter& p, const QString& property) {
  // The painter must stand on a cleared 32 x 32 image: the branches use absolute positions and
  // paint just their own shapes, no background.
  p.setRenderHint(QPainter::Antialiasing);
  // An exact comparison that minds upper and lower case, so a name must match a branch letter for
  // letter.
  const auto is = [&property](const char* name) { return property == QLatin1String(name); };
  if (is("Question")) {
    Circle(p, kBlue);
    p.setPen(Stroke(Qt::white, 3.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(11, 12);
    q.cubicTo(11, 6, 21, 6, 21, 12);
    q.cubicTo(21, 16, 16, 16, 16, 20);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 25), 2, 2);
  } else if (is("Info")) {
    Circle(p, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14, 13, 4, 12), 1.5, 1.5);
  } else if (is("Warning")) {
    QPainterPath t;
    t.moveTo(16, 3); t.lineTo(30, 28); t.lineTo(2, 28); t.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawPath(t);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14.5, 10, 3, 10), 1, 1);
    p.drawEllipse(QPointF(16, 24), 1.8, 1.8);
  } else if (is("Delete")) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  } else if (is("Error")) {
    Circle(p, kRed);
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  } else if (is("No")) {
    // Stop: the prohibition sign.
    p.setPen(QPen(kRed, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    // The bar's ends lie about 10.6 from the centre, within the ring's stroke, which covers 10 to
    // 14, so they merge with the ring.
    p.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
  } else if (is("SearchClear")) {
    Circle(p, QColor(0xB8, 0xB8, 0xB8), QRectF(6, 6, 20, 20));
    p.setPen(Stroke(Qt::white, 2.6));
    p.drawLine(QPointF(12, 12), QPointF(20, 20));
    p.drawLine(QPointF(20, 12), QPointF(12, 20));
  } else if (is("Add")) {
    Circle(p, kGreen);
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawLine(QPointF(16, 9), QPointF(16, 23));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
  } else if (is("Back") || is("Forward")) {
    Arrow(p, kBlue, is("Forward"));
  } else if (is("GreeArrowRight")) {
    Arrow(p, kGreen, true);
  } else if (is("LongGreenDrawArrow")) {
    p.setPen(Stroke(kGreen, 4));
    p.drawLine(QPointF(2, 16), QPointF(22, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(20, 8), QPointF(20, 24)}));
  } else if (is("Checked")) {
    p.setPen(Stroke(kGreen, 4));
    p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
  } else if (is("Zoom")) {
    Magnifier(p, kInk, kLightBlue);
  } else if (is("ZoomIn") || is("ZoomOut")) {
    const bool in = is("ZoomIn");
    // Magnifier runs this before it returns, so holding the painter by reference is sound. The
    // horizontal line makes the minus, and ZoomIn adds the vertical one.
    Magnifier(p, kInk, kLightBlue, [&p, in] {
      p.setPen(Stroke(kBlue.darker(120), 3));
      p.drawLine(QPointF(8, 13), QPointF(18, 13));
      if (in) p.drawLine(QPointF(13, 8), QPointF(13, 18));
    });
  } else if (is("ZoomAuto")) {
    Page(p, QRectF(7, 3, 18, 26));
    DoubleArrow(p, QPointF(3, 17), QPointF(29, 17), kBlue, 5);
  } else if (is("SearchDefault")) {
    Magnifier(p, kGrey, Qt::white);
  } else if (is("SearchActive")) {
    Magnifier(p, kBlue, QColor(0xFF, 0xF2, 0xA8));
  } else if (is("Calendar")) {
    p.setPen(QPen(kPaperEdge, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 6, 26, 23), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(3, 6, 26, 7), 2, 2);
    p.setBrush(kGrey);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) p.drawRect(QRectF(6.5 + c * 5.5, 15.5 + r * 4.3, 3.2, 2.6));
    p.setPen(Stroke(kInk, 2.2));
    p.drawLine(QPointF(10, 3), QPointF(10, 9));
    p.drawLine(QPointF(22, 3), QPointF(22, 9));
  } else if (is("Lock")) {
    p.setPen(Stroke(kGrey, 3.4));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half. It ends at y = 11, where the two legs go on, and the lock's body drawn later
    // covers their lower ends.
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    p.setPen(QPen(QColor(0xB0, 0x80, 0x00), 1.2));
    p.setBrush(kYellow);
    p.drawRoundedRect(QRectF(5, 14, 22, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(16, 20), 2.4, 2.4);
    p.drawRect(QRectF(15, 21, 2, 5));
  } else if (is("Notes")) {
    QPainterPath note;
    note.moveTo(4, 4); note.lineTo(28, 4); note.lineTo(28, 21); note.lineTo(21, 28); note.lineTo(4, 28);
    note.closeSubpath();
    p.setPen(QPen(QColor(0xB0, 0x90, 0x10), 1.2));
    p.setBrush(QColor(0xFF, 0xE5, 0x6B));
    p.drawPath(note);
    p.setBrush(QColor(0xE8, 0xC8, 0x40));
    // This triangle fills the inner side of the corner cut from the note between (28, 21) and (21,
    // 28), which reads as a turned-up corner.
    p.drawPolygon(QPolygonF({QPointF(28, 21), QPointF(21, 21), QPointF(21, 28)}));
    TextLines(p, QRectF(8, 10, 15, 10), 3, QColor(0xA0, 0x80, 0x20));
  } else if (is("Sum")) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
    p.setPen(Stroke(Qt::white, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(22, 9), QPointF(10, 9), QPointF(17, 16), QPointF(10, 23), QPointF(22, 23)}));
  } else if (is("ListDown") || is("ListUp") || is("ListRight")) {
    Chevron(p, kInk, is("ListDown") ? 90 : is("ListUp") ? 270 : 0);
  } else if (is("ListDownGreen") || is("ListUpGreen")) {
    Circle(p, kGreen, QRectF(3, 3, 26, 26));
    Chevron(p, Qt::white, is("ListDownGreen") ? 90 : 270, 16, is("ListDownGreen") ? 17 : 15, 6, 3.5);
  } else if (is("ExpanderLeft") || is("ExpanderRight") || is("ExpanderLeftMouseOver") ||
             is("ExpanderRightMouseOver")) {
    // The condition above admits four exact names, so the start and the end of the name are enough
    // to tell side and state.
    const bool left = property.startsWith(QLatin1String("ExpanderLeft"));
    const bool over = property.endsWith(QLatin1String("MouseOver"));
    if (over) Circle(p, kLightBlue, QRectF(2, 2, 28, 28));
    const QColor c = over ? kBlue : kGrey;
    Chevron(p, c, left ? 180 : 0, left ? 12 : 20, 16, 8, 3.4);
    Chevron(p, c, left ? 180 : 0, left ? 20 : 12, 16, 8, 3.4);
  } else if (is("NewFile")) {
    Page(p, QRectF(5, 2, 21, 27));
    TextLines(p, QRectF(9, 11, 12, 8), 3);
    Circle(p, kGreen, QRectF(16, 16, 14, 14));
    p.setPen(Stroke(Qt::white, 2.4));
    p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
    p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
  } else if (is("OpenFile")) {
    p.setPen(QPen(QColor(0xB0, 0x80, 0x00), 1.2));
    p.setBrush(QColor(0xE0, 0xA8, 0x20));
    p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(11, 7), QPointF(14, 10), QPointF(27, 10), QPointF(27, 27),
                             QPointF(2, 27)}));
    // The page goes between the folder's back and its front, and the front then hides it below y =
    // 14. Page changes the pen and brush, which is why both are set again afterwards.
    Page(p, QRectF(7, 5, 17, 16));
    p.setPen(QPen(QColor(0xB0, 0x80, 0x00), 1.2));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(31, 14), QPointF(27, 27), QPointF(2, 27)}));
  } else if (is("Save")) {
    Floppy(p, QRectF(4, 4, 24, 24));
  } else if (is("SaveAs")) {
    // A smaller disk than for Save leaves room at the lower right for the pencil, which is drawn
    // over it.
    Floppy(p, QRectF(2, 2, 22, 22));
    Pencil(p);
  } else if (is("Print")) {
    Page(p, QRectF(9, 2, 14, 10));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0x90, 0x98, 0xA0));
    p.drawRoundedRect(QRectF(2, 11, 28, 12), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    Page(p, QRectF(8, 19, 16, 11));
    TextLines(p, QRectF(11, 23, 10, 4), 2);
  } else if (is("Letter")) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 7, 28, 19));
    p.setPen(Stroke(kInk, 1.4));
    p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(16, 18), QPointF(30, 7)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(23, 9.5, 5, 5));
  } else if (is("Undo") || is("Redo")) {
    CurvedArrow(p, is("Redo"));
  } else if (is("Exit")) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0x9C, 0x64, 0x30));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(15, 17), 1.3, 1.3);
    p.setPen(Stroke(kRed, 3.2));
    p.drawLine(QPointF(14, 16), QPointF(26, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(24, 10), QPointF(24, 22)}));
  } else if (is("Formul")) {
    Page(p, QRectF(5, 2, 22, 28));
    p.setPen(QPen(kBlue, 1.2));
    p.setBrush(kLightBlue);
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(9, 8 + i * 6.5, 14, 4.5));
    p.setPen(QPen(kBlue.darker(120), 1));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(16, 8 + i * 6.5), QPointF(16, 12.5 + i * 6.5));
  } else if (is("Download")) {
    p.setPen(Stroke(kGreen, 4));
    p.drawLine(QPointF(16, 3), QPointF(16, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(16, 23), QPointF(8, 14), QPointF(24, 14)}));
    p.setPen(Stroke(kInk, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(4, 28), QPointF(28, 28), QPointF(28, 20)}));
  } else if (is("Import")) {
    p.setPen(QPen(kPaperEdge, 1.2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRoundedRect(QRectF(12, 4, 18, 24), 2, 2);
    TextLines(p, QRectF(16, 9, 10, 14), 4);
    p.setPen(Stroke(kOrange, 3.6));
    p.drawLine(QPointF(2, 16), QPointF(14, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawPolygon(QPolygonF({QPointF(21, 16), QPointF(13, 9), QPointF(13, 23)}));
  } else if (is("LeftAndRight")) {
    // Swap: two arrows in opposite directions.
    p.setPen(Stroke(kOrange, 3));
    p.drawLine(QPointF(6, 10), QPointF(25, 10));
    p.drawLine(QPointF(7, 22), QPointF(26, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawPolygon(QPolygonF({QPointF(30, 10), QPointF(23, 4.5), QPointF(23, 15.5)}));
    p.drawPolygon(QPolygonF({QPointF(2, 22), QPointF(9, 16.5), QPointF(9, 27.5)}));
  } else if (is("LeftRightArrows")) {
    DoubleArrow(p, QPointF(4, 16), QPointF(28, 16), kInk);
  } else if (is("UpDownArrows")) {
    DoubleArrow(p, QPointF(16, 4), QPointF(16, 28), kInk);
  } else if (is("MaximizeArrows")) {
    CornerArrows(p, true);
  } else if (is("MinimizeArrows")) {
    CornerArrows(p, false);
  } else if (is("Settings")) {
    Gear(p, QColor(0x88, 0x90, 0x98));
  } else if (is("ResizeLine")) {
    // The pages one after another in one column.
    for (int i = 0; i < 3; ++i) {
      const QRectF page(9, 1 + i * 10.5, 14, 9);
      p.setPen(QPen(kBlue.darker(130), 1));
      p.setBrush(Qt::white);
      p.drawRect(page);
      p.setPen(QPen(kLightBlue.darker(120), 1));
      p.drawLine(QPointF(11, page.top() + 3), QPointF(21, page.top() + 3));
      p.drawLine(QPointF(11, page.top() + 6), QPointF(19, page.top() + 6));
    }
    p.setPen(Stroke(kGrey, 2));
    p.drawLine(QPointF(27, 4), QPointF(27, 28));
  } else if (property.startsWith(QLatin1String("Resize")) && property.endsWith(QLatin1String("Page"))) {
    // The digit right after the six letters of "Resize" is the page count; Resize4Page would give
    // 4. It has to be 1 to 9, because the count can become the column number that PageGrid divides
    // by.
    const int n = property.mid(6, 1).toInt();
    // Up to three pages stand in one row, four make two rows of two, and larger counts use three
    // columns.
    PageGrid(p, n, n <= 3 ? n : n == 4 ? 2 : 3);
  } else if (is("PaperList")) {
    p.setPen(QPen(kPaperEdge, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 3, 24, 26));
    for (int i = 0; i < 4; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawRect(QRectF(7, 7 + i * 5.5, 4, 3.5));
      p.setPen(Stroke(QColor(0x90, 0x90, 0x90), 1.6));
      p.drawLine(QPointF(13.5, 8.7 + i * 5.5), QPointF(25, 8.7 + i * 5.5));
    }
  } else if (is("FormulPages")) {
    // Drawn from back to front: each sheet lies 4 units further left and 3 lower than the one
    // before, and the front one alone is white with text lines.
    Page(p, QRectF(11, 2, 18, 22), QColor(0xEE, 0xEE, 0xEE));
    Page(p, QRectF(7, 5, 18, 22), QColor(0xF6, 0xF6, 0xF6));
    Page(p, QRectF(3, 8, 18, 22));
    TextLines(p, QRectF(6, 16, 11, 10), 4);
  } else if (is("PITR")) {
    PayersForm(p, "R", kOrange);
  } else if (is("PIT8C")) {
    PayersForm(p, "8C", QColor(0x7A, 0x4C, 0xB8));
  } else if (is("PIT11")) {
    PayersForm(p, "11", kBlue);
  } else if (is("PIT11A40A")) {
    PayersForm(p, "40A", kGreen);
  } else if (is("Przewodnik")) {
    // A signpost.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x2A));
    p.drawRect(QRectF(14.5, 6, 3, 24));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(5, 5), QPointF(24, 5), QPointF(29, 9.5), QPointF(24, 14), QPointF(5, 14)}));
    p.setBrush(kGreen.darker(130));
    p.drawPolygon(QPolygonF({QPointF(27, 16), QPointF(8, 16), QPointF(3, 20.5), QPointF(8, 25), QPointF(27, 25)}));
  } else if (is("Clipboard")) {
    p.setPen(QPen(QColor(0x80, 0x58, 0x28), 1.2));
    p.setBrush(QColor(0xB8, 0x84, 0x4C));
    p.drawRoundedRect(QRectF(4, 4, 24, 26), 3, 3);
    Page(p, QRectF(7, 8, 18, 19));
    TextLines(p, QRectF(10, 14, 12, 9), 4);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRoundedRect(QRectF(11, 2, 10, 6), 2, 2);
  } else if (is("PodsumowanieEye")) {
    Eye(p);
  } else if (is("PodsumowanieRefresh")) {
    p.setPen(Stroke(kBlue, 3.4));
    p.setBrush(Qt::NoBrush);
    // Two arcs, from 30 to 180 degrees and from 210 to 360, leave gaps of 30 degrees on the right
    // and left, where the two arrowheads sit.
    p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
    p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(28.5, 4), QPointF(28.5, 13.5), QPointF(19.5, 10.5)}));
    p.drawPolygon(QPolygonF({QPointF(3.5, 28), QPointF(3.5, 18.5), QPointF(12.5, 21.5)}));
  } else if (is("Expand") || is("Expand2")) {
    // A branch shown (a triangle down) or folded (a triangle right).
    p.save();
    p.translate(16, 16);
    // The triangle points down as described; the turn by -90 carries its tip from (0, 6) to (6,
    // 0), so it points right.
    if (is("Expand2")) p.rotate(-90);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawPolygon(QPolygonF({QPointF(-8, -4), QPointF(8, -4), QPointF(0, 6)}));
    p.restore();
  } else if (is("Link")) {
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    p.setPen(QPen(kGrey, 3.2));
    p.setBrush(Qt::NoBrush);
    // The links run from -13 to 1 and from -1 to 13 in the turned system, so they overlap by 2
    // units and look joined.
    p.drawRoundedRect(QRectF(-13, -4.5, 14, 9), 4.5, 4.5);
    p.setPen(QPen(kBlue, 3.2));
    p.drawRoundedRect(QRectF(-1, -4.5, 14, 9), 4.5, 4.5);
    p.restore();
  } else if (is("PrintOrientationVertical") || is("PrintOrientationHorizontal")) {
    const bool tall = is("PrintOrientationVertical");
    const QRectF page = tall ? QRectF(7, 2, 18, 26) : QRectF(2, 7, 26, 18);
    Page(p, page);
    TextLines(p, page.adjusted(4, 6, -5, -5), tall ? 5 : 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(tall ? QRectF(20, 24, 10, 7) : QRectF(24, 19, 7, 10), 1.5, 1.5);
  } else {
    // Reached when no branch knows the name. main then reports it and stops, so an entry without a
    // picture does not slip through as an empty icon.
    return false;
  }
  return true;
}

// ---- the guides' pictures ---------------------------------------------------------------------------------

const QColor kGuideGreen = kGreen;
// Safe to copy at start-up, as kBlue is defined earlier in the same file and is therefore
// initialised first.
const QColor kGuideBlue = kBlue;

bool Save(const QImage& img, const QDir& out, const QString& name) {
  const QString path = out.filePath(name);
  // The format is named because these resource names end in _PNG without a file extension, from
  // which Qt would otherwise choose it. The failure is reported here, so callers just pass it on.
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
  return false;
}

QImage Canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. Without this fill they would show wherever nothing is
  // painted, and the output could differ between runs.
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
    // The steps share one base line: top and height change by the same 9, so the first runs from y
    // = 70 to 78 and the sixth from 25 to 78.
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
  // The shapes below are given in 32 x 32 units. Index 0 has 24 pixels, so the painter shrinks
  // them by 0.75; the others keep a factor of 1.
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
    // Index 7, the information sign, ends up here, as would a number outside the list. Index 4 has
    // already returned with the banner.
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
  // The turn of 45 degrees adds up from point to point. Even points are dark and 130 long, odd
  // ones lighter and 80 long, and both stay inside the ring of radius 140.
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
    // The boxes step 140 to the right and alternate between y = 60 and y = 220, giving a zigzag.
    const QRectF box(40 + i * 140, 60 + (i % 2) * 160, 110, 100);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    // n counts from 0 here. DrawGuide passes 0 to 2, so the fourth box keeps the plain colour on
    // these pages.
    p.setBrush(i == n ? QColor(0xFF, 0xF2, 0xC0) : QColor(0xE8, 0xF0, 0xFA));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    for (int line = 0; line < 4; ++line) p.drawRect(QRectF(box.left() + 12, box.top() + 18 + line * 18, 86 - line * 12, 6));
    if (i < 3) {
      p.setPen(QPen(kGuideBlue, 3));
      const QPointF from(box.right(), box.center().y());
      // The middle of the next box's left edge: 30 is the gap left by a step of 140 and a width of
      // 110, and 50 is half the height. The first line runs from (150, 110) to (180, 270).
      const QPointF to(box.right() + 30, 60 + ((i + 1) % 2) * 160 + 50);
      p.drawLine(from, to);
    }
  }
  return img;
}

int DrawGuide(const QDir& out) {
  // The first picture that cannot be written ends the run with 1, which main returns as the exit
  // code; files saved before it stay in the folder.
  for (int i = 0; i < 8; ++i)
    if (!Save(GuideImage(i), out, QStringLiteral("PRZEWODNIK%1_PNG").arg(i))) return 1;
  if (!Save(GuideWatermark(), out, QStringLiteral("PRZEWODNIK_ZNAK_PNG"))) return 1;
  // File names count from 1 and the highlighted steps from 0, hence n - 1 in the call.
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
  // An option counts only with a folder after it. With one argument the three flags stay false,
  // and that argument is the folder for the icons.
  const bool guide = argc == 3 && std::strcmp(argv[1], "--guide") == 0;
  const bool start = argc == 3 && std::strcmp(argv[1], "--start") == 0;
  const bool converting = argc == 3 && std::strcmp(argv[1], "--converting") == 0;
  if (argc != 2 && !guide && !start && !converting) {
    std::fprintf(stderr, "usage: gen_images [--guide | --start | --converting] <output folder>\n");
    return 2;
  }
  // Must be set before the application object is built, because Qt chooses its platform plugin
  // there. With offscreen the tool runs on a build machine that has no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The folder is the last argument both with and without an option.
  const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
  // Creates the folder together with missing parents and also succeeds when it already exists.
  if (!out.mkpath(QStringLiteral("."))) return 1;
  if (guide) return DrawGuide(out);
  if (start) return DrawStartPictures(out);
  if (converting) return DrawConvertingPictures(out);
  for (const TIcon& icon : kIcons) {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    bool drawn = false;
    {
      // The inner block ends the painter before the image is saved, so painting is finished by
      // then and no painter is still active on the image.
      QPainter p(&img);
      drawn = Draw(p, QString::fromLatin1(icon.property));
    }
    // A missing picture stops the whole run, so a build that checks the exit code fails until Draw
    // has a branch for the name.
    if (!drawn) {
      std::fprintf(stderr, "gen_images: no picture for %s\n", icon.property);
      return 1;
    }
    const QString path = out.filePath(QString::fromLatin1(icon.resource));
    if (!img.save(path, "PNG")) {
      std::fprintf(stderr, "gen_images: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
