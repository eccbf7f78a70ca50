/*
 * Checks the personal activity topic, which exists in a domestic and a foreign variant for the
 * taxpayer and for the spouse. The fixture picks a collection, item or frame by person and
 * variant, and most tests run the same steps for both variants and compare what differs. One table
 * ties each item field to its control and its model answer. The last test opens the advances and
 * contributions views from the frame's buttons and inspects them while they are modal.
 */
#include "questionnaire/ui/topics/uZeznawikDzialalnoscOsobistaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <optional>

namespace uZeznawikDzialalnoscOsobistaFrame_test {

using namespace uZeznawik;
using TFrame = TZeznawikDzialalnoscOsobistaFrame;
using TItem = TZeznawikDzialalnoscOsobistaItem;
using TCollection = TZeznawikDzialalnoscOsobistaCollection;

// Builds on the income fixture, whose Collection, Item and Frame take a person and a flag: true
// for the domestic variant, false for the foreign one.
struct TFixture : zwktopic_test::TIncomeTopicFixture<TCollection, TItem, TFrame> {
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TIncomeTopicFixture(
            Kind,
            [] {
              // The contributions and scale advances topics are registered as well because the
              // buttons on this frame open their views. The second lambda must undo all three.
              RegisterZeznawikDzialalnoscOsobista();
              RegisterZeznawikSkladkiZUS();
              RegisterZeznawikZaliczkiSkala();
            },
            [] {
              UnregisterZeznawikDzialalnoscOsobista();
              UnregisterZeznawikSkladkiZUS();
              UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
            },
            true, 1000) {}
};

TEST(DzialalnoscOsobista, EachCollectionsGUIDOpensAFrameOfItsPersonAndVariant) {
  struct TCase {
    const char* GUID;
    TKogoDane Kogo;
    bool Polska;
  };
  // Two persons times two variants, one GUID each. A new fixture per case means the collection
  // starts afresh, so a count of 1 shows that the GUID reached the right one.
  for (const TCase& c : {TCase{"8D3A9B2143E04A0A98D09EF91C5F8F9C", kdPod, true},
                         TCase{"483BA51E5EA3470486703C2240406068", kdMal, true},
                         TCase{"8D38873761AE46AB9E89BD9CEF080DCB", kdPod, false},
                         TCase{"AB5A0C620B0D451E80F93927128DC058", kdMal, false}}) {
    SCOPED_TRACE(c.GUID);
    TFixture fx;
    TMessageBoxScript script;  // the spouse's confirmation
    script.Then([](const TMessageBoxRequest&) { return QStringLiteral("Tak"); });
    ASSERT_TRUE(fx.Z->CreateFrameByGUID(QLatin1String(c.GUID)));
    TCollection* col = fx.Collection(c.Kogo, c.Polska);
    ASSERT_EQ(col->Count(), 1);
    auto* f = dynamic_cast<TFrame*>(col->Item(0)->ZeznawikFrame());
    ASSERT_NE(f, nullptr);
    // isVisibleTo(f) tells whether the widget would show if the frame were shown, so the check
    // works without a visible window. Plain isVisible() would be false under a hidden parent.
    EXPECT_EQ(f->lZagranica->isVisibleTo(f), !c.Polska);
  }
}

// One row of the binding table: how to reach a field on an item, its control on a frame and its
// answer on a model node. The rows hold no objects, so the same table serves both variants.
struct TBinding {
  const char* Name;
  // A pointer to a data member; it is applied as item->*b.Field to whichever item is under test.
  TZeznawikField* TItem::*Field;
  std::function<QWidget*(TFrame*)> Control;
  // Returns an empty interface when the node does not support the one the answer belongs to. That
  // is how a row tells that it does not apply to the variant.
  std::function<TIntf<IZezField>(const TIntf<IZezNode>&)> Model;
};

// clang-format off
#define KOLTAR_ACTIVITY_BINDING(Intf, Member)                                  \
  TBinding {                                                                   \
    #Member, &TItem::Member, [](TFrame* f) -> QWidget* { return f->Member; },  \
        [](const TIntf<IZezNode>& n) {                                         \
          TIntf<Intf> s = Supports<Intf>(n);                                   \
          return s ? TIntf<IZezField>(s->Get##Member()) : TIntf<IZezField>();  \
        }                                                                      \
  }
// clang-format on

const TBinding kBindings[] = {
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaZagranica, Kraj),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaZagranica, Proporcja),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaZagranica, Progresja),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaZagranica, Podatek),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaPolska, Dochod),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobistaPolska, Strata),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, Przychod),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt2),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt5),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt7),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt9),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt5IloscStosunkowJeden),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt5IloscStosunkowWiele),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt7IloscStosunkowJeden),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt7IloscStosunkowWiele),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt9IloscStosunkowJeden),
    KOLTAR_ACTIVITY_BINDING(IDzialalnoscOsobista, KosztyArt9IloscStosunkowWiele),
};
#undef KOLTAR_ACTIVITY_BINDING

