/*
 * Works out the income left after deductions on a PIT-37 and the housing deductions from income on
 * both returns. The housing expenses are limited to the income that remains after the other
 * deductions and the loan interest, and what does not fit goes to the box for later years. On a
 * PIT-36 the interest and the limited expenses are then divided between the two columns in
 * proportion to their remaining income. The order matters: the interest comes first, then the
 * limited expenses, then their division, which already takes off each column's share of the
 * interest. Amounts are written in the value pass, while the check pass tests entered amounts and
 * adds the messages.
 */
#include "forms/pit36/TOdliczeniaOdDochodu.h"

#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace PITSkala;
using namespace Tq2017;

void TPIT37_DochodPoOdliczeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT37()) return;
  // The second column counts only while spouse data may be entered.
  const bool malzonek = pit->WypelnianiePolMalzonkaDozwolone();
  KwotaPola dochody;
  KwotaPola odliczenia;
  for (int k = 1; k <= (malzonek ? 2 : 1); ++k) {
    dochody = Suma(dochody, Kwota(pit->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k)->PIT36PIT37_DochodPoOdliczeniach));
    odliczenia = Suma(odliczenia, Kwota(pit->OdliczeniaOdDochoduMalzonkow->GetDochody(k)->PIT36PIT37_OdliczeniaOdDochodu));
  }
  // The interest and the housing expenses belong to the whole return and not to a column, so they
  // are taken off once, outside the loop.
  odliczenia = Suma(odliczenia, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu));
  odliczenia = Suma(odliczenia, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu));
  // Incomes of 30000 and 20000 with deductions of 4000, interest of 2000 and housing expenses of
  // 1000 leave 43000. A negative difference is written as 0, and an empty one stays empty.
  KwotaPola v = Roznica(dochody, odliczenia);
  const bool ujemny = v && v->Raw() < 0;
  if (GlobalSettings()->Calculation()) {
    UstawKwote(this, ujemny ? KwotaPola(Currency()) : v);
  } else if (ujemny) {
    // The value is written in the value pass; the message can only stay in
    // the check pass.
    AddInfo({QStringLiteral("Obliczono dochód w poz. %s korygując kwotę odliczeń do wysokości sumy dochodów z poz. "
                            "%s i %s."),
             QString()},
            {NumerPola(), pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdPod)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
             pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdMal)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
  }
}

// Creates the boxes of this section with their Polish descriptions. The calculations here reach
// them through the return without a null test, so they must exist before the first pass.
void TOdliczeniaOdDochodu::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_OdsetkiOdKredytu, TPIT36PIT37_OdsetkiOdKredytu, this,
                QStringLiteral("Ulga odsetkowa - wykazana w części: ulga odsetkowa z tytułu spłaty odsetek od "
                               "kredytu (pożyczki) zaciągniętego na cele mieszkaniowe załącznika PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu, this,
                QStringLiteral("Odliczenia od dochodu wydatków mieszkaniowych - wykazane w części: kwota "
                               "przypadająca do odliczenia od dochodu (przychodu) w roku podatkowym załącznika PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, this,
                QStringLiteral("Wydatki mieszkaniowe do odliczenia w roku podatkowym"), true);
  KOLTAR_MEMBER(PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych,
                TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych, this,
                QStringLiteral("Wydatki mieszkaniowe do odliczenia w latach następnych"), true);
  KOLTAR_MEMBER(PIT37_DochodPoOdliczeniach, TPIT37_DochodPoOdliczeniach, this,
                QStringLiteral("Dochód po odliczeniach"), true);
}

// ---------------------------------------------------------------- housing deductions

namespace {

TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// Columns are numbered from 1: 1 is the form owner's and 2 the other person's, here and in
// Odliczenia.
TOdliczeniaOdDochoduStratOsoby* Straty(TPITSkala* pit, int k) { return pit->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k); }
TOdliczeniaOdDochoduOsoby* Odliczenia(TPITSkala* pit, int k) { return pit->OdliczeniaOdDochoduMalzonkow->GetDochody(k); }

// The columns that count: the second only while spouse data may be entered
// (entries there are left out of the computation otherwise).
int Kolumny(TPITSkala* pit) { return pit->WypelnianiePolMalzonkaDozwolone() ? 2 : 1; }

// DPO_k - O_k - RD_k (and - S_k - A_k when pZUdzialem) of column k.
long double DochodKolumny(TPITSkala* pit, int k, bool pZUdzialem) {
  // The result is not rounded and may be negative; Udzial does the rounding and the limiting.
  // Income 60000 less deductions 5000 and 1000 gives 54000, and with an interest share of 4000 and
  // a further reduction of 2000 it gives 48000.
  long double v = Rzeczywista(Kwota(Straty(pit, k)->PIT36PIT37_DochodPoOdliczeniach)) -
                  Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36PIT37_OdliczeniaOdDochodu)) -
                  Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  // The shares are left out while the interest itself is being divided, because its shares are
  // what is being worked out and would feed back into their own result.
  if (pZUdzialem) {
    v -= Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_ppOdsetkiOdKredytu)) +
         Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_DodatkowaObnizkaDochod));
  }
  return v;
}

