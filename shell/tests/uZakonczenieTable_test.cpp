// The closing page's table of returns over a real settlement: which returns
// get rows, the action by status range, the receipt box and its question,
// the row's own sending and the reference number's copy.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "platform/CodePage.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/tests/MainWindowTesting.h"
#include "shell/uMainForm.h"
#include "shell/uZakonczenieTable.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace uZakonczenieTable_test {

using shell_test::TMainWindowHost;

// Before is the action handed in by reference and After the one expected back, so a row can also
// show that a code leaves the action alone: "650" goes in with CheckStatus and must come out with
// CheckStatus.
struct TActionCase {
  const char* Status;
  TZakonczenieButtonAction Before;
  TZakonczenieButtonAction After;
};

class ZakonczenieStatusAction : public ::testing::TestWithParam<TActionCase> {};

TEST_P(ZakonczenieStatusAction, FollowsTheStatusRange) {
  const TActionCase& c = GetParam();
  TZakonczenieButtonAction a = c.Before;
  ZakonczenieActionForStatus(QString::fromLatin1(c.Status), a);
  EXPECT_EQ(a, c.After) << c.Status;
}

using A = TZakonczenieButtonAction;
// The codes sit at the edges of the ranges: anything that is no number or lies from 0 to 99 gives
// Send, 1xx Resend, 2xx Done, 3xx CheckStatus and 4xx Resend. Where a change is expected, Before
// differs from After, so a function that did nothing would fail. From 500 up and for "-1" the two
// are equal, because the earlier action must stay.
INSTANTIATE_TEST_SUITE_P(
    Codes, ZakonczenieStatusAction,
    ::testing::Values(TActionCase{"", A::Done, A::Send}, TActionCase{"abc", A::Done, A::Send},
                      TActionCase{"99", A::Done, A::Send}, TActionCase{"100", A::Send, A::Resend},
                      TActionCase{"199", A::Send, A::Resend}, TActionCase{"200", A::Send, A::Done},
                      TActionCase{"299", A::Send, A::Done}, TActionCase{"300", A::Send, A::CheckStatus},
                      TActionCase{"301", A::Send, A::CheckStatus}, TActionCase{"399", A::Send, A::CheckStatus},
                      TActionCase{"404", A::Send, A::Resend}, TActionCase{"499", A::Send, A::Resend},
                      TActionCase{"500", A::Send, A::Send}, TActionCase{"650", A::CheckStatus, A::CheckStatus},
                      TActionCase{"-1", A::Resend, A::Resend}));

class ZakonczenieTableTest : public ::testing::Test {
 protected:
  // Three returns that get rows and one that gets none are the common ground of the tests, which
  // therefore expect a heading plus three rows.
  void SetUp() override {
    auto r = std::make_unique<TRozliczenie>(rrPodatnika, host.Window->DocumentServices());
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    r->PIT38Collection()->AddExternal(kogo_podatnika);
    r->PIT39Collection()->AddExternal(kogo_podatnika);
    r->PIT11Collection()->AddExternal(kogo_podatnika);  // no receipt collection: no row
    host.Show(std::move(r));
    // Handing the text back unchanged lets a test store a plain "idRef=...,statusNo=..." entry
    // with SetUPOData instead of a whole stored record. Tests over full records put the real
    // extraction in its place.
    Table()->ExtractCurrentUPO = [](const QString& data) { return data; };
  }
  TZakonczenieTable* Table() const { return host.Window->ZakonczenieTable(); }
  // The returns with a receipt collection, in the settlement's order.
  TPITFormul* Pit37(int i) const {
    // The list is filtered anew on each call, and i counts returns of whatever form, not just
    // PIT-37. Return i belongs to table row i + 1, since row 0 is the heading. An index past the
    // end gives a null pointer.
    QList<TPITFormul*> returns;
    for (TPITFormul* f : host.Window->Rozliczenie()->ALLPITFormulList())
      if (HasUPOCollection(f)) returns << f;
    return returns.value(i);
  }
  // The receipt collection is recognised by its type among the return's sub-collections, so its
  // position there does not matter. The index must be valid, because the return is dereferenced at
  // once.
  TFormulCollection* Upo(int i) const {
    for (TFormulCollection* c : Pit37(i)->SubFormulCollectionList())
      if (dynamic_cast<dokumenty::TUPOCollection*>(c)) return c;
    return nullptr;
  }
  TMainWindowHost host{QStringLiteral("closing")};
};

