// The block container: exact bytes of what it writes, every flag combination
// read back, damaged containers refused with their codes, hand-edited text
// blocks repaired, and rewriting through the block event.

#include "ekspedonlib/engine/UE3K.h"
#include "testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <deque>
#include <tuple>
#include <vector>

namespace UE3K_test {

using namespace ekspedon;

namespace {

// A block header opens with these three bytes, so the damage helpers search for them to find where
// the first block starts.
const QByteArray kFE("\xFE\xFE\xFE");

QByteArray Abc() { return QByteArrayLiteral("abc"); }

// Payloads that live as long as the test program.
const QByteArray* Tmp(const QByteArray& bytes) {
  // A deque keeps references to its elements valid when another is pushed at the back, so pointers
  // handed out earlier still hold. A vector could move its elements while growing and leave them
  // dangling.
  static std::deque<QByteArray> keep;
  keep.push_back(bytes);
  return &keep.back();
}

// A container with the given blocks, written in memory.
QByteArray Build(const std::function<void(TE3KFile&)>& fill) {
  // A null byte array together with the writing flag gives a container with no file behind it,
  // whose result is taken from SavedBytes.
  TE3KFile f(static_cast<const QByteArray*>(nullptr), true);
  // The identifier is set before Clear. The exact-byte tests rely on it standing in the header
  // line as "E3K_V_1.0.0 F1 ".
  f.SetIdFile("F1");
  f.Clear();
  fill(f);
  return f.SavedBytes();
}

// Folds the two ways a problem shows into one number: the code of an EE3KError thrown while
// opening or reading, or else what Err holds at the end. A good read sets Err back to 0, so it
// speaks of the last block only, and blocksToRead decides which block is judged.
int ErrOf(const QByteArray& bytes, int blocksToRead = 1) {
  try {
    TE3KFile f(&bytes, false);
    for (int i = 0; i < blocksToRead; ++i) {
      QByteArray out;
      f.LoadBlock(&out);
    }
    return f.Err();
  } catch (const EE3KError& e) {
    return e.Code();
  }
}

// EXPECT is used because ASSERT works only in functions returning void. When the file can't be
// opened the failure is recorded and the result is an empty array.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

}  // namespace

TEST(UE3K, OneBinaryBlockOfAbcByteForByte) {
  const QByteArray bytes = Build([](TE3KFile& f) { f.AddBlock(Tmp(Abc()), false, {}, true, "A1"); });
  // The block header holds the identifier, the byte count 3 and the CRC, each followed by a blank,
  // then LF and the data. The literals are split after the marker bytes because "E3" would
  // otherwise be read as more hex digits of the \xFF or \xFD escape.
  const QByteArray expected = QByteArray("\xFF\xFF\xFF" "E3K_V_1.0.0 F1 \n") + kFE +
                              "E3K_Bin_V_1.0.0 A1 3 3403398717 \n" + "abc" + "\xFD\xFD\xFD" "E3K_00000001";
  EXPECT_EQ(bytes, expected);
}

// The trailer counts 0 blocks and follows the header line directly. A read at that point meets FD
// bytes where a block marker must stand, so it raises 11, the same code as for a wrong marker.
TEST(UE3K, EmptyContainerIsHeaderAndTrailer) {
  const QByteArray bytes = Build([](TE3KFile&) {});
  EXPECT_EQ(bytes, QByteArray("\xFF\xFF\xFF" "E3K_V_1.0.0 F1 \n\xFD\xFD\xFD" "E3K_00000000"));
  TE3KFile f(&bytes, false);
  EXPECT_EQ(f.BlockCount(), 0);
  EXPECT_EQ(f.IdFile(), QByteArray("F1"));
  QByteArray out;
  try {
    f.LoadBlock(&out);
    FAIL() << "the trailer is no block header";
  } catch (const EE3KError& e) {
    EXPECT_EQ(e.Code(), 11);
  }
}

// One combination of AddBlock's settings, with the type name it must produce in the header.
// Compression adds the letter Z and a password adds C, in that order, after Bin or UTF8.
struct FlagCase {
  bool compress;
  const char* passwd;
  bool binary;
  const char* type;
};

class UE3KFlags : public ::testing::TestWithParam<FlagCase> {};

// Writes the combination as the first of two blocks. The second block proves that the reader ends
// exactly at the next marker, whatever form the first one was stored in. No password is handed to
// the reader, yet the scrambled payload must come back whole.
TEST_P(UE3KFlags, WrittenTypeAndReadBackWithoutPassword) {
  const FlagCase c = GetParam();
  QByteArray payload;
  for (int i = 0; i < 500; ++i) payload += "wiersz " + QByteArray::number(i) + "\r\n";
  const QByteArray bytes = Build([&](TE3KFile& f) {
    f.AddBlock(&payload, c.compress, c.passwd, c.binary, "B1");
    f.AddBlock(Tmp(Abc()), false, {}, true, "B2");
  });
  EXPECT_TRUE(bytes.contains(QByteArray(kFE + "E3K_" + c.type + "_V_1.0.0 B1 "))) << c.type;
  TE3KFile f(&bytes, false);
  QByteArray out;
  EXPECT_EQ(f.LoadBlock(&out), QByteArray("B1"));
  EXPECT_EQ(out, payload);
  EXPECT_EQ(f.Err(), 0);
  EXPECT_EQ(f.InfoBlock().isCompress, c.compress);
  EXPECT_EQ(f.InfoBlock().isCrypt, *c.passwd != 0);
  // Eof turns true right after the last block is read, not after a failed further read. Loops of
  // the form "while not Eof, LoadBlock" depend on that.
  EXPECT_FALSE(f.Eof());
  QByteArray second;
  EXPECT_EQ(f.LoadBlock(&second), QByteArray("B2"));
  EXPECT_EQ(second, Abc());
  EXPECT_TRUE(f.Eof()) << "the trailer ends the container";
}

INSTANTIATE_TEST_SUITE_P(All, UE3KFlags,
                         ::testing::Values(FlagCase{false, "", true, "Bin"}, FlagCase{true, "", true, "BinZ"},
                                           FlagCase{false, "x", true, "BinC"}, FlagCase{true, "x", true, "BinZC"},
                                           FlagCase{true, "x", false, "UTF8ZC"}, FlagCase{false, "", false, "UTF8"}));

TEST(UE3K, FlagLettersAreReadInAnyOrder) {
  const QByteArray payload(64, 'q');
  QByteArray bytes = Build([&](TE3KFile& f) { f.AddBlock(&payload, true, "x", true, "Z"); });
  // Swaps the two flag letters and puts an x between them, which the reader must skip. The header
  // line also grows by one byte, so its end has to be found by the LF and not by a fixed length.
  bytes.replace("E3K_BinZC_", "E3K_BinCxZ_");
  TE3KFile f(&bytes, false);
  QByteArray out;
  f.LoadBlock(&out);
  EXPECT_EQ(out, payload);
  EXPECT_TRUE(f.InfoBlock().isCompress && f.InfoBlock().isCrypt);
}

TEST(UE3K, ScramblerAddsARunningValue) {
  // Zero bytes make the scrambled output equal to the added sequence itself. With 300 bytes the
  // sequence passes 255 and wraps, so byte 256 must equal byte 0; the casts to eight bits on both
  // sides express that.
  QByteArray data(300, '\0');
  TE3KFile::Scramble(data);
  for (int i = 0; i < data.size(); ++i) ASSERT_EQ(std::uint8_t(data[i]), std::uint8_t(TE3KFile::kScrambleStart + i));
  TE3KFile::Unscramble(data);
  EXPECT_EQ(data, QByteArray(300, '\0'));
}

// A string list is stored with one BOM in front and CR LF after each line, the last one included.
// Reading must drop the BOM and must not turn the final CR LF into an extra empty line.
TEST(UE3K, LinesAreUtf8WithBomAndCrLf) {
  const QStringList lines{QStringLiteral("Zażółć"), QStringLiteral("gęślą jaźń")};
  const QByteArray bytes = Build([&](TE3KFile& f) { f.AddBlock(&lines, false, {}, false, "T"); });
  EXPECT_TRUE(bytes.contains(QByteArray("\xEF\xBB\xBF" + lines[0].toUtf8() + "\r\n" + lines[1].toUtf8() + "\r\n")));
  TE3KFile f(&bytes, false);
  QStringList back;
  f.LoadBlock(&back);
  EXPECT_EQ(back, lines);
}

TEST(UE3K, TextBlockWithBomIsReadAsUtf8AndBinaryLeavesLines) {
  const QByteArray text = "\xEF\xBB\xBF" + QStringLiteral("ąę").toUtf8() + "\r\n";
  QByteArray bytes = Build([&](TE3KFile& f) {
    f.AddBlock(&text, false, {}, false, "T");
    f.AddBlock(Tmp(Abc()), false, {}, true, "B");
  });
  // Only the type name changes, so size and CRC still fit the data. With the type no longer saying
  // UTF8, the BOM in the data is what must make IsUTF8 true.
  bytes.replace("E3K_UTF8_", "E3K_Text_");
  TE3KFile f(&bytes, false);
  QStringList lines;
  f.LoadBlock(&lines);
  EXPECT_TRUE(f.InfoBlock().IsUTF8);
  EXPECT_EQ(lines, QStringList{QStringLiteral("ąę")});
  // The list starts with a known entry, because a binary block read into a list leaves it as it
  // was. A caller that reuses a list would otherwise take the previous block's lines for this
  // one's.
  QStringList untouched{QStringLiteral("keep")};
  f.LoadBlock(&untouched);
  EXPECT_EQ(untouched, QStringList{QStringLiteral("keep")});
}

// Damaged containers: the code raised (or left in Err without an exception).
struct Damage {
  const char* name;
  // Gets its own copy of the good container and returns the changed one, so the cases can't affect
  // each other.
  std::function<QByteArray(QByteArray)> change;
  int err;
  int blocks = 2;  // blocks read before Err is looked at
};

class UE3KDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(UE3KDamaged, GivesItsCode) {
  const QByteArray good = Build([](TE3KFile& f) {
    f.AddBlock(Tmp(QByteArray(100, 'x')), false, {}, true, "P");
    f.AddBlock(Tmp(QByteArray(100, 'y')), true, {}, true, "Z");
  });
  // The unchanged container must give 0 first. Otherwise a code seen on the next line might not
  // come from the change under test.
  EXPECT_EQ(ErrOf(good, 2), 0);
  EXPECT_EQ(ErrOf(GetParam().change(good), GetParam().blocks), GetParam().err) << GetParam().name;
}

// Changes one place only, while QByteArray's own replace by pattern would change every match, such
// as the version number in both block headers. If the pattern isn't found the bytes come back
// unchanged, and a case expecting an error then fails with 0.
QByteArray ReplaceFirst(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
  const qsizetype at = bytes.indexOf(from);
  return at < 0 ? bytes : bytes.replace(at, from.size(), to);
}

// The first block's identifier lengthened so that its header line, LF
// included, has `length` bytes.
QByteArray WithHeaderLength(QByteArray b, int length) {
  const qsizetype start = b.indexOf(kFE);
  const qsizetype lf = b.indexOf('\n', start);
  const int now = int(lf - start + 1);
  // The identifier P counts as 1 of the present bytes, so the new one needs 1 + length - now
  // letters. A line of 40 bytes stretched to 79 gets 40 letters, one old and 39 new. The three
  // marker bytes are part of the count.
  return ReplaceFirst(b, " P 100 ", " " + QByteArray(1 + length - now, 'P') + " 100 ");
}

// The codes group by place: 4 for the trailer, 2 for the file marker, 1 for the header line, 11
// for a block's marker or header length, 12 for a newer version, 10 for an unreadable type or
// size, 30 for data that disagrees with its header. The trailer takes 15 bytes: 3 marker bytes,
// "E3K_" and 8 digits. The long file header has 3 + 12 + 70 + 2 = 87 bytes. The quiet CRC case
// reads one block, since reading the good second one would reset Err.
INSTANTIATE_TEST_SUITE_P(
    All, UE3KDamaged,
    ::testing::Values(
        Damage{"no trailer", [](QByteArray b) { return b.left(b.size() - 15); }, 4},
        Damage{"trailer not a number", [](QByteArray b) -> QByteArray { return b.left(b.size() - 1) + "x"; }, 4},
        Damage{"too short for a trailer", [](QByteArray) { return QByteArray("1234567"); }, 4},
        Damage{"wrong file marker", [](QByteArray b) { return b.replace(0, 3, "\xFF\xFF\xFE"); }, 2},
        Damage{"header version", [](QByteArray b) { return ReplaceFirst(b, "V_1.0.0 F1", "V_1.x.0 F1"); }, 1},
        Damage{"header without its second space", [](QByteArray b) { return ReplaceFirst(b, "F1 \n", "F1\n"); }, 1},
        Damage{"header line longer than 72 bytes",
               [](QByteArray b) { return ReplaceFirst(b, "F1 \n", QByteArray(70, 'i') + " \n"); }, 1},
        Damage{"wrong block marker", [](QByteArray b) { return ReplaceFirst(b, kFE + "E3K_Bin", kFE + "E3X_Bin"); }, 11},
        Damage{"block header of 79 bytes", [](QByteArray b) { return WithHeaderLength(b, 79); }, 11},
        Damage{"block header of 78 bytes is fine", [](QByteArray b) { return WithHeaderLength(b, 78); }, 0},
        Damage{"newer block version", [](QByteArray b) { return ReplaceFirst(b, "Bin_V_1.0.0", "Bin_V_1.1.0"); }, 12},
        Damage{"newer major block version", [](QByteArray b) { return ReplaceFirst(b, "Bin_V_1.0.0", "Bin_V_2.0.0"); },
               12},
        Damage{"third version number not compared",
               [](QByteArray b) { return ReplaceFirst(b, "Bin_V_1.0.0", "Bin_V_1.0.9"); }, 0},
        Damage{"unknown type", [](QByteArray b) { return ReplaceFirst(b, "E3K_Bin_", "E3K_Xyz_"); }, 10},
        Damage{"size unreadable", [](QByteArray b) { return ReplaceFirst(b, " P 100 ", " P 1o0 "); }, 10},
        Damage{"size missing", [](QByteArray b) { return ReplaceFirst(b, " P 100 ", " P "); }, 10},
        Damage{"plain binary data shorter", [](QByteArray b) { return ReplaceFirst(b, " P 100 ", " P 90 "); }, 30},
        Damage{"packed data shorter than declared",
               [](QByteArray b) {
                 // Finds the number after the identifier Z, up to the next blank, and overwrites
                 // the whole of it with a size far larger than the container.
                 const qsizetype at = b.indexOf(" Z ") + 3;
                 const qsizetype end = b.indexOf(' ', at);
                 return b.replace(at, end - at, "99999999");
               },
               30},
        Damage{"plain CRC mismatch is quiet",
               [](QByteArray b) { return ReplaceFirst(b, QByteArray(100, 'x'), QByteArray(99, 'x') + 'X'); }, 30, 1},
        Damage{"packed CRC mismatch",
               [](QByteArray b) {
                 const qsizetype at = b.indexOf(" Z ") + 3;
                 const qsizetype sp = b.indexOf(' ', at);
                 // Changes the first digit of the CRC, choosing 2 if it was 1 and 1 otherwise, so
                 // the value is sure to differ. The header keeps its length, and nothing but the
                 // CRC can cause the error.
                 return b.replace(sp + 1, 1, b.mid(sp + 1, 1) == "1" ? "2" : "1");
               },
               30},
        Damage{"packed data not a zlib stream",
               [](QByteArray b) {
                 const qsizetype at = b.indexOf(" Z ");
                 const qsizetype lf = b.indexOf('\n', at);
                 // The byte after the LF is the first of the packed data. The letter q is 0x71,
                 // and its low four bits are not the 8 that a zlib stream starts with.
                 b[lf + 1] = 'q';
                 return b;
               },
               30}));

TEST(UE3K, PackedBlockWithWrongCrcIsStillInflated) {
  const QByteArray payload(1000, 'k');
  QByteArray bytes = Build([&](TE3KFile& f) { f.AddBlock(&payload, true, {}, true, "Z"); });
  const qsizetype at = bytes.indexOf(" Z ") + 3;
  const qsizetype sp = bytes.indexOf(' ', at);
  bytes.replace(sp + 1, 1, bytes.mid(sp + 1, 1) == "1" ? "2" : "1");
  TE3KFile f(&bytes, false);
  QByteArray out;
  // No exception comes and the payload is complete, so Err is the only sign of the mismatch.
  // Callers have to look at it after each LoadBlock.
  f.LoadBlock(&out);
  EXPECT_EQ(f.Err(), 30);
  EXPECT_EQ(out, payload);
}

TEST(UE3K, TextEditedLongerIsDeliveredUpToTheNextBlock) {
  const QStringList lines{QStringLiteral("pierwszy"), QStringLiteral("drugi")};
  QByteArray bytes = Build([&](TE3KFile& f) {
    f.AddBlock(&lines, false, {}, false, "T");
    f.AddBlock(Tmp(Abc()), false, {}, true, "B");
  });
  bytes = ReplaceFirst(bytes, "drugi", "drugi dopisany");
  TE3KFile f(&bytes, false);
  QStringList back;
  f.LoadBlock(&back);
  EXPECT_EQ(f.Err(), 30);
  EXPECT_EQ(back, (QStringList{QStringLiteral("pierwszy"), QStringLiteral("drugi dopisany")}));
  QByteArray next;
  EXPECT_EQ(f.LoadBlock(&next), QByteArray("B"));
  EXPECT_EQ(next, Abc());
  EXPECT_EQ(f.Err(), 0);
  EXPECT_TRUE(f.Eof());
}

TEST(UE3K, LastTextBlockEditedLongerStopsAtTheTrailer) {
  const QStringList lines{QStringLiteral("jedyny")};
  QByteArray bytes = Build([&](TE3KFile& f) { f.AddBlock(&lines, false, {}, false, "T"); });
  // No block follows here, so the FD marker of the trailer must end the text just as a block
  // marker would.
  bytes = ReplaceFirst(bytes, "jedyny", "jedyny wiersz");
  TE3KFile f(&bytes, false);
  QStringList back;
  f.LoadBlock(&back);
  EXPECT_EQ(f.Err(), 30);
  EXPECT_EQ(back, QStringList{QStringLiteral("jedyny wiersz")});
  EXPECT_TRUE(f.Eof());
}

TEST(UE3K, TextEditedShorterIsCutAtTheNextMarker) {
  const QStringList lines{QStringLiteral("pierwszy"), QStringLiteral("drugi wiersz")};
  QByteArray bytes = Build([&](TE3KFile& f) {
    f.AddBlock(&lines, false, {}, false, "T");
    f.AddBlock(Tmp(Abc()), false, {}, true, "B");
    f.AddBlock(Tmp("def"), false, {}, true, "C");
  });
  // The text is now 7 bytes shorter than its header says, so the old size would reach past the
  // next block's marker and its "E3K_". The reader must cut at the marker and continue from there,
  // or block B would be lost.
  bytes = ReplaceFirst(bytes, "drugi wiersz", "drugi");
  TE3KFile f(&bytes, false);
  QStringList back;
  f.LoadBlock(&back);
  EXPECT_EQ(f.Err(), 30);
  EXPECT_EQ(back, (QStringList{QStringLiteral("pierwszy"), QStringLiteral("drugi")}));
  QByteArray next;
  EXPECT_EQ(f.LoadBlock(&next), QByteArray("B"));
  EXPECT_EQ(next, Abc());
  next.clear();
  EXPECT_EQ(f.LoadBlock(&next), QByteArray("C"));
  EXPECT_TRUE(f.Eof());
}

TEST(UE3K, FileSaveWritesThroughATemporaryAndKeepsWriteProtectedFiles) {
  const QString dir = koltar::testing::MakeTempDir();
  const QString path = dir + "/a.e3k";
  {
    // Save isn't called: the file is complete on disk once f goes out of scope.
    TE3KFile f(path, true);
    f.AddBlock(Tmp(Abc()), false, {}, true, "A1");
  }
  const QByteArray written = ReadFile(path);
  EXPECT_TRUE(written.endsWith("\xFD\xFD\xFD" "E3K_00000001"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"a.e3k"}) << "no temporary file stays behind";

  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  {
    TE3KFile r(path, false);
    EXPECT_TRUE(r.FileReadOnly());
    QByteArray out;
    r.LoadBlock(&out);
    EXPECT_EQ(out, Abc());
  }
  {
    TE3KFile w(path, true);
    EXPECT_TRUE(w.FileReadOnly());
    // The write to a protected file is dropped without an error, both in Save and when w is
    // destroyed, so a caller learns of it only through FileReadOnly. The file is compared after
    // the scope ends to cover both.
    w.AddBlock(Tmp("other"), false, {}, true, "B");
    EXPECT_NO_THROW(w.Save());
  }
  EXPECT_EQ(ReadFile(path), written);
}

TEST(UE3K, SaveIntoAMissingFolderRaises) {
  TE3KFile f(koltar::testing::MakeTempDir() + "/nie/ma/a.e3k", true);
  EXPECT_THROW(f.Save(), EE3KError);
}

TEST(UE3K, MissingFileGivesAnEmptyContainer) {
  // A path without a file isn't an error. Eof is true at once, so a reading loop runs zero times.
  TE3KFile f(koltar::testing::MakeTempDir() + "/brak.e3k", false);
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.Position(), -1);
}

