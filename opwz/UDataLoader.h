#pragma once

// Saves and restores the data of a stand-alone form as an INI text: plain
// values, and for typed edits the value with the shown text ("<key>_v") and
// the text that was entered besides it ("<key>_i"), each kept only when not
// empty. Everything goes to the current section unless a section is named.

#include "opwz/UOPWZControls.h"
#include "platform/Currency.h"

#include <QDateTime>
#include <QString>

#include <memory>

class TFastMemIniFile;

class TDataLoader {
 public:
  TDataLoader();
  ~TDataLoader();
  TDataLoader(const TDataLoader&) = delete;
  TDataLoader& operator=(const TDataLoader&) = delete;

  const QString& CurrentSectionName() const { return FCurrentSectionName; }
  void SetCurrentSectionName(const QString& value) { FCurrentSectionName = value; }
  QString Text();
  void SetText(const QString& value);

  void Add(const QString& key, const QString& text);
  void Add(const QString& key, const char* text) { Add(key, QString::fromUtf8(text)); }
  void Add(const QString& key, int value, const QString& InputText, const QString& AsString);
  void Add(const QString& key, const QString& AsString, const QString& InputText, Currency value);
  void Add(const QString& key, const QString& AsString, const QString& InputText, const QDateTime& value);
  void Add(const QString& key, bool value);
  // By the edit's style: its text, or its typed value with its texts.
  void Add(const QString& key, TEditModel& edit);

  void ReadString(const QString& key, TEditModel& edit);
  void ReadDate(const QString& key, TEditModel& edit);
  void ReadInt(const QString& key, TEditModel& edit);
  void ReadCurr(const QString& key, TEditModel& edit);

  bool ReadBool(const QString& key) { return ReadBool(FCurrentSectionName, key); }
  Currency ReadCurr(const QString& key) { return ReadCurr(FCurrentSectionName, key); }
  QDateTime ReadDate(const QString& key) { return ReadDate(FCurrentSectionName, key); }
  int ReadInt(const QString& key) { return ReadInt(FCurrentSectionName, key); }
  QString ReadString(const QString& key) { return ReadString(FCurrentSectionName, key); }
  bool ReadBool(const QString& SectionName, const QString& key);
  Currency ReadCurr(const QString& SectionName, const QString& key);
  QDateTime ReadDate(const QString& SectionName, const QString& key);
  int ReadInt(const QString& SectionName, const QString& key);
  QString ReadString(const QString& SectionName, const QString& key);

  void WriteBool(const QString& SectionName, const QString& key, bool Value);
  void WriteCurr(const QString& SectionName, const QString& key, Currency Value);
  void WriteDate(const QString& SectionName, const QString& key, const QDateTime& Value);
  void WriteInt(const QString& SectionName, const QString& key, int Value);
  void WriteString(const QString& SectionName, const QString& key, const QString& Value);

 private:
  TFastMemIniFile& Ini();
  void AddCompanions(const QString& key, const QString& AsString, const QString& InputText);
  void ReadCompanions(const QString& key, TEditModel& edit);

  std::unique_ptr<TFastMemIniFile> fini;
  QString FCurrentSectionName;
};
