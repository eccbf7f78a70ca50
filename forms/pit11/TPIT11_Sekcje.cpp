#include "forms/pit11/TPIT11_Sekcje.h"

#include "engine/uMRVarithmetic.h"
#include "forms/pit11/TPIT11.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// The messages are char literals with Polish letters, so their bytes must be UTF-8 for fromUtf8 to
// decode them.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// A null node counts as not filled in, so callers need no null test of their own before asking.
bool Jest(TFormNode* pPole) { return pPole && !pPole->Empty(); }

const char* const kNiePodanoZaliczki =
    "Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0.";
const char* const kKosztyFakt20 =
    "Nie określono jakie koszty w ramach uzyskanych przychodów będą uwzględnione w rozliczeniu rocznym (tj. 20% czy "
    "faktyczne).";
const char* const kKosztyFakt50 =
    "Nie określono jakie koszty w ramach uzyskanych przychodów będą uwzględnione w rozliczeniu rocznym (tj. 50% czy "
    "faktyczne).";
// This text and the next are passed with box numbers as arguments, so they are format strings: %s
// takes the numbers in order and a literal percent sign is doubled. The two cost texts above go
// without arguments and keep a single %.
const char* const kNieWypelniac50 = "Nie należy wypełniać poz. %s jeśli w poz. %s zaznaczono kwadrat \"50%%\".";
const char* const kPonad50 = "Kwota kosztów uzyskania przychodów przekracza 50%% kwoty przychodów z poz. %s.";

// The costs exceed half of the revenue rounded to the nearest grosz.
bool PonadPolowe(TPFKwotowe* pKoszty, TPFKwotowe* pPrzychod) {
  // Revenue of 200.00 gives a limit of 100.00: costs of 100.00 pass and 100.01 exceed it. An odd
  // number of grosze halves to a fraction of a grosz, which is why the half is rounded before the
  // comparison. Empty costs never exceed the limit.
  const Currency polowa = RoundByTypeCurr(rtNearest, pPrzychod->Value().ToExtended() / 2, 0.01);
  return !pKoszty->Empty() && pKoszty->Value() > polowa;
}

// In the domestic scope the total takes the domestic box; in the extended
// scope it is the user's box.
void Kopia(bool pUproszczony, TPFKwotowe* pZrodlo, TPFKwotowe* pCel) {
  if (pUproszczony) {
    KopiujKwote(pZrodlo, pCel);
  } else if (!pCel->InCheckPass()) {
    // Clearing the result flag hands the box back to the user after it was a copied total. The
    // value itself stays as it was, and in a check pass nothing is changed.
    pCel->SetIsResultField(false);
  }
}

// The person node of the form's person, or nullptr outside a set.
TCalcPodatnik* OsobaFormularza(TPIT11* pPIT) {
  // Null comes back both for a form outside a set and for a set whose Podatnicy is not there, so
  // callers must test the result.
  auto* set = pPIT->GetContextClass<TZestawFormularzy>();
  return set && set->Podatnicy ? set->Podatnicy->GetPodatnik(pPIT->KogoDane()) : nullptr;
}

// The row for revenue with actual costs: the upper rows for actual costs
// unless the user chose a row, no row for the 50% costs.
// pJednolity: whether the person's PIT-11 forms all hold the same item in the
// cost choice (computed once for the person).
void WyborWiersza(TPFLogiczne* pJednolity, TRodzajKosztowFakt50Procent* pKoszty, TWierszNaFormKosztFakt* pWiersz) {
  // The row is built before its cost choice; a value synchronised into it
  // from another PIT-11 at that moment is computed again once the section
  // is complete.
  if (pWiersz->InCheckPass() || !pKoszty) return;
  // A null pJednolity, as for a form outside a set, is treated as uniform, so the row still
  // follows the form's own cost choice. When the person's forms differ, the row's value is left
  // alone and just the flags below are cleared.
  if (!pJednolity || pJednolity->GetValue()) {
    // A short lock or a user lock, at any depth that the Deep tests cover, bars both automatic
    // changes: choosing the upper rows and emptying the row.
    const bool zablokowany = pWiersz->DeepShortLock() || pWiersz->DeepUserLock();
    if (pKoszty->Faktyczne->GetValue()) {
      // A box last updated with lubExternal holds a choice that must not be overwritten. Both
      // boxes are tested, because either one may carry that choice.
      if (!zablokowany && pWiersz->DolnePoz->LastUpdateBy() != lubExternal &&
          pWiersz->GornePoz->LastUpdateBy() != lubExternal) {
        pWiersz->GornePoz->SetValue(true);
      }
    } else if (pKoszty->Procentowe->GetValue() && !pWiersz->Empty() && !zablokowany) {
      // The row has a meaning just for actual costs, and SprawdzWiersz reports a filled row next
      // to the 50% choice. Emptying it here keeps a change of the cost choice from leaving that
      // conflict behind. With neither cost box marked, the row is not touched.
      pWiersz->SetEmpty(true);
    }
  }
  // The row and both its boxes stay editable even when the value was set by the code above, so the
  // user can still move from the upper rows to the lower ones.
  pWiersz->SetIsResultField(false);
  pWiersz->DolnePoz->SetIsResultField(false);
  pWiersz->GornePoz->SetIsResultField(false);
}

}  // namespace

