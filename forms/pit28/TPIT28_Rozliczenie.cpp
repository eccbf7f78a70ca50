// The lump sum due and the settlement of the PIT-28 (boxes 114-133): the
// lump sum after the health contribution and the deductions, its part on
// exempt revenue, the exemption choice with its checks, the advances paid
// and carried into box 118, the amount payable and the overpayment.

#include "forms/pit28/TPIT28.h"
#include "forms/pit28/TPIT28_Wspolne.h"

#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;
using namespace pit28_wspolne;

namespace {

// Rates in tenths of a per cent, so 85 is 8.5% and an amount is multiplied by the rate and divided
// by 1000. The position is the same index n that PrzychodStawki and PodstawaStawki take, so the
// order must match theirs.
constexpr std::int64_t kStawki[kPIT28Stawek] = {20, 30, 55, 85, 100, 170, 200};

// The exempt sub-boxes c and d of the revenue total of rate n (3.0%-20%).
TPFKwotowe* Zwolniony(TPIT28* f, int n, int pPodpole) {
  // Sub-boxes are found by position: 2 is c and 3 is d. Inserting or reordering children of a
  // revenue total would silently shift which amounts count as exempt. A child of another type
  // makes the cast return null.
  return dynamic_cast<TPFKwotowe*>(PrzychodStawki(f, n)->GetChilds(pPodpole));
}

bool PrzychodZwolniony(TPIT28* f) {
  // Index 0, the 2.0% rate, is skipped because the exempt sub-boxes belong to the rates from 3.0%
  // up.
  for (int n = 1; n < kPIT28Stawek; ++n) {
    if (Kwota(Zwolniony(f, n, 2)) || Kwota(Zwolniony(f, n, 3))) return true;
  }
  return false;
}

Currency Dodatnia(Currency c) { return c > Currency() ? c : Currency(); }

// a × b / c rounded to whole złoty, halves away from zero (all above 0).
Currency IlorazDoZlotego(std::int64_t a, std::int64_t b, std::int64_t c) {
  // Raw amounts hold 10,000 units per złoty, so the product of two amounts of 1,000,000 zł is
  // 10^20 and would overflow 64 bits. Callers must pass c above zero, as it becomes the divisor.
  const __int128 n = static_cast<__int128>(a) * b;
  const __int128 d = static_cast<__int128>(c) * 10000;
  // Adding half the divisor before the integer division rounds halves up. For 333 × 500 / 1000 the
  // exact result is 166.5, and the function returns 167 zł.
  const __int128 q = (2 * n + d) / (2 * d);
  return Currency::FromRaw(static_cast<std::int64_t>(q * 10000));
}

void KomunikatCzesci1(TPIT28* f, TFormNode* pPole) {
  // The error is attached to the box that was filled in, so the user is led to the entry to remove
  // and not to the exemption choice.
  pPole->AddErr(errLow,
                Msg("Zaznaczono kwadrat nr 1 w poz. %s - w tym przypadku nie wypełnia się części zawierających poz. "
                    "%s-%s i poz. %s-%s."),
                {f->PIT28_CzyZwolnienie->NumerPola(), f->PIT28_SumaZaliczekWplaconych->NumerPola(),
                 f->PIT28_Nadplata->NumerPola(), f->PIT28_Zaliczka01->NumerPola(), f->PIT28_Zaliczka12->NumerPola()});
}

}  // namespace

int TPIT28_CzyZwolnienie::Wybor() {
  // The result is the number of the ticked square as the messages quote it, or 0 for none. The
  // calculations and checks below compare against these numbers. If several were ticked, the
  // lowest would win.
  if (TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal->GetValue()) return 1;
  if (TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal->GetValue()) return 2;
  if (NieKorzystZwolnieniePrzychPrzyRyczal->GetValue()) return 3;
  return 0;
}

// --- box 114 ------------------------------------------------------------------------------------

void TPIT28_KwotaNaleznegoRyczaltu::InitializeChilds() {
  TKwotaCNieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppKwotaNaleznegoRyczaltu, TPIT28_ppKwotaNaleznegoRyczaltu, this,
                QStringLiteral("W tym kwota należnego ryczałtu OBJĘTEGO ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"), true);
}

void TPIT28_KwotaNaleznegoRyczaltu::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const Currency r = Wartosc(Kwota(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych)) -
                     Wartosc(Kwota(f->PIT28_SkladkaZdrowotna)) - Wartosc(Kwota(f->PIT28_OdliczeniaRyczaltuPITO)) -
                     Wartosc(Kwota(f->PIT28_UlgiMieszkDoOdliczeniaOdPodatku));
  // Deductions larger than the lump sum give 0: 1,200 - 500 - 300 - 600 is -200, which is raised
  // to 0 before rounding to whole złoty.
  UstawKwote(this, DoZlotego(Dodatnia(r).Raw()));
}

