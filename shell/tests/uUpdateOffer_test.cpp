// The update callout's states, driven through the offer's handlers on a
// small main window with the toolbar group and menu entries it works on.

#include "shell/uUpdateOffer.h"

#include "shell/uUpdateModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace uUpdateOffer_test {

using namespace koltar::testing;

// Starts each test with a newer version in the module's list but not yet evaluated, so no offer is
// shown until Offered is called. The download states are reached by calling the progress handler
// with chosen numbers, not by a transfer.
class UpdateOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = MakeTempDir(QStringLiteral("offer"));
    TUpdateModuleOptions o;
    o.DownloadFolder = folder;
    o.RuntimeFolder = folder;
    o.OwnFileVersion = QStringLiteral("1.0.0.5");
    Module = std::make_unique<TUpdateModule>(nullptr, o);
    Window = std::make_unique<QMainWindow>();
    Window->resize(700, 400);
    auto* menu = Window->menuBar()->addMenu(QStringLiteral("Program"));
    menu->addSeparator()->setObjectName(QStringLiteral("miLine7"));
    QAction* update = menu->addAction(QStringLiteral("Aktualizacja programu"));
    update->setObjectName(QStringLiteral("miAktualizacjaProgramu"));
    menu->addAction(QStringLiteral("Aktualizuj"))->setObjectName(QStringLiteral("miAktualizuj"));
    menu->addAction(QStringLiteral("Zobacz szegóły"))->setObjectName(QStringLiteral("miSzegolyAktualizacji"));
    // Hidden beforehand, so that finding them visible later shows that the offer did it.
    for (const char* n : {"miLine7", "miAktualizacjaProgramu"}) Action(n)->setVisible(false);
    auto* bar = Window->addToolBar(QStringLiteral("ToolBar"));
    auto* panel = new QWidget(bar);
    panel->setLayout(new QHBoxLayout);
    panel->layout()->addWidget(new QToolButton(panel));
    bar->addWidget(new QLabel(QStringLiteral("drukuj"), bar));
    bar->addWidget(panel);
    Offer = new TUpdateOffer(Window.get(), bar, panel, Module.get());
    // Reads Auto when it is called, so a test can still switch it on after SetUp.
    Offer->AutoDownload = [this] { return Auto; };
    // Records the title and page instead of opening a window.
    Offer->ShowDetails = [this](const QString& title, const QString& html) { Shown.append({title, html}); };
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    TListVersions list;
    // The number packs 2018-04-01 the DOS way, years since 1980, month and day in the high word;
    // the changes page must show it as that date.
    list.SetAsString(QStringLiteral("wersja,plik,opis,data,aplikacja\r\n"
                                    "1.0.1.0,https://aktualizacje.zeznawik.invalid/nv,Poprawki,%1,Zeznawik\r\n")
                         .arg(qint64(quint32((2018 - 1980) << 9 | 4 << 5 | 1)) << 16));
    list.Filtruj();
    Module->SetListVersions(list);
  }

  QAction* Action(const char* name) const { return Window->findChild<QAction*>(QLatin1String(name)); }
  template <class T = QWidget>
  T* Part(const char* name) const {
    return Window->findChild<T*>(QLatin1String(name));
  }
  // Judges the part within the main window, so a hidden parent counts as hidden. A part that does
  // not exist counts as not shown, which lets tests ask for the callout before anything was
  // offered.
  bool Shows(const char* name) const {
    QWidget* w = Part(name);
    return w && w->isVisibleTo(Window.get());
  }
  // What the module reports when a newer version is found.
  void Offered() { Module->EvaluateNewVersion(); }

  // Declared before the window and so destroyed after it: the module outlives the window and the
  // widgets in it that belong to the offer.
  std::unique_ptr<TUpdateModule> Module;
  std::unique_ptr<QMainWindow> Window;
  TUpdateOffer* Offer = nullptr;
  bool Auto = false;
  QList<QPair<QString, QString>> Shown;
};

