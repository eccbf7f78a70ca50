#include "dictionaries/SynDictionary.h"
#include "engine/CheckCRC.h"
#include "testing/TempFolder.h"
#include "tools/edekl/EDeklGen.h"
#include "tools/gen_dict/CodeListSources.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace GenDict_test {

using namespace gen_dict;

namespace {

QString OfficialFixture() { return QString::fromLocal8Bit(qgetenv("KOLTAR_TEST_DATA")) + QStringLiteral("/official"); }

TDictTable Voivodeships() { return ReadVoivodeships(QStringLiteral(GEN_DICT_ISO_JSON), QStringLiteral(GEN_DICT_ISO_MO)); }

// A table read back through the store, every cell as the store gives it.
class TReader : public TCustomSynDictionary {
 public:
  using TCustomSynDictionary::TCustomSynDictionary;
  QStringList Row(const TDictTable& t) const {
    QStringList cells;
    for (const TDictColumn& c : t.Columns) {
      const int field = FindField(c.Name);
      cells << (c.Kind == 1 ? (FieldBoolean(field) ? QStringLiteral("T") : QString()) : FieldText(field));
    }
    return cells;
  }
};

std::vector<QStringList> ReadBack(const TDictTable& t) {
  TReader reader(false, t.Resource, QString(), false);
  reader.InitializeFrom(PackDictTable(t));
  EXPECT_EQ(reader.WorkStatus(), dwsOk) << t.Resource.toStdString();
  std::vector<QStringList> rows;
  for (reader.First(); !reader.GetEOF(); reader.Next()) rows.push_back(reader.Row(t));
  return rows;
}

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
  EXPECT_EQ(DictTableText(t), QByteArray("NAZWA;13;1,FLAGA;1;0,DATA;8;0,POZIOM;6;0\r\n"
                                         "\"\xa3\xb9ka \"\"Nowa\"\", I\",T,31-12-1998,5\r\n"
                                         ",,,\r\n"));
  t.Rows = {{QString::fromUtf8("日本"), "", "", ""}};
  EXPECT_THROW(DictTableText(t), EGenDictError);
  t.Rows = {{"a", ""}};
  EXPECT_THROW(DictTableText(t), EGenDictError);
}

TEST(GenDictTest, TheVoivodeshipsFromIsoCodes) {
  const TDictTable w = Voivodeships();
  ASSERT_EQ(w.Rows.size(), 16u);
  EXPECT_EQ(w.Rows.front(), (QStringList{"02", QString::fromUtf8("dolnośląskie"), QString::fromUtf8("województwo")}));
  EXPECT_EQ(w.Rows[4][1], QString::fromUtf8("łódzkie"));
  EXPECT_EQ(w.Rows.back()[0], "32");
}

TEST(GenDictTest, EverySampleTableReadsBackThroughTheStore) {
  std::vector<TDictTable> tables{Voivodeships()};
  for (TDictTable& t : ReadRegisterSeeds(QStringLiteral(GEN_DICT_SEEDS))) tables.push_back(std::move(t));
  ASSERT_EQ(tables.size(), 6u);
  EXPECT_NO_THROW(CheckRegisterLinks(tables));
  for (const TDictTable& t : tables) {
    EXPECT_FALSE(t.Rows.empty()) << t.Resource.toStdString();
    EXPECT_EQ(ReadBack(t), t.Rows) << t.Resource.toStdString();
  }
}

TEST(GenDictTest, BrokenLinksAreReported) {
  std::vector<TDictTable> tables{Voivodeships()};
  for (TDictTable& t : ReadRegisterSeeds(QStringLiteral(GEN_DICT_SEEDS))) tables.push_back(std::move(t));
  auto powiaty = const_cast<TDictTable*>(Table(tables, "POWIATY_DICT"));
  auto ulice = const_cast<TDictTable*>(Table(tables, "ULICE_DICT"));
  powiaty->Rows[0][0] = QStringLiteral("opolskie");
  ulice->Rows[0][6] = QStringLiteral("0000000");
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
  all.insert(all.end(), tables.begin(), tables.end());
  EXPECT_NO_THROW(CheckRegisterLinks(all));

  const TDictTable* powiaty = Table(tables, "POWIATY_DICT");
  ASSERT_TRUE(powiaty);
  EXPECT_EQ(powiaty->Rows, (std::vector<QStringList>{
                               {QString::fromUtf8("dolnośląskie"), "0201", QString::fromUtf8("bolesławiecki"), "powiat"},
                               {QString::fromUtf8("dolnośląskie"), "0262", "Legnica", "miasto na prawach powiatu"}}));
  const TDictTable* gus = Table(tables, "GMINYGUS_DICT");
  ASSERT_TRUE(gus && gus->Rows.size() == 4u);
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
  EXPECT_EQ(ulice->Rows[1], (QStringList{"0262011", "0984770", QString::fromUtf8("Przykładowe Osiedle"), "ul.",
                                         QString::fromUtf8("Mikołaja Kopernika"), "12345", "0984764"}));
  for (const TDictTable& t : tables) EXPECT_EQ(ReadBack(t), t.Rows) << t.Resource.toStdString();

  // Only the full register of 2017 passes the count check.
  try {
    CheckOfficialCounts(tables);
    FAIL() << "no fault";
  } catch (const EGenDictError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("ULICE_DICT: 2 rows, 266991 expected")) << e.what();
  }
}

