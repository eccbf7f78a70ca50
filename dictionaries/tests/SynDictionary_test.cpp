/*
 * Checks how dictionary tables turn packed text into typed rows, and how searches, the cursor and
 * views behave on the result. Most tests hand LoadDict a header line of name;number;flag columns
 * followed by comma-separated rows, then walk the table with First, Next and GetEOF or narrow it
 * with FindKey. A search changes what the table shows and where its cursor stands, so the order of
 * calls within a test matters. The stop request is shared by the tables, so tests that set it must
 * clear it again.
 */
#include "dictionaries/RegisterTables.h"
#include "dictionaries/SynDictionary.h"
#include "dictionaries/tests/DictTesting.h"
#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <QDate>

#include <atomic>
#include <thread>
#include <vector>

namespace SynDictionary_test {

using dict_testing::LoadDict;
using dict_testing::PackedDict;
using dict_testing::TProbe;

namespace {

using TBaseProbe = TProbe<TCustomSynDictionary>;
using TAdrProbe = TProbe<TAdrDictionary>;

// The stop request set for one test and taken back after it.
class TStopRequest {
 public:
  TStopRequest() { SetDictStopRequested(true); }
  // Runs also when a fatal assertion leaves the test early; a request left set would make the
  // tables of later tests end empty.
  ~TStopRequest() { SetDictStopRequested(false); }
};

// The middle number of a column is its kind; a last number of 1 gives the column a search field
// prefixed fx. 12,5 is quoted because the comma also parts the cells.
const QStringList kKinds = {
    "NAZWA;13;1,FLAGA;1;0,N32;5;0,N64;6;0,KWOTA;7;0,DATA;8;0,INNA;99;0",
    "\"  Łódź Fabryczna \",T,-12,9000000000,\"12,5\",31-12-1998,x",
    "\"ZAKOPANE\",1,7,0,3.25,2017-08-10,y",
    "\"b\",F,,,abc,,z",
    "\"c\",t,1,2,0,42.5,",
    "\"d\",0,1,2,0,31-02-2017,",
};

TEST(SynDictionaryTest, CellsAreStoredByTheirColumnKinds) {
  auto t = LoadDict<TBaseProbe>(kKinds);
  EXPECT_EQ(t->WorkStatus(), dwsOk);
  ASSERT_EQ(t->GetCount(), 5);
  EXPECT_EQ(t->Text("NAZWA"), QString::fromUtf8("  Łódź Fabryczna "));
  EXPECT_TRUE(t->Boolean("FLAGA"));
  EXPECT_EQ(t->Integer("N32"), -12);
  EXPECT_EQ(t->Integer("N64"), 9000000000LL);
  EXPECT_DOUBLE_EQ(t->Float("KWOTA"), 12.5);
  EXPECT_DOUBLE_EQ(t->Float("DATA"), DateToDayNumber(QDate(1998, 12, 31)));
  // An unknown kind gives a field that holds nothing.
  EXPECT_TRUE(t->HasField("INNA"));
  EXPECT_EQ(t->Text("INNA"), QString());
  // No column of the header has this name: the table adds it, numbering the rows from 1.
  EXPECT_EQ(t->Integer("Indicador"), 1);

  std::vector<bool> flags;
  std::vector<double> dates, amounts;
  std::vector<std::int64_t> lines;
  for (t->First(); !t->GetEOF(); t->Next()) {
    flags.push_back(t->Boolean("FLAGA"));
    dates.push_back(t->Float("DATA"));
    amounts.push_back(t->Float("KWOTA"));
    lines.push_back(t->Integer("INDICADOR"));
  }
  EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, false}));
  // An empty cell and the impossible 31-02-2017 both read 0, while 42.5 has no dashes and is taken
  // as the day number itself.
  EXPECT_EQ(dates, (std::vector<double>{DateToDayNumber(QDate(1998, 12, 31)), DateToDayNumber(QDate(2017, 8, 10)), 0,
                                        42.5, 0}));
  // abc reads 0 in an amount column, where an integer column would fail the whole load.
  EXPECT_EQ(amounts, (std::vector<double>{12.5, 3.25, 0, 0, 0}));
  EXPECT_EQ(lines, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  // Empty integer cells read 0.
  t->SetIndex(2);
  EXPECT_EQ(t->Integer("N32"), 0);
}

