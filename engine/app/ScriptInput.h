#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The lines of an automation script as they arrive: from a file, or from standard input
// ("-"). Read in the background, standard input lets a window keep drawing while a person
// types the next command.
class ScriptInput {
 public:
  // Null, with `error` set, when the file cannot be opened.
  static std::unique_ptr<ScriptInput> Open(const std::string& source, bool readInBackground, std::string& error);
  virtual ~ScriptInput() = default;

  // The next line, or none at the end. A background reader calls `whileWaiting` until one arrives.
  virtual std::optional<std::string> NextLine(const std::function<void()>& whileWaiting) = 0;
};

}  // namespace engine
