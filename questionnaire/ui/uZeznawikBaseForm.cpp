/*
 * Hosts one item's frame in a modal dialog: the frame keeps its own size inside a scroll area and
 * the window is resized around it. The dialog finds its controller through the item and is entered
 * there as ModalForm while it lives. Escape and closing the window both go through FormCloseQuery,
 * which can let the window go, restore the item's stored text first, or keep the window open. The
 * frame code reaches this class through the two callbacks that InstallZeznawikBaseForm stores.
 */
#include "questionnaire/ui/uZeznawikBaseForm.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

TZeznawikBaseForm::TZeznawikBaseForm(QWidget* AOwner, TZeznawikItem* ZeznawikItem)
    : TFormInternalOf<QDialog>(AOwner), FZeznawikItem(ZeznawikItem) {
  setModal(true);
  if (FZeznawikItem) setWindowTitle(QStringLiteral("Zeznawik - ") + FZeznawikItem->Caption());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FScrollBox = new TZeznawikScrollBox(this);
  FScrollBox->setObjectName(QStringLiteral("ZeznawikScrollBox"));
  // The frame keeps its own size and the window follows it; only a window
  // shrunk to fit the screen scrolls.
  FScrollBox->setWidgetResizable(false);
  layout->addWidget(FScrollBox);
  if (uZeznawik::TZeznawik* z = Controller()) z->ModalForm = this;
  ApplyZeznawikStyleSheet(this);
}

TZeznawikBaseForm::~TZeznawikBaseForm() {
  // Another form may have taken the ModalForm place since, so it is cleared only while it still
  // points here.
  if (uZeznawik::TZeznawik* z = Controller(); z && z->ModalForm == this) z->ModalForm = nullptr;
}

uZeznawik::TZeznawik* TZeznawikBaseForm::Controller() const {
  return FZeznawikItem ? FZeznawikItem->Zeznawik() : nullptr;
}

void TZeznawikBaseForm::SetFrame(QWidget* Frame) {
  FScrollBox->setWidget(Frame);
  FitToFrame(Frame);
}

void TZeznawikBaseForm::FitToFrame(QWidget* Frame) {
  // The scroll box's border around the frame.
  const int f = 2 * FScrollBox->frameWidth();
  QSize want(Frame->width() + f, Frame->height() + f);
  // Taller than the screen: the window takes the screen's height and its
  // scroll bar comes beside the frame instead of over the frame's right
  // edge (the amounts' "zł" and the cancel button).
  if (QScreen* s = screen()) {
    // With 1040 pixels available the room is 1000, so a frame that wants 1200 gets a window 1000
    // high and one scroll bar wider. event() repeats the same 40 to recognise such a window.
    const int room = s->availableGeometry().height() - 40;
    if (want.height() > room) {
      want.setHeight(room);
      want.rwidth() += FScrollBox->verticalScrollBar()->sizeHint().width();
    }
  }
  if (size() != want) resize(want);
}

bool TZeznawikBaseForm::event(QEvent* Event) {
  // A window that fills the room is moved to the top edge and fitted once more. From then on
  // FLockResize keeps ModalFrameResized from changing its size.
  if (Event->type() == QEvent::WindowActivate && FFirstRun) {
    FFirstRun = false;
    if (QScreen* s = screen(); s && s->availableGeometry().height() - 40 <= height()) {
      move(x(), 0);
      if (auto* frame = FScrollBox->widget()) FitToFrame(frame);
      FLockResize = true;
    }
    if (OnActivate) OnActivate();
  }
  return TFormInternalOf<QDialog>::event(Event);
}

bool TZeznawikBaseForm::FormCloseQuery() {
  // A close request that arrives while an earlier one is still being answered is refused, so the
  // question is not asked twice.
  if (FCloseQueryLock) return false;
  FCloseQueryLock = true;
  struct TUnlock {
    bool& F;
    ~TUnlock() { F = false; }
  } unlock{FCloseQueryLock};
  TZeznawikBaseFrame* frame = FZeznawikItem ? FZeznawikItem->ZeznawikFrame() : nullptr;
  // The accept and cancel buttons set these flags before they close the window, so nothing is
  // asked after them.
  if (!frame || frame->Canceling() || frame->Accepted()) return true;
  uZeznawik::TZeznawik* z = Controller();
  // Has to come before IsModified, so that a change made by leaving the edited control is counted.
  if (z) z->KillFocusControl();
  if (!FZeznawikItem->IsModified()) return true;
  switch (ShowItemAcceptCancelDialog()) {
    case uZeznawik::aiacdAccept:
      return true;
    case uZeznawik::aiacdCancel:
      FZeznawikItem->LoadAsText();
      return true;
    case uZeznawik::aiacdBack:
      return false;
  }
  return false;
}

void TZeznawikBaseForm::reject() {
  if (FormCloseQuery()) TFormInternalOf<QDialog>::reject();
}

void TZeznawikBaseForm::closeEvent(QCloseEvent* Event) {
  // The base closeEvent is not called, because it would go through reject() and ask again.
  if (result() == QDialog::Accepted || FormCloseQuery()) Event->accept();
  else Event->ignore();
}

void TZeznawikBaseForm::keyPressEvent(QKeyEvent* Event) {
  uZeznawik::TZeznawik* z = Controller();
  if (Event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (Event->key() == Qt::Key_Tab && z) {
    z->FocusNextControl(-1);
    return;
  }
  if (Event->key() == Qt::Key_Backtab && z) {
    z->FocusPrevControl();
    return;
  }
  TFormInternalOf<QDialog>::keyPressEvent(Event);
}

void InstallZeznawikBaseForm() {
  ZeznawikFrameServices().MakeModalForm = [](TZeznawikItem* Item, QWidget* Owner, QScrollArea** Scroll) -> QDialog* {
    auto* form = new TZeznawikBaseForm(Owner, Item);
    if (Scroll) *Scroll = form->ZeznawikScrollBox();
    return form;
  };
  // True tells the frame that the window keeps its shrunk size; false means the window followed
  // the frame or is of another class.
  ZeznawikFrameServices().ModalFrameResized = [](QDialog* Form, QWidget* Frame) {
    auto* form = dynamic_cast<TZeznawikBaseForm*>(Form);
    if (!form) return false;
    if (form->LockResize()) return true;
    form->FitToFrame(Frame);
    return false;
  };
}
