#pragma once

// Texts of the program's exported functions (found by name with dlsym):
// NUL-terminated UTF-16. A text result follows the rule of a shared wide
// string: the caller passes the address of its string variable; the callee
// releases what the variable holds with free() and stores a new string
// allocated with malloc(), or nullptr for an empty text. The caller releases
// the last result with free().

#include <QString>

#include <cstdlib>
#include <cstring>

// The text of an argument (a null pointer is the empty text).
inline QString FromExportedText(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Releases the old result and stores a malloc'ed copy of `text` (nullptr for
// an empty text or when memory runs out).
inline void AssignExportedText(char16_t** Result, const QString& text) {
  if (!Result) return;
  std::free(*Result);
  *Result = nullptr;
  if (text.isEmpty()) return;
  const std::size_t bytes = (static_cast<std::size_t>(text.size()) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (!copy) return;
  std::memcpy(copy, text.utf16(), bytes);
  *Result = copy;
}
