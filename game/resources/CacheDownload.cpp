/*
 * Fetches one store file over HTTP and writes it to the cache, driven by repeated Poll calls. For
 * hands out a running download for the same cache file or starts a new one, and the constructor
 * sends the request immediately. Poll first waits for the response, then StartWrite hands the body
 * to an asynchronous write, and later polls wait for its result. Finish records the outcome and
 * takes the download off the shared list.
 */
#include "game/resources/CacheDownload.h"

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/resources/CacheFolder.h"

namespace game {
namespace {

// Running downloads by cache file.
std::map<std::string, std::weak_ptr<CacheDownload>>& Running() {
  static std::map<std::string, std::weak_ptr<CacheDownload>> running;
  return running;
}

}  // namespace

CacheDownload::CacheDownload(StoreLocation location, bool isBundle, std::string cacheFolder)
    : location_(std::move(location)), isBundle_(isBundle), cacheFolder_(std::move(cacheFolder)) {
  // The current time in the query gives requests made at different times different URLs.
  request_ = engine::HttpClient::Get(WithFileTimeQuery(location_.url, FileTimeNow()),
                                     isBundle_ ? kBundleBytesLimit : kPictureBytesLimit);
}

std::shared_ptr<CacheDownload> CacheDownload::For(const StoreLocation& location, bool isBundle,
                                                  const std::string& cacheFolder) {
  auto& running = Running();
  if (auto found = running.find(location.file); found != running.end()) {
    // The list holds weak references, so a download dropped by its holders before finishing leaves
    // an expired entry, which is replaced here.
    if (auto shared = found->second.lock()) return shared;
    running.erase(found);
  }
  // The constructor is private, so std::make_shared cannot reach it.
  auto download = std::shared_ptr<CacheDownload>(new CacheDownload(location, isBundle, cacheFolder));
  running[location.file] = download;
  return download;
}

CacheDownload::Outcome CacheDownload::Poll() {
  // A settled outcome is returned unchanged, so several holders may poll in the same frame or
  // after the end.
  if (outcome_ != Outcome::Running) return outcome_;
  if (!written_) {
    if (!request_->IsDone()) return outcome_;
    if (!request_->Succeeded()) {
      engine::log::Error("HTTP error: " + location_.url);
      Finish(Outcome::Failed);
    } else {
      StartWrite();
    }
    return outcome_;
  }
  // The outer pointer says that a write was started, the optional inside says that it has ended,
  // and the bool says how.
  if (written_->has_value()) Finish(**written_ ? Outcome::Saved : Outcome::Failed);
  return outcome_;
}

void CacheDownload::StartWrite() {
  const std::string folder = std::filesystem::path(location_.file).parent_path().string();
  if (!cache_folder::ClearWayTo(cacheFolder_, location_.file) || !engine::files::CreateFolders(folder)) {
    engine::log::Error(isBundle_ ? "Cannot create the folder " + folder : "FileStream error: " + location_.file);
    Finish(Outcome::Failed);
    return;
  }
  if (isBundle_) engine::log::Info("Saving file: " + location_.file);
  auto written = std::make_shared<std::optional<bool>>();
  written_ = written;
  const std::string file = location_.file;
  engine::files::WriteAsync(file, request_->Body(), [written, file](bool ok) {
    if (!ok) engine::log::Error("FileStream error: " + file);
    *written = ok;
  });
  request_.reset();
}

void CacheDownload::Finish(Outcome outcome) {
  outcome_ = outcome;
  auto& running = Running();
  auto found = running.find(location_.file);
  // Only this download's own entry is removed, never one that belongs to another object.
  if (found != running.end() && found->second.lock().get() == this) running.erase(found);
}

}  // namespace game
