/*
 * Checks the dictionary generator from the bytes of one table up to runs of the built program.
 * Tables made by the converters are packed and read back through the program's own dictionary
 * store, so writer and store have to agree on the format. Damage tests feed in broken input and
 * look for the file, the line and the fault in the exception's message. Row counts and sample rows
 * of the real registers are written into the expectations, so exchanging a source file behind a
 * GEN_DICT_ macro means revising them. The carried register is converted once and shared, and a
 * test that alters it works on a copy.
 */
#include "dictionaries/SynDictionary.h"
#include "testing/TempFolder.h"
#include "tools/gen_dict/CodeListSources.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"
#include "tools/gen_dict/OfficeTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace GenDict_test {

using namespace gen_dict;

namespace {

// This folder comes from the environment at run time, while the GEN_DICT_ paths are fixed at
// compile time. With KOLTAR_TEST_DATA unset the path becomes "/official".
QString OfficialFixture() { return QString::fromLocal8Bit(qgetenv("KOLTAR_TEST_DATA")) + QStringLiteral("/official"); }

TDictTable Voivodeships() { return ReadVoivodeships(QStringLiteral(GEN_DICT_ISO_JSON), QStringLiteral(GEN_DICT_ISO_MO)); }

// A table read back through the store, every cell as the store gives it.
class TReader : public TCustomSynDictionary {
 public:
  using TCustomSynDictionary::TCustomSynDictionary;
  // Reads only the record the cursor stands on; the caller moves it. Cells follow the order of
  // t.Columns, not the store's, so the result compares directly with a row of the table.
  QStringList Row(const TDictTable& t) const {
    QStringList cells;
    for (const TDictColumn& c : t.Columns) {
      const int field = FindField(c.Name);
      // Booleans are turned back into "T" or an empty text, the form TDictTable keeps them in.
      // Otherwise the comparison would depend on how the store prints a boolean.
      cells << (c.Kind == 1 ? (FieldBoolean(field) ? QStringLiteral("T") : QString()) : FieldText(field));
    }
    return cells;
  }
};

// Works in memory on the packed bytes, with no file involved. A bad status is recorded without
// stopping, so the caller's comparison of rows still runs and shows what was read.
std::vector<QStringList> ReadBack(const TDictTable& t) {
  TReader reader(false, t.Resource, QString(), false);
  reader.InitializeFrom(PackDictTable(t));
  EXPECT_EQ(reader.WorkStatus(), dwsOk) << t.Resource.toStdString();
  std::vector<QStringList> rows;
  for (reader.First(); !reader.GetEOF(); reader.Next()) rows.push_back(reader.Row(t));
  return rows;
}

// The pointer leads into the given vector and is valid only while that vector lives and is not
// resized. Null means no such table, which is why several callers assert on it before use.
const TDictTable* Table(const std::vector<TDictTable>& tables, const char* resource) {
  for (const TDictTable& t : tables)
    if (t.Resource == QLatin1String(resource)) return &t;
  return nullptr;
}

TEST(GenDictTest, TheWrittenFormat) {
  TDictTable t;
  t.Resource = QStringLiteral("PROBA_DICT");
  t.Columns = {TDictColumn{"NAZWA", 13, true}, TDictColumn{"FLAGA", 1, false}, TDictColumn{"DATA", 8, false},
               TDictColumn{"POZIOM", 6, false}};
  t.Rows = {{QString::fromUtf8("Łąka \"Nowa\", I"), "T", "31-12-1998", "5"}, {"", "", "", ""}};
  // In Windows-1250 Ł is A3 and ą is B9. The k after \xb9 ends the hex escape; a letter from a to
  // f there would be taken into it. The comma inside the quoted name is kept, and the empty row of
  // four columns leaves just three commas.
  EXPECT_EQ(DictTableText(t), QByteArray("NAZWA;13;1,FLAGA;1;0,DATA;8;0,POZIOM;6;0\r\n"
                                         "\"\xa3\xb9ka \"\"Nowa\"\", I\",T,31-12-1998,5\r\n"
                                         ",,,\r\n"));
  // Windows-1250 has no Japanese characters, so the text must be refused rather than written with
  // substitutes.
  t.Rows = {{QString::fromUtf8("日本"), "", "", ""}};
  EXPECT_THROW(DictTableText(t), EGenDictError);
  // Two cells against four columns: the wrong width is an error and is not padded.
  t.Rows = {{"a", ""}};
  EXPECT_THROW(DictTableText(t), EGenDictError);
}

TEST(GenDictTest, TheVoivodeshipsFromIsoCodes) {
  const TDictTable w = Voivodeships();
  // The voivodeship codes are the even numbers from 02, so sixteen rows end at 32 and row 4 is
  // code 10, łódzkie.
  ASSERT_EQ(w.Rows.size(), 16u);
  EXPECT_EQ(w.Rows.front(), (QStringList{"02", QString::fromUtf8("dolnośląskie"), QString::fromUtf8("województwo")}));
  EXPECT_EQ(w.Rows[4][1], QString::fromUtf8("łódzkie"));
  EXPECT_EQ(w.Rows.back()[0], "32");
}

TEST(GenDictTest, EverySampleTableReadsBackThroughTheStore) {
  std::vector<TDictTable> tables{Voivodeships()};
  for (TDictTable& t : ReadRegisterSeeds(QStringLiteral(GEN_DICT_SAMPLES))) tables.push_back(std::move(t));
  // One table of voivodeships and five from the seed folder.
  ASSERT_EQ(tables.size(), 6u);
  EXPECT_NO_THROW(CheckRegisterLinks(tables));
  for (const TDictTable& t : tables) {
    // Without this an empty table would pass the round trip below, as nothing equals nothing.
    EXPECT_FALSE(t.Rows.empty()) << t.Resource.toStdString();
    EXPECT_EQ(ReadBack(t), t.Rows) << t.Resource.toStdString();
  }
}

TEST(GenDictTest, BrokenLinksAreReported) {
  std::vector<TDictTable> tables{Voivodeships()};
  for (TDictTable& t : ReadRegisterSeeds(QStringLiteral(GEN_DICT_SAMPLES))) tables.push_back(std::move(t));
  // Casting const away is allowed here because the vector itself is a local that is not const.
  auto powiaty = const_cast<TDictTable*>(Table(tables, "POWIATY_DICT"));
  auto ulice = const_cast<TDictTable*>(Table(tables, "ULICE_DICT"));
  // County 0201 lies in dolnośląskie by its first two digits, so naming opolskie as its
  // voivodeship breaks the link.
  powiaty->Rows[0][0] = QStringLiteral("opolskie");
  ulice->Rows[0][6] = QStringLiteral("0000000");
  // Two links are broken, and both must appear in one message: the check has to collect its faults
  // before it throws. FAIL is reached only when nothing was thrown.
  try {
    CheckRegisterLinks(tables);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    const QString message = QString::fromUtf8(e.what());
    EXPECT_TRUE(message.contains("county 0201: voivodeship opolskie")) << e.what();
    EXPECT_TRUE(message.contains("street 05512 Garncarska")) << e.what();
  }
}

TEST(GenDictTest, TheOfficialExtractsConverted) {
  ASSERT_TRUE(HasOfficialRegister(OfficialFixture()));
  const TDictTable w = Voivodeships();
  const std::vector<TDictTable> tables = ConvertOfficialRegister(OfficialFixture(), w);
  std::vector<TDictTable> all{w};
  // The converter returns its tables without the voivodeships it was given, and the link check
  // needs them too, so both are joined first.
  all.insert(all.end(), tables.begin(), tables.end());
  EXPECT_NO_THROW(CheckRegisterLinks(all));

  const TDictTable* powiaty = Table(tables, "POWIATY_DICT");
  ASSERT_TRUE(powiaty);
  // The whole table is compared, so an extra county would fail as well as a missing one. The two
  // rows cover both kinds, a county and a city with county rights.
  EXPECT_EQ(powiaty->Rows, (std::vector<QStringList>{
                               {QString::fromUtf8("dolnośląskie"), "0201", QString::fromUtf8("bolesławiecki"), "powiat"},
                               {QString::fromUtf8("dolnośląskie"), "0262", "Legnica", "miasto na prawach powiatu"}}));
  const TDictTable* gus = Table(tables, "GMINYGUS_DICT");
  ASSERT_TRUE(gus && gus->Rows.size() == 4u);
  // 0201022 reads as voivodeship 02, county 01, commune 02, kind 2 (rural). The last cell is "T"
  // because the town of Bolesławiec, 0201011, has the same name.
  EXPECT_EQ(gus->Rows[1], (QStringList{QString::fromUtf8("dolnośląskie"), QString::fromUtf8("bolesławiecki"), "0201022",
                                       QString::fromUtf8("Bolesławiec"), "gmina wiejska", "T"}));
  EXPECT_EQ(gus->Rows[2][5], QString());  // Gromadka: a name of its own
  const TDictTable* mf = Table(tables, "GMINYMF_DICT");
  ASSERT_TRUE(mf && mf->Rows.size() == 4u);
  EXPECT_EQ(mf->Rows[0][4], "gmina miejska");
  EXPECT_EQ(mf->Rows[0][5], "T");
  const TDictTable* loc = Table(tables, "MIEJSCOWOSCI_DICT");
  ASSERT_TRUE(loc && loc->Rows.size() == 5u);
  // Kinds from the (Windows-1250) kind list, parts with their parent.
  EXPECT_EQ(loc->Rows[2], (QStringList{QString::fromUtf8("dolnośląskie"), QString::fromUtf8("bolesławiecki"), "0197938",
                                       "0197921", "Zagajnik", "0201022", QString::fromUtf8("Bolesławiec"),
                                       QString::fromUtf8("część wsi Kraśnik Dolny")}));
  EXPECT_EQ(loc->Rows[4][7], QString::fromUtf8("część miasta Legnica"));
  const TDictTable* ulice = Table(tables, "ULICE_DICT");
  ASSERT_TRUE(ulice && ulice->Rows.size() == 2u);
  // The street row carries two different locality symbols, in columns 1 and 6, and they must not
  // be swapped.
  EXPECT_EQ(ulice->Rows[1], (QStringList{"0262011", "0984770", QString::fromUtf8("Przykładowe Osiedle"), "ul.",
                                         QString::fromUtf8("Mikołaja Kopernika"), "12345", "0984764"}));
  // The converted official data must survive packing and reading as well, with its Polish letters
  // and empty cells.
  for (const TDictTable& t : tables) EXPECT_EQ(ReadBack(t), t.Rows) << t.Resource.toStdString();

  // Only the full register of 2017 passes the count check.
  try {
    CheckOfficialCounts(tables);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("ULICE_DICT: 2 rows, 266991 expected")) << e.what();
  }
}

