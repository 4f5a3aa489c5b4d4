#pragma once

namespace engine {
class Object;
}

namespace game::coin_flights {

// Seconds after the win card's own count has run before its coins set off for the counter.
constexpr float kEarnDelaySeconds = 1.2f;

// `amount` coins just earned fly from `from` into the coin counter, a few sprites one after another
// along a curve; the counter counts up from `balance - amount` as they land and ends on `balance`.
void Earn(const engine::Object& from, int amount, int balance, float delay = kEarnDelaySeconds);

// A price just paid leaves the coin counter: a coin and the tag "−price" fly out of it and fade.
void Spend(int price);

// Coins still on their way to the counter.
int InFlight();

}  // namespace game::coin_flights
