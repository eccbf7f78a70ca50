/*
 * Decides whether an annex may join or leave a tax-scale return and switches list pairs on and
 * off. Each Dodaj clears the last error, runs its refusals from the general to the particular, and
 * calls DodajZalacznik once none applies. A refusal goes through Odmowa with a code and a text for
 * the user. Dependent annexes are guarded from both sides: PIT/Z and PIT/BR need a PIT/B of the
 * same person and PIT-2K needs a PIT/D, so adding the dependent one and removing the last required
 * one both consult the other list.
 */
#include "forms/pit36/TPIT36_PITy.h"

#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

// A missing list counts as 0, so callers can treat it like an empty one.
int Ilosc(TFormulDataList* pList) { return pList ? pList->GetCountWithoutCalcInvok() : 0; }

QString NieMoznaZalaczac(const QString& pSymbol) {
  return QStringLiteral("Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza ") + pSymbol;
}

}  // namespace

// --- the list base --------------------------------------------------------------------

TPITSkala* TPITSkala_ListaZalacznikow::PIT() const { return PITSkalaZKontekstu(this); }

// Code 1 stands for a choice not yet made, code 2 for a choice that rules the annex out. Without a
// return above, the result is false and no refusal is set. The caller must have tested Zestaw()
// first, because the second column dereferences it.
bool TPITSkala_ListaZalacznikow::SprawdzRodzajIKolumne() {
  TPITSkala* form = PIT();
  if (!form) return false;
  if (form->BrakRodzajuFormularza()) {
    Odmowa(1, QStringLiteral("Nie okre\u015blono typu formularza"));
    return false;
  }
  // The first list passes whatever the settlement kind is, even undefined.
  if (DrugaKolumna()) {
    const TEnumRodzajRozliczenia kind = Zestaw()->_RodzajRozliczenia();
    if (kind == rroUndefined) {
      Odmowa(1, QStringLiteral("Nie okre\u015blono rodzaju rozliczenia."));
      return false;
    }
    if (kind != rroMalzonkowRazem) {
      Odmowa(2, QStringLiteral("Tworzenie za\u0142\u0105cznik\u00f3w ma\u0142\u017conka dozwolone tylko przy "
                               "rozliczeniu wsp\u00f3lnym ma\u0142\u017conk\u00f3w."));
      return false;
    }
  }
  return true;
}

// Outside calculation, or without a set or a return above, both lists keep their state. A PIT-36
// settled individually gives first on and second off; a PIT-37 turns both off, since druga already
// includes the PIT-36 condition.
void UstawDostepnoscListPIT36(TFormNode* pPara, TFormNode* pPierwsza, TFormNode* pDruga) {
  if (!pPara->GlobalSettings()->Calculation()) return;
  auto* set = pPara->GetContextClass<TZestawFormularzy>();
  TPITSkala* form = PITSkalaZKontekstu(pPara);
  if (!set || !form) return;
  const bool pit36 = form->JestPIT36();
  const bool druga = pit36 && set->_RodzajRozliczenia() == rroMalzonkowRazem;
  // SetEnabled is called only on a real change of state.
  if (pDruga->Enabled() != druga) pDruga->SetEnabled(druga);
  if (pPierwsza->Enabled() != pit36) pPierwsza->SetEnabled(pit36);
}

// --- per-person lists --------------------------------------------------------------------

TFormNode* TPIT36_PITyB::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  // PIT() needs no null test here: SprawdzRodzajIKolumne has already returned false if there is no
  // return.
  if (PIT()->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/B")));
  return DodajZalacznik();
}

bool TPIT36_PITyB::RemoveItem(int index) {
  SetLastError(0, QString());
  // Only the last PIT/B is guarded: with two on the list, one may go even if a PIT/Z exists. The
  // count decides, not the index.
  if (TPITSkala* form = PIT(); form && GetCountWithoutCalcInvok() == 1) {
    // KogoDane() selects the same person's list in the other pair, so the spouse's PIT/Z does not
    // block this removal.
    if (form->PITyZ && Ilosc(form->PITyZ->PITyZOsoby(KogoDane())) > 0) {
      Odmowa(2, QStringLiteral("Za\u0142\u0105cznik PIT/Z nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/B."));
      return false;
    }
    if (form->PITyBR && Ilosc(form->PITyBR->PITyBROsoby(KogoDane())) > 0) {
      Odmowa(2, QStringLiteral("Za\u0142\u0105cznik PIT/BR nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/B."));
      return false;
    }
  }
  return TPITSkala_ListaZalacznikow::RemoveItem(index);
}

TFormNode* TPIT36_PITyZ::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  TPITSkala* form = PIT();
  if (form->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/Z.")));
  // A return without the PIT/B pair is refused just like one whose list for this person is empty.
  if (!form->PITyB || Ilosc(form->PITyB->PITyBOsoby(KogoDane())) == 0) {
    return Odmowa(2, QStringLiteral("Przed dodaniem za\u0142\u0105cznika PIT/Z nale\u017cy doda\u0107 za\u0142\u0105cznik "
                                    "PIT/B."));
  }
  // The limit is tested last, so a missing PIT/B is reported before a duplicate PIT/Z.
  if (GetCountWithoutCalcInvok() == 1) {
    return Odmowa(2, QStringLiteral("Mo\u017cliwe jest dodanie tylko jednego za\u0142\u0105cznika PIT/Z."));
  }
  return DodajZalacznik();
}

TFormNode* TPIT36_PITyZG::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  if (PIT()->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/ZG")));
  return DodajZalacznik();
}

