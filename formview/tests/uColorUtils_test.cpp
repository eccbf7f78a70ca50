#include "formview/uColorUtils.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(AddMessageTypeRec(TMessageTypeRec::Create(TMessageTypeEnum::mteLow, 1, 2, 3, 4, 5, false, false)), 3);
  EXPECT_EQ(MessageTypeRecs().size(), size);
  EXPECT_EQ(MakeAlphaColor(228, 251, 228, 255), TFieldColors::FieldOrderGreen);
}

TEST(ColorUtils, DefaultGradientRunsFromBottomToTop) {
  QImage img(10, 100, QImage::Format_ARGB32);
  QPainter p(&img);
  p.fillRect(img.rect(), SetDefaultGradient());
  p.end();
  EXPECT_EQ(img.pixel(5, 99), 0xFFDDE7F5u) << std::hex << img.pixel(5, 99);
  EXPECT_EQ(img.pixel(5, 0), 0xFFF4FCFEu) << std::hex << img.pixel(5, 0);
}

}  // namespace

}  // namespace uColorUtils_test
