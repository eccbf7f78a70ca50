// The parser of the binding-script language: declarations, statements and
// expressions into the syntax tree of a unit.

#include "ekspedonlib/engine/PasScriptSyntax.h"

#include <optional>
#include <utility>

namespace pasinternal {

namespace {

// Reads the tokens by recursive descent into a Unit: tables of constants, types, variables and
// routines, with a statement tree for each routine body. Constants and types are worked out at
// once by EvalConst and ParseType, so they see only what was declared before them, while names in
// bodies stay EK::Name nodes for the linker. ParseExpr, ParseSimple, ParseTerm and ParseFactor
// call each other in that order, which gives operators their precedence. The methods share the
// token position, the nesting count and the loop count; the first error throws and ends the parse.
template <typename F>
TPasValue Guard(const Expr& e, F f) {
  try {
    return f();
  } catch (const EPasScriptError& err) {
    // An error that already has a position comes from a deeper operand and passes unchanged, so
    // the message points at the innermost operator and not at the outermost one.
    if (err.HasLine()) throw;
    FailAt(e.line, e.col, err.Message());
  }
}

}  // namespace

// A constant expression with the names known now.
TPasValue EvalConst(const Unit& u, const Expr& e, const TPasRoutine* r) {
  // Computes the value by walking the tree; calls, indexing and record fields are refused. The
  // parser uses it while reading declarations, the linker for case labels. A null r means unit
  // level, where there are no local constants to look at.
  switch (e.kind) {
    case EK::Literal: return e.value;
    case EK::Name: {
      // A name with parentheses is a call, even as True(), and goes straight to the error below.
      if (!e.parens) {
        if (r) {
          auto it = r->consts.constFind(e.key);
          if (it != r->consts.cend()) return *it;
        }
        auto it = u.consts.constFind(e.key);
        if (it != u.consts.cend()) return *it;
        if (e.key == u"true") return TPasValue::Bool(true);
        if (e.key == u"false") return TPasValue::Bool(false);
      }
      FailAt(e.line, e.col, QStringLiteral("oczekiwano wyrażenia stałego, a jest '%1'").arg(e.name));
    }
    case EK::Unary:
      return Guard(e, [&] { return PasUnary(e.op, EvalConst(u, *e.kids[0], r)); });
    case EK::Binary:
      // Both operands are evaluated before the operator is applied, so "and" and "or" do not skip
      // their right side here.
      return Guard(e, [&] { return PasBinary(e.op, EvalConst(u, *e.kids[0], r), EvalConst(u, *e.kids[1], r)); });
    case EK::ArrayLit: {
      auto a = std::make_shared<TPasArray>();
      for (const ExprPtr& k : e.kids) a->items.push_back(EvalConst(u, *k, r));
      return TPasValue::Array(std::move(a));
    }
    default:
      FailAt(e.line, e.col, QStringLiteral("oczekiwano wyrażenia stałego"));
  }
}

namespace {

// ---------------------------------------------------------------- parser

class Parser {
 public:
  // Both arguments are kept by reference, and the methods hold references and pointers to tokens,
  // so the vector must outlive the parser unchanged. It must not be empty, as Peek subtracts one
  // from its size.
  Parser(const std::vector<Token>& tokens, Unit& unit) : t_(tokens), u_(unit) {}

  void ParseUnit() {
    ExpectKw(Kw::Unit, "unit");
    u_.name = ExpectIdent().text;
    ExpectSym(Sym::Semi, ";");
    // There are no modules to import, so a uses clause fails with the first name in it.
    if (IsKw(Kw::Uses)) {
      Next();
      const Token& name = Peek();
      FailAt(name.line, name.col, QStringLiteral("nie odnaleziono modułu %1").arg(name.text));
    }
    // Sections may come in any order and repeat. Stray semicolons between them are accepted.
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

  // The qualified name is needed because inside the class the plain one would find this method
  // again.
  TPasValue EvalConst(const Expr& e, const TPasRoutine* r) const { return pasinternal::EvalConst(u_, e, r); }

 private:
  // Counts open levels for as long as it lives, so that deep nesting gives an error before the
  // recursion exhausts the stack. Statements, types, expressions and factors share the one
  // counter: "((x))" read by ParseExpr takes six levels, two for each bracket and two for x. A
  // chain like a + b + c is read in a loop and adds no levels here.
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
    // Looking past the end gives the closing token again, so callers can look ahead without a
    // range check.
    const std::size_t i = std::min(p_ + std::size_t(ahead), t_.size() - 1);
    return t_[i];
  }
  const Token& Next() {
    const Token& t = t_[p_];
    // The position never leaves the closing token, so repeated calls at the end of the text keep
    // returning it.
    if (p_ + 1 < t_.size()) ++p_;
    return t;
  }
  bool IsKw(Kw k) const { return Peek().type == TT::Kw && Peek().kw == k; }
  bool IsSym(Sym s) const { return Peek().type == TT::Sym && Peek().sym == s; }

