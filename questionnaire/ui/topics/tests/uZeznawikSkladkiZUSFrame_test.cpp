/*
 * Checks the social and health contributions view, which is one collection for both persons
 * instead of one for each. Its 36 fields are addressed by section, kind of amount and person.
 * Businesses puts the taxpayer's three forms of taxation into the model, which the focus tests
 * need before they ask for a section. Other tests cover the modal view, the link rows that depend
 * on payers' forms, the settings dialog and the column headers; model data is added before the
 * frame is fetched.
 */
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace uZeznawikSkladkiZUSFrame_test {

using namespace uZeznawik;

// A joint settlement under a controller that makes the contributions
// collection; the taxpayer's businesses open the three sections.
struct TFixture : zwktopic_test::TTopicFixture {
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind, [] { RegisterZeznawikSkladkiZUS(); }, [] { UnregisterZeznawikSkladkiZUS(); }, false, 900) {}
  // Makes three businesses for the taxpayer: the loop adds one on the scale and one at the flat
  // rate, and the lump-sum one comes from its own collection. The focus tests expect an edit in
  // each of these sections.
  void Businesses() const {
    for (bool liniowka : {false, true}) {
      TIntf<IDzialGospZasadyOgolne> d = Z->ZeznawikIntf()->GetDGZasadyOgolne()->Add(kdPod, true);
      ASSERT_TRUE(d);
      (liniowka ? d->GetFormaOpodatLiniowka() : d->GetFormaOpodatSkala())->SetAsVariant(true);
    }
    TIntf<IDzialGospRyczalt> r = Z->ZeznawikIntf()->GetDGRyczalt()->Add(kdPod, true);
    ASSERT_TRUE(r);
    r->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
  }
  // Add returns a general node, so the interface with the name fields has to be asked for before
  // they can be set.
  void Name(TKogoDane k, const QString& Imie, const QString& Nazwisko) const {
    TIntf<IDaneIdentyfikacyjne> d = Supports<IDaneIdentyfikacyjne>(Z->ZeznawikIntf()->GetDaneIdentyfikacyjne()->Add(k));
    ASSERT_TRUE(d);
    d->GetImie()->SetAsVariant(Imie);
    d->GetNazwisko()->SetAsVariant(Nazwisko);
  }
  // The list is tested first because front() on an empty container is undefined; a missing
  // registration then shows as a null collection.
  TZeznawikCollection* Collection() const { return Z->SkladkiZUS.empty() ? nullptr : Z->SkladkiZUS.front(); }
  TZeznawikSkladkiZUSItem* Item() const { return zwktopic_test::FirstItem<TZeznawikSkladkiZUSItem>(Collection()); }
  TZeznawikSkladkiZUSFrame* Frame() const { return zwktopic_test::FrameOf<TZeznawikSkladkiZUSFrame>(Item()); }
};

// Returns the first contributions frame below the widget, or null when the window shows something
// else.
TZeznawikSkladkiZUSFrame* FindFrame(QWidget* w) {
  for (QWidget* c : w->findChildren<QWidget*>())
    if (auto* f = dynamic_cast<TZeznawikSkladkiZUSFrame*>(c)) return f;
  return nullptr;
}

TEST(SkladkiZUS, OneCollectionForBothPersonsWithThirtySixFieldsTheSpousesMarked) {
  TFixture fx;
  ASSERT_EQ(fx.Z->SkladkiZUS.size(), 1u);
  TZeznawikCollection* c = fx.Collection();
  EXPECT_EQ(c->MenuKogo(), kdUndef);
  EXPECT_EQ(c->MenuID(), 48);
  EXPECT_EQ(c->GUID(), QStringLiteral("8D529EEE87524D759D1B7F5EC8C442BB"));
  TZeznawikSkladkiZUSItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), QStringLiteral("Składki ZUS / KRUS"));
  ASSERT_EQ(item->ZeznawikFields().size(), 36u);
  // Section by section, the taxpayer's six first.
  EXPECT_EQ(item->ZeznawikFields()[0], item->Field(szSkala, szSpolecznePolska, szPodatnik));
  // Counting sections, persons and kinds from 0, the position is 12 * section + 6 * person + kind.
  // The spouse's first scale field is at 6, and the last lump-sum one at 12 * 2 + 6 + 5 = 35.
  EXPECT_EQ(item->ZeznawikFields()[6], item->Field(szSkala, szSpolecznePolska, szMalzonek));
  EXPECT_EQ(item->ZeznawikFields()[35], item->Field(szRyczalt, szPodatek, szMalzonek));
  EXPECT_EQ(item->Field(szLiniowka, szZdrowotneZagranica, szMalzonek)->Kogo(), kdMal);
  // The taxpayer's fields carry kdUndef, not kdPod; the spouse's alone are marked with a person.
  EXPECT_EQ(item->Field(szLiniowka, szZdrowotneZagranica, szPodatnik)->Kogo(), kdUndef);
  TZeznawikSkladkiZUSFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Edit(szRyczalt, szPodatek, szMalzonek)->objectName(), QStringLiteral("RyczaltPodatekMalzonek"));
  // Tags start at 1 and a section has twelve edits, so the flat-rate section begins at 13.
  EXPECT_EQ(f->Edit(szLiniowka, szSpolecznePolska, szPodatnik)->property("Tag").toInt(), 13);
  EXPECT_EQ(f->Edit(szRyczalt, szZdrowotnePolska, szMalzonek)->property("Tag").toInt(), 32);
  EXPECT_FALSE(f->Edit(szSkala, szDochod, szPodatnik)->isEnabled());
}

