/*
 * Checks the business topic taxed on the scale or at the flat rate, from its collections and
 * bindings to its layout, messages, acceptance and buttons. Tests share one path: the fixture
 * gives a person's item for the domestic or foreign variant, the frame is made over it, and Apply
 * writes a set of ticks and has the controller update the controls. What the frame shows is then
 * compared with a table row. Several answers are doubled, once for the sole proprietorship and
 * once for the partnership, over one model answer, and much of the checking is about keeping such
 * pairs in step. Buttons open modal views, which a timer reads and closes from inside their event
 * loop.
 */
#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <tuple>

namespace uZeznawikDGZasadyOgolneFrame_test {

using namespace uZeznawik;
using TItem = TDGZasadyOgolneZeznawikItem;
using TFrame = TZeznawikDGZasadyOgolneFrame;

// Spouses filing separately under a controller with the business topic and
// the views its buttons open.
struct TFixture : zwktopic_test::TTopicFixture {
  TFixture()
      : TTopicFixture(
            rrMalzonkowOsobno,
            [] {
              // The four topics after the business one are the views its buttons open; without
              // them the button tests would have no collection to show.
              RegisterZeznawikDGZasadyOgolne();
              RegisterZeznawikZaliczkiSkala();
              RegisterZeznawikZaliczkiPIT36L();
              RegisterZeznawikSkladkiZUS();
              RegisterZeznawikPodatekZaplaconyZaGranica();
            },
            [] {
              // Mirrors the registrations above, the two advances topics by name and the others by
              // their own calls. A topic added above needs its counterpart here, or it stays
              // registered for later tests.
              UnregisterZeznawikDGZasadyOgolne();
              UnregisterZeznawikTopic(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
              UnregisterZeznawikTopic(QStringLiteral("TZeznawikZaliczkiPIT36LCollection"));
              UnregisterZeznawikSkladkiZUS();
              UnregisterZeznawikPodatekZaplaconyZaGranica();
            },
            true) {}
  // The variant is settled by the choice of list, so the search inside it has to match the person
  // alone.
  TDGZasadyOgolneZeznawikCollection* Collection(TKogoDane k, bool Polska) const {
    return zwktopic_test::PersonsCollection<TDGZasadyOgolneZeznawikCollection>(
        Polska ? Z->PrzychodyPolska : Z->PrzychodyZagranica, k);
  }
  // Adds the first item when the collection is empty and returns the same one afterwards, so a
  // test can ask for it repeatedly.
  TItem* Item(bool Polska, TKogoDane k = kdPod) const {
    return zwktopic_test::FirstItem<TItem>(Collection(k, Polska));
  }
  static TFrame* Frame(TItem* Item) { return zwktopic_test::FrameOf<TFrame>(Item); }
};

// The ticks of an item. Opposite forms of taxation or of activity are
// exclusive for the model; a settlement may still hold both (as one read
// from an older file), so such ticks are written past the model's rules.
struct TTicks {
  // A false flag means "leave alone", not "untick". Applying a second set to the same item
  // therefore adds to the ticks it already has.
  bool Skala = false, Liniowka = false, DG = false, Spolka = false, Progresja = false, Proporcja = false;
  // Null leaves the stored country as it is, which for a domestic item is the model's own
  // "Polska".
  const char* Kraj = nullptr;
};

// Writes to the fields and not to the check boxes, so the frame learns of the ticks only through
// the controller's update at the end. An assertion that fails in here leaves this function but not
// the calling test.
void Apply(TFixture& fx, TItem* Item, const TTicks& t) {
  // The concrete model class is needed because the switch used below to write opposite ticks is
  // called on it and not on the interface.
  auto* node = dynamic_cast<TDzialGospZasadyOgolne*>(Item->DGZasadyOgolne().get());
  ASSERT_NE(node, nullptr);
  // True for the scale with the flat rate, or for both forms of activity. Other sets are written
  // with the model's rules at work, so they also exercise them.
  const bool past = (t.Skala && t.Liniowka) || (t.DG && t.Spolka);
  if (t.Kraj) Item->Kraj->SetAsText(QString::fromUtf8(t.Kraj));
  // While this is on, the second tick of an exclusive pair does not clear the first. It is
  // switched off again before the controls are updated, so that the model follows its rules for
  // the rest of the test.
  if (past) node->SetChangeNotificationProcessing(true);
  const std::pair<TZeznawikField*, bool> ticks[] = {
      {Item->FormaOpodatSkala, t.Skala}, {Item->FormaOpodatLiniowka, t.Liniowka}, {Item->DzialalnoscJednoosobowa, t.DG},
      {Item->DzialalnoscSpolka, t.Spolka}, {Item->Progresja, t.Progresja},       {Item->Proporcja, t.Proporcja}};
  // A domestic item has no Progresja and no Proporcja field, so those pointers are null there and
  // have to be skipped.
  for (const auto& [f, on] : ticks)
    if (f && on) f->SetAsVariant(true);
  if (past) node->SetChangeNotificationProcessing(false);
  fx.Z->UpdateControls();
}

// --- collections --------------------------------------------------------------------------------------

struct TCollectionCase {
  const char* Name;
  TKogoDane Kogo;
  bool Polska;
  const char* Caption;
  TZeznawikCollectionType Type;
  TMenuID MenuID;
  // The topic's link: handed to CreateFrameByGUID, it must lead to the collection of exactly this
  // person and variant.
  const char* GUID;
};

class DGCollections : public testing::TestWithParam<TCollectionCase> {};

// Runs for both persons in both variants. The link and then AddItem put two items into one
// collection, and the last check makes sure that neither went to the person's other variant.
TEST_P(DGCollections, EachPersonAndVariantHasItsCollection) {
  const TCollectionCase& c = GetParam();
  TFixture fx;
  TDGZasadyOgolneZeznawikCollection* col = fx.Collection(c.Kogo, c.Polska);
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->Caption(), QString::fromUtf8(c.Caption));
  EXPECT_EQ(col->GetTreeItemCaption(), QStringLiteral("Przychód"));
  // Minus one stands for no limit, which the second item added below bears out.
  EXPECT_EQ(col->MaxCount(), -1);
  EXPECT_EQ(col->CollectionType(), c.Type);
  EXPECT_EQ(col->MenuID(), c.MenuID);
  EXPECT_EQ(col->MenuPath(), QStringLiteral("\"Działalność gospodarcza\""));
  EXPECT_EQ(col->GUID(), QLatin1String(c.GUID));
  // The topic's link opens a new item's frame; then items of any number,
  // each of the collection's person and variant.
  EXPECT_TRUE(fx.Z->CreateFrameByGUID(QLatin1String(c.GUID)));
  // The link itself added the item, as the collection was empty before it. The assertion protects
  // the access to Item(0).
  ASSERT_EQ(col->Count(), 1);
  EXPECT_NE(dynamic_cast<TFrame*>(col->Item(0)->ZeznawikFrame()), nullptr);
  ASSERT_NE(col->AddItem(), nullptr);
  EXPECT_EQ(col->Count(), 2);
  auto* item = dynamic_cast<TItem*>(col->Item(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->DGZasadyOgolne()->GetKogo(), c.Kogo);
  EXPECT_EQ(item->DGZasadyOgolne()->GetPolska(), c.Polska);
  EXPECT_EQ(fx.Collection(c.Kogo, !c.Polska)->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DGCollections,
    testing::Values(TCollectionCase{"TaxpayerDomestic", kdPod, true, "Działalność gospodarcza podatnika",
                                    actPrzychodyPolska, 9, "6CCB0D32255A4C419C5C5318CC600948"},
                    TCollectionCase{"SpouseDomestic", kdMal, true, "Działalność gospodarcza małżonka",
                                    actPrzychodyPolska, 9, "51996E8C59EF40C9819BADAAF6CB2C38"},
                    TCollectionCase{"TaxpayerForeign", kdPod, false, "Działalność gospodarcza podatnika",
                                    actPrzychodyZagranica, 26, "4E8AA30C32E14636BA236DFDA7F4F504"},
                    TCollectionCase{"SpouseForeign", kdMal, false, "Działalność gospodarcza małżonka",
                                    actPrzychodyZagranica, 26, "55B84C0B15024E76A039DCE0BCC7EA9D"}),
    [](const testing::TestParamInfo<TCollectionCase>& i) { return std::string(i.param.Name); });

// --- fields and bindings ------------------------------------------------------------------------------

using TGetter = std::function<TIntf<IZezField>(IDzialGospZasadyOgolne&)>;
// The model's getters return different interface types. Wrapping each one in a function that
// converts its result to the common field interface lets them all stand in one table.
template <class F>
TGetter Get(F f) {
  return [f](IDzialGospZasadyOgolne& d) { return TIntf<IZezField>((d.*f)()); };
}

// One row ties a control, found by its object name, to a member of the item and to the model
// getter behind it. A row marked ForeignOnly expects no field and a hidden control at home.
struct TBinding {
  const char* Control;
  TZeznawikField* TItem::*Field;
  TGetter Model;
  bool ForeignOnly = false;
};

// In the item's field order, which is the frame's focus order.
const std::vector<TBinding>& Bindings() {
  using D = IDzialGospZasadyOgolne;
  // The order of the rows is itself under test, so a new field has to be entered where the item
  // creates it. Some getters appear twice, GetPrzychod for example under Przychod and
  // PrzychodSpolkiPodatnik: two fields over a single model answer.
  static const std::vector<TBinding> b = {
      {"SkalaCheckBox", &TItem::FormaOpodatSkala, Get(&D::GetFormaOpodatSkala)},
      {"LiniowkaCheckBox", &TItem::FormaOpodatLiniowka, Get(&D::GetFormaOpodatLiniowka)},
      {"DGCheckbox", &TItem::DzialalnoscJednoosobowa, Get(&D::GetDzialalnoscJednoosobowa)},
      {"SpolkaCheckbox", &TItem::DzialalnoscSpolka, Get(&D::GetDzialalnoscSpolka)},
      {"Kraj", &TItem::Kraj, Get(&D::GetKraj)},
      {"Progresja", &TItem::Progresja, Get(&D::GetProgresja), true},
      {"Proporcja", &TItem::Proporcja, Get(&D::GetProporcja), true},
      {"DGRodzajDzialalnosci", &TItem::RodzajDzialalnosci, Get(&D::GetRodzajDzialalnosci)},
      {"DGRegon", &TItem::RegonDG, Get(&D::GetRegon)},
      {"DGMiejsceProwadzeniaDzialalnosci", &TItem::MiejsceProwadzeniaDG, Get(&D::GetMiejsceProwadzenia)},
      {"DGPrzychod", &TItem::Przychod, Get(&D::GetPrzychod)},
      {"DGKoszty", &TItem::Koszty, Get(&D::GetKoszty)},
      {"DGDochodStrata", &TItem::DochodStrata, Get(&D::GetDochodStrata)},
      {"cbIgnorujUdzialProcentPrzych", &TItem::IgnorujUdzialProcentPrzych, Get(&D::GetIgnorujUdzialProcentPrzych)},
      {"cbIgnorujUdzialProcentKoszty", &TItem::IgnorujUdzialProcentKoszty, Get(&D::GetIgnorujUdzialProcentKoszty)},
      {"SpolkaNazwa", &TItem::NazwaSpolki, Get(&D::GetNazwaSpolki)},
      {"SpolkaUdział", &TItem::Udzial, Get(&D::GetUdzial)},
      {"SpolkaIdentyfikatorPodatkowy", &TItem::IdentyfikatorPodatkowy, Get(&D::GetIdentyfikatorPodatkowy)},
      {"SpolkaRegon", &TItem::RegonSpolka, Get(&D::GetRegon)},
      {"SpolkaMiejsceProwadzeniaDzialalnosci", &TItem::MiejsceProwadzeniaSpolka, Get(&D::GetMiejsceProwadzenia)},
      {"SpolkaPrzychod", &TItem::PrzychodSpolki, Get(&D::GetPrzychodSpolki)},
      {"SpolkaPrzychodPodanik", &TItem::PrzychodSpolkiPodatnik, Get(&D::GetPrzychod)},
      {"SpolkaKoszty", &TItem::KosztySpolki, Get(&D::GetKosztySpolki)},
      {"SpolkaKosztyPodatnik", &TItem::KosztySpolkiPodatnik, Get(&D::GetKoszty)},
      {"SpolkaDochodStrata", &TItem::DochodStrataSpolki, Get(&D::GetDochodStrataSpolki)},
      {"SpolkaDochodStrataPodatnik", &TItem::DochodStrataSpolkiPodatnik, Get(&D::GetDochodStrata)},
  };
  return b;
}

// Accepts a field the item did not make and answers null for it.
QWidget* BoundControl(TZeznawikField* f) { return f ? f->ZeznawikControl() : nullptr; }

class DGBindings : public testing::TestWithParam<bool> {};

// Walks the table once, checking control, field and model answer of each row, and collects the
// fields it met. That collected list must equal the item's own, so a field missing from the table
// is noticed as well as one in the wrong place.
TEST_P(DGBindings, EveryControlShowsItsFieldOverTheModelAnswerInFieldOrder) {
  const bool polska = GetParam();
  TFixture fx;
  TItem* item = fx.Item(polska);
  ASSERT_NE(item, nullptr);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  std::vector<TZeznawikField*> order;
  for (const TBinding& b : Bindings()) {
    SCOPED_TRACE(b.Control);
    TZeznawikField* field = item->*b.Field;
    auto* control = f->findChild<QWidget*>(QString::fromUtf8(b.Control));
    ASSERT_NE(control, nullptr);
    if (polska && b.ForeignOnly) {
      EXPECT_EQ(field, nullptr);
      EXPECT_TRUE(control->isHidden());
      continue;
    }
    ASSERT_NE(field, nullptr);
    order.push_back(field);
    EXPECT_EQ(BoundControl(field), control);
    EXPECT_EQ(field->ZezField().get(), b.Model(*item->DGZasadyOgolne()).get());
  }
  EXPECT_EQ(item->ZeznawikFields(), order);
  // The table has 26 rows and two of them are foreign only, which leaves 24 at home.
  EXPECT_EQ(order.size(), polska ? 24u : 26u);
  // The flat rate asks about a deceased spouse; the identifier in ten cells.
  EXPECT_TRUE(item->FormaOpodatLiniowka->Przelacznik0005927b());
  EXPECT_FALSE(item->FormaOpodatSkala->Przelacznik0005927b());
  EXPECT_EQ(f->SpolkaIdentyfikatorPodatkowy->DrawMaxLength(), 10);
  EXPECT_TRUE(f->SpolkaIdentyfikatorPodatkowy->Pesel);
  // The extra buttons follow the bound controls and the accept bar.
  const QList<QWidget*>& list = f->ControlList();
  // Guards the slice below, which takes the last five entries and would start at a negative
  // position in a shorter list.
  ASSERT_GE(list.size(), 5);
  EXPECT_EQ(list.mid(list.size() - 5),
            (QList<QWidget*>{f->SpeedButton1, f->SpeedButton4, f->SpeedButton6, f->SpeedButton7, f->SpeedButton8}));
  // Foreign only: the country list without Poland, the method and its help.
  EXPECT_EQ(f->Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled, !polska);
  for (QWidget* w : {static_cast<QWidget*>(f->Label8), static_cast<QWidget*>(f->LabelUnikaniePomoc),
                     static_cast<QWidget*>(f->HelpButton9), static_cast<QWidget*>(f->HelpButton)})
    EXPECT_EQ(w->isHidden(), polska);
  if (polska) {
    // At home the country is the model's "Polska" and cannot be changed.
    EXPECT_EQ(f->Kraj->text(), QStringLiteral("Polska"));
    EXPECT_FALSE(item->Kraj->Enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, DGBindings, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Domestic" : "Foreign"; });

// A help entry as the controls list it: type, caption, target.
using THelpEntry = std::tuple<uZeznawikControls::THelpType, QString, QString>;
// Reduces the help entries of any control that lists them to comparable tuples. Their order is
// kept, so a comparison also fixes the order in which they are offered.
template <class T>
std::vector<THelpEntry> HelpEntries(const T* Control) {
  std::vector<THelpEntry> v;
  for (const auto& c : Control->HelpControllers()) v.emplace_back(c->HelpType(), c->Caption, c->Analytic);
  return v;
}

TEST(DGHelp, EachHelpButtonAndTheMethodLinkCarryTheirEntries) {
  using namespace uZeznawikControls;
  // Made without a fixture or an item: the help entries belong to the frame itself and must be
  // there before anything is bound.
  TFrame f;
  const QString podstawa = QStringLiteral("Podstawa prawna"), dodatkowe = QStringLiteral("Dodatkowe informacje");
  const QString rodzaj = QStringLiteral("PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_RodzajDG.Tekst");
  const QString spolka =
      QStringLiteral("PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_NazwaSpolki.Tekst");
  // Both entries point to the same target and differ in type and caption, the legal basis first
  // and the additional information second.
  EXPECT_EQ(HelpEntries(f.HelpButton1),
            (std::vector<THelpEntry>{{htPodstawaPrawna, podstawa, rodzaj}, {htPlikiPomocy, dodatkowe, rodzaj}}));
  EXPECT_EQ(HelpEntries(f.HelpButton5),
            (std::vector<THelpEntry>{{htPodstawaPrawna, podstawa, spolka}, {htPlikiPomocy, dodatkowe, spolka}}));
  const QString metoda = QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}");
  const QString zagranica = QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}");
  EXPECT_EQ(HelpEntries(f.HelpButton9), (std::vector<THelpEntry>{{htPlikiPomocy, dodatkowe, metoda}}));
  EXPECT_EQ(HelpEntries(f.HelpButton), (std::vector<THelpEntry>{{htPlikiPomocy, dodatkowe, zagranica}}));
  EXPECT_EQ(HelpEntries(f.LabelUnikaniePomoc),
            (std::vector<THelpEntry>{{htResourceHTML2, QStringLiteral("O unikaniu podwójnego opodatkowania"),
                                      QStringLiteral("UmowyOUnikaniu_ZIP")}}));
  EXPECT_EQ(f.LabelUnikaniePomoc->HelpControllers()[0]->HTMLIndex, QStringLiteral("IndexUPO.html"));
  for (const TFrame::TSpeedButton* b : {f.HelpButton, f.HelpButton1, f.HelpButton5, f.HelpButton9})
    EXPECT_EQ(b->Hint(), QStringLiteral("Pomoc merytoryczna"));
}

// The personal amounts of both blocks are one model answer seen through two fields. Text written
// to either field must appear in the other block's edit after the controls are updated, in both
// directions.
TEST(DGMirrors, ThePartnershipsPersonalAmountsAreTheSoleProprietorshipsAnswers) {
  TFixture fx;
  TItem* item = fx.Item(true);
  ASSERT_NE(item, nullptr);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  Apply(fx, item, {.Skala = true, .Spolka = true});
  // The person's share is typed, not reckoned from the partnership's.
  item->IgnorujUdzialProcentPrzych->SetAsVariant(true);
  item->IgnorujUdzialProcentKoszty->SetAsVariant(true);
  fx.Z->UpdateControls();
  // Written to the partnership block's field; the sole proprietorship's edit receives it through
  // the shared answer, not by a copy from edit to edit.
  item->PrzychodSpolkiPodatnik->SetAsText(QStringLiteral("12000,00"));
  item->RegonSpolka->SetAsText(QStringLiteral("123456785"));
  fx.Z->UpdateControls();
  EXPECT_FALSE(item->DGZasadyOgolne()->GetPrzychod()->GetEmpty());
  EXPECT_EQ(f->DGPrzychod->text(), f->SpolkaPrzychodPodanik->text());
  // Two empty edits would also match each other, so the comparison above means something only
  // together with this check.
  EXPECT_FALSE(f->DGPrzychod->text().isEmpty());
  EXPECT_EQ(f->DGRegon->text(), QStringLiteral("123456785"));
  // And back: the sole proprietorship's costs are the person's share.
  item->KosztySpolkiPodatnik->SetAsText(QStringLiteral("1000,00"));
  fx.Z->UpdateControls();
  EXPECT_EQ(f->DGKoszty->text(), f->SpolkaKosztyPodatnik->text());
  item->Koszty->SetAsText(QStringLiteral("2000,00"));
  fx.Z->UpdateControls();
  EXPECT_EQ(f->SpolkaKosztyPodatnik->text(), f->DGKoszty->text());
}

// --- layout and messages by the ticks -----------------------------------------------------------------

struct TLayoutCase {
  // A row gives the ticks to apply and then what should be seen. Podatek covers both tax buttons,
  // which show or hide together, and Identification covers the boxes and layouts that name the
  // business.
  const char* Name;
  bool Polska;
  TTicks Ticks;
  bool ZaliczkiSkala, ZaliczkiLiniowka, Podatek, DG, Spolka, Identification;
  const char* Dochod;
  // Which of the doubled answers show their messages, and the forms of
  // activity.
  bool MessagesDG, MessagesSpolka, MessagesForma;
};

class DGLayoutByTicks : public testing::TestWithParam<TLayoutCase> {};

// Compares the state after the update with the row. It asks isHidden(), which reports what the
// frame decided for a widget, because the fixture does not show its window and nothing counts as
// visible on screen.
TEST_P(DGLayoutByTicks, BlocksButtonsCaptionsAndMessagesFollowTheTicks) {
  const TLayoutCase& c = GetParam();
  TFixture fx;
  TItem* item = fx.Item(c.Polska);
  ASSERT_NE(item, nullptr);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  Apply(fx, item, c.Ticks);
  EXPECT_EQ(!f->RectangleZaliczkiSkala->isHidden(), c.ZaliczkiSkala);
  EXPECT_EQ(!f->RectangleZaliczkiLiniowka->isHidden(), c.ZaliczkiLiniowka);
  // One place for both: the scale's lies on top.
  const QObjectList& siblings = f->RectangleZaliczkiSkala->parentWidget()->children();
  // Qt paints later siblings over earlier ones. Both rectangles share one place, so the scale's
  // must come later in the child list to be the one seen and clicked when both are shown.
  EXPECT_GT(siblings.indexOf(f->RectangleZaliczkiSkala), siblings.indexOf(f->RectangleZaliczkiLiniowka));
  EXPECT_EQ(!f->RectanglePodatekDG->isHidden(), c.Podatek);
  EXPECT_EQ(!f->RectanglePodatekSpolka->isHidden(), c.Podatek);
  EXPECT_EQ(!f->DGLayout->isHidden(), c.DG);
  EXPECT_EQ(!f->SpolkaLayout->isHidden(), c.Spolka);
  for (QWidget* w : {static_cast<QWidget*>(f->Label3), static_cast<QWidget*>(f->DGCheckbox),
                     static_cast<QWidget*>(f->SpolkaCheckbox), f->Layout3, f->Layout5})
    EXPECT_EQ(!w->isHidden(), c.Identification) << w->objectName().toStdString();
  // The two blocks have a caption each, and both must change together between "Dochód / strata"
  // and "Dochód".
  EXPECT_EQ(f->Label11->text(), QString::fromUtf8(c.Dochod));
  EXPECT_EQ(f->Label31->text(), QString::fromUtf8(c.Dochod));
  for (TZeznawikField* d :
       {item->MiejsceProwadzeniaDG, item->RegonDG, item->Przychod, item->Koszty, item->DochodStrata})
    EXPECT_EQ(d->EnabledMessages(), c.MessagesDG);
  for (TZeznawikField* s : {item->MiejsceProwadzeniaSpolka, item->RegonSpolka, item->PrzychodSpolkiPodatnik,
                            item->KosztySpolkiPodatnik, item->DochodStrataSpolkiPodatnik})
    EXPECT_EQ(s->EnabledMessages(), c.MessagesSpolka);
  EXPECT_EQ(item->DzialalnoscJednoosobowa->EnabledMessages(), c.MessagesForma);
  EXPECT_EQ(item->DzialalnoscSpolka->EnabledMessages(), c.MessagesForma);
  // The frame's height: the bars and the shown blocks.
  const int blocks = (f->DGLayout->isHidden() ? 0 : f->DGLayout->maximumHeight()) +
                     (f->SpolkaLayout->isHidden() ? 0 : f->SpolkaLayout->maximumHeight());
  // A lower bound and not an exact height: the frame must have room for its bars and the shown
  // blocks, or the last controls would be cut off.
  EXPECT_GE(f->height(), f->TopBar()->height() + f->TopLayout->sizeHint().height() + blocks);
}

// The tax buttons need the proportional method and a country other than Poland, and " polska "
// counts as Poland despite its blanks and small letter. Progression hides the identification and
// the partnership block but keeps the personal amounts, now captioned as income only.
INSTANTIATE_TEST_SUITE_P(
    Table, DGLayoutByTicks,
    testing::Values(
        TLayoutCase{"Nothing", true, {}, false, false, false, false, false, true, "Dochód / strata", false, false, true},
        TLayoutCase{"SoleOnTheScale", true, {.Skala = true, .DG = true}, true, false, false, true, false, true,
                    "Dochód / strata", true, false, true},
        TLayoutCase{"PartnershipOnTheFlatRateOnly", true, {.Liniowka = true, .Spolka = true}, false, true, false,
                    false, true, true, "Dochód / strata", false, true, true},
        TLayoutCase{"BothFormsBothActivities",
                    true,
                    {.Skala = true, .Liniowka = true, .DG = true, .Spolka = true},
                    true, true, false, true, true, true, "Dochód / strata", true, true, true},
        TLayoutCase{"ForeignProportional",
                    false,
                    {.Skala = true, .DG = true, .Proporcja = true, .Kraj = "Niemcy"},
                    true, false, true, true, false, true, "Dochód / strata", true, false, true},
        TLayoutCase{"ForeignProportionalPoland",
                    false,
                    {.Liniowka = true, .Spolka = true, .Proporcja = true, .Kraj = " polska "},
                    false, true, false, false, true, true, "Dochód / strata", false, true, true},
        // The person's amounts stay, without identification, as income.
        TLayoutCase{"ForeignProgressionAlone",
                    false,
                    {.Skala = true, .Progresja = true, .Kraj = "Niemcy"},
                    true, false, false, true, false, false, "Dochód", true, false, false},
        TLayoutCase{"ForeignProgressionWithAPartnership",
                    false,
                    {.Skala = true, .Spolka = true, .Progresja = true, .Kraj = "Niemcy"},
                    true, false, false, true, false, false, "Dochód", true, true, false}),
    [](const testing::TestParamInfo<TLayoutCase>& i) { return std::string(i.param.Name); });

// Looks for the exact text among the field's messages and takes no account of their kind.
bool HasMessage(TZeznawikField* F, const QString& Text) {
  for (const TZeznawikMessage& m : F->UserMessages())
    if (m.Text == Text) return true;
  return false;
}

// Both revenue fields stand over the same model answer, so the model's one message could appear
// twice. It has to appear on the partnership's field only once a partnership is ticked.
TEST(DGMessages, TheRevenueMessageShowsOnTheEditOfTheTickedFormOnly) {
  TFixture fx;
  TItem* item = fx.Item(false);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(TFixture::Frame(item), nullptr);
  // Exempt with progression and no revenue: the model's message.
  Apply(fx, item, {.Skala = true, .Progresja = true, .Kraj = "Niemcy"});
  const QString text = QStringLiteral("Nie podano kwoty przychodu.");
  EXPECT_TRUE(HasMessage(item->Przychod, text));
  EXPECT_FALSE(HasMessage(item->PrzychodSpolkiPodatnik, text));
  // A partnership ticked as well: the person's share shows it too.
  Apply(fx, item, {.Spolka = true});
  // The second set wrote nothing but the partnership tick. The scale, the progression and the
  // country still stand, which is why the first field keeps its message.
  EXPECT_TRUE(HasMessage(item->Przychod, text));
  EXPECT_TRUE(HasMessage(item->PrzychodSpolkiPodatnik, text));
}

TEST(DGLayoutByTicks, TickingAFormOfActivityInTheFrameShowsItsBlock) {
  TFixture fx;
  TItem* item = fx.Item(true);
  ASSERT_NE(item, nullptr);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->SpolkaLayout->isHidden());
  // A real click on the box, with no Apply and no explicit update afterwards: the frame itself
  // must store the tick and rearrange its blocks at once.
  f->SpolkaCheckbox->click();
  EXPECT_TRUE(item->DzialalnoscSpolka->AsVariant().toBool());
  EXPECT_FALSE(f->SpolkaLayout->isHidden());
  EXPECT_TRUE(f->DGLayout->isHidden());
}

// --- tree captions ------------------------------------------------------------------------------------

TEST(DGTreeCaption, AForeignItemShowsItsCountryOnASecondLineAndFollowsIt) {
  TFixture fx;
  TItem* domestic = fx.Item(true);
  TItem* foreign = fx.Item(false);
  ASSERT_NE(domestic, nullptr);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(domestic->TreeItemCaption(), QStringLiteral("Przychód nr 1"));
  // Without a country the foreign caption is the bare word and carries no number, unlike the
  // domestic one.
  EXPECT_EQ(foreign->TreeItemCaption(), QStringLiteral("Przychód"));
  std::vector<TZeznawikItem*> refreshed;
  // Records the items the controller asks the tree to redraw. Changing the country has to trigger
  // this, or the tree would go on showing the old caption.
  fx.Z->UpdateTreeItem = [&](TZeznawikItem* i) { refreshed.push_back(i); };
  foreign->Kraj->SetAsText(QStringLiteral("  Niemcy "));
  fx.Z->UpdateControls();
  // The country is trimmed before it goes on the second line: "  Niemcy " gives "Niemcy". A
  // country of blanks counts as none and the second line disappears.
  EXPECT_EQ(foreign->TreeItemCaption(), QStringLiteral("Przychód\r\nNiemcy"));
  EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), foreign), refreshed.end());
  foreign->Kraj->SetAsText(QStringLiteral("   "));
  EXPECT_EQ(foreign->TreeItemCaption(), QStringLiteral("Przychód"));
  // The hook refers to the local list, which is destroyed before the fixture. It is removed here
  // so that nothing done while the controller is freed can write to a list that is gone.
  fx.Z->UpdateTreeItem = nullptr;
}

