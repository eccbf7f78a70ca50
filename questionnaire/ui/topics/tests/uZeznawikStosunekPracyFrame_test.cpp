/*
 * Checks the employment income topic, which comes in a domestic and a foreign variant for each
 * person, sharing one item and frame class. The fixture also registers the contributions and
 * advances topics, because buttons of the frame open their views. A table of bindings ties fields,
 * controls and model answers together for both variants, and further tests follow layout,
 * captions, acceptance and the buttons. The work-cost guide is replaced by a scripted double that
 * records what it is given and returns prepared results. Message boxes are answered by scripts
 * that must exist before the step that asks.
 */
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "engine/FieldVariant.h"
#include "help/uObliczenieKosztowPracySP.h"
#include "platform/TextFormat.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPointer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace uZeznawikStosunekPracyFrame_test {

using namespace uZeznawik;
using TFrame = TZeznawikStosunekPracyFrame;
using TItem = TZeznawikStosunekPracyItem;
using TCollection = TZeznawikStosunekPracyCollection;

// A settlement under a controller with the employment collections and the
// views their buttons open.
struct TFixture : zwktopic_test::TIncomeTopicFixture<TCollection, TItem, TFrame> {
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TIncomeTopicFixture(
            Kind,
            [] {
              RegisterZeznawikStosunekPracy();
              RegisterZeznawikSkladkiZUS();
              RegisterZeznawikZaliczkiSkala();
            },
            [] {
              // Mirrors the registration above topic by topic; a topic added there needs its
              // counterpart here, or its class would stay registered after the test.
              UnregisterZeznawikStosunekPracy();
              UnregisterZeznawikSkladkiZUS();
              // The advances collection is withdrawn by its class name, so this string has to
              // follow a renaming of the class.
              UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
            },
            true, 1000) {}
};

// --- collections and bindings --------------------------------------------------------------------------

TEST(StosunekPracy, OneDomesticItemPerPersonAndAnyNumberAbroadNumbered) {
  TFixture fx;
  for (TKogoDane k : {kdPod, kdMal}) {
    SCOPED_TRACE(int(k));
    TCollection* home = fx.Collection(k, true);
    TCollection* abroad = fx.Collection(k, false);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(abroad, nullptr);
    EXPECT_EQ(home->MaxCount(), 1);
    // -1 stands for no limit, against the single domestic item a person may have.
    EXPECT_EQ(abroad->MaxCount(), -1);
    TMessageBoxScript script;  // the spouse's confirmations
    // Three answers for the three items made below, one domestic and two foreign.
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    ASSERT_NE(fx.Item(k, true), nullptr);
    ASSERT_NE(abroad->AddItem(), nullptr);
    ASSERT_NE(abroad->AddItem(), nullptr);
    // Numbers count from 1, so the item at index 1 is "nr 2". The domestic item is the only one of
    // its kind and gets no number.
    EXPECT_TRUE(abroad->Item(1)->Caption().endsWith(QStringLiteral(" nr 2")));
    EXPECT_EQ(home->Item(0)->Caption().contains(QStringLiteral(" nr ")), false);
    EXPECT_EQ(dynamic_cast<TItem*>(abroad->Item(0))->Zagranica(), true);
    EXPECT_EQ(dynamic_cast<TItem*>(home->Item(0))->Zagranica(), false);
  }
}

TEST(StosunekPracy, EachCollectionsGUIDOpensAFrameOfItsPersonAndVariant) {
  struct TCase {
    const char* GUID;
    TKogoDane Kogo;
    bool Polska;
  };
  for (const TCase& c : {TCase{"DF7DC7D5A4D94DE1A7594D99A1FD310A", kdPod, true},
                         TCase{"3D2FA67665214F98ADB8731E3330F73E", kdMal, true},
                         TCase{"1B9688AC2C1F479AA334C046CB11179F", kdPod, false},
                         TCase{"57C878460F974393AA32A12BDB17B6B4", kdMal, false}}) {
    SCOPED_TRACE(c.GUID);
    // A new settlement per GUID, so that the single item counted below can come from this call
    // alone.
    TFixture fx;
    TMessageBoxScript script;  // the spouse's confirmation
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    ASSERT_TRUE(fx.Z->CreateFrameByGUID(QLatin1String(c.GUID)));
    TCollection* col = fx.Collection(c.Kogo, c.Polska);
    ASSERT_EQ(col->Count(), 1);
    auto* f = dynamic_cast<TFrame*>(col->Item(0)->ZeznawikFrame());
    ASSERT_NE(f, nullptr);
    // The frame must agree with the collection: a GUID tied to the wrong variant would still open
    // a frame of the right class.
    EXPECT_EQ(f->IsZagranica(), !c.Polska);
  }
}

