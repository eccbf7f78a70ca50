#include "platform/LockFile.h"

#include "testing/TestEnvironment.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace LockFile_test {

namespace {

class LockFileTest : public ::testing::Test {
 protected:
  void SetUp() override { data_ = koltar::testing::MakeTempDir(QStringLiteral("lock")) + QStringLiteral("/data.ini"); }
  bool LockFileExists() const { return QFileInfo::exists(TLockFile::LockFileName(data_)); }
  QString data_;
};

TEST_F(LockFileTest, TheLastHolderRemovesTheLockFile) {
  TLockFile first(data_);
  TLockFile second(data_);
  ASSERT_EQ(first.TryLock(false), TLockFile::TResult::Ok);
  ASSERT_EQ(second.TryLock(false), TLockFile::TResult::Ok);
  first.Release();
  EXPECT_TRUE(LockFileExists());  // the second reader still holds it
  second.Release();
  EXPECT_FALSE(LockFileExists());
}

TEST_F(LockFileTest, ExclusiveShutsOutOthersUntilReleased) {
  TLockFile writer(data_);
  TLockFile reader(data_);
  ASSERT_EQ(writer.TryLock(true), TLockFile::TResult::Ok);
  EXPECT_EQ(reader.TryLock(false), TLockFile::TResult::Busy);
  writer.Release();
  EXPECT_EQ(reader.TryLock(false), TLockFile::TResult::Ok);
}

// A waiter that opened the lock file before its holder removed it does not
// end up holding the removed file: it takes the one at the path, which then
// shuts out a third.
TEST_F(LockFileTest, AWaiterOnARemovedFileTakesTheNewOne) {
  TLockFile holder(data_);
  TLockFile waiter(data_);
  TLockFile third(data_);
  ASSERT_EQ(holder.TryLock(true), TLockFile::TResult::Ok);
  ASSERT_EQ(waiter.TryLock(true), TLockFile::TResult::Busy);  // its file is open now
  holder.Release();
  EXPECT_FALSE(LockFileExists());
  ASSERT_EQ(waiter.TryLock(true), TLockFile::TResult::Ok);
  EXPECT_TRUE(LockFileExists());
  EXPECT_EQ(third.TryLock(true), TLockFile::TResult::Busy);
}

TEST_F(LockFileTest, AFolderThatCannotHoldALockFileSaysSo) {
  TLockFile lock(QStringLiteral("/nonexistent-folder-of-koltar/data.ini"));
  EXPECT_EQ(lock.TryLock(true), TLockFile::TResult::NoLockFile);
  EXPECT_FALSE(lock.Held());
}

}  // namespace

}  // namespace LockFile_test
