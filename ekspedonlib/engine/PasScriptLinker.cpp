// The linker of the binding-script language: binds the names of every
// routine body once the whole unit is read.

#include "ekspedonlib/engine/PasScriptSyntax.h"

namespace pasinternal {

namespace {

// ---------------------------------------------------------------- linking

class Linker {
 public:
  explicit Linker(Unit& unit) : u_(unit) {}

  // Runs after the whole unit is parsed, so a body may use routines and variables declared further
  // down. A forward heading that never got its body is refused here, before the null body could be
  // followed.
  void Run() {
    for (const auto& r : u_.routines) {
      if (!r->defined)
        FailAt(r->line, r->col, QStringLiteral("brak definicji %1 zadeklarowanej jako forward").arg(r->decl.name));
      r_ = r.get();
      LinkStmt(*r->body);
    }
  }

 private:
  // Rewrites the node in place to a slot number and type, so running it needs no lookup by name.
  // Locals, which include parameters and Result, are tried before globals; when nothing matches
  // the node stays unchanged.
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
    // True and False are not keywords, so they come last, after declared constants. The pointer to
    // b is good only until the value is copied below.
    if (!v && (e.key == u"true" || e.key == u"false")) {
      b = TPasValue::Bool(e.key == u"true");
      v = &b;
    }
    if (!v) return false;
    e.kind = EK::Literal;
    e.value = *v;
    return true;
  }

  // Follows the base in kids[0] down to its root: a[1].x is assignable because it ends in the
  // variable a, F(1).x is not because it ends in a call.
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
    // Arguments are bound first, since IsLValue recognises variables only after their nodes have
    // become Local or Global.
    for (ExprPtr& k : e.kids) Value(*k);
    TPasRoutine* routine = u_.routineIndex.value(e.key, nullptr);
    if (!routine) {
      // The unit's own routines take precedence over the host's. An unknown name is no error at
      // this stage, as only the host can tell whether it exists.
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
        // A bare name that is neither variable nor constant is a call without arguments, and fails
        // the count check if the routine has parameters.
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
      // Inside function F, "F := 1" sets the result slot. This holds only for the target: in "F :=
      // F + 1" the right-hand F goes through Value and is a recursive call.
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
      // As in Eksport('NIP') := x: the arguments are bound like those of a call, and the name is
      // left to the host.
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
        // A lone variable or constant parses as a call statement; only now is it known that there
        // is nothing to call.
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
            // Labels are evaluated once here instead of on each run, so they must be constant. A
            // label without a range has no hi, and vhi stays unset.
            l.vlo = EvalConst(u_, *l.lo, r_);
            if (l.hi) l.vhi = EvalConst(u_, *l.hi, r_);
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
  TPasRoutine* r_ = nullptr;
};

}  // namespace

void LinkUnit(Unit& unit) { Linker(unit).Run(); }

}  // namespace pasinternal
