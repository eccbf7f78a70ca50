/*
 * Builds the tables that do not come from the territorial register, plus a table saying where they
 * came from. ReadCodeLists drives the work: for each list it first tries a ready file in the
 * official folder, then falls back to a reader or a built-in list, and appends one table and one
 * source. The countries are settled before the member states, which are picked out of them.
 * SourceParams turns the collected sources into rows, so it has to run after the tables are read.
 * CodeListSchema fixes the columns the readers fill.
 */
#include "tools/gen_dict/CodeListSources.h"

#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/OfficeTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <map>

namespace gen_dict {

namespace {

// Kind 13 is the text kind: ReadInTableColumns rewrites line-break marks in such cells alone.
TDictColumn Col(const char* name, int kind = 13, bool search = false) {
  return TDictColumn{QByteArray(name), kind, search};
}

QByteArray ReadFileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EGenDictError(QStringLiteral("cannot read %1").arg(path));
  return f.readAll();
}

QString FileIn(const QString& folder, const QString& name) {
  // QDir takes an empty path as the working directory, so without this test an unset folder would
  // search wherever the tool was started.
  if (folder.isEmpty()) return {};
  const QDir dir(folder);
  if (!dir.exists()) return {};
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

// Cuts five characters without looking, so the name has to end in "_DICT": "KODYPKD2007_DICT"
// gives "KODYPKD2007".
QString BaseName(const QString& resource) { return resource.left(resource.size() - 5); }  // without "_DICT"

// The rows of a file in the table's own columns.
TDictTable ReadInTableColumns(const QString& path, const QString& resource) {
  TDictTable t = CodeListSchema(resource);
  const TCsv csv = ReadCsv(path);
  QStringList expected;
  for (const TDictColumn& c : t.Columns) expected << QString::fromLatin1(c.Name);
  // Cells are stored by position below, so the names and the order of the columns must both match;
  // letter case alone may differ.
  if (csv.Header.join(QLatin1Char(';')).compare(expected.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
    throw EGenDictError(QStringLiteral("%1: columns %2, expected %3")
                            .arg(path, csv.Header.join(QLatin1Char(';')), expected.join(QLatin1Char(';'))));
  for (QStringList row : csv.Rows) {
    // ReadCsv has already filled up short rows, so cutting the surplus cells leaves each row
    // exactly as wide as the schema.
    row = row.mid(0, static_cast<qsizetype>(t.Columns.size()));
    // A backslash followed by n, two characters in the file, becomes one no-break space; cells of
    // other kinds, such as DATA_OD, keep their text.
    for (qsizetype i = 0; i < row.size(); ++i)
      if (t.Columns[static_cast<std::size_t>(i)].Kind == 13) row[i].replace(QStringLiteral("\\n"), QChar(0x00A0));
    t.Rows.push_back(std::move(row));
  }
  return t;
}

// The 2017 member states of the European Union other than Poland.
const char* const kEu2017[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
                               "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PT", "RO", "SE", "SI", "SK"};

}  // namespace

// Returns a table with columns and no rows. The order of the columns matters: several readers push
// rows by position, and ReadInTableColumns demands the same order in a file. A name outside the
// chain raises instead of giving an empty table.
TDictTable CodeListSchema(const QString& resource) {
  TDictTable t;
  t.Resource = resource;
  if (resource == QLatin1String("URZEDYSKARBOWE_DICT")) {
    t.Columns = {Col("KODUS"),          Col("NAZWAMRV", 13, true),
                 Col("NAZWAMF", 13, true), Col("NAZWANACZELNIK", 13, true),
                 Col("ULICA"),          Col("KODPOCZT"),
                 Col("MIASTO"),         Col("BANKNAZWA", 13, true),
                 Col("RACHDOCH"),       Col("RACHFINJB"),
                 Col("RACHPIT"),        Col("RACHPITSTD"),
                 Col("RACHCIT"),        Col("RACHVAT"),
                 Col("RACHVATUE"),      Col("RACHVIUVIND_MOSS"),
                 Col("RACHDOCH1"),      Col("RACHIND"),
                 Col("RACHKPPCCSDBANKNAZWA", 13, true), Col("RACHKPPCCSD"),
                 Col("RACHMANDATY"),    Col("RACHMANJNG"),
                 Col("RACH_PCC"),       Col("RACH_PCCBANKNAZWA", 13, true),
                 Col("RACH_DA"),        Col("RACH_DABANKNAZWA", 13, true),
                 Col("RACH_C"),         Col("RACH_CBANKNAZWA", 13, true),
                 Col("RACH_O"),         Col("RACH_OBANKNAZWA", 13, true),
                 Col("RACH_VAT_MOSS")};
  } else if (resource == QLatin1String("KODKRAJUMF_DICT") || resource == QLatin1String("KODKRAJUUEMF_DICT")) {
    t.Columns = {Col("KODKRAJU"), Col("NAZWAKRAJU", 13, true)};
  } else if (resource == QLatin1String("KODODDZNFZ_DICT")) {
    t.Columns = {Col("KOD"), Col("NAZWA", 13, true)};
  } else if (resource == QLatin1String("KODYTYTUBEZP_DICT") || resource == QLatin1String("KODYEMRENT_DICT") ||
             resource == QLatin1String("KODYSTNIEP_DICT")) {
    t.Columns = {Col("KOD"), Col("OPIS"), Col("DATA_OD", 8), Col("DATA_DO", 8)};
  } else if (resource == QLatin1String("KODYPKD2007_DICT")) {
    // ReadPkd2007 writes its rows in exactly this order, so the two must change together.
    t.Columns = {Col("POZIOM", 6), Col("NAZWA", 13, true), Col("OPIS"), Col("SYMBOL")};
  } else if (resource == QLatin1String("SOURCEPARAMS_DICT")) {
    t.Columns = {Col("SOURCEOWNER"), Col("SOURCENAME"), Col("SOURCEDATE"), Col("SOURCESIZE")};
  } else {
    throw EGenDictError(QStringLiteral("no code list %1").arg(resource));
  }
  return t;
}

TDictTable ReadTaxOffices(const QString& officeCodeList) {
  TDictTable t = CodeListSchema(QStringLiteral("URZEDYSKARBOWE_DICT"));
  const int kod = t.Column("KODUS"), mrv = t.Column("NAZWAMRV"), mf = t.Column("NAZWAMF"),
            head = t.Column("NAZWANACZELNIK");
  // The code list gives no addresses and no accounts: those cells stay empty.
  for (const TOfficialOffice& o : ReadOfficeCodeList(officeCodeList)) {
    // The list starts with one empty cell per column. AtrFallbacks tests the address cells for
    // emptiness and then writes the official name instead.
    QStringList row(static_cast<qsizetype>(t.Columns.size()));
    row[kod] = o.Kod;
    row[mrv] = o.NazwaMRV;
    row[mf] = o.NazwaMF;
    row[head] = o.NazwaNaczelnik;
    t.Rows.push_back(std::move(row));
  }
  return t;
}

TDictTable ReadCountries(const QString& countryCodeList) {
  return ParseCountryCodeList(ReadFileBytes(countryCodeList), countryCodeList);
}

// Entries of TKodKraju keep their file order, and the first faulty one raises. The form is tested
// before the duplicate and the name, so a code that gets into the map is well formed.
TDictTable ParseCountryCodeList(const QByteArray& xml, const QString& countryCodeList) {
  static const QRegularExpression kCode(QStringLiteral("^[A-Z]{2}$"));
  TDictTable t = CodeListSchema(QStringLiteral("KODKRAJUMF_DICT"));
  // Maps a code to the line that gave it first, so that the message on a duplicate can name both
  // places.
  QHash<QString, int> lines;
  for (const TCodeListEntry& e : ParseCodeListEnumerations(xml, countryCodeList, "TKodKraju")) {
    const auto fail = [&](const QString& what) {
      throw EGenDictError(QStringLiteral("%1:%2: %3").arg(countryCodeList).arg(e.Line).arg(what));
    };
    if (!kCode.match(e.Value).hasMatch()) fail(QStringLiteral("country code \"%1\" is not two capital letters").arg(e.Value));
    if (lines.contains(e.Value)) fail(QStringLiteral("country code %1 given twice (line %2)").arg(e.Value).arg(lines.value(e.Value)));
    if (e.Documentation.isEmpty()) fail(QStringLiteral("country %1 has no name").arg(e.Value));
    lines.insert(e.Value, e.Line);
    t.Rows.push_back({e.Value, e.Documentation});
  }
  // A list with some entries left out can pass the checks above, since they look at one entry at a
  // time; the total catches that.
  if (t.Rows.size() != 249)
    throw EGenDictError(QStringLiteral("%1: %2 countries, 249 expected").arg(countryCodeList).arg(t.Rows.size()));
  return t;
}

// The pairs are converted once, on the first call, and the returned reference stays valid as long
// as the program runs.
const std::vector<std::pair<QString, QString>>& EarlierCountryNames() {
  static const char* const kNames[][2] = {
    {"AQ", "Antarktyka"}, {"AX", "Wyspy Alandzkie"}, {"BL", "Saint-Barthélemy"}, {"BN", "Państwo Brunei"},
    {"BO", "Boliwia - Wielonarodowe Państwo"}, {"CC", "Wyspy Kokosowe (Wyspy Keelinga)"},
    {"CD", "Kongo, Demokratyczna Republika Konga"}, {"CF", "Republika Środkowoafrykańska"},
    {"CV", "Republika Zielonego Przylądka"}, {"CZ", "Czechy"}, {"DO", "Republika Dominikańska"}, {"FJ", "Fidżi"},
    {"FK", "Falklandy (Malwiny)"}, {"GS", "Georgia Południowa i Sandwich Południowy"}, {"GW", "Gwinea Bissau"},
    {"HM", "Wyspy Heard i McDonalda"}, {"IR", "Iran, Islamska Republika"},
    {"KP", "Korea - Republika Ludowo-Demokratyczna"}, {"LA", "Laotańska Republika Ludowo-Demokratyczna"},
    {"MD", "Mołdawia - Republika"}, {"MF", "Saint-Martin (część francuska)"}, {"MK", "Macedonia Północna"},
    {"MM", "Mjanma"}, {"NF", "Wyspy Norfolk"}, {"NL", "Holandia"}, {"PG", "Papua-Nowa Gwinea"},
    {"PM", "Saint-Pierre i Miquelon"}, {"PS", "Palestyna (państwo)"}, {"RU", "Federacja Rosyjska"}, {"RW", "Ruanda"},
    {"SH", "Wyspa Świętej Heleny, Wyspa Wniebowstąpienia i Tristan da Cunha"}, {"SY", "Syryjska Republika Arabska"},
    {"SZ", "Eswatini"}, {"TC", "Turks i Caicos"}, {"TF", "Francuskie Terytoria Południowe"},
    {"TL", "Timor Wschodni"}, {"TW", "Tajwan, Prowincja Chińska"}, {"TZ", "Tanzania, Zjednoczona Republika"},
    {"UM", "Dalekie Wyspy Mniejsze Stanów Zjednoczonych"}, {"US", "Stany Zjednoczone"},
    {"VA", "Państwo Watykańskie (Stolica Apostolska)"}, {"VE", "Wenezuela - Boliwariańska Republika"},
    {"VG", "Brytyjskie Wyspy Dziewicze"}, {"VI", "Wyspy Dziewicze Stanów Zjednoczonych"},
    {"ZA", "Południowa Afryka"},
  };
  static const std::vector<std::pair<QString, QString>> names = [] {
    std::vector<std::pair<QString, QString>> v;
    for (const auto& n : kNames) v.emplace_back(QString::fromLatin1(n[0]), QString::fromUtf8(n[1]));
    return v;
  }();
  return names;
}

// Walks the list of codes, not the table, so the rows follow kEu2017 whatever the order of the
// countries. Cell 0 must hold the code. A country table without one of the 27 raises.
TDictTable EuCountries(const TDictTable& countries) {
  TDictTable t = CodeListSchema(QStringLiteral("KODKRAJUUEMF_DICT"));
  for (const char* code : kEu2017) {
    bool found = false;
    for (const QStringList& row : countries.Rows)
      if (row[0] == QLatin1String(code)) {
        t.Rows.push_back(row);
        found = true;
        break;
      }
    if (!found) throw EGenDictError(QStringLiteral("no country %1 for the member states").arg(QLatin1String(code)));
  }
  return t;
}

// The number comes from the position in the array, so reordering the names would change the codes.
// Index 0 gives "01R" with "Dolnośląski Oddział Wojewódzki NFZ", index 15 gives "16R".
TDictTable HealthFundBranches() {
  static const char* const kNames[16] = {
      "Dolnośląski", "Kujawsko-Pomorski", "Lubelski", "Lubuski", "Łódzki", "Małopolski", "Mazowiecki", "Opolski",
      "Podkarpacki", "Podlaski", "Pomorski", "Śląski", "Świętokrzyski", "Warmińsko-Mazurski", "Wielkopolski",
      "Zachodniopomorski"};
  TDictTable t = CodeListSchema(QStringLiteral("KODODDZNFZ_DICT"));
  for (int i = 0; i < 16; ++i)
    t.Rows.push_back({QStringLiteral("%1R").arg(i + 1, 2, 10, QLatin1Char('0')),
                      QString::fromUtf8(kNames[i]) + QStringLiteral(" Oddział Wojewódzki NFZ")});
  return t;
}

TDictTable ReadPkd2007(const QString& path) {
  // Levels count from 1, because the lookup below gives 0 for a word it does not know.
  static const QHash<QString, int> kLevels = {{QStringLiteral("SEKCJA"), 1}, {QStringLiteral("DZIAŁ"), 2},
                                              {QStringLiteral("GRUPA"), 3},  {QStringLiteral("KLASA"), 4},
                                              {QStringLiteral("PODKLASA"), 5}};
  // The shape of level n stands at index n - 1: a PODKLASA, level 5, is tested by kShapes[4],
  // which takes "01.11.Z" and refuses "01.11".
  static const QRegularExpression kShapes[5] = {
      QRegularExpression(QStringLiteral("^[A-U]$")), QRegularExpression(QStringLiteral("^[0-9]{2}$")),
      QRegularExpression(QStringLiteral("^[0-9]{2}\\.[0-9]$")), QRegularExpression(QStringLiteral("^[0-9]{2}\\.[0-9]{2}$")),
      QRegularExpression(QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[A-Z]$"))};
  const TCsv csv = ReadCsv(path, QLatin1Char(';'), true);
  const int typ = csv.Column(QStringLiteral("typ")), symbol = csv.Column(QStringLiteral("symbol")),
            nazwa = csv.Column(QStringLiteral("nazwa"));
  TDictTable t = CodeListSchema(QStringLiteral("KODYPKD2007_DICT"));
  for (std::size_t i = 0; i < csv.Rows.size(); ++i) {
    const QStringList& r = csv.Rows[i];
    const int level = kLevels.value(r[typ], 0);
    if (level == 0) throw EGenDictError(csv.Where(i) + QStringLiteral(": no level \"%1\"").arg(r[typ]));
    if (!kShapes[level - 1].match(r[symbol]).hasMatch())
      throw EGenDictError(csv.Where(i) + QStringLiteral(": symbol \"%1\" is not of a %2").arg(r[symbol], r[typ]));
    if (r[nazwa].isEmpty()) throw EGenDictError(csv.Where(i) + QStringLiteral(": no name"));
    // The classification carries no notes; a section's note is the
    // program's own heading line.
    const QString note = level == 1 ? QStringLiteral("SEKCJA ") + r[symbol] + QChar(0x00A0) + r[nazwa] : QString();
    t.Rows.push_back({QString::number(level), r[nazwa], note, r[symbol]});
  }
  return t;
}

// The seed folder has nothing to fall back on, so a missing file raises here, while in the
// official folder it is merely passed over. The row count is not checked.
TDictTable ReadCodeListSeed(const QString& folder, const QString& resource) {
  const QString path = FileIn(folder, BaseName(resource) + QStringLiteral(".csv"));
  if (path.isEmpty()) throw EGenDictError(QStringLiteral("%1: no %2.csv").arg(folder, BaseName(resource)));
  return ReadInTableColumns(path, resource);
}

// ReadCodeLists calls this for files of the official folder, not for the samples, which may hold
// any number of rows. A table without an entry here, such as SOURCEPARAMS_DICT, passes.
void CheckOfficialCodeListCount(const TDictTable& table) {
  static const std::map<QString, int> kCounts = {
      {QStringLiteral("URZEDYSKARBOWE_DICT"), 400}, {QStringLiteral("KODKRAJUMF_DICT"), 249},
      {QStringLiteral("KODKRAJUUEMF_DICT"), 27},    {QStringLiteral("KODODDZNFZ_DICT"), 16},
      {QStringLiteral("KODYTYTUBEZP_DICT"), 121},   {QStringLiteral("KODYEMRENT_DICT"), 3},
      {QStringLiteral("KODYSTNIEP_DICT"), 5},       {QStringLiteral("KODYPKD2007_DICT"), 1650}};
  const auto it = kCounts.find(table.Resource);
  if (it == kCounts.end()) return;
  if (static_cast<int>(table.Rows.size()) != it->second)
    throw EGenDictError(QStringLiteral("%1: %2 rows, the 2017 list has %3")
                            .arg(table.Resource)
                            .arg(table.Rows.size())
                            .arg(it->second));
}

std::vector<TDictTable> ReadCodeLists(const TCodeListInputs& in, std::vector<TDictSource>& sources) {
  std::vector<TDictTable> tables;
  const QString sample = QStringLiteral(" (próbka projektu)");
  // The official file of a list, read and counted; false when there is none.
  auto official = [&](const QString& resource) {
    const QString path = FileIn(in.Official, BaseName(resource) + QStringLiteral(".csv"));
    // False is returned only when no file is found. A file with wrong columns or a wrong count
    // raises, so a bad file does not fall back to the sample without notice.
    if (path.isEmpty()) return false;
    TDictTable t = ReadInTableColumns(path, resource);
    CheckOfficialCodeListCount(t);
    // A resource not named in this choice gets "ZUS", so a new list needs its own branch here if
    // its owner is another.
    const QString owner = resource == QLatin1String("KODKRAJUMF_DICT") || resource == QLatin1String("KODKRAJUUEMF_DICT") ||
                                  resource == QLatin1String("URZEDYSKARBOWE_DICT")
                              ? QStringLiteral("MF")
                              : resource == QLatin1String("KODYPKD2007_DICT") ? QStringLiteral("GUS")
                                                                              : QStringLiteral("ZUS");
    sources.push_back({owner, QFileInfo(path).fileName(), path});
    tables.push_back(std::move(t));
    return true;
  };

  if (!official(QStringLiteral("URZEDYSKARBOWE_DICT"))) {
    tables.push_back(ReadTaxOffices(in.OfficeTable));
    sources.push_back({QStringLiteral("MF"), QFileInfo(in.OfficeTable).fileName(), in.OfficeTable});
  }
  TDictTable countries;
  if (!official(QStringLiteral("KODKRAJUMF_DICT"))) {
    countries = ReadCountries(in.CountryCodeList);
    tables.push_back(countries);
    sources.push_back({QStringLiteral("MF"), QFileInfo(in.CountryCodeList).fileName(), in.CountryCodeList});
  } else {
    // The call to official() has just appended the country table, so it is the last one. A copy is
    // kept because later additions may move the vector's elements.
    countries = tables.back();
  }
  if (!official(QStringLiteral("KODKRAJUUEMF_DICT"))) {
    tables.push_back(EuCountries(countries));
    // The empty path tells SourceParams that there is no file, so date and size stay empty.
    sources.push_back({QStringLiteral("Koltar2017"), QStringLiteral("państwa członkowskie UE w 2017 r.") + sample, {}});
  }
  if (!official(QStringLiteral("KODODDZNFZ_DICT"))) {
    tables.push_back(HealthFundBranches());
    sources.push_back({QStringLiteral("Koltar2017"), QStringLiteral("oddziały wojewódzkie NFZ") + sample, {}});
  }
  for (const char* name : {"KODYTYTUBEZP_DICT", "KODYEMRENT_DICT", "KODYSTNIEP_DICT", "KODYPKD2007_DICT"}) {
    const QString resource = QString::fromLatin1(name);
    if (official(resource)) continue;
    // The official file wins over in.Pkd, and in.Pkd wins over the seed; the other three lists
    // have no such middle step.
    if (resource == QLatin1String("KODYPKD2007_DICT") && !in.Pkd.isEmpty()) {
      tables.push_back(ReadPkd2007(in.Pkd));
      sources.push_back({QStringLiteral("GUS"), QFileInfo(in.Pkd).fileName(), in.Pkd});
      continue;
    }
    tables.push_back(ReadCodeListSeed(in.Seeds, resource));
    // ReadCodeListSeed returns only the table, so the path is looked up a second time for the
    // source row. Had the file been missing, the call above would have raised.
    const QString path = FileIn(in.Seeds, BaseName(resource) + QStringLiteral(".csv"));
    sources.push_back({QStringLiteral("Koltar2017"), QFileInfo(path).fileName() + sample, path});
  }
  return tables;
}

TDictTable SourceParams(const std::vector<TDictSource>& sources) {
  TDictTable t = CodeListSchema(QStringLiteral("SOURCEPARAMS_DICT"));
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  bool hasEpoch = false;
  // An unset or non-numeric variable leaves hasEpoch false, and the file dates are then used as
  // they are.
  const qint64 epochSeconds = epoch.toLongLong(&hasEpoch);
  for (const TDictSource& s : sources) {
    QString date, size;
    if (!s.Path.isEmpty()) {
      const QFileInfo info(s.Path);
      QDateTime when = info.lastModified().toUTC();
      if (hasEpoch) {
        const QDateTime cap = QDateTime::fromSecsSinceEpoch(epochSeconds, Qt::UTC);
        // Files dated later than the cap, or with no valid date, take the cap, so the rows need
        // not change with the time the files were copied. Earlier dates stay.
        if (!when.isValid() || when > cap) when = cap;
      }
      date = when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
      QLocale polish(QLocale::Polish);
      polish.setNumberOptions(QLocale::OmitGroupSeparator);
      // The locale writes a decimal comma, and group separators are off: 39844 bytes give "38,91
      // KB" and 2048000 bytes give "2000,00 KB".
      size = polish.toString(static_cast<double>(info.size()) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    }
    t.Rows.push_back({s.Owner, s.Name, date, size});
  }
  return t;
}

}  // namespace gen_dict
