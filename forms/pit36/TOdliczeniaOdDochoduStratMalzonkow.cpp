/*
 * Builds one person's column of exempt income, past-year losses and social contributions, and
 * computes two of its boxes: the contributions cut to the income left, and the income after these
 * deductions. The InitializeChilds methods create the boxes with their captions, and the
 * DoCalculate rules then find the return and the column from the node's context. The contributions
 * rule reads the exempt income and the losses, and the income rule reads the contributions already
 * cut, so values flow in that order. A PIT-37 uses only the total income and the contributions;
 * otherwise the minors' income, the exempt income and the losses count too.
 */
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"

#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

// Finds the column that the node belongs to through its context. The rules test the result for
// nullptr before they use it.
TOdliczeniaOdDochoduStratOsoby* Kolumna(const TFormNode* pNode) {
  return pNode->GetContextClass<TOdliczeniaOdDochoduStratOsoby>();
}

// The person's total income box and minors' income box.
TPFKwotowe* RazemDochod(TPITSkala* pit, TKogoDane k) {
  // Gives the box itself, not its amount, because the messages also need its box number. The
  // caller must have tested pit first.
  return pit->RazemDochodyMalzonkow->DochodyOsoby(k)->PIT36PIT37_RazemDochod;
}
TPFKwotowe* DochodMaloletnich(TPITSkala* pit, TKogoDane k) {
  return pit->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(k)->PIT36_DochodMaloletnichDzieci;
}

}  // namespace

// ---------------------------------------------------------------- structure

void TPIT36_StratyZLatUbieglych::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // No source counts as cut down until UstawKorekte sets its bit.
  FKorekty = 0;
  const QString p = OsobaKolumny(this);
  const QString zLat = QStringLiteral("Straty z lat ubiegłych ");
  const QString doDochodu = QStringLiteral(" - w wysokości nieprzekraczającej dochodu");
  // The total comes first, then two boxes per source: the capped part, whose caption ends with the
  // words of doDochodu, and the pp entry, whose caption leaves them out.
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychOgol, TPIT36_StratyZLatUbieglychOgol, this, zLat + p, true);
  const QString sp = QStringLiteral("ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychSP, TPIT36_StratyZLatUbieglychSP, this, zLat + sp + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychSP, TPIT36_ppStratyZLatUbieglychSP, this, zLat + sp, true);
  const QString dg = QStringLiteral("z pozarolniczej działalności gospodarczej");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychDG, TPIT36_StratyZLatUbieglychDG, this, zLat + dg + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychDG, TPIT36_ppStratyZLatUbieglychDG, this, zLat + dg, true);
  const QString dspr = QStringLiteral("z działów specjalnych produkcji rolnej");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychDSPR, TPIT36_StratyZLatUbieglychDSPR, this, zLat + dspr + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychDSPR, TPIT36_ppStratyZLatUbieglychDSPR, this, zLat + dspr, true);
  const QString osob = QStringLiteral("z działalności wykonywanej osobiście");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychDzialOsob, TPIT36_StratyZLatUbieglychDzialOsob, this,
                zLat + osob + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychDzialOsob, TPIT36_ppStratyZLatUbieglychDzialOsob, this, zLat + osob, true);
  // The capped rental box has its own opening words, while its entry below uses the common zLat
  // prefix.
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychNajem, TPIT36_StratyZLatUbieglychNajem, this,
                QStringLiteral("Straty z najmu i dzierżawy") + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychNajem, TPIT36_ppStratyZLatUbieglychNajem, this,
                zLat + QStringLiteral("z najmu i dzierżawy"), true);
  const QString prawa = QStringLiteral("Straty z praw autorskich i innych praw, o których mowa w art. 18 ustawy");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychPrawaAutorskie, TPIT36_StratyZLatUbieglychPrawaAutorskie, this,
                prawa + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychPrawaAutorskie, TPIT36_ppStratyZLatUbieglychPrawaAutorskie, this, prawa,
                true);
  const QString inne = QStringLiteral("z pozostałych innych źródeł");
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychInneZrodla, TPIT36_StratyZLatUbieglychInneZrodla, this,
                zLat + inne + doDochodu, true);
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychInneZrodla, TPIT36_ppStratyZLatUbieglychInneZrodla, this, zLat + inne,
                true);
}

