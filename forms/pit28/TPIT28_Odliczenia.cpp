// The deductions from revenue of the PIT-28 (boxes 68-78): the losses of
// previous years capped per source and in total, the social contributions,
// the PIT/O deductions, the revenue after deductions and the housing
// deductions written by the set's generator.

#include "forms/pit28/TPIT28.h"
#include "forms/pit28/TPIT28_Wspolne.h"

#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;
using namespace pit28_wspolne;

// --- box 68 ----------------------------------------------------------------------------------

void TPIT28_StrataOgraniczona::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // FWpis is the box holding the loss as entered and FLimit the revenue boxes of the same source.
  // Both are set by TPIT28_StratyZLatUbieglych, and FWpis must be set before a correction is made
  // because the message is attached to it. Without an entry this box stays blank instead of
  // showing 0.
  const KwotaPola wpis = Kwota(FWpis);
  if (!wpis) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The cap is the sum of the current amounts in FLimit, read again on each calculation. With an
  // entry of 5,000 and revenue boxes of 3,000 and 1,200 the cap is 4,200, so this box gets 4,200
  // and the message quotes 5,000. An entry equal to the cap passes without a message.
  KwotaPola limit;
  for (TPFKwotowe* p : FLimit) limit = Suma(limit, Kwota(p));
  const Currency l = Wartosc(limit);
  if (*wpis <= l) {
    UstawKwote(this, wpis);
    return;
  }
  // A cap below zero is replaced by 0, so a negative revenue sum can't produce a negative loss.
  UstawKwote(this, l > Currency() ? l : Currency());
  FWpis->AddErr(errInfo, Msg(FKomunikat), {KwotaArg(*wpis)});
}

void TPIT28_StratyZLatUbieglych::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Each source has a pair of sub-boxes: pp2 takes the loss as entered and pp1 holds the amount
  // after the cap. The parent later adds up the pp1 boxes and uses the pp2 boxes to tell whether
  // anything was entered.
  KOLTAR_MEMBER(PIT28_pp1StratyZLatUbieglychSPPRiZ, TPIT28_pp1StratyZLatUbieglychSPPRiZ, this,
                QStringLiteral("Straty z lat ubiegłych ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych - w "
                               "wysokości nieprzekraczającej przychodu z tego źródła"),
                true);
  KOLTAR_MEMBER(PIT28_pp2StratyZLatUbieglychSPPRiZ, TPIT28_pp2StratyZLatUbieglychSPPRiZ, this,
                QStringLiteral("Straty z lat ubiegłych ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"), true);
  KOLTAR_MEMBER(PIT28_pp1StratyZLatUbieglychDG, TPIT28_pp1StratyZLatUbieglychDG, this,
                QStringLiteral("Straty z lat ubiegłych z pozarolniczej działalności gospodarczej - w wysokości "
                               "nieprzekraczającej przychodu z tego źródła"),
                true);
  KOLTAR_MEMBER(PIT28_pp2StratyZLatUbieglychDG, TPIT28_pp2StratyZLatUbieglychDG, this,
                QStringLiteral("Straty z lat ubiegłych z pozarolniczej działalności gospodarczej"), true);
  KOLTAR_MEMBER(PIT28_pp1StratyZLatUbieglychNajem, TPIT28_pp1StratyZLatUbieglychNajem, this,
                QStringLiteral("Straty z lat ubiegłych z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym "
                               "charakterze - w wysokości nieprzekraczającej przychodu z tego źródła"),
                true);
  KOLTAR_MEMBER(PIT28_pp2StratyZLatUbieglychNajem, TPIT28_pp2StratyZLatUbieglychNajem, this,
                QStringLiteral("Straty z lat ubiegłych z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym "
                               "charakterze"),
                true);
  // The wiring has to follow the creation of the members above, since it dereferences pp1 and
  // stores the pointer to pp2. A new source needs its FWpis and FKomunikat here, its FLimit in
  // DoCalculate, and a place in both the entry list and the sum there.
  PIT28_pp1StratyZLatUbieglychDG->FWpis = PIT28_pp2StratyZLatUbieglychDG;
  PIT28_pp1StratyZLatUbieglychDG->FKomunikat =
      "Kwotę strat z lat ubiegłych z działalności gospodarczej (tj. kwotę %m) skorygowano do wysokości przychodu z "
      "tego źródła.";
  PIT28_pp1StratyZLatUbieglychNajem->FWpis = PIT28_pp2StratyZLatUbieglychNajem;
  PIT28_pp1StratyZLatUbieglychNajem->FKomunikat =
      "Kwotę strat z lat ubiegłych z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym "
      "charakterze (tj. kwotę %m) skorygowano do wysokości przychodu z tego źródła.";
  PIT28_pp1StratyZLatUbieglychSPPRiZ->FWpis = PIT28_pp2StratyZLatUbieglychSPPRiZ;
  PIT28_pp1StratyZLatUbieglychSPPRiZ->FKomunikat =
      "Kwotę strat z lat ubiegłych ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych (tj. kwotę %f zł) "
      "skorygowano do wysokości przychodu z tego źródła.";
}

