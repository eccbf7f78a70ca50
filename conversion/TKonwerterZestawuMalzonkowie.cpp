// The scale returns of spouses jointly: the joint return made from two
// separate ones, the joint return split into two, and one person's return
// taken out of a joint one. Not built yet: until they are, a conversion to
// or from spouses jointly moves the persons' other forms and leaves the
// target without a scale return.

#include "conversion/TKonwerterZestawu.h"

void TKonwerterZestawu::PolaczPITSkala() {}

void TKonwerterZestawu::RozdzielPITSkala() {}

void TKonwerterZestawu::UtworzPIT36Osoby(TPITSkala* pSkala, TKogoDane pKogoDane) {
  (void)pSkala;
  (void)pKogoDane;
}

void TKonwerterZestawu::UtworzPIT37Osoby(TPITSkala* pSkala, TKogoDane pKogoDane) {
  (void)pSkala;
  (void)pKogoDane;
}
