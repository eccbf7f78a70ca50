/*
 * Runs Pascal scripts in two compiled programs, a library unit and a main unit, and connects them
 * to functions of the host. Compile compares each source with the text of its last successful
 * build, expands the include directives and builds the library before the main unit; Run then
 * calls a routine without parameters. Calls and assignments that a program passes to its host
 * arrive in ResolveCall and ResolveAssign, which draw on the library unit, the host's hooks and
 * the register of external functions. The register keeps its entries sorted by name without regard
 * to case, so overloads lie next to each other and are walked with NextItem. Both programs share
 * one run state.
 */
#include "ekspedonlib/engine/UMRVPasInterpreter.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The bit that marks an array in a variant type code; the low twelve bits give the element type.
// 0x200B, for example, is an array of varBoolean (0x000B).
constexpr int kArrayFlag = 0x2000;
// Includes one unit text may expand, and the size of one included file.
constexpr int kMaxIncludes = 100;
// Counted in bytes for a file on disk and in characters for a text supplied by the host's include
// hook.
constexpr qint64 kMaxIncludeFileSize = 1024 * 1024;

QString TextOf(const QStringList& lines) { return lines.join(u'\n'); }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index 0 gives "a" and 25 gives "z"; from there on the position is used, so index 26 gives "a27".
QString ParamLetter(std::size_t i) {
  if (i < 26) return QString(QChar(u'a' + char16_t(i)));
  return QStringLiteral("a%1").arg(i + 1);
}

// An empty resultType makes the declaration a procedure.
QString DeclarationText(const QString& name, const QStringList& params, const QString& resultType, bool overloaded) {
  QString s;
  if (resultType.isEmpty())
    s = QStringLiteral("procedure ") + name + QStringLiteral(" (") + ToCommaText(params) + QStringLiteral(");");
  else
    s = QStringLiteral("function ") + name + QStringLiteral(" (") + ToCommaText(params) + QStringLiteral("): ") +
        resultType + u';';
  if (overloaded) s += QStringLiteral(" overload;");
  return s;
}

// The value of a registered function that has no getter: false, an empty text or 0, so that a
// script gets a value of a fitting kind.
QVariant DefaultResult(int resultType) {
  if (resultType == varBoolean) return QVariant(false);
  if (VarIsText(resultType)) return QVariant(QString());
  return QVariant(0);
}

// Fills the host's argument record; `entry` gives the parameter codes.
void FillArgs(TMRVPasInterpreterArgs& a, const QString& name, const std::vector<TPasValue>& args,
              const TRExternalFunction* entry) {
  // Count is the real number of arguments, while the loop stores at most kMaxArgs of them, so a
  // reader of the record must limit its index by both.
  a.Count = int(args.size());
  a.Identifier = name;
  for (std::size_t i = 0; i < args.size() && i < std::size_t(TMRVPasInterpreterArgs::kMaxArgs); ++i) {
    // The declared parameter type decides, if there is one. For varVariant, declared or assumed,
    // the next line takes the type of the value itself, so the host sees a concrete code where the
    // value has one.
    int code = entry && i < entry->ArgsTypes.size() ? int(entry->ArgsTypes[i]) : int(varVariant);
    if (code == varVariant) code = PasValueCode(args[i]);
    a.Types[i] = std::uint16_t(code);
    a.Values[i] = PasToQVariant(args[i], code);
  }
}

// The two script exceptions carry their text as a QString, so they are tried before the general
// what().
QString Message(const std::exception& e) {
  if (auto* p = dynamic_cast<const EPasScriptError*>(&e)) return p->Message();
  if (auto* p = dynamic_cast<const EMRVPasInterpreterError*>(&e)) return p->Message();
  return QString::fromUtf8(e.what());
}

// A name of an included file split into folder steps; empty when it could
// leave the definitions' folder.
QStringList SafeIncludeParts(const QString& fileName) {
  QString name = fileName;
  // Done before the tests, so that a backslash cannot hide a step: "..\x.pas" becomes "../x.pas"
  // and is refused, while "lib\a.pas" gives the steps "lib" and "a.pas".
  name.replace(u'\\', u'/');
  // Refuses absolute paths, drive letters and embedded null characters. ReadInclude relies on
  // getting relative steps.
  if (name.isEmpty() || name.startsWith(u'/') || name.contains(u':') || name.contains(QChar(0))) return {};
  const QStringList parts = name.split(u'/');
  for (const QString& p : parts)
    if (p.isEmpty() || p == u"." || p == u"..") return {};
  return parts;
}