// --- synchronised choices ------------------------------------------------------------

#define PIT11_WYBOR_SYNCHRONIZOWANY(Klasa, Baza, Klucz)                     \
  QString Klasa::SynchroTypes() { return QStringLiteral(Klucz); }           \
  QString Klasa::GetContextData() { return KluczOsobyZKontekstu(this); }    \
  void Klasa::AfterConstruction() {                                         \
    Baza::AfterConstruction();                                              \
    SetSynchronization(true);                                               \
  }

PIT11_WYBOR_SYNCHRONIZOWANY(TRodzajStosKosztSP, TRodzajKosztowFakt50Procent, "{09A644F8-C5E5-47E0-884C-0A1BAEF620A6}")
PIT11_WYBOR_SYNCHRONIZOWANY(TRodzajStosKosztPrAutor, TRodzajKosztowFakt50Procent,
                            "{2F44805F-FADF-49FB-9DAF-43C11348580F}")
PIT11_WYBOR_SYNCHRONIZOWANY(TWierszPrzychodKosztyZKosztamiFaktSP, TWierszNaFormKosztFakt,
                            "{8B8A491F-11D4-49DD-AA02-F942ED815D9C}")
PIT11_WYBOR_SYNCHRONIZOWANY(TWierszPrzychodKosztyZKosztamiFaktPrAutor, TWierszNaFormKosztFakt,
                            "{712596FF-2545-470C-82EA-B28AC7B21F96}")

#undef PIT11_WYBOR_SYNCHRONIZOWANY

void TWierszPrzychodKosztyZKosztamiFaktSP::DoCalculate() {
  TWierszNaFormKosztFakt::DoCalculate();
  if (InCheckPass()) return;
  // The cost choice is a sibling of this row, so it is reached through the parent. Under a parent
  // of another type the row keeps what the base calculation gave it.
  auto* sp = dynamic_cast<TSP*>(Parent());
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!sp || !pit) return;
  TCalcPodatnik* osoba = OsobaFormularza(pit);
  WyborWiersza(osoba ? osoba->PIT11JednolityRodzajStosKosztSP : nullptr, sp->RodzajStosKosztSP, this);
}

void TWierszPrzychodKosztyZKosztamiFaktPrAutor::DoCalculate() {
  TWierszNaFormKosztFakt::DoCalculate();
  if (InCheckPass()) return;
  auto* prAutor = dynamic_cast<TPrAutor*>(Parent());
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!prAutor || !pit) return;
  TCalcPodatnik* osoba = OsobaFormularza(pit);
  WyborWiersza(osoba ? osoba->PIT11JednolityRodzajStosKosztPrAutor : nullptr, prAutor->RodzajStosKosztPrAutor, this);
}

namespace {

// Whether the section holds revenue or costs that the cost choice applies to.
bool DaneDoWyboruSP(TFormNode* pPole) {
  // The cost choice sits in TSP while the domestic boxes sit in the form's SPKraj, so the way
  // leads through the form and not through the parent.
  TPIT11* pit = PIT11ZKontekstu(pPole);
  if (!pit) return false;
  TSPKraj* kraj = pit->SPKraj;
  return Jest(kraj->Przychod50ProcKosztySPKraj) || Jest(kraj->Koszty50ProcSPKraj) || Jest(kraj->KosztyFaktSPKraj);
}
bool DaneDoWyboruPrAutor(TFormNode* pPole) {
  // TPrAutor holds its domestic boxes beside the cost choice, so the parent is enough here.
  auto* pa = dynamic_cast<TPrAutor*>(pPole->Parent());
  return pa && (Jest(pa->PrzychodZKoszt50ProcPrAutorKraj) || Jest(pa->Koszty50ProcPrAutorKraj) ||
                Jest(pa->KosztyFaktPrAutorKraj));
}

// The row checks: a row is needed with actual costs and is not filled with
// 50% costs.
void SprawdzWiersz(TWierszNaFormKosztFakt* pWiersz, TRodzajKosztowFakt50Procent* pKoszty, bool pDane,
                   const char* pBrakWiersza) {
  // A missing row is reported just in a full check and when there is something to carry to the
  // return. An untouched section with actual costs marked therefore stays silent.
  if (pWiersz->CheckAllErrors() && pDane && pKoszty->Faktyczne->GetValue() && pWiersz->Empty()) {
    pWiersz->AddErr(errLow, Msg(pBrakWiersza));
  }
  // A filled row next to 50% costs is a contradiction and not a gap, so it is reported without
  // waiting for CheckAllErrors(). The first number in the text is the row's, the second is that of
  // the cost choice.
  if (!pWiersz->Empty() && pKoszty->Procentowe->GetValue()) {
    pWiersz->AddErr(errMid, Msg(kNieWypelniac50), {pWiersz->NumerPola(), pKoszty->NumerPola()});
  }
}

}  // namespace

void TRodzajStosKosztSP::DoCheck() {
  TRodzajKosztowFakt50Procent::DoCheck();
  // An empty choice matters just when revenue or costs depend on it, so a form without such
  // amounts gets no message.
  if (Empty() && DaneDoWyboruSP(this)) AddErr(errLow, Msg(kKosztyFakt50));
}