// --- acceptance ---------------------------------------------------------------------------------------

struct TAcceptCase {
  // The glow flags each stand for a group: both taxation boxes, both activity boxes, the country
  // edit and both method boxes. Message stands for the single box about an empty country.
  const char* Name;
  bool Polska;
  TTicks Ticks;
  const char* TypedKraj;  // typed into the edit, not yet stored (nil: as stored)
  bool LoopAccepted;
  bool Accepted;
  bool FormsGlow, ActivityGlow, KrajGlows, MethodGlows, Message;
};

class DGAccept : public testing::TestWithParam<TAcceptCase> {};

// A box that has never been asked to glow may have no glow object, which counts as not glowing.
bool Glowing(TFrame* f, QWidget* Box) {
  uZeznawikControls::TZeznawikGlow* g = f->CheckBoxGlow(Box);
  return g && g->Running();
}

// Acceptance does not stop at the first failed check: the user sees everything that is missing at
// once. With nothing filled in abroad, all four groups glow and the country message appears in one
// go.
TEST_P(DGAccept, EveryCheckRunsAndARefusalKeepsTheTypedValues) {
  const TAcceptCase& c = GetParam();
  TFixture fx;
  TItem* item = fx.Item(c.Polska);
  ASSERT_NE(item, nullptr);
  // The guarded pointer turns null if accepting destroys the frame, so the check after Accept
  // fails cleanly instead of reading freed memory.
  QPointer<TFrame> f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  Apply(fx, item, c.Ticks);
  // With no typed text in the row the edit is given what it already shows, so the stored country
  // is not disturbed.
  const QString kraj = c.TypedKraj ? QString::fromUtf8(c.TypedKraj) : f->Kraj->text();
  f->Kraj->setText(kraj);
  // Entered only in the edit, to prove below that a refusal leaves text that was typed and not yet
  // stored.
  f->DGRodzajDzialalnosci->setText(QStringLiteral("Usługi"));
  f->SetLoopAcceptedAnimation(c.LoopAccepted);
  TMessageBoxScript script;
  f->Accept();
  ASSERT_FALSE(f.isNull());
  EXPECT_EQ(f->Accepted(), c.Accepted);
  EXPECT_EQ(Glowing(f, f->SkalaCheckBox), c.FormsGlow);
  EXPECT_EQ(Glowing(f, f->LiniowkaCheckBox), c.FormsGlow);
  EXPECT_EQ(Glowing(f, f->DGCheckbox), c.ActivityGlow);
  EXPECT_EQ(Glowing(f, f->SpolkaCheckbox), c.ActivityGlow);
  EXPECT_EQ(f->Kraj->Glow() != nullptr, c.KrajGlows);
  EXPECT_EQ(Glowing(f, f->Proporcja), c.MethodGlows);
  EXPECT_EQ(Glowing(f, f->Progresja), c.MethodGlows);
  // A blank country brings the message unless all frames are being accepted in a loop. Poland
  // typed for foreign income glows without any message.
  ASSERT_EQ(script.Requests().size(), c.Message ? 1 : 0);
  if (c.Message) {
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pole \"Kraj\" nie może być puste."));
  }
  if (!c.Accepted) {
    // A refusal must keep the very same frame on the item; a rebuilt one would have lost what was
    // typed.
    EXPECT_EQ(item->ZeznawikFrame(), f.data());
    EXPECT_EQ(f->Kraj->text(), kraj);
    EXPECT_EQ(f->DGRodzajDzialalnosci->text(), QStringLiteral("Usługi"));
    EXPECT_EQ(f->SkalaCheckBox->isChecked(), c.Ticks.Skala);
    EXPECT_EQ(f->DGCheckbox->isChecked(), c.Ticks.DG);
  }
}

