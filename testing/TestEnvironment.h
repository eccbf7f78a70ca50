#pragma once

#include <QString>

namespace koltar::testing {

// Prepares the process for a test run: private XDG folders in a temporary
// directory and a session bus nobody serves (nothing touches the developer's
// own settings or desktop), the offscreen platform when there is no display.
// Called by the shared test main before the application object exists.
void PrepareTestEnvironment();

// Absolute path of a file in the calling folder's tests/data, taken from the
// KOLTAR_TEST_DATA variable that ctest sets (falls back to the relative path).
QString TestDataPath(const QString& relative);

// A fresh private folder under the test run's temporary root.
QString MakeTempDir(const QString& prefix = QStringLiteral("t"));

}  // namespace koltar::testing
