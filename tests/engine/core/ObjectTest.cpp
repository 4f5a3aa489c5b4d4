/*
 * Runs small object trees through a real World and checks destruction, look-ups, lifecycle order,
 * template building, scene changes and event raising. Probe components append their label and
 * callback name to the shared calls log, and tests compare that log with the expected sequence.
 * Work that waits for a frame shows up after world.Step() or world.EndFrame(), so the place of
 * those calls between the checks is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
  ENGINE_COMPONENT("Probe")
 public:
  std::string label = "probe";
  Ref<Object> target;
  Ref<Probe> peer;
  // An absent label keeps the current one, "probe". The two references go through the context
  // instead of being read here, and Awake adds "+target" to its log entry if the target was
  // already bound by then.
  void Deserialize(const Json& j, TemplateContext& context) override {
    label = fields::String(j, "label", label);
    context.Bind(j, "target", target);
    context.Bind(j, "peer", peer);
  }

 protected:
  void Awake() override { calls.push_back(label + ".Awake" + (target ? "+target" : "")); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

struct ObjectFixture : ::testing::Test {
  void SetUp() override {
    // The log is global and outlives a fixture, so entries from an earlier test would break the
    // exact comparisons below.
    calls.clear();
    ComponentRegistry::Register<Probe>();
  }
  World world;
};

TEST_F(ObjectFixture, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  Object* parent = world.CreateObject("parent");
  Object* child = parent->CreateChild("child");
  parent->AddComponent<Probe>()->label = "p";
  Ref<Object> parentRef(parent), childRef(child);
  world.Destroy(parent);
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(world.Find("parent"), nullptr);  // already gone for lookups
  world.EndFrame();
  EXPECT_FALSE(parentRef);
  // Destroying the parent takes its subtree along, so the child's handle empties too although the
  // child was not named in Destroy.
  EXPECT_FALSE(childRef);
  EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(ObjectFixture, FindByPathWithSiblingIndexAndByTag) {
  Object* canvas = world.CreateObject("Canvas");
  Object* first = canvas->CreateChild("Slot");
  Object* second = canvas->CreateChild("Slot");
  second->CreateChild("Letter")->SetTag("letter");
  // A path without an index means the first sibling of that name. Indices count from zero, so with
  // two slots [1] is the second, while [2] is past the end and [x] is no number; both give null
  // instead of falling back to the first.
  EXPECT_EQ(world.Find("Canvas/Slot"), first);
  EXPECT_EQ(world.Find("Canvas/Slot[1]/Letter"), second->child(0));
  EXPECT_EQ(world.Find("Canvas/Slot[2]"), nullptr);
  EXPECT_EQ(world.Find("Canvas/Slot[x]"), nullptr);
  EXPECT_EQ(second->child(0)->Path(), "Canvas/Slot[1]/Letter");
  EXPECT_EQ(world.FindWithTag("letter"), second->child(0));
  // Switching off the slot hides the letter below it as well, since both look-ups go by the state
  // of the ancestors. Passing true to Find includes inactive objects.
  second->SetActive(false);
  EXPECT_EQ(world.FindWithTag("letter"), nullptr);
  EXPECT_EQ(world.Find("Canvas/Slot[1]/Letter"), nullptr);
  EXPECT_NE(world.Find("Canvas/Slot[1]/Letter", true), nullptr);
}

TEST_F(ObjectFixture, LifecycleOrderThroughActivation) {
  Object* object = world.CreateObject("o");
  object->SetActive(false);
  // The label can be set after AddComponent because Awake is held back while the object is
  // inactive. On an active object the first entry would read "probe.Awake".
  object->AddComponent<Probe>()->label = "a";
  EXPECT_TRUE(calls.empty());  // an inactive object wakes nothing
  object->SetActive(true);
  world.Step();
  object->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable"}));
}

TEST_F(ObjectFixture, TemplateBuildsADeepTreeAndResolvesReferencesBeforeAwake) {
  Templates::SetSource([](const std::string& name) -> std::optional<Json> {
    if (name == "Pair") {
      // References are paths from the object holding the component: "B/C" gives an Object, while
      // "B" gives the Probe found on that object.
      return Json::parse(R"({"name": "Pair", "components": [{"type": "Probe", "label": "root", "target": "B/C", "peer": "B"}],
        "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}], "children": [{"name": "C"}]}]})");
    }
    // The name beside "template" replaces the template's own, so the nested copy of Pair is found
    // as "Inner".
    if (name == "Outer") return Json::parse(R"({"name": "Outer", "children": [{"template": "Pair", "name": "Inner"}]})");
    return std::nullopt;
  });
  Object* a = Templates::Instantiate("Pair");
  Object* b = Templates::Instantiate("Pair");
  ASSERT_TRUE(a && b);
  auto* probe = a->GetComponent<Probe>();
  EXPECT_EQ(probe->target.Get(), a->Find("B/C"));
  EXPECT_EQ(probe->peer.Get(), a->Find("B")->GetComponent<Probe>());
  // Equal paths in two copies must lead to different objects, each inside its own tree.
  EXPECT_NE(b->GetComponent<Probe>()->target.Get(), probe->target.Get());
  // The front entry proves two things: the root woke before its child's probe, and its target was
  // bound by then.
  EXPECT_EQ(calls.front(), "root.Awake+target");
  Object* outer = Templates::Instantiate("Outer");
  EXPECT_NE(outer->Find("Inner/B/C"), nullptr);
  EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

TEST_F(ObjectFixture, TemplateComponentSwitchedOffWakesButRunsOnlyOnceSwitchedOn) {
  Templates::SetSource([](const std::string& name) -> std::optional<Json> {
    // The object is active and just the component is off, which is why Awake runs while OnEnable
    // and Start wait for SetEnabled(true).
    return Json::parse(R"({"name": "Off", "components": [{"type": "Probe", "label": "off", "enabled": false}]})");
  });
  world.SetSceneBuilder([](int, Scene& scene) {
    return Templates::BuildScene(Json::parse(R"({"name": "S", "objects": [{"template": "Off"}]})"), scene, "scene");
  });
  world.LoadScene(1);
  world.Step();
  auto* probe = world.Find("Off")->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(calls, (std::vector<std::string>{"off.Awake"}));
  probe->SetEnabled(true);
  world.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"off.Awake", "off.OnEnable", "off.Start"}));
}

TEST_F(ObjectFixture, PersistentObjectsSurviveSceneChanges) {
  world.SetSceneBuilder([](int index, Scene& scene) {
    return Templates::BuildScene(Json::parse(R"({"name": "S", "objects": [{"name": "Fresh"}]})"), scene, "scene");
  });
  Object* kept = world.CreateObject("Kept");
  Ref<Object> dropped(world.CreateObject("Dropped"));
  world.DontDestroyOnLoad(kept);
  bool completed = false;
  // The load spans two steps: the callback has not run after the first and has after the second,
  // when the old scene's objects are gone too.
  world.LoadSceneAsync(1, [&] { completed = true; });
  world.Step();
  EXPECT_FALSE(completed);
  world.Step();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(world.Find("Kept"), kept);
  EXPECT_NE(world.Find("Fresh"), nullptr);
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
}

TEST(EventTest, SubscribeUnsubscribeAndRaiseWhileChanging) {
  Event<int> event;
  int sum = 0;
  // Declared ahead of the first handler, which captures it by reference and reads the real token
  // once the second subscription has filled it in.
  Event<int>::Token second = 0;
  event.Subscribe([&](int v) {
    sum += v;
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int v) { sum += 10 * v; });
  event(1);  // the removal takes effect for the next raise
  // The first handler adds 1 and removes the second, which still runs in this raise and adds 10.
  // The next raise adds just 1, and removing the same token again changes nothing.
  EXPECT_EQ(sum, 11);
  event(1);
  EXPECT_EQ(sum, 12);
  EXPECT_TRUE(event.HasSubscribers());
  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
