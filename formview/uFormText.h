#pragma once

// The form-text format of the sub-field panels' layouts, read into a plain
// object tree (model code, no widgets):
//
//   object [Name:] TClassName
//     Dotted.Property.Path = value
//     object TChild ... end
//   end
//
// A value is a number ("." decimal separator, an optional sign), an
// identifier (True, etCurrency, claGray), a colour ("x" and 8 hexadecimal
// digits, alpha first), a set ("[fsItalic, fsUnderline]", "[]"), a list of
// values in parentheses, or a string: quoted pieces ('it''s') and
// character codes (#13#10) written together, continued on the next lines
// after a "+".

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

struct TFormTextValue {
  enum TKind { Number, Identifier, Colour, Set, String, List };
  TKind Kind = Identifier;
  QString Text;        // the string, the identifier, or the number as written
  double NumberValue = 0;
  quint32 ColourValue = 0;
  QStringList Items;   // a set's names or a list's texts

  // The value as a string whatever its kind (a number as written).
  QString AsText() const { return Text; }
  bool AsBool() const { return Kind == Identifier && Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
};

struct TFormTextObject {
  QString Name;
  QString ClassName;
  std::vector<std::pair<QString, TFormTextValue>> Properties;  // in text order
  std::vector<std::unique_ptr<TFormTextObject>> Children;

  // The last value given to `path` (compared without regard to case), or
  // nullptr.
  const TFormTextValue* Property(const QString& path) const;
  double Number(const QString& path, double fallback = 0) const;
  QString Text(const QString& path) const;
};

// A text that is no well-formed form text; the message says where.
class EFormTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the root object of `text` (trailing blank text allowed). Raises
// EFormTextError on malformed text; nesting deeper than 64 objects and
// texts over 1 MB are refused the same way.
std::unique_ptr<TFormTextObject> ReadFormText(const QString& text);
