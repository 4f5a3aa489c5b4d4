/*
 * Drives SaveManager against a saves.json in a temporary folder. The constructor loads the file,
 * the setters change memory, and Save writes it back, so tests of what is stored read the file or
 * make a second manager. With debugButton off the file is hexadecimal text, with it on plain JSON;
 * loading accepts both forms in either mode. A file of which nothing can be read is moved to
 * saves.json.broken and the game starts from a new save. The start coins of 1000 differ from the
 * coins in the stored samples, which makes such a fallback visible.
 */
#include "game/save/SaveManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/TempFolder.h"
#include "tests/game/save/SaveFile.h"

namespace game {
namespace {

std::string Hex(const std::string& bytes) { return testing_support::HexOf(bytes); }

// The cast to unsigned char matters because std::tolower is undefined for the negative values that
// a plain char can hold.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Lacks members that Save writes today, such as "daily" and "coinsEarned", so it also serves as an
// older save. Its coins and ads differ from those of a new save, so a load that fell back to
// defaults cannot pass for a good one.
constexpr const char* kPlainSave = R"({
  "coinsCount": 345,
  "ads": false,
  "levelsInfo": [{"directoryName": "animals", "currentLevel": 4, "lettersOppened": 2, "openedPlanks": [1, 5],
                  "failedLevels": [{"orderNumber": 2, "coins": -50}]}]
})";

class SaveManagerTest : public testing::Test {
 protected:
  // Runs before the test body, so a manager made there finds this test's folder and not the real
  // one.
  void SetUp() override { engine::platform::OverridePersistentDataPath(folder.path()); }

  GameSettings Settings(bool debugButton) const {
    GameSettings settings;
    settings.debugButton = debugButton;
    settings.startCoins = 1000;
    return settings;
  }
  std::string SavePath() const { return folder / "saves.json"; }
  // A failed assertion here leaves this method but not the test that called it.
  void WriteSave(const std::string& content) const { ASSERT_TRUE(engine::files::Write(SavePath(), content)); }
  // The marker keeps a missing file apart from an empty one, which reads as "".
  std::string ReadSave() const { return engine::files::ReadText(SavePath()).value_or("<missing>"); }

  static void ExpectPlainSaveLoaded(const SaveManager& save) {
    EXPECT_EQ(save.GetCoins(), 345);
    EXPECT_FALSE(save.GetAds());
    const LevelInfo animals = save.GetDirectoryState("animals");
    EXPECT_EQ(animals.currentLevel, 4);
    EXPECT_EQ(animals.lettersOppened, 2);
    EXPECT_EQ(animals.openedPlanks, (std::vector<int>{1, 5}));
    // Fatal on purpose, since the next line indexes the list.
    ASSERT_EQ(animals.failedLevels.size(), 1u);
    EXPECT_EQ(animals.failedLevels[0].coins, -50);
    // The sample has no isNewRecord member, and a record that was read must not look new.
    EXPECT_FALSE(animals.isNewRecord);
  }

  static void ExpectNewSave(const SaveManager& save) {
    EXPECT_EQ(save.GetCoins(), 1000);
    EXPECT_TRUE(save.GetAds());
    EXPECT_TRUE(save.GetUnlockedDirectories().empty());
  }

  // GoogleTest makes a new fixture object for each test, so each starts with its own folder, which
  // exists before SetUp uses its path.
  testing_support::TempFolder folder;
};

