/*
 * Calculates and checks the PIT/DS annex. Typed amounts flow upwards: a joint amount and the share
 * give the person's part, the parts and the amounts of branches run alone are summed over the
 * whole list into the first annex, and income or loss comes from those sums. Calculated boxes
 * reach their sources through pointers that InitializeChilds sets once the boxes exist; a box
 * whose pointers are unset keeps what its base class calculated. For checks, a typed box of a
 * branch runs its base check and then hands itself to the branch's Sprawdz, which compares it with
 * its neighbours but reports on that box alone.
 */
#include "forms/pitds/uPITDS.h"

#include <cmath>

#include "engine/TFormularz.h"
#include "engine/TUserMsg.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

QString U8(const char* p) { return QString::fromUtf8(p); }
// A %s in the text is filled, in order, from the list of box numbers given to AddErr as its third
// argument.
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }

// True as soon as one of the boxes is filled, not only when all are; an empty list gives false.
// The pointers are used without a test, so the boxes must already exist.
bool Pelne(std::initializer_list<TFormNode*> pPola) {
  for (TFormNode* p : pPola) {
    if (!p->Empty()) return true;
  }
  return false;
}

// Null when the annex does not sit directly in a list, so callers test the result before using it.
TFormulDataList* Lista(const TPITDS* p) { return dynamic_cast<TFormulDataList*>(p->Parent()); }

// The four messages of the missing description of a branch.
void BrakOpisu(TFormNode* pPole, TFormNode* pMiejsce, TFormNode* pRodzaj, TFormNode* pNr, TFormNode* pRozmiar,
               std::initializer_list<TFormNode*> pReszta) {
  // Only an empty box can lack its description. One other filled box, either in pReszta or among
  // the description boxes, is enough to call for it; a wholly empty branch is left in peace.
  if (!pPole->Empty()) return;
  bool inne = Pelne(pReszta);
  for (TFormNode* p : {pMiejsce, pRodzaj, pNr, pRozmiar}) {
    if (p != pPole && !p->Empty()) inne = true;
  }
  if (!inne) return;
  // At most one of these four fits, since pPole is a single box. When pPole is an amount or the
  // share, none does and nothing is added.
  if (pPole == pMiejsce) pPole->AddErr(errLow, Msg("Nie podano miejsca prowadzenia działu (adresu)."));
  if (pPole == pRodzaj) pPole->AddErr(errLow, Msg("Nie podano rodzaju produkcji."));
  if (pPole == pNr) pPole->AddErr(errLow, Msg("Nie podano numeru działu."));
  if (pPole == pRozmiar) pPole->AddErr(errLow, Msg("Nie podano rozmiaru."));
}

void UjemnyRozmiar(TFormNode* pPole, TPFNumeryczne* pRozmiar) {
  // Runs for every box of the branch that is checked, so the comparison with pPole keeps the
  // message from being added once per box. A size of 0 is accepted.
  if (pPole == pRozmiar && !pRozmiar->Empty() && pRozmiar->GetValue() < 0) {
    pRozmiar->AddErr(errLow, Msg("W poz. %s wpisano ujemny rozmiar."), {pRozmiar->NumerPola()});
  }
}

}  // namespace

// --- kinds of box -------------------------------------------------------------------------------

void TPITDS_TekstDzialu::DoCheck() {
  TPFTekst::DoCheck();
  // Outside a branch the lookup gives null and only the base check applies.
  if (auto* d = GetContextClass<TPITDS_Dzial>()) d->Sprawdz(this);
}
void TPITDS_RozmiarDzialu::DoCheck() {
  TPFNumeryczne::DoCheck();
  if (auto* d = GetContextClass<TPITDS_Dzial>()) d->Sprawdz(this);
}
void TPITDS_KwotaDzialu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (auto* d = GetContextClass<TPITDS_Dzial>()) d->Sprawdz(this);
}

