/*
 * Loads the images of the KOLTAR_ICONS list into an array and finds them by property name. The
 * list is expanded in the same order for both tables and the enumeration, so one index means the
 * same icon throughout.
 */
#include "shell/uIconsModule.h"

#include "platform/ui/ProgramResourceImages.h"

namespace {
#define KOLTAR_ICON_RESOURCE(name, res) res,
constexpr const char* kResources[] = {KOLTAR_ICONS(KOLTAR_ICON_RESOURCE)};
#undef KOLTAR_ICON_RESOURCE
#define KOLTAR_ICON_PROPERTY(name, res) #name,
constexpr const char* kProperties[] = {KOLTAR_ICONS(KOLTAR_ICON_PROPERTY)};
#undef KOLTAR_ICON_PROPERTY
}  // namespace

QString TIconsModule::ResourceName(int index) { return QString::fromLatin1(kResources[index]); }

TIconsModule::TIconsModule() {
  for (int i = 0; i < kCount; ++i) FImages[static_cast<std::size_t>(i)] = LoadResourceBitmap(ResourceName(i));
}

const QImage& TIconsModule::ImageByName(const QString& name) const {
  // Static, because a reference to it is returned.
  static const QImage none;
  for (int i = 0; i < kCount; ++i)
    if (name == QLatin1String(kProperties[i])) return FImages[static_cast<std::size_t>(i)];
  return none;
}
