/*
 * Plays a script against the running application, one line at a time: each line is parsed, Execute
 * picks the handler by command name, and most handlers advance the game by running frames, with
 * made-up input fed in through a callback. Handlers share one convention, an empty string for
 * success and otherwise the reason, which Run prints and stops on while RunLine hands it back.
 * Commands that aim the pointer go through ScreenCentre and FindActive first, so a bad path fails
 * before any input is sent.
 */
#include "engine/app/ScriptDriver.h"

#include "engine/core/Unicode.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/ScriptInput.h"
#include "engine/core/Component.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr double kDefaultUntilSeconds = 10;
constexpr double kDefaultDragSeconds = 0.3;

// The whole text has to be a number: "12x" stops short of the end, "" and "+5" are errors, a value
// too large for long is out of range, and "-3" parses but fails the sign test.
bool ParseNumber(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && next == end && out >= 0;
}

// The parse comes first because out is only worth testing once it succeeded. Infinity is refused,
// since a limit that large would never be reached.
bool ParseNumber(const std::string& text, double& out) { return ParseDecimal(text, out) && out >= 0 && std::isfinite(out); }

bool SignedNumber(const std::string& text, float& out) { return ParseDecimal(text, out) && std::isfinite(out); }

// The key a modifier's name in a combination stands for; empty when it is none.
std::string ModifierKey(const std::string& name) {
  // These are SDL's key names in lower case, the form SdlEventTranslator also sends, so a scripted
  // modifier and a real one share a name.
  if (name == "shift") return "left shift";
  if (name == "ctrl") return "left ctrl";
  if (name == "alt") return "left alt";
  return {};
}

std::string Usage(const char* form) { return std::string("usage: ") + form; }

// Empty parts are dropped, so "a//b/" gives "a" and "b", and an empty path or "/" gives no parts
// at all.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

void DumpObject(const Object& object, Json& out) {
  // Returning here leaves out the children too, so a whole doomed subtree is missing from the
  // dump.
  if (object.IsDestroyPending()) return;
  Json entry = Json::object();
  entry["path"] = object.Path();
  entry["active"] = object.activeInHierarchy();
  Json components = Json::array();
  for (const auto& component : object.components()) components.push_back(component->TypeName());
  entry["components"] = std::move(components);
  if (auto* text = object.GetComponent<ui::Text>()) entry["text"] = text->text();
  if (auto* button = object.GetComponent<ui::Button>()) entry["interactable"] = button->IsInteractable();
  if (auto* image = object.GetComponent<ui::Image>()) entry["sprite"] = image->spriteName();
  // The entry goes in before its children, so the flat list has parents ahead of their
  // descendants.
  out.push_back(std::move(entry));
  for (const auto& child : object.children()) DumpObject(*child, out);
}

}  // namespace

ScriptDriver::ScriptDriver(Application& app) : app_(app) {}
ScriptDriver::~ScriptDriver() = default;

int ScriptDriver::Run(const std::string& source) {
  std::string error;
  // Only a windowed run needs frames between commands. In a headless run NextLine blocks instead,
  // and no frame runs while it waits.
  const bool background = source == "-" && !app_.options().headless;
  auto input = ScriptInput::Open(source, background, error);
  if (!input) {
    std::cout << "error: " << error << std::endl;
    return 1;
  }
  while (!quit_) {
    auto line = input->NextLine([this] { app_.RunFrame(); });
    if (!line) break;
    ParsedScriptLine parsed = ParseScriptLine(*line);
    std::string reason = parsed.error;
    if (reason.empty() && !parsed.command) continue;
    if (reason.empty()) reason = Execute(*parsed.command);
    if (!reason.empty()) {
      std::cout << "error: " << reason << std::endl;
      return 1;
    }
    // endl flushes, so a program at the other end of a pipe sees the answer before it has to send
    // the next line.
    std::cout << "ok" << std::endl;
  }
  return 0;
}

// Takes the same path as a line in Run but prints nothing. A "quit" here only sets quit_, which
// Run's loop reads.
std::string ScriptDriver::RunLine(std::string_view line) {
  const ParsedScriptLine parsed = ParseScriptLine(line);
  if (!parsed.error.empty()) return parsed.error;
  if (!parsed.command) return "";
  return Execute(*parsed.command);
}

std::string ScriptDriver::Execute(const ScriptCommand& command) {
  const std::string& name = command.name;
  if (name == "frames") return Frames(command);
  if (name == "wait") return Wait(command);
  if (name == "until") return Until(command);
  if (name == "click") return Click(command);
  if (name == "drag") return Drag(command);
  if (name == "key") return Key(command);
  if (name == "scroll") return Scroll(command);
  if (name == "hover") return Hover(command);
  if (name == "screenshot") return Screenshot(command);
  if (name == "dump") return DumpTo(command);
  if (name == "quit") {
    if (!command.arguments.empty()) return Usage("quit");
    quit_ = true;
    return {};
  }
  return "unknown command '" + name + "'";
}

