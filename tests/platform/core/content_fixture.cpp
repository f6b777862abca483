/*
 * Gives each content test its own folder of files on disk and a registry of small component kinds
 * to load from them. SetUp writes a minimal valid set of files; a test then replaces some with
 * Write or UseScenes before it calls Load, which reads the folder into content_ and makes that the
 * scene source of world_. LoadScene0 goes on to build the first scene and fails the test on any
 * error. Recorder components add lines to a log held by their world, so tests can check the order
 * of the calls.
 */
#include "content_fixture.h"

#include <unistd.h>

#include <fstream>

namespace cr::test {

// Logs a line such as "validate 3 Goal", or "validate 3 none" when target is null, which shows
// whether the reference was filled in by this time.
void Recorder::OnValidate() {
  world().Global<RecorderLog>().lines.push_back("validate " + std::to_string(value) + " " +
                                                (target ? target->name() : std::string("none")));
  // Comes after the line is logged, so whatever switching the object on sets off is logged later
  // than this validation.
  if (show) show->SetActive(true);
}

void Recorder::Awake() { world().Global<RecorderLog>().lines.push_back("awake " + std::to_string(value)); }

// The names given here are the ones scene files and expected error texts use. Within limits the
// field added just before it, and for vectors and lists it holds for each number: size [-1, 2]
// fails on its first number and steps [1, 11] on its second.
void RegisterContentTestKinds(Registry& registry) {
  registry.Add<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("weight", &Probe::weight)
      .Within({0, 1000})
      .Field("label", &Probe::label)
      .Field("size", &Probe::size)
      .Within({0, 100})
      .Field("axis", &Probe::axis)
      .Field("tint", &Probe::tint)
      .Field("turn", &Probe::turn)
      .Field("spawn", &Probe::spawn)
      .Field("target", &Probe::target)
      .Field("partner", &Probe::partner)
      .Field("material", &Probe::material)
      .Field("icon", &Probe::icon)
      .Field("steps", &Probe::steps)
      .Within({0, 10})
      .Field("stops", &Probe::stops)
      .Enum("mode", &Probe::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
  // Door has a field called "type", the same key that names the kind in a component entry.
  registry.Add<Door>("Door")
      .Enum("type", &Door::type, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
      .Field("price", &Door::price);
  registry.Add<Recorder>("Recorder")
      .Field("value", &Recorder::value)
      .Field("target", &Recorder::target)
      .Field("show", &Recorder::show);
}

void ContentTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id and test name keep tests that run at the same time in separate processes out of
  // each other's folders.
  std::string name = std::string("chainrun_content_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
  // Names of parameterised tests contain slashes, which would turn the folder name into nested
  // folders.
  for (char& c : name)
    if (c == '/') c = '_';
  dir_ = std::filesystem::temp_directory_path() / name;
  // Clears what an interrupted run with the same process id may have left behind.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_ / "templates");
  RegisterContentTestKinds(registry_);
  Write(
      "materials.json",
      R"({"Red": {"color": "#FF0000"}, "RedSpotted": {"color": "#FF0000", "pattern": "Spotted", "secondary": "#FFFFFF"}})");
  Write("sprites.json", R"({"Coin": {"color": "#FFD54F", "shape": "circle"}})");
  UseScenes({"scenes/level.json"});
  Write("scenes/level.json", Scene(""));
}

void ContentTest::TearDown() { std::filesystem::remove_all(dir_); }

void ContentTest::Write(const std::string& relative, const std::string& text) const {
  const auto path = dir_ / relative;
  // Lets a test write to a subfolder such as scenes without making it first.
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call reads it. An existing file is replaced.
  std::ofstream(path) << text;
}

// The order of the list sets the build index of each scene. Names go in without escaping, so they
// must not contain quotes or backslashes.
void ContentTest::UseScenes(const std::vector<std::string>& scenes) const {
  std::string list;
  for (const auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
  Write("build.json",
        R"({"scenes": [)" + list +
            R"(], "templates": ["templates"], "materials": "materials.json", "sprites": "sprites.json"})");
}

bool ContentTest::Load() {
  const bool ok = content_.Load(dir_.string(), registry_, world_.assets(), errors_);
  // Set even when loading failed, so a test can go on to build the parts that were valid.
  world_.SetSceneSource(&content_);
  return ok;
}

// A failed ASSERT leaves only this method. The calling test carries on unless it checks for a
// fatal failure itself.
void ContentTest::LoadScene0() {
  ASSERT_TRUE(Load()) << (errors_.empty() ? "" : errors_.front().ToString());
  world_.LoadSceneNow(0);
  ASSERT_TRUE(content_.buildErrors().empty()) << content_.buildErrors().front().ToString();
}

::testing::AssertionResult HasError(const std::vector<ContentError>& errors, const std::string& file,
                                    const std::string& objectPath, const std::string& field,
                                    const std::string& message) {
  // All four parts must match on the same error: the file by its ending, the path and field
  // exactly, the message as a part of the text.
  for (const auto& e : errors)
    if (e.file.ends_with(file) && e.objectPath == objectPath && e.field == field &&
        e.message.find(message) != std::string::npos)
      return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure()
                 << "no error " << file << ": " << objectPath << ": " << field << ": ..." << message << "... among:";
  // Lists the errors that were reported, so a failure shows at once which part differs.
  for (const auto& e : errors) failure << "\n  " << e.ToString();
  return failure;
}

}  // namespace cr::test
