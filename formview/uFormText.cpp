/*
 * Reads the text description of a form into a tree of TFormTextObject and looks up properties in
 * it. ReadFormText checks the length and runs a recursive-descent reader over the text: ReadObject
 * reads the header, then properties and child objects in any order up to "end", and ReadValue
 * picks the kind of value by its first character. All reading methods share the position FPos and
 * move it forward. Any error goes through Fail, which throws, so a caller gets a whole tree or
 * none.
 */
#include "formview/uFormText.h"

namespace {

constexpr int kMaxDepth = 64;
constexpr qsizetype kMaxText = 1 << 20;

class TFormTextReader {
 public:
  explicit TFormTextReader(const QString& text) : FText(text) {}

  // The text must hold exactly one root object; blanks around it are allowed, and an empty text
  // fails for want of "object".
  std::unique_ptr<TFormTextObject> ReadRoot() {
    SkipBlank();
    auto root = ReadObject(0);
    SkipBlank();
    if (FPos < FText.size()) Fail(QStringLiteral("tekst po końcu obiektu"));
    return root;
  }

 private:
  // The line is counted from 1 up to the place reading has reached, only when an error occurs, so
  // normal reading does no line bookkeeping.
  [[noreturn]] void Fail(const QString& what) const {
    int line = 1;
    for (qsizetype i = 0; i < FPos && i < FText.size(); ++i)
      if (FText[i] == QLatin1Char('\n')) ++line;
    throw EFormTextError(QStringLiteral("Błędny opis formularza (wiersz %1): %2").arg(line).arg(what).toStdString());
  }

  bool AtEnd() const { return FPos >= FText.size(); }
  // At the end it gives a null character, which matches no expected sign, so callers can compare
  // without testing the end first.
  QChar Peek() const { return AtEnd() ? QChar() : FText[FPos]; }

  void SkipBlank() {
    while (!AtEnd() && FText[FPos].isSpace()) ++FPos;
  }

  static bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
  static bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

  QString ReadIdent() {
    SkipBlank();
    if (!IsIdentStart(Peek())) Fail(QStringLiteral("oczekiwano nazwy"));
    const qsizetype start = FPos;
    while (!AtEnd() && IsIdentChar(FText[FPos])) ++FPos;
    return FText.mid(start, FPos - start);
  }

  // A dotted path: identifiers joined by ".".
  QString ReadPath() {
    QString path = ReadIdent();
    while (Peek() == QLatin1Char('.')) {
      ++FPos;
      path += QLatin1Char('.') + ReadIdent();
    }
    return path;
  }

  // Looks ahead past blanks without taking the word. The character after it must not continue an
  // identifier: "end" matches, while a property called "EndValue" does not.
  bool PeekWord(const char* word) {
    SkipBlank();
    const QLatin1String w(word);
    if (FText.mid(FPos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    const qsizetype after = FPos + w.size();
    return after >= FText.size() || !IsIdentChar(FText[after]);
  }

  // The root has depth 0 and each child one more; the limit keeps deeply nested objects from
  // exhausting the call stack.
  std::unique_ptr<TFormTextObject> ReadObject(int depth) {
    if (depth > kMaxDepth) Fail(QStringLiteral("zbyt głębokie zagnieżdżenie"));
    if (!PeekWord("object") && !PeekWord("inherited") && !PeekWord("inline"))
      Fail(QStringLiteral("oczekiwano \"object\""));
    ReadIdent();
    auto obj = std::make_unique<TFormTextObject>();
    // Name or class is known only after the next sign: "object Panel1: TPanel" gives both, "object
    // TPanel" a class without a name.
    QString first = ReadIdent();
    SkipBlank();
    if (Peek() == QLatin1Char(':')) {
      ++FPos;
      obj->Name = first;
      obj->ClassName = ReadIdent();
    } else {
      obj->ClassName = first;
    }
    for (;;) {
      SkipBlank();
      if (AtEnd()) Fail(QStringLiteral("brak \"end\""));
      if (PeekWord("end")) {
        ReadIdent();
        return obj;
      }
      if (PeekWord("object") || PeekWord("inherited") || PeekWord("inline")) {
        obj->Children.push_back(ReadObject(depth + 1));
        continue;
      }
      const QString path = ReadPath();
      SkipBlank();
      if (Peek() != QLatin1Char('=')) Fail(QStringLiteral("oczekiwano \"=\" po %1").arg(path));
      ++FPos;
      // Repeated paths are all kept, in the order of the text; Property settles which one counts.
      obj->Properties.emplace_back(path, ReadValue());
    }
  }

  TFormTextValue ReadValue() {
    SkipBlank();
    const QChar c = Peek();
    TFormTextValue v;
    if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
      v.Kind = TFormTextValue::String;
      v.Text = ReadString();
      return v;
    }
    if (c == QLatin1Char('[')) {
      ++FPos;
      v.Kind = TFormTextValue::Set;
      SkipBlank();
      // If the text ends inside the set, ReadIdent fails on the missing name, so the loop cannot
      // run on. A comma just before "]" is accepted.
      while (Peek() != QLatin1Char(']')) {
        v.Items << ReadIdent();
        SkipBlank();
        if (Peek() == QLatin1Char(',')) {
          ++FPos;
          SkipBlank();
        } else if (Peek() != QLatin1Char(']')) {
          Fail(QStringLiteral("oczekiwano \"]\""));
        }
      }
      ++FPos;
      v.Text = v.Items.join(QStringLiteral(", "));
      return v;
    }
    if (c == QLatin1Char('(')) {
      ++FPos;
      v.Kind = TFormTextValue::List;
      for (;;) {
        SkipBlank();
        if (AtEnd()) Fail(QStringLiteral("oczekiwano \")\""));
        if (Peek() == QLatin1Char(')')) {
          ++FPos;
          break;
        }
        // Items follow one another without commas, and only their text is kept, not their kind.
        v.Items << ReadValue().Text;
      }
      return v;
    }
    if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) {
      const qsizetype start = FPos;
      ++FPos;
      while (!AtEnd() && (FText[FPos].isDigit() || FText[FPos] == QLatin1Char('.') ||
                          FText[FPos] == QLatin1Char('e') || FText[FPos] == QLatin1Char('E') ||
                          ((FText[FPos] == QLatin1Char('-') || FText[FPos] == QLatin1Char('+')) &&
                           (FText[FPos - 1] == QLatin1Char('e') || FText[FPos - 1] == QLatin1Char('E')))))
        ++FPos;
      v.Kind = TFormTextValue::Number;
      v.Text = FText.mid(start, FPos - start);
      bool ok = false;
      v.NumberValue = v.Text.toDouble(&ok);
      if (!ok) Fail(QStringLiteral("błędna liczba %1").arg(v.Text));
      return v;
    }
    if (IsIdentStart(c)) {
      const QString ident = ReadPath();
      // A colour: "x" and eight hexadecimal digits.
      if (ident.size() == 9 && (ident[0] == QLatin1Char('x') || ident[0] == QLatin1Char('X'))) {
        bool ok = false;
        const quint32 colour = ident.mid(1).toUInt(&ok, 16);
        if (ok) {
          v.Kind = TFormTextValue::Colour;
          v.ColourValue = colour;
          v.Text = ident;
          return v;
        }
      }
      v.Kind = TFormTextValue::Identifier;
      v.Text = ident;
      return v;
    }
    Fail(QStringLiteral("oczekiwano wartości"));
  }

