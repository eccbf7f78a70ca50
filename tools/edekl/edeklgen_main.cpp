// edeklgen: the program's own e-declaration files (schemas, stylesheets,
// binding definitions, code lists and their archive), written at build time.
//
//   edeklgen <source folder> <binding tables folder> <output folder> [<official files folder>]

#include "tools/edekl/EDeklGen.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() != 3 && args.size() != 4) {
    std::fprintf(stderr, "usage: edeklgen <source folder> <binding tables folder> <output folder> [<official folder>]\n");
    return 2;
  }
  const QStringList problems = edekl::Generuj(args.at(0), args.at(1), args.at(2), args.value(3));
  for (const QString& p : problems) std::fprintf(stderr, "%s\n", p.toUtf8().constData());
  return problems.isEmpty() ? 0 : 1;
}
