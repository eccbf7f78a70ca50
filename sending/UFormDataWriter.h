#pragma once

// Writes the form-data text that the program hands to the sending library:
// one section "[Form_<ID>]" per form to send, its child forms' sections right
// after it, then the form's stored send record as "[<ID>]", and finally
// "[Formularze]" with "Count=<n>".
//
// The writer sees a form only through the small source interfaces below;
// the sending bridge adapts its data-transfer forms and items to them.

#include "platform/FormatSettings.h"
#include "platform/StoredSendRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The data type of a data-transfer item, in the data-transfer layer's order.
enum class TFormDataItemType { Text, Integer, Float, Currency, DateTime, Bits, Bool };

// What the writer reads of one data-transfer item.
class IFormDataSourceItem {
 public:
  virtual ~IFormDataSourceItem() = default;
  virtual QString GetSymbol() const = 0;
  virtual TFormDataItemType DataType() const = 0;
  // The value as text in the program's format (its decimal separator).
  virtual QString GetAsString() const = 0;
  // The value as a day number (days since 1899-12-30), 0 when empty.
  virtual double GetAsDate() const = 0;
  // The display text the item keeps (the value as the user sees it).
  virtual QString FormattedValue() const = 0;
};

// What the writer reads of one data-transfer form.
class IFormDataSourceForm {
 public:
  virtual ~IFormDataSourceForm() = default;
  virtual int ItemCount() const = 0;
  // Index from 0; none for an index that holds no item.
  virtual const IFormDataSourceItem* GetItem(int index) const = 0;
  virtual bool IsKorekta() const = 0;
  // The class name of the data-transfer form object; receipt annexes begin
  // with "TDataTransferUPO".
  virtual QString ClassName() const = 0;
};

// One form to write, with its child forms.
struct TFormDataWriterForm {
  QString ID;
  QString Symbol;
  QString Alias;
  QString Caption;
  // The send record stored with the form (top-level forms only): name=value
  // lines, or the hexadecimal text of the record's bytes.
  QString UPOData;
  const IFormDataSourceForm* Form = nullptr;
  std::vector<TFormDataWriterForm> Children;
};

// True for the class name of a receipt annex form (letter case ignored).
bool IsReceiptFormClass(const QString& className);

// StoredSendRecordLines (the lines of a stored send record) lives with the
// record's other readers in platform/StoredSendRecord.h.

class TFormDataWriter {
 public:
  // The name of the binding definition handed over for a form symbol, or
  // nothing when none was handed over.
  using TDefinitionNameLookup = std::function<std::optional<QString>(const QString& formSymbol)>;

  // `programFormat` is the format the items' texts are in (its decimal
  // separator is replaced by "." in float and amount values).
  explicit TFormDataWriter(TDefinitionNameLookup definitionName = {},
                           const TFormatSettings& programFormat = PolishFormatSettings());

  // Writes one form with its children and record; receipt forms are skipped
  // with their children. `parentID` is empty for a top-level form.
  void WriteFormSection(const TFormDataWriterForm& form, const QString& parentID = QString());
  // Appends "[Formularze]" and "Count=<number of form sections written>".
  void Finish();

  const QStringList& Lines() const { return lines_; }
  int SectionCount() const { return count_; }
  // The lines joined by CR LF.
  QString Text() const;

  // One item line ("p" + symbol + "=" + value parts), or nothing for an item
  // that is not written (Boolean items).
  std::optional<QString> ItemLine(const IFormDataSourceItem& item) const;

 private:
  TDefinitionNameLookup definitionName_;
  TFormatSettings programFormat_;
  QStringList lines_;
  int count_ = 0;
};

// A value part with its line breaks (CR LF, and a lone CR or LF, which
// would otherwise end the line) written as the form-data text's mark.
QString ProtectFormDataLineBreaks(QString s);

// Joins value parts: a part holding a comma or a double quote is quoted with
// inner quotes doubled.
QString JoinFormDataParts(const QStringList& parts);
