#pragma once

// The engine's date settings: the number-and-date format record with which
// date fields show and read dates. Polish by default (short date format
// "dd.MM.yyyy", separator "."); the data-transfer layer's SetDateFormatSettings
// hands in the form view's date separator and short date format through
// SetEngineDateFormatSettings.
//
// The engine-wide record is guarded (a second settlement may be computed on
// another thread). Every tree takes its own copy when it is made
// (TGlobalSettings::DateFormatSettings) and may be given another one.

#include "platform/FormatSettings.h"

#include <QChar>
#include <QString>

// A copy of the engine-wide record.
TFormatSettings EngineDateFormatSettings();
// Sets the date separator and the short date format of the engine-wide
// record; trees made afterwards take them.
void SetEngineDateFormatSettings(QChar pDateSeparator, const QString& pShortDateFormat);
