#pragma once

#include "engine/core/Component.h"

namespace game {

// Tells the player once per run that the progress could not be written to the device (a full or
// read-only disk): play goes on with the progress kept in memory, and the last good save stays as
// it was. It sits on the game controller's object, so its presence is the "already told" mark and it
// lives exactly as long as the run.
class SaveFailureNotice : public engine::Component {
  ENGINE_COMPONENT("SaveFailureNotice")

 public:
  static void Tell();

 protected:
  // A failure during the boot waits for the texts of the language and the end of the loading screen.
  void Update() override;

 private:
  bool shown = false;
};

}  // namespace game
