/*
 * Runs one command at a time against the child while watching the clock and the folder. Do sends
 * the line and WaitFor loops until "ok", an error, the kill or the timeout. A Boot or Play plan
 * has its deadline from the start, while a Save plan gets one from ArmAfterWrites. Both end in
 * KillNow and KilledByPlan.
 */
#include "tests/kill/LifeDriver.h"

#include <poll.h>

#include <algorithm>

namespace killtest {
namespace {

using Clock = std::chrono::steady_clock;

// An answer slower than this means the game hangs.
constexpr auto kAnswerTimeout = std::chrono::seconds(60);
// Below this the wait spins, so a kill lands on its microsecond.
constexpr auto kSpinBelow = std::chrono::milliseconds(2);

}  // namespace

const char* MomentName(KillPlan::Moment moment) {
  switch (moment) {
    case KillPlan::Moment::Boot: return "boot";
    case KillPlan::Moment::Play: return "mid-level";
    case KillPlan::Moment::Save: return "mid-save";
  }
  return "";
}

LifeDriver::LifeDriver(LauncherChild& child, FolderWatch& watch, std::optional<KillPlan> plan,
                       std::function<void()> settled)
    : child_(child), watch_(watch), plan_(plan), settled_(std::move(settled)), launched_(Clock::now()) {
  if (plan_ && plan_->moment != KillPlan::Moment::Save) {
    killAt_ = launched_ + std::chrono::microseconds(plan_->delayMicros);
  }
}

double LifeDriver::SecondsSinceLaunch() const {
  return std::chrono::duration<double>(Clock::now() - launched_).count();
}

void LifeDriver::KillNow() {
  child_.Kill();
  killed_ = true;
}

std::vector<std::string> LifeDriver::Do(const std::string& command) {
  if (killed_) throw KilledByPlan{};
  if (!child_.Send(command)) throw GameFault("the game stopped reading commands before '" + command + "'");
  std::vector<std::string> lines;
  WaitFor(lines, command);
  // Reached only after "ok"; a kill or a fault leaves by exception.
  if (settled_) settled_();
  return lines;
}

void LifeDriver::ArmAfterWrites(int begun) {
  if (!plan_ || plan_->moment != KillPlan::Moment::Save || killAt_) return;
  writes_ += begun;
  // With write = 3 and two drains of 2, writes_ goes 2, 4 and the second drain sets the deadline.
  // Later writes cannot move it.
  if (writes_ >= plan_->write) killAt_ = Clock::now() + std::chrono::microseconds(plan_->delayMicros);
}

void LifeDriver::WaitFor(std::vector<std::string>& lines, const std::string& command) {
  const auto answerBy = Clock::now() + kAnswerTimeout;
  for (;;) {
    // Lines already read come first, so a buffered "ok" wins over a deadline that has just passed.
    while (auto line = child_.TakeLine()) {
      if (*line == "ok") return;
      if (line->rfind("error: ", 0) == 0) throw GameFault("'" + command + "' answered " + *line);
      lines.push_back(std::move(*line));
    }
    ArmAfterWrites(watch_.Drain());
    const auto now = Clock::now();
    if (killAt_ && now >= *killAt_) {
      KillNow();
      throw KilledByPlan{};
    }
    if (now > answerBy) throw GameFault("no answer to '" + command + "'");
    if (killAt_ && *killAt_ - now < kSpinBelow) continue;
    auto wait = answerBy - now;
    // A kill 10 ms away lets poll sleep at most 8 ms; the last 2 ms are spun.
    if (killAt_) wait = std::min<Clock::duration>(wait, *killAt_ - now - kSpinBelow);
    pollfd ready[2] = {{child_.OutputFd(), POLLIN, 0}, {watch_.Fd(), POLLIN, 0}};
    const int milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
    if (poll(ready, 2, std::max(milliseconds, 0)) <= 0) continue;
    // A hang-up counts as readable, so output left in the pipe is still read before the end is
    // reported.
    if ((ready[0].revents & (POLLIN | POLLHUP)) && !child_.ReadAvailable()) {
      throw GameFault("the game ended during '" + command + "' (" + child_.HowItEnded() + ")");
    }
  }
}

}  // namespace killtest
