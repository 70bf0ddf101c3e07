#include "search/Search.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "datafiles/Readers.h"
#include "datafiles/Records.h"
#include "search/TextFold.h"

namespace temporama {
namespace {

// A polity or town named again within a year of the end of its last
// stretch is taken as the same stretch (the map periods meet end to end).
constexpr double kStretchGap = 1.0;
// Words of a query beyond this many are ignored: a pasted paragraph must
// not make each keystroke slow.
constexpr std::size_t kMaxQueryWords = 12;

enum Match : std::uint8_t { kNone = 0, kExact = 1, kPrefix = 2, kFuzzy = 3 };

SearchKind KindOf(const EventRecord& e) {
  if (e.Kind == kKindLabel || e.Kind == kKindKeyLine) return SearchKind::Polity;
  if (e.Category == kCategoryCities && e.Kind >= kKindPlace && e.Kind <= kKindMove3) return SearchKind::Town;
  if (e.Kind == kKindPlace && e.Colour >= 0) return SearchKind::Polity;
  return SearchKind::Event;
}

// How a word of the index matches one word of the query.
Match MatchWord(const std::string& q, const std::string& word, bool typing) {
  if (word == q) return kExact;
  if (typing && word.size() > q.size() && word.compare(0, q.size(), q) == 0) return kPrefix;
  if (q.size() < 5) return kNone;
  const int allowed = q.size() >= 9 ? 2 : 1;
  // While typing, the query may be a misspelt start of the word: only the
  // word's first letters can take part.
  const std::string_view w =
      typing ? std::string_view(word).substr(0, q.size() + static_cast<std::size_t>(allowed)) : word;
  return EditDistance(q, w, allowed, typing) <= allowed ? kFuzzy : kNone;
}

// Each query word against each distinct word of the index once (entries
// then only look their words up): the match of word i with vocabulary word
// w at [i * vocabulary size + w], and the vocabulary word each query word
// equals (-1: none).
struct QueryMatches {
  std::vector<Match> matches;
  std::vector<std::int64_t> exactId;
};

QueryMatches MatchQuery(const std::vector<std::string>& q, std::string_view query,
                        const std::vector<std::string>& vocabulary) {
  const std::size_t n = q.size(), vocab = vocabulary.size();
  // The user is still typing the last word unless the query ends in a
  // separator.
  const auto lastByte = static_cast<unsigned char>(query.back());
  const bool typing = lastByte >= 0x80 || (lastByte >= '0' && lastByte <= '9') ||
                      ((lastByte | 0x20) >= 'a' && (lastByte | 0x20) <= 'z');
  QueryMatches qm{std::vector<Match>(n * vocab, kNone), std::vector<std::int64_t>(n, -1)};
  for (std::size_t w = 0; w < vocab; ++w) {
    for (std::size_t i = 0; i < n; ++i) {
      const Match m = MatchWord(q[i], vocabulary[w], typing && i + 1 == n);
      qm.matches[i * vocab + w] = m;
      if (m == kExact) qm.exactId[i] = static_cast<std::int64_t>(w);
    }
  }
  return qm;
}

}  // namespace

const char* SearchKindName(SearchKind kind) {
  switch (kind) {
    case SearchKind::Event:
      return "event";
    case SearchKind::Polity:
      return "polity";
    case SearchKind::Town:
      return "town";
  }
  return "event";
}

SearchIndex SearchIndex::Build(const RecordFile& events, const RecordFile& names, const RecordFile& details,
                               bool scrambled) {
  SearchIndex index;
  std::unordered_map<std::string, std::uint32_t> wordIds;
  auto addWords = [&](const std::vector<std::string>& words) {
    for (const std::string& w : words) {
      auto [it, added] = wordIds.try_emplace(w, static_cast<std::uint32_t>(index.vocabulary_.size()));
      if (added) index.vocabulary_.push_back(w);
      index.words_.push_back(it->second);
    }
  };
  auto setWords = [&](Entry& entry, const std::vector<std::string>& titleWords, const std::string& detailText) {
    entry.wordsBegin = static_cast<std::uint32_t>(index.words_.size());
    addWords(titleWords);
    entry.titleEnd = static_cast<std::uint32_t>(index.words_.size());
    addWords(FoldedWordsCp1252(detailText));
    entry.wordsEnd = static_cast<std::uint32_t>(index.words_.size());
  };
  // The stretch each polity or town name is in, by kind and folded name.
  std::unordered_map<std::string, std::size_t> stretches;

  const std::int64_t count = events.Count();
  std::vector<bool> visited(static_cast<std::size_t>(count) + 1, false);
  for (std::int64_t r = 1; r >= 1 && r <= count && !visited[static_cast<std::size_t>(r)];) {
    visited[static_cast<std::size_t>(r)] = true;
    EventRecord e;
    ReadEventRecord(events, r, e, scrambled);
    const std::int64_t next = e.NextRecord == kChainEnd ? 0 : e.NextRecord;
    const std::int64_t record = r;
    r = next;
    if (e.Kind <= 0 || !std::isfinite(e.EventDate)) continue;
    NameRecord name;
    const std::string title = ReadNameRecord(names, record, name);
    if (title.empty() || (e.Level == 11 && title == "blank")) continue;
    const std::vector<std::string> titleWords = FoldedWordsCp1252(title);
    if (titleWords.empty()) continue;

    const DetailChain chain = ReadDetailChain(details, RecordNumberFromFloat(name.DetailRecord));
    std::string detailText;
    for (int i = 0; i < chain.count; ++i) detailText += chain.lines[i] + " ";

    Entry entry;
    entry.date = e.EventDate;
    entry.until = std::isfinite(e.UntilDate) ? std::max<double>(e.UntilDate, e.EventDate) : e.EventDate;
    entry.kind = KindOf(e);
    entry.record = static_cast<int>(record);
    entry.eventKind = e.Kind;
    entry.title = title;

    if (entry.kind != SearchKind::Event) {
      std::string key(1, static_cast<char>('0' + static_cast<int>(entry.kind)));
      for (const std::string& w : titleWords) key += " " + w;
      const auto found = stretches.find(key);
      if (found != stretches.end()) {
        Entry& seen = index.entries_[found->second];
        if (entry.date <= seen.until + kStretchGap) {
          seen.until = std::max(seen.until, entry.until);
          // The region fill of the first date is the record with a caption.
          if (entry.date == seen.date && seen.eventKind != kKindPlace && entry.eventKind == kKindPlace) {
            seen.record = entry.record;
            seen.eventKind = entry.eventKind;
            seen.title = entry.title;
            setWords(seen, titleWords, detailText);
          }
          continue;
        }
      }
      stretches[key] = index.entries_.size();
    }
    setWords(entry, titleWords, detailText);
    index.entries_.push_back(std::move(entry));
  }
  return index;
}

std::vector<SearchResult> SearchIndex::Find(std::string_view query, std::size_t limit) const {
  std::vector<SearchResult> results;
  for (auto& [result, tier] : FindRanked(query, limit)) results.push_back(std::move(result));
  return results;
}

std::vector<std::pair<SearchResult, SearchTier>> SearchIndex::FindRanked(std::string_view query,
                                                                         std::size_t limit) const {
  std::vector<std::string> q = FoldedWordsUtf8(query);
  if (q.size() > kMaxQueryWords) q.resize(kMaxQueryWords);
  const std::size_t n = q.size();
  if (n == 0 || limit == 0) return {};

  const QueryMatches qm = MatchQuery(q, query, vocabulary_);
  const std::size_t vocab = vocabulary_.size();
  const std::vector<Match>& matches = qm.matches;
  const std::vector<std::int64_t>& exactId = qm.exactId;
  const bool phrasePossible = std::all_of(exactId.begin(), exactId.end(), [](std::int64_t id) { return id >= 0; });

  struct Candidate {
    SearchTier tier;
    double date;
    int record;
    std::size_t entry;
  };
  std::vector<Candidate> found;
  std::vector<Match> best(n);
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const Entry& entry = entries_[e];
    std::fill(best.begin(), best.end(), kNone);
    auto take = [&](std::uint32_t from, std::uint32_t to) {
      for (std::uint32_t p = from; p < to; ++p) {
        const std::size_t w = words_[p];
        for (std::size_t i = 0; i < n; ++i) {
          const Match m = matches[i * vocab + w];
          if (m != kNone && (best[i] == kNone || m < best[i])) best[i] = m;
        }
      }
    };
    auto allFound = [&] { return std::none_of(best.begin(), best.end(), [](Match m) { return m == kNone; }); };
    auto anyFuzzy = [&] { return std::any_of(best.begin(), best.end(), [](Match m) { return m == kFuzzy; }); };

    take(entry.wordsBegin, entry.titleEnd);
    SearchTier tier;
    if (allFound()) {
      tier = anyFuzzy() ? SearchTier::TitleFuzzy : SearchTier::TitleWords;
      if (phrasePossible && entry.titleEnd - entry.wordsBegin >= n) {
        for (std::uint32_t p = entry.wordsBegin; p + n <= entry.titleEnd; ++p) {
          std::size_t i = 0;
          while (i < n && static_cast<std::int64_t>(words_[p + i]) == exactId[i]) ++i;
          if (i == n) {
            tier = SearchTier::TitlePhrase;
            break;
          }
        }
      }
    } else {
      take(entry.titleEnd, entry.wordsEnd);
      if (!allFound()) continue;
      tier = anyFuzzy() ? SearchTier::DetailFuzzy : SearchTier::DetailWords;
    }
    found.push_back({tier, entry.date, entry.record, e});
  }

  const auto better = [](const Candidate& a, const Candidate& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.date != b.date) return a.date < b.date;
    return a.record < b.record;
  };
  const std::size_t shown = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(shown), found.end(), better);
  std::vector<std::pair<SearchResult, SearchTier>> results;
  results.reserve(shown);
  for (std::size_t k = 0; k < shown; ++k) {
    const Entry& entry = entries_[found[k].entry];
    results.push_back({SearchResult{entry.date, entry.kind, entry.title, entry.record}, found[k].tier});
  }
  return results;
}

}  // namespace temporama
