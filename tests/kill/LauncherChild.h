#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace killtest {

// The real `glimpse` executable as a child process: commands go to its standard input, its answers
// come back on a pipe the caller polls, and its log lines go to a file read once it is gone.
class LauncherChild {
 public:
  LauncherChild(const std::string& program, const std::vector<std::string>& arguments, const std::string& logFile);
  ~LauncherChild();
  LauncherChild(const LauncherChild&) = delete;
  LauncherChild& operator=(const LauncherChild&) = delete;

  bool Started() const { return pid_ > 0; }
  int OutputFd() const { return output_; }
  bool Send(const std::string& line);
  // A whole line already read, if there is one.
  std::optional<std::string> TakeLine();
  // Reads what the pipe holds; false once the child has closed it.
  bool ReadAvailable();
  // SIGKILL, then reaps the child.
  void Kill();
  // The exit status after closing its input; -1 when it had to be killed after `seconds`.
  int Finish(double seconds);
  // How a child that ended by itself ended ("exit status 1", "signal 11"), once it has.
  std::string HowItEnded();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool reaped_ = false;
  std::string buffer_;
};

}  // namespace killtest
