// The main window's start page (the suggested organisation, the links and
// donations), the closing page's help texts and album zoom, and the hint
// arrows of a new settlement.

#include "document/tests/DocumentTesting.h"
#include "formview/uComponents.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"
#include "shell/uMainTextFrame.h"
#include "shell/uSplashScreen.h"
#include "shell/uWebLinks.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace uStartPage_test {

// Runs a real main window over a temporary settings store and a core built for the test, and
// replaces its outward actions with callbacks that record what was asked for. Tests click child
// widgets found by object name, or call the window's handlers directly, and then read the recorded
// lists and the widget state. The core has to exist before the window and outlive it, which fixes
// the order in SetUp and TearDown. Delays in the window run on real timers, so those tests wait
// for a condition with a time limit instead of moving a clock.
class StartPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window is built, so it sees a 1920 by 1080 screen whatever machine runs the
    // test. It is static and would leak into later tests, hence the reset in TearDown.
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TCoreModuleFactory f;
    // The settings module works on the fixture's store, an ini file in the temporary folder, so
    // the user's own settings are not touched.
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    f.OPP = [](TCore&) -> std::unique_ptr<ICoreModule> { return std::make_unique<TCoreOPPModule>(); };
    TCoreOptions o;
    // Keeps the lock in the test's folder, apart from that of a running program.
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    w->SetDocumentServices(services);
    w->OpenWebLink = [this](const QString& a) { opened << a; };
    // Both kinds of help land in one list as "title|text", so their order can be checked together.
    w->ShowHelpText = [this](const QString& t, const QString& x) { helps << t + QStringLiteral("|") + x; };
    w->ShowLegalHelp = [this](const QString& t, const QString& x) { helps << t + QStringLiteral("|") + x; };
    w->ShowAlbum = [this] { ++albums; };
    w->resize(1200, 800);
    w->show();
  }
  void TearDown() override {
    // An open settlement is dropped and the form tree refreshed while the window still exists;
    // only then is the window deleted, and the core after it.
    if (w->RozliczenieVisible()) {
      w->SetRozliczenie(nullptr);
      w->UpdateFormulTree();
    }
    delete w;
    core.reset();
    TMainForm::ScreenOverride = {};
  }
  void Click(const char* name) {
    // The assertion leaves only this helper, so after a missing widget the calling test goes on
    // and fails at its own checks.
    auto* c = w->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(c, nullptr) << name;
    // A point near the corner lies inside even a very small label or picture.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(2, 2));
  }
  // Stands before the store because members are initialised in declaration order and the store's
  // path is built from this folder.
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("startpage"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::shared_ptr<document_test::TTestServices> services = std::make_shared<document_test::TTestServices>();
  std::unique_ptr<TCore> core;
  // A plain pointer owned by the fixture: one test deletes the window and puts another here, and
  // TearDown deletes whichever is current.
  TMainForm* w = nullptr;
  QStringList opened, helps;
  int albums = 0;
};

TEST_F(StartPageTest, WithoutAChosenOrganisationARandomOneIsSuggestedAndChosen) {
  TOPPModule* opp = CoreOPPModule();
  ASSERT_NE(opp, nullptr);
  const TOPPResultRecord chosen = opp->OPPRecord();
  ASSERT_FALSE(chosen.Empty);  // made the chosen one at construction
  EXPECT_EQ(w->OPPLabel()->text(), chosen.Nazwa + QStringLiteral(" >>"));
  // Suggested again: the chosen one stays.
  w->UpdateOPPLabel();
  EXPECT_EQ(opp->OPPRecord().KRS, chosen.KRS);
  // One chosen from the list is shown.
  const TOPPItem* other = opp->GetItem(opp->Count() - 1);
  ASSERT_NE(other, nullptr);
  opp->SetOPPRecord({other->KRS, other->Nazwa, false});
  w->UpdateOPPLabel();
  EXPECT_EQ(w->OPPLabel()->text(), other->Nazwa + QStringLiteral(" >>"));
}

TEST_F(StartPageTest, TheOrganisationListChangesTheSuggestionOnlyWithAChoice) {
  TOPPModule* opp = CoreOPPModule();
  const TOPPResultRecord before = opp->OPPRecord();
  const QString shown = w->OPPLabel()->text();
  QList<bool> modes;
  TOPPResultRecord answer;  // closed without a choice
  // Captures answer by reference, so giving it a value further down changes what the second click
  // on Label83 receives.
  w->ShowOPPList = [&](bool onlyOne) {
    modes << onlyOne;
    return answer;
  };
  Click("Label82");  // the chosen one's card alone, its result ignored
  Click("Label83");
  // Label82 asks for the single card with true, Label83 for the whole list with false.
  EXPECT_EQ(modes, (QList<bool>{true, false}));
  EXPECT_EQ(w->OPPLabel()->text(), shown);
  EXPECT_EQ(opp->OPPRecord().KRS, before.KRS);
  answer = {QStringLiteral("0000123456"), QStringLiteral("Wybrana Fundacja"), false};
  Click("Label83");
  EXPECT_EQ(opp->OPPRecord().KRS, QStringLiteral("0000123456"));
  EXPECT_EQ(w->OPPLabel()->text(), QStringLiteral("Wybrana Fundacja >>"));
}

