/*
 * Starts the real launcher executable as a child process, first with the display variables removed
 * and then inside a virtual X server, and checks exit status, standard error, stored preferences
 * and the geometry the X server reports. The fixture owns a scratch folder per test, the X server
 * process and a record of environment changes. Children inherit the environment, so the display
 * must be up before a game is started. The restart test gives its three games the same data
 * folder, which is what carries the window state from one process to the next.
 */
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
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LauncherProcess.h"
#include "engine/core/Json.h"

// The launcher as a player starts it: without a display, and in a real X window (Xvfb) whose
// fullscreen state, position and size must survive a restart.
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

  // A private X server on a free display number; false when Xvfb is not installed.
  bool StartDisplay() {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null") != 0)
      return false;
    // Starting from the process id spreads tests that run at the same time over different
    // displays: process 1234 begins at 140 + 34 = 174. A number whose lock file exists is passed
    // over, and the search ends at 399.
    for (int number = 140 + getpid() % 200; number < 400; ++number) {
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      display_ = ":" + std::to_string(number);
      xvfb_ = fork();
      if (xvfb_ == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
        _exit(127);
      }
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
      // Waits up to 200 × 10 ms, two seconds, for the socket through which clients connect.
      for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (fs::exists(socket)) {
        // The children (the game, xdotool) find the server here; SDL must pick the X11 driver.
        SetEnvironment("DISPLAY", display_.c_str());
        SetEnvironment("SDL_VIDEODRIVER", nullptr);
        SetEnvironment("WAYLAND_DISPLAY", nullptr);
        return true;
      }
      // This server did not come up in time, so it is stopped and reaped before the next number is
      // tried.
      StopDisplay();
    }
    return false;
  }
  void StopDisplay() {
    // Needed because teardown calls this without a display as well: kill with -1 would signal
    // every process the user may signal, and with 0 the test's own process group.
    if (xvfb_ <= 0) return;
    kill(xvfb_, SIGTERM);
    waitpid(xvfb_, nullptr, 0);
    xvfb_ = -1;
  }

  // Without --headless the game opens a real window, while "--script -" lets the test steer it
  // through standard input.
  std::vector<std::string> Windowed() const {
    return {"--scene", "2", "--seed", "7", "--data-dir", (dir_ / "data").string(), "--script", "-"};
  }
  // Reads the file anew on each call, so the result is what the game has stored up to that moment.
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
  static std::string Geometry() {
    // The position lines carry their number in the fourth field and the size lines in the second.
    // The result is "x,y,w,h" and a newline, which a comparison has to include.
    return Shell("xwininfo -name Glimpse | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} "
                 "/Width:/{w=$2} /Height:/{h=$2} END{print x\",\"y\",\"w\",\"h}'");
  }
  // Waiting for "ok" keeps test and game in step. An error line, a closed pipe or ten seconds of
  // silence all fail here, with the command in the message.
  static void Command(LauncherProcess& game, const std::string& line) {
    game.Send(line);
    EXPECT_EQ(game.ReadLine(std::chrono::seconds(10)), "ok") << line;
  }

  fs::path dir_;
  std::string display_;
  pid_t xvfb_ = -1;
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
  if (!StartDisplay()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
  {
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    Command(game, "key f11");
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  EXPECT_EQ(Prefs()["windowFullscreen"], 1);
  {
    // This game is never told to quit. The end of the block destroys it with SIGKILL, so the
    // preferences checked afterwards must have been written while it was still running.
    LauncherProcess game(Windowed());
    Command(game, "frames 2");
    // It opened fullscreen, so Alt+Enter from the keyboard leaves fullscreen.
    const std::string window = Shell("xdotool search --sync --onlyvisible --name '^Glimpse$' | head -1");
    ASSERT_FALSE(window.empty());
    // The line break has to go: inside the commands below it would end the shell command right
    // after the window id.
    const std::string id = window.substr(0, window.find('\n'));
    Shell("xdotool windowfocus --sync " + id + " key alt+Return");
    // Gives the game frames in which to handle the key and leave fullscreen before the window is
    // moved and resized.
    Command(game, "frames 3");
    Shell("xdotool windowmove " + id + " 100 60 windowsize " + id + " 420 720");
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
    // Asks the X server rather than the preferences, so this proves that the stored numbers were
    // applied to the new window.
    EXPECT_EQ(Geometry(), "100,60,420,720\n");
    Command(game, "quit");
    EXPECT_EQ(game.Wait(), 0);
  }
}

}  // namespace
