#pragma once

// The main window as the questionnaire's controller sees it; the main
// window implements it, so the questionnaire does not link the program.

#include "transfer/UDataTransferPITIntf.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace uZeznawik {

// The main window as the questionnaire sees it.
class IZeznawikHost {
 public:
  virtual void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) = 0;
  virtual void UpdateTabItems(TDataTransfer_RodzajRozliczenia Value) = 0;
  virtual void SetLockInterface(bool Value) = 0;
  virtual void UpdateUndoRedoActions() = 0;
  // The control that focus moves to from Current by tag among the controls
  // that pass every check (none when nothing would move).
  virtual QWidget* NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                                    const QList<std::function<bool(QWidget*)>>& Checks, QWidget* Root) = 0;
  // The control the main window (or the open modal form) has focused.
  virtual QWidget* FocusedControl() = 0;
  // The settlement settings dialog of the person at the field of a
  // shared-amount message (codes 1 to 10 the taxpayer's, 11 to 20 the
  // spouse's).
  virtual void ShowFormulSettingForm(TKogoDanePIT Kogo, int OthersErrors) { (void)Kogo, (void)OthersErrors; }
  // The title of the questionnaire's own message boxes.
  virtual QString ApplicationName() { return QStringLiteral("Zeznawik PIT 2017"); }
  // The icons module's pictures of the message boxes (none: no picture).
  virtual QImage WarningImage() { return {}; }
  virtual QImage QuestionImage() { return {}; }
  // The settlement is being saved: pending edits are accepted without a
  // question.
  virtual bool SavingRozliczenie() { return false; }

 protected:
  virtual ~IZeznawikHost() = default;
};

}  // namespace uZeznawik
