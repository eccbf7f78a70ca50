// gen_fmx <manifest folder> <output folder> <symbol>...
// Writes the sub-field panel layouts of each symbol's manifest as
// <output>/fmx/FMX<digest>, and <output>/fmx.qrc listing them all under
// the program's resource folder.

#include "tools/formdump/Manifest.h"
#include "tools/gen_fmx/FmxLayouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace gen_fmx_main {
// Returns false if opening, writing or committing fails. QSaveFile replaces the target only on
// commit, so a failed write leaves the previous file whole.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return true;  // unchanged: no rebuild
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}
}  // namespace gen_fmx_main

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The symbols may be left out; fmx.qrc is then written with an empty list.
  if (argc < 3) {
    std::fprintf(stderr, "użycie: gen_fmx <manifesty> <wyjście> <symbol>...\n");
    return 2;
  }
  const QString manifests = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  // Has to come before the first write, since QSaveFile does not create missing folders.
  QDir().mkpath(output + QStringLiteral("/fmx"));
  QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/koltar/rcdata\">\n");
  QSet<QString> written;
  for (int i = 3; i < argc; ++i) {
    const QString symbol = QString::fromLocal8Bit(argv[i]);
    QFile f(manifests + QLatin1Char('/') + symbol + QStringLiteral(".manifest"));
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "gen_fmx: brak manifestu %s\n", qPrintable(symbol));
      // Stopping here leaves an earlier fmx.qrc as it was, though panels of the symbols already
      // handled may have been rewritten.
      return 1;
    }
    TManifest manifest;
    QString error;
    if (!ReadManifest(QString::fromUtf8(f.readAll()), manifest, &error)) {
      std::fprintf(stderr, "gen_fmx: %s: %s\n", qPrintable(symbol), qPrintable(error));
      return 1;
    }
    for (const TFmxLayout& l : FmxLayouts(manifest)) {
      // A symbol given twice, or two boxes with one analytic, yield the same name. Only the first
      // is written, so no alias is listed twice.
      if (written.contains(l.ResourceName)) continue;
      written.insert(l.ResourceName);
      // Latin-1 loses nothing here, because FmxQuoted has turned other characters into codes.
      if (!gen_fmx_main::WriteBytes(output + QStringLiteral("/fmx/") + l.ResourceName, l.Text.toLatin1())) {
        std::fprintf(stderr, "gen_fmx: nie można zapisać %s\n", qPrintable(l.ResourceName));
        return 1;
      }
      qrc += QStringLiteral("    <file alias=\"%1\">fmx/%1</file>\n").arg(l.ResourceName);
    }
  }
  qrc += QStringLiteral("  </qresource>\n</RCC>\n");
  // Written last, so the list names only panels that were written or already up to date.
  if (!gen_fmx_main::WriteBytes(output + QStringLiteral("/fmx.qrc"), qrc.toUtf8())) return 1;
  std::printf("gen_fmx: %lld layouts\n", static_cast<long long>(written.size()));
  return 0;
}
