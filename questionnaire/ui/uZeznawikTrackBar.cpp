/*
 * Splits a fixed total between two edits by slider position and writes the result to their fields
 * once the mouse button is up. Update binds the edits and sets the position; a move then runs
 * PositionChanged, which changes only the edit texts and starts the timer. TimerFired polls until
 * the button is released and then stores the amounts. FFirstTime marks the start of a new move,
 * when the amounts are read again, and FLockChange hides the slider's own setValue from the change
 * handler.
 */
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include "formview/uComponents.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QGuiApplication>
#include <QStyle>

namespace uZeznawikControls {

namespace {

// True only for an edit that has a field whose Sumator text is not blank.
bool HasSumator(TEdit* e) { return e && e->ZeznawikField() && !e->ZeznawikField()->Sumator().trimmed().isEmpty(); }

// The amount without " zł", as the field takes it.
QString FieldText(Currency Value) { return TrackBarAmountText(Value).chopped(3); }

}  // namespace

std::function<bool()>& TTrackBar::LeftButtonDown() {
  static std::function<bool()> held = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
  return held;
}

TTrackBar::TTrackBar(QWidget* Parent) : QSlider(Qt::Horizontal, Parent) {
  setRange(0, 100);
  // The timer repeats, so it keeps polling while the button is held, until TimerFired stops it.
  FTimer.setInterval(1);
  QObject::connect(&FTimer, &QTimer::timeout, this, [this] { TimerFired(); });
  QObject::connect(this, &QSlider::valueChanged, this, [this] {
    if (!FLockChange) PositionChanged();
  });
}

TTrackBar::~TTrackBar() { FTimer.stop(); }

void TTrackBar::ReadAmounts() {
  FKwotaSkala = FEditSkala ? TrackBarAmount(FEditSkala->text()) : Currency();
  FKwotaRyczalt = FEditRyczalt ? TrackBarAmount(FEditRyczalt->text()) : Currency();
}

void TTrackBar::Update(TEdit* EditSkala, TEdit* EditRyczalt) {
  // Both edits are needed; with one missing the former binding stays as it was.
  if (!EditSkala || !EditRyczalt) return;
  FEditSkala = EditSkala;
  FEditRyczalt = EditRyczalt;
  FTimer.stop();
  ReadAmounts();
  const TTrackBarPosition p = TrackBarPositionOf(FKwotaSkala, FKwotaRyczalt, value());
  // Without this flag setValue would count as a move by the user and rewrite both edits.
  FLockChange = true;
  setEnabled(p.Enabled);
  setValue(p.Position);
  FLockChange = false;
  FFirstTime = true;
}

void TTrackBar::PositionChanged() {
  if (!FEditSkala || !FEditRyczalt) return;
  // A field with a Sumator is not split. Its text is marked with "Suma=" once, and the timer then
  // brings up the message.
  if (HasSumator(FEditSkala) || HasSumator(FEditRyczalt)) {
    for (TEdit* e : {FEditSkala.data(), FEditRyczalt.data()})
      if (HasSumator(e) && !e->text().startsWith(QStringLiteral("Suma=")))
        e->setText(QStringLiteral("Suma=") + e->text());
    FTimer.start();
    return;
  }
  FTimer.stop();
  if (FFirstTime) {
    FFirstTime = false;
    // Focus is taken away before reading, so that whatever the edits do on losing it is finished
    // first.
    FEditSkala->clearFocus();
    FEditRyczalt->clearFocus();
    ReadAmounts();
  }
  // The total comes from the amounts read at the start of the move, so rounding does not add up
  // while dragging. A total of 1000 at position 25 is split into 250 and 750.
  const TTrackBarSplit split = TrackBarSplitOf(FKwotaSkala + FKwotaRyczalt, value());
  FEditSkala->setText(TrackBarAmountText(split.Skala));
  FEditRyczalt->setText(TrackBarAmountText(split.Ryczalt));
  FTimer.start();
}

void TTrackBar::TimerFired() {
  // An empty function counts as a released button.
  if (const auto& held = LeftButtonDown(); held && held()) return;
  // Stopped before the message box opens, as its event loop would otherwise fire the timer again.
  FTimer.stop();
  // Sets the flag on every way out from here, so the next move reads the amounts anew.
  struct TFirst {
    bool& F;
    ~TFirst() { F = true; }
  } first{FFirstTime};
  if (!FEditSkala || !FEditRyczalt) return;
  TZeznawikField* fs = FEditSkala->ZeznawikField();
  TZeznawikField* fr = FEditRyczalt->ZeznawikField();
  if (HasSumator(FEditSkala) || HasSumator(FEditRyczalt)) {
    TMessageBoxForm::Show(this, QGuiApplication::applicationDisplayName(), kSumatorMessage,
                          style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32).toImage(),
                          {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
    return;
  }
  if (!fs || !fr) return;
  const Currency skala = TrackBarAmount(FEditSkala->text());
  const Currency ryczalt = TrackBarAmount(FEditRyczalt->text());
  bool okS = false, okR = false;
  {
    FEditSkala->FLockOnExit = true;
    FEditRyczalt->FLockOnExit = true;
    // A zero amount skips the check and counts as not accepted.
    okS = skala.Raw() != 0 && FEditSkala->ZeznawikControl()->CheckFormulRequire();
    okR = ryczalt.Raw() != 0 && FEditRyczalt->ZeznawikControl()->CheckFormulRequire();
    FEditSkala->FLockOnExit = false;
    FEditRyczalt->FLockOnExit = false;
  }
  uZeznawik::TZeznawik* z = fs->Zeznawik();
  {
    TZeznawikLockScope lock(z);
    const Currency total = skala + ryczalt;
    // If only one side is accepted, it takes the whole total: 750 and 250 become 1000 and an empty
    // text. If neither is, both fields keep their values.
    if (okS && okR) {
      fs->SetAsText(FieldText(skala));
      fr->SetAsText(FieldText(ryczalt));
    } else if (okS) {
      fs->SetAsText(FieldText(total));
      fr->SetAsText(QString());
    } else if (okR) {
      fr->SetAsText(FieldText(total));
      fs->SetAsText(QString());
    }
    for (TEdit* e : {FEditSkala.data(), FEditRyczalt.data()})
      if (e->hasFocus()) e->setText(e->text().remove(QStringLiteral(" zł")));
    fs->SetInputValue(fs->AsText());
    fr->SetInputValue(fr->AsText());
    if (auto* item = dynamic_cast<TZeznawikItem*>(fs->Owner())) item->OnFieldChanged(fs);
  }
  // Called after the lock scope has ended, so the controls are refreshed once for all the writes.
  if (z) z->UpdateControls();
}

}  // namespace uZeznawikControls
