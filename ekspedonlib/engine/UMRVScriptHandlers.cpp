/*
 * Turns the value definitions and conditions of an XML binding into element values and use flags,
 * running Pascal script only when no shorter form such as a quoted text or a number applies.
 * Script text is wrapped into a function Main, placed in the interpreter's main unit, run, and its
 * errors are moved to the context's error list. The interpreter and the context are shared by
 * successive evaluations, so the item index, result flags and current form data must be set before
 * each run. The initial script has to be loaded first, because it fills the library unit that
 * later scripts call into.
 */
#include "ekspedonlib/engine/UMRVScriptHandlers.h"

#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDVariant.h"

#include <QLocale>

namespace {

QStringList SplitLines(const QString& text) {
  QStringList lines = text.split(u'\n');
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

// Looks for the block as consecutive lines, so the same lines scattered over the list do not
// count. An empty block is never found.
bool ContainsBlock(const QStringList& list, const QStringList& block) {
  if (block.isEmpty() || list.size() < block.size()) return false;
  for (qsizetype i = 0; i + block.size() <= list.size(); ++i) {
    bool same = true;
    for (qsizetype k = 0; k < block.size() && same; ++k) same = list[i + k] == block[k];
    if (same) return true;
  }
  return false;
}

// Stands in for a script result that is empty: day number 0 for a date, an empty text for text
// types, an empty variant for Variant.
QVariant ZeroOf(int typeVar) {
  QVariant out;
  if (typeVar == varDate) return VarFromDateTime(DayNumberToDateTime(0));
  if (VarIsText(typeVar)) return QVariant(QString());
  if (typeVar == varVariant || typeVar == varEmpty || typeVar == varNull) return QVariant();
  if (MRVVarAsType(QVariant(0), typeVar, out)) return out;
  return QVariant();
}

// Elements whose value is zero, the zero date or the empty text are left out.
bool IsLeftOut(const QVariant& v, int typeVar) {
  // A value that fails to convert is kept, and so is a Boolean false, since the default branch
  // tests text only.
  switch (typeVar) {
    case varInteger: case varSingle: case varDouble: case varCurrency: case varShortInt: case varByte:
    case varWord: case varInt64: {
      double d = 0;
      return VarToDouble(v, d) && d == 0;
    }
    case varDate: {
      QDateTime dt;
      return VarToDateTime(v, dt) && DateTimeToDayNumber(dt) == 0;
    }
    default:
      return VarIsText(typeVar) && VarToStr(v).isEmpty();
  }
}

[[noreturn]] void ConversionFailure(const QVariant& v, int typeVar) {
  throw EXSDError(QStringLiteral("Nie można przekształcić wyniku skryptu \"%1\" (%2) na typ %3")
                      .arg(VarToStr(v).left(100), VarTypeName(VarType(v)), MRVScriptTypeName(typeVar)));
}

// SetPas sets Modified only for a different text, hence the explicit flag.
void RunMain(TMRVPasInterpreter& in, const QString& header, const QString& script) {
  in.SetPas(MRVWrapScript(header, script));
  // A new compile for every script, even when the text repeats.
  in.SetModified(true);
}

}  // namespace

// The name becomes Main's declared result type, so any code that is neither listed nor text makes
// the script return a Variant.
QString MRVScriptTypeName(int typeVar) {
  switch (typeVar) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency: case varDate:
    case varBoolean: case varShortInt: case varByte: case varWord: case varLongWord: case varInt64:
    case varUInt64:
      return VarTypeName(typeVar);
    default:
      return VarIsText(typeVar) ? QStringLiteral("String") : QStringLiteral("Variant");
  }
}

QStringList MRVWrapScript(const QString& header, const QString& script) {
  const QString s = script.trimmed();
  const QString upper = s.toUpper();
  // A script opening with its own var section must bring its own begin and end. The character
  // after VAR is checked so that an expression such as "Variable+1" is still wrapped.
  const bool ownBlock = upper.startsWith(QLatin1String("VAR ")) ||
                        (upper.startsWith(QLatin1String("VAR")) && upper.size() > 3 &&
                         (upper[3] == u'\r' || upper[3] == u'\n'));
  QStringList lines{header};
  if (ownBlock) {
    lines << SplitLines(s);
    return lines;
  }
  // A bare expression gets the assignment added: "a+b" becomes begin, Result:=a+b, end;.
  const bool assigns = upper.contains(QLatin1String("RESULT:=")) || upper.contains(QLatin1String("RESULT :="));
  lines << QStringLiteral("begin");
  lines << SplitLines(assigns ? s : QStringLiteral("Result:=") + s);
  lines << QStringLiteral("end;");
  return lines;
}

void MRVReportScriptErrors(TMRVPasInterpreter& interpreter, QStringList& target, const QString& heading,
                           const QString& script) {
  if (interpreter.Errors().isEmpty()) return;
  QStringList block;
  block << heading << interpreter.Errors() << QStringLiteral("Ciało funkcji:") << script
        << QStringLiteral("[Koniec - błędy interpretera skryptu]");
  // A script failing the same way for many items is reported once.
  if (!ContainsBlock(target, block)) target << block;
  // Without this, the next report would repeat these errors under another script's text.
  interpreter.Errors().clear();
}

