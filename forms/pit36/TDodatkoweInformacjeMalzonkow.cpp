/*
 * Creates one person's additional-information boxes and cross-checks them against each other and
 * against the person's first attached PIT/BR. A check runs its base class's check first, finds the
 * person's column through the node context, reads the sibling boxes there and reports by AddErr
 * with the box numbers involved. The checks share no stored state, but they dereference sibling
 * boxes without testing them, so InitializeChilds must have built the column before they run. The
 * exemption year and the five-year tick box check each other, one direction in each class. The
 * node for the couple adds the spouse messages after its base check.
 */
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"

#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

namespace {

TDodatkoweInformacjePodatnika* Osoba(const TFormNode* pNode) {
  return pNode->GetContextClass<TDodatkoweInformacjePodatnika>();
}

// The art. 44 ust. 7a rules run on a PIT-36 (and on a form without a kind).
bool RegulyArt44(const TFormNode* pNode) {
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  // Excluding PIT-37 instead of requiring PIT-36 is what lets a form without a kind through; with
  // no form in the context the rules are off.
  return form && !form->JestPIT37();
}

}  // namespace

void TPIT36_InfDodat_5LatZwolnienieArt44Ust7a::DoCheck() {
  TPFLogiczne::DoCheck();
  TDodatkoweInformacjePodatnika* osoba = Osoba(this);
  if (!osoba || !RegulyArt44(this)) return;
  // The one-year and the five-year box exclude each other, so both ticked is the heavier error.
  // Otherwise a year without this tick is reported, for example 2014 entered while the box is
  // clear. The opposite gap, a tick without a year, is left to the year box's own check, so one
  // mistake gives one message.
  if (osoba->PIT36_InfDodat_RokZwolnienieArt44Ust7a->GetValue() && GetValue()) {
    AddErr(errMid,
           TUserMsg{QStringLiteral("Zaznaczono kwadraty w poz. %s i %s. Mo\u017cna zaznaczy\u0107 tylko jeden z nich."),
                    QString()},
           {osoba->PIT36_InfDodat_RokZwolnienieArt44Ust7a->NumerPola(), NumerPola()});
  } else if (!osoba->PIT36_RokZwolnieniaArt44Ust7a->Empty() && !GetValue()) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Nie zaznaczono kwadratu w poz. %s albo niepotrzebnie podano rok w poz. %s."),
                    QString()},
           {NumerPola(), osoba->PIT36_RokZwolnieniaArt44Ust7a->NumerPola()});
  }
}

void TPIT36_InfDodatZwrotNiewykorzystOdliczArt26ea::DoCheck() {
  TPFLogiczne::DoCheck();
  TDodatkoweInformacjePodatnika* osoba = Osoba(this);
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!osoba || !form || form->JestPIT37() || !CheckAllErrors()) return;
  const QString w = PITSkala::OsobaDopelniacz(osoba->PodatnikOnForm());
  TFormNode* br = PierwszyPITBR(form, osoba->GetKogoDane());
  // An empty refund box and an entered zero differ here. With the box ticked, an entered 0.00
  // counts as given and raises nothing; with the box clear, only an amount above zero is reported.
  const KwotaPola zwrot = KwotaPITBR(br, "PITBR_KwDoZwrotu");
  if (GetValue()) {
    // The missing attachment is tested before the missing amount, so a person without a PIT/BR
    // gets the message about the attachment and not a second one about a box on it.
    if (!br) {
      AddErr(errLow,
             TUserMsg{QStringLiteral("Zaznaczono kwadrat w poz. %s a nie dołączono do zestawu PIT/BR %s."), QString()},
             {NumerPola(), w});
    } else if (!zwrot) {
      AddErr(errLow,
             TUserMsg{QStringLiteral("Zaznaczono kwadrat w poz. %s a na pierwszym PIT/BR %s nie podano kwoty w poz. %s."),
                      QString()},
             {NumerPola(), w, NumerPolaPITBR(this, "PITBR_KwDoZwrotu")});
    }
  } else if (br && zwrot && zwrot->Raw() > 0) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Nie zaznaczono kwadratu w poz. %s a na pierwszym PIT/BR %s podano kwotę w poz. %s."),
                    QString()},
           {NumerPola(), w, NumerPolaPITBR(this, "PITBR_KwDoZwrotu")});
  }
}

