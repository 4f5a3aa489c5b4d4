#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace glimpse_fuzz {

// A private folder for a target that must go through files, made once per process under $TMPDIR
// (scripts/fuzz.sh points it at a folder it removes afterwards; libFuzzer leaves without running
// exit handlers), else in memory (/dev/shm) where there is one, so each execution stays fast.
inline std::string ScratchFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  const char* base = std::getenv("TMPDIR");
  fs::path parent = base && *base ? fs::path(base) : fs::path("/dev/shm");
  if (!fs::is_directory(parent, error)) parent = fs::temp_directory_path();
  std::string pattern = (parent / "glimpse-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace glimpse_fuzz