QString DecodeFileText(const QByteArray& bytes) {
  // UTF-8 is tested first because its rules are strict: Windows-1250 text with accented letters
  // seldom passes as valid UTF-8, while the reverse reading would accept almost any bytes.
  if (IsValidUtf8(bytes)) {
    QString s = QString::fromUtf8(bytes);
    // A byte order mark left in place would become a stray character in the middle of the script.
    if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
    return s;
  }
  return Cp1250ToUnicode(bytes);
}

}  // namespace

// ---------------------------------------------------------------- register

TMRVExternalFunctionRegister::TMRVExternalFunctionRegister() = default;
TMRVExternalFunctionRegister::~TMRVExternalFunctionRegister() = default;

// Gives the first position whose key is not less than the name, or the list's size. It needs the
// list sorted by the same case-insensitive comparison that Refresh uses.
std::size_t TMRVExternalFunctionRegister::LowerBound(const TList& list, const QString& name) {
  auto it = std::lower_bound(list.begin(), list.end(), name, [](const TEntry& e, const QString& n) {
    return e.first.compare(n, Qt::CaseInsensitive) < 0;
  });
  return std::size_t(it - list.begin());
}

void TMRVExternalFunctionRegister::Insert(TList& list, const QString& key, TRExternalFunction* r) {
  // Before the equal keys: the later registration comes first.
  list.insert(list.begin() + std::ptrdiff_t(LowerBound(list, key)), TEntry(key, r));
}

// Returns the head of the run of equal names; NextItem leads to the other overloads.
TRExternalFunction* TMRVExternalFunctionRegister::FindIn(const TList& list, const QString& name) {
  const std::size_t i = LowerBound(list, name);
  if (i < list.size() && SameName(list[i].first, name)) return list[i].second;
  return nullptr;
}

void TMRVExternalFunctionRegister::AddEntries(const QString& names, std::uint16_t resultType,
                                              const std::vector<std::uint16_t>& argsTypes, bool global,
                                              const std::function<void(TRExternalFunction&)>& fill) {
  // Each name in the comma-separated list gets an entry of its own, with the same types and
  // functions.
  for (const QString& raw : FromCommaText(names)) {
    const QString name = raw.trimmed();
    if (name.isEmpty()) continue;
    auto e = std::make_unique<TRExternalFunction>();
    e->FunctionNameOrg = name;
    e->MakeNewFunctionName();
    e->ResultType = resultType;
    e->ArgsTypes = argsTypes;
    fill(*e);
    // The one difference between the two kinds: a method entry is listed
    // under its registered name too (FListOrg) and its overloads are sought
    // there; a plain procedure's entry lives in FList alone, so its
    // overloads are sought among the names as they are found.
    if (TRExternalFunction* old = FindIn(global ? FList : FListOrg, name)) {
      // Marking the head of the run is enough: the second registration marks the first and itself,
      // and a third finds the second, already marked, and marks itself.
      old->IsOverloaded = true;
      e->IsOverloaded = true;
    }
    Insert(FList, e->FunctionName, e.get());
    if (!global) Insert(FListOrg, e->FunctionNameOrg, e.get());
    // The lists hold bare pointers and FOwned owns the objects. Moving the unique_ptr leaves the
    // object at its address, so the pointers just inserted stay valid.
    FOwned.push_back(std::move(e));
  }
}

void TMRVExternalFunctionRegister::Add(const QString& names, std::uint16_t resultType, TExternalSetFunction setFunction,
                                       TExternalGetFunction getFunction, const std::vector<std::uint16_t>& argsTypes) {
  // The functions are copied and not moved, since the callback runs once for each name. Capturing
  // by reference works because AddEntries calls it before it returns.
  AddEntries(names, resultType, argsTypes, false, [&](TRExternalFunction& e) {
    e.SetFunction = setFunction;
    e.GetFunction = getFunction;
  });
}

