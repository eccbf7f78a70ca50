/*
 * Backs the frames of foreign income items with acceptance checks, ready-built controls and tree
 * captions. TZeznawikZagranica works on the text and ticks now in the controls, not on stored
 * answers, and signals a failure by glows before any warning appears. The block builder only
 * creates and lays out the controls; showing the tax row is left to ShowPodatek and following the
 * country to WatchZagranicaKraj, so a frame has to call these itself. The gradient button paints
 * its own background and lays an invisible button over its captions.
 */
#include "questionnaire/ui/topics/uZeznawikZagranica.h"

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using uZeznawikControls::TZeznawikGlow;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

void SetTag(QWidget* W, int Tag) { W->setProperty("Tag", Tag); }

}  // namespace

// Trimming and upper-casing serve the comparison alone. " Polska " becomes "POLSKA" and fails,
// blanks fail as empty, and "Niemcy" passes; no list of countries is consulted.
bool IsZagranicaKrajValid(const QString& Kraj) {
  const QString k = Kraj.trimmed();
  return !k.isEmpty() && k.toUpper() != QStringLiteral("POLSKA");
}

// The callback holds the frame through a QPointer, so once the frame is destroyed it answers false
// instead of reading a dead object.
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

// A frame without a country edit passes. After a failure the edit goes on glowing until ReportKraj
// stops it, so a caller that uses this check alone has to call ReportKraj too.
bool TZeznawikZagranica::CheckKraj() {
  if (!FKraj || IsZagranicaKrajValid(FKraj->text())) return true;
  FKraj->SetLoopGlowAnimation(true);
  FKraj->StartGlowAnimation();
  return false;
}

// One tick is enough and two also pass. A missing box counts as unticked and Pulse skips it.
bool TZeznawikZagranica::CheckMetoda() {
  const bool proporcja = FProporcja && FProporcja->isChecked();
  const bool progresja = FProgresja && FProgresja->isChecked();
  if (proporcja || progresja) return true;
  Pulse(FProporcjaGlow, FProporcja);
  Pulse(FProgresjaGlow, FProgresja);
  return false;
}

// Without a frame the acceptance counts as a single one, so the warning is shown.
void TZeznawikZagranica::ReportKraj() {
  if (!FKraj) return;
  // The edit keeps pulsing while the warning is up.
  if (!FFrame || !FFrame->LoopAcceptedAnimation()) ShowKrajEmptyMessage(FKraj->text());
  FKraj->StopGlowAnimation();
}

// Both results are stored before they are combined. Joining the calls directly with && would skip
// the method check after a wrong country, and the boxes would not pulse.
bool TZeznawikZagranica::Check() {
  const bool kraj = CheckKraj();
  const bool metoda = CheckMetoda();
  if (!kraj) ReportKraj();
  return kraj && metoda;
}

// The order of the conditions matters: CheckKraj starts a glow when it fails, so it is reached
// last, after items without a topic collection and Polish ones have already passed.
bool TZeznawikZagranica::CheckKrajOf(TZeznawikItem* Item) {
  auto* c = Item ? dynamic_cast<TZeznawikTopicCollection*>(Item->Collection()) : nullptr;
  if (!c || c->Polska() || CheckKraj()) return true;
  ReportKraj();
  return false;
}

// Reads the tick at the moment of the call, so it has to be called again whenever the box changes.
// Null widgets are skipped, and without the box everything is hidden.
void TZeznawikZagranica::ShowPodatek(std::initializer_list<QWidget*> Widgets) const {
  const bool visible = FProporcja && FProporcja->isChecked();
  for (QWidget* w : Widgets)
    if (w) w->setVisible(visible);
}

// Glow refers to the member that belongs to Box, so the object made at the first failure is kept
// and restarted at later ones.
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
  // Removing the item's earlier handler first keeps a repeated call from leaving two. The new
  // handler holds the item by raw pointer, so it must be taken back before the item is freed if
  // the field lives longer.
  Kraj->RemoveOnUpdate(Item);
  Kraj->AddOnUpdate(Item, [Item](TZeznawikBaseClass*) { Item->UpdateTreeItemCaption(); });
}

// --- the foreign block -------------------------------------------------------------------------------

void SetZeznawikHelpButtonLook(TZwkSpeedButton* Button) {
  if (!Button) return;
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  if (!info.isNull())
    Button->AssignBitmap(info);
  else
    Button->setText(QStringLiteral("i"));
  Button->SetHint(QStringLiteral("Pomoc merytoryczna"));
}

TZwkSpeedButton* ZeznawikTopicHelpButton(QWidget* Parent, const QString& ElementId, const QString& Name) {
  auto* b = new TZwkSpeedButton(Parent);
  if (!Name.isEmpty()) b->setObjectName(Name);
  b->setText(QStringLiteral("H"));
  b->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"), ElementId);
  // Comes after the text is set: when the icon cannot be loaded, this call replaces "H" with "i",
  // and in the reverse order "H" would remain.
  SetZeznawikHelpButtonLook(b);
  return b;
}

