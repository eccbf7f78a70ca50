/*
 * Builds test inputs and turns a loaded definition into comparable text. LoadDefinition makes a
 * model from bytes; DumpModel prints its header and lists and hands each class to DumpClass, which
 * calls itself for children and indents by depth. MakeHtaArchive and ReadTestData supply the
 * bytes. The helpers keep no state between calls, and those that can fail mark the test as failed
 * and still return a value, so the caller runs on.
 */
#include "EngineTestSupport.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "testing/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

// One entry a.txt holding "abc" gives HTA01, abc, the index line a.txt=5,3 with its line break,
// and 000011, the index length.
QByteArray MakeHtaArchive(const QList<std::pair<QByteArray, QByteArray>>& entries) {
  QByteArray body("HTA01");
  QByteArray index;
  for (const auto& [name, data] : entries) {
    // The offset is the body size before the data is appended, marker included, so this line must
    // stay ahead of the append.
    index += name + "=" + QByteArray::number(body.size()) + "," + QByteArray::number(data.size()) + "\r\n";
    body += data;
  }
  // The length is padded to six digits, not cut: an index of a million bytes or more would give a
  // longer tail.
  return body + index + QByteArray::number(index.size()).rightJustified(6, '0');
}

QByteArray ReadTestData(const QString& name) {
  QFile file(koltar::testing::TestDataPath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    // The failure is recorded without an exception, and the caller goes on with an empty array.
    ADD_FAILURE() << "missing test data " << name.toStdString();
    return QByteArray();
  }
  return file.readAll();
}

namespace {

// The type name is printed with the value, so the text "1" and the number 1 differ in a dump. Null
// and Empty get marks of their own.
QString Var(const QVariant& v) {
  if (VarIsNull(v)) return QStringLiteral("<Null>");
  if (VarIsEmpty(v)) return QStringLiteral("<Empty>");
  return VarTypeName(VarType(v)) + u':' + VarToStr(v);
}

QString Line(int depth, const QString& text) { return QString(depth * 2, u' ') + text + u'\n'; }

QString DumpUnique(const TXSDUnique* u, int depth) {
  if (!u) return Line(depth, QStringLiteral("unique <none>"));
  return Line(depth, QStringLiteral("unique %1 parent=%2 selector=%3 fields=[%4]")
                         .arg(u->Name, u->ParentFulTitle, u->Selector, u->Fields.join(u'|')));
}

}  // namespace

