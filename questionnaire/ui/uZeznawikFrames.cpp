/*
 * Font-size scaling of widget bounds, delegated entirely to ApplyUserFontSizeToBounds.
 */
#include "questionnaire/ui/uZeznawikFrames.h"

#include "formview/uFormView.h"

void ScaleByFontSize(QWidget* Widget, float Factor) { ApplyUserFontSizeToBounds(Widget, Factor); }
