/*
 * Checks the view of tax paid abroad, which has one row per country for one person. The fixture
 * builds a joint settlement; ForeignBusiness adds a business with a country to the model, and the
 * person's collection, item, frame and rows are then reached in that order. Two of the tests open
 * the modal window through the controller. That call blocks, so a timer started before it inspects
 * the window from inside its event loop, copies the findings into locals and closes it. The last
 * test types an amount, accepts it and reads it back from the model.
 */
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaKwotyFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace uZeznawikPodatekZaplaconyZaGranicaFrame_test {

using namespace uZeznawik;

// A joint settlement under a controller that makes the tax-paid-abroad
// collections; the taxpayer's foreign businesses give the countries.
struct TFixture : zwktopic_test::TTopicFixture {
  TFixture()
      : TTopicFixture(
            rrMalzonkowRazem, [] { RegisterZeznawikPodatekZaplaconyZaGranica(); },
            [] { UnregisterZeznawikPodatekZaplaconyZaGranica(); }) {}
  // A foreign business of the person taxed by the proportional method.
  void ForeignBusiness(TKogoDane k, const QString& Kraj) const {
    // The second argument is false for this business abroad, and the country is set by hand below;
    // the contributions tests pass true here and set no country.
    TIntf<IDzialGospZasadyOgolne> d = Z->ZeznawikIntf()->GetDGZasadyOgolne()->Add(k, false);
    // A failed ASSERT in a void helper leaves the helper alone, so the calling test runs on
    // without the business and its own checks have to notice.
    ASSERT_TRUE(d);
    d->GetKraj()->SetAsVariant(Kraj);
    d->GetFormaOpodatSkala()->SetAsVariant(true);
    d->GetDzialalnoscJednoosobowa()->SetAsVariant(true);
    d->GetProporcja()->SetAsVariant(true);
  }
  // Collection, Item and Frame form a chain in which the later ones start from the result of the
  // one before. A test that wants a row has to call ForeignBusiness for the same person first.
  TZeznawikCollection* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<TZeznawikCollection>(Z->PodatkiZaplaconeZagranica, k);
  }
  TZeznawikPodatekZaplaconyZaGranicaItem* Item(TKogoDane k) const {
    return zwktopic_test::FirstItem<TZeznawikPodatekZaplaconyZaGranicaItem>(Collection(k));
  }
  TZeznawikPodatekZaplaconyZaGranicaFrame* Frame(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikPodatekZaplaconyZaGranicaFrame>(Item(k));
  }
};

TEST(PodatekZaplaconyZaGranica, APersonWithoutForeignBusinessHasNoItemAndNothingOpens) {
  TFixture fx;
  TZeznawikCollection* pod = fx.Collection(kdPod);
  ASSERT_NE(pod, nullptr);
  EXPECT_FALSE(pod->ShowInMenu());
  EXPECT_EQ(pod->MenuID(), item_Unknown);
  EXPECT_EQ(pod->Caption(), QStringLiteral("Podatek zapłacony za granicą"));
  // The model keeps no node without a country: nothing to add, nothing
  // shown, and the spouse's business does not give the taxpayer rows.
  EXPECT_EQ(fx.Item(kdPod), nullptr);
  fx.ForeignBusiness(kdMal, QStringLiteral("Niemcy"));
  EXPECT_EQ(fx.Item(kdPod), nullptr);
  TZeznawikPodatekZaplaconyZaGranicaItem* mal = fx.Item(kdMal);
  ASSERT_NE(mal, nullptr);
  bool shown = false;
  // Started before the blocking call, because nothing after that call runs until the window
  // closes. The lambda writes to shown by reference, which works as the local outlives the modal
  // loop.
  QTimer::singleShot(30, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = true;
      w->close();
    }
  });
  fx.Z->ShowPodatekZaplaconyZagranica(mal, QStringLiteral("Niemcy"), false);
  EXPECT_TRUE(shown);
  // The window opened for the spouse's item must not leave an item in the taxpayer's collection.
  EXPECT_EQ(pod->Count(), 0);
}

