/*
 * Builds XML documents of legal texts in memory, loads them into a TLegalTextStore and checks what
 * its three indexes hold. The first tests share one document and check which index a node lands
 * in, what its record carries and where it stands. Later ones load the same bytes twice, once by
 * the default reading, which works with the text blocks cut out, and once with
 * TLegalTextParse::Whole, and ask for the same outcome. ExpectSameReading makes that comparison
 * for listed cases and for mutated documents. Bad input has to surface as ELegalTextStoreError,
 * since the tests catch no other exception type.
 */
#include "help/uDataWrap.h"

#include "help/tests/LegalTextFixtures.h"
#include "platform/TextFormat.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <numeric>
#include <vector>

namespace uDataWrap_test {

using namespace legal_test;

namespace {

// One act with every kind of node the indexes tell apart, and help texts
// with a footnote group of their own.
QByteArray IndexingFixture() {
  const QString act = G('A', 1);
  // The first footnote refers to the second one, so the tests can see that a footnote's record
  // keeps references of its own.
  const QString notes = Elem(20, G('F', 1), act, QStringLiteral("1)"), QStringLiteral("przypis 1"), G('F', 2)) +
                        Elem(21, G('F', 2), act, QStringLiteral("2)"), QStringLiteral("przypis 2"));
  const QString table = Elem(31, G('T', 1), act, QStringLiteral("wiersz"), QStringLiteral("w1"));
  const QString article = Elem(41, G('U', 1), act, QStringLiteral("ust. 1"), QStringLiteral("u1"));
  // Titles decide much here: the mixed-case group title must still count as a footnote group,
  // "Tabela" alone marks a container, and "Tabela 2 do art. 1" is an ordinary passage. The Art. 2
  // node has no text but holds a paragraph that does, and Art. 3 has text, no footnote list and a
  // nested paragraph. Adding or moving a node changes the positions that
  // PositionsFollowTheDocumentOrder expects.
  const QString podstawa = Pack(
      1, act, act, QStringLiteral("Ustawa"),
      Elem(2, G('E', 1), act, QStringLiteral("Art. 1"), QStringLiteral("a1"), G('F', 1) + QStringLiteral("\n") + G('F', 2)) +
          Elem(3, G('P', 1), act, QStringLiteral("pRzYpIs"), QStringLiteral("grupa"), {}, notes) +
          Elem(4, G('T', 0), act, QStringLiteral("Tabela"), QStringLiteral("tabela"), {}, table) +
          Elem(5, G('T', 2), act, QStringLiteral("Tabela 2 do art. 1"), QStringLiteral("tabela jednego artykułu")) +
          Diag(6, G('D', 1), act, QStringLiteral("Protokół")) +
          ElemWithoutText(7, G('E', 2), act, QStringLiteral("Art. 2"), article) +
          ElemWithoutNotes(8, G('E', 3), act, QStringLiteral("Art. 3"), QStringLiteral("a3"),
                           Elem(9, G('E', 4), act, QStringLiteral("ust. 1"), QStringLiteral("a3u1"))));
  const QString help = G('H', 0);
  // The footnote group here has the same kind of title as the one under the legal bases, but its
  // footnote must reach neither the help index nor the footnote index.
  const QString pliki =
      Pack(50, help, help, QStringLiteral("Pomoc"),
           Elem(51, G('H', 1), help, QStringLiteral("Pole"), QStringLiteral("h1")) +
               Elem(52, G('H', 2), help, QStringLiteral("PRZYPIS"), QStringLiteral("hp"), {},
                    Elem(53, G('H', 3), help, QStringLiteral("1)"), QStringLiteral("h3"))));
  return Document(podstawa, pliki);
}

// Nowhere means that a look-up in each of the three indexes fails, not that the node is absent
// from the document.
enum class Where { LegalBasis, Help, Footnote, Nowhere };

struct IndexCase {
  const char* what;
  char tag;
  int n;
  Where where;
};

// The store is built once per test suite and shared, so tests may only read it. The TEST_P cases
// and the TEST_F tests are separate suites for GoogleTest, so the store is built and freed once
// for each. The TEST_F tests have no parameter and must not call GetParam().
class IndexingTest : public ::testing::TestWithParam<IndexCase> {
 protected:
  static void SetUpTestSuite() { store = new TLegalTextStore(IndexingFixture()); }
  static void TearDownTestSuite() {
    delete store;
    store = nullptr;
  }
  static TLegalTextStore* store;
};
TLegalTextStore* IndexingTest::store = nullptr;

TEST_P(IndexingTest, EachNodeLandsInItsIndexOnly) {
  const IndexCase& c = GetParam();
  const QString guid = G(c.tag, c.n);
  // Comparing two booleans checks both directions: a node missing from its own index fails, and so
  // does one that also turns up in a wrong index.
  EXPECT_EQ(store->LegalBasisIndex().IndexOf(guid) >= 0, c.where == Where::LegalBasis) << c.what;
  EXPECT_EQ(store->HelpIndex().IndexOf(guid) >= 0, c.where == Where::Help) << c.what;
  EXPECT_EQ(store->FootnoteIndex().IndexOf(guid) >= 0, c.where == Where::Footnote) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, IndexingTest,
    ::testing::Values(IndexCase{"an act", 'A', 1, Where::Nowhere},
                      IndexCase{"an article", 'E', 1, Where::LegalBasis},
                      IndexCase{"a footnote group in mixed case", 'P', 1, Where::Nowhere},
                      IndexCase{"a footnote", 'F', 1, Where::Footnote},
                      IndexCase{"another footnote", 'F', 2, Where::Footnote},
                      IndexCase{"a table container", 'T', 0, Where::Nowhere},
                      IndexCase{"a row of the table", 'T', 1, Where::LegalBasis},
                      IndexCase{"a caption that only begins with Tabela", 'T', 2, Where::LegalBasis},
                      IndexCase{"a title-only entry", 'D', 1, Where::Nowhere},
                      IndexCase{"a passage without a text block", 'E', 2, Where::Nowhere},
                      IndexCase{"the paragraph inside it", 'U', 1, Where::LegalBasis},
                      IndexCase{"a help passage", 'H', 1, Where::Help},
                      IndexCase{"a help footnote group", 'H', 2, Where::Nowhere},
                      IndexCase{"a footnote of help texts", 'H', 3, Where::Nowhere}));

TEST_F(IndexingTest, RecordsCarryTextFootnotesAndAct) {
  const TLegalTextIndex& basis = store->LegalBasisIndex();
  const TMyData& a1 = basis.At(basis.IndexOf(G('E', 1)));
  EXPECT_EQ(a1.FGuid, G('E', 1));
  EXPECT_EQ(a1.Data(), u"a1");
  // The list is kept as text with one guid to a line, in the order the document gives them.
  EXPECT_EQ(TextLines(a1.FPrzypisyGuids), QStringList({G('F', 1), G('F', 2)}));
  EXPECT_EQ(a1.FIdUstawy, G('A', 1));
  EXPECT_EQ(a1.FGroupId, 0);
  // A text block followed by Childs instead of a footnote list.
  EXPECT_EQ(basis.At(basis.IndexOf(G('E', 3))).FPrzypisyGuids, QString());
  const TLegalTextIndex& notes = store->FootnoteIndex();
  EXPECT_EQ(notes.At(notes.IndexOf(G('F', 1))).FPrzypisyGuids, G('F', 2));
}

TEST_F(IndexingTest, GuidsAreFoundInAnyLetterCase) {
  const QString guid = G('E', 1);
  const int at = store->LegalBasisIndex().IndexOf(guid);
  EXPECT_EQ(store->LegalBasisIndex().IndexOf(guid.toLower()), at);
  EXPECT_EQ(store->LegalBasisIndex().IndexOf(QStringLiteral("{00000000-0000-0000-0000-00000000e001}")), at);
  // Letter case is the only freedom tested: the form that Bare() returns gives -1, the answer for
  // a guid that is not found.
  EXPECT_EQ(store->LegalBasisIndex().IndexOf(Bare(guid)), -1);
}

TEST_F(IndexingTest, PositionsFollowTheDocumentOrder) {
  // Skipped nodes use up no position. The table container is left out, so its row G('T', 1) stands
  // at 1, and the paragraph inside the textless Art. 2 stands at 3. A parent comes before its
  // child: G('E', 3) at 4, then G('E', 4) at 5.
  const QStringList order = {G('E', 1), G('T', 1), G('T', 2), G('U', 1), G('E', 3), G('E', 4)};
  ASSERT_EQ(store->LegalBasisIndex().Count(), order.size());
  for (int i = 0; i < order.size(); ++i) EXPECT_EQ(store->LegalBasisIndex().IndexOf(order[i]), i) << qPrintable(order[i]);
}

// The message is UTF-8 and only a part of the expected text, so details the parser adds do not
// matter.
struct FailureCase {
  const char* what;
  QByteArray document;
  const char* message;
};

class LoadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailureTest, StopsWithAMessage) {
  // The constructor itself has to throw. If it returns, FAIL() ends the test with the name of the
  // case.
  try {
    TLegalTextStore store(GetParam().document);
    FAIL() << GetParam().what;
  } catch (const ELegalTextStoreError& e) {
    EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().message))) << qPrintable(e.Message());
  }
}

