/*
 * Tests four income topics (pension, authors' rights, sale of things, other sources), each at home
 * and abroad, through one common view. A function per topic opens an item and its frame and lists
 * control, field and model answer in creation order as a TView; the parameterized tests then check
 * binding, tree caption, contributions button and acceptance without knowing the topic. Tests of a
 * single topic cover its layout, its advances buttons and its help entries. Buttons that open a
 * modal form are clicked with a timer already waiting, which reads the form and closes it so that
 * the click can return.
 */
#include "questionnaire/ui/topics/uZeznawikEmeryturaFrame.h"
#include "questionnaire/ui/topics/uZeznawikInneZrodlaFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdplatneZbycieRzeczyFrame.h"
#include "questionnaire/ui/topics/uZeznawikPrawaAutorskieFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

namespace uZeznawikZrodloFrame_test {

using namespace uZeznawik;
using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using T = TZaliczkiSkalaShowModalType;

// Kept at namespace scope so that the unregister function, a lambda without captures, can name it.
const QString kZaliczkiClass = QStringLiteral("TZeznawikZaliczkiSkalaCollection");

// A joint settlement under a controller with the four topics, the scale
// advances and the contributions, over the real questionnaire model.
struct TFixture : zwktopic_test::TTopicFixture {
  TFixture()
      : TTopicFixture(
            rrMalzonkowRazem,
            [] {
              RegisterZeznawikZrodla();
              RegisterZeznawikZaliczkiSkala();
              RegisterZeznawikSkladkiZUS();
            },
            [] {
              UnregisterZeznawikZrodla();
              UnregisterZeznawikTopic(kZaliczkiClass);
              UnregisterZeznawikSkladkiZUS();
            },
            false, 900) {}

