// Trigger events: which pairs report, when enter, stay and exit arrive, who receives them, and
// delivery that survives handlers changing the scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/bullet/physics_fixture.h"
#include "support/code_scenes.h"

namespace cr::test {
namespace {

using Entries = std::vector<std::string>;

class TriggerEventsTest : public PhysicsTest {};

TEST_F(TriggerEventsTest, EnterOnceStayEachStepExitInTheStepAfterSeparation) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  GameObject& mover = Ball("mover", Vec3{-3.0f, 0.0f, 0.0f});
  Body(mover, true);
  EventLog& gateLog = Log(gate);
  EventLog& moverLog = Log(mover);

  struct Frame {
    float x;  // mover position during the step
    Entries gate;
    Entries mover;
  };
  const std::vector<Frame> frames = {
      {-3.0f, {}, {}},
      {-1.0f, {"Enter mover"}, {"Enter gate"}},
      {0.0f, {"Stay mover"}, {"Stay gate"}},
      {1.0f, {"Stay mover"}, {"Stay gate"}},
      {3.0f, {"Exit mover"}, {"Exit gate"}},
      {3.0f, {}, {}},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    mover.SetPosition(Vec3{frames[i].x, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(gateLog.Take(), frames[i].gate) << "frame " << i;
    EXPECT_EQ(moverLog.Take(), frames[i].mover) << "frame " << i;
  }
}

// A trigger ball against a box overlaps exactly where the ball reaches the box's surface, whose
// corners are rounded by the box's collision margin, whichever of the two was made first and
// whichever is the trigger.
TEST_F(TriggerEventsTest, ABallAndABoxOverlapWhereTheBallReachesTheBoxSurface) {
  struct Setup {
    const char* name;
    bool ballFirst;
    bool ballIsTrigger;
  };
  const std::vector<Setup> setups = {
      {"trigger ball made first", true, true},
      {"trigger ball made second", false, true},
      {"trigger box, ball made first", true, false},
      {"trigger box, ball made second", false, false},
  };
  struct Frame {
    Vec3 at;  // ball centre during the step, from the centre of the box (edge 2, ball radius 0.5)
    Entries entries;
  };
  const std::vector<Frame> frames = {
      {{-1.6f, 0.0f, 0.0f}, {}},
      {{-1.45f, 0.0f, 0.0f}, {"Enter box"}},
      {{0.0f, 0.2f, 0.0f}, {"Stay box"}},  // the centre inside the box
      {{1.45f, 0.0f, 0.0f}, {"Stay box"}},
      {{1.6f, 0.0f, 0.0f}, {"Exit box"}},
      {{1.4f, 1.4f, 0.0f}, {}},  // off the corner, inside the box's bounds widened by the radius
      {{1.3f, 1.3f, 0.0f}, {"Enter box"}},
  };
  std::vector<GameObject*> balls;
  std::vector<EventLog*> logs;
  for (std::size_t i = 0; i < setups.size(); ++i) {
    const Setup& s = setups[i];
    const Vec3 place{0.0f, 0.0f, 10.0f * static_cast<float>(i)};
    const auto makeBox = [&] { Box("box", place, Vec3{2.0f}, !s.ballIsTrigger); };
    if (!s.ballFirst) makeBox();
    GameObject& ball = Ball("ball", place + frames[0].at, 0.5f, s.ballIsTrigger);
    Body(ball, true);
    if (s.ballFirst) makeBox();
    balls.push_back(&ball);
    logs.push_back(&Log(ball));
  }
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (std::size_t i = 0; i < balls.size(); ++i)
      balls[i]->SetPosition(Vec3{0.0f, 0.0f, 10.0f * static_cast<float>(i)} + frames[f].at);
    Steps(1);
    for (std::size_t i = 0; i < balls.size(); ++i)
      EXPECT_EQ(logs[i]->Take(), frames[f].entries) << setups[i].name << ", frame " << f;
  }
}

// Two colliders that never move keep reporting while they overlap, and report the change when one
// of them is resized in place: against a box and against a ball, whichever is the trigger.
TEST_F(TriggerEventsTest, AStillPairReportsAsItsShapesGrowAndShrink) {
  struct Frame {
    float radius;  // of the ball, whose centre is 1.2 from the partner's
    Entries entries;
  };
  const std::vector<Frame> frames = {
      {0.5f, {"Enter partner"}}, {0.5f, {"Stay partner"}}, {0.5f, {"Stay partner"}},
      {0.1f, {"Exit partner"}},  {0.1f, {}},               {0.5f, {"Enter partner"}},
  };
  struct Setup {
    const char* name;
    bool partnerIsBox;
    bool ballIsTrigger;
  };
  const std::vector<Setup> setups = {
      {"trigger ball, box", true, true},
      {"ball, trigger box", true, false},
      {"trigger ball, ball", false, true},
      {"ball, trigger ball", false, false},
  };
  std::vector<SphereCollider*> balls;
  std::vector<EventLog*> logs;
  for (std::size_t i = 0; i < setups.size(); ++i) {
    const Setup& s = setups[i];
    const Vec3 place{0.0f, 0.0f, 10.0f * static_cast<float>(i)};
    // The box's face, or the ball's surface, is 1.0 from its centre.
    if (s.partnerIsBox) Box("partner", place, Vec3{2.0f}, !s.ballIsTrigger);
    else Ball("partner", place, 1.0f, !s.ballIsTrigger);
    GameObject& ball = Ball("ball", place + Vec3{1.2f, 0.0f, 0.0f}, frames[0].radius, s.ballIsTrigger);
    Body(ball, true);
    balls.push_back(ball.GetComponent<SphereCollider>());
    logs.push_back(&Log(ball));
  }
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (SphereCollider* ball : balls) ball->radius = frames[f].radius;
    Steps(1);
    for (std::size_t i = 0; i < balls.size(); ++i)
      EXPECT_EQ(logs[i]->Take(), frames[f].entries) << setups[i].name << ", frame " << f;
  }
}

// Objects are carried past a partner that has rested for many steps: only the carrier's parent
// moves, some steps less than the bounds' slack, some far more. Enter, stay and exit arrive at the
// step the shapes start and stop overlapping, whichever side is the trigger, owns the body or
// moves.
TEST_F(TriggerEventsTest, ACarriedColliderEntersAndExitsARestingOneAtTheStepItOverlaps) {
  struct Case {
    const char* name;
    std::function<void(GameObject& carried)> carried;  // a ball of radius 0.5 under the carrier
    std::function<void(GameObject& resting)> resting;  // a box of edge 2 at the origin
  };
  const auto trigger = [](GameObject& o) {
    if (auto* ball = o.GetComponent<SphereCollider>()) ball->isTrigger = true;
    if (auto* box = o.GetComponent<BoxCollider>()) box->isTrigger = true;
  };
  const auto kinematic = [](GameObject& o) { o.AddComponent<Rigidbody>().isKinematic = true; };
  const auto triggerOfBody = [&](GameObject& o) {
    trigger(o);
    kinematic(o);
  };
  const auto nothing = [](GameObject&) {};
  const std::vector<Case> cases = {
      {"static trigger carried past a resting body", trigger, kinematic},
      {"body carried past a resting static trigger", kinematic, trigger},
      {"static solid carried past a resting trigger of a body", nothing, triggerOfBody},
      {"trigger of a body carried past a resting static solid", triggerOfBody, nothing},
  };
  struct Frame {
    // The carrier's position during the step; the shapes overlap while |x| < 1.5. The exits are
    // placed well clear of the box: Bullet keeps the last step's contact through a small parting.
    float x;
    bool overlapping;
  };
  const std::vector<Frame> frames = {
      {-3.0f, false}, {-1.56f, false}, {-1.53f, false}, {-1.47f, true}, {-1.44f, true}, {0.2f, true},
      {1.47f, true},  {1.7f, false},   {1.66f, false},  {1.47f, true},  {6.0f, false}, {-1.4f, true},
  };
  for (const Case& c : cases) {
    World w;
    InstallPhysics(w);
    GameObject& resting = w.CreateObject("resting");
    resting.AddComponent<BoxCollider>().size = Vec3{2.0f};
    c.resting(resting);
    EventLog& log = resting.AddComponent<EventLog>();
    GameObject& carrier = w.CreateObject("carrier");
    carrier.SetPosition(Vec3{-10.0f, 0.0f, 0.0f});
    GameObject& carried = w.CreateObject("carried", &carrier);
    carried.AddComponent<SphereCollider>().radius = 0.5f;
    c.carried(carried);
    for (int i = 0; i < 10; ++i) w.Step(kStep);
    bool was = false;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      carrier.SetPosition(Vec3{frames[f].x, 0.0f, 0.0f});
      w.Step(kStep);
      const bool now = frames[f].overlapping;
      const Entries expected = now ? Entries{was ? "Stay carried" : "Enter carried"}
                                   : was ? Entries{"Exit carried"} : Entries{};
      EXPECT_EQ(log.Take(), expected) << c.name << ", frame " << f;
      was = now;
    }
  }
}

