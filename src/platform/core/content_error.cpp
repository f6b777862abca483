/*
 * Formats an error as one line, skipping empty location parts: "a.json: tag: message".
 */
#include "platform/content.h"

namespace cr {

std::string ContentError::ToString() const {
  std::string out;
  for (const std::string* part : {&file, &objectPath, &field}) {
    if (part->empty()) continue;
    out += *part;
    out += ": ";
  }
  return out + message;
}

}  // namespace cr
