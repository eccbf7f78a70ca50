/*
 * Checks the choice lists on two levels: first the list of lines built from fake dictionaries,
 * without any window, then the window that shows it. BuildTooltipList serves two purposes, chosen
 * by its last argument: true marks the line that fits the text of the box, false keeps the lines
 * that fit a typed search. The window tests follow the same data through a tree view, a search box
 * with a delayed rebuild, and a waiting state while dictionaries load. An accepted choice comes
 * back as an index through the caller's variable, which a cancelled window leaves as it was.
 */
#include "formview/tooltip/uFormulTooltipList.h"

#include "formview/tooltip/tests/TooltipTesting.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace uFormulTooltipList_test {

using namespace tooltip_test;

namespace {

// A line with a Tag of zero or more is a record, one with a negative Tag is a heading. Hidden
// lines are left out, so the result is what a user could see, in list order.
QStringList Texts(const TListBuild& b, bool records) {
  QStringList out;
  for (const TListLine& l : b.Lines)
    if (!l.Hidden && (l.Tag >= 0) == records) out << l.Text;
  return out;
}

QString SelectedText(const TListBuild& b) {
  for (const TListLine& l : b.Lines)
    if (l.Selected) return l.Text;
  // A readable mark for no selection lets the case tables state it like any other expected text.
  return QStringLiteral("(none)");
}

TEST(FoldAscii, OnlyLettersAToZGetCapitals) {
  // In "Łódź" just the d changes, giving "ŁóDź": Polish letters pass through as they are, so
  // matching them in either case has to be done elsewhere.
  EXPECT_EQ(FoldAscii(QStringLiteral("war Łódź ąę 12-x")), QStringLiteral("WAR ŁóDź ąę 12-X"));
}

// Search is UTF-8 and is decoded before use. Records and Headings are compared as whole lists, so
// order and number count as well.
struct TFilterCase {
  TListType Type;
  const char* Search;
  QStringList Records;
  QStringList Headings;
};

class ListFilter : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(ListFilter, KeepsTheRecordsHoldingTheTextAndTheirHeadings) {
  const TFilterCase& c = GetParam();
  TFakeDictionaries d;
  // With false the text is a search. The lines that don't fit may stay in the result as hidden
  // ones, which Texts skips.
  const TListBuild b = BuildTooltipList(&d, c.Type, QString::fromUtf8(c.Search), false);
  EXPECT_EQ(Texts(b, true), c.Records);
  EXPECT_EQ(Texts(b, false), c.Headings);
  EXPECT_EQ(SelectedText(b), QStringLiteral("(none)")) << "a filtering build selects nothing";
}

// A heading stays when a record below it fits: "zgi" keeps ŁÓDZKIE and zgierski above Zgierz. An
// office's name and address are matched as one record, so "garncarska" keeps both lines, though
// the street is in the address alone, while "pierwszy bolesł" takes words from two offices and
// finds nothing. The match is not bound to the text as shown: "02kat" finds "02   Katowicka SSE"
// and "rt2" finds "2 - paszport". For "12" the line "1 Uprawy w szklarniach" stays along with "12
// ogrzewanych" although it holds no 12 itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFilter,
    ::testing::Values(
        TFilterCase{ltPowiat, "war", {u"Warszawa"_qs, u"warszawski zachodni"_qs}, {u"MAZOWIECKIE"_qs}},
        TFilterCase{ltPowiat, "WaR", {u"Warszawa"_qs, u"warszawski zachodni"_qs}, {u"MAZOWIECKIE"_qs}},
        // Polish letters in either case find both.
        TFilterCase{ltPowiat, "Ł", {u"Łódź"_qs, u"łowicki"_qs, u"wołomiński"_qs, u"bełchatowski"_qs}, {u"ŁÓDZKIE"_qs, u"MAZOWIECKIE"_qs}},
        TFilterCase{ltPowiat, "ł", {u"Łódź"_qs, u"łowicki"_qs, u"wołomiński"_qs, u"bełchatowski"_qs}, {u"ŁÓDZKIE"_qs, u"MAZOWIECKIE"_qs}},
        // Every word typed, in any order and letter case.
        TFilterCase{ltUS, "bolesł", {u"URZĄD SKARBOWY W BOLESŁAWCU"_qs, u"Urząd Skarbowy 59-700 Bolesławiec ul. Garncarska 10"_qs}, {}},
        TFilterCase{ltUS, "pierwszy warszawa", {u"PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"_qs, u"Urząd Skarbowy 00-013 Warszawa ul. Jasna 2/4"_qs}, {}},
        TFilterCase{ltUS, "warszawa  PIERWSZY", {u"PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"_qs, u"Urząd Skarbowy 00-013 Warszawa ul. Jasna 2/4"_qs}, {}},
        TFilterCase{ltUS, "pierwszy bolesł", {}, {}},
        TFilterCase{ltUSNaczelnik, "naczelnik pierwszego", {u"NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE"_qs}, {}},
        TFilterCase{ltGmina, "zgi", {u"Zgierz"_qs}, {u"ŁÓDZKIE"_qs, u"zgierski"_qs}},
        TFilterCase{ltKrajWithoutPolska, "", {u"DE - NIEMCY"_qs, u"CZ - CZECHY"_qs, u"US - STANY ZJEDNOCZONE AMERYKI"_qs}, {}},
        TFilterCase{ltKrajWithoutPolska, "pol", {}, {}},
        TFilterCase{ltKodKrajuPITTP, "af", {u"AF - AFGANISTAN"_qs}, {}},
        TFilterCase{ltSSE, "02kat", {u"02   Katowicka SSE"_qs}, {}},
        TFilterCase{ltTypIdentyfikatoraOsoby, "rt2", {u"2 - paszport"_qs}, {}},
        TFilterCase{ltUS, "garncarska", {u"URZĄD SKARBOWY W BOLESŁAWCU"_qs, u"Urząd Skarbowy 59-700 Bolesławiec ul. Garncarska 10"_qs}, {}},
        TFilterCase{ltNumerWyboruDSPR, "12", {u"1 Uprawy w szklarniach"_qs, u"12 ogrzewanych"_qs, u"112 Drób rzeźny"_qs},
                    {u" Produkcja roślinna"_qs, u" Produkcja zwierzęca"_qs}},
        TFilterCase{ltOPP, "", {}, {}}));

