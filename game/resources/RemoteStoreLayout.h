#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where one asset file of the web content store is fetched from and cached.
struct StoreLocation {
  std::string url;   // path elements percent-encoded, without the "?v=" query
  std::string file;  // the cache file
};

// A name that stands for one entry of its folder and nothing else: not empty, not "." or "..",
// without "/", "\" or NUL. Folder names, picture names and the picture extension come from content
// and settings files, so each is checked before it reaches a path.
bool IsPlainPathElement(std::string_view element);

// One path element as an address carries it: every byte but letters, digits and "-._~" as %XX, so
// that a name with a space, "#", "?" or "%" reaches the server as the name it is.
std::string PercentEncoded(std::string_view element);

// A details bundle: `remoteDetailsUrl`/P1/…/Pk and `detailsLocalPath`/P1/…/Pk. Nothing, with a
// warning, when an element is not plain.
std::optional<StoreLocation> DetailsLocation(const std::string& remoteDetailsUrl, const std::string& detailsLocalPath,
                                             const std::vector<std::string>& path);

// One picture: `remoteContentUrl`/P1/…/Pk/NAME.EXT and `contentLocalPath`/P1/…/Pk/NAME.EXT (an absent
// extension counts as empty). Nothing, with a warning, when an element or the file name is not plain.
std::optional<StoreLocation> ContentLocation(const std::string& remoteContentUrl, const std::string& contentLocalPath,
                                             const std::vector<std::string>& path, const std::string& name,
                                             const std::optional<std::string>& extension);

// `url` + "?v=" + the file time in decimal, so that no web cache answers the request.
std::string WithFileTimeQuery(const std::string& url, std::int64_t fileTime);

// 100-nanosecond intervals since 1601-01-01 UTC.
std::int64_t FileTimeFromUnixMicroseconds(std::int64_t unixMicroseconds);
std::int64_t FileTimeNow();

}  // namespace game
