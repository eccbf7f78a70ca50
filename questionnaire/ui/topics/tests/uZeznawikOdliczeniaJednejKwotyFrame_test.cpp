/*
 * Tests the questionnaire's single-amount deduction topics by opening their frames over a
 * settlement and checking that controls, item fields and model answers agree. TFixture finds a
 * collection by class name and person, takes its first item and then that item's frame, and most
 * tests start from this chain. Tables of cases drive the parameterised tests for bindings, frame
 * shape, return questions and opening by GUID, while the plain tests cover captions, refusal of
 * acceptance and the matching of nodes to persons. Where message boxes matter, a TMessageBoxScript
 * is set up before the call that may raise one; it supplies the answers and records the requests.
 */
#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"
#include "questionnaire/ui/topics/uZeznawikInneOdliczeniaFrame.h"
#include "questionnaire/ui/topics/uZeznawikRehabilitacjaFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaAbolicyjnaFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include <functional>

namespace uZeznawikOdliczeniaJednejKwotyFrame_test {

using namespace uZeznawik;
using namespace uZeznawikControls;

struct TFixture : zwktopic_test::TTopicFixture {
  // The joint settlement is the default because many tests ask for kdMal as well as kdPod;
  // ReturnQuestion passes rrPodatnika instead. The two lambdas give the base fixture a matching
  // pair for registering and unregistering the topics.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind, [] { RegisterZeznawikOdliczeniaJednejKwoty(); }, [] { UnregisterZeznawikOdliczeniaJednejKwoty(); }) {}
  // The first collection of that class and person.
  TZeznawikCollection* Collection(const QString& ClassName, TKogoDane Kogo) const {
    // The order of the conditions matters: the dynamic_cast has to succeed before the static_cast
    // reads Topic(), so a collection of another type is skipped.
    for (TZeznawikCollection* c : Z->Collections())
      if (c->MenuKogo() == Kogo && dynamic_cast<TZeznawikTopicCollection*>(c) &&
          static_cast<TZeznawikTopicCollection*>(c)->Topic().ClassName == ClassName)
        return c;
    // Null means that no collection has both the class and the person. Item() hands this result
    // straight to FirstItem, and the tests assert on the item or frame that comes out at the end.
    return nullptr;
  }
  TZeznawikJednaKwotaItem* Item(const QString& ClassName, TKogoDane Kogo) const {
    return zwktopic_test::FirstItem<TZeznawikJednaKwotaItem>(Collection(ClassName, Kogo));
  }
  // Resolves in three steps, collection, first item, frame, so a null here can come from any of
  // them.
  TZeznawikJednaKwotaFrame* Frame(const QString& ClassName, TKogoDane Kogo) const {
    return zwktopic_test::FrameOf<TZeznawikJednaKwotaFrame>(Item(ClassName, Kogo));
  }
};

using TModelField = std::function<TIntf<IZezField>(const TIntf<IZezNode>&)>;

// Turns a getter's member pointer into a TModelField, which lets one table hold answers from
// different node interfaces. INode has to be written out by the caller, while TGet is deduced from
// the argument.
template <class INode, class TGet>
TModelField Answer(TGet Get) {
  // Get is captured by value because the returned function is stored in a table and outlives this
  // call.
  return [Get](const TIntf<IZezNode>& n) {
    TIntf<INode> node = Supports<INode>(n);
    // A node that does not support INode gives an empty interface instead of a call through null,
    // and Binding's assertion on the model then reports it.
    return node ? TIntf<IZezField>(((*node).*Get)()) : TIntf<IZezField>();
  };
}

// One control of a topic: the model answer it is bound to and the marker
// it carries for the taxpayer and for the spouse.
struct TBindingCase {
  // Becomes the last part of the generated test name, so it must be unique in its suite and hold
  // just ASCII letters, digits or underscores.
  const char* Name;
  const char* ClassName;
  // Serves twice: as the name of the item's field and as the name of the editor or check box on
  // the frame.
  const char* Control;
  TModelField Model;
  // The markers expected on an editor for each person. Check box rows hold afrNone, and the test
  // does not compare markers for them.
  TZeznawikFormulRequire Podatnik, Malzonek;
  // True when the editor must carry the flat-rate deletion message instead of the default of
  // TZeznawikControl.
  bool LiniowkaMessage;
};

// Each row is run for both persons. Taking IKZEFlatRate: the field "Liniowka" must be the one from
// GetLiniowka, the editor's marker must be afrLiniowkaPodatnik for kdPod and afrLiniowkaMalzonek
// for kdMal, and the deletion message is the flat-rate one in both rounds.
const TBindingCase kBindings[] = {
    {"InternetScale", "TInternetZeznawikCollection", "Skala", Answer<IInternet>(&IInternet::GetSkala), afrSkalaPodatnik,
     afrSkalaMalzonek, false},
    {"InternetLumpSum", "TInternetZeznawikCollection", "Ryczalt", Answer<IInternet>(&IInternet::GetRyczalt),
     afrRyczaltPodatnik, afrRyczaltMalzonek, false},
    {"InternetLastYear", "TInternetZeznawikCollection", "CheckBox1",
     Answer<IInternet>(&IInternet::GetKorzystalRokPoprzedni1), afrNone, afrNone, false},
    {"InternetYearsBefore", "TInternetZeznawikCollection", "CheckBox2",
     Answer<IInternet>(&IInternet::GetKorzystalRokPoprzedni2), afrNone, afrNone, false},
    {"NewTechnologies", "TNoweTechnologieZeznawikCollection", "Kwota",
     Answer<INoweTechnologie>(&INoweTechnologie::GetKwota), afrSkalaPodatnik, afrSkalaMalzonek, false},
    {"IKZEScale", "TIKZEZeznawikCollection", "Skala", Answer<IIKZE>(&IIKZE::GetSkala), afrSkalaPodatnik,
     afrSkalaMalzonek, false},
    {"IKZELumpSum", "TIKZEZeznawikCollection", "Ryczalt", Answer<IIKZE>(&IIKZE::GetRyczalt), afrRyczaltPodatnik,
     afrRyczaltMalzonek, false},
    {"IKZEFlatRate", "TIKZEZeznawikCollection", "Liniowka", Answer<IIKZE>(&IIKZE::GetLiniowka), afrLiniowkaPodatnik,
     afrLiniowkaMalzonek, true},
    {"PupilsScale", "TWyszkolenieUczniowZeznawikCollection", "Skala",
     Answer<IWyszkolUczniow>(&IWyszkolUczniow::GetSkala), afrSkalaPodatnik, afrSkalaMalzonek, false},
    {"PupilsLumpSum", "TWyszkolenieUczniowZeznawikCollection", "Ryczalt",
     Answer<IWyszkolUczniow>(&IWyszkolUczniow::GetRyczalt), afrRyczaltPodatnik, afrRyczaltMalzonek, false},
    {"RefundScale", "TZwrotNienalezniePobranychSwiadczenZeznawikCollection", "Skala",
     Answer<IZwrotNienalezniePobranychSwiadczen>(&IZwrotNienalezniePobranychSwiadczen::GetSkala), afrSkalaPodatnik,
     afrSkalaMalzonek, false},
    {"RefundLumpSum", "TZwrotNienalezniePobranychSwiadczenZeznawikCollection", "Ryczalt",
     Answer<IZwrotNienalezniePobranychSwiadczen>(&IZwrotNienalezniePobranychSwiadczen::GetRyczalt), afrRyczaltPodatnik,
     afrRyczaltMalzonek, false},
    {"ActivationScale", "TSkladkiSpolGospZeznawikCollection", "Skala",
     Answer<ISkladkiSpolGosp>(&ISkladkiSpolGosp::GetSkala), afrSkalaPodatnik, afrSkalaMalzonek, false},
    {"ActivationLumpSum", "TSkladkiSpolGospZeznawikCollection", "Ryczalt",
     Answer<ISkladkiSpolGosp>(&ISkladkiSpolGosp::GetRyczalt), afrRyczaltPodatnik, afrRyczaltMalzonek, false},
};

class Binding : public testing::TestWithParam<TBindingCase> {};

// Follows one control through all its layers: the frame's control points to the item's field, and
// that field points to the answer of the person's own node.
TEST_P(Binding, EachControlIsBoundToItsAnswerAndMarkedWithThePersonsReturn) {
  const TBindingCase& c = GetParam();
  const QString cls = QString::fromLatin1(c.ClassName);
  const QString name = QString::fromLatin1(c.Control);
  for (TKogoDane k : {kdPod, kdMal}) {
    // Both persons share one test, so the trace adds the person's number to a failure message.
    SCOPED_TRACE(int(k));
    // A new fixture for each person keeps the second round free of state left by the first.
    TFixture fx;
    TZeznawikJednaKwotaFrame* f = fx.Frame(cls, k);
    ASSERT_NE(f, nullptr);
    TZeznawikJednaKwotaItem* item = f->Item();
    EXPECT_EQ(item->NodeKogo(), k);
    // The expected answer is fetched from the node directly, not through the item's field, so the
    // two sides of the comparison below are found by separate routes.
    const TIntf<IZezField> model = c.Model(item->ZezNode());
    ASSERT_TRUE(model);
    TZeznawikField* field = item->Field(name);
    ASSERT_NE(field, nullptr);
    // Identity is compared, not value. Two unanswered fields could hold equal values, so a control
    // bound to the wrong answer might otherwise pass.
    EXPECT_EQ(field->ZezField().get(), model.get());
    EXPECT_EQ(field->Kogo(), k);
    // A name without an editor, such as CheckBox1, gives null here and must then be found as a
    // check box; a name that is neither fails in the other branch.
    if (TEdit* e = f->Edit(name)) {
      EXPECT_EQ(e->ZeznawikField(), field);
      EXPECT_EQ(e->FormulRequire(), k == kdMal ? c.Malzonek : c.Podatnik);
      EXPECT_EQ(e->ZeznawikControl()->FormulWillBeDeletedMessage, c.LiniowkaMessage
                                                                      ? kZeznawikLiniowkaWillBeDeletedMessage
                                                                      : TZeznawikControl::kFormulWillBeDeletedMessage);
    } else {
      TCheckBox* b = f->CheckBox(name);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->ZeznawikControl()->ZeznawikField(), field);
    }
  }
}

