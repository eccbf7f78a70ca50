/*
 * Covers the box that presents collected reports, first as a bare object and then installed as the
 * presenter of the shared report list. Showing the list blocks until the box closes, so a timer
 * started beforehand has to read and close it.
 */
#include "vosk2lib/ui/UVosk2LIBRegistry.h"

#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace UVosk2LIBRegistry_test {

TEST(RaportBoxTest, IsATopmostModalInformationBoxWithoutOwner) {
  // The box has no parent to delete it, so the caller owns it and holds it in a unique_ptr.
  std::unique_ptr<QMessageBox> box(ekspedon::CreateRaportBox(QStringLiteral("UWAGA! Ważna Informacja."),
                                                             QStringLiteral("jeden\n\ndwa")));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("UWAGA! Ważna Informacja."));
  EXPECT_EQ(box->text(), QStringLiteral("jeden\n\ndwa"));
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->parent(), nullptr);
  EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
}

TEST(RaportBoxTest, InstalledBoxShowsThePendingReports) {
  ekspedon::InstallRaportMessageBox();
  QString seen;
  // Close the box as soon as it is up.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        seen = box->text();
        box->accept();
      }
    }
  });
  closer.start(10);
  // The list is one shared instance, so reports left by earlier code would otherwise mix into the
  // text compared below.
  ekspedon::TRaportList::Instance().Clear();
  ekspedon::AddRaport(QStringLiteral("raport testowy"));
  ekspedon::TRaportList::Instance().ShowNow();
  EXPECT_EQ(seen, QStringLiteral("raport testowy"));
  // Detaches the box first, then empties the list, so later tests start without either.
  ekspedon::TRaportList::SetPresenter(nullptr);
  ekspedon::TRaportList::Instance().Clear();
}

}  // namespace UVosk2LIBRegistry_test
