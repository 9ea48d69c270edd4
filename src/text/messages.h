#pragma once
// Every text the program shows, in both languages.
#include <cstdint>
#include <string_view>

#include "state/editor_state.h"

namespace quilbo {

// Every text the program shows, in both languages. The texts themselves live in one table per
// language (messages_es.cpp, messages_en.cpp), in the order of this list. Message-line texts are
// padded with blanks so that they cover the message before them.
enum class Message : uint16_t {
  OutOfMemory,  // the second line of the out-of-memory report
  // What the left button does with each tool; the continual line uses the pencil's.
  HintSpray,
  HintCut,
  HintCircle,
  HintFill,
  HintSquare,
  HintEraser,
  HintLine,
  HintPencil,
  // Prompts.
  EnterNamePrompt,    // shown while a name is typed
  BlankMessageLine,   // 36 blanks
  OverwriteQuestion,  // the file exists: replace it?
  FileNotSaved,
  IoErrorDefault,  // followed by the code in decimal when the code has no text of its own
  // Help pages.
  HelpFooter,
  HelpNoMemory,
  Count
};

std::string_view message(Language language, Message id);

// The text of an I/O result code in the language's own table; empty when the table has none.
std::string_view ioErrorText(Language language, uint8_t code);

struct IoErrorText {
  uint8_t code;
  const char* text;
};

}  // namespace quilbo