  [[noreturn]] void Unexpected(const QString& expected) const {
    const Token& t = Peek();
    // Reserved words of constructions the language lacks get a clearer message than the general
    // "expected, but found".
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
    // Variables, constants, types and routines of the unit share one set of names. ParseRoutine
    // does its own check, because a body following a forward heading legitimately repeats a name.
    if (u_.globalIndex.contains(name.key) || u_.consts.contains(name.key) || u_.types.contains(name.key) ||
        u_.routineIndex.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
  }

  void CheckFreeLocal(const TPasRoutine& r, const Token& name) const {
    // Looks only at the routine's own tables, so a local may repeat a name of the unit. Parameters
    // and Result sit in locals and cannot be declared again.
    if (r.locals.contains(name.key) || r.consts.contains(name.key) || r.types.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
  }

  void CheckFree(TPasRoutine* r, const Token& name) const {
    if (r) CheckFreeLocal(*r, name);
    else CheckFreeGlobal(name);
  }

  TPasTypePtr FindType(const QString& key, const TPasRoutine* r) const {
    // Searches from the inside out, with built-in types last, so a declared type may take the name
    // of a built-in one.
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
      // Evaluated before the name is entered, so a constant can use earlier ones but not itself:
      // after "A = 2;" the declaration "B = A * 3;" stores 6.
      TPasValue v = EvalConst(*e, r);
      if (type) {
        TPasValue converted;
        // A typed constant is stored as a value of its declared type; one that does not convert is
        // an error at the name.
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
      // The new name is entered only after its type is read, so a record cannot contain itself
      // through its own name.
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
        // CheckFree sees only names already in the tables, and this list is entered after its type
        // is read. Without this loop "a, b, a: Integer" would pass.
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
          // A local's slot is the next free index in slotTypes, after the parameters and the
          // result. In a function with two parameters these take 0 and 1, Result takes 2 and the
          // first local 3. The index must be taken before the type is pushed.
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
    // Reads a sum without comparisons, such as N * 2 - 1, and leaves the ".." or the closing
    // bracket to the caller. The result must be an integer; a real value is not rounded.
    ExprPtr e = ParseSimple();
    const TPasValue v = EvalConst(*e, r);
    if (v.kind() != TPasValue::Kind::Integer) FailAt(at.line, at.col, QStringLiteral("oczekiwano stałej całkowitej"));
    return v.IntValue();
  }

  // The name is passed on to record types only. With parameter set, an array without bounds is
  // allowed, but just at the outermost level: element types are read with false, so "array of
  // array of Word" is refused.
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
          // Both bounds belong to the array, so 5..5 is valid and has one element.
          if (hi < lo) FailAt(at.line, at.col, QStringLiteral("nieprawidłowy zakres tablicy %1..%2").arg(lo).arg(hi));
          ranges.emplace_back(lo, hi);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::RBracket, "]");
        ExpectKw(Kw::Of, "of");
        TPasTypePtr t = ParseType(r, QString(), false);
        // Built from the last range outwards: array[1..2, 1..3] of T first becomes 1..3 of T and
        // then 1..2 of that. The first index thus selects the outer array, which matches
        // ParseDesignator reading a[i, j] as a[i][j].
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
          // A field name is checked against the finished field lists and then against the list
          // being read, which is not in fields yet.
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
        // The semicolon after the last field may be left out before "end".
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
        // The word out is not reserved. It marks a reference parameter only if another name
        // follows: "out x: Integer" does, while "out: Integer" declares a parameter called out.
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
          // The placeholder -1 makes a repeated name in the same list show up at once. The real
          // slot is set below, when the type has been read.
          r->locals.insert(p.key, -1);
          names.push_back(&p);
          if (!IsSym(Sym::Comma)) break;
          Next();
        }
        ExpectSym(Sym::Colon, ":");
        TPasTypePtr type = ParseType(r.get(), QString(), true);
        for (const Token* p : names) {
          // A parameter's slot equals its position in the argument list; it relies on parameters
          // being the first entries in slotTypes.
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
      // Result becomes an ordinary local of a function, so a parameter cannot have that name. In a
      // procedure it is free.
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
    // If the routine is already known, the only thing allowed is the first body after a forward
    // heading; a second body or second forward is a repeat. If it is not known, the name must not
    // belong to a variable, constant or type.
    if (existing ? existing->defined || forward : u_.globalIndex.contains(name.key) || u_.consts.contains(name.key) ||
                                                      u_.types.contains(name.key))
      FailAt(name.line, name.col, QStringLiteral("powtórzona deklaracja %1").arg(name.text));
    if (forward) {
      // The raw pointer is taken before ownership moves to routines. The entry has no body yet,
      // and Linker::Run complains if none follows.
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
    // Names in the body are not looked up here, so the routine can call itself although it is
    // entered in the index only afterwards.
    r->body = ParseCompound();
    if (IsSym(Sym::Semi)) Next();
    cur_ = saved;
    r->defined = true;

    // The definition is moved into the existing object and not added as a new one, because
    // routineIndex holds a raw pointer to it. Its place in the order of routines stays that of the
    // forward heading.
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

  // Adds at least one statement and stops at the terminator without consuming it; that is left to
  // the caller. In "a; end" the semicolon leads to one more ParseStatement, which returns an empty
  // statement.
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
          // The inner ParseStatement gets the first chance at "else", so in "if a then if b then x
          // else y" it belongs to the second if. A semicolon before "else" has already ended the
          // if.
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
          // The control variable is only a name at this point; the linker checks that it is a
          // variable.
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
          // The body is a statement list and not a single statement, so the loop count is kept
          // here instead of in ParseLoopBody.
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
          // The keyword is not consumed, as it belongs to the enclosing construction. This is what
          // allows "begin end" and "if a then else b".
          return MakeStmt(SK::Empty, at);
        default:
          Unexpected(QStringLiteral("instrukcji"));
      }
    }
    if (at.type == TT::Sym && at.sym == Sym::Semi) return MakeStmt(SK::Empty, at);
    if (at.type == TT::Ident) {
      // The word break is not reserved. Followed by ":=" or "(" it is an ordinary name; otherwise
      // it leaves the loop, and loops_ tells whether there is one.
      if (at.key == u"break" && !(Peek(1).type == TT::Sym && (Peek(1).sym == Sym::Assign || Peek(1).sym == Sym::LParen))) {
        Next();
        if (loops_ == 0) FailAt(at.line, at.col, QStringLiteral("instrukcja break poza pętlą"));
        return MakeStmt(SK::Break, at);
      }
      // Assignments and calls start alike, so the designator is read first and the next symbol
      // decides. Without ":=" only a plain name, with or without arguments, can stand as a
      // statement; a[1] alone is refused.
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
        // The labels are kept as expressions until the linker evaluates them, so they may use unit
        // constants declared further down.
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
      // The semicolon after the last arm is optional before "else" or "end"; with it, "1: x; else
      // y" is accepted, unlike after an if.
      if (IsSym(Sym::Semi)) Next();
      else if (!IsKw(Kw::Else) && !IsKw(Kw::End)) Unexpected(QStringLiteral("';' lub 'end'"));
    }
    if (IsKw(Kw::Else)) {
      Next();
      s->hasElse = true;
      // The statements of the else part go into the list that other kinds of statement use for
      // their body.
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
    // "or" ranks with + and -, and "and" in MulOp ranks with *, so both bind tighter than
    // comparisons, as usual in Pascal.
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

  // The position is that of the operator token, so an error in the operation points at the
  // operator. SetDepth comes last, when both operands are in place.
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
      // A second comparison is refused instead of being chained. "a = 1 or b = 2" reads as a = (1
      // or b) followed by another "=", so it lands here and needs brackets around each comparison.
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
      // The tree so far becomes the left operand, which makes the operators left-associative: 10 -
      // 3 - 2 is (10 - 3) - 2 and gives 5.
      l = Binary(op, at, std::move(l), ParseTerm());
    }
    return l;
  }

