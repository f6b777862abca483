// UI components placed by content files: fields by name, layout applied by the edit hook, and
// copies placed by Instantiate left where they were put.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/content.h"
#include "platform/registry.h"
#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

// Runs UI components through the content pipeline, from JSON files on disk to live objects. SetUp
// writes a build list, one sprite and a Coin template into a temporary folder and registers the UI
// kinds. LoadScene then adds the scene file, loads the folder and has the world build scene 0. The
// registry has to be filled before that load, because Load is handed it along with the files. The
// first test reads the registry alone; the others load a scene and measure the objects in screen
// pixels.
class UiContentTest : public UiTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the test name does the
    // same for tests within one process, so no test loads or deletes another's files.
    dir = std::filesystem::temp_directory_path() /
          ("chainrun_ui_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    // The list already names scenes/ui.json, which does not exist until LoadScene writes it, so a
    // test must go through LoadScene before it can load anything.
    Write("build.json", R"({"scenes": ["scenes/ui.json"], "templates": ["templates"], "sprites": "sprites.json"})");
    Write("sprites.json", R"({"Coin": {"color": "#FFD54F", "shape": "circle"}})");
    Write("templates/coin.json", R"({"name": "Coin", "components": [
        {"type": "UIRect", "sizeDelta": [30, 30], "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [15, 15]},
        {"type": "Image", "sprite": "Coin"}]})");
    RegisterUiComponents(registry);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary, so it is flushed and closed at the end of the statement and a Load
  // right after sees the whole text. Writing the same file again replaces it.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
  // Takes the objects as bare JSON, without the surrounding array. The ASSERT macros in here
  // return from this helper alone, so a failed load is reported but the calling test still goes
  // on.
  void LoadScene(const std::string& objects) {
    Write("scenes/ui.json", "{\"objects\": [" + objects + "]}");
    std::vector<ContentError> errors;
    ASSERT_TRUE(content.Load(dir.string(), registry, world.assets(), errors))
        << (errors.empty() ? "" : errors.front().ToString());
    world.SetSceneSource(&content);
    world.LoadSceneNow(0);
    // Loading and building report separately: errors holds what Load found, buildErrors what went
    // wrong while the scene's objects were made.
    ASSERT_TRUE(content.buildErrors().empty()) << content.buildErrors().front().ToString();
  }

  std::filesystem::path dir;
  Registry registry;
  Content content;
};

TEST_F(UiContentTest, EveryKindIsDeclaredWithItsFields) {
  // The order of the names matters, since the loop compares by index. Canvas, for example, must
  // have exactly three fields: enabled, mode, sortOrder.
  const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
      {"Canvas", {"mode", "sortOrder"}},
      {"UIRect", {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
      {"Image", {"color", "raycastTarget", "sprite", "imageType", "fillAmount", "fillMethod", "fillOrigin", "fillClockwise"}},
      {"RoundedImage", {"color", "raycastTarget", "fillAmount", "cornerRadius"}},
      {"Text", {"color", "raycastTarget", "text", "fontSize", "alignment"}},
      {"WorldText", {"text", "size", "color", "alignment", "faceCamera"}},
      {"Button", {"interactable", "colors", "fadeDuration", "pressedScale", "tapSound", "targetGraphic"}},
      {"FloatingJoystick", {"handleRange", "deadZone", "axisOptions", "snapX", "snapY", "background", "handle"}},
  };
  for (const auto& [name, fields] : kinds) {
    SCOPED_TRACE(name);
    const ComponentKind* kind = registry.Find(name);
    ASSERT_NE(kind, nullptr);
    // Every kind starts with the registry's own "enabled" field.
    std::vector<std::string> expected{"enabled"};
    expected.insert(expected.end(), fields.begin(), fields.end());
    // Stops the test on a length mismatch, because the loop below indexes kind->fields by the
    // expected length.
    ASSERT_EQ(kind->fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(kind->fields[i].name, expected[i]);
  }
}

TEST_F(UiContentTest, AScreenFromAFileIsLaidOutAndTakesTaps) {
  LoadScene(R"({"name": "UI", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
      {"name": "Upgrade1", "position": [0, 0, 3], "components": [
        {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "sizeDelta": [120, 60], "anchoredPosition": [-20, -20]},
        {"type": "Image", "color": [1, 1, 1, 0.6], "fillAmount": 1.5, "imageType": "Filled", "fillMethod": "Radial360"},
        {"type": "Button", "colors": {"pressed": [1, 1, 1, 1]}, "targetGraphic": "./Image"}],
       "children": [{"name": "Image", "components": [{"type": "Image"}]},
                    {"name": "Level", "components": [{"type": "Text", "text": "LVL 1", "alignment": "UpperLeft"}]}]}]})");
  GameObject* upgrade = world.Find("Upgrade1");
  ASSERT_NE(upgrade, nullptr);
  const auto corners = WorldCorners(*upgrade);
  // The parent is 540 x 960 and both anchors sit at its top right corner. With the pivot at the
  // rect's own top right, the offset of -20 puts that corner at (520, 940), and the size of 120 x
  // 60 puts the opposite one at (400, 880).
  EXPECT_EQ(Vec2(corners[0]), Vec2(400.0f, 880.0f));
  EXPECT_EQ(Vec2(corners[2]), Vec2(520.0f, 940.0f));
  // Layout decides x and y, but the z given in the file survives it.
  EXPECT_FLOAT_EQ(upgrade->localPosition().z, 3.0f);

  auto* image = upgrade->GetComponent<Image>();
  // The file says 1.5; the value is clamped to 1 on its way in.
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->fillMethod(), FillMethod::Radial360);
  auto* button = upgrade->GetComponent<Button>();
  EXPECT_EQ(button->colors().pressed, Color(1.0f));
  // The file names just the pressed colour, so the others must keep their defaults.
  EXPECT_EQ(button->colors().normal, ButtonColors{}.normal);
  // The button's own object also has an Image, so this tells the child named by the path "./Image"
  // from the component next to the button.
  EXPECT_EQ(button->targetGraphic(), upgrade->FindChild("Image")->GetComponent<Image>());
  EXPECT_EQ(upgrade->FindChild("Level")->GetComponent<Text>()->alignment(), TextAlignment::UpperLeft);

  int clicks = 0;
  CountClicks(*button, clicks);
  Tap({450.0f, 900.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiContentTest, ACopyPutSomewhereStaysThereAndACopyUnderAParentIsLaidOutInIt) {
  LoadScene(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [{"name": "Wallet"}]})");
  const Prefab* coin = world.FindPrefab("Coin");
  ASSERT_NE(coin, nullptr);
  // Given an explicit position, the copy must not be moved to the template's anchoredPosition of
  // (15, 15).
  GameObject& flying = world.Instantiate(*coin, {100.0f, 200.0f, 0.0f}, kIdentityRotation, world.Find("UI"));
  EXPECT_EQ(Vec2(flying.position()), Vec2(100.0f, 200.0f));

  GameObject& pooled = world.Instantiate(*coin, world.Find("Wallet"));  // Wallet: 100 px at the middle
  const auto corners = WorldCorners(pooled);
  // Wallet spans 220 to 320 across and 430 to 530 up. The coin is anchored to its lower left
  // corner with its centre 15 px in, at (235, 445), so its 30 px box runs from (220, 430) to (250,
  // 460).
  EXPECT_EQ(Vec2(corners[0]), Vec2(220.0f, 430.0f));
  EXPECT_EQ(Vec2(corners[2]), Vec2(250.0f, 460.0f));
}

}  // namespace
}  // namespace cr::test