// A moving trigger's broadphase bounds reach ahead of it, so steps shorter than that reach leave
// them as they are: the pair must still be found at the step the shapes first overlap, from
// whichever side the trigger comes, and the shapes parting far must still end it.
TEST_F(TriggerEventsTest, ATriggerComingInShortStepsEntersAtTheStepItOverlaps) {
  struct Case {
    const char* name;
    Vec3 way;       // the trigger's heading, toward the box at the origin
    bool ofABody;   // a trigger of a kinematic body against a static box, else a static trigger
  };
  const std::vector<Case> cases = {
      {"along +x", Vec3{1.0f, 0.0f, 0.0f}, false}, {"along -x", Vec3{-1.0f, 0.0f, 0.0f}, true},
      {"along +z", Vec3{0.0f, 0.0f, 1.0f}, true},  {"falling", Vec3{0.0f, -1.0f, 0.0f}, false},
  };
  // A ball of radius 0.5 overlaps the box of edge 2 while its centre is nearer than 1.5; the
  // ball starts 3.05 away and comes 0.1 a step, so it overlaps from step 16 on.
  constexpr int kFirstOverlap = 16;
  for (const Case& c : cases) {
    World w;
    InstallPhysics(w);
    GameObject& box = w.CreateObject("box");
    box.AddComponent<BoxCollider>().size = Vec3{2.0f};
    if (!c.ofABody) box.AddComponent<Rigidbody>().isKinematic = true;
    EventLog& log = box.AddComponent<EventLog>();
    GameObject& ball = w.CreateObject("ball");
    ball.SetPosition(-3.05f * c.way);
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    sphere.isTrigger = true;
    if (c.ofABody) ball.AddComponent<Rigidbody>().isKinematic = true;
    for (int k = 0; k <= kFirstOverlap + 2; ++k) {
      ball.SetPosition((0.1f * static_cast<float>(k) - 3.05f) * c.way);
      w.Step(kStep);
      const Entries expected = k < kFirstOverlap    ? Entries{}
                               : k == kFirstOverlap ? Entries{"Enter ball"}
                                                    : Entries{"Stay ball"};
      EXPECT_EQ(log.Take(), expected) << c.name << ", step " << k;
    }
    ball.SetPosition(-3.05f * c.way);
    w.Step(kStep);
    EXPECT_EQ(log.Take(), Entries{"Exit ball"}) << c.name;
  }
}

