/*
 * Decides, before a window is opened, whether the program goes on starting. CheckStartParams looks
 * for the copy switch first, and that switch ends the process on every path; otherwise it may
 * delete the update download, then reads an organisation number out of the program's own file name
 * and hands on the record found. An update takes two processes: the download copies itself over
 * the installed program and starts it, and that program deletes the download. File operations,
 * waiting and lookups go through a TStartParamsSystem, which DefaultStartParamsSystem fills with
 * the real functions.
 */
#include "shell/uStartParams.h"

#include "engine/uBazaKRSOPP.h"
#include "platform/ui/ProgramResourceImages.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uDictionaryModules.h"
#include "shell/uParamStr.h"
#include "shell/uSettingsModule.h"
#include "shell/uShortcuts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 500;
constexpr int kAttemptsBeforeQuestion = 20;
constexpr int kDeleteAttempts = 21;

// The same existing file: the paths resolve to one file (symbolic links
// followed), or name one path without regard to case.
bool SameExistingFile(const QString& a, const QString& b) {
  // canonicalFilePath is empty for a file that does not exist, so without the isEmpty test two
  // missing files would count as the same one.
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Compares the written paths only, without following links or needing the files to exist:
// /opt/x/../nv/Prog and /opt/nv/prog are the same here.
bool SameFile(const QString& a, const QString& b) {
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()).compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()),
                                                                   Qt::CaseInsensitive) == 0;
}

TStartFileResult RealCopy(const QString& from, const QString& to, QString& error) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    error = source.errorString();
    return TStartFileResult::IoError;
  }
  // Written beside the old file and renamed over it: the old program is
  // never left half written.
  QSaveFile target(to);
  // A program folder the user may not write into still takes the copy
  // through the file itself (the old program has ended by now).
  target.setDirectWriteFallback(true);
  if (!target.open(QIODevice::WriteOnly)) {
    error = target.errorString();
    return TStartFileResult::IoError;
  }
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(1 << 20);
    // An empty chunk alone is no failure; it ends the copy only when the source also reports an
    // error.
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
      error = source.errorString();
      target.cancelWriting();
      return TStartFileResult::IoError;
    }
    if (target.write(chunk) != chunk.size()) {
      error = target.errorString();
      target.cancelWriting();
      return TStartFileResult::IoError;
    }
  }
  // Set before commit, so the new file already has the source's execute permission when CopyAndRun
  // starts it.
  target.setPermissions(source.permissions());
  if (!target.commit()) {
    error = target.errorString();
    return TStartFileResult::IoError;
  }
  return TStartFileResult::Ok;
}

TStartFileResult RealDelete(const QString& path, QString& error) {
  if (::unlink(QFile::encodeName(path).constData()) == 0) return TStartFileResult::Ok;
  // Saved at once, since the calls below may change errno. Only a busy file becomes
  // SharingViolation, which DeleteDownload retries; any other failure, such as a denied right, is
  // an IoError and ends its attempts.
  const int e = errno;
  error = QString::fromLocal8Bit(std::strerror(e));
  return e == EBUSY || e == ETXTBSY ? TStartFileResult::SharingViolation : TStartFileResult::IoError;
}

bool RealReplaceable(const QString& path) {
  // isFile follows a symbolic link to its target, so links need a refusal of their own.
  const QFileInfo info(path);
  return info.exists() && info.isFile() && !info.isSymLink() && info.isExecutable() && info.isWritable();
}

// Without a core there is no icons module: the boxes read their pictures
// from the resources (none when a picture is missing).
QImage BoxImage(const char* name) {
  // A picture that cannot be loaded must not stop a start-up message, so the exception ends here
  // as a null image.
  try {
    return LoadResourceBitmap(QString::fromLatin1(name));
  } catch (const std::exception&) {
    return {};
  }
}

QString Box(const QString& title, const QString& text, const char* image, const TMessageBoxButtons& buttons) {
  return TMessageBoxForm::Show(nullptr, title, text, BoxImage(image), buttons);
}

