#pragma once

// Helpers of the XML generator and schema reader tests: stand-in value and
// condition handlers that read a tiny script notation instead of running the
// binding-script interpreter, and small model builders.
//
// Value scripts:
//   ""            Null            "s:text"   text         "c:12.5"  amount
//   "f:1.5"       double          "i:7"      integer      "I:7"     64-bit integer
//   "b:1"/"b:0"   boolean         "d:2017-12-31"  date
//   "clear"       clears the presence flag, value Null
//   "throw:text"  raises an error with that text
//   "l:A|B|..."   one script per item index (Null beyond the last)
// Condition scripts: "t", "f" (also "f" followed by any text), "i<N" (item
// index below N), "throw:text"; anything else answers true.

#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

QVariant FakeValue(const QString& script, int itemIndex, bool& use);
bool FakeCondition(const QString& script, int itemIndex);

struct FakeCall {
  QString kind;    // "value" or "condition"
  QString sender;  // NodeName of the sender
  QString script;
  int typeVar = 0;
  int itemIndex = 0;
};

struct FakeError {
  QString name;
  int itemIndex = 0;
  QStringList lines;
};

// Handlers set on a model; they record every call.
class FakeScripts {
 public:
  void Attach(TMRVXSDXML& model);
  std::vector<FakeCall> calls;
  std::vector<FakeError> errors;
  QStringList AllErrorLines() const;
  int CountCalls(const QString& kind, const QString& sender) const;
  std::vector<int> ItemIndexes(const QString& kind, const QString& sender) const;
};

// Hand-built models (Version 1, prefix "tns" unless given).
TXSDClass* NewElement(TMRVXSDXML& m, const QString& title, TXSDType base = txsdString, int minOccurs = -1,
                      int maxOccurs = -1, const QString& prefix = QStringLiteral("tns"));
TXSDClass* NewPackage(TMRVXSDXML& m, const QString& kind, int index, int minOccurs = -1,
                      const QString& prefix = QStringLiteral("tns"));
TXSDAttribute* NewAttribute(TMRVXSDXML& m, TXSDClass* owner, const QString& name, bool required,
                            TXSDType type = txsdString);
TXSDClass* Add(TXSDClass* parent, TXSDClass* child);
// The document element "Deklaracja" of the model, with the forwarding
// handlers set on the whole tree when `finish` is called.
TXSDElement* NewDocument(TMRVXSDXML& m, const QString& title = QStringLiteral("Deklaracja"));
void FinishModel(TMRVXSDXML& m);

// The element text of the document without the XML declaration line.
QString Body(const QString& xml);

// The scripts of a whole document of the test schema xmlgen/deklaracja.xsd
// (both alternatives of the subject true, two children, the optional choice's
// second alternative) and the body of the XML they give.
void ApplyFixtureScripts(TMRVXSDXML& model);
QString FixtureXmlBody();
// The model of xmlgen/deklaracja.xsd read from its files (messages fail the
// test unless `messages` collects them).
void ReadFixtureSchema(TMRVXSDXML& model, QStringList* messages = nullptr);

// The problems libxml2 finds validating an XML text against the test schema
// xmlgen/deklaracja.xsd on disk (none for a valid document).
QStringList SchemaProblems(const QString& xml);

// The test schema's main file.
QString FixtureSchemaPath();

// Schema files by name for the model's stream event.
class SchemaFiles {
 public:
  void Attach(TMRVXSDXML& model);
  QHash<QString, QByteArray> files;
  QStringList asked;
};

// The fixture schema's model with real binding scripts, saved as a binding
// definition (its bytes). `changed` holds scripts ("path=script", value
// scripts, or "?path=script" for conditions) that replace the usual ones.
QByteArray FixtureDefinition(const QString& initialScript = QString(), int versionDigx = 1,
                             const QStringList& changed = {});

// The form-data text of one form of the fixture definition.
QStringList FixtureFormText(const QString& alias = QStringLiteral("PITX"), const QString& extra = QString());
