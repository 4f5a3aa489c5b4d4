/*
 * Launches the game again and again on one data folder, has most starts killed at a drawn moment,
 * and judges the files left behind. Run draws a plan and hands it to Live, which wires child
 * process, driver and player together for one start. JudgeFolder runs both between commands,
 * through the driver's callback, and once the process is gone. It compares the folder with the
 * last accepted save and preferences, then makes what it found the new baseline. A broken rule
 * travels as a GameFault up to Run, which turns it into the returned text.
 */
#include "tests/kill/KillSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Files.h"

namespace killtest {
namespace {

// These names serve both as paths under the data folder and as the keys under which the watch
// reports each file's activity.
constexpr const char* kSave = "saves.json";
constexpr const char* kPreferences = "prefs.json";
// How far past the boot a mid-level kill may land.
constexpr double kPlaySpanSeconds = 1.5;
// A mid-save kill lands within this many times the usual write, so some land after the rename.
constexpr long kWriteWindowFactor = 2;
// The floor for the mid-save window, used before a write has been timed and whenever twice the
// usual write is shorter.
constexpr long kShortestWriteWindowMicros = 300;

// Small, so the software renderer costs little; every object keeps its path and its buttons.
const std::vector<std::string> kScreenSize = {"--width", "135", "--height", "240"};

std::string Describe(const KillPlan& plan) {
  std::string text = MomentName(plan.moment);
  if (plan.moment == KillPlan::Moment::Save) {
    text += ", " + std::to_string(plan.delayMicros) + " us after write " + std::to_string(plan.write) + " began";
  } else {
    text += ", " + std::to_string(plan.delayMicros) + " us after launch";
  }
  return text;
}

std::string Progress(const SaveFile& save) {
  if (!save.exists) return "no save";
  return "level " + std::to_string(save.level) + ", " + std::to_string(save.coins) + " coins";
}

}  // namespace

// The category is held by reference, so it must outlive the session. Paths are built from work_
// because workFolder has already been moved from, which relies on work_ and data_ being declared
// before reader_ and watch_. The XOR gives the two generators different seeds, so the player's
// choices do not mirror the draws for the plans.
KillSession::KillSession(std::string launcher, std::string workFolder, const PlayedCategory& category,
                         unsigned long long seed, bool verbose)
    : launcher_(std::move(launcher)),
      work_(std::move(workFolder)),
      data_(work_ + "/data"),
      category_(category),
      planRandom_(seed),
      playRandom_(seed ^ 0x9E3779B97F4A7C15ull),
      verbose_(verbose),
      reader_(work_ + "/decoder", category.folder),
      watch_(data_, {kSave, kPreferences}) {}

std::string KillSession::Run(int kills) {
  // Counts kills, not starts: a start that finishes the category before its kill adds nothing, and
  // another plan is drawn.
  while (counts_.kills < kills) {
    // A finished category opens its gallery instead of a level: the play goes on in a new folder.
    if (categoryDone_ || lastSave_.level > static_cast<int>(category_.answers.size())) StartFreshFolder();
    const KillPlan plan = RandomPlan();
    try {
      Live(plan);
    } catch (const GameFault& fault) {
      // The counter rises only after a kill has passed its checks, so the failing one is the next
      // number.
      return "kill " + std::to_string(counts_.kills + 1) + " (" + Describe(plan) + "): " + fault.what();
    }
  }
  // The start after the last kill checks it, then quits.
  try {
    Live(std::nullopt);
  } catch (const GameFault& fault) {
    return "the start after the last kill: " + std::string(fault.what());
  }
  return "";
}

// Of 100 equally likely rolls, 0 to 39 kill during the boot, 40 to 64 during play and 65 to 99
// around a write. With a boot estimate of 0.35 s, a boot delay lies in 0 to 350000 us and a play
// delay in 350000 to 1850000 us.
KillPlan KillSession::RandomPlan() {
  const long boot = static_cast<long>(bootSeconds_ * 1e6);
  const auto uniform = [&](long low, long high) { return std::uniform_int_distribution<long>(low, high)(planRandom_); };
  KillPlan plan;
  const long roll = uniform(0, 99);
  if (roll < 40) {
    plan.moment = KillPlan::Moment::Boot;
    plan.delayMicros = uniform(0, boot);
  } else if (roll < 65) {
    plan.moment = KillPlan::Moment::Play;
    plan.delayMicros = uniform(boot, boot + static_cast<long>(kPlaySpanSeconds * 1e6));
  } else {
    std::vector<long> writes = watch_.WriteDurations();
    long window = kShortestWriteWindowMicros;
    if (!writes.empty()) {
      // Takes the median, which one unusually slow write barely moves. Durations of 200, 900 and
      // 400 us give 400, so the window is 800 us; a median of 100 us would give 200, and the floor
      // of 300 applies.
      std::nth_element(writes.begin(), writes.begin() + static_cast<long>(writes.size() / 2), writes.end());
      window = std::max(window, kWriteWindowFactor * writes[writes.size() / 2]);
    }
    plan.moment = KillPlan::Moment::Save;
    plan.write = static_cast<int>(uniform(1, 3));
    plan.delayMicros = uniform(0, window);
  }
  return plan;
}

void KillSession::Live(const std::optional<KillPlan>& plan) {
  watch_.Forget();
  // Looked up before the launch, because the new start may clear the temporary itself.
  const bool temporaryLeft = TemporaryLeft();
  const std::string log = work_ + "/start.log";
  std::vector<std::string> arguments = {
      "--headless", "--data-dir", data_, "--seed", std::to_string(playRandom_() % 1000000), "--script", "-"};
  arguments.insert(arguments.end(), kScreenSize.begin(), kScreenSize.end());
  LauncherChild child(launcher_, arguments, log);
  if (!child.Started()) throw GameFault("the game could not be started");
  LifeDriver driver(child, watch_, plan, [this] { JudgeFolder(false); });
  // Taken from the preferences last judged, so it tells what this start will find on disk.
  const bool languageChosen = lastPreferenceValues_ && lastPreferenceValues_->contains("lang_chosen");
  // The explicit return type matters: without it the lambda would return a copy, and the reference
  // handed to the player would dangle. Reading lastSave_ at each call also gives the player the
  // latest judged save.
  GamePlayer player(
      driver, category_, playRandom_, [this]() -> const SaveFile& { return lastSave_; }, languageChosen);
  try {
    if (plan) {
      player.Play();
      // Play returns normally only when the category is finished, so the next round of Run needs
      // an empty folder.
      categoryDone_ = true;
    } else {
      player.BootAndCheck();
    }
  } catch (const KilledByPlan&) {
  } catch (const GameFault& fault) {
    const std::string screen = work_ + "/screen.json";
    std::ofstream(screen) << player.LastScreen() << "\n";
    throw GameFault(std::string(fault.what()) + " (the last screen seen is in " + screen + ")");
  }
  if (!driver.Killed()) {
    child.Send("quit");
    // Finish gives -1 when the game had to be killed after 30 seconds, so a hang fails here just
    // as a bad exit status does.
    if (child.Finish(30) != 0) throw GameFault("the game did not quit cleanly");
    // The start owned the folder, so what an earlier kill left was its to clear.
    if (TemporaryLeft()) throw GameFault(std::string("a temporary of ") + kSave + " outlived a whole run");
  }
  // Judged only now that the process is gone, and before any counting, so a kill that breaks a
  // rule is never counted as passed.
  JudgeFolder(driver.Killed());
  ScanLog(log);
  // A moving average that follows the machine's speed: 0.35 s and a measured 0.45 s give 0.38 s. A
  // start killed before its boot was timed reports 0 and is left out.
  if (player.BootSeconds() > 0) bootSeconds_ = 0.7 * bootSeconds_ + 0.3 * player.BootSeconds();
  if (temporaryLeft) ++counts_.leftTemporary;
  counts_.levelsWon += player.LevelsWon();
  if (player.CheckedTheSave()) ++counts_.checkedStarts;
  if (!driver.Killed()) return;
  ++counts_.kills;
  switch (plan->moment) {
    case KillPlan::Moment::Boot:
      ++counts_.boot;
      break;
    case KillPlan::Moment::Play:
      ++counts_.play;
      break;
    case KillPlan::Moment::Save:
      ++counts_.save;
      break;
  }
  if (verbose_) {
    std::printf("kill %d (%s): %s on disk\n", counts_.kills, Describe(*plan).c_str(), Progress(lastSave_).c_str());
    std::fflush(stdout);
  }
}

// The folder as the game left it, at a settled moment or after a kill: the save and the preferences are
// each whole, were only ever replaced by a finished rename, and moved only forwards.
void KillSession::JudgeFolder(bool afterKill) {
  watch_.Drain();
  FileActivity& saveActivity = watch_.Activity(kSave);
  if (!saveActivity.inPlace.empty()) {
    throw GameFault(std::string(kSave) + " was " + saveActivity.inPlace.front() + ", not replaced by a rename");
  }
  SaveFile save;
  if (const std::string fault = reader_.Read(data_ + "/" + kSave, save); !fault.empty()) {
    throw GameFault(std::string(kSave) + " is broken: " + fault);
  }
  if (lastSave_.exists && !save.exists)
    throw GameFault(std::string(kSave) + " is gone; it held " + Progress(lastSave_));
  // Without a finished rename the bytes must equal the baseline, even if the changed file would
  // decode well.
  if (saveActivity.replaced == 0 && save.bytes != lastSave_.bytes) {
    throw GameFault(std::string(kSave) + " changed without a finished write");
  }
  // Neither number may fall, so the play must not spend coins: going from 40 to 35 on the same
  // level fails.
  if (lastSave_.exists && (save.level < lastSave_.level || save.coins < lastSave_.coins)) {
    throw GameFault("the progress went back from " + Progress(lastSave_) + " to " + Progress(save));
  }
  if (engine::files::Exists(data_ + "/" + kSave + ".broken"))
    throw GameFault("a start set the save aside as unreadable");
  // A write still open at the kill means the rename had not happened, so the file holds the save
  // before it.
  if (afterKill) ++(saveActivity.writing ? counts_.previous : counts_.newest);
  lastSave_ = save;

  FileActivity& preferenceActivity = watch_.Activity(kPreferences);
  if (!preferenceActivity.inPlace.empty()) {
    throw GameFault(std::string(kPreferences) + " was " + preferenceActivity.inPlace.front() +
                    ", not replaced by a rename");
  }
  std::optional<engine::Json> values;
  std::string bytes;
  if (const std::string fault = ReadPreferences(data_ + "/" + kPreferences, values, bytes); !fault.empty()) {
    throw GameFault(std::string(kPreferences) + " is broken: " + fault);
  }
  if (preferenceActivity.replaced == 0 && bytes != lastPreferences_) {
    throw GameFault(std::string(kPreferences) + " changed without a finished write");
  }
  // Values may change and keys may be added, but a key once seen must stay.
  if (lastPreferenceValues_) {
    for (const auto& [key, value] : lastPreferenceValues_->items()) {
      if (!values || !values->contains(key)) throw GameFault(std::string(kPreferences) + " lost \"" + key + "\"");
    }
  }
  if (afterKill && preferenceActivity.writing) ++counts_.insidePreferencesWrite;
  lastPreferences_ = bytes;
  lastPreferenceValues_ = std::move(values);
  // Activity already judged is dropped, so the next call weighs only what happened since this
  // baseline.
  watch_.Forget();
}

bool KillSession::TemporaryLeft() const {
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries and counts as having no
  // temporary.
  for (const auto& entry : std::filesystem::directory_iterator(data_, error)) {
    if (IsTemporaryOf(entry.path().filename().string(), kSave)) return true;
  }
  return false;
}

// A start that found the folder as a kill left it must not complain about it.
void KillSession::ScanLog(const std::string& logFile) const {
  std::ifstream in(logFile);
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so a tag later
    // in a message does not count.
    if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) throw GameFault("the game logged: " + line);
  }
}

// Empties the folder but keeps the folder itself, since the watch was set up on it. The baselines
// must be reset along with the files, or the next judgement would report the save as gone and the
// preference keys as lost.
void KillSession::StartFreshFolder() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(data_, error)) std::filesystem::remove_all(entry, error);
  lastSave_ = SaveFile{};
  lastPreferences_.clear();
  lastPreferenceValues_.reset();
  categoryDone_ = false;
  ++counts_.freshFolders;
  watch_.Forget();
}

}  // namespace killtest
