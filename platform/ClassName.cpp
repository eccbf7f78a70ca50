#include "platform/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace {

QString DemangledName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  QString name = QString::fromUtf8(status == 0 && raw ? raw : type.name());
  std::free(raw);
  // Keep the last component only: "(anonymous namespace)::TFoo" is "TFoo".
  const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
  if (colons >= 0) name = name.mid(colons + 2);
  return name;
}

// Demangling is costly and class names are asked often (box tokens of every
// message, lookup keys of every registered box); the names of the classes
// seen so far are kept. The table only grows with the set of classes, and a
// lock guards it because a second tree may be computed on another thread.
struct ClassNameCache {
  std::mutex lock;
  std::unordered_map<std::type_index, QString> names;
};

ClassNameCache& Cache() {
  static ClassNameCache cache;
  return cache;
}

}  // namespace

QString ClassNameOf(const std::type_info& type) {
  ClassNameCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.lock);
  auto it = cache.names.find(std::type_index(type));
  if (it == cache.names.end()) {
    it = cache.names.emplace(std::type_index(type), DemangledName(type)).first;
  }
  return it->second;
}