  // The taxpayer's first item of the topic's collection and its frame.
  template <class TCollection, class TItem>
  TItem* Item(bool Polska) const {
    auto* c = zwktopic_test::PersonsCollection<TCollection>(Polska ? Z->PrzychodyPolska : Z->PrzychodyZagranica, kdPod);
    return zwktopic_test::FirstItem<TItem>(c);
  }
};

// An edit holds its field itself, while a check box reaches it through its ZeznawikControl. For
// another kind of control the result is null, which fails the comparison with the expected field.
TZeznawikField* FieldOf(QWidget* Control) {
  if (auto* e = dynamic_cast<TEdit*>(Control)) return e->ZeznawikField();
  if (auto* b = dynamic_cast<TCheckBox*>(Control)) return b->ZeznawikControl()->ZeznawikField();
  return nullptr;
}

// One bound field: the frame's control, the item's field, the model answer
// it mirrors.
struct TBound {
  QWidget* Control;
  TZeznawikField* Field;
  TIntf<IZezField> Answer;
};

// An item of a topic and variant, its frame and its fields in creation
// order.
struct TView {
  TZeznawikZrodloItem* Item = nullptr;
  TZeznawikZrodloFrame* Frame = nullptr;
  std::vector<TBound> Bound;
};

// Brings answers of different interface types to IZezField, so that one TBound list can hold them
// and their pointers can be compared with the fields' own.
template <class A>
TIntf<IZezField> F(const TIntf<A>& Answer) {
  return TIntf<IZezField>(Answer);
}

// The two variants share no bound field: four at home, six abroad, each read through its own model
// interface. The order must be the one in which the item creates its fields, because the binding
// test compares by index and expects the control's Tag to be the index plus one.
TView Emerytura(TFixture& fx, bool Polska) {
  auto* i = fx.Item<TZeznawikEmeryturaCollection, TZeznawikEmeryturaItem>(Polska);
  auto* f = zwktopic_test::FrameOf<TZeznawikEmeryturaFrame>(i);
  if (!i || !f) return {};
  if (Polska) {
    auto n = Supports<IEmeryturaPolska>(i->ZezNode());
    return {i, f,
            {{f->Przychod, i->Przychod, F(n->GetPrzychod())},
             {f->NieubruttowionaPolska, i->NieubruttowionaPolska, F(n->GetNieubruttowiona())},
             {f->UbruttowionaPolska, i->UbruttowionaPolska, F(n->GetUbruttowiona())},
             {f->Zaliczka, i->Zaliczka, F(n->GetZaliczka())}}};
  }
  auto n = Supports<IEmeryturaZagranica>(i->ZezNode());
  return {i, f,
          {{f->Kraj, i->Kraj, F(n->GetKraj())},
           {f->Proporcja, i->Proporcja, F(n->GetProporcja())},
           {f->Progresja, i->Progresja, F(n->GetProgresja())},
           {f->nieubruttowionaZagranica, i->NieubruttowionaZagranica, F(n->GetNieubruttowiona())},
           {f->UbruttowionaZagranica, i->UbruttowionaZagranica, F(n->GetUbruttowiona())},
           {f->Podatek, i->Podatek, F(n->GetPodatek())}}};
}

// Four fields are common and come first; the variant's own follow, three at home and ten abroad,
// which makes 7 or 14 in all. A new field has to be entered at the place where the item creates
// it, not simply at the end.
TView PrawaAutorskie(TFixture& fx, bool Polska) {
  auto* i = fx.Item<TZeznawikPrawaAutorskieCollection, TZeznawikPrawaAutorskieItem>(Polska);
  auto* f = zwktopic_test::FrameOf<TZeznawikPrawaAutorskieFrame>(i);
  if (!i || !f) return {};
  auto n = Supports<IPrawaAutorskie>(i->ZezNode());
  TView v{i,
          f,
          {{f->Przychod, i->Przychod, F(n->GetPrzychod())},
           {f->Przychod50Proc, i->Przychod50Proc, F(n->GetPrzychod50Proc())},
           {f->Koszty, i->Koszty, F(n->GetKoszty())},
           {f->Koszty50Proc, i->Koszty50Proc, F(n->GetKoszty50Proc())}}};
  if (Polska) {
    // The variant's interface is asked from the common node, so both describe the same model
    // entry.
    auto p = Supports<IPrawaAutorskiePolska>(n);
    v.Bound.insert(v.Bound.end(), {{f->Dochod, i->Dochod, F(p->GetDochod())},
                                   {f->Strata, i->Strata, F(p->GetStrata())},
                                   {f->Zaliczka, i->Zaliczka, F(p->GetZaliczka())}});
    return v;
  }
  auto z = Supports<IPrawaAutorskieZagranica>(n);
  v.Bound.insert(v.Bound.end(), {{f->Kraj, i->Kraj, F(z->GetKraj())},
                                 {f->Proporcja, i->Proporcja, F(z->GetProporcja())},
                                 {f->Progresja, i->Progresja, F(z->GetProgresja())},
                                 {f->Podatek, i->Podatek, F(z->GetPodatek())},
                                 {f->UlgaAbolObliczanie, i->UlgaAbolObliczanie, F(z->GetUlgaAbolObliczanie())},
                                 {f->UlgaAbolPrzychod, i->UlgaAbolPrzychod, F(z->GetUlgaAbolPrzychod())},
                                 {f->UlgaAbolPrzychod50Proc, i->UlgaAbolPrzychod50Proc, F(z->GetUlgaAbolPrzychod50Proc())},
                                 {f->UlgaAbolKoszty, i->UlgaAbolKoszty, F(z->GetUlgaAbolKoszty())},
                                 {f->UlgaAbolKoszty50Proc, i->UlgaAbolKoszty50Proc, F(z->GetUlgaAbolKoszty50Proc())},
                                 {f->UlgaAbolPodatek, i->UlgaAbolPodatek, F(z->GetUlgaAbolPodatek())}});
  return v;
}

// The sale of things and the other sources: the foreign fields first.
template <class TCollection, class TItem, class TFrame, class ZIntf>
TView PrzychodKoszty(TFixture& fx, bool Polska) {
  auto* i = fx.template Item<TCollection, TItem>(Polska);
  auto* f = zwktopic_test::FrameOf<TFrame>(i);
  if (!i || !f) return {};
  TView v{i, f, {}};
  if (!Polska) {
    auto z = Supports<ZIntf>(i->ZezNode());
    v.Bound = {{f->Kraj, i->Kraj, F(z->GetKraj())},
               {f->Proporcja, i->Proporcja, F(z->GetProporcja())},
               {f->Progresja, i->Progresja, F(z->GetProgresja())},
               {f->Podatek, i->Podatek, F(z->GetPodatek())}};
  }
  return v;
}

// Gives two fields at home and six abroad. If the helper returned an empty view, the casts of its
// null pointers are null too, so the check below also covers that case.
TView OdplatneZbycieRzeczy(TFixture& fx, bool Polska) {
  TView v = PrzychodKoszty<TZeznawikOdplatneZbycieRzeczyCollection, TZeznawikOdplatneZbycieRzeczyItem,
                           TZeznawikOdplatneZbycieRzeczyFrame, IOdplatneZbycieRzeczyArt10Zagranica>(fx, Polska);
  auto* i = dynamic_cast<TZeznawikOdplatneZbycieRzeczyItem*>(v.Item);
  auto* f = dynamic_cast<TZeznawikOdplatneZbycieRzeczyFrame*>(v.Frame);
  if (!i || !f) return {};
  auto n = Supports<IOdplatneZbycieRzeczyArt10>(i->ZezNode());
  v.Bound.insert(v.Bound.end(), {{f->Przychod, i->Przychod, F(n->GetPrzychod())},
                                 {f->Koszty, i->Koszty, F(n->GetKoszty())}});
  return v;
}

// Differs from the sale of things by the advance, which is bound in both variants: three fields at
// home, seven abroad. Abroad the control is hidden but still bound, so it belongs in the list.
TView InneZrodla(TFixture& fx, bool Polska) {
  TView v = PrzychodKoszty<TZeznawikInneZrodlaCollection, TZeznawikInneZrodlaItem, TZeznawikInneZrodlaFrame,
                           IInneZrodlaZagranica>(fx, Polska);
  auto* i = dynamic_cast<TZeznawikInneZrodlaItem*>(v.Item);
  auto* f = dynamic_cast<TZeznawikInneZrodlaFrame*>(v.Frame);
  if (!i || !f) return {};
  auto n = Supports<IInneZrodla>(i->ZezNode());
  v.Bound.insert(v.Bound.end(), {{f->Przychod, i->Przychod, F(n->GetPrzychod())},
                                 {f->Koszty, i->Koszty, F(n->GetKoszty())},
                                 {f->Zaliczka, i->Zaliczka, F(n->GetZaliczka())}});
  return v;
}

// One topic in one variant. Open and Skladki must speak of the same frame class, since the button
// is fetched by an unchecked cast. TreeCaption is not read for a foreign item, whose tree entry is
// made from the country.
struct TTopicCase {
  const char* Name;
  std::function<TView(TFixture&, bool)> Open;
  bool Polska;
  // The domestic tree entry.
  const char* TreeCaption;
  // The contributions button of the variant.
  std::function<uZeznawikControls::TSpeedButton*(TZeznawikZrodloFrame*)> Skladki;
};

// Wraps a member pointer so that buttons of different frame classes fit one function type. The
// static_cast relies on the caller passing a frame of class TFrame; a wrong pairing in kTopics
// would not be noticed here.
template <class TFrame>
std::function<uZeznawikControls::TSpeedButton*(TZeznawikZrodloFrame*)> Button(
    uZeznawikControls::TSpeedButton* TFrame::* Member) {
  return [Member](TZeznawikZrodloFrame* f) { return static_cast<TFrame*>(f)->*Member; };
}

// Home and abroad alternate, so the foreign rows have odd indices; the acceptance table picks 1,
// 3, 5 and 7, and a row put in between would shift them. The pension is the topic with a separate
// contributions button for each variant; the others use SpeedButton1 for both.
const TTopicCase kTopics[] = {
    {"PensionAtHome", Emerytura, true, "Emerytura podatnika", Button(&TZeznawikEmeryturaFrame::SpeedButton1)},
    {"PensionAbroad", Emerytura, false, "", Button(&TZeznawikEmeryturaFrame::SpeedButton2)},
    {"AuthorsRightsAtHome", PrawaAutorskie, true, "Prawa autorskie podatnika",
     Button(&TZeznawikPrawaAutorskieFrame::SpeedButton1)},
    {"AuthorsRightsAbroad", PrawaAutorskie, false, "", Button(&TZeznawikPrawaAutorskieFrame::SpeedButton1)},
    {"SaleOfThingsAtHome", OdplatneZbycieRzeczy, true, "Odpłatne zbycie rzeczy podatnika",
     Button(&TZeznawikOdplatneZbycieRzeczyFrame::SpeedButton1)},
    {"SaleOfThingsAbroad", OdplatneZbycieRzeczy, false, "", Button(&TZeznawikOdplatneZbycieRzeczyFrame::SpeedButton1)},
    {"OtherSourcesAtHome", InneZrodla, true, "Inne źródła podatnika", Button(&TZeznawikInneZrodlaFrame::SpeedButton1)},
    {"OtherSourcesAbroad", InneZrodla, false, "", Button(&TZeznawikInneZrodlaFrame::SpeedButton1)},
};

// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// its raw bytes.
void PrintTo(const TTopicCase& c, std::ostream* os) { *os << c.Name; }

std::string CaseName(const testing::TestParamInfo<TTopicCase>& i) { return i.param.Name; }

class ZrodloTopic : public testing::TestWithParam<TTopicCase> {};

TEST_P(ZrodloTopic, EveryFieldMirrorsItsModelAnswerInCreationOrderAndIsBoundToItsControl) {
  TFixture fx;
  TView v = GetParam().Open(fx, GetParam().Polska);
  ASSERT_NE(v.Item, nullptr);
  ASSERT_NE(v.Frame, nullptr);
  EXPECT_EQ(v.Item->Zagranica(), !GetParam().Polska);
  // The sizes must agree before the loop, which uses one index for both lists. It also catches a
  // field of the item that the view does not list.
  ASSERT_EQ(v.Item->ZeznawikFields().size(), v.Bound.size());
  for (std::size_t n = 0; n < v.Bound.size(); ++n) {
    const TBound& b = v.Bound[n];
    SCOPED_TRACE(b.Control->objectName().toStdString());
    EXPECT_EQ(v.Item->ZeznawikFields()[n], b.Field);
    ASSERT_NE(b.Field, nullptr);
    // Compares the pointers: the field has to mirror this very answer, not one that happens to
    // hold an equal value.
    EXPECT_EQ(b.Field->ZezField().get(), b.Answer.get());
    EXPECT_EQ(FieldOf(b.Control), b.Field);
    // The focus goes in field order.
    EXPECT_EQ(b.Control->property("Tag").toInt(), int(n) + 1);
  }
  // The foreign block shows only for a foreign item.
  EXPECT_EQ(v.Frame->Kraj->isVisibleTo(v.Frame), !GetParam().Polska);
  EXPECT_TRUE(v.Frame->Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled);
}

TEST_P(ZrodloTopic, TheTreeEntryReadsTheCaptionAtHomeAndTheCountryAbroadFollowingItsChanges) {
  TFixture fx;
  std::vector<TZeznawikItem*> updated;
  // Takes the place of the controller's hook and notes the items whose tree entry is to be
  // redrawn.
  fx.Z->UpdateTreeItem = [&](TZeznawikItem* i) { updated.push_back(i); };
  TView v = GetParam().Open(fx, GetParam().Polska);
  ASSERT_NE(v.Item, nullptr);
  if (GetParam().Polska) {
    EXPECT_EQ(v.Item->TreeItemCaption(), QString::fromUtf8(GetParam().TreeCaption));
    // A domestic item has no country field at all, so code shared by the variants must test Kraj
    // before using it.
    EXPECT_EQ(v.Item->Kraj, nullptr);
    return;
  }
  EXPECT_EQ(v.Item->TreeItemCaption(), QStringLiteral("Przychód"));
  for (const char* kraj : {" Niemcy ", "Austria"}) {
    // Emptied on each pass, so that an update caused by the first country cannot stand in for the
    // second.
    updated.clear();
    v.Item->Kraj->SetAsText(QString::fromLatin1(kraj));
    fx.Z->UpdateControls();
    // " Niemcy " must give "Przychód", a line break and "Niemcy": the blanks are dropped in the
    // caption.
    EXPECT_EQ(v.Item->TreeItemCaption(), QStringLiteral("Przychód\r\n") + QString::fromLatin1(kraj).trimmed());
    EXPECT_NE(std::find(updated.begin(), updated.end(), v.Item), updated.end());
  }
}

TEST_P(ZrodloTopic, TheContributionsButtonOpensTheContributionsFocusedOnTheScale) {
  TFixture fx;
  TView v = GetParam().Open(fx, GetParam().Polska);
  ASSERT_NE(v.Frame, nullptr);
  uZeznawikControls::TSpeedButton* b = GetParam().Skladki(v.Frame);
  ASSERT_NE(b, nullptr);
  // The button has to be in the frame's list of controls, not just exist as a member.
  EXPECT_TRUE(v.Frame->ControlList().contains(b));
  bool shown = false;
  // Starts with a value other than the expected one, so that Skala can only come from the form
  // that was opened.
  TSkladkiZUSFocusType focus = TSkladkiZUSFocusType::Ryczalt;
  TZeznawikItem* owner = nullptr;
  // Set up before the click, since OnClick does not return while the modal form is open; the
  // function runs inside that form's event loop. It closes the window even if the contributions
  // frame was not found, otherwise the test would hang.
  QTimer::singleShot(30, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (auto* f = dynamic_cast<TZeznawikSkladkiZUSFrame*>(c)) {
        shown = true;
        focus = f->Item()->SkladkiZUSFocusType;
        // The contributions item must have the topic's item as its owner; another owner is turned
        // into null and fails the comparison below.
        owner = f->Item()->Owner() == v.Item ? v.Item : nullptr;
      }
    w->close();
  });
  b->OnClick();
  EXPECT_TRUE(shown);
  EXPECT_EQ(focus, TSkladkiZUSFocusType::Skala);
  EXPECT_EQ(owner, v.Item);
}

