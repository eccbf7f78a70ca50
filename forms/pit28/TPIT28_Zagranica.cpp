// The foreign tax, the health contribution and the deductions from the
// lump sum of the PIT-28 (boxes 106-113).

#include "forms/pit28/TPIT28.h"
#include "forms/pit28/TPIT28_Wspolne.h"

#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;
using namespace pit28_wspolne;

namespace {

// A bucket of the foreign-tax credit: its foreign revenue sub-boxes, its
// revenue total and its lump sum.
struct Koszyk {
  TPFKwotowe* zagranica1;
  TPFKwotowe* zagranica2;  // nullptr where the bucket has one foreign sub-box
  TPFKwotowe* przychod;
  TPFKwotowe* ryczalt;
};

// Maps a bucket number to its boxes: 0 to 6 are the ordinary rates and 7 to 13 the same rates for
// art. 17 revenue. FWpisy uses the same numbering, so the two must change together.
Koszyk KoszykStawki(TPIT28* f, int k) {
  if (k == 0) {
    return {f->PIT28_PrzychRazem20->PIT28_pp1PrzychRazem20Zagranica, nullptr, f->PIT28_PrzychRazem20,
            f->PIT28_Ryczalt20};
  }
  if (k < kPIT28Stawek) {
    TPFKwotowe* przychod = PrzychodStawki(f, k);
    // The foreign sub-boxes b and d of boxes 39-44.
    auto* b = dynamic_cast<TPFKwotowe*>(przychod->GetChilds(1));
    // The positions depend on the order of the revenue box's children. Inserting or moving a child
    // there would make this pick a different amount without a compile error.
    auto* d = dynamic_cast<TPFKwotowe*>(przychod->GetChilds(3));
    return {b, d, przychod, RyczaltStawki(f, k)};
  }
  const int n = k - kPIT28Stawek;
  TPFKwotowe* przychod = PrzychodArt17(f, n);
  TPFKwotowe* ryczalt = f->PIT28_RyczaltArt17->FRyczalty[n];
  // Index 3 is the 8.5% rate, whose art. 17 revenue has two foreign sub-boxes that are added
  // together for the limit.
  if (n == 3) {
    return {f->PIT28_Przych85art17->PIT28_ppPrzych85art17DGZagranica,
            f->PIT28_Przych85art17->PIT28_ppPrzych85art17NajemZagranica, przychod, ryczalt};
  }
  return {dynamic_cast<TPFKwotowe*>(przychod->GetChilds(1)), nullptr, przychod, ryczalt};
}

// For k = 10 the rate index is 10 - 7 = 3, so the label names 8,5% in the art. 17 wording.
QString PodpisZagranica(int k) {
  return k < kPIT28Stawek
             ? QStringLiteral("Podatek zapłacony za granicą przeliczony na złote (od przychodów objętych ryczałtem według stawki ") +
                   PodpisStawki(k) + QStringLiteral(")")
             : QStringLiteral("Podatek zapłacony za granicą przeliczony na złote (od przychodów określonych przez organ podatkowy "
                              "na podstawie art. 17 ustawy objętych ryczałtem według stawki ") +
                   PodpisStawki(k - kPIT28Stawek) + QStringLiteral(")");
}

}  // namespace

// --- box 106 ---------------------------------------------------------------------------------------

void TPIT28_PodatekZaplaconyZaGranica::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
// N serves both as the index for the label and as the slot in FWpisy, so an entry's caption and
// its bucket in KoszykStawki agree as long as the numbers below do.
#define PIT28_UTWORZ_ZAGRANICA(K, Sufiks, N)                                                                  \
  KOLTAR_MEMBER(PIT28_ppPodatekZaplaconyZaGranicaPrzych##K##Sufiks, TPIT28_ppPodatekZaplaconyZaGranicaPrzych##K##Sufiks, \
                this, PodpisZagranica(N), true);                                                               \
  FWpisy[N] = PIT28_ppPodatekZaplaconyZaGranicaPrzych##K##Sufiks;
  PIT28_UTWORZ_ZAGRANICA(20, , 0)
  PIT28_UTWORZ_ZAGRANICA(30, , 1)
  PIT28_UTWORZ_ZAGRANICA(55, , 2)
  PIT28_UTWORZ_ZAGRANICA(85, , 3)
  PIT28_UTWORZ_ZAGRANICA(100, , 4)
  PIT28_UTWORZ_ZAGRANICA(170, , 5)
  PIT28_UTWORZ_ZAGRANICA(200, , 6)
  PIT28_UTWORZ_ZAGRANICA(20, art17, 7)
  PIT28_UTWORZ_ZAGRANICA(30, art17, 8)
  PIT28_UTWORZ_ZAGRANICA(55, art17, 9)
  PIT28_UTWORZ_ZAGRANICA(85, art17, 10)
  PIT28_UTWORZ_ZAGRANICA(100, art17, 11)
  PIT28_UTWORZ_ZAGRANICA(170, art17, 12)
  PIT28_UTWORZ_ZAGRANICA(200, art17, 13)