// The condition is tested before the limit, so one that comes true on the very last frame counts
// as success, and a limit of 0 tests once without running a frame. False can also mean the window
// was closed; Wait asks quitRequested to tell the two apart.
bool ScriptDriver::RunUntil(const std::function<bool()>& done, double seconds) {
  const double start = Time::unscaledTime;
  while (!done()) {
    // A hair of slack: frame times are floats, so 60 steps of 1/60 s may fall just short of 1 s.
    if (Time::unscaledTime - start >= seconds - 1e-6 || app_.quitRequested()) return false;
    app_.RunFrame();
  }
  return true;
}

std::string ScriptDriver::Frames(const ScriptCommand& command) {
  long count = 0;
  if (command.arguments.size() != 1 || !ParseNumber(command.arguments[0], count)) return Usage("frames N");
  for (long i = 0; i < count; ++i) {
    if (app_.quitRequested()) return "the window was closed";
    app_.RunFrame();
  }
  return {};
}

std::string ScriptDriver::Wait(const ScriptCommand& command) {
  double seconds = 0;
  if (command.arguments.size() != 1 || !ParseNumber(command.arguments[0], seconds)) return Usage("wait SECONDS");
  // The condition never holds, so this ends on time or on a closed window and its result is always
  // false; the next line finds out which it was.
  RunUntil([] { return false; }, seconds);
  return app_.quitRequested() ? "the window was closed" : "";
}

std::string ScriptDriver::Until(const ScriptCommand& command) {
  double seconds = kDefaultUntilSeconds;
  const auto& args = command.arguments;
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !ParseNumber(args[1], seconds)))
    return Usage("until PATH [SECONDS]");
  const std::string& path = args[0];
  if (RunUntil([&] { return app_.world().Find(path) != nullptr; }, seconds)) return {};
  std::string reason;
  // Called for its reason only: it tells a missing object from an inactive one, giving for example
  // "the object at 'Canvas/Panel' is inactive after 10 s".
  FindActive(path, reason);
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", seconds);
  return reason + " after " + limit + " s";
}

Object* ScriptDriver::FindActive(const std::string& path, std::string& reason) const {
  World& world = app_.world();
  if (Object* found = world.Find(path)) return found;
  // Passing true finds inactive objects as well, so a hit here after the miss above means the
  // object exists but is inactive.
  if (world.Find(path, true)) {
    reason = "the object at '" + path + "' is inactive";
    return nullptr;
  }
  // Say where the path stops matching.
  std::string reached;
  // Tries longer and longer prefixes, inactive ones included. If Canvas/Panel exists,
  // "Canvas/Panel/Buton" passes two rounds and fails on the third with "'Canvas/Panel' has no
  // child 'Buton'".
  for (const std::string& part : SplitPath(path)) {
    const std::string next = reached.empty() ? part : reached + "/" + part;
    if (!world.Find(next, true)) {
      reason = "no object at '" + path + "' (" +
               (reached.empty() ? "no scene root '" + part + "'" : "'" + reached + "' has no child '" + part + "'") + ")";
      return nullptr;
    }
    reached = next;
  }
  reason = "no object at '" + path + "'";
  return nullptr;
}

std::optional<Vec2> ScriptDriver::ScreenCentre(const std::string& path, std::string& reason) const {
  Object* object = FindActive(path, reason);
  if (!object) return std::nullopt;
  ui::LayoutAll(app_.world());  // an object made at the end of the last frame is not laid out yet
  const Vec2 centre = ui::Screen::ToScreen(object->rect().WorldBounds().center());
  const Rect viewport = ui::Screen::Viewport();
  // Only the centre counts: an object half in view is refused when its centre lies outside.
  if (!viewport.Contains(centre)) {
    reason = "the object at '" + path + "' is off screen";
    return std::nullopt;
  }
  return centre;
}

std::string ScriptDriver::Click(const ScriptCommand& command) {
  if (command.arguments.size() != 1) return Usage("click PATH");
  std::string reason;
  const auto point = ScreenCentre(command.arguments[0], reason);
  if (!point) return reason;
  // Press and release take a frame each. The point was fixed beforehand, so the release lands
  // there even if the object moves on the press.
  app_.RunFrame([&] { Input::PointerDown(*point); });
  app_.RunFrame([&] { Input::PointerUp(*point); });
  return {};
}

