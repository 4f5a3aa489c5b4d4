/*
 * A single table-driven test for IsPlaceholderAddress: each row pairs an address with the verdict
 * it must get, and one loop checks them all. Many rows are near misses of one another, such as
 * example.com against myexample.com, or the id com.example against com.examples, so a plain
 * substring or prefix match cannot satisfy the table.
 */
#include <gtest/gtest.h>

#include "game/services/StoreAddress.h"

namespace game {
namespace {

struct AddressCase {
  const char* address;
  // Also true for blank text, a missing host and a scheme that is not accepted, not just for
  // reserved example names.
  bool placeholder;
};

TEST(IsPlaceholderAddress, TellsPlaceholdersFromRealPages) {
  // The verdict rests on the parsed host and the id parameter. A user name before '@' is not the
  // host, a port or trailing dot does not hide a reserved host, and id counts wherever it stands
  // in the query.
  const AddressCase cases[] = {
      {"", true},
      {"   ", true},
      {"play.google.com/store/apps/details?id=org.glimpse", true},  // no scheme
      {"ftp://play.google.com/store", true},
      {"https://", true},
      {"https:///store", true},
      {"https://example.com/glimpse/android", true},  // the shipped settings
      {"https://EXAMPLE.com/x", true},
      {"http://example.org", true},
      {"https://example.net:8080/x", true},
      {"https://shop.example.com/x", true},
      {"https://example.com./x", true},
      {"https://store.example/x", true},
      {"https://games.test/x", true},
      {"https://nowhere.invalid/x", true},
      {"http://localhost:8000/store", true},
      {"https://user@example.com/x", true},
      {"https://play.google.com/store/apps/details?id=com.example.glimpse", true},  // the record's default
      {"https://play.google.com/store/apps/details?hl=de&id=com.example", true},
      {"https://play.google.com/store/apps/details?id=org.glimpse.game", false},
      {"https://play.google.com/store/apps/details?id=com.examples.game", false},
      {"https://play.google.com/store/apps/details?id=com.exampleco.game", false},
      {"https://apps.apple.com/app/id1234567890", false},
      {"HTTPS://Play.Google.com/store/apps/details?id=org.glimpse", false},
      {"https://example.company.com/x", false},
      {"https://myexample.com/x", false},
      {"https://example.com.evil.org/x", false},
      {"https://example.com@store.glimpse.org/x", false},  // the host follows the '@'
      {"http://127.0.0.1:8000/store", true},
      {"http://[::1]:8000/store", true},
      {"https://[2001:db8::1]/store", false},
      {"http://127.example.org.glimpse.org/x", false},
      // The store apps' own addresses are real pages; only their example ids and reserved hosts are not.
      {"market://details?id=org.glimpse", false},
      {"MARKET://details?id=org.glimpse.game&hl=de", false},
      {"itms-apps://apps.apple.com/app/id1234567890", false},
      {"itms-apps://itunes.apple.com/us/app/glimpse/id1234567890?mt=8", false},
      {"market://details?id=com.example.glimpse", true},
      {"market://details?hl=de&id=com.example", true},
      {"market://", true},
      {"itms-apps://", true},
      {"itms-apps://example.com/app/id1234567890", true},
      {"itms-apps://localhost/app/id1234567890", true},
      {"marketing://details?id=org.glimpse", true},
  };
  // EXPECT lets the loop go on after a wrong row, and the quotes keep the empty and blank
  // addresses visible in the message.
  for (const AddressCase& c : cases) EXPECT_EQ(IsPlaceholderAddress(c.address), c.placeholder) << '"' << c.address << '"';
}

}  // namespace
}  // namespace game
