// Fixed-seed mutation runs of the block-container and archive readers:
// whatever the bytes, reading either delivers data or raises the reader's
// own error, never reads past the end, crashes or hangs.

#include "ekspedonlib/engine/UE3K.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

namespace E3KHTAFuzz_test {


using namespace ekspedon;

namespace {

// Each marker is split from "E3K_" because E is a hex digit: in one literal the escape would
// swallow it. The numbers go below zero and past 32 and 64 bits to reach the edges of length
// fields.
const char* const kTokens[] = {
    "\xFE\xFE\xFE" "E3K_", "\xFD\xFD\xFD" "E3K_", "\xFF\xFF\xFF" "E3K_", "E3K_Bin_V_1.0.0 ", "E3K_UTF8ZC_V_1.0.0 ",
    "E3K_TextZ_V_1.0.0 ", "V_65535.0.0 ", "V_1.0.0 ", " 99999999999999999999 ", " -5 ", " 4294967296 ", " 0 ",
    "\n", "\r\n", "HTA01", "=5,3\r\n", "=0,999999\r\n", "=-1,2\r\n", "000011", "999999", "\xEF\xBB\xBF", "%20",
    "00000001", "00000000", "x\x9c", " ",
};

std::vector<QByteArray> Tokens() { return {std::begin(kTokens), std::end(kTokens)}; }

// A mutated input, now and then also cut short.
QByteArray Mutate(koltar::testing::SeededMutator& m, const QByteArray& seed) {
  QByteArray data = m.Mutate(seed);
  // The + 1 keeps the bound passed to Pick at least 1 when the mutated data is empty.
  if (m.Pick(4) == 0) data.truncate(m.Pick(int(data.size()) + 1));
  return data;
}

QByteArray SeedContainer() {
  TE3KFile f(static_cast<const QByteArray*>(nullptr), true);
  const QByteArray bin("abc");
  const QByteArray packed(300, 'p');
  const QStringList lines{QStringLiteral("wiersz pierwszy"), QStringLiteral("drugi")};
  f.AddBlock(&lines, false, {}, false, "T");
  f.AddBlock(&bin, false, {}, true, "B");
  f.AddBlock(&packed, true, "pw", true, "Z");
  return f.SavedBytes();
}

QByteArray SeedArchive() {
  const QByteArray text = "\xEF\xBB\xBF" + QStringLiteral("zażółć").toUtf8();
  // Offsets count the 5 bytes of HTA01: "abc" sits at 5 and the 13-byte text at 8. The index is 27
  // bytes long, so the archive ends in 000027.
  QByteArray index = "a.txt=5,3\r\nb\\c d.htm=8," + QByteArray::number(text.size()) + "\r\n";
  return "HTA01abc" + text + index + QByteArray::number(index.size()).rightJustified(6, '0');
}

void ReadContainer(const QByteArray& bytes) {
  try {
    TE3KFile f(&bytes, false);
    for (int guard = 0; !f.Eof() && guard < 100; ++guard) {
      const std::int64_t before = f.Position();
      QStringList lines;
      QByteArray data;
      if (guard % 2) f.LoadBlock(&lines); else f.LoadBlock(&data);
      // A 100-byte input may give 111000 bytes at most, so a corrupted length cannot pass as a
      // huge block. On odd turns data stays empty and the check holds trivially.
      ASSERT_LE(data.size(), bytes.size() * 1100 + 1000);
      ASSERT_NE(f.Position(), before) << "reading moves on";
    }
  } catch (const EE3KError&) {
  }
}

// Copies each listed entry by the name before its "=". The inner handler lets the next entries be
// tried after a bad one; EE3KError is expected too, because the input may be an archive wrapped in
// a container.
void ReadArchive(const QByteArray& bytes) {
  try {
    tHTAFile hta;
    hta.LoadFromStream(&bytes);
    for (const QString& line : hta.HTAList()) {
      QByteArray out;
      try {
        hta.CopyToStream(&out, line.section(QLatin1Char('='), 0, 0));
      } catch (const EHTAError&) {
      }
      ASSERT_LE(out.size(), bytes.size() * 2);
    }
  } catch (const EHTAError&) {
  } catch (const EE3KError&) {
  }
}

}  // namespace

TEST(E3KHTAFuzz, MutatedContainersNeverBreakTheReader) {
  const QByteArray seed = SeedContainer();
  koltar::testing::SeededMutator m(22, Tokens(), {seed});
  ReadContainer(seed);
  for (int i = 0; i < 3000; ++i) ReadContainer(Mutate(m, seed));
}

TEST(E3KHTAFuzz, MutatedArchivesNeverBreakTheReader) {
  const QByteArray seed = SeedArchive();
  TE3KFile wrap(static_cast<const QByteArray*>(nullptr), true);
  wrap.AddBlock(&seed, true, {}, true, "H");
  const QByteArray wrapped = wrap.SavedBytes();
  koltar::testing::SeededMutator m(131, Tokens(), {seed, wrapped});
  // Mutating both forms reaches the archive reader directly and through the container layer.
  for (int i = 0; i < 2000; ++i) {
    ReadArchive(Mutate(m, seed));
    ReadArchive(Mutate(m, wrapped));
  }
}

}  // namespace E3KHTAFuzz_test