TEST(DzialalnoscOsobista, EachVariantBindsItsModelAnswersToTheirControlsInTheirOrder) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TItem* item = fx.Item(kdPod, polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    // 11 fields are common to both variants. The domestic one adds income and loss, 11 + 2 = 13;
    // the foreign one adds Kraj, Proporcja, Progresja and Podatek, 11 + 4 = 15.
    ASSERT_EQ(item->ZeznawikFields().size(), polska ? 13u : 15u);
    // The variant's own fields first; the numbers of relationships before
    // the art. 13 pkt 7 and 9 costs.
    EXPECT_EQ(item->ZeznawikFields().front(), polska ? item->Dochod : item->Kraj);
    EXPECT_EQ(item->ZeznawikFields().back(), item->KosztyArt9);
    for (const TBinding& b : kBindings) {
      SCOPED_TRACE(b.Name);
      TZeznawikField* field = item->*b.Field;
      TIntf<IZezField> model = b.Model(item->ZezNode());
      // A field of the other variant must be null, not merely unbound. For the domestic item this
      // holds for Kraj, for the foreign one for Dochod. Code that uses these members has to know
      // the variant or test for null.
      if (!model) {
        EXPECT_EQ(field, nullptr);
        continue;
      }
      ASSERT_NE(field, nullptr);
      // Compares the interface pointers, so the field must hold the very same model answer and not
      // one with an equal value.
      EXPECT_EQ(field->ZezField().get(), model.get());
      EXPECT_EQ(field->ZeznawikControl(), b.Control(f));
    }
  }
}

TEST(DzialalnoscOsobista, TheVariantDecidesTheBlocksAndTheDomesticLinksNameAbroadOnce) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lZagranica->isVisibleTo(f), !polska);
    EXPECT_EQ(f->HelpButton->isVisibleTo(f), !polska);
    EXPECT_EQ(f->RectangleZaliczki->isVisibleTo(f), !polska);
    EXPECT_EQ(f->RectangleSkladki->isVisibleTo(f), !polska);
    EXPECT_EQ(f->LPolska2->isVisibleTo(f), polska);
    EXPECT_EQ(f->Rectangle5->isVisibleTo(f), polska);
    // The phrase that the domestic variant adds to the three links. Counting it, rather than
    // looking for it, is what reveals a text added twice.
    const QString abroad = QStringLiteral("z Polski oraz zagranicy, których dotyczy");
    for (TFrame::TLabel* l : {f->LInfo5, f->LInfo6, f->LInfo7}) {
      EXPECT_TRUE(l->AdditionalInfoLink().startsWith(QStringLiteral("Ilość podmiotów")));
      EXPECT_EQ(l->AdditionalInfoLink().count(abroad), polska ? 1 : 0);
    }
    // Binding again does not add the text a second time.
    fx.Z->UpdateControls();
    EXPECT_EQ(f->LInfo5->AdditionalInfoLink().count(abroad), polska ? 1 : 0);
  }
}

TEST(DzialalnoscOsobista, AForeignItemsTreeEntryReadsRevenueThenTheCountry) {
  TFixture fx;
  TItem* abroad = fx.Item(kdMal, false);
  ASSERT_NE(abroad, nullptr);
  // With no country yet the caption is the bare revenue word, without a trailing line break. Once
  // Kraj is filled the country follows on a second line after \r\n. A domestic item shows a
  // caption naming its person instead.
  EXPECT_EQ(abroad->TreeItemCaption(), QStringLiteral("Przychód"));
  abroad->Kraj->SetAsText(QStringLiteral("Czechy"));
  EXPECT_EQ(abroad->TreeItemCaption(), QStringLiteral("Przychód\r\nCzechy"));
  EXPECT_EQ(fx.Item(kdPod, true)->TreeItemCaption(), QStringLiteral("Działalność osobista podatnika"));
}

TEST(DzialalnoscOsobista, TheTaxPaidAbroadFollowsProportionalDeduction) {
  TFixture fx;
  TFrame* f = fx.Frame(kdPod, false);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->PodatekRow->isVisibleTo(f));
  // Clicks the real control so that its handlers run. The first click ticks the box and shows the
  // tax row, the second unticks it and hides the row again.
  f->Proporcja->click();
  EXPECT_TRUE(f->PodatekRow->isVisibleTo(f));
  f->Proporcja->click();
  EXPECT_FALSE(f->PodatekRow->isVisibleTo(f));
}

