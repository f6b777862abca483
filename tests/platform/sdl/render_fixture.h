#pragma once
// Small code-built scenes rendered offscreen at a low resolution, and pixel checks on the result.
// Skips when there is no display (CI runs the window tests under xvfb-run).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/shot_session.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "platform/world.h"

namespace cr::test {

/// A pixel as 0..255 channels.
struct Rgb {
  int r, g, b;
};

inline Rgb PixelAt(const RgbaImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(const RgbaImage& image, Vec2 at, Rgb expected, int tolerance = 12) {
  const Rgb got = PixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
  if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << at.x << ", " << at.y << ") is (" << got.r << ", " << got.g
                                       << ", " << got.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 108;
  static constexpr int kHeight = 192;

  RenderTest() : world(Config()) {
    InstallServices(world);
    InstallUi(world);
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  void SetUp() override {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "window tests need a display (" << why << "); run them under xvfb-run";
  }

  static WorldConfig Config() {
    WorldConfig config;
    config.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    return config;
  }

  /// A camera at `position` turned by `euler` degrees.
  Camera& AddCamera(Vec3 position, Vec3 euler) {
    GameObject& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.SetPosition(position);
    o.SetEulerAngles(euler);
    Camera& camera = o.AddComponent<Camera>();
    camera.backgroundColor = {0.0f, 0.0f, 0.5f, 1.0f};
    return camera;
  }
  DirectionalLight& AddLight(Vec3 euler) {
    GameObject& o = world.CreateObject("Sun");
    o.SetEulerAngles(euler);
    return o.AddComponent<DirectionalLight>();
  }
  const Material& AddMaterial(const std::string& name, Color color, Pattern pattern = Pattern::Plain,
                              Color secondary = Color(1.0f)) {
    return world.assets().AddMaterial({name, color, pattern, secondary});
  }
  MeshRenderer& AddMesh(Mesh mesh, Vec3 position, Vec3 scale, const Material& material) {
    GameObject& o = world.CreateObject("Mesh");
    o.SetPosition(position);
    o.SetLocalScale(scale);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(MaterialRef{&material});
    return renderer;
  }
  /// An image of `size` pixels centred `offset` from the screen's middle.
  Image& AddImage(Vec2 offset, Vec2 size, Color color) {
    GameObject& o = world.CreateObject("Image", canvas);
    auto& rect = o.AddComponent<UIRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    auto& image = o.AddComponent<Image>();
    image.SetColor(color);
    return image;
  }

  /// A session rendering at `width` x `height`; none (with a failure) when it cannot open.
  static std::unique_ptr<ShotSession> OpenSession(int width = kWidth, int height = kHeight, bool es = false) {
    ShotSession::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.es = es;
    std::string error;
    auto session = ShotSession::Open(settings, error);
    if (!session) ADD_FAILURE() << error;
    return session;
  }

  /// Steps one frame (so cameras, canvases and effects settle) and renders at `width` x `height`.
  RgbaImage Shot(int width = kWidth, int height = kHeight, bool es = false) {
    world.Step(1.0f / 60.0f);
    RgbaImage image;
    if (const auto session = OpenSession(width, height, es)) {
      session->Render(world);
      session->Read(image);
    }
    return image;
  }

  Vec2 Middle() const { return {kWidth * 0.5f, kHeight * 0.5f}; }

  World world;
  GameObject* canvas = nullptr;
};

}  // namespace cr::test
