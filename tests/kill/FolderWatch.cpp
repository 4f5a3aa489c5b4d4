/*
 * Follows chosen files of one folder through inotify and tells replacement by rename from changes
 * made in place. Drain empties the event queue and hands each event to Take, which updates the
 * per-file record and the shared list of durations and says whether a write began. Times are taken
 * when an event is handled, not when it happened, so durations are only as exact as Drain is
 * prompt.
 */
#include "tests/kill/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace killtest {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// The first matching bit decides the text. A rename onto the file never gets here, since Take
// handles it earlier.
std::string DescribeChange(unsigned mask) {
  if (mask & IN_CREATE) return "created in place";
  if (mask & IN_MODIFY) return "written in place";
  if (mask & IN_CLOSE_WRITE) return "closed after writing in place";
  if (mask & IN_DELETE) return "deleted";
  if (mask & IN_MOVED_FROM) return "moved away";
  return "changed";
}

}  // namespace

// "<name>.<pid>.<serial>.tmp": each write of `name` has a temporary of its own.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string stem = name + ".";
  // The size test leaves at least one character between stem and suffix, so the substr length
  // below cannot wrap around.
  if (entry.size() <= stem.size() + kTemporarySuffix.size() || entry.compare(0, stem.size(), stem) != 0) return false;
  if (entry.compare(entry.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) != 0) return false;
  const std::string middle = entry.substr(stem.size(), entry.size() - stem.size() - kTemporarySuffix.size());
  // For "save.412.7.tmp" and "save" the middle is "412.7", split into 412 and 7. A second dot
  // would fall in the last part and fail the digit test.
  const size_t dot = middle.find('.');
  const auto digits = [](const std::string& part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
  };
  return dot != std::string::npos && digits(middle.substr(0, dot)) && digits(middle.substr(dot + 1));
}

FolderWatch::FolderWatch(const std::string& folder, const std::vector<std::string>& names) {
  // Indexing creates the records up front; Take looks only at names already in the map.
  for (const auto& name : names) activity_[name];
  // Without IN_NONBLOCK, Drain's last read would wait for a new event instead of returning.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) {
    inotify_add_watch(fd_, folder.c_str(),
                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

int FolderWatch::Drain() {
  int begun = 0;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    // Ends on an empty queue, and also when fd_ is -1 and the read fails.
    if (count <= 0) return begun;
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string entry = event->len > 0 ? std::string(event->name) : std::string();
      if (Take(entry, event->mask)) ++begun;
      // Events vary in size: len counts the name with its null padding, so a len of 16 means a
      // step of 32 bytes.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

bool FolderWatch::Take(const std::string& entry, unsigned mask) {
  bool begins = false;
  for (auto& [name, activity] : activity_) {
    if (IsTemporaryOf(entry, name)) {
      if (mask & IN_CREATE) {
        activity.writing = true;
        activity.writeStartedAt = std::chrono::steady_clock::now();
        begins = true;
      }
      // Renamed over the file (the matching IN_MOVED_TO follows) or removed after a failed write.
      if (mask & (IN_MOVED_FROM | IN_DELETE)) {
        // Only a rename whose creation was seen gives a duration; a deleted temporary ends the
        // write without one.
        if ((mask & IN_MOVED_FROM) && activity.writing) {
          durations_.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                     std::chrono::steady_clock::now() - activity.writeStartedAt)
                                                     .count()));
        }
        activity.writing = false;
      }
    } else if (entry == name) {
      if (mask & IN_MOVED_TO) {
        ++activity.replaced;
        continue;
      }
      activity.inPlace.push_back(DescribeChange(mask));
      // Create, modify, modify, close adds four inPlace entries but counts as one begun write.
      if ((mask & (IN_CREATE | IN_MODIFY)) && !activity.writingInPlace) {
        activity.writingInPlace = true;
        begins = true;
      }
      if (mask & IN_CLOSE_WRITE) activity.writingInPlace = false;
    }
  }
  return begins;
}

void FolderWatch::Forget() {
  // Queued events are taken first so that they cannot land in the fresh records. Durations are
  // kept.
  Drain();
  for (auto& [name, activity] : activity_) activity = FileActivity{};
}

}  // namespace killtest