// One row for a field that exists under the same name in the item, the frame and the model. Field
// is a pointer to member, so the table can be constant and applied to whichever item a test has.
struct TBinding {
  const char* Name;
  TZeznawikField* TItem::*Field;
  // A function instead of a member pointer, since the controls have different widget types and are
  // returned as plain widgets.
  std::function<QWidget*(TFrame*)> Control;
  // The model's answer of the same name (nil: the node has none).
  std::function<TIntf<IZezField>(const TIntf<IZezNode>&)> Model;
  // Whether the field is bound to its control in that variant. A field may exist without being
  // bound, as the last three rows are abroad.
  bool Home, Abroad;
};

// clang-format off
#define KOLTAR_EMPLOYMENT_BINDING(Intf, Member, Home, Abroad)                  \
  TBinding {                                                                   \
    #Member, &TItem::Member, [](TFrame* f) -> QWidget* { return f->Member; },  \
        [](const TIntf<IZezNode>& n) {                                         \
          TIntf<Intf> s = Supports<Intf>(n);                                   \
          return s ? TIntf<IZezField>(s->Get##Member()) : TIntf<IZezField>();  \
        },                                                                     \
        Home, Abroad                                                           \
  }
// clang-format on

const TBinding kBindings[] = {
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracyZagranica, Kraj, false, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracyZagranica, Proporcja, false, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracyZagranica, Progresja, false, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracyZagranica, Podatek, false, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Przychod, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Koszty, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, IloscSPJeden, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, IloscSPWiele, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, InfoDojazdZDojazdem, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, InfoDojazdBezDojazdu, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, DodatekZaRozlakeByl, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, DodatekZaRozlakeNieByl, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, KosztyBilety, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, KosztyFaktyczne, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Przychod50Proc, true, true),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Koszty50Proc, true, true),
    // Abroad the model keeps these too, without a control.
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Dochod, true, false),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Strata, true, false),
    KOLTAR_EMPLOYMENT_BINDING(IStosunekPracy, Zaliczka, true, false),
};
#undef KOLTAR_EMPLOYMENT_BINDING

TEST(StosunekPracy, EveryFieldIsTheModelsAnswerOfItsNameAndBoundToItsControlInItsVariant) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TItem* item = fx.Item(kdPod, polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    // Foreign items first have the country block, then the common fields.
    ASSERT_EQ(item->ZeznawikFields().size(), polska ? 15u : 19u);
    // The domestic 15 are the table's rows marked for home; abroad the country block of four comes
    // on top, 15 + 4 = 19, and stands in front.
    EXPECT_EQ(item->ZeznawikFields()[0], polska ? item->Przychod : item->Kraj);
    for (const TBinding& b : kBindings) {
      SCOPED_TRACE(b.Name);
      TZeznawikField* field = item->*b.Field;
      TIntf<IZezField> model = b.Model(item->ZezNode());
      // A domestic node does not offer the foreign interface, so the four country rows give no
      // model answer there. The item must then have no field either.
      if (!model) {
        EXPECT_EQ(field, nullptr);
        continue;
      }
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->ZezField().get(), model.get());
      // Compares two truth values, so it also proves the absence of a binding: abroad, income,
      // loss and advance must not be attached to the frame's controls.
      EXPECT_EQ(field->ZeznawikControl() == b.Control(f), polska ? b.Home : b.Abroad);
    }
  }
}

// --- layout --------------------------------------------------------------------------------------------

