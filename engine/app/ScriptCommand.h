#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One automation command: its name and arguments. Arguments are separated by spaces; one that
// holds spaces (an object named "Play Button") is written in double quotes.
struct ScriptCommand {
  std::string name;
  std::vector<std::string> arguments;
};

struct ParsedScriptLine {
  std::optional<ScriptCommand> command;  // none for blank lines and comments
  std::string error;                     // an unclosed quote
};

// "#" starts a comment outside quotes.
ParsedScriptLine ParseScriptLine(std::string_view line);

}  // namespace engine
