/*
 * Calculates and checks the housing deductions of the 2017 annex. Amounts typed into sub-boxes
 * give the deduction of a box; that deduction, or a sum of two, is split into a PIT-28 part and a
 * PIT-36/PIT-37 remainder, and the parts are shared between two persons. Boxes reach one another
 * through the owning TPITD and read stored amounts, so a source has to be calculated before
 * whatever depends on it. One index from 0 to 5 ties each part to its two shares. The DoCalculate
 * methods store amounts in the value pass, while the DoCheck methods report contradictions and
 * write no amounts.
 */
#include "forms/pitd/TPITD.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TUserMsg.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <algorithm>
#include <initializer_list>

using Tq2017::Kwota;
using Tq2017::Nadwyzka;
using Tq2017::Rzeczywista;
using Tq2017::Suma;
using Tq2017::UstawKwote;
using Tq2017::Wartosc;
using Tq2017::Zaokraglij;

namespace {

// The number and the two texts below express the same year and the one before it, so they have to
// change together. The number bounds the year check and fills %d in messages; the texts are joined
// into captions and messages.
constexpr int kRokPodatkowy = 2017;
const QString kRok = QStringLiteral("2017");
const QString kRokPoprzedni = QStringLiteral("2016");

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, {}}; }

// A null node counts as not given, so callers may pass the result of a lookup directly. A typed 0
// counts as given, as only emptiness is tested.
bool Podano(TFormNode* pNode) { return pNode && !pNode->Empty(); }

// The amount, 0 for an empty box.
Currency Zero(TPFKwotowe* pPole) { return Wartosc(Kwota(pPole)); }

// The return the annex belongs to.
TFormularzKogoData* Zeznanie(const TFormNode* pNode) {
  // The cast gives null when the main form is of another class, so callers test the result. The
  // node itself must not be null.
  return dynamic_cast<TFormularzKogoData*>(pNode->FindContextMainForm());
}

// Writes the amount in the value pass only.
void Zapisz(TPFKwotowe* pPole, const KwotaPola& pKwota) {
  // Outside the value pass the amount is dropped, so a DoCalculate may work out its result in any
  // pass without changing the box.
  if (pPole->GlobalSettings()->Calculation()) UstawKwote(pPole, pKwota);
}

// A general-format number of złoty: no trailing zeros, decimal comma.
QString LiczbaOgolna(Currency pKwota) {
  // Four decimals are printed first and then cut back: 299.5 becomes "299.5000", then "299.5",
  // then "299,5". The loop needs the point to be present, so 1200 ends as "1200" after losing the
  // point and keeps its own zeros.
  QString t = QString::number(static_cast<double>(pKwota.ToExtended()), 'f', 4);
  while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Null when the context form is not a TPITD. The Ogolem() and CzescPIT28() overrides use the
// result without a test, so these boxes have to live inside a TPITD.
TPITD* TPITD_Kwota::PITD() const { return dynamic_cast<TPITD*>(GetContextForm()); }

// --- persons -------------------------------------------------------------------------

void TPITD_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
  // Both the clearing and the defaults below change data, so they are kept to the value pass.
  if (!GlobalSettings()->Calculation()) return;
  auto* pitd = dynamic_cast<TPITD*>(GetContextForm());
  // Only the spouse's section is cleared. The early return keeps the defaults below from being put
  // back into the section just emptied.
  if (!PodatnikOnForm() && pitd && Zaznaczone(pitd->PITD_OrzeczenieSeparacji)) {
    // A separation: the spouse's data go.
    WyczyscDaneOsoby();
    return;
  }
  // The taxpayer's section gets its defaults even when empty, the spouse's only once something has
  // been entered, so an unused spouse section is not filled by the program.
  if (PodatnikOnForm() || !CalkowiciePuste()) {
    NrIdent->SetDefaultSkreslenia();
    SetDefaultDataUrodzenia();
  }
}

void TPITD_DaneIdentyfikacyjneOsobyFizycznej::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCheck();
  if (!PodatnikOnForm()) {
    auto* pitd = dynamic_cast<TPITD*>(GetContextForm());
    // The spouse is optional: an entirely empty section, or one under a separation, is not
    // checked. One entered item is enough to require the whole set of identifier, names and birth
    // date below.
    if (CalkowiciePuste() || (pitd && Zaznaczone(pitd->PITD_OrzeczenieSeparacji))) return;
  }
  NrIdent->CheckNumerIdentyfikacyjny();
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
}

// --- box 10 --------------------------------------------------------------------------

void TPITD_OdliczOdDoch_Odsetki::InitializeChilds() {
  TPITD_Kwota::InitializeChilds();
  // The sub-boxes below are inputs of DoCalculate: the year picks the limit, the next four amounts
  // enter the formula, and the last one, when given, replaces the formula.
  KOLTAR_MEMBER(PITD_ppRokZakonczeniaInwestycji, TPITD_ppRokZakonczeniaInwestycji, this,
                QStringLiteral("Rok zako\u0144czenia inwestycji"), true);
  KOLTAR_MEMBER(PITD_ppKwotaKredytu, TPITD_ppKwotaKredytu, this,
                QStringLiteral("Kwota zaci\u0105gni\u0119tego kredytu (po\u017cyczki) udzielonego podatnikowi po dniu 1 "
                               "stycznia 2002 r. a przed dniem 1 stycznia 2007 r. przeznaczona na w\u0142asne potrzeby "
                               "mieszkaniowe"),
                true);
  KOLTAR_MEMBER(PITD_ppKwotaZaplaconychOdsetek, TPITD_ppKwotaZaplaconychOdsetek, this,
                QStringLiteral("Kwota zap\u0142aconych odsetek od kredytu (po\u017cyczki) przeznaczonego na w\u0142asne "
                               "potrzeby mieszkaniowe (jeszcze nieodliczonych w poprzednich latach)"),
                true);
  KOLTAR_MEMBER(PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, this,
                QStringLiteral("Kwota kredytu (po\u017cyczki) przeznaczona na wydatki niepodlegaj\u0105ce odliczeniu, "
                               "zakup gruntu"),
                true);
  KOLTAR_MEMBER(PITD_ppLacznaKwotaPoniesionychWydatkow, TPITD_ppLacznaKwotaPoniesionychWydatkow, this,
                QStringLiteral("\u0141\u0105czna kwota wydatk\u00f3w poniesionych w zwi\u0105zku z inwestycj\u0105"), true);
  KOLTAR_MEMBER(PITD_ppKwotaUlgiObliczonaSamodzielnie, TPITD_ppKwotaUlgiObliczonaSamodzielnie, this,
                QStringLiteral("Kwota obliczona samodzielnie"), true);
}