TEST(StosunekPracy, TheVariantDecidesTheBlocksAndButtons) {
  // Visibility is asked with isVisibleTo(f), which tells whether a widget would appear if the
  // frame did, so the frame does not have to be on screen.
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->IsZagranica(), !polska);
    EXPECT_EQ(f->lZagranica->isVisibleTo(f), !polska);
    EXPECT_EQ(f->LZaliczkiButton->isVisibleTo(f), !polska);
    EXPECT_EQ(f->Layout3->isVisibleTo(f), !polska);
    EXPECT_EQ(f->LPolska2->isVisibleTo(f), polska);
    EXPECT_EQ(f->RectangleSkladki->isVisibleTo(f), polska);
    for (QWidget* more : {f->Label25, f->Label26, f->Label27}) EXPECT_EQ(more->isVisibleTo(f), polska);
    EXPECT_EQ(f->TopTextLayout->layout()->contentsMargins().right(), polska ? 10 : 35);
    // The last three entries are compared as a list, so their order counts as well as their
    // presence.
    EXPECT_EQ(f->ControlList().mid(f->ControlList().size() - 3),
              (QList<QWidget*>{f->SpeedButton1, f->SpeedButton4, f->SpeedButton2}));
  }
}

TEST(StosunekPracy, TheTaxPaidAbroadShowsWhileProportionalDeductionIsTicked) {
  TFixture fx;
  TFrame* f = fx.Frame(kdPod, false);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->PodatekRow->isVisibleTo(f));
  // Kept to show that the frame grows for the extra row and returns to exactly this height,
  // without gathering a remainder on each change.
  const int before = f->height();
  f->Proporcja->click();
  // The click goes through the control, so the field's value proves that the tick was stored and
  // not just drawn.
  EXPECT_TRUE(fx.Item(kdPod, false)->Proporcja->AsVariant().toBool());
  EXPECT_TRUE(f->PodatekRow->isVisibleTo(f));
  EXPECT_GT(f->height(), before);
  f->Proporcja->click();
  EXPECT_FALSE(f->PodatekRow->isVisibleTo(f));
  EXPECT_EQ(f->height(), before);
}

TEST(StosunekPracy, TheGuideButtonIsHiddenWhileTheCostsHaveAComponentList) {
  TFixture fx;
  TItem* item = fx.Item(kdPod, true);
  TFrame* f = fx.Frame(kdPod, true);
  EXPECT_TRUE(f->bPrzewodnik->isVisibleTo(f));
  // The component list is comma text nested twice: the inner call writes one entry of name, amount
  // and a third value, the outer one makes a list with that single entry.
  item->Koszty->SetSumator(
      ToCommaText({ToCommaText({QStringLiteral("Umowa"), QStringLiteral("100"), QStringLiteral("0")})}));
  // The button follows the list at a refresh, so the state is read after one has been asked for.
  fx.Z->UpdateControls();
  EXPECT_FALSE(f->bPrzewodnik->isVisibleTo(f));
}

// --- tree captions and the income heading ---------------------------------------------------------------

TEST(StosunekPracy, AForeignItemsTreeEntryGainsTheCountryOnASecondLine) {
  TFixture fx;
  std::vector<TZeznawikItem*> refreshed;
  // The callback writes into a local vector of this test and is therefore taken off at the end,
  // before the vector goes.
  fx.Z->UpdateTreeItem = [&](TZeznawikItem* i) { refreshed.push_back(i); };
  TItem* abroad = fx.Item(kdPod, false);
  EXPECT_EQ(abroad->TreeItemCaption(), QStringLiteral("Przychód"));
  // The blanks around the name are deliberate: the caption must show "Niemcy" trimmed on its
  // second line.
  abroad->Kraj->SetAsText(QStringLiteral(" Niemcy "));
  fx.Z->UpdateControls();
  EXPECT_EQ(abroad->TreeItemCaption(), QStringLiteral("Przychód\r\nNiemcy"));
  EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), abroad), refreshed.end());
  abroad->Kraj->SetAsText(QStringLiteral("Francja"));
  // Read without a refresh in between: the caption is worked out from the current country when it
  // is asked for, while the refresh above is what notifies the tree.
  EXPECT_EQ(abroad->TreeItemCaption(), QStringLiteral("Przychód\r\nFrancja"));
  EXPECT_EQ(fx.Item(kdMal, true)->TreeItemCaption(), QStringLiteral("Stosunek pracy małżonka"));
  fx.Z->UpdateTreeItem = nullptr;
}

