/*
 * Turns dictionary tables into small comma-text lists, each paired with a resource name. Country,
 * voivodeship and tax office lists pick cells straight from the rows, while counties and communes
 * go through the program's own table classes so that their names come out as the getters give
 * them. The text of every list passes one Windows-1250 check before it is stored. A missing table,
 * a missing column or a character outside that code page raises an error, so no partial result is
 * returned.
 */
#include "tools/gen_dict/AtrFallbacks.h"

#include "dictionaries/RegisterTables.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"

namespace gen_dict {

namespace {

// The result refers into the caller's vector, so it holds only while that vector stays unchanged.
const TDictTable& Table(const std::vector<TDictTable>& tables, const char* resource) {
  for (const TDictTable& t : tables)
    if (t.Resource == QLatin1String(resource)) return t;
  throw EGenDictError(QStringLiteral("the fallback lists need the table %1").arg(QLatin1String(resource)));
}

// Turns the negative index of an unknown column into an error, because the pickers below use the
// index on a row without checking it.
int Column(const TDictTable& t, const char* name) {
  const int c = t.Column(name);
  if (c < 0) throw EGenDictError(QStringLiteral("%1 has no column %2").arg(t.Resource, QLatin1String(name)));
  return c;
}

// Encodes and decodes again: a character the code page lacks does not come back the same, so the
// comparison catches it before a damaged name is stored.
QByteArray Cp1250Text(const QString& text, const char* resource) {
  const QByteArray bytes = UnicodeToCp1250(text);
  if (Cp1250ToUnicode(bytes) != text)
    throw EGenDictError(QStringLiteral("%1: a name the Windows-1250 code page cannot hold").arg(QLatin1String(resource)));
  return bytes;
}

// One line per row: the cells the picker gives (a function of the row).
template <class TCells>
QByteArray AtrText(const TDictTable& t, TCells cells) {
  QString text;
  for (const QStringList& row : t.Rows) text += ToCommaText(cells(row)) + QStringLiteral("\r\n");
  return Cp1250Text(text, t.Resource.toLatin1().constData());
}

}  // namespace

std::vector<std::pair<QString, QByteArray>> AtrFallbacks(const std::vector<TDictTable>& tables) {
  std::vector<std::pair<QString, QByteArray>> out;
  {
    const TDictTable& t = Table(tables, "KODKRAJUMF_DICT");
    const int kod = Column(t, "KODKRAJU"), nazwa = Column(t, "NAZWAKRAJU");
    out.emplace_back(QStringLiteral("KRAJE_ATR"), AtrText(t, [&](const QStringList& r) {
                       return QStringList{r[kod], r[nazwa]};
                     }));
  }
  {
    const TDictTable& t = Table(tables, "WOJEWODZTWA_DICT");
    const int kod = Column(t, "KODWOJEWODZTWA"), nazwa = Column(t, "NAZWAWOJEWODZTWA");
    out.emplace_back(QStringLiteral("WOJEWODZTWA_ATR"), AtrText(t, [&](const QStringList& r) {
                       return QStringList{r[kod], r[nazwa]};
                     }));
  }
  // Counties and communes with the names the tables' getters show (the
  // cities' prefixes, the communes' kinds), as the loader copies them.
  {
    TDictPowiaty t(true, QStringLiteral("Powiaty"), QString(), false);
    t.InitializeFrom(PackDictTable(Table(tables, "POWIATY_DICT")));
    QString text;
    for (t.First(); !t.GetEOF(); t.Next())
      text += ToCommaText({t.GetKodPowiatu(), t.GetNazwaPowiatu(), t.GetNazwaWojewodztwa()}) + QStringLiteral("\r\n");
    out.emplace_back(QStringLiteral("POWIATY_ATR"), Cp1250Text(text, "POWIATY_DICT"));
  }
  {
    TDictGminyMf t(true, QStringLiteral("GminyMf"), QString(), false);
    t.InitializeFrom(PackDictTable(Table(tables, "GMINYMF_DICT")));
    QString text;
    for (t.First(); !t.GetEOF(); t.Next())
      text += ToCommaText({t.GetKodGminy(), t.GetNazwaGminy(), t.GetNazwaPowiatu(), t.GetNazwaWojewodztwa()}) +
              QStringLiteral("\r\n");
    out.emplace_back(QStringLiteral("GMINY_ATR"), Cp1250Text(text, "GMINYMF_DICT"));
  }
  {
    const TDictTable& t = Table(tables, "URZEDYSKARBOWE_DICT");
    const int kod = Column(t, "KODUS"), mf = Column(t, "NAZWAMF"), nacz = Column(t, "NAZWANACZELNIK"),
              mrv = Column(t, "NAZWAMRV"), kp = Column(t, "KODPOCZT"), miasto = Column(t, "MIASTO"),
              ulica = Column(t, "ULICA");
    // The order here is the order of the last nine cells of a record. With the four cells written
    // before them that makes thirteen.
    const char* const accounts[] = {"RACHPIT", "RACHPITSTD", "RACHCIT",   "RACHVAT", "RACHVATUE",
                                    "RACHVIUVIND_MOSS", "RACHDOCH1", "RACHIND", "RACHDOCH"};
    // Indices are looked up once, ahead of the rows, so a missing account column fails even when
    // the table has no rows.
    std::vector<int> acc;
    for (const char* a : accounts) acc.push_back(Column(t, a));
    out.emplace_back(QStringLiteral("URZEDYSKARBOWE_ATR"), AtrText(t, [&](const QStringList& r) {
                       // The address as the office table shows it in full;
                       // the official name when the table holds no address.
                       const bool address = !(r[kp].isEmpty() && r[miasto].isEmpty() && r[ulica].isEmpty());
                       // With one address cell filled the joined form is used, and the blanks
                       // between the parts stay even where a part is empty. An office built by
                       // ReadTaxOffices has no address, so its NAZWAMF stands twice, as second and
                       // fourth cell.
                       QStringList cells{r[kod], r[mf], r[nacz],
                                         address ? r[mrv] + QLatin1Char(' ') + r[kp] + QLatin1Char(' ') + r[miasto] +
                                                       QLatin1Char(' ') + r[ulica]
                                                 : r[mf]};
                       for (int c : acc) cells << r[c];
                       return cells;
                     }));
  }
  return out;
}

}  // namespace gen_dict