TEST_F(UpdateOffer, OfferedConnectingDownloadingAbortedAndDownloaded) {
  EXPECT_FALSE(Offer->rUpdatePanel()->isVisible());
  EXPECT_FALSE(Shows("UpdateCalloutRectangle"));

  Offered();
  ASSERT_TRUE(Module->IsNewVersion());
  EXPECT_TRUE(Offer->rUpdatePanel()->isVisible());
  EXPECT_TRUE(Action("miAktualizacjaProgramu")->isVisible());
  EXPECT_TRUE(Action("miLine7")->isVisible());
  EXPECT_TRUE(Shows("UpdateCalloutRectangle"));
  EXPECT_EQ(Part<QLabel>("lVersionLabel")->text(), QStringLiteral("1.0.1.0  "));
  EXPECT_TRUE(Shows("UpdateCalloutPanelButtonsLayout"));
  EXPECT_TRUE(Shows("Layout2"));
  EXPECT_FALSE(Shows("Layout5"));
  // Centred below the button.
  QWidget* callout = Offer->UpdateCalloutRectangle();
  // The button sits inside the toolbar's panel, so its corner is first turned into window
  // coordinates; the callout's top must meet the button's lower edge.
  const QPoint b = Offer->rButtonUpdate()->mapTo(Window.get(), QPoint(0, 0));
  EXPECT_EQ(callout->y(), b.y() + Offer->rButtonUpdate()->height());

  // From here Layout5 takes the place of the buttons until a progress report that counts arrives.
  Offer->StartUpdateDownload();
  EXPECT_TRUE(Shows("Layout5"));
  EXPECT_FALSE(Shows("UpdateCalloutPanelButtonsLayout"));
  EXPECT_TRUE(Shows("UpdateCalloutRectangle"));

  Offer->UpdateDownloadProgress(Module.get(), 500, 1000);  // at most 1000 bytes: nothing changes
  EXPECT_TRUE(Shows("Layout5"));
  EXPECT_FALSE(Shows("UpdateProgressBar"));

  // The limit applies to the total, not to the bytes received: 500 of 1000 was ignored, while 1000
  // of 3000 moves the callout on.
  Offer->UpdateDownloadProgress(Module.get(), 1000, 3000);
  EXPECT_FALSE(Shows("Layout5"));
  EXPECT_FALSE(Shows("Layout2"));
  EXPECT_TRUE(Shows("UpdateProgressBar"));
  EXPECT_EQ(Part<QLabel>("UpdateProgressBarLabel")->text(), QStringLiteral("Pobieranie 33%"));
  EXPECT_EQ(Part<QLabel>("Label13")->text(), QStringLiteral("Pobieranie najnowszej wersji programu"));
  auto* abort = Part<QToolButton>("UpdateProgressBarAbortButton");
  EXPECT_TRUE(abort->isVisibleTo(Window.get()));
  EXPECT_EQ(abort->toolTip(), QStringLiteral("Przerwij"));
  // Read after the report, because the label's width follows its text and the abort button must
  // keep 5 pixels to the right of it.
  const QRect label = Part<QLabel>("UpdateProgressBarLabel")->geometry();
  EXPECT_EQ(abort->x(), label.left() + label.width() + 5);
  EXPECT_TRUE(Offer->Glowing());
  const auto* bar = Part<QProgressBar>("UpdateProgressBar");
  // Done in float and cut to a whole number, a third of the bar's maximum here; rounding instead
  // could differ by one step.
  EXPECT_EQ(bar->value(), int(float(bar->maximum()) * (1000.0f / 3000.0f)));

  Offer->UpdateDownloadProgress(Module.get(), 1250, 10000);
  EXPECT_EQ(Part<QLabel>("UpdateProgressBarLabel")->text(), QStringLiteral("Pobieranie 12%"));

  // Aborting leads back to the offer with its buttons, so the download can be started again.
  QTest::mouseClick(abort, Qt::LeftButton);
  EXPECT_FALSE(Shows("UpdateProgressBar"));
  EXPECT_FALSE(Shows("Label13"));
  EXPECT_TRUE(Shows("Layout2"));
  EXPECT_TRUE(Shows("UpdateCalloutPanelButtonsLayout"));
  EXPECT_TRUE(Offer->Glowing());  // until the changes are shown or a download starts

  Part<QPushButton>("rRectangleDescriptionUpdateCalloutPanelButton")->click();
  ASSERT_EQ(Shown.size(), 1);
  EXPECT_EQ(Shown[0].first, QStringLiteral("Lista zmian"));
  EXPECT_TRUE(Shown[0].second.contains(QStringLiteral("<P><B>1.0.1.0</B> <I>2018-04-01</I><br>Poprawki<br></P>")));
  EXPECT_FALSE(Offer->Glowing());

  // Equal numbers alone bring the finished state, even though the download was aborted above.
  Offer->UpdateDownloadProgress(Module.get(), 3000, 3000);
  EXPECT_TRUE(Shows("Layout3"));
  EXPECT_FALSE(Shows("UpdateProgressBar"));
  EXPECT_EQ(Part<QLabel>("UpdateProgressBarLabel")->text(), QStringLiteral("Pobieranie zakończone"));
  EXPECT_EQ(Part<QLabel>("Label13")->text(), QStringLiteral("Nowsza wersja programu jest gotowa do uruchomienia"));
  EXPECT_EQ(Part<QPushButton>("rUpdateInstallButton")->text(), QStringLiteral("Uruchom"));

  // The button hides and shows the callout in every state.
  Offer->rButtonUpdate()->click();
  EXPECT_FALSE(Shows("UpdateCalloutRectangle"));
  Offer->rButtonUpdate()->click();
  EXPECT_TRUE(Shows("UpdateCalloutRectangle"));
  // Closing hides the callout only; the button stays in the toolbar so that it can be opened
  // again.
  Part<QToolButton>("rButtonCloseUpdateCalloutPanel")->click();
  EXPECT_FALSE(Shows("UpdateCalloutRectangle"));
  EXPECT_TRUE(Offer->rUpdatePanel()->isVisible());
}

