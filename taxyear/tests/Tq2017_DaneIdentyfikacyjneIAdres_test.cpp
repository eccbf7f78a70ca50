/*
 * Attaches a section with personal data and a home address to a PIT-38 form, then checks that the
 * address is its last child and that the missing-data and postal-code messages appear.
 * GetNextModifedObject is called until it returns nothing, since the messages are read from the
 * fields once pending recalculation is done.
 */
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_DaneIdentyfikacyjneIAdres_test {

using namespace taxyear_test;

namespace {

// ExistingErrors can return null, so a field without an error list gives an empty list here.
QStringList Komunikaty(TFormNode* n) {
  QStringList out;
  if (const TErrors* e = n->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
  }
  return out;
}

}  // namespace

TEST(DaneIdentyfikacyjneIAdres, AddressFollowsThePersonalDataAndIsChecked) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->SetCheckAllErrors(true);
  auto* form = set->AddForm(FormularzClass<TPIT38>(), kdPod);
  auto* section =
      TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(form, kdPod, true, QString(), true);
  ASSERT_NE(section->AdresZamieszkania, nullptr);
  EXPECT_EQ(section->GetChilds(section->ChildCount() - 1), section->AdresZamieszkania);
  EXPECT_EQ(section->AdresZamieszkania->Caption(), QStringLiteral("Adres z krajem"));

  TAdresZKrajem* a = section->AdresZamieszkania;
  // A new form first takes the person's address from the buffer.
  while (set->GetNextModifedObject()) {
  }
  a->Kraj->SetValue(QStringLiteral("polska"));
  a->KodPocztowy->SetValue(QStringLiteral("12 345"));
  while (set->GetNextModifedObject()) {
  }
  EXPECT_EQ(Komunikaty(section->Nazwisko), QStringList{QStringLiteral("Nie podano nazwiska.")});
  EXPECT_EQ(Komunikaty(a->Gmina), QStringList{QStringLiteral("Nie podano gminy.")});
  EXPECT_EQ(Komunikaty(a->NrDomu), QStringList{QStringLiteral("Nie podano numeru domu.")});
  EXPECT_TRUE(Komunikaty(a->KodPocztowy).isEmpty());

  // One digit short, so it is refused, while "12 345" above, with a space for the hyphen, brought
  // no message.
  a->KodPocztowy->SetValue(QStringLiteral("12-34"));
  while (set->GetNextModifedObject()) {
  }
  EXPECT_EQ(Komunikaty(a->KodPocztowy), QStringList{QStringLiteral("Wpisano niepoprawny kod pocztowy.")});
}

}  // namespace Tq2017_DaneIdentyfikacyjneIAdres_test
