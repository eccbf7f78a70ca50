#pragma once

// The program's exported functions of the tax year: found by name (dlsym) in
// the running program. Texts are NUL-terminated UTF-16.
//
// Text results follow the rule of a shared wide string: the caller passes the
// address of its string variable as the first argument; the callee releases
// what the variable holds with free() and stores a new string allocated with
// malloc(), or nullptr for an empty text. The variable must therefore hold
// nullptr or a string an earlier call returned, and the caller releases the
// last result with free().
//
// No exception leaves these functions. An error is answered by the result
// alone and by the text of LimitPodatkowyLastError: a value lookup of an
// unrecognised limit (an unknown name, identifier 0 or an identifier above
// 51) answers LimitPodatkowyNierozpoznany, and a text lookup of an identifier
// above 51 leaves the result empty; both set the last error to "Nierozpoznany
// rodzaj limitu". A text lookup of an unknown name or of identifier 0 answers
// an empty text and is no error.

#include <cstdint>

#define TQ2017_EXPORT __attribute__((visibility("default")))

// The answer of a value lookup that failed. Every limit of the table is 0 or
// more (a limit without a value for the year answers the largest extended
// number), so the answer cannot be mistaken for a limit; a caller checks it,
// or LimitPodatkowyLastError, before using the value.
inline constexpr long double LimitPodatkowyNierozpoznany = -1.0L;

extern "C" {

// 2017.
TQ2017_EXPORT std::int32_t GetRokPodatkowy();
// Switches the reminder to designate a public-benefit organisation (a
// one-byte Boolean: any value but 0 is true).
TQ2017_EXPORT void SetCzyKomunikatPrzekazanieDlaOPP(std::uint8_t Value);
// Writes the first and the last day of the filing period as day numbers
// (days since 1899-12-30); a null pointer is skipped.
TQ2017_EXPORT void GetOkresRozliczen(double* Od, double* Do);
// The value of a limit by name (see StrToLimitPodatkowy) or by identifier.
TQ2017_EXPORT long double LimitPodatkowy(const char16_t* pLimit, std::int32_t pRok);
TQ2017_EXPORT long double LimitPodatkowyEx(std::uint8_t pLimit, std::int32_t pRok);
// The text of a limit by name or by identifier into *Result; an unrecognised
// name or identifier 0 gives an empty text.
TQ2017_EXPORT void LimitPodatkowyAsText(char16_t** Result, const char16_t* pLimit, std::int32_t pRok);
TQ2017_EXPORT void LimitPodatkowyAsTextEx(char16_t** Result, std::uint8_t pLimit, std::int32_t pRok);
// The error of the last of the four limit lookups above made on the calling
// thread, into *Result: "Nierozpoznany rodzaj limitu" after a lookup of an
// unrecognised limit, an empty text after a lookup that succeeded.
TQ2017_EXPORT void LimitPodatkowyLastError(char16_t** Result);

}  // extern "C"
