#pragma once
// A text in both languages, for the panels that keep their texts beside them.
#include <string_view>

#include "state/program.h"

namespace quilbo {

// A text of a panel in both languages, Spanish first. Panels keep their own texts beside them;
// the texts that several floors share live in the Message table.
struct Bilingual {
  std::string_view spanish, english;
};

// English when the language is 0; Spanish for any other value.
inline std::string_view inLanguage(const Program& p, const Bilingual& text) {
  return p.editor.language == Language::English ? text.english : text.spanish;
}

}  // namespace quilbo
