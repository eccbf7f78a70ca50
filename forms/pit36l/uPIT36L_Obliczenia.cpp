// PIT-36L boxes 13 to 57: business and special-branch income from the
// annexes, losses, contributions, IKZE, the research-and-development
// deduction, lost reliefs and the base (13-38); the 19% tax, the foreign tax,
// health contributions and the art. 27g relief (39-47); advances, lump-sum
// taxes and the amount payable or overpaid (48-57).

#include "forms/pit36l/uPIT36L.h"

#include "engine/TEnumItem.h"
#include "engine/TUserMsg.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KopiaZestawu.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
using pit36l::R;

namespace {

// The texts in this file are Polish string literals, so they go through fromUtf8 here; a plain
// Latin-1 conversion would garble the diacritics.
QString U8(const char* p) { return QString::fromUtf8(p); }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }
// Builds the errHigh error that KomunikatRoznicy returns. The arguments fill the placeholders in
// the text in order, so a text with one %s needs exactly one argument.
std::unique_ptr<TError> Blad(const char* p, std::initializer_list<TFormatArg> pArgs) {
  return std::make_unique<TError>(errHigh, Msg(p), pArgs);
}

// K keeps an empty box apart from one holding 0.00, which many cases below test before they decide
// whether to write anything. V gives a plain amount and loses that difference, so use K wherever
// emptiness matters.
KwotaPola K(TPFKwotowe* p) { return Kwota(p); }
Currency V(TPFKwotowe* p) { return Wartosc(Kwota(p)); }
// Floors at zero: 250 stays 250, while 0 and -40 both give 0.
Currency Dodatnia(Currency c) { return c > Currency() ? c : Currency(); }
// Tak and Nie are both false while the question is unanswered or the pointer is null. So !Tak(p)
// does not mean the answer was no, and checks for a missing answer have to test both.
bool Tak(TPoleLogiczneTakNie* p) { return p && p->Tak->GetValue(); }
bool Nie(TPoleLogiczneTakNie* p) { return p && p->Nie->GetValue(); }

// Returns the first item of the list, or null when the list is null or empty or its first item is
// of another type. Whether the item is enabled is not looked at, so callers that care test
// CountEnabled() themselves.
template <class T>
T* Pierwszy(TFormulDataList* l) {
  return l && l->Count() > 0 ? dynamic_cast<T*>(l->GetItem(0)) : nullptr;
}

// The typed-over message of a box filled from an annex list: pBrak without
// an enabled annex, pJest with one.
std::unique_ptr<TError> ZListy(TPoleFormularza* p, TFormulDataList* l, const char* pBrak, const char* pJest) {
  // A null list counts as one without an enabled annex. Both texts get the number of the box as
  // their single argument.
  return Blad(l && l->CountEnabled() > 0 ? pJest : pBrak, {p->NumerPola()});
}

// Shared by several cases of KomunikatRoznicy. The %s is replaced by the number of the box, so the
// texts must keep exactly one placeholder.
const char* const kBrakPITB =
    "Nie załączono załącznika(-ów) PIT/B. Do poz. %s zostanie przeniesiona kwota z załącznika(-ów) PIT/B - proszę "
    "załączyć PIT/B i wypełnić na nim odpowiednie pozycje.";
const char* const kBrakPITZ =
    "Nie załączono załącznika PIT/Z. Do poz. %s zostanie przeniesiona kwota z załącznika PIT/Z - proszę załączyć PIT/Z "
    "i wypełnić na nim odpowiednie pozycje.";
const char* const kBrakPITZG =
    "Nie załączono załącznika(-ów) PIT/ZG. Do poz. %s zostanie przeniesiona kwota z załącznika(-ów) PIT/ZG - proszę "
    "załączyć PIT/ZG i wypełnić na nim odpowiednie pozycje.";
const char* const kBrakPITDS =
    "Nie załączono załącznika(-ów) PIT/DS. Do poz. %s zostanie przeniesiona kwota z załącznika(-ów) PIT/DS - proszę "
    "załączyć PIT/DS i wypełnić na nim odpowiednie pozycje.";

// Writes an amount the program worked out itself and marks the box as a result field. Cases that
// later hand the box back to the user have to clear the flag again, as boxes 29, 30 and 51 do when
// the answer is not yes.
void Wylicz(TPFKwotowe* p, const KwotaPola& k) {
  if (!p->GetIsResultField()) p->SetIsResultField(true);
  UstawKwote(p, k);
}

// The amounts are taken over only when exactly one PIT/Z is enabled. With none, or with two, the
// result is null and the callers leave their boxes empty instead of choosing between annexes.
TPITZ* JedynyPITZ(TPIT36L* f) {
  return f->PIT36L_PITyZ->CountEnabled() == 1 ? Pierwszy<TPITZ>(f->PIT36L_PITyZ) : nullptr;
}
// The totals are read from the first PIT/B of the list. Null means the list has no such item, so
// callers test the pointer before using it.
TPITB_LaczneKwoty* LaczneB(TPIT36L* f) {
  TPITB* b = Pierwszy<TPITB>(f->PIT36L_PITyB);
  return b ? b->PITB_LaczneKwoty : nullptr;
}
// Shortcut to the totals of the annex. It dereferences z at once, so callers must have checked the
// result of JedynyPITZ first.
auto* C3(TPITZ* z) {
  return z->PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy
      ->LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy;
}
// This box switches the source of the business amounts: when set, 13a and 14a come from the PIT/Z,
// otherwise from the PIT/B. Boxes 15 and 16 and KomunikatRoznicy follow the same switch and have
// to stay in step with it.
bool Doliczenie(TPIT36L* f) { return f->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->GetValue(); }

// 13b and 14b: part C.2 of the enabled PIT/ZG annexes, havens left out while
// the hidden box asks for it.
KwotaPola ZPITZG(TPIT36L* f, bool pPrzychod) {
  // Starts without a value, so when no annex is counted the caller gets an empty amount and not
  // 0.00.
  KwotaPola suma;
  TFormulDataList* l = f->PIT36L_PITyZG;
  const bool progresja = f->PIT36L_Progresja->GetValue();
  for (int i = 0; i < l->Count(); ++i) {
    auto* zg = dynamic_cast<TPITZG*>(l->GetItem(i));
    if (!zg || !zg->Enabled()) continue;
    // An annex with no country chosen is still counted; the haven test needs a country to look up.
    if (progresja && !zg->Panstwo->Empty() && JestRajemPodatkowym(zg->Panstwo->GetValue(), 2017)) continue;
    TPITZG_DochodDGLin* d = zg->PIT36L->PITZG_DochodDGLin;
    suma = Suma(suma, K(pPrzychod ? static_cast<TPFKwotowe*>(d->PITZG_ppBPrzychDGLin) : d->PITZG_ppBKosztyDGLin));
  }
  return suma;
}

// Writes either the entry or the limit to pCel and, when it was cut, explains this on
// pKomunikatNa. The caller decides whether the limit is exceeded, so pLimit can already be floored
// at zero while the comparison uses the raw difference, as box 24 does. The message box may differ
// from the target, so the note can appear where the user typed the amount.
void Caps(TPFKwotowe* pCel, const KwotaPola& pWpis, Currency pLimit, bool pPrzekroczony, TPFKwotowe* pKomunikatNa,
          const char* pTekst, std::initializer_list<TFormatArg> pArgs) {
  if (pPrzekroczony) {
    UstawKwote(pCel, pLimit);
    pKomunikatNa->AddErr(errInfo, Msg(pTekst), pArgs);
  } else {
    UstawKwote(pCel, pWpis);
  }
}

}  // namespace