// Tests are named after the row, for example
// JednaKwota/Binding.EachControlIsBoundToItsAnswerAndMarkedWithThePersonsReturn/IKZEScale.
INSTANTIATE_TEST_SUITE_P(JednaKwota, Binding, testing::ValuesIn(kBindings),
                         [](const testing::TestParamInfo<TBindingCase>& i) { return std::string(i.param.Name); });

// The frames' shape: fields in creation order, the slider where the topic
// has one, the help entry.
struct TShapeCase {
  const char* Name;
  const char* ClassName;
  // The complete expected list: a field that is added, dropped or moved in the item makes the test
  // fail.
  std::vector<const char*> Fields;
  // This does not follow from the fields: IKZE has both Skala and Ryczalt but no slider.
  bool TrackBar;
  // The object name of the button, which differs between frames: HelpButton1 for NewTechnologies
  // and IKZE, HelpButton for the other rows.
  const char* HelpButton;
  const char* Analytic;
};

class Shape : public testing::TestWithParam<TShapeCase> {};

TEST_P(Shape, FieldsInCreationOrderTheSliderAndTheHelpEntry) {
  const TShapeCase& c = GetParam();
  TFixture fx;
  TZeznawikJednaKwotaFrame* f = fx.Frame(QString::fromLatin1(c.ClassName), kdPod);
  ASSERT_NE(f, nullptr);
  const auto& fields = f->Item()->NamedFields();
  // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(fields.size(), c.Fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].first, QLatin1String(c.Fields[i]));
    // The item offers its fields both with names and as a plain list, and the two must keep the
    // same order, because the same index has to reach the same field in each.
    EXPECT_EQ(f->Item()->ZeznawikFields()[i], fields[i].second);
  }
  EXPECT_EQ(f->TrackBar != nullptr, c.TrackBar);
  if (f->TrackBar) {
    // The slider must refer to the very editors the frame shows, one for each of the two amounts
    // it connects.
    EXPECT_EQ(f->TrackBar->EditSkala(), f->Edit(QStringLiteral("Skala")));
    EXPECT_EQ(f->TrackBar->EditRyczalt(), f->Edit(QStringLiteral("Ryczalt")));
  }
  EXPECT_EQ(f->HelpButton->objectName(), QLatin1String(c.HelpButton));
  // Asserted before the first controller is read, so an empty list ends the test instead of being
  // indexed.
  ASSERT_EQ(f->HelpButton->HelpControllers().size(), 1u);
  EXPECT_EQ(f->HelpButton->HelpControllers()[0]->Analytic, QLatin1String(c.Analytic));
  EXPECT_EQ(f->HelpButton->HelpControllers()[0]->Caption, QStringLiteral("Dodatkowe informacje"));
}

