/*
 * Builds and calculates the PIT/Z annex attached to a main tax form, with part B for business
 * income under the art. 44 ust. 7a exemption and part C for the later addition under ust. 7f.
 * TPITZ creates the two parts, the parts create their sections and the sections their boxes; a
 * part then links boxes of different sections by pointer, which needs all its sections to exist.
 * During calculation an amount box fills itself through Oblicz, from the PIT/B annex, from linked
 * boxes or from its own children, and then applies the fill rule. Whether a part applies is worked
 * out afresh on each call from the main form's class and its ticked boxes. The checks ask the same
 * questions, so calculation and messages follow the same state.
 */
#include "forms/pitz/uPITZ.h"

#include "engine/IKogoDane.h"
#include "engine/TFormularz.h"
#include "engine/TPFLogiczne.h"
#include "engine/TUserMsg.h"
#include "forms/pitb/uPITB.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_TekstStaly.h"

using namespace Tq2017;
using PITZ::Wlasciciel;

namespace {

// The literals here hold Polish letters in UTF-8, so text that reaches the user goes through
// fromUtf8; QLatin1String is used only for member names, which are plain ASCII.
QString U8(const char* p) { return QString::fromUtf8(p); }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }

// Builds a message whose one %s is filled with pPoz. ValueNotEqualMessage returns such an object
// to its caller, whereas the other checks attach theirs with AddErr.
std::unique_ptr<TError> Komunikat(TErrorWeight pWaga, const char* pTekst, const QString& pPoz) {
  return std::make_unique<TError>(pWaga, Msg(pTekst), std::initializer_list<TFormatArg>{pPoz});
}

// Null when neither the node nor its surroundings belong to a PIT/Z, so the callers test the
// result before using it.
TPITZ* Zalacznik(const TFormNode* p) { return p->GetSelfOrContextClass<TPITZ>(); }

TKogoDane Osoba(const TFormNode* p) {
  const TPITZ* z = Zalacznik(p);
  // Outside an annex the person is kdUndef. KolumnaOsoby then finds a match only if a column
  // itself reports kdUndef, and otherwise falls back to the second column.
  return z ? z->KogoDane() : kdUndef;
}

// The column of person k of a pair of person-bound columns (the second
// column when none holds k).
TFormNode* KolumnaOsoby(TFormNode* pPara, TKogoDane k) {
  // The callers pass a FindMember result straight in, so a missing pair must come out as null and
  // not be dereferenced.
  if (!pPara) return nullptr;
  std::vector<TFormNode*> kolumny;
  for (int i = 0; i < pPara->ChildCount(); ++i) {
    TFormNode* c = pPara->GetChilds(i);
    auto* osoba = dynamic_cast<IKogoDane*>(c);
    // Children that are not bound to a person are skipped and not counted, so "second column"
    // means the second person-bound one: with a caption, column A and column B, the fallback is B.
    if (!osoba) continue;
    if (osoba->GetKogoDane() == k) return c;
    kolumny.push_back(c);
  }
  // A pair with a single person-bound column has no fallback, so a person who doesn't match it
  // gets null instead of someone else's data.
  return kolumny.size() >= 2 ? kolumny[1] : nullptr;
}

// Looks in the column of the annex's own person, so spouses' ticks stay apart. Null when the main
// form is not a PITSkala, or when the member is missing or not a form field.
TPoleFormularza* PoleInformacji(const TFormNode* p, const char* pNazwa) {
  TFormNode* info = PITZ::InformacjeOsoby(p);
  return info ? dynamic_cast<TPoleFormularza*>(info->FindMember(QLatin1String(pNazwa))) : nullptr;
}
// Looks directly on the main form, with no choice of person; used for the PIT-36L boxes, which
// belong to the form itself.
TPoleFormularza* PoleOwnera(const TFormNode* p, const char* pNazwa) {
  TFormularz* owner = p->FindContextMainForm();
  return owner ? dynamic_cast<TPoleFormularza*>(owner->FindMember(QLatin1String(pNazwa))) : nullptr;
}

// The first two names are looked up in the person's information column through PoleInformacji, the
// third on the main form through PoleOwnera. Using a name with the other lookup would search the
// wrong node and read as not ticked.
const char* const kRokZw = "PIT36_InfDodat_RokZwolnienieArt44Ust7a";
const char* const k5Lat = "PIT36_InfDodat_5LatZwolnienieArt44Ust7a";
const char* const k5LatL = "PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f";

// A box that can't be found counts as not ticked, so the callers can pass a lookup result without
// testing it.
bool Zaznaczony(TPoleFormularza* p) { return p && Zaznaczone(p); }

// A missing list counts as empty.
int Liczba(TFormulDataList* l) { return l ? l->Count() : 0; }

// Reads a field of the list's first item only; further PIT/B annexes in the list are not
// consulted. Null covers a missing or empty list, an unknown path and a field that is not an
// amount.
TPFKwotowe* PoleBPierwszego(TFormulDataList* pLista, const char* pSciezka) {
  if (!pLista || pLista->Count() == 0) return nullptr;
  TFormNode* b = pLista->GetItem(0);
  return b ? dynamic_cast<TPFKwotowe*>(b->FindMember(QLatin1String(pSciezka))) : nullptr;
}

// The part's sections in order: part B's four or part C's three.
std::vector<TFormNode*> Sekcje(TPITZ* z, bool pC) {
  // The order matters: RegulaWypelnienia takes the first filled box along this sequence, so
  // reordering the sections would move the message to another box.
  if (pC) return {z->C()->C1(), z->C()->C2(), z->C()->C3()};
  return {z->B()->B1(), z->B()->B2(), z->B()->B3(), z->B()->B4()};
}

