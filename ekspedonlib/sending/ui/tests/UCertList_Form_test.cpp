// The certificate chooser, driven offscreen: its texts, the subject and
// issuer boxes following the chosen line, "Wybierz" doing nothing without a
// line, each way of closing with the index it leaves, the position on its
// owner, and no window at all away from the user-interface thread.

#include "ekspedonlib/sending/ui/UCertList_Form.h"

#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "SigningStore.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace UCertList_Form_test {

using namespace ekspedon;

namespace {

// Keeps one store for a whole suite. CertListFormClosing inherits these functions as a suite of
// its own, so a new store is built for it and Store is pointed at that one.
class CertListForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Store = new signing_windows_test::TSigningStore; }
  static void TearDownTestSuite() { delete Store; }

  static TSignerOptions Options() {
    TSignerOptions o;
    o.StoreFolder = Store->Folder;
    o.UseDefaultTrust = false;
    // Gives the right password for whichever file is asked about, so building a list opens no
    // password window.
    o.PasswordPrompt = [](const QString&, bool, QString& password) {
      password = QString::fromLatin1(signing_windows_test::kPassword);
      return true;
    };
    return o;
  }
  static void ClickRow(QListWidget* list, int row, bool twice = false) {
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list; the form must be shown and laid out first.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (twice)
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  }

  static inline signing_windows_test::TSigningStore* Store = nullptr;
};

