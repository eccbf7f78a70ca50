#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"

#include "engine/TError.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Limity.h"

namespace {
// The unnamed namespace is needed: the source of the other-sources section has a function with the
// same name and parameters, and two external definitions would clash when linked.
QString Pole(const QString& pSlowo) { return DochodyPrawaCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyPrawaCaption() {
  return QStringLiteral("Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
}

// The two members filled here are declared by the DOCHODY_PRAWA_SUMA macro in the header, and the
// DoCalculate generated further down passes the same pair to KrajIZagranica. The other three
// totals follow this pattern.
void TPIT36PIT37_PrzychPrawa50ProcKoszty::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, this,
                QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. "
                               "22 ust. 9 pkt 1-3 ustawy - uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychPrawa50ProcKoszty, TPIT36_ppZagrPrzychPrawa50ProcKoszty, this,
                QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. "
                               "22 ust. 9 pkt 1-3 ustawy - uzyskany z zagranicy wykazany w informacji PIT/ZG"),
                true);
}

void TPIT36PIT37_PrzychPrawa::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychPrawa, TPIT36PIT37_ppKrajPrzychPrawa, this,
                QStringLiteral("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychPrawa, TPIT36_ppZagrPrzychPrawa, this,
                QStringLiteral("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36PIT37_KosztyPrawa50Proc::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyPrawa50Proc, TPIT36PIT37_ppKrajKosztyPrawa50Proc, this,
                QStringLiteral("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 ustawy - "
                               "poniesione w celu osiągnięcia przychodów uzyskane na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyPrawa50Proc, TPIT36_ppZagrKosztyPrawa50Proc, this,
                QStringLiteral("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 ustawy - "
                               "poniesione w celu osiągnięcia przychodów z zagranicy wykazane w informacji PIT/ZG"),
                true);
}

void TPIT36PIT37_KosztyPrawa::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyPrawa, TPIT36PIT37_ppKrajKosztyPrawa, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                               "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyPrawa, TPIT36_ppZagrKosztyPrawa, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                               "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

// The revenue and cost totals must be created before any calculation, since OdczytajPrawa hands
// these members straight to Kwota for both the income and the loss.
void TPIT36PIT37_Prawa::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychPrawa50ProcKoszty, TPIT36PIT37_PrzychPrawa50ProcKoszty, this,
                Pole(QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie "
                                    "art. 22 ust. 9 pkt 1-3 ustawy")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_PrzychPrawa, TPIT36PIT37_PrzychPrawa, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyPrawa50Proc, TPIT36PIT37_KosztyPrawa50Proc, this,
                Pole(QStringLiteral("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 "
                                    "ustawy")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyPrawa, TPIT36PIT37_KosztyPrawa, this,
                Pole(QStringLiteral("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodPrawa, TPIT36PIT37_DochodPrawa, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36PIT37_StrataPrawa, TPIT36PIT37_StrataPrawa, this, Pole(QStringLiteral("Strata")), true);
  KOLTAR_MEMBER(PIT36PIT37_ZalPrawa, TPIT36PIT37_ZalPrawa, this, dochody::ZaliczkaCaption(false), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {
// Looks up the section around a box. Callers test the result for null, because OdczytajPrawa
// dereferences it without a test.
TPIT36PIT37_Prawa* SekcjaPrawa(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36PIT37_Prawa>(); }

// Revenue and costs of the rights: R = revenue + revenue with 50% costs,
// C = costs + 50% costs; nothing when all four are empty.
struct TPrawaRK {
  // R and C are plain amounts that cannot show whether anything was entered. This flag carries
  // that difference, so that an untouched section gives an empty income and not a zero. It starts
  // as true, in step with a structure not yet filled.
  bool Puste = true;
  Currency R, C;
};
TPrawaRK OdczytajPrawa(TPIT36PIT37_Prawa* s) {
  using Tq2017::Kwota;
  // The optional amounts are kept in locals because they are used twice, once to see whether they
  // are present and once for their value.
  const KwotaPola r1 = Kwota(s->PIT36PIT37_PrzychPrawa), r2 = Kwota(s->PIT36PIT37_PrzychPrawa50ProcKoszty);
  const KwotaPola c1 = Kwota(s->PIT36PIT37_KosztyPrawa), c2 = Kwota(s->PIT36PIT37_KosztyPrawa50Proc);
  TPrawaRK w;
  // A single box with an amount makes the section count as filled. Costs alone are enough, and
  // they then lead to a loss.
  w.Puste = !r1 && !r2 && !c1 && !c2;
  // Revenue of 1000 and 500 with costs of 200 and 250 gives R = 1500 and C = 450. From here on the
  // 50% boxes are no longer told apart from the ordinary ones.
  w.R = Tq2017::Wartosc(r1) + Tq2017::Wartosc(r2);
  w.C = Tq2017::Wartosc(c1) + Tq2017::Wartosc(c2);
  return w;
}
}  // namespace

// Generates the calculation of one total. Name gets the class prefix T pasted on, while Kraj and
// Zagr are resolved as members of that class, so the macro fits just those classes that declare
// both. The base calculation runs before the amount is set.
#define DOCHODY_PRAWA_SUMA_REGULA(Name, Kraj, Zagr)                              \
  void T##Name::DoCalculate() {                                                  \
    TKwota2Nieujemna::DoCalculate();                                             \
    Tq2017::UstawKwote(this, dochody::KrajIZagranica(this, Kraj, Zagr));        \
  }
DOCHODY_PRAWA_SUMA_REGULA(PIT36PIT37_PrzychPrawa50ProcKoszty, PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty,
                          PIT36_ppZagrPrzychPrawa50ProcKoszty)
DOCHODY_PRAWA_SUMA_REGULA(PIT36PIT37_PrzychPrawa, PIT36PIT37_ppKrajPrzychPrawa, PIT36_ppZagrPrzychPrawa)
DOCHODY_PRAWA_SUMA_REGULA(PIT36PIT37_KosztyPrawa50Proc, PIT36PIT37_ppKrajKosztyPrawa50Proc,
                          PIT36_ppZagrKosztyPrawa50Proc)
DOCHODY_PRAWA_SUMA_REGULA(PIT36PIT37_KosztyPrawa, PIT36PIT37_ppKrajKosztyPrawa, PIT36_ppZagrKosztyPrawa)
#undef DOCHODY_PRAWA_SUMA_REGULA

void TPIT36PIT37_PrzychPrawa50ProcKoszty::DoCheck() { TKwota2Nieujemna::DoCheck(); }
void TPIT36PIT37_PrzychPrawa::DoCheck() { TKwota2Nieujemna::DoCheck(); }
void TPIT36PIT37_KosztyPrawa::DoCheck() { TKwota2Nieujemna::DoCheck(); }

// The 50% costs against the annual limit, together with the same person's
// employment 50% costs: a warning on the domestic part, never a change.
void TPIT36PIT37_KosztyPrawa50Proc::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // This is the whole total, domestic and foreign together, although the warning is later attached
  // to the domestic part.
  const KwotaPola koszty = Tq2017::Kwota(this);
  TPIT36PIT37_Prawa* s = SekcjaPrawa(this);
  TPITSkala* form = PITSkalaZKontekstu(this);
  // Without 50% costs in this section nothing is checked here, whatever the employment section
  // holds. The other tests protect the pointers dereferenced in the next statement.
  if (!koszty || !s || !form || !form->DochodyStosunekPracy) return;
  // The employment section is chosen by this section's person, so the limit is applied to each
  // spouse separately.
  TPIT36PIT37_KosztySP50Proc* sp = form->DochodyStosunekPracy->DochodyOsoby(s->GetKogoDane())->PIT36PIT37_KosztySP50Proc;
  const KwotaPola e = Tq2017::Kwota(sp);
  // The amount compared and the text shown in the message are fetched with the same limit key and
  // the same year. Changing one call without the other would make the warning quote a limit that
  // was not applied.
  const Currency limit = LimitPodatkowyAsCurrency(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy);
  const QString limitTekst = GlobalSettings()->LimitPodatkowyAsText(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy);
  // This opening is shared by both warnings and is a format template: %s takes the limit and %%
  // stands for one printed percent sign. The box captions above are not templates and write a
  // single %.
  const QString poczatek = QStringLiteral("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których "
                                          "można zastosować 50%% koszty uzyskania przychodów na podstawie art. 22 "
                                          "ust. 9 pkt 1-3 ustawy - ");
  // With no employment amount the warning names one box, so its list has two entries, the limit
  // and this box's number.
  if (!e) {
    // The comparison is strict. If the limit were 1000, costs of 1000 would pass and 1001 would
    // give the warning.
    if (*koszty > limit) {
      PIT36PIT37_ppKrajKosztyPrawa50Proc->AddErr(
          errLow,
          TUserMsg{poczatek + QStringLiteral("wpisana kwota może pozostać w poz. %s, jeśli są to koszty uzyskania "
                                             "przychodów faktycznie poniesione."),
                   QString()},
          {limitTekst, NumerPola()});
    }
  } else if (*e + *koszty > limit) {
    // The two amounts are judged by their sum: against a limit of 1000, costs of 600 and 500 give
    // the warning although neither exceeds it alone. Both box numbers are named, so this list has
    // three entries.
    PIT36PIT37_ppKrajKosztyPrawa50Proc->AddErr(
        errLow,
        TUserMsg{poczatek + QStringLiteral("wpisane kwoty mogą pozostać w poz. %s i %s, jeśli są to koszty "
                                           "uzyskania przychodów faktycznie poniesione."),
                 QString()},
        {limitTekst, NumerPola(), sp->NumerPola()});
  }
}

void TPIT36PIT37_DochodPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_Prawa* s = SekcjaPrawa(this);
  // The section is tested before OdczytajPrawa reads it, and outside the value pass the income
  // keeps its amount.
  if (!s || !InValuePass()) return;
  const TPrawaRK w = OdczytajPrawa(s);
  // R = 1500 and C = 450 give 1050. When costs are the larger, the box is emptied and not set to a
  // negative amount, and the difference appears in the loss box instead.
  Tq2017::UstawKwote(this, !w.Puste && w.R >= w.C ? KwotaPola(w.R - w.C) : std::nullopt);
}
void TPIT36PIT37_DochodPrawa::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36PIT37_DochodPrawa::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36PIT37_StrataPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_Prawa* s = SekcjaPrawa(this);
  if (!s || !InValuePass()) return;
  const TPrawaRK w = OdczytajPrawa(s);
  // This mirrors the income rule with the sides exchanged: R = 1000 and C = 1300 give a loss of
  // 300. Both rules include equality, so with R and C both at 400 each box gets 0 and neither is
  // emptied.
  Tq2017::UstawKwote(this, !w.Puste && w.C >= w.R ? KwotaPola(w.C - w.R) : std::nullopt);
}
void TPIT36PIT37_StrataPrawa::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36PIT37_StrataPrawa::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }
