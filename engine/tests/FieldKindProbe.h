/*
 * Derives from a field kind to make its pending error flags readable, and holds the two Polish
 * format messages for exact comparison.
 */
#pragma once

// A field kind of the tests with its format flags in view.

#include "engine/TSumator.h"
#include "engine/tests/FieldTestFixture.h"

template <class K>
class TProbe : public K {
 public:
  using K::K;
  // K is a dependent base, so the flag is found only through this->.
  bool BadFormat() const { return this->FAddErrorBadFormat; }
  bool OutOfRange() const { return this->FAddErrorOutOfRange; }
  bool NotEqualPending() const { return this->FAddErrorValueNotEqual; }
};

inline const QString& BadFormatText() {
  static const QString text = QStringLiteral("Niepoprawny format danych.");
  return text;
}

inline const QString& OutOfRangeText() {
  static const QString text = QStringLiteral("Przekroczenie zakresu ilo\u015bci znak\u00f3w.");
  return text;
}
