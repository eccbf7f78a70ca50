/*
 * Compares the year's monthly advances of one person with the advances entered for business
 * activity and rent. The check gathers both sides first and then tells three cases apart: months
 * without a yearly amount, a yearly amount without months, and two sums that differ. At most one
 * of these messages appears per run, and it hangs on the box of month 1.
 */
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1Malzonkow.h"

#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

}  // namespace

QString TPIT36_NalezneZalArt44Ust1Osoby::PodpisMiesiaca(int pMiesiac) const {
  return QStringLiteral("Należne zaliczki, o których mowa w art. 44 ust. 1 ustawy\r\n") + MiesiacKwartalny(pMiesiac) +
         QStringLiteral("\r\n") + QStringLiteral("Należna zaliczka");
}

QString TPIT36_NalezneZalArt44Ust1Osoby::PrzedrostekNazwy() const { return QStringLiteral("PIT36_ZaliczkaDG"); }

void TPIT36_NalezneZalArt44Ust1Osoby::DoCheck() {
  TPIT36_KwotyWMiesiacachOsoby::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!CheckAllErrors() || !pit || pit->JestPIT37()) return;
  // The spouse's column is skipped while spouse data may not be entered.
  if (!PodatnikOnForm() && !pit->WypelnianiePolMalzonkaDozwolone()) return;

  const TKogoDane kogo = KogoDane();
  // These stay null when the return has no such section, which is why the box numbers below are
  // read conditionally.
  TPFKwotowe* bd = nullptr;
  TPFKwotowe* bd2 = nullptr;
  if (pit->DochodyDG) {
    TPIT36_ZalDG* zal = pit->DochodyDG->DochodyOsoby(kogo)->PIT36_ZalDG;
    bd = zal->PIT36_pp1ZalDG;
    bd2 = zal->PIT36_pp2ZalDG;
  }
  TPFKwotowe* rn = pit->DochodyNajem ? pit->DochodyNajem->DochodyOsoby(kogo)->PIT36_ZalNajem : nullptr;
  TPFLogiczne* z = pit->DodatkoweInformacje
                       ? pit->DodatkoweInformacje->DodatkoweInformacjeOsoby(kogo)->PIT36_InfDodat_RokZwolnienieArt44Ust7a
                       : nullptr;

  const QString p = PodatnikOnForm() ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
  TPIT36_KwotaWMiesiacu* m1 = GetKwotyWMiesiacach(1);
  const QString n1 = m1->NumerPola();
  const QString n12 = GetKwotyWMiesiacach(12)->NumerPola();
  const QString nBD = bd ? bd->NumerPola() : QString();
  const QString nRN = rn ? rn->NumerPola() : QString();

  // Starts unset rather than at 0, because the cases below ask whether there is any amount at all,
  // not whether it is zero.
  KwotaPola miesiace;
  for (int m = 1; m <= 12; ++m) miesiace = Suma(miesiace, Kwota(GetKwotyWMiesiacach(m)));
  const KwotaPola zalDG = Kwota(bd);
  const KwotaPola zalNajem = Kwota(rn);
  // True when neither the second business advance box is filled nor the exemption box is ticked.
  // Either of them can explain a difference, so it turns off two of the three messages.
  const bool bez = !(bd2 && bd2->Wypelniono()) && !(z && z->Value());

  if (!zalDG && !zalNajem) {
    if (!!miesiace && bez) {
      m1->AddErr(errMid, Msg("Wykazano należne zaliczki %s w części zawierającej poz. %s-%s a nie podano kwoty w poz. %s "
                             "lub poz. %s."),
                 {p, n1, n12, nBD, nRN});
    }
    return;
  }
  // Does not depend on bez, so the reminder about empty months appears even with the exemption
  // ticked.
  if (!miesiace) {
    m1->AddErr(errLow, Msg("Nie wypełniono części zawierającej poz. %s-%s - należnych zaliczek "
                           "miesięcznych/kwartalnych z pozarolniczej działalności gospodarczej i/lub najmu."),
               {n1, n12});
    return;
  }
  // Business 400 and rent 150 make 550; months that add up to 500 then raise the message.
  if (bez && Wartosc(Suma(zalDG, zalNajem)) != Wartosc(miesiace)) {
    m1->AddErr(errMid, Msg("Suma należnych zaliczek %s z części zawierającej poz. %s-%s różni się od kwoty wykazanej w "
                           "poz. %s lub poz. %s."),
               {p, n1, n12, nBD, nRN});
  }
}