void MRVScriptGetValue(TMRVScriptContext& context, TXSDClass*, const QString& elementName, const QString& valueDef,
                       int typeVar, int itemIndex, bool& use, QVariant& value) {
  use = true;
  context.SetCurrentIndex(itemIndex);
  QString text = valueDef.trimmed();
  QString upper = text.toUpper();
  if (upper.isEmpty()) {
    // With no definition, the element name may supply one: "P_12" becomes "P12" and is read below
    // as field "12". Any other name leaves value untouched and use true.
    if (!elementName.startsWith(QLatin1String("P_"))) return;
    text = u'P' + elementName.mid(2);
    upper = text.toUpper();
  }
  if (upper == u"-") {
    value = QVariant(QString());
    return;
  }
  if (upper.size() > 1 && upper[0] == u'P' && upper[1].isDigit()) {
    use = context.ReadBindingField(upper.mid(1), typeVar, value);
    return;
  }
  if (text.startsWith(u'"')) {
    QString s = text.mid(1);
    if (s.endsWith(u'"')) s.chop(1);
    value = QVariant(s);
    return;
  }
  if (upper[0].isDigit()) {
    bool ok = false;
    // "12" gives an integer and "1.5" a double; "2+3" fails to parse and goes on to the script.
    // Literals return here, so a literal 0 is kept although a script result of 0 is left out.
    if (!upper.contains(u'.')) {
      const qlonglong i = upper.toLongLong(&ok);
      if (ok) {
        value = QVariant::fromValue(i);
        return;
      }
    } else {
      const double d = QLocale::c().toDouble(upper, &ok);
      if (ok) {
        value = QVariant(d);
        return;
      }
    }
  }

  TMRVPasInterpreter& in = context.PasInterpreter();
  RunMain(in, QStringLiteral("function Main:") + MRVScriptTypeName(typeVar) + u';', text);
  // Must precede Run, as the flags read afterwards have to come from this script alone.
  context.ClearResultFlags();
  const QVariant result = in.Run(QStringLiteral("Main"));
  MRVReportScriptErrors(in, context.ListaBledowXML(), QStringLiteral("[Błędy interpretera skryptu w GetValue]"), text);

  QVariant converted;
  if (VarIsClear(result)) {
    converted = ZeroOf(typeVar);
  } else if (!MRVVarAsType(result, typeVar, converted)) {
    use = false;
    ConversionFailure(result, typeVar);
  }
  // Checked after conversion, so an unconvertible result raises even when a flag is set. Hiding
  // wins over null: a null result alone is still used, with a null value.
  if (context.NULLResult() || context.HideResult()) {
    use = !context.HideResult();
    value = VarNull();
    return;
  }
  value = converted;
  if (IsLeftOut(converted, typeVar)) use = false;
}

void MRVScriptGetCondition(TMRVScriptContext& context, TXSDClass* sender, const QString& condition, int itemIndex,
                           bool& use) {
  context.SetCurrentIndex(itemIndex);
  context.SetCurrentXSDClass(sender);
  ekspedon::TFormulData* saved = context.CurrentFormulData();
  context.SetCurrentFormulData(context.MainFormulDataToXML());
  context.SetResetCurrentFormulData(false);
  // Restores the context on every exit, early returns and exceptions included. If the reset flag
  // was raised during the evaluation, the form data current at that point stays in place instead
  // of the saved one.
  struct Restore {
    ~Restore() {
      c.SetCurrentXSDClass(nullptr);
      if (!c.ResetCurrentFormulData()) c.SetCurrentFormulData(saved);
      c.SetResetCurrentFormulData(false);
    }
    TMRVScriptContext& c;
    ekspedon::TFormulData* saved;
  } restore{context, saved};

  const QString text = condition.trimmed();
  if (text.isEmpty()) {
    use = true;
    return;
  }
  if (text[0] == u'0' || text[0] == u'1') {
    use = text[0] == u'1';
    return;
  }
  TMRVPasInterpreter& in = context.PasInterpreter();
  RunMain(in, QStringLiteral("function Main:boolean;"), text);
  const QVariant result = in.Run(QStringLiteral("Main"));
  MRVReportScriptErrors(in, context.ListaBledowXML(), QStringLiteral("[Błędy interpretera skryptu w GetCondition]"),
                        text.toUpper());
  // A failed Run also returns an empty value, so a condition with script errors counts as not met.
  if (VarIsClear(result)) {
    use = false;
    return;
  }
  // Main's Boolean result holds a boolean or nothing.
  QVariant b;
  use = MRVVarAsType(result, varBoolean, b) && b.toBool();
}

void MRVPrepareInitialScript(TMRVPasInterpreter& interpreter, const QString& initialScript) {
  QString script = initialScript.trimmed();
  if (!script.endsWith(u';')) script += u';';
  interpreter.PasLIB().clear();
  interpreter.PasLIB() << SplitLines(script);
  if (!script.toLower().contains(QLatin1String("procedure start"))) return;
  // Run calls functions of the main unit only, so the library text is copied there for Start and
  // removed afterwards.
  interpreter.SetPas(interpreter.PasLIB());
  interpreter.Run(QStringLiteral("Start"));
  interpreter.Pas().clear();
  interpreter.Errors().clear();
}
