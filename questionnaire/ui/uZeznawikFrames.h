#pragma once

// The frames that show questionnaire mirrors: the frame of one topic item
// and the frame that holds the items of a sub-collection. Topic units derive
// their frames from TZeznawikBaseFrame.

#include "questionnaire/ui/uZeznawikBaseFrame.h"

// Multiplies the position and size of a widget and of all its child widgets
// (recursively) by the user's font-size factor; nothing at the normal size.
void ScaleByFontSize(QWidget* Widget, float Factor);
