/*
 * Turns a tree of forms into the flat, line-based text for the sending library. WriteFormSection
 * writes a form's header and item lines, then recurses into its children, and adds the stored
 * record last. ItemLine builds each value from the raw value and the display text, passing the
 * parts through line-break protection and quoting. Lines and the section count accumulate in the
 * writer, so Finish belongs after the last form.
 */
#include "sending/UFormDataWriter.h"

#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include "platform/DayNumber.h"

#include <QDate>

#include <cmath>

QString ProtectFormDataLineBreaks(QString s) {
  // The pair is replaced first; otherwise one CR LF would turn into two marks.
  const QString mark{QChar(formdata_marks::LineBreakMark)};
  s.replace(QLatin1String("\r\n"), mark);
  s.replace(QLatin1Char('\r'), mark);
  s.replace(QLatin1Char('\n'), mark);
  return s;
}

namespace {

// The date of a day number; the time of day is dropped.
QString DayNumberText(double day) {
  const QDate date = DayNumberToDate(day);
  return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

}  // namespace

bool IsReceiptFormClass(const QString& className) {
  return className.startsWith(QLatin1String("tdatatransferupo"), Qt::CaseInsensitive);
}

QString JoinFormDataParts(const QStringList& parts) {
  QString out;
  for (qsizetype k = 0; k < parts.size(); ++k) {
    const QString& p = parts[k];
    if (k > 0) out += QChar(formdata_marks::PartSeparator);
    const QChar quote(formdata_marks::Quote);
    // The parts a,b and c give "a,b",c and the single part 5" gives "5""". Without the quotes, a
    // comma inside a value would read as the start of another part.
    if (p.contains(QChar(formdata_marks::PartSeparator)) || p.contains(quote)) {
      QString quoted = p;
      quoted.replace(quote, QString(2, quote));
      out += quote + quoted + quote;
    } else {
      out += p;
    }
  }
  return out;
}

TFormDataWriter::TFormDataWriter(TDefinitionNameLookup definitionName, const TFormatSettings& programFormat)
    : definitionName_(std::move(definitionName)), programFormat_(programFormat) {}

std::optional<QString> TFormDataWriter::ItemLine(const IFormDataSourceItem& item) const {
  QString v;
  switch (item.DataType()) {
    case TFormDataItemType::Bool: return std::nullopt;
    case TFormDataItemType::Text:
    case TFormDataItemType::Integer:
    case TFormDataItemType::Bits: v = item.GetAsString(); break;
    case TFormDataItemType::Float:
    case TFormDataItemType::Currency: {
      v = item.GetAsString();
      // Only the decimal separator changes, so 1234,50 becomes 1234.50; a text without one stays
      // as it is.
      const qsizetype sep = v.indexOf(programFormat_.DecimalSeparator);
      if (sep >= 0) v[sep] = QLatin1Char('.');
      break;
    }
    case TFormDataItemType::DateTime: {
      const double day = item.GetAsDate();
      v = day == 0 ? QString() : DayNumberText(day);
      break;
    }
  }
  // The comparison uses the converted value. An amount 1234,50 displayed the same way is compared
  // as 1234.50, differs, and so both parts are written.
  const QString d = item.FormattedValue();
  bool same;
  if (v.isEmpty() && d.isEmpty())
    same = true;
  else if (v.isEmpty() || d.isEmpty())
    same = false;
  else
    same = v.compare(d, Qt::CaseInsensitive) == 0;

  // Equal texts give one part, in the display's letter case. A text item with only a display text
  // writes it twice, plain and prefixed, while two empty texts leave nothing after the equals
  // sign.
  QStringList parts;
  if (!v.isEmpty())
    parts << (same ? d : v);
  else if (item.DataType() == TFormDataItemType::Text && !d.isEmpty())
    parts << d;
  if (!same) parts << formdata_marks::DisplayPartPrefix + d;
  for (QString& p : parts) p = ProtectFormDataLineBreaks(p);
  return QStringLiteral("p") + item.GetSymbol() + QLatin1Char('=') + JoinFormDataParts(parts);
}

void TFormDataWriter::WriteFormSection(const TFormDataWriterForm& form, const QString& parentID) {
  // Leaving before the count and the recursion keeps receipt forms and their children out of both
  // the text and Count.
  if (form.Form && IsReceiptFormClass(form.Form->ClassName())) return;

  std::optional<QString> definition;
  if (parentID.isEmpty() && definitionName_) definition = definitionName_(form.Symbol);

  lines_ << QStringLiteral("[Form_") + form.ID + QLatin1Char(']');
  lines_ << QStringLiteral("symbol=") + form.Symbol;
  lines_ << QStringLiteral("ID=") + form.ID;
  lines_ << QStringLiteral("Alias=") + form.Alias;
  if (definition) lines_ << QStringLiteral("DigXName=") + *definition;
  lines_ << QStringLiteral("name=") + form.Caption;
  lines_ << QStringLiteral("Type=01");
  if (!parentID.isEmpty()) lines_ << QStringLiteral("MDID=") + parentID;
  if (form.Form && form.Form->IsKorekta()) lines_ << QStringLiteral("Korekta=1");
  if (form.Form) {
    const int n = form.Form->ItemCount();
    for (int i = 0; i < n; ++i) {
      const IFormDataSourceItem* item = form.Form->GetItem(i);
      if (!item) continue;
      if (auto line = ItemLine(*item)) lines_ << *line;
    }
  }
  ++count_;

  // Children follow as sections of their own, tied to this form by MDID.
  for (const TFormDataWriterForm& child : form.Children) WriteFormSection(child, form.ID);

  if (!form.UPOData.isEmpty()) {
    lines_ << QLatin1Char('[') + form.ID + QLatin1Char(']');
    lines_ << StoredSendRecordLines(form.UPOData);
  }
}

void TFormDataWriter::Finish() {
  lines_ << QStringLiteral("[Formularze]");
  lines_ << QStringLiteral("Count=") + QString::number(count_);
}

QString TFormDataWriter::Text() const { return lines_.join(QLatin1String("\r\n")); }
