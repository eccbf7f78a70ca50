// The program's stand-in of the tax-office address library WENDOK.D32: its
// seven functions answered from the program's one table of tax offices,
// the Ministry's code list (the 400 offices of
// resources/src/official/KodyUrzedowSkarbowych_v4-0E.xsd, written into
// WendokUrzedy.inc by tools/gen_dict).
// Names are matched without regard to letter case (Polish letters included)
// and spaces.

#include "vosk2lib/OutsideLibrariesABI.h"

#include <cstdlib>
#include <string>
#include <vector>

#define WENDOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct TUrzad {
  const char16_t* Kod;
  const char16_t* Nazwa;
  const char16_t* Naczelnik;
};

const TUrzad kUrzedy[] = {
#include "WendokUrzedy.inc"
};
constexpr int kCount = int(sizeof kUrzedy / sizeof kUrzedy[0]);

// Covers a to z by the ASCII offset of 32 ('a' 97 becomes 'A' 65) and the nine Polish letters by
// table. Other characters come back unchanged, so they match only themselves.
char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  switch (c) {
    case u'ą': return u'Ą';
    case u'ć': return u'Ć';
    case u'ę': return u'Ę';
    case u'ł': return u'Ł';
    case u'ń': return u'Ń';
    case u'ó': return u'Ó';
    case u'ś': return u'Ś';
    case u'ź': return u'Ź';
    case u'ż': return u'Ż';
    default: return c;
  }
}

// Gives the form in which names are compared: "Urząd Skarbowy" becomes "URZĄDSKARBOWY". Spaces,
// tabs and no-break spaces (0xA0) are dropped; null gives an empty key.
std::u16string Key(const char16_t* text) {
  std::u16string out;
  if (!text) return out;
  for (; *text; ++text)
    if (*text != u' ' && *text != u'\t' && *text != 0xA0) out += Upper(*text);
  return out;
}

// The result comes from malloc because WendokFreeText releases it with free; the two must change
// together. `text` must not be null. Null is returned when memory runs out.
kw_char16* Copy(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  auto* out = static_cast<kw_char16*>(std::malloc((n + 1) * sizeof(kw_char16)));
  if (!out) return nullptr;
  // Runs to n inclusive, so the terminating zero is copied too.
  for (size_t i = 0; i <= n; ++i) out[i] = text[i];
  return out;
}

int32_t ListCount(const WendokStringList*) { return kCount; }
const kw_char16* ListItem(const WendokStringList*, int32_t index) {
  return index >= 0 && index < kCount ? reinterpret_cast<const kw_char16*>(kUrzedy[index].Kod) : nullptr;
}
// Nothing to release: the list is one static object shared by every caller.
void ListRelease(WendokStringList*) {}
WendokStringList kList = {ListCount, ListItem, ListRelease};

// Row 0 is a heading; rows 1 to count - 1 are offered.
std::vector<TRTabWyboruWS> Table(bool heads) {
  // One row more than there are offices, for the heading; its code stays as value-initialised.
  std::vector<TRTabWyboruWS> rows(size_t(kCount) + 1, TRTabWyboruWS{});
  rows[0].o = reinterpret_cast<const kw_char16*>(heads ? u"Naczelnik urzędu skarbowego" : u"Urząd skarbowy");
  for (int i = 0; i < kCount; ++i) {
    rows[size_t(i) + 1].w = reinterpret_cast<const kw_char16*>(kUrzedy[i].Kod);
    rows[size_t(i) + 1].o = reinterpret_cast<const kw_char16*>(heads ? kUrzedy[i].Naczelnik : kUrzedy[i].Nazwa);
  }
  return rows;
}
// Both tables are built once and never resized, so the row pointers handed out stay valid while
// the library is loaded.
const std::vector<TRTabWyboruWS> kOffices = Table(false);
const std::vector<TRTabWyboruWS> kHeads = Table(true);

// Clears `*code` first, so that no match, an empty name or a failed copy all leave null there. The
// first office in table order wins when two keys are equal.
void Find(kw_char16** code, const kw_char16* name, bool heads) {
  if (!code) return;
  *code = nullptr;
  const std::u16string key = Key(reinterpret_cast<const char16_t*>(name));
  if (key.empty()) return;
  for (const TUrzad& u : kUrzedy)
    if (Key(heads ? u.Naczelnik : u.Nazwa) == key) {
      *code = Copy(u.Kod);
      return;
    }
}

}  // namespace

WENDOK_EXPORT WendokStringList* ListaKodowUS() { return &kList; }
WENDOK_EXPORT const TRTabWyboruWS* TabWyboru_USNazwaWS() { return kOffices.data(); }
// Counts the heading as well: 400 offices give 401.
WENDOK_EXPORT int32_t ileRek_USNazwaWS() { return int32_t(kOffices.size()); }
WENDOK_EXPORT const TRTabWyboruWS* TabWyboru_USNaczelnikWS() { return kHeads.data(); }
WENDOK_EXPORT int32_t ileRek_USNaczelnikWS() { return int32_t(kHeads.size()); }
WENDOK_EXPORT void DajKodUSWgNazwyUSWS(kw_char16** code, const kw_char16* name) { Find(code, name, false); }
WENDOK_EXPORT void DajKodUSWgNazwyNaczelnikaUSWS(kw_char16** code, const kw_char16* name) { Find(code, name, true); }
WENDOK_EXPORT void WendokFreeText(kw_char16* text) { std::free(text); }
