#include "text/messages.h"

namespace quilbo {

extern const char* const kSpanishMessages[size_t(Message::Count)];
extern const char* const kEnglishMessages[size_t(Message::Count)];

std::string_view message(Language language, Message id) {
  const char* const* table = language == Language::English ? kEnglishMessages : kSpanishMessages;
  return table[size_t(id)];
}

}  // namespace quilbo
