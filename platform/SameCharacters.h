#pragma once

// Whether two texts of one length hold the same characters. The caller has
// compared the lengths, so a plain comparison of memory decides it, without
// the general string comparison's dispatch.

#include <QStringView>

#include <cstring>

inline bool SameCharacters(QStringView a, QStringView b) {
  Q_ASSERT(a.size() == b.size());
  // An empty text may have no characters at all (a null view): memcmp must
  // not be given its null pointer, even for no bytes.
  if (a.isEmpty()) return true;
  return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0;
}
