#pragma once

// MD5 digest (RFC 1321) with its text forms.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

class QIODevice;

// {887C9EF0-15B9-41B4-A403-0431793B6E41}
inline constexpr QUuid IID_IMD5{0x887C9EF0, 0x15B9, 0x41B4, 0xA4, 0x03, 0x04, 0x31, 0x79, 0x3B, 0x6E, 0x41};

class IMD5 {
 public:
  virtual ~IMD5() = default;
  // Starts a new digest.
  virtual void Init() = 0;
  // Adds len bytes.
  virtual void Update(const void* input, std::size_t len) = 0;
  // Adds the text's UTF-8 bytes (nothing for an empty text).
  virtual void Update(const QString& input) = 0;
  // Finishes the digest and returns its 16 bytes. Further calls return the
  // same digest; input added after Final is ignored until Init.
  virtual QByteArray Final() = 0;
  // The digest as 32 upper-case hexadecimal digits, byte by byte (finishes it).
  virtual QString AsString() = 0;
  // The same digits as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, no byte reordered.
  virtual QString AsGUID() = 0;
};

class TMD5 final : public IMD5 {
 public:
  TMD5();
  ~TMD5() override;
  void Init() override;
  void Update(const void* input, std::size_t len) override;
  void Update(const QString& input) override;
  // The same for a part of a text (a part that does not split a surrogate
  // pair adds what it adds within the whole text).
  void Update(QStringView input);
  QByteArray Final() override;
  QString AsString() override;
  QString AsGUID() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// A new digest, already initialised.
std::shared_ptr<IMD5> GetMD5();

// AsString of the MD5 of the text's UTF-8 bytes (no byte-order mark).
QString MD5String(const QString& text);
// MD5 of the bytes from the device's current position to its end, as 32
// upper-case hexadecimal digits; "" when the device cannot be read.
QString MD5StreamHex(QIODevice& stream);
