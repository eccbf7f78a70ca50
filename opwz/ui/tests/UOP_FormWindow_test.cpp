/*
 * Drives the window through simulated keys and clicks, then reads its widgets and the fake
 * services' record of messages and prints. The fixture builds a fresh window over those services
 * and a one-row KRS register for each of its tests. An edit's checks run when focus leaves it, so
 * a test types into one edit and then focuses another. The closing test needs no window: it puts
 * bare controls into a scroll area and checks where the scroll bar lands.
 */
#include "opwz/ui/UOP_FormWindow.h"

#include "opwz/tests/FakeOPWZServices.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "platform/CodePage.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace UOP_FormWindow_test {

using opwz_test::TFakeServices;

namespace {

// Builds the register from code page 1250 bytes: a title, a blank row, the column names and one
// organisation. Its number has ten digits with leading zeros, which the padding of a typed number
// must reproduce.
TBazaKRS Register() {
  return TBazaKRS(UnicodeToCp1250(QStringLiteral(
      "\"Wykaz OPP\"\r\n\"\",\"\"\r\n"
      "\"Lp\",\"NR KRS\",\"NUMER_NIP\",\"NAZWA\",\"WOJEWODZTWO\",\"POWIAT\",\"GMINA\",\"MIEJSCOWOSC\"\r\n"
      "\"1\",\"0000012345\",\"\",\"Fundacja Przykładowa\",\"\",\"\",\"\",\"Łęków\"\r\n")));
}

class OPWindowTest : public ::testing::Test {
 protected:
  // The window must be active before a test starts, because Qt delivers focus changes to the
  // active window. The check is an EXPECT since gtest's fatal ASSERT macros cannot be used in a
  // constructor.
  OPWindowTest() {
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // Types into an edit and leaves it for the next one.
  void TypeAndLeave(TOPWZEdit* e, const QString& keys, TOPWZEdit* next) {
    e->setFocus();
    QTest::keyClicks(e, keys);
    next->setFocus();
    QApplication::processEvents();
  }

  // Declared before the window, which keeps a pointer to it, so it is also destroyed after the
  // window.
  TFakeServices services;
  TOP_FormWindow w{&services, nullptr, Register()};
};

TEST_F(OPWindowTest, TypingIntoTheEditsRunsTheStatementsSteps) {
  // Eleven digits settle the kind as PESEL, so the choice is switched off. The first six give the
  // birth date: 44, 05, 14 becomes 14-05-1944.
  TypeAndLeave(w.eNumerIdent, QStringLiteral("44051401359ab"), w.eKRS);
  EXPECT_EQ(w.eNumerIdent->text(), QStringLiteral("44051401359"));  // letters never get in
  EXPECT_TRUE(w.r_pesel->isChecked());
  EXPECT_FALSE(w.lNIPPESEL->isEnabled());
  EXPECT_EQ(w.eDataUr->text(), QStringLiteral("14-05-1944"));

  TypeAndLeave(w.eKRS, QStringLiteral("012345"), w.eCel);
  EXPECT_EQ(w.eKRS->text(), QStringLiteral("0000012345"));
  EXPECT_EQ(w.lNazwaOPP->text(), QStringLiteral("Fundacja Przykładowa, Łęków"));
  EXPECT_FALSE(w.Rectangle1->isVisible());

  // The edit still holds the ten padded digits, so one more makes eleven and raises the length
  // error.
  TypeAndLeave(w.eKRS, QStringLiteral("9"), w.eCel);
  ASSERT_NE(w.eKRS->ErrorLabel(), nullptr);
  EXPECT_EQ(w.eKRS->ErrorLabel()->text(), QStringLiteral("KRS jest za długi"));
}

TEST_F(OPWindowTest, TheButtonsReachTheStatement) {
  EXPECT_FALSE(w.eDekLayout->isEnabled());
  QTest::mouseClick(w.bPrint, Qt::LeftButton);
  EXPECT_TRUE(services.printedPITOP.isEmpty());
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Wystąpiły błędy.\n\nPopraw dane w wyróżnionych polach.")});
  ASSERT_NE(w.eImie->ErrorLabel(), nullptr);
  EXPECT_EQ(w.eImie->ErrorLabel()->text(), QStringLiteral("Brak imienia"));

  services.officeChoice = 1;
  QTest::mouseClick(w.bUS, Qt::LeftButton);
  EXPECT_EQ(w.eUS->text(), QStringLiteral("Pierwszy Urząd Skarbowy w Łękowie"));
  w.eUS->setFocus();
  // One Backspace drops the whole office name together with its code, so no partly erased name is
  // left beside a valid code.
  QTest::keyClick(w.eUS, Qt::Key_Backspace);
  EXPECT_EQ(w.eUS->text(), QString());
  EXPECT_EQ(w.Form().KodUS(), QString());
}

TEST_F(OPWindowTest, ClosingWithChangesAsksFirst) {
  TypeAndLeave(w.eImie, QStringLiteral("Anna"), w.eNazwisko);
  services.messageAnswer = QStringLiteral("Anuluj");
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(services.messages.last(), QStringLiteral("UWAGA!: Dane uległy zmianie. Czy zapisać?"));
  services.messageAnswer = QStringLiteral("Nie");
  QTest::mouseClick(w.bExit, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

// Every text the window shows has its glyphs in the font it is drawn with
// (no missing-glyph boxes), and no section title needs a second line, which
// a group box would draw over the section's first row.
TEST_F(OPWindowTest, EveryTextHasItsGlyphsAndSectionTitlesFitOneLine) {
  for (QLabel* l : w.findChildren<QLabel*>()) {
    const QString text = l->text();
    const QFontMetrics m(l->font());
    for (const QChar c : text) {
      // inFont takes a single UTF-16 unit, so halves of surrogate pairs are skipped here and
      // checked as whole characters below.
      if (!c.isSpace() && !c.isSurrogate()) {
        EXPECT_TRUE(m.inFont(c)) << qPrintable(text);
      }
    }
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
      if (text[k].isHighSurrogate()) {
        EXPECT_TRUE(m.inFontUcs4(QChar::surrogateToUcs4(text[k], text[k + 1]))) << qPrintable(text);
      }
    }
  }
  EXPECT_FALSE(w.Rectangle1->pixmap().isNull());
  for (QGroupBox* g : w.findChildren<QGroupBox*>()) EXPECT_FALSE(g->title().contains(u'\n')) << qPrintable(g->title());
  auto* title = w.findChild<QLabel*>(QStringLiteral("SectionCTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->text().startsWith(QStringLiteral("C. WNIOSEK O PRZEKAZANIE 1% PODATKU")));
  // The title stands above the KRS row, not over it.
  EXPECT_LE(title->geometry().bottom(), w.eKRS->geometry().top());
}

TEST(KeepInViewTest, EnteringAControlOutOfSightScrollsItIntoView) {
  TFakeServices services;
  TEditModel top, bottom;
  TCheckBoxModel box;
  QScrollArea area;
  area.resize(300, 200);
  auto* content = new QWidget;
  content->resize(280, 2000);
  auto* eTop = new TOPWZEdit(&top, &services, content);
  eTop->setGeometry(10, 0, 200, 24);
  auto* eBottom = new TOPWZEdit(&bottom, &services, content);
  eBottom->setGeometry(10, 1500, 200, 24);
  auto* cBox = new TOPWZCheckBox(&box, QStringLiteral("pole"), content);
  cBox->setGeometry(10, 800, 200, 24);
  area.setWidget(content);
  area.show();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  const int b = area.viewport()->height();

  eBottom->setFocus();
  // The edit ends at 1524 and one more control height stays visible below it, so 1548 meets the
  // viewport's lower edge. With b at 198 the bar stands at 1350.
  EXPECT_EQ(area.verticalScrollBar()->value(), 1500 - b + 2 * 24);
  cBox->setFocus();  // above the visible part now
  EXPECT_EQ(area.verticalScrollBar()->value(), 800 - 2 * 24);
  eTop->setFocus();
  // Two heights above the top edit would be -48, which the scroll bar limits to 0.
  EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

}  // namespace

}  // namespace UOP_FormWindow_test
