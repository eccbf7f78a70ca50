/*
 * Checks that the program's icons load from its resources, that they are 72 different pictures,
 * and that a few named ones come from the expected resource.
 */
#include "shell/uIconsModule.h"

#include "platform/ProgramResources.h"
#include "platform/ui/ProgramResourceImages.h"

#include <gtest/gtest.h>

#include <QSet>

namespace uIconsModule_test {

namespace {

TEST(IconsModule, LoadsSeventyTwoDistinctImages) {
  const TIconsModule icons;
  QSet<QByteArray> seen;
  for (int i = 0; i < TIconsModule::kCount; ++i) {
    const QImage& img = icons.Image(i);
    ASSERT_FALSE(img.isNull()) << qPrintable(TIconsModule::ResourceName(i));
    // The set holds copies of the pixel bytes, so two indexes that load the same picture count
    // once and lower the total.
    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), 72);
  EXPECT_EQ(icons.GreeArrowRight(), LoadResourceBitmap(QStringLiteral("GreenArrowRight_PNG")));
  EXPECT_EQ(icons.Przewodnik(), LoadResourceBitmap(QStringLiteral("przedownik1_PNG")));
  EXPECT_EQ(TIconsModule::ResourceName(TIconsModule::kPITR), QStringLiteral("pitR_x32_PNG"));
  EXPECT_EQ(TIconsModule::ResourceName(TIconsModule::kBack), QStringLiteral("Back_PNG"));
}

}  // namespace

}  // namespace uIconsModule_test
