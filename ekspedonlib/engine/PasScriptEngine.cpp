// The runner of the binding-script language and the program object; the
// lexer, parser and linker are PasScriptLexer.cpp, PasScriptParser.cpp and
// PasScriptLinker.cpp.

#include "ekspedonlib/engine/PasScriptEngine.h"

#include "ekspedonlib/engine/PasScriptSyntax.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using namespace pasinternal;

// ---------------------------------------------------------------- running

// ---------------------------------------------------------------- running

struct TPasProgram::Impl {
  TPasProgram* self = nullptr;
  IPasScriptHost* host = nullptr;
  TPasRunState ownState;
  // Never null: it points to ownState unless SetRunState supplied another state, which is used in
  // place and not copied.
  TPasRunState* state = &ownState;
  std::unique_ptr<Unit> unit;
  // One value per entry of the unit's globalTypes, indexed by an expression's slot. The values
  // last from one Call to the next; only Compile and Clear reset them.
  std::vector<TPasValue> globals;
  // Number of Call invocations in progress, more than one when a host calls back in. While it is
  // above zero the unit must stay, because running code holds references into it.
  int running = 0;

  // The variables of one routine call: parameters first, in order, then the remaining slots, among
  // them the result slot if there is one.
  struct Frame {
    std::vector<TPasValue> slots;
  };

  // Break travels up through the statement lists until a loop consumes it.
  enum class Flow { Normal, Break };

  // One selector of a variable path. An index step uses at; a field step uses key and name, which
  // point into the syntax tree and so are valid only while the unit lives.
  struct Step {
    bool index = false;
    std::int64_t at = 0;
    const QString* key = nullptr;
    const QString* name = nullptr;
  };

  // An assignable place with its index expressions already evaluated, so it can be read and later
  // written without running them again. The type is that of the root variable, not of the selected
  // element.
  struct Path {
    bool global = false;
    int slot = -1;
    TPasTypePtr type;
    std::vector<Step> steps;
  };

  // Counts nested Eval and Exec calls together, so that deep nesting ends in a script error before
  // it exhausts the native stack.
  struct Depth {
    Depth(TPasRunState& s) : s_(s) {
      if (++s_.evalDepth > s_.maxEvalDepth) {
        // The destructor does not run when a constructor throws, so the count is taken back here.
        --s_.evalDepth;
        Fail(QStringLiteral("Przekroczono dopuszczalną głębokość wykonania skryptu (%1)").arg(s_.maxEvalDepth));
      }
    }
    ~Depth() { --s_.evalDepth; }
    TPasRunState& s_;
  };

  // Charged once per loop pass and per routine call, which bounds endless loops and recursion
  // alike. With maxIterations 3, the third tick passes and the fourth fails.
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
    // The difference of two 64-bit numbers may not fit in 64 bits, hence the wider type. With low
    // 1 and three items, index 3 gives position 2, while index 4 gives 3 and fails with the range
    // 1..3.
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
        // Short circuit: False settles And and True settles Or, so the right side, with its side
        // effects and errors, is not evaluated. A left operand that is not Boolean always has both
        // sides evaluated.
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

  // Arguments are evaluated before the host is asked, so their side effects happen even if the
  // host then rejects the name.
  [[gnu::noinline]] TPasValue EvalHostCall(const Expr& e, Frame& f) {
    std::vector<TPasValue> args;
    args.reserve(e.kids.size());
    for (const ExprPtr& k : e.kids) args.push_back(Eval(*k, f));
    TPasValue result;
    if (!host || !host->ResolveCall(*self, e.name, args, result))
      Fail(QStringLiteral("Niezadeklarowany identyfikator: %1").arg(e.name));
    return result;
  }

  // Recurses to the root variable first and appends its own step afterwards, so steps run from the
  // root outward: a[2].x gives index 2, then field x. A target not rooted in a variable is an
  // error.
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

