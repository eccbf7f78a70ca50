/*
 * Builds and computes the special-agriculture section of one person's column. The revenue box adds
 * up its three parts, the bookkeeping revenue and the costs come from the person's first PIT/DS,
 * and the income and the loss are each worked out from the revenue and cost boxes. Boxes reach one
 * another through the enclosing TPIT36_DSPR, and every computed box first asks Licz whether it may
 * write. The checks then compare the typed parts with the costs and the advance, and raise
 * messages only where the column is open.
 */
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"

#include "engine/TPFKwotowe.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace {
// Puts the section's name and a line break before the box's own word, so Pole("Strata") gives
// "Działy specjalne produkcji rolnej", then "Strata" on a second line.
QString Pole(const QString& pSlowo) { return DochodyDSPRCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyDSPRCaption() { return QStringLiteral("Działy specjalne produkcji rolnej"); }

void TPIT36_PrzychDSPR::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The word for the person comes from the enclosing person node and is built into the three
  // captions here, once, when the children are created.
  const QString p = dochody::SlowoOsoby(GetContextClass<TFormulKogoData>());
  KOLTAR_MEMBER(PIT36_pp1PrzychDSPR, TPIT36_pp1PrzychDSPR, this,
                QStringLiteral("Przychód ") + p + QStringLiteral(" nieprowadzącego ksiąg"), true);
  KOLTAR_MEMBER(PIT36_pp2PrzychDSPR, TPIT36_pp2PrzychDSPR, this,
                QStringLiteral("Kwoty zwiększające przychód z tytułu utraty przez ") + p +
                    QStringLiteral(" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia "
                                   "9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"),
                true);
  KOLTAR_MEMBER(PIT36_pp3PrzychDSPR, TPIT36_pp3PrzychDSPR, this,
                QStringLiteral("Przychód ") + p + QStringLiteral(" prowadzącego księgi wykazany w informacji PIT/DS"),
                true);
}

void TPIT36_DSPR::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychDSPR, TPIT36_PrzychDSPR, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyDSPR, TPIT36_KosztyDSPR, this, Pole(QStringLiteral("Koszty uzyskania przychodów")),
                true);
  KOLTAR_MEMBER(PIT36_DochodDSPR, TPIT36_DochodDSPR, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataDSPR, TPIT36_StrataDSPR, this, Pole(QStringLiteral("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalDSPR, TPIT36_ZalDSPR, this,
                Pole(QStringLiteral("Należna zaliczka, w tym zaliczka pobrana przez płatnika")), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {

// May give nullptr, so the boxes that read their siblings test the result before they follow its
// pointers.
TPIT36_DSPR* SekcjaDSPR(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36_DSPR>(); }

// The section's boxes are computed for the owner's column, or for the
// spouse's while spouse data may be entered; on a PIT-37 they are emptied.
bool Licz(TPFKwotowe* pPole) {
  if (PITSkala::JestPIT37(pPole)) {
    // On a PIT-37 the box is set to no amount at all, which is not the same as 0.
    Tq2017::UstawKwote(pPole, std::nullopt);
    return false;
  }
  // A false result here, unlike the PIT-37 branch above, leaves the box as it stands: the caller
  // returns without writing to it.
  return PITSkala::KolumnaOtwarta(SekcjaDSPR(pPole));
}

// The annex box is looked up by its name as text, so a renamed PIT/DS member must be changed in
// the callers' strings too; the compiler won't notice. Only the first PIT/DS is read, nothing is
// summed over several.
KwotaPola ZPITDS(const TFormNode* pPole, const char* pCzlon) {
  return zalaczniki::Kwota(zalaczniki::Pierwszy(pPole, Tq2017::Klasa::PITDS), QLatin1String(pCzlon));
}

// The %s takes the number of the cost box.
const char* kNieWypelniajaKsiag = "Podatnicy nieprowadzący ksiąg nie wypełniają poz. %s.";

}  // namespace

void TPIT36_PrzychDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!Licz(this)) return;
  // With 1000.00, 200.00 and 500.00 in the three parts the box gets 1700.00.
  Tq2017::UstawKwote(this, Tq2017::Suma({Tq2017::Kwota(PIT36_pp1PrzychDSPR), Tq2017::Kwota(PIT36_pp2PrzychDSPR),
                                         Tq2017::Kwota(PIT36_pp3PrzychDSPR)}));
}

void TPIT36_pp3PrzychDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Licz(this)) Tq2017::UstawKwote(this, ZPITDS(this, "PITDS_LacznyPrzych"));
}
void TPIT36_pp3PrzychDSPR::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp3PrzychDSPR::ValueNotEqualMessage() {
  // Two texts are handed over, one for a PIT/DS that is not attached and one for revenue that
  // differs from the annex.
  return zalaczniki::KomunikatZalacznika(this, Tq2017::Klasa::PITDS, zalaczniki::TekstBrakuZalacznika("PIT/DS", true),
                                         zalaczniki::TekstPrzychoduZZalacznika("PIT/DS", true), true);
}