TEST(SynDictionaryTest, FieldsAreFoundWithoutRegardToCaseAndMissingOnesReadEmpty) {
  auto t = LoadDict<TBaseProbe>(kKinds);
  EXPECT_EQ(t->Text("nazwa"), t->Text("NAZWA"));
  // The cells T, 1 and t all match the key T, so three of the five rows remain: the search
  // compares Boolean values, not texts.
  EXPECT_TRUE(t->FindKey("flaga", "T"));
  EXPECT_EQ(t->GetCount(), 3);
  EXPECT_EQ(t->Text("BRAK"), QString());
  EXPECT_EQ(t->Integer("BRAK"), 0);
  EXPECT_FALSE(t->Boolean("BRAK"));
  // On one field, an unknown name empties the view and still records the filter text; a search on
  // several fields raises instead.
  EXPECT_FALSE(t->FindKey("BRAK", "x"));
  EXPECT_EQ(t->GetCount(), 0);
  EXPECT_EQ(t->GetFilterInf(), "BRAK=x");
}

TEST(SynDictionaryTest, TheBaseSearchFormIsTheLowerCaseCell) {
  auto t = LoadDict<TBaseProbe>(kKinds);
  // The spaces at both ends belong to the stored form here, so the key needs them too.
  EXPECT_TRUE(t->FindKey("fxNAZWA", QString::fromUtf8("  łódź fabryczna ")));
  EXPECT_EQ(t->GetCurrentID(), 1);
  EXPECT_TRUE(t->FindKey("fxNAZWA", "zakopane"));
  // The key is compared as given: the caller must bring it into the search form first.
  EXPECT_FALSE(t->FindKey("fxNAZWA", "ZAKOPANE"));
}

TEST(SynDictionaryTest, ANonNumberInAnIntegerColumnFailsTheCreation) {
  for (const char* header : {"NAZWA;13;0,N;5;0", "NAZWA;13;0,N;6;0"}) {
    auto t = std::make_shared<TBaseProbe>(false, "Test", QString(), false);
    try {
      // The first row is valid and the second is not; the count of 0 below shows that the row
      // already read is not kept.
      t->InitializeFrom(PackedDict({header, "\"a\",1", "\"b\",dwa"}));
      ADD_FAILURE() << header << ": no error";
    } catch (const ESynDictError& e) {
      EXPECT_TRUE(e.Message().contains("dwa")) << e.Message();
    }
    EXPECT_EQ(t->WorkStatus(), dwsFree);
    EXPECT_EQ(t->GetCount(), 0);
  }
}

struct TDateCase {
  const char* cell;
  QDate date;      // invalid: `number` is meant
  double number;
};

// Dashes at positions 2 and 5 mean day first, at 4 and 7 year first, counted from 0. 1-1-2017 has
// them at 1 and 3 and reads 0, while -3 and 36160 fit neither form and read as plain numbers.
TEST(SynDictionaryTest, DateCellsByTheirDashPositions) {
  const TDateCase cases[] = {
      {"31-12-1998", QDate(1998, 12, 31), 0}, {"2017-08-10", QDate(2017, 8, 10), 0}, {"01-01-1900", QDate(1900, 1, 1), 0},
      {"", QDate(), 0},                       {"31-02-2017", QDate(), 0},          {"1-1-2017", QDate(), 0},
      {"2017-8-10", QDate(), 0},              {"xx-yy-zzzz", QDate(), 0},          {"36160", QDate(), 36160},
      {"12,5", QDate(), 12.5},                {"-3", QDate(), -3},                 {"abc", QDate(), 0},
      // Parts of more digits than a date has: refused, never added up past
      // what an int holds.
      {"01-01-199999999999", QDate(), 0},     {"01-01-99999", QDate(), 0},         {"2017-01-999999999999", QDate(), 0},
  };
  for (const TDateCase& c : cases)
    EXPECT_DOUBLE_EQ(DictDateCell(QString::fromLatin1(c.cell)), c.date.isValid() ? DateToDayNumber(c.date) : c.number)
        << c.cell;
  // Through a register table's loader.
  auto t = LoadDict<TAdrProbe>({"DATA_OD;8;0", "31-12-1998", "2017-08-10", "", "01-01-199999999999"});
  std::vector<double> got;
  for (t->First(); !t->GetEOF(); t->Next()) got.push_back(t->Float("DATA_OD"));
  EXPECT_EQ(got,
            (std::vector<double>{DateToDayNumber(QDate(1998, 12, 31)), DateToDayNumber(QDate(2017, 8, 10)), 0, 0}));
}

