/*
 * Checks how the content records are read from JSON, written back and filled with defaults, and
 * what levels, categories and subcategories report about themselves. The reading tests pass text
 * through ReadContent, so parsing, conversion and the filling of current fields from legacy ones
 * run as a single step. Other tests build their records in code or walk the item key enum. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "game/content/LocalizationData.h"

namespace game {
namespace {

// Bad syntax and a wrong shape both surface as Json::exception, so a text meant to test shapes
// must itself be valid JSON, or it would be rejected for the wrong reason.
LocalizationData ReadContent(const char* text) {
  return Json::parse(text).get<LocalizationData>();
}

// The first category lacks folderName and sortingIndex, so it takes "old" and 7 from the legacy
// members; the second has both and keeps "current" and 2. Levels follow the same rule: number 5
// and cost 9 become index 5 and reward 9, unless index 3 and reward 4 are already given.
TEST(AfterLoadHooks, LegacyFieldsFillTheCurrentOnesOnlyWhenThoseAreEmpty) {
  const LocalizationData content = ReadContent(R"({
    "tasksData": [
      {"name": "old", "orderNumber": 7, "Levels": [{"number": 5, "cost": 9}, {"index": 3, "number": 5, "cost": 9, "reward": 4}]},
      {"name": "legacy", "folderName": "current", "sortingIndex": 2, "orderNumber": 7}
    ],
    "subCategories": [{"iconName": "icon", "name": ""}, {"iconName": "icon", "name": "kept"}]
  })");

  const Category& old = content.tasksData[0];
  EXPECT_EQ(old.folderName, "old");
  EXPECT_EQ(old.sortingIndex, 7);
  EXPECT_EQ(old.Levels[0].index, 5);
  EXPECT_EQ(old.Levels[0].reward, 9);
  EXPECT_EQ(old.Levels[1].index, 3);
  EXPECT_EQ(old.Levels[1].reward, 4);
  EXPECT_EQ(content.tasksData[1].folderName, "current");
  EXPECT_EQ(content.tasksData[1].sortingIndex, 2);
  // An empty name counts as missing here, so iconName replaces it even though the member is
  // present.
  EXPECT_EQ(content.subCategories[0].name, "icon");
  EXPECT_EQ(content.subCategories[1].name, "kept");
}

// A default-constructed record already holds letters and game items, so reading must clear them
// when their members are absent instead of leaving the defaults in place.
TEST(ContentJson, MissingMembersReadEmptyNotAsANewRecord) {
  const LocalizationData content = ReadContent("{}");
  EXPECT_TRUE(content.tasksData.empty());
  EXPECT_TRUE(content.gameItems.empty());
  EXPECT_TRUE(content.randomLetters.empty());
}

// Length is counted in characters, not bytes: "ä" takes two bytes in UTF-8 yet becomes a single
// char32_t, and is written back as the same text.
TEST(ContentJson, LettersAreOneCharacterTexts) {
  const LocalizationData content = ReadContent(R"({"randomLetters": ["ä", "ж", "ñ", "b"]})");
  EXPECT_EQ(content.randomLetters, (std::vector<char32_t>{U'ä', U'ж', U'ñ', U'b'}));
  EXPECT_EQ(Json(content)["randomLetters"], Json::parse(R"(["ä", "ж", "ñ", "b"])"));
}

TEST(ContentJson, WrongShapesAreRejected) {
  // In turn: an object for a list, text for a number, a letter text of two characters and one of
  // none, a number for a record, a list at the top level, and a number for a flag.
  for (const char* text : {R"({"tasksData": {}})", R"({"tasksData": [{"Levels": [{"index": "one"}]}]})",
                           R"({"randomLetters": ["ab"]})", R"({"randomLetters": [""]})", R"({"gameItems": [3]})",
                           R"([])", R"({"tasksData": [{"useMixedTypes": 1}]})"}) {
    EXPECT_THROW(ReadContent(text), Json::exception) << text;
  }
}

TEST(ContentJson, RoundTripKeepsAuthoredFields) {
  LocalizationData content;
  Category category("fruit", 2, 3);
  category.localizedName = "Früchte";
  category.gameType = GameMode::FourImages;
  category.Levels[1].wrongAnswers = {"a", "b", "c"};
  category.Levels[1].imageText = "riddle";
  content.tasksData = {category};
  content.subCategories = {SubCategory(1, "food", {"fruit"})};

  const LocalizationData copy = Json(content).get<LocalizationData>();

  // Comparing the written JSON covers each member that is written, so a field added to the format
  // is included without a new line here.
  EXPECT_EQ(Json(copy), Json(content));
  EXPECT_EQ(copy.tasksData[0].localizedName, "Früchte");
  // AnswerType is derived from the three wrong answers, so it also shows that the list survived.
  EXPECT_EQ(copy.tasksData[0].Levels[1].AnswerType(), AnswerType::Variants);
  EXPECT_EQ(copy.gameItems.size(), 69u);
}

// Three wrong answers are the threshold: 2 still gives Letters, 3 and above give Variants.
TEST(Level, AnswerTypeByWrongAnswerCount) {
  for (const auto& [count, expected] : std::vector<std::pair<int, AnswerType>>{
           {0, AnswerType::Letters}, {2, AnswerType::Letters}, {3, AnswerType::Variants}, {4, AnswerType::Variants}}) {
    Level level(1);
    level.wrongAnswers.assign(count, "wrong");
    EXPECT_EQ(level.AnswerType(), expected) << count;
  }
}

// Constructing from a number sets the index, which Name gives as text, and a "?" answer; a
// default-constructed level has index 0 and no answer.
TEST(Level, NewAndEmptyLevels) {
  const Level fresh(12);
  EXPECT_EQ(fresh.Name(), "12");
  EXPECT_EQ(fresh.rightAnswer, "?");
  EXPECT_EQ(Level{}.Name(), "0");
  EXPECT_TRUE(Level{}.rightAnswer.empty());
}

// One level with an image is enough to make this false. The force flag overrides the levels, and a
// category without levels counts as having no image.
TEST(Category, HasNoImage) {
  Category pictures("c", 2, 1);
  EXPECT_FALSE(pictures.HasNoImage());
  pictures.Levels[0].noImage = true;
  EXPECT_FALSE(pictures.HasNoImage());
  pictures.Levels[1].noImage = true;
  EXPECT_TRUE(pictures.HasNoImage());
  Category forced("f", 1, 1);
  forced.forceNoImage = true;
  EXPECT_TRUE(forced.HasNoImage());
  EXPECT_TRUE(Category("empty", 0, 1).HasNoImage());
}

// Both the copied levels and the parent lists must be the copy's own; shared storage would let
// these edits reach the original.
TEST(Category, CopiesAreIndependent) {
  Category original("c", 2, 1);
  original.SetParents({"sub"});
  Category copy = original;
  copy.Levels[0].rightAnswer = "changed";
  copy.Levels[0].SetParents({"x"});
  copy.SetParents({});
  EXPECT_EQ(original.Levels[0].rightAnswer, "?");
  EXPECT_TRUE(original.Levels[0].Parents().empty());
  EXPECT_EQ(original.Parents(), std::vector<std::string>{"sub"});
}

TEST(SubCategory, ChildrenAreItsCategoriesInOrder) {
  SubCategory subCategory(1, "sub", {"a", "b"});
  Category a("a", 1, 1), b("b", 1, 2);
  b.isComplete = true;
  subCategory.SetCategories({a, b});
  const std::vector<const ICategory*> children = subCategory.Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[1]->Name(), "b");
  // Only b is marked complete, so the count is 1 of 2.
  EXPECT_EQ(subCategory.CompletedLength(), 1);
  EXPECT_TRUE(children[0]->Children().empty());
}

TEST(LocalizationData, NewRecordDefaults) {
  const LocalizationData content;
  EXPECT_EQ(content.randomLetters,
            (std::vector<char32_t>{U'y', U'b', U'k', U'w', U't', U'r', U'j', U'v', U'u', U'c', U'q', U'i', U'z', U'x',
                                   U'l', U'p'}));
  // The order of the items is checked as well as their presence: 65 comes between 10 and 11, and
  // 18 before 17. Keys 41, 43 and 48 have no item, which leaves 69.
  std::vector<int> keys;
  for (const LocalizationItem& item : content.gameItems) keys.push_back(static_cast<int>(item.key));
  std::vector<int> expected;
  for (int k = 0; k <= 10; ++k) expected.push_back(k);
  expected.push_back(65);
  for (int k = 11; k <= 16; ++k) expected.push_back(k);
  expected.insert(expected.end(), {18, 17});
  for (int k = 19; k <= 40; ++k) expected.push_back(k);
  expected.push_back(42);
  for (int k = 44; k <= 47; ++k) expected.push_back(k);
  expected.insert(expected.end(), {49, 50, 51, 55, 52, 53, 54});
  for (int k = 56; k <= 61; ++k) expected.push_back(k);
  expected.insert(expected.end(), {63, 64, 66, 67, 71, 68, 69, 70, 62});
  EXPECT_EQ(keys, expected);

  // The marker for a missing item keeps it from being mistaken for an item whose value is empty.
  auto text = [&](LocalizationItemType key) {
    for (const LocalizationItem& item : content.gameItems) {
      if (item.key == key) return item.value;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(text(LocalizationItemType::later), "Not now");
  EXPECT_EQ(text(LocalizationItemType::sharing_text),
            "Please help me to complete the level in the category «{{category}}»!");
  EXPECT_EQ(text(LocalizationItemType::empty), "");
  EXPECT_EQ(text(LocalizationItemType::bonus), "bonus");
}

TEST(LocalizationItemType, NamesRoundTrip) {
  // The count is an exclusive upper bound, so the key values must run from 0 without gaps for this
  // loop to reach each one.
  for (int value = 0; value < kLocalizationItemTypeCount; ++value) {
    const auto key = static_cast<LocalizationItemType>(value);
    EXPECT_EQ(LocalizationItemTypeFromName(ToString(key)), key) << value;
  }
  // The enumerator needs its underscore because continue is a C++ keyword; the name used in text
  // does not carry it.
  EXPECT_EQ(ToString(LocalizationItemType::continue_), "continue");
  EXPECT_EQ(ToString(LocalizationItemType::education_chance_to_mistake), "education_chance_to_mistake");
  EXPECT_EQ(ToString(static_cast<LocalizationItemType>(kLocalizationItemTypeCount)), "");
  EXPECT_FALSE(LocalizationItemTypeFromName("COINS").has_value());
}

}  // namespace
}  // namespace game
