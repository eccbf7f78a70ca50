#pragma once

// The built-in receipt filler: turns an e-declaration as sent and its
// official receipt (UPO) into the values of the printable receipt, lines of
// a box number, "=" and a text, in the order 1 to 13, 24, 23, 25, 21, 22.

#include <QString>
#include <QStringList>

// Appends the receipt values to Output; non-zero when Output holds a line.
// KodyUS: the office code lists' texts (version 4 first); Separator, when
// not empty, replaces the line breaks of line 22; DecodeName non-zero
// repairs the taxpayer's name (line 23) as UTF-8.
int WypelnijUPOWbudowane(QStringList& Output, const QString& XML, const QString& UPO, const QString& KodyUS,
                         const QString& Separator, int DecodeName);

// The pieces, for the receipt printouts and the tests.
namespace upo_impl {

// The document with its line breaks removed and &nbsp; &lt; &gt; resolved.
QString PrepareXML(const QString& XML);
// The receipt with &nbsp; &amp; &quot; &lt; &gt; resolved, then every
// "&#x" with exactly two hexadecimal digits and ";" made its character.
QString PrepareUPO(const QString& UPO);
// Text that came as UTF-8 bytes read one byte per character (Windows-1250)
// made right; any other text stays as it is.
QString RepairUtf8(const QString& text);
// The text between the first "<T>" and the first "</N>" (N: T up to its
// first blank), letter case ignored; empty when either is missing.
QString ReceiptElement(const QString& upo, const QString& T);
// The content of the first element named `name` (letter case ignored), or,
// when there is none, of the first element with its local name under any
// prefix or none; with attribute texts, the first whose start tag holds
// each. Empty when there is none.
QString DocumentElement(const QString& xml, const QString& name, const QStringList& attributes = {});
bool HasDocumentElement(const QString& xml, const QString& name, const QStringList& attributes = {});
// The office's name for a code in the code lists' text, or the code.
QString OfficeName(const QString& KodyUS, const QString& code);
// "<br>" made a line break, every line cut in pieces of 150 characters
// (a piece runs on through the first character that is no digit or letter
// among the next 10), joined and ended by CR LF; Separator replaces CR LF.
QString WrapReceiptText(const QString& text, const QString& Separator);

}  // namespace upo_impl
