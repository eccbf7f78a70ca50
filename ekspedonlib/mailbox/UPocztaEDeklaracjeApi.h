#pragma once

// The mailbox behind the older interface: the nine functions the library
// exports (each with a leading "_"), implemented over the global list and
// the mailbox window. They run on the user-interface thread and catch every
// exception.

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeIntf.h"

#include <QByteArray>

namespace ekspedon::api {

inline constexpr TLongBool kLongTrue = -1;
inline constexpr TWordBool kWordTrue = -1;

TLongBool AddXML(const char* xml, const char* Title, const char** refId) noexcept;
TLongBool AddXML2(const char* xml, const char* refId, int32_t status, const char* Title,
                  const char** refIdOut) noexcept;
TLongBool ShowWizard(void* instance, TWindowHandle wnd, const char* xml, const char* xmlToShow,
                     const char** refIdOut, const char** statusTxtOut, TLongBool testWebService) noexcept;
TLongBool ShowWizardNew(void* instance, TWindowHandle wnd, TLongBool testWebService, uint16_t Param,
                        TChangeStatusEventC OnChangeStatus) noexcept;
// Online, an answer without a status (an error page, a fault) or no answer
// is not read: the document keeps its status and receipt, the outputs stay
// empty and Errors says why (the document's own last error first).
TLongBool GetStatus(const char* RefId, const char** RefIdOut, int32_t* status, const char** statusTxtOut,
                    const char** UPO, TLongBool testWebService, TLongBool OnLine, const char** Errors) noexcept;
TLongBool RemoveXML(const char* refId) noexcept;
TWordBool SetEngineMode(TEngineModeValue EngineMode) noexcept;
TWordBool TestEngineMode(TEngineModeValue EngineMode, TLongBool WithoutAuthorization, TWindowHandle wnd) noexcept;
TLongBool ExtractDaneAutoryzujace(const char* FullXML, const char** XML, const char** DaneAutoryzajace) noexcept;

// The test declaration of TestEngineMode (the library's resource "TESTXML").
QByteArray TestDeclaration();

}  // namespace ekspedon::api
