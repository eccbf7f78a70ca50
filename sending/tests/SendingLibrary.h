#pragma once

// Test helpers: the recording stand-in of the sending library installed as
// the library the program loads, and its state.

#include "sending/UEkspedonLibFile.h"
#include "sending/tests/FakeEkspedonLib.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sending_test {

inline std::shared_ptr<TLoadedLibrary> LoadFile(const QString& path, QString& error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("no file");
    return nullptr;
  }
  return LoadVerifiedLibrary(path, f.readAll(), error);
}

// Installs the library file as the sending library while it lives, and
// keeps it loaded so that its state can be read and set.
class TFakeLibrary {
 public:
  explicit TFakeLibrary(const QString& path = QStringLiteral(FAKE_EKSPEDONLIB_PATH)) {
    SetEkspedonLibSource([path](QString& error) { return LoadFile(path, error); });
    QString error;
    FLib = AcquireEkspedonLib(error);
    EXPECT_TRUE(FLib) << error.toStdString();
    if (FLib)
      if (auto state = reinterpret_cast<TFakeEkspedonState>(FLib->Resolve(kFakeEkspedonStateName))) FState = state();
    if (FState) FState->Reset();
  }
  ~TFakeLibrary() {
    if (FState) FState->Reset();
    FLib.reset();
    SetEkspedonLibSource({});
  }
  FakeEkspedonState& State() { return *FState; }

 private:
  std::shared_ptr<TLoadedLibrary> FLib;
  FakeEkspedonState* FState = nullptr;
};

// No sending library at all while it lives.
class TNoLibrary {
 public:
  TNoLibrary() {
    SetEkspedonLibSource([](QString& error) {
      error = QStringLiteral("none");
      return std::shared_ptr<TLoadedLibrary>();
    });
  }
  ~TNoLibrary() { SetEkspedonLibSource({}); }
};

}  // namespace sending_test