namespace pit36l {

TPIT36L* ZeznanieBoxu(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36L>(); }

// Computes one box, chosen by r, from other boxes and annexes of the return. Cases read their
// sources with K or V and write through UstawKwote or Wylicz; std::nullopt stands for an empty
// box, which is different from 0.00. Results build on each other, for example 24 feeds 26, both
// feed 27, and 27 feeds 37. The cast gives null for a field that is no amount box; cases serving
// such fields, like 45a and 51a, must not touch p.
void Oblicz(TPIT36L* f, R r, TPoleFormularza* pPole) {
  auto* p = dynamic_cast<TPFKwotowe*>(pPole);
  // Gates many of the hints below, such as the notes that the program filled a box. Messages about
  // a corrected amount in Caps are added regardless of it.
  const bool cae = f->CheckAllErrors();
  switch (r) {
    // --- business revenue and costs -------------------------------------------------------------
    case R::P13a:
    case R::P14a: {
      const bool przych = r == R::P13a;
      // Stays empty unless the chosen annex yields an amount, and is written in either case, so a
      // figure from an annex that has since been removed does not linger.
      KwotaPola k;
      if (Doliczenie(f)) {
        if (TPITZ* z = JedynyPITZ(f)) {
          k = przych ? K(C3(z)->PITZ_LacznyPrzychArt44Ust7f->PITZ_ppKrajLacznyPrzychArt44Ust7f)
                     : K(C3(z)->PITZ_LaczneKosztyArt44Ust7f->PITZ_ppKrajLaczneKosztyArt44Ust7f);
        }
      } else if (f->PIT36L_PITyB->CountEnabled() > 0) {
        if (TPITB_LaczneKwoty* b = LaczneB(f)) {
          k = przych ? K(b->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych) : K(b->PITB_LaczneKoszty->PITB_ppKrajLaczneKoszty);
        }
      }
      UstawKwote(p, k);
      break;
    }
    case R::P13b:
      UstawKwote(p, ZPITZG(f, true));
      break;
    case R::P14b:
      UstawKwote(p, ZPITZG(f, false));
      break;
    case R::DochodPITZ:
    case R::StrataPITZ: {
      // These two hidden amounts exist only in the PIT/Z mode; without it, or without a single
      // enabled PIT/Z, both are emptied.
      TPITZ* z = Doliczenie(f) ? JedynyPITZ(f) : nullptr;
      if (!z) {
        UstawKwote(p, std::nullopt);
        break;
      }
      TPITB_LaczneKwoty* b = LaczneB(f);
      const Currency bp = b ? V(b->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych) : Currency();
      const Currency bk = b ? V(b->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty) : Currency();
      // Takes the foreign part out of the PIT/Z result, because boxes 15 and 16 add 13b and 14b
      // back. With a PIT/Z income of 1000, foreign revenue of 300 and foreign costs of 100, dk is
      // 1100 and sp is 300, so the income here is 800. Box 15 then gets 300 + 800 - 100, which is
      // 1000 again.
      const Currency dk = V(C3(z)->PITZ_LacznyDochodArt44Ust7f) + bk;
      const Currency sp = V(C3(z)->PITZ_LacznaStrataArt44Ust7f) + bp;
      if (r == R::DochodPITZ) {
        // The comparison is strict on both sides, so at most one of the two amounts is filled and
        // both stay empty when the sides are equal.
        UstawKwote(p, dk > sp ? KwotaPola(dk - sp) : std::nullopt);
      } else {
        UstawKwote(p, sp > dk ? KwotaPola(sp - dk) : std::nullopt);
      }
      break;
    }
    case R::P13:
      UstawKwote(p, Suma({K(f->PIT36L_ppPrzychDG), K(f->PIT36L_ppPrzychDGZZagr), K(f->PIT36L_ppPrzychDGUtrataPrawIDoliczen)}));
      break;
    case R::P14:
      UstawKwote(p, Suma(K(f->PIT36L_ppKosztyDG), K(f->PIT36L_ppKosztyDGZZagr)));
      break;
    case R::P15:
    case R::P16: {
      KwotaPola rr, kk;
      if (Doliczenie(f)) {
        // Only when all four sources are empty is there nothing to settle, and the box is then
        // cleared instead of showing 0.00.
        if (!K(f->PIT36L_PrzychDG) && !K(f->PIT36L_KosztyDG) && !K(f->PIT36L_LacznyDochodPITZArt44Ust7F) &&
            !K(f->PIT36L_LacznaStrataPITZArt44Ust7F)) {
          UstawKwote(p, std::nullopt);
          break;
        }
        // In this mode the domestic 13a and 14a are replaced by the PIT/Z income or loss, while
        // 13b, 14b and 13c still enter on their own. Adding box 13 or 14 here would count the
        // domestic amounts twice.
        rr = Suma({K(f->PIT36L_ppPrzychDGUtrataPrawIDoliczen), K(f->PIT36L_ppPrzychDGZZagr),
                   K(f->PIT36L_LacznyDochodPITZArt44Ust7F)});
        kk = Suma(K(f->PIT36L_ppKosztyDGZZagr), K(f->PIT36L_LacznaStrataPITZArt44Ust7F));
      } else {
        rr = K(f->PIT36L_PrzychDG);
        kk = K(f->PIT36L_KosztyDG);
        if (!rr && !kk) {
          UstawKwote(p, std::nullopt);
          break;
        }
      }
      const Currency a = Wartosc(rr), b = Wartosc(kk);
      if (r == R::P15) {
        // Income and loss share one pair of sums. Revenue 100 and costs 60 give 40 in box 15 and
        // an empty box 16; revenue 60 and costs 100 do the reverse. Equal sums put 0.00 in both
        // boxes, because both comparisons admit equality.
        UstawKwote(p, a >= b ? KwotaPola(a - b) : std::nullopt);
      } else {
        UstawKwote(p, a <= b ? KwotaPola(b - a) : std::nullopt);
      }
      break;
    }
    case R::P17:
      // Box 17 adds both advance boxes. They stand for two alternative methods, and Sprawdz
      // reports an error at 17a when both are filled.
      UstawKwote(p, Suma(K(f->PIT36L_pp1ZaliczkaDG), K(f->PIT36L_pp2ZaliczkaDG)));
      break;
    // --- special branches -------------------------------------------------------------------------------
    case R::P18a:
    case R::P19: {
      TPITDS* ds = Pierwszy<TPITDS>(f->PIT36L_PITyDS);
      // Both boxes read the first PIT/DS of the list and are emptied when there is none. The cast
      // gives both branches of the conditional one pointer type.
      UstawKwote(p, ds ? K(r == R::P18a ? static_cast<TPFKwotowe*>(ds->PITDS_LacznyPrzych) : ds->PITDS_LaczneKoszty)
                       : std::nullopt);
      break;
    }
    case R::P18:
      UstawKwote(p, Suma(K(f->PIT36L_ppPrzychDSPR), K(f->PIT36L_ppPrzychDSPRUtrataPrawIDoliczen)));
      break;
    case R::P20:
    case R::P21: {
      const KwotaPola a = K(f->PIT36L_PrzychDSPR), b = K(f->PIT36L_KosztyDSPR);
      // Follows the pattern of boxes 15 and 16: empty when both sources are empty, 0.00 in both
      // boxes when revenue equals costs, otherwise an amount on one side only.
      if (!a && !b) {
        UstawKwote(p, std::nullopt);
      } else if (r == R::P20) {
        UstawKwote(p, Wartosc(b) <= Wartosc(a) ? KwotaPola(Wartosc(a) - Wartosc(b)) : std::nullopt);
      } else {
        UstawKwote(p, Wartosc(a) <= Wartosc(b) ? KwotaPola(Wartosc(b) - Wartosc(a)) : std::nullopt);
      }
      break;
    }
    // --- losses, contributions, IKZE ------------------------------------------------------------------------
    case R::P23:
      UstawKwote(p, Suma(K(f->PIT36L_ppStratyZLatUbieglychDG), K(f->PIT36L_ppStratyZLatUbieglychDSPR)));
      break;
    case R::P24: {
      const KwotaPola a = K(f->PIT36L_pp1SkladkiZUS);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      const KwotaPola dochod = Suma(K(f->PIT36L_DochodDG), K(f->PIT36L_DochodDSPR));
      const Currency c = Dodatnia(Wartosc(Roznica(dochod, K(f->PIT36L_StratyZLatUbieglych))));
      // Contributions may not exceed income less past losses. With income 10000, losses 3000 and
      // an entry of 8000 the limit is 7000, so box 24 gets 7000 and 24a carries the message. The
      // limit is floored at zero, so losses above the income give 0.00 and not a negative
      // deduction; with no income box filled it is zero as well.
      Caps(p, a, dochod ? c : Currency(), *a > Wartosc(Roznica(dochod, K(f->PIT36L_StratyZLatUbieglych))),
           f->PIT36L_pp1SkladkiZUS,
           "Kwotę składek na ubezpieczenia społeczne (tj. kwotę %m) skorygowano do wysokości dochodu pomniejszonego o "
           "straty z lat ubiegłych.",
           {*a});
      break;
    }
    case R::P25: {
      const KwotaPola a = K(f->PIT36L_ppZagraniczneSkladkiZUS);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      // The foreign contributions are limited by box 24 after its own cap, not by the entry in
      // 24a. With 24a at 8000 cut to 7000, an entry of 7500 in 25a becomes 7000.
      Caps(p, a, V(f->PIT36L_SkladkiZUS), V(f->PIT36L_SkladkiZUS) < *a, f->PIT36L_ppZagraniczneSkladkiZUS,
           "Kwotę zagranicznych składek na ubezpieczenia społeczne (tj. kwotę %m) skorygowano do wysokości kwoty z poz. "
           "%s.",
           {*a, f->PIT36L_SkladkiZUS->NumerPola()});
      break;
    }
    case R::IKZEPrzedLimitem:
    case R::P26: {
      const KwotaPola a = K(f->PIT36L_ppWplatyNaKontoIKZE);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      const Currency dochod = V(f->PIT36L_DochodDG) + V(f->PIT36L_DochodDSPR);
      // Income left for the IKZE deduction after losses and the already capped contributions. It
      // can be negative, since losses are not capped.
      const Currency i = dochod - V(f->PIT36L_StratyZLatUbieglych) - V(f->PIT36L_SkladkiZUS);
      // The smaller of the entry and the remaining income, never below zero: an entry of 6000 with
      // 5000 left gives 5000, and with -200 left gives 0. The hidden box stores this figure before
      // the statutory limit; box 26 goes on to apply the limit.
      const Currency przed = *a <= i ? *a : Dodatnia(i);
      if (r == R::IKZEPrzedLimitem) {
        UstawKwote(p, przed);
        break;
      }
      const Currency limit = LimitPodatkowyAsCurrency(lpLimitMAXKwotaWplatNaIKZE, 2017);
      TPFKwotowe* wpis = f->PIT36L_ppWplatyNaKontoIKZE;
      // Two limits can apply, and one message at most is added. An entry cut by the income alone
      // gets one of the two income messages; if the remainder still exceeds the yearly limit, the
      // limit is written and only the limit message appears.
      if (przed <= limit) {
        UstawKwote(p, przed);
        // Picks the wording: with neither losses nor contributions filled in, the entry was held
        // against the income itself, so the text must not speak of other deductions.
        if (!K(f->PIT36L_StratyZLatUbieglych) && !K(f->PIT36L_SkladkiZUS)) {
          if (*a > dochod) {
            wpis->AddErr(errInfo, Msg("Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) "
                                      "skorygowano do wysokości dochodu."));
          }
        } else if (*a > i) {
          wpis->AddErr(errInfo, Msg("Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) skorygowano "
                                    "do wysokości dochodu pomniejszonego o inne odliczenia od dochodu."));
        }
      } else {
        UstawKwote(p, limit);
        wpis->AddErr(errInfo,
                     Msg("Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) skorygowano do "
                         "wysokości limitu %s zł."),
                     {LimitPodatkowyAsTextEx(lpLimitMAXKwotaWplatNaIKZE, 2017)});
      }
      break;
    }
    case R::P27: {
      // Boxes 24 and 26 are already held within the income, but past losses are not: Sprawdz only
      // warns about them at 23a and 23b. The difference can therefore fall below zero and is
      // floored, so 27 is filled with 0.00 and not left empty.
      const Currency c = V(f->PIT36L_DochodDG) + V(f->PIT36L_DochodDSPR) - V(f->PIT36L_StratyZLatUbieglych) -
                         V(f->PIT36L_SkladkiZUS) - V(f->PIT36L_WplatyNaKontoIKZE);
      UstawKwote(p, Dodatnia(c));
      break;
    }
    // --- research and development -----------------------------------------------------------------------------
    case R::P28: {
      TPITBR* br = Pierwszy<TPITBR>(f->PIT36L_PITyBR);
      UstawKwote(p, br ? K(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG) : std::nullopt);
      break;
    }
    case R::P29: {
      TPoleLogiczneTakNie* pyt = f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan;
      TPFKwotowe* b28 = f->PIT36L_KwKosztKwalifikWykazNaPITBR;
      TPFKwotowe* b27 = f->PIT36L_DochodPoOdliczeniach;
      // Without an amount from the PIT/BR there is nothing to carry over. A yes answer empties the
      // box, while with any other answer the typed amount stays and goes on to the check against
      // box 27 below.
      if (!K(b28)) {
        if (Tak(pyt)) UstawKwote(p, std::nullopt);
      } else {
        // A figure the program wrote earlier is removed first, so that after switching the answer
        // from yes to no an old result does not pass for the user's entry. Amounts last updated in
        // another way are kept.
        if (p->GetLastUpdateBy() == lubCalculations && !p->Empty()) p->SetEmpty(true);
        if (Tak(pyt)) {
          // With yes, the box gets the smaller of 27 and 28. If 27 is 30000 and 28 is 50000 the
          // deduction is 30000; if 28 is 20000 all of it is taken.
          if (V(b27) < V(b28)) {
            Wylicz(p, V(b27));
            if (cae) {
              p->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (tj. kwotę z poz. %s ograniczył do limitu z "
                                     "poz. %s)."),
                        {b28->NumerPola(), b27->NumerPola()});
            }
          } else {
            Wylicz(p, K(b28));
            if (cae) {
              p->AddErr(errInfo, Msg("Program obliczył maksymalną kwotę (tj. przepisał kwotę z poz. %s)."),
                        {b28->NumerPola()});
            }
          }
        } else if (p->Empty()) {
          if (cae) {
            p->AddErr(errLow,
                      Msg("Nie podano kwoty odliczenia z tytułu kosztów kwalifikowanych w roku podatkowym pomimo "
                          "wypełnienia poz. %s. Jeśli kwota nie podlega odliczeniu w roku podatkowym, wpisz 0,00."),
                      {b28->NumerPola()});
          }
          if (p->GetIsResultField()) p->SetIsResultField(false);
          break;
        }
      }
      // Reached with a typed amount as well as a computed one. A computed amount cannot exceed box
      // 27, so this catches typed ones, which are reported and not cut.
      if (V(b27) < V(p)) p->AddErr(errHigh, Msg("Odliczenie nie może przekroczyć kwoty z poz. %s."), {b27->NumerPola()});
      if (!Tak(pyt) && p->GetIsResultField()) p->SetIsResultField(false);
      break;
    }
    case R::P30: {
      TPoleLogiczneTakNie* pyt = f->PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan;
      // As in box 29, an earlier program result is removed before the answer is looked at. After a
      // change to no the box is thus empty and ready for the user's own figure.
      if (p->GetLastUpdateBy() == lubCalculations && !p->Empty()) p->SetEmpty(true);
      if (!Tak(pyt)) {
        if (p->GetIsResultField()) p->SetIsResultField(false);
        break;
      }
      if (TPITBR* br = Pierwszy<TPITBR>(f->PIT36L_PITyBR)) {
        const Currency o = V(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk);
        // Chooses between the two formulas spelled out in the caption that UstawReguly sets for
        // the question. Without a refund amount on the PIT/BR, the costs subject to deduction less
        // box 29 remain: 100 less 40 gives 60.
        if (!K(br->PITBR_KwDoZwrotu)) {
          Wylicz(p, Dodatnia(V(br->PITBR_KwKosztKwalifikPodlegOdlicz) - o));
        } else {
          // With a refund amount only the balance from earlier years can be carried on, and box 29
          // is taken off it first. A balance of 50 with 20 deducted leaves 30; with 50 or more
          // deducted it leaves 0.
          const Currency pp = V(br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8);
          Wylicz(p, o < pp ? pp - o : Currency());
        }
        if (cae) {
          p->AddErr(errInfo, Msg("Program obliczył kwotę w poz. %s zgodnie z interpretacją opisaną w pliku pomocy."),
                    {p->NumerPola()});
        }
      } else {
        // Without a PIT/BR there is no source for the formula. The box is emptied but stays a
        // result field, as the answer is still yes.
        Wylicz(p, std::nullopt);
        if (cae) {
          p->AddErr(errLow, Msg("Nie załączono PIT/BR - program nie może obliczyć kwoty w poz. %s (zgodnie z "
                                "interpretacją opisaną w pliku pomocy)."),
                    {p->NumerPola()});
        }
      }
      break;
    }
    // --- lost reliefs and the base ---------------------------------------------------------------------------------
    case R::P31:
      UstawKwote(p, Suma(K(f->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG), K(f->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR)));
      break;
    case R::ZwiekszenieDG:
    case R::ZwiekszenieDSPR:
    case R::P33:
    case R::P34:
    case R::P35:
    case R::P36: {
      // The lost reliefs are split between the loss and the base, separately for each source.
      // Reliefs of 500 with a loss of 200 give a reduction of 200, an increase of 300 and no
      // remaining loss. Reliefs of 150 with the same loss give a reduction of 150, an increase of
      // 0 and a remaining loss of 50. Whenever there is a loss, reduction and increase add up to
      // the reliefs.
      const bool dg = r == R::ZwiekszenieDG || r == R::P33 || r == R::P35;
      const KwotaPola a = K(dg ? static_cast<TPFKwotowe*>(f->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG) : f->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR);
      const Currency strata = V(dg ? static_cast<TPFKwotowe*>(f->PIT36L_StrataDG) : f->PIT36L_StrataDSPR);
      KwotaPola w;
      if (r == R::ZwiekszenieDG || r == R::ZwiekszenieDSPR) {
        // Without a loss the whole amount goes to the base. With one, only the part above the loss
        // does, so a fully absorbed amount gives 0.00 and not an empty box.
        if (a) w = strata <= Currency() ? *a : (*a < strata ? Currency() : *a - strata);
      } else if (r == R::P33 || r == R::P34) {
        if (a && strata > Currency()) w = *a < strata ? *a : strata;
      } else {
        // Reads the reduction from box 33 or 34, so the remaining loss depends on that box being
        // current. It stays empty when no reliefs were lost or nothing of the loss is left.
        const Currency zmn = V(dg ? static_cast<TPFKwotowe*>(f->PIT36L_ZmniejszenieStratyDG) : f->PIT36L_ZmniejszenieStratyDSPR);
        if (a && strata > Currency() && zmn < strata) w = strata - zmn;
      }
      UstawKwote(p, w);
      break;
    }
    case R::P32:
      UstawKwote(p, Suma(K(f->PIT36L_ZwiekszeniePodstOpodatkowaniaDG), K(f->PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR)));
      break;
    case R::P37:
      // The increase from lost reliefs is added before the floor at zero is applied, so it first
      // makes up for any excess of the research deduction over box 27.
      UstawKwote(p, Dodatnia(V(f->PIT36L_DochodPoOdliczeniach) - V(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk) +
                             V(f->PIT36L_ZwiekszeniePodstOpodatkowania)));
      break;
    case R::P38:
      UstawKwote(p, K(f->PIT36L_DochodDoOpodatkowania));
      break;
    // --- tax ---------------------------------------------------------------------------------------------------------
    case R::P39: {
      const KwotaPola b = K(f->PIT36L_PodstawaObliczeniaPodatku);
      // A base of 10000 gives 1900. An empty base leaves the tax empty instead of writing 0.00.
      UstawKwote(p, b ? KwotaPola(Zaokraglij(Rzeczywista(b) * 0.19L)) : std::nullopt);
      break;
    }
    case R::P41a: {
      if (!p->GetIsResultField()) p->SetIsResultField(true);
      TFormulDataList* l = f->PIT36L_PITyZG;
      // An empty list clears the box at once. Otherwise the amounts of all PIT/ZG items in the
      // list are added, without the haven filter used for 13b and 14b.
      if (l->Count() == 0) {
        UstawKwote(p, std::nullopt);
        break;
      }
      KwotaPola suma;
      for (int i = 0; i < l->Count(); ++i) {
        if (auto* zg = dynamic_cast<TPITZG*>(l->GetItem(i))) suma = Suma(suma, K(zg->PIT36L->PITZG_PodatekDGLin));
      }
      UstawKwote(p, suma);
      break;
    }
    case R::P41: {
      TPFKwotowe* limit = f->PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5;
      // The hidden limit is cleared first, because several paths below leave before computing it
      // and would otherwise keep a figure from an earlier state.
      UstawKwote(limit, std::nullopt);
      const KwotaPola a = K(f->PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      const KwotaPola b13 = K(f->PIT36L_ppPrzychDGZZagr);
      // Foreign tax without foreign revenue has no limit to be measured against. The deduction
      // becomes 0.00 and the message is put on the box with the tax.
      if (!b13) {
        f->PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5->AddErr(
            errMid, Msg("Nie wykazano w poz. %s kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku."),
            {f->PIT36L_ppPrzychDGZZagr->NumerPola()});
        UstawKwote(p, Currency());
        break;
      }
      const Currency b14 = V(f->PIT36L_ppKosztyDGZZagr);
      const Currency dochod = V(f->PIT36L_DochodDG) + V(f->PIT36L_DochodDSPR);
      // Without foreign income or without total income nothing can be deducted. This exit also
      // protects the division below from a zero divisor.
      if (*b13 <= b14 || dochod <= Currency()) {
        UstawKwote(p, Currency());
        break;
      }
      // The part of the 19% tax that falls on foreign income. Revenue 10000, costs 2000, tax 7600
      // and total income 40000 give 8000 * 7600 / 40000 = 1520. A foreign tax of 2000 is then cut
      // to 1520, while one of 1000 is deducted in full.
      const Currency lim = Zaokraglij((*b13 - b14).ToExtended() * V(f->PIT36L_ObliczonyPodatek).ToExtended() /
                                      dochod.ToExtended());
      UstawKwote(limit, lim);
      // Reads the limit back from its box, so box 41 is compared with the amount as stored there
      // and the two cannot disagree.
      const Currency zapisany = V(limit);
      UstawKwote(p, zapisany <= *a ? zapisany : *a);
      break;
    }
    case R::P42: {
      const KwotaPola a = K(f->PIT36L_ObliczonyPodatek), b = K(f->PIT36L_DoliczeniaDoPodatku),
                      c = K(f->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5);
      if (!a && !b && !c) {
        UstawKwote(p, std::nullopt);
      } else {
        // Once one of the three boxes is filled, the tax is written even when it comes to zero.
        // The foreign tax can lower it to 0.00 but not below.
        UstawKwote(p, Dodatnia(Wartosc(a) + Wartosc(b) - Wartosc(c)));
      }
      break;
    }
    case R::P43: {
      const KwotaPola a = K(f->PIT36L_ppSkladkaZdrowotna);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      // The health contribution cannot exceed the tax in box 42. With a tax of 900 and an entry of
      // 1200, box 43 becomes 900; here the message goes on box 43 itself and names the original
      // 1200.
      Caps(p, a, V(f->PIT36L_Podatek), *a > V(f->PIT36L_Podatek), p,
           "Skorygowano kwotę składek na ubezpieczenie zdrowotne (tj. kwotę %m) do wysokości podatku z poz. %s.",
           {*a, f->PIT36L_Podatek->NumerPola()});
      break;
    }
    case R::P44: {
      const KwotaPola a = K(f->PIT36L_ppZagranicznaSkladkaZdrowotna);
      if (!a) {
        UstawKwote(p, std::nullopt);
        break;
      }
      // Limited by box 43 after its cap, in the same way as box 25 is limited by box 24. The
      // message is placed on the entry box 44a.
      Caps(p, a, V(f->PIT36L_SkladkaZdrowotna), V(f->PIT36L_SkladkaZdrowotna) < *a, f->PIT36L_ppZagranicznaSkladkaZdrowotna,
           "Kwotę zagranicznych składek na ubezpieczenie zdrowotne (tj. kwotę %m) skorygowano do wysokości kwoty z poz. "
           "%s.",
           {*a, f->PIT36L_SkladkaZdrowotna->NumerPola()});
      break;
    }
    case R::P45: {
      auto* u = f->PIT36L_UlgaArt27g;
      // The flag is up exactly while ObliczUlge runs, and that method writes box 45, 45c and the
      // hidden limit itself. Any exit added between these lines has to lower the flag again.
      u->FLiczy = true;
      f->ObliczUlge();
      u->FLiczy = false;
      break;
    }
    case R::P45a:
      // Reacts to the choice of method: once the program is no longer the one to compute the
      // relief, 45c stops being a result field so the user can treat it as an entry.
      if (!Zaznaczone(f->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram) &&
          f->PIT36L_ppUlgaArt27g->GetIsResultField()) {
        f->PIT36L_ppUlgaArt27g->SetIsResultField(false);
      }
      break;
    case R::P46: {
      const KwotaPola a = K(f->PIT36L_Podatek), b = K(f->PIT36L_UlgaArt27g), c = K(f->PIT36L_SkladkaZdrowotna);
      if (!a && !b && !c) {
        UstawKwote(p, std::nullopt);
      } else {
        UstawKwote(p, Dodatnia(Wartosc(a) - (Wartosc(b) + Wartosc(c))));
      }
      break;
    }
    case R::P47:
      UstawKwote(p, K(f->PIT36L_PodatekPoOdliczeniu));
      break;
    // --- advances and the settlement ---------------------------------------------------------------------------------
    case R::P48:
      UstawKwote(p, Suma(K(f->PIT36L_ZaliczkaDG), K(f->PIT36L_ZaliczkaDSPR)));
      break;
    case R::P49:
    case R::P50: {
      const KwotaPola n = K(f->PIT36L_PodatekNalezny), z = K(f->PIT36L_SumaNaleznychZaliczekZaRok);
      if (!n && !z) {
        UstawKwote(p, std::nullopt);
      } else {
        // Tax 1000 and advances 700 give 300 in box 49 and 0.00 in box 50. Unlike income and loss,
        // the side that does not apply shows 0.00, not an empty box.
        UstawKwote(p, Dodatnia(r == R::P49 ? Wartosc(n) - Wartosc(z) : Wartosc(z) - Wartosc(n)));
      }
      break;
    }
    case R::P51: {
      TPFKwotowe* b48 = f->PIT36L_SumaNaleznychZaliczekZaRok;
      // Yes copies the advances due into the box for those paid. Any other answer clears the box
      // unless its last update was external, and takes the result mark off.
      if (Tak(f->PIT36L_SumaZaliczekWplaconych_DodatkDzialan)) {
        Wylicz(p, K(b48));
        if (cae) p->AddErr(errInfo, Msg("Przeniesiono kwotę z poz. %s do poz. %s."), {b48->NumerPola(), p->NumerPola()});
      } else {
        if (!p->Empty() && p->GetLastUpdateBy() != lubExternal) p->SetEmpty(true);
        if (p->GetIsResultField()) p->SetIsResultField(false);
      }
      break;
    }
    case R::P51a:
      if (!Tak(f->PIT36L_SumaZaliczekWplaconych_DodatkDzialan) && f->PIT36L_SumaZaliczekWplaconych->GetIsResultField()) {
        f->PIT36L_SumaZaliczekWplaconych->SetIsResultField(false);
      }
      break;
    case R::P52:
      UstawKwote(p, Suma(K(f->PIT36L_pp1ZryczPodDochArt29_30_30a), K(f->PIT36L_pp2ZryczPodDochArt29_30_30a)));
      break;
    case R::P53:
      UstawKwote(p, Suma(K(f->PIT36L_pp1ZryczPodObliczOdPrzychPozaRP), K(f->PIT36L_pp2ZryczPodObliczOdPrzychPozaRP)));
      break;
    case R::P54: {
      const KwotaPola a = K(f->PIT36L_pp1PodatekZaplZaGranicaArt30aUst9), b = K(f->PIT36L_pp2PodatekZaplZaGranicaArt30aUst9);
      if (!a && !b) {
        UstawKwote(p, std::nullopt);
        break;
      }
      Currency suma;
      // Pairs each foreign tax with the lump-sum tax that limits it. The pairs must not be mixed,
      // since an unused limit of one is not available to the other.
      struct Czesc {
        TPFKwotowe* Podatek;
        TPFKwotowe* Ryczalt;
      } const czesci[2] = {{f->PIT36L_pp1PodatekZaplZaGranicaArt30aUst9, f->PIT36L_pp1ZryczPodObliczOdPrzychPozaRP},
                           {f->PIT36L_pp2PodatekZaplZaGranicaArt30aUst9, f->PIT36L_pp2ZryczPodObliczOdPrzychPozaRP}};
      // Adds the smaller amount of each pair. Foreign taxes of 120 and 30 against lump-sum taxes
      // of 100 and 80 give 100 + 30 = 130, with a note about the first. An empty foreign tax is
      // skipped and adds nothing.
      for (const Czesc& c : czesci) {
        const KwotaPola k = K(c.Podatek);
        if (!k) continue;
        const Currency ry = V(c.Ryczalt);
        if (ry < *k) {
          suma = suma + ry;
          if (cae) {
            p->AddErr(errInfo,
                      Msg("Przy obliczaniu wartości w poz. %s skorygowano kwotę z poz. %s (tj. kwotę %m) do wysokości "
                          "kwoty z poz. %s (tj. kwoty %m)."),
                      {p->NumerPola(), c.Podatek->NumerPola(), *k, c.Ryczalt->NumerPola(), ry});
          }
        } else {
          suma = suma + *k;
        }
      }
      UstawKwote(p, suma);
      break;
    }
    case R::P55: {
      // The two parts are rounded separately and then added: the first to grosze, the second to
      // whole złoty. Differences of 80.35 and 39.60 become 80.35 and 40, so box 55 gets 120.35. A
      // part whose foreign tax exceeds the lump-sum tax stays at zero and does not reduce the
      // other.
      Currency q1, q2;
      TPFKwotowe *a53 = f->PIT36L_pp1ZryczPodObliczOdPrzychPozaRP, *a54 = f->PIT36L_pp1PodatekZaplZaGranicaArt30aUst9;
      TPFKwotowe *b53 = f->PIT36L_pp2ZryczPodObliczOdPrzychPozaRP, *b54 = f->PIT36L_pp2PodatekZaplZaGranicaArt30aUst9;
      if ((K(a53) || K(a54)) && V(a53) >= V(a54)) q1 = RoundByTypeCurr(rtNearest, (V(a53) - V(a54)).ToExtended(), 0.01);
      if ((K(b53) || K(b54)) && V(b53) >= V(b54)) {
        q2 = RoundByTypeCurr(rtNearest, (V(b53) - V(b54)).ToExtended(), 1);
      }
      UstawKwote(p, q1 + q2);
      break;
    }
    case R::P56:
    case R::P57: {
      // Both boxes compare the same totals. With 1200 due and 1500 paid, box 56 is 0.00 and box 57
      // is 300. They receive an amount even when every source is empty.
      const Currency t = V(f->PIT36L_PodatekNalezny) + V(f->PIT36L_ZryczPodDochArt29_30_30a) +
                         V(f->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica);
      const Currency w = V(f->PIT36L_SumaZaliczekWplaconych);
      UstawKwote(p, Dodatnia(r == R::P56 ? t - w : w - t));
      break;
    }
    default:
      break;
  }
}

// The counterpart of Oblicz for messages: it takes the same rule values but writes no amounts, so
// a case here must not be relied on to correct a box. Checks on missing entries wait for
// CheckAllErrors(), while some contradictions, such as two advance methods at once, are reported
// regardless.
void Sprawdz(TPIT36L* f, R r, TPoleFormularza* pPole) {
  auto* p = dynamic_cast<TPFKwotowe*>(pPole);
  const bool cae = f->CheckAllErrors();
  switch (r) {
    case R::P13b:
    case R::P14b: {
      if (!cae) break;
      TPITB_LaczneKwoty* b = LaczneB(f);
      const bool przych = r == R::P13b;
      const KwotaPola zB = b ? K(przych ? static_cast<TPFKwotowe*>(b->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych)
                                       : b->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty)
                             : std::nullopt;
      // Compares the foreign totals of the PIT/B with the sum Oblicz took from the PIT/ZG annexes.
      // Optional amounts are compared, so an empty box and one with 0.00 count as different.
      if (K(p) != zB) {
        p->AddErr(errHigh, przych ? Msg("Sumy przychodów uzyskanych z zagranicy, o których mowa w art. 30c ust. 4 i 5 "
                                        "ustawy wykazane na PIT/B i PIT/ZG nie są sobie równe - popraw wprowadzone dane.")
                                  : Msg("Sumy kosztów uzyskania przychodów z zagranicy, o których mowa w art. 30c ust. 4 "
                                        "i 5 ustawy wykazane na PIT/B i PIT/ZG nie są sobie równe - popraw wprowadzone "
                                        "dane."));
      }
      break;
    }
    case R::P17a: {
      const bool a = K(f->PIT36L_pp1ZaliczkaDG).has_value(), b = K(f->PIT36L_pp2ZaliczkaDG).has_value();
      if (a && b) {
        p->AddErr(errMid, Msg("Wpisano kwoty zaliczek obliczonych metodą \"zwykłą\" i metodą uproszczoną. Należy "
                              "usunąć jedną z kwot!"));
      } else if (cae && !a && !b && K(f->PIT36L_ppPrzychDG)) {
        p->AddErr(errLow, Msg("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."),
                  {QStringLiteral("należnej zaliczki"), QStringLiteral("należnej zaliczki")});
      }
      break;
    }
    case R::P22:
      if (cae && !K(p) && K(f->PIT36L_ppPrzychDSPR)) {
        p->AddErr(errLow, Msg("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."),
                  {QStringLiteral("należnej zaliczki"), QStringLiteral("należnej zaliczki")});
      }
      break;
    case R::P23a:
      // Past losses are only reported here, since Oblicz adds 23a and 23b as entered. With a loss
      // of 5000 and income of 3000 the message asks for 3000. Box 23b has the same check against
      // its own income, so one source cannot cover the other's loss.
      if (K(p) && *K(p) > V(f->PIT36L_DochodDG)) {
        p->AddErr(errLow,
                  Msg("W poz. %s należy zmniejszyć odliczaną kwotę straty z lat ubiegłych (z pozarolniczej działalności "
                      "gospodarczej) do wysokości dochodu z pozarolniczej działalności gospodarczej, czyli do kwoty %m."),
                  {p->NumerPola(), V(f->PIT36L_DochodDG)});
      }
      break;
    case R::P23b:
      if (K(p) && *K(p) > V(f->PIT36L_DochodDSPR)) {
        p->AddErr(errLow,
                  Msg("W poz. %s należy zmniejszyć odliczaną kwotę straty z lat ubiegłych (z działów specjalnych "
                      "produkcji rolnej) do wysokości dochodu z działów specjalnych produkcji rolnej, czyli do kwoty %m."),
                  {p->NumerPola(), V(f->PIT36L_DochodDSPR)});
      }
      break;
    case R::P23:
      // This check and the one at 23A cover the two halves of one rule: the amount of past losses
      // and the list of their sources must be given together.
      if (cae && !K(p) && !f->PIT36L_StratyZLatUbieglych_zrodla->Empty()) {
        p->AddErr(errLow, Msg("Nie wpisano kwoty strat z lat ubiegłych lub niepotrzebnie wymieniono źródła powstania strat."));
      }
      break;
    case R::P23A:
      if (cae && pPole->Empty() && K(f->PIT36L_StratyZLatUbieglych)) {
        pPole->AddErr(errLow, Msg("Wpisano kwotę strat z lat ubiegłych, ale nie wymieniono ich źródeł."));
      }
      break;
    case R::P25a: {
      const KwotaPola a = K(p);
      // Compares the two typed amounts, before either cap. With 700 in 25a and 500 in 24a the
      // message states an excess of 200; Oblicz separately limits box 25.
      if (cae && a && V(f->PIT36L_pp1SkladkiZUS) < *a) {
        p->AddErr(errHigh, Msg("Kwota zagranicznych składek na ubezpieczenia społeczne z poz. %s przekracza kwotę z poz. "
                               "%s o %m."),
                  {p->NumerPola(), f->PIT36L_pp1SkladkiZUS->NumerPola(), *a - V(f->PIT36L_pp1SkladkiZUS)});
      }
      break;
    }
    case R::P29a:
      // A choice is requested only when the PIT/BR supplies an amount for box 28 and neither yes
      // nor no is marked.
      if (cae && K(f->PIT36L_KwKosztKwalifikWykazNaPITBR) && !Tak(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan) &&
          !Nie(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan)) {
        pPole->AddErr(errLow, Msg("Nie dokonano wyboru w poz. %s."), {pPole->NumerPola()});
      }
      break;
    case R::P30a: {
      if (!cae) break;
      TPoleLogiczneTakNie* pyt = f->PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan;
      TPITBR* br = Pierwszy<TPITBR>(f->PIT36L_PITyBR);
      const Currency o = V(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk);
      // Repeats the two formulas of box 30 to see whether anything would be left to carry forward,
      // and asks for an answer only if so. A change to the formula in Oblicz has to be made here
      // as well.
      bool wymagany;
      if (!br || !K(br->PITBR_KwDoZwrotu)) {
        wymagany = (br ? V(br->PITBR_KwKosztKwalifikPodlegOdlicz) : Currency()) - o > Currency();
      } else {
        wymagany = o < V(br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8);
      }
      if (wymagany && !Tak(pyt) && !Nie(pyt)) pPole->AddErr(errLow, Msg("Nie dokonano wyboru w poz. %s."), {pPole->NumerPola()});
      break;
    }
    case R::P44a: {
      const KwotaPola a = K(p);
      if (cae && a && V(f->PIT36L_ppSkladkaZdrowotna) < *a) {
        p->AddErr(errHigh, Msg("Kwota zagranicznych składek na ubezpieczenie zdrowotne z poz. %s przekracza kwotę z poz. "
                               "%s o %m."),
                  {p->NumerPola(), f->PIT36L_ppSkladkaZdrowotna->NumerPola(), *a - V(f->PIT36L_ppSkladkaZdrowotna)});
      }
      break;
    }
    case R::P45a:
      f->SprawdzUlge();
      break;
    case R::P45b: {
      // The program needs 45b for its own computation, because ZmianyKopii takes that amount off
      // 24a and 25a. Zero has to be typed explicitly to show it was considered.
      if (cae && Zaznaczone(f->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram) && !K(p)) {
        p->AddErr(errLow, Msg("Nie podano kwoty składki na ubezpieczenia społeczne odprowadzonej w państwach, do których "
                              "stosuje się ulgę (tzw. \"ulgę na powrót\") a zaznaczono, że ulgę ma obliczyć program - "
                              "jeśli kwoty nie było lub nie chcesz jej odliczyć przy obliczaniu ulgi, wpisz 0,00."));
      }
      // Contributions paid in the relief's countries are a part of all foreign contributions, so
      // 45b may not exceed 25a. This is checked whichever method of computing the relief was
      // chosen.
      if (V(f->PIT36L_ppZagraniczneSkladkiZUS) < V(p)) {
        p->AddErr(errHigh, Msg("Kwota składek na ubezpieczenia społeczne odprowadzonych w państwach, do których stosuje "
                               "się ulgę (tzw. \"ulgę na powrót\") przekracza kwotę z poz. %s."),
                  {f->PIT36L_ppZagraniczneSkladkiZUS->NumerPola()});
      }
      break;
    }
    case R::P51:
      // Applies after an explicit no, when the user is to enter the sum paid. An unanswered
      // question gets its message at 51a instead.
      if (cae && !K(p) && V(f->PIT36L_SumaNaleznychZaliczekZaRok) > Currency() &&
          Nie(f->PIT36L_SumaZaliczekWplaconych_DodatkDzialan)) {
        p->AddErr(errLow, Msg("Nie podano sumy zaliczek wpłaconych przez podatnika. Jeśli zaliczki nie były wpłacane, "
                              "wpisz 0."));
      }
      break;
    case R::P51a:
      if (cae && V(f->PIT36L_SumaNaleznychZaliczekZaRok) > Currency() &&
          !Tak(f->PIT36L_SumaZaliczekWplaconych_DodatkDzialan) && !Nie(f->PIT36L_SumaZaliczekWplaconych_DodatkDzialan)) {
        pPole->AddErr(errLow, Msg("Nie dokonano wyboru w poz. %s."), {pPole->NumerPola()});
      }
      break;
    case R::P55: {
      const Currency v = V(p);
      // Detects an amount with grosze by rounding it to whole złoty: 120.35 becomes 120 and draws
      // the note, while 120.00 does not. Grosze come from the first part of box 55.
      if (cae && v > Currency() && RoundByTypeCurr(rtNearest, v.ToExtended(), 1) != v) {
        p->AddErr(errInfo, Msg("Kwota została obliczona z uwzględnieniem przypisu 4) - szczegóły w tekście pomocy "
                               "dołączonym do pola."));
      }
      break;
    }
    default:
      break;
  }
}

// Gives the text for a box filled from an annex, naming the annex to correct in place of the box.
// Boxes without such a source return null. The choice between PIT/Z and PIT/B must match the one
// Oblicz makes for 13a and 14a.
std::unique_ptr<TError> KomunikatRoznicy(TPIT36L* f, R r, TPoleFormularza* p) {
  switch (r) {
    case R::P13a:
    case R::P14a: {
      const bool przych = r == R::P13a;
      if (Doliczenie(f)) {
        return ZListy(p, f->PIT36L_PITyZ, kBrakPITZ,
                      przych ? "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika PIT/Z. Proszę wypełnić "
                               "odpowiednie pozycje w załączniku PIT/Z."
                             : "Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z załącznika PIT/Z. "
                               "Proszę wypełnić odpowiednie pozycje w załączniku PIT/Z.");
      }
      return ZListy(p, f->PIT36L_PITyB, kBrakPITB,
                    przych ? "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B. Proszę wypełnić "
                             "odpowiednie pozycje w załączniku(-ach) PIT/B."
                           : "Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z załącznika(-ów) "
                             "PIT/B. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/B.");
    }
    case R::P13b:
      return ZListy(p, f->PIT36L_PITyZG, kBrakPITZG,
                    "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/ZG. Proszę wpisać kwotę "
                    "przychodu w załączniku(-ach) PIT/ZG.");
    case R::P14b:
      return ZListy(p, f->PIT36L_PITyZG, kBrakPITZG,
                    "Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z załącznika(-ów) PIT/ZG. Proszę "
                    "wpisać kwotę kosztów uzyskania przychodu w załączniku(-ach) PIT/ZG.");
    case R::P18a:
      return ZListy(p, f->PIT36L_PITyDS, kBrakPITDS,
                    "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/DS. Proszę wypełnić "
                    "odpowiednie pozycje w załączniku(-ach) PIT/DS.");
    case R::P19:
      return ZListy(p, f->PIT36L_PITyDS, kBrakPITDS,
                    "Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z załącznika(-ów) PIT/DS. Proszę "
                    "wypełnić odpowiednie pozycje w załączniku(-ach) PIT/DS.");
    case R::P28:
      return ZListy(p, f->PIT36L_PITyBR,
                    "Nie załączono załącznika(-ów) PIT/BR. Do poz. %s zostanie przeniesiona kwota z załącznika PIT/BR - "
                    "proszę załączyć PIT/BR i wypełnić na nim odpowiednie pozycje.",
                    "Do poz. %s zostanie przeniesiona kwota kosztów kwalifikowanych z załącznika PIT/BR. Proszę wypełnić "
                    "odpowiednie pozycje w załączniku PIT/BR.");
    case R::P41a:
      if (p->Empty()) return nullptr;
      // Tests Count() and not CountEnabled(), in line with box 41a in Oblicz, which also adds up
      // every item in the list.
      return Blad(f->PIT36L_PITyZG->Count() < 1
                      ? kBrakPITZG
                      : "Do poz. %s zostanie przeniesiona kwota podatku z załącznika(-ów) PIT/ZG. Proszę wpisać kwotę "
                        "podatku w załączniku(-ach) PIT/ZG.",
                  {p->NumerPola()});
    default:
      return nullptr;
  }
}

}  // namespace pit36l