// The range and decimals are judged here from the value alone; whether the share is missing
// depends on the other boxes and is left to Sprawdz.
void TPITDS_UdzialDSPRWspolLubSp::DoCheck() {
  TPFDouble::DoCheck();
  if (!Empty()) {
    const long double v = GetValue();
    // Both ends are allowed: 0 and 100 pass, -1 and 100.01 do not.
    if (v < 0) {
      AddErr(errMid, Msg("Wpisany procent udziału nie może być ujemny."));
    } else if (v > 100) {
      AddErr(errMid, Msg("Wpisany procent udziału przekracza 100."));
    }
    // Counts the hundredths and looks for a remainder: 33.3333 gives 3333.33, which is 0.33 away
    // from 3333, so the note appears; 12.25 gives 1225 and it does not. The tolerance is needed
    // because most decimal fractions have no exact binary form, so a share with two decimals may
    // miss a whole number by a tiny amount. The note is separate from the range test, so one value
    // can draw both.
    const long double setne = v * 100.0L;
    if (std::fabs(static_cast<double>(setne - std::round(static_cast<double>(setne)))) > 1e-6) {
      AddErr(errInfo,
             Msg("W poz. %s dopuszczono wprowadzenie udziału podatnika z dowolną ilością miejsc po przecinku (w celu "
                 "wykonania dokładnych obliczeń), a wysyłka do systemu e-Deklaracje zaokrągla tę wartość do dwóch "
                 "miejsc po przecinku."),
             {NumerPola()});
    }
  }
  if (auto* d = GetContextClass<TPITDS_Dzial>()) d->Sprawdz(this);
}

void TPITDS_CzescPodatnika::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* d = GetContextClass<TPITDS_DaneDotyczaceDSPRWspolLubSp>();
  if (!d || !FZrodlo) return;
  const KwotaPola zrodlo = Kwota(FZrodlo);
  // Without the joint amount or the share the part is emptied and not set to 0.00, so a part
  // calculated earlier does not linger after one of them is cleared.
  if (!zrodlo || d->PITDS_UdzialDSPRWspolLubSp->Empty()) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // Multiplies by the share as typed and rounds only the result: 30000 x 33.333 / 100 = 9999.90.
  // Rounding the share first would shift the amount.
  UstawKwote(this, Zaokraglij(Rzeczywista(zrodlo) * d->PITDS_UdzialDSPRWspolLubSp->GetValue() / 100.0L));
}

// One box shows either income or loss, which is why its base is TKwota2 and not the
// TKwota2Nieujemna used for the separate income and loss totals.
void TPITDS_Wynik::DoCalculate() {
  TKwota2::DoCalculate();
  if (FOd && FMinus) UstawKwote(this, Roznica(Kwota(FOd), Kwota(FMinus)));
}

// Serves both totals with the operands swapped. For revenue 1000 and costs 3000 the income box has
// 1000 - 3000 and stays empty, while the loss box has 3000 - 1000 = 2000. Equal amounts give 0 in
// both.
void TPITDS_Nadwyzka::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (FOd && FMinus) UstawKwote(this, ObliczDochod(Kwota(FOd), Kwota(FMinus)));
}

// --- branches --------------------------------------------------------------------------------------

void TPITDS_DaneDotyczaceDSPRIndywid::Sprawdz(TFormNode* pPole) {
  TFormNode* miejsce = PITDS_MiejsceProwadzeniaDSPRIndywid;
  TFormNode* rodzaj = PITDS_RodzajDSPRIndywid;
  TFormNode* nr = PITDS_NrDSPRIndywid;
  TFormNode* rozmiar = PITDS_RozmiarDSPRIndywid;
  TPFKwotowe* przych = PITDS_PrzychDSPRIndywid;
  TPFKwotowe* koszty = PITDS_KosztyDSPRIndywid;
  // Stops all the checks of the branch, the negative size included. Base checks of the boxes have
  // already run by then.
  if (!CheckAllErrors()) return;
  UjemnyRozmiar(pPole, PITDS_RozmiarDSPRIndywid);
  BrakOpisu(pPole, miejsce, rodzaj, nr, rozmiar, {przych, koszty});
  // Each test below starts with pPole because this method runs once for every checked box; without
  // it the same message would pile up on one box.
  if (pPole == przych && przych->Empty()) {
    // With both amounts empty only the revenue box speaks, and only if the description has been
    // started. The costs box stays quiet, so the user gets one message for the pair.
    if (koszty->Empty()) {
      if (Pelne({miejsce, rodzaj, nr, rozmiar})) {
        przych->AddErr(errLow, Msg("Nie podano przychodu i kosztów uzyskania przychodu."));
      }
    } else {
      przych->AddErr(errLow,
                     Msg("Podano koszty uzyskania przychodu w poz. %s a nie podano kwoty przychodu w poz. %s. Jeśli "
                         "przychodu nie było, wpisz 0,00."),
                     {koszty->NumerPola(), przych->NumerPola()});
    }
  }
  // The mirror case: revenue is given, so empty costs must be confirmed by typing 0,00.
  if (pPole == koszty && koszty->Empty() && !przych->Empty()) {
    koszty->AddErr(errLow,
                   Msg("Podano przychód w poz. %s a nie podano kwoty kosztów uzyskania przychodu w poz. %s. Jeśli "
                       "kosztów uzyskania przychodu nie było, wpisz 0,00."),
                   {przych->NumerPola(), koszty->NumerPola()});
  }
}

