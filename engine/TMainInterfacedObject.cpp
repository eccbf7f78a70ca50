#include "engine/TMainInterfacedObject.h"

#include "platform/ClassName.h"

#include <array>
#include <cstdint>

const QString& TMainInterfacedObject::RecentClassName() const {
  // The calculation asks class names of the same few classes again and
  // again (context walks by class name, box tokens): the last ones asked on
  // this thread are answered without the shared table and its lock. Type
  // objects live as long as the program, so their addresses are the keys.
  struct TRecent {
    const std::type_info* Type = nullptr;
    QString Name;
  };
  thread_local std::array<TRecent, 64> recent;
  const std::type_info& type = typeid(*this);
  TRecent& r = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recent.size()];
  if (r.Type != &type) {
    r.Name = ClassNameOf(type);
    r.Type = &type;
  }
  return r.Name;
}

QString TMainInterfacedObject::ClassName() const { return RecentClassName(); }

bool TMainInterfacedObject::ClassNameIs(QLatin1StringView pName) const { return RecentClassName() == pName; }
