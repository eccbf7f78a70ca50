#pragma once

// What the edits of the stand-alone forms (PIT-OP, PIT-WZ) know, apart from
// drawing: the kind of content, typed reads and writes in the edit's own
// fixed format, the standing and the temporary error, the hints, what a
// typed key becomes, what entering and leaving do, the check of a birth date
// against a PESEL, and the field history. The window's QLineEdit holds one
// TEditModel and shows what it says; tests drive the model alone.

#include "opwz/UOPWZServices.h"
#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum TEditStyle { es_text, es_date, es_curr, es_int };

inline const QString kErrNieRozpoznajeKwoty = QStringLiteral("Nie rozpoznaję kwoty");
inline const QString kErrNieRozpoznajeDaty = QStringLiteral("Nie rozpoznaję daty");
inline const QString kErrNieRozpoznajeLiczby = QStringLiteral("Nie rozpoznaję liczby");
inline const QString kErrPESELDataNiezgodne = QStringLiteral("Podana data urodzenia i numer PESEL są niezgodne.");

class TEditModel {
 public:
  TEditModel();

  // ---- content ------------------------------------------------------------------
  const QString& Text() const { return FText; }
  // Marks the edit modified when the text differs; clears the temporary error.
  void SetText(const QString& value);
  TEditStyle EditStyle() const { return FEditStyle; }
  void SetEditStyle(TEditStyle value);
  // Characters a user may type; empty allows everything.
  const QString& FilterChar() const { return FFilterChar; }
  void SetFilterChar(const QString& value) { FFilterChar = value; }
  bool RightAligned() const { return FEditStyle == es_curr || FEditStyle == es_int; }

  const QString& ShortDateFormat() const { return FS.ShortDateFormat; }
  // Switches to es_date; the focused hint reads the format ("dzień-miesiąc-rok").
  void SetShortDateFormat(const QString& value);
  QChar DateSeparator() const { return FS.DateSeparator; }
  void SetDateSeparator(QChar value) { FS.DateSeparator = value; }
  QChar DecimalSeparator() const { return FS.DecimalSeparator; }
  void SetDecimalSeparator(QChar value);
  int Dec() const { return FDec; }
  void SetDec(int value) { FDec = value; }

  // Typed reads: each sets or clears the standing error.
  Currency Curr();
  double Date();  // a day number, 0 for none
  int Int();
  void SetCurr(Currency value);
  void SetDate(double value);
  void SetInt(int value);

  const QString& InputText() const { return FInputText; }
  void SetInputText(const QString& value) { FInputText = value; }

  // ---- errors and hints ---------------------------------------------------------
  const QString& ErrorText() const { return FErrorText; }
  void SetErrorText(const QString& value) { FErrorText = value; }
  const QString& ErrorTextTemp() const { return FErrorTextTemp; }
  void SetErrorTextTemp(const QString& value) { FErrorTextTemp = value; }
  // The temporary error when there is one, else the standing one.
  QString EffectiveError() const { return FErrorTextTemp.isEmpty() ? FErrorText : FErrorTextTemp; }
  // Shown over the edit while it has no focus.
  bool ShowsError() const { return !FFocused && !EffectiveError().isEmpty(); }

  const QString& IntLabelText() const { return FIntLabelText; }
  void SetIntLabelText(const QString& value) { FIntLabelText = value; }
  const QString& IntFocusedText() const { return FIntFocusedText; }
  void SetIntFocusedText(const QString& value) { FIntFocusedText = value; }
  bool ShowsIntLabel() const;
  bool ShowsIntFocusedLabel() const;

  bool IsModified() const { return FIsModified; }
  void SetIsModified(bool value) { FIsModified = value; }
  bool Focused() const { return FFocused; }

  bool IsSumatorEnabled() const { return FIsSumatorEnabled; }
  void SetIsSumatorEnabled(bool value) { FIsSumatorEnabled = value; }
  bool IsCalendarEnabled() const { return FIsCalendarEnabled; }
  void SetIsCalendarEnabled(bool value) { FIsCalendarEnabled = value; }