// A form of taxation is needed in both variants and a form of activity too, except under
// progression. Country and method are checked abroad only: a blank country passes at home, where
// the model supplies it.
INSTANTIATE_TEST_SUITE_P(
    Table, DGAccept,
    testing::Values(
        TAcceptCase{"DomesticComplete", true, {.Skala = true, .DG = true}, nullptr, false, true, false, false, false,
                    false, false},
        TAcceptCase{"DomesticNoForm", true, {.Spolka = true}, nullptr, false, false, true, false, false, false, false},
        TAcceptCase{"DomesticNoActivity", true, {.Liniowka = true}, nullptr, false, false, false, true, false, false,
                    false},
        TAcceptCase{"DomesticNothing", true, {}, nullptr, false, false, true, true, false, false, false},
        // At home the country and the method are never checked.
        TAcceptCase{"DomesticBlankCountryIgnored", true, {.Skala = true, .DG = true}, "", false, true, false, false,
                    false, false, false},
        TAcceptCase{"ForeignComplete", false, {.Skala = true, .DG = true, .Proporcja = true, .Kraj = "Niemcy"},
                    nullptr, false, true, false, false, false, false, false},
        TAcceptCase{"ForeignProgressionNeedsNoActivity", false,
                    {.Liniowka = true, .Progresja = true, .Kraj = "Austria"}, nullptr, false, true, false, false,
                    false, false, false},
        TAcceptCase{"ForeignPolandGlowsWithoutAMessage", false, {.Skala = true, .DG = true, .Proporcja = true},
                    " POLSKA ", false, false, false, false, true, false, false},
        TAcceptCase{"ForeignBlankCountry", false, {.Skala = true, .DG = true, .Proporcja = true}, "", false, false,
                    false, false, true, false, true},
        TAcceptCase{"ForeignBlankWhileAllAccepted", false, {.Skala = true, .DG = true, .Proporcja = true}, "", true,
                    false, false, false, true, false, false},
        TAcceptCase{"ForeignNoMethod", false, {.Skala = true, .Spolka = true, .Kraj = "Niemcy"}, nullptr, false,
                    false, false, false, false, true, false},
        TAcceptCase{"ForeignNothing", false, {}, "", false, false, true, true, true, true, true}),
    [](const testing::TestParamInfo<TAcceptCase>& i) { return std::string(i.param.Name); });