TEST(StosunekPracy, TheIncomeHeadingNamesAbroadWhileEitherPersonHasAForeignItem) {
  TFixture fx;
  TFrame* f = fx.Frame(kdPod, true);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Label10->text(), QStringLiteral("Dochód obliczony z Polski"));
  // At least its design height, and as many lines as its text takes.
  EXPECT_GE(f->Label10->height(), 17);
  // heightForWidth gives the height that the wrapped text needs at the present width, so this says
  // that no line is cut off.
  EXPECT_LE(f->Label10->heightForWidth(f->Label10->width()), f->Label10->height());
  // The spouse's foreign employment counts for the taxpayer's heading.
  TIntf<IStosunekPracyZagranica> node = fx.Z->ZeznawikIntf()->GetStosunekPracy()->AddZagranica(kdMal);
  ASSERT_TRUE(node);
  // The node was put straight into the model, so the collection has to load before it has an item
  // for it; the refresh then renews the heading.
  fx.Collection(kdMal, false)->Load();
  fx.Z->UpdateControls();
  ASSERT_EQ(fx.Collection(kdMal, false)->Count(), 1);
  EXPECT_EQ(f->Label10->text(), QStringLiteral("Dochód obliczony z Polski i zagranicy"));
  EXPECT_GE(f->Label10->height(), 41);
  EXPECT_LE(f->Label10->heightForWidth(f->Label10->width()), f->Label10->height());
  // QRect::bottom() is top + height - 1, hence the - 1: the label must end exactly on the last
  // pixel line of its rectangle after growing.
  EXPECT_EQ(f->Label10->geometry().bottom(), f->Rectangle3->height() - 1);
  TZeznawikItem* foreign = fx.Collection(kdMal, false)->Item(0);
  // Delete comes first because the pointer must not be used after Free. The heading has to fall
  // back once the foreign employment is gone.
  foreign->Delete();
  foreign->Free();
  fx.Z->UpdateControls();
  EXPECT_EQ(f->Label10->text(), QStringLiteral("Dochód obliczony z Polski"));
}

// --- acceptance ----------------------------------------------------------------------------------------

struct TAcceptCase {
  // Kraj and Proporcja are what the user enters; Accepted and Messages are the expected outcome.
  // Messages counts message boxes, so a refusal that only marks controls has 0.
  const char* Name;
  bool Polska;
  const char* Kraj;
  bool Proporcja;
  bool Accepted;
  int Messages;
};

class StosunekPracyAccept : public testing::TestWithParam<TAcceptCase> {};

TEST_P(StosunekPracyAccept, AForeignItemNeedsACountryAndAMethodAndARefusalKeepsTheTypedValues) {
  const TAcceptCase& c = GetParam();
  TFixture fx;
  TItem* item = fx.Item(kdPod, c.Polska);
  // QPointer turns null by itself when the frame is destroyed, whereas a plain pointer would go on
  // pointing at freed memory.
  QPointer<TFrame> f = fx.Frame(kdPod, c.Polska);
  ASSERT_TRUE(f);
  // Stored in the field beforehand, to show that a refusal keeps values already taken over as well
  // as the text still waiting in the edit.
  item->Przychod->SetAsText(QStringLiteral("1000"));
  if (c.Proporcja) f->Proporcja->click();
  const QString kraj = QString::fromUtf8(c.Kraj);
  f->Kraj->setText(kraj);  // typed, not yet stored
  TMessageBoxScript script;
  f->Accept();
  EXPECT_EQ(f->Accepted(), c.Accepted);
  EXPECT_EQ(script.Requests().size(), c.Messages);
  if (!c.Accepted) {
    EXPECT_EQ(f->Kraj->text(), kraj);
    EXPECT_EQ(f->Proporcja->isChecked(), c.Proporcja);
    EXPECT_EQ(item->Przychod->AsText(), QStringLiteral("1000"));
    // The expected mark is derived from the same validity rule the topic offers, so country and
    // method are judged separately: a valid country without a method makes only the method glow.
    const bool krajWrong = !IsZagranicaKrajValid(kraj);
    EXPECT_EQ(f->Kraj->Glow() != nullptr, krajWrong);
    EXPECT_EQ(f->Zagranica().ProgresjaGlowFloatAnimation() != nullptr, !c.Proporcja);
  }
}

