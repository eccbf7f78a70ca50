// The register's tables over the tests' sample register (testing/data/dict:
// a few real units and invented "Przykładowa" rows, packed here as the
// program packs its tables), a few fixtures where a case needs rows the
// sample lacks, and the program's own official tables.

#include "dictionaries/RegisterTables.h"
#include "dictionaries/tests/DictTesting.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"

#include <gtest/gtest.h>

#include <QSet>

namespace RegisterTables_test {

using dict_testing::LoadDict;

namespace {

// A table of the sample register (the voivodeships: the program's own).
template <class T>
std::shared_ptr<T> Sample(const char* name, bool mf = false) {
  const QString table = QString::fromLatin1(name);
  // Compared without regard to case, as the tests write both "wojewodztwa" and "Wojewodztwa".
  if (table.compare(QLatin1String("Wojewodztwa"), Qt::CaseInsensitive) == 0) return CreateDictionary<T>(mf, table);
  // The seeds are read on the first call and kept; being a static of a template, there is one such
  // list for each table type T.
  static const std::vector<gen_dict::TDictTable> samples = gen_dict::ReadRegisterSeeds(QStringLiteral(DICT_SAMPLES));
  const QString resource = TCustomSynDictionary::ResourceName(table);
  for (const gen_dict::TDictTable& t : samples)
    if (t.Resource.compare(resource, Qt::CaseInsensitive) == 0) {
      // A new object on each call, so a test may change the filter or the upper-case setting
      // without touching another test's table.
      auto out = std::make_shared<T>(mf, table, QString(), false);
      out->InitializeFrom(gen_dict::PackDictTable(t));
      return out;
    }
  // Marks the test as failed but lets it go on with the program's table, as the function has to
  // return something.
  ADD_FAILURE() << "no sample table " << name;
  return CreateDictionary<T>(mf, table);
}

template <class T>
std::shared_ptr<T> Program(const char* name, bool mf = false) {
  return CreateDictionary<T>(mf, QString::fromLatin1(name));
}

// Expands to a statement without effect, so the tests that name it run on regardless.
#define REQUIRE_SAMPLE() (void)0

// Walks the rows of the current search and leaves the table past its last row, so search again or
// call First before reading a current row. The getter is a member of the interface, so the call
// reaches each variant's own version.
QStringList Column(IDictGminy& t, QString (IDictGminy::*getter)() const) {
  QStringList out;
  for (t.First(); !t.GetEOF(); t.Next()) out << (t.*getter)();
  return out;
}

// The program's tables: the official register of 2 January 2018 (the
// streets are not in it).
TEST(RegisterTablesTest, EveryProgramTableLoadsTheOfficialRegister) {
  const std::pair<std::shared_ptr<TCustomSynDictionary>, int> tables[] = {
      {Program<TDictWojewodztwa>("Wojewodztwa"), 16},   {Program<TDictPowiaty>("Powiaty"), 380},
      {Program<TDictGminyGus>("GminyGUS"), 3771},       {Program<TDictGminyMf>("GminyMf", true), 2478},
      {Program<TDictMiejscowosci>("Miejscowosci"), 96196}, {Program<TDictUlice>("Ulice"), 0},
  };
  for (const auto& [t, rows] : tables) {
    // An empty table still has to load without error: Ulice is expected to report dwsOk with 0
    // rows.
    EXPECT_EQ(t->WorkStatus(), dwsOk) << t->GetTableName();
    EXPECT_EQ(t->GetCount(), rows) << t->GetTableName();
  }
  // Kraków's four delegations, each holding its locality "Kraków".
  auto m = Program<TDictMiejscowosci>("Miejscowosci");
  // The second argument is the area code. Four digits stand for a county, so this finds the
  // localities of all communes whose codes begin with 1261.
  ASSERT_EQ(m->FindItems("", "1261", "", "", "", ""), 4);
  for (m->First(); !m->GetEOF(); m->Next()) {
    EXPECT_EQ(m->GetNazwaMiejscowosci(), QString::fromUtf8("Kraków"));
    EXPECT_EQ(m->GetOpis(), QStringLiteral("delegatura"));
    EXPECT_TRUE(m->GetNazwaGminy().startsWith(QString::fromUtf8("Kraków-"))) << m->GetNazwaGminy();
  }
  // The Ministry's communes: kinds 1, 2 and 3 only.
  auto mf = Program<TDictGminyMf>("GminyMf", true);
  // The seventh digit of a commune code is its kind: 0202074 is kind 4 and missing here, while
  // 0202073, the same commune as kind 3, is found.
  EXPECT_EQ(mf->FindItems("0202074", "", "", ""), 0);
  ASSERT_EQ(mf->FindItems("0202073", "", "", ""), 1);
  EXPECT_EQ(mf->GetNazwaGminy(), QStringLiteral("Niemcza"));
  // The capital: the statistical office's commune and its 18 districts.
  auto gus = Program<TDictGminyGus>("GminyGUS");
  EXPECT_EQ(gus->FindItems("1465", "", "", ""), 19);
}

TEST(RegisterTablesTest, EveryGeneratedTableLoads) {
  REQUIRE_SAMPLE();
  // The counts are those of the sample, much smaller than the official ones, except the 16
  // voivodeships, which Sample takes from the program's own table.
  const std::pair<std::shared_ptr<TCustomSynDictionary>, int> tables[] = {
      {Sample<TDictWojewodztwa>("wojewodztwa"), 16}, {Sample<TDictPowiaty>("Powiaty"), 7},
      {Sample<TDictGminyGus>("GminyGUS"), 15},      {Sample<TDictGminyMf>("GminyMf", true), 10},
      {Sample<TDictMiejscowosci>("Miejscowosci"), 15}, {Sample<TDictUlice>("Ulice"), 9},
  };
  for (const auto& [t, rows] : tables) {
    EXPECT_EQ(t->WorkStatus(), dwsOk) << t->GetTableName();
    EXPECT_EQ(t->GetCount(), rows) << t->GetTableName();
    for (const TDictItems& item : t->Items()) EXPECT_GE(item.Prop, 0) << item.Nazwa.constData();
  }
}

TEST(RegisterTablesTest, CountyNamesOfCitiesCarryTheCityPrefix) {
  REQUIRE_SAMPLE();
  auto p = Sample<TDictPowiaty>("Powiaty");
  const std::pair<const char*, const char*> cases[] = {
      {"0262", "M.Legnica"}, {"1465", "M.ST.Warszawa"}, {"0201", "bolesławiecki"}};
  for (const auto& [code, name] : cases) {
    ASSERT_EQ(p->FindItems(code, "", ""), 1) << code;
    EXPECT_EQ(p->GetNazwaPowiatu(), QString::fromUtf8(name));
  }
  // The setting changes what the getters return, not the stored rows: the county that read
  // "M.Legnica" above now reads "M.LEGNICA".
  p->SetAsUpper(true);
  p->FindItems("0262", "", "");
  EXPECT_EQ(p->GetNazwaPowiatu(), "M.LEGNICA");
  EXPECT_EQ(p->GetNazwaWojewodztwa(), QString::fromUtf8("DOLNOŚLĄSKIE"));
}

TEST(RegisterTablesTest, CommuneNamesOfBothRegisters) {
  REQUIRE_SAMPLE();
  auto gus = Sample<TDictGminyGus>("GminyGUS");
  auto mf = Sample<TDictGminyMf>("GminyMf", true);
  // Full seven-digit codes, so each finds exactly one row. A kind does not always bring a suffix:
  // 0201032 is kind 2 like 0201022, yet reads plain "Gromadka". The two registers also differ on
  // the same code, as 0202073 shows.
  const std::tuple<TDictGminy*, const char*, const char*> cases[] = {
      {gus.get(), "0201011", "Bolesławiec - miejska"},
      {gus.get(), "0201022", "Bolesławiec - wiejska"},
      {gus.get(), "0201032", "Gromadka"},
      {gus.get(), "0202073", "Niemcza - miejsko-wiejska"},
      {gus.get(), "0202074", "Niemcza - miasto"},
      {gus.get(), "0202075", "Niemcza - obszar wiejski"},
      {gus.get(), "0262011", "M.Legnica"},
      {gus.get(), "1465011", "M.ST.Warszawa"},
      {gus.get(), "1465028", "Bemowo"},
      {mf.get(), "1465011", "M.ST.WARSZAWA"},
      {mf.get(), "0201011", "Bolesławiec - miejska"},
      {mf.get(), "0202073", "Niemcza"},
  };
  for (const auto& [table, code, name] : cases) {
    ASSERT_EQ(table->FindItems(code, "", "", ""), 1) << code;
    EXPECT_EQ(table->GetNazwaGminy(), QString::fromUtf8(name)) << code;
  }
  gus->SetAsUpper(true);
  // Four digits select the whole county, here three communes, so the upper-case names are checked
  // together with their suffixes.
  gus->FindItems("0201", "", "", "");
  EXPECT_EQ(Column(*gus, &IDictGminy::GetNazwaGminy),
            (QStringList{QString::fromUtf8("BOLESŁAWIEC - MIEJSKA"), QString::fromUtf8("BOLESŁAWIEC - WIEJSKA"),
                         "GROMADKA"}));
}

TEST(RegisterTablesTest, KindSuffixesOfEachVariant) {
  // The first line describes the columns, the rest are rows. Six rows go through kinds 1, 2, 3, 4,
  // 5 and 8 with UPDATENAME set to T; the last is kind 1 with F, which must keep its name bare.
  const QStringList lines = {
      "NAZWAWOJEWODZTWA;13;1,NAZWAPOWIATU;13;1,KODGMINY;13;0,NAZWAGMINY;13;1,OPIS;13;0,UPDATENAME;1;0",
      "\"w\",\"p\",\"0201011\",\"G\",,T", "\"w\",\"p\",\"0201022\",\"G\",,T", "\"w\",\"p\",\"0201033\",\"G\",,T",
      "\"w\",\"p\",\"0201034\",\"G\",,T", "\"w\",\"p\",\"0201035\",\"G\",,T", "\"w\",\"p\",\"0201038\",\"G\",,T",
      "\"w\",\"p\",\"0201041\",\"G\",,F"};
  auto gus = LoadDict<TDictGminyGus>(lines, "GminyGUS", false);
  auto mf = LoadDict<TDictGminyMf>(lines, "GminyMf", true);
  // Takes off any filter, so that Column walks all seven rows.
  gus->ClearFilter();
  mf->ClearFilter();
  EXPECT_EQ(Column(*gus, &IDictGminy::GetNazwaGminy),
            (QStringList{"G - miejska", "G - wiejska", "G - miejsko-wiejska", "G - miasto", "G - obszar wiejski", "G",
                         "G"}));
  // The same rows in the Ministry's variant: only kinds 1 and 2 get a suffix, while kinds 3, 4 and
  // 5 read plain "G".
  EXPECT_EQ(Column(*mf, &IDictGminy::GetNazwaGminy),
            (QStringList{"G - miejska", "G - wiejska", "G", "G", "G", "G", "G"}));
}

// One search and its expected outcome: the four texts go to FindItems in this order, names as
// UTF-8, and tree is the expected GetFindResultIsTree. The codes must be listed in ascending
// order, since Found sorts its result.
struct TCommuneSearch {
  const char* kod;
  const char* woj;
  const char* pow;
  const char* gmi;
  std::vector<const char*> codes;  // KodGminy + RodzajGminy of the rows found
  bool tree;
};

// Sorted, so the comparison does not depend on the order of the rows in the table. It moves the
// current row to the end, so anything about the row after a search has to be checked before it.
std::vector<QByteArray> Found(TDictGminy& t) {
  std::vector<QByteArray> out;
  for (t.First(); !t.GetEOF(); t.Next()) out.push_back((t.GetKodGminy() + t.GetRodzajGminy()).toLatin1());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RegisterTablesTest, CommuneSearchesByCodeAndByName) {
  REQUIRE_SAMPLE();
  auto gus = Sample<TDictGminyGus>("GminyGUS");
  // Codes match only at 4, 6 or 7 digits: "020207" finds three kinds of one commune, but "020" and
  // "02020" find nothing although rows begin with them. A name without a suffix finds each kind,
  // and a suffix narrows it to one. Outer blanks and case are ignored.
  const TCommuneSearch cases[] = {
      {"0202074", "", "", "", {"0202074"}, false},
      {"020207", "", "", "", {"0202073", "0202074", "0202075"}, true},
      {"0202", "", "", "", {"0202011", "0202073", "0202074", "0202075"}, true},
      {"020", "", "", "", {}, false},
      {"02020", "", "", "", {}, false},
      {"02020741", "", "", "", {}, false},
      {"", "", "", "Bolesławiec - miejska", {"0201011"}, true},
      {"", "", "", "Bolesławiec - wiejska", {"0201022", "1022022"}, true},
      {"", "", "", "Bolesławiec", {"0201011", "0201022", "1022022"}, true},
      {"", "dolnośląskie", "bolesławiecki", "Bolesławiec", {"0201011", "0201022"}, false},
      {"", "", "", "Niemcza - miejsko-wiejska", {"0202073"}, true},
      {"", "", "", "Niemcza - miasto", {"0202074"}, true},
      {"", "", "", "NIEMCZA - OBSZAR WIEJSKI", {"0202075"}, true},
      {"", "", "", " M.ST.Warszawa ", {"1465011"}, true},
      {"", "mazowieckie", "", "", {"1465011", "1465028", "1465038", "1465048"}, true},
      {"", "", "", "Zzz", {}, true},
  };
  for (const TCommuneSearch& c : cases) {
    const int n = gus->FindItems(c.kod, QString::fromUtf8(c.woj), QString::fromUtf8(c.pow), QString::fromUtf8(c.gmi));
    const std::vector<QByteArray> want(c.codes.begin(), c.codes.end());
    // Read before Found moves the current row: a search stops at its first hit, index 0, or at -1
    // when there is none.
    EXPECT_EQ(gus->GetCurrentIndex(), want.empty() ? -1 : 0) << c.kod << c.gmi;
    EXPECT_EQ(Found(*gus), want) << c.kod << c.gmi;
    EXPECT_EQ(n, static_cast<int>(want.size())) << c.kod << c.gmi;
    EXPECT_EQ(gus->GetFindResultIsTree(), c.tree) << c.kod << c.gmi;
  }
  // The Ministry's variant knows only the urban and rural suffixes.
  auto mf = Sample<TDictGminyMf>("GminyMf", true);
  EXPECT_EQ(mf->FindItems("", "", "", QString::fromUtf8("Bolesławiec - wiejska")), 2);
  // "miasto" is no suffix to this variant, so "Niemcza - miasto" isn't cut down to "Niemcza" and
  // finds nothing, although the commune is in the table.
  EXPECT_EQ(mf->FindItems("", "", "", "Niemcza - miasto"), 0);
  EXPECT_EQ(mf->FindItems("", "", "", "M.ST.WARSZAWA"), 1);
}

TEST(RegisterTablesTest, EveryDisplayedNameFindsItsRowAgain) {
  REQUIRE_SAMPLE();
  for (bool mf : {false, true}) {
    // Both branches are turned into the common base type, as the conditional operator can't join
    // two unrelated shared_ptr types.
    auto t = mf ? std::shared_ptr<TDictGminy>(Sample<TDictGminyMf>("GminyMf", true))
                : std::shared_ptr<TDictGminy>(Sample<TDictGminyGus>("GminyGUS"));
    // A second view of the same table with its own search and current row; searching through t
    // itself would upset the loop that walks it.
    auto finder = CreateDictionaryView(*t);
    for (t->First(); !t->GetEOF(); t->Next()) {
      const QString code = t->GetKodGminy() + t->GetRodzajGminy();
      finder->FindItems("", t->GetNazwaWojewodztwa(), t->GetNazwaPowiatu(), t->GetNazwaGminy());
      QStringList found;
      for (finder->First(); !finder->GetEOF(); finder->Next()) found << finder->GetKodGminy() + finder->GetRodzajGminy();
      // The row only has to be among those found, since one displayed name may fit several rows.
      EXPECT_TRUE(found.contains(code)) << t->GetNazwaGminy() << " " << code << " found " << found.join(",");
    }
  }
  auto p = Sample<TDictPowiaty>("Powiaty");
  auto finder = CreateDictionaryView(*p);
  for (p->First(); !p->GetEOF(); p->Next()) {
    ASSERT_GE(finder->FindItems("", p->GetNazwaWojewodztwa(), p->GetNazwaPowiatu()), 1) << p->GetNazwaPowiatu();
    // Stricter than for communes: the first county found by voivodeship and name must be the very
    // row the names came from.
    EXPECT_EQ(finder->GetKodPowiatu(), p->GetKodPowiatu());
  }
}

TEST(RegisterTablesTest, VoivodeshipAndCountySearches) {
  REQUIRE_SAMPLE();
  auto w = Sample<TDictWojewodztwa>("Wojewodztwa");
  EXPECT_EQ(w->FindItems("10", ""), 1);
  EXPECT_EQ(w->GetNazwaWojewodztwa(), QString::fromUtf8("łódzkie"));
  EXPECT_EQ(w->GetOpis(), QString::fromUtf8("województwo"));
  EXPECT_FALSE(w->GetFindResultIsTree());
  // Blanks around the name and its case are ignored, for Polish letters such as Ł and Ó too.
  EXPECT_EQ(w->FindItems("", QString::fromUtf8(" ŁÓDZKIE ")), 1);
  EXPECT_EQ(w->GetKodWojewodztwa(), "10");
  EXPECT_EQ(w->FindItems("", ""), 16);
  EXPECT_TRUE(w->GetFindResultIsTree());

  auto p = Sample<TDictPowiaty>("Powiaty");
  // Code, voivodeship, county, then the expected count and tree flag. A city county is found with
  // or without its "M." prefix, and a voivodeship that doesn't fit rules out a county that exists.
  // The code "020" finds nothing, yet the flag is true, unlike in the commune table.
  const std::tuple<const char*, const char*, const char*, int, bool> cases[] = {
      {"02", "", "", 3, false},  {"0201", "", "", 1, false}, {"020", "", "", 0, true},
      {"", "dolnośląskie", "", 3, false}, {"", "", "M.Legnica", 1, false}, {"", "", "Legnica", 1, false},
      {"", "", "", 7, true},      {"", "opolskie", "bolesławiecki", 0, true},
  };
  for (const auto& [kod, woj, pow, count, tree] : cases) {
    EXPECT_EQ(p->FindItems(kod, QString::fromUtf8(woj), QString::fromUtf8(pow)), count) << kod << woj << pow;
    EXPECT_EQ(p->GetFindResultIsTree(), tree) << kod << woj << pow;
  }
}

TEST(RegisterTablesTest, LocalitySearches) {
  REQUIRE_SAMPLE();
  auto m = Sample<TDictMiejscowosci>("Miejscowosci");
  EXPECT_EQ(m->FindItems("0197938", "", "", "", "", ""), 1);
  EXPECT_EQ(m->GetNazwaMiejscowosci(), QString::fromUtf8("Przykładowa Kolonia"));
  EXPECT_EQ(m->GetSYMPODMiejscowosci(), "0197921");
  EXPECT_EQ(m->GetOpis(), QString::fromUtf8("część wsi Kraśnik Dolny"));
  // An identifier wins over everything else given.
  EXPECT_EQ(m->FindItems("0197938", "1465", "x", "y", "z", "v"), 1);

  // Commune, locality, the identifier of the first row found, and the count. "Bolesławiec" without
  // a suffix covers the urban and the rural commune, so it finds two localities, the urban one
  // first; each suffix leaves one.
  const std::tuple<const char*, const char*, const char*, int> byName[] = {
      {"Bolesławiec - wiejska", "Bolesławiec", "0770760", 1},
      {"Bolesławiec - miejska", "Bolesławiec", "0935708", 1},
      {"Bolesławiec", "Bolesławiec", "0935708", 2},
      {"", "Przykładowa Wola", "0500001", 2},
      {"M.ST.Warszawa", "", "0918123", 1},
  };
  for (const auto& [gmi, mie, firstSym, count] : byName) {
    EXPECT_EQ(m->FindItems("", "", "", "", QString::fromUtf8(gmi), QString::fromUtf8(mie)), count) << gmi << mie;
    // Relies on the search having stopped at its first hit, as nothing has moved the current row
    // since.
    EXPECT_EQ(m->GetSYMMiejscowosci(), firstSym) << gmi << mie;
    EXPECT_TRUE(m->GetFindResultIsTree());
  }
  // Given a full commune code, the tree flag follows the number of hits: two localities set it,
  // and the single one of 0201011 does not.
  EXPECT_EQ(m->FindItems("", "0201022", "", "", "", ""), 2);
  EXPECT_TRUE(m->GetFindResultIsTree());
  EXPECT_EQ(m->FindItems("", "0201011", "", "", "", ""), 1);
  EXPECT_FALSE(m->GetFindResultIsTree());
  // The locality table has no UpdateName: no kind suffix.
  EXPECT_EQ(m->GetNazwaGminy(), QString::fromUtf8("Bolesławiec"));
  // Five digits are no valid code length, so nothing is found.
  EXPECT_EQ(m->FindItems("", "02011", "", "", "", ""), 0);
}

TEST(RegisterTablesTest, StreetsOfACityFiledUnderItsDistrictsOnlyInTheMinistrysMode) {
  REQUIRE_SAMPLE();
  auto gus = Sample<TDictUlice>("Ulice");
  auto mf = Sample<TDictUlice>("Ulice", true);
  EXPECT_EQ(gus->FindItems("0918123"), 0);
  // The same identifier that found nothing in the other mode now gives four streets, each filed
  // under a district.
  EXPECT_EQ(mf->FindItems("0918123"), 4);
  // A set, because four streets lie in only three districts and their order doesn't matter here.
  QSet<QString> districts;
  for (mf->First(); !mf->GetEOF(); mf->Next()) districts << mf->GetMiejscowosc();
  EXPECT_EQ(districts, (QSet<QString>{"Bemowo", QString::fromUtf8("Białołęka"), "Bielany"}));
  EXPECT_EQ(gus->FindItems("0935708"), 3);
  // An ordinary town gives the same three streets in both modes.
  EXPECT_EQ(mf->FindItems("0935708"), 3);
  // An empty identifier sets no limit, so all nine sample streets are found.
  EXPECT_EQ(gus->FindItems(""), 9);

  // A street's row object; a name holding quotes and a comma is read whole.
  gus->FindItems("0935708");
  // The index counts the rows of the last search, not those of the table: three streets were
  // found, so 0 to 2 give a row and 3 gives null.
  auto garncarska = gus->Get_Item(0);
  ASSERT_TRUE(garncarska);
  EXPECT_EQ(garncarska->GetOpis(), QString::fromUtf8("Bolesławiec Garncarska"));
  EXPECT_EQ(garncarska->GetKod(), "0201011");
  EXPECT_EQ(garncarska->GetCecha(), "ul.");
  auto osiedle = gus->Get_Item(2);
  ASSERT_TRUE(osiedle);
  EXPECT_EQ(osiedle->GetNazwaUlicy(), QString::fromUtf8("Osiedle \"Zacisze\", część I"));
  EXPECT_EQ(osiedle->GetSymbolUL(), "17002");
  EXPECT_FALSE(gus->Get_Item(3));
  gus->SetAsUpper(true);
  // No new search is needed after SetAsUpper: the rows found stay, and both new row objects and
  // the table's own getters follow the setting.
  EXPECT_EQ(gus->Get_Item(0)->GetNazwaUlicy(), "GARNCARSKA");
  EXPECT_EQ(gus->GetMiejscowosc(), QString::fromUtf8("BOLESŁAWIEC"));
}

TEST(RegisterTablesTest, RowObjectsOfEachLevelAndInheritedSlots) {
  REQUIRE_SAMPLE();
  auto m = Sample<TDictMiejscowosci>("Miejscowosci");
  // Set before the row object is taken, which then reports the setting itself through GetAsUpper.
  m->SetAsUpper(true);
  ASSERT_EQ(m->FindItems("0984764", "", "", "", "", ""), 1);
  std::shared_ptr<IMiejscowosc> legnica = m->Get_Item(0);
  ASSERT_TRUE(legnica);
  EXPECT_EQ(legnica->GetKodWojewodztwa(), "02");
  EXPECT_EQ(legnica->GetNazwaWojewodztwa(), QString::fromUtf8("DOLNOŚLĄSKIE"));
  EXPECT_EQ(legnica->GetKodPowiatu(), "0262");
  EXPECT_EQ(legnica->GetNazwaPowiatu(), "M.LEGNICA");
  // The row splits the seven-digit code: 026201 is the commune and 1, read separately, its kind.
  EXPECT_EQ(legnica->GetKodGminy(), "026201");
  EXPECT_EQ(legnica->GetRodzajGminy(), "1");
  EXPECT_EQ(legnica->GetNazwaGminy(), "M.LEGNICA");
  EXPECT_EQ(legnica->GetSYMMiejscowosci(), "0984764");
  EXPECT_EQ(legnica->GetNazwaMiejscowosci(), "LEGNICA");  // as the table's getter gave it
  EXPECT_EQ(legnica->GetOpis(), "miasto");
  EXPECT_TRUE(legnica->GetAsUpper());
  EXPECT_FALSE(legnica->GetMfWm());

  // Through the voivodeship interface a commune table searches and hands
  // out voivodeships.
  auto g = Sample<TDictGminyGus>("GminyGUS");
  // The reference to the base interface picks the voivodeship versions of FindItems and Get_Item
  // in place of the commune ones.
  IDictWojewodztwa& asVoivodeships = *g;
  // Still counts the table's own rows: the four communes of mazowieckie, not one voivodeship.
  EXPECT_EQ(asVoivodeships.FindItems("", "mazowieckie"), 4);
  std::shared_ptr<IWojewodztwo> w = asVoivodeships.Get_Item(0);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetNazwaWojewodztwa(), "mazowieckie");
  // The object handed out is a plain voivodeship row; it can't be cast to a commune, though it was
  // made from a commune's row.
  EXPECT_EQ(dynamic_cast<IGmina*>(w.get()), nullptr);
  // The same table seen as communes: the search made through the other interface still stands, so
  // item 0 is the first of its four rows.
  IDictGminy& asCommunes = *g;
  std::shared_ptr<IGmina> gmina = asCommunes.Get_Item(0);
  ASSERT_TRUE(gmina);
  EXPECT_EQ(gmina->GetNazwaGminy(), "M.ST.Warszawa");
  // Four rows were found, so index 4 is just past the last; like -1 it gives null.
  EXPECT_FALSE(asCommunes.Get_Item(4));
  EXPECT_FALSE(asCommunes.Get_Item(-1));
}

}  // namespace

}  // namespace RegisterTables_test