INSTANTIATE_TEST_SUITE_P(
    JednaKwota, Shape,
    testing::Values(TShapeCase{"Internet",
                               "TInternetZeznawikCollection",
                               {"Skala", "Ryczalt", "CheckBox1", "CheckBox2"},
                               true,
                               "HelpButton",
                               "PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"},
                    TShapeCase{"NewTechnologies",
                               "TNoweTechnologieZeznawikCollection",
                               {"Kwota"},
                               false,
                               "HelpButton1",
                               "PITO.Podatnik.PITO_Technologie.PITO_pp1Technologie.Kwota"},
                    TShapeCase{"IKZE",
                               "TIKZEZeznawikCollection",
                               {"Skala", "Ryczalt", "Liniowka"},
                               false,
                               "HelpButton1",
                               "PITO.Podatnik.PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE.Kwota"},
                    TShapeCase{"Pupils",
                               "TWyszkolenieUczniowZeznawikCollection",
                               {"Skala", "Ryczalt"},
                               true,
                               "HelpButton",
                               "PITO.Podatnik.PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow.Kwota"},
                    TShapeCase{"Refund",
                               "TZwrotNienalezniePobranychSwiadczenZeznawikCollection",
                               {"Skala", "Ryczalt"},
                               true,
                               "HelpButton",
                               "PITO.Podatnik.PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen.Kwota"},
                    TShapeCase{"Activation",
                               "TSkladkiSpolGospZeznawikCollection",
                               {"Skala", "Ryczalt"},
                               true,
                               "HelpButton",
                               "PITO.Podatnik.PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz.Kwota"}),
    [](const testing::TestParamInfo<TShapeCase>& i) { return std::string(i.param.Name); });

