/*
 * Builds, calculates and checks the PIT-28/B annex, made of two partnership sections and one
 * totals section. Amounts in a partnership's rate sub-boxes are summed per rate box and then into
 * the partnership's revenue. The taxpayer's boxes multiply a source box by the share percentage,
 * and the totals section adds the two partnerships' taxpayer sub-boxes pair by pair. These links
 * are pointers set while the tree is built, so sources have to be created before the boxes that
 * read them. The list code at the end decides whether a new annex may be added.
 */
#include "forms/pit28b/TPIT28B.h"

#include <cmath>

#include "engine/CheckCRC.h"
#include "engine/TUserMsg.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

using TSekcja = TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki;

// The bytes are decoded as UTF-8, so the literals with Polish letters have to be stored in that
// encoding.
QString U8(const char* p) { return QString::fromUtf8(p); }

// Finds the partnership section around a box. The calculations and checks test the result for
// null; the taxpayer rate boxes in the macro do not, so they may only be created under a section.
TSekcja* Sekcja(const TFormNode* pNode) { return pNode->GetContextClass<TSekcja>(); }

void Dodaj(TFormNode* pNa, TErrorWeight pWaga, const char* pTekst) {
  pNa->AddErr(pWaga, TUserMsg{U8(pTekst), QString()});
}

// The leading spaces matter because Podpole joins its parts without separators. The -ty forms
// agree with the singular Przychód and the -te forms with the plural przychody of the totals.
const char* const kNieobjety = " NIEOBJĘTY ZWOLNIENIEM";
const char* const kObjety = " OBJĘTY ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";
const char* const kNieobjete = " NIEOBJĘTE ZWOLNIENIEM";
const char* const kObjete = " OBJĘTE ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";

// "<poczatek> z Polski <srodek> 3,0%<koniec>"
QString Podpole(const char* pPoczatek, bool pPolska, const char* pSrodek, const char* pStawka, const char* pKoniec) {
  // The middle part brings its own trailing space. A full result reads: Przychód spółki z Polski
  // opodatkowany stawką 3,0% NIEOBJĘTY ZWOLNIENIEM.
  return U8(pPoczatek) + (pPolska ? QStringLiteral(" z Polski ") : QStringLiteral(" z zagranicy ")) + U8(pSrodek) + U8(pStawka) + U8(pKoniec);
}

// The taxpayer's box and its source.
template <class T>
T* Czesc(T* pPole, TPFKwotowe* pZrodlo) {
  // Only the link is stored; the amount is read when the box calculates, so the source may still
  // be empty now but has to live as long as this box uses it. Returning the box lets the call wrap
  // a KOLTAR_MEMBER expression.
  pPole->FZrodlo = pZrodlo;
  return pPole;
}

}  // namespace

// --- the kinds of box ----------------------------------------------------------------------

void TPIT28B_Suma::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Starts without a value instead of at 0, so a box whose sub-boxes hold nothing can stay apart
  // from one that totals 0,00.
  KwotaPola suma;
  for (int i = 0; i < ChildCount(); ++i) {
    // Children of other types are skipped, while a new amount child enters the total with no
    // change here.
    if (auto* pole = dynamic_cast<TPFKwotowe*>(GetChilds(i))) suma = Suma(suma, Kwota(pole));
  }
  UstawKwote(this, suma);
}

// pUdzial is a percentage, not a fraction, and is not limited here. 100,00 zł is 1000000 units,
// and at 33,5% it gives 335000, which is 33,50 zł. The result keeps four decimals instead of whole
// grosze: 10,01 zł at 33,33% is 100100 × 0,3333 = 33363,33, rounded to 33363, or 3,3363 zł.
Currency TPIT28B_CzescPodatnika::Czesc(Currency pKwota, long double pUdzial) {
  // The share as a fraction times the amount in 1/10000 zł; the product is
  // rounded to a whole 1/10000 zł to the nearest, ties to even (the
  // arithmetic unit keeps the floating-point unit in that mode).
  EnsureExtendedRoundToNearest();
  const long double iloczyn = static_cast<long double>(pKwota.Raw()) * (pUdzial / 100.0L);
  // llrint rounds in the current floating-point mode, so the call that sets the mode has to come
  // first. A tie such as 1 unit at 50% (0,5) goes to 0, and 3 units (1,5) go to 2.
  return Currency::FromRaw(std::llrint(iloczyn));
}

