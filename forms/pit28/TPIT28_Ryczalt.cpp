// The deductions by rate and the lump sum of the PIT-28 (boxes 79-105):
// box 78 spread over the rates by their shares and capped at each rate's
// revenue, the revenue after deductions in whole złoty, the lump sum by
// rate and the art. 17 lump sum at five times the rate, at most 75% of the
// revenue.

#include "forms/pit28/TPIT28.h"
#include "forms/pit28/TPIT28_Wspolne.h"

#include "taxyear/Tq2017_Kwoty.h"

#include <cmath>

using namespace Tq2017;
using namespace pit28_wspolne;

namespace {

// The rates: their labels, the lump-sum factors and the five-fold factors
// of art. 17 revenue in thousandths, and the 75% cap of art. 17 revenue.
// Constants of the return, not limits of the tax year.
constexpr const char* kEtykiety[kPIT28Stawek] = {"2,0%", "3,0%", "5,5%", "8,5%", "10%", "17%", "20%"};
constexpr std::int64_t kStawki[kPIT28Stawek] = {20, 30, 55, 85, 100, 170, 200};
constexpr std::int64_t kStawkiArt17[kPIT28Stawek] = {100, 150, 275, 425, 500, 850, 1000};
constexpr std::int64_t kLimitArt17Procent = 75;

// A share as hundredths of a per cent (33,33% is 3333); nothing when empty.
std::optional<std::int64_t> Udzial(TPFProcent* u) {
  if (!u || u->Empty()) return std::nullopt;
  // The factor of 100 turns per cent into hundredths of a per cent. Rounding matters because 33.33
  // has no exact binary form: a plain cast of a product just under 3333 would give 3332 and shift
  // the deduction.
  return static_cast<std::int64_t>(std::llround(u->GetValue() * 100.0L));
}

// share / 100 × amount to 1/10000 zł, ties to even.
Currency CzescKwoty(std::int64_t pUdzial, Currency pKwota) {
  // The divisor 10000 stands for 100% in hundredths of a per cent. A share of 3333 of 1000,00 zł
  // is 3333 × 10000000 / 10000 = 3333000 raw, or 333,30 zł.
  return Currency::FromRaw(IloczynIloraz(pUdzial, pKwota.Raw(), 10000));
}
// An amount times a factor in thousandths, to the nearest grosz (halves
// away from zero).
Currency RazyCzynnik(Currency pKwota, std::int64_t pTysiacznych) {
  // Two roundings run in turn, first to 1/10000 zł and then to the grosz. On an amount in whole
  // złoty the first division is exact, so just the second one rounds: 1 zł at factor 85 is 850
  // raw, which becomes 900, or 0,09 zł.
  return DoGrosza(IloczynIloraz(pKwota.Raw(), pTysiacznych, 1000));
}

}  // namespace

