/*
 * Deals with a PIT/D annex that may be attached somewhere other than this return. Two choice boxes
 * say who attached it and to which form, and each checks itself against the other through the
 * return above them. The spouse's data boxes follow the person choice: needed for "małżonek",
 * unneeded otherwise. IstniejeZrodloPITD joins both choices with the forms of the set to tell
 * whether a PIT/D is really there, and the housing boxes base their warning on it.
 */
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

#include "engine/CheckCRC.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

// Creates the option and gives it its name and caption. The member name is read as Latin-1, so it
// must stay plain ASCII; Polish letters belong in the caption, which arrives as a QString.
template <class T>
T* Opcja(TPFEnum* pEnum, const char* pMember, const QString& pCaption) {
  T* item = pEnum->AddEnum<T>();
  item->SetMemberName(QLatin1String(pMember));
  item->SetCaption(pCaption);
  return item;
}

// A null return or a missing annex list counts as no PIT/D, so callers need no test of their own
// for this question.
bool PITDNaZeznaniu(TPITSkala* pForm) {
  return pForm && pForm->PITyD && pForm->PITyD->GetCountWithoutCalcInvok() > 0;
}

// The options are dereferenced untested, so the box must have passed its InitializeChilds; the
// same holds for WybranoOsobe.
bool WybranoKod(TPIT36PIT37_KodFormularzaDlaPITD* pKod) {
  return pKod->PIT28->GetValue() || pKod->PIT36->GetValue() || pKod->PIT37->GetValue();
}

bool WybranoOsobe(TPIT36PIT37_ZalacznikPITDDolacza* pOsoba) {
  return pOsoba->Podatnik->GetValue() || pOsoba->Malzonek->GetValue();
}

// The first %s takes the number of the box that is ticked, the second that of the box left empty.
// Both checks therefore pass their own NumerPola() last.
const QString kBrakZaznaczenia =
    QStringLiteral("W poz. %s zaznaczono jeden z kwadrat\u00f3w, a nie okre\u015blono zaznaczenia w poz. %s.");

}  // namespace

// --- where the PIT/D was attached ------------------------------------------------------

void TPIT36PIT37_ZalacznikPITDDolacza::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Podatnik = Opcja<TPodatnikEnumItem>(this, "Podatnik", QStringLiteral("podatnik"));
  Malzonek = Opcja<TMalzonekEnumItem>(this, "Malzonek", QStringLiteral("ma\u0142\u017conek"));
}

// Mirrors the check of the form-code box. The message comes from the box left empty: a form code
// without a person is reported here, a person without a form code there. With both or neither
// chosen, both checks are silent.
void TPIT36PIT37_ZalacznikPITDDolacza::DoCheck() {
  TPFEnum::DoCheck();
  TPITSkala* form = PITSkalaZKontekstu(this);
  // A PIT/D on this return ends the check, since the two boxes describe one attached elsewhere.
  if (!form || !CheckAllErrors() || PITDNaZeznaniu(form) || !form->PIT36PIT37_KodFormularzaDlaPITD) return;
  if (WybranoKod(form->PIT36PIT37_KodFormularzaDlaPITD) && !WybranoOsobe(this)) {
    AddErr(errLow, TUserMsg{kBrakZaznaczenia, QString()},
           {form->PIT36PIT37_KodFormularzaDlaPITD->NumerPola(), NumerPola()});
  }
}

void TPIT36PIT37_KodFormularzaDlaPITD::InitializeChilds() {
  TPFEnum::InitializeChilds();
  PIT28 = Opcja<TKodFormularzaPIT28>(this, "PIT28", QStringLiteral("PIT-28"));
  PIT36 = Opcja<TKodFormularzaPIT36>(this, "PIT36", QStringLiteral("PIT-36"));
  PIT37 = Opcja<TKodFormularzaPIT37>(this, "PIT37", QStringLiteral("PIT-37"));
}

void TPIT36PIT37_KodFormularzaDlaPITD::DoCheck() {
  TPFEnum::DoCheck();
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form || !CheckAllErrors() || PITDNaZeznaniu(form) || !form->PIT36PIT37_ZalacznikPITDDolacza) return;
  if (WybranoOsobe(form->PIT36PIT37_ZalacznikPITDDolacza) && !WybranoKod(this)) {
    AddErr(errLow, TUserMsg{kBrakZaznaczenia, QString()},
           {form->PIT36PIT37_ZalacznikPITDDolacza->NumerPola(), NumerPola()});
  }
}

// --- the spouse's data -------------------------------------------------------------------

void TPITSkala_DaneMalzonkaPITD::SprawdzWymagalnosc(const QString& pBrak, const QString& pNiepotrzebnie) {
  if (!CheckAllErrors()) return;
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form || !form->PIT36PIT37_ZalacznikPITDDolacza) return;
  // Only the spouse's option counts. With "podatnik" ticked, or nothing at all, a filled box is
  // reported as unneeded; when choice and content agree there is no message.
  const bool malzonek = form->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->GetValue();
  const bool wypelniono = Wypelniono();
  if (malzonek && !wypelniono) {
    AddErr(errLow, TUserMsg{pBrak, QString()});
  } else if (!malzonek && wypelniono) {
    AddErr(errLow, TUserMsg{pNiepotrzebnie, QString()});
  }
}