INSTANTIATE_TEST_SUITE_P(Topics, ZrodloTopic, testing::ValuesIn(kTopics), CaseName);

// --- the foreign acceptance ---------------------------------------------------------------------------

struct TAcceptCase {
  const char* Name;
  const char* Kraj;
  bool Proporcja, Progresja;
  bool LoopAcceptedAnimation;
  bool Accepted;
  bool Message;
};

// Trimming and case do not save Poland: "  pOLSKA " is refused. A blank country is refused in both
// modes, with a message when LoopAcceptedAnimation is off and without one when it is on. Either
// method alone is enough for another country.
const TAcceptCase kAccepts[] = {
    {"PolandAnyCaseWithBlanks", "  pOLSKA ", true, false, false, false, false},
    {"BlankCountry", "  ", false, true, false, false, true},
    {"BlankCountryWhileAcceptingAll", "", false, true, true, false, false},
    {"NoMethod", "Niemcy", false, false, false, false, false},
    {"CountryAndProgression", "Niemcy", false, true, false, true, false},
    {"CountryAndProportional", "Niemcy", true, false, false, true, false},
};

void PrintTo(const TAcceptCase& c, std::ostream* os) { *os << c.Name; }

// Crosses the foreign topics with the acceptance rows, 4 times 6 cases, because the rule must be
// the same whichever frame applies it.
class ZrodloAccept : public testing::TestWithParam<std::tuple<TTopicCase, TAcceptCase>> {};

