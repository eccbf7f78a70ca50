// xsd2digx: writes the skeleton of a binding definition for an official
// e-declaration schema.
//
//   xsd2digx <schema.xsd> <definition.xml> [--data "yyyy-MM-dd hh:mm"]
//
// The schema's includes and imports are read from the schema's folder only.

#include "tools/XSD2DigX.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

#include <cstdio>

namespace {

// The text goes through "%s" rather than serving as the format itself, so a percent sign in a file
// name or message prints as it is.
void Print(FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fprintf(stream, "%s\n", bytes.constData());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  QString dataText = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
  // The option and its value are cut out of the list wherever they stand, which leaves the two
  // paths at positions 0 and 1.
  const qsizetype dataAt = args.indexOf(QStringLiteral("--data"));
  if (dataAt >= 0 && dataAt + 1 < args.size()) {
    dataText = args.at(dataAt + 1);
    args.remove(dataAt, 2);
  }
  if (args.size() != 2) {
    Print(stderr, QStringLiteral("usage: xsd2digx <schema.xsd> <definition.xml> [--data \"yyyy-MM-dd hh:mm\"]"));
    return 2;
  }

  TDigXSkeleton skeleton;
  const bool ok = MakeDigXSkeleton(args.at(0), dataText, skeleton);
  // Messages are printed before the result is tested, so they reach the user on failure too, ahead
  // of the error text.
  for (const QString& message : skeleton.messages) Print(stderr, message);
  if (!ok) {
    Print(stderr, skeleton.error);
    return 1;
  }

  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a short or
  // failed write leaves an existing definition untouched.
  QSaveFile file(args.at(1));
  if (!file.open(QIODevice::WriteOnly) || file.write(skeleton.definition) != skeleton.definition.size() ||
      !file.commit()) {
    Print(stderr, QStringLiteral("Nie można zapisać pliku %1").arg(args.at(1)));
    return 1;
  }
  Print(stdout, QStringLiteral("%1: %2 value scripts, %3 condition scripts")
                    .arg(args.at(1))
                    .arg(skeleton.valueScripts)
                    .arg(skeleton.conditionScripts));
  return 0;
}
