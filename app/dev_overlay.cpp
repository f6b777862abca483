/*
 * Appends lines of text about the running world: its scene, the run, the camera and the latest
 * events. Describe calls NoteScene first, because its answer tells the Lookup caches in
 * DescribeRun to search again for what they had missed. The other Describe methods read the world
 * afresh at each call, and all of them add their lines through AppendLine.
 */
#include "dev_overlay.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

#include "economy/money_manager.h"
#include "frame/key.h"
#include "platform/camera.h"
#include "platform/camera_director.h"
#include "platform/content.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"

namespace cr::app {

namespace {

// Events listed, newest first.
constexpr int kEvents = 4;

// The line break goes in front, so the text can follow whatever the caller already has. Output
// beyond 159 characters is cut off by vsnprintf.
[[gnu::format(printf, 2, 3)]] void AppendLine(std::string& text, const char* format, ...) {
  char line[160];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  text += '\n';
  text += line;
}

// `left` counts the entries not yet listed. A used-up list gives minus infinity, so it loses to
// one that still has an entry.
double LastTime(const auto& list, std::size_t left) {
  return left > 0 ? list[left - 1].time : -std::numeric_limits<double>::infinity();
}

}  // namespace

// Remembers a failed search in missing_, so an absent component costs one search per scene, not
// one per call. One added after the miss is therefore not shown until the next scene. A hit is
// kept for as long as found_ holds it.
template <class T>
T* DevOverlay::Lookup<T>::Get(World& world, bool newScene) {
  if (newScene) missing_ = false;
  if (!found_ && !missing_) {
    found_ = world.FindFirst<T>();
    missing_ = !found_;
  }
  return found_.get();
}

void DevOverlay::Describe(World& world, std::string& text) {
  const bool newScene = NoteScene(world);
  DescribeScene(world, text);
  DescribeRun(world, newScene, text);
  DescribeCamera(world, text);
  DescribeEvents(world, text);
}

// A reload builds the scene again without moving the clock, so the scene source counts too.
bool DevOverlay::NoteScene(const World& world) {
  // Loading the same level again later keeps the index, but the load time differs.
  if (world.sceneIndex() == sceneIndex_ && world.sceneLoadTime() == sceneLoadTime_ &&
      world.sceneSource() == sceneSource_)
    return false;
  sceneIndex_ = world.sceneIndex();
  sceneLoadTime_ = world.sceneLoadTime();
  sceneSource_ = world.sceneSource();
  return true;
}

void DevOverlay::DescribeScene(World& world, std::string& text) const {
  // With no source, or one that is not a Content, the cast gives null and the file name stays
  // empty.
  const auto* content = dynamic_cast<const Content*>(world.sceneSource());
  const int index = world.sceneIndex();
  const char* file =
      content != nullptr && index >= 0 && index < content->sceneCount() ? content->sceneFile(index).c_str() : "";
  AppendLine(text, "scene %d %s, stored level %d, %.1f s in", index, file, world.store().GetInt(Key::Level, 0),
             world.time() - world.sceneLoadTime());
}

void DevOverlay::DescribeRun(World& world, bool newScene, std::string& text) {
  const MainPlatformManager* chain = chain_.Get(world, newScene);
  const PlayerX* runner = runner_.Get(world, newScene);
  const MoneyManager* wallet = wallet_.Get(world, newScene);
  // A dash stays where the scene has no such component.
  char chainText[16] = "-", labelText[16] = "-", walletText[24] = "-";
  if (chain != nullptr) std::snprintf(chainText, sizeof chainText, "%zu", chain->platformList.size());
  if (runner != nullptr) std::snprintf(labelText, sizeof labelText, "$%d", runner->OwnMoney);
  if (wallet != nullptr) std::snprintf(walletText, sizeof walletText, "$%.0f", static_cast<double>(wallet->money));
  AppendLine(text, "chain %s, label %s, wallet %s", chainText, labelText, walletText);
}

void DevOverlay::DescribeCamera(World& world, std::string& text) const {
  const CameraDirector* director = world.GetSystem<CameraDirector>();
  const Camera* camera = director != nullptr ? director->mainCamera() : nullptr;
  if (camera == nullptr) {
    AppendLine(text, "no camera");
    return;
  }
  // The director cannot be null here, since the camera came from it. The name shown is the live
  // virtual camera's where there is one, but the numbers below are the main camera's own.
  const VirtualCamera* live = director->liveCamera();
  const Vec3 p = camera->gameObject().position();
  const Vec3 r = camera->gameObject().eulerAngles();
  AppendLine(text, "camera %s%s at (%.1f, %.1f, %.1f) turned (%.0f, %.0f, %.0f)",
             live != nullptr ? live->gameObject().name().c_str() : camera->gameObject().name().c_str(),
             director->isBlending() ? " (blending)" : "", static_cast<double>(p.x), static_cast<double>(p.y),
             static_cast<double>(p.z), static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.z));
}

// The three records merged by time, walking back from their ends.
void DevOverlay::DescribeEvents(World& world, std::string& text) const {
  const auto& reports = world.analytics().reports();
  const auto& sounds = world.sounds().played();
  const auto& haptics = world.haptics().played();
  std::size_t a = reports.size(), s = sounds.size(), h = haptics.size();
  if (a + s + h == 0) AppendLine(text, "no analytics, sounds or haptics yet");
  // The count test also guards the indexing: with all three lists used up the times would tie at
  // minus infinity, and --a would wrap below zero.
  for (int shown = 0; shown < kEvents && a + s + h > 0; ++shown) {
    const double ta = LastTime(reports, a), ts = LastTime(sounds, s), th = LastTime(haptics, h);
    // Ties go to analytics, then sounds, then haptics: times of 5.0, 5.0 and 4.2 list the report,
    // the sound and the haptic in that order.
    if (ta >= ts && ta >= th) {
      const AnalyticsReport& r = reports[--a];
      if (r.level)
        AppendLine(text, "%8.2f s  analytics %s, level %d", r.time, AnalyticsEventName(r.event), *r.level);
      else
        AppendLine(text, "%8.2f s  analytics %s", r.time, AnalyticsEventName(r.event));
    } else if (ts >= th) {
      const SoundPlay& p = sounds[--s];
      AppendLine(text, "%8.2f s  sound %s", p.time, SoundEffectName(p.effect));
    } else {
      const HapticPlay& p = haptics[--h];
      AppendLine(text, "%8.2f s  haptic %s", p.time, HapticTypeName(p.type));
    }
  }
}

}  // namespace cr::app
