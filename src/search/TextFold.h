#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace temporama {

// Search compares plain lowercase ASCII words: letters lose their accents
// (É and é become e, ß ss, Æ ae, Œ oe, Þ th), digits stay, and every other
// character separates words ("Hundred Years' War" is hundred, years, war).
// Titles and detail lines are Windows-1252 bytes as the data files hold
// them; what the user types arrives as UTF-8.
std::vector<std::string> FoldedWordsCp1252(std::string_view text);
// A character that the code page lacks, or a byte that is not valid UTF-8,
// separates words.
std::vector<std::string> FoldedWordsUtf8(std::string_view text);

// The least number of single-letter edits (insertion, deletion,
// substitution, or swapping two neighbours) that turn `a` into `b`, or with
// `prefixOfB` into some prefix of `b`. Counting stops above `bound`: any
// larger distance is returned as bound + 1.
int EditDistance(std::string_view a, std::string_view b, int bound, bool prefixOfB = false);

}  // namespace temporama
