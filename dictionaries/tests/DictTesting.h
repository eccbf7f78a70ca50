#pragma once

// Small dictionary fixtures: a table's lines packed as a resource, loaded
// into a table class, with a probe that reads the cursor row's fields by
// name.

#include "dictionaries/SynDictionary.h"
#include "platform/CodePage.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace dict_testing {

// The lines (written in UTF-8 here) as the program carries a table:
// Windows-1250, CR LF after every line, one zlib stream.
inline QByteArray PackedDict(const QStringList& lines) {
  QByteArray text;
  for (const QString& line : lines) text += UnicodeToCp1250(line) + "\r\n";
  return ZLibCompress(text);
}

// A table class with its cursor row readable by field name.
template <class TBase>
class TProbe : public TBase {
 public:
  using TBase::TBase;
  QString Text(const char* field) const { return this->FieldText(this->FindField(field)); }
  double Float(const char* field) const { return this->FieldFloat(this->FindField(field)); }
  std::int64_t Integer(const char* field) const { return this->FieldInteger(this->FindField(field)); }
  bool Boolean(const char* field) const { return this->FieldBoolean(this->FindField(field)); }
  bool HasField(const char* field) const { return this->FindField(field) >= 0; }
  QString Normalized(const QString& s) const { return this->NormalizeSearchText(s); }
  int CurrentRow() const { return this->LoadCurrentRow(); }
};

template <class T>
std::shared_ptr<T> LoadDict(const QStringList& lines, const QString& name = QStringLiteral("Test"), bool mf = false) {
  auto table = std::make_shared<T>(mf, name, QString(), false);
  table->InitializeFrom(PackedDict(lines));
  return table;
}

}  // namespace dict_testing
