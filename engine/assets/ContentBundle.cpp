/*
 * Reads content out of ZIP archives through libzip. Open and FromBytes check the whole archive
 * against the shared limits before handing out a bundle, so later loads work on names and sizes
 * already vetted. The loaders build on LoadBytes, which finds the entry through Locate and unpacks
 * it into memory. Live bundles are listed in one static registry, which lets ReleaseAll close
 * their archives while callers still hold the bundles; after that, loads give nothing.
 */
#include "engine/assets/ContentBundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"

namespace engine {
namespace {

// Non-owning pointers: the constructor adds a bundle and the destructor takes it out, so the list
// does not keep bundles alive.
std::vector<ContentBundle*>& OpenBundles() {
  static std::vector<ContentBundle*> bundles;
  return bundles;
}

// Cuts only the last extension and keeps the folders: "cats/1.png" gives "cats/1", "a.b.json"
// gives "a.b". Forward slashes match the way entry names are stored.
std::string WithoutExtension(const std::string& entry) {
  const std::filesystem::path path(entry);
  return (path.parent_path() / path.stem()).generic_string();
}

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini frees it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

ContentBundle::Limits& TheLimits() {
  static ContentBundle::Limits limits;
  return limits;
}

// A relative path of plain names; a folder entry keeps its one trailing "/".
bool IsPlainEntryName(std::string_view entry) {
  if (!entry.empty() && entry.back() == '/') entry.remove_suffix(1);
  if (entry.empty() || entry.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes size() so that an empty last part is seen too: "a//" loses one slash,
  // becomes "a/", and its second part, starting at 2, is empty and refused. After a normal last
  // part, start is size() + 1 and the loop ends.
  while (start <= entry.size()) {
    const size_t end = std::min(entry.find('/', start), entry.size());
    const std::string_view part = entry.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Why an archive from outside is not to be read, or nothing when it is fine. Sizes are those the
// archive declares; a read never takes more of an entry than it declares.
std::optional<std::string> RefusalOf(zip* archive) {
  const ContentBundle::Limits& limits = TheLimits();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  // The limit itself is allowed: with the default, 4096 entries pass and 4097 are refused.
  if (count > limits.entries) {
    return std::to_string(count) + " entries, more than " + std::to_string(limits.entries);
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      return "entry " + std::to_string(i) + " cannot be read";
    }
    if (!IsPlainEntryName(stat.name)) return "the entry name '" + std::string(stat.name) + "' is not a plain path";
    // An entry that declares no size is refused as well, since LoadBytes sizes its buffer from
    // that number.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(limits.entryBytes)) {
      return "the entry '" + std::string(stat.name) + "' unpacks to more than " + std::to_string(limits.entryBytes) +
             " bytes";
    }
  }
  return std::nullopt;
}

}  // namespace

void ContentBundle::SetLimits(Limits limits) { TheLimits() = limits; }

ContentBundle::ContentBundle(zip* archive, std::string name, std::string bytes)
    : archive_(archive), name_(std::move(name)), bytes_(std::move(bytes)) {
  OpenBundles().push_back(this);
}

ContentBundle::~ContentBundle() {
  // Must happen in the body, before bytes_ is destroyed, because an archive opened from memory
  // still reads from it.
  Release();
  auto& bundles = OpenBundles();
  bundles.erase(std::remove(bundles.begin(), bundles.end(), this), bundles.end());
}

std::shared_ptr<ContentBundle> ContentBundle::Open(const std::string& file) {
  int code = 0;
  zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    log::Warning("Content bundle '" + file + "' cannot be opened: " + ZipErrorText(code));
    return nullptr;
  }
  if (const auto refusal = RefusalOf(archive)) {
    log::Warning("Content bundle '" + file + "' is refused: " + *refusal);
    // Discard closes the archive without writing anything; no bundle owns it yet, so it has to be
    // closed here.
    zip_discard(archive);
    return nullptr;
  }
  return std::shared_ptr<ContentBundle>(new ContentBundle(archive, file, {}));
}

std::shared_ptr<ContentBundle> ContentBundle::FromBytes(std::string bytes, std::string name) {
  // The bundle keeps the bytes; libzip reads them in place.
  auto bundle = std::shared_ptr<ContentBundle>(new ContentBundle(nullptr, std::move(name), std::move(bytes)));
  zip_error_t error;
  zip_error_init(&error);
  // The buffer is taken from the bundle's own string, after the move into it, so its address stays
  // valid as long as the bundle. The 0 tells libzip not to free the data itself.
  zip_source_t* source = zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &error);
  zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    log::Warning("Content bundle '" + bundle->name_ + "' cannot be opened: " + zip_error_strerror(&error));
    // A successful zip_open_from_source takes over the source; after a failure it is still ours to
    // free.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  if (const auto refusal = RefusalOf(archive)) {
    log::Warning("Content bundle '" + bundle->name_ + "' is refused: " + *refusal);
    // Also frees the source. archive_ is still null here, so the bundle's destructor does not
    // discard the archive a second time.
    zip_discard(archive);
    return nullptr;
  }
  bundle->archive_ = archive;
  return bundle;
}

