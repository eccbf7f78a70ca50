/*
 * Builds the section for personally performed activity and computes its boxes from revenue and
 * costs down to income and loss. Costs are kept in four groups of art. 13 points: points 5, 7 and
 * 9 each have a yearly limit that depends on the chosen number of legal relationships, while
 * points 2, 4, 6 and 8 share one group without that choice. In each group a computed node reads
 * its sibling entries through the parent; the costs box adds the four results, and the income and
 * loss boxes read revenue and costs from the section. The checks of the capped groups compare the
 * choice with the costs entered and with the person's PIT/ZG annexes.
 */
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"

#include "engine/TPFLogiczne.h"
#include "engine/TFormulDataList.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_TekstStaly.h"

namespace {

// Puts the box's own word on a second line, below the caption shared by the whole section.
QString Pole(const QString& pSlowo) { return DochodyDzialOsobCaption() + QStringLiteral("\r\n") + pSlowo; }

// Takes the points as text, so that one function serves both a single number made by the macro
// below and the list "2, 4, 6 i 8".
QString KosztyKrajCaption(const char* pPunkty) {
  return QStringLiteral("Koszty uzyskania przychodu z Polski z tytułu źródeł przychodów wymienionych w art. 13 "
                        "pkt ") +
         Tq2017::TekstStaly(pPunkty) + QStringLiteral(" ustawy\r\n(wybierz właściwe podpole)");
}
QString KosztyZagrCaption(const char* pPunkty) {
  return QStringLiteral("Koszty uzyskania przychodu z zagranicy z tytułu źródeł przychodów wymienionych w art. "
                        "13 pkt ") +
         Tq2017::TekstStaly(pPunkty) + QStringLiteral(" ustawy\r\n(wybierz właściwe podpole)");
}
// The count's caption of a PIT-36 (a new return is a PIT-36).
QString IloscCaption(const char* pPunkt) {
  // Used while the nodes are built. The rules later set the caption again through the overload
  // that takes the form type, so its PIT-36 wording and this one should stay the same.
  return QStringLiteral("Ilość podmiotów dotyczących kosztów uzyskania przychodu (łącznie z Polski i zagranicy) "
                        "z tytułu źródeł przychodów wymienionych w art. 13 pkt ") +
         Tq2017::TekstStaly(pPunkt) + QStringLiteral(" ustawy\r\n(wybierz właściwe podpole)");
}

}  // namespace

// Stands outside the unnamed namespace, so it can be linked from other units as well as used by
// Pole.
QString DochodyDzialOsobCaption() {
  return QStringLiteral("Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w tym umowy o dzieło i zlecenia)");
}

void TPIT36PIT37_PrzychDzialOsob::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychDzialOsob, TPIT36PIT37_ppKrajPrzychDzialOsob, this,
                QStringLiteral("Przychody z kraju z działalności wykonywanej osobiście, o której mowa w art. 13 "
                               "ustawy"),
                true);
  // The foreign entry is created whatever the form type is, since this method does not test it.
  KOLTAR_MEMBER(PIT36_ppZagrPrzychDzialOsob, TPIT36_ppZagrPrzychDzialOsob, this,
                QStringLiteral("Przychody z zagranicy z działalności wykonywanej osobiście, o której mowa w art. "
                               "13 ustawy"),
                true);
}

void TDochodyIloscPodm::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // The two choices are kept as pointers so that the limit rule and the check can ask each one
  // directly. Neither may be chosen, and both callers have to allow for that.
  ZJednegoStosunkuPrawnego = AddEnum<dochody_dzialosob::TZJednegoStosunkuPrawnego>();
  ZJednegoStosunkuPrawnego->SetCaption(QStringLiteral("Z JEDNEGO stosunku prawnego"));
  ZKilkuStosunkowPrawnych = AddEnum<dochody_dzialosob::TZKilkuStosunkowPrawnych>();
  ZKilkuStosunkowPrawnych->SetCaption(QStringLiteral("Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków prawnych"));
}