TEST(GenDictTest, AnIncompleteOfficialFolderIsRefused) {
  koltar::testing::TempFolder folder;
  EXPECT_FALSE(HasOfficialRegister(folder.Path()));
  ASSERT_TRUE(QFile::copy(OfficialFixture() + QStringLiteral("/TERC.csv"), folder.Path() + QStringLiteral("/terc.csv")));
  EXPECT_THROW(HasOfficialRegister(folder.Path()), EGenDictError);
}

TCodeListInputs CodeListInputs(const QString& official = QString()) {
  return {QStringLiteral(GEN_DICT_OFFICES), QStringLiteral(GEN_DICT_ISO1_JSON), QStringLiteral(GEN_DICT_ISO1_MO),
          QStringLiteral("4.15.0"), QStringLiteral(GEN_DICT_SEEDS), official};
}

// The rows with the date columns left out (the store keeps day numbers).
std::vector<QStringList> WithoutDates(const TDictTable& t, std::vector<QStringList> rows) {
  for (QStringList& row : rows)
    for (qsizetype i = row.size() - 1; i >= 0; --i)
      if (t.Columns[static_cast<std::size_t>(i)].Kind == 8) row.removeAt(i);
  return rows;
}

TEST(GenDictTest, TheCodeListsReadBackThroughTheStore) {
  std::vector<TDictSource> sources;
  std::vector<TDictTable> tables = ReadCodeLists(CodeListInputs(), sources);
  tables.push_back(SourceParams(sources));
  ASSERT_EQ(tables.size(), 9u);
  const std::pair<const char*, std::size_t> counts[] = {
      {"URZEDYSKARBOWE_DICT", 6}, {"KODKRAJUMF_DICT", 249}, {"KODKRAJUUEMF_DICT", 27}, {"KODODDZNFZ_DICT", 16},
      {"KODYTYTUBEZP_DICT", 6},   {"KODYEMRENT_DICT", 3},   {"KODYSTNIEP_DICT", 5},    {"KODYPKD2007_DICT", 25},
      {"SOURCEPARAMS_DICT", sources.size()}};
  for (const auto& [resource, rows] : counts) {
    const TDictTable* t = Table(tables, resource);
    ASSERT_NE(t, nullptr) << resource;
    EXPECT_EQ(t->Rows.size(), rows) << resource;
    EXPECT_EQ(WithoutDates(*t, ReadBack(*t)), WithoutDates(*t, t->Rows)) << resource;
  }
  // A note's line break travels as a no-break space.
  EXPECT_TRUE(Table(tables, "KODYPKD2007_DICT")->Rows[0][2].startsWith(QString::fromUtf8("SEKCJA A\u00a0")));
  EXPECT_EQ(Table(tables, "KODKRAJUUEMF_DICT")->Rows.front(), (QStringList{"AT", "Austria"}));
}

TEST(GenDictTest, BothGeneratorsReadTheSameOffices) {
  QFile file(QStringLiteral(GEN_DICT_OFFICES));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<edekl::TUrzad> edekl = edekl::CzytajUrzedy(QString::fromUtf8(file.readAll()));
  const TDictTable offices = ReadTaxOffices(QStringLiteral(GEN_DICT_OFFICES));
  ASSERT_EQ(offices.Rows.size(), static_cast<std::size_t>(edekl.size()));
  for (qsizetype i = 0; i < edekl.size(); ++i) {
    const QStringList& row = offices.Rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row[offices.Column("KODUS")], edekl[i].Kod);
    EXPECT_EQ(row[offices.Column("NAZWAMF")], edekl[i].Nazwa);
    EXPECT_EQ(row[offices.Column("NAZWANACZELNIK")], edekl[i].Naczelnik);
  }
  // The example office, the offices sharing a short name, the one without
  // a base account; the accounts no office has.
  const auto row = [&](const char* code) {
    for (const QStringList& r : offices.Rows)
      if (r[0] == QLatin1String(code)) return r;
    return QStringList();
  };
  EXPECT_EQ(row("0202")[offices.Column("ULICA")], QString::fromUtf8("ul. Garncarska 10"));
  EXPECT_EQ(row("9901")[offices.Column("NAZWAMRV")], row("0202")[offices.Column("NAZWAMRV")]);
  EXPECT_TRUE(row("9903")[offices.Column("RACHDOCH")].isEmpty());
  for (const char* never : {"RACHDOCH1", "RACHPIT", "RACHCIT", "RACHFINJB"})
    for (const QStringList& r : offices.Rows) EXPECT_TRUE(r[offices.Column(never)].isEmpty()) << never;
}