TEST(UE3K, TrailerMessageNamesTheDocumentForStreams) {
  // Two bytes can't hold the 15-byte trailer, so the constructor itself throws. The message is
  // compared word for word.
  const QByteArray bytes("xx");
  try {
    TE3KFile f(&bytes, false);
    FAIL();
  } catch (const EE3KError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Uszkodzony plik Dokumentu - brak poprawnego zakończenia pliku !"));
  }
}

TEST(UE3K, GeneratedIdentifiersAreUniqueAndFitTheHeader) {
  TE3KFile f(static_cast<const QByteArray*>(nullptr), true);
  QSet<QByteArray> ids;
  // Each block has the same content, so the identifiers can't owe their difference to the data.
  for (int i = 0; i < 50; ++i) ids.insert(f.AddBlock(Tmp(Abc()), false, {}, true));
  EXPECT_EQ(ids.size(), 50);
  // With 29 characters the longest header still fits into 78 bytes: 3 for the marker, 19 for
  // "E3K_UTF8ZC_V_1.0.0 ", 30 for the identifier and its blank, 11 for a ten-digit size, 12 for
  // the CRC, blank and LF make 75.
  for (const QByteArray& id : ids) EXPECT_LT(id.size(), 30);
}

// ---- Update ------------------------------------------------------------------------

