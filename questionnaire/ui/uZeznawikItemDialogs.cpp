/*
 * Builds the questionnaire's small modal questions and returns the chosen answer. Each dialog
 * starts with the answer that changes nothing, and a button that decides otherwise stores its
 * value before closing, so closing in another way leaves the cautious answer. The show functions
 * pass through one helper that drops the focus, centres the window, runs it and then reads the
 * stored result; the dialog code from exec() is not used. Three of them keep the dialog on the
 * stack, while the PIT-40A question is a child of the main window and may vanish with it.
 */
#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "formview/uComponents.h"
#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace uZeznawik;

namespace {

// The row is the button height plus the 5 pixel margins above and below it: 5 + 25 + 5. Change
// these values together.
constexpr int kButtonRowHeight = 35;
constexpr int kButtonHeight = 25;
constexpr int kPictureSize = 50;

QPixmap QuestionPicture() {
  const QImage image = FormViewIcon(QStringLiteral("Question"));
  // Without the icon the picture is empty, but the label that shows it keeps its fixed size, so
  // the layout does not shift.
  if (image.isNull()) return {};
  return QPixmap::fromImage(image.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Over the middle of the main window; the middle of the screen without one.
void CentreDialog(QWidget* w) {
  // A hidden main window counts as none, and the screen is used instead.
  QWidget* main = MessageBoxMainWindow();
  QRect area;
  if (main && main->isVisible()) {
    area = main->frameGeometry();
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    area = s->availableGeometry();
  }
  // The area stays invalid when there is neither a window nor a screen, and the dialog is then not
  // moved. A 350 by 106 dialog over the centre (500, 400) goes to (325, 347). This relies on the
  // size having been fixed in the constructor.
  if (area.isValid()) w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

void MakeFixedDialog(QDialog* d, const QString& Caption, int Width, int Height) {
  // CustomizeWindowHint with only the title hint leaves out the close button, so the user answers
  // through the buttons or the keyboard.
  d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d->setWindowTitle(Caption);
  d->setFixedSize(Width, Height);
  d->setModal(true);
}

QFrame* MakeLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QStringLiteral("Line"));
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  line->setStyleSheet(QStringLiteral("background-color: #d3d3d3; border: none;"));
  return line;
}

QWidget* MakeButtonRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("Buttons"));
  row->setFixedHeight(kButtonRowHeight);
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 5, 0, 5);
  lay->setSpacing(0);
  // The stretch comes first and takes the free width, which pushes the buttons added later to the
  // right edge.
  lay->addStretch(1);
  return row;
}

QPushButton* MakeButton(QWidget* row, const QString& Name, const QString& Text, int Width, bool Bold, int RightMargin) {
  auto* b = new QPushButton(Text, row);
  b->setObjectName(Name);
  b->setFixedSize(Width, kButtonHeight);
  // With auto-default set, Enter presses the button that has the focus.
  b->setAutoDefault(true);
  if (Bold) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  // The cast is unchecked, so the row must come from MakeButtonRow.
  auto* lay = static_cast<QHBoxLayout*>(row->layout());
  lay->addWidget(b);
  // The gap follows every button, the last one too, where it is the distance to the dialog's edge.
  // Two 80 wide buttons with a margin of 10 take 180 pixels, so in a 350 wide dialog they start at
  // 170 and 260.
  lay->addSpacing(RightMargin);
  return b;
}

template <class F>
auto RunModal(QDialog& d, const std::function<void()>& KillFocusControl, F read) {
  // Runs before the dialog takes the focus, so whatever the caller does on losing it is finished
  // before the question appears.
  if (KillFocusControl) KillFocusControl();
  CentreDialog(&d);
  d.exec();
  // The answer is fetched by a callable after the modal loop ends, because the dialog may have
  // been destroyed by then and the caller has to decide what that means.
  return read();
}

