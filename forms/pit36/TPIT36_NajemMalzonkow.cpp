/*
 * Fills the rent section from the bottom up: foreign amounts come from the annexes, each total
 * adds its Polish and foreign part, and income and loss compare the two totals. A total reads its
 * parts from its own members, while income, loss and advance reach their neighbours through the
 * section that holds them. The advance is not calculated here; its check weighs it against the
 * same person's business activity. The rules that calculate share one helper that empties the box
 * on a PIT-37.
 */
#include "forms/pit36/TPIT36_NajemMalzonkow.h"

#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace {
// Puts the section name on a line above the box's own word, as in "Najem lub dzierżawa", then
// "Przychód".
QString Pole(const QString& pSlowo) { return DochodyNajemCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyNajemCaption() { return QStringLiteral("Najem lub dzierżawa"); }

void TPIT36_PrzychNajem::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppPrzychNajem, TPIT36_ppPrzychNajem, this, QStringLiteral("Przychód uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_pp1PrzychNajem, TPIT36_pp1PrzychNajem, this,
                QStringLiteral("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36_KosztyNajem::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKosztyNajem, TPIT36_ppKosztyNajem, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                               "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_pp1KosztyNajem, TPIT36_pp1KosztyNajem, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                               "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

void TPIT36_Najem::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychNajem, TPIT36_PrzychNajem, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyNajem, TPIT36_KosztyNajem, this, Pole(QStringLiteral("Koszty uzyskania przychodów")),
                true);
  KOLTAR_MEMBER(PIT36_DochodNajem, TPIT36_DochodNajem, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataNajem, TPIT36_StrataNajem, this, Pole(QStringLiteral("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalNajem, TPIT36_ZalNajem, this, Pole(dochody::ZaliczkaCaption(false)), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {

using namespace Tq2017;

TPIT36_Najem* SekcjaNajem(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36_Najem>(); }

// The box is emptied on a PIT-37 (the section belongs to PIT-36 only).
bool PIT37Pusty(TPFKwotowe* pPole) {
  // The test has a side effect: a true result means the box has already been emptied, so the
  // caller must not set it again.
  if (!PITSkala::JestPIT37(pPole)) return false;
  UstawKwote(pPole, std::nullopt);
  return true;
}

// Both foreign boxes use this when the entered value differs from the annexes; pPrzychod picks the
// wording for revenue or for costs.
std::unique_ptr<TError> KomunikatPITZG(TPoleFormularza* pPole, bool pPrzychod) {
  return zalaczniki::KomunikatZalacznika(pPole, Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
                                         pPrzychod ? zalaczniki::TekstPrzychoduZZalacznika("PIT/ZG", true)
                                                   : zalaczniki::TekstKosztowZZalacznika("PIT/ZG", true));
}

}  // namespace

void TPIT36_pp1PrzychNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The order matters: outside the value pass the helper is not reached, so the box is not emptied
  // then either.
  if (!InValuePass() || PIT37Pusty(this)) return;
  // The path to the annex box is plain text that the compiler cannot check, so a renamed member
  // has to be changed here too. The costs rule differs in the last member alone.
  UstawKwote(this, zalaczniki::Suma(this, Klasa::PITZG, QStringLiteral("PIT36.Najem.PITZG_BDochodNajem.PITZG_ppBPrzychNajem")));
}
void TPIT36_pp1PrzychNajem::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp1PrzychNajem::ValueNotEqualMessage() { return KomunikatPITZG(this, true); }

void TPIT36_pp1KosztyNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass() || PIT37Pusty(this)) return;
  UstawKwote(this, zalaczniki::Suma(this, Klasa::PITZG, QStringLiteral("PIT36.Najem.PITZG_BDochodNajem.PITZG_ppBKosztyNajem")));
}
void TPIT36_pp1KosztyNajem::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp1KosztyNajem::ValueNotEqualMessage() { return KomunikatPITZG(this, false); }

void TPIT36_PrzychNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Unlike the foreign part, the total is set whatever the pass, so it also follows its parts
  // outside the value pass.
  if (!PIT37Pusty(this)) UstawKwote(this, Suma(Kwota(PIT36_ppPrzychNajem), Kwota(PIT36_pp1PrzychNajem)));
}

void TPIT36_KosztyNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!PIT37Pusty(this)) UstawKwote(this, Suma(Kwota(PIT36_ppKosztyNajem), Kwota(PIT36_pp1KosztyNajem)));
}

void TPIT36_DochodNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_Najem* s = SekcjaNajem(this);
  if (!s || !InValuePass() || PIT37Pusty(this)) return;
  // Revenue goes first here, while ObliczStrate below takes the costs first. Both arguments have
  // the same type, so a swap would compile unnoticed.
  UstawKwote(this, ObliczDochod(Kwota(s->PIT36_PrzychNajem), Kwota(s->PIT36_KosztyNajem)));
}
void TPIT36_DochodNajem::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodNajem::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_StrataNajem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_Najem* s = SekcjaNajem(this);
  if (!s || !InValuePass() || PIT37Pusty(this)) return;
  // Costs of 1200 against revenue of 1000 are a loss of 200; the income box compares the same two
  // totals the other way round.
  UstawKwote(this, ObliczStrate(Kwota(s->PIT36_KosztyNajem), Kwota(s->PIT36_PrzychNajem)));
}
void TPIT36_StrataNajem::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_StrataNajem::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_ZalNajem::DoCalculate() { TKwotaCNieujemna::DoCalculate(); }
void TPIT36_ZalNajem::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT36_Najem* s = SekcjaNajem(this);
  TPITSkala* form = PITSkalaZKontekstu(this);
  // Without the business activity section there is nothing to compare with, and dg below could not
  // be fetched.
  if (!s || !form || form->JestPIT37() || !form->DochodyDG) return;
  // Takes the business column of the same person as this rent section, so one spouse's advance is
  // never held against the other's.
  TPIT36_DG* dg = form->DochodyDG->DochodyOsoby(s->GetKogoDane());
  // Looks at whether the boxes are filled, not at their amounts, so a typed 0 in both also raises
  // the error.
  if (!Empty() && !dg->PIT36_ZalDG->PIT36_pp1ZalDG->Empty()) {
    AddErr(errMid,
           TUserMsg{QStringLiteral("Kwotę zaliczek z dział. gosp. %s oraz najmu i dzierżawy należy wpisać w jednej "
                                   "z poz. %s lub poz. %s."),
                    QString()},
           {dochody::SlowoOsoby(s), dg->PIT36_ZalDG->NumerPola(), NumerPola()});
    // Ends the check here, so this error and the missing-advance warning never appear together.
    return;
  }
  if (!CheckAllErrors() || !Empty()) return;
  TPIT36_PrzychNajem* r = s->PIT36_PrzychNajem;
  // A missing advance matters once there is revenue; one filled part, Polish or foreign, is enough
  // to go on.
  if (r->PIT36_ppPrzychNajem->Empty() && r->PIT36_pp1PrzychNajem->Empty()) return;
  // Revenue in either of these business boxes silences the warning, since the advance of both
  // sources belongs in a single box and may stand in the business one.
  if (!dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->Empty() || !dg->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty()) return;
  const QString t = QStringLiteral("należnej zaliczki");
  // The word is passed twice because the text uses it in two places. The 0 it asks for makes the
  // box non-empty, which ends the warning.
  AddErr(errLow,
         TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
         {t, t});
}
std::unique_ptr<TError> TPIT36_ZalNajem::ValueNotEqualMessage() { return TKwotaCNieujemna::ValueNotEqualMessage(); }
