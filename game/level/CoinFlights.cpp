#include "game/level/CoinFlights.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CurveFlight.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/Utils.h"

namespace game::coin_flights {
namespace {

// What the counter shows while earned coins land, and the coins still on their way (a coin of a
// screen that has closed is gone with it).
int shownBalance = 0;
std::vector<engine::Ref<engine::Object>> earnedCoins;

constexpr int kMostCoins = 8;
constexpr int kFewestCoins = 3;
constexpr int kCoinsPerSprite = 10;
constexpr float kEarnFlightSeconds = 0.6f;
constexpr float kBetweenCoinsSeconds = 0.08f;
constexpr float kSpendFlightSeconds = 0.9f;
// How far a paid price drops below the counter before it has faded.
constexpr float kSpendDrop = 150;
// Canvas units from the counter's lower edge to the middle of a price tag leaving it.
constexpr float kTagBelowCounter = 40;
// The minus sign of arithmetic, not a hyphen.
constexpr const char* kMinus = "\xE2\x88\x92";

engine::Object* Counter() { return engine::World::Current().FindWithTag("coinText"); }

// Flights draw in the counter's own canvas, which the win screen lifts above itself.
engine::Object* FlightLayer(engine::Object& counter) {
  auto* canvas = counter.GetComponentInParent<engine::ui::Canvas>();
  return canvas ? &canvas->gameObject() : counter.parent();
}

engine::Vec2 Centre(const engine::Object& object) {
  const engine::Rect bounds = object.rect().WorldBounds();
  return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

engine::Object* Spawn(const char* prefabName, engine::Object& layer) {
  const auto prefab = Utils::CreateFromPrefab(prefabName);
  return prefab ? engine::Templates::Instantiate(*prefab, &layer) : nullptr;
}

void ShowOnCounter(engine::Object& counter, int balance) {
  if (auto* label = counter.GetComponentInChildren<engine::ui::Text>(true)) label->SetText(std::to_string(balance));
  auto* animator = counter.GetComponent<engine::Animator>();
  if (animator && animator->HasState("coinDrag")) animator->Play("coinDrag", 0);
}

}  // namespace

void Earn(const engine::Object& from, int amount, int balance, float delay) {
  engine::Object* counter = Counter();
  engine::Object* layer = counter ? FlightLayer(*counter) : nullptr;
  if (!layer || amount <= 0) return;
  if (InFlight() == 0) shownBalance = balance - amount;
  const int sprites = std::clamp(amount / kCoinsPerSprite, std::min(amount, kFewestCoins), kMostCoins);
  const engine::Vec2 start = Centre(from);
  const engine::Vec2 end = Centre(*counter);
  const engine::Ref<engine::Object> target(counter);
  const auto coinPrefab = Utils::CreateFromPrefab("FlyingCoin");
  if (!coinPrefab) return;
  for (int i = 0; i < sprites; ++i) {
    engine::Object* coin = engine::Templates::Instantiate(*coinPrefab, layer);
    if (!coin) return;
    // Each coin carries its share; the last one also the remainder, so the count ends on the balance.
    const int share = amount / sprites + (i == sprites - 1 ? amount % sprites : 0);
    // The coins swing out to the side on slightly different arcs.
    const engine::Vec2 bend{start.x + (start.x < end.x ? -1.0f : 1.0f) * (120.0f + 30.0f * static_cast<float>(i % 3)),
                            engine::Lerp(start.y, end.y, 0.7f)};
    earnedCoins.emplace_back(coin);
    coin->AddComponent<engine::CurveFlight>()->Launch(
        {start, bend, end}, delay + kBetweenCoinsSeconds * static_cast<float>(i), kEarnFlightSeconds, [target, share] {
          shownBalance += share;
          if (target) ShowOnCounter(*target.Get(), shownBalance);
        });
  }
}

void Spend(int price) {
  engine::Object* counter = Counter();
  engine::Object* layer = counter ? FlightLayer(*counter) : nullptr;
  if (!layer || price <= 0) return;
  // The tag sets off just below the counter, so it never hides the balance it came from.
  const engine::Rect bounds = counter->rect().WorldBounds();
  const engine::Vec2 start{bounds.x + bounds.width / 2, bounds.y - kTagBelowCounter};
  if (engine::Object* tag = Spawn("PriceTag", *layer)) {
    if (auto* label = tag->GetComponentInChildren<engine::ui::Text>(true)) {
      label->SetText(kMinus + std::to_string(price));
    }
    tag->AddComponent<engine::CurveFlight>()->Launch(
        {start, start + engine::Vec2{-40, -kSpendDrop / 2}, start + engine::Vec2{-60, -kSpendDrop}}, 0,
        kSpendFlightSeconds, {}, 0);
  }
  // The coin leaves from the counter's near end, beside its icon, and swings away from the tag.
  if (engine::Object* coin = Spawn("FlyingCoin", *layer)) {
    const engine::Vec2 from{bounds.x, bounds.y + bounds.height / 2};
    coin->AddComponent<engine::CurveFlight>()->Launch(
        {from, from + engine::Vec2{-120, 0}, from + engine::Vec2{-160, -kSpendDrop * 1.4f}}, 0,
        kSpendFlightSeconds, {}, 0);
  }
}

int InFlight() {
  const auto landed = [](const engine::Ref<engine::Object>& coin) { return !coin || coin->IsDestroyPending(); };
  earnedCoins.erase(std::remove_if(earnedCoins.begin(), earnedCoins.end(), landed), earnedCoins.end());
  return static_cast<int>(earnedCoins.size());
}

}  // namespace game::coin_flights
