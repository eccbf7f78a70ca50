/*
 * Builds the report summary window straight from XML strings and checks what its labels show. Most
 * checks go through RecordLabelList, which holds one entry per displayed line in document order,
 * so the indexes used below are positions in the XML walk. Clipboard access and the program title
 * are replaced through the shared PodsumowanieRaportSeams object, which the fixture puts back
 * after each test. Message boxes are caught by TMessageBoxScript, so a click can be checked by the
 * text and buttons it would have shown.
 */
#include "summary/uPodsumowanieRaportForm.h"

#include "formview/uFormInternal.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "summary/tests/RaportTesting.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace uPodsumowanieRaportForm_test {

// An amount as shown: digit groups and the currency set off by no-break
// spaces.
QString Amount(const char* pThousands, const char* pRest) {
  // Amount("2", "100,45") gives "2", a no-break space, "100,45", another no-break space and "zł".
  // With an empty first part the leading separator is left out too, so 0 reads "0,00" and the
  // currency.
  QString out = QString::fromUtf8(pThousands);
  if (!out.isEmpty()) out += QChar(0xA0);
  return out + QString::fromUtf8(pRest) + QChar(0xA0) + QStringLiteral("zł");
}

QColor TextColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

// Restores the window's seams after each test.
class PodsumowanieRaportFormTest : public ::testing::Test {
 protected:
  // The seams are global and may hold lambdas that capture a test's locals by reference. Assigning
  // a fresh object drops them before the next test can call them.
  void TearDown() override { PodsumowanieRaportSeams() = TPodsumowanieRaportSeams(); }
};

// The element names of the lines in display order. Comparing the whole list at once catches
// missing, extra and swapped lines together.
QStringList Kinds(const TPodsumowanieRaportForm& form) {
  QStringList out;
  for (const TRecordLabel* l : form.RecordLabelList()) out << l->ElementName();
  return out;
}

}  // namespace uPodsumowanieRaportForm_test
using namespace uPodsumowanieRaportForm_test;

TEST_F(PodsumowanieRaportFormTest, TheLinesOfASeparateSettlement) {
  // Set before the window is built, because the title is checked right after construction, without
  // showing the window.
  PodsumowanieRaportSeams().ProgramTitle = QStringLiteral("Program testowy");
  TPodsumowanieRaportForm form(raport_testing::SeparateSettlementRaport());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Program testowy"));
  EXPECT_EQ(Kinds(form),
            (QStringList{"RAPORT", "MESSAGE", "FORMUL", "RECORDCURRENCY", "RECORDCURRENCY", "RECORDCURRENCY",
                         "RECORDCURRENCY", "RECORDCURRENCY", "FORMUL", "RECORDCURRENCY", "RECORDCURRENCY",
                         "MESSAGES"}));
  const auto& lines = form.RecordLabelList();
  EXPECT_EQ(lines[0]->TextLabel()->text(), QStringLiteral("Rozliczenie małżonków osobno"));
  EXPECT_TRUE(lines[0]->TextLabel()->font().bold());
  // An assertion rather than an expectation, so that a missing line under the title ends the test
  // here.
  ASSERT_TRUE(lines[0]->BottomLine());
  // The root message right under the title, blue and italic.
  EXPECT_TRUE(lines[1]->TextLabel()->text().startsWith(QStringLiteral("Zestawienie zawiera kwotę(-y) do zapłaty")));
  // fromRgba reads the number as alpha, red, green, blue: 0xFF0000FF is opaque with only blue set.
  EXPECT_EQ(TextColour(lines[1]->TextLabel()), QColor::fromRgba(0xFF0000FFu));
  EXPECT_TRUE(lines[1]->TextLabel()->font().italic());
  // The part's header bar: white bold name on the blue bar.
  EXPECT_EQ(lines[2]->TextLabel()->text(), QStringLiteral("PIT-37 podatnika"));
  EXPECT_EQ(TextColour(lines[2]->TextLabel()), QColor(Qt::white));
  EXPECT_EQ(lines[2]->BottomLine()->palette().color(QPalette::Window), QColor::fromRgba(0xFF00AEDBu));
  // Descriptions without the person's word, amounts in two decimals.
  EXPECT_EQ(lines[3]->TextLabel()->text(), QStringLiteral("Odliczone składki na ubezp. społeczne:"));
  EXPECT_EQ(lines[3]->AmountLabel()->text(), Amount("2", "100,45"));
  EXPECT_FALSE(lines[3]->AmountLabel()->font().bold());
  EXPECT_EQ(lines[5]->AmountLabel()->text(), Amount("1", "234,00"));
  EXPECT_TRUE(lines[5]->AmountLabel()->font().bold());
  // A recorded 0: both labels grey, the amount still with decimals.
  EXPECT_EQ(lines[6]->AmountLabel()->text(), Amount("", "0,00"));
  EXPECT_EQ(TextColour(lines[6]->AmountLabel()), QColor::fromRgba(0xFF808080u));
  EXPECT_EQ(TextColour(lines[6]->TextLabel()), QColor::fromRgba(0xFF808080u));
  // The counter-check for the grey: a line with a non-zero amount must not have it, otherwise a
  // window that paints everything grey would pass.
  EXPECT_NE(TextColour(lines[5]->AmountLabel()), QColor::fromRgba(0xFF808080u));
  // The root's MESSAGES element makes the empty last line.
  EXPECT_EQ(lines.back()->TextLabel(), nullptr);
  EXPECT_EQ(form.HintLabel()->text(), QStringLiteral("Kliknięcie na kwotę skopiuje ją do schowka."));
  EXPECT_EQ(form.CloseButton()->text(), QStringLiteral("Zamknij"));
}

