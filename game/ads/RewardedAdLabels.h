#pragma once

#include <string>

namespace game {

// The cool-down left, "mm:ss": the minutes and seconds of the time counted up to the whole second
// (a fresh ten-second cool-down reads 00:10, the last moments 00:01, the end 00:00); hours are left
// out, so 01:00:05 reads 00:05.
std::string CountdownLabel(double milliseconds);

// The advert's offer: "Get 100 coins" in full ("{get} {amount} {coins}"), "100 coins" short; the
// word for coins in lower case.
std::string OfferLabel(bool full, const std::string& get, int amount, const std::string& coins);

}  // namespace game
