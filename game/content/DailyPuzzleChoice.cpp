/*
 * Picks a day's level in three steps: the categories are flattened into one ordered list of slots,
 * the date's hash selects a starting slot, and a circular walk from there looks for the first
 * unsolved level. Nothing is stored between calls, so the same input gives the same pick.
 */
#include "game/content/DailyPuzzleChoice.h"

#include <algorithm>

#include "game/save/DailyStreak.h"

namespace game {
namespace {

// Borrows pointers into the caller's categories, so slots must not outlive that vector; Pick
// copies the name and index instead.
struct Slot {
  const Category* category;
  const Level* level;
};

// The pack in its fixed order, each category once.
std::vector<Slot> PackOrder(const std::vector<Category>& categories) {
  std::vector<const Category*> distinct;
  for (const Category& category : categories) {
    // The first entry of a folderName wins. A repeat would lengthen the list and so shift the
    // day's slot.
    const bool listed = std::any_of(distinct.begin(), distinct.end(), [&](const Category* seen) {
      return seen->folderName == category.folderName;
    });
    if (!listed) distinct.push_back(&category);
  }
  std::stable_sort(distinct.begin(), distinct.end(),
                   [](const Category* a, const Category* b) { return a->folderName < b->folderName; });
  std::vector<Slot> slots;
  for (const Category* category : distinct) {
    std::vector<const Level*> levels;
    for (const Level& level : category->Levels) levels.push_back(&level);
    // A stable sort keeps levels that share an index in their authored order.
    std::stable_sort(levels.begin(), levels.end(), [](const Level* a, const Level* b) { return a->index < b->index; });
    for (const Level* level : levels) slots.push_back({category, level});
  }
  return slots;
}

}  // namespace

std::uint32_t DailyPuzzleChoice::DayHash(const CalendarDate& day) {
  std::uint32_t hash = 2166136261u;
  for (const char c : day.Text()) {
    // Where char is signed, a byte above 127 would sign-extend and disturb the upper bits, hence
    // the cast.
    hash ^= static_cast<unsigned char>(c);
    // The product is meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
    hash *= 16777619u;
  }
  return hash;
}

std::optional<DailyPuzzleChoice::Pick> DailyPuzzleChoice::Choose(const std::vector<Category>& categories,
                                                                 const std::vector<std::string>& solvedAsDaily,
                                                                 const CalendarDate& day) {
  const std::vector<Slot> slots = PackOrder(categories);
  // Must come before the modulo below, which would otherwise divide by zero.
  if (slots.empty()) return std::nullopt;
  const auto solved = [&](const Slot& slot) {
    if (slot.level->isComplete) return true;
    const std::string key = daily_streak::LevelKey(slot.category->folderName, slot.level->index);
    return std::find(solvedAsDaily.begin(), solvedAsDaily.end(), key) != solvedAsDaily.end();
  };
  const size_t start = DayHash(day) % slots.size();
  for (size_t step = 0; step < slots.size(); ++step) {
    // With 10 slots and a hash of 27 the walk starts at 7 and visits 7, 8, 9, 0 and on to 6, each
    // slot once.
    const Slot& slot = slots[(start + step) % slots.size()];
    if (!solved(slot)) return Pick{slot.category->folderName, slot.level->index};
  }
  return Pick{slots[start].category->folderName, slots[start].level->index};
}

}  // namespace game