TEST_F(ZakonczenieTableTest, OneRowPerReturnWithAReceiptCollectionAlternatingFills) {
  // The description is quoted because it holds a comma, which otherwise separates the fields. The
  // label checked below must show it whole and without the quotes.
  Pit37(0)->SetUPOData(QStringLiteral("idRef=REF-1,statusNo=200,statusTx=\"Sesja zako\u0144czona, UPO\""));
  Pit37(1)->SetUPOData(QStringLiteral("idRef=REF-2,statusNo=301,statusTx=W toku"));
  Pit37(2)->SetUPOData(QStringLiteral("idRef=REF-3,statusNo=404"));
  // Showing the page is what builds the rows here, as this test never calls GenerateTable; the
  // receipt data therefore have to be set first.
  host.Window->SetShownTab(TMainForm::TShownTab::CoDalej);
  const QList<TZakonczenieTableRow*>& rows = Table()->Rows();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0]->Formul(), nullptr);
  EXPECT_EQ(rows[0]->LabelName()->text(), QStringLiteral("Formularz"));
  // Fills alternate from the white heading: rows 0 and 2 are white, rows 1 and 3 light yellow. The
  // last row alone is checked to have no bottom line.
  EXPECT_EQ(rows[0]->FillColor(), 0xFFFFFFFFu);
  EXPECT_EQ(rows[1]->FillColor(), 0xFFFFFFE0u);
  EXPECT_EQ(rows[2]->FillColor(), 0xFFFFFFFFu);
  EXPECT_EQ(rows[3]->FillColor(), 0xFFFFFFE0u);
  EXPECT_FALSE(rows[3]->HasBottomLine());
  EXPECT_TRUE(rows[2]->HasBottomLine());

  // isVisibleTo asks whether the widget would show if that ancestor did, so the answer does not
  // depend on the window being on screen.
  EXPECT_FALSE(rows[1]->AkcjaRectangle()->isVisibleTo(rows[0]->parentWidget()));  // 200: done
  EXPECT_EQ(rows[1]->LabelStatus()->text(), QStringLiteral("200 - Sesja zako\u0144czona, UPO"));
  EXPECT_EQ(rows[1]->LabelNrRef()->text(), QStringLiteral("REF-1"));
  EXPECT_EQ(rows[2]->ButtonAction(), A::CheckStatus);
  EXPECT_TRUE(rows[2]->AkcjaButton()->text().contains(QStringLiteral("Sprawd\u017a status")));
  EXPECT_FALSE(rows[2]->SendImage()->isVisibleTo(rows[0]->parentWidget()));
  EXPECT_EQ(rows[3]->ButtonAction(), A::Resend);
  // This entry has no statusTx, so the label is the bare number, without the " - " that joins
  // number and text.
  EXPECT_EQ(rows[3]->LabelStatus()->text(), QStringLiteral("404"));
  EXPECT_FALSE(rows[3]->SendImage()->isHidden());
  EXPECT_FALSE(rows[3]->MenuButtonAkcjaButton()->isHidden());

  // The table is exactly as high as its rows together, heading included, so a change to a row's
  // height has to reach the table too.
  int sum = 0;
  for (auto* r : rows) sum += r->height();
  EXPECT_EQ(Table()->height(), sum);
}

