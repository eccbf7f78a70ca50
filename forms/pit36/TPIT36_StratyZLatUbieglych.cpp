// The losses from past years of a PIT-36: each source's entry cut to the
// person's income of that source, the total, the deducted losses cut to the
// person's income less the exempt income, the description of the sources
// and their checks.

#include "engine/TError.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_StratyZLatUbieglychOpis.h"
#include "forms/pit36/TPITSkala.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Kwoty.h"

#include <QStringList>

using namespace PITSkala;
using namespace Tq2017;

namespace {

// Found by context, so the result may be null and callers that start from a single box have to
// test it.
TPIT36_StratyZLatUbieglych* Straty(const TFormNode* pNode) {
  return pNode->GetContextClass<TPIT36_StratyZLatUbieglych>();
}
TOdliczeniaOdDochoduStratOsoby* KolumnaStrat(const TFormNode* pNode) {
  return pNode->GetContextClass<TOdliczeniaOdDochoduStratOsoby>();
}

// The return above the node when it is not a PIT-37; nullptr otherwise.
TPITSkala* PIT36(const TFormNode* pNode) {
  TPITSkala* pit = PITSkalaZKontekstu(pNode);
  return pit && !pit->JestPIT37() ? pit : nullptr;
}

// This helper and the next one dereference the return and its sections untested, so pass only a
// return that PIT36() has found.
TPFKwotowe* RazemDochod(TPITSkala* pit, TKogoDane k) {
  return pit->RazemDochodyMalzonkow->DochodyOsoby(k)->PIT36PIT37_RazemDochod;
}
TPFKwotowe* DochodMaloletnich(TPITSkala* pit, TKogoDane k) {
  return pit->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(k)->PIT36_DochodMaloletnichDzieci;
}
TPFTekst* OpisOsoby(TPITSkala* pit, TKogoDane k) {
  // Null when the return has no description section, which the caller must test before use.
  if (!pit->PIT36_StratyZLatUbieglychOpis) return nullptr;
  return pit->PIT36_StratyZLatUbieglychOpis->PIT36_StratyZLatUbieglychOpisMalzonkow->StratyOpisOsoby(k)
      ->PIT36_ppStratyZLatUbieglychOpis;
}

// The sources in their order, with the flag, the entry and capped part of
// the source, its message and its income that caps the entry.
enum class Zrodlo { SP, DG, DSPR, DzialOsob, Najem, Prawa, InneZrodla };

// Ties together what one source needs, so that the capping, the total and the correction message
// can treat all sources alike. The pointers refer to boxes of the loss section and own nothing.
struct TCzesc {
  std::uint8_t Flaga;
  TPFKwotowe* Wpis;
  TPFKwotowe* Czesc;
  const char* Komunikat;
};

// Each source has its own bit, so corrections can be told apart: cuts in DG and Najem are bits 2
// and 16. All seven together make 127, which still fits the eight-bit flag type; an eighth source
// would take the last free bit.
TCzesc Czesc(TPIT36_StratyZLatUbieglych* s, Zrodlo z) {
  switch (z) {
    case Zrodlo::SP:
      return {1, s->PIT36_ppStratyZLatUbieglychSP, s->PIT36_StratyZLatUbieglychSP,
              "Kwotę strat z lat ubiegłych ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej "
              "skorygowano do wysokości dochodu z tego źródła (tj. do kwoty %m)."};
    case Zrodlo::DG:
      return {2, s->PIT36_ppStratyZLatUbieglychDG, s->PIT36_StratyZLatUbieglychDG,
              "Kwotę strat z lat ubiegłych z pozarolniczej działalności gospodarczej skorygowano do wysokości "
              "dochodu z tego źródła (tj. do kwoty %m)."};
    case Zrodlo::DSPR:
      return {4, s->PIT36_ppStratyZLatUbieglychDSPR, s->PIT36_StratyZLatUbieglychDSPR,
              "Kwotę straty z lat ubiegłych z działów specjalnych produkcji rolnej skorygowano do wysokości dochodu "
              "z tego źródła (tj. do kwoty %m)."};
    case Zrodlo::DzialOsob:
      return {8, s->PIT36_ppStratyZLatUbieglychDzialOsob, s->PIT36_StratyZLatUbieglychDzialOsob,
              "Kwotę strat z lat ubiegłych z działalności wykonywanej osobiście, o której mowa w art. 13 ustawy "
              "skorygowano do wysokości dochodu z tego źródła (tj. do kwoty %m)."};
    case Zrodlo::Najem:
      return {16, s->PIT36_ppStratyZLatUbieglychNajem, s->PIT36_StratyZLatUbieglychNajem,
              "Kwotę strat z lat ubiegłych z najmu i dzierżawy skorygowano do wysokości dochodu z tego źródła (tj. "
              "do kwoty %m)."};
    case Zrodlo::Prawa:
      return {32, s->PIT36_ppStratyZLatUbieglychPrawaAutorskie, s->PIT36_StratyZLatUbieglychPrawaAutorskie,
              "Kwotę strat z lat ubiegłych z praw autorskich i innych praw, o których mowa w art. 18 ustawy "
              "skorygowano do wysokości dochodu z tego źródła (tj. do kwoty %m)."};
    case Zrodlo::InneZrodla:
      break;
  }
  // InneZrodla leaves the switch and is served here, so every path returns a row. A new source
  // without its own case would silently get this row too.
  return {64, s->PIT36_ppStratyZLatUbieglychInneZrodla, s->PIT36_StratyZLatUbieglychInneZrodla,
          "Kwotę straty z lat ubiegłych z innych źrodeł skorygowano do wysokości dochodu z tego źródła (tj. do kwoty "
          "%m)."};
}

// The total adds the sources in this order and the correction message lists them in it. A new
// source has to be added here as well as to both switches.
constexpr Zrodlo kZrodla[] = {Zrodlo::SP,    Zrodlo::DG,    Zrodlo::DSPR,      Zrodlo::DzialOsob,
                              Zrodlo::Najem, Zrodlo::Prawa, Zrodlo::InneZrodla};

// The person's income of the source, which caps its past-year losses.
KwotaPola DochodZrodla(TPITSkala* pit, TKogoDane k, Zrodlo z) {
  switch (z) {
    case Zrodlo::SP:
      return Kwota(pit->DochodyStosunekPracy->DochodyOsoby(k)->PIT36PIT37_DochodSP);
    case Zrodlo::DG: {
      TPIT36_DG* dg = pit->DochodyDG->DochodyOsoby(k);
      // Business losses are capped by taxed and exempt income together: 3000 taxed and 500 exempt
      // allow up to 3500.
      return Suma(Kwota(dg->PIT36_DochodDG), Kwota(dg->PIT36_DochodDGZwol));
    }
    case Zrodlo::DSPR:
      return Kwota(pit->DochodyDSPR->DochodyOsoby(k)->PIT36_DochodDSPR);
    case Zrodlo::DzialOsob:
      return Kwota(pit->DochodyDzialOsob->DochodyOsoby(k)->PIT36PIT37_DochodDzialOsob);
    case Zrodlo::Najem:
      return Kwota(pit->DochodyNajem->DochodyOsoby(k)->PIT36_DochodNajem);
    case Zrodlo::Prawa:
      return Kwota(pit->DochodyPrawa->DochodyOsoby(k)->PIT36PIT37_DochodPrawa);
    case Zrodlo::InneZrodla:
      break;
  }
  // The cap is the box for the remaining other sources, held under the other-sources income, not
  // that income as a whole.
  return Kwota(pit->DochodyInneZrodla->DochodyOsoby(k)->PIT36PIT37_DochodInneZrodla->PIT36_DochodPozostaleInneZrodla);
}

// One capped part: clears its flag, then cuts the entry to the income of
// the source (setting the flag and informing on the entry).
void Ogranicz(TPFKwotowe* pCzesc, Zrodlo z) {
  TPIT36_StratyZLatUbieglych* s = Straty(pCzesc);
  TPITSkala* pit = PIT36(pCzesc);
  // Without the loss section, a return other than PIT-37 or a person's column, the part keeps its
  // value and its flag is not touched.
  if (!s || !pit || !KolumnaStrat(s)) return;
  const TCzesc c = Czesc(s, z);
  // Cleared before the entry is looked at, so that a correction from an earlier calculation does
  // not survive when the entry is emptied or lowered.
  s->UstawKorekte(c.Flaga, false);
  const KwotaPola wpis = Kwota(c.Wpis);
  // An empty entry gives an empty part, not a zero.
  if (!wpis) {
    UstawKwote(pCzesc, std::nullopt);
    return;
  }
  const Currency limit = Wartosc(DochodZrodla(pit, KolumnaStrat(s)->GetKogoDane(), z));
  // An entry of 1000 against an income of 800 gives a part of 800, sets the flag and shows 800 in
  // the message. An entry of exactly 800 passes unchanged and sets no flag.
  if (*wpis > limit) {
    UstawKwote(pCzesc, limit);
    s->UstawKorekte(c.Flaga, true);
    // The message goes on the box holding the entry, not on the capped part, and the entry itself
    // is not altered.
    c.Wpis->AddInfo(TUserMsg{QString::fromUtf8(c.Komunikat), QString()}, {limit});
  } else {
    UstawKwote(pCzesc, wpis);
  }
}

}  // namespace