// Edit is the object name of the expected control, put together from section, kind and person.
struct TFocusCase {
  const char* Name;
  TSkladkiZUSFocusType Type;
  const char* Edit;
};

class SkladkiFocus : public testing::TestWithParam<TFocusCase> {};

TEST_P(SkladkiFocus, TheModalViewFocusesTheCallersSection) {
  // A taxpayer's own settlement with the three businesses, so that whichever section the caller
  // names can take the focus.
  TFixture fx(rrPodatnika);
  fx.Businesses();
  TZeznawikSkladkiZUSItem* owner = fx.Item();
  ASSERT_NE(owner, nullptr);
  QString focused, title;
  // Starts true and can only be cleared by the loop. A window without the frame is caught by the
  // other results, which stay empty or false.
  bool topBarHidden = false, outOfMainList = true;
  // Runs inside the modal call further down, which returns once the lambda has closed the window.
  QTimer::singleShot(30, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    if (TZeznawikSkladkiZUSFrame* f = FindFrame(w)) {
      title = w->windowTitle();
      topBarHidden = f->TopBar()->isHidden();
      for (TZeznawikField* fld : f->ZeznawikItem()->ZeznawikFields())
        outOfMainList = outOfMainList && !fld->IsMessageVisibleInMainList();
      if (w->focusWidget()) focused = w->focusWidget()->objectName();
    }
    // Closes the window whether or not the frame was found, since the blocked test could not go on
    // otherwise.
    w->close();
  });
  fx.Z->ShowSkladkiZUS(owner, GetParam().Type);
  EXPECT_EQ(focused, QLatin1String(GetParam().Edit));
  EXPECT_EQ(title, QStringLiteral("Zeznawik - Składki ZUS / KRUS"));
  EXPECT_TRUE(topBarHidden);
  EXPECT_TRUE(outOfMainList);
  // The topic's own item keeps its messages in the main list.
  EXPECT_TRUE(owner->ZeznawikFields()[0]->IsMessageVisibleInMainList());
}

INSTANTIATE_TEST_SUITE_P(
    SkladkiZUS, SkladkiFocus,
    testing::Values(TFocusCase{"Scale", TSkladkiZUSFocusType::Skala, "SkalaSpolecznePolskaPodatnik"},
                    TFocusCase{"FlatRate", TSkladkiZUSFocusType::Liniowka, "LiniowkaSpolecznePolskaPodatnik"},
                    TFocusCase{"LumpSum", TSkladkiZUSFocusType::Ryczalt, "RyczaltSpolecznePolskaPodatnik"}),
    [](const testing::TestParamInfo<TFocusCase>& i) { return std::string(i.param.Name); });

TEST(SkladkiZUS, FromTheMenuTheFirstEditableScaleControlHasTheFocus) {
  TFixture fx(rrPodatnika);
  fx.Businesses();
  TZeznawikSkladkiZUSFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->TopBar()->isHidden());
  f->SetFocusFirstControl();
  // The frame's window need not be active: focusWidget() reports the child that asked for the
  // focus last.
  ASSERT_NE(f->window()->focusWidget(), nullptr);
  EXPECT_EQ(f->window()->focusWidget()->objectName(), QStringLiteral("SkalaSpolecznePolskaPodatnik"));
}

