#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kill/FolderWatch.h"
#include "tests/kill/LauncherChild.h"

namespace killtest {

// Where one start of the game is killed: a moment after launch, or a delay after the n-th write of
// the save or the preferences begins (so the kill lands inside that write or just after it).
struct KillPlan {
  enum class Moment { Boot, Play, Save };
  Moment moment = Moment::Boot;
  long delayMicros = 0;  // after launch (Boot, Play) or after the write began (Save)
  int write = 1;         // Save: which write, counted from launch
};

const char* MomentName(KillPlan::Moment moment);

// Thrown out of a command when the plan's kill came first.
struct KilledByPlan {};

// A fault of the game under test (or of its answers), with what was seen.
struct GameFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sends the player's commands to one start of the game and kills it as its plan says, whichever
// command it is in. Between two commands the game waits for the next one and writes nothing, so
// `settled` then sees the folder as the game left it.
class LifeDriver {
 public:
  LifeDriver(LauncherChild& child, FolderWatch& watch, std::optional<KillPlan> plan,
             std::function<void()> settled);

  // The lines printed before the command's "ok".
  std::vector<std::string> Do(const std::string& command);
  // Kills at once (the plan's moment has come or the start has done what it came for).
  void KillNow();
  bool Killed() const { return killed_; }
  double SecondsSinceLaunch() const;

 private:
  void WaitFor(std::vector<std::string>& lines, const std::string& command);
  void ArmAfterWrites(int begun);

  LauncherChild& child_;
  FolderWatch& watch_;
  std::optional<KillPlan> plan_;
  std::function<void()> settled_;
  std::chrono::steady_clock::time_point launched_;
  std::optional<std::chrono::steady_clock::time_point> killAt_;
  int writes_ = 0;
  bool killed_ = false;
};

}  // namespace killtest
