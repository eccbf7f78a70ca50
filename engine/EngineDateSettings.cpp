/*
 * Keeps one process-wide format record behind a mutex; readers get a copy made under the lock, so
 * later changes do not reach them.
 */
#include "engine/EngineDateSettings.h"

#include <mutex>

namespace {

struct EngineDateRecord {
  std::mutex lock;
  TFormatSettings settings = PolishFormatSettings();
};

EngineDateRecord& Record() {
  // Built on the first call; C++ makes that initialisation thread-safe.
  static EngineDateRecord record;
  return record;
}

}  // namespace

TFormatSettings EngineDateFormatSettings() {
  EngineDateRecord& r = Record();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.settings;
}

void SetEngineDateFormatSettings(QChar pDateSeparator, const QString& pShortDateFormat) {
  EngineDateRecord& r = Record();
  std::lock_guard<std::mutex> guard(r.lock);
  r.settings.DateSeparator = pDateSeparator;
  r.settings.ShortDateFormat = pShortDateFormat;
}
