#pragma once

// What the PIT-28's rule files share: messages, the return of a box, the
// revenue that caps the deductions, the PIT/O and PIT/D that feed the
// return, and exact rounding of amounts kept in 1/10000 zł.

#include <cstdint>
#include <memory>

#include "engine/TError.h"
#include "engine/TUserMsg.h"
#include "forms/pit28/TPIT28.h"
#include "taxyear/Tq2017_Kwoty.h"

class TPITO;

namespace pit28_wspolne {

inline QString U8(const char* p) { return QString::fromUtf8(p); }
inline TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }
inline std::unique_ptr<TError> KomunikatPoz(TErrorWeight pWaga, const char* pTekst, const QString& pPoz) {
  return std::make_unique<TError>(pWaga, Msg(pTekst), std::initializer_list<TFormatArg>{pPoz});
}
// An amount as a message argument (%m and %f print it in the Polish format).
inline Currency KwotaArg(Currency c) { return c; }

inline TPIT28* Zeznanie(const TFormNode* pNode) { return pNode->GetContextClass<TPIT28>(); }

// Boxes 45 + 53: the whole revenue, an empty box counting 0.
Currency Przychod(TPIT28* f);

// The PIT/O the return takes its deductions from: the first enabled item
// of its list whose annex number is 1; nullptr when there is none.
TPITO* PierwszyPITO(TPIT28* f);

// A PIT/D feeds the return: its own, or the one named in boxes 144-145.
bool PITDZasila(TPIT28* f);

// a × b / c in 1/10000 zł, rounded to the nearest unit with ties to even
// (c above 0).
std::int64_t IloczynIloraz(std::int64_t a, std::int64_t b, std::int64_t c);
// Rounded to the nearest multiple of pKrok, halves away from zero.
std::int64_t ZaokraglijDo(std::int64_t pRaw, std::int64_t pKrok);
inline Currency DoGrosza(std::int64_t pRaw) { return Currency::FromRaw(ZaokraglijDo(pRaw, 100)); }
inline Currency DoZlotego(std::int64_t pRaw) { return Currency::FromRaw(ZaokraglijDo(pRaw, 10000)); }

// The boxes of rate n (0 is 2.0%, ..., 6 is 20%): the revenue total
// (38-44), the art. 17 revenue (46-52), the share (54-60, or 61-67 for
// art. 17), the deduction (79-85), the revenue after deductions (87-93) and
// the lump sum (96-102); and the rate's label ("2,0%").
TPFKwotowe* PrzychodStawki(TPIT28* f, int n);
TPFKwotowe* PrzychodArt17(TPIT28* f, int n);
TPFProcent* UdzialStawki(TPIT28* f, int n, bool pArt17);
TPFKwotowe* OdliczenieStawki(TPIT28* f, int n);
TPFKwotowe* PodstawaStawki(TPIT28* f, int n);
TPFKwotowe* RyczaltStawki(TPIT28* f, int n);
QString PodpisStawki(int n);

// An entry box capped at a limit: an empty entry empties the box; an entry above
// the limit gives the box the limit and the entry the information text (%m the
// entry, %s pPoz).
void UstawWpisDoLimitu(TPFKwotowe* pPole, TPFKwotowe* pWpis, Currency pLimit, const char* pTekstKorekty,
                       const QString& pPoz);
// An "of which" box: the entry in its sub-box, capped at the total it is part
// of, with the information text (%m the entry, %s the total's box) when cut.
void UstawWTymDoWysokosci(TPFKwotowe* pWTym, TPFKwotowe* pWpis, TPFKwotowe* pCalosc, const char* pTekstKorekty);
// The full check of such an entry against the total's own entry: errHigh with
// %s the entry's box, %s the total's entry box and %m the excess.
void SprawdzWTymPonadCalosc(TPFKwotowe* pWpis, TPFKwotowe* pWpisCalosci, const char* pTekst);

}  // namespace pit28_wspolne
