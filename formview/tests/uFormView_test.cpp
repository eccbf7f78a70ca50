/*
 * Checks the text, layout and message helpers of the form view. The first tests need little more
 * than strings and bare widgets: padding of field numbers, suffixes, ellipsis, help tags and
 * scaling by the user's font size. MessagesTest then builds a PIT-37 settlement with a second
 * document under it, puts controls on standalone pages and wraps them in messages, which pass
 * through display text, sort key, removal of duplicates, sorting and finally the panels. Services,
 * the active document and the list of panels are global state, so what a test installs there has
 * to be taken out before the objects behind it are freed.
 */
#include "formview/uFormView.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace uFormView_test {

using namespace formview_test;

namespace {

struct TextCase {
  const char* in;
  const char* out;
};

class PadFieldNumberTest : public ::testing::TestWithParam<TextCase> {};

// The digits are padded to six places and one more character follows: a 0 for a plain number, the
// letter for a variant. So 45 becomes 0000450 and 45a becomes 000045a, and the plain box sorts
// first because 0 comes before a.
TEST_P(PadFieldNumberTest, ABoxSortsBeforeItsLetteredVariants) {
  EXPECT_EQ(PadFieldNumber(QString::fromUtf8(GetParam().in), 6), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Numbers, PadFieldNumberTest,
                         ::testing::Values(TextCase{"45", "0000450"}, TextCase{"45a", "000045a"},
                                           TextCase{"123456", "1234560"}, TextCase{"", "0000000"}));

TEST(FormViewTexts, SuffixesAnalyticPartsAndEllipsis) {
  // The suffix runs from the first underscore and includes it, so a second underscore stays
  // inside.
  EXPECT_EQ(GetUnderscoreSuffix(QStringLiteral("P_12_1")), QStringLiteral("_12_1"));
  EXPECT_EQ(GetUnderscoreSuffix(QStringLiteral("P12_")), QString());  // shorter than 2
  EXPECT_EQ(GetUnderscoreSuffix(QStringLiteral("P12")), QString());
  // The cut is at the last dot; a text without a dot comes back whole.
  EXPECT_EQ(RemoveLastAnalyticPart(QStringLiteral("PIT37.Poz.P_45")), QStringLiteral("PIT37.Poz"));
  EXPECT_EQ(RemoveLastAnalyticPart(QStringLiteral("P_45")), QStringLiteral("P_45"));
  // The three dots come on top of the limit, so limit 3 gives six characters here, while a text of
  // exactly the limit is left alone.
  EXPECT_EQ(TruncateWithEllipsis(QStringLiteral("abcdef"), 3), QStringLiteral("abc..."));
  EXPECT_EQ(TruncateWithEllipsis(QStringLiteral("abc"), 3), QStringLiteral("abc"));
}

TEST(FormViewLayout, UserFontSizeScalesLabelFontsAndBounds) {
  struct TBig : IFormViewServices {
    double UserFontSize() override { return 2; }
  };
  SetFormViewServices(std::make_shared<TBig>());
  QWidget form;
  auto* label = new QLabel(QStringLiteral("Etykieta"), &form);
  auto* check = new QCheckBox(&form);
  QFont f = label->font();
  f.setPointSizeF(12);
  label->setFont(f);
  check->setFont(f);
  label->setGeometry(10, 20, 30, 40);
  // The label's font is divided by the user's size, 12 / 2 = 6, while with false as the second
  // argument the check box keeps its 12 points. The bounds below go the other way and are
  // multiplied: 10, 20, 30, 40 become 20, 40, 60, 80.
  ApplyUserFontSizeToLabels(&form, false);
  EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 6);
  EXPECT_DOUBLE_EQ(check->font().pointSizeF(), 12);
  ApplyUserFontSizeToBounds(&form);
  EXPECT_EQ(label->geometry(), QRect(20, 40, 60, 80));
  EXPECT_EQ(GetParentForm(label), &form);
  // The services are global, so TBig would otherwise stay installed for the tests that follow.
  SetFormViewServices(nullptr);
}

TEST(FormViewLayout, BoundsScaleThroughNestedChildrenButNotChildWindows) {
  QWidget form;
  form.setGeometry(10, 20, 100, 50);
  auto* panel = new QWidget(&form);
  panel->setGeometry(4, 6, 20, 10);
  auto* inner = new QWidget(panel);
  inner->setGeometry(2, 2, 8, 4);
  // Qt::Tool makes this a window of its own although panel is its parent, so scaling must stop
  // here and leave both it and its child alone.
  auto* popup = new QWidget(panel, Qt::Tool);
  popup->setGeometry(300, 400, 50, 60);
  auto* popupChild = new QWidget(popup);
  popupChild->setGeometry(1, 1, 10, 10);
  // A factor of 1, zero or below leaves the geometry untouched; a zero taken literally would
  // collapse the form.
  for (double unchanged : {1.0, 0.0, -2.0}) {
    ApplyUserFontSizeToBounds(&form, unchanged);
    EXPECT_EQ(form.geometry(), QRect(10, 20, 100, 50)) << unchanged;
  }
  // Halves round up: the form's x goes 10 * 1.25 = 12.5 to 13 and its height 62.5 to 63, the
  // panel's y 7.5 to 8 and the inner widget's x 2.5 to 3.
  ApplyUserFontSizeToBounds(&form, 1.25);
  EXPECT_EQ(form.geometry(), QRect(13, 25, 125, 63));
  EXPECT_EQ(panel->geometry(), QRect(5, 8, 25, 13));
  EXPECT_EQ(inner->geometry(), QRect(3, 3, 10, 5));
  EXPECT_EQ(popup->geometry(), QRect(300, 400, 50, 60));
  EXPECT_EQ(popupChild->geometry(), QRect(1, 1, 10, 10));
}

class HelpTagsTest : public ::testing::TestWithParam<TextCase> {
 protected:
  TServicesScope services;
  void SetUp() override {
    // The number has a sub-number after the underscore, which the expanded tag drops: 87_2 is
    // shown as 87.
    services->FieldNumbers[QStringLiteral("NIEZNANA.ANALITYKA")] = QStringLiteral("87_2");
    services->Limit = QStringLiteral("3089 zł");
  }
};

TEST_P(HelpTagsTest, TagsExpandToTheYearLimitAndBoxNumber) {
  EXPECT_EQ(ExpandHelpTextTags(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// The year tag may hold an offset, with or without a leading rok: empty gives 2017, -1 gives 2016,
// rok+2 gives 2019. Tags written with &lt; and &gt; expand alike, and one that is never closed
// stays as written. The limit text already ends in zł, so the zł after its tag must not appear a
// second time.
INSTANTIATE_TEST_SUITE_P(
    Tags, HelpTagsTest,
    ::testing::Values(TextCase{"w roku <rok></rok>", "w roku 2017"}, TextCase{"do <rok>+1</rok>", "do 2018"},
                      TextCase{"za <rok>-1</rok> r.", "za 2016 r."}, TextCase{"<rok>rok+2</rok>", "2019"},
                      TextCase{"&lt;rok&gt;&lt;/rok&gt;", "2017"},
                      TextCase{"limit <limit>KWOTA_WOLNA</limit> zł", "limit 3089 zł"},
                      TextCase{"poz. <nr_pola>NIEZNANA.ANALITYKA</nr_pola>", "poz. 87"},
                      TextCase{"<rok></rok> i <rok>+1</rok>", "2017 i 2018"}, TextCase{"<rok>bez końca", "<rok>bez końca"},
                      TextCase{"10 złzł", "10 zł"}));

// Messages of controls on standalone pages of the documents of a settlement.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    pito = pit37->SubFormulCollectionList().front()->AddFormul(kogo_podatnika);
    services->Settlement = r.get();
    SetActivePITFormul(pit37, false);
  }
  // The pages go first, while the documents their controls point to still exist, and the active
  // document is reset before r frees it.
  void TearDown() override {
    pages.clear();
    SetActivePITFormul(nullptr, false);
  }
  // A control of layout symbol `symbol` (its field number) without item.
  TFormulControl* Control(TPITFormul* f, const QString& symbol, bool subField = false) {
    // The page is kept in pages, so the returned control can be used until that vector is cleared.
    pages.push_back(std::make_unique<TStronaFormularza>(nullptr, nullptr));
    TStronaFormularza* page = pages.back().get();
    page->InitPage(nullptr, f, 0, 595, 842);
    page->OnSubFieldPanel = subField;
    return TFormulControl::Make(page, LayoutLine(TBox{0, symbol}));
  }
  // The message borrows the document and the control; either may be null, which the tests use for
  // general messages.
  static TFormulMessagePtr Msg(const QString& text, TPITFormul* f, TFormulControl* c) {
    auto m = std::make_unique<TFormulMessage>();
    m->Text = text;
    m->PITFormul = f;
    m->FormulControl = c;
    return m;
  }

  // Declared first and so destroyed last: the services outlive the settlement and the pages.
  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TPITFormul* pito = nullptr;
  std::vector<std::unique_ptr<TStronaFormularza>> pages;
};

TEST_F(MessagesTest, DisplayTextsNameTheBoxAndAnotherDocumentInBrackets) {
  TFormulControl* box945 = Control(pit37, QStringLiteral("945"));
  TFormulControl* box12 = Control(pito, QStringLiteral("912_1"));
  const QString t = QStringLiteral("Błąd");
  EXPECT_EQ(GetMessageDisplayText(*Msg(t, pit37, box945)), "(poz. 945) " + t);
  EXPECT_EQ(GetMessageDisplayText(*Msg(t, pito, box12)), "(" + pito->FormulName().Name + " poz. 912) " + t);
  EXPECT_EQ(GetMessageDisplayText(*Msg(t, pit37, nullptr)), t);
  EXPECT_EQ(GetMessageDisplayText(*Msg(t, pito, nullptr)), "(" + pito->FormulName().Name + ") " + t);
  // Without a document the text stands alone, even though a control is given.
  EXPECT_EQ(GetMessageDisplayText(*Msg(t, nullptr, box945)), t);
  // The sort keys: the active document first, a main form before an annex,
  // numbers padded.
  EXPECT_EQ(GetMessageSortKey(*Msg(t, pit37, box945)), "00(poz. 0009450) " + t);
  // Each half of that order is one digit, so 11 marks a message that is neither of the active
  // document nor of a main form.
  EXPECT_TRUE(GetMessageSortKey(*Msg(t, pito, box12)).startsWith(QStringLiteral("11(")));
  // With no document the key starts with a space, which sorts before the digits, so general
  // messages come first.
  EXPECT_EQ(GetMessageSortKey(*Msg(t, nullptr, nullptr)), " " + t);
}

TEST_F(MessagesTest, InASpousesSettlementTheDocumentIsAlwaysNamed) {
  auto joint = Pit37Settlement(rrMalzonkowRazem);
  services->Settlement = joint.get();
  TPITFormul* f = joint->PIT37Collection()->GetFormul(0);
  SetActivePITFormul(f, false);
  TFormulControl* box = Control(f, QStringLiteral("945"));
  EXPECT_EQ(GetMessageDisplayText(*Msg(QStringLiteral("x"), f, box)), "(" + f->FormulName().Name + " poz. 945) x");
  EXPECT_EQ(GetMessageDisplayText(*Msg(QStringLiteral("x"), f, nullptr)), "(" + f->FormulName().Name + ") x");
  // joint dies at the end of this body, before TearDown runs, so the page and the active document
  // have to let go of it here.
  pages.clear();
  SetActivePITFormul(nullptr, false);
}

TEST_F(MessagesTest, DuplicatesAreListedOnceAndASubFieldWinsOverItsBox) {
  TFormulControl* box = Control(pit37, QStringLiteral("945"));
  TFormulControl* sub = Control(pit37, QStringLiteral("945"), true);
  const QString t = QStringLiteral("Kwota za wysoka");
  TFormulMessageList list;
  AddFormulMessage(list, Msg(t, pit37, box));
  AddFormulMessage(list, Msg(t.toUpper(), pit37, box));  // the same key in another case
  ASSERT_EQ(list.size(), 1u);
  // Same document, number and text, but from a control on a sub-field page: it takes the place of
  // the box's message instead of joining it.
  AddFormulMessage(list, Msg(t, pit37, sub));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->FormulControl, sub);
  AddFormulMessage(list, Msg(t, pit37, box));  // the box's again: the sub-field's stays
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->FormulControl, sub);
  AddFormulMessage(list, Msg(t, pit37, nullptr));  // without a box: always added
  AddFormulMessage(list, Msg(t, pit37, nullptr));
  // The one kept for the box and the two without a control make 3.
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(MessagesTest, SortingPutsTheActiveDocumentAndLowerNumbersFirst) {
  TFormulControl* b7 = Control(pit37, QStringLiteral("907"));
  TFormulControl* b45 = Control(pit37, QStringLiteral("945"));
  TFormulControl* b45a = Control(pit37, QStringLiteral("945a"));
  TFormulControl* o3 = Control(pito, QStringLiteral("903"));
  TFormulMessageList list;
  // Added almost in reverse of the expected order. Box 903 has the lowest number yet ends up last,
  // because the document outranks the number; 945 precedes 945a thanks to the padded keys 0009450
  // and 000945a.
  for (TFormulControl* c : {o3, b45a, b45, b7}) list.push_back(Msg(QStringLiteral("m"), c->PITFormul(), c));
  list.push_back(Msg(QStringLiteral("ogólny"), nullptr, nullptr));
  SortFormulMessages(list);
  std::vector<QString> order;
  for (auto& m : list) order.push_back(m->FormulControl ? m->FormulControl->CIFSymbol() : QStringLiteral("-"));
  EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("-"), QStringLiteral("907"), QStringLiteral("945"),
                                         QStringLiteral("945a"), QStringLiteral("903")}));
}

