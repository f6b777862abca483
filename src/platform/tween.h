#pragma once
// Tweens: values animated over time with an ease, advanced once per frame.
namespace cr {
class World;
class Tweens {
 public:
  explicit Tweens(World& world) : world_(world) {}
  void Advance(float dt);

 private:
  World& world_;
};
}  // namespace cr
