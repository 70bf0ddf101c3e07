// build -> dump -> build gives the same bytes, on the shipped data set and
// on generated sources full of awkward values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "kit/Dates.h"
#include "kit/LoadDataSet.h"
#include "kit/SourceCompiler.h"
#include "kit/SourceWriter.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files Build(const std::string& src) {
  DataSet data;
  std::vector<std::string> errors;
  EXPECT_TRUE(CompileSources(src, data, errors)) << (errors.empty() ? "" : errors.front());
  return EncodeDataSet(data);
}

// Writes the files, dumps them to text and builds the text again.
Files DumpAndBuild(const Files& files) {
  test::TempDir bin, text;
  for (const auto& [name, bytes] : files)
    std::ofstream(bin.Path() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> notes;
  const DataSet loaded = LoadDataSet(bin.Path(), notes);
  EXPECT_TRUE(notes.empty()) << notes.front();
  std::string error;
  EXPECT_TRUE(WriteSources(loaded, text.Path(), error)) << error;
  return Build(text.Path());
}

void ExpectSame(const Files& a, const Files& b) {
  for (const auto& [name, bytes] : a) {
    const auto& other = b.at(name);
    ASSERT_EQ(bytes.size(), other.size()) << name;
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], other[i]) << name << " byte " << i;
  }
}

TEST(RoundTrip, ShippedDataSet) {
  const char* src = std::getenv("TEMPORAMA_SOURCE_DATA");
  if (!src) src = TEMPORAMA_SOURCE_DATA_DIR;
  if (!std::filesystem::is_directory(src)) GTEST_SKIP() << "no shipped data set in " << src;
  const Files files = Build(src);
  ExpectSame(files, DumpAndBuild(files));
}

// Sources with random values of every column, deterministic per seed.
class SourceGenerator {
 public:
  explicit SourceGenerator(unsigned seed) : rng_(seed) {}

  void WriteInto(const std::string& dir) {
    Write(dir + "icons.txt", Icons());
    Write(dir + "eras.tsv", Eras());
    Write(dir + "events/one.tsv", Events(300));
    Write(dir + "events/deeper/two.tsv", Events(300));
    Write(dir + "geo/coast.tsv", Lines("name\tpoints\n", 60, true));
    Write(dir + "geo/waterlines.tsv", Lines("points\n", 20, false));
    Write(dir + "geo/seas.tsv", Seas());
    Write(dir + "geo/borders.tsv", Borders());
  }