// A seven-character code is cut into growing prefixes: 0201011 gives 02, 0201 and 020101, and its
// last character 1 becomes RodzajGminy.
TEST(SynDictionaryTest, RegisterCodeCellsAreSplitIntoTheirParts) {
  auto g = LoadDict<TProbe<TDictGminy>>(
      {"NAZWAWOJEWODZTWA;13;1,NAZWAPOWIATU;13;1,KODGMINY;13;0,NAZWAGMINY;13;1,OPIS;13;0,UPDATENAME;1;0",
       "\"dolnośląskie\",\"bolesławiecki\",\"0201011\",\"Bolesławiec\",\"gmina miejska\",T"},
      "GminyGUS");
  EXPECT_EQ(g->Text("KodWojewodztwa"), "02");
  EXPECT_EQ(g->Text("KodPowiatu"), "0201");
  EXPECT_EQ(g->Text("KodGminy"), "020101");
  EXPECT_EQ(g->Text("RodzajGminy"), "1");
  EXPECT_TRUE(g->Boolean("UpdateName"));
  EXPECT_FALSE(g->HasField("fxKodGminy"));

  auto p = LoadDict<TProbe<TDictPowiaty>>(
      {"NAZWAWOJEWODZTWA;13;1,KODPOWIATU;13;0,NAZWAPOWIATU;13;1,OPIS;13;0",
       "\"dolnośląskie\",\"0262\",\"Legnica\",\"miasto na prawach powiatu\""},
      "Powiaty");
  EXPECT_EQ(p->Text("KodWojewodztwa"), "02");
  EXPECT_EQ(p->Text("KodPowiatu"), "0262");
  // A short code gives what it has.
  auto s = LoadDict<TProbe<TDictGminy>>({"KODGMINY;13;0", "\"02\""}, "GminyGUS");
  EXPECT_EQ(s->Text("KodPowiatu"), "02");
  EXPECT_EQ(s->Text("RodzajGminy"), "");
}

struct TSearchFormCase {
  const char* table;
  const char* text;
  const char* form;
};

// The table's name decides which prefixes are dropped besides lower-casing and trimming. GminyGUS
// turns M.ST.WARSZAWA into warszawa while Ulice keeps m.st.; the space in M. St. Kraków breaks the
// longer prefix, so only m. goes and the space behind it stays.
TEST(SynDictionaryTest, SearchFormsOfTheRegisterTables) {
  const TSearchFormCase cases[] = {
      {"GminyGUS", "  M.ST.WARSZAWA  ", "warszawa"},
      {"Ulice", "  M.ST.WARSZAWA  ", "m.st.warszawa"},
      {"Powiaty", "M.Legnica", "legnica"},
      {"GminyMf", "M.Wola M.Nowa", "wola nowa"},
      {"Miejscowosci", " ŁÓDŹ\t", "łódź"},
      {"Miejscowosci", "Żory m.", "żory m."},
      {"GminyGUS", "M. St. Kraków", " st. kraków"},
  };
  for (const TSearchFormCase& c : cases) {
    TAdrProbe t(false, QString::fromLatin1(c.table), QString(), false);
    EXPECT_EQ(t.Normalized(QString::fromUtf8(c.text)), QString::fromUtf8(c.form)) << c.table << " " << c.text;
  }
  // The stored search field holds the same form.
  auto g = LoadDict<TAdrProbe>({"NAZWAGMINY;13;1", "\"  M.ST.WARSZAWA  \""}, "GminyGUS");
  EXPECT_TRUE(g->FindKey("fxNazwaGminy", "warszawa"));
}

// N repeats the row number counted from 1, so the values found tell which rows matched.
const QStringList kPairs = {"F1;13;0,F2;13;0,N;6;0", "\"a\",\"b\",1", "\"a\",\"c\",2", "\"a\",\"b\",3", "\"d\",\"b\",4"};