void TPIT28B_CzescPodatnika::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TSekcja* s = Sekcja(this);
  if (!s || !FZrodlo) return;
  const long double udzial = s->PIT28B_Udzial->Value();
  const KwotaPola zrodlo = Kwota(FZrodlo);
  // An empty share or source clears the box, while a share typed as 0 gives 0,00 for a filled
  // source. The share value is read above but is used only once it is known to be filled.
  if (s->PIT28B_Udzial->Empty() || !zrodlo) {
    UstawKwote(this, std::nullopt);
    return;
  }
  UstawKwote(this, Czesc(*zrodlo, udzial));
}

void TPIT28B_Razem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Both links are needed; with one missing the base result stays. The macro below sets them in
  // pairs, FZrodlo1 from partnership 1 and FZrodlo2 from the same sub-box of partnership 2, so
  // 30,00 and 12,50 give 42,50.
  if (FZrodlo1 && FZrodlo2) UstawKwote(this, Suma(Kwota(FZrodlo1), Kwota(FZrodlo2)));
}

void TPIT28B_PrzychSP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TSekcja* s = Sekcja(this);
  if (!s) return;
  KwotaPola suma;
  // The rate boxes are siblings in the section, not children of this box, so the child loop of
  // TPIT28B_Suma would not find them. Each is already a total of its own sub-boxes, which are
  // therefore not added again.
  for (TPFKwotowe* p : s->PrzychodyStawek()) suma = Suma(suma, Kwota(p));
  UstawKwote(this, suma);
}

// --- section checks ------------------------------------------------------------------------

void TPIT28B_NIPSP::DoCheck() {
  TPFTekst240::DoCheck();
  TSekcja* s = Sekcja(this);
  if (!s) return;
  // A missing NIP is reported only in the all-errors mode and only when the section has something
  // else in it, so an unused second partnership draws nothing. A wrong NIP is reported in both
  // modes, at errMid.
  if (Empty()) {
    if (CheckAllErrors() && s->DaneSpolki(true, false, true)) {
      Dodaj(this, errLow, "Nie podano identyfikatora podatkowego NIP spółki.");
    }
  } else if (!CheckNIP(GetValue())) {
    Dodaj(this, errMid, "Wpisano błędny NIP.");
  }
}

void TPIT28B_Udzial::DoCheck() {
  TPFDouble::DoCheck();
  TSekcja* s = Sekcja(this);
  if (!s) return;
  if (Empty()) {
    if (CheckAllErrors() && s->DaneSpolki(true, true, false)) {
      Dodaj(this, errLow, "Nie podano udziału podatnika w przychodach spółki.");
    }
  } else if (GetValue() < 0) {
    // Both ends of the range are accepted: 0 and 100 draw nothing, 100,01 does. The check only
    // reports; the taxpayer's boxes are still calculated from the value as typed.
    Dodaj(this, errMid, "Wpisany procent udziału nie może być ujemny.");
  } else if (GetValue() > 100) {
    Dodaj(this, errMid, "Wpisany procent udziału przekracza 100.");
  }
}

void TPIT28B_NazwaSpolki::DoCheck() {
  TPFTekst::DoCheck();
  TSekcja* s = Sekcja(this);
  if (s && CheckAllErrors() && Empty() && s->DaneSpolki(false, true, true)) {
    Dodaj(this, errLow, "Nie podano nazwy pełnej spółki.");
  }
}

// The finding concerns the whole section but is attached to this single box. It fires when a name,
// NIP or share is given and no rate box holds an amount: DaneStawek is false at that point, so
// DaneSpolki can be true only through those three fields.
void TPIT28B_PierwszePodpole::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TSekcja* s = Sekcja(this);
  if (s && CheckAllErrors() && !s->DaneStawek() && s->DaneSpolki(true, true, true)) {
    Dodaj(this, errLow, "Nie podano przychodu spółki opodatkowanego wg poszczególnych stawek.");
  }
}

