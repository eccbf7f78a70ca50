#pragma once

// An advisory lock (flock) on a lock file "<data file>.lock" beside a data
// file: shared for readers, exclusive for writers. The lock file is removed
// when its last holder lets go; a holder that finds after locking that its
// file was removed (or replaced) meanwhile takes the new one, so two holders
// never lock different files of the same name.

#include <QByteArray>
#include <QString>

class TLockFile {
 public:
  enum class TResult {
    Ok,
    Busy,        // another holder has it
    NoLockFile,  // no lock file can be opened or made (OpenError() tells why)
  };

  // `mode`: the permissions of a lock file made here (before the umask).
  explicit TLockFile(const QString& dataFile, int mode = 0666);
  ~TLockFile();
  TLockFile(const TLockFile&) = delete;
  TLockFile& operator=(const TLockFile&) = delete;

  static QString LockFileName(const QString& dataFile) { return dataFile + QStringLiteral(".lock"); }

  // One attempt, without waiting.
  TResult TryLock(bool exclusive);
  // Lets go of the lock; removes the lock file when no one else holds it.
  void Release();
  bool Held() const { return locked_; }
  // errno of the last failure to open the lock file.
  int OpenError() const { return openError_; }

 private:
  bool SameFileAtPath() const;

  QByteArray path_;
  int mode_;
  int fd_ = -1;
  bool locked_ = false;
  int openError_ = 0;
};
