#pragma once
// The wire format of the community protocol: URL-encoded form bodies in, URL-encoded
// variable lists out. Text fields that the client decodes twice are encoded twice.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zs {

using Fields = std::map<std::string, std::string, std::less<>>;

// The value of one hex digit, or -1 for any other character.
int hexValue(char c);

// Decodes %XX escapes; `plusIsSpace` for the form layer. Every escape is checked:
// a stray "%" or a non-hex digit makes the whole text invalid.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

// Escapes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), UTF-8 byte-wise.
std::string percentEncode(std::string_view text);

// Parses an application/x-www-form-urlencoded body. Empty pairs ("a=1&&b=2") are skipped;
// a pair without "=" is a field with an empty value; a bad escape or a repeated name
// makes the body malformed.
std::optional<Fields> parseForm(std::string_view body);

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);
// Number of code points of well-formed UTF-8.
std::size_t utf8Length(std::string_view text);

// An answer: ordered variables, encoded on output.
class Answer {
public:
    // A value that the client reads as it comes out of the form decoding.
    Answer &set(std::string name, std::string value);
    Answer &set(std::string name, long long value);
    // A text field that the client percent-decodes once more (names, titles, comments).
    Answer &setText(std::string name, std::string_view value);

    bool has(std::string_view name) const;
    const std::string *get(std::string_view name) const;
    std::string encode() const;
    const std::vector<std::pair<std::string, std::string>> &items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// HTML escaping for the pages.
std::string htmlEscape(std::string_view text);

} // namespace zs