void TRodzajStosKosztPrAutor::DoCheck() {
  TRodzajKosztowFakt50Procent::DoCheck();
  if (Empty() && DaneDoWyboruPrAutor(this)) AddErr(errLow, Msg(kKosztyFakt50));
}

void TWierszPrzychodKosztyZKosztamiFaktSP::DoCheck() {
  TWierszNaFormKosztFakt::DoCheck();
  auto* sp = dynamic_cast<TSP*>(Parent());
  if (!sp) return;
  SprawdzWiersz(this, sp->RodzajStosKosztSP, DaneDoWyboruSP(this),
                "Nie określono gdzie wpisać na zeznaniu kwotę przychodów i kosztów z praw pokrewnych w ramach "
                "stosunku pracy.");
}

void TWierszPrzychodKosztyZKosztamiFaktPrAutor::DoCheck() {
  TWierszNaFormKosztFakt::DoCheck();
  auto* prAutor = dynamic_cast<TPrAutor*>(Parent());
  if (!prAutor) return;
  SprawdzWiersz(this, prAutor->RodzajStosKosztPrAutor, DaneDoWyboruPrAutor(this),
                "Nie określono gdzie wpisać na zeznaniu kwotę przychodów i kosztów z praw autorskich.");
}

void TRodzajStosKosztSP::InitializeChilds() {
  TRodzajKosztowFakt50Procent::InitializeChilds();
  SetCaption(QStringLiteral("W rozliczeniu rocznym uwzględnij koszty:"));
  // The default is set before the synchronisation is turned on (after
  // construction): then it reaches no other PIT-11, and a new form takes
  // the person's choice from the PIT-11 that already has one.
  Procentowe->SetValue(true);
}

void TRodzajStosKosztPrAutor::InitializeChilds() {
  TRodzajKosztowFakt50Procent::InitializeChilds();
  SetCaption(QStringLiteral("W rozliczeniu rocznym uwzględnij koszty:"));
  // The default is set before the synchronisation is turned on (after
  // construction): then it reaches no other PIT-11, and a new form takes
  // the person's choice from the PIT-11 that already has one.
  Procentowe->SetValue(true);
}

// --- SPKraj --------------------------------------------------------------------------

