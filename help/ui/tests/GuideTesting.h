#pragma once

// Helpers of the guide tests: the guides' pictures loaded for a test, a
// slide waited for, the Next button pressed.

#include "help/ui/uPrzewodnikCustomForm.h"
#include "help/ui/uPrzewodnikDataModule.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace guide_test {

// The program's module (its pictures are linked with the guides).
inline TPrzewodnikDataModule& Pictures() {
  static TPrzewodnikDataModule module;
  return module;
}

// Waits until the running slide has ended (at most a second).
inline bool WaitForSlide(const TPrzewodnikCustomForm& form) {
  for (int i = 0; i < 200 && form.Sliding(); ++i) QTest::qWait(5);
  return !form.Sliding();
}

inline void ClickNext(TPrzewodnikCustomForm& form) { QTest::mouseClick(form.bNext, Qt::LeftButton); }
inline void ClickPrev(TPrzewodnikCustomForm& form) { QTest::mouseClick(form.bPrev, Qt::LeftButton); }

}  // namespace guide_test