// The seven parts differ only in the source they pass on; the base calculation runs first and
// Ogranicz then sets the value.
void TPIT36_StratyZLatUbieglychSP::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::SP);
}
void TPIT36_StratyZLatUbieglychDG::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::DG);
}
void TPIT36_StratyZLatUbieglychDSPR::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::DSPR);
}
void TPIT36_StratyZLatUbieglychDzialOsob::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::DzialOsob);
}
void TPIT36_StratyZLatUbieglychNajem::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::Najem);
}
void TPIT36_StratyZLatUbieglychPrawaAutorskie::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::Prawa);
}
void TPIT36_StratyZLatUbieglychInneZrodla::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Ogranicz(this, Zrodlo::InneZrodla);
}

// Sums the capped parts, not the entries, so income limits of the single sources are already
// applied before the person's overall limit.
void TPIT36_StratyZLatUbieglychOgol::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  TPIT36_StratyZLatUbieglych* s = Straty(this);
  if (!s || !InValuePass() || !PIT36(this)) return;
  // Starts as an empty amount rather than a zero.
  KwotaPola suma;
  for (Zrodlo z : kZrodla) suma = Suma(suma, Kwota(Czesc(s, z).Czesc));
  UstawKwote(this, suma);
}

// Second stage of the capping: the sum of the parts is cut again to the person's whole income less
// the exempt income. The final box therefore depends on the parts and on their total.
void TPIT36_StratyZLatUbieglych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PIT36(this);
  TOdliczeniaOdDochoduStratOsoby* kolumna = KolumnaStrat(this);
  if (!pit || !kolumna) return;
  const KwotaPola ogol = Kwota(PIT36_StratyZLatUbieglychOgol);
  if (!ogol) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const TKogoDane k = kolumna->GetKogoDane();
  // Children's income plus total income less the exempt income, rounded after the subtraction.
  // With 2000, 10000 and 4000 the limit is 8000, so a total of 9000 is cut to 8000 and explained,
  // while 8000 passes as it is.
  const Currency limit =
      Zaokraglij(Rzeczywista(Kwota(DochodMaloletnich(pit, k))) + Rzeczywista(Kwota(RazemDochod(pit, k))) -
                 Rzeczywista(Kwota(kolumna->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a)));
  if (*ogol <= limit) {
    UstawKwote(this, ogol);
    return;
  }
  UstawKwote(this, limit);
  QString czesci;
  // If some source was already cut, the message lists the capped parts above zero joined by plus
  // signs, since their sum differs from what was entered; otherwise it names the one total. The
  // flags come from Ogranicz, so the parts have to be calculated before this point.
  if (Korekty() != 0) {
    QStringList lista;
    for (Zrodlo z : kZrodla) {
      const KwotaPola c = Kwota(Czesc(this, z).Czesc);
      if (c && c->Raw() > 0) lista << Format(QStringLiteral("%m"), {*c});
    }
    czesci = lista.join(QStringLiteral(" + "));
  } else {
    czesci = QStringLiteral("kwotę ") + Format(QStringLiteral("%m"), {*ogol});
  }
  AddInfo(TUserMsg{QStringLiteral("Łączną kwotę strat z lat ubiegłych %s (tj. %s) skorygowano do wysokości dochodu "
                                  "pomniejszonego o odliczenia."),
                   QString()},
          {OsobaKolumny(this), czesci});
}

