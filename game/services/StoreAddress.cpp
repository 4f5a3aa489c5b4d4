/*
 * Judges whether a store link is fit to offer by cutting the address down in steps: a lower-cased
 * copy, then scheme, authority, host, and last the path and query. The first step that fails makes
 * it a placeholder, so false means that each check was passed. The test is purely textual and
 * looks nothing up. The reporting function applies it to the settings' links and only logs,
 * leaving the settings as they are.
 */
#include "game/services/StoreAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GameSettings.h"

namespace game {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold in non-ASCII text.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The name itself or any name below it ("play.example.com" is under "example.com").
bool IsOrUnder(std::string_view host, std::string_view name) {
  // The added dot keeps "myexample.com" from counting as a name under "example.com".
  return host == name || EndsWith(host, "." + std::string(name));
}

bool IsLoopback(std::string_view host) {
  if (host == "[::1]") return true;
  // Digits and dots only, so a name such as "127.shop.com" is not taken for a loopback address.
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

bool IsReservedHost(std::string_view host) {
  if (IsLoopback(host)) return true;
  static constexpr std::array<std::string_view, 7> kReserved = {"example.com", "example.org", "example.net", "example",
                                                                "test",        "invalid",     "localhost"};
  return std::any_of(kReserved.begin(), kReserved.end(), [host](std::string_view name) { return IsOrUnder(host, name); });
}

// A query parameter "id=com.example" or "id=com.example.<anything>", the store form of an app id.
bool NamesExampleApp(std::string_view pathAndQuery) {
  constexpr std::string_view kId = "id=com.example";
  // A hit may sit inside another parameter, so the search goes on: in
  // "?pid=com.example&id=com.example.app" the first hit follows 'p' and is passed over, the second
  // follows '&' and counts.
  for (size_t at = pathAndQuery.find(kId); at != std::string_view::npos; at = pathAndQuery.find(kId, at + 1)) {
    const bool parameterStart = at > 0 && (pathAndQuery[at - 1] == '?' || pathAndQuery[at - 1] == '&');
    const size_t after = at + kId.size();
    const bool nameEnds = after == pathAndQuery.size() || std::string_view(".&#").find(pathAndQuery[after]) != std::string_view::npos;
    if (parameterStart && nameEnds) return true;
  }
  return false;
}

// The host of "user@host:port" without the user and the port; an IPv6 host keeps its brackets.
std::string_view HostOf(std::string_view authority) {
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.rfind('[', 0) == 0) {
    const size_t close = authority.find(']');
    // An unclosed bracket gives an empty host, which the caller treats as a placeholder.
    return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool IsPlaceholderAddress(std::string_view address) {
  const std::string lower = Lower(address);
  // The views below point into this local copy, so none of them may outlive the call.
  std::string_view rest = lower;
  // Web pages, and the store apps' own addresses (market://details?id=…, itms-apps://apps.apple.com/…).
  static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://", "market://", "itms-apps://"};
  const auto scheme = std::find_if(kSchemes.begin(), kSchemes.end(),
                                   [&rest](std::string_view prefix) { return rest.rfind(prefix, 0) == 0; });
  if (scheme == kSchemes.end()) return true;
  rest.remove_prefix(scheme->size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = HostOf(authority);
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);
  if (host.empty() || IsReservedHost(host)) return true;
  return NamesExampleApp(rest.substr(authority.size()));
}

void ReportPlaceholderStoreAddresses(const GameSettings& settings) {
  if (settings.isRatePopupNeeded && IsPlaceholderAddress(settings.gpAppUrl)) {
    engine::log::Info("The store page address \"" + settings.gpAppUrl +
                      "\" is a placeholder: the rate popup is not offered");
  }
  if (!settings.isMoreGamesEnabled) return;
  for (const AnotherPublisherGame& game : settings.moreGamesItems) {
    if (IsPlaceholderAddress(game.gameLink)) {
      engine::log::Info("The more-games entry \"" + game.gameName + "\" links to a placeholder address \"" +
                        game.gameLink + "\": its row is not shown");
    }
  }
}

}  // namespace game
