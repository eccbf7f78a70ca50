/*
 * Builds one person's column of flat-rate taxes and adds up the boxes that consist of two parts.
 * The parts separate the income of art. 30a ust. 1 pkt 1-3 from the rest. Some captions quote the
 * numbers of sibling boxes, so they are set in a second step, after the whole column has been
 * created. The flat-rate tax and the difference from the tax paid abroad are what the
 * amount-payable section adds to the tax due.
 */
#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"

#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

// "podatnika" in the column of the form owner, "małżonka" in the other.
QString Osoba(const TFormNode* pNode) {
  // The node may itself be the person's column, as when the column builds its own captions, so it
  // is tried first and the enclosing person is sought only otherwise.
  const auto* osoba = dynamic_cast<const TFormulKogoData*>(pNode);
  if (!osoba) osoba = pNode->GetContextClass<TFormulKogoData>();
  // A node with no person around it is worded as the owner's.
  return !osoba || osoba->PodatnikOnForm() ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
}

// A flat-rate box: empty when both parts are empty, else their sum (on a
// PIT-36 only).
void SumaCzesci(TPFKwotowe* pPole, TPFKwotowe* pCzesc1, TPFKwotowe* pCzesc2) {
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  // Outside a return or on a PIT-37 the box is left as it is, not emptied.
  if (!pit || pit->JestPIT37()) return;
  // Parts of 100.40 and 50.00 give 150.40; 100.40 with the other part empty gives 100.40.
  UstawKwote(pPole, Suma(Kwota(pCzesc1), Kwota(pCzesc2)));
}

}  // namespace

void TPIT36_ZryczPodDochArt29_30_30a::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Both parts start without captions, because their texts quote boxes of the column that are
  // created after this one. The column fills them in at the end of its own InitializeChilds.
  KOLTAR_MEMBER(PIT36_pp1ZryczPodDochArt29_30_30a, TPIT36_pp1ZryczPodDochArt29_30_30a, this, QString(), true);
  KOLTAR_MEMBER(PIT36_pp2ZryczPodDochArt29_30_30a, TPIT36_pp2ZryczPodDochArt29_30_30a, this, QString(), true);
}

void TPIT36_ZryczPodDochArt29_30_30a::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  SumaCzesci(this, PIT36_pp1ZryczPodDochArt29_30_30a, PIT36_pp2ZryczPodDochArt29_30_30a);
}

void TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // These two captions quote no box numbers, so they can be given at once. The first part covers
  // pkt 1-3, the second the remaining points up to 5.
  KOLTAR_MEMBER(PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5,
                this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5,
                this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza "
                               "granicami Rzeczypospolitej Polskiej"),
                true);
}

void TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  SumaCzesci(this, PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
}

void TPIT36_PodZaplaconyZaGranicaArt30aUst9::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The word for the person is needed here because the captions of both parts say who paid the tax
  // abroad.
  const QString p = Osoba(this);
  KOLTAR_MEMBER(PIT36_pp1PodZaplaconyZaGranicaArt30aUst9, TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą przez ") + p +
                    QStringLiteral(", o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) dotyczący "
                                   "przychodów (dochodów) wymienionych ") +
                    QStringLiteral("w art. 30a ust. 1 pkt 1-3 ustawy"),
                true);
  // The same split as in the flat-rate tax boxes: this part takes the income that falls outside
  // pkt 1-3, so the two parts do not overlap.
  KOLTAR_MEMBER(PIT36_pp2PodZaplaconyZaGranicaArt30aUst9, TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą przez ") + p +
                    QStringLiteral(", o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) dotyczący "
                                   "przychodów (dochodów) INNYCH NIŻ ") +
                    QStringLiteral("wymienione w art. 30a ust. 1 pkt 1-3 ustawy"),
                true);
}

void TPIT36_KwotaDoZaplatyOsoby::UstawPodpisyZryczaltowanegoPodatku() {
  // Both quoted boxes must exist by now. Their numbers are joined into one text used by all three
  // captions, so numbers 10 and 11 would give "10, 11". The text is fixed at this moment; if the
  // numbering changes, the method has to be run again.
  const QString numery = PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(", ") +
                         PIT36_PodZaplaconyZaGranicaArt30aUst9->NumerPola();
  PIT36_ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek ten "
                     "nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      numery + QStringLiteral(" i w części L"));
  // This part is stated in złoty and grosze, while the second is rounded to whole złoty, so their
  // sum may still carry grosze.
  PIT36_ZryczPodDochArt29_30_30a->PIT36_pp1ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli "
                     "podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      numery + QStringLiteral(" i w części L (w zł i gr - zgodnie z przypisem \"8)\")"));
  // Names the same articles as the total but leaves out art. 30a ust. 1 pkt 1-3, which belongs to
  // the first part.
  PIT36_ZryczPodDochArt29_30_30a->PIT36_pp2ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a ust. "
                     "1 pkt 1-3) ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku "
                     "wykazanego w poz. ") +
      numery + QStringLiteral(" i w części L (po zaokrągleniu do pełnych złotych)"));
}

void TPIT36_KwotaDoZaplatyOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString p = Osoba(this);
  // Created without a caption, since the two boxes whose numbers it quotes come next.
  KOLTAR_MEMBER(PIT36_ZryczPodDochArt29_30_30a, TPIT36_ZryczPodDochArt29_30_30a, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT36_PodZaplaconyZaGranicaArt30aUst9, TPIT36_PodZaplaconyZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą przez ") + p +
                    QStringLiteral(", o którym mowa w art. 30a ust. 9 ustawy - możliwy do ") +
                    QStringLiteral("odliczenia przeliczony na złote"),
                true);
  KOLTAR_MEMBER(PIT36_RoznicaPomZryczPodAPodZaplZaGranica, TPIT36_RoznicaPomZryczPodAPodZaplZaGranica, this,
                QStringLiteral("Różnica pomiędzy zryczałtowanym podatkiem a podatkiem zapłaconym za granicą"), true);
  // Has to stay last: it reads the numbers of two boxes and sets the captions of a third and its
  // parts, without testing any of the pointers.
  UstawPodpisyZryczaltowanegoPodatku();
}

void TPIT36_KwotaDoZaplatyMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  // Adds the messages about the spouse's data once the pair's ordinary check is done.
  KomunikatyDanychMalzonka();
}
