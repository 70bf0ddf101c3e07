// The command-line verbs: exit codes, messages, and what they leave on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "datafiles/ByteSource.h"
#include "kit/DataSet.h"
#include "kit/Verbs.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

int RunVerb(const char* verb, VerbArgs args, std::string* err = nullptr) {
  for (const Verb& v : Verbs()) {
    if (std::string(v.name) != verb) continue;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = v.run(args);
    ::testing::internal::GetCapturedStdout();
    const std::string e = ::testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return code;
  }
  ADD_FAILURE() << "no verb " << verb;
  return -1;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Verbs, HelpAndWrongArguments) {
  for (const Verb& v : Verbs()) EXPECT_EQ(RunVerb(v.name, {"--help"}), 0) << v.name;
  for (const char* verb : {"build", "dump", "check"}) {
    EXPECT_EQ(RunVerb(verb, {}), 2) << verb;
    EXPECT_EQ(RunVerb(verb, {"a", "b", "c"}), 2) << verb;
  }
}

TEST(Verbs, BuildCheckAndDump) {
  test::TempDir t;
  const fs::path src = fs::path(t.Path()) / "src", out = fs::path(t.Path()) / "out", dump = fs::path(t.Path()) / "dump";
  Write(src / "events" / "a.tsv", "date\ttitle\ttext1\n1066-10-14\tHastings\tWilliam wins.\n1492\tColumbus\n");
  Write(src / "eras.tsv", "start\tdate_text\ttitle\n1000\t1000 AD\tThe Middle Ages\n");
  ASSERT_EQ(RunVerb("build", {src.string(), out.string()}), 0);
  for (const char* name : {"history1.dat", "history4.dat", "winicons.dat"}) EXPECT_TRUE(fs::exists(out / name)) << name;
  EXPECT_EQ(fs::file_size(out / "history1.dat"), 2u * 46);

  EXPECT_EQ(RunVerb("check", {out.string(), "--base-map-heights", "none"}), 0);
  EXPECT_EQ(RunVerb("dump", {out.string(), dump.string()}), 0);
  EXPECT_TRUE(fs::exists(dump / "events" / "events.tsv"));

  // Dumping over sources already there is refused, and they stay as they were.
  std::string err;
  EXPECT_EQ(RunVerb("dump", {out.string(), src.string()}, &err), 1);
  EXPECT_THAT(err, HasSubstr("exists and is not an empty folder"));
  EXPECT_FALSE(fs::exists(src / "events" / "events.tsv"));
}

TEST(Verbs, BuildFaultWritesNothing) {
  test::TempDir t;
  const fs::path src = fs::path(t.Path()) / "src", out = fs::path(t.Path()) / "out";
  Write(src / "events" / "a.tsv", "date\ttitle\n1066\t" + std::string(41, 'x') + "\n");
  std::string err;
  EXPECT_EQ(RunVerb("build", {src.string(), out.string()}, &err), 1);
  EXPECT_THAT(err, HasSubstr((src / "events" / "a.tsv").string() + ":2: title: 41 characters, at most 40 fit"));
  EXPECT_THAT(err, HasSubstr("1 error; nothing written"));
  EXPECT_FALSE(fs::exists(out));

  EXPECT_EQ(RunVerb("build", {(src / "nowhere").string(), out.string()}), 1);
}