TEST_P(ZrodloAccept, AForeignItemNeedsACountryOtherThanPolandAndAMethodAndARefusalKeepsTheTypedValues) {
  const auto& [topic, c] = GetParam();
  TFixture fx;
  TView v = topic.Open(fx, false);
  ASSERT_NE(v.Frame, nullptr);
  // The methods come from the model, the country and an amount are typed.
  for (const TBound& b : v.Bound) {
    // Each of the two boxes is recognised by its control, as its position in Bound differs between
    // the topics.
    if (b.Control == v.Frame->Proporcja) b.Field->SetAsVariant(c.Proporcja);
    if (b.Control == v.Frame->Progresja) b.Field->SetAsVariant(c.Progresja);
  }
  fx.Z->UpdateControls();
  // Ends up as the last bound edit that is neither the country nor hidden itself. For the other
  // sources that is Koszty, since the advance, listed last, is hidden abroad.
  TEdit* amount = nullptr;
  for (const TBound& b : v.Bound)
    if (auto* e = dynamic_cast<TEdit*>(b.Control); e && e != v.Frame->Kraj && !e->isHidden()) amount = e;
  ASSERT_NE(amount, nullptr);
  // Both texts go into the controls, not into the fields, so the comparison after a refusal is
  // with what the user typed.
  v.Frame->Kraj->setText(QString::fromUtf8(c.Kraj));
  amount->setText(QStringLiteral("123,45"));
  v.Frame->SetLoopAcceptedAnimation(c.LoopAcceptedAnimation);
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  v.Frame->Accept();
  EXPECT_EQ(v.Frame->Accepted(), c.Accepted);
  ASSERT_EQ(script.Requests().size(), c.Message ? 1 : 0);
  if (c.Message) {
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pole \"Kraj\" nie może być puste."));
  }
  // An accepted frame is not examined further; the promise to keep the text concerns a refusal.
  if (!c.Accepted) {
    EXPECT_EQ(v.Frame->Kraj->text(), QString::fromUtf8(c.Kraj));
    EXPECT_EQ(amount->text(), QStringLiteral("123,45"));
    // The country pulses; its loop ends once a warning was due.
    const bool krajWrong = QString::fromUtf8(c.Kraj).trimmed().isEmpty() ||
                           QString::fromUtf8(c.Kraj).trimmed().toUpper() == QStringLiteral("POLSKA");
    // A missing method alone must not mark the country: NoMethod is refused with "Niemcy" and
    // expects no glow here.
    EXPECT_EQ(v.Frame->Kraj->Glow() != nullptr, krajWrong);
  }
}

// The name joins both parts, as in PensionAbroad_NoMethod, which keeps it unique across the
// product.
INSTANTIATE_TEST_SUITE_P(
    Table, ZrodloAccept,
    testing::Combine(testing::Values(kTopics[1], kTopics[3], kTopics[5], kTopics[7]), testing::ValuesIn(kAccepts)),
    [](const testing::TestParamInfo<std::tuple<TTopicCase, TAcceptCase>>& i) {
      return std::string(std::get<0>(i.param).Name) + "_" + std::get<1>(i.param).Name;
    });

// Nothing is filled in before Accept, so an empty domestic item has to pass too. The foreign rows
// are skipped, as they have the rules tested above.
TEST(Zrodlo, ADomesticItemIsAcceptedWithoutAnyCheck) {
  for (const TTopicCase& t : kTopics) {
    if (!t.Polska) continue;
    SCOPED_TRACE(t.Name);
    TFixture fx;
    TView v = t.Open(fx, true);
    ASSERT_NE(v.Frame, nullptr);
    TMessageBoxScript script;
    v.Frame->Accept();
    EXPECT_TRUE(v.Frame->Accepted());
    EXPECT_TRUE(script.Requests().isEmpty());
  }
}

// --- the pension --------------------------------------------------------------------------------------

TEST(Emerytura, ProportionalDeductionShowsTheGrossedUpAmountAndTheTaxMovesTheButtonsDownAndMakesTheBlockTaller) {
  TFixture fx;
  TView v = Emerytura(fx, false);
  auto* f = dynamic_cast<TZeznawikEmeryturaFrame*>(v.Frame);
  auto* i = dynamic_cast<TZeznawikEmeryturaItem*>(v.Item);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->lPolska->isHidden());
  EXPECT_TRUE(f->LayoutTopText->isHidden());
  EXPECT_FALSE(f->lZagranica->isHidden());
  // EditTop, ButtonsTop and Layout2 are the expected positions and height in pixels for one
  // setting of Proporcja.
  struct TState {
    bool Proporcja;
    int EditTop, ButtonsTop, Layout2;
  };
  int compactHeight = 0, compactBlock = 0;
  // With the deduction on, the three values each grow by 32: 33 to 65, 63 to 95, 93 to 125. The
  // first state is repeated at the end to show that the growth is taken back and does not add up
  // over several updates.
  for (TState s : {TState{false, 33, 63, 93}, TState{true, 65, 95, 125}, TState{false, 33, 63, 93}}) {
    SCOPED_TRACE(s.Proporcja);
    i->Proporcja->SetAsVariant(s.Proporcja);
    fx.Z->UpdateControls();
    // The casts give the braced list one element type, which the loop needs. These controls appear
    // and disappear as a group.
    for (QWidget* w : {static_cast<QWidget*>(f->UbruttowionaZagranica), static_cast<QWidget*>(f->Podatek),
                       static_cast<QWidget*>(f->HelpButton6), static_cast<QWidget*>(f->Label8),
                       static_cast<QWidget*>(f->LInfo4), static_cast<QWidget*>(f->Label22),
                       static_cast<QWidget*>(f->LInfo8), f->Rectangle1, static_cast<QWidget*>(f->Label1),
                       static_cast<QWidget*>(f->LInfo3), static_cast<QWidget*>(f->HelpButton5)})
      EXPECT_EQ(w->isHidden(), !s.Proporcja);
    EXPECT_FALSE(f->nieubruttowionaZagranica->isHidden());
    EXPECT_EQ(f->nieubruttowionaZagranica->y(), s.EditTop);
    EXPECT_EQ(f->RectangleZaliczki->y(), s.ButtonsTop);
    EXPECT_EQ(f->RectangleSkladki2->y(), s.ButtonsTop);
    EXPECT_EQ(f->Layout2->height(), s.Layout2);
    // The compact sizes are taken once, in the first pass; 0 means not measured yet. The third
    // pass is then held against the first one and not against itself.
    if (!s.Proporcja && !compactHeight) {
      compactHeight = f->height();
      compactBlock = f->lZagranica->height();
    }
    // The block and the frame grow by the rows' 32 pixels.
    EXPECT_EQ(f->lZagranica->height(), compactBlock + (s.Proporcja ? 32 : 0));
    EXPECT_EQ(f->height(), compactHeight + (s.Proporcja ? 32 : 0));
  }
}

// P, N, U and Z tell whether Przychod, NieubruttowionaPolska, UbruttowionaPolska and Zaliczka are
// filled, in this order, as the test below pairs them.
struct TSetCase {
  const char* Name;
  bool P, N, U, Z;
  TZaliczkiSkalaShowModalTypes Expect;
};

// EmeryturaKraj is asked when the revenue is filled or when nothing is. InneZrodla is left out
// just where the revenue stands alone or with the advance. So an advance by itself gives
// InneZrodla, and revenue with a grossed-up amount gives both. ZaliczkiArt44ust1a is in all of the
// rows.
const TSetCase kSets[] = {
    {"Nothing", false, false, false, false, {T::EmeryturaKraj, T::InneZrodla, T::ZaliczkiArt44ust1a}},
    {"RevenueOnly", true, false, false, false, {T::EmeryturaKraj, T::ZaliczkiArt44ust1a}},
    {"RevenueAndAdvance", true, false, false, true, {T::EmeryturaKraj, T::ZaliczkiArt44ust1a}},
    {"NotGrossedUpOnly", false, true, false, false, {T::InneZrodla, T::ZaliczkiArt44ust1a}},
    {"GrossedUpOnly", false, false, true, false, {T::InneZrodla, T::ZaliczkiArt44ust1a}},
    {"AdvanceOnly", false, false, false, true, {T::InneZrodla, T::ZaliczkiArt44ust1a}},
    {"RevenueAndGrossedUp", true, false, true, false, {T::EmeryturaKraj, T::InneZrodla, T::ZaliczkiArt44ust1a}},
};

void PrintTo(const TSetCase& c, std::ostream* os) { *os << c.Name; }

class EmeryturaZaliczki : public testing::TestWithParam<TSetCase> {};

// The modal advances a button opens: the sections asked and the person.
struct TModal {
  bool Shown = false;
  TZaliczkiSkalaShowModalTypes Types;
  TKogoDane Kogo = kdUndef;
};

// Clicks a button that opens the modal advances and returns what the form was asked for. The timer
// is set before the click because OnClick blocks; closing the window lets it return. Shown stays
// false if the window holds no advances frame with an item.
TModal ClickZaliczki(uZeznawikControls::TSpeedButton* Button) {
  TModal m;
  QTimer::singleShot(30, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (auto* f = dynamic_cast<TZeznawikZaliczkiSkalaFrame*>(c); f && f->Item()) {
        m.Shown = true;
        m.Types = f->Item()->ZaliczkiShowModalTypes();
        m.Kogo = f->Item()->ModelKogo();
      }
    w->close();
  });
  Button->OnClick();
  return m;
}

// Tries the rule twice: first as a plain function of four flags, then through the button, where
// the flags have to be derived from the filled fields.
TEST_P(EmeryturaZaliczki, TheDomesticButtonAsksTheSectionsByTheAmountsFilled) {
  const TSetCase& c = GetParam();
  EXPECT_EQ(EmeryturaZaliczkiTypes(c.P, c.N, c.U, c.Z), c.Expect);
  TFixture fx;
  TView v = Emerytura(fx, true);
  auto* f = dynamic_cast<TZeznawikEmeryturaFrame*>(v.Frame);
  auto* i = dynamic_cast<TZeznawikEmeryturaItem*>(v.Item);
  ASSERT_NE(f, nullptr);
  const std::pair<bool, TZeznawikField*> amounts[] = {
      {c.P, i->Przychod}, {c.N, i->NieubruttowionaPolska}, {c.U, i->UbruttowionaPolska}, {c.Z, i->Zaliczka}};
  // Fields that are not filled are left untouched rather than set to zero, so the test says
  // nothing about an amount of 0.
  for (const auto& [filled, field] : amounts)
    if (filled) field->SetAsText(QStringLiteral("100,00"));
  fx.Z->UpdateControls();
  const TModal m = ClickZaliczki(f->SpeedButton5);
  EXPECT_TRUE(m.Shown);
  EXPECT_EQ(m.Types, c.Expect);
  EXPECT_EQ(m.Kogo, kdPod);
}

INSTANTIATE_TEST_SUITE_P(Table, EmeryturaZaliczki, testing::ValuesIn(kSets),
                         [](const testing::TestParamInfo<TSetCase>& i) { return std::string(i.param.Name); });

// Abroad the set is fixed: no amount is entered here, yet EmeryturaKraj is not asked, unlike for
// an empty pension at home.
TEST(Zrodlo, TheForeignZaliczkiButtonsOfPensionAndOtherSourcesAskOtherSourcesAndArt44Ust1a) {
  const TZaliczkiSkalaShowModalTypes expect{T::InneZrodla, T::ZaliczkiArt44ust1a};
  {
    TFixture fx;
    auto* f = dynamic_cast<TZeznawikEmeryturaFrame*>(Emerytura(fx, false).Frame);
    ASSERT_NE(f, nullptr);
    const QList<QWidget*>& l = f->ControlList();
    // Guards the slice below, which takes the last four entries. They are compared in order, so
    // the advances button has to come before the contributions buttons.
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l.mid(l.size() - 4),
              (QList<QWidget*>{f->SpeedButton4, f->SpeedButton1, f->SpeedButton2, f->SpeedButton5}));
    const TModal m = ClickZaliczki(f->SpeedButton4);
    EXPECT_TRUE(m.Shown);
    EXPECT_EQ(m.Types, expect);
  }
  {
    TFixture fx;
    auto* f = dynamic_cast<TZeznawikInneZrodlaFrame*>(InneZrodla(fx, false).Frame);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->RectangleZaliczki->isHidden());
    const TModal m = ClickZaliczki(f->SpeedButton4);
    EXPECT_TRUE(m.Shown);
    EXPECT_EQ(m.Types, expect);
  }
}

// --- authors' rights ----------------------------------------------------------------------------------

