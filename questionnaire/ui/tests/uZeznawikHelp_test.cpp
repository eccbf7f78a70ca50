/*
 * Checks the help of the questionnaire: the controller that runs one help entry, the label and
 * button that start it, the pop-up list of several entries, and the edit menu. Help windows don't
 * open for real; a script answers their requests and records title and page, while a fake host
 * records the look-ups it is asked for. A test sets up these recorders first, triggers help, then
 * compares the two records. Some actions run only after the click has returned, so those tests
 * wait in the event loop.
 */
#include "questionnaire/ui/tests/ZeznawikControlsTesting.h"

#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uPopupMenuControl.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>

#include <gtest/gtest.h>

namespace uZeznawikHelp_test {

using namespace zwkcontrols_test;

// The HTML windows answered by a script: kind and title of each, and the
// text of the page it was given.
struct TWindows {
  // The handler captures this and fills the lists below, so the object has to stay where it was
  // built. It answers true to whatever window is requested.
  TWindows() {
    Script.Always([this](TTooltipRequest& r) {
      // Stays empty for a window of another kind or a file that can't be opened, yet is still
      // appended, so Pages and Shown keep the same length.
      QString page;
      QFile f(r.Text);
      // The pages are written in the help windows' code page.
      if (r.Kind == TTooltipKind::WebBrowser && f.open(QIODevice::ReadOnly))
        page = QStringDecoder("windows-1250").decode(f.readAll());
      Shown << QString::number(int(r.Kind)) + QLatin1Char('|') + r.Caption;
      Pages << page;
      return true;
    });
  }
  TTooltipScript Script;
  QStringList Shown;
  QStringList Pages;
};

// Builds the same "kind|title" text as the handler in TWindows; the two formats have to change
// together.
QString Window(TTooltipKind Kind, const QString& Title) { return QString::number(int(Kind)) + QLatin1Char('|') + Title; }

struct TRunCase {
  const char* Name;
  THelpType Type;
  QString Analytic;
  QStringList Asked;    // the host's look-ups
  QStringList Windows;  // the windows shown
  // Left empty when there is no page to look at, which skips the page check in the test body.
  QString Page;         // a text the page holds
};

void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikHelpRunTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(ZeznawikHelpRunTest, EachKindShowsItsHelp) {
  const TRunCase& c = GetParam();
  THostScope host;
  // The "#" key answers a look-up by legal basis only, so "Art27" misses on the first attempt and
  // is found on the second.
  host.Host->ElemHelp = {{QStringLiteral("PIT37_P1"), QStringLiteral("<p>pomoc pola</p>")},
                         {QStringLiteral("#Art27"), QStringLiteral("<p>pomoc artykułu</p>")}};
  TWindows windows;
  // All properties are filled in whatever the type, so the expected look-ups also show which of
  // them a type uses: "index.html" turns up only in the ArchiveMenu row.
  THelpController h(c.Type);
  h.Caption = QStringLiteral("Pomoc");
  h.Analytic = c.Analytic;
  h.Text = QStringLiteral("Zwykły tekst");
  h.HTMLIndex = QStringLiteral("index.html");
  h.Run();
  EXPECT_EQ(host.Host->Asked, c.Asked);
  EXPECT_EQ(windows.Shown, c.Windows);
  if (!c.Page.isEmpty()) {
    // Ends the test unless exactly one window was shown, as Pages[0] is read next.
    ASSERT_EQ(windows.Pages.size(), 1);
    EXPECT_TRUE(windows.Pages[0].contains(c.Page)) << windows.Pages[0].toStdString();
  }
}

// Look-ups are compared in order: for "Art27" the controller asks by element first and then by
// legal basis, while "PIT37_P1" is found at once and needs no second question. The archive type
// hands over to the host's menu and opens no window. The program's own help page and the plain
// text ask the host nothing; the former uses another window kind, whose file the recorder does not
// read, hence its empty page.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikHelpRunTest,
    ::testing::Values(
        TRunCase{"ElementHelp", htPlikiPomocy, QStringLiteral("PIT37_P1"),
                 {QStringLiteral("PlikiPomocy:PIT37_P1|")},
                 {Window(TTooltipKind::WebBrowser, QStringLiteral("Pomoc"))}, QStringLiteral("pomoc pola")},
        TRunCase{"FallsBackToTheLegalBasisIdentifier", htPlikiPomocy, QStringLiteral("Art27"),
                 {QStringLiteral("PlikiPomocy:Art27|"), QStringLiteral("PlikiPomocy:|Art27")},
                 {Window(TTooltipKind::WebBrowser, QStringLiteral("Pomoc"))}, QStringLiteral("pomoc artykułu")},
        TRunCase{"LegalBasis", htPodstawaPrawna, QStringLiteral("Art21"), {QStringLiteral("PodstawaPrawna:Art21")},
                 {Window(TTooltipKind::WebBrowser, QStringLiteral("Pomoc"))}, QStringLiteral("podstawa Art21")},
        TRunCase{"ArchiveMenu", htResourceHTML2, QStringLiteral("ULGI_ZIP"),
                 {QStringLiteral("HelpMenu:Pomoc|ULGI_ZIP|index.html")}, {}, {}},
        TRunCase{"HelpPageOfTheProgram", htResourceHTML, QStringLiteral("POMOC_HTML"), {},
                 {Window(TTooltipKind::WebBrowserHelpFile, QStringLiteral("Pomoc"))}, {}},
        TRunCase{"PlainText", htText, QString(), {},
                 {Window(TTooltipKind::WebBrowser, QStringLiteral("Pomoc"))}, QStringLiteral("Zwykły tekst")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZeznawikHelpLabel, OneControllerOpensItsWindowTwoOpenTheMenu) {
  THostScope host;
  TWindows windows;
  QWidget w;
  TLabel one(&w);
  EXPECT_FALSE(one.IsLink());
  // Without help the label lets mouse events through to what lies beneath it.
  EXPECT_TRUE(one.testAttribute(Qt::WA_TransparentForMouseEvents));
  auto text = std::make_unique<THelpController>(htText);
  text->Caption = QStringLiteral("Ulga");
  text->Text = QStringLiteral("Opis ulgi");
  one.AddHelpMenu(std::move(text));
  EXPECT_TRUE(one.IsLink());
  EXPECT_TRUE(one.font().italic());
  // The value is ARGB: opaque, with blue as the only colour.
  EXPECT_EQ(one.palette().color(QPalette::WindowText).rgba(), 0xFF0000FFu);
  one.Click();
  EXPECT_EQ(windows.Shown, QStringList{Window(TTooltipKind::WebBrowser, QStringLiteral("Ulga"))});
  EXPECT_TRUE(windows.Pages.value(0).contains(QStringLiteral("Opis ulgi")));
  ASSERT_TRUE(one.ZeznawikMenu());
  // With a single controller the click goes straight to its window; the menu object exists but
  // stays hidden.
  EXPECT_FALSE(one.ZeznawikMenu()->isVisible());

  TLabel two(&w);
  two.AddHelpMenu(htPodstawaPrawna, QStringLiteral("Podstawa prawna"), QStringLiteral("Art1"));
  two.AddHelpMenu(htResourceHTML2, QStringLiteral("Poradnik"), QStringLiteral("ULGI_ZIP"), QStringLiteral("a.html"));
  two.Click();
  ASSERT_TRUE(two.ZeznawikMenu());
  EXPECT_TRUE(two.ZeznawikMenu()->isVisible());
  ASSERT_EQ(two.ZeznawikMenu()->Items().size(), 2u);
  // The entry pads its caption with a space on both sides, so a comparison with the bare title
  // would fail.
  EXPECT_EQ(two.ZeznawikMenu()->Items()[1]->Text(), QStringLiteral(" Poradnik "));
  EXPECT_EQ(windows.Shown.size(), 1) << "the menu opened, nothing more";
  // An entry closes the menu and runs its help.
  two.ZeznawikMenu()->Items()[1]->ItemClick();
  EXPECT_FALSE(two.ZeznawikMenu()->isVisible());
  // The list holds this one look-up only, so neither the text help nor opening the menu asked the
  // host for anything.
  EXPECT_EQ(host.Host->Asked, QStringList{QStringLiteral("HelpMenu:Poradnik|ULGI_ZIP|a.html")});
}

// The order matters: underlining is checked first with the additional info alone, then again after
// a controller has been added to the same label.
TEST(ZeznawikHelpLabel, AdditionalInfoLinkIsALinkThatDoesNotUnderline) {
  TWindows windows;
  TLabel l;
  l.setText(QStringLiteral("Więcej"));
  l.SetAdditionalInfoLink(QStringLiteral("Dodatkowe wyjaśnienie"));
  EXPECT_TRUE(l.IsLink());
  EXPECT_TRUE(l.font().italic());
  // Sent straight to the label, so no visible window or real pointer is needed. sendEvent does not
  // take ownership, which allows the same event to be sent twice.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&l, &enter);
  EXPECT_FALSE(l.font().underline());
  l.Click();
  ASSERT_EQ(windows.Pages.size(), 1);
  EXPECT_TRUE(windows.Pages[0].contains(QStringLiteral("Dodatkowe wyjaśnienie")));
  // With help controllers too, the pointer underlines it.
  l.AddHelpMenu(htText, QStringLiteral("a"), QString());
  QApplication::sendEvent(&l, &enter);
  EXPECT_TRUE(l.font().underline());
}

// The click must return before any window is requested, hence the check for an empty list right
// after it. qWaitFor then runs the event loop for up to two seconds, which gives the delayed call
// its chance.
TEST(ZeznawikHelpButton, RunsItsHelpOneMillisecondAfterTheClick) {
  THostScope host;
  uZeznawikControls::TSpeedButton b;
  b.AddHelpMenu(htPodstawaPrawna, QStringLiteral("Podstawa"), QStringLiteral("Art5"));
  TWindows windows;
  b.click();
  EXPECT_TRUE(windows.Shown.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return windows.Shown.size() == 1; }, 2000));
  EXPECT_EQ(windows.Shown[0], Window(TTooltipKind::WebBrowser, QStringLiteral("Podstawa")));
}

