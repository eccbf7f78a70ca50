/*
 * Computes the totals of one person's column over the sources of income on the return: revenue,
 * costs, income and advance. Each total's DoCalculate gathers that person's sections anew through
 * ZrodlaOsoby, reads one or two boxes of each through Z and stores the sum. Sources common to both
 * forms are added first, and those of a PIT-36 follow unless the return is a PIT-37. No section
 * pointer is kept between calculations, but the source boxes must already hold current amounts for
 * the totals to be right.
 */
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"

#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"

using namespace dochody;
using namespace PITSkala;
using namespace Tq2017;

namespace {

// The person's sections of every source (nullptr for a source the return
// has not built).
struct Zrodla {
  // These pointers refer to nodes of the form tree. The structure does not own them and lives just
  // for one calculation.
  TDochodyStosunekPracy* SP = nullptr;
  TPIT36PIT37_Emer* Emer = nullptr;
  TPIT36_DG* DG = nullptr;
  TPIT36_DSPR* DSPR = nullptr;
  TPIT36PIT37_DzialOsob* DzialOsob = nullptr;
  TPIT36_Najem* Najem = nullptr;
  TPIT36PIT37_Prawa* Prawa = nullptr;
  TPIT36_OdplatZbycInnychRzeczy* Odplat = nullptr;
  TPIT36PIT37_InneZrodla* Inne = nullptr;
  // If the form or the column is not found this stays false, and the PIT-36 branch then runs over
  // null sections, which Z reads as empty.
  bool PIT37 = false;
};

// The return type is taken from DochodyOsoby itself, so one helper serves sources with different
// section classes. That method has to return a pointer, because a missing source yields nullptr.
template <class Para>
auto Osoby(Para* pPara, TKogoDane k) -> decltype(pPara->DochodyOsoby(k)) {
  return pPara ? pPara->DochodyOsoby(k) : nullptr;
}

Zrodla ZrodlaOsoby(const TFormNode* pNode) {
  Zrodla z;
  TPITSkala* f = PITSkalaZKontekstu(pNode);
  auto* kolumna = pNode->GetContextClass<TPIT36PIT37_RazemDochody>();
  // Returns the structure with its null defaults, so callers need no test of their own before
  // using Z.
  if (!f || !kolumna) return z;
  // The person comes from the totals column that holds the box, and the same value selects the
  // section in each source, so amounts of the two spouses are not mixed.
  const TKogoDane k = kolumna->GetKogoDane();
  z.SP = Osoby(f->DochodyStosunekPracy, k);
  z.Emer = Osoby(f->DochodyEmerytura, k);
  z.DG = Osoby(f->DochodyDG, k);
  z.DSPR = Osoby(f->DochodyDSPR, k);
  z.DzialOsob = Osoby(f->DochodyDzialOsob, k);
  z.Najem = Osoby(f->DochodyNajem, k);
  z.Prawa = Osoby(f->DochodyPrawa, k);
  z.Odplat = Osoby(f->DochodyOdplatZbycInnychRzeczy, k);
  z.Inne = Osoby(f->DochodyInneZrodla, k);
  z.PIT37 = f->JestPIT37();
  return z;
}

// A box of a section that may be missing.
template <class S, class B>
KwotaPola Z(S* pSekcja, B* S::*pPole) {
  // The box is given as a pointer to member, which may be applied to an existing section only. The
  // null test must therefore come before the access, and a missing section counts as an empty
  // amount.
  return pSekcja ? Kwota(pSekcja->*pPole) : std::nullopt;
}

}  // namespace

void TPIT36PIT37_RazemPrzych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const Zrodla z = ZrodlaOsoby(this);
  // Employment and rights give two terms each, since revenue with 50% costs sits in a box of its
  // own. Dropping either would understate the total.
  KwotaPola suma = Suma({Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_PrzychSP),
                         Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_PrzychSP50ProcKoszty),
                         Z(z.Emer, &TPIT36PIT37_Emer::PIT36PIT37_PrzychEmer),
                         Z(z.DzialOsob, &TPIT36PIT37_DzialOsob::PIT36PIT37_PrzychDzialOsob),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_PrzychPrawa),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_PrzychPrawa50ProcKoszty),
                         Z(z.Inne, &TPIT36PIT37_InneZrodla::PIT36PIT37_PrzychInneZrodla)});
  if (!z.PIT37) {
    // The partial sum goes in again as the first term, so the sources already added are kept.
    suma = Suma({suma, Z(z.DG, &TPIT36_DG::PIT36_PrzychDG), Z(z.DSPR, &TPIT36_DSPR::PIT36_PrzychDSPR),
                 Z(z.Najem, &TPIT36_Najem::PIT36_PrzychNajem),
                 Z(z.Odplat, &TPIT36_OdplatZbycInnychRzeczy::PIT36_PrzychOdplatZbycInnychRzeczy)});
  }
  UstawKwote(this, suma);
}