// Compares both deductions, exempt income and losses, with both incomes, then looks for a
// description without an amount. The first comparison is made only when at least one deduction box
// is filled.
void TPIT36_StratyZLatUbieglych::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PIT36(this);
  TOdliczeniaOdDochoduStratOsoby* kolumna = KolumnaStrat(this);
  if (!pit || !kolumna) return;
  const TKogoDane k = kolumna->GetKogoDane();
  TPFKwotowe* zwolniony = kolumna->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a;
  TPFKwotowe* razem = RazemDochod(pit, k);
  TPFKwotowe* maloletnie = DochodMaloletnich(pit, k);
  if (!zwolniony->Empty() || !Empty()) {
    const KwotaPola dochod = Kwota(razem), dochodDzieci = Kwota(maloletnie);
    // A filled box holding zero does not count as income; one non-zero amount in either box is
    // enough.
    const bool jestDochod = (dochod && dochod->Raw() != 0) || (dochodDzieci && dochodDzieci->Raw() != 0);
    if (jestDochod) {
      const Currency odliczenia = Wartosc(Kwota(zwolniony)) + Wartosc(Kwota(this));
      const Currency dochody = Wartosc(dochod) + Wartosc(dochodDzieci);
      // Exempt income of 4000 and losses of 7000 against incomes of 10000 are reported as 1000 too
      // much. The error goes on the loss box, or on the exempt income box if the loss box is
      // empty; without any income the preference is the other way round.
      if (odliczenia > dochody) {
        (Empty() ? static_cast<TFormNode*>(zwolniony) : this)
            ->AddErr(errMid,
                     TUserMsg{QStringLiteral("Suma odliczeń z poz. %s i %s przekracza dochód %s wykazany w poz. %s "
                                             "i %s o %m. Należy zmniejszyć kwotę odliczenia."),
                              QString()},
                     {zwolniony->NumerPola(), NumerPola(), OsobaKolumny(this), razem->NumerPola(),
                      maloletnie->NumerPola(), odliczenia - dochody});
      }
    } else {
      (zwolniony->Empty() ? static_cast<TFormNode*>(this) : zwolniony)
          ->AddErr(errMid,
                   TUserMsg{QStringLiteral("W poz. %s i/lub %s wpisano odliczenia, chociaż w poz. %s i/lub %s nie "
                                           "wystąpił dochód."),
                            QString()},
                   {zwolniony->NumerPola(), NumerPola(), razem->NumerPola(), maloletnie->NumerPola()});
    }
  }
  TPFTekst* opis = OpisOsoby(pit, k);
  // The reverse of the check in the description box, which reports losses without a description.
  // The error is attached to the entry for other sources, while its text gives the numbers of the
  // final loss box and the description.
  if (CheckAllErrors() && Empty() && opis && !opis->Empty()) {
    PIT36_ppStratyZLatUbieglychInneZrodla->AddErr(
        errLow,
        TUserMsg{QStringLiteral("Nie wpisano kwoty w poz. %s lub niepotrzebnie wpisano tekst w poz. %s."), QString()},
        {NumerPola(), opis->NumerPola()});
  }
}

