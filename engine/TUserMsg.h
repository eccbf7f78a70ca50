#pragma once

#include <QString>

// The two wordings of a message: Def for the form view (may hold format
// placeholders), Zez for the questionnaire (empty: Def serves both).
struct TUserMsg {
  QString Def;
  QString Zez;
};
