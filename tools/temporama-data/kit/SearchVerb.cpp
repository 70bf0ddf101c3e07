#include <charconv>
#include <cstdio>
#include <filesystem>

#include "datafiles/Codepage.h"
#include "datafiles/Records.h"
#include "kit/Verbs.h"
#include "script/DateText.h"
#include "search/Search.h"
#include "search/TextFold.h"

namespace temporama::kit {

int RunSearch(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data search DIR QUERY [--limit N]\n"
        "Finds events, polities (region, map label and Key names) and towns in the\n"
        "data files in DIR by their title and detail text, as the atlas's search\n"
        "window does, and prints the best N (default 20), one a line: the date as\n"
        "the atlas writes it, the kind (event, polity, town) and the title, separated\n"
        "by tabs. Case and accents do not matter, a word of 5 letters or more may be\n"
        "misspelt by one letter (9 or more: two), and the last word may be the start\n"
        "of a word. Titles that hold the query as a phrase come first, then titles\n"
        "with all its words, then detail texts; each by date.");
    return 0;
  }
  std::string dir, query;
  int limit = 20;
  int positional = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--limit" && i + 1 < args.size()) {
      const std::string& text = args[++i];
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
      if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > 100000)
        return VerbError("search", "--limit: bad number '" + text + "' (a whole number from 1)", 2);
    } else if (positional == 0) {
      dir = args[i];
      ++positional;
    } else if (positional == 1) {
      query = args[i];
      ++positional;
    } else {
      return VerbError("search", "unexpected argument '" + args[i] + "' (see --help)", 2);
    }
  }
  if (positional < 2) return VerbError("search", "expects DIR and QUERY (see --help)", 2);
  if (FoldedWordsUtf8(query).empty())
    return VerbError("search", "the query '" + query + "' has no letters or digits to look for", 2);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return VerbError("search", dir + ": not a folder");

  const std::filesystem::path folder(dir);
  RecordFile events((folder / "history1.dat").string(), EventRecord::kLength);
  RecordFile names((folder / "history2.dat").string(), NameRecord::kLength);
  RecordFile details((folder / "history3.dat").string(), DetailLine::kLength);
  for (RecordFile* file : {&events, &names, &details})
    if (!file->Open()) return VerbError("search", file->Path() + ": cannot be opened");

  const SearchIndex index = SearchIndex::Build(events, names, details, true);
  const std::vector<SearchResult> results = index.Find(query, static_cast<std::size_t>(limit));
  for (const SearchResult& r : results)
    std::printf("%s\t%s\t%s\n", DateText(r.date).c_str(), SearchKindName(r.kind), Cp1252ToUtf8(r.title).c_str());
  if (results.empty()) std::fprintf(stderr, "search: nothing found for '%s'\n", query.c_str());
  return 0;
}

}  // namespace temporama::kit