TEST(PrawaAutorskie, ProportionalDeductionShowsTheTaxAndTheReliefBlockWhoseAmountsGoWhenTheWholeIncomeAllowsIt) {
  TFixture fx;
  TView v = PrawaAutorskie(fx, false);
  auto* f = dynamic_cast<TZeznawikPrawaAutorskieFrame*>(v.Frame);
  auto* i = dynamic_cast<TZeznawikPrawaAutorskieItem*>(v.Item);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->lPolska->isHidden());
  EXPECT_FALSE(f->lZagranica->isHidden());
  EXPECT_FALSE(f->SpeedButton3->isHidden());
  // The first two are the input, Caly being the answer in UlgaAbolObliczanie; the other three say
  // which blocks show.
  struct TState {
    bool Proporcja, Caly;
    bool Zagranica2, UlgaAbol, Podatek;
  };
  // The relief block needs the deduction and Caly off: true with false shows it, true with true
  // hides it while Zagranica2 and the tax remain. Without the deduction all three are hidden.
  for (TState s : {TState{false, false, false, false, false}, TState{true, false, true, true, true},
                   TState{true, true, true, false, true}, TState{false, true, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << s.Proporcja << s.Caly);
    i->Proporcja->SetAsVariant(s.Proporcja);
    // Set only while the deduction is on. In the last state the true from the state before is left
    // alone, and the blocks must be hidden all the same.
    if (s.Proporcja) i->UlgaAbolObliczanie->SetAsVariant(s.Caly);
    fx.Z->UpdateControls();
    EXPECT_EQ(!f->lZagranica2->isHidden(), s.Zagranica2);
    EXPECT_EQ(!f->lZagranicaUlgaAbol->isHidden(), s.UlgaAbol);
    EXPECT_EQ(!f->lOgolneJakisPodatek->isHidden(), s.Podatek);
    if (s.Zagranica2) {
      EXPECT_FALSE(f->lCalyDochod->isHidden());
    }
    // The height has to follow the tax block: its size hint is added while it shows and nothing is
    // kept for it when hidden, so no gap is left.
    EXPECT_EQ(f->lOgolne->height(),
              f->lOgolneInternal->sizeHint().height() + (s.Podatek ? f->lOgolneJakisPodatek->sizeHint().height() : 0));
  }
}

// AddItem does not add a second time for a domestic person: it returns the same pointer, and both
// the collection and the model stay at one entry. A caller may therefore not take its result for a
// new, empty item.
TEST(PrawaAutorskie, ASecondDomesticRequestGivesBackThePersonsItemOverItsOneNode) {
  TFixture fx;
  auto* c = zwktopic_test::PersonsCollection<TZeznawikPrawaAutorskieCollection>(fx.Z->PrzychodyPolska, kdPod);
  ASSERT_NE(c, nullptr);
  TZeznawikItem* first = c->AddItem();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(c->AddItem(), first);
  EXPECT_EQ(c->Count(), 1);
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetPrawaAutorskie()->GetItemCount(), 1);
}

// The home layout hides the foreign blocks one by one, including the tax block that lies in the
// common part.
TEST(PrawaAutorskie, TheDomesticItemShowsIncomeLossAndAdvanceWithoutTheForeignParts) {
  TFixture fx;
  auto* f = dynamic_cast<TZeznawikPrawaAutorskieFrame*>(PrawaAutorskie(fx, true).Frame);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->lPolska->isHidden());
  EXPECT_TRUE(f->lZagranica->isHidden());
  EXPECT_TRUE(f->lZagranica2->isHidden());
  EXPECT_TRUE(f->lOgolneJakisPodatek->isHidden());
  EXPECT_TRUE(f->SpeedButton3->isHidden());
}

// --- sale of things and other sources -----------------------------------------------------------------

TEST(OdplatneZbycieRzeczy, NoAdvancesButtonAndAMinimumWidthNeverBelow680) {
  for (bool polska : {true, false})
    for (bool proporcja : {false, true}) {
      SCOPED_TRACE(testing::Message() << polska << proporcja);
      TFixture fx;
      TView v = OdplatneZbycieRzeczy(fx, polska);
      auto* f = dynamic_cast<TZeznawikOdplatneZbycieRzeczyFrame*>(v.Frame);
      auto* i = dynamic_cast<TZeznawikOdplatneZbycieRzeczyItem*>(v.Item);
      ASSERT_NE(f, nullptr);
      // The method is a foreign field, so at home it is not touched and proporcja has no effect on
      // the expected values.
      if (!polska) i->Proporcja->SetAsVariant(proporcja);
      fx.Z->UpdateControls();
      EXPECT_TRUE(f->LZaliczki->isHidden());
      EXPECT_GE(f->MinWidth(), 680);
      EXPECT_EQ(f->lZagranica->isHidden(), polska);
      EXPECT_EQ(f->HelpButton->isHidden(), polska);
      // The tax shows only abroad with the deduction ticked; at home it stays hidden in both
      // passes.
      EXPECT_EQ(f->lPodatek->isHidden(), polska || !proporcja);
    }
}

TEST(InneZrodla, TheAdvanceAtHomeAndTheZaliczkiButtonAbroadWhereTheAdvanceStaysBound) {
  for (bool polska : {true, false})
    for (bool proporcja : {false, true}) {
      // The method does not exist at home, so this combination is left out.
      if (polska && proporcja) continue;
      SCOPED_TRACE(testing::Message() << polska << proporcja);
      TFixture fx;
      TView v = InneZrodla(fx, polska);
      auto* f = dynamic_cast<TZeznawikInneZrodlaFrame*>(v.Frame);
      auto* i = dynamic_cast<TZeznawikInneZrodlaItem*>(v.Item);
      ASSERT_NE(f, nullptr);
      if (!polska) i->Proporcja->SetAsVariant(proporcja);
      fx.Z->UpdateControls();
      EXPECT_EQ(f->Zaliczka->isHidden(), !polska);
      EXPECT_EQ(f->ZaliczkaLabel->isHidden(), !polska);
      EXPECT_EQ(f->ZaliczkaLabel2->isHidden(), !polska);
      EXPECT_EQ(f->RectangleZaliczki->isHidden(), polska);
      // Abroad the advance is hidden, but its control must stay bound to the field, because the
      // item has that field in both variants.
      EXPECT_EQ(f->Zaliczka->ZeznawikField(), i->Zaliczka);
      EXPECT_EQ(f->LZaliczki->width(), polska ? 200 : 150);
      EXPECT_EQ(f->lPodatek->isHidden(), !proporcja);
      // The minimum width is the sum of the parts that show plus 10. At home that is Layout1, 200
      // for the advances and the contributions; abroad 150 replaces the 200, and the tax block is
      // added while the deduction is ticked.
      EXPECT_EQ(f->MinWidth(), f->Layout1->width() + (proporcja ? f->lPodatek->width() : 0) + f->LZaliczki->width() +
                                   f->RectangleSkladki->width() + 10);
    }
}

// Seventeen lines mean sixteen "\r\n" breaks. The list entries are indented by a no-break space,
// U+00A0, so an ordinary blank at that place would fail.
TEST(InneZrodla, TheMoreLinkHoldsSeventeenLinesWithTheTwoLegalLinks) {
  const QStringList lines = InneZrodlaInfo().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 17);
  EXPECT_EQ(lines[0], QStringLiteral("Inne źródła"));
  EXPECT_TRUE(lines[3].startsWith(QString(QChar(0x00A0)) + QStringLiteral(" - należności")));
  EXPECT_TRUE(lines[15].contains(QStringLiteral("<a href=\"art. 29 ust. 1 ustawy\">{DA70A303-CCAE-4CA9-89C7-4D685EF171BF}</a>")));
  EXPECT_TRUE(lines[16].endsWith(QStringLiteral("{218CCFC4-8373-4493-BFE2-87192F92991E}</a>.")));
}

