#pragma once

// Script evaluation for the schema model's value and condition events, and
// the preparation of a definition's initial script. The form-data object
// serves these through `TMRVScriptContext`; tests supply a fake of it.
//
// Value scripts: "" on an element "P_<n>" reads field <n>; "-" is the empty
// text; "P<digits...>" reads that field of the current form; a text starting
// with a double quote is that text; a number is that number; anything else
// is a script, wrapped to "function Main:<type>;" + "begin" +
// "Result:=<script>" + "end;" (without "Result:=" when the script assigns
// Result, without the wrapping when it starts with its own var section) and
// run. The result is converted to the element's type; zero, the zero date
// and the empty text leave the element out unless the script called
// PustyWynik; UkryjWynik always leaves it out.
//
// Condition scripts: "" is true; a condition whose first character is "0"
// or "1" is not run ("1 = 2" is true, "0 or True" false); anything else is
// run as "function Main:boolean;".
//
// Error lines the interpreter collected during a script are appended once,
// as a block with the script, to the generation's error list.

#include <QString>
#include <QStringList>
#include <QVariant>

class TXSDClass;
class TMRVPasInterpreter;

namespace ekspedon {
class TFormulData;
}

class TMRVScriptContext {
 public:
  virtual ~TMRVScriptContext() = default;

  virtual TMRVPasInterpreter& PasInterpreter() = 0;
  // The value of a field of the current form for a "P" binding, in the
  // element's type `typeVar`; false when there is no current form or the
  // field has no value.
  virtual bool ReadBindingField(const QString& symbol, int typeVar, QVariant& value) = 0;
  // The repetition index of the element being evaluated (script `Index`).
  virtual void SetCurrentIndex(int index) = 0;
  // The element whose condition script runs (target of `SetMaxCount`);
  // none outside condition scripts.
  virtual void SetCurrentXSDClass(TXSDClass* element) = 0;
  // The flags set by `PustyWynik` and `UkryjWynik`.
  virtual void ClearResultFlags() = 0;
  virtual bool NULLResult() const = 0;
  virtual bool HideResult() const = 0;
  // The generation's error list.
  virtual QStringList& ListaBledowXML() = 0;
  // The current form (read by functions without an alias) and the main form.
  virtual ekspedon::TFormulData* CurrentFormulData() const = 0;
  virtual void SetCurrentFormulData(ekspedon::TFormulData* form) = 0;
  virtual ekspedon::TFormulData* MainFormulDataToXML() const = 0;
  // Set by `NextForm` (answer 2): keep the current form after the running
  // condition script.
  virtual bool ResetCurrentFormulData() const = 0;
  virtual void SetResetCurrentFormulData(bool value) = 0;
};

// The handler of the model's value event. Main's typed Result converts what
// the script assigns (a failure is an error of the script); a result that
// still does not convert to the element's type raises EXSDError.
void MRVScriptGetValue(TMRVScriptContext& context, TXSDClass* sender, const QString& elementName,
                       const QString& valueDef, int typeVar, int itemIndex, bool& use, QVariant& value);
// The handler of the model's condition event.
void MRVScriptGetCondition(TMRVScriptContext& context, TXSDClass* sender, const QString& condition, int itemIndex,
                           bool& use);
// Makes the initial script the library unit and runs its procedure Start
// once when it declares one (failures ignored; Pas and Errors cleared).
void MRVPrepareInitialScript(TMRVPasInterpreter& interpreter, const QString& initialScript);

// The type name of the "function Main:" header for a variant type code.
QString MRVScriptTypeName(int typeVar);
// The main unit's lines for a script under a header.
QStringList MRVWrapScript(const QString& header, const QString& script);
// Appends the interpreter's errors as one block to `target` unless the same
// block is there already, and clears them.
void MRVReportScriptErrors(TMRVPasInterpreter& interpreter, QStringList& target, const QString& heading,
                           const QString& script);
