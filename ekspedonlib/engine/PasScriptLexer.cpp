// The lexer of the binding-script language.

#include "ekspedonlib/engine/PasScriptSyntax.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>

namespace pasinternal {

namespace {

// Turns the text of a unit into a flat vector of tokens in one forward pass. Run skips blanks and
// comments, notes line and column, then picks a name, Number, Text or Symbol by the first
// character; names are looked up in the keyword table. These methods all move the same position
// i_, and NewLine has to be told of each line feed passed, or later error positions drift. Bad
// input ends the pass through FailAt; good input ends with a closing token that the parser relies
// on.
struct KwEntry {
  const char* text;
  Kw kw;
};

// The texts must be lower case, because Run looks them up with the lowered name. Words mapped to
// Kw::Unsupported cannot serve as names either, and the parser reports them with a message of
// their own.
const KwEntry kKeywords[] = {
    {"and", Kw::And},       {"array", Kw::Array},   {"begin", Kw::Begin},   {"case", Kw::Case},
    {"const", Kw::Const},   {"div", Kw::Div},       {"do", Kw::Do},         {"downto", Kw::Downto},
    {"else", Kw::Else},     {"end", Kw::End},       {"for", Kw::For},       {"function", Kw::Function},
    {"if", Kw::If},         {"mod", Kw::Mod},       {"not", Kw::Not},       {"of", Kw::Of},
    {"or", Kw::Or},         {"procedure", Kw::Procedure}, {"record", Kw::Record}, {"repeat", Kw::Repeat},
    {"then", Kw::Then},     {"to", Kw::To},         {"type", Kw::Type},     {"until", Kw::Until},
    {"uses", Kw::Uses},     {"var", Kw::Var},       {"while", Kw::While},   {"unit", Kw::Unit},
    // Reserved words of constructions the language does not have.
    {"with", Kw::Unsupported}, {"try", Kw::Unsupported}, {"except", Kw::Unsupported},
    {"finally", Kw::Unsupported}, {"raise", Kw::Unsupported}, {"goto", Kw::Unsupported},
    {"label", Kw::Unsupported}, {"class", Kw::Unsupported}, {"object", Kw::Unsupported},
    {"set", Kw::Unsupported}, {"file", Kw::Unsupported}, {"interface", Kw::Unsupported},
    {"implementation", Kw::Unsupported}, {"initialization", Kw::Unsupported},
    {"finalization", Kw::Unsupported}, {"in", Kw::Unsupported}, {"xor", Kw::Unsupported},
    {"shl", Kw::Unsupported}, {"shr", Kw::Unsupported}, {"nil", Kw::Unsupported},
};

// Built once, read only afterwards.
const QHash<QString, Kw>& Keywords() {
  static const QHash<QString, Kw> kTable = [] {
    QHash<QString, Kw> h;
    for (const KwEntry& k : kKeywords) h.insert(QString::fromLatin1(k.text), k.kw);
    return h;
  }();
  return kTable;
}


// Only ASCII letters and the underscore start a name. An accented letter outside a text or comment
// therefore ends up in Symbol and is refused there.
bool IsIdentStart(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

bool IsIdentPart(QChar c) { return IsIdentStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); }
bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return IsDigit(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}
// Expects a character that IsHexDigit or IsDigit has accepted; anything else falls through to the
// last line and gives a meaningless number.
std::uint32_t DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return u - u'A' + 10;
}

class Lexer {
 public:
  explicit Lexer(const QString& src) : s_(src) {}

  // Each branch consumes at least one character or throws, which is what makes the loop end.
  std::vector<Token> Run() {
    std::vector<Token> out;
    for (;;) {
      SkipBlanks();
      Token t;
      t.line = line_;
      t.col = Col();
      if (i_ >= s_.size()) {
        // The token left untouched marks the end of the text. It is added even for an empty
        // source, so the vector has at least one element, as Parser::Peek needs.
        out.push_back(t);
        return out;
      }
      const QChar c = s_[i_];
      if (IsIdentStart(c)) {
        const qsizetype b = i_;
        while (i_ < s_.size() && IsIdentPart(s_[i_])) ++i_;
        t.text = s_.mid(b, i_ - b);
        // The lowered key is what tables and comparisons use; the text keeps the spelling of the
        // source for messages.
        t.key = t.text.toLower();
        t.type = TT::Ident;
        const auto& keywords = Keywords();
        auto kw = keywords.constFind(t.key);
        if (kw != keywords.cend()) {
          t.type = TT::Kw;
          t.kw = *kw;
        }
      } else if (IsDigit(c) || c == u'$') {
        Number(t);
      } else if (c == u'\'' || c == u'#') {
        Text(t);
      } else {
        Symbol(t);
      }
      out.push_back(std::move(t));
    }
  }