// --- the rate boxes ----------------------------------------------------------------------------

#define PIT28B_STAWKA_INIT(K, Stawka)                                                                                  \
  void TPIT28B_Przych##K::InitializeChilds() {                                                                         \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    const char* srodek = "opodatkowany stawką ";                                                                       \
    KOLTAR_MEMBER(PIT28B_pp1Przych##K##Polska, TPIT28B_pp1Przych##K##Polska, this,                                     \
                  Podpole("Przychód spółki", true, srodek, Stawka, kNieobjety), true);                                 \
    KOLTAR_MEMBER(PIT28B_pp1Przych##K##Zagranica, TPIT28B_pp1Przych##K##Zagranica, this,                               \
                  Podpole("Przychód spółki", false, srodek, Stawka, kNieobjety), true);                                \
    KOLTAR_MEMBER(PIT28B_pp2Przych##K##Polska, TPIT28B_pp2Przych##K##Polska, this,                                     \
                  Podpole("Przychód spółki", true, srodek, Stawka, kObjety), true);                                    \
    KOLTAR_MEMBER(PIT28B_pp2Przych##K##Zagranica, TPIT28B_pp2Przych##K##Zagranica, this,                               \
                  Podpole("Przychód spółki", false, srodek, Stawka, kObjety), true);                                   \
  }                                                                                                                    \
  void TPIT28B_Przych##K##art17::InitializeChilds() {                                                                  \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    const char* srodek = "określony przez organ podatkowy na podstawie art. 17 ustawy ze stawką ";                     \
    KOLTAR_MEMBER(PIT28B_ppPrzych##K##art17Polska, TPIT28B_ppPrzych##K##art17Polska, this,                             \
                  Podpole("Przychód spółki", true, srodek, Stawka, ""), true);                                         \
    KOLTAR_MEMBER(PIT28B_ppPrzych##K##art17Zagranica, TPIT28B_ppPrzych##K##art17Zagranica, this,                       \
                  Podpole("Przychód spółki", false, srodek, Stawka, ""), true);                                        \
  }                                                                                                                    \
  void TPIT28B_PrzychPodatnika##K::InitializeChilds() {                                                                \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    const std::array<TPFKwotowe*, 4> z = Sekcja(this)->PIT28B_Przych##K->Podpola();                                    \
    const char* srodek = "przypadający na podatnika opodatkowany stawką ";                                             \
    Czesc(KOLTAR_MEMBER(PIT28B_pp1PrzychPodatnika##K##Polska, TPIT28B_pp1PrzychPodatnika##K##Polska, this,             \
                        Podpole("Przychód", true, srodek, Stawka, kNieobjety), true),                                  \
          z[0]);                                                                                                       \
    Czesc(KOLTAR_MEMBER(PIT28B_pp1PrzychPodatnika##K##Zagranica, TPIT28B_pp1PrzychPodatnika##K##Zagranica, this,       \
                        Podpole("Przychód", false, srodek, Stawka, kNieobjety), true),                                 \
          z[1]);                                                                                                       \
    Czesc(KOLTAR_MEMBER(PIT28B_pp2PrzychPodatnika##K##Polska, TPIT28B_pp2PrzychPodatnika##K##Polska, this,             \
                        Podpole("Przychód", true, srodek, Stawka, kObjety), true),                                     \
          z[2]);                                                                                                       \
    Czesc(KOLTAR_MEMBER(PIT28B_pp2PrzychPodatnika##K##Zagranica, TPIT28B_pp2PrzychPodatnika##K##Zagranica, this,       \
                        Podpole("Przychód", false, srodek, Stawka, kObjety), true),                                    \
          z[3]);                                                                                                       \
  }                                                                                                                    \
  void TPIT28B_PrzychPodatnika##K##art17::InitializeChilds() {                                                         \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    const std::array<TPFKwotowe*, 2> z = Sekcja(this)->PIT28B_Przych##K##art17->Podpola();                             \
    const char* srodek =                                                                                               \
        "przypadający na podatnika określony przez organ podatkowy na podstawie art. 17 ustawy ze stawką ";            \
    Czesc(KOLTAR_MEMBER(PIT28B_ppPrzychPodatnika##K##art17Polska, TPIT28B_ppPrzychPodatnika##K##art17Polska, this,     \
                        Podpole("Przychód spółki", true, srodek, Stawka, ""), true),                                   \
          z[0]);                                                                                                       \
    Czesc(KOLTAR_MEMBER(PIT28B_ppPrzychPodatnika##K##art17Zagranica, TPIT28B_ppPrzychPodatnika##K##art17Zagranica,     \
                        this, Podpole("Przychód spółki", false, srodek, Stawka, ""), true),                            \
          z[1]);                                                                                                       \
  }                                                                                                                    \
  void TPIT28B_RazemPrzychPodatnika##K::InitializeChilds() {                                                           \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    TPIT28B* b = GetContextClass<TPIT28B>();                                                                           \
    const std::array<TPFKwotowe*, 4> z1 = b->Spolka(1)->PIT28B_PrzychPodatnika##K->Podpola();                          \
    const std::array<TPFKwotowe*, 4> z2 = b->Spolka(2)->PIT28B_PrzychPodatnika##K->Podpola();                          \
    const char* srodek = "przypadające na podatnika opodatkowane stawką ";                                             \
    KOLTAR_MEMBER(PIT28B_pp1RazemPrzychPodatnika##K##Polska, TPIT28B_pp1RazemPrzychPodatnika##K##Polska, this,         \
                  Podpole("Razem przychody", true, srodek, Stawka, kNieobjete), true);                                 \
    KOLTAR_MEMBER(PIT28B_pp1RazemPrzychPodatnika##K##Zagranica, TPIT28B_pp1RazemPrzychPodatnika##K##Zagranica, this,   \
                  Podpole("Razem przychody", false, srodek, Stawka, kNieobjete), true);                                \
    KOLTAR_MEMBER(PIT28B_pp2RazemPrzychPodatnika##K##Polska, TPIT28B_pp2RazemPrzychPodatnika##K##Polska, this,         \
                  Podpole("Razem przychody", true, srodek, Stawka, kObjete), true);                                    \
    KOLTAR_MEMBER(PIT28B_pp2RazemPrzychPodatnika##K##Zagranica, TPIT28B_pp2RazemPrzychPodatnika##K##Zagranica, this,   \
                  Podpole("Razem przychody", false, srodek, Stawka, kObjete), true);                                   \
    const std::array<TPFKwotowe*, 4> r = Podpola();                                                                    \
    for (int i = 0; i < 4; ++i) {                                                                                      \
      auto* p = static_cast<TPIT28B_Razem*>(r[i]);                                                                     \
      p->FZrodlo1 = z1[i];                                                                                             \
      p->FZrodlo2 = z2[i];                                                                                             \
    }                                                                                                                  \
  }                                                                                                                    \
  void TPIT28B_RazemPrzychPodatnika##K##art17::InitializeChilds() {                                                    \
    TPIT28B_Suma::InitializeChilds();                                                                                  \
    TPIT28B* b = GetContextClass<TPIT28B>();                                                                           \
    const std::array<TPFKwotowe*, 2> z1 = b->Spolka(1)->PIT28B_PrzychPodatnika##K##art17->Podpola();                   \
    const std::array<TPFKwotowe*, 2> z2 = b->Spolka(2)->PIT28B_PrzychPodatnika##K##art17->Podpola();                   \
    const char* srodek =                                                                                               \
        "przypadające na podatnika określone przez organ podatkowy na podstawie art. 17 ustawy ze stawką ";            \
    KOLTAR_MEMBER(PIT28B_ppRazemPrzychPodatnika##K##art17Polska, TPIT28B_ppRazemPrzychPodatnika##K##art17Polska, this, \
                  Podpole("Razem przychody spółki", true, srodek, Stawka, ""), true);                                  \
    KOLTAR_MEMBER(PIT28B_ppRazemPrzychPodatnika##K##art17Zagranica, TPIT28B_ppRazemPrzychPodatnika##K##art17Zagranica, \
                  this, Podpole("Razem przychody spółki", false, srodek, Stawka, ""), true);                           \
    const std::array<TPFKwotowe*, 2> r = Podpola();                                                                    \
    for (int i = 0; i < 2; ++i) {                                                                                      \
      auto* p = static_cast<TPIT28B_Razem*>(r[i]);                                                                     \
      p->FZrodlo1 = z1[i];                                                                                             \
      p->FZrodlo2 = z2[i];                                                                                             \
    }                                                                                                                  \
  }

