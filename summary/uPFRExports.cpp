#include "summary/uPFRExports.h"

#include "platform/ExportedText.h"
#include "summary/uPFRForm.h"
#include "summary/uPFRWebBrowser.h"

extern "C" {

int16_t OpenFormAndReadXML(std::uintptr_t ParentHandle, const char16_t* URL, char16_t** HTMLXML) {
  AssignExportedText(HTMLXML, QString());
  try {
    // The program's windows use the web engine unless a test put another
    // browser in.
    if (!PFRBrowserFactory()) SetPFRBrowserFactory(MakePFRWebBrowser);
    QString xml;
    const bool ok = TPFRForm::OpenFormAndReadXML(quintptr(ParentHandle), FromExportedText(URL), xml);
    if (ok) AssignExportedText(HTMLXML, xml);
    return ok ? -1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
