#pragma once
// Where per-user files go, by the XDG base-directory rules.
#include <filesystem>

namespace cr {

/// The folder named by the environment variable `xdgVariable` ("XDG_DATA_HOME",
/// "XDG_CACHE_HOME"), or `underHome` (".local/share", ".cache") in the home folder when it is
/// unset, empty or relative.
std::filesystem::path UserFolder(const char* xdgVariable, const char* underHome);

}  // namespace cr