// The share of pKwota that falls on column pKolumna of a PIT-36: all to the
// owner under individual or single-parent taxation, otherwise in proportion
// to the incomes left. The owner's share is kept within 0..pKwota so that the
// two shares always add up to the amount, however small or negative the
// total income left is; the other column takes the rest.
KwotaPola Udzial(TPITSkala* pit, int pKolumna, const KwotaPola& pKwota, bool pZUdzialem) {
  // An empty or zero amount leaves both columns empty instead of showing 0 in them.
  if (!pKwota || pKwota->Raw() <= 0) return std::nullopt;
  if (pit->OpodatkowanieIndywidualne() || pit->OsobaSamotnieWychowujaca()) {
    return pKolumna == 1 ? pKwota : std::nullopt;
  }
  const long double d1 = DochodKolumny(pit, 1, pZUdzialem);
  const Currency t = Zaokraglij(d1 + DochodKolumny(pit, 2, pZUdzialem));
  Currency wlasciciel;
  // A total of 0 cannot be divided by; the owner's share then stays 0 and the whole amount goes to
  // the other column.
  if (t.Raw() != 0) {
    // Remaining incomes of 30000 and 10000 divide 2000 into 1500 and 500. With -1000 and 5000 the
    // owner's part comes out as -500 and is raised to 0, so the other column gets 2000. With 5000
    // and -1000 it comes out as 2500 and is cut to 2000, which leaves 0 for the other.
    wlasciciel = Zaokraglij(d1 * pKwota->ToExtended() / t.ToExtended());
    if (wlasciciel.Raw() < 0) wlasciciel = Currency();
    if (wlasciciel > *pKwota) wlasciciel = *pKwota;
  }
  // The second share is the remainder and not a ratio of its own, since two separately rounded
  // shares might not add up to the amount.
  return pKolumna == 1 ? wlasciciel : *pKwota - wlasciciel;
}

int NumerKolumny(const TFormNode* pNode) {
  auto* kolumna = pNode->GetContextClass<TOdliczeniaOdDochoduOsoby>();
  TPITSkala* pit = PITSkalaZKontekstu(pNode);
  // 0 stands for a node outside a deduction column or outside a return.
  if (!kolumna || !pit) return 0;
  return pit->OdliczeniaOdDochoduMalzonkow->GetDochody(1) == kolumna ? 1 : 2;
}

// Box 343/344 ticked on neither option.
bool BrakWyboruPITD(TPITSkala* pit) {
  TPIT36PIT37_ZalacznikPITDDolacza* d = pit->PIT36PIT37_ZalacznikPITDDolacza;
  // When the box does not exist the answer is false, so no reminder is given that would have to
  // quote its number.
  return d && !d->Podatnik->GetValue() && !d->Malzonek->GetValue();
}

// The reminder to attach the PIT/D for an amount typed without one.
void SprawdzBrakPITD(TPITSkala_GeneratorCalcs* pPole, TPITSkala* pit, const char* pCo) {
  // Only an amount entered by hand can lack its attachment; calculated and empty boxes are passed
  // over.
  if (pPole->LastUpdateBy() == lubCalculations || pPole->Empty()) return;
  // One attached PIT/D is enough to silence the reminder, and so is either option ticked, which
  // says that the PIT/D comes with a separate return.
  if ((pit->PITyD && pit->PITyD->Count() > 0) || !BrakWyboruPITD(pit)) return;
  // pCo is set into the middle of a Polish sentence, so the callers pass it already in the
  // genitive.
  pPole->AddErr(errMid,
                Tekst("Kwotę %s wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił "
                      "tego podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w "
                      "poz. %s."),
                {QString::fromUtf8(pCo), pit->PIT36PIT37_ZalacznikPITDDolacza->NumerPola()});
}

}  // namespace

void TPIT36PIT37_OdsetkiOdKredytu::DoCalculate() {
  TPITSkala_GeneratorCalcs::DoCalculate();
  // A value a calculation wrote stands only while the set's generator has a
  // PIT/D to copy it from; otherwise the box holds only an entered value.
  if (GlobalSettings()->Calculation() && LastUpdateBy() == lubCalculations && !IstniejeZrodloPITD(this)) {
    SetEmpty(true);
    SetIsResultField(false);
  }
}

