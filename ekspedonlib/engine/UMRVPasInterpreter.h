#pragma once

// The binding-script interpreter: two compiled units (the library unit of a
// definition's initial script and the main unit of the script being
// evaluated), the register of external functions that serves every name the
// units do not declare, and the list of error texts.
//
// Failures of compiling, running, includes, arguments and unknown names are
// never raised to the caller of `Run`: they become lines of `Errors` and
// `Run` returns an empty value.
//
// All state belongs to one interpreter object; separate interpreters may run
// on separate threads.

#include "ekspedonlib/engine/PasScriptEngine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TMRVPasInterpreter;

// Raised by the interpreter's own registration calls.
class EMRVPasInterpreterError : public std::runtime_error {
 public:
  explicit EMRVPasInterpreterError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// The arguments of one call of an external function, already converted to
// the function's parameter types (variant type codes in `Types`).
class TMRVPasInterpreterArgs {
 public:
  static constexpr int kMaxArgs = 33;

  int Count = 0;
  QString Identifier;  // the called name as the script wrote it
  std::array<QString, kMaxArgs> Names;
  std::array<std::uint16_t, kMaxArgs> Types{};
  std::array<QVariant, kMaxArgs> Values;
};

using TExternalGetFunction = std::function<void(QVariant& value, TMRVPasInterpreterArgs& args)>;
using TExternalSetFunction = std::function<void(const QVariant& value, TMRVPasInterpreterArgs& args)>;
using TGlobalExternalGetFunction = void (*)(QVariant& value, TMRVPasInterpreterArgs& args);
using TGlobalExternalSetFunction = void (*)(const QVariant& value, TMRVPasInterpreterArgs& args);

// One registered name with one signature.
class TRExternalFunction {
 public:
  TRExternalFunction() { MakeNewFunctionName(); }
  void MakeNewFunctionName() { FunctionName = FunctionNameOrg; }

  std::vector<std::uint16_t> ArgsTypes;
  QString FunctionName;     // the name it is found under
  QString FunctionNameOrg;  // the name it was registered with
  TExternalGetFunction GetFunction;
  TGlobalExternalGetFunction GetGlobalFunction = nullptr;
  std::uint16_t ResultType = 0;
  TExternalSetFunction SetFunction;
  TGlobalExternalSetFunction SetGlobalFunction = nullptr;
  bool IsOverloaded = false;  // another entry has the same registered name
};

// Registered functions, sorted by name without regard to case. Within a run
// of equal names a later registration stands before earlier ones.
class TMRVExternalFunctionRegister {
 public:
  TMRVExternalFunctionRegister();
  ~TMRVExternalFunctionRegister();
  TMRVExternalFunctionRegister(const TMRVExternalFunctionRegister&) = delete;
  TMRVExternalFunctionRegister& operator=(const TMRVExternalFunctionRegister&) = delete;

  // `names` is a comma list; every name gets its own entry.
  void Add(const QString& names, std::uint16_t resultType, TExternalSetFunction setFunction,
           TExternalGetFunction getFunction, const std::vector<std::uint16_t>& argsTypes);
  void AddGlobal(const QString& names, std::uint16_t resultType, TGlobalExternalSetFunction setProc,
                 TGlobalExternalGetFunction getProc, const std::vector<std::uint16_t>& argsTypes);

  TRExternalFunction* ItemByFunctionName(const QString& name) const;
  TRExternalFunction* NextItem(const TRExternalFunction* r) const;
  TRExternalFunction* PrevItem(const TRExternalFunction* r) const;
  // Rewrites every key from its entry's FunctionName and sorts again.
  void Refresh();
  TRExternalFunction* ReadItems(int i) const { return FList[std::size_t(i)].second; }
  int Count() const { return int(FList.size()); }

 private:
  using TEntry = std::pair<QString, TRExternalFunction*>;
  using TList = std::vector<TEntry>;
  static std::size_t LowerBound(const TList& list, const QString& name);
  static void Insert(TList& list, const QString& key, TRExternalFunction* r);
  static TRExternalFunction* FindIn(const TList& list, const QString& name);
  std::size_t IndexOf(const TRExternalFunction* r) const;
  // The one registration routine of Add and AddGlobal; `fill` sets the
  // handlers of each new entry.
  void AddEntries(const QString& names, std::uint16_t resultType, const std::vector<std::uint16_t>& argsTypes,
                  bool global, const std::function<void(TRExternalFunction&)>& fill);

  std::vector<std::unique_ptr<TRExternalFunction>> FOwned;
  TList FList;     // by FunctionName, owning (through FOwned)
  TList FListOrg;  // by FunctionNameOrg, entries of Add only
};

// A published method of a main object: a reader, a writer or both.
struct TMRVMethod {
  TExternalGetFunction Get;
  TExternalSetFunction Set;
  bool IsEmpty() const { return !Get && !Set; }
};

// The object whose published methods serve form functions; names are
// looked up without regard to case.
class TMRVScriptMainObject {
 public:
  virtual ~TMRVScriptMainObject();
  TMRVMethod FindPublishedMethod(const QString& name) const;

 protected:
  void PublishGetMethod(const QString& name, TExternalGetFunction method);
  void PublishSetMethod(const QString& name, TExternalSetFunction method);

