/*
 * Picks a per-user folder from the environment, falling back to one under the home folder: HOME
 * first, then the user's passwd entry, then the current directory.
 */
#include "platform/core/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace cr {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return ".";
}

}  // namespace

std::filesystem::path UserFolder(const char* xdgVariable, const char* underHome) {
  // An empty value makes a path that is not absolute, so it falls through as well.
  if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) return xdg;
  return HomeFolder() / underHome;
}

}  // namespace cr
