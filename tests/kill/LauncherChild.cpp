/*
 * Starts a program with its standard input and output on pipes and its standard error in a log
 * file, then ends and reaps it. ReadAvailable adds raw bytes to buffer_, and TakeLine cuts whole
 * lines from it. Kill, Finish and HowItEnded all collect the child's status and share reaped_, so
 * a process id is not waited for again once it is gone.
 */
#include "tests/kill/LauncherChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace killtest {

LauncherChild::LauncherChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& logFile) {
  int toChild[2];
  int fromChild[2];
  // Close-on-exec keeps the pipe ends out of the started program, while the dup2 copies lose that
  // flag and survive. A child holding the write end of its own input would never see it end.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    if (log >= 0) dup2(log, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent kept this write end open, read would never report the end of the child's
  // output.
  close(toChild[0]);
  close(fromChild[1]);
  if (log >= 0) close(log);
  input_ = toChild[1];
  output_ = fromChild[0];
  // A killed child must not take the test with it through SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

LauncherChild::~LauncherChild() {
  if (pid_ > 0 && !reaped_) Kill();
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

bool LauncherChild::Send(const std::string& line) {
  const std::string text = line + "\n";
  return write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<std::string> LauncherChild::TakeLine() {
  const size_t newline = buffer_.find('\n');
  if (newline == std::string::npos) return std::nullopt;
  std::string line = buffer_.substr(0, newline);
  buffer_.erase(0, newline + 1);
  return line;
}

bool LauncherChild::ReadAvailable() {
  char chunk[65536];
  // Blocks on an empty pipe, so poll first.
  const ssize_t count = read(output_, chunk, sizeof chunk);
  if (count <= 0) return false;
  buffer_.append(chunk, static_cast<size_t>(count));
  return true;
}

void LauncherChild::Kill() {
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  reaped_ = true;
}

int LauncherChild::Finish(double seconds) {
  if (input_ >= 0) close(input_);
  input_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      Kill();
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reaped_ = true;
  // A child ended by a signal also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LauncherChild::HowItEnded() {
  int status = 0;
  if (reaped_ || waitpid(pid_, &status, 0) != pid_) return "unknown";
  reaped_ = true;
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace killtest
