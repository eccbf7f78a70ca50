#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"

#include "engine/CheckCRC.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

namespace {

bool MalzonekZmarly(TPITSkala* pForm) {
  return pForm && pForm->PIT36PIT37_SposOpodatkowania &&
         pForm->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue();
}

}  // namespace

// --- one person ---------------------------------------------------------------------

// The spouse-data messages of a closed column: those of the return's
// AddMessages over the whole person, except the birth date, which the
// return's own check gives. Each box has one writer of its message: a box
// written by two checks is a provider of both, and re-checking it runs the
// other check again over every box it writes, so that each filled box
// multiplied the work (a return with the spouse's boxes filled under
// individual taxation took minutes to import). The pair itself therefore
// writes none of them.
void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::KomunikatyDanychMalzonka(TPITSkala& pForm) {
  if (GlobalSettings()->Calculation()) return;
  for (int i = 0; i < ChildCount(); ++i) {
    TFormNode* child = GetChilds(i);
    if (child == DataUrodzenia) continue;
    if (dynamic_cast<TPoleFormularza*>(child)) pForm.KomunikatDanychMalzonka(child);
    if (!dynamic_cast<TPFEnum*>(child)) pForm.AddMessages(child);
  }
}

void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  if (!PITSkala::KolumnaOtwarta(this)) return;
  NrIdent->SetDefaultSkreslenia();
  SetDefaultDataUrodzenia();
}

void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCheck();
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!PITSkala::KolumnaOtwarta(this)) {
    if (form) KomunikatyDanychMalzonka(*form);
    return;
  }
  NrIdent->CheckNumerIdentyfikacyjny();
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
  if (PodatnikOnForm() || !MalzonekZmarly(form)) {
    CheckAdresZamieszkania();
    return;
  }
  TAdresZKrajem* a = AdresZamieszkania;
  if (CheckAllErrors() && a->Kraj->Value().compare(QStringLiteral("Polska"), Qt::CaseInsensitive) == 0 &&
      !a->KodPocztowy->Empty() && !CheckKodPocztowyFormat(a->KodPocztowy->Value())) {
    a->KodPocztowy->AddErr(errMid, TUserMsg{QStringLiteral("Wpisano niepoprawny kod pocztowy."), QString()});
  }
}

// --- the pair -------------------------------------------------------------------------

QString TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::KolumnaCaption(int k) const {
  return k == 1 ? QStringLiteral("Dane podatnika") : QStringLiteral("Dane ma\u0142\u017conka");
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::InitializeChilds() {
  TParaMalzonkow::InitializeChilds();
  for (int k : {1, 2}) {
    Kolumna(k)->NrIdent->SetNIPEnabled(true);
    Kolumna(k)->NrIdent->SetPESELEnabled(true);
  }
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::DoCalculate() {
  TParaMalzonkow::DoCalculate();
  // The engine takes the required flag only outside the check pass, so the
  // flags of the spouse's boxes follow the taxation method here.
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form) return;
  const bool allowed = form->WypelnianiePolMalzonkaDozwolone();
  // A deceased spouse's address is not checked, so its parts are not
  // required either.
  const bool adres = allowed && !MalzonekZmarly(form);
  auto* d = Kolumna(2);
  TAdresZKrajem* a = d->AdresZamieszkania;
  for (TFormNode* box : std::initializer_list<TFormNode*>{d->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
                                                          d->PierwszeImie, d->Nazwisko, d->DataUrodzenia}) {
    box->SetRequired(allowed);
  }
  for (TFormNode* box : std::initializer_list<TFormNode*>{a->Kraj, a->Ulica, a->NrDomu, a->NrLokalu, a->Miejscowosc,
                                                          a->KodPocztowy}) {
    box->SetRequired(adres);
  }
}