 private:
  // Counts UTF-16 units from the start of the line, beginning with 1; a tab is one column.
  int Col() const { return int(i_ - lineStart_) + 1; }

  void NewLine(qsizetype at) {
    ++line_;
    lineStart_ = at + 1;
  }

  void SkipBlanks() {
    while (i_ < s_.size()) {
      const QChar c = s_[i_];
      if (c == u'\n') {
        // Only the line feed counts as a line end. In a CR LF pair the CR is skipped as a blank,
        // so the pair counts once.
        NewLine(i_);
        ++i_;
      } else if (c.isSpace() || c.unicode() < 32) {
        ++i_;
      } else if (c == u'/' && i_ + 1 < s_.size() && s_[i_ + 1] == u'/') {
        while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
      } else if (c == u'{') {
        SkipComment(1, u"}");
      } else if (c == u'(' && i_ + 1 < s_.size() && s_[i_ + 1] == u'*') {
        SkipComment(2, u"*)");
      } else {
        return;
      }
    }
  }

  // Starting after the whole opening keeps "(*)" from closing itself with its own star. Comments
  // do not nest: the first matching closing ends them.
  void SkipComment(int openLength, QStringView closing) {
    // The opening position is saved because an unclosed comment is noticed only at the end of the
    // text, far from where the mistake is.
    const int line = line_, col = Col();
    i_ += openLength;
    while (i_ < s_.size()) {
      if (QStringView(s_).mid(i_).startsWith(closing)) {
        i_ += closing.size();
        return;
      }
      if (s_[i_] == u'\n') NewLine(i_);
      ++i_;
    }
    FailAt(line, col, QStringLiteral("niezakończony komentarz"));
  }

  void Number(Token& t) {
    const qsizetype b = i_;
    if (s_[i_] == u'$') {
      ++i_;
      std::uint64_t v = 0;
      int digits = 0;
      while (i_ < s_.size() && IsHexDigit(s_[i_])) {
        // Checked before multiplying: with v below 2^59, v * 16 + 15 is at most 2^63 - 1. So
        // $7FFFFFFFFFFFFFFF passes, while $8000000000000000 stops at its last digit, when v is
        // already 2^59.
        if (v >> 59) FailAt(t.line, t.col, QStringLiteral("liczba poza zakresem"));
        v = v * 16 + DigitValue(s_[i_]);
        ++i_;
        ++digits;
      }
      if (digits == 0) FailAt(t.line, t.col, QStringLiteral("nieprawidłowa liczba szesnastkowa"));
      if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        FailAt(t.line, t.col, QStringLiteral("liczba poza zakresem"));
      t.type = TT::Int;
      t.ival = std::int64_t(v);
      t.text = s_.mid(b, i_ - b);
      return;
    }
    while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    bool real = false;
    // A point belongs to the number only when a digit follows. In "1..5" the number ends after 1
    // and Symbol then reads "..", which array bounds and case ranges need.
    if (i_ + 1 < s_.size() && s_[i_] == u'.' && IsDigit(s_[i_ + 1])) {
      real = true;
      ++i_;
      while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
      // Looks ahead with j so that i_ moves only if digits follow the exponent. "2e5" is real, but
      // "2e" leaves the e in place and fails in the check below, as "12abc" does.
      qsizetype j = i_ + 1;
      if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) ++j;
      if (j < s_.size() && IsDigit(s_[j])) {
        real = true;
        i_ = j;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
      }
    }
    if (i_ < s_.size() && IsIdentStart(s_[i_])) FailAt(t.line, t.col, QStringLiteral("nieprawidłowa liczba"));
    t.text = s_.mid(b, i_ - b);
    bool ok = false;
    if (real) {
      const double v = QLocale::c().toDouble(t.text, &ok);
      if (!ok || !std::isfinite(v)) FailAt(t.line, t.col, QStringLiteral("liczba poza zakresem: %1").arg(t.text));
      t.type = TT::Real;
      t.fval = v;
    } else {
      // The sign is a separate token, so the largest number that can be written here is
      // 9223372036854775807.
      const qlonglong v = t.text.toLongLong(&ok, 10);
      if (!ok) FailAt(t.line, t.col, QStringLiteral("liczba poza zakresem: %1").arg(t.text.left(40)));
      t.type = TT::Int;
      t.ival = v;
    }
  }

