#pragma once

// The class library's abstract INI file: string reads and writes are left to
// the descendant, the typed operations are built on them. Descendants hold
// their text in memory (TFastMemIniFile) or in the registry (TRegistryIniFile).

#include "platform/FormatSettings.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <stdexcept>

class QIODevice;

// Raised by INI files for failures the caller must see (a file that cannot be
// saved). what() holds the UTF-8 text; Message() the text itself.
class EIniFileError : public std::runtime_error {
 public:
  explicit EIniFileError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

class TCustomIniFile {
 public:
  explicit TCustomIniFile(const QString& fileName);
  virtual ~TCustomIniFile();
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  virtual QString FileName() const { return fileName_; }

  virtual QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) = 0;
  virtual void WriteString(const QString& section, const QString& ident, const QString& value) = 0;

  // "0x"/"0X" and "$" mark hexadecimal; a text that does not convert gives the default.
  virtual int ReadInteger(const QString& section, const QString& ident, int defaultValue);
  virtual void WriteInteger(const QString& section, const QString& ident, int value);
  // ReadInteger with 1 or 0 as the default; anything but 0 is true.
  virtual bool ReadBool(const QString& section, const QString& ident, bool defaultValue);
  // "1" or "0".
  virtual void WriteBool(const QString& section, const QString& ident, bool value);

  // Dates, times and numbers are converted with FormatSettings(); an empty or
  // unconvertible text gives the default.
  virtual QDate ReadDate(const QString& section, const QString& name, const QDate& defaultValue);
  virtual QDateTime ReadDateTime(const QString& section, const QString& name, const QDateTime& defaultValue);
  virtual QTime ReadTime(const QString& section, const QString& name, const QTime& defaultValue);
  virtual double ReadFloat(const QString& section, const QString& name, double defaultValue);
  virtual void WriteDate(const QString& section, const QString& name, const QDate& value);
  // The date, a blank and the time; the time is left out at exactly midnight.
  virtual void WriteDateTime(const QString& section, const QString& name, const QDateTime& value);
  virtual void WriteTime(const QString& section, const QString& name, const QTime& value);
  // Up to 15 significant digits, shortest form.
  virtual void WriteFloat(const QString& section, const QString& name, double value);

  // Binary values as two upper-case hexadecimal digits per byte. Reading
  // writes the bytes into `value` at its current position and leaves the
  // position where it was (when the device can seek); the answer is the byte
  // count. Writing takes the bytes from the device's position to its end.
  virtual int ReadBinaryStream(const QString& section, const QString& name, QIODevice& value);
  virtual void WriteBinaryStream(const QString& section, const QString& name, QIODevice& value);

  // The lists are cleared first.
  virtual void ReadSection(const QString& section, QStringList& strings) = 0;
  virtual void ReadSections(QStringList& strings) = 0;
  // Sections below `section` (names "section\sub"): the first level, or every
  // level with `recurse`, as the part after "section\".
  virtual void ReadSections(const QString& section, QStringList& strings);
  virtual void ReadSubSections(const QString& section, QStringList& strings, bool recurse = false);
  virtual void ReadSectionValues(const QString& section, QStringList& strings) = 0;
  virtual void EraseSection(const QString& section) = 0;
  virtual void DeleteKey(const QString& section, const QString& ident) = 0;
  virtual void UpdateFile() = 0;

  // A section exists when ReadSection lists at least one line; a value when
  // ReadSection lists its name (letter case ignored).
  virtual bool SectionExists(const QString& section);
  virtual bool ValueExists(const QString& section, const QString& ident);

  const TFormatSettings& FormatSettings() const { return formatSettings_; }
  void SetFormatSettings(const TFormatSettings& settings) { formatSettings_ = settings; }

 protected:
  TFormatSettings formatSettings_;

 private:
  QString fileName_;
};

// Conversions of the typed INI values, shared by every INI file of the
// library.
namespace ini_text {

bool StrToIntDef(const QString& text, int& value);
QString DateToText(const QDate& date, const TFormatSettings& fs);
QString TimeToText(const QTime& time, const TFormatSettings& fs);
QString DateTimeToText(const QDateTime& value, const TFormatSettings& fs);
bool TextToDate(const QString& text, QDate& date, const TFormatSettings& fs);
bool TextToTime(const QString& text, QTime& time, const TFormatSettings& fs);
bool TextToDateTime(const QString& text, QDateTime& value, const TFormatSettings& fs);
QString FloatToText(double value, const TFormatSettings& fs);
bool TextToFloat(const QString& text, double& value, const TFormatSettings& fs);
QString BinToHex(const QByteArray& bytes);
// False when the text is not pairs of hexadecimal digits.
bool HexToBin(const QString& text, QByteArray& bytes);

}  // namespace ini_text
