// The search index: folding of case and accents, edit distances, and the
// ranking of a small script whose titles compete for the same query.
#include <gtest/gtest.h>

#include <memory>

#include "datafiles/ByteSource.h"
#include "kit/DataSet.h"
#include "search/Search.h"
#include "search/TextFold.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using Words = std::vector<std::string>;

TEST(TextFold, LettersLoseCaseAndAccentsAndOtherCharactersSeparate) {
  const struct {
    const char* cp1252;
    Words words;
  } cp[] = {
      {"Z\xFCrich", {"zurich"}},
      {"\xC9"
       "COLE Fran\xE7"
       "aise",
       {"ecole", "francaise"}},
      {"Stra\xDF"
       "e",
       {"strasse"}},
      {"\x8C"
       "uvre \xC6thelred \xDE"
       "ingvellir",
       {"oeuvre", "aethelred", "thingvellir"}},
      {"\x8A"
       "ibenik \x9E"
       "ilina",
       {"sibenik", "zilina"}},
      {"Hundred Years' War", {"hundred", "years", "war"}},
      {"Poland-Lithuania, 1569", {"poland", "lithuania", "1569"}},
      {"  \x92\xD7\xF7 ", {}},  // an apostrophe, times and divide: no letters
  };
  for (const auto& c : cp) EXPECT_EQ(FoldedWordsCp1252(c.cp1252), c.words) << c.cp1252;

  const struct {
    const char* utf8;
    Words words;
  } typed[] = {
      {"Z\xC3\xBCrich", {"zurich"}},
      {"Z\xC3\x9CRICH", {"zurich"}},
      {"\xC5\x92uvre", {"oeuvre"}},  // a letter of the code page's upper half
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       {"od"}},  // two letters the code page lacks
      {"S\xC3"
       "o",
       {"s", "o"}},                         // a broken sequence
      {"caf\xC3", {"caf"}},                 // cut short at the end
      {"\xF0\x9F\x8F\x9B Rome", {"rome"}},  // outside the code page entirely
  };
  for (const auto& c : typed) EXPECT_EQ(FoldedWordsUtf8(c.utf8), c.words) << c.utf8;
}

