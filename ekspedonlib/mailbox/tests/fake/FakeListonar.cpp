// A fake outside mailbox library for the client's tests: the seven
// functions without the leading "_", answering fixed values and counting
// what it was asked. Built as listonar.dll and carrying a version record.

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeIntf.h"

#include <cstring>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

// The build's version record of this file.
__attribute__((section(".koltar_version"), used)) static const char kVersion[] =
    "FileVersion=" FAKE_LISTONAR_VERSION "\nProductVersion=" FAKE_LISTONAR_VERSION "\nFileType=2\n";

namespace {
int gAdded = 0;
int gAddedEx = 0;
int gShown = 0;
int gRemoved = 0;
uint16_t gParam = 0;
TLongBool gTest = 0;
}  // namespace

FAKE_EXPORT int FakeListonarCalls(int which) {
  switch (which) {
    case 0: return gAdded;
    case 1: return gAddedEx;
    case 2: return gShown;
    case 3: return gRemoved;
    case 4: return gParam;
    case 5: return gTest;
    default: return -1;
  }
}

FAKE_EXPORT TLongBool AddXML(const char*, const char*, const char** refId) {
  ++gAdded;
  *refId = "FAKE-TMP";
  return -1;
}

FAKE_EXPORT TLongBool AddXMLEx(const char*, const char*, const char** refId, TLongBool test) {
  ++gAddedEx;
  gTest = test;
  *refId = "FAKE-TMP";
  return -1;
}

FAKE_EXPORT TLongBool ShowWizardNew(void*, TWindowHandle, TLongBool, uint16_t Param, TChangeStatusEventC) {
  ++gShown;
  gParam = Param;
  return -1;
}

FAKE_EXPORT TLongBool GetStatus(const char* RefId, const char** RefIdOut, int32_t* status, const char** statusTxtOut,
                                const char** UPO, TLongBool, TLongBool, const char** Errors) {
  const bool known = RefId && std::strcmp(RefId, "FAKE-TMP") == 0;
  *RefIdOut = known ? "FAKE1" : "";
  *status = known ? 200 : 0;
  *statusTxtOut = known ? "Przyj\xea" "to" : "";  // Windows-1250
  *UPO = known ? "<upo/>" : "";
  *Errors = "";
  return known ? -1 : 0;
}

FAKE_EXPORT TLongBool RemoveXML(const char*) {
  ++gRemoved;
  return -1;
}

FAKE_EXPORT TWordBool SetEngineMode(TEngineModeValue) { return -1; }

FAKE_EXPORT TLongBool ExtractDaneAutoryzujace(const char*, const char** XML, const char** Dane) {
  *XML = "";
  *Dane = "";
  return 0;
}