// A sole proprietorship on the flat rate ticked and accepted in the frame:
// the controller's refresh gives that person, and only that person, the
// PIT-36L advances item the model made, whose frame opens.
class DGFlatRateAdvances : public testing::TestWithParam<TKogoDane> {};

// Goes through the frame as a user would, by clicks and Accept, and then looks at another topic.
// The link between them is the model and the controller's refresh, not a call from one frame to
// the other.
TEST_P(DGFlatRateAdvances, TheAcceptedBusinessGivesItsPersonsAdvancesItem) {
  const TKogoDane kogo = GetParam();
  const TKogoDane other = kogo == kdMal ? kdPod : kdMal;
  TFixture fx;
  QPointer<TFrame> f = TFixture::Frame(fx.Item(true, kogo));
  ASSERT_NE(f, nullptr);
  f->LiniowkaCheckBox->click();
  f->DGCheckbox->click();
  f->DGRodzajDzialalnosci->setText(QStringLiteral("Usługi"));
  TMessageBoxScript script;
  f->Accept();
  // Lets work that is still queued after Accept run before the collections are counted.
  QCoreApplication::processEvents();
  // The data is complete, so a message here would mean that the acceptance was refused; the counts
  // below would then fail for another reason.
  EXPECT_TRUE(script.Requests().isEmpty());
  auto* advances = zwktopic_test::PersonsCollection<TZeznawikZaliczkiPIT36LCollection>(fx.Z->Zaliczki, kogo);
  auto* others = zwktopic_test::PersonsCollection<TZeznawikZaliczkiPIT36LCollection>(fx.Z->Zaliczki, other);
  ASSERT_NE(advances, nullptr);
  ASSERT_NE(others, nullptr);
  ASSERT_EQ(advances->Count(), 1);
  // The advances belong to the person who runs the business. The other spouse's collection exists
  // in this settlement but must stay empty.
  EXPECT_EQ(others->Count(), 0);
  // Another refresh keeps the one item.
  fx.Z->UpdateControls();
  ASSERT_EQ(advances->Count(), 1);
  advances->Item(0)->CreateFrame(nullptr);
  EXPECT_NE(dynamic_cast<TZeznawikZaliczkiPIT36LFrame*>(advances->Item(0)->ZeznawikFrame()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Persons, DGFlatRateAdvances, testing::Values(kdPod, kdMal),
                         [](const testing::TestParamInfo<TKogoDane>& i) {
                           return i.param == kdMal ? "Spouse" : "Taxpayer";
                         });

// --- buttons ------------------------------------------------------------------------------------------

// What the modal window a button opened showed.
struct TModalSeen {
  // False when no modal window came up. The test asserts on it first, since the remaining members
  // then hold nothing but defaults.
  bool Shown = false;
  // Stays empty when the window holds none of the four known views, so a wrong view cannot pass
  // for the expected one.
  QString Frame;
  TZaliczkiSkalaShowModalTypes SkalaTypes;
  bool PIT36LBusinessAndAdvances = false;
  bool PIT36LOther = false;
  // Starts with a value that no row of the table expects, so a focus that was never read fails the
  // comparison.
  TSkladkiZUSFocusType Focus = TSkladkiZUSFocusType::Ryczalt;
  QString FocusedKraj;
  bool FocusedLiniowka = false;
};

// Runs the click and looks at the modal window it opens, then closes it.
TModalSeen ClickAndLook(const std::function<void()>& Click) {
  // Click blocks until its window closes, so the timer is started first and fires inside the
  // window's event loop. The item behind the frame tells which view opened, and its settings are
  // copied out before the window is closed.
  TModalSeen seen;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped at the first visible window, so that a window already read is not read and closed
    // again.
    timer.stop();
    seen.Shown = true;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      auto* frame = dynamic_cast<TZeznawikBaseFrame*>(w);
      // A view may contain frames with no item; they say nothing about what was opened and are
      // passed over.
      if (!frame || !frame->ZeznawikItem()) continue;
      TZeznawikItem* i = frame->ZeznawikItem();
      if (auto* s = dynamic_cast<TZeznawikZaliczkiPIT36LItem*>(i)) {
        seen.Frame = QStringLiteral("PIT36L");
        using P = TZaliczkiPIT36LShowModalType;
        const TZaliczkiPIT36LShowModalTypes& t = s->ZaliczkiPIT36LShowModalTypes();
        seen.PIT36LBusinessAndAdvances = t.Contains(P::DzialGosp) && t.Contains(P::ZaliczkiArt44ust1);
        // True if just one of the unwanted parts is included. Together with the flag above it
        // shows that the button asks for the business and its advances and nothing more.
        seen.PIT36LOther = t.Contains(P::DSPR) || t.Contains(P::PodatekArt44ust1b) || t.Contains(P::OdsetkiArt22eUst1);
      } else if (auto* k = dynamic_cast<TZeznawikZaliczkiSkalaItem*>(i)) {
        seen.Frame = QStringLiteral("Skala");
        seen.SkalaTypes = k->ZaliczkiShowModalTypes();
      } else if (auto* z = dynamic_cast<TZeznawikSkladkiZUSItem*>(i)) {
        seen.Frame = QStringLiteral("SkladkiZUS");
        seen.Focus = z->SkladkiZUSFocusType;
      } else if (auto* p = dynamic_cast<TZeznawikPodatekZaplaconyZaGranicaItem*>(i)) {
        seen.Frame = QStringLiteral("Podatek");
        seen.FocusedKraj = p->FocusedKraj;
        seen.FocusedLiniowka = p->FocusedLiniowka;
      }
    }
    // Ends the modal loop so that Click returns; without it the test would hang. It comes last,
    // after everything has been read.
    dialog->reject();
  });
  timer.start();
  Click();
  return seen;
}

