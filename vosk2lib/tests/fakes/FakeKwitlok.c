/* A stand-in of the receipt library for the tests: its version symbol and
 * the exports it leaves out are chosen when it is built. Each schema
 * look-up answers its own name's initial, ":" and the key, so a test sees
 * which code answered. */
#include "vosk2lib/OutsideLibrariesABI.h"

#include <stdlib.h>
#include <string.h>

#define FAKE_STR2(x) #x
#define FAKE_STR(x) FAKE_STR2(x)

#if defined(__GNUC__)
#define FAKE_EXPORT __attribute__((visibility("default")))
#else
#define FAKE_EXPORT
#endif

static int live_texts = 0;

static kw_char16* NewText(const char* prefix, const kw_char16* tail) {
  size_t n = strlen(prefix), m = 0, i;
  kw_char16* out;
  while (tail != NULL && tail[m] != 0) ++m;
  out = (kw_char16*)malloc((n + m + 1) * sizeof(kw_char16));
  for (i = 0; i < n; ++i) out[i] = (kw_char16)(unsigned char)prefix[i];
  for (i = 0; i < m; ++i) out[n + i] = tail[i];
  out[n + m] = 0;
  ++live_texts;
  return out;
}

FAKE_EXPORT void KwitlokFreeText(kw_char16* Text) {
  if (Text != NULL) --live_texts;
  free(Text);
}

/* How many returned texts were not handed back yet. */
FAKE_EXPORT int FakeKwitlokLiveTexts(void) { return live_texts; }

#ifndef FAKE_NO_SYMBOL
FAKE_EXPORT void SymbolUPOA(kw_char16** Text) { *Text = NewText(FAKE_STR(FAKE_SYMBOL), NULL); }
#endif

FAKE_EXPORT void DajKodUrzedu(kw_char16** Result, const kw_char16* Key, const kw_char16* SchemaText) {
  (void)SchemaText;
  *Result = NewText("U:", Key);
}

#ifndef FAKE_NO_NACZELNIK
FAKE_EXPORT void DajNazweNaczelnikaUS(kw_char16** Result, const kw_char16* Key, const kw_char16* SchemaText) {
  (void)SchemaText;
  *Result = NewText("N:", Key);
}
#endif

FAKE_EXPORT void DajPelnyKodNaczelnikaUS(kw_char16** Result, const kw_char16* Key, const kw_char16* SchemaText) {
  (void)SchemaText;
  *Result = NewText("P:", Key);
}