// Whether the part is forbidden for the owner, and its message.
bool Zabroniona(TPITZ* z, bool pC, QString& pTekst) {
  // pTekst is written only when the result is true. Under PIT36 each part needs its own tick;
  // under PIT36L part B is forbidden outright and part C needs the form's tick; with other owners
  // neither part is forbidden.
  const Wlasciciel w = PITZ::WlascicielZalacznika(z);
  if (!pC) {
    if (w == Wlasciciel::PIT36) {
      if (Zaznaczony(PoleInformacji(z, kRokZw))) return false;
      TPoleFormularza* p = PoleInformacji(z, kRokZw);
      // The number comes from the box on the main form, not from the annex, because that is where
      // the user must set the tick. If the box can't be found, an empty number goes into the text.
      pTekst = TError::FormatDefensively(QStringLiteral("Część B na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36 "
                                                         "kwadrat w poz. %s - popraw wprowadzone dane."),
                                          {p ? p->NumerPola() : QString()});
      return true;
    }
    if (w == Wlasciciel::PIT36L) {
      pTekst = QStringLiteral("Części B nie wypełniają podatnicy, którzy są opodatkowani na zasadach określonych w art. 30c "
                              "ustawy.");
      return true;
    }
    return false;
  }
  if (w == Wlasciciel::PIT36) {
    // Part C depends on a different tick than part B, so one part may be forbidden while the other
    // is allowed.
    TPoleFormularza* p = PoleInformacji(z, k5Lat);
    if (Zaznaczony(p)) return false;
    pTekst = TError::FormatDefensively(QStringLiteral("Część C na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36 "
                                                       "kwadrat w poz. %s - popraw wprowadzone dane."),
                                        {p ? p->NumerPola() : QString()});
    return true;
  }
  if (w == Wlasciciel::PIT36L) {
    TPoleFormularza* p = PoleOwnera(z, k5LatL);
    if (Zaznaczony(p)) return false;
    pTekst = TError::FormatDefensively(QStringLiteral("Część C na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36L "
                                                       "kwadrat w poz. %s - popraw wprowadzone dane."),
                                        {p ? p->NumerPola() : QString()});
    return true;
  }
  return false;
}

// The fill rule of the box's part: the first filled box of a forbidden
// part carries the part's message.
void RegulaWypelnienia(TFormNode* pPole) {
  TPITZ* z = Zalacznik(pPole);
  if (!z) return;
  // Only a direct child of a section is handled. The domestic and foreign parts sit one level
  // deeper, under their two-part box, so for them the section test fails and the function returns;
  // the box that holds them can carry the message.
  TFormNode* sekcja = pPole->Parent();
  bool pC = false;
  if (sekcja && sekcja->Parent() == z->C()) {
    pC = true;
  } else if (!sekcja || sekcja->Parent() != z->B()) {
    return;
  }
  // Each box repeats this search for itself and compares the result with its own address. If
  // revenue and costs are both filled in a forbidden part, revenue finds itself and reports, while
  // costs finds revenue and stays silent, so the part shows one message instead of one per box.
  TFormNode* pierwszy = nullptr;
  for (TFormNode* s : Sekcje(z, pC)) {
    for (int i = 0; i < s->ChildCount() && !pierwszy; ++i) {
      if (!s->GetChilds(i)->Empty()) pierwszy = s->GetChilds(i);
    }
    if (pierwszy) break;
  }
  // Also covers a part with no filled box: pierwszy is then null and never equals pPole.
  if (pierwszy != pPole) return;
  QString tekst;
  if (Zabroniona(z, pC, tekst)) pPole->AddErr(errMid, TUserMsg{tekst, QString()});
}

}  // namespace

// --- the owner ------------------------------------------------------------------------------

Wlasciciel PITZ::WlascicielZalacznika(const TFormNode* pNode) {
  // A null node is accepted here and gives Brak, as does a node without a main form. Brak differs
  // from Inny, which stands for a main form that exists but is not one of the recognised kinds.
  const TFormularz* form = pNode ? pNode->FindContextMainForm() : nullptr;
  if (!form) return Wlasciciel::Brak;
  const QString klasa = form->ClassName();
  if (klasa == Klasa::PITSkala) {
    // One PITSkala form serves as PIT-36 or PIT-37, so the class alone doesn't decide. The PIT-36
    // tick is tested first and wins if both are set; with neither the owner is Inny.
    return Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT36"))   ? Wlasciciel::PIT36
           : Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT37")) ? Wlasciciel::PIT37
                                                                                  : Wlasciciel::Inny;
  }
  if (klasa == Klasa::PIT36L) return Wlasciciel::PIT36L;
  return Wlasciciel::Inny;
}

TFormulDataList* PITZ::ListaPITB(const TFormNode* pNode) {
  // Unlike WlascicielZalacznika, this needs a non-null node.
  TFormularz* owner = pNode->FindContextMainForm();
  if (!owner) return nullptr;
  const QString klasa = owner->ClassName();
  if (klasa == Klasa::PITSkala) {
    // PITSkala keeps a PIT/B list for each person, so the one of the annex's own person is picked;
    // PIT36L below has a single list and needs no choice.
    return dynamic_cast<TFormulDataList*>(KolumnaOsoby(owner->FindMember(QStringLiteral("PITyB")), Osoba(pNode)));
  }
  if (klasa == Klasa::PIT36L) return dynamic_cast<TFormulDataList*>(owner->FindMember(QStringLiteral("PIT36L_PITyB")));
  return nullptr;
}

TFormNode* PITZ::InformacjeOsoby(const TFormNode* pNode) {
  TFormularz* owner = pNode->FindContextMainForm();
  // Only PITSkala has these columns. For PIT36L the null makes PoleInformacji return null too, and
  // the tick then reads as not set.
  if (!owner || owner->ClassName() != Klasa::PITSkala) return nullptr;
  return KolumnaOsoby(owner->FindMember(QStringLiteral("DodatkoweInformacje")), Osoba(pNode));
}

bool PITZ::CzescB(const TFormNode* pNode) {
  // The owner test matters: a PITSkala ticked as PIT-37 can still have this box ticked, and part B
  // must not count as applying there.
  return WlascicielZalacznika(pNode) == Wlasciciel::PIT36 && Zaznaczony(PoleInformacji(pNode, kRokZw));
}