// An amount typed for a return the settlement lacks: the return question,
// then, declined, the loss message of that return and nothing written.
struct TReturnCase {
  const char* Name;
  const char* ClassName;
  const char* Control;
  const char* Question;
  // Caption of the button that answers the first question: "Tak" accepts creating the return,
  // "Nie" declines.
  const char* Answer;
  const char* Loss;  // nullptr: accepted, the amount is written
};

// Compared with the message box text character by character, including the \r\n pairs. These are
// narrow literals with Polish letters, so the test decodes them with fromUtf8.
const char* const kLiniowkaQuestion =
    "Odliczenie od podatku liniowego wymaga utworzenia zeznania PIT-36L.\r\n\r\nCzy utworzyć?";
const char* const kRyczaltQuestion = "Odliczenie od ryczałtu wymaga utworzenia zeznania PIT-28.\r\n\r\nCzy utworzyć?";

class ReturnQuestion : public testing::TestWithParam<TReturnCase> {};

// Covers acceptance too: a row whose Loss is null expects one question and the amount written, the
// others expect a second box and an empty field.
TEST_P(ReturnQuestion, DecliningLosesTheAmountWithTheReturnsMessage) {
  const TReturnCase& c = GetParam();
  // The taxpayer settles alone here, and the two assertions that follow confirm the starting point
  // of the rows: neither PIT-36L nor PIT-28 exists yet, which is what gives rise to the question.
  TFixture fx(rrPodatnika);
  TIntf<IDataTransferSet> set = fx.Z->ZeznawikIntf()->GetZestaw();
  ASSERT_FALSE(set->GetPIT36L(kogo_podatnika, false));
  ASSERT_FALSE(set->GetPIT28(kogo_podatnika, false));
  TZeznawikJednaKwotaFrame* f = fx.Frame(QString::fromLatin1(c.ClassName), kdPod);
  ASSERT_NE(f, nullptr);
  TEdit* e = f->Edit(QString::fromLatin1(c.Control));
  ASSERT_NE(e, nullptr);
  // The script must be in place before the amount is posted. Answers are queued in the order in
  // which the boxes appear.
  TMessageBoxScript script;
  script.Answer(QString::fromUtf8(c.Answer));
  // Declining raises a second box with the loss message, so those rows need one more answer.
  if (c.Loss) script.Answer(QStringLiteral("Ok"));
  // Setting the text only fills the editor. ConfirmAndPost then asks the question and reports
  // whether the amount reached the field.
  e->setText(QStringLiteral("150"));
  const bool written = e->ZeznawikControl()->ConfirmAndPost();
  // The exact count matters both ways: an extra box would be a change in behaviour, and a missing
  // one would make the indexing below invalid.
  ASSERT_EQ(script.Requests().size(), c.Loss ? 2 : 1);
  EXPECT_EQ(script.Requests()[0].Text, QString::fromUtf8(c.Question));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(written, c.Loss == nullptr);
  if (c.Loss) {
    EXPECT_EQ(script.Requests()[1].Text, QString::fromUtf8(c.Loss));
    EXPECT_TRUE(e->ZeznawikField()->IsEmpty());
  } else {
    // The typed text "150" arrives in the field as the number 150 once the return is accepted.
    EXPECT_EQ(e->ZeznawikField()->AsVariant().toDouble(), 150.0);
  }
}

