#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AsyncWriter.h"
#include "engine/platform/StorageSync.h"

namespace engine::files {
namespace {

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be opened is not worth failing the write for.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file is always created anew: O_EXCL refuses any existing entry, a planted symbolic
// link included, so the content can never land wherever such a link points. A leftover of an
// interrupted write, file or link, is unlinked (which removes the entry, never a link's target) and
// the creation tried once more; a second refusal means someone keeps planting it, and the write fails.
int CreateTemporary(const std::string& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  if (::unlink(temporary.c_str()) != 0) return -1;
  return ::open(temporary.c_str(), kFlags, 0644);
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

bool WriteAtomic(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".tmp";
  int fd = CreateTemporary(temporary);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  platform::CommitPersistentStorage();
  return true;
}

bool Write(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  return !out.fail();
}

bool Move(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool Delete(const std::string& path) {
  std::error_code error;
  return std::filesystem::remove(path, error);
}

bool CreateFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

void WriteAsync(const std::string& path, std::string content, std::function<void(bool ok)> done) {
  AsyncWriter::Instance().Enqueue(path, std::move(content), std::move(done));
}

void PollAsyncWrites() { AsyncWriter::Instance().DeliverFinished(); }

void FlushAsyncWrites() { AsyncWriter::Instance().WaitUntilIdle(); }

}  // namespace engine::files
