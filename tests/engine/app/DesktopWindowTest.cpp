#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LauncherProcess.h"
#include "engine/core/Json.h"
#include "engine/gfx/ImageCodec.h"

// The launcher as a player starts it: without a display, and in a real X window (Xvfb, with or
// without a window manager that frames it) whose fullscreen state, position and size must survive
// a restart.
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Compared with the whole of standard error, newline included, so an extra line printed by a
// library fails the test too.
constexpr const char* kNoDisplayLine = "no display found: run with --headless, or set DISPLAY\n";

// The status stays -1 when the pipe could not be made or the child did not exit by itself, for
// instance when a signal ended it.
struct Finished {
  int status = -1;
  std::string errors;  // standard error
};

// Runs the launcher to its end with `environment` changes ("NAME=value" sets, "NAME" unsets).
Finished RunLauncher(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Applied in the child, so the test's own environment stays as it was. "SDL_VIDEODRIVER=dummy"
    // has its '=' at index 15: the first 15 characters are the name, and the value starts at 16.
    for (const std::string& change : environment) {
      const auto equals = change.find('=');
      if (equals == std::string::npos) {
        unsetenv(change.c_str());
      } else {
        setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
      }
    }
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    // execv wants pointers to mutable characters, so the arguments are copied; the copies must
    // stay alive until the call, since argv only points into them.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{const_cast<char*>(GLIMPSE_LAUNCHER)};
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(GLIMPSE_LAUNCHER, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, and 127 shows up as the child's status.
    _exit(127);
  }
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // stream.
  close(errors[1]);
  Finished finished;
  char chunk[4096];
  ssize_t count = 0;
  while ((count = read(errors[0], chunk, sizeof chunk)) > 0) finished.errors.append(chunk, static_cast<size_t>(count));
  close(errors[0]);
  int status = 0;
  // Reaped only after the pipe is drained: a child blocked on a full pipe would never exit if the
  // parent waited for it first.
  waitpid(pid, &status, 0);
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("glimpse_window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, so no old preferences reach the game.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "runtime");
  }
  void TearDown() override {
    StopDisplay();
    for (const auto& [name, value] : savedEnvironment_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::remove_all(dir_);
  }
  // Changes this process's environment, which the launched children inherit, until the test ends.
  void SetEnvironment(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before the change because setenv may invalidate the pointer getenv
    // returned. nullopt records a variable that was not set, which teardown must unset again
    // rather than make empty.
    savedEnvironment_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  // A private X server of `screen` ("WIDTHxHEIGHTxDEPTH") on a free display number; false when Xvfb
  // is not installed.
  bool StartDisplay(const char* screen = "1280x1024x24") {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null") != 0)
      return false;
    for (int number = 140 + getpid() % 200; number < 400; ++number) {
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      display_ = ":" + std::to_string(number);
      xvfb_ = fork();
      if (xvfb_ == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
        _exit(127);
      }
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (fs::exists(socket)) {
        // The children (the game, xdotool) find the server here; SDL must pick the X11 driver.
        SetEnvironment("DISPLAY", display_.c_str());
        SetEnvironment("SDL_VIDEODRIVER", nullptr);
        SetEnvironment("WAYLAND_DISPLAY", nullptr);
        return true;
      }
      StopDisplay();
    }
    return false;
  }
  // A private X server with openbox framing its windows (a title bar and borders, fullscreen on
  // request); false when either is not installed or openbox does not come up.
  bool StartDisplayWithWindowManager(const char* screen = "1280x1024x24") {
    if (std::system("command -v openbox >/dev/null && command -v xprop >/dev/null") != 0 || !StartDisplay(screen))
      return false;
    windowManager_ = fork();
    if (windowManager_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      // Its settings and log stay in the test's folder.
      setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
      setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
    // It is running once it has announced itself on the root window.
    return WaitFor([] { return Shell("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
  }
  void StopDisplay() {
    if (windowManager_ > 0) {
      kill(windowManager_, SIGTERM);
      waitpid(windowManager_, nullptr, 0);
      windowManager_ = -1;
    }
    if (xvfb_ <= 0) return;
    kill(xvfb_, SIGTERM);
    waitpid(xvfb_, nullptr, 0);
    xvfb_ = -1;
  }
  // Polls `condition` until it holds or a generous wall-clock limit has passed.
  static bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::vector<std::string> Windowed() const {
    return {"--scene", "2", "--seed", "7", "--data-dir", (dir_ / "data").string(), "--script", "-"};
  }
  Json Prefs() const {
    std::ifstream in(dir_ / "data" / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
  }
  // xdotool's or xwininfo's answer about the game's window.
  static std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char chunk[512];
    while (fgets(chunk, sizeof chunk, pipe) != nullptr) out += chunk;
    pclose(pipe);
    return out;
  }
  // "x,y,width,height\n" of the game's window (its inside).
  static std::string Geometry() {
    return Shell("xwininfo -name Glimpse | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} "
                 "/Width:/{w=$2} /Height:/{h=$2} END{print x\",\"y\",\"w\",\"h}'");
  }
  // x, y, width, height of the window with the frame the window manager put around it.
  static std::vector<int> Frame() {
    std::vector<int> rect = Numbers(Geometry());
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const std::string extents = Shell("xprop -name Glimpse _NET_FRAME_EXTENTS");
    const auto equals = extents.find('=');
    const std::vector<int> sides = Numbers(equals == std::string::npos ? "0,0,0,0" : extents.substr(equals + 1));
    if (rect.size() != 4 || sides.size() != 4) return {0, 0, 0, 0};
    return {rect[0] - sides[0], rect[1] - sides[2], rect[2] + sides[0] + sides[1], rect[3] + sides[2] + sides[3]};
  }
  static std::vector<int> Numbers(const std::string& commaSeparated) {
    std::vector<int> numbers;
    std::stringstream in(commaSeparated);
    for (std::string part; std::getline(in, part, ',');) numbers.push_back(std::atoi(part.c_str()));
    return numbers;
  }
  // The window id once the game's window is mapped.
  static std::string ShownWindow() {
    const std::string window = Shell("xdotool search --sync --onlyvisible --name '^Glimpse$' | head -1");
    return window.substr(0, window.find('\n'));
  }
  void WritePrefs(const Json& prefs) const {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "prefs.json") << prefs.dump();
  }
  // Starts the game, lets it show its window and settle, and quits it.
  void StartShowAndQuit() {
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    ASSERT_FALSE(ShownWindow().empty());
    Command(game, "frames 10");
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  static void Command(LauncherProcess& game, const std::string& line) {
    game.Send(line);
    EXPECT_EQ(game.ReadLine(std::chrono::seconds(10)), "ok") << line;
  }

  fs::path dir_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t windowManager_ = -1;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

TEST_F(DesktopWindowTest, WithoutADisplayTheLauncherSaysSoAndStops) {
  // An empty runtime folder keeps the Wayland client library from adding its own complaint.
  const std::string runtime = "XDG_RUNTIME_DIR=" + (dir_ / "runtime").string();
  const std::vector<std::string> arguments{"--data-dir", (dir_ / "data").string()};
  // Offscreen and dummy are SDL drivers that need no display, yet the launcher must refuse them
  // just like a missing driver unless --headless is given.
  for (const std::string driver : {"SDL_VIDEODRIVER", "SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy"}) {
    const Finished finished = RunLauncher(arguments, {"DISPLAY", "WAYLAND_DISPLAY", driver, runtime});
    EXPECT_EQ(finished.status, 1) << driver;
    EXPECT_EQ(finished.errors, kNoDisplayLine) << driver;
  }
  // Nothing of the game was loaded or stored.
  EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.json"));
  // The counterpart: in the same bare environment, --headless alone turns the refusal into a
  // normal run.
  EXPECT_EQ(RunLauncher({"--headless", "--scene", "2", "--data-dir", (dir_ / "data").string()},
                        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", runtime})
                .status,
            0);
}

TEST_F(DesktopWindowTest, FullscreenSizeAndPositionSurviveARestart) {
  if (!StartDisplayWithWindowManager()) GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox is not installed";
  {
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    Command(game, "key f11");
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  const Json beforeFullscreen = Prefs();
  EXPECT_EQ(beforeFullscreen["windowFullscreen"], 1);
  {
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    // It opened fullscreen, so Alt+Enter from the keyboard leaves fullscreen.
    const std::string id = ShownWindow();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(WaitFor([] { return Geometry() == "0,0,1280,1024\n"; })) << Geometry();
    Shell("xdotool windowfocus --sync " + id + " key alt+Return");
    Command(game, "frames 3");
    ASSERT_TRUE(WaitFor([] { return Geometry() != "0,0,1280,1024\n"; }));
    // Back where the window was before it went fullscreen, frame and all.
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<int> frame = Frame();
      return frame[0] == beforeFullscreen["windowX"] && frame[1] == beforeFullscreen["windowY"];
    })) << Geometry() << " against " << beforeFullscreen.dump();
    Shell("xdotool windowsize " + id + " 420 720");
    ASSERT_TRUE(WaitFor([] { return Numbers(Geometry())[2] == 420; })) << Geometry();
    Shell("xdotool windowmove " + id + " 100 60");
    ASSERT_TRUE(WaitFor([] { return Frame()[1] == 60; })) << Geometry();
    // Stored once the window has held still, so a game killed now keeps it.
    Command(game, "wait 1.3");
  }
  const Json prefs = Prefs();
  EXPECT_EQ(prefs["windowFullscreen"], 0);
  EXPECT_EQ(prefs["windowX"], 100);
  EXPECT_EQ(prefs["windowY"], 60);
  EXPECT_EQ(prefs["windowWidth"], 420);
  EXPECT_EQ(prefs["windowHeight"], 720);
  {
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    ASSERT_FALSE(ShownWindow().empty());
    EXPECT_TRUE(WaitFor([] { return Frame()[0] == 100 && Frame()[1] == 60; })) << Geometry();
    EXPECT_EQ(Numbers(Geometry())[2], 420);
    EXPECT_EQ(Numbers(Geometry())[3], 720);
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
}

// Where the player put the window's frame is where it opens again, start after start: the title
// bar the window manager adds above the window does not push it down each time.
TEST_F(DesktopWindowTest, AFramedWindowOpensWhereItWasLeft) {
  if (!StartDisplayWithWindowManager()) GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox is not installed";
  WritePrefs({{"windowX", 100}, {"windowY", 60}, {"windowWidth", 420}, {"windowHeight", 720}, {"windowFullscreen", 0}});
  for (int start = 1; start <= 3; ++start) {
    StartShowAndQuit();
    const Json prefs = Prefs();
    EXPECT_EQ(prefs["windowX"], 100) << "start " << start;
    EXPECT_EQ(prefs["windowY"], 60) << "start " << start;
    EXPECT_EQ(prefs["windowWidth"], 420) << "start " << start;
    EXPECT_EQ(prefs["windowHeight"], 720) << "start " << start;
  }
}

// The window manager is told the smallest size the screens stay usable in, so dragging an edge
// stops there.
TEST_F(DesktopWindowTest, AFramedWindowShrinksNoFurtherThanTheMinimum) {
  if (!StartDisplayWithWindowManager()) GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox is not installed";
  LauncherProcess game(Windowed());
  Command(game, "frames 2");
  const std::string id = ShownWindow();
  ASSERT_FALSE(id.empty());
  const std::string opened = Geometry();
  Shell("xdotool windowsize " + id + " 90 210");
  ASSERT_TRUE(WaitFor([&] { return Geometry() != opened; })) << "the window manager never answered the resize";
  const std::vector<int> shrunk = Numbers(Geometry());
  EXPECT_EQ(shrunk[2], 320);
  EXPECT_EQ(shrunk[3], 480);
  Command(game, "quit");
  EXPECT_EQ(game.Wait(), 0);
}

// A first start on a laptop's screen opens a window that fits it, frame and all, in the game's
// portrait shape: none of the screens is cut off or squeezed.
TEST_F(DesktopWindowTest, TheFirstWindowFitsASmallDisplayInTheGamesShape) {
  if (!StartDisplayWithWindowManager("1366x768x24"))
    GTEST_SKIP() << "Xvfb, xdotool, xwininfo, xprop or openbox is not installed";
  LauncherProcess game(Windowed());
  Command(game, "frames 2");
  ASSERT_FALSE(ShownWindow().empty());
  Command(game, "frames 10");
  const std::vector<int> inside = Numbers(Geometry());
  const std::vector<int> frame = Frame();
  EXPECT_GT(frame[3], inside[3]) << "the window manager put no frame around the window";
  EXPECT_GE(frame[0], 0);
  EXPECT_GE(frame[1], 0);
  EXPECT_LE(frame[0] + frame[2], 1366);
  EXPECT_LE(frame[1] + frame[3], 768);
  EXPECT_NEAR(static_cast<double>(inside[2]) / inside[3], 540.0 / 960.0, 0.005) << inside[2] << " x " << inside[3];
  EXPECT_GE(inside[3], 480);
  Command(game, "quit");
  EXPECT_EQ(game.Wait(), 0);
}

// Without a window manager nobody can make the window fullscreen: F11 leaves it as it was, still
// drawn at its own size, and the next start opens windowed.
TEST_F(DesktopWindowTest, FullscreenNobodyCanGrantLeavesTheWindowAsItWas) {
  if (!StartDisplay()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
  const fs::path errors = dir_ / "errors.txt";
  const fs::path shot = dir_ / "after-f11.png";
  {
    LauncherProcess game(Windowed(), errors.string());
    Command(game, "frames 2");
    ASSERT_FALSE(ShownWindow().empty());
    const std::string opened = Geometry();
    Command(game, "key f11");
    Command(game, "frames 10");
    Command(game, "screenshot " + shot.string());
    EXPECT_EQ(Geometry(), opened);
    const std::vector<int> window = Numbers(opened);
    const std::shared_ptr<engine::gfx::Texture> frame = engine::gfx::image::DecodeFile(shot);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), window[2]);
    EXPECT_EQ(frame->Height(), window[3]);
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  EXPECT_EQ(Prefs()["windowFullscreen"], 0);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[warning] Could not switch fullscreen: no window manager on this desktop can grant it\n");
}

}  // namespace
