#pragma once

// The form-data text of a stand-alone form (PIT-OP, PIT-WZ), which writes
// its own sections and item lines instead of going through data-transfer
// forms: "[Formularze]" with the count first, then "[Form_<n>]" sections
// with their header keys and item lines, and optionally a stored send
// record section.
//
// Item values are what the user typed, so every value goes through the
// same quoting as the settlement's items: a value holding a comma or a
// double quote is quoted with inner quotes doubled, and line breaks become
// the text's line-break mark. Header keys are written as they are.
//
// Numbers and dates use the texts' own fixed format, never the program's:
// dates "dd-MM-yyyy", "." as decimal separator, no thousands separator.

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The fixed number and date format of the one-form texts.
const TFormatSettings& OneFormTextFormat();

class TOneFormText {
 public:
  // Starts the text with "[Formularze]" and "Count=<formCount>".
  explicit TOneFormText(int formCount = 1);

  // "[<name>]", e.g. "Form_1".
  void Section(const QString& name);
  // A header line "<key>=<value>" ("Symbol", "ID", "name", "Type", ...).
  void Key(const QString& key, const QString& value);
  // An item line "p<symbol>=<value>", the value quoted as needed.
  void Item(const QString& symbol, const QString& value);
  // A stored send record section "[<id>]" with the record's lines.
  void RecordSection(const QString& id, const QStringList& recordLines);

  const QStringList& Lines() const { return FLines; }
  // The lines joined by CR LF.
  QString Text() const;

  // The item value of one choice: "0" and one digit per option, "1" for a
  // ticked one ("01"/"00" for a single check box).
  static QString ChoiceText(std::initializer_list<bool> options);
  // An amount with `decimals` decimals in the texts' format ("1234.50").
  static QString AmountText(Currency value, int decimals = 2);
  // A date as "dd-MM-yyyy"; "" for an invalid date.
  static QString DateText(const QDate& date);

 private:
  QStringList FLines;
};
