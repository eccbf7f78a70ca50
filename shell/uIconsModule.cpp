#include "shell/uIconsModule.h"

#include "platform/ui/ProgramResourceImages.h"

namespace {
#define KOLTAR_ICON_RESOURCE(name, res) res,
constexpr const char* kResources[] = {KOLTAR_ICONS(KOLTAR_ICON_RESOURCE)};
#undef KOLTAR_ICON_RESOURCE
}  // namespace

QString TIconsModule::ResourceName(int index) { return QString::fromLatin1(kResources[index]); }

TIconsModule::TIconsModule() {
  for (int i = 0; i < kCount; ++i) FImages[static_cast<std::size_t>(i)] = LoadResourceBitmap(ResourceName(i));
}