bool PITZ::CzescC(const TFormNode* pNode) {
  // The tick sits in a different place for each owner: in the person's column for PIT36, on the
  // main form for PIT36L. Other owners, PIT37 included, don't use part C whatever is ticked.
  switch (WlascicielZalacznika(pNode)) {
    case Wlasciciel::PIT36:
      return Zaznaczony(PoleInformacji(pNode, k5Lat));
    case Wlasciciel::PIT36L:
      return Zaznaczony(PoleOwnera(pNode, k5LatL));
    default:
      return false;
  }
}

// --- kinds of box ------------------------------------------------------------------------------

void TPITZ_Kwota::DoCalculate() {
  // The order is needed: Oblicz writes the amount after the base step, and the fill rule comes
  // last because it tests whether the box is empty, so it must see the value just set.
  TKwota2Nieujemna::DoCalculate();
  Oblicz();
  RegulaWypelnienia(this);
}

// Adds up the direct children, which makes a two-part box the total of its domestic and foreign
// parts. Children that are not amount fields are passed over.
void TPITZ_Suma::Oblicz() {
  KwotaPola suma;
  for (int i = 0; i < ChildCount(); ++i) {
    if (auto* p = dynamic_cast<TPFKwotowe*>(GetChilds(i))) suma = Suma(suma, Kwota(p));
  }
  UstawKwote(this, suma);
}

void TPITZ_Kopia::Oblicz() {
  // Without a linked source the box keeps its value instead of being cleared. The links are set by
  // the InitializeChilds of the whole part, not by the section that creates the box.
  if (!FZrodlo) return;
  UstawKwote(this, FZrodlo2 ? Suma(Kwota(FZrodlo), Kwota(FZrodlo2)) : Kwota(FZrodlo));
}

// Income and loss boxes share this code, with FDochod choosing the direction. For revenue 100 and
// costs 150, the income box sees 100 < 150 and becomes empty, while the loss box gets 150 - 100 =
// 50. For 100 and 100 the comparison is false in both, so both show 0.
void TPITZ_WynikSekcji::Oblicz() {
  if (!FPrzychod || !FKoszty) return;
  const KwotaPola p = Kwota(FPrzychod);
  const KwotaPola k = Kwota(FKoszty);
  // With nothing entered the result stays empty; without this test two empty entries would go on
  // to the subtraction instead of leaving the box blank.
  if (!p && !k) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency od = FDochod ? Wartosc(p) : Wartosc(k);
  const Currency minus = FDochod ? Wartosc(k) : Wartosc(p);
  UstawKwote(this, od < minus ? KwotaPola() : KwotaPola(od - minus));
}

// Works in two modes. A total (FCzesc false) is rewritten on each run and is emptied when the part
// doesn't apply or no PIT/B is found. A domestic or foreign part (FCzesc true) can keep what the
// user typed.
void TPITZ_ZPITB::Oblicz() {
  const Wlasciciel w = PITZ::WlascicielZalacznika(this);
  const bool stosuje = FCzescC ? PITZ::CzescC(this) : PITZ::CzescB(this);
  TPITZ* z = Zalacznik(this);
  if (!z || !FSciezka) return;
  if (!FCzesc) {
    // GetPITB is asked only when the part applies, so a PIT/B attached for other reasons doesn't
    // fill these totals.
    TPITB* b = stosuje ? z->GetPITB() : nullptr;
    TPFKwotowe* zrodlo = b ? dynamic_cast<TPFKwotowe*>(b->FindMember(QLatin1String(FSciezka))) : nullptr;
    UstawKwote(this, zrodlo ? Kwota(zrodlo) : KwotaPola());
    return;
  }
  if (stosuje) {
    TFormulDataList* lista = PITZ::ListaPITB(this);
    // With the part in use but no PIT/B attached, the typed amount is left alone, and
    // ValueNotEqualMessage asks for the annex.
    if (Liczba(lista) > 0) UstawKwote(this, Kwota(PoleBPierwszego(lista, FSciezka)));
    return;
  }
  // Part B does not apply: empty under PIT-36; part C: empty under PIT-36
  // and PIT-36L; any other owner keeps the value.
  if (w == Wlasciciel::PIT36 || (FCzescC && w == Wlasciciel::PIT36L)) UstawKwote(this, std::nullopt);
}

// Picks the text shown when the box's value differs from the calculated one. The order goes from
// the broader cause to the narrower: part not in use, PIT/B not attached, then the particular
// amount.
std::unique_ptr<TError> TPITZ_ZPITB::ValueNotEqualMessage() {
  const bool stosuje = FCzescC ? PITZ::CzescC(this) : PITZ::CzescB(this);
  TPITZ* z = Zalacznik(this);
  if (!stosuje || !z) return TPITZ_Kwota::ValueNotEqualMessage();
  TFormulDataList* lista = PITZ::ListaPITB(this);
  // Mirrors the two modes of Oblicz, so that "attached" means here what it meant when the value
  // was fetched: the list's count for a part, GetPITB for a total.
  const bool jest = FCzesc ? Liczba(lista) > 0 : z->GetPITB() != nullptr;
  if (!jest) {
    return Komunikat(errHigh,
                     "Nie załączono załącznika(-ów) PIT/B. Do poz. %s zostanie przeniesiona kwota z załącznika(-ów) "
                     "PIT/B - proszę załączyć PIT/B i wypełnić na nim odpowiednie pozycje.",
                     NumerPola());
  }
  // For totals FPrzychod has another meaning than for parts: true marks the income box and false
  // the loss box, since ZPITB passes the flag that way for these boxes.
  if (!FCzesc) {
    return Komunikat(errHigh,
                     FPrzychod ? "Do poz. %s zostanie przeniesiona kwota dochodu z załącznika(-ów) PIT/B. Proszę "
                                 "wypełnić załącznik PIT/B."
                               : "Do poz. %s zostanie przeniesiona kwota straty z załącznika(-ów) PIT/B. Proszę "
                                 "wypełnić załącznik PIT/B.",
                     NumerPola());
  }
  TPFKwotowe* zrodlo = PoleBPierwszego(lista, FSciezka);
  // If the box already agrees with the first PIT/B, the annex is not the cause of the difference,
  // so the general message is used.
  if (Wartosc(Kwota(this)) == Wartosc(zrodlo ? Kwota(zrodlo) : KwotaPola())) return TPITZ_Kwota::ValueNotEqualMessage();
  return Komunikat(errHigh,
                   FPrzychod ? "Do poz. %s zostanie przeniesiona kwota przychodów z załącznika(-ów) PIT/B. Proszę "
                               "wypełnić załącznik PIT/B."
                             : "Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodów z "
                               "załącznika(-ów) PIT/B. Proszę wypełnić załącznik PIT/B.",
                   NumerPola());
}

