/*
 * Builds the PIT-28 return as a tree of boxes, fills the revenue boxes and checks the boxes about
 * annexes. Amounts start in the enabled PIT-28/A and PIT-28/B annexes, go into the boxes of a
 * rate, and from there into section sums, group totals, joint sums per rate and percentage shares.
 * The InitializeChilds methods wire this path with functions that pick a box of an annex and with
 * lists of component boxes. The joint sections take pointers from the source sections, so they
 * have to be created later. The annex lists keep PIT/D and PIT-2K consistent.
 */
#include "forms/pit28/TPIT28.h"

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "engine/TUserMsg.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
namespace Klasa = Tq2017::Klasa;

namespace {

// Separates the printed lines inside one caption, for instance the rate from the NIEOBJĘTE
// ZWOLNIENIEM line under it.
const QString kCRLF = QStringLiteral("\r\n");

// The messages hold Polish letters, so a narrow literal has to be decoded as UTF-8; a Latin-1
// conversion would garble them.
QString U8(const char* p) { return QString::fromUtf8(p); }
// Two overloads let a caller pass a ready QString or a narrow literal; both leave the second field
// of TUserMsg empty.
TUserMsg Msg(const QString& p) { return TUserMsg{p, QString()}; }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }

// Makes an error whose text is already complete, with no place left for an argument. The caller
// owns the result; the ValueNotEqualMessage methods hand it on as their answer.
std::unique_ptr<TError> Komunikat(TErrorWeight pWaga, const QString& pTekst) {
  return std::make_unique<TError>(pWaga, Msg(pTekst));
}
// The box number is the single format argument, so a text passed here needs exactly one %s. For
// box 20 the words "Do poz. %s" are meant to read "Do poz. 20".
std::unique_ptr<TError> KomunikatPoz(TErrorWeight pWaga, const char* pTekst, const QString& pPoz) {
  return std::make_unique<TError>(pWaga, Msg(pTekst), std::initializer_list<TFormatArg>{pPoz});
}

// The caption of an additions box: the returned deductions of art. 21
// ust. 2a added to the revenue of the box named.
QString Doliczenia(const TPoleFormularza* pPole) {
  // The number is read from pPole while the caption is being built, so pPole must exist by then
  // and must not be null. The 8,5% section of art. 17 passes one of its own boxes, because it has
  // two additions boxes to tell apart; the other sections pass themselves.
  return QStringLiteral("Doliczenia do przychodu z tytułów wymienionych w art. 21 ust. 2a ustawy (tj. otrzymania zwrotu "
                        "uprzednio odliczonych ...), uprzednio odliczone od przychodów wymienionych dla poz. ") +
         pPole->NumerPola() + QStringLiteral(" na tym zeznaniu");
}

// Makes PIT-28/A a source of the box. The function is stored and called later, once per annex, so
// no annex has to exist yet. FPoleB is not touched, and TPIT28_ZZalacznikow reads an unset
// function as "this kind of annex feeds nothing".
void PoleA(TPIT28_ZZalacznikow* pPole, TPolePIT28A pA) { pPole->FPoleA = pA; }
// The same for PIT-28/B, used by the partnership (SP) sections.
void PoleB(TPIT28_ZZalacznikow* pPole, TPolePIT28B pB) { pPole->FPoleB = pB; }
// For the art. 17 boxes that both kinds of annex feed. The box then adds the amounts of both, and
// its message speaks of PIT-28/A and/or PIT-28/B.
void PoleAB(TPIT28_ZZalacznikow* pPole, TPolePIT28A pA, TPolePIT28B pB) {
  pPole->FPoleA = pA;
  pPole->FPoleB = pB;
}
// Replaces the component list rather than adding to it, so a second run does not count a box
// twice. The list holds plain pointers to boxes of other sections, which must live as long as the
// total does.
void Skladniki(TPIT28_SumaPol* pPole, std::initializer_list<TPFKwotowe*> pSkladniki) {
  pPole->FSkladniki.assign(pSkladniki);
}

// Finds the return that a node belongs to. The answer can be null, and the code that uses it tests
// for that.
TPIT28* Zeznanie(const TFormNode* pNode) { return pNode->GetContextClass<TPIT28>(); }

// Counts the annexes that are switched on. A list that does not exist counts as zero, the same as
// an empty one.
int Aktywne(TFormulDataList* pLista) { return pLista ? pLista->CountEnabled() : 0; }

// The enabled annexes of a list, in list order.
template <class T, class F>
void ZaAktywnych(TFormulDataList* pLista, F pF) {
  // A missing list is treated as an empty one: pF is not called, and a sum built with it stays as
  // it was.
  if (!pLista) return;
  // The count is read once before the loop, so pF must not add or remove annexes while the loop
  // runs.
  const int n = pLista->Count();
  for (int i = 0; i < n; ++i) {
    TFormNode* item = pLista->GetItem(i);
    // A switched-off annex stays in the list and in Count(), but it adds nothing to the return.
    // The annex counts for PIT/O, PIT-28/A and PIT-28/B follow the same rule through Aktywne.
    if (!item->Enabled()) continue;
    // An item of another class is passed over, so pF can rely on a non-null pointer of the right
    // type.
    if (auto* t = dynamic_cast<T*>(item)) pF(t);
  }
}

// An option that was not created counts as not chosen, which spares the callers a null test.
bool Wybrana(TEnumItem* pOpcja) { return pOpcja && pOpcja->GetValue(); }

}  // namespace

// --- the kinds of the revenue boxes -------------------------------------------------------

void TPIT28_Suma::DoCalculate() {
  // A section amount is the sum of its own children, whatever they are, so no list of components
  // has to be kept. With 1000 from Poland, 200 from abroad, 0 in both exempt boxes and 50 of
  // additions the section shows 1250.
  TKwota2Nieujemna::DoCalculate();
  KwotaPola suma;
  // Direct children alone are visited, not their children. A child that is not an amount box fails
  // the cast and is skipped, so captions or choices could hang here without changing the sum.
  for (int i = 0; i < ChildCount(); ++i) {
    if (auto* pole = dynamic_cast<TPFKwotowe*>(GetChilds(i))) suma = Suma(suma, Kwota(pole));
  }
  // The result is written in one step after the loop, so no partial sum is ever put in the box.
  UstawKwote(this, suma);
}

// Adds the boxes listed in FSkladniki, which may stand anywhere in the return. The list is filled
// while the tree is built, by Skladniki or by the table of totals in TPIT28::InitializeChilds; a
// total left out of both would have nothing to add.
void TPIT28_SumaPol::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  KwotaPola suma;
  // The order of the components does not matter, but a box listed twice would be counted twice.
  for (TPFKwotowe* p : FSkladniki) suma = Suma(suma, Kwota(p));
  UstawKwote(this, suma);
}

// Carries amounts from the annexes to the return: the box is the sum of one chosen box over the
// enabled annexes. Two enabled PIT-28/A annexes with 100 and 250 and a switched-off one with 40
// give 350.
void TPIT28_ZZalacznikow::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT28* f = Zeznanie(this);
  // Without a return there are no annex lists to read, so the box is left as the base calculation
  // left it.
  if (!f) return;
  KwotaPola suma;
  // Both sources add to the same running sum. A box wired by PoleA takes this step alone, one
  // wired by PoleB the next step alone, and one wired by PoleAB takes both.
  if (FPoleA) ZaAktywnych<TPIT28A>(f->PIT28_PITy28A, [&](TPIT28A* a) { suma = Suma(suma, Kwota(FPoleA(a))); });
  if (FPoleB) ZaAktywnych<TPIT28B>(f->PIT28_PITy28B, [&](TPIT28B* b) { suma = Suma(suma, Kwota(FPoleB(b))); });
  UstawKwote(this, suma);
}

// Tells the user that the amount has to come from an annex and not be typed here. The text depends
// on two things: which kinds of annex feed the box, and whether an enabled one is attached.
// Attached means "fill in the annex"; not attached means "attach it first, then fill it in".
std::unique_ptr<TError> TPIT28_ZZalacznikow::ValueNotEqualMessage() {
  TPIT28* f = Zeznanie(this);
  // True when the box reads PIT-28/A and at least one such annex is enabled. A switched-off annex
  // counts as not attached, in line with the sum, which skips it too.
  const bool a = f && FPoleA && Aktywne(f->PIT28_PITy28A) > 0;
  const bool b = f && FPoleB && Aktywne(f->PIT28_PITy28B) > 0;
  if (FPoleA && FPoleB) {
    // One annex of either kind is enough for the "fill in" text. With an enabled PIT-28/B and no
    // PIT-28/A, a is false and b is true, so the user is asked to fill in the annexes and not to
    // attach them.
    return a || b ? KomunikatPoz(errHigh,
                                 "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/A i/lub "
                                 "PIT-28/B. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT-28/A i/lub "
                                 "PIT-28/B.",
                                 NumerPola())
                  : KomunikatPoz(errHigh,
                                 "Nie załączono załącznika(-ów) PIT-28/A i/lub PIT-28/B. Do poz. %s zostanie "
                                 "przeniesiona kwota z załącznika(-ów) PIT-28/A i/lub PIT-28/B - proszę załączyć "
                                 "PIT-28/A i/lub PIT-28/B oraz wypełnić na nim odpowiednie pozycje.",
                                 NumerPola());
  }
  // The case of both sources has returned above, so here PIT-28/A is the single source.
  if (FPoleA) {
    return a ? KomunikatPoz(errHigh,
                            "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/A. Proszę "
                            "wypełnić odpowiednie pozycje w załączniku(-ach) PIT-28/A.",
                            NumerPola())
             : KomunikatPoz(errHigh,
                            "Nie załączono załącznika(-ów) PIT-28/A. Do poz. %s zostanie przeniesiona kwota z "
                            "załącznika(-ów) PIT-28/A - proszę załączyć PIT-28/A i wypełnić na nim odpowiednie "
                            "pozycje.",
                            NumerPola());
  }
  // What remains is a box fed by PIT-28/B. A box with neither function set would end here as well
  // and get the text about a missing PIT-28/B, so a box of this type needs its function before it
  // can be checked.
  return b ? KomunikatPoz(errHigh,
                          "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/B. Proszę "
                          "wypełnić odpowiednie pozycje w załączniku(-ach) PIT-28/B.",
                          NumerPola())
           : KomunikatPoz(errHigh,
                          "Nie załączono załącznika(-ów) PIT-28/B. Do poz. %s zostanie przeniesiona kwota z "
                          "załącznika(-ów) PIT-28/B - proszę załączyć PIT-28/B i wypełnić na nim odpowiednie "
                          "pozycje.",
                          NumerPola());
}

// Share of one base in all revenue, in percent. The whole is the joint grand total plus the grand
// total of art. 17, so the shares of both groups have a common denominator. A base of 25 000
// against totals of 80 000 and 20 000 gives 25 000 / 100 000 * 100 = 25.
void TPIT28_Udzial::DoCalculate() {
  TPFProcent::DoCalculate();
  TPIT28* f = Zeznanie(this);
  // A share box without its FBaza keeps what the base calculation gave it; the bases are assigned
  // by a table near the middle of TPIT28::InitializeChilds.
  if (!f || !FBaza) return;
  const KwotaPola baza = Kwota(FBaza);
  const Currency ogolem = Wartosc(Kwota(f->PIT28_RazemOgolemPrzychody)) + Wartosc(Kwota(f->PIT28_Art17PrzychodyOgolem));
  // A base without an amount gives an empty share, not 0. This test comes first, so it wins over
  // FZeroPrzyBrakuPrzychodu as well.
  if (!baza) {
    SetEmpty(true);
  } else if (!ogolem.IsZero()) {
    // Both raw values have the same scale, which cancels out in the quotient. The division is done
    // in long double because whole-number division would cut a share below one down to 0. The zero
    // total was ruled out just before.
    SetValue(static_cast<long double>(baza->Raw()) / static_cast<long double>(ogolem.Raw()) * 100.0L);
  } else if (FZeroPrzyBrakuPrzychodu) {
    // Reached when the base has an amount but the total is zero, for example a base of 0,00. The
    // share then cannot be computed: boxes with the flag show 0, the others become empty in the
    // last branch.
    SetValue(0);
  } else {
    SetEmpty(true);
  }
}

// --- the revenue boxes -----------------------------------------------------------------------

void TPIT28_PrzychDG30::InitializeChilds() {
  // Makes five boxes: revenue from Poland and from abroad outside the exemption, the same pair
  // under the exemption, and the additions. TPIT28_Suma adds the amount boxes that hang here, so a
  // child created in this method enters the section sum without further wiring.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG30Polska, TPIT28_pp1PrzychDG30Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  // The function runs during calculation, for one annex at a time. It follows the pointers without
  // a test, so the annex must have built its PIT28A_PrzychDG30 section by then.
  PoleA(PIT28_pp1PrzychDG30Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychDG30Zagranica, TPIT28_pp1PrzychDG30Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleA(PIT28_pp1PrzychDG30Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Zagranica; });
  // Exempt revenue counts towards this section and the group total too. It is kept apart by box,
  // and TPIT28_PrzychRazem30 carries it on into its own pp2 boxes.
  KOLTAR_MEMBER(PIT28_pp2PrzychDG30Polska, TPIT28_pp2PrzychDG30Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG30Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG30Zagranica, TPIT28_pp2PrzychDG30Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG30Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Zagranica; });
  // The additions box gets no function here, so no annex amount is wired to it. It also has no
  // split by country, and TPIT28_PrzychRazem30 therefore counts it on the Polish side.
  KOLTAR_MEMBER(PIT28_pp3PrzychDG30, TPIT28_pp3PrzychDG30, this, Doliczenia(this), true);
}

