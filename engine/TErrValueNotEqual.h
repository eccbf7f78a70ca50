#pragma once

#include "engine/TError.h"

// A locked or entered value differs from the calculated one (errHigh).
class TErrValueNotEqual : public TError {
 public:
  explicit TErrValueNotEqual(const QString& ANumerPola);
};