// Value is the text already in the box, Selected the text of the line expected to be marked, or
// "(none)".
struct TSelectCase {
  TListType Type;
  const char* Value;
  const char* Selected;
};

class ListPreselection : public ::testing::TestWithParam<TSelectCase> {};

TEST_P(ListPreselection, SelectsTheLineOfTheBoxText) {
  const TSelectCase& c = GetParam();
  TFakeDictionaries d;
  const TListBuild b = BuildTooltipList(&d, c.Type, QString::fromUtf8(c.Value), true);
  EXPECT_EQ(SelectedText(b), QString::fromUtf8(c.Selected));
  for (const TListLine& l : b.Lines) {
    // Preselection hides nothing: the user gets the full list, with a line marked.
    EXPECT_FALSE(l.Hidden);
    if (!l.Selected) continue;
    // Parent is an index into Lines and is negative at the top level. The walk goes up from the
    // selected line, since one closed branch on the way would keep it out of sight.
    for (int p = l.Parent; p >= 0; p = b.Lines[p].Parent) {
      EXPECT_TRUE(b.Lines[p].Expanded) << "its branch is open";
    }
  }
}

// The box may hold a name or a code, depending on the type: "niemcy" finds "DE - NIEMCY" in any
// letter case, "CZ" finds its country by code. Headings can be selected too, as MAZOWIECKIE in the
// ltPowiat list. "SSE" fits both zone 02 and zone 03, and 03 is expected, so the lowest number
// does not win. An empty text selects nothing, although it is part of any text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPreselection,
    ::testing::Values(TSelectCase{ltUS, "URZĄD SKARBOWY W BOLESŁAWCU", "URZĄD SKARBOWY W BOLESŁAWCU"},
                      TSelectCase{ltUS, "Urząd Skarbowy 59-700 Bolesławiec ul. Garncarska 10",
                                  "Urząd Skarbowy 59-700 Bolesławiec ul. Garncarska 10"},
                      TSelectCase{ltKraj, "niemcy", "DE - NIEMCY"},
                      TSelectCase{ltKraj, "", "(none)"},
                      TSelectCase{ltKodKraju, "CZ", "CZ - CZECHY"},
                      TSelectCase{ltKodKrajuPITTP, "af", "AF - AFGANISTAN"},
                      TSelectCase{ltWojewodztwo, "ŁÓDZKIE", "ŁÓDZKIE"},
                      TSelectCase{ltPowiat, "MAZOWIECKIE", "MAZOWIECKIE"},
                      TSelectCase{ltGmina, "Radzymin", "Radzymin"},
                      TSelectCase{ltSSE, "SSE", "03   Kostrzyńsko-Słubicka SSE"},
                      TSelectCase{ltSSE, "", "(none)"},
                      TSelectCase{ltSSERodzajKosztu, "2", "2   koszty pracy"},
                      TSelectCase{ltNumerWyboruDSPR, "12", "12 ogrzewanych"}));