// The caller must keep four consecutive tags free: with FirstTag 10 the country gets 10, the two
// methods 11 and 12, and the tax 13.
TZeznawikZagranicaBlock MakeZeznawikZagranicaBlock(QWidget* Parent, int FirstTag) {
  TZeznawikZagranicaBlock b;
  b.Layout = new QWidget(Parent);
  auto* v = new QVBoxLayout(b.Layout);
  v->setContentsMargins(10, 4, 10, 4);
  v->setSpacing(3);

  b.KrajLabel = ZeznawikPlainLabel(QStringLiteral("Kraj"), b.Layout, true);
  v->addWidget(b.KrajLabel);
  b.Kraj = new TEdit(b.Layout);
  // Leaves Poland out of the offered list, in line with IsZagranicaKrajValid; typed text still
  // needs that check.
  b.Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
  b.Kraj->setMinimumWidth(250);
  SetTag(b.Kraj, FirstTag);
  auto* krajRow = new QHBoxLayout;
  krajRow->addWidget(b.Kraj);
  krajRow->addStretch(1);
  v->addLayout(krajRow);

  auto* metoda = new QHBoxLayout;
  b.MetodaLabel = ZeznawikPlainLabel(QStringLiteral("Metoda unikania podwójnego opodatkowania "), b.Layout, true);
  metoda->addWidget(b.MetodaLabel);
  b.HelpButton = new TZwkSpeedButton(b.Layout);
  b.HelpButton->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                            QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"));
  SetZeznawikHelpButtonLook(b.HelpButton);
  metoda->addWidget(b.HelpButton);
  b.LabelUnikaniePomoc = ZeznawikLinkLabel(QStringLiteral("Pomoc w wyborze >"), b.Layout);
  b.LabelUnikaniePomoc->AddHelpMenu(uZeznawikControls::htResourceHTML2,
                                    QStringLiteral("O unikaniu podwójnego opodatkowania"),
                                    QStringLiteral("UmowyOUnikaniu_ZIP"), QStringLiteral("IndexUPO.html"));
  metoda->addWidget(b.LabelUnikaniePomoc);
  metoda->addStretch(1);
  v->addLayout(metoda);
  auto* boxes = new QHBoxLayout;
  b.Proporcja = new TCheckBox(b.Layout);
  b.Proporcja->setText(QStringLiteral("Odliczenia proporcjonalnego"));
  SetTag(b.Proporcja, FirstTag + 1);
  b.Progresja = new TCheckBox(b.Layout);
  b.Progresja->setText(QStringLiteral("Wyłączenia z progresją"));
  SetTag(b.Progresja, FirstTag + 2);
  boxes->addWidget(b.Proporcja);
  boxes->addSpacing(20);
  boxes->addWidget(b.Progresja);
  boxes->addStretch(1);
  v->addLayout(boxes);

  // Label, link and edit share one parent widget, so hiding this row removes all three and its
  // space from the layout together.
  b.PodatekRow = new QWidget(b.Layout);
  auto* pv = new QVBoxLayout(b.PodatekRow);
  pv->setContentsMargins(0, 4, 0, 0);
  pv->setSpacing(2);
  auto* caption = new QHBoxLayout;
  b.PodatekLabel =
      ZeznawikPlainLabel(QStringLiteral("Podatek zapłacony za granicą od dochodów, o których mowa w"), b.PodatekRow);
  b.PodatekLink = ZeznawikLinkLabel(QStringLiteral("art. 27 ust. 9 i 9a ustawy"), b.PodatekRow);
  b.PodatekLink->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                             QStringLiteral("{7332CB54-977A-429C-AA01-CE33B9E84448}"));
  caption->addWidget(b.PodatekLabel);
  caption->addWidget(b.PodatekLink);
  caption->addStretch(1);
  pv->addLayout(caption);
  b.Podatek = new TEdit(b.PodatekRow);
  b.Podatek->setFixedWidth(150);
  SetTag(b.Podatek, FirstTag + 3);
  pv->addWidget(b.Podatek);
  v->addWidget(b.PodatekRow);
  return b;
}

// --- the gradient buttons ----------------------------------------------------------------------------

TZeznawikButtonRectangle::TZeznawikButtonRectangle(QWidget* Parent, const QString& Caption, const QString& Caption2)
    : QWidget(Parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(6, 3, 6, 3);
  v->setSpacing(0);
  auto* first = ZeznawikPlainLabel(Caption, this, true);
  first->setAlignment(Qt::AlignCenter);
  v->addWidget(first);
  if (!Caption2.isEmpty()) {
    auto* second = ZeznawikPlainLabel(Caption2, this, true);
    second->setAlignment(Qt::AlignCenter);
    QPalette p = second->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    second->setPalette(p);
    v->addWidget(second);
  }
  // The button stays outside the layout and covers the labels, so a click anywhere on the
  // rectangle reaches it. The transparent style lets the gradient and captions show through.
  FButton = new TZwkSpeedButton(this);
  FButton->setAutoRaise(true);
  FButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
  FButton->setCursor(Qt::PointingHandCursor);
  FButton->raise();
}

// The layout's size with a floor of 90 by 40: captions needing 60 by 28 give 90 by 40, while 120
// by 45 stays as it is.
QSize TZeznawikButtonRectangle::sizeHint() const {
  const QSize s = layout()->sizeHint();
  return {std::max(s.width(), 90), std::max(s.height(), 40)};
}

void TZeznawikButtonRectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), SetDefaultGradient());
  p.setPen(QColor(0xA9, 0xA9, 0xA9));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the given size, so the
  // rectangle is shrunk by one; otherwise those two edges would be clipped.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// No layout manages the button, so it is stretched over the whole widget here at each resize.
void TZeznawikButtonRectangle::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FButton->setGeometry(rect());
  FButton->raise();
}