// Each expansion defines InitializeChilds for six classes: the partnership, taxpayer and totals
// box of a rate, each in a plain version with four sub-boxes and an art17 version with two. K is
// the rate times ten and is pasted into class and member names; Stawka is only label text. The
// arrays from Podpola are paired by index, so its order has to be pp1 Polska, pp1 Zagranica, pp2
// Polska, pp2 Zagranica, as created here; another order would link foreign amounts to Polish
// boxes.
PIT28B_STAWKA_INIT(30, "3,0%")
PIT28B_STAWKA_INIT(55, "5,5%")
PIT28B_STAWKA_INIT(85, "8,5%")
PIT28B_STAWKA_INIT(100, "10%")
PIT28B_STAWKA_INIT(170, "17%")
PIT28B_STAWKA_INIT(200, "20%")
#undef PIT28B_STAWKA_INIT

// --- the partnership section ---------------------------------------------------------------

std::array<TPFKwotowe*, 12> TSekcja::PrzychodyStawek() const {
  // Twelve rate totals, six plain and six art17. A rate left out here would be missing both from
  // the partnership's revenue and from the test for given data, as both walk this list.
  return {PIT28B_Przych30,      PIT28B_Przych55,       PIT28B_Przych85,       PIT28B_Przych100,
          PIT28B_Przych170,     PIT28B_Przych200,      PIT28B_Przych30art17,  PIT28B_Przych55art17,
          PIT28B_Przych85art17, PIT28B_Przych100art17, PIT28B_Przych170art17, PIT28B_Przych200art17};
}