TEST_F(UpdateOffer, AutomaticDownloadOffersOnlyTheFinishedDownload) {
  Auto = true;
  Offered();
  EXPECT_FALSE(Offer->rUpdatePanel()->isVisible());
  EXPECT_FALSE(Shows("UpdateCalloutRectangle"));
  EXPECT_FALSE(Action("miAktualizacjaProgramu")->isVisible());
  // Half of the file changes nothing on the screen. With automatic downloading the user first
  // hears of the version at 8000 of 8000, when it is ready to run.
  Offer->UpdateDownloadProgress(Module.get(), 4000, 8000);
  EXPECT_FALSE(Offer->rUpdatePanel()->isVisible());
  Offer->UpdateDownloadProgress(Module.get(), 8000, 8000);
  EXPECT_TRUE(Offer->rUpdatePanel()->isVisible());
  EXPECT_TRUE(Action("miAktualizacjaProgramu")->isVisible());
  EXPECT_TRUE(Shows("UpdateCalloutRectangle"));
  EXPECT_TRUE(Shows("Layout3"));
}

TEST_F(UpdateOffer, DetailsWithoutANewerVersionOnlyStopTheGlow) {
  // Offered is not called, so the module knows of no newer version although its list holds one.
  // The glow is started by hand to have something to stop.
  Offer->StartUpdateGlow();
  ASSERT_TRUE(Offer->Glowing());
  Action("miSzegolyAktualizacji")->trigger();
  EXPECT_TRUE(Shown.isEmpty());
  EXPECT_FALSE(Offer->Glowing());
  // Stopping must clear the glow at once, not leave it at the strength it had reached.
  EXPECT_EQ(Offer->GlowOpacity(), 0.0);
}

TEST_F(UpdateOffer, TheGlowPulsesBetweenItsEnds) {
  Offer->StartUpdateGlow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Offer->GlowOpacity() > 0.99; }, 3000));
  // Waits for the fall only after the peak was seen, since the opacity is also near zero at the
  // start. Being dark at the lower end does not mean stopped: Glowing must still be true.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Offer->GlowOpacity() < 0.01; }, 3000));
  EXPECT_TRUE(Offer->Glowing());
  Offer->StopUpdateGlow();
}

}  // namespace uUpdateOffer_test