// A panel that keeps what it is given.
class TRecordingPanel : public IFormulMessagesPanel {
 public:
  TFormulMessageList Messages;
  // Clears without the event are not counted, so a test can tell the two kinds apart.
  int ClearsWithEvent = 0;
  void ClearMessages(bool withUpdateEvent) override {
    Messages.clear();
    if (withUpdateEvent) ++ClearsWithEvent;
  }
  void AddMessage(TFormulMessagePtr m) override { Messages.push_back(std::move(m)); }
  void LayoutMessages() override {}
  int MessageCount() const override { return static_cast<int>(Messages.size()); }
};

// Registers its panel for the length of one test. The list holds a plain pointer, so it must be
// emptied before the panel dies; the destructor empties the whole list, hence two scopes must not
// overlap.
struct TPanelScope {
  TRecordingPanel panel;
  TPanelScope() { MessagesPanels().push_back(&panel); }
  ~TPanelScope() { MessagesPanels().clear(); }
};

TEST_F(MessagesTest, PanelsAreClearedWithoutSettlementAndWithoutErrors) {
  TPanelScope scope;
  // With no settlement there is nothing to list, but old messages must still go, by exactly one
  // clear that carries the update event.
  services->Settlement = nullptr;
  RefreshFormulMessages();
  EXPECT_EQ(scope.panel.ClearsWithEvent, 1);
}

