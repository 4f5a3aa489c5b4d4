/*
 * Opens the game's SDL window, switches it in and out of fullscreen and stores its placement. A
 * move, resize or switch only stamps changedAt_; Update stores once that stamp is a second old,
 * and the destructor stores in any case. After opening, placement_.rect follows the window only
 * while it is neither fullscreen nor minimised, so it holds the rectangle to come back to.
 */
#include "engine/app/WindowController.h"

#include <algorithm>

#include "engine/app/WindowOpening.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gfx/SdlSurface.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"

namespace engine {
namespace {

// A drag or a resize sends many events; the placement is stored once they stop.
constexpr double kStoreDelaySeconds = 1.0;

}  // namespace

std::unique_ptr<WindowController> WindowController::Open(const LaunchOptions& options) {
  const WindowOpening opening = PlanWindowOpening(options, kMinimumWidth, kMinimumHeight);
  const WindowPlacement& placement = opening.placement;
  const DesktopRect& rect = placement.rect;
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height, flags);
  if (window == nullptr) {
    log::Error(std::string("Could not open the window: ") + SDL_GetError());
    return nullptr;
  }
  // A smaller size asked for on the command line stays possible.
  if (opening.desktop)
    SDL_SetWindowMinimumSize(window, std::min(kMinimumWidth, options.width), std::min(kMinimumHeight, options.height));
  std::unique_ptr<WindowController> controller(new WindowController(window, placement, opening.desktop));
  // What the window manager really granted may differ from the plan, so it is read back. In
  // fullscreen these calls would give the display's size and lose the windowed rectangle.
  if (!placement.fullscreen) {
    SDL_GetWindowPosition(window, &controller->placement_.rect.x, &controller->placement_.rect.y);
    SDL_GetWindowSize(window, &controller->placement_.rect.width, &controller->placement_.rect.height);
  }
  return controller;
}

WindowController::WindowController(SDL_Window* window, WindowPlacement placement, bool keepsPlacement)
    : window_(window), placement_(placement), keepsPlacement_(keepsPlacement) {}

WindowController::~WindowController() {
  // Must come before the window is destroyed, since Store asks it for its fullscreen flag.
  Store();
  SDL_DestroyWindow(window_);
}

void WindowController::SetIcon(const std::string& resource) {
  if (resource.empty()) return;
  const std::shared_ptr<gfx::Texture> picture = Resources::Load<gfx::Texture>(resource);
  if (!picture) return;  // Resources has said why
  const gfx::sdl::SurfacePtr surface = gfx::sdl::SurfaceFromTexture(*picture);
  if (!surface) {
    log::Warning("Could not use '" + resource + "' as the window icon: " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface.get());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so one test covers both kinds.
bool WindowController::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void WindowController::HandleKeys() {
  if (Input::GetKeyDown("f11")) ToggleFullscreen();
}

void WindowController::OnKeyDown(const SDL_KeyboardEvent& key) {
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  // Repeats are skipped, or holding the keys would flip the window back and forth.
  if (enter && !key.repeat && (key.keysym.mod & KMOD_ALT) != 0) ToggleFullscreen();
}

void WindowController::ToggleFullscreen() {
  const bool fullscreen = !Fullscreen();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(std::string("Could not switch fullscreen: ") + SDL_GetError());
    return;
  }
  if (!fullscreen) {
    // Not every window manager gives the old window back by itself.
    SDL_SetWindowSize(window_, placement_.rect.width, placement_.rect.height);
    SDL_SetWindowPosition(window_, placement_.rect.x, placement_.rect.y);
  }
  // Entering fullscreen counts as well, because the flag is stored beside the rectangle.
  Changed();
}

void WindowController::OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  // Fullscreen covers the display; the window to come back to is the one before it.
  if (Fullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) return;
  SDL_GetWindowPosition(window_, &placement_.rect.x, &placement_.rect.y);
  SDL_GetWindowSize(window_, &placement_.rect.width, &placement_.rect.height);
  Changed();
}

// Each change restarts the wait: with changes at 0, 0.4 and 0.9 seconds, the store comes at about
// 1.9.
void WindowController::Changed() { changedAt_ = platform::MonotonicSeconds(); }

void WindowController::Update() {
  if (changedAt_ && platform::MonotonicSeconds() - *changedAt_ >= kStoreDelaySeconds) Store();
}

void WindowController::Store() {
  // Cleared before the early return, so a window that keeps no placement does not come back here
  // on each Update.
  changedAt_.reset();
  if (!keepsPlacement_) return;
  // Read here rather than tracked, so it matches the window at the time of storing.
  placement_.fullscreen = Fullscreen();
  SaveWindowPlacement(placement_);
}

}  // namespace engine