TEST_F(ZakonczenieTableTest, NoReturnWithAReceiptCollectionGivesNoTableAtAll) {
  // The settlement from SetUp is replaced by one whose sole return has no receipt collection. Even
  // the heading row must then be gone, which is why the height is compared with 0.
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, host.Window->DocumentServices());
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  host.Window->ClearFormulTabs();
  host.Show(std::move(r));
  Table()->GenerateTable();
  EXPECT_TRUE(Table()->Rows().isEmpty());
  EXPECT_EQ(Table()->height(), 0);
}

TEST_F(ZakonczenieTableTest, ADismissedRemovalQuestionKeepsTheBoxAndTheReceipt) {
  // The receipt is added before the table is built, because the box takes its initial tick from
  // the collection.
  Upo(0)->AddExternal(kogo_podatnika);
  Table()->GenerateTable();
  TZakonczenieTableRow* row = Table()->Rows()[1];
  ASSERT_TRUE(row->UpoCheckBox()->isChecked());
  // The empty answer is the box closed without a choice. Both answers must put the tick back, and
  // the second pass relies on that: unticking a box that is already clear would emit no signal and
  // ask nothing. Restoring the tick must neither ask again nor add a receipt, hence one request
  // and a count still at 1.
  for (const QString& answer : {QString(), QStringLiteral("Nie")}) {
    TMessageBoxScript boxes;
    boxes.Answer(answer);
    row->UpoCheckBox()->setChecked(false);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Text, QStringLiteral("Czy usun\u0105\u0107 UPO?"));
    EXPECT_TRUE(row->UpoCheckBox()->isChecked());
    EXPECT_EQ(Upo(0)->Count(), 1);
  }
  TMessageBoxScript boxes;
  boxes.Answer(QStringLiteral("Tak"));
  row->UpoCheckBox()->setChecked(false);
  EXPECT_EQ(Upo(0)->Count(), 0);

  // Ticking adds one receipt, and never a second.
  Table()->GenerateTable();
  // The row is fetched again because GenerateTable builds the rows anew and the earlier pointer is
  // out of date.
  row = Table()->Rows()[1];
  row->UpoCheckBox()->setChecked(true);
  EXPECT_EQ(Upo(0)->Count(), 1);
}

TEST_F(ZakonczenieTableTest, ARowSendsOnlyItsReturnAndEveryFlagComesBack) {
  Pit37(2)->SendFormul = false;  // the user left this one out
  TMainForm* w = host.Window;
  const QString file = koltar::testing::MakeTempDir(QStringLiteral("closing-send")) + QStringLiteral("/a.e-pit");
  // The override is static and would outlive this test, so it is cleared again as soon as the
  // sending is over.
  TMainForm::FileDialogOverride = [&](const TMainForm::TFileDialogRequest&) { return file; };
  QList<bool> during;
  w->SendService = [&](TRozliczenie& r, const std::function<void()>&, const std::function<bool(const QString&)>&) {
    for (TPITFormul* f : r.ALLPITFormulList())
      if (!dynamic_cast<TPITFormulZal*>(f)) during << f->SendFormul;
    Pit37(1)->SetUPOData(QStringLiteral("idRef=REF-9,statusNo=301"));
    return true;
  };
  Table()->GenerateTable();
  // Row 2 is the second return, Pit37(1), because of the heading.
  TZakonczenieTableRow* row = Table()->Rows()[2];
  {
    TMessageBoxScript boxes;
    // Answers are used in the order of the questions: "Nie" lets the first check pass and "Zapisz"
    // agrees to saving the file.
    boxes.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Zapisz"));
    row->AkcjaButton()->click();
  }
  TMainForm::FileDialogOverride = {};
  // Four returns are noted, the three with rows and the PIT-11, and only the clicked row's return
  // is flagged.
  EXPECT_EQ(during, QList<bool>({false, true, false, false}));  // the PIT-11 is no annex either
  EXPECT_TRUE(Pit37(0)->SendFormul);
  EXPECT_TRUE(Pit37(1)->SendFormul);
  EXPECT_FALSE(Pit37(2)->SendFormul);  // still left out
  // The same row object shows the new reply without GenerateTable being called: status 301 turns
  // its action into CheckStatus.
  EXPECT_EQ(row->ButtonAction(), A::CheckStatus);
  EXPECT_EQ(row->LabelNrRef()->text(), QStringLiteral("REF-9"));

  // A refused check leaves the flags and sends nothing.
  during.clear();
  TMessageBoxScript boxes;
  // "Tak" to the first question stops the sending before SendService is reached, so nothing is
  // noted.
  boxes.Answer(QStringLiteral("Tak"));
  Table()->Rows()[1]->SendRowFormul();
  EXPECT_TRUE(during.isEmpty());
  EXPECT_FALSE(Pit37(2)->SendFormul);
}

