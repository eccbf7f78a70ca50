/*
 * Builds small trees of nodes in the shape the person node looks for. A form creates its boxes in
 * InitializeChilds, after the base has made its own, and KOLTAR_MEMBER fills the matching pointer,
 * which is null before that. Forms with no boxes to read are bare classes made by a macro.
 */
#pragma once

// Stand-ins of the forms the person node asks about: their class names and
// the boxes it reads, under their member names (the tax-year library cannot
// link the forms; the transfer tests hold these paths to the real classes).

#include "engine/TEnumItem.h"
#include "engine/TKwota2.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/tests/Tq2017_TestForms.h"

namespace calc_test {

// Serves both as a form of its own in the set and as an annex in the list of a PIT-11, which lets
// tests tell the two roles apart.
class TPITR : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TZakresPIT* Zakres = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(Zakres, TZakresPIT, this, QString(), true);
  }
};

class TPIT11 : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TZakresPIT* Zakres = nullptr;
  // Starts without annexes; tests add them with Add().
  taxyear_test::TTestAnnexList<TPITR>* PityR = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(Zakres, TZakresPIT, this, QString(), true);
    // The list is given the person of the form that holds it, so annexes added to the spouse's
    // PIT-11 are found under the spouse.
    KOLTAR_MEMBER(PityR, taxyear_test::TTestAnnexList<TPITR>, this, KogoDane(), false, QString(), true);
  }
};

class TPIT40A11A : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // Set when the name PIT-40A is struck out on the form, which leaves the other variant standing.
  TPFLogiczne* SkresleniePIT40A = nullptr;
  TPFLogiczne* SkresleniePIT11A = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(SkresleniePIT40A, TPFLogiczne, this, QString(), true);
    KOLTAR_MEMBER(SkresleniePIT11A, TPFLogiczne, this, QString(), true);
  }
};

// A block inside the PIT-8C and not a form, hence the plain node as its base. The advance is
// reached through it.
class TPIT8C_Stypendium : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwota2* PIT8C_StypendiumZalPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override {
    KOLTAR_MEMBER(PIT8C_StypendiumZalPobranaPrzezPlatnika, TKwota2, this, QString(), true);
  }
};
class TPIT8C : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TPIT8C_Stypendium* PIT8C_Stypendium = nullptr;
  TKwota2* PIT8C_RazemPrzychodArt20Ust1 = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT8C_Stypendium, TPIT8C_Stypendium, this, QString(), true);
    KOLTAR_MEMBER(PIT8C_RazemPrzychodArt20Ust1, TKwota2, this, QString(), true);
  }
};

// The return's kind choice of the persons' stand-ins.
using taxyear_test::osoby::TJestemPIT36;
using taxyear_test::osoby::TJestemPIT37;
using taxyear_test::osoby::TPITSkala_CzymJestem;
class TPITSkala : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // Holds the choice between the kinds of return. The tests tick JestemPIT36 or JestemPIT37 in it.
  TPITSkala_CzymJestem* PITSkala_CzymJestem = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITSkala_CzymJestem, TPITSkala_CzymJestem, this, QString(), true);
  }
};

// A form with nothing but its base's constructors. The types must stay distinct, because forms are
// added and asked for by class.
#define CALC_TEST_FORM(Name)                    \
  class Name : public TFormularzKogoData {      \
   public:                                      \
    using TFormularzKogoData::TFormularzKogoData; \
  };
CALC_TEST_FORM(TPIT16A)
CALC_TEST_FORM(TPIT19A)
CALC_TEST_FORM(TZAP3)
CALC_TEST_FORM(TPIT36L)
CALC_TEST_FORM(TPITOP)
CALC_TEST_FORM(TPIT28)
CALC_TEST_FORM(TPIT38)
#undef CALC_TEST_FORM

}  // namespace calc_test
