#include "taxyear/Tq2017_UPITClassesNew.h"

#include "engine/TSumator.h"

namespace {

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
  Faktyczne = Option<TFaktyczne>(this, QString::fromUtf8("faktyczne"));
  Procentowe = Option<TProcentowe>(this, QString::fromUtf8("ryczałtowe (50%)"));
  SetCaption(QString::fromUtf8("Rodzaj kosztów"));
}

void TRodzajKosztFakt20Procent::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Faktyczne = Option<TFaktyczne>(this, QString::fromUtf8("faktyczne"));
  Procentowe = Option<TProcentowe>(this, QString::fromUtf8("ryczałtowe (20%)"));
  SetCaption(QString::fromUtf8("Rodzaj kosztów"));
}

void TRodzajKosztSP::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Jeden = Option<TJeden>(this, QString::fromUtf8("z jednego stosunku pracy (stosunków pokrewnych)"));
  WiecejNizJeden = Option<TWiecejNizJeden>(this, QString::fromUtf8("z więcej niż jednego stosunku pracy (stosunków pkrewnych)"));
  JedenZDojazdem = Option<TJedenZDojazdem>(this, QString::fromUtf8("z jednego stosunku pracy (stosunków pokrewnych), podwyższone w związku z zamieszkiwaniem podatnika poza miejscowością, w której znajduje się zakład pracy"));
  WiecejNizJedenZDojazdem = Option<TWiecejNizJedenZDojazdem>(this, QString::fromUtf8("z więcej niż jednego stosunku pracy (stosunków pokrewnych), podwyższone w związku z zamieszkiwaniem podatnika poza miejscowością, w której znajduje się zakład pracy"));
  SetCaption(QString::fromUtf8("Koszty uzyskania przychodów ze stosunku pracy przysługują z tytułu"));
}

void TKosztyADodatekRozlaka::InitializeChilds() {
  TPFEnum::InitializeChilds();
  ZDodatkiem = Option<TZDodatkiem>(this, QString::fromUtf8("był wypłacany"));
  BezDodatku = Option<TBezDodatku>(this, QString::fromUtf8("NIE był wypłacany"));
  SetCaption(QString::fromUtf8("Dodatek za rozłąkę"));
}

void TRodzajDzialWykOs::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Art13Pkt2 = Option<TArt13Pkt2>(this, QString::fromUtf8("- działalności artystycznej, ... (art. 13 pkt 2 ustawy)"));
  Art13Pkt4 = Option<TArt13Pkt4>(this, QString::fromUtf8("- działalności polskich arbitrów ... (art. 13 pkt 4 ustawy) "));
  Art13Pkt6 = Option<TArt13Pkt6>(this, QString::fromUtf8("- czynności zleconych przez organ władzy ... (z wyjątkiem czynności społecznych i obywatelskich) (art. 13 pkt 6 ustawy) "));
  Art13Pkt7 = Option<TArt13Pkt7>(this, QString::fromUtf8("- udziału w organach os. prawnej ... (art. 13 pkt 7 ustawy)  "));
  Art13Pkt8 = Option<TArt13Pkt8>(this, QString::fromUtf8("- umów zlecenia, o dzieło ... (art. 13 pkt 8 ustawy) "));
  Art13Pkt9 = Option<TArt13Pkt9>(this, QString::fromUtf8("- kontraktów menadżerskich ... (art. 13 pkt 9 ustawy)"));
  SetCaption(QString::fromUtf8("Rodzaj działalności wykonywanej osobiście"));
}

void TIloscStosPrawnych::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Jeden = Option<TIloscStosPrawnychJeden>(this, QString::fromUtf8("jeden"));
  Kilka = Option<TIloscStosPrawnychKilka>(this, QString::fromUtf8("kilka"));
  Jeden->SetMemberName(QStringLiteral("Jeden"));
  Kilka->SetMemberName(QStringLiteral("Kilka"));
  SetCaption(QString::fromUtf8("Ilość stosunków prawnych"));
}

