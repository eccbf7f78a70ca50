// formdump <folder>: binds a settlement of each kind (the joint one first)
// with every document and writes the manifest of each document symbol as
// <folder>/<symbol>.manifest, and that of its individual rendition (the
// kinds without a joint return, no spouse's boxes) as
// <folder>/<symbol>_IND.manifest.

#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "tools/formdump/FormDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "użycie: formdump <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "formdump: nie można utworzyć folderu %s\n", argv[1]);
    return 1;
  }
  try {
    // The joint settlement first, each document repeated; then the other
    // kinds, once a person each, for the documents and boxes it lacks (the
    // repeats would only give again what the joint one has).
    // The individual renditions ("<symbol>_IND") from the kinds without a
    // joint return, with no spouse's boxes: the individual settlement
    // first, for its documents' names.
    std::map<QString, TManifest> manifests, individual;
    for (auto kind : {rrMalzonkowRazem, rrPodatnika, rrMalzonkowOsobno, rrOsobySamotnieWychowujacejDziecko}) {
      TRozliczenie rozliczenie(kind, std::make_shared<TDefaultDocumentServices>());
      AddEveryDocument(rozliczenie, kind == rrMalzonkowRazem ? 2 : 1);
      AddManifests(rozliczenie, manifests);
      if (kind != rrMalzonkowRazem) AddManifests(rozliczenie, individual, false);
    }
    // The PIT-36 above shares the PIT-37's form; its own boxes come from
    // settlements where it is the person's only scale return.
    const QString pit36 = QStringLiteral("P36_25");
    for (auto kind : {rrMalzonkowRazem, rrPodatnika, rrMalzonkowOsobno, rrOsobySamotnieWychowujacejDziecko}) {
      TRozliczenie rozliczenie(kind, std::make_shared<TDefaultDocumentServices>());
      AddPit36Returns(rozliczenie);
      std::map<QString, TManifest> own, ownIndividual;
      AddManifests(rozliczenie, own);
      if (own.count(pit36)) MergeManifest(manifests[pit36], own[pit36]);
      if (kind != rrMalzonkowRazem) {
        AddManifests(rozliczenie, ownIndividual, false);
        if (ownIndividual.count(pit36)) MergeManifest(individual[pit36], ownIndividual[pit36]);
      }
    }
    for (auto& [symbol, manifest] : individual) manifests[symbol + QStringLiteral("_IND")] = std::move(manifest);
    for (const auto& [symbol, manifest] : manifests) {
      const QByteArray bytes = ManifestText(manifest).toUtf8();
      const QString path = folder + QLatin1Char('/') + symbol + QStringLiteral(".manifest");
      QSaveFile out(path);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "formdump: nie można zapisać %s\n", qPrintable(path));
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "formdump: %s\n", e.what());
    return 1;
  }
  return 0;
}