TEST(TextFold, EditDistanceCountsSwapsAsOneAndStopsAboveTheBound) {
  const struct {
    const char* a;
    const char* b;
    int bound;
    bool prefix;
    int distance;
  } cases[] = {
      {"paris", "paris", 1, false, 0},
      {"paris", "pairs", 1, false, 1},  // neighbours swapped
      {"paris", "parts", 1, false, 1},  // one substituted
      {"paris", "pars", 1, false, 1},   // one dropped
      {"kitten", "sitting", 5, false, 3},
      {"kitten", "sitting", 2, false, 3},  // above the bound: bound + 1
      {"abcdefgh", "hgfedcba", 1, false, 2},
      {"", "abc", 5, false, 3},
      {"constantinpo", "constantinople", 2, true, 1},  // a misspelt start
      {"constan", "constantinople", 0, true, 0},
      {"konstan", "constantinople", 1, true, 1},
      {"kunstan", "constantinople", 1, true, 2},
      {"rome", "constantinople", 1, true, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditDistance(c.a, c.b, c.bound, c.prefix), c.distance) << c.a << " / " << c.b << " bound " << c.bound;
}

// A small script made by the toolkit's writer and read back from memory.
class SmallScript {
 public:
  explicit SmallScript(const kit::DataSet& data) {
    auto bytes = kit::EncodeDataSet(data);
    events_.OpenFrom(std::make_unique<MemoryByteSource>(bytes["history1.dat"]));
    names_.OpenFrom(std::make_unique<MemoryByteSource>(bytes["history2.dat"]));
    details_.OpenFrom(std::make_unique<MemoryByteSource>(bytes["history3.dat"]));
    index = SearchIndex::Build(events_, names_, details_, true);
  }
  // "date kind title" of each result, e.g. "900 town Avalon".
  std::vector<std::string> Lines(std::string_view query, std::size_t limit = 50) const {
    std::vector<std::string> lines;
    for (const SearchResult& r : index.Find(query, limit)) {
      char date[32];
      std::snprintf(date, sizeof date, "%g", r.date);
      lines.push_back(std::string(date) + " " + SearchKindName(r.kind) + " " + r.title);
    }
    return lines;
  }
  SearchIndex index;

 private:
  RecordFile events_{"history1.dat", EventRecord::kLength};
  RecordFile names_{"history2.dat", NameRecord::kLength};
  RecordFile details_{"history3.dat", DetailLine::kLength};
};

kit::EventEntry Event(double date, const std::string& title, std::vector<std::string> details = {}) {
  kit::EventEntry e = test::PlaceEvent(date, title);
  e.details = std::move(details);
  return e;
}

kit::EventEntry Town(double date, const std::string& title) {
  kit::EventEntry e = test::PlaceEvent(date, title);
  e.record.Category = kCategoryCities;
  return e;
}

kit::EventEntry Fill(double date, double until, const std::string& title) {
  kit::EventEntry e = test::IslandFill(static_cast<float>(date), static_cast<float>(until), title, 60, 20);
  e.details = {title + " on the map."};
  return e;
}

kit::EventEntry Label(double date, double until, const std::string& title, int kind) {
  kit::EventEntry e = test::PlaceEvent(date, title);
  e.record.Kind = static_cast<std::int16_t>(kind);
  e.record.UntilDate = static_cast<float>(until);
  e.record.Category = kCategoryNations;
  e.record.Colour = 20;
  return e;
}

// Titles that hold "Avalon" whole, as the start of a word, misspelt, or only
// in their detail text, in an order of dates that differs from the ranking.
kit::DataSet AvalonScript() {
  kit::DataSet data;
  data.events = {
      Event(600, "Avelon the misspelt"),   Event(700, "King Arthur", {"He rules from Avalon", "with his knights."}),
      Event(800, "Avalonian kings"),       Town(900, "Avalon"),
      Event(1000, "Siege of Avalon"),      Event(1100, "The Avalon earthquake"),
      Event(1150, "Avalon siege engines"), Event(1200, "Glastonbury", {"Said by some to be the isle of Avelon."}),
  };
  return data;
}

TEST(Search, RanksPhrasesInTitlesThenWordsThenMisspellingsThenDetailTextsEachByDate) {
  const SmallScript s(AvalonScript());
  EXPECT_EQ(s.Lines("Avalon"),
            (Words{"900 town Avalon", "1000 event Siege of Avalon", "1100 event The Avalon earthquake",
                   "1150 event Avalon siege engines",
                   "800 event Avalonian kings",  // the start of a word, while typing
                   "600 event Avelon the misspelt", "700 event King Arthur", "1200 event Glastonbury"}));
  // A finished word (a space after it) is no longer the start of another.
  EXPECT_EQ(s.Lines("avalon ")[4], "600 event Avelon the misspelt");
  EXPECT_EQ(s.Lines("avalon ").size(), 7u);
  // Words in the query's order are a phrase; the same words in another
  // order come after every phrase.
  EXPECT_EQ(s.Lines("siege of avalon"), (Words{"1000 event Siege of Avalon"}));
  EXPECT_EQ(s.Lines("avalon siege"), (Words{"1150 event Avalon siege engines", "1000 event Siege of Avalon"}));
  EXPECT_EQ(s.Lines("Avalon", 3),
            (Words{"900 town Avalon", "1000 event Siege of Avalon", "1100 event The Avalon earthquake"}));

  const auto ranked = s.index.FindRanked("avalon", 50);
  ASSERT_EQ(ranked.size(), 8u);
  EXPECT_EQ(ranked[0].second, SearchTier::TitlePhrase);
  EXPECT_EQ(ranked[4].second, SearchTier::TitleWords);
  EXPECT_EQ(ranked[5].second, SearchTier::TitleFuzzy);
  EXPECT_EQ(ranked[6].second, SearchTier::DetailWords);
  EXPECT_EQ(ranked[7].second, SearchTier::DetailFuzzy);
  EXPECT_EQ(ranked[0].first.record, 4);  // records follow the order written
}

TEST(Search, MisspellingsAllowedByWordLength) {
  kit::DataSet data;
  data.events = {Event(1453, "Fall of Constantinople"), Event(-753, "Rome founded"), Event(1519, "Cortes in Mexico")};
  const SmallScript s(data);
  const struct {
    const char* query;
    std::size_t found;
  } cases[] = {
      {"Constantinopel ", 1},  // one swap
      {"Konstantinopel ", 1},  // two edits in a word of 9 letters or more
      {"Konstantinopl ", 1},
      {"Kunstantinopel ", 0},  // three
      {"constantinpo", 1},     // a misspelt start while typing
      {"Mexica ", 1},          // one edit in 6 letters
      {"Mecsica ", 0},         // two
      {"Rone ", 0},            // words under 5 letters must be right
      {"rom", 1},              // but may be the start of a word
      {"cortes mexico", 1},
      {"cortes peru", 0},  // every word must be found
  };
  for (const auto& c : cases) EXPECT_EQ(s.index.Find(c.query, 10).size(), c.found) << c.query;
}

TEST(Search, CaseAndAccentsDoNotMatter) {
  kit::DataSet data;
  data.events = {Event(1523, "Zwingli's Reformation in Z\xFCrich"), Event(1600,
                                                                          "\xC9"
                                                                          "cole de Paris")};
  const SmallScript s(data);
  for (const char* query : {"zurich", "ZURICH", "Z\xC3\xBCrich", "Z\xC3\x9CRICH", "zwingli"})
    EXPECT_EQ(s.Lines(query), (Words{"1523 event Zwingli's Reformation in Z\xFCrich"})) << query;
  for (const char* query : {"ecole",
                            "\xC3\x89"
                            "COLE",
                            "\xC3\xA9"
                            "cole de"})
    EXPECT_EQ(s.Lines(query), (Words{"1600 event \xC9"
                                     "cole de Paris"}))
        << query;
  // Nothing to look for.
  for (const char* query : {"", " ", "'-!", "\xE2\x80\x94"}) EXPECT_TRUE(s.Lines(query).empty()) << query;
}

TEST(Search, PolitiesAndTownsGiveOneResultPerStretchOnTheMap) {
  kit::DataSet data;
  data.events = {
      Label(1000, 1100, "Kingdom of Avalon", 5),  // map label
      Label(1000, 1100, "Kingdom of Avalon", 6),  // Key line
      Fill(1000, 1100, "Kingdom of Avalon"),      // the region fill, with the caption
      Fill(1100, 1300, "Kingdom of Avalon"),      // the next map: the same stretch
      Label(1200, 1300, "KINGDOM OF AVALON", 5),
      Town(1250, "Camelot"),
      Fill(1500, 1600, "Kingdom of Avalon"),  // back after a gap: a new stretch
      Town(1550, "Camelot"),                  // a town's until is its date
      Event(1560, "Kingdom of Avalon"),       // an event is never merged
  };
  const SmallScript s(data);
  const auto results = s.index.Find("kingdom of avalon", 50);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], (SearchResult{1000, SearchKind::Polity, "Kingdom of Avalon", 3}));
  EXPECT_EQ(results[1], (SearchResult{1500, SearchKind::Polity, "Kingdom of Avalon", 7}));
  EXPECT_EQ(results[2], (SearchResult{1560, SearchKind::Event, "Kingdom of Avalon", 9}));
  EXPECT_EQ(s.Lines("camelot"), (Words{"1250 town Camelot", "1550 town Camelot"}));
  // The merged records' detail texts are not searched twice.
  EXPECT_EQ(s.index.Find("map", 50).size(), 2u);
}