// GUID is compared as written with the one of the frame's collection, so it has to be in the same
// case as there.
struct TGuidCase {
  const char* Name;
  const char* GUID;
  std::function<bool(TZeznawikBaseFrame*)> IsFrame;
};

// Serves as a plain function in the table. A null frame gives false, as dynamic_cast returns null
// for it.
template <class TFrame>
bool Is(TZeznawikBaseFrame* f) {
  return dynamic_cast<TFrame*>(f) != nullptr;
}

void PrintTo(const TGuidCase& c, std::ostream* os) { *os << c.Name; }

class ZrodloGuid : public testing::TestWithParam<TGuidCase> {};

TEST_P(ZrodloGuid, TheTopicsLinkOpensTheFrameOfItsPersonAndVariant) {
  TFixture fx;
  // The id is passed in lower case although the collection holds it in upper case: the lookup must
  // not depend on the case.
  ASSERT_TRUE(fx.Z->CreateFrameByGUID(QString::fromLatin1(GetParam().GUID).toLower()));
  ASSERT_FALSE(fx.Z->ZeznawikFrameList().isEmpty());
  // The frame just opened is the last of the list; the check above makes sure that back() has
  // something to return.
  TZeznawikBaseFrame* f = fx.Z->ZeznawikFrameList().back();
  EXPECT_TRUE(GetParam().IsFrame(f));
  EXPECT_EQ(f->ZeznawikItem()->Collection()->GUID(), QString::fromLatin1(GetParam().GUID));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZrodloGuid,
    testing::Values(TGuidCase{"PensionAtHome", "A0F3799B25E04E9287F094759E71DDFC", Is<TZeznawikEmeryturaFrame>},
                    TGuidCase{"SpousesPensionAbroad", "4CDF44D1267741FD8F5C57BA0F63DD84", Is<TZeznawikEmeryturaFrame>},
                    TGuidCase{"AuthorsRightsAbroad", "C871B52DAE154F90B4CF8BCE33495989",
                              Is<TZeznawikPrawaAutorskieFrame>},
                    TGuidCase{"SaleOfThingsAtHome", "4DFB5DF658774C36AD751D1902F13E30",
                              Is<TZeznawikOdplatneZbycieRzeczyFrame>},
                    TGuidCase{"SpousesOtherSourcesAtHome", "F874FD1A72184FFD803075EC7D6C334C",
                              Is<TZeznawikInneZrodlaFrame>}),
    [](const testing::TestParamInfo<TGuidCase>& i) { return std::string(i.param.Name); });

// A deceased spouse: only the sale of things, a source of the spouse's own
// return, refuses a new item (with the notice), at home and abroad.
TEST(Zrodlo, ADeceasedSpouseGetsNoSaleOfThingsItemInEitherVariant) {
  struct TSpouseCase {
    const char* Name;
    std::function<TZeznawikCollection*(TFixture&)> Collection;
    bool Refused;
  };
  // Picks the list by variant. The list is returned as a copy, but its entries still point to the
  // collections of the fixture.
  auto spouses = [](TFixture& fx, bool Polska) {
    return Polska ? fx.Z->PrzychodyPolska : fx.Z->PrzychodyZagranica;
  };
  // The pension and the other sources serve as the contrast: for the same deceased spouse they
  // must give an item and raise no notice.
  const TSpouseCase cases[] = {
      {"SaleAtHome",
       [&](TFixture& fx) {
         return zwktopic_test::PersonsCollection<TZeznawikOdplatneZbycieRzeczyCollection>(spouses(fx, true), kdMal);
       },
       true},
      {"SaleAbroad",
       [&](TFixture& fx) {
         return zwktopic_test::PersonsCollection<TZeznawikOdplatneZbycieRzeczyCollection>(spouses(fx, false), kdMal);
       },
       true},
      {"PensionAbroad",
       [&](TFixture& fx) {
         return zwktopic_test::PersonsCollection<TZeznawikEmeryturaCollection>(spouses(fx, false), kdMal);
       },
       false},
      {"OtherSourcesAtHome",
       [&](TFixture& fx) {
         return zwktopic_test::PersonsCollection<TZeznawikInneZrodlaCollection>(spouses(fx, true), kdMal);
       },
       false},
  };
  for (const TSpouseCase& t : cases) {
    SCOPED_TRACE(t.Name);
    TFixture fx;
    TIntf<IDaneIdentyfikacyjne> mal = fx.Z->ZeznawikIntf()->GetDaneIdentyfikacyjne()->Add(kdMal);
    ASSERT_TRUE(mal);
    // Entered before AddItem, which has to read the answer at the moment an item is asked for.
    mal->GetMalzonekZmarl()->SetAsVariant(true);
    TZeznawikCollection* c = t.Collection(fx);
    ASSERT_NE(c, nullptr);
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    // Refusal shows in three ways at once: a null result, an unchanged count of 0 and exactly one
    // notice. The other topics expect an item, a count of 1 and no notice.
    EXPECT_EQ(c->AddItem() == nullptr, t.Refused);
    EXPECT_EQ(c->Count(), t.Refused ? 0 : 1);
    EXPECT_EQ(script.Requests().size(), t.Refused ? 1 : 0);
  }
}

// --- help ---------------------------------------------------------------------------------------------

using uZeznawikControls::THelpController;
using uZeznawikControls::THelpType;
using THelpList = std::vector<std::unique_ptr<THelpController>>;

// Help points into a control of an open frame, so the frame must outlive the check.
struct THelpCase {
  const char* Name;
  const THelpList* Help;
  THelpType Type;
  const char* Caption;
  const char* Analytic;
};

// The size is asserted before front() is used. A failed ASSERT ends this helper and skips the
// remaining entries, but not the calling test; the trace names the control concerned.
void ExpectHelp(std::initializer_list<THelpCase> Cases) {
  for (const THelpCase& h : Cases) {
    SCOPED_TRACE(h.Name);
    ASSERT_EQ(h.Help->size(), 1u);
    const THelpController& c = *h.Help->front();
    EXPECT_EQ(c.HelpType(), h.Type);
    EXPECT_EQ(c.Caption, QString::fromUtf8(h.Caption));
    EXPECT_EQ(c.Analytic, QString::fromLatin1(h.Analytic));
  }
}

