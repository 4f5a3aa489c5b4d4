/*
 * Places box colliders in a world and asks Physics2D which of them contain a canvas point.
 * Colliders are found without passing the world in, and results come top-most first, following the
 * object tree. The tests vary tree order, layers, active state and transforms, and finally load
 * colliders from a template.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;

namespace {

struct OverlapPointFixture : ::testing::Test {
  void SetUp() override { RectTransform::SetScreenRect({0, 0, 1000, 1000}); }

  // A 100 × 100 box whose pivot sits at canvas point `centre`.
  BoxCollider2D* Box(const char* name, Vec2 centre, Object* parent = nullptr) {
    Object* object = world.CreateObject(name, parent);
    object->rect().SetSizeDelta({100, 100});
    // The position is a canvas point even for a child, so parented boxes use the same coordinates
    // as roots.
    object->rect().SetPosition(centre);
    return object->AddComponent<BoxCollider2D>();
  }

  World world;
};

TEST_F(OverlapPointFixture, OverlappingCollidersGiveTheTopMostInTreeOrder) {
  BoxCollider2D* back = Box("back", {500, 500});
  BoxCollider2D* front = Box("front", {550, 500});
  // Across x, child spans 400 to 500, back 450 to 550 and front 500 to 600. They share only x =
  // 500, so finding all three there also shows that edges count as inside.
  BoxCollider2D* child = Box("child", {450, 500}, &back->gameObject());

  EXPECT_EQ(Physics2D::OverlapPoint({560, 500}), front);   // both roots hold it; front is later
  EXPECT_EQ(Physics2D::OverlapPoint({480, 500}), child);   // a child lies above its parent
  EXPECT_EQ(Physics2D::OverlapPoint({420, 500}), child);
  EXPECT_EQ(Physics2D::OverlapPoint({900, 900}), nullptr);
  const auto all = Physics2D::OverlapPointAll({500, 500});  // on the edge of all three
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], front);
  EXPECT_EQ(all[1], child);
  EXPECT_EQ(all[2], back);

  // As first sibling, front falls below back and its whole subtree, which leaves child on top.
  front->gameObject().SetAsFirstSibling();
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}), child);
}

TEST_F(OverlapPointFixture, LayerMaskSelectsLayers) {
  BoxCollider2D* onDefault = Box("default", {500, 500});
  BoxCollider2D* onFive = Box("five", {500, 500});
  onFive->SetLayer(5);

  // With no mask given, layer 5 is included, and the later sibling wins.
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}), onFive);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}, layers::Mask(layers::kDefault)), onDefault);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}, layers::Mask(5) | layers::Mask(7)), onFive);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}, layers::Mask(7)), nullptr);
}

TEST_F(OverlapPointFixture, InactiveDisabledAndDestroyedCollidersAreIgnored) {
  BoxCollider2D* bottom = Box("bottom", {500, 500});
  Object* holder = world.CreateObject("holder");
  BoxCollider2D* inParent = Box("inHolder", {500, 500}, holder);
  BoxCollider2D* disabled = Box("disabled", {500, 500});
  BoxCollider2D* doomed = Box("doomed", {500, 500});

  holder->SetActive(false);
  disabled->SetEnabled(false);
  world.Destroy(&doomed->gameObject());
  // The destroyed object is skipped at once, before EndFrame runs, so only the bottom box is left.
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}), bottom);

  holder->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 500}), inParent);
  world.EndFrame();
  // The two are bottom and inParent: the disabled collider still doesn't count.
  EXPECT_EQ(Physics2D::OverlapPointAll({500, 500}).size(), 2u);
}

TEST_F(OverlapPointFixture, RotatedScaledAndOffsetBoxes) {
  BoxCollider2D* box = Box("box", {500, 500});
  box->SetSize({200, 20});
  box->rect().SetRotation(90);  // now 20 wide and 200 tall
  struct Case { Vec2 point; bool inside; };
  // After the quarter turn the half extents are 10 across and 100 up, so 509 is inside, while 515
  // and 590 are not.
  for (const Case& c : {Case{{500, 590}, true}, Case{{500, 410}, true}, Case{{509, 500}, true},
                        Case{{590, 500}, false}, Case{{515, 500}, false}}) {
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == box, c.inside) << c.point.x << "," << c.point.y;
  }

  box->rect().SetRotation(45);
  box->SetSize({100, 100});
  EXPECT_EQ(Physics2D::OverlapPoint({500, 565}), box);  // the diamond reaches 70.7 up
  // At 45 degrees a point is inside when its x and y distances add up to at most 70.7; here they
  // give 45 + 45 = 90.
  EXPECT_EQ(Physics2D::OverlapPoint({545, 545}), nullptr);  // a corner of the unturned square

  box->rect().SetRotation(0);
  box->rect().SetLocalScale({2, 2, 1});
  box->SetOffset({50, 0});  // local units, so 100 canvas units right
  // Scale 2 doubles the size as well as the offset, so the box is 200 wide around x = 600 and
  // spans 500 to 700.
  EXPECT_EQ(Physics2D::OverlapPoint({690, 500}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({490, 500}), nullptr);
  // The collider's offset plays no part in this conversion: 500 - 50 * 2 = 400 on both axes.
  EXPECT_EQ(box->LocalToWorldPoint({-50, -50}), Vec2(400, 400));
}

TEST_F(OverlapPointFixture, TemplateFieldsAndSizeFollowingTheRect) {
  // Registration comes before Instantiate so that the type name "BoxCollider2D" in the template
  // can be resolved.
  RegisterPhysicsComponents();
  Templates::SetSource([](const std::string& name) -> std::optional<Json> {
    if (name != "Plank") return std::nullopt;
    return Json::parse(R"({"name": "Plank", "rect": {"size": [100, 60]}, "children": [
      {"name": "Sized", "components": [{"type": "BoxCollider2D", "size": [10, 10], "offset": [300, 0],
                                        "isTrigger": true, "layer": 3}]},
      {"name": "FromRect", "components": [{"type": "BoxCollider2D"}]}]})");
  });
  Object* plank = Templates::Instantiate("Plank");
  ASSERT_NE(plank, nullptr);
  auto* sized = plank->Find("Sized")->GetComponent<BoxCollider2D>();
  auto* fromRect = plank->Find("FromRect")->GetComponent<BoxCollider2D>();
  ASSERT_TRUE(sized && fromRect);
  EXPECT_EQ(sized->size(), Vec2(10, 10));
  EXPECT_EQ(sized->offset(), Vec2(300, 0));
  EXPECT_TRUE(sized->isTrigger());
  EXPECT_EQ(sized->layer(), 3);
  // This child names neither a rect nor a collider size, so it gets the default 100 by 100 and not
  // its parent's 100 by 60.
  EXPECT_EQ(fromRect->size(), Vec2(100, 100));
  plank->Find("FromRect")->rect().SetSizeDelta({40, 30});
  // A collider without a size of its own follows later changes to the rect.
  EXPECT_EQ(fromRect->size(), Vec2(40, 30));
  // The source is shared static state, so it is cleared to keep later tests from loading this
  // template.
  Templates::SetSource({});
}

}  // namespace