// The folder check has three outcomes: true for a full set, false for no register, an exception
// for a part of one. If a partial folder gave false, the program would quietly go on with the
// carried files or the seeds.
TEST(GenDictTest, AnIncompleteOfficialFolderIsRefused) {
  koltar::testing::TempFolder folder;
  EXPECT_FALSE(HasOfficialRegister(folder.Path()));
  // The copy has a name in small letters and still counts as part of the register, while the
  // fixture's own name is in capitals.
  ASSERT_TRUE(QFile::copy(OfficialFixture() + QStringLiteral("/TERC.csv"), folder.Path() + QStringLiteral("/terc.csv")));
  EXPECT_THROW(HasOfficialRegister(folder.Path()), EGenDictError);
}

// --- the official registers the program carries -------------------------------

const std::vector<TDictTable>& CarriedRegister() {
  // Converted on first use and kept for the whole run, since several tests read these large files.
  // The reference is const; a test that wants to damage a row copies the vector first.
  static const std::vector<TDictTable> tables = ConvertCarriedRegister(
      QStringLiteral(GEN_DICT_TERC), QStringLiteral(GEN_DICT_SIMC), QStringLiteral(GEN_DICT_WMRODZ));
  return tables;
}

// Counts the rows whose code in column 2 ends in one of the given digits; "123" is a set of
// digits, not a suffix. It suits tables with the commune code in that column, where the last digit
// is the kind.
std::size_t RowsOfKind(const TDictTable& t, const char* kinds) {
  std::size_t n = 0;
  for (const QStringList& r : t.Rows) n += QString::fromLatin1(kinds).contains(r[2].right(1));
  return n;
}