  // ---- partners, history ----------------------------------------------------------
  // On a birth-date edit: the PESEL edit it is checked against (links both ways).
  void SetPESELField(TEditModel* value);
  TEditModel* PESELField() const { return FPESELField; }
  TEditModel* DataUrField() const { return FDataUrField; }
  // The field-history entry of the symbol (none without services or symbol).
  void SetSlownikSymbol(const QString& value, IOPWZServices* services);
  const QString& SlownikSymbol() const { return FSlownikSymbol; }

  // ---- keys, focus --------------------------------------------------------------------
  // What a typed character becomes: nothing (dropped) or the character to
  // insert (separators mapped, filters applied).
  std::optional<QChar> TypedChar(QChar c) const;
  void Enter();
  // The leaving steps: normalising, the PESEL check and the history record.
  void Leave(IOPWZServices* services);
  // The birth-date check against the PESEL partner (on a birth-date edit).
  void ComparePESELToDate();
  // Enter in a PESEL edit runs its partner's check.
  void EnterKey();

  // The calendar and sum buttons beside the focused edit.
  bool ShowsCalendarButton() const { return FFocused && FIsCalendarEnabled; }
  bool ShowsSumatorButton() const { return FFocused && FIsSumatorEnabled; }
  // Drawn fully opaque only under the mouse while the calendar is on or
  // the edit holds no sum yet.
  bool ButtonHalfTransparent() const {
    return FIsCalendarEnabled || !FInputText.startsWith(QLatin1String("SUMATOR="));
  }
  // The calendar opened with the edit's date (or today): the chosen date
  // becomes the text and the input text. False when nothing was chosen.
  bool CalendarClick(IOPWZServices* services);
  // The sum editor opened with the edit's formula: the total becomes the
  // text (empty for 0) and "SUMATOR=" + the new formula the input text.
  // An input text that holds no sum gives no action.
  bool SumatorClick(IOPWZServices* services);

  // The form-view format of the calendar and the birth-date check.
  static const TFormatSettings& FormViewFormat();

 private:
  QString FText;
  TEditStyle FEditStyle = es_text;
  QString FFilterChar;
  TFormatSettings FS;
  int FDec = 2;
  QString FInputText;
  QString FErrorText;
  QString FErrorTextTemp;
  QString FIntLabelText;
  QString FIntFocusedText;
  bool FIsModified = false;
  bool FFocused = false;
  bool FIsSumatorEnabled = false;
  bool FIsCalendarEnabled = false;
  TEditModel* FPESELField = nullptr;
  TEditModel* FDataUrField = nullptr;
  QString FSlownikSymbol;
  std::shared_ptr<TFieldSymbol> FFieldSymbol;
};

// What a check box of the stand-alone forms knows apart from drawing: its
// state and its temporary error, shown as a red frame. One message spread
// over a group of boxes (the boxes under the same parent, which the owner
// lists in Siblings) disappears from all of them when it is cleared on one.
class TCheckBoxModel {
 public:
  bool IsChecked() const { return FIsChecked; }
  // Clears the temporary error.
  void SetIsChecked(bool value);
  const QString& ErrorTextTemp() const { return FErrorTextTemp; }
  // The box's error is its temporary error.
  const QString& ErrorText() const { return FErrorTextTemp; }
  // Clearing also clears every sibling that carries the same text.
  void SetErrorTextTemp(const QString& value);
  bool ShowsErrorFrame() const { return !FErrorTextTemp.isEmpty(); }
  bool Focused() const { return FFocused; }
  // Entering and leaving clear the temporary error.
  void Enter();
  void Leave();

  // The other boxes under the same parent (this one may be among them).
  std::vector<TCheckBoxModel*> Siblings;

 private:
  bool FIsChecked = false;
  bool FFocused = false;
  QString FErrorTextTemp;
};

// The text's digits "0" to "9", in order.
QString OnlyDigits(const QString& text);

// True when the code is not blank and names an office of the list, else
// when the name is the office's address text or its name (letter case
// ignored).
bool UrzadSkarbowyRozpoznany(const QString& code, const QString& name,
                             const std::vector<TUrzadSkarbowyRecord>& offices);
