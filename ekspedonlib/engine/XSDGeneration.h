#pragma once

// Generation of the e-declaration XML from a schema model: the helpers
// around `TMRVXSDXML::ReturnXML` and `TXSDClass::ReturnXML` (expected value
// types, script keys of the nodes, the document text).

#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include <QString>
#include <QStringList>

// The variant type code handed to the value event of an element, by its
// base type and facets.
int XSDExpectedVarType(const TXSDClass* element);
// The same for an attribute, by its type.
int XSDAttributeExpectedVarType(const TXSDAttribute* attribute);

// Returns the text unchanged; callers pass every XML text they keep for
// display through it.
QString FormatXMLText(const QString& text, bool flag1 = false, bool flag2 = false);

// The script keys a model asks for, in document order and without repeats:
// the value keys of every element without element children and of every
// attribute, and the condition keys of optional or repeatable elements,
// optional untitled nodes and choice alternatives. The tools that write binding-definition
// skeletons use them; generation itself asks only for keys with scripts.
struct TXSDScriptKeys {
  QStringList Values;
  QStringList Conditions;
};
TXSDScriptKeys CollectScriptKeys(const TMRVXSDXML& model);
