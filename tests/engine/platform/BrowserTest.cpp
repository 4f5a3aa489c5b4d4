/*
 * Checks which addresses OpenUrl hands to the installed opener and what it logs about the others.
 * The fixture installs an opener that notes each address and reports success, so a test can
 * compare what came through with what it asked for. The opener is global state, set before each
 * test and cleared after it.
 */
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"

namespace platform = engine::platform;

namespace {

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  // The recorder holds a pointer to this fixture, so it has to go before the fixture does.
  void TearDown() override { platform::SetUrlOpener({}); }

  std::vector<std::string> opened_;
};

TEST_F(BrowserTest, OpensOnlyWebAndStoreAddresses) {
  const std::vector<std::string> accepted = {
      "https://play.google.com/store/apps/details?id=x&hl=de",
      "http://example.com",
      "HTTPS://example.com/a%20b",
      "market://details?id=org.glimpse",
      "itms-apps://apps.apple.com/app/id1234567890",
  };
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "-https://example.com",
      "--help",
      "https://",
      "https:///etc/passwd",
      "ftp://example.com",
      "https://example.com/a b",
      "https://example.com/\n--new-window",
      "https://example.com/\x7F",
      " https://example.com",
      "httpx://example.com",
      "market://",
      "itms-apps:///etc/passwd",
      "market://details?id=a b",
      "intent://details#Intent;end",
  };
  testing_support::LogCapture log;
  for (const auto& url : accepted) EXPECT_TRUE(platform::OpenUrl(url)) << url;
  for (const auto& url : refused) EXPECT_FALSE(platform::OpenUrl(url)) << url;
  // Equal lists mean the accepted addresses came through unchanged and in order, and no refused
  // one reached the opener.
  EXPECT_EQ(opened_, accepted);
  EXPECT_EQ(log.lines().size(), refused.size());
  // One refused address holds a line break, which must not reach the log as such.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(BrowserTest, OpenerFailureIsReported) {
  platform::SetUrlOpener([](const std::string&) { return false; });
  testing_support::LogCapture log;
  EXPECT_FALSE(platform::OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("Cannot open address: https://example.com"));
}

}  // namespace