TEST_F(ZakonczenieTableTest, TheStatusQueryAndTheCopyTellTheTruth) {
  Pit37(0)->SetUPOData(QStringLiteral("idRef=REF-5,statusNo=301"));
  Table()->GenerateTable();
  TZakonczenieTableRow* row = Table()->Rows()[1];
  QString asked;
  // The query answers through no and tx and reports success by its result; the reference number it
  // receives must be the stored one.
  Table()->ReadStatus = [&](const QString& ref, int& no, QString& tx) {
    asked = ref;
    no = 200;
    tx = QStringLiteral("Przyj\u0119to");
    return true;
  };
  row->AkcjaButton()->click();
  EXPECT_EQ(asked, QStringLiteral("REF-5"));
  EXPECT_EQ(row->LabelStatus()->text(), QStringLiteral("200 - Przyj\u0119to"));
  EXPECT_EQ(row->ButtonAction(), A::CheckStatus);  // kept until the next rebuild

  // The clipboard's own result decides the message: one box appears either way, but the text
  // saying the number was copied may appear only when the copy returned true.
  for (const bool copies : {true, false}) {
    QString copied;
    Table()->CopyToClipboard = [&](const QString& text) {
      copied = text;
      return copies;
    };
    TMessageBoxScript boxes;
    row->CopyNrRefClick();
    EXPECT_EQ(copied, QStringLiteral("REF-5"));
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Text == QStringLiteral("Numer referencyjny zosta\u0142 skopiowany do schowka."), copies);
  }
}

// ---- rows over the send records the sending library stores ----------------------------------

// A stored send record: the states and identifiers as given, one entry per
// state with its description.
QString StoredRecord(const QStringList& states, const QStringList& refs, const QStringList& texts) {
  // The three lists run in parallel and states sets the length; a missing reference or text
  // becomes empty. Each entry is quoted as a whole, so the commas inside it do not split it from
  // its neighbours.
  QStringList entries;
  for (int i = 0; i < states.size(); ++i)
    entries << QStringLiteral("\"idRef=%1,czas=01-03-18 10:00:00,statusNo=%2,statusTx=%3,test=0,XML=,CzyKorekta=0,"
                              "Uzasadnienie=,UPO=\"")
                   .arg(refs.value(i), states[i], texts.value(i));
  // Data holds the joined entries as CP1250 bytes in upper-case hex, so an entry opening with
  // "idRef= starts as 2269645265663D. States and IdRefs repeat the same values in plain text.
  return QStringLiteral("Type=01\r\nStates=%1\r\nIdRefs=%2\r\nTimeState=1\r\nzip=0\r\nData=%3\r\n")
      .arg(states.join(u','), refs.join(u','), QString::fromLatin1(UnicodeToCp1250(entries.join(u',')).toHex().toUpper()));
}

struct TRecordCase {
  const char* Name;
  QStringList States, Refs, Texts;
  const char* IdRef;
  const char* Status;  // the status label
  TZakonczenieButtonAction Action;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const TRecordCase& c, std::ostream* os) { *os << c.Name; }

// The table fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ZakonczenieRecordRow : public ZakonczenieTableTest, public ::testing::WithParamInterface<TRecordCase> {};