// Defines the node set of one capped point. ## pastes the number into the class and member names
// and #N turns it into caption text, so N must be a bare number. The ppii node has an empty
// caption and holds the costs after the limit, computed from the three entries created before it.
#define DOCHODY_DZIALOSOB_PUNKT_INIT(N)                                                                          \
  void TPIT36_ppKosztyDzialOsob_Art13Pkt##N::InitializeChilds() {                                               \
    TFormNode::InitializeChilds();                                                                              \
    KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, \
                  this, KosztyKrajCaption(#N), true);                                                            \
    KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm,                                          \
                  TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm, this, IloscCaption(#N), true);          \
    KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr, TPIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr,    \
                  this, KosztyZagrCaption(#N), true);                                                            \
    KOLTAR_MEMBER(PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw, TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw, \
                  this, QString(), true);                                                                        \
  }

// With N = 5 this defines TPIT36_ppKosztyDzialOsob_Art13Pkt5::InitializeChilds, whose captions say
// "pkt 5".
DOCHODY_DZIALOSOB_PUNKT_INIT(5)
DOCHODY_DZIALOSOB_PUNKT_INIT(7)
DOCHODY_DZIALOSOB_PUNKT_INIT(9)
#undef DOCHODY_DZIALOSOB_PUNKT_INIT

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8::InitializeChilds() {
  TFormNode::InitializeChilds();
  // This group has no count of legal relationships, because its costs do not pass through
  // PoLimicie.
  KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj,
                this, KosztyKrajCaption("2, 4, 6 i 8"), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, this,
                KosztyZagrCaption("2, 4, 6 i 8"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw, TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw,
                this, QString(), true);
}

void TPIT36PIT37_KosztyDzialOsob::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The groups have no caption of their own; the captions stand on the entries inside them.
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt5, TPIT36_ppKosztyDzialOsob_Art13Pkt5, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt7, TPIT36_ppKosztyDzialOsob_Art13Pkt7, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt9, TPIT36_ppKosztyDzialOsob_Art13Pkt9, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8, this,
                QString(), true);
}

