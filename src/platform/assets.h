#pragma once
// Named assets that content refers to by name: materials and sprites.
#include <deque>
#include <string>
#include <string_view>

#include "platform/maths.h"

namespace cr {

/// Linear RGBA colour, each channel in [0, 1].
using Color = Vec4;

/// How a material's surface is painted: one colour, or a second colour laid over in a pattern.
enum class Pattern { Plain, Spotted, Patterned, FlagStripes, Rainbow };

struct Material {
  std::string name;
  Color color{1.0f};
  Pattern pattern = Pattern::Plain;
  Color secondary{1.0f};  ///< the pattern's second colour
};

struct Sprite {
  std::string name;
  Color color{1.0f};   ///< tint the sprite is drawn with before any image colour
  std::string shape;   ///< "rect", "circle", "rounded", "arrow", ... for the renderer
};

/// A reference to a material by name; `get()` is none when unset.
struct MaterialRef {
  const Material* material = nullptr;
  const Material* get() const { return material; }
  explicit operator bool() const { return material != nullptr; }
  friend bool operator==(const MaterialRef&, const MaterialRef&) = default;
};

struct SpriteRef {
  const Sprite* sprite = nullptr;
  const Sprite* get() const { return sprite; }
  explicit operator bool() const { return sprite != nullptr; }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

/// The world's assets. Entries keep their addresses for the life of the library.
class AssetLibrary {
 public:
  const Material& AddMaterial(Material m) { return materials_.emplace_back(std::move(m)); }
  const Sprite& AddSprite(Sprite s) { return sprites_.emplace_back(std::move(s)); }
  const Material* FindMaterial(std::string_view name) const {
    for (const auto& m : materials_)
      if (m.name == name) return &m;
    return nullptr;
  }
  const Sprite* FindSprite(std::string_view name) const {
    for (const auto& s : sprites_)
      if (s.name == name) return &s;
    return nullptr;
  }
  const std::deque<Material>& materials() const { return materials_; }
  const std::deque<Sprite>& sprites() const { return sprites_; }

 private:
  std::deque<Material> materials_;
  std::deque<Sprite> sprites_;
};

}  // namespace cr