void TMRVExternalFunctionRegister::AddGlobal(const QString& names, std::uint16_t resultType,
                                             TGlobalExternalSetFunction setProc, TGlobalExternalGetFunction getProc,
                                             const std::vector<std::uint16_t>& argsTypes) {
  AddEntries(names, resultType, argsTypes, true, [&](TRExternalFunction& e) {
    e.SetGlobalFunction = setProc;
    e.GetGlobalFunction = getProc;
  });
}

TRExternalFunction* TMRVExternalFunctionRegister::ItemByFunctionName(const QString& name) const {
  return FindIn(FList, name);
}

std::size_t TMRVExternalFunctionRegister::IndexOf(const TRExternalFunction* r) const {
  // Searches the run of equal names first. The full scan below finds an entry whose FunctionName
  // has changed since it was listed, when its stored key no longer leads to it. The list's size
  // means "not found".
  for (std::size_t i = LowerBound(FList, r->FunctionName); i < FList.size() && SameName(FList[i].first, r->FunctionName); ++i)
    if (FList[i].second == r) return i;
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i].second == r) return i;
  return FList.size();
}

TRExternalFunction* TMRVExternalFunctionRegister::NextItem(const TRExternalFunction* r) const {
  if (!r) return nullptr;
  const std::size_t i = IndexOf(r);
  // An entry that is not listed has i equal to the size, so the first test fails and the result is
  // null.
  if (i + 1 < FList.size() && SameName(FList[i + 1].second->FunctionName, r->FunctionName)) return FList[i + 1].second;
  return nullptr;
}

TRExternalFunction* TMRVExternalFunctionRegister::PrevItem(const TRExternalFunction* r) const {
  if (!r) return nullptr;
  const std::size_t i = IndexOf(r);
  // The upper bound matters for an entry that is not listed: i is then the size, and i - 1 would
  // be the last, unrelated entry.
  if (i > 0 && i < FList.size() && SameName(FList[i - 1].second->FunctionName, r->FunctionName))
    return FList[i - 1].second;
  return nullptr;
}

