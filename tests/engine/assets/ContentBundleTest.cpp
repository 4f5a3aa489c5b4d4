/*
 * Writes a zip archive to disk with libzip and reads it back through ContentBundle, from the file
 * and from bytes in memory. The tests cover lookup by name, failed lookups and their warnings, and
 * the closing of all bundles at once. MakeArchive and Add share contents_, which keeps the entry
 * data alive until the archive is closed.
 */
#include "AssetsFixture.h"

#include <zip.h>

#include "engine/assets/ContentBundle.h"
#include "engine/platform/Files.h"

namespace {

using namespace engine;

class ContentBundleTest : public AssetsFixture {
 protected:
  // A real archive written by libzip: a record, a picture in a folder, a text file.
  std::filesystem::path MakeArchive() {
    // Width and height differ, so a test that expects a height of 5 also notices swapped sides.
    const auto picture = WritePicture("source/a.png", 3, 5);
    const auto path = assetsDir_ / "bundle.zip";
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_TRUE(archive);
    Add(archive, "record.json", R"({"level": 3})");
    Add(archive, "notes.txt", "hello");
    Add(archive, "pics/a.png", *files::ReadText(picture.string()));
    // Only here does libzip read the entry buffers and write the file, so this is where a bad
    // buffer would show.
    EXPECT_EQ(zip_close(archive), 0);
    return path;
  }
  void Add(zip* archive, const char* name, const std::string& content) {
    contents_.push_back(content);  // libzip reads the buffer at close
    // The final 0 tells libzip not to free the buffer. It keeps only the pointer, so the string
    // has to stay in place.
    zip_source_t* source = zip_source_buffer(archive, contents_.back().data(), contents_.back().size(), 0);
    EXPECT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
  }
  // A list, because adding to it does not move earlier strings. A vector could reallocate and
  // leave libzip with dangling pointers.
  std::list<std::string> contents_;
};

TEST_F(ContentBundleTest, LoadsEntriesByNameWithOrWithoutExtension) {
  auto bundle = ContentBundle::Open(MakeArchive().string());
  ASSERT_TRUE(bundle);
  EXPECT_EQ((*bundle->LoadJson("record"))["level"], 3);
  EXPECT_EQ(*bundle->LoadBytes("notes.txt"), "hello");
  auto sprite = bundle->LoadSprite("pics/a");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Height(), 5);
  EXPECT_TRUE(bundle->LoadSprite("a")) << "a bare file name finds the one entry that has it";
  EXPECT_TRUE(warnings_.empty());

  EXPECT_FALSE(bundle->LoadBytes("absent"));
  EXPECT_FALSE(bundle->LoadSprite("record")) << "a record is not a picture";
  // One warning for each of the two failed loads, and none from the successful ones above.
  EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(ContentBundleTest, OpensFromDownloadedBytesAndRejectsGarbage) {
  auto bytes = files::ReadText(MakeArchive().string());
  auto bundle = ContentBundle::FromBytes(*bytes, "download");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->AssetNames().size(), 3u);
  EXPECT_EQ(*bundle->LoadBytes("notes"), "hello");

  EXPECT_FALSE(ContentBundle::FromBytes("definitely not a zip", "junk"));
  EXPECT_FALSE(ContentBundle::Open((assetsDir_ / "missing.zip").string()));
}

TEST_F(ContentBundleTest, ReleaseAllClosesEveryOpenBundle) {
  const auto path = MakeArchive();
  auto first = ContentBundle::Open(path.string());
  auto second = ContentBundle::Open(path.string());
  ContentBundle::ReleaseAll();
  // The test still holds both bundles, so they are closed while in use. Loading from one then
  // gives nothing instead of reading a closed archive.
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(second->isOpen());
  EXPECT_FALSE(first->LoadJson("record"));
  // A released file can be opened again (no lock left behind).
  EXPECT_TRUE(ContentBundle::Open(path.string())->LoadJson("record"));
}

}  // namespace
