/*
 * Builds and computes one person's section of income from other sources on the tax-scale return.
 * InitializeChilds creates the boxes. Each box's DoCalculate runs its base step and then sets an
 * amount from the boxes it depends on: parts feed the revenue and cost totals, while OdczytajInne
 * hands the same parts to the income and the loss. Boxes that need amounts from outside their own
 * children reach them through the enclosing section. On a PIT-37 the domestic parts alone count;
 * on a PIT-36 foreign parts and four pension sub-boxes join them. The section's own DoCheck
 * compares those pensions with a flag held elsewhere on the return.
 */
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"

#include "engine/TError.h"
#include "engine/TPFLogiczne.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace {
// Puts the section caption on the first line and the box's own word on the second, so "Dochód"
// becomes the section name, a line break and "Dochód".
QString Pole(const QString& pSlowo) { return DochodyInneZrodlaCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyInneZrodlaCaption() { return QStringLiteral("Inne źródła, niewymienione w wierszach powyższych"); }

// The base call comes first and the sub-boxes are attached after it. Their amounts are later added
// up by DoCalculate, and a new sub-box counts in the total only once it is also listed there.
void TPIT36PIT37_PrzychInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppE1PrzychInneZrodla, TPIT36_ppE1PrzychInneZrodla, this,
                QStringLiteral("Emerytury - renty zagraniczne nieubruttowione stosownie do art. 55 ust. 6 "
                               "ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniał w dniu 1 stycznia "
                               "1992 r. lub po tym dniu)\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppE2PrzychInneZrodla, TPIT36_ppE2PrzychInneZrodla, this,
                QStringLiteral("Emerytury - renty zagraniczne, do których nie stosuje się art. 55 ust. 6 "
                               "ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniały przed dniem 1 "
                               "stycznia 1992 r.)\r\n(wybierz właściwe podpole)"),
                true);
  // The caption of a PIT-36 (a new return is a PIT-36).
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychInneZrodla, TPIT36PIT37_ppKrajPrzychInneZrodla, this,
                QStringLiteral("Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych i w "
                               "podpolach powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychInneZrodla, TPIT36_ppZagrPrzychInneZrodla, this,
                QStringLiteral("Przychody z zagranicy z innych źródeł, niewymienionych w wierszach powyższych i w "
                               "podpolach powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppE3PrzychInneZrodla, TPIT36_ppE3PrzychInneZrodla, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppE4PrzychInneZrodla, TPIT36_ppE4PrzychInneZrodla, this, QString(), true);
}

void TPIT36PIT37_KosztyInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyInneZrodla, TPIT36PIT37_ppKrajKosztyInneZrodla, this,
                QStringLiteral("Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w wierszach "
                               "powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyInneZrodla, TPIT36_ppZagrKosztyInneZrodla, this,
                QStringLiteral("Koszty uzyskania przychodów z zagranicy z innych źródeł, niewymienionych w "
                               "wierszach powyższych\r\n(wybierz właściwe podpole)"),
                true);
}

// The income without pensions is a child of the income box, yet its inputs lie in the sibling
// revenue and cost boxes. That is why its rule goes through the section and not through its
// parent.
void TPIT36PIT37_DochodInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_DochodPozostaleInneZrodla, TPIT36_DochodPozostaleInneZrodla, this,
                QStringLiteral("Dochód z wyjątkiem emerytur - rent z zagranicy"), true);
}

