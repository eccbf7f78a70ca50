#include "forms/pit36/TOdliczeniaOdDochodu.h"

#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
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
  odliczenia = Suma(odliczenia, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu));
  odliczenia = Suma(odliczenia, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu));
  KwotaPola v = Roznica(dochody, odliczenia);
  const bool ujemny = v && v->Raw() < 0;
  if (GlobalSettings()->Calculation()) {
    UstawKwote(this, ujemny ? KwotaPola(Currency()) : v);
  } else if (ujemny) {
    // The value is written in the value pass; the message can only stay in
    // the check pass.
    AddInfo({QString::fromUtf8("Obliczono dochód w poz. %s korygując kwotę odliczeń do wysokości sumy dochodów z poz. "
                               "%s i %s."),
             QString()},
            {NumerPola(), pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdPod)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
             pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdMal)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
  }
}

void TOdliczeniaOdDochodu::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_OdsetkiOdKredytu, TPIT36PIT37_OdsetkiOdKredytu, this,
                QString::fromUtf8("Ulga odsetkowa - wykazana w części: ulga odsetkowa z tytułu spłaty odsetek od "
                                  "kredytu (pożyczki) zaciągniętego na cele mieszkaniowe załącznika PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu, this,
                QString::fromUtf8("Odliczenia od dochodu wydatków mieszkaniowych - wykazane w części: kwota "
                                  "przypadająca do odliczenia od dochodu (przychodu) w roku podatkowym załącznika PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, this,
                QString::fromUtf8("Wydatki mieszkaniowe do odliczenia w roku podatkowym"), true);
  KOLTAR_MEMBER(PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych,
                TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych, this,
                QString::fromUtf8("Wydatki mieszkaniowe do odliczenia w latach następnych"), true);
  KOLTAR_MEMBER(PIT37_DochodPoOdliczeniach, TPIT37_DochodPoOdliczeniach, this,
                QString::fromUtf8("Dochód po odliczeniach"), true);
}