  // Follows the same steps as ReadPath but through the mutable accessors, and keeps the declared
  // type of the place reached so that the value can be converted to it.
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
    // A place without a declared type takes the value unchanged.
    if (!type) {
      *v = value;
      return;
    }
    TPasValue converted;
    // Converting into a separate value first leaves the target's old value in place when the
    // conversion fails.
    if (!PasConvertToType(value, *type, converted))
      Fail(QStringLiteral("Nie można przypisać wartości %1 do zmiennej typu %2").arg(PasDescribe(value), type->name));
    *v = std::move(converted);
  }

  // By-reference arguments work by copying in and out. The path is fixed before the call, so for
  // a[i] the result returns to the element chosen then, even if the routine changes i. A routine
  // that fails writes nothing back.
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
    // Written in parameter order: if one variable is passed for two by-reference parameters, the
    // later one's value remains.
    for (std::size_t i = 0; i < params.size(); ++i)
      if (refs[i]) WritePath(*refs[i], f, args[i]);
    return result;
  }

  // Runs a routine; by-reference arguments receive the parameters' final values.
  TPasValue CallRoutine(const TPasRoutine& r, std::vector<TPasValue>& args) {
    // Kept apart from evalDepth because Call also reads it: zero there means that an outermost run
    // is starting.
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
    // Parameter i lives in slot i, so slotTypes must begin with the parameters. Each argument is
    // converted to its declared type, by-reference ones included.
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (!PasConvertToType(args[i], *params[i].type, f.slots[i]))
        Fail(QStringLiteral("Nieprawidłowy typ argumentu nr %1 wywołania %2: %3")
                 .arg(i + 1)
                 .arg(r.decl.name, PasDescribe(args[i])));
    }
    // The other slots start from their type's prototype, so no variable carries a value over from
    // an earlier call.
    for (std::size_t i = params.size(); i < r.slotTypes.size(); ++i) f.slots[i] = r.slotTypes[i]->prototype;
    Exec(*r.body, f);
    for (std::size_t i = 0; i < params.size(); ++i)
      if (params[i].byRef) args[i] = std::move(f.slots[i]);
    // A routine without a result slot, marked by a negative number, yields a default value.
    return r.resultSlot >= 0 ? std::move(f.slots[std::size_t(r.resultSlot)]) : TPasValue();
  }

  Flow Exec(const Stmt& s, Frame& f) {
    Depth depth(*state);
    try {
      return ExecInner(s, f);
    } catch (const EPasScriptError& e) {
      // The innermost statement adds its line number; enclosing statements see that a line is
      // present and pass the error on unchanged.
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
          // For a host target the arguments are evaluated before the assigned value; for a script
          // variable below, the value comes before the target's index expressions.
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
          // Ticking before the body charges passes with an empty list too.
          Tick();
          if (ExecList(s.list, f) == Flow::Break) break;
          if (PasToBoolean(Eval(*s.a, f))) break;
        }
        return Flow::Normal;
      case SK::For: {
        // Both bounds are evaluated once, before the loop. An empty range leaves the control
        // variable untouched.
        const std::int64_t from = PasToInt64(Eval(*s.b, f));
        const std::int64_t to = PasToInt64(Eval(*s.c, f));
        if (s.downto ? from < to : from > to) return Flow::Normal;
        Path p;
        CollectPath(*s.a, f, p);
        // The count is kept in i, so a body that assigns to the control variable does not alter
        // the number of passes. For 3 downto 1 the variable receives 3, 2 and 1.
        for (std::int64_t i = from;; i += s.downto ? -1 : 1) {
          WritePath(p, f, TPasValue::Int(i));
          Tick();
          if (Exec(*s.s1, f) == Flow::Break) break;
          // Tested before stepping, so i never moves past the bound and cannot overflow when the
          // bound is the largest or smallest 64-bit number.
          if (i == to) break;
        }
        return Flow::Normal;
      }
      case SK::Case: {
        const TPasValue v = Eval(*s.a, f);
        for (const CaseArm& arm : s.arms) {
          for (const CaseLabel& l : arm.labels) {
            // A range includes both ends: label 2..5 matches 5. Labels are tried in order and the
            // first match wins; a Break inside the arm passes on to the enclosing loop.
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
// Null returns to the program's own state. Programs given the same state share its depth,
// iteration and time limits.
void TPasProgram::SetRunState(TPasRunState* state) { d->state = state ? state : &d->ownState; }
TPasRunState& TPasProgram::RunState() { return *d->state; }

bool TPasProgram::Compile(const QString& source, QString& error) {
  if (d->running) {
    error = QStringLiteral("Nie można kompilować modułu w trakcie jego wykonywania");
    return false;
  }
  // The previous unit goes before the new text is examined, so a failed compilation leaves the
  // program empty rather than with its old code.
  Clear();
  try {
    if (source.size() > kPasMaxSourceLength)
      Fail(QStringLiteral("Tekst skryptu jest zbyt długi (najwięcej %1 znaków)").arg(kPasMaxSourceLength));
    const std::vector<Token> tokens = Tokenize(source);
    auto unit = std::make_unique<Unit>();
    ParseUnit(tokens, *unit);
    LinkUnit(*unit);
    d->globals.clear();
    d->globals.reserve(unit->globalTypes.size());
    // Globals take their starting values from the type prototypes, in slot order.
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
  // Ignored during a run, since the executing routine belongs to the unit.
  if (d->running) return;
  d->unit.reset();
  d->globals.clear();
}

bool TPasProgram::IsCompiled() const { return d->unit != nullptr; }
bool TPasProgram::IsRunning() const { return d->running > 0; }

const TPasRoutine* TPasProgram::FindRoutine(const QString& name) const {
  if (!d->unit) return nullptr;
  // Lookup ignores case by lowering the name, which relies on the index holding lowercase keys.
  // The pointer is valid until the next Compile or effective Clear.
  return d->unit->routineIndex.value(name.toLower(), nullptr);
}

std::vector<const TPasRoutine*> TPasProgram::Routines() const {
  std::vector<const TPasRoutine*> out;
  if (d->unit)
    for (const auto& r : d->unit->routines) out.push_back(r.get());
  return out;
}

const TPasRoutineDecl& TPasProgram::Decl(const TPasRoutine& routine) { return routine.decl; }

// The routine must belong to the currently compiled unit. The argument vector is this function's
// own, so final values of by-reference parameters do not reach the caller.
TPasValue TPasProgram::Call(const TPasRoutine& routine, std::vector<TPasValue> args) {
  struct Running {
    explicit Running(Impl& d) : d_(d) {
      // Only an outermost call resets the iteration count and deadline. A call made by the host
      // during a run continues on the remaining budget, so nesting cannot extend it.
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
    // Marked as already having a line, so that an enclosing script statement passes the message on
    // as it is.
    throw EPasScriptError(QStringLiteral("Za mało pamięci do wykonania skryptu"), true);
  }
}
