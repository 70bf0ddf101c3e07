#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/RecordFile.h"

namespace temporama {

// What a search result names: an event of the script, a polity (the title
// of a region fill, a map label or a Key line) or a town (an event of the
// cities category).
enum class SearchKind { Event, Polity, Town };
const char* SearchKindName(SearchKind kind);  // "event", "polity", "town"

struct SearchResult {
  double date = 0;  // year value of the event
  SearchKind kind = SearchKind::Event;
  std::string title;  // Windows-1252, as the name file holds it
  int record = 0;     // event record number
  bool operator==(const SearchResult&) const = default;
};

// How well a result matched, best first: every query word a whole word of
// the title, in the query's order; every word in the title, whole or (the
// last word, still being typed) as a prefix; in the title with a misspelling
// allowed; then the same two in the title and detail text together.
enum class SearchTier : std::uint8_t { TitlePhrase, TitleWords, TitleFuzzy, DetailWords, DetailFuzzy };

// The words of the script's titles and detail texts, read once from the
// event, name and detail files, for searching as the user types.
//
// Only what a run can play is indexed: the events on the chain from record 1
// whose Kind is above 0 and whose title is not empty (nor the "blank" that
// ends a heading). A polity or town seen again while its name is still on
// the map (a later piece of the same fill, its label, its Key line) is not
// a new result: each name gives one result per stretch of time it is shown,
// dated at its first record, preferring that date's region fill, which has
// the caption. A broken chain ends the index where it breaks (the player
// reports it); records with a date that is not a number are left out.
class SearchIndex {
 public:
  SearchIndex() = default;
  static SearchIndex Build(const RecordFile& events, const RecordFile& names, const RecordFile& details,
                           bool scrambled);

  // The best `limit` results for a query typed in UTF-8, by tier and then by
  // date (then record). Letters are compared without case or accents; a
  // query word of 5 letters or more may be one edit off, of 9 or more two.
  // An empty query (no letters or digits) finds nothing.
  std::vector<SearchResult> Find(std::string_view query, std::size_t limit) const;
  // The same with each result's tier, for tests and tools.
  std::vector<std::pair<SearchResult, SearchTier>> FindRanked(std::string_view query, std::size_t limit) const;

  std::size_t Size() const { return entries_.size(); }
  std::size_t WordCount() const { return vocabulary_.size(); }

 private:
  struct Entry {
    double date = 0;
    double until = 0;  // polities and towns: the end of the stretch so far
    SearchKind kind = SearchKind::Event;
    int record = 0;
    std::int16_t eventKind = 0;
    std::string title;
    // Word numbers in words_: the title's in [wordsBegin, titleEnd), the
    // detail text's in [titleEnd, wordsEnd).
    std::uint32_t wordsBegin = 0, titleEnd = 0, wordsEnd = 0;
  };

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> words_;
  std::vector<std::string> vocabulary_;  // by word number
};

}  // namespace temporama