void TPIT28_PrzychDG55::InitializeChilds() {
  // The same five boxes for 5,5%. The annex functions must name PIT28A_PrzychDG55: one copied from
  // another rate would still compile, since they share one return type, and would show revenue
  // under the wrong rate.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG55Polska, TPIT28_pp1PrzychDG55Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG55Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychDG55Zagranica, TPIT28_pp1PrzychDG55Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleA(PIT28_pp1PrzychDG55Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Zagranica; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG55Polska, TPIT28_pp2PrzychDG55Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG55Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG55->PIT28A_pp2PrzychDG55Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG55Zagranica, TPIT28_pp2PrzychDG55Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG55Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG55->PIT28A_pp2PrzychDG55Zagranica; });
  // Passing this puts the number of the 5,5% section in the caption, not the number of the
  // additions box itself. The caption is fixed here and is not rebuilt by this code later.
  KOLTAR_MEMBER(PIT28_pp3PrzychDG55, TPIT28_pp3PrzychDG55, this, Doliczenia(this), true);
}

void TPIT28_PrzychDG85::InitializeChilds() {
  // Holds the 8,5% revenue from business run in the taxpayer's own name. Rent is taxed at 8,5% too
  // but has its own section, TPIT28_PrzychNajem85; the two come together in TPIT28_PrzychRazem85.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG85Polska, TPIT28_pp1PrzychDG85Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG85Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Polska; });
  // Two enabled PIT-28/A annexes with 300 and 450 of foreign revenue at this rate give 750 in this
  // box. Switching the second annex off leaves 300.
  KOLTAR_MEMBER(PIT28_pp1PrzychDG85Zagranica, TPIT28_pp1PrzychDG85Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleA(PIT28_pp1PrzychDG85Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Zagranica; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG85Polska, TPIT28_pp2PrzychDG85Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG85Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG85->PIT28A_pp2PrzychDG85Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG85Zagranica, TPIT28_pp2PrzychDG85Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG85Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG85->PIT28A_pp2PrzychDG85Zagranica; });
  KOLTAR_MEMBER(PIT28_pp3PrzychDG85, TPIT28_pp3PrzychDG85, this, Doliczenia(this), true);
}

void TPIT28_PrzychDG100::InitializeChilds() {
  // The names write the rate in tenths of a percent: 100 is 10%, as 55 is 5,5% and 200 is 20%. The
  // captions show the rate as the user knows it, so the two notations must be matched by hand when
  // a rate changes.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG100Polska, TPIT28_pp1PrzychDG100Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG100Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG100->PIT28A_pp1PrzychDG100Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychDG100Zagranica, TPIT28_pp1PrzychDG100Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG100Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG100->PIT28A_pp1PrzychDG100Zagranica; });
  // Exempt and non-exempt revenue need separate boxes, because the joint section of this rate
  // lists them separately. Wiring this box to a pp1 box of the annex would leave the section sum
  // plausible but count taxable revenue as exempt.
  KOLTAR_MEMBER(PIT28_pp2PrzychDG100Polska, TPIT28_pp2PrzychDG100Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG100Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG100->PIT28A_pp2PrzychDG100Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG100Zagranica, TPIT28_pp2PrzychDG100Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG100Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG100->PIT28A_pp2PrzychDG100Zagranica; });
  KOLTAR_MEMBER(PIT28_pp3PrzychDG100, TPIT28_pp3PrzychDG100, this, Doliczenia(this), true);
}

void TPIT28_PrzychDG170::InitializeChilds() {
  // The order in which the boxes are created has no effect on the sum. What matters is that this
  // is passed as the parent, since the sum walks the children of the section.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG170Polska, TPIT28_pp1PrzychDG170Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG170Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG170->PIT28A_pp1PrzychDG170Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychDG170Zagranica, TPIT28_pp1PrzychDG170Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG170Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG170->PIT28A_pp1PrzychDG170Zagranica; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG170Polska, TPIT28_pp2PrzychDG170Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG170Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG170->PIT28A_pp2PrzychDG170Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG170Zagranica, TPIT28_pp2PrzychDG170Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG170Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG170->PIT28A_pp2PrzychDG170Zagranica; });
  // As a child of the section the additions box takes part in its sum, and so in
  // PIT28_OgolemPrzychodDG and PIT28_RazemOgolemPrzychody as well.
  KOLTAR_MEMBER(PIT28_pp3PrzychDG170, TPIT28_pp3PrzychDG170, this, Doliczenia(this), true);
}

