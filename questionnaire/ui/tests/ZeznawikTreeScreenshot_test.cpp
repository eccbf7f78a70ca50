// The questionnaire tree of a joint settlement (payers' forms of both
// persons) beside a topic frame whose amount edit glows, on a real X server
// (Xvfb); the picture is kept as a test artefact (KOLTAR_SCREENSHOT).
// Without an X server the test is skipped.

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "testing/ScreenshotTesting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ZeznawikTreeScreenshot_test {

using namespace zwkui_test;
using namespace uZeznawikControls;

class TNoCallouts : public IZeznawikControlsHost {
 public:
  bool ShowCalloutMessagesWithFormulControl() override { return false; }
};

TEST(ZeznawikTreeScreenshot, TheTreeBesideATopicFrameWithAGlowingEdit) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetZeznawikControlsHost(std::make_shared<TNoCallouts>());
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, r->DataTransferSet());
  IZeznawikRoot* root = z->ZeznawikIntf().get();
  ASSERT_TRUE(root->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(root->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(root->DodajPIT8C(kogo_malzonka));
  ASSERT_TRUE(root->DodajPITRdoPIT11(kogo_podatnika, 0));
  TIntf<IDataTransferPIT11> pit11 = r->DataTransferSet()->GetPIT11(kogo_podatnika, 0, false);
  ASSERT_TRUE(pit11);
  SetItemValueText(FindItemByAnalyticText(pit11.get(), QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst")).get(),
                   QStringLiteral("Huta Katowice SA"));

  // A stand-in topic frame with one amount answer.
  TIntf<TFakeCollection> col(new TFakeCollection);
  col->Add();
  col->Items[0]->Kwota->Value = QVariant::fromValue(Currency::FromUnits(1234, 5600));
  auto* c = TZeznawikBaseClass::Make<TStandInCollection>(z, TIntf<IZezCollection>(col.get()), kdPod, -1);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Zeznawik"));
  window.resize(760, 480);
  window.setStyleSheet(QStringLiteral("QWidget#content { background: white; }"));
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(0, 0, 0, 0);
  auto* tree = new TZeznawikTree(&window, z);
  tree->setFixedWidth(300);
  row->addWidget(tree);
  auto* content = new QWidget(&window);
  content->setObjectName(QStringLiteral("content"));
  row->addWidget(content, 1);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(30, 30, 30, 30);
  auto* question = new QLabel(QStringLiteral("Kwota przychodu uzyskanego w 2017 r."), content);
  column->addWidget(question);
  auto* edit = new TEdit(content);
  edit->setFixedSize(220, 34);
  edit->SetZeznawikField(static_cast<TStandInItem*>(c->Item(0))->Kwota);
  column->addWidget(edit);
  column->addStretch(1);

  tree->UpdateTree();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::uint64_t now = 0;
  TZeznawikGlow::SetClock([&] { return now; });
  edit->SetLoopGlowAnimation(true);
  edit->StartGlowAnimation();
  now = 500;  // at the height of the glow
  edit->Glow()->Tick();
  QTest::qWait(300);
  EXPECT_NEAR(edit->Glow()->Opacity(), 1.0, 1e-6);
  ASSERT_GE(tree->Rows().size(), 6);

  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("questionnaire_tree.png")).isEmpty());
  // The rows' texts are drawn (dark pixels in the tree) and the glow tints
  // the edge around the edit green.
  const qreal dpr = window.devicePixelRatio();
  int dark = 0;
  for (int y = 0; y < int(tree->height() * dpr); ++y)
    for (int x = 0; x < int(tree->width() * dpr); ++x)
      if (qGray(shot.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 200);
  const QPoint beside = edit->mapTo(&window, QPoint(edit->width() / 2, edit->height() + 3)) * dpr;
  const QColor glow = shot.pixelColor(beside);
  EXPECT_GT(glow.green(), glow.red()) << glow.name().toStdString();

  TZeznawikGlow::SetClock({});
  delete tree;
  delete content;
  z->FreeZeznawik(r);
  z->Free();
  SetZeznawikControlsHost(nullptr);
}

}  // namespace ZeznawikTreeScreenshot_test
