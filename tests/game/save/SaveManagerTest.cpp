#include "game/save/SaveManager.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/TempFolder.h"

namespace game {
namespace {

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    hex.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    hex.push_back(kDigits[static_cast<unsigned char>(c) & 0x0F]);
  }
  return hex;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

constexpr const char* kPlainSave = R"({
  "coinsCount": 345,
  "ads": false,
  "levelsInfo": [{"directoryName": "animals", "currentLevel": 4, "lettersOppened": 2, "openedPlanks": [1, 5],
                  "failedLevels": [{"orderNumber": 2, "coins": -50}]}]
})";

class SaveManagerTest : public testing::Test {
 protected:
  void SetUp() override { engine::platform::OverridePersistentDataPath(folder.path()); }

  GameSettings Settings(bool debugButton) const {
    GameSettings settings;
    settings.debugButton = debugButton;
    settings.startCoins = 1000;
    return settings;
  }
  std::string SavePath() const { return folder / "saves.json"; }
  void WriteSave(const std::string& content) const { ASSERT_TRUE(engine::files::Write(SavePath(), content)); }
  std::string ReadSave() const { return engine::files::ReadText(SavePath()).value_or("<missing>"); }

  static void ExpectPlainSaveLoaded(const SaveManager& save) {
    EXPECT_EQ(save.GetCoins(), 345);
    EXPECT_FALSE(save.GetAds());
    const LevelInfo animals = save.GetDirectoryState("animals");
    EXPECT_EQ(animals.currentLevel, 4);
    EXPECT_EQ(animals.lettersOppened, 2);
    EXPECT_EQ(animals.openedPlanks, (std::vector<int>{1, 5}));
    ASSERT_EQ(animals.failedLevels.size(), 1u);
    EXPECT_EQ(animals.failedLevels[0].coins, -50);
    EXPECT_FALSE(animals.isNewRecord);
  }

  static void ExpectNewSave(const SaveManager& save) {
    EXPECT_EQ(save.GetCoins(), 1000);
    EXPECT_TRUE(save.GetAds());
    EXPECT_TRUE(save.GetUnlockedDirectories().empty());
  }

  testing_support::TempFolder folder;
};

TEST_F(SaveManagerTest, FirstStartIsANewSaveAndWritesNothing) {
  const SaveManager save(Settings(false));
  ExpectNewSave(save);
  const LevelInfo fresh = save.GetDirectoryState("anything");
  EXPECT_EQ(fresh.directoryName, "anything");
  EXPECT_EQ(fresh.currentLevel, 1);
  EXPECT_TRUE(fresh.isNewRecord);
  EXPECT_FALSE(engine::files::Exists(SavePath()));
}

TEST_F(SaveManagerTest, SaveWritesUpperCaseHexOfThePrettyJson) {
  SaveManager save(Settings(false));
  LevelInfo info = save.GetDirectoryState("früchte");
  info.currentLevel = 3;
  save.SetDirectoryState(info);
  save.Save();

  const std::string stored = ReadSave();
  const Json expected = Json::parse(R"({"coinsCount": 1000, "ads": true, "levelsInfo": [{
      "directoryName": "früchte", "currentLevel": 3, "lettersOppened": 0, "isLettersRemoved": false,
      "openedPictures": 0, "openedPlanks": [], "maskPath": "", "chanseUsed": false, "isNewRecord": true,
      "levelBet": 0, "failedLevels": []}]})");
  EXPECT_EQ(stored, Hex(expected.dump(4)));
  EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(SaveManagerTest, DebugButtonWritesPlainJsonThatReadsBack) {
  SaveManager save(Settings(true));
  save.SetCoinsData(77);
  save.SetAds(false);
  save.Save();
  EXPECT_EQ(Json::parse(ReadSave())["coinsCount"], 77);
  EXPECT_NE(ReadSave().find("\n    \"ads\": false"), std::string::npos);

  const SaveManager again(Settings(true));
  EXPECT_EQ(again.GetCoins(), 77);
  EXPECT_FALSE(again.GetAds());
}

TEST_F(SaveManagerTest, HexReadsInEitherCase) {
  for (const std::string& stored : {Hex(kPlainSave), Lower(Hex(kPlainSave))}) {
    WriteSave(stored);
    const SaveManager save(Settings(false));
    ExpectPlainSaveLoaded(save);
    EXPECT_EQ(ReadSave(), stored) << "a readable file is not rewritten";
  }
}

TEST_F(SaveManagerTest, PlainFileIsConvertedToHexOnceWhenHexIsExpected) {
  WriteSave(kPlainSave);
  const SaveManager save(Settings(false));
  ExpectPlainSaveLoaded(save);
  EXPECT_EQ(ReadSave(), Hex(kPlainSave));
}

TEST_F(SaveManagerTest, HexFileReadsWithDebugButtonAndBecomesPlainAtTheNextSave) {
  WriteSave(Hex(kPlainSave));
  SaveManager save(Settings(true));
  ExpectPlainSaveLoaded(save);
  EXPECT_EQ(ReadSave(), Hex(kPlainSave));
  save.Save();
  EXPECT_EQ(Json::parse(ReadSave())["coinsCount"], 345);
}