void TPIT28_PrzychDG200::InitializeChilds() {
  // The last of the six rates for business in the taxpayer's own name. A further rate would need a
  // section like this one, a place in the list of PIT28_OgolemPrzychodDG and a joint section with
  // its share box; otherwise its revenue would be missing from the totals or the shares.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychDG200Polska, TPIT28_pp1PrzychDG200Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG200Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG200->PIT28A_pp1PrzychDG200Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychDG200Zagranica, TPIT28_pp1PrzychDG200Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychDG200Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG200->PIT28A_pp1PrzychDG200Zagranica; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG200Polska, TPIT28_pp2PrzychDG200Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG200Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG200->PIT28A_pp2PrzychDG200Polska; });
  KOLTAR_MEMBER(PIT28_pp2PrzychDG200Zagranica, TPIT28_pp2PrzychDG200Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleA(PIT28_pp2PrzychDG200Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychDG200->PIT28A_pp2PrzychDG200Zagranica; });
  KOLTAR_MEMBER(PIT28_pp3PrzychDG200, TPIT28_pp3PrzychDG200, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP30::InitializeChilds() {
  // The partnership sections mirror the own-business ones but read PIT-28/B. There a rate is
  // reached by index: Stawka(0) to Stawka(5) are read here for 3,0%, 5,5%, 8,5%, 10%, 17% and 20%.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP30Polska, TPIT28_pp1PrzychSP30Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  // Podpola is read in the order in which the boxes are made: 0 Poland not exempt, 1 abroad not
  // exempt, 2 Poland exempt, 3 abroad exempt. The other rates use the same four positions.
  PoleB(PIT28_pp1PrzychSP30Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP30Zagranica, TPIT28_pp1PrzychSP30Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleB(PIT28_pp1PrzychSP30Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP30Polska, TPIT28_pp2PrzychSP30Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP30Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP30Zagranica, TPIT28_pp2PrzychSP30Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP30Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Podpola[3]; });
  // As in the own-business sections, the additions box is not wired to an annex. Its amount still
  // enters the section sum, because it is a child like the other four.
  KOLTAR_MEMBER(PIT28_pp3PrzychSP30, TPIT28_pp3PrzychSP30, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP55::InitializeChilds() {
  // Stawka(1) is 5,5%. The index is a plain number that the compiler cannot check against the
  // rate: Stawka(0) here would show the 3,0% revenue a second time and lose the 5,5% revenue.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP55Polska, TPIT28_pp1PrzychSP55Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP55Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP55Zagranica, TPIT28_pp1PrzychSP55Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleB(PIT28_pp1PrzychSP55Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP55Polska, TPIT28_pp2PrzychSP55Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  // Two enabled PIT-28/B annexes, one for each partnership, with 1000 and 500 of exempt Polish
  // revenue at 5,5% give 1500 here.
  PoleB(PIT28_pp2PrzychSP55Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP55Zagranica, TPIT28_pp2PrzychSP55Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP55Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Podpola[3]; });
  KOLTAR_MEMBER(PIT28_pp3PrzychSP55, TPIT28_pp3PrzychSP55, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP85::InitializeChilds() {
  // Stawka(2) is 8,5%. This revenue first meets that of own business and of rent in
  // TPIT28_PrzychRazem85, the joint section with three sources.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP85Polska, TPIT28_pp1PrzychSP85Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP85Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP85Zagranica, TPIT28_pp1PrzychSP85Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleB(PIT28_pp1PrzychSP85Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP85Polska, TPIT28_pp2PrzychSP85Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP85Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP85Zagranica, TPIT28_pp2PrzychSP85Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP85Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Podpola[3]; });
  KOLTAR_MEMBER(PIT28_pp3PrzychSP85, TPIT28_pp3PrzychSP85, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP100::InitializeChilds() {
  // Stawka(3) is 10%. The index counts the rates upwards from 3,0%; the 2,0% rate has no index in
  // these functions, as its boxes are fed from PIT-28/A.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP100Polska, TPIT28_pp1PrzychSP100Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP100Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP100Zagranica, TPIT28_pp1PrzychSP100Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP100Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP100Polska, TPIT28_pp2PrzychSP100Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP100Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP100Zagranica, TPIT28_pp2PrzychSP100Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP100Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Podpola[3]; });
  KOLTAR_MEMBER(PIT28_pp3PrzychSP100, TPIT28_pp3PrzychSP100, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP170::InitializeChilds() {
  // Stawka(4) is 17%. The functions ask the annex for Razem() at each calculation instead of
  // remembering a box, so they also work for annexes added after the return was built.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP170Polska, TPIT28_pp1PrzychSP170Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP170Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP170Zagranica, TPIT28_pp1PrzychSP170Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP170Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP170Polska, TPIT28_pp2PrzychSP170Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP170Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP170Zagranica, TPIT28_pp2PrzychSP170Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP170Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Podpola[3]; });
  KOLTAR_MEMBER(PIT28_pp3PrzychSP170, TPIT28_pp3PrzychSP170, this, Doliczenia(this), true);
}

void TPIT28_PrzychSP200::InitializeChilds() {
  // Stawka(5) is the highest rate index read here, and with Podpola[3] it marks the size the table
  // in PIT-28/B must have: at least six rates with four boxes each.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSP200Polska, TPIT28_pp1PrzychSP200Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP200Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Podpola[0]; });
  KOLTAR_MEMBER(PIT28_pp1PrzychSP200Zagranica, TPIT28_pp1PrzychSP200Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleB(PIT28_pp1PrzychSP200Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Podpola[1]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP200Polska, TPIT28_pp2PrzychSP200Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP200Polska, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Podpola[2]; });
  KOLTAR_MEMBER(PIT28_pp2PrzychSP200Zagranica, TPIT28_pp2PrzychSP200Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  PoleB(PIT28_pp2PrzychSP200Zagranica, [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Podpola[3]; });
  KOLTAR_MEMBER(PIT28_pp3PrzychSP200, TPIT28_pp3PrzychSP200, this, Doliczenia(this), true);
}

void TPIT28_PrzychNajem85::InitializeChilds() {
  // Rent has three boxes and no exempt pair. Mind the numbering: pp2 is the additions box here,
  // while in the business sections pp2 means exempt revenue and the additions are pp3.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychNajem85Polska, TPIT28_pp1PrzychNajem85Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  // The annex boxes are called ppPrzychNajem85 without a digit, unlike the pp1 boxes of the return
  // that they feed, so the names do not match letter for letter.
  PoleA(PIT28_pp1PrzychNajem85Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Polska; });
  KOLTAR_MEMBER(PIT28_pp1PrzychNajem85Zagranica, TPIT28_pp1PrzychNajem85Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleA(PIT28_pp1PrzychNajem85Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Zagranica; });
  // The box takes the number of the rent section in its caption, and TPIT28_PrzychRazem85 lists it
  // among the non-exempt Polish amounts.
  KOLTAR_MEMBER(PIT28_pp2PrzychNajem85, TPIT28_pp2PrzychNajem85, this, Doliczenia(this), true);
}

void TPIT28_PrzychSprzedProdRosliZwierz20::InitializeChilds() {
  // Sales of processed plant and animal products, with the same three boxes as rent. Apart from
  // art. 17 this is the one source of 2,0% revenue, and it has no exempt boxes; that is why
  // TPIT28_PrzychRazem20 has none either.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1PrzychSprzedProdRosliZwierz20Polska, TPIT28_pp1PrzychSprzedProdRosliZwierz20Polska, this,
                QStringLiteral("Przychody z Polski podatnika objęte ryczałtem 2,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"), true);
  PoleA(PIT28_pp1PrzychSprzedProdRosliZwierz20Polska, [](TPIT28A* a) -> TPFKwotowe* {
    return a->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska;
  });
  KOLTAR_MEMBER(PIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica, TPIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica, this,
                QStringLiteral("Przychody z zagranicy podatnika objęte ryczałtem 2,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  PoleA(PIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica, [](TPIT28A* a) -> TPFKwotowe* {
    return a->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica;
  });
  // This is an additions box in spite of its pp2, as in the rent section, and it is joined to the
  // Polish revenue in TPIT28_PrzychRazem20.
  KOLTAR_MEMBER(PIT28_pp2PrzychSprzedProdRosliZwierz20, TPIT28_pp2PrzychSprzedProdRosliZwierz20, this, Doliczenia(this),
                true);
}

void TPIT28_PrzychRazem20::InitializeChilds() {
  // A joint section is a sum of sums: the base adds the children made here, and each child adds
  // boxes of other sections through its FSkladniki. The section amount then serves as the base of
  // the 2,0% share.
  TPIT28_Suma::InitializeChilds();
  // The pointers to the source boxes are taken now, not at calculation, so the sales section must
  // already be complete. TPIT28::InitializeChilds creates it earlier. Neither f nor the section is
  // tested for null, so moving this section up there would crash.
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem20Polska, TPIT28_pp1PrzychRazem20Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 2,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // The additions have no country and are counted as Polish. With 1000 from Poland, 100 of
  // additions and 400 from abroad the two boxes show 1100 and 400, and the section shows 1500.
  Skladniki(PIT28_pp1PrzychRazem20Polska,
            {f->PIT28_PrzychSprzedProdRosliZwierz20->PIT28_pp1PrzychSprzedProdRosliZwierz20Polska,
             f->PIT28_PrzychSprzedProdRosliZwierz20->PIT28_pp2PrzychSprzedProdRosliZwierz20});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem20Zagranica, TPIT28_pp1PrzychRazem20Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 2,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem20Zagranica,
            {f->PIT28_PrzychSprzedProdRosliZwierz20->PIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica});
}

void TPIT28_PrzychRazem30::InitializeChilds() {
  // Joins own-business and partnership revenue of one rate. The four boxes take in the ten source
  // boxes once each (4 + 2 + 2 + 2), so the section equals PIT28_PrzychDG30 plus PIT28_PrzychSP30.
  TPIT28_Suma::InitializeChilds();
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem30Polska, TPIT28_pp1PrzychRazem30Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // Two revenue boxes and two additions boxes. An additions box left out here would still count in
  // the group total but not in the share of its rate, and the shares would no longer add up to the
  // whole.
  Skladniki(PIT28_pp1PrzychRazem30Polska,
            {f->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska, f->PIT28_PrzychSP30->PIT28_pp1PrzychSP30Polska,
             f->PIT28_PrzychDG30->PIT28_pp3PrzychDG30, f->PIT28_PrzychSP30->PIT28_pp3PrzychSP30});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem30Zagranica, TPIT28_pp1PrzychRazem30Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem30Zagranica,
            {f->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Zagranica, f->PIT28_PrzychSP30->PIT28_pp1PrzychSP30Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem30Polska, TPIT28_pp2PrzychRazem30Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  // The exempt sums have two components each. The additions belong to the non-exempt Polish box
  // and must not be repeated here, or they would be counted twice in the section.
  Skladniki(PIT28_pp2PrzychRazem30Polska,
            {f->PIT28_PrzychDG30->PIT28_pp2PrzychDG30Polska, f->PIT28_PrzychSP30->PIT28_pp2PrzychSP30Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem30Zagranica, TPIT28_pp2PrzychRazem30Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 3,0%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem30Zagranica,
            {f->PIT28_PrzychDG30->PIT28_pp2PrzychDG30Zagranica, f->PIT28_PrzychSP30->PIT28_pp2PrzychSP30Zagranica});
}

void TPIT28_PrzychRazem55::InitializeChilds() {
  // The 5,5% twin of the 3,0% section, with the same spread of ten source boxes over four sums.
  TPIT28_Suma::InitializeChilds();
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem55Polska, TPIT28_pp1PrzychRazem55Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // With 1000 from own business, 500 from partnerships and additions of 30 and 20, this box shows
  // 1550.
  Skladniki(PIT28_pp1PrzychRazem55Polska,
            {f->PIT28_PrzychDG55->PIT28_pp1PrzychDG55Polska, f->PIT28_PrzychSP55->PIT28_pp1PrzychSP55Polska,
             f->PIT28_PrzychDG55->PIT28_pp3PrzychDG55, f->PIT28_PrzychSP55->PIT28_pp3PrzychSP55});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem55Zagranica, TPIT28_pp1PrzychRazem55Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // The foreign sum has no additions among its components, since those are already counted in the
  // Polish box above.
  Skladniki(PIT28_pp1PrzychRazem55Zagranica,
            {f->PIT28_PrzychDG55->PIT28_pp1PrzychDG55Zagranica, f->PIT28_PrzychSP55->PIT28_pp1PrzychSP55Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem55Polska, TPIT28_pp2PrzychRazem55Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem55Polska,
            {f->PIT28_PrzychDG55->PIT28_pp2PrzychDG55Polska, f->PIT28_PrzychSP55->PIT28_pp2PrzychSP55Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem55Zagranica, TPIT28_pp2PrzychRazem55Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 5,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem55Zagranica,
            {f->PIT28_PrzychDG55->PIT28_pp2PrzychDG55Zagranica, f->PIT28_PrzychSP55->PIT28_pp2PrzychSP55Zagranica});
}

void TPIT28_PrzychRazem85::InitializeChilds() {
  // The 8,5% rate has three sources: own business, partnerships and rent. Thirteen source boxes
  // come in, five from each business section and three from rent, and each of them is listed once
  // in the four sums.
  TPIT28_Suma::InitializeChilds();
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem85Polska, TPIT28_pp1PrzychRazem85Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // PIT28_pp2PrzychNajem85 is the additions box of rent, so it belongs with the non-exempt amounts
  // in spite of its pp2. The list therefore has three revenue boxes and three additions boxes.
  Skladniki(PIT28_pp1PrzychRazem85Polska,
            {f->PIT28_PrzychDG85->PIT28_pp1PrzychDG85Polska, f->PIT28_PrzychSP85->PIT28_pp1PrzychSP85Polska,
             f->PIT28_PrzychDG85->PIT28_pp3PrzychDG85, f->PIT28_PrzychSP85->PIT28_pp3PrzychSP85,
             f->PIT28_PrzychNajem85->PIT28_pp1PrzychNajem85Polska, f->PIT28_PrzychNajem85->PIT28_pp2PrzychNajem85});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem85Zagranica, TPIT28_pp1PrzychRazem85Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // Rent from abroad is a third component beside the two kinds of business. With 200, 300 and 100
  // the box shows 600.
  Skladniki(PIT28_pp1PrzychRazem85Zagranica,
            {f->PIT28_PrzychDG85->PIT28_pp1PrzychDG85Zagranica, f->PIT28_PrzychSP85->PIT28_pp1PrzychSP85Zagranica,
             f->PIT28_PrzychNajem85->PIT28_pp1PrzychNajem85Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem85Polska, TPIT28_pp2PrzychRazem85Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  // Rent does not appear in the two exempt sums, because its section has no exempt boxes to take
  // from.
  Skladniki(PIT28_pp2PrzychRazem85Polska,
            {f->PIT28_PrzychDG85->PIT28_pp2PrzychDG85Polska, f->PIT28_PrzychSP85->PIT28_pp2PrzychSP85Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem85Zagranica, TPIT28_pp2PrzychRazem85Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 8,5%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem85Zagranica,
            {f->PIT28_PrzychDG85->PIT28_pp2PrzychDG85Zagranica, f->PIT28_PrzychSP85->PIT28_pp2PrzychSP85Zagranica});
}

void TPIT28_PrzychRazem100::InitializeChilds() {
  TPIT28_Suma::InitializeChilds();
  // The sources are sections beside this one in the return, not children of it, so they are
  // reached through the return itself.
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem100Polska, TPIT28_pp1PrzychRazem100Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // From here on the rates have two sources again. Both PIT28_PrzychDG100 and PIT28_PrzychSP100
  // have to be ready, as the list is built from their boxes at once.
  Skladniki(PIT28_pp1PrzychRazem100Polska,
            {f->PIT28_PrzychDG100->PIT28_pp1PrzychDG100Polska, f->PIT28_PrzychSP100->PIT28_pp1PrzychSP100Polska,
             f->PIT28_PrzychDG100->PIT28_pp3PrzychDG100, f->PIT28_PrzychSP100->PIT28_pp3PrzychSP100});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem100Zagranica, TPIT28_pp1PrzychRazem100Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem100Zagranica,
            {f->PIT28_PrzychDG100->PIT28_pp1PrzychDG100Zagranica, f->PIT28_PrzychSP100->PIT28_pp1PrzychSP100Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem100Polska, TPIT28_pp2PrzychRazem100Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem100Polska,
            {f->PIT28_PrzychDG100->PIT28_pp2PrzychDG100Polska, f->PIT28_PrzychSP100->PIT28_pp2PrzychSP100Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem100Zagranica, TPIT28_pp2PrzychRazem100Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 10%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem100Zagranica,
            {f->PIT28_PrzychDG100->PIT28_pp2PrzychDG100Zagranica, f->PIT28_PrzychSP100->PIT28_pp2PrzychSP100Zagranica});
}

void TPIT28_PrzychRazem170::InitializeChilds() {
  TPIT28_Suma::InitializeChilds();
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem170Polska, TPIT28_pp1PrzychRazem170Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  // The boxes are listed one by one on purpose of the split: naming the whole PIT28_PrzychDG170
  // section as a component would bring its foreign and exempt amounts into the Polish non-exempt
  // sum.
  Skladniki(PIT28_pp1PrzychRazem170Polska,
            {f->PIT28_PrzychDG170->PIT28_pp1PrzychDG170Polska, f->PIT28_PrzychSP170->PIT28_pp1PrzychSP170Polska,
             f->PIT28_PrzychDG170->PIT28_pp3PrzychDG170, f->PIT28_PrzychSP170->PIT28_pp3PrzychSP170});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem170Zagranica, TPIT28_pp1PrzychRazem170Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem170Zagranica,
            {f->PIT28_PrzychDG170->PIT28_pp1PrzychDG170Zagranica, f->PIT28_PrzychSP170->PIT28_pp1PrzychSP170Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem170Polska, TPIT28_pp2PrzychRazem170Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  // For instance 700 from own business and 300 from partnerships, both exempt and Polish, give
  // 1000 here and do not touch the pp1 boxes.
  Skladniki(PIT28_pp2PrzychRazem170Polska,
            {f->PIT28_PrzychDG170->PIT28_pp2PrzychDG170Polska, f->PIT28_PrzychSP170->PIT28_pp2PrzychSP170Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem170Zagranica, TPIT28_pp2PrzychRazem170Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 17%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem170Zagranica,
            {f->PIT28_PrzychDG170->PIT28_pp2PrzychDG170Zagranica, f->PIT28_PrzychSP170->PIT28_pp2PrzychSP170Zagranica});
}

void TPIT28_PrzychRazem200::InitializeChilds() {
  // The last joint section. Taken together, the seven of them use each box of the own-business,
  // partnership, rent and sales sections once. Their amounts therefore add up to
  // PIT28_RazemOgolemPrzychody, which is built another way, from the four group totals.
  TPIT28_Suma::InitializeChilds();
  TPIT28* f = GetContextClass<TPIT28>();
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem200Polska, TPIT28_pp1PrzychRazem200Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem200Polska,
            {f->PIT28_PrzychDG200->PIT28_pp1PrzychDG200Polska, f->PIT28_PrzychSP200->PIT28_pp1PrzychSP200Polska,
             f->PIT28_PrzychDG200->PIT28_pp3PrzychDG200, f->PIT28_PrzychSP200->PIT28_pp3PrzychSP200});
  KOLTAR_MEMBER(PIT28_pp1PrzychRazem200Zagranica, TPIT28_pp1PrzychRazem200Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF + QStringLiteral("NIEOBJĘTE ZWOLNIENIEM"),
                true);
  Skladniki(PIT28_pp1PrzychRazem200Zagranica,
            {f->PIT28_PrzychDG200->PIT28_pp1PrzychDG200Zagranica, f->PIT28_PrzychSP200->PIT28_pp1PrzychSP200Zagranica});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem200Polska, TPIT28_pp2PrzychRazem200Polska, this,
                QStringLiteral("Razem przychody z Polski podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  // Keeps the exempt revenue of both kinds of business apart from the taxed revenue, as in the
  // sections for the lower rates.
  Skladniki(PIT28_pp2PrzychRazem200Polska,
            {f->PIT28_PrzychDG200->PIT28_pp2PrzychDG200Polska, f->PIT28_PrzychSP200->PIT28_pp2PrzychSP200Polska});
  KOLTAR_MEMBER(PIT28_pp2PrzychRazem200Zagranica, TPIT28_pp2PrzychRazem200Zagranica, this,
                QStringLiteral("Razem przychody z zagranicy podatnika objęte ryczałtem 20%") + kCRLF +
                    QStringLiteral("OBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy"),
                true);
  Skladniki(PIT28_pp2PrzychRazem200Zagranica,
            {f->PIT28_PrzychDG200->PIT28_pp2PrzychDG200Zagranica, f->PIT28_PrzychSP200->PIT28_pp2PrzychSP200Zagranica});
}

void TPIT28_Przych20art17::InitializeChilds() {
  // Revenue set by the tax office under art. 17 stays out of the group totals and the joint
  // sections; it is gathered in PIT28_Art17PrzychodyOgolem. At 2,0% the boxes read PIT-28/A alone,
  // because the revenue comes from sales of processed products and not from a partnership.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych20art17Polska, TPIT28_pp1Przych20art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 2,0%"),
                true);
  PoleA(PIT28_pp1Przych20art17Polska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych20art17->PIT28A_ppPrzych20art17Polska; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych20art17Zagranica, TPIT28_pp1Przych20art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 2,0%"), true);
  PoleA(PIT28_pp1Przych20art17Zagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych20art17->PIT28A_ppPrzych20art17Zagranica; });
  // As in the rent and sales sections, pp2 is the additions box; the art. 17 sections have no
  // exempt boxes at all.
  KOLTAR_MEMBER(PIT28_pp2Przych20art17, TPIT28_pp2Przych20art17, this, Doliczenia(this), true);
}

void TPIT28_Przych30art17::InitializeChilds() {
  // From 3,0% upwards the art. 17 revenue of a business can come from either kind of annex, so own
  // business and partnerships share one box here instead of having two sections.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych30art17Polska, TPIT28_pp1Przych30art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 3,0%"),
                true);
  // Adds both sources: 200 in a PIT-28/A and 300 in a PIT-28/B give 500. In PIT-28/B these amounts
  // have an array of their own, Art17, with position 0 for Poland and 1 for abroad; Podpola is not
  // involved.
  PoleAB(
      PIT28_pp1Przych30art17Polska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Art17[0]; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych30art17Zagranica, TPIT28_pp1Przych30art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 3,0%"), true);
  // Position 1 of Art17 is the foreign amount. The rate index stays the same as in the Polish box.
  PoleAB(
      PIT28_pp1Przych30art17Zagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Zagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(0).Art17[1]; });
  KOLTAR_MEMBER(PIT28_pp2Przych30art17, TPIT28_pp2Przych30art17, this, Doliczenia(this), true);
}

void TPIT28_Przych55art17::InitializeChilds() {
  // Art17 is reached through the same rate index as Podpola, so 5,5% is again Stawka(1) and
  // matches TPIT28_PrzychSP55.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych55art17Polska, TPIT28_pp1Przych55art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 5,5%"),
                true);
  PoleAB(
      PIT28_pp1Przych55art17Polska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych55art17->PIT28A_ppPrzych55art17Polska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Art17[0]; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych55art17Zagranica, TPIT28_pp1Przych55art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 5,5%"), true);
  // With both functions set, the message of the box names both annexes, and one enabled annex of
  // either kind is enough for it to ask for the annex to be filled in.
  PoleAB(
      PIT28_pp1Przych55art17Zagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych55art17->PIT28A_ppPrzych55art17Zagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(1).Art17[1]; });
  KOLTAR_MEMBER(PIT28_pp2Przych55art17, TPIT28_pp2Przych55art17, this, Doliczenia(this), true);
}

void TPIT28_Przych85art17::InitializeChilds() {
  // Six boxes instead of three, because 8,5% applies to business and to rent. The two kinds have
  // their own Polish, foreign and additions boxes, while the section sum, and with it the share,
  // takes them together.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppPrzych85art17DGPolska, TPIT28_ppPrzych85art17DGPolska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 8,5% z "
                               "działalności gospodarczej"),
                true);
  // The business pair reads both kinds of annex, like the sections of the other rates above 2,0%.
  PoleAB(
      PIT28_ppPrzych85art17DGPolska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17DGPolska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Art17[0]; });
  KOLTAR_MEMBER(PIT28_ppPrzych85art17DGZagranica, TPIT28_ppPrzych85art17DGZagranica, this,
                QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki "
                               "8,5% z działalności gospodarczej"),
                true);
  PoleAB(
      PIT28_ppPrzych85art17DGZagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17DGZagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(2).Art17[1]; });
  KOLTAR_MEMBER(PIT28_ppPrzych85art17NajemPolska, TPIT28_ppPrzych85art17NajemPolska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 8,5% z "
                               "najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze"),
                true);
  // Rent is taken from PIT-28/A alone. PoleA leaves the PIT-28/B function unset, so a PIT-28/B
  // changes neither the amount nor the message of this box.
  PoleA(PIT28_ppPrzych85art17NajemPolska,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17NajemPolska; });
  KOLTAR_MEMBER(PIT28_ppPrzych85art17NajemZagranica, TPIT28_ppPrzych85art17NajemZagranica, this,
                QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki "
                               "8,5% z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze"),
                true);
  PoleA(PIT28_ppPrzych85art17NajemZagranica,
        [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17NajemZagranica; });
  // Passing this, as elsewhere, would give both additions boxes the same caption. The Polish box
  // of the kind lends its number instead, so it must have been created above; Doliczenia uses the
  // pointer without a test.
  KOLTAR_MEMBER(PIT28_ppPrzych85art17DoliczenDG, TPIT28_ppPrzych85art17DoliczenDG, this,
                Doliczenia(PIT28_ppPrzych85art17DGPolska), true);
  // The counterpart for rent. It refers to the Polish rent box, while the foreign one is not named
  // in the caption.
  KOLTAR_MEMBER(PIT28_ppPrzych85art17DoliczenNajem, TPIT28_ppPrzych85art17DoliczenNajem, this,
                Doliczenia(PIT28_ppPrzych85art17NajemPolska), true);
}

void TPIT28_Przych100art17::InitializeChilds() {
  // The section returns to three boxes: at 10% there is no rent, so one additions box is enough
  // and it takes the number of the section.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych100art17Polska, TPIT28_pp1Przych100art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 10%"),
                true);
  PoleAB(
      PIT28_pp1Przych100art17Polska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych100art17->PIT28A_ppPrzych100art17Polska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Art17[0]; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych100art17Zagranica, TPIT28_pp1Przych100art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 10%"), true);
  PoleAB(
      PIT28_pp1Przych100art17Zagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych100art17->PIT28A_ppPrzych100art17Zagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(3).Art17[1]; });
  KOLTAR_MEMBER(PIT28_pp2Przych100art17, TPIT28_pp2Przych100art17, this, Doliczenia(this), true);
}

void TPIT28_Przych170art17::InitializeChilds() {
  // Stawka(4) is 17%, as in TPIT28_PrzychSP170. The functions passed to PoleAB are in a fixed
  // order, PIT-28/A first, and each takes its own type of annex.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych170art17Polska, TPIT28_pp1Przych170art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 17%"),
                true);
  PoleAB(
      PIT28_pp1Przych170art17Polska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych170art17->PIT28A_ppPrzych170art17Polska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Art17[0]; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych170art17Zagranica, TPIT28_pp1Przych170art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 17%"), true);
  PoleAB(
      PIT28_pp1Przych170art17Zagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych170art17->PIT28A_ppPrzych170art17Zagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(4).Art17[1]; });
  KOLTAR_MEMBER(PIT28_pp2Przych170art17, TPIT28_pp2Przych170art17, this, Doliczenia(this), true);
}

void TPIT28_Przych200art17::InitializeChilds() {
  // An art. 17 section needs no joint section after it, since its boxes already add both kinds of
  // annex. It is used directly as the base of its share and as a component of
  // PIT28_Art17PrzychodyOgolem.
  TPIT28_Suma::InitializeChilds();
  KOLTAR_MEMBER(PIT28_pp1Przych200art17Polska, TPIT28_pp1Przych200art17Polska, this,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 20%"),
                true);
  PoleAB(
      PIT28_pp1Przych200art17Polska,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych200art17->PIT28A_ppPrzych200art17Polska; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Art17[0]; });
  KOLTAR_MEMBER(
      PIT28_pp1Przych200art17Zagranica, TPIT28_pp1Przych200art17Zagranica, this,
      QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 20%"), true);
  PoleAB(
      PIT28_pp1Przych200art17Zagranica,
      [](TPIT28A* a) -> TPFKwotowe* { return a->PIT28A_Przych200art17->PIT28A_ppPrzych200art17Zagranica; },
      [](TPIT28B* b) -> TPFKwotowe* { return b->Razem()->Stawka(5).Art17[1]; });
  KOLTAR_MEMBER(PIT28_pp2Przych200art17, TPIT28_pp2Przych200art17, this, Doliczenia(this), true);
}

// --- box 118 ------------------------------------------------------------------------------------

void TPIT28_SumaZaliczekWplaconych::InitializeChilds() {
  // Box 118 carries a child box with a question to the user, 118a: whether to bring over the sum
  // of the monthly or quarterly amounts.
  TKwotaCNieujemna::InitializeChilds();
  // The caption is left empty because its text names the numbers of boxes that do not exist yet.
  // TPIT28::InitializeChilds sets it as its last step.
  KOLTAR_MEMBER(PIT28_SumaZaliczekWplaconych_DodatkDzialan, TPIT28_SumaZaliczekWplaconych_DodatkDzialan, this,
                QString(), true);
}

// --- counts --------------------------------------------------------------------------------------

namespace {

// For a count that differs although annexes are attached. The symbol, such as PIT/O, is joined
// into the text, so no format argument is needed.
std::unique_ptr<TError> Niezgodna(const char* pSymbol) {
  return Komunikat(errHigh, QStringLiteral("Podano liczbę załączników niezgodną z ilością faktycznie załączonych ") + U8(pSymbol) +
                                QStringLiteral(" do tego PIT-28."));
}
// For a count typed in when nothing is attached; the symbol appears twice in the sentence.
std::unique_ptr<TError> BezZalacznikow(const char* pSymbol) {
  return Komunikat(errHigh, QStringLiteral("Podano liczbę załączników ") + U8(pSymbol) +
                                QStringLiteral(" a faktycznie nie załączono do zestawu żadnego załącznika ") + U8(pSymbol) +
                                QLatin1Char('.'));
}
// The pattern of counts of enabled annexes.
std::unique_ptr<TError> KomunikatIlosci(int pAktywne, int pWartosc, const char* pSymbol) {
  // The numbers are not compared here. With 2 enabled annexes the first message is returned
  // whatever the box holds, even 2, so this must be asked once a difference is known. With none
  // enabled, a value of 1 gives the second message and a value of 0 gives none.
  if (pAktywne > 0) return Niezgodna(pSymbol);
  if (pWartosc > 0) return BezZalacznikow(pSymbol);
  // A null pointer means there is nothing to report: no annex and no count.
  return nullptr;
}

}  // namespace

// Shared by the count boxes below as their way to the annex lists; it can return null, and they
// test for it.
TPIT28* TPIT28_Ilosc::PIT28() const { return Zeznanie(this); }

// Writes a count so that "no annexes" is an empty box and not a printed 0. A count of 3 is stored
// as 3.
void TPIT28_Ilosc::UstawIlosc(int pIlosc) {
  if (pIlosc == 0) {
    // A box that is already empty is not emptied again. The state is read without starting a
    // calculation, because this runs inside one.
    if (!GetIsEmptyWithoutCalculation()) SetEmpty(true);
  } else {
    SetValue(pIlosc);
  }
}

// The count is derived from the list, so adding, removing or switching off a PIT/O changes it at
// the next calculation. Without a return the box keeps its base value.
void TPIT28_IloscPITO::DoCalculate() {
  TPIT28_Ilosc::DoCalculate();
  if (TPIT28* f = PIT28()) UstawIlosc(Aktywne(f->PIT28_PITyO));
}
// The same Aktywne count is used as in DoCalculate, so the message and the calculated value cannot
// disagree about what is attached.
std::unique_ptr<TError> TPIT28_IloscPITO::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  return f ? KomunikatIlosci(Aktywne(f->PIT28_PITyO), GetValue(), "PIT/O") : nullptr;
}

// Counts the enabled PIT-28/A annexes, the same ones whose amounts TPIT28_ZZalacznikow adds up.
// Three annexes with one switched off give 2.
void TPIT28_IloscPIT28A::DoCalculate() {
  TPIT28_Ilosc::DoCalculate();
  if (TPIT28* f = PIT28()) UstawIlosc(Aktywne(f->PIT28_PITy28A));
}
// With one PIT-28/A enabled and 2 in the box the user reads that the number does not match; with
// none enabled and 2 in the box, that nothing is attached.
std::unique_ptr<TError> TPIT28_IloscPIT28A::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  return f ? KomunikatIlosci(Aktywne(f->PIT28_PITy28A), GetValue(), "PIT-28/A") : nullptr;
}

// The same rule for PIT-28/B, the annex of the partnership revenue.
void TPIT28_IloscPIT28B::DoCalculate() {
  TPIT28_Ilosc::DoCalculate();
  if (TPIT28* f = PIT28()) UstawIlosc(Aktywne(f->PIT28_PITy28B));
}
// Differs from the PIT-28/A message in nothing but the list counted and the symbol in the text.
std::unique_ptr<TError> TPIT28_IloscPIT28B::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  return f ? KomunikatIlosci(Aktywne(f->PIT28_PITy28B), GetValue(), "PIT-28/B") : nullptr;
}

// PIT/D can be attached once at most, so the message compares with the fixed number 1 and not with
// a count. Its weight is errMid, below the errHigh used for PIT/O and the PIT-28 annexes.
std::unique_ptr<TError> TPIT28_IloscPITD::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  if (!f) return nullptr;
  // MaPITD looks at the list without regard to switched-off items, unlike the counts based on
  // Aktywne.
  if (f->MaPITD()) return KomunikatPoz(errMid, "Liczba załączników PIT/D w poz. %s jest różna od 1.", NumerPola());
  if (GetValue() > 0) {
    return Komunikat(errMid, QStringLiteral("Podano liczbę załączników PIT/D a faktycznie nie załączono do zestawu załącznika "
                                            "PIT/D."));
  }
  // No PIT/D and no count above 0: nothing to say.
  return nullptr;
}