// Set while ShowItemDeleteDialog is running. The modal loop keeps delivering events, so a second
// request can arrive before the first is answered.
bool DeleteQuestionOpen = false;

}  // namespace

// --- the common look -----------------------------------------------------------------------------

TZeznawikQuestionDialog::TZeznawikQuestionDialog(QWidget* Parent, const QString& Caption, int ClientWidth,
                                                 int ClientHeight)
    : TFormInternalOf<QDialog>(Parent) {
  MakeFixedDialog(this, Caption, ClientWidth, ClientHeight);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  FContent = new QWidget(this);
  FContent->setObjectName(QStringLiteral("Content"));
  // A plain child widget does not paint its palette background unless this is set; the white below
  // depends on it.
  FContent->setAutoFillBackground(true);
  QPalette p = FContent->palette();
  p.setColor(QPalette::Window, Qt::white);
  FContent->setPalette(p);
  auto* up = new QHBoxLayout(FContent);
  up->setContentsMargins(8, 5, 5, 5);
  up->setSpacing(5);
  FImage = new QLabel(FContent);
  FImage->setObjectName(QStringLiteral("Image"));
  FImage->setFixedSize(kPictureSize, kPictureSize);
  FImage->setPixmap(QuestionPicture());
  up->addWidget(FImage, 0, Qt::AlignVCenter);
  FLabel = new QLabel(FContent);
  FLabel->setObjectName(QStringLiteral("Label"));
  FLabel->setAlignment(Qt::AlignCenter);
  // Long questions wrap in what the margins, picture and spacing leave: 350 - 8 - 50 - 5 - 5 = 282
  // pixels in the delete question.
  FLabel->setWordWrap(true);
  QFont f = FLabel->font();
  f.setBold(true);
  FLabel->setFont(f);
  up->addWidget(FLabel, 1);
  // Only the content stretches, so it gets the height left by the line and the button row: 106 - 1
  // - 35 = 70 in the delete question.
  root->addWidget(FContent, 1);

  FLine = MakeLine(this);
  root->addWidget(FLine);
  FButtons = MakeButtonRow(this);
  root->addWidget(FButtons);
}

// The margin is read at the time of the call, so a subclass that changes it must do so before
// adding its first button.
QPushButton* TZeznawikQuestionDialog::AddButton(const QString& Name, const QString& Text, int Width, bool Bold) {
  return MakeButton(FButtons, Name, Text, Width, Bold, FButtonMargin);
}

// --- accept, cancel or back ------------------------------------------------------------------------

TZeznawikItemAcceptCancelDialog::TZeznawikItemAcceptCancelDialog(QWidget* Parent, const QString& Caption)
    : TZeznawikQuestionDialog(Parent, Caption, 331, 110), FResult(aiacdBack) {
  Label()->setTextFormat(Qt::PlainText);
  Label()->setText(QStringLiteral("Co zrobić ze zmienionymi danymi?"));
  BtnAccept = AddButton(QStringLiteral("BtnAccept"), QStringLiteral("Akceptuj"), 80, true);
  BtnCancel = AddButton(QStringLiteral("BtnCancel"), QStringLiteral("Anuluj"), 80, false);
  // The row is nearly full: 80 + 80 + 130 and three margins of 10 make 320 of the 331 pixels. A
  // longer text needs a wider dialog.
  BtnBackToEdit = AddButton(QStringLiteral("BtnBackToEdit"), QStringLiteral("Wróć do edycji"), 130, false);
  // All three buttons close with accept(), so only Result() tells them apart. Closing without a
  // button leaves the initial aiacdBack, which keeps the user in the edit.
  auto answer = [this](TZeznawikItemAcceptCancelDialogResult r) {
    FResult = r;
    accept();
  };
  connect(BtnAccept, &QPushButton::clicked, this, [answer] { answer(aiacdAccept); });
  connect(BtnCancel, &QPushButton::clicked, this, [answer] { answer(aiacdCancel); });
  connect(BtnBackToEdit, &QPushButton::clicked, this, [answer] { answer(aiacdBack); });
}

