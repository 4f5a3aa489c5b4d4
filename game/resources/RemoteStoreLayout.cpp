/*
 * Turns the path elements of a descriptor into a matching pair of web address and cache file, and
 * stamps request URLs with a time. DetailsLocation and ContentLocation first have each element
 * checked, then Join builds both sides from the same list. A refused element gives an empty
 * optional and a log line. The time helpers convert Unix microseconds to the count used in the
 * query.
 */
#include "game/resources/RemoteStoreLayout.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

namespace game {
namespace {

// 1601-01-01 to 1970-01-01 in microseconds.
constexpr std::int64_t kFileTimeEpochOffsetMicroseconds = 11644473600LL * 1000000;

// A refused element may hold control characters; the log shows them as escapes.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // be escaped as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Room for a backslash, the x, two hex digits and the closing zero.
      char escape[5];
      std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

bool AllPlain(const std::vector<std::string>& elements) {
  for (const auto& element : elements) {
    if (IsPlainPathElement(element)) continue;
    std::string joined;
    for (const auto& part : elements) joined += (joined.empty() ? "" : "/") + Printable(part);
    engine::log::Warning("Refusing the store path element '" + Printable(element) + "' in " + joined);
    return false;
  }
  return true;
}

StoreLocation Join(const std::string& url, const std::string& folder, const std::vector<std::string>& elements) {
  StoreLocation location{url, ""};
  std::filesystem::path file(folder);
  for (const auto& element : elements) {
    // Only the address is encoded. The file keeps the raw element, so a name with a space is
    // stored with that space.
    location.url += "/" + PercentEncoded(element);
    // An element starting with a slash would replace the folder here instead of extending it, so
    // the elements must have passed AllPlain.
    file /= element;
  }
  location.file = file.string();
  return location;
}

}  // namespace

// Works byte by byte: a space becomes %20 and a UTF-8 é becomes %C3%A9. A slash is encoded as
// well, so pass single elements, not whole paths.
std::string PercentEncoded(std::string_view element) {
  std::string encoded;
  for (const char c : element) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                            byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof(escape), "%%%02X", byte);
      encoded += escape;
    }
  }
  return encoded;
}

bool IsPlainPathElement(std::string_view element) {
  if (element.empty() || element == "." || element == "..") return false;
  // The explicit length of 3 keeps the zero byte in the set; as a plain C string it would end
  // before it.
  return element.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<StoreLocation> DetailsLocation(const std::string& remoteDetailsUrl, const std::string& detailsLocalPath,
                                             const std::vector<std::string>& path) {
  if (!AllPlain(path)) return std::nullopt;
  return Join(remoteDetailsUrl, detailsLocalPath, path);
}

std::optional<StoreLocation> ContentLocation(const std::string& remoteContentUrl, const std::string& contentLocalPath,
                                             const std::vector<std::string>& path, const std::string& name,
                                             const std::optional<std::string>& extension) {
  std::vector<std::string> elements = path;
  // The dot is added even without an extension, so "owl" becomes "owl.". Checking after the join
  // also covers separators in the extension.
  elements.push_back(name + "." + extension.value_or(""));
  if (!AllPlain(elements)) return std::nullopt;
  return Join(remoteContentUrl, contentLocalPath, elements);
}

std::string WithFileTimeQuery(const std::string& url, std::int64_t fileTime) {
  // Expects a URL without a query, since it adds its own question mark.
  return url + "?v=" + std::to_string(fileTime);
}

std::int64_t FileTimeFromUnixMicroseconds(std::int64_t unixMicroseconds) {
  // File time counts steps of 100 nanoseconds, ten to a microsecond, so Unix time 0 gives
  // 116444736000000000.
  return (unixMicroseconds + kFileTimeEpochOffsetMicroseconds) * 10;
}

std::int64_t FileTimeNow() { return FileTimeFromUnixMicroseconds(engine::platform::UnixMicroseconds()); }

}  // namespace game
