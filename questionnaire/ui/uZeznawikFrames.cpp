#include "questionnaire/ui/uZeznawikFrames.h"

#include <cmath>

void ScaleByFontSize(QWidget* Widget, float Factor) {
  if (!Widget || std::abs(Factor - 1.0f) < 0.00001f || Factor <= 0.0f) return;
  const QRect g = Widget->geometry();
  const auto scaled = [Factor](int v) { return static_cast<int>(std::lround(v * Factor)); };
  Widget->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
  for (QObject* o : Widget->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) ScaleByFontSize(w, Factor);
}
