#pragma once

// Texts of constant strings (literals and entries of constant tables) that
// the forms pass around as `const char*` while their boxes are made. Each is
// converted once per thread and then shared: a copy of the returned text
// allocates nothing. The string's address is the key, so it must be of static
// storage and never change: pass nothing but literals and constants.

#include <QString>

namespace Tq2017 {

// The UTF-8 string pUtf8 as text.
const QString& TekstStaly(const char* pUtf8);

// The Latin-1 string pLatin1 (a member name) as text.
const QString& NazwaStala(const char* pLatin1);

}  // namespace Tq2017