  // 'text', with '' for a quote, joined with #code and #$hex parts.
  void Text(Token& t) {
    // Parts are joined only when they touch: 'a'#13#10'b' gives four characters, and a blank
    // between the parts would end the token.
    QString value;
    while (i_ < s_.size()) {
      if (s_[i_] == u'\'') {
        ++i_;
        for (;;) {
          if (i_ >= s_.size() || s_[i_] == u'\n' || s_[i_] == u'\r')
            FailAt(t.line, t.col, QStringLiteral("niezakończony tekst w apostrofach"));
          if (s_[i_] == u'\'') {
            // A doubled quote stands for one quote and the text goes on; a single one closes this
            // part. 'it''s' yields it's.
            if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
              value += u'\'';
              i_ += 2;
              continue;
            }
            ++i_;
            break;
          }
          value += s_[i_++];
        }
      } else if (s_[i_] == u'#') {
        ++i_;
        std::uint32_t code = 0;
        int digits = 0;
        const bool hex = i_ < s_.size() && s_[i_] == u'$';
        if (hex) ++i_;
        while (i_ < s_.size() && (hex ? IsHexDigit(s_[i_]) : IsDigit(s_[i_]))) {
          code = code * (hex ? 16 : 10) + DigitValue(s_[i_]);
          // Testing after each digit also keeps the 32-bit code from overflowing, since at most
          // 0x10FFFF is multiplied by 16.
          if (code > 0x10FFFF) FailAt(t.line, t.col, QStringLiteral("nieprawidłowy kod znaku"));
          ++i_;
          ++digits;
        }
        if (digits == 0) FailAt(t.line, t.col, QStringLiteral("nieprawidłowy kod znaku"));
        const char32_t ucs = code;
        value += QString::fromUcs4(&ucs, 1);
      } else {
        break;
      }
      if (value.size() > kPasMaxTextLength) FailAt(t.line, t.col, QStringLiteral("tekst zbyt długi"));
    }
    t.type = TT::Str;
    t.text = value;
  }

  void Symbol(Token& t) {
    const QChar c = s_[i_];
    // At the end of the text n is a null character, which matches none of the second characters
    // tested below.
    const QChar n = i_ + 1 < s_.size() ? s_[i_ + 1] : QChar();
    t.type = TT::Sym;
    int len = 1;
    switch (c.unicode()) {
      case u'+': t.sym = Sym::Plus; break;
      case u'-': t.sym = Sym::Minus; break;
      case u'*': t.sym = Sym::Star; break;
      case u'/': t.sym = Sym::Slash; break;
      case u'=': t.sym = Sym::Eq; break;
      case u'<':
        // The longer symbol wins, so "<=" is one token and not "<" followed by "=".
        if (n == u'>') { t.sym = Sym::Ne; len = 2; }
        else if (n == u'=') { t.sym = Sym::Le; len = 2; }
        else t.sym = Sym::Lt;
        break;
      case u'>':
        if (n == u'=') { t.sym = Sym::Ge; len = 2; }
        else t.sym = Sym::Gt;
        break;
      case u':':
        if (n == u'=') { t.sym = Sym::Assign; len = 2; }
        else t.sym = Sym::Colon;
        break;
      case u'(': t.sym = Sym::LParen; break;
      case u')': t.sym = Sym::RParen; break;
      case u'[': t.sym = Sym::LBracket; break;
      case u']': t.sym = Sym::RBracket; break;
      case u',': t.sym = Sym::Comma; break;
      case u';': t.sym = Sym::Semi; break;
      case u'.':
        if (n == u'.') { t.sym = Sym::DotDot; len = 2; }
        else t.sym = Sym::Dot;
        break;
      default:
        FailAt(t.line, t.col, QStringLiteral("nieprawidłowy znak '%1'").arg(c));
    }
    t.text = s_.mid(i_, len);
    i_ += len;
  }

  const QString& s_;
  qsizetype i_ = 0;
  int line_ = 1;
  qsizetype lineStart_ = 0;
};


}  // namespace

QString Describe(const Token& t) {
  switch (t.type) {
    // The closing token has no text of its own, so it needs words instead of a quotation.
    case TT::End: return QStringLiteral("koniec tekstu");
    case TT::Str: return QStringLiteral("tekst '%1'").arg(t.text.left(40));
    default: return QStringLiteral("'%1'").arg(t.text.left(40));
  }
}

std::vector<Token> Tokenize(const QString& source) { return Lexer(source).Run(); }

}  // namespace pasinternal
