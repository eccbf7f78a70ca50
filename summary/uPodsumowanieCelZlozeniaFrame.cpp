/*
 * Fills the "Cel złożenia" section with one line per supported document and keeps the section as
 * high as its wrapped lines need. FrameCreated walks the settlement's documents; CanCreate looks
 * up the box ids by document class and, where it finds them, creates a line on the flow layout.
 * The line binds its two check boxes, joins the section's list, takes its width and starts the
 * section's one-shot timer. When that fires, CalculateHeight arranges the lines and hands the
 * height to the base frame. A line's destructor reaches back into the section's list, so the lines
 * must go before the section does.
 */
#include "summary/uPodsumowanieCelZlozeniaFrame.h"

#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "summary/uPodsumowanieControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int kLineHeight = 25;
// Fixed for both boxes, so Label1Resize can add their widths without waiting for the row layout.
constexpr int kBoxWidth = 80;

struct TCelBinding {
  const char* Zlozenie;
  const char* Korekta;
};

template <class C>
bool Is(TPITFormul* f) {
  return dynamic_cast<C*>(f) != nullptr;
}

}  // namespace

// ---- flow ----------------------------------------------------------------------------------

int TPodsumowanieFlowLayout::Arrange() {
  // In a width of 600, three children 297 wide and 25 high land at (0,0), (297,0) and (0,25),
  // because 594 + 297 passes 600; the answer is then 50. A child wider than the whole widget still
  // gets a line of its own, without an empty one before it.
  int x = 0, y = 0, line = 0, bottom = 0;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // isHidden is false for a child that merely waits for its parent to be shown, so lines are
    // placed even before the page is visible; isVisible would skip them.
    if (!w || w->isHidden()) continue;
    if (x > 0 && x + w->width() > width()) {
      x = 0;
      y += line;
      line = 0;
    }
    w->move(x, y);
    x += w->width();
    line = std::max(line, w->height());
    bottom = std::max(bottom, y + w->height());
  }
  return bottom;
}

void TPodsumowanieFlowLayout::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Arrange();
}

// ---- the section ---------------------------------------------------------------------------

TPodsumowanieCelZlozeniaFrame::TPodsumowanieCelZlozeniaFrame(QWidget* AOwner, TRozliczenie* Rozliczenie)
    : TPodsumowanieBaseFrame(AOwner), FRozliczenie(Rozliczenie) {
  ItemCaption()->setText(QStringLiteral("Cel złożenia"));
  FFlowLayout1 = new TPodsumowanieFlowLayout(Content());
  FFlowLayout1->setObjectName(QStringLiteral("FlowLayout1"));
  // One shot after 1 ms: the requests of several lines built in a row merge into one
  // CalculateHeight.
  FUpdateHeightTimer = new QTimer(this);
  FUpdateHeightTimer->setSingleShot(true);
  FUpdateHeightTimer->setInterval(1);
  connect(FUpdateHeightTimer, &QTimer::timeout, this, [this] {
    FUpdateHeightTimer->stop();
    CalculateHeight();
  });
}

TPodsumowanieCelZlozeniaFrame::~TPodsumowanieCelZlozeniaFrame() {
  // The lines are frames of their own; they go before the list does.
  const QList<TPodsumowanieCelZlozeniaInternalFrame*> lines = FCelZlozeniaFrameList;
  // Each destructor removes its line from FCelZlozeniaFrameList, hence the walk over a copy.
  for (TPodsumowanieCelZlozeniaInternalFrame* f : lines) delete f;
}

void TPodsumowanieCelZlozeniaFrame::FrameCreated() {
  // Expanded first, since CalculateHeight does nothing in a collapsed section.
  SetExpanded(true);
  if (FRozliczenie) {
    // The result can be dropped: the line is a child of the flow layout and enters the section's
    // list by itself. Documents without bindings give nullptr.
    for (TPITFormul* f : FRozliczenie->ALLPITFormulList()) TPodsumowanieCelZlozeniaInternalFrame::CanCreate(this, f);
  }
  CalculateHeight();
  FTempWidth = width();
}

void TPodsumowanieCelZlozeniaFrame::UpdateHeightTimer() {
  FUpdateHeightTimer->stop();
  FUpdateHeightTimer->start();
}

