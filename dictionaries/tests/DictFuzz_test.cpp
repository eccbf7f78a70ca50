// A bounded, seeded fuzz run of the table loader: the generated resources,
// mutated as text (then packed) and as packed bytes, loaded into their table
// classes and searched. A damaged resource may load fewer rows or fail with
// ESynDictError; nothing else may happen.

#include "dictionaries/CodeLists.h"
#include "dictionaries/RegisterTables.h"
#include "dictionaries/TaxOffices.h"
#include "platform/ProgramResources.h"
#include "testing/FuzzMutator.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include <functional>

namespace DictFuzz_test {

namespace {

using koltar::testing::SeededMutator;

// Make returns an unloaded table and Use casts it back to its class, so both must name the same
// one. A mismatch would throw std::bad_cast, which the handlers for ESynDictError let through.
struct TFuzzTable {
  const char* Name;
  bool Mf;
  std::function<std::shared_ptr<TCustomSynDictionary>(bool, const QString&)> Make;
  std::function<void(TCustomSynDictionary&, const QString&)> Use;
};

// The table is only constructed here; InitializeFrom gives it its rows later, so that the test can
// pass in damaged bytes.
template <class T>
std::shared_ptr<TCustomSynDictionary> Make(bool mf, const QString& name) {
  return std::make_shared<T>(mf, name, QString(), false);
}

// Searches and reads of each level with a text taken from the input.
void UseGminy(TCustomSynDictionary& t, const QString& s) {
  // The cast goes to the common base of both commune tables, which lets one function serve
  // GminyGUS and GminyMf.
  auto& g = dynamic_cast<TDictGminy&>(t);
  g.FindItems(s.left(7), "", "", "");
  g.FindItems("", s, s, s + QStringLiteral(" - miasto"));
  // The walk covers what the last search left, possibly nothing. The texts are built just to make
  // the field reads happen.
  for (g.First(); !g.GetEOF(); g.Next()) (void)(g.GetNazwaGminy() + g.GetNazwaPowiatu() + g.GetKodGminy());
  (void)g.Get_Item(0);
}

// The position of an entry is also the index of its seed text in the test below, so the two must
// stay in the same order.
const TFuzzTable kTables[] = {
    {"Wojewodztwa", false, Make<TDictWojewodztwa>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& w = dynamic_cast<TDictWojewodztwa&>(t);
       w.FindItems(s.left(2), "");
       w.FindItems("", s);
       (void)w.Get_Item(0);
     }},
    {"Powiaty", false, Make<TDictPowiaty>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& p = dynamic_cast<TDictPowiaty&>(t);
       p.FindItems(s.left(4), "", "");
       p.FindItems("", s, s);
       for (p.First(); !p.GetEOF(); p.Next()) (void)p.GetNazwaPowiatu();
       (void)p.Get_Item(0);
     }},
    {"GminyGUS", false, Make<TDictGminyGus>, UseGminy},
    {"GminyMf", true, Make<TDictGminyMf>, UseGminy},
    {"Miejscowosci", false, Make<TDictMiejscowosci>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& m = dynamic_cast<TDictMiejscowosci&>(t);
       m.FindItems(s.left(7), "", "", "", "", "");
       m.FindItems("", s.left(6), "", "", "", "");
       m.FindItems("", "", s, "", s, s);
       (void)m.Get_Item(0);
     }},
    {"Ulice", true, Make<TDictUlice>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& u = dynamic_cast<TDictUlice&>(t);
       u.FindItems(s.left(7));
       for (u.First(); !u.GetEOF(); u.Next()) (void)u.GetNazwaUL();
       (void)u.Get_Item(0);
     }},
    {"UrzedySkarbowe", true, Make<TDictUrzadySkarbowe>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& us = dynamic_cast<TDictUrzadySkarbowe&>(t);
       us.FindItems(s.left(4), "", "");
       us.FindItems("", s, "");
       us.FindItems("", "", s);
       // The last search may have left few rows. Dropping the filter makes the loop below visit
       // each row that survived the damage.
       us.ClearFilter();
       for (int i = 0; i < us.GetCount(); ++i)
         if (const auto office = us.Get_Item(i)) (void)(office->GetNazwaPelnaMRV() + office->GetRachDoch());
       (void)us.CreateView()->GetCount();
     }},
    {"KodKrajuMf", true, Make<TDictKrajeMf>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& k = dynamic_cast<TDictKrajeMf&>(t);
       k.FindItems(s.left(3), "");
       k.FindItems("", s);
       (void)k.Get_Item(0);
     }},
    {"KodyTytUbezp", true, Make<TDictKodyTytUbezp>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& k = dynamic_cast<TDictKodyTytUbezp&>(t);
       k.FindItems(s.left(4));
       for (k.First(); !k.GetEOF(); k.Next()) (void)(k.GetData_OD() + k.GetData_DO());
       (void)k.Get_Item(0);
     }},
    {"KodyPKD2007", true, Make<TDictKodyPKD2007>,
     [](TCustomSynDictionary& t, const QString& s) {
       auto& k = dynamic_cast<TDictKodyPKD2007&>(t);
       k.FindItems(s.left(7), "");
       k.FindItems("", s);
       for (k.First(); !k.GetEOF(); k.Next()) (void)(k.GetOpis() + QString::number(k.GetPoziom()));
       (void)k.Get_Item(0);
     }},
};

