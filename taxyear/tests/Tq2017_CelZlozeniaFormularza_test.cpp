#include "taxyear/Tq2017_CelZlozeniaFormularza.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_CelZlozeniaFormularza_test {

namespace cel_test {

// Adds nothing to the annex base; its class name is what the form's lookup below goes by.
class TORDZU : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
};

// PIT-38 with its list of ORD-ZU annexes.
class TPIT38 : public taxyear_test::TPIT38 {
 public:
  using taxyear_test::TPIT38::TPIT38;
  taxyear_test::TTestAnnexList<TORDZU>* ORDZUy = nullptr;
  // Answers for the ORD-ZU name with the list made in InitializeChilds and leaves other names to
  // the base form. Without this override the list would exist but could not be reached by name.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    if (pAnnexClass == QLatin1String("TORDZU")) return ORDZUy;
    return taxyear_test::TPIT38::AnnexList(pAnnexClass);
  }

 protected:
  void InitializeChilds() override {
    taxyear_test::TPIT38::InitializeChilds();
    ORDZUy = TFormNode::CreateObj<taxyear_test::TTestAnnexList<TORDZU>>(this, KogoDane(), false, QString(), true);
  }
};

}  // namespace cel_test

namespace {

QStringList Komunikaty(TFormNode* n) {
  QStringList out;
  // No error list counts as no messages.
  if (const TErrors* e = n->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
  }
  return out;
}

// Repeats until nothing in the set is marked as modified; the recalculation is done by the call in
// the condition.
void Przelicz(TFormNode* set) {
  while (set->GetNextModifedObject()) {
  }
}

}  // namespace

TEST(CelZlozeniaFormularza, MissingPurposeAndCorrectionWithORDZU) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->SetCheckAllErrors(true);
  auto* form = static_cast<cel_test::TPIT38*>(set->AddForm(FormularzClass<cel_test::TPIT38>(), kdPod));
  auto* cel = TFormNode::CreateObj<TCelZlozeniaFormularza>(form, QString(), true);
  EXPECT_EQ(cel->Caption(), QStringLiteral("Cel z\u0142o\u017cenia formularza"));
  EXPECT_EQ(cel->GetItems(0), cel->ZlozenieZeznania);
  EXPECT_EQ(cel->KorektaZeznania->Caption(), QStringLiteral("Korekta zeznania"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(cel), QStringList{QStringLiteral("Nie podano celu z\u0142o\u017cenia formularza.")});

  // A chosen purpose is enough while the form has no annex.
  cel->ZlozenieZeznania->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(cel).isEmpty());

  // The same purpose now conflicts with the annex, so a different message appears. It goes away
  // once the correction is ticked, with the annex still in place.
  form->ORDZUy->Add();
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(cel), QStringList{QStringLiteral(
                                 "Za\u0142\u0105czono ORD-ZU a nie okre\u015blono korekty jako celu z\u0142o\u017cenia "
                                 "formularza.")});
  cel->KorektaZeznania->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(cel).isEmpty());
}

}  // namespace Tq2017_CelZlozeniaFormularza_test