void TPITDS_DaneDotyczaceDSPRIndywid::InitializeChilds() {
  TPITDS_Dzial::InitializeChilds();
  KOLTAR_MEMBER(PITDS_MiejsceProwadzeniaDSPRIndywid, TPITDS_MiejsceProwadzeniaDSPRIndywid, this,
                QStringLiteral("Miejsce prowadzenia działu (adres)"), true);
  KOLTAR_MEMBER(PITDS_RodzajDSPRIndywid, TPITDS_RodzajDSPRIndywid, this, QStringLiteral("Rodzaj produkcji"), true);
  KOLTAR_MEMBER(PITDS_NrDSPRIndywid, TPITDS_NrDSPRIndywid, this, QStringLiteral("Numer działu"), true);
  KOLTAR_MEMBER(PITDS_RozmiarDSPRIndywid, TPITDS_RozmiarDSPRIndywid, this, QStringLiteral("Rozmiar"), true);
  KOLTAR_MEMBER(PITDS_PrzychDSPRIndywid, TPITDS_PrzychDSPRIndywid, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PITDS_KosztyDSPRIndywid, TPITDS_KosztyDSPRIndywid, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  KOLTAR_MEMBER(PITDS_DochodStrataDSPRIndywid, TPITDS_DochodStrataDSPRIndywid, this, QStringLiteral("Dochód / strata"), true);
  // Must come after the boxes are created, since the members are null until then and copying them
  // earlier would leave the result box without sources.
  PITDS_DochodStrataDSPRIndywid->FOd = PITDS_PrzychDSPRIndywid;
  PITDS_DochodStrataDSPRIndywid->FMinus = PITDS_KosztyDSPRIndywid;
}

void TPITDS_DaneDotyczaceDSPRWspolLubSp::Sprawdz(TFormNode* pPole) {
  TFormNode* miejsce = PITDS_MiejsceProwadzeniaDSPRWspolLubSp;
  TFormNode* rodzaj = PITDS_RodzajDSPRWspolLubSp;
  TFormNode* nr = PITDS_NrDSPRWspolLubSp;
  TFormNode* rozmiar = PITDS_RozmiarDSPRWspolLubSp;
  TFormNode* udzial = PITDS_UdzialDSPRWspolLubSp;
  TPFKwotowe* przych = PITDS_PrzychDSPRWspolLubSp;
  TPFKwotowe* koszty = PITDS_KosztyDSPRWspolLubSp;
  if (!CheckAllErrors()) return;
  UjemnyRozmiar(pPole, PITDS_RozmiarDSPRWspolLubSp);
  // The share counts as a filled box here, so a joint branch with nothing but a share is asked for
  // its whole description.
  BrakOpisu(pPole, miejsce, rodzaj, nr, rozmiar, {udzial, przych, koszty});
  // Anything filled in the branch calls for the share, even a lone size, because without it the
  // person's parts cannot be calculated.
  if (pPole == udzial && udzial->Empty() && Pelne({miejsce, rodzaj, nr, rozmiar, przych, koszty})) {
    // The percent sign in this text is meant literally; no box numbers are passed with it.
    udzial->AddErr(errLow, Msg("Nie podano udziału podatnika (w %)."));
  }
  // Same pattern as for a branch run alone, but a typed share is also enough to call for the
  // amounts.
  if (pPole == przych && przych->Empty()) {
    if (koszty->Empty()) {
      if (Pelne({miejsce, rodzaj, nr, rozmiar, udzial})) {
        przych->AddErr(errLow, Msg("Nie podano przychodu i kosztów uzyskania przychodu wspólnych / spółki."));
      }
    } else {
      przych->AddErr(errLow,
                     Msg("Podano łączne koszty uzyskania przychodu (wspólne / spółki) w poz. %s a nie podano łącznego "
                         "przychodu (wspólnego / spółki) w poz. %s. Jeśli wspólnicy / spółka nie osiągnęli łącznego "
                         "przychodu, wpisz 0,00."),
                     {koszty->NumerPola(), przych->NumerPola()});
    }
  }
  if (pPole == koszty && koszty->Empty() && !przych->Empty()) {
    koszty->AddErr(errLow,
                   Msg("Podano łączny przychód (wspólny / spółki) w poz. %s a nie podano łącznych kosztów uzyskania "
                       "przychodu (wspólnych / spółki) w poz. %s. Jeśli wspólnicy / spółka nie mieli łącznych kosztów "
                       "uzyskania przychodu, wpisz 0,00."),
                   {przych->NumerPola(), koszty->NumerPola()});
  }
}

void TPITDS_DaneDotyczaceDSPRWspolLubSp::InitializeChilds() {
  TPITDS_Dzial::InitializeChilds();
  KOLTAR_MEMBER(PITDS_MiejsceProwadzeniaDSPRWspolLubSp, TPITDS_MiejsceProwadzeniaDSPRWspolLubSp, this,
                QStringLiteral("Miejsce prowadzenia działu (adres)"), true);
  KOLTAR_MEMBER(PITDS_RodzajDSPRWspolLubSp, TPITDS_RodzajDSPRWspolLubSp, this, QStringLiteral("Rodzaj produkcji"), true);
  KOLTAR_MEMBER(PITDS_NrDSPRWspolLubSp, TPITDS_NrDSPRWspolLubSp, this, QStringLiteral("Numer działu"), true);
  KOLTAR_MEMBER(PITDS_RozmiarDSPRWspolLubSp, TPITDS_RozmiarDSPRWspolLubSp, this, QStringLiteral("Rozmiar"), true);
  KOLTAR_MEMBER(PITDS_UdzialDSPRWspolLubSp, TPITDS_UdzialDSPRWspolLubSp, this, QStringLiteral("Udział podatnika"), true);
  KOLTAR_MEMBER(PITDS_PrzychDSPRWspolLubSp, TPITDS_PrzychDSPRWspolLubSp, this, QStringLiteral("Przychód łączny"), true);
  KOLTAR_MEMBER(PITDS_PrzychDSPRPodatnika, TPITDS_PrzychDSPRPodatnika, this, QStringLiteral("Przychód przypadający na podatnika"),
                true);
  KOLTAR_MEMBER(PITDS_KosztyDSPRWspolLubSp, TPITDS_KosztyDSPRWspolLubSp, this, QStringLiteral("Koszty uzyskania przychodu łączne"),
                true);
  KOLTAR_MEMBER(PITDS_KosztyDSPRPodatnika, TPITDS_KosztyDSPRPodatnika, this,
                QStringLiteral("Koszty uzyskania przychodu przypadające na podatnika"), true);
  KOLTAR_MEMBER(PITDS_DochodStrataDSPRWspolLubSp, TPITDS_DochodStrataDSPRWspolLubSp, this,
                QStringLiteral("Dochód/strata łączny(-na)"), true);
  KOLTAR_MEMBER(PITDS_DochodStrataDSPRPodatnika, TPITDS_DochodStrataDSPRPodatnika, this,
                QStringLiteral("Dochód/strata przypadający(-ca) na podatnika"), true);
  // Each part takes its own joint amount, while both use the share found through the branch.
  PITDS_PrzychDSPRPodatnika->FZrodlo = PITDS_PrzychDSPRWspolLubSp;
  PITDS_KosztyDSPRPodatnika->FZrodlo = PITDS_KosztyDSPRWspolLubSp;
  PITDS_DochodStrataDSPRWspolLubSp->FOd = PITDS_PrzychDSPRWspolLubSp;
  PITDS_DochodStrataDSPRWspolLubSp->FMinus = PITDS_KosztyDSPRWspolLubSp;
  // The person's result is the difference of the two rounded parts, not the share of the joint
  // result, so it agrees to the grosz with the boxes above it: 29999.70 - 9999.90 = 19999.80.
  PITDS_DochodStrataDSPRPodatnika->FOd = PITDS_PrzychDSPRPodatnika;
  PITDS_DochodStrataDSPRPodatnika->FMinus = PITDS_KosztyDSPRPodatnika;
}

// --- totals -----------------------------------------------------------------------------------------

void TPITDS_Laczne::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* ds = GetContextClass<TPITDS>();
  TFormulDataList* lista = ds ? Lista(ds) : nullptr;
  // Only item 0 of the list is given totals. A later annex returns with its box untouched, so a
  // typed value stays there for DoCheck to report. The count is tested first so that GetItem(0) is
  // not asked of an empty list.
  if (!lista || lista->Count() == 0 || lista->GetItem(0) != ds) return;
  // Starts without a value and not at zero: a zero would turn the income and loss of an unfilled
  // annex into 0.00 where they should be empty.
  KwotaPola suma;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* d = dynamic_cast<TPITDS*>(lista->GetItem(i));
    // Items of the list that are not PIT/DS are skipped.
    if (!d) continue;
    for (int k = 1; k <= 3; ++k) {
      // The cast gives both arms of the conditional a common type; the revenue and costs boxes are
      // different classes and do not convert to each other.
      suma = Suma(suma, Kwota(FPrzychod ? static_cast<TPFKwotowe*>(d->Indywid(k)->PITDS_PrzychDSPRIndywid)
                                        : d->Indywid(k)->PITDS_KosztyDSPRIndywid));
    }
    for (int k = 1; k <= 3; ++k) {
      // Joint branches enter with the person's part. Taking the joint box here would count the
      // other partners' money too.
      suma = Suma(suma, Kwota(FPrzychod ? static_cast<TPFKwotowe*>(d->Wspol(k)->PITDS_PrzychDSPRPodatnika)
                                        : d->Wspol(k)->PITDS_KosztyDSPRPodatnika));
    }
  }
  UstawKwote(this, suma);
}