TEST(DictFuzzTest, DamagedResourcesLoadOrFailCleanly) {
  std::vector<QByteArray> texts;
  for (const TFuzzTable& t : kTables) {
    QByteArray packed, text;
    ASSERT_TRUE(FindProgramResource(TCustomSynDictionary::ResourceName(QString::fromLatin1(t.Name)), packed)) << t.Name;
    ASSERT_EQ(ZLibInflate(packed, text), TZLibResult::Ok);
    // The official tables are large: their first rows serve as the seed
    // (a run then costs about as much as one of a small table).
    qsizetype end = 0;
    for (int line = 0; line < 400 && end >= 0; ++line) end = text.indexOf("\r\n", end ? end + 2 : 0);
    if (end > 0) text.truncate(end + 2);
    texts.push_back(text);
  }
  const std::vector<QByteArray> tokens = {"\"",  ",",   ";",     "\r\n",  "\"\"", "13",     ";1",   ";5", ";6",
                                          ";8",  "-",   "0201011", "\xa0", "\xb9", "\",\"", "m.st.", " - ", "T"};
  // The seed is fixed, so the same seed texts give the same sequence and a reported run number can
  // be repeated.
  SeededMutator mutator(20170801u, tokens, texts);
  int loaded = 0, failed = 0;
  for (int run = 0; run < 3000; ++run) {
    const std::size_t which = static_cast<std::size_t>(mutator.Pick(static_cast<int>(std::size(kTables))));
    const TFuzzTable& t = kTables[which];
    QByteArray packed;
    // The text is mutated in every run, but in the packed runs it serves just as the source of the
    // probe.
    QByteArray text = mutator.Mutate(texts[which]);
    // Runs 4, 9, 14 and so on, 600 of the 3000, damage the compressed bytes. The other 2400
    // compress a damaged text properly, so that the damage gets past the unpacking and reaches the
    // row parser.
    if (run % 5 == 4) packed = mutator.Mutate(ZLibCompress(texts[which]));
    else packed = ZLibCompress(text);
    auto table = t.Make(t.Mf, QString::fromLatin1(t.Name));
    try {
      table->InitializeFrom(packed);
    } catch (const ESynDictError&) {
      ++failed;
      // A failed load must leave the table unloaded with no rows, not half filled. Nothing is
      // searched in that case.
      EXPECT_EQ(table->WorkStatus(), dwsFree) << "run " << run;
      EXPECT_EQ(table->GetCount(), 0) << "run " << run;
      continue;
    }
    ++loaded;
    // Twelve bytes from the middle of the text may start inside a cell or a character. Invalid
    // UTF-8 turns into replacement characters, so the searches get odd text as well.
    const QString probe = QString::fromUtf8(text.mid(text.size() / 2, 12));
    try {
      t.Use(*table, probe);
    } catch (const ESynDictError&) {
      // A damaged header may lack a field a search names.
    }
  }
  // Without a lower bound the test would also pass if nearly every load failed and the searches
  // were hardly run.
  EXPECT_GT(loaded, 1000);
  RecordProperty("loaded", loaded);
  RecordProperty("failed", failed);
}

}  // namespace

}  // namespace DictFuzz_test
