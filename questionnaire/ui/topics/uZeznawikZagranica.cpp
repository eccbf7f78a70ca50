#include "questionnaire/ui/topics/uZeznawikZagranica.h"

#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include <QCheckBox>
#include <QPointer>

using uZeznawikControls::TEdit;
using uZeznawikControls::TZeznawikGlow;

bool IsZagranicaKrajValid(const QString& Kraj) {
  const QString k = Kraj.trimmed();
  return !k.isEmpty() && k.toUpper() != QStringLiteral("POLSKA");
}

std::unique_ptr<TZeznawikGlow> MakeZeznawikCheckBoxGlow(TZeznawikBaseFrame* Frame, QWidget* Box) {
  if (!Box) return nullptr;
  QPointer<TZeznawikBaseFrame> frame(Frame);
  return std::make_unique<TZeznawikGlow>(
      Box, [frame] { return frame && frame->LoopAcceptedAnimation(); }, TZeznawikGlow::kCheckBoxColor);
}

TZeznawikZagranica::TZeznawikZagranica(TZeznawikBaseFrame* Frame, TEdit* Kraj, QCheckBox* Proporcja,
                                       QCheckBox* Progresja)
    : FFrame(Frame), FKraj(Kraj), FProporcja(Proporcja), FProgresja(Progresja) {}

TZeznawikZagranica::~TZeznawikZagranica() = default;

bool TZeznawikZagranica::CheckKraj() {
  if (!FKraj || IsZagranicaKrajValid(FKraj->text())) return true;
  FKraj->SetLoopGlowAnimation(true);
  FKraj->StartGlowAnimation();
  return false;
}

bool TZeznawikZagranica::CheckMetoda() {
  const bool proporcja = FProporcja && FProporcja->isChecked();
  const bool progresja = FProgresja && FProgresja->isChecked();
  if (proporcja || progresja) return true;
  Pulse(FProporcjaGlow, FProporcja);
  Pulse(FProgresjaGlow, FProgresja);
  return false;
}

void TZeznawikZagranica::ReportKraj() {
  if (!FKraj) return;
  // The edit keeps pulsing while the warning is up.
  if (!FFrame || !FFrame->LoopAcceptedAnimation()) ShowKrajEmptyMessage(FKraj->text());
  FKraj->StopGlowAnimation();
}

bool TZeznawikZagranica::Check() {
  const bool kraj = CheckKraj();
  const bool metoda = CheckMetoda();
  if (!kraj) ReportKraj();
  return kraj && metoda;
}

void TZeznawikZagranica::ShowPodatek(std::initializer_list<QWidget*> Widgets) const {
  const bool visible = FProporcja && FProporcja->isChecked();
  for (QWidget* w : Widgets)
    if (w) w->setVisible(visible);
}

void TZeznawikZagranica::Pulse(std::unique_ptr<TZeznawikGlow>& Glow, QCheckBox* Box) {
  if (!Box) return;
  if (!Glow) Glow = MakeZeznawikCheckBoxGlow(FFrame, Box);
  Glow->Start();
}

QString ZagranicaTreeItemCaption(TZeznawikItem* Item, TZeznawikField* Kraj) {
  TZeznawikCollection* c = Item ? Item->Collection() : nullptr;
  QString s = c ? c->GetTreeItemCaption() : QString();
  const QString kraj = Kraj ? Kraj->AsText().trimmed() : QString();
  if (!kraj.isEmpty()) s += QStringLiteral("\r\n") + kraj;
  return s;
}

void WatchZagranicaKraj(TZeznawikItem* Item, TZeznawikField* Kraj) {
  if (!Item || !Kraj) return;
  Kraj->RemoveOnUpdate(Item);
  Kraj->AddOnUpdate(Item, [Item](TZeznawikBaseClass*) { Item->UpdateTreeItemCaption(); });
}
