/*
 * Saves, loads and names erasure masks through real files in a folder made for each test. The
 * fixture points the persistent data path at that folder and collects every log line that is not
 * Info, so a test can check both the disk and what was reported. One test makes a full round trip;
 * two parameterised suites feed in directory names that must be refused and files that must not
 * load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/PersistentFolder.h"
#include "game/modes/ErasureMaskFile.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::Texture;
namespace erasure = game::erasure;

// Each test has its own persistent folder and hears what is logged.
class MaskFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a '/', which would leave its parent folder behind.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id and the test's name keep runs and tests apart when they share the system's
    // temporary folder.
    root_ = std::filesystem::temp_directory_path() / ("glimpse-mask-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(root_);
    // The persistent folder sits one level below root_, so a mask written beside it by mistake
    // would still turn up in Files().
    std::filesystem::create_directories(root_ / "data");
    engine::platform::OverridePersistentDataPath((root_ / "data").string());
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level != engine::log::Level::Info) logged_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
    engine::log::SetSink({});
    engine::platform::OverridePersistentDataPath({});
    std::filesystem::remove_all(root_);
  }

  // Every file below the test's folder, the persistent folder included.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root_).string());
    }
    return files;
  }

  std::filesystem::path root_;
  std::vector<std::string> logged_;
};

TEST_F(MaskFileTest, ACategoryKeepsItsMaskBesideTheSaveAndGetsItBack) {
  const std::string path = erasure::MaskFilePath("cats");
  EXPECT_EQ(path, (root_ / "data" / "catsmask.png").string());
  auto mask = Texture::CreateFilled(6, 4, {0, 0, 0, 0});
  // The two marked pixels lie in opposite corners, so a flipped or transposed picture would fail.
  // The alpha of 90 shows that partial values survive too, not just 0 and 255.
  mask->SetPixel(5, 0, {255, 255, 255, 255});
  mask->SetPixel(0, 3, {255, 255, 255, 90});
  ASSERT_TRUE(erasure::SaveMask(*mask, path, 2));
  // Written again over the old file, not beside it.
  ASSERT_TRUE(erasure::SaveMask(*mask, path, 2));
  // Comparing the whole listing also catches a temporary file left behind by either save.
  EXPECT_EQ(Files(), std::vector<std::string>{"data/catsmask.png"});

  const auto loaded = erasure::LoadMask(path, 6, 4, 2);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetPixel(5, 0).a, 255);
  EXPECT_EQ(loaded->GetPixel(0, 3).a, 90);
  EXPECT_EQ(loaded->GetPixel(1, 1).a, 0);
  EXPECT_TRUE(logged_.empty());
}

struct NameCase {
  const char* name;
  // A std::string because the Nul case has a zero byte inside: built with length 6 it keeps all
  // six characters, where a C string would end at "cats".
  std::string directoryName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

const NameCase kRefusedNames[] = {
    {"Empty", ""},
    {"Dot", "."},
    {"DotDot", ".."},
    {"Climbing", "../../etc/x"},
    {"Absolute", "/tmp/x"},
    {"Separator", "cats/dogs"},
    {"Backslash", "cats\\..\\dogs"},
    {"Nul", std::string("cats\0x", 6)},
};

class RefusedNameTest : public MaskFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RefusedNameTest, ANameThatIsNoPlainFileNameGetsNoMaskFile) {
  EXPECT_EQ(erasure::MaskFilePath(GetParam().directoryName), "");
  // Exactly one line, so a refusal is neither silent nor reported twice.
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("cannot name an erasure mask file"), std::string::npos) << logged_[0];
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest, ::testing::ValuesIn(kRefusedNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct BadFileCase {
  const char* name;
  const char* content;  // null: no file; "png:WxH": a picture of that size; else the raw bytes
  // A fragment expected in the last line logged.
  const char* logged;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

const BadFileCase kBadFiles[] = {
    {"Missing", nullptr, "No erasure mask at"},
    {"Broken", "not a picture at all", "cannot be read"},
    {"Truncated", "\x89PNG\r\n\x1a\n", "cannot be read"},
    {"WrongSize", "png:5x4", "is 5 x 4, not 6 x 4"},
};

class BadMaskFileTest : public MaskFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadMaskFileTest, AMaskThatCannotServeStartsACleanFilmWithALogLine) {
  const BadFileCase& c = GetParam();
  const std::string path = erasure::MaskFilePath("cats");
  // Only the "png:" prefix is looked at; the picture is 5 x 4 whatever size follows it, so a case
  // with another size needs a change here as well.
  if (c.content && std::string(c.content).rfind("png:", 0) == 0) {
    ASSERT_TRUE(engine::gfx::image::EncodePngFile(*Texture::CreateFilled(5, 4, {1, 2, 3, 255}), path));
  } else if (c.content) {
    std::ofstream(path, std::ios::binary) << c.content;
  }
  EXPECT_EQ(erasure::LoadMask(path, 6, 4, 2), nullptr);
  ASSERT_FALSE(logged_.empty());
  // Only the last line is compared, so lines logged before it do not matter.
  EXPECT_NE(logged_.back().find(c.logged), std::string::npos) << logged_.back();
}

INSTANTIATE_TEST_SUITE_P(Files, BadMaskFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

}  // namespace