// The same pattern for PIT-2K, which is also limited to one by its list.
std::unique_ptr<TError> TPIT28_IloscPIT2K::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  if (!f) return nullptr;
  // Asked for when the box differs from the expected 1, for example when it holds 2 or 0 although
  // a PIT-2K is attached.
  if (f->MaPIT2K()) return KomunikatPoz(errMid, "Liczba załączników PIT-2K w poz. %s jest różna od 1.", NumerPola());
  if (GetValue() > 0) {
    return Komunikat(errMid, QStringLiteral("Podano liczbę załączników PIT-2K a faktycznie nie załączono do zestawu załącznika "
                                            "PIT-2K."));
  }
  return nullptr;
}

// PIT-2K depends on PIT/D, so this box also watches the count of PIT/D beside it. The warning goes
// to this box, although the missing number belongs in the other one.
void TPIT28_IloscPIT2K::DoCheck() {
  TPIT28_Ilosc::DoCheck();
  TPIT28* f = PIT28();
  // The extra checks are made if CheckAllErrors() allows it; the base check has already run in
  // either case.
  if (!f || !CheckAllErrors()) return;
  // Empty() is asked before the value is read. A typed 0 does not count as a given number, so it
  // raises no warning.
  const bool podano = !Empty() && GetValue() > 0;
  // Either sign of a PIT-2K is enough, the attached annex or the typed count. With a count of 1
  // here and an empty PIT/D count the warning is added; once the PIT/D count holds a number, it is
  // not.
  if ((f->MaPIT2K() || podano) && f->PIT28_IloscPITD->Empty()) {
    AddErr(errLow, Msg("Nie podano liczby załączników PIT/D a podano liczbę załączników PIT-2K."));
  }
}

