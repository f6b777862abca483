// Looking components up by kind: GetComponent and As answer as dynamic_cast does, for kinds
// made as themselves, kinds derived from others, interfaces and components handed over ready-made,
// also when the answer for a kind is asked again.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace cr {
namespace {

class Tappable {
 public:
  virtual ~Tappable() = default;
  virtual int taps() const = 0;
};

class Plain : public Component {};

class Base : public Component {};

class Derived final : public Base, public Tappable {
 public:
  int taps() const override { return 3; }
};

class OtherTappable final : public Component, public Tappable {
 public:
  int taps() const override { return 7; }
};

TEST(ComponentLookup, AnswersAsDynamicCastForEveryWayAComponentIsMade) {
  World world;
  GameObject& o = world.CreateObject("o");
  Component& plain = o.AddComponent<Plain>();
  Component& derived = o.AddComponent<Derived>();
  Component& handed = o.AddComponent(std::make_unique<Derived>());
  Component& other = o.AddComponent<OtherTappable>();

  // Twice over: the second round reads the answers remembered in the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (Component* c : {&plain, &derived, &handed, &other}) {
      EXPECT_EQ(c->As<Base>(), dynamic_cast<Base*>(c));
      EXPECT_EQ(c->As<Derived>(), dynamic_cast<Derived*>(c));
      EXPECT_EQ(c->As<Tappable>(), dynamic_cast<Tappable*>(c));
      EXPECT_EQ(c->As<Plain>(), dynamic_cast<Plain*>(c));
      EXPECT_EQ(std::as_const(*c).As<Tappable>(), dynamic_cast<const Tappable*>(c));
    }
    EXPECT_EQ(o.GetComponent<Base>(), &derived);
    EXPECT_EQ(o.GetComponent<Tappable>()->taps(), 3);
    std::vector<Tappable*> tappables;
    o.GetComponents(tappables);
    ASSERT_EQ(tappables.size(), 3u);
    EXPECT_EQ(tappables[2]->taps(), 7);
  }

  world.Destroy(derived);
  EXPECT_EQ(o.GetComponent<Base>(), &handed) << "a component being destroyed is passed over";
}

class Ticker : public System {};
class FastTicker final : public Ticker {
 public:
  int order() const override { return -1; }
};
class Drawer final : public System {};

// A kind's answer is remembered between asks: a system added later must still be found, and
// one that sorts ahead of an earlier match becomes the answer.
TEST(SystemLookup, AnswersAsTheFirstMatchInRunOrderAfterEverySystemAdded) {
  World world;
  EXPECT_EQ(world.GetSystem<Ticker>(), nullptr);
  EXPECT_EQ(world.GetSystem<Drawer>(), nullptr);
  System& ticker = world.AddSystem(std::make_unique<Ticker>());
  EXPECT_EQ(world.GetSystem<Ticker>(), &ticker);
  EXPECT_EQ(world.GetSystem<Ticker>(), &ticker) << "asked again";
  EXPECT_EQ(world.GetSystem<Drawer>(), nullptr);
  System& fast = world.AddSystem(std::make_unique<FastTicker>());
  EXPECT_EQ(world.GetSystem<Ticker>(), &fast) << "runs first, so it is the first match";
  EXPECT_EQ(world.GetSystem<FastTicker>(), &fast);
  System& drawer = world.AddSystem(std::make_unique<Drawer>());
  EXPECT_EQ(world.GetSystem<Drawer>(), &drawer);
  EXPECT_EQ(world.GetSystem<System>(), &fast);
}

}  // namespace
}  // namespace cr