// A carriage return in the caption splits it into two lines and selects the taller height. Entries
// are stacked without a gap, so the second starts where the first ends and the menu is as high as
// their sum.
TEST(ZeznawikHelpMenu, EntryHeightFollowsItsLines) {
  QWidget w;
  TZeznawikMenu menu(&w);
  TZeznawikMenuItem* one = menu.Add(QStringLiteral("Podstawa prawna"));
  TZeznawikMenuItem* two = menu.Add(QStringLiteral("Pierwsza linia\rdruga linia"));
  EXPECT_EQ(one->height(), TZeznawikMenuItem::kHeight);
  EXPECT_EQ(two->height(), TZeznawikMenuItem::kHeightTwoLines);
  EXPECT_EQ(two->y(), TZeznawikMenuItem::kHeight);
  EXPECT_EQ(menu.height(), TZeznawikMenuItem::kHeight + TZeznawikMenuItem::kHeightTwoLines);
  EXPECT_GT(menu.width(), 50);
  EXPECT_FALSE(one->Checked());
}

struct TMenuCase {
  const char* Name;
  // The three flags stand for a selection, text in the edit and text on the clipboard. The
  // remaining members are left empty because no entry is triggered in these cases.
  TZeznawikEditMenuTarget Target;
  QStringList Enabled;
};

