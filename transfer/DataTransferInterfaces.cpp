/*
 * Finds an interface on an object by its identifier at run time. A constant table pairs the
 * address of an identifier with a cast function; FindDataTransferInterface walks it, and the first
 * entry with an equal identifier decides the answer through a dynamic_cast. InterfaceIdFromText
 * turns the text form into the identifier such a lookup needs and throws on malformed text. An
 * interface without a table entry cannot be found this way, even on an object that implements it,
 * so a new identifier needs a new entry here.
 */
#include "transfer/DataTransferInterfaces.h"

#include "engine/EConversionError.h"
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/TVarFieldTree.h"
#include "transfer/UDataTransferPITIntf.h"

#include <functional>

namespace {

// One row of the lookup table. It keeps the identifier's address, not a copy, so the table can be
// laid out before the identifiers have been built from their texts; their values are read only
// during a lookup.
struct TInterfaceEntry {
  const QUuid* iid;
  // Returns the object as the row's interface, typed as the common base so that rows for different
  // interfaces share one function type, or nullptr when the object does not implement it.
  IInterface* (*cast)(IInterface*);
};

template <class I>
IInterface* CastTo(IInterface* obj) {
  I* i = dynamic_cast<I*>(obj);
  return i ? static_cast<IInterface*>(i) : nullptr;
}

// Every interface of the layer that has an identifier, once.
const TInterfaceEntry kInterfaces[] = {
    {&DataTransferIID::IInterface, &CastTo<IInterface>},
    {&DataTransferIID::IVosk2LibInterface, &CastTo<DataTransfer::IVosk2LibInterface>},
    {&DataTransferIID::IVosk2LibInterfaceEvents, &CastTo<DataTransfer::IVosk2LibInterfaceEvents>},
    {&DataTransferIID::IDataTransferSumatorItem, &CastTo<IDataTransferSumatorItem>},
    {&DataTransferIID::IDataTransferSumator, &CastTo<IDataTransferSumator>},
    {&DataTransferIID::IDataTransferItem, &CastTo<IDataTransferItem>},
    {&DataTransferIID::IDataTransferString, &CastTo<IDataTransferString>},
    {&DataTransferIID::IDataTransferInt, &CastTo<IDataTransferInt>},
    {&DataTransferIID::IDataTransferDate, &CastTo<IDataTransferDate>},
    {&DataTransferIID::IDataTransferFloat, &CastTo<IDataTransferFloat>},
    {&DataTransferIID::IDataTransferCurr, &CastTo<IDataTransferCurr>},
    {&DataTransferIID::IDataTransferBool, &CastTo<IDataTransferBool>},
    {&DataTransferIID::IDataTransferBits, &CastTo<IDataTransferBits>},
    {&DataTransferIID::IDataTransferForm, &CastTo<IDataTransferForm>},
    {&DataTransferIID::IDataTransferFormV2, &CastTo<IDataTransferFormV2>},
    {&DataTransferIID::IFormPart, &CastTo<IFormPart>},
    {&DataTransferIID::ICustomDataTransferSet, &CastTo<ICustomDataTransferSet>},
    {&DataTransferIID::IDataTransferSet, &CastTo<IDataTransferSet>},
    {&DataTransferIID::IPodatnik, &CastTo<IPodatnik>},
    {&DataTransferIID::IVarFieldTreeNode, &CastTo<IVarFieldTreeNode>},
    {&DataTransferIID::IVarFieldTree, &CastTo<IVarFieldTree>},
    {&DataTransferIID::IVarFieldMessages, &CastTo<IVarFieldMessages>},
    {&DataTransferIID::ICustomSendToEDeklaracje, &CastTo<ICustomSendToEDeklaracje>},
    {&DataTransferIID::ISendToEDeklaracje, &CastTo<ISendToEDeklaracje>},
    {&DataTransferIID::IDataTransferForm_, &CastTo<IDataTransferForm_>},
    {&DataTransferIID::IDataTransferPITForm, &CastTo<IDataTransferPITForm>},
    {&DataTransferIID::IDataTransferPITSkala, &CastTo<IDataTransferPITSkala>},
    {&DataTransferIID::IDataTransferPIT36L, &CastTo<IDataTransferPIT36L>},
    {&DataTransferIID::IDataTransferPIT28, &CastTo<IDataTransferPIT28>},
    {&DataTransferIID::IDataTransferPIT38, &CastTo<IDataTransferPIT38>},
    {&DataTransferIID::IDataTransferPIT39, &CastTo<IDataTransferPIT39>},
    {&DataTransferIID::IDataTransferPIT16A, &CastTo<IDataTransferPIT16A>},
    {&DataTransferIID::IDataTransferPIT19A, &CastTo<IDataTransferPIT19A>},
    {&DataTransferIID::IDataTransferPITCFC, &CastTo<IDataTransferPITCFC>},
    {&DataTransferIID::IDataTransferZAP3, &CastTo<IDataTransferZAP3>},
    {&DataTransferIID::IDataTransferZAP3Old, &CastTo<IDataTransferZAP3Old>},
    {&DataTransferIID::IDataTransferSSER, &CastTo<IDataTransferSSER>},
    {&DataTransferIID::IDataTransferPIT11, &CastTo<IDataTransferPIT11>},
    {&DataTransferIID::IDataTransferPITOP, &CastTo<IDataTransferPITOP>},
    {&DataTransferIID::IDataTransferUSPW, &CastTo<IDataTransferUSPW>},
    {&DataTransferIID::IDataTransferPITB, &CastTo<IDataTransferPITB>},
    {&DataTransferIID::IDataTransferPITD, &CastTo<IDataTransferPITD>},
    {&DataTransferIID::IDataTransferPIT2K, &CastTo<IDataTransferPIT2K>},
    {&DataTransferIID::IDataTransferPITO, &CastTo<IDataTransferPITO>},
    {&DataTransferIID::IDataTransferPITZ, &CastTo<IDataTransferPITZ>},
    {&DataTransferIID::IDataTransferPITZG, &CastTo<IDataTransferPITZG>},
    {&DataTransferIID::IDataTransferPITDS, &CastTo<IDataTransferPITDS>},
    {&DataTransferIID::IDataTransferPITBR, &CastTo<IDataTransferPITBR>},
    {&DataTransferIID::IDataTransferPITM, &CastTo<IDataTransferPITM>},
    {&DataTransferIID::IDataTransferPITTP, &CastTo<IDataTransferPITTP>},
    {&DataTransferIID::IDataTransferSPRMT, &CastTo<IDataTransferSPRMT>},
    {&DataTransferIID::IDataTransferORDZU, &CastTo<IDataTransferORDZU>},
    {&DataTransferIID::IDataTransferSSERA, &CastTo<IDataTransferSSERA>},
    {&DataTransferIID::IDataTransferSSEA, &CastTo<IDataTransferSSEA>},
    {&DataTransferIID::IDataTransferPIT28A, &CastTo<IDataTransferPIT28A>},
    {&DataTransferIID::IDataTransferPIT28B, &CastTo<IDataTransferPIT28B>},
    {&DataTransferIID::IDataTransferPITR, &CastTo<IDataTransferPITR>},
    {&DataTransferIID::IDataTransferPIT40A11A, &CastTo<IDataTransferPIT40A11A>},
    {&DataTransferIID::IDataTransferPIT8C, &CastTo<IDataTransferPIT8C>},
    {&DataTransferIID::IDataTransferUPOA, &CastTo<IDataTransferUPOA>},
    {&DataTransferIID::IDataTransferPITOPBIS, &CastTo<IDataTransferPITOPBIS>},
    {&DataTransferIID::IDataTransferPITWZ, &CastTo<IDataTransferPITWZ>},
};

}  // namespace

