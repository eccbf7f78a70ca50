/*
 * Checks two small fields: a yes/no choice whose options exclude each other, and the box for the
 * head of the tax office, whose missing-value message depends on a switch of the set. Both are
 * created directly with CreateObj, without the form that would normally hold them.
 */
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_PoleLogiczneTakNie_test {

using namespace taxyear_test;

TEST(PoleLogiczneTakNie, TwoOptionsNeitherChosenAtStart) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* f = TFormNode::CreateObj<TPoleLogiczneTakNie>(set.get(), QString(), true);
  ASSERT_EQ(f->EnumCount(), 2);
  EXPECT_EQ(f->GetItems(0), f->Tak);
  EXPECT_EQ(f->GetItems(1), f->Nie);
  EXPECT_EQ(f->Tak->Caption(), QStringLiteral("Tak"));
  EXPECT_EQ(f->Nie->Caption(), QStringLiteral("Nie"));
  EXPECT_EQ(f->FindMember(QStringLiteral("Tak")), f->Tak);  // member paths end in ".Tak" / ".Nie"
  EXPECT_EQ(f->FindMember(QStringLiteral("Nie")), f->Nie);
  EXPECT_FALSE(f->Tak->GetValue());
  EXPECT_FALSE(f->Nie->GetValue());
  // "Nie" is chosen first so that choosing "Tak" has something to clear.
  f->Nie->SetValue(true);
  f->Tak->SetValue(true);
  EXPECT_TRUE(f->Tak->GetValue());
  EXPECT_FALSE(f->Nie->GetValue());
}

TEST(NaczelnikAdresowaniaZgloszenia, EmptyBoxReportedOnlyWhenAllErrorsAreChecked) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* form = set->AddForm(FormularzClass<TZAP3>(), kdPod);
  ASSERT_NE(form, nullptr);
  auto* n = TFormNode::CreateObj<TNaczelnikAdresowaniaZgloszenia>(form, QString(), true);
  // The branch is invalidated each time, since a change of the switch alone does not touch the
  // box. A node without an error list counts as having no messages.
  auto messages = [&] {
    n->InvalidateBranch();
    Drain(set.get());
    QStringList out;
    if (const TErrors* e = n->ExistingErrors()) {
      for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
    }
    return out;
  };
  // The box is empty in both of the first two checks, so the switch alone makes the difference.
  set->SetCheckAllErrors(false);
  EXPECT_TRUE(messages().isEmpty());
  set->SetCheckAllErrors(true);
  EXPECT_EQ(messages(), QStringList{QString::fromUtf8(
                            "Nie podano naczelnika urzędu skarbowego, do którego jest adresowane zgłoszenie.")});
  n->SetValue(QStringLiteral("Naczelnik Urzędu Skarbowego"));
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace Tq2017_PoleLogiczneTakNie_test
