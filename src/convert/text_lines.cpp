// Splitting palette text files into lines, whatever their line ends and byte order mark.
#include "convert/text_lines.h"

namespace quilbo::convert {

// Text is cut up without copying: the lines are views into the caller's text, which must outlive
// them. Counting the carriage return as a blank lets next() trim it from a CRLF line end.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

TextLines::TextLines(std::string_view text) : rest_(text) {
  if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
}

bool TextLines::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  // An empty line in the middle is still returned and counted, but a final newline adds no extra
  // line.
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  ++number_;
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return true;
}

bool takeComponent(std::string_view& text, uint8_t& value) {
  size_t digits = 0;
  unsigned number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + unsigned(text[digits] - '0');
    // Stopping inside the loop keeps a long run of digits from overflowing.
    if (number > 255) return false;
    ++digits;
  }
  if (digits == 0) return false;
  // Refuses "12a" with both text and value left untouched.
  if (digits < text.size() && !isBlank(text[digits])) return false;
  value = uint8_t(number);
  text.remove_prefix(digits);
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return true;
}

bool looksBinary(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

}  // namespace quilbo::convert
