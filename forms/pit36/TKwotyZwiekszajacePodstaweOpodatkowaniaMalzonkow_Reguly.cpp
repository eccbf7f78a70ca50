// The rules of the amounts increasing the base: the lost reliefs first reduce
// the person's business and agricultural losses, only the rest increases the
// base; the losses after those reductions.

#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"

#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;

namespace {

TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* Kolumna(const TFormNode* pNode) {
  return pNode->GetContextClass<TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby>();
}

// The column's person has "Tak" selected in the confirmation.
bool Potwierdzone(const TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* pKolumna) {
  // A missing column, total or confirmation counts as not confirmed. "Nie" and no answer cannot be
  // told apart here, so a rule that needs the difference has to read the Nie box itself.
  TPIT36_UtrataPrawDoOdliczen* u = pKolumna ? pKolumna->PIT36_UtrataPrawDoOdliczen : nullptr;
  return u && u->PIT36_UtrataPrawDoOdliczen_DodatkDzialan &&
         u->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Tak->GetValue();
}

// What the split reads of the person: the three parts of the lost reliefs and
// the year's business and agricultural losses.
struct TDanePodzialu {
  // An amount without a value stands for an empty box and is not the same as zero. The rules below
  // rely on this: nullopt leaves a box empty, while a zero amount fills it.
  KwotaPola P1, P2, P3, LDG, LDSPR;
};

TDanePodzialu Dane(TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* pKolumna) {
  TDanePodzialu d;
  // The column and its total are used without a test. Podzial calls the rules only for a confirmed
  // column, and Potwierdzone has by then proved that both exist.
  TPIT36_UtrataPrawDoOdliczen* u = pKolumna->PIT36_UtrataPrawDoOdliczen;
  d.P1 = Kwota(u->PIT36_pp1UtrataPrawDoOdliczen);
  d.P2 = Kwota(u->PIT36_pp2UtrataPrawDoOdliczen);
  d.P3 = Kwota(u->PIT36_pp3UtrataPrawDoOdliczen);
  TPITSkala* pit = PITSkalaZKontekstu(pKolumna);
  const TKogoDane kto = pKolumna->GetKogoDane();
  // The losses come from the same person's columns in other parts of the form. If a part or column
  // is absent, the loss stays without a value and the relief is not set off against it.
  if (pit && pit->DochodyDG) {
    if (TPIT36_DG* dg = pit->DochodyDG->DochodyOsoby(kto)) d.LDG = Kwota(dg->PIT36_StrataDG);
  }
  if (pit && pit->DochodyDSPR) {
    if (TPIT36_DSPR* dspr = pit->DochodyDSPR->DochodyOsoby(kto)) d.LDSPR = Kwota(dspr->PIT36_StrataDSPR);
  }
  return d;
}

bool Dodatnia(const KwotaPola& a) { return Wartosc(a).Raw() > 0; }
// Only the left side is rounded before the comparison. The test is strict, so a relief equal to
// the loss goes to the branch where the loss is used up.
bool Ponizej(const KwotaPola& a, const KwotaPola& b) { return Zaokraglij(Rzeczywista(a)) < Wartosc(b); }

// Business part: the part increasing the base and the loss reduction.
KwotaPola ZwiekszenieDG(const TDanePodzialu& d) {
  // The business reliefs are parts 1 and 3 together. With 3000 and 2000 against a loss of 4000,
  // the loss takes 4000 and 1000 increases the base. Against a loss of 6000 the increase is zero
  // and the reduction 5000. Without a loss the whole 5000 increases the base. Increase and
  // reduction together must give the sum of the reliefs, so this function and ZmniejszenieStratyDG
  // have to be changed as a pair.
  if (!d.P1 && !d.P3) return std::nullopt;
  const KwotaPola suma = Suma(d.P1, d.P3);
  if (!Dodatnia(d.LDG)) return suma;
  if (!Ponizej(Suma(d.P3, d.P1), d.LDG)) return Roznica(suma, d.LDG);
  // The loss absorbs everything, and the box shows a zero amount instead of staying empty, since
  // reliefs were entered.
  return Currency();
}
KwotaPola ZmniejszenieStratyDG(const TDanePodzialu& d) {
  if (!d.P1 && !d.P3) return std::nullopt;
  // Without a loss there is nothing to reduce, so the box stays empty instead of showing zero.
  if (!Dodatnia(d.LDG)) return std::nullopt;
  if (!Ponizej(Suma(d.P3, d.P1), d.LDG)) return d.LDG;
  return Suma(d.P1, d.P3);
}
// Agricultural part.
KwotaPola ZwiekszenieDSPR(const TDanePodzialu& d) {
  // The same split with part 2 alone: 1000 against a loss of 400 gives an increase of 600 and a
  // reduction of 400; against a loss of 1500 it gives zero and 1000.
  if (!d.P2) return std::nullopt;
  if (!Dodatnia(d.LDSPR)) return d.P2;
  if (Ponizej(d.P2, d.LDSPR)) return Currency();
  return Roznica(d.P2, d.LDSPR);
}
KwotaPola ZmniejszenieStratyDSPR(const TDanePodzialu& d) {
  if (!d.P2) return std::nullopt;
  if (!Dodatnia(d.LDSPR)) return std::nullopt;
  if (Ponizej(d.P2, d.LDSPR)) return d.P2;
  return d.LDSPR;
}

// The common frame of the split boxes: value pass only; a value the
// calculation wrote is emptied first; computed on a confirmed PIT-36; the
// user's box while "Tak" is not selected.
template <class Licz>
void Podzial(TPFKwotowe* pPole, Licz pLicz) {
  if (!pPole->GlobalSettings()->Calculation()) return;
  // Runs before the context and the confirmation are looked at, so a computed amount does not
  // outlive its grounds. If 1000 was computed under "Tak" and the answer changes to "Nie", the box
  // is emptied and then opened to the user. An amount last written by someone other than the
  // calculation is kept.
  if (pPole->LastUpdateBy() == lubCalculations) UstawKwote(pPole, std::nullopt);
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* kolumna = Kolumna(pPole);
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  if (!kolumna || !pit) return;
  const bool potwierdzone = Potwierdzone(kolumna);
  // The rule is passed in as a function and runs only after both conditions hold, so it may rely
  // on a confirmed column. On another kind of form a confirmed box gets no amount but is not
  // handed to the user either.
  if (pit->JestPIT36() && potwierdzone) UstawKwote(pPole, pLicz(kolumna));
  if (!potwierdzone) pPole->SetIsResultField(false);
}

}  // namespace

