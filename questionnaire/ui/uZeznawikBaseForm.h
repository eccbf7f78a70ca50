#pragma once

// The modal window that shows one topic frame on its own ("Zeznawik - "
// and the item's caption), sized to the frame; closing it with edits not
// accepted asks what to do with them.

#include "formview/uFormInternal.h"

#include <QDialog>

#include <functional>

class TZeznawikItem;
class TZeznawikScrollBox;
namespace uZeznawik {
class TZeznawik;
}

class TZeznawikBaseForm : public TFormInternalOf<QDialog> {
 public:
  TZeznawikBaseForm(QWidget* AOwner, TZeznawikItem* ZeznawikItem);
  ~TZeznawikBaseForm() override;

  TZeznawikScrollBox* ZeznawikScrollBox() const { return FScrollBox; }
  // Puts the frame into the window and sizes the window to it.
  void SetFrame(QWidget* Frame);
  // The window's client takes the frame's size (the frame grows by the
  // accept and cancel bar).
  void FitToFrame(QWidget* Frame);
  // Set when the window was shrunk to fit the screen.
  bool LockResize() const { return FLockResize; }
  // Called after the window's first activation.
  std::function<void()> OnActivate;
  // The close question; true lets the window close.
  bool FormCloseQuery();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;
  bool event(QEvent* Event) override;

 private:
  uZeznawik::TZeznawik* Controller() const;
  TZeznawikItem* FZeznawikItem;
  TZeznawikScrollBox* FScrollBox;
  bool FLockResize = false;
  bool FFirstRun = true;
  bool FCloseQueryLock = false;
};

// Makes the modal windows of the questionnaire's items from this window
// class (installed by the questionnaire tab).
void InstallZeznawikBaseForm();