// A folder without events or eras is not a data set's sources: an empty
// folder, the wrong folder, or one that lacks either kind.
TEST(Verbs, BuildRefusesAFolderWithoutEventsOrEras) {
  const struct {
    const char* events;  // contents of events/a.tsv, none when null
    const char* eras;    // contents of eras.tsv, none when null
    const char* says;
  } cases[] = {{nullptr, nullptr, "no events"},
               {nullptr, nullptr, "no eras"},
               {"date\ttitle\n", "start\tdate_text\ttitle\n1000\t1000 AD\tAn era\n", "no events"},
               {"date\ttitle\n1066\tHastings\n", nullptr, "no eras"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    test::TempDir t;
    const fs::path src = fs::path(t.Path()) / "src", out = fs::path(t.Path()) / "out";
    fs::create_directories(src);
    if (c.events) Write(src / "events" / "a.tsv", c.events);
    if (c.eras) Write(src / "eras.tsv", c.eras);
    std::string err;
    EXPECT_EQ(RunVerb("build", {src.string(), out.string()}, &err), 1);
    EXPECT_THAT(err, HasSubstr(src.string() + ": " + c.says));
    EXPECT_THAT(err, HasSubstr("nothing written"));
    EXPECT_FALSE(fs::exists(out));
  }
}

// The nine files are replaced together: whatever stops the build on the way
// leaves the old set whole, and no temporary file behind.
TEST(Verbs, BuildReplacesTheWholeSetOrNothing) {
  for (const char* obstacle : {"history5.dat", ".history5.dat.new", "winicons.dat"}) {
    SCOPED_TRACE(obstacle);
    test::TempDir t;
    const fs::path src = fs::path(t.Path()) / "src", out = fs::path(t.Path()) / "out";
    Write(src / "eras.tsv", "start\tdate_text\ttitle\n1000\t1000 AD\tThe Middle Ages\n");
    Write(src / "events" / "a.tsv", "date\ttitle\n1066\tHastings\n");
    ASSERT_EQ(RunVerb("build", {src.string(), out.string()}), 0);
    Write(src / "events" / "a.tsv", "date\ttitle\n1000\tA new first event\n1066\tHastings\n");
    // Something that is not a file where the build must write one.
    fs::remove(out / obstacle);
    fs::create_directories(out / obstacle / "x");
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const auto& e : fs::directory_iterator(out))
      if (e.is_regular_file()) ReadWholeFile(e.path().string(), before[e.path().filename().string()]);

    std::string err;
    EXPECT_EQ(RunVerb("build", {src.string(), out.string()}, &err), 1);
    EXPECT_THAT(err, HasSubstr(obstacle));
    EXPECT_THAT(err, HasSubstr("nothing written"));
    std::map<std::string, std::vector<std::uint8_t>> after;
    for (const auto& e : fs::directory_iterator(out))
      if (e.is_regular_file()) ReadWholeFile(e.path().string(), after[e.path().filename().string()]);
    EXPECT_EQ(after, before);

    // With the obstacle gone the new set replaces the old one.
    fs::remove_all(out / obstacle);
    ASSERT_EQ(RunVerb("build", {src.string(), out.string()}), 0);
    EXPECT_EQ(fs::file_size(out / "history1.dat"), 2u * 46);
    for (const auto& e : fs::directory_iterator(out)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

TEST(Verbs, CheckReportsAndFails) {
  test::TempDir t;
  std::string err;
  EXPECT_EQ(RunVerb("check", {t.Path() + "nowhere"}, &err), 1);  // nine missing files, no crash
  EXPECT_THAT(err, HasSubstr("9 problems"));
}

TEST(Verbs, DumpOfForeignFilesSaysWhatDiffers) {
  test::TempDir t;
  const fs::path bin = fs::path(t.Path()) / "bin", dump = fs::path(t.Path()) / "dump";
  DataSet d;
  d.events.resize(2);
  d.events[0].record.Kind = kKindPlace;
  d.events[1].record.Kind = kKindPlace;
  d.events[1].record.Reserved2 = 5;  // a field the text sources do not carry
  std::string error;
  ASSERT_TRUE(WriteDataSet(d, bin.string(), error)) << error;
  EXPECT_EQ(RunVerb("dump", {bin.string(), dump.string()}, &error), 1);
  EXPECT_THAT(error, HasSubstr("history1.dat: record 2: differs when the dump is built again"));
  EXPECT_TRUE(fs::exists(dump / "events" / "events.tsv"));  // the sources are still written

  // A missing file is read as empty and said so.
  fs::remove(bin / "winicons.dat");
  fs::remove_all(dump);
  EXPECT_EQ(RunVerb("dump", {bin.string(), dump.string()}, &error), 1);
  EXPECT_THAT(error, HasSubstr("winicons.dat: missing, read as empty"));
}

}  // namespace
}  // namespace temporama::kit
