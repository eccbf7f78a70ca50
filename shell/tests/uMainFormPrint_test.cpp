// The main window's print command and its tool button open the print
// dialog of the open settlement (past the error question, answered "Nie").

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/tests/MainWindowTesting.h"
#include "summary/uPrintForm.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace uMainFormPrint_test {

namespace {

// The dialog is modal, so trigger() and click() return only after it closes. A timer started
// beforehand therefore looks for it from inside its event loop, notes what it shows and rejects
// it.
TEST(MainFormPrint, TheCommandAndTheButtonOpenThePrintDialogOfTheOpenSettlement) {
  shell_test::TMainWindowHost host(QStringLiteral("print"));
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, host.Window->DocumentServices());
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  const QString name = r->PIT37Collection()->GetFormul(0)->FormulName().Name;
  host.Show(std::move(r));
  QStringList seen;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&seen] {
    auto* d = dynamic_cast<TPrintForm*>(QApplication::activeModalWidget());
    // Ticks before the dialog is up, or while a different modal window is active, are passed over.
    if (!d || !d->isVisible()) return;
    // Notes the first tab's caption and the number of tabs, so one PIT-37 gives its form name
    // followed by "/1".
    seen << d->TabControl()->tabText(0) + QLatin1Char('/') + QString::number(d->TabControl()->count());
    d->reject();
  });
  timer.start();
  TMessageBoxScript boxes;
  // One answer for each opening: the menu command and the button both meet the error question
  // first.
  boxes.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Nie"));
  QAction* print = host.Window->MenuAction(QStringLiteral("Drukuj"));
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  print->trigger();
  QToolButton* button = nullptr;
  for (QToolButton* b : host.Window->findChildren<QToolButton*>())
    if (b->objectName() == QStringLiteral("rButtonPrint")) button = b;
  ASSERT_NE(button, nullptr);
  button->click();
  // Two equal entries show that both ways opened the same dialog, once each.
  EXPECT_EQ(seen, QStringList({name + QStringLiteral("/1"), name + QStringLiteral("/1")}));
}

}  // namespace

}  // namespace uMainFormPrint_test