namespace pit28_wspolne {

QString PodpisStawki(int pStawka) { return U8(kEtykiety[pStawka]); }

// The index is the rate's position in kStawki and is not range-checked, so callers must keep n
// within 0 to 6. The tables in the functions below follow the same order; a swapped entry would
// pair one rate's revenue with another rate's factor.
TPFKwotowe* PrzychodStawki(TPIT28* f, int n) {
  TPFKwotowe* p[] = {f->PIT28_PrzychRazem20,  f->PIT28_PrzychRazem30(), f->PIT28_PrzychRazem55,
                     f->PIT28_PrzychRazem85,  f->PIT28_PrzychRazem100,  f->PIT28_PrzychRazem170,
                     f->PIT28_PrzychRazem200};
  return p[n];
}
TPFKwotowe* PrzychodArt17(TPIT28* f, int n) {
  TPFKwotowe* p[] = {f->PIT28_Przych20art17,  f->PIT28_Przych30art17,  f->PIT28_Przych55art17,
                     f->PIT28_Przych85art17,  f->PIT28_Przych100art17, f->PIT28_Przych170art17,
                     f->PIT28_Przych200art17};
  return p[n];
}
TPFProcent* UdzialStawki(TPIT28* f, int n, bool pArt17) {
  TPFProcent* p[] = {f->PIT28_UdzialProcentowyPrzychRazem20,  f->PIT28_UdzialProcentowyPrzychRazem30,
                     f->PIT28_UdzialProcentowyPrzychRazem55,  f->PIT28_UdzialProcentowyPrzychRazem85,
                     f->PIT28_UdzialProcentowyPrzychRazem100, f->PIT28_UdzialProcentowyPrzychRazem170,
                     f->PIT28_UdzialProcentowyPrzychRazem200, f->PIT28_UdzialProcentowyPrzych20art17,
                     f->PIT28_UdzialProcentowyPrzych30art17,  f->PIT28_UdzialProcentowyPrzych55art17,
                     f->PIT28_UdzialProcentowyPrzych85art17,  f->PIT28_UdzialProcentowyPrzych100art17,
                     f->PIT28_UdzialProcentowyPrzych170art17, f->PIT28_UdzialProcentowyPrzych200art17};
  // The art. 17 shares sit in the second half of the table, seven places on: n = 3 with pArt17
  // reads index 10, the 8.5% share of art. 17 revenue.
  return p[n + (pArt17 ? kPIT28Stawek : 0)];
}
TPFKwotowe* OdliczenieStawki(TPIT28* f, int n) {
  TPFKwotowe* p[] = {f->PIT28_OdliczenieOd20,  f->PIT28_OdliczenieOd30,  f->PIT28_OdliczenieOd55,
                     f->PIT28_OdliczenieOd85,  f->PIT28_OdliczenieOd100, f->PIT28_OdliczenieOd170,
                     f->PIT28_OdliczenieOd200};
  return p[n];
}
TPFKwotowe* PodstawaStawki(TPIT28* f, int n) {
  TPFKwotowe* p[] = {f->PIT28_PodstawaOpodatkowania20,  f->PIT28_PodstawaOpodatkowania30,
                     f->PIT28_PodstawaOpodatkowania55,  f->PIT28_PodstawaOpodatkowania85,
                     f->PIT28_PodstawaOpodatkowania100, f->PIT28_PodstawaOpodatkowania170,
                     f->PIT28_PodstawaOpodatkowania200};
  return p[n];
}
TPFKwotowe* RyczaltStawki(TPIT28* f, int n) {
  TPFKwotowe* p[] = {f->PIT28_Ryczalt20,  f->PIT28_Ryczalt30,  f->PIT28_Ryczalt55, f->PIT28_Ryczalt85,
                     f->PIT28_Ryczalt100, f->PIT28_Ryczalt170, f->PIT28_Ryczalt200};
  return p[n];
}

}  // namespace pit28_wspolne

// --- the parts of box 78 ------------------------------------------------------------------------

void TPIT28_CzescOdliczen::DoCalculate() {
  // Computes one rate's uncapped part of box 78 from the rate's share. The cap at the revenue is
  // left to the boxes that read this part, so that they can quote the uncut amount in their
  // messages.
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  // Without an enclosing return there is nothing to read, so the box keeps what the base class's
  // calculation left. The other calculations here stop in the same way.
  if (!f) return;
  const KwotaPola odliczenia = Kwota(f->PIT28_OdliczeniaOgolem);
  std::optional<std::int64_t> udzial = Udzial(UdzialStawki(f, Stawka(), Art17()));
  if (Art17() && !udzial) {
    bool jakis = false;
    for (int n = 0; n < kPIT28Stawek; ++n) jakis = jakis || Udzial(UdzialStawki(f, n, true)).has_value();
    // Once one art. 17 share is filled, a missing one counts as 0%. The seven art. 17 parts are
    // therefore filled or empty together, which lets TPIT28_OdliczenieOdArt17 decide on emptiness
    // from its first part. An ordinary rate without a share stays empty.
    if (jakis) udzial = 0;
  }
  if (!odliczenia || !udzial) {
    UstawKwote(this, std::nullopt);
    return;
  }
  UstawKwote(this, CzescKwoty(*udzial, *odliczenia));
}