TEST_F(TriggerEventsTest, StayArrivesOncePerStepWhenAFrameRunsSeveralSteps) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  Body(Ball("mover", Vec3{0.0f}), true);
  EventLog& log = Log(gate);
  world.Step(kStep * 3.0f);
  EXPECT_EQ(log.Take(), (Entries{"Enter mover", "Stay mover", "Stay mover"}));
}

// Each pair's events name its own sides when one pair ends as another begins, and when a pair
// begins in the step after another ended.
TEST_F(TriggerEventsTest, PairsEndingAndBeginningTogetherNameTheirOwnSides) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  GameObject& a = Ball("a", Vec3{0.0f});
  GameObject& b = Ball("b", Vec3{-5.0f, 0.0f, 0.0f});
  GameObject& c = Ball("c", Vec3{0.0f, 0.0f, 5.0f});
  for (GameObject* ball : {&a, &b, &c}) Body(*ball, true);
  EventLog& gateLog = Log(gate);
  EventLog& aLog = Log(a);
  EventLog& bLog = Log(b);
  EventLog& cLog = Log(c);
  Steps(1);
  ASSERT_EQ(gateLog.Take(), Entries{"Enter a"});
  aLog.Take();

  a.SetPosition(Vec3{5.0f, 0.0f, 0.0f});
  b.SetPosition(Vec3{0.0f});
  Steps(1);
  EXPECT_EQ(gateLog.Take(), (Entries{"Exit a", "Enter b"}));
  EXPECT_EQ(aLog.Take(), Entries{"Exit gate"});
  EXPECT_EQ(bLog.Take(), Entries{"Enter gate"});

  c.SetPosition(Vec3{0.0f, 0.5f, 0.0f});
  Steps(1);
  EXPECT_EQ(gateLog.Take(), (Entries{"Stay b", "Enter c"}));
  EXPECT_EQ(bLog.Take(), Entries{"Stay gate"});
  EXPECT_EQ(cLog.Take(), Entries{"Enter gate"});
  EXPECT_EQ(aLog.Take(), Entries{});
}

