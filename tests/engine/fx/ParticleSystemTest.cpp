/*
 * Builds particle systems from JSON fields, steps a World by a fixed frame and checks how many
 * particles live, where they are and how they are drawn. Make puts the fields into a one-component
 * template and returns the resulting system, which the world then updates in each Step. Counts and
 * positions are worked out by hand from the frame length, so changing kFrame or the number of
 * frames changes the expected values. The last test also sends the particles through a canvas to a
 * renderer that counts draw calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawWorld.h"

using namespace engine;

namespace {

// Eight frames make exactly one second, so cycle ends and lifetimes fall on frame borders without
// rounding error.
constexpr float kFrame = 0.125f;  // exact in binary

struct ParticleFixture : ::testing::Test {
  // Make refers to the component by its type name, so the types must be registered before a test
  // body runs.
  void SetUp() override { RegisterFxComponents(); }
  void TearDown() override { Templates::SetSource({}); }

  // A particle system built from template fields, under `parent` (a scene root without one).
  ParticleSystem* Make(const std::string& fieldsJson, Object* parent = nullptr) {
    Json entry = {{"name", "Effect"}, {"components", Json::array()}};
    Json fieldsObject = Json::parse(fieldsJson);
    // Added here so that callers list just the system's own fields.
    fieldsObject["type"] = "ParticleSystem";
    entry["components"].push_back(fieldsObject);
    Object* object = Templates::InstantiateJson(entry, parent, "test");
    // GetComponent must not be called on a failed build, so a null object is passed on as a null
    // system.
    return object ? object->GetComponent<ParticleSystem>() : nullptr;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  World world;
};

TEST_F(ParticleFixture, BurstsFireOncePerCycleAndParticlesDieAtTheirLifetime) {
  ParticleSystem* puff = Make(R"({"duration": 1, "loop": false, "startLifetime": [0.25, 0.5], "randomSeed": 1,
                                  "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]}})");
  ASSERT_NE(puff, nullptr);
  Frames(1);
  EXPECT_EQ(puff->particleCount(), 30);
  // Four frames after the burst the particles are 0.5 s old, the longest lifetime possible, and a
  // particle goes as soon as its age reaches its lifetime.
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    for (const Particle& particle : puff->particles()) EXPECT_LT(particle.age, particle.lifetime);
  }
  EXPECT_EQ(puff->particleCount(), 0);  // every lifetime was at most 0.5 s
  EXPECT_TRUE(puff->IsAlive());         // still inside its one-second cycle
  // Nine frames in total are 1.125 s, past the single one-second cycle, so the system stops by
  // itself.
  Frames(4);
  EXPECT_FALSE(puff->isPlaying());
  EXPECT_FALSE(puff->IsAlive());

  ParticleSystem* looping = Make(R"({"duration": 0.5, "loop": true, "startLifetime": 10, "maxParticles": 12,
                                     "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}})");
  // Four frames end exactly on the 0.5 s cycle border, and the next burst belongs to the frame
  // after it. The third burst, in frame nine, would make 15 but has room for just two more.
  Frames(4);
  EXPECT_EQ(looping->particleCount(), 5);
  Frames(1);
  EXPECT_EQ(looping->particleCount(), 10);  // the second cycle's burst
  Frames(4);
  EXPECT_EQ(looping->particleCount(), 12);  // capped
}

TEST_F(ParticleFixture, RateStopClearAndRestartOnActivation) {
  ParticleSystem* stream = Make(R"({"duration": 5, "startLifetime": 10, "emission": {"rateOverTime": 6}})");
  Frames(8);
  // Six a second is 0.75 of a particle per frame. The fraction has to carry over between frames:
  // rounding each frame would give 0 or 8 after one second.
  EXPECT_EQ(stream->particleCount(), 6);
  stream->Stop();
  Frames(8);
  EXPECT_EQ(stream->particleCount(), 6);  // no new ones; the old live on
  EXPECT_TRUE(stream->IsAlive());
  stream->Clear();
  // With emission stopped and the particles cleared, nothing is left to keep it alive; before
  // Clear the old particles did.
  EXPECT_FALSE(stream->IsAlive());

  stream->Play();
  Frames(4);
  EXPECT_EQ(stream->particleCount(), 3);
  stream->gameObject().SetActive(false);
  stream->gameObject().SetActive(true);  // plays on awake again, from nothing
  EXPECT_EQ(stream->particleCount(), 0);
  EXPECT_TRUE(stream->isPlaying());
  EXPECT_FLOAT_EQ(stream->time(), 0);
}

TEST_F(ParticleFixture, GravityPullsParticlesDown) {
  ParticleSystem* drops = Make(R"({"startSpeed": 0, "startLifetime": 10, "gravity": 100,
                                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}})");
  Frames(1);
  ASSERT_EQ(drops->particleCount(), 3);
  Frames(4);
  for (const Particle& particle : drops->particles()) {
    EXPECT_FLOAT_EQ(particle.position.x, 0);
    // The burst frame does not move its particles. In each of the next four, velocity changes
    // first and position then uses the new value, giving 1+2+3+4 steps, or -15.625. Moving first
    // would give 0+1+2+3.
    EXPECT_FLOAT_EQ(particle.position.y, -100 * kFrame * kFrame * (1 + 2 + 3 + 4));
    EXPECT_FLOAT_EQ(particle.velocity.y, -100 * 4 * kFrame);
  }
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles) {
  const char* fields = R"({"randomSeed": %SEED%, "startSpeed": [50, 150], "startLifetime": 10, "gravity": 30,
                           "startColor": ["#FF0000", "#0000FF"], "shape": {"type": "cone", "angle": 40, "radius": 20},
                           "emission": {"rateOverTime": 20, "bursts": [{"time": 0, "count": 10}]}})";
  auto withSeed = [&](const std::string& seed) {
    std::string text = fields;
    // Six is the length of the %SEED% marker.
    text.replace(text.find("%SEED%"), 6, seed);
    return Make(text);
  };
  ParticleSystem* first = withSeed("7");
  ParticleSystem* second = withSeed("7");
  ParticleSystem* other = withSeed("8");
  // The systems are updated side by side in one world, so equal results also show that they do not
  // draw from one shared random sequence.
  Frames(6);
  ASSERT_EQ(first->particleCount(), 10 + 15);  // the burst and 0.75 s at 20 a second
  ASSERT_EQ(second->particleCount(), first->particleCount());
  bool otherDiffers = false;
  for (int i = 0; i < first->particleCount(); ++i) {
    const Particle& a = first->particles()[i];
    const Particle& b = second->particles()[i];
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.startColor, b.startColor);
    // One differing position is enough; single particles may happen to agree.
    if (!(other->particles()[i].position == a.position)) otherDiffers = true;
    // Colours come from between the two start colours; directions stay inside the cone.
    EXPECT_FLOAT_EQ(a.startColor.r + a.startColor.b, 1.0f);
    // Gravity has taken 30 * age from the upward speed; adding it back gives the launch direction.
    // With x as the first argument, atan2 measures the angle from straight up, to be at most 40
    // degrees either way.
    EXPECT_LE(std::fabs(std::atan2(a.velocity.x, a.velocity.y + 30 * a.age)), 40 * 3.1416f / 180 + 1e-4f);
  }
  EXPECT_TRUE(otherDiffers);
}

TEST_F(ParticleFixture, StartColourSetFromCodeAndARainBoxAlongTheTopEdge) {
  ParticleSystem* rain = Make(R"({"playOnAwake": false, "startSpeed": 300, "startLifetime": 2,
                                  "shape": {"type": "box", "size": [800, 0], "position": [0, 500], "direction": -90, "angle": 0},
                                  "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}})");
  Frames(2);
  EXPECT_EQ(rain->particleCount(), 0);
  const gfx::Color level{0.2f, 0.6f, 0.4f, 1};
  // Set before Play, since the burst takes its start colour when the particles are born.
  rain->main().startColor = level;
  rain->Play();
  Frames(1);
  ASSERT_EQ(rain->particleCount(), 40);
  for (const Particle& drop : rain->particles()) {
    EXPECT_EQ(drop.startColor, level);
    // The box is 800 wide around x = 0 and has no height, so x varies from -400 to 400 while y is
    // the same for each drop.
    EXPECT_GE(drop.position.x, -400);
    EXPECT_LE(drop.position.x, 400);
    EXPECT_FLOAT_EQ(drop.position.y, 500);  // born at the end of the frame, not moved yet
    // Direction -90 is straight down, but its cosine in floating point is not exactly zero, hence
    // the tolerance on x.
    EXPECT_NEAR(drop.velocity.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(drop.velocity.y, -300);
  }
}

TEST_F(ParticleFixture, ParticlesDrawThroughTheCanvas) {
  Object* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  ParticleSystem* sparks = Make(R"({"startLifetime": 10, "colorOverLifetime": {"from": "#FFFFFFFF", "to": "#FFFFFF00"},
                                    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]}})",
                                canvas);
  Frames(1);
  ASSERT_EQ(sparks->particleCount(), 12);
  EXPECT_FALSE(sparks->raycastTarget());

  gfx::NullRenderer renderer(540, 960);
  renderer.BeginFrame(gfx::Color::Black());
  ui::DrawWorld(world, renderer);
  // One draw call per particle, read before the frame is ended.
  EXPECT_EQ(renderer.Stats().drawCalls, 12u);
  renderer.EndFrame();

  sparks->Clear();
  renderer.BeginFrame(gfx::Color::Black());
  ui::DrawWorld(world, renderer);
  // Zero also shows that BeginFrame starts the count afresh, as the frame before had twelve.
  EXPECT_EQ(renderer.Stats().drawCalls, 0u);
  renderer.EndFrame();
}

}  // namespace