// Takes the uncapped part from the child box and cuts it to the rate's revenue. With a part of
// 333,30 zł and a revenue of 200,00 zł the box gets 200,00 zł and the message quotes 333,30 zł.
void TPIT28_OdliczenieOdStawki::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f || !FCzesc) return;
  const KwotaPola b = Kwota(FCzesc);
  if (!b) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TPFKwotowe* przychod = PrzychodStawki(f, Stawka());
  const KwotaPola r = Kwota(przychod);
  // An empty revenue counts as 0 here, so a positive part is cut to 0 and reported. A part equal
  // to the revenue passes unchanged and without a message.
  if (Wartosc(r) < *b) {
    UstawKwote(this, Wartosc(r));
    AddErr(errInfo,
           Msg(Stawka() == 0 ? "Skorygowano kwotę wydatków podlegających odliczeniu (tj. kwotę %f zł) do wysokości "
                               "kwoty przychodu z poz. %s."
                             : "Skorygowano kwotę wydatków podlegających odliczeniu (tj. kwotę %m) do wysokości "
                               "kwoty przychodu z poz. %s."),
           {KwotaArg(*b), przychod->NumerPola()});
    return;
  }
  UstawKwote(this, b);
}

// Defines InitializeChilds for one rate's deduction box: it creates the child holding the uncapped
// part and points FCzesc at it. Until FCzesc is set, TPIT28_OdliczenieOdStawki::DoCalculate
// returns without setting an amount.
#define PIT28_DZIECKO_ODLICZENIA(K)                                                                          \
  void TPIT28_OdliczenieOd##K::InitializeChilds() {                                                          \
    TPIT28_OdliczenieOdStawki::InitializeChilds();                                                           \
    KOLTAR_MEMBER(PIT28_OdliczenieOd##K##BezLimitu, TPIT28_OdliczenieOd##K##BezLimitu, this,                 \
                  PodpisStawki(Stawka()) + QStringLiteral(" (przed przycięciem do limitu)"), true);                      \
    FCzesc = PIT28_OdliczenieOd##K##BezLimitu;                                                               \
  }
PIT28_DZIECKO_ODLICZENIA(20)
PIT28_DZIECKO_ODLICZENIA(30)
PIT28_DZIECKO_ODLICZENIA(55)
PIT28_DZIECKO_ODLICZENIA(85)
PIT28_DZIECKO_ODLICZENIA(100)
PIT28_DZIECKO_ODLICZENIA(170)
PIT28_DZIECKO_ODLICZENIA(200)
#undef PIT28_DZIECKO_ODLICZENIA

