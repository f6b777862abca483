// Event: subscription order and copies, removal of the last copy, subscriber lifetime, raise
// snapshots, nesting, threads, the observer report and allocation-free raises.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/world.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

// Writes "<label>.<method>" into a shared log for each handler call.
class Recorder : public Component {
 public:
  // The log is borrowed, not owned, and must outlive every call to a handler.
  Recorder(std::string label, std::vector<std::string>* log) : label_(std::move(label)), log_(log) {}
  void F() { log_->push_back(label_ + ".F"); }
  void G() { log_->push_back(label_ + ".G"); }
  void H() { log_->push_back(label_ + ".H"); }

 private:
  std::string label_;
  std::vector<std::string>* log_;
};

class EventTest : public ::testing::Test {
 protected:
  // The label serves as object name and as prefix in the log, and all recorders made here share
  // one log, so the order across them can be read from it.
  Recorder& Make(const std::string& label) {
    return world.CreateObject(label).AddComponent<Recorder>(label, &log);
  }
  std::vector<std::string> RaiseAndTake(Event& e) {
    // Cleared first, so the returned copy holds only what this raise wrote.
    log.clear();
    e.Raise();
    return log;
  }

  World world;
  std::vector<std::string> log;
  // Declared after world because it is built from it. Members are destroyed in reverse order, so
  // the event also goes before the world.
  Event event{world, "OnStart"};
};

using Log = std::vector<std::string>;

TEST_F(EventTest, RunsHandlersInSubscriptionOrderAndCopiesEachTime) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  EXPECT_EQ(RaiseAndTake(event), Log{}) << "no subscribers: nothing happens";
  event.Subscribe(&a, &Recorder::F);
  event.Subscribe(&b, &Recorder::G);
  event.Subscribe(&a, &Recorder::F);
  EXPECT_EQ(RaiseAndTake(event), (Log{"a.F", "b.G", "a.F"}));
  EXPECT_EQ(RaiseAndTake(event), (Log{"a.F", "b.G", "a.F"})) << "a raise does not consume the list";
}

