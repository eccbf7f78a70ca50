#pragma once

// The texts typed into the boxes, remembered per field symbol so that the
// boxes can offer them again. Boxes holding the same kind of data share one
// history: a symbol of one of the built-in groups (identification numbers,
// first names, surnames, names of organisations, addresses) uses the
// group's history, and the combined names read the first names and the
// surnames without keeping texts of their own. The histories are kept in
// the "HistroyFields" setting: a line "symbol=comma text" per symbol with
// texts, ended by CR LF, in the ANSI code page, Base64 with line breaks.

#include "opwz/UOPWZServices.h"
#include "shell/uFieldHistoryCore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TSettingsModule;

class TFieldHistoryModule : public IFieldHistoryModule {
 public:
  explicit TFieldHistoryModule(TSettingsModule* SettingsModule);

  // Reads the histories from the setting as read at start-up; a line
  // repeating a symbol makes a second entry, and look-ups find the first.
  void Load() override;
  // Writes the histories and saves the settings; with no texts at all the
  // stored value stays as it was.
  void Save() override;
  // Forgets every text, empties the stored value and saves the settings.
  void Clear();

  // The entry of a field symbol, made when first asked for; none for an
  // empty symbol. Entries live as long as the module.
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& Value);

  // The history names a symbol uses: the group's names, or the symbol.
  static QStringList HistoryNames(const QString& Value);
  // The stored form of the plain entries with texts ("" when none has).
  QString StoredText() const;

  const std::vector<std::shared_ptr<TFieldSymbol>>& FieldSymbols() const { return FFieldSymbols; }

 private:
  std::shared_ptr<TFieldSymbol> Find(const QString& Name) const;

  TSettingsModule* FSettingsModule;
  std::vector<std::shared_ptr<TFieldSymbol>> FFieldSymbols;
};

// The core's module, nullptr when it has none.
TFieldHistoryModule* FieldHistory();