void TPIT28_StratyZLatUbieglych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The revenue caps come from the return's revenue boxes, which exist by now.
  if (PIT28_pp1StratyZLatUbieglychDG->FLimit.empty()) {
    // The lists are filled once. The business list alone is tested for being empty, so all three
    // must be set together in this block. They store pointers to boxes, not amounts, so later
    // changes of revenue still reach the caps.
    TPIT28_Przych85art17* p85 = f->PIT28_Przych85art17;
    // The 8.5% revenue is split by source: its DG sub-boxes count towards the business cap and its
    // Najem sub-boxes towards the rental cap. Adding the whole 8.5% box to either list would let
    // one source's revenue cover the other's losses.
    PIT28_pp1StratyZLatUbieglychDG->FLimit = {f->PIT28_OgolemPrzychodDG,
                                              f->PIT28_OgolemPrzychodSP,
                                              f->PIT28_Przych30art17,
                                              f->PIT28_Przych55art17,
                                              p85->PIT28_ppPrzych85art17DGPolska,
                                              p85->PIT28_ppPrzych85art17DGZagranica,
                                              p85->PIT28_ppPrzych85art17DoliczenDG,
                                              f->PIT28_Przych100art17,
                                              f->PIT28_Przych170art17,
                                              f->PIT28_Przych200art17};
    PIT28_pp1StratyZLatUbieglychNajem->FLimit = {f->PIT28_OgolemPrzychodNajem, p85->PIT28_ppPrzych85art17NajemPolska,
                                                 p85->PIT28_ppPrzych85art17NajemZagranica,
                                                 p85->PIT28_ppPrzych85art17DoliczenNajem};
    PIT28_pp1StratyZLatUbieglychSPPRiZ->FLimit = {f->PIT28_OgolemPrzychodSprzedProdRosliZwierz,
                                                  f->PIT28_Przych20art17};
  }
  // The order matters: the first filled entry in this list receives the message if the total has
  // to be corrected.
  TPFKwotowe* wpisy[] = {PIT28_pp2StratyZLatUbieglychDG, PIT28_pp2StratyZLatUbieglychNajem,
                         PIT28_pp2StratyZLatUbieglychSPPRiZ};
  TPFKwotowe* pierwszy = nullptr;
  for (TPFKwotowe* w : wpisy) {
    if (!pierwszy && Kwota(w)) pierwszy = w;
  }
  // With no loss entered for any source the box is left blank, which later sums can tell from a
  // calculated 0.
  if (!pierwszy) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The second cap works on the amounts already limited per source, not on the entries. With
  // capped losses of 4,200 and 1,000 and total revenue of 5,000, the sum of 5,200 is cut to 5,000
  // and the message goes to the first filled entry.
  const Currency l = Wartosc(Suma({Kwota(PIT28_pp1StratyZLatUbieglychDG), Kwota(PIT28_pp1StratyZLatUbieglychNajem),
                                   Kwota(PIT28_pp1StratyZLatUbieglychSPPRiZ)}));
  const Currency r = Przychod(f);
  if (r >= l) {
    UstawKwote(this, l);
    return;
  }
  UstawKwote(this, r);
  pierwszy->AddErr(errInfo,
                   Msg("Kwotę strat z lat ubiegłych skorygowano do wysokości sumy przychodów z poz. %s i %s."),
                   {f->PIT28_RazemOgolemPrzychody->NumerPola(), f->PIT28_Art17PrzychodyOgolem->NumerPola()});
}

// --- boxes 69 and 70 ----------------------------------------------------------------------------

void TPIT28_SkladkiZUS::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppSkladkiZUS, TPIT28_ppSkladkiZUS, this, QStringLiteral("Składki na ubezpieczenia społeczne"), true);
}

void TPIT28_SkladkiZUS::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // Losses use up the revenue first and contributions get what is left, so box 68 must be up to
  // date here. Revenue of 10,000 with losses of 4,000 gives contributions a limit of 6,000.
  UstawWpisDoLimitu(this, PIT28_ppSkladkiZUS, Przychod(f) - Wartosc(Kwota(f->PIT28_StratyZLatUbieglych)),
                    "Skorygowano kwotę składek na ubezpieczenia społeczne (tj. kwotę %m) do wysokości sumy "
                    "przychodów pomniejszonych o kwotę z poz. %s.",
                    f->PIT28_StratyZLatUbieglych->NumerPola());
}