 private:
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  std::string Decimal(double v) {
    std::ostringstream s;
    s.precision(Int(0, 7));
    s << std::fixed << v;
    return s.str();
  }
  std::string Place() {
    const double lat = Real(-90, 90), lon = Real(-180, 180);
    return Decimal(std::abs(lat)) + (lat < 0 ? "S " : "N ") + Decimal(std::abs(lon)) + (lon < 0 ? "W" : "E");
  }
  std::string Date() {
    switch (Int(0, 4)) {
      case 0:
        return std::to_string(Int(1, 1997));
      case 1:
        return std::to_string(Int(1, 1997)) + "-" + std::to_string(Int(1, 12)) + "-" + std::to_string(Int(1, 28));
      case 2:
        return std::to_string(Int(1, 3600000)) + " BC";
      case 3:
        return std::to_string(Int(1, 9000)) + "-" + std::to_string(Int(1, 12)) + "-" + std::to_string(Int(1, 28)) +
               " BC";
      default:
        return "=" + Decimal(Real(-4e6, 2000));
    }
  }
  // A text of at most `max` Windows-1252 bytes, from UTF-8 pieces.
  std::string Text(int max) {
    struct Piece {
      const char* utf8;
      int bytes;
    };
    static const Piece pieces[] = {{"Rome", 4},         {" ", 1}, {"\xC3\xA9", 1}, {"\xC3\x86gir", 4},
                                   {"\xE2\x82\xAC", 1}, {"x", 1}, {"  lead", 6},   {"\xC3\x86thelred's", 10}};
    std::string t;
    int used = 0;
    for (int i = Int(0, 6); i > 0; --i) {
      const Piece& p = pieces[Int(0, 7)];
      if (used + p.bytes > max) break;
      t += p.utf8;
      used += p.bytes;
    }
    return t;
  }
  std::string Icons() {
    std::string t;
    for (int n = 1; n <= 5; ++n) {
      t += "icon " + std::to_string(n) + " pic" + std::to_string(n) + "\n";
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) t += "0123456789ABCDEF"[Int(0, 15)];
        t += "\n";
      }
    }
    return t;
  }
  std::string Eras() {
    std::string t = "start\tdate_text\ttitle\n";
    for (int i = 0; i < 22; ++i) t += Date() + "\t" + Text(10) + "\t" + Text(40) + "\n";
    return t;
  }
  std::string Events(int count) {
    std::string t =
        "date\tuntil\tkind\tcategory\tlevel\ttitle\tplace\tto\tbox\ticon\tcolour\tfill\ttag\ttext1\ttext2\ttext3\tsourc"
        "e\n";
    static const char* sources[] = {"", "Fall of Constantinople", "Äáº¡i Viá»t", "A History, p. 12", " x "};
    static const char* kinds[] = {"place", "move", "move3", "text", "label", "key", "none", "-3"};
    for (int i = 0; i < count; ++i) {
      const std::string kind = kinds[Int(0, 7)];
      const bool move = kind == "move" || kind == "move3";
      std::string place = kind == "label" ? "R" + std::to_string(Int(1, 24)) + " C" + std::to_string(Int(1, 80))
                                          : (Int(0, 3) ? Place() : "");
      std::string box = !move && Int(0, 2) == 0
                            ? Place() + " " + std::to_string(Int(0, 89)) + "N " + std::to_string(Int(0, 179)) + "E"
                            : "";
      std::string icon =
          kind == "key" && Int(0, 1)
              ? "symbol"
              : std::vector<std::string>{"", "none", "pic3", "4", "371", "-2"}[static_cast<std::size_t>(Int(0, 5))];
      std::string colour =
          kind == "label" ? std::to_string(Int(-40, 400)) : (Int(0, 1) ? std::to_string(Int(-5, 95)) : "");
      std::string fill = std::vector<std::string>{"", "", "noclip", "7"}[static_cast<std::size_t>(Int(0, 3))];
      // A move arrives after it sets out: every generated date is before 2000.
      // No mark ends before it begins.
      std::string date = Date(), until = move ? "=2500.25" : Int(0, 1) ? Date() : "";
      if (!until.empty() && *ParseDate(until) < *ParseDate(date)) std::swap(date, until);
      t += date + "\t" + until + "\t" + kind + "\t" +
           std::vector<std::string>{"", "nature", "cities", "0", "17", "-4"}[static_cast<std::size_t>(Int(0, 5))] +
           "\t" + (Int(0, 1) ? std::to_string(Int(0, 11)) : "") + "\t" + Text(40) + "\t" + place + "\t" +
           (move ? Place() : "") + "\t" + box + "\t" + icon + "\t" + colour + "\t" + fill + "\t" + Text(8) + "\t" +
           Text(78) + "\t" + Text(78) + "\t" + Text(78) + "\t" + sources[Int(0, 4)] + "\n";
    }
    return t;
  }
  std::string Point(bool nearEdges) {
    // Coast points on and next to cell edges, where a point's cell is
    // easily lost in single precision.
    if (nearEdges && Int(0, 1)) {
      const double lat =
          -60 + 18 * Int(0, 7) + std::vector<double>{0, 1e-5, -1e-5, 1e-7}[static_cast<std::size_t>(Int(0, 3))];
      const double lon =
          -180 + 30 * Int(0, 12) + std::vector<double>{0, 1e-5, -1e-6}[static_cast<std::size_t>(Int(0, 2))];
      return Decimal(lat) + "," + Decimal(lon);
    }
    return Decimal(Real(-90, 90)) + "," + Decimal(Real(-200, 200));
  }
  std::string Lines(const std::string& header, int count, bool nearEdges) {
    std::string t = header;
    for (int i = 0; i < count; ++i) {
      std::string points = Point(nearEdges);
      for (int n = Int(1, 12); n > 0; --n) points += " " + Point(nearEdges);
      t += (header.starts_with("name") ? "line\t" : "") + points + "\n";
    }
    return t;
  }
  std::string Seas() {
    std::string t = "name\tplace\n";
    for (int i = 0; i < 110; ++i) t += Text(20) + "\t" + Place() + "\n";
    return t;
  }
  std::string Borders() {
    std::string t = "from\tuntil\tcoast\tpoints\n";
    for (int i = 0; i < 80; ++i) {
      std::string points = Point(false);
      for (int n = Int(1, 6); n > 0; --n) points += " " + Point(false);
      const int from = Int(-3000, 1990);
      t += "=" + std::to_string(from) + "\t=" + std::to_string(from + Int(0, 400)) + "\t" + (Int(0, 1) ? "1" : "") +
           "\t" + points + "\n";
    }
    return t;
  }
  std::mt19937 rng_;
};

TEST(RoundTrip, GeneratedSources) {
  for (unsigned seed : {1u, 2u, 3u}) {
    test::TempDir src;
    SourceGenerator(seed).WriteInto(src.Path());
    const Files files = Build(src.Path());
    ASSERT_GT(files.at("history1.dat").size(), 0u);
    ExpectSame(files, DumpAndBuild(files));
  }
}

}  // namespace
}  // namespace temporama::kit