  // Quoted pieces and #n codes, continued over lines by "+".
  QString ReadString() {
    QString out;
    for (;;) {
      const QChar c = Peek();
      if (c == QLatin1Char('\'')) {
        ++FPos;
        for (;;) {
          if (AtEnd() || FText[FPos] == QLatin1Char('\n') || FText[FPos] == QLatin1Char('\r'))
            Fail(QStringLiteral("niezamknięty tekst"));
          // Two quotes in a row stand for one quote in the text: 'it''s' gives it's. A single one
          // closes the piece.
          if (FText[FPos] == QLatin1Char('\'')) {
            if (FPos + 1 < FText.size() && FText[FPos + 1] == QLatin1Char('\'')) {
              out += QLatin1Char('\'');
              FPos += 2;
              continue;
            }
            ++FPos;
            break;
          }
          out += FText[FPos++];
        }
      } else if (c == QLatin1Char('#')) {
        ++FPos;
        // Seven digits are enough for the highest code allowed, 1114111 (0x10FFFF); "#" without
        // digits fails in the conversion.
        const qsizetype start = FPos;
        while (!AtEnd() && FText[FPos].isDigit() && FPos - start < 7) ++FPos;
        bool ok = false;
        const uint code = FText.mid(start, FPos - start).toUInt(&ok);
        if (!ok || code > 0x10FFFF) Fail(QStringLiteral("błędny kod znaku"));
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
      } else {
        break;
      }
      // A "+" joins the next piece, also from the next line.
      const qsizetype save = FPos;
      SkipBlank();
      if (Peek() == QLatin1Char('+')) {
        ++FPos;
        SkipBlank();
        if (Peek() != QLatin1Char('\'') && Peek() != QLatin1Char('#')) Fail(QStringLiteral("oczekiwano tekstu po \"+\""));
        continue;
      }
      FPos = save;
    }
    return out;
  }

  // Held by reference: the text must outlive the reader, as it does in ReadFormText.
  const QString& FText;
  qsizetype FPos = 0;
};

}  // namespace

// Searches from the end, so the last of several equal paths wins; case is ignored. The pointer is
// into Properties and holds only while that list is unchanged.
const TFormTextValue* TFormTextObject::Property(const QString& path) const {
  for (auto it = Properties.rbegin(); it != Properties.rend(); ++it)
    if (it->first.compare(path, Qt::CaseInsensitive) == 0) return &it->second;
  return nullptr;
}

// A value of another kind also gives the fallback: a quoted '12' is not converted.
double TFormTextObject::Number(const QString& path, double fallback) const {
  const TFormTextValue* v = Property(path);
  return v && v->Kind == TFormTextValue::Number ? v->NumberValue : fallback;
}

// A missing property and an empty text look the same here, and a list gives no text, as its
// content is in Items; use Property to tell them apart.
QString TFormTextObject::Text(const QString& path) const {
  const TFormTextValue* v = Property(path);
  return v ? v->Text : QString();
}

std::unique_ptr<TFormTextObject> ReadFormText(const QString& text) {
  // The limit is 1048576 UTF-16 units, and a text of exactly that size is still read.
  if (text.size() > kMaxText) throw EFormTextError("Błędny opis formularza: tekst jest zbyt długi");
  TFormTextReader reader(text);
  return reader.ReadRoot();
}