// The loss text depends on the return: the flat-rate row speaks of the deduction from flat-rate
// tax, the lump-sum row of an attachment that cannot exist without its main return.
INSTANTIATE_TEST_SUITE_P(
    JednaKwota, ReturnQuestion,
    testing::Values(
        TReturnCase{"IKZEFlatRateDeclined", "TIKZEZeznawikCollection", "Liniowka", kLiniowkaQuestion, "Nie",
                    "Wybrano \"Nie\". Dane zostały utracone – odliczenie od podatku liniowego nie może "
                    "istnieć bez zeznania głównego."},
        TReturnCase{"IKZEFlatRateAccepted", "TIKZEZeznawikCollection", "Liniowka", kLiniowkaQuestion, "Tak", nullptr},
        TReturnCase{"InternetLumpSumDeclined", "TInternetZeznawikCollection", "Ryczalt", kRyczaltQuestion, "Nie",
                    "Wybrano \"Nie\". Dane zostały utracone – załącznik nie może istnieć bez zeznania "
                    "głównego."},
        TReturnCase{"PupilsLumpSumAccepted", "TWyszkolenieUczniowZeznawikCollection", "Ryczalt", kRyczaltQuestion,
                    "Tak", nullptr}),
    [](const testing::TestParamInfo<TReturnCase>& i) { return std::string(i.param.Name); });

TEST(JednaKwota, TheInternetLabelNamesThePersonOnce) {
  for (TKogoDane k : {kdPod, kdMal}) {
    TFixture fx;
    // Frame() returns the common base type, and the cast is needed to reach Label2 of the Internet
    // frame.
    auto* f = dynamic_cast<TZeznawikInternetFrame*>(fx.Frame(QStringLiteral("TInternetZeznawikCollection"), k));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Label2->text(),
              k == kdMal ? QStringLiteral("Małżonek korzystał z ulgi") : QStringLiteral("Podatnik korzystał z ulgi"));
  }
  // Without an item the taxpayer's word.
  TZeznawikInternetFrame bare;
  bare.SetZeznawikItem(nullptr);
  EXPECT_EQ(bare.Label2->text(), QStringLiteral("Podatnik korzystał z ulgi"));
}

TEST(JednaKwota, InternetWithBothAmountsEmptyGlowsAndStaysOpenKeepingTheTicks) {
  TFixture fx;
  auto* f = dynamic_cast<TZeznawikInternetFrame*>(fx.Frame(QStringLiteral("TInternetZeznawikCollection"), kdPod));
  ASSERT_NE(f, nullptr);
  TZeznawikJednaKwotaItem* item = f->Item();
  // Ticking a box modifies the item while both amounts stay empty, which is the state whose
  // acceptance must be refused.
  f->CheckBox1->click();
  ASSERT_TRUE(item->Field(QStringLiteral("CheckBox1"))->AsVariant().toBool());
  // Turns null by itself if the frame is destroyed, so the later check can detect a closed frame
  // without touching freed memory.
  QPointer<TZeznawikInternetFrame> alive(f);
  {
    // No answers are queued, as none should be needed: the refusal has to show on the frame itself
    // and raise no message box.
    TMessageBoxScript script;
    f->Accept();
    EXPECT_TRUE(script.Requests().isEmpty());
  }
  // Gives work that Accept may have queued a chance to run before the test checks that the frame
  // still exists.
  QCoreApplication::processEvents();
  ASSERT_FALSE(alive.isNull());
  EXPECT_FALSE(f->Accepted());
  // Both editors must glow, since an amount in either one would be enough.
  for (TEdit* e : {f->Edit(QStringLiteral("Skala")), f->Edit(QStringLiteral("Ryczalt"))}) {
    ASSERT_NE(e->Glow(), nullptr);
    EXPECT_TRUE(e->Glow()->Running());
  }
  // The refusal must not roll anything back: the tick stays in the check box and in the item's
  // field, and the item still counts as modified.
  EXPECT_TRUE(f->CheckBox1->isChecked());
  EXPECT_TRUE(item->Field(QStringLiteral("CheckBox1"))->AsVariant().toBool());
  EXPECT_TRUE(item->IsModified());

  // Accepting every open frame at once is refused the same way, silently.
  {
    TMessageBoxScript script;
    EXPECT_FALSE(fx.Z->AcceptAllModifiedItems(true));
    EXPECT_TRUE(script.Requests().isEmpty());
  }
  EXPECT_FALSE(f->Accepted());
  EXPECT_TRUE(f->LoopAcceptedAnimation());

  // One amount, even a lump sum only, lets the acceptance through.
  f->Edit(QStringLiteral("Ryczalt"))->setText(QStringLiteral("10"));
  // Skala is still empty at this point, so the 10 in Ryczalt alone has to satisfy the check.
  f->Accept();
  EXPECT_TRUE(f->Accepted());
}

