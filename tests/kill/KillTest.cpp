// Starts the real game headless on a persistent folder of its own, plays and saves in a loop, and
// kills it with SIGKILL at random moments: during the boot, mid-level, and inside the writes of the
// save and the preferences. After every kill the folder must hold the newest save or the one before
// it, whole, and the next start must read exactly that save.
//
//   kill_test [--kills N] [--seed S] [--launcher PATH] [--keep] [--verbose]
//
// The seed is printed first; the same seed draws the same kill plans again.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/kill/KillSession.h"

namespace {

struct KillTestOptions {
  int kills = 50;
  unsigned long long seed = std::random_device{}();
  std::string launcher = GLIMPSE_LAUNCHER;
  bool keep = false;
  bool verbose = false;
};

bool ParseKillTestOptions(int argc, char** argv, KillTestOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--kills" && hasValue) {
      options.kills = std::stoi(argv[++i]);
    } else if (option == "--seed" && hasValue) {
      options.seed = std::stoull(argv[++i]);
    } else if (option == "--launcher" && hasValue) {
      options.launcher = argv[++i];
    } else if (option == "--keep") {
      options.keep = true;
    } else if (option == "--verbose") {
      options.verbose = true;
    } else {
      return false;
    }
  }
  return options.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
  KillTestOptions options;
  bool parsed = false;
  try {
    parsed = ParseKillTestOptions(argc, argv, options);
  } catch (const std::exception&) {  // a number that is none
  }
  if (!parsed) {
    std::fprintf(stderr, "usage: kill_test [--kills N] [--seed S] [--launcher PATH] [--keep] [--verbose]\n");
    return 2;
  }
  std::printf("seed %llu (--seed %llu draws these kill plans again)\n", options.seed, options.seed);
  std::fflush(stdout);

  const std::filesystem::path base = std::filesystem::temp_directory_path() / "glimpse-kill-XXXXXX";
  std::string work = base.string();
  if (!mkdtemp(work.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  // The folder under test must exist before it is watched; the decoder's folder stays empty.
  std::filesystem::create_directories(work + "/data");
  std::filesystem::create_directories(work + "/decoder");

  const auto started = std::chrono::steady_clock::now();
  const killtest::PlayedCategory category =
      killtest::LoadPlayedCategory(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources", "fruit_veg");
  killtest::KillSession session(options.launcher, work, category, options.seed, options.verbose);
  const std::string fault = session.Run(options.kills);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const killtest::KillCounts& counts = session.Counts();

  if (!fault.empty()) {
    std::printf("FAILED after %d kills: %s\nreplay: kill_test --seed %llu --kills %d; the folder is kept in %s\n",
                counts.kills, fault.c_str(), options.seed, options.kills, work.c_str());
    return 1;
  }
  std::printf("%d kills: every start read the newest save or the one before it (%d newest, %d previous)\n",
              counts.kills, counts.newest, counts.previous);
  std::printf("kills: %d during the boot, %d mid-level, %d mid-save; %d inside a write of prefs.json; "
              "%d starts found a half-written temporary beside the save; %d starts showed on a level exactly the "
              "save on disk; %d levels won, %d fresh folders; %.1f s\n",
              counts.boot, counts.play, counts.save, counts.insidePreferencesWrite, counts.leftTemporary,
              counts.checkedStarts, counts.levelsWon, counts.freshFolders, seconds);
  if (options.keep) {
    std::printf("the folder is kept in %s\n", work.c_str());
  } else {
    std::filesystem::remove_all(work);
  }
  return 0;
}
