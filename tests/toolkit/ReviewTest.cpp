#include <gtest/gtest.h>

#include "kit/Review.h"

namespace temporama::kit {
namespace {

EventEntry Event(float date, const std::string& title, std::vector<std::string> text, const std::string& source = "x",
                 const std::string& origin = "data/events/a.tsv:1") {
  EventEntry e;
  e.record.EventDate = date;
  e.record.Kind = kKindPlace;
  e.record.Level = 5;
  e.title = title;
  e.details = std::move(text);
  e.source = source;
  e.origin = origin;
  return e;
}

std::vector<std::string> Titles(const ReviewFindings& f) {
  std::vector<std::string> out;
  for (const auto& p : f.likelyRepeats) out.push_back(p.first->title + " / " + p.second->title);
  return out;
}

TEST(Review, FindsOneFactToldTwiceButNotNeighboursOrDistantEchoes) {
  DataSet data;
  data.events = {
      Event(1951.4f, "Mossadegh nationalises oil",
            {"Iran's prime minister takes over the Anglo-Iranian Oil Company.",
             "In 1953 a coup backed by the CIA and Britain overthrows him."}),
      Event(1953.6f, "Coup in Iran",
            {"A coup backed by the CIA and Britain overthrows prime minister Mossadegh.",
             "The Shah returns with greater power."}),
      Event(1990.2f, "Lithuania declares independence", {"The first Soviet republic to leave declares itself free."}),
      Event(1990.4f, "Latvia declares independence", {"The Supreme Council declares the Soviet republic free."}),
      // The same words two centuries later tell another fact.
      Event(1751.0f, "Coup in Iran", {"A coup backed by Britain overthrows prime minister Mossadegh of Iran."}),
  };
  const ReviewFindings f = ReviewEvents(data);
  EXPECT_EQ(Titles(f), std::vector<std::string>{"Mossadegh nationalises oil / Coup in Iran"});
  EXPECT_TRUE(ReviewEvents(data, {{"Coup in Iran", "Mossadegh nationalises oil"}}).likelyRepeats.empty());
}

TEST(Review, ThinDetailMissingSourcesAndOnlyCuratedEvents) {
  DataSet data;
  data.events = {
      Event(1960, "Nigeria independent", {"Nigeria becomes independent of Britain."}, ""),
      Event(1960, "Somalia", {"British Somaliland and Italian Somalia unite as one free republic."}),
      // Derived rows (region fills, labels) are not curated events.
      Event(1960, "Nigeria", {}, "", "data/geo/regions.tsv:5"),
  };
  const ReviewFindings f = ReviewEvents(data);
  EXPECT_EQ(f.curated, 2);
  ASSERT_EQ(f.thinDetail.size(), 1u);
  EXPECT_EQ(f.thinDetail[0]->title, "Nigeria independent");
  ASSERT_EQ(f.noSource.size(), 1u);
  EXPECT_EQ(f.noSource[0]->title, "Nigeria independent");
}

TEST(Review, ContentWordsFoldPluralsPossessivesAndCommonWords) {
  EXPECT_EQ(ContentWords("The Persians and the Persian king's army"),
            (std::vector<std::string>{"army", "king", "persian"}));
}

}  // namespace
}  // namespace temporama::kit
