/*
 * Moves letters between the board and the answer fields, for the player's taps and for hints. A
 * tapped letter leaves a reference in its field, through which it can be sent back; a revealed
 * letter leaves none and locks its field. The hints first clear the unlocked fields, then work
 * from rightLetters, the cells still to be revealed, which shrinks from the front as letters are
 * placed.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "game/level/LetterField.h"
#include "game/level/Letter.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

bool IsCellWithoutLetter(char32_t cell) { return cell == U' ' || cell == U'_'; }

LetterField* FirstEmpty(const std::vector<LetterField*>& list) {
  for (LetterField* field : list) {
    if (field->isEmpty) return field;
  }
  return nullptr;
}

// Sends a placed letter back to the board without a sound.
void ReturnLetter(LetterField* item) {
  // A field filled by a hint has no letterReference, so it is left as it is even when it isn't
  // empty.
  if (item->isEmpty || !item->letterReference) return;
  Letter* letter = item->letterReference.Get();
  letter->PlayFade(true);
  letter->SetAvailable(true);
  item->SetText("");
  item->isEmpty = true;
  item->letterReference.Reset();
  item->isLast = false;
}

}  // namespace

void Utils::LetterClick(Letter* letter, const std::vector<LetterField*>& list) {
  if (LevelStateController::isPaused) return;
  // The slot is looked up before the letter changes, so with all fields full the tap leaves the
  // letter on the board.
  LetterField* slot = FirstEmpty(list);
  if (!slot) return;
  letter->PlayFade(false);
  letter->SetAvailable(false);
  slot->SetText(letter->Text());
  slot->isEmpty = false;
  slot->letterReference = letter;
  // Clearing the mark everywhere first keeps a single last field, the one ClearField will undo.
  for (LetterField* field : list) field->isLast = false;
  slot->isLast = true;
  if (auto* screen = engine::World::Current().FindObjectOfType<LevelFrontendController>(); screen && screen->lettersFields) {
    LevelStateController::TryToEducate(LocalizationItemType::education_clear, screen->lettersFields.Get());
  }
  SoundsController::PlayShared("blup");
}

void Utils::Clear(LetterField* item) { ReturnLetter(item); }

void Utils::ClearAll(const std::vector<LetterField*>& list) {
  for (LetterField* field : list) {
    if (!field->isLocked) ReturnLetter(field);
  }
  SoundsController::PlayShared("delete");
}

// Takes back the last placed letter and hands the mark to the field before it: with letters in
// fields 0 to 2, removing 2 makes 1 the next to go. With nothing to take back, no sound plays.
void Utils::ClearField(const std::vector<LetterField*>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    LetterField* field = list[i];
    if (!field->isLast || !field->letterReference) continue;
    SoundsController::PlayShared("delete");
    ReturnLetter(field);
    if (i > 0) list[i - 1]->isLast = true;
    return;
  }
}

void Utils::RevealOneLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                            std::vector<char32_t>& rightLetters) {
  ClearAll(fields);
  RevealLetter(fields, letters, rightLetters);
}

// Places the next right letter in the first empty field. Callers clear the unlocked fields first,
// so that field lines up with the front of rightLetters. With "A_B" left, one call places A; the
// next drops the "_" and places B.
void Utils::RevealLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                         std::vector<char32_t>& rightLetters) {
  for (Letter* letter : letters) {
    if (rightLetters.empty()) return;
    while (!rightLetters.empty() && IsCellWithoutLetter(rightLetters.front())) rightLetters.erase(rightLetters.begin());
    if (rightLetters.empty()) return;
    if (letter->Character() != rightLetters.front()) continue;
    rightLetters.erase(rightLetters.begin());
    letter->PlayFade(false);
    letter->SetAvailable(false);
    if (LetterField* slot = FirstEmpty(fields)) {
      slot->SetText(letter->Text());
      slot->isEmpty = false;
      slot->isLocked = true;
    }
    // Blanked only after the slot has copied the text.
    letter->SetText("");
    return;
  }
}

void Utils::RemoveWrongLetters(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                               const std::vector<char32_t>& rightLetters) {
  ClearAll(fields);
  // Each match uses up one entry of this copy, so surplus duplicates count as wrong: for "ABA", a
  // third A on the board is not protected.
  std::vector<char32_t> needed = rightLetters;
  const size_t unrevealed = rightLetters.size();
  // The most wrong letters that may be spared: 3 for up to 3 remaining cells, 2 for 4 to 7, 1 from
  // 8 on.
  const int limit = unrevealed <= 3 ? 3 : (unrevealed <= 7 ? 2 : 1);
  int kept = 0;
  for (Letter* letter : letters) {
    if (!letter->IsAvailable()) continue;
    auto match = std::find(needed.begin(), needed.end(), letter->Character());
    if (match != needed.end()) {
      needed.erase(match);
      continue;
    }
    if (kept >= limit) {
      DisableButton(letter->button());
      ++kept;
    } else if (engine::Random::Range(0, 3) == 0) {
      ++kept;
    } else {
      DisableButton(letter->button());
    }
  }
}

void Utils::SolveTask(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                      std::vector<char32_t>& rightLetters) {
  ClearAll(fields);
  while (!rightLetters.empty()) {
    // Dropping blank cells also shrinks the list, so a pass that places no letter can still count
    // as progress.
    const size_t before = rightLetters.size();
    RevealLetter(fields, letters, rightLetters);
    // A cell no board letter matches would otherwise stop the loop from ever ending.
    if (rightLetters.size() == before) break;
  }
}

}  // namespace game
