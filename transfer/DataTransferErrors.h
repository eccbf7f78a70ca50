#pragma once

// Exceptions the data-transfer layer raises, with the class library's
// wordings where callers and tests rely on them.

#include <QString>

#include <stdexcept>

class EDataTransferException : public std::runtime_error {
 public:
  explicit EDataTransferException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// An accessor the item's kind does not implement.
class EAbstractError : public EDataTransferException {
 public:
  EAbstractError() : EDataTransferException(QStringLiteral("Abstract Error")) {}
};

// A typed accessor over a field of another class.
class EInvalidCast : public EDataTransferException {
 public:
  EInvalidCast() : EDataTransferException(QStringLiteral("Invalid class typecast")) {}
};

// An index outside a list.
class EListError : public EDataTransferException {
 public:
  explicit EListError(int index)
      : EDataTransferException(QStringLiteral("List index out of bounds (%1)").arg(index)) {}
};

// A key already present in an index that refuses duplicates.
class EStringListError : public EDataTransferException {
 public:
  EStringListError() : EDataTransferException(QStringLiteral("String list does not allow duplicates")) {}
};