void TPIT28_WtymSkladki::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppWtymSkladki, TPIT28_ppWtymSkladki, this,
                QStringLiteral("w tym składki, o których mowa w art. 26 ust. 1 pkt 2a ustawy o podatku dochodowym w związku z "
                               "art. 11 ustawy"),
                true);
}

void TPIT28_WtymSkladki::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The ceiling is the contributions box after its own correction, not the amount typed into its
  // sub-box, so a cut made there also limits this part.
  UstawWTymDoWysokosci(this, PIT28_ppWtymSkladki, f->PIT28_SkladkiZUS,
                       "Kwotę zagranicznych składek na ubezpieczenia społeczne (tj. kwotę %m) skorygowano do "
                       "wysokości kwoty z poz. %s.");
}

void TPIT28_ppWtymSkladki::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  // Here the two typed sub-boxes are compared with each other. This finds an inconsistent entry
  // even where the calculated boxes have already been brought into line.
  SprawdzWTymPonadCalosc(this, f->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS,
                         "Kwota zagranicznych składek na ubezpieczenia społeczne z poz. %s przekracza kwotę z poz. %s "
                         "o %m.");
}

// --- box 71 ---------------------------------------------------------------------------------------

std::unique_ptr<TError> TPIT28_ZPITO::ValueNotEqualMessage() {
  TPIT28* f = Zeznanie(this);
  // The two texts separate a return with no PIT/O attached from one whose PIT/O still has to be
  // filled in. A missing return or a null attachment list gets the first text too, and the tests
  // before Count() keep it from being called on a null pointer.
  if (!f || !f->PIT28_PITyO || f->PIT28_PITyO->Count() == 0) {
    return KomunikatPoz(errHigh,
                        "Nie załączono załącznika(-ów) PIT/O. Do poz. %s zostanie przeniesiona kwota z załącznika "
                        "PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie pozycje.",
                        NumerPola());
  }
  return KomunikatPoz(errHigh,
                      "Do poz. %s zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę wypełnić "
                      "odpowiednie pozycje w załączniku(-ach) PIT/O.",
                      NumerPola());
}

void TPIT28_OdliczeniaPITOprzychodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The amount comes from the one PIT/O that PierwszyPITO returns; further attachments are not
  // added up here. Without it the box is blank.
  TPITO* pito = PierwszyPITO(f);
  if (!pito) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola t =
      Kwota(pito->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(kdPod)->PITO_RazemOdliczeniaOdDochodu);
  const KwotaPola p45 = Kwota(f->PIT28_RazemOgolemPrzychody);
  const KwotaPola p53 = Kwota(f->PIT28_Art17PrzychodyOgolem);
  const KwotaPola p68 = Kwota(f->PIT28_StratyZLatUbieglych);
  const KwotaPola p69 = Kwota(f->PIT28_SkladkiZUS);
  // The room left for PIT/O deductions is both revenue totals less losses and contributions. With
  // 10,000 + 2,000 - 4,000 - 1,000 it is 7,000, so a PIT/O amount of 8,000 is cut to 7,000 with a
  // message, while 7,000 itself passes unchanged.
  const Currency miejsce = Wartosc(p45) + Wartosc(p53) - Wartosc(p68) - Wartosc(p69);
  if (t && *t > miejsce) {
    UstawKwote(this, p45 || p53 || p68 || p69 ? miejsce : Currency());
    AddErr(errInfo,
           Msg("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s pomniejszonej o kwoty z poz. %s i "
               "%s."),
           {NumerPola(), f->PIT28_RazemOgolemPrzychody->NumerPola(), f->PIT28_Art17PrzychodyOgolem->NumerPola(),
            f->PIT28_StratyZLatUbieglych->NumerPola(), f->PIT28_SkladkiZUS->NumerPola()});
    return;
  }
  UstawKwote(this, t);
}

// --- boxes 72-78 -----------------------------------------------------------------------------------

void TPIT28_PrzychodPoOdliczeniach::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT28_PrzychodPoOdliczeniachPrzedLimitem, TPIT28_PrzychodPoOdliczeniachPrzedLimitem, this, QString(),
                true);
}

