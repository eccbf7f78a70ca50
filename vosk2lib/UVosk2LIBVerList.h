#pragma once

// The update check: the request to the update server, its answer (one zlib
// stream of UTF-8 lines of comma-separated items) and the sorted, filtered
// list of the versions offered.

#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include <QList>
#include <QString>

#include <stdexcept>

struct TRecordVersion {
  QString wersja;   // up to four numbers separated by "."
  QString url;      // where the version is downloaded from
  QString opis;     // description
  QString data;     // release date "yyyy-mm-dd", empty without a date item
  QString AppName;  // application name
  friend bool operator==(const TRecordVersion&, const TRecordVersion&) = default;
};

// Raised by Filtruj for a date item that is no calendar date.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFiltr {
 public:
  QString FromVersion;
  QString ToVersion;
  QString FromDate;
  QString ToDate;
  void Clear() {
    FromVersion.clear();
    ToVersion.clear();
    FromDate.clear();
    ToDate.clear();
  }
};

enum class TSortType { stVersion, stDate };

// One answer line as a record: the items split (quotes and doubled quotes
// honoured, blanks kept), the description's marker text removed, the date
// item decoded. Raises EConvertError for a date item that is no date.
TRecordVersion ParseVersionLine(const QString& line);
// The MS-DOS packed date-and-time in `value` as "yyyy-mm-dd" (the time half
// is ignored); empty when it is no calendar date.
QString DosDateText(qint64 value);
// The header line of an answer.
bool IsVersionListHeader(const QString& line);

class TListVersions {
 public:
  TListVersions() = default;

  QString AsString() const { return FMainText; }
  // Stores the answer text; the records are rebuilt only by Filtruj.
  void SetAsString(const QString& text) { FMainText = text; }
  // How Filtruj sorts; stVersion for a new list.
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType sortType) { FSortType = sortType; }
  int Count() const { return int(FVerList.size()); }
  TRecordVersion GetItems(int index) const { return FVerList.at(index); }
  TFiltr& Filtr() { return FFiltr; }
  const TFiltr& Filtr() const { return FFiltr; }

  // Rebuilds the records from the answer text (blank lines skipped), sorts
  // them newest first and drops those outside the filter. With no answer
  // text the records stay. A date that is no date raises EConvertError and
  // leaves the records read before it, unsorted and unfiltered.
  void Filtruj();

 private:
  QString FMainText;
  QList<TRecordVersion> FVerList;
  TFiltr FFiltr;
  TSortType FSortType = TSortType::stVersion;
};

// Where and how the update request is sent.
struct TUpdateRequestSettings {
  // The update server's base address, e.g. "http://host" (no trailing "/").
  QString BaseAddress;
  // The program's own file version; empty: the "FileVersion" of the
  // program's version information.
  QString OwnFileVersion;
  TInternetSettingsOptions InternetOptions = ProgramInternetSettingsOptions();
};

// Asks the update server for the versions offered; true when a non-empty
// answer was handed to `Versions` (its text, stVersion, and FromVersion the
// program's own version). False on every failure, the list then untouched.
// Raises nothing; never changes the process's current folder.
bool DownloadListVersions(const QString& Symbol, const QString& UniqueID, TListVersions& Versions,
                          const QString& InternetSettings, const TUpdateRequestSettings& request);

// The request's address: base + "/external/ask.php?ask=4&p1=<Symbol>&p2=0&arch=zip&ID="<UniqueID>"".
QString VersionListRequestUrl(const QString& baseAddress, const QString& Symbol, const QString& UniqueID);
