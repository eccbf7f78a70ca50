/*
 * Holds the parts that income topics with a domestic and a foreign variant have in common. On the
 * item side, SetKraj turns a node foreign, and that flag decides the tree caption. On the frame
 * side, a derived topic assembles its layout from the Make functions inside its constructor and
 * ends with FinishCreate, which opens the gate for height computation. From then on ticks and
 * resizes go through UpdateSize to the topic's ComputeSize. Accepting a foreign item first passes
 * the checks object that MakeZagranica creates.
 */
#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

#include "questionnaire/ui/topics/uZeznawikEmeryturaFrame.h"
#include "questionnaire/ui/topics/uZeznawikInneZrodlaFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdplatneZbycieRzeczyFrame.h"
#include "questionnaire/ui/topics/uZeznawikPrawaAutorskieFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikControls;

// --- item ---------------------------------------------------------------------------------------------

TZeznawikZrodloItem::~TZeznawikZrodloItem() {
  // The update handler is keyed by this item, so it has to go before the item does, or the field
  // would call into a destroyed object. After RemoveIntf Kraj is null and there is nothing to
  // detach.
  if (Kraj) Kraj->RemoveOnUpdate(this);
}

// Only forgets the pointers: it deletes no field and leaves FZagranica as it was.
void TZeznawikZrodloItem::ClearFieldRefs() { Kraj = Proporcja = Progresja = Podatek = nullptr; }

// The call is virtual, so a topic that overrides ClearFieldRefs has its own pointers nulled here
// too.
void TZeznawikZrodloItem::RemoveIntf() {
  ClearFieldRefs();
  TZeznawikTopicItem::RemoveIntf();
}

// The flag is set whatever Field is, so a node counts as foreign even when its country field is
// null.
void TZeznawikZrodloItem::SetKraj(TZeznawikField* Field) {
  FZagranica = true;
  Kraj = Field;
  WatchZagranicaKraj(this, Kraj);
}

// The flag decides, not Kraj, which is null once ClearFieldRefs has run.
QString TZeznawikZrodloItem::GetTreeItemCaption() {
  return FZagranica ? ZagranicaTreeItemCaption(this, Kraj) : TZeznawikTopicItem::GetTreeItemCaption();
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikZrodloFrame::TZeznawikZrodloFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // FAfterCreate is still false, so this resize cannot lead to ComputeSize, which is pure virtual
  // at this stage.
  resize(680, 200);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 4);
  body->setSpacing(4);
}

TZeznawikZrodloFrame::~TZeznawikZrodloFrame() = default;

TZeznawikZrodloItem* TZeznawikZrodloFrame::ZrodloItem() const {
  return dynamic_cast<TZeznawikZrodloItem*>(ZeznawikItem());
}

// Without an item, or with one of another type, the frame counts as domestic.
bool TZeznawikZrodloFrame::Zagranica() const {
  TZeznawikZrodloItem* item = ZrodloItem();
  return item && item->Zagranica();
}

QWidget* TZeznawikZrodloFrame::MakeZagranica(QWidget* Parent) {
  FZagranicaBlock = MakeZeznawikZagranicaBlock(Parent, 1);
  // The frame's body has its margins already.
  FZagranicaBlock.Layout->layout()->setContentsMargins(0, 2, 0, 2);
  Kraj = FZagranicaBlock.Kraj;
  Kraj->setObjectName(QStringLiteral("Kraj"));
  Proporcja = FZagranicaBlock.Proporcja;
  Proporcja->setObjectName(QStringLiteral("Proporcja"));
  Progresja = FZagranicaBlock.Progresja;
  Progresja->setObjectName(QStringLiteral("Progresja"));
  LabelUnikaniePomoc = FZagranicaBlock.LabelUnikaniePomoc;
  MetodaHelpButton = FZagranicaBlock.HelpButton;
  // Ticking a method changes which controls the topic shows.
  Proporcja->OnChange = [this](TCheckBox*) { UpdateSize(); };
  Progresja->OnChange = [this](TCheckBox*) { UpdateSize(); };
  // Exists only in topics that called MakeZagranica, which is why AcceptButtonClick tests the
  // pointer.
  FZagranicaChecks = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);
  // The tax paid abroad goes where the topic puts it (TakePodatek).
  FZagranicaBlock.PodatekRow->hide();
  return FZagranicaBlock.Layout;
}

// Needs the row that MakeZagranica left hidden in the block; the widgets are moved, not made anew,
// and the three references hand them to the topic.
QWidget* TZeznawikZrodloFrame::MakePodatek(QWidget* Parent, TEdit*& Edit, QLabel*& Label, TLabel*& Link) {
  QWidget* row = FZagranicaBlock.PodatekRow;
  row->setParent(Parent);
  auto* v = static_cast<QBoxLayout*>(row->layout());
  v->setContentsMargins(0, 0, 0, 0);
  // In a narrow block the link goes under its caption.
  if (QLayoutItem* first = v->itemAt(0); first && first->layout()) {
    // The caption is a nested layout at index 0. Its label and link are taken out and inserted at
    // 0 and 1 of the vertical layout, which pushes the emptied caption to index 2 and the amount
    // below it.
    QLayout* caption = first->layout();
    caption->removeWidget(FZagranicaBlock.PodatekLabel);
    caption->removeWidget(FZagranicaBlock.PodatekLink);
    v->insertWidget(0, FZagranicaBlock.PodatekLabel);
    v->insertWidget(1, FZagranicaBlock.PodatekLink);
  }
  v->addStretch(1);
  // The row was hidden explicitly, and setParent hides a widget as well, so it must be shown
  // again.
  row->show();
  FZagranicaBlock.PodatekLabel->setWordWrap(true);
  FZagranicaBlock.Podatek->setObjectName(QStringLiteral("Podatek"));
  // Lifts the width limits so that the edit follows the width of its new parent.
  FZagranicaBlock.Podatek->setMinimumWidth(0);
  FZagranicaBlock.Podatek->setMaximumWidth(QWIDGETSIZE_MAX);
  Edit = FZagranicaBlock.Podatek;
  Label = FZagranicaBlock.PodatekLabel;
  Link = FZagranicaBlock.PodatekLink;
  return row;
}


