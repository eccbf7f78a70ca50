#pragma once

#include "engine/TError.h"

class TFormNode;

// The calculation is kept off a field by the items its user entered into the
// field's sumator (errHigh). The texts start with the description of the
// first described sumator item, in double quotes.
class TErrValueNotEqual2 : public TError {
 public:
  TErrValueNotEqual2(const TFormNode* PoleFormularza, const QString& ANumerPola);
};