void TPITZ_WpisSekcji::DoCheck() {
  TPITZ_Kwota::DoCheck();
  // The rules below run only when CheckAllErrors allows it; the base check has already run by
  // then.
  if (!CheckAllErrors()) return;
  // Reported on the empty box of the pair, not the filled one. With revenue 500 and empty costs,
  // the costs box gets the message; entering 0,00 there makes it non-empty and settles it. Two
  // empty boxes raise nothing.
  if (PITZ::CzescB(this) && FPara && Empty() && !FPara->Empty()) {
    AddErr(errLow, FPrzychod ? Msg("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli przychodu "
                                   "nie było, wpisz 0,00.")
                             : Msg("Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów "
                                   "uzyskania przychodu nie było, wpisz 0,00."));
  }
  // Both links are set only for the revenue and costs of B.2, so for the boxes of B.3 the check
  // ends here.
  if (!FWszystkie || !FZwolnione) return;
  const Wlasciciel w = PITZ::WlascicielZalacznika(this);
  // Wider than the pair rule above, which goes through CzescB and so needs PIT36: this one also
  // runs for PIT37 when the exemption-year box is ticked.
  if (w != Wlasciciel::PIT36 && w != Wlasciciel::PIT37) return;
  if (!Zaznaczony(PoleInformacji(this, kRokZw))) return;
  // The total of B.1 must equal the exempt amount of B.3 plus this box. With 1000 in B.1 and 400
  // in B.3, 600 here passes and 500 gives the message, as 400 + 500 is 900. The comparison is
  // exact, with no tolerance.
  if (Wartosc(Kwota(FWszystkie)) != Wartosc(Kwota(FZwolnione)) + Wartosc(Kwota(this))) {
    AddErr(errMid, Msg("Suma kwot z poz. %s i %s nie jest równa kwocie z poz. %s - popraw wprowadzone dane."),
           {NumerPola(), FZwolnione->NumerPola(), FWszystkie->NumerPola()});
  }
}

void TPITZ_Doliczenie::Oblicz() {
  // The repayment is read from the sibling box in C.2, so the parent must be that section;
  // elsewhere the box is left unchanged.
  auto* c2 = dynamic_cast<TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy*>(
      Parent());
  TPITZ* z = Zalacznik(this);
  if (!c2 || !z) return;
  // The loss comes from C.1 and the repayment from C.2. One code serves three boxes of C.2, told
  // apart by FRodzaj, and the first two use this same pair with the operands swapped.
  const KwotaPola strata = Kwota(z->C()->C1()->PITZ_StrataZPITB);
  const KwotaPola splata = Kwota(c2->PITZ_KwotaSplatyKredytuPodatkowego);
  switch (FRodzaj) {
    case Strata:
      // When both amounts are empty the result is explicitly empty, so an unused section stays
      // blank.
      UstawKwote(this, !strata && !splata ? KwotaPola() : Nadwyzka(strata, splata));
      break;
    case DoDoliczenia:
      // The reverse of the case above: here the loss is taken from the repayment. For a loss of
      // 300 and a repayment of 500, this calls Nadwyzka(500, 300) and the loss box calls
      // Nadwyzka(300, 500).
      UstawKwote(this, !strata && !splata ? KwotaPola() : Nadwyzka(splata, strata));
      break;
    case PoDoliczeniu:
      // Uses the result of the DoDoliczenia box, so that box has to be calculated before this one;
      // otherwise an outdated amount is added to C.1's income.
      UstawKwote(this, Suma(Kwota(z->C()->C1()->PITZ_DochodZPITB), Kwota(c2->PITZ_DochPodlegajacyDolDoDGArt44ust7f)));
      break;
  }
}

// --- the exemption year ------------------------------------------------------------------------------

void TPITZ_RokObjetyZwolnieniem::DoCalculate() {
  // Keeps the year equal to the one on the main form, in both directions. While ShortLock holds,
  // this box is the source and its year goes to the form; otherwise the form's year comes here.
  // Without the matching tick the two are left independent.
  TPFNumeryczne::DoCalculate();
  const Wlasciciel w = PITZ::WlascicielZalacznika(this);
  if (w == Wlasciciel::PIT36L && Zaznaczony(PoleOwnera(this, k5LatL))) {
    auto* rok = dynamic_cast<TPFNumeryczne*>(PoleOwnera(this, "PIT36L_RokZwolnieniaArt44Ust7a"));
    if (rok) {
      if (ShortLock()) {
        // An empty year is not passed on in either direction for PIT36L, so clearing one side
        // leaves the other as it was. The form's field is also left alone while it has a
        // calculation lock.
        if (!rok->CalcLock() && !Empty()) rok->SetValue(GetValue());
      } else if (!rok->Empty()) {
        SetValue(rok->GetValue());
      }
    }
  } else if (w == Wlasciciel::PIT36 && Zaznaczony(PoleInformacji(this, k5Lat))) {
    auto* rok = dynamic_cast<TPFNumeryczne*>(PoleInformacji(this, "PIT36_RokZwolnieniaArt44Ust7a"));
    if (rok) {
      // For PIT36 emptiness is passed on as well: clearing the year on either side clears the
      // other, unless the receiving field has its CalcLock.
      if (ShortLock()) {
        if (!rok->CalcLock()) {
          if (Empty()) {
            rok->SetEmpty(true);
          } else {
            rok->SetValue(GetValue());
          }
        }
      } else if (!CalcLock()) {
        if (rok->Empty()) {
          SetEmpty(true);
        } else {
          SetValue(rok->GetValue());
        }
      }
    }
  }
  SetIsResultField(false);
  // This box derives from TPFNumeryczne and not from TPITZ_Kwota, so it must call the rule itself.
  // It is the first box of C.2, and when C.1 is empty it is the one that carries part C's message.
  RegulaWypelnienia(this);
}