TEST_F(SaveManagerTest, FirstStartIsANewSaveAndWritesNothing) {
  const SaveManager save(Settings(false));
  ExpectNewSave(save);
  // Asking for an unknown category gives a default record under that name, at level 1 and marked
  // as new; the question alone must not create a file.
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
  // Parsing and dumping with an indent of 4 gives the expected text the stored layout, so the line
  // breaks of this literal do not matter. The daily block is written even when unused; its
  // levelState has level 0 and isNewRecord false, unlike the level 1 and true of a record from
  // GetDirectoryState.
  const Json expected = Json::parse(R"({"coinsCount": 1000, "ads": true, "levelsInfo": [{
      "directoryName": "früchte", "currentLevel": 3, "lettersOppened": 0, "isLettersRemoved": false,
      "openedPictures": 0, "openedPlanks": [], "maskPath": "", "chanseUsed": false, "isNewRecord": true,
      "levelBet": 0, "failedLevels": [], "disclosedAnswers": [], "coinsEarned": 0}],
      "daily": {"lastSolvedDate": "", "streak": 0, "levelDate": "", "levelCategory": "", "levelNumber": 0,
                "levelState": {"directoryName": "", "currentLevel": 0, "lettersOppened": 0, "isLettersRemoved": false,
                               "openedPictures": 0, "openedPlanks": [], "maskPath": "", "chanseUsed": false,
                               "isNewRecord": false, "levelBet": 0, "failedLevels": [], "disclosedAnswers": [],
                               "coinsEarned": 0},
                "solvedLevels": []}})");
  EXPECT_EQ(stored, Hex(expected.dump(4)));
  EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(SaveManagerTest, DebugButtonWritesPlainJsonThatReadsBack) {
  SaveManager save(Settings(true));
  save.SetCoinsData(77);
  save.SetAds(false);
  save.Save();
  EXPECT_EQ(Json::parse(ReadSave())["coinsCount"], 77);
  // The line break and four spaces tell the indented layout from a compact one, which a comparison
  // of parsed values would miss.
  EXPECT_NE(ReadSave().find("\n    \"ads\": false"), std::string::npos);

  const SaveManager again(Settings(true));
  EXPECT_EQ(again.GetCoins(), 77);
  EXPECT_FALSE(again.GetAds());
}

TEST_F(SaveManagerTest, HexReadsInEitherCase) {
  // Both spellings stand for the same bytes: "7B" and "7b" are each an opening brace. A rewrite at
  // load would turn the second text into upper case and fail the last check.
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
  // The text is converted byte for byte: the spacing stays, and members the old file lacks are not
  // added until the next Save.
  EXPECT_EQ(ReadSave(), Hex(kPlainSave));
}

TEST_F(SaveManagerTest, HexFileReadsWithDebugButtonAndBecomesPlainAtTheNextSave) {
  WriteSave(Hex(kPlainSave));
  SaveManager save(Settings(true));
  ExpectPlainSaveLoaded(save);
  // In this direction loading leaves the file alone; the form changes with Save.
  EXPECT_EQ(ReadSave(), Hex(kPlainSave));
  save.Save();
  EXPECT_EQ(Json::parse(ReadSave())["coinsCount"], 345);
}

