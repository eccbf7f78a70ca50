#pragma once

#include "engine/TError.h"

// A choice differs from the one the program proposes (errHigh).
class TErrSelectionNotEqual : public TError {
 public:
  explicit TErrSelectionNotEqual(const QString& ANumerPola);
};