void TPIT36_RokZwolnieniaArt44Ust7a::DoCalculate() {
  TPFNumeryczne::DoCalculate();
  // Set after the base calculation, so that the year stays open for typing whatever the base did
  // with the flag.
  if (GlobalSettings()->Calculation()) SetIsResultField(false);
}

void TPIT36_RokZwolnieniaArt44Ust7a::DoCheck() {
  TPFNumeryczne::DoCheck();
  TDodatkoweInformacjePodatnika* osoba = Osoba(this);
  // The year is judged only while the five-year box is ticked; a year entered without the tick is
  // reported by that box.
  if (!osoba || !RegulyArt44(this) || !osoba->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->GetValue()) return;
  const bool podatnik = osoba->PodatnikOnForm();
  // Emptiness is decided first, so an unfilled year gets the message about missing data and not
  // the one about the range.
  if (Empty()) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Nie wype\u0142niono poz. %s albo w poz. %s niepotrzebnie zaznaczono kwadrat "
                                   "dotycz\u0105cy %s."),
                    QString()},
           {NumerPola(), osoba->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->NumerPola(),
            PITSkala::OsobaDopelniacz(podatnik)});
  } else if (CheckAllErrors() && (GetValue() > 2016 || GetValue() < 2012)) {
    // Accepted years run from 2012 to 2016 inclusive: both ends pass, while 2011 and 2017 are
    // reported. The bounds are fixed numbers, so they have to move together with the tax year of
    // the form.
    AddErr(errLow,
           TUserMsg{QStringLiteral("Zwolnienie %s, o kt\u00f3rym mowa w art. 44 ust.7a ustawy, mo\u017cna dolicza\u0107 "
                                   "przez 5 lat nast\u0119puj\u0105cych bezpo\u015brednio po roku, w kt\u00f3rym %s "
                                   "korzysta\u0142 ze zwolnienia."),
                    QString()},
           {PITSkala::OsobaDopelniacz(podatnik), PITSkala::OsobaMianownik(podatnik)});
  }
}

void TDodatkoweInformacjePodatnika::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_InfDodat_PrzychWylacznieZEmerZagr, TPIT36_InfDodat_PrzychWylacznieZEmerZagr, this,
                QStringLiteral("uzyskiwa\u0142 przychody wy\u0142\u0105cznie z emerytury - renty zagranicznej"), true);
  KOLTAR_MEMBER(PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1, TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1, this,
                QStringLiteral("by\u0142 obowi\u0105zany do sporz\u0105dzania dokumentacji, o kt\u00f3rej mowa w art. 25a "
                               "ust. 1 ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_InfDodat_RokZwolnienieArt44Ust7a, TPIT36_InfDodat_RokZwolnienieArt44Ust7a, this,
                QStringLiteral("korzysta, w roku podatkowym, za kt\u00f3ry sk\u0142adane jest zeznanie, ze zwolnienia "
                               "na podstawie art. 44 ust. 7a ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_InfDodat_5LatZwolnienieArt44Ust7a, TPIT36_InfDodat_5LatZwolnienieArt44Ust7a, this,
                QStringLiteral("korzysta\u0142, w jednym z pi\u0119ciu lat poprzedzaj\u0105cych rok, za kt\u00f3ry "
                               "sk\u0142adane jest zeznanie, ze zwolnienia na podstawie art. 44 ust. 7a ustawy i w "
                               "roku podatkowym, za kt\u00f3ry sk\u0142adane jest zeznanie, dokonuje doliczenia na "
                               "podstawie art. 44 ust. 7f ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_InfDodatZwrotNiewykorzystOdliczArt26ea, TPIT36_InfDodatZwrotNiewykorzystOdliczArt26ea, this,
                QStringLiteral("wyst\u0119puje o zwrot niewykorzystanego odliczenia na podstawie art. 26ea ustawy"),
                true);
  // The person word is put into the caption while the box is being created, so PodatnikOnForm()
  // must already give the right person at this point.
  KOLTAR_MEMBER(PIT36_RokZwolnieniaArt44Ust7a, TPIT36_RokZwolnieniaArt44Ust7a, this,
                QStringLiteral("Rok (w kt\u00f3rym ") + PITSkala::OsobaMianownik(PodatnikOnForm()) +
                    QStringLiteral(" korzysta\u0142 ze zwolnienia na podstawie art. 44 ust. 7a ustawy)"),
                true);
}

void TDodatkoweInformacjeMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  // Asked for once on the couple's node, so the checks of the single boxes need not test whether
  // spouse data is allowed.
  KomunikatyDanychMalzonka();
}
