// The child relief with three children and a donations frame on a real X
// server (Xvfb). The pictures are kept as test artefacts (KOLTAR_SCREENSHOT
// and the folder beside it); without an X server the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikDarowiznaFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "testing/ScreenshotTesting.h"

namespace ZeznawikChildrenScreenshot_test {

// Photographs two deduction topics in turn, sharing one window and one questionnaire. TScene
// registers the topics, builds the questionnaire over a joint return and undoes all of it in its
// destructor, while Collection and Shoot serve both halves of the test. In each half an item is
// added and filled, its frame is sized to this common width, and the window is shot at the height
// of the content. The relief frame is destroyed before the donation frame is created, so the two
// never share a picture.
constexpr int kWidth = 720;

struct TScene {
  TScene() {
    SetFormViewIconSource([](const QString&) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(QColor(0x40, 0x70, 0xB0));
      return image;
    });
    RegisterZeznawikUlgaNaDzieci();
    RegisterZeznawikDarowizny();
    Z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
    Z->SetOwnerComponent(&Window);
    Window.resize(kWidth, 900);
    Z->Refresh(true, R->DataTransferSet());
  }
  // Runs on an early return from a failed assertion too. The questionnaire is freed in the body,
  // while R and Window still exist, because members are destroyed only after the body ends.
  ~TScene() {
    Window.hide();
    Z->FreeZeznawik(R);
    Z->Free();
    UnregisterZeznawikUlgaNaDzieci();
    UnregisterZeznawikDarowizny();
    SetFormViewIconSource(nullptr);
  }
  // Gives the first deduction collection of type T, or null when there is none, so callers assert
  // on the result. The pointer is borrowed from Z.
  template <class T>
  T* Collection() const {
    for (TZeznawikCollection* c : Z->Odliczenia)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // A window that is not exposed in time yields a null image, which the caller's isNull assertion
  // turns into a failure.
  QImage Shoot(int Height) {
    Window.resize(kWidth, Height);
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window)) return {};
    QTest::qWait(200);
    // Rendered whole, also when taller than the screen.
    return Window.grab().toImage();
  }

  // Members are initialised in this order before the constructor body runs, so the return and the
  // window are ready when Z is made and refreshed.
  std::unique_ptr<TRozliczenie> R = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  QWidget Window;
  uZeznawik::TZeznawik* Z = nullptr;
};

TEST(ZeznawikChildrenScreenshot, TheChildReliefWithThreeChildrenAndADonation) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TScene s;
  auto* relief = s.Collection<TUlgaNaDzieciZeznawikCollection>();
  ASSERT_NE(relief, nullptr);
  ASSERT_NE(relief->AddItem(), nullptr);
  auto* item = dynamic_cast<TUlgaNaDzieciZeznawikItem*>(relief->Item(0));
  item->CreateFrame(nullptr);
  auto* frame = dynamic_cast<TZeznawikUlgaNaDzieciFrame*>(item->ZeznawikFrame());
  ASSERT_NE(frame, nullptr);
  frame->AddChilds(3);
  ASSERT_EQ(item->Dzieci()->Count(), 3);
  const char* const names[3][3] = {{"Anna", "Kowalska", "12271401234"}, {"Jan", "Kowalski", ""}, {"", "", ""}};
  for (int i = 0; i < 3; ++i) {
    TUlgaNaDzieciDzieckoZeznawikItem* child = item->Dzieci()->Dziecko(i);
    // The test looks at the first character, so an empty cell skips the setter and leaves that
    // field untouched.
    if (*names[i][2]) child->Pesel->SetAsText(QLatin1String(names[i][2]));
    if (*names[i][1]) child->Nazwisko->SetAsText(QString::fromUtf8(names[i][1]));
    if (*names[i][0]) child->Imie->SetAsText(QString::fromUtf8(names[i][0]));
    // Children 0 and 2 are set to the whole year. Child 1 is not, and gets the month entries with
    // indexes 6 to 11 instead, six in all.
    child->Podatnik.OdliczenieCalyRok->SetAsVariant(i != 1);
    if (i == 1)
      for (int m = 6; m < 12; ++m) child->Podatnik.Miesiac[m]->SetAsVariant(true);
  }
  item->FPodatnik.SposobObliczaniaPrzezProgramMiesiace->SetAsVariant(true);
  s.Z->UpdateControls();
  // The children's frames stand below the topic frame, as the tab lays them.
  frame->move(0, 0);
  frame->resize(kWidth, frame->height());
  TZeznawikBaseCollectionFrame* children = item->Dzieci()->ZeznawikBaseCollectionFrame();
  ASSERT_NE(children, nullptr);
  // Widths go first to the children's frames and then to their container. UpdateFrame follows, and
  // only then is the container's height used for the size of the picture.
  for (TZeznawikItem* child : item->Dzieci()->ZeznawikItems())
    child->ZeznawikFrame()->resize(kWidth, child->ZeznawikFrame()->height());
  children->resize(kWidth, children->height());
  children->UpdateFrame();
  children->move(0, frame->height());
  children->show();
  EXPECT_TRUE(frame->UlgaIloscDzieciLayout->isHidden());
  const QImage relief3 = s.Shoot(frame->height() + children->height());
  ASSERT_FALSE(relief3.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(relief3, QStringLiteral("topic_child_relief.png")).isEmpty());
  // The window is hidden and the relief frame destroyed before the second half reuses the window.
  s.Window.hide();
  item->DestroyFrame();

  auto* donations = s.Collection<TDarowiznaZeznawikCollection>();
  ASSERT_NE(donations, nullptr);
  ASSERT_NE(donations->AddItem(), nullptr);
  auto* gift = dynamic_cast<TDarowiznaZeznawikItem*>(donations->Item(0));
  gift->NazwaObdarowanego->SetAsText(QStringLiteral("Fundacja Pomocy Dzieciom"));
  gift->KrajObdarowanego->SetAsText(QStringLiteral("POLSKA"));
  gift->MiejscObdarowanego->SetAsText(QStringLiteral("Kraków"));
  gift->UlicaObdarowanego->SetAsText(QStringLiteral("Długa"));
  gift->NrDomuObdarowanego->SetAsText(QStringLiteral("12"));
  gift->KodPocztObdarowanego->SetAsText(QStringLiteral("31-147"));
  gift->PocztaObdarowanego->SetAsText(QStringLiteral("Kraków"));
  // Kwota selects one amount field by its three arguments. The 600 and 400 differ only in the
  // second one, the 600 and 150 only in the third.
  gift->Kwota(doPodatnik, dzSkala, dcOpp)->SetAsText(QStringLiteral("600"));
  gift->Kwota(doPodatnik, dzRyczalt, dcOpp)->SetAsText(QStringLiteral("400"));
  gift->Kwota(doPodatnik, dzSkala, dcKult)->SetAsText(QStringLiteral("150"));
  s.Z->UpdateControls();
  gift->CreateFrame(nullptr);
  auto* df = dynamic_cast<TZeznawikDarowiznaFrame*>(gift->ZeznawikFrame());
  ASSERT_NE(df, nullptr);
  df->move(0, 0);
  df->resize(kWidth, df->height());
  const QImage donation = s.Shoot(df->height());
  ASSERT_FALSE(donation.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(donation, QStringLiteral("topic_donations.png")).isEmpty());
  gift->DestroyFrame();
}

}  // namespace ZeznawikChildrenScreenshot_test