void TSPKraj::InitializeChilds() {
  TFormNode::InitializeChilds();
  // DoCheck here and the calculation and checks of TSP use these boxes without null tests, so a
  // box dropped from this list must also go from those places.
  KOLTAR_MEMBER(PrzychodSP, TPrzychodSPKraj, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(Przychod50ProcKosztySPKraj, TPrzychod50ProcKosztySPKraj, this,
                QStringLiteral("Przychód, do którego zastosowano odliczenie kosztów uzyskania przychodów na podstawie "
                               "art. 22 ust. 9 pkt 3 ustawy"),
                true);
  KOLTAR_MEMBER(Koszty50ProcSPKraj, TKoszty50ProcSPKraj, this,
                QStringLiteral("Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy"), true);
  KOLTAR_MEMBER(KosztyFaktSPKraj, TKosztyFaktSPKraj, this, QStringLiteral("Koszty faktycznie poniesione"), true);
  KOLTAR_MEMBER(KosztUstawaSP, TKosztySPUstawoweKraj, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(KosztBiletySP, TKosztyImienneBiletyKraj, this,
                QStringLiteral("Koszty imiennych biletów okresowych"), true);
  KOLTAR_MEMBER(IloscStosPracaSP, TKosztySPIloscStosPracyKraj, this, QString(), true);
  IloscStosPracaSP->SetCaption(QStringLiteral("Koszty uzyskania przychodów zostały uwzględnione do wysokości "
                                              "przysługującej podatnikowi (zaznaczyć właściwy kwadrat):"));
  KOLTAR_MEMBER(KosztDodatekRozlakaSP, TKosztySPDodatekRozlakaKraj, this, QString(), true);
}

void TSPKraj::DoCheck() {
  TFormNode::DoCheck();
  const bool cae = CheckAllErrors();
  // These shared checks get the boxes one by one, so the order of the arguments ties each box to
  // its role. The flag cae tells them whether missing entries are to be reported as well.
  SprawdzInfoOKosztachSPKraj(PrzychodSP, KosztBiletySP, KosztUstawaSP, IloscStosPracaSP, cae);
  SprawdzDodatekZaRozlakeKraj(PrzychodSP, KosztBiletySP, KosztUstawaSP, KosztDodatekRozlakaSP, IloscStosPracaSP, cae);
  TPIT11* pit = PIT11ZKontekstu(this);
  // The limit is tested in the domestic scope alone, where these two boxes are the source of the
  // totals. For revenue of 3000.00, costs of 1500.01 get the message and 1500.00 do not.
  if (cae && pit && pit->Uproszczony() && PonadPolowe(Koszty50ProcSPKraj, Przychod50ProcKosztySPKraj)) {
    Koszty50ProcSPKraj->AddErr(errMid, Msg(kPonad50), {Przychod50ProcKosztySPKraj->NumerPola()});
  }
}

// --- SP --------------------------------------------------------------------------------

void TSP::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PrzychodSP, TPrzychodSP, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(Przychod50ProcKosztySP, TPrzychod50ProcKosztySP, this,
                QStringLiteral("Przychód, do którego zastosowano odliczenie kosztów uzyskania przychodów na podstawie "
                               "art. 22 ust. 9 pkt 3 ustawy"),
                true);
  KOLTAR_MEMBER(KosztySP, TKosztySP, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(Koszty50ProcSP, TKoszty50ProcSP, this,
                QStringLiteral("Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy"), true);
  KOLTAR_MEMBER(DochodSP, TDochodSP, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(DochodZwolnionyOdPodatku, TDochodZwolnionySP, this, QStringLiteral("Dochód zwolniony od podatku"),
                true);
  KOLTAR_MEMBER(ZaliczkaSP, TZaliczkaSP, this, QStringLiteral("Zaliczka pobrana przez płatnika"), true);
  // The row is created before RodzajStosKosztSP, so a calculation set off in between finds no cost
  // choice yet; the null test in WyborWiersza covers that moment.
  KOLTAR_MEMBER(WierszPrzychodKosztyZKosztamiFaktSP, TWierszPrzychodKosztyZKosztamiFaktSP, this, QString(), true);
  WierszPrzychodKosztyZKosztamiFaktSP->SetCaption(
      QStringLiteral("Przychód i koszty faktyczne wykaż na PIT-36/PIT-37 w wierszu \"Należności ze stosunku: pracy "
                     "...\" w jego:"));
  KOLTAR_MEMBER(RodzajStosKosztSP, TRodzajStosKosztSP, this, QString(), true);
}

void TSP::DoCalculate() {
  TFormNode::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool uproszczony = pit->Uproszczony();
  TSPKraj* kraj = pit->SPKraj;
  // The four totals must be settled before DochodSP, which reads them and not the domestic boxes.
  // That lets one formula serve both scopes.
  Kopia(uproszczony, kraj->PrzychodSP, PrzychodSP);
  Kopia(uproszczony, kraj->Przychod50ProcKosztySPKraj, Przychod50ProcKosztySP);
  Kopia(uproszczony, kraj->KosztUstawaSP, KosztySP);
  Kopia(uproszczony, kraj->Koszty50ProcSPKraj, Koszty50ProcSP);
  // Revenues and costs are pooled before the subtraction: 5000.00 and 1000.00 of revenue with
  // 250.00 and 500.00 of costs give 5250.00. The actual costs and the season ticket costs from
  // SPKraj do not enter this sum.
  UstawKwote(DochodSP, Nadwyzka(Suma(Kwota(PrzychodSP), Kwota(Przychod50ProcKosztySP)),
                                Suma(Kwota(KosztySP), Kwota(Koszty50ProcSP))));
}

void TSP::DoCheck() {
  TFormNode::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  TSPKraj* kraj = pit->SPKraj;
  const bool cae = CheckAllErrors();
  const bool uproszczony = pit->Uproszczony();
  if (cae && uproszczony) {
    // With an advance alone there is no cost box to tell which revenue is missing, so one message
    // names both boxes. The other branch would report nothing here, since each of its tests needs
    // some costs.
    if (!Jest(PrzychodSP) && !Jest(Przychod50ProcKosztySP) && Jest(ZaliczkaSP) && !Jest(kraj->Koszty50ProcSPKraj) &&
        !Jest(kraj->KosztyFaktSPKraj) && !Jest(kraj->KosztUstawaSP) && !Jest(kraj->KosztBiletySP)) {
      kraj->PrzychodSP->AddErr(errLow, Msg("Nie podano kwoty przychodu w poz. %s lub/i w poz. %s."),
                               {kraj->PrzychodSP->NumerPola(), kraj->Przychod50ProcKosztySPKraj->NumerPola()});
    } else {
      // Costs point to the revenue they belong to: statutory or ticket costs ask for PrzychodSP,
      // while 50% or actual costs ask for the revenue with 50% costs. Both messages can appear
      // together. The totals are tested, but the message goes to the domestic box, which is the
      // one the user fills in.
      if (!Jest(PrzychodSP) && (Jest(kraj->KosztUstawaSP) || Jest(kraj->KosztBiletySP))) {
        kraj->PrzychodSP->AddErr(errLow, Msg("Nie podano kwoty przychodu w poz. %s."), {kraj->PrzychodSP->NumerPola()});
      }
      if (!Jest(Przychod50ProcKosztySP) && (Jest(kraj->Koszty50ProcSPKraj) || Jest(kraj->KosztyFaktSPKraj))) {
        kraj->Przychod50ProcKosztySPKraj->AddErr(errLow, Msg("Nie podano kwoty przychodu w poz. %s."),
                                                 {kraj->Przychod50ProcKosztySPKraj->NumerPola()});
      }
    }
  }
  // The advance is expected in both scopes, so this test stands outside the domestic block. It
  // needs some revenue, so an empty section is not asked for an advance.
  if (cae && !Jest(ZaliczkaSP) && (Jest(PrzychodSP) || Jest(Przychod50ProcKosztySP))) {
    ZaliczkaSP->AddErr(errLow, Msg(kNiePodanoZaliczki));
  }
}

// --- DzialOs ---------------------------------------------------------------------------

void TDzialOs::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(RodzajDzialWykOs, TPIT11_RodzajDzialWykOs, this, QString(), true);
  RodzajDzialWykOs->SetCaption(QStringLiteral("Przychód uzyskano w ramach:"));
  // A new section starts with a kind already marked, so the message about an undetermined kind in
  // DoCheck arises just after the mark has been removed.
  RodzajDzialWykOs->Art13Pkt8->SetValue(true);
  KOLTAR_MEMBER(Przychod, TPrzychodDzialOs, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PrzychodDzialOsKraj, TPrzychodDzialOsKraj, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(KosztyUzyskaniaPrzychodu, TKosztyDzialOs, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(KosztyDzialOsKraj, TKosztyDzialOsKraj, this,
                QStringLiteral("Koszty uzyskania przychodów uwzględnione przez płatnika (ryczałtowe)"), true);
  KOLTAR_MEMBER(KosztyFaktyczneDzialOsKraj, TKosztyFaktyczneDzialOsKraj, this,
                QStringLiteral("Koszty uzyskania przychodów faktycznie poniesione"), true);
  KOLTAR_MEMBER(IloscStosPrawDzialOsKraj, TIloscStosPrawDzialOsKraj, this, QString(), true);
  KOLTAR_MEMBER(RodzajStosKosztDzialOsKraj, TRodzajStosKosztDzialOsKraj, this, QString(), true);
  RodzajStosKosztDzialOsKraj->SetCaption(QStringLiteral("W rozliczeniu rocznym uwzględnij koszty:"));
  KOLTAR_MEMBER(Dochod, TDochodDzialOs, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczkaDzialOs, this, QStringLiteral("Zaliczka pobrana przez płatnika"),
                true);
}

void TDzialOs::DoCalculate() {
  TFormNode::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool uproszczony = pit->Uproszczony();
  // The copies come first because the income below is worked out from the totals.
  Kopia(uproszczony, PrzychodDzialOsKraj, Przychod);
  Kopia(uproszczony, KosztyDzialOsKraj, KosztyUzyskaniaPrzychodu);
  // The flat-rate costs count here and the actual ones do not: revenue of 1000.00 with 200.00
  // flat-rate and 900.00 actual costs gives an income of 800.00.
  ObliczNadwyzke(Przychod, KosztyUzyskaniaPrzychodu, Dochod);
}

void TDzialOs::DoCheck() {
  TFormNode::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool cae = CheckAllErrors();
  TPIT11_RodzajDzialWykOs* rodzaj = RodzajDzialWykOs;
  // The kinds fall into two groups with opposite rules. Points 2, 4, 6 and 8 need the cost choice
  // and exclude the number of legal relationships; points 7 and 9 need that number and exclude the
  // cost choice and actual costs. With no kind marked both flags are false, so neither set of
  // rules applies.
  const bool k2468 = rodzaj->Art13Pkt2->GetValue() || rodzaj->Art13Pkt4->GetValue() || rodzaj->Art13Pkt6->GetValue() ||
                     rodzaj->Art13Pkt8->GetValue();
  const bool k79 = rodzaj->Art13Pkt7->GetValue() || rodzaj->Art13Pkt9->GetValue();
  const bool p49 = Jest(PrzychodDzialOsKraj);
  const bool p50b = Jest(KosztyDzialOsKraj);
  const bool p50c = Jest(KosztyFaktyczneDzialOsKraj);
  if (cae && (p49 || p50c || p50b) && rodzaj->Empty()) {
    rodzaj->AddErr(errLow, Msg("Nie określono rodzaju uzyskanego przychodu."));
  }
  // In the extended scope the total is typed apart from the domestic box, so missing revenue is
  // asked for in the domestic scope alone. Any costs or an advance are enough to expect it.
  if (cae && pit->Uproszczony() && !Jest(Przychod) && (p50b || Jest(ZaliczkaPobranaPrzezPlatnika) || p50c)) {
    PrzychodDzialOsKraj->AddErr(errLow, Msg("Nie podano kwoty przychodu."));
  }
  // Actual costs alone do not ask for the number of legal relationships, because with this group
  // of kinds they are themselves an error, reported below.
  if (cae && (p50b || p49) && k79 && IloscStosPrawDzialOsKraj->Empty()) {
    IloscStosPrawDzialOsKraj->AddErr(errLow, Msg("Nie określono ilości stosunków prawnych."));
  }
  // This conflict does not depend on cae: the data entered contradict each other whatever is still
  // missing.
  if (p50c && k79) {
    KosztyFaktyczneDzialOsKraj->AddErr(
        errMid, Msg("Faktycznie poniesione koszty uzyskania przychodów dotyczą tylko przychodów z dział. wykonywanej "
                    "osobiście, o której mowa w art. 13 pkt 2, 4, 6 i 8 ustawy. Usuń wprowadzone dane."));
  }
  // Unlike the number of legal relationships, the missing cost choice is reported even outside a
  // full check, once any revenue or costs are present.
  if ((p49 || p50b || p50c) && k2468 && RodzajStosKosztDzialOsKraj->Empty()) {
    RodzajStosKosztDzialOsKraj->AddErr(errLow, Msg(kKosztyFakt20));
  }
  // The next two tests catch entries left over from the other group after the kind was changed. A
  // count typed for point 7 is reported once point 8 is marked, and a cost choice made for point 8
  // once point 7 is.
  if (!IloscStosPrawDzialOsKraj->Empty() && k2468) {
    IloscStosPrawDzialOsKraj->AddErr(errMid,
                                     Msg("Nie należy wypełniać poz. %s jeśli w poz. %s zaznaczono kwadrat dotyczący "
                                         "źródeł przychodów, o których mowa w art. 13 pkt 2, 4, 6 lub 8 ustawy."),
                                     {IloscStosPrawDzialOsKraj->NumerPola(), rodzaj->NumerPola()});
  }
  if (!RodzajStosKosztDzialOsKraj->Empty() && k79) {
    RodzajStosKosztDzialOsKraj->AddErr(errMid,
                                       Msg("Nie należy wypełniać poz. %s jeśli w poz. %s zaznaczono kwadrat dotyczący "
                                           "źródeł przychodów, o których mowa w art. 13 pkt 7 lub 9 ustawy."),
                                       {RodzajStosKosztDzialOsKraj->NumerPola(), rodzaj->NumerPola()});
  }
  SprawdzZaliczkePobranaPrzezPlatnika(Przychod, ZaliczkaPobranaPrzezPlatnika, cae);
}

// --- CzynSpol --------------------------------------------------------------------------

void TPrzychodCzynnSpol::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* sekcja = dynamic_cast<TCzynSpol*>(Parent());
  TPIT11* pit = PIT11ZKontekstu(this);
  // This total copies itself from the domestic box in its own calculation. TCzynSpol::DoCalculate
  // therefore copies just the costs, and a second copy of the revenue there would be redundant.
  if (sekcja && pit) Kopia(pit->Uproszczony(), sekcja->PrzychodCzynnSpolKraj, this);
}

void TPrzychodCzynnSpolKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  // In the extended scope the domestic revenue is typed by the user, so the PIT-R amount is not
  // applied and the box is released, except in a check pass.
  if (!pit->Uproszczony()) {
    if (!InCheckPass()) SetIsResultField(false);
    return;
  }
  if (TPITR* pitr = pit->PierwszyPITR()) {
    // Just the first PIT-R supplies the amount; further ones are not added up here.
    UstawKwote(this, Kwota(pitr->RazemKwPoOdliczKwWolnychKraj));
    return;
  }
  // Without a PIT-R the box is emptied whatever it held, a typed amount too.
  if (InValuePass() && !Empty() && !CalcLockByUser()) {
    // A user lock keeps the amount and the code does not get here. A short lock does not protect
    // it: the lock is lifted first and then the box is emptied.
    if (ShortLock()) SetShortLock(false);
    SetEmpty(true);
  }
}

std::unique_ptr<TError> TPrzychodCzynnSpolKraj::ValueNotEqualMessage() {
  // The argument list has to be named as std::initializer_list, because make_unique forwards its
  // arguments through a template and a bare braced list cannot be deduced there. Its one entry
  // fills the %s with this box's number.
  return std::make_unique<TError>(
      errHigh,
      Msg("Do poz. %s zostanie przeniesiona kwota przychodu z załącznika PIT-R. Proszę wypełnić odpowiednie pozycje w "
          "załączniku PIT-R."),
      std::initializer_list<TFormatArg>{NumerPola()});
}

void TCzynSpolPITRIstnieje::DoCalculate() {
  TPFLogiczne::DoCalculate();
  // The flag follows the number of attached PIT-R forms at each calculation, so attaching or
  // removing one is seen at the next run. Without a form the former value stays.
  if (TPIT11* pit = PIT11ZKontekstu(this)) SetValue(pit->PityR->Count() > 0);
}

void TCzynSpol::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(RodzajCzynnSpol, TPIT11_RodzajCzynnSpol, this, QString(), true);
  // No kind is marked here in advance, unlike in TDzialOs, so the kind can be missing in a new
  // section and DoCheck asks for it once amounts appear.
  RodzajCzynnSpol->SetCaption(QStringLiteral("Przychód uzyskano w ramach:"));
  KOLTAR_MEMBER(Przychod, TPrzychodCzynnSpol, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PrzychodCzynnSpolKraj, TPrzychodCzynnSpolKraj, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(CzynSpolPITRIstnieje, TCzynSpolPITRIstnieje, this, QString(), true);
  KOLTAR_MEMBER(KosztyUzyskaniaPrzychodu, TKosztyCzynnSpol, this, QStringLiteral("Koszty uzyskania przychodów"),
                true);
  KOLTAR_MEMBER(KosztyCzynnSpolKraj, TKosztyCzynnSpolKraj, this,
                QStringLiteral("Koszty uzyskania przychodów uwzględnione przez płatnika (ryczałtowe)"), true);
  KOLTAR_MEMBER(KosztyFaktyczneCzynnSpolKraj, TKosztyFaktyczneCzynnSpolKraj, this,
                QStringLiteral("Koszty uzyskania przychodów faktycznie poniesione"), true);
  KOLTAR_MEMBER(IloscStosPrawCzynnSpolKraj, TIloscStosPrawCzynnSpolKraj, this, QString(), true);
  KOLTAR_MEMBER(RodzajStosKosztCzynnSpolKraj, TRodzajStosKosztCzynnSpolKraj, this, QString(), true);
  RodzajStosKosztCzynnSpolKraj->SetCaption(QStringLiteral("W rozliczeniu rocznym uwzględnij koszty:"));
  KOLTAR_MEMBER(Dochod, TDochodCzynnSpol, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(ZaliczkaPobranaPrzezPlatnika, TZaliczkaCzynnSpol, this,
                QStringLiteral("Zaliczka pobrana przez płatnika"), true);
}

void TCzynSpol::DoCalculate() {
  TFormNode::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  // The revenue total is not copied here, since TPrzychodCzynnSpol does that itself. The costs
  // must be in place before the next line works out the income.
  Kopia(pit->Uproszczony(), KosztyCzynnSpolKraj, KosztyUzyskaniaPrzychodu);
  ObliczNadwyzke(Przychod, KosztyUzyskaniaPrzychodu, Dochod);
}

void TCzynSpol::DoCheck() {
  TFormNode::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool cae = CheckAllErrors();
  TPIT11_RodzajCzynnSpol* rodzaj = RodzajCzynnSpol;
  // The two kinds have mirrored rules: point 5 needs the number of legal relationships and
  // excludes actual costs and the cost choice, while point 6 needs the cost choice and excludes
  // the number.
  const bool pkt5 = rodzaj->Art13Pkt5->GetValue();
  const bool pkt6 = rodzaj->Art13Pkt6->GetValue();
  const bool p53 = Jest(PrzychodCzynnSpolKraj);
  const bool p54b = Jest(KosztyCzynnSpolKraj);
  const bool p54c = Jest(KosztyFaktyczneCzynnSpolKraj);
  if (cae && (p54b || p54c || p53) && rodzaj->Empty()) {
    rodzaj->AddErr(errLow, Msg("Nie określono rodzaju uzyskanego przychodu."));
  }
  if (cae && pit->Uproszczony() && !Jest(Przychod) && (p54b || Jest(ZaliczkaPobranaPrzezPlatnika) || p54c)) {
    // The revenue comes from the PIT-R, so the user cannot mend this by typing in the box. The
    // text depends on whether a PIT-R is attached: either fill it in, or attach one first. Both
    // texts take one box number.
    PrzychodCzynnSpolKraj->AddErr(
        errLow,
        pit->PityR->Count() > 0
            ? Msg("Nie podano kwoty przychodu. Do poz. %s zostanie przeniesiona kwota z załącznika PIT-R - na "
                  "załączonym PIT-R proszę wypełnić odpowiednie pozycje zanim na PIT-11 podasz kwoty kosztów uzyskania "
                  "przychodów i zaliczki pobranej przez płatnika.")
            : Msg("Nie podano kwoty przychodu. Do poz. %s zostanie przeniesiona kwota z załącznika PIT-R - proszę "
                  "załączyć PIT-R i wypełnić na nim odpowiednie pozycje zanim na PIT-11 podasz kwoty kosztów uzyskania "
                  "przychodów i zaliczki pobranej przez płatnika."),
        {PrzychodCzynnSpolKraj->NumerPola()});
  }
  // This test and the three for entries that do not fit the kind run without cae. The missing
  // number of legal relationships waits for a full check.
  if ((p53 || p54b || p54c) && pkt6 && RodzajStosKosztCzynnSpolKraj->Empty()) {
    RodzajStosKosztCzynnSpolKraj->AddErr(errLow, Msg(kKosztyFakt20));
  }
  if (p54c && pkt5) {
    KosztyFaktyczneCzynnSpolKraj->AddErr(errMid,
                                         Msg("Faktycznie poniesione koszty uzyskania przychodów dotyczą tylko "
                                             "przychodów, o których mowa w art. 13 pkt 6 ustawy. Usuń wprowadzone dane."));
  }
  // Actual costs are left out of this condition, because with point 5 they are already reported as
  // not allowed.
  if (cae && (p54b || p53) && pkt5 && IloscStosPrawCzynnSpolKraj->Empty()) {
    IloscStosPrawCzynnSpolKraj->AddErr(errLow, Msg("Nie określono ilości stosunków prawnych."));
  }
  if (!IloscStosPrawCzynnSpolKraj->Empty() && pkt6) {
    IloscStosPrawCzynnSpolKraj->AddErr(errMid,
                                       Msg("Nie należy wypełniać poz. %s jeśli w poz. %s zaznaczono kwadrat dotyczący "
                                           "źródła przychodów, o którym mowa w art. 13 pkt 6 ustawy."),
                                       {IloscStosPrawCzynnSpolKraj->NumerPola(), rodzaj->NumerPola()});
  }
  if (!RodzajStosKosztCzynnSpolKraj->Empty() && pkt5) {
    RodzajStosKosztCzynnSpolKraj->AddErr(errMid,
                                         Msg("Nie należy wypełniać poz. %s jeśli w poz. %s zaznaczono kwadrat dotyczący "
                                             "źródła przychodów, o którym mowa w art. 13 pkt 5 ustawy."),
                                         {RodzajStosKosztCzynnSpolKraj->NumerPola(), rodzaj->NumerPola()});
  }
  SprawdzZaliczkePobranaPrzezPlatnika(Przychod, ZaliczkaPobranaPrzezPlatnika, cae);
}

// --- PrAutor ---------------------------------------------------------------------------

void TPrAutor::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PrzychodPrAutor, TPrzychodPrAutor, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PrzychodPrAutorKraj, TPrzychodPrAutorKraj, this, QStringLiteral("Przychód uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(PrzychodZKoszt50ProcPrAutor, TPrzychodZKoszt50ProcPrAutor, this,
                QStringLiteral("Przychód, do którego zastosowano koszty uzyskania przychodów na podstawie art. 22 "
                               "ust. 9 pkt 1-3 ustawy"),
                true);
  KOLTAR_MEMBER(PrzychodZKoszt50ProcPrAutorKraj, TPrzychodZKoszt50ProcPrAutorKraj, this,
                QStringLiteral("Przychód, do którego zastosowano koszty uzyskania przychodów na podstawie art. 22 "
                               "ust. 9 pkt 1-3 ustawy, uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(Koszty50ProcPrAutor, TKoszty50ProcPrAutor, this,
                QStringLiteral("Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy"), true);
  KOLTAR_MEMBER(Koszty50ProcPrAutorKraj, TKoszty50ProcPrAutorKraj, this,
                QStringLiteral("Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy poniesione na "
                               "terytorium RP"),
                true);
  KOLTAR_MEMBER(KosztyFaktPrAutorKraj, TKosztyFaktPrAutorKraj, this,
                QStringLiteral("Koszty uzyskania przychodów faktycznie poniesione na terytorium RP"), true);
  // The cost choice is created before its row here, in the reverse of the order used in TSP, so a
  // value synchronised into the row while it is built already finds the choice.
  KOLTAR_MEMBER(RodzajStosKosztPrAutor, TRodzajStosKosztPrAutor, this, QString(), true);
  KOLTAR_MEMBER(WierszPrzychodKosztyZKosztamiFaktPrAutor, TWierszPrzychodKosztyZKosztamiFaktPrAutor, this, QString(),
                true);
  WierszPrzychodKosztyZKosztamiFaktPrAutor->SetCaption(
      QStringLiteral("Przychód i koszty faktyczne wykaż na PIT-36/PIT-37 w wierszu \"Prawa autorskie ...\" w jego:"));
  KOLTAR_MEMBER(DochodPrAutor, TDochodPrAutor, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(ZaliczkaPrAutor, TZaliczkaPrAutor, this, QStringLiteral("Zaliczka pobrana przez płatnika"), true);
}

void TPrAutor::DoCalculate() {
  TFormNode::DoCalculate();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool uproszczony = pit->Uproszczony();
  Kopia(uproszczony, PrzychodPrAutorKraj, PrzychodPrAutor);
  Kopia(uproszczony, PrzychodZKoszt50ProcPrAutorKraj, PrzychodZKoszt50ProcPrAutor);
  Kopia(uproszczony, Koszty50ProcPrAutorKraj, Koszty50ProcPrAutor);
  // The single cost total is set against both revenues together: 2000.00 and 1000.00 with costs of
  // 500.00 give 2500.00. The actual costs are kept for the annual return and do not lower this
  // income.
  UstawKwote(DochodPrAutor, Nadwyzka(Suma(Kwota(PrzychodPrAutor), Kwota(PrzychodZKoszt50ProcPrAutor)),
                                     Kwota(Koszty50ProcPrAutor)));
}

void TPrAutor::DoCheck() {
  TFormNode::DoCheck();
  TPIT11* pit = PIT11ZKontekstu(this);
  if (!pit) return;
  const bool cae = CheckAllErrors();
  const bool uproszczony = pit->Uproszczony();
  // The totals are tested and not the domestic boxes, so the answer holds in both scopes.
  const bool bezPrzychodow = !Jest(PrzychodPrAutor) && !Jest(PrzychodZKoszt50ProcPrAutor);
  const bool p61a = Jest(Koszty50ProcPrAutorKraj);
  const bool p61b = Jest(KosztyFaktPrAutorKraj);
  // An advance without any costs does not show which revenue is missing, so both boxes are named.
  // Any costs exclude this message and lead to the next test, so the two never appear together.
  if (cae && uproszczony && bezPrzychodow && Jest(ZaliczkaPrAutor) && !p61a && !p61b) {
    PrzychodPrAutorKraj->AddErr(errLow, Msg("Nie podano kwoty przychodu w poz. %s lub/i w poz. %s."),
                                {PrzychodPrAutorKraj->NumerPola(), PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
  }
  // Costs ask for the revenue with 50% costs even when the other revenue is filled in. The last
  // condition silences the message in the extended scope when neither revenue total is given; in
  // the domestic scope it has no effect.
  if (cae && !Jest(PrzychodZKoszt50ProcPrAutor) && (p61a || p61b) && !(bezPrzychodow && !uproszczony)) {
    PrzychodZKoszt50ProcPrAutorKraj->AddErr(errLow, Msg("Nie podano kwoty przychodu w poz. %s."),
                                            {PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
  }
  // The comparison is between domestic boxes, as for employment, and is skipped in the extended
  // scope.
  if (cae && uproszczony && PonadPolowe(Koszty50ProcPrAutorKraj, PrzychodZKoszt50ProcPrAutorKraj)) {
    Koszty50ProcPrAutorKraj->AddErr(errMid, Msg(kPonad50), {PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
  }
  // Either revenue is enough to expect an advance, in both scopes.
  if (cae && !Jest(ZaliczkaPrAutor) && (Jest(PrzychodPrAutor) || Jest(PrzychodZKoszt50ProcPrAutor))) {
    ZaliczkaPrAutor->AddErr(errLow, Msg(kNiePodanoZaliczki));
  }
}
