/*
 * Runs a guide as a modal dialog whose steps slide in and out between a title and a button bar.
 * The steps stand in a queue that owns them: Next validates the current step, asks it for the
 * class of the following one, builds that and slides to it, while Back slides to the previous
 * queue entry. While a slide runs, requests to create or show a step are refused. The wording of
 * labels depends on the person the guide is for and is rebuilt from a template kept on each label.
 */
#include "help/ui/uPrzewodnikCustomForm.h"

#include "help/ui/uPrzewodnikDataModule.h"
#include "platform/ui/ProgramResourceImages.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShowEvent>

// ---- wording ------------------------------------------------------------------------------------------------

namespace {

const char kTemplate[] = "przewodnikTemplate";

// Rewords from the stored template, not from the text on show, so repeated calls with different
// kinds never build on an earlier result. A label without a template gets its present text as one;
// after that, a plain setText is overwritten by the next rewording.
void ApplyTo(QLabel* label, TKogoPrzewodnik kind) {
  QVariant t = label->property(kTemplate);
  if (!t.isValid()) {
    t = label->text();
    label->setProperty(kTemplate, t);
  }
  // A picture label (text "") keeps its picture: setting a text would drop it.
  const QString shown = ReplacePodatnikWords(t.toString(), kind);
  if (label->text() != shown) label->setText(shown);
}

}  // namespace

void SetPrzewodnikLabelText(QLabel* label, const QString& text, TKogoPrzewodnik kind) {
  if (!label) return;
  // The raw text becomes the new template, so a later change of the kind starts from it.
  label->setProperty(kTemplate, text);
  label->setText(ReplacePodatnikWords(text, kind));
}

void ApplyPrzewodnikWording(QWidget* owner, TKogoPrzewodnik kind) {
  for (QObject* child : owner->children()) {
    // The order of the casts matters: frames and labels are widgets too, so the general widget
    // case must come last. A frame is handed the kind through its own setter, which stores it and
    // then calls back here for its children.
    if (auto* frame = qobject_cast<TPrzewodnikCustomFrame*>(child)) {
      frame->SetKogoPrzewodnik(kind);
    } else if (auto* label = qobject_cast<QLabel*>(child)) {
      ApplyTo(label, kind);
      ApplyPrzewodnikWording(label, kind);
    } else if (auto* widget = qobject_cast<QWidget*>(child)) {
      ApplyPrzewodnikWording(widget, kind);
    }
  }
}

// ---- the step -----------------------------------------------------------------------------------------------