void TPITDS_Laczne::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* ds = GetContextClass<TPITDS>();
  // The list is tested as well because Pierwszy() is also false for an annex without a list, which
  // must not be told that it is not the first.
  if (ds && Lista(ds) && !ds->Pierwszy() && !Empty()) {
    AddErr(errLow, Msg("Poz. %s wypełnia się tylko na pierwszym PIT/DS."), {NumerPola()});
  }
}

// --- the annex ------------------------------------------------------------------------------------------

TPITDS_DaneDotyczaceDSPRIndywid* TPITDS::Indywid(int k) const {
  // Any k other than 1 or 2 gives the third branch, with no range check, so callers must keep to 1
  // to 3.
  return k == 1 ? PITDS_DaneDotyczaceDSPRIndywid_1 : k == 2 ? PITDS_DaneDotyczaceDSPRIndywid_2 : PITDS_DaneDotyczaceDSPRIndywid_3;
}
TPITDS_DaneDotyczaceDSPRWspolLubSp* TPITDS::Wspol(int k) const {
  return k == 1   ? PITDS_DaneDotyczaceDSPRWspolLubSp_1
         : k == 2 ? PITDS_DaneDotyczaceDSPRWspolLubSp_2
                  : PITDS_DaneDotyczaceDSPRWspolLubSp_3;
}