TEST_F(SaveManagerTest, UnreadableFilesFallBackToANewSave) {
  struct Case {
    const char* name;
    std::string stored;
    bool debugButton;
    std::string afterLoad;  // the file once the manager is created
  };
  const std::string hex = Hex(kPlainSave);
  const std::string random = "q8#!zz not a save";
  const Case cases[] = {
      {"RandomText", random, false, Hex(random)},
      {"RandomTextDebug", random, true, random},
      {"Empty", "", false, ""},
      {"TruncatedHexOddLength", hex.substr(0, 41), false, Hex(hex.substr(0, 41))},
      {"TruncatedHexEvenLength", hex.substr(0, 40), false, Hex(hex.substr(0, 40))},
      {"TruncatedPlainDebug", std::string(kPlainSave).substr(0, 30), true, std::string(kPlainSave).substr(0, 30)},
      {"JsonThatIsNoSave", "[1, 2]", false, Hex("[1, 2]")},
      {"WrongMemberType", R"({"coinsCount": "lots"})", true, R"({"coinsCount": "lots"})"},
      {"SingleDigit", "7", false, Hex("7")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSave(c.stored);
    SaveManager save(Settings(c.debugButton));
    ExpectNewSave(save);
    EXPECT_EQ(ReadSave(), c.afterLoad);
    save.Save();
    EXPECT_EQ(SaveManager(Settings(c.debugButton)).GetCoins(), 1000) << "the next save replaces the file";
  }
}

TEST_F(SaveManagerTest, SetDirectoryStateMovesTheCategoryToTheEnd) {
  SaveManager save(Settings(false));
  for (const char* name : {"a", "b", "c"}) save.SetDirectoryState(save.GetDirectoryState(name));
  LevelInfo a = save.GetDirectoryState("a");
  a.currentLevel = 9;
  save.SetDirectoryState(a);
  save.Save();

  const SaveManager again(Settings(false));
  EXPECT_EQ(again.GetUnlockedDirectories(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(again.GetDirectoryState("a").currentLevel, 9);
  EXPECT_TRUE(again.IsCategorySaved("b"));
  EXPECT_FALSE(again.IsCategorySaved("z"));
}

TEST_F(SaveManagerTest, DisclosedAnswersAreNotStored) {
  SaveManager save(Settings(true));
  LevelInfo info = save.GetDirectoryState("quiz");
  info.DisclosedAnswers().push_back("wrong one");
  save.SetDirectoryState(info);
  save.Save();
  EXPECT_EQ(ReadSave().find("wrong one"), std::string::npos);
  EXPECT_TRUE(SaveManager(Settings(true)).GetDirectoryState("quiz").DisclosedAnswers().empty());
}

TEST_F(SaveManagerTest, ResetLettersClearsOnlyRevealedLetters) {
  WriteSave(kPlainSave);
  SaveManager save(Settings(true));
  LevelInfo other = save.GetDirectoryState("other");
  other.lettersOppened = 3;
  other.isLettersRemoved = true;
  save.SetDirectoryState(other);
  save.ResetLetters();
  EXPECT_EQ(save.GetUnlockedDirectories(), (std::vector<std::string>{"animals", "other"}));
  EXPECT_EQ(save.GetDirectoryState("animals").lettersOppened, 0);
  EXPECT_EQ(save.GetDirectoryState("animals").currentLevel, 4);
  EXPECT_EQ(save.GetDirectoryState("other").lettersOppened, 0);
  EXPECT_TRUE(save.GetDirectoryState("other").isLettersRemoved);
  EXPECT_EQ(save.GetCoins(), 345);
  EXPECT_EQ(ReadSave(), kPlainSave) << "memory only until Save";
}

TEST_F(SaveManagerTest, CompareTellsWhetherTheLocalSaveCoversTheOther) {
  WriteSave(R"({"coinsCount": 10, "levelsInfo": [{"directoryName": "animals", "currentLevel": 5},
                                                 {"directoryName": "food", "currentLevel": 2}]})");
  const SaveManager save(Settings(true));
  struct Case {
    const char* other;
    bool covered;
  };
  const Case cases[] = {
      {R"({"coinsCount": 99999, "levelsInfo": [{"directoryName": "animals", "currentLevel": 3}]})", true},
      {R"({"levelsInfo": [{"directoryName": "animals", "currentLevel": 5}, {"directoryName": "food", "currentLevel": 2}]})",
       true},
      {R"({"levelsInfo": [{"directoryName": "animals", "currentLevel": 7}]})", false},
      {R"({"levelsInfo": [{"directoryName": "cars", "currentLevel": 1}]})", false},
      {R"({"coinsCount": 0, "levelsInfo": []})", true},
      {R"({})", true},
  };
  for (const Case& c : cases) EXPECT_EQ(save.Compare(c.other), c.covered) << c.other;
  EXPECT_THROW(save.Compare("not json"), Json::exception);
  EXPECT_THROW(save.Compare(Hex(kPlainSave)), Json::exception) << "the other copy is plain JSON, not hexadecimal";
}

TEST(LevelInfo, ResetHintsKeepsPositionAndHistory) {
  LevelInfo info;
  info.directoryName = "c";
  info.currentLevel = 6;
  info.isNewRecord = true;
  info.failedLevels = {FailedLevel(2, 0)};
  info.levelBet = 50;
  info.lettersOppened = 2;
  info.isLettersRemoved = true;
  info.openedPictures = 1;
  info.openedPlanks = {3};
  info.maskPath = "mask.png";
  info.chanseUsed = true;
  info.SetDisclosedAnswers({"x"});

  info.ResetHints();

  LevelInfo expected;
  expected.directoryName = "c";
  expected.currentLevel = 6;
  expected.isNewRecord = true;
  expected.failedLevels = {FailedLevel(2, 0)};
  EXPECT_EQ(Json(info), Json(expected));
  EXPECT_TRUE(info.DisclosedAnswers().empty());
}

}  // namespace
}  // namespace game
