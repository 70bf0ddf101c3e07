#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temporama {

// The data files hold texts in the single-byte Windows-1252 code page.
// Returns nullopt when the UTF-8 text has a character that code page lacks
// or is not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// Upper case of a Windows-1252 text, accented letters included.
std::string UpperCp1252(std::string_view bytes);

}  // namespace temporama