namespace {

// One plain, one packed and one password block. The identifiers are fixed because a second call
// must give the same bytes for the check that an update leaves its source alone.
QByteArray ThreeBlocks() {
  return Build([](TE3KFile& f) {
    f.AddBlock(Tmp("one"), false, {}, true, "A");
    f.AddBlock(Tmp(QByteArray(200, 't')), true, {}, true, "B");
    f.AddBlock(Tmp("three"), false, "pw", true, "C");
  });
}

// (id, content, packed) of every block.
std::vector<std::tuple<QByteArray, QByteArray, bool>> Blocks(const QByteArray& bytes) {
  std::vector<std::tuple<QByteArray, QByteArray, bool>> out;
  TE3KFile f(&bytes, false);
  while (!f.Eof()) {
    QByteArray data;
    const QByteArray id = f.LoadBlock(&data);
    out.emplace_back(id, data, f.InfoBlock().isCompress);
  }
  // InfoBlock above describes the block loaded last, so it is read before the next LoadBlock. The
  // count kept by the container must then match the number of blocks really found.
  EXPECT_EQ(f.BlockCount(), int(out.size()));
  return out;
}

}  // namespace

TEST(UE3K, UpdateToANewNameWithAllFourActions) {
  const QString dir = koltar::testing::MakeTempDir();
  const QString src = dir + "/src.e3k";
  {
    QFile out(src);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ThreeBlocks());
  }
  // Remembers across calls what the event has done: 0 at the start, -1 after the insertion, 1
  // after the appended block. Insert makes the event come again for the same block B, and at the
  // end it comes with an empty identifier until nothing is supplied. Without this state both would
  // repeat.
  int appended = 0;
  {
    TE3KFile f(src, false);
    f.SetOnGetBlock([&](TE3KFile*, const QByteArray& id, QByteArray& stream, QStringList& lines, bool& binary,
                        TE3KAction& action) {
      if (id == "A") {
        action = TE3KAction::a3k_Update;
        stream = "ONE";
      } else if (id == "B" && stream.isEmpty() && appended == 0) {
        action = TE3KAction::a3k_Insert;
        stream = "inserted";
        appended = -1;
      } else if (id == "C") {
        action = TE3KAction::a3k_Delete;
      } else if (id.isEmpty() && appended >= -1 && appended < 1) {
        lines = QStringList{"dopisany"};
        binary = false;
        appended = 1;
      }
    });
    f.Update(dir + "/dst.e3k", true, TE3KDefaultMode::dm_Bin);
  }
  const auto blocks = Blocks(ReadFile(dir + "/dst.e3k"));
  // Three blocks, less the deleted C, plus one inserted and one appended. ASSERT stops here on a
  // wrong count, as the lines below index the vector.
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(std::get<0>(blocks[0]), QByteArray("A"));
  EXPECT_EQ(std::get<1>(blocks[0]), QByteArray("ONE"));
  EXPECT_FALSE(std::get<2>(blocks[0]));
  EXPECT_EQ(std::get<1>(blocks[1]), QByteArray("inserted"));
  EXPECT_TRUE(std::get<2>(blocks[1])) << "an inserted block takes the current block's packing";
  EXPECT_EQ(std::get<0>(blocks[2]), QByteArray("B"));
  EXPECT_EQ(std::get<1>(blocks[2]), QByteArray(200, 't'));
  EXPECT_EQ(std::get<1>(blocks[3]), QByteArray("\xEF\xBB\xBF" "dopisany\r\n"));
  EXPECT_TRUE(std::get<2>(blocks[3])) << "appended blocks are packed as asked";
  EXPECT_EQ(ReadFile(src), ThreeBlocks()) << "the source stays";
}

