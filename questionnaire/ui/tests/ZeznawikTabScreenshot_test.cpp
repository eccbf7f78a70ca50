// The questionnaire tab as drawn on a real X server (Xvfb): the tree with
// two income items, a stand-in topic frame and its message above it; with
// ZEZNAWIK_TAB_SHRUNK the frame needs more room and the tree has shrunk.
// The picture is kept as a test artefact; without an X server the test is
// skipped.

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uListBoxInternal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "testing/ScreenshotTesting.h"

namespace ZeznawikTabScreenshot_test {

using namespace zwkui_test;

#ifdef ZEZNAWIK_TAB_SHRUNK
constexpr bool kShrunk = true;
#else
constexpr bool kShrunk = false;
#endif

// A topic frame with captions and edits bound to the item's answers.
class TShotFrame : public TZeznawikBaseFrame {
 public:
  explicit TShotFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
    resize(560, 150);
    const char* captions[] = {"Nazwa zakładu pracy", "Przychód (zł)"};
    for (int i = 0; i < 2; ++i) {
      auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
      l->setGeometry(20, 35 + 30 * i, 200, 22);
      Edits[i] = new QLineEdit(this);
      Edits[i]->setGeometry(230, 35 + 30 * i, 300, 22);
    }
    Edits[0]->setText(QStringLiteral("Zakład Pracy Sp. z o.o."));
    Edits[1]->setText(QStringLiteral("52 400,00"));
  }
  QLineEdit* Edits[2];

 protected:
  void ZeznawikItemChanged() override {
    if (auto* item = dynamic_cast<TStandInItem*>(ZeznawikItem())) {
      item->Opis->SetZeznawikControl(Edits[0]);
      item->Kwota->SetZeznawikControl(Edits[1]);
    }
    TZeznawikBaseFrame::ZeznawikItemChanged();
  }
};

TEST(ZeznawikTabScreenshot, TabWithTreeFrameAndMessages) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TControllerHolder h;
  TIntf<TFakeCollection> model(new TFakeCollection);
  model->Add();
  model->Add();
  auto* c = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(model.get()));
  c->Item(0)->UserMessages().push_back({.Text = QStringLiteral("Podaj kwotę przychodu."),
                                       .Weight = err_High,
                                       .ZeznawikMessagesOtherFormul = {},
                                       .OnFreeEventList = {}});

  TZeznawikMainFrame tab(nullptr, h.Z);
  ApplyZeznawikStyleSheet(&tab);
  tab.Services.MousePosition = [] { return QPoint(-1, -1); };
  tab.resize(900, 560);
  tab.move(10, 10);
  tab.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
  tab.ZeznawikTree()->UpdateTree();
  tab.SetMessagesVisible(true);
  tab.MessagesPanel()->Update();

  auto* frame = new TShotFrame(tab.ZeznawikScrollContent());
  if (kShrunk) frame->SetMinWidth(1000);
  frame->SetZeznawikItem(c->Item(0));
  frame->show();
  tab.UpdateContentSize();
  // The shrink, when the frame needs room, runs its animation first.
  QTest::qWait(500);
  EXPECT_FALSE(tab.IsAnimating());
  if (kShrunk) {
    EXPECT_LT(tab.LeftLayoutScaleX(), 1.0);
    EXPECT_LT(frame->Scale(), 1.0);
  } else {
    EXPECT_DOUBLE_EQ(tab.LeftLayoutScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(frame->Scale(), 1.0);
  }
  EXPECT_GT(tab.ZeznawikTree()->ListBoxInternal()->GlobalCount(), 0);
  const QImage shot = tab.screen()->grabWindow(tab.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(
                   shot, kShrunk ? QStringLiteral("questionnaire_tab_shrunk.png") : QStringLiteral("questionnaire_tab.png"))
                   .isEmpty());
  delete frame;
}

}  // namespace ZeznawikTabScreenshot_test
