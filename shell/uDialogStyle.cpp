/*
 * Turns the shared gradient brushes into Qt style sheet text and centres windows over the main
 * window.
 */
#include "shell/uDialogStyle.h"

#include "formview/uColorUtils.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QBrush>
#include <QColor>
#include <QGradient>
#include <QWidget>

namespace {

// Gives text such as ", stop:0 #ffffffff" for each stop. The leading comma lets it follow the
// coordinates directly; a brush without a gradient adds nothing.
QString Stops(const QBrush& brush) {
  QString stops;
  if (const QGradient* g = brush.gradient())
    for (const QGradientStop& s : g->stops())
      stops += QStringLiteral(", stop:%1 %2").arg(s.first).arg(s.second.name(QColor::HexArgb));
  return stops;
}

}  // namespace

// The gradient runs from y 1 to y 0, so its first stop lies at the bottom edge.
QString GradientButtonStyleSheet() {
  return QStringLiteral("QPushButton { background: qlineargradient(x1:0.5, y1:1, x2:0.5, y2:0%1);"
                        " border: 1px solid #8FA6C4; border-radius: 3px; padding: 4px 14px; }"
                        " QPushButton:focus { border-color: #3A6EA5; }"
                        " QPushButton:disabled { color: #8C8C8C; border-color: #C8C8C8; }")
      .arg(Stops(SetDefaultGradient()));
}

void CentreOverMainWindow(QWidget* w) {
  QWidget* main = MessageBoxMainWindow();
  if (!w || !main || main == w) return;
  // Fits the window to its contents first, as the centring uses its size.
  w->adjustSize();
  const QRect frame = main->frameGeometry();
  w->move(frame.center() - QPoint(w->width() / 2, w->height() / 2));
}

// Here the first stop lies at the top.
QString LightBackgroundStyleSheet(const QString& objectName) {
  return QStringLiteral("#%1 { background: qlineargradient(x1:0.5, y1:0, x2:0.5, y2:1%2); }")
      .arg(objectName, Stops(SetWhiteToSkyGradient()));
}