 private:
  QHash<QString, TMRVMethod> FPublished;
};

using TMRVPasInterpreterGetValueEvent = std::function<void(TMRVPasInterpreter* sender, const QString& identifier,
                                                           QVariant& value, TMRVPasInterpreterArgs& args, bool& done)>;
using TMRVPasInterpreterSetValueEvent =
    std::function<void(TMRVPasInterpreter* sender, const QString& identifier, const QVariant& value,
                       TMRVPasInterpreterArgs& args, bool& done)>;
// Supplies the text of an included file; false when there is none. The name
// is already checked to stay inside the definitions' files.
using TMRVIncludeSourceEvent = std::function<bool(const QString& fileName, QString& text)>;

class TMRVPasInterpreter : private IPasScriptHost {
 public:
  TMRVPasInterpreter();
  virtual ~TMRVPasInterpreter();
  TMRVPasInterpreter(const TMRVPasInterpreter&) = delete;
  TMRVPasInterpreter& operator=(const TMRVPasInterpreter&) = delete;

  QStringList& Errors() { return FErrors; }
  const QStringList& Errors() const { return FErrors; }
  void AddErr(const QString& errString) { FErrors.append(errString); }

  TMRVScriptMainObject* MainObject() const { return FMainObject; }
  void SetMainObject(TMRVScriptMainObject* object) { FMainObject = object; }
  TMRVExternalFunctionRegister& ExternalFunctionRegister() { return FExternalFunctionRegister; }

  // The body lines of the main and the library unit. Owners may edit them
  // in place; the setters copy only a different text and set Modified.
  QStringList& Pas() { return FPas; }
  void SetPas(const QStringList& lines);
  QStringList& PasLIB() { return FPasLib; }
  void SetPasLIB(const QStringList& lines);

  bool Modified() const;
  void SetModified(bool value);
  bool ModifiedLib() const;
  void SetModifiedLib(bool value);

  // Compiles what changed; false when a unit failed to compile.
  bool Compile();
  // Compiles, then calls the main unit's function or procedure without
  // arguments; an empty value on any failure (the failure is in Errors).
  virtual QVariant Run(const QString& functionName);

  TMRVMethod FindFunctions(const QString& functionName) const;
  void RegisterFunction(const QString& names, std::uint16_t resultType, TExternalSetFunction setFunction,
                        TExternalGetFunction getFunction, const std::vector<std::uint16_t>& argsTypes);
  // Registers published methods of the main object; an empty name stands
  // for no method. Raises EMRVPasInterpreterError for a name the main object
  // lacks.
  void RegisterFunctionNames(const QString& names, std::uint16_t resultType, const QString& setName,
                             const QString& getName, const std::vector<std::uint16_t>& argsTypes);
  void RegisterGlobalFunction(const QString& names, std::uint16_t resultType, TGlobalExternalSetFunction setProc,
                              TGlobalExternalGetFunction getProc, const std::vector<std::uint16_t>& argsTypes);

  // Declaration listings for editors of definitions: one line per name,
  // "name=" and the comma text of its declarations.
  int LibFunctionsInfo(QStringList& list) const;
  int PasFunctionsInfo(const QString& script, QStringList& list, QString& errTx);

  void SetOnGetValue(TMRVPasInterpreterGetValueEvent handler) { FOnGetValue = std::move(handler); }
  void SetOnSetValue(TMRVPasInterpreterSetValueEvent handler) { FOnSetValue = std::move(handler); }

  // Where {$I name} finds its files: first the event (the definitions'
  // resources), then the folder of the definitions. Names that leave the
  // folder (absolute, "..", drive letters) are never read.
  void SetOnIncludeSource(TMRVIncludeSourceEvent handler) { FOnIncludeSource = std::move(handler); }
  void SetIncludeFolder(const QString& folder) { FIncludeFolder = folder; }

  // Limits of one Run (both units together).
  void SetMaxCallDepth(int depth) { FRunState.maxCallDepth = depth; }
  void SetMaxLoopIterations(std::int64_t count) { FRunState.maxIterations = count; }
  void SetMaxRunTime(std::chrono::steady_clock::duration budget) { FRunState.maxRunTime = budget; }
  // The run state shared by both units (for pausing its clock while the
  // user answers a dialog).
  TPasRunState& RunState() { return FRunState; }

  // The includes of a unit body expanded in place (errors go to Errors).
  void ExpandIncludes(QStringList& lines);

 private:
  bool ResolveCall(TPasProgram& program, const QString& name, std::vector<TPasValue>& args,
                   TPasValue& result) override;
  bool ResolveAssign(TPasProgram& program, const QString& name, std::vector<TPasValue>& args,
                     const TPasValue& value) override;
  TRExternalFunction* ResolveRegistered(const QString& name, std::vector<TPasValue>& args);
  bool Fits(const TRExternalFunction& r, std::vector<TPasValue>& args, const QString& name, QString& message) const;
  bool ReadInclude(const QString& fileName, QString& text) const;

  QStringList FErrors;
  TMRVScriptMainObject* FMainObject = nullptr;
  TMRVExternalFunctionRegister FExternalFunctionRegister;
  TPasRunState FRunState;
  std::unique_ptr<TPasProgram> FPasInterpreter;
  std::unique_ptr<TPasProgram> FLibInterpreter;
  TMRVPasInterpreterGetValueEvent FOnGetValue;
  TMRVPasInterpreterSetValueEvent FOnSetValue;
  TMRVIncludeSourceEvent FOnIncludeSource;
  QString FIncludeFolder;
  QStringList FPas;
  QStringList FPasLib;
  QString FPasLibOld;
  QString FPasOld;
};

// Step 7 of argument conversion, shared with the handlers: an array into an
// array parameter element by element, anything else by the standard
// conversion; failures of elements or values of type Variant are not
// failures. False when the argument does not convert.
bool MRVConvertArgument(TPasValue& arg, int code);
// A host value converted to a variant type code (the engine's conversions);
// false when it does not convert.
bool MRVVarAsType(const QVariant& value, int code, QVariant& out);
