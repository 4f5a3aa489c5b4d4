#include "tests/kill/GamePlayer.h"

#include <fstream>

#include "engine/core/Unicode.h"

namespace killtest {
namespace {

const std::string kPopup = "Canvas/GenericPopupContainer";
const std::string kLanguageRow =
    "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup/LanguageRow[0]";
const std::string kLoading = "Canvas/LoadingScreen";
const std::string kPlay = "Canvas/Menu/Buttons/Column/Play";
const std::string kSounds = "Canvas/Menu/Buttons/Bottom/Sounds";
const std::string kCategoryList = "Canvas/Menu/Categories/List/Viewport/Buttons";
const std::string kLevelNumber = "Canvas/Game/Level/Text";
const std::string kCoins = "Canvas/Game/TopMenu/Coins/Counter";
const std::string kLetter = "Canvas/Game/Letters/Letter";
const std::string kFirstLetter = kLetter + "[0]";
const std::string kMenuButton = "Canvas/Game/TopMenu/Menu";
const std::string kToMainMenu = "Canvas/Popups/MenuPopup/Panel/MainMenu";
const std::string kContinue = "Canvas/Popups/WinPopup/Continue";

// Polls of a few frames each before a screen counts as never coming.
constexpr int kPolls = 300;
constexpr int kPlayPresses = 10;
constexpr int kPollsPerPress = 10;
constexpr int kOtherLevelPolls = 20;
// The board fades its letters in one after another, then waits, before the level takes presses.
constexpr double kLetterFadeSeconds = 0.03;
constexpr double kBoardSettleSeconds = 0.4;
constexpr int kSpareFrames = 6;
// Frames the win screen counts the coins before Continue takes a press.
constexpr int kWinScreenFrames = 90;

const engine::Json* FindActive(const engine::Json& screen, const std::string& path) {
  for (const auto& object : screen["objects"]) {
    if (object["path"] == path) return object["active"].get<bool>() ? &object : nullptr;
  }
  return nullptr;
}

std::string TextAt(const engine::Json& screen, const std::string& path) {
  const engine::Json* object = FindActive(screen, path);
  return object && object->contains("text") ? (*object)["text"].get<std::string>() : std::string();
}

// Every text on show below `root`, for a fault message.
std::string TextsBelow(const engine::Json& screen, const std::string& root) {
  std::string texts;
  for (const auto& object : screen["objects"]) {
    if (!object["active"].get<bool>() || !object.contains("text")) continue;
    if (object["path"].get<std::string>().rfind(root, 0) == 0) texts += "'" + object["text"].get<std::string>() + "' ";
  }
  return texts;
}

}  // namespace

PlayedCategory LoadPlayedCategory(const std::string& resources, const std::string& folder) {
  PlayedCategory category;
  category.folder = folder;
  const auto content = engine::Json::parse(std::ifstream(resources + "/details/localizations/english.json"));
  for (const auto& entry : content["tasksData"]) {
    if (entry["folderName"] != folder) continue;
    category.title = entry["localizedName"];
    for (const auto& level : entry["Levels"]) {
      std::string letters;
      for (const char32_t letter : engine::unicode::Decode(level["rightAnswer"].get<std::string>())) {
        if (letter != U' ') letters += engine::unicode::Encode(letter);
      }
      category.answers.push_back(engine::unicode::ToLower(letters));
    }
  }
  for (const auto& group : content["subCategories"]) {
    for (const auto& member : group["subcategories"]) {
      if (member == folder) category.group = group["localizedTitle"];
    }
  }
  const auto settings = engine::Json::parse(std::ifstream(resources + "/details/settings/Game.json"));
  category.startCoins = settings["startCoins"];
  return category;
}

GamePlayer::GamePlayer(LifeDriver& driver, const PlayedCategory& category, std::mt19937_64& random,
                       std::function<const SaveFile&()> lastSave, bool languageChosen)
    : driver_(driver), category_(category), random_(random), lastSave_(std::move(lastSave)),
      languageChosen_(languageChosen) {}

engine::Json GamePlayer::Screen() {
  const std::vector<std::string> lines = driver_.Do("dump -");
  if (lines.size() != 1) throw GameFault("'dump -' printed " + std::to_string(lines.size()) + " lines");
  lastScreen_ = lines.front();
  return engine::Json::parse(lastScreen_);
}

void GamePlayer::BootAndCheck() {
  Boot();
  OpenCategory();
}

void GamePlayer::Play() {
  BootAndCheck();
  for (;;) {
    const auto roll = std::uniform_int_distribution<int>(0, 19)(random_);
    if (roll < 15) {
      WinLevel();
      if (level_ > static_cast<int>(category_.answers.size())) return;
    } else {
      LeaveForTheMenu();
      if (roll < 17) ToggleSounds();
      OpenCategory();
    }
  }
}

// Until the menu takes a press. A first start asks for the language; a later one must not, since the
// answer is in the preferences.
void GamePlayer::Boot() {
  for (int poll = 0; poll < kPolls; ++poll) {
    driver_.Do("frames 6");
    const engine::Json screen = Screen();
    if (FindActive(screen, kLanguageRow)) {
      if (languageChosen_) throw GameFault("the start asked for the language again: the preferences were lost");
      driver_.Do("click " + kLanguageRow);
      languageChosen_ = true;
      continue;
    }
    if (FindActive(screen, kLoading)) continue;
    if (FindActive(screen, kPopup)) throw GameFault("an unexpected popup at the start: " + TextsBelow(screen, kPopup));
    if (FindActive(screen, kPlay)) {
      bootSeconds_ = driver_.SecondsSinceLaunch();
      if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) ToggleSounds();
      return;
    }
  }
  throw GameFault("the game never finished booting");
}

