/*
 * Fills the shared choice fields with their options and provides the checks and calculations for
 * rows of amounts. Each choice first runs the base initialisation, then adds its options through
 * Option and keeps typed pointers to them, which other code reads to see what was chosen. The
 * checks look only at which fields are empty and attach a low-level error to the field that still
 * has to be filled in. The calculating routines write straight into the target field they are
 * given.
 */
#include "taxyear/Tq2017_UPITClassesNew.h"

#include "engine/TSumator.h"

namespace {

// Returns the item with its concrete type, so that the caller can store it in the matching member.
template <class T>
T* Option(TPFEnum* pField, const QString& pCaption) {
  T* item = pField->AddEnum<T>();
  item->SetCaption(pCaption);
  return item;
}

void Report(TFormNode* pField, const char* pText) { pField->AddErr(errLow, TUserMsg{QString::fromUtf8(pText), QString()}); }

}  // namespace

void TRodzajKosztowFakt50Procent::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Faktyczne = Option<TFaktyczne>(this, QStringLiteral("faktyczne"));
  Procentowe = Option<TProcentowe>(this, QStringLiteral("ryczałtowe (50%)"));
  SetCaption(QStringLiteral("Rodzaj kosztów"));
}

// Uses the same option classes as the 50% choice, so the class of an option does not tell the
// rate; only the enclosing choice and the caption do.
void TRodzajKosztFakt20Procent::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Faktyczne = Option<TFaktyczne>(this, QStringLiteral("faktyczne"));
  Procentowe = Option<TProcentowe>(this, QStringLiteral("ryczałtowe (20%)"));
  SetCaption(QStringLiteral("Rodzaj kosztów"));
}

void TRodzajKosztSP::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Jeden = Option<TJeden>(this, QStringLiteral("z jednego stosunku pracy (stosunków pokrewnych)"));
  WiecejNizJeden = Option<TWiecejNizJeden>(this, QStringLiteral("z więcej niż jednego stosunku pracy (stosunków pkrewnych)"));
  // This option and the next are the ones SprawdzDodatekZaRozlakeKraj reads, so that check needs
  // both pointers to be set.
  JedenZDojazdem = Option<TJedenZDojazdem>(this, QStringLiteral("z jednego stosunku pracy (stosunków pokrewnych), podwyższone w związku z zamieszkiwaniem podatnika poza miejscowością, w której znajduje się zakład pracy"));
  WiecejNizJedenZDojazdem = Option<TWiecejNizJedenZDojazdem>(this, QStringLiteral("z więcej niż jednego stosunku pracy (stosunków pokrewnych), podwyższone w związku z zamieszkiwaniem podatnika poza miejscowością, w której znajduje się zakład pracy"));
  SetCaption(QStringLiteral("Koszty uzyskania przychodów ze stosunku pracy przysługują z tytułu"));
}

void TKosztyADodatekRozlaka::InitializeChilds() {
  TPFEnum::InitializeChilds();
  ZDodatkiem = Option<TZDodatkiem>(this, QStringLiteral("był wypłacany"));
  BezDodatku = Option<TBezDodatku>(this, QStringLiteral("NIE był wypłacany"));
  SetCaption(QStringLiteral("Dodatek za rozłąkę"));
}

void TRodzajDzialWykOs::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Art13Pkt2 = Option<TArt13Pkt2>(this, QStringLiteral("- działalności artystycznej, ... (art. 13 pkt 2 ustawy)"));
  Art13Pkt4 = Option<TArt13Pkt4>(this, QStringLiteral("- działalności polskich arbitrów ... (art. 13 pkt 4 ustawy) "));
  Art13Pkt6 = Option<TArt13Pkt6>(this, QStringLiteral("- czynności zleconych przez organ władzy ... (z wyjątkiem czynności społecznych i obywatelskich) (art. 13 pkt 6 ustawy) "));
  Art13Pkt7 = Option<TArt13Pkt7>(this, QStringLiteral("- udziału w organach os. prawnej ... (art. 13 pkt 7 ustawy)  "));
  Art13Pkt8 = Option<TArt13Pkt8>(this, QStringLiteral("- umów zlecenia, o dzieło ... (art. 13 pkt 8 ustawy) "));
  Art13Pkt9 = Option<TArt13Pkt9>(this, QStringLiteral("- kontraktów menadżerskich ... (art. 13 pkt 9 ustawy)"));
  SetCaption(QStringLiteral("Rodzaj działalności wykonywanej osobiście"));
}

void TIloscStosPrawnych::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Jeden = Option<TIloscStosPrawnychJeden>(this, QStringLiteral("jeden"));
  Kilka = Option<TIloscStosPrawnychKilka>(this, QStringLiteral("kilka"));
  // The classes carry a longer name because TJeden already belongs to the employment cost choice;
  // the member names are therefore set explicitly to the short forms.
  Jeden->SetMemberName(QStringLiteral("Jeden"));
  Kilka->SetMemberName(QStringLiteral("Kilka"));
  SetCaption(QStringLiteral("Ilość stosunków prawnych"));
}

void TRodzajCzynnSpol::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Art13Pkt5 = Option<TArt13Pkt5>(this, QStringLiteral("społecznych i obywatelskich ... (art. 13 pkt 5 ustawy)"));
  // TArt13Pkt6 is also an option of TRodzajDzialWykOs, with a different caption there.
  Art13Pkt6 = Option<TArt13Pkt6>(this, QStringLiteral("zleconych przez organ władzy ... (art. 13 pkt 6 ustawy)"));
  SetCaption(QStringLiteral("Rodzaj czynności społecznych i obywatelskich"));
}

