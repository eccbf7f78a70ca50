/*
 * Fills in a TWZ_Form field by field and returns the text its SendText gives. Besides setting text
 * it calls the form's own handlers right after the data they concern: CheckIdent after each
 * identifier, then DaneExit, PeselExit and MiesiacClick for the children. A new field that has
 * such a handler needs the same pairing.
 */
#include "tools/edekl/tests/TypedPitWz.h"

#include "opwz/UWZ_Form.h"
#include "opwz/tests/FakeOPWZServices.h"

namespace edekl_test {

QString TypedPitWzText() {
  // Declared before the form, which holds its address, so that it is destroyed after the form.
  opwz_test::TFakeServices services;
  TWZ_Form f(&services);
  f.KindClick(wzrr_maloznkow);
  f.eUS.SetText(QStringLiteral("Urząd Skarbowy w Bolesławcu"));
  f.SetKodUS(QStringLiteral("0202"));
  f.eNumerIdent[0].SetText(QStringLiteral("123-456-32-18"));
  f.CheckIdent(false, true);
  f.eImie[0].SetText(QStringLiteral("Jan"));
  f.eDataUr[0].SetText(QStringLiteral("01-01-1980"));
  f.eNazwisko[0].SetText(QStringLiteral("Kowalski"));
  f.eKraj.SetText(QStringLiteral("Polska"));
  f.eWoj.SetText(QStringLiteral("Dolnośląskie"));
  for (TEditModel* e : {&f.ePow, &f.eGmi, &f.eMie, &f.ePoc}) e->SetText(QStringLiteral("Bolesławiec"));
  f.eUli.SetText(QStringLiteral("Garncarska"));
  f.eNrD.SetText(QStringLiteral("10"));
  f.eKodP.SetText(QStringLiteral("59-700"));
  f.eNumerIdent[1].SetText(QStringLiteral("82010112345"));
  f.CheckIdent(true, true);
  f.eImie[1].SetText(QStringLiteral("Anna"));
  f.eNazwisko[1].SetText(QStringLiteral("Kowalska"));
  f.eDataUr[1].SetText(QStringLiteral("02-03-1982"));
  f.QuickChoice(2);
  // One child without a PESEL number, known by name and birth date, the
  // other by a PESEL number alone.
  f.Dziecko(0).eImieDziecka.SetText(QStringLiteral("Ola"));
  f.Dziecko(0).eNazwiskoDziecka.SetText(QStringLiteral("Kowalska"));
  f.Dziecko(0).eDataUrDziecka.SetText(QStringLiteral("05-06-2015"));
  f.Dziecko(0).DaneExit();
  f.Dziecko(1).ePESEL.SetText(QStringLiteral("16291512347"));
  f.Dziecko(1).PeselExit();
  // Month 9 alone is clicked for the second child, which makes September the start of its period.
  f.Dziecko(1).MiesiacClick(false, 9, true);
  f.eKwotaSkladek[0].SetText(QStringLiteral("100"));
  f.eEmail.SetText(QStringLiteral("jan@example.com"));
  return f.SendText();
}

}  // namespace edekl_test
