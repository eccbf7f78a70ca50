/*
 * Checks how TZeznawikZagranica judges the country and the method of a foreign item, on a bare
 * frame with three controls and no questionnaire model. The table feeds a country text and two
 * ticks into Check and compares its result, the glows and the message box. Further tests drive the
 * glow by a clock of their own, look at the tax controls that ShowPodatek shows or hides, and try
 * IsZagranicaKrajValid directly. The typed text and the ticks have to survive a refusal.
 */
#include "questionnaire/ui/topics/uZeznawikZagranica.h"

#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace uZeznawikZagranica_test {

using namespace uZeznawikControls;

// A frame without an item holding the country edit and the two method
// boxes, as a foreign item's frame has them.
struct TFixture {
  TFixture() {
    Frame = std::make_unique<TZeznawikBaseFrame>();
    Kraj = new TEdit(Frame.get());
    Proporcja = new TCheckBox(Frame.get());
    Progresja = new TCheckBox(Frame.get());
    Zagranica = std::make_unique<TZeznawikZagranica>(Frame.get(), Kraj, Proporcja, Progresja);
  }
  // Declared first and so destroyed last: Zagranica, which holds pointers to the controls, goes
  // before the frame they belong to.
  std::unique_ptr<TZeznawikBaseFrame> Frame;
  TEdit* Kraj;
  TCheckBox* Proporcja;
  TCheckBox* Progresja;
  std::unique_ptr<TZeznawikZagranica> Zagranica;
};

// LoopAccepted and the fields before it are the input, the rest is what Check must do. KrajGlows
// and MetodaGlows are separate because both faults can be reported by one call.
struct TCase {
  const char* Name;
  const char* Kraj;
  bool Proporcja, Progresja, LoopAccepted;
  bool Passes, KrajGlows, MetodaGlows, Message;
};

class ZagranicaCheck : public testing::TestWithParam<TCase> {};

TEST_P(ZagranicaCheck, GlowsTheWrongControlsWarnsOfABlankCountryAndKeepsTheTypedValues) {
  const TCase& c = GetParam();
  TFixture fx;
  const QString kraj = QString::fromUtf8(c.Kraj);
  fx.Kraj->setText(kraj);
  fx.Proporcja->setChecked(c.Proporcja);
  fx.Progresja->setChecked(c.Progresja);
  fx.Frame->SetLoopAcceptedAnimation(c.LoopAccepted);
  TMessageBoxScript script;
  EXPECT_EQ(fx.Zagranica->Check(), c.Passes);
  EXPECT_EQ(fx.Kraj->Glow() != nullptr, c.KrajGlows);
  if (c.KrajGlows) {
    EXPECT_TRUE(fx.Kraj->Glow()->Running());
  }
  // The country's glow is told to end after its current pulse.
  EXPECT_FALSE(fx.Kraj->LoopGlowAnimation());
  // A missing method concerns both boxes, so they glow together or not at all.
  for (TZeznawikGlow* g : {fx.Zagranica->ProporcjaGlowFloatAnimation(), fx.Zagranica->ProgresjaGlowFloatAnimation()}) {
    EXPECT_EQ(g != nullptr, c.MetodaGlows);
    if (g) {
      EXPECT_TRUE(g->Running());
    }
  }
  // Stops the test here on a mismatch, as Requests()[0] below needs an entry.
  ASSERT_EQ(script.Requests().size(), c.Message ? 1 : 0);
  if (c.Message) {
    EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Zeznawik"));
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pole \"Kraj\" nie może być puste."));
    EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
  }
  EXPECT_EQ(fx.Kraj->text(), kraj);
  EXPECT_EQ(fx.Proporcja->isChecked(), c.Proporcja);
  EXPECT_EQ(fx.Progresja->isChecked(), c.Progresja);
}