TEST_F(StartPageTest, LinkLabelsAreUnderlinedOnlyUnderTheMouse) {
  for (const char* name : {"Label18", "Label26", "Label82", "Label83"}) {
    auto* l = w->findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(l, nullptr) << name;
    QFont bold = l->font();
    // Bold is set first to show that hovering changes the underline alone and does not put back
    // some earlier font.
    bold.setBold(true);
    l->setFont(bold);
    // The events are sent straight to the label, so the result does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(l, &enter);
    EXPECT_TRUE(l->font().underline()) << name;
    EXPECT_TRUE(l->font().bold()) << name;
    QCoreApplication::sendEvent(l, &leave);
    EXPECT_FALSE(l->font().underline()) << name;
    EXPECT_TRUE(l->font().bold()) << name;
  }
}

TEST_F(StartPageTest, TheFooterClosingPageAndAlbumLinksOpenTheirPages) {
  for (const char* label : {"Label18", "Label21", "Label22", "Image6"}) Click(label);
  w->Label26Click();
  w->SpeedButton7Click();
  // Codes 0 to 3 open the foundation, shop, Allegro and album pages. 4 and -1 are outside the
  // range and add nothing: 4 clicks, 2 handler calls and 4 codes make the 10 expected addresses.
  for (int code : {0, 1, 2, 3, 4, -1}) w->OnAlbumLink(nullptr, code);
  const QStringList expected = {
      KoltarWebLinks::WWWFundacja(),      KoltarWebLinks::WWWMRV(),           KoltarWebLinks::WWWDrevania(),
      KoltarWebLinks::Sponsor(),          KoltarWebLinks::Forum(),            KoltarWebLinks::PrzelewZwykly(),
      KoltarWebLinks::WWWFundacja(),      KoltarWebLinks::WWWSklepFundacji(), KoltarWebLinks::WWWAllegroFundacji(),
      KoltarWebLinks::WWWAlbumFundacji()};
  EXPECT_EQ(opened, expected);
  for (const QString& a : opened) EXPECT_TRUE(a.startsWith(QLatin1String("https://"))) << qPrintable(a);
  EXPECT_TRUE(KoltarWebLinks::Forum().endsWith(QLatin1String("/linki/forum2017.php")));
  EXPECT_TRUE(KoltarWebLinks::WWWAlbumFundacji().endsWith(QLatin1String("/linki/albumFundacji_www.php")));

  // The amount buttons and "inna kwota" go to the payment page.
  opened.clear();
  // The first four buttons carry the amounts 10, 20, 50 and 100; SpeedButton6 asks for the payment
  // page without an amount.
  for (const char* b : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6"}) {
    auto* button = w->findChild<QToolButton*>(QLatin1String(b));
    ASSERT_NE(button, nullptr) << b;
    button->click();
  }
  EXPECT_EQ(opened, (QStringList{TMainTextFrame::PayUAddress(QStringLiteral("10")),
                                 TMainTextFrame::PayUAddress(QStringLiteral("20")),
                                 TMainTextFrame::PayUAddress(QStringLiteral("50")),
                                 TMainTextFrame::PayUAddress(QStringLiteral("100")), TMainTextFrame::PayUAddress({})}));
  w->Image13Click();
  EXPECT_EQ(albums, 1);
}

TEST_F(StartPageTest, TheRecentFilesButtonsStandBesideOtworz) {
  auto* tiles = w->findChild<QWidget*>(QStringLiteral("MenuLayout2"));
  for (const char* name : {"CornerButton6", "btnLoadRozliczenie2ListRectangle"}) {
    auto* b = tiles->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->isVisible()) << name;
  }
  auto* otworz = tiles->findChild<QWidget*>(QStringLiteral("OtworzTile"));
  // mapTo gives the button's left edge in the coordinates of the tiles' panel, however deeply the
  // button is nested.
  EXPECT_GT(tiles->findChild<QWidget*>(QStringLiteral("btnLoadRozliczenie2ListRectangle"))->mapTo(tiles, QPoint()).x(),
            otworz->geometry().right());
}

