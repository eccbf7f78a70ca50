#pragma once

#include "engine/TErrorWeight.h"
#include "engine/TMainInterfacedObject.h"
#include "engine/TUserMsg.h"
#include "platform/TextFormat.h"

#include <initializer_list>
#include <memory>

// One message attached to a node: a weight and two wordings.
class TError : public TMainInterfacedObject {
 public:
  // Both texts empty, weight errUndef.
  TError();
  // Def formatted with Args (when there is at least one), Zez copied. A
  // format text that does not fit its arguments never raises: every
  // placeholder that fits its argument is filled, the others stay as written.
  TError(TErrorWeight AWeight, const TUserMsg& pUserMessage, std::initializer_list<TFormatArg> Args);
  // Weight and both texts copied.
  TError(TErrorWeight AWeight, const TUserMsg& AMessage);

  std::unique_ptr<TError> Duplicate() const;

  // The form view's wording.
  const QString& Text() const { return FUserMessage.Def; }
  // The questionnaire's wording, Def when there is none.
  const QString& TextZeznawik() const {
    return FUserMessage.Zez.isEmpty() ? FUserMessage.Def : FUserMessage.Zez;
  }
  TErrorWeight Weight() const { return FWeight; }
  void SetWeight(TErrorWeight AWeight) { FWeight = AWeight; }

  // Format with the default format settings, filling what fits (see above).
  static QString FormatDefensively(const QString& format, std::initializer_list<TFormatArg> args);

 protected:
  TUserMsg FUserMessage;
  TErrorWeight FWeight = errUndef;
};