// Maps an index to a rate: 0 is 3,0%, 1 is 5,5%, 2 is 8,5%, 3 is 10%, 4 is 17%. The result holds
// the four plain sub-boxes and then the two art17 ones. Podatnika and the totals section's Stawka
// use the same numbering, so one index picks the same rate in all three.
TPIT28B_PodpolaStawki TSekcja::Spolki(int pStawka) const {
  switch (pStawka) {
    case 0:
      return {PIT28B_Przych30->Podpola(), PIT28B_Przych30art17->Podpola()};
    case 1:
      return {PIT28B_Przych55->Podpola(), PIT28B_Przych55art17->Podpola()};
    case 2:
      return {PIT28B_Przych85->Podpola(), PIT28B_Przych85art17->Podpola()};
    case 3:
      return {PIT28B_Przych100->Podpola(), PIT28B_Przych100art17->Podpola()};
    case 4:
      return {PIT28B_Przych170->Podpola(), PIT28B_Przych170art17->Podpola()};
    // 5 and every other value land on 20%; an index out of range is not rejected.
    default:
      return {PIT28B_Przych200->Podpola(), PIT28B_Przych200art17->Podpola()};
  }
}

TPIT28B_PodpolaStawki TSekcja::Podatnika(int pStawka) const {
  switch (pStawka) {
    case 0:
      return {PIT28B_PrzychPodatnika30->Podpola(), PIT28B_PrzychPodatnika30art17->Podpola()};
    case 1:
      return {PIT28B_PrzychPodatnika55->Podpola(), PIT28B_PrzychPodatnika55art17->Podpola()};
    case 2:
      return {PIT28B_PrzychPodatnika85->Podpola(), PIT28B_PrzychPodatnika85art17->Podpola()};
    case 3:
      return {PIT28B_PrzychPodatnika100->Podpola(), PIT28B_PrzychPodatnika100art17->Podpola()};
    case 4:
      return {PIT28B_PrzychPodatnika170->Podpola(), PIT28B_PrzychPodatnika170art17->Podpola()};
    default:
      return {PIT28B_PrzychPodatnika200->Podpola(), PIT28B_PrzychPodatnika200art17->Podpola()};
  }
}