// Interest is first reduced by the share of the expenditure that is not deductible, then by the
// share of the loan above the limit. With an assumed limit of 200000, a loan of 250000, interest
// of 10000, and 30000 non-deductible out of 300000: 10000 - 30000 * 10000 / 300000 = 9000, then
// 200000 * 9000 / 250000 = 7200.
void TPITD_OdliczOdDoch_Odsetki::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  const KwotaPola b = Kwota(PITD_ppKwotaKredytu), c = Kwota(PITD_ppKwotaZaplaconychOdsetek);
  const KwotaPola d = Kwota(PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz), e = Kwota(PITD_ppLacznaKwotaPoniesionychWydatkow);
  const KwotaPola f = Kwota(PITD_ppKwotaUlgiObliczonaSamodzielnie);
  // The lambda lets each case end with its own result while the storing stays in one place. It
  // runs in every pass, so its messages do not depend on Calculation(); only Zapisz does.
  auto wynik = [&]() -> KwotaPola {
    // An amount worked out by the user comes before everything else, so neither the year nor the
    // other sub-boxes are looked at.
    if (f) return f;
    if (PITD_ppRokZakonczeniaInwestycji->Empty()) {
      // A missing year is reported only when some amount was entered; a wholly empty box stays
      // silent and has no result.
      if (b || c || d || e) {
        PITD_ppRokZakonczeniaInwestycji->AddErr(
            errMid, Msg(QStringLiteral("Nie wpisano roku zako\u0144czenia inwestycji mieszkaniowej.")));
      }
      return std::nullopt;
    }
    // The expenditure sub-boxes alone give nothing to deduct, so at least the loan or the interest
    // has to be given.
    if (!b && !c) return std::nullopt;
    // The limit depends on the year the investment was completed, not on the tax year. A limit of
    // 0 is handled separately in both branches below.
    const long double L =
        GlobalSettings()->LimitPodatkowy(lpLimitRocznyUlgaOdsetkowa, PITD_ppRokZakonczeniaInwestycji->GetValue());
    const long double kredyt = Rzeczywista(b), odsetki = Rzeczywista(c);
    // The interest I, limited to the share of the loan within the limit.
    auto wLimicie = [&](long double I) -> KwotaPola {
      // Up to and including the limit the interest counts in full. A loan of 0 also ends here for
      // any limit from 0 up, which keeps it out of the division below.
      if (kredyt <= L) return Zaokraglij(I);
      return Zaokraglij(L * I / kredyt);
    };
    // With more non-deductible than total expenditure the proportion would exceed 1 and turn the
    // interest negative. The message is given and the interest is taken without the proportion,
    // limited only by the loan. A total of 0 with a positive non-deductible amount also ends here,
    // before any division by it.
    if (d && e && *d > *e) {
      PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz->AddErr(
          errLow, Msg(QStringLiteral("Kwota przeznaczona na wydatki niepodlegaj\u0105ce odliczeniu sfinansowana "
                                     "cz\u0119\u015bci\u0105 kredytu (po\u017cyczki) jest wi\u0119ksza od \u0142\u0105cznej "
                                     "kwoty wydatk\u00f3w poniesionych w zwi\u0105zku z inwestycj\u0105.")));
      // A year outside the limits table deducts nothing, whatever the loan.
      if (L == 0) return Currency();
      return wLimicie(odsetki);
    }
    // Here the result is no amount at all, unlike the 0 returned after the message above.
    if (L == 0) return std::nullopt;
    if (d && e) {
      // With nothing spent on non-deductible items the proportion removes nothing.
      if (Wartosc(d) == Currency()) return wLimicie(odsetki);
      // Protects the division by the total in the next line.
      if (Wartosc(e) == Currency()) return std::nullopt;
      // The proportion is taken off before the loan limit is applied. Of interest 10000 with 30000
      // out of 300000 non-deductible, 9000 goes on to wLimicie.
      return wLimicie(odsetki - Rzeczywista(d) * odsetki / Rzeczywista(e));
    }
    // With one of the two expenditure amounts missing there is no proportion to work out, so the
    // interest goes on undiminished.
    return wLimicie(odsetki);
  };
  Zapisz(this, wynik());
}

void TPITD_OdliczOdDoch_Odsetki::DoCheck() {
  TPITD_Kwota::DoCheck();
  const Currency e = Zero(PITD_ppLacznaKwotaPoniesionychWydatkow);
  // An empty total and a total of 0 are treated alike. With the total empty, DoCalculate leaves
  // the non-deductible amount out of the formula, so the user is asked for the total, and the
  // message sits on that box.
  if (e == Currency() && Zero(PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz) > Currency()) {
    PITD_ppLacznaKwotaPoniesionychWydatkow->AddErr(
        errLow, Msg(QStringLiteral("Podano kwot\u0119 wydatk\u00f3w niepodlegaj\u0105cych odliczeniu sfinansowan\u0105 "
                                   "cz\u0119\u015bci\u0105 kredytu (po\u017cyczki). Aby program m\u00f3g\u0142 poprawnie "
                                   "obliczy\u0107 kwot\u0119 odsetek od kredytu (po\u017cyczki) przypadaj\u0105c\u0105 do "
                                   "odliczenia w ") +
                        kRok +
                        QStringLiteral(" r., nale\u017cy poda\u0107 \u0142\u0105czn\u0105 kwot\u0119 wydatk\u00f3w "
                                       "poniesionych w zwi\u0105zku z inwestycj\u0105.")));
  }
}