// OdczytajInne dereferences the revenue and cost members without a null test, so both have to
// exist before the first calculation of the income or the loss.
void TPIT36PIT37_InneZrodla::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychInneZrodla, TPIT36PIT37_PrzychInneZrodla, this, Pole(QStringLiteral("Przychód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyInneZrodla, TPIT36PIT37_KosztyInneZrodla, this,
                Pole(QStringLiteral("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodInneZrodla, TPIT36PIT37_DochodInneZrodla, this, Pole(QStringLiteral("Dochód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_StrataInneZrodla, TPIT36PIT37_StrataInneZrodla, this, Pole(QStringLiteral("Strata")),
                true);
  // The argument is the PIT-37 switch of the caption, as the call in
  // TPIT36PIT37_RazemZal::DoCalculate shows; false gives the PIT-36 wording.
  KOLTAR_MEMBER(PIT36PIT37_ZalInneZrodla, TPIT36PIT37_ZalInneZrodla, this, dochody::ZaliczkaCaption(false), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {

using namespace Tq2017;

// Finds the section that encloses the given box. The result can be null, and the rules that call
// this return early in that case, before any member is dereferenced.
TPIT36PIT37_InneZrodla* SekcjaInne(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36PIT37_InneZrodla>(); }

// A foreign pension summed over the person's PIT/ZG (value pass, not on a
// PIT-37, where the box is emptied).
void Emerytura(TPFKwotowe* pPole, const char* pCzlon) {
  // This test stands before the value-pass test, so on a PIT-37 the box is emptied in whichever
  // pass the calculation runs.
  if (PITSkala::JestPIT37(pPole)) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  // Outside the value pass the box keeps the amount it has.
  if (!pPole->InValuePass()) return;
  // The field to sum is addressed by a path made of a fixed prefix and pCzlon. For the first
  // pension box it ends in "PITZG_BDochodInneZrodlaIEmer.PITZG_pp1BPrzychEmer".
  UstawKwote(pPole, zalaczniki::Suma(pPole, Klasa::PITZG,
                                     QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.") +
                                         QLatin1String(pCzlon)));
}

// Both annex-fed pension boxes share this message, so a mismatch reads the same in either. Two
// texts are supplied, one for a missing annex and one for revenue that comes from an annex.
std::unique_ptr<TError> KomunikatPITZG(TPoleFormularza* pPole) {
  return zalaczniki::KomunikatZalacznika(pPole, Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
                                         zalaczniki::TekstPrzychoduZZalacznika("PIT/ZG", true));
}

}  // namespace

void TPIT36_ppE1PrzychInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Emerytura(this, "PITZG_pp1BPrzychEmer");
}
void TPIT36_ppE1PrzychInneZrodla::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_ppE1PrzychInneZrodla::ValueNotEqualMessage() { return KomunikatPITZG(this); }

void TPIT36_ppE2PrzychInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The member must stay the pp2 one. Exchanging it with the pp1 of the first box would leave the
  // revenue total unchanged, since both are added there, and the error would show in the sub-boxes
  // alone.
  Emerytura(this, "PITZG_pp2BPrzychEmer");
}
void TPIT36_ppE2PrzychInneZrodla::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_ppE2PrzychInneZrodla::ValueNotEqualMessage() { return KomunikatPITZG(this); }

// With a domestic part of 1000, a foreign part of 200 and a typed pension of 500, a PIT-36 gets
// 1700 and a PIT-37 gets 1000.
void TPIT36PIT37_PrzychInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (PITSkala::JestPIT37(this)) {
    // The optional amount is handed on as it is, without a sum, so an empty domestic part reaches
    // UstawKwote as empty and not as zero.
    UstawKwote(this, Kwota(PIT36PIT37_ppKrajPrzychInneZrodla));
    return;
  }
  UstawKwote(this, Suma({Kwota(PIT36_ppE1PrzychInneZrodla), Kwota(PIT36_ppE2PrzychInneZrodla),
                         Kwota(PIT36PIT37_ppKrajPrzychInneZrodla), Kwota(PIT36_ppZagrPrzychInneZrodla),
                         Kwota(PIT36_ppE3PrzychInneZrodla), Kwota(PIT36_ppE4PrzychInneZrodla)}));
}

void TPIT36PIT37_KosztyInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // There is no pension term here, unlike in the revenue, because the costs have a domestic and a
  // foreign part and nothing else.
  UstawKwote(this, dochody::KrajIZagranica(this, PIT36PIT37_ppKrajKosztyInneZrodla, PIT36_ppZagrKosztyInneZrodla));
}

namespace {
// The revenue and costs of other sources without the foreign pensions: the
// domestic parts, and on a PIT-36 the foreign parts with them.
struct TInneRK {
  // Both stay optional, so a part without an amount can still be told from a zero when it reaches
  // ObliczDochod or ObliczStrate.
  KwotaPola R, C;
};
// The caller must pass a section that is not null. Income and loss both read through this
// function, which keeps them working from the same two figures.
TInneRK OdczytajInne(TPIT36PIT37_InneZrodla* s) {
  TPIT36PIT37_PrzychInneZrodla* r = s->PIT36PIT37_PrzychInneZrodla;
  TPIT36PIT37_KosztyInneZrodla* c = s->PIT36PIT37_KosztyInneZrodla;
  // The foreign sub-boxes are not read at all on a PIT-37, so an amount left in them cannot reach
  // the income or the loss.
  if (PITSkala::JestPIT37(s)) return {Kwota(r->PIT36PIT37_ppKrajPrzychInneZrodla), Kwota(c->PIT36PIT37_ppKrajKosztyInneZrodla)};
  // The four pension sub-boxes are left out on purpose of the sum: TPIT36PIT37_DochodInneZrodla
  // adds them later, and including them here would count them twice and set costs against them.
  return {Suma(Kwota(r->PIT36PIT37_ppKrajPrzychInneZrodla), Kwota(r->PIT36_ppZagrPrzychInneZrodla)),
          Suma(Kwota(c->PIT36PIT37_ppKrajKosztyInneZrodla), Kwota(c->PIT36_ppZagrKosztyInneZrodla))};
}
}  // namespace

