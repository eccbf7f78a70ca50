#pragma once

#include <QString>

#include <stdexcept>

// An inconsistency of the engine's bookkeeping (a programming fault, never a
// message for the user). Carries the fixed Polish text.
class ECalcEngineError : public std::runtime_error {
 public:
  explicit ECalcEngineError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};