TEST_F(StartPageTest, HelpButtonsShowTheirTexts) {
  // The order of the four clicks fixes the indexes in helps: 0 and 1 come from the closing page, 2
  // and 3 from the popup.
  w->findChild<QToolButton*>(QStringLiteral("ZakonczenieHelpButton1"))->click();
  w->findChild<QToolButton*>(QStringLiteral("ZakonczenieHelpButton2"))->click();
  for (const char* name : {"HelpButtonSamotnie", "HelpButtonRazem"}) {
    // Searched in the popup itself, which holds the two buttons for the kinds of joint settlement.
    auto* b = w->NewRozliczenieCornerButtonPopup()->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  ASSERT_EQ(helps.size(), 4);
  EXPECT_TRUE(helps[0].startsWith(QStringLiteral("Zeznawik|Formularze w postaci papierowej")));
  // Both %1 marks are replaced by the single arg call, so the address is the target and also the
  // visible text.
  const QString link = QStringLiteral("<a href=\"%1\">%1</a>").arg(KoltarWebLinks::StatusUPO());
  EXPECT_TRUE(helps[1].startsWith(QStringLiteral("Zeznawik|Zeznania wys\u0142ane do e-Deklaracji")));
  EXPECT_TRUE(helps[1].endsWith(QStringLiteral("status i pobra\u0107 UPO - ") + link));
  EXPECT_EQ(helps[2], QStringLiteral("O rozliczeniu jako osoba samotnie wychowuj\u0105ca dziecko|"
                                     "{EF8C8D50-A9DA-41dd-84F1-98295E01EE76}"));
  EXPECT_EQ(helps[3], QStringLiteral("O rozliczeniu wsp\u00f3lnie z ma\u0142\u017conkiem|"
                                     "{1127F509-03AA-46e7-8104-9A8DB1591ED4}"));
}

TEST_F(StartPageTest, TheLogoStripRunsOnlyWhileTheStartPageIsShown) {
  ASSERT_NE(w->SplashScreen(), nullptr);
  EXPECT_FALSE(w->SplashScreen()->Stopped());
  EXPECT_TRUE(w->SplashScreen()->Loop());
  w->SetRozliczenieVisible(true);
  EXPECT_TRUE(w->SplashScreen()->Stopped());
  // The settlement is removed and the tree refreshed before the page is hidden, the same order as
  // in TearDown.
  w->SetRozliczenie(nullptr);
  w->UpdateFormulTree();
  w->SetRozliczenieVisible(false);
  EXPECT_FALSE(w->SplashScreen()->Stopped());
  // The strip was stopped and started anew, so it stands at step 2 and does not go on from where
  // it was.
  EXPECT_EQ(w->SplashScreen()->CurrentAnimation(), 2);
}

TEST_F(StartPageTest, ANewSettlementShowsTheArrowsPlacedOnceAfterSeveralResizes) {
  w->SetRozliczenieVisible(true);
  ASSERT_TRUE(w->ArrowsVisible());
  // The arrows are allowed at once but appear only after a delay, so the first one is awaited
  // before the others are checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->HintArrow(0)->isVisible(); }, 2000));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(w->HintArrow(i)->isVisible()) << i;
  auto* tabs = w->findChild<QTabBar*>(QStringLiteral("rTabControl"));
  const QRect forms = tabs->tabRect(1), summary = tabs->tabRect(2), closing = tabs->tabRect(3);
  // From the middle of the tab, 161 back and 30 forward. A tab at 100 with width 80 puts the arrow
  // at 100 + 40 - 161 + 30 = 9.
  EXPECT_EQ(w->HintArrow(1)->x(), forms.x() + forms.width() / 2 - 161 + 30);
  EXPECT_EQ(w->HintArrow(2)->x(), summary.x() + summary.width() / 2 - 20);
  EXPECT_EQ(w->HintArrow(3)->x(), closing.x() + closing.width() / 2 - 161 + 30);
  EXPECT_EQ(w->HintArrow(0)->y(), 65);
  EXPECT_EQ(w->HintArrow(4)->y(), 144);
  // Half of what is left of the tab's right end after taking away 329: an end at 429 gives 50.
  EXPECT_EQ(w->HintArrow(4)->x(), (forms.x() + forms.width() - 329) / 2);

  const int placed = w->ArrowsPlacedCount();
  // Each width differs from the one before, so each call is a real resize. The posted events are
  // delivered in between, which keeps the window from seeing just the last size.
  for (int width : {1000, 1100, 1050, 1150, 1210}) {
    w->resize(width, 800);
    QCoreApplication::sendPostedEvents();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->ArrowsTimer()->isActive(); }, 2000));
  // The five resizes share one placement, made when the timer finally runs out.
  EXPECT_EQ(w->ArrowsPlacedCount(), placed + 1);

  // The closing page hides them while shown, and gives them back after.
  w->SetCoDalejVisible(true);
  // Checked without waiting, as hiding takes effect at once; showing again goes through the delay.
  EXPECT_FALSE(w->HintArrow(3)->isVisible());
  w->SetCoDalejVisible(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->HintArrow(3)->isVisible(); }, 2000));
}

