#pragma once

// The dictionaries beside the territorial register: the tax offices from
// the Ministry's code list of tax offices (tools/gen_dict/OfficeTable.h;
// codes and names, no addresses or accounts), the countries from the
// Ministry's code list of countries (KodyKrajow_v4-1E.xsd), the European Union's
// member states of 2017 without Poland, the health fund's sixteen
// branches, the project's samples of the social insurance's lists and of
// PKD 2007 (resources/src/dict), and the list of every table's source.
//
// When the official folder holds a list as "<TABLE>.csv" (any letter case)
// in the table's own columns (";" between cells), that file is used instead
// and the 2017 row count of the list is checked.

#include "tools/gen_dict/DictWriter.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace gen_dict {

// Where each table came from.
struct TDictSource {
  QString Owner;  // "iso-codes", "Koltar2017", "MF", "GUS", "ZUS"
  QString Name;   // the file, with the version or "próbka projektu"
  QString Path;   // the file read (its date and size), may be empty
};

// The columns of the tables, no rows.
TDictTable CodeListSchema(const QString& resource);

// URZEDYSKARBOWE_DICT from the Ministry's code list.
TDictTable ReadTaxOffices(const QString& officeCodeList);
// The 249 countries of the Ministry's code list (type TKodKraju), in its
// order, each name as the list writes it (capitals). Raises EGenDictError
// naming the line of a code that is not two capital letters, a code given
// twice or a country without a name, and for another count.
TDictTable ReadCountries(const QString& countryCodeList);
TDictTable ParseCountryCodeList(const QByteArray& xml, const QString& countryCodeList);
// The names the program's country table gave before it was built from the
// Ministry's list (the Polish names of iso-codes 4.15.0) where they differ
// from the Ministry's beyond letter case, each with its code: a settlement
// saved then may hold one in a country box.
const std::vector<std::pair<QString, QString>>& EarlierCountryNames();
// The 27 other member states of 2017, with the names of the country table.
TDictTable EuCountries(const TDictTable& countries);
TDictTable HealthFundBranches();
// PKD 2007 from the classification's file (typ;symbol;nazwa: SEKCJA, DZIAŁ,
// GRUPA, KLASA, PODKLASA); the notes are the program's own (a section's
// heading line). A row that does not read raises EGenDictError with its line.
TDictTable ReadPkd2007(const QString& path);
// A list of the seed folder ("KODYTYTUBEZP" reads KODYTYTUBEZP.csv); in
// text cells "\n" stands for a line break, written as a no-break space.
TDictTable ReadCodeListSeed(const QString& folder, const QString& resource);

// The code lists and the offices, each from the official folder when it
// has the file (then its count is checked), else from the sources above;
// the sources are appended to `sources`.
struct TCodeListInputs {
  QString OfficeTable, CountryCodeList, Seeds, Official;
  QString Pkd;  // the classification (typ;symbol;nazwa), when given instead of the seed
};
std::vector<TDictTable> ReadCodeLists(const TCodeListInputs& in, std::vector<TDictSource>& sources);

// SOURCEPARAMS_DICT: one row per source; the date "yyyy-mm-dd" of the file
// (never after $SOURCE_DATE_EPOCH) and its size ("38,91 KB").
TDictTable SourceParams(const std::vector<TDictSource>& sources);

// The official 2017 counts of the lists (400 offices, 249 countries, 27
// member states, 16 branches, 121 insurance titles, 3 pension and 5
// disability codes, 1,650 PKD rows); raises EGenDictError otherwise.
void CheckOfficialCodeListCount(const TDictTable& table);

}  // namespace gen_dict
