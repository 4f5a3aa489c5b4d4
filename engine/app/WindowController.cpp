#include "engine/app/WindowController.h"

#include <algorithm>

#include "engine/app/FullscreenGrant.h"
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
  const SDL_Point minimumSize = opening.desktop ? SDL_Point{std::min(kMinimumWidth, options.width),
                                                            std::min(kMinimumHeight, options.height)}
                                                : SDL_Point{0, 0};
  std::unique_ptr<WindowController> controller(new WindowController(window, placement, opening.desktop, minimumSize));
  if (!placement.fullscreen) controller->RememberPlacement();
  return controller;
}

WindowController::WindowController(SDL_Window* window, WindowPlacement placement, bool keepsPlacement,
                                   SDL_Point minimumSize)
    : window_(window), placement_(placement), keepsPlacement_(keepsPlacement), minimumSize_(minimumSize) {}

void WindowController::RendererAttached() {
  if (minimumSize_.x > 0 && minimumSize_.y > 0) SDL_SetWindowMinimumSize(window_, minimumSize_.x, minimumSize_.y);
}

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

bool WindowController::Windowed() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) == 0;
}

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
  if (fullscreen && !DesktopGrantsFullscreen(window_)) {
    log::Warning("Could not switch fullscreen: no window manager on this desktop can grant it");
    return;
  }
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(std::string("Could not switch fullscreen: ") + SDL_GetError());
    return;
  }
  if (!fullscreen) {
    // Not every window manager gives the old window back by itself.
    SDL_SetWindowSize(window_, placement_.rect.width, placement_.rect.height);
    MoveFrameToPlacement();
  }
  Changed();
}

void WindowController::OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  // Fullscreen covers the display; the window to come back to is the one before it.
  if (!Windowed()) return;
  RememberPlacement();
  Changed();
}

// SDL places and reports the window's inside; the borders turn that into the frame's corner.
SDL_Point WindowController::Borders() const {
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) return {0, 0};
  return {left, top};
}

void WindowController::RememberPlacement() {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &placement_.rect.width, &placement_.rect.height);
  const SDL_Point borders = Borders();
  placement_.rect.x = x - borders.x;
  placement_.rect.y = y - borders.y;
}

// SDL takes the borders it knows off again, so the frame lands on the remembered corner even
// while the window manager has not told them yet.
void WindowController::MoveFrameToPlacement() {
  const SDL_Point borders = Borders();
  SDL_SetWindowPosition(window_, placement_.rect.x + borders.x, placement_.rect.y + borders.y);
}

// Each change restarts the wait: with changes at 0, 0.4 and 0.9 seconds, the store comes at about
// 1.9.
void WindowController::Changed() { changedAt_ = platform::MonotonicSeconds(); }

void WindowController::Update() {
  if (changedAt_ && platform::MonotonicSeconds() - *changedAt_ >= kStoreDelaySeconds) Store();
}

void WindowController::Store() {
  changedAt_.reset();
  if (!keepsPlacement_) return;
  // The window manager may have told its borders after the last move.
  if (Windowed()) RememberPlacement();
  placement_.fullscreen = Fullscreen();
  SaveWindowPlacement(placement_);
}

}  // namespace engine