TEST(GenDictTest, TheCarriedRegisterCountsLinksAndRoundTrips) {
  const std::vector<TDictTable>& tables = CarriedRegister();
  // The later lines dereference Table without a null check and rely on the full set being there.
  ASSERT_EQ(tables.size(), 6u);
  EXPECT_NO_THROW(CheckCarriedCounts(tables));
  EXPECT_NO_THROW(CheckRegisterLinks(tables));
  const TDictTable& woj = *Table(tables, "WOJEWODZTWA_DICT");
  ASSERT_EQ(woj.Rows.size(), 16u);
  EXPECT_EQ(woj.Rows.front(), (QStringList{"02", QString::fromUtf8("dolnośląskie"), QString::fromUtf8("województwo")}));
  EXPECT_EQ(woj.Rows.back()[1], QString::fromUtf8("zachodniopomorskie"));
  EXPECT_EQ(Table(tables, "POWIATY_DICT")->Rows.size(), 380u);
  const TDictTable& gus = *Table(tables, "GMINYGUS_DICT");
  // Kinds 4 and 5, the town and the rural part of an urban-rural commune, are left out: such a
  // commune already counts once as kind 3. The sum equals the 2478 rows of GMINYMF_DICT below,
  // which lists whole communes only.
  EXPECT_EQ(RowsOfKind(gus, "123"), 2478u);
  EXPECT_EQ(RowsOfKind(gus, "8"), 18u);
  EXPECT_EQ(RowsOfKind(gus, "9"), 19u);
  EXPECT_EQ(Table(tables, "GMINYMF_DICT")->Rows.size(), 2478u);
  EXPECT_EQ(Table(tables, "MIEJSCOWOSCI_DICT")->Rows.size(), 96196u);
  // None of the three carried files lists streets, yet the table must be present, only empty, to
  // make up the six.
  EXPECT_TRUE(Table(tables, "ULICE_DICT")->Rows.empty());
  for (const TDictTable& t : tables) EXPECT_EQ(ReadBack(t), t.Rows) << t.Resource.toStdString();
}

TEST(GenDictTest, TheCarriedRegistersRows) {
  const std::vector<TDictTable>& tables = CarriedRegister();
  // Returns the first row with that value, or an empty list when there is none. Callers that index
  // the result directly count on the row being present; comparing with an empty list asserts that
  // it is absent.
  const auto row = [&](const char* resource, int column, const QString& value) {
    for (const QStringList& r : Table(tables, resource)->Rows)
      if (r[column] == value) return r;
    return QStringList();
  };
  EXPECT_EQ(row("POWIATY_DICT", 1, "0201"),
            (QStringList{QString::fromUtf8("dolnośląskie"), "0201", QString::fromUtf8("bolesławiecki"), "powiat"}));
  EXPECT_EQ(row("POWIATY_DICT", 1, "0262")[3], "miasto na prawach powiatu");
  EXPECT_EQ(row("GMINYGUS_DICT", 2, "0201011"),
            (QStringList{QString::fromUtf8("dolnośląskie"), QString::fromUtf8("bolesławiecki"), "0201011",
                         QString::fromUtf8("Bolesławiec"), "gmina miejska", "T"}));
  // 0202074 and 0202073 differ only in the kind: 4 is the town within the commune, 3 the
  // urban-rural commune as a whole.
  EXPECT_EQ(row("GMINYGUS_DICT", 2, "0202074")[4], "miasto");
  EXPECT_EQ(row("GMINYMF_DICT", 2, "0202074"), QStringList());  // a town of a commune: not the Ministry's
  EXPECT_EQ(row("GMINYMF_DICT", 2, "0202073")[3], "Niemcza");
  // Kraków and its four delegations: localities of kind "delegatura".
  QStringList delegations;
  for (const QStringList& r : Table(tables, "MIEJSCOWOSCI_DICT")->Rows)
    if (r[5].startsWith(QLatin1String("1261"))) delegations << r[6] + u'/' + r[4] + u'/' + r[7];
  // An entry is commune name, locality name and kind. Comparing the full list also shows that
  // Kraków has no other localities in the table, and fixes the order.
  EXPECT_EQ(delegations, (QStringList{QString::fromUtf8("Kraków-Krowodrza/Kraków/delegatura"),
                                      QString::fromUtf8("Kraków-Nowa Huta/Kraków/delegatura"),
                                      QString::fromUtf8("Kraków-Podgórze/Kraków/delegatura"),
                                      QString::fromUtf8("Kraków-Śródmieście/Kraków/delegatura")}));
  // A part of a village names its village.
  const QStringList part = row("MIEJSCOWOSCI_DICT", 2, "0121169");
  // Column 3 holds the symbol of the parent, here the village 0121152 that the part belongs to.
  EXPECT_EQ(part[3], "0121152");
  EXPECT_TRUE(part[7].startsWith(QString::fromUtf8("część "))) << part[7].toStdString();
}

TEST(GenDictTest, ABrokenLocalityChainIsReported) {
  // A copy, so that the damage below does not reach the shared tables of the other tests.
  std::vector<TDictTable> tables = CarriedRegister();
  TDictTable& loc = *const_cast<TDictTable*>(Table(tables, "MIEJSCOWOSCI_DICT"));
  // The new parent does exist but lies in another commune. This tests where the chain of parents
  // ends, which a mere lookup of the parent's symbol would not catch.
  for (QStringList& r : loc.Rows)
    if (r[2] == QLatin1String("0121169")) r[3] = QStringLiteral("0950470");  // a delegation of Kraków
  try {
    CheckRegisterLinks(tables);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("locality 0121169: its parents do not end at a locality of commune"))
        << e.what();
  }
}

