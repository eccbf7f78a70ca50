// gen_formpages <manifest folder> <output folder> <official folder> <symbol>...
// Writes "<symbol>_PDF" and "<symbol>_CIF" for each symbol: the program's
// own rendition drawn from "<symbol>.manifest", or the official pair when
// both files of that name lie in the official folder ($KOLTAR_OFFICIAL_DIR
// when set, else the folder given). A symbol "<form>_IND" is the form's
// individual rendition, replaced by the form's own official pair.

#include "tools/formdump/Manifest.h"
#include "tools/gen_formpages/FormPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr char kIndividualSuffix[] = "_IND";

QByteArray ReadAll(const QString& path, bool& ok) {
  QFile f(path);
  ok = f.open(QIODevice::ReadOnly);
  return ok ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QString LoadFont(const char* file) {
  const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                                   QString::fromLatin1(file));
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.front();
}

}  // namespace

int main(int argc, char** argv) {
  // A fixed hash order, so the embedded fonts are written in the same order
  // in every run: the writer keeps them in a hash made after this point.
  QHashSeed::setDeterministicGlobalSeed();
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "użycie: gen_formpages <manifesty> <wyjście> <oficjalne> <symbol>...\n");
    return 2;
  }
  const QString manifests = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  QString official = QString::fromLocal8Bit(argv[3]);
  if (const QByteArray env = qgetenv("KOLTAR_OFFICIAL_DIR"); !env.isEmpty()) official = QString::fromLocal8Bit(env);
  const QString family = LoadFont("DejaVuSans.ttf");
  LoadFont("DejaVuSans-Bold.ttf");
  if (family.isEmpty()) {
    std::fprintf(stderr, "gen_formpages: brak czcionki DejaVu Sans (pakiet fonts-dejavu-core)\n");
    return 1;
  }
  if (!QDir().mkpath(output)) {
    std::fprintf(stderr, "gen_formpages: nie można utworzyć folderu %s\n", qPrintable(output));
    return 1;
  }
  for (int a = 4; a < argc; ++a) {
    const QString symbol = QString::fromLatin1(argv[a]);
    const QString pdfPath = output + QLatin1Char('/') + symbol + QStringLiteral("_PDF");
    const QString cifPath = output + QLatin1Char('/') + symbol + QStringLiteral("_CIF");
    QByteArray pdf, cif;
    bool okPdf = false, okCif = false;
    // An individual rendition ("<form>_IND") is replaced by the form's
    // official pair too: the official form serves every settlement.
    QString officialSymbol = symbol;
    if (officialSymbol.endsWith(QLatin1String(kIndividualSuffix))) officialSymbol.chop(int(qstrlen(kIndividualSuffix)));
    const QString officialPdf = official + QLatin1Char('/') + officialSymbol + QStringLiteral("_PDF");
    const QString officialCif = official + QLatin1Char('/') + officialSymbol + QStringLiteral("_CIF");
    if (!official.isEmpty() && QFileInfo::exists(officialPdf) && QFileInfo::exists(officialCif)) {
      // The official pair replaces the rendition, only together.
      pdf = ReadAll(officialPdf, okPdf);
      cif = ReadAll(officialCif, okCif);
    } else {
      if (!official.isEmpty() && (QFileInfo::exists(officialPdf) || QFileInfo::exists(officialCif)))
        std::fprintf(stderr, "gen_formpages: %s: oficjalny plik bez pary, pominięty\n", qPrintable(symbol));
      bool ok = false;
      const QByteArray text = ReadAll(manifests + QLatin1Char('/') + symbol + QStringLiteral(".manifest"), ok);
      TManifest manifest;
      QString error;
      if (!ok || !ReadManifest(QString::fromUtf8(text), manifest, &error)) {
        std::fprintf(stderr, "gen_formpages: %s: manifest nieczytelny %s\n", qPrintable(symbol), qPrintable(error));
        return 1;
      }
      try {
        const formpages::TFormPages pages = formpages::LayOut(manifest);
        pdf = formpages::DrawPdf(pages, family);
        cif = formpages::LayoutText(pages);
        okPdf = okCif = true;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_formpages: %s\n", e.what());
        return 1;
      }
    }
    if (!okPdf || !okCif || !WriteAll(pdfPath, pdf) || !WriteAll(cifPath, cif)) {
      std::fprintf(stderr, "gen_formpages: %s: nie można zapisać\n", qPrintable(symbol));
      return 1;
    }
  }
  return 0;
}
