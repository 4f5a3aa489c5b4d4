#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// What both win screens share: the continue step, the description panel and the coins label counting up.
namespace win_screen {

// The continue button stops the sounds and goes on to the next level.
void BindContinue(engine::ui::Button* continueButton);
// Shows `panel` with the level description in its label and plays "blup".
void ShowDescription(engine::Object* panel);
// Whether the screen offers to multiply the level's reward: it is paid for with a rewarded advert,
// so it needs a network, the setting and a level that paid something.
bool OffersMultiply();
// The level paid nothing or took coins: the screen reads as a loss, not a win.
bool LevelLost();
// Gives the screen's title label the loss's own text in place of the win's.
void TitleTheLoss(engine::Object* title);
// Keeps the coin counter above the screen (its canvas drawn over the popups) and, on a level that paid
// coins, sends them from the coins label `cost` into the counter once the label has counted up.
void SendRewardToCounter(const engine::ui::Text* cost);
// Counts the label from 0 up (or down) to the level's payout, then shows the exact label.
engine::Task CountCoins(engine::Ref<engine::ui::Text> label);

}  // namespace win_screen
}  // namespace game