// --- delete ------------------------------------------------------------------------------------------

TZeznawikItemDeleteDialog::TZeznawikItemDeleteDialog(QWidget* Parent, const QString& Caption)
    : TZeznawikQuestionDialog(Parent, Caption, 350, 106) {
  Label()->setTextFormat(Qt::PlainText);
  Label()->setText(QStringLiteral("Czy na pewno usunąć wybrany element?"));
  BtnAccept = AddButton(QStringLiteral("BtnAccept"), QStringLiteral("Usuń"), 80, true);
  BtnCancel = AddButton(QStringLiteral("BtnCancel"), QStringLiteral("Anuluj"), 80, false);
  // The only place that writes FResult; every other way out leaves it at aiddCancel.
  connect(BtnAccept, &QPushButton::clicked, this, [this] {
    FResult = aiddAccept;
    accept();
  });
  // Only closes: the answer stays "do not delete".
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  // The buttons would take the arrow keys for themselves.
  BtnAccept->installEventFilter(this);
  BtnCancel->installEventFilter(this);
}

// Shared by the dialog's key handler and the event filter on the buttons. Left and right go to a
// fixed button and do not wrap around. Escape clicks "Anuluj", so it takes the same path as the
// mouse.
bool TZeznawikItemDeleteDialog::HandleKey(int Key) {
  switch (Key) {
    case Qt::Key_Escape:
      BtnCancel->click();
      return true;
    case Qt::Key_Left:
      BtnAccept->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Right:
      BtnCancel->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

void TZeznawikItemDeleteDialog::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  // Handles these keys when they reach the dialog itself. They are accepted and not passed on, so
  // QDialog's own Escape handling does not run as well.
  if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Escape) {
    HandleKey(key);
    Event->accept();
    return;
  }
  TZeznawikQuestionDialog::keyPressEvent(Event);
}

bool TZeznawikItemDeleteDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Returning true keeps the arrow from the button, which would otherwise use it to move the
    // focus. Escape is not caught here and is left to keyPressEvent.
    if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) return HandleKey(k->key());
  }
  return TZeznawikQuestionDialog::eventFilter(Watched, Event);
}

bool TZeznawikItemDeleteDialog::event(QEvent* Event) {
  // The base class goes first, so that the focus set below is not overridden by its handling of
  // the same event.
  const bool handled = TZeznawikQuestionDialog::event(Event);
  // A fresh dialog has its focus on "Anuluj", so Enter does not delete.
  if (FFirstActive && (Event->type() == QEvent::WindowActivate || Event->type() == QEvent::Show)) {
    // Done once, on whichever of the two events comes first. Switching to another window and back
    // then keeps the button the user had moved to.
    FFirstActive = false;
    BtnCancel->setFocus(Qt::ActiveWindowFocusReason);
  }
  return handled;
}

// --- PIT-40A or PIT-11A ------------------------------------------------------------------------------

TPIT40A10ADialog::TPIT40A10ADialog(QWidget* Parent, const QString& Caption)
    : TZeznawikQuestionDialog(Parent, Caption, 469, 121) {
  // Has to come before the AddButton calls, which read the margin.
  SetButtonMargin(5);
  // A fixed text of the program with bold form names.
  Label()->setTextFormat(Qt::RichText);
  Label()->setText(QStringLiteral(
      "Określ czym jest ten formularz:<br/>"
      "<b>PIT-40A</b> - Rocznym obliczeniem podatku przez organ rentowy<br/>"
      "<b>PIT-11A</b> - Informacją o dochodach uzyskanych od organu rentowego"));
  // The base class makes the label bold. That is undone here so that only the form names in the
  // text stand out.
  QFont f = Label()->font();
  f.setBold(false);
  Label()->setFont(f);
  btn40A = AddButton(QStringLiteral("btn40A"), QStringLiteral("PIT-40A"), 80, true);
  btn10A = AddButton(QStringLiteral("btn10A"), QStringLiteral("PIT-11A"), 80, true);
  btnCancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("Anuluj"), 80, false);
  connect(btn40A, &QPushButton::clicked, this, [this] {
    FResult = uPIT40A10ADialog_PIT40A;
    accept();
  });
  // Despite its name, btn10A is the PIT-11A choice.
  connect(btn10A, &QPushButton::clicked, this, [this] {
    FResult = uPIT40A10ADialog_PIT11A;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TPIT40A10ADialog::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    // Escape cancels only while the cancel button has not been hidden. It is accepted in both
    // cases, so with the button hidden it does nothing instead of falling through to QDialog.
    if (!btnCancel->isHidden()) reject();
    Event->accept();
    return;
  }
  TZeznawikQuestionDialog::keyPressEvent(Event);
}

