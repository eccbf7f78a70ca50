#pragma once

// A set of forms with one tax-scale return for the tests of the income
// sections (PIT36Fixture.h): amounts typed into boxes, the kind and taxation
// method chosen through the form's member paths, both passes run, messages
// read.

#include "engine/TPFLogiczne.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/tests/PIT36Fixture.h"

#include <QString>

namespace income_test {

using pit36_test::Komunikaty;
using pit36_test::Wartosc;
using pit36_test::Zl;

class IncomeFixture : public pit36_test::PIT36Fixture {
 public:
  explicit IncomeFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod)
      : PIT36Fixture(rodzaj, wlasciciel) {
    // The return builds the income sections in its tree; a return that does
    // not yet gets them here, in the tree's order.
    Zbuduj(skala->DochodyStosunekPracy, DochodyStosunekPracyCaption());
    Zbuduj(skala->DochodyEmerytura);
    Zbuduj(skala->DochodyDG);
    Zbuduj(skala->DochodyDSPR);
    Zbuduj(skala->DochodyDzialOsob);
    Zbuduj(skala->DochodyNajem);
    Zbuduj(skala->DochodyPrawa);
    Zbuduj(skala->DochodyOdplatZbycInnychRzeczy);
    Zbuduj(skala->DochodyInneZrodla);
    if (!skala->RazemDochodyMalzonkow) {
      skala->RazemDochodyMalzonkow =
          TFormNode::CreateObj<TPIT36PIT37_RazemDochodyMalzonkow>(skala, QString(), true);
    }
    if (!skala->DochodMaloletnichDzieciMalzonkow) {
      skala->DochodMaloletnichDzieciMalzonkow =
          TFormNode::CreateObj<TPIT36_DochodMaloletnichDzieciMalzonkow>(skala, QString(), true);
    }
    Przelicz();
  }

  TDochodyStosunekPracy* SP(int k) const { return skala->DochodyStosunekPracy->GetDochody(k); }
  TPIT36PIT37_RazemDochody* Razem(int k) const { return skala->RazemDochodyMalzonkow->GetDochody(k); }

 private:
  template <class P>
  void Zbuduj(P*& para, const QString& caption = QString()) {
    if (!para) para = TFormNode::CreateObj<P>(skala, skala->KogoDane(), true, caption, true);
  }
};

}  // namespace income_test
