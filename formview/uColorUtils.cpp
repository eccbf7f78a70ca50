/*
 * Keeps the table of message-type colours and fonts, measures wrapped message texts through a
 * cache, and builds the shared gradient brushes. The table is a function-local static created on
 * first use; outside code reaches it only as a const list or through functions that look up or
 * append a record. Because no function here alters a record once it is added, heights cached by
 * type stay valid when the table grows.
 */
#include "formview/uColorUtils.h"

#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

TMessageTypeRec TMessageTypeRec::Create(TMessageTypeEnum type, TAlphaColor background, TAlphaColor backgroundField,
                                        TAlphaColor unfocus, TAlphaColor text, float fontSize, bool bold,
                                        bool italic) {
  return {type, background, backgroundField, unfocus, text, fontSize, bold, italic};
}

// The arguments come as r, g, b, a, but alpha lands in the top byte: (0xCC, 0xE8, 0xFF, 0xFF)
// gives 0xFFCCE8FF. Widening to unsigned first keeps alpha from being shifted into an int's sign
// bit.
TAlphaColor MakeAlphaColor(quint8 r, quint8 g, quint8 b, quint8 a) {
  return (TAlphaColor(a) << 24) | (TAlphaColor(r) << 16) | (TAlphaColor(g) << 8) | TAlphaColor(b);
}

namespace {

QList<TMessageTypeRec>& Table() {
  using E = TMessageTypeEnum;
  static QList<TMessageTypeRec> table = {
      TMessageTypeRec::Create(E::mteNote, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF, 13, false, true),
      TMessageTypeRec::Create(E::mteSumator, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF, 13, false, true),
      TMessageTypeRec::Create(E::mteInfo, 0xFFFFFFFF, 0xFFA7EEFA, 0xFFFFFFFF, 0xFF0000FF, 13, false, true),
      TMessageTypeRec::Create(E::mteLow, 0xFFFFF0F0, 0xFFFFF0F0, 0xFFFFF0F0, 0xFFB21051, 13, false, false),
      TMessageTypeRec::Create(E::mteMid, 0xFFFFE3C7, 0xFFFFE3C7, 0xFFFFB7A7, 0xFF000000, 13, false, false),
      TMessageTypeRec::Create(E::mteHigh, 0xFFFF6347, 0xFFFF6347, 0xFFFFB7A7, 0xFFFFFFFF, 13, true, false),
  };
  return table;
}

QBrush Linear(TAlphaColor c1, TAlphaColor c2, double o1, double o2, QPointF start, QPointF stop) {
  QLinearGradient g(start, stop);
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(o1, ToQColor(c1));
  g.setColorAt(o2, ToQColor(c2));
  return QBrush(g);
}

}  // namespace

const QList<TMessageTypeRec>& MessageTypeRecs() { return Table(); }

// The first record of a type wins: adding mteHigh to the starting table returns 5 and leaves its
// record as it was, while a first mteNull is appended at 6.
qsizetype AddMessageTypeRec(const TMessageTypeRec& rec) {
  QList<TMessageTypeRec>& table = Table();
  for (qsizetype i = 0; i < table.size(); ++i)
    if (table[i].MessageTypeEnum == rec.MessageTypeEnum) return i;
  table.append(rec);
  return table.size() - 1;
}

// On false, `rec` keeps what the caller had in it.
bool GetMessageTypeRec(TMessageTypeEnum type, TMessageTypeRec& rec) {
  for (const TMessageTypeRec& r : Table())
    if (r.MessageTypeEnum == type) {
      rec = r;
      return true;
    }
  return false;
}

TAlphaColor GetMessageTypeBackgroundFieldColor(TMessageTypeEnum type) {
  TMessageTypeRec rec;
  return GetMessageTypeRec(type, rec) ? rec.BackgroundFieldColor : 0;
}

TAlphaColor GetMessageTypeUnfocusColor(TMessageTypeEnum type) {
  TMessageTypeRec rec;
  return GetMessageTypeRec(type, rec) ? rec.UnfocusColor : 0;
}

QFont MessageTypeFont(const TMessageTypeRec& rec) {
  QFont font;
  // Pixel sizes are whole numbers, so 13.5 would round to 14.
  font.setPixelSize(static_cast<int>(std::lround(rec.FontSize)));
  font.setBold(rec.Bold);
  font.setItalic(rec.Italic);
  return font;
}

namespace {

struct THeightKey {
  int Type;
  int Width;
  QString Text;
  bool operator==(const THeightKey&) const = default;
};
size_t qHash(const THeightKey& k, size_t seed = 0) { return qHashMulti(seed, k.Type, k.Width, k.Text); }

// The panels show the same messages after every recalculation, and each
// panel the same ones.
QHash<THeightKey, int>& HeightCache() {
  static QHash<THeightKey, int> cache;
  return cache;
}

int WrappedHeight(const QFont& font, int width, const QString& text) {
  // The rectangle's height of 100000 leaves ample room, so the width alone decides where the text
  // wraps.
  return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
}

}  // namespace

int MessageTextHeight(TMessageTypeEnum type, const QFont& fallback, int width, const QString& text) {
  TMessageTypeRec rec;
  // Not cached: the key holds no font, so heights measured with different fallbacks would be mixed
  // up.
  if (!GetMessageTypeRec(type, rec)) return WrappedHeight(fallback, width, text);
  QHash<THeightKey, int>& cache = HeightCache();
  const THeightKey key{static_cast<int>(type), width, text};
  if (auto it = cache.constFind(key); it != cache.constEnd()) return it.value();
  const int h = WrappedHeight(MessageTypeFont(rec), width, text);
  // Cleared before the insert, so the new height survives; the cache holds at most 20001 entries.
  if (cache.size() > 20000) cache.clear();  // bounded: old settlements' texts go
  cache.insert(key, h);
  return h;
}

void ClearMessageTextHeights() { HeightCache().clear(); }

// Offset 0 lies at the bottom edge, offset 1 at the top.
QBrush SetLinearGradient(TAlphaColor color1, TAlphaColor color2, double offset1, double offset2) {
  return Linear(color1, color2, offset1, offset2, {0.5, 1}, {0.5, 0});
}

QBrush SetDefaultGradient() { return SetLinearGradient(0xFFDDE7F5, 0xFFF4FCFE, 0, 1); }

QBrush SetSkyRadialGradient() {
  // Centre (0.9, 0.9), reaching (1, 1).
  QRadialGradient g(QPointF(0.9, 0.9), std::hypot(0.1, 0.1));
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, ToQColor(0xFF87CEEB));
  // The radius is about 0.141, so white is reached at 0.4 of it, roughly 0.057 from the centre.
  // Beyond the last stop its colour continues, which leaves a small blue spot on white.
  g.setColorAt(0.4, ToQColor(0xFFFFFFFF));
  return QBrush(g);
}

QBrush SetWhiteToSkyGradient() { return Linear(0xFFFFFFFF, 0xFF87CEEB, 0, 1, {0.2, 0}, {1, 1}); }
QBrush SetSkyToWhiteGradient() { return Linear(0xFF87CEEB, 0xFFFFFFFF, 0, 1, {0, 0}, {0.8, 1}); }
