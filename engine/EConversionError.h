#pragma once

#include <QString>

#include <stdexcept>

// A text of a saved element tree that is not the number it must be (an
// identifier in an element name, a value attribute). Loading stops with it;
// whoever started the load receives it.
class EConversionError : public std::runtime_error {
 public:
  explicit EConversionError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

  // "'<text>' is not a valid integer value" and the floating counterpart.
  static EConversionError NotAnInteger(const QString& text) {
    return EConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
  }
  static EConversionError NotAFloat(const QString& text) {
    return EConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value"));
  }

 private:
  QString message_;
};
