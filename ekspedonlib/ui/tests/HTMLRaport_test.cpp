// The report: hide mode, clearing, the saved file and the e-mail hand-off,
// the window driven through the dialog seam.

#include "ekspedonlib/ui/HTMLRaport_Form.h"
#include "testing/TempFolder.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace HTMLRaport_test {

using namespace ekspedon;
using namespace ekspedon::raport;

namespace {
// Checks the report through its free functions and its window. The lines, the hide mode and the
// window are shared by the whole process, so the fixture puts them back before and after each
// test. AddRaport collects lines and, outside hide mode, opens the window; in hide mode nothing
// appears until ShowRaport. Tests press the window's own buttons, after setting up a TDialogScript
// that answers the dialogs and records what was asked.
class Report : public ::testing::Test {
 protected:
  void SetUp() override { ClearRaport(); Raport().HideMode = false; }
  void TearDown() override {
    ClearRaport();
    Raport().HideMode = false;
    // ClearRaport has just closed the window; running its queued events here keeps them out of the
    // next test.
    QCoreApplication::processEvents();
  }
};
}  // namespace

TEST_F(Report, LinesOfHideModeAppearTogetherWhenShown) {
  HideRaport();
  AddRaport(QStringLiteral("pierwsza"));
  AddRaport(QStringLiteral("<b>druga</b>"));
  EXPECT_EQ(RaportWindow(), nullptr);
  ShowRaport();
  ASSERT_NE(RaportWindow(), nullptr);
  EXPECT_TRUE(RaportWindow()->isVisible());
  EXPECT_TRUE(IsRaportShown());
  // Each line gets "<br>" after it and its markup is kept as given, so callers must escape text
  // that is not meant as HTML.
  EXPECT_EQ(RaportWindow()->Memo(), QStringLiteral("pierwsza<br><b>druga</b><br>"));
  EXPECT_EQ(RaportWindow()->HTMLViewer1->toPlainText(), QStringLiteral("pierwsza\ndruga\n"));
}

// The sending window refreshes the report after every line; a session that
// sends document after document must not re-render all earlier documents'
// lines at each one.
TEST_F(Report, ARefreshRendersOnlyTheNewLinesAndShowsTheWholeText) {
  // Mixes the lines where appending could differ from rendering at once: unclosed and closed
  // breaks, escaped XML, an empty line and nested tags. n stays a single digit, as it completes
  // the minutes: 3 gives "10:03:00".
  const auto send = [](int n) {
    AddRaport(QStringLiteral("<b><big>Raport modułu wysyłania danych do systemu e-Deklaracje.</big></b>"));
    AddRaport(QStringLiteral("Data i czas operacji: 18-12-2017 10:0%1:00<br>").arg(n));
    AddRaport(QStringLiteral("<b>Dane XML:</b>"));
    AddRaport(QStringLiteral("&lt;?xml&nbsp;version=\"1.0\"?&gt;<br>&lt;Deklaracja&gt;&lt;P_%1&gt;1&amp;2&lt;/P_%1&gt;"
                             "&lt;/Deklaracja&gt;<br>").arg(n));
    AddRaport(QString());
    AddRaport(QStringLiteral("<b><font color=\"Red\">Błąd: dokument %1 nie został wysłany.</font></b>").arg(n));
    RefreshRaport();
  };
  for (int n = 0; n < 3; ++n) send(n);
  Tform_Raport* w = RaportWindow();
  ASSERT_NE(w, nullptr);
  // Counting starts after three documents, so a full render on a later refresh would show up as
  // removed characters.
  QTextDocument* shown = w->HTMLViewer1->document();
  const int before = shown->characterCount();
  int removed = 0;
  int added = 0;
  QObject::connect(shown, &QTextDocument::contentsChange, [&](int, int charsRemoved, int charsAdded) {
    removed += charsRemoved;
    added += charsAdded;
  });
  for (int n = 3; n < 5; ++n) {
    AddRaport(QStringLiteral("Wysyłanie dokumentu %1").arg(n));
    RefreshRaport();
    send(n);
  }
  EXPECT_EQ(removed, 0) << "earlier lines were rendered again";
  // With nothing removed, the added characters must equal the growth of the document; a larger sum
  // would mean text rendered twice.
  EXPECT_EQ(added, shown->characterCount() - before);
  QTextDocument whole;
  // toHtml writes the default font into its result, so the fonts must agree before the two
  // documents can be compared.
  whole.setDefaultFont(shown->defaultFont());
  whole.setHtml(w->Memo());
  EXPECT_EQ(w->HTMLViewer1->toPlainText(), whole.toPlainText());
  EXPECT_EQ(w->HTMLViewer1->toHtml(), whole.toHtml());
}

TEST_F(Report, ClearingClosesTheWindowAndTheNextLineOpensANewOne) {
  AddRaport(QStringLiteral("jeden"));
  Tform_Raport* first = RaportWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  ClearRaport();
  EXPECT_EQ(RaportWindow(), nullptr);
  EXPECT_TRUE(Raport().Lines.isEmpty());
  AddRaport(QStringLiteral("dwa"));
  ASSERT_NE(RaportWindow(), nullptr);
  EXPECT_EQ(RaportWindow()->Memo(), QStringLiteral("dwa<br>"));
  // Closing the window empties the report too.
  RaportWindow()->close();
  EXPECT_TRUE(Raport().Lines.isEmpty());
}

TEST_F(Report, SavingWritesWindows1250HtmlWithTheHead) {
  koltar::testing::TempFolder temp;
  AddRaport(QStringLiteral("Błąd wysyłki"));
  const QString file = temp.FilePath(QStringLiteral("raport.html"));
  TDialogScript script;
  // The answer has to be ready before the click, because the save dialog is asked for inside it.
  script.Answer(1, file);
  RaportWindow()->b_Zapisz->click();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Zapisz raport do pliku"));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The bytes are decoded through the ANSI code page, so the Polish letters match only if the file
  // was written in it.
  EXPECT_EQ(AnsiToString(saved.readAll()),
            QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
                           "<title>Ekspedon e-forms</title></head><body>Błąd wysyłki<br></body></html>"));
  EXPECT_TRUE(RaportWindow()->isVisible());
}

TEST_F(Report, CopyTakesAllTextAndSendingCanBeCancelled) {
  AddRaport(QStringLiteral("linia raportu"));
  RaportWindow()->b_Kopiuj->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("linia raportu\n"));
  TDialogScript script;
  // Cancel ends the hand-off at the question: the single request below shows that no further
  // dialog followed.
  script.Answer(IDCANCEL);
  RaportWindow()->b_WyslijRaport->click();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Czy wysłać raport do Pomocy technicznej MRV?"));
  EXPECT_EQ(script.Requests()[0].Flags, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
}

TEST_F(Report, TheModalShowRunsThroughTheSeamAndClearsTheMark) {
  AddRaport(QStringLiteral("x"));
  // Sets the shown mark first, so the final check proves that the modal run cleared it.
  ShowRaport();
  TDialogScript script;
  bool modal = false;
  script.Then([&](const TDialogRequest& r) {
    modal = r.Dialog == RaportWindow();
    return TDialogAnswer{};
  });
  ShowRaportModal();
  EXPECT_TRUE(modal);
  EXPECT_FALSE(IsRaportShown());
}

}  // namespace HTMLRaport_test
