// gen_dict: the dictionary tables the program carries ("<TABLE>_DICT").
//
//   gen_dict --out DIR --iso-3166-2 JSON --iso-mo MO --seeds DIR [--official DIR]
//            [--terc CSV --simc CSV[.xz] --wmrodz CSV] [--pkd CSV]
//            [--iso-version V] [--countries XSD --offices XSD]
//   gen_dict --wendok FILE --offices XSD
//
// The second form writes only the rows of the tax-office address library's
// stand-in (tools/gen_dict/OfficeTable.h) from the office code list.
// The territorial register comes from the official folder when it holds
// the statistical office's extracts and the Ministry's commune list (then
// the 2017 row counts are checked), else from the official files the
// project carries (--terc, --simc, --wmrodz; their counts are checked), else
// from the seed folder with the voivodeships of iso-codes (the tests'
// samples). With the Ministry's code lists of countries and of tax offices
// the code lists, the tax offices and the list of the tables' sources are
// written too (tools/gen_dict/CodeListSources.h), and the plain fallback lists
// (tools/gen_dict/AtrFallbacks.h). $KOLTAR_OFFICIAL_DIR, when set, names
// the official folder instead of --official.

#include "tools/gen_dict/AtrFallbacks.h"
#include "tools/gen_dict/CodeListSources.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"
#include "tools/gen_dict/OfficeTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString out, isoJson, isoMo, seeds, official, countries, isoVersion, offices, terc, simc, wmrodz, pkd, wendok;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    const QString& key = args[i];
    const QString& value = args[i + 1];
    if (key == QLatin1String("--out")) out = value;
    else if (key == QLatin1String("--iso-3166-2")) isoJson = value;
    else if (key == QLatin1String("--iso-mo")) isoMo = value;
    else if (key == QLatin1String("--seeds")) seeds = value;
    else if (key == QLatin1String("--official")) official = value;
    else if (key == QLatin1String("--countries")) countries = value;
    else if (key == QLatin1String("--iso-version")) isoVersion = value;
    else if (key == QLatin1String("--offices")) offices = value;
    else if (key == QLatin1String("--terc")) terc = value;
    else if (key == QLatin1String("--simc")) simc = value;
    else if (key == QLatin1String("--wmrodz")) wmrodz = value;
    else if (key == QLatin1String("--pkd")) pkd = value;
    else if (key == QLatin1String("--wendok")) wendok = value;
    else {
      std::fprintf(stderr, "gen_dict: unknown option %s\n", qPrintable(key));
      return 2;
    }
  }
  if (!wendok.isEmpty()) {
    try {
      if (offices.isEmpty()) throw gen_dict::EGenDictError(QStringLiteral("--wendok needs --offices"));
      const QByteArray rows = gen_dict::WendokOfficeRows(gen_dict::ReadOfficeCodeList(offices));
      QSaveFile file(wendok);
      if (!file.open(QIODevice::WriteOnly) || file.write(rows) != rows.size() || !file.commit())
        throw gen_dict::EGenDictError(QStringLiteral("cannot write %1").arg(wendok));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "gen_dict: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (const QByteArray env = qgetenv("KOLTAR_OFFICIAL_DIR"); !env.isEmpty()) official = QString::fromLocal8Bit(env);
  if (out.isEmpty() || isoJson.isEmpty() || isoMo.isEmpty() || seeds.isEmpty()) {
    std::fprintf(stderr, "usage: gen_dict --out DIR --iso-3166-2 JSON --iso-mo MO --seeds DIR [--official DIR]\n");
    return 2;
  }
  try {
    using namespace gen_dict;
    std::vector<TDictTable> tables;
    const bool fromOfficial = !official.isEmpty() && HasOfficialRegister(official);
    const bool carried = !fromOfficial && !terc.isEmpty();
    if (carried) {
      if (simc.isEmpty() || wmrodz.isEmpty()) throw EGenDictError(QStringLiteral("--terc needs --simc and --wmrodz"));
      tables = ConvertCarriedRegister(terc, simc, wmrodz);
      CheckCarriedCounts(tables);
    } else {
      tables.push_back(ReadVoivodeships(isoJson, isoMo));
      std::vector<TDictTable> rest =
          fromOfficial ? ConvertOfficialRegister(official, tables.front()) : ReadRegisterSeeds(seeds);
      if (fromOfficial) CheckOfficialCounts(rest);
      for (TDictTable& t : rest) tables.push_back(std::move(t));
    }
    CheckRegisterLinks(tables);
    const bool codeLists = !countries.isEmpty() || !offices.isEmpty();
    if (codeLists) {
      if (countries.isEmpty() || offices.isEmpty())
        throw EGenDictError(QStringLiteral("the code lists need --countries and --offices"));
      const QString version = isoVersion.isEmpty() ? QString() : QStringLiteral(" ") + isoVersion;
      std::vector<TDictSource> sources;
      if (carried) {
        for (const QString& name : {terc, simc, wmrodz})
          sources.push_back({QStringLiteral("GUS"), QFileInfo(name).fileName(), name});
      } else {
        sources = {{QStringLiteral("iso-codes"), QFileInfo(isoJson).fileName() + version, isoJson},
                   {QStringLiteral("iso-codes"), QFileInfo(isoMo).fileName() + version, isoMo}};
      }
      for (const QString& name : carried ? QStringList() : RegisterSourceFiles(fromOfficial ? official : seeds, fromOfficial))
        sources.push_back({fromOfficial ? QStringLiteral("GUS") : QStringLiteral("Koltar2017"),
                           QFileInfo(name).fileName() + (fromOfficial ? QString() : QStringLiteral(" (próbka projektu)")),
                           name});
      std::vector<TDictTable> lists = ReadCodeLists({offices, countries, seeds, official, pkd}, sources);
      for (TDictTable& t : lists) tables.push_back(std::move(t));
      tables.push_back(SourceParams(sources));
    }
    WriteDictTables(tables, out);
    // With the code lists the plain fallback lists are written too.
    if (codeLists)
      for (const auto& [name, bytes] : AtrFallbacks(tables)) {
        QFile file(QDir(out).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
          throw EGenDictError(QStringLiteral("cannot write %1").arg(file.fileName()));
      }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_dict: %s\n", e.what());
    return 1;
  }
  return 0;
}