TEST(UE3K, UpdateInPlaceRewritesTheFileAndItsTrailer) {
  const QString path = koltar::testing::MakeTempDir() + "/in.e3k";
  {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ThreeBlocks());
  }
  {
    TE3KFile f(path, false);
    f.SetOnGetBlock([](TE3KFile*, const QByteArray& id, QByteArray&, QStringList&, bool&, TE3KAction& action) {
      // Leaving action untouched for the other blocks copies them.
      if (id == "B") action = TE3KAction::a3k_Delete;
    });
    f.Update(path, false, TE3KDefaultMode::dm_Text);
    QByteArray first;
    f.LoadBlock(&first);
    EXPECT_EQ(first, QByteArray("one")) << "the container reads on after the rewrite";
  }
  const QByteArray bytes = ReadFile(path);
  EXPECT_TRUE(bytes.endsWith("E3K_00000002"));
  const auto blocks = Blocks(bytes);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(std::get<1>(blocks[1]), QByteArray("three")) << "copied unscrambled";
  // The copied block C is no longer marked as scrambled, so its password setting doesn't survive
  // an update.
  EXPECT_FALSE(bytes.contains("BinC"));
}

TEST(UE3K, UpdateWithoutEventCopiesEveryBlock) {
  const QByteArray src = ThreeBlocks();
  TE3KFile f(&src, false);
  // An empty target name keeps the result in memory, where SavedBytes returns it.
  f.Update(QString(), false, TE3KDefaultMode::dm_Bin);
  const auto blocks = Blocks(f.SavedBytes());
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(std::get<1>(blocks[2]), QByteArray("three"));
}

TEST(UE3K, FailedUpdateLeavesNoNewFile) {
  QByteArray src = ThreeBlocks();
  // The unsupported version sits in the last block, so the error comes after A and B have been
  // processed. The target must still not appear.
  src = ReplaceFirst(src, "_V_1.0.0 C ", "_V_9.0.0 C ");
  const QString dst = koltar::testing::MakeTempDir() + "/dst.e3k";
  TE3KFile f(&src, false);
  EXPECT_THROW(f.Update(dst, false, TE3KDefaultMode::dm_Bin), EE3KError);
  EXPECT_FALSE(QFile::exists(dst));
}

}  // namespace UE3K_test