// The last two documents are well-formed XML that lacks one section, and the error has to name the
// missing element. The first two fail in the parser and share its general message.
INSTANTIATE_TEST_SUITE_P(
    Documents, LoadFailureTest,
    ::testing::Values(
        FailureCase{"not XML", "<Root><PodstawaPrawna>", "Błąd w dokumencie tekstów prawnych"},
        FailureCase{"empty", "", "Błąd w dokumencie tekstów prawnych"},
        FailureCase{"no legal bases", "<Root><PlikiPomocy/><ReferPodstawa/><ReferPliki/></Root>", "PodstawaPrawna"},
        FailureCase{"no help texts", "<Root><PodstawaPrawna/><ReferPodstawa/><ReferPliki/></Root>", "PlikiPomocy"}));

// What the store reads with the text blocks cut out is what the XML parser
// reads of the whole document: the same records in the same order, or a
// failure both ways.
void ExpectSameReading(const QByteArray& input, const char* what, int run = -1) {
  // A pointer stays null when its load throws, so the outcomes can be compared after both
  // attempts. The two messages serve only as failure output here and need not be equal.
  std::unique_ptr<TLegalTextStore> cut, whole;
  QString cutError, wholeError;
  try {
    cut = std::make_unique<TLegalTextStore>(input);
  } catch (const ELegalTextStoreError& e) {
    cutError = e.Message();
  }
  try {
    whole = std::make_unique<TLegalTextStore>(input, TLegalTextParse::Whole);
  } catch (const ELegalTextStoreError& e) {
    wholeError = e.Message();
  }
  ASSERT_EQ(bool(cut), bool(whole)) << what << " run " << run << ": " << qPrintable(cutError + wholeError);
  // Two refusals count as agreement. A caller that needs to know whether the document loads has to
  // check that itself.
  if (!cut) return;
  const auto indexes = [](const TLegalTextStore& s) {
    return std::vector<const TLegalTextIndex*>{&s.LegalBasisIndex(), &s.HelpIndex(), &s.FootnoteIndex()};
  };
  for (std::size_t k = 0; k < 3; ++k) {
    const TLegalTextIndex& a = *indexes(*cut)[k];
    const TLegalTextIndex& b = *indexes(*whole)[k];
    // Equal counts must be asserted first, because the loop uses one position for both indexes.
    ASSERT_EQ(a.Count(), b.Count()) << what << " run " << run;
    for (int i = 0; i < a.Count(); ++i) {
      ASSERT_EQ(a.At(i).FGuid, b.At(i).FGuid) << what << " run " << run;
      ASSERT_EQ(a.At(i).Data(), b.At(i).Data()) << what << " run " << run;
      ASSERT_EQ(a.At(i).FPrzypisyGuids, b.At(i).FPrzypisyGuids) << what << " run " << run;
      ASSERT_EQ(a.At(i).FIdUstawy, b.At(i).FIdUstawy) << what << " run " << run;
    }
  }
}

