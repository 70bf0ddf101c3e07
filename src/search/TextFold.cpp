#include "search/TextFold.h"

#include <algorithm>
#include <array>

#include "datafiles/Codepage.h"

namespace temporama {
namespace {

// The plain letters of a Windows-1252 byte; empty for a byte that
// separates words.
std::string_view FoldByte(unsigned char b) {
  static const std::array<std::string_view, 256> table = [] {
    std::array<std::string_view, 256> t{};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
    static const char kDigits[] = "0123456789";
    for (int i = 0; i < 26; ++i) {
      t['a' + i] = std::string_view(kLetters + i, 1);
      t['A' + i] = std::string_view(kLetters + i, 1);
    }
    for (int i = 0; i < 10; ++i) t['0' + i] = std::string_view(kDigits + i, 1);
    // The letters of the code page's upper half, by ranges of one base letter.
    const struct {
      int from, to;
      std::string_view plain;
    } ranges[] = {
        {0x83, 0x83, "f"},  {0x8A, 0x8A, "s"},  {0x8C, 0x8C, "oe"}, {0x8E, 0x8E, "z"}, {0x9A, 0x9A, "s"},
        {0x9C, 0x9C, "oe"}, {0x9E, 0x9E, "z"},  {0x9F, 0x9F, "y"},  {0xAA, 0xAA, "a"}, {0xBA, 0xBA, "o"},
        {0xC0, 0xC5, "a"},  {0xC6, 0xC6, "ae"}, {0xC7, 0xC7, "c"},  {0xC8, 0xCB, "e"}, {0xCC, 0xCF, "i"},
        {0xD0, 0xD0, "d"},  {0xD1, 0xD1, "n"},  {0xD2, 0xD6, "o"},  {0xD8, 0xD8, "o"}, {0xD9, 0xDC, "u"},
        {0xDD, 0xDD, "y"},  {0xDE, 0xDE, "th"}, {0xDF, 0xDF, "ss"}, {0xE0, 0xE5, "a"}, {0xE6, 0xE6, "ae"},
        {0xE7, 0xE7, "c"},  {0xE8, 0xEB, "e"},  {0xEC, 0xEF, "i"},  {0xF0, 0xF0, "d"}, {0xF1, 0xF1, "n"},
        {0xF2, 0xF6, "o"},  {0xF8, 0xF8, "o"},  {0xF9, 0xFC, "u"},  {0xFD, 0xFD, "y"}, {0xFE, 0xFE, "th"},
        {0xFF, 0xFF, "y"},
    };
    for (const auto& r : ranges)
      for (int c = r.from; c <= r.to; ++c) t[static_cast<std::size_t>(c)] = r.plain;
    return t;
  }();
  return table[b];
}

// Appends the folded letters of one byte, ending the current word at a
// separator.
void AddByte(unsigned char b, std::string& word, std::vector<std::string>& words) {
  const std::string_view plain = FoldByte(b);
  if (!plain.empty()) {
    word += plain;
  } else if (!word.empty()) {
    words.push_back(std::move(word));
    word.clear();
  }
}

}  // namespace

std::vector<std::string> FoldedWordsCp1252(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) AddByte(static_cast<unsigned char>(c), word, words);
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> FoldedWordsUtf8(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (b0 >= 0xF0)
      len = 4;
    else if (b0 >= 0xE0)
      len = 3;
    else if (b0 >= 0xC0)
      len = 2;
    len = std::min(len, text.size() - i);
    // One character at a time, so that a character the code page lacks
    // separates words instead of losing the whole query.
    const auto byte = Utf8ToCp1252(text.substr(i, len));
    if (byte && byte->size() == 1) {
      AddByte(static_cast<unsigned char>((*byte)[0]), word, words);
    } else {
      AddByte(' ', word, words);
      if (!byte) len = 1;  // resynchronise after a broken sequence
    }
    i += len;
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

int EditDistance(std::string_view a, std::string_view b, int bound, bool prefixOfB) {
  const int m = static_cast<int>(a.size());
  const int n = static_cast<int>(b.size());
  const int over = bound + 1;
  if (bound < 0) return over;
  if (!prefixOfB && std::abs(m - n) > bound) return over;
  if (prefixOfB && n < m - bound) return over;
  // Words are short; longer ones are only compared whole.
  constexpr int kMax = 96;
  if (m > kMax || n > kMax) {
    if (prefixOfB) return b.substr(0, a.size()) == a ? 0 : over;
    return a == b ? 0 : over;
  }
  // Three rolling rows of the optimal-string-alignment table: row i holds
  // the distances from a[0..i) to b[0..j).
  std::array<int, kMax + 1> rows[3];
  int* before = rows[0].data();  // row i - 2
  int* last = rows[1].data();    // row i - 1
  int* cur = rows[2].data();     // row i
  for (int j = 0; j <= n; ++j) last[j] = j;
  int lastMin = 0;
  for (int i = 1; i <= m; ++i) {
    cur[0] = i;
    int rowMin = i;
    for (int j = 1; j <= n; ++j) {
      const int cost = a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
      int d = std::min({last[j] + 1, cur[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 2)] &&
          a[static_cast<std::size_t>(i - 2)] == b[static_cast<std::size_t>(j - 1)])
        d = std::min(d, before[j - 2] + 1);
      cur[j] = d;
      rowMin = std::min(rowMin, d);
    }
    // Later rows grow from this one, or from the one before by a swap.
    if (rowMin > bound && lastMin >= bound) return over;
    lastMin = rowMin;
    int* spare = before;
    before = last;
    last = cur;
    cur = spare;
  }
  int result = last[n];
  if (prefixOfB) result = *std::min_element(last, last + n + 1);
  return std::min(result, over);
}

}  // namespace temporama
