// Fuzzes the content loader and checker with a scene or a template file. An input holding
// "objects" is a scene, checked beside the shipped templates; anything else is a template,
// checked on its own. Whatever the bytes, the check must return its errors and never crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/game_setup.h"
#include "platform/content.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

fs::path MakeFolder(const fs::path& root, const char* name, bool shippedTemplates) {
  const fs::path shipped = CHAINRUN_CONTENT_DIR;
  const fs::path dir = root / name;
  fs::create_directories(dir / "templates");
  fs::copy_file(shipped / "materials.json", dir / "materials.json");
  fs::copy_file(shipped / "sprites.json", dir / "sprites.json");
  if (shippedTemplates) fs::copy(shipped / "templates", dir / "templates", fs::copy_options::recursive);
  WriteFile(dir / "build.json",
            R"({"scenes": ["scenes/fuzz.json"], "templates": ["templates"], "materials": "materials.json",
                "sprites": "sprites.json"})");
  WriteFile(dir / "scenes/fuzz.json", R"({"objects": []})");
  return dir;
}

fs::path root;         // removed at exit
fs::path sceneDir;     // the shipped materials, sprites and templates, and scenes/fuzz.json
fs::path templateDir;  // the shipped materials and sprites, templates/fuzz.json and an empty scene
cr::Registry registry;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed when the machine has it: the check reads the folder once per input.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "chainrun-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  root = pattern;
  sceneDir = MakeFolder(root, "scene", true);
  templateDir = MakeFolder(root, "template", false);
  cr::RegisterGame(registry);
  atexit([] {
    std::error_code ec;
    fs::remove_all(root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool isScene = text.find("\"objects\"") != std::string_view::npos;
  const fs::path& dir = isScene ? sceneDir : templateDir;
  WriteFile(dir / (isScene ? "scenes/fuzz.json" : "templates/fuzz.json"), text);
  cr::CheckContent(dir.string(), registry, cr::InstallEngine);
  return 0;
}
