#include "ekspedonlib/engine/PasScriptEngine.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

[[noreturn]] void Fail(const QString& message) { throw EPasScriptError(message); }

// ---------------------------------------------------------------- tokens

enum class TT : std::uint8_t { End, Ident, Int, Real, Str, Sym, Kw };

enum class Kw : std::uint8_t {
  And, Array, Begin, Case, Const, Div, Do, Downto, Else, End, For, Function, If, Mod, Not, Of, Or,
  Procedure, Record, Repeat, Then, To, Type, Until, Uses, Var, While, Unit, Unsupported
};

enum class Sym : std::uint8_t {
  Plus, Minus, Star, Slash, Eq, Ne, Lt, Gt, Le, Ge, Assign, LParen, RParen, LBracket, RBracket, Comma,
  Semi, Colon, Dot, DotDot
};

struct Token {
  TT type = TT::End;
  Kw kw = Kw::Unsupported;
  Sym sym = Sym::Plus;
  QString text;  // identifier as written, text literal value, keyword or symbol as written
  QString key;   // identifiers and keywords in lower case
  std::int64_t ival = 0;
  long double fval = 0;
  int line = 1;
  int col = 1;
};

struct KwEntry {
  const char* text;
  Kw kw;
};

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

QString Positioned(int line, int col, const QString& message) {
  return QStringLiteral("Wiersz %1, kolumna %2: %3").arg(line).arg(col).arg(message);
}

[[noreturn]] void FailAt(int line, int col, const QString& message) {
  throw EPasScriptError(Positioned(line, col, message), true);
}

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
std::uint32_t DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return u - u'A' + 10;
}

