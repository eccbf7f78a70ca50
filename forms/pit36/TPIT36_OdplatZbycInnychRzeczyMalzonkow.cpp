/*
 * Fills one person's section for the sale of things: revenue and costs are each the sum of a
 * domestic and a foreign sub-box, and income and loss are worked out from those two totals.
 * Revenue and costs therefore have to be settled before income and loss read them. On a PIT-37 the
 * four main boxes are emptied instead of calculated. The domestic sub-boxes also carry the message
 * about spouse data that may not be entered.
 */
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"

#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"

namespace {
// Gives a two-line caption: the shared name of the section, a line break, then the word for the
// particular box.
QString Pole(const QString& pSlowo) {
  return DochodyOdplatZbycInnychRzeczyCaption() + QStringLiteral("\r\n") + pSlowo;
}
}  // namespace

QString DochodyOdplatZbycInnychRzeczyCaption() {
  return QStringLiteral("Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy");
}

// The two sub-boxes are children of the total itself, so its calculation reaches them through its
// own pointers and needs no section lookup.
void TPIT36_PrzychOdplatZbycInnychRzeczy::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKrajPrzychOdplatZbycInnychRzeczy, TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy, this,
                QStringLiteral("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychOdplatZbycInnychRzeczy, TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy, this,
                QStringLiteral("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36_KosztyOdplatZbycInnychRzeczy::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKrajKosztyOdplatZbycInnychRzeczy, TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                               "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyOdplatZbycInnychRzeczy, TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                               "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

void TPIT36_OdplatZbycInnychRzeczy::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychOdplatZbycInnychRzeczy, TPIT36_PrzychOdplatZbycInnychRzeczy, this,
                Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyOdplatZbycInnychRzeczy, TPIT36_KosztyOdplatZbycInnychRzeczy, this,
                Pole(QStringLiteral("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36_DochodOdplatZbycInnychRzeczy, TPIT36_DochodOdplatZbycInnychRzeczy, this,
                Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataOdplatZbycInnychRzeczy, TPIT36_StrataOdplatZbycInnychRzeczy, this,
                Pole(QStringLiteral("Strata")), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {

using namespace Tq2017;

// Finds the person's section around a box, which is how income and loss reach their sibling boxes.
// The callers test the result for null.
TPIT36_OdplatZbycInnychRzeczy* SekcjaZbycia(const TFormNode* pNode) {
  return pNode->GetContextClass<TPIT36_OdplatZbycInnychRzeczy>();
}

// Returning true means the box has been dealt with and the caller must not calculate it. On a
// PIT-37 the box is cleared, so no amount from an earlier calculation stays behind; on other
// returns it is left untouched and the result is false.
bool PIT37Pusty(TPFKwotowe* pPole) {
  if (!PITSkala::JestPIT37(pPole)) return false;
  UstawKwote(pPole, std::nullopt);
  return true;
}

// The domestic entries of the spouse's column while spouse data may not be
// entered get the return's spouse-data message (the pair has no check).
void KomunikatMalzonka(TFormNode* pPole) {
  // Three things must hold together: the box lies in such a section, the section is not the
  // taxpayer's, and spouse fields are not allowed for the return.
  TPIT36_OdplatZbycInnychRzeczy* s = SekcjaZbycia(pPole);
  if (s && !s->PodatnikOnForm() && !PITSkala::PolaMalzonkaDozwolone(pPole)) PITSkala::KomunikatDanychMalzonka(pPole);
}

}  // namespace

// The domestic amounts are not derived from other boxes, so the calculation adds nothing to the
// base class. Only the check has a rule of its own, the spouse message, and the domestic costs
// below follow the same pattern.
void TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy::DoCalculate() { TKwota2Nieujemna::DoCalculate(); }
void TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  KomunikatMalzonka(this);
}
std::unique_ptr<TError> TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy::DoCalculate() { TKwota2Nieujemna::DoCalculate(); }
void TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  KomunikatMalzonka(this);
}
std::unique_ptr<TError> TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36_PrzychOdplatZbycInnychRzeczy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The sum is written after the base calculation and so has the last word. Domestic revenue of
  // 1000 and foreign revenue of 250 give 1250.
  if (!PIT37Pusty(this)) {
    UstawKwote(this, Suma(Kwota(PIT36_ppKrajPrzychOdplatZbycInnychRzeczy), Kwota(PIT36_ppZagrPrzychOdplatZbycInnychRzeczy)));
  }
}

void TPIT36_KosztyOdplatZbycInnychRzeczy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Costs follow the same path as revenue, so domestic costs of 600 and foreign costs of 300 give
  // 900 for the income and loss boxes to use.
  if (!PIT37Pusty(this)) {
    UstawKwote(this,
               Suma(Kwota(PIT36_ppKrajKosztyOdplatZbycInnychRzeczy), Kwota(PIT36_ppZagrKosztyOdplatZbycInnychRzeczy)));
  }
}

void TPIT36_DochodOdplatZbycInnychRzeczy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_OdplatZbycInnychRzeczy* s = SekcjaZbycia(this);
  // The section is tested first, so a box outside a section returns before PIT37Pusty can clear
  // it.
  if (!s || PIT37Pusty(this)) return;
  // Both amounts come from the totals of the section, not from the sub-boxes, so a changed total
  // carries through to the income.
  UstawKwote(this, ObliczDochod(Kwota(s->PIT36_PrzychOdplatZbycInnychRzeczy), Kwota(s->PIT36_KosztyOdplatZbycInnychRzeczy)));
}
void TPIT36_DochodOdplatZbycInnychRzeczy::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodOdplatZbycInnychRzeczy::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36_StrataOdplatZbycInnychRzeczy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_OdplatZbycInnychRzeczy* s = SekcjaZbycia(this);
  if (!s || PIT37Pusty(this)) return;
  // Costs come first here, the reverse of the order in the income calculation. The order of
  // arguments is what tells the two cases apart, so it must not be made uniform.
  UstawKwote(this, ObliczStrate(Kwota(s->PIT36_KosztyOdplatZbycInnychRzeczy), Kwota(s->PIT36_PrzychOdplatZbycInnychRzeczy)));
}
void TPIT36_StrataOdplatZbycInnychRzeczy::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_StrataOdplatZbycInnychRzeczy::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}
