#pragma once
#include <cstdint>
#include <string_view>

#include "shell/editor_state.h"

namespace quilbo {

// Every text the program shows, in both languages. The texts themselves live in one table per
// language (messages_es.cpp, messages_en.cpp), in the order of this list.
enum class Message : uint16_t {
  OutOfMemory,  // the second line of the out-of-memory report
  Count
};

std::string_view message(Language language, Message id);

}  // namespace quilbo
