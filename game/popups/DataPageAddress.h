#pragma once

#include <functional>
#include <string>

namespace game {

// Where the address of the player's data page comes from: the advertising network that holds the
// player's data answers once, with the address or with the reason it has none. Without a source the
// request fails at once, so nothing waits for an answer that cannot come.
class DataPageAddress {
 public:
  using Answer = std::function<void(const std::string&)>;
  using Source = std::function<void(Answer onUrl, Answer onFailure)>;

  // An empty source removes the current one.
  static void SetSource(Source source);
  static void Request(Answer onUrl, Answer onFailure);
};

}  // namespace game