TEST_F(MessagesTest, AnotherDocumentsErrorsGiveOneSummaryLeadingToItsWorstBox) {
  // With every check on, the empty return has errors on its boxes.
  r->SetCheckAllErrors(true);
  r->ToCalculate();
  IDataTransferForm* form = pit37->DataTransferForm().get();
  QString withError;
  // Finds the first box with a symbol and an error of weight 1 to 3. The inner break leaves just
  // the error loop; the test of withError in the outer condition then ends the search over the
  // items.
  for (int i = 0; i < form->ItemCount() && withError.isEmpty(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    for (int e = 0; item && e < item->ErrorCount(); ++e)
      if (item->GetError(e)->GetWeight() >= 1 && item->GetError(e)->GetWeight() <= 3 && !item->GetSymbol().isEmpty()) {
        withError = item->GetSymbol();
        break;
      }
  }
  ASSERT_FALSE(withError.isEmpty()) << "no box of the empty return has an error";
  // This is the one box given a control, so the summary has a control to lead to. The assertion
  // below makes sure it is bound to its item.
  TFormulControl* c = Control(pit37, withError);
  ASSERT_TRUE(c->DataTransferItem());
  TPITFormul* pit11 = r->PIT11Collection()->AddFormul(kogo_podatnika);
  ASSERT_NE(pit11, nullptr);
  TPanelScope scope;
  // With the PIT-11 active, the PIT-37 counts as another document, and its errors are to appear as
  // one sentence instead of box by box.
  SetActivePITFormul(pit11, false);
  RefreshFormulMessages();
  const QString summary = QStringLiteral("Wystąpiły błędy na formularzu %1.").arg(pit37->FormulName().Name);
  int found = 0;
  for (auto& m : scope.panel.Messages)
    if (m->Text.endsWith(summary)) {
      ++found;
      EXPECT_EQ(m->FormulControl, c);
      EXPECT_EQ(m->PITFormul, pit37);
    }
  // Exactly one summary, however many errors the return has.
  EXPECT_EQ(found, 1);
  // Shown as the active document, its box's own messages are listed instead.
  SetActivePITFormul(pit37, false);
  RefreshFormulMessages();
  int own = 0;
  for (auto& m : scope.panel.Messages) {
    EXPECT_FALSE(m->Text.endsWith(summary));
    if (m->FormulControl == c) ++own;
  }
  EXPECT_GE(own, 1);
}

}  // namespace

}  // namespace uFormView_test
