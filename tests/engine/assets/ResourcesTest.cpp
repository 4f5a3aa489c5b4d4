/*
 * Loads records, pictures, templates and scenes from a temporary Resources tree and checks what
 * comes back, what is cached and what is logged. Sprites and textures are shared through a cache,
 * while records are parsed into separate copies. Several tests drop their own pointers in a set
 * order to see when the cache lets go. Async loads and scene changes need a World, whose Step
 * carries them out.
 */
#include "AssetsFixture.h"

#include "engine/assets/SceneFiles.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class ResourcesTest : public AssetsFixture {
 protected:
  void SetUp() override {
    // The base creates the folders, sets the engine's paths and empties the cache, so it must run
    // before any file is written.
    AssetsFixture::SetUp();
    Write("Resources/details/record.json", R"({"coins": 5, "name": "x"})");
    Write("Resources/details/broken.json", "{ not json");
    WritePicture("Resources/ui/pic.png", 8, 4);
    // The extension promises a picture but the content is none, which lets a test reach the
    // decoder's failure and not just a missing file.
    Write("Resources/ui/fake.png", "not a png");
    Write("Resources/Prefabs/Thing.json", R"({"name": "Thing", "children": [{"name": "Inner"}]})");
  }
};

TEST_F(ResourcesTest, LoadsEachTypeByPathWithoutExtension) {
  auto record = Resources::Load<Json>("details/record");
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["coins"], 5);

  auto sprite = Resources::Load<gfx::Sprite>("ui/pic");
  ASSERT_TRUE(sprite);
  // The rectangle covers the whole picture, 8 by 4, since nothing else describes a smaller part.
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 8, 4}));
  EXPECT_EQ(sprite->texture->GetPixel(0, 0), (gfx::Color32{200, 40, 40, 255}));

  // Templates are asked for by bare name. The file lies in the Prefabs folder under Resources.
  auto prefab = Resources::Load<Prefab>("Thing");
  ASSERT_TRUE(prefab);
  EXPECT_EQ(prefab->name, "Thing");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(ResourcesTest, MissingOrMistypedAssetGivesNullAndOneWarning) {
  struct Case {
    const char* what;
    std::function<bool()> load;  // true when something came back
  };
  // The lambdas put off the loads until the loop below runs them. The path leaving the tree points
  // at a record that exists, so it fails because of the path itself and not for want of a file.
  const std::vector<Case> cases{
      {"missing record", [] { return bool(Resources::Load<Json>("details/none")); }},
      {"picture asked as record", [] { return bool(Resources::Load<Json>("ui/pic")); }},
      {"record asked as sprite", [] { return bool(Resources::Load<gfx::Sprite>("details/record")); }},
      {"record asked as sound", [] { return bool(Resources::Load<AudioClip>("details/record")); }},
      {"broken record", [] { return bool(Resources::Load<Json>("details/broken")); }},
      {"undecodable picture", [] { return bool(Resources::Load<gfx::Texture>("ui/fake")); }},
      {"missing template", [] { return bool(Resources::Load<Prefab>("Nothing")); }},
      {"path leaving the tree", [] { return bool(Resources::Load<Json>("../Resources/details/record")); }},
      {"missing folder", [] { return bool(Resources::Load<gfx::Sprite>("nowhere/at/all")); }},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of 1 belongs to this load alone. It catches both a
    // silent failure and one reported twice.
    warnings_.clear();
    EXPECT_FALSE(c.load()) << c.what;
    EXPECT_EQ(warnings_.size(), 1u) << c.what;
  }
}

