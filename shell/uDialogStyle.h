#pragma once

// The program's gradients on plain dialog widgets: the shared button
// gradient and a light background, as style sheets (a palette brush in
// object coordinates is not drawn by every style).

#include <QString>

class QWidget;

// The buttons of `w` and its children with the shared button gradient.
QString GradientButtonStyleSheet();
// The light background gradient for a frame named `objectName`.
QString LightBackgroundStyleSheet(const QString& objectName);
// Places a window without an owner over the middle of the main window
// (nothing when there is none).
void CentreOverMainWindow(QWidget* w);