// The domestic case passes with neither country nor method. Abroad, Niemcy with the method ticked
// passes; Poland is refused in capitals and with blanks around it. A blank country is the one
// refusal that also raises a message box, while a missing method is shown by its glow.
INSTANTIATE_TEST_SUITE_P(Table, StosunekPracyAccept,
                         testing::Values(TAcceptCase{"DomesticNeverLooksAtTheCountry", true, "", false, true, 0},
                                         TAcceptCase{"ForeignWithCountryAndMethod", false, "Niemcy", true, true, 0},
                                         TAcceptCase{"ForeignPoland", false, " POLSKA ", true, false, 0},
                                         TAcceptCase{"ForeignBlankCountry", false, "", true, false, 1},
                                         TAcceptCase{"ForeignWithoutMethod", false, "Niemcy", false, false, 0}),
                         [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

// --- buttons -------------------------------------------------------------------------------------------

TEST(StosunekPracy, ZaliczkiOpensThePersonsScaleAdvancesWithEmploymentAndArt44) {
  TFixture fx;
  for (TKogoDane k : {kdPod, kdMal}) {
    SCOPED_TRACE(int(k));
    TMessageBoxScript script;  // the spouse's confirmation
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    TFrame* f = fx.Frame(k, false);
    ASSERT_NE(f, nullptr);
    // Stays empty unless the advances frame is found, which separates a window that did not open
    // from one opened with the wrong types.
    std::optional<TZaliczkiSkalaShowModalTypes> types;
    TKogoDane kogo = kdUndef;
    // Has to exist before the click, since the click blocks for as long as the modal window is
    // open and the look happens during that time.
    zwktopic_test::TModalLook look([&](QDialog* d) {
      if (auto* a = zwktopic_test::FindIn<TZeznawikZaliczkiSkalaFrame>(d)) {
        auto* item = dynamic_cast<TZeznawikZaliczkiSkalaItem*>(a->ZeznawikItem());
        types = item->ZaliczkiShowModalTypes();
        kogo = item->ModelKogo();
      }
    });
    f->SpeedButton4->click();
    ASSERT_TRUE(types.has_value());
    EXPECT_EQ(*types, (TZaliczkiSkalaShowModalTypes{TZaliczkiSkalaShowModalType::StosunekPracy,
                                                    TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a}));
    // Compared for both persons, as the frame of the spouse must not open the taxpayer's advances.
    EXPECT_EQ(kogo, k);
  }
}

TEST(StosunekPracy, BothContributionButtonsOpenTheContributionsOnTheScale) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    // Declared inside the loop, so the result of the domestic button cannot stand in for the
    // foreign one.
    std::optional<TSkladkiZUSFocusType> focus;
    // The domestic frame is tried with SpeedButton1 and the foreign one with SpeedButton2; both
    // are expected to lead to the scale section.
    zwktopic_test::TModalLook look([&](QDialog* d) {
      if (auto* s = zwktopic_test::FindIn<TZeznawikSkladkiZUSFrame>(d))
        focus = dynamic_cast<TZeznawikSkladkiZUSItem*>(s->ZeznawikItem())->SkladkiZUSFocusType;
    });
    (polska ? f->SpeedButton1 : f->SpeedButton2)->click();
    ASSERT_TRUE(focus.has_value());
    EXPECT_EQ(*focus, TSkladkiZUSFocusType::Skala);
  }
}

// --- the work-cost guide -------------------------------------------------------------------------------

// What the scripted guide is given and answers.
struct TGuideScript {
  // The result of the modal call: in the cases below 1 has the figures written and 2 stands for a
  // cancel.
  int Result = 1;
  bool Throws = false;
  TObliczeniaKosztow Out;
  bool FirstFrame = false;
  // The optionals stay empty until the matching setter is called, so a comparison also fails when
  // the caller forgot to pass the value.
  std::optional<TObliczenieKosztowPracySP_Zrodlo> Zrodlo;
  std::optional<TKogoPrzewodnik> Kogo;
  std::optional<Currency> Def;
  int Shown = 0;
};

// Holds only a reference to the script. The factory gives each guide away as a unique_ptr, so the
// recordings have to live outside it to be readable after the guide is gone.
class TFakeGuide : public IObliczenieKosztowPracySP_Form {
 public:
  explicit TFakeGuide(TGuideScript& S) : FS(S) {}
  void SetKogoPrzewodnik(TKogoPrzewodnik kogo) override { FS.Kogo = kogo; }
  void SetZrodlo(TObliczenieKosztowPracySP_Zrodlo zrodlo) override { FS.Zrodlo = zrodlo; }
  void CreateFirstFrame() override { FS.FirstFrame = true; }
  void SetKwotaBiletow_Def(Currency value) override { FS.Def = value; }
  int ShowModal() override {
    // Counted before the throw, so that a failing guide still counts as having been opened.
    ++FS.Shown;
    if (FS.Throws) throw std::runtime_error("guide");
    return FS.Result;
  }
  TObliczeniaKosztow GetObliczenia() override { return FS.Out; }
  void GetObliczenia2(TObliczeniaKosztow2&) override {}