void Notice(const QString& title, const QString& text, const char* image) {
  Box(title, text, image, {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
}

// The self-update copy; false: the process ends without a window.
bool CopyAndRun(const QString& target, const TStartParamsSystem& sys) {
  const QString own = sys.OwnPath;
  const QString title = QStringLiteral("Uruchomienie nowej wersji %1").arg(sys.Title);
  // Naming the running program itself: nothing to copy. Without a core the
  // program cannot go on, so it ends here as well.
  if (SameFile(own, target)) return false;
  // Only the update download replaces a program file, and only an existing
  // one outside the download folder.
  if (!SameExistingFile(own, sys.UpdateDownload) || SameExistingFile(target, sys.UpdateDownload) ||
      !sys.IsReplaceableProgram(target)) {
    Notice(title, QStringLiteral("Nie można zainstalować nowej wersji: plik %1 nie jest plikiem programu.")
                      .arg(QDir::toNativeSeparators(target)),
           "Info_PNG");
    return false;
  }
  int attempts = 0;
  for (;;) {
    ++attempts;
    QString error;
    const TStartFileResult r = sys.CopyFile(own, target, error);
    if (r == TStartFileResult::Ok) {
      // The path travels in the same argument as the switch, so spaces in it need no quoting. The
      // started program reads it in CheckStartParams and passes it to DeleteDownload.
      sys.Start(target, {kSwitchDeleteFile + QLatin1Char('=') + own});
      return false;
    }
    // While the target stays busy, attempts 1 to 20 each wait 500 ms, so the question comes after
    // the 21st failed copy, about 10 seconds in.
    if (attempts > kAttemptsBeforeQuestion) {
      const QString answer =
          Box(title + QLatin1Char('.'), QStringLiteral("Czekam na zamknięcie %1.").arg(QFileInfo(target).fileName()),
              "Question_PNG",
              {TMessageBoxButton::Create(QStringLiteral("Spróbuj ponownie"), false, true, true),
               TMessageBoxButton::Create(QStringLiteral("Anuluj"), false, false, true)});
      if (answer == QStringLiteral("Anuluj")) return false;
      // A new round begins: the next question comes only after 21 more failed copies.
      attempts = 0;
    }
    if (r == TStartFileResult::SharingViolation) {
      sys.Sleep(kWaitMs);
      continue;
    }
    // Waiting does not help against other failures, so they are shown with the system's message
    // and end the process.
    Notice(title, error, "Info_PNG");
    return false;
  }
}

void DeleteDownload(const QString& path, const TStartParamsSystem& sys) {
  // Only the update download, never another file.
  const QFileInfo info(path);
  // The link test is needed because SameExistingFile resolves links and would accept one that
  // points at the download. An empty path fails isAbsolute.
  if (!info.isAbsolute() || info.isSymLink() || !sys.FileExists(path) || !SameExistingFile(path, sys.UpdateDownload))
    return;
  for (int attempt = 1; attempt <= kDeleteAttempts; ++attempt) {
    QString error;
    if (sys.DeleteFile(path, error) != TStartFileResult::SharingViolation) return;
    // No wait after the last attempt: 21 attempts have 20 waits, so a busy file delays the start
    // by about 10 seconds at most.
    if (attempt < kDeleteAttempts) sys.Sleep(kWaitMs);
  }
}

}  // namespace

QString UpdateDownloadFile() {
  // Qt builds this folder from the organisation and application names, so both must be set before
  // the call.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("NVKOLTAR"));
}

TStartParamsSystem DefaultStartParamsSystem() {
  TStartParamsSystem s;
  // Needs an existing QCoreApplication object.
  s.OwnPath = QCoreApplication::applicationFilePath();
  s.UpdateDownload = UpdateDownloadFile();
  s.CopyFile = RealCopy;
  s.DeleteFile = RealDelete;
  s.Sleep = [](int ms) { QThread::msleep(ms); };
  s.FileExists = [](const QString& p) { return QFileInfo::exists(p); };
  s.IsReplaceableProgram = RealReplaceable;
  s.Start = [](const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); };
  s.FindOPP = [](const QString& krs) -> std::optional<TOPPResultRecord> {
    const auto found = GetBazaKRS().Find(krs);
    if (!found) return std::nullopt;
    return TOPPResultRecord{found->KRS, found->Nazwa, false};
  };
  s.SetOPPRecord = [](const TOPPResultRecord& record) {
    if (TOPPModule* m = CoreOPPModule()) m->SetOPPRecord(record);
  };
  return s;
}

