#pragma once

// The binding-script language: a small Pascal. One `TPasProgram` compiles
// one unit and runs its routines with the unit's global variables, which
// keep their values between calls until the unit is compiled again.
//
// A unit is "unit <name>;", declarations and "end." (text after it is
// ignored). Declarations: const (also typed, "C: Integer = 5"), type
// (aliases, records, static arrays "array[1..100] of TRec", also of several
// dimensions), var, and functions and procedures with typed parameters
// (value, const, var and out; open arrays "array of Word"), local const,
// type and var sections and a begin/end body; "forward;" declares a routine
// defined further down. Statements: begin/end, assignment, calls, if/then/
// else, for/to/downto/do, while/do, repeat/until, case/of with ranges and
// else, break. Expressions: integer ($hex), real (with a point) and text
// literals ('it''s', #160, 'a'#13#10'b'), True, False, set-style array
// literals [1,2,3], +, -, *, /, div, mod, =, <>, <, >, <=, >=, and, or,
// not, indexing, record fields, calls. Comments: //, { } and (* *).
// Names are compared without regard to case. A function's result is the
// variable Result (or an assignment to the function's name).
//
// Names the unit does not declare go to the host: a call or a bare name to
// `ResolveCall`, a call-shaped assignment target (Eksport('NIP') := x) or an
// unknown assigned name to `ResolveAssign`.
//
// Limits: nesting of the text (kPasMaxNesting), depth of one expression,
// call depth, the number of loop iterations and calls and the wall-clock
// time of one run (TPasRunState); exceeding one is an error, never a hang
// or a crash.
// var parameters are copied in and written back after the call.

#include "ekspedonlib/engine/PasScriptValue.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kPasMaxNesting = 200;         // nested statements, brackets, types
inline constexpr int kPasMaxExpressionDepth = 1000;  // operators in one expression tree
inline constexpr qsizetype kPasMaxSourceLength = 4 * 1024 * 1024;
inline constexpr int kPasMaxCallArgs = 33;

// Limits and counters of one run, shared by the programs that call each
// other in it.
struct TPasRunState {
  int maxCallDepth = 100;
  std::int64_t maxIterations = 1000000;  // loop iterations and routine calls
  int maxEvalDepth = 4000;               // nested evaluations of all calls together
  // Wall-clock budget of one run; a binding script takes microseconds, so
  // only a runaway script (a loop building ever longer texts) reaches it.
  std::chrono::steady_clock::duration maxRunTime = std::chrono::seconds(10);

  int callDepth = 0;
  int evalDepth = 0;
  std::int64_t iterations = 0;
  std::chrono::steady_clock::time_point deadline{};
};

// Time the host spends waiting for the user while a script runs (a message
// box of a script function) does not count against the run's budget: the
// deadline moves on by the time this object lives.
class TPasRunClockPause {
 public:
  explicit TPasRunClockPause(TPasRunState& state) : state_(state), start_(std::chrono::steady_clock::now()) {}
  ~TPasRunClockPause() { state_.deadline += std::chrono::steady_clock::now() - start_; }
  TPasRunClockPause(const TPasRunClockPause&) = delete;
  TPasRunClockPause& operator=(const TPasRunClockPause&) = delete;

 private:
  TPasRunState& state_;
  std::chrono::steady_clock::time_point start_;
};

class TPasProgram;

class IPasScriptHost {
 public:
  virtual ~IPasScriptHost() = default;
  // A call of `name` with evaluated arguments (the host may convert them in
  // place). False when the host does not know the name. May throw.
  virtual bool ResolveCall(TPasProgram& program, const QString& name, std::vector<TPasValue>& args,
                           TPasValue& result) = 0;
  // An assignment to `name` (with the target's arguments). False when the
  // host does not know the name. May throw.
  virtual bool ResolveAssign(TPasProgram& program, const QString& name, std::vector<TPasValue>& args,
                             const TPasValue& value) = 0;
};

struct TPasParam {
  QString name;
  TPasTypePtr type;
  bool byRef = false;
};

struct TPasRoutineDecl {
  QString name;
  std::vector<TPasParam> params;
  TPasTypePtr resultType;  // none for a procedure
};

class TPasRoutine;

class TPasProgram {
 public:
  TPasProgram();
  ~TPasProgram();
  TPasProgram(const TPasProgram&) = delete;
  TPasProgram& operator=(const TPasProgram&) = delete;

  void SetHost(IPasScriptHost* host);
  // Shares another run state (the program keeps its own by default).
  void SetRunState(TPasRunState* state);
  TPasRunState& RunState();

  // Compiles a whole unit; on failure `error` holds the message and the
  // program holds no unit. The global variables start at their types' zero
  // values.
  bool Compile(const QString& source, QString& error);
  void Clear();
  bool IsCompiled() const;
  bool IsRunning() const;

  const TPasRoutine* FindRoutine(const QString& name) const;
  // The declared routines in their order.
  std::vector<const TPasRoutine*> Routines() const;
  static const TPasRoutineDecl& Decl(const TPasRoutine& routine);

  // Runs a routine; the arguments are converted to its parameter types.
  // Throws EPasScriptError (and whatever the host throws).
  TPasValue Call(const TPasRoutine& routine, std::vector<TPasValue> args);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};
