#pragma once

// The sending library's INI file: the shared in-memory INI file with the
// library's rules. Lines are trimmed when read; a write always makes its
// section pending; an erased section stays marked beside later writes until
// the save; saves are UTF-8 with a byte-order mark; delta files carry erased
// sections as "!DEL_" sections. Pending changes are discarded when the
// object is destroyed: save them with UpdateFile().

#include "vosk2lib/FastMemIniCore.h"

namespace ekspedon {

class TFastMemIniFile : public TFastMemIniFileBase {
 public:
  // An empty name makes a purely in-memory INI file with sections of its own.
  explicit TFastMemIniFile(const QString& fileName = QString());
  ~TFastMemIniFile() override;

  // The fixed conversion settings: "." decimals, no thousands separator,
  // dates "dd-MM-yyyy", times "hh:mm:ss".
  static const TFormatSettings& IniFormatSettings();
};

// The sending library's parameter file: the shared application-data folder,
// "Morvik/Ekspedon.dta".
QString GetParamFileName();

}  // namespace ekspedon