void TPIT36PIT37_DzialOsob::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychDzialOsob, TPIT36PIT37_PrzychDzialOsob, this, Pole(QStringLiteral("Przychód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyDzialOsob, TPIT36PIT37_KosztyDzialOsob, this,
                Pole(QStringLiteral("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodDzialOsob, TPIT36PIT37_DochodDzialOsob, this, Pole(QStringLiteral("Dochód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_StrataDzialOsob, TPIT36PIT37_StrataDzialOsob, this, Pole(QStringLiteral("Strata")),
                true);
  // The advance box takes its word from the shared dochody caption function instead of a literal
  // here.
  KOLTAR_MEMBER(PIT36PIT37_ZalDzialOsob, TPIT36PIT37_ZalDzialOsob, this,
                Pole(dochody::ZaliczkaCaption(false)), true);
}

// --- rules ------------------------------------------------------------------------------------

namespace {

using namespace Tq2017;

// Finds the section around a box through its context; the income and loss rules give up when it
// returns nullptr.
TPIT36PIT37_DzialOsob* SekcjaDzialOsob(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36PIT37_DzialOsob>(); }

// The capped points of art. 13: the point's costs after the limit of one
// legal relationship (or no choice) or of several; the capping message on
// the domestic costs.
KwotaPola PoLimicie(TPFKwotowe* pPole, TPFKwotowe* pKraj, TPFKwotowe* pZagr, TDochodyIloscPodm* pIlosc, int pPunkt) {
  const bool pit37 = PITSkala::JestPIT37(pPole);
  const KwotaPola kraj = Kwota(pKraj);
  // Foreign costs are left out on a PIT-37, so only the domestic entry is measured against the
  // limit there.
  const KwotaPola zagr = pit37 ? KwotaPola() : Kwota(pZagr);
  // With no costs to count the result is empty, not zero, and no limit is looked up.
  if (!kraj && !(zagr && !pit37)) return std::nullopt;
  if (pit37 && !kraj) return std::nullopt;
  // Only the choice of several relationships is asked. An unanswered count therefore falls to the
  // limit for one relationship, and SprawdzIlosc can report the missing answer.
  const bool kilka = pIlosc->ZKilkuStosunkowPrawnych->GetValue();
  const TLimitPodatkowy lp =
      kilka ? lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow : lpLimitRocznyKUPDzialOsobistaJedenPodmiot;
  const Currency limit = LimitPodatkowyAsCurrency(lp, RokPodatkowy);
  // Domestic and foreign costs share one limit. If the limit were 1,000, costs of 700 and 200
  // would give 900, while 700 and 500 would give 1,000 with a message. A sum equal to the limit
  // passes without one.
  const Currency s = Wartosc(Suma(kraj, zagr));
  if (s <= limit) return s;
  // The call to arg binds only to the last literal, the one that holds %1. It leaves %m and %s
  // alone, and AddInfo receives the amount and the limit's text for them.
  const QString tekst = QStringLiteral("Kwotę kosztów uzyskania przychodu z ") +
                        QString::fromUtf8(kilka ? "kilku stosunków prawnych" : "tytułu jednego stosunku prawnego") +
                        QStringLiteral(" art. 13 pkt %1 ustawy (tj. kwotę %m) ograniczono do przysługującego "
                                       "limitu kosztów w wysokości %s zł.")
                            .arg(pPunkt);
  pKraj->AddInfo(TUserMsg{tekst, QString()}, {Wartosc(Suma(Kwota(pKraj), Kwota(pZagr))),
                                             pKraj->GlobalSettings()->LimitPodatkowyAsText(lp, RokPodatkowy)});
  return limit;
}

// The count's caption (PIT-36 counts Polish and foreign costs together).
QString IloscCaption(bool pPIT37, int pPunkt) {
  // The call to arg works on whichever text was picked, so both texts must contain %1.
  return QString::fromUtf8(pPIT37 ? "Ilość podmiotów dotyczących kosztów uzyskania przychodu z tytułu źródeł "
                                    "przychodów wymienionych w art. 13 pkt %1 ustawy\r\n(wybierz właściwe podpole)"
                                  : "Ilość podmiotów dotyczących kosztów uzyskania przychodu (łącznie z Polski i "
                                    "zagranicy) z tytułu źródeł przychodów wymienionych w art. 13 pkt %1 ustawy\r\n"
                                    "(wybierz właściwe podpole)")
      .arg(pPunkt);
}

// The checks of a point's count: costs given and no count; one relationship
// chosen while a PIT/ZG of the person says several for the same point.
void SprawdzIlosc(TDochodyIloscPodm* pIlosc, TPFKwotowe* pKraj, TPFKwotowe* pZagr, int pPunkt) {
  const bool pit37 = PITSkala::JestPIT37(pIlosc);
  // Foreign costs count only outside a PIT-37, as in PoLimicie. Without costs the number of
  // relationships does not matter and the check ends.
  const bool koszty = !pKraj->Empty() || (!pit37 && !pZagr->Empty());
  if (!koszty) return;
  // A missing choice is reported at the low level, and only while CheckAllErrors is true.
  if (pIlosc->CheckAllErrors() && pIlosc->Empty()) {
    pIlosc->AddErr(errLow, TUserMsg{QStringLiteral("Nie określono ilości stosunków prawnych dotyczących kosztów "
                                                   "uzyskania przychodu z tytułu źródeł przychodów wymienionych w "
                                                   "art. 13 pkt %1 ustawy.")
                                        .arg(pPunkt),
                                    QString()});
  }
  // The comparison with the annexes matters only when one relationship is chosen here; an
  // unanswered count also stops at this line.
  if (pit37 || !pIlosc->ZJednegoStosunkuPrawnego->GetValue()) return;
  TFormulDataList* lista = zalaczniki::Lista(pIlosc, Klasa::PITZG);
  if (!lista) return;
  // Path from an annex down to its count for the same point; for point 7 it ends in
  // Art13Pkt7IloscPodm. The compiler does not check this text, so renaming a member on the path
  // means changing it here too.
  const QString sciezka =
      QStringLiteral("PIT36.DzialOsob.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt%1IloscPodm").arg(pPunkt);
  for (int i = 0; i < lista->Count(); ++i) {
    TFormNode* zg = lista->GetItem(i);
    // Each lookup may fail, and the failure is carried on as nullptr, so an annex without this
    // choice is skipped instead of reported.
    auto* wybor = zg ? dynamic_cast<TPoleFormularza*>(zg->FindMember(sciezka)) : nullptr;
    auto* kilka = wybor ? dynamic_cast<TPFLogiczne*>(wybor->FindMember(QStringLiteral("ZKilkuStosunkowPrawnych"))) : nullptr;
    if (!kilka || !kilka->GetValue()) continue;
    // The error is set on the return's own count. The annex's box number comes first and this
    // box's second, as the text names them.
    pIlosc->AddErr(errMid,
                   TUserMsg{QStringLiteral("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"Od "
                                           "więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu "
                                           "KILKU stosunków prawnych\" a w poz. %s zaznaczono \"Z JEDNEGO "
                                           "stosunku prawnego\" - popraw zaznaczenia."),
                            QString()},
                   {wybor->NumerPola(), pIlosc->NumerPola()});
    // One conflicting annex is enough, so the remaining ones are not searched and the error is
    // added once.
    return;
  }
}

}  // namespace

void TPIT36PIT37_PrzychDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The same helper joins the entries of points 2, 4, 6 and 8, so a change to it affects revenue
  // and costs alike.
  UstawKwote(this, dochody::KrajIZagranica(this, PIT36PIT37_ppKrajPrzychDzialOsob, PIT36_ppZagrPrzychDzialOsob));
}

// Defines two rules for one capped point. The computed node reaches its sibling entries through
// the parent, sets the count's caption for the current form type and stores the limited costs. The
// parent's DoCheck then tests the count against the same two cost entries. A node under a parent
// of another type is left without this calculation.
#define DOCHODY_DZIALOSOB_PUNKT_REGULY(N)                                                                       \
  void TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw::DoCalculate() {                                         \
    TKwota2Nieujemna::DoCalculate();                                                                            \
    auto* g = dynamic_cast<TPIT36_ppKosztyDzialOsob_Art13Pkt##N*>(Parent());                                    \
    if (!g) return;                                                                                             \
    g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm->SetCaption(IloscCaption(PITSkala::JestPIT37(this), N)); \
    UstawKwote(this, PoLimicie(this, g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj,                       \
                               g->PIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr,                                  \
                               g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm, N));                     \
  }                                                                                                             \
  void TPIT36_ppKosztyDzialOsob_Art13Pkt##N::DoCheck() {                                                        \
    TFormNode::DoCheck();                                                                                       \
    SprawdzIlosc(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm, PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, \
                 PIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr, N);                                               \
  }
