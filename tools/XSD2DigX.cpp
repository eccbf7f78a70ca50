/*
 * Loads a schema into a model, validates it, registers an empty script under each collected key
 * and stores the result as a definition document. Messages and the error text come back in the
 * skeleton.
 */
#include "tools/XSD2DigX.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"

#include <QFileInfo>

bool MakeDigXSkeleton(const QString& xsdFile, const QString& dataText, TDigXSkeleton& out) {
  out = TDigXSkeleton();
  TMRVXSDXML model;
  // Answering OK lets the reader go on without a user; the text is kept for the caller.
  model.SetOnMessageBox([&out](void*, const QString& text, const QString&, TMessageBoxType, TMessageBoxButtons) {
    out.messages.append(text);
    return TMessageBoxResult::mbr_OK;
  });
  model.LoadXSD(xsdFile);
  model.SetHTTPXSDFileName(QFileInfo(xsdFile).fileName());
  model.SetActive(true);
  try {
    model.ValidateXSD(false, cuoOwns);
  } catch (const EXSDError& e) {
    out.error = e.Message();
    return false;
  }
  // Validation may pass without giving a root, so the last message, if there is one, becomes the
  // error.
  if (!model.DocumentElement()) {
    out.error = out.messages.isEmpty() ? QStringLiteral("Schemat nie ma głównego elementu") : out.messages.last();
    return false;
  }

  const TXSDScriptKeys keys = CollectScriptKeys(model);
  for (const QString& key : keys.Values) model.ValueScripts.Add(key, QString());
  for (const QString& key : keys.Conditions) model.ConditionScripts.Add(key, QString());
  out.valueScripts = int(keys.Values.size());
  out.conditionScripts = int(keys.Conditions.size());

  // A stored model: the reader takes it instead of the schema files.
  model.SetVersionDigx(1);
  return model.SaveDigXToStream(out.definition, dataText, &out.error);
}