void TPIT28_ppKwotaNaleznegoRyczaltu::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  if (!PrzychodZwolniony(f)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  Currency b;
  for (int n = 1; n < kPIT28Stawek; ++n) {
    const KwotaPola c = Kwota(Zwolniony(f, n, 2));
    const KwotaPola d = Kwota(Zwolniony(f, n, 3));
    const Currency r = Wartosc(Kwota(PrzychodStawki(f, n)));
    // A rate with no exempt amount adds nothing, and a total of zero or less is skipped because it
    // is the divisor in the next step.
    if ((!c && !d) || r <= Currency()) continue;
    // The tax base is shared out in proportion to exempt revenue. With 3,000 exempt out of 12,000
    // and a base of 10,000, the exempt base is 2,500, and at 8.5% it adds 212.50 to the exempt
    // lump sum.
    const Currency podstawa = IlorazDoZlotego(Wartosc(Suma(c, d)).Raw(), Wartosc(Kwota(PodstawaStawki(f, n))).Raw(),
                                              r.Raw());
    b += DoGrosza(podstawa.Raw() * kStawki[n] / 1000);
  }
  const Currency ryczalt = Wartosc(Kwota(f->PIT28_Ryczalt));
  // The share of the exempt lump sum in whole per cent hundredths (0,25 is 25).
  std::int64_t q = 0;
  // Without a lump sum the share stays 0 and the division is avoided.
  if (ryczalt > Currency()) {
    const __int128 n = static_cast<__int128>(b.Raw()) * 100;
    const __int128 d = ryczalt.Raw();
    // The share is rounded to the nearest whole per cent: 250 of 1,000 gives 25, and 200 of 300
    // gives 67.
    q = static_cast<std::int64_t>((2 * n + d) / (2 * d));
  }
  bool zmiany = false;
  for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{
           f->PIT28_UlgiMieszkDoOdliczeniaOdPodatku, f->PIT28_SkladkaZdrowotna, f->PIT28_DoliczeniaDoRyczaltu,
           f->PIT28_OdliczeniaRyczaltuPITO, f->PIT28_PodatekZaplaconyZaGranica}) {
    zmiany = zmiany || Wartosc(Kwota(p)) > Currency();
  }
  // If none of these five amounts is above zero, the exempt lump sum needs no scaling and is used
  // directly. This avoids the rounding of the percentage.
  if (!zmiany) {
    UstawKwote(this, DoZlotego(b.Raw()));
    return;
  }
  const Currency naleznosc = Wartosc(Kwota(f->PIT28_KwotaNaleznegoRyczaltu));
  // Otherwise the exempt part is the same percentage of box 114, whose current result is read
  // here. With 750 due and a share of 25 it is 187.50 before DoZlotego.
  UstawKwote(this, DoZlotego(naleznosc.Raw() * q / 100));
}

// --- boxes 115-117 -----------------------------------------------------------------------------------

void TPIT28_RokZaciagnieciaKredytuPodatkowego::DoCheck() {
  TPFNumeryczne::DoCheck();
  TPIT28* f = Zeznanie(this);
  // The year and the repaid amount belong together under choice 3. This check reports an amount
  // without a year, and the check of the amount box reports the reverse.
  if (!f || !CheckAllErrors() || f->PIT28_CzyZwolnienie->Wybor() != 3) return;
  if (Empty() && Kwota(f->PIT28_KwotaSplatyKredytuPodatkowego)) {
    AddErr(errLow, Msg("Nie podano roku objętego zwolnieniem pomimo podania kwoty w poz. %s."),
           {f->PIT28_KwotaSplatyKredytuPodatkowego->NumerPola()});
  }
}

void TPIT28_KwotaSplatyKredytuPodatkowego::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors() || f->PIT28_CzyZwolnienie->Wybor() != 3) return;
  if (!Kwota(this) && !f->PIT28_RokZaciagnieciaKredytuPodatkowego->Empty()) {
    AddErr(errLow,
           Msg("Nie podano kwoty 20%% należnego ryczałtu wykazanego w zeznaniu składanym za rok podatkowy objęty "
               "zwolnieniem pomimo podania roku w poz. %s."),
           {f->PIT28_RokZaciagnieciaKredytuPodatkowego->NumerPola()});
  }
}

