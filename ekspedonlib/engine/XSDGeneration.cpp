#include "ekspedonlib/engine/UMRVXSDXML3.h"

// Generation of the e-declaration XML from the model. This unit is filled
// in with the generator; until then a model produces an empty document.

QString TMRVXSDXML::ReturnXML() {
  ElementPathStack.clear();
  ElementPath.clear();
  FLogicalXMLBody.clear();
  ReportedErrors.clear();
  return FLogicalXMLBody;
}