TFormNode* TPIT36_PITyM::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  if (PIT()->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/M.")));
  // The count is that of one person's list, so a joint return can hold two PIT/M, one for each
  // spouse.
  if (GetCountWithoutCalcInvok() == 1) {
    return Odmowa(2, QStringLiteral("Dla ka\u017cdego z podatnik\u00f3w mo\u017cna do\u0142\u0105czy\u0107 maksymalnie 1 "
                                    "za\u0142\u0105cznik PIT/M."));
  }
  return DodajZalacznik();
}

TFormNode* TPIT36_SPRMTy::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  if (PIT()->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("SPR/MT")));
  return DodajZalacznik();
}

TFormNode* TPIT36_PITyDS::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  if (PIT()->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/DS")));
  return DodajZalacznik();
}

TFormNode* TPIT36_PITyBR::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  if (!SprawdzRodzajIKolumne()) return nullptr;
  TPITSkala* form = PIT();
  if (form->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/BR.")));
  // The same PIT/B condition as for PIT/Z, but without a limit on the number of annexes.
  if (!form->PITyB || Ilosc(form->PITyB->PITyBOsoby(KogoDane())) == 0) {
    return Odmowa(2, QStringLiteral("Przed dodaniem za\u0142\u0105cznika PIT/BR nale\u017cy doda\u0107 za\u0142\u0105cznik "
                                    "PIT/B."));
  }
  return DodajZalacznik();
}

TFormNode* TPIT36_PITyTP::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  // SprawdzRodzajIKolumne is bypassed because it would also demand a joint settlement for the
  // second column; its tests for the return and the form kind are therefore repeated here.
  TPITSkala* form = PIT();
  if (!form) return nullptr;
  if (form->BrakRodzajuFormularza()) return Odmowa(1, QStringLiteral("Nie okre\u015blono typu formularza"));
  if (form->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("PIT/TP.")));
  if (GetCountWithoutCalcInvok() == 1) return Odmowa(2, TPITyTP::TylkoJedenPITTP());
  return DodajZalacznik();
}

TFormNode* TPIT36_SSERy::Dodaj() {
  SetLastError(0, QString());
  if (!Zestaw()) return nullptr;
  // As for PIT/TP, the settlement kind is not asked; here the number of annexes is not limited
  // either.
  TPITSkala* form = PIT();
  if (!form) return nullptr;
  if (form->BrakRodzajuFormularza()) return Odmowa(1, QStringLiteral("Nie okre\u015blono typu formularza"));
  if (form->JestPIT37()) return Odmowa(2, NieMoznaZalaczac(QStringLiteral("SSE-R.")));
  return DodajZalacznik();
}

void TSSERyMalzonkow::DoCheck() {
  TPITSkala_ParaListZalacznikow::DoCheck();
  KomunikatyDanychMalzonka();
}

// --- lists of the return ------------------------------------------------------------------

TFormNode* TPIT36_PITyD::Dodaj() {
  SetLastError(0, QString());
  // The limit spans the whole set, so the set is required. The form kind is not tested, so a
  // PIT-37 can take a PIT/D too.
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  // The list's own annex counts too: while the return is being rebuilt
  // the set does not see it yet.
  if (GetCountWithoutCalcInvok() > 0 || set->PITDExist()) {
    return Odmowa(2, QStringLiteral("Do rozliczenia mo\u017cna do\u0142\u0105czy\u0107 tylko jednen za\u0142\u0105cznik "
                                    "PIT/D"));
  }
  return DodajZalacznik();
}

bool TPIT36_PITyD::RemoveItem(int index) {
  SetLastError(0, QString());
  TPITSkala* form = PIT();
  // With no return above, this guard is skipped and the base class handles the removal.
  if (form && GetCountWithoutCalcInvok() == 1 && Ilosc(form->PITy2K) > 0) {
    Odmowa(2, QStringLiteral("Za\u0142\u0105cznik PIT-2K nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/D."));
    return false;
  }
  return TPITSkala_ListaZalacznikow::RemoveItem(index);
}

TFormNode* TPIT36_PITy2K::Dodaj() {
  SetLastError(0, QString());
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  if (GetCountWithoutCalcInvok() > 0 || set->PIT2KExist()) {
    return Odmowa(2, QStringLiteral("Do rozliczenia mo\u017cna do\u0142\u0105czy\u0107 tylko jednen za\u0142\u0105cznik "
                                    "PIT-2K."));
  }
  TPITSkala* form = PIT();
  // The PIT/D must be on this very return. If it is not, the set is asked only to choose between
  // two refusals: PIT/D attached to another return, or no PIT/D at all.
  if (form && Ilosc(form->PITyD) > 0) return DodajZalacznik();
  if (set->PITDExist()) {
    return Odmowa(2, QStringLiteral("Za\u0142\u0105cznik PIT-2K nale\u017cy doda\u0107 do tego samego zeznania do "
                                    "kt\u00f3rego za\u0142\u0105czono PIT/D."));
  }
  return Odmowa(2, QStringLiteral("Przed dodaniem za\u0142\u0105cznika PIT-2K nale\u017cy doda\u0107 za\u0142\u0105cznik "
                                  "PIT/D."));
}

// --- PIT/O ------------------------------------------------------------------------------

TFormNode* TPIT36_TPITyO::Dodaj() {
  SetLastError(0, QString());
  TFormNode* annex = DodajZalacznik();
  // Only a successful add marks the generator. The set is optional here, so the annex is added
  // even without one.
  if (annex) {
    if (TZestawFormularzy* set = Zestaw(); set && set->MiniGenerator()) set->MiniGenerator()->SetToCalculate(true);
  }
  return annex;
}

bool TPIT36_TPITyO::RemoveItem(int index) {
  // The result is kept first because the set is invalidated after the removal, whatever that
  // result was.
  const bool removed = TPITSkala_ListaZalacznikow::RemoveItem(index);
  if (TZestawFormularzy* set = Zestaw()) set->InvalidateBranch();
  return removed;
}
