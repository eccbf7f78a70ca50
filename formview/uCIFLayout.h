#pragma once

// A control-layout line read into the layout settings of one field control,
// and the kind of visual control the line asks for. Model code: no widgets.
//
// Decimals of a layout are stored with a decimal comma ("703,5"); they are
// read with "," whatever the program's number format, and a "." is accepted
// as well, so a page builds under any locale.

#include "vosk2lib/UVosk2LIBVerList.h"  // EConvertError

#include <QString>
#include <QStringList>

// The forced kind of a field's visual control; also the values of the key
// "cCIFControlType=".
enum class TControlType { ctUndef = 0, ctFormulEdit = 1, ctFormulMemo = 2, ctFormulCheckBox = 3, ctFormulComboBox = 4 };

// The settings of one layout line, named after their keys.
struct TCIFSettings {
  int PageNr = 0;
  QString Symbol;
  float PosX = 0;
  float PosY = 0;
  float Width = 0;  // already narrowed by a positive RightMargin
  float Height = 0;
  bool UnderLine = false;
  bool Enabled = true;
  bool LowOpacity = false;
  int MaxLines = 0;
  int MaxLength = 0;
  bool Zaznaczenie = true;
  TControlType ControlType = TControlType::ctUndef;
  QString Symbol1;  // "symbol1=": the history symbol
  QString TextNrp;  // "nrTx=": the printed number label, kept only
  int RightMargin = 0;
  bool Rectangle = false;
  bool ShowInPrintMode = true;
  QString Link;    // trimmed
  QString LinkID;  // trimmed
};

// Reads `line`. A required key that is missing or holds no valid value of
// its type raises EConvertError naming the text;
// unknown keys and items without "=" are ignored. "cCIFControlType=" that
// is no integer, or no value of TControlType, reads as ctUndef.
TCIFSettings ReadCIFSettings(const QString& line);

// The layout number readers on their own (a decimal with "," or ".", an
// integer, a logical value "0"/other integer/True/False); false when the
// text is no such value.
bool TryCIFStrToFloat(const QString& text, float& value);
bool TryCIFStrToInt(const QString& text, int& value);
bool TryCIFStrToBool(const QString& text, bool& value);

// A control of a sub-field panel without a history symbol of its own takes
// the one of the field that owns the panel when both edit the same analytic
// item (the same, non-empty analytic identifier).
void TakeOwnerHistorySymbol(TCIFSettings& settings, const QString& analytic, const QString& ownerSymbol1,
                            const QString& ownerAnalytic);

// What a line becomes. For ctUndef in this order: a shaded rectangle, a link
// area, a check box (a "_" in the symbol), a multi-line edit (MaxLines
// neither 0 nor 1), a single-line edit. The forced types name their control.
enum class TCIFControlKind { Rectangle, Link, CheckBox, Memo, Edit, ComboBox };
TCIFControlKind CIFControlKind(const TCIFSettings& settings);
// A rectangle or a link line is no form field: it binds no item.
inline bool IsCIFFormulField(const TCIFSettings& s) { return !s.Rectangle && s.Link.isEmpty(); }

// The lines of a layout text (CR LF or LF), without a final empty line. The
// first line is the coordinate space ("1500,2120"); every further one a
// control.
QStringList CIFLayoutLines(const QString& text);
