#pragma once

#include "game/content/LocalizationItemType.h"

namespace engine::ui {
class Button;
}

namespace game {

// The content component of every popup page.
class IGenericPopup {
 public:
  virtual ~IGenericPopup() = default;
  // The key of the frame title.
  virtual LocalizationItemType title() const = 0;
  // Called for every page of the frame when the frame is closed.
  virtual void OnClose() = 0;
  // Called once the page exists and its title is set, before the frame shows; pages bind buttons here.
  virtual void OnOpen() = 0;
  // The button Enter presses while this page is on show and no button has the keyboard focus.
  virtual engine::ui::Button* DefaultButton() const { return nullptr; }
};

}  // namespace game