// Takes the full Count() of the reports, so a switched-off one is included here, in contrast to
// the annex counts above.
void TPIT28_IloscSprOUstalaniuCeny::DoCalculate() {
  TPIT28_Ilosc::DoCalculate();
  if (TPIT28* f = PIT28()) UstawIlosc(f->PIT28_SPRMTy->Count());
}
// Uses the same Count() as the calculation. Both of its texts are of low weight, errLow.
std::unique_ptr<TError> TPIT28_IloscSprOUstalaniuCeny::ValueNotEqualMessage() {
  TPIT28* f = PIT28();
  // Unlike in the other count boxes, the message itself is held back unless CheckAllErrors() asks
  // for it.
  if (!f || !CheckAllErrors()) return nullptr;
  if (f->PIT28_SPRMTy->Count() > 0) {
    return Komunikat(errLow, QStringLiteral("Podano liczbę załączników niezgodną z ilością faktycznie załączonych sprawozdań o "
                                            "realizacji uznanej metody ustalania ceny transakcyjnej do tego PIT-28."));
  }
  if (GetValue() > 0) {
    return Komunikat(errLow, QStringLiteral("Podano liczbę załączników sprawozdań o realizacji uznanej metody ustalania ceny "
                                            "transakcyjnej a faktycznie nie załączono do zestawu żadnego załącznika SPR/MT."));
  }
  return nullptr;
}

// --- the PIT/D attachment boxes ----------------------------------------------------------------

void TPIT28_ZalacznikPITDDolacza::InitializeChilds() {
  // The two options say to whose return the PIT/D is attached. They are kept as members because
  // Malzonek decides whether the spouse boxes are required; see TPIT28_DaneMalzonka::DoCheck.
  TPFEnum::InitializeChilds();
  Podatnik = Opcja<TPodatnikEnumItem>(this, "Podatnik", "podatnik");
  Malzonek = Opcja<TMalzonekEnumItem>(this, "Malzonek", "małżonek");
}

// This box and PIT28_KodFormularzaDlaPITD belong together: both chosen or neither. Each warns
// about itself when the other is chosen and it is not, so a half-filled pair gives one warning and
// not two.
void TPIT28_ZalacznikPITDDolacza::DoCheck() {
  TPFEnum::DoCheck();
  TPIT28* f = Zeznanie(this);
  // The pair matters when the PIT/D is not part of this return. With a PIT/D attached here the
  // check stops.
  if (!f || !CheckAllErrors() || f->MaPITD()) return;
  TPIT28_KodFormularzaDlaPITD* kod = f->PIT28_KodFormularzaDlaPITD;
  if (kod->Wybrano() && !Wybrano()) {
    // The order of the arguments counts: the first %s is the box that was filled in, the second is
    // this one, which was left open.
    AddErr(errLow, Msg("W poz. %s zaznaczono jeden z kwadratów, a nie określono zaznaczenia w poz. %s."),
           {kod->NumerPola(), NumerPola()});
  }
}

void TPIT28_CzyZwolnienie::InitializeChilds() {
  // Two separate "yes" options tell an exemption of the whole revenue from an exemption of a part;
  // "no" is the third.
  TPFEnum::InitializeChilds();
  TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal = Opcja<TEnumItem>(
      this, "TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal", "tak, ze zwolnienia całości przychodów");
  TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal = Opcja<TEnumItem>(
      this, "TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal", "tak, ze zwolnienia części przychodów");
  NieKorzystZwolnieniePrzychPrzyRyczal = Opcja<TEnumItem>(this, "NieKorzystZwolnieniePrzychPrzyRyczal", "nie");
}

void TPIT28_KodFormularzaDlaPITD::InitializeChilds() {
  // Names the return to which the PIT/D was attached, with PIT-28, PIT-36 and PIT-37 as the
  // choices. Like the spouse box, it is read from outside through Wybrano() and not by its single
  // options.
  TPFEnum::InitializeChilds();
  PIT28 = Opcja<TPIT28EnumItem>(this, "PIT28", "PIT-28");
  PIT36 = Opcja<TPIT36EnumItem>(this, "PIT36", "PIT-36");
  PIT37 = Opcja<TPIT37EnumItem>(this, "PIT37", "PIT-37");
}

// The mirror of TPIT28_ZalacznikPITDDolacza::DoCheck. If that box says "spouse" and no form is
// chosen here, the warning appears on this box.
void TPIT28_KodFormularzaDlaPITD::DoCheck() {
  TPFEnum::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors() || f->MaPITD()) return;
  TPIT28_ZalacznikPITDDolacza* kto = f->PIT28_ZalacznikPITDDolacza;
  if (kto->Wybrano() && !Wybrano()) {
    AddErr(errLow, Msg("W poz. %s zaznaczono jeden z kwadratów, a nie określono zaznaczenia w poz. %s."),
           {kto->NumerPola(), NumerPola()});
  }
}

// Shared check of the spouse's tax number, name and tax office. The rule works in both directions:
// required when the PIT/D goes with the spouse's return, unwanted otherwise. The derived boxes
// supply just the wording, through Brak and Niepotrzebnie.
void TPIT28_DaneMalzonka::DoCheck() {
  TPFTekst::DoCheck();
  TPIT28* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  // If nothing is chosen yet, Wybrana gives false, so the case is handled like "taxpayer" and
  // filled spouse data is reported as unneeded.
  const bool malzonek = Wybrana(f->PIT28_ZalacznikPITDDolacza->Malzonek);
  // The two conditions exclude each other, so a box gets at most one of these warnings. Spouse
  // chosen and name empty gives Brak; taxpayer chosen and name filled in gives Niepotrzebnie.
  if (malzonek && Empty()) AddErr(errLow, Msg(Brak()));
  if (!malzonek && !Empty()) AddErr(errLow, Msg(Niepotrzebnie()));
}

// Tests the form of the identifier before the shared rule. This part does not depend on
// CheckAllErrors() or on the chosen option, so a mistyped number is reported in any case.
void TPIT28_ppNumerIDMalzonka::DoCheck() {
  // An empty box has nothing to recognise; whether it may be empty is decided by the shared check
  // at the end.
  if (!Empty()) {
    const QString id = GetValue();
    // One match is enough, as the box accepts either kind of number. The warning needs both tests
    // to fail.
    if (!CheckNIP(id) && !CheckPESEL(id)) {
      AddErr(errLow, Msg("Identyfikator podatkowy wpisany w poz. %s nie został rozpoznany jako NIP lub numer PESEL."),
             {NumerPola()});
    }
  }
  // The base class runs its own TPFTekst check too, so that is not called here a second time.
  TPIT28_DaneMalzonka::DoCheck();
}
// Returned as UTF-8 literals; the shared check turns them into messages through the narrow
// overload of Msg. They hold no %s, since they are added without arguments.
const char* TPIT28_ppNumerIDMalzonka::Brak() const { return "Nie podano identyfikatora podatkowego małżonka."; }
const char* TPIT28_ppNumerIDMalzonka::Niepotrzebnie() const {
  return "Niepotrzebnie podano identyfikator podatkowy małżonka.";
}
const char* TPIT28_ppImieNazwiskoMalzonka::Brak() const { return "Nie podano nazwiska i imienia małżonka."; }
const char* TPIT28_ppImieNazwiskoMalzonka::Niepotrzebnie() const {
  return "Niepotrzebnie podano nazwisko i imię małżonka.";
}
// The office meant is the one that received the PIT/D, not the office to which this return goes.
const char* TPIT28_ppUSMalzonka::Brak() const {
  return "Nie podano urzędu, do którego został złożony załącznik PIT/D.";
}
const char* TPIT28_ppUSMalzonka::Niepotrzebnie() const {
  return "Niepotrzebnie podano urząd, do którego został złożony załącznik PIT/D.";
}

// Groups the three spouse boxes under one heading. The checks sit in the children, so the group
// itself adds none.
void TPIT28_InforOZalacznikachDaneMalzonka::InitializeChilds() {
  TPFTekst::InitializeChilds();
  KOLTAR_MEMBER(PIT28_ppNumerIDMalzonka, TPIT28_ppNumerIDMalzonka, this, QStringLiteral("Identyfikator podatkowy małżonka"), true);
  KOLTAR_MEMBER(PIT28_ppImieNazwiskoMalzonka, TPIT28_ppImieNazwiskoMalzonka, this, QStringLiteral("Nazwisko i imię małżonka"),
                true);
  KOLTAR_MEMBER(PIT28_ppUSMalzonka, TPIT28_ppUSMalzonka, this, QStringLiteral("Urząd, do którego został złożony załącznik PIT/D"),
                true);
}

// A text in the signature box does not replace a signature: anything typed here brings a reminder
// that the paper form is signed by hand. An empty box is the normal state and gives no message.
void TPIT28_PodpisPodatnika::DoCheck() {
  TPFTekst::DoCheck();
  if (!Empty()) AddErr(errMid, Msg("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."));
}

// --- the lists -----------------------------------------------------------------------------------

TFormNode* TPIT28_PITyD::Dodaj() {
  // Clears the error of an earlier attempt first, so that what the caller finds after this call
  // belongs to this call.
  SetLastError(0, QString());
  TZestawFormularzy* set = Zestaw();
  // Without a set it cannot be known whether a PIT/D exists elsewhere, so nothing is added. No
  // refusal text is given in this case.
  if (!set) return nullptr;
  // The limit of one applies to the whole settlement. The own list is asked first, then the set,
  // because another return in the set may already carry the PIT/D.
  if (GetCountWithoutCalcInvok() > 0 || set->PITDExist()) {
    return Odmowa(2, QStringLiteral("Do rozliczenia można dołączyć tylko jednen załącznik PIT/D"));
  }
  return DodajZalacznik();
}

// Guards the rule that a PIT-2K cannot stand without a PIT/D. To remove both, the PIT-2K has to go
// first.
bool TPIT28_PITyD::RemoveItem(int index) {
  SetLastError(0, QString());
  TPIT28* f = Zeznanie(this);
  // With a single PIT/D left, removing it would leave the PIT-2K alone, so the call is refused
  // whatever the index. If there is no PIT-2K, the base class removes the item.
  if (f && GetCountWithoutCalcInvok() == 1 && f->PIT28_PITy2K->GetCountWithoutCalcInvok() > 0) {
    // Here the result of Odmowa is not needed, since this method answers with a bool; false tells
    // the caller that the list is unchanged.
    Odmowa(2, QStringLiteral("Załącznik PIT-2K nie może istnieć bez załącznika PIT/D."));
    return false;
  }
  return TListaZalacznikow::RemoveItem(index);
}