// The first digit met is held as a kind digit, the digits after it form the number.
// "PIT1_0000123456" gives kind 1 and "0000123456"; "PIT_2_12345" gives "0000012345". The scan
// starts at index 1, so the first character is never looked at.
QString ScanOPPNumber(const QString& baseName) {
  QChar kind;
  QString number;
  for (qsizetype i = 1; i < baseName.size(); ++i) {
    const QChar c = baseName[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      if (kind.isNull()) {
        kind = c;
        // A leading zero belongs to the number itself and stands for kind 1, so "PIT0000123456"
        // keeps all ten digits.
        if (c == QLatin1Char('0')) {
          kind = QLatin1Char('1');
          number += c;
        }
      } else {
        number += c;
      }
    } else if (number.isEmpty()) {
      // nothing: a kind digit already held stays
    } else if (number.size() < 5) {
      // Fewer than five digits were something else, such as a year. In "PIT2017_0000123456" the 2
      // is taken as kind and 017 as number; the underscore drops both and the scan starts afresh.
      number.clear();
      kind = QChar();
    } else {
      break;
    }
  }
  if (number.size() < 5) return {};
  if (kind < QLatin1Char('1') || kind > QLatin1Char('5')) return {};
  return number.rightJustified(10, QLatin1Char('0'));
}

bool ReadOPPFromExeName(const QString& exePath, QString& number, QString& message,
                        const std::function<bool(const QString&)>& fileExists) {
  number.clear();
  message.clear();
  const bool exists = fileExists ? fileExists(exePath) : QFileInfo::exists(exePath);
  if (!exists) {
    message = QStringLiteral("Brak pliku: ") + exePath;
    return false;
  }
  // completeBaseName cuts at the last dot only, so a number after an earlier dot survives. A name
  // without a number still returns true, with `number` empty.
  number = ScanOPPNumber(QFileInfo(exePath).completeBaseName());
  return true;
}

bool CheckStartParams(const TParamStr& params, const TStartParamsSystem& sys) {
  if (IsCopyAndRun(params)) return CopyAndRun(params.Values(kSwitchCopyAndRun), sys);
  // The start goes on whether or not the download could be deleted.
  if (params.Exists(kSwitchDeleteFile)) DeleteDownload(params.Values(kSwitchDeleteFile), sys);

  QString number, message;
  if (!ReadOPPFromExeName(sys.OwnPath, number, message, sys.FileExists)) {
    Notice(QStringLiteral("UWAGA!"), message, "Error_PNG");
    return false;
  }
  if (!number.isEmpty()) {
    const std::optional<TOPPResultRecord> found = sys.FindOPP(number);
    if (!found) {
      Notice(QStringLiteral("UWAGA!"), QStringLiteral("Nieznany numer KRS: %1.").arg(number), "Error_PNG");
      return false;
    }
    TOPPResultRecord record = *found;
    // The record carries the padded number from the file name, whatever form the lookup returned.
    record.KRS = number;
    record.Empty = false;
    sys.SetOPPRecord(record);
  }
  return true;
}

bool CheckStartParams() { return CheckStartParams(GetParamStr(), DefaultStartParamsSystem()); }

void RemoveProgram(TSettingsModule* settings) {
  DeleteProgramShortcuts(kProgramTitle, true, true);
  if (settings) {
    // Set after the erasing, so that a later save does not bring the settings back.
    settings->Remove();
    settings->SetNoSave(true);
  }
}
