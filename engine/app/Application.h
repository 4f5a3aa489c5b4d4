#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/app/SdlEvents.h"
#include "engine/app/WindowController.h"
#include "engine/core/World.h"
#include "engine/gfx/SdlRenderer.h"

namespace engine {

// The host: SDL, the window (or the off-screen surface when headless), the world and the main
// loop. A frame feeds input, runs the event system and the world's phases (layout after
// LateUpdate), polls HTTP and file writes, draws the canvases and presents. Game logic advances
// in fixed 1/60 s steps: a window catches up at most a few steps after a stall, headless runs
// exactly one step per frame.
class Application {
 public:
  using Options = LaunchOptions;
  static constexpr float kStepSeconds = 1.0f / 60.0f;

  explicit Application(Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Brings up SDL, the renderer, the resource folders and the world, calls `registerComponents`
  // and loads scene 0. False (logged) when the host cannot start.
  bool Start(const std::function<void()>& registerComponents);
  // Runs as the options say (frames, then the script, then the screenshot) or until the window
  // closes; returns the process exit status. In a web page the window's frames run on after this
  // call has left (see RunFrameLoop), so the application must outlive the caller's stack.
  int Run();

  // One frame. `feedInput` runs after the platform's events were fed, so injected input lands
  // in this frame.
  void RunFrame(const std::function<void()>& feedInput = {});
  // One frame whose picture is written to `file` (PNG); false when it cannot be written.
  bool RunFrameAndCapture(const std::string& file);

  // The screen takes a new size, as a turned phone or a dragged window edge gives it: a window is
  // asked for it (its size event follows); headless, the off-screen surface is replaced at once.
  // False when the new surface cannot be made.
  bool Resize(int width, int height);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  const Options& options() const { return options_; }
  World& world() { return *world_; }
  gfx::Renderer& renderer() { return *renderer_; }

 private:
  // Makes this run the one owner of the persistent folder; false (said on standard error) when
  // another running game has it.
  bool TakeDataFolder();
  bool StartVideo();
  void PollPlatformEvents();
  void OnWindowEvent(const SDL_WindowEvent& event);
  void SetPaused(bool paused);
  void UpdateScreenSize();
  void Step(bool draw, const std::function<void()>& feedInput);
  // The end of a run: the closing screenshot if one is still owed, then Shutdown; returns the status.
  int Finish(int status, bool captured);
  void Shutdown();

  Options options_;
  std::unique_ptr<WindowController> window_;  // none when headless
  std::unique_ptr<gfx::SdlRenderer> renderer_;
  std::unique_ptr<World> world_;
  SdlEventTranslator events_;
  bool sdlStarted_ = false;
  bool started_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  double nextStepAt_ = 0;
  std::string captureFile_;
  bool captureSucceeded_ = false;
};

}  // namespace engine
