#pragma once

// The amount-split dialog of one person: a thin window over
// TFormulSettingModel, with the summary's data-bound edits and check boxes
// on a light-blue background and the buttons "Akceptuj" and "Anuluj".

#include "document/UFormulSettingModel.h"
#include "formview/uFormInternal.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <array>
#include <functional>
#include <vector>

class QPushButton;

// What the window needs of the program beyond what the logic needs.
class IFormulSettingWindowHost : public IFormulSettingHost {
 public:
  // The main window's list through which Tab moves the focus among the
  // summary's controls and dialogs.
  virtual QList<QWidget*>& PodsumowanieTabControlList() = 0;
  // Moves the focus to the nearest control of List in Tag order (forward:
  // the next greater Tag, wrapping; backward: the next smaller) among those
  // that can take it, are enabled and visible up to Root and pass every
  // check; nothing when Current is not in the list.
  virtual void MoveFocusByTag(bool Forward, const QList<QWidget*>& List, QWidget* Current,
                              const std::vector<std::function<bool(QWidget*)>>& Checks, QWidget* Root) = 0;
  // A picture of the icons module: "Checked", "No", "Info", "Question".
  virtual QIcon Picture(const QString& Name) = 0;
  // The summary's data-bound edit and check box, made as children of
  // Parent (which owns their message callouts): the widgets implement
  // ISummaryBoundEdit and ISummaryBoundCheckBox.
  virtual QWidget* CreateBoundEdit(QWidget* Parent) = 0;
  virtual QWidget* CreateBoundCheckBox(QWidget* Parent, const QString& Text) = 0;
};

class TFormulSettingBackground;

class TFormulSettingForm : public TFormInternalOf<QDialog> {
  Q_OBJECT

 public:
  // Creates the controls, gives the buttons their pictures and adds them
  // to the main window's Tab list; binds the controls to the person.
  TFormulSettingForm(IFormulSettingWindowHost& Host, TKogoDanePIT Kogo, TOthersErrors OthersErrors);
  // Takes the buttons out of the Tab list again.
  ~TFormulSettingForm() override;

  TFormulSettingModel& Model() { return FModel; }
  QWidget* EditControl(TFormulSettingEdit Edit) const { return FEditWidgets[Edit]; }
  QWidget* SwitchControl(TFormulSettingSwitch Switch) const { return FSwitchWidgets[Switch]; }
  // The controls Tab may stop on (bound controls whose item is no result
  // field, and the buttons).
  static bool TabStopAllowed(QWidget* Control);

  QPushButton* AcceptButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QWidget* rBackground() const;

  void FormActivate();
  void AcceptButtonMouseDown() { FModel.BeforeButton(); }
  void CancelButtonMouseDown() { FModel.BeforeButton(); }
  void rBackgroundClick() { FModel.BeforeButton(); }

  // Every way of closing goes through the closing question.
  void reject() override;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  IFormulSettingWindowHost& FHost;
  TFormulSettingModel FModel;
  TFormulSettingBackground* FBackground = nullptr;
  std::array<QWidget*, fseCount> FEditWidgets{};
  std::array<QWidget*, fssCount> FSwitchWidgets{};
  bool FClosed = false;
};

// Opens the dialog for the person, focusing the field of a message
// (oeUndef: none): refreshes the questionnaire first while its tab is
// shown, shows the dialog modally when the person has something to split,
// and answers fsfrPost only when the values were kept.
TFormulSettingFormResult ShowFormulSettingForm(IFormulSettingWindowHost& Host, TKogoDanePIT Kogo,
                                               TOthersErrors OthersErrors);
