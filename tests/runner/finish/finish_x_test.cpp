// The multiplier row's edit-hook layout: which pins show, their labels and places, and where the
// VIP area goes.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui.h"
#include "platform/world.h"
#include "runner/finish/finish_x.h"

namespace cr {
namespace {

// Builds a multiplier row in a world of its own, so that a test can pick a type, call OnValidate
// directly and read back what the hook wrote. The constructor makes the whole tree that the tests
// look into: a root with the Finish_X, the pins under "XX" with a text and a model each, and the
// VIP area. The "?" labels and the area's z of -1 are markers that no laid-out row is expected to
// have, apart from the case where the area must stay put. No world step is taken, so the checks
// see the hook's work alone.
struct Row {
  World world;
  Finish_X* finish = nullptr;
  GameObject* pins = nullptr;
  GameObject* vipArea = nullptr;

  /// A row of `count` pins 10 units apart along z, starting at z = 100, labels unset.
  explicit Row(int count) {
    GameObject& root = world.CreateObject("FinishMultipliers");
    finish = &root.AddComponent<Finish_X>();
    pins = &world.CreateObject("XX", &root);
    for (int i = 0; i < count; ++i) {
      GameObject& pin = world.CreateObject("Pin" + std::to_string(i), pins);
      pin.SetPosition({0.0f, 0.0f, 100.0f + 10.0f * static_cast<float>(i)});
      world.CreateObject("X1", &pin).AddComponent<WorldText>().SetText("?");
      world.CreateObject("Pin_Finish_X", &pin);
    }
    vipArea = &world.CreateObject("VIP_Area", &root);
    vipArea->SetPosition({0.0f, 0.0f, -1.0f});
  }
  GameObject& pin(int i) const { return *pins->GetChild(i); }
  std::string label(int i) const { return pin(i).FindChild("X1")->GetComponent<WorldText>()->text(); }
};

struct LayoutCase {
  Finish_X::TransformType type;
  int shown;
  float vipAreaZ;  ///< -1: not moved
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.shown << " pins shown, VIP area at " << c.vipAreaZ; }

class FinishXLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FinishXLayout, ShowsPinsUpToTheMultiplierAndPutsTheVipArea40UnitsBeyondTheLast) {
  const LayoutCase c = GetParam();
  Row row(6);
  row.finish->type = c.type;
  row.finish->OnValidate();

  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("pin " + std::to_string(i));
    // Pins past the multiplier are hidden, yet their label and child offsets are checked below
    // just as for the shown ones.
    EXPECT_EQ(row.pin(i).activeSelf(), i < c.shown);
    EXPECT_EQ(row.label(i), "X " + std::to_string(i + 1));
    EXPECT_EQ(row.pin(i).FindChild("X1")->localPosition(), Vec3(0.0f, 0.0f, -0.4f));
    EXPECT_EQ(row.pin(i).FindChild("Pin_Finish_X")->localPosition(), Vec3(0.0f, 6.7f, 0.4f));
  }
  EXPECT_FLOAT_EQ(row.vipArea->position().z, c.vipAreaZ);
}

// Pins stand at z = 100, 110 and so on to 150. X3 ends at the third pin, 120, which gives 160; X5
// ends at 140, which gives 180. X10 asks for more pins than the row has, so all six show and the
// area keeps its -1.
INSTANTIATE_TEST_SUITE_P(SixPins, FinishXLayout,
                         ::testing::Values(LayoutCase{Finish_X::TransformType::X3, 3, 160.0f},
                                           LayoutCase{Finish_X::TransformType::X5, 5, 180.0f},
                                           LayoutCase{Finish_X::TransformType::X10, 6, -1.0f}));

TEST(FinishX, ChangingTheMultiplierAgainShowsPinsItHadHidden) {
  Row row(6);
  row.finish->type = Finish_X::TransformType::X2;
  row.finish->OnValidate();
  row.finish->type = Finish_X::TransformType::X4;
  row.finish->OnValidate();
  // The fourth pin was hidden by the X2 pass, so the hook has to switch pins on as well as off. It
  // stands at z = 130, which puts the area at 170.
  EXPECT_TRUE(row.pin(3).activeSelf());
  EXPECT_FALSE(row.pin(4).activeSelf());
  EXPECT_FLOAT_EQ(row.vipArea->position().z, 170.0f);
}

}  // namespace
}  // namespace cr
