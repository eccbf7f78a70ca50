#pragma once

// The main window's conversion of a pre-filled return: the declaration XML
// the pre-filled return window hands over, read into a new settlement of
// the kind it declares (conversion/uGenerateSetFromXML) over the window's
// document services, with the core's country and tax-office lists and the
// form view's number and date format.

#include "document/URozliczenie.h"

#include <QString>

#include <memory>

class TMainForm;

// The settlement made from the text; nullptr when the text has no header.
// Raises when the text is refused or the import fails.
std::unique_ptr<TRozliczenie> ConvertPFRToRozliczenie(const QString& Xml,
                                                      std::shared_ptr<IDocumentServices> Services);

// Sets the window's PFRServices.Convert to the conversion above.
void InstallPFRConversion(TMainForm& window);