  ExprPtr ParseTerm() {
    ExprPtr l = ParseFactor();
    TPasOp op;
    while (MulOp(Peek(), op)) {
      const Token& at = Next();
      // Same rank and left to right as well: 100 div 10 * 2 is (100 div 10) * 2, that is 20.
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
          // The operand is a single factor, so "not a = b" means (not a) = b. Signs below work
          // alike: -2 * 3 negates the 2 first, and a * -b needs no brackets.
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
          // An empty pair of brackets is a valid literal with no elements.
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

  // Starts with a name and wraps it once for each suffix, so a[1].x becomes a field node over an
  // index node over a. The part already read is always kids[0], which is what Linker::IsLValue
  // follows.
  ExprPtr ParseDesignator() {
    const Token& name = ExpectIdent();
    ExprPtr e = MakeExpr(EK::Name, name);
    e->name = name.text;
    e->key = name.key;
    for (;;) {
      if (IsSym(Sym::LParen)) {
        // Only the bare name can be called, and only once: neither F(1)(2) nor a[1](2) is
        // accepted.
        if (e->kind != EK::Name || e->parens) Unexpected(QStringLiteral("';'"));
        Next();
        // Remembers the brackets even when empty, as the linker refuses V() for a variable but
        // accepts V.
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
        // Each index gets its own node, so a[1, 2] gives the same tree as a[1][2].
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
  // Loops open around the current statement; break is accepted only while this is above zero.
  int loops_ = 0;
};

}  // namespace

// Fills the unit as it reads, so after an error it is left partly filled. Names in routine bodies
// are still unbound on return, and LinkUnit has to follow.
void ParseUnit(const std::vector<Token>& tokens, Unit& unit) {
  Parser parser(tokens, unit);
  parser.ParseUnit();
}

}  // namespace pasinternal