void TPodsumowanieCelZlozeniaFrame::CalculateHeight() {
  if (!Expanded()) return;
  // The width is set before Arrange because the wrapping depends on it; a content area without a
  // width yet borrows the frame's. A bottom of 50 then gives an expanded height of 50 + 20 = 70.
  FFlowLayout1->setGeometry(0, 0, Content()->width() > 0 ? Content()->width() : width(), FFlowLayout1->height());
  const int bottom = FFlowLayout1->Arrange();
  FFlowLayout1->resize(FFlowLayout1->width(), bottom);
  Content()->resize(Content()->width(), bottom);
  SetHeightInternal(bottom + kTopBarHeight);
}

void TPodsumowanieCelZlozeniaFrame::SetExpanded(bool Value) {
  TPodsumowanieBaseFrame::SetExpanded(Value);
  // Height requests made while collapsed were ignored, so the height is computed anew on
  // expanding.
  if (Value) CalculateHeight();
}

void TPodsumowanieCelZlozeniaFrame::resizeEvent(QResizeEvent* Event) {
  TPodsumowanieBaseFrame::resizeEvent(Event);
  FFlowLayout1->resize(width(), FFlowLayout1->height());
  // The lines wrap into a different number of rows at another width.
  if (std::abs(width() - FTempWidth) > 1) {
    FTempWidth = width();
    UpdateHeightTimer();
  }
}

// ---- one line ------------------------------------------------------------------------------

bool TPodsumowanieCelZlozeniaInternalFrame::Bindings(TPITFormul* f, QString& Zlozenie, QString& Korekta) {
  using namespace dokumenty;
  const TCelBinding* b = nullptr;
  // The paths differ in more than the form name: PIT37 and PIT36 pass through a PIT36PIT37 group,
  // while PIT16A and PIT19A use a prefixed group and "Deklaracji" names. They must match the ids
  // in the document's form, where FrameCreated looks them up.
  static const TCelBinding kPIT37{"PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny",
                                  "PIT37.PIT36PIT37.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT36{"PIT36.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny",
                                  "PIT36.PIT36PIT37.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT36L{"PIT36L.CelZlozenia.ZlozenieZeznania.Logiczny",
                                   "PIT36L.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT38{"PIT38.CelZlozenia.ZlozenieZeznania.Logiczny",
                                  "PIT38.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT39{"PIT39.CelZlozenia.ZlozenieZeznania.Logiczny",
                                  "PIT39.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT28{"PIT28.CelZlozenia.ZlozenieZeznania.Logiczny",
                                  "PIT28.CelZlozenia.KorektaZeznania.Logiczny"};
  static const TCelBinding kPIT16A{"PIT16A.PIT16A_CelZlozenia.ZlozenieDeklaracji.Logiczny",
                                   "PIT16A.PIT16A_CelZlozenia.KorektaDeklaracji.Logiczny"};
  static const TCelBinding kPIT19A{"PIT19A.PIT19A_CelZlozenia.ZlozenieDeklaracji.Logiczny",
                                   "PIT19A.PIT19A_CelZlozenia.KorektaDeklaracji.Logiczny"};
  static const TCelBinding kPITCFC{"PITCFC.CelZlozenia.ZlozenieZeznania.Logiczny",
                                   "PITCFC.CelZlozenia.KorektaZeznania.Logiczny"};
  if (Is<TPIT37>(f)) b = &kPIT37;
  else if (Is<TPIT36>(f)) b = &kPIT36;
  else if (Is<TPIT36L>(f)) b = &kPIT36L;
  else if (Is<TPIT38>(f)) b = &kPIT38;
  else if (Is<TPIT39>(f)) b = &kPIT39;
  else if (Is<TPIT28>(f)) b = &kPIT28;
  else if (Is<TPIT16A>(f)) b = &kPIT16A;
  else if (Is<TPIT19A>(f)) b = &kPIT19A;
  else if (Is<TPITCFC>(f)) b = &kPITCFC;
  if (!b) return false;
  Zlozenie = QString::fromUtf8(b->Zlozenie);
  Korekta = QString::fromUtf8(b->Korekta);
  return true;
}

