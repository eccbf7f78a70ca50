#pragma once

#include <QString>

#include <stdexcept>

// A resource that is not a picture the image decoders know.
class EImageDecodeError : public std::runtime_error {
 public:
  explicit EImageDecodeError(const QString& name)
      : std::runtime_error(QString(QStringLiteral("Nieprawid\u0142owy obraz w zasobach: ") + name).toStdString()) {}
};