TEST_F(ResourcesTest, SpritesAndTexturesAreCachedAndShared) {
  auto first = Resources::Load<gfx::Sprite>("ui/pic");
  auto again = Resources::Load<gfx::Sprite>("ui/pic.png");
  auto texture = Resources::Load<gfx::Texture>("ui/pic");
  ASSERT_TRUE(first);
  // These compare pointers: with or without the extension, the path leads to the same cached
  // object.
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->texture, texture);

  // Records are fresh copies: one caller's edits never reach another.
  (*Resources::Load<Json>("details/record"))["coins"] = 99;
  EXPECT_EQ((*Resources::Load<Json>("details/record"))["coins"], 5);

  // Dropped once nobody holds them: the next load decodes the file again.
  const gfx::Texture* raw = texture.get();
  // All three holders must go first. The sprite owns a pointer to the texture, so one left over
  // would keep the old picture in use.
  first.reset();
  again.reset();
  texture.reset();
  Resources::UnloadUnusedAssets();
  // The new file is 2 wide instead of 8, so the width tells a fresh decode from a cached picture.
  WritePicture("Resources/ui/pic.png", 2, 2);
  auto reloaded = Resources::Load<gfx::Sprite>("ui/pic");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->texture->Width(), 2) << "stale texture " << raw;
}

TEST_F(ResourcesTest, APictureLoadedWhileUsedGoesWithItsLastHolder) {
  auto shown = Resources::LoadWhileUsed("ui/pic");
  ASSERT_TRUE(shown);
  EXPECT_EQ(Resources::LoadWhileUsed("ui/pic.png"), shown) << "shared while held: no second decode";
  EXPECT_EQ(Resources::CachedSprite("ui/pic"), shown);
  // A weak pointer watches the pixels without holding them, so the test does not keep alive what
  // it expects to vanish.
  std::weak_ptr<gfx::Texture> pixels = shown->texture;
  shown.reset();
  EXPECT_TRUE(pixels.expired()) << "the pixels outlived the last holder";
  EXPECT_FALSE(Resources::CachedSprite("ui/pic"));

  // Asked for once the ordinary way, it stays cached for good, until unused assets are unloaded.
  auto whileUsed = Resources::LoadWhileUsed("ui/pic");
  // The ordinary load returns the object already held and also turns it into a lasting cache
  // entry. That is why it outlives whileUsed below.
  EXPECT_EQ(Resources::Load<gfx::Sprite>("ui/pic"), whileUsed);
  pixels = whileUsed->texture;
  whileUsed.reset();
  EXPECT_TRUE(Resources::CachedSprite("ui/pic"));
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(Resources::CachedSprite("ui/pic"));
  EXPECT_TRUE(pixels.expired());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
  World world;
  auto request = Resources::LoadAsync<gfx::Sprite>("ui/pic");
  // Nothing is ready before a frame has passed, even for a file that exists.
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(request->asset());
  world.Step();
  EXPECT_TRUE(request->isDone());
  ASSERT_TRUE(request->asset());
  // The async load went through the same cache, so an ordinary load afterwards gives the same
  // object.
  EXPECT_EQ(request->asset(), Resources::Load<gfx::Sprite>("ui/pic"));

  auto missing = Resources::LoadAsync<Json>("details/none");
  world.Step();
  // A failed load finishes too. A caller waiting on isDone is released and then has to check the
  // asset for null.
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
}

TEST_F(ResourcesTest, TemplatesAndScenesComeFromTheirFiles) {
  // The order in this list gives the scenes their numbers: LoadScene(0) is First and LoadScene(1)
  // is Second.
  Write("Scenes/scenes.json", R"({"scenes": ["First.json", "Second.json"]})");
  Write("Scenes/First.json", R"({"name": "First", "objects": [{"name": "Root", "children": [{"template": "Thing"}]}]})");
  Write("Scenes/Second.json", R"({"name": "Second", "objects": [{"name": "Other"}]})");
  // Connects template names in scene files to the Resources tree. The child "Thing" of First
  // depends on it.
  Resources::UseForTemplates();
  World world;
  assets::UseSceneFiles(world);

  world.LoadScene(0);
  // The scene is looked at only after a Step, which carries out the requested load.
  world.Step();
  EXPECT_EQ(world.activeScene().name(), "First");
  // Inner is written only in the template's file, so finding it proves that the template was
  // expanded with its children.
  EXPECT_TRUE(world.Find("Root/Thing/Inner"));

  world.LoadScene(1);
  world.Step();
  // Loading the second scene replaces the first: its objects are gone, not merely joined by the
  // new ones.
  EXPECT_FALSE(world.Find("Root"));
  EXPECT_TRUE(world.Find("Other"));
  EXPECT_TRUE(warnings_.empty());
}

}  // namespace