TEST_F(TriggerEventsTest, NoExitWhenAColliderGoesAwayInside) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& gate, GameObject& mover)> leave;
  };
  const std::vector<Case> cases = {
      {"gate collider disabled",
       [](World&, GameObject& g, GameObject&) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"mover collider disabled",
       [](World&, GameObject&, GameObject& m) { m.GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"mover deactivated", [](World&, GameObject&, GameObject& m) { m.SetActive(false); }},
      {"mover destroyed", [](World& w, GameObject&, GameObject& m) { w.Destroy(m); }},
      {"mover collider destroyed",
       [](World& w, GameObject&, GameObject& m) { w.Destroy(*m.GetComponent<SphereCollider>()); }},
  };
  for (const Case& c : cases) {
    World w;
    InstallPhysics(w);
    GameObject& gate = w.CreateObject("gate");
    gate.AddComponent<BoxCollider>().isTrigger = true;
    EventLog& log = gate.AddComponent<EventLog>();
    GameObject& mover = w.CreateObject("mover");
    mover.AddComponent<SphereCollider>();
    mover.AddComponent<Rigidbody>().isKinematic = true;
    w.Step(kStep);
    w.Step(kStep);
    ASSERT_EQ(log.Take(), (Entries{"Enter mover", "Stay mover"})) << c.name;
    c.leave(w, gate, mover);
    for (int i = 0; i < 3; ++i) w.Step(kStep);
    EXPECT_EQ(log.Take(), Entries{}) << c.name;
  }
}

TEST_F(TriggerEventsTest, ReenablingInsideEntersAgain) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  GameObject& mover = Ball("mover", Vec3{0.0f});
  Body(mover, true);
  EventLog& log = Log(gate);
  Steps(1);
  mover.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(1);
  mover.GetComponent<SphereCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log.Take(), (Entries{"Enter mover", "Enter mover"}));
}

TEST_F(TriggerEventsTest, APairReportsOnlyWithATriggerAndABody) {
  struct Case {
    const char* name;
    bool gateIsTrigger;
    std::function<void(GameObject& other)> build;
    bool reports;
  };
  const std::vector<Case> cases = {
      {"static solid", true, [](GameObject& o) { o.AddComponent<SphereCollider>(); }, false},
      {"static trigger", true, [](GameObject& o) { o.AddComponent<SphereCollider>().isTrigger = true; }, false},
      {"kinematic body", true,
       [](GameObject& o) {
         o.AddComponent<SphereCollider>();
         o.AddComponent<Rigidbody>().isKinematic = true;
       },
       true},
      {"dynamic body", true,
       [](GameObject& o) {
         o.AddComponent<SphereCollider>();
         o.AddComponent<Rigidbody>().useGravity = false;
       },
       true},
      {"character controller", true, [](GameObject& o) { o.AddComponent<CharacterController>(); }, true},
      {"trigger of a body", true,
       [](GameObject& o) {
         o.AddComponent<SphereCollider>().isTrigger = true;
         o.AddComponent<Rigidbody>().isKinematic = true;
       },
       true},
      {"body trigger against a static solid", false,
       [](GameObject& o) {
         o.AddComponent<SphereCollider>().isTrigger = true;
         o.AddComponent<Rigidbody>().isKinematic = true;
       },
       true},
      {"kinematic body against a static solid", false,
       [](GameObject& o) {
         o.AddComponent<SphereCollider>();
         o.AddComponent<Rigidbody>().isKinematic = true;
       },
       false},
  };
  for (const Case& c : cases) {
    World w;
    InstallPhysics(w);
    GameObject& gate = w.CreateObject("gate");
    gate.AddComponent<BoxCollider>().isTrigger = c.gateIsTrigger;
    EventLog& log = gate.AddComponent<EventLog>();
    c.build(w.CreateObject("other"));
    w.Step(kStep);
    EXPECT_EQ(log.Count("Enter other"), c.reports ? 1 : 0) << c.name;
  }
}