// Looks at the rate totals, not at the typed sub-boxes, so an amount just typed counts only once
// its total has been calculated.
bool TSekcja::DaneStawek() {
  for (TPFKwotowe* p : PrzychodyStawek()) {
    if (!p->Empty()) return true;
  }
  return false;
}

// The flags say which identifying fields count, so a field can ask whether anything other than
// itself is given. Revenue counts whatever the flags are: DaneSpolki(true, false, true) with only
// a NIP filled is false, and becomes true as soon as a rate box has an amount.
bool TSekcja::DaneSpolki(bool pNazwa, bool pNIP, bool pUdzial) {
  if (pNazwa && !PIT28B_NazwaSpolki->Empty()) return true;
  if (pNIP && !PIT28B_NIPSP->Empty()) return true;
  if (pUdzial && !PIT28B_Udzial->Empty()) return true;
  return DaneStawek();
}

// Creation order carries meaning: a member's children exist as soon as KOLTAR_MEMBER is done, and
// the taxpayer boxes look up their sources while being created. The partnership's boxes therefore
// come first; a taxpayer box moved above its source would read a member that is not set yet.
void TSekcja::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT28B_NazwaSpolki, TPIT28B_NazwaSpolki, this, QStringLiteral("Nazwa pełna spółki"), true);
  KOLTAR_MEMBER(PIT28B_NIPSP, TPIT28B_NIPSP, this, QStringLiteral("Identyfikator podatkowy NIP spółki"), true);
  KOLTAR_MEMBER(PIT28B_Udzial, TPIT28B_Udzial, this, QStringLiteral("Udział podatnika w przychodach spółki"), true);
  // May stand ahead of the rate boxes it sums because it reads them only when calculating, but it
  // has to precede PIT28B_PrzychPodatnika, which links to it.
  KOLTAR_MEMBER(PIT28B_PrzychSP, TPIT28B_PrzychSP, this, QStringLiteral("Przychód spółki"), true);
  const QString stawka = QStringLiteral("Przychód spółki opodatkowany według stawki: ");
  KOLTAR_MEMBER(PIT28B_Przych30, TPIT28B_Przych30, this, stawka + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_Przych55, TPIT28B_Przych55, this, stawka + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_Przych85, TPIT28B_Przych85, this, stawka + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_Przych100, TPIT28B_Przych100, this, stawka + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_Przych170, TPIT28B_Przych170, this, stawka + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_Przych200, TPIT28B_Przych200, this, stawka + QStringLiteral("20%"), true);
  const QString art17 = QStringLiteral("Przychód określony na podstawie art. 17 ustawy według stawki ");
  KOLTAR_MEMBER(PIT28B_Przych30art17, TPIT28B_Przych30art17, this, art17 + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_Przych55art17, TPIT28B_Przych55art17, this, art17 + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_Przych85art17, TPIT28B_Przych85art17, this, art17 + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_Przych100art17, TPIT28B_Przych100art17, this, art17 + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_Przych170art17, TPIT28B_Przych170art17, this, art17 + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_Przych200art17, TPIT28B_Przych200art17, this, art17 + QStringLiteral("20%"), true);
  // The taxpayer's total is the share of the partnership's total, not the sum of the taxpayer's
  // rate boxes, so the two can differ by rounding. Three amounts of 0,01 zł (100 units) at 33,33%
  // give 33 units each, 99 together, while 300 units give 99,99, rounded to 100.
  Czesc(KOLTAR_MEMBER(PIT28B_PrzychPodatnika, TPIT28B_PrzychPodatnika, this, QStringLiteral("Przychód przypadający na podatnika"),
                      true),
        PIT28B_PrzychSP);
  const QString pod = QStringLiteral("Przychód przypadający na podatnika opodatkowany według stawki: ");
  // Each of these links its four sub-boxes one by one to the matching partnership sub-boxes, so
  // the share is applied at sub-box level and the rate box adds up the rounded results.
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika30, TPIT28B_PrzychPodatnika30, this, pod + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika55, TPIT28B_PrzychPodatnika55, this, pod + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika85, TPIT28B_PrzychPodatnika85, this, pod + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika100, TPIT28B_PrzychPodatnika100, this, pod + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika170, TPIT28B_PrzychPodatnika170, this, pod + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika200, TPIT28B_PrzychPodatnika200, this, pod + QStringLiteral("20%"), true);
  const QString podArt17 =
      QStringLiteral("Przychód przypadający na podatnika określony na podstawie art. 17 ustawy według stawki ");
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika30art17, TPIT28B_PrzychPodatnika30art17, this, podArt17 + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika55art17, TPIT28B_PrzychPodatnika55art17, this, podArt17 + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika85art17, TPIT28B_PrzychPodatnika85art17, this, podArt17 + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika100art17, TPIT28B_PrzychPodatnika100art17, this, podArt17 + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika170art17, TPIT28B_PrzychPodatnika170art17, this, podArt17 + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_PrzychPodatnika200art17, TPIT28B_PrzychPodatnika200art17, this, podArt17 + QStringLiteral("20%"), true);
}

