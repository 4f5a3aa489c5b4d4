#include "engine/app/Application.h"

#include "engine/platform/Quit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/ScreenCaptureRequest.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/WindowOpening.h"
#include "engine/assets/AssetFolders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/ScreenCapture.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Random.h"
#include "engine/ui/Assets.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// After a stall the game catches up at most this many steps, then lets the lost time go.
constexpr int kMaxCatchUpSteps = 5;

// The frame services the running host registered; one host runs at a time.
std::vector<FrameServices::Id>& HostServices() {
  static std::vector<FrameServices::Id> services;
  return services;
}

// SDL falls back to drivers that draw nowhere when no display answers; a window there would
// run unseen.
bool HasDisplay(bool videoStarted) {
  if (!videoStarted) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  return !name.empty() && name != "offscreen" && name != "dummy";
}

std::string FontFile(const std::string& name) {
  std::filesystem::path file = assets::AssetFile("Fonts/" + name);
  if (!file.has_extension()) file += ".ttf";
  return file.string();
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() { Shutdown(); }

bool Application::Start(const std::function<void()>& registerComponents) {
  platform::ClearQuitRequest();
  if (options_.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless runs are silent unless asked otherwise
  }
  if (!options_.dataDir.empty()) platform::OverridePersistentDataPath(options_.dataDir);
  if (!TakeDataFolder()) return false;
  if (!options_.resourcesDir.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(options_.resourcesDir, error)) {
      log::Error("No resource folder at '" + options_.resourcesDir + "'");
      return false;
    }
    assets::SetResourcesFolder(options_.resourcesDir);
  }
  Random::Seed(options_.seed ? *options_.seed : static_cast<uint32_t>(platform::UnixMicroseconds()));
  ads::UseNetwork(nullptr);  // every run begins with a fresh advertising network
  if (!StartVideo()) return false;

  ui::SetSpriteResolver([](const std::string& path) { return Resources::Load<gfx::Sprite>(path); });
  ui::SetFontResolver(FontFile);
  ui::SetDefaultFont(FontFile("DejaVuSans"));
  Resources::UseForTemplates();

  Time::Reset();
  Input::Reset();
  ui::EventSystem::Reset();
  ui::KeyNavigation::Reset();
  world_ = std::make_unique<World>();
  assets::UseSceneFiles(*world_);
  ui::Screen::SetAspect(GameAspect(options_));
  UpdateScreenSize();

  HostServices() = {FrameServices::Add("http", [] { HttpClient::Poll(); }),
                    FrameServices::Add("file writes", [] { files::PollAsyncWrites(); })};

  if (registerComponents) registerComponents();
  world_->LoadScene(options_.scene);
  world_->EndFrame();  // builds scene 0 now, so the first frame already shows it
  nextStepAt_ = platform::MonotonicSeconds();
  started_ = true;
  return true;
}

bool Application::TakeDataFolder() {
  const std::string& folder = platform::PersistentDataPath();
  if (!platform::AcquireFolderLock(folder)) {
    // One plain line, not a log line: this is the answer to how the game was started.
    std::fprintf(stderr,
                 "the data folder %s is in use by another running game; close that one first, or start with "
                 "another --data-dir\n",
                 folder.c_str());
    return false;
  }
  // The owner alone may clear what interrupted writes left: nobody else writes here now.
  files::RemoveLeftoverTemporaries(folder);
  return true;
}

bool Application::StartVideo() {
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (started) sdlStarted_ = true;
  if (!options_.headless && !HasDisplay(started)) {
    // One plain line, not a log line: this is the answer to how the game was started.
    std::fputs("no display found: run with --headless, or set DISPLAY\n", stderr);
    return false;
  }
  if (!started) {
    log::Error(std::string("Could not start SDL: ") + SDL_GetError());
    return false;
  }
  if (options_.headless) {
    renderer_ = gfx::SdlRenderer::Headless(options_.width, options_.height);
    return renderer_ != nullptr;
  }
  window_ = WindowController::Open(options_);
  if (!window_) return false;
  window_->SetIcon(options_.icon);
  renderer_ = gfx::SdlRenderer::ForWindow(window_->Native());
  if (!renderer_) return false;
  window_->RendererAttached();
  SDL_StartTextInput();
  return true;
}

void Application::UpdateScreenSize() {
  const int width = renderer_->OutputWidth();
  const int height = renderer_->OutputHeight();
  ui::Screen::SetWindowSize(width, height);
  events_.SetDrawableSize(width, height);
  if (window_) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_->Native(), &windowWidth, &windowHeight);
    if (windowWidth > 0 && windowHeight > 0)
      events_.SetPixelScale(static_cast<float>(width) / windowWidth, static_cast<float>(height) / windowHeight);
  }
}

bool Application::Resize(int width, int height) {
  if (window_) {
    SDL_SetWindowSize(window_->Native(), width, height);
    return true;
  }
  std::unique_ptr<gfx::SdlRenderer> resized = gfx::SdlRenderer::Headless(width, height);
  if (!resized) return false;
  renderer_ = std::move(resized);  // textures upload again to the new surface when next drawn
  UpdateScreenSize();
  return true;
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->SendApplicationPause(paused);
}