TEST(PodatekZaplaconyZaGranica, OneRowPerCountryNumberedByTensAndTheSpouseCaptionWithTheName) {
  TFixture fx;
  fx.ForeignBusiness(kdPod, QStringLiteral("Niemcy"));
  fx.ForeignBusiness(kdPod, QStringLiteral("Austria"));
  TZeznawikPodatekZaplaconyZaGranicaFrame* f = fx.Frame(kdPod);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->RowFrames().size(), 2u);
  // Tags follow 10 * row + 1, 2 or 3 for country, scale and flat rate, so the second row has 11,
  // 12 and 13.
  const int expected[2][3] = {{1, 2, 3}, {11, 12, 13}};
  for (int r = 0; r < 2; ++r) {
    const TZeznawikPodatekZaplaconyZaGranicaKwotyFrame* row = f->RowFrames()[static_cast<std::size_t>(r)];
    EXPECT_EQ(row->Kraj->property("Tag").toInt(), expected[r][0]);
    EXPECT_EQ(row->Skala->property("Tag").toInt(), expected[r][1]);
    EXPECT_EQ(row->Liniowka->property("Tag").toInt(), expected[r][2]);
  }
  EXPECT_EQ(f->RowFrames()[1]->Kraj->text(), QStringLiteral("Austria"));
  TIntf<IDaneIdentyfikacyjneCol> dane = fx.Z->ZeznawikIntf()->GetDaneIdentyfikacyjne();
  TIntf<IDaneIdentyfikacyjne> mal = Supports<IDaneIdentyfikacyjne>(dane->Add(kdMal));
  ASSERT_TRUE(mal);
  mal->GetImie()->SetAsVariant(QStringLiteral("Anna"));
  mal->GetNazwisko()->SetAsVariant(QStringLiteral("Nowak"));
  ASSERT_NE(fx.Collection(kdMal), nullptr);
  EXPECT_EQ(fx.Collection(kdMal)->ItemCaption(), QStringLiteral("Podatek zapłacony za granicą - małżonka (Anna Nowak)"));
}

// The modal view opened for a country: which edit the window focuses.
struct TFocusCase {
  const char* Name;
  const char* Kraj;
  bool Liniowy;
  int Row;           // the row whose edit gets the focus
  const char* Edit;  // "Skala" or "Liniowka"
};

class PodatekFocus : public testing::TestWithParam<TFocusCase> {};

// The findings are gathered while the window is open and compared after it has closed. If no
// window or no frame turns up, focused and caption stay empty and the flags stay false, so the
// checks fail.
TEST_P(PodatekFocus, TheModalViewFocusesTheRowOfTheCountryNamedExactly) {
  const TFocusCase& c = GetParam();
  TFixture fx;
  fx.ForeignBusiness(kdPod, QStringLiteral("Niemcy"));
  fx.ForeignBusiness(kdPod, QStringLiteral("Austria"));
  TZeznawikPodatekZaplaconyZaGranicaItem* owner = fx.Item(kdPod);
  ASSERT_NE(owner, nullptr);
  QString focused, caption;
  bool topBarHidden = false, outOfMainList = false;
  QTimer::singleShot(30, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    TZeznawikPodatekZaplaconyZaGranicaFrame* f = nullptr;
    // The frame sits somewhere below the dialog, so the whole widget tree is searched and the
    // first match kept.
    for (QWidget* c : w->findChildren<QWidget*>())
      if (!f) f = dynamic_cast<TZeznawikPodatekZaplaconyZaGranicaFrame*>(c);
    if (f) {
      topBarHidden = f->TopBar()->isHidden();
      caption = w->windowTitle();
      // Starts from whether there are fields, since an empty list would otherwise pass the loop
      // without a single field having been asked.
      outOfMainList = !f->ZeznawikItem()->ZeznawikFields().empty();
      for (TZeznawikField* fld : f->ZeznawikItem()->ZeznawikFields())
        outOfMainList = outOfMainList && !fld->IsMessageVisibleInMainList();
      for (std::size_t r = 0; r < f->RowFrames().size(); ++r) {
        const TZeznawikPodatekZaplaconyZaGranicaKwotyFrame* row = f->RowFrames()[r];
        // focusWidget() gives the child that last received setFocus in this window, even if the
        // platform has not made the window active. The row index and edit name are joined into one
        // string, such as "1 Liniowka".
        if (w->focusWidget() == row->Skala) focused = QStringLiteral("%1 Skala").arg(r);
        if (w->focusWidget() == row->Liniowka) focused = QStringLiteral("%1 Liniowka").arg(r);
        if (w->focusWidget() == row->Kraj) focused = QStringLiteral("%1 Kraj").arg(r);
      }
    }
    // Outside the search for the frame, so that the modal loop ends even when the frame is not
    // found; otherwise the call would never return.
    w->close();
  });
  fx.Z->ShowPodatekZaplaconyZagranica(owner, QString::fromUtf8(c.Kraj), c.Liniowy);
  EXPECT_EQ(focused, QStringLiteral("%1 %2").arg(c.Row).arg(QLatin1String(c.Edit)));
  EXPECT_TRUE(topBarHidden);
  EXPECT_TRUE(outOfMainList);
  EXPECT_EQ(caption, QStringLiteral("Zeznawik - Podatek zapłacony za granicą - podatnika"));
  // The temporary item went with its window; the topic's own item stays.
  EXPECT_EQ(fx.Collection(kdPod)->Count(), 1);
}

