// The child relief of spouses on PIT/O: the computation choice and the
// income condition kept equal in both persons' copies, the disagreement of
// the copies, the halving switch, the joint maximum of a child claimed by
// both spouses for the same months and the switch that leaves the spouse's
// data out.

#include "forms/pito/TPITO_Pomocnicze.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Podatnicy.h"

using namespace Tq2017;

namespace UPITO {

using namespace Pomocnicze;

namespace {

// The three %s are filled in order by SprawdzKopie: the second column's box number first, then the
// first column's twice. A reworded text must keep that order, since the last one names the copy
// whose choice counts.
const char16_t* const kNiezgodneKopie =
    u"Wyb\u00f3r w poz. %s nie jest zgodny z wyborem w poz. %s - popraw wprowadzone dane. Program do oblicze\u0144 "
    u"przyjmuje, \u017ce w tych dw\u00f3ch pozycjach wybrano to samo (uwzgl\u0119dnia wyb\u00f3r z poz. %s).";
const char16_t* const kNieWypelniamRazem =
    u"Wybrano rodzaj rozliczenia \"Rozliczenie ma\u0142\u017conk\u00f3w RAZEM\" gdzie PIT/O do\u0142\u0105czono do "
    u"PIT-36/PIT-37 lub/i odr\u0119bne PIT/O do\u0142\u0105czono do dw\u00f3ch PIT-28 - w takim przypadku nie "
    u"zaznacza si\u0119 prze\u0142\u0105cznika \"Nie wype\u0142niam danych ma\u0142\u017conka\".";
const char16_t* const kNieWypelniamOsobno =
    u"Je\u017celi ma\u0142\u017conkowie rozliczaj\u0105 si\u0119 indywidualnie i ka\u017cdy z nich korzysta z "
    u"odlicze\u0144, za\u0142\u0105cznik PIT/O wype\u0142nia i do\u0142\u0105cza do swojego zeznania ka\u017cdy z "
    u"ma\u0142\u017conk\u00f3w, podaj\u0105c w nim dane identyfikacyjne obojga ma\u0142\u017conk\u00f3w - odznacz "
    u"prze\u0142\u0105cznik \"Nie wype\u0142niam danych ma\u0142\u017conka\".";

bool Puste(TPFEnum* p) { return p->Empty(); }
// Two empty choices count as equal and an empty one differs from a filled one; values are compared
// only when both are filled.
bool Rowne(TPFEnum* a, TPFEnum* b) {
  if (a->Empty() || b->Empty()) return a->Empty() == b->Empty();
  return a->GetValue() == b->GetValue();
}
// The target takes the source's value (or emptiness) when they differ.
void Przepisz(TPFEnum* pZ, TPFEnum* pDo) {
  // Nothing is written when the two already agree, so a repeated pass leaves the target untouched.
  if (Rowne(pZ, pDo)) return;
  if (pZ->Empty()) {
    pDo->SetEmpty(true);
  } else {
    pDo->SetValue(pZ->GetValue());
  }
}
// Clears the result mark from the choice and from each of its options, as either can carry it on
// its own.
void NieWynik(TPFEnum* p) {
  if (p->IsResultField()) p->SetIsResultField(false);
  for (int i = 0; i < p->EnumCount(); ++i) {
    if (p->GetItems(i)->IsResultField()) p->GetItems(i)->SetIsResultField(false);
  }
}
// The user has just changed the choice itself (not one of its options).
bool SamEdytowany(TPFEnum* p) { return p->ShortLock(); }

bool OpodatkowanieWspolne(TPITO* pito) { return pito && pito->ZeznanieAneksu() && pito->OpodatkowanieWspolne(); }

// Disagreement of the copies: S1 on the first column's copy.
void SprawdzKopie(TPITO* pito, TPFEnum* pPod, TPFEnum* pMal) {
  // Copies are compared only for spouses settling jointly and only while the first copy takes part
  // in calculations. Two empty copies agree and give no message.
  if (!pito || Rodzaj(pito) != rroMalzonkowRazem || !pito->CzyWykonacObliczenia(pPod) || Rowne(pPod, pMal)) return;
  Komunikat(pPod, errHigh, QString::fromUtf16(kNiezgodneKopie), {Poz(pMal), Poz(pPod), Poz(pPod)});
}

// Letters A to Z folded to lower case; no other letter is folded.
QString BezWielkichAZ(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    // 32 is the distance between the cases in ASCII: "ANNA" and "Anna" both become "anna", while
    // "Łucja" and "łucja" stay different because Ł lies outside A to Z.
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  }
  return r;
}
QString Tekst(TPFTekst* p) { return p && !p->Empty() ? p->GetValue() : QString(); }
// All five items must agree, and a missing item matches only another missing one. Two blank blocks
// would therefore match, which is why Oblicz first asks whether the child's data were given.
bool TeSameDane(TPITO_DaneIdentyfikacyjneDziecka* a, TPITO_DaneIdentyfikacyjneDziecka* b) {
  // -1.0 stands for an empty date, so that an empty date equals another empty one.
  auto data = [](TPFData* d) { return d->Empty() ? -1.0 : d->GetValue(); };
  return BezWielkichAZ(Tekst(a->PITO_NazwiskoDziecka)) == BezWielkichAZ(Tekst(b->PITO_NazwiskoDziecka)) &&
         BezWielkichAZ(Tekst(a->PITO_ImieDziecka)) == BezWielkichAZ(Tekst(b->PITO_ImieDziecka)) &&
         Tekst(a->PITO_PESELDziecka) == Tekst(b->PITO_PESELDziecka) &&
         data(a->PITO_DataUrDziecka) == data(b->PITO_DataUrDziecka) &&
         Zaznaczone(a->PITO_WymaganeDaneDziecka) == Zaznaczone(b->PITO_WymaganeDaneDziecka);
}

Currency MaxMiesiaca(TPITO_DaneIdentyfikacyjneDziecka* b, int pKolumna, int m) {
  return Wartosc(Kwota(b->GetOdliczeniePIT(pKolumna)->PITO_MaxKwUlgiNaDzieckoMiesiacami->GetMiesiac(m)));
}
// The months in which both have a positive maximum, each month the smaller
// (the first one's when equal); empty without such a month.
KwotaPola WspolneMiesiace(TPITO_DaneIdentyfikacyjneDziecka* a, int ka, TPITO_DaneIdentyfikacyjneDziecka* b, int kb) {
  KwotaPola suma;
  for (int m = 1; m <= 12; ++m) {
    const Currency x = MaxMiesiaca(a, ka, m);
    const Currency y = MaxMiesiaca(b, kb, m);
    // With 100 in months 1 to 3 on one side and 50 in months 2 to 4 on the other, only months 2
    // and 3 count, at 50 each, giving 100. A month in which either side has zero adds nothing.
    if (x > Currency() && y > Currency()) suma = Suma(suma, y < x ? y : x);
  }
  return suma;
}

// The person's tax-scale returns of the set, in order.
std::vector<TPITSkala*> SkaleOsoby(TZestawFormularzy* z, TKogoDane k) {
  std::vector<TPITSkala*> r;
  if (!z) return r;
  for (int i = 0; i < z->Count(); ++i) {
    auto* s = dynamic_cast<TPITSkala*>(z->GetItem(i));
    if (s && s->KogoDane() == k) r.push_back(s);
  }
  return r;
}
bool MaPITO(TFormularzKogoData* f) {
  // A missing return or a missing annex list counts as having no PIT/O, so callers can pass the
  // result of a getter without testing it.
  TFormulDataList* l = f ? f->AnnexList(Klasa::PITO) : nullptr;
  return l && l->Count() > 0;
}

}  // namespace

