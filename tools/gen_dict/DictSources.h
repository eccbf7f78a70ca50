#pragma once

// Where the dictionary tables come from: the voivodeships from Debian's
// iso-codes, the rest of the territorial register from the project's own
// small sample (resources/src/dict/*.csv), or, when the statistical
// office's register extracts and the Ministry's commune list lie in the
// official folder, from those.
//
// The official folder holds, under these names (any letter case):
//   TERC.csv     units (WOJ;POW;GMI;RODZ;NAZWA;NAZWA_DOD;STAN_NA)
//   SIMC.csv     localities (WOJ;POW;GMI;RODZ_GMI;RM;MZ;NAZWA;SYM;SYMPOD;STAN_NA)
//   ULIC.csv     streets (WOJ;POW;GMI;RODZ_GMI;SYM;SYM_UL;CECHA;NAZWA_1;NAZWA_2;STAN_NA)
//   GMINYMF.csv  the Ministry's communes (WOJ;POW;GMI;RODZ;NAZWA[;NAZWA_DOD])
//   WMRODZ.csv   optional: kinds of locality (RM;NAZWA_RM;STAN_NA)
// Columns are found by their header names; cells are separated by ";";
// files are UTF-8 (a byte-order mark allowed) or else Windows-1250.

#include "tools/gen_dict/DictWriter.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace gen_dict {

// A delimited text file: its header and rows. Lines beginning with "#" and
// empty lines are skipped.
struct TCsv {
  QString Path;
  QStringList Header;
  std::vector<QStringList> Rows;
  std::vector<int> Lines;  // the line of each row in the file (1-based)
  // "path:line" of a row.
  QString Where(std::size_t row) const;
  // The column of a header name (any letter case); raises EGenDictError
  // when the file has none.
  int Column(const QString& name) const;
};
// A file whose name ends in ".xz" is inflated first. With `strict` a row
// whose cell count differs from the header's raises EGenDictError naming
// the file and the line (else missing cells read as empty).
TCsv ReadCsv(const QString& path, QChar delimiter = QLatin1Char(';'), bool strict = false);

// A gettext catalogue (.mo): original text → translation.
QHash<QString, QString> ReadMoCatalog(const QString& path);

// The register's tables with their columns and no rows, in the order they
// are written: WOJEWODZTWA_DICT, POWIATY_DICT, GMINYGUS_DICT, GMINYMF_DICT,
// MIEJSCOWOSCI_DICT, ULICE_DICT.
std::vector<TDictTable> RegisterSchemas();
TDictTable RegisterSchema(const QString& resource);

// The 16 voivodeships (ISO 3166-2 PL-02 … PL-32) with their Polish names
// from the catalogue (the code list's own names, in lower case, where the
// catalogue lacks one).
TDictTable ReadVoivodeships(const QString& iso31662Json, const QString& moCatalog);

// The sample tables of the seed folder (one "<TABLE>.csv" per table, the
// columns of the table in its header).
std::vector<TDictTable> ReadRegisterSeeds(const QString& folder);

// The files the register's tables below the voivodeships are read from:
// the seed files, or the official extracts present.
QStringList RegisterSourceFiles(const QString& folder, bool official);

// Whether the folder holds the official register (all four required files;
// some of them only raises EGenDictError).
bool HasOfficialRegister(const QString& folder);
// The register's tables below the voivodeships from the official files:
// the statistical office's units (TERC) and localities (SIMC), with the
// kinds of locality (WMRODZ) when given, the streets (ULIC) when given (else
// the street table stays empty), and the Ministry's communes from their own
// list when given, else the communes proper of TERC (kinds 1, 2 and 3).
// A row whose codes do not read raises EGenDictError naming its file and line.
struct TRegisterInputs {
  const TCsv* Terc = nullptr;
  const TCsv* Simc = nullptr;
  const TCsv* Wmrodz = nullptr;
  const TCsv* Ulic = nullptr;
  const TCsv* GminyMf = nullptr;
};
std::vector<TDictTable> ConvertRegister(const TRegisterInputs& in, const TDictTable& voivodeships);
// The voivodeships of TERC (names in small letters).
TDictTable VoivodeshipsFromTerc(const TCsv& terc);
// From the override folder's TERC.csv, SIMC.csv, ULIC.csv, GMINYMF.csv (and WMRODZ.csv).
std::vector<TDictTable> ConvertOfficialRegister(const QString& folder, const TDictTable& voivodeships);
// The whole register (voivodeships first) from the official files the
// project carries (resources/src/dict/official): TERC, SIMC (may be .xz)
// and WMRODZ, read strictly (a row of the wrong width fails with its line).
std::vector<TDictTable> ConvertCarriedRegister(const QString& tercPath, const QString& simcPath,
                                               const QString& wmrodzPath);
// The counts of the register of 2 January 2018 (16 voivodeships, 380
// counties, 3,771 commune units of which 2,478 communes proper, 628 towns
// and 628 rural areas of urban-rural communes, 18 districts of the capital
// and 19 delegations; 2,478 communes of the Ministry; 96,196 localities of
// the address variant; no streets); raises EGenDictError otherwise.
void CheckCarriedCounts(const std::vector<TDictTable>& tables);
// The 2017 register's row counts (380 counties, 3,771 and 2,478 communes,
// 102,940 localities, 266,991 streets); raises EGenDictError otherwise.
void CheckOfficialCounts(const std::vector<TDictTable>& tables);

// Every row names its parents as they are: a county its voivodeship, a
// commune its county, a locality its commune and parent locality, a street
// its commune, locality and parent locality, with the same names. Raises
// EGenDictError listing the first faults.
void CheckRegisterLinks(const std::vector<TDictTable>& tables);

}  // namespace gen_dict
