#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Plain file access for the persistent folder and the built-in tree. Paths are UTF-8.
namespace engine::files {

bool Exists(const std::string& path);
// The whole content of a regular file; none for anything else (a folder, a FIFO, a device), which is
// never waited on.
std::optional<std::string> ReadText(const std::string& path);
// Writes a temporary file of this write's own beside the target ("<target>.<pid>.<serial>.tmp"),
// flushes it to disk and renames it over the target, so a crash mid-write leaves either the old
// content or the new one, and writers of one target never disturb each other. Whatever is found at
// a temporary name is left alone and never followed.
bool WriteAtomic(const std::string& path, std::string_view content);
// Removes the temporary files ("*.tmp") that interrupted writes left in `folder` and below. Only the
// folder's owner may call it (see FolderLock.h): another writer's temporaries are in use.
void RemoveLeftoverTemporaries(const std::string& folder);
bool Write(const std::string& path, std::string_view content);
// Renames `from` to `to`, replacing a file already at `to`.
bool Move(const std::string& from, const std::string& to);
bool Delete(const std::string& path);
bool CreateFolders(const std::string& path);

// Writes on a worker thread (where the build has none, at once on the calling thread); `done` runs on
// the main thread from PollAsyncWrites() (called once a frame) either way.
void WriteAsync(const std::string& path, std::string content, std::function<void(bool ok)> done = {});
void PollAsyncWrites();
// Blocks until every pending asynchronous write has finished (used at quit and in tests).
void FlushAsyncWrites();

}  // namespace engine::files