// Which persons have a payer's information form, and which link rows work.
struct TLinkCase {
  // Each flag is both the input and the expected result: it decides whether a form is added and
  // whether that person's link row is enabled.
  const char* Name;
  bool Pit11Podatnik, Pit8cMalzonek;
};

class SkladkiLinks : public testing::TestWithParam<TLinkCase> {};

TEST_P(SkladkiLinks, ALinkRowWorksOnlyForAPersonWithAPayersForm) {
  TFixture fx;
  TIntf<IDataTransferSet> set = fx.Z->ZeznawikIntf()->GetZestaw();
  if (GetParam().Pit11Podatnik) {
    ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_podatnika));
  }
  if (GetParam().Pit8cMalzonek) {
    ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT8C(kogo_malzonka));
  }
  // Fetched after the forms were added, so the state of the link rows is read from a settlement
  // that already has them.
  TZeznawikSkladkiZUSFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->lPodzialKwotPodatnik->isEnabled(), GetParam().Pit11Podatnik);
  EXPECT_EQ(f->lPodzialKwotMalzonek->isEnabled(), GetParam().Pit8cMalzonek);
  // Looking made no form.
  EXPECT_EQ(static_cast<bool>(set->GetPIT11(kogo_malzonka, 0, false)), false);
}

INSTANTIATE_TEST_SUITE_P(SkladkiZUS, SkladkiLinks,
                         testing::Values(TLinkCase{"None", false, false}, TLinkCase{"TaxpayersPIT11", true, false},
                                         TLinkCase{"SpousesPIT8C", false, true}),
                         [](const testing::TestParamInfo<TLinkCase>& i) { return std::string(i.param.Name); });

TEST(SkladkiZUS, TheLinkRowsOpenTheSettingsDialogOfTheirPerson) {
  TFixture fx;
  zwkui_test::TCountingHost host;
  fx.Z->Host = &host;
  TZeznawikSkladkiZUSFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  f->SpeedButton2Click();
  f->SpeedButton1Click();
  // The host is declared after the fixture and is destroyed before it, so the controller must let
  // go of the pointer while both still exist.
  fx.Z->Host = nullptr;
  // The order of the pairs shows which button belongs to whom: SpeedButton2 is the spouse's and
  // SpeedButton1 the taxpayer's.
  EXPECT_EQ(host.Settings, (std::vector<std::pair<TKogoDanePIT, int>>{{kogo_malzonka, 0}, {kogo_podatnika, 0}}));
}

struct THeaderCase {
  const char* Name;
  const char* Imie;
  const char* Nazwisko;
  const char* Podatnika;
};

class SkladkiHeaders : public testing::TestWithParam<THeaderCase> {};

// The full name is cut, not its parts. "Jan Nowak" has 9 characters and stays whole; in the long
// case the ten letters of the first name, the blank and one letter of the surname make 12, and
// dots follow.
TEST_P(SkladkiHeaders, ColumnHeadersCarryTheNameCutToTwelveCharacters) {
  TFixture fx;
  // Without a first name no identification data is added at all, so the header has to do without
  // the brackets.
  if (*GetParam().Imie) fx.Name(kdPod, QString::fromUtf8(GetParam().Imie), QString::fromUtf8(GetParam().Nazwisko));
  TZeznawikSkladkiZUSFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  for (TSkladkiZUSSekcja s : {szSkala, szLiniowka, szRyczalt}) {
    EXPECT_EQ(f->Header(s, szPodatnik)->text(), QString::fromUtf8(GetParam().Podatnika));
    // The spouse is not named in these cases, so that header must not pick up the taxpayer's name.
    EXPECT_EQ(f->Header(s, szMalzonek)->text(), QStringLiteral("Małżonka"));
  }
}

INSTANTIATE_TEST_SUITE_P(SkladkiZUS, SkladkiHeaders,
                         testing::Values(THeaderCase{"Short", "Jan", "Nowak", "Podatnika (Jan Nowak)"},
                                         THeaderCase{"Long", "Bartłomiej", "Brzęczyszczykiewicz",
                                                     "Podatnika (Bartłomiej B...)"},
                                         THeaderCase{"Empty", "", "", "Podatnika"}),
                         [](const testing::TestParamInfo<THeaderCase>& i) { return std::string(i.param.Name); });

}  // namespace uZeznawikSkladkiZUSFrame_test
