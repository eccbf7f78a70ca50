#pragma once

// Screenshot tests run on a real X server (Xvfb under ctest) and keep their
// picture as a test artefact; without a display they skip. Programs linked to
// koltar_testing_main_screenshot get the main that chooses the platform.

#include <QString>

class QImage;

namespace koltar::testing {

// An X server is there to draw on (checked before the application exists).
bool HaveXServer();

// Saves the picture where KOLTAR_SCREENSHOT says (ctest points it into
// <build>/artifacts), else as fallbackName in the temporary folder, and
// prints the path. Returns the path, or "" when the picture cannot be written.
QString SaveScreenshot(const QImage& shot, const QString& fallbackName);
// A further picture of the same test program: saved as `name` in the
// folder of the one KOLTAR_SCREENSHOT names, else in the temporary folder.
QString SaveScreenshotBeside(const QImage& shot, const QString& name);

}  // namespace koltar::testing