TPrzewodnikCustomFrame::TPrzewodnikCustomFrame(QWidget* owner) : QFrame(owner) {
  // CreateNextFrame reads this size as the room the step needs, so a step that needs more has to
  // resize itself in its constructor.
  resize(kDesignWidth, kDesignHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  Rectangle1 = new QFrame(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setAutoFillBackground(true);
  Rectangle1->setPalette(pal);
  Rectangle1->setGeometry(0, 0, kDesignWidth, kDesignHeight);
  Rectangle1->lower();
}

void TPrzewodnikCustomFrame::SetKogoPrzewodnik(TKogoPrzewodnik value) {
  // Kept for labels whose text is set later through SetLabel.
  FKogoPrzewodnik = value;
  ApplyPrzewodnikWording(this, value);
}

void TPrzewodnikCustomFrame::Changed() {
  if (OnChange) OnChange(this);
}

QLabel* TPrzewodnikCustomFrame::AddLabel(const QString& text, int x, int y, int w, int h, int pointSize, bool bold,
                                         const QColor& color) {
  auto* label = new QLabel(this);
  QFont f = label->font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  label->setFont(f);
  if (color.isValid()) label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  label->setGeometry(x, y, w, h);
  // Goes through SetLabel so that the template is recorded. A label added in a step's constructor
  // is reworded when CreateNextFrame hands over the dialog's kind.
  SetLabel(label, text);
  return label;
}

void TPrzewodnikCustomFrame::SetLabel(QLabel* label, const QString& text) {
  SetPrzewodnikLabelText(label, text, FKogoPrzewodnik);
}

void TPrzewodnikCustomFrame::ShowWarning(const QString& Text) {
  QImage warning;
  try {
    warning = LoadResourceBitmap(QStringLiteral("Warning_PNG"));
  } catch (...) {
    // Without the program's icons the box shows no picture.
  }
  TMessageBoxForm::Show(MessageBoxMainWindow(), QStringLiteral("Przewodnik"), Text, warning,
                        {TMessageBoxButton::Create(QStringLiteral("Ok"), false, false, true)});
}

// ---- the dialog ---------------------------------------------------------------------------------------------

TPrzewodnikCustomForm::TPrzewodnikCustomForm(QWidget* owner) : QDialog(owner) {
  setModal(true);
  // The dialog is still hidden, so Qt holds the resize event back until it is shown; Layout would
  // otherwise use a title and buttons that do not exist yet.
  resize(kDesignClientWidth, kDesignClientHeight);

  l_TITLE = AddTitleLabel(QStringLiteral("l_TITLE"), 16);
  l_TITLE->setText(QStringLiteral("---"));

  pBottom = new QWidget(this);
  pBottom->setObjectName(QStringLiteral("pBottom"));
  const auto button = [this](const QString& text, int width, int image, const char* name) {
    auto* b = new QPushButton(text, pBottom);
    b->setObjectName(QLatin1String(name));
    b->resize(width, 26);
    b->setIcon(PrzewodnikIcon(image));
    // Stops Enter in a step's field from pressing one of these buttons as the dialog's default.
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #909090; border-radius: 3px; "
                                    "background: #F4F4F4; padding: 0 4px; } "
                                    "QPushButton:hover { background: #E6F0E6; }"));
    return b;
  };
  bCancel = button(QStringLiteral("Porzuć"), 81, TPrzewodnikDataModule::kCross, "bCancel");
  bNext = button(QStringLiteral("Dalej"), 83, TPrzewodnikDataModule::kArrowRight, "bNext");
  bPrev = button(QStringLiteral("Wstecz"), 81, TPrzewodnikDataModule::kArrowLeft, "bPrev");
  connect(bNext, &QPushButton::clicked, this, [this] { bNextClick(); });
  connect(bPrev, &QPushButton::clicked, this, [this] { bPrevClick(); });
  connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });

  // The watermark lies over the steps and lets every click through.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image1->setAlignment(Qt::AlignCenter);
  if (TPrzewodnikDataModule* m = PrzewodnikDataModule()) Image1->setPixmap(QPixmap::fromImage(m->Watermark()));
  auto* opacity = new QGraphicsOpacityEffect(Image1);
  opacity->setOpacity(0.05);
  Image1->setGraphicsEffect(opacity);
  Image1->raise();

  // The property is found by name at run time, so this string must match the declared property.
  FrameAnim = new QPropertyAnimation(this, "FrameAnimPosition", this);
  FrameAnim->setDuration(kSlideMs);
  FrameAnim->setEasingCurve(QEasingCurve::Linear);
  connect(FrameAnim, &QPropertyAnimation::finished, this, [this] { FrameAnimFinish(); });
  // During construction this is the base version; an override in a derived form does not run from
  // here.
  Layout();
}

TPrzewodnikCustomForm::~TPrzewodnikCustomForm() {
  // The slide is stopped and the frame pointers are cleared before the queue deletes the frames
  // they point to.
  FrameAnim->stop();
  FNextFrame = nullptr;
  FCurrentFrame = nullptr;
  FFrameQueue.clear();
}

QLabel* TPrzewodnikCustomForm::AddTitleLabel(const QString& name, int pixels) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  QFont f(QStringLiteral("Verdana"));
  f.setPixelSize(pixels);
  f.setBold(true);
  label->setFont(f);
  label->setStyleSheet(QStringLiteral("color: #006400;"));  // dark green
  return label;
}