// A blank country fails in both loop modes, but the message comes only without LoopAccepted: Blank
// expects one request, BlankWhileAllAccepted none. Poland is refused without a message in either
// mode.
INSTANTIATE_TEST_SUITE_P(
    Table, ZagranicaCheck,
    testing::Values(TCase{"Germany", "Niemcy", true, false, false, true, false, false, false},
                    TCase{"GermanyByProgression", "Niemcy", false, true, false, true, false, false, false},
                    TCase{"PolandLowerCase", "polska", true, false, false, false, true, false, false},
                    TCase{"PolandWithBlanks", " Polska ", false, true, false, false, true, false, false},
                    TCase{"Blank", "", true, false, false, false, true, false, true},
                    TCase{"OnlyBlanks", "   ", true, false, false, false, true, false, true},
                    TCase{"BlankWhileAllAccepted", "", true, false, true, false, true, false, false},
                    TCase{"NoMethod", "Niemcy", false, false, false, false, false, true, false},
                    TCase{"NoMethodAndBlank", "", false, false, false, false, true, true, true},
                    TCase{"NoMethodAndPolandAllAccepted", "POLSKA", false, false, true, false, true, true, false}),
    [](const testing::TestParamInfo<TCase>& i) { return std::string(i.param.Name); });

TEST(ZagranicaCheck, TheCheckBoxGlowPulsesOnceAndRepeatsOnlyWhileAllAreAccepted) {
  std::uint64_t now = 1000;
  // The lambda reads the local by reference, so assigning now moves the time for the glow without
  // waiting.
  TZeznawikGlow::SetClock([&] { return now; });
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    now = 1000;
    TFixture fx;
    fx.Frame->SetLoopAcceptedAnimation(loop);
    EXPECT_FALSE(fx.Zagranica->CheckMetoda());
    TZeznawikGlow* g = fx.Zagranica->ProporcjaGlowFloatAnimation();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Effect()->color().rgb() & 0xFFFFFF, TZeznawikGlow::kCheckBoxColor & 0xFFFFFF);
    // The glow starts at 1000. One fade in and one fade out end at 2000; at 2250 a repeating glow
    // is halfway through its next fade in, hence the opacity 0.5, while a single pulse stays at 0.
    for (std::uint64_t at : {1500u, 2000u, 2250u}) {
      now = at;
      g->Tick();
    }
    // After one fade in and out: dark and stopped, or fading in again.
    EXPECT_EQ(g->Running(), loop);
    EXPECT_EQ(g->FadingIn(), loop);
    EXPECT_NEAR(g->Opacity(), loop ? 0.5 : 0.0, 1e-6);
  }
  TZeznawikGlow::SetClock({});
}

TEST(ZagranicaCheck, TheTaxPaidAbroadFollowsProportionalDeduction) {
  TFixture fx;
  // isVisible is false for a child of a frame that is not shown, so without this the ticked pass
  // could not succeed.
  fx.Frame->show();
  auto* podatek = new QLabel(fx.Frame.get());
  auto* label = new QLabel(fx.Frame.get());
  // Ticked comes first so that the second pass shows the labels being hidden again after they were
  // visible.
  for (bool ticked : {true, false}) {
    fx.Proporcja->setChecked(ticked);
    fx.Progresja->setChecked(!ticked);
    fx.Zagranica->ShowPodatek({podatek, label, nullptr});
    EXPECT_EQ(podatek->isVisible(), ticked);
    EXPECT_EQ(label->isVisible(), ticked);
  }
}

TEST(ZagranicaCheck, ACountryIsValidWhenNotBlankAndNotPoland) {
  // "Polska Ludowa" passes because the whole name is compared, not its beginning; blanks around a
  // name do not matter.
  for (const char* k : {"Niemcy", " Francja ", "Polska Ludowa"})
    EXPECT_TRUE(IsZagranicaKrajValid(QString::fromUtf8(k))) << k;
  for (const char* k : {"", "  ", "POLSKA", "polska", "\tPolSka "})
    EXPECT_FALSE(IsZagranicaKrajValid(QString::fromUtf8(k))) << k;
}

}  // namespace uZeznawikZagranica_test
