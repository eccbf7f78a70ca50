#pragma once

// Services and helpers of the settlement document's tests.

#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "transfer/TDataTransferSet.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace document_test {

// The program's services with settable form-view settings, recorded
// message boxes with scripted answers and a conversion that makes an empty
// set of the kind (or raises when told to).
class TTestServices : public TDefaultDocumentServices {
 public:
  struct TShown {
    QString Title;
    QString Text;
    TMessageIcon Icon;
    QStringList Buttons;
  };
  TFormulViewSettings Settings;
  TOPPResultRecord OPP;
  std::vector<TShown> Shown;
  QString Answer;
  bool ConversionFails = false;
  int Conversions = 0;

  TFormulViewSettings FormulSettings() override { return Settings; }
  TOPPResultRecord OPPRecord() override { return OPP; }
  QString ShowMessage(const QString& pTitle, const QString& pText, TMessageIcon pIcon,
                      const QStringList& pButtons) override {
    Shown.push_back({pTitle, pText, pIcon, pButtons});
    return Answer;
  }
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>&, TDataTransfer_RodzajRozliczenia,
                                     QString& pMessage) override {
    pMessage.clear();
    return true;
  }
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>&,
                                                             TDataTransfer_RodzajRozliczenia pRodzaj) override {
    ++Conversions;
    if (ConversionFails) throw std::runtime_error("konwersja");
    return CreateDataTransferSet(pRodzaj);
  }
};

inline std::shared_ptr<TTestServices> Services() { return std::make_shared<TTestServices>(); }

inline std::unique_ptr<TRozliczenie> NewRozliczenie(TDataTransfer_RodzajRozliczenia pRodzaj,
                                                    std::shared_ptr<TTestServices> pServices = Services()) {
  return std::make_unique<TRozliczenie>(pRodzaj, std::move(pServices));
}

// The first item of the form of that data type, nullptr when none.
inline TIntf<IDataTransferItem> ItemOfType(IDataTransferForm* pForm, TDataTransferType pType) {
  for (int i = 0; i < pForm->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = pForm->GetItem(i);
    if (item->DataType() == pType && !item->GetIsDuplikat() && item->GetEnabled()) return item;
  }
  return {};
}

// The first writable text box of the form (a box the user fills).
inline TIntf<IDataTransferItem> TextItem(IDataTransferForm* pForm) {
  for (int i = 0; i < pForm->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = pForm->GetItem(i);
    if (item->DataType() == dtt_Text && !item->GetIsDuplikat() && !item->IsResultField() &&
        !item->GetAnalytic().isEmpty() && !item->GetAnalytic().contains(u"_parent", Qt::CaseInsensitive)) {
      return item;
    }
  }
  return {};
}

}  // namespace document_test