TEST(Search, OnlyWhatARunCanPlayIsFound) {
  kit::DataSet data;
  data.events = {Event(100, "Avalon one"), Event(200, "Avalon hidden"), Event(300, "Avalon none"), Event(400, "blank"),
                 Event(500, ""),           Event(600, "Avalon last")};
  data.events[2].record.Kind = kKindChainOnly;  // carries the chain only
  data.events[3].record.Level = 11;             // ends a heading
  data.keepChain = true;
  for (std::size_t i = 0; i < data.events.size(); ++i)
    data.events[i].record.NextRecord = static_cast<std::int16_t>(i + 2);
  data.events[0].record.NextRecord = 3;  // the chain passes record 2 by
  data.events.back().record.NextRecord = kChainEnd;
  const SmallScript s(data);
  EXPECT_EQ(s.Lines("avalon"), (Words{"100 event Avalon one", "600 event Avalon last"}));
  EXPECT_TRUE(s.Lines("blank").empty());

  // A chain that leaves the file or loops ends the index there.
  for (std::int16_t badLink : {std::int16_t{99}, std::int16_t{1}, std::int16_t{-5}}) {
    data.events[3].record.NextRecord = badLink;
    const SmallScript broken(data);
    EXPECT_EQ(broken.Lines("avalon"), (Words{"100 event Avalon one"})) << badLink;
  }
}

TEST(Search, EmptyOrMissingFilesFindNothing) {
  RecordFile events{"history1.dat", EventRecord::kLength};
  RecordFile names{"history2.dat", NameRecord::kLength};
  RecordFile details{"history3.dat", DetailLine::kLength};
  const SearchIndex closed = SearchIndex::Build(events, names, details, true);
  EXPECT_EQ(closed.Size(), 0u);
  EXPECT_TRUE(closed.Find("avalon", 20).empty());
  // Events without their name file: no titles, nothing to find.
  kit::DataSet data = AvalonScript();
  auto bytes = kit::EncodeDataSet(data);
  events.OpenFrom(std::make_unique<MemoryByteSource>(bytes["history1.dat"]));
  EXPECT_EQ(SearchIndex::Build(events, names, details, true).Size(), 0u);
}

}  // namespace
}  // namespace temporama