// Sends a press and a release straight to the widget, so the rectangle itself has to react and not
// the button lying on it. The point is halfway along and one pixel below the top edge, at (100, 1)
// for a width of 200.
void ClickRectangle(QWidget* W) {
  const QPointF at(W->width() / 2.0, 1);
  QMouseEvent press(QEvent::MouseButtonPress, at, W->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, W->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(W, &press);
  QApplication::sendEvent(W, &release);
}

enum TButton { bZaliczkiSkala, bZaliczkiLiniowka, bZaliczkiLiniowkaRectangle, bSkladki, bPodatekDG, bPodatekSpolka };

struct TButtonCase {
  const char* Name;
  bool Polska;
  TTicks Ticks;
  TButton Button;
  const char* Frame;
  // Read only when the contributions view opens; in the other rows it is a filler.
  TSkladkiZUSFocusType Focus;
};

class DGButtons : public testing::TestWithParam<TButtonCase> {};

// Ticks come first, as they decide which button is shown and what the view is told. The view that
// opened is then recognised by its item, and the checks particular to it follow.
TEST_P(DGButtons, EachButtonOpensItsViewForTheItem) {
  const TButtonCase& c = GetParam();
  TFixture fx;
  TItem* item = fx.Item(c.Polska);
  ASSERT_NE(item, nullptr);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  Apply(fx, item, c.Ticks);
  const TModalSeen seen = ClickAndLook([&] {
    switch (c.Button) {
      case bZaliczkiSkala: f->SpeedButton1->click(); break;
      case bZaliczkiLiniowka: f->SpeedButton4->click(); break;
      case bZaliczkiLiniowkaRectangle: ClickRectangle(f->RectangleZaliczkiLiniowka); break;
      case bSkladki: f->SpeedButton6->click(); break;
      case bPodatekDG: f->SpeedButton7->click(); break;
      case bPodatekSpolka: f->SpeedButton8->click(); break;
    }
  });
  ASSERT_TRUE(seen.Shown);
  EXPECT_EQ(seen.Frame, QLatin1String(c.Frame));
  using T = TZaliczkiSkalaShowModalType;
  if (seen.Frame == u"Skala") {
    // The advances view is shared with other topics and must open limited to the business and its
    // advances; the comparison is exact, so an additional part would fail it.
    EXPECT_EQ(seen.SkalaTypes, (TZaliczkiSkalaShowModalTypes{T::DzialGosp, T::ZaliczkiArt44ust1}));
  }
  if (seen.Frame == u"PIT36L") {
    EXPECT_TRUE(seen.PIT36LBusinessAndAdvances);
    EXPECT_FALSE(seen.PIT36LOther);
  }
  if (seen.Frame == u"SkladkiZUS") {
    EXPECT_EQ(seen.Focus, c.Focus);
  }
  if (seen.Frame == u"Podatek") {
    // The view is told which country to go to by the text in the frame, and whether the flat rate
    // applies by the tick.
    EXPECT_EQ(seen.FocusedKraj, f->Kraj->text());
    EXPECT_EQ(seen.FocusedLiniowka, c.Ticks.Liniowka);
  }
  // Opening a view locks updates of the tree; a lock left behind after closing would stop the tree
  // from following later changes.
  EXPECT_FALSE(fx.Z->TreeLockUpdate);
}

// With both forms of taxation ticked, the contributions open at the scale, which takes precedence;
// the flat rate is the focus only when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Table, DGButtons,
    testing::Values(
        TButtonCase{"ScaleAdvances", true, {.Skala = true, .DG = true}, bZaliczkiSkala, "Skala",
                    TSkladkiZUSFocusType::Skala},
        TButtonCase{"FlatRateAdvances", true, {.Liniowka = true, .DG = true}, bZaliczkiLiniowka, "PIT36L",
                    TSkladkiZUSFocusType::Skala},
        TButtonCase{"FlatRateAdvancesByTheirRectangle", true, {.Liniowka = true, .DG = true},
                    bZaliczkiLiniowkaRectangle, "PIT36L", TSkladkiZUSFocusType::Skala},
        TButtonCase{"ContributionsOfBothFormsFocusTheScale", true, {.Skala = true, .Liniowka = true, .DG = true},
                    bSkladki, "SkladkiZUS", TSkladkiZUSFocusType::Skala},
        TButtonCase{"ContributionsOfTheFlatRate", true, {.Liniowka = true, .DG = true}, bSkladki, "SkladkiZUS",
                    TSkladkiZUSFocusType::Liniowka},
        TButtonCase{"TaxPaidAbroadOfTheBusiness", false,
                    {.Liniowka = true, .DG = true, .Proporcja = true, .Kraj = "Niemcy"}, bPodatekDG, "Podatek",
                    TSkladkiZUSFocusType::Skala},
        TButtonCase{"TaxPaidAbroadOfThePartnership", false,
                    {.Skala = true, .Spolka = true, .Proporcja = true, .Kraj = "Czechy"}, bPodatekSpolka, "Podatek",
                    TSkladkiZUSFocusType::Skala}),
    [](const testing::TestParamInfo<TButtonCase>& i) { return std::string(i.param.Name); });

