/*
 * Checks the strike-out frame with real document items wrapped in fake form controls. The fixture
 * prepares one document, its two items and a shown page, and Create hands them to
 * CreatePIT11A40AFrame while noting what the factory registers. The tests then follow data both
 * ways: a click on a box into the items, and a change on the form back into the boxes and the
 * frame's visibility.
 */
#include "shell/settlement/uPIT11A40A_W1Frame.h"

#include "document/tests/DocumentTesting.h"
#include "document/tests/FakeFormulFieldControl.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QWidget>

#include <memory>

namespace uPIT11A40A_W1Frame_test {

using namespace document_test;
using namespace dokumenty;

namespace {

class StrikeOutFrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = NewRozliczenie(rrPodatnika);
    doc = r->PIT40A11ACollection()->Add(kogo_podatnika);
    ASSERT_NE(doc, nullptr);
    pit40a = doc->DataTransferForm()->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT40A));
    pit11a = doc->DataTransferForm()->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT11A));
    ASSERT_TRUE(pit40a && pit11a);
    c40a = std::make_unique<TFakeFormulFieldControl>(pit40a);
    c11a = std::make_unique<TFakeFormulFieldControl>(pit11a);
    page = std::make_unique<QWidget>();
    page->resize(800, 1000);
    // isVisible() on a child is true only when its ancestors are shown too, so with a hidden page
    // the tests that expect a visible frame would fail whatever its rule says.
    page->show();
  }
  // A null d stands for the fixture's own document. Entries in registered add up over the calls of
  // one test.
  TPIT11A40A_W1Frame* Create(std::vector<IFormulFieldControl*> controls, const TPITFormul* d = nullptr, int pageNo = 0,
                             bool render = true) {
    return CreatePIT11A40AFrame(page.get(), d ? d : doc, pageNo, render, controls, [this](QWidget* w, int x, int y) {
      registered.push_back({w, x, y});
    });
  }
  TPIT11A40A_W1Frame* Create() { return Create({c40a.get(), c11a.get()}); }

  struct TRegistered {
    QWidget* control;
    int x, y;
  };
  std::unique_ptr<TRozliczenie> r;
  TPIT40A11A* doc = nullptr;
  TIntf<IDataTransferItem> pit40a, pit11a;
  std::unique_ptr<TFakeFormulFieldControl> c40a, c11a;
  // Declared after the fakes, so it is destroyed before them: a frame still owned by the page goes
  // before the controls it was given.
  std::unique_ptr<QWidget> page;
  std::vector<TRegistered> registered;
};

TEST_F(StrikeOutFrameWindowTest, TheFrameComesOnlyOnTheFirstPageOfAPIT40A11AWithBackgroundRendering) {
  TPITFormul* pit11 = r->PIT11Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit11, nullptr);
  // These three calls break one condition at a time: the page number, the rendering switch, then
  // the document type.
  EXPECT_EQ(Create({c40a.get(), c11a.get()}, doc, 1, true), nullptr);
  EXPECT_EQ(Create({c40a.get(), c11a.get()}, doc, 0, false), nullptr);
  EXPECT_EQ(Create({c40a.get(), c11a.get()}, pit11, 0, true), nullptr);
  EXPECT_TRUE(registered.empty());

  TPIT11A40A_W1Frame* frame = Create();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentWidget(), page.get());
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].control, frame);
  EXPECT_EQ(registered[0].x, 340);
  EXPECT_EQ(registered[0].y, 150);
  EXPECT_EQ(frame->PIT40A->text(), u"PIT-11A");
  EXPECT_EQ(frame->PIT11A->text(), u"PIT-40A");
  EXPECT_EQ(frame->PIT40A->objectName(), u"PIT40A");
  EXPECT_EQ(frame->PIT11A->objectName(), u"PIT11A");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(frame->PIT40A->isChecked());
  EXPECT_FALSE(frame->PIT11A->isChecked());
}

TEST_F(StrikeOutFrameWindowTest, ClickingABoxStrikesOutTheOtherTitleAndTheFrameGoes) {
  for (bool click40a : {true, false}) {
    SCOPED_TRACE(click40a ? "PIT-11A" : "PIT-40A");
    // The first pass leaves one item set, which would keep the second pass's frame hidden, so both
    // are cleared before the frame is made.
    pit40a->SetAsBool(false);
    pit11a->SetAsBool(false);
    std::unique_ptr<TPIT11A40A_W1Frame> frame(Create());
    ASSERT_TRUE(frame && frame->isVisible());
    QTest::mouseClick(click40a ? frame->PIT40A : frame->PIT11A, Qt::LeftButton);
    EXPECT_EQ(pit40a->GetAsBool(), click40a);
    EXPECT_EQ(pit11a->GetAsBool(), !click40a);
    EXPECT_FALSE(frame->isVisible());
  }
}

TEST_F(StrikeOutFrameWindowTest, AStrikeOutAlreadySetKeepsTheFrameHiddenUntilBothAreClearedOnTheForm) {
  pit40a->SetAsBool(true);
  std::unique_ptr<TPIT11A40A_W1Frame> frame(Create());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(frame->PIT40A->isChecked());
  // Both calls end in the overridden setVisible(), which ignores its argument.
  frame->setVisible(true);
  frame->show();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(c40a->Writes + c11a->Writes, 0);

  c40a->ChangeOnForm(false);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(frame->PIT40A->isChecked());
  frame->hide();  // the rule still holds
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(StrikeOutFrameWindowTest, APageWithoutBothStrikeOutControlsGetsAFrameThatNeverShowsNorWrites) {
  // With one of the two controls missing, the frame must stay inert: no write, and no handler left
  // on the control it did get.
  std::unique_ptr<TPIT11A40A_W1Frame> frame(Create({c40a.get()}));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isVisible());
  frame->show();
  EXPECT_FALSE(frame->isVisible());
  frame->PIT40A->setChecked(true);
  EXPECT_EQ(c40a->Writes, 0);
  EXPECT_FALSE(pit40a->GetAsBool());
  EXPECT_EQ(c40a->HandlerCount(), 0u);
}

}  // namespace

}  // namespace uPIT11A40A_W1Frame_test
