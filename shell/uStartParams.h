#pragma once

// What the program does with its command line before any window exists:
// the two self-update switches that finish the installation of a new
// version, the uninstall switch, and the public-benefit organisation that
// the program's own file name may carry.
//
// The self-update copy works only from the update download (the running
// program must be that file) onto an existing program file, and
// "/DeleteFile" deletes only the update download: a command line cannot
// make the program overwrite or delete anything else.

#include "document/DocumentServices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TParamStr;
class TSettingsModule;

// The program's title (application name) used in start-up messages.
inline const QString kProgramTitle = QStringLiteral("Zeznawik PIT 2017");

// Where the update module keeps the downloaded new version: "NV" and the
// application symbol in the program's private data folder.
QString UpdateDownloadFile();

// How a file operation of the start-up ended.
enum class TStartFileResult { Ok, SharingViolation, IoError };

// The file system and the services the start-up checks use; the defaults
// are the real ones (tests give fakes).
struct TStartParamsSystem {
  // The running program's full path.
  QString OwnPath;
  // The update download.
  QString UpdateDownload;
  // Copies `from` over `to`, keeping `from`'s permissions; `error` holds the
  // system's message of a failure.
  std::function<TStartFileResult(const QString& from, const QString& to, QString& error)> CopyFile;
  std::function<TStartFileResult(const QString& path, QString& error)> DeleteFile;
  std::function<void(int ms)> Sleep;
  std::function<bool(const QString& path)> FileExists;
  // `path` is an existing program file the update may replace: a regular
  // file (not a symbolic link) that its user may run and write.
  std::function<bool(const QString& path)> IsReplaceableProgram;
  // Starts `program` with `arguments`, each handed on as one argument.
  std::function<bool(const QString& program, const QStringList& arguments)> Start;
  // The organisation of the 1% list with this number.
  std::function<std::optional<TOPPResultRecord>(const QString& krs)> FindOPP;
  // Makes the organisation the preselected one of new settlements.
  std::function<void(const TOPPResultRecord&)> SetOPPRecord;
  // The application title filled into the messages.
  QString Title = kProgramTitle;
};
TStartParamsSystem DefaultStartParamsSystem();

// Handles "/CopyAndRun", else "/DeleteFile", then the organisation number in
// the program's file name. False: the program must not start.
bool CheckStartParams(const TParamStr& params, const TStartParamsSystem& system);
bool CheckStartParams();

// The organisation number in a file name without folder and extension: ten
// digits, or "" when the name carries none.
QString ScanOPPNumber(const QString& baseName);
// Reads the organisation number out of the program file's name. False with
// `message` when the file does not exist; `number` is "" when it carries none.
bool ReadOPPFromExeName(const QString& exePath, QString& number, QString& message,
                        const std::function<bool(const QString&)>& fileExists = {});

// The uninstall path: deletes the program's shortcuts, erases the settings
// key and keeps the settings from being written again.
void RemoveProgram(TSettingsModule* settings);
