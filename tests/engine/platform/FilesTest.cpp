/*
 * Exercises the file helpers on a real file system, with a new TempFolder for each test or case.
 * The atomic write is checked by its result, by the target's content and by what is left beside
 * it, with "save.json.tmp" as the path where its temporary file goes. The asynchronous writes
 * follow a fixed order: queue them, flush until they are on disk, then poll to run the callbacks.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempFolder.h"

namespace files = engine::files;
using testing_support::TempFolder;

namespace {

// Counts direct children only, whatever their type, so a forgotten temporary file shows up in the
// total.
size_t EntryCount(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder / "save.json";
  ASSERT_TRUE(files::WriteAtomic(path, "a much longer first version"));
  // Shorter than the first text, so a write that did not cut the old content off would leave its
  // tail behind.
  ASSERT_TRUE(files::WriteAtomic(path, "second"));
  EXPECT_EQ(files::ReadText(path), "second");
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(Files, FailedAtomicWriteReportsFalseAndKeepsOldFile) {
  TempFolder folder;
  EXPECT_FALSE(files::WriteAtomic(folder / "missing/save.json", "x"));
  // The failed write must not create the missing parent folder either.
  EXPECT_FALSE(files::Exists(folder / "missing"));

  const std::string path = folder / "save.json";
  ASSERT_TRUE(files::WriteAtomic(path, "old"));
  // A folder where the temporary file must go makes the write fail even for root, who ignores permissions.
  ASSERT_TRUE(files::CreateFolders(path + ".tmp"));
  EXPECT_FALSE(files::WriteAtomic(path, "new"));
  EXPECT_EQ(files::ReadText(path), "old");
}

// Whatever an interrupted write or someone else left where the temporary file goes, the write lands in
// the target only, and nothing a planted link points at is created or changed.
TEST(Files, AtomicWriteNeverFollowsWhatIsLeftAtTheTemporaryPath) {
  struct Case {
    const char* name;
    bool linkToVictim;  // a symbolic link to another file, else a stale regular file
    bool victimExists;
  };
  const Case cases[] = {
      {"StaleFile", false, false},
      {"LinkToAFile", true, true},
      {"DanglingLink", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "save.json";
    const std::string temporary = path + ".tmp";
    const std::string victim = folder / "victim.txt";
    if (c.victimExists) ASSERT_TRUE(files::Write(victim, "precious"));
    if (c.linkToVictim) {
      // A symbolic link may point at nothing, so this also works in the DanglingLink case, where
      // victim.txt was not written.
      std::filesystem::create_symlink(victim, temporary);
    } else {
      ASSERT_TRUE(files::Write(temporary, "stale leftover, longer than the content"));
    }

    ASSERT_TRUE(files::WriteAtomic(path, "new"));

    EXPECT_EQ(files::ReadText(path), "new");
    // If the leftover link itself were renamed onto the target, reading it could still give "new",
    // so the type of the target is checked too.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // symlink_status looks at the link itself. A plain exists(temporary) would follow a dangling
    // link and answer false even with the link still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    if (c.victimExists) {
      EXPECT_EQ(files::ReadText(victim), "precious");
    } else {
      // Writing through the dangling link would have created this file.
      EXPECT_FALSE(files::Exists(victim));
    }
  }
}

TEST(Files, MoveReplacesTheTarget) {
  TempFolder folder;
  const std::string from = folder / "a";
  const std::string to = folder / "b";
  ASSERT_TRUE(files::Write(from, "first"));
  ASSERT_TRUE(files::Write(to, "older"));
  EXPECT_TRUE(files::Move(from, to));
  EXPECT_FALSE(files::Exists(from));
  EXPECT_EQ(files::ReadText(to), "first");
  // The source went away with the first move, so the second one fails and has to leave the target
  // as it is.
  EXPECT_FALSE(files::Move(from, to));
  EXPECT_EQ(files::ReadText(to), "first");
}

TEST(Files, PlainOperations) {
  TempFolder folder;
  const std::string nested = folder / "a/b/c";
  EXPECT_TRUE(files::CreateFolders(nested));
  // A folder that already exists counts as success.
  EXPECT_TRUE(files::CreateFolders(nested));
  const std::string path = nested + "/file.txt";
  EXPECT_FALSE(files::ReadText(path).has_value());
  // The explicit length of 7 keeps the zero byte; built from the literal alone, the string would
  // end after "bin".
  ASSERT_TRUE(files::Write(path, std::string("bin\0ary", 7)));
  EXPECT_EQ(files::ReadText(path), std::string("bin\0ary", 7));
  // The path is a regular file by now, so no folder can be made below it.
  EXPECT_FALSE(files::CreateFolders(path + "/below"));
  EXPECT_FALSE(files::Write(folder / "nowhere/file.txt", "x"));
  EXPECT_TRUE(files::Delete(path));
  EXPECT_FALSE(files::Exists(path));
  EXPECT_FALSE(files::Delete(path));
}

TEST(Files, AsyncWritesLandInOrderAndReportOnPoll) {
  TempFolder folder;
  const std::string path = folder / "picture.png";
  std::vector<std::pair<int, bool>> reports;
  for (int i = 0; i < 20; ++i) {
    // The callback runs after the loop has moved on, so i is captured by value, while reports is
    // shared by all callbacks.
    files::WriteAsync(path, "version " + std::to_string(i), [&reports, i](bool ok) { reports.emplace_back(i, ok); });
  }
  files::WriteAsync(folder / "missing/file", "x", [&reports](bool ok) { reports.emplace_back(-1, ok); });
  // Waits for the queued writes but runs no callback; that is left to PollAsyncWrites.
  files::FlushAsyncWrites();
  EXPECT_TRUE(reports.empty()) << "callbacks wait for the main thread";
  files::PollAsyncWrites();
  ASSERT_EQ(reports.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reports[i], std::make_pair(i, true));
  EXPECT_EQ(reports[20], std::make_pair(-1, false));
  // All twenty writes went to the same path, so any other version here would mean that they landed
  // out of order.
  EXPECT_EQ(files::ReadText(path), "version 19");
}

}  // namespace