TEST_F(CertListForm, ShowsEveryRowAndTheChosenCertificatesTexts) {
  TCertList list(Options());
  ASSERT_EQ(list.CertificateCount(), 3);
  TCertList_Form form(list);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybór certyfikatu do podpisania danych"));
  EXPECT_EQ(form.Header()->text(), QStringLiteral("  Lista dostępnych certyfikatów:"));
  EXPECT_EQ(form.WybierzButton()->text(), QStringLiteral("Wybierz"));
  EXPECT_EQ(form.AnulujButton()->text(), QStringLiteral("Anuluj"));
  EXPECT_TRUE(form.WybierzButton()->isDefault());
  QStringList rows;
  list.GetCertificationList(rows);
  ASSERT_EQ(form.List()->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form.List()->item(i)->text(), rows[i]);
  EXPECT_TRUE(form.List()->item(0)->text().startsWith(QStringLiteral("Jan Kowalski - wystawione przez: ")));
  EXPECT_TRUE(form.SubjectText()->isReadOnly());
  EXPECT_TRUE(form.IssuerText()->isReadOnly());
  // Nothing is chosen yet, so the box is empty even if showing the form made a line current.
  EXPECT_TRUE(form.SubjectText()->toPlainText().isEmpty());

  ClickRow(form.List(), 0);
  // Issue was given O before L, yet the text puts Miasto first and the name last; each CR LF has
  // become a plain line end.
  EXPECT_EQ(form.SubjectText()->toPlainText(),
            QStringLiteral("Miasto = Kraków\nOrganizacja = Firma Jana\nNazwa powszechna = Jan Kowalski\n"));
  EXPECT_EQ(form.IssuerText()->toPlainText(), list.Cert(0).IssuerFull().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_FALSE(form.IssuerText()->toPlainText().isEmpty());
  // Each click refreshes both boxes, and so does the keyboard.
  ClickRow(form.List(), 1);
  EXPECT_EQ(form.SubjectText()->toPlainText(),
            QStringLiteral("Organizacja = Biuro Anny\nNazwa powszechna = Anna Nowak\n"));
  // From row 1 the key moves the selection to row 2 without a click, so itemSelectionChanged alone
  // must refresh the boxes. Piotr was issued with no further subject fields, hence the single
  // line.
  QTest::keyClick(form.List(), Qt::Key_Down);
  EXPECT_EQ(form.SubjectText()->toPlainText(), QStringLiteral("Nazwa powszechna = Piotr Wiśniewski\n"));
}

// How the chooser is closed, and what it leaves.
struct TCloseCase {
  const char* name;
  int row;  // the line clicked first, -1 for none
  enum { Wybierz, DoubleClick, Enter, Anuluj, Escape } how;
  // When false, the form must still be open and result is not compared.
  bool closed;
  int result;
  int certIndex;
};

class CertListFormClosing : public CertListForm, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(CertListFormClosing, LeavesTheIndexOfTheChosenLine) {
  const TCloseCase& c = GetParam();
  TCertList list(Options());
  TCertList_Form form(list);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  if (c.row >= 0) ClickRow(form.List(), c.row);
  switch (c.how) {
    case TCloseCase::Wybierz: QTest::mouseClick(form.WybierzButton(), Qt::LeftButton); break;
    // This follows the single click above, so the row is already selected when Wybierz reads it.
    case TCloseCase::DoubleClick: ClickRow(form.List(), c.row, true); break;
    // Sent to the form, not to a button: QDialog answers Return by clicking its default button, so
    // this ends in Wybierz too.
    case TCloseCase::Enter: QTest::keyClick(&form, Qt::Key_Return); break;
    case TCloseCase::Anuluj: QTest::mouseClick(form.AnulujButton(), Qt::LeftButton); break;
    case TCloseCase::Escape: QTest::keyClick(&form, Qt::Key_Escape); break;
  }
  EXPECT_EQ(!form.isVisible(), c.closed);
  if (c.closed) {
    EXPECT_EQ(form.result(), c.result);
  }
  // Compared for open forms as well. With row 1 chosen and then Anuluj, the index must still be
  // -1, since choosing a line alone does not write it.
  EXPECT_EQ(list.CertIndex, c.certIndex);
}

// The name of each case becomes part of its test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, CertListFormClosing,
    ::testing::Values(TCloseCase{"WybierzWithoutALine", -1, TCloseCase::Wybierz, false, 0, -1},
                      TCloseCase{"EnterWithoutALine", -1, TCloseCase::Enter, false, 0, -1},
                      TCloseCase{"WybierzTheSecond", 1, TCloseCase::Wybierz, true, QDialog::Accepted, 1},
                      TCloseCase{"EnterTheThird", 2, TCloseCase::Enter, true, QDialog::Accepted, 2},
                      TCloseCase{"DoubleClickTheThird", 2, TCloseCase::DoubleClick, true, QDialog::Accepted, 2},
                      TCloseCase{"AnulujAfterALine", 1, TCloseCase::Anuluj, true, QDialog::Rejected, -1},
                      TCloseCase{"EscapeAfterALine", 0, TCloseCase::Escape, true, QDialog::Rejected, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CertListForm, ChooseIsModalOnItsOwnerAndOpensNothingOnAnotherThread) {
  TCertList list(Options());
  QWidget owner;
  owner.setGeometry(200, 150, 900, 700);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QPoint centre, ownerCentre = owner.frameGeometry().center();
  bool modal = false;
  // Choose blocks in its own event loop, so these steps are queued beforehand and run once that
  // loop starts. The last click closes the form and lets Choose return.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TCertList_Form*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    modal = form->isModal() && form->parentWidget() == &owner;
    // Recorded here because the form is gone when Choose returns.
    centre = form->frameGeometry().center();
    ClickRow(form->List(), 2);
    QTest::mouseClick(form->WybierzButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(TCertList_Form::Choose(list, &owner));
  EXPECT_EQ(list.CertIndex, 2);
  EXPECT_TRUE(modal);
  // Halving rounds: a frame of 720 by 480 is placed with its left edge 360 left of the owner's
  // centre, but its own centre is 359 from that edge, so it is off by 1. The same on the other
  // axis makes 2.
  EXPECT_LE((centre - ownerCentre).manhattanLength(), 2);

  // A sending thread never opens the window.
  list.CertIndex = -1;
  // Starts as true, so false can only come from Choose.
  bool chosen = true;
  std::thread([&] { chosen = TCertList_Form::Choose(list, nullptr); }).join();
  EXPECT_FALSE(chosen);
  EXPECT_EQ(list.CertIndex, -1);
}

}  // namespace

}  // namespace UCertList_Form_test
