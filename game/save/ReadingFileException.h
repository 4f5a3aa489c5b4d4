#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace game {

// Raised by a content loader when a file it fetched cannot be read.
class ReadingFileException : public std::runtime_error {
 public:
  ReadingFileException() : ReadingFileException("Reading File Error") {}
  explicit ReadingFileException(const std::string& message, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), inner(std::move(inner)) {}

  std::string Message() const { return what(); }
  std::exception_ptr InnerException() const { return inner; }

 private:
  std::exception_ptr inner;
};

}  // namespace game
