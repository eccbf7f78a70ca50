/*
 * Finds the boxes of one column of a tax-scale return by walking down from the form at every call.
 * The form and the person of the column pick the column, which leads to two groups, and the single
 * boxes hang below those. No pointer met on the way is kept, so an answer follows the tree as it
 * stands. A step that finds nothing ends the walk with nullptr, which ClearFields skips and other
 * callers must test for.
 */
#include "forms/pit36/TPITSkalaPodatnik.h"

#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"

namespace {

// Taking a pointer to member lets one null test serve the nine accessors made by KOLTAR_SUB.
template <class T>
T* Sub(TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* pBox, T* TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::*pMember) {
  return pBox ? pBox->*pMember : nullptr;
}

}  // namespace

TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* TPITSkalaPodatnik::Kolumna() const {
  // The form, the section and its couple node are tested in turn because each is reached through
  // the one before. FKogoDane matters only in the last step, where it chooses the column.
  TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* section = FPIT ? FPIT->DodatkowyZwrotZTytuluUlgiNaDzieci : nullptr;
  if (!section || !section->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow) return nullptr;
  return section->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(FKogoDane);
}

TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* TPITSkalaPodatnik::PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const {
  auto* column = Kolumna();
  return column ? column->PIT36PIT37_SkladNaUbezpSpoleczIZdrow : nullptr;
}

// Relies on naming: for a name X, the method and the field of the contribution group are both X,
// and the box's class is TX. A box whose field or class breaks this pattern needs an accessor
// written by hand.
#define KOLTAR_SUB(Member)                                                                          \
  ::T##Member* TPITSkalaPodatnik::Member() const {                                                  \
    return Sub(PIT36PIT37_SkladNaUbezpSpoleczIZdrow(), &::TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::Member); \
  }

KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpSpoleczPIT28)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpZdrowPIT36L)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpZdrowPIT28)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpZdrowPIT16A)
KOLTAR_SUB(PIT36PIT37_ppSkladNaUbezpZdrowPIT19A)

#undef KOLTAR_SUB

TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod* TPITSkalaPodatnik::PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod()
    const {
  auto* column = Kolumna();
  return column ? column->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : nullptr;
}

TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* TPITSkalaPodatnik::PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const {
  auto* box = PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod();
  return box ? box->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : nullptr;
}

void TPITSkalaPodatnik::ClearFields() {
  // The pointers are gathered before the first box is emptied, so emptying one cannot change which
  // of the others are found.
  TFormNode* const boxes[] = {PIT36PIT37_SkladNaUbezpSpoleczIZdrow(),
                              PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow(),
                              PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37(),
                              PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L(),
                              PIT36PIT37_ppSkladNaUbezpSpoleczPIT28(),
                              PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37(),
                              PIT36PIT37_ppSkladNaUbezpZdrowPIT36L(),
                              PIT36PIT37_ppSkladNaUbezpZdrowPIT28(),
                              PIT36PIT37_ppSkladNaUbezpZdrowPIT16A(),
                              PIT36PIT37_ppSkladNaUbezpZdrowPIT19A(),
                              PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod(),
                              PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci()};
  for (TFormNode* box : boxes) {
    if (box) box->SetEmpty(true);
  }
}