QString DumpClass(const TXSDClass* c, int depth) {
  if (!c) return Line(depth, QStringLiteral("<none>"));
  // Ends the recursion even if a child list leads back to an ancestor.
  if (depth > 60) return Line(depth, QStringLiteral("<too deep>"));
  QString out;
  out += Line(depth, QStringLiteral("name1=%1 title=%2 ns=%3 base=%4 index=%5 version=%6")
                         .arg(c->FName1, c->FTitle, c->FPrzestrzenNazw)
                         .arg(int(c->FBaseType))
                         .arg(c->FObjectIndex)
                         .arg(int(c->FVersion)));
  out += Line(depth, QStringLiteral("doc=%1 comment=%2 type=%3 xsdtype=%4 member=%5 ref=%6 ref2=%7")
                         .arg(c->FDocumentation, c->FComment, c->FType, c->FXSDType, c->FMemberTypes, c->FRef,
                              c->FRef2));
  // The ten flags are printed without separators, so a flag is known by its place in the row. Qt
  // reads %10 as marker ten, not as %1 and a zero.
  out += Line(depth, QStringLiteral("flags=%1%2%3%4%5%6%7%8%9%10")
                         .arg(int(c->FIsChoicePackage))
                         .arg(int(c->FChoiceUse))
                         .arg(int(c->FIsComplexElement))
                         .arg(int(c->FIsSequencePackage))
                         .arg(int(c->FIsSimpleContent))
                         .arg(int(c->FIsComplexContent))
                         .arg(int(c->FIsSimpleType))
                         .arg(int(c->FIsExtension))
                         .arg(int(c->FMixed))
                         .arg(int(c->FIsGroupElement)));
  out += Line(depth, QStringLiteral("occurs=%1..%2 length=%3..%4/%5 digits=%6.%7")
                         .arg(c->FMinOccurs)
                         .arg(c->FMaxOccurs)
                         .arg(c->FMinLength)
                         .arg(c->FMaxLength)
                         .arg(c->FLength)
                         .arg(c->FTotalDigits)
                         .arg(c->FFractionDigits));
  out += Line(depth, QStringLiteral("default=%1 fixed=%2 minIn=%3 maxIn=%4 minEx=%5 maxEx=%6")
                         .arg(Var(c->FDefault), Var(c->FFixed), Var(c->FMinInclusive), Var(c->FMaxInclusive),
                              Var(c->FMinExclusive), Var(c->FMaxExclusive)));
  if (c->FRestriction)
    out += Line(depth, QStringLiteral("restriction ws=%1 patterns=[%2]")
                           .arg(int(c->FRestriction->FWhiteSpaces))
                           .arg(c->FRestriction->Pattern.join(QStringLiteral("]["))));
  for (const auto& e : c->FAttributeList.Items()) {
    const TXSDAttribute* a = e.Object;
    out += Line(depth, QStringLiteral("attribute %1: name=%2 type=%3 base=%4 member=%5 use=%6 default=%7 fixed=%8")
                           .arg(e.Key, a->FName)
                           .arg(int(a->FType))
                           .arg(a->FBaseType, a->FMemberTypes)
                           .arg(int(a->FUse))
                           .arg(Var(a->FDefault), Var(a->FFixed)));
  }
  for (const auto& e : c->FEnumerations.Items())
    out += Line(depth, QStringLiteral("enum %1: %2 = %3").arg(e.Key, e.Object->Documentation, Var(e.Object->Value)));
  if (c->FUniqueList) {
    out += Line(depth, QStringLiteral("unique list"));
    // The key ends its own line, and the constraint follows one level deeper.
    for (const auto& e : c->FUniqueList->Items()) out += Line(depth, e.Key) + DumpUnique(e.Object, depth + 1);
  }
  for (const auto& e : c->FChildList.Items()) {
    out += Line(depth, QStringLiteral("child %1:").arg(e.Key));
    out += DumpClass(e.Object, depth + 1);
  }
  return out;
}

QString DumpModel(const TMRVXSDXML& m) {
  QString out;
  out += QStringLiteral("version=%1 digx=%2 names=%3 active=%4\n")
             .arg(int(m.Version()))
             .arg(int(m.VersionDigx()))
             .arg(m.ObjectNameVersion())
             .arg(int(m.Active()));
  out += QStringLiteral("xsdname=%1 target=%2 file=%3\ninitial=%4\n")
             .arg(m.XsdName(), m.TargetSpaceName(), m.XSDFileName(), m.InitialScript());
  for (const auto& e : m.GlobalUniqueList.Items()) out += e.Key + u'\n' + DumpUnique(e.Object, 1);
  for (const auto& e : m.FListOfXSDClass.Items()) out += QStringLiteral("class %1:\n").arg(e.Key) + DumpClass(e.Object, 1);
  for (const auto& e : m.FAtrybutySchemy.Items()) out += QStringLiteral("ns %1 (%2)\n").arg(e.Key).arg(e.Object);
  out += QStringLiteral("document:\n") + DumpClass(m.DocumentElement(), 1);
  return out;
}

std::unique_ptr<TMRVXSDXML> LoadDefinition(const QByteArray& bytes) {
  auto model = std::make_unique<TMRVXSDXML>();
  // Just EXSDError is turned into a test failure; other exceptions pass through. The model is
  // returned even after an error, so callers get a non-null pointer to whatever was read.
  try {
    model->LoadDigXFromStream(bytes);
  } catch (const EXSDError& e) {
    ADD_FAILURE() << "definition not read: " << e.Message().toStdString();
  }
  return model;
}