// True once the button showing `text` on the category list has been pressed; false when the list
// does not show it after a few polls.
bool GamePlayer::ClickText(const std::string& text, int polls) {
  for (int poll = 0; poll < polls; ++poll) {
    const engine::Json screen = Screen();
    for (int i = 0;; ++i) {
      const std::string button = kCategoryList + "/CategoryButton[" + std::to_string(i) + "]";
      if (!FindActive(screen, button)) break;
      if (TextAt(screen, button + "/Name/Text") == text) {
        driver_.Do("click " + button);
        return true;
      }
    }
    driver_.Do("frames 6");
  }
  return false;
}

// The menu may still be settling (its sounds, its texts) and miss the first press of Play, as it
// would a player's; Play is pressed again then.
void GamePlayer::OpenCategory() {
  bool listed = false;
  for (int press = 0; press < kPlayPresses && !listed; ++press) {
    driver_.Do("click " + kPlay);
    listed = ClickText(category_.group, kPollsPerPress);
  }
  if (!listed) throw GameFault("no button '" + category_.group + "' on the category list");
  if (!ClickText(category_.title, kPolls)) throw GameFault("no button '" + category_.title + "' on the category list");
  level_ = lastSave_().level;
  WaitForLevel(level_);
  CheckHeldSave();
}

// The screen may show the level it leaves for a few polls; a different level for longer means the
// game holds another save than the file.
void GamePlayer::WaitForLevel(int level) {
  int otherLevelPolls = 0;
  for (int poll = 0; poll < kPolls; ++poll) {
    driver_.Do("frames 6");
    const engine::Json screen = Screen();
    if (!FindActive(screen, kFirstLetter) || !FindActive(screen, kLevelNumber)) continue;
    const std::string shown = TextAt(screen, kLevelNumber);
    if (shown != std::to_string(level)) {
      if (++otherLevelPolls < kOtherLevelPolls) continue;
      throw GameFault("the level screen shows level " + shown + " where the save on disk holds level " +
                      std::to_string(level));
    }
    int letters = 0;
    while (FindActive(screen, kLetter + "[" + std::to_string(letters) + "]")) ++letters;
    const int frames = static_cast<int>((kLetterFadeSeconds * letters + kBoardSettleSeconds) * 60) + kSpareFrames;
    driver_.Do("frames " + std::to_string(frames));
    return;
  }
  throw GameFault("level " + std::to_string(level) + " never became playable");
}

// The game holds what the file holds: the save it read at the start, kept up to date since.
void GamePlayer::CheckHeldSave() {
  const SaveFile& save = lastSave_();
  const int coins = save.exists ? save.coins : category_.startCoins;
  const std::string shown = TextAt(Screen(), kCoins);
  if (shown != std::to_string(coins)) {
    throw GameFault("the level screen shows " + shown + " coins where the save on disk holds " +
                    std::to_string(coins) + (save.exists ? "" : " (no save yet: the starting coins)"));
  }
  checked_ = true;
}

void GamePlayer::WinLevel() {
  const std::string& letters = category_.answers.at(static_cast<size_t>(level_ - 1));
  for (const char32_t letter : engine::unicode::Decode(letters)) driver_.Do("key " + engine::unicode::Encode(letter));
  driver_.Do("until " + kContinue);
  driver_.Do("frames " + std::to_string(kWinScreenFrames));
  driver_.Do("click " + kContinue);
  ++won_;
  ++level_;
  if (level_ > static_cast<int>(category_.answers.size())) return;
  WaitForLevel(level_);
  CheckHeldSave();
}

void GamePlayer::LeaveForTheMenu() {
  driver_.Do("click " + kMenuButton);
  driver_.Do("until " + kToMainMenu);
  driver_.Do("click " + kToMainMenu);
  driver_.Do("until " + kPlay);
  for (int poll = 0; poll < kPolls; ++poll) {
    const engine::Json screen = Screen();
    if (FindActive(screen, kPlay) && !FindActive(screen, kLevelNumber)) return;
    driver_.Do("frames 6");
  }
  throw GameFault("the menu never came back");
}

void GamePlayer::ToggleSounds() { driver_.Do("click " + kSounds); }

}  // namespace killtest