// The expected outcome is stated apart from the comparison, since two readings that wrongly refuse
// the same document would still agree.
struct ReadingCase {
  const char* what;
  QByteArray document;
  bool loads;
};

class CutReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CutReadingTest, ReadsWhatTheParserReads) {
  const ReadingCase& c = GetParam();
  ExpectSameReading(c.document, c.what);
  bool loaded = true;
  try {
    TLegalTextStore store(c.document);
  } catch (const ELegalTextStoreError&) {
    loaded = false;
  }
  EXPECT_EQ(loaded, c.loads) << c.what;
}

// The text goes in as raw bytes, so a "]]>" inside it would end the block early. A second block
// follows with nothing between the two.
QByteArray WithText(const QByteArray& text) {
  return "<Root><PodstawaPrawna><Elem1 EaGuid=\"{A}\" IdUstawy=\"{A}\"><Title>T</Title><![CDATA[" + text +
         "]]><![CDATA[{N}]]></Elem1></PodstawaPrawna><PlikiPomocy/><ReferPodstawa/><ReferPliki/></Root>";
}

// XML turns "\r\n" and a lone "\r" into "\n", so the first text block here has to read as
// "a\nb\nc\nd". The markup-like text holds "]] >", whose space keeps it from closing the block.
// Among the refused bytes, \xC3 needs a continuation byte that 'z' is not, and \xED\xA0\x80 would
// encode the surrogate U+D800. In the windows-1250 case, bytes that are invalid as UTF-8 must load
// because of the declared encoding. The literal split before "0" keeps that digit out of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Documents, CutReadingTest,
    ::testing::Values(
        ReadingCase{"the fixture", IndexingFixture(), true},
        ReadingCase{"line ends inside a block", WithText("a\r\nb\rc\nd"), true},
        ReadingCase{"markup-like text in a block", WithText("<b>&lt;x&gt; ]] > <![CDATA[ <!-- -->"), true},
        ReadingCase{"a block opening in a comment, a mark as a block's own text",
                    "<Root a=\">]]>\"><!-- <![CDATA[ --><PodstawaPrawna><Elem1 EaGuid=\"{A}\"><Title>T</Title>"
                    "<![CDATA[\xEE\x80\x80" "0]]></Elem1></PodstawaPrawna><PlikiPomocy/></Root>",
                    true},
        ReadingCase{"a control character in a block", WithText("a\x01z"), false},
        ReadingCase{"broken UTF-8 in a block", WithText("a\xC3z"), false},
        ReadingCase{"an unpaired surrogate in a block", WithText("a\xED\xA0\x80z"), false},
        ReadingCase{"a block never closed", "<Root><PodstawaPrawna><Elem1><![CDATA[x</Elem1></PodstawaPrawna></Root>",
                    false},
        ReadingCase{"another encoding declared",
                    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + WithText("\xB9\xE6"), true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name and wants each
      // name unique, so two descriptions must not differ in spaces or punctuation alone.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(CutReadingTest, AnErrorAfterABlockOfSeveralLinesNamesItsLine) {
  const QByteArray document = WithText("1\n2\n3\n") + "\n<broken";
  QString cut, whole;
  try {
    TLegalTextStore store(document);
  } catch (const ELegalTextStoreError& e) {
    cut = e.Message();
  }
  try {
    TLegalTextStore store(document, TLegalTextParse::Whole);
  } catch (const ELegalTextStoreError& e) {
    whole = e.Message();
  }
  // Without this check, two loads that both succeeded would leave two empty strings and pass the
  // comparison below.
  EXPECT_TRUE(cut.contains(QStringLiteral("(line "))) << qPrintable(cut);
  EXPECT_EQ(cut, whole);
}

// A passage whose text is the run of blocks `blocks` (each block of that
// many bytes; blocks with nothing between them), on the document's third line.
QByteArray WithLongText(const std::vector<qsizetype>& blocks, bool apart) {
  QByteArray text;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    // With `apart` set, a single space stands between the blocks, which is enough to keep them
    // from being counted as one.
    if (k > 0) text += apart ? "]]> <![CDATA[" : "]]><![CDATA[";
    text += QByteArray(blocks[k], k % 2 ? 'b' : 'a');
  }
  return "<Root>\n<PodstawaPrawna>\n<Elem1 EaGuid=\"{A}\" IdUstawy=\"{A}\"><Title>T</Title><![CDATA[" + text +
         "]]></Elem1></PodstawaPrawna><PlikiPomocy/><ReferPodstawa/><ReferPliki/></Root>";
}

