#pragma once

// The questions of the questionnaire: the model's (IZeznawikDialogs, asked
// over the program's message box) and the controller's own about the
// spouse. Every question is modal and answers by the caption of the
// pressed button; a box closed without a button answers "", which every
// mapping treats as the cancelling answer.

#include "questionnaire/model/uZwkInterfaces.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <functional>

namespace uZeznawik {

class TZeznawik;

enum TDeleteMalzonekDataType : unsigned char { dmdNoData, dmdNoDeleted, dmdDeleted };

class TZeznawikDialogsImpl : public DataTransfer::TMainInterfacedObject, public IZeznawikDialogs {
 public:
  // Zeznawik: the controller the questions belong to (not owned; it
  // outlives this object or clears it from the model first).
  explicit TZeznawikDialogsImpl(TZeznawik* Zeznawik);

  TCreateSkalaRyczaltDialogResult ShowCreateSkalaRyczaltDialogResult() override;
  TConvertRozliczenieDialog ShowConvertRozliczenieDialog(const QString& Text, bool OsobneEnabled,
                                                         bool WspolneEnabled) override;
  bool ShowAcceptKraj(const QString& Text) override;
  TWyborDialogResult ShowDialogMantis0005234(const QString& Text) override;
  void ShowInfoMessage(const QString& Text) override;
  TOKCancelDialogResult ShowDialogMantis0005063(const QString& Text, TKogoDane Kogo) override;
  TDialogResultMantis0005928 ShowDialogMantis0005928(bool OsobnoEnabled) override;
  TDialogResultMantis0006357 ShowDialogMantis0006357() override;

  // Set while the spouse's data is being deleted: the questions about the
  // tax paid abroad answer Cancel without a box.
  bool Locked = false;

 private:
  TZeznawik* FZeznawik;
};

// The controller's own questions (title: the application name).
// Before spouse data is added or a spouse module opened: true to go on;
// when the taxpayer's answers say there was no spouse the whole year, the
// user is asked and "Tak" clears that answer.
bool ShowDialogMantis0005674(TZeznawik* Z);
// Creating a module (a) or setting a flat-tax switch (b) for a spouse who
// died: a notice naming the module, and false; true otherwise.
bool ShowDialogMantis0005927a(TZeznawik* Z, const QString& NazwaModulu);
bool ShowDialogMantis0005927b(TZeznawik* Z, const QString& NazwaModulu);
// The answer "no spouse the whole year" while spouse data exists: asks,
// and on "Tak" deletes the spouse's forms, answers and modules.
TDeleteMalzonekDataType DeleteMalzonekData(TZeznawik* Z);

// Gives the controller the program's questions: the model's dialogs, the
// spouse confirmation and the PIT-40A or PIT-11A choice of the payers'-form
// adders, and the pending-edits question.
void InstallZeznawikDialogs(TZeznawik* Z);

}  // namespace uZeznawik