TEST_F(TriggerEventsTest, AChildTriggerOfABodyReportsToItsObjectAndTheBodysObject) {
  GameObject& cart = world.CreateObject("cart");
  cart.SetPosition(Vec3{10.0f, 0.0f, 0.0f});
  Body(cart, true);
  GameObject& sensor = world.CreateObject("sensor", &cart);
  sensor.AddComponent<SphereCollider>().isTrigger = true;
  GameObject& crate = Box("crate", Vec3{10.0f, 0.0f, 0.0f});
  EventLog& cartLog = Log(cart);
  EventLog& sensorLog = Log(sensor);
  EventLog& crateLog = Log(crate);
  Steps(1);
  EXPECT_EQ(cartLog.Take(), Entries{"Enter crate"});
  EXPECT_EQ(sensorLog.Take(), Entries{"Enter crate"});
  EXPECT_EQ(crateLog.Take(), Entries{"Enter sensor"});
}

// A trigger that stays inside a crate while it is moved from one cart's body to another's reports
// from then on to the cart it is under.
TEST_F(TriggerEventsTest, ATouchingTriggerMovedToAnotherBodyReportsToThatBody) {
  GameObject& cartA = world.CreateObject("cartA");
  Body(cartA, true);
  GameObject& cartB = world.CreateObject("cartB");
  Body(cartB, true);
  GameObject& sensor = world.CreateObject("sensor", &cartA);
  sensor.AddComponent<SphereCollider>().isTrigger = true;
  Box("crate", Vec3{0.0f});
  EventLog& logA = Log(cartA);
  EventLog& logB = Log(cartB);
  Steps(2);
  EXPECT_EQ(logA.Take(), (Entries{"Enter crate", "Stay crate"}));
  sensor.SetParent(&cartB);
  Steps(1);
  EXPECT_EQ(logA.Take(), Entries{});
  EXPECT_EQ(logB.Take(), Entries{"Stay crate"});
}

TEST_F(TriggerEventsTest, AnEventNamesTheCompoundChildThatOverlaps) {
  GameObject& cart = world.CreateObject("cart");
  Body(cart, false, false);
  for (const char* name : {"left", "right"}) {
    GameObject& wheel = world.CreateObject(name, &cart);
    wheel.SetLocalPosition(Vec3{name[0] == 'l' ? -2.0f : 2.0f, 0.0f, 0.0f});
    wheel.AddComponent<SphereCollider>();
  }
  GameObject& zone = Box("zone", Vec3{2.0f, 0.0f, 0.0f}, Vec3{1.0f}, true);
  EventLog& zoneLog = Log(zone);
  EventLog& cartLog = Log(cart);
  Steps(1);
  EXPECT_EQ(zoneLog.Take(), Entries{"Enter right"});
  EXPECT_EQ(cartLog.Take(), Entries{"Enter zone"});
}

TEST_F(TriggerEventsTest, OnlyEnabledComponentsReceive) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  Body(Ball("mover", Vec3{0.0f}), true);
  EventLog& listening = Log(gate);
  EventLog& muted = Log(gate);
  muted.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(listening.Count("Enter mover"), 1);
  EXPECT_TRUE(muted.entries.empty());
}

// A kind whose handlers all come from its base, and one that keeps its only handler private.
class InheritedLog final : public EventLog {};

class PrivateStayCounter final : public Component {
 public:
  int stays = 0;

 private:
  void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};

TEST_F(TriggerEventsTest, KindsReceiveTheHandlersTheyInheritOrKeepPrivate) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  GameObject& mover = Ball("mover", Vec3{0.0f});
  Body(mover, true);
  auto& inherited = gate.AddComponent<InheritedLog>();
  auto& counter = gate.AddComponent<PrivateStayCounter>();
  Steps(3);
  mover.SetPosition(Vec3{5.0f, 0.0f, 0.0f});
  Steps(1);
  const Entries expected{"Enter mover", "Stay mover", "Stay mover", "Exit mover"};
  EXPECT_EQ(inherited.Take(), expected);
  EXPECT_EQ(counter.stays, 2);
}

// Destroys whatever enters and, the first time, brings a new body into the trigger.
class Eater : public Component {
 public:
  explicit Eater(Entries& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_.push_back("eat " + other.gameObject().name());
    world().Destroy(other.gameObject());
    if (spawned_) return;
    spawned_ = true;
    GameObject& spawn = world().CreateObject("spawn");
    spawn.AddComponent<SphereCollider>();
    spawn.AddComponent<Rigidbody>().isKinematic = true;
  }

 private:
  Entries& log_;
  bool spawned_ = false;
};