TEST_F(PodsumowanieRaportFormTest, OddElementsAndMissingAttributesGiveEmptyLines) {
  // RECORDS is only a container and gets no line of its own. INNY has a TEXT attribute but is not
  // a known element, so it keeps its place in the list without a text label. The second FORMUL has
  // no RECORDS and still gives its header line.
  TPodsumowanieRaportForm form(QStringLiteral(
      "<RAPORT><FORMUL><RECORDS><RECORDCURRENCY/><INNY TEXT=\"x\"/><RECORDTEXT TEXT=\"Uwaga\"/></RECORDS></FORMUL>"
      "<FORMUL NAME=\"PIT-16A podatnika\"/></RAPORT>"));
  EXPECT_EQ(Kinds(form), (QStringList{"RAPORT", "FORMUL", "RECORDCURRENCY", "INNY", "RECORDTEXT", "FORMUL"}));
  const auto& lines = form.RecordLabelList();
  EXPECT_EQ(lines[0]->TextLabel()->text(), QString());
  // The amount label exists even without a CURRENCY attribute; it is just empty, with no "0,00"
  // put in its place.
  EXPECT_EQ(lines[2]->AmountLabel()->text(), QString());
  EXPECT_EQ(lines[3]->TextLabel(), nullptr);
  EXPECT_TRUE(lines[4]->TextLabel()->font().bold());
  EXPECT_TRUE(lines[4]->TextLabel()->font().italic());
}

