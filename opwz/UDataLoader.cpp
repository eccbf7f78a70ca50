/*
 * Keeps a form's values in one in-memory INI store that is created on first use and exchanged as a
 * whole through Text and SetText. Saving an edit picks an overload by its style, which writes the
 * typed value under the key and then the companion texts. Reading goes the other way: the typed
 * value is set first and the companions are laid over it. The reader has to match the style the
 * edit was saved with. Calls without a section use the current one, so it must be set before them.
 */
#include "opwz/UDataLoader.h"

#include "engine/uMRVarithmetic.h"
#include "platform/DayNumber.h"
#include "vosk2lib/UVosk2INIFiles.h"

TDataLoader::TDataLoader() = default;
TDataLoader::~TDataLoader() = default;

// All access goes through here, so even asking a new loader for its text creates the store.
TFastMemIniFile& TDataLoader::Ini() {
  if (!fini) fini = std::make_unique<TFastMemIniFile>();
  return *fini;
}

QString TDataLoader::Text() { return Ini().Text(); }
void TDataLoader::SetText(const QString& value) { Ini().SetText(value); }

void TDataLoader::AddCompanions(const QString& key, const QString& AsString, const QString& InputText) {
  if (!AsString.isEmpty()) Ini().WriteString(FCurrentSectionName, key + QStringLiteral("_v"), AsString);
  if (!InputText.isEmpty()) Ini().WriteString(FCurrentSectionName, key + QStringLiteral("_i"), InputText);
}

void TDataLoader::Add(const QString& key, const QString& text) { Ini().WriteString(FCurrentSectionName, key, text); }

void TDataLoader::Add(const QString& key, int value, const QString& InputText, const QString& AsString) {
  // Tells an untouched field from an entered zero. With value 0 and both texts empty the key gets
  // an empty string; with value 0 and shown text "0" it gets 0, plus "_v" holding "0". ReadInt for
  // an edit relies on this difference.
  if (value == 0 && InputText.isEmpty() && AsString.isEmpty())
    Ini().WriteString(FCurrentSectionName, key, QString());
  else
    Ini().WriteInteger(FCurrentSectionName, key, value);
  AddCompanions(key, AsString, InputText);
}

void TDataLoader::Add(const QString& key, const QString& AsString, const QString& InputText, Currency value) {
  // Compares the raw amount, so only an exact zero without texts is stored as empty.
  if (value.Raw() == 0 && InputText.isEmpty() && AsString.isEmpty())
    Ini().WriteString(FCurrentSectionName, key, QString());
  else
    Ini().WriteFloat(FCurrentSectionName, key, static_cast<double>(value.ToExtended()));
  AddCompanions(key, AsString, InputText);
}

void TDataLoader::Add(const QString& key, const QString& AsString, const QString& InputText,
                      const QDateTime& value) {
  if (!value.isValid() && InputText.isEmpty() && AsString.isEmpty())
    Ini().WriteString(FCurrentSectionName, key, QString());
  else
    Ini().WriteDateTime(FCurrentSectionName, key, value);
  AddCompanions(key, AsString, InputText);
}

void TDataLoader::Add(const QString& key, bool value) { Ini().WriteBool(FCurrentSectionName, key, value); }

void TDataLoader::Add(const QString& key, TEditModel& edit) {
  switch (edit.EditStyle()) {
    case es_text: Add(key, edit.Text()); break;
    case es_date: {
      const double d = edit.Date();
      // Date() returns 0 for empty and for unreadable text; both become an invalid QDateTime,
      // which the overload stores as an empty string if there are no texts either.
      Add(key, edit.Text(), edit.InputText(), d == 0 ? QDateTime() : DayNumberToDateTime(d));
      break;
    }
    case es_curr: Add(key, edit.Text(), edit.InputText(), edit.Curr()); break;
    // This overload takes the input text before the shown text, the reverse of the date and amount
    // overloads. Both are QString, so the compiler would not notice a swap.
    case es_int: Add(key, edit.Int(), edit.InputText(), edit.Text()); break;
  }
}

// Must run after the typed setter, because the stored shown text replaces the one the setter
// formatted: an amount saved as "12,5" comes back like that even if SetCurr wrote "12,50". Without
// a stored shown text the setter's result stays. The input text is assigned even when empty, so
// none is left from earlier data.
void TDataLoader::ReadCompanions(const QString& key, TEditModel& edit) {
  const QString shown = Ini().ReadString(FCurrentSectionName, key + QStringLiteral("_v"), QString());
  if (!shown.isEmpty()) edit.SetText(shown);
  edit.SetInputText(Ini().ReadString(FCurrentSectionName, key + QStringLiteral("_i"), QString()));
}

void TDataLoader::ReadString(const QString& key, TEditModel& edit) { edit.SetText(ReadString(key)); }

void TDataLoader::ReadDate(const QString& key, TEditModel& edit) {
  const QDateTime d = ReadDate(key);
  if (d.isValid())
    edit.SetDate(DateTimeToDayNumber(d));
  else
    edit.SetText(QString());
  ReadCompanions(key, edit);
}

void TDataLoader::ReadInt(const QString& key, TEditModel& edit) {
  // Looks at the raw string first, since the numeric read falls back to 0 and an empty field would
  // otherwise come back showing "0".
  if (!ReadString(key).isEmpty())
    edit.SetInt(ReadInt(key));
  else
    edit.SetText(QString());
  ReadCompanions(key, edit);
}

void TDataLoader::ReadCurr(const QString& key, TEditModel& edit) {
  if (!ReadString(key).isEmpty())
    edit.SetCurr(ReadCurr(key));
  else
    edit.SetText(QString());
  ReadCompanions(key, edit);
}

bool TDataLoader::ReadBool(const QString& SectionName, const QString& key) {
  return Ini().ReadBool(SectionName, key, false);
}

Currency TDataLoader::ReadCurr(const QString& SectionName, const QString& key) {
  return ExtendedToCurrency(Ini().ReadFloat(SectionName, key, 0));
}

QDateTime TDataLoader::ReadDate(const QString& SectionName, const QString& key) {
  return Ini().ReadDateTime(SectionName, key, QDateTime());
}

int TDataLoader::ReadInt(const QString& SectionName, const QString& key) {
  return Ini().ReadInteger(SectionName, key, 0);
}

QString TDataLoader::ReadString(const QString& SectionName, const QString& key) {
  return Ini().ReadString(SectionName, key, QString());
}

void TDataLoader::WriteBool(const QString& SectionName, const QString& key, bool Value) {
  Ini().WriteBool(SectionName, key, Value);
}
void TDataLoader::WriteCurr(const QString& SectionName, const QString& key, Currency Value) {
  Ini().WriteFloat(SectionName, key, static_cast<double>(Value.ToExtended()));
}
void TDataLoader::WriteDate(const QString& SectionName, const QString& key, const QDateTime& Value) {
  Ini().WriteDateTime(SectionName, key, Value);
}
void TDataLoader::WriteInt(const QString& SectionName, const QString& key, int Value) {
  Ini().WriteInteger(SectionName, key, Value);
}
void TDataLoader::WriteString(const QString& SectionName, const QString& key, const QString& Value) {
  Ini().WriteString(SectionName, key, Value);
}
