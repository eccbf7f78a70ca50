/*
 * Checks the MD5 class and its shortcuts for strings and streams against known digests. Text and
 * raw bytes feed one running state through Update; Final closes it, and Init is needed before new
 * data counts. Where no published digest fits, the expected value comes from hashing the UTF-8
 * bytes directly.
 */
#include "vosk2lib/MessageDigest_5.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace MessageDigest_5_test {

namespace {

struct Md5Case {
  const char* text;
  const char* digest;
};

class MD5StringTest : public ::testing::TestWithParam<Md5Case> {};

// RFC 1321, appendix A.5, in upper case.
TEST_P(MD5StringTest, GivesTheRfcValues) {
  EXPECT_EQ(MD5String(QString::fromUtf8(GetParam().text)), QLatin1String(GetParam().digest));
}

// The last text has 80 bytes and so runs past one 64-byte MD5 block; the others fit into a single
// block.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, MD5StringTest,
    ::testing::Values(Md5Case{"", "D41D8CD98F00B204E9800998ECF8427E"},
                      Md5Case{"a", "0CC175B9C0F1B6A831C399E269772661"},
                      Md5Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                      Md5Case{"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
                      Md5Case{"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
                      Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                              "57EDF4A22BE3C955AC49DA2E2107B67A"}));

TEST(MD5, TextIsHashedAsUtf8WithoutByteOrderMark) {
  // Six characters make ten bytes, as four of them take two each; a byte order mark would add
  // three more and change the digest.
  const QString text = QStringLiteral("zażółć");
  const QByteArray utf8 = text.toUtf8();
  TMD5 md5;
  md5.Update(utf8.constData(), std::size_t(utf8.size()));
  EXPECT_EQ(MD5String(text), md5.AsString());
}

// A long text is converted a piece at a time: a surrogate pair, a lone
// half of one and a character of two or three bytes at every place around a
// piece's end give the digest of the whole text's UTF-8.
TEST(MD5, ALongTextHasTheDigestOfItsWholeUtf8) {
  // The lone halves are written as hex escapes because C++ refuses surrogates as universal
  // character names. For them the expected digest follows whatever toUtf8 puts in their place.
  for (const char16_t* special : {u"\U0001F600", u"\xD83D", u"\xDE00", u"\xD83D\xD83D", u"ż", u"€"}) {
    // The offsets surround 16384. A pair placed at 16383 has its first half before that point and
    // its second half after it. If the piece size changes, this range must move with it.
    for (qsizetype at = 16380; at <= 16388; ++at) {
      QString text(40000, u'a');
      // Replaces as many units as it inserts, so the length stays 40000.
      text.replace(at, qsizetype(std::char_traits<char16_t>::length(special)), QString::fromUtf16(special));
      const QByteArray utf8 = text.toUtf8();
      TMD5 whole;
      whole.Update(utf8.constData(), std::size_t(utf8.size()));
      ASSERT_EQ(MD5String(text), whole.AsString()) << "at " << at;
    }
  }
}

TEST(MD5, PiecewiseUpdatesEqualOneUpdate) {
  auto md5 = GetMD5();
  md5->Update(QStringLiteral("mess"));
  md5->Update("age ", 4);
  // A null string adds nothing, so the pieces still join to "message digest".
  md5->Update(QString());
  md5->Update(QStringLiteral("digest"));
  EXPECT_EQ(md5->AsString(), QLatin1String("F96B697D7CB7938D525A2F31AAF161D0"));
}

TEST(MD5, AsGuidKeepsTheDigestOrder) {
  auto md5 = GetMD5();
  md5->Update(QStringLiteral("abc"));
  // The bytes are printed in digest order. The Windows GUID layout would swap them within the
  // first three groups, and the text would begin with 98500190.
  EXPECT_EQ(md5->AsGUID(), QLatin1String("{90015098-3CD2-4FB0-D696-3F7D28E17F72}"));
}

TEST(MD5, FinalIsStableAndInitStartsOver) {
  auto md5 = GetMD5();
  md5->Update(QStringLiteral("abc"));
  const QByteArray first = md5->Final();
  EXPECT_EQ(first.size(), 16);
  md5->Update(QStringLiteral("more"));  // after Final: ignored
  EXPECT_EQ(md5->Final(), first);
  EXPECT_EQ(md5->AsString(), QLatin1String("900150983CD24FB0D6963F7D28E17F72"));
  md5->Init();
  // This is the digest of empty input, so nothing of "abc" is left after Init.
  EXPECT_EQ(md5->AsString(), QLatin1String("D41D8CD98F00B204E9800998ECF8427E"));
}

TEST(MD5, StreamHexHashesFromTheCurrentPosition) {
  QByteArray data("xxabc");
  QBuffer buffer(&data);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  buffer.seek(2);
  // Skips "xx" and hashes "abc". The device is left at its end and not rewound, so the second call
  // hashes nothing.
  EXPECT_EQ(MD5StreamHex(buffer), QLatin1String("900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_EQ(MD5StreamHex(buffer), QLatin1String("D41D8CD98F00B204E9800998ECF8427E"));  // at the end
}

TEST(MD5, StreamHexOfAnUnreadableDeviceIsEmpty) {
  // Never opened, so it cannot be read. The empty answer keeps this failure apart from an empty
  // stream, which has a digest of its own.
  QBuffer closed;
  EXPECT_TRUE(MD5StreamHex(closed).isEmpty());
}

}  // namespace

}  // namespace MessageDigest_5_test
