#pragma once

namespace game {

void RegisterMenuComponents();

}  // namespace game
