/*
 * Checks the window that lists public benefit organisations as cards, each with links and a button
 * to choose it. Some tests build the form directly and read its cards without showing it; others
 * go through ShowOPPListTooltip, where a WhenShown callback must close the blocking window or
 * choose a card. The organisations, the earlier choice, the random pick and the opening of links
 * come from the fake services in the scope, which also record what they were asked. A change of
 * the search text or of the mode rebuilds the cards, so pointers to cards are fetched again after
 * such a step.
 */
#include "formview/tooltip/uFormulTooltipOPPList.h"

#include "formview/tooltip/tests/TooltipTesting.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace uFormulTooltipOPPList_test {

using namespace tooltip_test;

namespace {

// Gives the numbers in card order, so comparing the result checks the order as well as the
// matches.
QStringList KRSOf(const TFormulTooltipOPPListForm* f) {
  QStringList out;
  for (const TOPPVisualItem* c : f->Cards()) out << c->OPPItem()->KRS;
  return out;
}

struct TSearchCase {
  const char* Search;
  QStringList KRS;
};

class OPPSearch : public ::testing::TestWithParam<TSearchCase> {};

TEST_P(OPPSearch, ListsTheMatchesWithTheChosenOneFirst) {
  TServicesScope scope;
  // Number, name and the Empty flag, with false meaning that a choice exists. It must be set
  // before the form is built, which reads it for the order of the cards.
  scope.Services->OPP->Chosen = {u"1234567890"_qs, u"Fundacja Trzecia"_qs, false};
  TFormulTooltipOPPListForm form(false, QString());
  form.SearchEdit()->setText(QString::fromUtf8(GetParam().Search));
  EXPECT_TRUE(form.FilterTimer()->isActive());
  // The search starts a timer instead of running at once. Waiting until it is idle again means
  // that the rebuild has run and the cards can be read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.FilterTimer()->isActive(); }, 10000));
  EXPECT_EQ(KRSOf(&form), GetParam().KRS);
}

// Blanks alone filter nothing and list all four, with the chosen one moved to the front. Otherwise
// the text is taken as typed: "szansa" finds nothing because case counts, and "Szansa " finds
// nothing because the name ends there. "Fundacja " does fit, as another word follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OPPSearch,
    ::testing::Values(TSearchCase{"0000", {u"1234567890"_qs, u"0000000001"_qs, u"0000012345"_qs}},
                      TSearchCase{"   ", {u"1234567890"_qs, u"0000000001"_qs, u"0000012345"_qs, u"9999999999"_qs}},
                      TSearchCase{"Szansa", {u"0000012345"_qs}},
                      TSearchCase{"szansa", {}},
                      TSearchCase{"Szansa ", {}},
                      TSearchCase{"Fundacja ", {u"1234567890"_qs, u"0000000001"_qs}}));

// The shown text loses an http prefix in either letter case but keeps https, which differs from
// the default. The target gets http in front when it has no prefix and is left alone when it has
// one; a blank address gives an empty target.
TEST(OPPLinks, ShowTheWebPageWithoutItsPrefixAndOpenBareHostsOverHttp) {
  EXPECT_EQ(OPPWebPageText(u"http://www.a.pl"_qs), u"www.a.pl"_qs);
  EXPECT_EQ(OPPWebPageText(u"HTTP://www.a.pl"_qs), u"www.a.pl"_qs);
  EXPECT_EQ(OPPWebPageText(u"https://www.a.pl"_qs), u"https://www.a.pl"_qs);
  EXPECT_EQ(OPPLinkTarget(u"www.a.pl"_qs), u"http://www.a.pl"_qs);
  EXPECT_EQ(OPPLinkTarget(u"HTTP://www.a.pl"_qs), u"HTTP://www.a.pl"_qs);
  EXPECT_EQ(OPPLinkTarget(u"  "_qs), QString());
}

class OPPWindow : public ::testing::Test {
 protected:
  TServicesScope scope;
};