// Accepted, the receipt's state; otherwise the last state keeps its
// reference number, its status and the drop-down on the row; a document
// that never reached the gateway offers "Wyślij" alone.
TEST_P(ZakonczenieRecordRow, ShowsTheReferenceAndStatusOfTheStoredRecord) {
  const TRecordCase& c = GetParam();
  Table()->ExtractCurrentUPO = [](const QString& data) { return ::ExtractCurrentUPO(data); };
  Pit37(0)->SetUPOData(StoredRecord(c.States, c.Refs, c.Texts));
  Table()->GenerateTable();
  TZakonczenieTableRow* row = Table()->Rows()[1];
  EXPECT_EQ(row->LabelNrRef()->text(), QString::fromUtf8(c.IdRef));
  EXPECT_EQ(row->LabelStatus()->text(), QString::fromUtf8(c.Status));
  EXPECT_EQ(row->ButtonAction(), c.Action);
  // An empty expected reference means the drop-down must be hidden.
  EXPECT_EQ(row->MenuButtonAkcjaButton()->isHidden(), *c.IdRef == 0);
}

// An acceptance outlasts what follows it: states 200 and 411 show REF-A with Done, not the later
// REF-B. The reference beginning with "?" goes with state 0 and is shown as no reference at all.
INSTANTIATE_TEST_SUITE_P(
    Records, ZakonczenieRecordRow,
    ::testing::Values(
        TRecordCase{"Accepted", {"300", "200"}, {"REF-1", "REF-1"}, {"Przyjęty", "Sesja zakończona"}, "REF-1",
                    "200 - Sesja zakończona", A::Done},
        TRecordCase{"AwaitingTheStatus", {"300"}, {"REF-CZEKA"}, {"Brak dokumentu"}, "REF-CZEKA",
                    "300 - Brak dokumentu", A::CheckStatus},
        TRecordCase{"Processing", {"301"}, {"REF-2"}, {"W trakcie"}, "REF-2", "301 - W trakcie", A::CheckStatus},
        TRecordCase{"AcceptedBeforeALaterRejection", {"200", "411"}, {"REF-A", "REF-B"}, {"Przyjęty", "Błąd podpisu"}, "REF-A",
                    "200 - Przyjęty", A::Done},
        TRecordCase{"RejectedOnly", {"411"}, {"REF-B"}, {"Błąd podpisu"}, "REF-B", "411 - Błąd podpisu", A::Resend},
        TRecordCase{"NeverReachedTheGateway", {"0"}, {"?180301 100000 1"}, {""}, "", "", A::Send}),
    [](const auto& info) { return std::string(info.param.Name); });

// A return whose status was still awaited: "Sprawdź status" of the drop-down
// asks for it by the stored reference number.
TEST_F(ZakonczenieTableTest, TheDropDownAsksForTheStatusOfAnAwaitedReturn) {
  Table()->ExtractCurrentUPO = [](const QString& data) { return ::ExtractCurrentUPO(data); };
  Pit37(0)->SetUPOData(StoredRecord({"300"}, {"REF-CZEKA"}, {"Brak dokumentu"}));
  Table()->GenerateTable();
  TZakonczenieTableRow* row = Table()->Rows()[1];
  QString asked;
  Table()->ReadStatus = [&](const QString& ref, int& no, QString& tx) {
    asked = ref;
    no = 200;
    tx = QStringLiteral("Przyjęto");
    return true;
  };
  // The click has to return while the menu is open, because the test then triggers the first item
  // itself and closes the menu.
  row->MenuButtonAkcjaButton()->click();
  ASSERT_EQ(Table()->AkcjaMenuRow(), row);
  QList<QAction*> items = Table()->AkcjaMenu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Sprawdź status"));
  items[0]->trigger();
  Table()->AkcjaMenu()->close();
  EXPECT_EQ(asked, QStringLiteral("REF-CZEKA"));
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200"));
  EXPECT_EQ(row->LabelStatus()->text(), QStringLiteral("200 - Przyjęto"));
}

}  // namespace uZakonczenieTable_test