void TPITZ_RokObjetyZwolnieniem::AfterCalculate() {
  TPFNumeryczne::AfterCalculate();
  // DoCalculate clears the flag too; doing it again after the base step keeps it cleared whatever
  // that step sets.
  SetIsResultField(false);
}

void TPITZ_RokObjetyZwolnieniem::DoCheck() {
  TPFNumeryczne::DoCheck();
  if (!CheckAllErrors()) return;
  const Wlasciciel w = PITZ::WlascicielZalacznika(this);
  // Not the same as CzescC alone: that returns false for PIT37, while this check also covers a
  // PIT-37 owner with the tick set.
  const bool c = (w == Wlasciciel::PIT36 || w == Wlasciciel::PIT37) ? Zaznaczony(PoleInformacji(this, k5Lat))
                                                                      : PITZ::CzescC(this);
  if (!c) return;
  if (Empty()) {
    AddErr(errLow, Msg("Nie podano roku, w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a "
                       "ustawy."));
  } else if (GetValue() < 2012 || GetValue() > 2016) {
    // Years 2012 to 2016 pass, both ends included. For tax year 2017, 2012 is the oldest year
    // whose fifth following year is still 2017, and 2016 is the newest that precedes it; 2011 and
    // 2017 get the message.
    AddErr(errLow, Msg("Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można doliczać przez 5 lat "
                       "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."));
  }
}

// --- sections ---------------------------------------------------------------------------------------

namespace {

const char* const kKrajPrzych = "Przychody uzyskane na terytorium RP";
const char* const kKrajKoszty =
    "Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów uzyskanych na terytorium RP";

// The foreign part's caption by the owner and the part.
QString ZagrCaption(const TFormNode* p, bool pPrzychod, bool pC) {
  // The main form is looked up through p, so p must already be attached to the tree. The text is
  // chosen once, when the box is created, and the article follows the form: art. 27 for PITSkala
  // and art. 30c otherwise.
  const bool skala = p->FindContextMainForm() && p->FindContextMainForm()->ClassName() == Klasa::PITSkala;
  // Part B is not filled in under PIT-36L, so there is no article to quote and the caption stays
  // empty.
  if (!skala && !pC) return QString();
  const char* art = skala ? "art. 27 ust. 9 i 9a" : "art. 30c ust. 4 i 5";
  return pPrzychod ? QStringLiteral("Przychody uzyskane z zagranicy, o których mowa w ") + U8(art) +
                         QStringLiteral(" ustawy (wykazane także w informacji PIT/ZG)")
                   : QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, o którym "
                                    "mowa w ") +
                         U8(art) + QStringLiteral(" ustawy (wykazanych także w informacji PIT/ZG)");
}

// Sets up a box that takes its amount from PIT/B. pC selects the tick that governs it, pCzesc
// separates a domestic or foreign part from an income or loss total, and pPrzychod chooses the
// message: revenue or costs for a part, income or loss for a total.
void ZPITB(TPITZ_ZPITB* p, const char* pSciezka, bool pC, bool pCzesc, bool pPrzychod) {
  p->FSciezka = pSciezka;
  p->FCzescC = pC;
  p->FCzesc = pCzesc;
  p->FPrzychod = pPrzychod;
}

}  // namespace

// The parts of a two-part box, created domestic first, with their member
// names.
#define PITZ_CZESCI(Box, Kraj, Zagr, Przychod, C)                                                             \
  Box->Kraj = ::TFormNode::CreateNamedObj<T##Kraj>(QStringLiteral(#Kraj), Box, Tq2017::TekstStaly(Przychod ? kKrajPrzych : kKrajKoszty), \
                                                   true);                                                     \
  Box->Zagr = ::TFormNode::CreateNamedObj<T##Zagr>(QStringLiteral(#Zagr), Box, ZagrCaption(Box, Przychod, C), true);

// Section B.1. The parts are created inside their two-part boxes first and linked to PIT/B
// afterwards, because the ZPITB calls dereference them.
void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy::
    InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_WszystkiePrzychody, TPITZ_WszystkiePrzychody, this, QStringLiteral("Przychody"), true);
  // The last two arguments choose the captions: revenue or costs, then part B or part C.
  PITZ_CZESCI(PITZ_WszystkiePrzychody, PITZ_ppKrajWszystkiePrzychody, PITZ_ppZagrWszystkiePrzychody, true, false)
  KOLTAR_MEMBER(PITZ_WszystkieKoszty, TPITZ_WszystkieKoszty, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  PITZ_CZESCI(PITZ_WszystkieKoszty, PITZ_ppKrajWszystkieKoszty, PITZ_ppZagrWszystkieKoszty, false, false)
  KOLTAR_MEMBER(PITZ_WszystkieDochody, TPITZ_WszystkieDochody, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_WszystkieStraty, TPITZ_WszystkieStraty, this, QStringLiteral("Strata"), true);
  ZPITB(PITZ_WszystkiePrzychody->PITZ_ppKrajWszystkiePrzychody, "PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppKrajLacznyPrzych",
        false, true, true);
  ZPITB(PITZ_WszystkiePrzychody->PITZ_ppZagrWszystkiePrzychody, "PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppZagrLacznyPrzych",
        false, true, true);
  ZPITB(PITZ_WszystkieKoszty->PITZ_ppKrajWszystkieKoszty, "PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppKrajLaczneKoszty",
        false, true, false);
  ZPITB(PITZ_WszystkieKoszty->PITZ_ppZagrWszystkieKoszty, "PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppZagrLaczneKoszty",
        false, true, false);
  // Income and loss come ready from PIT/B instead of being computed from the revenue and costs
  // above, and FCzesc is false, so they are emptied when there is no PIT/B to read.
  ZPITB(PITZ_WszystkieDochody, "PITB_LaczneKwoty.PITB_LacznyDochod", false, false, true);
  ZPITB(PITZ_WszystkieStraty, "PITB_LaczneKwoty.PITB_LacznaStrata", false, false, false);
}

