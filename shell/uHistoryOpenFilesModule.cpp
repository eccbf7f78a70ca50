/*
 * Holds the list of opened paths in memory and writes it to the settings after each change. The
 * constructor decodes the saved value, and Add and Clear both end in Store. Without a settings
 * module the list still works but is not kept.
 */
#include "shell/uHistoryOpenFilesModule.h"

#include "platform/TextFormat.h"
#include "shell/uSettingsModule.h"
#include "vosk2lib/UVosk2LibUtils.h"

THistoryOpenFilesModule::THistoryOpenFilesModule(TSettingsModule* SettingsModule) : FSettingsModule(SettingsModule) {
  if (FSettingsModule) FHistory = Decode(FSettingsModule->Saved().HistoryFiles);
}

QString THistoryOpenFilesModule::Encode(const QStringList& List) {
  if (List.isEmpty()) return QString();
  QString s = EncodeTextBase64(ToCommaText(List));
  // The encoder breaks its output into lines, and this setting is a single line.
  s.remove(u'\r');
  s.remove(u'\n');
  return s.trimmed();
}

QStringList THistoryOpenFilesModule::Decode(const QString& Stored) {
  if (Stored.trimmed().isEmpty()) return {};
  // Whatever a hand-edited value decodes to is taken as it is.
  return FromCommaText(DecodeTextBase64(Stored));
}

void THistoryOpenFilesModule::Add(const QString& Path) {
  // Going from the end keeps the indexes still to be visited valid after a removal. With ten
  // entries, a new path makes eleven and the oldest is dropped.
  for (qsizetype i = FHistory.size() - 1; i >= 0; --i)
    if (FHistory[i].compare(Path, Qt::CaseInsensitive) == 0) FHistory.removeAt(i);
  FHistory.prepend(Path);
  while (FHistory.size() > kMaxCount) FHistory.removeLast();
  Store();
}

void THistoryOpenFilesModule::Clear() {
  FHistory.clear();
  Store();
}

void THistoryOpenFilesModule::Store() {
  if (!FSettingsModule) return;
  FSettingsModule->Pending().HistoryFiles = Encode(FHistory);
  FSettingsModule->Save();
}

std::unique_ptr<ICoreModule> MakeHistoryOpenFilesModule(TCore& Core) {
  return std::make_unique<THistoryOpenFilesModule>(Core.SettingsModule());
}

THistoryOpenFilesModule* HistoryOpenFiles() {
  return Core ? dynamic_cast<THistoryOpenFilesModule*>(Core->HistoryOpenFilesModule()) : nullptr;
}