TEST_F(PodsumowanieRaportFormTest, AClickCopiesTheAmountWithoutSignAndCurrency) {
  TPodsumowanieRaportForm form(QStringLiteral(
      "<RAPORT NAME=\"x\" SUMA=\"-1234,5\"><FORMUL NAME=\"PIT-37 podatnika\"><RECORDS>"
      "<RECORDCURRENCY DESCRIPTION=\"Kwota do zapłaty:\" CURRENCY=\"-1234,5\" IMPORTANT=\"1\"/>"
      "</RECORDS></FORMUL></RAPORT>"));
  // The simulated clicks below need a window that is really on screen, so the test waits until it
  // is exposed.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Index 2 is the record: 0 is the root's line and 1 the header of the part.
  QLabel* amount = form.RecordLabelList()[2]->AmountLabel();
  ASSERT_TRUE(amount);
  // "-1234,5" is shown grouped and padded to two decimals, with the minus in front of the
  // thousands.
  EXPECT_EQ(amount->text(), Amount("-1", "234,50"));
  // The copy loses the minus and the currency, but the no-break space between the digit groups
  // stays in it.
  const QString copied = QStringLiteral("1") + QChar(0xA0) + QStringLiteral("234,50");

  // A working clipboard: the notice names the amount.
  {
    QStringList asked;
    // The lambda refers to `asked`, which ends with this block. The next block replaces the seam
    // before it clicks again, so the reference is not used after that.
    PodsumowanieRaportSeams().CopyToClipboard = [&](const QString& t) {
      asked << t;
      return true;
    };
    // Each block has its own script, so the expected count of 1 concerns this click alone.
    TMessageBoxScript script;
    QTest::mouseClick(amount, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{copied});
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Kwota ") + copied + QStringLiteral(" została skopiowana do schowka."));
    EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Zamknij")});
  }
  // A clipboard that does not take the text: an error notice, not success.
  {
    PodsumowanieRaportSeams().CopyToClipboard = [](const QString&) { return false; };
    TMessageBoxScript script;
    QTest::mouseClick(amount, Qt::LeftButton);
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_FALSE(script.Requests()[0].Text.contains(QStringLiteral("została skopiowana")));
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Nie udało się skopiować kwoty ") + copied + QStringLiteral(" do schowka."));
  }
  // The program's own copy reads the clipboard back.
  {
    // A default-made seams object brings back the program's own copying in place of the lambda
    // above.
    PodsumowanieRaportSeams() = TPodsumowanieRaportSeams();
    TMessageBoxScript script;
    QTest::mouseClick(amount, Qt::LeftButton);
    ASSERT_EQ(script.Requests().size(), 1);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Whether the clipboard takes the text depends on the platform the test runs on. The notice is
    // therefore compared with what the clipboard really holds, instead of success being demanded.
    const bool holds = clipboard && clipboard->text() == copied;
    EXPECT_EQ(script.Requests()[0].Text.contains(QStringLiteral("została skopiowana")), holds);
  }
}

TEST_F(PodsumowanieRaportFormTest, ABlankReportOpensNothingAndAMalformedOneRaises) {
  // The count of program windows is taken first and compared after each call, so other windows
  // already open do not matter.
  const qsizetype before = ProgramFormList().Count();
  TPodsumowanieRaportForm::ShowRaport(QStringLiteral("  \r\n "));
  EXPECT_EQ(ProgramFormList().Count(), before);
  // FORMUL is still open when RAPORT closes, which is not well-formed XML. The error must reach
  // the caller, and no window may stay registered after it.
  EXPECT_THROW(TPodsumowanieRaportForm::ShowRaport(QStringLiteral("<RAPORT NAME=\"x\"><FORMUL></RAPORT>")),
               EPodsumowanieRaportError);
  EXPECT_EQ(ProgramFormList().Count(), before);
}

// The window reads every report the builder writes: one line per element
// it walks (the root, its messages, each part with its records and messages).
TEST_F(PodsumowanieRaportFormTest, TheWindowReadsTheBuiltReports) {
  // `what` is printed when a case fails, since the loop would otherwise not tell which report it
  // was.
  struct TCase {
    const char* what;
    QString xml;
    QStringList kinds;
  };
  const TCase cases[] = {
      {"empty", raport_testing::EmptySettlementRaport(), {"RAPORT"}},
      {"joint",
       raport_testing::JointSettlementRaport(),
       // PIT-36 with its result boxes, the ones not written standing at 0.
       {"RAPORT", "MESSAGE", "FORMUL", "RECORDCURRENCY", "RECORDCURRENCY", "RECORDCURRENCY", "RECORDCURRENCY",
        "FORMUL", "RECORDCURRENCY", "MESSAGES"}},
  };
  for (const TCase& c : cases) {
    // A new window for each case, destroyed before the next one is built.
    TPodsumowanieRaportForm form(c.xml);
    EXPECT_EQ(Kinds(form), c.kinds) << c.what;
  }
}