void TRodzajCzynnSpol::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Art13Pkt5 = Option<TArt13Pkt5>(this, QString::fromUtf8("społecznych i obywatelskich ... (art. 13 pkt 5 ustawy)"));
  Art13Pkt6 = Option<TArt13Pkt6>(this, QString::fromUtf8("zleconych przez organ władzy ... (art. 13 pkt 6 ustawy)"));
  SetCaption(QString::fromUtf8("Rodzaj czynności społecznych i obywatelskich"));
}

void TWierszNaFormKosztFakt::InitializeChilds() {
  TPFEnum::InitializeChilds();
  DolnePoz = Option<TDolnePoz>(this, QString::fromUtf8("dolnych pozycjach"));
  GornePoz = Option<TGornePoz>(this, QString::fromUtf8("górnych pozycjach"));
  SetCaption(QString::fromUtf8("Przychód i koszty faktyczne wykaż w:"));
}

void TZakresPIT::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Uproszczony = Option<TUproszczony>(this, QString::fromUtf8("PIT, na którym można wykazać tylko przychody uzyskane na terytorium Polski"));
  Rozszerzony = Option<TRozszerzony>(this, QString::fromUtf8("PIT, na którym można wykazać przychody uzyskane za granicą"));
}

void TInformODolaczForm::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Tak = Option<TTak>(this, QString::fromUtf8("Tak"));
  Nie = Option<TNie>(this, QString::fromUtf8("Nie"));
  SetCaption(QString::fromUtf8("Do niniejszej informacji dołączono informację PIT-R (należy zaznaczyć właściwy kwadrat):"));
}

// --- routines ---------------------------------------------------------------------

void SprawdzInfoOKosztachSPKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                TRodzajKosztSP* pRodzajKosztow, bool pFlag) {
  if (!pFlag) return;
  if ((!pPrzychod->Empty() || !pKosztyBilety->Empty() || !pKosztyUstawowe->Empty()) && pRodzajKosztow->Empty()) {
    Report(pRodzajKosztow, "Nie określono informacji o kosztach uzyskania przychodów ze stosunku pracy.");
  }
}

void SprawdzDodatekZaRozlakeKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                 TKosztyADodatekRozlaka* pDodatek, TRodzajKosztSP* pRodzajKosztow, bool pFlag) {
  if (!pFlag) return;
  if ((!pPrzychod->Empty() || !pKosztyBilety->Empty() || !pKosztyUstawowe->Empty()) &&
      (pRodzajKosztow->JedenZDojazdem->GetValue() || pRodzajKosztow->WiecejNizJedenZDojazdem->GetValue()) &&
      pDodatek->Empty()) {
    Report(pDodatek, "Nie określono czy był wypłacany dodatek za rozłąkę.");
  }
}

void KopiujKwote(TPFKwotowe* pZrodlo, TPFKwotowe* pCel) {
  if (pZrodlo->Empty()) {
    pCel->SetEmpty(true);
  } else {
    pCel->SetValue(pZrodlo->GetValue());
  }
}

void SprawdzPrzychodPrzyZaliczce(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag) {
  if (pFlag && pPrzychod->Empty() && !pZaliczka->Empty()) Report(pPrzychod, "Nie podano kwoty przychodu.");
}

void SprawdzZaliczkePobranaPrzezPlatnika(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag) {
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
  if (pPole->Sumator()->Count() > 0 || !pPole->Enabled()) return odczyt;
  return pPole->InputValue();
}

}  // namespace

void ObliczNadwyzke(TPFKwotowe* pA, TPFKwotowe* pB, TPFKwotowe* pWynik) {
  if (pA->Empty() && pB->Empty()) {
    pWynik->SetEmpty(true);
    return;
  }
  // The stored amounts are compared and subtracted; the result's own write
  // rounds the difference to its step.
  const Currency a = KwotaPrzechowywana(pA);
  const Currency b = KwotaPrzechowywana(pB);
  pWynik->SetValue(a >= b ? a - b : Currency());
}

void SprawdzPrzychodUmowyAktywizacyjnej(TPFKwotowe* pPrzychod, TPFKwotowe* pKoszty, TPFKwotowe* pZaliczka, bool pFlag) {
  if (pFlag && pPrzychod->Empty() && (!pKoszty->Empty() || !pZaliczka->Empty())) {
    Report(pPrzychod, "Nie podano kwoty przychodu.");
  }
}