void TPrzewodnikCustomForm::SetTitle(const QString& text) {
  SetPrzewodnikLabelText(l_TITLE, text, FKogoPrzewodnik);
  // A new text can change the title's height, and with it the top of the step area.
  Layout();
}

// QRect::bottom() is top + height - 1, hence the + 1; the 5 is the gap below the title. A title at
// y = 5 with height 20 gives 30.
int TPrzewodnikCustomForm::TitleBottom() const { return l_TITLE->geometry().bottom() + 1 + 5; }

QRect TPrzewodnikCustomForm::FrameArea() const {
  const int top = TitleBottom();
  return QRect(0, top, width(), std::max(0, height() - top - kBottomHeight));
}

// Unlike FrameArea, this uses fixed margins and does not depend on the title. It places the
// watermark and decides how far the dialog must grow for a step.
QRect TPrzewodnikCustomForm::ContentArea() const {
  return QRect(0, kContentTop, width(), std::max(0, height() - kContentTop - kContentBottom));
}

void TPrzewodnikCustomForm::Layout() {
  const int w = width(), h = height();
  const int titleHeight = l_TITLE->wordWrap() ? l_TITLE->heightForWidth(w - 30) : l_TITLE->sizeHint().height();
  // The title is placed first, because FrameArea at the end is measured from its bottom edge.
  l_TITLE->setGeometry(15, 5, w - 30, std::max(titleHeight, l_TITLE->sizeHint().height()));
  pBottom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
  bPrev->move(16, 7);
  // Cancel and Next keep their distance from the right edge: x = 344 and 456 at the design width,
  // 444 and 556 when the dialog is 100 pixels wider.
  bCancel->move(w - (kDesignClientWidth - 344), 7);
  bNext->move(w - (kDesignClientWidth - 456), 7);
  Image1->setGeometry(ContentArea());
  // During a slide the animation owns the frames' positions; FrameAnimFinish then fits the new
  // step to the area.
  if (!Sliding() && FCurrentFrame) FCurrentFrame->setGeometry(FrameArea());
}

void TPrzewodnikCustomForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