void TPIT36PIT37_SkladkaZUS::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Holds the contributions before the cap. The parent's rule reads this entry, writes the result
  // to the parent and leaves the entry as it was.
  KOLTAR_MEMBER(PIT36PIT37_ppSkladkaZUS, TPIT36PIT37_ppSkladkaZUS, this,
                QStringLiteral("Składki na ubezpieczenia społeczne ") + OsobaKolumny(this), true);
}

void TPIT36PIT37_ZagranicznaSkladkaZUS::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppZagranicznaSkladkaZUS, TPIT36PIT37_ppZagranicznaSkladkaZUS, this,
                QStringLiteral("w tym zagraniczne ") + OsobaKolumny(this) +
                    QStringLiteral(", o których mowa w art. 26 ust. 1 pkt 2a ustawy"),
                true);
}

void TOdliczeniaOdDochoduStratOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString p = PodatnikCaption(dekDopKogoCzego);
  KOLTAR_MEMBER(PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, this,
                QStringLiteral("Dochód zwolniony od podatku ") + p +
                    QStringLiteral(" - na podstawie art. 21 ust. 1 pkt 63a ustawy - w wysokości nieprzekraczającej dochodu"),
                true);
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglych, TPIT36_StratyZLatUbieglych, this,
                QStringLiteral("Straty z lat ubiegłych ") + p +
                    QStringLiteral(" - w wysokości nieprzekraczającej dochodu"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_SkladkaZUS, TPIT36PIT37_SkladkaZUS, this,
                QStringLiteral("Składki na ubezpieczenia społeczne ") + p, true);
  // Must come after PIT36PIT37_SkladkaZUS is created, because the caption quotes that box's number
  // and reads it through the pointer set just above.
  KOLTAR_MEMBER(PIT36PIT37_ZagranicznaSkladkaZUS, TPIT36PIT37_ZagranicznaSkladkaZUS, this,
                QStringLiteral("w tym zagraniczne ") + p +
                    QStringLiteral(", o których mowa w art. 26 ust. 1 pkt 2a ustawy - w wysokości "
                                   "nieprzekraczającej kwoty z poz. ") +
                    PIT36PIT37_SkladkaZUS->NumerPola(),
                true);
  // The caption stays empty here because it depends on the form type; the box's own DoCalculate
  // sets it.
  KOLTAR_MEMBER(PIT36PIT37_DochodPoOdliczeniach, TPIT36PIT37_DochodPoOdliczeniach, this, QString(), true);
}

// ---------------------------------------------------------------- rule S: social contributions