TEST(SynDictionaryTest, SearchesOnOneAndOnSeveralFields) {
  auto t = LoadDict<TBaseProbe>(kPairs);
  EXPECT_TRUE(t->FindKey("F1", "a"));
  EXPECT_EQ(t->GetFilterInf(), "F1=a");
  EXPECT_TRUE(t->GetFiltered());
  EXPECT_EQ(t->GetCount(), 3);
  EXPECT_EQ(t->GetCurrentID(), 1);
  EXPECT_FALSE(t->GetQueryTime().isEmpty());

  EXPECT_TRUE(t->FindKey(QStringList{"F1", "F2"}, QStringList{"a", "b"}));
  EXPECT_EQ(t->GetFilterInf(), "(F1=a)and(F2=b)");
  std::vector<std::int64_t> found;
  for (t->First(); !t->GetEOF(); t->Next()) found.push_back(t->Integer("N"));
  EXPECT_EQ(found, (std::vector<std::int64_t>{1, 3}));
  // Numbers compare as numbers.
  EXPECT_TRUE(t->FindKey(QStringList{"F2", "N"}, QStringList{"b", "4"}));
  // Row 4 has d in F1 and was outside the earlier result, so this search started from the whole
  // table and not from the last view.
  EXPECT_EQ(t->GetCurrentID(), 4);
  EXPECT_FALSE(t->FindKey(QStringList{"F2", "N"}, QStringList{"b", "x"}));
  EXPECT_EQ(t->GetCount(), 0);
  EXPECT_EQ(t->WorkStatus(), dwsOk);
}

TEST(SynDictionaryTest, ASeveralFieldSearchNamesTheFieldTheTableLacks) {
  auto t = LoadDict<TBaseProbe>(kPairs);
  // F9 fails at once as the first field. F8 is reached because F1=a leaves rows to test further.
  const std::pair<QStringList, const char*> cases[] = {
      {{"F9", "F2"}, "Field F9 not found"},
      {{"F1", "F8"}, "Field F8 not found"},
  };
  for (const auto& [fields, message] : cases) {
    try {
      t->FindKey(fields, QStringList{"a", "b"});
      ADD_FAILURE() << message;
    } catch (const ESynDictError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(message));
    }
    EXPECT_EQ(t->GetCount(), 0);
    EXPECT_EQ(t->WorkStatus(), dwsOk);
  }
  // Once the first field matched nothing, the others are not looked at.
  EXPECT_FALSE(t->FindKey(QStringList{"F1", "F8"}, QStringList{"zzz", "b"}));
}

TEST(SynDictionaryTest, AMissingOrDamagedResourceGivesAnEmptyTable) {
  TDictWojewodztwa missing(false, "BrakTakiejTabeli", QString(), false);
  missing.Initialize();
  TBaseProbe damaged(false, "Test", QString(), false);
  damaged.InitializeFrom(QByteArray("x\x9c garbage", 11));
  for (TCustomSynDictionary* t : {static_cast<TCustomSynDictionary*>(&missing), static_cast<TCustomSynDictionary*>(&damaged)}) {
    EXPECT_EQ(t->WorkStatus(), dwsNoInit);
    EXPECT_EQ(t->GetCount(), 0);
    t->First();
    EXPECT_TRUE(t->GetEOF());
    EXPECT_EQ(t->GetCurrentID(), -1);
    EXPECT_FALSE(t->FindKey("KodWojewodztwa", "02"));
  }
  EXPECT_EQ(TCustomSynDictionary::ResourceName("Kody.PKD.2007"), "Kody_PKD_2007_DICT");
}

TEST(SynDictionaryTest, CursorAndViewAtTheirEdges) {
  auto t = LoadDict<TBaseProbe>(kPairs);
  // A fresh table walks every row in order; the position is kept.
  t->First();
  t->Next();
  t->Next();
  EXPECT_EQ(t->GetCurrentIndex(), 2);
  EXPECT_EQ(t->GetCurrentID(), 3);

  // An index out of range answers -1 and also takes the cursor off the rows.
  EXPECT_EQ(t->SetIndex(-1), -1);
  EXPECT_EQ(t->GetCurrentIndex(), -1);
  EXPECT_EQ(t->SetIndex(t->GetCount()), -1);
  EXPECT_EQ(t->GetCurrentIndex(), -1);
  EXPECT_EQ(t->SetIndex(1), 1);
  EXPECT_EQ(t->Integer("N"), 2);

  // No match: nothing to read, and First does not make a row.
  EXPECT_FALSE(t->FindKey("F1", "zzz"));
  EXPECT_EQ(t->GetCount(), 0);
  t->First();
  EXPECT_TRUE(t->GetEOF());
  EXPECT_EQ(t->GetCurrentID(), -1);
  EXPECT_EQ(t->Text("F1"), QString());

  // SetTableID leaves the filter for the whole table.
  EXPECT_TRUE(t->FindKey("F1", "d"));
  // The argument is a position counted from 0 in the whole table, so 1 gives the row with ID 2.
  EXPECT_EQ(t->SetTableID(1), 1);
  EXPECT_FALSE(t->GetFiltered());
  EXPECT_EQ(t->GetCount(), 4);
  EXPECT_EQ(t->GetCurrentID(), 2);
  // Unlike SetIndex, a refused position leaves the cursor where it was.
  EXPECT_EQ(t->SetTableID(4), -1);
  EXPECT_EQ(t->GetCurrentID(), 2);

  t->SetFindResultIsTree(false);
  t->ClearFilter();
  EXPECT_TRUE(t->GetFindResultIsTree());
  EXPECT_EQ(t->GetCount(), 4);
  EXPECT_EQ(t->GetFilterInf(), QString());
}