// --- the totals section ----------------------------------------------------------------------

TPIT28B_PodpolaStawki TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki::Stawka(int pStawka) const {
  switch (pStawka) {
    case 0:
      return {PIT28B_RazemPrzychPodatnika30->Podpola(), PIT28B_RazemPrzychPodatnika30art17->Podpola()};
    case 1:
      return {PIT28B_RazemPrzychPodatnika55->Podpola(), PIT28B_RazemPrzychPodatnika55art17->Podpola()};
    case 2:
      return {PIT28B_RazemPrzychPodatnika85->Podpola(), PIT28B_RazemPrzychPodatnika85art17->Podpola()};
    case 3:
      return {PIT28B_RazemPrzychPodatnika100->Podpola(), PIT28B_RazemPrzychPodatnika100art17->Podpola()};
    case 4:
      return {PIT28B_RazemPrzychPodatnika170->Podpola(), PIT28B_RazemPrzychPodatnika170art17->Podpola()};
    default:
      return {PIT28B_RazemPrzychPodatnika200->Podpola(), PIT28B_RazemPrzychPodatnika200art17->Podpola()};
  }
}

// The boxes made here reach through the annex to both partnership sections and take pointers to
// their taxpayer sub-boxes, so both sections have to be complete before this one is created.
void TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki::InitializeChilds() {
  TFormNode::InitializeChilds();
  const QString r = QStringLiteral("Razem przychody przypadające na podatnika opodatkowane według stawki: ");
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika30, TPIT28B_RazemPrzychPodatnika30, this, r + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika55, TPIT28B_RazemPrzychPodatnika55, this, r + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika85, TPIT28B_RazemPrzychPodatnika85, this, r + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika100, TPIT28B_RazemPrzychPodatnika100, this, r + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika170, TPIT28B_RazemPrzychPodatnika170, this, r + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika200, TPIT28B_RazemPrzychPodatnika200, this, r + QStringLiteral("20%"), true);
  const QString a =
      QStringLiteral("Razem przychody przypadające na podatnika określone na podstawie art. 17 ustawy według stawki: ");
  // The art17 totals stay apart from the plain ones; no box in this section adds the two kinds or
  // the rates together.
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika30art17, TPIT28B_RazemPrzychPodatnika30art17, this, a + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika55art17, TPIT28B_RazemPrzychPodatnika55art17, this, a + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika85art17, TPIT28B_RazemPrzychPodatnika85art17, this, a + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika100art17, TPIT28B_RazemPrzychPodatnika100art17, this, a + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika170art17, TPIT28B_RazemPrzychPodatnika170art17, this, a + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28B_RazemPrzychPodatnika200art17, TPIT28B_RazemPrzychPodatnika200art17, this, a + QStringLiteral("20%"), true);
}

// --- box 6 ------------------------------------------------------------------------------------

void TPIT28B_LiczbaSklZalacznikowPIT28B::DoCalculate() {
  TABSLiczba::DoCalculate();
  // The list is looked for as the parent of the annex's form. With no form or another kind of
  // parent the cast yields null, and the value left by the base calculation stays.
  auto* lista = dynamic_cast<TFormulDataList*>(GetContextForm() ? GetContextForm()->Parent() : nullptr);
  if (lista) SetValue(lista->CountEnabled());
}