TEST_F(OPPWindow, ACardShowsItsOrganisationAndItsChooseButtonAnswersIt) {
  TOPPResultRecord result;
  WhenShown<TFormulTooltipOPPListForm>([](TFormulTooltipOPPListForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Wybór OPP dla 1% podatku"));
    EXPECT_EQ(f->size(), QSize(709, 480));
    ASSERT_EQ(f->Cards().size(), 4);
    const TOPPVisualItem* first = f->Cards().first();
    EXPECT_EQ(first->NameLabel()->text(), u"Fundacja Pierwsza"_qs);
    EXPECT_EQ(first->TelLabel()->text(), u"22 111 22 33"_qs);
    EXPECT_EQ(first->WebPageLabel()->text(), u"www.pierwsza.example.pl"_qs);
    EXPECT_EQ(f->Cards()[1]->EmailLabel()->text(), u"kontakt@druga.example.pl"_qs);
    EXPECT_EQ(first->InfoLabel()->text(), u"Więcej informacji... "_qs);
    EXPECT_EQ(first->SetButton()->text(), u"Wybierz"_qs);
    // The single item window further down is exactly as high as one card, so these two numbers
    // belong together.
    EXPECT_EQ(first->height(), 200);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible()) << "no key closes it";
    // Below the minimum of 640 by 480, so the window must not follow the request.
    f->resize(300, 100);
    EXPECT_GE(f->width(), 640);
    EXPECT_GE(f->height(), 480);
    // Pressing the button of the second card both closes the window and decides the answer.
    QTest::mouseClick(f->Cards()[1]->SetButton(), Qt::LeftButton);
  });
  result = ShowOPPListTooltip(false, u"Wybierz"_qs);
  EXPECT_FALSE(result.Empty);
  EXPECT_EQ(result.KRS, u"0000012345"_qs);
  EXPECT_EQ(result.Nazwa, u"Stowarzyszenie Druga Szansa"_qs);

  WhenShown<TFormulTooltipOPPListForm>([](TFormulTooltipOPPListForm* f) {
    // With no caption passed, the buttons fall back to this longer text.
    EXPECT_EQ(f->Cards().first()->SetButton()->text(), u"Wybierz do zeznania"_qs);
    f->close();
  });
  result = ShowOPPListTooltip(false);
  // Closing without a choice is told by the Empty flag, and the number and name come back blank
  // with it.
  EXPECT_TRUE(result.Empty);
  EXPECT_TRUE(result.KRS.isEmpty());
  EXPECT_TRUE(result.Nazwa.isEmpty());
}

TEST_F(OPPWindow, RandomModeNeverRepeatsItsLastPick) {
  TFormulTooltipOPPListForm form(false, QString());
  // The button switches between two modes: this click draws one organisation, the next shows all
  // again, and the third draws anew.
  form.RandomClick();
  EXPECT_EQ(form.RandomButton()->text(), u"Pokaż wszystkie"_qs);
  ASSERT_EQ(form.Cards().size(), 1);
  // Kept for comparison only. The card it came from is replaced by the next click, so the card
  // itself must not be held.
  const TOPPItem* first = form.Cards().first()->OPPItem();
  form.RandomClick();
  EXPECT_EQ(form.RandomButton()->text(), u"Wybierz losowo"_qs);
  EXPECT_EQ(form.Cards().size(), 4);
  form.RandomClick();
  ASSERT_EQ(form.Cards().size(), 1);
  EXPECT_NE(form.Cards().first()->OPPItem(), first);
  // The service notes which item each draw had to leave out: none at first, then the previous
  // pick. Three clicks give two entries, because the middle one draws nothing.
  EXPECT_EQ(scope.Services->OPP->Excluded, (QList<const TOPPItem*>{nullptr, first}));
  // The filter's rebuild searches and leaves the random caption.
  form.SearchEdit()->setText(u"Fundacja"_qs);
  EXPECT_TRUE(form.FilterTimer()->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.FilterTimer()->isActive(); }, 10000));
  // The search goes through all the organisations and not just the drawn one: two names hold
  // "Fundacja". The caption still belongs to the random mode.
  EXPECT_EQ(form.Cards().size(), 2);
  EXPECT_EQ(form.RandomButton()->text(), u"Pokaż wszystkie"_qs);
}

