/*
 * Keeps one slot for a requested capture file until it is taken.
 */
#include "engine/app/ScreenCaptureRequest.h"

namespace engine {
namespace {
std::optional<std::string> pending;
}

void RequestScreenCapture(std::string file) { pending = std::move(file); }

std::optional<std::string> TakeScreenCaptureRequest() {
  std::optional<std::string> request = std::move(pending);
  // A moved-from optional still counts as holding a value, so without this reset each later call
  // would return a request again.
  pending.reset();
  return request;
}

}  // namespace engine