// --- the computation choice -------------------------------------------------------------------

void TPITO_pp1UlgaNaDzieci::DoCalculate() {
  // The base calculation runs first, then the copies are aligned, on the first annex only. Three
  // fields hold the same choice: this one and the copies of the two persons.
  TPITO_pp1UlgaNaDzieci_pod::DoCalculate();
  TPITO* pito = Aneks(this);
  TPFEnum* pod = PITO_pp1UlgaNaDzieci_pod;
  TPFEnum* mal = PITO_pp1UlgaNaDzieci_mal;
  if (pito && InValuePass() && pito->NrZalacznikaPITO() == 1) {
    if (OpodatkowanieWspolne(pito)) {
      // A fresh edit decides the source: this field wins, then the spouse's copy provided the
      // first copy is not locked, otherwise the first copy. The cast gives the branches of the
      // conditional one common type.
      TPFEnum* zrodlo = Edytowany(this) ? static_cast<TPFEnum*>(this)
                        : !Zablokowany(pod) && Edytowany(mal) ? mal
                                                              : pod;
      if (Puste(zrodlo)) {
        if (!Edytowany(pod) && !pod->Empty()) pod->SetEmpty(true);
        // This field is emptied only once the first copy is empty, so the first copy must be
        // handled before it. If that copy was held back by an edit, this field keeps its value.
        if (!Edytowany(this) && pod->Empty() && !Empty()) SetEmpty(true);
        if (!Edytowany(mal) && !mal->Empty()) mal->SetEmpty(true);
      } else {
        // The order matters: the first copy takes the source, then this field takes the first
        // copy. After an edit of the spouse's copy the value thus passes through the first copy to
        // this field, and the edited copy itself is skipped.
        if (!Edytowany(pod) && !Zablokowany(pod)) Przepisz(zrodlo, pod);
        if (!Edytowany(this) && !Zablokowany(this)) Przepisz(pod, this);
        if (!Edytowany(mal) && !Zablokowany(mal)) Przepisz(zrodlo, mal);
      }
    } else if (!Zablokowany(this)) {
      // Without joint taxation the value goes one way, from the first copy to this field, and the
      // spouse's copy keeps its own choice.
      Przepisz(pod, this);
    }
  }
  // Unlike the alignment above, this applies to annexes of any number.
  if (InValuePass()) {
    NieWynik(this);
    NieWynik(pod);
    NieWynik(mal);
  }
}

