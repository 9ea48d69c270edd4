// Picking a text of the program in its language.
#include "text/messages.h"

namespace quilbo {

// Looks up texts in the chosen language's tables, Spanish for anything but English: message()
// indexes by position, unchecked, while ioErrorText() searches by code.
extern const char* const kSpanishMessages[size_t(Message::Count)];
extern const char* const kEnglishMessages[size_t(Message::Count)];
extern const IoErrorText kSpanishIoErrors[];
extern const size_t kSpanishIoErrorsCount;
extern const IoErrorText kEnglishIoErrors[];
extern const size_t kEnglishIoErrorsCount;

std::string_view message(Language language, Message id) {
  const char* const* table = language == Language::English ? kEnglishMessages : kSpanishMessages;
  return table[size_t(id)];
}

std::string_view ioErrorText(Language language, uint8_t code) {
  bool english = language == Language::English;
  const IoErrorText* table = english ? kEnglishIoErrors : kSpanishIoErrors;
  // Each table needs its own count: English has 18 entries, Spanish 17.
  size_t count = english ? kEnglishIoErrorsCount : kSpanishIoErrorsCount;
  for (size_t i = 0; i < count; ++i) {
    if (table[i].code == code) return table[i].text;
  }
  // Empty makes reportIoError() show the default text and number, as for code 8 in English.
  return {};
}

}  // namespace quilbo
