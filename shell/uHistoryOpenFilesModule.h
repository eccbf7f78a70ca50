#pragma once

// The recently opened settlement files, newest first and at most ten,
// kept in the "HistoryFiles" setting: the list's comma text in the ANSI
// code page, Base64 without line breaks. Every change saves the settings.

#include "shell/uCore.h"

#include <QStringList>

class TSettingsModule;

class THistoryOpenFilesModule : public ICoreModule {
 public:
  static constexpr int kMaxCount = 10;

  // Reads the saved list at once.
  explicit THistoryOpenFilesModule(TSettingsModule* SettingsModule);

  // Puts the path at the top, dropping every entry equal to it in any
  // letter case, and keeps the ten newest.
  void Add(const QString& Path);
  void Clear();
  int Count() const { return int(FHistory.size()); }
  // 0 is the newest.
  QString Items(int Index) const { return FHistory.value(Index); }
  const QStringList& History() const { return FHistory; }

  // The stored form of a list and the list of a stored form.
  static QString Encode(const QStringList& List);
  static QStringList Decode(const QString& Stored);

 private:
  void Store();

  TSettingsModule* FSettingsModule;
  QStringList FHistory;
};

// The module as the core builds it by default.
std::unique_ptr<ICoreModule> MakeHistoryOpenFilesModule(TCore& Core);
// The core's module, nullptr when it has none.
THistoryOpenFilesModule* HistoryOpenFiles();