// --- box 45: the art. 27g relief ---------------------------------------------------------------------------

namespace {

// The PIT-36L copy's changes: the PIT/ZG annexes of countries off the year's
// list of havens go, the social contributions paid in the relief's countries
// come off 24a and 25a.
void ZmianyKopii(TZestawFormularzy* pKopia) {
  for (int i = 0; i < pKopia->GetCountWithoutCalcInvok(); ++i) {
    auto* p = dynamic_cast<TPIT36L*>(pKopia->GetItem(i));
    if (!p) continue;
    TFormulDataList* l = p->PIT36L_PITyZG;
    // Runs from the end, because removing an item shifts those after it and a forward loop would
    // skip the next annex.
    for (int j = l->GetCountWithoutCalcInvok() - 1; j >= 0; --j) {
      auto* zg = dynamic_cast<TPITZG*>(l->GetItem(j));
      if (!zg || zg->Panstwo->Empty()) continue;
      if (!JestRajemPodatkowym(zg->Panstwo->GetValue(), 2017)) l->RemoveItem(j);
    }
    // Read before the loop below and before 45b is emptied, since both contribution boxes need the
    // same amount. With 45b at 1200, an entry of 5000 in 24a becomes 3800 and one of 1000 in 25a
    // becomes 0; empty boxes stay empty.
    const Currency b45 = V(p->PIT36L_ppSkladkSpolecznDotUlgArt27g);
    for (TPFKwotowe* s : {static_cast<TPFKwotowe*>(p->PIT36L_pp1SkladkiZUS), static_cast<TPFKwotowe*>(p->PIT36L_ppZagraniczneSkladkiZUS)}) {
      if (K(s)) s->SetValue(Dodatnia(*K(s) - b45));
    }
    // With 45b emptied and the off-list annexes removed, KopiaCosZmieni finds nothing more to
    // change in the copy. PodatekBezUlgi called there would return the copy's own tax and not
    // start another copy.
    if (!p->PIT36L_ppSkladkSpolecznDotUlgArt27g->Empty()) p->PIT36L_ppSkladkSpolecznDotUlgArt27g->SetEmpty(true);
  }
}

// Step c would change something: a PIT/ZG of a country off the list on some
// PIT-36L of the set, or 45b above 0.
bool KopiaCosZmieni(TZestawFormularzy* pZestaw) {
  // Looks for exactly the changes ZmianyKopii would make, over all PIT-36L forms of the set. If
  // that function learns a new change, it needs a matching test here, or the copy will not be made
  // for it.
  for (int i = 0; i < pZestaw->GetCountWithoutCalcInvok(); ++i) {
    auto* p = dynamic_cast<TPIT36L*>(pZestaw->GetItem(i));
    if (!p) continue;
    if (V(p->PIT36L_ppSkladkSpolecznDotUlgArt27g) > Currency()) return true;
    TFormulDataList* l = p->PIT36L_PITyZG;
    for (int j = 0; j < l->GetCountWithoutCalcInvok(); ++j) {
      auto* zg = dynamic_cast<TPITZG*>(l->GetItem(j));
      if (zg && !zg->Panstwo->Empty() && !JestRajemPodatkowym(zg->Panstwo->GetValue(), 2017)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// Finds what box 42 would be after the changes of ZmianyKopii, by recomputing a copy of the whole
// set. The order matters: copy, change, finish the calculations, then read. When nothing would
// change, or no copy could be made, the current tax is returned and the relief comes out as zero.
Currency TPIT36L::PodatekBezUlgi() {
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (!zestaw || !KopiaCosZmieni(zestaw)) return V(PIT36L_Podatek);
  std::unique_ptr<TZestawFormularzy> kopia = KopiaZestawu(zestaw);
  if (!kopia) return V(PIT36L_Podatek);
  ZmianyKopii(kopia.get());
  KoniecObliczenKopii(kopia.get());
  for (int i = 0; i < kopia->GetCountWithoutCalcInvok(); ++i) {
    auto* p = dynamic_cast<TPIT36L*>(kopia->GetItem(i));
    // The set may hold several PIT-36L forms, so the one belonging to the same person as this form
    // is looked up in the copy.
    if (p && p->KogoDane() == KogoDane()) return V(p->PIT36L_Podatek);
  }
  return Currency();
}

// Computes box 45 in three steps: the hidden limit, then 45c either by the program or as entered
// by the user, then box 45 as the smaller of the two. It is called from the box 45 case of Oblicz
// and writes the boxes itself.
void TPIT36L::ObliczUlge() {
  TFormulDataList* l = PIT36L_PITyZG;
  for (int i = 0; i < l->Count(); ++i) {
    if (auto* zg = dynamic_cast<TPITZG*>(l->GetItem(i))) (void)zg->Panstwo->Empty();
  }
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  // A set marked as a mirror skips the relief entirely, so no further copy is started from it.
  if (zestaw && zestaw->Mirror) return;
  TPFKwotowe* c = PIT36L_ppUlgaArt27g;
  TUlgaAbolicyjnaObliczonaPrzez* a = PIT36L_pp1UlgaArt27g;
  // With neither a method chosen nor an amount entered, the relief was not claimed, and the limit
  // is left untouched as well.
  if (a->Empty() && !K(c)) return;
  // The relief can use up only the tax left after health contributions: tax 5000 and contributions
  // 4100 leave 900. Contributions equal to the tax leave 0.
  const Currency limit = Dodatnia(V(PIT36L_Podatek) - V(PIT36L_SkladkaZdrowotna));
  UstawKwote(PIT36L_LimitUlgaArt27g, limit);
  if (Zaznaczone(a->UlgaAbolicyjnaObliczonaPrzezProgram)) {
    // FUlgaW45c carries the result from the value pass to the check pass, which saves building and
    // recomputing the copy a second time. The value pass therefore has to come first.
    if (InCheckPass()) {
      // The check pass reuses what the value pass computed.
    } else {
      const Currency t0 = V(PIT36L_Podatek);
      // The relief is the difference between the tax as it stands and the tax in the copy: 5000
      // against 3800 gives 1200. If the copy shows a higher tax the relief is 0, not a negative
      // amount.
      FUlgaW45c = Dodatnia(t0 - PodatekBezUlgi());
    }
    Wylicz(c, FUlgaW45c);
  } else {
    if (!Zaznaczone(a->UlgaAbolicyjnaObliczonaSamodzielnie)) {
      a->AddErr(errLow, Msg("Nie wybrano sposobu obliczenia ulgi, o której mowa w art. 27g ustawy (przez program / "
                            "samodzielnie)."));
    }
    // When the user takes the calculation back from the program, its old result is removed from
    // 45c and 45. An amount from another source stays and is used below.
    if (c->GetLastUpdateBy() == lubCalculations) {
      if (!c->Empty()) c->SetEmpty(true);
      if (!PIT36L_UlgaArt27g->Empty()) PIT36L_UlgaArt27g->SetEmpty(true);
      c->SetIsResultField(false);
      PIT36L_UlgaArt27g->SetIsResultField(false);
    }
  }
  // Read again here, since either branch above may have filled or emptied 45c.
  const KwotaPola k = K(c);
  if (!k) return;
  // A relief of 1200 with a limit of 900 puts 900 in box 45, and the message names the original
  // 1200. 45c keeps the full amount.
  if (limit < *k) {
    UstawKwote(PIT36L_UlgaArt27g, limit);
    PIT36L_UlgaArt27g->AddErr(errInfo,
                              Msg("Skorygowano kwotę ulgi, o której mowa w art. 27g ustawy (tj. kwotę %m) do wysokości "
                                  "podatku pomniejszonego o kwotę składek na ubezpieczenie zdrowotne."),
                              {*k});
  } else {
    UstawKwote(PIT36L_UlgaArt27g, *k);
  }
}

// Adds a warning for every PIT/ZG whose country is on the warning list, so two annexes of one
// country give two. It matters only when the program computes the relief, so other methods return
// at once.
void TPIT36L::SprawdzUlge() {
  TUlgaAbolicyjnaObliczonaPrzez* a = PIT36L_pp1UlgaArt27g;
  if (!Zaznaczone(a->UlgaAbolicyjnaObliczonaPrzezProgram)) return;
  TFormulDataList* l = PIT36L_PITyZG;
  for (int i = 0; i < l->Count(); ++i) {
    auto* zg = dynamic_cast<TPITZG*>(l->GetItem(i));
    if (!zg || zg->Panstwo->Empty()) continue;
    const QString kraj = zg->Panstwo->GetValue();
    if (!PanstwoObjeteOstrzezeniem(kraj)) continue;
    a->AddErr(errLow, TUserMsg{OstrzezenieUlgiArt27g(), QString()}, {kraj});
  }
}

// --- rules and captions ------------------------------------------------------------------------------------

void TPIT36L::UstawReguly() {
  struct Wpis {
    TFormNode* Pole;
    R Regula;
    // Set for helper amounts that have no box number of their own, such as the limits of 41 and
    // 45. It is passed on only to TKwota2 fields and ignored for the other types.
    bool Zmienna;
  };
  // Not every rule has a case in the switches: plain entries such as 13c, 18b or 31a fall through
  // to default. Limit41 and Limit45 have none either, because their boxes are written by the box
  // 41 case and by ObliczUlge.
  const Wpis wpisy[] = {
      {PIT36L_PrzychDG, R::P13, false}, {PIT36L_ppPrzychDG, R::P13a, false}, {PIT36L_ppPrzychDGZZagr, R::P13b, false},
      {PIT36L_ppPrzychDGUtrataPrawIDoliczen, R::P13c, false}, {PIT36L_LacznyDochodPITZArt44Ust7F, R::DochodPITZ, true},
      {PIT36L_KosztyDG, R::P14, false}, {PIT36L_ppKosztyDG, R::P14a, false}, {PIT36L_ppKosztyDGZZagr, R::P14b, false},
      {PIT36L_LacznaStrataPITZArt44Ust7F, R::StrataPITZ, true}, {PIT36L_DochodDG, R::P15, false},
      {PIT36L_StrataDG, R::P16, false}, {PIT36L_ZaliczkaDG, R::P17, false}, {PIT36L_pp1ZaliczkaDG, R::P17a, false},
      {PIT36L_pp2ZaliczkaDG, R::P17b, false}, {PIT36L_PrzychDSPR, R::P18, false}, {PIT36L_ppPrzychDSPR, R::P18a, false},
      {PIT36L_ppPrzychDSPRUtrataPrawIDoliczen, R::P18b, false}, {PIT36L_KosztyDSPR, R::P19, false},
      {PIT36L_DochodDSPR, R::P20, false}, {PIT36L_StrataDSPR, R::P21, false}, {PIT36L_ZaliczkaDSPR, R::P22, false},
      {PIT36L_StratyZLatUbieglych_zrodla, R::P23A, false}, {PIT36L_StratyZLatUbieglych, R::P23, false},
      {PIT36L_ppStratyZLatUbieglychDG, R::P23a, false}, {PIT36L_ppStratyZLatUbieglychDSPR, R::P23b, false},
      {PIT36L_SkladkiZUS, R::P24, false}, {PIT36L_pp1SkladkiZUS, R::P24a, false},
      {PIT36L_ZagraniczneSkladkiZUS, R::P25, false}, {PIT36L_ppZagraniczneSkladkiZUS, R::P25a, false},
      {PIT36L_WplatyNaKontoIKZE, R::P26, false}, {PIT36L_ppWplatyNaKontoIKZE, R::P26a, false},
      {PIT36L_WplatyNaKontoIKZEPrzedLimitem, R::IKZEPrzedLimitem, true}, {PIT36L_DochodPoOdliczeniach, R::P27, false},
      {PIT36L_KwKosztKwalifikWykazNaPITBR, R::P28, false}, {PIT36L_OdliczZTytKosztKwalifikWRokuPodatk, R::P29, false},
      {PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, R::P29a, false},
      {PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, R::P30, false},
      {PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, R::P30a, false},
      {PIT36L_OdliczeniaDoKtorychUtraconoPrawo, R::P31, false},
      {PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG, R::P31a, false},
      {PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR, R::P31b, false},
      {PIT36L_ZwiekszeniePodstOpodatkowania, R::P32, false},
      {PIT36L_ZwiekszeniePodstOpodatkowaniaDG, R::ZwiekszenieDG, true},
      {PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR, R::ZwiekszenieDSPR, true},
      {PIT36L_ZmniejszenieStratyDG, R::P33, false}, {PIT36L_ZmniejszenieStratyDSPR, R::P34, false},
      {PIT36L_StrataDGPoZmniejszeniach, R::P35, false}, {PIT36L_StrataDSPRPoZmniejszeniach, R::P36, false},
      {PIT36L_DochodDoOpodatkowania, R::P37, false}, {PIT36L_PodstawaObliczeniaPodatku, R::P38, false},
      {PIT36L_ObliczonyPodatek, R::P39, false}, {PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, R::P41, false},
      {PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5, R::P41a, false},
      {PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5, R::Limit41, true}, {PIT36L_Podatek, R::P42, false},
      {PIT36L_SkladkaZdrowotna, R::P43, false}, {PIT36L_ppSkladkaZdrowotna, R::P43a, false},
      {PIT36L_ZagranicznaSkladkaZdrowotna, R::P44, false}, {PIT36L_ppZagranicznaSkladkaZdrowotna, R::P44a, false},
      {PIT36L_UlgaArt27g, R::P45, false}, {PIT36L_ppUlgaArt27g, R::P45c, false}, {PIT36L_pp1UlgaArt27g, R::P45a, false},
      {PIT36L_LimitUlgaArt27g, R::Limit45, true}, {PIT36L_ppSkladkSpolecznDotUlgArt27g, R::P45b, false},
      {PIT36L_PodatekPoOdliczeniu, R::P46, false}, {PIT36L_PodatekNalezny, R::P47, false},
      {PIT36L_SumaNaleznychZaliczekZaRok, R::P48, false}, {PIT36L_RoznicaPomPodatkiemNalASumaZaliczek, R::P49, false},
      {PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, R::P50, false}, {PIT36L_SumaZaliczekWplaconych, R::P51, false},
      {PIT36L_SumaZaliczekWplaconych_DodatkDzialan, R::P51a, false}, {PIT36L_ZryczPodDochArt29_30_30a, R::P52, false},
      {PIT36L_pp1ZryczPodDochArt29_30_30a, R::P52a, false}, {PIT36L_pp2ZryczPodDochArt29_30_30a, R::P52b, false},
      {PIT36L_ZryczPodObliczOdPrzychPozaRP, R::P53, false}, {PIT36L_pp1ZryczPodObliczOdPrzychPozaRP, R::P53a, false},
      {PIT36L_pp2ZryczPodObliczOdPrzychPozaRP, R::P53b, false}, {PIT36L_PodatekZaplZaGranicaArt30aUst9, R::P54, false},
      {PIT36L_pp1PodatekZaplZaGranicaArt30aUst9, R::P54a, false},
      {PIT36L_pp2PodatekZaplZaGranicaArt30aUst9, R::P54b, false},
      {PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica, R::P55, false}, {PIT36L_KwotaDoZaplaty, R::P56, false},
      {PIT36L_Nadplata, R::P57, false},
  };
  // Each box type keeps FRegula in its own class, so the type is found by trying the casts in
  // turn. A field matching none of them is passed over without notice; a new box type needs its
  // own branch.
  for (const Wpis& w : wpisy) {
    if (auto* p = dynamic_cast<pit36l::TKwota2*>(w.Pole)) {
      p->FRegula = w.Regula;
      p->FZmienna = w.Zmienna;
    } else if (auto* c = dynamic_cast<pit36l::TKwotaC*>(w.Pole)) {
      c->FRegula = w.Regula;
    } else if (auto* t = dynamic_cast<pit36l::TTakNie*>(w.Pole)) {
      t->FRegula = w.Regula;
    } else if (auto* u = dynamic_cast<pit36l::TSposobUlgi*>(w.Pole)) {
      u->FRegula = w.Regula;
    } else if (auto* x = dynamic_cast<pit36l::TPole<TPFTekst>*>(w.Pole)) {
      x->FRegula = w.Regula;
    }
  }

  // Captions naming other boxes.
  const QString crlf = QStringLiteral("\r\n");
  // Box numbers are taken from the fields and not typed into the text, so the captions follow any
  // renumbering. The same is done for the captions below.
  const QString n53 = PIT36L_ZryczPodObliczOdPrzychPozaRP->NumerPola(), n54 = PIT36L_PodatekZaplZaGranicaArt30aUst9->NumerPola();
  PIT36L_ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek ten nie został "
                     "pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      n53 + QStringLiteral(", ") + n54 + QStringLiteral(" i w części K"));
  PIT36L_pp1ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli podatek ten nie "
                     "został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      n53 + QStringLiteral(", ") + n54 + QStringLiteral(" i w części K (w zł i gr - zgodnie z przypisem \"4)\")"));
  PIT36L_pp2ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) "
                     "ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      n53 + QStringLiteral(", ") + n54 + QStringLiteral(" i w części K (po zaokrągleniu do pełnych złotych)"));
  // Describes what the box 51 case does on yes: it copies the advances due into the box for
  // advances paid.
  PIT36L_SumaZaliczekWplaconych_DodatkDzialan->SetCaption(
      QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH przez podatnika jest równa kwocie zaliczek NALEŻNYCH?") + crlf +
      QStringLiteral("Jeśli tak, to do poz. ") + PIT36L_SumaZaliczekWplaconych->NumerPola() + QStringLiteral(" można przenieść kwotę z poz. ") +
      PIT36L_SumaNaleznychZaliczekZaRok->NumerPola() + QStringLiteral(".") + crlf + crlf + QStringLiteral("Czy przenieść tę kwotę?"));
  // Gets the number of a PIT/BR box from its identifier, for use in the caption below. The
  // identifier is a string, so the compiler will not notice if a field of that annex is renamed.
  auto a = [this](const char* id) {
    return ConvertAnalyticToFieldNumber(this, QStringLiteral("PITBR.") + QLatin1String(id) + QStringLiteral(".Kwota"));
  };
  const QString zwrot = a("PITBR_KwDoZwrotu"), podleg = a("PITBR_KwKosztKwalifikPodlegOdlicz"),
                pozost = a("PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8"),
                laczna = a("PITBR_LacznaKwOdliczZaRokPodatk");
  const QString n29 = PIT36L_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola();
  const QString n30 = PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8->NumerPola();
  // Sets out for the user the formulas used by the box 30 case in Oblicz, including the order in
  // which earlier years' costs are used first. The text and the calculation must be changed
  // together, as the user answers yes or no on the strength of this description.
  PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->SetCaption(
      QStringLiteral("Czy program ma obliczyć kwotę w poz. ") + n30 + QStringLiteral(" wg poniższego wzoru:") + crlf +
      QStringLiteral("a) jeśli nie wypełniono poz. ") + zwrot + QStringLiteral(" na PIT/BR: poz. ") + n30 + QStringLiteral(" na PIT-36L = poz. ") + podleg +
      QStringLiteral(" z PIT/BR - poz. ") + n29 + QStringLiteral(" z PIT-36L,") + crlf + QStringLiteral("b) jeśli wypełniono poz. ") + zwrot +
      QStringLiteral(" na PIT/BR i:") + crlf + QStringLiteral("- jeśli poz. ") + pozost + QStringLiteral(" z PIT/BR =< poz. ") + n29 + QStringLiteral(" z PIT-36L: poz. ") +
      n30 + QStringLiteral(" na PIT-36L = 0,00,") + crlf + QStringLiteral("- jeśli poz. ") + pozost + QStringLiteral(" z PIT/BR > poz. ") + n29 +
      QStringLiteral(" z PIT-36L: poz. ") + n30 + QStringLiteral(" na PIT-36L = poz. ") + pozost + QStringLiteral(" z PIT/BR - poz. ") + n29 +
      QStringLiteral(" z PIT-36L?") + crlf + crlf +
      QStringLiteral("Uwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w art. 26e i art. 26ea ustawy możliwości "
                     "zastosowania tego sposobu obliczeń.") +
      crlf + crlf +
      QStringLiteral("W przypadku gdy podatnik chce skorzystać ze zwrotu na podstawie art. 26ea ustawy (wykazywanego w poz. ") +
      zwrot + QStringLiteral(" na PIT/BR) i dodatkowo wypełniono jednocześnie na PIT/BR poz. ") + laczna + QStringLiteral(" i poz. ") + pozost +
      QStringLiteral(" to program w obliczeniach w pierwszej kolejności uwzględnia kwotę z poprzednich lat wykazaną w poz. ") +
      pozost + QStringLiteral(" na PIT/BR a dopiero później kwotę z roku podatkowego, za który dokonywane jest rozliczenie wykazaną "
                              "w poz. ") +
      laczna + QStringLiteral(" na PIT/BR. Jeśli chcesz zastosować inny sposób obliczeń, zaznacz \"nie\" i oblicz kwotę samodzielnie."));
}