void TPIT36_KosztyDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Licz(this)) Tq2017::UstawKwote(this, ZPITDS(this, "PITDS_LaczneKoszty"));
}
void TPIT36_KosztyDSPR::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT36_DSPR* s = SekcjaDSPR(this);
  // An empty cost box has nothing to object to, so the revenue parts are looked at only once costs
  // are present.
  if (!s || PITSkala::JestPIT37(this) || !PITSkala::KolumnaOtwarta(s) || Empty()) return;
  TPIT36_PrzychDSPR* r = s->PIT36_PrzychDSPR;
  const KwotaPola ksiegi = Tq2017::Kwota(r->PIT36_pp3PrzychDSPR);
  // Costs clash with revenue earned without books unless there is also revenue from books; a
  // missing and a zero book revenue count alike. With 5000 in the first part, nothing in the third
  // and costs of 800 the message appears; with 3000 in the third it does not. The second part
  // plays no role.
  if (Tq2017::Wartosc(Tq2017::Kwota(r->PIT36_pp1PrzychDSPR)).Raw() > 0 && !(ksiegi && ksiegi->Raw() != 0)) {
    AddErr(errMid, TUserMsg{QString::fromUtf8(kNieWypelniajaKsiag), QString()}, {NumerPola()});
  }
}
std::unique_ptr<TError> TPIT36_KosztyDSPR::ValueNotEqualMessage() {
  return zalaczniki::KomunikatZalacznika(this, Tq2017::Klasa::PITDS, zalaczniki::TekstBrakuZalacznika("PIT/DS", true),
                                         zalaczniki::TekstKosztowZZalacznika("PIT/DS", true), true);
}

void TPIT36_DochodDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_DSPR* s = SekcjaDSPR(this);
  if (!s || !Licz(this)) return;
  // Revenue goes first and costs second; the loss box passes the same two amounts the other way
  // round.
  Tq2017::UstawKwote(this, ObliczDochod(Tq2017::Kwota(s->PIT36_PrzychDSPR), Tq2017::Kwota(s->PIT36_KosztyDSPR)));
}
void TPIT36_DochodDSPR::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodDSPR::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_StrataDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36_DSPR* s = SekcjaDSPR(this);
  if (!s || !Licz(this)) return;
  // Computed from revenue and costs, not from the income box, so neither of the two results
  // depends on the other having been computed first.
  Tq2017::UstawKwote(this, ObliczStrate(Tq2017::Kwota(s->PIT36_KosztyDSPR), Tq2017::Kwota(s->PIT36_PrzychDSPR)));
}
void TPIT36_StrataDSPR::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_StrataDSPR::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

// No amount is derived for the advance here, which is why the check below has to ask for it when
// it is left empty.
void TPIT36_ZalDSPR::DoCalculate() { TKwotaCNieujemna::DoCalculate(); }
void TPIT36_ZalDSPR::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT36_DSPR* s = SekcjaDSPR(this);
  // The reminder concerns an empty box only, and only while all errors are being checked.
  if (!s || !CheckAllErrors() || PITSkala::JestPIT37(this) || !PITSkala::KolumnaOtwarta(s) || !Empty()) return;
  TPIT36_PrzychDSPR* r = s->PIT36_PrzychDSPR;
  // Emptiness is tested, not the amount, and the second part is left out: a column with only that
  // part filled gets no reminder.
  if (r->PIT36_pp1PrzychDSPR->Empty() && r->PIT36_pp3PrzychDSPR->Empty()) return;
  const QString t = QStringLiteral("należnej zaliczki");
  // The text has two %s, both filled with the same words, so the argument is given twice.
  AddErr(errLow,
         TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
         {t, t});
}
std::unique_ptr<TError> TPIT36_ZalDSPR::ValueNotEqualMessage() { return TKwotaCNieujemna::ValueNotEqualMessage(); }