QWidget* TZeznawikZrodloFrame::MakePrzychodKoszty(QWidget* Parent, QLabel*& PrzychodLabel, QLabel*& KosztyLabel,
                                                  TEdit*& Przychod, TEdit*& Koszty) {
  auto* block = new QWidget(Parent);
  // Of the 280, the right margin takes 10 and the gap between the columns 10, leaving 260 for the
  // two edits.
  block->setFixedWidth(280);
  auto* g = new QGridLayout(block);
  g->setContentsMargins(0, 0, 10, 0);
  g->setHorizontalSpacing(10);
  PrzychodLabel = ZeznawikPlainLabel(QStringLiteral("Przychód"), block);
  KosztyLabel = ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodu"), block);
  Przychod = new TEdit(block);
  Przychod->setObjectName(QStringLiteral("Przychod"));
  Koszty = new TEdit(block);
  Koszty->setObjectName(QStringLiteral("Koszty"));
  g->addWidget(PrzychodLabel, 0, 0);
  g->addWidget(KosztyLabel, 0, 1);
  g->addWidget(Przychod, 1, 0);
  g->addWidget(Koszty, 1, 1);
  return block;
}

TZeznawikZrodloFrame::TSpeedButton* TZeznawikZrodloFrame::MakeSkladkiButton(QWidget* Parent, QWidget*& Rectangle) {
  auto* r = new TZeznawikButtonRectangle(Parent, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  r->setFixedSize(r->sizeHint());
  Rectangle = r;
  r->Button()->setObjectName(QStringLiteral("Skladki"));
  r->Button()->OnClick = [this] { SkladkiClick(); };
  return r->Button();
}

// Unlike the contributions button, this one gets no OnClick here; the topic assigns its own to the
// returned button.
TZeznawikZrodloFrame::TSpeedButton* TZeznawikZrodloFrame::MakeZaliczkiButton(QWidget* Parent, QWidget*& Rectangle) {
  auto* r = new TZeznawikButtonRectangle(Parent, QStringLiteral("Zaliczki"));
  r->setFixedSize(r->sizeHint());
  Rectangle = r;
  r->Button()->setObjectName(QStringLiteral("Zaliczki"));
  return r->Button();
}

void TZeznawikZrodloFrame::BindZagranica(TZeznawikField* KrajField, TZeznawikField* ProporcjaField,
                                         TZeznawikField* ProgresjaField) {
  // MakeZagranica sets the three controls together, so testing Kraj covers the boxes too.
  if (!Kraj) return;
  Kraj->SetZeznawikField(KrajField);
  Proporcja->SetZeznawikField(ProporcjaField);
  Progresja->SetZeznawikField(ProgresjaField);
}

bool TZeznawikZrodloFrame::ProporcjaChecked() const { return Proporcja && Proporcja->isChecked(); }

void TZeznawikZrodloFrame::SkladkiClick() {
  TZeznawikItem* item = ZeznawikItem();
  uZeznawik::TZeznawik* z = item ? item->Zeznawik() : nullptr;
  if (z) z->ShowSkladkiZUS(item, uZeznawik::TSkladkiZUSFocusType::Skala);
}

// Call it last in the topic's constructor: it runs ComputeSize at once, so the widgets that reads
// must exist.
void TZeznawikZrodloFrame::FinishCreate() {
  FAfterCreate = true;
  UpdateSize();
}

void TZeznawikZrodloFrame::NumberZrodloControls() {
  int tag = 0;
  // Skipped buttons use up no number: edit, accept button, edit gives 1, none, 2.
  for (QWidget* w : FControlList)
    if (w != AcceptButton() && w != CancelButton()) w->setProperty("Tag", ++tag);
}

void TZeznawikZrodloFrame::AcceptButtonClick() {
  // A failed check returns before the base call, so the item is not accepted.
  if (Zagranica() && FZagranicaChecks && !FZagranicaChecks->Check()) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

void TZeznawikZrodloFrame::UpdateSize() {
  // ComputeSize may resize the frame, and resizeEvent comes back here; the nested call is dropped,
  // not queued, so one run of ComputeSize must reach the final layout.
  if (!FAfterCreate || FInUpdateSize) return;
  FInUpdateSize = true;
  ComputeSize();
  FInUpdateSize = false;
}

void TZeznawikZrodloFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  UpdateSize();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikZrodla() {
  RegisterZeznawikEmerytura();
  RegisterZeznawikPrawaAutorskie();
  RegisterZeznawikOdplatneZbycieRzeczy();
  RegisterZeznawikInneZrodla();
}

void UnregisterZeznawikZrodla() {
  // Keep this list in step with the registrations above; a topic added to one belongs in the
  // other.
  for (const char* c : {"TZeznawikEmeryturaCollection", "TZeznawikPrawaAutorskieCollection",
                        "TZeznawikOdplatneZbycieRzeczyCollection", "TZeznawikInneZrodlaCollection"})
    UnregisterZeznawikTopic(QString::fromLatin1(c));
}