void TPITD_ppRokZakonczeniaInwestycji::DoCheck() {
  TPFNumeryczne::DoCheck();
  if (Empty()) return;
  const int rok = GetValue();
  // Both ends are allowed, so 2002 and 2017 pass while 2001 and 2018 are reported. A year outside
  // the range is not compared with the other annex as well, which keeps it to one message.
  if (rok < 2002 || rok > kRokPodatkowy) {
    AddErr(errMid, Msg(QStringLiteral("Odliczenie stosuje si\u0119, je\u017celi inwestycja dotyczy budynku mieszkalnego "
                                      "lub lokalu mieszkalnego, kt\u00f3rego budowa zosta\u0142a zako\u0144czona w latach "
                                      "2002-%d.")),
           {kRokPodatkowy});
    return;
  }
  auto* odsetki = dynamic_cast<TPITD_OdliczOdDoch_Odsetki*>(Parent());
  TFormularzKogoData* zeznanie = Zeznanie(this);
  TFormulDataList* pity2k = zeznanie ? zeznanie->AnnexList(Tq2017::Klasa::PIT2K) : nullptr;
  // The comparison needs the parent box and at least one PIT-2K in the return. The test of Count()
  // also makes GetItem(0) below valid.
  if (!odsetki || !pity2k || pity2k->Count() == 0) return;
  // DoCalculate does not use the year when the user gives the result, so a different year in
  // PIT-2K is then not reported.
  if (Zero(odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie) != Currency()) return;
  bool kwoty = false;
  for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{
           odsetki->PITD_ppKwotaKredytu, odsetki->PITD_ppKwotaZaplaconychOdsetek,
           odsetki->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, odsetki->PITD_ppLacznaKwotaPoniesionychWydatkow}) {
    // One positive amount is enough; a year standing alone, or with zeros only, is not compared.
    kwoty = kwoty || Zero(p) > Currency();
  }
  if (!kwoty) return;
  // The year is looked up by its member name in the first PIT-2K only. A member not found or of
  // another type gives null, and an empty year there is no contradiction.
  auto* rok2k = dynamic_cast<TPFNumeryczne*>(pity2k->GetItem(0)->FindMember(QStringLiteral("PIT2K_RokZakonczeniaBudowy")));
  if (rok2k && !rok2k->Empty() && rok2k->GetValue() != rok) {
    AddErr(errMid, Msg(QStringLiteral("Rok zako\u0144czenia inwestycji wpisany w poz. %s jest niezgodny z podanym w "
                                      "za\u0142\u0105czniku PIT-2K.")),
           {NumerPola()});
  }
}

// --- the parts for PIT-28 and for PIT-36/PIT-37 ---------------------------------------------

void TPITD_CzescPIT28::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  // Boxes 11, 21 and 30 keep their pairs of shares complementary.
  TPITD* pitd = PITD();
  if (!pitd || !GlobalSettings()->Calculation()) return;
  // The box finds its own index by comparing pointers with KwotaPary(), so the one class serves
  // several boxes. Its own amount is not calculated here; a change in it only moves the shares
  // that depend on it.
  for (int i = 0; i < 6; ++i) {
    if (pitd->KwotaPary(i) == this) pitd->UzupelnijUdzialy(i);
  }
}

void TPITD_CzescPIT28::DoCheck() {
  TPITD_Kwota::DoCheck();
  TPFKwotowe* ogolem = Ogolem();
  // An empty total counts as 0, so any positive PIT-28 part without a total is reported. A part
  // equal to the total passes and leaves nothing for PIT-36/PIT-37.
  if (!Empty() && ogolem && Value() > Zero(ogolem)) {
    AddErr(errMid, Msg(QStringLiteral("Kwota z poz. %s jest wi\u0119ksza od kwoty odlicze\u0144 z poz. %s! Nale\u017cy "
                                      "zmniejszy\u0107 kwot\u0119 z poz. %s.")),
           {NumerPola(), ogolem->NumerPola(), NumerPola()});
  }
}

void TPITD_CzescPIT36PIT37::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  // The amount has to be stored before the shares are completed, because UzupelnijUdzialy() reads
  // this box as the total of its pair.
  Zapisz(this, Nadwyzka(Kwota(Ogolem()), Kwota(CzescPIT28())));
  TPITD* pitd = PITD();
  if (!pitd || !GlobalSettings()->Calculation()) return;
  // Boxes 12 and 22 keep their pairs complementary; box 31's pair follows
  // with the person sections.
  if (pitd->KwotaPary(1) == this) pitd->UzupelnijUdzialy(1);
  if (pitd->KwotaPary(3) == this) pitd->UzupelnijUdzialy(3);
}

// These overrides tell the shared calculation and checks which total a part is taken from and
// which PIT-28 box is deducted from it. The PrawaNabyte parts start from the summed total, which
// already includes earlier years' uncovered deductions, while the interest parts start directly
// from the interest box.
TPFKwotowe* TPITD_OdliczOdDoch_Odsetki_PIT28::Ogolem() const { return PITD()->PITD_OdliczOdDoch_Odsetki; }
TPFKwotowe* TPITD_OdliczOdDoch_Odsetki_PIT36PIT37::Ogolem() const { return PITD()->PITD_OdliczOdDoch_Odsetki; }
TPFKwotowe* TPITD_OdliczOdDoch_Odsetki_PIT36PIT37::CzescPIT28() const {
  return PITD()->PITD_OdliczOdDoch_Odsetki_PIT28;
}
TPFKwotowe* TPITD_OdliczOdDoch_PrawaNabyte_PIT28::Ogolem() const { return PITD()->PITD_OgolemDoOdliczeniaOdDochodu; }
TPFKwotowe* TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37::Ogolem() const {
  return PITD()->PITD_OgolemDoOdliczeniaOdDochodu;
}
TPFKwotowe* TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37::CzescPIT28() const {
  return PITD()->PITD_OdliczOdDoch_PrawaNabyte_PIT28;
}
TPFKwotowe* TPITD_OdliczOdPod_PIT28::Ogolem() const { return PITD()->PITD_OgolemDoOdliczeniaOdPodatku; }
TPFKwotowe* TPITD_OdliczOdPod_PIT36PIT37::Ogolem() const { return PITD()->PITD_OgolemDoOdliczeniaOdPodatku; }
TPFKwotowe* TPITD_OdliczOdPod_PIT36PIT37::CzescPIT28() const { return PITD()->PITD_OdliczOdPod_PIT28; }

// --- box 18 ----------------------------------------------------------------------------------

void TPITD_WydatkiMieszkaniowe::InitializeChilds() {
  TPITD_Kwota::InitializeChilds();
  KOLTAR_MEMBER(PITD_ppPrzyslugujacyLimitOdliczen, TPITD_ppPrzyslugujacyLimitOdliczen, this,
                QStringLiteral("Przys\u0142uguj\u0105cy podatnikowi (i/lub ma\u0142\u017conkowi) limit odlicze\u0144 w "
                               "latach 1992-") +
                    kRok,
                true);
  // The used limit ends with the previous year, while the entitlement above runs through the tax
  // year; this year's expenditure is entered separately and is limited by the difference of the
  // two.
  KOLTAR_MEMBER(PITD_ppWykorzystanyLimitOdliczen, TPITD_ppWykorzystanyLimitOdliczen, this,
                QStringLiteral("Limit odlicze\u0144 wykorzystany w latach 1992-") + kRokPoprzedni, true);
  KOLTAR_MEMBER(PITD_ppPoniesioneWydatkiMieszkaniowe, TPITD_ppPoniesioneWydatkiMieszkaniowe, this,
                QStringLiteral("Kwota wydatk\u00f3w mieszkaniowych poniesionych w ") + kRok +
                    QStringLiteral(" r. (na zasadzie praw nabytych) - wpisz pe\u0142n\u0105 kwot\u0119"),
                true);
}

