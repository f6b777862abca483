#include "platform/core/content_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cr {

namespace fs = std::filesystem;

ContentFolder::ContentFolder(std::string dir) : dir_(std::move(dir)) {
  std::error_code ec;
  root_ = fs::weakly_canonical(fs::path(dir_), ec);
}

std::string ContentFolder::Shown(const std::string& relative) const {
  return Full(relative).lexically_normal().generic_string();
}

std::string ContentFolder::PathProblem(const std::string& relative) const {
  const fs::path path(relative);
  if (relative.empty()) return "empty path";
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return "path '" + relative + "' must be relative to the content folder";
  const fs::path normal = path.lexically_normal();
  if (!normal.empty() && *normal.begin() == "..") return "path '" + relative + "' leaves the content folder";
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(Full(relative), ec);
  if (ec) return {};
  const auto rel = target.lexically_relative(root_);
  if (rel.empty() || *rel.begin() == "..") return "path '" + relative + "' leads out of the content folder";
  return {};
}

namespace {

// Bounds no hand-written file comes near; past them a file is broken or hostile, and reading it
// on would exhaust the stack or the memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr int kMaxDepth = 200;  // about 60 objects nested as children
constexpr std::size_t kMaxStringBytes = 64u << 10;

struct TooLarge {
  std::string message;
};

// Refuses depth and string sizes while the parser reads, before anything is built from them.
bool CheckLimits(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
  using Event = nlohmann::json::parse_event_t;
  if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth)
    throw TooLarge{"nested more than " + std::to_string(kMaxDepth) + " levels deep"};
  if ((event == Event::value || event == Event::key) && parsed.is_string() &&
      parsed.get_ref<const std::string&>().size() > kMaxStringBytes)
    throw TooLarge{"holds a text longer than " + std::to_string(kMaxStringBytes) + " bytes"};
  return true;
}

// Whether the text stays inside those bounds however it parses: fewer containers open at once
// and no text longer as written, escapes included, which only shorten it. Such a file is parsed
// without the checks; the others are parsed with them, for the same error as ever.
bool WithinLimits(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t start = ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      if (i - start > kMaxStringBytes) return false;
    } else if (c == '{' || c == '[') {
      if (++depth >= kMaxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
std::string WithoutPrefix(std::string message) {
  if (const auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
  return message;
}

}  // namespace

std::optional<nlohmann::json> ContentFolder::ReadJson(const std::string& relative,
                                                      std::vector<ContentError>& errors) const {
  std::ifstream in(Full(relative), std::ios::binary);
  if (!in || fs::is_directory(Full(relative))) {
    errors.push_back({Shown(relative), "", "", "file not found"});
    return std::nullopt;
  }
  std::error_code ec;
  if (const auto size = fs::file_size(Full(relative), ec); !ec && size > kMaxFileBytes) {
    errors.push_back({Shown(relative), "", "", "file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"});
    return std::nullopt;
  }
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = std::move(read).str();
  try {
    if (WithinLimits(text)) return nlohmann::json::parse(text);
    return nlohmann::json::parse(text, CheckLimits);
  } catch (const TooLarge& e) {
    errors.push_back({Shown(relative), "", "", "file " + e.message});
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers no double holds (1e309).
    errors.push_back({Shown(relative), "", "", "JSON " + WithoutPrefix(e.what())});
  }
  return std::nullopt;
}

std::vector<std::string> ContentFolder::ListJson(const std::string& relative) const {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(Full(relative), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    files.push_back((fs::path(relative) / it->path().lexically_relative(Full(relative))).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace cr
