/*
 * Builds the boxes for lost reliefs and their split in each person's column, and opens the split
 * boxes to the user while the confirmation is not "Tak". The captions are put together during
 * InitializeChilds from the person word of the enclosing column, so a node must already hang under
 * its column when its children are created. The amounts themselves are computed by the DoCalculate
 * methods of the rules file, which read these same boxes. The couple's node sends the second
 * column to the form's spouse messages when spouse boxes may not be filled.
 */
#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"

#include "forms/pit36/TPITSkala.h"

namespace {

// The person word of the column above the node.
QString Osoba(const TFormNode* pNode) {
  const TFormulKogoData* kolumna = pNode->GetContextClass<TFormulKogoData>();
  // The fallback has the same grammatical form as the captions need, so a node without a column
  // still gets a readable text.
  return kolumna ? kolumna->PodatnikCaption(dekDopKogoCzego) : QStringLiteral("podatnika");
}

}  // namespace

void TPIT36_UtrataPrawDoOdliczen::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Taken once for all four captions; a later change of the person would not reach them without
  // building the children again.
  const QString p = Osoba(this);
  KOLTAR_MEMBER(PIT36_pp1UtrataPrawDoOdliczen, TPIT36_pp1UtrataPrawDoOdliczen, this,
                QStringLiteral("Utrata prawa ") + p +
                    QStringLiteral(" do odliczeń z pozarolniczej działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PIT36_pp2UtrataPrawDoOdliczen, TPIT36_pp2UtrataPrawDoOdliczen, this,
                QStringLiteral("Utrata prawa ") + p +
                    QStringLiteral(" do odliczeń z działów specjalnych produkcji rolnej"),
                true);
  KOLTAR_MEMBER(PIT36_pp3UtrataPrawDoOdliczen, TPIT36_pp3UtrataPrawDoOdliczen, this,
                QStringLiteral("Utrata prawa ") + p +
                    QStringLiteral(" do zwolnienia z pozarolniczej dział. gosp. - na podst. przepisów wykonawczych "
                                   "do ustawy z dnia 20 października 1994 r. o SSE lub art. 21 ust. 5b - 5c ustawy"),
                true);
  // The question quotes this box's own number, read at creation, so the number must be settled
  // before the children are built.
  KOLTAR_MEMBER(PIT36_UtrataPrawDoOdliczen_DodatkDzialan, TPIT36_UtrataPrawDoOdliczen_DodatkDzialan, this,
                QStringLiteral("Przy obliczaniu kwot ") + p +
                    QStringLiteral(" w części G program przyjął, że kwota wpisana w poz. ") + NumerPola() +
                    QStringLiteral(" dotyczy w całości przychodu ") + p +
                    QStringLiteral(" z pozarolniczej działalności gospodarczej lub działów specjalnych "
                                   "produkcji rolnej.\r\nCzy sytuacja ") +
                    p + QStringLiteral(" jest faktycznie zgodna z tym założeniem?"),
                true);
}

void TPIT36_UtrataPrawDoOdliczen_DodatkDzialan::DoCalculate() {
  TPIT36_PoleTakNie::DoCalculate();
  // A "Nie" and an unanswered question are treated alike here: anything but "Tak" hands the boxes
  // over. Leaving early on "Tak" keeps them as result boxes.
  if (!GlobalSettings()->Calculation() || Tak->GetValue()) return;
  auto* osoba = GetContextClass<TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby>();
  if (!osoba) return;
  // The two component amounts under the base-increasing box are not in this list because they drop
  // the flag in their own calculation. The five listed boxes do so as well, so the outcome does
  // not depend on whether the confirmation or the box is calculated first.
  TPoleFormularza* const pola[] = {osoba->PIT36_KwotyWplywNaZwiekszeniePodstOpod,
                                   osoba->PIT36_KwotyWplywNaZmniejszenieStratyDG,
                                   osoba->PIT36_KwotyWplywNaZmniejszenieStratyDSPR,
                                   osoba->PIT36_StrataDGPoZmniejszeniach, osoba->PIT36_StrataDSPRPoZmniejszeniach};
  for (TPoleFormularza* pole : pola) {
    // Changes only who owns the box and leaves its amount alone; emptying an old computed amount
    // is the job of the box's own calculation.
    if (pole) pole->SetIsResultField(false);
  }
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = Osoba(this);
  // The increase is kept in a business and an agricultural part because each is set off against
  // its own loss; the parent box then adds the two.
  KOLTAR_MEMBER(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG, TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG, this,
                QStringLiteral("Kwoty wpływające na zwiększenie podstawy opodatkowania z pozarolniczej dział. "
                               "gospodarczej ") +
                    p,
                true);
  KOLTAR_MEMBER(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR, TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR, this,
                QStringLiteral("Kwoty wpływające na zwiększenie podstawy opodatkowania z działów spec. prod. "
                               "rolnej ") +
                    p,
                true);
}

void TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_UtrataPrawDoOdliczen, TPIT36_UtrataPrawDoOdliczen, this,
                QStringLiteral("Utrata prawa do odliczeń z tytułu ulg inwestycyjnych lub utrata prawa do odliczeń związanych z "
                 "nabyciem nowych technologii albo utrata prawa do zwolnienia na podstawie przepisów wykonawczych "
                 "do ustawy z dnia 20 października 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2017 r. "
                 "poz. 1010) lub art. 21 ust. 5b - 5c ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_KwotyWplywNaZwiekszeniePodstOpod, TPIT36_KwotyWplywNaZwiekszeniePodstOpod, this,
                QStringLiteral("Kwoty wpływające na zwiększenie podstawy opodatkowania"), true);
  // The remaining-loss boxes created below read the reduction from these boxes instead of
  // computing it again, so a reduction must be calculated before the loss that depends on it.
  KOLTAR_MEMBER(PIT36_KwotyWplywNaZmniejszenieStratyDG, TPIT36_KwotyWplywNaZmniejszenieStratyDG, this,
                QStringLiteral("Kwoty wpływające na zmniejszenie straty z pozarolniczej działalności gospodarczej"),
                true);
  KOLTAR_MEMBER(PIT36_KwotyWplywNaZmniejszenieStratyDSPR, TPIT36_KwotyWplywNaZmniejszenieStratyDSPR, this,
                QStringLiteral("Kwoty wpływające na zmniejszenie straty z działów specjalnych produkcji rolnej"),
                true);
  KOLTAR_MEMBER(PIT36_StrataDGPoZmniejszeniach, TPIT36_StrataDGPoZmniejszeniach, this,
                QStringLiteral("Strata z pozarolniczej działalności gospodarczej po zmniejszeniach"), true);
  KOLTAR_MEMBER(PIT36_StrataDSPRPoZmniejszeniach, TPIT36_StrataDSPRPoZmniejszeniach, this,
                QStringLiteral("Strata z działów specjalnych produkcji rolnej po zmniejszeniach"), true);
}

void TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // Column 2 is the spouse's; columns are counted from 1. The message is requested only when a
  // form is found and it forbids spouse boxes.
  if (pit && !pit->WypelnianiePolMalzonkaDozwolone()) pit->AddMessages(GetDochody(2));
}