const char* const kPodstawa = "Podstawa prawna";
const char* const kInfo = "Dodatkowe informacje";
// These ids are compared as exact strings, so their mix of upper and lower case letters has to
// stay as it is.
const char* const kArt55 = "{030C5EF4-746D-43c2-8491-0F354BB8A7EE}";
const char* const kArt27 = "{7332CB54-977A-429C-AA01-CE33B9E84448}";
const char* const kH = "{A93E147E-A7CA-434e-B237-4442851CBFB2}";
using uZeznawikControls::htPlikiPomocy;
using uZeznawikControls::htPodstawaPrawna;
using uZeznawikControls::htResourceHTML2;
using uZeznawikControls::htText;

// Opening a frame closes the frames of other topics: one fixture per frame.
TEST(Zrodlo, EveryLinkAndHelpButtonCarriesItsHelpEntry) {
  TFixture fe, fp, fr, fi;
  auto* e = dynamic_cast<TZeznawikEmeryturaFrame*>(Emerytura(fe, false).Frame);
  auto* p = dynamic_cast<TZeznawikPrawaAutorskieFrame*>(PrawaAutorskie(fp, false).Frame);
  auto* r = dynamic_cast<TZeznawikOdplatneZbycieRzeczyFrame*>(OdplatneZbycieRzeczy(fr, false).Frame);
  auto* i = dynamic_cast<TZeznawikInneZrodlaFrame*>(InneZrodla(fi, false).Frame);
  // All four pointers are needed before the table is built, since it takes addresses inside the
  // frames.
  ASSERT_TRUE(e && p && r && i);
  // The table is by control, so two controls with the same entry are listed separately. Names that
  // differ only in the first letter's case, such as LInfo1 and lInfo1, belong to different frames.
  ExpectHelp({
      {"LInfo1", &e->LInfo1->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt55},
      {"LInfo2", &e->LInfo2->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt55},
      {"LInfo3", &e->LInfo3->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt55},
      {"LInfo4", &e->LInfo4->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt55},
      {"LInfo9", &e->LInfo9->HelpControllers(), htPodstawaPrawna, kPodstawa, "{77033E85-769B-4DB5-941E-CC0DD0322296}"},
      {"LInfo8", &e->LInfo8->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt27},
      {"SpeedButton3", &e->SpeedButton3->HelpControllers(), htPlikiPomocy, kInfo, kH},
      {"HelpButton2", &e->HelpButton2->HelpControllers(), htPlikiPomocy, kInfo, "{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"},
      {"LabelUnikaniePomoc", &e->LabelUnikaniePomoc->HelpControllers(), htResourceHTML2,
       "O unikaniu podwójnego opodatkowania", "UmowyOUnikaniu_ZIP"},
      {"lInfo1", &p->lInfo1->HelpControllers(), htPodstawaPrawna, kPodstawa, "{644A226F-DACB-40eb-9ED3-B76EA83EF239}"},
      {"lInfo5", &p->lInfo5->HelpControllers(), htPodstawaPrawna, kPodstawa, "{644A226F-DACB-40eb-9ED3-B76EA83EF239}"},
      {"lInfo2", &p->lInfo2->HelpControllers(), htPodstawaPrawna, kPodstawa, "{6711504D-8D2E-4F02-925F-8DC0B152F740}"},
      {"lInfo6", &p->lInfo6->HelpControllers(), htPodstawaPrawna, kPodstawa, "{6711504D-8D2E-4F02-925F-8DC0B152F740}"},
      {"lInfo3", &p->lInfo3->HelpControllers(), htPodstawaPrawna, kPodstawa, "{DF8589D2-8555-4F7E-A70F-A8D853235BED}"},
      {"lInfo4", &p->lInfo4->HelpControllers(), htPodstawaPrawna, kPodstawa, "{DF8589D2-8555-4F7E-A70F-A8D853235BED}"},
      {"lInfo8", &p->lInfo8->HelpControllers(), htPodstawaPrawna, kPodstawa, "{DF8589D2-8555-4F7E-A70F-A8D853235BED}"},
      {"lInfo7", &p->lInfo7->HelpControllers(), htPodstawaPrawna, kPodstawa, kArt27},
      {"Label2", &p->Label2->HelpControllers(), htResourceHTML2, "Zeznawik", "HelpHTML2_ZIP"},
      {"SpeedButton3", &p->SpeedButton3->HelpControllers(), htPlikiPomocy, kInfo, kH},
      {"Label4", &r->Label4->HelpControllers(), htPodstawaPrawna, kPodstawa, "{29F208A3-3586-42C8-BC51-76A91153816B}"},
      {"HelpButton", &r->HelpButton->HelpControllers(), htPlikiPomocy, kInfo, kH},
      {"HelpButton", &i->HelpButton->HelpControllers(), htPlikiPomocy, kInfo, kH},
  });
  // HTMLIndex is checked here because the table has no column for it: it concerns the two
  // htResourceHTML2 entries.
  EXPECT_EQ(e->LabelUnikaniePomoc->HelpControllers().front()->HTMLIndex, QStringLiteral("IndexUPO.html"));
  EXPECT_EQ(p->Label2->HelpControllers().front()->HTMLIndex, QStringLiteral("HelpHTML1.html"));
  // The pension's text helps: the same text under both variants' captions.
  for (auto* b : {e->HelpButton1, e->HelpButton3, e->HelpButton4, e->HelpButton5, e->HelpButton6}) {
    ASSERT_EQ(b->HelpControllers().size(), 1u);
    EXPECT_EQ(b->HelpControllers().front()->HelpType(), htText);
    EXPECT_EQ(b->Hint(), QStringLiteral("Pomoc merytoryczna"));
  }
  EXPECT_EQ(e->HelpButton3->HelpControllers().front()->Text, e->HelpButton5->HelpControllers().front()->Text);
  EXPECT_EQ(e->HelpButton4->HelpControllers().front()->Text, e->HelpButton6->HelpControllers().front()->Text);
  EXPECT_TRUE(e->HelpButton4->HelpControllers().front()->Text.contains(
      QStringLiteral("<a href=\"art. 55 ust. 6 ustawy\">{030C5EF4-746D-43c2-8491-0F354BB8A7EE}</a> (prawo do emer. - "
                     "renty i obowiązek podatkowy istniały przed dniem 1 stycznia 1992 r.)")));
  // The line break is part of the expected text, so joining the two lines of this help would be
  // noticed.
  EXPECT_TRUE(e->HelpButton1->HelpControllers().front()->Text.contains(QStringLiteral("na PIT/ZG\r\n(tj.")));
}

}  // namespace uZeznawikZrodloFrame_test
