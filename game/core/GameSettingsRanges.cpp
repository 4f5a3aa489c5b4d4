/*
 * Pulls out-of-range game settings back to limits held in two tables, one for int members and one
 * for float members. ClampToEditorRanges walks both tables, and the Clamp template handles one row
 * at a time, reaching the member through its pointer. The settings object is changed in place.
 * Rows do not depend on each other, so their order only sets the order of the warnings.
 */
#include "game/core/GameSettingsRanges.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {

template <class T>
struct Range {
  const char* name;
  T GameSettings::*member;
  T min;
  // A row that leaves this out has no upper limit of its own: startCoins accepts 0 up to the
  // largest int.
  T max = std::numeric_limits<T>::max();
};

constexpr Range<int> kIntRanges[] = {
    {"startCoins", &GameSettings::startCoins, 0},
    {"fullLettersCount", &GameSettings::fullLettersCount, 8, 30},
    {"addSecondLineAfterXLetters", &GameSettings::addSecondLineAfterXLetters, 0},
    {"coinsMultiplayer", &GameSettings::coinsMultiplayer, 2, 10},
    {"pixelateFirst", &GameSettings::pixelateFirst, 5, 100},
    {"pixelateSecond", &GameSettings::pixelateSecond, 5, 100},
    {"pixelateThird", &GameSettings::pixelateThird, 5, 100},
    {"finalImage", &GameSettings::finalImage, 5, 100},
    {"pixelateCost", &GameSettings::pixelateCost, 0},
    {"erasureCost", &GameSettings::erasureCost, 0},
    {"huskFrequnecy", &GameSettings::huskFrequnecy, 1, 10},
    {"gridSize", &GameSettings::gridSize, 2, 10},
    {"plankCost", &GameSettings::plankCost, 0},
    {"firstBet", &GameSettings::firstBet, 0},
    {"secondBet", &GameSettings::secondBet, 0},
    {"thirdBet", &GameSettings::thirdBet, 0},
    {"fourthBet", &GameSettings::fourthBet, 0},
    {"unlockedAtStart", &GameSettings::unlockedAtStart, 1},
    {"mustBeAvailableAtLeast", &GameSettings::mustBeAvailableAtLeast, 1},
    {"unlockedSubCategoriesAtStart", &GameSettings::unlockedSubCategoriesAtStart, 1},
    {"subCategoriesMustBeAvailableAtLeast", &GameSettings::subCategoriesMustBeAvailableAtLeast, 1},
    {"dailyPuzzleReward", &GameSettings::dailyPuzzleReward, 0},
};

constexpr Range<float> kFloatRanges[] = {
    {"animationSpeed", &GameSettings::animationSpeed, 1.0f, 10.0f},
    {"penFrequnecy", &GameSettings::penFrequnecy, 0.05f, 0.5f},
    {"aimSpeed", &GameSettings::aimSpeed, 2.0f, 10.0f},
};

template <class T>
void Clamp(GameSettings& settings, const Range<T>& range) {
  T& value = settings.*range.member;
  // Both bounds are inclusive: a fullLettersCount of 50 gives 30, 3 gives 8, and 30 stays.
  const T clamped = std::clamp(value, range.min, range.max);
  if (clamped == value) return;
  std::ostringstream line;
  line << "Game settings: " << range.name << " " << value << " is out of range, using " << clamped;
  engine::log::Warning(line.str());
  // Written only after the message is built, because value refers to the member itself and the
  // warning shows the old number.
  value = clamped;
}

}  // namespace

void ClampToEditorRanges(GameSettings& settings) {
  for (const auto& range : kIntRanges) Clamp(settings, range);
  for (const auto& range : kFloatRanges) Clamp(settings, range);
}

}  // namespace game
