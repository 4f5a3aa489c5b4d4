/*
 * Starts a picture path with "content" and, when a controller exists, takes its picture extension.
 */
#include "game/resources/Descriptors.h"

#include "game/core/GameController.h"

namespace game {

ContentResource::ContentResource() {
  path.push_back("content");
  if (GameController* controller = GameController::Instance()) extension = controller->RemoteImagesExtension();
}

}  // namespace game
