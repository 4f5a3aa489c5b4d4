#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine::platform {
namespace {

constexpr const char* kLockFileName = "folder.lock";

// The lock lives as long as this descriptor; the system lets go of it when the process ends however
// it ends, so a killed game never leaves its folder locked.
int& HeldLock() {
  static int fd = -1;
  return fd;
}

}  // namespace

bool AcquireFolderLock(const std::string& folder) {
  ReleaseFolderLock();
  const std::string file = folder + "/" + kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
  }
  HeldLock() = fd;
  return true;
}

void ReleaseFolderLock() {
  int& fd = HeldLock();
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
}

}  // namespace engine::platform