// The deduction is this year's expenditure, capped by what is left of the limit. With a limit of
// 50000, of which 42000 is used, 8000 is left: expenditure of 5000 counts in full, expenditure of
// 12000 counts as 8000.
void TPITD_WydatkiMieszkaniowe::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  const KwotaPola a = Kwota(PITD_ppPrzyslugujacyLimitOdliczen), b = Kwota(PITD_ppWykorzystanyLimitOdliczen);
  const KwotaPola c = Kwota(PITD_ppPoniesioneWydatkiMieszkaniowe);
  KwotaPola wynik;
  // No expenditure gives no amount, whereas expenditure without any limit data gives an explicit 0
  // below.
  if (!c) {
    wynik = std::nullopt;
  } else if (!a && !b) {
    wynik = Currency();
  } else if (Wartosc(b) <= Wartosc(a)) {
    // If only one of the two limits is given, the other counts as 0. The condition above keeps the
    // remainder from going below 0.
    const Currency R = Wartosc(a) - Wartosc(b);
    if (*c <= R) {
      wynik = c;
    } else {
      wynik = R;
      // The capped result is stored whether or not the notice is given; the notice depends on
      // CheckAllErrors().
      if (CheckAllErrors()) {
        PITD_ppPoniesioneWydatkiMieszkaniowe->AddInfo(
            Msg(QStringLiteral("Pe\u0142na kwota wydatk\u00f3w mieszkaniowych poniesionych w ") + kRok +
                QStringLiteral(" roku (na zasadzie praw nabytych) przekracza przys\u0142uguj\u0105cy limit. Kwota "
                               "wydatk\u00f3w mieszkaniowych poniesionych w ") +
                kRok + QStringLiteral(" roku zosta\u0142a ograniczona do przys\u0142uguj\u0105cego limitu.")));
      }
    }
  } else {
    // More was used than granted, so nothing is left to deduct. The DoCheck of the used limit
    // reports the contradiction itself.
    wynik = Currency();
  }
  Zapisz(this, wynik);
}

void TPITD_WydatkiMieszkaniowe::DoCheck() {
  TPITD_Kwota::DoCheck();
  TPITD* pitd = PITD();
  // DoCalculate gives no amount without expenditure, so an amount here without it did not come
  // from the formula. The message points to the expenditure that the program needs.
  if (!Empty() && PITD_ppPoniesioneWydatkiMieszkaniowe->Empty()) {
    AddErr(errLow, Msg(QStringLiteral("Kwota przys\u0142uguj\u0105cego odliczenia z tytu\u0142u wydatk\u00f3w "
                                      "mieszkaniowych poniesionych w ") +
                       kRok +
                       QStringLiteral(" r. zostanie obliczona przez program po podaniu pe\u0142nej kwoty wydatk\u00f3w "
                                      "mieszkaniowych poniesionych w ") +
                       kRok + QStringLiteral(" roku (na zasadzie praw nabytych).")));
  } else if (Empty() && CheckAllErrors() && pitd && Podano(pitd->PITD_WydatkiMieszkaniowe_opis)) {
    // The opposite case: a kind of expenditure is described but the box has no amount.
    // TPITD_WydatkiMieszkaniowe_opis::DoCheck covers an amount without a description.
    AddErr(errLow, Msg(QStringLiteral("Nie wpisano kwot wydatk\u00f3w mieszkaniowych poniesionych w ") + kRok +
                       QStringLiteral(" r. pomimo wpisania rodzaju wydatku mieszkaniowego (na zasadzie praw nabytych).")));
  }
  // With the entitlement empty and expenditure above 0, DoCalculate comes to 0 whatever the used
  // limit is, so this message explains a deduction of nothing. It is tested apart from the chain
  // above and can appear along with it.
  if (PITD_ppPrzyslugujacyLimitOdliczen->Empty() && Zero(PITD_ppPoniesioneWydatkiMieszkaniowe) > Currency()) {
    PITD_ppPrzyslugujacyLimitOdliczen->AddErr(
        errLow, Msg(QStringLiteral("Wpisano kwot\u0119 wydatk\u00f3w poniesionych w ") + kRok +
                    QStringLiteral(" r. pomimo niepodania limitu przys\u0142uguj\u0105cego w latach 1992-") + kRok +
                    QStringLiteral(".")));
  }
}

void TPITD_ppWykorzystanyLimitOdliczen::DoCheck() {
  TPITD_Kwota::DoCheck();
  auto* wydatki = dynamic_cast<TPITD_WydatkiMieszkaniowe*>(Parent());
  // An empty entitlement counts as 0, so any positive used limit is reported without it. Equal
  // amounts pass, as a limit may be used up entirely.
  if (!Empty() && wydatki && Value() > Zero(wydatki->PITD_ppPrzyslugujacyLimitOdliczen)) {
    AddErr(errMid, Msg(QStringLiteral("Kwota limitu odlicze\u0144 wykorzystanego w latach 1992-") + kRokPoprzedni +
                       QStringLiteral(" przekracza przys\u0142uguj\u0105cy limit odlicze\u0144 w latach 1992-") + kRok +
                       QStringLiteral(".")));
  }
}

void TPITD_WydatkiMieszkaniowe_opis::DoCheck() {
  TPFTekst::DoCheck();
  auto* pitd = dynamic_cast<TPITD*>(GetContextForm());
  // Only an amount above 0 calls for a description, so a deduction limited to 0 does not.
  if (Empty() && pitd && Zero(pitd->PITD_WydatkiMieszkaniowe) > Currency()) {
    AddErr(errLow, Msg(QStringLiteral("Nie wpisano rodzaju wydatk\u00f3w poniesionych w ") + kRok +
                       QStringLiteral(" r. pomimo wpisania kwoty wydatk\u00f3w.")));
  }
}