// One damaged input and the fault it must produce. File decides both the name of the temporary
// file and which reader receives it.
struct TDamagedSource {
  const char* Name;
  const char* File;   // which file is damaged: terc, simc, pkd, xz
  const char* Text;   // its text (for xz: how many bytes of the real file are kept)
  const char* Fault;  // the message names the file and holds this
};

// Empty on purpose: TEST_P needs a class of its own to bind the parameter type and the suite's
// name to.
class DamagedRegisterSource : public ::testing::TestWithParam<TDamagedSource> {};

TEST_P(DamagedRegisterSource, FailsWithTheFileAndTheLine) {
  const TDamagedSource& c = GetParam();
  koltar::testing::TempFolder folder;
  const QString file = folder.Path() + QStringLiteral("/") + QString::fromLatin1(c.File) +
                       (QLatin1String(c.File) == QLatin1String("xz") ? QStringLiteral(".csv.xz") : QStringLiteral(".csv"));
  {
    // The file lives in an inner block so that it is flushed and closed before the converter opens
    // it by name.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QLatin1String(c.File) == QLatin1String("xz")) {
      QFile real(QStringLiteral(GEN_DICT_SIMC));
      ASSERT_TRUE(real.open(QIODevice::ReadOnly));
      // For this case Text is a number: "300000" keeps the first 300000 bytes of the real archive,
      // which cuts the compressed stream in the middle.
      f.write(real.readAll().left(QByteArray(c.Text).toInt()));
    } else {
      f.write(c.Text);
    }
  }
  // Only one input is replaced and the others stay real, so the fault can come from nowhere but
  // the damaged file.
  const QString terc = QLatin1String(c.File) == QLatin1String("terc") ? file : QStringLiteral(GEN_DICT_TERC);
  const QString simc = QLatin1String(c.File) == QLatin1String("simc") || QLatin1String(c.File) == QLatin1String("xz")
                           ? file
                           : QStringLiteral(GEN_DICT_SIMC);
  try {
    if (QLatin1String(c.File) == QLatin1String("pkd"))
      ReadPkd2007(file);
    else
      ConvertCarriedRegister(terc, simc, QStringLiteral(GEN_DICT_WMRODZ));
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    const QString message = QString::fromUtf8(e.what());
    // The path must come first in the message, followed by the line where there is one, so that
    // the user can find the place.
    EXPECT_TRUE(message.startsWith(file)) << e.what();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.Fault))) << e.what();
  }
}

// Lines are counted from 1 with the header included, so the third line after the header is
// reported as 4. "02;01;01;1;Bolesła" breaks off after 5 of 7 cells. The short SIMC symbol has six
// digits where seven are needed, and "01.1" is a group's symbol on a row that claims to be a
// class. The truncated archive has no line to name. The last argument turns Name into the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    GenDictTest, DamagedRegisterSource,
    ::testing::Values(
        TDamagedSource{"TercCutInARow", "terc",
                       "WOJ;POW;GMI;RODZ;NAZWA;NAZWA_DOD;STAN_NA\r\n02;;;;DOLNOŚLĄSKIE;województwo;2018-01-02\r\n"
                       "02;01;;;bolesławiecki;powiat;2018-01-02\r\n02;01;01;1;Bolesła",
                       ":4: 5 cells, 7 expected"},
        TDamagedSource{"TercCodeNotDigits", "terc",
                       "WOJ;POW;GMI;RODZ;NAZWA;NAZWA_DOD;STAN_NA\r\n02;;;;DOLNOŚLĄSKIE;województwo;2018-01-02\r\n"
                       "02;0A;;;bolesławiecki;powiat;2018-01-02\r\n",
                       ":3: POW \"0A\""},
        TDamagedSource{"SimcSymbolTooShort", "simc",
                       "WOJ;POW;GMI;RODZ_GMI;RM;MZ;NAZWA;SYM;SYMPOD;STAN_NA\r\n"
                       "02;01;01;1;96;1;Bolesławiec;0935708;0935708;2018-01-02\r\n"
                       "02;01;02;2;01;1;Kraśnik;019792;019792;2018-01-02\r\n",
                       ":3: SYM \"019792\""},
        TDamagedSource{"SimcXzTruncated", "xz", "300000", "damaged or truncated xz data"},
        TDamagedSource{"PkdSymbolOfTheWrongLevel", "pkd",
                       "typ;symbol;nazwa\nSEKCJA;A;ROLNICTWO\nDZIAŁ;01;UPRAWY\nKLASA;01.1;Uprawy\n",
                       ":4: symbol \"01.1\" is not of a KLASA"}),
    [](const ::testing::TestParamInfo<TDamagedSource>& i) { return std::string(i.param.Name); });

// The members are filled by position: offices, countries, seeds, official folder, activity list.
// An empty official folder leaves the lists to the seeds.
TCodeListInputs CodeListInputs(const QString& official = QString()) {
  return {QStringLiteral(GEN_DICT_OFFICES), QStringLiteral(GEN_DICT_COUNTRIES), QStringLiteral(GEN_DICT_SEEDS), official,
          QStringLiteral(GEN_DICT_PKD)};
}

// The rows with the date columns left out (the store keeps day numbers).
std::vector<QStringList> WithoutDates(const TDictTable& t, std::vector<QStringList> rows) {
  // Columns are removed from the back, so the indexes still to be visited keep matching t.Columns.
  // The rows came by value, and the caller's table is untouched.
  for (QStringList& row : rows)
    for (qsizetype i = row.size() - 1; i >= 0; --i)
      if (t.Columns[static_cast<std::size_t>(i)].Kind == 8) row.removeAt(i);
  return rows;
}

