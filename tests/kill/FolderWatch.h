#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace killtest {

// Whether `entry` is a temporary file of a write of `name`.
bool IsTemporaryOf(const std::string& entry, const std::string& name);

// What happened to one file of the persistent folder, as inotify saw it. The game replaces a file by
// writing "<name>.<pid>.<serial>.tmp" and renaming it over "<name>"; anything else done to "<name>"
// itself is a write that a kill could cut in half.
struct FileActivity {
  int replaced = 0;  // temporaries renamed over the file
  bool writing = false;  // a temporary created and not yet renamed or removed
  std::chrono::steady_clock::time_point writeStartedAt;
  std::vector<std::string> inPlace;  // other changes of the file itself
  bool writingInPlace = false;  // written to directly, not yet closed
};

class FolderWatch {
 public:
  FolderWatch(const std::string& folder, const std::vector<std::string>& names);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  int Fd() const { return fd_; }
  // Takes every queued event; returns how many writes began among them (a temporary created, or
  // the file itself opened for writing), so a kill can be aimed inside either.
  int Drain();
  FileActivity& Activity(const std::string& name) { return activity_[name]; }
  void Forget();
  // Microseconds from a temporary's creation to its rename, as seen here, for the writes that finished.
  const std::vector<long>& WriteDurations() const { return durations_; }

 private:
  // True when the event begins a write.
  bool Take(const std::string& entry, unsigned mask);

  int fd_ = -1;
  std::map<std::string, FileActivity> activity_;
  std::vector<long> durations_;
};

}  // namespace killtest