TEST(JednaKwota, TheActivationCaptionEndsWithABlankItsItemCaptionDoesNot) {
  TFixture fx;
  for (TKogoDane k : {kdPod, kdMal}) {
    // The captions need the genitive form of the person's name.
    const QString who = k == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    TZeznawikCollection* c = fx.Collection(QStringLiteral("TSkladkiSpolGospZeznawikCollection"), k);
    ASSERT_NE(c, nullptr);
    // The comparison is exact, so the trailing blank counts: for kdPod the collection's caption is
    // "Składki dot. umowy aktywizacyjnej podatnika " and the item caption is the same without the
    // last character.
    EXPECT_EQ(c->Caption(), QStringLiteral("Składki dot. umowy aktywizacyjnej ") + who + QLatin1Char(' '));
    EXPECT_EQ(c->ItemCaption(), QStringLiteral("Składki dot. umowy aktywizacyjnej ") + who);
    // Both persons' collections share this menu number; the ActivationTaxpayer row of the link
    // table expects it too.
    EXPECT_EQ(c->MenuID(), 45);
  }
}

TEST(JednaKwota, AnItemTakesOnlyANodeOfItsOwnPerson) {
  TFixture fx;
  TZeznawikJednaKwotaItem* pod = fx.Item(QStringLiteral("TIKZEZeznawikCollection"), kdPod);
  ASSERT_NE(pod, nullptr);
  TIntf<IIKZECol> col = Supports<IIKZECol>(fx.Z->ZeznawikIntf()->GetIKZE());
  // Kept before the foreign node is offered, so that the test can tell afterwards whether the item
  // still holds the same node.
  TIntf<IZezNode> own = pod->ZezNode();
  TIntf<IZezNode> spouses(col->GetItemByKogoIntf(kdMal));
  // Uses the spouse's node if the collection already has one and adds it otherwise, so the test
  // does not depend on what the fixture created.
  if (!spouses) spouses = TIntf<IZezNode>(col->Add(kdMal));
  ASSERT_TRUE(spouses);
  // Offering the spouse's node to the taxpayer's item must change nothing. The collection applies
  // the same rule in LoadItem and returns null for a node of the other person.
  pod->AssignIntf(spouses);
  EXPECT_EQ(pod->ZezNode().get(), own.get());
  EXPECT_EQ(fx.Collection(QStringLiteral("TIKZEZeznawikCollection"), kdPod)->LoadItem(spouses), nullptr);
}

// Every deduction topic of the group opens by its link: the person's
// collection gets its item and the item its frame.
struct TLinkCase {
  const char* Name;
  // Passed to CreateFrameByGUID and then compared as plain text with the collection's GUID, so it
  // has to keep this form without braces or dashes.
  const char* GUID;
  int MenuID;
  // An expected result, not an input: the GUID alone has to lead to the right person's collection.
  TKogoDane Kogo;
  std::function<bool(TZeznawikBaseFrame*)> IsFrame;
};

