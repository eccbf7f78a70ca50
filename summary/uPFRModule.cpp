#include "summary/uPFRModule.h"

#include "summary/uPFRExports.h"

#include <cstdlib>

bool TPFRModule::OpenFormAndReadXML(std::uintptr_t ParentHandle, const QString& URL, QString& HTMLXML) {
  HTMLXML.clear();
  char16_t* xml = nullptr;
  const bool ok = ::OpenFormAndReadXML(ParentHandle, reinterpret_cast<const char16_t*>(URL.utf16()), &xml) != 0;
  if (xml) HTMLXML = QString::fromUtf16(xml);
  std::free(xml);
  return ok;
}