void TPIT28_CzyZwolnienie::DoCheck() {
  TPFEnum::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  const int opcja = Wybor();
  if (opcja == 0) {
    // The error is placed on the first square and not on the group, and the remaining checks are
    // skipped because they depend on a choice.
    TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal->AddErr(errMid, Msg("Nie zaznaczono żadnego z kwadratów w poz. %s."),
                                                          {NumerPola()});
    return;
  }
  if (opcja == 3) {
    if (PrzychodZwolniony(f)) {
      AddErr(errLow,
             Msg("Wykazano kwotę przychodu zwolnionego w części zawierającej poz. %s-%s i zaznaczono kwadrat nr 3 w "
                 "poz. %s."),
             {f->PIT28_PrzychDG30->NumerPola(), f->PIT28_UdzialProcentowyPrzych200art17->NumerPola(), NumerPola()});
    }
    // Choice 3 ends here, since the year and repayment checks below apply to choices 1 and 2,
    // where those boxes should be empty.
    return;
  }
  // Without an exempt amount TPIT28_Rozliczenie leaves its box blank under choice 2, so the user
  // is told which entries are needed.
  if (opcja == 2 && !PrzychodZwolniony(f)) {
    AddErr(errMid,
           Msg("Zaznaczono kwadrat nr 2 w poz. %s. Aby program mógł wyliczyć kwotę ryczałtu do zapłaty / nadpłaty "
               "należy wykazać kwotę przychodu zwolnionego we właściwych podpolach części zawierającej poz. %s-%s."),
           {NumerPola(), f->PIT28_PrzychDG30->NumerPola(), f->PIT28_UdzialProcentowyPrzych200art17->NumerPola()});
  }
  if (!f->PIT28_RokZaciagnieciaKredytuPodatkowego->Empty()) {
    AddErr(errLow,
           Msg("Podano rok zwolnienia w poz. %s i jednocześnie w poz. %s zaznaczono kwadrat nr 1 lub 2. Zwolnienie z "
               "art. 21 ust. 6-13 ustawy przysługuje podatnikowi rozpoczynającemu pozarolniczą działalność "
               "gospodarczą."),
           {f->PIT28_RokZaciagnieciaKredytuPodatkowego->NumerPola(), NumerPola()});
  }
  if (Kwota(f->PIT28_KwotaSplatyKredytuPodatkowego)) {
    AddErr(errLow,
           Msg("Podano kwotę 20%% należnego ryczałtu w poz. %s i jednocześnie w poz. %s zaznaczono kwadrat nr 1 lub 2. "
               "Zwolnienie z art. 21 ust. 6-13 ustawy przysługuje podatnikowi rozpoczynającemu pozarolniczą "
               "działalność gospodarczą."),
           {f->PIT28_KwotaSplatyKredytuPodatkowego->NumerPola(), NumerPola()});
  }
}

// --- boxes 118-133 -------------------------------------------------------------------------------------

void TPIT28_SumaZaliczekWplaconych::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  if (PIT28_SumaZaliczekWplaconych_DodatkDzialan->Tak->GetValue()) {
    // With Tak ticked the box becomes a calculated one and copies the sum of the period advances,
    // including a blank sum. The result flag also records this state for the next calculation.
    if (!GetIsResultField()) SetIsResultField(true);
    UstawKwote(this, Kwota(f->PIT28_SumaZaliczek));
    if (CheckAllErrors()) {
      AddErr(errInfo, Msg("Przeniesiono kwotę z poz. %s do poz. %s."),
             {f->PIT28_SumaZaliczek->NumerPola(), NumerPola()});
    }
    return;
  }
  // The flag still being set means the box was calculated before and Tak is no longer ticked, so
  // the copied amount is removed and the box becomes editable again.
  if (GetIsResultField()) {
    // Only a value the calculation wrote goes; a typed one stays.
    if (!Empty() && GetLastUpdateBy() == lubCalculations) SetEmpty(true);
    SetIsResultField(false);
  }
}

void TPIT28_SumaZaliczekWplaconych::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const int opcja = f->PIT28_CzyZwolnienie->Wybor();
  if (Kwota(this) && opcja == 1) KomunikatCzesci1(f, this);
  // An amount is demanded only when the user refused the transfer with Nie although period
  // advances were entered; with Tak the calculation fills the box.
  if (!Kwota(this) && Kwota(f->PIT28_SumaZaliczek) && (opcja == 2 || opcja == 3) &&
      PIT28_SumaZaliczekWplaconych_DodatkDzialan->Nie->GetValue() && CheckAllErrors()) {
    AddErr(errHigh, Msg("Nie wpisano kwoty wpłaconego ryczałtu za miesiące od stycznia do listopada roku "
                        "podatkowego lub za I, II i III kwartał roku podatkowego."));
  }
}

