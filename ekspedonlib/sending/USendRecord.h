#pragma once

// The texts the sending library hands to its host and gets back: the send
// record (name=value lines: Type, States, IdRefs, TimeState, zip, Data), the
// send-entry list inside its Data, the authorization-data text, the
// multi-document XML result and the report text. Keys: ekspedonlib/interface/
// EkspedonLib_Intf.h (namespace ekspedon_keys).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace ekspedon {

// ---- Comma lists ---------------------------------------------------------------------

// States and IdRefs: an item holding a comma, a double quote, a blank or a
// control character is quoted (inner quotes doubled); one empty item is "".
QString EncodeCommaList(const QStringList& items);
// The entry list and each entry: only commas and double quotes force quotes.
QString EncodeStrictCommaList(const QStringList& items);
// Every comma list is read with commas as the only separators.
QStringList DecodeCommaList(const QString& text);

// ---- Send entries --------------------------------------------------------------------

// One transmission of a document.
struct TSendEntry {
  QString idRef;       // the gateway's reference number, or "?..." while waiting in the mailbox
  QDateTime czas;      // time of sending (wall clock, no time-zone meaning)
  int statusNo = 0;
  QString statusTx;
  bool test = false;   // sent to the test gateway
  QString XML;         // the document as sent, user-readable
  int CzyKorekta = 0;  // -1 when the flag was not recorded
  QString Uzasadnienie;
  QString UPO;         // the official receipt as received

  bool operator==(const TSendEntry&) const = default;
};

// "dd-MM-yy hh:mm:ss", the time left out at exactly midnight.
QString FormatSendTime(const QDateTime& time);
// That format (a year of more than two digits is taken as written, two
// digits are placed in the century window around `currentYear`); else a
// floating day count (days since 1899-12-30); an empty text gives day 0.
// False, with day 0, for any other text.
bool ParseSendTime(const QString& text, QDateTime& time, int currentYear);

// The nine items in their order, joined as a comma list, every CR LF removed.
QString EncodeSendEntry(const TSendEntry& entry);
// Missing or unreadable numbers give statusNo 0 and CzyKorekta -1.
TSendEntry DecodeSendEntry(const QString& text, int currentYear);

QString EncodeSendEntryList(const std::vector<TSendEntry>& entries);
// Items beginning with "idRef=," (entries without an identifier) are
// skipped unless `keepWithoutIdentifier`: the wizard keeps them, since
// they are the warning rows of a send that gave no identifier.
std::vector<TSendEntry> DecodeSendEntryList(const QString& text, int currentYear, bool keepWithoutIdentifier = false);

// ---- Packed Data ------------------------------------------------------------------------

// The zlib stream (best compression) of EF BB BF and the text's UTF-8 bytes,
// as upper-case hexadecimal, two digits per byte.
QString PackRecordData(const QString& entryList);
// The reverse: no bytes give ""; the inflated bytes are UTF-8 after
// EF BB BF, else Windows-1250. Text that is not hexadecimal and damaged
// streams raise EZLibError (vosk2lib/UVosk2ZLib.h); so does an entry list
// beyond the size limit.
QString UnpackRecordData(const QString& hexData);

// ---- The send record -----------------------------------------------------------------------

// A send record as name=value lines; names are looked up without regard to
// case, the order is the order in which the names were first written.
class TSendRecord {
 public:
  TSendRecord() = default;
  // Lines separated by CR LF (a lone LF or CR also ends a line); empty
  // lines are dropped.
  static TSendRecord FromText(const QString& text);

  bool HasKey(const QString& name) const;
  // "" when absent.
  QString Value(const QString& name) const;
  void SetValue(const QString& name, const QString& value);
  const QStringList& Lines() const { return lines_; }
  // The lines joined by CR LF.
  QString Text() const;

  // Data unpacked when zip is "1", else as it is (EZLibError on damage).
  QString EntryList() const;

 private:
  int IndexOf(const QString& name) const;
  QStringList lines_;
};

// ---- Other texts ---------------------------------------------------------------------------

// Every leading and every trailing CR LF pair removed.
QString TrimCRLF(const QString& text);

// One line "ID=document" per document with CR LF after each, the documents'
// outer CR LF pairs removed and every CR made U+02D9, every LF U+0163. A
// single document gives "ID=document" unchanged; none gives "".
QString EncodeMultiDocumentXML(const std::vector<std::pair<QString, QString>>& documents);

// The report window's lines joined with "<br>".
QString ReportText(const QStringList& lines);

// The authorization items for the document of form `formID`: the list
// itself when it holds KWOTAPOP, else the list stored under the form's ID
// (empty when there is none).
QStringList AuthenticationDataFor(const QString& text, const QString& formID);
// The value of a name=value item (name without regard to case); "" when absent.
QString ListValue(const QStringList& items, const QString& name);
// A tax or personal number without dashes and surrounding blanks.
QString CleanIdentNumber(const QString& number);

}  // namespace ekspedon