void TPIT36_DochodPozostaleInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_InneZrodla* s = SekcjaInne(this);
  if (!s) return;
  if (PITSkala::JestPIT37(this)) {
    // On a PIT-37 this box is emptied because the income box computes its amount directly and does
    // not read it.
    UstawKwote(this, std::nullopt);
    return;
  }
  const TInneRK w = OdczytajInne(s);
  UstawKwote(this, ObliczDochod(w.R, w.C));
}
void TPIT36_DochodPozostaleInneZrodla::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodPozostaleInneZrodla::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

// Foreign pensions carry no costs: they add to the income whole.
void TPIT36PIT37_DochodInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_InneZrodla* s = SekcjaInne(this);
  if (!s) return;
  if (PITSkala::JestPIT37(this)) {
    // The remainder box is empty on a PIT-37, so the income is worked out here from the domestic
    // revenue and costs themselves.
    const TInneRK w = OdczytajInne(s);
    UstawKwote(this, ObliczDochod(w.R, w.C));
    return;
  }
  TPIT36PIT37_PrzychInneZrodla* r = s->PIT36PIT37_PrzychInneZrodla;
  // The last term is the amount the child box holds at this moment, so the child has to be
  // calculated first for the sum to be current. Pensions of 500 and 300 with a remainder of 700
  // give 1500.
  UstawKwote(this, Suma({Kwota(r->PIT36_ppE1PrzychInneZrodla), Kwota(r->PIT36_ppE2PrzychInneZrodla),
                         Kwota(r->PIT36_ppE3PrzychInneZrodla), Kwota(r->PIT36_ppE4PrzychInneZrodla),
                         Kwota(PIT36_DochodPozostaleInneZrodla)}));
}

void TPIT36PIT37_StrataInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_InneZrodla* s = SekcjaInne(this);
  // Without a section there is nothing to read, and outside the value pass the loss is left as it
  // stands.
  if (!s || !InValuePass()) return;
  const TInneRK w = OdczytajInne(s);
  // Costs go first here, the reverse of the order for ObliczDochod. Pensions play no part: with
  // other revenue of 1000 and costs of 1300 the call receives 1300 and 1000 whatever pensions were
  // entered.
  UstawKwote(this, ObliczStrate(w.C, w.R));
}
void TPIT36PIT37_StrataInneZrodla::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36PIT37_StrataInneZrodla::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

// The flag of revenue only from foreign pensions without any pension amount.
void TPIT36PIT37_InneZrodla::DoCheck() {
  TFormulKogoData::DoCheck();
  TPITSkala* form = PITSkalaZKontekstu(this);
  // The order of the tests matters, since form is dereferenced right after its null test.
  // DodatkoweInformacje is tested too because the flag is reached through it below.
  if (!form || form->JestPIT37() || !CheckAllErrors() || !PITSkala::KolumnaOtwarta(this) || !form->DodatkoweInformacje) {
    return;
  }
  // The flag is looked up with this section's own person, so one spouse's column is not judged by
  // the other spouse's flag.
  TPFLogiczne* flaga = form->DodatkoweInformacje->DodatkoweInformacjeOsoby(GetKogoDane())
                           ->PIT36_InfDodat_PrzychWylacznieZEmerZagr;
  TPIT36PIT37_PrzychInneZrodla* r = PIT36PIT37_PrzychInneZrodla;
  // One filled pension box out of the four is enough to accept the flag; the message needs the
  // flag set and all four empty.
  if (!flaga->GetValue() || !r->PIT36_ppE1PrzychInneZrodla->Empty() || !r->PIT36_ppE2PrzychInneZrodla->Empty() ||
      !r->PIT36_ppE3PrzychInneZrodla->Empty() || !r->PIT36_ppE4PrzychInneZrodla->Empty()) {
    return;
  }
  // The message is attached to the last of the four boxes but names all of them. Its five %s
  // places are filled in the order of the list below, four box numbers and then the flag's number,
  // so text and list must change together.
  r->PIT36_ppE4PrzychInneZrodla->AddErr(
      errMid,
      TUserMsg{QStringLiteral("W poz. %s, %s, %s lub %s nie wpisano kwoty emerytury - renty zagranicznej lub "
                              "niepotrzebnie zaznaczono kwadrat w poz. %s."),
               QString()},
      {r->PIT36_ppE1PrzychInneZrodla->NumerPola(), r->PIT36_ppE2PrzychInneZrodla->NumerPola(),
       r->PIT36_ppE3PrzychInneZrodla->NumerPola(), r->PIT36_ppE4PrzychInneZrodla->NumerPola(), flaga->NumerPola()});
}