void TPIT28_SumaZaliczekWplaconych_DodatkDzialan::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const int opcja = f->PIT28_CzyZwolnienie->Wybor();
  const bool wybrano = Tak->GetValue() || Nie->GetValue();
  if (wybrano && opcja == 1) KomunikatCzesci1(f, this);
  if (!wybrano && CheckAllErrors() && Kwota(f->PIT28_SumaZaliczek) && (opcja == 2 || opcja == 3)) {
    AddErr(errLow, Msg("Nie zaznaczono żadnego z kwadratów w poz. %s."), {NumerPola()});
  }
}

void TPIT28_Rozliczenie::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const int opcja = f->PIT28_CzyZwolnienie->Wybor();
  const Currency naleznosc = Wartosc(Kwota(f->PIT28_KwotaNaleznegoRyczaltu));
  const Currency wplaty = Wartosc(Kwota(f->PIT28_SumaZaliczekWplaconych));
  if (opcja == 2 && PrzychodZwolniony(f)) {
    const Currency zwolniony = Wartosc(Kwota(f->PIT28_KwotaNaleznegoRyczaltu->PIT28_ppKwotaNaleznegoRyczaltu));
    const Currency saldo = naleznosc - zwolniony - wplaty;
    // One calculation serves both the payable and the overpaid box, with Nadplata() turning the
    // sign. For 1,000 due, 300 exempt and 900 paid the balance is -200, so the payable box gets 0
    // and the overpayment 200.
    UstawKwote(this, Dodatnia(Nadplata() ? -saldo : saldo));
    return;
  }
  if (opcja == 3) {
    // Under choice 3 the repaid amount is added to the lump sum due and no exempt part is
    // subtracted: 200 + 1,000 - 900 leaves 300 to pay.
    const Currency saldo = Wartosc(Kwota(f->PIT28_KwotaSplatyKredytuPodatkowego)) + naleznosc - wplaty;
    UstawKwote(this, Dodatnia(Nadplata() ? -saldo : saldo));
    return;
  }
  UstawKwote(this, std::nullopt);
  if (opcja == 1 && !Empty()) KomunikatCzesci1(f, this);
}

void TPIT28_ZaliczkaOkresu::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (f && Kwota(this) && f->PIT28_CzyZwolnienie->Wybor() == 1) KomunikatCzesci1(f, this);
}

void TPIT28_Zaliczka12::DoCheck() {
  TPIT28_ZaliczkaOkresu::DoCheck();
  TPIT28* f = Zeznanie(this);
  // The last period box checks the whole group. It reports missing advances when it and the sum of
  // the other eleven are both blank and at least one PIT-28/A or PIT-28/B is declared.
  if (!f || Kwota(this) || !CheckAllErrors() || Kwota(f->PIT28_SumaZaliczek)) return;
  const bool zalaczniki = (!f->PIT28_IloscPIT28A->Empty() && f->PIT28_IloscPIT28A->GetValue() > 0) ||
                          (!f->PIT28_IloscPIT28B->Empty() && f->PIT28_IloscPIT28B->GetValue() > 0);
  if (!zalaczniki) return;
  const int opcja = f->PIT28_CzyZwolnienie->Wybor();
  if (opcja == 2) {
    AddErr(errHigh, Msg("W części zawierającej poz. %s-%s nie wpisano kwot zaliczek od części niezwolnionej."),
           {f->PIT28_Zaliczka01->NumerPola(), NumerPola()});
  } else if (opcja == 3) {
    AddErr(errHigh, Msg("W części zawierającej poz. %s-%s nie wpisano kwot zaliczek."),
           {f->PIT28_Zaliczka01->NumerPola(), NumerPola()});
  }
}

void TPIT28_SumaZaliczek::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const int opcja = f->PIT28_CzyZwolnienie->Wybor();
  // Choice 1 or no choice blanks the sum, and through the transfer with Tak box 118 as well.
  if (opcja != 2 && opcja != 3) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The twelfth advance is left out on purpose of the sum: box 118 covers January to November or
  // the first three quarters, as its own error text says.
  UstawKwote(this, Suma({Kwota(f->PIT28_Zaliczka01), Kwota(f->PIT28_Zaliczka02), Kwota(f->PIT28_Zaliczka03),
                         Kwota(f->PIT28_Zaliczka04), Kwota(f->PIT28_Zaliczka05), Kwota(f->PIT28_Zaliczka06),
                         Kwota(f->PIT28_Zaliczka07), Kwota(f->PIT28_Zaliczka08), Kwota(f->PIT28_Zaliczka09),
                         Kwota(f->PIT28_Zaliczka10), Kwota(f->PIT28_Zaliczka11)}));
}
