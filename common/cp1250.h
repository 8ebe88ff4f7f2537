// Windows-1250 <-> UTF-8. Text in every file and the game's bitmap fonts use
// Windows-1250 bytes; source literals, SDL text input and Qt strings are UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace cp1250 {
// Unicode code point of a Windows-1250 byte (undefined bytes map to U+FFFD).
char32_t to_unicode(unsigned char c);
// Windows-1250 byte of a code point, or 0 when the code point has none.
unsigned char from_unicode(char32_t cp);
std::string to_utf8(std::string_view cp1250_bytes);
// Characters with no Windows-1250 form become '?'. Malformed UTF-8 bytes become '?'.
std::string from_utf8(std::string_view utf8);
}  // namespace cp1250