struct LongTextCase {
  const char* what;
  std::vector<qsizetype> blocks;
  bool apart;
  bool loads;
};

class LongTextBlockTest : public ::testing::TestWithParam<LongTextCase> {};

// Both readings refuse a block past the cap with the same message, and both
// read one at the cap alike.
TEST_P(LongTextBlockTest, BothReadingsGiveTheSameAnswer) {
  const LongTextCase& c = GetParam();
  const QByteArray document = WithLongText(c.blocks, c.apart);
  QString cut, whole;
  try {
    TLegalTextStore store(document);
    EXPECT_EQ(store.LegalBasisIndex().Count(), 1);
    // The size is the plain sum only where nothing stands between the blocks. Of the listed cases,
    // the single block at the cap gets this far, as the joined pair is refused in the constructor.
    if (!c.apart && store.LegalBasisIndex().Count() == 1) {
      EXPECT_EQ(store.LegalBasisIndex().At(0).FData.size(),
                std::accumulate(c.blocks.begin(), c.blocks.end(), qsizetype(0)));
    }
  } catch (const ELegalTextStoreError& e) {
    cut = e.Message();
  }
  try {
    TLegalTextStore store(document, TLegalTextParse::Whole);
  } catch (const ELegalTextStoreError& e) {
    whole = e.Message();
  }
  // A successful load leaves its message empty, so this also fails when only one of the readings
  // refuses the document.
  EXPECT_EQ(cut, whole) << c.what;
  EXPECT_EQ(cut.isEmpty(), c.loads) << c.what << ": " << qPrintable(cut);
  if (c.loads) {
    ExpectSameReading(document, c.what);
  } else {
    // The cap is spelled out in this text while the cases use kLegalTextMaxBlockBytes, so changing
    // the constant means changing this message too.
    EXPECT_EQ(cut, QStringLiteral("Błąd w dokumencie tekstów prawnych: blok CDATA w wierszu 3 jest dłuższy niż "
                                  "10000000 bajtów."));
  }
}