namespace {

template <class TSekcja>
void Wyniki(TSekcja* s, TPITZ_WpisSekcji* pPrzych, TPITZ_WpisSekcji* pKoszty, TPITZ_WynikSekcji* pDochod,
            TPITZ_WynikSekcji* pStrata) {
  (void)s;
  // The pairing is mutual, so each of the two boxes can notice that it is empty while the other is
  // filled. Only the revenue box is flagged, which is how DoCheck picks the wording.
  pPrzych->FPara = pKoszty;
  pPrzych->FPrzychod = true;
  pKoszty->FPara = pPrzych;
  // Both result boxes read the same two entries; FDochod, set below on the income box alone, is
  // what makes one subtract costs from revenue and the other do the opposite.
  for (TPITZ_WynikSekcji* w : {pDochod, pStrata}) {
    w->FPrzychod = pPrzych;
    w->FKoszty = pKoszty;
  }
  pDochod->FDochod = true;
}

}  // namespace

// Section B.2, typed in by the user rather than fetched from PIT/B. Its links to B.1 and B.3 are
// added later by the part, as the section can't reach its siblings while it is being created.
void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy::
    InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_PrzychodyNiezwolnione, TPITZ_PrzychodyNiezwolnione, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PITZ_KosztyNiezwolnione, TPITZ_KosztyNiezwolnione, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  KOLTAR_MEMBER(PITZ_DochodyNiezwolnione, TPITZ_DochodyNiezwolnione, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_StratyNiezwolnione, TPITZ_StratyNiezwolnione, this, QStringLiteral("Strata"), true);
  Wyniki(this, PITZ_PrzychodyNiezwolnione, PITZ_KosztyNiezwolnione, PITZ_DochodyNiezwolnione, PITZ_StratyNiezwolnione);
}

// Section B.3, wired like B.2 inside the section. It gets no links to the totals, so a mismatch
// between the sections is reported on B.2 and not twice.
void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy::
    InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_PrzychodyZwolnione, TPITZ_PrzychodyZwolnione, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PITZ_KosztyZwolnione, TPITZ_KosztyZwolnione, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  KOLTAR_MEMBER(PITZ_DochodyZwolnione, TPITZ_DochodyZwolnione, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_StratyZwolnione, TPITZ_StratyZwolnione, this, QStringLiteral("Strata"), true);
  Wyniki(this, PITZ_PrzychodyZwolnione, PITZ_KosztyZwolnione, PITZ_DochodyZwolnione, PITZ_StratyZwolnione);
}

// Section B.4 only creates its boxes. They have no source until the part links them, and until
// then their Oblicz leaves them unchanged.
void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy::
    InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_LacznyPrzych, TPITZ_LacznyPrzych, this, QStringLiteral("Przychody"), true);
  PITZ_CZESCI(PITZ_LacznyPrzych, PITZ_ppKrajLacznyPrzych, PITZ_ppZagrLacznyPrzych, true, false)
  KOLTAR_MEMBER(PITZ_LaczneKoszty, TPITZ_LaczneKoszty, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  PITZ_CZESCI(PITZ_LaczneKoszty, PITZ_ppKrajLaczneKoszty, PITZ_ppZagrLaczneKoszty, false, false)
  KOLTAR_MEMBER(PITZ_LacznyDochod, TPITZ_LacznyDochod, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_LacznyDochodObjetyZwolnieniem, TPITZ_LacznyDochodObjetyZwolnieniem, this,
                QStringLiteral("Dochód objęty zwolnieniem"), true);
  KOLTAR_MEMBER(PITZ_LacznaStrata, TPITZ_LacznaStrata, this, QStringLiteral("Strata"), true);
}

// Creates the four sections and then links them. The links reach into the sections' own boxes, so
// they must stay after the last creation.
void TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(
      PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy,
      TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy,
      this,
      QStringLiteral("Łączny przychód, koszty, dochód lub strata podatnika z działalności gospodarczej, w tym objętej zwolnieniem "
                     "na podstawie art. 44 ust. 7a ustawy"),
      true);
  KOLTAR_MEMBER(
      PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy,
      TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy,
      this,
      QStringLiteral("Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej nieobjętej zwolnieniem na "
                     "podstawie art. 44 ust. 7a ustawy"),
      true);
  KOLTAR_MEMBER(
      PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy,
      TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy,
      this,
      QStringLiteral("Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej objętej zwolnieniem na podstawie "
                     "art. 44 ust. 7a ustawy"),
      true);
  KOLTAR_MEMBER(
      LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy,
      TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy,
      this,
      QStringLiteral("Łączny przychód, koszty, dochód lub strata podatnika z działalności gospodarczej, z wyodrębnieniem dochodu "
                     "z działalności gospodarczej objętej zwolnieniem na podstawie art. 44 ust. 7a ustawy"),
      true);
  // B.4 copies B.1's parts and the incomes and losses of B.2 and B.3;
  // B.2's revenue and costs are checked against B.1 and B.3.
  auto* b1 = B1();
  auto* b2 = B2();
  auto* b3 = B3();
  auto* b4 = B4();
  // The copies are made part by part, domestic to domestic and foreign to foreign; the two-part
  // boxes themselves get no source.
  b4->PITZ_LacznyPrzych->PITZ_ppKrajLacznyPrzych->FZrodlo = b1->PITZ_WszystkiePrzychody->PITZ_ppKrajWszystkiePrzychody;
  b4->PITZ_LacznyPrzych->PITZ_ppZagrLacznyPrzych->FZrodlo = b1->PITZ_WszystkiePrzychody->PITZ_ppZagrWszystkiePrzychody;
  b4->PITZ_LaczneKoszty->PITZ_ppKrajLaczneKoszty->FZrodlo = b1->PITZ_WszystkieKoszty->PITZ_ppKrajWszystkieKoszty;
  b4->PITZ_LaczneKoszty->PITZ_ppZagrLaczneKoszty->FZrodlo = b1->PITZ_WszystkieKoszty->PITZ_ppZagrWszystkieKoszty;
  // Income is kept apart here: the taxable income of B.2 and the exempt income of B.3 go to
  // separate boxes, while the losses of both sections are added into one box through FZrodlo2.
  b4->PITZ_LacznyDochod->FZrodlo = b2->PITZ_DochodyNiezwolnione;
  b4->PITZ_LacznyDochodObjetyZwolnieniem->FZrodlo = b3->PITZ_DochodyZwolnione;
  b4->PITZ_LacznaStrata->FZrodlo = b3->PITZ_StratyZwolnione;
  b4->PITZ_LacznaStrata->FZrodlo2 = b2->PITZ_StratyNiezwolnione;
  b2->PITZ_PrzychodyNiezwolnione->FWszystkie = b1->PITZ_WszystkiePrzychody;
  b2->PITZ_PrzychodyNiezwolnione->FZwolnione = b3->PITZ_PrzychodyZwolnione;
  b2->PITZ_KosztyNiezwolnione->FWszystkie = b1->PITZ_WszystkieKoszty;
  b2->PITZ_KosztyNiezwolnione->FZwolnione = b3->PITZ_KosztyZwolnione;
}

