/*
 * Reads declaration XML into a data transfer set and recreates a settlement from it; the window's
 * hook runs this with the window's own document services.
 */
#include "shell/uPFRConversion.h"

#include "conversion/uGenerateSetFromXML.h"
#include "shell/uCore.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"

#include <QPointer>

std::unique_ptr<TRozliczenie> ConvertPFRToRozliczenie(const QString& Xml,
                                                      std::shared_ptr<IDocumentServices> Services) {
  // A copy with the default services as fallback, kept alive by the lambda below. Services itself,
  // possibly null, is moved into Recreate at the end.
  std::shared_ptr<IDocumentServices> calc = Services ? Services : DefaultDocumentServices();
  TXMLRozliczenie::TServices s;
  s.CreateDataTransferSet = [calc](TDataTransfer_RodzajRozliczenia kind) {
    return calc->CalcModule().CreateDataTransferSet(kind);
  };
  s.Context.Dictionary = CoreDictionaryModule();
  if (Core && Core->FormulSettings()) s.Context.FormatSettings = Core->FormulSettings()->FormatSettings();
  TIntf<IDataTransferSet> set = GenerateSetFromXML(Xml, std::move(s));
  if (!set) return nullptr;
  return TRozliczenie::Recreate(set, std::move(Services));
}

void InstallPFRConversion(TMainForm& window) {
  QPointer<TMainForm> owner(&window);
  window.PFRServices.Convert = [owner](const QString& xml) -> std::unique_ptr<TRozliczenie> {
    // The guarded pointer turns null once the window is destroyed, and the conversion then gives
    // no settlement.
    if (!owner) return nullptr;
    return ConvertPFRToRozliczenie(xml, owner->DocumentServices());
  };
}