void TPITO_pp1UlgaNaDzieci::DoCheck() {
  TPITO_pp1UlgaNaDzieci_pod::DoCheck();
  SprawdzKopie(Aneks(this), PITO_pp1UlgaNaDzieci_pod, PITO_pp1UlgaNaDzieci_mal);
}

// --- the income condition ---------------------------------------------------------------------

void TPITO_pp3UlgaNaDzieci::DoCalculate() {
  // Follows the same idea as the computation choice, but a target must also be enabled, and
  // without joint taxation an edit here flows back to the first copy.
  TPITO_pp3UlgaNaDzieci_pod::DoCalculate();
  TPITO* pito = Aneks(this);
  TPFEnum* pod = PITO_pp3UlgaNaDzieci_pod;
  TPFEnum* mal = PITO_pp3UlgaNaDzieci_mal;
  if (!pito || !InValuePass() || pito->NrZalacznikaPITO() != 1) return;
  const bool wspolnie = OpodatkowanieWspolne(pito);
  // A target the calculation may write: enabled and not locked (under joint
  // taxation its options not locked either).
  auto zapisywalny = [&](TPFEnum* p) { return p->Enabled() && !(wspolnie ? Zablokowany(p) : p->CalcLock()); };
  if (wspolnie) {
    TPFEnum* zrodlo = Edytowany(this) ? static_cast<TPFEnum*>(this)
                      : !Zablokowany(pod) && Edytowany(mal) ? mal
                                                            : pod;
    if (Puste(zrodlo)) {
      // Only an edit of the choice itself prevents emptying; a fresh edit on one of its options
      // does not.
      if (zapisywalny(pod) && !SamEdytowany(pod) && !pod->Empty()) pod->SetEmpty(true);
      if (zapisywalny(this) && !Empty() && !SamEdytowany(this) && pod->Empty()) SetEmpty(true);
      if (zapisywalny(mal) && !SamEdytowany(mal) && !mal->Empty()) mal->SetEmpty(true);
    } else {
      // Edited targets are not skipped here. The edited source normally equals what is written
      // back, so nothing changes; but if the first copy cannot be written, this field returns to
      // that copy's value.
      if (zapisywalny(pod)) Przepisz(zrodlo, pod);
      if (zapisywalny(this)) Przepisz(pod, this);
      if (zapisywalny(mal)) Przepisz(zrodlo, mal);
    }
  } else {
    TPFEnum* zrodlo = Edytowany(this) ? static_cast<TPFEnum*>(this) : pod;
    if (Puste(zrodlo)) {
      if (zapisywalny(this) && !Empty()) SetEmpty(true);
      if (zapisywalny(pod) && !pod->Empty()) pod->SetEmpty(true);
    } else {
      // When both this field and the first copy were just edited, the first copy keeps its value
      // and the next step carries it here.
      if (zapisywalny(pod) && !SamEdytowany(pod)) Przepisz(zrodlo, pod);
      if (zapisywalny(this)) Przepisz(pod, this);
    }
  }
  NieWynik(this);
  NieWynik(pod);
  NieWynik(mal);
}

