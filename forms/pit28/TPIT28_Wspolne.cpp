/*
 * Does the exact arithmetic, capping and annex lookups that the PIT-28 calculations share.
 * Products and quotients are formed on raw amounts in 128 bits and then rounded, so no floating
 * point enters. The capping helpers write the result to one box and leave the entry as it was
 * typed, which keeps the uncut amount for messages and checks. The annex lookups walk the return's
 * own list or the enclosing set of returns.
 */
#include "forms/pit28/TPIT28_Wspolne.h"

#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <typeinfo>

namespace pit28_wspolne {

using namespace Tq2017;

Currency Przychod(TPIT28* f) {
  return Wartosc(Kwota(f->PIT28_RazemOgolemPrzychody)) + Wartosc(Kwota(f->PIT28_Art17PrzychodyOgolem));
}

TPITO* PierwszyPITO(TPIT28* f) {
  TFormulDataList* l = f->PIT28_PITyO;
  if (!l) return nullptr;
  for (int i = 0; i < l->Count(); ++i) {
    auto* p = dynamic_cast<TPITO*>(l->GetItem(i));
    // The annex number is tested for emptiness before it is read and compared.
    if (p && p->Enabled() && !p->PITO_NrZalacznika->Empty() && p->PITO_NrZalacznika->GetValue() == 1) return p;
  }
  return nullptr;
}

namespace {

bool MaPITD(TFormularzKogoData* f) {
  TFormulDataList* l = f ? f->AnnexList(Klasa::PITD) : nullptr;
  return l && l->Count() > 0;
}

// A return of the class and person in the set that holds a PIT/D.
bool InnyZPITD(TPIT28* f, QLatin1StringView pKlasa, TKogoDane pKogo) {
  auto* set = f->GetContextClass<TZestawFormularzy>();
  if (!set) return false;
  for (int i = 0; i < set->GetCountWithoutCalcInvok(); ++i) {
    auto* z = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
    // The class name is that of the object's dynamic type, so a class derived from the wanted one
    // does not match.
    if (z && z != f && z->KogoDane() == pKogo && ClassNameOfType(typeid(*z)) == pKlasa && MaPITD(z)) return true;
  }
  return false;
}

}  // namespace

bool PITDZasila(TPIT28* f) {
  if (f->MaPITD()) return true;
  TPIT28_ZalacznikPITDDolacza* kto = f->PIT28_ZalacznikPITDDolacza;
  TPIT28_KodFormularzaDlaPITD* kod = f->PIT28_KodFormularzaDlaPITD;
  const bool skala = kod->PIT36->GetValue() || kod->PIT37->GetValue();
  if (kto->Podatnik->GetValue()) return skala && InnyZPITD(f, Klasa::PITSkala, f->KogoDane());
  if (kto->Malzonek->GetValue()) {
    const TKogoDane inny = TZestawFormularzy::Malzonek(f->KogoDane());
    // A ticked PIT-28 settles the spouse's case at once; the PIT-36 and PIT-37 boxes are then not
    // consulted.
    if (kod->PIT28->GetValue()) return InnyZPITD(f, Klasa::PIT28, inny);
    if (skala) return InnyZPITD(f, Klasa::PITSkala, inny);
  }
  return false;
}

// Division truncates toward zero and the remainder is made positive, so doubling it finds the half
// for both signs. With c = 2, 5 gives 2 and 7 gives 4, while -7 gives -4. The result must fit 64
// bits.
std::int64_t IloczynIloraz(std::int64_t a, std::int64_t b, std::int64_t c) {
  const __int128 n = static_cast<__int128>(a) * b;
  __int128 q = n / c;
  __int128 r = n % c;
  if (r < 0) {
    r = -r;
  }
  const __int128 dwa = 2 * r;
  if (dwa > c || (dwa == c && (q % 2 != 0))) q += n < 0 ? -1 : 1;
  return static_cast<std::int64_t>(q);
}

// Rounds the magnitude and restores the sign: with a step of 100, 850 becomes 900 and -850 becomes
// -900.
std::int64_t ZaokraglijDo(std::int64_t pRaw, std::int64_t pKrok) {
  const std::int64_t m = pRaw < 0 ? -pRaw : pRaw;
  const std::int64_t z = (m + pKrok / 2) / pKrok * pKrok;
  return pRaw < 0 ? -z : z;
}

void UstawWpisDoLimitu(TPFKwotowe* pPole, TPFKwotowe* pWpis, Currency pLimit, const char* pTekstKorekty,
                       const QString& pPoz) {
  const KwotaPola wpis = Kwota(pWpis);
  if (!wpis) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  if (*wpis <= pLimit) {
    UstawKwote(pPole, wpis);
    return;
  }
  UstawKwote(pPole, pLimit);
  // The message goes to the entry, whereas UstawWTymDoWysokosci puts its message on the result
  // box.
  pWpis->AddErr(errInfo, Msg(pTekstKorekty), {KwotaArg(*wpis), pPoz});
}

void UstawWTymDoWysokosci(TPFKwotowe* pWTym, TPFKwotowe* pWpis, TPFKwotowe* pCalosc, const char* pTekstKorekty) {
  const KwotaPola wpis = Kwota(pWpis);
  if (!wpis) {
    UstawKwote(pWTym, std::nullopt);
    return;
  }
  const Currency calosc = Wartosc(Kwota(pCalosc));
  if (calosc < *wpis) {
    UstawKwote(pWTym, calosc);
    pWTym->AddErr(errInfo, Msg(pTekstKorekty), {KwotaArg(*wpis), pCalosc->NumerPola()});
    return;
  }
  UstawKwote(pWTym, wpis);
}

void SprawdzWTymPonadCalosc(TPFKwotowe* pWpis, TPFKwotowe* pWpisCalosci, const char* pTekst) {
  const KwotaPola wpis = Kwota(pWpis);
  // An empty total entry counts as 0, so a positive part is reported with its whole amount as the
  // excess.
  const Currency s = Wartosc(Kwota(pWpisCalosci));
  if (wpis && s < *wpis)
    pWpis->AddErr(errHigh, Msg(pTekst), {pWpis->NumerPola(), pWpisCalosci->NumerPola(), KwotaArg(*wpis - s)});
}

}  // namespace pit28_wspolne
