#pragma once
// Reading the line-based text files palette tools write: any line ending, a UTF-8 byte order
// mark, blanks around each line.
#include <cstdint>
#include <string_view>

namespace quilbo::convert {

class TextLines {
 public:
  explicit TextLines(std::string_view text);

  // The next line with the blanks around it removed; false at the end of the text.
  bool next(std::string_view& line);
  // The number of the line next() gave last, from 1.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

bool isBlank(char c);

// A decimal component 0..255 at the start of text, followed by a blank or the end; moves text
// past it and the blanks after it.
bool takeComponent(std::string_view& text, uint8_t& value);

// Whether the bytes hold a NUL, which no text palette does.
bool looksBinary(std::string_view text);

}  // namespace quilbo::convert
