// Fuzzes the input-script reader: any bytes either read as a script whose events come out in
// time order, finite, or are refused with a line number; nothing crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = cr::ScriptedInput::Parse(text, "fuzz.txt", error);
  if (!script) {
    if (error.rfind("fuzz.txt:", 0) != 0) abort();
    return 0;
  }
  std::vector<cr::InputEvent> events;
  script->Poll(1e300, events);
  double last = 0.0;
  for (const cr::InputEvent& e : events) {
    if (!std::isfinite(e.time) || e.time < last || !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
      abort();
    last = e.time;
  }
  return 0;
}