struct TAcceptCase {
  const char* Name;
  bool Polska;
  const char* Kraj;
  // Whether the progression method is clicked before accepting; when false, no method is chosen at
  // all.
  bool Progresja;
  bool Accepted;
  // Boxes expected during Accept(). A refusal may come without one, so it is checked apart from
  // Accepted.
  int Messages;
};

class DzialalnoscOsobistaAccept : public testing::TestWithParam<TAcceptCase> {};

TEST_P(DzialalnoscOsobistaAccept, AForeignItemNeedsACountryAndAMethod) {
  const TAcceptCase& c = GetParam();
  TFixture fx;
  TItem* item = fx.Item(kdPod, c.Polska);
  QPointer<TFrame> f = fx.Frame(kdPod, c.Polska);
  ASSERT_TRUE(f);
  // Written to the item before Accept(), to prove below that a refusal leaves stored amounts
  // alone.
  item->KosztyArt2->SetAsText(QStringLiteral("250"));
  if (c.Progresja) f->Progresja->click();
  // Typed into the control and not into the field: the domestic item has a Kraj control on its
  // frame but no Kraj field behind it.
  f->Kraj->setText(QString::fromUtf8(c.Kraj));
  TMessageBoxScript script;
  f->Accept();
  EXPECT_EQ(f->Accepted(), c.Accepted);
  EXPECT_EQ(script.Requests().size(), c.Messages);
  // After a refusal the user carries on in the same frame, so both the typed country and the
  // stored cost must still be there.
  if (!c.Accepted) {
    EXPECT_EQ(f->Kraj->text(), QString::fromUtf8(c.Kraj));
    EXPECT_EQ(item->KosztyArt2->AsText(), QStringLiteral("250"));
  }
}

// A domestic item passes with neither country nor method. Poland is refused as a foreign country
// even in lower case and without a message. A single space counts as no country, and with the
// method missing too there is still just one message.
INSTANTIATE_TEST_SUITE_P(Table, DzialalnoscOsobistaAccept,
                         testing::Values(TAcceptCase{"Domestic", true, "", false, true, 0},
                                         TAcceptCase{"ForeignComplete", false, "Czechy", true, true, 0},
                                         TAcceptCase{"ForeignPoland", false, "polska", true, false, 0},
                                         TAcceptCase{"ForeignBlankWithoutMethod", false, " ", false, false, 1}),
                         [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

TEST(DzialalnoscOsobista, EveryZaliczkiButtonOpensPersonalActivityAndArt44AndContributionsTheScale) {
  TFixture fx;
  for (bool polska : {true, false}) {
    SCOPED_TRACE(polska);
    TFrame* f = fx.Frame(kdPod, polska);
    ASSERT_NE(f, nullptr);
    // Optional, so that a view that never opened can be told from one that opened with an empty
    // set of types.
    std::optional<TZaliczkiSkalaShowModalTypes> types;
    {
      // click() returns after the modal dialog has closed, so the frame has to be examined from
      // this callback while the dialog is up. The block ends the look before the next one is set
      // up for the contributions.
      zwktopic_test::TModalLook look([&](QDialog* d) {
        if (auto* a = zwktopic_test::FindIn<TZeznawikZaliczkiSkalaFrame>(d))
          types = dynamic_cast<TZeznawikZaliczkiSkalaItem*>(a->ZeznawikItem())->ZaliczkiShowModalTypes();
      });
      (polska ? f->SpeedButton1 : f->SpeedButton4)->click();
    }
    // The value is read on the next line, which needs the callback to have found the advances
    // frame.
    ASSERT_TRUE(types.has_value());
    EXPECT_EQ(*types, (TZaliczkiSkalaShowModalTypes{TZaliczkiSkalaShowModalType::DzialOsob,
                                                    TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a}));
    std::optional<TSkladkiZUSFocusType> focus;
    {
      zwktopic_test::TModalLook look([&](QDialog* d) {
        if (auto* s = zwktopic_test::FindIn<TZeznawikSkladkiZUSFrame>(d))
          focus = dynamic_cast<TZeznawikSkladkiZUSItem*>(s->ZeznawikItem())->SkladkiZUSFocusType;
      });
      (polska ? f->SpeedButton3 : f->SpeedButton2)->click();
    }
    // An optional without a value is unequal to any value, so this also fails when the
    // contributions frame was not found.
    EXPECT_EQ(focus, TSkladkiZUSFocusType::Skala);
  }
}

}  // namespace uZeznawikDzialalnoscOsobistaFrame_test
