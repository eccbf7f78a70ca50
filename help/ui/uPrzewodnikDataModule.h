#pragma once

// The guides' pictures: the image list of the guide dialogs and their steps
// and the watermark of the guide dialogs, loaded from the program's
// resources (drawn at build time by tools/gen_images). The program makes one
// right after its main window; the guides find it through
// PrzewodnikDataModule(), and show no pictures without it.

#include <QIcon>
#include <QImage>
#include <QList>

class TPrzewodnikDataModule {
 public:
  // Index: 0 arrow right (24 × 24), 1 arrow left, 2 tick, 3 cross, 4 banner
  // 410 × 100, 5 plus, 6 arrow right, 7 information sign (others 32 × 32).
  enum { kArrowRight, kArrowLeft, kTick, kCross, kBanner, kPlus, kArrowRight2, kInfo, kImageCount };

  // Loads the pictures; a missing one raises the resource error.
  TPrzewodnikDataModule();
  ~TPrzewodnikDataModule();
  TPrzewodnikDataModule(const TPrzewodnikDataModule&) = delete;
  TPrzewodnikDataModule& operator=(const TPrzewodnikDataModule&) = delete;

  const QList<QImage>& PrzewodnikImageList() const { return FImages; }
  const QImage& Watermark() const { return FWatermark; }

  // The resource names of the pictures (index 0 … 7), of the watermark.
  static QString ImageResourceName(int index);
  static QString WatermarkResourceName();

 private:
  QList<QImage> FImages;
  QImage FWatermark;
};

// The program's module, or nullptr.
TPrzewodnikDataModule* PrzewodnikDataModule();
// A picture of the image list; an empty picture without the module.
QImage PrzewodnikImage(int index);
// The same as a button's icon (none without the module).
QIcon PrzewodnikIcon(int index);
