// Forms and annexes: the error status, descriptions naming the spouse, the
// form's own flags.

#include "engine/TFormularz.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace TFormularz_test {

namespace {

// Covers the error status, default flags and change queue of forms and annexes, and the suffix
// that tells the spouses apart in descriptions. The fixture's Check handlers read weights stored
// in the fixture itself, so one tree can be put through many error combinations by way of
// Status(). The description tests build their own trees, because the settlement kind is given when
// the set is created.
class Forms : public EngineTreeTest {
 protected:
  // A return with one field and one annex holding one field; each field
  // attaches the message given to it.
  void SetUp() override {
    EngineTreeTest::SetUp();
    field = Val(QStringLiteral("1"));
    annex = TFormNode::CreateObj<TTestAnnex>(form, QStringLiteral("zal"), true);
    annexField = Val(QStringLiteral("2"), annex);
    field->Check = [this](TTestValue& self) {
      // An empty weight attaches no error, which is how a test asks for a clean field.
      if (fieldWeight) self.AddErr(*fieldWeight, TUserMsg{QStringLiteral("pole"), QString()});
    };
    annexField->Check = [this](TTestValue& self) {
      if (annexWeight) self.AddErr(*annexWeight, TUserMsg{QStringLiteral("za\u0142\u0105cznik"), QString()});
    };
  }
  TErrorWeight Status(std::optional<TErrorWeight> onField, std::optional<TErrorWeight> onAnnex) {
    fieldWeight = onField;
    annexWeight = onAnnex;
    // The weights live outside the tree, so changing them marks nothing. Both fields are flagged
    // by hand so that Drain() runs their checks again before the status is read.
    field->SetToCheckErrors(true);
    annexField->SetToCheckErrors(true);
    Drain();
    return form->ErrorStatus();
  }
  TTestValue* field = nullptr;
  TTestAnnex* annex = nullptr;
  TTestValue* annexField = nullptr;
  std::optional<TErrorWeight> fieldWeight;
  std::optional<TErrorWeight> annexWeight;
};

TEST_F(Forms, ErrorStatusLooksAtTheFormsOwnNodesOnly) {
  EXPECT_EQ(Status(std::nullopt, std::nullopt), errUndef);
  EXPECT_EQ(Status(std::nullopt, errHigh), errUndef);  // only the annex carries one
  // The same errHigh that leaves the form at errUndef shows up on the annex that owns the field,
  // where it is reported as errLow.
  EXPECT_EQ(annex->ErrorStatus(), errLow);
  EXPECT_EQ(Status(errInfo, std::nullopt), errUndef);
  // The status does not pass the weight on: errLow, errMid and errSys on the field all read as
  // errLow, while errInfo and errInfoForNullChild leave errUndef.
  EXPECT_EQ(Status(errMid, std::nullopt), errLow);
  EXPECT_EQ(Status(errLow, std::nullopt), errLow);
  EXPECT_EQ(Status(errSys, std::nullopt), errLow);
  EXPECT_EQ(Status(errInfoForNullChild, std::nullopt), errUndef);
}

TEST_F(Forms, FormDefaults) {
  EXPECT_TRUE(form->HasRegisterChanges());
  EXPECT_TRUE(annex->HasRegisterChanges());
  EXPECT_EQ(form->Description(), QStringLiteral("F"));
  EXPECT_FALSE(form->IsKorekta());
  EXPECT_FALSE(form->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz());
  EXPECT_TRUE(form->Version().isEmpty());
  EXPECT_EQ(form->GetKogoForm(), kdUndef);
  EXPECT_FALSE(form->CreatedByZeznawik());
  form->SetUPOData(QStringLiteral("<UPO/>"));
  EXPECT_EQ(form->UPOData(), QStringLiteral("<UPO/>"));
  // The switch is set before the next form is added, and that new form reports true. The fixture's
  // form was read as false while the switch was still untouched.
  gs()->SetZeznawikControl(true);
  EXPECT_TRUE(set->AddTTestForm(QStringLiteral("Z"))->CreatedByZeznawik());
}

TEST_F(Forms, AnAnnexChangeQueuesTheAnnexWithItsReturn) {
  Drain();
  annexField->SetValue(1);
  // One edit is queued at every level, so the walk goes set, form, annex, field. Each call also
  // takes its entry off the queue, which is why asking the form a second time gives nullptr.
  EXPECT_EQ(set->GetNextModifedObject(), form);
  EXPECT_EQ(form->GetNextModifedObject(), annex);
  EXPECT_EQ(annex->GetNextModifedObject(), annexField);
  EXPECT_EQ(form->GetNextModifedObject(), nullptr);
}

struct DescriptionCase {
  TEnumRodzajRozliczenia kind;
  TKogoDane person;
  const char* expected;
};

class Descriptions : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Descriptions, NameTheSpouseInSettlementsOfSpouses) {
  const auto& c = GetParam();
  auto set = TFormNode::CreateRoot<TTestSet>(c.kind);
  TTestPersonForm* ret = set->AddPersonForm(c.person, QStringLiteral("PIT-37"));
  // The annex sits under a list rather than directly under the return, so its person has to be
  // found through that extra level.
  auto* list = TFormNode::CreateObj<TTestAnnexList>(ret, QString(), true);
  TTestPersonAnnex* pito = list->AddTTestPersonAnnex();
  const QString suffix = QString::fromUtf8(c.expected);
  EXPECT_EQ(ret->Description(), QStringLiteral("PIT-37") + suffix);
  EXPECT_EQ(pito->Description(), QStringLiteral("PIT/O") + suffix);
  // The person is kept even where the description leaves it out: with rroPodatnika and kdMal the
  // suffix is empty but GetKogoForm() still gives kdMal.
  EXPECT_EQ(ret->GetKogoForm(), c.person);
  EXPECT_EQ(pito->GetKogoForm(), c.person);
}

// A suffix needs both a settlement of spouses, joint or separate, and a defined person: kdPod
// gives A and kdMal gives B. A joint settlement with kdUndef gets none, nor do the other kinds
// even with a person set.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Descriptions,
    ::testing::Values(DescriptionCase{rroMalzonkowRazem, kdMal, " (podatnik: wsp\u00f3\u0142ma\u0142\u017conek B)"},
                      DescriptionCase{rroMalzonkowRazem, kdPod, " (podatnik: wsp\u00f3\u0142ma\u0142\u017conek A)"},
                      DescriptionCase{rroMalzonkowOsobno, kdMal, " (podatnik: wsp\u00f3\u0142ma\u0142\u017conek B)"},
                      DescriptionCase{rroMalzonkowRazem, kdUndef, ""},
                      DescriptionCase{rroPodatnika, kdPod, ""},
                      DescriptionCase{rroPodatnika, kdMal, ""},
                      DescriptionCase{rroOsobySamotnieWychowujacejDziecko, kdPod, ""}));

// The root is a plain section, so there is no set to supply a settlement kind. Description() must
// cope with that and return the bare caption, even for kdMal.
TEST(FormsOutsideASet, DescriptionIsTheCaption) {
  auto root = TFormNode::CreateRoot<TTestSection>(nullptr);
  auto* f = TFormNode::CreateObj<TTestPersonForm>(root.get(), kdMal, QStringLiteral("PIT-11"), true);
  EXPECT_EQ(f->Description(), QStringLiteral("PIT-11"));
}

}  // namespace

}  // namespace TFormularz_test
