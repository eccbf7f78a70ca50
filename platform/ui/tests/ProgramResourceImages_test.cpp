/*
 * Checks where a numbered series ends, that frames are decoded by content, and which exception
 * each kind of failure raises.
 */
#include "platform/ui/ProgramResourceImages.h"

#include "platform/ProgramResources.h"
#include "platform/ui/ImageDecodeError.h"

#include <gtest/gtest.h>

namespace ProgramResourceImages_test {

namespace {

TEST(ProgramResourceImages, ASeriesEndsAtItsFirstGap) {
  const QList<QImage> frames = LoadResourceBitmaps(QStringLiteral("Album%s_GIF"));
  ASSERT_EQ(frames.size(), 5);
  EXPECT_EQ(frames[2].size(), QSize(3, 2));  // a PNG under a "_GIF" name
  EXPECT_EQ(frames[0].size(), QSize(1, 1));
  // With no frame 0 the answer is an empty list, not an exception.
  EXPECT_TRUE(LoadResourceBitmaps(QStringLiteral("Brak%s_GIF")).isEmpty());
}

TEST(ProgramResourceImages, AFrameThatIsNoPictureRaises) {
  EXPECT_THROW(LoadResourceBitmaps(QStringLiteral("Broken%s_GIF")), EImageDecodeError);
  // A missing name already fails in the resource lookup, before decoding.
  EXPECT_THROW(LoadResourceBitmap(QStringLiteral("Brak_PNG")), EResourceNotFound);
}

}  // namespace

}  // namespace ProgramResourceImages_test