TEST_F(OPPWindow, SingleItemModeShowsOnlyTheChosenOrganisation) {
  scope.Services->OPP->Chosen = {u"0000000001"_qs, u"Fundacja Pierwsza"_qs, false};
  TFormulTooltipOPPListForm form(true, QString());
  // The form is not shown here, so isVisible would be false for any child. isVisibleTo asks
  // whether the child would appear if the form did.
  EXPECT_FALSE(form.TopBar()->isVisibleTo(&form));
  ASSERT_EQ(form.Cards().size(), 1);
  EXPECT_FALSE(form.Cards().first()->SetButton()->isVisibleTo(&form));
  EXPECT_EQ(form.height(), 200);
  EXPECT_EQ(form.minimumSize(), QSize(640, 200));
  scope.Services->OPP->Chosen = {u"0000000001"_qs, u"fundacja pierwsza"_qs, false};
  // Reads the earlier choice again. The number still fits but the name now differs in letter case,
  // and both must agree, so no card is left.
  form.BuildCards();
  EXPECT_TRUE(form.Cards().isEmpty()) << "names compare exactly";
}

TEST_F(OPPWindow, LinksOpenThroughTheDesktopAndARefusalIsSaid) {
  TFormulTooltipOPPListForm form(false, QString());
  form.show();
  // The clicks below go to real labels, so the window has to be on screen and laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const TOPPVisualItem* druga = form.Cards()[1];
  QTest::mouseClick(druga->WebPageLabel(), Qt::LeftButton);
  QTest::mouseClick(druga->InfoLabel(), Qt::LeftButton);
  QTest::mouseClick(druga->EmailLabel(), Qt::LeftButton);
  QTest::mouseClick(form.Cards()[2]->WebPageLabel(), Qt::LeftButton);  // no page: nothing
  // The stored addresses have no prefix: the page gets http and the mail address gets mailto on
  // the way out. Three entries for four clicks prove that the card without a page opened nothing.
  EXPECT_EQ(scope.Services->Opened, (QStringList{u"http://www.druga.example.pl"_qs, u"http://bazaopp.example.pl/2"_qs,
                                                 u"mailto:kontakt@druga.example.pl"_qs}));
  scope.Services->Refuse = true;
  TMessageBoxScript script;
  // The answer has to be queued before the click, because the message box would otherwise wait for
  // a user.
  script.Answer(u"Ok"_qs);
  QTest::mouseClick(form.Cards()[3]->WebPageLabel(), Qt::LeftButton);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, u"Nie można otworzyć adresu: javascript:alert(1)"_qs);
}

TEST_F(OPPWindow, NoGuardAndTheScriptAnswers) {
  int shown = 0;
  WhenShown<TFormulTooltipOPPListForm>([&](TFormulTooltipOPPListForm* f) {
    WhenShown<TFormulTooltipOPPListForm>([&](TFormulTooltipOPPListForm* g) {
      ++shown;
      g->close();
    });
    // Opens although the first list is still up. The inner callback was registered just before it,
    // so that one closes this second window.
    ShowOPPListTooltip(true);
    f->close();
  });
  ShowOPPListTooltip(false);
  EXPECT_EQ(shown, 1);
  // While the script exists it answers in place of the window, so no callback is needed; it also
  // keeps the requests for the checks below.
  TTooltipScript script;
  script.Then([](TTooltipRequest& r) {
    r.OPP = {u"0000000001"_qs, u"Fundacja Pierwsza"_qs, false};
    return true;
  });
  EXPECT_EQ(ShowOPPListTooltip(false, u"Wybierz"_qs).KRS, u"0000000001"_qs);
  EXPECT_EQ(script.Requests()[0].Caption, u"Wybierz"_qs);
}

}  // namespace

}  // namespace uFormulTooltipOPPList_test
