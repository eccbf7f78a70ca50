/*
 * Checks zlib compression and inflation on round trips, damaged streams and output limits.
 * ZLibInflate reports a TZLibResult and writes to the caller's buffer, while ZLibInflateOrThrow
 * returns the data or raises EZLibError, so the failure tests try both. Generated data and
 * mutations come from fixed seeds, so a failing case can be repeated.
 */
#include "vosk2lib/UVosk2ZLib.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace UVosk2ZLib_test {

namespace {

QByteArray SampleBytes(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator gen(1234);
  // The upper bound is exclusive, so the bytes are the 16 letters "a" to "p", about four bits of
  // information in each.
  for (qsizetype i = 0; i < n; ++i) b[i] = char(gen.bounded(0, 16) + 'a');  // compressible, not trivial
  return b;
}

class ZLibRoundTrip : public ::testing::TestWithParam<std::tuple<qsizetype, int>> {};

TEST_P(ZLibRoundTrip, InflateGivesBackTheInput) {
  const auto [size, level] = GetParam();
  const QByteArray input = SampleBytes(size);
  const QByteArray packed = ZLibCompress(input, level);
  ASSERT_GE(packed.size(), 2);
  EXPECT_EQ(quint8(packed[0]) & 0x0F, 8);  // zlib header: deflate
  EXPECT_EQ(ZLibInflateOrThrow(packed), input);
}

// -1 is zlib's default level, 0 stores without compressing and 9 packs hardest. Size 0 matters
// because empty input must still give a stream with a header.
INSTANTIATE_TEST_SUITE_P(SizesAndLevels, ZLibRoundTrip,
                         ::testing::Combine(::testing::Values(0, 1, 1000, 300000), ::testing::Values(-1, 0, 9)));

TEST(ZLib, BytesAfterTheStreamAreIgnored) {
  QByteArray packed = ZLibCompress("hello");
  // A zlib stream marks its own end, so the reader can stop there without knowing the length.
  packed.append("trailing garbage");
  EXPECT_EQ(ZLibInflateOrThrow(packed), QByteArray("hello"));
}

struct BadStream {
  const char* name;
  QByteArray bytes;
};

class ZLibDamaged : public ::testing::TestWithParam<BadStream> {};

TEST_P(ZLibDamaged, IsReportedNotCrashing) {
  QByteArray out;
  EXPECT_EQ(ZLibInflate(GetParam().bytes, out), TZLibResult::Corrupt);
  EXPECT_THROW(ZLibInflateOrThrow(GetParam().bytes), EZLibError);
}

QByteArray Truncated() {
  QByteArray p = ZLibCompress(SampleBytes(5000));
  return p.left(p.size() / 2);
}

QByteArray FlippedChecksum() {
  QByteArray p = ZLibCompress("some text to pack");
  // The last byte belongs to the Adler-32 checksum, so the data itself still inflates and only the
  // final check can fail. XOR with a non-zero value is certain to change it.
  p[p.size() - 1] = char(p[p.size() - 1] ^ 0x55);
  return p;
}

// "headeronly" has a valid two-byte header with nothing behind it, so it gets past the header
// check and fails for lack of data.
INSTANTIATE_TEST_SUITE_P(Inputs, ZLibDamaged,
                         ::testing::Values(BadStream{"empty", QByteArray()},
                                           BadStream{"notzlib", QByteArray("plain text, not packed")},
                                           BadStream{"headeronly", QByteArray("\x78\x9C", 2)},
                                           BadStream{"truncated", Truncated()},
                                           BadStream{"badchecksum", FlippedChecksum()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZLib, SizeLimitStopsABombAndKeepsAtMostTheLimit) {
  const QByteArray packed = ZLibCompress(QByteArray(1 << 20, 'x'));
  QByteArray out;
  EXPECT_EQ(ZLibInflate(packed, out, 1000), TZLibResult::TooLarge);
  // The buffer keeps the first 1000 bytes even though the call failed, so callers must look at the
  // result and not at the buffer.
  EXPECT_EQ(out.size(), 1000);
  EXPECT_THROW(ZLibInflateOrThrow(packed, 1000), EZLibError);
}

TEST(ZLib, OutputExactlyAtTheLimitIsAccepted) {
  const QByteArray packed = ZLibCompress(QByteArray(1000, 'x'));
  QByteArray out;
  EXPECT_EQ(ZLibInflate(packed, out, 1000), TZLibResult::Ok);
  EXPECT_EQ(out.size(), 1000);
}

TEST(ZLib, InflateAppendsToTheOutput) {
  QByteArray out("head:");
  // Existing content is kept, so a buffer that is used again has to be cleared by the caller.
  EXPECT_EQ(ZLibInflate(ZLibCompress("body"), out), TZLibResult::Ok);
  EXPECT_EQ(out, QByteArray("head:body"));
}

}  // namespace

namespace {

// Fixed-seed mutations of valid streams: every outcome is reported, none crashes,
// and no output exceeds the limit.
TEST(ZLibFuzz, MutatedStreamsAreHandled) {
  QRandomGenerator gen(20170101);
  const QByteArray seed = ZLibCompress(SampleBytes(4000), 9);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes = seed;
    const int edits = int(gen.bounded(1, 8));
    for (int e = 0; e < edits; ++e) {
      // The position is drawn from the current size, as earlier edits may have changed the length.
      const qsizetype at = gen.bounded(qsizetype(0), bytes.size());
      switch (gen.bounded(3)) {
        case 0: bytes[at] = char(gen.bounded(256)); break;
        case 1: bytes.remove(at, 1); break;
        default: bytes.insert(at, char(gen.bounded(256))); break;
      }
      // Leaves the edit loop, since an empty array has no position to draw; the breaks above leave
      // only the switch.
      if (bytes.isEmpty()) break;
    }
    QByteArray out;
    // The limit lies above the 4000 bytes of the seed, so a stream that is still intact can end in
    // Ok.
    const TZLibResult r = ZLibInflate(bytes, out, 5000);
    EXPECT_LE(out.size(), 5000);
    if (r == TZLibResult::Ok) {
      EXPECT_GT(out.size(), 0);
    }
  }
}

}  // namespace

}  // namespace UVosk2ZLib_test
