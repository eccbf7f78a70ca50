#pragma once

// A private temporary folder for one test: created fresh (mode 0700) under
// the test run's temporary root, removed with everything in it when the
// test ends.

#include <gtest/gtest.h>

#include <QString>

namespace koltar::testing {

class TempFolder {
 public:
  explicit TempFolder(const QString& pPrefix = QStringLiteral("t"));
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const QString& Path() const { return FPath; }
  // The path of a file or folder inside.
  QString FilePath(const QString& pName) const;
  // Writes the bytes to a file inside and answers its path.
  QString Write(const QString& pName, const QByteArray& pBytes) const;

 private:
  QString FPath;
};

// A test with a fresh private folder in `temp`.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolder temp;
};

}  // namespace koltar::testing