#undef PIT28_UTWORZ_ZAGRANICA
  KOLTAR_MEMBER(PIT28_ppPodatekZaplaconyZaGranica, TPIT28_ppPodatekZaplaconyZaGranica, this,
                QStringLiteral("Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a ustawy o podatku dochodowym w związku "
                               "z art. 12 ust. 12 ustawy - razem po przycięciu do limitów wynikających z ustawy"),
                true);
}

// Limits the foreign tax bucket by bucket and sums what is left. The limit is the part of the
// bucket's lump sum that falls on foreign revenue, so unused room in one bucket cannot cover tax
// paid in another.
void TPIT28_ppPodatekZaplaconyZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const auto& wpisy = f->PIT28_PodatekZaplaconyZaGranica->FWpisy;
  KwotaPola suma;
  for (int k = 0; k < 2 * kPIT28Stawek; ++k) {
    const KwotaPola podatek = Kwota(wpisy[k]);
    if (!podatek) continue;
    const Koszyk c = KoszykStawki(f, k);
    const KwotaPola fz = Suma(Kwota(c.zagranica1), c.zagranica2 ? Kwota(c.zagranica2) : std::nullopt);
    // Tax entered without foreign revenue adds nothing to the sum, whether or not the full check
    // is on. The message on the entry appears just in the full check.
    if (!fz) {
      if (CheckAllErrors()) {
        const QString etykieta = PodpisStawki(k % kPIT28Stawek);
        wpisy[k]->AddErr(
            errMid,
            TUserMsg{k < kPIT28Stawek
                         ? QStringLiteral("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku (od "
                                          "przychodów objętych ryczałtem według stawki ") +
                               etykieta + QStringLiteral(").")
                         : QStringLiteral("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku (od "
                                          "przychodów określonych przez organ podatkowy na podstawie art. 17 ustawy objętych "
                                          "ryczałtem według stawki ") +
                               etykieta + QStringLiteral(")."),
                     QString()});
      }
      continue;
    }
    const Currency r = Wartosc(Kwota(c.przychod));
    // The revenue is the divisor of the limit below, and IloczynIloraz needs a divisor above 0.
    if (r <= Currency()) continue;
    const Currency s = Wartosc(Kwota(c.ryczalt));
    // With 2000 zł of foreign revenue out of 10000 zł and a lump sum of 850 zł, the limit is 2000
    // × 850 / 10000 = 170 zł. Of 250 zł paid abroad, 170 zł then counts.
    const Currency limit = Currency::FromRaw(IloczynIloraz(fz->Raw(), s.Raw(), r.Raw()));
    suma = Suma(suma, DoGrosza(std::min(*podatek, limit).Raw()));
  }
  UstawKwote(this, suma);
}

// Applies a second cap to the sum from the child box: the lump sum together with the additions to
// it. The bucket limits do not replace it, since they look at one rate at a time.
void TPIT28_PodatekZaplaconyZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola razem = Kwota(PIT28_ppPodatekZaplaconyZaGranica);
  if (!razem) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency ryczalt =
      Wartosc(Kwota(f->PIT28_Ryczalt)) + Wartosc(Kwota(f->PIT28_DoliczeniaDoRyczaltu));
  if (*razem <= ryczalt) {
    UstawKwote(this, razem);
    return;
  }
  UstawKwote(this, ryczalt);
  // The message is attached to the first filled entry and the loop then stops, so one cut gives
  // one message even when several entries are filled.
  for (TPFKwotowe* w : FWpisy) {
    if (!Kwota(w)) continue;
    w->AddErr(errInfo, Msg("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s."),
              {NumerPola(), f->PIT28_Ryczalt->NumerPola(), f->PIT28_DoliczeniaDoRyczaltu->NumerPola()});
    break;
  }
}

// --- boxes 107-113 -------------------------------------------------------------------------------------

void TPIT28_RyczaltOdPrzychodowEwidencjonowanych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The foreign tax was cut to the same sum of lump sum and additions, so the subtraction does not
  // take the result below zero.
  UstawKwote(this, Roznica(Suma(Kwota(f->PIT28_Ryczalt), Kwota(f->PIT28_DoliczeniaDoRyczaltu)),
                           Kwota(f->PIT28_PodatekZaplaconyZaGranica)));
}

