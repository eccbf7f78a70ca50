#pragma once

// What the program's small modal pick and edit windows share besides their
// services (uTooltipServicesIntf.h): the re-entry guard of an entry
// routine, the dialog base with its accept flag and keys, and the gradient
// button of the family.

#include "document/UFormul.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "formview/uFormInternal.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>

// --- the entry guard ----------------------------------------------------------------------------
// Sets the flag for its lifetime unless it was set already (then Entered()
// is false and nothing is touched); clears it however the scope ends.
class TTooltipGuard {
 public:
  explicit TTooltipGuard(bool& flag) : FFlag(flag), FEntered(!flag) {
    if (FEntered) FFlag = true;
  }
  ~TTooltipGuard() {
    if (FEntered) FFlag = false;
  }
  TTooltipGuard(const TTooltipGuard&) = delete;
  TTooltipGuard& operator=(const TTooltipGuard&) = delete;
  bool Entered() const { return FEntered; }

 private:
  bool& FFlag;
  bool FEntered;
};

// --- the window base ----------------------------------------------------------------------------
// A modal window of the family. Escape closes it without accepting; with
// AcceptOnEnter an Enter no control consumed accepts it.
class TFormulTooltipForm : public TFormInternalOf<QDialog> {
 public:
  // `registered` false: a plain window, kept out of the program's window
  // list.
  explicit TFormulTooltipForm(QWidget* owner, bool registered = true);
  ~TFormulTooltipForm() override;

  bool PostClose() const { return FPostClose; }
  // Accepts and closes.
  void AcceptClose();
  // Centres the window over the main window (none: left as it is).
  void CentreOverMainWindow();
  // The window is shown modally; the seam for tests that drive it: when
  // set, it runs once the window is shown (from the modal loop).
  int ShowModal();
  static std::function<void(TFormulTooltipForm*)> OnShown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool AcceptOnEnter = false;
  bool CloseOnEscape = true;

 private:
  bool FPostClose = false;
  bool FShownOnce = false;
};

// A button of the family: the default gradient, an optional 18 x 18 icon
// on the left and a centred label.
class TTooltipButton : public QPushButton {
 public:
  TTooltipButton(const QString& caption, const QString& icon, QWidget* parent);
  const QString& IconName() const { return FIconName; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString FIconName;
};