TEST(GenDictTest, TheInventedAccountsCarryValidCheckDigits) {
  const TDictTable offices = ReadTaxOffices(QStringLiteral(GEN_DICT_OFFICES));
  int accounts = 0;
  for (const QStringList& r : offices.Rows)
    for (std::size_t c = 0; c < offices.Columns.size(); ++c) {
      const QByteArray& name = offices.Columns[c].Name;
      const QString& cell = r[static_cast<qsizetype>(c)];
      if (!name.startsWith("RACH") || name.endsWith("BANKNAZWA") || cell.isEmpty()) continue;
      if (name == "RACHDOCH") {
        EXPECT_EQ(cell.size(), 17) << r[0].toStdString();
        EXPECT_TRUE(cell.startsWith(QStringLiteral("9999"))) << r[0].toStdString();
        continue;
      }
      ++accounts;
      EXPECT_EQ(cell.size(), 26) << r[0].toStdString() << " " << name.constData();
      EXPECT_EQ(cell.mid(2, 4), QStringLiteral("9999")) << r[0].toStdString() << " " << name.constData();
      EXPECT_TRUE(CheckNrRachunku(cell)) << r[0].toStdString() << " " << name.constData();
    }
  EXPECT_GT(accounts, 20);
}

TEST(GenDictTest, AnOfficialCodeListIsUsedAndCounted) {
  koltar::testing::TempFolder folder;
  auto write = [&](const char* name, const QByteArray& text) {
    QFile f(folder.Path() + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("kodyemrent.csv", "KOD;OPIS;DATA_OD;DATA_DO\n0;brak;01-01-1999;\n1;emerytura;01-01-1999;\n2;renta;01-01-1999;\n");
  std::vector<TDictSource> sources;
  const std::vector<TDictTable> tables = ReadCodeLists(CodeListInputs(folder.Path()), sources);
  EXPECT_EQ(Table(tables, "KODYEMRENT_DICT")->Rows[2][1], QStringLiteral("renta"));
  bool listed = false;
  for (const TDictSource& s : sources) listed |= s.Owner == QLatin1String("ZUS") && s.Name == QLatin1String("kodyemrent.csv");
  EXPECT_TRUE(listed);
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
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KOLTAR_OFFICIAL_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GEN_DICT_PROGRAM),
            {"--out", folder.Path(), "--iso-3166-2", GEN_DICT_ISO_JSON, "--iso-mo", GEN_DICT_ISO_MO, "--seeds",
             GEN_DICT_SEEDS, "--official", official});
    EXPECT_TRUE(p.waitForFinished(60000));
    return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
  };
  const auto sample = run(folder.Path() + QStringLiteral("/none"));
  EXPECT_EQ(sample.first, 0) << sample.second.toStdString();
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 6);
  {
    QProcess p;
    p.start(QStringLiteral(GEN_DICT_PROGRAM),
            {"--out", folder.Path() + QStringLiteral("/all"), "--iso-3166-2", GEN_DICT_ISO_JSON, "--iso-mo",
             GEN_DICT_ISO_MO, "--seeds", GEN_DICT_SEEDS, "--iso-3166-1", GEN_DICT_ISO1_JSON, "--iso-3166-1-mo",
             GEN_DICT_ISO1_MO, "--iso-version", "4.15.0", "--offices", GEN_DICT_OFFICES});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The tables and the five plain fallback lists.
    EXPECT_EQ(QDir(folder.Path() + QStringLiteral("/all")).entryList(QDir::Files).size(), 20);
    QFile woj(folder.Path() + QStringLiteral("/all/WOJEWODZTWA_ATR"));
    ASSERT_TRUE(woj.open(QIODevice::ReadOnly));
    const QByteArray text = woj.readAll();
    EXPECT_EQ(text.count("\r\n"), 16);
    EXPECT_TRUE(text.startsWith("02,")) << text.left(40).toStdString();
  }
  const auto official = run(OfficialFixture());
  EXPECT_EQ(official.first, 1);
  EXPECT_TRUE(official.second.contains("266991 expected")) << official.second.toStdString();
}

}  // namespace

}  // namespace GenDict_test
