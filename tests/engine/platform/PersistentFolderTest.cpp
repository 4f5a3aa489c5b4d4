/*
 * Checks how the persistent data folder is chosen from an override, XDG_DATA_HOME and HOME, and
 * that asking for it creates it. Each case sets both variables through ScopedEnvironment, which
 * restores them at the end of the round.
 */
#include "engine/platform/PersistentFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace platform = engine::platform;
using testing_support::TempFolder;

namespace {

// Sets or removes an environment variable for one scope, then puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied at once, because the pointer from getenv may not survive the setenv that follows. A
    // variable that was not set leaves old_ without a value, so the destructor removes it again
    // instead of setting it to an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PersistentFolder, TheDataFolderFollowsTheEnvironmentUnlessOverridden) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string override;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins over HOME", folder / "xdg", folder / "home", "", folder / "xdg/glimpse"},
      {"an empty XDG_DATA_HOME counts as none", "", folder / "home", "", folder / "home/.local/share/glimpse"},
      {"without XDG_DATA_HOME", std::nullopt, folder / "home", "", folder / "home/.local/share/glimpse"},
      {"the override wins over both", folder / "xdg", folder / "home", folder / "custom", folder / "custom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);
    // Set in every round, so the override of one case does not carry over into the next.
    platform::OverridePersistentDataPath(c.override);
    EXPECT_EQ(platform::PersistentDataPath(), c.expected);
    // Must come after the PersistentDataPath call, since that call creates the folder.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "made on first use";
    EXPECT_EQ(platform::PersistentFile("saves.json"), c.expected + "/saves.json");
  }
  platform::OverridePersistentDataPath("");
}

}  // namespace