// A null frame makes the cast give null and the predicate return false, so an item without a frame
// fails the test in the ordinary way. A class derived from TFrame would also be accepted.
template <class TFrame>
std::function<bool(TZeznawikBaseFrame*)> FrameIs() {
  return [](TZeznawikBaseFrame* f) { return dynamic_cast<TFrame*>(f) != nullptr; };
}

class Link : public testing::TestWithParam<TLinkCase> {};

TEST_P(Link, TheTopicsLinkOpensItsFrame) {
  const TLinkCase& c = GetParam();
  // Uses the base fixture directly because these links reach beyond the single-amount topics. One
  // call registers the whole group while the cleanup calls four unregister functions, so the two
  // sides have to be kept in step.
  zwktopic_test::TTopicFixture fx(
      rrMalzonkowRazem, [] { RegisterZeznawikOdliczenia(); },
      [] {
        UnregisterZeznawikRehabilitacja();
        UnregisterZeznawikOdliczeniaJednejKwoty();
        UnregisterZeznawikUlgaAbolicyjna();
        UnregisterZeznawikInneOdliczenia();
      });
  // The result is checked just for success, so the opened collection is looked up again below by
  // the same GUID.
  ASSERT_TRUE(fx.Z->CreateFrameByGUID(QString::fromLatin1(c.GUID)));
  TZeznawikCollection* opened = nullptr;
  for (TZeznawikCollection* col : fx.Z->Collections())
    if (col->GUID() == QLatin1String(c.GUID)) opened = col;
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->MenuKogo(), c.Kogo);
  EXPECT_EQ(opened->MenuID(), c.MenuID);
  // Opening must leave exactly one item, and the check has to come before Item(0) is read.
  ASSERT_EQ(opened->Count(), 1);
  EXPECT_TRUE(c.IsFrame(opened->Item(0)->ZeznawikFrame()));
}

// The rows take the menu numbers 38 to 47 once each, five of them for the spouse and five for the
// taxpayer, so each topic's link is tried for one person.
INSTANTIATE_TEST_SUITE_P(JednaKwota, Link,
                         testing::Values(TLinkCase{"RehabilitationSpouse", "7EF15BC5CDD94414B615D792C84D5F01", 38,
                                                   kdMal, FrameIs<TZeznawikRehabilitacjaFrame>()},
                                         TLinkCase{"InternetTaxpayer", "960AA55F84F64BA292B8B3C3B5CBFE51", 39, kdPod,
                                                   FrameIs<TZeznawikInternetFrame>()},
                                         TLinkCase{"AbolitionTaxpayer", "45332B7C726B4E9EB00B57A762D5F86E", 40, kdPod,
                                                   FrameIs<TZeznawikUlgaAbolicyjnaFrame>()},
                                         TLinkCase{"RefundSpouse", "97F2A2A28ECF4032BE9FA978D9F9A35F", 41, kdMal,
                                                   FrameIs<TZeznawikZwrotNienalezniePobranychSwiadczenFrame>()},
                                         TLinkCase{"NewTechnologiesSpouse", "BC12A168A93546A8B708E3E8729F4ADE", 42,
                                                   kdMal, FrameIs<TNoweTechnologieFrame>()},
                                         TLinkCase{"IKZETaxpayer", "715EA63579EC4FC7BD5DBA88D9E4BB23", 43, kdPod,
                                                   FrameIs<TZeznawikIKZEFrame>()},
                                         TLinkCase{"PupilsSpouse", "DC2547DD2795426D8FDDAAB1BFCB0DFC", 44, kdMal,
                                                   FrameIs<TZeznawikWyszkolenieUczniowFrame>()},
                                         TLinkCase{"ActivationTaxpayer", "C06F7866AA874671B73E7D4167456CBF", 45, kdPod,
                                                   FrameIs<TZeznawikSkladkiSpolGospFrame>()},
                                         TLinkCase{"FromIncomeSpouse", "9FF0CDB064B7433592A5797288E4AD71", 46, kdMal,
                                                   FrameIs<TZeznawikInneOdliczeniaOdDochoduFrame>()},
                                         TLinkCase{"FromTaxTaxpayer", "2F8385A4FB0D4EB2AE37CBD166627B0C", 47, kdPod,
                                                   FrameIs<TZeznawikInneOdliczeniaOdPodatkuFrame>()}),
                         [](const testing::TestParamInfo<TLinkCase>& i) { return std::string(i.param.Name); });

}  // namespace uZeznawikOdliczeniaJednejKwotyFrame_test