// Touching blocks count together: 6,000,000 + 6,000,000 = 12,000,000 bytes is over the cap of
// 10,000,000. The same two blocks with a space between them are measured one by one and load.
INSTANTIATE_TEST_SUITE_P(
    Documents, LongTextBlockTest,
    ::testing::Values(LongTextCase{"a block of 50 MB", {50'000'000}, false, false},
                      LongTextCase{"a block at the cap", {kLegalTextMaxBlockBytes}, false, true},
                      LongTextCase{"a block one byte past the cap", {kLegalTextMaxBlockBytes + 1}, false, false},
                      LongTextCase{"two blocks joined past the cap", {6'000'000, 6'000'000}, false, false},
                      LongTextCase{"two blocks apart, each within the cap", {6'000'000, 6'000'000}, true, true}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The loaded store is global state, so the test ends by freeing it and leaves none behind for
// other tests.
TEST(LegalTextStoreTest, TheLoadedStoreIsReplacedAndFreed) {
  LoadLegalTextStoreFrom(IndexingFixture());
  ASSERT_NE(LegalTextStore(), nullptr);
  EXPECT_GT(LegalTextStore()->LegalBasisIndex().Count(), 0);
  EXPECT_THROW(LoadLegalTextStoreFrom("<Root/>"), ELegalTextStoreError);
  EXPECT_NE(LegalTextStore(), nullptr);  // a failed load keeps the store
  FreeLegalTextStore();
  EXPECT_EQ(LegalTextStore(), nullptr);
}

// Mutated documents either load or stop with the store's error; a loaded
// one answers every look-up of its own records.
TEST(LegalTextStoreFuzz, MutatedDocumentsLoadOrFailCleanly) {
  koltar::testing::SeededMutator mutator(84, {"<Elem9 EaGuid=\"{X}\">", "</Childs>", "<![CDATA[", "]]>", "<Title>",
                                              "PRZYPIS", "TABELA", "<Childs>", "&lt;"},
                                         {IndexingFixture()});
  for (int run = 0; run < 1500; ++run) {
    const QByteArray input = mutator.Next();
    try {
      TLegalTextStore store(input);
      // The result may lie below i because a mutated document can repeat a guid: with the same
      // guid at 2 and 5, the look-up for record 5 may answer 2.
      for (const TLegalTextIndex* index : {&store.LegalBasisIndex(), &store.HelpIndex(), &store.FootnoteIndex()})
        for (int i = 0; i < index->Count(); ++i) ASSERT_LE(index->IndexOf(index->At(i).FGuid), i) << "run " << run;
    } catch (const ELegalTextStoreError&) {
    }
  }
}

TEST(LegalTextStoreFuzz, CutAndWholeReadingsAgreeOnMutatedDocuments) {
  // The snippets are marks that open or close blocks, comments, attributes and processing
  // instructions, where cutting by hand could part ways with the parser. The literal is split
  // before "7" because the digit would otherwise join the hex escape.
  koltar::testing::SeededMutator mutator(2017, {"<![CDATA[", "]]>", "\r\n", "<!--", "-->", "\"", "\xEE\x80\x80" "7",
                                                "\xC3", "<?x ", "?>"},
                                         {IndexingFixture(), WithText("a\r\nb")});
  for (int run = 0; run < 1500; ++run) {
    ExpectSameReading(mutator.Next(), "mutated", run);
    // A failed ASSERT inside ExpectSameReading leaves only that function, so the loop has to stop
    // itself or go on after the first mismatch.
    if (::testing::Test::HasFatalFailure()) return;
  }
}


}  // namespace

}  // namespace uDataWrap_test