TEST(ListBuild, TheOfficeListScrollsToItsPreselectionAndGroupsEveryHeadingOnce) {
  TFakeDictionaries d;
  // The wish to scroll depends on the list type and not on a selection: the text is empty in both
  // calls.
  EXPECT_TRUE(BuildTooltipList(&d, ltUS, QString(), true).ScrollToSelected);
  EXPECT_FALSE(BuildTooltipList(&d, ltKraj, QString(), true).ScrollToSelected);
  const TListBuild gminy = BuildTooltipList(&d, ltGmina, QString(), true);
  // The headings come in list order, a province followed by its districts, and none is repeated
  // for a further record of the same district.
  EXPECT_EQ(Texts(gminy, false), (QStringList{u"MAZOWIECKIE"_qs, u"warszawski zachodni"_qs, u"wołomiński"_qs,
                                              u"ŁÓDZKIE"_qs, u"zgierski"_qs, u"łowicki"_qs}));
  // Without dictionaries the result is an empty list, not a failure.
  EXPECT_TRUE(BuildTooltipList(nullptr, ltGmina, QString(), true).Lines.empty());
}

// --- the window ---------------------------------------------------------------------------------

class ListWindow : public ::testing::Test {
 protected:
  // The tests also reach the fake dictionaries through it, to make them look as if they were
  // loading.
  TServicesScope scope;
};

TEST_F(ListWindow, AnOfficeAddressOpensOnItsLineInViewAndAnswersTheRecordAsAnAddress) {
  // An index that no list can answer, so the value checked at the end must have been written by
  // the call.
  int index = -7;
  bool scrolled = false;
  WhenShown<TFormulTooltipListForm>([&](TFormulTooltipListForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lista wyboru dla pola 12"));
    EXPECT_EQ(f->size(), QSize(601, 434));
    EXPECT_EQ(f->ListSearchEdit()->text(), QStringLiteral("Adres urzędu nr 38"));
    TTreeView* tree = f->ListTreeView();
    TTreeViewItem* s = tree->Selected();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(0), QStringLiteral("Adres urzędu nr 38"));
    EXPECT_TRUE(s->ParentItem()->isExpanded());
    // Scrolled into view once the window is laid out (a loaded machine takes longer).
    scrolled = QTest::qWaitFor(
        [&] {
          // A scroll value above zero proves that the list really moved; the second condition
          // alone would also hold for a line visible from the start.
          return tree->verticalScrollBar()->value() > 0 &&
                 tree->viewport()->rect().contains(tree->visualItemRect(s).center());
        },
        10000);
    QTest::mouseClick(f->AcceptButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowListTooltip(nullptr, QStringLiteral("12"), QStringLiteral("Adres urzędu nr 38"), index, ltUS));
  EXPECT_TRUE(scrolled);
  // Two records stand before the numbered offices, and number 38 is the 37th counted from zero, so
  // the index is 39. The address line answers the index of its record, not a place in the tree.
  EXPECT_EQ(index, 2 + 37);
  // Tells the caller which of the two lines was picked: false here, as the address was chosen and
  // not the office name.
  EXPECT_FALSE(ListTooltipOfficeLineChosen());
}

TEST_F(ListWindow, TheSearchBoxKeysAndTheHeadings) {
  int index = -7;
  // Starts true, so the refused second call has to overwrite it.
  bool reentered = true;
  WhenShown<TFormulTooltipListForm>([&](TFormulTooltipListForm* f) {
    int again = -1;
    reentered = ShowListTooltip(nullptr, QString(), QString(), again, ltKraj);
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Return);
    EXPECT_TRUE(f->isVisible()) << "Enter with nothing selected";
    // With nothing selected, Up from the search box goes to the first line, which is a heading.
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Up);
    TTreeViewItem* heading = f->ListTreeView()->Selected();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(0), QStringLiteral("MAZOWIECKIE"));
    f->AcceptClick();
    EXPECT_TRUE(f->isVisible()) << "a heading is not a choice";
    // On a heading a double click opens the branch instead of accepting, so the window stays.
    QTest::mouseDClick(f->ListTreeView()->viewport(), Qt::LeftButton, {},
                       f->ListTreeView()->visualItemRect(heading).center());
    EXPECT_TRUE(heading->isExpanded());
    // Typing rebuilds the list 250 ms after the last key.
    QTest::keyClicks(f->ListSearchEdit(), QStringLiteral("rad"));
    EXPECT_TRUE(f->ListSearchTimer()->isActive());
    // The full list has more than three lines, so a count of three marks the moment the filtered
    // list is in place.
    EXPECT_NE(f->ListTreeView()->GlobalCount(), 3) << "not before the pause";
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->ListTreeView()->GlobalCount() == 3; }, 10000));
    EXPECT_EQ(f->ListTreeView()->GlobalCount(), 3);
    // Three steps for three lines: the province, the district, then Radzymin. The keys go to the
    // search box, which moves the selection in the tree and keeps the focus for typing.
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Down);
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Down);
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Down);
    ASSERT_NE(f->ListTreeView()->Selected(), nullptr);
    EXPECT_EQ(f->ListTreeView()->Selected()->text(0), QStringLiteral("Radzymin"));
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Return);
  });
  EXPECT_TRUE(ShowListTooltip(nullptr, QStringLiteral("Gmina"), QString(), index, ltGmina));
  EXPECT_FALSE(reentered) << "a second list while one is open";
  EXPECT_EQ(index, 2);
}