void TPIT36PIT37_OdsetkiOdKredytu::DoCheck() {
  TPITSkala_GeneratorCalcs::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // The limit below is tested only for an amount entered by hand.
  if (!pit || LastUpdateBy() == lubCalculations || Empty()) return;
  SprawdzBrakPITD(this, pit, "ulgi");
  const Currency i = Wartosc(Kwota(this));
  long double granica = 0;
  for (int k = 1; k <= 2; ++k) {
    granica += Rzeczywista(Kwota(Straty(pit, k)->PIT36PIT37_DochodPoOdliczeniach)) -
               Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36PIT37_OdliczeniaOdDochodu));
    // This deduction is taken into account on a PIT-36 only, which is also why the two returns
    // have different messages below.
    if (pit->JestPIT36()) granica -= Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
  }
  const Currency limit = Zaokraglij(granica);
  // Interest equal to the limit is accepted. Incomes of 40000 and 10000 with deductions of 3000
  // and 1000 give a limit of 46000, so an entered 46500 is reported with an excess of 500.
  if (!(i > limit)) return;
  const Currency nadwyzka = i - limit;
  // The arguments fill the placeholders in order, so a change to the text must be matched in the
  // list: five box numbers and the excess here, seven and the excess for a PIT-36.
  if (pit->JestPIT37()) {
    AddErr(errMid,
           Tekst("Odliczenie z poz. %s przekracza sumę kwot z poz. %s i %s pomniejszoną o odliczenia z poz. %s i %s "
                 "o %f zł. Należy skorygować kwotę odliczenia."),
           {NumerPola(), Straty(pit, 1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            Straty(pit, 2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            Odliczenia(pit, 1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            Odliczenia(pit, 2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(), nadwyzka});
  } else {
    AddErr(errMid,
           Tekst("Odliczenie z poz. %s przekracza sumę kwot z poz. %s i %s pomniejszoną o odliczenia z poz. %s, %s, "
                 "%s i %s o %f zł. Należy skorygować kwotę odliczenia."),
           {NumerPola(), Straty(pit, 1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            Straty(pit, 2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            Odliczenia(pit, 1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            Odliczenia(pit, 2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            Odliczenia(pit, 1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
            Odliczenia(pit, 2)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(), nadwyzka});
  }
}

std::unique_ptr<TError> TPIT36PIT37_OdsetkiOdKredytu::ValueNotEqualMessage() {
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (pit && !Empty()) {
    const Currency i = Wartosc(Kwota(this));
    const Currency limit =
        Wartosc(Roznica(Suma(Kwota(Straty(pit, 1)->PIT36PIT37_DochodPoOdliczeniach),
                             Kwota(Straty(pit, 2)->PIT36PIT37_DochodPoOdliczeniach)),
                        Suma(Kwota(Odliczenia(pit, 1)->PIT36PIT37_OdliczeniaOdDochodu),
                             Kwota(Odliczenia(pit, 2)->PIT36PIT37_OdliczeniaOdDochodu))));
    // The excess is added to the box as an error of its own, and the message of the base class is
    // returned all the same, so both can appear together.
    if (i > limit) {
      AddErr(errMid,
             Tekst("Odliczenie z poz. %s przekracza sumę kwot z poz. %s i %s pomniejszoną o odliczenia z poz. %s i "
                   "%s o %f zł. Należy skorygować kwotę odliczenia."),
             {NumerPola(), Straty(pit, 1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
              Straty(pit, 2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
              Odliczenia(pit, 1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
              Odliczenia(pit, 2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(), i - limit});
    }
  }
  return TPITSkala_GeneratorCalcs::ValueNotEqualMessage();
}

void TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu::DoCheck() {
  TPITSkala_GeneratorCalcs::DoCheck();
  // Only the missing attachment is checked here. An amount above the available income is no error:
  // the next two boxes divide it between this year and later years.
  if (TPITSkala* pit = PITSkalaZKontekstu(this)) SprawdzBrakPITD(this, pit, "odliczeń mieszkaniowych od dochodu");
}

void TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const KwotaPola m = Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu);
  // No housing amount means an empty box, not a deduction of 0.
  if (!m) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const long double i = Rzeczywista(Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu));
  // The interest uses up the income first, so the room for housing expenses starts from minus the
  // interest. With interest of 3000, income of 20000 and deductions of 2000 the limit is 15000; of
  // an entered 18000, 15000 is deducted now and 3000 is left for later years.
  long double cap = -i;
  for (int k = 1; k <= Kolumny(pit); ++k) {
    cap += Rzeczywista(Kwota(Straty(pit, k)->PIT36PIT37_DochodPoOdliczeniach)) -
           Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36PIT37_OdliczeniaOdDochodu));
    if (pit->JestPIT36()) {
      cap -= Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk)) +
             Rzeczywista(Kwota(Odliczenia(pit, k)->PIT36_DodatkowaObnizkaDochod));
    }
  }
  Currency limit = Zaokraglij(cap);
  // Deductions above the income would make the limit negative, and the deduction would then be
  // negative too.
  if (limit.Raw() < 0) limit = Currency();
  UstawKwote(this, *m < limit ? *m : limit);
}

void TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const KwotaPola m = Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu);
  if (!m) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The deducted part is at most the entered amount, so the rest does not fall below 0, provided
  // that the deducted part was calculated first from the same amount.
  UstawKwote(this, *m - Wartosc(Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu)));
}

void TPIT36_ppOdsetkiOdKredytu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT36()) return;
  // Divided without the shares, as this box is itself the interest share that DochodKolumny would
  // subtract.
  UstawKwote(this, Udzial(pit, NumerKolumny(this), Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu), false));
}

void TPIT36_ppWydatkiMieszkDoOdliczOdDochodu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT36()) return;
  // Divided by the income left after the interest shares. Each column's result depends on the
  // interest shares of both columns, so both must be calculated before either of these boxes.
  UstawKwote(this,
             Udzial(pit, NumerKolumny(this), Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu), true));
}
