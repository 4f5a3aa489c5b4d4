#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/ScriptCommand.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class Application;
class Object;

// Plays automation commands against the running application, one a line, answering each with
// one line on standard output: "ok" or "error: <reason>".
//   frames N                 run N frames
//   wait SECONDS             run frames for that long
//   until PATH [SECONDS]     run frames until an active object exists at PATH (default 10 s)
//   click PATH               press on one frame and release on the next, at the object's centre
//   drag PATH DX DY [SECONDS] press at the centre, move by (DX, DY) canvas units, release
//   key [MODIFIER+]NAME      press and release a key ("escape", "tab", "space", "a", "shift+tab")
//   scroll PATH NOTCHES      the mouse over the object's centre turns the wheel (positive: shows
//                            what is below)
//   hover PATH               the mouse rests over the object's centre
//   screenshot FILE          write the next frame as PNG
//   dump FILE                every live object as one line of JSON ("-": before the "ok")
//   quit
// PATH starts at a scene root: "Canvas/Panel/Button[1]" (the second sibling named Button).
class ScriptDriver {
 public:
  explicit ScriptDriver(Application& app);
  ~ScriptDriver();

  // Reads `source` (a file, or "-" for standard input) line by line as lines arrive; returns
  // the exit status: 0 when every command succeeded, 1 after the first error.
  int Run(const std::string& source);

  // Runs one command line in-process (tests drive the game with it); an empty string for
  // success, else the reason.
  std::string RunLine(std::string_view line);

  // Every live object of the world, for `dump`.
  Json Dump() const;

 private:
  // An empty string for success, else the reason.
  std::string Execute(const ScriptCommand& command);
  std::string Frames(const ScriptCommand& command);
  std::string Wait(const ScriptCommand& command);
  std::string Until(const ScriptCommand& command);
  std::string Click(const ScriptCommand& command);
  std::string Drag(const ScriptCommand& command);
  std::string Key(const ScriptCommand& command);
  std::string Scroll(const ScriptCommand& command);
  std::string Hover(const ScriptCommand& command);
  std::string Screenshot(const ScriptCommand& command);
  std::string DumpTo(const ScriptCommand& command);

  // Runs frames until `done` holds or `seconds` of frame time have passed; false on timeout.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  // The active object at `path`, or the reason there is none.
  Object* FindActive(const std::string& path, std::string& reason) const;
  // The object's centre in screen pixels, or the reason it cannot be touched.
  std::optional<Vec2> ScreenCentre(const std::string& path, std::string& reason) const;

  Application& app_;
  bool quit_ = false;
};

}  // namespace engine