// Here N serves as part of names and as the int argument pPunkt, so the number in the messages
// always matches the member names.
DOCHODY_DZIALOSOB_PUNKT_REGULY(5)
DOCHODY_DZIALOSOB_PUNKT_REGULY(7)
DOCHODY_DZIALOSOB_PUNKT_REGULY(9)
#undef DOCHODY_DZIALOSOB_PUNKT_REGULY

void TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* g = dynamic_cast<TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8*>(Parent());
  if (!g) return;
  // No limit is applied in this rule: the helper's result goes straight into the group's computed
  // node.
  UstawKwote(this, dochody::KrajIZagranica(this, g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj,
                                           g->PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr));
}

void TPIT36PIT37_KosztyDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Adds the computed nodes, not the raw entries, so the limits are already applied. Results of
  // 1,000, 0, 300 and 400 give costs of 1,700.
  UstawKwote(this, Suma({Kwota(PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw),
                         Kwota(PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw),
                         Kwota(PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt9Kw),
                         Kwota(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8
                                   ->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw)}));
}

void TPIT36PIT37_DochodDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_DzialOsob* s = SekcjaDzialOsob(this);
  // The amount is worked out only during the value pass; in other passes the rule ends after the
  // base calculation.
  if (!s || !InValuePass()) return;
  UstawKwote(this, ObliczDochod(Kwota(s->PIT36PIT37_PrzychDzialOsob), Kwota(s->PIT36PIT37_KosztyDzialOsob)));
}
void TPIT36PIT37_DochodDzialOsob::DoCheck() { TKwota2Nieujemna::DoCheck(); }
// The income box has no wording of its own for a differing value and passes on the base class's
// message.
std::unique_ptr<TError> TPIT36PIT37_DochodDzialOsob::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36PIT37_StrataDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT36PIT37_DzialOsob* s = SekcjaDzialOsob(this);
  if (!s || !InValuePass()) return;
  // Costs come first here and revenue second, the reverse of the income rule. Both are amounts of
  // the same kind, so the compiler would not notice a swap.
  UstawKwote(this, ObliczStrate(Kwota(s->PIT36PIT37_KosztyDzialOsob), Kwota(s->PIT36PIT37_PrzychDzialOsob)));
}
void TPIT36PIT37_StrataDzialOsob::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36PIT37_StrataDzialOsob::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}