// The answer depends on the object's real class, not on the pointer's type: an object implementing
// IDataTransferString is also found as IDataTransferItem, since the first derives from the second.
// The result is a plain pointer with no reference taken, so it gives the caller no ownership.
IInterface* FindDataTransferInterface(IInterface* obj, const QUuid& iid) {
  if (!obj) return nullptr;
  for (const TInterfaceEntry& e : kInterfaces) {
    // The search stops at the matching identifier even when the cast gives nullptr; a second row
    // with the same identifier would never be reached.
    if (*e.iid == iid) return e.cast(obj);
  }
  return nullptr;
}

// Hexadecimal digits may be in either case, because the text is parsed into a value and lookups
// compare values, not spellings.
QUuid InterfaceIdFromText(const QString& text) {
  // The platform's text form of an identifier: 38 characters in braces.
  const QUuid uuid = QUuid::fromString(text);
  // The length is 32 digits, 4 hyphens and 2 braces, 38 in all. QUuid also parses the 36-character
  // form without braces, so size and braces are tested separately. It returns the null identifier
  // for text it cannot parse, so a null result is accepted only for the one literal that spells it
  // out.
  if (text.size() != 38 || !text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')) ||
      (uuid.isNull() && text != QStringLiteral("{00000000-0000-0000-0000-000000000000}"))) {
    throw EConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid GUID value"));
  }
  return uuid;
}