bool TPITDS::Pierwszy() const {
  TFormulDataList* lista = Lista(this);
  // False without a list or with an empty one; the count guards GetItem(0).
  return lista && lista->GetCountWithoutCalcInvok() > 0 && lista->GetItem(0) == this;
}

void TPITDS::SetEnabled(bool Value) {
  // Compared before the base call, while HasState still shows the old setting; afterwards the
  // change could no longer be seen. During a check pass it is false, so checking does not set off
  // a recalculation.
  const bool zmiana = Value != HasState(s_Enabled) && !InCheckPass();
  TZalacznikKogoData::SetEnabled(Value);
  if (!zmiana) return;
  // The totals on the first annex are gathered from the whole list, so the list is marked and not
  // just this annex.
  if (auto* lista = dynamic_cast<TFormulDataList*>(Parent())) lista->SetToCalculate(true);
}

void TPITDS::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/DS"));
  SetVersion(QStringLiteral("2"));
  KOLTAR_MEMBER(PITDS_DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QString(), true);
  PITDS_DaneIdentyfikacyjne->NrIdent->SetCaption(QStringLiteral("Identyfikator podatkowy NIP podatnika"));
  // The identifier box takes a NIP only, in line with its caption.
  PITDS_DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  PITDS_DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(PITDS_Rok, TPITDS_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PITDS_LacznaLiczbaPITDS, TPITDS_LacznaLiczbaPITDS, this,
                QStringLiteral("Łączna liczba składanych załączników PIT/DS"), true);
  // One caption serves all six branches; code tells them apart through Indywid(k) and Wspol(k).
  const QString dzial = QStringLiteral("Dane dotyczące działu specjalnego produkcji rolnej");
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRIndywid_1, TPITDS_DaneDotyczaceDSPRIndywid, this, dzial, true);
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRIndywid_2, TPITDS_DaneDotyczaceDSPRIndywid, this, dzial, true);
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRIndywid_3, TPITDS_DaneDotyczaceDSPRIndywid, this, dzial, true);
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRWspolLubSp_1, TPITDS_DaneDotyczaceDSPRWspolLubSp, this, dzial, true);
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRWspolLubSp_2, TPITDS_DaneDotyczaceDSPRWspolLubSp, this, dzial, true);
  KOLTAR_MEMBER(PITDS_DaneDotyczaceDSPRWspolLubSp_3, TPITDS_DaneDotyczaceDSPRWspolLubSp, this, dzial, true);
  KOLTAR_MEMBER(PITDS_LacznyPrzych, TPITDS_LacznyPrzych, this, QStringLiteral("Przychody"), true);
  KOLTAR_MEMBER(PITDS_LaczneKoszty, TPITDS_LaczneKoszty, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PITDS_LacznyDochod, TPITDS_LacznyDochod, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITDS_LacznaStrata, TPITDS_LacznaStrata, this, QStringLiteral("Strata"), true);
  KOLTAR_MEMBER(OswiadDokumPodatkArt25aUst7, TOswiadDokumPodatkArt25aUst7, this,
                QStringLiteral("Oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 ustawy"),
                true);
  KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2d, TObowSporzElemDokumPodatkArt25aUst2d, this,
                QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. "
                               "25a ust. 2d ustawy"),
                true);
  KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2bPkt2, TObowSporzElemDokumPodatkArt25aUst2bPkt2, this,
                QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. "
                               "25a ust. 2b pkt 2 ustawy"),
                true);
  // Makes this box sum revenue. PITDS_LaczneKoszty keeps the default false and sums costs; without
  // this line both would show costs.
  PITDS_LacznyPrzych->FPrzychod = true;
  PITDS_LacznyDochod->FOd = PITDS_LacznyPrzych;
  PITDS_LacznyDochod->FMinus = PITDS_LaczneKoszty;
  // The operands of the income box in reverse, so a surplus of costs appears here as a positive
  // loss.
  PITDS_LacznaStrata->FOd = PITDS_LaczneKoszty;
  PITDS_LacznaStrata->FMinus = PITDS_LacznyPrzych;
}

void RejestrujPITDS(TZestawFormularzy* pZestaw) {
  // A null set is ignored.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITDS>());
}