TEST(GenDictTest, TheCodeListsReadBackThroughTheStore) {
  std::vector<TDictSource> sources;
  // ReadCodeLists also fills sources, so SourceParams can only be called after it.
  std::vector<TDictTable> tables = ReadCodeLists(CodeListInputs(), sources);
  tables.push_back(SourceParams(sources));
  // Eight code lists and the table of their sources.
  ASSERT_EQ(tables.size(), 9u);
  // The last count is taken from sources, one row for each source recorded, while the others are
  // fixed sizes of the lists.
  const std::pair<const char*, std::size_t> counts[] = {
      {"URZEDYSKARBOWE_DICT", 400}, {"KODKRAJUMF_DICT", 249}, {"KODKRAJUUEMF_DICT", 27}, {"KODODDZNFZ_DICT", 16},
      {"KODYTYTUBEZP_DICT", 6},   {"KODYEMRENT_DICT", 3},   {"KODYSTNIEP_DICT", 5},    {"KODYPKD2007_DICT", 1651},
      {"SOURCEPARAMS_DICT", sources.size()}};
  for (const auto& [resource, rows] : counts) {
    const TDictTable* t = Table(tables, resource);
    ASSERT_NE(t, nullptr) << resource;
    EXPECT_EQ(t->Rows.size(), rows) << resource;
    // The date columns are dropped on both sides, so this comparison says nothing about dates.
    EXPECT_EQ(WithoutDates(*t, ReadBack(*t)), WithoutDates(*t, t->Rows)) << resource;
  }
  // A note's line break travels as a no-break space.
  const TDictTable* pkd = Table(tables, "KODYPKD2007_DICT");
  EXPECT_EQ(pkd->Rows[0], (QStringList{"1", QString::fromUtf8("ROLNICTWO, LEŚNICTWO, ŁOWIECTWO I RYBACTWO"),
                                       QString::fromUtf8("SEKCJA A\u00a0ROLNICTWO, LEŚNICTWO, ŁOWIECTWO I RYBACTWO"), "A"}));
  // Six slots let levels 1 to 5 serve as indexes directly; slot 0 stays unused.
  int levels[6] = {};
  for (const QStringList& r : pkd->Rows) ++levels[r[0].toInt()];
  // The levels add up to the row count above: 21 + 88 + 272 + 615 + 655 = 1651.
  EXPECT_EQ((std::vector<int>(levels + 1, levels + 6)), (std::vector<int>{21, 88, 272, 615, 655}));
  EXPECT_EQ(Table(tables, "KODKRAJUUEMF_DICT")->Rows.front(), (QStringList{"AT", "AUSTRIA"}));
}

TEST(GenDictTest, TheOfficeTableIsTheMinistrysCodeList) {
  QFile file(QStringLiteral(GEN_DICT_OFFICES));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xsd = QString::fromUtf8(file.readAll());
  // The code list's pairs, read here by their plain text.
  static const QRegularExpression kPair(QStringLiteral(
      "<xsd:enumeration value=\"([^\"]*)\">\\s*<xsd:annotation>\\s*<xsd:documentation>([^<]*)</xsd:documentation>"));
  QList<QStringList> expected;
  // Matching the text directly keeps the expectation independent of the XML code under test. It
  // relies on the layout of this file: the xsd prefix, value as the only attribute, and names
  // without markup.
  for (auto it = kPair.globalMatch(xsd); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    expected.append({m.captured(1), m.captured(2)});
  }
  // Both sizes are asserted before the loop, which uses one index for both lists and would run
  // past the end of a shorter one.
  ASSERT_EQ(expected.size(), 400);
  const TDictTable offices = ReadTaxOffices(QStringLiteral(GEN_DICT_OFFICES));
  ASSERT_EQ(offices.Rows.size(), 400u);
  QSet<QString> heads;
  int plain = 0;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    // Rows are paired by position, so the table must keep the code list's order as well as its
    // content.
    const QStringList& row = offices.Rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row[offices.Column("KODUS")], expected[i][0]);
    EXPECT_EQ(row[offices.Column("NAZWAMF")], expected[i][1]);
    const QString& head = row[offices.Column("NAZWANACZELNIK")];
    heads.insert(head);
    // Counts the offices without an ordinal or regional word in front. The other 73 of the 400 go
    // through the genitive of leading words.
    if (head.startsWith(QString::fromUtf8("NACZELNIK URZĘDU SKARBOWEGO "))) ++plain;
    // The short name only ever loses an ending, so it must remain the beginning of the official
    // name.
    EXPECT_TRUE(expected[i][1].startsWith(row[offices.Column("NAZWAMRV")])) << row[0].toStdString();
    // The code list gives no address and no account.
    for (const char* empty : {"ULICA", "KODPOCZT", "MIASTO", "BANKNAZWA", "RACHDOCH", "RACHPIT", "RACHPITSTD",
                              "RACHVAT", "RACHKPPCCSD", "RACH_PCC", "RACH_VAT_MOSS"})
      EXPECT_TRUE(row[offices.Column(empty)].isEmpty()) << row[0].toStdString() << " " << empty;
  }
  // A set of 400 from 400 rows means no two offices share a head's title.
  EXPECT_EQ(heads.size(), 400);
  EXPECT_EQ(plain, 327);
  EXPECT_EQ(ReadBack(offices), offices.Rows);
}