void TPIT36PIT37_RazemKoszty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const Zrodla z = ZrodlaOsoby(this);
  // Pensions have no term here, although they are in the revenue and the income.
  KwotaPola suma = Suma({Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_KosztySP),
                         Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_KosztySP50Proc),
                         Z(z.DzialOsob, &TPIT36PIT37_DzialOsob::PIT36PIT37_KosztyDzialOsob),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_KosztyPrawa),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_KosztyPrawa50Proc),
                         Z(z.Inne, &TPIT36PIT37_InneZrodla::PIT36PIT37_KosztyInneZrodla)});
  if (!z.PIT37) {
    suma = Suma({suma, Z(z.DG, &TPIT36_DG::PIT36_KosztyDG), Z(z.DSPR, &TPIT36_DSPR::PIT36_KosztyDSPR),
                 Z(z.Najem, &TPIT36_Najem::PIT36_KosztyNajem),
                 Z(z.Odplat, &TPIT36_OdplatZbycInnychRzeczy::PIT36_KosztyOdplatZbycInnychRzeczy)});
  }
  UstawKwote(this, suma);
}

// Adds the incomes of the sources and does not subtract total costs from total revenue, so a loss
// in one source leaves the others untouched. Rights with revenue of 1000 and costs of 1300 have an
// empty income, and an income of 700 elsewhere remains 700 in the total.
void TPIT36PIT37_RazemDochod::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const Zrodla z = ZrodlaOsoby(this);
  KwotaPola suma = Suma({Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_DochodSP),
                         Z(z.Emer, &TPIT36PIT37_Emer::PIT36PIT37_DochodEmer),
                         Z(z.DzialOsob, &TPIT36PIT37_DzialOsob::PIT36PIT37_DochodDzialOsob),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_DochodPrawa),
                         Z(z.Inne, &TPIT36PIT37_InneZrodla::PIT36PIT37_DochodInneZrodla)});
  if (!z.PIT37) {
    suma = Suma({suma, Z(z.DG, &TPIT36_DG::PIT36_DochodDG), Z(z.DSPR, &TPIT36_DSPR::PIT36_DochodDSPR),
                 Z(z.Najem, &TPIT36_Najem::PIT36_DochodNajem),
                 Z(z.Odplat, &TPIT36_OdplatZbycInnychRzeczy::PIT36_DochodOdplatZbycInnychRzeczy)});
  }
  UstawKwote(this, suma);
}

void TPIT36PIT37_RazemZal::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  const Zrodla z = ZrodlaOsoby(this);
  // The caption is set again at each calculation because its wording depends on the kind of
  // return, which can differ from the one assumed when the box was created.
  SetCaption(QStringLiteral("RAZEM\r\n") + ZaliczkaCaption(z.PIT37));
  KwotaPola suma = Suma({Z(z.SP, &TDochodyStosunekPracy::PIT36PIT37_ZalSP),
                         Z(z.Emer, &TPIT36PIT37_Emer::PIT36PIT37_ZalEmer),
                         Z(z.DzialOsob, &TPIT36PIT37_DzialOsob::PIT36PIT37_ZalDzialOsob),
                         Z(z.Prawa, &TPIT36PIT37_Prawa::PIT36PIT37_ZalPrawa),
                         Z(z.Inne, &TPIT36PIT37_InneZrodla::PIT36PIT37_ZalInneZrodla)});
  if (!z.PIT37) {
    // Three sources join here, one fewer than in the other totals: TPIT36_OdplatZbycInnychRzeczy
    // adds nothing to the advance.
    suma = Suma({suma, Z(z.DG, &TPIT36_DG::PIT36_ZalDG), Z(z.DSPR, &TPIT36_DSPR::PIT36_ZalDSPR),
                 Z(z.Najem, &TPIT36_Najem::PIT36_ZalNajem)});
  }
  UstawKwote(this, suma);
}

void TPIT36PIT37_RazemDochody::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_RazemPrzych, TPIT36PIT37_RazemPrzych, this, QStringLiteral("RAZEM\r\nPrzychód"), true);
  KOLTAR_MEMBER(PIT36PIT37_RazemKoszty, TPIT36PIT37_RazemKoszty, this,
                QStringLiteral("RAZEM\r\nKoszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PIT36PIT37_RazemDochod, TPIT36PIT37_RazemDochod, this, QStringLiteral("RAZEM\r\nDochód"), true);
  // This is a starting caption with the PIT-36 wording; TPIT36PIT37_RazemZal::DoCalculate replaces
  // it.
  KOLTAR_MEMBER(PIT36PIT37_RazemZal, TPIT36PIT37_RazemZal, this,
                QStringLiteral("RAZEM\r\n") + ZaliczkaCaption(false), true);
}
