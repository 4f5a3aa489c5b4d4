#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/platform/AsyncWriter.h"
#include "engine/platform/StorageSync.h"

namespace engine::files {
namespace {

constexpr const char* kTemporarySuffix = ".tmp";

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

// Each write has a temporary file of its own, "<target>.<pid>.<serial>.tmp", so two writers of one
// target (two threads, or two games on one folder) never meet there. It is always created anew:
// O_EXCL refuses any existing entry, a planted symbolic link included, so the content never lands
// wherever such a link points; a name found taken is left alone (it may be another writer's) and the
// next serial is tried. Leftovers of interrupted writes go when the folder's owner starts.
int CreateTemporary(const std::string& path, std::string& temporary) {
  static std::atomic<unsigned long> serial{0};
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  constexpr int kAttempts = 8;
  const std::string stem = path + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = stem + std::to_string(serial.fetch_add(1)) + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool IsTemporaryName(const std::string& name) {
  const std::string_view suffix = kTemporarySuffix;
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Only a regular file is read: a FIFO or a device would block or never end, a folder has no text.
// O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
std::optional<std::string> ReadText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    content.emplace();
    char chunk[65536];
    for (;;) {
      const ssize_t count = ::read(fd, chunk, sizeof chunk);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        content.reset();
        break;
      }
      if (count == 0) break;
      content->append(chunk, static_cast<size_t>(count));
    }
  }
  ::close(fd);
  return content;
}

bool WriteAtomic(const std::string& path, std::string_view content) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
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

void RemoveLeftoverTemporaries(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!IsTemporaryName(entry->path().filename().string())) continue;
    // A folder of that name is none of the writers' (and may hold anything): only files and links go.
    if (entry->is_directory(error) && !entry->is_symlink(error)) continue;
    std::error_code ignored;
    std::filesystem::remove(entry->path(), ignored);
  }
}

void WriteAsync(const std::string& path, std::string content, std::function<void(bool ok)> done) {
  AsyncWriter::Instance().Enqueue(path, std::move(content), std::move(done));
}

void PollAsyncWrites() { AsyncWriter::Instance().DeliverFinished(); }

void FlushAsyncWrites() { AsyncWriter::Instance().WaitUntilIdle(); }

}  // namespace engine::files