TPIT40A10ADialogResult TPIT40A10ADialog::ShowDialog(bool /*UserHelp: the callers leave the buttons as designed*/,
                                                    const QString& Caption) {
  QWidget* owner = MessageBoxMainWindow();
  // The main window owns the dialog and may be destroyed while the question is open. The QPointer
  // turns null in that case.
  QPointer<TPIT40A10ADialog> d = new TPIT40A10ADialog(owner, Caption);
  // Owned by the main window, yet freed here in every case.
  struct TFree {
    // Holds a reference to the QPointer, not a copy of the raw pointer, so a dialog that is
    // already gone is seen as null and deleting it has no effect.
    QPointer<TPIT40A10ADialog>& D;
    ~TFree() { delete D.data(); }
  } free{d};
  // The result is read before the guard frees the dialog. If the dialog vanished during the modal
  // loop, the answer is Cancel.
  return RunModal(*d, {}, [&] { return d ? d->Result() : uPIT40A10ADialog_Cancel; });
}

// --- tax scale or lump sum ---------------------------------------------------------------------------

TCreateSkalaRyczaltDialog::TCreateSkalaRyczaltDialog(QWidget* Parent, const QString& Caption)
    : TFormInternalOf<QDialog>(Parent), FCreateSkalaRyczaltDialogResult(csrdrCancel) {
  // Derives directly from the form base, not from TZeznawikQuestionDialog, so a change to the
  // common look has to be repeated here.
  MakeFixedDialog(this, Caption, 360, 130);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  Content = new QWidget(this);
  Content->setObjectName(QStringLiteral("Content"));
  Content->setAutoFillBackground(true);
  QPalette p = Content->palette();
  p.setColor(QPalette::Window, Qt::white);
  Content->setPalette(p);
  auto* up = new QHBoxLayout(Content);
  up->setContentsMargins(10, 8, 10, 8);
  up->setSpacing(10);
  ImageLayout = new QWidget(Content);
  ImageLayout->setObjectName(QStringLiteral("ImageLayout"));
  ImageLayout->setFixedWidth(kPictureSize);
  auto* imageLay = new QVBoxLayout(ImageLayout);
  imageLay->setContentsMargins(0, 0, 0, 0);
  Image = new QLabel(ImageLayout);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setFixedSize(kPictureSize, kPictureSize);
  Image->setPixmap(QuestionPicture());
  // The picture stays at the top of its column, level with the heading, and is not centred as in
  // the other questions.
  imageLay->addWidget(Image, 0, Qt::AlignTop);
  up->addWidget(ImageLayout);

  auto* choices = new QVBoxLayout;
  choices->setSpacing(4);
  Label1 = new QLabel(QStringLiteral("Wybierz rodzaj formularza do utworzenia"), Content);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  QFont f = Label1->font();
  f.setBold(true);
  Label1->setFont(f);
  choices->addWidget(Label1);
  // Both radio buttons have Content as parent, which makes Qt treat them as one exclusive group.
  // Neither is checked at first, so the user has to choose.
  SkalaRadioButton = new QRadioButton(QStringLiteral("Skala (PIT-36/37)"), Content);
  SkalaRadioButton->setObjectName(QStringLiteral("SkalaRadioButton"));
  RyczaltRadioButton = new QRadioButton(QStringLiteral("Ryczałt (PIT-28)"), Content);
  RyczaltRadioButton->setObjectName(QStringLiteral("RyczaltRadioButton"));
  choices->addWidget(SkalaRadioButton);
  choices->addWidget(RyczaltRadioButton);
  choices->addStretch(1);
  up->addLayout(choices, 1);
  root->addWidget(Content, 1);

  Line = MakeLine(this);
  root->addWidget(Line);
  Buttons = MakeButtonRow(this);
  root->addWidget(Buttons);
  BtnCreate = MakeButton(Buttons, QStringLiteral("BtnCreate"), QStringLiteral("Utwórz"), 80, true, 10);
  BtnCancel = MakeButton(Buttons, QStringLiteral("BtnCancel"), QStringLiteral("Anuluj"), 80, false, 10);

  // Switching from one choice to the other fires both signals. UpdateState only looks at the
  // current state, so running it twice does no harm.
  connect(SkalaRadioButton, &QRadioButton::toggled, this, [this] { UpdateState(); });
  connect(RyczaltRadioButton, &QRadioButton::toggled, this, [this] { UpdateState(); });
  connect(BtnCreate, &QPushButton::clicked, this, [this] { BtnCreateClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  // Nothing is checked yet, so this call starts the dialog with "Utwórz" disabled.
  UpdateState();
}

void TCreateSkalaRyczaltDialog::UpdateState() {
  BtnCreate->setEnabled(SkalaRadioButton->isChecked() || RyczaltRadioButton->isChecked());
}

// The method is public and can be called without the button. With no choice made it still closes
// the dialog, and the result stays csrdrCancel.
void TCreateSkalaRyczaltDialog::BtnCreateClick() {
  if (SkalaRadioButton->isChecked()) {
    FCreateSkalaRyczaltDialogResult = csrdrSkala;
  } else if (RyczaltRadioButton->isChecked()) {
    FCreateSkalaRyczaltDialogResult = csrdrRyczalt;
  }
  accept();
}

// The result is left untouched, so it is still csrdrCancel from the constructor.
void TCreateSkalaRyczaltDialog::BtnCancelClick() { reject(); }

// --- the show functions ------------------------------------------------------------------------------

TZeznawikItemAcceptCancelDialogResult ShowItemAcceptCancelDialog(const std::function<void()>& KillFocusControl,
                                                                 const QString& Caption) {
  // The dialog has no parent and lives on the stack. Its result is copied out before it is
  // destroyed on return.
  TZeznawikItemAcceptCancelDialog d(nullptr, Caption);
  return RunModal(d, KillFocusControl, [&] { return d.Result(); });
}

TZeznawikItemDeleteDialogResult ShowItemDeleteDialog(const std::function<void()>& KillFocusControl,
                                                     const QString& Caption) {
  // On this path the caller's focus callback is not run either.
  if (DeleteQuestionOpen) return aiddCancel;
  DeleteQuestionOpen = true;
  // Clears the flag on every way out of the function, exceptions included. It is declared before
  // the dialog, so the dialog is already destroyed when a new question becomes possible.
  struct TClear {
    ~TClear() { DeleteQuestionOpen = false; }
  } clear;
  TZeznawikItemDeleteDialog d(nullptr, Caption);
  return RunModal(d, KillFocusControl, [&] { return d.Result(); });
}

TCreateSkalaRyczaltDialogResult ShowCreateSkalaRyczaltDialog(const std::function<void()>& KillFocusControl,
                                                             const QString& Caption) {
  TCreateSkalaRyczaltDialog d(nullptr, Caption);
  // csrdrCancel tells the caller that no form type was chosen, however the dialog was closed.
  return RunModal(d, KillFocusControl, [&] { return d.Result(); });
}
