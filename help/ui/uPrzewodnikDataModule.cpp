/*
 * Loads the guide pictures by resource name and publishes the newest module through one pointer,
 * which the free functions read at each call.
 */
#include "help/ui/uPrzewodnikDataModule.h"

#include "platform/ui/ProgramResourceImages.h"

#include <QPixmap>

namespace {
TPrzewodnikDataModule* gModule = nullptr;
}  // namespace

QString TPrzewodnikDataModule::ImageResourceName(int index) {
  return QStringLiteral("PRZEWODNIK%1_PNG").arg(index);
}

QString TPrzewodnikDataModule::WatermarkResourceName() { return QStringLiteral("PRZEWODNIK_ZNAK_PNG"); }

TPrzewodnikDataModule::TPrzewodnikDataModule() {
  for (int i = 0; i < kImageCount; ++i) FImages.append(LoadResourceBitmap(ImageResourceName(i)));
  FWatermark = LoadResourceBitmap(WatermarkResourceName());
  gModule = this;
}

TPrzewodnikDataModule::~TPrzewodnikDataModule() {
  // A module made later takes over the pointer, so destroying an older one must leave it alone.
  if (gModule == this) gModule = nullptr;
}

TPrzewodnikDataModule* PrzewodnikDataModule() { return gModule; }

QImage PrzewodnikImage(int index) {
  // Any index outside the list gives a null image, which PrzewodnikIcon turns into an empty icon.
  if (!gModule || index < 0 || index >= gModule->PrzewodnikImageList().size()) return {};
  return gModule->PrzewodnikImageList()[index];
}

QIcon PrzewodnikIcon(int index) {
  const QImage image = PrzewodnikImage(index);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