class Lexer {
 public:
  explicit Lexer(const QString& src) : s_(src) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    for (;;) {
      SkipBlanks();
      Token t;
      t.line = line_;
      t.col = Col();
      if (i_ >= s_.size()) {
        out.push_back(t);
        return out;
      }
      const QChar c = s_[i_];
      if (IsIdentStart(c)) {
        const qsizetype b = i_;
        while (i_ < s_.size() && IsIdentPart(s_[i_])) ++i_;
        t.text = s_.mid(b, i_ - b);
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
  int Col() const { return int(i_ - lineStart_) + 1; }

  void NewLine(qsizetype at) {
    ++line_;
    lineStart_ = at + 1;
  }

  void SkipBlanks() {
    while (i_ < s_.size()) {
      const QChar c = s_[i_];
      if (c == u'\n') {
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

  void SkipComment(int openLength, QStringView closing) {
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
    if (i_ + 1 < s_.size() && s_[i_] == u'.' && IsDigit(s_[i_ + 1])) {
      real = true;
      ++i_;
      while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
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
      const qlonglong v = t.text.toLongLong(&ok, 10);
      if (!ok) FailAt(t.line, t.col, QStringLiteral("liczba poza zakresem: %1").arg(t.text.left(40)));
      t.type = TT::Int;
      t.ival = v;
    }
  }

  // 'text', with '' for a quote, joined with #code and #$hex parts.
  void Text(Token& t) {
    QString value;
    while (i_ < s_.size()) {
      if (s_[i_] == u'\'') {
        ++i_;
        for (;;) {
          if (i_ >= s_.size() || s_[i_] == u'\n' || s_[i_] == u'\r')
            FailAt(t.line, t.col, QStringLiteral("niezakończony tekst w apostrofach"));
          if (s_[i_] == u'\'') {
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

QString Describe(const Token& t) {
  switch (t.type) {
    case TT::End: return QStringLiteral("koniec tekstu");
    case TT::Str: return QStringLiteral("tekst '%1'").arg(t.text.left(40));
    default: return QStringLiteral("'%1'").arg(t.text.left(40));
  }
}

// ---------------------------------------------------------------- tree

enum class EK : std::uint8_t { Literal, Name, Local, Global, Call, HostCall, Index, Field, Unary, Binary, ArrayLit };

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  EK kind = EK::Literal;
  TPasOp op = TPasOp::Add;
  bool parens = false;  // Name written with an argument list
  int line = 0, col = 0;
  int depth = 1;
  int slot = -1;
  TPasValue value;
  QString name, key;
  const TPasRoutine* routine = nullptr;
  TPasTypePtr type;  // Local, Global: the declared type
  std::vector<ExprPtr> kids;
};

enum class SK : std::uint8_t { Empty, Compound, Assign, Call, If, For, While, Repeat, Case, Break };

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct CaseLabel {
  ExprPtr lo, hi;
  TPasValue vlo, vhi;
};

struct CaseArm {
  std::vector<CaseLabel> labels;
  StmtPtr body;
};

struct Stmt {
  SK kind = SK::Empty;
  int line = 0;
  bool downto = false;
  bool hasElse = false;
  ExprPtr a, b, c;
  StmtPtr s1, s2;
  std::vector<StmtPtr> list;
  std::vector<CaseArm> arms;
};

}  // namespace

class TPasRoutine {
 public:
  TPasRoutineDecl decl;
  QString key;
  int line = 0, col = 0;
  bool defined = false;  // has a body (false for a forward declaration not yet defined)
  int resultSlot = -1;
  std::vector<TPasTypePtr> slotTypes;  // parameters, result, locals
  QHash<QString, int> locals;         // parameters, Result, local variables
  QHash<QString, TPasValue> consts;
  QHash<QString, TPasTypePtr> types;
  StmtPtr body;
};

namespace {

struct Unit {
  QString name;
  std::vector<std::unique_ptr<TPasRoutine>> routines;
  QHash<QString, TPasRoutine*> routineIndex;
  std::vector<TPasTypePtr> globalTypes;
  QHash<QString, int> globalIndex;
  QHash<QString, TPasValue> consts;
  QHash<QString, TPasTypePtr> types;
};

ExprPtr MakeExpr(EK kind, const Token& at) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->line = at.line;
  e->col = at.col;
  return e;
}

void SetDepth(Expr& e) {
  int d = 0;
  for (const ExprPtr& k : e.kids) d = std::max(d, k->depth);
  e.depth = d + 1;
  if (e.depth > kPasMaxExpressionDepth)
    FailAt(e.line, e.col, QStringLiteral("wyrażenie zbyt złożone (najwięcej %1 poziomów)").arg(kPasMaxExpressionDepth));
}

// ---------------------------------------------------------------- parser

class Parser {
 public:
  Parser(const std::vector<Token>& tokens, Unit& unit) : t_(tokens), u_(unit) {}

  void ParseUnit() {
    ExpectKw(Kw::Unit, "unit");
    u_.name = ExpectIdent().text;
    ExpectSym(Sym::Semi, ";");
    if (IsKw(Kw::Uses)) {
      Next();
      const Token& name = Peek();
      FailAt(name.line, name.col, QStringLiteral("nie odnaleziono modułu %1").arg(name.text));
    }
    for (;;) {
      const Token& tok = Peek();
      if (IsKw(Kw::End)) {
        Next();
        ExpectSym(Sym::Dot, ".");
        return;
      }
      if (IsKw(Kw::Const)) ParseConstSection(nullptr);
      else if (IsKw(Kw::Type)) ParseTypeSection(nullptr);
      else if (IsKw(Kw::Var)) ParseVarSection(nullptr);
      else if (IsKw(Kw::Function) || IsKw(Kw::Procedure)) ParseRoutine();
      else if (IsSym(Sym::Semi)) Next();
      else if (tok.type == TT::End) FailAt(tok.line, tok.col, QStringLiteral("oczekiwano 'end.'"));
      else Unexpected(QStringLiteral("deklaracji"));
    }
  }

  // A constant expression with the names known now.
  TPasValue EvalConst(const Expr& e, const TPasRoutine* r) const {
    switch (e.kind) {
      case EK::Literal: return e.value;
      case EK::Name: {
        if (!e.parens) {
          if (r) {
            auto it = r->consts.constFind(e.key);
            if (it != r->consts.cend()) return *it;
          }
          auto it = u_.consts.constFind(e.key);
          if (it != u_.consts.cend()) return *it;
          if (e.key == u"true") return TPasValue::Bool(true);
          if (e.key == u"false") return TPasValue::Bool(false);
        }
        FailAt(e.line, e.col, QStringLiteral("oczekiwano wyrażenia stałego, a jest '%1'").arg(e.name));
      }
      case EK::Unary:
        return Guard(e, [&] { return PasUnary(e.op, EvalConst(*e.kids[0], r)); });
      case EK::Binary:
        return Guard(e, [&] { return PasBinary(e.op, EvalConst(*e.kids[0], r), EvalConst(*e.kids[1], r)); });
      case EK::ArrayLit: {
        auto a = std::make_shared<TPasArray>();
        for (const ExprPtr& k : e.kids) a->items.push_back(EvalConst(*k, r));
        return TPasValue::Array(std::move(a));
      }
      default:
        FailAt(e.line, e.col, QStringLiteral("oczekiwano wyrażenia stałego"));
    }
  }

 private:
  template <typename F>
  static TPasValue Guard(const Expr& e, F f) {
    try {
      return f();
    } catch (const EPasScriptError& err) {
      if (err.HasLine()) throw;
      FailAt(e.line, e.col, err.Message());
    }
  }

  struct Nest {
    explicit Nest(Parser& p) : p_(p) {
      if (++p_.nest_ > kPasMaxNesting) {
        const Token& t = p_.Peek();
        FailAt(t.line, t.col, QStringLiteral("zbyt głębokie zagnieżdżenie (najwięcej %1 poziomów)").arg(kPasMaxNesting));
      }
    }
    ~Nest() { --p_.nest_; }
    Parser& p_;
  };

  const Token& Peek(int ahead = 0) const {
    const std::size_t i = std::min(p_ + std::size_t(ahead), t_.size() - 1);
    return t_[i];
  }
  const Token& Next() {
    const Token& t = t_[p_];
    if (p_ + 1 < t_.size()) ++p_;
    return t;
  }
  bool IsKw(Kw k) const { return Peek().type == TT::Kw && Peek().kw == k; }
  bool IsSym(Sym s) const { return Peek().type == TT::Sym && Peek().sym == s; }

  [[noreturn]] void Unexpected(const QString& expected) const {
    const Token& t = Peek();
    if (t.type == TT::Kw && t.kw == Kw::Unsupported)
      FailAt(t.line, t.col, QStringLiteral("konstrukcja '%1' nie jest obsługiwana").arg(t.text));
    FailAt(t.line, t.col, QStringLiteral("oczekiwano %1, a jest %2").arg(expected, Describe(t)));
  }

  void ExpectKw(Kw k, const char* text) {
    if (!IsKw(k)) Unexpected(QStringLiteral("'%1'").arg(QLatin1String(text)));
    Next();
  }
  void ExpectSym(Sym s, const char* text) {
    if (!IsSym(s)) Unexpected(QStringLiteral("'%1'").arg(QLatin1String(text)));
    Next();
  }
  const Token& ExpectIdent() {
    if (Peek().type != TT::Ident) Unexpected(QStringLiteral("nazwy"));
    return Next();
  }

  // ---- declarations

  void CheckFreeGlobal(const Token& name) const {
    if (u_.globalIndex.contains(name.key) || u_.consts.contains(name.key) || u_.types.contains(name.key) ||
        u_.routineIndex.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
  }

  void CheckFreeLocal(const TPasRoutine& r, const Token& name) const {
    if (r.locals.contains(name.key) || r.consts.contains(name.key) || r.types.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
  }

  void CheckFree(TPasRoutine* r, const Token& name) const {
    if (r) CheckFreeLocal(*r, name);
    else CheckFreeGlobal(name);
  }

  TPasTypePtr FindType(const QString& key, const TPasRoutine* r) const {
    if (r) {
      auto it = r->types.constFind(key);
      if (it != r->types.cend()) return *it;
    }
    auto it = u_.types.constFind(key);
    if (it != u_.types.cend()) return *it;
    return PasBuiltinType(key);
  }

  void ParseConstSection(TPasRoutine* r) {
    Next();
    while (Peek().type == TT::Ident) {
      const Token& name = Next();
      CheckFree(r, name);
      TPasTypePtr type;
      if (IsSym(Sym::Colon)) {
        Next();
        type = ParseType(r, QString(), false);
      }
      ExpectSym(Sym::Eq, "=");
      ExprPtr e = ParseExpr();
      TPasValue v = EvalConst(*e, r);
      if (type) {
        TPasValue converted;
        if (!PasConvertToType(v, *type, converted))
          FailAt(name.line, name.col, QStringLiteral("wartość stałej %1 nie pasuje do typu %2").arg(name.text, type->name));
        v = std::move(converted);
      }
      ExpectSym(Sym::Semi, ";");
      (r ? r->consts : u_.consts).insert(name.key, std::move(v));
    }
  }

  void ParseTypeSection(TPasRoutine* r) {
    Next();
    while (Peek().type == TT::Ident) {
      const Token& name = Next();
      CheckFree(r, name);
      ExpectSym(Sym::Eq, "=");
      TPasTypePtr type = ParseType(r, name.text, false);
      ExpectSym(Sym::Semi, ";");
      (r ? r->types : u_.types).insert(name.key, PasMakeAlias(name.text, type));
    }
  }

  void ParseVarSection(TPasRoutine* r) {
    Next();
    while (Peek().type == TT::Ident) {
      std::vector<const Token*> names;
      for (;;) {
        const Token& name = ExpectIdent();
        CheckFree(r, name);
        for (const Token* n : names)
          if (n->key == name.key) FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
        names.push_back(&name);
        if (!IsSym(Sym::Comma)) break;
        Next();
      }
      ExpectSym(Sym::Colon, ":");
      TPasTypePtr type = ParseType(r, QString(), false);
      ExpectSym(Sym::Semi, ";");
      for (const Token* n : names) {
        if (r) {
          r->locals.insert(n->key, int(r->slotTypes.size()));
          r->slotTypes.push_back(type);
        } else {
          u_.globalIndex.insert(n->key, int(u_.globalTypes.size()));
          u_.globalTypes.push_back(type);
        }
      }
    }
  }

  std::int64_t ConstInt(TPasRoutine* r) {
    const Token& at = Peek();
    ExprPtr e = ParseSimple();
    const TPasValue v = EvalConst(*e, r);
    if (v.kind() != TPasValue::Kind::Integer) FailAt(at.line, at.col, QStringLiteral("oczekiwano stałej całkowitej"));
    return v.IntValue();
  }

  TPasTypePtr ParseType(TPasRoutine* r, const QString& name, bool parameter) {
    Nest nest(*this);
    const Token& at = Peek();
    if (IsKw(Kw::Array)) {
      Next();
      if (IsSym(Sym::LBracket)) {
        Next();
        std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
        for (;;) {
          const std::int64_t lo = ConstInt(r);
          ExpectSym(Sym::DotDot, "..");
          const std::int64_t hi = ConstInt(r);
          if (hi < lo) FailAt(at.line, at.col, QStringLiteral("nieprawidłowy zakres tablicy %1..%2").arg(lo).arg(hi));
          ranges.emplace_back(lo, hi);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::RBracket, "]");
        ExpectKw(Kw::Of, "of");
        TPasTypePtr t = ParseType(r, QString(), false);
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
          t = PasMakeArrayType(it->first, it->second, t);
          if (!t)
            FailAt(at.line, at.col, QStringLiteral("tablica zbyt duża (najwięcej %1 wartości)").arg(kPasMaxValueCount));
        }
        return t;
      }
      ExpectKw(Kw::Of, "of");
      if (!parameter) FailAt(at.line, at.col, QStringLiteral("tablica bez zakresu jest dozwolona tylko jako parametr"));
      return PasMakeOpenArrayType(ParseType(r, QString(), false));
    }
    if (IsKw(Kw::Record)) {
      Next();
      std::vector<TPasField> fields;
      while (!IsKw(Kw::End)) {
        std::vector<const Token*> names;
        for (;;) {
          const Token& f = ExpectIdent();
          for (const TPasField& g : fields)
            if (g.key == f.key) FailAt(f.line, f.col, QStringLiteral("powtórzone pole %1").arg(f.text));
          for (const Token* g : names)
            if (g->key == f.key) FailAt(f.line, f.col, QStringLiteral("powtórzone pole %1").arg(f.text));
          names.push_back(&f);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::Colon, ":");
        TPasTypePtr ft = ParseType(r, QString(), false);
        for (const Token* f : names) fields.push_back({f->text, f->key, ft});
        if (IsSym(Sym::Semi)) Next();
        else if (!IsKw(Kw::End)) Unexpected(QStringLiteral("';' lub 'end'"));
      }
      Next();
      TPasTypePtr t = PasMakeRecordType(name, std::move(fields));
      if (!t) FailAt(at.line, at.col, QStringLiteral("rekord zbyt duży (najwięcej %1 wartości)").arg(kPasMaxValueCount));
      return t;
    }
    if (at.type == TT::Ident) {
      Next();
      TPasTypePtr t = FindType(at.key, r);
      if (!t) FailAt(at.line, at.col, QStringLiteral("nieznany typ %1").arg(at.text));
      return t;
    }
    Unexpected(QStringLiteral("typu"));
  }

  void ParseRoutine() {
    const bool isFunction = IsKw(Kw::Function);
    Next();
    const Token& name = ExpectIdent();
    auto r = std::make_unique<TPasRoutine>();
    r->decl.name = name.text;
    r->key = name.key;
    r->line = name.line;
    r->col = name.col;
    if (IsSym(Sym::LParen)) {
      Next();
      while (!IsSym(Sym::RParen)) {
        bool byRef = false;
        if (IsKw(Kw::Var) || (Peek().type == TT::Ident && Peek().key == u"out" && Peek(1).type == TT::Ident)) {
          byRef = true;
          Next();
        } else if (IsKw(Kw::Const)) {
          Next();
        }
        std::vector<const Token*> names;
        for (;;) {
          const Token& p = ExpectIdent();
          if (r->locals.contains(p.key))
            FailAt(p.line, p.col, QStringLiteral("powtórzona deklaracja %1").arg(p.text));
          r->locals.insert(p.key, -1);
          names.push_back(&p);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::Colon, ":");
        TPasTypePtr type = ParseType(r.get(), QString(), true);
        for (const Token* p : names) {
          r->locals[p->key] = int(r->decl.params.size());
          r->decl.params.push_back({p->text, type, byRef});
          r->slotTypes.push_back(type);
        }
        if (int(r->decl.params.size()) > kPasMaxCallArgs)
          FailAt(name.line, name.col, QStringLiteral("zbyt wiele parametrów (najwięcej %1)").arg(kPasMaxCallArgs));
        if (IsSym(Sym::Semi)) Next();
        else if (!IsSym(Sym::RParen)) Unexpected(QStringLiteral("';' lub ')'"));
      }
      Next();
    }
    if (isFunction) {
      ExpectSym(Sym::Colon, ":");
      r->decl.resultType = ParseType(r.get(), QString(), false);
      if (r->locals.contains(QStringLiteral("result")))
        FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja Result"));
      r->resultSlot = int(r->slotTypes.size());
      r->locals.insert(QStringLiteral("result"), r->resultSlot);
      r->slotTypes.push_back(r->decl.resultType);
    }
    ExpectSym(Sym::Semi, ";");
    bool forward = false;
    while (Peek().type == TT::Ident && Peek().key == u"forward") {
      Next();
      forward = true;
      ExpectSym(Sym::Semi, ";");
    }

    TPasRoutine* existing = u_.routineIndex.value(name.key, nullptr);
    if (existing ? existing->defined || forward : u_.globalIndex.contains(name.key) || u_.consts.contains(name.key) ||
                                                      u_.types.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
    if (forward) {
      u_.routineIndex.insert(r->key, r.get());
      u_.routines.push_back(std::move(r));
      return;
    }

    TPasRoutine* saved = cur_;
    cur_ = r.get();
    for (;;) {
      if (IsKw(Kw::Const)) ParseConstSection(r.get());
      else if (IsKw(Kw::Type)) ParseTypeSection(r.get());
      else if (IsKw(Kw::Var)) ParseVarSection(r.get());
      else break;
    }
    if (!IsKw(Kw::Begin)) {
      if (IsKw(Kw::Function) || IsKw(Kw::Procedure))
        FailAt(Peek().line, Peek().col, QStringLiteral("zagnieżdżone funkcje nie są obsługiwane"));
      Unexpected(QStringLiteral("'begin'"));
    }
    r->body = ParseCompound();
    if (IsSym(Sym::Semi)) Next();
    cur_ = saved;
    r->defined = true;

    if (existing) {
      // The definition of a forward declaration takes its place.
      if (existing->decl.params.size() != r->decl.params.size() ||
          bool(existing->decl.resultType) != bool(r->decl.resultType))
        FailAt(name.line, name.col, QStringLiteral("deklaracja %1 różni się od deklaracji forward").arg(name.text));
      *existing = std::move(*r);
      return;
    }
    u_.routineIndex.insert(r->key, r.get());
    u_.routines.push_back(std::move(r));
  }

  // ---- statements

  StmtPtr MakeStmt(SK kind, const Token& at) {
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->line = at.line;
    return s;
  }

  StmtPtr ParseCompound() {
    Nest nest(*this);
    auto s = MakeStmt(SK::Compound, Peek());
    ExpectKw(Kw::Begin, "begin");
    ParseStatementList(s->list, Kw::End);
    ExpectKw(Kw::End, "end");
    return s;
  }

  void ParseStatementList(std::vector<StmtPtr>& list, Kw terminator) {
    for (;;) {
      list.push_back(ParseStatement());
      if (IsSym(Sym::Semi)) {
        Next();
        continue;
      }
      if (IsKw(terminator)) return;
      Unexpected(terminator == Kw::Until ? QStringLiteral("';' lub 'until'") : QStringLiteral("';' lub 'end'"));
    }
  }

  StmtPtr ParseStatement() {
    Nest nest(*this);
    const Token& at = Peek();
    if (at.type == TT::Kw) {
      switch (at.kw) {
        case Kw::Begin: return ParseCompound();
        case Kw::If: {
          Next();
          auto s = MakeStmt(SK::If, at);
          s->a = ParseExpr();
          ExpectKw(Kw::Then, "then");
          s->s1 = ParseStatement();
          if (IsKw(Kw::Else)) {
            Next();
            s->s2 = ParseStatement();
          }
          return s;
        }
        case Kw::For: {
          Next();
          auto s = MakeStmt(SK::For, at);
          const Token& v = ExpectIdent();
          s->a = MakeExpr(EK::Name, v);
          s->a->name = v.text;
          s->a->key = v.key;
          ExpectSym(Sym::Assign, ":=");
          s->b = ParseExpr();
          if (IsKw(Kw::Downto)) s->downto = true;
          else if (!IsKw(Kw::To)) Unexpected(QStringLiteral("'to' lub 'downto'"));
          Next();
          s->c = ParseExpr();
          ExpectKw(Kw::Do, "do");
          s->s1 = ParseLoopBody();
          return s;
        }
        case Kw::While: {
          Next();
          auto s = MakeStmt(SK::While, at);
          s->a = ParseExpr();
          ExpectKw(Kw::Do, "do");
          s->s1 = ParseLoopBody();
          return s;
        }
        case Kw::Repeat: {
          Next();
          auto s = MakeStmt(SK::Repeat, at);
          ++loops_;
          ParseStatementList(s->list, Kw::Until);
          --loops_;
          ExpectKw(Kw::Until, "until");
          s->a = ParseExpr();
          return s;
        }
        case Kw::Case: return ParseCase();
        case Kw::End:
        case Kw::Until:
        case Kw::Else:
          return MakeStmt(SK::Empty, at);
        default:
          Unexpected(QStringLiteral("instrukcji"));
      }
    }
    if (at.type == TT::Sym && at.sym == Sym::Semi) return MakeStmt(SK::Empty, at);
    if (at.type == TT::Ident) {
      if (at.key == u"break" && !(Peek(1).type == TT::Sym && (Peek(1).sym == Sym::Assign || Peek(1).sym == Sym::LParen))) {
        Next();
        if (loops_ == 0) FailAt(at.line, at.col, QStringLiteral("instrukcja break poza pętlą"));
        return MakeStmt(SK::Break, at);
      }
      ExprPtr target = ParseDesignator();
      if (IsSym(Sym::Assign)) {
        Next();
        auto s = MakeStmt(SK::Assign, at);
        s->a = std::move(target);
        s->b = ParseExpr();
        return s;
      }
      if (target->kind != EK::Name) FailAt(at.line, at.col, QStringLiteral("oczekiwano instrukcji"));
      auto s = MakeStmt(SK::Call, at);
      s->a = std::move(target);
      return s;
    }
    Unexpected(QStringLiteral("instrukcji"));
  }

  StmtPtr ParseLoopBody() {
    ++loops_;
    StmtPtr s = ParseStatement();
    --loops_;
    return s;
  }

  StmtPtr ParseCase() {
    auto s = MakeStmt(SK::Case, Next());
    s->a = ParseExpr();
    ExpectKw(Kw::Of, "of");
    while (!IsKw(Kw::Else) && !IsKw(Kw::End)) {
      CaseArm arm;
      for (;;) {
        CaseLabel label;
        label.lo = ParseExpr();
        if (IsSym(Sym::DotDot)) {
          Next();
          label.hi = ParseExpr();
        }
        arm.labels.push_back(std::move(label));
        if (!IsSym(Sym::Comma)) break;
        Next();
      }
      ExpectSym(Sym::Colon, ":");
      arm.body = ParseStatement();
      s->arms.push_back(std::move(arm));
      if (IsSym(Sym::Semi)) Next();
      else if (!IsKw(Kw::Else) && !IsKw(Kw::End)) Unexpected(QStringLiteral("';' lub 'end'"));
    }
    if (IsKw(Kw::Else)) {
      Next();
      s->hasElse = true;
      ParseStatementList(s->list, Kw::End);
    }
    ExpectKw(Kw::End, "end");
    return s;
  }

  // ---- expressions

  static bool RelOp(const Token& t, TPasOp& op) {
    if (t.type != TT::Sym) return false;
    switch (t.sym) {
      case Sym::Eq: op = TPasOp::Eq; return true;
      case Sym::Ne: op = TPasOp::Ne; return true;
      case Sym::Lt: op = TPasOp::Lt; return true;
      case Sym::Gt: op = TPasOp::Gt; return true;
      case Sym::Le: op = TPasOp::Le; return true;
      case Sym::Ge: op = TPasOp::Ge; return true;
      default: return false;
    }
  }

  static bool AddOp(const Token& t, TPasOp& op) {
    if (t.type == TT::Sym && t.sym == Sym::Plus) { op = TPasOp::Add; return true; }
    if (t.type == TT::Sym && t.sym == Sym::Minus) { op = TPasOp::Sub; return true; }
    if (t.type == TT::Kw && t.kw == Kw::Or) { op = TPasOp::Or; return true; }
    return false;
  }

  static bool MulOp(const Token& t, TPasOp& op) {
    if (t.type == TT::Sym && t.sym == Sym::Star) { op = TPasOp::Mul; return true; }
    if (t.type == TT::Sym && t.sym == Sym::Slash) { op = TPasOp::Divide; return true; }
    if (t.type == TT::Kw && t.kw == Kw::Div) { op = TPasOp::IntDiv; return true; }
    if (t.type == TT::Kw && t.kw == Kw::Mod) { op = TPasOp::Mod; return true; }
    if (t.type == TT::Kw && t.kw == Kw::And) { op = TPasOp::And; return true; }
    return false;
  }

  ExprPtr Binary(TPasOp op, const Token& at, ExprPtr l, ExprPtr r) {
    ExprPtr e = MakeExpr(EK::Binary, at);
    e->op = op;
    e->kids.push_back(std::move(l));
    e->kids.push_back(std::move(r));
    SetDepth(*e);
    return e;
  }

 public:
  ExprPtr ParseExpr() {
    Nest nest(*this);
    ExprPtr l = ParseSimple();
    TPasOp op;
    if (RelOp(Peek(), op)) {
      const Token& at = Next();
      l = Binary(op, at, std::move(l), ParseSimple());
      if (RelOp(Peek(), op))
        FailAt(Peek().line, Peek().col, QStringLiteral("porównania należy ująć w nawiasy"));
    }
    return l;
  }

 private:
  ExprPtr ParseSimple() {
    ExprPtr l = ParseTerm();
    TPasOp op;
    while (AddOp(Peek(), op)) {
      const Token& at = Next();
      l = Binary(op, at, std::move(l), ParseTerm());
    }
    return l;
  }

  ExprPtr ParseTerm() {
    ExprPtr l = ParseFactor();
    TPasOp op;
    while (MulOp(Peek(), op)) {
      const Token& at = Next();
      l = Binary(op, at, std::move(l), ParseFactor());
    }
    return l;
  }

  ExprPtr ParseFactor() {
    Nest nest(*this);
    const Token& at = Peek();
    switch (at.type) {
      case TT::Int: {
        Next();
        ExprPtr e = MakeExpr(EK::Literal, at);
        e->value = TPasValue::Int(at.ival);
        return e;
      }
      case TT::Real: {
        Next();
        ExprPtr e = MakeExpr(EK::Literal, at);
        e->value = TPasValue::Float(at.fval);
        return e;
      }
      case TT::Str: {
        Next();
        ExprPtr e = MakeExpr(EK::Literal, at);
        e->value = TPasValue::Str(at.text);
        return e;
      }
      case TT::Ident: return ParseDesignator();
      case TT::Kw:
        if (at.kw == Kw::Not) {
          Next();
          return Unary(TPasOp::Not, at, ParseFactor());
        }
        break;
      case TT::Sym:
        if (at.sym == Sym::LParen) {
          Next();
          ExprPtr e = ParseExpr();
          ExpectSym(Sym::RParen, ")");
          return e;
        }
        if (at.sym == Sym::Minus || at.sym == Sym::Plus) {
          Next();
          return Unary(at.sym == Sym::Minus ? TPasOp::Neg : TPasOp::Pos, at, ParseFactor());
        }
        if (at.sym == Sym::LBracket) {
          Next();
          ExprPtr e = MakeExpr(EK::ArrayLit, at);
          if (!IsSym(Sym::RBracket)) {
            for (;;) {
              e->kids.push_back(ParseExpr());
              if (!IsSym(Sym::Comma)) break;
              Next();
            }
          }
          ExpectSym(Sym::RBracket, "]");
          SetDepth(*e);
          return e;
        }
        break;
      default:
        break;
    }
    Unexpected(QStringLiteral("wyrażenia"));
  }

  ExprPtr Unary(TPasOp op, const Token& at, ExprPtr operand) {
    ExprPtr e = MakeExpr(EK::Unary, at);
    e->op = op;
    e->kids.push_back(std::move(operand));
    SetDepth(*e);
    return e;
  }

  ExprPtr ParseDesignator() {
    const Token& name = ExpectIdent();
    ExprPtr e = MakeExpr(EK::Name, name);
    e->name = name.text;
    e->key = name.key;
    for (;;) {
      if (IsSym(Sym::LParen)) {
        if (e->kind != EK::Name || e->parens) Unexpected(QStringLiteral("';'"));
        Next();
        e->parens = true;
        if (!IsSym(Sym::RParen)) {
          for (;;) {
            e->kids.push_back(ParseExpr());
            if (!IsSym(Sym::Comma)) break;
            Next();
          }
        }
        if (int(e->kids.size()) > kPasMaxCallArgs)
          FailAt(name.line, name.col,
                 QStringLiteral("zbyt wiele argumentów wywołania %1 (najwięcej %2)").arg(name.text).arg(kPasMaxCallArgs));
        ExpectSym(Sym::RParen, ")");
        SetDepth(*e);
      } else if (IsSym(Sym::LBracket)) {
        const Token& at = Next();
        for (;;) {
          ExprPtr idx = MakeExpr(EK::Index, at);
          idx->kids.push_back(std::move(e));
          idx->kids.push_back(ParseExpr());
          SetDepth(*idx);
          e = std::move(idx);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::RBracket, "]");
      } else if (IsSym(Sym::Dot) && Peek(1).type == TT::Ident) {
        const Token& at = Next();
        const Token& field = Next();
        ExprPtr f = MakeExpr(EK::Field, at);
        f->name = field.text;
        f->key = field.key;
        f->kids.push_back(std::move(e));
        SetDepth(*f);
        e = std::move(f);
      } else {
        return e;
      }
    }
  }

  const std::vector<Token>& t_;
  std::size_t p_ = 0;
  Unit& u_;
  TPasRoutine* cur_ = nullptr;
  int nest_ = 0;
  int loops_ = 0;
};

// ---------------------------------------------------------------- linking

class Linker {
 public:
  Linker(Unit& unit, const Parser& parser) : u_(unit), p_(parser) {}

  void Run() {
    for (const auto& r : u_.routines) {
      if (!r->defined)
        FailAt(r->line, r->col, QStringLiteral("brak definicji %1 zadeklarowanej jako forward").arg(r->decl.name));
      r_ = r.get();
      LinkStmt(*r->body);
    }
  }

 private:
  bool ResolveVariable(Expr& e) {
    if (r_) {
      auto it = r_->locals.constFind(e.key);
      if (it != r_->locals.cend()) {
        e.kind = EK::Local;
        e.slot = *it;
        e.type = r_->slotTypes[std::size_t(*it)];
        return true;
      }
    }
    auto it = u_.globalIndex.constFind(e.key);
    if (it != u_.globalIndex.cend()) {
      e.kind = EK::Global;
      e.slot = *it;
      e.type = u_.globalTypes[std::size_t(*it)];
      return true;
    }
    return false;
  }

  bool ResolveConst(Expr& e) {
    const TPasValue* v = nullptr;
    if (r_) {
      auto it = r_->consts.constFind(e.key);
      if (it != r_->consts.cend()) v = &*it;
    }
    if (!v) {
      auto it = u_.consts.constFind(e.key);
      if (it != u_.consts.cend()) v = &*it;
    }
    TPasValue b;
    if (!v && (e.key == u"true" || e.key == u"false")) {
      b = TPasValue::Bool(e.key == u"true");
      v = &b;
    }
    if (!v) return false;
    e.kind = EK::Literal;
    e.value = *v;
    return true;
  }

  static bool IsLValue(const Expr& e) {
    switch (e.kind) {
      case EK::Local:
      case EK::Global: return true;
      case EK::Index:
      case EK::Field: return IsLValue(*e.kids[0]);
      default: return false;
    }
  }

  void Call(Expr& e) {
    for (ExprPtr& k : e.kids) Value(*k);
    TPasRoutine* routine = u_.routineIndex.value(e.key, nullptr);
    if (!routine) {
      e.kind = EK::HostCall;
      return;
    }
    const auto& params = routine->decl.params;
    if (params.size() != e.kids.size())
      FailAt(e.line, e.col, QStringLiteral("nieprawidłowa liczba argumentów wywołania %1 (oczekiwano %2)")
                                .arg(e.name)
                                .arg(params.size()));
    for (std::size_t i = 0; i < params.size(); ++i)
      if (params[i].byRef && !IsLValue(*e.kids[i]))
        FailAt(e.kids[i]->line, e.kids[i]->col,
               QStringLiteral("argument nr %1 wywołania %2 musi być zmienną").arg(i + 1).arg(e.name));
    e.kind = EK::Call;
    e.routine = routine;
  }

  void Value(Expr& e) {
    switch (e.kind) {
      case EK::Name:
        if (e.parens) {
          if (ResolveVariable(e) || ResolveConst(e))
            FailAt(e.line, e.col, QStringLiteral("%1 nie jest funkcją").arg(e.name));
          Call(e);
          return;
        }
        if (ResolveVariable(e) || ResolveConst(e)) return;
        Call(e);
        return;
      default:
        for (ExprPtr& k : e.kids) Value(*k);
        return;
    }
  }

  void Target(Expr& e) {
    if (e.kind == EK::Name) {
      if (!e.parens && r_ && r_->resultSlot >= 0 && e.key == r_->key && !r_->locals.contains(e.key)) {
        e.kind = EK::Local;
        e.slot = r_->resultSlot;
        e.type = r_->decl.resultType;
        return;
      }
      if (ResolveVariable(e)) {
        if (e.parens) FailAt(e.line, e.col, QStringLiteral("%1 nie jest funkcją").arg(e.name));
        return;
      }
      if (ResolveConst(e)) FailAt(e.line, e.col, QStringLiteral("nie można przypisać wartości stałej %1").arg(e.name));
      if (u_.routineIndex.contains(e.key))
        FailAt(e.line, e.col, QStringLiteral("nie można przypisać wartości do %1").arg(e.name));
      for (ExprPtr& k : e.kids) Value(*k);
      e.kind = EK::HostCall;
      return;
    }
    if (e.kind == EK::Index || e.kind == EK::Field) {
      Value(e);
      if (IsLValue(e)) return;
    }
    FailAt(e.line, e.col, QStringLiteral("lewa strona przypisania musi być zmienną"));
  }

  void LinkStmt(Stmt& s) {
    switch (s.kind) {
      case SK::Assign:
        Target(*s.a);
        Value(*s.b);
        break;
      case SK::Call:
        Value(*s.a);
        if (s.a->kind != EK::Call && s.a->kind != EK::HostCall)
          FailAt(s.a->line, s.a->col, QStringLiteral("oczekiwano instrukcji, a jest %1").arg(s.a->name));
        break;
      case SK::For:
        if (!ResolveVariable(*s.a))
          FailAt(s.a->line, s.a->col, QStringLiteral("zmienna sterująca pętli %1 nie jest zmienną").arg(s.a->name));
        Value(*s.b);
        Value(*s.c);
        break;
      case SK::Case:
        Value(*s.a);
        for (CaseArm& arm : s.arms)
          for (CaseLabel& l : arm.labels) {
            l.vlo = p_.EvalConst(*l.lo, r_);
            if (l.hi) l.vhi = p_.EvalConst(*l.hi, r_);
          }
        break;
      default:
        if (s.a) Value(*s.a);
        break;
    }
    if (s.s1) LinkStmt(*s.s1);
    if (s.s2) LinkStmt(*s.s2);
    for (StmtPtr& k : s.list) LinkStmt(*k);
    for (CaseArm& arm : s.arms) LinkStmt(*arm.body);
  }

  Unit& u_;
  const Parser& p_;
  TPasRoutine* r_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- running

struct TPasProgram::Impl {
  TPasProgram* self = nullptr;
  IPasScriptHost* host = nullptr;
  TPasRunState ownState;
  TPasRunState* state = &ownState;
  std::unique_ptr<Unit> unit;
  std::vector<TPasValue> globals;
  int running = 0;

  struct Frame {
    std::vector<TPasValue> slots;
  };

  enum class Flow { Normal, Break };

  struct Step {
    bool index = false;
    std::int64_t at = 0;
    const QString* key = nullptr;
    const QString* name = nullptr;
  };

  struct Path {
    bool global = false;
    int slot = -1;
    TPasTypePtr type;
    std::vector<Step> steps;
  };

  struct Depth {
    Depth(TPasRunState& s) : s_(s) {
      if (++s_.evalDepth > s_.maxEvalDepth) {
        --s_.evalDepth;
        Fail(QStringLiteral("Przekroczono dopuszczalną głębokość wykonania skryptu (%1)").arg(s_.maxEvalDepth));
      }
    }
    ~Depth() { --s_.evalDepth; }
    TPasRunState& s_;
  };

  void Tick() {
    if (++state->iterations > state->maxIterations)
      Fail(QStringLiteral("Przekroczono dopuszczalną liczbę powtórzeń pętli i wywołań (%1)").arg(state->maxIterations));
    if (std::chrono::steady_clock::now() > state->deadline) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(state->maxRunTime).count();
      Fail(QStringLiteral("Przekroczono dopuszczalny czas wykonania skryptu (%1 ms)").arg(ms));
    }
  }

  TPasValue& Slot(const Expr& e, Frame& f) { return e.kind == EK::Global ? globals[std::size_t(e.slot)] : f.slots[std::size_t(e.slot)]; }

  static std::size_t ElementIndex(const TPasArray& a, std::int64_t at) {
    const __int128 i = __int128(at) - a.low;
    if (i < 0 || i >= __int128(a.items.size()))
      Fail(QStringLiteral("Indeks %1 poza zakresem tablicy (%2..%3)")
               .arg(at)
               .arg(a.low)
               .arg(a.low + std::int64_t(a.items.size()) - 1));
    return std::size_t(i);
  }

  static int FieldOf(const TPasRecord& r, const QString& key, const QString& name) {
    const int k = r.layout->FieldIndex(key);
    if (k < 0) Fail(QStringLiteral("Rekord nie ma pola %1").arg(name));
    return k;
  }

  TPasValue Eval(const Expr& e, Frame& f) {
    Depth depth(*state);
    switch (e.kind) {
      case EK::Literal: return e.value;
      case EK::Local:
      case EK::Global: return Slot(e, f);
      case EK::Unary: return PasUnary(e.op, Eval(*e.kids[0], f));
      case EK::Binary: {
        TPasValue l = Eval(*e.kids[0], f);
        if ((e.op == TPasOp::And || e.op == TPasOp::Or) && l.kind() == TPasValue::Kind::Boolean &&
            l.BoolValue() == (e.op == TPasOp::Or))
          return l;
        return PasBinary(e.op, l, Eval(*e.kids[1], f));
      }
      case EK::ArrayLit: return EvalArray(e, f);
      case EK::Index: return EvalIndex(e, f);
      case EK::Field: return EvalField(e, f);
      case EK::Call: return EvalCall(e, f);
      case EK::HostCall: return EvalHostCall(e, f);
      case EK::Name: break;
    }
    Fail(QStringLiteral("Nierozwiązana nazwa %1").arg(e.name));
  }

  // The less frequent kinds stay out of Eval, so that its frame (which
  // deep expressions stack up) stays small.
  [[gnu::noinline]] TPasValue EvalArray(const Expr& e, Frame& f) {
    auto a = std::make_shared<TPasArray>();
    a->items.reserve(e.kids.size());
    for (const ExprPtr& k : e.kids) a->items.push_back(Eval(*k, f));
    return TPasValue::Array(std::move(a));
  }

  [[gnu::noinline]] TPasValue EvalIndex(const Expr& e, Frame& f) {
    const TPasValue base = Eval(*e.kids[0], f);
    const std::int64_t at = PasToInt64(Eval(*e.kids[1], f));
    if (!base.IsArray()) Fail(QStringLiteral("Wartość %1 nie jest tablicą").arg(PasDescribe(base)));
    const TPasArray& a = base.ArrayValue();
    return a.items[ElementIndex(a, at)];
  }

  [[gnu::noinline]] TPasValue EvalField(const Expr& e, Frame& f) {
    const TPasValue base = Eval(*e.kids[0], f);
    if (!base.IsRecord()) Fail(QStringLiteral("Wartość %1 nie jest rekordem").arg(PasDescribe(base)));
    const TPasRecord& r = base.RecordValue();
    return r.fields[std::size_t(FieldOf(r, e.key, e.name))];
  }

  [[gnu::noinline]] TPasValue EvalHostCall(const Expr& e, Frame& f) {
    std::vector<TPasValue> args;
    args.reserve(e.kids.size());
    for (const ExprPtr& k : e.kids) args.push_back(Eval(*k, f));
    TPasValue result;
    if (!host || !host->ResolveCall(*self, e.name, args, result))
      Fail(QStringLiteral("Niezadeklarowany identyfikator: %1").arg(e.name));
    return result;
  }

  void CollectPath(const Expr& e, Frame& f, Path& p) {
    switch (e.kind) {
      case EK::Local:
      case EK::Global:
        p.global = e.kind == EK::Global;
        p.slot = e.slot;
        p.type = e.type;
        return;
      case EK::Index: {
        CollectPath(*e.kids[0], f, p);
        Step s;
        s.index = true;
        s.at = PasToInt64(Eval(*e.kids[1], f));
        p.steps.push_back(s);
        return;
      }
      case EK::Field: {
        CollectPath(*e.kids[0], f, p);
        Step s;
        s.key = &e.key;
        s.name = &e.name;
        p.steps.push_back(s);
        return;
      }
      default:
        Fail(QStringLiteral("Oczekiwano zmiennej"));
    }
  }

  TPasValue& Root(const Path& p, Frame& f) { return p.global ? globals[std::size_t(p.slot)] : f.slots[std::size_t(p.slot)]; }

  TPasValue ReadPath(const Path& p, Frame& f) {
    const TPasValue* v = &Root(p, f);
    for (const Step& s : p.steps) {
      if (s.index) {
        if (!v->IsArray()) Fail(QStringLiteral("Wartość %1 nie jest tablicą").arg(PasDescribe(*v)));
        v = &v->ArrayValue().items[ElementIndex(v->ArrayValue(), s.at)];
      } else {
        if (!v->IsRecord()) Fail(QStringLiteral("Wartość %1 nie jest rekordem").arg(PasDescribe(*v)));
        v = &v->RecordValue().fields[std::size_t(FieldOf(v->RecordValue(), *s.key, *s.name))];
      }
    }
    return *v;
  }

  void WritePath(const Path& p, Frame& f, const TPasValue& value) {
    TPasValue* v = &Root(p, f);
    const TPasType* type = p.type.get();
    for (const Step& s : p.steps) {
      if (s.index) {
        if (!v->IsArray()) Fail(QStringLiteral("Wartość %1 nie jest tablicą").arg(PasDescribe(*v)));
        TPasArray& a = v->MutableArray();
        const std::size_t i = ElementIndex(a, s.at);
        type = a.elemType.get();
        v = &a.items[i];
      } else {
        if (!v->IsRecord()) Fail(QStringLiteral("Wartość %1 nie jest rekordem").arg(PasDescribe(*v)));
        TPasRecord& r = v->MutableRecord();
        const int k = FieldOf(r, *s.key, *s.name);
        type = r.layout->fields[std::size_t(k)].type.get();
        v = &r.fields[std::size_t(k)];
      }
    }
    if (!type) {
      *v = value;
      return;
    }
    TPasValue converted;
    if (!PasConvertToType(value, *type, converted))
      Fail(QStringLiteral("Nie można przypisać wartości %1 do zmiennej typu %2").arg(PasDescribe(value), type->name));
    *v = std::move(converted);
  }

  [[gnu::noinline]] TPasValue EvalCall(const Expr& e, Frame& f) {
    const TPasRoutine& r = *e.routine;
    const auto& params = r.decl.params;
    std::vector<TPasValue> args(params.size());
    std::vector<std::optional<Path>> refs(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (params[i].byRef) {
        Path p;
        CollectPath(*e.kids[i], f, p);
        args[i] = ReadPath(p, f);
        refs[i] = std::move(p);
      } else {
        args[i] = Eval(*e.kids[i], f);
      }
    }
    TPasValue result = CallRoutine(r, args);
    for (std::size_t i = 0; i < params.size(); ++i)
      if (refs[i]) WritePath(*refs[i], f, args[i]);
    return result;
  }

  // Runs a routine; by-reference arguments receive the parameters' final values.
  TPasValue CallRoutine(const TPasRoutine& r, std::vector<TPasValue>& args) {
    struct CallDepth {
      CallDepth(TPasRunState& s) : s_(s) {
        if (++s_.callDepth > s_.maxCallDepth) {
          --s_.callDepth;
          Fail(QStringLiteral("Przekroczono dopuszczalną głębokość wywołań (%1)").arg(s_.maxCallDepth));
        }
      }
      ~CallDepth() { --s_.callDepth; }
      TPasRunState& s_;
    } depth(*state);
    Tick();
    const auto& params = r.decl.params;
    if (args.size() != params.size())
      Fail(QStringLiteral("Nieprawidłowa liczba argumentów wywołania %1 (oczekiwano %2)").arg(r.decl.name).arg(params.size()));
    Frame f;
    f.slots.resize(r.slotTypes.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (!PasConvertToType(args[i], *params[i].type, f.slots[i]))
        Fail(QStringLiteral("Nieprawidłowy typ argumentu nr %1 wywołania %2: %3")
                 .arg(i + 1)
                 .arg(r.decl.name, PasDescribe(args[i])));
    }
    for (std::size_t i = params.size(); i < r.slotTypes.size(); ++i) f.slots[i] = r.slotTypes[i]->prototype;
    Exec(*r.body, f);
    for (std::size_t i = 0; i < params.size(); ++i)
      if (params[i].byRef) args[i] = std::move(f.slots[i]);
    return r.resultSlot >= 0 ? std::move(f.slots[std::size_t(r.resultSlot)]) : TPasValue();
  }

  Flow Exec(const Stmt& s, Frame& f) {
    Depth depth(*state);
    try {
      return ExecInner(s, f);
    } catch (const EPasScriptError& e) {
      if (e.HasLine()) throw;
      throw EPasScriptError(QStringLiteral("%1 (wiersz %2)").arg(e.Message()).arg(s.line), true);
    }
  }

  Flow ExecList(const std::vector<StmtPtr>& list, Frame& f) {
    for (const StmtPtr& k : list)
      if (Exec(*k, f) == Flow::Break) return Flow::Break;
    return Flow::Normal;
  }

  Flow ExecInner(const Stmt& s, Frame& f) {
    switch (s.kind) {
      case SK::Empty: return Flow::Normal;
      case SK::Compound: return ExecList(s.list, f);
      case SK::Break: return Flow::Break;
      case SK::Call: Eval(*s.a, f); return Flow::Normal;
      case SK::Assign: {
        const Expr& target = *s.a;
        if (target.kind == EK::HostCall) {
          std::vector<TPasValue> args;
          for (const ExprPtr& k : target.kids) args.push_back(Eval(*k, f));
          const TPasValue value = Eval(*s.b, f);
          if (!host || !host->ResolveAssign(*self, target.name, args, value))
            Fail(QStringLiteral("Niezadeklarowany identyfikator: %1").arg(target.name));
          return Flow::Normal;
        }
        const TPasValue value = Eval(*s.b, f);
        Path p;
        CollectPath(target, f, p);
        WritePath(p, f, value);
        return Flow::Normal;
      }
      case SK::If:
        if (PasToBoolean(Eval(*s.a, f))) return s.s1 ? Exec(*s.s1, f) : Flow::Normal;
        return s.s2 ? Exec(*s.s2, f) : Flow::Normal;
      case SK::While:
        while (PasToBoolean(Eval(*s.a, f))) {
          Tick();
          if (Exec(*s.s1, f) == Flow::Break) break;
        }
        return Flow::Normal;
      case SK::Repeat:
        for (;;) {
          Tick();
          if (ExecList(s.list, f) == Flow::Break) break;
          if (PasToBoolean(Eval(*s.a, f))) break;
        }
        return Flow::Normal;
      case SK::For: {
        const std::int64_t from = PasToInt64(Eval(*s.b, f));
        const std::int64_t to = PasToInt64(Eval(*s.c, f));
        if (s.downto ? from < to : from > to) return Flow::Normal;
        Path p;
        CollectPath(*s.a, f, p);
        for (std::int64_t i = from;; i += s.downto ? -1 : 1) {
          WritePath(p, f, TPasValue::Int(i));
          Tick();
          if (Exec(*s.s1, f) == Flow::Break) break;
          if (i == to) break;
        }
        return Flow::Normal;
      }
      case SK::Case: {
        const TPasValue v = Eval(*s.a, f);
        for (const CaseArm& arm : s.arms) {
          for (const CaseLabel& l : arm.labels) {
            const bool hit = l.hi ? PasBinary(TPasOp::Ge, v, l.vlo).BoolValue() && PasBinary(TPasOp::Le, v, l.vhi).BoolValue()
                                  : PasEquals(v, l.vlo);
            if (hit) return Exec(*arm.body, f);
          }
        }
        return s.hasElse ? ExecList(s.list, f) : Flow::Normal;
      }
    }
    return Flow::Normal;
  }
};

TPasProgram::TPasProgram() : d(std::make_unique<Impl>()) { d->self = this; }
TPasProgram::~TPasProgram() = default;

void TPasProgram::SetHost(IPasScriptHost* host) { d->host = host; }
void TPasProgram::SetRunState(TPasRunState* state) { d->state = state ? state : &d->ownState; }
TPasRunState& TPasProgram::RunState() { return *d->state; }

bool TPasProgram::Compile(const QString& source, QString& error) {
  if (d->running) {
    error = QStringLiteral("Nie można kompilować modułu w trakcie jego wykonywania");
    return false;
  }
  Clear();
  try {
    if (source.size() > kPasMaxSourceLength)
      Fail(QStringLiteral("Tekst skryptu jest zbyt długi (najwięcej %1 znaków)").arg(kPasMaxSourceLength));
    const std::vector<Token> tokens = Lexer(source).Run();
    auto unit = std::make_unique<Unit>();
    Parser parser(tokens, *unit);
    parser.ParseUnit();
    Linker(*unit, parser).Run();
    d->globals.clear();
    d->globals.reserve(unit->globalTypes.size());
    for (const TPasTypePtr& t : unit->globalTypes) d->globals.push_back(t->prototype);
    d->unit = std::move(unit);
    return true;
  } catch (const EPasScriptError& e) {
    error = e.Message();
  } catch (const std::bad_alloc&) {
    error = QStringLiteral("Za mało pamięci do kompilacji skryptu");
  }
  Clear();
  return false;
}

void TPasProgram::Clear() {
  if (d->running) return;
  d->unit.reset();
  d->globals.clear();
}

bool TPasProgram::IsCompiled() const { return d->unit != nullptr; }
bool TPasProgram::IsRunning() const { return d->running > 0; }

const TPasRoutine* TPasProgram::FindRoutine(const QString& name) const {
  if (!d->unit) return nullptr;
  return d->unit->routineIndex.value(name.toLower(), nullptr);
}

std::vector<const TPasRoutine*> TPasProgram::Routines() const {
  std::vector<const TPasRoutine*> out;
  if (d->unit)
    for (const auto& r : d->unit->routines) out.push_back(r.get());
  return out;
}

const TPasRoutineDecl& TPasProgram::Decl(const TPasRoutine& routine) { return routine.decl; }

TPasValue TPasProgram::Call(const TPasRoutine& routine, std::vector<TPasValue> args) {
  struct Running {
    explicit Running(Impl& d) : d_(d) {
      if (d_.state->callDepth == 0) {
        d_.state->iterations = 0;
        d_.state->deadline = std::chrono::steady_clock::now() + d_.state->maxRunTime;
      }
      ++d_.running;
    }
    ~Running() { --d_.running; }
    Impl& d_;
  } running(*d);
  try {
    return d->CallRoutine(routine, args);
  } catch (const std::bad_alloc&) {
    throw EPasScriptError(QStringLiteral("Za mało pamięci do wykonania skryptu"), true);
  }
}
