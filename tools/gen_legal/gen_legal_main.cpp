// gen_legal <source folder> <output file>: the program's legal-text
// document ("PODSTAWAPRAWNA") from resources/src/legal (passages.xml and
// ids.tsv).

#include "tools/gen_legal/LegalDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Reads passages.xml and ids.tsv whole, has BuildLegalDocument join them in memory and only then
// opens the output, so malformed input ends with exit code 1 before the output path is touched. A
// wrong argument count returns 2 instead.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw legaldoc::EGenLegalError(QStringLiteral("cannot read ") + path);
  return file.readAll();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: gen_legal <source folder> <output file>\n");
    return 2;
  }
  try {
    const QDir source(args[1]);
    const QByteArray document =
        legaldoc::BuildLegalDocument(legaldoc::ReadPassages(ReadAll(source.filePath(QStringLiteral("passages.xml")))),
                                     legaldoc::ReadIds(QString::fromUtf8(ReadAll(source.filePath(QStringLiteral("ids.tsv"))))));
    QSaveFile out(args[2]);
    // QSaveFile collects the bytes in a temporary file that commit() renames over the target. A
    // short write or failed commit therefore leaves an earlier output file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size() || !out.commit()) {
      std::fprintf(stderr, "gen_legal: cannot write %s\n", qPrintable(args[2]));
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_legal: %s\n", e.what());
    return 1;
  }
  return 0;
}
