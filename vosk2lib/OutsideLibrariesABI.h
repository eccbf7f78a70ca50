/* The plain C interface of the two optional outside libraries both
 * deliverables may find beside their own file: the receipt library
 * "Kwitlok.dll" and the tax-office address library "WENDOK.D32". Texts are
 * zero-terminated UTF-16; every text a library returns through an out
 * argument belongs to that library and is handed back to its own free
 * function ("KwitlokFreeText", "WendokFreeText"). A null text is an empty
 * one. The test fakes of both libraries build against this header. */
#ifndef KOLTAR_OUTSIDE_LIBRARIES_ABI_H
#define KOLTAR_OUTSIDE_LIBRARIES_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t kw_char16;

/* ---- Kwitlok.dll --------------------------------------------------------- */

/* "KwitlokFreeText" */
typedef void (*KwitlokFreeText_t)(kw_char16* Text);
/* "SymbolUPOA": the library's version symbol. */
typedef void (*KwitlokSymbolUPOA_t)(kw_char16** Text);
/* "WypelnijUPO_p1": the receipt-values text. */
typedef int32_t (*KwitlokWypelnijUPO_p1_t)(kw_char16** Result, const kw_char16* XML, const kw_char16* UPO,
                                           const kw_char16* KodyUS, const kw_char16* Separator, int32_t DecodeName);
/* "DajKodyUrzedowSkarbowych_v3_0", "DajKodyUrzedowSkarbowych_v4_0" */
typedef void (*KwitlokDajKodyUrzedow_t)(kw_char16** Text);
/* "DajKodUrzedu", "DajNazweNaczelnikaUS", "DajPelnyKodNaczelnikaUS" */
typedef void (*KwitlokSchemaLookup_t)(kw_char16** Result, const kw_char16* Key, const kw_char16* SchemaText);

/* ---- WENDOK.D32 ---------------------------------------------------------- */

/* The list of valid office codes; Release hands it back to the library. */
typedef struct WendokStringList WendokStringList;
struct WendokStringList {
  int32_t (*Count)(const WendokStringList* List);
  const kw_char16* (*Item)(const WendokStringList* List, int32_t Index);
  void (*Release)(WendokStringList* List);
};

/* One row of a selection table; o is the text offered to the user. */
typedef struct TRTabWyboruWS {
  const kw_char16* w;
  const kw_char16* o;
  uint8_t d;
  uint8_t zapas[7];
} TRTabWyboruWS;

/* "WendokFreeText" */
typedef void (*WendokFreeText_t)(kw_char16* Text);
/* "ListaKodowUS" (looked for first as "listaKodowUS") */
typedef WendokStringList* (*WendokListaKodowUS_t)(void);
/* "TabWyboru_USNazwaWS", "TabWyboru_USNaczelnikWS": rows 0 to count - 1. */
typedef const TRTabWyboruWS* (*WendokTabWyboru_t)(void);
/* "ileRek_USNazwaWS", "ileRek_USNaczelnikWS" */
typedef int32_t (*WendokIleRek_t)(void);
/* "DajKodUSWgNazwyUSWS", "DajKodUSWgNazwyNaczelnikaUSWS": the office code, or
 * an empty text. */
typedef void (*WendokDajKod_t)(kw_char16** Code, const kw_char16* Name);

#ifdef __cplusplus
}
#endif

#endif
