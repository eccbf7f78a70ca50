#pragma once

// The main window as the amount-split dialog of a person sees it: the open
// settlement, the questionnaire (its model, tree, frames and controller)
// while its tab is shown, the summary's Tab list and bound controls, the
// icons and the program's message box.

#include "shell/settlement/uFormulSettingForm.h"

#include <QPointer>

class TMainForm;
class TZeznawikTree;
namespace uZeznawik {
class TZeznawik;
}

class TFormulSettingWindowHost : public IFormulSettingWindowHost {
 public:
  explicit TFormulSettingWindowHost(TMainForm& Window);

  // IFormulSettingHost
  bool ZeznawikVisible() override;
  TRozliczenie* Rozliczenie() override;
  void ZeznawikUpdate() override;
  TIntf<IDataTransferSet> ZeznawikZestaw() override;
  bool ZeznawikIsFormulVisible() override;
  int ZeznawikOpenFrameCount() override;
  void SetShowAllRootLayoutAfterUpdate(bool Value) override;
  QString ImieNazwisko0005710(TKogoDane Kogo, int MaxLength) override;
  void ZeznawikUpdateControls() override;
  void RefreshFormulControls() override;
  void ResetPodsumowanieControls() override;
  QString ApplicationName() override;
  QString ShowMessage(TMessageOwner Owner, const QString& Title, const QString& Text, TMessageIcon Picture,
                      const std::vector<TMessageBoxButtonRec>& Buttons) override;

  // IFormulSettingWindowHost
  QList<QWidget*>& PodsumowanieTabControlList() override;
  void MoveFocusByTag(bool Forward, const QList<QWidget*>& List, QWidget* Current,
                      const std::vector<std::function<bool(QWidget*)>>& Checks, QWidget* Root) override;
  QIcon Picture(const QString& Name) override;
  QWidget* CreateBoundEdit(QWidget* Parent) override;
  QWidget* CreateBoundCheckBox(QWidget* Parent, const QString& Text) override;

 private:
  uZeznawik::TZeznawik* Zeznawik() const;
  TZeznawikTree* Tree() const;
  TMainForm& FWindow;
};

// Opens the dialog of the person from the main window (a message's code 1
// to 20 names the field to focus; 0 none). Values kept by the dialog are
// one step of undo: a snapshot of the settlement (of the questionnaire
// while its tab is shown without a form in it) follows a change.
TFormulSettingFormResult ShowMainFormulSettingForm(TMainForm& Window, TKogoDanePIT Kogo, int OthersErrors);

// The window's messages and the questionnaire's open the dialog through it.
void InstallFormulSettingWindowHost(TMainForm& Window);