 private:
  TGuideScript& FS;
};

struct TGuideFixture : TFixture {
  TGuideFixture() {
    // The factory is global and captures this fixture, so it must not stay installed longer than
    // the fixture lives.
    SetZeznawikKosztyPracyGuide([this](QWidget*) { return std::make_unique<TFakeGuide>(Script); });
  }
  // The destructor body runs before the members are destroyed, so the factory is gone before the
  // script it refers to.
  ~TGuideFixture() { SetZeznawikKosztyPracyGuide(nullptr); }
  TGuideScript Script;
};

// A ticket list with one entry of 600, the sum that the guide must be offered as its default and
// against which the returned ticket costs are compared.
const QString kBiletySuma =
    ToCommaText({ToCommaText({QStringLiteral("Bilet"), QStringLiteral("600"), QStringLiteral("0")})});

// Kogo to Out describe the guide's run, the rest the state expected afterwards. BiletySumKept says
// whether the component list of the tickets survives.
struct TGuideCase {
  const char* Name;
  bool Polska;
  TKogoDane Kogo;
  int Result;
  TObliczeniaKosztow Out;
  // Expected afterwards.
  bool BiletySumKept;
  const char* Bilety;
  const char* Koszty;
  // Ticked: z dojazdem, bez dojazdu, nie był wypłacany, był wypłacany, jeden,
  // wiele (none: as before).
  std::optional<std::array<bool, 6>> Ticks;
};

class StosunekPracyGuide : public testing::TestWithParam<TGuideCase> {};

// Compares the item before and after one run of the guide. Both costs and ticks start from values
// the results would change, so an unwritten result and an unwanted write can both be seen.
TEST_P(StosunekPracyGuide, OKWritesTheResultsThroughTheControlsAndCancelChangesNothing) {
  const TGuideCase& c = GetParam();
  TGuideFixture fx;
  fx.Script.Result = c.Result;
  fx.Script.Out = c.Out;
  TMessageBoxScript script;  // the spouse's confirmations
  for (int i = 0; i < 8; ++i) script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
  TItem* item = fx.Item(c.Kogo, c.Polska);
  TFrame* f = fx.Frame(c.Kogo, c.Polska);
  ASSERT_NE(f, nullptr);
  item->KosztyBilety->SetSumator(kBiletySuma);
  item->Koszty->SetAsText(QStringLiteral("1"));
  // The starting answers are commuting, allowance paid and several jobs, the opposite of what the
  // first case must arrive at. The counterparts are cleared explicitly in the next loop.
  for (TZeznawikField* on : {item->InfoDojazdZDojazdem, item->DodatekZaRozlakeByl, item->IloscSPWiele})
    on->SetAsVariant(true);
  for (TZeznawikField* off : {item->InfoDojazdBezDojazdu, item->DodatekZaRozlakeNieByl, item->IloscSPJeden})
    off->SetAsVariant(false);
  // Brings the controls in line before the baseline is taken; the counter is read after it, so
  // this refresh is not part of the difference checked at the end.
  fx.Z->UpdateControls();
  // The order must match that of Ticks, since the two arrays are compared position by position.
  auto ticks = [item] {
    return std::array<bool, 6>{
        item->InfoDojazdZDojazdem->AsVariant().toBool(),    item->InfoDojazdBezDojazdu->AsVariant().toBool(),
        item->DodatekZaRozlakeNieByl->AsVariant().toBool(), item->DodatekZaRozlakeByl->AsVariant().toBool(),
        item->IloscSPJeden->AsVariant().toBool(),           item->IloscSPWiele->AsVariant().toBool()};
  };
  const std::array<bool, 6> before = ticks();
  const int updates = fx.Z->UpdateCount;
  f->bPrzewodnik->click();
  // Lets work that is still waiting in the event queue finish before the results are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(fx.Script.Shown, 1);
  EXPECT_TRUE(fx.Script.FirstFrame);
  EXPECT_EQ(fx.Script.Zrodlo, c.Polska ? zrodlo_Polska : zrodlo_Zagranica);
  EXPECT_EQ(fx.Script.Kogo, c.Kogo == kdPod ? pr_podatnika : pr_malzonka);
  EXPECT_EQ(fx.Script.Def, Currency::FromUnits(600));
  EXPECT_EQ(item->KosztyBilety->Sumator().isEmpty(), !c.BiletySumKept);
  EXPECT_EQ(item->KosztyBilety->AsText(), QString::fromUtf8(c.Bilety));
  EXPECT_EQ(item->Koszty->AsText(), QString::fromUtf8(c.Koszty));
  // Without expected ticks the state recorded before the click counts, so nothing may have moved.
  const std::array<bool, 6> expected = c.Ticks.value_or(before);
  EXPECT_EQ(ticks(), expected);
  // Checked on the control as well as the field, since the refresh must have reached the frame.
  EXPECT_EQ(f->InfoDojazdBezDojazdu->isChecked(), expected[1]);
  // The controls are refreshed once, at the end.
  EXPECT_EQ(fx.Z->UpdateCount - updates, 1);
  // Updates are held back while results are written; a lock left behind would freeze the controls
  // from then on.
  EXPECT_FALSE(fx.Z->LockUpdateControls());
}