// Section C.1 reads the same PIT/B fields as B.1. The difference is the pC flag, which ties the
// boxes to part C's tick, so for PIT36 each part fills or empties according to its own tick.
void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_PrzychodZPITB, TPITZ_PrzychodZPITB, this, QStringLiteral("Przychody"), true);
  PITZ_CZESCI(PITZ_PrzychodZPITB, PITZ_ppKrajPrzychodZPITB, PITZ_ppZagrPrzychodZPITB, true, true)
  KOLTAR_MEMBER(PITZ_KosztyZPITB, TPITZ_KosztyZPITB, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  PITZ_CZESCI(PITZ_KosztyZPITB, PITZ_ppKrajKosztyZPITB, PITZ_ppZagrKosztyZPITB, false, true)
  KOLTAR_MEMBER(PITZ_DochodZPITB, TPITZ_DochodZPITB, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_StrataZPITB, TPITZ_StrataZPITB, this, QStringLiteral("Strata"), true);
  ZPITB(PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB, "PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppKrajLacznyPrzych", true,
        true, true);
  ZPITB(PITZ_PrzychodZPITB->PITZ_ppZagrPrzychodZPITB, "PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppZagrLacznyPrzych", true,
        true, true);
  ZPITB(PITZ_KosztyZPITB->PITZ_ppKrajKosztyZPITB, "PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppKrajLaczneKoszty", true,
        true, false);
  ZPITB(PITZ_KosztyZPITB->PITZ_ppZagrKosztyZPITB, "PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppZagrLaczneKoszty", true,
        true, false);
  // As in B.1, the last flag marks the income box with true and the loss box with false.
  ZPITB(PITZ_DochodZPITB, "PITB_LaczneKwoty.PITB_LacznyDochod", true, false, true);
  ZPITB(PITZ_StrataZPITB, "PITB_LaczneKwoty.PITB_LacznaStrata", true, false, false);
}

// Section C.2. The year and the repayment are inputs to the section; the three boxes after them
// are results calculated from the repayment and from C.1.
void TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_RokObjetyZwolnieniem, TPITZ_RokObjetyZwolnieniem, this,
                QStringLiteral("Rok (w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a ustawy)"), true);
  KOLTAR_MEMBER(PITZ_KwotaSplatyKredytuPodatkowego, TPITZ_KwotaSplatyKredytuPodatkowego, this,
                QStringLiteral("20% kwoty dochodu wykazanego w zeznaniu PIT-36 składanym za rok podatkowy objęty zwolnieniem, o "
                               "którym mowa w art. 44 ust. 7a ustawy"),
                true);
  KOLTAR_MEMBER(PITZ_StrataDGArt44Ust7f, TPITZ_StrataDGArt44Ust7f, this,
                QStringLiteral("Strata z działalności gospodarczej po doliczeniu na podstawie art. 44 ust. 7f ustawy"), true);
  KOLTAR_MEMBER(PITZ_DochPodlegajacyDolDoDGArt44ust7f, TPITZ_DochPodlegajacyDolDoDGArt44ust7f, this,
                QStringLiteral("Dochód podlegający doliczeniu do dochodu z działalności gospodarczej na podstawie art. 44 ust. 7f "
                               "ustawy"),
                true);
  KOLTAR_MEMBER(PITZ_DochDGPoDoliczeniuArt44Ust7f, TPITZ_DochDGPoDoliczeniuArt44Ust7f, this,
                QStringLiteral("Dochód z działalności gospodarczej po doliczeniu na podstawie art. 44 ust. 7f ustawy"), true);
  // The three result boxes share one Oblicz, so each needs its own FRodzaj; a wrong value would
  // show another box's amount under this caption.
  PITZ_StrataDGArt44Ust7f->FRodzaj = TPITZ_Doliczenie::Strata;
  PITZ_DochPodlegajacyDolDoDGArt44ust7f->FRodzaj = TPITZ_Doliczenie::DoDoliczenia;
  PITZ_DochDGPoDoliczeniuArt44Ust7f->FRodzaj = TPITZ_Doliczenie::PoDoliczeniu;
}

