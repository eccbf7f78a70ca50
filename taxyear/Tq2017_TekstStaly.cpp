#include "taxyear/Tq2017_TekstStaly.h"

#include <unordered_map>

namespace Tq2017 {

const QString& TekstStaly(const char* pUtf8) {
  thread_local std::unordered_map<const char*, QString> teksty;
  auto [it, nowy] = teksty.try_emplace(pUtf8);
  if (nowy) it->second = QString::fromUtf8(pUtf8);
  return it->second;
}

const QString& NazwaStala(const char* pLatin1) {
  thread_local std::unordered_map<const char*, QString> nazwy;
  auto [it, nowy] = nazwy.try_emplace(pLatin1);
  if (nowy) it->second = QString::fromLatin1(pLatin1);
  return it->second;
}

}  // namespace Tq2017