std::string ScriptDriver::Drag(const ScriptCommand& command) {
  const auto& args = command.arguments;
  float dx = 0, dy = 0;
  double seconds = kDefaultDragSeconds;
  if (args.size() < 3 || args.size() > 4 || !SignedNumber(args[1], dx) || !SignedNumber(args[2], dy) ||
      (args.size() == 4 && !ParseNumber(args[3], seconds)))
    return Usage("drag PATH DX DY [SECONDS]");
  std::string reason;
  const auto start = ScreenCentre(args[0], reason);
  if (!start) return reason;
  const Vec2 offset = ui::Screen::VectorToScreen({dx, dy});
  // Time becomes a number of frames, one move in each. The minimum of two gives even a drag of 0
  // seconds a halfway point before its end.
  const long steps = std::max(2L, std::lround(seconds / Application::kStepSeconds));
  app_.RunFrame([&] { Input::PointerDown(*start); });
  for (long i = 1; i <= steps; ++i) {
    // Counting from 1 makes the first move leave the start and the last reach the full offset:
    // with 18 steps, i = 9 is halfway and i = 18 is the release point.
    const Vec2 point = *start + offset * (static_cast<float>(i) / static_cast<float>(steps));
    app_.RunFrame([&] { Input::PointerMove(point); });
  }
  app_.RunFrame([&] { Input::PointerUp(*start + offset); });
  return {};
}

std::string ScriptDriver::Key(const ScriptCommand& command) {
  if (command.arguments.size() != 1) return Usage("key [MODIFIER+]NAME");
  const std::string& combination = command.arguments[0];
  // "shift+tab": the modifiers go down first and up last, as fingers do.
  std::vector<std::string> modifiers;
  size_t start = 0;
  // A plus in last place is the key itself, not a separator: "shift++" yields the modifier shift
  // and the name "+", and a lone "+" has no modifiers.
  for (size_t plus = combination.find('+'); plus != std::string::npos && plus + 1 < combination.size();
       plus = combination.find('+', start)) {
    const std::string modifier = ModifierKey(combination.substr(start, plus - start));
    if (modifier.empty()) return "unknown modifier in '" + combination + "' (shift, ctrl or alt)";
    modifiers.push_back(modifier);
    start = plus + 1;
  }
  const std::string name = combination.substr(start);
  // A single character (or the space bar) is typed as well, as a keyboard does, unless a modifier is held.
  const std::string typed = !modifiers.empty() ? "" : name == "space" ? " " : unicode::Length(name) == 1 ? name : "";
  app_.RunFrame([&] {
    for (const std::string& modifier : modifiers) Input::KeyDown(modifier);
    Input::KeyDown(name);
    if (!typed.empty()) Input::TextInput(typed);
  });
  app_.RunFrame([&] {
    Input::KeyUp(name);
    for (const std::string& modifier : modifiers) Input::KeyUp(modifier);
  });
  return {};
}

std::string ScriptDriver::Scroll(const ScriptCommand& command) {
  const auto& args = command.arguments;
  float notches = 0;
  if (args.size() != 2 || !SignedNumber(args[1], notches)) return Usage("scroll PATH NOTCHES");
  std::string reason;
  const auto point = ScreenCentre(args[0], reason);
  if (!point) return reason;
  // Positive notches show what lies below, as the wheel turned towards the player does.
  app_.RunFrame([&] {
    // The mouse is moved first because the Scroll call carries no position of its own.
    Input::HoverMove(*point);
    Input::Scroll({0, -notches});
  });
  return {};
}

std::string ScriptDriver::Hover(const ScriptCommand& command) {
  if (command.arguments.size() != 1) return Usage("hover PATH");
  std::string reason;
  const auto point = ScreenCentre(command.arguments[0], reason);
  if (!point) return reason;
  app_.RunFrame([&] { Input::HoverMove(*point); });
  return {};
}

std::string ScriptDriver::Screenshot(const ScriptCommand& command) {
  if (command.arguments.size() != 1) return Usage("screenshot FILE");
  if (!app_.RunFrameAndCapture(command.arguments[0])) return "cannot write a screenshot to '" + command.arguments[0] + "'";
  return {};
}

Json ScriptDriver::Dump() const {
  Json objects = Json::array();
  for (Object* root : app_.world().AllRoots()) DumpObject(*root, objects);
  Json dump = Json::object();
  dump["frame"] = Time::frameCount;
  dump["objects"] = std::move(objects);
  return dump;
}

std::string ScriptDriver::DumpTo(const ScriptCommand& command) {
  if (command.arguments.size() != 1) return Usage("dump FILE");
  const std::string line = Dump().dump();
  const std::string& file = command.arguments[0];
  if (file == "-") {
    // No flush is needed for a script: the "ok" that Run prints next flushes both, JSON line
    // first.
    std::cout << line << '\n';
    return {};
  }
  if (!files::Write(file, line + "\n")) return "cannot write the dump to '" + file + "'";
  return {};
}

}  // namespace engine