// Section C.3 creates its boxes without sources; the part links them once C.1 and C.2 exist.
void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZ_LacznyPrzychArt44Ust7f, TPITZ_LacznyPrzychArt44Ust7f, this, QStringLiteral("Przychody"), true);
  PITZ_CZESCI(PITZ_LacznyPrzychArt44Ust7f, PITZ_ppKrajLacznyPrzychArt44Ust7f, PITZ_ppZagrLacznyPrzychArt44Ust7f, true,
              true)
  KOLTAR_MEMBER(PITZ_LaczneKosztyArt44Ust7f, TPITZ_LaczneKosztyArt44Ust7f, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  PITZ_CZESCI(PITZ_LaczneKosztyArt44Ust7f, PITZ_ppKrajLaczneKosztyArt44Ust7f, PITZ_ppZagrLaczneKosztyArt44Ust7f, false,
              true)
  KOLTAR_MEMBER(PITZ_LacznyDochodArt44Ust7f, TPITZ_LacznyDochodArt44Ust7f, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITZ_LacznaStrataArt44Ust7f, TPITZ_LacznaStrataArt44Ust7f, this, QStringLiteral("Strata"), true);
}

// Creates the sections of part C and then links C.3, which has to come last because it
// dereferences boxes inside C.1 and C.2.
void TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej,
                TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej, this,
                QStringLiteral("Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej"), true);
  KOLTAR_MEMBER(KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy,
                TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy, this,
                QStringLiteral("Kwoty zwiększające dochód/zmniejszające stratę z działalności gospodarczej na podstawie art. 44 "
                               "ust. 7f ustawy"),
                true);
  KOLTAR_MEMBER(LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy,
                TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy, this,
                QStringLiteral("Łączny przychód, koszty, dochód lub strata podatnika z działalności gospodarczej na podstawie art. "
                               "44 ust. 7f ustawy"),
                true);
  auto* c1 = C1();
  auto* c2 = C2();
  auto* c3 = C3();
  c3->PITZ_LacznyPrzychArt44Ust7f->PITZ_ppKrajLacznyPrzychArt44Ust7f->FZrodlo = c1->PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB;
  c3->PITZ_LacznyPrzychArt44Ust7f->PITZ_ppZagrLacznyPrzychArt44Ust7f->FZrodlo = c1->PITZ_PrzychodZPITB->PITZ_ppZagrPrzychodZPITB;
  c3->PITZ_LaczneKosztyArt44Ust7f->PITZ_ppKrajLaczneKosztyArt44Ust7f->FZrodlo = c1->PITZ_KosztyZPITB->PITZ_ppKrajKosztyZPITB;
  c3->PITZ_LaczneKosztyArt44Ust7f->PITZ_ppZagrLaczneKosztyArt44Ust7f->FZrodlo = c1->PITZ_KosztyZPITB->PITZ_ppZagrKosztyZPITB;
  // Revenue and costs come unchanged from C.1, but income and loss come from C.2, after the
  // repayment is taken into account. In C.3 income therefore need not equal revenue minus costs.
  c3->PITZ_LacznyDochodArt44Ust7f->FZrodlo = c2->PITZ_DochDGPoDoliczeniuArt44Ust7f;
  c3->PITZ_LacznaStrataArt44Ust7f->FZrodlo = c2->PITZ_StrataDGArt44Ust7f;
}
#undef PITZ_CZESCI

// --- the annex ----------------------------------------------------------------------------------------

TFormularz* TPITZ::GetPITSkala() const {
  // Null for a PIT-36L owner or when the annex has no main form.
  TFormularz* owner = FindContextMainForm();
  return owner && owner->ClassName() == Klasa::PITSkala ? owner : nullptr;
}

// Finds the PIT/B from which the income and loss totals are read, or null if there is none. The
// list depends on the owner and, under PITSkala, on the annex's person.
TPITB* TPITZ::GetPITB() const {
  TFormulDataList* lista = PITZ::ListaPITB(this);
  if (!lista) return nullptr;
  const Wlasciciel w = PITZ::WlascicielZalacznika(this);
  if (w == Wlasciciel::PIT36L) {
    // Under PIT36L a list with only disabled annexes counts as having none; for other owners the
    // plain count decides, so a disabled annex still qualifies there.
    if (lista->CountEnabled() < 1) return nullptr;
  } else if (lista->Count() < 1) {
    return nullptr;
  }
  return dynamic_cast<TPITB*>(lista->GetItem(0));
}

void TPITZ::SetEnabled(bool Value) {
  // Must be computed before the base call, which applies the new state; afterwards the comparison
  // would no longer show a change. Switching during a check pass is deliberately not treated as
  // one, so it triggers no recalculation.
  const bool zmiana = Value != HasState(s_Enabled) && !InCheckPass();
  TZalacznikKogoData::SetEnabled(Value);
  if (!zmiana) return;
  // The list holding the annexes is marked for calculation, since enabling or disabling one
  // changes what it contributes. An annex whose parent is not such a list needs nothing here.
  if (auto* lista = dynamic_cast<TFormulDataList*>(Parent())) lista->SetToCalculate(true);
}

void TPITZ::InitializeChilds() {
  // The base class sets up its own children first; the caption and version set afterwards
  // therefore take precedence over the base ones.
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/Z"));
  SetVersion(QStringLiteral("6a"));
  KOLTAR_MEMBER(Rok, TPITZ_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjneOsobyFizycznej, TDaneIdentyfikacyjneOsobyFizycznej, this,
                QStringLiteral("Dane identyfikacyjne"), true);
  // The shared identification block is narrowed to this annex after it is created: the identifier
  // accepts NIP and not PESEL, and its caption says so.
  DaneIdentyfikacyjneOsobyFizycznej->NrIdent->SetCaption(QStringLiteral("Identyfikator podatkowy NIP"));
  DaneIdentyfikacyjneOsobyFizycznej->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjneOsobyFizycznej->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej,
                TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej, this,
                QStringLiteral("Dane dotyczące pozarolniczej działalności gospodarczej, zwanej dalej \"działalnością "
                               "gospodarczą\""),
                true);
  KOLTAR_MEMBER(PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy,
                TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy, this,
                QStringLiteral("Dane dotyczące doliczenia na podstawie art. 44 ust. 7f ustawy"), true);
}

// Makes the annex class known to the set of forms. A null set is ignored.
void RejestrujPITZ(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITZ>());
}
