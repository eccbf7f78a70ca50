#pragma once

// The questionnaire's messages about other forms: problems on the payers'
// information forms (PIT-11, PIT-R, PIT-40A/11A, PIT-8C) and on the amounts
// those forms share between the returns. Each record says which form or
// settings dialog a click on its message opens. The controller collects
// them on every refresh, after the model root's own messages.

#include "questionnaire/ui/uZeznawik.h"

#include "document/UFormulSettingModel.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <memory>
#include <vector>

class TZeznawikMessagesOtherFormul {
 public:
  TZeznawikMessagesOtherFormul(DataTransfer::TErrorWeight ErrorWeight,
                               uZeznawik::TFormularzWejsciowyType ParentFormularzWejsciowyType, int ParentIndex,
                               TKogoDanePIT ParentKogo, uZeznawik::TFormularzWejsciowyType FormularzWejsciowyType,
                               int Index, TKogoDanePIT Kogo, const QString& Text, TOthersErrors OthersErrors);

  // Text when it is set; else "Wystąpiły błędy na formularzu <form>
  // podatnika|małżonka (nr <Index + 1>)."
  QString GetText() const;
  // A form record lets the questionnaire tree show its form; a
  // shared-amount record opens the settlement settings of its person at its
  // field (codes 1 to 10 the taxpayer, 11 to 20 the spouse).
  void ShowError() const;

  uZeznawik::TFormularzWejsciowyType ParentFormularzWejsciowyType;
  uZeznawik::TFormularzWejsciowyType FormularzWejsciowyType;
  int ParentIndex;
  int Index;
  TKogoDanePIT ParentKogo;
  TKogoDanePIT Kogo;
  DataTransfer::TErrorWeight ErrorWeight;
  QString Text;
  TOthersErrors OthersErrors;
  // The controller whose tree and host a click goes to.
  uZeznawik::TZeznawik* Zeznawik = nullptr;
};

namespace uZeznawik {

// The message of a record: no owner, the record's text and weight.
TZeznawikMessage MakeZeznawikMessage(std::shared_ptr<TZeznawikMessagesOtherFormul> Record);

// The records of the set's payers' forms with errors (one per form, at its
// highest weight; a PIT-11's first attached PIT-R under it) and of every
// error of the persons' ten shared amounts.
std::vector<std::shared_ptr<TZeznawikMessagesOtherFormul>> CollectMessagesOtherFormul(
    const TIntf<IDataTransferSet>& Set);

}  // namespace uZeznawik