#define PIT28_UTWORZ_STAWKI(Prefiks, Sufiks, Podpis)                                                         \
  KOLTAR_MEMBER(Prefiks##20##Sufiks, T##Prefiks##20##Sufiks, this, Podpis(0), true);                         \
  KOLTAR_MEMBER(Prefiks##30##Sufiks, T##Prefiks##30##Sufiks, this, Podpis(1), true);                         \
  KOLTAR_MEMBER(Prefiks##55##Sufiks, T##Prefiks##55##Sufiks, this, Podpis(2), true);                         \
  KOLTAR_MEMBER(Prefiks##85##Sufiks, T##Prefiks##85##Sufiks, this, Podpis(3), true);                         \
  KOLTAR_MEMBER(Prefiks##100##Sufiks, T##Prefiks##100##Sufiks, this, Podpis(4), true);                       \
  KOLTAR_MEMBER(Prefiks##170##Sufiks, T##Prefiks##170##Sufiks, this, Podpis(5), true);                       \
  KOLTAR_MEMBER(Prefiks##200##Sufiks, T##Prefiks##200##Sufiks, this, Podpis(6), true);
#define PIT28_TABLICA_STAWEK(Prefiks, Sufiks)                                                                \
  {Prefiks##20##Sufiks, Prefiks##30##Sufiks, Prefiks##55##Sufiks, Prefiks##85##Sufiks, Prefiks##100##Sufiks, \
   Prefiks##170##Sufiks, Prefiks##200##Sufiks}

namespace {
// Takes an index it ignores because PIT28_UTWORZ_STAWKI calls its label argument with the rate's
// number.
QString BezPodpisu(int) { return QString(); }
QString PodpisArt17BezLimitu(int n) {
  return QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów określonych przez organ podatkowy na podstawie "
                        "art. 17 ustawy i opodatkowanych stawką ") +
         PodpisStawki(n) + QStringLiteral(" (przed przycięciem do limitu)");
}
QString PodpisPodstawyArt17(int n) {
  return QStringLiteral("Kwota przychodów określonych przez organ podatkowy na podstawie art. 17 ustawy opodatkowanych "
                        "stawką ") +
         PodpisStawki(n) + QStringLiteral(" - po odliczeniach");
}
}  // namespace

void TPIT28_OdliczenieOdArt17::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The children must exist before the table is filled, since FCzesci copies their pointers. The
  // table macro lists them in rate order, so FCzesci[n] belongs to the same rate as
  // PrzychodArt17(f, n).
  PIT28_UTWORZ_STAWKI(PIT28_OdliczenieOd, Art17BezLimitu, PodpisArt17BezLimitu)
  FCzesci = PIT28_TABLICA_STAWEK(PIT28_OdliczenieOd, Art17BezLimitu);
}

// Caps the art. 17 parts rate by rate and then adds them up. Capping the sum would let unused
// revenue of one rate absorb the excess of another: parts of 300 and 100 zł against revenues of
// 200 and 500 zł give 200 + 100 = 300 zł, not 400 zł.
void TPIT28_OdliczenieOdArt17::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  if (!Kwota(FCzesci[0])) {
    // No box 78 or no art. 17 share: the parts are empty too.
    UstawKwote(this, std::nullopt);
    return;
  }
  Currency suma;
  for (int n = 0; n < kPIT28Stawek; ++n) {
    const Currency b = Wartosc(Kwota(FCzesci[n]));
    TPFKwotowe* przychod = PrzychodArt17(f, n);
    const Currency a = Wartosc(Kwota(przychod));
    if (a < b) {
      suma += a;
      // The message is added inside the loop, so two rates cut in the same calculation give two
      // messages, both on this total box and with their own revenue box numbers.
      AddErr(errInfo,
             Msg("Skorygowano kwotę wydatków podlegających odliczeniu (tj. kwotę %m) do wysokości kwoty przychodu z "
                 "poz. %s."),
             {KwotaArg(b), przychod->NumerPola()});
    } else {
      suma += b;
    }
  }
  UstawKwote(this, suma);
}

// --- the revenue after deductions ------------------------------------------------------------------

void TPIT28_PodstawaStawki::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // Subtracts the deduction already capped by TPIT28_OdliczenieOdStawki, not the uncapped part, so
  // a deduction larger than the revenue has been cut before it gets here.
  UstawKwote(this, Roznica(Kwota(PrzychodStawki(f, Stawka())), Kwota(OdliczenieStawki(f, Stawka()))));
}

// The art. 17 counterpart works from the uncapped part, because the capped amounts exist just as a
// sum in TPIT28_OdliczenieOdArt17. It has to apply the floor itself: a revenue of 200 zł with a
// part of 300 zł gives 0.
void TPIT28_PodstawaOpodatkowanianArt17::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  // When calculation is disabled for the box, the method leaves before setting an amount, so it
  // does not overwrite the box with a result or with an empty value.
  if (!f || !CalcEnabled()) return;
  const KwotaPola a = Kwota(PrzychodArt17(f, Stawka()));
  if (!a) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency b = Wartosc(Kwota(f->PIT28_OdliczenieOdArt17->FCzesci[Stawka()]));
  UstawKwote(this, *a < b ? Currency() : *a - b);
}

void TPIT28_PodstawaOpodatkowaniaArt17::InitializeChilds() {
  TKwotaCNieujemna::InitializeChilds();
  PIT28_UTWORZ_STAWKI(PIT28_PodstawaOpodatkowania, Art17, PodpisPodstawyArt17)
  FStawki = PIT28_TABLICA_STAWEK(PIT28_PodstawaOpodatkowania, Art17);
}

void TPIT28_PodstawaOpodatkowaniaArt17::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f || !CalcEnabled()) return;
  // The sum starts as an empty amount rather than zero, so that a box with nothing entered can be
  // told from one that comes to 0. The other totals built with Suma start the same way.
  KwotaPola suma;
  for (TKwotaCNieujemna* p : FStawki) suma = Suma(suma, Kwota(p));
  UstawKwote(this, suma);
}

void TPIT28_PrzychodPoOdliczeniachLacznie::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  KwotaPola suma;
  for (int n = 0; n < kPIT28Stawek; ++n) suma = Suma(suma, Kwota(PodstawaStawki(f, n)));
  // The art. 17 revenue is added through its own total box, which has already summed its seven
  // rates; adding those rates in the loop as well would count them twice.
  UstawKwote(this, Suma(suma, Kwota(f->PIT28_PodstawaOpodatkowaniaArt17)));
}

// --- the lump sums ------------------------------------------------------------------------------------