TEST(DGButtons, BothFormsTickedTheVisibleAdvancesButtonIsTheScales) {
  TFixture fx;
  TItem* item = fx.Item(true);
  TFrame* f = TFixture::Frame(item);
  ASSERT_NE(f, nullptr);
  Apply(fx, item, {.Skala = true, .Liniowka = true, .DG = true});
  // The question of which widget lies on top depends on real positions and visibility, so this
  // test, unlike the others, shows the frame and lays it out first.
  f->show();
  f->LayoutBars();
  QApplication::processEvents();
  QWidget* place = f->RectangleZaliczkiSkala->parentWidget();
  const QPoint centre = f->RectangleZaliczkiLiniowka->geometry().center();
  QWidget* top = place->childAt(centre);
  // The topmost widget at that point may be the rectangle or something inside it, such as its
  // button; both mean that a click reaches the scale's advances.
  EXPECT_TRUE(top == f->RectangleZaliczkiSkala || f->RectangleZaliczkiSkala->isAncestorOf(top));
}

// A frame with no item has no person or controller to open a view for. Each handler must return at
// once; one that opened a modal window would block here.
TEST(DGButtons, WithoutAnItemTheButtonsDoNothing) {
  TFrame f;
  f.SpeedButton1Click();
  f.SpeedButton4Click();
  f.SpeedButton6Click();
  f.SpeedButton7Click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace uZeznawikDGZasadyOgolneFrame_test