// What each stored text reads as, and what is left on disk: a save is only given up when nothing of
// it can be read, and then it is kept aside, never converted or lost.
TEST_F(SaveManagerTest, EachStoredTextReadsAsMuchAsItCan) {
  // A row gives the file's text and the mode, then what must be in memory, on disk and in the log.
  struct Case {
    const char* name;
    std::string stored;
    bool debugButton;
    int coins;
    bool ads;
    std::vector<std::pair<std::string, int>> levels;  // each record's directoryName and currentLevel
    // No value means no file, which differs from a file with empty text: the "Empty" row leaves no
    // saves.json but a broken file holding "".
    std::optional<std::string> afterLoad;  // "saves.json" once the manager is created; none: no file
    std::optional<std::string> broken;  // "saves.json.broken"
    // Read both ways: each text must turn up in the log, and each logged line must contain one of
    // them, so an empty list demands silence. The space at the end of a member's name keeps
    // "levelsInfo " from matching "levelsInfo[0]".
    std::vector<std::string> logged;  // a text of each warning or error expected
  };
  // Values are clamped and do not wrap: 2147483648 is one above this limit and reads as
  // 2147483647, and -2147483649 reads as -2147483648. No message is expected, since the type is
  // right.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The truncated rows cut this text. 41 digits cannot be split into pairs, whereas 40 give 20
  // good bytes that end inside the number 345 and so fail later, as JSON.
  const std::string hex = Hex(kPlainSave);
  const std::string random = "q8#!zz not a save";
  // The cut falls right after the name "ads". The coins before it are complete, yet they are not
  // rescued: text that does not parse as a whole counts as unreadable.
  const std::string truncatedPlain = std::string(kPlainSave).substr(0, 30);
  // The arguments are pasted in as raw JSON, which allows a wrong type or a number such as 1e400
  // that no C++ value could hold.
  const auto save = [](const std::string& coins, const std::string& ads, const std::string& records) {
    return R"({"coinsCount": )" + coins + R"(, "ads": )" + ads + R"(, "levelsInfo": )" + records + "}";
  };
  const std::string animals4 = R"([{"directoryName": "animals", "currentLevel": 4}])";
  const std::vector<std::pair<std::string, int>> justAnimals4 = {{"animals", 4}};
  // Whitespace around hexadecimal text is ignored and left in the file, while a plain file is
  // converted along with its final line break. "[1, 2]" is valid JSON but no object, so it is set
  // aside like random text. A wrong type costs just that value: ads given as 1 falls back to true,
  // a level given as "4" to 1, and a record that is no object is dropped. In the row with 1e400
  // the same characters stay untouched as a name and are clamped as a level.
  const Case cases[] = {
      {"Hex", hex, false, 345, false, justAnimals4, hex, {}, {}},
      {"HexInWhitespace", " \n" + hex + "\r\n\t ", false, 345, false, justAnimals4, " \n" + hex + "\r\n\t ", {}, {}},
      {"HexInWhitespaceDebug", hex + "\n", true, 345, false, justAnimals4, hex + "\n", {}, {}},
      {"PlainInWhitespace", std::string(kPlainSave) + "\n", false, 345, false, justAnimals4,
       Hex(std::string(kPlainSave) + "\n"), {}, {}},
      {"RandomText", random, false, 1000, true, {}, std::nullopt, random, {"saves.json.broken"}},
      {"RandomTextDebug", random, true, 1000, true, {}, std::nullopt, random, {"saves.json.broken"}},
      {"Empty", "", false, 1000, true, {}, std::nullopt, "", {"saves.json.broken"}},
      {"OnlyWhitespace", " \n", false, 1000, true, {}, std::nullopt, " \n", {"saves.json.broken"}},
      {"TruncatedHexOddLength", hex.substr(0, 41), false, 1000, true, {}, std::nullopt, hex.substr(0, 41),
       {"saves.json.broken"}},
      {"TruncatedHexEvenLength", hex.substr(0, 40), false, 1000, true, {}, std::nullopt, hex.substr(0, 40),
       {"saves.json.broken"}},
      {"TruncatedPlainDebug", truncatedPlain, true, 1000, true, {}, std::nullopt, truncatedPlain,
       {"saves.json.broken"}},
      {"JsonThatIsNoRecord", "[1, 2]", false, 1000, true, {}, std::nullopt, "[1, 2]", {"saves.json.broken"}},
      {"HexOfJsonThatIsNoRecord", Hex("[1, 2]"), true, 1000, true, {}, std::nullopt, Hex("[1, 2]"),
       {"saves.json.broken"}},
      {"SingleDigit", "7", false, 1000, true, {}, std::nullopt, "7", {"saves.json.broken"}},
      // One value of the wrong type takes what a new save has; the rest stands.
      {"AdsAsNumber", Hex(save("345", "1", animals4)), false, 345, true, justAnimals4, Hex(save("345", "1", animals4)),
       {}, {"Save member ads "}},
      {"CoinsAsText", save(R"("lots")", "false", animals4), true, 1000, false, justAnimals4,
       save(R"("lots")", "false", animals4), {}, {"Save member coinsCount "}},
      {"LevelAsText", Hex(save("345", "false", R"([{"directoryName": "animals", "currentLevel": "4"}])")), false, 345,
       false, {{"animals", 1}}, Hex(save("345", "false", R"([{"directoryName": "animals", "currentLevel": "4"}])")), {},
       {"Save member levelsInfo[0].currentLevel "}},
      {"RecordThatIsNoObject", Hex(save("345", "false", R"([5, {"directoryName": "food", "currentLevel": 2}])")), false,
       345, false, {{"food", 2}}, Hex(save("345", "false", R"([5, {"directoryName": "food", "currentLevel": 2}])")), {},
       {"Save member levelsInfo[0] "}},
      {"RecordsThatAreNoList", Hex(save("345", "false", R"({"animals": 4})")), false, 345, false, {},
       Hex(save("345", "false", R"({"animals": 4})")), {}, {"Save member levelsInfo "}},
      // Numbers beyond the range of their member read as its nearest bound.
      {"HugeCoins", Hex(save("1e300", "false", animals4)), false, kMax, false, justAnimals4,
       Hex(save("1e300", "false", animals4)), {}, {}},
      {"HugeDebt", Hex(save("-1e300", "false", animals4)), false, kMin, false, justAnimals4,
       Hex(save("-1e300", "false", animals4)), {}, {}},
      {"CoinsBeyondInt", save("2147483648", "false", animals4), true, kMax, false, justAnimals4,
       save("2147483648", "false", animals4), {}, {}},
      {"DebtBeyondInt", save("-2147483649", "false", animals4), true, kMin, false, justAnimals4,
       save("-2147483649", "false", animals4), {}, {}},
      {"CoinsBeyondInt64", save("18446744073709551615", "false", animals4), true, kMax, false, justAnimals4,
       save("18446744073709551615", "false", animals4), {}, {}},
      {"HugeLevel", save("345", "false", R"([{"directoryName": "animals", "currentLevel": 1e19}])"), true, 345, false,
       {{"animals", kMax}}, save("345", "false", R"([{"directoryName": "animals", "currentLevel": 1e19}])"), {}, {}},
      // However they are written: beyond even a double, in a name only a name.
      {"CoinsBeyondADouble", Hex(save("1e400", "false", R"([{"directoryName": "1e400", "currentLevel": 1E+400}])")),
       false, kMax, false, {{"1e400", kMax}},
       Hex(save("1e400", "false", R"([{"directoryName": "1e400", "currentLevel": 1E+400}])")), {}, {}},
      {"DebtBeyondADouble", save("-1e400", "false", animals4), true, kMin, false, justAnimals4,
       save("-1e400", "false", animals4), {}, {}},
      {"CoinsOf400Digits", save("1" + std::string(400, '0'), "false", animals4), true, kMax, false, justAnimals4,
       save("1" + std::string(400, '0'), "false", animals4), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the row before set aside; otherwise a row that expects no broken file would
    // find that one.
    std::filesystem::remove(SavePath() + ".broken");
    WriteSave(c.stored);
    // Set up before the manager, because loading and its messages happen in the constructor.
    testing_support::LogCapture log;
    // Hides the lambda of the same name, which is not needed once the table is built.
    SaveManager save(Settings(c.debugButton));

    EXPECT_EQ(save.GetCoins(), c.coins);
    EXPECT_EQ(save.GetAds(), c.ads);
    std::vector<std::pair<std::string, int>> levels;
    for (const std::string& name : save.GetUnlockedDirectories()) {
      levels.emplace_back(name, save.GetDirectoryState(name).currentLevel);
    }
    // Compares the order as well, which must be that of the records in the file.
    EXPECT_EQ(levels, c.levels);
    // Compared as optionals, so a missing file and an empty one do not pass for each other.
    EXPECT_EQ(engine::files::ReadText(SavePath()), c.afterLoad);
    EXPECT_EQ(engine::files::ReadText(SavePath() + ".broken"), c.broken);
    for (const std::string& text : c.logged) EXPECT_TRUE(log.Contains(text)) << "not logged: " << text;
    // The reverse check: a line that matches none of the row's texts is a failure too.
    for (const std::string& line : log.lines()) {
      bool expected = false;
      for (const std::string& text : c.logged) expected = expected || line.find(text) != std::string::npos;
      EXPECT_TRUE(expected) << "unexpected log line: " << line;
    }

    // Goes one round further: after a fallback this creates saves.json anew, and a second manager
    // must read back the same values, clamped ones included. The log has been checked by now, so
    // messages from that load do not count.
    save.Save();
    const SaveManager again(Settings(c.debugButton));
    EXPECT_EQ(again.GetCoins(), c.coins) << "the next save replaces the file with what was read";
    EXPECT_EQ(again.GetUnlockedDirectories().size(), c.levels.size());
    EXPECT_EQ(engine::files::ReadText(SavePath() + ".broken"), c.broken) << "the kept file is left alone";
  }
}

TEST_F(SaveManagerTest, MistypedMembersOfARecordTakeTheirDefaultsAndTheRestStands) {
  // Bad values at several depths. A list loses just its bad entries, so [1, "x", 5, null] becomes
  // 1 and 5. In failedLevels the 3 is dropped, but the object beside it stays, with orderNumber 0
  // in place of the text "2". A boolean does not pass for a number, so lettersOppened is 0 and not
  // 1.
  WriteSave(R"({"coinsCount": 345, "ads": false, "levelsInfo": [{"directoryName": "animals", "currentLevel": 4,
      "lettersOppened": true, "isLettersRemoved": "yes", "openedPictures": 2, "openedPlanks": [1, "x", 5, null],
      "maskPath": 7, "levelBet": 30, "failedLevels": [{"orderNumber": "2", "coins": -50}, 3]}]})");
  testing_support::LogCapture log;
  const SaveManager save(Settings(true));

  const LevelInfo animals = save.GetDirectoryState("animals");
  EXPECT_EQ(animals.currentLevel, 4);
  EXPECT_EQ(animals.lettersOppened, 0);
  EXPECT_FALSE(animals.isLettersRemoved);
  EXPECT_EQ(animals.openedPictures, 2);
  EXPECT_EQ(animals.openedPlanks, (std::vector<int>{1, 5}));
  EXPECT_EQ(animals.maskPath, "");
  EXPECT_EQ(animals.levelBet, 30);
  ASSERT_EQ(animals.failedLevels.size(), 1u);
  EXPECT_EQ(animals.failedLevels[0].orderNumber, 0);
  EXPECT_EQ(animals.failedLevels[0].coins, -50);
  EXPECT_EQ(save.GetCoins(), 345);
  // The index in a message is the position in the file and not in the list that results: the null
  // is openedPlanks[3], although just two entries are kept.
  for (const char* member :
       {"levelsInfo[0].lettersOppened ", "levelsInfo[0].isLettersRemoved ", "levelsInfo[0].openedPlanks[1] ",
        "levelsInfo[0].openedPlanks[3] ", "levelsInfo[0].maskPath ", "levelsInfo[0].failedLevels[0].orderNumber ",
        "levelsInfo[0].failedLevels[1] "}) {
    EXPECT_TRUE(log.Contains(std::string("Save member ") + member)) << member;
  }
  // One line for each of the seven bad values, with none reported twice and no further messages.
  EXPECT_EQ(log.lines().size(), 7u);
}