void TWierszNaFormKosztFakt::InitializeChilds() {
  TPFEnum::InitializeChilds();
  DolnePoz = Option<TDolnePoz>(this, QStringLiteral("dolnych pozycjach"));
  GornePoz = Option<TGornePoz>(this, QStringLiteral("górnych pozycjach"));
  SetCaption(QStringLiteral("Przychód i koszty faktyczne wykaż w:"));
}

// The one choice here that sets no caption of its own.
void TZakresPIT::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Uproszczony = Option<TUproszczony>(this, QStringLiteral("PIT, na którym można wykazać tylko przychody uzyskane na terytorium Polski"));
  Rozszerzony = Option<TRozszerzony>(this, QStringLiteral("PIT, na którym można wykazać przychody uzyskane za granicą"));
}

void TInformODolaczForm::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Tak = Option<TTak>(this, QStringLiteral("Tak"));
  Nie = Option<TNie>(this, QStringLiteral("Nie"));
  SetCaption(QStringLiteral("Do niniejszej informacji dołączono informację PIT-R (należy zaznaczyć właściwy kwadrat):"));
}

// --- routines ---------------------------------------------------------------------

void SprawdzInfoOKosztachSPKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                TRodzajKosztSP* pRodzajKosztow, bool pFlag) {
  if (!pFlag) return;
  // One filled amount out of the three is enough to require the cost type; a row left wholly empty
  // is not reported.
  if ((!pPrzychod->Empty() || !pKosztyBilety->Empty() || !pKosztyUstawowe->Empty()) && pRodzajKosztow->Empty()) {
    Report(pRodzajKosztow, "Nie określono informacji o kosztach uzyskania przychodów ze stosunku pracy.");
  }
}

void SprawdzDodatekZaRozlakeKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                 TKosztyADodatekRozlaka* pDodatek, TRodzajKosztSP* pRodzajKosztow, bool pFlag) {
  if (!pFlag) return;
  // The allowance question matters only for the two cost types raised for commuting, so with any
  // other type an empty pDodatek is accepted.
  if ((!pPrzychod->Empty() || !pKosztyBilety->Empty() || !pKosztyUstawowe->Empty()) &&
      (pRodzajKosztow->JedenZDojazdem->GetValue() || pRodzajKosztow->WiecejNizJedenZDojazdem->GetValue()) &&
      pDodatek->Empty()) {
    Report(pDodatek, "Nie określono czy był wypłacany dodatek za rozłąkę.");
  }
}

// Emptiness is carried over separately from the value, so an empty source does not turn into a 0
// in the target.
void KopiujKwote(TPFKwotowe* pZrodlo, TPFKwotowe* pCel) {
  if (pZrodlo->Empty()) {
    pCel->SetEmpty(true);
  } else {
    pCel->SetValue(pZrodlo->GetValue());
  }
}

// Mirror image of SprawdzZaliczkePobranaPrzezPlatnika: here an advance without revenue is reported
// on the revenue, there revenue without an advance is reported on the advance. A row with both
// empty passes both.
void SprawdzPrzychodPrzyZaliczce(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag) {
  if (pFlag && pPrzychod->Empty() && !pZaliczka->Empty()) Report(pPrzychod, "Nie podano kwoty przychodu.");
}

void SprawdzZaliczkePobranaPrzezPlatnika(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag) {
  // The message asks for a 0 when no advance was taken, so this must test for emptiness and not
  // for a zero amount.
  if (pFlag && pZaliczka->Empty() && !pPrzychod->Empty()) {
    Report(pZaliczka,
           "Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0.");
  }
}

void SprawdzZaliczkePobranaPrzezPlatnika2(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag) {
  SprawdzZaliczkePobranaPrzezPlatnika(pPrzychod, pZaliczka, pFlag);
}

namespace {

// The amount a field holds before the rounding of its reads: the sum of its
// components when it has some, 0 when it is disabled, else the stored value
// (kept as typed, up to four decimals).
Currency KwotaPrzechowywana(TPFKwotowe* pPole) {
  const Currency odczyt = pPole->GetValue();  // registers the read
  // With components or a disabled field the value just read is the right one; the typed input is
  // used only for an enabled field without components.
  if (pPole->Sumator()->Count() > 0 || !pPole->Enabled()) return odczyt;
  return pPole->InputValue();
}

}  // namespace

// Only two empty inputs give an empty result. If just A is filled, with 500, the result is 500; if
// just B is, it is 0, because the difference is never allowed below zero.
void ObliczNadwyzke(TPFKwotowe* pA, TPFKwotowe* pB, TPFKwotowe* pWynik) {
  if (pA->Empty() && pB->Empty()) {
    pWynik->SetEmpty(true);
    return;
  }
  // The stored amounts are compared and subtracted; the result's own write
  // rounds the difference to its step.
  const Currency a = KwotaPrzechowywana(pA);
  const Currency b = KwotaPrzechowywana(pB);
  // Stored amounts of 10.1250 and 4.0050 give 6.1200 before the write; rounding each amount first
  // could shift the result by a step.
  pWynik->SetValue(a >= b ? a - b : Currency());
}

void SprawdzPrzychodUmowyAktywizacyjnej(TPFKwotowe* pPrzychod, TPFKwotowe* pKoszty, TPFKwotowe* pZaliczka, bool pFlag) {
  // Costs alone are enough to require the revenue here, whereas SprawdzPrzychodPrzyZaliczce looks
  // at the advance only.
  if (pFlag && pPrzychod->Empty() && (!pKoszty->Empty() || !pZaliczka->Empty())) {
    Report(pPrzychod, "Nie podano kwoty przychodu.");
  }
}
