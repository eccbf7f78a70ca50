#pragma once

#include "engine/TError.h"

// A required node is empty (errLow).
class TErrDataRequired : public TError {
 public:
  explicit TErrDataRequired(const QString& AFieldCaption);
};