TEST(SynDictionaryTest, ATableCreatedWhileStoppingEndsEmpty) {
  // Must come before LoadDict, so that the request stands while the rows are read.
  TStopRequest stop;
  auto t = LoadDict<TBaseProbe>(kPairs);
  EXPECT_EQ(t->WorkStatus(), dwsFree);
  EXPECT_EQ(t->RecordCount(), 0);
  EXPECT_EQ(t->GetCount(), 0);
}

// A table that holds its loading at the tenth search form until another
// thread asks the tables to stop.
class THeldTable : public TAdrDictionary {
 public:
  using TAdrDictionary::TAdrDictionary;
  // Written by the loading thread inside a const method and read by the test's thread, hence
  // mutable and atomic.
  mutable std::atomic<bool> Held{false};

 protected:
  QString NormalizeSearchText(const QString& aText) const override {
    if (++FCalls == 10) {
      Held = true;
      while (!DictStopRequested()) std::this_thread::yield();
    }
    return TAdrDictionary::NormalizeSearchText(aText);
  }

 private:
  mutable int FCalls = 0;
};

TEST(SynDictionaryTest, ATableStoppedDuringItsLoadEndsEmpty) {
  QStringList lines{"NAZWA;13;1"};
  // A hundred rows with a search form each, so the tenth form falls within the load and not after
  // it.
  for (int i = 0; i < 100; ++i) lines << QStringLiteral("\"wiersz %1\"").arg(i);
  const QByteArray packed = PackedDict(lines);
  auto t = std::make_shared<THeldTable>(false, "Test", QString(), false);
  std::thread loader([&] { t->InitializeFrom(packed); });
  while (!t->Held) std::this_thread::yield();
  EXPECT_EQ(t->WorkStatus(), dwsInitialization);
  SetDictStopRequested(true);
  // The join must precede the clearing: the loader could otherwise miss the request and spin
  // forever.
  loader.join();
  SetDictStopRequested(false);
  EXPECT_EQ(t->WorkStatus(), dwsFree);
  EXPECT_EQ(t->RecordCount(), 0);
}

TEST(SynDictionaryTest, ViewsShareTheRowsAndKeepTheirOwnCursor) {
  QStringList lines{"NAZWA;13;1,N;6;0"};
  // i % 20 gives 20 names of ten rows each: n3 stands in the rows with N = 3, 23 and so on up to
  // 183.
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("\"n%1\",%2").arg(i % 20).arg(i);
  auto t = LoadDict<TBaseProbe>(lines);
  auto view = CreateDictionaryView(*t);
  EXPECT_EQ(view->Store(), t->Store());
  EXPECT_EQ(view->WorkStatus(), dwsOk);
  EXPECT_TRUE(view->FindKey("fxNAZWA", "n3"));
  EXPECT_EQ(view->GetCount(), 10);
  EXPECT_EQ(t->GetCount(), 200);
  EXPECT_EQ(t->Integer("N"), 0);

  // Each thread its own view over the one table.
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      auto mine = CreateDictionaryView(*t);
      for (int round = 0; round < 200; ++round) {
        // The offset k gives each thread another name for the same round: in round 19, thread 3
        // takes (19 + 3) % 20 = 2.
        const int key = (round + k) % 20;
        if (!mine->FindKey("fxNAZWA", QStringLiteral("n%1").arg(key)) || mine->GetCount() != 10) ++wrong;
        for (mine->First(); !mine->GetEOF(); mine->Next())
          if (mine->Integer("N") % 20 != key) ++wrong;
      }
    });
  }
  // Joined before the count is read, and before t and wrong, which the threads use by reference,
  // go away.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace

}  // namespace SynDictionary_test
