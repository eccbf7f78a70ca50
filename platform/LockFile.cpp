#include "platform/LockFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a lock taken on a file that was removed meanwhile is tried again
// before the attempt counts as busy.
constexpr int kReopenAttempts = 8;

}  // namespace

TLockFile::TLockFile(const QString& dataFile, int mode)
    : path_(QFile::encodeName(LockFileName(dataFile))), mode_(mode) {}

TLockFile::~TLockFile() { Release(); }

bool TLockFile::SameFileAtPath() const {
  struct stat held {};
  struct stat atPath {};
  if (::fstat(fd_, &held) != 0 || ::stat(path_.constData(), &atPath) != 0) return false;
  return held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

TLockFile::TResult TLockFile::TryLock(bool exclusive) {
  if (locked_) Release();
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    if (fd_ < 0) {
      fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode_);
      if (fd_ < 0) {
        openError_ = errno;
        // A lock file in a folder that cannot be written still serves readers.
        fd_ = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return TResult::NoLockFile;
      }
    }
    if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return TResult::Busy;
      openError_ = errno;
      ::close(fd_);
      fd_ = -1;
      return TResult::NoLockFile;
    }
    if (SameFileAtPath()) {
      locked_ = true;
      return TResult::Ok;
    }
    // Its last holder removed the file: lock the one now at the path.
    ::close(fd_);
    fd_ = -1;
  }
  return TResult::Busy;
}

void TLockFile::Release() {
  if (fd_ < 0) return;
  if (locked_ && ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && SameFileAtPath()) {
    // No one else holds it: a holder that opened it meanwhile sees that it
    // is gone once it has the lock, and takes a new one.
    ::unlink(path_.constData());
  }
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  locked_ = false;
}
