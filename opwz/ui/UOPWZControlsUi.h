#pragma once

// The edits and check boxes of the stand-alone forms' windows: thin views
// over TEditModel and TCheckBoxModel. An edit lets through only what its
// model lets a typed key become, runs the model's entering and leaving
// steps on focus changes, shows its hint while empty, covers itself with
// its error on a yellow label while it has no focus, draws a dotted focus
// frame, and offers the calendar and sum buttons beside itself while
// focused. A check box shows its temporary error as a red frame.

// moc does not read the standard headers these bring in.
#ifndef Q_MOC_RUN
#include "opwz/UOPWZControls.h"
#include "opwz/UOP_Form.h"
#endif

#include <QCheckBox>
#include <functional>
#include <QLineEdit>

class QLabel;
class QToolButton;

// Scrolls the scroll area that holds the control (looked for through at
// most 50 parents, up to the window) so that the control entered is in
// view: a control below the visible part is brought up to leave room for
// one more below it, one above it is brought down likewise.
void KeepInView(QWidget* control);

// A key pressed in a statement's tax-office edit handed to the form's office
// rule (`officeKey`): Backspace, the window's clearing key, F2, or a printable
// character with its Shift state. True: the rule used the key.
bool OfficeEditKey(const class QKeyEvent* key, int clearKey,
                   const std::function<bool(TOPOfficeKey, const QString&, bool)>& officeKey);

class TOPWZEdit : public QLineEdit {
  Q_OBJECT
 public:
  // `model` and `services` outlive the edit.
  TOPWZEdit(TEditModel* model, IOPWZServices* services, QWidget* parent = nullptr);

  TEditModel& Model() const { return *FModel; }
  // Shows what the model holds (text, hints, error, alignment).
  void Refresh();
  // The error label over the edit (null while none is shown).
  QLabel* ErrorLabel() const { return FErrLabel; }

 Q_SIGNALS:
  // After the leaving steps, and on Enter.
  void Left();
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateButtons();
  void FitErrorLabel();

  TEditModel* FModel;
  IOPWZServices* FServices;
  QLabel* FErrLabel = nullptr;
  QToolButton* FButton = nullptr;
};

class TOPWZCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  TOPWZCheckBox(TCheckBoxModel* model, const QString& text, QWidget* parent = nullptr);
  TCheckBoxModel& Model() const { return *FModel; }
  // Shows the model's state and error frame.
  void Refresh();
  // Lists the boxes of this class under the same parent as the model's
  // siblings (call once the window's boxes exist).
  void JoinParentGroup();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TCheckBoxModel* FModel;
};