void Application::PollPlatformEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
    if (event.type == SDL_KEYDOWN && window_) window_->OnKeyDown(event.key);
    switch (events_.Handle(event)) {
      case AppSignal::Quit: quitRequested_ = true; break;
      case AppSignal::Pause: SetPaused(true); break;
      case AppSignal::Resume: SetPaused(false); break;
      case AppSignal::Resized: UpdateScreenSize(); break;
      case AppSignal::None: break;
    }
  }
  if (platform::QuitRequested()) quitRequested_ = true;
}

void Application::OnWindowEvent(const SDL_WindowEvent& event) {
  if (!window_) return;
  window_->OnWindowEvent(event);
  // Exposed, resized, restored, fullscreen: what the window showed may be gone.
  if (event.event != SDL_WINDOWEVENT_MOVED) renderer_->InvalidateFrame();
}

void Application::Step(bool draw, const std::function<void()>& feedInput) {
  Input::BeginFrame();
  if (feedInput) feedInput();
  if (window_) window_->HandleKeys();
  world_->BeginFrame(kStepSeconds);
  ui::EventSystem::Process(*world_);
  ui::KeyNavigation::Process(*world_);
  world_->Update();
  FrameServices::PollAll();
  // Once a step, after everything the update and the services' answers changed.
  ui::LayoutAll(*world_);
  if (draw) {
    renderer_->BeginFrame(gfx::Color::Black());  // the letterbox bars
    ui::DrawWorld(*world_, *renderer_);
    if (!captureFile_.empty()) {
      captureSucceeded_ = gfx::CaptureScreen(*renderer_, captureFile_);
      captureFile_.clear();
    }
    if (std::optional<std::string> requested = TakeScreenCaptureRequest()) gfx::CaptureScreen(*renderer_, *requested);
    // Before the world's end of frame: a window's frame is drawn now, while every texture it
    // names is still alive.
    renderer_->EndFrame();
  }
  world_->EndFrame();
}

void Application::RunFrame(const std::function<void()>& feedInput) {
  auto feed = [&] {
    PollPlatformEvents();
    if (feedInput) feedInput();
  };
  if (options_.headless) {
    Step(true, feed);
    return;
  }
  window_->Update();
  // A presented frame waits for vsync where the driver offers it; a skipped one does not, so the
  // wait below keeps the pace in both cases (it is zero after a vsync wait that reached the step).
  // Where the platform cannot wait (a web page), the frame is skipped until a step is due.
  double now = platform::MonotonicSeconds();
  if (now < nextStepAt_) {
    if (!WaitForStep(nextStepAt_ - now)) return;
    now = platform::MonotonicSeconds();
  }
  const int due = static_cast<int>((now - nextStepAt_) / kStepSeconds) + 1;
  const int steps = due < kMaxCatchUpSteps ? due : kMaxCatchUpSteps;
  nextStepAt_ += steps * static_cast<double>(kStepSeconds);
  if (now - nextStepAt_ > kStepSeconds) nextStepAt_ = now;
  for (int i = 0; i < steps; ++i) Step(i == steps - 1, i == 0 ? std::function<void()>(feed) : std::function<void()>());
}

bool Application::RunFrameAndCapture(const std::string& file) {
  captureFile_ = file;
  captureSucceeded_ = false;
  RunFrame();
  return captureSucceeded_;
}

int Application::Run() {
  if (!started_) return 1;
  int status = 0;
  const bool scripted = !options_.script.empty();
  int frames = options_.frames;
  if (options_.headless && frames == 0 && !scripted) frames = 1;
  bool captured = false;
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    if (!scripted && !options_.screenshot.empty() && i == frames - 1) {
      if (!RunFrameAndCapture(options_.screenshot)) status = 1;
      captured = true;
    } else {
      RunFrame();
    }
  }
  if (scripted && !quitRequested_) {
    ScriptDriver driver(*this);
    status = driver.Run(options_.script);
  } else if (frames == 0) {
    return RunFrameLoop(
        [this] {
          if (quitRequested_) return false;
          RunFrame();
          return true;
        },
        [this, status, captured] { return Finish(status, captured); });
  }
  return Finish(status, captured);
}

int Application::Finish(int status, bool captured) {
  if (!options_.screenshot.empty() && !captured && !RunFrameAndCapture(options_.screenshot)) status = 1;
  Shutdown();
  return status;
}

void Application::Shutdown() {
  if (world_) {
    world_->SendApplicationQuit();
    ads::UseNetwork(nullptr);  // its adverts go before the world does
    for (FrameServices::Id id : HostServices()) FrameServices::Remove(id);
    HostServices().clear();
    files::FlushAsyncWrites();
    HttpClient::Shutdown();
    world_.reset();
    ads::UseNetwork(nullptr);  // listeners forgetting themselves as the world went may have made a new one
  }
  Resources::ClearCache();
  renderer_.reset();
  window_.reset();  // stores where the window was
  if (sdlStarted_) {
    AudioDevice::Close();
    SDL_Quit();
  }
  sdlStarted_ = false;
  started_ = false;
  platform::ReleaseFolderLock();
}

}  // namespace engine