// --- the description ----------------------------------------------------------------------------

void TPIT36_StratyZLatUbieglychOpis::DoCalculate() {
  // Joins the descriptions of both columns into one text. Blank ones are dropped after trimming,
  // so a single filled column gives its text without a stray comma.
  TPFTekst::DoCalculate();
  if (!PIT36(this) || !PIT36_StratyZLatUbieglychOpisMalzonkow) return;
  QStringList teksty;
  for (int k : {1, 2}) {
    const QString t = PIT36_StratyZLatUbieglychOpisMalzonkow->GetStratyOpis(k)->PIT36_ppStratyZLatUbieglychOpis->GetValue()
                          .trimmed();
    if (!t.isEmpty()) teksty << t;
  }
  const QString opis = teksty.join(QStringLiteral(", "));
  // With nothing to join the box is marked empty instead of receiving an empty text.
  if (opis.isEmpty()) {
    SetEmpty(true);
  } else {
    SetValue(opis);
  }
}

void TPIT36_ppStratyZLatUbieglychOpis::DoCheck() {
  TPFTekst::DoCheck();
  auto* kolumna = GetContextClass<TPIT36_StratyZLatUbieglychOpisOsoby>();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!kolumna || !pit) return;
  // A closed column gets only the spouse-data message; the missing-description check below applies
  // to open columns.
  const bool otwarta = KolumnaOtwarta(kolumna);
  if (!otwarta) KomunikatDanychMalzonka(this);
  if (!CheckAllErrors() || !otwarta || pit->JestPIT37() || !Empty()) return;
  // The losses are taken from the column of the same person, so one spouse's losses do not demand
  // a description from the other.
  TOdliczeniaOdDochoduStratOsoby* straty =
      pit->OdliczeniaOdDochoduStratMalzonkow ? pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kolumna->GetKogoDane())
                                             : nullptr;
  // The final loss box decides: if it is empty, no description is required. The error is a low one
  // and is raised only when all errors are being checked.
  if (!straty || straty->PIT36_StratyZLatUbieglych->Empty()) return;
  AddErr(errLow, TUserMsg{QStringLiteral("Brak wymienionych źródeł strat %s."), QString()},
         {OsobaKolumny(this)});
}