void TPIT28_PrzychodPoOdliczeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola przychod = Suma(Kwota(f->PIT28_Art17PrzychodyOgolem), Kwota(f->PIT28_RazemOgolemPrzychody));
  // The foreign contributions box is left out because it is a part of the contributions box;
  // adding it would deduct the same money twice.
  const KwotaPola odliczenia = Suma({Kwota(f->PIT28_StratyZLatUbieglych), Kwota(f->PIT28_SkladkiZUS),
                                     Kwota(f->PIT28_OdliczeniaPITOprzychodu)});
  // Blank is kept for the case where revenue and deductions are both missing. If either is
  // present, a number is written, even 0.
  if (!przychod && !odliczenia) {
    UstawKwote(PIT28_PrzychodPoOdliczeniachPrzedLimitem, std::nullopt);
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency d = Wartosc(przychod) - Wartosc(odliczenia);
  // The sub-box gets the difference before it is limited, while the box itself is cut at 0.
  // Revenue of 10,000 and deductions of 12,000 pass -2,000 to the sub-box, write 0 here and add
  // the message.
  UstawKwote(PIT28_PrzychodPoOdliczeniachPrzedLimitem, d);
  if (d >= Currency()) {
    UstawKwote(this, d);
    return;
  }
  UstawKwote(this, Currency());
  AddErr(errInfo, Msg("Suma odliczeń od przychodów jest większa od sumy kwot z poz. %s i %s."),
         {f->PIT28_RazemOgolemPrzychody->NumerPola(), f->PIT28_Art17PrzychodyOgolem->NumerPola()});
}

void TPIT28_PrzychodPoOdliczeniuOdsetekMiesz::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // No message is given here when the interest relief exceeds the revenue;
  // TPIT28_UlgaOdsetkowa::DoCheck reports that case.
  UstawKwote(this, Roznica(Kwota(f->PIT28_PrzychodPoOdliczeniach), Kwota(f->PIT28_UlgaOdsetkowa)));
}

void TPIT28_WydatkiMieszkDoOdliczeniaOdDochodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola wydatki = Kwota(f->PIT28_OdliczeniaMieszkanioweOdPrzychodu);
  if (!wydatki) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // Housing expenses are deducted up to the revenue left after the interest relief. Expenses of
  // 9,000 against 6,500 of revenue give 6,500 here.
  UstawKwote(this, std::min(*wydatki, Wartosc(Kwota(f->PIT28_PrzychodPoOdliczeniuOdsetekMiesz))));
}

void TPIT28_WydatkiMieszkDoOdliczOdDochWLatachNast::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  const KwotaPola wydatki = Kwota(f->PIT28_OdliczeniaMieszkanioweOdPrzychodu);
  if (!wydatki) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // What could not be deducted this year is carried forward: 9,000 less the 6,500 used leaves
  // 2,500. This needs the deducted amount calculated first, and the two boxes must keep adding up
  // to the expenses.
  UstawKwote(this, *wydatki - Wartosc(Kwota(f->PIT28_WydatkiMieszkDoOdliczeniaOdDochodu)));
}

void TPIT28_OdliczeniaOgolem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  if (!f) return;
  // The total takes the housing expenses actually deducted this year, so the part carried forward
  // stays out of it.
  UstawKwote(this, Suma({Kwota(f->PIT28_StratyZLatUbieglych), Kwota(f->PIT28_SkladkiZUS),
                         Kwota(f->PIT28_OdliczeniaPITOprzychodu), Kwota(f->PIT28_UlgaOdsetkowa),
                         Kwota(f->PIT28_WydatkiMieszkDoOdliczeniaOdDochodu)}));
}

// --- the boxes the generator writes from PIT/D ---------------------------------------------------------

std::unique_ptr<TError> TPIT28_GeneratorCalcs::ValueNotEqualMessage() {
  TPIT28* f = Zeznanie(this);
  // Where PIT/D does not supply the amount, no error is returned, as the text would send the user
  // to an attachment that isn't the source.
  if (!f || !PITDZasila(f)) return nullptr;
  return KomunikatPoz(errHigh,
                      "Do poz. %s zostanie przeniesiona kwota odliczeń z załącznika PIT/D. Proszę wypełnić "
                      "odpowiednie pozycje w załączniku PIT/D.",
                      NumerPola());
}

void TPIT28_GeneratorCalcs::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT28* f = Zeznanie(this);
  // An amount without PIT/D is accepted when the square about a PIT/D filed with another return is
  // ticked. The message names that square, so the condition and the text have to change together.
  if (!f || !Kwota(this) || f->MaPITD() || f->PIT28_ZalacznikPITDDolacza->Wybrano()) return;
  AddErr(errMid,
         Msg("Kwotę %s wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
             "podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w poz. %s."),
         {U8(Nazwa()), f->PIT28_ZalacznikPITDDolacza->NumerPola()});
}

void TPIT28_UlgaOdsetkowa::DoCheck() {
  // The override has to call the shared check itself, or the missing PIT/D would no longer be
  // reported for this box.
  TPIT28_GeneratorCalcs::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  if (Wartosc(Kwota(f->PIT28_PrzychodPoOdliczeniach)) < Wartosc(Kwota(this))) {
    AddErr(errLow, Msg("Kwota z poz. %s nie może być większa niż kwota z poz. %s."),
           {NumerPola(), f->PIT28_PrzychodPoOdliczeniach->NumerPola()});
  }
}
