// Linked programs cached as the driver's binaries: a warm cache draws what compiling draws, and
// an entry that is damaged, stale or another program's is never used but made again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace cr::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// session can read the file.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// With the error code, a missing folder gives an empty list instead of an exception. Sorting fixes
// the order, so an index names the same entry in `entries` and in the saved bytes.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class ProgramCacheTest : public RenderTest {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // cache.
  ProgramCacheTest() : folder(fs::temp_directory_path() / ("chainrun-programs-" + std::to_string(getpid()))) {
    AddCamera({0.0f, 3.0f, -6.0f}, {26.565f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    // A patterned material, so a program built on first sight of its pattern is cached too.
    AddMesh(Mesh::Cube, Vec3(0.0f), Vec3(2.0f),
            AddMaterial("Spotted", {1.0f, 0.0f, 0.0f, 1.0f}, Pattern::Spotted, {1.0f, 1.0f, 0.0f, 1.0f}));
    AddMesh(Mesh::Plane, {0.0f, -1.0f, 0.0f}, Vec3(3.0f), AddMaterial("Ground", {0.6f, 0.6f, 0.6f, 1.0f}));
    AddImage({0.0f, 60.0f}, {40.0f, 20.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    world.Step(1.0f / 60.0f);
    // Leftovers from an earlier process with the same id would make the first draw warm, so the
    // folder is removed before the test starts.
    fs::remove_all(folder);
  }
  ~ProgramCacheTest() override { fs::remove_all(folder); }

  // `fromCache` starts at -1, which no real count equals, so a session that fails to open cannot
  // pass as one that found nothing cached.
  struct Drawn {
    RgbaImage image;
    int fromCache = -1;
  };

  // Opens a session of its own for each call and drops it on return, so programs can pass from one
  // call to the next only through the folder. The world is not stepped here, which lets pictures
  // from different calls be compared exactly.
  Drawn DrawWith(const fs::path& cache) {
    ShotSession::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.programCache = cache.string();
    std::string error;
    Drawn drawn;
    const auto session = ShotSession::Open(settings, error);
    if (!session) {
      ADD_FAILURE() << error;
      return drawn;
    }
    session->Render(world);
    session->Read(drawn.image);
    drawn.fromCache = session->programsFromCache();
    return drawn;
  }

  fs::path folder;
};

TEST_F(ProgramCacheTest, AWarmCacheLinksEveryProgramFromItAndDrawsTheSamePixels) {
  const Drawn cold = DrawWith(folder);
  EXPECT_EQ(cold.fromCache, 0);
  const std::vector<fs::path> entries = FilesIn(folder);
  if (entries.empty()) GTEST_SKIP() << "this GL driver keeps no program binaries";
  EXPECT_EQ(entries.size(), 4u) << "the plain, spotted, shadow and interface programs";
  // An entry under another extension would mean a file was left under a temporary name.
  for (const fs::path& entry : entries) EXPECT_EQ(entry.extension(), ".bin") << entry << ": a write left behind";

  const Drawn warm = DrawWith(folder);
  EXPECT_EQ(warm.fromCache, static_cast<int>(entries.size()));
  EXPECT_EQ(warm.image.pixels, cold.image.pixels);
}

TEST_F(ProgramCacheTest, ABadEntryIsIgnoredAndMadeAgain) {
  const Drawn cold = DrawWith(folder);
  const std::vector<fs::path> entries = FilesIn(folder);
  if (entries.empty()) GTEST_SKIP() << "this GL driver keeps no program binaries";
  // The good bytes are read before the first damage is done, so each case starts from the original
  // entries and not from what an earlier round rebuilt.
  const std::vector<std::string> good = [&] {
    std::vector<std::string> bytes;
    for (const fs::path& entry : entries) bytes.push_back(ReadFile(entry));
    return bytes;
  }();
  struct Damage {
    const char* name;
    std::function<std::string(std::size_t index)> bytes;  // what entry `index` becomes
  };
  const Damage kDamage[] = {
      {"empty", [](std::size_t) { return std::string(); }},
      {"cut short", [&](std::size_t i) { return good[i].substr(0, good[i].size() / 2); }},
      {"garbage", [&](std::size_t i) { return std::string(good[i].size(), '\x5a'); }},
      {"last byte of the binary changed",
       [&](std::size_t i) {
         // Inverting the last byte is certain to change it and keeps the length, so a size check
         // alone would not notice.
         std::string changed = good[i];
         changed.back() = static_cast<char>(~changed.back());
         return changed;
       }},
      {"made from other sources",
       [&](std::size_t i) {
         // The entry must contain its shader text for this to work: "#version" becomes "#Version",
         // again at the same length, while the binary stays intact.
         std::string stale = good[i];
         stale[stale.find("#version") + 1] = 'V';
         return stale;
       }},
      {"another program's", [&](std::size_t i) { return good[(i + 1) % good.size()]; }},
  };
  for (const Damage& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    for (std::size_t i = 0; i < entries.size(); ++i) WriteFile(entries[i], damage.bytes(i));
    // The first draw must refuse all the damaged entries and still give the right picture; the
    // second shows that it also replaced them, since now every one is used.
    const Drawn rebuilt = DrawWith(folder);
    EXPECT_EQ(rebuilt.fromCache, 0);
    EXPECT_EQ(rebuilt.image.pixels, cold.image.pixels);
    const Drawn warm = DrawWith(folder);
    EXPECT_EQ(warm.fromCache, static_cast<int>(entries.size())) << "the bad entries were not made again";
    EXPECT_EQ(warm.image.pixels, cold.image.pixels);
  }
}

TEST_F(ProgramCacheTest, WithoutAWritableFolderEveryProgramCompilesAndDraws) {
  const Drawn uncached = DrawWith({});
  fs::create_directories(folder);
  // A path below a regular file cannot be created whatever rights the user has, so this fails for
  // root too.
  WriteFile(folder / "file", "a file where the cache folder's parent should be");
  const fs::path unwritable = folder / "file" / "programs";
  // The second run would count cached programs if the first had managed to store some.
  for (int run = 0; run < 2; ++run) {
    const Drawn drawn = DrawWith(unwritable);
    EXPECT_EQ(drawn.fromCache, 0);
    EXPECT_EQ(drawn.image.pixels, uncached.image.pixels);
  }
  // Only the blocking file remains, so nothing was written beside it as a fallback.
  EXPECT_EQ(FilesIn(folder).size(), 1u);
}

}  // namespace
}  // namespace cr::test