void TPIT36PIT37_SkladkaZUS::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduStratOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  const KwotaPola wpis = Kwota(PIT36PIT37_ppSkladkaZUS);
  // An empty entry gives an empty box, not a zero, and no message.
  if (!wpis) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const TKogoDane k = kolumna->GetKogoDane();
  TPFKwotowe* razem = RazemDochod(pit, k);
  const KwotaPola dochod = Kwota(razem);
  const QString tekst =
      QStringLiteral("Skorygowano kwotę składki na ubezpieczenia społeczne %s do wysokości dochodu z poz. %s.");
  // On a PIT-37 the cap is the total income alone. With income 3,000 an entry of 3,500 becomes
  // 3,000 and a message explains it; an entry of 2,000 stays.
  if (pit->JestPIT37()) {
    if (Wartosc(dochod) < *wpis) {
      UstawKwote(this, Wartosc(dochod));
      PIT36PIT37_ppSkladkaZUS->AddInfo({tekst, QString()}, {OsobaKolumny(this), razem->NumerPola()});
    } else {
      UstawKwote(this, wpis);
    }
    return;
  }
  TPFKwotowe* maloletnie = DochodMaloletnich(pit, k);
  // The income left for contributions, rounded once after all four terms are joined. For example,
  // 40,000 of income plus 2,000 of minors' income less 5,000 exempt and 30,000 of losses leaves
  // 7,000: an entry of 8,000 is cut to 7,000, while 6,500 or exactly 7,000 passes unchanged.
  const Currency limit =
      Zaokraglij(Rzeczywista(dochod) + Rzeczywista(Kwota(maloletnie)) -
                 Rzeczywista(Kwota(kolumna->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a)) -
                 Rzeczywista(Kwota(kolumna->PIT36_StratyZLatUbieglych)));
  if (*wpis <= limit) {
    UstawKwote(this, wpis);
  } else {
    UstawKwote(this, limit);
    // The message goes on the entry, where the larger amount stands, and names both income boxes
    // because both make up the limit.
    PIT36PIT37_ppSkladkaZUS->AddInfo(
        {tekst, QString()},
        {OsobaKolumny(this), QString(razem->NumerPola() + QStringLiteral(" i ") + maloletnie->NumerPola() +
                                  QStringLiteral(" pomniejszonego o odliczenia"))});
  }
}

// ---------------------------------------------------------------- rule P: income after deductions

void TPIT36PIT37_DochodPoOdliczeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TOdliczeniaOdDochoduStratOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  const bool pit37 = pit->JestPIT37();
  SetCaption(pit37 ? QStringLiteral("Dochód po odliczeniu składek na ubezpieczenia społeczne")
                   : QStringLiteral("Dochód po odliczeniu dochodu zwolnionego, strat i składek na ubezpieczenia "
                                    "społeczne"));
  const TKogoDane k = kolumna->GetKogoDane();
  TPFKwotowe* razem = RazemDochod(pit, k);
  const KwotaPola dochod = Kwota(razem);
  const KwotaPola skladki = Kwota(kolumna->PIT36PIT37_SkladkaZUS);
  if (pit37) {
    // The comparison keeps the result from going below zero: income 10,000 with contributions
    // 1,500 gives 8,500, and contributions above the income give 0.
    if (Wartosc(skladki) <= Wartosc(dochod)) {
      UstawKwote(this, Roznica(dochod, skladki));
    } else {
      UstawKwote(this, Currency());
    }
    return;
  }
  TPFKwotowe* maloletnie = DochodMaloletnich(pit, k);
  const KwotaPola dochodMaloletnich = Kwota(maloletnie);
  const KwotaPola zwolniony = Kwota(kolumna->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a);
  const KwotaPola straty = Kwota(kolumna->PIT36_StratyZLatUbieglych);
  // The box stays empty only when all five sources are empty; one filled box is enough to produce
  // a number.
  if (!dochod && !dochodMaloletnich && !zwolniony && !straty && !skladki) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // For example, 20,000 + 1,000 - 3,000 - 4,000 - 2,000 = 12,000.
  const Currency v = Wartosc(dochod) + Wartosc(dochodMaloletnich) - Wartosc(zwolniony) - Wartosc(straty) -
                     Wartosc(skladki);
  // Deductions larger than the income give 0 instead of a negative amount: 5,000 of income with
  // 3,000 exempt and 4,000 of losses would be -2,000.
  if (v.Raw() < 0) {
    UstawKwote(this, Currency());
    // The six box numbers fill the six %s marks in order: this box, the three deductions, then the
    // two incomes. Keep the list and the text in step.
    AddInfo({QStringLiteral("W poz. %s skorygowano sumę odliczeń z poz. %s, %s i %s do wysokości sumy dochodów z "
                            "poz. %s i %s."),
             QString()},
            {NumerPola(), kolumna->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->NumerPola(),
             kolumna->PIT36_StratyZLatUbieglych->NumerPola(), kolumna->PIT36PIT37_SkladkaZUS->NumerPola(),
             razem->NumerPola(), maloletnie->NumerPola()});
  } else {
    UstawKwote(this, v);
  }
}