void TPIT28_RyczaltStawki::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola podstawa = Kwota(PodstawaStawki(f, Stawka()));
  // The empty case is split off first because the amount is dereferenced. For a base of 1234 zł at
  // 8.5% the result is 12340000 × 85 / 1000 = 1048900 raw, or 104,89 zł.
  UstawKwote(this, podstawa ? KwotaPola(RazyCzynnik(*podstawa, kStawki[Stawka()])) : std::nullopt);
}

void TPIT28_PrzychodPoOdliczeniachArt17::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f || !FCzesc) return;
  const KwotaPola a = Kwota(PrzychodArt17(f, Stawka()));
  const Currency w = Wartosc(Kwota(FCzesc));
  // A part above the revenue leaves this box empty, while TPIT28_PodstawaOpodatkowanianArt17 gives
  // 0 for the same input. A part equal to the revenue gives 0. The lump sum of the rate reads this
  // box through FPrzychod and becomes empty along with it.
  UstawKwote(this, a && *a >= w ? KwotaPola(*a - w) : std::nullopt);
}

// Charges the five-fold factor on the revenue after deductions but takes the 75% cap from the
// revenue before them. At 17%, 1000 zł without deductions gives 850 zł, cut to 750 zł; with 200 zł
// deducted it is 800 × 0.85 = 680 zł, below the cap.
void TPIT28_RyczaltArt17Stawki::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f || !FPrzychod) return;
  const KwotaPola p = Kwota(FPrzychod);
  if (!p) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency a = Wartosc(Kwota(PrzychodArt17(f, Stawka())));
  const Currency c = DoGrosza(IloczynIloraz(a.Raw(), kLimitArt17Procent, 100));
  const Currency t = RazyCzynnik(*p, kStawkiArt17[Stawka()]);
  UstawKwote(this, std::min(t, c));
}

// Creates three rows of children, one per rate in each: the deduction part, the revenue after it
// and the lump sum.
void TPIT28_RyczaltArt17::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  PIT28_UTWORZ_STAWKI(PIT28_WydatkiPodlOdliczeniuArt17Ryczalt, , BezPodpisu)
  PIT28_UTWORZ_STAWKI(PIT28_PrzychodPoOdliczeniachArt17Ryczalt, , BezPodpisu)
  PIT28_UTWORZ_STAWKI(PIT28_Ryczalt, Art17, BezPodpisu)
  const std::array<TPIT28_CzescOdliczen*, kPIT28Stawek> w = PIT28_TABLICA_STAWEK(PIT28_WydatkiPodlOdliczeniuArt17Ryczalt, );
  const std::array<TPIT28_PrzychodPoOdliczeniachArt17*, kPIT28Stawek> p =
      PIT28_TABLICA_STAWEK(PIT28_PrzychodPoOdliczeniachArt17Ryczalt, );
  FRyczalty = PIT28_TABLICA_STAWEK(PIT28_Ryczalt, Art17);
  // Links the rows by rate, so that the lump sum reads the revenue of its own rate and that
  // revenue reads its own deduction. The calculations of these children return early while the
  // pointers they need are null, so the links have to be made here.
  for (int n = 0; n < kPIT28Stawek; ++n) {
    p[n]->FCzesc = w[n];
    FRyczalty[n]->FCzesc = w[n];
    FRyczalty[n]->FPrzychod = p[n];
  }
}

void TPIT28_RyczaltArt17::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // Emptiness is decided by the art. 17 revenue after deductions, so without such revenue this
  // total is cleared before the rates are looked at.
  if (!Kwota(f->PIT28_PodstawaOpodatkowaniaArt17)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  KwotaPola suma;
  for (TPIT28_RyczaltArt17Stawki* r : FRyczalty) suma = Suma(suma, Kwota(r));
  UstawKwote(this, suma);
}

void TPIT28_Ryczalt::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  KwotaPola suma;
  for (int n = 0; n < kPIT28Stawek; ++n) suma = Suma(suma, Kwota(RyczaltStawki(f, n)));
  // Adds the art. 17 lump sum as one already summed box, on top of the seven ordinary rates.
  UstawKwote(this, Suma(suma, Kwota(f->PIT28_RyczaltArt17)));
}
#undef PIT28_UTWORZ_STAWKI
#undef PIT28_TABLICA_STAWEK