void TPITO_pp3UlgaNaDzieci::DoCheck() {
  TPITO_pp3UlgaNaDzieci_pod::DoCheck();
  SprawdzKopie(Aneks(this), PITO_pp3UlgaNaDzieci_pod, PITO_pp3UlgaNaDzieci_mal);
}

// --- the halving switch -----------------------------------------------------------------------------

void TPITO_pp2UlgaNaDzieci::DoCalculate() {
  // The calculation never ticks this switch. It leaves the user's choice alone while halving is
  // available and otherwise clears it.
  TPolePITO::DoCalculate();
  TPITO* pito = Aneks(this);
  if (!pito || !InValuePass()) return;
  TZestawFormularzy* z = pito->ZestawAneksu();
  auto* wspolna = z ? dynamic_cast<TPFKwotowe*>(static_cast<TFormNode*>(z->PITO_KwWspolnaUlgaNaDzieci)) : nullptr;
  const bool automatycznie = Zaznaczone(pito->PITO_UlgaNaDzieciObliczanaAutomatycznie);
  bool dostepny = false;
  // Halving needs a positive joint amount in the set, spouses settling separately, a first annex
  // attached to a return, and automatic computation ticked both here and on the other person's
  // first PIT/O.
  if (Wartosc(Kwota(wspolna)) > Currency() && Rodzaj(this) == rroMalzonkowOsobno && pito->ZeznanieAneksu() &&
      pito->NrZalacznikaPITO() == 1 && automatycznie) {
    TPITO* drugi = PierwszyPITODrugiejOsoby(z, this);
    dostepny = drugi && Zaznaczone(drugi->PITO_UlgaNaDzieciObliczanaAutomatycznie);
  }
  if (dostepny) return;
  if (GetValue()) SetValue(false);
  if (IsResultField()) SetIsResultField(false);
}

// --- the joint maximum of a child -----------------------------------------------------------------------