// The country table is the Ministry's list of country codes as the file
// writes it: every pair in the file's order, the names in capitals.
TEST(GenDictTest, TheCountryTableIsTheMinistrysCodeList) {
  QFile file(QStringLiteral(GEN_DICT_COUNTRIES));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xsd = QString::fromUtf8(file.readAll());
  static const QRegularExpression kPair(QStringLiteral(
      "<xsd:enumeration value=\"([^\"]*)\">\\s*<xsd:annotation>\\s*<xsd:documentation>([^<]*)</xsd:documentation>"));
  std::vector<QStringList> expected;
  for (auto it = kPair.globalMatch(xsd); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Trimming keeps blanks around a name in the file from counting as a difference.
    expected.push_back({m.captured(1), m.captured(2).trimmed()});
  }
  ASSERT_EQ(expected.size(), 249u);
  const TDictTable countries = ReadCountries(QStringLiteral(GEN_DICT_COUNTRIES));
  EXPECT_EQ(countries.Rows, expected);
  EXPECT_EQ(ReadBack(countries), countries.Rows);
  // Lookup by code for the spot checks. A missing code yields an empty text, so those comparisons
  // fail instead of crashing.
  QHash<QString, QString> byCode;
  for (const QStringList& r : countries.Rows) byCode.insert(r[0], r[1]);
  EXPECT_EQ(byCode.value("CZ"), QStringLiteral("REPUBLIKA CZESKA"));
  EXPECT_EQ(byCode.value("US"), QStringLiteral("STANY ZJEDNOCZONE AMERYKI"));
  EXPECT_EQ(byCode.value("DE"), QStringLiteral("NIEMCY"));
  EXPECT_EQ(byCode.value("PL"), QStringLiteral("POLSKA"));
  // The Ministry's list is not plain ISO 3166-1. It keeps the withdrawn AN and uses XC, XK and XL
  // from the range ISO leaves to users.
  for (const char* code : {"AN", "XC", "XK", "XL"}) EXPECT_TRUE(byCode.contains(code)) << code;
  // These four are ISO codes that the Ministry's list does not have; filling the table from ISO
  // would bring them in.
  for (const char* code : {"BQ", "CW", "SS", "SX"}) EXPECT_FALSE(byCode.contains(code)) << code;
  // Each name of the earlier table still known is of a country of the list
  // and not the Ministry's own name in other letters.
  ASSERT_EQ(EarlierCountryNames().size(), 45u);
  for (const auto& [code, name] : EarlierCountryNames()) {
    EXPECT_TRUE(byCode.contains(code)) << code.toStdString();
    // Upper case is used for the comparison so that "Niemcy" beside NIEMCY would be reported as no
    // separate name.
    EXPECT_NE(name.toUpper(), byCode.value(code)) << code.toStdString();
  }
  // The member states take the table's names.
  const TDictTable eu = EuCountries(countries);
  ASSERT_EQ(eu.Rows.size(), 27u);
  for (const QStringList& r : eu.Rows) EXPECT_EQ(r[1], byCode.value(r[0])) << r[0].toStdString();
}

// An official name with the two names derived from it; empty texts in Head and Short mean that
// nothing can be derived.
struct TOfficeNameCase {
  const char* Official;
  const char* Head;
  const char* Short;
};

class OfficeNames : public ::testing::TestWithParam<TOfficeNameCase> {};

TEST_P(OfficeNames, TheHeadsTitleAndTheShortName) {
  const QString name = QString::fromUtf8(GetParam().Official);
  // Both functions get the same name, which also shows that they agree on which names they refuse.
  EXPECT_EQ(HeadOfOfficeName(name), QString::fromUtf8(GetParam().Head));
  EXPECT_EQ(ShortOfficeName(name), QString::fromUtf8(GetParam().Short));
}

// The cases cover the endings -Y and -I, one and two leading words, a hyphenated word, and places
// with W, with WE and with neither. In "NOWY W URZĄD SKARBOWY" the pair is present, but W ends in
// neither letter, so both results are empty. There is no name function here, so googletest numbers
// the cases and a new one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    GenDictTest, OfficeNames,
    ::testing::Values(
        TOfficeNameCase{"URZĄD SKARBOWY W BOLESŁAWCU", "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU", "URZĄD SKARBOWY"},
        TOfficeNameCase{"PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE",
                        "NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE",
                        "PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"},
        TOfficeNameCase{"URZĄD SKARBOWY KRAKÓW-ŚRÓDMIEŚCIE", "NACZELNIK URZĘDU SKARBOWEGO KRAKÓW-ŚRÓDMIEŚCIE",
                        "URZĄD SKARBOWY KRAKÓW-ŚRÓDMIEŚCIE"},
        TOfficeNameCase{"URZĄD SKARBOWY WE WŁOCŁAWKU", "NACZELNIK URZĘDU SKARBOWEGO WE WŁOCŁAWKU", "URZĄD SKARBOWY"},
        TOfficeNameCase{"KUJAWSKO-POMORSKI URZĄD SKARBOWY W BYDGOSZCZY",
                        "NACZELNIK KUJAWSKO-POMORSKIEGO URZĘDU SKARBOWEGO W BYDGOSZCZY",
                        "KUJAWSKO-POMORSKI URZĄD SKARBOWY"},
        TOfficeNameCase{"DRUGI MAZOWIECKI URZĄD SKARBOWY W WARSZAWIE",
                        "NACZELNIK DRUGIEGO MAZOWIECKIEGO URZĘDU SKARBOWEGO W WARSZAWIE",
                        "DRUGI MAZOWIECKI URZĄD SKARBOWY"},
        TOfficeNameCase{"URZĄD SKARBOWY WARSZAWA-WAWER", "NACZELNIK URZĘDU SKARBOWEGO WARSZAWA-WAWER",
                        "URZĄD SKARBOWY WARSZAWA-WAWER"},
        // Not an office's name: nothing to derive.
        TOfficeNameCase{"IZBA ADMINISTRACJI SKARBOWEJ W OPOLU", "", ""},
        TOfficeNameCase{"NOWY W URZĄD SKARBOWY", "", ""}));

// Shared by the office and the country suites, whose parsers both take the XML as bytes.
struct TDamagedCodeList {
  const char* Name;
  const char* Xml;
  const char* Fault;  // the message holds the file, and this
};

class DamagedOfficeCodeList : public ::testing::TestWithParam<TDamagedCodeList> {};

