#pragma once

#include <string_view>

namespace game {

struct GameSettings;

// True when an address cannot be a real store page yet: empty, neither a web page (http, https)
// nor a store app's address (market, itms-apps), without a host, on a host reserved for
// documentation or tests (example.com, example.org, example.net, *.example, *.test, *.invalid,
// localhost, a loopback address), or naming an app in the reserved "com.example" namespace. The
// game never sends a player to such an address.
bool IsPlaceholderAddress(std::string_view address);

// Writes one information line for each store button the settings leave out because its address is
// a placeholder (the rate popup, more-games rows), so a publisher sees why it never shows.
void ReportPlaceholderStoreAddresses(const GameSettings& settings);

}  // namespace game
