/* The older mailbox interface: nine plain C functions over 8-bit texts.
 * This library exports them with a leading "_"; an outside mailbox library
 * offers the same functions without it. Booleans: LongBool is 32 bits,
 * WordBool 16 bits, true is -1. Texts passed in are UTF-8; reference
 * numbers come back in ASCII, status descriptions in Windows-1250, the
 * receipt as the answer's bytes and errors in UTF-8. Every text passed out
 * points into the library's memory and stays valid until the same function
 * is called again or the document is removed; callers copy it. */
#ifndef EKSPEDON_POCZTA_EDEKLARACJE_INTF_H
#define EKSPEDON_POCZTA_EDEKLARACJE_INTF_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t TLongBool;
typedef int16_t TWordBool;
/* The engine modes em_synapse, em_WSDL, em_INDY, em_SecureBB (0 to 3). */
typedef int32_t TEngineModeValue;
typedef uintptr_t TWindowHandle;

typedef void (*TChangeStatusEventC)(const char* RefIdTemp, const char* RefId);

typedef TLongBool (*TAddXML)(const char* xml, const char* Title, const char** refId);
typedef TLongBool (*TAddXMLEx)(const char* xml, const char* Title, const char** refId, TLongBool testWebService);
typedef TLongBool (*TAddXML2)(const char* xml, const char* refId, int32_t status, const char* Title,
                              const char** refIdOut);
typedef TLongBool (*TShowWizard)(void* instance, TWindowHandle wnd, const char* xml, const char* xmlToShow,
                                 const char** refIdOut, const char** statusTxtOut, TLongBool testWebService);
typedef TLongBool (*TShowWizardNew)(void* instance, TWindowHandle wnd, TLongBool testWebService, uint16_t Param,
                                    TChangeStatusEventC OnChangeStatus);
typedef TLongBool (*TGetStatus)(const char* RefId, const char** RefIdOut, int32_t* status, const char** statusTxtOut,
                                const char** UPO, TLongBool testWebService, TLongBool OnLine, const char** Errors);
typedef TLongBool (*TRemoveXML)(const char* refId);
typedef TWordBool (*TSetEngineMode)(TEngineModeValue EngineMode);
typedef TWordBool (*TTestEngineMode)(TEngineModeValue EngineMode, TLongBool WithoutAuthorization,
                                     TWindowHandle wnd);
typedef TLongBool (*TExtractDaneAutoryzujace)(const char* FullXML, const char** XML,
                                             const char** DaneAutoryzajace);

#ifdef __cplusplus
}
#endif

#endif