TEST_P(DamagedOfficeCodeList, FailsWithTheFileAndTheLine) {
  // Only a label for the messages: the parser gets its bytes from the parameter and opens no file.
  const QString path = QStringLiteral("resources/src/official/KodyUrzedowSkarbowych_v4-0E.xsd");
  try {
    ParseOfficeCodeList(QByteArray(GetParam().Xml), path);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    const QString message = QString::fromUtf8(e.what());
    EXPECT_TRUE(message.startsWith(path)) << e.what();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().Fault))) << e.what();
  }
}

#define KODY_HEAD "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><xsd:simpleType name=\"TKodUS\">\n<xsd:restriction base=\"xsd:string\">\n"
// One entry takes exactly one line. The arguments are joined by literal concatenation and so must
// be string literals.
#define KODY_OFFICE(code, name) \
  "<xsd:enumeration value=\"" code "\"><xsd:annotation><xsd:documentation>" name "</xsd:documentation></xsd:annotation></xsd:enumeration>\n"
#define KODY_TAIL "</xsd:restriction></xsd:simpleType></xsd:schema>\n"

// "02O3" contains the letter O, not a zero. The repeated code and the repeated title are separate
// cases: the second has two different codes with the same name. For the truncated text only the
// word "line" is expected, as the rest is the XML parser's wording. "NoOffices" is well-formed XML
// and fails only because the list is empty.
INSTANTIATE_TEST_SUITE_P(
    GenDictTest, DamagedOfficeCodeList,
    ::testing::Values(
        TDamagedCodeList{"Truncated", KODY_HEAD KODY_OFFICE("0202", "URZĄD SKARBOWY W BOLESŁAWCU") "<xsd:enumer", "line"},
        TDamagedCodeList{"CodeNotFourDigits",
                         KODY_HEAD KODY_OFFICE("0202", "URZĄD SKARBOWY W BOLESŁAWCU")
                             KODY_OFFICE("02O3", "URZĄD SKARBOWY W BYSTRZYCY KŁODZKIEJ") KODY_TAIL,
                         ":4: office code \"02O3\""},
        TDamagedCodeList{"CodeTwice",
                         KODY_HEAD KODY_OFFICE("0202", "URZĄD SKARBOWY W BOLESŁAWCU")
                             KODY_OFFICE("0202", "URZĄD SKARBOWY W GŁOGOWIE") KODY_TAIL,
                         ":4: office code 0202 given twice (line 3)"},
        TDamagedCodeList{"NoName", KODY_HEAD KODY_OFFICE("0202", "") KODY_TAIL, ":3: office 0202 has no name"},
        TDamagedCodeList{"NotAnOffice", KODY_HEAD KODY_OFFICE("0202", "IZBA SKARBOWA") KODY_TAIL,
                         ":3: office 0202: \"IZBA SKARBOWA\""},
        TDamagedCodeList{"SameHeadTwice",
                         KODY_HEAD KODY_OFFICE("0202", "URZĄD SKARBOWY W BOLESŁAWCU")
                             KODY_OFFICE("0203", "URZĄD SKARBOWY W BOLESŁAWCU") KODY_TAIL,
                         ":4: office 0203: head's title"},
        TDamagedCodeList{"NoOffices", KODY_HEAD KODY_TAIL, "no office codes"}),
    [](const ::testing::TestParamInfo<TDamagedCodeList>& i) { return std::string(i.param.Name); });

class DamagedCountryCodeList : public ::testing::TestWithParam<TDamagedCodeList> {};

TEST_P(DamagedCountryCodeList, FailsWithTheFileAndTheLine) {
  const QString path = QStringLiteral("resources/src/official/KodyKrajow_v4-1E.xsd");
  try {
    // Like the office parser, this takes the path only to name the file in its messages.
    ParseCountryCodeList(QByteArray(GetParam().Xml), path);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    const QString message = QString::fromUtf8(e.what());
    EXPECT_TRUE(message.startsWith(path)) << e.what();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().Fault))) << e.what();
  }
}

#define KRAJE_HEAD(type) \
  "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><xsd:simpleType name=\"" type "\">\n<xsd:restriction base=\"xsd:normalizedString\">\n"

// These lists hold one or two countries, far from 249, and still must report their own fault, so
// the checks of single entries have to come before the count. "NotTheWholeList" has one faultless
// entry and is refused by the count alone. A name of one blank counts as no name.
INSTANTIATE_TEST_SUITE_P(
    GenDictTest, DamagedCountryCodeList,
    ::testing::Values(
        TDamagedCodeList{"Truncated", KRAJE_HEAD("TKodKraju") KODY_OFFICE("AF", "AFGANISTAN") "<xsd:enumer", "line"},
        TDamagedCodeList{"NoCountryType", KRAJE_HEAD("TKodUS") KODY_OFFICE("AF", "AFGANISTAN") KODY_TAIL,
                         "no type TKodKraju"},
        TDamagedCodeList{"CodeInSmallLetters",
                         KRAJE_HEAD("TKodKraju") KODY_OFFICE("AF", "AFGANISTAN") KODY_OFFICE("Al", "ALBANIA") KODY_TAIL,
                         ":4: country code \"Al\" is not two capital letters"},
        TDamagedCodeList{"CodeTwice",
                         KRAJE_HEAD("TKodKraju") KODY_OFFICE("AF", "AFGANISTAN") KODY_OFFICE("AF", "ALBANIA") KODY_TAIL,
                         ":4: country code AF given twice (line 3)"},
        TDamagedCodeList{"NoName", KRAJE_HEAD("TKodKraju") KODY_OFFICE("AF", " ") KODY_TAIL, ":3: country AF has no name"},
        TDamagedCodeList{"NotTheWholeList", KRAJE_HEAD("TKodKraju") KODY_OFFICE("AF", "AFGANISTAN") KODY_TAIL,
                         "1 countries, 249 expected"}),
    [](const ::testing::TestParamInfo<TDamagedCodeList>& i) { return std::string(i.param.Name); });

