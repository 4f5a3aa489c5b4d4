#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/gfx/Sprite.h"

struct zip;

namespace engine {

// A ZIP archive of content files (JSON records, pictures, anything as bytes), loaded by name:
// the entry's path as stored ("cats/1.png"), that path without its extension ("cats/1"), or the
// bare file name without extension ("1") when only one entry has it. Entries are only ever read
// into memory by name, never extracted to files.
class ContentBundle {
 public:
  // An archive from outside is refused whole when it has more entries than `entries`, an entry
  // that would unpack to more than `entryBytes`, or an entry name that is not a plain relative
  // path ("../x", "/x", "a\b", "./x", "a//b").
  struct Limits {
    long long entries = 4096;
    long long entryBytes = 64ll * 1024 * 1024;
  };
  static void SetLimits(Limits limits);

  // Null, with a warning, when the archive cannot be opened or is refused.
  static std::shared_ptr<ContentBundle> Open(const std::string& file);
  static std::shared_ptr<ContentBundle> FromBytes(std::string bytes, std::string name);
  // Closes every bundle still open; their loads give nothing afterwards.
  static void ReleaseAll();

  ~ContentBundle();
  ContentBundle(const ContentBundle&) = delete;
  ContentBundle& operator=(const ContentBundle&) = delete;

  const std::string& name() const { return name_; }
  bool isOpen() const { return archive_ != nullptr; }
  std::vector<std::string> AssetNames() const;
  bool Contains(const std::string& name) const;

  // Empty, with a warning, when the entry is missing or unreadable.
  std::optional<std::string> LoadBytes(const std::string& name) const;
  std::shared_ptr<Json> LoadJson(const std::string& name) const;
  std::shared_ptr<gfx::Sprite> LoadSprite(const std::string& name) const;

  void Release();

 private:
  ContentBundle(zip* archive, std::string name, std::string bytes);
  std::optional<long long> Locate(const std::string& name) const;

  zip* archive_;
  std::string name_;
  std::string bytes_;  // the archive itself when opened from memory
};

}  // namespace engine
