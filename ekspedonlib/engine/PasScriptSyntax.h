#pragma once

// Inside the binding-script engine: the tokens, the syntax tree and a
// compiled unit, shared by its lexer, parser, linker and runner. Nothing
// outside the engine includes this.

#include "ekspedonlib/engine/PasScriptEngine.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace pasinternal {

[[noreturn]] inline void Fail(const QString& message) { throw EPasScriptError(message); }

inline QString Positioned(int line, int col, const QString& message) {
  return QStringLiteral("Wiersz %1, kolumna %2: %3").arg(line).arg(col).arg(message);
}

[[noreturn]] inline void FailAt(int line, int col, const QString& message) {
  throw EPasScriptError(Positioned(line, col, message), true);
}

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

// A token as the messages name it.
QString Describe(const Token& t);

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


}  // namespace pasinternal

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
  pasinternal::StmtPtr body;
};

namespace pasinternal {

struct Unit {
  QString name;
  std::vector<std::unique_ptr<TPasRoutine>> routines;
  QHash<QString, TPasRoutine*> routineIndex;
  std::vector<TPasTypePtr> globalTypes;
  QHash<QString, int> globalIndex;
  QHash<QString, TPasValue> consts;
  QHash<QString, TPasTypePtr> types;
};

inline ExprPtr MakeExpr(EK kind, const Token& at) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->line = at.line;
  e->col = at.col;
  return e;
}

inline void SetDepth(Expr& e) {
  int d = 0;
  for (const ExprPtr& k : e.kids) d = std::max(d, k->depth);
  e.depth = d + 1;
  if (e.depth > kPasMaxExpressionDepth)
    FailAt(e.line, e.col, QStringLiteral("wyrażenie zbyt złożone (najwięcej %1 poziomów)").arg(kPasMaxExpressionDepth));
}

// The tokens of a unit's text (PasScriptLexer.cpp).
std::vector<Token> Tokenize(const QString& source);
// Reads the tokens into the unit's declarations and routines
// (PasScriptParser.cpp).
void ParseUnit(const std::vector<Token>& tokens, Unit& unit);
// A constant expression with the names the unit (and routine) know now.
TPasValue EvalConst(const Unit& unit, const Expr& e, const TPasRoutine* r);
// Binds every name of the routines' bodies to its variable, constant,
// routine or the host, and checks forward declarations (PasScriptLinker.cpp).
void LinkUnit(Unit& unit);

}  // namespace pasinternal
