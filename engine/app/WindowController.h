#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/app/WindowPlacement.h"

namespace engine {

// The desktop window: opens where the player left it (size, position, fullscreen from the
// preferences, fitted to the displays connected now), toggles fullscreen on F11 or Alt+Enter
// where the desktop can grant it, and stores its placement again when it has changed and held
// still for a moment, and when it closes. The stored position is the top-left corner of the
// window's frame (its title bar and borders), where a window manager opens a window asked for at
// that position. A size given on the command line wins over the stored one. In a web page the
// window is the page's canvas: it opens at the canvas's size and its placement is the page's,
// never stored.
class WindowController {
 public:
  // The smallest window the canvas stays usable in.
  static constexpr int kMinimumWidth = 320;
  static constexpr int kMinimumHeight = 480;

  // Null (with a logged error) when SDL cannot open the window.
  static std::unique_ptr<WindowController> Open(const LaunchOptions& options);
  ~WindowController();
  WindowController(const WindowController&) = delete;
  WindowController& operator=(const WindowController&) = delete;

  SDL_Window* Native() const { return window_; }

  // Called once the renderer is made: SDL may open the window anew for it (its OpenGL renderer
  // does), which forgets the smallest size the window manager was told.
  void RendererAttached();

  // `resource` is a picture of the resource tree; a missing one warns and the window keeps SDL's icon.
  void SetIcon(const std::string& resource);
  // Reads this frame's keys: F11 switches fullscreen.
  void HandleKeys();
  // Enter pressed while an Alt key is held switches fullscreen. Taken from the key event itself,
  // whose modifiers are those of the moment of the press: a quick Alt+Enter may release Alt
  // within the same frame.
  void OnKeyDown(const SDL_KeyboardEvent& key);
  // A moved or resized window is remembered.
  void OnWindowEvent(const SDL_WindowEvent& event);
  // Stores a changed placement once it has held still for a moment, so a killed game keeps it.
  void Update();

 private:
  WindowController(SDL_Window* window, WindowPlacement placement, bool keepsPlacement, SDL_Point minimumSize);
  bool Fullscreen() const;
  // Neither fullscreen nor minimized: showing the placement to come back to.
  bool Windowed() const;
  void ToggleFullscreen();
  SDL_Point Borders() const;  // left and top
  // Takes the window's frame position and inside size, with the borders the window manager has told.
  void RememberPlacement();
  // Moves the window's frame to the remembered position.
  void MoveFrameToPlacement();
  void Changed();
  void Store();

  SDL_Window* window_;
  WindowPlacement placement_;          // the windowed frame's corner and inside size, kept while fullscreen
  bool keepsPlacement_;                // a desktop window; a web page's canvas is placed by the page
  SDL_Point minimumSize_;              // none (0 x 0) for a web page's canvas
  std::optional<double> changedAt_;    // unstored change, monotonic seconds
};

}  // namespace engine
