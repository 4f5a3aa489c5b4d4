/*
 * Runs the file functions against real files in a temporary folder and checks both the result they
 * report and what is left on disk. Much of it concerns WriteAtomic: a reader finds the old or the
 * new content whole, and neither success nor failure leaves an extra entry behind. Failures are
 * provoked with missing parent folders and a file size limit. Asynchronous writes go through three
 * steps: queue, flush, then poll for the callbacks.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "FileSizeLimit.h"
#include "TempFolder.h"

namespace files = engine::files;
using testing_support::TempFolder;

namespace {

// Counts direct children of any kind, links and folders included, so a temporary file left beside
// a single target shows up as 2.
size_t EntryCount(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder / "save.json";
  // The first version has 27 characters and the second 6, so overwriting in place without
  // truncating would leave a visible tail.
  ASSERT_TRUE(files::WriteAtomic(path, "a much longer first version"));
  ASSERT_TRUE(files::WriteAtomic(path, "second"));
  EXPECT_EQ(files::ReadText(path), "second");
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(Files, FailedAtomicWriteReportsFalseAndKeepsOldFile) {
  TempFolder folder;
  EXPECT_FALSE(files::WriteAtomic(folder / "missing/save.json", "x"));
  // The failed write must not have created the missing parent folder either.
  EXPECT_FALSE(files::Exists(folder / "missing"));

  const std::string path = folder / "save.json";
  ASSERT_TRUE(files::WriteAtomic(path, "old"));
  {
    // The 14 bytes of the new text cannot fit into 4. The inner scope lifts the limit again before
    // the checks.
    testing_support::FileSizeLimit full(4);
    EXPECT_FALSE(files::WriteAtomic(path, "new and longer"));
  }
  EXPECT_EQ(files::ReadText(path), "old");
  EXPECT_EQ(EntryCount(folder.path()), 1u) << "the failed write's temporary file is gone";
}

// Whatever someone else left at a temporary name (another writer's file, a planted link) is neither
// followed nor removed by a write: the write takes a name of its own and lands in the target only.
TEST(Files, AtomicWriteLeavesWhatIsFoundAtTemporaryNamesAlone) {
  TempFolder folder;
  const std::string path = folder / "save.json";
  const std::string victim = folder / "victim.txt";
  ASSERT_TRUE(files::Write(victim, "precious"));
  // Occupies names built from the target, this process's id and a number, besides the plain `.tmp`
  // one. The links lead to the victim file, so a write through any of them would change its text.
  const std::string ours = path + "." + std::to_string(getpid()) + ".";
  const std::vector<std::string> links = {ours + "0.tmp", ours + "1.tmp", path + ".tmp"};
  for (const auto& link : links) std::filesystem::create_symlink(victim, link);
  const std::string otherWriter = path + ".99999999.0.tmp";
  ASSERT_TRUE(files::Write(otherWriter, "another game's write in progress"));

  ASSERT_TRUE(files::WriteAtomic(path, "new"));

  EXPECT_EQ(files::ReadText(path), "new");
  // Had a planted link been renamed onto the target, the text could still read correctly, but the
  // target would be a link.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(files::ReadText(victim), "precious");
  for (const auto& link : links) EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
  EXPECT_EQ(files::ReadText(otherWriter), "another game's write in progress");
}

// Two writers of one file at once (two games on one folder, or two threads) each finish every write,
// and a reader meanwhile always finds one whole version.
TEST(Files, WritersOfOneFileNeverSpoilEachOthersWrites) {
  TempFolder folder;
  const std::string path = folder / "prefs.json";
  // Different letters and lengths make a mixed, cut or empty read equal to neither version.
  const std::string versions[] = {std::string(3000, 'a'), std::string(5000, 'b')};
  // The file exists before the reader starts, so a read that finds nothing counts as bad too.
  ASSERT_TRUE(files::WriteAtomic(path, versions[0]));
  constexpr int kWrites = 400;
  std::atomic<int> failedWrites{0};
  std::atomic<int> writersDone{0};
  std::vector<std::thread> writers;
  for (const std::string& version : versions) {
    // The version is copied into the thread; the counters and the path are shared by reference and
    // outlive it because of the join below.
    writers.emplace_back([&, version] {
      for (int i = 0; i < kWrites; ++i) {
        if (!files::WriteAtomic(path, version)) ++failedWrites;
      }
      ++writersDone;
    });
  }
  int badReads = 0;
  // The main thread is the reader for as long as either writer runs; the 2 has to match the number
  // of versions.
  while (writersDone.load() < 2) {
    const std::optional<std::string> read = files::ReadText(path);
    if (!read || (*read != versions[0] && *read != versions[1])) ++badReads;
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failedWrites.load(), 0);
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

// The folder's owner clears what interrupted writes left, below the folder too; nothing else goes,
// and a link is removed, never followed.
TEST(Files, LeftoverTemporariesAreRemovedAndNothingElse) {
  TempFolder folder;
  ASSERT_TRUE(files::CreateFolders(folder / "Downloads/food"));
  // A folder whose name ends like a temporary file: it has to stay, with its content.
  ASSERT_TRUE(files::CreateFolders(folder / "kept.tmp"));
  const std::vector<std::string> kept = {"saves.json", "victim.txt", "Downloads/food/1.png", "kept.tmp/inside"};
  // Each kept file contains its own name, so the later comparison notices a changed file as well
  // as a lost one.
  for (const auto& name : kept) ASSERT_TRUE(files::Write(folder / name, name));
  const std::vector<std::string> leftovers = {"saves.json.tmp", "saves.json.4242.7.tmp", "prefs.json.1.0.tmp",
                                              "Downloads/food/1.png.77.3.tmp"};
  for (const auto& name : leftovers) ASSERT_TRUE(files::Write(folder / name, "half a write"));
  // The link's name matches a leftover's, but its target is among the kept files and would vanish
  // if the link were followed.
  std::filesystem::create_symlink(folder / "victim.txt", folder / "catsmask.png.5.5.tmp");

  files::RemoveLeftoverTemporaries(folder.path());

  for (const auto& name : kept) EXPECT_EQ(files::ReadText(folder / name), name) << name;
  for (const auto& name : leftovers) EXPECT_FALSE(files::Exists(folder / name)) << name;
  // Looks at the link itself; a plain existence check would follow it and answer for the target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "catsmask.png.5.5.tmp")));
}

// Only regular files are read: a FIFO would hold the reader until someone writes to it, a folder
// has no text. Neither is waited on.
TEST(Files, OnlyRegularFilesAreRead) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  ASSERT_TRUE(files::CreateFolders(folder / "folder"));
  EXPECT_EQ(files::ReadText(folder / "fifo"), std::nullopt);
  EXPECT_EQ(files::ReadText(folder / "folder"), std::nullopt);
  EXPECT_EQ(files::ReadText(folder / "missing"), std::nullopt);
  // The explicit length of 8 carries the text past its zero byte, where a plain literal would end
  // after "with".
  ASSERT_TRUE(files::Write(folder / "file", std::string("with\0NUL", 8)));
  EXPECT_EQ(files::ReadText(folder / "file"), std::string("with\0NUL", 8));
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
  // The source is gone after the first move, so this one fails and must leave the target as it
  // was.
  EXPECT_FALSE(files::Move(from, to));
  EXPECT_EQ(files::ReadText(to), "first");
}

TEST(Files, PlainOperations) {
  TempFolder folder;
  const std::string nested = folder / "a/b/c";
  EXPECT_TRUE(files::CreateFolders(nested));
  // Asking for folders that already exist counts as success.
  EXPECT_TRUE(files::CreateFolders(nested));
  const std::string path = nested + "/file.txt";
  EXPECT_FALSE(files::ReadText(path).has_value());
  ASSERT_TRUE(files::Write(path, std::string("bin\0ary", 7)));
  EXPECT_EQ(files::ReadText(path), std::string("bin\0ary", 7));
  // A regular file stands where a parent folder would be needed.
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
    // The number is copied into the callback, but the list is held by reference and must live
    // until the poll has run.
    files::WriteAsync(path, "version " + std::to_string(i), [&reports, i](bool ok) { reports.emplace_back(i, ok); });
  }
  files::WriteAsync(folder / "missing/file", "x", [&reports](bool ok) { reports.emplace_back(-1, ok); });
  // Waits for the writes without running their callbacks; the single poll below then delivers all
  // 21.
  files::FlushAsyncWrites();
  EXPECT_TRUE(reports.empty()) << "callbacks wait for the main thread";
  files::PollAsyncWrites();
  ASSERT_EQ(reports.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reports[i], std::make_pair(i, true));
  // The failed write reports in its queued place, after the twenty good ones.
  EXPECT_EQ(reports[20], std::make_pair(-1, false));
  EXPECT_EQ(files::ReadText(path), "version 19");
}

}  // namespace
