/*
 * Checks TCRC32 against known values by feeding it bytes directly, from a stream and as a list of
 * lines. The expected figures are the register as it stands, so the usual check value 0xCBF43926
 * for "123456789" appears here as its complement 0x340BC6D9.
 */
#include "vosk2lib/ekspedon/UCRC.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace UCRC_test {

namespace {

using ekspedon::TCRC32;

// QBuffer needs a non-const array, so the bytes are copied first.
std::uint32_t CrcOfStream(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  TCRC32 crc;
  crc.SetStream(&buffer);
  return crc.CRC();
}

struct CrcCase {
  QByteArray bytes;
  std::uint32_t register_;
};

class CrcTest : public ::testing::TestWithParam<CrcCase> {};

// The register without the final inversion: the complement of the common CRC-32.
TEST_P(CrcTest, GivesTheUninvertedRegister) { EXPECT_EQ(CrcOfStream(GetParam().bytes), GetParam().register_); }

INSTANTIATE_TEST_SUITE_P(Values, CrcTest,
                         ::testing::Values(CrcCase{QByteArray("123456789"), 0x340BC6D9u},
                                           CrcCase{QByteArray("abc"), 3403398717u},
                                           CrcCase{QByteArray(), 0xFFFFFFFFu},
                                           CrcCase{QByteArray("The quick brown fox jumps over the lazy dog"),
                                                   ~0x414FA339u}));

TEST(CRC32, FeedsChainUntilClear) {
  TCRC32 crc;
  crc.Update("123456789");
  EXPECT_EQ(crc.CRC(), 0x340BC6D9u);
  // Feeding continues from the current register, so two updates must equal one over the joined
  // text.
  crc.Update("123456789");
  TCRC32 whole;
  whole.Update("123456789123456789");
  EXPECT_EQ(crc.CRC(), whole.CRC());
  crc.Clear();
  EXPECT_EQ(crc.CRC(), 0xFFFFFFFFu);
  // Null sources leave the cleared register as it is.
  crc.SetStream(nullptr);
  crc.SetLines(nullptr);
  EXPECT_EQ(crc.CRC(), 0xFFFFFFFFu);
}

TEST(CRC32, StreamIsReadFromItsCurrentPosition) {
  QByteArray data("xx123456789");
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(2);
  TCRC32 crc;
  crc.SetStream(&buffer);
  EXPECT_EQ(crc.CRC(), 0x340BC6D9u);
}

TEST(CRC32, LinesAreUtf16LeWithCrLf) {
  const QStringList lines{QStringLiteral("ab"), QStringLiteral("ą")};
  TCRC32 fromLines;
  fromLines.SetLines(&lines);
  TCRC32 fromBytes;
  // The length 14 is explicit because of the zero bytes: seven UTF-16 units, with U+0105 stored as
  // 05 01.
  fromBytes.Update(QByteArray("a\0b\0\r\0\n\0\x05\x01\r\0\n\0", 14));
  EXPECT_EQ(fromLines.CRC(), fromBytes.CRC());
}

}  // namespace

}  // namespace UCRC_test
