#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Shape : public Component {};
class Circle : public Shape {
  ENGINE_COMPONENT("Circle")
};
class Square : public Shape {
  ENGINE_COMPONENT("Square")
};
// An interface behind the component base: its pointer is not the component's address.
class Pressable {
 public:
  virtual ~Pressable() = default;
  int presses = 0;
};
class Knob : public Square, public Pressable {
  ENGINE_COMPONENT("Knob")
};

// What the spawner found of itself while being destroyed (it is gone afterwards).
const void* selfSeenOnDestroy = nullptr;

// Adds a square from its own Awake, so a look-up made in between sees the object change.
class Spawner : public Component {
  ENGINE_COMPONENT("Spawner")
 public:
  Square* spawned = nullptr;
  Shape* seenInAwake = nullptr;

 protected:
  void Awake() override {
    seenInAwake = gameObject().GetComponent<Shape>();
    spawned = gameObject().AddComponent<Square>();
  }
  void OnDestroy() override { selfSeenOnDestroy = gameObject().GetComponent<Spawner>(); }
};

// What a look-up must answer: the components in order, tested one by one.
template <class T>
std::vector<T*> Scan(const Object& object) {
  std::vector<T*> out;
  for (const auto& component : object.components())
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
  return out;
}

template <class T>
void ExpectLookUpsOf(const Object& object, const char* type) {
  const std::vector<T*> expected = Scan<T>(object);
  EXPECT_EQ(object.GetComponent<T>(), expected.empty() ? nullptr : expected.front()) << type;
  EXPECT_EQ(object.GetComponents<T>(), expected) << type;
  EXPECT_EQ(static_cast<const T*>(object.GetComponent<const T>()), object.GetComponent<T>()) << "const " << type;
}

void ExpectEveryLookUp(const Object& object) {
  ExpectLookUpsOf<Component>(object, "Component");
  ExpectLookUpsOf<Shape>(object, "Shape");
  ExpectLookUpsOf<Circle>(object, "Circle");
  ExpectLookUpsOf<Square>(object, "Square");
  ExpectLookUpsOf<Knob>(object, "Knob");
  ExpectLookUpsOf<Pressable>(object, "Pressable");
  ExpectLookUpsOf<Spawner>(object, "Spawner");
}

struct LookupFixture : ::testing::Test {
  World world;
  Object* object = world.CreateObject("object");
  Circle* circle = nullptr;
  Square* square = nullptr;
  Knob* knob = nullptr;
};

struct LookupStep {
  const char* name;
  std::function<void(LookupFixture&)> change;
  // How many shapes the object holds afterwards; the rest is checked against a plain scan.
  size_t shapes;
};

// Every step runs after look-ups of every type were made, so a remembered answer that the
// change should have replaced shows as a mismatch.
TEST_F(LookupFixture, LookUpsFollowComponentsAddedRemovedEnabledAndDisabled) {
  const LookupStep steps[] = {
      {"nothing attached", [](LookupFixture&) {}, 0},
      {"a circle added", [](LookupFixture& f) { f.circle = f.object->AddComponent<Circle>(); }, 1},
      {"a square added after it", [](LookupFixture& f) { f.square = f.object->AddComponent<Square>(); }, 2},
      {"the circle disabled", [](LookupFixture& f) { f.circle->SetEnabled(false); }, 2},
      {"the object deactivated", [](LookupFixture& f) { f.object->SetActive(false); }, 2},
      {"a knob added while inactive", [](LookupFixture& f) { f.knob = f.object->AddComponent<Knob>(); }, 3},
      {"the object active again", [](LookupFixture& f) { f.object->SetActive(true); }, 3},
      {"the circle removed",
       [](LookupFixture& f) {
         f.world.Destroy(f.circle);
         f.world.EndFrame();
       },
       2},
      {"the square disabled and enabled again",
       [](LookupFixture& f) {
         f.square->SetEnabled(false);
         f.square->SetEnabled(true);
       },
       2},
      {"the square removed",
       [](LookupFixture& f) {
         f.world.Destroy(f.square);
         f.world.EndFrame();
       },
       1},
      {"a circle added last", [](LookupFixture& f) { f.circle = f.object->AddComponent<Circle>(); }, 2},
  };
  for (const LookupStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(*this);
    EXPECT_EQ(object->GetComponents<Shape>().size(), step.shapes);
    ExpectEveryLookUp(*object);
  }
  // The interface comes back adjusted to its own base inside the knob.
  Pressable* pressable = object->GetComponent<Pressable>();
  ASSERT_EQ(pressable, static_cast<Pressable*>(knob));
  EXPECT_EQ(object->GetComponent<Shape>(), knob) << "the knob is the first shape left";
}

TEST_F(LookupFixture, LookUpsMadeInsideLifecycleCallsSeeTheObjectAsItIsThen) {
  circle = object->AddComponent<Circle>();
  ExpectEveryLookUp(*object);
  auto* spawner = object->AddComponent<Spawner>();
  EXPECT_EQ(spawner->seenInAwake, circle);
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(object->GetComponents<Square>(), std::vector<Square*>{spawner->spawned});
  ExpectEveryLookUp(*object);

  const void* spawnerAddress = spawner;
  world.Destroy(spawner);
  world.EndFrame();
  EXPECT_EQ(selfSeenOnDestroy, spawnerAddress) << "still attached while it is told";
  EXPECT_EQ(object->GetComponent<Spawner>(), nullptr);
  ExpectEveryLookUp(*object);
}

}  // namespace
