// The scale advances opened from the employment topic's "Zaliczki" button on
// a real X server (Xvfb): the modal window with the employment section and
// the total fixed open. The picture is kept as a test artefact
// (KOLTAR_SCREENSHOT); without an X server the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "testing/ScreenshotTesting.h"

namespace ZeznawikAdvancesScreenshot_test {

// Opens the real modal dialog over a live questionnaire and checks it from inside its own event
// loop. A return is built, a foreign entry is added to the employment topic for kdPod, and the
// matching scale advances collection gets one item with revenue and costs. ShowModal does not
// return while the dialog is open, so a timer started beforehand does the inspecting, stores its
// findings in shot and fixedOpen, and closes the dialog. The assertions follow once ShowModal is
// back. The icon source and the registered topic are shared by the process, so the end of the test
// resets both.
TEST(ZeznawikAdvancesScreenshot, TheModalScaleAdvancesOpenedFromEmployment) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetFormViewIconSource([](const QString&) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x40, 0x70, 0xB0));
    return image;
  });
  RegisterZeznawikZaliczkiSkala();
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowOsobno);
  QWidget owner;
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  z->ZeznawikIntf()->GetStosunekPracy()->AddZagranica(kdPod);
  TZeznawikZaliczkiSkalaCollection* col = nullptr;
  // A collection must match both by type and by person. There is no break, so the last match is
  // the one kept, and with no match col stays null and the next assertion ends the test.
  for (TZeznawikCollection* c : z->Zaliczki)
    if (auto* s = dynamic_cast<TZeznawikZaliczkiSkalaCollection*>(c); s && s->Kogo() == kdPod) col = s;
  ASSERT_NE(col, nullptr);
  ASSERT_NE(col->AddItem(), nullptr);
  auto* item = dynamic_cast<TZeznawikZaliczkiSkalaItem*>(col->Item(0));
  item->StosunekPracy.Przychod->SetAsText(QStringLiteral("48000,00"));
  item->StosunekPracy.Koszty->SetAsText(QStringLiteral("1335,00"));

  QImage shot;
  bool fixedOpen = false;
  QTimer timer;
  timer.setInterval(20);
  // Ticks that come before the dialog is visible return and leave the timer running, so the check
  // is retried every 20 ms.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // The timer stops before qWait, which runs the event loop. A live timer would fire again
    // during the 200 ms and enter this handler a second time.
    timer.stop();
    dialog->resize(640, 560);
    QTest::qWait(200);
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (auto* f = dynamic_cast<TZeznawikZaliczkiSkalaFrame*>(w))
        fixedOpen = f->FStosunekPracyExpander->IsExpanded() && f->FSumaWplaconychZaliczek->IsExpanded() &&
                    f->FNajemExpander->isHidden();
    shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
    // Closing the dialog here lets ShowModal return. Both results must be stored before this.
    dialog->reject();
  });
  timer.start();
  TZeznawikZaliczkiSkalaItem::ShowModal(
      item, kdPod, {TZaliczkiSkalaShowModalType::StosunekPracy, TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a});
  EXPECT_TRUE(fixedOpen);
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("topic_advances_modal.png")).isEmpty());
  z->FreeZeznawik(r);
  z->Free();
  uZeznawik::UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
  SetFormViewIconSource(nullptr);
}

}  // namespace ZeznawikAdvancesScreenshot_test