void TPrzewodnikCustomForm::showEvent(QShowEvent* event) {
  // Centred on the owner's window.
  if (QWidget* owner = parentWidget()) {
    const QRect o = owner->window()->frameGeometry();
    move(o.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

void TPrzewodnikCustomForm::keyPressEvent(QKeyEvent* event) {
  QDialog::keyPressEvent(event);
  // QDialog normally rejects on Escape itself and hides the dialog, so the visibility test avoids
  // a second reject.
  if (event->key() == Qt::Key_Escape && isVisible()) reject();
}

int TPrzewodnikCustomForm::IndexOf(const TPrzewodnikCustomFrame* frame) const {
  if (!frame) return -1;
  for (std::size_t i = 0; i < FFrameQueue.size(); ++i)
    if (FFrameQueue[i].get() == frame) return int(i);
  return -1;
}

TPrzewodnikCustomFrame* TPrzewodnikCustomForm::CreateNextFrame(TPrzewodnikFrameClass frameClass) {
  if (Sliding() || !frameClass) return nullptr;
  const int current = IndexOf(FCurrentFrame);
  // Steps after the current one are deleted, since they followed from earlier answers. With three
  // steps and the first one current, the second and third go and the new step becomes the second.
  // Before the first step the index is -1 and nothing is dropped.
  if (current >= 0) FFrameQueue.erase(FFrameQueue.begin() + current + 1, FFrameQueue.end());
  // The step's constructor must be Q_INVOKABLE and take a QWidget*; otherwise newInstance returns
  // null and no step is made.
  QObject* made = frameClass->newInstance(Q_ARG(QWidget*, this));
  auto* frame = qobject_cast<TPrzewodnikCustomFrame*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  // Read before setGeometry below overwrites it.
  const QSize design = frame->size();
  // From here the queue owns the frame.
  FFrameQueue.emplace_back(frame);
  frame->hide();
  frame->setGeometry(FrameArea());
  frame->SetPrzewodnikForm(this);
  frame->SetKogoPrzewodnik(FKogoPrzewodnik);
  // The kind and this callback are set before Init, so a step that calls Changed from Init already
  // has its wording and reaches the buttons.
  frame->OnChange = [this](TPrzewodnikCustomFrame* sender) { FrameChanged(sender); };
  frame->Init();
  frame->lower();
  // The dialog grows so that the step fits the content area; it never shrinks.
  const QRect content = ContentArea();
  int w = width(), h = height();
  // The margins around the content are constant, so adding the shortfall to the height is enough:
  // content 300, step 350 and dialog height 436 give 486.
  if (content.height() < design.height()) h = design.height() + h - content.height();
  if (content.width() < design.width()) w = design.width() + w - content.width();
  if (w != width() || h != height()) resize(w, h);
  // The area may have grown, and Layout fits just the current step, not this new one.
  frame->setGeometry(FrameArea());
  return frame;
}

void TPrzewodnikCustomForm::ShowFrame(TPrzewodnikCustomFrame* Frame) {
  if (Sliding()) return;
  const int current = IndexOf(FCurrentFrame);
  // The first step appears at once, without a slide.
  if (current < 0) {
    if (!Frame) return;
    FCurrentFrame = Frame;
    Frame->setGeometry(FrameArea());
    Frame->show();
    Image1->raise();
    UpdateButtons();
    return;
  }
  const int target = IndexOf(Frame);
  if (target < 0) return;
  bool back;
  // Only a direct neighbour in the queue can be shown; any other target is ignored.
  if (target == current - 1) back = true;
  else if (target == current + 1) back = false;
  else return;
  FNextFrame = Frame;
  const QRect area = FrameArea();
  const int W = width();
  FDirection = back ? RToL : LToR;
  // The incoming step starts just outside the dialog, on the left when going back and on the right
  // when going forward.
  Frame->setGeometry(back ? -W : W, area.y(), W, area.height());
  Frame->show();
  FCurrentFrame->lower();
  Image1->raise();
  FrameAnim->setStartValue(qreal(back ? 0 : W));
  FrameAnim->setEndValue(qreal(back ? W : 0));
  FAnimPosition = back ? 0 : W;
  FrameAnim->start();
}

void TPrzewodnikCustomForm::SetFrameAnimPosition(qreal p) {
  FAnimPosition = p;
  if (!FNextFrame || !FCurrentFrame) return;
  const int W = width();
  const int x = int(p);
  // Both frames move as one strip. With a width of 600, going forward at p = 450 puts the current
  // step at -150 and the next at 450; going back at p = 150 puts them at 150 and -450.
  if (FDirection == RToL) {
    FCurrentFrame->move(x, FCurrentFrame->y());
    FNextFrame->move(x - W, FNextFrame->y());
  } else {
    FCurrentFrame->move(x - W, FCurrentFrame->y());
    FNextFrame->move(x, FNextFrame->y());
  }
}

void TPrzewodnikCustomForm::FrameAnimFinish() {
  if (!FNextFrame) return;
  // The old step is hidden but stays in the queue, so Back finds it with its fields as they were
  // left.
  if (FCurrentFrame) FCurrentFrame->hide();
  FCurrentFrame = FNextFrame;
  FNextFrame = nullptr;
  FCurrentFrame->setGeometry(FrameArea());
  UpdateButtons();
}

TPrzewodnikCustomFrame* TPrzewodnikCustomForm::FindFrameByClass(TPrzewodnikFrameClass APrzewodnikFrameClass) const {
  if (!APrzewodnikFrameClass) return nullptr;
  const QLatin1String name(APrzewodnikFrameClass->className());
  for (const auto& f : FFrameQueue)
    if (QLatin1String(f->metaObject()->className()) == name) return f.get();
  return nullptr;
}

void TPrzewodnikCustomForm::SetKogoPrzewodnik(TKogoPrzewodnik value) {
  FKogoPrzewodnik = value;
  ApplyPrzewodnikWording(this, value);
  Layout();
}

void TPrzewodnikCustomForm::MainNextBtnMethod() {
  // A step that fails its validation stays on show, and nothing is created.
  if (!FCurrentFrame || !FCurrentFrame->ValidateOK()) return;
  if (TPrzewodnikFrameClass next = FCurrentFrame->GetNextPrzewodnikClass())
    if (TPrzewodnikCustomFrame* frame = CreateNextFrame(next)) ShowFrame(frame);
}

void TPrzewodnikCustomForm::MainNextBtnMethod_OK() { accept(); }

void TPrzewodnikCustomForm::UpdateButtons() {
  const bool last = !FCurrentFrame || !FCurrentFrame->GetNextPrzewodnikClass();
  if (FCurrentFrame) {
    std::function<void()> method;
    QString caption;
    int image = 0;
    // A step may supply its own action, caption and picture, which take precedence over the
    // defaults; an empty caption hides the button. Otherwise Next leads on while a further class
    // exists and accepts the dialog when there is none.
    if (FCurrentFrame->GetNextBtnParams(method, caption, image)) {
      FNextBtnMethod = method;
      bNext->setText(caption);
      bNext->setIcon(PrzewodnikIcon(image));
      bNext->setVisible(!caption.isEmpty());
    } else if (!last) {
      FNextBtnMethod = [this] { MainNextBtnMethod(); };
      image = TPrzewodnikDataModule::kArrowRight;
      bNext->setText(QStringLiteral("Dalej"));
      bNext->setIcon(PrzewodnikIcon(TPrzewodnikDataModule::kArrowRight));
      bNext->setVisible(true);
    } else {
      FNextBtnMethod = [this] { MainNextBtnMethod_OK(); };
      image = TPrzewodnikDataModule::kTick;
      bNext->setText(QStringLiteral("Zastosuj"));
      bNext->setIcon(PrzewodnikIcon(TPrzewodnikDataModule::kTick));
      bNext->setVisible(true);
    }
    // The picture's place in the image list, for whoever checks the button.
    bNext->setProperty("imageIndex", image);
  }
  // Cancel shows just where no further step follows; Escape still closes the dialog elsewhere.
  bCancel->setVisible(last);
  bPrev->setVisible(IndexOf(FCurrentFrame) >= 1);
}

void TPrzewodnikCustomForm::FrameChanged(TPrzewodnikCustomFrame* Sender) {
  if (!Sender) return;
  TPrzewodnikCustomFrame* saved = FCurrentFrame;
  // UpdateButtons asks FCurrentFrame, so the sender stands in for it briefly. This matters when a
  // step reports a change from Init, before it is shown.
  FCurrentFrame = Sender;
  UpdateButtons();
  FCurrentFrame = saved;
}

void TPrzewodnikCustomForm::bNextClick() {
  // A press during a slide is dropped.
  if (Sliding()) return;
  // The buttons may still reflect another step that reported a change, so the action is fetched
  // again from the current one.
  UpdateButtons();
  if (FNextBtnMethod) {
    // Runs a copy, because the action can create a step whose Init leads back to UpdateButtons,
    // which would replace FNextBtnMethod while it is running.
    const std::function<void()> method = FNextBtnMethod;
    method();
  }
}

void TPrzewodnikCustomForm::bPrevClick() {
  if (Sliding()) return;
  const int current = IndexOf(FCurrentFrame);
  // Going back does not validate the step being left, and that step stays in the queue until Next
  // builds a new one in its place.
  if (current >= 1) ShowFrame(FFrameQueue[std::size_t(current - 1)].get());
}

void TPrzewodnikCustomForm::bCancelClick() { reject(); }