void TPITD_OgolemDoOdliczeniaOdDochodu::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  TPITD* pitd = PITD();
  // Adds the limited expenditure, not the full amount typed into its sub-box, to the uncovered
  // deductions of earlier years. Box 18 must therefore be calculated first.
  Zapisz(this, Suma(Kwota(pitd->PITD_WydatkiMieszkaniowe), Kwota(pitd->PITD_OdliczBezPokryciaWDochodzie)));
}

// --- box 27 ----------------------------------------------------------------------------------

void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::InitializeChilds() {
  TPITD_Kwota::InitializeChilds();
  KOLTAR_MEMBER(PITD_ppWykorzystanyLimit_KasaMieszk, TPITD_ppWykorzystanyLimit_KasaMieszk, this,
                QStringLiteral("Limit odlicze\u0144 wykorzystany w latach ubieg\u0142ych 1992-") + kRokPoprzedni, true);
  KOLTAR_MEMBER(PITD_ppKwotaDalszychWydatkow_KasaMieszk, TPITD_ppKwotaDalszychWydatkow_KasaMieszk, this,
                QStringLiteral("Kwota dalszych wydatk\u00f3w poniesionych w ") + kRok +
                    QStringLiteral(" r. na kontynuacj\u0119 systemat. gromadzenia oszcz\u0119dno\u015bci w kasie "
                                   "mieszkaniowej"),
                true);
  // The caption is left empty because it quotes the number of a box in another section;
  // TPITD::InitializeChilds sets it once that box exists.
  KOLTAR_MEMBER(PITD_ppKwotaSplaconychOdsetek_KasaMieszk, TPITD_ppKwotaSplaconychOdsetek_KasaMieszk, this, QString(),
                true);
}

// The deduction is the lowest of 30% of the expenditure, what is left of 35910, and 11340. For
// expenditure of 50000 the 30% is 15000. With 30000 used and 10000 of interest, 35910 - 30000 -
// 1900 = 4010 is the result; with 20000 used, 14010 is left and the result is 11340.
void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  const KwotaPola a = Kwota(PITD_ppWykorzystanyLimit_KasaMieszk), b = Kwota(PITD_ppKwotaDalszychWydatkow_KasaMieszk);
  const KwotaPola c = Kwota(PITD_ppKwotaSplaconychOdsetek_KasaMieszk);
  // Further expenditure is the basis of the deduction, so without it the other two sub-boxes give
  // no result.
  if (!b) {
    Zapisz(this, std::nullopt);
    return;
  }
  const Currency trzydziesci = Zaokraglij(Rzeczywista(b) * 0.3L);
  Currency B;
  if (!a && !c) {
    B = trzydziesci;
  } else {
    // The interest lowers the remainder by 19% of its amount, while the used limit lowers it in
    // full. A remainder below 0 becomes 0: with 36000 used, 35910 - 36000 = -90 gives no deduction
    // rather than a negative one.
    B = std::max(Currency(), Currency::FromUnits(35910) - Wartosc(a) - Zaokraglij(Rzeczywista(c) * 0.19L));
    if (B >= trzydziesci) B = trzydziesci;
  }
  // The cap of 11340 applies in both branches, also when nothing was used before.
  Zapisz(this, std::min(B, Currency::FromUnits(11340)));
}

void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::DoCheck() {
  TPITD_Kwota::DoCheck();
  // As in box 18, an amount without expenditure cannot be the program's own result, so the user is
  // asked for the expenditure.
  if (!Empty() && PITD_ppKwotaDalszychWydatkow_KasaMieszk->Empty()) {
    AddErr(errLow, Msg(QStringLiteral("Kwota przys\u0142uguj\u0105cego odliczenia z tytu\u0142u systematycznego "
                                      "gromadzenia w ") +
                       kRok +
                       QStringLiteral(" r. oszcz\u0119dno\u015bci zostanie obliczona przez program po podaniu kwoty "
                                      "dalszych wydatk\u00f3w poniesionych w ") +
                       kRok +
                       QStringLiteral(" r. na kontynuacj\u0119 systematycznego gromadzenia oszcz\u0119dno\u015bci w "
                                      "kasie mieszkaniowej.")));
  }
}

void TPITD_ppKwotaSplaconychOdsetek_KasaMieszk::DoCheck() {
  TPITD_Kwota::DoCheck();
  TPITD* pitd = PITD();
  if (Empty() || !pitd) return;
  // The comparison is with the full expenditure typed in box 18, not with the limited deduction,
  // because the interest is declared as a portion of that full amount.
  TPFKwotowe* c18 = pitd->PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe;
  const Currency roznica = Value() - Zero(c18);
  // An empty expenditure counts as 0, and interest up to the full expenditure passes. Interest of
  // 1500 against 1200.50 is reported with a difference of "299,5".
  if (roznica <= Currency()) return;
  AddErr(errMid, Msg(QStringLiteral("Kwota sp\u0142aconych w ") + kRok +
                     QStringLiteral(" r. odsetek od kredytu bankowego lub po\u017cyczki z zak\u0142adu pracy "
                                    "otrzymanych w latach 1992-1993 na cele mieszkaniowe jest wi\u0119ksza od pe\u0142nej "
                                    "kwoty wydatk\u00f3w mieszkaniowych poniesionych w ") +
                     kRok + QStringLiteral(" r. (na zasadzie praw nabytych) wykazanych w poz. ") + c18->NumerPola() +
                     QStringLiteral(" o ") + LiczbaOgolna(roznica) + QStringLiteral(" z\u0142.")));
}

void TPITD_OgolemDoOdliczeniaOdPodatku::DoCalculate() {
  TPITD_Kwota::DoCalculate();
  TPITD* pitd = PITD();
  // Box 27 is taken after its caps, so the cap of 11340 does not cover the uncovered deductions of
  // earlier years added here.
  Zapisz(this, Suma(Kwota(pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa),
                    Kwota(pitd->PITD_KwotaOdliczBezPokryciaWLatachUbieglych)));
}

// --- the spouses' shares ------------------------------------------------------------------

