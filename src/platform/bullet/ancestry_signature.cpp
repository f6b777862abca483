#include "platform/bullet/ancestry_signature.h"

namespace cr {

std::uint64_t AncestrySignature(const GameObject& object) {
  // FNV-style mixing of the parents' addresses; the object's own address starts it so two
  // objects under the same parents still differ.
  std::uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = &object; o; o = o->parent()) {
    h ^= reinterpret_cast<std::uintptr_t>(o);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace cr