void TMRVExternalFunctionRegister::Refresh() {
  // The keys are copies of FunctionName, so they must be renewed before sorting once names have
  // changed; until then the binary searches work with the old names. The stable sort keeps the
  // overloads of a name in their order, which decides which one is tried first.
  for (TEntry& e : FList) e.first = e.second->FunctionName;
  std::stable_sort(FList.begin(), FList.end(), [](const TEntry& a, const TEntry& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
}

// ---------------------------------------------------------------- main object

TMRVScriptMainObject::~TMRVScriptMainObject() = default;

TMRVMethod TMRVScriptMainObject::FindPublishedMethod(const QString& name) const {
  // An unknown name gives a TMRVMethod with both functions empty, which callers test for.
  return FPublished.value(name.toLower());
}

void TMRVScriptMainObject::PublishGetMethod(const QString& name, TExternalGetFunction method) {
  // The lookup by index creates the record when needed, so the getter and setter of one name can
  // be published in either order and end up together.
  FPublished[name.toLower()].Get = std::move(method);
}

void TMRVScriptMainObject::PublishSetMethod(const QString& name, TExternalSetFunction method) {
  FPublished[name.toLower()].Set = std::move(method);
}

// ---------------------------------------------------------------- conversions

bool MRVConvertArgument(TPasValue& arg, int code) {
  if (arg.IsArray() && (code & kArrayFlag)) {
    const int elemCode = code & 0xFFF;
    const TPasArray& src = arg.ArrayValue();
    // An array of variants may mix types, so an item that cannot be converted is kept as it is. In
    // an array with a definite element type, one such item fails the whole conversion.
    const bool lenient = (PasValueCode(arg) & 0xFFF) == varVariant;
    // The new array is built aside and replaces arg at the end, so a failure leaves the argument
    // as it was. The lower bound is carried over, as scripts index from it.
    auto a = std::make_shared<TPasArray>();
    a->low = src.low;
    a->elemType = PasTypeForCode(elemCode);
    a->items.resize(src.items.size());
    for (std::size_t i = 0; i < src.items.size(); ++i) {
      if (PasConvertToCode(src.items[i], elemCode, a->items[i])) continue;
      if (!lenient) return false;
      a->items[i] = src.items[i];
    }
    arg = TPasValue::Array(std::move(a));
    return true;
  }
  TPasValue converted;
  if (PasConvertToCode(arg, code, converted)) {
    arg = std::move(converted);
    return true;
  }
  // A variant that cannot be converted is let through unchanged; a value of a definite type is
  // refused.
  return PasValueCode(arg) == varVariant;
}

bool MRVVarAsType(const QVariant& value, int code, QVariant& out) {
  TPasValue v;
  // On failure out is not touched.
  if (!PasConvertToCode(PasFromQVariant(value), code, v)) return false;
  out = PasToQVariant(v, code);
  return true;
}

// ---------------------------------------------------------------- interpreter

TMRVPasInterpreter::TMRVPasInterpreter()
    : FPasInterpreter(std::make_unique<TPasProgram>()), FLibInterpreter(std::make_unique<TPasProgram>()) {
  // Both programs call back into this object and share FRunState, so a call from the main unit
  // into the library unit runs under the same state.
  for (TPasProgram* p : {FPasInterpreter.get(), FLibInterpreter.get()}) {
    p->SetHost(this);
    p->SetRunState(&FRunState);
  }
}

TMRVPasInterpreter::~TMRVPasInterpreter() = default;

void TMRVPasInterpreter::SetPas(const QStringList& lines) {
  // Setting the same text again keeps the compiled program.
  if (TextOf(lines) == TextOf(FPas)) return;
  FPas = lines;
  SetModified(true);
}

void TMRVPasInterpreter::SetPasLIB(const QStringList& lines) {
  if (TextOf(lines) == TextOf(FPasLib)) return;
  FPasLib = lines;
  // Marks the main unit as changed too; the library unit's own change shows in ModifiedLib. If the
  // library goes from A to B and back to A before a build, the main unit alone is built again.
  SetModified(true);
}

// Compares the text with its include directives unexpanded, so a change inside an included file
// does not show here.
bool TMRVPasInterpreter::Modified() const { return TextOf(FPas) != FPasOld || ModifiedLib(); }

void TMRVPasInterpreter::SetModified(bool value) {
  // Adding a suffix makes the remembered text differ from the current one, so Modified() is true
  // until a build succeeds.
  FPasOld = value ? TextOf(FPas) + QStringLiteral("modified") : TextOf(FPas);
}

bool TMRVPasInterpreter::ModifiedLib() const { return TextOf(FPasLib) != FPasLibOld; }

void TMRVPasInterpreter::SetModifiedLib(bool value) {
  FPasLibOld = value ? TextOf(FPasLib) + QStringLiteral("modified") : TextOf(FPasLib);
}

bool TMRVPasInterpreter::ReadInclude(const QString& fileName, QString& text) const {
  const QStringList parts = SafeIncludeParts(fileName);
  if (parts.isEmpty()) return false;
  const QString name = parts.join(u'/');
  // The host's hook comes first. Once it has supplied a text, the folder is not tried, even if the
  // text is too long.
  if (FOnIncludeSource && FOnIncludeSource(name, text)) return text.size() <= kMaxIncludeFileSize;
  if (FIncludeFolder.isEmpty()) return false;
  // Directive names come upper-cased: each step is matched without regard
  // to case inside the folder.
  QDir dir(FIncludeFolder);
  // The canonical path has its links resolved and is empty when the folder does not exist; the
  // check at the end compares against it.
  const QString root = dir.canonicalPath();
  if (root.isEmpty()) return false;
  QString path;
  for (int i = 0; i < parts.size(); ++i) {
    const bool last = i == parts.size() - 1;
    const QStringList entries =
        dir.entryList(last ? (QDir::Files | QDir::Hidden) : (QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden));
    QString match;
    for (const QString& e : entries) {
      // An exact match ends the search, otherwise the first name that differs in case alone is
      // taken. With both "A.pas" and "A.PAS" present, a request for "A.PAS" gets the latter.
      if (e == parts[i]) {
        match = e;
        break;
      }
      if (match.isEmpty() && SameName(e, parts[i])) match = e;
    }
    if (match.isEmpty()) return false;
    path = dir.filePath(match);
    if (!last && !dir.cd(match)) return false;
  }
  const QFileInfo info(path);
  // The steps were checked as text, but a link inside the folder can still lead elsewhere. The
  // canonical path shows the real place, and the slash after root keeps "/defs2/x" from counting
  // as inside "/defs".
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty() || !canonical.startsWith(root + u'/') || !info.isFile() || info.size() > kMaxIncludeFileSize)
    return false;
  QFile file(canonical);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The read has a limit of its own, as the file may have grown since its size was checked.
  text = DecodeFileText(file.read(kMaxIncludeFileSize + 1));
  return true;
}

void TMRVPasInterpreter::ExpandIncludes(QStringList& lines) {
  static const QString kDirective = QStringLiteral("{$I");
  if (!TextOf(lines).contains(kDirective, Qt::CaseInsensitive)) return;
  // Every line is visited, the inserted ones in turn; the number of
  // expansions and the size of the text bound the scan.
  int expansions = 0;
  qsizetype total = TextOf(lines).size();
  // The index does not advance after an expansion, so the first inserted line is examined next.
  for (qsizetype i = 0; i < lines.size();) {
    if (!lines[i].contains(kDirective, Qt::CaseInsensitive)) {
      ++i;
      continue;
    }
    // Upper-casing lets the directive be found in any case, and the file name is upper-cased along
    // with it.
    const QString line = lines[i].trimmed().toUpper();
    const qsizetype at = line.indexOf(kDirective);
    const qsizetype brace = line.indexOf(u'}');
    // The shortest accepted form is "{$I X}", with at = 0 and brace = 5; "{$I }" has brace = 4 and
    // no name. The name then starts at at + 4, past "{$I" and one separator.
    if (brace < 0 || brace - at < 5) {
      AddErr(Format(QStringLiteral("Wystąpił błąd interpretacji instrukcji: %s"), {line}));
      return;
    }
    const QString name = line.mid(at + 4, brace - (at + 4)).trimmed();
    QString text;
    if (!ReadInclude(name, text)) {
      AddErr(Format(QStringLiteral("Nie odnalazłem pliku: %s"), {name}));
      return;
    }
    total += text.size();
    // The hundredth expansion is still accepted and the next one stops the scan. This is what ends
    // a file that includes itself.
    if (++expansions > kMaxIncludes || total > kPasMaxSourceLength) {
      AddErr(QStringLiteral("Zbyt wiele dołączanych plików (najwięcej %1 dołączeń, %2 znaków): %3")
                 .arg(kMaxIncludes)
                 .arg(kPasMaxSourceLength)
                 .arg(name));
      return;
    }
    QStringList inserted;
    for (const QString& l : text.split(u'\n')) {
      QString s = l;
      if (s.endsWith(u'\r')) s.chop(1);
      // Blank lines of the included text are left out.
      if (!s.trimmed().isEmpty()) inserted.append(s);
    }
    // The included block replaces the directive's line in one step (its
    // lines are visited next, for nested directives).
    QStringList merged;
    merged.reserve(lines.size() - 1 + inserted.size());
    // The directive's whole line is replaced, along with anything else written on it, so a
    // directive needs a line to itself.
    for (qsizetype k = 0; k < i; ++k) merged.append(std::move(lines[k]));
    merged.append(std::move(inserted));
    for (qsizetype k = i + 1; k < lines.size(); ++k) merged.append(std::move(lines[k]));
    lines.swap(merged);
  }
}

bool TMRVPasInterpreter::Compile() {
  if (!Modified()) return true;
  QString error;
  if (ModifiedLib()) {
    // Works on a copy: FPasLib keeps its directives, and ModifiedLib goes on comparing the text as
    // it was set.
    QStringList lib = FPasLib;
    ExpandIncludes(lib);
    const QString source = QStringLiteral("unit LibUnit;\n") + TextOf(lib) + QStringLiteral("\nend.");
    if (!FLibInterpreter->Compile(source, error)) {
      AddErr(Format(QStringLiteral("Wystąpił błąd kompilacji: %s "), {error}));
      return false;
    }
    // Recorded as soon as the library is built. If the main unit then fails, the next call builds
    // the main unit alone.
    SetModifiedLib(false);
  }
  QStringList pas = FPas;
  ExpandIncludes(pas);
  const QString source = QStringLiteral("unit MainUnit;\n") + TextOf(pas) + QStringLiteral("\nend.");
  if (!FPasInterpreter->Compile(source, error)) {
    AddErr(Format(QStringLiteral("Wystąpił błąd kompilacji: %s "), {error}));
    return false;
  }
  SetModified(false);
  return true;
}

QVariant TMRVPasInterpreter::Run(const QString& functionName) {
  try {
    // A unit that failed to compile is not run: its previous program would
    // give the result of an earlier script.
    if (!Compile()) return QVariant();
    const TPasRoutine* r = FPasInterpreter->FindRoutine(functionName);
    if (!r) throw EPasScriptError(QStringLiteral("Nie odnaleziono funkcji %1").arg(functionName));
    // Run has no arguments to pass, so a routine that declares parameters is refused before the
    // call.
    if (!TPasProgram::Decl(*r).params.empty())
      throw EPasScriptError(QStringLiteral("Funkcja %1 wymaga argumentów").arg(functionName));
    return PasToQVariant(FPasInterpreter->Call(*r, {}));
  } catch (const std::exception& e) {
    AddErr(Format(QStringLiteral("Wystąpił błąd: %s "), {Message(e)}));
  } catch (...) {
    AddErr(Format(QStringLiteral("Wystąpił błąd: %s "), {QStringLiteral("nieznany błąd")}));
  }
  // Reached after an error, which AddErr has been given; exceptions do not leave this method, and
  // the caller gets an invalid QVariant.
  return QVariant();
}

TMRVMethod TMRVPasInterpreter::FindFunctions(const QString& functionName) const {
  if (!FMainObject) return {};
  return FMainObject->FindPublishedMethod(functionName);
}

void TMRVPasInterpreter::RegisterFunction(const QString& names, std::uint16_t resultType,
                                          TExternalSetFunction setFunction, TExternalGetFunction getFunction,
                                          const std::vector<std::uint16_t>& argsTypes) {
  FExternalFunctionRegister.Add(names, resultType, std::move(setFunction), std::move(getFunction), argsTypes);
}

void TMRVPasInterpreter::RegisterFunctionNames(const QString& names, std::uint16_t resultType, const QString& setName,
                                               const QString& getName, const std::vector<std::uint16_t>& argsTypes) {
  TExternalSetFunction set;
  TExternalGetFunction get;
  // Without a main object the names are not looked up, and the entry is registered with neither
  // function. With one, a name that is given but not published throws before anything is
  // registered; an empty name means there is no such function.
  if (FMainObject) {
    if (!setName.isEmpty()) {
      set = FindFunctions(setName).Set;
      if (!set)
        throw EMRVPasInterpreterError(Format(QStringLiteral("RegisterFunctionNames: Nie odnaleziono metody %s."), {setName}));
    }
    if (!getName.isEmpty()) {
      get = FindFunctions(getName).Get;
      if (!get)
        throw EMRVPasInterpreterError(Format(QStringLiteral("RegisterFunctionNames: Nie odnaleziono metody %s."), {getName}));
    }
  }
  FExternalFunctionRegister.Add(names, resultType, std::move(set), std::move(get), argsTypes);
}

void TMRVPasInterpreter::RegisterGlobalFunction(const QString& names, std::uint16_t resultType,
                                                TGlobalExternalSetFunction setProc, TGlobalExternalGetFunction getProc,
                                                const std::vector<std::uint16_t>& argsTypes) {
  FExternalFunctionRegister.AddGlobal(names, resultType, setProc, getProc, argsTypes);
}

int TMRVPasInterpreter::LibFunctionsInfo(QStringList& list) const {
  list.clear();
  const int n = FExternalFunctionRegister.Count();
  // Takes one run of equal names at a time and puts its overloads into a single
  // "name=declarations" line. It depends on the register's order, and the returned number counts
  // names and not overloads.
  for (int i = 0; i < n;) {
    const TRExternalFunction* first = FExternalFunctionRegister.ReadItems(i);
    QStringList decls;
    int j = i;
    for (; j < n && SameName(FExternalFunctionRegister.ReadItems(j)->FunctionName, first->FunctionName); ++j) {
      const TRExternalFunction* e = FExternalFunctionRegister.ReadItems(j);
      QStringList params;
      for (std::size_t k = 0; k < e->ArgsTypes.size(); ++k)
        params << ParamLetter(k) + QStringLiteral(": ") + PasTypeNameForCode(e->ArgsTypes[k]);
      // A result type of varNull marks a procedure, shown by passing an empty type name.
      decls << DeclarationText(e->FunctionName, params,
                               e->ResultType == varNull ? QString() : PasTypeNameForCode(e->ResultType), e->IsOverloaded);
    }
    list << first->FunctionName + u'=' + ToCommaText(decls);
    i = j;
  }
  return int(list.size());
}

int TMRVPasInterpreter::PasFunctionsInfo(const QString& script, QStringList& list, QString& errTx) {
  list.clear();
  errTx.clear();
  // The call replaces the object's own scripts: the library unit is emptied and FPas takes the
  // given script, so a later Run works on that one.
  FPasLib.clear();
  FLibInterpreter->Clear();
  FPas = script.split(u'\n');
  for (QString& l : FPas)
    if (l.endsWith(u'\r')) l.chop(1);
  QStringList pas = FPas;
  ExpandIncludes(pas);
  QString error;
  const bool ok = FPasInterpreter->Compile(QStringLiteral("unit MainUnit;\n") + TextOf(pas) + QStringLiteral("\nend."), error);
  SetModifiedLib(false);
  SetModified(false);
  if (!ok) {
    errTx = Format(QStringLiteral("Wystąpił błąd kompilacji: %s "), {error});
    return 0;
  }
  for (const TPasRoutine* r : FPasInterpreter->Routines()) {
    const TPasRoutineDecl& d = TPasProgram::Decl(*r);
    QStringList params;
    // Parameters are listed as a, b, c and so on, as in LibFunctionsInfo, and not under the names
    // used in the script.
    for (std::size_t k = 0; k < d.params.size(); ++k) params << ParamLetter(k) + QStringLiteral(": ") + d.params[k].type->name;
    list << d.name + u'=' +
                ToCommaText({DeclarationText(d.name, params, d.resultType ? d.resultType->name : QString(), false)});
  }
  return int(list.size());
}

bool TMRVPasInterpreter::Fits(const TRExternalFunction& r, std::vector<TPasValue>& args, const QString& name,
                              QString& message) const {
  // Tested before any conversion, so an overload with another number of parameters leaves the
  // arguments untouched.
  if (args.size() != r.ArgsTypes.size()) {
    message = Format(QStringLiteral("W %s nieprawidłowa ilość atrybutów"), {name});
    return false;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Converts in place: after a true result args hold values of the declared types, which the
    // caller then passes on through FillArgs.
    if (!MRVConvertArgument(args[i], r.ArgsTypes[i])) {
      message = Format(QStringLiteral("W %s nieprawidłowy typ argumentu nr.%s."), {name, QString::number(i + 1)});
      return false;
    }
  }
  return true;
}

TRExternalFunction* TMRVPasInterpreter::ResolveRegistered(const QString& name, std::vector<TPasValue>& args) {
  TRExternalFunction* r = FExternalFunctionRegister.ItemByFunctionName(name);
  if (!r) {
    // An unregistered name is not an error here if the main unit has a routine of that name. The
    // caller gets null in both cases and decides what follows.
    if (!FPasInterpreter->FindRoutine(name)) AddErr(Format(QStringLiteral("Nieznany symbol %s."), {name}));
    return nullptr;
  }
  int tried = 0;
  QString first;
  // Tries the overloads from the head of the run, so the latest registration that fits wins.
  for (; r; r = FExternalFunctionRegister.NextItem(r)) {
    ++tried;
    QString message;
    if (Fits(*r, args, name, message)) return r;
    if (tried == 1) first = message;
  }
  // With a single candidate its exact complaint is reported, such as the number of the wrong
  // argument. With several, no one complaint would be right, so a general one is given. The
  // exception tells "registered but unsuitable" from the null of an unknown name.
  AddErr(tried == 1 ? first : Format(QStringLiteral("W %s nieprawidłowe argumenty."), {name}));
  throw EPasScriptError(QStringLiteral("Nieprawidłowe wywołanie %1").arg(name));
}

bool TMRVPasInterpreter::ResolveCall(TPasProgram& program, const QString& name, std::vector<TPasValue>& args,
                                     TPasValue& result) {
  // A function of the library unit, run in the library's program.
  if (&program != FLibInterpreter.get() && FLibInterpreter->IsCompiled()) {
    // A library routine takes precedence over the host's hook and the register. Calls made by the
    // library's own program skip this step.
    if (const TPasRoutine* r = FLibInterpreter->FindRoutine(name)) {
      const TPasRoutineDecl& d = TPasProgram::Decl(*r);
      if (args.size() != d.params.size()) {
        AddErr(Format(QStringLiteral("W %s nieprawidłowa ilość atrybutów"), {name}));
        throw EPasScriptError(QStringLiteral("Nieprawidłowe wywołanie %1").arg(name));
      }
      for (std::size_t i = 0; i < args.size(); ++i) {
        TPasValue converted;
        if (!PasConvertToType(args[i], *d.params[i].type, converted)) {
          AddErr(Format(QStringLiteral("W %s nieprawidłowy typ argumentu nr.%s."), {name, QString::number(i + 1)}));
          throw EPasScriptError(QStringLiteral("Nieprawidłowe wywołanie %1").arg(name));
        }
        // Each argument takes the declared type of its parameter before the call, so the library
        // routine receives values as if they had been passed within its own unit.
        args[i] = std::move(converted);
      }
      result = FLibInterpreter->Call(*r, args);
      return true;
    }
  }
  if (FOnGetValue) {
    TMRVPasInterpreterArgs a;
    // No register entry is known at this point, so the type codes come from the values themselves.
    FillArgs(a, name, args, nullptr);
    QVariant value;
    bool done = false;
    FOnGetValue(this, name, value, a, done);
    if (done) {
      result = PasFromQVariant(value);
      return true;
    }
  }
  TRExternalFunction* e = ResolveRegistered(name, args);
  // False tells the calling program that the host does not know the name.
  if (!e) return false;
  TMRVPasInterpreterArgs a;
  FillArgs(a, name, args, e);
  QVariant value;
  // A method getter goes before a global one. An entry with neither still counts as a successful
  // call and gives the default for its result type.
  if (e->GetFunction) e->GetFunction(value, a);
  else if (e->GetGlobalFunction) e->GetGlobalFunction(value, a);
  else value = DefaultResult(e->ResultType);
  result = PasFromQVariant(value);
  return true;
}

bool TMRVPasInterpreter::ResolveAssign(TPasProgram&, const QString& name, std::vector<TPasValue>& args,
                                       const TPasValue& value) {
  TRExternalFunction* e = nullptr;
  try {
    // The order differs from ResolveCall: the register is asked first, and the hook serves names
    // it does not know or arguments that fit no entry.
    e = ResolveRegistered(name, args);
  } catch (const EPasScriptError&) {
    // No entry fits: the host hook may still take the assignment.
    if (!FOnSetValue) throw;
    TMRVPasInterpreterArgs a;
    FillArgs(a, name, args, nullptr);
    bool done = false;
    FOnSetValue(this, name, PasToQVariant(value), a, done);
    // Throws the original exception again, so the script sees the failed match and not the hook's
    // refusal.
    if (!done) throw;
    return true;
  }
  if (!e) {
    if (!FOnSetValue) return false;
    TMRVPasInterpreterArgs a;
    FillArgs(a, name, args, nullptr);
    bool done = false;
    FOnSetValue(this, name, PasToQVariant(value), a, done);
    // For an unregistered name the hook alone decides whether the assignment was handled.
    return done;
  }
  TMRVPasInterpreterArgs a;
  FillArgs(a, name, args, e);
  const QVariant v = PasToQVariant(value);
  // The setters are asked in the same order as the getters; an entry with neither accepts the
  // assignment without storing it.
  if (e->SetFunction) e->SetFunction(v, a);
  else if (e->SetGlobalFunction) e->SetGlobalFunction(v, a);
  return true;
}
