/* A stand-in of the tax-office address library for the tests: three listed
 * codes, a few office and head names it knows (exact texts only), and the
 * two selection tables. */
#include "vosk2lib/OutsideLibrariesABI.h"

#include <stdlib.h>
#include <uchar.h>

#define FAKE_EXPORT __attribute__((visibility("default")))

/* The name lookups below can answer "0202" and "1435"; "1471" occurs in this list alone. */
static const char16_t* const kCodes[] = {u"0202", u"1471", u"1435"};

static int32_t ListCount(const WendokStringList* list) {
  (void)list;
  return (int32_t)(sizeof kCodes / sizeof kCodes[0]);
}

static const kw_char16* ListItem(const WendokStringList* list, int32_t index) {
  (void)list;
  /* The index is not checked; it must lie between 0 and ListCount - 1, here 2. */
  return (const kw_char16*)kCodes[index];
}

static int released = 0;
static void ListRelease(WendokStringList* list) {
  (void)list;
  /* The list is static, so a release is counted and nothing is freed. */
  ++released;
}

static WendokStringList kList = {ListCount, ListItem, ListRelease};
static int list_calls = 0;

FAKE_EXPORT WendokStringList* ListaKodowUS(void) {
  ++list_calls;
  return &kList;
}

/* How often the code list was asked for. */
FAKE_EXPORT int FakeWendokListCalls(void) { return list_calls; }

/* Row 0 is a heading, and the row count below includes it: 3 means two offices. A new row needs a
   new count. */
static const TRTabWyboruWS kOffices[] = {
    {0, (const kw_char16*)u"(nagłówek)", 0, {0}},
    {0, (const kw_char16*)u"URZĄD SKARBOWY W BOLESŁAWCU", 0, {0}},
    {0, (const kw_char16*)u"Urząd Skarbowy Wendokowy", 0, {0}},
};
static const TRTabWyboruWS kHeads[] = {
    {0, (const kw_char16*)u"(nagłówek)", 0, {0}},
    {0, (const kw_char16*)u"NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU", 0, {0}},
};

FAKE_EXPORT const TRTabWyboruWS* TabWyboru_USNazwaWS(void) { return kOffices; }
FAKE_EXPORT int32_t ileRek_USNazwaWS(void) { return 3; }
FAKE_EXPORT const TRTabWyboruWS* TabWyboru_USNaczelnikWS(void) { return kHeads; }
FAKE_EXPORT int32_t ileRek_USNaczelnikWS(void) { return 2; }

static int Same(const kw_char16* a, const char16_t* b) {
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  /* True just when both texts ended together: "ab" against "abc" stops at zero against 'c' and
     fails. */
  return *a == *b;
}

static kw_char16* Copy(const char16_t* text) {
  size_t n = 0, i;
  kw_char16* out;
  while (text[n] != 0) ++n;
  out = (kw_char16*)malloc((n + 1) * sizeof(kw_char16));
  /* Runs to n inclusive so that the closing zero is copied too. The caller owns the result and
     gives it back through WendokFreeText. */
  for (i = 0; i <= n; ++i) out[i] = text[i];
  return out;
}

FAKE_EXPORT void WendokFreeText(kw_char16* text) { free(text); }

FAKE_EXPORT void DajKodUSWgNazwyUSWS(kw_char16** code, const kw_char16* name) {
  if (Same(name, u"Urząd Skarbowy Wendokowy")) *code = Copy(u"1435");
  else if (Same(name, u"URZĄD SKARBOWY W BOLESŁAWCU")) *code = Copy(u"0202");
  else *code = NULL;
}

/* An unknown name gives an allocated empty text here, while the lookup by office name gives NULL,
   so callers meet both forms of "not found". */
FAKE_EXPORT void DajKodUSWgNazwyNaczelnikaUSWS(kw_char16** code, const kw_char16* name) {
  if (Same(name, u"NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU") ||
      Same(name, u"Naczelnik Urzędu Skarbowego w Bolesławcu"))
    *code = Copy(u"0202");
  else
    *code = Copy(u"");
}
