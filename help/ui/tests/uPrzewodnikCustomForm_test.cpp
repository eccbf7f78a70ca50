// The guide dialog with a three-step test guide, offscreen: the buttons of
// each step, the slides both ways, the path ahead discarded, the dialog
// growing, presses during a slide, the person wording, and the switch.

#include "help/ui/uPrzewodnikCustomForm.h"

#include "help/ui/tests/GuideTesting.h"
#include "help/ui/uPrzewodnikControls.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QPointer>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

namespace uPrzewodnikCustomForm_test {

using guide_test::ClickNext;
using guide_test::ClickPrev;
using guide_test::WaitForSlide;

// The test guide: step 1 → step 2 → step 3 (the last, larger than the
// dialog); step 2 may refuse to go on.
class TTestStep1 : public TPrzewodnikCustomFrame {
  Q_OBJECT

 public:
  // Steps are named by their meta-object, and Qt can construct an object from one only through a
  // constructor marked Q_INVOKABLE. The label holds two case forms of the person, so a rewrite
  // must not take %podatnika for %podatnik followed by an "a".
  Q_INVOKABLE explicit TTestStep1(QWidget* owner) : TPrzewodnikCustomFrame(owner) {
    Label = AddLabel(QStringLiteral("Czy %podatnik ma dochody? Dane %podatnika"), 10, 10, 500, 24);
  }
  TPrzewodnikFrameClass GetNextPrzewodnikClass() override;
  QLabel* Label;
};

// Adds nothing but a class name of its own, to tell a lookup by exact class from one that also
// accepts derived classes.
class TTestStep1Bis : public TTestStep1 {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TTestStep1Bis(QWidget* owner) : TTestStep1(owner) {}
};

// The middle step, whose answers the tests steer. Made counts the objects constructed and Inits
// the Init calls on one object, so a step made anew can be told from one shown again.
class TTestStep2 : public TPrzewodnikCustomFrame {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TTestStep2(QWidget* owner) : TPrzewodnikCustomFrame(owner) { ++Made; }
  void Init() override { ++Inits; }
  bool ValidateOK() override { return Valid; }
  TPrzewodnikFrameClass GetNextPrzewodnikClass() override;
  // Makes this step the last (its change reaches the buttons).
  void EndHere() {
    // Set before Changed(), because the dialog then asks for the next class again and has to get
    // null.
    Last = true;
    Changed();
  }
  // Static, so these two can be set and read without a step object at hand. They also outlast a
  // test, which is why the fixture resets them.
  static inline int Made = 0;
  static inline bool Valid = true;
  int Inits = 0;
  bool Last = false;
};

// Names no next class, so the base class's answer makes it the last step. Its 700 × 500 is larger
// than the dialog's starting content area, which forces the dialog to grow.
class TTestStep3 : public TPrzewodnikCustomFrame {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TTestStep3(QWidget* owner) : TPrzewodnikCustomFrame(owner) { resize(700, 500); }
};

// A step that takes the Next button over.
class TTestOwnNext : public TPrzewodnikCustomFrame {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TTestOwnNext(QWidget* owner) : TPrzewodnikCustomFrame(owner) {}
  // Returning true tells the dialog to use this action, text and picture in place of its standard
  // ones. The action captures the step, so it must not be called after the step is gone.
  bool GetNextBtnParams(std::function<void()>& Method, QString& Caption, int& ImgIndex) override {
    Method = [this] { ++Pressed; };
    Caption = Text;
    ImgIndex = 5;
    return true;
  }
  TPrzewodnikFrameClass GetNextPrzewodnikClass() override { return &TTestStep3::staticMetaObject; }
  QString Text = QStringLiteral("Oblicz");
  int Pressed = 0;
};

// Defined down here because each body needs the meta-object of a class declared after its own.
TPrzewodnikFrameClass TTestStep1::GetNextPrzewodnikClass() { return &TTestStep2::staticMetaObject; }
TPrzewodnikFrameClass TTestStep2::GetNextPrzewodnikClass() { return Last ? nullptr : &TTestStep3::staticMetaObject; }

namespace {

class GuideTest : public ::testing::Test {
 protected:
  GuideTest() {
    guide_test::Pictures();
    // Reset before the first step is made, as the values left by an earlier test would otherwise
    // carry over.
    TTestStep2::Made = 0;
    TTestStep2::Valid = true;
    form.ShowFrame(form.CreateNextFrame(&TTestStep1::staticMetaObject));
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // Next, and the slide waited for.
  void Next() {
    ClickNext(form);
    ASSERT_TRUE(WaitForSlide(form));
  }
  void Prev() {
    ClickPrev(form);
    ASSERT_TRUE(WaitForSlide(form));
  }
  // Compares meta-objects for identity, so a step of a derived class does not count as being on
  // its base class.
  bool On(TPrzewodnikFrameClass c) const { return form.CurrentFrame() && form.CurrentFrame()->metaObject() == c; }
  QString NextText() const { return form.bNext->text(); }
  int NextImage() const { return form.bNext->property("imageIndex").toInt(); }

  TPrzewodnikCustomForm form;
};

TEST_F(GuideTest, ButtonsOfEachStepAndBackThenNextMakesANewLastStep) {
  ASSERT_TRUE(On(&TTestStep1::staticMetaObject));
  // The watermark lies over the steps and lets the mouse through.
  EXPECT_TRUE(form.Image1->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(form.Image1->geometry(), form.ContentArea());
  auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(form.Image1->graphicsEffect());
  ASSERT_NE(opacity, nullptr);
  EXPECT_DOUBLE_EQ(opacity->opacity(), 0.05);
  // Qt paints sibling widgets in the order of the children list, so a later index means that the
  // picture lies above the step.
  EXPECT_GT(form.children().indexOf(form.Image1), form.children().indexOf(form.CurrentFrame()));
  EXPECT_TRUE(form.bPrev->isHidden());
  EXPECT_TRUE(form.bCancel->isHidden());
  EXPECT_EQ(NextText(), QStringLiteral("Dalej"));
  EXPECT_EQ(NextImage(), 0);

  Next();
  ASSERT_TRUE(On(&TTestStep2::staticMetaObject));
  EXPECT_FALSE(form.bPrev->isHidden());
  EXPECT_TRUE(form.bCancel->isHidden());
  EXPECT_EQ(NextText(), QStringLiteral("Dalej"));

  Next();
  ASSERT_TRUE(On(&TTestStep3::staticMetaObject));
  EXPECT_FALSE(form.bCancel->isHidden());
  EXPECT_EQ(NextText(), QStringLiteral("Zastosuj"));
  EXPECT_EQ(NextImage(), 2);
  // A QPointer turns null when its object is deleted, which shows below whether this step was only
  // hidden or really discarded.
  QPointer<TPrzewodnikCustomFrame> oldThird = form.CurrentFrame();

  Prev();
  ASSERT_TRUE(On(&TTestStep2::staticMetaObject));
  EXPECT_EQ(form.FrameCount(), 3);  // the third stays until the user goes on
  EXPECT_TRUE(oldThird->isHidden());
  Next();
  ASSERT_TRUE(On(&TTestStep3::staticMetaObject));
  EXPECT_EQ(form.FrameCount(), 3);
  EXPECT_TRUE(oldThird.isNull());
  // Going back reuses the second step that was already there. Only what lay ahead of it was
  // replaced.
  EXPECT_EQ(TTestStep2::Made, 1);

  ClickNext(form);  // "Zastosuj"
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(GuideTest, SlidesRunBothWaysAndNextTwiceDuringASlideMakesOneStep) {
  const int W = form.width();
  ClickNext(form);
  // This press arrives while the first slide is running and must be dropped. If it were taken, the
  // dialog would have three steps instead of the two counted below.
  ClickNext(form);
  ASSERT_TRUE(form.Sliding());
  EXPECT_EQ(form.Direction(), TPrzewodnikCustomForm::LToR);
  TPrzewodnikCustomFrame* first = form.Frame(0);
  TPrzewodnikCustomFrame* second = form.Frame(1);
  // Pausing and setting the time puts the slide at its exact middle, so the positions do not
  // depend on how fast the test runs.
  form.FrameAnim->pause();
  form.FrameAnim->setCurrentTime(TPrzewodnikCustomForm::kSlideMs / 2);
  // With a width of 601, W / 2 is 300, so the first step stands at -301 and the second at 300:
  // edge to edge, a full width apart. Writing the half as W / 2 - W keeps the rounding right for
  // odd widths.
  EXPECT_EQ(first->x(), W / 2 - W);  // the current step leaves to the left
  EXPECT_EQ(second->x(), W / 2);
  form.FrameAnim->resume();
  ASSERT_TRUE(WaitForSlide(form));
  EXPECT_EQ(form.FrameCount(), 2);
  EXPECT_EQ(second->x(), 0);
  EXPECT_TRUE(first->isHidden());

  ClickPrev(form);
  ClickPrev(form);  // dropped
  ASSERT_TRUE(form.Sliding());
  EXPECT_EQ(form.Direction(), TPrzewodnikCustomForm::RToL);
  // Before the slide back moves, the earlier step has been put a full width to the left, just out
  // of sight.
  EXPECT_EQ(first->x(), -W);
  form.FrameAnim->pause();
  form.FrameAnim->setCurrentTime(TPrzewodnikCustomForm::kSlideMs / 2);
  EXPECT_EQ(second->x(), W / 2);  // and to the right going back
  EXPECT_EQ(first->x(), W / 2 - W);
  form.FrameAnim->resume();
  ASSERT_TRUE(WaitForSlide(form));
  EXPECT_TRUE(On(&TTestStep1::staticMetaObject));
  EXPECT_EQ(form.FrameAnim->duration(), 200);
  EXPECT_EQ(form.FrameAnim->easingCurve().type(), QEasingCurve::Linear);
}

TEST_F(GuideTest, TheDialogGrowsForALargerStepAndNeverShrinks) {
  // The base step (532 × 344) needs more than the design content area.
  const QRect content = form.ContentArea();
  EXPECT_EQ(form.width(), TPrzewodnikCustomForm::kDesignClientWidth);
  EXPECT_EQ(content.height(), TPrzewodnikCustomFrame::kDesignHeight);
  Next();
  Next();
  EXPECT_EQ(form.width(), 700);
  EXPECT_EQ(form.ContentArea().height(), 500);
  Prev();
  Prev();
  Next();  // a new, smaller second step
  EXPECT_EQ(form.width(), 700);
  EXPECT_EQ(form.ContentArea().height(), 500);
  // A step smaller than the grown dialog is stretched to the whole area instead of keeping its own
  // size.
  EXPECT_EQ(form.CurrentFrame()->geometry(), form.FrameArea());
}

TEST_F(GuideTest, AStepThatIsNotValidStaysAndItsChangesReachTheButtons) {
  Next();
  auto* second = static_cast<TTestStep2*>(form.CurrentFrame());
  EXPECT_EQ(second->Inits, 1);
  TTestStep2::Valid = false;
  // The refusal comes before a new step is made: there is no slide, and the number of steps stays
  // at two.
  ClickNext(form);
  EXPECT_FALSE(form.Sliding());
  EXPECT_EQ(form.CurrentFrame(), second);
  EXPECT_EQ(form.FrameCount(), 2);

  second->EndHere();
  EXPECT_EQ(NextText(), QStringLiteral("Zastosuj"));
  EXPECT_FALSE(form.bCancel->isHidden());
  QTest::mouseClick(form.bCancel, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(GuideTest, EscapeCancels) {
  // A QDialog's result starts at 0, which is also Rejected. Without this other value the check
  // would pass even if Escape did nothing.
  form.setResult(-1);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(GuideTest, FindFrameByClassComparesTheExactClassName) {
  TPrzewodnikCustomForm other;
  other.ShowFrame(other.CreateNextFrame(&TTestStep1Bis::staticMetaObject));
  // The only step is derived from the class asked for, and still it must not be found.
  EXPECT_EQ(other.FindFrameByClass(&TTestStep1::staticMetaObject), nullptr);
  EXPECT_EQ(other.FindFrameByClass(&TTestStep1Bis::staticMetaObject), other.CurrentFrame());
  EXPECT_EQ(form.FindFrameByClass(&TTestStep1::staticMetaObject), form.Frame(0));
  EXPECT_EQ(form.FindFrameByClass(&TTestStep3::staticMetaObject), nullptr);
}

TEST_F(GuideTest, ThePersonSetAfterTheFirstStepRewritesItsLabelsEachTime) {
  auto* first = static_cast<TTestStep1*>(form.CurrentFrame());
  EXPECT_EQ(first->Label->text(), QStringLiteral("Czy podatnik ma dochody? Dane podatnika"));
  form.SetKogoPrzewodnik(pr_malzonka);
  EXPECT_EQ(first->Label->text(), QStringLiteral("Czy małżonek ma dochody? Dane małżonka"));
  EXPECT_EQ(first->KogoPrzewodnik(), pr_malzonka);
  // A second change has to work as well, so the wording is made from the text with its
  // placeholders and not from what the label shows after the first change.
  form.SetKogoPrzewodnik(pr_malzonkow);
  EXPECT_EQ(first->Label->text(), QStringLiteral("Czy małżonkowie ma dochody? Dane małżonków"));
  Next();
  EXPECT_EQ(form.CurrentFrame()->KogoPrzewodnik(), pr_malzonkow);  // a new step takes the dialog's
}

TEST(GuideOwnNextTest, AStepThatTakesTheNextButtonOverGivesItsActionTextAndPicture) {
  TPrzewodnikCustomForm form;
  form.ShowFrame(form.CreateNextFrame(&TTestOwnNext::staticMetaObject));
  auto* step = static_cast<TTestOwnNext*>(form.CurrentFrame());
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Oblicz"));
  EXPECT_EQ(form.bNext->property("imageIndex").toInt(), 5);
  EXPECT_TRUE(form.bCancel->isHidden());  // a next step is named
  form.show();
  ClickNext(form);
  EXPECT_EQ(step->Pressed, 1);
  EXPECT_EQ(form.FrameCount(), 1);  // the step's own action, not the standard one
  // The step does not report this change, so UpdateButtons is called by hand. An empty caption
  // means that there is no Next button.
  step->Text.clear();
  form.UpdateButtons();
  EXPECT_TRUE(form.bNext->isHidden());
}

TEST(GuideWarningTest, TheProgramsBoxTitledPrzewodnikWithOneOk) {
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  // Built without an owner, so the warning has to work for a step that belongs to no dialog.
  TTestStep3 step(nullptr);
  step.ShowWarning(QStringLiteral("Uwaga!"));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Przewodnik"));
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Uwaga!"));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
}

TEST(SwitchTest, ExactlyOneTickWhileOnAndNoneWhileOff) {
  guide_test::Pictures();
  TSwitch s;
  s.show();
  EXPECT_EQ(s.Glyph(), nullptr);
  s.SetIsChecked(true);
  QLabel* tick = s.Glyph();
  ASSERT_NE(tick, nullptr);
  EXPECT_FALSE(tick->pixmap().isNull());
  EXPECT_EQ(tick->width(), s.height());
  // The tick is a square as high as the switch and sits at its right end: a switch of 60 × 24
  // would have it at x = 36.
  EXPECT_EQ(tick->x(), s.width() - s.height());
  s.SetIsChecked(true);
  // Switching on what is already on must keep the same label, not add a second one on top of it.
  EXPECT_EQ(s.Glyph(), tick);
  EXPECT_EQ(s.findChildren<QLabel*>().size(), 1);
  QTest::mouseClick(&s, Qt::LeftButton);  // the user's toggle
  EXPECT_FALSE(s.IsChecked());
  EXPECT_EQ(s.Glyph(), nullptr);
  // The tick has to be gone from the children at once. If its deletion were put off to the event
  // loop, it would still be found here.
  EXPECT_TRUE(s.findChildren<QLabel*>().isEmpty());
  s.SetIsChecked(false);
  EXPECT_EQ(s.Glyph(), nullptr);
}

TEST(GuidePicturesTest, TheImageListHasItsSizesAndIsDrawnTheSameEachRun) {
  const TPrzewodnikDataModule& m = guide_test::Pictures();
  ASSERT_EQ(m.PrzewodnikImageList().size(), TPrzewodnikDataModule::kImageCount);
  for (int i = 0; i < TPrzewodnikDataModule::kImageCount; ++i) {
    // The right arrow and the banner have sizes of their own, and the rest of the list is 32 × 32.
    const QSize expected = i == TPrzewodnikDataModule::kArrowRight ? QSize(24, 24)
                           : i == TPrzewodnikDataModule::kBanner   ? QSize(410, 100)
                                                                   : QSize(32, 32);
    EXPECT_EQ(m.PrzewodnikImageList()[i].size(), expected) << i;
  }
  EXPECT_FALSE(m.Watermark().isNull());
  // Two runs of the drawing tool write the same bytes.
  QTemporaryDir a, b;
  for (const QTemporaryDir* d : {&a, &b})
    ASSERT_EQ(QProcess::execute(QStringLiteral(KOLTAR_GEN_IMAGES), {QStringLiteral("--guide"), d->path()}), 0);
  const QStringList names = QDir(a.path()).entryList(QDir::Files);
  // The number is checked so that a run which wrote nothing cannot pass: with no names the loop
  // below would compare nothing.
  EXPECT_EQ(names.size(), 12);
  for (const QString& name : names) {
    QFile fa(QDir(a.path()).filePath(name)), fb(QDir(b.path()).filePath(name));
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)) << qPrintable(name);
    EXPECT_EQ(fa.readAll(), fb.readAll()) << qPrintable(name);
  }
}

}  // namespace

}  // namespace uPrzewodnikCustomForm_test

#include "uPrzewodnikCustomForm_test.moc"