// Adds the single PIT-2K, provided this same return holds the PIT/D. The tests run from the most
// specific refusal to the most general, so the user learns what exactly stands in the way.
TFormNode* TPIT28_PITy2K::Dodaj() {
  SetLastError(0, QString());
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  // As for PIT/D, the limit covers the whole set: a PIT-2K on another return blocks this one as
  // well.
  if (GetCountWithoutCalcInvok() > 0 || set->PIT2KExist()) {
    return Odmowa(2, QStringLiteral("Do rozliczenia można dołączyć tylko jednen załącznik PIT-2K."));
  }
  TPIT28* f = Zeznanie(this);
  // The one path on which something is added. If no return is found above this list, the code
  // falls through to the refusals.
  if (f && f->PIT28_PITyD->GetCountWithoutCalcInvok() > 0) return DodajZalacznik();
  // The set has a PIT/D but this return has not, so it must be on another return; the user is sent
  // there. If the set has none at all, the last message asks for a PIT/D first.
  if (set->PITDExist()) {
    return Odmowa(2, QStringLiteral("Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono PIT/D."));
  }
  return Odmowa(2, QStringLiteral("Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D."));
}

// --- the return ------------------------------------------------------------------------------------

bool TPIT28::MaPITD() { return PIT28_PITyD && PIT28_PITyD->Count() > 0; }
bool TPIT28::MaPIT2K() { return PIT28_PITy2K && PIT28_PITy2K->Count() > 0; }

// Tests the purpose box before its option, so a return still under construction counts as a first
// filing and not as a correction.
bool TPIT28::IsKorekta() { return CelZlozenia && Wybrana(CelZlozenia->KorektaZeznania); }

// Gives the list that holds annexes of the named class, or null for a class the return does not
// take. An annex list added to this form needs a line here too, or a lookup by class name will not
// find it.
TFormulDataList* TPIT28::AnnexList(const QString& pAnnexClass) {
  const QString& c = pAnnexClass;
  if (c == Klasa::PIT28A) return PIT28_PITy28A;
  if (c == Klasa::PIT28B) return PIT28_PITy28B;
  if (c == Klasa::PITD) return PIT28_PITyD;
  if (c == Klasa::PIT2K) return PIT28_PITy2K;
  if (c == Klasa::PITO) return PIT28_PITyO;
  if (c == Klasa::SPRMT) return PIT28_SPRMTy;
  if (c == Klasa::ORDZU) return ORDZUy;
  if (c == Klasa::USPW) return USPWy;
  return nullptr;
}

void TPIT28::RecreateZalaczniki() {
  // A saved PIT-28/B was admitted when it was added; the kind may have
  // changed since, and the rebuild must not lose it.
  struct Odtwarzanie {
    // The constructor raises the flag on the PIT-28/B list and the destructor lowers it, so the
    // flag is reset on each way out, including an exception thrown by the base rebuild. A flag
    // left raised would keep the list in rebuild mode.
    TPITy28B* Lista;
    // The list is used without a null test, so InitializeChilds must have run before a rebuild.
    explicit Odtwarzanie(TPITy28B* pLista) : Lista(pLista) { Lista->SetOdtwarzanie(true); }
    ~Odtwarzanie() { Lista->SetOdtwarzanie(false); }
  } odtwarzanie(PIT28_PITy28B);
  // The work itself is done by the base class while the guard object is alive; it ends with the
  // function, after this call.
  TFormularzKogoData::RecreateZalaczniki();
}

