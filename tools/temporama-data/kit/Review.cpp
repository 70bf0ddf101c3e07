#include "kit/Review.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "datafiles/Codepage.h"

namespace temporama::kit {
namespace {

const std::set<std::string> kCommonWords = {
    "the",   "and",   "for",   "with",   "from",    "its",    "his",    "her",  "their", "are",   "was",    "were",
    "has",   "have",  "had",   "into",   "that",    "this",   "these",  "who",  "which", "after", "before", "over",
    "under", "than",  "then",  "they",   "them",    "but",    "not",    "all",  "one",   "two",   "by",     "as",
    "new",   "first", "about", "around", "becomes", "become", "begins", "ends", "year",  "years", "there",  "what",
    "when",  "where", "also",  "most",   "more",    "many",   "some",   "own",  "out",   "now",   "part"};

bool Curated(const EventEntry& e) {
  return e.origin.find("/events/") != std::string::npos || e.origin.rfind("events/", 0) == 0;
}

// Events that tell something: places and moving pictures with a title.
bool Told(const EventEntry& e) {
  const int kind = e.record.Kind;
  return (kind == 1 || kind == 2 || kind == 3) && e.record.Level != 11 && !e.title.empty();
}

std::string Details(const EventEntry& e) {
  std::string text;
  for (const std::string& line : e.details) text += line + " ";
  return text;
}

std::size_t Shared(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t n = 0;
  for (const std::string& w : a) n += std::binary_search(b.begin(), b.end(), w);
  return n;
}

// How far apart two tellings of one fact may be dated: a few years in
// history, more in deep time where dates are rough.
double Window(double year) { return std::max(3.0, 0.02 * std::abs(1997.0 - year)); }

}  // namespace

std::vector<std::string> ContentWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    // A plural and its singular, "Persians" and "Persian", are one word.
    if (word.size() > 4 && word.back() == 's' && word[word.size() - 2] != 's') word.pop_back();
    if (word.size() >= 3 && !kCommonWords.count(word)) words.push_back(word);
    word.clear();
  };
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of Windows-1252 letters (accented) count as letters; "Iran's"
    // gives "iran" (the "s" is too short to count).
    if (std::isalnum(u) || u >= 0xC0)
      word += static_cast<char>(std::tolower(u));
    else
      flush();
  }
  flush();
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

ReviewFindings ReviewEvents(const DataSet& data, const std::set<std::pair<std::string, std::string>>& distinct) {
  ReviewFindings out;
  struct Item {
    const EventEntry* e;
    double year;
    std::vector<std::string> title, all;
  };
  std::vector<Item> items;
  for (const EventEntry& e : data.events) {
    if (!Curated(e) || !Told(e)) continue;
    ++out.curated;
    if (e.source.empty()) out.noSource.push_back(&e);
    Item item{&e, e.record.EventDate, ContentWords(e.title), ContentWords(e.title + " " + Details(e))};
    // Detail text that adds fewer than three words of its own to the title.
    if (item.all.size() < item.title.size() + 3) out.thinDetail.push_back(&e);
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.year < b.year; });
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    for (std::size_t j = i + 1; j < items.size() && items[j].year - a.year <= Window(a.year); ++j) {
      const Item& b = items[j];
      const std::size_t titles = Shared(a.title, b.title);
      const std::size_t texts = Shared(a.all, b.all);
      const std::size_t smaller = std::min(a.all.size(), b.all.size());
      // Titles that share most of their words, or texts of which most words
      // of the shorter stand in the longer.
      const bool sameTitle = titles >= 2 && 2 * titles >= std::max(a.title.size(), b.title.size()) && texts >= 4;
      const bool sameText = smaller > 0 && texts >= 4 && 5 * texts >= 2 * smaller;
      // Two tellings of one fact: one's title is told in full by the other,
      // which keeps apart neighbours such as two countries' independence.
      const bool covered = Shared(a.title, b.all) == a.title.size() || Shared(b.title, a.all) == b.title.size();
      if (!(sameTitle || sameText) || !covered) continue;
      const std::string ta = Cp1252ToUtf8(a.e->title), tb = Cp1252ToUtf8(b.e->title);
      if (distinct.count({ta, tb}) || distinct.count({tb, ta})) continue;
      out.likelyRepeats.push_back({a.e, b.e, static_cast<int>(texts)});
    }
  }
  return out;
}

}  // namespace temporama::kit