void TPIT36_UtrataPrawDoOdliczen::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The total is computed whatever the answer to the confirmation and whatever the kind of form;
  // those conditions apply to the split, not to this sum.
  UstawKwote(this, Suma({Kwota(PIT36_pp1UtrataPrawDoOdliczen), Kwota(PIT36_pp2UtrataPrawDoOdliczen),
                         Kwota(PIT36_pp3UtrataPrawDoOdliczen)}));
}

void TPIT36_UtrataPrawDoOdliczen::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* kolumna = Kolumna(this);
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // The conflicts below matter only once some lost relief is shown, hence the exit on an empty
  // total.
  if (!kolumna || !pit || !pit->JestPIT36() || !PITSkala::KolumnaOtwarta(kolumna) || Empty()) return;
  const TKogoDane kto = kolumna->GetKogoDane();
  TPIT36_DG* dg = pit->DochodyDG ? pit->DochodyDG->DochodyOsoby(kto) : nullptr;
  TPIT36_DSPR* dspr = pit->DochodyDSPR ? pit->DochodyDSPR->DochodyOsoby(kto) : nullptr;
  if (dg && dspr) {
    TPFKwotowe* przychDG = dg->PIT36_PrzychDG->PIT36_pp2PrzychDG;
    TPFKwotowe* przychDSPR = dspr->PIT36_PrzychDSPR->PIT36_pp2PrzychDSPR;
    // One filled revenue box is enough, and an entered zero counts as filled. The error is
    // attached to the first part, while its text names the total.
    if (Kwota(przychDG) || Kwota(przychDSPR)) {
      PIT36_pp1UtrataPrawDoOdliczen->AddErr(errMid, Tekst("Nie można jednocześnie wpisać kwot w poz. %s lub/i %s oraz %s."),
                                            {przychDG->NumerPola(), przychDSPR->NumerPola(), NumerPola()});
    }
  }
  TOdliczeniaOdDochoduOsoby* odliczenia =
      pit->OdliczeniaOdDochoduMalzonkow ? pit->OdliczeniaOdDochoduMalzonkow->DochodyOsoby(kto) : nullptr;
  // Tested apart from the revenue conflict, so both errors can appear for the same person.
  if (odliczenia && Kwota(odliczenia->PIT36_DochodZwolnionyOdPodatku)) {
    PIT36_pp1UtrataPrawDoOdliczen->AddErr(errMid, Tekst("Nie można jednocześnie wpisać kwot w poz. %s oraz %s."),
                                          {NumerPola(), odliczenia->PIT36_DochodZwolnionyOdPodatku->NumerPola()});
  }
}

void TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // Each split box gathers the person's data afresh, so no intermediate result is shared between
  // boxes.
  Podzial(this, [](auto* k) { return ZwiekszenieDG(Dane(k)); });
}

void TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  Podzial(this, [](auto* k) { return ZwiekszenieDSPR(Dane(k)); });
}

void TPIT36_KwotyWplywNaZmniejszenieStratyDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Podzial(this, [](auto* k) { return ZmniejszenieStratyDG(Dane(k)); });
}

void TPIT36_KwotyWplywNaZmniejszenieStratyDSPR::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Podzial(this, [](auto* k) { return ZmniejszenieStratyDSPR(Dane(k)); });
}

void TPIT36_StrataDGPoZmniejszeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Podzial(this, [](TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* k) -> KwotaPola {
    const TDanePodzialu d = Dane(k);
    if (!d.P1 || !Dodatnia(d.LDG)) return std::nullopt;
    const KwotaPola zmniejszenie = Kwota(k->PIT36_KwotyWplywNaZmniejszenieStratyDG);
    // With a loss of 6000 and a reduction of 5000, the remaining loss is 1000. When the reduction
    // uses up the whole loss, the box is left empty, not set to zero.
    if (Ponizej(zmniejszenie, d.LDG)) return Roznica(d.LDG, zmniejszenie);
    return std::nullopt;
  });
}

void TPIT36_StrataDSPRPoZmniejszeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Podzial(this, [](TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* k) -> KwotaPola {
    const TDanePodzialu d = Dane(k);
    if (!d.P2 || !Dodatnia(d.LDSPR)) return std::nullopt;
    // Read from the box, so the agricultural reduction must already be calculated. A loss of 1500
    // reduced by 1000 then leaves 500.
    const KwotaPola zmniejszenie = Kwota(k->PIT36_KwotyWplywNaZmniejszenieStratyDSPR);
    if (Ponizej(zmniejszenie, d.LDSPR)) return Roznica(d.LDSPR, zmniejszenie);
    return std::nullopt;
  });
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (LastUpdateBy() == lubCalculations) UstawKwote(this, std::nullopt);
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* kolumna = Kolumna(this);
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!kolumna || !pit) return;
  const bool potwierdzone = Potwierdzone(kolumna);
  if (pit->JestPIT36() && potwierdzone) {
    // Adds the parts already worked out by the two child boxes, so they must be calculated first.
    // A business part of 1000 and an agricultural part of 600 give 1600.
    UstawKwote(this, Suma(Kwota(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG),
                          Kwota(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR)));
  }
  if (!potwierdzone) SetIsResultField(false);
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* kolumna = Kolumna(this);
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!kolumna || !pit || !CheckAllErrors() || !pit->JestPIT36() || !PITSkala::KolumnaOtwarta(kolumna)) return;
  TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* potwierdzenie =
      kolumna->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan;
  // Asks for an explicit "Nie"; an unanswered question leaves the boxes open to the user but
  // raises no reminder.
  if (!potwierdzenie->Nie->GetValue()) return;
  TPFKwotowe* const pola[] = {this, kolumna->PIT36_KwotyWplywNaZmniejszenieStratyDG,
                              kolumna->PIT36_KwotyWplywNaZmniejszenieStratyDSPR,
                              kolumna->PIT36_StrataDGPoZmniejszeniach, kolumna->PIT36_StrataDSPRPoZmniejszeniach};
  for (TPFKwotowe* pole : pola) {
    // One filled box of the five is taken as a sign that the user has done the split, so the
    // reminder appears only when all are empty.
    if (Kwota(pole)) return;
  }
  auto* para = pit->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow;
  // The range of box numbers runs from the first box of column 1 to the last box of column 2,
  // because the message points to the whole part of the form, whichever person it concerns.
  AddErr(errLow,
         Tekst("W poz. %s wybrano \"Nie\" - w takim przypadku należy samodzielnie obliczyć kwoty w polach %s w "
               "części zawierającej poz. %s-%s."),
         {potwierdzenie->NumerPola(), PITSkala::OsobaDopelniacz(kolumna->GetKogoDane() == kdPod),
          para->GetDochody(1)->PIT36_UtrataPrawDoOdliczen->NumerPola(),
          para->GetDochody(2)->PIT36_StrataDSPRPoZmniejszeniach->NumerPola()});
}
