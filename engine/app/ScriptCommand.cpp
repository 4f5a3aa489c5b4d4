/*
 * Splits a script line into a command name and arguments, one character at a time.
 */
#include "engine/app/ScriptCommand.h"

namespace engine {

ParsedScriptLine ParseScriptLine(std::string_view line) {
  ParsedScriptLine parsed;
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : line) {
    if (quoted) {
      // Inside quotes, spaces and "#" are ordinary characters.
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      // Marking the word as begun lets "" yield an empty argument. Quotes do not end a word, so
      // Play" "Button is one argument.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    parsed.error = "unclosed quote";
    return parsed;
  }
  // The last word has no space after it to push it.
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) return parsed;
  ScriptCommand command;
  command.name = std::move(words.front());
  command.arguments.assign(words.begin() + 1, words.end());
  parsed.command = std::move(command);
  return parsed;
}

}  // namespace engine