TEST_F(EventTest, UnsubscribeTakesOutTheLastEqualCopyOnly) {
  struct Case {
    const char* what;
    const char* owner;
    void (Recorder::*method)();
    Log expected;
  };
  const Case cases[] = {
      {"last a.F goes, the first stays", "a", &Recorder::F, {"a.F", "b.G", "a.H", "b.F"}},
      {"b.F is b's own, a's copies stay", "b", &Recorder::F, {"a.F", "b.G", "a.F", "a.H"}},
      {"a never subscribed G", "a", &Recorder::G, {"a.F", "b.G", "a.F", "a.H", "b.F"}},
  };
  // Each case starts from the same list, a.F, b.G, a.F, a.H, b.F, in a world and log of its own.
  // Taking out a.F removes the third entry and leaves a.F, b.G, a.H, b.F.
  for (const Case& c : cases) {
    World w;
    Log out;
    Recorder& a = w.CreateObject("a").AddComponent<Recorder>("a", &out);
    Recorder& b = w.CreateObject("b").AddComponent<Recorder>("b", &out);
    Event e;
    e.Subscribe(&a, &Recorder::F);
    e.Subscribe(&b, &Recorder::G);
    e.Subscribe(&a, &Recorder::F);
    e.Subscribe(&a, &Recorder::H);
    e.Subscribe(&b, &Recorder::F);
    // An entry is equal only if both subscriber and method match. For a with G nothing matches,
    // although b did subscribe G, so all five entries stay.
    e.Unsubscribe(std::string(c.owner) == "a" ? &a : &b, c.method);
    e.Raise();
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST_F(EventTest, DestroyedSubscribersNeverRunAndAreDropped) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  GameObject& host = world.CreateObject("host");
  Recorder& c = host.AddComponent<Recorder>("c", &log);
  event.Subscribe(&a, &Recorder::F);
  event.Subscribe(&b, &Recorder::F);
  event.Subscribe(&c, &Recorder::F);
  event.Subscribe(&a, &Recorder::G);

  // This ends both of a's subscriptions, the first and the last in the list, so entries must go
  // from either end without disturbing b's.
  world.Destroy(a.gameObject());  // the object, with its component
  world.Destroy(c);               // the component alone; its object lives on
  world.Step(0.02f);
  EXPECT_EQ(RaiseAndTake(event), Log{"b.F"});
  // Four were subscribed and one is left: entries of dead subscribers are removed, not just
  // skipped.
  EXPECT_EQ(event.handlerCount(), 1u);

  // A new component may reuse a freed slot; the old subscription must not reach it.
  Recorder& d = Make("d");
  EXPECT_EQ(RaiseAndTake(event), Log{"b.F"});
  event.Subscribe(&d, &Recorder::H);
  EXPECT_EQ(RaiseAndTake(event), (Log{"b.F", "d.H"}));
}

// Subscribes or unsubscribes others from inside a raise.
class Meddler : public Component {
 public:
  Event* event = nullptr;
  Recorder* other = nullptr;
  std::vector<std::string>* log = nullptr;
  void AddOther() {
    log->push_back("add");
    event->Subscribe(other, &Recorder::G);
  }
  void RemoveOther() {
    log->push_back("remove");
    event->Unsubscribe(other, &Recorder::F);
  }
};

TEST_F(EventTest, ARaiseRunsTheListAsItWasWhenTheRaiseBegan) {
  Recorder& a = Make("a");
  Meddler& m = world.CreateObject("m").AddComponent<Meddler>();
  m.event = &event;
  m.other = &a;
  m.log = &log;
  event.Subscribe(&m, &Meddler::AddOther);
  event.Subscribe(&m, &Meddler::RemoveOther);
  event.Subscribe(&a, &Recorder::F);
  EXPECT_EQ(RaiseAndTake(event), (Log{"add", "remove", "a.F"}))
      << "a.G added during the raise waits; a.F removed during it still runs";
  // The first raise left add, remove and a.G in the list, and that is what runs now. The a.G added
  // by this second raise waits in its turn.
  EXPECT_EQ(RaiseAndTake(event), (Log{"add", "remove", "a.G"}));
}

// Raises its own event again from inside the handler, a fixed number of levels deep.
class Nester : public Component {
 public:
  Event* event = nullptr;
  Event* other = nullptr;
  std::vector<std::string>* log = nullptr;
  int depth = 0;
  void Enter() {
    log->push_back("enter " + std::to_string(depth));
    // The limit ends the recursion: the handler runs at depths 0, 1 and 2, and the last only logs.
    // Depth is raised before the nested calls and lowered after them, so each level finds its own
    // value again.
    if (depth < 2) {
      ++depth;
      event->Raise();
      other->Raise();
      --depth;
    }
    log->push_back("leave");
  }
};

TEST_F(EventTest, NestedRaisesEachRunTheirOwnSnapshot) {
  Recorder& a = Make("a");
  Event other;
  Nester& n = world.CreateObject("n").AddComponent<Nester>();
  n.event = &event;
  n.other = &other;
  n.log = &log;
  event.Subscribe(&n, &Nester::Enter);
  event.Subscribe(&a, &Recorder::F);
  other.Subscribe(&a, &Recorder::G);
  // Read from the inside out: the raise at depth 2 logs enter, leave and its own a.F, then `other`
  // adds a.G before depth 1 leaves. Each outer raise still goes on to its a.F, which would be lost
  // if a nested raise replaced the list being run.
  EXPECT_EQ(RaiseAndTake(event), (Log{"enter 0", "enter 1", "enter 2", "leave", "a.F", "a.G", "leave", "a.F", "a.G",
                                      "leave", "a.F"}));
}

// Counts calls without touching the heap, so raises can be checked for allocations.
class Counter : public Component {
 public:
  Event* event = nullptr;
  int calls = 0;
  bool inside = false;
  void Count() { ++calls; }
  void RaiseAgainOnce() {
    // Without this guard the handler would raise the event from within itself without end. With
    // it, each outer raise causes exactly one nested raise.
    if (inside) return;
    inside = true;
    event->Raise();
    inside = false;
  }
};

TEST_F(EventTest, SteadyStateRaisesAllocateNothingEvenWhenNested) {
  Counter& c = world.CreateObject("c").AddComponent<Counter>();
  c.event = &event;
  for (int i = 0; i < 16; ++i) event.Subscribe(&c, &Counter::Count);
  event.Subscribe(&c, &Counter::RaiseAgainOnce);
  event.Raise();  // warms both snapshot buffers
  // Taken after subscribing and after one full nested raise, so the list and the buffers have
  // already grown to the size they need.
  const auto before = test::AllocationCount();
  for (int i = 0; i < 100; ++i) event.Raise();
  EXPECT_EQ(test::AllocationCount(), before);
  // One warming raise plus 100 measured ones make 101. Each runs Count 16 times in itself and 16
  // in its nested raise, 3232 calls in total.
  EXPECT_EQ(c.calls, 101 * 16 * 2) << "each raise counts 16 times, and once more in its nested raise";
}

TEST_F(EventTest, SubscriptionsFromManyThreadsAreAllKept) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  Counter& c = world.CreateObject("c").AddComponent<Counter>();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) event.Subscribe(&c, &Counter::Count);
    });
  // All threads must be done before the raise: it then sees the complete list, and only this
  // thread touches the counter.
  for (std::thread& t : threads) t.join();
  event.Raise();
  EXPECT_EQ(c.calls, kThreads * kEach);
}

// Writes what the world reports into the handlers' log, so the order between them shows.
class EventLog : public WorldObserver {
 public:
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnEventRaised(std::string_view name, double time) override {
    // std::to_string writes six decimals, so a time of 0.25 appears as "0.250000" in the expected
    // log.
    log_->push_back(std::string(name) + "@" + std::to_string(time));
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(EventTest, NamedRaisesAreReportedToTheObserverBeforeHandlersRun) {
  EventLog observer(&log);
  Recorder& a = Make("a");
  event.Subscribe(&a, &Recorder::F);
  Event unnamed;
  unnamed.Subscribe(&a, &Recorder::G);

  // The log is not cleared after this, so this call accounts for the first a.F in the expected
  // list.
  event.Raise();  // no observer yet: nothing to tell, handlers still run
  world.SetObserver(&observer);
  world.Step(0.25f);
  Event empty{world, "OnFail"};
  empty.Raise();  // no subscribers, still reported
  event.Raise();
  // Has a subscriber but no name: a.G is logged without a report in front of it.
  unnamed.Raise();
  EXPECT_EQ(log, (Log{"a.F", "OnFail@0.250000", "OnStart@0.250000", "a.F", "a.G"}));
  // The observer is a local and ends with this test body, while the world belongs to the fixture
  // and lives longer, so it must let go of the pointer here.
  world.SetObserver(nullptr);
}

}  // namespace
}  // namespace cr