void TPIT28::InitializeChilds() {
  // Builds the whole return in the order of the printed form. The order is more than layout: the
  // joint sections, the tables of totals and shares and the caption of box 118a use pointers to
  // boxes made earlier, so those must come first.
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-28"));
  SetVersion(QStringLiteral("20"));

  // KogoDane() tells the box whose data it is for; the annex lists at the end get the same value,
  // so return and annexes speak of the same person.
  KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this, KogoDane(),
                true, QStringLiteral("Dane identyfikacyjne"), true);
  // The taxpayer may be identified by NIP or by PESEL, so both kinds are switched on.
  DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(PIT28_Rok, TPIT28_Rok, this, QStringLiteral("Rok"), true);
  // A return without its year is incomplete, so the box is marked as required.
  PIT28_Rok->SetRequired(true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this,
                QStringLiteral("Urząd ...") + kCRLF +
                    QStringLiteral("(ustalony według miejsca zamieszkania w ostatnim dniu roku podatkowego, a gdy zamieszkanie na "
                                   "terytorium Rzeczypospolitej Polskiej ustało przed tym dniem - według ostatniego miejsca "
                                   "zamieszkania na jej terytorium; urząd skarbowy właściwy w sprawach opodatkowania osób "
                                   "zagranicznych)"),
                true);
  // IsKorekta reads the option KorektaZeznania of this box.
  KOLTAR_MEMBER(CelZlozenia, TCelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);

  // Boxes 20-67.
  KOLTAR_MEMBER(PIT28_PrzychDG30, TPIT28_PrzychDG30, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 3,0%"), true);
  // Each rate section builds its own Polish, foreign, exempt and additions boxes, so the return
  // itself handles whole sections. These pointers are used again twice below: in the table of
  // totals and in the joint sections.
  KOLTAR_MEMBER(PIT28_PrzychDG55, TPIT28_PrzychDG55, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 5,5%"), true);
  KOLTAR_MEMBER(PIT28_PrzychDG85, TPIT28_PrzychDG85, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 8,5%"), true);
  KOLTAR_MEMBER(PIT28_PrzychDG100, TPIT28_PrzychDG100, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 10%"), true);
  KOLTAR_MEMBER(PIT28_PrzychDG170, TPIT28_PrzychDG170, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 17%"), true);
  KOLTAR_MEMBER(PIT28_PrzychDG200, TPIT28_PrzychDG200, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko według stawki: 20%"), true);
  // A total over the six sections above. It is created without components; the table further down
  // gives it its list.
  KOLTAR_MEMBER(PIT28_OgolemPrzychodDG, TPIT28_OgolemPrzychodDG, this,
                QStringLiteral("Przychody z działalności prowadzonej na własne nazwisko Ogółem przychody"), true);
  // The partnership sections follow, with the same six rates as own business but with PIT-28/B as
  // their source.
  KOLTAR_MEMBER(PIT28_PrzychSP30, TPIT28_PrzychSP30, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 3,0%"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSP55, TPIT28_PrzychSP55, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 5,5%"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSP85, TPIT28_PrzychSP85, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 8,5%"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSP100, TPIT28_PrzychSP100, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 10%"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSP170, TPIT28_PrzychSP170, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 17%"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSP200, TPIT28_PrzychSP200, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem według stawki: 20%"),
                true);
  // The partnership total, kept apart from the own-business one; the two are added up in
  // PIT28_RazemOgolemPrzychody.
  KOLTAR_MEMBER(PIT28_OgolemPrzychodSP, TPIT28_OgolemPrzychodSP, this,
                QStringLiteral("Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w której(ych) podatnik "
                               "jest wspólnikiem Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychNajem85, TPIT28_PrzychNajem85, this,
                QStringLiteral("Przychody z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze według "
                               "stawki: 8,5%"),
                true);
  // Rent has one rate, so this total has a single component and repeats the section above. It is
  // still a box of the form and a component of the grand total.
  KOLTAR_MEMBER(PIT28_OgolemPrzychodNajem, TPIT28_OgolemPrzychodNajem, this,
                QStringLiteral("Przychody z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze Ogółem "
                               "przychody"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychSprzedProdRosliZwierz20, TPIT28_PrzychSprzedProdRosliZwierz20, this,
                QStringLiteral("Przychody ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych według stawki: 2,0%"),
                true);
  // Also a total with one component, since sales of processed products are taxed at 2,0% alone.
  KOLTAR_MEMBER(PIT28_OgolemPrzychodSprzedProdRosliZwierz, TPIT28_OgolemPrzychodSprzedProdRosliZwierz, this,
                QStringLiteral("Przychody ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych Ogółem przychody"), true);
  // The joint sections start here. They take pointers from the own-business, partnership, rent and
  // sales sections while being built, so none of them can be moved above those.
  KOLTAR_MEMBER(PIT28_PrzychRazem20, TPIT28_PrzychRazem20, this, QStringLiteral("według stawki: 2,0%"), true);
  // This section is made without the macro and handed to SetHej. It is therefore read by the call
  // PIT28_PrzychRazem30() in the table of shares below, where the other joint sections are plain
  // members. The object name is written out by hand and has to match.
  SetHej(TFormNode::CreateNamedObj<TPIT28_PrzychRazem30>(QStringLiteral("PIT28_PrzychRazem30"), this,
                                                         QStringLiteral("według stawki: 3,0%"), true));
  KOLTAR_MEMBER(PIT28_PrzychRazem55, TPIT28_PrzychRazem55, this, QStringLiteral("według stawki: 5,5%"), true);
  // Needs the rent section as well as the two business sections of its rate.
  KOLTAR_MEMBER(PIT28_PrzychRazem85, TPIT28_PrzychRazem85, this, QStringLiteral("według stawki: 8,5%"), true);
  KOLTAR_MEMBER(PIT28_PrzychRazem100, TPIT28_PrzychRazem100, this, QStringLiteral("według stawki: 10%"), true);
  KOLTAR_MEMBER(PIT28_PrzychRazem170, TPIT28_PrzychRazem170, this, QStringLiteral("według stawki: 17%"), true);
  KOLTAR_MEMBER(PIT28_PrzychRazem200, TPIT28_PrzychRazem200, this, QStringLiteral("według stawki: 20%"), true);
  // The grand total of revenue apart from art. 17. It adds the four group totals and not the joint
  // sections; both ways lead to the same amount, as each source box is used once in either.
  KOLTAR_MEMBER(PIT28_RazemOgolemPrzychody, TPIT28_RazemOgolemPrzychody, this, QStringLiteral("Ogółem przychody"), true);
  // The art. 17 sections depend on no other section of the return, only on the annexes. They come
  // after the grand total because they are not part of it.
  KOLTAR_MEMBER(PIT28_Przych20art17, TPIT28_Przych20art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 2,0% ze "
                               "sprzedaży przetworzonych produktów roślinnych i zwierzęcych"),
                true);
  KOLTAR_MEMBER(PIT28_Przych30art17, TPIT28_Przych30art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 3,0% z "
                               "działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PIT28_Przych55art17, TPIT28_Przych55art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 5,5% z "
                               "działalności gospodarczej"),
                true);
  // The caption names no kind of revenue, unlike its neighbours, because this section covers both
  // business and rent.
  KOLTAR_MEMBER(PIT28_Przych85art17, TPIT28_Przych85art17, this,
                QStringLiteral("Przychody określone przez organ podatkowy na podstawie art. 17 ustawy według stawki: 8,5%"), true);
  KOLTAR_MEMBER(PIT28_Przych100art17, TPIT28_Przych100art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 10% z "
                               "działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PIT28_Przych170art17, TPIT28_Przych170art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 17% z "
                               "działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PIT28_Przych200art17, TPIT28_Przych200art17, this,
                QStringLiteral("Przychód określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 20% z "
                               "działalności gospodarczej"),
                true);
  // The second grand total. Together with PIT28_RazemOgolemPrzychody it forms the denominator of
  // the shares.
  KOLTAR_MEMBER(PIT28_Art17PrzychodyOgolem, TPIT28_Art17PrzychodyOgolem, this,
                QStringLiteral("Przychody określone przez organ podatkowy na podstawie art. 17 ustawy Ogółem przychody"), true);
  // Fourteen share boxes follow: seven for the joint sections and seven for art. 17. They are made
  // without a base, and TPIT28_Udzial leaves a box without a base uncalculated, so the second
  // table below is needed.
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem20, TPIT28_UdzialProcentowyPrzychRazem20, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 2,0% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem30, TPIT28_UdzialProcentowyPrzychRazem30, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 3,0% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem55, TPIT28_UdzialProcentowyPrzychRazem55, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 5,5% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem85, TPIT28_UdzialProcentowyPrzychRazem85, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 8,5% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem100, TPIT28_UdzialProcentowyPrzychRazem100, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 10% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem170, TPIT28_UdzialProcentowyPrzychRazem170, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 17% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzychRazem200, TPIT28_UdzialProcentowyPrzychRazem200, this,
                QStringLiteral("Udział procentowy kwoty z poz. Razem - według stawki: 20% w sumie kwot z poz. Razem - Ogółem "
                               "przychody i Określone przez organ podatkowy na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  // The art. 17 shares use the same denominator as the seven above. With 60 000 in the joint total
  // and 40 000 under art. 17, an art. 17 section of 10 000 has a share of 10 and not 25.
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych20art17, TPIT28_UdzialProcentowyPrzych20art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 2,0% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych30art17, TPIT28_UdzialProcentowyPrzych30art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 3,0% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych55art17, TPIT28_UdzialProcentowyPrzych55art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 5,5% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych85art17, TPIT28_UdzialProcentowyPrzych85art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 8,5% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych100art17, TPIT28_UdzialProcentowyPrzych100art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 10% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych170art17, TPIT28_UdzialProcentowyPrzych170art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 17% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);
  KOLTAR_MEMBER(PIT28_UdzialProcentowyPrzych200art17, TPIT28_UdzialProcentowyPrzych200art17, this,
                QStringLiteral("Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 ustawy - "
                               "według stawki: 20% w sumie kwot z poz. Razem - Ogółem przychody i Określone przez organ podatkowy "
                               "na podst. art. 17 ustawy - Ogółem przychody"),
                true);

  // Gives the totals their components. The table reads the member pointers at this moment, so it
  // must stay below the creation of the sections. The totals build on one another: with 1000 from
  // own business, 500 from partnerships, 300 from rent and 200 from sales the grand total is 2000.
  for (auto [suma, skladniki] : std::initializer_list<std::pair<TPIT28_SumaPol*, std::vector<TPFKwotowe*>>>{
           {PIT28_OgolemPrzychodDG,
            {PIT28_PrzychDG30, PIT28_PrzychDG55, PIT28_PrzychDG85, PIT28_PrzychDG100, PIT28_PrzychDG170,
             PIT28_PrzychDG200}},
           {PIT28_OgolemPrzychodSP,
            {PIT28_PrzychSP30, PIT28_PrzychSP55, PIT28_PrzychSP85, PIT28_PrzychSP100, PIT28_PrzychSP170,
             PIT28_PrzychSP200}},
           {PIT28_OgolemPrzychodNajem, {PIT28_PrzychNajem85}},
           {PIT28_OgolemPrzychodSprzedProdRosliZwierz, {PIT28_PrzychSprzedProdRosliZwierz20}},
           {PIT28_RazemOgolemPrzychody,
            {PIT28_OgolemPrzychodDG, PIT28_OgolemPrzychodSP, PIT28_OgolemPrzychodNajem,
             PIT28_OgolemPrzychodSprzedProdRosliZwierz}},
           {PIT28_Art17PrzychodyOgolem,
            {PIT28_Przych20art17, PIT28_Przych30art17, PIT28_Przych55art17, PIT28_Przych85art17, PIT28_Przych100art17,
             PIT28_Przych170art17, PIT28_Przych200art17}}}) {
    // The assignment replaces the whole list, as Skladniki does. The structured binding works on a
    // copy of the pair, while suma points to the real box, so the change reaches the return.
    suma->FSkladniki = skladniki;
  }
  // Pairs each share box with the section whose amount is divided. A new rate needs a line here,
  // or its share box stays without a base.
  for (auto [udzial, baza] : std::initializer_list<std::pair<TPIT28_Udzial*, TPFKwotowe*>>{
           {PIT28_UdzialProcentowyPrzychRazem20, PIT28_PrzychRazem20},
           {PIT28_UdzialProcentowyPrzychRazem30, PIT28_PrzychRazem30()},
           {PIT28_UdzialProcentowyPrzychRazem55, PIT28_PrzychRazem55},
           {PIT28_UdzialProcentowyPrzychRazem85, PIT28_PrzychRazem85},
           {PIT28_UdzialProcentowyPrzychRazem100, PIT28_PrzychRazem100},
           {PIT28_UdzialProcentowyPrzychRazem170, PIT28_PrzychRazem170},
           {PIT28_UdzialProcentowyPrzychRazem200, PIT28_PrzychRazem200},
           {PIT28_UdzialProcentowyPrzych20art17, PIT28_Przych20art17},
           {PIT28_UdzialProcentowyPrzych30art17, PIT28_Przych30art17},
           {PIT28_UdzialProcentowyPrzych55art17, PIT28_Przych55art17},
           {PIT28_UdzialProcentowyPrzych85art17, PIT28_Przych85art17},
           {PIT28_UdzialProcentowyPrzych100art17, PIT28_Przych100art17},
           {PIT28_UdzialProcentowyPrzych170art17, PIT28_Przych170art17},
           {PIT28_UdzialProcentowyPrzych200art17, PIT28_Przych200art17}}) {
    // A single pointer is stored; the amount is read from the section anew at each calculation.
    udzial->FBaza = baza;
  }
  // The two 2,0% shares show 0 instead of an empty box when their base has an amount but the total
  // revenue is zero. The other twelve shares become empty in that case.
  PIT28_UdzialProcentowyPrzychRazem20->FZeroPrzyBrakuPrzychodu = true;
  PIT28_UdzialProcentowyPrzych20art17->FZeroPrzyBrakuPrzychodu = true;

  // Boxes 68-133.
  KOLTAR_MEMBER(PIT28_StratyZLatUbieglych, TPIT28_StratyZLatUbieglych, this,
                QStringLiteral("Straty z lat ubiegłych - w wysokości nieprzekraczającej przychodu"),
                true);
  // The order of the captions follows the deduction: losses first, then contributions up to the
  // revenue that is left. Revenue of 10 000 with losses of 4000 leaves room for at most 6000 by
  // the rule in this caption.
  KOLTAR_MEMBER(PIT28_SkladkiZUS, TPIT28_SkladkiZUS, this,
                QStringLiteral("Składki na ubezpieczenia społeczne - w wysokości nieprzekraczającej przychodu pomniejszonego o "
                               "straty z lat ubiegłych"),
                true);
  // The caption names the other box by its member name, PIT28_SkladkiZUS, as a reference to be
  // replaced by the box number for display. Renaming that member means changing this text as well.
  KOLTAR_MEMBER(PIT28_WtymSkladki, TPIT28_WtymSkladki, this,
                QStringLiteral("w tym składki, o których mowa w art. 26 ust. 1 pkt 2a ustawy o podatku dochodowym w związku z "
                               "art. 11 ustawy - w wysokości nieprzekraczającej kwoty z poz. PIT28_SkladkiZUS"),
                true);
  // The amount named here belongs to the PIT/O annex, which is held in the list PIT28_PITyO
  // created further down.
  KOLTAR_MEMBER(PIT28_OdliczeniaPITOprzychodu, TPIT28_OdliczeniaPITOprzychodu, this,
                QStringLiteral("Odliczenia od przychodów - wykazane w części odliczenia od dochodu (przychodu) załącznika PIT/O"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychodPoOdliczeniach, TPIT28_PrzychodPoOdliczeniach, this,
                QStringLiteral("Przychód po odliczeniach"),
                true);
  // This deduction and the housing deductions below refer to PIT/D, of which a settlement can have
  // one at most.
  KOLTAR_MEMBER(PIT28_UlgaOdsetkowa, TPIT28_UlgaOdsetkowa, this,
                QStringLiteral("Ulga odsetkowa z tytułu spłaty odsetek od kredytu (pożyczki) zaciągniętego na cele mieszkaniowe "
                               "wykazana w załączniku PIT/D"),
                true);
  KOLTAR_MEMBER(PIT28_PrzychodPoOdliczeniuOdsetekMiesz, TPIT28_PrzychodPoOdliczeniuOdsetekMiesz, this,
                QStringLiteral("Przychód po odliczeniu odsetek"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczeniaMieszkanioweOdPrzychodu, TPIT28_OdliczeniaMieszkanioweOdPrzychodu, this,
                QStringLiteral("Odliczenia od przychodów wydatków mieszkaniowych wykazane w części: kwota przypadająca do "
                               "odliczenia od dochodu (przychodu) w roku podatkowym załącznika PIT/D"),
                true);
  // A pair of boxes splits the housing expenses in time: what is deducted this year, and in the
  // next box what is left for later years. The housing reliefs deducted from the tax have such a
  // pair as well.
  KOLTAR_MEMBER(PIT28_WydatkiMieszkDoOdliczeniaOdDochodu, TPIT28_WydatkiMieszkDoOdliczeniaOdDochodu, this,
                QStringLiteral("Wydatki mieszkaniowe do odliczenia w roku podatkowym"),
                true);
  KOLTAR_MEMBER(PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast, TPIT28_WydatkiMieszkDoOdliczOdDochWLatachNast, this,
                QStringLiteral("Wydatki mieszkaniowe do odliczenia w latach następnych"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczeniaOgolem, TPIT28_OdliczeniaOgolem, this,
                QStringLiteral("Odliczenia ogółem"),
                true);
  // Three groups of eight boxes follow one pattern: deduction, amount after deductions and tax,
  // each for the seven rates and for art. 17. The number in the name ties the three together, so a
  // change to one rate concerns PIT28_OdliczenieOd, PIT28_PodstawaOpodatkowania and PIT28_Ryczalt
  // alike.
  KOLTAR_MEMBER(PIT28_OdliczenieOd20, TPIT28_OdliczenieOd20, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 2,0%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd30, TPIT28_OdliczenieOd30, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 3,0%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd55, TPIT28_OdliczenieOd55, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 5,5%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd85, TPIT28_OdliczenieOd85, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 8,5%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd100, TPIT28_OdliczenieOd100, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 10%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd170, TPIT28_OdliczenieOd170, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 17%"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczenieOd200, TPIT28_OdliczenieOd200, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu: 20%"),
                true);
  // Art. 17 has one deduction box for its seven rates together, although its revenue is kept in
  // seven sections.
  KOLTAR_MEMBER(PIT28_OdliczenieOdArt17, TPIT28_OdliczenieOdArt17, this,
                QStringLiteral("Kwota wydatków podlegająca odliczeniu od przychodów określonych przez organ podatkowy na "
                               "podstawie art. 17 ustawy"),
                true);
  // By the captions this is revenue less the deduction of the same rate: 10 000 of revenue at 2,0%
  // with a deduction of 1000 leaves 9000.
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania20, TPIT28_PodstawaOpodatkowania20, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 2,0%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania30, TPIT28_PodstawaOpodatkowania30, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 3,0%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania55, TPIT28_PodstawaOpodatkowania55, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 5,5%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania85, TPIT28_PodstawaOpodatkowania85, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 8,5%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania100, TPIT28_PodstawaOpodatkowania100, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 10%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania170, TPIT28_PodstawaOpodatkowania170, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 17%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowania200, TPIT28_PodstawaOpodatkowania200, this,
                QStringLiteral("Kwota przychodów po odliczeniach, opodatkowanych stawką ryczałtu: 20%"),
                true);
  KOLTAR_MEMBER(PIT28_PodstawaOpodatkowaniaArt17, TPIT28_PodstawaOpodatkowaniaArt17, this,
                QStringLiteral("Kwota przychodów określonych przez organ podatkowy na podstawie art. 17 ustawy - po "
                               "odliczeniach"),
                true);
  // One box for the amounts after deductions of the seven rates and art. 17 together, after which
  // the form goes over to the tax.
  KOLTAR_MEMBER(PIT28_PrzychodPoOdliczeniachLacznie, TPIT28_PrzychodPoOdliczeniachLacznie, this,
                QStringLiteral("Łączna kwota przychodów po odliczeniach"),
                true);
  // The tax at one rate on the amount in the matching box above. The rate stands twice in the
  // caption and once in the name, in tenths of a percent.
  KOLTAR_MEMBER(PIT28_Ryczalt20, TPIT28_Ryczalt20, this,
                QStringLiteral("2,0% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 2,0%"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt30, TPIT28_Ryczalt30, this,
                QStringLiteral("3,0% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 3,0%"),
                true);
  // By its caption 5,5% of the amount after deductions: 10 000 gives 550.
  KOLTAR_MEMBER(PIT28_Ryczalt55, TPIT28_Ryczalt55, this,
                QStringLiteral("5,5% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 5,5%"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt85, TPIT28_Ryczalt85, this,
                QStringLiteral("8,5% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 8,5%"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt100, TPIT28_Ryczalt100, this,
                QStringLiteral("10% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 10%"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt170, TPIT28_Ryczalt170, this,
                QStringLiteral("17% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 17%"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt200, TPIT28_Ryczalt200, this,
                QStringLiteral("20% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 20%"),
                true);
  // The caption gives no percentage, as the revenue under art. 17 can fall under several rates at
  // once.
  KOLTAR_MEMBER(PIT28_RyczaltArt17, TPIT28_RyczaltArt17, this,
                QStringLiteral("Ryczałt od przychodów określonych przez organ podatkowy na podstawie art. 17 ustawy"),
                true);
  KOLTAR_MEMBER(PIT28_Ryczalt, TPIT28_Ryczalt, this,
                QStringLiteral("Ryczałt od przychodów ewidencjonowanych"),
                true);
  KOLTAR_MEMBER(PIT28_DoliczeniaDoRyczaltu, TPIT28_DoliczeniaDoRyczaltu, this,
                QStringLiteral("Doliczenia do ryczałtu"),
                true);
  KOLTAR_MEMBER(PIT28_PodatekZaplaconyZaGranica, TPIT28_PodatekZaplaconyZaGranica, this,
                QStringLiteral("Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a ustawy o podatku dochodowym w "
                               "związku z art. 12 ust. 12 ustawy - możliwy do odliczenia ogółem"),
                true);
  // Has the same caption as PIT28_Ryczalt above. The boxes differ in place: this one comes after
  // the additions to the tax and the tax paid abroad.
  KOLTAR_MEMBER(PIT28_RyczaltOdPrzychodowEwidencjonowanych, TPIT28_RyczaltOdPrzychodowEwidencjonowanych, this,
                QStringLiteral("Ryczałt od przychodów ewidencjonowanych"),
                true);
  KOLTAR_MEMBER(PIT28_SkladkaZdrowotna, TPIT28_SkladkaZdrowotna, this,
                QStringLiteral("Składka na ubezpieczenie zdrowotne - w wysokości nieprzekraczajacej kwoty ryczałtu"),
                true);
  // Refers to PIT28_SkladkaZdrowotna by member name inside the text, like the contributions box
  // above; text and member have to be changed together.
  KOLTAR_MEMBER(PIT28_WtymSkladkaZdrowotnaZagraniczna, TPIT28_WtymSkladkaZdrowotnaZagraniczna, this,
                QStringLiteral("w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy o podatku dochodowym w związku z "
                               "art. 13 ustawy - w wysokości nieprzekraczającej kwoty z poz. PIT28_SkladkaZdrowotna"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczeniaRyczaltuPITO, TPIT28_OdliczeniaRyczaltuPITO, this,
                QStringLiteral("Odliczenia od ryczałtu - wykazane w części: odliczenia od podatku załącznika PIT/O"),
                true);
  KOLTAR_MEMBER(PIT28_OdliczeniaMieszkanioweOdRyczaltu, TPIT28_OdliczeniaMieszkanioweOdRyczaltu, this,
                QStringLiteral("Odliczenia od ryczałtu z tytułu poniesienia wydatków mieszkaniowych - wykazane w części: kwota "
                               "przypadająca do odliczenia od podatku w roku podatkowym załącznika PIT/D"),
                true);
  // The counterpart of the housing expenses pair, this time for reliefs taken from the tax and not
  // from the revenue.
  KOLTAR_MEMBER(PIT28_UlgiMieszkDoOdliczeniaOdPodatku, TPIT28_UlgiMieszkDoOdliczeniaOdPodatku, this,
                QStringLiteral("Ulgi mieszkaniowe do odliczenia w roku podatkowym"),
                true);
  KOLTAR_MEMBER(PIT28_UlgiMieszkDoOdliczOdPodWLatachNast, TPIT28_UlgiMieszkDoOdliczOdPodWLatachNast, this,
                QStringLiteral("Ulgi mieszkaniowe do odliczenia w latach następnych"),
                true);
  KOLTAR_MEMBER(PIT28_KwotaNaleznegoRyczaltu, TPIT28_KwotaNaleznegoRyczaltu, this,
                QStringLiteral("Kwota należnego ryczałtu po zmniejszeniu"),
                true);
  // This box and the next belong to the exemption of art. 21 ust. 6-13: first the year in which it
  // was used, then the part of that year's tax that falls due now.
  KOLTAR_MEMBER(PIT28_RokZaciagnieciaKredytuPodatkowego, TPIT28_RokZaciagnieciaKredytuPodatkowego, this,
                QStringLiteral("\"Rok\" - podatkowy, w którym podatnik korzystał ze zwolnienia, o kórym mowa w art. 21 ust. "
                               "6-13 ustawy"),
                true);
  // The caption sets the part at 20%: tax of 5000 shown for the exempt year gives 1000.
  KOLTAR_MEMBER(PIT28_KwotaSplatyKredytuPodatkowego, TPIT28_KwotaSplatyKredytuPodatkowego, this,
                QStringLiteral("20% należnego ryczałtu wykazanego w zeznaniu składanym za rok podatkowy objęty zwolnieniem, o "
                               "którym mowa w art. 21 ust. 6-13 ustawy"),
                true);
  KOLTAR_MEMBER(PIT28_CzyZwolnienie, TPIT28_CzyZwolnienie, this,
                QStringLiteral("Podatnik korzysta ze zwolnienia w roku podatkowym, za który składane jest zeznanie podatkowe"),
                true);
  // The box has a child, the question of box 118a, which is still without a caption here. It
  // receives one at the end of this method.
  KOLTAR_MEMBER(PIT28_SumaZaliczekWplaconych, TPIT28_SumaZaliczekWplaconych, this,
                QStringLiteral("Kwota wpłaconego ryczałtu za miesiące od stycznia do listopada roku podatkowego lub za I, II i "
                               "III kwartał roku podatkowego"),
                true);
  KOLTAR_MEMBER(PIT28_KwotaDoZaplaty, TPIT28_KwotaDoZaplaty, this,
                QStringLiteral("KWOTA DO ZAPŁATY"),
                true);
  KOLTAR_MEMBER(PIT28_Nadplata, TPIT28_Nadplata, this,
                QStringLiteral("NADPŁATA"),
                true);
  // The long opening shared by the eleven monthly captions, built once so that they cannot drift
  // apart. It ends with a line break, and the month follows on its own line.
  const QString zaliczkaMiesieczna =
      QStringLiteral("Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i wykazane przez podatnika w ewidencji "
                     "przychodów w poszczególnych miesiącach (kwartałach), a także obliczone przez podatnika, o którym mowa w "
                     "art. 15 ust. 3 ustawy (po dokonanych odliczeniach)") +
      kCRLF;
  // The closing part begins with a line break, so it can be put straight after the month. The
  // December box uses it too, without the opening.
  const QString kwotaRyczaltu = kCRLF + QStringLiteral("Kwota ryczałtu");
  // The argument is the month number and must match the digits in the member name: 1 for
  // PIT28_Zaliczka01, up to 11 for PIT28_Zaliczka11.
  KOLTAR_MEMBER(PIT28_Zaliczka01, TPIT28_Zaliczka01, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(1) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka02, TPIT28_Zaliczka02, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(2) + kwotaRyczaltu,
                true);
  // March closes the first quarter, so a taxpayer who settles quarterly uses this box for the
  // quarter. June and September do the same for the second and third, which is why the question of
  // box 118a names these three.
  KOLTAR_MEMBER(PIT28_Zaliczka03, TPIT28_Zaliczka03, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(3) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka04, TPIT28_Zaliczka04, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(4) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka05, TPIT28_Zaliczka05, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(5) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka06, TPIT28_Zaliczka06, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(6) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka07, TPIT28_Zaliczka07, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(7) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka08, TPIT28_Zaliczka08, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(8) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka09, TPIT28_Zaliczka09, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(9) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka10, TPIT28_Zaliczka10, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(10) + kwotaRyczaltu,
                true);
  KOLTAR_MEMBER(PIT28_Zaliczka11, TPIT28_Zaliczka11, this,
                zaliczkaMiesieczna + Tq2017::RzymskiNumerMiesiacaZKwartalem(11) + kwotaRyczaltu,
                true);
  // The sum ends with November, or with the third quarter. December is left out and has its own
  // box after it.
  KOLTAR_MEMBER(PIT28_SumaZaliczek, TPIT28_SumaZaliczek, this,
                QStringLiteral("Łączna kwota ryczałtu od stycznia do listopada (lub za I, II i III kwartał)"),
                true);
  // December, or the fourth quarter, stands outside the sum above and outside the range named in
  // box 118a.
  KOLTAR_MEMBER(PIT28_Zaliczka12, TPIT28_Zaliczka12, this,
                QStringLiteral("Za grudzień (lub za IV kwartał)") + kwotaRyczaltu,
                true);

  // Boxes 134-149.
  KOLTAR_MEMBER(OPP, TOPP, this, QStringLiteral("OPP"), true);
  KOLTAR_MEMBER(PIT28_TelFaxEmail, TPIT28_TelFaxEmail, this,
                QStringLiteral("... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem (telefon, e-mail)"), true);
  // Second caption line shared by the boxes that ask for a number of annexes.
  const QString liczba = kCRLF + QStringLiteral("... należy podać liczbę dołączonych załączników");
  // The count boxes are created before the annex lists they count. That works because the lists
  // are read at calculation and check time, not here.
  KOLTAR_MEMBER(PIT28_IloscPITO, TPIT28_IloscPITO, this, QStringLiteral("PIT/O") + liczba, true);
  KOLTAR_MEMBER(PIT28_IloscPITD, TPIT28_IloscPITD, this, QStringLiteral("PIT/D") + liczba, true);
  // Its check also looks at PIT28_IloscPITD, the box before it.
  KOLTAR_MEMBER(PIT28_IloscPIT2K, TPIT28_IloscPIT2K, this, QStringLiteral("PIT-2K") + liczba, true);
  KOLTAR_MEMBER(PIT28_IloscPIT28A, TPIT28_IloscPIT28A, this, QStringLiteral("PIT-28/A") + liczba, true);
  KOLTAR_MEMBER(PIT28_IloscPIT28B, TPIT28_IloscPIT28B, this, QStringLiteral("PIT-28/B") + liczba, true);
  // This choice steers the three spouse boxes below, and it is checked as a pair with the form
  // code that follows it.
  KOLTAR_MEMBER(PIT28_ZalacznikPITDDolacza, TPIT28_ZalacznikPITDDolacza, this,
                QStringLiteral("Załącznik PIT/D dołącza do swojego zeznania"), true);
  KOLTAR_MEMBER(PIT28_KodFormularzaDlaPITD, TPIT28_KodFormularzaDlaPITD, this,
                QStringLiteral("Kod formularza, do którego został dołączony załącznik PIT/D"), true);
  KOLTAR_MEMBER(PIT28_InforOZalacznikachDaneMalzonka, TPIT28_InforOZalacznikachDaneMalzonka, this,
                QStringLiteral("Identyfikator podatkowy, nazwisko i imię małżonka oraz urząd, do którego został złożony "
                               "załącznik PIT/D"),
                true);
  // Counts the SPR/MT reports. Its calculation uses PIT28_SPRMTy without a null test, so the list
  // must exist before the first calculation.
  KOLTAR_MEMBER(PIT28_IloscSprOUstalaniuCeny, TPIT28_IloscSprOUstalaniuCeny, this,
                QStringLiteral("Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej") + liczba, true);
  // Meant to stay empty: a typed text brings the reminder about the signature by hand.
  KOLTAR_MEMBER(PIT28_PodpisPodatnika, TPIT28_PodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(PIT28_ImieNazwiskoPelnomocnika, TPIT28_ImieNazwiskoPelnomocnika, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);

  // The annex lists.
  KOLTAR_MEMBER(PIT28_PITy28A, TPITy28A, this, KogoDane(), false, QStringLiteral("PIT-28/A"), true);
  // RecreateZalaczniki puts this list into rebuild mode, so it has to exist before saved annexes
  // are brought back.
  KOLTAR_MEMBER(PIT28_PITy28B, TPITy28B, this, KogoDane(), false, QStringLiteral("PIT-28/B"), true);
  // The PIT/O list has the class used for PIT-36; it has no special rule for adding or removing in
  // this return.
  KOLTAR_MEMBER(PIT28_PITyO, TPIT36_TPITyO, this, KogoDane(), false, QStringLiteral("PIT/O"), true);
  // PIT/D and PIT-2K have list classes of their own, because each limits the number to one per
  // settlement and the two depend on each other.
  KOLTAR_MEMBER(PIT28_PITyD, TPIT28_PITyD, this, KogoDane(), false, QStringLiteral("PIT/D"), true);
  KOLTAR_MEMBER(PIT28_PITy2K, TPIT28_PITy2K, this, KogoDane(), false, QStringLiteral("PIT/2K"), true);
  KOLTAR_MEMBER(PIT28_SPRMTy, TSPRMTy, this, KogoDane(), false, QStringLiteral("SPR/MTy"), true);
  // Created with an empty caption, unlike the other lists here. AnnexList returns it for the class
  // name Klasa::ORDZU.
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, KogoDane(), false, QString(), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, KogoDane(), false, QStringLiteral("USPWy"), true);

  // Box 118a names the boxes by their printed numbers where the box table
  // knows them, else by the box references the form view resolves.
  auto poz = [this](const TPoleFormularza* pPole, const char* pPole28) {
    // Looks the printed number up under a path built from the member name, for example
    // PIT28.PIT28_Zaliczka01.Kwota. The name is passed as text beside the pointer, so the two must
    // agree; a wrong name would give the number of another box or none.
    const QString nr = ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT28.%1.Kwota").arg(QLatin1String(pPole28)));
    // An empty answer means the table does not know the box; its own NumerPola() is used then, so
    // the caption has no gap.
    return nr.isEmpty() ? pPole->NumerPola() : nr;
  };
  // Done last, because the text needs box 118 and the monthly boxes. It offers two ranges for the
  // transfer: the eleven months from PIT28_Zaliczka01 to PIT28_Zaliczka11, or the three quarterly
  // amounts kept in the boxes of March, June and September.
  PIT28_SumaZaliczekWplaconych->PIT28_SumaZaliczekWplaconych_DodatkDzialan->SetCaption(
      QStringLiteral("Czy przenieść do poz. ") + poz(PIT28_SumaZaliczekWplaconych, "PIT28_SumaZaliczekWplaconych") +
      QStringLiteral(" sumę kwot ryczałtu wykazanych za miesiące od stycznia do listopada w pozycjach ") + QStringLiteral("od ") +
      poz(PIT28_Zaliczka01, "PIT28_Zaliczka01") + QStringLiteral(" do ") + poz(PIT28_Zaliczka11, "PIT28_Zaliczka11") +
      QStringLiteral(" lub kwot kwartalnych wykazanych w pozycjach ") + poz(PIT28_Zaliczka03, "PIT28_Zaliczka03") + QStringLiteral(", ") +
      poz(PIT28_Zaliczka06, "PIT28_Zaliczka06") + QStringLiteral(" i ") + poz(PIT28_Zaliczka09, "PIT28_Zaliczka09") + QStringLiteral("?"));
}
