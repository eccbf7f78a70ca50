#pragma once

// The interfaces through which the questionnaire's user interface sees the
// questionnaire model, the model's shared enumerations and the identifiers
// of the interfaces. Every interface derives virtually from the counted
// IInterface of the data-transfer layer; a node is held as TIntf<I> and
// converted with Supports<I>() or found by identifier through one table
// (FindZeznawikInterface).

#include "transfer/TMainInterfacedObject.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>

using DataTransfer::IInterface;
using DataTransfer::TIntf;

// Where an object of the model is in its life.
enum TEnumObjectState : std::uint8_t {
  osConstruction = 0,  // its constructor chain has not finished
  osActive = 1,
  osDestruction = 2,  // its destruction has begun
};

// The weight of a questionnaire message.
enum TZezErrorWeight : std::uint8_t {
  err_Info = 0,
  err_Low = 1,
  err_Mid = 2,
  err_High = 3,
};

// The kind of an answer.
enum class TEnumFieldType : std::uint8_t {
  ftUndefined,
  ftText,
  ftFloat,
  ftInteger,
  ftDate,
  ftBoolean,
  ftEnumeration,
  ftCurrency,
};

namespace ZeznawikIID {
inline const QUuid ISysNode{QStringLiteral("{8BFDE96B-E9F8-4570-89AA-CBD3D566D8B7}")};
inline const QUuid IUserMessage{QStringLiteral("{CA069946-8C2A-4089-8F38-1957DC3B0296}")};
inline const QUuid IUserMessagesCol{QStringLiteral("{0800DE92-E6A0-4712-910F-3DD624661C90}")};
inline const QUuid IZezNode{QStringLiteral("{4769A04E-DA99-4C3B-8805-440DAEFB7CAC}")};
inline const QUuid IZezCollection{QStringLiteral("{76687759-163D-46D0-831D-21026B89FFAB}")};
inline const QUuid IZezField{QStringLiteral("{B030ACAC-3331-4BF7-9FF4-FBED3B9117A1}")};
inline const QUuid IZezText{QStringLiteral("{E9254F63-47F0-459F-BE80-35612091ED28}")};
inline const QUuid IZezFloat{QStringLiteral("{3996A4F2-D701-4881-A583-091B12014727}")};
inline const QUuid IZezCurrency{QStringLiteral("{CDC605EE-92D7-42A4-84DD-00169A243887}")};
inline const QUuid IZezInteger{QStringLiteral("{816F1402-3D34-480A-9F03-45C6294C3E58}")};
inline const QUuid IZezDate{QStringLiteral("{A1A3CD1F-6AA0-416F-8F40-68901069A9D3}")};
inline const QUuid IZezBoolean{QStringLiteral("{195AC6BC-0CD5-4BFB-93EB-ACCBC2AD9EA2}")};
inline const QUuid IZezEnumeration{QStringLiteral("{8B688239-CE95-4844-97EE-DB4DC2DBE873}")};
}  // namespace ZeznawikIID

// --- the tree ------------------------------------------------------------------------------------

class ISysNode : public virtual IInterface {
 public:
  virtual int GetChildCount() = 0;
  // nil outside 0..GetChildCount()-1.
  virtual TIntf<ISysNode> GetChild(int pIndex) = 0;
  virtual bool DeepEmpty() = 0;
  virtual bool DeepNull() = 0;
  virtual void DeepClear() = 0;
};

class IUserMessage : public virtual ISysNode {
 public:
  virtual QString GetText() = 0;
  virtual TZezErrorWeight GetWeight() = 0;
};

class IUserMessagesCol : public virtual ISysNode {
 public:
  virtual int GetItemCount() = 0;
  virtual TIntf<IUserMessage> GetItem(int pIndex) = 0;
};

class IZezNode : public virtual ISysNode {
 public:
  virtual TIntf<IUserMessagesCol> GetUserMessages() = 0;
  // The node dies as soon as no reference holds it.
  virtual void Delete() = 0;
};

class IZezCollection : public virtual IZezNode {
 public:
  virtual int GetItemCount() = 0;
  virtual TIntf<IZezNode> GetItem(int pIndex) = 0;
  virtual void DeleteItem(const TIntf<IZezNode>& pItem) = 0;
  virtual void DeleteAt(int pIndex) = 0;
  virtual TIntf<IZezNode> Add() = 0;
  virtual void Clear() = 0;
};

// --- answers -------------------------------------------------------------------------------------

// One answer. Values are variants as the engine's boxes give them
// (engine/FieldVariant.h): unassigned for no answer, else a text, a
// floating number, a whole number, an unsigned number (a choice), a
// date-time, a Boolean or an amount (Currency).
class IZezField : public virtual IZezNode {
 public:
  virtual TEnumFieldType GetFieldType() = 0;
  virtual void SetLocked(bool Value) = 0;
  virtual bool GetLocked() = 0;
  virtual QVariant GetAsVariant() = 0;
  virtual void SetAsVariant(const QVariant& Value) = 0;
  virtual QString GetInputValue() = 0;
  virtual void SetInputValue(const QString& Value) = 0;
  virtual bool GetEmpty() = 0;
  virtual bool GetIsNull() = 0;
  virtual bool GetEnabled() = 0;
  virtual bool GetReadOnly() = 0;
  virtual bool GetIsResult() = 0;
  virtual bool GetSumatorEnabled() = 0;
  // The sum of terms as its comma text (empty when there are no terms).
  virtual QString GetSumator() = 0;
  virtual void SetSumator(const QString& Value) = 0;
  virtual QString GetNote() = 0;
  virtual void SetNote(const QString& Value) = 0;
  virtual void Clear() = 0;
};

class IZezText : public virtual IZezField {};

class IZezFloat : public virtual IZezField {
 public:
  virtual QString OutputFormat() = 0;
};

class IZezCurrency : public virtual IZezFloat {};

class IZezInteger : public virtual IZezField {};

class IZezDate : public virtual IZezField {};

class IZezBoolean : public virtual IZezField {
 public:
  virtual bool GetValue() = 0;
  virtual void SetValue(bool Value) = 0;
};

// No answer implements it: a query for it fails on every answer.
class IZezEnumeration : public virtual IZezField {};

// The object as the interface with identifier iid: the model's interfaces
// first, then the data-transfer layer's (nullptr when it implements none).
IInterface* FindZeznawikInterface(IInterface* obj, const QUuid& iid);