void TPITD_DaneOsobyFizycznej::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString lead = QStringLiteral("Kwota wydatk\u00f3w mieszkaniowych - do odliczenia od ");
  KOLTAR_MEMBER(PITD_KwotaOdliczOdDoch_Odsetki_PIT28, TPITD_KwotaOdliczOdDoch_Odsetki_PIT28, this,
                lead + QStringLiteral("przychodu w PIT-28"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37, TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37, this,
                lead + QStringLiteral("dochodu w PIT-36 lub w PIT-37"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28, TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28, this,
                lead + QStringLiteral("przychodu w PIT-28"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37, TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37, this,
                lead + QStringLiteral("dochodu w PIT-36 lub w PIT-37"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdPod_PIT28, TPITD_KwotaOdliczOdPod_PIT28, this,
                lead + QStringLiteral("podatku w PIT-28"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdPod_PIT36PIT37, TPITD_KwotaOdliczOdPod_PIT36PIT37, this,
                lead + QStringLiteral("podatku w PIT-36 lub w PIT-37"), true);
}

// The order has to match TPITD::KwotaPary(), as both are called with the same index. Even indexes
// are the PIT-28 shares and odd ones the PIT-36/PIT-37 shares, a rule the checks below rely on.
// Other indexes give null.
TPFKwotowe* TPITD_DaneOsobyFizycznej::Udzial(int i) const {
  switch (i) {
    case 0: return PITD_KwotaOdliczOdDoch_Odsetki_PIT28;
    case 1: return PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37;
    case 2: return PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28;
    case 3: return PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case 4: return PITD_KwotaOdliczOdPod_PIT28;
    case 5: return PITD_KwotaOdliczOdPod_PIT36PIT37;
    default: return nullptr;
  }
}

void TPITD_DaneOsobyFizycznej::DoCalculate() {
  TFormulKogoData::DoCalculate();
  auto* pitd = dynamic_cast<TPITD*>(GetContextForm());
  // Only pair 5 is completed from here. Pairs 0 to 4 are completed by the boxes that hold their
  // totals, so this call is what keeps the last pair in step. It runs for each person's section.
  if (pitd && GlobalSettings()->Calculation()) pitd->UzupelnijUdzialy(5);
}

void TPITD_DaneMalzonkow::DoCheck() {
  TParaDanychOsob::DoCheck();
  auto* pitd = dynamic_cast<TPITD*>(GetContextForm());
  if (!pitd) return;
  const bool razem = pitd->RozliczenieRazem();
  const bool daneMalzonka = pitd->PodanoDaneMalzonka();
  TPITD_DaneOsobyFizycznej* k1 = Kolumna(1);
  TPITD_DaneOsobyFizycznej* k2 = Kolumna(2);
  // The spouse may stand in either column; if column 1 is not the spouse's, column 2 is taken.
  // Sums are made by column, while this pointer only decides where messages appear.
  TPITD_DaneOsobyFizycznej* mal = k1->GetKogoDane() == kdMal ? k1 : k2;
  for (int i = 0; i < 6; ++i) {
    TPFKwotowe* T = pitd->KwotaPary(i);
    TPFKwotowe* S1 = k1->Udzial(i);
    TPFKwotowe* S2 = k2->Udzial(i);
    const bool pit36 = i % 2 == 1;
    // Where the messages of the pair go.
    std::vector<TFormNode*> na;
    // Pairs 2 and 4 report on column 2, the others on the spouse's share, and pairs 0 and 5 on
    // column 2 as well.
    if (i == 2 || i == 4) {
      na = {S2};
    } else {
      na = {mal->Udzial(i)};
      if (i == 0 || i == 5) na.push_back(S2);
    }
    auto dodaj = [&](TErrorWeight w, const QString& t, std::initializer_list<TFormatArg> args) {
      for (TFormNode* n : na) n->AddErr(w, Msg(t), args);
    };
    // One filled share is enough, and a typed 0 counts, so the reminder about unfilled shares is
    // left for pairs where both are empty.
    const bool podany = Podano(S1) || Podano(S2);
    if (podany) {
      const Currency nadwyzka = Zero(S1) + Zero(S2) - Zero(T);
      // For pair 0 an excess of one raw currency unit is tolerated; elsewhere any excess is
      // reported. With a total of 1000 and shares of 600 and 450 the excess is 50. Shares adding
      // up to less than the total are not reported here.
      const Currency prog = i == 0 ? Currency::FromRaw(1) : Currency();
      if (nadwyzka > prog) {
        dodaj(errMid,
              QStringLiteral("Suma kwot z poz. %s i %s jest wi\u0119ksza od kwoty z poz. %s o %m. Kwoty nale\u017cy "
                             "skorygowa\u0107."),
              {S1->NumerPola(), S2->NumerPola(), T->NumerPola(), nadwyzka});
      }
      // A joint return leaves the PIT-36/PIT-37 shares without use, so filling them is an error
      // even if the sum fits. Both messages can appear for one pair.
      if (pit36 && razem) {
        dodaj(errMid,
              QStringLiteral("Wybrano rozliczenie ma\u0142\u017conk\u00f3w RAZEM - w takiej sytuacji nie wype\u0142nia "
                             "si\u0119 poz. %s i %s."),
              {S1->NumerPola(), S2->NumerPola()});
      }
    } else if (CheckAllErrors() && daneMalzonka && Zero(T) > Currency() && !(pit36 && razem)) {
      // A total above 0 with a known spouse needs to be divided. PIT-36/PIT-37 pairs of a joint
      // return are left out, because there the message above demands that they stay empty.
      dodaj(errMid,
            QStringLiteral("Podano dane ma\u0142\u017conka i wype\u0142niono poz. %s a nie wype\u0142niono poz. %s "
                           "i/lub %s."),
            {T->NumerPola(), S1->NumerPola(), S2->NumerPola()});
    }
  }
}

// --- the annex ----------------------------------------------------------------------------

TPITD::TPITD(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable)
    : TZalacznikKogoData(AParent, AKogoDane, ACaption, AEnable) {
  SetVersion(QStringLiteral("25"));
}

void TPITD::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/D"));
  const TKogoDane k = KogoDane();
  // The boxes reach one another through the members created below, in Ogolem(), KwotaPary() and
  // the DoCalculate methods, mostly without a null test. All of them have to exist before the
  // first calculation or check.
  KOLTAR_MEMBER(PITD_DaneIdentyfikacyjne, TPITD_DaneIdentyfikacyjneMalzonkow, this, k, true,
                QStringLiteral("Dane identyfikacyjne"), true);
  KOLTAR_MEMBER(PITD_Rok, TRok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PITD_OrzeczenieSeparacji, TPITD_OrzeczenieSeparacji, this,
                QStringLiteral("W stosunku do ma\u0142\u017conk\u00f3w zosta\u0142a orzeczona separacja (trwaj\u0105ca w "
                               "roku podatkowym)"),
                true);
  KOLTAR_MEMBER(PITD_OdliczOdDoch_Odsetki, TPITD_OdliczOdDoch_Odsetki, this,
                QStringLiteral("Wydatki poniesione na sp\u0142at\u0119 odsetek od kredytu (po\u017cyczki), "
                               "przypadaj\u0105ce do odliczenia w roku podatkowym"),
                true);
  KOLTAR_MEMBER(PITD_OdliczOdDoch_Odsetki_PIT28, TPITD_OdliczOdDoch_Odsetki_PIT28, this,
                QStringLiteral("Kwota wydatk\u00f3w przypadaj\u0105ca do odliczenia od przychodu w PIT-28"), true);
  KOLTAR_MEMBER(PITD_OdliczOdDoch_Odsetki_PIT36PIT37, TPITD_OdliczOdDoch_Odsetki_PIT36PIT37, this,
                QStringLiteral("Kwota przypadaj\u0105ca do odliczenia od dochodu w PIT-36 lub w PIT-37"), true);
  KOLTAR_MEMBER(PITD_WydatkiMieszkaniowe_opis, TPITD_WydatkiMieszkaniowe_opis, this,
                QStringLiteral("Wydatki mieszkaniowe poniesione w roku podatkowym - \"Poda\u0107 rodzaj\""), true);
  KOLTAR_MEMBER(PITD_WydatkiMieszkaniowe, TPITD_WydatkiMieszkaniowe, this,
                QStringLiteral("Kwota wydatk\u00f3w mieszkaniowych poniesionych w ") + kRok +
                    QStringLiteral(" r.\r\nOGRANICZONA DO PRZYS\u0141UGUJ\u0104CEGO LIMITU"),
                true);
  KOLTAR_MEMBER(PITD_OdliczBezPokryciaWDochodzie, TPITD_OdliczBezPokryciaWDochodzie, this,
                QStringLiteral("Odliczenia, kt\u00f3re nie znalaz\u0142y pokrycia w dochodzie (przychodzie) za lata "
                               "ubieg\u0142e"),
                true);
  KOLTAR_MEMBER(PITD_OgolemDoOdliczeniaOdDochodu, TPITD_OgolemDoOdliczeniaOdDochodu, this,
                QStringLiteral("Og\u00f3\u0142em do odliczenia w roku podatkowym"), true);
  KOLTAR_MEMBER(PITD_OdliczOdDoch_PrawaNabyte_PIT28, TPITD_OdliczOdDoch_PrawaNabyte_PIT28, this,
                QStringLiteral("Kwota przypadaj\u0105ca do odliczenia od przychodu w PIT-28"), true);
  KOLTAR_MEMBER(PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37, TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37, this,
                QStringLiteral("Kwota przypadaj\u0105ca do odliczenia od dochodu w PIT-36 lub w PIT-37"), true);
  KOLTAR_MEMBER(PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa, TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa, this,
                QStringLiteral("Kwota przys\u0142uguj\u0105cego odliczenia z tytu\u0142u systematycznego gromadzenia w "
                               "roku podatkowym oszcz\u0119dno\u015bci na jednym rachunku "
                               "oszcz\u0119dno\u015bciowo-kredytowym i w jednym banku prowadz\u0105cym kas\u0119 "
                               "mieszkaniow\u0105"),
                true);
  KOLTAR_MEMBER(PITD_KwotaOdliczBezPokryciaWLatachUbieglych, TPITD_KwotaOdliczBezPokryciaWLatachUbieglych, this,
                QStringLiteral("Kwota odliczenia"), true);
  KOLTAR_MEMBER(PITD_OgolemDoOdliczeniaOdPodatku, TPITD_OgolemDoOdliczeniaOdPodatku, this,
                QStringLiteral("Og\u00f3\u0142em do odliczenia w roku podatkowym"), true);
  KOLTAR_MEMBER(PITD_OdliczOdPod_PIT28, TPITD_OdliczOdPod_PIT28, this,
                QStringLiteral("Kwota przypadaj\u0105ca do odliczenia od podatku w PIT-28"), true);
  KOLTAR_MEMBER(PITD_OdliczOdPod_PIT36PIT37, TPITD_OdliczOdPod_PIT36PIT37, this,
                QStringLiteral("Kwota przypadaj\u0105ca do odliczenia od podatku w PIT-36 lub w PIT-37"), true);
  KOLTAR_MEMBER(PITD_DaneMalzonkow, TPITD_DaneMalzonkow, this, k, true, QStringLiteral("Dane ma\u0142\u017conk\u00f3w"),
                true);
  // The caption of 27c names the box of 18c, known once both exist.
  PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa->PITD_ppKwotaSplaconychOdsetek_KasaMieszk->SetCaption(
      QStringLiteral("Kwota sp\u0142aconych w ") + kRok +
      QStringLiteral(" r. odsetek od kredytu bankowego lub po\u017cyczki z zak\u0142adu pracy ") +
      QStringLiteral("otrzymanych w latach 1992-1993 na cele mieszkaniowe (zawieraj\u0105ca si\u0119 w kwocie z poz. ") +
      PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe->NumerPola() +
      QStringLiteral(") - w celu ustalenia przys\u0142uguj\u0105cego limitu odlicze\u0144"));
}

// Gives the total that the two shares with the same index divide. The order must stay that of
// TPITD_DaneOsobyFizycznej::Udzial(), with PIT-28 on even and PIT-36/PIT-37 on odd indexes. Other
// indexes give null.
TPFKwotowe* TPITD::KwotaPary(int i) const {
  switch (i) {
    case 0: return PITD_OdliczOdDoch_Odsetki_PIT28;
    case 1: return PITD_OdliczOdDoch_Odsetki_PIT36PIT37;
    case 2: return PITD_OdliczOdDoch_PrawaNabyte_PIT28;
    case 3: return PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case 4: return PITD_OdliczOdPod_PIT28;
    case 5: return PITD_OdliczOdPod_PIT36PIT37;
    default: return nullptr;
  }
}

// Keeps one share and sets the other to the rest of the total: with a total of 1000 and 300 kept,
// the other becomes 700. It writes without testing the pass, so callers make sure of Calculation()
// first, and the total has to be up to date.
void TPITD::UzupelnijUdzialy(int i) {
  TPFKwotowe* T = KwotaPary(i);
  TPFKwotowe* S1 = PITD_DaneMalzonkow->GetDaneOsobyFizycznej(1)->Udzial(i);
  TPFKwotowe* S2 = PITD_DaneMalzonkow->GetDaneOsobyFizycznej(2)->Udzial(i);
  if (!T || !S1 || !S2) return;
  // Nothing is divided until a share has been entered, so a total alone does not fill the spouses'
  // section.
  if (S1->Empty() && S2->Empty()) return;
  // The share typed last stays; the other is what remains of the total.
  auto reszta = [&](TPFKwotowe* pZ) -> KwotaPola {
    // An empty kept share gives no amount for the other one either, instead of handing it the
    // whole total.
    if (pZ->Empty()) return std::nullopt;
    // A kept share above the total leaves 0, not a negative rest. With a total of 1000 and 1200
    // kept, the other share is 0 and TPITD_DaneMalzonkow::DoCheck reports the excess of 200.
    return std::max(Currency(), Zero(T) - pZ->Value());
  };
  // Share 2 is the one kept only when it alone has ShortLock(). With both or neither set, share 1
  // is kept and share 2 is rewritten.
  if (S1->ShortLock() || !S2->ShortLock()) {
    UstawKwote(S2, reszta(S1));
  } else {
    UstawKwote(S1, reszta(S2));
  }
  // The roles of the two shares can change with the next entry, so neither is left marked as a
  // result, including the one just calculated.
  S1->SetIsResultField(false);
  S2->SetIsResultField(false);
}

bool TPITD::RozliczenieRazem() const {
  // An annex outside a set of forms counts as not settled jointly.
  auto* set = GetContextClass<TZestawFormularzy>();
  return set && set->_RodzajRozliczenia() == rroMalzonkowRazem;
}

bool TPITD::PodanoDaneMalzonka() const {
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* m = PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2);
  // Any one of the four items is enough for the spouse to count as given, even if the section is
  // otherwise incomplete.
  return Podano(m->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej) || Podano(m->Nazwisko) || Podano(m->PierwszeImie) ||
         Podano(m->DataUrodzenia);
}

// Looks at the shares of both persons, so the taxpayer's share alone is enough for true. A typed 0
// counts as well.
bool TPITD::PodanoUdzial() const {
  for (int k = 1; k <= 2; ++k) {
    for (int i = 0; i < 6; ++i) {
      if (Podano(PITD_DaneMalzonkow->GetDaneOsobyFizycznej(k)->Udzial(i))) return true;
    }
  }
  return false;
}

void TPITD::DoCheck() {
  TZalacznikKogoData::DoCheck();
  TFormularzKogoData* zeznanie = Zeznanie(this);
  // Without a return the options are empty, Field is null and the joint-taxation check below is
  // skipped. The same test of Field makes its use in the message valid.
  TSposOpodatkowaniaOptions metoda = zeznanie ? zeznanie->SposOpodatkowania() : TSposOpodatkowaniaOptions{};
  const bool wspolnie = metoda.Field && ((metoda.OpodatkowWspolnieZMalzonkiemZyjacym &&
                                          metoda.OpodatkowWspolnieZMalzonkiemZyjacym->GetValue()) ||
                                         (metoda.OpodatkowWspolnieZMalzonkiemZmarlym &&
                                          metoda.OpodatkowWspolnieZMalzonkiemZmarlym->GetValue()));
  // The first given PIT-36/PIT-37 share (boxes 15, 16, 25, 26, 34, 35).
  [&] {
    // The lambda lets a return end this check alone, while the checks after it still run. The
    // search goes pair by pair and within a pair by person, so with boxes 16 and 25 filled only 16
    // gets the message.
    if (!wspolnie) return;
    for (int i : {1, 3, 5}) {
      for (int k = 1; k <= 2; ++k) {
        TPFKwotowe* s = PITD_DaneMalzonkow->GetDaneOsobyFizycznej(k)->Udzial(i);
        if (!Podano(s)) continue;
        s->AddErr(errHigh,
                  Msg(QStringLiteral("W cz\u0119\u015bci \"Wniosek ma\u0142\u017conk\u00f3w\" wype\u0142niono pola, z "
                                     "kt\u00f3rych dane trafiaj\u0105 na odr\u0119bne zeznania PIT-36/PIT-37 a na zeznaniu "
                                     "wybrano rozliczenie wsp\u00f3lnie z ma\u0142\u017conkiem (zaznaczony kwadrat 2 lub 3 "
                                     "w poz. %s).")),
                  {metoda.Field->NumerPola()});
        return;
      }
    }
  }();
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* pod = PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(1);
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* mal = PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2);
  const bool separacja = Zaznaczone(PITD_OrzeczenieSeparacji);
  const bool bezMalzonka = Zaznaczone(pod->PodatnBezMalzonk);
  const bool daneMalzonka = PodanoDaneMalzonka();
  const bool udzial = PodanoUdzial();
  // Shares without a spouse's data are only reminded of when neither a separation nor the lack of
  // a spouse is ticked; those two cases have their own, heavier messages below.
  if (CheckAllErrors() && !separacja && !bezMalzonka && !daneMalzonka && udzial) {
    mal->DataUrodzenia->AddErr(
        errLow, Msg(QStringLiteral("Wype\u0142niono cz\u0119\u015b\u0107 \"Wniosek ma\u0142\u017conk\u00f3w\" a nie "
                                   "podano danych ma\u0142\u017conka.")));
  }
  // The declaration of having no spouse contradicts each of the three: the spouse's data, a
  // separation and any share, including the taxpayer's own.
  if (bezMalzonka && (daneMalzonka || separacja || udzial)) {
    pod->PodatnBezMalzonk->AddErr(
        errHigh, Msg(QStringLiteral("Je\u015bli zaznaczono \"przez ca\u0142y %d rok podatnik nie mia\u0142 "
                                    "ma\u0142\u017conka\" to nie nale\u017cy podawa\u0107 na PIT/D danych i kwot "
                                    "ma\u0142\u017conka.")),
        {kRokPodatkowy});
  }
  // The value pass clears the spouse's data under a separation but leaves the shares alone, so
  // shares entered earlier are still caught here. This message can appear together with the one
  // above.
  if (separacja && (daneMalzonka || udzial)) {
    PITD_OrzeczenieSeparacji->AddErr(
        errHigh, Msg(QStringLiteral("Je\u015bli w stosunku do ma\u0142\u017conk\u00f3w zosta\u0142a orzeczona separacja "
                                    "(trwaj\u0105ca w roku podatkowym), nale\u017cy wype\u0142ni\u0107 dwa odr\u0119bne "
                                    "zeznania podatnika i nie podawa\u0107 na PIT/D danych i kwot ma\u0142\u017conka.")));
  }
}