TPodsumowanieCelZlozeniaInternalFrame* TPodsumowanieCelZlozeniaInternalFrame::CanCreate(
    TPodsumowanieCelZlozeniaFrame* AOwner, TPITFormul* PITFormul) {
  QString z, k;
  if (!AOwner || !PITFormul || !Bindings(PITFormul, z, k)) return nullptr;
  return TPodsumowanieBaseFrame::Create<TPodsumowanieCelZlozeniaInternalFrame>(static_cast<QWidget*>(AOwner), PITFormul);
}

// AOwner is cast without a check, so it must be the section, and PITFormul must not be null. The
// widget parent is the section's flow layout, not the section. The boxes made here join this
// frame's control list.
TPodsumowanieCelZlozeniaInternalFrame::TPodsumowanieCelZlozeniaInternalFrame(QWidget* AOwner, TPITFormul* PITFormul)
    : TPodsumowanieBaseFrame(static_cast<TPodsumowanieCelZlozeniaFrame*>(AOwner)->FlowLayout1()),
      FPodsumowanieCelZlozeniaFrame(static_cast<TPodsumowanieCelZlozeniaFrame*>(AOwner)),
      FPITFormul(PITFormul) {
  resize(297, 45);
  auto* row = new QHBoxLayout(Content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  FLabel1 = new QLabel(Content());
  FLabel1->setObjectName(QStringLiteral("Label1"));
  FLabel1->setTextFormat(Qt::PlainText);
  QFont bold = FLabel1->font();
  bold.setBold(true);
  FLabel1->setFont(bold);
  FLabel1->setText(PITFormul->FormulName().Name + QStringLiteral(": "));
  row->addWidget(FLabel1);
  FZlozenie = new uPodsumowanie::TCheckBox(Content());
  FZlozenie->setObjectName(QStringLiteral("Zlozenie"));
  FZlozenie->setText(QStringLiteral("Złożenie"));
  FZlozenie->setFixedWidth(kBoxWidth);
  row->addWidget(FZlozenie);
  FKorekta = new uPodsumowanie::TCheckBox(Content());
  FKorekta->setObjectName(QStringLiteral("Korekta"));
  FKorekta->setText(QStringLiteral("Korekta"));
  FKorekta->setFixedWidth(kBoxWidth);
  row->addWidget(FKorekta);
  row->addStretch(1);
}

TPodsumowanieCelZlozeniaInternalFrame::~TPodsumowanieCelZlozeniaInternalFrame() {
  FPodsumowanieCelZlozeniaFrame->FCelZlozeniaFrameList.removeOne(this);
}

void TPodsumowanieCelZlozeniaInternalFrame::FrameCreated() {
  TopBar()->hide();
  SetExpanded(true);
  // With the caption bar hidden its 20 pixels are taken off: 45 becomes 25.
  const int h = HeightInternal() - kTopBarHeight;
  SetHeightInternal(h);
  Content()->setGeometry(0, 0, width(), h);
  QString z, k;
  Bindings(FPITFormul, z, k);
  // A document without a transfer form keeps its line, with both boxes unbound.
  if (const TIntf<IDataTransferForm>& form = FPITFormul->DataTransferForm()) {
    FZlozenie->SetDataTransferItem(form->FindItemByAnalytic(z));
    FKorekta->SetDataTransferItem(form->FindItemByAnalytic(k));
  }
  FPodsumowanieCelZlozeniaFrame->FCelZlozeniaFrameList.append(this);
  Label1Resize();
}

void TPodsumowanieCelZlozeniaInternalFrame::resizeEvent(QResizeEvent* Event) {
  TPodsumowanieBaseFrame::resizeEvent(Event);
  // Only the line shows: the content takes the caption bar's place.
  if (TopBar()->isHidden()) Content()->setGeometry(0, 0, width(), height());
}

void TPodsumowanieCelZlozeniaInternalFrame::Label1Resize() {
  // A label 60 wide gives 60 + 80 + 80 + 20 = 240. The new width can change where the section
  // wraps, hence the height request.
  const int w = FLabel1->sizeHint().width() + FZlozenie->width() + FKorekta->width() + 20;
  resize(w, height());
  Content()->setGeometry(0, 0, w, height());
  FPodsumowanieCelZlozeniaFrame->UpdateHeightTimer();
}
