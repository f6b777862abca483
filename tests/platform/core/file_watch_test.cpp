// The file watch sees the ways an editor or a tool changes a content file, and ignores what is
// not content: swap files, other extensions, files still being written.
#include "platform/file_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace cr {
namespace {

namespace fs = std::filesystem;

// Runs a real FileWatch on a scratch folder and checks what Poll returns after each change. SetUp
// lays out the files and opens the watch last, the fixture's tests change files and poll, and
// TearDown deletes the folder. The cases of the main test share one folder and one watch and build
// on each other, so their order matters: the templates folder made in one is used by the next two.
class FileWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chainrun-file-watch-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    Write("build.json", "{}");
    Write("scenes/level.json", "{}");
    Write("inputs.txt", "0 down 1 1");
    std::string error;
    // Opened after the starting files are written, so that they do not count as changes: the first
    // case does nothing and expects false.
    watch_ = FileWatch::Open(dir_.string(), ".json", error);
    ASSERT_NE(watch_, nullptr) << error;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the next Poll.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

  fs::path dir_;
  std::unique_ptr<FileWatch> watch_;
};

TEST_F(FileWatchTest, SeesEveryWayAContentFileChangesAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"a scene written in place", [this] { Write("scenes/level.json", "{\"objects\": []}"); }, true},
      {"a new file saved beside it, then renamed over it",
       [this] {
         Write("scenes/.level.json.tmp", "{}");
         fs::rename(dir_ / "scenes/.level.json.tmp", dir_ / "scenes/level.json");
       },
       true},
      {"only an editor's hidden swap file", [this] { Write("scenes/.level.json.swp", "x"); }, false},
      {"a backup copy", [this] { Write("scenes/level.json~", "{}"); }, false},
      {"an input script", [this] { Write("inputs.txt", "0 up"); }, false},
      {"a scene renamed away", [this] { fs::rename(dir_ / "scenes/level.json", dir_ / "old.txt"); }, true},
      {"a file removed", [this] { fs::remove(dir_ / "build.json"); }, true},
      {"a new folder, then a file in it",
       [this] {
         // Folder and file are both made before the next Poll, so no poll in between can tell the
         // watch about the folder first.
         fs::create_directory(dir_ / "templates");
         Write("templates/coin.json", "{}");
       },
       true},
      {"a file in the folder made later", [this] { Write("templates/coin.json", "[]"); }, true},
      {"a folder moved out", [this] { fs::rename(dir_ / "templates", dir_ / ".gone"); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(watch_->Poll(), c.seen) << c.what;
    EXPECT_FALSE(watch_->Poll()) << c.what << ": a change is reported once";
  }
}

TEST_F(FileWatchTest, AFileCountsOnlyOnceItIsClosed) {
  std::FILE* file = std::fopen((dir_ / "scenes/level.json").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("{\"objects\"", file);
  // Flushing puts the partial text on disk, so the false below comes from the missing close and
  // not from buffering.
  std::fflush(file);
  EXPECT_FALSE(watch_->Poll()) << "half written";
  std::fputs(": []}", file);
  std::fclose(file);
  EXPECT_TRUE(watch_->Poll());
}

TEST(FileWatch, AMissingFolderIsAnError) {
  std::string error;
  EXPECT_EQ(FileWatch::Open("/nonexistent/chainrun-content", ".json", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/chainrun-content"), std::string::npos) << error;
}

}  // namespace
}  // namespace cr