// An empty box returns no error here because DoCheck deals with a missing number. A filled one
// gets a new error object, which the caller then owns.
std::unique_ptr<TError> TPIT28B_LiczbaSklZalacznikowPIT28B::ValueNotEqualMessage() {
  if (Empty()) return nullptr;
  return std::make_unique<TError>(errHigh, TUserMsg{QStringLiteral("Podano liczbę składanych załączników PIT-28/B niezgodną z "
                                                                   "ilością faktycznie załączonych."),
                                                    QString()});
}

void TPIT28B_LiczbaSklZalacznikowPIT28B::DoCheck() {
  TABSLiczba::DoCheck();
  if (CheckAllErrors() && Empty()) Dodaj(this, errLow, "Nie podano liczby składanych załączników PIT-28/B.");
}

// --- the annex ---------------------------------------------------------------------------------

void TPIT28B::SetEnabled(bool Value) {
  // Worked out before the base call, which may change the state being compared. Setting the same
  // value again and calls during a check pass do not count as a change.
  const bool zmiana = Value != HasState(s_Enabled) && !InCheckPass();
  TZalacznikKogoData::SetEnabled(Value);
  if (!zmiana) return;
  // Box 6 shows the list's count of enabled annexes, so switching one makes that number stale on
  // the others too. Marking the whole list for calculation, not just this annex, lets them all
  // count again.
  if (auto* lista = dynamic_cast<TFormulDataList*>(Parent())) lista->SetToCalculate(true);
}

void TPIT28B::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-28/B"));
  SetVersion(QStringLiteral("14"));
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // DaneIdentyfikacyjne is already built with its children here, so its identifier can be set up
  // at once: this annex takes a NIP and no PESEL, and the caption is changed to match.
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  DaneIdentyfikacyjne->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(
      QStringLiteral("Identyfikator podatkowy NIP"));
  KOLTAR_MEMBER(Rok, TPIT28B_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PIT28B_LiczbaSklZalacznikowPIT28B, TPIT28B_LiczbaSklZalacznikowPIT28B, this,
                QStringLiteral("Liczba składanych załączników PIT-28/B"), true);
  KOLTAR_MEMBER(PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1, TSekcja, this,
                QStringLiteral("Dane dotyczące spółki i dane dotyczące przychodów spółki 1"), true);
  KOLTAR_MEMBER(PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2, TSekcja, this,
                QStringLiteral("Dane dotyczące spółki i dane dotyczące przychodów spółki 2"), true);
  // Has to stay after both partnership sections, since its boxes link to their taxpayer sub-boxes
  // while being created.
  KOLTAR_MEMBER(PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki,
                TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki, this,
                QStringLiteral("Razem przychody z działalności prowadzonej w formie spółki (spółek) osób fizycznych opodatkowane "
                               "według poszczególnych stawek"),
                true);
}

// --- the list ---------------------------------------------------------------------------------

QString TPITy28B::Niedozwolone() { return QStringLiteral("Niedozwolone przy danym rodzaju rozliczenia"); }

TFormNode* TPITy28B::Dodaj() {
  // Cleared first so that a code left from an earlier refusal is not taken for the result of this
  // call.
  SetLastError(0, QString());
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  // A saved annex comes back under any kind: the rule guards new annexes.
  const bool odtwarzanie = FOdtwarzanie || GlobalSettings()->LoadingData();
  // Either the list's own flag or a global load is enough to skip the rule; otherwise an annex
  // saved before the kind was changed would be refused on loading.
  if (!odtwarzanie) {
    const TEnumRodzajRozliczenia rodzaj = set->_RodzajRozliczenia();
    // Two kinds refuse a new annex, the single parent and spouses together; rroPodatnika and
    // rroMalzonkowOsobno go on to DodajZalacznik. The kind is read at each call, and annexes
    // already on the list are not touched here.
    if (rodzaj == rroOsobySamotnieWychowujacejDziecko || rodzaj == rroMalzonkowRazem) {
      return Odmowa(2, Niedozwolone());
    }
  }
  return DodajZalacznik();
}
