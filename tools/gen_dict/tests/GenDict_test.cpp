#include "dictionaries/SynDictionary.h"
#include "testing/TempFolder.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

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
  const auto official = run(OfficialFixture());
  EXPECT_EQ(official.first, 1);
  EXPECT_TRUE(official.second.contains("266991 expected")) << official.second.toStdString();
}

}  // namespace
