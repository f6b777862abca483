// Whether a window can open, with the reason when not. Runs with or without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/window.h"
#include "platform/world.h"

namespace cr {
namespace {

/// Sets (or, with none, removes) environment variables for one test, restoring them after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string at once, because the pointer from getenv may become
    // invalid when the variable is changed below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty string, so it is removed again.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly over a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DisplayAvailableTest, WithoutADisplayTheReasonNamesTheVariables) {
  const ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  // SDL takes its video driver from this variable when it is set, so it is cleared to let the
  // display variables alone decide.
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  std::string why;
  EXPECT_FALSE(DisplayAvailable(why));
  EXPECT_EQ(why, "no display: DISPLAY and WAYLAND_DISPLAY are unset");
}

TEST(DisplayAvailableTest, ADisplayThatCannotBeReachedIsNoDisplay) {
  const ScopedEnv display("DISPLAY", ":97531"), wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  std::string why;
  EXPECT_FALSE(DisplayAvailable(why));
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix and leaves the rest of the reason open.
  EXPECT_EQ(why.rfind("no display: ", 0), 0u) << why;
}

TEST(DisplayAvailableTest, RunWindowedWithoutADisplayRefusesRatherThanRunUnseen) {
  const ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  World world;
  EXPECT_EQ(RunWindowed(world, WindowOptions{}), 1);
}

}  // namespace
}  // namespace cr