// With rows Niemcy (0) and Austria (1), "Austria" finds row 1 and the flag chooses between its two
// amounts. "austria" differs in case and matches no row, so the flag is dropped too and the scale
// edit of row 0 takes the focus, just as without a country.
INSTANTIATE_TEST_SUITE_P(
    PodatekZaplaconyZaGranica, PodatekFocus,
    testing::Values(TFocusCase{"FlatRateOfTheSecondCountry", "Austria", true, 1, "Liniowka"},
                    TFocusCase{"FirstEditableOfTheSecondCountry", "Austria", false, 1, "Skala"},
                    TFocusCase{"ALetterCaseMismatchFallsBackToTheFirstFreeEdit", "austria", true, 0, "Skala"},
                    TFocusCase{"NoCountryFallsBackToTheFirstFreeEdit", "", false, 0, "Skala"}),
    [](const testing::TestParamInfo<TFocusCase>& i) { return std::string(i.param.Name); });

TEST(PodatekZaplaconyZaGranica, AValueTypedInARowAndAcceptedAtOnceIsStored) {
  TFixture fx;
  fx.ForeignBusiness(kdPod, QStringLiteral("Niemcy"));
  TZeznawikPodatekZaplaconyZaGranicaFrame* f = fx.Frame(kdPod);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->RowFrames().size(), 1u);
  // Real key events go to the focused widget of an active window, so the owner must be shown and
  // active before the typing starts.
  fx.Owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fx.Owner));
  QLineEdit* skala = f->RowFrames()[0]->Skala;
  skala->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return skala->hasFocus(); }));
  QTest::keyClicks(skala, QStringLiteral("250"));
  // The edit still has the focus here, so no focus change has stored the text; the acceptance
  // itself must take over the 250.
  f->Accept();
  TIntf<IPodatekZaplaconyZaGranicaCol> col = fx.Z->ZeznawikIntf()->GetPodatekZaplaconyZaGranica();
  // The model nests twice: the outer index picks a person's node and the inner one a country's
  // entry. With one business in the settlement both are 0.
  TIntf<IPodatekZaplaconyZaGranica> node = Supports<IPodatekZaplaconyZaGranica>(col->GetItem(0));
  ASSERT_TRUE(node);
  TIntf<IPodatekZaplaconyZaGranicaItem> entry = Supports<IPodatekZaplaconyZaGranicaItem>(node->GetItem(0));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetPodatekSkala()->GetAsVariant().toString().toStdString(), "250");
  // The item leaves the acceptance with fresh rows over live fields.
  TZeznawikPodatekZaplaconyZaGranicaItem* item = fx.Item(kdPod);
  // The item is fetched again and its rows read anew; the edit pointer taken before the acceptance
  // is no longer used.
  ASSERT_EQ(item->PodatekZaplaconyZaGranicaItems().size(), 1u);
  EXPECT_EQ(item->PodatekZaplaconyZaGranicaItems()[0]->Skala->AsText(), QStringLiteral("250"));
}

}  // namespace uZeznawikPodatekZaplaconyZaGranicaFrame_test
