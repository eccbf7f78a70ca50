/*
 * Builds the small frame with two check boxes and ties it to a state object that holds the rule
 * for its visibility. A toggled box is reported to the state, and the state answers through two
 * callbacks that set the boxes and show or hide the frame. CreatePIT11A40AFrame decides whether a
 * page gets a frame and passes a new one on for placing.
 */
#include "shell/settlement/uPIT11A40A_W1Frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The program's own small picture: a form sheet with one title struck out.
QPixmap StrikeOutPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x60, 0x90), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 2.5, 21, 27));
  p.setPen(QPen(QColor(0x80, 0x90, 0xA8), 1.5));
  for (int y : {16, 20, 24}) p.drawLine(QPointF(9, y), QPointF(23, y));
  p.setPen(QPen(QColor(0x20, 0x30, 0x50), 2));
  p.drawLine(QPointF(9, 9), QPointF(23, 9));
  // Drawn last so that it lies over the title line, which it crosses in the middle, at (16, 9).
  p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
  p.drawLine(QPointF(7, 11), QPointF(25, 7));
  return pixmap;
}

}  // namespace

TPIT11A40A_W1Frame::TPIT11A40A_W1Frame(QWidget* AOwner, const std::vector<IFormulFieldControl*>& ControlList)
    : QFrame(AOwner) {
  setObjectName(QStringLiteral("PIT11A40A_W1Frame"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(StrikeOutPicture());
  PIT40A = new QCheckBox(QStringLiteral("PIT-11A"), this);
  PIT40A->setObjectName(QStringLiteral("PIT40A"));
  PIT11A = new QCheckBox(QStringLiteral("PIT-40A"), this);
  PIT11A->setObjectName(QStringLiteral("PIT11A"));

  auto* boxes = new QVBoxLayout;
  boxes->addWidget(PIT40A);
  boxes->addWidget(PIT11A);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(Image1);
  layout->addLayout(boxes);

  connect(PIT40A, &QCheckBox::toggled, this, [this] { PIT40AChange(PIT40A); });
  connect(PIT11A, &QCheckBox::toggled, this, [this] { PIT11AChange(PIT11A); });

  // FState is still null while the state's constructor runs, so a box toggled from there is not
  // reported back; the handlers test for that. The visibility callback calls QFrame::setVisible
  // directly, because the override would drop v and ask the state again.
  FState = std::make_unique<TPIT11A40A_W1State>(
      ControlList, TPIT11A40A_W1State::TView{[this](bool a, bool b) {
                                               PIT40A->setChecked(a);
                                               PIT11A->setChecked(b);
                                             },
                                             [this](bool v) { QFrame::setVisible(v); }});
}

TPIT11A40A_W1Frame::~TPIT11A40A_W1Frame() = default;

// Without a state the frame stays hidden.
void TPIT11A40A_W1Frame::setVisible(bool) { QFrame::setVisible(FState && FState->Visible()); }

void TPIT11A40A_W1Frame::PIT40AChange(QCheckBox* Sender) {
  if (FState && Sender) FState->PIT40AChange(Sender->isChecked());
}

void TPIT11A40A_W1Frame::PIT11AChange(QCheckBox* Sender) {
  if (FState && Sender) FState->PIT11AChange(Sender->isChecked());
}

TPIT11A40A_W1Frame* CreatePIT11A40AFrame(QWidget* Page, const TPITFormul* Document, int PageNumber,
                                         bool FormulThreadRender,
                                         const std::vector<IFormulFieldControl*>& ControlList,
                                         const std::function<void(QWidget* Control, int X, int Y)>& AddExtraControl) {
  if (!PIT11A40AFrameWanted(Document, PageNumber, FormulThreadRender)) return nullptr;
  auto* frame = new TPIT11A40A_W1Frame(Page, ControlList);
  // The argument has no effect: the call applies the frame's rule once, so the frame may well be
  // shown by it. Done before registering, so the callback gets a frame whose visibility is
  // settled. The page owns the frame as its Qt parent.
  frame->setVisible(false);
  if (AddExtraControl) AddExtraControl(frame, kPIT11A40AFrameX, kPIT11A40AFrameY);
  return frame;
}