// The stand-in's rows: C++ initialisers, every letter outside ASCII as a
// universal character name, a quote or backslash escaped.
TEST(GenDictTest, TheAddressLibraryStandInsRowsAreTheOfficeTable) {
  const QByteArray rows = WendokOfficeRows(ParseOfficeCodeList(
      KODY_HEAD KODY_OFFICE("0202", "URZĄD SKARBOWY W BOLESŁAWCU")
          KODY_OFFICE("1435", "PIERWSZY URZĄD SKARBOWY \"WARSZAWA\\ŚRÓDMIEŚCIE\"") KODY_TAIL,
      QStringLiteral("kody.xsd")));
  QList<QByteArray> lines = rows.split('\n');
  // A comment line and two offices, each ended by a line break, split into three texts and an
  // empty fourth.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith("/* Generated by gen_dict")) << lines[0].constData();
  EXPECT_EQ(lines[1], QByteArray(R"({u"0202", u"URZ\u0104D SKARBOWY W BOLES\u0141AWCU", )"
                                 R"(u"NACZELNIK URZ\u0118DU SKARBOWEGO W BOLES\u0141AWCU"},)"));
  EXPECT_EQ(lines[2], QByteArray(R"({u"1435", u"PIERWSZY URZ\u0104D SKARBOWY \"WARSZAWA\\\u015aR\u00d3DMIE\u015aCIE\"", )"
                                 R"(u"NACZELNIK PIERWSZEGO URZ\u0118DU SKARBOWEGO \"WARSZAWA\\\u015aR\u00d3DMIE\u015aCIE\""},)"));
  EXPECT_EQ(lines[3], QByteArray());
}

TEST(GenDictTest, AnOfficialCodeListIsUsedAndCounted) {
  koltar::testing::TempFolder folder;
  // ASSERT_TRUE needs a function without a result, which this lambda is. When it fails it leaves
  // only the lambda, not the test.
  auto write = [&](const char* name, const QByteArray& text) {
    QFile f(folder.Path() + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // Three rows, the size this list must have, so the official file is accepted in place of the
  // seed.
  write("kodyemrent.csv", "KOD;OPIS;DATA_OD;DATA_DO\n0;brak;01-01-1999;\n1;emerytura;01-01-1999;\n2;renta;01-01-1999;\n");
  std::vector<TDictSource> sources;
  const std::vector<TDictTable> tables = ReadCodeLists(CodeListInputs(folder.Path()), sources);
  EXPECT_EQ(Table(tables, "KODYEMRENT_DICT")->Rows[2][1], QStringLiteral("renta"));
  bool listed = false;
  // The list of sources must name the file actually used, with its owner.
  for (const TDictSource& s : sources) listed |= s.Owner == QLatin1String("ZUS") && s.Name == QLatin1String("kodyemrent.csv");
  EXPECT_TRUE(listed);
  // The row itself is well formed; one entry where five are expected is the only fault.
  write("kodystniep.csv", "KOD;OPIS;DATA_OD;DATA_DO\n0;brak;01-01-1999;\n");
  try {
    ReadCodeLists(CodeListInputs(folder.Path()), sources);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("the 2017 list has 5")) << e.what();
  }
}

TEST(GenDictTest, TheProgram) {
  koltar::testing::TempFolder folder;
  auto run = [&](const QString& official) {
    // The program ranks this variable above --official, so a developer's own setting would
    // override the folder the test passes.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KOLTAR_OFFICIAL_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GEN_DICT_PROGRAM),
            {"--out", folder.Path(), "--iso-3166-2", GEN_DICT_ISO_JSON, "--iso-mo", GEN_DICT_ISO_MO, "--seeds",
             GEN_DICT_SAMPLES, "--official", official});
    EXPECT_TRUE(p.waitForFinished(60000));
    return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
  };
  // A folder that does not exist holds no register, and no --terc is given, so the program falls
  // back to the samples. Without the code list options it writes just the six register tables.
  const auto sample = run(folder.Path() + QStringLiteral("/none"));
  EXPECT_EQ(sample.first, 0) << sample.second.toStdString();
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 6);
  {
    QProcess p;
    // Giving --terc with no official folder selects the carried register. The output goes to a
    // subfolder the test has not created, apart from the six files of the first run.
    p.start(QStringLiteral(GEN_DICT_PROGRAM),
            {"--out", folder.Path() + QStringLiteral("/all"), "--iso-3166-2", GEN_DICT_ISO_JSON, "--iso-mo",
             GEN_DICT_ISO_MO, "--seeds", GEN_DICT_SEEDS, "--countries", GEN_DICT_COUNTRIES, "--offices",
             GEN_DICT_OFFICES, "--terc", GEN_DICT_TERC,
             "--simc", GEN_DICT_SIMC, "--wmrodz", GEN_DICT_WMRODZ, "--pkd", GEN_DICT_PKD});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The number of files below is made up of 6 register tables, 9 tables of the code lists with
    // their sources, and 5 fallback lists.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The tables and the five plain fallback lists.
    EXPECT_EQ(QDir(folder.Path() + QStringLiteral("/all")).entryList(QDir::Files).size(), 20);
    QFile woj(folder.Path() + QStringLiteral("/all/WOJEWODZTWA_ATR"));
    ASSERT_TRUE(woj.open(QIODevice::ReadOnly));
    const QByteArray text = woj.readAll();
    // One line for each of the 16 voivodeships: unlike the dictionary tables, this list has no
    // header line and is not compressed.
    EXPECT_EQ(text.count("\r\n"), 16);
    EXPECT_TRUE(text.startsWith("02,")) << text.left(40).toStdString();
  }
  // The fixture is complete as a set of files but has only a few rows, so the count check throws
  // before anything is written. Exit code 1 is that failure; 2 would mean wrong options.
  const auto official = run(OfficialFixture());
  EXPECT_EQ(official.first, 1);
  EXPECT_TRUE(official.second.contains("266991 expected")) << official.second.toStdString();
}

}  // namespace

}  // namespace GenDict_test
