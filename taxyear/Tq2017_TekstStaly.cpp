#include "taxyear/Tq2017_TekstStaly.h"

#include <unordered_map>

namespace Tq2017 {

namespace {

// The text of each constant string met on this thread, made by Convert at
// its first use (one table for each conversion).
template <QString (*Convert)(const char*)>
const QString& Shared(const char* pString) {
  thread_local std::unordered_map<const char*, QString> texts;
  auto [it, isNew] = texts.try_emplace(pString);
  if (isNew) it->second = Convert(pString);
  return it->second;
}

QString FromUtf8(const char* p) { return QString::fromUtf8(p); }
QString FromLatin1(const char* p) { return QString::fromLatin1(p); }

}  // namespace

const QString& TekstStaly(const char* pUtf8) { return Shared<FromUtf8>(pUtf8); }

const QString& NazwaStala(const char* pLatin1) { return Shared<FromLatin1>(pLatin1); }

}  // namespace Tq2017