TEST_F(ListWindow, WhileTheDictionariesLoadTheLoopRunsAndEscapeGivesUp) {
  // Set before the window opens, so that it starts in its waiting state with one placeholder line
  // instead of the list.
  scope.Services->Dict->Loading = {int(TDictionaryTable::Gminy)};
  int index = 5;
  int ticks = 0;
  WhenShown<TFormulTooltipListForm>([&](TFormulTooltipListForm* f) {
    EXPECT_TRUE(f->Waiting());
    ASSERT_EQ(f->ListTreeView()->topLevelItemCount(), 1);
    EXPECT_EQ(f->ListTreeView()->TopItem(0)->text(0), QStringLiteral("Trwa wczytywanie słowników..."));
    // The timer fires only while events are processed, so a rising count shows that the waiting
    // window does not block the event loop.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    // A loaded machine may run the timer seldom; what counts is that it runs
    // while the window waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 3; }, 10000));
    EXPECT_TRUE(f->Waiting());
    // Giving up works before any list is there; the call returns false and the index stays 5.
    QTest::keyClick(f->ListSearchEdit(), Qt::Key_Escape);
  });
  EXPECT_FALSE(ShowListTooltip(nullptr, QString(), QString(), index, ltGmina));
  EXPECT_GT(ticks, 3);
  EXPECT_EQ(index, 5);

  WhenShown<TFormulTooltipListForm>([&](TFormulTooltipListForm* f) {
    EXPECT_TRUE(f->Waiting());
    // The dictionaries are still marked as loading from the first half. Clearing the mark 60 ms
    // later from the event loop lets the window find out by itself, with no call from the test.
    QTimer::singleShot(60, [this] { scope.Services->Dict->Loading.clear(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Waiting(); }, 10000));
    ASSERT_NE(f->ListTreeView()->Selected(), nullptr);
    // The text passed to the call survives the wait: the preselection is made once the list is
    // built, and "zgierz" finds Zgierz in spite of the small letter.
    EXPECT_EQ(f->ListTreeView()->Selected()->text(0), QStringLiteral("Zgierz"));
    f->AcceptClick();
  });
  EXPECT_TRUE(ShowListTooltip(nullptr, QString(), QStringLiteral("zgierz"), index, ltGmina));
  // Radzymin answered 2 in an earlier test and Zgierz answers 3, although two headings stand
  // between them in the full list, so headings do not count in the index.
  EXPECT_EQ(index, 3);
}

TEST_F(ListWindow, NoListTypeNoWindowAndTheCloseBoxKeepsTheIndex) {
  int shown = 0;
  // Counts windows of any tooltip type and closes them at once, so the test can't hang on one it
  // did not expect.
  TFormulTooltipForm::OnShown = [&](TFormulTooltipForm* f) {
    ++shown;
    f->close();
  };
  int index = 9;
  // ltNull is refused before a window is made, hence the count of zero.
  EXPECT_FALSE(ShowListTooltip(nullptr, QString(), QString(), index, ltNull));
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(ShowListTooltip(nullptr, QString(), QStringLiteral("POLSKA"), index, ltKraj));
  // This window did open, with a matching line for POLSKA, yet closing it is no choice and the
  // index stays 9.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(index, 9);
}

}  // namespace

}  // namespace uFormulTooltipList_test
