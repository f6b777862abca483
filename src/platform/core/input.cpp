/*
 * Replays pointer and key events from a text script and turns them into per-frame input state.
 * Parse reads one timed event per line into a list ordered by time, and Poll hands out those that
 * are due. Input::Sample pulls them from its source once per call and applies them in order, so
 * later events in a batch override the position and held state.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cr {

namespace {

// Stripping the carriage return lets scripts with Windows line endings parse the same way.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view fileName,
                                                    std::string& error) {
  auto script = std::make_unique<ScriptedInput>();
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  double lastTime = 0.0;
  auto fail = [&](const std::string& why) {
    error = std::string(fileName) + ":" + std::to_string(number) + ": " + why;
    return nullptr;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Without a '#', find returns npos and substr keeps the whole line. Blank and comment lines
    // are skipped but still counted, so error messages give the true line number.
    const std::string body = Trim(std::string_view(line).substr(0, line.find('#')));
    if (body.empty()) continue;
    std::istringstream words(body);
    InputEvent e;
    std::string verb;
    if (!(words >> e.time) || !std::isfinite(e.time)) return fail("expected a time in seconds first");
    // Equal times are allowed and keep their line order. As lastTime starts at 0, a negative first
    // time is refused too. Poll relies on this order to stop at the first event not yet due.
    if (e.time < lastTime) return fail("times must not go backwards");
    lastTime = e.time;
    if (!(words >> verb)) return fail("expected down, move, up or key after the time");
    if (verb == "down" || verb == "move") {
      e.kind = verb == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
      if (!(words >> e.position.x >> e.position.y) || !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
        return fail(verb + " needs X and Y in pixels");
    } else if (verb == "up") {
      e.kind = InputEvent::Kind::Up;
    } else if (verb == "key") {
      e.kind = InputEvent::Kind::Key;
      if (!(words >> e.key)) return fail("key needs a key name");
    } else {
      return fail("unknown event '" + verb + "' (expected down, move, up or key)");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
    script->events_.push_back(std::move(e));
  }
  return script;
}

std::unique_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  // A folder opens as a stream on this system and would read as an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not an input script";
    return nullptr;
  }
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the input script";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

// next_ only moves forward, so each event is delivered once. The tolerance absorbs rounding in a
// summed clock: ten steps of 0.1 give slightly less than 1.0, yet an event at 1.0 is still due.
void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  constexpr double kEpsilon = 1e-9;
  while (next_ < events_.size() && events_[next_].time <= now + kEpsilon) out.push_back(events_[next_++]);
}

bool Input::KeyPressed(std::string_view name) const {
  return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

// Presses, releases and keys last for one sample, while position_ and held_ carry over.
void Input::Sample(double now) {
  pressed_ = false;
  released_ = false;
  keys_.clear();
  if (source_ == nullptr) return;
  pending_.clear();
  source_->Poll(now, pending_);
  for (const InputEvent& e : pending_) Apply(e);
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Down:
      position_ = e.position;
      pressed_ = true;
      held_ = true;
      break;
    case InputEvent::Kind::Move:
      position_ = e.position;
      break;
    case InputEvent::Kind::Up:
      // An up without a down reports no release. Down and up in one sample leave both pressed_ and
      // released_ true and held_ false, so a quick tap is not lost.
      if (held_) released_ = true;
      held_ = false;
      break;
    case InputEvent::Kind::Key:
      keys_.push_back(e.key);
      break;
  }
}

}  // namespace cr