void TPIT28_SkladkaZdrowotna::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppSkladkaZdrowotna, TPIT28_ppSkladkaZdrowotna, this,
                QStringLiteral("Składka na ubezpieczenie zdrowotne\r\nKwota składki na ubezpieczenie zdrowotne, o którą "
                               "zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru tej składki."),
                true);
}

void TPIT28_SkladkaZdrowotna::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The entry is limited by the lump sum left after the foreign tax, with an empty box counting as
  // a limit of 0. For an entry of 900 zł and 600 zł of lump sum this box gets 600 zł.
  UstawWpisDoLimitu(this, PIT28_ppSkladkaZdrowotna, Wartosc(Kwota(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych)),
                    "Skorygowano kwotę składki na ubezpieczenie zdrowotne (tj. kwotę %m) do wysokości kwoty z poz. %s.",
                    f->PIT28_RyczaltOdPrzychodowEwidencjonowanych->NumerPola());
}

void TPIT28_WtymSkladkaZdrowotnaZagraniczna::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppWtymSkladkaZdrowotnaZagraniczna, TPIT28_ppWtymSkladkaZdrowotnaZagraniczna, this,
                QStringLiteral("w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy o podatku dochodowym w związku z "
                               "art. 13 ustawy"),
                true);
}

void TPIT28_WtymSkladkaZdrowotnaZagraniczna::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The cap is the contribution box after its own cut, so a foreign part that fitted the typed
  // contribution may still be cut here.
  UstawWTymDoWysokosci(this, PIT28_ppWtymSkladkaZdrowotnaZagraniczna, f->PIT28_SkladkaZdrowotna,
                       "Kwotę zagranicznych składek na ubezpieczenie zdrowotne (tj. kwotę %m) skorygowano do "
                       "wysokości kwoty z poz. %s.");
}

void TPIT28_ppWtymSkladkaZdrowotnaZagraniczna::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  // Compares the two typed entries, not the capped boxes. Otherwise a cut made for lack of lump
  // sum would be reported as an error in the entries.
  SprawdzWTymPonadCalosc(this, f->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna,
                         "Kwota zagranicznych składek na ubezpieczenie zdrowotne z poz. %s przekracza kwotę z poz. %s "
                         "o %m.");
}

// Takes the deductions from tax in the kdPod part of the PIT/O and limits them to the lump sum
// left after the health contribution.
void TPIT28_OdliczeniaRyczaltuPITO::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  TPITO* pito = PierwszyPITO(f);
  if (!pito) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola t =
      Kwota(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod)->PITO_RazemOdliczeniaOdPodatku);
  const KwotaPola miejsce =
      Roznica(Kwota(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych), Kwota(f->PIT28_SkladkaZdrowotna));
  // An empty remainder counts as 0 in the comparison, but the box then receives the remainder
  // itself, so it ends up empty rather than 0.
  if (t && *t > Wartosc(miejsce)) {
    UstawKwote(this, miejsce);
    AddErr(errInfo,
           Msg("Skorygowano kwotę w poz. %s do wysokości kwoty ryczałtu z poz. %s pomniejszonej o kwotę z poz. %s."),
           {NumerPola(), f->PIT28_RyczaltOdPrzychodowEwidencjonowanych->NumerPola(),
            f->PIT28_SkladkaZdrowotna->NumerPola()});
    return;
  }
  UstawKwote(this, t);
}

// The housing relief comes last and gets what the health contribution and the PIT/O deductions
// leave. With a lump sum of 1000 zł, a contribution of 700 zł and deductions of 200 zł, 100 zł of
// a 500 zł relief is used.
void TPIT28_UlgiMieszkDoOdliczeniaOdPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola ulga = Kwota(f->PIT28_OdliczeniaMieszkanioweOdRyczaltu);
  if (!ulga) {
    UstawKwote(this, std::nullopt);
    return;
  }
  Currency miejsce = Wartosc(Kwota(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych)) -
                     Wartosc(Kwota(f->PIT28_SkladkaZdrowotna)) - Wartosc(Kwota(f->PIT28_OdliczeniaRyczaltuPITO));
  // Without this floor a negative remainder would win the minimum below and turn the relief into a
  // negative amount.
  if (miejsce < Currency()) miejsce = Currency();
  UstawKwote(this, std::min(*ulga, miejsce));
}

void TPIT28_UlgiMieszkDoOdliczOdPodWLatachNast::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola ulga = Kwota(f->PIT28_OdliczeniaMieszkanioweOdRyczaltu);
  // Carries forward what the box above did not use, 500 - 100 = 400 zł in the same example. That
  // box is at most the relief, so the difference is not negative; both must keep reading the same
  // relief box.
  UstawKwote(this, ulga ? KwotaPola(*ulga - Wartosc(Kwota(f->PIT28_UlgiMieszkDoOdliczeniaOdPodatku))) : std::nullopt);
}