TEST_F(StartPageTest, TheArrowsStayHiddenOnTheQuestionnaireAndClosingTabs) {
  w->SetRozliczenieVisible(true);
  auto* tabs = w->findChild<QTabBar*>(QStringLiteral("rTabControl"));
  for (TMainForm::TShownTab tab : {TMainForm::TShownTab::Zeznawik, TMainForm::TShownTab::CoDalej}) {
    // Silences the tab bar while the shown tab is set, so handlers connected to its signals do not
    // interfere.
    const QSignalBlocker block(tabs);
    w->SetShownTab(tab);
    // The request is refused on these two tabs: ArrowsVisible stays false, and the short wait
    // would reveal an arrow shown late.
    w->SetArrowsVisible(true);
    EXPECT_FALSE(w->ArrowsVisible());
    QTest::qWait(20);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(w->HintArrow(i)->isVisible()) << i;
  }
}

TEST_F(StartPageTest, ALargerTextScaleWidensTheMessageCounterOnce) {
  // The window from SetUp was built before the font size was set, so it is replaced by one made
  // afterwards.
  delete w;
  core->SetUserFontSize(1.5f);
  core->SetUserFontSizeAssigned(true);
  w = new TMainForm;
  w->SetDocumentServices(services);
  auto* counter = w->findChild<QWidget*>(QStringLiteral("rMessageBackground"));
  auto* group = w->findChild<QWidget*>(QStringLiteral("rMessageErrorsPanel"));
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(group, nullptr);
  const int before = counter->width();
  const int groupBefore = group->width();
  w->resize(1200, 800);
  w->show();  // the first activation applies the scale
  // Rounded up so that the text fits: a width of 41 gives 61.5 and so 62. The group then grows by
  // the same 21, from 200 to 221.
  const int wide = static_cast<int>(std::ceil(before * 1.5));
  EXPECT_EQ(counter->minimumWidth(), wide);
  EXPECT_EQ(group->minimumWidth(), groupBefore + wide - before);
  // A second scaling would start from the widened counter and turn 62 into 93.
  w->ApplyUserFontSize();  // only once
  EXPECT_EQ(counter->minimumWidth(), wide);
}

TEST_F(StartPageTest, AnOpenedSettlementShowsNoArrows) {
  // Set before the page is shown. The arrows belong to a settlement started on that page, not to
  // one that is already there.
  w->SetRozliczenie(std::make_unique<TRozliczenie>(rrPodatnika, services));
  w->SetRozliczenieVisible(true);
  EXPECT_FALSE(w->ArrowsVisible());
  QTest::qWait(20);
  EXPECT_FALSE(w->HintArrow(1)->isVisible());
}

TEST_F(StartPageTest, MovingBetweenThePictureAndItsLinkKeepsTheAlbumZoomed) {
  TImage* image = w->AlbumImage();
  ASSERT_NE(image, nullptr);
  ASSERT_GT(image->FrameCount(), 0);
  w->RunAlbumAnimation();
  // The zoom starts after a delay; once the timer has run out, the picture plays and the growth is
  // awaited separately.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AlbumTimer()->isActive(); }, 2000));
  EXPECT_TRUE(image->IsGifRunning());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AlbumResizeAnimatedFloat()->IsRunning(); }, 3000));
  EXPECT_DOUBLE_EQ(w->AlbumGifCurrentScale(), 1.9);
  // The picture is 100 wide at scale 1, so 1.9 gives 190.
  EXPECT_EQ(image->width(), 190);
  // Left the picture for "Kup album" within 100 ms: still zoomed.
  w->StopAlbumAnimation();
  w->RunAlbumAnimation();
  // Coming back cancels the pending zoom-out. The 150 ms wait is longer than the 100 ms delay, so
  // a timer left running would show in the scale.
  EXPECT_FALSE(w->AlbumTimer()->isActive());
  QTest::qWait(150);
  EXPECT_DOUBLE_EQ(w->AlbumGifCurrentScale(), 1.9);
  // Left both: zoomed out 100 ms later, about its centre.
  w->StopAlbumAnimation();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AlbumTimer()->isActive(); }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AlbumResizeAnimatedFloat()->IsRunning(); }, 3000));
  EXPECT_DOUBLE_EQ(w->AlbumGifCurrentScale(), 1);
  EXPECT_EQ(image->size(), QSize(100, 63));
  // Zooming out also ends the repetition of the animated picture.
  EXPECT_FALSE(image->GifLoop);
}

}  // namespace uStartPage_test