void PrintTo(const TMenuCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikEditMenuTest : public ::testing::TestWithParam<TMenuCase> {};

TEST_P(ZeznawikEditMenuTest, EntriesEnabledByTheEditsState) {
  TPopupMenuControl menu;
  FillZeznawikEditMenu(menu, GetParam().Target);
  // Rebuilding gives the same five entries, not ten.
  FillZeznawikEditMenu(menu, GetParam().Target);
  QStringList all, enabled;
  for (QAction* a : menu.actions()) {
    all << a->text();
    if (a->isEnabled()) enabled << a->text();
  }
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(all, (QStringList{QStringLiteral("Wytnij"), QStringLiteral("Kopiuj"), QStringLiteral("Wklej"),
                              QStringLiteral("Usuń"), QStringLiteral("Zaznacz wszystko")}));
  EXPECT_EQ(enabled, GetParam().Enabled);
}

// Cut, copy and delete depend on the selection, paste on the clipboard, and select all on the edit
// holding text. In the Selection row the clipboard is empty, so paste is the one entry missing.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikEditMenuTest,
    ::testing::Values(
        TMenuCase{"NothingSelectedClipboardTextAndText", {false, true, true, {}, {}, {}, {}, {}},
                  {QStringLiteral("Wklej"), QStringLiteral("Zaznacz wszystko")}},
        TMenuCase{"EmptyEditEmptyClipboard", {false, false, false, {}, {}, {}, {}, {}}, {}},
        TMenuCase{"Selection", {true, true, false, {}, {}, {}, {}, {}},
                  {QStringLiteral("Wytnij"), QStringLiteral("Kopiuj"), QStringLiteral("Usuń"),
                   QStringLiteral("Zaznacz wszystko")}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZeznawikEditMenu, ActionRunsAfterTheClick) {
  TPopupMenuControl menu;
  int selected = 0;
  TZeznawikEditMenuTarget t;
  // Needed for the last entry, select all, to be enabled; triggering a disabled QAction does
  // nothing.
  t.HasText = true;
  t.SelectAll = [&selected] { ++selected; };
  FillZeznawikEditMenu(menu, t);
  menu.actions().last()->trigger();
  // The callback is still waiting at this point and runs only once the event loop gets control.
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return selected == 1; }, 2000));
}

}  // namespace uZeznawikHelp_test