// Fills in just the fields the cases vary, from whole units; the others keep what the type gives
// them.
TObliczeniaKosztow Out(int Bilety, bool Obliczono, int Koszty, bool Dojazd, bool Wiele) {
  TObliczeniaKosztow o;
  o.KwotaKosztowBiletow = Currency::FromUnits(Bilety);
  o.obliczonokoszty = Obliczono;
  o.PrzyslugujacaKwotaKosztow = Currency::FromUnits(Koszty);
  o.jestDojazd = Dojazd;
  o.jestWieleEtatow = Wiele;
  return o;
}

// Case one returns tickets of 600, equal to the list, so the list stays; costs go from 1 to 1335,
// and no commuting with one job ticks both noes. In case two commuting leaves the allowance answer
// as it was. In case three 900 differs from 600 and drops the list, while Obliczono false keeps
// costs and ticks. The last case has results too, but 2 discards them.
INSTANTIATE_TEST_SUITE_P(
    Table, StosunekPracyGuide,
    testing::Values(TGuideCase{"WithoutCommutingTicksBothNoes", true, kdPod, 1, Out(600, true, 1335, false, false),
                               true, "600", "1335", std::array<bool, 6>{false, true, true, false, true, false}},
                    TGuideCase{"CommutingSeveralJobsLeavesTheAllowance", false, kdPod, 1,
                               Out(600, true, 2002, true, true), true, "600", "2002",
                               std::array<bool, 6>{true, false, false, true, false, true}},
                    TGuideCase{"ChangedTicketsDropTheirList", true, kdMal, 1, Out(900, false, 0, false, false), false,
                               "900", "1", std::nullopt},
                    TGuideCase{"CancelChangesNothing", false, kdMal, 2, Out(900, true, 1335, false, false), true, "600",
                               "1", std::nullopt}),
    [](const testing::TestParamInfo<TGuideCase>& i) { return std::string(i.param.Name); });

TEST(StosunekPracyGuideFailure, AFailingGuideChangesNothingAndGivesTheControlsBack) {
  TGuideFixture fx;
  fx.Script.Throws = true;
  TItem* item = fx.Item(kdPod, true);
  TFrame* f = fx.Frame(kdPod, true);
  ASSERT_NE(f, nullptr);
  item->Koszty->SetAsText(QStringLiteral("1"));
  const int updates = fx.Z->UpdateCount;
  // The handler is called directly, so an exception that escaped from it would end this test as a
  // failure.
  f->PrzewodnikClick();
  EXPECT_EQ(fx.Script.Shown, 1);
  EXPECT_EQ(item->Koszty->AsText(), QStringLiteral("1"));
  EXPECT_FALSE(fx.Z->LockUpdateControls());
  // The failure path must also release the lock and refresh exactly once, as a successful run
  // does.
  EXPECT_EQ(fx.Z->UpdateCount - updates, 1);
}

}  // namespace uZeznawikStosunekPracyFrame_test
