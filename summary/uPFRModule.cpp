#include "summary/uPFRModule.h"

#include <QApplication>
#include <QCursor>

#include <cstdlib>

TPFRModule::~TPFRModule() {
  if (HoldsLibrary()) UnloadDLL();
}

void TPFRModule::BindFunctions() {
  TDLLBaseModule::BindFunctions();
  BindFunction(DLLHandle(), "OpenFormAndReadXML", FOpenFormAndReadXML);
}

bool TPFRModule::OpenFormAndReadXML(std::uintptr_t ParentHandle, const QString& URL, QString& HTMLXML) {
  HTMLXML.clear();
  if (!FOpenFormAndReadXML) {
    // The web engine's libraries load with the window's: a moment the
    // first time.
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadLibraryFile();
    if (cursor) QApplication::restoreOverrideCursor();
    if (!FOpenFormAndReadXML) {
      // A library without the function is let go: the next call tries
      // (and reports) again.
      UnloadDLL();
      return false;
    }
  }
  char16_t* xml = nullptr;
  const bool ok = FOpenFormAndReadXML(ParentHandle, reinterpret_cast<const char16_t*>(URL.utf16()), &xml) != 0;
  if (xml) HTMLXML = QString::fromUtf16(xml);
  std::free(xml);
  return ok;
}