void ContentBundle::ReleaseAll() {
  // Release leaves the registry alone, so the loop can walk it directly; the bundles stay listed
  // until they are destroyed.
  for (ContentBundle* bundle : OpenBundles()) bundle->Release();
}

void ContentBundle::Release() {
  if (archive_) zip_discard(archive_);
  // Null marks the bundle as released, which makes a second Release, or the destructor's, do
  // nothing.
  archive_ = nullptr;
}

std::vector<std::string> ContentBundle::AssetNames() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
    // Names ending in "/" are folder entries and are left out.
    if (entry && entry[0] != '\0' && entry[std::char_traits<char>::length(entry) - 1] != '/') names.push_back(entry);
  }
  return names;
}

// Finds an entry's index in three steps of falling priority: the exact stored name, the path
// without extension, then the bare file name if it is unique. With "cats/1.png" and "dogs/1.png"
// in the archive, "cats/1" finds the first, but "1" matches two stems and finds nothing.
std::optional<long long> ContentBundle::Locate(const std::string& name) const {
  if (!archive_) return std::nullopt;
  const zip_int64_t exact = zip_name_locate(archive_, name.c_str(), 0);
  if (exact >= 0) return exact;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  std::optional<long long> byStem;
  int stemMatches = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
    if (!entry) continue;
    // Returns at once, ahead of any stem match: with "cats/1.png" followed by "1.png", the name
    // "1" gives the second entry, although the first had matched by stem.
    if (WithoutExtension(entry) == name) return i;
    if (std::filesystem::path(entry).stem() == name) {
      byStem = i;
      ++stemMatches;
    }
  }
  if (stemMatches == 1) return byStem;
  return std::nullopt;
}

bool ContentBundle::Contains(const std::string& name) const { return Locate(name).has_value(); }

std::optional<std::string> ContentBundle::LoadBytes(const std::string& name) const {
  if (!archive_) {
    log::Warning("Content bundle '" + name_ + "' was released; cannot load '" + name + "'");
    return std::nullopt;
  }
  const auto index = Locate(name);
  if (!index) {
    log::Warning("Content bundle '" + name_ + "' has no '" + name + "'");
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_file_t* file = nullptr;
  // The size must be known before the entry is opened; if either step fails, file stays null and
  // one warning covers both.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(*index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
    file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(*index), 0);
  if (!file) {
    log::Warning("Content bundle '" + name_ + "' cannot read '" + name + "': " + zip_strerror(archive_));
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(stat.size), '\0');
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  // A short read counts as damage too, so callers do not get a partly filled buffer.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
    log::Warning("Content bundle '" + name_ + "' has a damaged '" + name + "'");
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<Json> ContentBundle::LoadJson(const std::string& name) const {
  auto bytes = LoadBytes(name);
  if (!bytes) return nullptr;
  // With exceptions turned off, bad input comes back as a discarded value, tested below.
  Json parsed = Json::parse(*bytes, nullptr, false);
  if (parsed.is_discarded()) {
    log::Warning("Content bundle '" + name_ + "': '" + name + "' is not valid JSON");
    return nullptr;
  }
  return std::make_shared<Json>(std::move(parsed));
}

std::shared_ptr<gfx::Sprite> ContentBundle::LoadSprite(const std::string& name) const {
  auto bytes = LoadBytes(name);
  if (!bytes) return nullptr;
  // Decode gets a view of the bytes, which stay alive in this function until it returns. Nothing
  // is cached, so a repeated load decodes the picture again.
  auto texture = gfx::image::Decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), name);
  if (!texture) return nullptr;
  return std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(std::move(texture)));
}

}  // namespace engine
