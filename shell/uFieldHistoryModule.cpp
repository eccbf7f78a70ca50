/*
 * Keeps one list of remembered texts per field symbol and moves those lists to and from the
 * settings. A look-up maps the symbol to its history names first, then returns the entry already
 * held or makes one, so different symbols of one group end up with the same shared entry. Load
 * appends what the settings held without looking for entries already present, so it has to run
 * before the first look-up: an entry made earlier would hide the loaded one. Save and Clear both
 * write through the pending settings.
 */
#include "shell/uFieldHistoryModule.h"

#include "platform/TextFormat.h"
#include "shell/uSettingsModule.h"
#include "vosk2lib/UVosk2LibUtils.h"

namespace {

struct THistoryGroup {
  QStringList Symbols;
  QStringList Names;
};

// The first group listing the symbol wins, in any letter case. Two names in a group mark a
// combined entry.
const std::vector<THistoryGroup>& Groups() {
  static const std::vector<THistoryGroup> groups = {
      {{"nip", "pesel", "nip_pesel"}, {"nridentyfikacyjny"}},
      {{"imie", "imie1", "osobaRepr_imie"}, {"imie"}},
      {{"nazwisko", "nazwisko1", "osobaRepr_nazwisko"}, {"nazwisko"}},
      {{"imie_i_naz", "nazwisko_imie1", "osobaRepr_imie_nazwisko"}, {"imie", "nazwisko"}},
      {{"nazwa"}, {"NAZWA"}},
      {{"adres"}, {"ADRES"}},
  };
  return groups;
}

}  // namespace

TFieldHistoryModule::TFieldHistoryModule(TSettingsModule* SettingsModule) : FSettingsModule(SettingsModule) {}

QStringList TFieldHistoryModule::HistoryNames(const QString& Value) {
  for (const THistoryGroup& g : Groups())
    if (g.Symbols.contains(Value, Qt::CaseInsensitive)) return g.Names;
  return {Value};
}

std::shared_ptr<TFieldSymbol> TFieldHistoryModule::Find(const QString& Name) const {
  for (const auto& s : FFieldSymbols)
    if (s->Symbol.compare(Name, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

// "imie1" maps to the single name "imie" and returns that entry. "imie_i_naz" maps to two names,
// so it gets a read-only entry under its own symbol, linked to the entries "imie" and "nazwisko".
std::shared_ptr<TFieldSymbol> TFieldHistoryModule::GetFieldSymbol(const QString& Value) {
  if (Value.isEmpty()) return nullptr;
  const QStringList names = HistoryNames(Value);
  if (names.size() >= 2) {
    if (auto existing = Find(Value)) return existing;
    auto combined = std::make_shared<TFieldSymbol>();
    combined->Symbol = Value;
    combined->ReadOnly = true;
    // The recursion stops after one level, because "imie" and "nazwisko" each map to a single
    // name.
    for (const QString& n : names) combined->Linked.push_back(GetFieldSymbol(n));
    FFieldSymbols.push_back(combined);
    return combined;
  }
  if (auto existing = Find(names.first())) return existing;
  auto plain = std::make_shared<TFieldSymbol>();
  plain->Symbol = names.first();
  FFieldSymbols.push_back(plain);
  return plain;
}

void TFieldHistoryModule::Load() {
  if (!FSettingsModule) return;
  const QString stored = FSettingsModule->Saved().HistoryFields;
  if (stored.trimmed().isEmpty()) return;
  for (const QString& line : TextLines(DecodeTextBase64(stored))) {
    auto s = std::make_shared<TFieldSymbol>();
    // Only the first '=' separates symbol and texts; later ones belong to the texts.
    const qsizetype eq = line.indexOf(u'=');
    s->Symbol = eq < 0 ? QString() : line.left(eq);
    s->Items = FromCommaText(eq < 0 ? line : line.mid(eq + 1));
    FFieldSymbols.push_back(s);
  }
}

QString TFieldHistoryModule::StoredText() const {
  QString text;
  for (const auto& s : FFieldSymbols)
    if (!s->ReadOnly && !s->Items.isEmpty())
      text += s->Symbol + u'=' + ToCommaText(s->Items) + QStringLiteral("\r\n");
  return text;
}

void TFieldHistoryModule::Save() {
  const QString text = StoredText();
  if (text.isEmpty() || !FSettingsModule) return;
  FSettingsModule->Pending().HistoryFields = EncodeTextBase64(text);
  FSettingsModule->Save();
}

void TFieldHistoryModule::Clear() {
  // The lists are emptied in place, so whoever holds an entry sees it empty too.
  for (const auto& s : FFieldSymbols) s->Items.clear();
  if (!FSettingsModule) return;
  FSettingsModule->Pending().HistoryFields.clear();
  FSettingsModule->Save();
}

std::unique_ptr<IFieldHistoryModule> MakeFieldHistoryModule(TCore& Core) {
  return std::make_unique<TFieldHistoryModule>(Core.SettingsModule());
}

TFieldHistoryModule* FieldHistory() {
  return Core ? dynamic_cast<TFieldHistoryModule*>(Core->FieldHistoryModule()) : nullptr;
}
