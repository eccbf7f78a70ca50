#pragma once

// The program's shared small images, loaded once when the core builds its
// modules. A missing image raises the resource-access error and stops the
// building.

#include "shell/IconNames.h"

#include <QImage>
#include <QString>

#include <array>

class TIconsModule {
 public:
  TIconsModule();

#define KOLTAR_ICON_INDEX(name, res) k##name,
  enum TIndex { KOLTAR_ICONS(KOLTAR_ICON_INDEX) kCount };
#undef KOLTAR_ICON_INDEX
#define KOLTAR_ICON_GETTER(name, res) \
  const QImage& name() const { return FImages[k##name]; }
  KOLTAR_ICONS(KOLTAR_ICON_GETTER)
#undef KOLTAR_ICON_GETTER

  const QImage& Image(int index) const { return FImages[static_cast<std::size_t>(index)]; }
  static QString ResourceName(int index);
  // The image of a property name ("ExpanderLeft"); an empty one for a name
  // the module does not hold.
  const QImage& ImageByName(const QString& name) const;

 private:
  std::array<QImage, kCount> FImages;
};
static_assert(TIconsModule::kCount == kIconCount);