void TPITO_MaxKwUlgiNaDzieckoWspolna::Oblicz() {
  if (!InValuePass()) return;
  auto* blok = dynamic_cast<TPITO_DaneIdentyfikacyjneDziecka*>(Parent());
  TPITO* pito = Aneks(this);
  if (!blok || !pito) return;
  // Starts empty and is written at the end even when no branch fills it, so an earlier amount
  // disappears once the child is no longer shared.
  KwotaPola w;
  const TEnumRodzajRozliczenia rodzaj = Rodzaj(this);
  if (rodzaj == rroMalzonkowRazem) {
    // In a joint settlement both spouses are columns 1 and 2 of the same block, so no search is
    // needed.
    if (Zaznaczone(blok->PITO_WymaganeDaneDziecka)) w = WspolneMiesiace(blok, 1, blok, 2);
  } else if (rodzaj == rroMalzonkowOsobno && pito->ZeznanieAneksu() && blok->PodanoDaneDziecka()) {
    TZestawFormularzy* z = pito->ZestawAneksu();
    if (PierwszyPITODrugiejOsoby(z, this)) {
      const TKogoDane druga = pito->KogoDane() == kdPod ? kdMal : kdPod;
      TPITO_DaneIdentyfikacyjneDziecka* znaleziony = nullptr;
      // Separate spouses have separate annexes, so the same child is sought through the other
      // person's tax-scale returns. The first match ends all the loops; a later duplicate of the
      // child is not added.
      for (TPITSkala* s : SkaleOsoby(z, druga)) {
        TFormulDataList* l = s->AnnexList(Klasa::PITO);
        for (int i = 0; l && i < l->Count() && !znaleziony; ++i) {
          auto* inny = dynamic_cast<TPITO*>(l->GetItem(i));
          if (!inny) continue;
          for (TPITO_DaneIdentyfikacyjneDziecka* b : inny->PITO_DaneIdentyfikacyjneDziecka) {
            if (TeSameDane(blok, b)) {
              znaleziony = b;
              break;
            }
          }
        }
        if (znaleziony) break;
      }
      // Column 1 is used on both sides because each block comes from a different person's annex.
      // Maxima of 90 and 60 in a month count as 60.
      if (znaleziony) w = WspolneMiesiace(blok, 1, znaleziony, 1);
    }
  }
  UstawKwote(this, w);
}

// --- leaving the spouse's data out --------------------------------------------------------------------------

QString TPITO_NieWypelniamDanychMalzonkaNaPITO::SynchroTypes() {
  return QStringLiteral("{40BEB04D-6DA4-4169-9C5D-C13F61052528}");
}

QString TPITO_NieWypelniamDanychMalzonkaNaPITO::GetContextData() { return KluczOsobyZKontekstu(this); }

void TPITO_NieWypelniamDanychMalzonkaNaPITO::DoCalculate() {
  TPolePITO::DoCalculate();
  TPITO* pito = Aneks(this);
  // Only a joint settlement excludes the first annex from synchronization; an undefined settlement
  // kind does not.
  const bool udzial = pito && pito->NrZalacznikaPITO() == 1 && Rodzaj(this) != rroMalzonkowRazem;
  if (Synchronization() != udzial) SetSynchronization(udzial);
}

void TPITO_NieWypelniamDanychMalzonkaNaPITO::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  TZestawFormularzy* z = pito ? pito->ZestawAneksu() : nullptr;
  // Messages concern a ticked switch only.
  if (!z || !z->Podatnicy || !BramkaPola() || !GetValue()) return;
  TCalcPodatnik* pod = z->Podatnicy->GetPodatnik(kdPod);
  TCalcPodatnik* mal = z->Podatnicy->GetPodatnik(kdMal);
  const TEnumRodzajRozliczenia rodzaj = Rodzaj(this);
  if (rodzaj == rroMalzonkowRazem) {
    // One tax-scale return with a PIT/O is enough for the message, but PIT-28 counts only when
    // both spouses' have one. An annex on a single PIT-28 gives no message.
    if (MaPITO(pod->PITSkala()) || MaPITO(mal->PITSkala()) || (MaPITO(pod->PIT28()) && MaPITO(mal->PIT28())))
      Komunikat(this, errMid, QString::fromUtf16(kNieWypelniamRazem));
  } else if (rodzaj == rroMalzonkowOsobno) {
    const bool p = MaPITO(pod->PITSkala()) || MaPITO(pod->PIT28());
    const bool m = MaPITO(mal->PITSkala()) || MaPITO(mal->PIT28());
    // Here each spouse must have a PIT/O of their own, under either kind of return; the two kinds
    // need not match.
    if (p && m) Komunikat(this, errMid, QString::fromUtf16(kNieWypelniamOsobno));
  }
}

}  // namespace UPITO