TEST_F(SaveManagerTest, OnlyTheLatestUnreadableFileIsKept) {
  // Both files are moved to the same name, so the second replaces the first and the folder does
  // not fill up with old copies.
  for (const char* stored : {"first broken", "second broken"}) {
    WriteSave(stored);
    testing_support::LogCapture log;
    const SaveManager save(Settings(false));
    EXPECT_EQ(save.GetCoins(), 1000);
  }
  EXPECT_EQ(engine::files::ReadText(SavePath() + ".broken"), "second broken");
  EXPECT_FALSE(engine::files::Exists(SavePath()));
  // Starting again without a save in between is a first start: nothing grows, nothing is rewritten.
  const SaveManager fresh(Settings(false));
  EXPECT_EQ(engine::files::ReadText(SavePath() + ".broken"), "second broken");
  EXPECT_FALSE(engine::files::Exists(SavePath()));
}

TEST_F(SaveManagerTest, SetDirectoryStateMovesTheCategoryToTheEnd) {
  SaveManager save(Settings(false));
  // Setting the default record of an unknown category is what adds it, here in the order a, b, c.
  for (const char* name : {"a", "b", "c"}) save.SetDirectoryState(save.GetDirectoryState(name));
  LevelInfo a = save.GetDirectoryState("a");
  a.currentLevel = 9;
  save.SetDirectoryState(a);
  save.Save();

  const SaveManager again(Settings(false));
  // Setting "a" again takes its old entry out and appends the new one, so a, b, c becomes b, c, a
  // with no duplicate, and the order survives the trip through the file.
  EXPECT_EQ(again.GetUnlockedDirectories(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(again.GetDirectoryState("a").currentLevel, 9);
  EXPECT_TRUE(again.IsCategorySaved("b"));
  EXPECT_FALSE(again.IsCategorySaved("z"));
}

// The answers out of play are kept with the record; a save written before they were kept reads as
// it always did, with none out.
TEST_F(SaveManagerTest, DisclosedAnswersAreStoredAndOlderSavesReadWithout) {
  {
    SaveManager save(Settings(false));
    // The record is a copy; changes to it reach the manager through SetDirectoryState and the disk
    // through Save.
    LevelInfo info = save.GetDirectoryState("quiz");
    info.chanseUsed = true;
    // The accessor gives the record's own list, so the entry goes straight into info.
    info.DisclosedAnswers().push_back("WRONG ONE");
    save.SetDirectoryState(info);
    save.Save();
  }
  // The manager is a temporary; quiz is a copy of the record and stays valid after it is gone.
  const LevelInfo quiz = SaveManager(Settings(false)).GetDirectoryState("quiz");
  EXPECT_EQ(quiz.DisclosedAnswers(), std::vector<std::string>{"WRONG ONE"});
  EXPECT_TRUE(quiz.chanseUsed);

  // Replaces the file just written with one whose record has no list of answers; that must read as
  // empty and disturb nothing else.
  WriteSave(Hex(kPlainSave));
  const SaveManager older(Settings(false));
  ExpectPlainSaveLoaded(older);
  EXPECT_TRUE(older.GetDirectoryState("animals").DisclosedAnswers().empty());
}

// A category's earned coins are stored with its record; a save written before they were counted
// reads as it always did, with nothing counted yet.
TEST_F(SaveManagerTest, EarnedCoinsAreStoredAndOlderSavesReadWithNone) {
  {
    SaveManager save(Settings(false));
    LevelInfo info = save.GetDirectoryState("quiz");
    // Differs from the default of 0, so a member lost while saving or loading would show.
    info.coinsEarned = 420;
    save.SetDirectoryState(info);
    save.Save();
  }
  EXPECT_EQ(SaveManager(Settings(false)).GetDirectoryState("quiz").coinsEarned, 420);

  // The sample has no coinsEarned, which must read as 0 while the other values load as before.
  WriteSave(Hex(kPlainSave));
  const SaveManager older(Settings(false));
  ExpectPlainSaveLoaded(older);
  EXPECT_EQ(older.GetDirectoryState("animals").coinsEarned, 0);
}

TEST_F(SaveManagerTest, ResetLettersClearsOnlyRevealedLetters) {
  WriteSave(kPlainSave);
  SaveManager save(Settings(true));
  // A second record, made in memory, gives the reset more than one category to clear. Its
  // isLettersRemoved is set to show that this flag is left alone.
  LevelInfo other = save.GetDirectoryState("other");
  other.lettersOppened = 3;
  other.isLettersRemoved = true;
  save.SetDirectoryState(other);
  save.ResetLetters();
  // The reset neither drops a category nor changes their order.
  EXPECT_EQ(save.GetUnlockedDirectories(), (std::vector<std::string>{"animals", "other"}));
  EXPECT_EQ(save.GetDirectoryState("animals").lettersOppened, 0);
  EXPECT_EQ(save.GetDirectoryState("animals").currentLevel, 4);
  EXPECT_EQ(save.GetDirectoryState("other").lettersOppened, 0);
  EXPECT_TRUE(save.GetDirectoryState("other").isLettersRemoved);
  EXPECT_EQ(save.GetCoins(), 345);
  EXPECT_EQ(ReadSave(), kPlainSave) << "memory only until Save";
}

TEST_F(SaveManagerTest, CompareTellsWhetherTheLocalSaveCoversTheOther) {
  // The local side of the comparisons: animals at level 5 and food at level 2. There is no "ads"
  // member, which does not stop the load.
  WriteSave(R"({"coinsCount": 10, "levelsInfo": [{"directoryName": "animals", "currentLevel": 5},
                                                 {"directoryName": "food", "currentLevel": 2}]})");
  const SaveManager save(Settings(true));
  struct Case {
    const char* other;
    bool covered;
  };
  // The other copy is covered when each category in it has a local record at the same level or
  // higher. Animals at 3 or 5 is covered by the local 5, but 7 is not, and cars is not covered
  // even at level 1 because it has no local record. Coins play no part, as 99999 against 10 shows,
  // and a missing or empty list leaves nothing to cover.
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
  // Unlike loading, which sets a bad file aside, Compare throws, so a caller has to be ready for
  // text that does not parse.
  EXPECT_THROW(save.Compare("not json"), Json::exception);
  EXPECT_THROW(save.Compare(Hex(kPlainSave)), Json::exception) << "the other copy is plain JSON, not hexadecimal";
}

TEST(LevelInfo, ResetHintsKeepsPositionAndHistory) {
  // Gives a value other than the default to what must survive and to what must be cleared, so a
  // member treated the wrong way shows up below.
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

  // The name, level, new mark and failed levels are kept; the bet counts among the hints and
  // returns to 0 with them.
  LevelInfo expected;
  expected.directoryName = "c";
  expected.currentLevel = 6;
  expected.isNewRecord = true;
  expected.failedLevels = {FailedLevel(2, 0)};
  // Comparing the JSON forms covers all the members that are saved at once and prints both records
  // when they differ.
  EXPECT_EQ(Json(info), Json(expected));
  EXPECT_TRUE(info.DisclosedAnswers().empty());
}

}  // namespace
}  // namespace game