// Writes what it hears into a log that outlives its object.
class Witness : public Component {
 public:
  explicit Witness(Entries& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  Entries& log_;
};

TEST_F(TriggerEventsTest, HandlersMayDestroyObjectsAndCreateColliders) {
  Entries log;
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  gate.AddComponent<Eater>(log);
  gate.AddComponent<Witness>(log);
  for (const char* name : {"a", "b"}) {
    GameObject& mover = Ball(name, Vec3{0.0f});
    Body(mover, true);
    mover.AddComponent<Witness>(log);
  }
  Steps(1);
  // The eaten movers hear nothing more once destroyed; the spawn joins at the next step.
  EXPECT_EQ(log, (Entries{"eat a", "gate enter a", "eat b", "gate enter b"}));
  log.clear();
  Steps(3);
  EXPECT_EQ(log, (Entries{"eat spawn", "gate enter spawn"}));
}

// Deactivates its own object on the first enter.
class Switch : public Component {
 public:
  void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerEventsTest, AHandlerDeactivatingItsObjectStopsTheRestOfItsDelivery) {
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  gate.AddComponent<Switch>();
  EventLog& after = Log(gate);
  GameObject& mover = Ball("mover", Vec3{0.0f});
  Body(mover, true);
  EventLog& moverLog = Log(mover);
  Steps(2);
  EXPECT_TRUE(after.entries.empty());
  EXPECT_EQ(moverLog.Take(), Entries{"Enter gate"});
}

// On its object's first enter, gives `target` a log of every trigger event it hears from then on.
class LogGiver : public Component {
 public:
  LogGiver(GameObject& target, EventLog*& log) : target_(target), log_(log) {}
  void OnTriggerEnter(Collider&) override {
    if (log_ == nullptr) log_ = &target_.AddComponent<EventLog>();
  }

 private:
  GameObject& target_;
  EventLog*& log_;
};

// Stays go only to components that handle them; one added in play, even by a handler earlier in
// the same step's delivery, hears the stays of pairs that were touching long before.
TEST_F(TriggerEventsTest, AStayHandlerAddedInPlayHearsPairsAlreadyTouching) {
  EventLog* gateLog = nullptr;
  GameObject& gate = Box("gate", Vec3{0.0f}, Vec3{2.0f}, true);
  // Made before the mover, so its pair with the gate is delivered before the mover's.
  GameObject& newcomer = Ball("newcomer", Vec3{-5.0f, 0.0f, 0.0f});
  Body(newcomer, true);
  newcomer.AddComponent<LogGiver>(gate, gateLog);
  GameObject& mover = Ball("mover", Vec3{0.0f});
  Body(mover, true);
  Steps(3);
  ASSERT_EQ(gateLog, nullptr);
  newcomer.SetPosition(Vec3{0.5f, 0.0f, 0.0f});
  Steps(1);
  ASSERT_NE(gateLog, nullptr);
  EXPECT_EQ(gateLog->Take(), Entries{"Stay mover"});
  Steps(1);
  EXPECT_EQ(gateLog->Take(), (Entries{"Stay newcomer", "Stay mover"}));
}

// Notes its Start and the trigger events it hears, as a component that finds its collaborators
// in Start and uses them in its trigger callbacks does.
class StartWitness : public Component {
 public:
  explicit StartWitness(Entries& log) : log_(log) {}
  void Start() override { log_.push_back(gameObject().name() + " start"); }
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject().name() + " enter " + other.gameObject().name());
  }

 private:
  Entries& log_;
};

TEST_F(TriggerEventsTest, ObjectsLoadedTouchingATriggerHaveStartedBeforeTheFirstEnter) {
  Entries log;
  CodeScenes scenes({[](World&) {},
                     [&](World& w) {
                       GameObject& gate = w.CreateObject("gate");
                       gate.AddComponent<BoxCollider>().isTrigger = true;
                       gate.AddComponent<StartWitness>(log);
                       GameObject& item = w.CreateObject("item");
                       item.AddComponent<SphereCollider>();
                       item.AddComponent<Rigidbody>().isKinematic = true;
                       item.AddComponent<StartWitness>(log);
                     }});
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  world.LoadScene(1);  // as the game does: the load runs at the end of this frame
  Steps(1);
  EXPECT_TRUE(log.empty());
  Steps(1);  // the loaded objects' first frame, with one physics step due
  EXPECT_EQ(log, (Entries{"gate start", "item start", "gate enter item", "item enter gate"}));
}

}  // namespace
}  // namespace cr::test
