#pragma once

// The program's in-memory INI file: a pure in-memory INI text (the form data
// of the stand-alone forms, through Text and the typed reads and writes) or a
// file-backed INI file shared by every object open on the file.

#include "vosk2lib/FastMemIniCore.h"

// The program's INI file. Destruction saves pending changes; a failure there
// is reported with qWarning (callers that must know save with UpdateFile
// first).
class TFastMemIniFile : public TFastMemIniFileBase {
 public:
  explicit TFastMemIniFile(const QString& fileName = QString(), bool noWriteBOM = false,
                           TIniEncoding encoding = TIniEncoding::None);
  ~TFastMemIniFile() override;

  // "[" section "]" CR LF, then each line CR LF; no blank lines, no comments.
  QString Text() const { return TFastMemIniFileBase::Text(); }
  // Empties the loaded sections and puts the parsed text into the pending ones.
  void SetText(const QString& text) { TFastMemIniFileBase::SetText(text); }
  // Setting true makes every section pending, so the next save rewrites the
  // whole file; setting false does nothing.
  void SetModified(bool value) { TFastMemIniFileBase::SetModified(value); }
  void ModifiedClear() { ClearNew(); }
  // Commits and answers true when the file changed on disk since last seen.
  bool Refresh() { return TFastMemIniFileBase::Refresh(); }

  // The process default: "." decimals, no thousands separator, dates
  // "dd-MM-yyyy", times "hh:mm:ss".
  static const TFormatSettings& DefaultFormatSettings();
};
