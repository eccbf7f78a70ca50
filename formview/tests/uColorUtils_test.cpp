/*
 * Checks the table of message types with its colours, the default gradient, and the height of
 * wrapped message texts. Types with a record bring their own colours and font, while mteNull has
 * none and falls back to a zero colour or to the caller's font.
 */
#include "formview/uColorUtils.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace uColorUtils_test {

namespace {

TEST(ColorUtils, MessageTypeTable) {
  TMessageTypeRec rec;
  EXPECT_FALSE(GetMessageTypeRec(TMessageTypeEnum::mteNull, rec));
  ASSERT_TRUE(GetMessageTypeRec(TMessageTypeEnum::mteHigh, rec));
  EXPECT_EQ(rec.TextColor, 0xFFFFFFFFu);
  EXPECT_EQ(rec.BackGroundColor, 0xFFFF6347u);
  EXPECT_TRUE(rec.Bold);
  EXPECT_EQ(GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteInfo), 0xFFA7EEFAu);
  EXPECT_EQ(GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteNull), 0u);
  EXPECT_EQ(GetMessageTypeUnfocusColor(TMessageTypeEnum::mteMid), 0xFFFFB7A7u);
  const auto size = MessageTypeRecs().size();
  // Adding a record for mteLow must return place 3 and leave the table at its size, so the type is
  // not entered twice.
  EXPECT_EQ(AddMessageTypeRec(TMessageTypeRec::Create(TMessageTypeEnum::mteLow, 1, 2, 3, 4, 5, false, false)), 3);
  EXPECT_EQ(MessageTypeRecs().size(), size);
  EXPECT_EQ(MakeAlphaColor(228, 251, 228, 255), TFieldColors::FieldOrderGreen);
}

TEST(ColorUtils, DefaultGradientRunsFromBottomToTop) {
  QImage img(10, 100, QImage::Format_ARGB32);
  QPainter p(&img);
  p.fillRect(img.rect(), SetDefaultGradient());
  p.end();
  // Row 99 is the bottom of the image and row 0 its top, so the two ends of the gradient must hold
  // their exact colours.
  EXPECT_EQ(img.pixel(5, 99), 0xFFDDE7F5u) << std::hex << img.pixel(5, 99);
  EXPECT_EQ(img.pixel(5, 0), 0xFFF4FCFEu) << std::hex << img.pixel(5, 0);
}

// A typed text is measured in its type's font whatever the fallback, and
// a text without a type record in the fallback each time.
TEST(ColorUtils, MessageTextHeight) {
  ClearMessageTextHeights();
  const QString text = QStringLiteral("Kwota przychodu nie może być mniejsza od kwoty dochodu wykazanej w zeznaniu");
  TMessageTypeRec rec;
  ASSERT_TRUE(GetMessageTypeRec(TMessageTypeEnum::mteHigh, rec));
  // The expected height comes from the type's own font, wrapped at 120 pixels. The 100000 is
  // merely a height large enough not to limit the text.
  const int typed = QFontMetrics(MessageTypeFont(rec))
                        .boundingRect(QRect(0, 0, 120, 100000), Qt::AlignLeft | Qt::TextWordWrap, text)
                        .height();
  QFont small, large;
  small.setPixelSize(6);
  large.setPixelSize(40);
  EXPECT_EQ(MessageTextHeight(TMessageTypeEnum::mteHigh, small, 120, text), typed);
  EXPECT_EQ(MessageTextHeight(TMessageTypeEnum::mteHigh, large, 120, text), typed);
  const int s = MessageTextHeight(TMessageTypeEnum::mteNull, small, 120, text);
  const int l = MessageTextHeight(TMessageTypeEnum::mteNull, large, 120, text);
  EXPECT_LT(s, l);
  // Half the width wraps the same text onto more lines, so a height already measured for 120 must
  // not answer for 60.
  EXPECT_GT(MessageTextHeight(TMessageTypeEnum::mteHigh, small, 60, text), typed);
}

}  // namespace

}  // namespace uColorUtils_test