void TPIT36PIT37_NumerIDMalzonka::DoCheck() {
  TPITSkala_DaneMalzonkaPITD::DoCheck();
  const QString text = Empty() ? QString() : GetValue();
  // Passing either test is enough, and an empty box is left to SprawdzWymagalnosc. This test does
  // not wait for CheckAllErrors(), so a wrong number is reported in the lighter check as well.
  if (!text.isEmpty() && !CheckPESEL(text) && !CheckNIP(text)) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Identyfikator podatkowy wpisany w poz. %s nie zosta\u0142 rozpoznany jako NIP lub "
                                   "numer PESEL."),
                    QString()},
           {NumerPola()});
  }
  // Independent of the number test: with the full check on, an unrecognised number entered while
  // the spouse's option is off gets both messages.
  SprawdzWymagalnosc(QStringLiteral("Nie podano identyfikatora podatkowego ma\u0142\u017conka."),
                     QStringLiteral("Niepotrzebnie podano identyfikator podatkowy ma\u0142\u017conka."));
}

void TPIT36PIT37_ppImieNazwiskoMalzonka::DoCheck() {
  TPITSkala_DaneMalzonkaPITD::DoCheck();
  SprawdzWymagalnosc(QStringLiteral("Nie podano nazwiska i imienia ma\u0142\u017conka."),
                     QStringLiteral("Niepotrzebnie podano nazwisko i imi\u0119 ma\u0142\u017conka."));
}

void TPIT36PIT37_ppUSMalzonka::DoCheck() {
  TPITSkala_DaneMalzonkaPITD::DoCheck();
  SprawdzWymagalnosc(
      QStringLiteral("Nie podano urz\u0119du, do kt\u00f3rego zosta\u0142 z\u0142o\u017cony za\u0142\u0105cznik PIT/D."),
      QStringLiteral("Niepotrzebnie podano urz\u0105d, do kt\u00f3rego zosta\u0142 z\u0142o\u017cony za\u0142\u0105cznik "
                     "PIT/D."));
}

void TPIT36PIT37_InforOZalacznikachDaneMalzonka::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_NumerIDMalzonka, TPIT36PIT37_NumerIDMalzonka, this,
                QStringLiteral("Identyfikator podatkowy ma\u0142\u017conka"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppImieNazwiskoMalzonka, TPIT36PIT37_ppImieNazwiskoMalzonka, this,
                QStringLiteral("Nazwisko i imi\u0119 ma\u0142\u017conka"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppUSMalzonka, TPIT36PIT37_ppUSMalzonka, this,
                QStringLiteral("Urz\u0105d, do kt\u00f3rego zosta\u0142 z\u0142o\u017cony za\u0142\u0105cznik PIT/D"), true);
}

// --- the housing boxes ---------------------------------------------------------------------

bool TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(const TFormNode* pNode) {
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  if (!form) return false;
  // The return's own annex decides before the set and the choice boxes are looked at, so a return
  // outside any set can still answer true.
  if (PITDNaZeznaniu(form)) return true;
  auto* set = form->GetContextClass<TZestawFormularzy>();
  TPIT36PIT37_ZalacznikPITDDolacza* osoba = form->PIT36PIT37_ZalacznikPITDDolacza;
  TPIT36PIT37_KodFormularzaDlaPITD* kod = form->PIT36PIT37_KodFormularzaDlaPITD;
  if (!set || !osoba || !kod) return false;
  // Some form of the class group and the person holds a PIT/D.
  auto maPITD = [set](bool pPIT28, TKogoDane pKogo) {
    for (int i = 0; i < set->GetCountWithoutCalcInvok(); ++i) {
      auto* f = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
      if (!f || f->KogoDane() != pKogo) continue;
      // PIT-28 is matched by its exact class name, the other group by IsPITSkala. A choice of
      // PIT-36 or of PIT-37 thus starts the same search and the two are not told apart.
      const bool klasa = pPIT28 ? f->ClassName() == Klasa::PIT28 : TZestawFormularzy::IsPITSkala(f);
      if (!klasa) continue;
      // A form without a PIT/D list, or with an empty one, does not end the search; a later form
      // of the same person may still hold one.
      TFormulDataList* list = f->AnnexList(Klasa::PITD);
      if (list && list->GetCountWithoutCalcInvok() > 0) return true;
    }
    return false;
  };
  const TKogoDane ja = form->KogoDane();
  const TKogoDane inny = TZestawFormularzy::Malzonek(ja);
  // For the taxpayer only the PIT-28 choice leads to a search. "podatnik" with PIT-37 gives false
  // at once, even if a form of the spouse holds a PIT/D.
  if (osoba->Podatnik->GetValue()) return kod->PIT28->GetValue() && maPITD(true, ja);
  if (osoba->Malzonek->GetValue()) {
    // The same search, but among the forms of the other person. With no form code ticked the
    // answer falls through to false.
    if (kod->PIT28->GetValue()) return maPITD(true, inny);
    if (kod->PIT36->GetValue() || kod->PIT37->GetValue()) return maPITD(false, inny);
  }
  return false;
}

// The result is nullptr on every path; the warning goes out through AddErr instead. An empty box
// is skipped because it holds no value that a carried-over amount could replace.
std::unique_ptr<TError> TPITSkala_GeneratorCalcs::ValueNotEqualMessage() {
  if (Empty()) return nullptr;
  if (IstniejeZrodloPITD(this)) {
    AddErr(errHigh,
           TUserMsg{QStringLiteral("Do poz. %s zostanie przeniesiona kwota odlicze\u0144 z za\u0142\u0105cznika PIT/D. "
                                   "Prosz\u0119 wype\u0142ni\u0107 odpowiednie pozycje w za\u0142\u0105czniku PIT/D."),
                    QString()},
           {NumerPola()});
  }
  return nullptr;
}
